/*
 * Computes scalar helpers, weighted row picks, a colour matrix, and vector, plane, triangle and
 * ray geometry as static functions that build on one another. The weighted picks share one walk,
 * and the pick of several rows repeats the pointer pick on a shrinking list. The single-triangle
 * ray test feeds the mesh test, which in turn feeds the nearest-triangle fallback. Ray misses come
 * back as -1, and an empty pick table as an empty row or null. The colour matrix and the rectangle
 * bounds write to shared static arrays, so a later call overwrites what an earlier one left there.
 */
#include "game/kernel/MathUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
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
    // This pass and the one below must read the same weights, or the draw no longer fits the
    // running totals.
    for (size_t i = 0; i < count; ++i) sum += WeightOf(at(i), weightIndex, bad);
    // The draw falls somewhere along the weights laid end to end, and subtracting them in turn
    // finds the row it fell in. With weights 10, 30 and 60 the sum is 100; a draw of 35 leaves 25
    // after row 0 and -5 after row 1, so row 1 is picked.
    float r = engine::Random::Range(0.0f, sum);
    size_t picked = 0;
    for (size_t i = 0; i < count; ++i) {
        r -= WeightOf(at(i), weightIndex, bad);
        // A draw equal to a running total belongs to the row that reaches it: with the same
        // weights, a draw of 10 picks row 0.
        if (r <= 0.0f) {
            picked = i;
            break;
        }
    }
    // The flag gathers bad rows over both passes, so a pick logs once however many rows are short.
    if (bad) Dbg::LogError(fmt::format("MathUtility.RandomPick: a row has no weight column {}", weightIndex));
    return picked;
}

// Lives for the whole program, so the reference returned for an empty table stays valid.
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
    // NaN fails the comparison and is returned as it came.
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
    // NaN takes the second return and fails it. Two equal infinities also compare unequal, because
    // their difference is NaN.
    if (d > 0.0f) return d <= 1e-6f;
    return d >= -1e-6f;
}

float MathUtility::Lerp(float a, float b, float t) {
    HOTFIX_STATIC(MathUtility, Lerp, a, b, t);
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // With t at 0 this is exactly a for finite input; with t at 1 it is (b - a) + a, which
    // rounding can leave slightly off b.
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
    // The first remainder has the sign of num, adding m moves it to m's side of zero, and the
    // second remainder removes the extra m. For -1 and 5: -1, 4, 4. For 7 and 5: 2, 7, 2. For 7
    // and -5: 2, -3, -3.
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
    // The permutation must start sorted: next_permutation goes upward from there and returns false
    // after the last one, which ends the loop with each of them visited once.
    float det = 0.0f;
    do {
        int inversions = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                if (perm[i] > perm[j]) ++inversions;
        const float product = m(0, perm[0]) * m(1, perm[1]) * m(2, perm[2]) * m(3, perm[3]);
        // An odd number of inversions makes the term negative. For {1, 0, 2, 3} only the pair 1, 0
        // is out of order, so m(0,1) * m(1,0) * m(2,2) * m(3,3) is subtracted.
        det = (inversions % 2 == 0) ? det + product : det - product;
    } while (std::next_permutation(perm.begin(), perm.end()));
    return det;
}

std::array<engine::Vector4, 3>& MathUtility::MakeHSVTransformArray(float hueScale, float saturationScale,
                                                                   float valueScale) {
    HOTFIX_STATIC(MathUtility, MakeHSVTransformArray, hueScale, saturationScale, valueScale);
    // hueScale counts in whole turns away from 1: 1 gives theta 0 and no hue change, 0.5 gives
    // half a turn.
    const float theta = (1.0f - hueScale) * PI2;
    const float v = valueScale;
    // v carries the grey part of the colour, u and w the coloured part turned by theta. Saturation
    // 0 makes u and w 0, so the three rows become the same grey weights (0.299, 0.587, 0.114)
    // times v. Scales of 1, 1, 1 give v = 1, u = 1, w = 0 and a matrix within about 0.001 of the
    // identity.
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
    // The explicit reference return type keeps the lambda from copying a row each time a weight is
    // read.
    return tbl[PickIndex(tbl.size(), weightIndex, [&](size_t i) -> const IntRow& { return tbl[i]; })];
}

const MathUtility::IntRow* MathUtility::RandomPick(const std::vector<const IntRow*>& tbl, int32_t weightIndex) {
    HOTFIX_STATIC(MathUtility, RandomPick, tbl, weightIndex);
    if (tbl.empty()) {
        Dbg::LogError("MathUtility.RandomPick: the table is empty");
        return nullptr;
    }
    // Each pointer in the table is dereferenced while weighing, so none may be null.
    return tbl[PickIndex(tbl.size(), weightIndex, [&](size_t i) -> const IntRow& { return *tbl[i]; })];
}

std::vector<const MathUtility::IntRow*> MathUtility::RandomPickSome(const std::vector<IntRow>& tbl, int32_t weightIndex,
                                                                    int32_t count) {
    HOTFIX_STATIC(MathUtility, RandomPickSome, tbl, weightIndex, count);
    std::vector<const IntRow*> working;
    working.reserve(tbl.size());
    // The working list points into tbl, and so does the result: the pointers last only while tbl
    // lives and its rows are not moved.
    for (const IntRow& row : tbl) working.push_back(&row);
    std::vector<const IntRow*> result;
    // Comparing as signed 64-bit numbers makes a zero or negative count give an empty result; as
    // an unsigned value, -1 would be a huge count.
    while (!working.empty() && static_cast<int64_t>(result.size()) < count) {
        // Each round weighs only the rows still left. After the 60 is taken from weights 10, 30
        // and 60, the next draw runs over 40, and the row of weight 10 has one chance in four.
        const IntRow* picked = RandomPick(working, weightIndex);
        auto it = std::find(working.begin(), working.end(), picked);
        if (it == working.end()) break;  // only a patched pick can return a foreign row
        working.erase(it);
        result.push_back(picked);
    }
    return result;
}

// ---- Vectors and geometry ----

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

float MathUtility::SqrDistance(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, SqrDistance, from, to);
    const Vector3 d = from - to;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float MathUtility::SqrDistanceXZ(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, SqrDistanceXZ, from, to);
    const float dx = from.x - to.x;
    const float dz = from.z - to.z;
    return dx * dx + dz * dz;
}

float MathUtility::SqrDistanceXY(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, SqrDistanceXY, from, to);
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    return dx * dx + dy * dy;
}

float MathUtility::Distance(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, Distance, from, to);
    return std::sqrt(SqrDistance(from, to));
}

float MathUtility::DistanceXZ(const Vector3& source, const Vector3& target) {
    HOTFIX_STATIC(MathUtility, DistanceXZ, source, target);
    // Giving the source the target's height makes the y difference 0, so only x and z count.
    return Vector3::Distance({source.x, target.y, source.z}, target);
}

float MathUtility::DistanceXY(const Vector3& source, const Vector3& target) {
    HOTFIX_STATIC(MathUtility, DistanceXY, source, target);
    return Vector3::Distance({source.x, source.y, target.z}, target);
}

int32_t MathUtility::CompareDistance(const Vector3& target, const Vector3& first, const Vector3& second) {
    HOTFIX_STATIC(MathUtility, CompareDistance, target, first, second);
    // Squares of distances order the same way as the distances, so no square root is needed.
    const float a = SqrDistance(target, first);
    const float b = SqrDistance(target, second);
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

int32_t MathUtility::CompareDistance(const Vector3& source, const Vector3& target, float distance) {
    HOTFIX_STATIC(MathUtility, CompareDistance, source, target, distance);
    const float sq = SqrDistance(source, target);
    // Squaring drops the sign, so a distance of -2 compares like 2.
    const float limit = distance * distance;
    if (sq < limit) return -1;
    if (sq > limit) return 1;
    return 0;
}

bool MathUtility::VertexClose(const Vector3& left, const Vector3& rigt) {
    HOTFIX_STATIC(MathUtility, VertexClose, left, rigt);
    return SqrDistance(left, rigt) < closeSq;
}

bool MathUtility::IsVectorZero(const Vector3& from) {
    HOTFIX_STATIC(MathUtility, IsVectorZero, from);
    // Each component is tested alone against the 1e-6 tolerance; the vector's length is not
    // computed.
    return FloatEqual(0.0f, from.x) && FloatEqual(0.0f, from.y) && FloatEqual(0.0f, from.z);
}

float MathUtility::Radian(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, Radian, from, to);
    return std::acos(Vector3::Dot(from.Normalized(), to.Normalized()));
}

float MathUtility::Angle(const Vector3& from, const Vector3& to) {
    HOTFIX_STATIC(MathUtility, Angle, from, to);
    // Rounding can carry the dot of two unit vectors just past 1, where acos would give NaN; the
    // clamp turns that into 0 degrees.
    return std::acos(std::clamp(Vector3::Dot(from, to), -1.0f, 1.0f)) * 57.29578f;
}

float MathUtility::TowardRadianXY(const Vector3& toward, const Vector3& target) {
    HOTFIX_STATIC(MathUtility, TowardRadianXY, toward, target);
    const float r = Radian(toward, target);
    if (r == 0.0f) return 0.0f;
    // acos gives only the size of the turn, and the cross product supplies its side. Exactly
    // opposite vectors have a cross product of 0 and keep the positive value.
    return Vector3::Cross(toward, target).z > 0.0f ? -r : r;
}

float MathUtility::TowardRadianXZ(const Vector3& toward, const Vector3& target) {
    HOTFIX_STATIC(MathUtility, TowardRadianXZ, toward, target);
    const float r = Radian(toward, target);
    if (r == 0.0f) return 0.0f;
    // For toward +Z and target +X the cross product's y is 1, so the result is about -1.5708, and
    // TowardCoordXZ turns that into about (-1, 0).
    return Vector3::Cross(toward, target).y > 0.0f ? -r : r;
}

Vector2 MathUtility::RadianXZCoord(float radian) {
    HOTFIX_STATIC(MathUtility, RadianXZCoord, radian);
    // The angle is measured from +Z, so the sine is the x part and the cosine the z part: radian 0
    // gives (0, 1).
    return {std::sin(radian), std::cos(radian)};
}

Vector2 MathUtility::TowardCoordXZ(const Vector3& toward, const Vector3& target) {
    HOTFIX_STATIC(MathUtility, TowardCoordXZ, toward, target);
    return RadianXZCoord(TowardRadianXZ(toward, target));
}

Vector3 MathUtility::SwapYZ(const Vector3& vec3) {
    HOTFIX_STATIC(MathUtility, SwapYZ, vec3);
    return {vec3.x, vec3.z, vec3.y};
}

namespace {

// Takes the sine and cosine ready-made so that list callers compute them once. With s = 1 and c =
// 0, a quarter turn, (0, 0, 1) becomes (1, 0, 0); y is kept.
Vector3 TurnY(const Vector3& p, float s, float c) { return {c * p.x + s * p.z, p.y, c * p.z - s * p.x}; }
// The inverse of TurnY for the same s and c: the quarter turn takes (0, 0, 1) to (-1, 0, 0).
Vector3 AntiTurnY(const Vector3& p, float s, float c) { return {c * p.x - s * p.z, p.y, s * p.x + c * p.z}; }

}  // namespace

Vector3 MathUtility::RotateY(const Vector3& point, float radian) {
    HOTFIX_STATIC(MathUtility, RotateY, point, radian);
    return TurnY(point, std::sin(radian), std::cos(radian));
}

void MathUtility::RotateY(std::span<Vector3> pointList, float radian) {
    HOTFIX_STATIC(MathUtility, RotateY, pointList, radian);
    const float s = std::sin(radian);
    const float c = std::cos(radian);
    for (Vector3& p : pointList) p = TurnY(p, s, c);
}

Vector3 MathUtility::RotateY(const Vector3& point, const Vector3& center, float radian) {
    HOTFIX_STATIC(MathUtility, RotateY, point, center, radian);
    // The turn works about the origin, so the point is first made relative to center and moved
    // back afterwards.
    return center + TurnY(point - center, std::sin(radian), std::cos(radian));
}

void MathUtility::RotateY(std::span<Vector3> pointList, const Vector3& center, float radian) {
    HOTFIX_STATIC(MathUtility, RotateY, pointList, center, radian);
    const float s = std::sin(radian);
    const float c = std::cos(radian);
    for (Vector3& p : pointList) p = center + TurnY(p - center, s, c);
}

Vector3 MathUtility::AntiRotateY(const Vector3& point, const Vector3& center, float radian) {
    HOTFIX_STATIC(MathUtility, AntiRotateY, point, center, radian);
    return center + AntiTurnY(point - center, std::sin(radian), std::cos(radian));
}

Vector3 MathUtility::AntiRotateY(const Vector3& center, const Vector3& forward, float distance, float radian) {
    HOTFIX_STATIC(MathUtility, AntiRotateY, center, forward, distance, radian);
    // forward is a direction, so center is not subtracted from it. It is not normalised here
    // either: the result lies distance times forward's length from center.
    return center + AntiTurnY(forward, std::sin(radian), std::cos(radian)) * distance;
}

Vector3 MathUtility::AntiRotateYByAngle(const Vector3& point, const Vector3& center, float angle) {
    HOTFIX_STATIC(MathUtility, AntiRotateYByAngle, point, center, angle);
    return AntiRotateY(point, center, angle * 0.017453292f);
}

Vector3 MathUtility::AntiRotateYByAngle(const Vector3& center, const Vector3& forward, float distance, float angle) {
    HOTFIX_STATIC(MathUtility, AntiRotateYByAngle, center, forward, distance, angle);
    return AntiRotateY(center, forward, distance, angle * 0.017453292f);
}

Vector4 MathUtility::PlaneFromPoints(const Vector3& t0, const Vector3& t1, const Vector3& t2) {
    HOTFIX_STATIC(MathUtility, PlaneFromPoints, t0, t1, t2);
    // The order of the points chooses the side the normal faces: (0,0,0), (0,0,1), (1,0,0) gives
    // (0, 1, 0), and swapping the last two flips it, along with the sign of every signed distance
    // taken from the plane.
    const Vector3 n = Vector3::Cross(t1 - t0, t2 - t0).Normalized();
    return {n.x, n.y, n.z, -Vector3::Dot(n, t0)};
}

Vector3 MathUtility::VerticalProject(const Vector4& plane, const Vector3& pt) {
    HOTFIX_STATIC(MathUtility, VerticalProject, plane, pt);
    // Solves the plane equation for y. Plane (0, 1, 0, -2) gives y = 2 at any x and z. The
    // division cancels the scale of the plane, so its normal need not be a unit vector here.
    return {pt.x, (-plane.x * pt.x - plane.z * pt.z - plane.w) / plane.y, pt.z};
}

Vector3 MathUtility::VerticalProject(const Vector3& t0, const Vector3& t1, const Vector3& t2, const Vector3& pt) {
    HOTFIX_STATIC(MathUtility, VerticalProject, t0, t1, t2, pt);
    const Vector3 n = Vector3::Cross(t1 - t0, t2 - t0).Normalized();
    const float k = Vector3::Dot(n, t0);
    // k is the negated d of the same plane, hence the opposite signs to the form above.
    return {pt.x, (k - pt.x * n.x - pt.z * n.z) / n.y, pt.z};
}

float MathUtility::Distance(const Vector4& plane, const Vector3& pt) {
    HOTFIX_STATIC(MathUtility, Distance, plane, pt);
    // Positive on the side the normal faces. A normal of length 2 doubles the result.
    return plane.x * pt.x + plane.y * pt.y + plane.z * pt.z + plane.w;
}

bool MathUtility::PointInTriangle(const Vector3& t0, const Vector3& t1, const Vector3& t2, const Vector3& pt) {
    HOTFIX_STATIC(MathUtility, PointInTriangle, t0, t1, t2, pt);
    const Vector3 a = t1 - t0;
    const Vector3 b = t2 - t0;
    const Vector3 w = pt - t0;
    const float d00 = Vector3::Dot(a, a);
    const float d01 = Vector3::Dot(a, b);
    const float d02 = Vector3::Dot(a, w);
    const float d11 = Vector3::Dot(b, b);
    const float d12 = Vector3::Dot(b, w);
    // Solves pt - t0 = u * a + v * b by dot products; the divisor is the squared length of the
    // cross product of a and b. For t0 (0,0,0), t1 (4,0,0), t2 (0,0,4) and pt (1,0,2), k is 1/256,
    // u = 16 * 4 / 256 = 0.25 and v = 16 * 8 / 256 = 0.5, so the point is inside.
    const float k = 1.0f / (d00 * d11 - d01 * d01);
    const float u = (d11 * d02 - d01 * d12) * k;
    // A NaN u gets past this test, but u + v <= 1 below then fails.
    if (u < 0.0f || u > 1.0f) return false;
    const float v = (d00 * d12 - d01 * d02) * k;
    // A zero-area triangle gives NaN here, which fails every comparison.
    return v >= 0.0f && v <= 1.0f && u + v <= 1.0f;
}

float MathUtility::Distance(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& pt) {
    HOTFIX_STATIC(MathUtility, Distance, p0, p1, p2, pt);
    // Holds a squared distance until the end, so edges and corners can be compared without square
    // roots.
    float best = std::numeric_limits<float>::max();
    const Vector3* edges[3][2] = {{&p2, &p0}, {&p0, &p1}, {&p1, &p2}};
    for (const auto& edge : edges) {
        const Vector3 w = pt - *edge[0];
        const Vector3 e = *edge[1] - *edge[0];
        const float k = Vector3::Dot(w, e);
        const float ee = Vector3::Dot(e, e);
        // The nearest point of the edge's line lies within the edge only when k is between 0 and
        // ee; otherwise a corner is nearer, and corners are measured after the loop.
        if (k >= 0.0f && k <= ee) {
            const float along = k / std::sqrt(ee);
            // Pythagoras: w squared less its part along the edge. For the edge (0,0,0) to (4,0,0)
            // and pt (1,0,3), k = 4, along = 4 / 4 = 1 and candidate = 10 - 1 = 9, a distance of
            // 3.
            const float candidate = Vector3::Dot(w, w) - along * along;
            // A zero-length edge gives 0 / 0, and the NaN fails this test, leaving the corners to
            // decide. A value rounded just below 0 is passed over too.
            if (candidate >= 0.0f) best = std::min(best, candidate);
        }
    }
    best = std::min({best, SqrDistance(pt, p0), SqrDistance(pt, p1), SqrDistance(pt, p2)});
    if (!(best > 0.0f)) return -1.0f;
    return std::sqrt(best);
}

bool MathUtility::Intersect(float s1_x, float s1_z, float s2_x, float s2_z, float e1_x, float e1_z, float e2_x,
                            float e2_z) {
    HOTFIX_STATIC(MathUtility, Intersect, s1_x, s1_z, s2_x, s2_z, e1_x, e1_z, e2_x, e2_z);
    // Cramer's rule for s1 + t * (s2 - s1) = e1 + u * (e2 - e1). For (0,0)-(4,0) and (1,-1)-(1,3),
    // d = -16, t = -4 / -16 = 0.25 and u = 0.25: they meet at (1, 0).
    const float d = Determinant(s2_x - s1_x, e1_x - e2_x, s2_z - s1_z, e1_z - e2_z);
    // Parallel and zero-length segments have d near 0 and return false before the divisions;
    // collinear segments are among them.
    if (static_cast<double>(d) >= -1e-6 && static_cast<double>(d) <= 1e-6) return false;
    const float t = Determinant(e1_x - s1_x, e1_x - e2_x, e1_z - s1_z, e1_z - e2_z) / d;
    if (t > 1.0f || t < 0.0f) return false;
    const float u = Determinant(s2_x - s1_x, e1_x - s1_x, s2_z - s1_z, e1_z - s1_z) / d;
    return u >= 0.0f && u <= 1.0f;
}

float MathUtility::Raycast(const Vector3& origin, const Vector3& direction, const Vector3& p0, const Vector3& p1,
                           const Vector3& p2) {
    HOTFIX_STATIC(MathUtility, Raycast, origin, direction, p0, p1, p2);
    // Left unnormalised: its length appears above and below the division for t and cancels. The
    // sign of q is not tested, so the triangle is hit from either side.
    const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
    const float q = Vector3::Dot(n, direction);
    const float tiny = std::numeric_limits<float>::denorm_min();
    if (q >= -tiny && q <= tiny) return -1.0f;
    // For a ray from (1,5,1) along (0,-1,0) and the triangle (0,0,0), (4,0,0), (0,0,4), n is
    // (0,-16,0), q is 16 and t = 80 / 16 = 5.
    const float t = Vector3::Dot(n, p0 - origin) / q;
    if (t < 0.0f) return -1.0f;

    // Project onto the two axes that keep the triangle's largest extent.
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The axis dropped is the one where the normal is largest. Dropping another could flatten the
    // triangle to a line, making o 0 and the inside test meaningless.
    int u, v;
    if (ay > az) {
        if (ay > ax) {
            u = 0;
            v = 2;
        } else {
            u = 1;
            v = 2;
        }
    } else {
        if (az > ax) {
            u = 1;
            v = 0;
        } else {
            u = 1;
            v = 2;
        }
    }
    const Vector3 e1 = p1 - p0;
    const Vector3 e2 = p2 - p0;
    const Vector3 h = origin + direction * t - p0;
    // o is twice the signed projected area, and a and b are the barycentric weights times o, which
    // saves a division. In the example u = 0, v = 2 and h = (1,0,1), so o = 16, a = 4, b = 4, and
    // a + b = 8 is within 16.
    const float o = e1[u] * e2[v] - e1[v] * e2[u];
    const float a = e2[v] * h[u] - e2[u] * h[v];
    const float b = e1[u] * h[v] - e1[v] * h[u];
    // The tolerance scales with the triangle and takes the sign opposite to o, so both branches
    // below widen the triangle slightly and a hit on an edge survives small rounding errors.
    const float eps = -1e-6f * o;
    bool hit;
    // The winding and the chosen axes decide the sign of o; for a negative o each comparison is
    // mirrored.
    if (o > 0.0f) hit = a >= eps && b >= eps && a + b <= o - eps;
    else hit = a <= eps && b <= eps && a + b >= o - eps;
    return hit ? t : -1.0f;
}

float MathUtility::Raycast(const Vector3& origin, const Vector3& direction, std::span<const Vector3> vertices,
                           std::span<const int32_t> triangles) {
    HOTFIX_STATIC(MathUtility, Raycast, origin, direction, vertices, triangles);
    if (triangles.size() < 3) return -1.0f;
    float best = -1.0f;
    // The indices are used unchecked, so each must lie within vertices.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const float t = Raycast(origin, direction, vertices[static_cast<size_t>(triangles[i])],
                                vertices[static_cast<size_t>(triangles[i + 1])],
                                vertices[static_cast<size_t>(triangles[i + 2])]);
        // best below 0 means no hit yet; a t of 0, with the origin on a triangle, is a valid hit.
        if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
    }
    return best;
}

float MathUtility::RaycastNearest(const Vector3& origin, const Vector3& direction, std::span<const Vector3> vertices,
                                  std::span<const int32_t> triangles) {
    HOTFIX_STATIC(MathUtility, RaycastNearest, origin, direction, vertices, triangles);
    if (triangles.empty()) return -1.0f;
    const float hit = Raycast(origin, direction, vertices, triangles);
    // This t counts in lengths of direction as given, while the fallback below returns a plain
    // distance; the two scales agree when direction is a unit vector.
    if (hit >= 0.0f) return hit;

    const Vector3 dir = direction.Normalized();
    bool found = false;
    float bestEdge = 0.0f;
    Vector3 bestPoint;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& p0 = vertices[static_cast<size_t>(triangles[i])];
        const Vector3& p1 = vertices[static_cast<size_t>(triangles[i + 1])];
        const Vector3& p2 = vertices[static_cast<size_t>(triangles[i + 2])];
        const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0).Normalized();
        const float facing = Vector3::Dot(dir, n);
        if (FloatEqual(facing, 0.0f)) continue;  // parallel to the plane: meets nothing
        // dir and n are unit vectors here, so enter is a true distance along the ray.
        const float enter = Vector3::Dot(p0 - origin, n) / facing;
        // Passes over planes behind the origin or through it, and also a NaN.
        if (!(enter > 0.0f)) continue;
        const Vector3 q = origin + dir * enter;
        const float e = Distance(p0, p1, p2, q);
        // Strictly less, so the earlier triangle wins a tie.
        if (e >= 0.0f && (!found || e < bestEdge)) {
            found = true;
            bestEdge = e;
            bestPoint = q;
        }
    }
    return found ? Vector3::Distance(origin, bestPoint) : -1.0f;
}

engine::Bounds MathUtility::CalculateRelativeRectTransformSelfBounds(const engine::Transform* root,
                                                                     const engine::Transform* child) {
    HOTFIX_STATIC(MathUtility, CalculateRelativeRectTransformSelfBounds, root, child);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(child);
    // The cast of a null child is null as well, so a missing child or root gives the zero box.
    if (!rect || !root) return engine::Bounds(Vector3::Zero, Vector3::Zero);
    const float big = 3.4028235e38f;
    Vector3 min{big, big, big};
    // The box starts inside out, so the first corner sets both min and max.
    Vector3 max = -min;
    s_Corners = rect->GetWorldCorners();
    const engine::Matrix4x4 toRoot = root->WorldToLocal();
    for (const Vector3& corner : s_Corners) {
        // World corners go into root's space before the box grows, so the box follows root's axes:
        // a 2 by 2 rectangle turned 45 degrees in root's plane, at equal scale, gives a box about
        // 2.83 wide and high.
        const Vector3 p = toRoot.MultiplyPoint3x4(corner);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    return engine::Bounds::FromMinMax(min, max);
}
