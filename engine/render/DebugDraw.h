#pragma once
// Immediate-mode drawing, recorded per frame: GUI labels from OnImmediateGui,
// debug lines / triangles / quads with vertex colours, and editor gizmos.
// Each frame starts with empty records (cleared when the clocks advance), so
// after Engine::Step the records hold the last frame's drawing.
//
//   void OnImmediateGui() override {
//       engine::Gui::Label({10, 10, 200, 20}, "fps 30", {.color = engine::Color::Green, .fontSize = 18});
//   }
//   engine::DebugDraw::Line(a, b, engine::Color::Red);
//
// Debug lines and gizmos are recorded in debug builds only (NDEBUG drops them).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;

struct GuiStyle {
    Color color = Color::White;
    int fontSize = 0;  // 0: the default size
    Color background = Color::Clear;
};

struct GuiLabel {
    Rect rect;  // pixels from the top-left corner of the screen
    std::string text;
    GuiStyle style;
};

class Gui {
public:
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    static const std::vector<GuiLabel>& Labels();
};

enum class DebugPrimitive : uint8_t { Lines, Triangles, Quads };

struct DebugShape {
    DebugPrimitive primitive = DebugPrimitive::Lines;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;  // one per vertex
    bool gizmo = false;         // drawn through Gizmos
    // The material pass active when the batch began (SetPass); none for -1.
    std::shared_ptr<const Material> material;
    int pass = -1;
};

class DebugDraw {
public:
    // The material pass the following batches draw with, as immediate-mode GL keeps
    // it: set before Begin, recorded on each batch; every frame starts with none.
    static void SetPass(std::shared_ptr<const Material> material, int pass = 0);
    // Begin .. Color / Vertex .. End, as immediate-mode GL does.
    static void Begin(DebugPrimitive primitive);
    static void SetColor(const Color& c);
    static void Vertex(const Vector3& v);
    static void End();
    static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White);

    static const std::vector<DebugShape>& Shapes();
    // Clears the frame's records (the render module calls it each frame).
    static void BeginFrame();
};

class Gizmos {
public:
    static void SetColor(const Color& c);
    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawWireCube(const Vector3& center, const Vector3& size);
    static void DrawWireSphere(const Vector3& center, float radius);
};

}  // namespace engine
