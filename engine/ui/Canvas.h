#pragma once
// Canvases, their scaler and canvas groups.
//
// A root canvas in screen space drives its own rect: the screen in canvas units
// (screen pixels / scale factor), the pivot at the screen's centre. World-space
// canvases are placed like any object. Nested canvases take their root's mode and
// may override the sorting order. Each canvas keeps the graphics that draw on it in
// draw order (hierarchy order); a graphic's depth is its index there, -1 when it
// is not drawn.
//
// Canvas groups multiply alpha down their subtree and can make it non-interactive
// or let touches through; a group with ignoreParentGroups stops the walk upward.
//
//   auto* root = engine::RectTransform::Create("UIRoot");
//   auto* canvas = root->GetGameObject()->AddComponent<engine::Canvas>();
//   auto* scaler = root->GetGameObject()->AddComponent<engine::CanvasScaler>();
//   scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
//   scaler->referenceResolution = {1920, 1080};

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Graphic;
class GameObject;
class RectTransform;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    static constexpr int HookPriority = -50;  // before the components that read its rect

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;    // camera mode's camera, world mode's event camera
    float planeDistance = 100;  // camera mode: distance of the canvas plane
    bool overrideSorting = false;
    int32_t sortingOrder = 0;
    std::string sortingLayerName = "Default";
    int32_t sortingLayerID = 0;
    int32_t targetDisplay = 0;
    bool pixelPerfect = false;
    float referencePixelsPerUnit = 100;

    // The mode of the root canvas.
    RenderMode EffectiveRenderMode() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The sorting order that counts for draw order between canvases: own when root
    // or overriding, else the parent canvas's.
    int32_t EffectiveSortingOrder() const;
    // Set by a CanvasScaler on a root canvas; nested canvases read their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    // Of the root canvas's scaler (1 without one): text sizes divide by it.
    float PixelsPerUnit() const;
    // The camera that turns screen points into this canvas's plane; null in overlay mode.
    Camera* EventCamera() const;

    // Graphics drawn on this canvas, in draw order.
    const std::vector<Graphic*>& Graphics();
    // The graphic's index in its canvas's draw order, -1 when not drawn.
    int32_t DepthOf(const Graphic* g);

    // Every enabled canvas, in order of enabling.
    static const std::vector<Canvas*>& AllCanvases();
    // Lays out every root canvas now (scalers, driven rects, layout groups, graphics).
    static void ForceUpdateCanvases();
    // The nearest enabled canvas at or above the object, or null.
    static Canvas* FindFor(const GameObject* go);

    // Internal: graphics join and leave their canvas; the draw order is rebuilt lazily,
    // when asked for after a join, a leave, a re-parent or a sibling move.
    void AddGraphic(Graphic* g);
    void RemoveGraphic(Graphic* g);
    void MarkOrderDirty() { orderDirty_ = true; }
    // Internal: appends the graphics drawing on this canvas that wait for a rebuild, in
    // draw order, without rebuilding the whole order (the rebuild pass runs every frame).
    void AppendDirtyGraphics(std::vector<Ref<Graphic>>& out) const;
    // Internal: a root screen-space canvas sizes its rect to the screen.
    void DriveRect();

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    bool IsMember(const Graphic* g) const;

    // Unordered; each member keeps its index here (swap-removal keeps them current).
    std::vector<Graphic*> members_;
    std::vector<Graphic*> ordered_;                      // draw order, rebuilt when dirty
    std::unordered_map<const Graphic*, int32_t> depth_;  // index in ordered_
    float scaleFactor_ = 1.0f;
    bool orderDirty_ = true;
};

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component)
public:
    static constexpr int HookPriority = -60;  // before its canvas lays out

    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    ENGINE_NESTED_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };
    ENGINE_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height, in log space between
    float referencePixelsPerUnit = 100;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    // The factor for a screen of that size and dpi.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Sets its canvas's factor from the current screen.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, Component)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);
    // Alpha, raycast blocking and interactability at once: the subtree hears one change
    // (none when all three stay), with all three already applied.
    void Set(float alpha, bool blocksRaycasts, bool interactable);

    // What the groups above an object (its own included) make of it: the product
    // of their alphas, and whether all of them are interactable / block raycasts.
    // Disabled groups count for nothing.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Tells the subtree's components that the groups above them changed.
    void Changed();
    void NotifySubtree();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
    // The subtree's components that listen for group changes, active or not, in
    // pre-order; gathered again when the subtree's structure changed.
    const Transform* listenersRoot_ = nullptr;
    uint64_t listenersStamp_ = 0;
    std::vector<Component*> listeners_;
};

// Raises OnCanvasGroupChanged / OnCanvasHierarchyChanged on the live components
// of an object's subtree that override it.
void NotifyCanvasGroupChanged(GameObject* root);
void NotifyCanvasHierarchyChanged(GameObject* root);

}  // namespace engine
