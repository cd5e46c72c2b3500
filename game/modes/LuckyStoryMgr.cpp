/*
 * Runs a wave's chain of event panels one step at a time. ShowUI stores the steps and the closing
 * action; each step then draws a type and opens its panel with the action from StepFinished. When
 * the panel calls that action, OneUIFinish moves Index on and opens the next step or ends the
 * chain, so the chain waits as long as a panel stays silent. The random event step depends on the
 * current wave's pool and the hero's hit points, and can end the chain early. Index, Types and
 * AllFinishAction describe one chain at a time.
 */
#include "game/modes/LuckyStoryMgr.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/ui/panels/UIAdTryWeapon.h"
#include "game/ui/panels/UILuckyAngel.h"
#include "game/ui/panels/UILuckyDevil.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/UITrySkill.h"
#include "game/ui/panels/UITryWeapon.h"

LuckyStoryMgr::LuckyStoryMgr(Mission* mission) : _mission(mission) {}

void LuckyStoryMgr::ShowUI(int32_t waveId, const std::vector<StoryWeight>& types, Action allFinishAction) {
    HOTFIX(LuckyStoryMgr, ShowUI, waveId, types, allFinishAction);
    if (!GotDict) GotDict.emplace();
    // A wave with no steps, or one already in GotDict, still runs the action, so the caller goes
    // on either way.
    if (types.empty() || GotDict->count(waveId) > 0) {
        if (allFinishAction) allFinishAction();
        return;
    }
    Index = 0;
    Types = types;
    AllFinishAction = std::move(allFinishAction);
    ShowNextUI(RandomType(Types[0]));
    // Tested again because ShowNextUI can run the chain to its end before it returns, for example
    // on an unknown type in the last step, and the closing action may lead to OnDestroy, which
    // drops the map.
    if (GotDict) (*GotDict)[waveId] = true;
}

int32_t LuckyStoryMgr::RandomType(const StoryWeight& weight) {
    HOTFIX(LuckyStoryMgr, RandomType, weight);
    int32_t sum = 0;
    for (int32_t w : weight.weights) sum += w;
    const int32_t a = engine::Random::Range(0, sum);
    int32_t total = 0;
    for (size_t i = 0; i < weight.weights.size() && i < weight.ids.size(); ++i) {
        total += weight.weights[i];
        if (total >= a) return weight.ids[i];
    }
    // ShowNextUI knows no type 0, so an entry without weights is logged and counted as a finished
    // step.
    return 0;
}

LuckyStoryMgr::Action LuckyStoryMgr::StepFinished() {
    HOTFIX(LuckyStoryMgr, StepFinished);
    // The panel may report after the mission has gone: then there is nothing to go on with.
    if (!_mission) return [this] { OneUIFinish(); };
    // The action holds the mission and not this manager, which can be dropped while the panel is
    // open; the manager is looked up again when the panel reports.
    engine::Ref<Mission> mission = _mission;
    return [mission] {
        if (Mission* alive = mission.Get()) alive->LuckyStoryMgr()->OneUIFinish();
    };
}

void LuckyStoryMgr::ShowNextUI(int32_t type) {
    HOTFIX(LuckyStoryMgr, ShowNextUI, type);
    switch (type) {
        case 1: ShowTryWeapon(); break;
        case 2: ShowZhuanpan(); break;
        case 3: ShowDemon(); break;
        case 4: ShowAngel(); break;
        case 5: TryShowEvent(); break;
        case 6: ShowTrySkill(); break;
        case 7: ShowAdTryWeapon(); break;
        default:
            // No panel would ever report back: count the step as done so the wave goes on.
            Dbg::LogWarning("LuckyStoryMgr: unknown lucky event type " + std::to_string(type) + ", step skipped");
            OneUIFinish();
            break;
    }
}

void LuckyStoryMgr::OneUIFinish() {
    HOTFIX(LuckyStoryMgr, OneUIFinish);
    // Each step has to report exactly once, since every call moves the chain on. With three steps,
    // the report of the last one takes Index from 2 to 3 and the chain ends.
    ++Index;
    if (Index >= 0 && Index < static_cast<int32_t>(Types.size())) {
        ShowNextUI(RandomType(Types[Index]));
        return;
    }
    Finish();
}

void LuckyStoryMgr::Finish() {
    HOTFIX(LuckyStoryMgr, Finish);
    if (AllFinishAction) AllFinishAction();
}

void LuckyStoryMgr::TryShowEvent() {
    HOTFIX(LuckyStoryMgr, TryShowEvent);
    Mission* mission = Mission::ActiveMission();
    const ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    const MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    const MissionWaveDeploy* waveRow = deploy && wave ? MissionWaveDeploy::GetDeployByWaveId(deploy->id, wave->WaveId)
                                                      : nullptr;
    const int32_t poolId = waveRow ? waveRow->event_pool_id : 0;
    const LuckyEventPoolDeploy* pool = TableMgr::GetDeploy<LuckyEventPoolDeploy>(poolId);
    // Without a wave row the id is 0. A pool that is not found ends the whole chain, not just this
    // step: later entries of Types are not played.
    if (!pool) {
        Finish();
        Dbg::LogError("lucky_event_pool没有该event_pool_id:" + std::to_string(poolId));
        return;
    }
    // A rate of 1 or more needs no draw and neither reads nor sets bEnterRandomStory, so such a
    // pool can show an event on wave after wave.
    if (pool->rate >= 1) {
        const int32_t eventId = GetEventId(pool);
        if (eventId != 0) {
            ShowEvent(eventId);
            return;
        }
    } else {
        const float r = engine::Random::Range(0.0f, 1.0f);
        bEnterRandomStory = MissionDataMgr::Data().BEnterRandomStory;
        if (r <= pool->rate && !bEnterRandomStory) {
            const int32_t eventId = GetEventId(pool);
            // Set before the id is tested, so a draw that yields no event sets it too. Only the
            // class-wide copy changes here.
            bEnterRandomStory = true;
            if (eventId != 0) {
                ShowEvent(eventId);
                return;
            }
        }
    }
    // A random step that shows nothing ends the whole chain.
    Finish();
}

int32_t LuckyStoryMgr::GetEventId(const LuckyEventPoolDeploy* pool) {
    HOTFIX(LuckyStoryMgr, GetEventId, pool);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero || !pool) return 0;
    const CreatureAttrMgr* attr = hero->AttrMgr();
    const float full = static_cast<float>(attr->GetFullHp());
    const float f = static_cast<float>(attr->GetCurHp()) / full;
    // condition_hp is a fraction: at 0.3, a hero with 200 of 1000 hit points (0.2) gets the fixed
    // event_id, one with 500 (0.5) a weighted draw from event_pool.
    if (pool->condition_hp > f) return pool->event_id;
    return GetRandomEventId(pool);
}

int32_t LuckyStoryMgr::GetRandomEventId(const LuckyEventPoolDeploy* pool) {
    HOTFIX(LuckyStoryMgr, GetRandomEventId, pool);
    _randomEventList.clear();
    if (!pool) return 0;
    float sum = 0;
    for (const std::vector<int32_t>& pair : pool->event_pool) {
        if (pair.size() < 2) continue;
        _randomEventList.push_back(pair[0]);
        sum += static_cast<float>(pair[1]);
    }
    const float r = engine::Random::Range(0.0f, sum);
    float lower = 0;
    for (const std::vector<int32_t>& pair : pool->event_pool) {
        // Short entries are skipped in both loops, so the ranges add up to the same sum. Pairs
        // {11, 30} and {12, 70} give event 11 for r from 0 up to but not including 30, and 12 from
        // 30 up to 100; r = 100 falls through to 0.
        if (pair.size() < 2) continue;
        const float upper = lower + static_cast<float>(pair[1]);
        if (r >= lower && r < upper) return pair[0];
        lower = upper;
    }
    return 0;
}

void LuckyStoryMgr::ShowEvent(int32_t eventId) {
    HOTFIX(LuckyStoryMgr, ShowEvent, eventId);
    UILuckyEvent::Show(eventId, StepFinished());
}

// Like the other Show methods here, returns without waiting for the player; the chain goes on only
// through the action handed to the panel.
void LuckyStoryMgr::ShowTryWeapon() {
    HOTFIX(LuckyStoryMgr, ShowTryWeapon);
    UITryWeapon::ShowInfo(StepFinished());
}

void LuckyStoryMgr::ShowZhuanpan() {
    HOTFIX(LuckyStoryMgr, ShowZhuanpan);
    UILuckyZhuanPan::ShowInfo(StepFinished());
}

void LuckyStoryMgr::ShowDemon() {
    HOTFIX(LuckyStoryMgr, ShowDemon);
    UILuckyDevil::ShowInfo(StepFinished());
}

void LuckyStoryMgr::ShowAngel() {
    HOTFIX(LuckyStoryMgr, ShowAngel);
    UILuckyAngel::ShowInfo(StepFinished());
}

void LuckyStoryMgr::ShowTrySkill() {
    HOTFIX(LuckyStoryMgr, ShowTrySkill);
    UITrySkill::ShowInfo(StepFinished());
}

void LuckyStoryMgr::ShowAdTryWeapon() {
    HOTFIX(LuckyStoryMgr, ShowAdTryWeapon);
    UIAdTryWeapon::Show(StepFinished());
}

void LuckyStoryMgr::OnDestroy() {
    HOTFIX(LuckyStoryMgr, OnDestroy);
    // Only the wave marks go. A later ShowUI starts with an empty map, so waves already played
    // could run their chain again.
    GotDict.reset();
}
