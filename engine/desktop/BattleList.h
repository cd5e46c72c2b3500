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
//
//   engine::desktop::BattleList list;
//   list.Build();
//   for (const BattlePass& p : list.Passes()) ...   // then list.Solids(), Ribbons(), Puffs()

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace engine::desktop {

enum class SolidShape : uint8_t { Box, Sphere, Capsule, Mesh };

struct BattleSolid {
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
struct BattleRibbon {
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    int layer = 0;
};

// An additive soft billboard.
struct BattlePuff {
    Vector3 center;
    float size = 1;
    Color color = Color::White;
    int layer = 0;
};

struct BattlePass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    Matrix4x4 view, projection;
    Vector3 position;  // the camera's, for facing ribbons and puffs
    Vector3 up;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    int32_t cullingMask = -1;
};

// What a painter adds to the frame; layer decides which cameras see it.
class BattlePaint {
public:
    virtual ~BattlePaint() = default;
    virtual void Sphere(const Vector3& center, float radius, const Color& color, int layer) = 0;
    virtual void Capsule(const Vector3& a, const Vector3& b, float radius, const Color& color, int layer) = 0;
    // A camera-facing streak (a tracer) from one point to another.
    virtual void Streak(const Vector3& from, const Vector3& to, float width, const Color& color, int layer) = 0;
    // The solids of the object and of everything under it take this colour this frame.
    virtual void Tint(const GameObject* root, const Color& color) = 0;
};

// The game's painters for its own types, by the type's name: each runs once a frame
// while the view is built and paints every live instance of its type.
class BattlePainters {
public:
    using Painter = std::function<void(BattlePaint&)>;
    // A later painter of the same name replaces the earlier one.
    static void Register(const std::string& typeName, Painter painter);
    static void Unregister(const std::string& typeName);
    static void Clear();
    // The palette colour of solids on a layer that have no colour of their own.
    static void SetLayerColor(int layer, const Color& color);
    static Color LayerColor(int layer);
    // Runs every painter, in order of registration.
    static void PaintAll(BattlePaint& paint);
};

// The sky of a Skybox clear at a height of the camera's rect (0 bottom, 1 top).
Color SkyColor(const Color& background, float height);

class BattleList {
public:
    // Rebuilds the list; with `triggers` the trigger colliders too, as wireframes.
    void Build(bool triggers = false);

    const std::vector<BattlePass>& Passes() const { return passes_; }
    const std::vector<BattleSolid>& Solids() const { return solids_; }
    const std::vector<BattleRibbon>& Ribbons() const { return ribbons_; }
    const std::vector<BattlePuff>& Puffs() const { return puffs_; }
    // The light: the first enabled directional light's direction (the way it shines)
    // and colour times intensity; a light from above and in front when there is none.
    Vector3 LightDirection() const { return lightDirection_; }
    Color LightColor() const { return lightColor_; }

private:
    class Paint;
    std::vector<BattlePass> passes_;
    std::vector<BattleSolid> solids_;
    std::vector<BattleRibbon> ribbons_;
    std::vector<BattlePuff> puffs_;
    Vector3 lightDirection_;
    Color lightColor_;
};

}  // namespace engine::desktop
