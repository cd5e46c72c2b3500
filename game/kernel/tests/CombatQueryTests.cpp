// Area queries, the head test, the nearest-angle search and the ground probes on a
// small physics scene: a hero and enemies with one or two colliders on layers 13, 15
// and 16, a ground with a hole, a cover and a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"

// A concrete creature for the fixture (Creature itself is abstract).
class TestHero : public Creature {
    ENGINE_COMPONENT(TestHero, Creature)
};
ENGINE_REGISTER_COMPONENT(TestHero) {}

namespace {

using engine::GameObject;
using engine::Vector3;

// Rows: attacking team Monster, Other, Self, EnemyPlayer; columns: the target's team.
const char* const kTeamRules =
    "TypeInt\tMonster\tOther\tSelf\tEnemyPlayer\r\n"
    "0\t0\t0\t1\t1\r\n"
    "1\t0\t0\t0\t0\r\n"
    "2\t1\t1\t0\t1\r\n"
    "3\t1\t1\t1\t0\r\n";

// Builds the same scene afresh for each test. The hero stands at the origin facing +z, with A 3
// units ahead, B 3 to the right and C 3 to the left. The fixture keeps plain pointers to the
// entities and never deletes them itself.
class CombatScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Table reads are answered from memory: the team rules for a path containing "teamLogic",
        // an empty text for every other path.
        TableSource::SetReader([](const std::string& path) -> std::optional<std::string> {
            if (path.find("teamLogic") != std::string::npos) return std::string(kTeamRules);
            return std::string();
        });
        TableMgr::InitTableUrl();
        // By the team rules the hero (Self, row 2) may damage Monster but not Self, while a
        // monster (row 0) may damage Self but not Monster.
        hero = Spawn<TestHero>("Hero", {0, 0, 0}, Layers::Character, TeamType::Self);
        a = Spawn<MonsterBase>("A", {0, 0, 3}, Layers::Monster, TeamType::Monster);
        // The head hangs 1.2 above the body on another layer, so a query covering both layers
        // meets A twice, and a level ray can hit the head without the body.
        Part(a, "Head", {0, 1.2f, 0}, Layers::MonsterBullet, 0.3f, EntityMaterial::Head);
        b = Spawn<MonsterBase>("B", {3, 0, 0}, Layers::Monster, TeamType::Monster);
        // This head lies within the depth of B's body: it spans z -0.1 to 0.5 and the body -0.5 to
        // 0.5. A ray from the front meets the body first.
        Part(b, "Head", {0, 0, 0.2f}, Layers::Monster, 0.3f, EntityMaterial::MetalHead);
        // B and C each carry one reason for an area query to leave them out: B is immune to area
        // damage, C is marked as pooled.
        b->ImmuneMgr()->Set(EImmuneState::Aoe, true);
        c = Spawn<MonsterBase>("C", {-3, 0, 0}, Layers::Monster, TeamType::Monster);
        c->InCache = true;
        // The box is centred half its height below zero, so its top lies exactly at y = 0. It
        // covers x from -20 to 0.
        Box("Ground", {-10, -0.5f, 0}, {20, 1, 40}, Layers::Ground);  // x > 0 is a hole
        // Stands on the ground from y = 0 to 1 and spans x -8.5 to -7.5.
        Box("Cover", {-8, 0.5f, 0}, {1, 1, 1}, Layers::CoverChr);
        eng.Step();
    }

    // Creates an entity with one sphere collider. Layer, position and collider are in place before
    // the entity component is added; the team is assigned only afterwards, so the component's
    // constructor cannot see it.
    template <class T>
    T* Spawn(const char* name, Vector3 at, int layer, TeamType team) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        T* e = go->AddComponent<T>();
        e->TeamType = team;
        return e;
    }
    // Adds a second collider as a child object without an entity component of its own, so a hit on
    // it has to be led back to the owner. The position is relative to the owner.
    static void Part(GameEntity* owner, const char* name, Vector3 local, int layer, float radius, EntityMaterial m) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetParent(owner->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(local);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        ColliderUtility::SetEntityMaterial(sphere, m);
    }
    static GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // Tells how often an entity occurs in a result, which shows whether a query lists it once or
    // once per collider. The const void* parameter takes pointers of any entity type.
    template <class T>
    static int CountOf(const std::vector<T*>& list, const void* e) {
        return static_cast<int>(std::count(list.begin(), list.end(), e));
    }

    // The engine is a member, so it exists before SetUp creates the first object and lasts for the
    // whole test.
    engine::Engine eng{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
    Creature* hero = nullptr;
    MonsterBase* a = nullptr;
    MonsterBase* b = nullptr;
    MonsterBase* c = nullptr;
};

TEST_F(CombatScene, CircleDamageIsDistinctAndSkipsPooledImmuneAndFriends) {
    // All four entities are within reach, yet A alone remains, and once despite its two colliders:
    // B is immune, C is pooled and the hero is on the attacker's own team.
    const auto list = GameUtility::FindCircleDamage<Creature>({0, 0, 0}, 5, hero);
    EXPECT_EQ(list, std::vector<Creature*>{a});
    // A null master damages everyone it finds.
    EXPECT_EQ(GameUtility::FindCircleDamage<Creature>({0, 0, 0}, 5, nullptr).size(), 2u);  // hero, a
    // Radius 0.1 searches 0.5: touches A's body (0.9 away, radius 0.5 each).
    EXPECT_EQ(GameUtility::FindCircleDamage<MonsterBase>({0, 0, 2.1f}, 0.1f, hero).size(), 1u);
    // The circle touches only A, who is also the attacker here, so the team rule empties the list.
    EXPECT_TRUE(GameUtility::FindCircleDamage<Creature>({0, 0, 2.1f}, 0.1f, a).empty());  // monsters spare monsters
}

TEST_F(CombatScene, MembersSectorAndRectangleCountEveryCollider) {
    // Members are those on the team of the last argument. Immunity and pooling do not matter here,
    // and each collider adds an entry: two for A, two for B, one for C. Without a reference entity
    // the list is empty.
    const auto members = GameUtility::FindCircleMembers<Creature>({0, 0, 0}, 5, 0, 0, a);
    EXPECT_EQ(CountOf(members, a), 2);
    EXPECT_EQ(CountOf(members, b), 2);
    EXPECT_EQ(CountOf(members, c), 1);
    EXPECT_EQ(CountOf(members, hero), 0);
    EXPECT_TRUE(GameUtility::FindCircleMembers<Creature>({0, 0, 0}, 5, 0, 0, nullptr).empty());
    // Shifted 10 to the right: nothing there.
    EXPECT_TRUE(GameUtility::FindCircleMembers<Creature>({0, 0, 0}, 2, 10, 0, a).empty());

    // A 90 degree sector reaches 45 degrees to either side. A lies straight ahead; B and C, at 90
    // degrees, fall outside because of their angle, as the full circle below confirms by including
    // them.
    const auto sector = GameUtility::FindSectorDamage<Creature>({0, 0, 0}, {0, 0, 1}, 90, 5, hero);
    EXPECT_EQ(CountOf(sector, a), 2);
    EXPECT_EQ(sector.size(), 2u);
    // The full circle also takes the immune and the pooled ones.
    const auto around = GameUtility::FindSectorDamage<Creature>({0, 0, 0}, {0, 0, 1}, 360, 5, hero);
    EXPECT_EQ(CountOf(around, b), 2);
    EXPECT_EQ(CountOf(around, c), 1);

    // The strip is 2 wide and 4 long and starts at the hero, so it covers x -1 to 1 and z 0 to 4.
    // A appears once for the body and once for the head.
    const auto rect = GameUtility::FindRectangleDamage<Creature>(hero->GetTransform(), 2, 4, 0, hero);
    EXPECT_EQ(rect, (std::vector<Creature*>{a, a}));
    hero->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // now facing B
    const auto turned = GameUtility::FindRectangleDamage<Creature>(hero->GetTransform(), 2, 4, 0, hero);
    EXPECT_EQ(CountOf(turned, b), 2);
    EXPECT_EQ(CountOf(turned, a), 0);
}

TEST_F(CombatScene, HeadTestOnHeadAndMetalHeadMaterials) {
    bool hitCreature = false;
    // At height 1.2 the ray passes above the hero's and A's bodies, whose radius is 0.5, and meets
    // A's head alone.
    EXPECT_TRUE(GameUtility::CheckHitHead({0, 1.2f, -2}, {0, 0, 1}, hitCreature));  // A's head (Head)
    EXPECT_TRUE(hitCreature);
    // The test looks beyond the first collider: the ray enters B's body at z = -0.5 and the head
    // counts although it begins at -0.1.
    EXPECT_TRUE(GameUtility::CheckHitHead({3, 0, -5}, {0, 0, 1}, hitCreature));  // B's body, head behind (MetalHead)
    EXPECT_TRUE(hitCreature);
    EXPECT_FALSE(GameUtility::CheckHitHead({0, 0, -2}, {0, 0, 1}, hitCreature));  // the hero's body only
    EXPECT_TRUE(hitCreature);
    // The flag is still true from the call before, so this also proves that a ray hitting nothing
    // resets it to false.
    EXPECT_FALSE(GameUtility::CheckHitHead({0, 0, -2}, {0, 1, 0}, hitCreature));
    EXPECT_FALSE(hitCreature);
}

TEST_F(CombatScene, NearestAngleTiesObstaclesAndScreen) {
    // A and D both lie at 0 degrees from the hero's forward direction, which sets up the tie; the
    // search must settle on A.
    MonsterBase* d = Spawn<MonsterBase>("D", {0, 0, 6}, Layers::Monster, TeamType::Monster);  // same angle as A
    MonsterBase* g = Spawn<MonsterBase>("G", {3, 0, 3}, Layers::Monster, TeamType::Monster);  // 45 degrees
    eng.Step();
    EXPECT_EQ(GameUtility::GetMinAngelMonster(hero->GetTransform(), hero, false, false), a);
    // The wall spans x -0.5 to 0.5 at z 1.5 and hides both A and D. The line to G crosses that
    // depth at x = 1.5, clear of the wall, so G at 45 degrees wins over B and C at 90.
    Box("Wall", {0, 0, 1.5f}, {1, 3, 0.2f}, Layers::Obstacle);
    eng.Step();
    EXPECT_EQ(GameUtility::GetMinAngelMonster(hero->GetTransform(), hero, false, true), g);
    EXPECT_NE(d, nullptr);

    // Off-screen only: any candidate on screen ends the search with none.
    EXPECT_EQ(GameUtility::GetMinAngelMonster(hero->GetTransform(), hero, true, false),
              a);  // no camera: none on screen
    // The camera stands behind the hero and looks along +z, which brings A into view. The obstacle
    // check is off in this call, so the wall plays no part in the result.
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -1});
    cam->AddComponent<engine::Camera>();
    EXPECT_EQ(GameUtility::GetMinAngelMonster(hero->GetTransform(), hero, true, false), nullptr);
}

TEST_F(CombatScene, GroundProbesOverTheHoleAndTheCover) {
    // Where no ground lies below, the two probes fall back differently: GetGroundY gives 0, while
    // GetGroundPos returns the position unchanged, height 2 included.
    EXPECT_EQ(GameUtility::GetGroundY({5, 0, 5}, 1, true), 0.0f);
    EXPECT_EQ(GameUtility::GetGroundPos({5, 2, 5}, 1, true), Vector3(5, 2, 5));
    EXPECT_NEAR(GameUtility::GetGroundPos({-5, 3, 0}, 1, true).y, 0.0f, 1e-4f);
    // With the last argument false the cover counts as ground and its top at 0.5 + 0.5 = 1 is
    // found. With true the probe passes over it to the ground at 0.
    EXPECT_NEAR(GameUtility::GetGroundY({-8, 0, 0}, 5, false), 1.0f, 1e-4f);  // the cover's top
    EXPECT_NEAR(GameUtility::GetGroundY({-8, 0, 0}, 5, true), 0.0f, 1e-4f);

    // The ground effect is moved to the ground and plays once created.
    Effect* created = nullptr;
    // Stands in for the real effect creation and notifies at once, so the effect is ready when
    // PlayGroundEffect returns.
    EffectFactory::SetCreator([&](const std::string& url, EffectFactory::CreatedNotify notify) {
        EXPECT_EQ(url, "effects/dust.prefab");
        created = GameObject::Create("Dust")->AddComponent<Effect>();
        notify(created);
    });
    GameUtility::PlayGroundEffect({-5, 3, 0}, "effects/dust.prefab");
    // The creator refers to the local variable created, so it must be taken out before the test
    // ends and that variable is gone.
    EffectFactory::SetCreator(nullptr);
    // An ASSERT stops the test here on null, before the lines below use the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_NEAR(created->GetTransform()->Position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(created->DestroyOnNotalive());
    EXPECT_TRUE(created->playing && created->withSound);
}

TEST_F(CombatScene, TeamsAndRegistries) {
    // A missing attacker may damage anyone, yet it shares a team with no one.
    EXPECT_TRUE(GameUtility::CanDamage<Creature>(nullptr, hero));
    EXPECT_FALSE(GameUtility::IsSameTeam(nullptr, hero));
    EXPECT_TRUE(GameUtility::IsSameTeam(a, b));
    EXPECT_TRUE(GameUtility::CanDamage<MonsterBase>(hero, a));
    EXPECT_FALSE(GameUtility::CanDamage<MonsterBase>(b, a));
    // Every registered creature the hero may damage, pooled and immune ones included.
    EXPECT_EQ(GameUtility::FindEnemys(hero), (std::vector<Creature*>{a, b, c}));
}

TEST_F(CombatScene, LeavingASceneEmptiesTheRegistries) {
    // A plain entity (no creature) stays through the creature clear, not through the entity clear.
    GameEntity* prop = GameObject::Create("Prop")->AddComponent<GameEntity>();
    Creature::ClearStatic();
    // A null filter lists every registered creature, so an empty result means the registry itself
    // is empty.
    EXPECT_TRUE(Creature::EntitySet.Find(nullptr).empty());
    EXPECT_EQ(GameEntity::Obj2Entity.count(prop->GetGameObject()->InstanceId()), 1u);
    GameEntity::ClearStatic();
    EXPECT_TRUE(GameEntity::Obj2Entity.empty());
    // Entities destroyed after the clear leave nothing behind; new ones register again.
    engine::Object::Destroy(a->GetGameObject());
    // The frame lets the destruction run its course before the registry is looked at again.
    eng.Step();
    TestHero* next = Spawn<TestHero>("Next", {0, 0, 0}, Layers::Character, TeamType::Self);
    // Hero, B and C still exist at this point, but clearing took them out for good; only a newly
    // spawned creature shows up.
    EXPECT_EQ(Creature::EntitySet.Find(nullptr), std::vector<Creature*>{next});
}

TEST(GameUtilityShapes, SectorCircleAndRectangleEdges) {
    engine::Engine eng;
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
    const float rad45 = 45.0f * engine::Mathf::Deg2Rad, rad46 = 46.0f * engine::Mathf::Deg2Rad;
    // The point sits at exactly 45 degrees, half of 90. The extra 0.001 keeps rounding in the sine
    // and cosine from deciding the result.
    EXPECT_TRUE(GameUtility::CheckInSector({std::sin(rad45) * 2, 0, std::cos(rad45) * 2}, o, fwd, 90.001f, 2));
    EXPECT_FALSE(GameUtility::CheckInSector({std::sin(rad46) * 2, 0, std::cos(rad46) * 2}, o, fwd, 90, 2));
    EXPECT_FALSE(GameUtility::CheckInSector({0, 0, 2.01f}, o, fwd, 90, 2));
    // Even a sector of 0 degrees holds a point straight ahead, and a distance equal to the radius
    // is still inside.
    EXPECT_TRUE(GameUtility::CheckInSector({0, 0, 2}, o, fwd, 0, 2));
    EXPECT_TRUE(GameUtility::CheckInCircle({3, 9, 4}, o, 5, 0, 0));  // on the rim, height ignored
    // The point was exactly on the rim, since 3 and 4 give 5. Moving the centre by 0.01 makes the
    // distance about 5.006, just outside.
    EXPECT_FALSE(GameUtility::CheckInCircle({3, 0, 4}, o, 5, -0.01f, 0));

    engine::Transform* t = GameObject::Create("T")->GetTransform();
    struct Case {
        Vector3 p;
        bool in;
    };
    // Each point lies exactly on an edge of the 2 by 2 square around the transform. The left and
    // front edges belong to it, the right and rear ones do not, so squares laid side by side would
    // not share a point.
    const Case cases[] = {{{-1, 0, 0}, true}, {{1, 0, 0}, false}, {{0, 0, 1}, true}, {{0, 0, -1}, false}};
    for (const Case& k : cases) EXPECT_EQ(GameUtility::CheckInRectangle(k.p, t, 2, 2), k.in) << k.p.x << "," << k.p.z;
    // The rectangle ahead of the transform; exact edges count as inside.
    EXPECT_TRUE(GameUtility::CheckInRectangleByCenter({0.9f, 0, 3.9f}, t, 2, 4, 0));
    EXPECT_FALSE(GameUtility::CheckInRectangleByCenter({1.1f, 0, 2}, t, 2, 4, 0));
    // The corners run around the rectangle in order: near right, near left, far left, far right. A
    // corner and the middle of the far edge both count as inside.
    const Vector3 m1{1, 0, 0}, m2{-1, 0, 0}, m3{-1, 0, 4}, m4{1, 0, 4};
    EXPECT_TRUE(GameUtility::IsContain(m1, m2, m3, m4, {1, 0, 0}));
    EXPECT_TRUE(GameUtility::IsContain(m1, m2, m3, m4, {0, 0, 4}));
    EXPECT_FALSE(GameUtility::IsContain(m1, m2, m3, m4, {0, 0, 4.01f}));
    EXPECT_FALSE(GameUtility::CheckInRectangleByCenter({0, 0, -0.1f}, t, 2, 4, 0));
    // The last argument pushes the rectangle forward by 2, to z 2 to 6, which leaves z = 1 in
    // front of it.
    EXPECT_FALSE(GameUtility::CheckInRectangleByCenter({0, 0, 1}, t, 2, 4, 2));
}

TEST(GameUtilityShapes, DirectionsFansAndLists) {
    // Makes a level unit vector from a yaw in degrees: 0 points along +z, positive values turn
    // towards +x, the right.
    const auto dir = [](float yaw) {
        const float r = yaw * engine::Mathf::Deg2Rad;
        return Vector3(std::sin(r), 0, std::cos(r));
    };
    // Starts as true so that the first call shows the side being written even when the result is
    // false. 20 degrees is within the limit of 30 and lies to the right.
    bool inLeft = true;
    EXPECT_FALSE(GameUtility::CheckForwardInLeftOrRight(dir(20), dir(0), 30, inLeft));
    EXPECT_FALSE(inLeft);
    EXPECT_TRUE(GameUtility::CheckForwardInLeftOrRight(dir(-40), dir(0), 30, inLeft));
    EXPECT_TRUE(inLeft);
    EXPECT_TRUE(GameUtility::CheckForwardInLeftOrRight(dir(40), dir(0), 30, inLeft));
    EXPECT_FALSE(inLeft);
    // These two directions straddle the 180 degree seam. -170 is the same as 190, so 170 lies 20
    // degrees to its left although its number is larger.
    EXPECT_TRUE(GameUtility::CheckForwardInLeft(dir(170), dir(-170)));
    EXPECT_FALSE(GameUtility::CheckForwardInLeft(dir(-170), dir(170)));
    EXPECT_TRUE(GameUtility::CheckFowardInAcuteAngle(dir(10), dir(0), dir(30)));
    EXPECT_FALSE(GameUtility::CheckFowardInAcuteAngle(dir(40), dir(0), dir(30)));
    EXPECT_FALSE(GameUtility::CheckFowardInAcuteAngle(dir(-10), dir(0), dir(30)));

    // A fixed seed gives the same 200 positions on each run.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = GameUtility::RandomFanPosition({1, 5, 1}, {0, 0, 1}, 10, 90, i % 2 == 0);
        EXPECT_EQ(p.y, 5.0f);
        const Vector3 off = p - Vector3(1, 5, 1);
        // So close to the centre the offset has no meaningful direction, and the angle check would
        // judge noise.
        if (off.Magnitude() < 1e-3f) continue;
        const float angle = std::fabs(std::atan2(off.x, off.z)) * engine::Mathf::Rad2Deg;
        // The positions keep out of the middle of the fan: for 90 degrees they lie between a
        // quarter (22.5) and a half (45) to either side. Taking the absolute angle covers both
        // sides with one check.
        EXPECT_GE(angle, 22.5f - 1e-3f);
        EXPECT_LE(angle, 45.0f + 1e-3f);
    }
    // The maximum starts from 0, so negative numbers alone give 0 and not the largest of them.
    EXPECT_EQ(GameUtility::GetMax({-5, -3}), 0);
    EXPECT_EQ(GameUtility::GetMax({-5, 7, 3}), 7);
    // With no numbers the result is the largest 32-bit integer, the starting value that a smaller
    // number replaces.
    EXPECT_EQ(GameUtility::GetMin({}), 2147483647);
    EXPECT_EQ(GameUtility::GetMin({4, -2}), -2);
    GameUtility::ShakeScreenRandomCircle(0, 1);  // nothing to shake, nothing happens
    // Without the first argument there is nothing to convert with, and the position comes back
    // unchanged.
    EXPECT_EQ(GameUtility::TransFpsCameraPosToWorldCameraPos(nullptr, {1, 2, 3}), Vector3(1, 2, 3));
}

}  // namespace
