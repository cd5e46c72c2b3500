// Mission rewards become items and survive a kill and a restart, in two processes on one
// storage folder, with a new profile and a new equipment record over the bundled tables:
//   1. A reward list goes through ItemMgr::AddItems ("OnMissionFinished"): gold, diamonds,
//      the sniper rifle (gun A), skin debris of the rifle (gun B, not owned yet), a full
//      debris set of the rifle, a hero-skin item and a versus box. The granted list and its
//      pieces, the balances, the bag, the unlocked hero and the opened box are checked; the
//      task conditions made from rows count the grants and the play events are queued.
//   2. The main city's page entry makes the next save tick activate the rifle's skin and
//      queue its pop-up, which waits behind the loading view and in battle, opens, and
//      frees the queue when its close callback runs.
//   3. After a save tick the process is killed; restarted on the same folder, the preload
//      reads every grant back, and the next piece id is 2 again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PathUtility.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/TableDatabase.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/modes/StreetTask.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/herogun/UiGunSkinReward.h"
#include "game/ui/herogun/testing/GunRewardCalls.h"

namespace {

constexpr int32_t kGunA = 10003, kGunB = 10002, kDebrisB = 20002, kSkinDebrisB = 70001, kHeroSkin = 90002, kHero = 1002,
                  kBox = 65202;

void UseFolder(const std::string& persistent) {
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    engine::Platform::StandIns().device.facts.deviceId = "acceptance-device";
}

void Say(const std::string& line) {
    const std::string out = line + "\n";
    if (::write(1, out.data(), out.size()) < 0) std::abort();
}

// A task made from a row in code, as the street and season services make theirs.
struct RowTask {
    RowTask(const std::string& condClass, const std::string& condParam, int32_t total) {
        row.CondClass = condClass;
        row.CondParam = condParam;
        row.TotalProgress = total;
        task = std::make_unique<StreetTask>(&row);
    }
    TaskPoolDeploy row;
    std::unique_ptr<StreetTask> task;
};

size_t Pieces(int32_t itemId) {
    size_t n = 0;
    for (const auto& s : EquipDataMgr::Data()->BagEquipData)
        if (s->ItemData->ItemId == itemId) ++n;
    return n;
}

// ---- Phase 1, in the first child: grant, enter the city, save, wait to be killed ----

void GrantAndSave(const std::string& persistent) {
    UseFolder(persistent);
    TableSource::SetReader(TableSource::Folder("content"));
    engine::Engine engine(engine::EngineOptions{.fast = true});
    GunRewardCalls gunPopups;
    LogMgr::RecordForTesting = true;
    // The new player, as the login creates them.
    PlayerDataMgr::CreatePlayerData(7002, "acceptance");
    EquipDataMgr::CreateEmptyData(4);
    PlayerDataMgr::SetGold(1000);
    ASSERT_EQ(Pieces(10001), 1u);  // the starting gun

    RowTask gunA("Task_AddItem", "{\"ItemId\":10003}", 5);
    RowTask composed("Task_ComposeEquip", "{}", 5);
    RowTask gold("Task_GetGold", "{}", 100000);
    ASSERT_NE(gunA.task->Condition(), nullptr);
    ASSERT_NE(composed.task->Condition(), nullptr);
    ASSERT_NE(gold.task->Condition(), nullptr);

    std::vector<ItemIconData> rewards = {{1, 500},       {2, 50},        {kGunA, 1}, {kSkinDebrisB, 1},
                                         {kDebrisB, 20}, {kHeroSkin, 1}, {kBox, 1}};
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&rewards, "OnMissionFinished");
    ASSERT_TRUE(granted.has_value());

    // The granted list: the first six entries in order, then the box's contents.
    ASSERT_GE(granted->size(), 7u);
    const std::vector<std::pair<int32_t, int64_t>> head = {{1, 500},          {2, 50},    {kGunA, 1},
                                                           {kSkinDebrisB, 1}, {kGunB, 1}, {kHeroSkin, 1}};
    for (size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ((*granted)[i].ItemId, head[i].first) << i;
        EXPECT_EQ((*granted)[i].ItemCount, head[i].second) << i;
    }
    ASSERT_NE((*granted)[2].SlotInfo, nullptr);
    EXPECT_EQ((*granted)[2].SlotInfo->ItemData->ItemId, kGunA);
    ASSERT_NE((*granted)[4].SlotInfo, nullptr);
    EXPECT_EQ((*granted)[4].SlotInfo->ItemData->ItemId, kGunB);  // composed on arrival
    EXPECT_EQ((*granted)[3].SlotInfo, nullptr);                  // the skin waits: gun B came later
    EXPECT_EQ(rewards[2].SlotInfo, (*granted)[2].SlotInfo);      // the caller's entries know their pieces
    EXPECT_EQ(rewards[4].SlotInfo, (*granted)[4].SlotInfo);
    // The box: opened in its place, with its extra item and gold.
    int64_t boxGold = 0, boxDebrisB = 0;
    bool extra = false;
    for (size_t i = head.size(); i < granted->size(); ++i) {
        EXPECT_NE((*granted)[i].ItemId, kBox);
        extra = extra || (*granted)[i].IsExtraItem;
        if ((*granted)[i].ItemId == 1) boxGold += (*granted)[i].ItemCount;
        if ((*granted)[i].ItemId == kDebrisB) boxDebrisB += (*granted)[i].ItemCount;  // box 1 may draw some
    }
    EXPECT_TRUE(extra);
    EXPECT_GE(boxGold, 100 + 100);  // the street-1 gold and at least the lowest cash

    // Balances, bag, hero.
    EXPECT_EQ(PlayerDataMgr::Gold(), 1000 + 500 + boxGold);
    EXPECT_EQ(PlayerDataMgr::Money(), 50);
    EXPECT_EQ(Pieces(10001), 1u);
    EXPECT_EQ(Pieces(kGunA), 1u);
    EXPECT_EQ(Pieces(kGunB), 1u);
    EXPECT_EQ(ItemMgr::GetItemCount(kDebrisB), boxDebrisB);  // the set went into gun B
    EXPECT_EQ(ItemMgr::GetItemCount(kSkinDebrisB), 1);
    EXPECT_FALSE(EquipDataMgr::CheckHaveSkin(kGunB, 1));
    EXPECT_NE(HeroDataMgr::GetHeroDataById(kHero), nullptr);

    // The tasks counted the grants; the play events are queued.
    EXPECT_EQ(gunA.task->GetCurProgress(), 1);
    EXPECT_EQ(composed.task->GetCurProgress(), 1);
    EXPECT_EQ(gold.task->GetCurProgress(), 500 + boxGold);
    int itemEvents = 0, composeEvents = 0;
    for (const LogMgr::Event& e : LogMgr::Events) {
        itemEvents += e.name == "log_item";
        composeEvents += e.name == "log_equip_compose";
    }
    EXPECT_GE(itemEvents, 5);
    EXPECT_EQ(composeEvents, 1);

    // The main city's shell has loaded (its load hook tells the item service): the next
    // save tick activates the skin and queues its pop-up, which waits behind the loading view.
    UiLoadingView::_showCount = 1;
    ItemMgr::OnEnterMainView();
    engine.Step(1);
    SaveDataMgr::Update();
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(kGunB, 1));
    EXPECT_EQ(ItemMgr::GetItemCount(kSkinDebrisB), 0);
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Type, EAutoRewardType::NewGunSkin);
    for (int i = 0; i < 3; ++i) AutoRewardMgr::Update();
    EXPECT_TRUE(gunPopups.skins.empty());
    UiLoadingView::_showCount = 0;
    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.skins.size(), 1u);
    EXPECT_EQ(gunPopups.skins[0].ItemId, kGunB);
    EXPECT_EQ(gunPopups.skins[0].SkinId(), 1);
    EXPECT_TRUE(gunPopups.skins[0].HasSkin);
    EXPECT_TRUE(AutoRewardMgr::InPending());
    ASSERT_TRUE(UiGunSkinReward::CloseNewest);
    UiGunSkinReward::CloseNewest();
    EXPECT_FALSE(AutoRewardMgr::InPending());
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());

    // A save tick writes both records.
    LocalStorage::Remove(PlayerDataMgr::Key);
    LocalStorage::Remove(EquipDataMgr::Key);
    const double until = engine::Time::GameTimeAsDouble() + 1.2;
    while (engine::Time::GameTimeAsDouble() < until) {
        engine.Step();
        SaveDataMgr::Update();
    }
    ASSERT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
    ASSERT_TRUE(LocalStorage::Contains(EquipDataMgr::Key));
    ASSERT_FALSE(::testing::Test::HasFailure());
    Say("gold " + std::to_string(PlayerDataMgr::Gold()));
    Say("debris " + std::to_string(boxDebrisB));
    Say("saved");
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // killed here
}

// ---- Phase 2, in the second child: restart on the same folder and read back ----

void RestartAndRead(const std::string& persistent, int64_t gold, int64_t debrisB) {
    UseFolder(persistent);
    TableSource::SetReader(TableSource::Folder("content"));
    engine::Engine engine(engine::EngineOptions{.fast = true});
    SaveDataMgr::PreloadGameData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Gold(), gold);
    EXPECT_EQ(PlayerDataMgr::Money(), 50);
    EXPECT_NE(HeroDataMgr::GetHeroDataById(kHero), nullptr);
    EXPECT_EQ(Pieces(10001), 1u);
    EXPECT_EQ(Pieces(kGunA), 1u);
    EXPECT_EQ(Pieces(kGunB), 1u);
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(kGunB, 1));
    EXPECT_EQ(ItemMgr::GetItemCount(kSkinDebrisB), 0);
    EXPECT_EQ(ItemMgr::GetItemCount(kDebrisB), debrisB);
    EXPECT_TRUE(EquipDataMgr::CheckItemIsNew(kGunB));
    EXPECT_FALSE(EquipDataMgr::CheckItemIsNew(10001));
    std::shared_ptr<SlotInfo> next = EquipDataMgr::AutoGenEquipInBag(10001, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ItemData->Id, 2u);
    ASSERT_FALSE(::testing::Test::HasFailure());
    Say("read");
}

std::vector<std::string> RunChild(const std::string& phase, bool kill) {
    engine::testing::ChildProcess child({engine::testing::ChildProcess::SelfPath(),
                                         "--gtest_filter=RewardsAcceptance.DISABLED_" + phase,
                                         "--gtest_also_run_disabled_tests"});
    EXPECT_TRUE(child.Started());
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        std::optional<std::string> line = child.ReadLine(1000);
        if (!line) {
            if (kill) continue;
            break;
        }
        lines.push_back(*line);
        if (kill && (*line == "saved" || *line == "failed")) break;
    }
    if (kill) {
        child.Kill();
        EXPECT_EQ(child.Wait(), -9);
    } else {
        for (const std::string& line : child.ReadAll()) lines.push_back(line);
        EXPECT_EQ(child.Wait(), 0);
    }
    return lines;
}

void Print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::printf("  | %s\n", line.c_str());
}

TEST(RewardsAcceptance, BecomeItemsAndSurviveRestart) {
    const std::string persistent = engine::testing::TempDir().string() + "/persistent";
    setenv("ACCEPTANCE_PERSISTENT", persistent.c_str(), 1);

    const std::vector<std::string> granted = RunChild("GrantAndSave", true);
    std::string gold, debris;
    for (const std::string& line : granted) {
        if (line.rfind("gold ", 0) == 0) gold = line.substr(5);
        if (line.rfind("debris ", 0) == 0) debris = line.substr(7);
    }
    if (granted.empty() || granted.back() != "saved") Print(granted);
    ASSERT_FALSE(granted.empty());
    ASSERT_EQ(granted.back(), "saved");

    setenv("ACCEPTANCE_GOLD", gold.c_str(), 1);
    setenv("ACCEPTANCE_DEBRIS", debris.c_str(), 1);
    const std::vector<std::string> restarted = RunChild("RestartAndRead", false);
    const bool read = std::find(restarted.begin(), restarted.end(), "read") != restarted.end();
    if (::testing::Test::HasFailure() || !read) Print(restarted);
    EXPECT_TRUE(read);
}

TEST(RewardsAcceptance, DISABLED_GrantAndSave) {
    const char* persistent = std::getenv("ACCEPTANCE_PERSISTENT");
    ASSERT_TRUE(persistent) << "run by BecomeItemsAndSurviveRestart";
    GrantAndSave(persistent);
    Say("failed");  // only reached when a step failed: the parent stops waiting
}

TEST(RewardsAcceptance, DISABLED_RestartAndRead) {
    const char* persistent = std::getenv("ACCEPTANCE_PERSISTENT");
    const char* gold = std::getenv("ACCEPTANCE_GOLD");
    const char* debris = std::getenv("ACCEPTANCE_DEBRIS");
    ASSERT_TRUE(persistent && gold && debris) << "run by BecomeItemsAndSurviveRestart";
    RestartAndRead(persistent, std::stoll(gold), std::stoll(debris));
}

}  // namespace
