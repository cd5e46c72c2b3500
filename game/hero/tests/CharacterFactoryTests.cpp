// The hero factory on the bundled content, with the resource database answering loads a
// frame or more late: model and controller loads, the holder per row, the set-up of a new
// hero, hand-backs with no parked heroes, and every failure answered once with null.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterFactory.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/kernel/Layers.h"
#include "game/storage/PlayerDataMgr.h"

// A hero kind whose start of life gives it a fixed full HP, so the factory's HP share
// shows without the attribute set-up.
class ProbeCharacter : public Character {
    ENGINE_COMPONENT(ProbeCharacter, Character)
public:
    // Static, because the factory makes the hero and the first chance to reach it comes after the
    // HP share is applied. A test therefore sets the value before it spawns, and it counts for
    // later probes until it is changed again.
    static inline int32_t FullHp = 1000;
    static inline int firstInits = 0;
    void FirstInit(bool enableRigibody) override {
        ++firstInits;
        Character::FirstInit(enableRigibody);
    }
    // The base set-up runs first, so the fixed numbers are the last ones written here. The hero
    // starts at full HP, and the share asked of the spawn shows afterwards in the current HP
    // alone.
    void InitAlways(bool enableRigibody) override {
        Character::InitAlways(enableRigibody);
        AttrMgr()->ResetMaxHp(FullHp);
        AttrMgr()->SetHp(FullHp);
    }
};
// Rows 1101 and 1102 name this class as text in their entityClass column, so it has to be
// registered for the factory to make it from that name.
ENGINE_REGISTER_COMPONENT(ProbeCharacter) {}

namespace {

constexpr const char* Model = "characters/hero/hero_fight.prefab";
// Also serves as the model of row 1207: an asset that exists and loads, but is not an object
// template.
constexpr const char* Controller = "anim/hero_fight.controller";

// 1001 the bundled hero; 1101 the probe kind; the rest each fail one way.
const std::string HeroTable = std::string(
                                  "id\tsz_name\tentityClass\tFightModel\tfightAnimator\tSkillId\r\n"
                                  "1001\tJack\tCharacter\t") +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1101\tProbe\tProbeCharacter\t" +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1102\tNoController\tProbeCharacter\t" +
                              Model +
                              "\tanim/none.controller\t40001\r\n"
                              "1201\tNoClass\t\t" +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1202\tUnknownClass\tNoSuchCharacter\t" +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1203\tEnemyClass\tMonsterBase\t" +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1204\tGameClass\tResourcesDatabase\t" +
                              Model + "\t" + Controller +
                              "\t40001\r\n"
                              "1205\tNoModel\tCharacter\tcharacters/hero/none.prefab\t" +
                              Controller +
                              "\t40001\r\n"
                              "1206\tEmptyModel\tCharacter\t\t" +
                              Controller +
                              "\t40001\r\n"
                              "1207\tNotATemplate\tCharacter\t" +
                              Controller + "\t" + Controller + "\t40001\r\n";

// The order of the members matters: resources is declared before kit, so it is built first and
// destroyed last. The factory itself is static, which is why the fixture cleans it up by hand.
class CharacterFactoryTest : public ::testing::Test {
protected:
    // The seed comes from the test's own name, so it does not depend on which tests ran before.
    // The extra pair gives the hero table the rows above.
    CharacterFactoryTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/character/character", HeroTable}}) {
        resources.StartDatabase();
        // These statics outlive a test, so a value left by an earlier one would otherwise leak in
        // here.
        ProbeCharacter::FullHp = 1000;
        ProbeCharacter::firstInits = 0;
    }
    // The holders and the active hero live in static state. They are dropped in the destructor's
    // body, while the kit and the resources still exist, since members are destroyed after the
    // body.
    ~CharacterFactoryTest() override {
        CharacterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // What a spawn answered: how often, and with which hero.
    struct Answer {
        // Tells three cases apart that the hero alone cannot: 0 is no answer yet, 1 with an empty
        // hero is a failure answered, and 2 is a double answer.
        int calls = 0;
        // A Ref and not a raw pointer, because tests ask it after the hero was destroyed, when it
        // reads as false.
        engine::Ref<Character> hero;
        bool loggedBefore = false;  // the expected log line was there when the answer came
    };

    // The callback keeps a reference to the answer and the raw log pointer, so both must outlive
    // the spawn. The expected text is copied. Looking into the log inside the callback is what
    // proves that the error was written before the answer came; a look after the test's frames
    // could not tell the order.
    CharacterFactory::SpawnCharacterNotify Recorder(Answer& answer, engine::LogCapture* log = nullptr,
                                                    std::string expected = {}) {
        return [&answer, log, expected](Character* hero) {
            ++answer.calls;
            answer.hero = hero;
            if (log) answer.loggedBefore = log->Contains(engine::LogType::Error, expected);
        };
    }
    // Fixes what the tests do not vary: the kit's player, level 3, the own team, and empty
    // equipment and attributes. The first test checks that player, level and team arrive on the
    // hero.
    void Spawn(int32_t heroId, float hpPercent, float eulerY, CharacterFactory::SpawnCharacterNotify notify,
               engine::Vector3 at = {}) {
        CharacterFactory::SpawCharacter(CombatTestKit::PlayerId, 3, TeamType::Self, heroId,
                                        std::make_shared<EquipsLoadedData>(), std::make_shared<AttrData>(),
                                        std::make_shared<AttrPercentData>(), at, hpPercent, eulerY, std::move(notify));
    }
    // Stops at the first answer, or quietly after the given number of frames. A timeout does not
    // fail here, so the caller has to check the answer itself.
    void StepUntil(const Answer& answer, int frames = 60) {
        for (int i = 0; i < frames && answer.calls == 0; ++i) kit.Step();
    }
    // Counts the waiting loads of one path. Two requests for the same path count as 2, so it shows
    // whether a spawn shared a load. Ask right after the spawn, before a frame can take entries
    // off the list.
    static int Queued(const std::string& path) {
        return static_cast<int>(std::count_if(ResourcesDatabase::ToLoadList.begin(),
                                              ResourcesDatabase::ToLoadList.end(),
                                              [&](auto* info) { return info->Resource == path; }));
    }

    BundledResources resources;
    CombatTestKit kit;
};

TEST_F(CharacterFactoryTest, ANewHeroIsTheRowsModelWithItsControllerAndClass) {
    Answer answer;
    Spawn(1101, 1, 0, Recorder(answer), {2, 0, 3});
    EXPECT_EQ(Queued(Model), 1);
    EXPECT_EQ(Queued(Controller), 0) << "the controller is loaded once the model is there";
    kit.Step();
    EXPECT_EQ(answer.calls, 0) << "the loads answer frames later";
    StepUntil(answer);
    ASSERT_EQ(answer.calls, 1);
    // The cast shows that the row's class column chose the component: a plain Character would give
    // null here.
    auto* hero = dynamic_cast<ProbeCharacter*>(answer.hero.Get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetGameObject()->Name(), "Character_Probe");
    // The hero refers to the table's own row, which is compared by identity and not by its
    // content.
    EXPECT_EQ(hero->Deploy(), TableMgr::GetDeploy<RoleDeploy>(1101));
    EXPECT_EQ(hero->CacheId, 1101);
    EXPECT_EQ(hero->UniqueId, static_cast<uint64_t>(CombatTestKit::PlayerId));
    EXPECT_EQ(hero->TeamType, TeamType::Self);
    EXPECT_EQ(hero->Level(), 3);
    EXPECT_FALSE(hero->InCache);
    EXPECT_EQ(ProbeCharacter::firstInits, 1);
    EXPECT_EQ(hero->GetTransform()->Position(), engine::Vector3(2, 0, 3));
    auto* animator = hero->GetGameObject()->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasController());
    // Both counts are those of the bundled controller, so a change to that asset's parameters or
    // layers has to be followed here.
    EXPECT_EQ(animator->ParameterCount(), 33);
    EXPECT_EQ(animator->LayerCount(), 5);
    // The holder is keyed by the hero id and keeps the loaded model, which lets later spawns of
    // this row skip the model load.
    ASSERT_TRUE(CharacterFactory::CachePool().contains(1101));
    EXPECT_TRUE(CharacterFactory::CachePool().at(1101)->Model);
    EXPECT_EQ(GamePlayer::ActiveCharacter(), nullptr) << "only the local spawn sets the active hero";
}

TEST_F(CharacterFactoryTest, TheTemplatesSlotsAndHitCollidersStandWhereTheHeroStands) {
    Answer answer;
    Spawn(1001, 1, 0, Recorder(answer), {2, 0, 3});
    StepUntil(answer);
    ASSERT_TRUE(answer.hero);
    Character* hero = answer.hero.Get();
    kit.Step();
    CommonSlotBind* bind = hero->SlotBind();
    ASSERT_NE(bind, nullptr);
    for (CommonSlot slot : {CommonSlot::Center, CommonSlot::HeadCollider, CommonSlot::BodyCollider,
                            CommonSlot::AutoAttackAim, CommonSlot::BladeEffect})
        EXPECT_NE(hero->GetCommSlotObj(slot), nullptr) << static_cast<int>(slot);
    EXPECT_TRUE(bind->RagdoolBody && bind->RagdoolHead && bind->SkinMeshRenderer);
    // The first-person arms hang at the shoulders: the arms camera and the scoped gun's muzzle
    // are placed from them, so at the feet every scoped shot starts in the floor and meets the
    // near side of the cover the camera looks over.
    engine::Transform* arms = hero->GetCommonSlot(CommonSlot::FpsArms);
    // Getting the hero's own transform back would mean that the arms have no place of their own
    // and hang at the feet.
    ASSERT_NE(arms, hero->GetTransform());
    // The arms must lie between two heights, above the body's centre and below the head collider.
    // That pins them to the shoulders without fixing an exact number.
    EXPECT_GT(arms->Position().y, hero->GetCommonSlot(CommonSlot::Center)->Position().y);
    EXPECT_LT(arms->Position().y, hero->HeadColliders()[0]->GetTransform()->Position().y);
    EXPECT_TRUE(dynamic_cast<engine::CapsuleCollider*>(hero->MainCollider()));
    ASSERT_EQ(hero->HeadColliders().size(), 1u);

    // From above, the head is hit first; from the front at the chest, the main capsule.
    engine::RaycastHit hit;
    // The mask has one bit per layer, so these rays meet the hero's layer and pass through
    // whatever else the scene holds.
    const int32_t heroLayer = 1 << Layers::Character;
    // The ray starts 5 up, straight over the hero's place, and may run 10. It should meet the top
    // of the head at 1.9, so after about 3.1.
    ASSERT_TRUE(engine::Physics::Raycast({2, 5, 3}, {0, -1, 0}, &hit, 10, heroLayer));
    EXPECT_EQ(hit.collider, hero->HeadColliders()[0]);
    EXPECT_NEAR(hit.point.y, 1.9f, 0.01f);
    // This ray flies level at 1.1, from z -5 towards the hero at z 3. The 20 it may run is more
    // than the 8 between them.
    ASSERT_TRUE(engine::Physics::Raycast({2, 1.1f, -5}, {0, 0, 1}, &hit, 20, heroLayer));
    EXPECT_EQ(hit.collider, hero->MainCollider());
    // Starting from nothing but the collider a ray hit, the entity lookup has to lead back to this
    // hero.
    EXPECT_EQ(GameEntity::GetGameEntity<Character>(hit.collider, true), hero);
}

TEST_F(CharacterFactoryTest, TheModelIsLoadedOncePerRowAndHandedBackHeroesAreDestroyed) {
    Answer first, second;
    Spawn(1001, 1, 0, Recorder(first));
    StepUntil(first);
    ASSERT_TRUE(first.hero);
    // A raw pointer is enough for the identity check below, because nothing in this test releases
    // the holder.
    const CharacterFactory::Holder* holder = CharacterFactory::CachePool().at(1001).get();
    Spawn(1001, 1, 0, Recorder(second));
    EXPECT_EQ(Queued(Model), 0) << "the holder's model is instantiated without a load";
    StepUntil(second);
    ASSERT_TRUE(second.hero);
    EXPECT_NE(first.hero.Get(), second.hero.Get());
    EXPECT_EQ(CharacterFactory::CachePool().at(1001).get(), holder);

    // No hero is ever parked: a handed-back hero is destroyed, its holder keeps the model.
    CharacterFactory::DestroyCharacter(first.hero.Get());
    // The Ref is already empty without a frame in between, so the hand-back destroys the hero at
    // once and not at the end of a frame.
    EXPECT_FALSE(first.hero);
    EXPECT_TRUE(holder->Queue.empty());
    EXPECT_TRUE(holder->Model);
    Answer third;
    Spawn(1001, 1, 0, Recorder(third));
    EXPECT_EQ(Queued(Model), 0);
    StepUntil(third);
    EXPECT_TRUE(third.hero);

    // Handing back all destroys every live hero.
    CharacterFactory::BackAllToPool();
    EXPECT_FALSE(second.hero);
    EXPECT_FALSE(third.hero);
}

TEST_F(CharacterFactoryTest, TwoSpawnsOfANewRowBothLoadAndTheFirstLoadMakesTheHolder) {
    Answer first, second;
    Spawn(1001, 1, 0, Recorder(first));
    Spawn(1001, 1, 0, Recorder(second));
    // The second spawn comes before the first load is answered. There is no holder to use yet, so
    // it queues a load of its own.
    EXPECT_EQ(Queued(Model), 2);
    StepUntil(first);
    StepUntil(second);
    ASSERT_TRUE(first.hero && second.hero);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // The later of the two loads has to find the holder the earlier one made. A single entry shows
    // that it neither replaced it nor added another.
    EXPECT_EQ(CharacterFactory::CachePool().size(), 1u);
}

TEST_F(CharacterFactoryTest, TheHpShareIsASinglePrecisionProductTruncated) {
    struct Case {
        const char* name;
        int32_t fullHp;
        float hpPercent;
        int64_t hp;
    };
    // The expected HP is the full HP times the share, cut towards zero: 1001 x 0.5 = 500.5 gives
    // 500, and 19 x 0.1 = 1.9 gives 1, not 2. The 0.7f row guards the float type: the same product
    // in doubles stays just below 7 and would be cut to 6.
    const Case cases[] = {
        {"half of an odd HP, truncated", 1001, 0.5f, 500},
        {"the whole HP", 1000, 1, 1000},
        {"0.7f x 10 is 7 in floats (6.99999988 in doubles)", 10, 0.7f, 7},
        {"a tenth of 19, truncated", 19, 0.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the spawn, since the new hero reads it in its InitAlways.
        ProbeCharacter::FullHp = c.fullHp;
        Answer answer;
        Spawn(1101, c.hpPercent, 0, Recorder(answer));
        StepUntil(answer);
        ASSERT_TRUE(answer.hero);
        // The share touches the current HP; the full HP stays whole.
        EXPECT_EQ(answer.hero->AttrMgr()->GetFullHp(), c.fullHp);
        EXPECT_EQ(answer.hero->AttrMgr()->GetCurHp(), c.hp);
        CharacterFactory::DestroyCharacter(answer.hero.Get());
    }
}

TEST_F(CharacterFactoryTest, TheLocalSpawnFacesOnlyAFixedLocationAndMakesTheActiveHero) {
    struct Case {
        const char* name;
        bool fixedLocation;
        float eulerY;
        bool turned;
    };
    const Case cases[] = {
        {"a fixed location turns the hero", true, 90, true},
        {"a free location ignores the facing", false, 90, false},
        {"a facing of 0 keeps the model's rotation", true, 0, false},
        {"a facing below 0 keeps it too", true, -30, false},
    };
    // The local spawn takes no hero id. It finds the hero through the player's data, so this line
    // picks the probe's row.
    PlayerDataMgr::Data()->RoleId = 1101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        // Filled inside the callback, because a look after the spawn could not tell whether the
        // active hero was set before or after the caller was told.
        Character* activeAtAnswer = nullptr;
        CharacterFactory::SpawnLocalCharacter({1, 0, 1}, c.fixedLocation, 1, c.eulerY, [&](Character* hero) {
            ++answer.calls;
            answer.hero = hero;
            activeAtAnswer = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
        });
        StepUntil(answer);
        ASSERT_TRUE(answer.hero);
        EXPECT_EQ(activeAtAnswer, answer.hero.Get()) << "the active hero is set before the caller hears";
        EXPECT_EQ(answer.hero->TeamType, TeamType::Self);
        EXPECT_EQ(answer.hero->UniqueId, static_cast<uint64_t>(CombatTestKit::PlayerId));
        EXPECT_EQ(answer.hero->GetTransform()->Position(), engine::Vector3(1, 0, 1));
        // Identity stands for the model's own rotation, which an ignored facing leaves as it was.
        const engine::Quaternion expected = c.turned ? engine::Quaternion::Euler(0, c.eulerY, 0)
                                                     : engine::Quaternion::Identity;
        // Compares the angle between the two rotations, not their components: a quaternion and its
        // negative describe the same rotation but differ in every number.
        EXPECT_NEAR(engine::Quaternion::Angle(answer.hero->GetTransform()->Rotation(), expected), 0, 0.01f);
        CharacterFactory::DestroyCharacter(answer.hero.Get());
    }
}

TEST_F(CharacterFactoryTest, EveryFailureLogsItsTextThenAnswersNullOnce) {
    struct Case {
        const char* name;
        int32_t heroId;
        std::string error;
    };
    // Rows 1203 and 1204 name real classes that are no hero, and get the same text as a name that
    // does not exist. For the missing model the path is enough, as the check looks for a part of
    // the message.
    const Case cases[] = {
        {"no row", 9999, "character id : 9999 not exist"},
        {"no class named", 1201, "creature role class : is null:1201"},
        {"an unknown class", 1202, "creature class : NoSuchCharacter not exist"},
        {"an enemy class", 1203, "creature class : MonsterBase not exist"},
        {"a game component that is no creature", 1204, "creature class : ResourcesDatabase not exist"},
        {"a missing model", 1205, "characters/hero/none.prefab"},
        {"an empty model path", 1206, "resource path is null"},
        {"a model that is no template", 1207, "character model is not an object template: anim/hero_fight.controller"},
    };
    // An empty cell reads as the row's default class: only a row changed in memory has none.
    TableMgr::GetDeploy<RoleDeploy>(1201)->entityClass.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so the text of an earlier failure cannot satisfy this one.
        engine::LogCapture log;
        Answer answer;
        Spawn(c.heroId, 1, 0, Recorder(answer, &log, c.error));
        StepUntil(answer);
        // StepUntil stops at the first answer. These extra frames give a wrong second answer the
        // time to show up in the count.
        kit.Step(10);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.hero);
        EXPECT_TRUE(answer.loggedBefore) << c.error;
        // This closing line follows whichever cause was logged, and names the hero id and the pid.
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "SpawCharacter 失败, character == null， heroId:" +
                                                             std::to_string(c.heroId) + " pid:424242"));
        // No half-built hero may stay behind in the scene.
        EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Character>(true).empty());
    }
    // A local spawn that fails leaves the active hero and still answers.
    PlayerDataMgr::Data()->RoleId = 9999;
    Answer local;
    CharacterFactory::SpawnLocalCharacter({}, false, 1, 0, Recorder(local));
    StepUntil(local);
    EXPECT_EQ(local.calls, 1);
    EXPECT_EQ(GamePlayer::ActiveCharacter(), nullptr);
}

TEST_F(CharacterFactoryTest, AModelCopyDestroyedWhileItsControllerLoadsAnswersNull) {
    engine::LogCapture log;
    Answer answer;
    Spawn(1001, 1, 0, Recorder(answer));
    engine::GameObject* copy = nullptr;
    // Goes frame by frame to catch the short time in which the model's copy exists but the hero
    // does not. An answer or 60 frames end the search as well, and the two asserts below then tell
    // what happened.
    for (int i = 0; i < 60 && !copy && answer.calls == 0; ++i) {
        kit.Step();
        for (engine::Transform* root : engine::GameObject::FindObjectsOfType<engine::Transform>(true))
            if (root->GetGameObject()->Name().starts_with("hero_fight") && !root->Parent())
                copy = root->GetGameObject();
    }
    ASSERT_NE(copy, nullptr) << "the copy comes a frame before its controller";
    ASSERT_EQ(answer.calls, 0);
    // Destroys the copy at once, so that it is already gone when the controller's load is
    // answered.
    engine::Object::DestroyNow(copy);
    StepUntil(answer);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.hero);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "character model destroyed while loading: " + std::string(Model)));
}

TEST_F(CharacterFactoryTest, AMissingControllerBuildsTheHeroWithoutOne) {
    Answer answer;
    Spawn(1102, 1, 0, Recorder(answer));
    // Unlike a missing model, a missing controller does not fail the spawn: the hero is built and
    // its animator stays empty.
    StepUntil(answer);
    ASSERT_TRUE(answer.hero);
    auto* animator = answer.hero->GetGameObject()->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->HasController());
}

TEST_F(CharacterFactoryTest, ParkedHeroesWarnTrimAndClear) {
    Answer answer;
    Spawn(1001, 1, 0, Recorder(answer));
    StepUntil(answer);
    ASSERT_TRUE(answer.hero);
    Character* hero = answer.hero.Get();

    // A hero marked as parked is not handed back twice.
    hero->SetInCache(true);
    engine::LogCapture log;
    CharacterFactory::DestroyCharacter(hero);
    // The hand-back ends with the warning and leaves the hero alive.
    EXPECT_TRUE(answer.hero);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "invalidate to destroy character in cache, Character_Jack"));
    // Takes the mark off again, so that the rest of the test deals with an ordinary live hero.
    hero->SetInCache(false);

    // The cache root: inactive, kept across scenes, made once, and no hero is ever under it.
    engine::Transform* root = CharacterFactory::CacheRoot();
    EXPECT_EQ(root->GetGameObject()->Name(), "ChracterFactory");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    ASSERT_NE(root->GetGameObject()->GetScene(), nullptr);
    EXPECT_TRUE(root->GetGameObject()->GetScene()->IsPersistent()) << "kept across scenes";
    EXPECT_EQ(CharacterFactory::CacheRoot(), root);
    EXPECT_EQ(root->ChildCount(), 0);

    // Trimming: nothing for 0, every holder for a count above their number.
    Answer probe;
    // A second row gives the pool its second holder, so that trimming has more than one to take.
    Spawn(1101, 1, 0, Recorder(probe));
    StepUntil(probe);
    ASSERT_EQ(CharacterFactory::CachePool().size(), 2u);
    CharacterFactory::ReleasePool(0);
    EXPECT_EQ(CharacterFactory::CachePool().size(), 2u);
    // 5 is more than the 2 holders there are, so the pool runs empty and the surplus is ignored.
    CharacterFactory::ReleasePool(5);
    EXPECT_TRUE(CharacterFactory::CachePool().empty());
    EXPECT_TRUE(answer.hero) << "live heroes are not the pool's";
    Answer again;
    Spawn(1001, 1, 0, Recorder(again));
    EXPECT_EQ(Queued(Model), 1) << "a released holder's model is loaded again";
    // Waits for the hero so that a holder exists again; otherwise ClearAll would be checked on an
    // empty pool.
    StepUntil(again);
    CharacterFactory::ClearAll();
    EXPECT_TRUE(CharacterFactory::CachePool().empty());
}

}  // namespace
