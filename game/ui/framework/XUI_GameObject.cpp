#include "game/ui/framework/XUI_GameObject.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(XUI_GameObject) {}
ENGINE_REGISTER_COMPONENT(XUI_Image) {}

namespace {

engine::CanvasGroup* OwnCanvasGroup(engine::Component& widget, engine::Ref<engine::CanvasGroup>& kept) {
    if (engine::CanvasGroup* group = kept.Get()) return group;
    engine::GameObject* go = widget.GetGameObject();
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = go->AddComponent<engine::CanvasGroup>();
        if (group) group->SetIgnoreParentGroups(false);
    }
    kept = group;
    return group;
}

}  // namespace

engine::CanvasGroup* XUI_GameObject::CanvasGroup() {
    HOTFIX(XUI_GameObject, CanvasGroup);
    return OwnCanvasGroup(*this, canvasGroup_);
}

void XUI_GameObject::SetActiveByCanvasGroup(bool active) {
    HOTFIX(XUI_GameObject, SetActiveByCanvasGroup, active);
    engine::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    group->SetAlpha(active ? 1.0f : 0.0f);
    group->SetInteractable(active);
    group->SetBlocksRaycasts(active);
}

engine::CanvasGroup* XUI_Image::CanvasGroup() {
    HOTFIX(XUI_Image, CanvasGroup);
    return OwnCanvasGroup(*this, canvasGroup_);
}
