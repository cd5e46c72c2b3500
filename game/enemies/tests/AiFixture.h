#pragma once
// The enemy AI's fixture: the combat kit with an AI table of a few action groups for the
// unit type AiFixture::UnitId, region groups built in code (one object per group, one
// child per stand position), and units with an AI owner made by hand. Without a
// navigation graph every path move arrives at once, so a walk is read from the worker.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"

// A fixed idle-time bonus of the hero.
class IdleTimeRule : public FightTriggerBase {
public:
    float bonus = 0;
    float OnCalcAddMonsterIdleTime() override { return bonus; }
};

class AiFixture : public ::testing::Test {
public:
    static constexpr int32_t UnitId = 900;

protected:
    // Groups 0 to 6 of the unit type; 1 casts skills 3 and 5; follow-ups: 4 names 1, 5
    // itself, 6 names 0.
    static std::string AiTable() {
        return "Id\tname\tCoverCast\tMovingCast\tIndexId\tbelongId\tIdleTime\tActions\tNextAction\r\n"
               "1\tshoot\t0\t0\t1\t900\t4\t3,5\t-1\r\n"
               "2\tcover\t1\t1\t2\t900\t0\t3\t-1\r\n"
               "3\topen\t-1\t0\t3\t900\t2\t3\t-1\r\n"
               "4\tchain\t0\t0\t4\t900\t1\t3\t1\r\n"
               "5\tother\t0\t0\t1\t901\t9\t3\t-1\r\n"
               "6\trepeat\t0\t0\t5\t900\t0\t3\t5\r\n"
               "7\tzero\t0\t0\t0\t900\t0\t4\t-1\r\n"
               "8\ttozero\t0\t0\t6\t900\t0\t3\t0\r\n";
    }

    AiFixture()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_ai", AiTable()}}) {}
    ~AiFixture() override { GamePlayer::SetActiveCharacter(nullptr); }

    // A unit of the AI table's type at pos with a fresh, initialised AI owner; the row's
    // move columns are the caller's to set before SetAIParam.
    template <class T = MonsterBase>
    T* Unit(const engine::Vector3& pos = {}, const std::string& name = "Unit") {
        T* unit = nullptr;
        if constexpr (std::is_same_v<T, TestHuman>) unit = (kit.SpawnHuman({.name = name, .position = pos}));
        else unit = (kit.SpawnMonster({.name = name, .position = pos}));
        unit->Deploy()->id = UnitId;
        unit->SetAiMgr(std::make_unique<MonsterAiMgr>());
        unit->AiMgr()->Init(unit);
        return unit;
    }

    // A group whose stand positions are at the points, in order.
    MissionBaseRegionGroup* Group(const std::string& name, std::initializer_list<engine::Vector3> points) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* group = go->AddComponent<MissionBaseRegionGroup>();
        int i = 0;
        for (const engine::Vector3& p : points) {
            engine::GameObject* child = engine::GameObject::Create(name + "/" + std::to_string(i++));
            child->GetTransform()->SetParent(go->GetTransform());
            child->GetTransform()->SetPosition(p);
            group->PosGroup.push_back(child->AddComponent<MissionBaseRegion>());
        }
        return group;
    }
    static RegionGroupListPtr List(std::initializer_list<MissionBaseRegionGroup*> groups) {
        auto list = std::make_shared<RegionGroupList>();
        for (MissionBaseRegionGroup* g : groups) list->push_back(g);
        return list;
    }

    CombatTestKit kit;
};
