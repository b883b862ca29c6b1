/*
 * Maps a category and index pair to a native function, with a fallback for a category's unfilled
 * indices. appendReferences reports every stored function so that each one stays alive.
 */
#include "NativeTable.h"

namespace swf {

void NativeTable::add(int category, int index, Object* function)
{
    // Null functions are never stored, so find never returns a stored null, and a later add
    // replaces an earlier one.
    if (function)
        m_functions.insert(key(category, index), function);
}

void NativeTable::setFallback(int category, Object* function)
{
    m_fallbacks.insert(category, function);
}

Object* NativeTable::find(int category, qint32 index) const
{
    if (Object* function = m_functions.value(key(category, index)))
        return function;
    // A negative index never falls back: ASnative(200, -1) is undefined, while an unfilled
    // ASnative(200, 30) gets the Math fallback.
    return index >= 0 ? m_fallbacks.value(category) : nullptr;
}

void NativeTable::appendReferences(std::vector<Object*>& found) const
{
    for (Object* function : m_functions)
        found.push_back(function);
    for (Object* function : m_fallbacks)
        found.push_back(function);
}

} // namespace swf
