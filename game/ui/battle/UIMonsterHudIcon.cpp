#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/kernel/KeepNewest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/CameraMain.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(xMonsterHudIconBind) {
    r.Field("TypeIconRoot", &xMonsterHudIconBind::TypeIconRoot);
    r.Field("TypeIcon", &xMonsterHudIconBind::TypeIcon);
    r.Field("TypeIconBg", &xMonsterHudIconBind::TypeIconBg);
    r.Field("FlashImage", &xMonsterHudIconBind::FlashImage);
    r.Field("SkillTimeRoot", &xMonsterHudIconBind::SkillTimeRoot);
    r.Field("SkillTimeImage", &xMonsterHudIconBind::SkillTimeImage);
    r.Field("SkillTimeText", &xMonsterHudIconBind::SkillTimeText);
}

ENGINE_REGISTER_COMPONENT(UIMonsterHudIcon) {}

namespace {

constexpr float FlashPeriod = 0.08f;
constexpr float FlashBlend = 0.05f;

void SetRootActive(const engine::Ref<engine::GameObject>& root, bool b) {
    if (engine::GameObject* go = root.Get()) go->SetActive(b);
}

}  // namespace

void UIMonsterHudIcon::BindHud(MonsterBase* monster) {
    HOTFIX_STATIC(UIMonsterHudIcon, BindHud, monster);
    if (!monster) return;
    KeepNewest(Binds, engine::Ref<MonsterBase>(monster));
    MonsterDeploy* row = monster->Deploy();
    if (!row || !row->showHpHud) return;
    // An icon the pool has taken back or handed to another unit is no longer this unit's.
    if (UIMonsterHudIcon* icon = monster->HudIcon(); icon && !icon->InCache && icon->Master.Get() == monster) {
        icon->ShowHpBar(true);
        return;
    }
    engine::Ref<MonsterBase> unit = monster;
    CreateInstFromPool<UIMonsterHudIcon>(XUI_MissionLayer::Hud, PrefabPath, MaxCacheCount,
                                         [unit](XUI_CacheMissionUi* w) {
                                             auto* icon = dynamic_cast<UIMonsterHudIcon*>(w);
                                             if (!icon) {
                                                 Dbg::LogError("池子里已经没有monsterHud可以使用！");
                                                 return;
                                             }
                                             MonsterBase* target = unit.Get();
                                             if (!target) {
                                                 Recycle(icon, icon->GetType());
                                                 return;
                                             }
                                             icon->Bind(target);
                                             icon->ShowHpBar(true);
                                         });
}

xMonsterHudIconBind* UIMonsterHudIcon::UiBind() {
    HOTFIX(UIMonsterHudIcon, UiBind);
    if (!_uiBind) _uiBind = GetGameObject()->GetComponent<xMonsterHudIconBind>();
    return _uiBind.Get();
}

void UIMonsterHudIcon::OnCreate() {
    HOTFIX(UIMonsterHudIcon, OnCreate);
    XUI_CacheMissionUi::OnCreate();
    UiBind();
    SkillTimer = DelayTimer(1.0f);
    _defaultLocalScale = GetTransform()->LocalScale();
}

void UIMonsterHudIcon::Bind(MonsterBase* monster) {
    HOTFIX(UIMonsterHudIcon, Bind, monster);
    if (!monster) return;
    // An icon taken over from another unit drops that unit's count-down.
    SkillTimer.Stop();
    CurAlpha = TargetAlpha = 0;
    GetGameObject()->SetName(monster->GetGameObject()->Name());
    Master = monster;
    monster->SetHudIcon(this);
    _cacheTransForm = GetTransform();
    _slotTransForm = monster->GetCommonSlot(CommonSlot::Top);
    if (_defaultLocalScale == engine::Vector3::Zero) _defaultLocalScale = GetTransform()->LocalScale();
    InitStyle();
}

void UIMonsterHudIcon::InitStyle() {
    HOTFIX(UIMonsterHudIcon, InitStyle);
    xMonsterHudIconBind* b = UiBind();
    if (!b) return;
    SetRootActive(b->SkillTimeRoot, false);
    SetRootActive(b->TypeIconRoot, false);
    SetChildrenScale(engine::Vector3(1, 1, 1));
    MonsterBase* m = Master.Get();
    MonsterDeploy* row = m ? m->Deploy() : nullptr;
    if (!row || row->hudIcon.empty()) return;
    XUI_Utility::SetSprite(b->TypeIcon.Get(), EImagePath::Battle, row->hudIcon, false);
    const bool normal = m->IsIntensity(MonsterIntensity::Normal, false);
    XUI_Utility::SetSprite(b->TypeIconBg.Get(), EImagePath::Battle, normal ? "enemy_type_bg1" : "enemy_type_bg2",
                           false);
}

void UIMonsterHudIcon::ShowSkillTime(float time, const engine::Color& color) {
    HOTFIX(UIMonsterHudIcon, ShowSkillTime, time, color);
    KeepNewest(SkillTimes, time);
    SkillTimeColor = color;
    SetActiveByCanvasGroup(true);
    xMonsterHudIconBind* b = UiBind();
    if (b && b->FlashImage) {
        b->FlashImage->SetColor(color);
        b->FlashImage->SetAlpha(0);
    }
    if (b && b->SkillTimeImage) b->SkillTimeImage->SetColor(color);
    SkillTimer.SetInterval(time);
    SkillTimer.Reset();
    SkillTimer.Start();
    if (b) SetRootActive(b->SkillTimeRoot, true);
    RefreshTime();
    if (b) SetRootActive(b->TypeIconRoot, true);
    if (b && b->FlashImage) b->FlashImage->SetAlpha(0);
    TargetAlpha = 0;
}

void UIMonsterHudIcon::RefreshTime() {
    HOTFIX(UIMonsterHudIcon, RefreshTime);
    xMonsterHudIconBind* b = UiBind();
    if (!b) return;
    if (b->SkillTimeText) b->SkillTimeText->SetText(engine::Format("{0:f2}", SkillTimer.GetLeftTime()));
    if (b->SkillTimeImage) b->SkillTimeImage->SetFillAmount(SkillTimer.GetLeftTimePer());
}

void UIMonsterHudIcon::CloseSkillTime() {
    HOTFIX(UIMonsterHudIcon, CloseSkillTime);
    SkillTimer.Stop();
    if (xMonsterHudIconBind* b = UiBind()) {
        SetRootActive(b->SkillTimeRoot, false);
        SetRootActive(b->TypeIconRoot, false);
    }
}

void UIMonsterHudIcon::SetChildrenScale(const engine::Vector3& scale) {
    HOTFIX(UIMonsterHudIcon, SetChildrenScale, scale);
    xMonsterHudIconBind* b = UiBind();
    if (!b) return;
    if (engine::GameObject* go = b->TypeIconRoot.Get()) go->GetTransform()->SetLocalScale(scale);
    if (engine::GameObject* go = b->SkillTimeRoot.Get()) go->GetTransform()->SetLocalScale(scale);
}

void UIMonsterHudIcon::ShowHpBar(bool b) {
    HOTFIX(UIMonsterHudIcon, ShowHpBar, b);
    _actived = b;
    SetActiveByCanvasGroup(b);
    if (xMonsterHudIconBind* bind = UiBind(); bind && bind->FlashImage) bind->FlashImage->SetAlpha(0);
}

void UIMonsterHudIcon::Release() {
    HOTFIX(UIMonsterHudIcon, Release);
    if (!_actived) return;
    _actived = false;
    SetActiveByCanvasGroup(false);
    Recycle(this, GetType());
}

bool UIMonsterHudIcon::MasterGone() {
    HOTFIX(UIMonsterHudIcon, MasterGone);
    MonsterBase* m = Master.Get();
    return !m || m->InCache || m->InDie();
}

void UIMonsterHudIcon::OnUpdate() {
    HOTFIX(UIMonsterHudIcon, OnUpdate);
    if (MasterGone()) {
        CloseSkillTime();
        return;
    }
    xMonsterHudIconBind* b = UiBind();
    if (SkillTimer.IsStarting()) {
        UINoviceTeaching::showGrenade = true;
        if (Master->SelfPause()) {
            SkillTimer.UpdateInPause();
        } else {
            RefreshTime();
            const float now = engine::Time::GameTime();
            if (now > _nextEffectTime) {
                _nextEffectTime = now + FlashPeriod;
                TargetAlpha = TargetAlpha == 1.0f ? 0.0f : 1.0f;
            }
            CurAlpha = std::clamp(engine::Mathf::Lerp(CurAlpha, TargetAlpha, engine::Time::DeltaTime() / FlashBlend),
                                  0.0f, 1.0f);
            if (b && b->FlashImage) b->FlashImage->SetAlpha(CurAlpha);
        }
    }
    if (SkillTimer.IsEnd()) {
        CloseSkillTime();
        if (b && b->FlashImage) b->FlashImage->SetAlpha(0);
        TargetAlpha = 0;
    }
    if (!InCache) {
        if (engine::Camera* camera = CameraMain::MainCamera()) {
            const float d = engine::Vector3::Distance(GetTransform()->Position(), camera->GetTransform()->Position());
            GetTransform()->SetLocalScale(_defaultLocalScale * (d / 10.0f));
        }
    }
}

void UIMonsterHudIcon::OnLateUpdate() {
    HOTFIX(UIMonsterHudIcon, OnLateUpdate);
    MonsterBase* m = Master.Get();
    if (!m || m->InDie()) {
        Release();
        return;
    }
    if (engine::Transform* slot = _slotTransForm.Get()) GetTransform()->SetPosition(slot->Position());
    if (engine::Camera* camera = CameraMain::MainCamera())
        GetTransform()->SetRotation(camera->GetTransform()->Rotation());
}
