#pragma once

#include <vector>

namespace swf {

class Object;

// What a built-in class keeps for an object its constructor ran on (a bitmap's pixels, a
// filter's settings): scripts neither see nor change it, and it lives as long as the object.
class NativeState {
public:
    virtual ~NativeState() = default;
    // Objects the state keeps alive.
    virtual void appendReferences(std::vector<Object*>&) const {}
};

} // namespace swf
