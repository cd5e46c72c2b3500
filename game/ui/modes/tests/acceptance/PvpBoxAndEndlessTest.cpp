// The versus boxes, the endless entry and the box-shoot end as a player meets them in the
// headless main city on the bundled content, the device clock fixed and moved by the test
// and the local game server answering "tm" and "rank_endless_get" on it:
//   1. A box started an hour ago (3 h, 6 diamonds per 18 minutes) counts 2H 00M with its
//      clock; a box without delay is ready and pulses.
//   2. The first box's information pop-up, unlocked at once with exactly 40 diamonds: the
//      mask and the effect for 2.5 s, then the drawn items to the reward view, the box
//      out of the save, one slot fewer and no diamonds left.
//   3. The endless entry across midnight of UTC+8: the bonus, the day's list, then the
//      count-down wrapping and the list cleared and fetched again.
//   4. The box-shoot end for a score of 250: the counter at X3, the score counted away and
//      the guide told.

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/text/File.h"
#include "engine/ui/UiDump.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/G.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/testing/HeadlessCity.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPBoxInfo.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

// 23:50 of a server day (UTC+8).
constexpr int64_t kStart = 1592150400 + int64_t{86400} * 2465 - 600;

void FixClock(int64_t unixSeconds) {
    engine::WallClock::SetFixedOffset(TimeUtility::ServerTimeZone * 3600);
    engine::WallClock::SetFixedUtc(engine::DateTime(TimeUtility::Ticks1970 + unixSeconds * TimeUtility::TicksPerSecond,
                                                    engine::DateTimeKind::Utc));
}

class PvpBoxAndEndless : public HeadlessCity {
protected:
    // The guide's step after the last pop, counted.
    std::unique_ptr<hp::ScopedPatch> guideHook;
    void SetUp() override {
        // The day's bonuses of the endless settings: 1.2 for the gun, 1.05 for the hero.
        ASSERT_NO_FATAL_FAILURE(PrepareData("pvp-box-endless-device", [](const std::string& content) {
            const std::string path = content + "/tables/battle/mission/endless/endless_cfg.tab";
            engine::IoResult<std::string> text = engine::File::ReadAllText(path);
            ASSERT_TRUE(text);
            std::string t = text.value;
            const size_t row = t.find("\r\n1\t");
            ASSERT_NE(row, std::string::npos);
            t = t.substr(0, row) + "\r\n1\t0\t0\t0\t1\t1.2\t1.05\t2\r\n";
            ASSERT_TRUE(engine::File::WriteAllText(path, t));
        }));
        FixClock(kStart);
        UiRewardView::ResetForTesting();
        Sound::ResetForTesting();
        guideHook = std::make_unique<hp::ScopedPatch>("GuideMgr.OnBoxShootEnd");
        Start();
    }
    void TearDown() override {
        HeadlessCity::TearDown();
        engine::WallClock::Reset();
    }
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    size_t SoundsOf(int32_t id) const { return uiSounds.Count(id); }

    UiSoundCalls uiSounds;
    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(PvpBoxAndEndless, BoxesEndlessEntryAndTheBoxShootEnd) {
    ASSERT_TRUE(RunUntil(InCity));
    // The game server's address, as the address service gives it online: every call then
    // reaches the local server through Net's responder.
    HttpConfig::Instance()->SetServerList({"http://local-game-server"});
    ASSERT_TRUE(RunUntil([] { return TimeUtility::ServerTimeStamp() >= kStart; }, 300)) << "the server time synced";
    const int32_t now = TimeUtility::ServerTimeStamp();

    // 1. The versus save: a timed box an hour in and a box without delay, on the Fight tab's row.
    std::vector<PVPBoxData>& boxes = PVPMgr::PVPData().rewardBoxesList;
    boxes.clear();
    boxes.push_back(PVPBoxData{76000, 76000, now - 3600, {}});
    boxes.push_back(PVPBoxData{76001, 76001, -1, {}});
    engine::GameObject* rowObject = ResourcesDatabase::Instantiate(
        ResourcesDatabase::LoadImmediately("ui/prefabsx/maincity/UIPVPBoxRow.prefab"));
    ASSERT_NE(rowObject, nullptr);
    rowObject->GetTransform()->SetParent(XUI_Manager::GetCanvas(XUI_Layer::Main), false);
    UIPVPBoxBind* row = rowObject->GetComponent<UIPVPBoxBind>();
    ASSERT_TRUE(RunUntil([&] { return row->BoxBinds().size() == 2; }, 10));
    Frame();
    UIPVPBoxItemBind* timed = row->BoxBinds()[0].Get();
    UIPVPBoxItemBind* instant = row->BoxBinds()[1].Get();
    EXPECT_EQ(TextOf(timed->unlockCountDownTXT), "2H 00M");
    EXPECT_TRUE(Active(timed->clockIcon.Get()));
    EXPECT_EQ(TextOf(instant->unlockCountDownTXT), G::R("<color=#04F635>打开</color>"));
    EXPECT_TRUE(Active(instant->boxLine.Get()));
    EXPECT_TRUE(instant->Pulsing());
    EXPECT_FALSE(Active(instant->clockIcon.Get()));
    // The same as the player sees it: the row's UI dump holds the count-down with its clock
    // and the ready text (inactive objects are left out of a dump).
    const std::string dump = engine::UiDump::Dump(rowObject->GetTransform());
    EXPECT_NE(dump.find("Text(\"2H 00M\""), std::string::npos) << dump;
    EXPECT_NE(dump.find(timed->clockIcon->GetGameObject()->Name() + " "), std::string::npos) << dump;
    EXPECT_NE(dump.find("Text(\"" + G::R("<color=#04F635>打开</color>") + "\""), std::string::npos) << dump;

    // 2. The information pop-up of the timed box; an immediate unlock with exactly 40 diamonds.
    ItemMgr::AddItem(2, 40 - ItemMgr::GetItemCount(2), "test");
    timed->boxButton->onClick.Invoke();
    UIPVPBoxInfo* info = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (UIPVPBoxInfo* v : engine::GameObject::FindObjectsOfType<UIPVPBoxInfo>(false)) info = v;
            return info && info->Bind() && info->Cost() == 40;
        },
        200));
    EXPECT_TRUE(info->Bind()->immediateUnlockButton->GetGameObject()->ActiveSelf());
    info->Bind()->immediateUnlockButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil(
        [] {
            UiFullScreenMask* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
            return mask && mask->InOpen();
        },
        300))
        << "the synced unlock puts the mask up; diamonds " << ItemMgr::GetItemCount(2) << " cost " << info->Cost();
    EXPECT_EQ(ItemMgr::GetItemCount(2), 0);
    ASSERT_TRUE(RunUntil([this] { return SoundsOf(21009) == 1; }, 100)) << "the effect plays with its sound";
    RunFor(1.4f);
    EXPECT_EQ(SoundsOf(21010), 1u) << "1.3 s after the shake";
    EXPECT_EQ(boxes.size(), 2u) << "kept until the effect ends";
    ASSERT_TRUE(RunUntil([this] { return !rewardGrids.shown.empty() || !AutoRewardMgr::RewardGetQueue.empty(); }, 100));
    EXPECT_FALSE(XUI_Manager::GetInstance<UiFullScreenMask>()->InOpen()) << "the mask closed with the effect";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].boxID, 76001);
    ASSERT_TRUE(RunUntil([this] { return !rewardGrids.shown.empty(); }, 300))
        << "the reward view shows the drawn items";
    EXPECT_FALSE(rewardGrids.shown[0].empty());
    ASSERT_TRUE(RunUntil([&] { return row->BoxBinds().size() == 1; }, 10));
    EXPECT_TRUE(row->emptySlots[1]->GetActive());
    while (UiRewardView::IsOpen() && UiRewardView::Close()) RunFor(0.5f);

    // 3. The endless entry across midnight: the day drawn, two rivals on the day's list.
    std::optional<bool> refreshed;
    EndlessMgr::Refresh([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(RunUntil([&] { return refreshed.has_value(); }, 300));
    const EndlessData& day = *EndlessMgr::endlessData();
    ASSERT_GT(day.gunId, 0);
    const std::string date = TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd");
    for (const char* pid : {"7001", "7002"})
        server.Call("rank_endless_set", {{"pid", pid},
                                         {"face", "1"},
                                         {"nick", pid},
                                         {"dt", date},
                                         {"keyword", "endless_street" + std::to_string(day.streetId)},
                                         {"score", pid[3] == '1' ? "2000" : "900"}});
    const int32_t asksBefore = server.CommandCount("rank_endless_get");
    UiEndlessView::Show(nullptr);
    UiEndlessView* view = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            view = XUI_Manager::GetInstance<UiEndlessView>();
            return view && view->Bind() && view->Bind()->Rank->_rankList.size() >= 2;
        },
        600))
        << "the day's list";
    EXPECT_GT(server.CommandCount("rank_endless_get"), asksBefore);
    EXPECT_EQ(TextOf(view->Bind()->LuckyGunFactorText), "SCORE+20%");
    EXPECT_EQ(TextOf(view->Bind()->luckyHeroFactorText), "SCORE+05%");
    RunFor(0.6f);
    const int64_t left = 86400 - (TimeUtility::ServerTimeStamp() - UiEndlessView::DayEpoch) % 86400;
    EXPECT_LT(left, 3600);
    EXPECT_EQ(TextOf(view->Bind()->TimeLeft), TimeUtility::GetStr_HourMinute(left));
    // Midnight passes with the screen open.
    const int32_t asksAtMidnight = server.CommandCount("rank_endless_get");
    FixClock(kStart + 11 * 60);
    ASSERT_TRUE(RunUntil([&] { return TextOf(view->Bind()->TimeLeft) == "23H 59M"; }, 100));
    // The server answers at once: the list was cleared, refetched for the new date and rebuilt
    // within the same update, without the last day's two rivals.
    EXPECT_GT(server.CommandCount("rank_endless_get"), asksAtMidnight);
    EXPECT_LT(view->Bind()->Rank->_rankList.size(), 2u);
    EXPECT_TRUE(view->Bind()->Rank->myRankItem->GetGameObject()->ActiveSelf()) << "the new day's list shown";
    EXPECT_NE(TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"), date);
    XUI_Manager::Close(view, nullptr);
    RunFor(0.3f);

    // 4. The box-shoot end for a score of 250 (100 points a fragment).
    BoxShootModeMgr::Score = 250;
    UIBoxShootEnd::Show(false, {ItemIconData{32, 3, nullptr, false}}, nullptr);
    UIBoxShootEnd* end = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            end = XUI_Manager::GetInstance<UIBoxShootEnd>();
            return end && end->InOpen() && end->Bind();
        },
        100));
    EXPECT_EQ(TextOf(end->Bind()->scoreForOneDebrisText), "100");
    // The score counts away while the fragments climb; the lowest score seen and the counter
    // once the guide is told.
    int64_t lowest = 250;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string shown = TextOf(end->Bind()->ScoreText);
            if (!shown.empty()) lowest = std::min<int64_t>(lowest, std::stoll(shown));
            return guideHook->calls == 1;
        },
        400));
    EXPECT_LE(lowest, 10) << "the score counted down to 0";
    ASSERT_TRUE(RunUntil([this] { return guideHook->calls == 1; }, 100));
    EXPECT_TRUE(end->AnimDone());
    EXPECT_EQ(TextOf(end->Bind()->debrisNumText), "X3");
}

}  // namespace
