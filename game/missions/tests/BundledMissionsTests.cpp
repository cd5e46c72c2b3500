// The bundled street missions played by the hero alone: each is entered as the fight
// button does, auto-play and auto-select are switched on once the mission has started,
// and nothing else touches the fight. Every wave must start in order and the mission must
// be won within a bounded number of frames, each wave short.

#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/SaveDataMgr.h"

namespace {

// One bundled mission: its id (its street mission has the same id), its waves and the
// device hash that picks its region variant.
struct Bundled {
    int32_t mission;
    int32_t waves;
    uint32_t deviceHash = 0;
};

// What the fight looked like, wave by wave.
struct WaveLog {
    int32_t waveId = 0;
    float startedAt = 0;  // game time
    float endedAt = -1;
    int created = 0;
    int died = 0;
};
std::vector<WaveLog>* g_log = nullptr;

int32_t CurrentWave() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}
void OnWaveStart(const EventArg&) { g_log->push_back({CurrentWave(), engine::Time::GameTime()}); }
void OnWaveEnd(const EventArg&) {
    if (!g_log->empty()) g_log->back().endedAt = engine::Time::GameTime();
}
void OnMonsterCreate(const EventArg& arg) {
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    if (!g_log->empty() && unit && *unit && (*unit)->Deploy() && (*unit)->Deploy()->calcWaveCount > 0)
        ++g_log->back().created;
}
void OnMonsterDie(const EventArg&) {
    if (!g_log->empty()) ++g_log->back().died;
}

class BundledMissions : public MissionContentFixture, public ::testing::WithParamInterface<Bundled> {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        // The buff draws between waves seed from the wall clock: one instant, one fight.
        engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 10, 12, 0, 0));
        // The auto-attack's clocks count on a former test's engine.
        MissionAutoAttackMgr::Reset();
        // A new account's equipment: the starting gun in the bag, put on as the arsenal does.
        EquipDataMgr::ResetForTesting();
        EquipDataMgr::CreateEmptyData(0);
        ASSERT_FALSE(EquipDataMgr::Data()->BagEquipData.empty());
        EquipDataMgr::AutoEquipFromBag(EquipDataMgr::Data()->BagEquipData.front());
        ASSERT_GT(EquipDataMgr::GetEquipGunId(), 0);
        g_log = &log;
        GameEventCenter::AddListener("WaveStart", &OnWaveStart);
        GameEventCenter::AddListener("WaveEnd", &OnWaveEnd);
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameEventCenter::AddListener(GameEventName::MonsterDie, &OnMonsterDie);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("WaveStart", &OnWaveStart);
        GameEventCenter::RemoveListener("WaveEnd", &OnWaveEnd);
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        GameEventCenter::RemoveListener(GameEventName::MonsterDie, &OnMonsterDie);
        MissionAutoPlayMgr::StopAutoPlay();
        MissionAutoPlayMgr::StopAutoSelect();
        MissionContentFixture::TearDown();
        engine::WallClock::Reset();
        GameWorld::CRC32 = 0;
        g_log = nullptr;
    }
    // A frame followed by the storage layer's tick, as the game world runs it.
    void Tick() {
        Step(1);
        SaveDataMgr::Update();
    }

    std::vector<WaveLog> log;
};

// Frames of 1/30 s for a whole mission: four waves of at most a minute of game time each,
// banners and choices between them, at a time scale of 1 (auto-play speeds it up).
constexpr int MissionFrameBudget = 30 * 60 * 5;
constexpr float LongestWaveSeconds = 60;

TEST_P(BundledMissions, TheHeroOnAutoPlayWinsEveryWave) {
    const Bundled m = GetParam();
    const MissionDeploy* row = TableMgr::GetDeploy<MissionDeploy>(m.mission);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->WaveCount, m.waves);
    GameWorld::CRC32 = m.deviceHash;

    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, m.mission, m.mission, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
            return Mission::ActiveMission() && Mission::InitFinish && waves && waves->StartedWave == 1;
        },
        900))
        << "mission " << m.mission << " never started";
    Mission* mission = Mission::ActiveMission();
    // As the HUD's two buttons do once the mission allows them.
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay && MissionAutoPlayMgr::LogicAutoPlay);
    EXPECT_TRUE(MissionAutoPlayMgr::AutoSelect && MissionAutoPlayMgr::LogicAutoSelect);

    hp::ScopedPatch deaths("Mission.OnLocalCharacterDie", [](hp::Call& call) { call.Body(); });
    int frames = 0;
    for (; frames < MissionFrameBudget && mission->SucceededAt.empty() && deaths.calls == 0; ++frames) Tick();
    for (const WaveLog& w : log)
        std::printf("mission %d wave %d: %.1f s, %d of %d enemies died\n", m.mission, w.waveId,
                    (w.endedAt < 0 ? engine::Time::GameTime() : w.endedAt) - w.startedAt, w.died, w.created);
    std::printf("mission %d: %d frames, %.1f s of game time\n", m.mission, frames, engine::Time::GameTime());

    EXPECT_EQ(deaths.calls, 0) << "the hero died";
    ASSERT_EQ(mission->SucceededAt, (std::vector<int32_t>{m.waves})) << "mission " << m.mission << " not won";
    ASSERT_EQ(static_cast<int32_t>(log.size()), m.waves);
    for (int32_t i = 0; i < m.waves; ++i) {
        const WaveLog& w = log[i];
        EXPECT_EQ(w.waveId, i + 1);
        EXPECT_GT(w.created, 0) << "wave " << w.waveId;
        EXPECT_GE(w.endedAt, w.startedAt) << "wave " << w.waveId << " never ended";
        EXPECT_LE(w.endedAt - w.startedAt, LongestWaveSeconds) << "wave " << w.waveId;
    }
}

std::string BundledName(const ::testing::TestParamInfo<Bundled>& info) {
    return "Mission" + std::to_string(info.param.mission) + "Variant" + std::to_string(info.param.deviceHash + 1);
}

INSTANTIATE_TEST_SUITE_P(StreetMissions, BundledMissions,
                         ::testing::Values(Bundled{1, 3}, Bundled{1, 3, 1}, Bundled{2, 3}, Bundled{3, 4}), BundledName);

}  // namespace
