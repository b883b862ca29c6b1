#include "RegisterFile.h"

namespace swf {

void RegisterFile::reset(std::size_t count)
{
    m_size = count;
    if (count > kInline) {
        m_more.assign(count, Value());
        return;
    }
    m_more.clear();
    for (std::size_t i = 0; i < count; ++i)
        m_inline[i] = Value();
}

} // namespace swf
