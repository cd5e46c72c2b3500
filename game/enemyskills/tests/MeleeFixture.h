#pragma once
// Units of rows 950 (a zombie) and 951 (a humanoid) with the melee and support skill rows
// below, the real hero as their enemy, and patch logs with each call's game time and
// first argument.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/weapons/bullets/BulletFactory.h"

namespace meleetest {

constexpr int32_t ZombieRow = 950;
constexpr int32_t HumanRow = 951;

// Skill index -> row: zombie 1 strike, 2 heavy strike, 3 spit, 4 walking bomb, 5 boxer,
// 6 a strike without a hero check (Distance 0); humanoid 1 bomber, 2 charge, 3 medic,
// 4 caller, 5 executioner, 6 lift, 7 crouch, 8 end crouch, 9 enter cover, 10 out cover,
// 11 cloak, 12 uncloak, 13 self-destruction.
inline std::string SkillTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    auto row = [&](int id, const char* cls, int belong, int index, const char* params, float cd = 0) {
        t += std::to_string(id) + "\t" + cls + "\tSkill\t1.5\t" + std::to_string(belong) + "\t" +
             std::to_string(index) + "\t0\t0\t" + std::to_string(cd) + "\t3\t" + params + "\r\n";
    };
    row(9501, "ZombieAttack", ZombieRow, 1, R"({"DelayTime":0.6,"Sounds":[7]})");
    row(9502, "ZombieTankAttack", ZombieRow, 2, R"({"DelayTime":0.4,"ShakeSec":0.3,"ShakeRadius":0.2})");
    row(9503, "ZombiePoison", ZombieRow, 3, R"({"LockAimTime":0.5,"Sounds":[8]})");
    row(9504, "ZombieSelfBoom", ZombieRow, 4,
        R"({"BombRange":3,"DamageRange":2,"BombDelayTime":1,"MoveSpeed":1,"DeadEffect":"effect/explode/baozha_huo9.prefab"})");
    row(9505, "BoxerHitCover", ZombieRow, 5, R"({"SkillTime":1.5,"ShakeSec":0.2,"ShakeRadius":0.1})", 4);
    row(9511, "HumanSelfBoom", HumanRow, 1, R"({"BombRange":3,"DamageRange":2,"BombDelayTime":1,"Sounds":[9]})");
    row(9512, "HumanSetupC4", HumanRow, 2, R"({"Time":2,"SoundId":11})");
    row(9513, "HumanCure", HumanRow, 3, R"({"CureInterval":0.5,"TickCurePer":0.1,"CureRange":5,"Time":2})");
    row(9514, "HumanCallMonster", HumanRow, 4, R"({"Delay":0.5,"monsterId":[1,1,1],"distance":[-3,0,3]})", 1);
    row(9515, "HumanKillHostage", HumanRow, 5, R"({"Time":1})");
    row(9516, "HumanRocketFly", HumanRow, 6, "");
    row(9517, "HumanCrouch", HumanRow, 7, "");
    row(9518, "HumanEndCrouch", HumanRow, 8, "");
    row(9519, "HumanEnterCover", HumanRow, 9, "");
    row(9520, "HumanOutCover", HumanRow, 10, "");
    row(9521, "HumanCloaking", HumanRow, 11, R"({"IsCloaking":1,"DelayTime":1})");
    row(9522, "HumanCloaking", HumanRow, 12, R"({"IsCloaking":0,"HpPresent":0.3})");
    row(9523, "HumanSelfDestroy", HumanRow, 13, "");
    // A caller whose distance list is short of its units.
    row(9530, "HumanCallMonster", 952, 1, R"({"Delay":0.2,"monsterId":[1,1],"distance":[2]})");
    return t;
}

// Every call of one patched method: game time and first argument (as int or float).
template <class A, int N>
struct ArgLog {
    explicit ArgLog(const char* name) : name_(name) {
        calls.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            calls.push_back({engine::Time::GameTime(), call.Arg<A>(0)});
            call.Body();
        }));
    }
    ~ArgLog() { hp::InstallPatch(name_, nullptr); }
    int Count() const { return static_cast<int>(calls.size()); }
    struct Seen {
        float at;
        A arg;
    };
    static inline std::vector<Seen> calls;

private:
    const char* name_;
};

// The game time of every call of one patched method.
template <int N>
struct TimeLog {
    explicit TimeLog(const char* name) : name_(name) {
        times.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            times.push_back(engine::Time::GameTime());
            call.Body();
        }));
    }
    ~TimeLog() { hp::InstallPatch(name_, nullptr); }
    int Count() const { return static_cast<int>(times.size()); }
    static inline std::vector<float> times;

private:
    const char* name_;
};

// The texts of the errors (or of the lines of another level) logged while it lives.
struct ErrorLog {
    explicit ErrorLog(engine::LogType type = engine::LogType::Error) {
        id_ = engine::Log::AddObserver([this, type](const engine::LogMessage& m) {
            if (m.type == type) texts.emplace_back(m.text);
        });
    }
    ~ErrorLog() { engine::Log::RemoveObserver(id_); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& t : texts) n += t.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> texts;

private:
    int id_ = 0;
};

class MeleeTest : public ::testing::Test {
protected:
    MeleeTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", SkillTable()}}) {
        // Bullets pooled by an earlier test belong to its world.
        BulletFactory::ClearAll();
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        engine::Time::SetTimeScale(1);
        // Humanoids act inside a set-up mission only.
        kit.StartMission();
        kit.StepSeconds(0.1f);  // game time past 0: a cast stamps a real time
    }
    ~MeleeTest() override { GamePlayer::SetActiveCharacter(nullptr); }

    Character* SpawnHero(engine::Vector3 at = {0, 0, 10}) {
        hero = kit.SpawnCharacter({.name = "Hero", .position = at, .hp = 100000, .attack = 10});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }
    template <class T>
    T* Equip(T* unit, int32_t row) {
        spawnRows[unit] = unit->Deploy()->id;
        unit->Deploy()->id = row;
        MonsterSkillMgr* skills = unit->SkillMgr();
        skills->EquipMonsterSkill(skills->GetMonsterSkill());
        return unit;
    }
    MonsterZombie* SpawnZombie(engine::Vector3 at = {}) {
        return Equip(kit.SpawnZombie({.name = "Zombie", .position = at, .hp = 1000}), ZombieRow);
    }
    MonsterHuman* SpawnHuman(engine::Vector3 at = {}, int32_t row = HumanRow) {
        return Equip(kit.SpawnMonsterHuman({.name = "Human", .position = at, .hp = 1000}), row);
    }
    // Back to the pool of the row it was spawned from (its skills destroyed).
    void Pool(MonsterBase* unit) {
        unit->Deploy()->id = spawnRows[unit];
        MonsterFactory::DestroyMonster(unit);
        EXPECT_TRUE(unit->InCache);
    }
    template <class T>
    static T* Skill(MonsterBase* unit, int32_t index) {
        auto* s = dynamic_cast<T*>(unit->SkillMgr()->GetSkillByIndex(index));
        EXPECT_TRUE(s) << index;
        return s;
    }
    static void Cast(MonsterBase* unit, int32_t index) {
        MonsterSkill* s = unit->SkillMgr()->GetSkillByIndex(index);
        ASSERT_TRUE(s) << index;
        unit->SkillMgr()->LogicCastSkill(s->deploy->Id, nullptr);
    }
    // Steps single frames until done holds (at most `seconds`); the game time then.
    float StepUntil(const std::function<bool()>& done, float seconds = 5) {
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        EXPECT_TRUE(done());
        return engine::Time::GameTime();
    }

    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
    std::map<MonsterBase*, int32_t> spawnRows;
    static constexpr float Frame = 0.02f;
};

}  // namespace meleetest
