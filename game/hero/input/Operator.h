#pragma once
// The hero's command facade, as far as the state bits read it: the kind of input source
// the mission installed. The mission sets it; Mobile until then.

#include <cstdint>

enum class EOperator : int32_t {
    Mobile = 0,  // touch
    Pc = 1,      // keyboard and mouse
};

class Operator {
public:
    static inline EOperator CurOperator = EOperator::Mobile;
};
