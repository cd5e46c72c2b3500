#pragma once
// Pure maths helpers shared by every gameplay system: integer and float helpers,
// the game's float comparison, angle units, determinants, the hue/saturation/value
// colour matrix and weighted picks of rows from integer tables.
//
//   MathUtility::FloatEqual(a, b)                      // |a - b| <= 1e-6
//   MathUtility::PositiveMod(-1, 5)                    // 4
//   const auto& row = MathUtility::RandomPick(pool, 1);  // column 1 holds the weight
//
// The constants keep the values the tables and saved results were made with
// (PI one ulp below the float nearest to pi, radianToDegree 57.2958).

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class MathUtility {
public:
    static constexpr float PI = 3.1415925f;
    static constexpr float PI2 = 6.283185f;
    static constexpr float halfPI = 1.57079625f;
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float infinity = std::numeric_limits<float>::infinity();
    static constexpr float negativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float zeroClose = 1e-7f;
    static constexpr float large = 1e8f;
    static constexpr float small = -1e8f;
    static constexpr float radianToDegree = 57.2958f;
    static constexpr float degreeToRadian = 0.0174533f;
    static constexpr float inchTocm = 2.54f;
    static constexpr float cmToinch = 0.3937008f;
    // Squared distance under which two points are the same vertex.
    static constexpr float closeSq = 1e-5f;
    static constexpr float landSampleDistance = 10.0f;

    static inline const engine::Vector3 infinityVector3{infinity, infinity, infinity};
    static inline const engine::Vector3 landRaycastOffset{0.0f, -100.0f, 0.0f};
    // Scratch rows of MakeHSVTransformArray: every call returns this same array.
    static inline std::array<engine::Vector4, 3> hsv{};
    // Scratch corners of the rect-bounds helper.
    static inline std::array<engine::Vector3, 4> s_Corners{};

    // A row of an integer table (id, weight, count ...).
    using IntRow = std::vector<int32_t>;

    // The lower bound is tested first: with min > max a value below min gives min.
    static int64_t Clamp(int64_t value, int64_t min, int64_t max);
    static float Abs(float a);
    // The most negative value stays itself.
    static int32_t Abs(int32_t a);
    static float ToDegree(float radian);
    static float ToRadian(float degree);
    // Absolute tolerance 1e-6, bounds included; NaN is never equal.
    static bool FloatEqual(float from, float to);
    // t is held to [0, 1].
    static float Lerp(float a, float b, float t);
    // In [0, mod) for mod > 0 and in (mod, 0] for mod < 0. mod 0 is logged and gives 0.
    static int32_t PositiveMod(int32_t num, int32_t mod);
    // v1 * v4 - v2 * v3: the 2x2 matrix with rows (v1, v2) and (v3, v4).
    static float Determinant(float v1, float v2, float v3, float v4);
    // Full expansion over the 24 permutations.
    static float Det(const engine::Matrix4x4& m);

    // Rows giving red, green and blue (dot of their first three components with the
    // input colour; fourth component 1). Overwrites and returns the shared `hsv`.
    static std::array<engine::Vector4, 3>& MakeHSVTransformArray(float hueScale, float saturationScale,
                                                                 float valueScale);

    // One row by weight (element weightIndex of each row) from the engine's random
    // source; the first row when rounding leaves none chosen. The row is the table's
    // own. An empty table is logged and gives an empty row.
    static const IntRow& RandomPick(const std::vector<IntRow>& tbl, int32_t weightIndex);
    static const IntRow* RandomPick(const std::vector<const IntRow*>& tbl, int32_t weightIndex);
    // Up to count distinct rows of tbl (pointers into it), without replacement, in
    // the order picked.
    static std::vector<const IntRow*> RandomPickSome(const std::vector<IntRow>& tbl, int32_t weightIndex,
                                                     int32_t count);
};
