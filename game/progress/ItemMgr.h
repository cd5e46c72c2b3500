#pragma once
// The item service: every reward, cost and exchange goes through AddItem or AddItems with a
// reason text, and the item's type decides where the count lives: gold and diamonds in the
// profile, stackable items as bag counts of the equipment record, equipment as one piece
// per grant, the rest as actions (random guns, boxes, heroes). It also composes debris,
// decomposes, levels up and sells, and composes waiting debris on entering the main city.
//
//   AddItemResult r = ItemMgr::AddItem(20001, 5, "OpenBox");  // r.ItemId < 1: nothing granted
//   auto granted = ItemMgr::AddItems(&rewards, "OnMissionFinished");
//
// A negative count removes. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/SlotInfo.h"

class PVPBoxDeploy;

// Fixed item ids.
enum class EItemId : int32_t {
    Gold = 1,
    Money = 2,
    SliverKey = 4,
    GoldenKey = 5,
    AbilityPoint = 6,
    PVPScore = 8,
    PVPBox = 23,
    PVPLockBox = 50,
};

// The result of one add.
class AddItemResult {
public:
    AddItemResult() = default;
    AddItemResult(int32_t itemId, int64_t itemCount, std::shared_ptr<::SlotInfo> slot, int32_t ret)
        : ItemId(itemId), ItemCount(itemCount), SlotInfo(std::move(slot)), Ret(ret) {}
    static AddItemResult Fail(int32_t ret) { return AddItemResult(0, 0, nullptr, ret); }

    int32_t ItemId = 0;  // the item granted (may differ from the one asked for); below 1: failed
    int64_t ItemCount = 0;
    std::shared_ptr<::SlotInfo> SlotInfo;
    // 1 success; -1 unknown item; -2 the store refused or a draw found nothing; -4 unsupported.
    int32_t Ret = 0;
};

class ItemMgr {
public:
    // ---- Counting and granting ----
    static int64_t GetItemCount(int32_t itemId);
    static AddItemResult AddItem(int32_t itemId, int64_t count, const std::string& reason);
    // The entries actually granted, or null (a null list, or a negative count anywhere).
    static std::optional<std::vector<ItemIconData>> AddItems(std::vector<ItemIconData>* sourceList,
                                                             const std::string& reason);
    static ItemIconData& MultipleItem(ItemIconData& data, float factor, const std::string& reason);
    static bool AddBagItem(int32_t itemId, int64_t count);
    // Draws a box's contents without granting them; null when the box cannot be drawn.
    static std::optional<std::vector<ItemIconData>> GetPVPBoxReward(const PVPBoxDeploy* boxDeploy);
    static AddItemResult _AddItem(int32_t itemId, int64_t count, const std::string& reason);
    static int32_t AddRandomGun(const ItemDeploy* sourceDeploy, int64_t& itemCount);
    static AddItemResult AddRandomItemIdByTypeOrDebris(bool isDebris, EItemType type, const ItemDeploy* sourceDeploy,
                                                       int64_t count, const std::string& reason);
    static int32_t UnlockSignUpRewardHero(int32_t itemId);
    static int32_t UnlockHeroSkin(int32_t itemId);
    static void OnItemCountChange(int32_t itemId) {}

    // ---- Composition, decomposition, level-ups, selling ----
    // 1 composed; -1 unknown debris; -2 not composable; -3 too few; -4 not taken or not made.
    static int32_t ComposeDebris(int32_t debrisItemId, std::shared_ptr<SlotInfo>& outSlot);
    static bool CheckCanComposeDebris(int32_t debrisItemId);
    static std::optional<std::vector<ItemIconData>> GetComposeRewards(const SlotInfo* slotInfo);
    static int64_t GetDecomposeItemCount(int32_t equipId, int32_t level);
    static int64_t GetDecomposeGold(int32_t equipId, int32_t level);
    static std::optional<std::vector<ItemIconData>> DeComposeEquip(std::shared_ptr<SlotInfo> slotInfo);
    // 1 can; -1 at MaxLevel; -2 gold short; -3 material short; -4 the next level costs nothing.
    static int32_t CheckCanLevelUp(const SlotInfo* slot);
    static int64_t GetCurrLevelUpGold(int32_t equipId, int32_t level);
    static int64_t GetLevelUpItemCount(int32_t equipId, int32_t level);
    // 1 levelled up; 2 paid, the roll failed; -1 unknown; -2 cannot level; -3 at MaxLevel;
    // -4 gold short; -5 material short (the gold is given back); -10 not raised.
    static int32_t EquipLevelUp(std::shared_ptr<SlotInfo> slotInfo, int64_t& useDebrisCount);
    // 1 sold; -1 unknown; -2 not sellable; -3 a bad count; -5 not taken.
    static int32_t SellItem(int32_t itemId, int64_t sellCount, int64_t& totalGold);

    // ---- The automatic composition on entering the main city ----
    static void OnEnterMainView();
    static void Update();
    static void UpdateCheckAutoCompose();
    static std::vector<EquipIconData> AutoComposeDebris();
    static std::vector<EquipIconData> AutoComposeSkin();

    // Both request flags cleared (tests).
    static void ResetForTesting();

private:
    static inline bool _needCheckNewGun = false;
    static inline bool _needCheckNewSkin = false;
};
