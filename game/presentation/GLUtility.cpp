/*
 * Turns simple shapes into vertex lists and sends them to the engine's immediate-mode drawing in
 * one colour per batch. Every shape ends in Batch, which asks material() for the material at that
 * moment, so a caller's material must be set before the draw call it is meant for. The
 * centre-and-rotation forms first compute world-space points with RectCorners or DiscPoints; the
 * outline forms draw the face and then the wire as separate batches. The only state is the pair of
 * static materials, shared by all callers, so a material that is set stays in force until it is
 * replaced or dropped.
 */
#include "game/presentation/GLUtility.h"

#include <cmath>

#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

std::shared_ptr<engine::Material> GLUtility::material() {
    HOTFIX_STATIC(GLUtility, material);
    return material_ ? material_ : defaultMaterial();
}

// Passing null has the same effect as UseDefaultMaterial, because material() falls back whenever
// the pointer is empty.
void GLUtility::set_material(std::shared_ptr<engine::Material> m) {
    HOTFIX_STATIC(GLUtility, set_material, m);
    material_ = std::move(m);
}

std::shared_ptr<engine::Material> GLUtility::defaultMaterial() {
    HOTFIX_STATIC(GLUtility, defaultMaterial);
    // The material is built once and kept in a static pointer, so later calls skip the shader
    // load. Changes made to the returned object therefore show in every later draw that falls back
    // to it.
    if (!defaultMaterial_) {
        auto shader = std::dynamic_pointer_cast<engine::Shader>(ResourcesDatabase::LoadImmediately(ColoredShader));
        defaultMaterial_ = std::make_shared<engine::Material>(shader);
        defaultMaterial_->SetMainColor(Color::White);
    }
    return defaultMaterial_;
}

void GLUtility::UseDefaultMaterial() {
    HOTFIX_STATIC(GLUtility, UseDefaultMaterial);
    // Only the caller's material is released; the cached default stays, so switching back and
    // forth does not rebuild it.
    material_.reset();
}

void GLUtility::Batch(engine::DebugPrimitive primitive, const std::vector<Vector3>& vertices, const Color& color) {
    HOTFIX_STATIC(GLUtility, Batch, primitive, vertices, color);
    // The pass is bound before Begin and the colour is set once before the first vertex, so it
    // covers the whole batch. How the vertices group into shapes depends on the primitive: two per
    // line, three per triangle, four per quad.
    engine::DebugDraw::SetPass(material(), 0);
    engine::DebugDraw::Begin(primitive);
    engine::DebugDraw::SetColor(color);
    for (const Vector3& v : vertices) engine::DebugDraw::Vertex(v);
    engine::DebugDraw::End();
}

void GLUtility::DrawLine(const Vector3& start, const Vector3& end, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawLine, start, end, color);
    Batch(engine::DebugPrimitive::Lines, {start, end}, color);
}

void GLUtility::DrawArrow(const Vector3& position, const Vector3& direction, float length, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawArrow, position, direction, length, color);
    // The length scales direction as it is given, without normalizing it, so it is a true length
    // only for a unit vector. With direction (0, 0, 2) and length 3 the line is 6 units long.
    DrawLine(position, position + direction * length, color);
}

void GLUtility::DrawBounds(const engine::Bounds& box, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawBounds, box, color);
    const Vector3 c = box.center;
    const Vector3 e = box.extents;
    // Each argument is a flag: zero picks the minimum side of that axis, any other value the
    // maximum side. That is why masked bits such as a & 4 can be passed without reducing them to 0
    // or 1.
    auto corner = [&](int x, int y, int z) {
        return Vector3(c.x + (x ? e.x : -e.x), c.y + (y ? e.y : -e.y), c.z + (z ? e.z : -e.z));
    };
    // Each edge joins two corners that differ on one axis.
    for (int a = 0; a < 8; ++a) {
        // Corners are numbered 0 to 7 with bit 1 for x, 2 for y and 4 for z. An edge is drawn only
        // from the end whose bit is clear, so none is drawn twice: corner 1 leads to 3 and 5,
        // corner 7 to nothing, and the total is 12 lines. Each one is a batch of its own.
        for (int bit : {1, 2, 4}) {
            if (a & bit) continue;
            const int b = a | bit;
            DrawLine(corner(a & 1, a & 2, a & 4), corner(b & 1, b & 2, b & 4), color);
        }
    }
}

void GLUtility::DrawRectWire(const std::array<Vector3, 4>& points, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawRectWire, points, color);
    // A line list does not join consecutive lines, so each corner appears twice, and the last pair
    // leads back to the first corner. The points must run around the perimeter; in another order
    // the diagonals would be drawn as sides.
    Batch(engine::DebugPrimitive::Lines,
          {points[0], points[1], points[1], points[2], points[2], points[3], points[3], points[0]}, color);
}

void GLUtility::DrawRect(const std::array<Vector3, 4>& points, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawRect, points, color);
    Batch(engine::DebugPrimitive::Quads, {points[0], points[1], points[2], points[3]}, color);
}

void GLUtility::DrawRectOutline(const std::array<Vector3, 4>& points, const Color& faceColor,
                                const Color& outlineColor) {
    HOTFIX_STATIC(GLUtility, DrawRectOutline, points, faceColor, outlineColor);
    // The face goes out before the wire, so the outline is the later of the two batches.
    DrawRect(points, faceColor);
    DrawRectWire(points, outlineColor);
}

std::vector<Vector3> GLUtility::RectCorners(const Vector3& center, const Quaternion& rotation, float length,
                                            float width) {
    HOTFIX_STATIC(GLUtility, RectCorners, center, rotation, length, width);
    const float l = length / 2;
    const float w = width / 2;
    // The corners run around the perimeter, as the wire and quad forms need. Length lies along
    // local x and width along local z: length 4 and width 2 give (-2, 0, -1), (-2, 0, 1), (2, 0,
    // 1) and (2, 0, -1) before the rotation. Rotation comes before the offset, so the rectangle
    // turns about its own centre.
    return {center + rotation * Vector3(-l, 0, -w), center + rotation * Vector3(-l, 0, w),
            center + rotation * Vector3(l, 0, w), center + rotation * Vector3(l, 0, -w)};
}

void GLUtility::DrawRectWire(const Vector3& center, const Quaternion& rotation, float length, float width,
                             const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawRectWire, center, rotation, length, width, color);
    const std::vector<Vector3> p = RectCorners(center, rotation, length, width);
    const std::array<Vector3, 4> points = {p[0], p[1], p[2], p[3]};
    DrawRectWire(points, color);
}

void GLUtility::DrawRect(const Vector3& center, const Quaternion& rotation, float length, float width,
                         const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawRect, center, rotation, length, width, color);
    const std::vector<Vector3> p = RectCorners(center, rotation, length, width);
    const std::array<Vector3, 4> points = {p[0], p[1], p[2], p[3]};
    DrawRect(points, color);
}

void GLUtility::DrawRectOutline(const Vector3& center, const Quaternion& rotation, float length, float width,
                                const Color& faceColor, const Color& outlineColor) {
    HOTFIX_STATIC(GLUtility, DrawRectOutline, center, rotation, length, width, faceColor, outlineColor);
    DrawRect(center, rotation, length, width, faceColor);
    DrawRectWire(center, rotation, length, width, outlineColor);
}

std::vector<Vector3> GLUtility::DiscPoints(const Vector3& center, const Quaternion& rotation, float radius) {
    HOTFIX_STATIC(GLUtility, DiscPoints, center, rotation, radius);
    std::vector<Vector3> points;
    points.reserve(discSegment + 1);
    for (int32_t i = 0; i < discSegment; ++i) {
        // With 36 segments each step is 10 degrees, starting on local +z and turning toward +x: i
        // = 0 gives (0, 0, radius) and i = 9 gives (radius, 0, 0), within rounding.
        const float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(discSegment);
        points.push_back(center + rotation * Vector3(std::sin(a) * radius, 0, std::cos(a) * radius));
    }
    points.push_back(points.front());  // the circle closes exactly on its first point
    return points;
}

void GLUtility::DrawDiscWire(const Vector3& center, const Quaternion& rotation, float radius, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawDiscWire, center, rotation, radius, color);
    const std::vector<Vector3> p = DiscPoints(center, rotation, radius);
    std::vector<Vector3> lines;
    for (int32_t i = 0; i < discSegment; ++i) {
        lines.push_back(p[static_cast<size_t>(i)]);
        // Reading i + 1 stays in range because DiscPoints returns one point more than there are
        // segments; the last pair uses indices 35 and 36.
        lines.push_back(p[static_cast<size_t>(i) + 1]);
    }
    Batch(engine::DebugPrimitive::Lines, lines, color);
}

void GLUtility::DrawDisc(const Vector3& center, const Quaternion& rotation, float radius, const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawDisc, center, rotation, radius, color);
    const std::vector<Vector3> p = DiscPoints(center, rotation, radius);
    std::vector<Vector3> triangles;
    for (int32_t i = 0; i < discSegment; ++i) {
        // Each segment becomes one triangle from the centre to two neighbouring rim points, which
        // makes 36 triangles and 108 vertices.
        triangles.push_back(center);
        triangles.push_back(p[static_cast<size_t>(i)]);
        triangles.push_back(p[static_cast<size_t>(i) + 1]);
    }
    Batch(engine::DebugPrimitive::Triangles, triangles, color);
}

void GLUtility::DrawDiscOutline(const Vector3& center, const Quaternion& rotation, float radius, const Color& faceColor,
                                const Color& outlineColor) {
    HOTFIX_STATIC(GLUtility, DrawDiscOutline, center, rotation, radius, faceColor, outlineColor);
    DrawDisc(center, rotation, radius, faceColor);
    DrawDiscWire(center, rotation, radius, outlineColor);
}

void GLUtility::DrawTriangles(const std::vector<Vector3>& vertices, const std::vector<int32_t>& indices,
                              const Color& color) {
    HOTFIX_STATIC(GLUtility, DrawTriangles, vertices, indices, color);
    std::vector<Vector3> triangles;
    const auto count = static_cast<int32_t>(vertices.size());
    // Adding to t rather than subtracting from the unsigned size keeps the test right for lists of
    // fewer than three indices, where the subtraction would wrap. Seven indices give two triangles
    // and the seventh is ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The check comes before the casts to size_t, since a negative index would turn into a
        // huge one.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles.push_back(vertices[static_cast<size_t>(a)]);
        triangles.push_back(vertices[static_cast<size_t>(b)]);
        triangles.push_back(vertices[static_cast<size_t>(c)]);
    }
    Batch(engine::DebugPrimitive::Triangles, triangles, color);
}
