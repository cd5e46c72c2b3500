// The kinds the kit spawns carry what other rooms' tests rely on: the hero is the local
// humanoid, a shield bearer's objects carry its tag, a zombie's row decides its removal,
// the enemy factory records a request and answers a missing row with no unit, and the
// kit's enemies are the factory's units, each on a row of its own.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/hero/Character.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Layers.h"

namespace {

class KitSpawners : public CombatTest {};

TEST_F(KitSpawners, TheKindsAndTheirContracts) {
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    EXPECT_EQ(hero->CreatureType, CreatureType::Character);
    EXPECT_EQ(hero->TeamType, TeamType::Self);
    EXPECT_TRUE(hero->CheckIsSelf());
    IHuman* human = dynamic_cast<IHuman*>(static_cast<Creature*>(hero));
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->GetCreature(), hero);
    EXPECT_EQ(human->CurrCover(), nullptr);
    hero->SetCurrCover(CombatTestKit::AnyCover());
    EXPECT_NE(human->CurrCover(), nullptr);

    MonsterShield* shield = kit.SpawnShield({.name = "Shield"});
    EXPECT_TRUE(shield->GetGameObject()->CompareTag(MonsterShield::Tag));
    for (int i = 0; i < shield->GetTransform()->ChildCount(); ++i)
        EXPECT_TRUE(shield->GetTransform()->GetChild(i)->GetGameObject()->CompareTag("MonsterShield"));

    EXPECT_TRUE(kit.SpawnZombie({.name = "Z", .immediateDestroy = true})->ImmediateDestroy());
    EXPECT_FALSE(kit.SpawnZombie({.name = "Z"})->ImmediateDestroy());

    MonsterFactoryCalls spawns;
    int answers = 0;
    MonsterFactory::CreateMonster(7, TeamType::Self, 3, MonsterIntensity::Normal, {1, 0, 2}, hero, true,
                                  [&](MonsterBase* m) { answers += m == nullptr; });
    EXPECT_EQ(answers, 1) << "no such row: answered at once with none";
    ASSERT_EQ(spawns.requests.size(), 1u);
    EXPECT_EQ(spawns.requests[0].monsterId, 7);
    EXPECT_EQ(spawns.requests[0].creator.Get(), hero);

    // A bundled row through the factory: the row's model and class, the spec's numbers.
    const float before = engine::Time::GameTime();
    MonsterBase* gunman = kit.SpawnMonsterOfRow(1, {.name = "Gunman", .position = {2, 0, 6}, .level = 2, .hp = 300});
    ASSERT_NE(gunman, nullptr);
    EXPECT_NE(dynamic_cast<MonsterHuman*>(gunman), nullptr);
    EXPECT_EQ(gunman->Deploy()->id, 1);
    EXPECT_EQ(gunman->GetGameObject()->Name(), "Gunman");
    EXPECT_EQ(gunman->GetTransform()->Position(), engine::Vector3(2, 0, 6));
    EXPECT_EQ(gunman->Level(), 2);
    EXPECT_EQ(gunman->AttrMgr()->GetCurHp(), 300);
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(gunman));
    EXPECT_EQ(engine::Time::GameTime(), before) << "no game time passed";
    MonsterFactory::ClearAll();
}

// A kit enemy is spawned by the factory as the game spawns one: a request of the spec's
// level and team, a row of its own with the spec's values, its first set-up done (layers,
// parameters), the spec's body material, one body capsule and one head sphere to hit;
// dead, it goes back to its row's pool.
TEST_F(KitSpawners, EnemiesComeFromTheFactoryOnRowsOfTheirOwn) {
    MonsterFactoryCalls spawns;
    MonsterZombie* quick = kit.SpawnZombie({.name = "Quick",
                                            .position = {1, 0, 4},
                                            .level = 3,
                                            .hp = 200,
                                            .immediateDestroy = true,
                                            .material = EntityMaterial::Metal});
    MonsterZombie* slow = kit.SpawnZombie({.name = "Slow"});
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(slow, nullptr);
    ASSERT_EQ(spawns.requests.size(), 2u);
    EXPECT_EQ(spawns.requests[0].monsterId, quick->Deploy()->id);
    EXPECT_EQ(spawns.requests[0].level, 3);
    EXPECT_EQ(spawns.requests[0].team, TeamType::Monster);
    EXPECT_NE(quick->Deploy(), slow->Deploy());
    EXPECT_EQ(quick->Deploy()->name, "Quick");
    EXPECT_TRUE(quick->ImmediateDestroy());
    EXPECT_FALSE(slow->ImmediateDestroy()) << "a later spawn leaves the earlier unit's row alone";
    EXPECT_EQ(quick->GetGameObject()->Name(), "Quick");
    EXPECT_EQ(quick->GetTransform()->Position(), engine::Vector3(1, 0, 4));
    EXPECT_EQ(quick->AttrMgr()->GetCurHp(), 200);
    EXPECT_TRUE(MonsterBase::EntitySet.Contains(quick));
    EXPECT_NE(quick->Params(), nullptr) << "the first set-up gave it its row's parameters";

    engine::GameObject* go = quick->GetGameObject();
    CommonSlotBind* bind = go->GetComponent<CommonSlotBind>();
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(go->Layer(), Layers::Monster);
    EXPECT_EQ(bind->HeadColldier->GetGameObject()->Layer(), Layers::OutAim);
    EXPECT_EQ(bind->BodyColldier->GetGameObject()->Layer(), Layers::OutAim);
    int body = 0, headAim = 0, headHit = 0;
    // A living zombie's ragdoll spheres are off (its controller switched them off): its
    // head is the aim layer's node for the crosshair and the head sphere on the enemy layer
    // for shots.
    for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>()) {
        if (!c->Enabled()) continue;
        const int layer = c->GetGameObject()->Layer();
        if (ColliderUtility::GetEntityMaterial(c) == EntityMaterial::Head) {
            ++(layer == Layers::OutAim ? headAim : headHit);
            EXPECT_TRUE(layer == Layers::OutAim || layer == Layers::Monster) << c->GetGameObject()->Name();
        } else if (layer == Layers::Monster && ColliderUtility::GetEntityMaterial(c) == EntityMaterial::Metal) {
            ++body;
        }
    }
    EXPECT_EQ(body, 1);
    EXPECT_EQ(headAim, 1);
    EXPECT_EQ(headHit, 1);

    engine::Ref<MonsterZombie> ref = quick;
    quick->HitMgr()->SelfDie(0, false, false);
    kit.StepSeconds(0.5f);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(quick->InCache);
    EXPECT_FALSE(MonsterBase::EntitySet.Contains(quick));
    EXPECT_TRUE(MonsterFactory::CachePool().contains(quick->Deploy()->id));
}

}  // namespace
