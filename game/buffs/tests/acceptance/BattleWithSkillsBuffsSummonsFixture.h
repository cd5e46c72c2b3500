#pragma once
// The battle of skills, buffs, summons and drops: the vehicles battle (mission 1, the armed
// hero in cover A of the AI battle scene, bundled tables and templates, controlled clock,
// seeded random) with a gunman, a zombie and a truck of the bundled rows fighting by their
// own AI, three drone slots on the hero and a first wave worth 1000 gold over 20 units.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterTruck.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemyskills/tests/acceptance/VehiclesTrucksAndSnipersFixture.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

// Units announced by "MonsterCreate", in order.
struct CreatedUnits {
    CreatedUnits() {
        units.clear();
        GameEventCenter::AddListener("MonsterCreate", &CreatedUnits::On);
    }
    ~CreatedUnits() { GameEventCenter::RemoveListener("MonsterCreate"); }
    static void On(const EventArg& a) { units.emplace_back(std::any_cast<MonsterBase*>(a)); }
    static inline std::vector<engine::Ref<MonsterBase>> units;
};

class BattleWithSkillsBuffsSummons : public VehiclesTrucksAndSnipers {
protected:
    ~BattleWithSkillsBuffsSummons() override {
        if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr(); waves && listedWave)
            std::erase(waves->WaveList, listedWave);
    }
    static constexpr int32_t GunmanRow = 1;
    static constexpr int32_t ZombieRow = 304;
    static constexpr int32_t TruckRow = 450;
    static constexpr int64_t WaveGold = 1000;
    static constexpr int32_t WaveUnits = 20;
    static constexpr int64_t Lethal = 100000000;

    // The battle with its three enemies born and walking in.
    void StartFight() {
        StartBattle(true);
        ASSERT_TRUE(hero);
        hero->StateMgr()->Set(EChrState::InFight, true);
        AddDroneSlots();
        Mission* mission = Mission::ActiveMission();
        ASSERT_TRUE(mission);
        MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
        ASSERT_TRUE(wave);
        // The wave's creation events plan WaveUnits units in all.
        if (const int32_t more = WaveUnits - wave->GetCurOriginMonsterCount(); more > 0)
            CombatTestKit::PlanWaveEnemies(wave, more);
        ASSERT_EQ(wave->GetCurOriginMonsterCount(), WaveUnits);
        if (wave->WaveId < 1) wave->WaveId = 1;
        // The battle scene's wave is the mission's only one.
        std::vector<MissionWaveRoot*>& list = MissionWaveMgr::WaveMgr()->WaveList;
        if (list.empty()) {
            list.push_back(wave);
            listedWave = wave;
        }
        const auto waves = static_cast<int64_t>(list.size());
        goldRow.TotalGoldCount = static_cast<int32_t>(WaveGold * waves);
        goldRow.IncreaseWaveCount = 1;
        goldRow.IncreaseGold = 0;
        mission->DropMgr()->_goldDropDeploy = &goldRow;
        gunman = Spawn<MonsterHuman>(GunmanRow, 0);
        zombie = Spawn<MonsterZombie>(ZombieRow, 1);
        truck = Spawn<MonsterTruck>(TruckRow, 2);
    }
    // Three slots beside and above the hero for his drones.
    void AddDroneSlots() {
        CommonSlotBind* bind = hero->SlotBind();
        ASSERT_TRUE(bind);
        const engine::Vector3 at[] = {{-1.5f, 2, 0}, {1.5f, 2, 0}, {0, 2.8f, -1}};
        int k = 0;
        for (auto* field : {&bind->OtherSlot1, &bind->OtherSlot2, &bind->OtherSlot3}) {
            engine::GameObject* node = engine::GameObject::Create("DroneSlot");
            node->GetTransform()->SetParent(hero->GetTransform(), false);
            node->GetTransform()->SetLocalPosition(at[k++]);
            *field = node->GetTransform();
        }
    }
    // One body shot of `attack` from the hero.
    void HeroShoots(Creature* victim, int64_t attack) {
        victim->Hit(hero, 1, hero->Center(), DamageParamPool::Create(1, attack, hero), EDamageType::Bullet);
    }
    // Units of the scene made by the creator, alive and out of the pool.
    static std::vector<MonsterBase*> MadeBy(uint64_t creatorUid) {
        return MonsterBase::EntitySet.Find([creatorUid](MonsterBase* m) {
            return engine::IsAlive(m) && !m->InCache && m->CreatorUid() == creatorUid;
        });
    }

    MissionGoldDropDeploy goldRow;
    MissionWaveRoot* listedWave = nullptr;
    MonsterHuman* gunman = nullptr;
    MonsterZombie* zombie = nullptr;
    MonsterTruck* truck = nullptr;
};
