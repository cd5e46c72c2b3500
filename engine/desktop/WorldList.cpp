/*
 * Turns the live scene into flat lists to draw: camera passes, solids, ribbons, puffs and the
 * screen rects of tinted figures. Build empties the lists, collects light and passes, runs the
 * registered painters, then walks renderers, colliders and particle systems. Painters go before
 * the objects because their tints take part in choosing each object's colour. Figures come after
 * all solids, since they are projected through the finished passes. Painters and layer colours
 * live in one shared registry that outlasts any single build.
 */
#include "engine/desktop/WorldList.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace engine::desktop {

namespace {

// Painters sit in a vector rather than a map so that they paint in the order they were registered.
struct PainterRegistry {
    std::vector<std::pair<std::string, WorldPainters::Painter>> painters;
    std::map<int, Color> palette;
};

// Created on first use, so a painter can be registered from another file's static initialiser
// without depending on the order of initialisation.
PainterRegistry& Registry() {
    static PainterRegistry registry;
    return registry;
}

// Solids with no colour of their own and no palette entry.
constexpr Color DefaultSolid{0.62f, 0.62f, 0.62f, 1.0f};
constexpr Color PuffColor{1.0f, 0.78f, 0.45f, 1.0f};

// Null at the top of the hierarchy, which is what ends the walk in TintRoot.
const GameObject* ParentObject(const GameObject* go) {
    const Transform* parent = go->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

// A renderer's own colour: the `_Color` of its first material.
bool MaterialColor(const Renderer* r, Color& out) {
    if (!r) return false;
    const std::shared_ptr<Material> m = r->SharedMaterial();
    if (!m || !m->HasProperty("_Color")) return false;
    out = m->GetColor("_Color");
    // Scene solids are opaque whatever alpha the material holds; only overlays keep theirs.
    out.a = 1.0f;
    return true;
}

// The render queue from which a material draws over the scene.
constexpr int OverlayQueue = 4000;

// An overlay material's colour (alpha kept) and outline.
bool OverlayLook(const Renderer* r, WorldSolid& s) {
    const std::shared_ptr<Material> m = r->SharedMaterial();
    // On false nothing in the solid has been touched, and the caller picks an ordinary colour.
    if (!m || m->RenderQueue() < OverlayQueue) return false;
    s.overlay = true;
    s.color = m->HasProperty("_Color") ? m->GetColor("_Color") : Color::White;
    // An outline needs both properties; with one alone the solid keeps its default outline.
    if (m->HasProperty("_OutlineColor") && m->HasProperty("_OutlineWidth")) {
        s.outline = m->GetColor("_OutlineColor");
        s.outlinePixels = std::max(0.0f, m->GetFloat("_OutlineWidth"));
    }
    return true;
}

bool HasTriangles(const Mesh* mesh) {
    if (!mesh || !mesh->IsReadable() || mesh->VertexCount() == 0) return false;
    for (int s = 0; s < mesh->SubMeshCount(); ++s)
        if (!mesh->GetTriangles(s).empty()) return true;
    return false;
}

const Mesh* MeshOf(const MeshRenderer* r) {
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
    return HasTriangles(mesh) ? mesh : nullptr;
}

// A collider as a solid (false for shapes that have none here: mesh colliders).
bool ShapeOf(const Collider* c, WorldSolid& s) {
    const Transform* t = c->GetTransform();
    if (const auto* box = c->As<BoxCollider>()) {
        s.shape = SolidShape::Box;
        // The box is a unit cube about the origin, sized and moved in the collider's local space
        // and then taken to the world. For size (2, 1, 1) and centre (0, 1, 0), the corner (0.5,
        // 0.5, 0.5) becomes (1, 1.5, 0.5) before the object's own transform.
        s.model = t->LocalToWorld() * Matrix4x4::TRS(box->Center(), Quaternion::Identity, box->Size());
        return true;
    }
    if (const auto* sphere = c->As<SphereCollider>()) {
        s.shape = SolidShape::Sphere;
        s.a = sphere->WorldCenter();
        s.radius = sphere->ScaledRadius();
        return true;
    }
    if (const auto* capsule = c->As<CapsuleCollider>()) {
        s.shape = SolidShape::Capsule;
        // Keeps the direction a valid index into the three axes.
        const int dir = std::clamp(capsule->Direction(), 0, 2);
        const Vector3 axes[3] = {Vector3::Right, Vector3::Up, Vector3::Forward};
        const Vector3 scale = t->LossyScale();
        const float along = std::abs(dir == 0 ? scale.x : dir == 1 ? scale.y : scale.z);
        s.radius = capsule->ScaledRadius();
        // The height includes both round caps, so the radius comes off each half. Height 2 with
        // radius 0.5 puts the end points 0.5 from the centre; a height below the diameter gives 0,
        // which leaves a sphere.
        const float half = std::max(0.0f, capsule->Height() * along * 0.5f - s.radius);
        // Normalised because the transform's scale is already counted in the half length.
        const Vector3 axis = t->TransformVector(axes[dir]).Normalized();
        const Vector3 centre = capsule->WorldCenter();
        s.a = centre - axis * half;
        s.b = centre + axis * half;
        return true;
    }
    return false;
}

// The enabled, non-trigger colliders of an object.
void SolidCollidersOf(const GameObject* go, Bounds& bounds, bool& any) {
    for (const Collider* c : go->GetComponents<Collider>()) {
        if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
        // The first collider replaces the box instead of growing it, so the caller's initial
        // bounds are not included. The flag carries over between calls, which lets several
        // siblings share one box.
        if (!any) bounds = c->GetBounds();
        else bounds.Encapsulate(c->GetBounds());
        any = true;
    }
}

}  // namespace

void WorldPainters::Register(const std::string& typeName, Painter painter) {
    auto& list = Registry().painters;
    for (auto& [name, p] : list)
        if (name == typeName) {
            // Replacing in place keeps the painter's turn in the painting order.
            p = std::move(painter);
            return;
        }
    list.emplace_back(typeName, std::move(painter));
}

void WorldPainters::Unregister(const std::string& typeName) {
    std::erase_if(Registry().painters, [&](const auto& entry) { return entry.first == typeName; });
}

void WorldPainters::Clear() {
    Registry().painters.clear();
    Registry().palette.clear();
}

void WorldPainters::SetLayerColor(int layer, const Color& color) { Registry().palette[layer] = color; }

Color WorldPainters::LayerColor(int layer) {
    const auto it = Registry().palette.find(layer);
    return it != Registry().palette.end() ? it->second : DefaultSolid;
}

void WorldPainters::PaintAll(WorldPaint& paint) {
    // A copy: a painter may register another.
    const auto list = Registry().painters;
    for (const auto& [name, painter] : list)
        if (painter) painter(paint);
}

// Blends from the background at height 0 to a colour 35% nearer to white at height 1. A channel of
// 0.2 reaches 0.48 at the top and 0.34 halfway; heights outside 0..1 are held to the ends.
Color SkyColor(const Color& background, float height) {
    const float h = std::clamp(height, 0.0f, 1.0f);
    const Color top{background.r + (1 - background.r) * 0.35f, background.g + (1 - background.g) * 0.35f,
                    background.b + (1 - background.b) * 0.35f, 1.0f};
    Color c = Color::LerpUnclamped(background, top, h);
    c.a = 1.0f;
    return c;
}

std::vector<const Camera*> CamerasInRenderOrder() {
    std::vector<const Camera*> order;
    // Cameras that render into a texture do not draw to the window, so they make no pass.
    for (const Camera* cam : Camera::AllCameras())
        if (cam->IsActiveAndEnabled() && !cam->targetTexture) order.push_back(cam);
    // Stable, so cameras of equal depth keep the order of AllCameras.
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return order;
}

Color FirstClearColor() {
    // Cameras that clear only depth, or nothing, are passed over, since they do not set the colour
    // behind the scene.
    for (const Camera* cam : CamerasInRenderOrder())
        if (cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor)
            return {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1.0f};
    return ScreenClear;
}

// What the painters draw on: shapes go straight into the list's own vectors, and tints are kept
// here for the rest of the build. Its solids are given no object, so they take no tint and make no
// figure. It holds a reference to the list and lives for one Build.
class WorldList::Paint final : public WorldPaint {
public:
    explicit Paint(WorldList& list) : list_(list) {}
    void Sphere(const Vector3& center, float radius, const Color& color, int layer) override {
        Round(SolidShape::Sphere, center, center, radius, color, layer);
    }
    void Capsule(const Vector3& a, const Vector3& b, float radius, const Color& color, int layer) override {
        Round(SolidShape::Capsule, a, b, radius, color, layer);
    }
    void Streak(const Vector3& from, const Vector3& to, float width, const Color& color, int layer) override {
        list_.ribbons_.push_back({{from, to}, {width, width}, {color, color}, layer});
    }
    void Box(const Matrix4x4& model, const Color& color, int layer) override {
        WorldSolid s;
        s.shape = SolidShape::Box;
        s.model = model;
        s.color = color;
        s.layer = layer;
        list_.solids_.push_back(s);
    }
    void Puff(const Vector3& center, float size, const Color& color, int layer) override {
        list_.puffs_.push_back({center, size, color, layer});
    }
    void Tint(const GameObject* root, const Color& color) override {
        // A later tint of the same root replaces the earlier one.
        if (root) tints[root] = color;
    }

    void Round(SolidShape shape, const Vector3& a, const Vector3& b, float radius, const Color& color, int layer) {
        WorldSolid s;
        s.shape = shape;
        s.a = a;
        s.b = b;
        s.radius = radius;
        s.color = color;
        s.layer = layer;
        list_.solids_.push_back(s);
    }

    // The tinted object that is the object or its nearest tinted ancestor (null: none).
    const GameObject* TintRoot(const GameObject* go) const {
        if (tints.empty()) return nullptr;
        for (; go; go = ParentObject(go))
            if (tints.contains(go)) return go;
        return nullptr;
    }
    // The output is written only when a tint is found, so a caller can go on to its next choice.
    bool TintOf(const GameObject* go, Color& out) const {
        const GameObject* root = TintRoot(go);
        if (root) out = tints.at(root);
        return root != nullptr;
    }

    // Keyed by bare pointers, which is enough because the map is dropped when Build returns.
    std::unordered_map<const GameObject*, Color> tints;

private:
    WorldList& list_;
};

namespace {

// The corners of a solid's world box.
std::array<Vector3, 8> CornersOf(const WorldSolid& s) {
    Bounds b;
    switch (s.shape) {
        case SolidShape::Box: {
            // Bits 0, 1 and 2 of the index choose the side in x, y and z: corner 5 is +x, -y, +z.
            std::array<Vector3, 8> c;
            for (int i = 0; i < 8; ++i)
                c[static_cast<size_t>(i)] = s.model.MultiplyPoint3x4(
                    {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
            return c;
        }
        case SolidShape::Sphere:
        case SolidShape::Capsule: {
            const Vector3 r{s.radius, s.radius, s.radius};
            b = Bounds::FromMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
            // A sphere is described by its centre in a alone, and ShapeOf does not set b, so the
            // box is made again without it.
            if (s.shape == SolidShape::Sphere) b = Bounds::FromMinMax(s.a - r, s.a + r);
            break;
        }
        case SolidShape::Mesh: {
            const Bounds local = s.mesh ? s.mesh->GetBounds() : Bounds{};
            std::array<Vector3, 8> c;
            for (int i = 0; i < 8; ++i) {
                const Vector3 e{(i & 1) ? local.extents.x : -local.extents.x,
                                (i & 2) ? local.extents.y : -local.extents.y,
                                (i & 4) ? local.extents.z : -local.extents.z};
                c[static_cast<size_t>(i)] = s.model.MultiplyPoint3x4(local.center + e);
            }
            return c;
        }
    }
    std::array<Vector3, 8> c;
    const Vector3 lo = b.Min(), hi = b.Max();
    for (int i = 0; i < 8; ++i)
        c[static_cast<size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return c;
}

// The screen rect of a solid in a pass; false when a corner lies behind its camera.
bool ScreenRectOf(const WorldSolid& s, const WorldPass& pass, Rect& out) {
    const Matrix4x4 clip = pass.projection * pass.view;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const Vector3& corner : CornersOf(s)) {
        const Vector4 p = clip * Vector4(corner.x, corner.y, corner.z, 1.0f);
        // Dividing by a w near or below zero would throw the point far off or mirror it, so the
        // whole solid is given up, even if part of it is in view.
        if (p.w <= 1e-4f) return false;
        // Maps -1..1 onto the pass's pixels: 0.5 in a rect that starts at 100 and is 800 wide
        // lands at 700.
        const float x = pass.pixelRect.x + (p.x / p.w + 1) * 0.5f * pass.pixelRect.width;
        const float y = pass.pixelRect.y + (p.y / p.w + 1) * 0.5f * pass.pixelRect.height;
        // The first corner sets all four limits, as starting from 0 would stretch every rect to
        // the screen's origin.
        x0 = first ? x : std::min(x0, x);
        x1 = first ? x : std::max(x1, x);
        y0 = first ? y : std::min(y0, y);
        y1 = first ? y : std::max(y1, y);
        first = false;
    }
    out = Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin()), std::max(a.XMax(), b.XMax()),
                            std::max(a.YMax(), b.YMax()));
}

}  // namespace

// Gathers the visible solids of each tinted object into one figure. The roots run parallel to
// solids_, entry by entry, so neither may be reordered or extended between filling the roots and
// this call. Solids without a root, trigger wires and overlays are left out.
void WorldList::BuildFigures(const std::vector<const GameObject*>& roots) {
    figures_.clear();
    std::unordered_map<const GameObject*, size_t> index;
    for (size_t i = 0; i < solids_.size() && i < roots.size(); ++i) {
        const WorldSolid& s = solids_[i];
        if (!roots[i] || s.wire || s.overlay) continue;
        // The last pass that sees it draws it over the others.
        const auto pass = std::find_if(passes_.rbegin(), passes_.rend(),
                                       [&](const WorldPass& p) { return p.Sees(s.layer); });
        if (pass == passes_.rend()) continue;
        {
            // Only what lies on the pass's part of the screen is drawn: a solid off it (a
            // sight line reaching past the screen's edge) neither makes a figure nor is its
            // largest part.
            Rect rect;
            if (!ScreenRectOf(s, *pass, rect) || !rect.Overlaps(pass->pixelRect)) continue;
            // Cut to the pass before areas are compared, so a part that is mostly off the screen
            // counts only for what shows.
            rect = Rect::MinMaxRect(
                std::max(rect.XMin(), pass->pixelRect.XMin()), std::max(rect.YMin(), pass->pixelRect.YMin()),
                std::min(rect.XMax(), pass->pixelRect.XMax()), std::min(rect.YMax(), pass->pixelRect.YMax()));
            // The size is read before the push, so it is the index the new figure is about to get;
            // a root already known keeps its old index.
            const auto [it, added] = index.try_emplace(roots[i], figures_.size());
            if (added) {
                // The first solid that shows gives the figure its colour, and starts as both the
                // whole and the largest part.
                figures_.push_back({roots[i], s.color, rect, rect});
            } else {
                WorldFigure& f = figures_[it->second];
                f.rect = Union(f.rect, rect);
                // On equal areas the earlier part stays.
                if (rect.width * rect.height > f.largest.width * f.largest.height) f.largest = rect;
            }
        }
    }
}

void WorldList::Build(bool triggers) {
    // Emptied before the early return below, so without a render module the list is left empty
    // with the default light instead of holding the last build.
    passes_.clear();
    figures_.clear();
    solids_.clear();
    ribbons_.clear();
    puffs_.clear();
    vertices_.clear();
    batches_.clear();

    lightDirection_ = Vector3(0.3f, -1.0f, 0.5f).Normalized();
    lightColor_ = Color::White;
    RenderModule* render = RenderModule::Current();
    if (!render) return;

    // The light.
    for (const Light* light : render->Lights()) {
        if (!light->IsActiveAndEnabled() || light->type != LightType::Directional) continue;
        // A directional light shines along its forward axis.
        lightDirection_ = light->GetTransform()->Rotation() * Vector3::Forward;
        lightColor_ = light->color * light->intensity;
        lightColor_.a = 1.0f;
        // The first active directional light wins; others are ignored.
        break;
    }

    // Camera passes in the render record's order.
    for (const Camera* cam : CamerasInRenderOrder()) {
        WorldPass p;
        p.camera = cam;
        p.pixelRect = cam->PixelRect();
        p.view = cam->WorldToCameraMatrix();
        p.projection = cam->ProjectionMatrix();
        p.position = cam->GetTransform()->Position();
        p.up = cam->GetTransform()->Up();
        p.clear = cam->clearFlags;
        p.background = cam->backgroundColor;
        p.cullingMask = cam->cullingMask;
        passes_.push_back(p);
    }

    // The game's painters first: their tints colour the solids below.
    Paint paint(*this);
    WorldPainters::PaintAll(paint);

    // A tint on the object or an ancestor comes first, then the renderer's material, then the
    // layer's colour. The renderer may be null, as it is for a bare collider, and the last step
    // always gives a colour.
    const auto colourOf = [&](const GameObject* go, const Renderer* renderer, Color& out) {
        if (paint.TintOf(go, out)) return;
        if (MaterialColor(renderer, out)) return;
        out = WorldPainters::LayerColor(go->Layer());
    };

    // Renderers: meshes, stand-ins for hidden pieces, ribbons.
    std::unordered_set<const GameObject*> meshDrawn;
    for (const Renderer* r : render->Renderers()) {
        if (!r->IsActiveAndEnabled()) continue;
        const GameObject* go = r->GetGameObject();
        if (const auto* line = r->As<LineRenderer>()) {
            const int n = line->PositionCount();
            // A single point has no length to draw, and n - 1 below would be zero.
            if (n < 2) continue;
            WorldRibbon ribbon;
            ribbon.layer = go->Layer();
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                ribbon.points.push_back(line->WorldPosition(i));
                ribbon.widths.push_back(Mathf::Lerp(line->startWidth, line->endWidth, t) * line->widthMultiplier);
                ribbon.colors.push_back(Color::Lerp(line->startColor, line->endColor, t));
            }
            // A closed line repeats its first point with that point's width and colour, so the
            // last segment runs back to the start.
            if (line->loop) {
                ribbon.points.push_back(ribbon.points.front());
                ribbon.widths.push_back(ribbon.widths.front());
                ribbon.colors.push_back(ribbon.colors.front());
            }
            ribbons_.push_back(std::move(ribbon));
            continue;
        }
        if (const auto* trail = r->As<TrailRenderer>()) {
            const int n = trail->PositionCount();
            // One recorded point is enough, since the object's position is added as the newest.
            if (n < 1) continue;
            WorldRibbon ribbon;
            ribbon.layer = go->Layer();
            // The oldest point first; the trail's start is at the object.
            const Vector3 head = trail->GetTransform()->Position();
            for (int i = 0; i <= n; ++i) {
                // Runs backwards because the start values belong to the object's end. With 4
                // points, i = 0 gives 1 and the end width, and i = 4 gives 0 and the start width
                // at the head.
                const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n);
                ribbon.points.push_back(i < n ? trail->GetPosition(i) : head);
                ribbon.widths.push_back(Mathf::Lerp(trail->startWidth, trail->endWidth, t));
                ribbon.colors.push_back(Color::Lerp(trail->startColor, trail->endColor, t));
            }
            ribbons_.push_back(std::move(ribbon));
            continue;
        }
        const auto* meshRenderer = r->As<MeshRenderer>();
        if (!meshRenderer) continue;
        if (const Mesh* mesh = MeshOf(meshRenderer)) {
            WorldSolid s;
            s.shape = SolidShape::Mesh;
            s.mesh = mesh;
            s.model = r->GetTransform()->LocalToWorld();
            s.layer = go->Layer();
            s.object = go;
            // An overlay material is asked first, so a tint does not recolour it.
            if (!OverlayLook(r, s)) colourOf(go, r, s.color);
            solids_.push_back(s);
            // Remembered so that the collider pass below does not draw the same object twice.
            meshDrawn.insert(go);
            continue;
        }
        // A mesh-less renderer without a collider of its own stands for its siblings'
        // solids while it is enabled (they are hidden meanwhile).
        if (go->GetComponent<Collider>()) continue;
        const Transform* parent = go->GetTransform()->Parent();
        if (!parent) continue;
        Bounds bounds;
        bool any = false;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const Transform* sibling = parent->GetChild(i);
            // The piece itself and inactive siblings do not add to the box.
            if (!sibling || sibling == go->GetTransform() || !sibling->GetGameObject()->ActiveInHierarchy()) continue;
            SolidCollidersOf(sibling->GetGameObject(), bounds, any);
        }
        if (!any) continue;
        WorldSolid s;
        s.shape = SolidShape::Box;
        // The bounds are already in world space and aligned to its axes, so no rotation is
        // applied.
        s.model = Matrix4x4::TRS(bounds.center, Quaternion::Identity, bounds.Size());
        s.layer = go->Layer();
        s.object = go;
        colourOf(go, r, s.color);
        solids_.push_back(s);
    }

    // Colliders.
    if (PhysicsModule* physics = PhysicsModule::Current()) {
        for (const Collider* c : physics->Colliders()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (c->IsTrigger() && !triggers) continue;
            const GameObject* go = c->GetGameObject();
            if (meshDrawn.contains(go)) continue;
            const Renderer* renderer = go->GetComponent<Renderer>();
            // A disabled renderer hides its collider too, while an object with no renderer at all
            // is drawn by its collider.
            if (renderer && !renderer->Enabled()) continue;
            WorldSolid s;
            if (!ShapeOf(c, s)) continue;
            s.layer = go->Layer();
            s.object = go;
            // Triggers, when asked for, are drawn as wires and so stay out of the figures.
            s.wire = c->IsTrigger();
            colourOf(go, renderer, s.color);
            solids_.push_back(s);
        }
    }

    // Live particle systems.
    for (const ParticleSystem* ps : render->ParticleSystems()) {
        if (!ps->IsActiveAndEnabled() || !ps->IsAlive(false)) continue;
        // The floor keeps the divisions by the lifetime below from dividing by zero.
        const float life = std::max(ps->startLifetime, 0.01f);
        const Vector3 scale = ps->GetTransform()->LossyScale();
        // Takes the largest axis, and at least 0.2, so that a system scaled to almost nothing can
        // still be seen.
        const float base = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 0.2f});
        WorldPuff puff;
        puff.center = ps->GetTransform()->Position();
        // Grows from 0.4 to 1.2 times the base over one lifetime, then holds. With base 1 and
        // lifetime 2, a system at time 1 has size 0.8.
        puff.size = base * (0.4f + 0.8f * std::min(1.0f, ps->Time() / life));
        puff.color = PuffColor;
        // Fades out over one lifetime after emission ends: with lifetime 2, one second after the
        // end the alpha is 0.25, and after two seconds the puff is dropped.
        puff.color.a = 0.5f * std::clamp(1.0f - ps->SinceEmissionEnd() / life, 0.0f, 1.0f);
        puff.layer = ps->GetGameObject()->Layer();
        if (puff.color.a > 0) puffs_.push_back(puff);
    }
    std::vector<const GameObject*> roots;
    roots.reserve(solids_.size());
    // One entry for each solid, null where there is no object or no tint, so the indices match in
    // BuildFigures.
    for (const WorldSolid& s : solids_) roots.push_back(s.object ? paint.TintRoot(s.object) : nullptr);
    BuildFigures(roots);
    BuildMeshes();
}

}  // namespace engine::desktop
