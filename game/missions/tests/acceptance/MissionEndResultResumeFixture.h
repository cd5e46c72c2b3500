#pragma once
// Street missions played on the bundled content through the scene flow, with every enemy
// killed a second after it appears.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/storage/SaveDataMgr.h"

class MissionEndResultResume : public MissionContentFixture {
protected:
    struct PendingKill {
        engine::Ref<MonsterBase> unit;
        uint64_t uniqueId = 0;
        float dueAt = 0;
    };

    void SetUp() override {
        MissionContentFixture::SetUp();
        pending_ = &kills;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        pending_ = nullptr;
        MissionContentFixture::TearDown();
    }
    // Frames with the storage layer's tick after each, as the game world runs it.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            SaveDataMgr::Update();
        }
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

    std::vector<PendingKill> kills;

private:
    static void OnMonsterCreate(const EventArg& arg) {
        if (!pending_) return;
        if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit)
            pending_->push_back({engine::Ref<MonsterBase>(*unit), (*unit)->UniqueId, engine::Time::GameTime() + 1.0f});
    }
    static inline std::vector<PendingKill>* pending_ = nullptr;
};
