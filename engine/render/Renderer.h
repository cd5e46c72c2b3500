#pragma once
// Renderers: what draws an object, kept as state. Mesh, skinned, line and trail
// renderers share the base: enabled, materials, shadows, sorting, lightmap, bounds.
//
//   auto* r = go->GetComponent<engine::MeshRenderer>();
//   r->GetMaterial()->SetColor("_Color", red);   // this renderer's own instance
//   r->SharedMaterial()->SetFloat("_Brightness", 2); // seen by every user of the asset
//
// Shared materials are the assets as assigned; the first GetMaterial(s) call
// replaces each with a copy named "<name> (Instance)" that only this renderer
// uses (later calls return the same copy).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Transform;

enum class ShadowCastingMode : uint8_t { Off, On, TwoSided, ShadowsOnly };
ENGINE_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    std::vector<AssetRef<Material>> sharedMaterials;
    std::string sortingLayerName = "Default";
    int32_t sortingLayerID = 0;
    int32_t sortingOrder = 0;
    int32_t lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Vector4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    // The first shared material (null when there is none).
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Per-renderer instances, made on first access (see above).
    std::shared_ptr<Material> GetMaterial();
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Assigning materials makes them this renderer's own (no copy is made).
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Whether slot i holds an instance made for this renderer.
    bool HasInstance(size_t slot) const { return slot < instanced_.size() && instanced_[slot]; }

    // World-space bounds of what is drawn (the object's position with no size when
    // there is nothing to measure).
    virtual Bounds GetBounds() const;
    // Inside the view of an enabled camera that draws this object's layer.
    bool IsVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;

    // Enabled renderers are listed by the render module (for a back end that draws them).
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<bool> instanced_;
};

// The mesh an object's MeshRenderer draws.
class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)
public:
    AssetRef<Mesh> sharedMesh;
    // This object's own copy, made on first access.
    std::shared_ptr<Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        sharedMesh = std::move(mesh);
        ownMesh_ = true;
    }

private:
    bool ownMesh_ = false;
};

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    Bounds GetBounds() const override;
};

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    AssetRef<Mesh> sharedMesh;
    Bounds localBounds;  // around the root bone
    bool updateWhenOffscreen = false;
    // Bones in bind order; the root bone anchors the bounds. Set in code (the
    // mesh combiner rebinds them); pointers valid while the bones live.
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

    Bounds GetBounds() const override;
};

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    int32_t numCapVertices = 0;
    std::vector<Vector3> positions;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points are zero; extra ones are dropped.
    void SetPositionCount(int count);
    // Out of range: logged, zero / ignored.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }
    // A point in world space (local points go through the transform).
    Vector3 WorldPosition(int index) const;

    Bounds GetBounds() const override;
};

// A trail behind a moving object: each frame while emitting it adds the object's
// position when it moved at least minVertexDistance, and drops points older
// than `time` seconds.
class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer, Renderer)
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;

    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    Bounds GetBounds() const override;

private:
    friend class RenderModule;
    void Tick();
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace engine
