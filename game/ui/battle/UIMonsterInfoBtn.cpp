#include "game/ui/battle/UIMonsterInfoBtn.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIMonsterInfoView.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIMonsterInfoBtnBind) {
    r.Field("CanvasGroup", &UIMonsterInfoBtnBind::CanvasGroup);
    r.Field("Btn", &UIMonsterInfoBtnBind::Btn);
    r.Field("MonsterHead", &UIMonsterInfoBtnBind::MonsterHead);
    r.Field("NewImage", &UIMonsterInfoBtnBind::NewImage);
    r.Field("IntelligencePanel", &UIMonsterInfoBtnBind::IntelligencePanel);
    r.Field("NewMonsterNameText", &UIMonsterInfoBtnBind::NewMonsterNameText);
    r.Field("IntelligenceText", &UIMonsterInfoBtnBind::IntelligenceText);
}

ENGINE_REGISTER_COMPONENT(UIMonsterInfoBtn) {}

namespace {

// The running mission's row, or null.
::MissionDeploy* MissionRow() {
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->MissionDeploy() : nullptr;
}

}  // namespace

void UIMonsterInfoBtn::OnLoadFinish() {
    HOTFIX(UIMonsterInfoBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMonsterInfoBtnBind>();
    if (UIMonsterInfoBtnBind* bind = _bind.Get()) {
        if (bind->Btn) {
            bind->Btn->onClick.AddListener(this, &UIMonsterInfoBtn::ShowMonsterInfo);
            bind->Btn->SetActiveByCanvasGroup(false);
        }
        if (bind->IntelligencePanel) bind->IntelligencePanel->GetGameObject()->SetActive(false);
        GameEventCenter::AddListener("MonsterCreate", {this, &UIMonsterInfoBtn::CheckNewMonster});
        GameEventCenter::AddListener("WaveEnd", {this, &UIMonsterInfoBtn::WaveEnd});
    } else {
        Dbg::LogError("UIMonsterInfoBtn: the template has no UIMonsterInfoBtnBind");
    }
    // The waves wait for the HUD, not for a well-made button.
    Ready = true;
}

void UIMonsterInfoBtn::CheckNewMonster(const EventArg& arg) {
    HOTFIX(UIMonsterInfoBtn, CheckNewMonster, arg);
    ::MissionDeploy* row = MissionRow();
    const ESceneType sceneType = row ? row->SceneType : ESceneType::None;
    if (sceneType == ESceneType::Endless || sceneType == ESceneType::PVP || sceneType == ESceneType::ShootBox) return;
    if (bShow) return;
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    MonsterBase* monster = unit ? *unit : nullptr;
    const MonsterDeploy* deploy = engine::IsAlive(monster) ? monster->Deploy() : nullptr;
    if (!deploy || !row) return;
    if (!MissionDataMgr::CheckNewMonster(row->id, deploy->id)) return;
    UIMonsterInfoBtnBind* bind = _bind.Get();
    if (!bind) return;
    if (bind->Btn) bind->Btn->SetActiveByCanvasGroup(true);
    if (bind->IntelligencePanel) bind->IntelligencePanel->GetGameObject()->SetActive(true);
    bShow = true;
    monsterId = deploy->id;
    if (const MonsterInfoDeploy* info = TableMgr::GetDeploy<MonsterInfoDeploy>(monsterId)) {
        XUI_Utility::SetSprite(bind->MonsterHead.Get(), EImagePath::BattleMonster, info->icon_head, false);
        if (bind->NewMonsterNameText) bind->NewMonsterNameText->SetText(info->name);
        if (bind->IntelligenceText) bind->IntelligenceText->SetText(info->intelligence);
    } else {
        Dbg::LogError("monster_info.tab配置表没有配置该id:" + std::to_string(monsterId));
    }
    flashCount = 3;
    scaleCount = 3;
    KillTweens();
    _delay = engine::Tweens::DelayedCall(
                 AnimationDelay, [this] { PlayAnimation(); }, true)
                 .SetLink(this);
    if (AutoShowMonsterInfo()) ShowMonsterInfo();
}

bool UIMonsterInfoBtn::AutoShowMonsterInfo() {
    HOTFIX(UIMonsterInfoBtn, AutoShowMonsterInfo);
    ::MissionDeploy* row = MissionRow();
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    if (!PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster) && row && row->id == 2 &&
        wave && wave->WaveId == 6)
        return true;
    return IsAutoClick;
}

void UIMonsterInfoBtn::ShowMonsterInfo() {
    HOTFIX(UIMonsterInfoBtn, ShowMonsterInfo);
    MaincityBtnClick::Record(EButtonType::Monster_Info);
    UIMonsterInfoView::Show(monsterId);
}

void UIMonsterInfoBtn::WaveEnd(const EventArg& arg) {
    HOTFIX(UIMonsterInfoBtn, WaveEnd, arg);
    bShow = false;
    UIMonsterInfoBtnBind* bind = _bind.Get();
    if (!bind) return;
    if (bind->Btn) bind->Btn->SetActiveByCanvasGroup(false);
    if (bind->IntelligencePanel) bind->IntelligencePanel->GetGameObject()->SetActive(false);
}

void UIMonsterInfoBtn::PlayAnimation() {
    HOTFIX(UIMonsterInfoBtn, PlayAnimation);
    Flash();
}

void UIMonsterInfoBtn::Flash() {
    HOTFIX(UIMonsterInfoBtn, Flash);
    --flashCount;
    t1 = engine::Tweens::To([] { return 1.0f; }, [this](float v) { SetButtonAlpha(v); }, 0.5f, HalfStep, this)
             .OnComplete([this] {
                 t2 = engine::Tweens::To([] { return 0.5f; }, [this](float v) { SetButtonAlpha(v); }, 1.0f, HalfStep,
                                         this)
                          .OnComplete([this] {
                              if (flashCount > 0) {
                                  Flash();
                              } else {
                                  Pulse();
                              }
                          });
             });
}

void UIMonsterInfoBtn::Pulse() {
    HOTFIX(UIMonsterInfoBtn, Pulse);
    --scaleCount;
    t3 = engine::Tweens::To([] { return 1.0f; }, [this](float v) { SetBadgeScale(v); }, 0.5f, HalfStep, this)
             .OnComplete([this] {
                 t4 = engine::Tweens::To([] { return 0.5f; }, [this](float v) { SetBadgeScale(v); }, 1.0f, HalfStep,
                                         this)
                          .OnComplete([this] {
                              if (scaleCount > 0) Pulse();
                          });
             });
}

void UIMonsterInfoBtn::SetButtonAlpha(float v) {
    HOTFIX(UIMonsterInfoBtn, SetButtonAlpha, v);
    UIMonsterInfoBtnBind* bind = _bind.Get();
    if (engine::CanvasGroup* group = bind ? bind->CanvasGroup.Get() : nullptr) group->SetAlpha(v);
}

void UIMonsterInfoBtn::SetBadgeScale(float v) {
    HOTFIX(UIMonsterInfoBtn, SetBadgeScale, v);
    UIMonsterInfoBtnBind* bind = _bind.Get();
    if (XUI_Image* badge = bind ? bind->NewImage.Get() : nullptr) badge->GetTransform()->SetLocalScale({v, v, 1.0f});
}

void UIMonsterInfoBtn::KillTweens() {
    HOTFIX(UIMonsterInfoBtn, KillTweens);
    for (engine::Tween* tween : {&t1, &t2, &t3, &t4, &_delay}) tween->Kill();
}

void UIMonsterInfoBtn::OnDestroyed() {
    HOTFIX(UIMonsterInfoBtn, OnDestroyed);
    XUI_Instance::OnDestroyed();
    GameEventCenter::RemoveListener("MonsterCreate", {this, &UIMonsterInfoBtn::CheckNewMonster});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UIMonsterInfoBtn::WaveEnd});
    Ready = false;
    IsAutoClick = false;
    KillTweens();
}
