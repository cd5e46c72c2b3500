/*
 * Paints the box-shooting mode's state onto widgets found once at load, and runs the opening that
 * holds the game paused. Loading caches the bind component and the panel's rest height, showing
 * starts a tween sequence, and the per-frame update copies BoxShootModeMgr's values to the
 * widgets. The pause taken when the sequence starts is released in its completion callback, so the
 * two must stay paired. Values flow from the mode to the widgets and are never written back.
 */
#include "game/ui/battle/UIBattleBoxShoot.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/ui/battle/GoalPanelIntro.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Slider.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIBattleBoxShootBind) {
    r.Field("heartIcons", &UIBattleBoxShootBind::heartIcons);
    r.Field("scoreText", &UIBattleBoxShootBind::scoreText);
    r.Field("comboText", &UIBattleBoxShootBind::comboText);
    r.Field("comboCountDownBar", &UIBattleBoxShootBind::comboCountDownBar);
    r.Field("waveText", &UIBattleBoxShootBind::waveText);
    r.Field("bestScoreText", &UIBattleBoxShootBind::bestScoreText);
    r.Field("goalPanel", &UIBattleBoxShootBind::goalPanel);
    r.Field("startAnim", &UIBattleBoxShootBind::startAnim);
}

ENGINE_REGISTER_COMPONENT(UIBattleBoxShoot) {}

void UIBattleBoxShoot::OnLoadFinish() {
    HOTFIX(UIBattleBoxShoot, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIBattleBoxShootBind>();
    UIBattleBoxShootBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIBattleBoxShoot: the template has no UIBattleBoxShootBind");
        return;
    }
    // Read before an intro moves the panel. An intro cut short leaves it between 100 and the rest
    // height, and a reading taken then would become the next target.
    if (bind->goalPanel) _goalRestY = bind->goalPanel->RectTransform()->AnchoredPosition().y;
    // Refresh touches this text only once the run beats the saved best, so the saved value is
    // written here.
    if (bind->bestScoreText) bind->bestScoreText->SetText(std::to_string(BoxShootModeMgr::ShootBoxData().bestScore));
}

void UIBattleBoxShoot::OnShow() {
    HOTFIX(UIBattleBoxShoot, OnShow);
    XUI_Instance::OnShow();
    ShowGoalPanel();
}

void UIBattleBoxShoot::ShowGoalPanel() {
    HOTFIX(UIBattleBoxShoot, ShowGoalPanel);
    // A new show can come while the last opening still runs, and two sequences would both drive
    // the panel's position and scale.
    goalPanelSequence.Kill();
    GamePause::PauseGame(EPauseFrom::BoxShootStart);
    UIBattleBoxShootBind* bind = _bind.Get();
    XUI_Image* panel = bind ? bind->goalPanel.Get() : nullptr;
    // The callbacks run seconds later, so they hold a Ref and test it at each use instead of
    // capturing this.
    engine::Ref<UIBattleBoxShoot> self(this);
    auto startAnim = [self](bool on) {
        UIBattleBoxShoot* v = self.Get();
        engine::Animator* anim = v && v->_bind ? v->_bind->startAnim.Get() : nullptr;
        if (anim) anim->GetGameObject()->SetActive(on);
    };
    goalPanelSequence = engine::Tweens::NewSequence();
    AppendGoalPanelIntro(goalPanelSequence, panel, _goalRestY);
    // The interval animates nothing. It holds back completion, which would otherwise switch the
    // start animation off as soon as it came on.
    goalPanelSequence.AppendCallback([startAnim] { startAnim(true); }).AppendInterval(1.2f);
    // On scaled time the pause could freeze the sequence, which would then never reach the
    // callback that ends the pause.
    goalPanelSequence.SetUpdate(engine::TweenTime::Unscaled);
    goalPanelSequence.OnComplete([self, startAnim] {
        if (UIBattleBoxShoot* v = self.Get(); v && v->_bind && v->_bind->goalPanel)
            v->_bind->goalPanel->SetActiveByCanvasGroup(false);
        startAnim(false);
        // Kept outside the view check above, so the pause ends even when the view has gone in the
        // meantime.
        GamePause::DoContionueGame(EPauseFrom::BoxShootStart);
    });
}

void UIBattleBoxShoot::Update() {
    HOTFIX(UIBattleBoxShoot, Update);
    XUI_Instance::Update();
    Refresh();
}

void UIBattleBoxShoot::Refresh() {
    HOTFIX(UIBattleBoxShoot, Refresh);
    UIBattleBoxShootBind* bind = _bind.Get();
    if (!bind) return;
    // With three icons and HeartNum 2, indexes 0 and 1 show and 2 is hidden; at 0 all are hidden.
    // Empty slots are skipped.
    for (size_t i = 0; i < bind->heartIcons.size(); ++i)
        if (XUI_Image* heart = bind->heartIcons[i].Get())
            heart->SetActiveByCanvasGroup(static_cast<int64_t>(i) < BoxShootModeMgr::HeartNum);
    const std::string score = std::to_string(BoxShootModeMgr::Score);
    if (bind->scoreText) bind->scoreText->SetText(score);
    if (bind->comboText) bind->comboText->SetText(std::to_string(BoxShootModeMgr::Combo));
    if (bind->comboCountDownBar) bind->comboCountDownBar->SetValue(BoxShootModeMgr::ComboCountDown);
    // The run's score stands in for the best once it passes it; the saved best is the mode's.
    if (BoxShootModeMgr::ShootBoxData().bestScore < BoxShootModeMgr::Score && bind->bestScoreText)
        bind->bestScoreText->SetText(score);
    // Without a mission or a current wave the line keeps its last text.
    MissionWaveMgr* waves = Mission::ActiveMission() ? MissionWaveMgr::WaveMgr() : nullptr;
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    if (wave && bind->waveText) bind->waveText->SetText(engine::Format(G::R("关卡：{0}"), wave->WaveId));
}
