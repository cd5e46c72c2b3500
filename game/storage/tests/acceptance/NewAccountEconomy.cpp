// A new account plays the economy and uploads it, against the local game server over HTTP
// (address service, "login", "save", "mail", "tm", "/log", the support upload service) on a
// server clock fixed at 17:00 UTC of today. Each device run is a fresh process of this
// program; the test keeps the server:
//   1. A device with no save logs in (code 2): a profile, an equipment record with the
//      starting gun and the initial mails. The mail fetch merges a reply; a mail's
//      attachment pays for a shop box, which is opened; a random debris offer is bought, a
//      debris sold, the main box collected and day 1 of the sign-in claimed. Balances, bag
//      and task conditions move; the reward pop-ups wait in the queue, one open at a time.
//      Once every record is stored the process is killed.
//   2. Restart: the start screen uploads the save and repairs it (a stale item id), the
//      main-city entry sends the error copy and, asked for them, the record files. The
//      server's stored "data" is a ServerData holding all of step 1, signed.
//   3. A second device logs in as that account (code 1) and reads the same records.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Base64.h"
#include "engine/text/File.h"
#include "engine/text/Gzip.h"
#include "engine/text/Hash.h"
#include "engine/text/Paths.h"
#include "game/boot/FileUtility.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/config/TableDatabase.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/kernel/CronJobs.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonTask.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/testing/RechargeSwitches.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataFix.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kDevice1 = "economy-device-1";
constexpr const char* kDevice2 = "economy-device-2";
constexpr int32_t kMailMark = 1798675200;
constexpr int32_t kStaleItem = 99999;  // an item id the item table no longer has

// The server's mails: 1 and 2 as bundled, 3 withdrawn, 10 new with an attachment.
std::string MailReply() {
    const Json mails = {
        {"1",
         {{"id", 1},
          {"title", "欢迎"},
          {"content", "欢迎来到这座城市"},
          {"attachment", {{1, 1000}, {2, 100}}},
          {"setTop", 1},
          {"time", "2026/1/1 0:00"}}},
        {"2",
         {{"id", 2},
          {"title", "新手补给"},
          {"content", "补给"},
          {"attachment", {{1, 500}, {2, 50}}},
          {"setTop", 0},
          {"time", "2026/1/1 0:00"}}},
        {"10",
         {{"id", 10},
          {"title", "维护补偿"},
          {"content", "感谢耐心等待"},
          {"attachment", {{2, 100}, {20002, 2}}},
          {"setTop", 0},
          {"time", "2026/12/30 12:00"}}},
    };
    return std::to_string(kMailMark) + "," + mails.dump();
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// ---- One device's world ----

// The package of the test (the address table aimed at the test's server) and this
// device's persistent folder; the game's tables come from the source tree, the address
// table from the package's text.
void UseDevice(const std::string& base, const std::string& persistent, const std::string& deviceId) {
    engine::Paths::SetDataPath(base + "/package");
    engine::Paths::SetStreamingAssetsPath("");
    engine::Paths::SetUpdatePath("");
    engine::Paths::SetPersistentPath(persistent);
    PathUtility::Init();
    LocalStorage::ResetForTesting();
    engine::IoResult<std::string> httpTab = engine::File::ReadAllText(base + "/content/tables/system/http.tab");
    ASSERT_TRUE(httpTab) << httpTab.error;
    auto folder = TableSource::Folder("content");
    TableSource::SetReader([folder, http = httpTab.value](const std::string& path) -> std::optional<std::string> {
        if (path.ends_with("system/http.tab")) return TableSource::Decode(http);
        return folder(path);
    });
    engine::Platform::StandIns().device.facts.deviceId = deviceId;
    HttpConfig::ResetForTests();
    Net::Reset();
    Platform::ForceOnline = true;
}

class World {
public:
    World() : engine(engine::EngineOptions{.fast = true, .frameStep = 0.1}) {}

    // One frame as the game world ticks it: the saves, the daily jobs, the reward queue.
    void Frame() {
        engine.Step();
        SaveDataMgr::Update();
        CronJobs::OnFixUpdate();
        AutoRewardMgr::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bool Until(const std::function<bool()>& done, int wallMs = 60000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }
    // Frames a few milliseconds of real time apart, for the play-event log's threads.
    bool Slowly(const std::function<bool()>& done, int wallMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void Seconds(double seconds) {
        const double until = engine::Time::GameTimeAsDouble() + seconds;
        while (engine::Time::GameTimeAsDouble() < until) Frame();
    }
    // The launcher's address configuration and the first time sync.
    void Connect() {
        engine::LogCapture log(true);
        std::optional<bool> ok;
        HttpConfig::Instance()->InitHttpConfig([&](bool success) { ok = success; });
        ASSERT_TRUE(Until([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
        ASSERT_TRUE(Until([&] { return log.Contains("first sync tm "); }));
        ASSERT_TRUE(TimeUtility::IsSyncOK);
    }
    // The main-city entry of the start screen: the repair, then the uploads of the entry.
    void EnterMainCity() {
        SaveDataFix::LoginFixData();
        SaveDataMgr::UploadErrors();
        SaveDataMgr::TryUploadData();
        Sign7DayMgr::Init();  // the main-city view's first initialisation
    }
    // Every record written and none dirty.
    bool AllStored() {
        return !PlayerDataMgr::NeedSave() && !EquipDataMgr::NeedSave() && !MailDataMgr::NeedSave() &&
               LocalStorage::Contains(PlayerDataMgr::Key) && LocalStorage::Contains(SaveDataMgr::DataNameEquip) &&
               LocalStorage::Contains(MailDataMgr::Key);
    }

    engine::Engine engine;
};

int64_t Bag(int32_t itemId) {
    const int64_t* n = EquipDataMgr::Data()->BagItemData.Find(itemId);
    return n ? *n : 0;
}

size_t Pieces(int32_t itemId) {
    size_t n = 0;
    for (const auto& s : EquipDataMgr::Data()->BagEquipData)
        if (s->ItemData && s->ItemData->ItemId == itemId) ++n;
    return n;
}

std::vector<int32_t> Ids(const std::vector<ItemIconData>& list) {
    std::vector<int32_t> ids;
    for (const ItemIconData& i : list) ids.push_back(i.ItemId);
    return ids;
}

template <class Box>
auto FindMail(Box& box, int32_t id) -> decltype(&box.mail[0]) {
    for (auto& m : box.mail)
        if (m.id == id) return &m;
    return nullptr;
}

// Counts the sendings of one event.
struct EventCount {
    explicit EventCount(std::string event) : name(std::move(event)) {
        GameEventCenter::AddListener(name, EventListener(this, &EventCount::On));
    }
    ~EventCount() { GameEventCenter::RemoveListener(name); }
    void On(const EventArg&) { ++n; }
    std::string name;
    int n = 0;
};

// A task row and its task (the task's condition listens to the task events).
struct Task {
    Task(const char* condClass, const char* param) {
        row.CondClass = condClass;
        row.CondParam = param;
        row.TotalProgress = 100000;
        task = std::make_unique<StreetTask>(&row);
    }
    int64_t Progress() const { return task->GetCurProgress(); }
    TaskPoolDeploy row;
    std::unique_ptr<StreetTask> task;
};

// What the first device ends with, handed to the later runs.
Json State() {
    Json bag = Json::object();
    for (const auto& [id, n] : EquipDataMgr::Data()->BagItemData) bag[std::to_string(id)] = n;
    return {{"pid", PlayerDataMgr::Pid()},
            {"gold", PlayerDataMgr::Gold()},
            {"money", PlayerDataMgr::Money()},
            {"bag", bag},
            {"offer", ShopDataMgr::GetShopRandomItem(2)[0]->GiveId}};
}

void ExpectBag(const Json& state, bool withStale) {
    for (auto it = state["bag"].begin(); it != state["bag"].end(); ++it) {
        const int32_t id = std::stoi(it.key());
        if (id == kStaleItem && !withStale) continue;
        EXPECT_EQ(Bag(id), it.value().get<int64_t>()) << "item " << id;
    }
    EXPECT_EQ(Bag(kStaleItem), withStale ? 3 : 0);
}

// ---- Run 1: the first device ----

void FirstDevice(const std::string& base) {
    ASSERT_NO_FATAL_FAILURE(UseDevice(base, base + "/device1", kDevice1));
    World world;
    RewardViewCalls rewardGrids;
    ASSERT_NO_FATAL_FAILURE(world.Connect());
    SaveDataMgr::PreloadGameData();
    XGameSetting::InitSetting();
    ASSERT_EQ(PlayerDataMgr::Data(), nullptr);

    // 1. The start screen logs the device in: a new account.
    std::optional<bool> login;
    SaveDataMgr::Login(ApplicationUtility::GetDeviceId(), [&](bool ok) { login = ok; });
    ASSERT_TRUE(world.Until([&] { return login.has_value(); }));
    ASSERT_TRUE(*login);
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Pid(), 100001);
    EXPECT_EQ(PlayerDataMgr::Data()->Name, kDevice1);
    EXPECT_EQ(PlayerDataMgr::Gold(), 1000);
    EXPECT_EQ(PlayerDataMgr::Money(), 0);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.size(), 1u);
    EXPECT_EQ(Pieces(10001), 1u) << "the starting gun";
    EXPECT_TRUE(EquipDataMgr::Data()->BagItemData.Empty());
    ASSERT_NE(MailDataMgr::Data(), nullptr);
    ASSERT_EQ(MailDataMgr::Data()->mail.size(), 3u);
    for (const MailContent& m : MailDataMgr::Data()->mail) EXPECT_FALSE(m.isDelected);
    world.EnterMainCity();

    Task openBox("Task_OpenShopBox", "{\"BoxId\":1}");
    Task shopBuy("Task_ShopBuyItem", "{}");
    Task useGold("Task_UseGold", "{}");
    Task getGold("Task_GetGold", "{}");
    EventCount boxChanged("Box_InfoChanged");
    EventCount shopBought("Shop_BuyItem");
    std::vector<std::vector<ItemIconData>> granted;  // every list handed to the reward pop-up
    auto show = [&](const std::vector<ItemIconData>& list) {
        granted.push_back(list);
        UiRewardView::Show(list, true, nullptr);
    };

    // 2. The mail fetch merges the server's list: mail 3 is withdrawn, mail 10 arrives.
    auto fetched = std::make_shared<MailData>();
    std::optional<std::shared_ptr<MailData>> got;
    MailDataMgr::GetMail(fetched, [&](std::shared_ptr<MailData> d) { got = std::move(d); });
    ASSERT_TRUE(world.Until([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    MailDataMgr::CompareMailList(MailDataMgr::Data(), got->get());
    MailData& box = *MailDataMgr::Data();
    EXPECT_EQ(box.LastGetMailTime, kMailMark);
    ASSERT_TRUE(FindMail(box, 3) && FindMail(box, 10));
    EXPECT_TRUE(FindMail(box, 3)->isDelected);
    EXPECT_FALSE(FindMail(box, 1)->isDelected);
    EXPECT_FALSE(FindMail(box, 10)->isDelected);

    // Mail 10's attachment, taken as the mail screen takes it.
    MailContent& mail10 = *FindMail(box, 10);
    std::vector<ItemIconData> attachment;
    for (const auto& pair : mail10.attachment) attachment.push_back(ItemIconData{pair[0], pair[1], nullptr, false});
    std::optional<std::vector<ItemIconData>> taken = ItemMgr::AddItems(&attachment, "getMailAttachment");
    ASSERT_TRUE(taken);
    mail10.isGot = true;
    mail10.isRead = true;
    MailDataMgr::SaveMailData();
    show(*taken);
    EXPECT_EQ(PlayerDataMgr::Money(), 100);
    EXPECT_EQ(Bag(20002), 2);

    // A shop box: 50 diamonds, one drawn debris stack of two and 100 gold.
    std::optional<std::vector<ItemIconData>> opened;
    BoxDataMgr::OpenBox(1, [&](const std::vector<ItemIconData>& list) { opened = list; });
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->size(), 2u);
    const int32_t drawn = (*opened)[0].ItemId;
    EXPECT_TRUE(drawn == 20001 || drawn == 20002);
    EXPECT_EQ((*opened)[0].ItemCount, 2);
    EXPECT_EQ((*opened)[1].ItemId, 1);
    EXPECT_EQ((*opened)[1].ItemCount, 100);
    show(*opened);
    EXPECT_EQ(PlayerDataMgr::Money(), 50);
    EXPECT_EQ(PlayerDataMgr::Gold(), 1100);
    EXPECT_EQ(boxChanged.n, 1);
    EXPECT_EQ(openBox.Progress(), 1);

    // The random debris shop: today's three offers; the first, five rarity-1 debris for 300 gold.
    ShopItemList offers = ShopDataMgr::GetShopRandomItem(2);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(ShopDataMgr::GetShopNextRefreshTime(2),
              TimeUtility::GetTodayHour0(TimeUtility::ServerTimeStamp() + 86400));
    ShopItemData& offer = *offers[0];
    EXPECT_EQ(offer.GiveId, 20001);
    EXPECT_EQ(offer.GiveCT, 5);
    EXPECT_EQ(offer.NeedId, 1);
    EXPECT_EQ(offer.NeedCT, 300);
    const int64_t debris1 = Bag(20001);
    std::optional<std::vector<ItemIconData>> bought;
    ASSERT_EQ(ShopDataMgr::BuyItem(2, offer, bought), 1);
    ASSERT_TRUE(bought);
    show(*bought);
    EXPECT_TRUE(offer.Soldout);
    EXPECT_EQ(PlayerDataMgr::Gold(), 800);
    EXPECT_EQ(Bag(20001), debris1 + 5);

    // Selling one rifle debris for its 20 gold.
    std::optional<ShopItemList> sell = ShopDataMgr::GetShopItems(5);
    ASSERT_TRUE(sell);
    std::shared_ptr<ShopItemData> entry;
    for (const auto& e : *sell)
        if (e->NeedId == 20002) entry = e;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->EType, EShopType::SellDebris);
    EXPECT_EQ(entry->NeedCT, 1);
    EXPECT_EQ(entry->GiveId, 1);
    EXPECT_EQ(entry->GiveCT, 20);
    const int64_t debris2 = Bag(20002);
    std::optional<std::vector<ItemIconData>> sold;
    ASSERT_EQ(ShopDataMgr::BuyItem(5, *entry, sold), 1);
    ASSERT_TRUE(sold);
    show(*sold);
    EXPECT_EQ(PlayerDataMgr::Gold(), 820);
    EXPECT_EQ(Bag(20002), debris2 - 1);
    EXPECT_EQ(shopBought.n, 2);

    // The main box, ready on a new account: 100 gold, one of each debris the first street
    // reaches, and the extra sniper debris; then a wait of 60 s.
    ASSERT_LT(BoxDataMgr::MainBoxLeftSeconds(), 1);
    std::vector<ItemIconData> mainBox = BoxDataMgr::GetMainBoxReward();
    ASSERT_EQ(mainBox.size(), 4u);
    EXPECT_EQ(mainBox[0].ItemId, 1);
    EXPECT_EQ(mainBox[0].ItemCount, 100);
    std::vector<int32_t> pool{mainBox[1].ItemId, mainBox[2].ItemId};
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<int32_t>{20001, 20002}));
    EXPECT_EQ(mainBox[3].ItemId, 20003);
    EXPECT_TRUE(mainBox[3].IsExtraItem);
    show(mainBox);
    EXPECT_EQ(PlayerDataMgr::Gold(), 920);
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1);
    EXPECT_NEAR(double(BoxDataMgr::MainBoxLeftSeconds()), 60, 2);

    // Day 1 of the sign-in (the feature follows the purchase switch): 100 gold and the
    // daily 200 diamonds; the sign-in shows its own pop-up.
    rechargetest::SetOpenSign(true);
    ASSERT_TRUE(Sign7DayMgr::IsTodayCanSign());
    Sign7DayMgr::SignUp(nullptr);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1);
    EXPECT_FALSE(Sign7DayMgr::IsTodayCanSign());
    EXPECT_EQ(PlayerDataMgr::Gold(), 1020);
    EXPECT_EQ(PlayerDataMgr::Money(), 250);
    granted.push_back({ItemIconData{1, 100, nullptr, false}, ItemIconData{2, 200, nullptr, false}});

    EXPECT_EQ(shopBuy.Progress(), 2);
    EXPECT_EQ(useGold.Progress(), 300);
    EXPECT_EQ(getGold.Progress(), 100 + 20 + 100 + 100);
    EXPECT_EQ(openBox.Progress(), 1);
    EXPECT_EQ(Bag(20001), debris1 + 5 + 1);
    EXPECT_EQ(Bag(20003), 1);

    // The pop-ups wait in the queue: the first one open, the others behind it; each
    // closes before the next opens.
    EXPECT_TRUE(rewardGrids.shown.empty());
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), granted.size());
    for (const auto& e : AutoRewardMgr::RewardGetQueue) EXPECT_EQ(e.Type, EAutoRewardType::AnonymousRank);
    for (size_t i = 0; i < granted.size(); ++i) {
        SCOPED_TRACE("pop-up " + std::to_string(i));
        world.Frame();
        world.Frame();
        ASSERT_EQ(rewardGrids.shown.size(), i + 1);
        EXPECT_EQ(Ids(rewardGrids.shown[i]), Ids(granted[i]));
        EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), granted.size() - i);
        ASSERT_TRUE(UiRewardView::Close());
    }
    world.Frame();
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());

    // A stack of an item that a later update removes from the item table.
    EquipDataMgr::Data()->BagItemData[kStaleItem] = 3;
    EquipDataMgr::SaveEquipData();

    ASSERT_TRUE(world.Until([&] { return world.AllStored(); }));
    world.Seconds(0.5);
    ASSERT_TRUE(world.AllStored());
    // The play events are in the stored queue, sent or not.
    // The play events are sent before the kill: none waits in memory or in the stored
    // queue for a while of the threads' pace (the saving thread stores a taken list
    // one event at a time).
    auto sentAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(world.Slowly([&] {
        if (LogMgr::PendingCount() > 0 || LogMgr::Queue().Count() > 0) sentAt = std::chrono::steady_clock::now();
        return std::chrono::steady_clock::now() - sentAt > std::chrono::milliseconds(500);
    }));
    const std::string line = "ECONOMY STATE " + State().dump() + "\nECONOMY READY\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));  // until killed
}

// ---- Run 2: the restart ----

void Restart(const std::string& base, const Json& state) {
    ASSERT_NO_FATAL_FAILURE(UseDevice(base, base + "/device1", kDevice1));
    // An error copy of the profile, left by a read that failed before the kill.
    const std::string errCopy = LocalStorage::GetErrKeyPath(SaveDataMgr::DataNamePlayer);
    ASSERT_TRUE(engine::File::WriteAllBytes(errCopy, FileUtility::CopyFrom(engine::AsBytes("damaged"), 3)));

    World world;
    engine::LogCapture log(true);
    SaveDataMgr::PreloadGameData();
    XGameSetting::InitSetting();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Pid(), state["pid"].get<int64_t>());
    EXPECT_EQ(PlayerDataMgr::Gold(), state["gold"].get<int64_t>());
    EXPECT_EQ(PlayerDataMgr::Money(), state["money"].get<int64_t>());
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    ExpectBag(state, true);
    ASSERT_NO_FATAL_FAILURE(world.Connect());

    // The start screen with a save: the upload, at once the entry.
    std::optional<bool> uploaded;
    SaveDataMgr::Upload([&](bool ok) { uploaded = ok; });
    world.EnterMainCity();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "【3】发现在配置表不存在的物品，删除背包中的， Id:99999"));
    ExpectBag(state, false);
    ASSERT_TRUE(world.Until([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);
    ASSERT_TRUE(world.Until([&] { return !engine::File::Exists(errCopy); })) << "the error copy goes once it is sent";
    world.Seconds(3);

    // The records read back as they were left.
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1);
    const int64_t left = BoxDataMgr::MainBoxLeftSeconds();
    EXPECT_TRUE(left > 0 && left <= 61) << left;
    ShopItemList offers = ShopDataMgr::GetShopRandomItem(2);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_TRUE(offers[0]->Soldout);
    EXPECT_EQ(offers[0]->GiveId, state["offer"].get<int32_t>());
    rechargetest::SetOpenSign(true);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1);
    EXPECT_FALSE(Sign7DayMgr::IsTodayCanSign());
    const MailContent* mail10 = FindMail(*MailDataMgr::Data(), 10);
    ASSERT_TRUE(mail10);
    EXPECT_TRUE(mail10->isGot);
    EXPECT_EQ(MailDataMgr::Data()->LastGetMailTime, kMailMark);
    ASSERT_TRUE(world.Until([&] { return world.AllStored(); }));
}

// ---- Run 3: the second device ----

void SecondDevice(const std::string& base, const Json& state) {
    ASSERT_NO_FATAL_FAILURE(UseDevice(base, base + "/device2", kDevice2));
    World world;
    SaveDataMgr::PreloadGameData();
    ASSERT_EQ(PlayerDataMgr::Data(), nullptr);
    ASSERT_NO_FATAL_FAILURE(world.Connect());

    std::optional<bool> login;
    SaveDataMgr::Login(kDevice1, [&](bool ok) { login = ok; });
    ASSERT_TRUE(world.Until([&] { return login.has_value(); }));
    ASSERT_TRUE(*login);
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->Name, kDevice1);
    EXPECT_EQ(PlayerDataMgr::Pid(), state["pid"].get<int64_t>());
    EXPECT_EQ(PlayerDataMgr::Gold(), state["gold"].get<int64_t>());
    EXPECT_EQ(PlayerDataMgr::Money(), state["money"].get<int64_t>());
    // The three records as downloaded, for the test to hold against the server's copy.
    const Json records = {{"playerData", Json::parse(PlayerDataMgr::Data()->ToJson())},
                          {"equipData", Json::parse(EquipDataMgr::Data()->ToJson())},
                          {"mailData", Json::parse(MailDataMgr::Data()->ToJson())}};
    ASSERT_TRUE(engine::File::WriteAllText(base + "/device2.json", records.dump()));

    world.EnterMainCity();
    ExpectBag(state, false);
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1);
    ShopItemList offers = ShopDataMgr::GetShopRandomItem(2);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_TRUE(offers[0]->Soldout);
    rechargetest::SetOpenSign(true);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1);
    EXPECT_FALSE(Sign7DayMgr::IsTodayCanSign());
    ASSERT_TRUE(FindMail(*MailDataMgr::Data(), 10));
    EXPECT_TRUE(FindMail(*MailDataMgr::Data(), 10)->isGot);
    EXPECT_TRUE(FindMail(*MailDataMgr::Data(), 3)->isDelected);
    ASSERT_TRUE(world.Until([&] { return world.AllStored(); }));
}

// ---- The test: the server, and the three runs ----

std::vector<std::string> RunArgs(const std::string& filter) {
    return {engine::testing::ChildProcess::SelfPath(), "--gtest_filter=EconomyAcceptance." + filter,
            "--gtest_also_run_disabled_tests"};
}

int Finish(engine::testing::ChildProcess& run, const char* name) {
    for (const std::string& line : run.ReadAll()) std::printf("  %s | %s\n", name, line.c_str());
    return run.Wait();
}

TEST(EconomyAcceptance, NewAccountPlaysTheEconomyAndUploads) {
    engine::TestServer http;
    ASSERT_TRUE(http.Running());
    LocalGameServer game;
    game.Serve(http);
    // The server's clock: 17:00 UTC of today, an hour into a sign-in day.
    const int64_t now = std::time(nullptr);
    const int64_t target = now - (now - 1598889600) % 86400 + 3600;
    game.SetClockOffset(target - now);
    game.SetMailAnswer(MailReply());

    const std::string base = engine::testing::TempDir().string();
    const std::string content = base + "/content";
    ASSERT_TRUE(engine::File::WriteAllText(content + "/tables/system/http.tab",
                                           "# test table\r\nid\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" +
                                               http.Url("/config") + "?channel={0}&platform={1}\t" + http.Url("/log") +
                                               "\t" + http.Url("/upload") + "\r\n"));
    ASSERT_TRUE(engine::File::WriteAllText(content + "/configs/version.cfg", "{\"resource_version\": 1}"));
    const engine::PackResult packed = ResourcePacking::Pack(content, base + "/package", true);
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors[0]);
    setenv("ECONOMY_BASE", base.c_str(), 1);

    // 1. The first device plays, and is killed once its records are stored.
    Json state;
    {
        engine::testing::ChildProcess run(RunArgs("DISABLED_FirstDevice"));
        ASSERT_TRUE(run.Started());
        bool ready = false;
        while (std::optional<std::string> line = run.ReadLine(120000)) {
            std::printf("  first | %s\n", line->c_str());
            if (line->starts_with("ECONOMY STATE ")) state = Json::parse(line->substr(14));
            if (*line == "ECONOMY READY") {
                ready = true;
                break;
            }
        }
        ASSERT_TRUE(ready) << "the first device's run failed (its output is above)";
        run.Kill();
        EXPECT_EQ(Finish(run, "first"), -9);
    }
    ASSERT_TRUE(state.is_object());
    ASSERT_EQ(game.Accounts().size(), 1u);
    EXPECT_TRUE(game.Accounts()[0].save.empty()) << "nothing uploaded yet";
    ASSERT_EQ(game.MailAsks().size(), 1u);
    Net::FormParams asked = game.MailAsks()[0];
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (Net::FormParams{{"device_id", kDevice1}, {"m", "0"}}));

    // 2. The restart uploads; the support service asks for the files this time.
    game.SetWantsUpload(true);
    setenv("ECONOMY_STATE", state.dump().c_str(), 1);
    {
        engine::testing::ChildProcess run(RunArgs("DISABLED_Restart"));
        ASSERT_TRUE(run.Started());
        ASSERT_EQ(Finish(run, "restart"), 0) << "the restart failed (its output is above)";
    }
    const LocalGameServer::Account account = game.Accounts().at(0);
    EXPECT_EQ(account.name, kDevice1);
    ASSERT_FALSE(account.save.empty());
    EXPECT_EQ(account.sign, engine::Md5Hex(account.save + SaveDataMgr::SignSalt));
    std::string why;
    std::unique_ptr<SaveDataMgr::ServerData> saved = SaveDataMgr::ServerData::FromJson(account.save, &why);
    ASSERT_TRUE(saved) << why;
    const PlayerData& player = *saved->playerData;
    EXPECT_EQ(player.Pid, state["pid"].get<int64_t>());
    EXPECT_EQ(player.Gold, state["gold"].get<int64_t>());
    EXPECT_EQ(player.Money, state["money"].get<int64_t>());
    ASSERT_TRUE(player.BoxData);
    EXPECT_EQ(player.BoxData->MainBoxTimes, 1);
    EXPECT_GT(player.BoxData->MainBoxTime, 0);
    ASSERT_TRUE(player.ShopData);
    const ShopItemList* offers = player.ShopData->Items.Find(2);
    ASSERT_TRUE(offers && offers->size() == 3u);
    EXPECT_TRUE((*offers)[0]->Soldout);
    ASSERT_TRUE(player.SignData);
    EXPECT_EQ(player.SignData->Info.Size(), 1u);
    EXPECT_TRUE(player.SignData->Info.Contains(1));
    // Taken at the start screen, before the repair ran.
    for (auto it = state["bag"].begin(); it != state["bag"].end(); ++it) {
        const int64_t* n = saved->equipData->BagItemData.Find(std::stoi(it.key()));
        ASSERT_TRUE(n) << it.key();
        EXPECT_EQ(*n, it.value().get<int64_t>()) << it.key();
    }
    const MailContent* mail10 = FindMail(*saved->mailData, 10);
    ASSERT_TRUE(mail10);
    EXPECT_TRUE(mail10->isGot);
    EXPECT_TRUE(FindMail(*saved->mailData, 3)->isDelected);
    EXPECT_EQ(saved->mailData->LastGetMailTime, kMailMark);

    // The support uploads: the error copy, then the two record files as asked.
    std::vector<std::string> names;
    std::string playerFile;
    for (const LocalGameServer::Upload& u : game.SupportUploads()) {
        EXPECT_EQ(u.devid, kDevice1);
        names.push_back(u.fname);
        std::optional<engine::Bytes> gz = engine::Base64Decode(u.data);
        ASSERT_TRUE(gz) << u.fname;
        std::optional<engine::Bytes> plain = engine::GzipDecompress(*gz);
        ASSERT_TRUE(plain) << u.fname;
        if (u.fname == "DATA_PLAYER_01.zip") playerFile.assign(plain->begin(), plain->end());
    }
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Err_DATA_PLAYER_01.zip");
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names[1], "DATA_EQUIP_02.zip");
    EXPECT_EQ(names[2], "DATA_PLAYER_01.zip");
    EXPECT_NE(playerFile.find("\"Pid\":" + std::to_string(state["pid"].get<int64_t>())), std::string::npos);
    EXPECT_GE(game.UploadChecks(), 1);

    // 3. A second device logs in as the account and reads the same records.
    {
        engine::testing::ChildProcess run(RunArgs("DISABLED_SecondDevice"));
        ASSERT_TRUE(run.Started());
        ASSERT_EQ(Finish(run, "second"), 0) << "the second device failed (its output is above)";
    }
    engine::IoResult<std::string> downloaded = engine::File::ReadAllText(base + "/device2.json");
    ASSERT_TRUE(downloaded) << downloaded.error;
    Json records = Json::parse(downloaded.value);
    Json server = Json::parse(account.save);
    for (const char* record : {"playerData", "equipData", "mailData"}) {
        // The stamp of the device's own write of the record.
        records[record].erase("LastSaveTime");
        server[record].erase("LastSaveTime");
        EXPECT_EQ(records[record], server[record]) << record;
    }
    EXPECT_EQ(game.Accounts().size(), 1u);

    // The play events of the purchases reached the log server.
    std::string events;
    for (const std::string& batch : game.PlayEvents()) events += batch;
    for (const char* want : {"log_box", "log_shop", "RandomDebris", "SellDebris"})
        EXPECT_NE(events.find(want), std::string::npos) << want;
}

TEST(EconomyAcceptance, DISABLED_FirstDevice) {
    const std::string base = Env("ECONOMY_BASE");
    ASSERT_FALSE(base.empty()) << "run by NewAccountPlaysTheEconomyAndUploads";
    FirstDevice(base);
}

TEST(EconomyAcceptance, DISABLED_Restart) {
    const std::string base = Env("ECONOMY_BASE");
    ASSERT_FALSE(base.empty()) << "run by NewAccountPlaysTheEconomyAndUploads";
    Restart(base, Json::parse(Env("ECONOMY_STATE")));
}

TEST(EconomyAcceptance, DISABLED_SecondDevice) {
    const std::string base = Env("ECONOMY_BASE");
    ASSERT_FALSE(base.empty()) << "run by NewAccountPlaysTheEconomyAndUploads";
    SecondDevice(base, Json::parse(Env("ECONOMY_STATE")));
}

}  // namespace
