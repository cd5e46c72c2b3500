#pragma once
// The player's purchase record and the rules around it: the purchase system's switches,
// purchase counts and the total paid, the statistics that decide which offers a player
// may see, the timed gift boxes that open at checkpoints and close after a while, and
// the grant of a verified purchase.
//
//   if (RechargeDataMgr::CheckCondition(rechargeId)) ShowOffer(rechargeId);
//   RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);   // a tab page opened
//   RechargeDataMgr::OnRechargeSuccess(rechargeId);                   // a verified purchase
//
// The record lives on the player profile (made on first access, saved with it); without
// a profile there is nothing to read or change and every operation is dropped with a
// warning. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/config/RechargeDeploy.h"
#include "game/platform/RechargeData.h"

class SlotInfo;

class RechargeDataMgr {
public:
    // How a timed gift box reached the player, for the gift log.
    enum class EGiftLogType : int32_t {
        Auto = 1,           // opened by a checkpoint
        MainCityClick = 2,  // opened from the main-city button
        ClickBuy = 3,       // buy pressed
        BuySuccess = 4,     // purchase granted
    };

    // The switches of row 1 of the purchase switch table (off without the row).
    static bool OpenRecharge();
    static bool OpenAd();
    static bool OpenSign();
    static bool OpenRechargeGift();

    // The record, made on first access; null without a profile.
    static RechargeData* Data();
    // Marks the profile for saving.
    static void Save();

    // On entering the main city: the first server time known becomes the registration time.
    static void InitRegTime();
    // Statistics, recorded only while purchases are on.
    static void OnPvpOver(bool isWin);
    static void OnMissionFail(int32_t missionId);
    static void OnMissionPass(int32_t missionId);
    static void OnGetGun(SlotInfo* slot);

    // Opens the timed boxes of a checkpoint whose offers hold.
    static void CheckNewTimingBox(ETimingBoxCheck e);
    // Whether the purchase row may be offered now.
    static bool CheckCondition(int32_t rechargeId);
    // The open boxes, after closing (and counting as bought) those past their end.
    static std::vector<TimingBoxData> GetTimingBoxList();
    // The open box closing first (the earlier opened on a tie); none when no box is open.
    static std::optional<TimingBoxData> GetMinTimeBox();
    // Queues the gift-box window of a newly opened box.
    static void ShowTimingBox(const TimingBoxData& box);
    static void AddTimingBoxLog(int32_t boxId, EGiftLogType type);
    static void AddRechargeBuyCount(int32_t id);

    // The plain products, and the sales packs on offer, in table order.
    static std::vector<RechargeDeploy*> GetNormalItems();
    static std::vector<RechargeShopSalesDeploy*> GetShopSalesBox();

    // Grants a verified purchase: items, counts, total paid, timed boxes, then the
    // event "OnRechargeSuccess" with the id.
    static void OnRechargeSuccess(int32_t id);
    // Writes the record to the debug log.
    static void DebugLog();

private:
    static const RechargeSwitchDeploy* Switches();

    // A checkpoint's context: the mission just passed, the purchase just granted
    // (0 outside OnMissionPass and OnRechargeSuccess).
    static inline int32_t _passedMissionId = 0;
    static inline int32_t _grantedRechargeId = 0;
};
