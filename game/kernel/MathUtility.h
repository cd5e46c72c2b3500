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
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Transform;
}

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
    // ---- Distances and comparisons (d = from - to) ----
    static float SqrDistance(const engine::Vector3& from, const engine::Vector3& to);
    static float SqrDistanceXZ(const engine::Vector3& from, const engine::Vector3& to);
    static float SqrDistanceXY(const engine::Vector3& from, const engine::Vector3& to);
    static float Distance(const engine::Vector3& from, const engine::Vector3& to);
    static float DistanceXZ(const engine::Vector3& source, const engine::Vector3& target);
    static float DistanceXY(const engine::Vector3& source, const engine::Vector3& target);
    // -1 when first is nearer to target than second, 1 when farther, 0 otherwise.
    static int32_t CompareDistance(const engine::Vector3& target, const engine::Vector3& first,
                                   const engine::Vector3& second);
    // -1 when source and target are closer than distance, 1 when farther, 0 otherwise.
    static int32_t CompareDistance(const engine::Vector3& source, const engine::Vector3& target, float distance);
    // Squared distance strictly below closeSq.
    static bool VertexClose(const engine::Vector3& left, const engine::Vector3& rigt);
    static bool IsVectorZero(const engine::Vector3& from);

    // ---- Angles and directions (Radian forms in radians, Angle in degrees) ----
    // acos of the unclamped dot of the normalised vectors.
    static float Radian(const engine::Vector3& from, const engine::Vector3& to);
    // acos of the clamped dot of the vectors as given (callers pass unit vectors).
    static float Angle(const engine::Vector3& from, const engine::Vector3& to);
    // Negative when the cross product's z (XY) or y (XZ) is above 0: target clockwise
    // of toward seen from above gives a negative turn.
    static float TowardRadianXY(const engine::Vector3& toward, const engine::Vector3& target);
    static float TowardRadianXZ(const engine::Vector3& toward, const engine::Vector3& target);
    // (sin radian, cos radian).
    static engine::Vector2 RadianXZCoord(float radian);
    static engine::Vector2 TowardCoordXZ(const engine::Vector3& toward, const engine::Vector3& target);
    static engine::Vector3 SwapYZ(const engine::Vector3& vec3);

    // ---- Turns about the vertical axis: +radian moves +Z toward +X ----
    static engine::Vector3 RotateY(const engine::Vector3& point, float radian);
    static void RotateY(std::span<engine::Vector3> pointList, float radian);
    static engine::Vector3 RotateY(const engine::Vector3& point, const engine::Vector3& center, float radian);
    static void RotateY(std::span<engine::Vector3> pointList, const engine::Vector3& center, float radian);
    // The turn by -radian about center.
    static engine::Vector3 AntiRotateY(const engine::Vector3& point, const engine::Vector3& center, float radian);
    // center + distance * forward turned by -radian.
    static engine::Vector3 AntiRotateY(const engine::Vector3& center, const engine::Vector3& forward, float distance,
                                       float radian);
    // Degrees, converted with 0.017453292 (not degreeToRadian).
    static engine::Vector3 AntiRotateYByAngle(const engine::Vector3& point, const engine::Vector3& center, float angle);
    static engine::Vector3 AntiRotateYByAngle(const engine::Vector3& center, const engine::Vector3& forward,
                                              float distance, float angle);

    // ---- Planes (a, b, c, d: a*x + b*y + c*z + d = 0) and triangles ----
    static engine::Vector4 PlaneFromPoints(const engine::Vector3& t0, const engine::Vector3& t1,
                                           const engine::Vector3& t2);
    // The point of the plane straight above or below pt (a vertical plane gives inf/NaN y).
    static engine::Vector3 VerticalProject(const engine::Vector4& plane, const engine::Vector3& pt);
    static engine::Vector3 VerticalProject(const engine::Vector3& t0, const engine::Vector3& t1,
                                           const engine::Vector3& t2, const engine::Vector3& pt);
    // Signed distance for a plane with a unit normal.
    static float Distance(const engine::Vector4& plane, const engine::Vector3& pt);
    // Barycentric, boundary included; the offset from the plane does not count.
    static bool PointInTriangle(const engine::Vector3& t0, const engine::Vector3& t1, const engine::Vector3& t2,
                                const engine::Vector3& pt);
    // Distance from pt to the triangle's outline; -1 when pt lies on it.
    static float Distance(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                          const engine::Vector3& pt);
    // Whether the ground-plane segments s1-s2 and e1-e2 meet (end points included).
    static bool Intersect(float s1_x, float s1_z, float s2_x, float s2_z, float e1_x, float e1_z, float e2_x,
                          float e2_z);

    // ---- Ray tests: the ray parameter t of the hit (origin + t * direction), or -1 ----
    static float Raycast(const engine::Vector3& origin, const engine::Vector3& direction, const engine::Vector3& p0,
                         const engine::Vector3& p1, const engine::Vector3& p2);
    // The smallest t over the mesh's triangles; an incomplete last triple is ignored.
    static float Raycast(const engine::Vector3& origin, const engine::Vector3& direction,
                         std::span<const engine::Vector3> vertices, std::span<const int32_t> triangles);
    // The mesh test; on a miss, the distance to the plane hit of the triangle whose
    // outline passes nearest to that hit.
    static float RaycastNearest(const engine::Vector3& origin, const engine::Vector3& direction,
                                std::span<const engine::Vector3> vertices, std::span<const int32_t> triangles);

    // The box in root's local space holding the four corners of child's own UI
    // rectangle; centre 0 size 0 when child is not a UI rectangle. Overwrites s_Corners.
    static engine::Bounds CalculateRelativeRectTransformSelfBounds(const engine::Transform* root,
                                                                   const engine::Transform* child);
};
