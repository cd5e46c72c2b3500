#include "game/ui/battle/UIMonsterHudAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(xMonsterHudAimBind) { r.Field("AimIcon", &xMonsterHudAimBind::AimIcon); }

ENGINE_REGISTER_COMPONENT(UIMonsterHudAim) {}

void UIMonsterHudAim::Show(MonsterBase* monster, bool onlyAimHead) {
    HOTFIX(UIMonsterHudAim, Show, monster, onlyAimHead);
    Master = monster;
    if (monster && onlyAimHead) monster->DisableBodyCollider(true);
    _cacheTransForm = GetTransform();
    _slotTransForm = monster ? monster->GetCommonSlot(CommonSlot::HeadCollider) : GetTransform();
}

void UIMonsterHudAim::OnLateUpdate() {
    HOTFIX(UIMonsterHudAim, OnLateUpdate);
    MonsterBase* m = Master.Get();
    if (!m || m->InDie() || m->InCache) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    if (engine::Transform* slot = _slotTransForm.Get()) GetTransform()->SetPosition(slot->Position());
    if (engine::Camera* camera = CameraMain::MainCamera())
        GetTransform()->SetRotation(camera->GetTransform()->Rotation());
}
