// The drum drop: one drum per layer each Interval (checked once a second, in fight only),
// 0.5 s apart, ahead of the carrier along the camera's near aim, armed with the hero's
// attack x the layered factor; a template without a drum is refused and destroyed.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/objects/SceneDrum.h"
#include "game/missions/units/AirDropDrum.h"
#include "game/presentation/CameraMain.h"
#include "game/weapons/explosives/AirBombMissile.h"

namespace {

// Both rows drop on the same 5 s Interval and differ mainly in the Drum prefab. Row 140 names a
// real drum, while 141 names a bomb missile, which drives the refusal path.
const std::vector<std::string> Rows = {
    BuffRow(140, "Overlap", "Buff", 0, 0, "SummonDrum",
            "{\"Interval\":5,\"LifeTime\":8,\"Drum\":\"explosives/air_drop_drum.prefab\",\"BornY\":12,"
            "\"DamageFactor\":0.5,\"WarnEffect\":\"effect/warning/foot_warning_circle.prefab\"}",
            5, "every {0} s {1} drums at {2}"),
    BuffRow(141, "Overlap", "Buff", 0, 0, "SummonDrum",
            "{\"Interval\":5,\"LifeTime\":8,\"Drum\":\"explosives/air_bomb_missile.prefab\",\"BornY\":12,"
            "\"DamageFactor\":0.5}",
            5),
};

// GoogleTest builds a new fixture for each test and runs TearDown before the members are
// destroyed, so the static camera and player references are cleared while the kit still exists.
class SummonDrumTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(resources.ok) << resources.error;
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        resources.StartDatabase();
        hero = kit->SpawnHuman({.name = "Hero", .team = ::TeamType::Self, .attack = 1000});
        ASSERT_TRUE(hero);
        // Drops happen only in fight, so tests start with the flag on; a test of the idle case has
        // to switch it off itself.
        hero->state.Set(EChrState::InFight, true);
        near = engine::GameObject::Create("AimNear")->GetTransform();
        near->SetPosition({0, 1.5f, 0});
        CameraMain::SetNear(near);
    }
    void TearDown() override {
        CameraMain::SetNear(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
    }
    void Add(int32_t id, int layers) {
        // The rows are of the Overlap kind, so each repeated add of the same id raises the layer
        // count.
        for (int i = 0; i < layers; ++i) hero->BuffMgr()->Add(id, hero, 0, nullptr);
    }
    // The search covers the whole scene, so counts include drums from earlier drops that are still
    // alive.
    static std::vector<AirDropDrum*> Drums() { return engine::GameObject::FindObjectsOfType<AirDropDrum>(); }

    BundledResources resources;
    std::unique_ptr<CombatTestKit> kit;
    TestHuman* hero = nullptr;
    engine::Transform* near = nullptr;
};

TEST_F(SummonDrumTest, OneDrumPerLayerAheadOfTheAimArmedWithTheHerosAttack) {
    hero->state.Set(EChrState::InFight, false);
    Add(140, 2);
    // With checks on whole seconds after the add, 2.5 s passes two of them out of fight. The next,
    // at 3 s, drops the first drum and 3.5 s brings the second, both inside the 1.2 s step that
    // ends at 3.7 s.
    kit->StepSeconds(2.5f);
    EXPECT_TRUE(Drums().empty()) << "not in fight";

    hero->state.Set(EChrState::InFight, true);
    kit->StepSeconds(1.2f);
    const std::vector<AirDropDrum*> drums = Drums();
    ASSERT_EQ(drums.size(), 2u) << "one per layer, the second 0.5 s after the first";
    for (AirDropDrum* d : drums) {
        EXPECT_TRUE(d->Inited());
        EXPECT_EQ(d->LifeTime(), 8.0f);
        EXPECT_EQ(d->WarnEffect(), "effect/warning/foot_warning_circle.prefab");
        // 6 to 10 ahead along the near aim's forward (+z), then up to 3 either way.
        const engine::Vector3 spot = d->BornPos();
        EXPECT_LE(std::abs(spot.x), 3.0f);
        EXPECT_GE(spot.z, 3.0f);
        EXPECT_LE(spot.z, 13.0f);
        // The spot lies at ground height, although the aim sits at 1.5 and BornY is 12.
        EXPECT_EQ(spot.y, 0.0f);
        SceneDrum* drum = d->GetGameObject()->GetComponentInChildren<SceneDrum>();
        ASSERT_TRUE(drum);
        EXPECT_TRUE(drum->UseCharacterAtk);
        EXPECT_FLOAT_EQ(drum->AtkFactor, 1.0f) << "0.5 x 2 layers";
    }

    kit->StepSeconds(3.0f);
    EXPECT_EQ(Drums().size(), 2u) << "the next drop waits for Interval";
    // This reaches 8.7 s, past the second drop at 8 and 8.5 s. The first pair still counts because
    // LifeTime 8 outlasts Interval 5.
    kit->StepSeconds(2.0f);
    EXPECT_EQ(Drums().size(), 4u);

    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(140);
    // The last value is the layered factor, 0.5 x 2 = 100%.
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 2, row->layerLimit, false), "every 5 s 2 drums at 100%");
}

TEST_F(SummonDrumTest, ATemplateWithoutADrumIsDestroyed) {
    // The capture has to exist before the step that logs the refusal.
    engine::LogCapture log;
    Add(141, 1);
    kit->StepSeconds(1.5f);
    EXPECT_TRUE(log.Contains("召唤油桶， GameObject上找不到 SceneDrum"));
    EXPECT_TRUE(Drums().empty());
    // Drums() finds only AirDropDrum, so an instance of the missile prefab left behind needs a
    // search by its own type.
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<AirBombMissile>().empty()) << "the instance is gone";
}

}  // namespace
