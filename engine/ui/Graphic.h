#pragma once
// The base of everything drawn on a canvas: a colour, a material, whether it
// takes touches, and the dirty marks a rebuild clears. A graphic joins the
// nearest canvas above it while it is enabled; its depth is its index in that
// canvas's draw order.
//
//   auto* img = go->AddComponent<engine::Image>();
//   img->SetColor(engine::Color::Red);       // vertices dirty until the next layout
//   img->raycastTarget = false;              // touches pass through
//
// Hit tests: a raycaster first checks that the point falls in the graphic's
// rect, then asks Raycast(screenPoint, camera), the graphic's own test: no canvas
// group above it lets touches through, and every raycast filter on its object
// and above it (masks, custom shapes, the graphic itself) accepts the point. Override
// IsRaycastLocationValid for a finer shape of one graphic, or Raycast for a
// different rule; components that filter touches for a subtree implement
// RaycastFilter.
//
// Mesh: Rebuild() (the layout pass runs it for dirty graphics) clears the mesh,
// calls OnPopulateMesh and then the mesh modifiers, so subclasses and helpers
// can read, move and add vertices.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

// One vertex of a UI mesh: position in the graphic's local space, colour, uv.
struct UIVertex {
    Vector3 position;
    Color color = Color::White;
    Vector2 uv0;
};

// The quads a graphic draws: four vertices each, in order around the quad
// (images start at the lower left, text at the upper left).
class VertexHelper {
public:
    void Clear() { vertices_.clear(); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int QuadCount() const { return VertexCount() / 4; }
    const UIVertex& GetVertex(int i) const { return vertices_[static_cast<size_t>(i)]; }
    void SetVertex(int i, const UIVertex& v) { vertices_[static_cast<size_t>(i)] = v; }
    void AddVertex(const UIVertex& v) { vertices_.push_back(v); }
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d);
    // An axis-aligned quad of one colour (lower-left, upper-left, upper-right,
    // lower-right); uv from uvMin to uvMax.
    void AddRect(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    std::vector<UIVertex>& Vertices() { return vertices_; }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

// Something on a graphic's object or above it that can refuse a touch (masks,
// custom shapes). Components implement it; Graphic::Raycast asks each one.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public Component, public RaycastFilter {
    ENGINE_COMPONENT(Graphic, Component)
public:
    // Shared material of graphics without their own (a "UI/Default" shader).
    static const std::shared_ptr<Material>& DefaultMaterial();

    // Raycasters test it (with InRaycastSet()).
    bool raycastTarget = true;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c);
    // The colour with the canvas groups' alpha above it multiplied in.
    Color EffectiveColor() const;

    // The material drawn with: the own one, else the default.
    const std::shared_ptr<Material>& GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return material_ != nullptr; }

    // Culled by a clipping mask (not drawn, no touches).
    bool Culled() const { return culled_; }
    void SetCulled(bool culled);

    RectTransform* GetRectTransform() const;
    // The canvas it draws on (the nearest enabled one above it), or null.
    Canvas* GetCanvas() const;
    // Index in the canvas's draw order; -1 when not drawn (no canvas, or culled).
    int32_t Depth() const;

    // ---- Hit tests ----
    // The graphic's own test (see above); the rect test is the raycaster's.
    // False while not active and enabled. Filters on disabled components, and
    // above a canvas that overrides sorting, are not asked.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);
    // A finer shape test (true by default). Also asked for the graphics below it.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override { return true; }

    // Whether raycasters test this graphic at all: it leaves the set with
    // UnregisterForRaycast (drawing goes on) and returns with RegisterForRaycast
    // or when it is enabled again, moved to another parent or canvas.
    bool InRaycastSet() const { return inRaycastSet_; }
    void RegisterForRaycast() { inRaycastSet_ = true; }
    void UnregisterForRaycast() { inRaycastSet_ = false; }

    // ---- Dirty marks (cleared by Rebuild) ----
    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool LayoutDirty() const { return layoutDirty_; }
    bool VerticesDirty() const { return verticesDirty_; }
    bool MaterialDirty() const { return materialDirty_; }

    // ---- Mesh ----
    // Rebuilds the mesh when its vertices are dirty, then clears the marks.
    void Rebuild();
    // The last built mesh.
    const VertexHelper& Mesh() const { return mesh_; }
    // Reads/changes the mesh after the graphic filled it (outlines, hyperlink
    // quads). Run in order of addition on every rebuild.
    using MeshModifier = std::function<void(VertexHelper&)>;
    int AddMeshModifier(MeshModifier modifier);
    void RemoveMeshModifier(int id);

    // Sets the rect's size to the graphic's natural size (sprites, textures).
    virtual void SetNativeSize() {}

    ~Graphic() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnRectDimensionsChanged() override;

protected:
    // Fills the mesh; the default is one quad over the rect in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Called when the material changes (own or default).
    virtual void OnMaterialChanged() {}

    Color color_ = Color::White;

private:
    friend class Canvas;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    void JoinCanvas();
    void JoinCanvas(Canvas* c);  // c: the nearest enabled canvas above it, found by the caller
    void LeaveCanvas();
    // Re-finds the canvas after a move in the hierarchy.
    void UpdateCanvas();
    static void EnsureRebuildPass();

    std::shared_ptr<Material> material_;
    Ref<Canvas> canvas_;
    size_t canvasSlot_ = kNoSlot;  // index in its canvas's member list, kept by the canvas
    VertexHelper mesh_;
    std::vector<std::pair<int, MeshModifier>> modifiers_;
    int nextModifierId_ = 1;
    bool culled_ = false;
    bool inRaycastSet_ = true;
    bool layoutDirty_ = true;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
};

}  // namespace engine
