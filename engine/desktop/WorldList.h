#pragma once
// What the 3D view of one frame draws, built from the engine's state without GL (so it
// can be tested headless); GlRenderer draws it under the UI. The content holds no mesh
// data, so the view is grey-box: solids from the colliders, ribbons from line and trail
// renderers, puffs from live particle systems, and what the game's painters add.
//
// Camera passes come in the render record's order (a stable sort on depth over the
// enabled cameras); cameras that render into a texture are left out. Solids:
//   - every enabled, non-trigger collider, as its box, sphere or capsule (triggers only
//     with `triggers`, as wireframes); a collider whose object carries a disabled
//     renderer is hidden (a piece kept out of sight until it is needed);
//   - colour: the painters' tint of the object (or an ancestor), else the `_Color` of
//     the first material of a renderer on the object, else the layer's palette colour;
//   - a mesh renderer whose MeshFilter holds triangles is drawn as that mesh (and its
//     object's colliders are not);
//   - a mesh whose material is in the overlay queue (4000 and up: a crosshair) is drawn
//     over its camera's scene, unlit, in its colour with its alpha, and with an outline of
//     "_OutlineWidth" pixels in "_OutlineColor" when the material sets both;
//   - an enabled mesh renderer without a mesh and without a collider stands for its
//     siblings: it is drawn as the bounds of their solid colliders (an intact object
//     whose pieces are hidden until it breaks).
// Every tinted object's solids are also summed up as a figure (WorldFigure): its screen
// rect and colour, what a player sees of a creature.
//
// The list also holds the triangles and lines the passes draw, built once a frame: the
// solids' meshes (shared by every pass), the trigger outlines, and for each pass the
// ribbons turned to its camera and the puffs as its billboards; each pass names the
// batches of them it draws (what its culling mask sees), in order.
//
//   engine::desktop::WorldList list;
//   list.Build();
//   for (const WorldPass& p : list.Passes()) ...   // then list.Solids(), Ribbons(), Puffs()
//   for (uint32_t b = p.firstBatch; b < p.firstBatch + p.batchCount; ++b) list.Batches()[b] ...

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace engine::desktop {

enum class SolidShape : uint8_t { Box, Sphere, Capsule, Mesh };

struct WorldSolid {
    SolidShape shape = SolidShape::Box;
    // Box: the unit cube (-0.5..0.5) to the world; Mesh: the mesh's object to the world.
    Matrix4x4 model = Matrix4x4::Identity;
    Vector3 a, b;  // sphere: centre in a; capsule: the two cap centres
    float radius = 0;
    const Mesh* mesh = nullptr;
    Color color = Color::White;
    int layer = 0;
    bool wire = false;  // a trigger's outline
    // Over the scene (Mesh only): colour with its alpha, outline around it when width > 0.
    bool overlay = false;
    Color outline;
    float outlinePixels = 0;
    const GameObject* object = nullptr;
};

// A camera-facing strip through its points, with a width and colour at each.
struct WorldRibbon {
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    int layer = 0;
};

// An additive soft billboard.
struct WorldPuff {
    Vector3 center;
    float size = 1;
    Color color = Color::White;
    int layer = 0;
};

// An object a painter tinted (the game tints its creatures by team) as the frame drew it:
// its colour and where its solids fell on the screen, in the last pass that sees them (the
// one drawn over the others), those in front of its camera.
struct WorldFigure {
    const GameObject* root = nullptr;  // the tinted object: the same one from frame to frame
    Color color;
    Rect rect;     // screen pixels (origin bottom-left) around all its solids, within its pass's viewport
    Rect largest;  // around the one of them that covers the most of the screen (a body), within it too
};

// How a vertex of the 3D view is shaded.
enum class WorldShade : uint8_t {
    Lit,      // the light and the ambient on its normal
    Unlit,    // its colour
    Puff,     // its colour, fading to nothing from the middle of its uvs to the edge
    Outline,  // its colour, moved on the screen by its uv in pixels (an overlay's outline)
};

struct WorldVertex {
    Vector3 position;  // world
    Vector3 normal;
    Vector2 uv;
    Color color;
    float shade = 0;  // a WorldShade
};

// A run of vertices drawn with one state.
struct WorldBatch {
    // Overlay: alpha blended over everything drawn before it, with no depth test.
    enum class Blend : uint8_t { Opaque, Alpha, Additive, Overlay };
    uint32_t firstVertex = 0, vertexCount = 0;
    bool lines = false;
    Blend blend = Blend::Opaque;
};

struct WorldPass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    Matrix4x4 view, projection;
    Vector3 position;  // the camera's, for facing ribbons and puffs
    Vector3 up;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    int32_t cullingMask = -1;
    uint32_t firstBatch = 0;  // in Batches()
    uint32_t batchCount = 0;
    // Whether the pass sees a layer.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }
};

// What a painter adds to the frame; layer decides which cameras see it.
class WorldPaint {
public:
    virtual ~WorldPaint() = default;
    virtual void Sphere(const Vector3& center, float radius, const Color& color, int layer) = 0;
    virtual void Capsule(const Vector3& a, const Vector3& b, float radius, const Color& color, int layer) = 0;
    // A camera-facing streak (a tracer) from one point to another.
    virtual void Streak(const Vector3& from, const Vector3& to, float width, const Color& color, int layer) = 0;
    // A box: the unit cube (-0.5..0.5) through `model`.
    virtual void Box(const Matrix4x4& model, const Color& color, int layer) = 0;
    // An additive soft billboard (a puff of smoke or a flash).
    virtual void Puff(const Vector3& center, float size, const Color& color, int layer) = 0;
    // The solids of the object and of everything under it take this colour this frame.
    virtual void Tint(const GameObject* root, const Color& color) = 0;
};

// The game's painters for its own types, by the type's name: each runs once a frame
// while the view is built and paints every live instance of its type.
class WorldPainters {
public:
    using Painter = std::function<void(WorldPaint&)>;
    // A later painter of the same name replaces the earlier one.
    static void Register(const std::string& typeName, Painter painter);
    static void Unregister(const std::string& typeName);
    static void Clear();
    // The palette colour of solids on a layer that have no colour of their own.
    static void SetLayerColor(int layer, const Color& color);
    static Color LayerColor(int layer);
    // Runs every painter, in order of registration.
    static void PaintAll(WorldPaint& paint);
};

// The sky of a Skybox clear at a height of the camera's rect (0 bottom, 1 top).
Color SkyColor(const Color& background, float height);

// The screen's colour where no camera clears (the bars around it are black).
inline constexpr Color ScreenClear{0.19f, 0.30f, 0.47f, 1.0f};

// The enabled cameras that render to the screen (not into a texture), in the order they
// render: a stable sort on depth.
std::vector<const Camera*> CamerasInRenderOrder();
// The background of the first of them that clears to a colour; ScreenClear when none does.
Color FirstClearColor();

class WorldList {
public:
    // Rebuilds the list; with `triggers` the trigger colliders too, as wireframes.
    void Build(bool triggers = false);

    const std::vector<WorldPass>& Passes() const { return passes_; }
    const std::vector<WorldSolid>& Solids() const { return solids_; }
    const std::vector<WorldRibbon>& Ribbons() const { return ribbons_; }
    const std::vector<WorldPuff>& Puffs() const { return puffs_; }
    const std::vector<WorldFigure>& Figures() const { return figures_; }
    const std::vector<WorldVertex>& Vertices() const { return vertices_; }
    const std::vector<WorldBatch>& Batches() const { return batches_; }
    // The light: the first enabled directional light's direction (the way it shines)
    // and colour times intensity; a light from above and in front when there is none.
    Vector3 LightDirection() const { return lightDirection_; }
    Color LightColor() const { return lightColor_; }

private:
    class Paint;
    class Mesher;
    void BuildMeshes();
    void BuildFigures(const std::vector<const GameObject*>& roots);
    std::vector<WorldPass> passes_;
    std::vector<WorldFigure> figures_;
    std::vector<WorldSolid> solids_;
    std::vector<WorldRibbon> ribbons_;
    std::vector<WorldPuff> puffs_;
    std::vector<WorldVertex> vertices_;
    std::vector<WorldBatch> batches_;
    Vector3 lightDirection_;
    Color lightColor_;
};

}  // namespace engine::desktop
