#pragma once
// What the automatic layout reads and drives.
//
// A layout element answers its minimum, preferred and flexible sizes (texts,
// images, layout groups, LayoutElement overrides); a layout controller sets rect
// sizes and positions (layout groups drive their children, a content size fitter
// drives its own rect). The layout rebuild (LayoutRebuilder.h) asks every element
// of a subtree for its inputs bottom-up, then lets the controllers place it
// top-down, horizontally first, then vertically.
//
//   auto* le = child->AddComponent<engine::LayoutElement>();
//   le->SetPreferredWidth(120);                        // wins over the child's text
//   engine::LayoutUtility::GetPreferredSize(rect, 0)   // what a layout group sees
//
// Negative values mean "no opinion" for a size: the next element down in
// priority (or 0) answers instead.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes are read, children before parents.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    // The element with the highest priority on an object answers each size.
    virtual int32_t LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Drives its children's rects.
class ILayoutGroup : public ILayoutController {};
// Drives its own rect; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// An object whose ignorer says so is left out by its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Overrides the sizes the other elements of its object report (priority 1).
// The layout pass reads the values every frame, so setters need no dirty mark.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_COMPONENT(LayoutElement, Component)
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float MinWidth() const override { return minWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int32_t LayoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int32_t v) { layoutPriority_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    int32_t layoutPriority_ = 1;
};

// Sizes as a layout group sees them: per size, the highest-priority enabled element
// of the object with a non-negative value (ties: the largest value), else the
// default. Axis 0 is horizontal, 1 vertical. Preferred is at least min.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    using Property = std::function<float(const ILayoutElement&)>;
    static float GetLayoutProperty(const RectTransform* rect, const Property& property, float defaultValue);

    // True when an enabled ignorer on the object asks to be left out.
    static bool IgnoresLayout(const GameObject* go);
};

}  // namespace engine
