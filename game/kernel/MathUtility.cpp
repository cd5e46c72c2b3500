#include "game/kernel/MathUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

namespace {

// The weight of a row; a row too short for the column (a bad table) weighs 0.
float WeightOf(const MathUtility::IntRow& row, int32_t weightIndex, bool& bad) {
    if (weightIndex < 0 || static_cast<size_t>(weightIndex) >= row.size()) {
        bad = true;
        return 0.0f;
    }
    return static_cast<float>(row[static_cast<size_t>(weightIndex)]);
}

// The weighted walk over rows reached through `at`; index of the row picked.
template <class At>
size_t PickIndex(size_t count, int32_t weightIndex, At at) {
    bool bad = false;
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) sum += WeightOf(at(i), weightIndex, bad);
    float r = engine::Random::Range(0.0f, sum);
    size_t picked = 0;
    for (size_t i = 0; i < count; ++i) {
        r -= WeightOf(at(i), weightIndex, bad);
        if (r <= 0.0f) {
            picked = i;
            break;
        }
    }
    if (bad) Dbg::LogError(fmt::format("MathUtility.RandomPick: a row has no weight column {}", weightIndex));
    return picked;
}

const MathUtility::IntRow kEmptyRow;

}  // namespace

int64_t MathUtility::Clamp(int64_t value, int64_t min, int64_t max) {
    HOTFIX_STATIC(MathUtility, Clamp, value, min, max);
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float MathUtility::Abs(float a) {
    HOTFIX_STATIC(MathUtility, Abs, a);
    return a < 0.0f ? -a : a;
}

int32_t MathUtility::Abs(int32_t a) {
    HOTFIX_STATIC(MathUtility, Abs, a);
    // Two's-complement negation, so INT32_MIN stays itself instead of overflowing.
    return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a;
}

float MathUtility::ToDegree(float radian) {
    HOTFIX_STATIC(MathUtility, ToDegree, radian);
    return radian * radianToDegree;
}

float MathUtility::ToRadian(float degree) {
    HOTFIX_STATIC(MathUtility, ToRadian, degree);
    return degree * degreeToRadian;
}

bool MathUtility::FloatEqual(float from, float to) {
    HOTFIX_STATIC(MathUtility, FloatEqual, from, to);
    const float d = from - to;
    if (d > 0.0f) return d <= 1e-6f;
    return d >= -1e-6f;
}

float MathUtility::Lerp(float a, float b, float t) {
    HOTFIX_STATIC(MathUtility, Lerp, a, b, t);
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return (b - a) * t + a;
}

int32_t MathUtility::PositiveMod(int32_t num, int32_t mod) {
    HOTFIX_STATIC(MathUtility, PositiveMod, num, mod);
    if (mod == 0) {
        Dbg::LogError("MathUtility.PositiveMod: mod is 0");
        return 0;
    }
    // In 64 bits: the sum cannot overflow and INT32_MIN % -1 is defined.
    const int64_t m = mod;
    return static_cast<int32_t>(((num % m) + m) % m);
}

float MathUtility::Determinant(float v1, float v2, float v3, float v4) {
    HOTFIX_STATIC(MathUtility, Determinant, v1, v2, v3, v4);
    return v1 * v4 - v2 * v3;
}

float MathUtility::Det(const engine::Matrix4x4& m) {
    HOTFIX_STATIC(MathUtility, Det, m);
    // Leibniz expansion: column perm[r] for row r, in lexicographic order of the
    // permutations; parity counted by inversions.
    std::array<int, 4> perm{0, 1, 2, 3};
    float det = 0.0f;
    do {
        int inversions = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                if (perm[i] > perm[j]) ++inversions;
        const float product = m(0, perm[0]) * m(1, perm[1]) * m(2, perm[2]) * m(3, perm[3]);
        det = (inversions % 2 == 0) ? det + product : det - product;
    } while (std::next_permutation(perm.begin(), perm.end()));
    return det;
}

std::array<engine::Vector4, 3>& MathUtility::MakeHSVTransformArray(float hueScale, float saturationScale,
                                                                   float valueScale) {
    HOTFIX_STATIC(MathUtility, MakeHSVTransformArray, hueScale, saturationScale, valueScale);
    const float theta = (1.0f - hueScale) * PI2;
    const float v = valueScale;
    const float u = saturationScale * valueScale * static_cast<float>(std::cos(static_cast<double>(theta)));
    const float w = saturationScale * valueScale * static_cast<float>(std::sin(static_cast<double>(theta)));
    hsv[0] = {0.299f * v + 0.701f * u + 0.168f * w, 0.587f * v - 0.587f * u + 0.330f * w,
              0.114f * v - 0.114f * u - 0.497f * w, 1.0f};
    hsv[1] = {0.299f * v - 0.299f * u - 0.328f * w, 0.587f * v + 0.413f * u + 0.035f * w,
              0.114f * v - 0.114f * u + 0.292f * w, 1.0f};
    hsv[2] = {0.299f * v - 0.300f * u + 1.250f * w, 0.587f * v - 0.588f * u - 1.050f * w,
              0.114f * v + 0.886f * u - 0.203f * w, 1.0f};
    return hsv;
}

const MathUtility::IntRow& MathUtility::RandomPick(const std::vector<IntRow>& tbl, int32_t weightIndex) {
    HOTFIX_STATIC(MathUtility, RandomPick, tbl, weightIndex);
    if (tbl.empty()) {
        Dbg::LogError("MathUtility.RandomPick: the table is empty");
        return kEmptyRow;
    }
    return tbl[PickIndex(tbl.size(), weightIndex, [&](size_t i) -> const IntRow& { return tbl[i]; })];
}

const MathUtility::IntRow* MathUtility::RandomPick(const std::vector<const IntRow*>& tbl, int32_t weightIndex) {
    HOTFIX_STATIC(MathUtility, RandomPick, tbl, weightIndex);
    if (tbl.empty()) {
        Dbg::LogError("MathUtility.RandomPick: the table is empty");
        return nullptr;
    }
    return tbl[PickIndex(tbl.size(), weightIndex, [&](size_t i) -> const IntRow& { return *tbl[i]; })];
}

std::vector<const MathUtility::IntRow*> MathUtility::RandomPickSome(const std::vector<IntRow>& tbl,
                                                                     int32_t weightIndex, int32_t count) {
    HOTFIX_STATIC(MathUtility, RandomPickSome, tbl, weightIndex, count);
    std::vector<const IntRow*> working;
    working.reserve(tbl.size());
    for (const IntRow& row : tbl) working.push_back(&row);
    std::vector<const IntRow*> result;
    while (!working.empty() && static_cast<int64_t>(result.size()) < count) {
        const IntRow* picked = RandomPick(working, weightIndex);
        auto it = std::find(working.begin(), working.end(), picked);
        if (it == working.end()) break;  // only a patched pick can return a foreign row
        working.erase(it);
        result.push_back(picked);
    }
    return result;
}
