// The kinds the kit spawns carry what other rooms' tests rely on: the hero is the local
// humanoid, a shield bearer's objects carry its tag, a zombie's row decides its removal,
// and the enemy factory's stand-in records a request and answers with no unit.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterShield.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"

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

    MonsterFactory::Requests.clear();
    int answers = 0;
    MonsterFactory::CreateMonster(7, TeamType::Self, 3, MonsterIntensity::Normal, {1, 0, 2}, hero, true,
                                  [&](MonsterBase* m) { answers += m == nullptr; });
    EXPECT_EQ(answers, 1) << "no such row: answered at once with none";
    ASSERT_EQ(MonsterFactory::Requests.size(), 1u);
    EXPECT_EQ(MonsterFactory::Requests[0].monsterId, 7);
    EXPECT_EQ(MonsterFactory::Requests[0].creator.Get(), hero);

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

}  // namespace
