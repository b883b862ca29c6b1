#include "ControlKeys.h"

#include "ContentControlKeys.h"
#include "SimpleControlKeys.h"

namespace player {

void ControlKeys::Apply(QObject* control, const QString& type, const QString& key, const QString& value)
{
    const KeyTables& simple = SimpleControlKeyTables();
    ApplyKeyRow(simple.count(type) ? simple : ContentControlKeyTables(), scene_, control, type, key, value);
}

}  // namespace player
