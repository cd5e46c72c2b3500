#pragma once
// The fixture of the human variants' and attached parts' tests: the combat kit with a
// monster table of probe rows (on the bundled humanoid templates: the plain gunman, the
// helmeted gunman with a son slot on its head, the shield bearer with one in front, the
// helmet and the shield), or the bundled table itself; the resource database answering
// loads a frame or more late; a running mission with its current wave, made on request.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/tests/AiFightProbes.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace variant_fixture {

constexpr const char* Gunman = "monster/gunman/gunman.prefab";
constexpr const char* HelmetRig = "monster/gunman/gunman_helmet.prefab";
constexpr const char* ShieldRig = "monster/shieldman/shieldman.prefab";
constexpr const char* Helmet = "monster/helmet/helmet.prefab";
constexpr const char* Shield = "monster/shieldman/shield.prefab";

// One probe row: id, class, template, sons, AI class, weak-point scale, ATK, HP, parameters.
struct Row {
    Row(int32_t id, const char* cls, const char* model, std::string sons = "", const char* ai = "",
        float weakPointScale = 0, float atk = 1, float hp = 1, std::string param = "")
        : id(id),
          cls(cls),
          model(model),
          sons(std::move(sons)),
          ai(ai),
          weakPointScale(weakPointScale),
          atk(atk),
          hp(hp),
          param(std::move(param)) {}
    int32_t id;
    const char* cls;
    const char* model;
    std::string sons;
    const char* ai;
    float weakPointScale;
    float atk;
    float hp;
    std::string param;
};

inline std::string Table(const std::vector<Row>& rows) {
    std::string t =
        "id\tsz_name\tmodel\tentityClass\tbornSpeed\tsonMonster\taicontrollerClass\tWeakPointScale\tATK\tHP\t"
        "js_extra_param\tcalcWaveCount\r\n";
    for (const Row& r : rows)
        t += std::to_string(r.id) + "\t" + r.cls + "\t" + r.model + "\t" + r.cls + "\t2\t" + r.sons + "\t" + r.ai +
             "\t" + std::to_string(r.weakPointScale) + "\t" + std::to_string(r.atk) + "\t" + std::to_string(r.hp) +
             "\t" + r.param + "\t1\r\n";
    return t;
}

}  // namespace variant_fixture

class VariantFixture : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;
    DropEntryCalls dropEntries;  // the drop records entered

protected:
    // An empty table reads the bundled monster table.
    explicit VariantFixture(const std::string& table)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              table.empty() ? std::map<std::string, std::string>{}
                            : std::map<std::string, std::string>{{"battle/monster/monster", table}}) {
        EXPECT_TRUE(resources.ok) << resources.error;
        // The wave's planned units are of the table's first row (every probe row counts once).
        if (!table.empty()) {
            const size_t line = table.find("\r\n") + 2;
            plannedRow = std::stoi(table.substr(line, table.find('\t', line) - line));
        }
        resources.StartDatabase();
        Mission::InitFinish = true;
        hurtCalls.tips.clear();
        hurtCalls.numbers.clear();
    }
    ~VariantFixture() override {
        EffectFactory::SetCreator(nullptr);
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
        Mission::InitFinish = false;
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        hurtCalls.tips.clear();
        hurtCalls.numbers.clear();
    }

    // A unit of the row through the factory (frames, no game time), its gun loaded.
    template <class T = MonsterBase>
    T* Spawn(int32_t id, engine::Vector3 at = {}) {
        return kit.SpawnUnitOfRow<T>(id, at, 10);  // guns and sons
    }
    template <class T>
    static T* Son(MonsterBase* father, size_t i = 0) {
        if (!father || father->SonMonster.size() <= i) return nullptr;
        return dynamic_cast<T*>(father->SonMonster[i].Get());
    }

    // The real hero, active.
    Character* Hero(engine::Vector3 at = {0, 0, -10}) {
        Character* hero = kit.SpawnCharacter({.name = "Hero", .position = at});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }

    // The kit's mission, running as that kind with that id, its wave waveId of waveCount
    // waves current, with the wave's gold and monster count. A test keeps one wave count.
    Mission* RunMission(ESceneType type, int32_t missionId, int32_t waveId, int32_t waveCount = 3, int64_t waveGold = 0,
                        int32_t monsters = 0) {
        if (!runningMission) {
            runningMission = kit.StartMission({.id = missionId, .type = type, .waveCount = waveCount});
        } else {
            EXPECT_EQ(kit.MissionRow()->WaveCount, waveCount) << "one wave count per test";
            kit.MissionRow()->id = missionId;
            kit.MissionRow()->SceneType = type;
            dropEntries.entered.clear();  // a new run drops afresh
        }
        MissionWaveRoot* wave = kit.MissionWave(waveId);
        EXPECT_NE(wave, nullptr) << "wave " << waveId;
        if (!wave) return runningMission;
        // The wave's one creation event plans `monsters` units (planned again on each run).
        if (MissionCreateMonsterEvent* old = plannedEvent.Get()) {
            engine::Object::DestroyNow(old->GetGameObject());
            plannedEvent = nullptr;
        }
        if (monsters > 0) plannedEvent = kit.PlanWaveEnemies(wave, monsters, plannedRow);
        EXPECT_EQ(wave->GetCurOriginMonsterCount(), monsters);
        MissionWaveMgr::WaveMgr()->CurWave = wave;
        // Every wave of the mission grants waveGold: the total spread evenly, no increase.
        goldRow.TotalGoldCount = static_cast<int32_t>(waveGold *
                                                      static_cast<int64_t>(MissionWaveMgr::WaveMgr()->WaveList.size()));
        goldRow.IncreaseWaveCount = 1;
        goldRow.IncreaseGold = 0;
        runningMission->DropMgr()->_goldDropDeploy = &goldRow;
        return runningMission;
    }

    // A region group with one stand position.
    static MissionBaseRegionGroup* Group(const std::string& name, engine::Vector3 at) {
        return ai_fight::Group(name, at);
    }

    // A hit of the attacker's attack (times factor) of that type.
    static float HitBy(Creature* victim, Creature* attacker, EDamageType type, float factor = 1, bool head = false) {
        DamageParam* d = DamageParamPool::Create(factor, attacker->GetAtk(), attacker);
        if (!d) return 0;
        d->HitHead = head;
        return victim->Hit(attacker, 1, attacker->Center(), d, type);
    }

    BundledResources resources;
    CombatTestKit kit;
    Mission* runningMission = nullptr;
    MissionGoldDropDeploy goldRow;
    // The creation event RunMission planned, and the monster row of its units.
    engine::Ref<MissionCreateMonsterEvent> plannedEvent;
    int32_t plannedRow = 1;
};
