#pragma once

#include <QStringList>

namespace player {

// A control whose state the scene dump shows after its common fields (a movie's name and frame,
// a page and its history, a tree's selection). Each field becomes one tab-separated column.
class DumpedState {
public:
    virtual QStringList StateFields() const = 0;

protected:
    DumpedState() = default;
    ~DumpedState() = default;
};

}  // namespace player
