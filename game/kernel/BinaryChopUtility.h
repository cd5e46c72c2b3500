#pragma once
// The insertion index of an item in a list sorted by a float key: after every
// element whose key equals the item's, so equal items keep their arrival order.
//
//   auto byScore = [](const Entry& e) { return e.score; };
//   list.insert(list.begin() + BinaryChopUtility<Entry>::BinaryChop(e, list, byScore), e);
//
// The key function is called anew for each comparison.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

template <class T>
class BinaryChopUtility {
public:
    using getProp = std::function<float(const T&)>;

    // In a list sorted by ascending key. -1 (logged) without a key function.
    static int32_t BinaryChop(const T& destItem, const std::vector<T>& srcItemArray, const getProp& getItem) {
        NO_HOTFIX;
        return Chop(destItem, srcItemArray, getItem, false);
    }
    // In a list sorted by descending key: after every element whose key is >= the item's.
    static int32_t BinaryChopMaxToMin(const T& destItem, const std::vector<T>& srcItemArray, const getProp& getItem) {
        NO_HOTFIX;
        return Chop(destItem, srcItemArray, getItem, true);
    }

private:
    // The ascending comparisons, mirrored for a descending list.
    static int32_t Chop(const T& destItem, const std::vector<T>& list, const getProp& k, bool descending) {
        NO_HOTFIX;
        if (!k) {
            engine::Log::Error("BinaryChopUtility.BinaryChop getItem is Null!! ");
            return -1;
        }
        auto less = [descending](float a, float b) { return descending ? a > b : a < b; };
        auto greater = [descending](float a, float b) { return descending ? a < b : a > b; };
        const int32_t n = static_cast<int32_t>(list.size());
        if (n == 0) return 0;
        if (less(k(destItem), k(list[0]))) return 0;
        if (greater(k(destItem), k(list[n - 1])) || k(destItem) == k(list[n - 1])) return n;
        int32_t low = 0;
        int32_t high = n - 1;
        int32_t mid = 0;
        for (;;) {
            mid = (low + high) / 2;
            if (less(k(destItem), k(list[mid]))) {
                high = mid;
            } else if (greater(k(destItem), k(list[mid]))) {
                low = mid;
            } else {
                break;  // an equal key: walk past the run of equals
            }
            if (high - low <= 1) return high;
        }
        while (mid < n && k(list[mid]) == k(destItem)) ++mid;
        return mid;
    }
};
