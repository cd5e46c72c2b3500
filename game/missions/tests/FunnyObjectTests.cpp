// Funny scene objects: the chest's coins from its Center slot into the mission's drops
// until it is empty, the balloon's single burst, the sheep's bleat outside its hit
// animation, the doll's hit, and a damage model that never runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FunnySceneBalloon.h"
#include "game/missions/objects/FunnySceneChest.h"
#include "game/missions/objects/FunnySceneDoll.h"
#include "game/missions/objects/FunnySceneSheep.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

// Every prop stands here and the hero 10 behind it along z. Since y is 0, expected heights can be
// read straight from the offsets.
const engine::Vector3 PropAt{-30, 0, 30};

// Fixture for the funny objects. Nothing is judged by sight or ear: drops, tips, interface sounds
// and effects land in lists of recorded calls, and tests compare those lists. A controller written
// in the test drives the animations, so their lengths and transitions are known. The object under
// test gets its hits through the same OnHit as a fracturing object.
class FunnyObjectTest : public CombatTest {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;
    DropEntryCalls dropEntries;  // the drop records entered

protected:
    void SetUp() override {
        mission = kit.StartMission();
        hero = kit.SpawnHero({.name = "Hero", .position = PropAt + engine::Vector3(0, 0, -10)});
        // The chest's tip is expected on the active character, so one has to be set before a hit.
        GamePlayer::SetActiveCharacter(hero);
        std::string error;
        // The hit state lasts 0.5 s and returns to idle by itself. The die state shares its clip
        // but has no way out, so a broken object stays in it. The sheep test depends on both the
        // length and the return.
        controller = engine::AnimatorController::Read(
            R"({"format":"anim/1","layers":[{"name":"Base Layer","default":"idle","states":[
                {"name":"idle","clip":"Idle"},{"name":"hit","clip":"Hit"},{"name":"die","clip":"Hit"}],
                "transitions":[{"from":"hit","to":"idle","duration":0,"conditions":[],"exitTime":1}]}],
                "clips":{"Idle":{"length":1,"loop":true},"Hit":{"length":0.5}}})",
            "test/funny.controller", error);
        ASSERT_TRUE(controller) << error;
        // The mission and the hero get one step to start, and only then are the lists emptied.
        // Clearing earlier would leave start-up entries in the counts.
        kit.Step();
        uiSounds.ids.clear();  // the set-up's own sounds
        hurtCalls.tips.clear();
        kit.effectsCreated.clear();
    }
    void TearDown() override {
        // The hero belongs to the kit's world, so the global pointer to it is dropped before the
        // base class tears that world down.
        GamePlayer::SetActiveCharacter(nullptr);
        CombatTest::TearDown();
    }

    // A funny object of the kind with an animator of "idle", "hit" (0.5 s, then idle)
    // and "die"; the set-up runs on activation.
    template <class T>
    T* Make(const std::string& name, const std::function<void(T*)>& author = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Inactive until the end, so the animator and the author's values are in place when the
        // set-up runs. Activated earlier, the object would set itself up with defaults.
        go->SetActive(false);
        go->GetTransform()->SetPosition(PropAt);
        T* object = go->AddComponent<T>();
        auto* anim = go->AddComponent<engine::Animator>();
        anim->SetController(controller);
        object->animator = anim;
        if (author) author(object);
        go->SetActive(true);
        return object;
    }
    // A chest with its Center slot 0.4 up and an idle effect, authored hidden.
    FunnySceneChest* MakeChest(int32_t coins) {
        // Runs before activation. It captures `this` to hand the idle effect back to the test
        // through the fixture.
        return Make<FunnySceneChest>("Chest", [this, coins](FunnySceneChest* chest) {
            chest->totalCoin = coins;
            engine::GameObject* center = engine::GameObject::Create("Center");
            center->GetTransform()->SetParent(chest->GetTransform(), false);
            center->GetTransform()->SetLocalPosition({0, 0.4f, 0});
            chest->GetGameObject()->AddComponent<CommonSlotBind>()->Center = center->GetTransform();
            idleEffect = engine::GameObject::Create("Idle");
            idleEffect->GetTransform()->SetParent(chest->GetTransform(), false);
            // Hidden on purpose: only then does its showing later prove that the chest turned it
            // on.
            idleEffect->SetActive(false);
            chest->Effect = idleEffect;
        });
    }
    // 500 is far more than the hit points the tests give their objects. If the damage model ran, a
    // single hit would show in CurrHp.
    static void Hit(FracturedObject* object) {
        object->OnHit(nullptr, PropAt, 500, nullptr, EBreakForceType::Bullet, false);
    }
    // The name may be the state alone or the full path with its layer, such as "Base Layer.hit";
    // tests use both forms.
    static bool InState(FunnySceneObject* object, const char* state) {
        return object->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
    std::shared_ptr<engine::AnimatorController> controller;
    engine::GameObject* idleEffect = nullptr;
    UiSoundCalls uiSounds;
};

// The number of coins per hit varies, so the test checks the balance instead of a fixed sequence.
// Three coins may go as 2 and then 1: the first hit leaves the chest in "hit" with its effect on,
// the second empties it and switches to "die", hides the effect and plays sound 2502. The limit of
// 10 hits ends the loop if coins stop leaving.
TEST_F(FunnyObjectTest, AChestOfThreeCoinsSpillsThemFromItsCenterAndBreaksOnTheHitThatEmptiesIt) {
    FunnySceneChest* chest = MakeChest(3);
    EXPECT_TRUE(idleEffect->ActiveSelf()) << "the idle effect shows from creation";
    // Set after creation as a marker. Hits of 500 must leave this 40 alone.
    chest->CurrHp = chest->MaxHp = 40;
    int32_t dropped = 0, hits = 0;
    while (chest->totalCoin > 0 && hits < 10) {
        const int32_t before = chest->totalCoin;
        Hit(chest);
        ++hits;
        // New records since the last hit: `dropped` counts those already checked and so also marks
        // where the next ones begin.
        const int32_t n = static_cast<int32_t>(dropEntries.entered.size()) - dropped;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, before) << "never more than are left";
        EXPECT_EQ(chest->totalCoin, before - n);
        for (size_t i = static_cast<size_t>(dropped); i < dropEntries.entered.size(); ++i) {
            const DropItemData& d = *dropEntries.entered[i];
            EXPECT_EQ(d.Tid, 1);
            // Three coins are three records of one coin each, not one record with a count of 3.
            EXPECT_EQ(d.Count, 1);
            EXPECT_NEAR(d.Pos.x, PropAt.x, 1e-4f);
            // 0 for the prop, 0.4 for the slot and 0.5 on top give 0.9.
            EXPECT_NEAR(d.Pos.y, 0.9f, 1e-4f) << "Center plus 0.5 up";
            EXPECT_NEAR(d.Pos.z, PropAt.z, 1e-4f);
        }
        dropped += n;
        ASSERT_FALSE(hurtCalls.tips.empty());
        const HurtNumberCalls::Tip& tip = hurtCalls.tips.back();
        EXPECT_EQ(tip.text, "Box dropped gold +" + std::to_string(n));
        EXPECT_EQ(tip.creature.Get(), hero);
        EXPECT_EQ(tip.color, engine::Color::Yellow);
        EXPECT_EQ(tip.iconItemId, 0);
        const bool empty = chest->totalCoin == 0;
        EXPECT_TRUE(InState(chest, empty ? "die" : "hit")) << "the emptying hit breaks at once";
        EXPECT_EQ(idleEffect->ActiveSelf(), !empty);
        EXPECT_EQ(uiSounds.Count(2502), empty ? 1u : 0u);
        kit.Step(5);
    }
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(hurtCalls.tips.size(), static_cast<size_t>(hits));

    // Empty: nothing more, and the damage model never ran.
    Hit(chest);
    // An empty chest ignores the hit entirely: no further record and no tip announcing zero coins.
    EXPECT_EQ(dropEntries.entered.size(), 3u);
    EXPECT_EQ(hurtCalls.tips.size(), static_cast<size_t>(hits));
    EXPECT_EQ(chest->CurrHp, 40);
    EXPECT_TRUE(chest->Hits.empty());
    EXPECT_TRUE(kit.effectsCreated.empty()) << "no hit or death effect";
}

// The slot is removed after creation, so the fault appears only when the coins need a place. The
// chest must then log it and keep all 4 coins instead of counting them as spilled, while the hit
// animation plays as usual.
TEST_F(FunnyObjectTest, AChestWithoutItsCenterSlotKeepsItsCoins) {
    FunnySceneChest* chest = MakeChest(4);
    chest->GetComponent<CommonSlotBind>()->Center = nullptr;
    engine::LogCapture log;
    Hit(chest);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no Center slot"));
    EXPECT_EQ(chest->totalCoin, 4);
    EXPECT_TRUE(dropEntries.entered.empty());
    EXPECT_TRUE(hurtCalls.tips.empty());
    EXPECT_TRUE(InState(chest, "hit"));
}

// The balloon switches itself off on the first hit, so the burst has to be an effect of its own,
// placed where the balloon was and destroying itself when finished. Comparing the whole sound list
// also shows that nothing but 1093 was played.
TEST_F(FunnyObjectTest, ABalloonBurstsOnceWhereItFloated) {
    FunnySceneBalloon* balloon = Make<FunnySceneBalloon>("Balloon");
    Hit(balloon);
    EXPECT_FALSE(balloon->GetGameObject()->ActiveSelf());
    ASSERT_EQ(kit.effectsCreated, std::vector<std::string>{"effect/explode/baozha_qiqiu.prefab"});
    ASSERT_EQ(kit.effects.size(), 1u);
    Effect* burst = kit.effects[0].Get();
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->GetTransform()->Position(), PropAt);
    EXPECT_TRUE(burst->playing);
    EXPECT_TRUE(burst->withSound);
    EXPECT_TRUE(burst->DestroyOnNotalive());
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{1093});

    // The second hit comes a few steps later, so it is the burst state that blocks it and not
    // merely the same frame.
    kit.Step(5);
    Hit(balloon);
    EXPECT_EQ(kit.effectsCreated.size(), 1u) << "a burst balloon takes no more hits";
    EXPECT_EQ(uiSounds.ids.size(), 1u);
}

// The animation state decides about the sound, not a timer. The second hit falls into the hit
// state and restarts it silently. After 0.7 s the 0.5 s clip has run out and the sheep is idle
// again, so the third hit makes the second bleat.
TEST_F(FunnyObjectTest, ASheepBleatsOnlyOutsideItsHitAnimation) {
    FunnySceneSheep* sheep = Make<FunnySceneSheep>("Sheep");
    EXPECT_EQ(sheep->hitSoundList, (std::vector<int32_t>{6163, 6164, 6165}));
    Hit(sheep);
    // The animator needs steps to move into its hit state. The check that follows makes sure the
    // second hit really lands inside the animation.
    kit.Step(5);
    ASSERT_TRUE(InState(sheep, "Base Layer.hit"));
    Hit(sheep);
    ASSERT_EQ(uiSounds.ids.size(), 1u) << "hit twice within its hit animation: one bleat";
    EXPECT_GE(uiSounds.ids[0], 6163);
    EXPECT_LE(uiSounds.ids[0], 6165);
    EXPECT_TRUE(InState(sheep, "hit")) << "restarted";

    kit.StepSeconds(0.7f);
    ASSERT_TRUE(InState(sheep, "idle"));
    Hit(sheep);
    EXPECT_EQ(uiSounds.ids.size(), 2u);

    // Draws cover the list and stay within it; an empty list draws none.
    std::vector<int32_t> drawn;
    // With even odds, 60 draws miss one of three ids less than once in a billion runs, so the
    // check is random but stable.
    for (int i = 0; i < 60; ++i) drawn.push_back(FunnySceneSheep::RandomSoundId({7, 8, 9}));
    for (int32_t id : {7, 8, 9}) EXPECT_NE(std::count(drawn.begin(), drawn.end(), id), 0) << id;
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](int32_t id) { return id < 7 || id > 9; }), 0);
    // 0 stands for no sound; drawing from an empty list must not read from it.
    EXPECT_EQ(FunnySceneSheep::RandomSoundId({}), 0);
}

// Unlike the sheep, the doll has no condition on its hit. The plain object shows what the base
// class does alone: the fracturing set-up would raise CurrHp from 7 to the maximum of 50 and set
// the object type, and a hit of 500 would kill it. Neither happens.
TEST_F(FunnyObjectTest, ADollPlaysItsHitAndAPlainFunnyObjectIgnoresHitsAndKeepsItsAuthoredValues) {
    FunnySceneDoll* doll = Make<FunnySceneDoll>("Doll");
    Hit(doll);
    EXPECT_TRUE(InState(doll, "hit"));
    kit.StepSeconds(0.7f);
    Hit(doll);
    EXPECT_TRUE(InState(doll, "hit")) << "every hit";

    FunnySceneObject* plain = Make<FunnySceneObject>("Plain", [](FunnySceneObject* o) {
        o->MaxHp = 50;
        o->CurrHp = 7;
    });
    EXPECT_EQ(plain->CurrHp, 7) << "the fracturing object's set-up did not run";
    EXPECT_EQ(plain->ObjectType, EObjectType::None);
    Hit(plain);
    EXPECT_EQ(plain->CurrHp, 7);
    EXPECT_TRUE(InState(plain, "idle"));
    EXPECT_TRUE(kit.effectsCreated.empty());
    // The sound list also covers the doll's two hits: it reacts with its animation alone.
    EXPECT_TRUE(uiSounds.ids.empty());
}

}  // namespace

// ---- Mission 1's chest, balloon and drop creator ----

namespace {

// Checks the real content of mission 1 instead of objects built by the test, so a change in the
// scene or the tables can make it fail without a change in the code.
class Mission1Content : public MissionContentFixture {
protected:
    DropEntryCalls dropEntries;  // the drop records entered
    // Loading runs over several frames and answers through a callback. The wait therefore needs
    // both the callback and the finished set-up, within 600 steps. A failed load returns null,
    // which the caller has to check before using the mission.
    Mission* Load() {
        bool finished = false;
        Mission* mission = nullptr;
        Mission::LoadMission(1, false, nullptr, [&](GameScene* scene) {
            finished = true;
            mission = scene ? scene->As<Mission>() : nullptr;
        });
        EXPECT_TRUE(StepUntil([&] { return finished && Mission::InitFinish; }, 600));
        return mission;
    }
};

TEST_F(Mission1Content, TheChestSpillsFromItsCenterTheBalloonFloatsAndWaveTwoCreatesADropCreator) {
    Mission* mission = Load();
    ASSERT_TRUE(mission);
    std::vector<FunnySceneChest*> chests = engine::GameObject::FindObjectsOfType<FunnySceneChest>();
    ASSERT_EQ(chests.size(), 1u) << "one in the chosen region";
    FunnySceneChest* chest = chests[0];
    EXPECT_EQ(chest->totalCoin, 10);
    ASSERT_TRUE(chest->Effect.Get());
    EXPECT_TRUE(chest->Effect->ActiveSelf()) << "the idle effect shows";
    ASSERT_TRUE(chest->animator.Get());
    EXPECT_TRUE(chest->animator->HasController());
    CommonSlotBind* slots = chest->GetComponent<CommonSlotBind>();
    ASSERT_TRUE(slots && slots->Center.Get());
    ASSERT_FALSE(chest->ListFracturedChunks.empty());
    FracturedChunk* chunk = chest->ListFracturedChunks[0].Get();
    // The loaded chest has real chunks, and a hit arrives at a chunk. Without this link back to
    // the chest, shots would not open it.
    ASSERT_TRUE(chunk && chunk->FracturedObjectSource.Get() == chest) << "hits reach it through its chunk";

    const size_t before = dropEntries.entered.size();
    // Sent through the chunk's source, the way a real hit finds the chest, and not through the
    // pointer found by type.
    chunk->FracturedObjectSource->OnHit(chunk, chunk->GetTransform()->Position(), 100, nullptr, EBreakForceType::Bullet,
                                        false);
    const size_t coins = dropEntries.entered.size() - before;
    EXPECT_GE(coins, 1u);
    // One hit gives between 1 and 5 coins. Of the 10 in this chest at least 5 remain, so it has to
    // be in its hit state below and not in "die".
    EXPECT_LE(coins, 5u);
    const engine::Vector3 at = slots->Center->Position() + engine::Vector3(0, 0.5f, 0);
    EXPECT_LT((dropEntries.entered.back()->Pos - at).Magnitude(), 1e-4f);
    EXPECT_TRUE(chest->animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.hit"));

    std::vector<FunnySceneBalloon*> balloons = engine::GameObject::FindObjectsOfType<FunnySceneBalloon>();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0]->effectPath, "effect/explode/baozha_qiqiu.prefab");

    // Wave 2 creates the drop creator: a never-dying unit that the wave does not count.
    MissionCreateMonsterEvent* creator = nullptr;
    // Includes inactive objects, because the event of a later wave may still be switched off after
    // the load. The parent search below includes them for the same reason.
    for (MissionCreateMonsterEvent* e : engine::GameObject::FindObjectsOfType<MissionCreateMonsterEvent>(true))
        if (e->MonsterId == 530) creator = e;
    ASSERT_TRUE(creator);
    MissionWaveRoot* wave = creator->GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->WaveId, 2);
    ASSERT_TRUE(creator->MonsterGroupData.Get());
    EXPECT_EQ(creator->MonsterGroupData->Triggers.size(), 1u);
    const MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(530);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->entityClass, "DropItemCreator");
    // This 0 keeps the unit out of the wave's count, which the event confirms below with an
    // expected count of 0. A unit that cannot die would otherwise keep the wave from finishing.
    EXPECT_EQ(row->calcWaveCount, 0);
    EXPECT_EQ(row->extra_param, R"({"id":1,"Interval":5})") << "gold coins every 5 s once collected";
    EXPECT_EQ(creator->GetSumExpMonsterCount(), 0);
}

}  // namespace
