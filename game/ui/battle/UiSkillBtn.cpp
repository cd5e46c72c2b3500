/*
 * Redraws the skill button each frame from the skill in the hero's Skill slot. Update first
 * decides whether the button is visible, then takes one of three states: casting, ready or cooling
 * down. _curSkillData remembers the record on display and links drawing to casting, since
 * OnClickBtn casts only that record. In the ready state Update also calls AutoCast, which presses
 * the button through the same handler as the player, so both are bound by the same checks.
 */
#include "game/ui/battle/UiSkillBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiSkillBtnBind) {
    r.Field("Root", &UiSkillBtnBind::Root);
    r.Field("Icon", &UiSkillBtnBind::Icon);
    r.Field("Mask", &UiSkillBtnBind::Mask);
    r.Field("Cd", &UiSkillBtnBind::Cd);
    r.Field("CdProgress", &UiSkillBtnBind::CdProgress);
    r.Field("Btn", &UiSkillBtnBind::Btn);
    r.Field("Effect", &UiSkillBtnBind::Effect);
    r.Field("ExtraCount", &UiSkillBtnBind::ExtraCount);
    r.Field("ExtraCountText", &UiSkillBtnBind::ExtraCountText);
}

ENGINE_REGISTER_COMPONENT(UiSkillBtn) {}

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) { GameObjectTools::SetActiveSafe(go.Get(), on); }

template <class W>
void ShowWidget(const engine::Ref<W>& widget, bool on) {
    if (W* w = widget.Get()) w->SetActiveByCanvasGroup(on);
}

void SetFill(const engine::Ref<XUI_Image>& image, float amount) {
    if (XUI_Image* i = image.Get()) i->SetFillAmount(amount);
}

}  // namespace

CharacterSkillData* UiSkillBtn::GetCurrSkill() {
    HOTFIX_STATIC(UiSkillBtn, GetCurrSkill);
    Character* hero = Hero();
    return hero ? hero->SkillMgr()->GetSkill(EEquipSlot::Skill) : nullptr;
}

engine::Vector3 UiSkillBtn::GetIconPos() {
    HOTFIX(UiSkillBtn, GetIconPos);
    UiSkillBtnBind* bind = _uiBind.Get();
    engine::GameObject* root = bind ? bind->Root.Get() : nullptr;
    // Falls back to the view's own position when the template offers no Root.
    return root ? root->GetTransform()->Position() : GetTransform()->Position();
}

void UiSkillBtn::OnLoadFinish() {
    HOTFIX(UiSkillBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiSkillBtnBind>();
    UiSkillBtnBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UiSkillBtn: the template has no UiSkillBtnBind");
        return;
    }
    if (XUI_Button* btn = bind->Btn.Get()) {
        btn->onClick.AddListener(this, &UiSkillBtn::OnClickBtn);
        GuideMgr::SetGuideButtonName(btn, "SKILL_BTN");
    }
}

void UiSkillBtn::Update() {
    HOTFIX(UiSkillBtn, Update);
    XUI_Instance::Update();
    UiSkillBtnBind* bind = _uiBind.Get();
    if (!bind || !Hero()) return;
    CharacterSkillData* s = GetCurrSkill();
    if (!s || !s->Skill) {
        // Forgetting the record makes clicks do nothing and forces the icon to be set again when a
        // skill returns.
        _curSkillData = nullptr;
        ShowObject(bind->Root, false);
        return;
    }
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    // In mission 1 the button stays hidden until the skill guide is finished. This return comes
    // before _curSkillData is updated, so a newly found skill is not taken over yet.
    if (row && row->id == 1 && !GuideMgr::IsFinished(SkillGuideId)) {
        ShowObject(bind->Root, false);
        return;
    }
    ShowObject(bind->Root, true);
    // The table lookup and sprite change happen only when the record differs, not every frame.
    if (s != _curSkillData) {
        _curSkillData = s;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(s->ItemId);
        if (item) XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::Icon, item->icon, false);
    }
    CharacterSkill* skill = s->Skill.get();
    const int32_t max = skill->GetMaxLayer();
    const int32_t cur = skill->GetCurrLayer();
    // The counter is of use only to skills that can store several casts; a skill with one layer
    // hides it.
    if (max > 1) {
        ShowObject(bind->ExtraCount, true);
        if (XUI_NumberImage* text = bind->ExtraCountText.Get()) text->SetText(std::to_string(cur));
    } else {
        ShowObject(bind->ExtraCount, false);
    }

    if (s->InCast) {
        ShowWidget(bind->Mask, false);
        ShowWidget(bind->Cd, false);
        // The bar drains during the cast: a ContPercent of 0.25 leaves it at 0.75.
        SetFill(bind->CdProgress, 1.0f - skill->ContPercent());
        ShowObject(bind->Effect, false);
    } else if (skill->CanCastSkill()) {
        // The glow's active flag doubles as the memory of the previous state. The sound therefore
        // plays once on becoming ready, and the other two states switch the glow off so that it
        // can play again.
        if (engine::GameObject* glow = bind->Effect.Get(); glow && !glow->ActiveSelf()) {
            glow->SetActive(true);
            Sound::PlayUIAudioOneShot(UISoundId::SkillCdOver);
        }
        ShowWidget(bind->Cd, false);
        ShowWidget(bind->Mask, false);
        // A layered skill can be ready and still recharging. With 1 of 3 layers the bar follows
        // the cooldown; with 3 of 3 it is set to full, and only if it is not full already.
        if (max > 1 && cur < max) {
            SetFill(bind->CdProgress, skill->CdPercent());
        } else if (XUI_Image* fill = bind->CdProgress.Get(); fill && fill->FillAmount() != 1.0f) {
            fill->SetFillAmount(1.0f);
        }
        AutoCast();
    } else {
        ShowWidget(bind->Mask, true);
        // The cast drops the fraction, so 2.7 seconds left gives 2 and the last second gives 0.
        const int32_t left = static_cast<int32_t>(s->CdOverTime - engine::Time::GameTime());
        if (left != _cdLeftSec) {
            ShowWidget(bind->Cd, true);
            if (XUI_NumberImage* cd = bind->Cd.Get()) cd->SetText(std::to_string(left));
            _cdLeftSec = left;
        }
        SetFill(bind->CdProgress, skill->CdPercent());
        ShowObject(bind->Effect, false);
    }
}

void UiSkillBtn::AutoCast() {
    HOTFIX(UiSkillBtn, AutoCast);
    const float now = engine::Time::GameTime();
    // Limits attempts to one per AutoCastInterval. The time is stamped below even when the
    // conditions fail, so a hero who starts aiming just after an attempt waits for the next one.
    if (now - _lastAutoCastTime <= AutoCastInterval) return;
    Character* hero = Hero();
    UiSkillBtnBind* bind = _uiBind.Get();
    if (MissionAutoPlayMgr::IsAutoPlay() && hero && hero->StateMgr()->InAiming() && !hero->InDie() && bind) {
        // The callback holds a Ref instead of this, so a click that arrives after the view is
        // destroyed does nothing.
        engine::Ref<UiSkillBtn> self(this);
        UIEffectUtil::AutoImmediatelyBtnClick(bind->Btn.Get(), [self] {
            if (UiSkillBtn* view = self.Get()) view->OnClickBtn();
        });
    }
    _lastAutoCastTime = now;
}

void UiSkillBtn::OnClickBtn() {
    HOTFIX(UiSkillBtn, OnClickBtn);
    Character* hero = Hero();
    // The record belongs to the hero's loadout: cast it only while it is still the one shown.
    if (!_curSkillData || !hero || _curSkillData != GetCurrSkill()) return;
    // This also covers automatic clicks, which are neither recorded nor cast while the hero may
    // not be controlled through the UI.
    if (!hero->StateMgr()->CanTouchUi()) return;
    MaincityBtnClick::Record(EButtonType::Skill);
    hero->SkillMgr()->CastSkill(_curSkillData);
}
