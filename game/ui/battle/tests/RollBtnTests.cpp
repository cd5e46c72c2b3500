// The roll buttons: each shows while a cover lies on its side and rolling is allowed; a
// roll moves the hero, records and counts it and clears the warning; an aiming circle on
// the hero lights the open sides and pulses them until 6 s of unscaled time; under
// auto-play a still circle or a rocket close enough rolls left, then right. The hero's
// cover rules are the hero's: the sides are given, the moves recorded.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/entities/GameEntity.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/presentation/Effect.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/battle/UIMissionRollBtn.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

// These live outside the fixture so that the capture-free patch lambdas can reach them. They
// outlast a test, so the fixture's constructor resets them.
bool sideLeft = false, sideRight = false;
std::vector<bool> moves;  // bLeft of every roll asked of the hero

class RollBtnTest : public HudBarsTest {
protected:
    RollBtnTest() {
        sideLeft = sideRight = false;
        moves.clear();
        UINoviceTeaching::CurrentStep = UINoviceTeaching::ENoviceStep::End;  // the teaching is over
        clickCalls.clicks.clear();
        // The sides are out parameters: the patch writes left into argument 0 and right into
        // argument 1, so a test opens a side just by setting the globals.
        hp::InstallPatch("Character.CheckCanChangeCover", [](hp::Call& call) {
            call.Arg<bool>(0) = sideLeft;
            call.Arg<bool>(1) = sideRight;
            call.SetVoidResult();
        });
        // The roll is only noted, true for left and false for right. The hero stays put, so
        // HeroAt() gives the same point before and after a roll.
        hp::InstallPatch("Character.MoveToNearCover", [](hp::Call& call) {
            moves.push_back(call.Arg<bool>(0));
            call.SetVoidResult();
        });
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        // The view arrives through a callback, perhaps frames later, so the constructor steps
        // until it is there. If it never comes, view stays null; tests therefore check view before
        // B(), which dereferences it.
        XUI_Manager::Show<UIMissionRollBtn>([this](UIMissionRollBtn* v) { view = v; });
        StepUntil([this] { return view != nullptr; });
    }
    ~RollBtnTest() override {
        // Patches and these statics belong to the whole process; left set, they would carry over
        // into the next test.
        hp::RemoveAllPatches();
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        UINoviceTeaching::bBanRollBtn = false;
        UINoviceTeaching::CurrentStep = UINoviceTeaching::ENoviceStep::End;
    }
    UIMissionRollBtnBind* B() { return view->Bind(); }
    static bool Shown(const engine::Component* w) {
        // The buttons are hidden through alpha, not by deactivating them, so ActiveSelf would not
        // tell whether one shows.
        return engine::CanvasGroup::EffectiveAlpha(w->GetGameObject()) > 0;
    }

    // An enemy whose blackboard holds an aiming circle at `circleAt`.
    MonsterBase* Aimer(const engine::Vector3& circleAt, bool follow) {
        // Returns null when the spawn fails or the monster has no AI manager, so callers assert
        // the result before using its blackboard.
        MonsterBase* enemy = kit.SpawnMonsterOfRow(1, {.name = "Aimer", .position = {0, 0, 10}});
        if (!enemy || !enemy->AiMgr()) return nullptr;
        engine::GameObject* go = engine::GameObject::Create("AimCircle");
        go->GetTransform()->SetPosition(circleAt);
        enemy->AiMgr()->BlackBorad.SetEffect(EBlackBoard::AimCircle, go->AddComponent<Effect>());
        // Follow tells a circle that still tracks the hero from one that has come to rest; only
        // the resting one makes auto-play roll.
        enemy->AiMgr()->BlackBorad.SetValue(EBlackBoard::Follow, follow);
        return enemy;
    }
    engine::Vector3 HeroAt() { return hero->GetTransform()->Position(); }

    Character* hero = nullptr;
    UIMissionRollBtn* view = nullptr;
};

}  // namespace

TEST_F(RollBtnTest, EachButtonShowsWhileACoverLiesOnItsSideAndRollingIsAllowed) {
    ASSERT_TRUE(view && B());
    EXPECT_EQ(GuideMgr::GuideButtons["ROOL_BUTTON"].Get(), B()->Right.Get()) << "both carry the anchor, the last kept";
    struct Case {
        bool left, right, banned;
        bool showLeft, showRight;
    };
    // Read {true, true, true, false, false} as: covers on both sides, rolling banned, so neither
    // button shows.
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, true, false}, {false, true, false, false, true},
        {true, true, false, true, true},     {true, true, true, false, false},  // the teaching is over and bans rolling
    };
    for (const Case& c : cases) {
        sideLeft = c.left;
        sideRight = c.right;
        UINoviceTeaching::bBanRollBtn = c.banned;
        // Changing the globals notifies nobody; the view needs a frame to ask the hero for its
        // sides again.
        kit.Step(1);
        EXPECT_EQ(Shown(B()->Left.Get()), c.showLeft) << c.left << c.right << c.banned;
        EXPECT_EQ(Shown(B()->Right.Get()), c.showRight) << c.left << c.right << c.banned;
    }
    // During the teaching the flag does not ban it.
    UINoviceTeaching::CurrentStep = UINoviceTeaching::ENoviceStep::None;
    // The last case left both sides open and the ban flag set, so a left button showing now can
    // only come from the changed teaching step.
    kit.Step(1);
    EXPECT_TRUE(Shown(B()->Left.Get()));
}

TEST_F(RollBtnTest, ARollMovesRecordsCountsAndClearsTheWarning) {
    ASSERT_TRUE(view && B() && hero);
    // Both sides must be open, and a frame must pass for the view to see it, before the warning
    // can light both effects.
    sideLeft = sideRight = true;
    kit.Step(1);
    MonsterBase* aimer = Aimer(HeroAt(), false);
    ASSERT_TRUE(aimer);
    // The checks follow with no frame between, so the handler has to light the effects during Send
    // itself.
    GameEventCenter::Send("FindAimCircle", aimer);
    EXPECT_TRUE(view->WarningOn());
    EXPECT_TRUE(B()->LeftEffect->ActiveSelf());
    EXPECT_TRUE(B()->RightEffect->ActiveSelf());

    // The counters are static and may already hold rolls, so the test compares differences. They
    // are read before the refused tap, so the later +1 also shows that the refused tap was not
    // counted.
    const int32_t rolls = BattleLogMgr::battleMissionRecoded.RollCount,
                  waveRolls = BattleLogMgr::battleWaveRecord.RollCount;
    // While this state is set a tap must do nothing; clearing it below lets the very same tap
    // through.
    hero->StateMgr()->Set(EChrState::SkillSlash, true);
    B()->Right->onClick.Invoke();
    EXPECT_TRUE(moves.empty()) << "no taps while the slash runs";
    hero->StateMgr()->Set(EChrState::SkillSlash, false);
    B()->Right->onClick.Invoke();
    // false is a roll to the right, matching the button that was tapped.
    EXPECT_EQ(moves, std::vector<bool>{false});
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::Battle_Roll});
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.RollCount, rolls + 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.RollCount, waveRolls + 1);
    EXPECT_FALSE(view->WarningOn());
    EXPECT_FALSE(B()->LeftEffect->ActiveSelf());
    EXPECT_FALSE(B()->RightEffect->ActiveSelf());
}

TEST_F(RollBtnTest, ACircleOnTheHeroPulsesTheOpenSidesForSixSeconds) {
    ASSERT_TRUE(view && B() && hero);
    sideLeft = true;
    kit.Step(1);
    // At 0.2 units the circle is too far off to warn, while 0.05 below is near enough, so the
    // limit lies between the two.
    MonsterBase* far = Aimer(HeroAt() + engine::Vector3{0.2f, 0, 0}, false);
    ASSERT_TRUE(far);
    GameEventCenter::Send("FindAimCircle", far);
    EXPECT_FALSE(view->WarningOn()) << "0.2 from the hero";
    EXPECT_FALSE(B()->LeftEffect->ActiveSelf());

    // The same circle is moved rather than a second enemy made, so distance is the only thing that
    // differs between the two events.
    far->AiMgr()
        ->BlackBorad.GetEffect(EBlackBoard::AimCircle)
        ->GetTransform()
        ->SetPosition(HeroAt() + engine::Vector3{0.05f, 0, 0});
    GameEventCenter::Send("FindAimCircle", far);
    // Taken right after the event with no step between, so this is the moment the six seconds
    // start.
    const float lit = engine::Time::UnscaledTime();
    EXPECT_TRUE(B()->LeftEffect->ActiveSelf());
    EXPECT_FALSE(B()->RightEffect->ActiveSelf()) << "no cover on the right";
    kit.StepSeconds(0.25f);
    // A value strictly between the two limits shows the effect is in mid-pulse and not resting at
    // either end.
    const float scale = B()->LeftEffect->GetTransform()->LocalScale().x;
    EXPECT_GT(scale, UIMissionRollBtn::PulseMin);
    EXPECT_LT(scale, UIMissionRollBtn::PulseMax);
    while (engine::Time::UnscaledTime() - lit < 5.9f) kit.Step(1);
    // Checks at 5.9 s and 6.1 s bracket the six seconds; the 0.1 s on each side absorbs the
    // overshoot of the stepping loops, which stop on the first frame past their mark.
    EXPECT_TRUE(B()->LeftEffect->ActiveSelf());
    while (engine::Time::UnscaledTime() - lit < 6.1f) kit.Step(1);
    EXPECT_FALSE(B()->LeftEffect->ActiveSelf());
}

TEST_F(RollBtnTest, AutoPlayRollsOutOfAStillCircleOrFromARocketLeftThenRight) {
    ASSERT_TRUE(view && B() && hero);
    // With both sides open, one event should tap left and then right, which is why a rolling case
    // expects two moves.
    sideLeft = sideRight = true;
    kit.Step(1);
    struct Case {
        const char* name;
        bool autoPlay;
        bool circle, follow;
        // Picks which of the two blackboard rocket entries is filled; the two have different
        // reaches.
        const char* rocketKey;  // null: none
        float rocketDistance;
        bool rolls;
    };
    // The first rocket triggers at 2.9 but not at 4, so its limit lies between them. The second
    // triggers at 4 already, so swapping the keys would break both cases at that distance.
    const Case cases[] = {
        {"still circle", true, true, false, nullptr, 0, true},
        {"following circle", true, true, true, nullptr, 0, false},
        {"first rocket at 4", true, false, false, EBlackBoard::RpgBullet, 4, false},
        {"first rocket at 2.9", true, false, false, EBlackBoard::RpgBullet, 2.9f, true},
        {"second rocket at 4", true, false, false, EBlackBoard::RpgBullet2, 4, true},
        {"auto-play off", false, true, false, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = c.autoPlay;
        // Cases without a circle still get one, but 50 units away, so that only the rocket can
        // cause a roll.
        MonsterBase* enemy = Aimer(c.circle ? HeroAt() : HeroAt() + engine::Vector3{50, 0, 0}, c.follow);
        ASSERT_TRUE(enemy);
        if (c.rocketKey) {
            engine::GameObject* rocket = engine::GameObject::Create("Rocket");
            rocket->GetTransform()->SetPosition(HeroAt() + engine::Vector3{0, 0, c.rocketDistance});
            enemy->AiMgr()->BlackBorad.SetValue(c.rocketKey, rocket->AddComponent<GameEntity>());
        }
        GameEventCenter::Send("AutoClickRollBtn", enemy);
        kit.Step(3);  // the simulated taps wait for their tap effect
        // The braces build a two-element list, left then right, not a count and a value.
        const std::vector<bool> expected = c.rolls ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(moves, expected);
        // Enemies from earlier cases are not destroyed, so their entries are emptied to keep an
        // old circle or rocket out of the next case. The cast gives the null an object type, since
        // SetValue also takes a bool.
        enemy->AiMgr()->BlackBorad.SetValue(EBlackBoard::AimCircle, static_cast<const engine::Object*>(nullptr));
        enemy->AiMgr()->BlackBorad.SetValue(EBlackBoard::RpgBullet, static_cast<const engine::Object*>(nullptr));
        enemy->AiMgr()->BlackBorad.SetValue(EBlackBoard::RpgBullet2, static_cast<const engine::Object*>(nullptr));
    }
}
