// Owner chains (bullet → gun → holder, buff effect → buff → carrier, skills, props) and
// the destructible-piece search over a small physics scene.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/hero/Character.h"
#include "game/hero/IHuman.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/Gun.h"

// A creature with no behaviour of its own, giving the scene a concrete component to attach as the
// hero.
class OwnerHero : public Creature {
    ENGINE_COMPONENT(OwnerHero, Creature)
};
ENGINE_REGISTER_COMPONENT(OwnerHero) {}

namespace {

using engine::GameObject;
using engine::Vector3;

// The team table as tab-separated text with CRLF line ends, a header first and then one row per
// TypeInt value. The reader installed in SetUp hands it out.
const char* const kTeamRules =
    "TypeInt\tMonster\tOther\tSelf\tEnemyPlayer\r\n"
    "0\t0\t0\t1\t1\r\n"
    "1\t0\t0\t0\t0\r\n"
    "2\t1\t1\t0\t1\r\n"
    "3\t1\t1\t1\t0\r\n";

// A humanoid that only names its creature.
class Holder : public IHuman {
public:
    // Keeps the pointer without owning it. TransForm and GetTeamType read through it, so the
    // creature must not be null and must outlive its use here.
    explicit Holder(Creature* c) : creature(c) {}
    engine::Collider* MainCollider() override { return nullptr; }
    Creature* GetCreature() override { return creature; }
    bool InDie() override { return false; }
    int32_t Level() const override { return 1; }
    Vector3 MoveForward() override { return {}; }
    ::StateMgr* StateMgr() override { return nullptr; }
    bool CheckIsSelf() override { return false; }
    engine::Transform* TransForm() override { return creature->GetTransform(); }
    float ColliderRadius() override { return 0; }
    Vector3 Target() override { return {}; }
    bool CanTurn() override { return false; }
    FightTriggerMgr* Trigger() override { return nullptr; }
    ::TeamType GetTeamType() override { return creature->TeamType; }
    ThirdPersonController* ActionController() override { return nullptr; }
    ::GunMgr* GunMgr() override { return nullptr; }
    CreatureAttrMgr* AttrMgr() override { return nullptr; }
    SceneCover* CurrCover() override { return nullptr; }
    bool AutoInCover() override { return false; }
    void EnterCoverData(SceneCover*) override {}
    void ExitCoverData(SceneCover*) override {}
    bool CheckAndEnterCover() override { return false; }
    void EnterCover(bool, bool, const Vector3&, const Vector3&, SceneCover*) override {}
    bool OutCover() override { return true; }
    void OnCoverBreak() override {}
    void ThrowGrenades(int32_t, const Vector3&, std::function<void()>) override {}
    void Crouch() override {}
    void EndCrouch() override {}
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override { return nullptr; }
    void OnSwitchGun(EEquipSlot) override {}
    void AddGunWords(EEquipSlot) override {}
    void DieDropGun(const Vector3&) override {}
    bool InWinAction() override { return false; }
    void SetInWinAction(bool) override {}
    Creature* creature;
};

class OwnerScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader goes in before the table setup and answers each path other than teamLogic
        // with an empty text rather than "not found". It captures nothing and reads a constant, so
        // it stays valid after the fixture is gone.
        TableSource::SetReader([](const std::string& path) -> std::optional<std::string> {
            if (path.find("teamLogic") != std::string::npos) return std::string(kTeamRules);
            return std::string();
        });
        TableMgr::InitTableUrl();
        // The hero at the origin and the monster at z = 3 get sphere colliders so that physics
        // searches can meet them. Gun and bullet start without links; each test wires the chain it
        // needs.
        hero = Make<OwnerHero>("Hero", {0, 0, 0}, Layers::Character);
        hero->TeamType = TeamType::Self;
        hero->GetGameObject()->AddComponent<engine::SphereCollider>();
        monster = Make<MonsterBase>("Monster", {0, 0, 3}, Layers::Monster);
        monster->GetGameObject()->AddComponent<engine::SphereCollider>();
        gun = Make<Gun>("Gun", {0, 0, 0}, Layers::Default);
        bullet = Make<BaseBullet>("Bullet", {0, 0, 0}, Layers::Default);
    }

    // Builds an object with one component. Name, layer and position are set before the component
    // is added, so it starts out on an object already in place. The caller gets a plain pointer
    // and does not own the object.
    template <class T>
    static T* Make(const char* name, Vector3 at, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    // A piece with a box collider on itself (or on a child, childCollider) belonging to source.
    static FracturedChunk* Chunk(FracturedObject* source, Vector3 at, int layer, bool childCollider) {
        auto* chunk = Make<FracturedChunk>("Chunk", at, layer);
        // The source may be null, which makes a loose piece that belongs to no object.
        chunk->FracturedObjectSource = source;
        GameObject* holder = chunk->GetGameObject();
        // With the collider on a child, a search that hits it must go from the collider up to the
        // piece instead of looking on the same object.
        if (childCollider) {
            holder = GameObject::Create("ChunkCollider");
            holder->SetLayer(layer);
            holder->GetTransform()->SetParent(chunk->GetTransform(), false);
        }
        // The box reaches 0.25 from its centre, so pieces placed a unit from the origin on
        // different sides do not touch each other.
        holder->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return chunk;
    }

    // Declared first, so the engine is built before the pointers below are filled and is destroyed
    // after them. Each Step advances a fixed 0.02.
    engine::Engine eng{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
    Creature* hero = nullptr;
    MonsterBase* monster = nullptr;
    Gun* gun = nullptr;
    BaseBullet* bullet = nullptr;
};

TEST_F(OwnerScene, ChainsEndAtTheCreature) {
    // The holder is a local that the fixture's gun outlives, so the link to it is cleared further
    // down, before this test returns.
    Holder holder(hero);
    gun->Human = &holder;
    bullet->MasterDamageSource = gun;
    // GetMaster goes one link: the bullet gives the gun, and the gun gives the creature named by
    // its holder, not the holder itself. GetMasterRoot repeats the step until it reaches a
    // creature.
    EXPECT_EQ(GameUtility::GetMaster(bullet).Object.Get(), gun);
    EXPECT_EQ(GameUtility::GetMaster(gun).Object.Get(), hero);
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), hero);
    EXPECT_EQ(GameUtility::GetMasterRoot(hero), hero);  // a live creature is its own root

    // An enemy's gun without a holder falls back to its unit.
    gun->Human = nullptr;
    gun->Master = monster;
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), monster);

    // A bullet fired by an enemy skill.
    MonsterSkill skill;
    skill.master = monster;
    bullet->MasterDamageSource = &skill;
    // A skill is not an engine object, so its link is read from Plain, where the gun's was read
    // from Object.
    EXPECT_EQ(GameUtility::GetMaster(bullet).Plain.Get(), &skill);
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), monster);

    // Buff effect → buff → carrier; hero skill, passive and prop.
    Buff buff;
    buff.Master = hero;
    BuffAttr attr;
    // Two links are walked here: the effect leads to its buff, and the buff to the hero that
    // carries it.
    attr.MasterBuff = &buff;
    EXPECT_EQ(GameUtility::GetMasterRoot(&attr), hero);
    // A skill's and a passive's owner is the hero class itself.
    auto* chr = Make<Character>("Chr", {0, 0, 0}, Layers::Character);
    CharacterSkill heroSkill;
    heroSkill.Master = chr;
    PassivitySkill passive;
    passive.Master = chr;
    EXPECT_EQ(GameUtility::GetMasterRoot(&heroSkill), chr);
    EXPECT_EQ(GameUtility::GetMasterRoot(&passive), chr);
    auto* prop = Make<Prop>("Prop", {0, 0, 0}, Layers::Default);
    prop->Master = hero;
    EXPECT_EQ(GameUtility::GetMasterRoot(prop), hero);
}

TEST_F(OwnerScene, NullLinksDeadOwnersAndUnknownObjects) {
    // No owner anywhere: null.
    EXPECT_TRUE(GameUtility::GetMaster(bullet).IsNull());
    // The bullet has no owner and is no creature itself, so the walk ends with null rather than
    // with the bullet.
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), nullptr);
    EXPECT_EQ(GameUtility::GetMasterRoot(nullptr), nullptr);
    BuffAttr orphan;  // effect without a buff
    EXPECT_TRUE(GameUtility::GetMaster(&orphan).IsNull());
    // A bare Conditionable is of no type the owner lookup knows; it answers null instead of
    // failing.
    Conditionable unknown;
    EXPECT_TRUE(GameUtility::GetMaster(&unknown).IsNull());
    // One step from a creature gives null, although GetMasterRoot on a live creature returns that
    // creature. Code that wants the creature in either case needs the root form.
    EXPECT_TRUE(GameUtility::GetMaster(monster).IsNull());

    // A destroyed owner reads absent; a destroyed bullet has no owner.
    gun->Master = monster;
    bullet->MasterDamageSource = gun;
    engine::Object::Destroy(monster->GetGameObject());
    // The step lets the destruction go through before the link is read; the gun's pointer to the
    // monster is then treated as absent.
    eng.Step();
    EXPECT_TRUE(GameUtility::GetMaster(gun).IsNull());
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), nullptr);  // the gun is not a creature
    bullet->MasterDamageSource = hero;
    // The link is taken while the bullet still exists. Passing the raw pointer after the
    // destruction would touch an object that is gone. The hero is still alive, so the null result
    // comes from the missing bullet alone.
    const MasterLink held = bullet;  // a handle: absent once the bullet is gone
    engine::Object::Destroy(bullet->GetGameObject());
    eng.Step();
    EXPECT_TRUE(GameUtility::GetMaster(held).IsNull());
}

TEST_F(OwnerScene, LoopingChainGivesNullWithAnError) {
    auto* other = Make<BaseBullet>("Other", {0, 0, 0}, Layers::Default);
    // The two bullets name each other, so a walk without a loop check would never reach a creature
    // or an end.
    bullet->MasterDamageSource = other;
    other->MasterDamageSource = bullet;
    engine::LogCapture log;
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "owner chain loops"));
}

TEST_F(OwnerScene, PhysicsBreakKeepsOnePiecePerObject) {
    FracturedObject* wall = GameObject::Create("Wall")->AddComponent<FracturedObject>();
    FracturedObject* crate = GameObject::Create("Crate")->AddComponent<FracturedObject>();
    // Within radius 2 of the origin lie three wall pieces, one crate piece and one loose piece.
    // The search must reduce them to two results, one per object, and leave out the loose one.
    Chunk(wall, {1, 0, 0}, Layers::CoverChr, false);
    Chunk(wall, {-1, 0, 0}, Layers::CoverChr, true);
    Chunk(wall, {0, 0, 1}, Layers::CoverMonster, false);
    Chunk(crate, {0, 0, -1}, Layers::CoverMonster, true);
    Chunk(nullptr, {0, 1, 0}, Layers::CoverChr, false);     // a loose piece
    Chunk(crate, {20, 0, 0}, Layers::CoverMonster, false);  // outside
    // The step comes after the colliders are placed and before the first search, so physics has
    // taken them in.
    eng.Step();

    const auto all = GameUtility::FindCirclePhysicsBreak({0, 0, 0}, 2, false);
    ASSERT_EQ(all.size(), 2u);
    for (FracturedChunk* chunk : all) {
        FracturedObject* source = chunk->FracturedObjectSource.Get();
        EXPECT_TRUE(source == wall || source == crate);
    }
    // Both results were shown to belong to the wall or the crate; since they differ, there is
    // exactly one of each.
    EXPECT_NE(all[0]->FracturedObjectSource.Get(), all[1]->FracturedObjectSource.Get());
    // Enemy covers only: still one of each object (a wall piece and the crate piece).
    EXPECT_EQ(GameUtility::FindCirclePhysicsBreak({0, 0, 0}, 2, true).size(), 2u);
    // A far sphere meets only the crate's outside piece.
    const auto far = GameUtility::FindCirclePhysicsBreak({20, 0, 0}, 1, false);
    // The crate's second piece is found here because the one-per-object rule holds within a single
    // search and is not remembered from the searches before.
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0]->FracturedObjectSource.Get(), crate);
    EXPECT_TRUE(GameUtility::FindCirclePhysicsBreak({50, 0, 0}, 1, false).empty());

    // Both lists at once: creatures through the damage rules, pieces without the 0.5 floor.
    std::vector<Creature*> creatures;
    std::vector<FracturedChunk*> pieces;
    // At z = 3 a radius of 0.6 reaches the monster. The nearest piece ends at z = 1.25 while the
    // sphere begins at 2.4, so the list of pieces stays empty.
    GameUtility::FindCircleDamageWithPhysicBreak({0, 0, 3}, 0.6f, creatures, pieces, hero);
    EXPECT_EQ(creatures, std::vector<Creature*>{monster});
    EXPECT_TRUE(pieces.empty());
    // From the origin the combined search picks pieces by the same one-per-object rule and again
    // finds two.
    GameUtility::FindCircleDamageWithPhysicBreak({0, 0, 0}, 2, creatures, pieces, hero);
    EXPECT_EQ(pieces.size(), 2u);
}

}  // namespace
