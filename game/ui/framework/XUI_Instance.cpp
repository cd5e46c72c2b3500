#include "game/ui/framework/XUI_Instance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(XUI_Instance) {}

void XUI_Instance::Update() { HOTFIX(XUI_Instance, Update); }

void XUI_Instance::OnLoadFinish() { HOTFIX(XUI_Instance, OnLoadFinish); }

void XUI_Instance::OnShow() {
    HOTFIX(XUI_Instance, OnShow);
    OpenTime = engine::Time::UnscaledTime();
}

void XUI_Instance::OnClose(CloseNotify notify) {
    HOTFIX(XUI_Instance, OnClose, notify);
    engine::GameObject* go = GetGameObject();
    if (notify && go && go->ActiveInHierarchy()) notify(this);
}

void XUI_Instance::OnUpdate() {
    HOTFIX(XUI_Instance, OnUpdate);
    Update();
}

void XUI_Instance::OnDestroyed() {
    HOTFIX(XUI_Instance, OnDestroyed);
    XUI_Manager::RemoveInstance(this);
    CommonObject::OnDestroyed();
}
