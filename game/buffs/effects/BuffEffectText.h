#pragma once
// Number texts of the buff descriptions: a float in its shortest form that reads back
// the same ("25", "0.5", "2.75"), as the descriptions' placeholders show it.

#include <string>

class BuffEffectText {
public:
    static std::string Number(float v);
};
