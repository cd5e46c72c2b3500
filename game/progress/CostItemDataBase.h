#pragma once
// A current value with a maximum (ammunition reserves and the like). A maximum of
// 100000000 marks an unlimited value. No bound is enforced: the current value may pass
// the maximum or fall below 0.

#include <cstdint>

class CostItemDataBase {
public:
    static constexpr int32_t InfiniteValue = 100000000;

    CostItemDataBase() = default;
    CostItemDataBase(int32_t current, int32_t max) : Current(current), Max(max) {}

    void Add(int32_t n) { Current += n; }
    void AddMax(int32_t n) { Max += n; }
    void Cost(int32_t n) { Current -= n; }
    int32_t GetRemainValue() const { return Current; }
    bool IsInfinite() const { return Max == InfiniteValue; }
    bool IsMax() const { return Current >= Max; }
    bool IsNull() const { return Current < 1; }
    // Sets both values (reset is kept for the callers' sake; both are always written).
    void SetCostItemData(int32_t max, int32_t current, bool reset) {
        Max = max;
        Current = current;
    }

    int32_t Current = 0;
    int32_t Max = 0;
};
