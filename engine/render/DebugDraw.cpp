/*
 * Collects the labels, debug shapes and gizmo lines drawn during a frame in one process-wide
 * Records object, without any locking. Lines and gizmos go straight into the shape list through
 * AddSegment, while Begin, Vertex and End build up one open shape that joins the list at End.
 * BeginFrame empties the lists, and Labels and Shapes return references to the live lists, so
 * their contents vanish with it.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

#ifdef NDEBUG
// Applies to shapes only; labels are recorded in both kinds of build.
constexpr bool Recording = false;
#else
constexpr bool Recording = true;
#endif

struct Records {
    std::vector<GuiLabel> labels;
    std::vector<DebugShape> shapes;
    DebugShape open;
    bool inShape = false;
    Color color = Color::White;
    Color gizmoColor = Color::White;
    std::shared_ptr<const Material> material;
    int pass = -1;
};

Records& R() {
    static Records r;
    return r;
}

// Drawing makes sure the render module runs, so the records are cleared each frame.
void Touch() { (void)RenderModule::Current(); }

void AddSegment(const Vector3& a, const Vector3& b, const Color& c, bool gizmo) {
    if (!Recording) return;
    Touch();
    // A segment is a shape of its own and leaves the open one alone, so Line may be called between
    // Begin and End. It carries no material pass, even after SetPass.
    DebugShape s;
    s.primitive = DebugPrimitive::Lines;
    s.vertices = {a, b};
    s.colors = {c, c};
    s.gizmo = gizmo;
    R().shapes.push_back(std::move(s));
}

}  // namespace

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Touch();
    R().labels.push_back({rect, std::string(text), style});
}

const std::vector<GuiLabel>& Gui::Labels() { return R().labels; }

void DebugDraw::Begin(DebugPrimitive primitive) {
    Records& r = R();
    if (r.inShape) Log::Warning("DebugDraw::Begin inside Begin/End: the open shape is dropped");
    r.open = DebugShape();
    r.open.primitive = primitive;
    // The pass is captured here, so a SetPass between Begin and End affects the next batch only.
    r.open.material = r.material;
    r.open.pass = r.pass;
    r.inShape = true;
}

void DebugDraw::SetPass(std::shared_ptr<const Material> material, int pass) {
    Records& r = R();
    // Has to come before the move below, which empties the material that this test looks at.
    r.pass = material ? pass : -1;
    r.material = std::move(material);
}

void DebugDraw::SetColor(const Color& c) { R().color = c; }

void DebugDraw::Vertex(const Vector3& v) {
    Records& r = R();
    if (!r.inShape) {
        Log::Error("DebugDraw::Vertex outside Begin/End");
        return;
    }
    r.open.vertices.push_back(v);
    // One colour goes in with each vertex, which keeps the two lists the same length. SetColor
    // thus affects later vertices only.
    r.open.colors.push_back(r.color);
}

void DebugDraw::End() {
    Records& r = R();
    if (!r.inShape) return;
    r.inShape = false;
    if (Recording && !r.open.vertices.empty()) Touch();
    // A shape without vertices is dropped. The move leaves the open shape in an unspecified state,
    // hence the fresh one below.
    if (Recording && !r.open.vertices.empty()) r.shapes.push_back(std::move(r.open));
    r.open = DebugShape();
}

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color) { AddSegment(from, to, color, false); }

const std::vector<DebugShape>& DebugDraw::Shapes() { return R().shapes; }

void DebugDraw::BeginFrame() {
    Records& r = R();
    r.labels.clear();
    r.shapes.clear();
    // A shape left open by a missing End is abandoned, and its later Vertex calls log an error.
    // The two current colours are not reset and carry over into the next frame.
    r.inShape = false;
    r.material.reset();
    r.pass = -1;
}

void Gizmos::SetColor(const Color& c) { R().gizmoColor = c; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { AddSegment(from, to, R().gizmoColor, true); }

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i choose the high side in x, y and z, so corner 5 is high in x and z, low
    // in y.
    auto corner = [&](int i) {
        return center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // The twelve edges: corners differing in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DrawLine(corner(i), corner(i | bit));
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    constexpr int Segments = 16;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < Segments; ++i) {
            const float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / Segments;
            // The last segment, i = 15, ends at a full turn and so closes the circle. Three
            // circles of 16 make 48 separate shapes.
            const float a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / Segments;
            auto at = [&](float a) {
                const float c = std::cos(a) * radius, s = std::sin(a) * radius;
                if (axis == 0) return center + Vector3(0.0f, c, s);
                if (axis == 1) return center + Vector3(c, 0.0f, s);
                return center + Vector3(c, s, 0.0f);
            };
            DrawLine(at(a0), at(a1));
        }
}

}  // namespace engine
