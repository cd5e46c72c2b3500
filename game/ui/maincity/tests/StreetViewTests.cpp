// The street mission list on the bundled streets (and a few rows changed in memory): the
// mission to play, the first-time animation and talk, a locked street, the start button's
// gun check and hand-over to the loadout, and rows whose slot lies off the path.

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/testing/MissionClicks.h"
#include "game/progress/EquipDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/maincity/StreetToggles.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

// Opens the street mission list over the main city and checks which mission it selects, when the
// first-time talk plays and what the start button hands on. Open returns after the entry
// animation, so tests look at a settled list; the talk comes later and is stepped separately.
// Calls leaving the list are recorded by the fixture's members, by Loadouts and by this counter of
// animation-end events. ChangeMissions swaps the mission table in memory, and has to run before
// the list is opened.
int animEnds = 0;
// A plain function, so that TearDown can pass RemoveListener the same pointer that SetUp
// registered.
void OnAnimEnd(const EventArg&) { ++animEnds; }

class StreetViewTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        StreetDataMgr::ClearStreetInfo();
        StreetDataMgr::CurrentStreetId.reset();
        NewProfile(9, "street");
        // The counter lives outside the fixture and keeps its value between tests, so it goes back
        // to zero before the listener is added.
        animEnds = 0;
        GameEventCenter::AddListener("StreetViewAnimEnd", &OnAnimEnd);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("StreetViewAnimEnd", &OnAnimEnd);
        StreetDataMgr::ClearStreetInfo();
        MainCityTest::TearDown();
    }
    // The streetMission table with each (row id, column, value) replaced, and rows appended.
    void ChangeMissions(const std::vector<std::tuple<int32_t, std::string, std::string>>& cells,
                        const std::string& appended = "") {
        // Each call starts again from the bundled text, so changes from an earlier call do not add
        // up. The reader is also kept for the other tables.
        TableSource::Reader content = TableSource::Folder("content");
        std::optional<std::string> text = content("tables/ui/street/streetMission.tab");
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(text);
        std::vector<std::string> lines;
        for (size_t at = 0; at < text->size();) {
            size_t end = text->find("\r\n", at);
            if (end == std::string::npos) end = text->size();
            lines.push_back(text->substr(at, end - at));
            // Skips the two characters of the line break. After a last line without one, this
            // lands past the end and stops the loop.
            at = end + 2;
        }
        // Keeps empty cells, so positions match the header: "1", tab, tab, "3" gives three cells
        // with an empty one in the middle. Dropping it would shift later columns to the left.
        auto split = [](const std::string& line) {
            std::vector<std::string> cols;
            size_t at = 0;
            for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
                cols.push_back(line.substr(at, tab - at));
            cols.push_back(line.substr(at));
            return cols;
        };
        std::vector<std::string> header = split(lines[0]);
        for (auto& [id, column, value] : cells) {
            // An unknown column name gives header.size(), which the next check turns into a
            // failure before any row is touched.
            const size_t c = std::find(header.begin(), header.end(), column) - header.begin();
            ASSERT_LT(c, header.size()) << column;
            // Starts at 1 to leave the header alone. Ids are compared as text, and a row with
            // another id stays as it was.
            for (size_t l = 1; l < lines.size(); ++l) {
                std::vector<std::string> cols = split(lines[l]);
                if (cols.empty() || cols[0] != std::to_string(id)) continue;
                cols[c] = value;
                std::string joined;
                for (size_t i = 0; i < cols.size(); ++i) joined += (i ? "\t" : "") + cols[i];
                lines[l] = joined;
            }
        }
        std::string out;
        // Blank lines are dropped and each kept line gets its break back, so appended rows start
        // on a fresh line and must bring their own "\r\n".
        for (const std::string& l : lines)
            if (!l.empty()) out += l + "\r\n";
        out += appended;
        TableSource::SetReader([content, out](const std::string& path) -> std::optional<std::string> {
            if (path == "tables/ui/street/streetMission.tab") return out;
            return content(path);
        });
        // Done after the new reader is in place, so that the next lookup loads the changed text.
        TableDatabase::UnLoadAll();
        StreetDataMgr::ClearStreetInfo();
    }
    // Takes a MissionDataIndex, which is a separate column from the row id that ShownIds returns.
    static void Pass(int32_t missionDataIndex) { PlayerDataMgr::GetMissionSaveData(missionDataIndex)->BattleCount = 1; }

    // The list of the street once its entry animation has ended.
    UIStreetView* Open(int32_t streetId) {
        // Each call hands over its own close action, and they all raise the same counter, so
        // closed is a total over the lists opened in one test.
        UIStreetView::Show(streetId, [this] { ++closed; });
        // The outcome of the wait is not returned. If no list appeared the result is null, so
        // callers assert on it.
        StepUntil(
            [] {
                UIStreetView* v = XUI_Manager::GetInstance<UIStreetView>();
                return v && v->InOpen && !v->Animating();
            },
            300);
        return XUI_Manager::GetInstance<UIStreetView>();
    }
    static std::vector<int32_t> ShownIds(UIStreetView* v) {
        std::vector<int32_t> ids;
        // Items() also holds missions that were created but hidden; the hierarchy check leaves
        // those out.
        for (const engine::Ref<UIStreetMissionItem>& i : v->Items())
            if (i && i->GetGameObject()->ActiveInHierarchy()) ids.push_back(i->StreetMissionId);
        return ids;
    }
    static bool CloseEnabled(UIStreetView* v) { return v->Bind()->closeBtn->isEnable(); }
    // The strip is usable: its cover is down.
    static bool TogglesOn(UIStreetView* v) { return !v->Bind()->Toggles->Mask->ActiveSelf(); }

    int closed = 0;
    battlelog::MissionClicks clicks;  // the street missions reported to the telemetry
    GuideCalls guides;
};

// The loadout's openings, as the list asks them.
struct Loadouts {
    struct Entry {
        int32_t streetId, streetMissionId, missionId;
        std::function<void()> closeAction;
    };
    std::vector<Entry> entries;
    // Catches the loadout call by name and stores its arguments. The patch is declared after
    // entries, so it is destroyed first and the vector is still alive whenever the lambda runs.
    // The lambda holds this, so the object has to stay where it was built.
    CityPatch patch{"UIBeforeFight.EnterFight", [this](hp::Call& call) {
                        entries.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2),
                                           call.Arg<std::function<void()>>(3)});
                    }};
};

TEST_F(StreetViewTest, ANewStreetSelectsItsFirstMissionAndTalksOnceBeforeIt) {
    UIStreetView* view = Open(1);
    ASSERT_TRUE(view && view->Bind());
    EXPECT_EQ(ShownIds(view), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(view->SelectedItem());
    EXPECT_EQ(view->SelectedItem()->StreetMissionId, 1);
    EXPECT_EQ(TextOf(view->Bind()->EnterMissionBtnTxt), "Start");
    EXPECT_EQ(TextOf(view->Bind()->progressText), "0/3");
    EXPECT_EQ(guides.streetMissionAsks, std::vector<int32_t>{1});
    EXPECT_TRUE(CloseEnabled(view));
    EXPECT_TRUE(TogglesOn(view));
    EXPECT_EQ(StreetDataMgr::SelectStreetId(), 1);

    // The first-time animation: the mark taken, then the boss's and the hero's lines.
    ASSERT_TRUE(StepUntil([&] { return view->Bind()->TalkTrans->GetGameObject()->ActiveSelf(); }, 120));
    // The mark is already saved while the talk is still showing, and the second opening below
    // relies on it to skip the talk.
    EXPECT_EQ(PlayerDataMgr::GetMissionAnimMark(1), 1);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(1);
    EXPECT_EQ(TextOf(view->Bind()->TalkText), row->streetBossTalk);
    StepReal(0.6f);
    Press(view->Bind()->TalkBtn);
    EXPECT_EQ(TextOf(view->Bind()->TalkText), row->streetHeroTalk);
    StepReal(0.6f);
    // The first press only changed the boss's line to the hero's. The end event has to wait for
    // the second press.
    EXPECT_EQ(animEnds, 0);
    Press(view->Bind()->TalkBtn);
    StepReal(1.2f);
    EXPECT_EQ(animEnds, 1);
    EXPECT_FALSE(view->Bind()->TalkTrans->GetGameObject()->ActiveSelf());
    EXPECT_EQ(guides.streetAnimEnds, std::vector<int32_t>{1});
    EXPECT_EQ(view->CurMission(), nullptr);

    // Closed: its items go, its action runs once; the next opening plays no talk.
    Press(view->Bind()->closeBtn);
    StepReal(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(view->Items().empty());
    view = Open(1);
    EXPECT_EQ(view->CurMission(), nullptr);
    StepReal(1.0f);
    EXPECT_FALSE(view->Bind()->TalkTrans->GetGameObject()->ActiveSelf());
    // The event is sent for an opening without a talk too, so the count rises from 1 to 2.
    EXPECT_EQ(animEnds, 2);
    EXPECT_EQ(PlayerDataMgr::GetMissionAnimMark(1), 1);
}

// The passed lists hold data indexes and selected holds a row id. With 1 and 3 passed the choice
// is 2, so the list looks for the first gap rather than counting passes, which would give 3.
TEST_F(StreetViewTest, TheMissionToPlayIsTheFirstVisibleOneNotPassed) {
    struct Case {
        const char* what;
        std::vector<int32_t> passed;  // MissionDataIndex
        int32_t selected;
        const char* label;
    };
    const Case cases[] = {
        {"half passed", {1}, 2, "Start"},
        {"passed out of order", {1, 3}, 2, "Start"},
        {"all passed: the last one, replayed", {1, 2, 3}, 3, "Replay"},
    };
    for (const Case& c : cases) {
        // Passes stay in the save, so each case starts from a reset profile; otherwise mission 3
        // would still be passed in a later case.
        PlayerDataMgr::ResetForTesting();
        NewProfile(9, "street");
        StreetDataMgr::ClearStreetInfo();
        for (int32_t p : c.passed) Pass(p);
        UIStreetView* view = Open(1);
        ASSERT_TRUE(view && view->SelectedItem()) << c.what;
        EXPECT_EQ(view->SelectedItem()->StreetMissionId, c.selected) << c.what;
        EXPECT_EQ(TextOf(view->Bind()->EnterMissionBtnTxt), c.label) << c.what;
        // Open accepts any list that is open and at rest, so one left over from this case would
        // satisfy the next wait at once.
        XUI_Manager::Close<UIStreetView>(nullptr);
        StepReal(0.3f);
    }
}

TEST_F(StreetViewTest, AnAllPassedStreetEndingInAHiddenEntrySelectsTheLastVisibleMission) {
    // Street 1 ends with a passed versus entry: created, never shown.
    ChangeMissions({}, "64100\t1\t4\t64100\t[[2001,100]]\t\t0\t3\t\t\t\t\t\t\tPVP\t\r\n");
    for (int32_t p : {1, 2, 3, 64100}) Pass(p);
    UIStreetView* view = Open(1);
    ASSERT_TRUE(view && view->SelectedItem());
    // Four items exist but three are shown. Taking the last entry of Items() would select the
    // hidden one, so the fallback has to pass over it.
    EXPECT_EQ(view->Items().size(), 4u);
    EXPECT_EQ(ShownIds(view), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(view->SelectedItem()->StreetMissionId, 3);
    EXPECT_TRUE(guides.streetMissionAsks.empty()) << "no tutorial hook for the fallback";
    EXPECT_TRUE(view->Bind()->TaskPanel->ActiveSelf());
}

TEST_F(StreetViewTest, ALockedStreetShowsOnlyItsLockPanel) {
    // The profile is new and street 1 is not passed, so street 2 is still locked.
    UIStreetView* view = Open(2);
    ASSERT_TRUE(view && view->Bind());
    UIStreetViewBind* b = view->Bind();
    EXPECT_TRUE(b->LockPanel->ActiveSelf());
    EXPECT_FALSE(b->MissionItemRoot->ActiveSelf());
    EXPECT_FALSE(b->StreetMapBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->titleRoot->ActiveSelf());
    EXPECT_TRUE(view->Items().empty());
    EXPECT_TRUE(TogglesOn(view)) << "the toggles stay usable";
    // Opening a locked street must not make it the selected one.
    EXPECT_NE(StreetDataMgr::SelectStreetId(), 2);
}

TEST_F(StreetViewTest, StartNeedsAnOwnedAllowedGunThenHandsTheWeightedMissionToTheLoadout) {
    Loadouts loadouts;
    UIStreetView* view = Open(1);
    ASSERT_TRUE(view && view->SelectedItem());
    // No owned gun meets the task: the dialog, nothing else.
    {
        std::vector<std::string> dialogs;
        CityPatch dialog("UIDialog.ShowSingle", [&](hp::Call& call) { dialogs.push_back(call.Arg<std::string>(0)); });
        // Forces the gun check to fail. Both patches end with this block, so the next press goes
        // through the real check.
        CityPatch none("StreetDataMgr.CheckGunInTaskCondition", [](hp::Call& call) { call.SetResult(false); });
        Press(view->Bind()->EnterMissionBtn);
        EXPECT_EQ(dialogs, std::vector<std::string>{G::R("未拥有指定枪械")});
        EXPECT_TRUE(loadouts.entries.empty());
        // The mission is reported only after the gun check has let the press through.
        EXPECT_TRUE(clicks.list.empty());
    }

    // The new profile's starting gun meets street mission 1's task: reported, the loadout
    // opened, the list closed 1 s later.
    Press(view->Bind()->EnterMissionBtn);
    ASSERT_EQ(loadouts.entries.size(), 1u);
    EXPECT_EQ(loadouts.entries[0].streetId, 1);
    EXPECT_EQ(loadouts.entries[0].streetMissionId, 1);
    EXPECT_EQ(loadouts.entries[0].missionId, 1);
    ASSERT_EQ(clicks.list.size(), 1u);
    EXPECT_EQ(clicks.list[0].missionId, 1);
    EXPECT_EQ(clicks.list[0].streetId, 1);
    // 0.8 s and then 0.5 s more bracket the one-second delay: the list is still up at 0.8 s and
    // gone by 1.3 s.
    StepReal(0.8f);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    StepReal(0.5f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The loadout's close action opens this street's list again.
    loadouts.entries[0].closeAction();
    view = Open(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->StreetId(), 1);
}

TEST_F(StreetViewTest, ARowWhoseSlotIsOffThePathIsLoggedAndLeftOut) {
    // One index past the end of the path and one below its start; slots count from 1, so 0 is off
    // the path as well.
    for (const char* index : {"99", "0"}) {
        ChangeMissions({{2, "streetItemRootIndex", index}});
        // Cleared for each index, so that only messages from this opening are searched.
        Dbg::ErrorLogQueue.clear();
        UIStreetView* view = Open(1);
        ASSERT_TRUE(view) << index;
        EXPECT_EQ(ShownIds(view), (std::vector<int32_t>{1, 3})) << index;
        bool logged = false;
        // The number is part of the searched text, so the message must name the index that was put
        // in the table.
        for (const std::string& e : Dbg::ErrorLogQueue)
            logged = logged ||
                     e.find(std::string("streetMission.streetItemRootIndex越界，index") + index) != std::string::npos;
        EXPECT_TRUE(logged) << index;
        // The entry animation still ran to its end: close and toggles usable.
        EXPECT_TRUE(CloseEnabled(view)) << index;
        EXPECT_TRUE(TogglesOn(view)) << index;
        XUI_Manager::Close<UIStreetView>(nullptr);
        StepReal(0.3f);
    }
}

}  // namespace
