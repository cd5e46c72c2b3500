// Two gunmen of the bundled row 1 fight the armed hero by their own AI on the AI battle
// scene, with the bundled tables and templates and the controlled clock. The damage
// reduction buff of row 40 (a share of 0.5) put on the hero takes half the base damage
// of the next gunman hit off, as the damage rule reckons it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

constexpr int32_t GunmanRow = 1;
constexpr int32_t Rifle = 1;
constexpr int32_t MissionId = 1;
constexpr int32_t ReduceDamageRow = 40;

// The hero's share of hit points and the reduction share of all his triggers but this
// one, as each hit's damage is reckoned.
class ReckoningAtHit : public FightTriggerBase {
public:
    explicit ReckoningAtHit(Creature* hero) : hero_(hero) { hero->BuffMgr()->GetFightTriggers().Add(this); }
    ~ReckoningAtHit() override {
        if (Creature* c = hero_.Get()) c->BuffMgr()->GetFightTriggers().Remove(this);
    }
    double OnCalcReduceDmgPercent(DamageParam*) override {
        hpShares.push_back(hero_->AttrMgr()->GetCurHpPresent());
        return 0;
    }
    std::vector<float> hpShares;

private:
    engine::Ref<Creature> hero_;
};

class SurvivalDotAndControl : public CombatTest {
protected:
    ~SurvivalDotAndControl() override {
        reckoning.reset();
        hits.reset();
        rig.reset();
        scene.reset();
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // The mission, the armed hero in the open at cover A and two gunmen of row 1, each
    // born with its own AI on its own born path.
    void StartBattle() {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        scene = std::make_unique<AiBattleScene>();
        ASSERT_NE(scene->BakeNavMesh(), nullptr);
        MissionDeploy* missionRow = TableMgr::GetDeploy<MissionDeploy>(MissionId);
        ASSERT_NE(missionRow, nullptr);
        Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(missionRow);
        ASSERT_EQ(Mission::ActiveMission(), mission);
        // Enemy fire stays open: the mission's own frame, which would tick the fire
        // limiter, is off.
        mission->SetEnabled(false);
        Mission::InitFinish = true;
        Operator::CurOperator = EOperator::Mobile;

        const Vector3 standAt = scene->covers.a.StandPos(false);
        hero = kit.SpawnCharacter({.name = "Hero", .position = standAt, .hp = 1000000, .attack = 60});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        rig = std::make_unique<CameraRigFixture>(standAt + Vector3{0.6f, 2.6f, -3.0f});
        ASSERT_TRUE(kit.PlaceCrosshair());
        hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
        for (int i = 0; i < 30 && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
        scene->MakeCurrentWave();
        hits = std::make_unique<HitCapture>(hero);
        reckoning = std::make_unique<ReckoningAtHit>(hero);

        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        for (int32_t born : {0, 2}) {
            engine::Ref<MonsterBase> unitRef;
            scene->Spawn(GunmanRow, born, [&](MonsterBase* unit) { unitRef = unit; });
            for (int i = 0; i < 300 && !unitRef.Get(); ++i) kit.Step();
            auto* gunman = dynamic_cast<MonsterHuman*>(unitRef.Get());
            ASSERT_TRUE(gunman) << "born path " << born;
            ASSERT_TRUE(gunman->AiMgr()) << "born with its AI";
            gunman->AttrMgr()->SetAtk(GunmanAtk);
            gunmen.push_back(gunman);
        }
    }

    // Steps until the hero has taken more than `count` gunman hits, at most `seconds`.
    bool StepUntilHits(size_t count, float seconds) {
        const float end = engine::Time::GameTime() + seconds;
        while (engine::Time::GameTime() < end) {
            if (hits->entries.size() > count) return true;
            kit.Step();
        }
        return hits->entries.size() > count;
    }
    // The base damage of hit i (attack x factor, after the hero's low hit-point relief):
    // what the reductions work on.
    double Base(size_t i) {
        const HitCapture::Entry& e = hits->entries[i];
        double v = static_cast<double>(e.atk) * e.factor;
        const float relief = ((1.0f - reckoning->hpShares[i]) / -0.02f) * 0.01f;
        return v + v * relief;
    }

    static constexpr int64_t GunmanAtk = 300;
    BundledResources resources;
    std::unique_ptr<AiBattleScene> scene;
    std::unique_ptr<CameraRigFixture> rig;
    std::unique_ptr<HitCapture> hits;
    std::unique_ptr<ReckoningAtHit> reckoning;
    Character* hero = nullptr;
    std::vector<MonsterHuman*> gunmen;
};

TEST_F(SurvivalDotAndControl, ReduceDamageHalvesTheNextHit) {
    StartBattle();
    if (HasFatalFailure()) return;
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(ReduceDamageRow);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->AttrClass, EBuffAttrType::ReduceDamage);

    // A first hit at full damage.
    ASSERT_TRUE(StepUntilHits(0, 40)) << "a gunman hit the hero";
    const HitCapture::Entry& first = hits->entries[0];
    ASSERT_EQ(first.type, EDamageType::Bullet);
    if (!first.crit) EXPECT_EQ(first.hurt, engine::TruncToI64(Base(0)));

    // With the buff the next hit loses half its base damage.
    hero->BuffMgr()->Add(ReduceDamageRow, hero, 0, nullptr);
    ASSERT_TRUE(hero->BuffMgr()->HasBuffAttr(EBuffAttrType::ReduceDamage));
    const size_t before = hits->entries.size();
    ASSERT_TRUE(StepUntilHits(before, 40)) << "a gunman hit the hero again";
    const HitCapture::Entry& next = hits->entries[before];
    ASSERT_EQ(next.type, EDamageType::Bullet);
    ASSERT_FALSE(next.crit) << "the bundled gunmen have no critical hits";
    const double base = Base(before);
    EXPECT_EQ(next.hurt, engine::TruncToI64(base - base * static_cast<double>(0.5f)));
    EXPECT_GT(next.hurt, 0);
    EXPECT_LT(next.hurt, engine::TruncToI64(base));
}

}  // namespace
