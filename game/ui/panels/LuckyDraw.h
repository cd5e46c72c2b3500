#pragma once
// The weighted draw of the lucky panels: the weights summed in row order as a float total,
// r drawn in [0, total] with both ends included, and the first row whose [sum, sum + weight)
// holds r wins. r equal to the total, or no rows, takes nothing (null): each caller falls
// back in its own way.
//
//   Row* row = LuckyDraw::Pick(rows, [](Row* r) { return r->Prob; });

#include <vector>

#include "engine/core/Random.h"

class LuckyDraw {
public:
    template <class T, class Weight>
    static T* Pick(const std::vector<T*>& rows, Weight weightOf) {
        float total = 0;
        for (T* row : rows) total += static_cast<float>(weightOf(row));
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        for (T* row : rows) {
            const float w = static_cast<float>(weightOf(row));
            if (sum <= r && r < sum + w) return row;
            sum += w;
        }
        return nullptr;
    }
};
