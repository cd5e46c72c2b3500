// The slash and quick-draw skills on the real hero, bundled enemy units and the
// controlled clock: target choice, the real-time sequences under bullet time, when the
// hits land and with what damage, the marks on screen and their charge.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/hero/skills/CharacterSkillQuickdraw.h"
#include "game/hero/skills/CharacterSkillSlash.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/progress/ItemSourceData.h"
#include "game/ui/battle/UIMonsterSkull.h"
#include "game/ui/battle/UiQuickdrawTime.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// 1 the slash (3 enemies), 2 a slash of no count, 3 the quick draw (3 marks, 2 s aiming),
// 4 a quick draw without aiming time.
const char* const SkillTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tslash\tCharacterSkillSlash\t20\tCast\t1\t0\t3\t\t\t\t2\t0\t"
    "{\"ActTime\":0.2,\"MaxCount\":3,\"FirstWait\":0.5,\"EndWait\":0.3,\"SlashSound\":[6],\"EndSlashSound\":[10]}\r\n"
    "2\tnone\tCharacterSkillSlash\t20\tCast\t1\t0\t3\t\t\t\t2\t0\t"
    "{\"ActTime\":0.2,\"MaxCount\":0,\"FirstWait\":0.5,\"EndWait\":0.3}\r\n"
    "3\tdraw\tCharacterSkillQuickdraw\t20\tCast\t1\t0\t3\t\t\t\t1\t0\t"
    "{\"TimeScale\":0.2,\"FireRate\":0.4,\"MaxCount\":3,\"AimTime\":2}\r\n"
    "4\tinstant\tCharacterSkillQuickdraw\t20\tCast\t1\t0\t3\t\t\t\t1\t0\t"
    "{\"TimeScale\":0.2,\"FireRate\":0.4,\"MaxCount\":3,\"AimTime\":0}\r\n";

// The slash's sequence length in real seconds for n enemies (row 1).
float SlashSeconds(int n) { return 0.5f + n * 0.2f + 0.1f + n * 0.1f + 0.3f; }

// Reads the controller from a path relative to the working directory, so the tests must run where
// "content" is found. The check does not stop the test: if the file can't be parsed, the message
// is recorded and the caller still gets whatever Read returned, possibly null.
std::shared_ptr<engine::AnimatorController> ShadowController() {
    std::ifstream in("content/characters/female_02/female_02_skill.controller");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto controller = engine::AnimatorController::Read(text.str(), "characters/female_02/female_02_skill.controller",
                                                       error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

// Sets up one hero with a camera, colour grading and a recording effect creator. The usual path is
// Enemies, then Equip, then CastSkill on the returned data, then stepping the kit until a state
// bit or InCast clears. Much of what the skills touch is static (active character, colour grading,
// bullet time, mission flag), so the constructor and destructor must stay matched.
class HeroSkills : public ::testing::Test {
protected:
    // The seed comes from the running test's name, so it does not depend on which tests ran
    // before. Renaming a test therefore gives it another seed. SkillTable stands in for the skill
    // table of that path.
    HeroSkills()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/character/CharacterSkill", SkillTable}}) {
        // The shadow double comes with the bundled animator; every other effect is bare.
        auto controller = ShadowController();
        // The creator answers before it returns, so a cast finds its effects at once, with no
        // loading frames. Each name is recorded as it is asked for, which lets a test count
        // effects by name afterwards. It captures this because it fills the fixture's own fields.
        EffectFactory::SetCreator([this, controller](const std::string& name, EffectFactory::CreatedNotify notify) {
            effects.push_back(name);
            engine::GameObject* go = engine::GameObject::Create(name);
            Effect* effect = go->AddComponent<Effect>();
            if (name == CharacterSkillSlash::EntityEffect) {
                shadowAnimator = go->AddComponent<engine::Animator>();
                shadowAnimator->SetController(controller);
            }
            if (notify) notify(effect);
        });
        // The camera keeps its default rotation and looks along +z from z = -2. Enemies at z = 8
        // with x from -2 to 2 are thus ten units ahead and near the middle, while one at x = 60
        // stands about 80 degrees to the side.
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 1, -2});
        cam->AddComponent<engine::Camera>();
        grading = cam->AddComponent<engine::ColorGrading>();
        // Starts disabled, so a later Enabled() can be put down to the cast, and the checks after
        // a skill compare with this starting state.
        grading->SetEnabled(false);
        hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
        GamePlayer::SetActiveCharacter(hero);
        CameraMain::SetColorGrading(grading);
        // The lock-on markers come from their pool, on the battle canvas.
        resources.StartDatabase();
        TestUiRoot::Make();
        XUI_CacheMissionUi::ClearAll();
        Mission::InitFinish = true;
    }
    // The destructor's body runs before the members are destroyed, so the hero, the camera and the
    // kit still exist while the static pointers to them are cleared. Bullet time is cleared as
    // well, since a test may have started one by itself.
    ~HeroSkills() override {
        Mission::InitFinish = false;
        CameraMain::SetColorGrading(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
        TimeScaleManager::ClearBulletTime();
        XUI_CacheMissionUi::ClearAll();
    }

    // Puts the skill of that table row into the hero's skill slot by way of a picked-up item, as
    // row 1 gives item id 701. The result is non-void, so a fatal ASSERT can't be used here; hence
    // the null test on s in the loop below.
    CharacterSkillData* Equip(int32_t row) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = 700 + static_cast<uint64_t>(row);
        item->Tid = row;
        item->ItemId = 40001;
        item->Level = 1;
        hero->SkillMgr()->PickUpSkill(item, EEquipSlot::Skill);
        CharacterSkillData* s = hero->SkillMgr()->GetSkill(EEquipSlot::Skill);
        EXPECT_TRUE(s && s->Skill);
        // A newly equipped skill may need a few frames to get its first charge. Five frames is the
        // limit, so a skill that never charges makes the later checks fail and does not hang the
        // test.
        for (int i = 0; i < 5 && s && s->CurrLayer == 0; ++i) kit.Step();
        return s;
    }
    // Five enemies in a row ahead of the hero, each with that many hit points.
    std::vector<MonsterBase*> Enemies(int64_t hp, int count = 5) {
        std::vector<MonsterBase*> out;
        // The index sets the place from left to right: x = -2, -1, 0, 1, 2 for five enemies, and
        // -2 to 1 for four. Tests rely on the spawn order too, as they compare lock lists with the
        // indices of this vector.
        for (int i = 0; i < count; ++i)
            out.push_back(kit.SpawnMonster(
                {.name = "E" + std::to_string(i), .position = {static_cast<float>(i) - 2, 0, 8}, .hp = hp}));
        return out;
    }
    static bool Hurt(MonsterBase* m) { return m->AttrMgr()->GetCurHp() < m->AttrMgr()->GetFullHp(); }
    // Real time keeps its pace under bullet time, whereas GameTime is slowed by the time scale.
    // The skills' sequences are measured with this one.
    static double Real() { return engine::Time::RealtimeSinceStartup(); }
    // Steps until the hero's state bit clears; the real seconds it took.
    double RunUntilClear(EChrState bit, int maxFrames = 1000) {
        const double start = Real();
        // The frame limit ends the loop even if the bit never clears; the long time returned then
        // fails a comparison with the expected length. A bit that is clear from the start gives 0,
        // so a cast that never began is noticed as well.
        for (int i = 0; i < maxFrames && hero->StateMgr()->Has(bit); ++i) kit.Step();
        return Real() - start;
    }

    // Declared before the kit on purpose: members are destroyed in reverse order, so the bundled
    // resources outlive the kit and the objects made with it.
    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
    engine::ColorGrading* grading = nullptr;
    std::vector<std::string> effects;
    engine::Animator* shadowAnimator = nullptr;
};

// ---- Slash ----

TEST_F(HeroSkills, TheSlashVisitsTheFirstEnemiesInRegistryOrderAndHitsOnlyInTheClosingBeats) {
    std::vector<MonsterBase*> enemies = Enemies(100000);
    // Taking out the second enemy shows that the count of three applies to valid targets: the list
    // becomes 0, 2, 3. Enemy 4 is valid too but comes after the list is full.
    enemies[1]->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    std::vector<std::unique_ptr<HitCapture>> hits;
    // The captures are attached before the cast, so a hit landing too early is recorded as well.
    // Holding them by unique_ptr keeps their addresses fixed while the vector grows.
    for (MonsterBase* m : enemies) hits.push_back(std::make_unique<HitCapture>(m));
    CharacterSkillData* s = Equip(1);
    auto* slash = dynamic_cast<CharacterSkillSlash*>(s->Skill.get());
    ASSERT_TRUE(slash);

    hero->SkillMgr()->CastSkill(s);
    ASSERT_TRUE(hero->StateMgr()->Has(EChrState::SkillSlash));
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleBulletTime, 0.1f);
    EXPECT_TRUE(grading->Enabled());
    EXPECT_EQ(grading->color, engine::Color(1, 0.5f, 0.5f, 1));
    ASSERT_EQ(slash->_lockList.size(), 3u);
    EXPECT_EQ(slash->_lockList[0].Get(), enemies[0]);
    EXPECT_EQ(slash->_lockList[1].Get(), enemies[2]) << "the NotEnemy one is passed over";
    EXPECT_EQ(slash->_lockList[2].Get(), enemies[3]);
    EXPECT_FALSE(s->InCast) << "no row duration";
    EXPECT_FALSE(hero->SkillMgr()->CheckCanCast(s)) << "no charge left";
    // Handing back a charge removes the first reason for refusal, so the next check can fail only
    // if the running sequence itself blocks the cast. The same charge makes the last check of this
    // test succeed.
    hero->SkillMgr()->AddSkillCastLayer(1);
    EXPECT_FALSE(hero->SkillMgr()->CheckCanCast(s)) << "refused while the sequence runs";

    // The dashes are visual: nobody is hurt until they are over; the hero is hidden meanwhile.
    kit.StepSeconds(0.5f + 3 * 0.2f - 0.04f);
    // This is 1.06 s into the cast: the first wait of 0.5 s and three dashes of 0.2 s end at 1.1
    // s, so the third dash is still under way.
    for (auto& h : hits) EXPECT_TRUE(h->entries.empty());
    EXPECT_FALSE(hero->RendererStateMgr()->GetEnableRenderer());
    EXPECT_TRUE(shadowAnimator && (shadowAnimator->GetCurrentAnimatorStateInfo(0).IsName("female_02_skill_1") ||
                                   shadowAnimator->GetCurrentAnimatorStateInfo(0).IsName("female_02_skill_2")));
    // Adds 0.44 s and reaches 1.5 s: the pause of 0.1 s and three closing beats of 0.1 s are over,
    // but the end wait of 0.3 s still runs. The hits are thus proved to land before the sequence
    // ends at 1.8 s.
    kit.StepSeconds(0.1f + 3 * 0.1f + 0.04f);
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(hits[i]->entries.size(), 1u);
        EXPECT_EQ(hits[i]->entries[0].type, EDamageType::CharacterSkill);
        EXPECT_EQ(hits[i]->entries[0].hitId, 3);
        EXPECT_FLOAT_EQ(hits[i]->entries[0].factor, 2);
        EXPECT_EQ(hits[i]->entries[0].atk, slash->GetAtk());
    }
    EXPECT_TRUE(hits[1]->entries.empty());
    EXPECT_TRUE(hits[4]->entries.empty());
    // Counts depend on there having been one cast in this fixture: the blood effect comes once for
    // each enemy struck, the other two once for the whole sequence.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), CharacterSkillSlash::BloodEffect), 3);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect/explode/badao01.prefab"), 1);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "effect/explode/yinghua05.prefab"), 1);

    RunUntilClear(EChrState::SkillSlash);
    EXPECT_TRUE(hero->RendererStateMgr()->GetEnableRenderer());
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleBulletTime, 1);
    EXPECT_FALSE(grading->Enabled());
    EXPECT_EQ(grading->color, engine::Color::White);
    EXPECT_TRUE(hero->SkillMgr()->CheckCanCast(s)) << "the sequence is over";
}

TEST_F(HeroSkills, TheSlashLastsItsRealTimeWhateverTheGameSpeed) {
    Enemies(100000, 3);
    struct Case {
        const char* name;
        bool otherBulletTime;  // a bullet time of factor 1 runs: the slash's is refused
    };
    // With three enemies the sequence takes 0.5 + 0.6 + 0.1 + 0.3 + 0.3 = 1.8 real seconds in both
    // cases. Game time moves 0.18 s in the first and 1.8 s in the second, which shows the waits
    // are not counted in game time.
    for (const Case& c :
         {Case{"time scale 0.1, its own bullet time", false}, Case{"time scale 1, its bullet time refused", true}}) {
        SCOPED_TRACE(c.name);
        CharacterSkillData* s = Equip(1);
        // Has to come before the cast, since the slash asks for its own bullet time while casting.
        // A factor of 1 leaves the game speed unchanged, so a refused request shows as a time
        // scale of 1.
        if (c.otherBulletTime) TimeScaleManager::SetBulletTime(1, 100);
        hero->SkillMgr()->CastSkill(s);
        ASSERT_TRUE(hero->StateMgr()->Has(EChrState::SkillSlash));
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.otherBulletTime ? 1.0f : 0.1f);
        const float gameStart = engine::Time::GameTime();
        const double seconds = RunUntilClear(EChrState::SkillSlash);
        EXPECT_NEAR(seconds, SlashSeconds(3), 0.05);
        EXPECT_NEAR(engine::Time::GameTime() - gameStart, SlashSeconds(3) * (c.otherBulletTime ? 1.0f : 0.1f), 0.02);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "bullet time is over";
        EXPECT_TRUE(hero->RendererStateMgr()->GetEnableRenderer());
    }
}

TEST_F(HeroSkills, ASlashOfNoCountStillTakesOneAndNoEnemyStillEndsNormally) {
    CharacterSkillData* s = Equip(2);
    hero->SkillMgr()->CastSkill(s);
    // With nobody to strike the dashes and beats drop out, leaving 0.5 + 0.1 + 0.3 = 0.9 s. The
    // state must still clear and bullet time must still end.
    EXPECT_NEAR(RunUntilClear(EChrState::SkillSlash), SlashSeconds(0), 0.05) << "no candidate";
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);

    std::vector<MonsterBase*> enemies = Enemies(100000, 2);
    HitCapture first(enemies[0]), second(enemies[1]);
    // The row's cooldown of 20 s would otherwise refuse the second cast. The step after it lets
    // the skill update before it is cast again.
    hero->SkillMgr()->ResetAllSkillCd();
    kit.Step();
    hero->SkillMgr()->CastSkill(s);
    // One target makes 0.5 + 0.2 + 0.1 + 0.1 + 0.3 = 1.2 s, although the row's MaxCount is 0. The
    // length and the single hit together show that exactly one enemy was taken.
    EXPECT_NEAR(RunUntilClear(EChrState::SkillSlash), SlashSeconds(1), 0.05);
    EXPECT_EQ(first.entries.size(), 1u);
    EXPECT_TRUE(second.entries.empty());
}

// A slow shadow load (a busy loader) leaves the cast's sequence not yet running: a cast
// let through meanwhile would start a second sequence and a second bullet time.
TEST_F(HeroSkills, NoSecondSlashWhileTheFirstWaitsForItsShadow) {
    engine::LogCapture log;
    Enemies(100000, 2);
    CharacterSkillData* s = Equip(1);
    // The shadow's load is held until released.
    std::vector<std::function<void()>> held;
    auto controller = ShadowController();
    // Replaces the fixture's creator. The other effects still answer at once; the shadow's
    // notification alone is stored. The lambda refers to locals of this test, so it must not be
    // called after the test body has ended.
    EffectFactory::SetCreator([&](const std::string& name, EffectFactory::CreatedNotify notify) {
        effects.push_back(name);
        engine::GameObject* go = engine::GameObject::Create(name);
        Effect* effect = go->AddComponent<Effect>();
        if (name != CharacterSkillSlash::EntityEffect) {
            if (notify) notify(effect);
            return;
        }
        shadowAnimator = go->AddComponent<engine::Animator>();
        shadowAnimator->SetController(controller);
        held.push_back([notify, effect] { notify(effect); });
    });
    hero->SkillMgr()->CastSkill(s);
    ASSERT_EQ(held.size(), 1u);
    // Without the recharge the skill would be refused merely for lack of a charge, and the check
    // would say nothing about the pending shadow.
    hero->SkillMgr()->ResetAllSkillCd();
    kit.Step(2);  // recharged while the shadow still loads
    EXPECT_FALSE(hero->SkillMgr()->CheckCanCast(s));
    hero->SkillMgr()->CastSkill(s);
    // A second cast would ask for a second shadow, so the number of held answers reveals whether
    // one got through.
    EXPECT_EQ(held.size(), 1u) << "no second cast";
    for (const std::function<void()>& answer : held) answer();
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::SkillSlash));
    RunUntilClear(EChrState::SkillSlash);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_TRUE(hero->SkillMgr()->CheckCanCast(s)) << "castable again once it ran";
}

TEST_F(HeroSkills, LeavingTheSlotMidSlashGivesTheHeroBackItsSpeedAndGun) {
    Enemies(100000, 3);
    CharacterSkillData* s = Equip(1);
    hero->SkillMgr()->CastSkill(s);
    // At 0.8 s the first wait (0.5 s) and the first dash (0.2 s) are over and the second dash is
    // running, so the slot is cleared with the hero's state and the game speed both changed.
    kit.StepSeconds(0.8f);  // dashing: the hero is hidden, the game slowed
    ASSERT_TRUE(hero->StateMgr()->Has(EChrState::SkillSlash));
    hero->SkillMgr()->ClearSkill(EEquipSlot::Skill);
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::SkillSlash));
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);
    EXPECT_FALSE(grading->Enabled());
    // Longer than the 1.8 s of a whole sequence, so a step left over from the stopped one would
    // have time to run and set something again.
    kit.StepSeconds(2);  // the stopped sequence does nothing more
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::SkillSlash));
}

// ---- Quick draw ----

TEST_F(HeroSkills, TheQuickDrawMarksOnScreenEnemiesUpToItsCountAndChargesByRealTime) {
    // Two enemies off screen to the side, four ahead; the fourth ahead finds the list full.
    MonsterBase* aside = kit.SpawnMonster({.name = "Aside", .position = {60, 0, 8}, .hp = 100000});
    // The enemy to the side was spawned before these. If the marking went by registration order
    // alone, it would take the first place in the list.
    std::vector<MonsterBase*> ahead = Enemies(100000, 4);
    CharacterSkillData* s = Equip(3);
    auto* draw = dynamic_cast<CharacterSkillQuickdraw*>(s->Skill.get());
    ASSERT_TRUE(draw);

    std::vector<float> countdowns;
    // The patch records the argument and then calls Body, so the real count-down still opens. The
    // vector is declared before the patch because the lambda writes to it by reference.
    hp::ScopedPatch countdown("UiQuickdrawTime.Show", [&](hp::Call& call) {
        countdowns.push_back(call.Arg<float>(0));
        call.Body();
    });
    hp::ScopedPatch countdownClose("UiQuickdrawTime.DoClose", [](hp::Call& call) { call.Body(); });
    hero->SkillMgr()->CastSkill(s);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::SkillQuickdraw));
    EXPECT_TRUE(draw->InCast());
    EXPECT_EQ(countdowns, std::vector<float>{2}) << "the count-down of the aiming time";
    EXPECT_EQ(countdownClose.calls, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_EQ(grading->color, engine::Color(1, 0.8f, 0, 1));
    kit.Step();
    ASSERT_EQ(draw->_lockList.size(), 3u);
    EXPECT_FALSE(draw->CheckContains(aside));
    // The markers arrive once their template is loaded.
    for (int i = 0; i < 30 && !draw->_lockList[2].LockCircle; ++i) kit.Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draw->_lockList[i].Enemy.Get(), ahead[i]);
        ASSERT_TRUE(draw->_lockList[i].LockCircle);
        EXPECT_EQ(draw->_lockList[i].LockCircle->Master.Get(), ahead[i]);
    }

    // Half the aiming time: half of factor x attack (1 x the attack).
    const double marked = draw->_lockList[0].LockTime;
    while (Real() - marked < 1.0) kit.Step();
    // One of the two aiming seconds has passed since the mark was made, so an attack of 100 gives
    // a charge of about 50. The 2 % leaves room for the frame on which the loop stopped.
    const int64_t full = draw->GetAtk();
    EXPECT_NEAR(static_cast<double>(draw->_lockList[0].Damage), full * 0.5, full * 0.02);
    EXPECT_FALSE(draw->_lockList[0].CanDie);
    // An enemy that goes off screen keeps its mark.
    ahead[0]->GetTransform()->SetPosition({60, 0, 8});
    // The step gives the skill an update with the enemy out of view; checking without it would
    // prove nothing.
    kit.Step();
    EXPECT_EQ(draw->_lockList.size(), 3u);
    EXPECT_EQ(draw->_lockList[0].Enemy.Get(), ahead[0]);
}

TEST_F(HeroSkills, AChargeStopsAtTheKillThresholdAndEveryMarkIsShotOnce) {
    // The first two die of a charge of 10 (hit points plus shield) of the full 100; the
    // third does not.
    std::vector<MonsterBase*> enemies = Enemies(100000, 3);
    // Enemy 0 has 5 hit points and a filled shield of 5, enemy 1 has 10 hit points. Both reach the
    // kill at 10, so the pair shows that the shield counts towards the threshold.
    enemies[0]->AttrMgr()->SetHp(5);
    enemies[0]->AttrMgr()->AddMaxShield(5);
    enemies[0]->AttrMgr()->ResetShield();
    enemies[1]->AttrMgr()->SetHp(10);
    std::vector<std::unique_ptr<HitCapture>> hits;
    for (MonsterBase* m : enemies) hits.push_back(std::make_unique<HitCapture>(m));
    CharacterSkillData* s = Equip(3);
    auto* draw = static_cast<CharacterSkillQuickdraw*>(s->Skill.get());
    hp::ScopedPatch countdownClose("UiQuickdrawTime.DoClose", [](hp::Call& call) { call.Body(); });
    hero->SkillMgr()->CastSkill(s);
    const int64_t full = draw->GetAtk();
    const int64_t threshold0 = enemies[0]->AttrMgr()->GetCurHp() + enemies[0]->AttrMgr()->GetCurShield();
    // Stops just short of the 2 s of aiming. An unlimited charge would stand near 95 of 100 by
    // now, while one that stops at 10 was done after about 0.2 s; the bound of a quarter below
    // separates the two.
    kit.StepSeconds(1.9f);
    ASSERT_EQ(draw->_lockList.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(draw->_lockList[i].CanDie);
        EXPECT_TRUE(draw->_lockList[i].LockCircle->InSkull());
        EXPECT_LT(draw->_lockList[i].Damage, full / 4) << "the charge stopped near the threshold";
    }
    // At least, not equal: the charge grows frame by frame and may step a little past the
    // threshold before it stops.
    EXPECT_GE(draw->_lockList[0].Damage, threshold0);
    EXPECT_FALSE(draw->_lockList[2].CanDie);
    EXPECT_FALSE(draw->_lockList[2].LockCircle->InSkull());
    for (auto& h : hits) EXPECT_TRUE(h->entries.empty()) << "no shot while aiming";

    // Aiming ends at 2 s; then a shot every FireRate (0.4 s) of game time, half a period in.
    for (int i = 0; i < 400 && draw->InCast(); ++i) kit.Step();
    // The loop above also ends after 400 frames, so this check tells a finished skill from one
    // that ran out of frames.
    EXPECT_FALSE(draw->InCast());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(hits[i]->entries.size(), 1u);
        EXPECT_EQ(hits[i]->entries[0].type, EDamageType::CharacterSkill);
        EXPECT_FLOAT_EQ(hits[i]->entries[0].factor, 1);
    }
    // The third enemy was never near dying, so its charge ran for the whole aiming time and its
    // shot carries the full attack.
    EXPECT_NEAR(static_cast<double>(hits[2]->entries[0].atk), static_cast<double>(full), full * 0.02);
    EXPECT_TRUE(enemies[0]->InDie());
    EXPECT_TRUE(enemies[1]->InDie());
    EXPECT_FALSE(enemies[2]->InDie());
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::SkillQuickdraw));
    // From here on the checks are about what the skill must give back once the last shot is fired:
    // the aim point, the markers and the colour grading.
    EXPECT_EQ(CameraMain::AutoAttackPos, engine::Vector3());
    EXPECT_EQ(countdownClose.calls, 1) << "the count-down closes as the firing starts";
    EXPECT_EQ(UIMonsterSkull::ActiveCount(), 0);
    EXPECT_FALSE(grading->Enabled());
}

TEST_F(HeroSkills, AQuickDrawWithoutAimingTimeChargesTheFullDamageAtOnce) {
    std::vector<MonsterBase*> enemies = Enemies(100000, 1);
    HitCapture hits(enemies[0]);
    CharacterSkillData* s = Equip(4);
    auto* draw = static_cast<CharacterSkillQuickdraw*>(s->Skill.get());
    hero->SkillMgr()->CastSkill(s);
    for (int i = 0; i < 400 && draw->InCast(); ++i) kit.Step();
    EXPECT_FALSE(draw->InCast());
    ASSERT_EQ(hits.entries.size(), 1u);
    // Compared exactly, unlike the charged shots above: with no aiming time the damage does not
    // depend on the frame at which charging ended.
    EXPECT_EQ(hits.entries[0].atk, draw->GetAtk()) << "1 x the attack, not 0 / 0";
}

}  // namespace
