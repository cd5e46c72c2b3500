/*
 * Drives the tutorial's steps from the hooks that start them to the close actions that follow
 * them. A hook calls TryShowGuide, which stores the close action and passes the step to ShowGuide;
 * that either records it and opens an overlay, or leaves it watched until a call brings its
 * widget. The overlay's close arrives in OnGuideClose, which moves to the row's next_to or, at the
 * chain's end, runs the stored action. The state is static and shared by all chains. Mission
 * results take a longer way: OnMissionOver keeps them, OnBackToHome takes them, and the reward
 * queue runs ShowHomeGuide.
 */
#include "game/tutorial/GuideMgr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/ConsumeData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/storage/LogMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIGuide.h"
#include "game/tutorial/UIMainCityEvent.h"
#include "game/tutorial/UINoForceGuide.h"
#include "game/tutorial/UIStreetMapBossGuide.h"
#include "game/ui/battle/UIMonsterHudAim.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/shop/UiShopView.h"

namespace {

std::vector<int32_t>& FinishedList() {
    ::GuideData& data = GuideMgr::guideData();
    // Creates the list for callers about to change it; IsFinished only reads and leaves an absent
    // list absent.
    if (!data.finishedGuide) data.finishedGuide.emplace();
    return *data.finishedGuide;
}

// An action that runs at most once, however often it is called.
std::function<void()> Once(std::function<void()> action) {
    // The action sits behind a shared pointer because std::function is copied freely: all copies
    // of the wrapper then empty the same slot, and only the first call through any of them runs
    // it.
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    return [pending] {
        // The slot is emptied before the action runs, so a call made from inside the action finds
        // nothing left. An empty action is skipped the same way.
        if (auto run = std::exchange(*pending, nullptr)) run();
    };
}

}  // namespace

// ---- FinishedGuideList ----

size_t FinishedGuideList::count(int32_t guideId) const {
    HOTFIX(FinishedGuideList, count, guideId);
    // Answers 1 even when the list holds the id twice, as it can after ShowGuide has shown a step
    // again.
    return GuideMgr::IsFinished(guideId) ? 1 : 0;
}

void FinishedGuideList::insert(int32_t guideId) {
    HOTFIX(FinishedGuideList, insert, guideId);
    GuideMgr::SetFinished(guideId);
}

void FinishedGuideList::erase(int32_t guideId) {
    HOTFIX(FinishedGuideList, erase, guideId);
    std::vector<int32_t>& list = FinishedList();
    // Takes out every copy of the id; removing just the first could leave a step shown twice still
    // finished.
    list.erase(std::remove(list.begin(), list.end(), guideId), list.end());
}

void FinishedGuideList::clear() {
    HOTFIX(FinishedGuideList, clear);
    FinishedList().clear();
}

FinishedGuideList& FinishedGuideList::operator=(std::initializer_list<int32_t> ids) {
    return *this = std::vector<int32_t>(ids);
}

FinishedGuideList& FinishedGuideList::operator=(const std::vector<int32_t>& ids) {
    clear();
    // Going through insert keeps the first of any repeated ids: {5, 5, 7} is stored as 5, 7.
    for (int32_t id : ids) insert(id);
    return *this;
}

// ---- The record ----

const std::vector<int32_t>& GuideMgr::AllGuideIds() {
    HOTFIX_STATIC(GuideMgr, AllGuideIds);
    // An id added to EGUIDE_ID has to be added here as well, or DebugSkipGuide leaves that step
    // unfinished.
    static const std::vector<int32_t> ids = {8003, 9501, 2003, 2004, 9601, 101,  201,  301,  9301,
                                             401,  501,  601,  701,  703,  801,  802,  803,  804,
                                             901,  902,  903,  904,  905,  1001, 1002, 1003, 1004};
    return ids;
}

::GuideData& GuideMgr::guideData() {
    HOTFIX_STATIC(GuideMgr, guideData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return noProfileData;
    if (!profile->GuideData) profile->GuideData.emplace();
    return *profile->GuideData;
}

bool GuideMgr::IsFinished(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, IsFinished, guideId);
    const ::GuideData& data = guideData();
    if (!data.finishedGuide) return false;
    return std::find(data.finishedGuide->begin(), data.finishedGuide->end(), guideId) != data.finishedGuide->end();
}

void GuideMgr::SetFinished(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, SetFinished, guideId);
    if (!IsFinished(guideId)) FinishedList().push_back(guideId);
}

void GuideMgr::DebugSkipGuide() {
    HOTFIX_STATIC(GuideMgr, DebugSkipGuide);
    ::GuideData& data = guideData();
    data.storyStep = 1;
    // ContinueGuide resumes only ids above 0, so this leaves it nothing to bring back.
    data.lastGuide = 0;
    // Replaces the list rather than adding to it: a mark whose id is not in AllGuideIds is
    // dropped.
    data.finishedGuide = AllGuideIds();
}

// ---- Steps ----

void GuideMgr::ShowGuide(int32_t guideId, GuideTarget* target) {
    HOTFIX_STATIC(GuideMgr, ShowGuide, guideId, target);
    const GuideDeploy* row = TableMgr::GetDeploy<GuideDeploy>(guideId);
    if (!row) {
        engine::Log::Error("guide " + std::to_string(guideId) + " has no row: dropped");
        return;
    }
    // Set before the widget test, so a step that is only watched already counts as current for
    // CloseGuide and CheckWathingOrRunning.
    currentGuide = *row;
    // A step that names a button or a rect needs a target. Without one it is only watched: it is
    // not marked finished, lastGuide stays as it was and no overlay opens, though TryShowGuide
    // still returns true.
    if ((!row->button_name.empty() || !row->rect_name.empty()) && !target) {
        watchingGuideId = guideId;
        Dbg::Log("guide watching " + std::to_string(guideId));
        return;
    }
    watchingGuideId = 0;
    ::GuideData& data = guideData();
    // The resume point comes from the row and need not be this step. It and the finished mark are
    // both set before the save below, so the two are stored together.
    data.lastGuide = row->restart_to;
    Dbg::Log("guide set lastGuide:" + std::to_string(row->restart_to));
    // Appended without a check, since ContinueGuide may show a step that is already in the list.
    FinishedList().push_back(guideId);
    PlayerDataMgr::SavePlayerData();
    const GuideDeploy shown = *row;
    // Both overlays report to the same callback, so the chain moves on in the same way whichever
    // one showed the step.
    if (shown.cancel_black == 1) UINoForceGuide::ShowWin(target, shown, [] { GuideMgr::OnGuideClose(); });
    else UIGuide::Show(target, shown, [] { GuideMgr::OnGuideClose(); });
    LogMgr::AddLog("log_guide", {"guide_id", std::to_string(guideId)});
}

bool GuideMgr::TryShowGuide(int32_t guideId, std::function<void()> onClose) {
    HOTFIX_STATIC(GuideMgr, TryShowGuide, guideId, onClose);
    // A finished step returns false without running onClose, while a step without a row returns
    // false after running it. A caller with work waiting on the chain has to handle both cases.
    if (IsFinished(guideId)) return false;
    if (!TableMgr::GetDeploy<GuideDeploy>(guideId)) {
        engine::Log::Error("guide " + std::to_string(guideId) + " has no row: not shown");
        if (onClose) onClose();
        return false;
    }
    // There is one slot for all chains: a new call replaces an action still waiting there. It is
    // filled before ShowGuide so that it is in place when the overlay closes.
    _onclose = std::move(onClose);
    ShowGuide(guideId, nullptr);
    return true;
}

void GuideMgr::CloseGuide(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, CloseGuide, guideId);
    Dbg::Log("CloseGuide:" + std::to_string(guideId));
    if (!currentGuide) return;
    // An id other than the current step's closes nothing and is logged as an error, except for
    // QuietGuideId, which is passed over without the error.
    if (guideId == currentGuide->id) {
        UIGuide::TryClose();
    } else if (guideId != UIGuide::QuietGuideId) {
        engine::Log::Error("close what guide?" + std::to_string(guideId) + " " + std::to_string(currentGuide->id));
    }
}

void GuideMgr::OnGuideClose() {
    HOTFIX_STATIC(GuideMgr, OnGuideClose);
    if (!currentGuide) return;
    const GuideDeploy closed = *currentGuide;
    SDKUtils::InvokeReflect("GuideComplete",
                            {closed.id, closed.tip_text.empty() ? closed.button_name : closed.tip_text});
    Dbg::LogWarning("guide close, next:" + std::to_string(closed.next_to));
    if (closed.next_to < 1) {
        // The slot is emptied before the action runs, because the action may call TryShowGuide and
        // store a new one, as the 1001 chain does. Clearing it afterwards would wipe that new
        // action.
        if (auto action = std::exchange(_onclose, nullptr)) action();
        return;
    }
    const GuideDeploy* next = TableMgr::GetDeploy<GuideDeploy>(closed.next_to);
    if (!next) {
        // The chain points past the table: it ends here, as if next_to were 0.
        engine::Log::Error("guide " + std::to_string(closed.next_to) + " has no row: the chain of " +
                           std::to_string(closed.id) + " ends");
        if (auto action = std::exchange(_onclose, nullptr)) action();
        return;
    }
    // The next step is watched and current from here on, even before it shows. _onclose is left
    // alone, since it belongs to the end of the whole chain.
    watchingGuideId = closed.next_to;
    Dbg::Log("guide watching " + std::to_string(watchingGuideId));
    currentGuide = *next;
    // A step without tip text is not shown by itself; it stays watched until ShowGuide is called
    // for it.
    if (next->tip_text.empty()) return;
    engine::Tweens::DelayedCall(0.01f, [] {
        // The id is read again when the timer fires. If a step was shown in the meantime,
        // watchingGuideId is 0 and nothing happens; if the watched step names a widget, ShowGuide
        // just goes on watching it.
        if (watchingGuideId > 0) ShowGuide(watchingGuideId, nullptr);
    });
}

void GuideMgr::ContinueGuide() {
    HOTFIX_STATIC(GuideMgr, ContinueGuide);
    const int32_t last = guideData().lastGuide;
    // Uses ShowGuide because TryShowGuide would refuse a step already marked finished. No close
    // action is stored here.
    if (last > 0) ShowGuide(last, nullptr);
}

bool GuideMgr::CheckWathingOrRunning(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, CheckWathingOrRunning, guideId);
    // OnGuideClose leaves currentGuide set when a chain ends, so the last step closed still
    // matches until another takes its place.
    return guideId == watchingGuideId || (currentGuide && currentGuide->id == guideId);
}

// ---- Hooks: the home guides ----

void GuideMgr::OnMissionOver(bool bPassedAll, const MissionDeploy* deploy) {
    HOTFIX_STATIC(GuideMgr, OnMissionOver, bPassedAll, deploy);
    lastMissionPassAll = bPassedAll;
    lastMissionDeploy = deploy;
}

void GuideMgr::OnBackToHome() {
    HOTFIX_STATIC(GuideMgr, OnBackToHome);
    if (!lastMissionDeploy) return;
    // Cleared as it is taken, so each mission result leads to one check at most; a second return
    // home without a new mission stops at the null test above.
    const MissionDeploy* deploy = std::exchange(lastMissionDeploy, nullptr);
    CheckHomeGuide(lastMissionPassAll, deploy);
}

void GuideMgr::CheckHomeGuide(bool bPassedAll, const MissionDeploy* deploy) {
    HOTFIX_STATIC(GuideMgr, CheckHomeGuide, bPassedAll, deploy);
    // The row is looked up again when the entry runs: the tables may have been reloaded.
    const int32_t missionId = deploy ? deploy->id : 0;
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [bPassedAll, missionId](std::function<void()> done) {
            const std::string text = "ShowHomeGuide " + std::string(bPassedAll ? "True" : "False") + " " +
                                     std::to_string(missionId);
            Dbg::Log(text);
            // An id without a row gives a null deploy, which ShowHomeGuide treats as mission 0: no
            // rule matches and the queue entry ends at once.
            ShowHomeGuide(bPassedAll, TableMgr::GetDeploy<MissionDeploy>(missionId), [text, done] {
                Dbg::Log(text + " over");
                if (done) done();
            });
        },
        "CheckHomeGuide", false);
}

void GuideMgr::ShowHomeGuide(bool bPassedAll, const MissionDeploy* deploy, std::function<void()> done) {
    HOTFIX_STATIC(GuideMgr, ShowHomeGuide, bPassedAll, deploy, done);
    // Every path ends the queue entry exactly once (a step without a row ends it at once).
    std::function<void()> finish = Once(std::move(done));
    const int32_t missionId = deploy ? deploy->id : 0;
    // The rules are tried from the top and the first match wins. The IsFinished tests are needed
    // here, because TryShowGuide would return false for a finished step without running finish,
    // and the queue entry would stay open.
    if (missionId == 1 && bPassedAll && !IsFinished(101)) {
        TryShowGuide(101, finish);
        return;
    }
    if (missionId == 2 && bPassedAll && !IsFinished(301) && !IsFinished(9301)) {
        // finish is handed on to the event screen, so the queue entry lasts beyond the close of
        // step 301's chain.
        TryShowGuide(301, [finish] { UIMainCityEvent::Show(finish); });
        return;
    }
    // Unlike the two rules above, this one does not ask for bPassedAll: a battle count of 1 for
    // mission 5 is enough, as long as the current street is 2.
    if (missionId == 5 && StreetDataMgr::GetCurrentStreetId() == 2 && PlayerDataMgr::GetBattleCount(5) >= 1 &&
        !IsFinished(801)) {
        TryShowGuide(801, [finish] {
            UiShopView* shop = XUI_Manager::GetInstance<UiShopView>();
            if (!shop) {
                finish();
                return;
            }
            shop->ScrollToShopId(2);
            // False can mean that 802 was already finished, with finish not yet run, or that it
            // has no row, with finish already run. Once makes the second call do nothing, so both
            // cases end the entry a single time.
            if (!TryShowGuide(802, finish)) finish();
        });
        return;
    }
    finish();
}

void GuideMgr::OnMainCitySwitchTab(int32_t tab) { HOTFIX_STATIC(GuideMgr, OnMainCitySwitchTab, tab); }

// ---- Hooks: the street screens ----

void GuideMgr::BeforeStreetViewFirstAnim() {
    HOTFIX_STATIC(GuideMgr, BeforeStreetViewFirstAnim);
    if (!IsFinished(901)) TryShowGuide(901, nullptr);
}

void GuideMgr::OnStreetViewFirstAnimEnd(int32_t streetMissionId) {
    HOTFIX_STATIC(GuideMgr, OnStreetViewFirstAnimEnd, streetMissionId);
    if (StreetDataMgr::GetCurrentStreetId() != 1) return;
    if (streetMissionId == 2) {
        if (!IsFinished(201)) TryShowGuide(201, nullptr);
    } else if (streetMissionId == 1) {
        // The mission is entered from the close action, at the end of 1004's chain. Once 1004 is
        // finished, TryShowGuide does not run the action, and this hook enters nothing.
        TryShowGuide(1004, [] {
            Sound::StopMusic();
            const std::vector<ConsumeData> none;
            SceneLoader::EnterMission(1, 1, 1, &none);
        });
    }
}

bool GuideMgr::OnCanGetStreetMissionID(int32_t streetMissionId) {
    HOTFIX_STATIC(GuideMgr, OnCanGetStreetMissionID, streetMissionId);
    // Step 601 needs mission 2 entered at least once with a battle count still at 0, and step 201
    // finished. An enter count of 1 with a battle count of 1 is already too late.
    if (streetMissionId != 2 || PlayerDataMgr::GetMissionEnterCount(2) < 1 || PlayerDataMgr::GetBattleCount(2) > 0 ||
        !IsFinished(201))
        return false;
    return TryShowGuide(601, [] {
        // Runs when the chain of 601 ends, so the view is looked up then and may be gone.
        if (UIStreetView* street = XUI_Manager::GetInstance<UIStreetView>()) street->SetGuideFingerActive(true);
    });
}

void GuideMgr::OnSwitch() {
    HOTFIX_STATIC(GuideMgr, OnSwitch);
    // Step 1001 guards the whole chain: once it has been shown, the mask and the boss icon are no
    // longer touched here.
    if (IsFinished(1001)) return;
    UIStreetMapView* map = UIStreetMapView::Loaded();
    if (!map) return;
    // The mask goes on and the icon off before the delay. The chain undoes them one at a time: the
    // icon returns after the boss guide, the mask goes after step 1002.
    map->ToggleStreet1stMask(true);
    map->ToggleMapBossIcon(false);
    // The chain lives in the steps' close actions; the map is looked up again at each
    // link, since the page may have gone meanwhile.
    engine::Tweens::DelayedCall(
        0.5f,
        [] {
            TryShowGuide(1001, [] {
                UIStreetMapBossGuide::Show([] {
                    if (UIStreetMapView* m = UIStreetMapView::Loaded()) m->ToggleMapBossIcon(true);
                    TryShowGuide(1002, [] {
                        if (UIStreetMapView* m = UIStreetMapView::Loaded()) m->ToggleStreet1stMask(false);
                        TryShowGuide(1003, nullptr);
                    });
                });
            });
        },
        true);
}

void GuideMgr::OnBoxShootEnd() {
    HOTFIX_STATIC(GuideMgr, OnBoxShootEnd);
    if (!IsFinished(905)) TryShowGuide(905, nullptr);
}

bool GuideMgr::IsShowSeasonListItemFinger(int32_t seasonId) {
    HOTFIX_STATIC(GuideMgr, IsShowSeasonListItemFinger, seasonId);
    return false;
}

// ---- Hooks: missions ----

int32_t GuideMgr::ActiveMissionId() {
    HOTFIX_STATIC(GuideMgr, ActiveMissionId);
    Mission* mission = Mission::ActiveMission();
    // Without a mission or a row the id is 0, so hooks that compare it with 1 or 2 simply do not
    // match.
    const MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->id : 0;
}

int32_t GuideMgr::CurrentWaveId() {
    HOTFIX_STATIC(GuideMgr, CurrentWaveId);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

int32_t GuideMgr::CurWaveLeftMonsterCount() {
    HOTFIX_STATIC(GuideMgr, CurWaveLeftMonsterCount);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->GetCurWaveLeftMonsterCount() : 0;
}

void GuideMgr::CheckShowGuideAim(MonsterBase* monster) {
    HOTFIX_STATIC(GuideMgr, CheckShowGuideAim, monster);
    if (!monster) return;
    const int32_t missionId = ActiveMissionId();
    const int32_t waveId = CurrentWaveId();
    bool headOnly = false;
    if (missionId == 1 && waveId == 1) {
        headOnly = true;
    } else if (missionId == 2 && waveId == 3) {
        // With 6 enemies left the marker is shown, with 5 it is not.
        if (CurWaveLeftMonsterCount() <= 5) return;
    } else {
        return;
    }
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(AimMarkerPath);
    engine::GameObject* go = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
    if (!go) {
        engine::Log::Error(std::string("guide aim: ") + AimMarkerPath + " did not load");
        return;
    }
    UIMonsterHudAim* aim = go->GetComponent<UIMonsterHudAim>();
    // A marker component already on the instance is reused; one is added only when there is none.
    if (!aim) aim = go->AddComponent<UIMonsterHudAim>();
    engine::Transform* canvas = XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud);
    if (canvas && go->GetTransform()->Parent() != canvas) go->GetTransform()->SetParent(canvas, false);
    aim->SetActiveByCanvasGroup(true);
    aim->Show(monster, headOnly);
}

bool GuideMgr::OpenMirrorTips() {
    HOTFIX_STATIC(GuideMgr, OpenMirrorTips);
    Creature* hero = GamePlayer::ActiveCharacter();
    // A missing hero does not count as dead: the answer then depends on the mission and wave
    // alone.
    if (hero && hero->InDie()) return false;
    return ActiveMissionId() == 2 && CurrentWaveId() == 3;
}

void GuideMgr::GuideUseSkill() {
    HOTFIX_STATIC(GuideMgr, GuideUseSkill);
    if (IsFinished(9501)) return;
    // Returns without marking the step, so a later call can still show it once the skill button
    // exists.
    if (!XUI_Manager::GetInstance<UiSkillBtn>()) return;
    CharacterSkillData* skill = UiSkillBtn::GetCurrSkill();
    CharacterSkill* cast = skill ? skill->Skill.get() : nullptr;
    if (!cast || cast->InCast() || !cast->CanCastSkill()) {
        // With no skill, or one that is being cast or cannot be cast now, the step is given up for
        // good: marked finished without being shown.
        SetFinished(9501);
        return;
    }
    TryShowGuide(9501, nullptr);
}

bool GuideMgr::CustomBuffRows(int32_t poolId, bool isAd, std::vector<RougeLikePoolDeploy*>& rows) {
    HOTFIX_STATIC(GuideMgr, CustomBuffRows, poolId, isAd, rows);
    const int32_t missionId = ActiveMissionId();
    const MissionWaveDeploy* wave = MissionWaveDeploy::GetDeployByWaveId(missionId, CurrentWaveId());
    if (!wave) return false;
    // In mission 1 an ad choice still gets the scripted batch; from mission 2 on it is left to the
    // random draw.
    if (missionId > 1 && isAd) return false;
    if (!wave->customBuff || wave->customBuff->size() != 3) return false;
    // Rows are gathered aside, so the caller's list stays untouched when a later id turns out to
    // have no row.
    std::vector<RougeLikePoolDeploy*> found;
    for (int32_t id : *wave->customBuff) {
        RougeLikePoolDeploy* row = TableMgr::GetDeploy<RougeLikePoolDeploy>(id);
        if (!row) {
            // Half a scripted batch would offer fewer than three cards: draw at random instead.
            engine::Log::Error("定制buff的id没有对应的行:" + std::to_string(id) + ",本波随机抽取");
            return false;
        }
        // A row from another pool is only logged and still goes into the batch, unlike a missing
        // row, which drops it.
        if (row->poolId != poolId)
            engine::Log::Error("定制buff的id对应的pool:" + std::to_string(row->poolId) +
                               ",不属于本章的pool:" + std::to_string(poolId));
        found.push_back(row);
    }
    rows = std::move(found);
    return true;
}

// ---- Anchors ----

void GuideMgr::SetGuideButtonName(XUI_Button* button, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, SetGuideButtonName, button, name);
    if (!button) return;
    // Drops the names this button was registered under before, so it is listed under one name at
    // most: moving it from "A" to "B" removes "A". Entries whose button was destroyed read null,
    // never match here and stay.
    for (auto it = GuideButtons.begin(); it != GuideButtons.end();)
        it = it->second.Get() == button ? GuideButtons.erase(it) : std::next(it);
    // A name belongs to one button: registering a second button under it replaces the first in the
    // map.
    if (!name.empty()) GuideButtons[name] = button;
    ApplyAnchor(button, name);
}

void GuideMgr::SetGuideButtonName(engine::Component* widget, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, SetGuideButtonName, widget, name);
    // A button that arrives as a plain component is sent to the overload above, so it also enters
    // GuideButtons. Other widgets only get their GuideTarget changed.
    if (auto* button = widget ? widget->As<XUI_Button>() : nullptr) return SetGuideButtonName(button, name);
    ApplyAnchor(widget, name);
}

void GuideMgr::ApplyAnchor(engine::Component* widget, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, ApplyAnchor, widget, name);
    if (!widget) return;
    engine::GameObject* go = widget->GetGameObject();
    if (name.empty()) {
        if (GuideTarget* target = go->GetComponent<GuideTarget>()) engine::Object::Destroy(target);
        return;
    }
    std::vector<int32_t> ids;
    // Several steps may name the same widget, so the whole table is searched and every match is
    // kept.
    for (const GuideDeploy* row : TableMgr::GetTable<GuideDeploy>())
        if (row->button_name == name || row->rect_name == name) ids.push_back(row->id);
    if (ids.empty()) return;
    // An existing target is reused and its ids replaced, so registering a widget again does not
    // add a second GuideTarget.
    GuideTarget* target = go->GetComponent<GuideTarget>();
    if (!target) target = go->AddComponent<GuideTarget>();
    target->GuideId = std::move(ids);
}
