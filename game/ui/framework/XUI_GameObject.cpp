#include "game/ui/framework/XUI_GameObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

// The active ones of `items` that show by their group follow `own`; taken before any is
// told, since a group's listeners may change the subtree. Widgets hidden by their own
// request stay hidden when their parent is shown.
template <class T>
void FollowGroup(const std::vector<engine::Component*>& items, const engine::CanvasGroup& own) {
    engine::ScratchList<T*> live;
    for (engine::Component* c : items)
        if (auto* item = static_cast<T*>(c); item->GetGameObject()->ActiveInHierarchy()) live->push_back(item);
    for (T* item : *live) {
        if (!item->CanvasGroupIsActive) continue;
        engine::CanvasGroup* group = item->CanvasGroup();
        if (!group) continue;
        group->Set(own.Alpha(), own.BlocksRaycasts(), group->Interactable());
    }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(XUI_GameObject) {}

void XUI_GameObject::OnCreate() {
    HOTFIX(XUI_GameObject, OnCreate);
    engine::Component::OnCreate();
    TransForm = GetTransform();
}

void XUI_GameObject::OnDestroyed() {
    HOTFIX(XUI_GameObject, OnDestroyed);
    engine::Component::OnDestroyed();
    _canvasGroup = nullptr;
    _rectTransform = nullptr;
}

engine::RectTransform* XUI_GameObject::RectTransform() {
    HOTFIX(XUI_GameObject, RectTransform);
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    return _rectTransform.Get();
}

engine::CanvasGroup* XUI_GameObject::CanvasGroup() {
    HOTFIX(XUI_GameObject, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(this);
    return _canvasGroup.Get();
}

void XUI_GameObject::SetActiveByCanvasGroup(bool b) {
    HOTFIX(XUI_GameObject, SetActiveByCanvasGroup, b);
    CanvasGroupIsActive = b;
    if (GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b)) OnSetCanvasGroup();
}

void XUI_GameObject::GatherSubtree() {
    HOTFIX(XUI_GameObject, GatherSubtree);
    const engine::Transform* root = GetTransform();
    if (_subtree.root == root && _subtree.stamp == root->StructureStamp()) return;
    _subtree.root = root;
    _subtree.stamp = root->StructureStamp();
    engine::GameObject* go = GetGameObject();
    // Refilled in place: a pooled widget is re-gathered each time it is taken.
    _subtree.widgets.clear();
    go->GetComponentsInChildren(XUI_GameObject::StaticType(), _subtree.widgets, true);
    _subtree.images.clear();
    go->GetComponentsInChildren(XUI_Image::StaticType(), _subtree.images, true);
}

void XUI_GameObject::OnSetCanvasGroup() {
    HOTFIX(XUI_GameObject, OnSetCanvasGroup);
    engine::CanvasGroup* own = CanvasGroup();
    if (!own) return;
    GatherSubtree();
    FollowGroup<XUI_GameObject>(_subtree.widgets, *own);
    // The widgets' listeners may have changed the subtree: the images as they are now.
    GatherSubtree();
    FollowGroup<XUI_Image>(_subtree.images, *own);
}
