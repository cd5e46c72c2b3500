/*
 * Shows the match state kept by PVPMgr and holds little of its own: two copied scores, the notice
 * flags and the tween handles. OnLoadFinish fills in names, avatars and the addon text, OnShow
 * plays the opening, and the opening's completion step calls PVPMgr::StartMatch. Two refresh paths
 * run side by side: Update polls the scores, the energy bar and the notices each frame, while
 * kills, time left and hit points change only when UpdateUI is called. Tween callbacks hold
 * engine::Ref handles and test them, since they can run after the view is gone.
 */
#include "game/ui/battle/UIBattlePVP.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/GuideDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/PVPMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/GoalPanelIntro.h"
#include "game/ui/battle/UIPVPScoreNum.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIPVPDeadView.h"
#include "game/ui/panels/UiMissionDead.h"

ENGINE_REGISTER_COMPONENT(UIBattlePVPBind) {
    r.Field("Head", &UIBattlePVPBind::Head);
    r.Field("Score", &UIBattlePVPBind::Score);
    r.Field("Tips", &UIBattlePVPBind::Tips);
    r.Field("KilledEnemy", &UIBattlePVPBind::KilledEnemy);
    r.Field("Nick", &UIBattlePVPBind::Nick);
    r.Field("BuffRoot", &UIBattlePVPBind::BuffRoot);
    r.Field("LeftTime", &UIBattlePVPBind::LeftTime);
    r.Field("hpBar", &UIBattlePVPBind::hpBar);
    r.Field("EnergyBarRootRectTransform", &UIBattlePVPBind::EnergyBarRootRectTransform);
    r.Field("BlueBarRectTrans", &UIBattlePVPBind::BlueBarRectTrans);
    r.Field("BuffTips", &UIBattlePVPBind::BuffTips);
    r.Field("BuffTipsTitle", &UIBattlePVPBind::BuffTipsTitle);
    r.Field("BuffTipsText", &UIBattlePVPBind::BuffTipsText);
    r.Field("BuffIconTemplate", &UIBattlePVPBind::BuffIconTemplate);
    r.Field("noticeImages", &UIBattlePVPBind::noticeImages);
    r.Field("PVPGoalPanel", &UIBattlePVPBind::PVPGoalPanel);
    r.Field("topUI", &UIBattlePVPBind::topUI);
    r.Field("startAnim", &UIBattlePVPBind::startAnim);
}

ENGINE_REGISTER_COMPONENT(UIBattlePVP) {}

namespace {

// Entry i of a pair, or null.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    // A list that is too short and a reference that is no longer set both come out as null, so
    // callers need a single check.
    return i < list.size() ? list[i].Get() : nullptr;
}

void SetText(XUI_Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The match length comes from row 1 of the versus config, or 0 without that row. OnLoadFinish
// keeps a copy in _pkTime for the per-frame checks, while UpdateUI reads it again on each call.
int32_t PkTime() {
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    return cfg ? cfg->pktime : 0;
}

std::string FaceIcon(int32_t faceId) {
    const FaceDeploy* face = TableMgr::GetDeploy<FaceDeploy>(faceId);
    return face ? face->icon : std::string();
}

}  // namespace

// ---- Entry points ----

void UIBattlePVP::UpdateInfo() {
    HOTFIX_STATIC(UIBattlePVP, UpdateInfo);
    if (UIBattlePVP* view = XUI_Manager::GetInstance<UIBattlePVP>()) view->UpdateUI();
}

void UIBattlePVP::UpdateBuff() {
    HOTFIX_STATIC(UIBattlePVP, UpdateBuff);
    if (UIBattlePVP* view = XUI_Manager::GetInstance<UIBattlePVP>()) view->RefreshBuffIcons();
}

void UIBattlePVP::PlayTips(int32_t enemy, int32_t type, const std::string& num) {
    HOTFIX_STATIC(UIBattlePVP, PlayTips, enemy, type, num);
    if (UIBattlePVP* view = XUI_Manager::GetInstance<UIBattlePVP>()) view->ShowScoreNumber(enemy, type, num);
}

void UIBattlePVP::ShowDead(bool dead) {
    HOTFIX_STATIC(UIBattlePVP, ShowDead, dead);
    if (XUI_Manager::GetInstance<UIBattlePVP>()) UIPVPDeadView::Show();
}

bool UIBattlePVP::IsOpen() {
    HOTFIX_STATIC(UIBattlePVP, IsOpen);
    UIBattlePVP* view = XUI_Manager::GetInstance<UIBattlePVP>();
    // A view that is loaded but closed counts as not open.
    return view && view->InOpen();
}

engine::Vector3 UIBattlePVP::GetIconPos() {
    HOTFIX_STATIC(UIBattlePVP, GetIconPos);
    UIBattlePVP* view = XUI_Manager::GetInstance<UIBattlePVP>();
    UIBattlePVPBind* bind = view ? view->Bind() : nullptr;
    XUI_NumberImage* score = bind ? At(bind->Score, 0) : nullptr;
    return score ? score->GetTransform()->Position() : engine::Vector3::Zero;
}

// ---- Life cycle ----

void UIBattlePVP::OnLoadFinish() {
    HOTFIX(UIBattlePVP, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIBattlePVPBind>();
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UIBattlePVP: the template has no UIBattlePVPBind");
        // Leaving here keeps _pkTime and _goalRestY at 0. The other methods test the bind
        // themselves before they touch a widget.
        return;
    }
    SetText(At(bind->Nick, 0), PlayerDataMgr::Nick());
    SetText(At(bind->Nick, 1), PVPMgr::MatchResult.nick);
    for (size_t i = 0; i < 2; ++i)
        if (XUI_Text* tip = At(bind->Tips, i)) tip->SetActiveByCanvasGroup(false);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    // The addon text depends on both mission and wave; whichever is missing is looked up as id 0.
    // An addonId of 0 means the wave has no addon, so the table is not asked for it.
    const PVPMonsterDeploy* monsters = PVPMonsterDeploy::GetDeployByWaveId(row ? row->id : 0, wave ? wave->WaveId : 0);
    const EndlessAddonDeploy* addon = monsters && monsters->addonId != 0
                                          ? TableMgr::GetDeploy<EndlessAddonDeploy>(monsters->addonId)
                                          : nullptr;
    if (addon) {
        SetText(bind->BuffTipsTitle.Get(), addon->title);
        SetText(bind->BuffTipsText.Get(), addon->info);
    }
    XUI_Utility::SetActive(bind->BuffTips.Get(), addon != nullptr);
    _pkTime = PkTime();
    XUI_Utility::SetSprite(At(bind->Head, 0), EImagePath::IconHead, FaceIcon(PlayerDataMgr::FaceId()), false);
    XUI_Utility::SetSprite(At(bind->Head, 1), EImagePath::IconHead, FaceIcon(PVPMgr::MatchResult.face), false);
    // Taken once at load rather than at each show, so a replayed opening gets the same height
    // wherever the panel was left.
    if (XUI_Image* panel = bind->PVPGoalPanel.Get()) _goalRestY = panel->RectTransform()->AnchoredPosition().y;
}

void UIBattlePVP::OnShow() {
    HOTFIX(UIBattlePVP, OnShow);
    XUI_Instance::OnShow();
    ShowGoalPanel();
    UpdateUI();
}

void UIBattlePVP::ShowHeroBar(bool on) {
    HOTFIX(UIBattlePVP, ShowHeroBar, on);
    // The hero's bar belongs to another view, which may not be loaded; then there is nothing to
    // switch.
    if (UiChrHp2D* bar = XUI_Manager::GetInstance<UiChrHp2D>()) bar->SetActiveByCanvasGroup(on);
}

void UIBattlePVP::SetStartAnim(bool on) {
    HOTFIX(UIBattlePVP, SetStartAnim, on);
    if (UIBattlePVPBind* bind = _uiBind.Get()) XUI_Utility::SetActive(bind->startAnim.Get(), on);
}

// Plays the opening as one sequence: the goal panel's intro, the start animation for 1.2 seconds,
// then the hand-over to the match. The top HUD and the hero's bar stay hidden until the completion
// step brings them back.
void UIBattlePVP::ShowGoalPanel() {
    HOTFIX(UIBattlePVP, ShowGoalPanel);
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) return;
    // An opening still running from an earlier show has to go first, because two sequences would
    // each reach the completion step and start the match.
    goalPanelSequence.Kill();
    if (engine::GameObject* top = bind->topUI.Get()) top->SetActive(false);
    ShowHeroBar(false);
    XUI_Utility::SetActive(bind->BuffTips.Get(), false);
    goalPanelSequence = engine::Tweens::NewSequence();
    AppendGoalPanelIntro(goalPanelSequence, bind->PVPGoalPanel.Get(), _goalRestY);
    engine::Ref<UIBattlePVP> self(this);
    goalPanelSequence.AppendCallback([self] {
        if (UIBattlePVP* v = self.Get()) v->SetStartAnim(true);
    });
    goalPanelSequence.AppendInterval(1.2f);
    // On unscaled time the opening also advances while the game's time scale is 0 or slowed, so
    // the start of the match does not wait for it.
    goalPanelSequence.SetUpdate(engine::TweenTime::Unscaled);
    goalPanelSequence.OnComplete([self] {
        UIBattlePVP* v = self.Get();
        UIBattlePVPBind* b = v ? v->Bind() : nullptr;
        if (b) {
            if (b->PVPGoalPanel) b->PVPGoalPanel->SetActiveByCanvasGroup(false);
            XUI_Utility::SetActive(b->BuffTips.Get(), true);
            v->SetStartAnim(false);
            if (b->BuffTips) b->BuffTips->Play("show");
        }
        // Kept outside the widget check on purpose of order: the match starts even if the view or
        // its bind is gone by now, and the HUD parts return only after that call.
        PVPMgr::StartMatch();
        if (b && b->topUI) b->topUI->SetActive(true);
        if (v) v->ShowHeroBar(true);
    });
}

// ---- Refresh ----

void UIBattlePVP::UpdateUI() {
    HOTFIX(UIBattlePVP, UpdateUI);
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) return;
    SetText(At(bind->KilledEnemy, 0), std::to_string(PVPMgr::PlayerKilled));
    SetText(At(bind->KilledEnemy, 1), std::to_string(PVPMgr::EnemyKilled));
    // The clock can run past the match length, so the rest is held at 0. The cast below drops the
    // fraction: 59.9 seconds left are shown as 59.
    const float left = std::fmax(0.0f, static_cast<float>(PkTime()) - PVPMgr::CurrTime);
    SetText(bind->LeftTime.Get(), G::R("剩余时间：") + std::to_string(static_cast<int32_t>(left)));
    // Before the first replayed hit-point step the opponent counts as unhurt.
    if (XUI_Image* hp = bind->hpBar.Get())
        hp->SetFillAmount(PVPMgr::EnemyFullHP == 0 ? 1.0f
                                                   : static_cast<float>(static_cast<double>(PVPMgr::EnemyHP) /
                                                                        static_cast<double>(PVPMgr::EnemyFullHP)));
}

void UIBattlePVP::Update() {
    HOTFIX(UIBattlePVP, Update);
    XUI_Instance::Update();
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) return;
    // PlayerTempScore and its counterpart below are what UpdateEnergyBar divides, so both blocks
    // must come before that call. A side without a score widget keeps its copy at 0.
    if (XUI_NumberImage* score = At(bind->Score, 0); score && score->text() != std::to_string(PVPMgr::Score)) {
        PlayerTempScore = PVPMgr::Score;
        score->SetText(XUI_Utility::TransNumTo_K_M(PVPMgr::Score));
    }
    if (XUI_NumberImage* score = At(bind->Score, 1); score && score->text() != std::to_string(PVPMgr::EnemyScore)) {
        EnemyTempScore = PVPMgr::EnemyScore;
        score->SetText(XUI_Utility::TransNumTo_K_M(PVPMgr::EnemyScore));
    }
    const float t = PVPMgr::CurrTime;
    const float total = static_cast<float>(_pkTime);
    // With a match length of 180 this holds around CurrTime 170. Default-valued handles mean that
    // no pulse was ever started; without that test two frames inside the window would start two
    // pulses on the same label.
    if (std::fabs(total - t - 10.0f) < 0.01f && _tweener1 == engine::Tween{} && _tweener2 == engine::Tween{})
        StartPulse(true);
    if (std::fabs(total - t) < 0.01f) {
        _tweener1.Kill();
        _tweener2.Kill();
        noticeSequence.Kill();
        goalPanelSequence.Kill(true);
        goalPanelSequence = engine::Sequence{};
    }
    UpdateEnergyBar();
    TryShowNotice();
}

// Plays one half of the pulse, 0.5 seconds long, and calls itself with the opposite direction when
// that half completes, so a full beat from 1 to 1.4 and back takes one second. Rising halves are
// kept in _tweener1 and falling ones in _tweener2, which is why stopping the pulse means killing
// both.
void UIBattlePVP::StartPulse(bool rising) {
    HOTFIX(UIBattlePVP, StartPulse, rising);
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind || !bind->LeftTime) return;
    engine::Ref<UIBattlePVP> self(this);
    engine::Ref<XUI_Text> label = bind->LeftTime;
    // The tween reads its starting value through the getter below, so the scale has to be set
    // before the tween is made.
    _pulseScale = rising ? 1.0f : 1.4f;
    engine::Tween half = engine::Tweens::To([self] { return self.Get() ? self.Get()->_pulseScale : 1.0f; },
                                            [self, label](float v) {
                                                if (UIBattlePVP* p = self.Get()) p->_pulseScale = v;
                                                if (XUI_Text* l = label.Get())
                                                    l->GetTransform()->SetLocalScale({v, v, 1.0f});
                                            },
                                            rising ? 1.4f : 1.0f, 0.5f, this);
    half.OnComplete([self, rising] {
        if (UIBattlePVP* p = self.Get()) p->StartPulse(!rising);
    });
    (rising ? _tweener1 : _tweener2) = half;
}

// Sets the blue part's width to the player's share of both scores. It reads the copies made by
// Update, not PVPMgr directly.
void UIBattlePVP::UpdateEnergyBar() {
    HOTFIX(UIBattlePVP, UpdateEnergyBar);
    UIBattlePVPBind* bind = _uiBind.Get();
    engine::RectTransform* root = bind ? bind->EnergyBarRootRectTransform.Get() : nullptr;
    engine::RectTransform* blue = bind ? bind->BlueBarRectTrans.Get() : nullptr;
    if (!root || !blue) return;
    const float p = static_cast<float>(PlayerTempScore);
    const float e = static_cast<float>(EnemyTempScore);
    // Nearly equal scores give half each, which also keeps 0 against 0 away from the division. 300
    // against 200 gives 0.6.
    float r = std::fabs(p - e) < 0.1f ? 0.5f : p / (p + e);
    // The limits keep both colours visible: 900 against 100 would be 0.9 and is drawn as 0.75,
    // while 0 against 50 is drawn as 0.25.
    if (r < _minBlueBarRatio) r = _minBlueBarRatio;
    if (r > _maxBlueBarRatio) r = _maxBlueBarRatio;
    // On a root 400 wide, a ratio of 0.6 makes the blue part 240 wide. Its height is passed
    // through unchanged.
    blue->SetSizeDelta({r * root->GetRect().width, blue->SizeDelta().y});
}

// Decides by three rules, tested one after another in each frame: one side has more than double
// the score in the middle of the match, the same with 20 seconds left, and a wide gap that has
// closed again. Each rule has its own flag, so a notice from one does not use up another.
void UIBattlePVP::TryShowNotice() {
    HOTFIX(UIBattlePVP, TryShowNotice);
    const int64_t s = PVPMgr::Score;
    const int64_t e = PVPMgr::EnemyScore;
    const float t = PVPMgr::CurrTime;
    const float total = static_cast<float>(_pkTime);
    // With a match length of 180 this spans CurrTime above 30 and below 120. Doubling is strict:
    // 200 against 100 is not enough, 201 is. For scores of 0 or more the two tests below cannot
    // both hold.
    if (total - t > 60.0f && t > 30.0f && !_haveShownNoticeBeforeLast60sec) {
        if (s > 2 * e) {
            SendNotice(NoticePlayerDouble);
            _haveShownNoticeBeforeLast60sec = true;
        }
        if (e > 2 * s) {
            SendNotice(NoticeEnemyDouble);
            _haveShownNoticeBeforeLast60sec = true;
        }
    }
    // The window covers several frames, and the flag keeps the notice from being sent again in
    // each of them. If neither side has doubled the other, the flag stays clear.
    if (std::fabs(total - t - 20.0f) < 0.1f && !_haveShownNoticeAt20sec) {
        if (s > 2 * e) {
            SendNotice(NoticePlayerDouble);
            _haveShownNoticeAt20sec = true;
        }
        if (e > 2 * s) {
            SendNotice(NoticeEnemyDouble);
            _haveShownNoticeAt20sec = true;
        }
    }
    const int64_t gap = std::llabs(s - e);
    // Remembers that the gap was once wide. A gap of 80 that later shrinks to 55 can then bring a
    // notice, while one that never got past 50 cannot.
    if (gap >= 60) _hasScoreGapReached60 = true;
    if (gap <= 60 && _hasScoreGapReached60 && t >= _nextTimeCanShowNotice) {
        // Counted from the planned time and not from the current one, so the steps are 30, 50, 70
        // and so on.
        _nextTimeCanShowNotice += _noticeInterval;
        if (s > e) {
            // Cleared so that the gap must reach 60 again before another notice of this kind.
            _hasScoreGapReached60 = false;
            SendNotice(NoticeCaughtUpAhead);
        } else if (s < e) {
            _hasScoreGapReached60 = false;
            SendNotice(NoticeCaughtUpBehind);
        }
    }
}

// Shows one notice picture at a time: 1 second shrinking from 1.2 to normal size, 2 seconds at
// rest and half a second flattening to zero height, 3.5 seconds in all.
void UIBattlePVP::SendNotice(int32_t index) {
    HOTFIX(UIBattlePVP, SendNotice, index);
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) return;
    for (const engine::Ref<XUI_Image>& image : bind->noticeImages)
        if (XUI_Image* i = image.Get()) i->SetActiveByCanvasGroup(false);
    // If the same notice is sent again while it shows, the earlier sequence would go on scaling
    // the picture and hide it in the middle of the new run.
    noticeSequence.Kill();
    // A negative index turns into a huge value in the cast, so At rejects it like any other index
    // past the end.
    XUI_Image* notice = At(bind->noticeImages, static_cast<size_t>(index));
    if (!notice) return;
    notice->SetActiveByCanvasGroup(true);
    engine::Transform* t = notice->GetTransform();
    t->SetLocalScale({1.2f, 1.2f, 0.5f});
    engine::Ref<XUI_Image> shown(notice);
    noticeSequence = engine::Tweens::NewSequence();
    noticeSequence.Append(engine::Tweens::Scale(t, engine::Vector3::One, 1.0f))
        .AppendInterval(2.0f)
        .Append(engine::Tweens::Scale(t, engine::Vector3(1.0f, 0.0f, 1.0f), 0.5f));
    // The last step leaves the picture with zero height, so its scale is put back once it is
    // hidden.
    noticeSequence.OnComplete([shown] {
        if (XUI_Image* i = shown.Get()) {
            i->SetActiveByCanvasGroup(false);
            i->GetTransform()->SetLocalScale(engine::Vector3::One);
        }
    });
}

// Throws away both rows of icons and builds them anew from the current buffs, the hero's from the
// creature itself and the opponent's from the id list in PVPMgr. Nothing is merged: two buffs with
// the same id give two icons.
void UIBattlePVP::RefreshBuffIcons() {
    HOTFIX(UIBattlePVP, RefreshBuffIcons);
    UIBattlePVPBind* bind = _uiBind.Get();
    if (!bind) return;
    std::vector<int32_t> ids[2];
    // Without an active hero the list stays empty, which still clears the player's old icons
    // below.
    if (Creature* hero = GamePlayer::ActiveCharacter())
        for (Buff* buff : hero->BuffMgr()->BuffList)
            if (buff && buff->Deploy) ids[0].push_back(buff->Deploy->id);
    ids[1] = PVPMgr::EnemyBuff;
    std::vector<engine::Ref<XUI_Image>>* lists[2] = {&_playerBuffIcons, &_enemyBuffIcons};
    for (size_t side = 0; side < 2; ++side) {
        for (const engine::Ref<XUI_Image>& icon : *lists[side])
            if (XUI_Image* i = icon.Get()) engine::Object::Destroy(i->GetGameObject());
        lists[side]->clear();
        engine::Transform* parent = At(bind->BuffRoot, side);
        for (int32_t id : ids[side]) {
            engine::GameObject* go = ResourcesDatabase::Instantiate(bind->BuffIconTemplate.Get());
            if (!go) {
                Dbg::LogError("UIBattlePVP: no buff icon template");
                return;
            }
            go->GetTransform()->SetParent(parent, true);
            // The template is kept inactive, so its copy has to be switched on.
            go->SetActive(true);
            auto* image = go->GetComponent<XUI_Image>();
            if (!image) {
                Dbg::LogError("UIBattlePVP: the buff icon template has no XUI_Image");
                // Only icons stored in the list are destroyed by the next refresh, so a copy that
                // is not stored must be removed here.
                engine::Object::Destroy(go);
                continue;
            }
            const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
            XUI_Utility::SetSprite(image, EImagePath::IconBuff, row ? row->Icon : std::string(), false);
            lists[side]->emplace_back(image);
        }
    }
}

void UIBattlePVP::ShowScoreNumber(int32_t enemy, int32_t type, const std::string& num) {
    HOTFIX(UIBattlePVP, ShowScoreNumber, enemy, type, num);
    UIBattlePVPBind* bind = _uiBind.Get();
    // Only the value 1 selects the opponent; any other value means the player. The same test picks
    // the number's look below, so place and look agree.
    XUI_NumberImage* score = bind ? At(bind->Score, enemy == 1 ? 1 : 0) : nullptr;
    if (!score) return;
    // A missing template gives no number: nothing to show.
    UIPVPScoreNum* number = UIPVPScoreNum::Create(score->GetTransform());
    if (number) number->InitScoreNum(enemy == 1, num, type == 3 || type == 4);
}
