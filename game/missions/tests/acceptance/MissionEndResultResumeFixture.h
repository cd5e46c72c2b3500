#pragma once
// The end of a fight and its records on the bundled content: the scene-flow fixture's fast
// engine with the storage layer's tick after each frame (as the game world runs it), the
// fight button's entry into a mission, and a killer that ends every enemy the wave script
// creates a second after it appears. The screens of the end of a fight are the recording
// ones, reset for each run.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UiMissionDead.h"

class MissionEndResultResume : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        UiMissionDead::ResetForTesting();
        UIMissionEnd::ResetForTesting();
        UIMissionWin::ResetForTesting();
        current_ = this;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        current_ = nullptr;
        UIMissionWin::ResetForTesting();
        UIMissionEnd::ResetForTesting();
        UiMissionDead::ResetForTesting();
        GamePause::Revert();
        MissionContentFixture::TearDown();
    }

    // The fight button's entry; true once the mission runs its first wave.
    bool EnterMission(int32_t streetId, int32_t streetMissionId, int32_t missionId) {
        Step(40);  // past the fight button's click interval
        SceneLoader::EnterMission(streetId, streetMissionId, missionId, nullptr);
        return StepUntil(
            [] {
                MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
                return Mission::ActiveMission() && Mission::InitFinish && waves && waves->StartedWave == 1;
            },
            900);
    }
    // Steps frames, ending due enemies, until done (false when it never came).
    bool PlayUntil(const std::function<bool()>& done, int frames = 30 * 180) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Tick();
            KillDue();
        }
        return done();
    }
    static int32_t CurrentWave() {
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    }

    // Frames, each followed by the storage layer's tick.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            SaveDataMgr::Update();
        }
    }
    // Kills the enemies whose second is up (a unit pooled or spawned again meanwhile is left).
    void KillDue() {
        if (!killing) return;
        const float now = engine::Time::GameTime();
        for (PendingKill& k : kills_) {
            MonsterBase* unit = k.unit.Get();
            if (k.dueAt < 0 || now < k.dueAt) continue;
            k.dueAt = -1;
            if (unit && unit->UniqueId == k.uniqueId && !unit->InDie())
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }

    // Enemies stay alive while false.
    bool killing = true;

private:
    struct PendingKill {
        engine::Ref<MonsterBase> unit;
        uint64_t uniqueId = 0;
        float dueAt = 0;
    };

    static void OnMonsterCreate(const EventArg& arg) {
        if (!current_) return;
        if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit)
            current_->kills_.push_back(
                {engine::Ref<MonsterBase>(*unit), (*unit)->UniqueId, engine::Time::GameTime() + 1.0f});
    }
    static inline MissionEndResultResume* current_ = nullptr;
    std::vector<PendingKill> kills_;
};
