#pragma once
// A unit of row 900 with its skill rows, a hero as its enemy and a mission whose enemy-fire
// limiter the tests drive; patch counters for the calls the bursts make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace skilltest {

constexpr int32_t UnitRow = 900;

// Row 900's skills by index: 1 plain burst 901 (range (0, 30], Cd 2; 903 repeats index 1),
// 2 an unknown class 902 (range (5, 20]), 3 a class that is no skill 904, 4 walking burst
// 905, 5 shield burst 906, 6 flame burst 907, 7 cover burst 908. 910 belongs to row 777;
// row 778 lists index 2 (911) before index 1 (912).
inline std::string SkillTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    t += "901\tHumanShoot\tShoot\t1.5\t900\t1\t0\t30\t2\t7\t{\"ShootTime\":1.5,\"HitRate\":0.6}\r\n";
    t += "902\tNoSuchThing\tShoot\t1\t900\t2\t5\t20\t0\t1\t\r\n";
    t += "903\tHumanShoot\tShoot\t1\t900\t1\t0\t0\t0\t1\t\r\n";
    t += "904\tNotA\tShoot\t1\t900\t3\t0\t0\t0\t1\t\r\n";
    t += "905\tHumanMovingShoot\tShoot\t1\t900\t4\t0\t0\t0\t1\t{\"ShootTime\":1,\"HitRate\":1}\r\n";
    t +=
        "906\tHumanShieldShoot\tShoot\t1\t900\t5\t0\t0\t0\t1\t{\"ShootTime\":1,\"HitRate\":1,\"ShootEndTime\":0.5}\r\n";
    t += "907\tHumanFireShoot\tShoot\t1\t900\t6\t0\t0\t0\t1\t{\"ShootTime\":1.3,\"Range\":2}\r\n";
    t += "908\tHumanShootCover\tShoot\t1\t900\t7\t0\t0\t0\t1\t{\"ShootTime\":1,\"BuffId\":1}\r\n";
    t += "910\tHumanShoot\tShoot\t1\t777\t1\t0\t0\t0\t1\t\r\n";
    t += "911\tHumanShoot\tShoot\t1\t778\t2\t0\t0\t0\t1\t\r\n";
    t += "912\tHumanShoot\tShoot\t1\t778\t1\t0\t0\t0\t1\t\r\n";
    return t;
}

// Counts the calls of one patched method and the game time of each.
template <int N>
struct CallLog {
    explicit CallLog(const char* name) : name_(name) {
        times.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            times.push_back(engine::Time::GameTime());
            call.Body();
        }));
    }
    ~CallLog() { hp::InstallPatch(name_, nullptr); }
    int Count() const { return static_cast<int>(times.size()); }
    static inline std::vector<float> times;

private:
    const char* name_;
};

class SkillTest : public ::testing::Test {
protected:
    SkillTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", SkillTable()}}) {
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        engine::Time::SetTimeScale(1);
    }
    ~SkillTest() override {
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        engine::Time::SetTimeScale(1);
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // A mission whose limiter follows MonsterHitRateCenterMgr::blockMonsterShoot (the
    // active scene from its creation).
    Mission* StartMission() {
        Mission::InitFinish = true;
        missionRow.id = 1;
        missionRow.SceneType = ESceneType::Normal;
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(&missionRow);
        return mission;
    }
    TestCreature* SpawnEnemyHero(engine::Vector3 at = {0, 0, 10}) {
        hero = kit.SpawnHero({.name = "Hero", .position = at});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
    MonsterBase* SpawnUnit() {
        MonsterBase* unit = kit.SpawnMonster({.name = "Unit", .position = {0, 0, 0}});
        unit->Deploy()->id = UnitRow;
        return unit;
    }
    // A gunman of row 900 holding the bundled enemy rifle, its skills equipped.
    MonsterHuman* SpawnGunman() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        MonsterHuman* gunman = kit.SpawnMonsterHuman({.name = "Gunman", .position = {}});
        gunman->Deploy()->id = UnitRow;
        gunman->PickUpGun(10101);
        kit.Step(5);
        EXPECT_TRUE(gunman->GunMgr()->GetMasterGun());
        MonsterSkillMgr* skills = gunman->SkillMgr();
        skills->EquipMonsterSkill(skills->GetMonsterSkill());
        return gunman;
    }

    BundledResources resources;
    CombatTestKit kit;
    MissionDeploy missionRow;
    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
};

}  // namespace skilltest
