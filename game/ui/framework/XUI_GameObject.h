#pragma once
// The base of every widget and view of the game's UI: a component with a cached
// transform and a visibility group (the canvas group of its object: alpha and input
// for the subtree). Widgets are hidden through the group, never deactivated:
//
//   widget->SetActiveByCanvasGroup(false);  // alpha 0, no input, object stays active
//
// XUI_Image.h is included for the widgets that name images next to their groups.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/XUI_Image.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class XUI_GameObject : public engine::Component {
    ENGINE_COMPONENT(XUI_GameObject, engine::Component)
public:
    // The component's transform, cached at creation.
    engine::Transform* TransForm = nullptr;
    // The last state asked of SetActiveByCanvasGroup; false until then.
    bool CanvasGroupIsActive = false;

    // The rect transform, found on first use and cached (null on a plain transform).
    engine::RectTransform* RectTransform();
    // The visibility group: on first read the one on its object, added (respecting its
    // parents' groups) when there is none; remembered, so never null.
    engine::CanvasGroup* CanvasGroup();
    // Shows or hides the component through its group without deactivating it; on a real
    // change the widgets below follow (OnSetCanvasGroup).
    void SetActiveByCanvasGroup(bool b);
    // Passes this group's alpha and input blocking to every active widget below (itself
    // included) whose own last request was to be shown.
    void OnSetCanvasGroup();

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    // The widgets and images of the subtree, inactive ones included, in depth-first
    // order; gathered again whenever the subtree's structure changed.
    struct SubtreeWidgets {
        const engine::Transform* root = nullptr;
        uint64_t stamp = 0;
        std::vector<engine::Component*> widgets;  // XUI_GameObject
        std::vector<engine::Component*> images;   // XUI_Image
    };
    void GatherSubtree();
    SubtreeWidgets _subtree;
};
