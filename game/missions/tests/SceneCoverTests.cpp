// Covers: taking a cover (the surface probe, the sides, a broken cover), the offer on
// trigger contact, the direction along the cover, the break and the rebuild, the repair,
// the hero's invincibility passed to the linked object; on a cover block built in code.
// And the tool that bakes the scene's path graph.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CameraDeploy.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneAStar.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

using Side = SceneCover::ECoverSide;

// Fixed answers to the cover questions of the fight triggers.
class CoverRule : public FightTriggerBase {
public:
    // These fields are read at the moment a trigger asks, so a test may change an answer after the
    // rule is registered and the next question already gets the new one.
    bool rebuild = false;
    bool invincible = false;
    float shield = 0;
    bool OnCheckCanRebuildCover(SceneCover*) override { return rebuild; }
    bool OnCheckCoverInvincible() override { return invincible; }
    float OnCalcCoverShield() override { return shield; }
};

// A humanoid over a test creature that records what the cover asks of it.
class Walker : public IHuman {
public:
    // A cover refuses a humanoid whose EnableCover state is off, so it is switched on here. A test
    // that wants a refusal turns it off again. The creature is borrowed and belongs to the kit's
    // world.
    explicit Walker(TestCreature* c) : creature(c) { state.Set(EChrState::EnableCover, true); }

    // The arguments of one EnterCover call, stored by value so that a check can compare them after
    // the cover has been left or changed.
    struct Entered {
        bool left = false;
        bool disable = false;
        engine::Vector3 forward;
        engine::Vector3 standPos;
    };
    TestCreature* creature;
    ::StateMgr state{this};
    // Answer of CheckIsSelf: true makes this walker the local player's own hero, for whom the
    // cover shows its HUD.
    bool self = false;
    // Answer of AutoInCover: with false, SceneCover::EnterCover stops after the offer, and with
    // true it goes on to place the walker.
    bool autoIn = true;
    SceneCover* current = nullptr;
    std::vector<Entered> entered;
    int offers = 0;
    int exits = 0;
    int breaks = 0;

    engine::Collider* MainCollider() override { return creature->MainCollider(); }
    Creature* GetCreature() override { return creature; }
    bool InDie() override { return creature->InDie(); }
    int32_t Level() const override { return 1; }
    engine::Vector3 MoveForward() override { return {}; }
    ::StateMgr* StateMgr() override { return &state; }
    bool CheckIsSelf() override { return self; }
    engine::Transform* TransForm() override { return creature->GetTransform(); }
    float ColliderRadius() override { return 0.3f; }
    engine::Vector3 Target() override { return {}; }
    bool CanTurn() override { return true; }
    FightTriggerMgr* Trigger() override { return creature->Trigger(); }
    ::TeamType GetTeamType() override { return creature->TeamType; }
    ThirdPersonController* ActionController() override { return nullptr; }
    ::GunMgr* GunMgr() override { return nullptr; }
    CreatureAttrMgr* AttrMgr() override { return nullptr; }
    SceneCover* CurrCover() override { return current; }
    bool AutoInCover() override { return autoIn; }
    // Counts the offer and does nothing else, so any placement that follows is the cover's own
    // decision and shows up in entered.
    void EnterCoverData(SceneCover*) override { ++offers; }
    void ExitCoverData(SceneCover*) override { ++exits; }
    bool CheckAndEnterCover() override { return false; }
    // Records the placement without moving the creature. A walker therefore stays at its spawn
    // offset, and a second attempt probes from the same spot.
    void EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward, const engine::Vector3& standPos,
                    SceneCover*) override {
        entered.push_back({coverL, coverDisable, forward, standPos});
    }
    bool OutCover() override { return true; }
    void OnCoverBreak() override { ++breaks; }
    void ThrowGrenades(int32_t, const engine::Vector3&, std::function<void()>) override {}
    void Crouch() override {}
    void EndCrouch() override {}
    ::BaseAutoMoveMgr* BaseAutoMoveMgr() override { return nullptr; }
    void OnSwitchGun(EEquipSlot) override {}
    void AddGunWords(EEquipSlot) override {}
    void DieDropGun(const engine::Vector3&) override {}
    bool InWinAction() override { return false; }
    void SetInWinAction(bool) override {}
};

// Counts the calls of one patchable method while alive.
struct CallCount {
    // The callback captures nothing, so the slot carries this object as its patch data. The object
    // must stay at the same address for as long as the patch is installed. The name is kept as a
    // pointer, so it has to outlive the counter; the tests pass literals.
    explicit CallCount(const char* method) : name(method) {
        EXPECT_TRUE(hp::InstallPatch(
            name,
            [](hp::Call& call) {
                auto* self = static_cast<CallCount*>(call.slot->patchData);
                ++self->count;
                self->selves.push_back(call.self);
                // With swallow set, the call is counted but the patched method's body is skipped,
                // which isolates the caller's decision from its consequences.
                if (!self->swallow) call.Body();
            },
            this));
    }
    // Installing null takes the patch out, so the slot doesn't keep pointing at a dead counter in
    // the tests that follow.
    ~CallCount() { hp::InstallPatch(name, nullptr); }
    // A copy would remove the shared patch when it dies, while the slot still pointed at the first
    // counter. Copying is therefore forbidden.
    CallCount(const CallCount&) = delete;
    CallCount& operator=(const CallCount&) = delete;
    const char* name;
    bool swallow = false;
    int count = 0;
    std::vector<void*> selves;
};

// Far from the kit's own cover and wall.
const engine::Vector3 CoverAt{40, 0, 40};

// The fixture owns everything a test builds. googletest constructs a new one for each test, so obj
// starts null and resets at zero. Tests build through MakeCover, MakeWalker and Rule, which need
// the kit made in SetUp.
class SceneCoverTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override { kit = std::make_unique<CombatTestKit>(CombatTest::SeedOf("SceneCoverTest")); }
    void TearDown() override {
        GamePlayer::SetActiveCharacter(nullptr);
        hurtCalls.tips.clear();
        // CurWave would otherwise keep pointing at this fixture's member after the fixture is
        // gone. It is cleared just when it is ours, so a wave set by something else is left as it
        // is.
        if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr(); waves && waves->CurWave == &wave)
            waves->CurWave = nullptr;
        walkers.clear();
        kit.reset();
    }

    engine::Transform* Point(engine::GameObject* parent, const char* name, const engine::Vector3& local) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        // Set after the parent, because a local position is measured from it. With the block at
        // (40, 0, 40), a local (-0.6, 0, -0.8) becomes the world point (39.4, 0, 39.2).
        go->GetTransform()->SetLocalPosition(local);
        return go->GetTransform();
    }

    // A 2 x 1 x 0.5 block on the hero-cover layer facing -z, its stand points 0.8 in front,
    // linked to an object of 5000 hit points (none when linked is false).
    SceneCover* MakeCover(::CreatureType type, bool linked = true) {
        engine::GameObject* go = engine::GameObject::Create("CoverBlock");
        // The block stays inactive while it is put together, so that the cover becomes active with
        // its type, linked object and points already filled in.
        go->SetActive(false);
        go->SetLayer(Layers::CoverChr);
        go->GetTransform()->SetPosition(CoverAt);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.5f, 0});
        // In world space the box reaches from y 0 to 1 and from z 39.75 to 40.25. The stand points
        // at z 39.2 are thus 0.55 in front of its near face, and a probe at height 4 passes well
        // over it.
        box->SetSize({2.0f, 1.0f, 0.5f});
        if (linked) {
            obj = go->AddComponent<FracturedObject>();
            obj->MaxHp = 5000;
            obj->CurrHp = 5000;
            // A second listener beside the cover's own. It lets tests count resets, and it shows
            // that a destroyed cover removes just its own listener.
            obj->OnReset.Add([this] { ++resets; });
        }
        SceneCover* cover = go->AddComponent<SceneCover>();
        cover->CreatureType = type;
        // obj is the object of the latest linked cover. It is null here when linked is false,
        // provided that no linked cover was made earlier in the same test.
        cover->FracturedObject = obj;
        cover->LowLeftPos = Point(go, "LowLeftPos", {-0.6f, 0, -0.8f});
        cover->LowRightPos = Point(go, "LowRightPos", {0.6f, 0, -0.8f});
        cover->ChrLeft1 = Point(go, "ChrLeft1", {-1.0f, 0, -0.8f});
        cover->ChrRight2 = Point(go, "ChrRight2", {1.0f, 0, -0.8f});
        go->SetActive(true);
        kit->Step(1);
        return cover;
    }

    // A humanoid standing at the offset from the cover, on the hero's side or the enemies'.
    Walker* MakeWalker(bool hero, const engine::Vector3& offset) {
        // An offset of (0, 0, -2) stands at (40, 0, 38), in front of the block's near face. The
        // hero flag picks the spawn call and with it the creature's side.
        SpawnSpec spec{.name = hero ? "Hero" : "Enemy", .position = CoverAt + offset};
        TestCreature* c = hero ? kit->SpawnHero(spec) : kit->SpawnCreature(spec);
        walkers.push_back(std::make_unique<Walker>(c));
        // The vector holds pointers, so this address stays valid when later walkers make it grow.
        return walkers.back().get();
    }

    CoverRule* Rule(Walker* w) {
        rules.push_back(std::make_unique<CoverRule>());
        // The trigger list is given a plain pointer while the fixture keeps the ownership. Calling
        // Rule twice for one walker adds a second rule beside the first, and both then answer.
        w->creature->BuffMgr()->GetFightTriggers().Add(rules.back().get());
        return rules.back().get();
    }

    // Rules and walkers outlive the kit's world.
    std::vector<std::unique_ptr<CoverRule>> rules;
    MissionWaveRoot wave;
    std::unique_ptr<CombatTestKit> kit;
    std::vector<std::unique_ptr<Walker>> walkers;
    FracturedObject* obj = nullptr;
    int resets = 0;
};

TEST_F(SceneCoverTest, TakingTheCoverChoosesTheSideAndFacesIntoTheSurface) {
    struct Case {
        const char* name;
        bool hero;
        Side side;
        engine::Vector3 offset;
        bool left;
    };
    // The enemy at x offset 1 appears twice: asking for the left it goes left, and asking for
    // nothing it goes right. A requested side therefore wins over the one derived from the
    // position.
    const Case cases[] = {
        {"hero with no side takes the right", true, Side::None, {0, 0, -2}, false},
        {"hero asking for the left", true, Side::Left, {0, 0, -2}, true},
        {"hero asking for the right", true, Side::Right, {0, 0, -2}, false},
        {"enemy asking for the left", false, Side::Left, {1, 0, -2}, true},
        {"enemy with no side, cover on its left", false, Side::None, {-1, 0, -2}, true},
        {"enemy with no side, cover on its right", false, Side::None, {1, 0, -2}, false},
    };
    SceneCover* cover = MakeCover(::CreatureType::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walker* w = MakeWalker(c.hero, c.offset);
        kit->Step(1);
        EXPECT_TRUE(cover->LogicEnterCover(w, c.side));
        ASSERT_EQ(w->entered.size(), 1u);
        EXPECT_EQ(w->entered[0].left, c.left);
        EXPECT_FALSE(w->entered[0].disable);
        // The near face looks towards -z, so its normal is (0, 0, -1) and the walker must face (0,
        // 0, 1), into the block.
        EXPECT_NEAR(w->entered[0].forward.z, 1.0f, 1e-4f) << "the reversed surface normal";
        EXPECT_NEAR(engine::Vector3::Distance(w->entered[0].standPos, cover->GetStandPos(c.left, {})), 0, 1e-4f);
        // The occupant leaves and its creature is switched off, so the next case meets an empty
        // cover with nobody left standing at the same spot.
        cover->OutCover(w);
        w->creature->GetGameObject()->SetActive(false);
    }
}

TEST_F(SceneCoverTest, AMissedProbeKeepsTheOccupantUnmovedAndAForbiddingStateKeepsItOut) {
    SceneCover* cover = MakeCover(::CreatureType::None);
    Walker* above = MakeWalker(true, {0, 4, -2});  // the probe passes over the block
    kit->Step(1);
    // True means accepted as an occupant, not placed: the probe finds no surface, so EnterCover
    // isn't called on the walker, yet it is on the list.
    EXPECT_TRUE(cover->LogicEnterCover(above, Side::None));
    EXPECT_TRUE(above->entered.empty());
    EXPECT_EQ(cover->_inCoverHumans, std::vector<IHuman*>{above});
    EXPECT_TRUE(cover->LogicEnterCover(above, Side::None));
    EXPECT_EQ(cover->_inCoverHumans.size(), 1u) << "each occupant once";

    Walker* barred = MakeWalker(true, {0, 0, -2});
    barred->state.Set(EChrState::EnableCover, false);
    // The state is checked before the walker is listed, so a refusal leaves the occupants as they
    // were.
    EXPECT_FALSE(cover->LogicEnterCover(barred, Side::None));
    EXPECT_EQ(cover->_inCoverHumans.size(), 1u);
}

TEST_F(SceneCoverTest, ABrokenCoverPlacesAtItsStandPointsWithoutProbing) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    cover->SetDisable(true);
    Walker* w = MakeWalker(true, {0, 4, -2});  // a probe would miss
    EXPECT_TRUE(cover->LogicEnterCover(w, Side::None));
    // The walker is already an occupant, and still the second call places it again, now on the
    // other side.
    EXPECT_TRUE(cover->LogicEnterCover(w, Side::Left));
    ASSERT_EQ(w->entered.size(), 2u);
    EXPECT_FALSE(w->entered[0].left);
    EXPECT_TRUE(w->entered[1].left);
    for (const Walker::Entered& e : w->entered) {
        EXPECT_TRUE(e.disable);
        // The stand points aren't rotated, so their forward is +z and the reversed one is -z. That
        // is the opposite of the direction an intact cover gives from its surface.
        EXPECT_NEAR(e.forward.z, -1.0f, 1e-4f) << "the stand point's forward reversed";
    }
    EXPECT_NEAR(engine::Vector3::Distance(w->entered[1].standPos, cover->LowLeftPos->Position()), 0, 1e-4f);
}

TEST_F(SceneCoverTest, OnlyTheLocalHeroIsShownTheHud) {
    SceneCover* cover = MakeCover(::CreatureType::None);
    CallCount hud("SceneCover.ShowHUD");
    Walker* other = MakeWalker(true, {0, 0, -2});
    kit->Step(1);
    cover->LogicEnterCover(other, Side::None);
    EXPECT_EQ(hud.count, 0);
    other->self = true;
    // The walker has been through the cover once already. The HUD depends on CheckIsSelf at the
    // time of each call, not on a first entry.
    cover->LogicEnterCover(other, Side::None);
    EXPECT_EQ(hud.count, 1);
}

TEST_F(SceneCoverTest, EnterCoverHandsTheCoverOverAndPutsInOnlyASelfTakingHumanoid) {
    SceneCover* cover = MakeCover(::CreatureType::None);
    Walker* w = MakeWalker(true, {0, 0, -2});
    kit->Step(1);
    w->autoIn = false;
    cover->EnterCover(w, Side::None);
    EXPECT_EQ(w->offers, 1);
    EXPECT_TRUE(cover->_inCoverHumans.empty());
    w->autoIn = true;
    cover->EnterCover(w, Side::None);
    EXPECT_EQ(w->offers, 2);
    // Two offers but a single placement: the first call, with autoIn off, went no further than the
    // offer.
    EXPECT_EQ(w->entered.size(), 1u);
}

TEST_F(SceneCoverTest, TriggerContactOffersTheCoverToTheRightSide) {
    SceneCover* cover = MakeCover(::CreatureType::None);
    CallCount offers("SceneCover.EnterCover");
    // Just the decision of OnTriggerEnter is under test, so the offer is counted and its body is
    // kept from putting the human into the cover.
    offers.swallow = true;
    struct Case {
        const char* name;
        ::CreatureType coverType;
        bool hero;
        bool offered;
    };
    const Case cases[] = {
        {"hero at a hero cover", ::CreatureType::Character, true, true},
        {"hero at an enemy cover", ::CreatureType::Monster, true, false},
        {"human enemy at an enemy cover", ::CreatureType::Monster, false, true},
        {"human enemy at a hero cover", ::CreatureType::Character, false, false},
        {"hero at a neutral cover", ::CreatureType::None, true, true},
        {"human enemy at a neutral cover", ::CreatureType::None, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cover->CreatureType = c.coverType;
        TestHuman* human = kit->SpawnHuman({.name = "Walker", .position = CoverAt + engine::Vector3(0, 0, -1)});
        ASSERT_TRUE(human);
        // A spawned human counts as an enemy until its type is changed, so the hero cases turn it
        // into a Character before the contact.
        if (c.hero) human->CreatureType = ::CreatureType::Character;
        human->state.Set(EChrState::EnableCover, true);
        // The counter runs on through all the cases, so each one compares against the value taken
        // just before its own contact.
        const int before = offers.count;
        cover->OnTriggerEnter(human->MainCollider());
        EXPECT_EQ(offers.count - before, c.offered ? 1 : 0);
        human->GetGameObject()->SetActive(false);
    }
}

TEST_F(SceneCoverTest, TheHeroKeepsTheCoverOfTheRunningWave) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    CallCount offers("SceneCover.EnterCover");
    offers.swallow = true;
    wave.WaveId = 2;
    MissionWaveMgr::WaveMgr()->CurWave = &wave;
    // This block stands at the same place as the first, which doesn't matter here: it serves just
    // as the cover the hero already holds, with a WaveId to compare with the running wave's 2.
    SceneCover* home = MakeCover(::CreatureType::Character);
    TestHuman* hero = kit->SpawnHuman({.name = "Hero", .position = CoverAt + engine::Vector3(0, 0, -1)});
    ASSERT_TRUE(hero);
    hero->CreatureType = ::CreatureType::Character;
    hero->cover = home;

    home->WaveId = 2;
    cover->OnTriggerEnter(hero->MainCollider());
    EXPECT_EQ(offers.count, 0) << "his cover is of the running wave";
    home->WaveId = 1;
    cover->OnTriggerEnter(hero->MainCollider());
    EXPECT_EQ(offers.count, 1) << "his cover is of an earlier wave";
    hero->cover = nullptr;
    cover->OnTriggerEnter(hero->MainCollider());
    EXPECT_EQ(offers.count, 2) << "no cover";
    // With no cover held, the same contact was offered a moment ago, so the state alone accounts
    // for the missing offer.
    hero->state.Set(EChrState::InCoverMove, true);
    cover->OnTriggerEnter(hero->MainCollider());
    EXPECT_EQ(offers.count, 2) << "moving between covers";
}

TEST_F(SceneCoverTest, LeavingTheTriggerRemovesTheOccupant) {
    SceneCover* cover = MakeCover(::CreatureType::Monster);
    TestHuman* human = kit->SpawnHuman({.name = "Walker", .position = CoverAt + engine::Vector3(0, 0, -1)});
    ASSERT_TRUE(human);
    // The list is filled by hand, so the removal is tested without depending on how an occupant
    // gets in.
    cover->_inCoverHumans = {human};
    cover->OnTriggerExit(human->MainCollider());
    EXPECT_TRUE(cover->_inCoverHumans.empty());
}

TEST_F(SceneCoverTest, TheDirectionRunsFromTheEndNearerTheRightStandPoint) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    // LowRightPos at x 0.6 is 0.4 from ChrRight2 and 1.6 from ChrLeft1. The direction therefore
    // starts at ChrRight2 and runs towards -x.
    EXPECT_NEAR(cover->GetDir().x, -1.0f, 1e-4f) << "face 1: the right stand point near ChrRight2";
    // The right stand point now coincides with ChrLeft1, at distance 0 against 2 from the other
    // end, so the direction turns round to +x.
    cover->LowRightPos = cover->ChrLeft1;
    EXPECT_NEAR(cover->GetDir().x, 1.0f, 1e-4f) << "face 2: the right stand point near ChrLeft1";
    cover->ChrLeft1 = nullptr;
    EXPECT_EQ(cover->GetDir().SqrMagnitude(), 0.0f) << "an unauthored end gives no direction";
}

TEST_F(SceneCoverTest, TheObjectsDeathBreaksTheCoverUnlessAnOccupantOfItsSideRebuildsIt) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    Walker* enemy = MakeWalker(false, {2, 0, -2});
    Walker* hero = MakeWalker(true, {0, 0, -2});
    Rule(enemy)->rebuild = true;  // another side's ability does not count
    cover->_inCoverHumans = {enemy, hero};
    // The event is raised directly and the hit points stay at 5000, so the break follows from the
    // event and not from the object's health.
    obj->OnDie.Raise();
    EXPECT_TRUE(cover->Disable());
    EXPECT_EQ(enemy->breaks, 1);
    EXPECT_EQ(hero->breaks, 1);

    obj->DoReset(0);
    EXPECT_FALSE(cover->Disable()) << "a reset clears the break";
    // The DoReset above was counted too. Zeroing here leaves just the delayed rebuild to be
    // counted below.
    resets = 0;
    CoverRule* heroRule = Rule(hero);
    heroRule->rebuild = true;
    heroRule->shield = 0.25f;
    // The enemy now has two rules, the earlier one with a shield of 0. The sum is 0.25 + 0 + 0.5 =
    // 0.75: shields count from occupants of both sides, although the right to rebuild counts just
    // from the cover's own.
    Rule(enemy)->shield = 0.5f;
    // Cleared so that the effect looked for at the end must come from this rebuild.
    kit->effectsCreated.clear();
    obj->OnDie.Raise();
    EXPECT_FALSE(cover->Disable());
    EXPECT_EQ(hero->breaks, 1) << "nobody thrown out";
    kit->StepSeconds(0.4f);
    EXPECT_EQ(resets, 0) << "the rebuild waits half a second";
    // 0.4 and 0.2 seconds make 0.6, so the two steps lie on either side of the half-second delay.
    kit->StepSeconds(0.2f);
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(obj->LastShieldFac, 0.75f) << "the occupants' shields summed";
    const std::string effect = BattleEffectDeploy::GetPath(3).value_or("");
    EXPECT_NE(std::find(kit->effectsCreated.begin(), kit->effectsCreated.end(), effect), kit->effectsCreated.end());
}

TEST_F(SceneCoverTest, ACoverWithoutObjectNeverBreaksNorRepairs) {
    SceneCover* cover = MakeCover(::CreatureType::Character, false);
    cover->Cure(0.5f);
    EXPECT_TRUE(hurtCalls.tips.empty());
    // An active hero gives the cover's frame step someone to ask about invincibility, so the steps
    // below also run that path with no object to pass the answer to.
    GamePlayer::SetActiveCharacter(MakeWalker(true, {0, 0, -2})->creature);
    kit->Step(2);
    EXPECT_FALSE(cover->Disable());
}

TEST_F(SceneCoverTest, CureClampsToTheMaximumAndShowsItsTip) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    obj->CurrHp = 4000;
    // A quarter of the maximum is 1250, and 4000 + 1250 = 5250 is cut to 5000.
    cover->Cure(0.25f);
    EXPECT_EQ(obj->CurrHp, 5000);
    ASSERT_EQ(hurtCalls.tips.size(), 1u);
    const HurtNumberCalls::Tip& tip = hurtCalls.tips[0];
    EXPECT_TRUE(tip.atPoint);
    EXPECT_NEAR(engine::Vector3::Distance(tip.position, CoverAt), 0, 1e-4f);
    EXPECT_NE(tip.text.find("25"), std::string::npos) << tip.text;
    EXPECT_EQ(tip.fontSize, 32);
    EXPECT_EQ(tip.color, UiHurtNumberX::CureColor);

    obj->CurrHp = 1000;
    // The share is taken of the maximum: 1000 + 0.1 * 5000 = 1500. A tenth of the current points
    // would give 1100.
    cover->Cure(0.1f);
    EXPECT_EQ(obj->CurrHp, 1500);
    cover->SetDisable(true);
    cover->Cure(0.1f);
    EXPECT_EQ(obj->CurrHp, 1500) << "a broken cover is not repaired";
    // Still the two tips of the successful repairs: the refused one shows none.
    EXPECT_EQ(hurtCalls.tips.size(), 2u);
}

TEST_F(SceneCoverTest, TheHerosInvincibilityReachesTheObjectAgainAfterAReset) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    Walker* hero = MakeWalker(true, {0, 0, -2});
    GamePlayer::SetActiveCharacter(hero->creature);
    CoverRule* rule = Rule(hero);
    rule->invincible = true;
    // The cover passes the answer on during its frame step, so each change of the rule needs a
    // step before the object is checked.
    kit->Step(1);
    EXPECT_TRUE(obj->Invincible());

    // The rebuild turns the object's invincibility off while the answer stays true.
    obj->DoReset(0);
    EXPECT_FALSE(obj->Invincible());
    kit->Step(1);
    EXPECT_TRUE(obj->Invincible()) << "the reset cover takes the unchanged answer again";

    rule->invincible = false;
    kit->Step(1);
    EXPECT_FALSE(obj->Invincible());

    // The object is not invincible at this point and the hero's answer becomes true again, so a
    // cover that ignored its type would switch it on.
    cover->CreatureType = ::CreatureType::Monster;
    rule->invincible = true;
    kit->Step(1);
    EXPECT_FALSE(obj->Invincible()) << "enemy covers never change";
}

TEST_F(SceneCoverTest, ADestroyedCoverLetsGoOfItsObject) {
    SceneCover* cover = MakeCover(::CreatureType::Character);
    EXPECT_EQ(obj->OnDie.Count(), 1u);
    EXPECT_EQ(obj->OnReset.Count(), 2u);  // the cover's and the fixture's
    // Destroys the cover component alone. The linked object lives on with the fixture's listener,
    // which is why its listener counts can still be read. A listener left behind would call into
    // the destroyed cover at the object's next death or reset.
    engine::Object::DestroyNow(cover);
    EXPECT_EQ(obj->OnDie.Count(), 0u);
    EXPECT_EQ(obj->OnReset.Count(), 1u);
}

}  // namespace

namespace {

TEST_F(SceneCoverTest, ThePathGraphToolBakesTheSceneIntoTheGraphOnItsObject) {
    engine::GameObject* go = engine::GameObject::Create("AStar");
    SceneAStar* tool = go->AddComponent<SceneAStar>();
    EXPECT_FALSE(tool->Refresh()) << "no graph on the object";

    // The graph is added after the tool and after a failed Refresh, which shows that Refresh looks
    // for it at each call and doesn't depend on the order of the components.
    auto* graph = go->AddComponent<engine::NavGraph>();
    ASSERT_TRUE(tool->Refresh());
    EXPECT_EQ(tool->_astarRoot.Get(), graph);
    ASSERT_NE(graph->Mesh(), nullptr);
    const engine::NavSettings& s = graph->Mesh()->Data().settings;
    EXPECT_FLOAT_EQ(s.agentRadius, 0.35f);
    EXPECT_FLOAT_EQ(s.cell, 0.1f);
    EXPECT_FLOAT_EQ(s.agentHeight, 2.0f);
    EXPECT_FLOAT_EQ(s.climb, 0.5f);
    EXPECT_FLOAT_EQ(s.slope, 50.0f);
    EXPECT_EQ(s.minRegion, 30);
    EXPECT_EQ(s.layerMask, 3840);

    // The area names are replaced on a copy of the baked data and handed back to the graph, so
    // that ResetTag has wrong names to restore.
    engine::NavData renamed = graph->Mesh()->Data();
    renamed.settings.areas = {"a", "b"};
    ASSERT_TRUE(graph->SetNavData(renamed));
    tool->ResetTag();
    EXPECT_EQ(graph->Mesh()->Data().settings.areas,
              (std::vector<std::string>{"BasicGround", "OpenDoor", "CloseDoor", "Water"}));
}

}  // namespace
