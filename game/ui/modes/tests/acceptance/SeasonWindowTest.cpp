// The season window as the player meets it: the headless main city on the bundled content
// with the local game server answering, on a fixed clock; the server's season rank list
// holds 19 rivals and the player. From the Fight tab's season button into the window on
// the current task group, then its box strip and its rank list; last, a rank-changed
// pop-up that waits for a loading view.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/UiLoadingView.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UISeasonRewardBoxListBind.h"
#include "game/ui/modes/UiSeasonList.h"
#include "game/ui/modes/UiSeasonListItem.h"
#include "game/ui/modes/UiSeasonRank.h"
#include "game/ui/modes/UiSeasonReward.h"
#include "game/ui/modes/UiSeasonRewardIcon.h"
#include "game/ui/modes/UiSeasonTask.h"
#include "game/ui/modes/UiSeasonTaskItem.h"
#include "game/ui/modes/UiSeasonView.h"

namespace {

// The device clock fixed at a Unix second (its zone that of the server).
void FixClock(int64_t unixSeconds) {
    // ServerTimeZone counts hours, so it is scaled by 3600 to give the offset in seconds.
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    // The Unix second is turned into ticks and added to the tick count of 1970. The clock then
    // stands still, so a new day comes only from another call of this function.
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

// A node of the engine's object dump, found depth first by a test on it.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& match) {
    // The node itself is tested before its children, so the outermost match on a branch wins. The
    // result points into the caller's document and is valid only while that document lives.
    if (node.is_object() && match(node)) return &node;
    // Each key is looked up only when present, because operator[] on a const json object must not
    // be given a missing key.
    for (const char* key : {"scenes", "roots", "children"})
        if (node.is_object() && node.contains(key))
            for (const nlohmann::json& child : node[key])
                if (const nlohmann::json* found = FindNode(child, match)) return found;
    return nullptr;
}
bool HasComponent(const nlohmann::json& node, const std::string& type) {
    if (!node.contains("components")) return false;
    for (const nlohmann::json& c : node["components"])
        if (c.get<std::string>() == type) return true;
    return false;
}
const nlohmann::json* Child(const nlohmann::json* node, const std::string& name) {
    // A null parent gives null back, so lookups can be chained without a check at each level. Only
    // direct children are compared, not deeper ones.
    if (!node || !node->contains("children")) return nullptr;
    for (const nlohmann::json& c : (*node)["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// Holds what the steps of the test share: the start of the fixed clock and the rank answers kept
// back from the game.
class SeasonWindowAcceptance : public HeadlessCity {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper only leaves that helper, so the wrapper is needed to
        // stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(PrepareData("season-window-device"));
        // Noon of the 10th: the once-only season 1 opens with the city, the day-loop season
        // (days 25 to 31) does not.
        day0 = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 3, 10, 12));
        // The clock is fixed before Start, since the date decides which seasons open as the city
        // comes up.
        FixClock(day0);
        // The event list is static and may still hold entries from an earlier test, so it is
        // emptied before recording begins.
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        Start();
    }
    void TearDown() override {
        // The responder captures this fixture, so it is taken out first, before anything it refers
        // to goes away.
        Net::SetResponder(nullptr);
        LogMgr::RecordForTesting = false;
        HeadlessCity::TearDown();
        // The season data is static and outlives the fixture. Without this reset the next test
        // would start with this one's seasons and scores.
        SeasonDataMgr::ResetForTesting();
        engine::WallClock::Reset();
    }
    // The server's answers, with the season rank list held back until released.
    void HoldRankLists() {
        // Other commands are answered at once, within the call. A rank_get is also computed at
        // once but delivered later, so the held list shows the server's state at the time of the
        // request.
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& params, Net::Callback callback) {
                const LocalGameServer::Answer answer = server.Call(command, params ? *params : Net::FormParams{});
                if (command == "rank_get") {
                    // The closure copies the callback and the answer, because both are gone once
                    // the responder returns.
                    held.push_back([callback, answer] { callback(answer.ok, answer.text); });
                    return;
                }
                if (callback) callback(answer.ok, answer.text);
            });
    }
    void ReleaseRankLists() {
        // The answers are moved to a local first: a callback may send another rank_get, which
        // would grow the held list during the loop. The responder stays installed, so such a
        // request waits for the next release.
        std::vector<std::function<void()>> answers = std::move(held);
        held.clear();
        for (auto& a : answers) a();
    }
    template <class T>
    static std::vector<T*> Views() {
        std::vector<T*> out;
        for (T* v : engine::GameObject::FindObjectsOfType<T>(false)) out.push_back(v);
        return out;
    }
    // The window's node in the engine's dump.
    nlohmann::json WindowDump() {
        // The dump is a snapshot, so it has to be taken again after each change to be checked. The
        // node is returned as a copy because the parsed document is local; with no window the
        // result is a null json.
        const nlohmann::json dump = nlohmann::json::parse(engine->Dump());
        const nlohmann::json* node = FindNode(dump["objects"],
                                              [](const nlohmann::json& n) { return HasComponent(n, "UiSeasonView"); });
        return node ? *node : nlohmann::json();
    }
    // The result points into the window passed in, so that json must be kept in a variable while
    // the result is used.
    static const nlohmann::json* InPanel(const nlohmann::json& window, const std::string& name) {
        return Child(Child(&window, "Panel"), name);
    }
    // The tap goes through the button's pointer handler instead of invoking onClick directly, so
    // the button's own click handling takes part.
    static void Tap(XUI_Button* b) {
        ASSERT_TRUE(b);
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    // A missing text gives a visible marker, so a comparison fails with a readable message instead
    // of a crash.
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }

    int64_t day0 = 0;
    // Rank answers in the order they were asked for, each ready to be delivered by a call.
    std::vector<std::function<void()>> held;
};

// The steps build on one another: the score made before the window opens sets the bar in step 3,
// and the rivals stored at the start fill the list in step 4.
TEST_F(SeasonWindowAcceptance, FromTheSeasonButtonThroughTheTabs) {
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_TRUE(RunUntil([] { return SeasonDataMgr::SeasonInited; }, 300));
    ASSERT_EQ(SeasonDataMgr::SeasonList().size(), 1u);
    SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(1);
    ASSERT_TRUE(season);
    // Three task groups, together with the main and rank tabs, give the five tabs expected later.
    ASSERT_EQ(season->TaskGroup.size(), 3u);
    // The scores fall from 2000 for rival0 to 1100 for rival18. No two are equal and all lie above
    // the player's later 450, so the order of the rows is certain.
    for (int i = 0; i < 19; ++i)
        server.Call("rank_set", {{"pid", std::to_string(8000 + i)},
                                 {"face", "1"},
                                 {"nick", "rival" + std::to_string(i)},
                                 {"keyword", season->Unique},
                                 {"score", std::to_string(2000 - 50 * i)}});

    // 1. The season list under a fixture anchor: one button once the list is rebuilt.
    engine::RectTransform* anchor = engine::RectTransform::Create("SeasonAnchor",
                                                                  XUI_Manager::GetCanvas(XUI_Layer::Main));
    UiSeasonList::Show(anchor);
    SeasonDataMgr::Refresh();
    UiSeasonList* panel = nullptr;
    // The panel and its button appear over several frames, so both are looked up again on each
    // pass.
    ASSERT_TRUE(RunUntil([&] {
        panel = XUI_Manager::GetInstance<UiSeasonList>();
        return panel && panel->Buttons().size() == 1;
    }));
    RunFor(0.3f);
    // This counts items in the whole scene, not just in the panel, so an item left over from a
    // rebuild would show up here.
    ASSERT_EQ(Views<UiSeasonListItem>().size(), 1u);
    UiSeasonListItem* button = panel->Buttons()[0].Get();
    EXPECT_EQ(button->CurSeasonId, 1);
    EXPECT_EQ(panel->GetTransform()->Parent(), anchor);

    // The next day, in the second group (days 2 and 3): one task done, and a fixture score
    // of 450 in all.
    FixClock(day0 + 86400);
    // The trigger has to follow the move of the clock, because the task belongs to the second
    // day's group.
    TaskTrigger::Trigger_OnAddItem(20003, 10);
    ASSERT_EQ(season->Score, 10) << "the item task of the day's group";
    // The 440 added to the task's 10 makes 450, which lies between the box needs of 300 and 600.
    ASSERT_TRUE(SeasonDataMgr::AddSeasonScore(1, 440, 0, 0));

    // 2. The button opens the window: Loading while the list is on its way, then five tabs,
    //    the second day tab chosen with its tasks, unfinished first.
    HoldRankLists();
    button->Bind()->Btn->onClick.Invoke();
    UiSeasonView* window = nullptr;
    // Waiting for the held request as well as the window makes sure the list has been asked for
    // and not answered, which is the state the Loading checks need.
    ASSERT_TRUE(RunUntil([&] {
        std::vector<UiSeasonView*> all = Views<UiSeasonView>();
        window = all.empty() ? nullptr : all.back();
        return window != nullptr && !held.empty();
    }));
    ASSERT_FALSE(LogMgr::Events.empty());
    bool clickLogged = false;
    for (const LogMgr::Event& e : LogMgr::Events)
        clickLogged |= e.name == "log_click" && e.pairs.size() > 1 && e.pairs[1] == "21";
    EXPECT_TRUE(clickLogged) << "the season button's click id";
    nlohmann::json dump = WindowDump();
    ASSERT_FALSE(dump.is_null());
    ASSERT_TRUE(InPanel(dump, "Loading"));
    EXPECT_TRUE((*InPanel(dump, "Loading"))["active"].get<bool>());
    // A node without children has no such key in the dump, so its absence means that no tab has
    // been built yet.
    EXPECT_FALSE(InPanel(dump, "TabGrid")->contains("children"));

    ReleaseRankLists();
    ASSERT_TRUE(RunUntil([&] { return window->curOpenTab.Get() != nullptr; }));
    dump = WindowDump();
    EXPECT_FALSE((*InPanel(dump, "Loading"))["active"].get<bool>());
    const nlohmann::json* grid = InPanel(dump, "TabGrid");
    ASSERT_TRUE(grid && grid->contains("children"));
    ASSERT_EQ((*grid)["children"].size(), 5u);
    for (const nlohmann::json& tab : (*grid)["children"]) EXPECT_TRUE(tab["active"].get<bool>());
    std::vector<std::string> names;
    for (const auto& t : window->tabList) names.push_back(TextOf(t->Name));
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Day 1", "Day 2-3", "Day 4-7", "Rank"}));
    // Index 0 is the main tab and index 1 the first day, so the clock on day 2 leads to index 2.
    EXPECT_EQ(window->curTabIndex, 2);
    EXPECT_TRUE(window->tabList[2]->ImgSelect->CanvasGroupIsActive);
    // The tabs on both sides of the current group are disabled: the first day is over and days 4
    // to 7 have not begun.
    EXPECT_FALSE(window->tabList[1]->Btn->isEnable());
    EXPECT_FALSE(window->tabList[3]->Btn->isEnable());

    auto* tasks = dynamic_cast<UiSeasonTask*>(window->curOpenTab.Get());
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->GetTransform()->Parent(), window->uiBind->Content.Get());
    // The first index is the season's id, the second the group's position counted from 0, so this
    // is the group of days 2 and 3.
    const auto& group = SeasonDataMgr::AllTasks[1][1];
    ASSERT_EQ(tasks->Items().size(), group.size());
    std::vector<bool> finished;
    for (const auto& row : tasks->Items()) finished.push_back(row->Bind()->Task()->Finished());
    // Calling back() on an empty vector is undefined, so this check must stay fatal.
    ASSERT_FALSE(finished.empty());
    EXPECT_TRUE(finished.back()) << "the finished task comes last";
    // False sorts before true, so a sorted list has the unfinished tasks in front. The check on
    // the last row is needed too, since a list with nothing finished would also count as sorted.
    EXPECT_TRUE(std::is_sorted(finished.begin(), finished.end())) << "unfinished first";
    for (const auto& row : tasks->Items())
        EXPECT_EQ(row->Bind()->Task()->StartTime, season->TaskGroup[1].STime) << "the second group's tasks";

    // 3. "Main": the box strip of season 1's pool (needs 30, 100, 300, 600) for 450.
    Tap(window->tabList[0]->Btn.Get());
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<UiSeasonReward*>(window->curOpenTab.Get()) != nullptr; }));
    auto* reward = static_cast<UiSeasonReward*>(window->curOpenTab.Get());
    RunFor(0.2f);
    UISeasonRewardBoxListBind* strip = reward->Bind()->BoxList.Get();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->BoxItems().size(), 4u);
    EXPECT_EQ(strip->MaxScore(), 600);
    const float width = strip->BoxSplitWidth * 4;
    const std::vector<int32_t> needs{30, 100, 300, 600};
    for (size_t i = 0; i < needs.size(); ++i) {
        engine::RectTransform* rt = dynamic_cast<engine::RectTransform*>(strip->BoxItems()[i]->GetTransform());
        ASSERT_TRUE(rt);
        // A box sits at its share of the full width, measured from the centre: a need of 30 gives
        // -0.45 of the width, 300 gives 0 and 600 gives the right end at half the width.
        EXPECT_NEAR(rt->AnchoredPosition().x, width * needs[i] / 600.0f - width / 2, 1e-3f) << needs[i];
    }
    // The bar fills by score over the highest need: 450 / 600 = 0.75.
    EXPECT_NEAR(strip->RewardBar->FillAmount(), 0.75f, 1e-4f);

    // 4. "Rank": the 20 rows in the server's order with the own row, the first 9 sliding in.
    Tap(window->tabList[4]->Btn.Get());
    UiSeasonRank* rank = nullptr;
    // No extra frames are run after this wait, because the rows start to slide as the tab opens
    // and their starts are sampled below.
    ASSERT_TRUE(RunUntil([&] {
        rank = dynamic_cast<UiSeasonRank*>(window->curOpenTab.Get());
        return rank != nullptr;
    }));
    UIRankListBind* list = rank->Bind()->RankList.Get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->_rankList.size(), 20u);
    EXPECT_EQ(TextOf(list->_rankList[0]->nick), "rival0");
    EXPECT_TRUE(list->myRankItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(list->myRankItem->rank), std::to_string(window->MyRank));
    EXPECT_GT(window->MyRank, 0);
    const float rest = list->_rankList[0]->_initPos.y;
    // A value of -1 means that the row has not been seen leaving its start, 1500 below its resting
    // height.
    std::vector<float> started(9, -1);
    bool stillMoved = false;
    const float t0 = engine::Time::GameTime();
    for (int f = 0; f < 60; ++f) {
        Frame();
        for (size_t i = 0; i < 9; ++i)
            if (started[i] < 0 && list->_rankList[i]->Bg->GetTransform()->LocalPosition().y > rest - 1500 + 0.01f)
                started[i] = engine::Time::GameTime() - t0;
        // The remaining rows are compared in each frame and the result is accumulated, so even a
        // short movement is caught.
        for (size_t i = 9; i < 20; ++i)
            stillMoved |= std::fabs(list->_rankList[i]->Bg->GetTransform()->LocalPosition().y - rest) > 0.01f;
    }
    // A start is noticed only at the end of a frame, so the gap between two rows can be off by one
    // frame.
    const float frame = 1.0f / 30 + 1e-3f;
    // The gap between rows 0 and 1 is left out, as row 0 may already be moving when sampling
    // begins. Two neighbouring rows that never move both keep -1, and their gap of 0 fails.
    for (size_t i = 2; i < 9; ++i) EXPECT_NEAR(started[i] - started[i - 1], 0.1f, frame) << "row " << i;
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(list->_rankList[i]->Bg->GetTransform()->LocalPosition().y, rest, 0.01f) << "back, row " << i;
    EXPECT_FALSE(stillMoved);

    // 5. A rank-changed pop-up asked for while a loading view is open comes after it.
    UiMissionLoadingView* loading = nullptr;
    XUI_Manager::Show<UiMissionLoadingView>([&](UiMissionLoadingView* v) { loading = v; });
    ASSERT_TRUE(RunUntil([&] { return loading != nullptr; }));
    int closed = 0;
    UIRankChangedView::Show("锦标赛", 3, [&] { ++closed; });
    // A full second passes so that an absent pop-up means it is waiting, not just slow to load.
    RunFor(1.0f);
    EXPECT_TRUE(Views<UIRankChangedView>().empty());
    // Full progress lets the loading view finish; the pop-up is looked for only after that view
    // has gone.
    loading->Process(1.0f);
    ASSERT_TRUE(RunUntil([] { return !UiLoadingView::IsShowing(); }, 200));
    ASSERT_TRUE(RunUntil([] { return Views<UIRankChangedView>().size() == 1; }, 60));
    // More time is given before counting again, so that a second copy arriving late would be
    // noticed.
    RunFor(0.5f);
    EXPECT_EQ(Views<UIRankChangedView>().size(), 1u) << "shown once";
    UIRankChangedView* changed = Views<UIRankChangedView>()[0];
    // The 3 passed to Show lights the background at index 2, one less because the list counts from
    // 0.
    EXPECT_TRUE(changed->Bind()->CupBg[2]->ActiveSelf());
    changed->Bind()->Button->onClick.Invoke();
    // No frame runs between the click and this check, so the callback has to be called within the
    // click, and exactly once.
    EXPECT_EQ(closed, 1);
}

}  // namespace
