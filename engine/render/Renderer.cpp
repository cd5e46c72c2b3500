/*
 * Holds the state of renderers and answers what they use, where they are and whether a camera sees
 * them. Material access works on sharedMaterials together with the parallel instanced_ flags,
 * which tell whether a slot already belongs to this renderer or must be copied before it is handed
 * out for changes. Visibility goes from the cameras through IsVisibleFrom to the virtual
 * GetBounds, which each kind of renderer measures in its own way, falling back to a point at the
 * object. Enabling lists a renderer with RenderModule; trails are listed a second time to receive
 * ticks.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer) {
    r.Field("shadowCastingMode", &Renderer::shadowCastingMode);
    r.Field("receiveShadows", &Renderer::receiveShadows);
    r.Field("sharedMaterials", &Renderer::sharedMaterials);
    r.Field("sortingLayerName", &Renderer::sortingLayerName);
    r.Field("sortingLayerID", &Renderer::sortingLayerID);
    r.Field("sortingOrder", &Renderer::sortingOrder);
    r.Field("lightmapIndex", &Renderer::lightmapIndex);
    r.Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
    r.Field("realtimeLightmapScaleOffset", &Renderer::realtimeLightmapScaleOffset);
}
ENGINE_REGISTER_COMPONENT(MeshFilter) { r.Field("sharedMesh", &MeshFilter::sharedMesh); }
ENGINE_REGISTER_COMPONENT(MeshRenderer) {}
// bones and rootBone are not bound, as code sets them; until then the bounds hang on the object's
// own transform.
ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer) {
    r.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    r.Field("localBounds", &SkinnedMeshRenderer::localBounds);
    r.Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}
ENGINE_REGISTER_COMPONENT(LineRenderer) {
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.Field("loop", &LineRenderer::loop);
    r.Field("startWidth", &LineRenderer::startWidth);
    r.Field("endWidth", &LineRenderer::endWidth);
    r.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    r.Field("startColor", &LineRenderer::startColor);
    r.Field("endColor", &LineRenderer::endColor);
    r.Field("numCapVertices", &LineRenderer::numCapVertices);
    r.Field("positions", &LineRenderer::positions);
}
ENGINE_REGISTER_COMPONENT(TrailRenderer) {
    r.Field("time", &TrailRenderer::time);
    r.Field("startWidth", &TrailRenderer::startWidth);
    r.Field("endWidth", &TrailRenderer::endWidth);
    r.Field("startColor", &TrailRenderer::startColor);
    r.Field("endColor", &TrailRenderer::endColor);
    r.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    r.Field("emitting", &TrailRenderer::emitting);
    r.Field("autodestruct", &TrailRenderer::autodestruct);
}

namespace {

// A box of no size at the object, or at the origin when there is no transform.
Bounds AtPosition(const Component& c) {
    const Transform* t = c.GetTransform();
    return Bounds(t ? t->Position() : Vector3::Zero, Vector3::Zero);
}

// The world box around a local box carried by a matrix.
Bounds Carry(const Matrix4x4& m, const Bounds& local) {
    // All eight corners are carried, because under a rotation two are not enough: turning a box
    // from (-1,-1) to (1,1) by 45 degrees puts both of those corners on one axis, giving a box of
    // no width.
    const Vector3 lo = local.Min(), hi = local.Max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::Zero);
    // The bits of i pick the high or low side of x, y and z: 5 (binary 101) is hi.x, lo.y, hi.z.
    // Corner 0 is lo, which already seeds the box; seeding with a default box could pull in a
    // point that is not part of it.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

}  // namespace

// ---- Renderer ---------------------------------------------------------------------

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Shared();
}

// Replaces slot 0 only, creating it if needed, and clears its flag so that the next GetMaterial
// makes a new copy. Writing to sharedMaterials[0] directly keeps an old flag, and GetMaterial
// would then return the shared asset itself.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials[0] = std::move(material);
    if (!instanced_.empty()) instanced_[0] = false;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    for (const auto& m : sharedMaterials) out.push_back(m.Shared());
    return out;
}

// Both lists are replaced together, so flags of earlier instances cannot carry over to the new
// materials.
void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    sharedMaterials.assign(materials.begin(), materials.end());
    instanced_.assign(materials.size(), false);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    // sharedMaterials is public and may have changed size; added slots start as not instanced,
    // while existing flags stay.
    instanced_.resize(sharedMaterials.size(), false);
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // An empty slot stays null and unflagged, so a material put there later still gets its
        // copy. The result keeps one entry per slot, nulls included.
        if (!instanced_[i] && sharedMaterials[i]) {
            auto copy = Material::Copy(*sharedMaterials[i]);
            copy->SetMaterialName(sharedMaterials[i]->MaterialName() + " (Instance)");
            sharedMaterials[i] = copy;
            instanced_[i] = true;
        }
        out.push_back(sharedMaterials[i].Shared());
    }
    return out;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    // Only slot 0 is copied here; the other slots stay shared until GetMaterials is called.
    if (sharedMaterials.empty()) return nullptr;
    instanced_.resize(sharedMaterials.size(), false);
    // The flag is what makes later calls return the same copy. Without it each call would copy
    // again, turning "Stone (Instance)" into "Stone (Instance) (Instance)" and losing the link to
    // the material handed out before.
    if (!instanced_[0] && sharedMaterials[0]) {
        auto copy = Material::Copy(*sharedMaterials[0]);
        copy->SetMaterialName(sharedMaterials[0]->MaterialName() + " (Instance)");
        sharedMaterials[0] = copy;
        instanced_[0] = true;
    }
    return sharedMaterials[0].Shared();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials[0] = std::move(material);
    instanced_.resize(sharedMaterials.size(), false);
    // Marks the slot as owned, so GetMaterial returns this very material. A caller that passes a
    // shared asset will change it for all its users.
    instanced_[0] = true;
}

void Renderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    sharedMaterials.assign(materials.begin(), materials.end());
    instanced_.assign(materials.size(), true);
}

Bounds Renderer::GetBounds() const { return AtPosition(*this); }

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    const GameObject* go = GetGameObject();
    // A ShadowsOnly renderer does not count as visible, though it may cast shadows in view. The
    // layer is tested before the bounds, which can cost a walk over all points of a line or trail.
    if (!IsActiveAndEnabled() || !go || shadowCastingMode == ShadowCastingMode::ShadowsOnly) return false;
    return camera.SeesLayer(go->Layer()) && camera.IsVisible(GetBounds());
}

void Renderer::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
}

void Renderer::OnDisable() {
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
}

bool Renderer::IsVisible() const {
    for (const Camera* c : Camera::AllCameras())
        if (IsVisibleFrom(*c)) return true;
    return false;
}

// ---- Meshes --------------------------------------------------------------------------

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // With no mesh assigned the flag stays false, so a mesh set later through sharedMesh is still
    // copied on first access. A mesh given to SetMesh is already flagged and is returned as it is.
    if (!ownMesh_ && sharedMesh) {
        auto copy = std::make_shared<Mesh>();
        copy->SetMeshName(sharedMesh->MeshName() + " Instance");
        if (sharedMesh->IsReadable()) {
            copy->SetVertices(sharedMesh->Vertices());
            copy->SetNormals(sharedMesh->Normals());
            copy->SetUv(sharedMesh->Uv());
            copy->SetUv2(sharedMesh->Uv2());
            copy->SetColors(sharedMesh->Colors());
            for (int s = 0; s < sharedMesh->SubMeshCount(); ++s) copy->SetTriangles(sharedMesh->GetTriangles(s), s);
        }
        // Outside the readable branch on purpose: the copy of an unreadable mesh has no geometry,
        // but MeshRenderer::GetBounds still needs its size.
        copy->SetBounds(sharedMesh->GetBounds());
        sharedMesh = copy;
        ownMesh_ = true;
    }
    return sharedMesh.Shared();
}

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    const Transform* t = GetTransform();
    // The mesh comes from the MeshFilter; without one, or without a mesh in it, the renderer is
    // measured as a point.
    if (!f || !f->sharedMesh || !t) return AtPosition(*this);
    return Carry(t->LocalToWorld(), f->sharedMesh->GetBounds());
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    // localBounds is relative to the root bone when there is one, so it must be carried by that
    // bone's matrix. The pointer is not checked for life, so clear it before the bone is
    // destroyed.
    const Transform* anchor = rootBone ? rootBone : GetTransform();
    if (!anchor) return Bounds();
    return Carry(anchor->LocalToWorld(), localBounds);
}

// ---- Lines ---------------------------------------------------------------------------

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Errorf("LineRenderer::GetPosition: index {} out of range ({} points)", index, PositionCount());
        return Vector3::Zero;
    }
    return positions[static_cast<size_t>(index)];
}

// Does not grow the line: with 3 points only indices 0 to 2 are accepted, so call SetPositionCount
// first.
void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Errorf("LineRenderer::SetPosition: index {} out of range ({} points)", index, PositionCount());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    const Transform* t = GetTransform();
    // A bad index gives a logged zero, which for a local line then turns into the object's own
    // position.
    return useWorldSpace || !t ? p : t->TransformPoint(p);
}

// Encloses the points only; widths are not added. The first point seeds the box so that the world
// origin is not drawn in.
Bounds LineRenderer::GetBounds() const {
    if (positions.empty()) return AtPosition(*this);
    Bounds b(WorldPosition(0), Vector3::Zero);
    for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(WorldPosition(i));
    return b;
}

// ---- Trails --------------------------------------------------------------------------

void TrailRenderer::OnEnable() {
    // Two listings are needed: the base call puts it among the renderers, and the Add below,
    // picking the TrailRenderer overload, puts it in the list that gets ticks.
    Renderer::OnEnable();
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    // Unlike LineRenderer, a bad index gives zero without a log entry.
    if (index < 0 || index >= PositionCount()) return Vector3::Zero;
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Tick() {
    const double now = Time::GameTimeAsDouble();
    // Expiry runs before the emitting test, so a trail that stopped emitting still fades out. With
    // time 5, a point born at 10 is kept at 15 and dropped just after.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > static_cast<double>(time); });
    const Transform* t = GetTransform();
    if (!emitting || !t) return;
    const Vector3 here = t->Position();
    // The distance is from the last stored point, not from last frame's position, so slow movement
    // adds up: at 0.04 per frame and a minimum of 0.1, the third frame adds a point. When all
    // points have expired, a resting object gets a new one at once.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::GetBounds() const {
    // An empty trail is measured as a point at the object. Otherwise only stored points count, so
    // the box may lag behind the object by less than minVertexDistance while it emits.
    if (points_.empty()) return Renderer::GetBounds();
    Bounds b(points_[0].position, Vector3::Zero);
    for (const Point& p : points_) b.Encapsulate(p.position);
    return b;
}

}  // namespace engine
