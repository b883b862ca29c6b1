#pragma once

#include <QHash>
#include <vector>

namespace swf {

class Object;

// The player's functions by category and index, as ASnative(category, index) hands them out
// and ASSetNative attaches them: the category names a class or library, the index one of its
// methods (an accessor takes a getter index and the setter index after it).
class NativeTable {
public:
    void add(int category, int index, Object* function);
    // The function of a category whose other indices were never given one, or null.
    void setFallback(int category, Object* function);
    Object* find(int category, qint32 index) const;
    void appendReferences(std::vector<Object*>& found) const;

private:
    static qint64 key(int category, qint32 index) { return (static_cast<qint64>(category) << 32) | static_cast<quint32>(index); }
    QHash<qint64, Object*> m_functions;
    QHash<int, Object*> m_fallbacks;
};

} // namespace swf
