#pragma once
// A reference box for one value, shared by pointer; its truth test is "not null".

#include <utility>

template <class T>
class PrimitiveRef {
public:
    explicit PrimitiveRef(T v) : value(std::move(v)) {}
    T value;
};
