#pragma once

#include <utility>

namespace swf {

// Gives a variable a new value for the lifetime of this object and puts the old one back at the
// end, also when an exception passes.
template <class T> class ScopedChange {
public:
    ScopedChange(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, std::move(value))) {}
    ~ScopedChange() { m_variable = std::move(m_old); }
    ScopedChange(const ScopedChange&) = delete;
    ScopedChange& operator=(const ScopedChange&) = delete;

private:
    T& m_variable;
    T m_old;
};

} // namespace swf
