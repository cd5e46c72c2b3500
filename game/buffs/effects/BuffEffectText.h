#pragma once
// Number texts of the buff descriptions: a float as the game's formatter writes it (7
// significant digits: "25", "0.5", "2.75", and 0.3 x 100 as "30").

#include <string>

class BuffEffectText {
public:
    static std::string Number(float v);
};
