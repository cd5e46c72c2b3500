// Drums: the explosion at the body's death (the collider off, the fire ball, the area hit
// credited to the hero, the enemy covers struck once each), the level its damage follows,
// the rearming at the body's reset, and an explosion with no hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/kernel/Layers.h"
#include "game/kernel/Pool.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneDrum.h"
#include "game/modes/EndlessMgr.h"

namespace {

// Counts the hero's cover hits.
class CoverHitRule : public FightTriggerBase {
public:
    std::vector<FracturedChunk*> hits;
    void OnHitCover(FracturedChunk* chunk, Creature*) override { hits.push_back(chunk); }
};

// Far from the kit's own cover and wall.
const engine::Vector3 DrumAt{-40, 0, 40};

// Each test builds its scene with the helpers, raises the body's events by hand and reads the
// outcome from creatures, covers and the recorded levels.
class SceneDrumTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(CombatTest::SeedOf("SceneDrumTest"));
        // Each request for a monster's properties leaves its level in levels, and the answer is
        // fixed at 1000 HP and 50 ATK. A test can thus read how often the drum asked, and for
        // which level.
        DifficultyMgr::MonsterPropSource = [this](int32_t level) {
            levels.push_back(level);
            MonsterProp prop;
            prop.HP = 1000;
            prop.ATK = 50;
            return prop;
        };
    }
    void TearDown() override {
        // The source is static and its lambda holds this fixture's address, so it has to go before
        // the fixture does.
        DifficultyMgr::MonsterPropSource = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
        // The manager may still point at the fixture's own wave, which dies with the fixture. A
        // wave that belongs to somebody else is left in place.
        if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr(); waves && waves->CurWave == &wave)
            waves->CurWave = nullptr;
        // The kit goes last, after the active character and the current wave have been unhooked
        // from it.
        kit.reset();
    }

    // The object stays inactive until its components and fields are in place, so whatever the drum
    // does on activation finds its FracturedObject and Range set. The collider and body are kept
    // in the fixture for the checks.
    SceneDrum* MakeDrum() {
        engine::GameObject* go = engine::GameObject::Create("FireDrum");
        go->SetActive(false);
        go->GetTransform()->SetPosition(DrumAt);
        collider = go->AddComponent<engine::BoxCollider>();
        body = go->AddComponent<FracturedObject>();
        SceneDrum* drum = go->AddComponent<SceneDrum>();
        drum->FracturedObject = body;
        // With a range of 3, the monster 1 unit away and the covers 2 units away are inside, while
        // the monster at 8 and the cover at 9 are outside.
        drum->Range = 3;
        drum->HitId = 7;
        go->SetActive(true);
        return drum;
    }

    // A cover object on the layer with one piece, at the offset from the drum.
    FracturedObject* MakeCoverObject(int32_t layer, const engine::Vector3& offset) {
        engine::GameObject* go = engine::GameObject::Create("CoverObject");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(DrumAt + offset);
        FracturedObject* obj = go->AddComponent<FracturedObject>();
        obj->MaxHp = obj->CurrHp = 800;
        // Two pieces stand half a unit apart and both lie in range when the cover does. A strike
        // counted per piece would therefore give two hits, and one counted per object gives one.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Chunk");
            piece->SetLayer(layer);
            piece->GetTransform()->SetParent(go->GetTransform(), false);
            piece->GetTransform()->SetLocalPosition({i * 0.5f, 0.5f, 0});
            piece->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
            // The link back to the object is what shows that both pieces belong to the same cover.
            piece->AddComponent<FracturedChunk>()->FracturedObjectSource = obj;
        }
        return obj;
    }

    // The hero stands 10 units from the drum, outside its range of 3, so the explosion leaves it
    // alone. It is made the active character because the drum's damage is credited to that one.
    TestCreature* Hero() {
        TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = DrumAt + engine::Vector3(0, 0, -10)});
        GamePlayer::SetActiveCharacter(hero);
        return hero;
    }

    // The hero's triggers are given this member's address. It is declared before the kit, so it is
    // also destroyed after it.
    CoverHitRule rule;
    // A wave outside the kit's mission, for the case of a wave id that has no prop row.
    MissionWaveRoot wave;
    std::unique_ptr<CombatTestKit> kit;
    std::vector<int32_t> levels;
    // Both are null until MakeDrum runs and then belong to the drum made last.
    engine::BoxCollider* collider = nullptr;
    FracturedObject* body = nullptr;
};

TEST_F(SceneDrumTest, TheBodysDeathHitsEveryCreatureInRangeAndStrikesEachEnemyCoverOnce) {
    TestCreature* hero = Hero();
    hero->BuffMgr()->GetFightTriggers().Add(&rule);
    SceneDrum* drum = MakeDrum();
    MonsterBase* near = kit->SpawnMonster({.name = "Near", .position = DrumAt + engine::Vector3(1, 0, 0), .hp = 1000});
    MonsterBase* far = kit->SpawnMonster({.name = "Far", .position = DrumAt + engine::Vector3(8, 0, 0), .hp = 1000});
    FracturedObject* enemyCover = MakeCoverObject(Layers::CoverMonster, {0, 0, 2});
    FracturedObject* heroCover = MakeCoverObject(Layers::CoverChr, {0, 0, -2});
    FracturedObject* farCover = MakeCoverObject(Layers::CoverMonster, {0, 0, 9});
    kit->Step(2);
    // The records are emptied after the spawns and their frames, so the effect and the levels
    // checked below come from the explosion alone.
    kit->effectsCreated.clear();
    levels.clear();  // the spawns' own questions

    // The event is raised directly, without damaging the body. No frame is stepped before the
    // checks, so the whole explosion has to run inside this call.
    body->OnDie.Raise();
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(kit->effectsCreated, std::vector<std::string>{"effect/explode/baozha_huo9.prefab"});
    // The exact loss depends on the damage formula, so the check asks just for a drop.
    EXPECT_LT(near->AttrMgr()->GetCurHp(), 1000);
    EXPECT_EQ(far->AttrMgr()->GetCurHp(), 1000);
    // A second victim would have added another 1 to the list. The far monster, the hero and the
    // covers add none.
    EXPECT_EQ(levels, std::vector<int32_t>{1}) << "one record for the one victim, at level 1 outside a mission";

    ASSERT_EQ(enemyCover->Hits.size(), 1u) << "one piece per object";
    EXPECT_EQ(enemyCover->Hits[0].Force, 300);
    EXPECT_EQ(enemyCover->Hits[0].ForceType, EBreakForceType::Bullet);
    EXPECT_EQ(enemyCover->Hits[0].Attacker.Get(), hero->GetTransform());
    EXPECT_TRUE(heroCover->Hits.empty());
    EXPECT_TRUE(farCover->Hits.empty());
    // The hero's trigger hears of one cover hit, matching the one enemy cover in range. The hero's
    // own cover and the far one cause no call.
    EXPECT_EQ(rule.hits.size(), 1u);

    // The reset is raised on the same body after its death, and it turns the collider on again
    // without a new drum.
    body->OnReset.Raise();
    EXPECT_TRUE(collider->Enabled()) << "armed again";
    (void)drum;
}

TEST_F(SceneDrumTest, TheHerosAttackOrTheEnemiesAttackAtTheLevel) {
    TestCreature* hero = Hero();
    SceneDrum* drum = MakeDrum();
    // The factor travels separately in the damage record: DamageFactor reads 2 while AtkValue
    // stays the plain attack, not twice that.
    drum->AtkFactor = 2;
    // With the hero's own attack in use no monster properties are needed, which is why levels is
    // still empty after the first record.
    drum->UseCharacterAtk = true;
    DamageParam* own = drum->GetDamageParam();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->AtkValue, hero->GetAtkSource());
    EXPECT_FLOAT_EQ(own->DamageFactor(), 2);
    EXPECT_EQ(own->Attacker(), hero);
    EXPECT_TRUE(levels.empty());
    // The record comes from the pool and is applied to nobody here, so the test gives it back
    // itself.
    Pool::Free(own);

    // Now the attack is the 50 from the source in SetUp, asked for at level 1. The hero is still
    // the attacker, because the switch changes the value and not the credit.
    drum->UseCharacterAtk = false;
    DamageParam* theirs = drum->GetDamageParam();
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->AtkValue, 50);
    EXPECT_EQ(theirs->Attacker(), hero);
    Pool::Free(theirs);
    EXPECT_EQ(levels, std::vector<int32_t>{1}) << "no mission";
}

TEST_F(SceneDrumTest, TheLevelFollowsTheWavesPropRowOrTheEndlessStage) {
    Mission* mission = kit->StartMission({.id = 1, .type = ESceneType::Normal, .waveCount = 3});
    ASSERT_NE(mission, nullptr);
    Hero();
    SceneDrum* drum = MakeDrum();
    MissionWaveMgr* waves = kit->MissionWaves();
    ASSERT_NE(waves, nullptr);

    // Each GetDamageParam call asks for one level, so the three calls below leave three entries: 1
    // with no current wave, 3 for wave 3, and 1 again for wave 99, which has no row.
    waves->CurWave = nullptr;
    Pool::Free(drum->GetDamageParam());
    waves->CurWave = kit->MissionWave(3);
    ASSERT_NE(waves->CurWave, nullptr);
    Pool::Free(drum->GetDamageParam());
    wave.WaveId = 99;  // a wave without its prop row
    waves->CurWave = &wave;
    Pool::Free(drum->GetDamageParam());
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 3, 1}));

    // The scene type is changed in the running mission's row. The level then comes from the
    // endless stage, 12, even though wave 99 is still the current wave.
    kit->MissionRow()->SceneType = ESceneType::Endless;
    mission->EndlessMgr()->currentEndlessWave.stageId = 12;
    levels.clear();
    Pool::Free(drum->GetDamageParam());
    EXPECT_EQ(levels, std::vector<int32_t>{12});
    // The row belongs to the kit, so its type is put back before the teardown works with the
    // mission.
    kit->MissionRow()->SceneType = ESceneType::Normal;
}

TEST_F(SceneDrumTest, WithoutAHeroNothingIsHitNorStruck) {
    MakeDrum();
    MonsterBase* near = kit->SpawnMonster({.name = "Near", .position = DrumAt + engine::Vector3(1, 0, 0), .hp = 1000});
    FracturedObject* enemyCover = MakeCoverObject(Layers::CoverMonster, {0, 0, 2});
    kit->Step(2);
    // The monster's spawn may have asked for a level, so the list starts empty for the explosion.
    levels.clear();
    body->OnDie.Raise();
    // The collider goes off even without a hero. What is left out is the damage and the cover
    // strikes, and the empty levels show that no monster attack was even looked up.
    EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(near->AttrMgr()->GetCurHp(), 1000);
    EXPECT_TRUE(enemyCover->Hits.empty());
    EXPECT_TRUE(levels.empty());
}

}  // namespace
