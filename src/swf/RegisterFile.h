#pragma once

#include "Value.h"

#include <array>
#include <cstddef>
#include <vector>

namespace swf {

// The registers of one running script: four for frame scripts and DefineFunction bodies, a
// DefineFunction2 body's own count otherwise. Up to four live inside the object, so most calls
// allocate nothing for them.
class RegisterFile {
public:
    static constexpr std::size_t kInline = 4;

    explicit RegisterFile(std::size_t count = kInline) { reset(count); }

    // Makes count registers, all undefined.
    void reset(std::size_t count);
    std::size_t size() const { return m_size; }
    Value& operator[](std::size_t index) { return data()[index]; }

private:
    Value* data() { return m_size > kInline ? m_more.data() : m_inline.data(); }

    std::array<Value, kInline> m_inline;
    std::vector<Value> m_more;
    std::size_t m_size = 0;
};

} // namespace swf
