/*
 * Gives a test of the season pages a small working game: SetUp puts FixtureTables in front of the
 * content folder, reloads the database through that reader, then builds the UI root, the player
 * data and the clock. A test opens a season with OpenSeason, shows a page under parent and moves
 * time on with the step helpers, since a view may need frames to arrive. The table reader and the
 * sprite patch refer to the fixture object, and clocks, managers and tables are global, so
 * TearDown undoes them before the object goes.
 */
#pragma once
// The season pages' test world: the bundled templates packed and loaded through the
// resource database, a 1080 x 1920 UI root, a fresh profile, season tables of the test's
// own (ids 75100 on) over the bundled content, a fixed server clock and a fast engine.
// Sprites asked for are recorded by image.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace seasonpages {

using SeasonPatch = hp::ScopedPatch;

inline const char* kSeasonHead =
    "id\ticon\tname\tdesc\timageBg\tSeasonType\tContianerId\tOpenStreetId\tOpenDay\tTasks\tTaskDays\t"
    "RewardPoolId\tRankRewardId\r\n";

// 75100: two task groups (day 1, days 2 to 3), boxes at 100, 300 and 600, ranks 1, 2-10,
// 11-999999. 75101: boxes that need nothing, overlapping rank ranges. 75102: no pools.
inline std::map<std::string, std::string> FixtureTables() {
    // The keys must equal the paths the loader asks for, since the reader looks them up exactly.
    // Tasks and TaskDays pair up by position: in season 75100 group [75100] has days [1,1] and
    // group [75101] has [2,3]. Pool 75199, named by season 75102, has no table here.
    return {
        {"tables/ui/season/seasonList.tab",
         std::string(kSeasonHead) +
             "75100\tsi\t测试赛季\t赛季说明\tsbg\tStreetOnce\t75100\t0\t0\t[[75100],[75101]]\t[[1,1],[2,3]]\t[75100]\t["
             "75100]\r\n"
             "75101\tsi\t零分赛季\td\tsbg\tStreetOnce\t75101\t0\t0\t[[75101]]\t[[1,3]]\t[75101]\t[75101]\r\n"
             "75102\tsi\t空赛季\td\tsbg\tStreetOnce\t75102\t0\t0\t[[75101]]\t[[1,3]]\t[75199]\t[75199]\r\n"},
        {"tables/ui/season/seasonTaskPool_75100.tab",
         "id\tdesc\tCondClass\tCondParam\tTotalProgress\tScore\tb_Loop\tEGoto\r\n"
         "1\t爆头{TP}次\tTask_HitHead\t\t5\t10\ttrue\tStreet\r\n"
         "2\t爆头{TP}下\tTask_HitHead\t\t3\t20\tfalse\tShop\r\n"
         "3\t爆头{TP}个\tTask_HitHead\t\t2000000\t30\tfalse\tHero\r\n"
         "4\t爆头{TP}回\tTask_HitHead\t\t0\t40\tfalse\tEquip\r\n"},
        {"tables/ui/season/seasonTaskPool_75101.tab",
         "id\tdesc\tCondClass\tCondParam\tTotalProgress\tScore\tb_Loop\tEGoto\r\n"
         "1\t爆头{TP}遍\tTask_HitHead\t\t4\t15\tfalse\tStreet\r\n"},
        {"tables/ui/season/seasonRewardPool_75100.tab",
         "id\tBoxStyle\tBoxName\tNeedScore\tRewards\r\n"
         "2\t75101\t银宝箱\t300\t[[1,500],[7519999,1],[2,10]]\r\n"
         "1\t75100\t铜宝箱\t100\t[[1,300]]\r\n"
         "3\t75101\t金宝箱\t600\t[[2,30]]\r\n"},
        {"tables/ui/season/seasonRewardPool_75101.tab",
         "id\tBoxStyle\tBoxName\tNeedScore\tRewards\r\n"
         "1\t75100\t甲\t0\t[[1,1]]\r\n"
         "2\t75100\t乙\t0\t[[1,2]]\r\n"},
        {"tables/ui/season/seasonRewardBoxStyle.tab",
         "id\tOpen\tClose\r\n75100\tbox_open_a\tbox_close_a\r\n75101\tbox_open_b\tbox_close_b\r\n"},
        {"tables/ui/season/seasonRankReward_75100.tab",
         "id\tStart\tEnd\tRewards\r\n1\t1\t1\t[[2,100]]\r\n2\t2\t10\t[[2,50],[1,500]]\r\n3\t11\t999999\t[[1,100]]\r\n"},
        {"tables/ui/season/seasonRankReward_75101.tab",
         "id\tStart\tEnd\tRewards\r\n1\t1\t5\t[[2,5]]\r\n2\t3\t10\t[[2,3]]\r\n"},
    };
}

class SeasonPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::Reader content = TableSource::Folder("content");
        // The folder reader is copied into the lambda, while tables is reached through this, so
        // the reader must not outlive the fixture. A path found in tables hides the content file
        // of that name.
        TableSource::SetReader([content, this](const std::string& path) -> std::optional<std::string> {
            if (auto it = tables.find(path); it != tables.end()) return it->second;
            return content(path);
        });
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7, "season");
        EquipDataMgr::CreateEmptyData(4);
        SeasonDataMgr::ResetForTesting();
        Sound::ResetForTesting();
        SetClock(TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(2027, 3, 10, 12)));
        parent = engine::RectTransform::Create("Content", XUI_Manager::GetCanvas(XUI_Layer::ViewTop));
    }
    void TearDown() override {
        sprites.reset();
        XUI_CacheInstance::ClearAll();
        XUI_Manager::InstDic.clear();
        SeasonDataMgr::ResetForTesting();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        engine::Time::SetTimeScale(1.0f);
        engine::WallClock::Reset();
        TimeUtility::SetServerTimeStamp(TimeUtility::GetCurrentSeconds());
        // The reader is reset and the loaded tables dropped together, so that no row of the
        // fixture is left for the next test.
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // The server clock (and the device clock, in the server's zone) fixed at stamp.
    void SetClock(int32_t stamp) {
        now = stamp;
        engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
        // The stamp is widened to 64 bits before the multiplication: at about 1.8 billion it
        // leaves no room even for a factor of 2 in 32 bits.
        engine::WallClock::SetFixedUtc(engine::DateTime(
            TimeUtility::Ticks1970 + int64_t{stamp} * TimeUtility::TicksPerSecond, engine::DateTimeKind::Utc));
        TimeUtility::SetServerTimeStamp(stamp);
    }
    // Opens the season from its row today with the score, its live tasks built.
    static SeasonInfo* OpenSeason(int32_t id, int32_t score = 0) {
        // The id needs a row in the season table, as the result is dereferenced. The list owns the
        // season, so the returned pointer holds until the list is reset; calling again adds
        // another season beside the first.
        std::shared_ptr<SeasonInfo> s = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(id));
        s->Score = score;
        SeasonDataMgr::SeasonList().push_back(s);
        SeasonDataMgr::SeasonInited = true;
        // Last, once the season is in the list and marked as known, so that its tasks are among
        // those built.
        SeasonDataMgr::RefreshTasks();
        return s.get();
    }

    void Step(int frames = 1) { engine.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        // The condition is tried before each frame, so one that already holds costs no frame, and
        // once more on return, so it must stand being called again.
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    // Steps until the game time has advanced by seconds.
    void StepGame(float seconds) {
        const float end = engine::Time::GameTime() + seconds;
        // Time moves in whole frames, so the end can be overshot by part of one; the frame limit
        // stops the loop if game time stands still.
        for (int i = 0; i < 100000 && engine::Time::GameTime() < end; ++i) engine.Step(1);
    }
    // Shows a page through its Show and waits for its callback.
    template <class T>
    T* Await(const std::function<void(std::function<void(T*)>)>& show) {
        T* page = nullptr;
        // If show calls back at once, no frame is stepped; if it has not called back after
        // StepUntil's 120 frames, the result is null.
        show([&page](T* p) { page = p; });
        StepUntil([&] { return page != nullptr; });
        return page;
    }

    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    static bool Shown(const engine::Ref<XUI_Image>& i) { return i && i->CanvasGroupIsActive; }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static float XOf(XUI_GameObject* view) { return view->RectTransform()->AnchoredPosition().x; }
    // The sprite last asked for on the image ("" when cleared or never).
    std::string SpriteOf(const engine::Ref<XUI_Image>& i) const {
        auto it = spriteNames.find(i.Get());
        return it == spriteNames.end() ? std::string() : it->second;
    }

    std::map<std::string, std::string> tables = FixtureTables();
    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    int32_t now = 0;
    engine::RectTransform* parent = nullptr;
    std::map<const XUI_Image*, std::string> spriteNames;
    // Declared after spriteNames, so it is destroyed before the map its handler fills. The name is
    // copied into a string of its own, and Body then lets the real call go on.
    std::unique_ptr<SeasonPatch> sprites = std::make_unique<SeasonPatch>("XUI_Utility.SetSprite", [this](hp::Call& c) {
        spriteNames[c.Arg<XUI_Image*>(0)] = std::string(c.Arg<std::string_view>(2));
        c.Body();
    });
};

}  // namespace seasonpages
