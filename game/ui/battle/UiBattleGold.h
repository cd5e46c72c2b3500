#pragma once
// The battle gold counter, as far as the reward flights and the drop pick-ups use it: a
// bare view whose gold root, and so its icon, is its own rect until the mission HUD
// builds it.

#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"

class UiBattleGold : public XUI_Instance {
    ENGINE_COMPONENT(UiBattleGold, XUI_Instance)
public:
    // The view's instance, a hidden cached one included; null when there is none.
    static UiBattleGold* GetInstance() { return XUI_Manager::GetInstance<UiBattleGold>(); }
    engine::RectTransform* RootGold() { return GetGameObject()->GetComponent<engine::RectTransform>(); }
    // World position of the gold icon, where picked coins fly.
    engine::Vector3 GetIconPos() {
        engine::RectTransform* root = RootGold();
        return root ? root->Position() : GetTransform()->Position();
    }
};
