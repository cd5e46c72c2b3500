#include "game/ui/framework/XUI_GameObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchList.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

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
    _subtree.widgets = go->GetComponentsInChildren<XUI_GameObject>(true);
    _subtree.images = go->GetComponentsInChildren<XUI_Image>(true);
}

void XUI_GameObject::OnSetCanvasGroup() {
    HOTFIX(XUI_GameObject, OnSetCanvasGroup);
    engine::CanvasGroup* own = CanvasGroup();
    if (!own) return;
    // Each loop runs over a copy taken before it: a group's listeners may change the subtree.
    engine::ScratchList<XUI_GameObject*> widgets;
    GatherSubtree();
    for (XUI_GameObject* widget : _subtree.widgets)
        if (widget->GetGameObject()->ActiveInHierarchy()) widgets->push_back(widget);
    // Widgets hidden by their own request stay hidden when their parent is shown.
    for (XUI_GameObject* widget : *widgets) {
        if (!widget->CanvasGroupIsActive) continue;
        engine::CanvasGroup* group = widget->CanvasGroup();
        if (!group) continue;
        group->Set(own->Alpha(), own->BlocksRaycasts(), group->Interactable());
    }
    engine::ScratchList<XUI_Image*> images;
    GatherSubtree();
    for (XUI_Image* image : _subtree.images)
        if (image->GetGameObject()->ActiveInHierarchy()) images->push_back(image);
    for (XUI_Image* image : *images) {
        if (!image->CanvasGroupIsActive) continue;
        engine::CanvasGroup* group = image->CanvasGroup();
        if (!group) continue;
        group->Set(own->Alpha(), own->BlocksRaycasts(), group->Interactable());
    }
}
