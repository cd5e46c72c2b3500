#pragma once
// Debug shapes in world space through the engine's immediate-mode drawing: lines,
// boxes, rectangles, discs and triangle lists with one colour, drawn with the first pass
// of a caller's material or of a white default one.
//
//   GLUtility::DrawDiscOutline(pos, engine::Quaternion::Identity, 2.0f, face, edge);
//   GLUtility::DrawLine(a, b, engine::Color::Red);

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"

class GLUtility {
public:
    static constexpr const char* ColoredShader = "ShadersNew/Editor/Colored.shader";
    static constexpr int32_t discSegment = 36;

    // The caller's material when set, else the default one.
    static std::shared_ptr<engine::Material> material();
    static void set_material(std::shared_ptr<engine::Material> m);
    // White, from the colored shader, made on first use.
    static std::shared_ptr<engine::Material> defaultMaterial();
    // Drops the caller's material.
    static void UseDefaultMaterial();

    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color);
    // A line from position along direction; no head.
    static void DrawArrow(const engine::Vector3& position, const engine::Vector3& direction, float length,
                          const engine::Color& color);
    static void DrawBounds(const engine::Bounds& box, const engine::Color& color);

    static void DrawRectWire(const std::array<engine::Vector3, 4>& points, const engine::Color& color);
    static void DrawRect(const std::array<engine::Vector3, 4>& points, const engine::Color& color);
    static void DrawRectOutline(const std::array<engine::Vector3, 4>& points, const engine::Color& faceColor,
                                const engine::Color& outlineColor);
    // The rectangle of corners (±length / 2, 0, ±width / 2) turned and moved to center.
    static void DrawRectWire(const engine::Vector3& center, const engine::Quaternion& rotation, float length,
                             float width, const engine::Color& color);
    static void DrawRect(const engine::Vector3& center, const engine::Quaternion& rotation, float length, float width,
                         const engine::Color& color);
    static void DrawRectOutline(const engine::Vector3& center, const engine::Quaternion& rotation, float length,
                                float width, const engine::Color& faceColor, const engine::Color& outlineColor);

    // A circle in the local x-z plane of discSegment segments, closing on its first point.
    static void DrawDiscWire(const engine::Vector3& center, const engine::Quaternion& rotation, float radius,
                             const engine::Color& color);
    static void DrawDisc(const engine::Vector3& center, const engine::Quaternion& rotation, float radius,
                         const engine::Color& color);
    static void DrawDiscOutline(const engine::Vector3& center, const engine::Quaternion& rotation, float radius,
                                const engine::Color& faceColor, const engine::Color& outlineColor);

    // One triangle per whole index triple; a triple with an index out of range is skipped.
    static void DrawTriangles(const std::vector<engine::Vector3>& vertices, const std::vector<int32_t>& indices,
                              const engine::Color& color);

private:
    static void Batch(engine::DebugPrimitive primitive, const std::vector<engine::Vector3>& vertices,
                      const engine::Color& color);
    static std::vector<engine::Vector3> RectCorners(const engine::Vector3& center, const engine::Quaternion& rotation,
                                                    float length, float width);
    static std::vector<engine::Vector3> DiscPoints(const engine::Vector3& center, const engine::Quaternion& rotation,
                                                   float radius);

    static inline std::shared_ptr<engine::Material> material_;
    static inline std::shared_ptr<engine::Material> defaultMaterial_;
};
