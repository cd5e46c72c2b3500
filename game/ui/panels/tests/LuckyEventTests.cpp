// The lucky event panel on its template over the bundled events 9200 to 9204: every
// outcome kind with its screen, hit points and buffs afterwards and the finish action run
// once; the buffs that are never lost, the exchanges, the automatic choices, and the draws
// and records that come up empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/buffs/Buff.h"
#include "game/config/G.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UILuckyBuffBind.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/tests/LuckyFixture.h"

namespace {

// Keys for the tables a derived fixture replaces, so that a draw with several possible results
// becomes a fixed one.
constexpr const char* kAttrTable = "battle/luckyInfo/lucky_event_attribute";
constexpr const char* kBuffTable = "battle/luckyInfo/lucky_event_buff";

// Gives the event tests a view to open, the name of the section on screen and a record of added
// buffs. The derived fixtures change only the tables.
class LuckyEventTest : public LuckyTest {
protected:
    explicit LuckyEventTest(std::map<std::string, std::string> tables = {}) : LuckyTest(std::move(tables)) {}
    // Shows the event with the counting finish action and waits for it to open. Null means that it
    // did not open.
    UILuckyEvent* OpenEvent(int32_t eventId) {
        UILuckyEvent::Show(eventId, Finish());
        return WaitOpen<UILuckyEvent>();
    }
    // Looks the view up by instance each time and not as an open view, so it also serves right
    // after a button has started the closing.
    UILuckyEventBind* B() { return XUI_Manager::GetInstance<UILuckyEvent>()->Bind(); }
    // The outcome section shown, by name.
    std::string Screen() {
        // Joins the names of all active sections with "+". Two sections left on together read as
        // "select+buff", so they fail a comparison with either name alone.
        UILuckyEventBind* b = B();
        std::string shown;
        for (auto [obj, name] : {std::pair{b->SelectBtnObj.Get(), "select"},
                                 {b->GetBuffObj.Get(), "buff"},
                                 {b->LoseSomeThingsObj.Get(), "attribute"},
                                 {b->NothingObj.Get(), "nothing"},
                                 {b->ChangeBuffObj.Get(), "change"}})
            if (obj->ActiveSelf()) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
    // Adds one layer per call with the hero as the source, so three layers are three separate
    // adds.
    void Hold(int32_t buffId, int32_t layers = 1) {
        for (int32_t i = 0; i < layers; ++i) hero->BuffMgr()->Add(buffId, hero, 0, nullptr);
    }
    // Ids of the one-id adds (the attack buff 216 does not stack in the bundled rows).
    std::vector<int32_t> adds;
    // BuffMgr.Add has more than one form. Only the one whose first parameter is not a reference
    // takes an id, so the others pass through unrecorded. Being declared after the vector, the
    // patch is destroyed before it.
    PanelPatch addPatch{"BuffMgr.Add", [this](hp::Call& call) {
                            if (!call.slot->signature->params[0]->isReference) adds.push_back(call.Arg<int32_t>(0));
                            call.Body();
                        }};
};

TEST_F(LuckyEventTest, EachOutcomeShowsItsScreenAndItsButtonAppliesItOnce) {
    // One row per outcome: the event, which of the two buttons is pressed, the section expected
    // after it and the hit points at the end.
    struct Case {
        int32_t event;
        bool a;
        const char* screen;
        int64_t hpAfter;  // the hero starts at 500 of 1,000
    };
    // hpAfter is the plain sum and is capped later: for 9204 with A, 500 + 1,000 gives 1,500, and
    // the check takes the smaller of that and the full 1,000.
    const Case cases[] = {
        {9200, true, "buff", 500},        // the A-room's one weighted buff, applied when shown
        {9201, true, "attribute", 1000},  // AddHp 500
        {9203, false, "buff", 500},       // the event's buff 10
        {9204, true, "attribute", 1500},  // AddFullHp: the base maximum
        {9204, false, "nothing", 500},
    };
    StartLucky(1000);
    for (const Case& c : cases) {
        // The trace number joins event and side: 92001 is event 9200 with A, 92030 is event 9203
        // with B.
        SCOPED_TRACE(c.event * 10 + c.a);
        // Each row starts again from 500 hit points and an empty record, because the hero is
        // shared by the whole loop.
        Attr()->SetHp(500);
        adds.clear();
        const int before = finished;
        ASSERT_TRUE(OpenEvent(c.event));
        EXPECT_TRUE(Paused(EPauseFrom::Lucky));
        EXPECT_EQ(Screen(), "select");
        (c.a ? B()->BtnA : B()->BtnB)->onClick.Invoke();
        EXPECT_EQ(Screen(), c.screen);
        XUI_Button* done = std::string(c.screen) == "buff"      ? B()->GetBuffBtn.Get()
                           : std::string(c.screen) == "nothing" ? B()->LeaveBtn.Get()
                                                                : B()->AcceptBtn.Get();
        done->onClick.Invoke();
        // The second press reaches a screen that is already closing and must neither apply the
        // outcome nor finish again.
        done->onClick.Invoke();
        EXPECT_EQ(finished, before + 1);
        EXPECT_EQ(Attr()->GetCurHp(), std::min<int64_t>(c.hpAfter, Attr()->GetFullHp()));
        if (c.event == 9200) {
            ASSERT_EQ(adds.size(), 1u);
            EXPECT_EQ(adds[0], 45);
        }
        if (c.event == 9203) EXPECT_EQ(adds, std::vector<int32_t>{10});
        EXPECT_FALSE(Paused(EPauseFrom::Lucky));
        // The view is reused for the next row, so it has to be fully closed first.
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
    }
}

TEST_F(LuckyEventTest, AddFullHpHealsByTheBaseMaximumEvenWhenBuffsRaisedIt) {
    StartLucky(1000);
    // Raises the full value to 1,500 while the base stays at 1,000. From 100 the heal must give
    // 1,100; a heal by the raised maximum would be cut at 1,500.
    Attr()->AddMaxHp(500);
    Attr()->SetHp(100);
    ASSERT_TRUE(OpenEvent(9204));
    B()->BtnA->onClick.Invoke();
    EXPECT_EQ(B()->AttributeItem->Des->GetText(), G::R("回复{0}血").replace(G::R("回复{0}血").find("{0}"), 3, "1000"));
    B()->AcceptBtn->onClick.Invoke();
    EXPECT_EQ(Attr()->GetCurHp(), 1100);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].color, UiHurtNumberX::CureColor);
}

// A player's tap lands where the finger is: the centre of the attribute screen's accept
// button reaches the button through the UI raycast (nothing laid over it takes the touch).
TEST_F(LuckyEventTest, TheAcceptButtonTakesATapAtItsCentre) {
    StartLucky(1000);
    Attr()->SetHp(500);
    ASSERT_TRUE(OpenEvent(9201));
    B()->BtnA->onClick.Invoke();  // AddHp
    ASSERT_EQ(Screen(), "attribute");
    // Brings the layout up to date first, so that the corners read below are those of the screen
    // just shown.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* rect = B()->AcceptBtn->GetGameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (0, 0) and (200,
    // 80) would give (100, 40).
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Canvas* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // With an event camera the point has to be projected to the screen; without one the canvas
    // coordinates already serve as screen coordinates.
    const engine::Vector3 at = canvas->EventCamera() ? canvas->EventCamera()->WorldToScreenPoint(centre) : centre;
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    // The press and the release go to the same point with a step between them, as a real tap
    // would.
    events->ProcessPointer(0, {at.x, at.y}, true, false);
    kit.Step(1);
    events->ProcessPointer(0, {at.x, at.y}, false, true);
    kit.Step(1);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(Attr()->GetCurHp(), 500) << "healed by the drawn row";
}

class AttackLayersTest : public LuckyEventTest {
protected:
    // The single row AddAtk with value 3 fixes the draw, so exactly three layers are expected.
    AttackLayersTest() : LuckyEventTest({{kAttrTable, "id\tevent_type\tvalue\tprob\r\n1\tAddAtk\t3\t10\r\n"}}) {}
};

TEST_F(AttackLayersTest, AddAtkAddsTheAttackBuffOncePerDrawnLayer) {
    StartLucky();
    ASSERT_TRUE(OpenEvent(9200));
    B()->BtnB->onClick.Invoke();
    EXPECT_EQ(B()->LoseBtnText->GetText(), G::R("确定"));
    EXPECT_EQ(B()->IconTopText->GetColor(), UILuckyEvent::greenColor);
    EXPECT_FALSE(B()->RefuseBtn->GetGameObject()->ActiveSelf());
    B()->AcceptBtn->onClick.Invoke();
    // Counts the add calls, because a buff that does not stack would show one layer even after
    // three adds.
    EXPECT_EQ(adds, std::vector<int32_t>(3, UILuckyEvent::AtkBuffId));
    EXPECT_EQ(finished, 1);
}

class LoseHpTest : public LuckyEventTest {
protected:
    // The value is a percentage with its sign, so -20 of a base maximum of 1,000 means -200 hit
    // points.
    LoseHpTest() : LuckyEventTest({{kAttrTable, "id\tevent_type\tvalue\tprob\r\n1\tLoseHp\t-20\t10\r\n"}}) {}
};

TEST_F(LoseHpTest, MinusTwentyPercentOfAThousandIsTwoHundredAndAnAdRefusesIt) {
    StartLucky(1000);
    ASSERT_TRUE(OpenEvent(9201));
    B()->BtnB->onClick.Invoke();
    EXPECT_EQ(XUI_Manager::GetInstance<UILuckyEvent>()->LoseHpValue(), -200);
    EXPECT_EQ(B()->IconTopText->GetColor(), UILuckyEvent::redColor);
    EXPECT_TRUE(B()->RefuseBtn->GetGameObject()->ActiveSelf());
    // The refusal is tried with a failed ad first: the screen must stay usable, and accepting
    // afterwards still takes the 200, from 1,000 to 800.
    AdAnswers::AnswerAtOnce(false);
    B()->RefuseBtn->onClick.Invoke();
    EXPECT_EQ(finished, 0) << "a failed ad keeps the screen";
    B()->AcceptBtn->onClick.Invoke();
    EXPECT_EQ(Attr()->GetCurHp(), 800);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(finished, 1);

    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
    ASSERT_TRUE(OpenEvent(9201));
    B()->BtnB->onClick.Invoke();
    // On a second showing the ad succeeds: the event finishes, the hit points stay at 800, and the
    // ad list counts both attempts.
    AdAnswers::AnswerAtOnce(true);
    B()->RefuseBtn->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::RefuseLoseHp));
    EXPECT_EQ(Attr()->GetCurHp(), 800) << "refused";
    EXPECT_EQ(finished, 2);
}

TEST_F(LuckyEventTest, BuffsTwoAnd226AreNeverLostAndAloneTheyLeaveNothingToLose) {
    StartLucky();
    // These two are all the test adds at first, so the loss has nothing to choose from and the
    // screen shows only its text.
    Hold(2);
    Hold(226);
    ASSERT_TRUE(OpenEvent(9203));
    AutoSelect(true);
    B()->BtnA->onClick.Invoke();
    EXPECT_EQ(B()->DescText->GetText(), G::R("没有buff可以丢失"));
    EXPECT_FALSE(B()->AttributeItem->GetGameObject()->ActiveSelf());
    // Automatic choices are on, yet this wait must not finish the event; the accept button has to
    // be pressed.
    StepReal(2.0f);
    EXPECT_EQ(finished, 0) << "no automatic press on this screen";
    B()->AcceptBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Layers(2), 1);
    EXPECT_EQ(Layers(226), 1);

    AutoSelect(false);
    Hold(9);
    // The buff to lose is drawn at random, so one round proves little. If 2 and 226 took part in
    // an even draw with 9, four rounds in a row would hit 9 only once in 81 runs.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
        // The round before took buff 9 away, so it is given back to leave something to lose.
        if (!Layers(9)) Hold(9);
        ASSERT_TRUE(OpenEvent(9203));
        B()->BtnA->onClick.Invoke();
        EXPECT_EQ(XUI_Manager::GetInstance<UILuckyEvent>()->OriginBuffId(), 9);
        B()->AcceptBtn->onClick.Invoke();
        EXPECT_EQ(Layers(9), 0);
        EXPECT_EQ(Layers(2) + Layers(226), 2);
    }
}

TEST_F(LuckyEventTest, AnExchangeGivesTheOffersAtTheOriginLayerCount) {
    StartLucky();
    Hold(2);
    // Three layers on the origin, so the exchange can be told apart from one that gives a single
    // layer.
    Hold(8, 3);
    Hold(226);
    ASSERT_TRUE(OpenEvent(9202));
    B()->BtnA->onClick.Invoke();  // ChangeBuff_1
    UILuckyEvent* view = XUI_Manager::GetInstance<UILuckyEvent>();
    EXPECT_EQ(Screen(), "change");
    EXPECT_EQ(view->OriginBuffId(), 8) << "2 and 226 are never given up";
    // This exchange makes one offer, so the second id is 0 and its card is hidden.
    EXPECT_EQ(view->ChangeBuffIds()[1], 0);
    EXPECT_FALSE(B()->ChangeBuff[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->ChangeBuffIds()[0] == 44 || view->ChangeBuffIds()[0] == 45)
        << "one of the B room's two weighted buffs, not " << view->ChangeBuffIds()[0];
    // Rolled twice to show that the button still works after its first use. The offer can change
    // with each roll, so its id is read only afterwards.
    B()->RollBuff->onClick.Invoke();
    B()->RollBuff->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::RollBuff)) << "the re-roll stays wired";
    EXPECT_EQ(view->OriginBuffId(), 8) << "a re-roll keeps the origin";
    const int32_t rolled = view->ChangeBuffIds()[0];
    // Drops the adds made while preparing the hero, so only those of the exchange are counted.
    adds.clear();
    B()->ConfirmBtn->onClick.Invoke();
    EXPECT_EQ(Layers(8), 0);
    EXPECT_EQ(adds, std::vector<int32_t>(3, rolled)) << "one add per origin layer";
    EXPECT_EQ(finished, 1);

    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
    Hold(9);
    ASSERT_TRUE(OpenEvent(9202));
    // The other side makes two offers at once, and the confirmation gives both.
    B()->BtnB->onClick.Invoke();  // ChangeBuff_2
    EXPECT_TRUE(B()->ChangeBuff[1]->GetGameObject()->ActiveSelf());
    adds.clear();
    B()->ConfirmBtn->onClick.Invoke();
    EXPECT_EQ(adds.size(), 2u) << "one layer of each offer (the origin had one layer)";
    EXPECT_EQ(finished, 2);
}

TEST_F(LuckyEventTest, AutomaticChoicesCompleteEveryWiredScreen) {
    StartLucky();
    AutoSelect(true);
    for (int32_t event : {9200, 9201, 9202, 9203, 9204}) {
        // The draws differ between rounds, so each event is run three times.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(event * 10 + round);
            // Gives the hero a buff that can be lost or exchanged, so those outcomes have
            // something to work on.
            Hold(8);
            const int before = finished;
            // Shown without waiting for an open view, because the automatic choices may carry it
            // to the end on their own.
            UILuckyEvent::Show(event, Finish());
            ASSERT_TRUE(StepUntil([&] { return finished > before; }, 200));
            EXPECT_EQ(finished, before + 1);
            ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
            EXPECT_FALSE(Paused(EPauseFrom::Lucky));
        }
    }
}

TEST_F(LuckyEventTest, AMissingEventClosesAtOnceWithItsError) {
    StartLucky();
    // Two ways to have no event: the id 0, and an id without a row. Each has its own error text.
    for (int32_t id : {0, 9249}) {
        SCOPED_TRACE(id);
        // A new capture for each id, so the message of the first pass cannot satisfy the check of
        // the second.
        engine::LogCapture log;
        const int before = finished;
        UILuckyEvent::Show(id, Finish());
        ASSERT_TRUE(StepUntil([&] { return finished > before; }));
        // Some further steps after the finish action, so that a second call would be noticed.
        kit.Step(10);
        EXPECT_EQ(finished, before + 1);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, id == 0 ? "_eventId为0" : "no event row"));
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));
        EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    }
}

class EmptyPoolTest : public LuckyEventTest {
protected:
    // One row for each room type, both with weight 0, so any draw has a total of 0 and selects
    // nothing by weight.
    EmptyPoolTest()
        : LuckyEventTest({{kBuffTable, "id\tBuffId\tProb\troom_type\r\n1\t9\t0\tAType\r\n2\t12\t0\tBType\r\n"}}) {}
};

TEST_F(EmptyPoolTest, ADrawOfTheWholeTotalFallsBackAsAnEmptyOne) {
    StartLucky();
    engine::LogCapture log;
    ASSERT_TRUE(OpenEvent(9200));
    B()->BtnA->onClick.Invoke();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RandomBuff Error")) << "every weight 0: r is the total";
    // The room's draw falls back to the first row, whose buff 9 is added although its weight is 0.
    EXPECT_EQ(adds, std::vector<int32_t>{9}) << "row 1";
    B()->GetBuffBtn->onClick.Invoke();
    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyEvent>(); }));

    // Something to give up, so that the missing offer and not a missing origin ends the exchange.
    Hold(8);
    ASSERT_TRUE(OpenEvent(9202));
    B()->BtnA->onClick.Invoke();
    // One finish comes from the first event and one from this one, without the confirm button
    // being pressed. Buff 8 must survive, because it may be taken only in return for an offer.
    EXPECT_EQ(finished, 2) << "no offer to exchange for: closed with the error";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no buff record 0"));
    EXPECT_EQ(Layers(8), 1) << "nothing given up";
}

}  // namespace
