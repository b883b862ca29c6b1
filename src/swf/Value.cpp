#include "Value.h"

namespace swf {

const QString& Value::emptyString()
{
    static const QString empty;
    return empty;
}

} // namespace swf
