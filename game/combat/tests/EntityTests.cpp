// Entities and their registries: the run-time ids, the collider-to-entity lookup, the
// collider radius, the attachment slots, world bounds and the registry searches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/combat/entities/BoxBounds.h"
#include "game/combat/entities/EntitySet.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EntityTest : public CombatTest {
protected:
    template <class T>
    T* Entity(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<T>();
    }
};

TEST_F(EntityTest, RuntimeIdsCountDownFromTheTop) {
    GameEntity* a = Entity<GameEntity>("a");
    GameEntity* b = Entity<GameEntity>("b");
    a->AutoSetRuntimeId();
    b->AutoSetRuntimeId();
    // The sequence lives for the process: the kit's spawns may have taken some already.
    EXPECT_EQ(a->UniqueId - 1, b->UniqueId);
    EXPECT_GT(a->UniqueId, std::numeric_limits<uint64_t>::max() - 1000);
}

TEST_F(EntityTest, FirstRuntimeIdIsAllBitsSet) {
    // Its own process (one test per process): no spawn has run before this one.
    GameEntity* a = GameObject::Create("a")->AddComponent<GameEntity>();
    a->AutoSetRuntimeId();
    EXPECT_EQ(a->UniqueId, std::numeric_limits<uint64_t>::max());
}

TEST_F(EntityTest, ColliderLookupPrefersTheRegistryAndRepairsIt) {
    // An object registered under a plain entity, carrying a creature on its parent.
    TestCreature* owner = kit.SpawnCreature({.name = "Owner"});
    GameObject* part = GameObject::Create("Part");
    part->GetTransform()->SetParent(owner->GetTransform(), false);
    auto* collider = part->AddComponent<engine::SphereCollider>();
    GameEntity* plain = part->AddComponent<GameEntity>();
    const uint32_t key = part->InstanceId();
    ASSERT_EQ(GameEntity::Obj2Entity[key].Get(), plain);

    // Without checkParent the object itself has no creature: null, registry unchanged.
    EXPECT_EQ(GameEntity::GetGameEntity<Creature>(collider, false), nullptr);
    EXPECT_EQ(GameEntity::Obj2Entity[key].Get(), plain);
    // With it the parent's creature is found and replaces the entry.
    EXPECT_EQ(GameEntity::GetGameEntity<Creature>(collider, true), owner);
    EXPECT_EQ(GameEntity::Obj2Entity[key].Get(), owner);
    // A registered entry of the right kind is answered as it stands.
    EXPECT_EQ(GameEntity::GetGameEntityByCollider<GameEntity>(collider, false), owner);

    // An unregistered object: the component is found, nothing is registered.
    GameObject* loose = GameObject::Create("Loose");
    loose->SetActive(false);
    auto* looseCollider = loose->AddComponent<engine::BoxCollider>();
    GameEntity* looseEntity = loose->AddComponent<GameEntity>();
    EXPECT_EQ(GameEntity::GetGameEntity<GameEntity>(looseCollider, false), looseEntity);
    EXPECT_FALSE(GameEntity::Obj2Entity.contains(loose->InstanceId()));
}

TEST_F(EntityTest, RegistryFollowsEnableAndDisable) {
    GameEntity* e = Entity<GameEntity>("e");
    const uint32_t key = e->GetGameObject()->InstanceId();
    EXPECT_TRUE(GameEntity::Obj2Entity.contains(key));
    e->GetGameObject()->SetActive(false);
    EXPECT_FALSE(GameEntity::Obj2Entity.contains(key));
    e->GetGameObject()->SetActive(true);
    EXPECT_TRUE(GameEntity::Obj2Entity.contains(key));
    GameEntity::ClearStatic();
    EXPECT_TRUE(GameEntity::Obj2Entity.empty());
}

TEST_F(EntityTest, ColliderRadiusByShapeAndRowScale) {
    struct Case {
        const char* shape;
        float scale;
        float expected;
    };
    const Case cases[] = {
        {"box", 2, 1.0f},  // min(0.5 * 2, 0.5 * 1) * 2
        {"sphere", 1, 0.7f},
        {"capsule", 3, 1.5f},  // 0.5 * 3
        {"none", 2, 0.4f},     // 0.2 * 2, logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        GameObject* go = GameObject::Create(c.shape);
        const std::string shape = c.shape;
        if (shape == "box") go->AddComponent<engine::BoxCollider>()->SetSize({2, 4, 1});
        if (shape == "sphere") go->AddComponent<engine::SphereCollider>()->SetRadius(0.7f);
        if (shape == "capsule") go->AddComponent<engine::CapsuleCollider>()->SetRadius(0.5f);
        GameEntity* e = go->AddComponent<GameEntity>();
        EntityDeploy row;
        row.scale = c.scale;
        e->SetDeploy(&row);
        EXPECT_FLOAT_EQ(e->ColliderRadius(), c.expected);
        e->SetDeploy(nullptr);
    }
}

TEST_F(EntityTest, SlotsFallBackToTheEntityNode) {
    TestCreature* c = kit.SpawnCreature({.name = "C"});
    CommonSlotBind* bind = c->SlotBind();
    ASSERT_TRUE(bind);
    engine::Transform* self = c->GetTransform();
    struct Case {
        CommonSlot slot;
        engine::Transform* obj;   // GetCommSlotObj
        engine::Transform* node;  // GetCommonSlot
    };
    const Case cases[] = {
        {CommonSlot::None, nullptr, self},
        {static_cast<CommonSlot>(5), nullptr, self},
        {CommonSlot::Center, bind->Center.Get(), bind->Center.Get()},
        {CommonSlot::HeadCollider, bind->HeadColldier.Get(), bind->HeadColldier.Get()},
        {CommonSlot::MainGun, nullptr, self},                                 // empty field
        {CommonSlot::AutoAttackAim, bind->Center.Get(), bind->Center.Get()},  // default aim: Center
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.slot));
        EXPECT_EQ(c->GetCommSlotObj(k.slot), k.obj);
        EXPECT_EQ(c->GetCommonSlot(k.slot), k.node);
    }
    // A pistol without a PistolGun node binds where the main gun goes.
    EXPECT_EQ(c->GetGunSlot(GunType::Pistol), self);
    engine::Transform* mainGun = GameObject::Create("MainGun")->GetTransform();
    bind->MainGun = mainGun;
    EXPECT_EQ(c->GetGunSlot(GunType::Pistol), mainGun);
    engine::Transform* pistol = GameObject::Create("Pistol")->GetTransform();
    bind->PistolGun = pistol;
    EXPECT_EQ(c->GetGunSlot(GunType::Pistol), pistol);
    EXPECT_EQ(c->GetGunSlot(GunType::Sniper), mainGun);
    // An override of the aim node wins until it is cleared.
    c->SetAutoAttackAim(pistol);
    EXPECT_EQ(c->GetCommonSlot(CommonSlot::AutoAttackAim), pistol);
    c->SetAutoAttackAim(nullptr);
    EXPECT_EQ(c->AutoAttackAim(), bind->Center.Get());
}

TEST_F(EntityTest, AutoAimWithoutSlotHolderIsTheEntityItself) {
    GameEntity* e = Entity<GameEntity>("bare");
    EXPECT_EQ(e->GetAutoAttackAim(), e->GetTransform());
    EXPECT_EQ(e->GetCommSlotObj(CommonSlot::Center), nullptr);
    EXPECT_EQ(e->GetCommonSlot(CommonSlot::AutoAttackAim), e->GetTransform());
}

TEST_F(EntityTest, BoxBoundsTurnedAQuarterSwapsXAndZ) {
    GameObject* go = GameObject::Create("Box");
    go->GetTransform()->SetPosition({1, 2, 3});
    go->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* b = go->AddComponent<BoxBounds>();
    b->localBounds = engine::Bounds({0, 0, 0}, {2, 4, 6});
    const engine::Bounds w = b->worldBounds();
    EXPECT_NEAR(w.Size().x, 6, 1e-4);
    EXPECT_NEAR(w.Size().y, 4, 1e-4);
    EXPECT_NEAR(w.Size().z, 2, 1e-4);
    EXPECT_NEAR(w.center.x, 1, 1e-4);
    EXPECT_NEAR(w.center.z, 3, 1e-4);
}

TEST_F(EntityTest, RegistrySearches) {
    TestCreature* a = kit.SpawnCreature({.name = "A", .position = {10000, 0, 0}});  // exactly 10^4 away
    TestCreature* b = kit.SpawnCreature({.name = "B", .position = {0, 0, 3}});
    TestCreature* c = kit.SpawnCreature({.name = "C", .position = {3, 0, 0}});  // ties with B
    TestCreature* d = kit.SpawnHero({.name = "D", .position = {0, 0, 9}});
    ::EntitySet<Creature>& set = Creature::EntitySet;
    float dist = 5;
    EXPECT_EQ(set.FindNearest({}, dist, [a](Creature* x) { return x == a; }), nullptr);
    EXPECT_FLOAT_EQ(dist, 1e8f);
    // B and C tie: the one met first in iteration order wins (the order itself is open).
    const std::vector<Creature*> order = set.ToArray();
    Creature* firstOfTie = *std::find_if(order.begin(), order.end(), [&](Creature* x) { return x == b || x == c; });
    EXPECT_EQ(set.FindNearest({}, dist, nullptr), firstOfTie);
    EXPECT_FLOAT_EQ(dist, 9);

    std::vector<Creature*>& first = set.Find([](Creature* x) { return x->TeamType == ::TeamType::Monster; });
    EXPECT_EQ(first.size(), 3u);
    std::vector<Creature*>& second = set.Find([d](Creature* x) { return x == d; });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, std::vector<Creature*>{d});

    engine::Object::DestroyNow(c->GetGameObject());  // leaves through OnLeave; a stale handle reads null
    std::vector<Creature*> notSelf = set.FindNotInTeam(::TeamType::Self);
    std::sort(notSelf.begin(), notSelf.end());
    std::vector<Creature*> expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notSelf, expected);
    EXPECT_EQ(set.FindOne([](Creature* x) { return x->CreatureType == ::CreatureType::Character; }), d);
    int visited = 0;
    set.Traverse([&visited](Creature*) { return ++visited > 0; });
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(set.ToArray().size(), 3u);
    EXPECT_EQ(Creature::GetCreature(d->UniqueId, ::CreatureType::Character), d);
    EXPECT_EQ(Creature::GetCreature(b->UniqueId, ::CreatureType::Character), b);      // any creature
    EXPECT_EQ(Creature::GetCreature(b->UniqueId, ::CreatureType::Monster), nullptr);  // enemies only
}

}  // namespace
