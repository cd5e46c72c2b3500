#pragma once
// The enemy rooms' fixture: the combat kit with a monster table of probe rows on the
// bundled vehicle and turret templates, the resource database answering loads a frame or
// more late, and helpers that spawn through the factory and step until the answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

// A unit class that counts its first set-ups and can swap its model's material first.
class ProbeMonster : public MonsterBase {
    ENGINE_COMPONENT(ProbeMonster, MonsterBase)
public:
    static inline int firstInits = 0;
    static inline std::shared_ptr<engine::Material> material;
    void FirstInit(bool enableRigibody) override;
};

// An AI owner that counts its set-ups (one per Init) and its frame steps.
class ProbeAi : public MonsterAiMgr {
    ENGINE_TYPE(ProbeAi, MonsterAiMgr)
public:
    int InitCount = 0;
    int UpdateCount = 0;
    void OnUpdate() override {
        ++UpdateCount;
        MonsterAiMgr::OnUpdate();
    }

protected:
    void SetParam() override {
        ++InitCount;
        MonsterAiMgr::SetParam();
    }
};

namespace monster_fixture {
constexpr const char* Car = "monster/armoredcar/armoredcar.prefab";
constexpr const char* Turret = "monster/armoredcar/turret.prefab";

// Columns by name; ids by purpose (see each row's name).
inline std::string Table() {
    const std::string head =
        "id\tsz_name\tmodel\tentityClass\tspeed\tbornSpeed\tb_HitFlash\tb_showHpHud\thudIcon\tb_IsWeakPoint\t"
        "aicontrollerClass\tbornBuffs\tb_BanPool\tb_ImmediateDestroy\tsonMonster\tjs_extra_param\r\n";
    auto row = [](int id, const std::string& name, const std::string& model, const std::string& cls,
                  const std::string& rest) {
        return std::to_string(id) + "\t" + name + "\t" + model + "\t" + cls + "\t" + rest + "\r\n";
    };
    const std::string plain = "2\t1\tfalse\tfalse\t\tfalse\t\t\tfalse\tfalse\t\t";
    return head +
           row(101, "Probe", Car, "ProbeMonster",
               "2\t1\ttrue\ttrue\thud\ttrue\tProbeAi\t7,8\tfalse\tfalse\t\t{\"bAnimationMove\":false}") +
           row(102, "Banned", Car, "ProbeMonster", "2\t1\tfalse\tfalse\t\tfalse\t\t\ttrue\tfalse\t\t") +
           row(103, "Quick", Car, "ProbeMonster", "2\t1\tfalse\tfalse\t\tfalse\t\t\tfalse\ttrue\t\t") +
           row(104, "Father", Car, "ProbeMonster", "2\t1\tfalse\tfalse\t\tfalse\t\t\tfalse\tfalse\t105,0,106\t") +
           row(105, "Son", Turret, "MonsterBase", plain) + row(106, "Son2", Turret, "MonsterBase", plain) +
           row(107, "Plain", Car, "MonsterBase", plain) + row(110, "EmptyModel", "", "ProbeMonster", plain) +
           row(111, "MissingModel", "monster/none.prefab", "ProbeMonster", plain) +
           row(112, "NotAUnit", Car, "ResourcesDatabase", plain) +
           row(113, "UnknownClass", Car, "NoSuchMonster", plain) +
           row(114, "UnknownAi", Car, "MonsterBase", "2\t1\tfalse\tfalse\t\tfalse\tNoSuchAi\t\tfalse\tfalse\t\t") +
           row(115, "NotAnAi", Car, "MonsterBase", "2\t1\tfalse\tfalse\t\tfalse\tMonsterDeploy\t\tfalse\tfalse\t\t") +
           row(116, "BadParam", Car, "MonsterBase", "2\t1\tfalse\tfalse\t\tfalse\t\t\tfalse\tfalse\t\t{bad") +
           row(117, "ManySons", Car, "MonsterBase", "2\t1\tfalse\tfalse\t\tfalse\t\t\tfalse\tfalse\t105,105,105\t");
}
}  // namespace monster_fixture

class MonsterFixture : public ::testing::Test {
public:
    // Kills the unit where it stands (no killer).
    static void Kill(MonsterBase* unit) { unit->HitMgr()->SelfDie(0, false, false); }
    MonsterBase* MakeUnit(int32_t id) { return Make(id); }

protected:
    MonsterFixture()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster/monster", monster_fixture::Table()}}) {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        ProbeMonster::firstInits = 0;
        ProbeMonster::material = nullptr;
        UIMonsterHUD::Binds.clear();
        UIMonsterHudIcon::Binds.clear();
    }
    ~MonsterFixture() override {
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
        ProbeMonster::material = nullptr;
    }

    // What one spawn answered: how often, and with which unit.
    struct Answer {
        int calls = 0;
        engine::Ref<MonsterBase> unit;
    };
    static MonsterFactory::Notify Recorder(Answer& answer) {
        return [&answer](MonsterBase* unit) {
            ++answer.calls;
            answer.unit = unit;
        };
    }
    void Spawn(int32_t id, Answer& answer, engine::Vector3 at = {}, ::TeamType team = ::TeamType::Monster,
               Creature* creator = nullptr, MonsterIntensity intensity = MonsterIntensity::Normal, int32_t level = 1) {
        MonsterFactory::CreateMonster(id, team, level, intensity, at, creator, false, Recorder(answer));
    }
    // Steps (no game time passes) until the answer came; at most 60 frames.
    void StepUntil(const Answer& answer) {
        const float scale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        for (int i = 0; i < 60 && answer.calls == 0; ++i) kit.Step();
        engine::Time::SetTimeScale(scale);
    }
    // A unit of the row, built and answered.
    MonsterBase* Make(int32_t id, engine::Vector3 at = {}, ::TeamType team = ::TeamType::Monster) {
        Answer answer;
        Spawn(id, answer, at, team);
        StepUntil(answer);
        EXPECT_EQ(answer.calls, 1) << "row " << id;
        return answer.unit.Get();
    }
    BundledResources resources;
    CombatTestKit kit;
};
