// Mission 1 from the fight button to its win on the bundled content: the scene loads
// behind the loading view, the region variant the device hash chooses plays its three
// waves, every enemy the wave script creates is killed a second after it appears, and the
// mission is won after the third wave.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

// What the fight looked like, in the order it happened.
struct Journal {
    std::vector<std::string> events;  // "WaveStart", "MonsterCreate", "MonsterDie", "WaveEnd"
    int created = 0;
    int died = 0;
};

Journal* journal = nullptr;
// Enemies waiting for their death: the unit, its identity when it appeared and when it dies.
struct PendingKill {
    engine::Ref<MonsterBase> unit;
    uint64_t uniqueId = 0;
    float dueAt = 0;
};
std::vector<PendingKill>* pending = nullptr;

void OnWaveStart(const EventArg&) { journal->events.push_back("WaveStart"); }
void OnWaveEnd(const EventArg&) { journal->events.push_back("WaveEnd"); }
void OnMonsterCreate(const EventArg& arg) {
    journal->events.push_back("MonsterCreate");
    ++journal->created;
    if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit)
        pending->push_back({engine::Ref<MonsterBase>(*unit), (*unit)->UniqueId, engine::Time::GameTime() + 1.0f});
}
void OnMonsterDie(const EventArg&) {
    journal->events.push_back("MonsterDie");
    ++journal->died;
}

class WaveScriptPlaysToSuccess : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        journal = &seen;
        pending = &kills;
        GameEventCenter::AddListener("WaveStart", &OnWaveStart);
        GameEventCenter::AddListener("WaveEnd", &OnWaveEnd);
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameEventCenter::AddListener(GameEventName::MonsterDie, &OnMonsterDie);
        // Two variants: a hash of 1 chooses the second.
        GameWorld::CRC32 = 1;
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("WaveStart", &OnWaveStart);
        GameEventCenter::RemoveListener("WaveEnd", &OnWaveEnd);
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameEventCenter::RemoveListener(GameEventName::MonsterDie, &OnMonsterDie);
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
        journal = nullptr;
        pending = nullptr;
    }

    static UiLoadingView* LoadingView() {
        std::vector<UiLoadingView*> open = engine::GameObject::FindObjectsOfType<UiLoadingView>();
        return open.empty() ? nullptr : open.front();
    }
    // Kills the enemies whose second is up (a unit pooled or spawned again meanwhile is left).
    void KillDue() {
        const float now = engine::Time::GameTime();
        for (PendingKill& k : kills) {
            MonsterBase* unit = k.unit.Get();
            if (k.dueAt < 0 || now < k.dueAt) continue;
            k.dueAt = -1;
            if (unit && unit->UniqueId == k.uniqueId && !unit->InDie())
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }
    // The wave roots of one variant that are shown.
    static int ActiveWaves(engine::GameObject* variant) {
        int n = 0;
        for (MissionWaveRoot* w : variant->GetComponentsInChildren<MissionWaveRoot>(true))
            n += w->GetGameObject()->ActiveInHierarchy();
        return n;
    }

    Journal seen;
    std::vector<PendingKill> kills;
};

}  // namespace

TEST_F(WaveScriptPlaysToSuccess, RegionBPlaysThreeWavesAndTheMissionIsWon) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);

    // Loading: the loading view's progress, in order, up to the mission's start.
    std::vector<float> progress;
    Mission* mission = nullptr;
    const auto started = [&] { return mission && Mission::InitFinish && MissionWaveMgr::WaveMgr()->StartedWave == 1; };
    for (int i = 0; i < 900; ++i) {
        UiLoadingView* view = LoadingView();
        if (view) {
            const float p = view->Process();
            if (progress.empty() || progress.back() != p) progress.push_back(p);
        }
        if (started() && (!view || progress.back() == 1.0f)) break;
        Step(1);
        mission = Mission::ActiveMission();
    }
    ASSERT_TRUE(mission) << "the mission never loaded";
    ASSERT_TRUE(Mission::InitFinish);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end()) << "the scene's half";

    engine::GameObject* regionA = engine::GameObject::Find("region_a");
    engine::GameObject* regionB = engine::GameObject::Find("region_b");
    ASSERT_TRUE(regionB) << "region_b shown";
    EXPECT_FALSE(regionA) << "region_a hidden";
    ASSERT_EQ(MissionWaveMgr::WaveMgr()->GetGameObject(), regionB);
    // The resume point of a fresh start: wave 1, at once.
    EXPECT_EQ(MissionDataMgr::Data().LastWaveId, 1);
    std::vector<int32_t> resumePoints{MissionDataMgr::Data().LastWaveId};

    // The fight: one queue piece per late frame at most, one wave shown at a time.
    std::map<int32_t, int32_t> resumePointAtStart;
    int32_t lastWave = 0;
    size_t queued = mission->MonsterCreateQueue()->_singleList.size();
    for (int i = 0; i < 30 * 180 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        KillDue();
        if (const int32_t point = MissionDataMgr::Data().LastWaveId; point > 0 && point != resumePoints.back())
            resumePoints.push_back(point);
        const size_t now = mission->MonsterCreateQueue()->_singleList.size();
        EXPECT_LE(queued, now + 1) << "two queue pieces in one late frame";
        queued = now;
        EXPECT_LE(ActiveWaves(regionB), 1);
        if (MissionWaveRoot* cur = MissionWaveMgr::WaveMgr()->CurWave; cur && cur->WaveId != lastWave) {
            lastWave = cur->WaveId;
            resumePointAtStart[lastWave] = MissionDataMgr::Data().LastWaveId;
        }
    }
    ASSERT_EQ(mission->SucceededAt, (std::vector<int32_t>{3})) << "the mission is won after wave 3";

    // Per wave: its start, its creations, as many deaths, its end.
    std::vector<std::vector<std::string>> waves;
    for (const std::string& e : seen.events) {
        if (e == "WaveStart") waves.emplace_back();
        if (!waves.empty()) waves.back().push_back(e);
    }
    ASSERT_EQ(waves.size(), 3u);
    for (size_t w = 0; w < waves.size(); ++w) {
        const auto count = [&](const char* name) { return std::count(waves[w].begin(), waves[w].end(), name); };
        EXPECT_EQ(count("WaveEnd"), 1) << "wave " << w + 1;
        EXPECT_EQ(waves[w].back(), "WaveEnd") << "wave " << w + 1;
        // Waves 1 and 3: two groups of two and three slots, and the elite gunman or the medic;
        // wave 2: a group of two slots, the rocket, suicide and C4 bandits and a drop creator,
        // which is not counted and never dies.
        const int created[] = {6, 6, 6};
        const int died[] = {6, 5, 6};
        EXPECT_EQ(count("MonsterCreate"), created[w]) << "wave " << w + 1;
        EXPECT_EQ(count("MonsterDie"), died[w]) << "wave " << w + 1;
    }
    // Resume points: wave 1 at the start, then 2 and 3; none after the last wave.
    EXPECT_EQ(resumePoints, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(resumePointAtStart[2], 2) << "wave 2's point is recorded before it starts";
}
