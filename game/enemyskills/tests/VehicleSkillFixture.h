#pragma once
// The vehicle and rocket skills' tests: the test's own skill table over the bundled tables
// and templates, a hero at (0, 0, 10) as every unit's enemy, vehicles with sons in their
// slots, and the skills a test loads (destroyed with it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"

class VehicleSkillFixture : public ::testing::Test {
protected:
    explicit VehicleSkillFixture(std::string skillTable)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", std::move(skillTable)}}) {
        engine::Time::SetTimeScale(1);
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 10}});
        GamePlayer::SetActiveCharacter(hero);
    }
    ~VehicleSkillFixture() override {
        for (std::unique_ptr<MonsterSkill>& s : skills) MonsterSkill::Destroy(s.get());
        GamePlayer::SetActiveCharacter(nullptr);
    }

    template <class T>
    T* Load(int32_t row, MonsterBase* unit) {
        std::unique_ptr<MonsterSkill> owned = MonsterSkill::Load(row, unit);
        auto* skill = dynamic_cast<T*>(owned.get());
        EXPECT_TRUE(skill) << row;
        if (skill) skills.push_back(std::move(owned));
        return skill;
    }
    MonsterBase* AddSon(MonsterBase* father, int32_t slot) {
        MonsterBase* son = kit.SpawnMonster({.name = "Son" + std::to_string(slot), .position = {0, 6, 0}});
        son->SlotId = static_cast<CommonSlot>(slot);
        father->SonMonster.emplace_back(son);
        return son;
    }
    // One frame: the world, then the skill's update (its unit's current skill).
    void Frame(MonsterSkill* skill, int n = 1) {
        for (int i = 0; i < n; ++i) {
            kit.Step();
            skill->Update();
        }
    }

    BundledResources resources;
    CombatTestKit kit;
    TestCreature* hero = nullptr;
    std::vector<std::unique_ptr<MonsterSkill>> skills;
};
