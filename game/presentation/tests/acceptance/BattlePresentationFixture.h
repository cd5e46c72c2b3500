#pragma once
// Mission 1 on the bundled content, for the battle-presentation checks: the bundled content
// mounted as the boot scene-flow tests do, region_b chosen, the sound service fresh, its
// listener and the effect pools made as the launcher makes them, and every enemy killed a
// second after it appears (KillDue, called each frame by the test).

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GameWorld.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMain.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundListenter.h"

namespace battle_presentation {

struct PendingKill {
    engine::Ref<MonsterBase> unit;
    uint64_t uniqueId = 0;
    float dueAt = 0;
};
inline std::vector<PendingKill>* pending = nullptr;

inline void OnMonsterCreate(const EventArg& arg) {
    if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit)
        pending->push_back({engine::Ref<MonsterBase>(*unit), (*unit)->UniqueId, engine::Time::GameTime() + 1.0f});
}

}  // namespace battle_presentation

class BattlePresentation : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        Sound::ResetForTesting();
        SoundListenter::Init();  // as the launcher does
        EffectFactory::Init();
        battle_presentation::pending = &kills;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &battle_presentation::OnMonsterCreate);
        GameWorld::CRC32 = 1;
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &battle_presentation::OnMonsterCreate);
        MissionContentFixture::TearDown();
        GameWorld::CRC32 = 0;
        battle_presentation::pending = nullptr;
        Sound::ResetForTesting();
    }
    void KillDue() {
        using battle_presentation::PendingKill;
        const float now = engine::Time::GameTime();
        for (PendingKill& k : kills) {
            MonsterBase* unit = k.unit.Get();
            if (k.dueAt < 0 || now < k.dueAt) continue;
            k.dueAt = -1;
            if (unit && unit->UniqueId == k.uniqueId && !unit->InDie())
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
        }
    }
    // The rig's motor of this frame, added to the sequence when it changed.
    void Track(std::vector<int32_t>& motors) {
        CameraMain* camera = CameraMain::Instance();
        CameraController* rig = camera ? camera->CameraController.Get() : nullptr;
        if (!rig) return;
        const int32_t m = rig->ActiveMotorIndex();
        if (motors.empty() || motors.back() != m) motors.push_back(m);
    }

    std::vector<battle_presentation::PendingKill> kills;
};
