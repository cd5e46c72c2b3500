/*
 * Turns item ids and counts into changes of the player's state. AddItem wraps _AddItem, which
 * picks the owner of the change by the row's type (gold and money, bag stacks, equipment, heroes,
 * boxes), and AddItems does the same for a list, opening boxes on the way. Composing and selling
 * take their items through AddItem with a negative count, level-ups take their material that way,
 * and decomposing pays out through AddItems. In results an ItemId above 0 means success and a
 * negative one is an error code. OnEnterMainView only raises two flags; the next Update consumes
 * them and queues the windows for whatever was composed.
 */
#include "game/progress/ItemMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/MathUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinReward.h"

namespace {

// Falls back to the number when the enum has no name for the value, so an unknown type read from a
// table can still be told apart in the log.
std::string TypeName(EItemType type) {
    std::string_view name = engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

std::string Num(int64_t v) { return std::to_string(v); }

// Null when the table has no such id; the callers test the row before they use it.
ItemDeploy* Row(int32_t itemId) { return TableMgr::GetDeploy<ItemDeploy>(itemId); }

// The types stored as a plain count in BagItemData. GetItemCount lists the same four in its
// switch, so a new stackable type has to be added in both places, and in the switch of _AddItem.
bool IsBagType(EItemType t) {
    return t == EItemType::Debris || t == EItemType::CommonItem || t == EItemType::Consume ||
           t == EItemType::SkinDebris;
}

// gold(level) and material(level) for the level being reached, k = max(0, level - 2).
int64_t GoldFor(const ItemDeploy& row, int32_t level) {
    // Levels up to 2 cost the base alone. With a base of 100 and an add of 50, reaching level 5
    // gives k = 3 and costs 100 + 50 * 3 = 250.
    const int32_t k = std::max(0, level - 2);
    // The fraction is dropped for each level separately, so GetDecomposeGold sums the same whole
    // amounts that EquipLevelUp charges.
    return static_cast<int64_t>(row.LevelUpGoldBase() + row.LevelUpGoldAdd() * static_cast<float>(k));
}

int64_t MaterialFor(const ItemDeploy& row, int32_t level) {
    const int32_t k = std::max(0, level - 2);
    return static_cast<int64_t>(static_cast<int32_t>(row.LevelUpItemCountBase() + row.LevelUpItemCountAdd() * k));
}

}  // namespace

// ---- Counting and granting ----

int64_t ItemMgr::GetItemCount(int32_t itemId) {
    // Gold and money are read from the player record and stackable items from the bag. An unknown
    // id or an unsupported type is logged and counts as 0, so a caller can't tell it from an empty
    // stack by the number alone.
    HOTFIX_STATIC(ItemMgr, GetItemCount, itemId);
    const ItemDeploy* row = Row(itemId);
    if (!row) {
        Dbg::LogError("GetItemCount Error, itemId在配置表中不存在:" + Num(itemId));
        return 0;
    }
    switch (row->type) {
        case EItemType::Gold: return PlayerDataMgr::Gold();
        case EItemType::Money: return PlayerDataMgr::Money();
        case EItemType::Debris:
        case EItemType::CommonItem:
        case EItemType::Consume:
        case EItemType::SkinDebris: {
            const EquipsSourceData* d = EquipDataMgr::Data();
            // An item that was never held has no entry, and without an equipment record there is
            // no bag at all; both read as 0.
            const int64_t* count = d ? d->BagItemData.Find(itemId) : nullptr;
            return count ? *count : 0;
        }
        // These types keep no stack, so 0 is their normal answer and nothing is logged. It also
        // means that SellItem turns them down for lack of stock, even with a price in the row.
        case EItemType::RandomGun:
        case EItemType::RandomDebrisGun:
        case EItemType::PVPDelayBox:
        case EItemType::IconOnly:
        case EItemType::PVPBox:
        case EItemType::SignUpRewardHero:
        case EItemType::HeroSkin:
        case EItemType::Gun:
        case EItemType::Helmet:
        case EItemType::Clothes:
        case EItemType::Ornaments: return 0;
        default: Dbg::LogError("GetItemCount 不支持的物品类型：" + TypeName(row->type)); return 0;
    }
}

// Changes a bag stack by a signed count: a negative one takes items away. It returns false with
// nothing changed if the row, the type, the record or the stock doesn't allow the whole change.
bool ItemMgr::AddBagItem(int32_t itemId, int64_t count) {
    HOTFIX_STATIC(ItemMgr, AddBagItem, itemId, count);
    const ItemDeploy* row = Row(itemId);
    if (!row) {
        Dbg::LogError("AddBagItem ItemDeploy = null, materialId:" + Num(itemId));
        return false;
    }
    if (!IsBagType(row->type)) {
        Dbg::LogError("AddBagItem 物品类型不是Material:" + Num(itemId));
        return false;
    }
    EquipsSourceData* d = EquipDataMgr::Data();
    if (!d) {
        Dbg::LogWarning("ItemMgr.AddBagItem: no equipment record");
        return false;
    }
    const int64_t* held = d->BagItemData.Find(itemId);
    // Checked before anything is written, so there is no partial removal: with 3 held and a count
    // of -5 the sum is -2 and the 3 stay.
    const int64_t now = (held ? *held : 0) + count;
    if (now < 0) {
        Dbg::LogError("AddMaterial 材料不足，curCount < 0!");
        return false;
    }
    // A stack used up stays in the map with a count of 0, so code that walks BagItemData has to
    // test the count and not just the presence of the id.
    d->BagItemData[itemId] = now;
    EquipDataMgr::SaveEquipData();
    // Sent after the new count is stored, so that a listener that asks for the count gets the new
    // one.
    GameEventCenter::Send("ItemCountChanged", int32_t{itemId});
    OnItemCountChange(itemId);
    return true;
}

// Does the change without the item log; AddItem is the entry that adds it. Codes in ItemId: -1 for
// no row, -2 when the change was refused, -4 for a type not supported here or a hero already
// owned. The result can name another item than the one asked for.
AddItemResult ItemMgr::_AddItem(int32_t itemId, int64_t count, const std::string& reason) {
    HOTFIX_STATIC(ItemMgr, _AddItem, itemId, count, reason);
    ItemDeploy* row = Row(itemId);
    if (!row) {
        Dbg::LogError("AddItem Error, itemId在配置表中不存在:" + Num(itemId));
        return AddItemResult::Fail(-1);
    }
    switch (row->type) {
        case EItemType::Gold:
            if (!PlayerDataMgr::AddGold(count, reason)) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(1, count);
            // Gold is reported under id 1 whatever itemId was, the same id that GetPVPBoxReward
            // and GetComposeRewards use for their gold entries.
            return AddItemResult(1, count, nullptr, 1);
        case EItemType::Money:
            if (!PlayerDataMgr::AddMoney(count, reason)) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(2, count);
            return AddItemResult(2, count, nullptr, 1);
        case EItemType::CommonItem:
        case EItemType::Consume:
            if (!AddBagItem(itemId, count)) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(itemId, count);
            return AddItemResult(itemId, count, nullptr, 1);
        case EItemType::Debris: {
            if (!AddBagItem(itemId, count)) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(itemId, count);
            // A full set of a piece not owned yet becomes the piece at once; a need of 0
            // is a table error and never composes.
            const int32_t need = row->ComposeItemNeed();
            // Example with a need of 30 and 20 held: adding 15 makes 35, ComposeDebris takes 30,
            // and the result is the new piece with a count of 1 while 5 debris stay in the bag. If
            // composing fails, the result below reports the debris instead.
            if (need > 0 && !EquipDataMgr::GetEquipByItemId(row->ComposeItemId()) && GetItemCount(itemId) >= need) {
                std::shared_ptr<::SlotInfo> made;
                if (ComposeDebris(itemId, made) == 1 && made && made->ItemData)
                    return AddItemResult(made->ItemData->ItemId, 1, made, 1);
            }
            return AddItemResult(itemId, count, nullptr, 1);
        }
        case EItemType::SkinDebris: {
            // The debris goes into the bag before the skin is looked at, and nothing in this case
            // takes it out again; AutoComposeSkin removes the entry later.
            if (!AddBagItem(itemId, count)) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(itemId, count);
            const ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(row->tableId);
            if (!skin) {
                Dbg::LogError("SkinDeploy 不存在的Id:" + Num(row->tableId));
            } else if (std::shared_ptr<::SlotInfo> owned = EquipDataMgr::GetEquipByItemId(skin->ItemId); !owned) {
                Dbg::LogError("加枪械皮肤失败，还没有这个枪械, itemId:" + Num(itemId));
            } else if (!EquipDataMgr::CheckHaveSkin(skin->ItemId, skin->SkinId)) {
                // Reached only when the gun is owned and lacks this skin. The result then carries
                // the gun's slot, which the plain result below leaves null.
                EquipDataMgr::ActiveEquipSkin(owned.get(), skin->SkinId);
                return AddItemResult(itemId, 1, owned, 1);
            }
            return AddItemResult(itemId, count, nullptr, 1);
        }
        case EItemType::IconOnly: return AddItemResult(itemId, count, nullptr, 1);
        case EItemType::RandomGun: {
            int64_t n = 0;
            // The count passed in plays no part: AddRandomGun chooses the debris id and sets the
            // amount. The AddItem call after it then goes through the Debris case, which turns a
            // full set into the gun.
            const int32_t id = AddRandomGun(row, n);
            return AddItem(id, n, reason);
        }
        case EItemType::RandomDebrisGun: {
            AddItemResult r = AddRandomItemIdByTypeOrDebris(true, EItemType::Gun, row, count, reason);
            TaskTrigger::Trigger_OnAddItem(r.ItemId, r.ItemCount);
            return r;
        }
        // The value AddDelayBox returns becomes the result's ItemId, so its sign decides whether
        // callers see success.
        case EItemType::PVPDelayBox: return AddItemResult(PVPMgr::AddDelayBox(itemId, count), count, nullptr, 1);
        case EItemType::PVPBox:
            // A box yields several items and one result can hold only one, so boxes are opened in
            // AddItems.
            Dbg::LogError("直接AddItem PVPBox 类型不支持,请使用 AddItems");
            return AddItemResult::Fail(-4);
        // The unlock functions return itemId or -4. The last argument is 1 in either case, so
        // success has to be read from ItemId.
        case EItemType::SignUpRewardHero: return AddItemResult(UnlockSignUpRewardHero(itemId), count, nullptr, 1);
        case EItemType::HeroSkin: return AddItemResult(UnlockHeroSkin(itemId), count, nullptr, 1);
        case EItemType::Gun:
        case EItemType::Helmet:
        case EItemType::Clothes:
        case EItemType::Ornaments: {
            // One piece per call whatever the count; equipment is never removed this way.
            std::shared_ptr<::SlotInfo> piece = EquipDataMgr::AutoGenEquipInBag(itemId, 1);
            if (!piece) return AddItemResult::Fail(-2);
            TaskTrigger::Trigger_OnAddItem(itemId, 1);
            return AddItemResult(itemId, 1, piece, 1);
        }
        default: Dbg::LogError("AddItem 不支持的物品类型：" + TypeName(row->type)); return AddItemResult::Fail(-4);
    }
}

// Runs _AddItem and, when it succeeds and the row asks for it, reports the change to the SDK and
// the item log. A negative count removes items from gold, money and bag stacks.
AddItemResult ItemMgr::AddItem(int32_t itemId, int64_t count, const std::string& reason) {
    HOTFIX_STATIC(ItemMgr, AddItem, itemId, count, reason);
    const ItemDeploy* row = Row(itemId);
    // Has to be read before the grant. Both counts belong to the item asked for, not to what it
    // became: 15 debris added to 20 with a need of 30 give 20 before and 5 after, as the
    // composition has already used 30.
    const int64_t before = row ? GetItemCount(itemId) : 0;
    AddItemResult result = _AddItem(itemId, count, reason);
    if (result.ItemId <= 0 || !row || !row->CheckAddLog()) return result;
    const int64_t after = GetItemCount(itemId);
    SDKUtils::InvokeReflect("TrackItemChange", {Num(itemId), row->name, std::string(count > 0 ? "add" : "del"),
                                                int64_t{count}, int64_t{before}, int64_t{after}, reason});
    LogMgr::AddLog("log_item", {"item_id", Num(itemId), "value", Num(count), "left", Num(after), "reason", reason});
    return result;
}

// Grants a whole list and returns what was really received, which can differ from the source in
// ids, counts and length. No value means that the list was null or held a negative count; an entry
// that fails on its own is logged and left out.
std::optional<std::vector<ItemIconData>> ItemMgr::AddItems(std::vector<ItemIconData>* sourceList,
                                                           const std::string& reason) {
    HOTFIX_STATIC(ItemMgr, AddItems, sourceList, reason);
    if (!sourceList) return std::nullopt;
    if (sourceList->empty()) return *sourceList;
    // A pass of its own ahead of the grants, so that a negative count in the last entry can't
    // leave the first ones already given.
    for (const ItemIconData& e : *sourceList) {
        if (e.ItemCount < 0) {
            Dbg::LogError("AddItems 不允許負數，ItemId: " + Num(e.ItemId) + " count:" + Num(e.ItemCount));
            return std::nullopt;
        }
    }
    std::vector<ItemIconData> result;
    for (ItemIconData& e : *sourceList) {
        const ItemDeploy* row = Row(e.ItemId);
        if (row && row->type == EItemType::PVPBox) {
            // One box per entry, whatever its count; a box that cannot be drawn is skipped.
            const PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(row->tableId);
            std::optional<std::vector<ItemIconData>> contents = GetPVPBoxReward(box);
            if (!contents) {
                Dbg::LogError("AddItem Error:" + Num(e.ItemId));
                continue;
            }
            // The contents are granted by the same function, so a box inside a box is opened too,
            // and each item keeps its own IsExtraItem flag.
            std::optional<std::vector<ItemIconData>> added = AddItems(&*contents, reason);
            if (added) result.insert(result.end(), added->begin(), added->end());
            // Comes after the grant, when the entries of contents already carry the equipment
            // pieces created for them.
            TaskTrigger::Trigger_OnOpenItemBox(e.ItemId, *contents);
            continue;
        }
        AddItemResult r = AddItem(e.ItemId, e.ItemCount, reason);
        // Writes the created piece into the caller's own list as well, so the source list is
        // changed by this call.
        e.SlotInfo = r.SlotInfo;
        if (r.ItemId < 1) {
            Dbg::LogError("AddItem Error:" + Num(e.ItemId));
            continue;
        }
        // Id and count come from the result and not from the source entry, because debris may have
        // arrived as a finished gun. Only the extra flag is carried over.
        result.push_back(ItemIconData{r.ItemId, r.ItemCount, r.SlotInfo, e.IsExtraItem});
    }
    PlayerDataMgr::SavePlayerData();
    EquipDataMgr::SaveEquipData();
    return result;
}

// Grants a further share on top of what data already holds: 10 items with a factor of 0.5 get 5
// more and show 15, while a factor of 2 gets 20 more and shows 30. The fraction is cut off, and
// data changes only if the grant succeeds.
ItemIconData& ItemMgr::MultipleItem(ItemIconData& data, float factor, const std::string& reason) {
    HOTFIX_STATIC(ItemMgr, MultipleItem, data, factor, reason);
    if (factor <= 0) return data;
    const int64_t extra = static_cast<int64_t>(static_cast<float>(data.ItemCount) * factor);
    if (AddItem(data.ItemId, extra, reason).ItemId > 0) data.ItemCount += extra;
    return data;
}

// Grants nothing itself: it returns the debris id of a random gun of the source row's rarity and
// puts the amount into itemCount. On failure it returns 0 with itemCount at 0.
int32_t ItemMgr::AddRandomGun(const ItemDeploy* sourceDeploy, int64_t& itemCount) {
    HOTFIX_STATIC(ItemMgr, AddRandomGun, sourceDeploy, itemCount);
    itemCount = 0;
    if (!sourceDeploy || sourceDeploy->type != EItemType::RandomGun) {
        Dbg::LogError("AddRandomGun Type Error, type:" + TypeName(sourceDeploy ? sourceDeploy->type : EItemType::None));
        return 0;
    }
    std::vector<int32_t> guns;
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->type == EItemType::Gun && row->rarity == sourceDeploy->rarity) guns.push_back(row->id);
    if (guns.empty()) {
        Dbg::LogError("AddRandomGun Error, 配置表没有该品质的枪， 品质:" + Num(sourceDeploy->rarity));
        return 0;
    }
    // The guns are equally likely here as far as the index goes. The index stays inside the list
    // only as long as Range leaves out its upper bound.
    const int32_t gun = guns[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(guns.size())))];
    int32_t need = 0;
    // Also fills need, the size of a full set. With a need of 30 and a tableId of 10, a player
    // without the gun gets 30 debris and an owner gets 10.
    const int32_t debris = ItemDeploy::GetNeedDebrisId(gun, need);
    // A gun not owned yet comes as a full set (composed on arrival); a duplicate as the
    // row's tableId pieces of debris.
    itemCount = EquipDataMgr::GetEquipByItemId(gun) ? sourceDeploy->tableId : need;
    return debris;
}

// Draws one id of the source row's rarity and grants the whole count of it, so a count of 5 gives
// five of one kind and not five draws. The grant goes through AddItem, so all the rules for the
// drawn type apply.
AddItemResult ItemMgr::AddRandomItemIdByTypeOrDebris(bool isDebris, EItemType type, const ItemDeploy* sourceDeploy,
                                                     int64_t count, const std::string& reason) {
    HOTFIX_STATIC(ItemMgr, AddRandomItemIdByTypeOrDebris, isDebris, type, sourceDeploy, count, reason);
    const int32_t rarity = sourceDeploy ? sourceDeploy->rarity : 0;
    std::vector<int32_t> ids;
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (!row) continue;
        if (isDebris) {
            if (row->type != EItemType::Debris || row->Compose.empty()) continue;
            // In debris mode type and rarity are compared with the piece that the debris composes
            // into, not with the debris row itself.
            const ItemDeploy* target = Row(row->ComposeItemId());
            if (target && target->type == type && target->rarity == rarity) ids.push_back(row->id);
        } else if (row->type == type && row->rarity == rarity) {
            ids.push_back(row->id);
        }
    }
    if (ids.empty()) {
        Dbg::LogError("随机碎片错误，开放的街区内没有找到对应品质碎片，品质:" + Num(rarity) +
                      " 已解锁街区:" + Num(StreetDataMgr::GetCurrentStreetId()));
        return AddItemResult::Fail(-2);
    }
    return AddItem(ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(ids.size())))], count, reason);
}

// For this item type tableId is the hero's id. Returns itemId when the hero was unlocked and -4
// when it already was, and _AddItem passes that value on as the result's ItemId.
int32_t ItemMgr::UnlockSignUpRewardHero(int32_t itemId) {
    HOTFIX_STATIC(ItemMgr, UnlockSignUpRewardHero, itemId);
    const ItemDeploy* row = Row(itemId);
    const int32_t heroId = row ? row->tableId : 0;
    if (HeroDataMgr::CheckHeroUnlocked(heroId)) {
        Dbg::LogError(engine::Format("已经拥有 {0} 号英雄", heroId));
        return -4;
    }
    // Ownership here is kept as a street record, unlike UnlockHeroSkin, which checks and extends
    // the list of owned heroes.
    HeroDataMgr::RecordStreetOfUnlockedHero(heroId);
    return itemId;
}

// Same return values as UnlockSignUpRewardHero, with tableId again as the hero's id. An owned skin
// changes nothing and fails with -4, so no replacement reward is given.
int32_t ItemMgr::UnlockHeroSkin(int32_t itemId) {
    HOTFIX_STATIC(ItemMgr, UnlockHeroSkin, itemId);
    const ItemDeploy* row = Row(itemId);
    const int32_t heroId = row ? row->tableId : 0;
    if (HeroDataMgr::GetHeroDataById(heroId)) {
        Dbg::LogError(engine::Format("已经拥有 {0} 号英雄", heroId));
        return -4;
    }
    HeroDataMgr::UnlockHero(heroId);
    return itemId;
}

// Only draws the contents; AddItems grants them. The list holds the drawn and fixed items merged
// by id, then one extra item, then gold if the row has a range for it.
std::optional<std::vector<ItemIconData>> ItemMgr::GetPVPBoxReward(const PVPBoxDeploy* boxDeploy) {
    HOTFIX_STATIC(ItemMgr, GetPVPBoxReward, boxDeploy);
    if (!boxDeploy) {
        Dbg::LogError("GetPVPBoxReward: no box row");
        return std::nullopt;
    }
    const int32_t s = StreetDataMgr::GetCurrentStreetId();
    std::vector<std::vector<int32_t>> pool;
    for (const std::vector<int32_t>& entry : boxDeploy->ItemPool) {
        if (entry.size() < 2) continue;
        const ItemDeploy* item = Row(entry[0]);
        // The current street caps the rarity: on street 2 items up to rarity 3 can be drawn, since
        // 3 - 1 <= 2.
        if (item && item->rarity - 1 <= s) pool.push_back(entry);
    }
    std::vector<std::vector<int32_t>> extraPool;
    // The extra pool has no street cap; entries with fewer than two values are dropped.
    for (const std::vector<int32_t>& entry : boxDeploy->VipItemPool)
        if (entry.size() >= 2) extraPool.push_back(entry);
    // Drawing from an empty pool would grant nothing sensible: the box is refused.
    if ((boxDeploy->itemNum1 > 0 && pool.empty()) || extraPool.empty()) {
        Dbg::LogError("GetPVPBoxReward: the pools of box " + Num(boxDeploy->id) + " are empty at street " + Num(s));
        return std::nullopt;
    }
    engine::OrderedMap<int32_t, int32_t> counts;
    // Equal ids pile up in one stack: two draws of an item plus a fixed entry of 3 for it become a
    // single entry of 5.
    for (int32_t i = 0; i < boxDeploy->itemNum1; ++i) counts[MathUtility::RandomPick(pool, 1)[0]] += 1;
    // Streets 1 to 3 have fixed lists of their own; every other value uses the last one.
    const auto& fixed = s == 1   ? boxDeploy->ItemCFG1
                        : s == 2 ? boxDeploy->ItemCFG2
                        : s == 3 ? boxDeploy->ItemCFG3
                                 : boxDeploy->ItemCFG4;
    for (const std::vector<int32_t>& entry : fixed)
        if (entry.size() >= 2) counts[entry[0]] += entry[1];
    std::vector<ItemIconData> list;
    for (const auto& [id, n] : counts) list.push_back(ItemIconData{id, n, nullptr, false});
    // Kept out of counts, so it stays an entry of its own with the extra flag even if the same
    // item was also drawn above.
    list.push_back(ItemIconData{MathUtility::RandomPick(extraPool, 1)[0], boxDeploy->vipItemNum, nullptr, true});
    if (boxDeploy->cashRange.size() >= 2) {
        const int32_t lo = boxDeploy->cashRange[0], hi = boxDeploy->cashRange[1];
        // A range with equal or reversed ends gives its first value without a draw. An amount of 0
        // or less adds no entry, which matters because AddItems refuses a whole list over one
        // negative count.
        const int32_t gold = hi > lo ? engine::Random::Range(lo, hi) : lo;
        if (gold > 0) list.push_back(ItemIconData{1, gold, nullptr, false});
    }
    return list;
}

// ---- Composition, decomposition, level-ups, selling ----

int32_t ItemMgr::ComposeDebris(int32_t debrisItemId, std::shared_ptr<SlotInfo>& outSlot) {
    // Turns one set of debris into its piece. Returns 1 on success, -1 for no row, -2 for a row
    // that can't be composed, -3 for too few debris and -4 if the debris couldn't be taken or the
    // piece couldn't be made. outSlot is set only with 1.
    HOTFIX_STATIC(ItemMgr, ComposeDebris, debrisItemId, outSlot);
    outSlot = nullptr;
    const ItemDeploy* row = Row(debrisItemId);
    if (!row) {
        Dbg::LogError("Item表找不到碎片Id:" + Num(debrisItemId));
        return -1;
    }
    // A need of 0 is refused here, as it would pass the count check below and give the piece for
    // nothing.
    if (!row->CanCompose() || row->ComposeItemNeed() <= 0) {
        Dbg::LogError("这个物品不能合成:" + Num(debrisItemId));
        return -2;
    }
    const int32_t need = row->ComposeItemNeed();
    if (GetItemCount(debrisItemId) < need) {
        Dbg::LogError("碎片数量不足，不能合成，需求：" + Num(need));
        return -3;
    }
    // The debris is paid before the piece is made, so a failed payment creates nothing.
    if (AddItem(debrisItemId, -int64_t{need}, "ComposeDebris").ItemId < 1) return -4;
    outSlot = EquipDataMgr::AutoGenEquipInBag(row->ComposeItemId(), 1);
    if (!outSlot) {
        // The piece could not be made (a missing row): the set goes back, without the
        // debris rule composing again.
        Dbg::LogError("ComposeDebris: 合成失败，碎片已退回:" + Num(debrisItemId));
        AddBagItem(debrisItemId, need);
        return -4;
    }
    EquipDataMgr::SaveEquipData();
    // The task, recharge and log steps run only once the piece exists and has been saved; the
    // failure paths return before them.
    TaskTrigger::Trigger_ComposeEquip(outSlot.get());
    RechargeDataMgr::OnGetGun(outSlot.get());
    LogMgr::AddLog("log_equip_compose", {"type", "1", "itemid", Num(row->ComposeItemId())});
    return 1;
}

bool ItemMgr::CheckCanComposeDebris(int32_t debrisItemId) {
    HOTFIX_STATIC(ItemMgr, CheckCanComposeDebris, debrisItemId);
    const ItemDeploy* row = Row(debrisItemId);
    if (!row) {
        Dbg::LogError("Item表找不到碎片Id:" + Num(debrisItemId));
        return false;
    }
    // Compares the count only and changes nothing; whether the row can be composed at all is
    // tested in ComposeDebris.
    return GetItemCount(debrisItemId) >= row->ComposeItemNeed();
}

// The level is the one being reached, not the current one: for a piece at level 4, pass 5. An
// unknown id costs 0.
int64_t ItemMgr::GetCurrLevelUpGold(int32_t equipId, int32_t level) {
    HOTFIX_STATIC(ItemMgr, GetCurrLevelUpGold, equipId, level);
    const ItemDeploy* row = Row(equipId);
    return row ? GoldFor(*row, level) : 0;
}

int64_t ItemMgr::GetLevelUpItemCount(int32_t equipId, int32_t level) {
    HOTFIX_STATIC(ItemMgr, GetLevelUpItemCount, equipId, level);
    const ItemDeploy* row = Row(equipId);
    return row ? MaterialFor(*row, level) : 0;
}

// Refunds a share of the material for the levels gained, 2 up to the current one; level 1 was
// never paid for. With a base of 10, an add of 5, level 4 and a rate of 0.5 the sum is 10 + 15 +
// 20 = 45 and the refund 22. Material spent on failed attempts isn't in the sum.
int64_t ItemMgr::GetDecomposeItemCount(int32_t equipId, int32_t level) {
    HOTFIX_STATIC(ItemMgr, GetDecomposeItemCount, equipId, level);
    const ItemDeploy* row = Row(equipId);
    if (!row || level <= 1) return 0;
    int64_t sum = 0;
    for (int32_t l = 2; l <= level; ++l) sum += MaterialFor(*row, l);
    return static_cast<int64_t>(row->DeComposeRate_Item * static_cast<float>(sum));
}

int64_t ItemMgr::GetDecomposeGold(int32_t equipId, int32_t level) {
    HOTFIX_STATIC(ItemMgr, GetDecomposeGold, equipId, level);
    const ItemDeploy* row = Row(equipId);
    if (!row || level <= 1) return 0;
    int64_t sum = 0;
    for (int32_t l = 2; l <= level; ++l) sum += GoldFor(*row, l);
    // The rate is applied once to the whole sum, so at this step only one fraction is lost and not
    // one per level.
    return static_cast<int64_t>(row->DeComposeRate_Gold * static_cast<float>(sum));
}

// Works out what decomposing a piece would give and changes nothing, so it can be called ahead of
// DeComposeEquip. No value means that the piece has no row.
std::optional<std::vector<ItemIconData>> ItemMgr::GetComposeRewards(const SlotInfo* slotInfo) {
    HOTFIX_STATIC(ItemMgr, GetComposeRewards, slotInfo);
    const EquipDataMgr::BaseEquipProp prop = EquipDataMgr::GetBaseProp(slotInfo);
    const ItemDeploy* row = Row(prop.ItemId);
    if (!row) {
        Dbg::LogError("DeComposeEquip DropItemDeploy == null, dropItemId:" + Num(prop.ItemId));
        return std::nullopt;
    }
    std::vector<ItemIconData> list;
    std::vector<int32_t> need = row->GetComposeNeed();
    int32_t d = 0;
    int32_t n = 0;
    // The usual base is the debris set the piece is composed from. A piece without one falls back
    // to its level-up material and that material's base count.
    if (need.size() >= 2) {
        d = need[0];
        n = need[1];
    } else {
        d = row->LevelUpItemId();
        n = row->LevelUpItemCountBase();
    }
    const int64_t amount = static_cast<int64_t>(row->DeComposeRate_Compose * static_cast<float>(n));
    if (d > 0 && amount > 0) list.push_back(ItemIconData{d, amount, nullptr, false});
    if (const int64_t m = GetDecomposeItemCount(prop.ItemId, prop.Level); m > 0) {
        // The material can already be in the list through the fallback above. It is then added to
        // that entry, so 5 and 22 show as one stack of 27.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const ItemIconData& e) { return e.ItemId == row->LevelUpItemId(); });
        if (it != list.end()) it->ItemCount += m;
        else list.push_back(ItemIconData{row->LevelUpItemId(), m, nullptr, false});
    }
    if (const int64_t g = GetDecomposeGold(prop.ItemId, prop.Level); g > 0)
        list.push_back(ItemIconData{1, g, nullptr, false});
    // A piece that would yield nothing gives 100 gold instead, so the list returned is never
    // empty.
    if (list.empty()) list.push_back(ItemIconData{1, 100, nullptr, false});
    return list;
}

// Swaps a piece in the bag for its rewards. No value means refused before the piece was touched;
// an empty list is what comes back when the bag didn't release the piece.
std::optional<std::vector<ItemIconData>> ItemMgr::DeComposeEquip(std::shared_ptr<SlotInfo> slotInfo) {
    HOTFIX_STATIC(ItemMgr, DeComposeEquip, slotInfo);
    if (!slotInfo || slotInfo->Slot != EEquipSlot::Bag) {
        Dbg::LogError("不在背包中的装备不能分解！");
        return std::nullopt;
    }
    // The rewards are known before the piece goes: a piece whose row is missing stays.
    std::optional<std::vector<ItemIconData>> rewards = GetComposeRewards(slotInfo.get());
    if (!rewards) return std::nullopt;
    // Nothing is granted unless the piece has really left the bag, so the same piece can't pay out
    // twice.
    if (!EquipDataMgr::RemoveEquipFromBag(slotInfo)) return std::vector<ItemIconData>{};
    std::optional<std::vector<ItemIconData>> granted = AddItems(&*rewards, "DeComposeEquip");
    EquipDataMgr::SaveEquipData();
    // The piece is out of the bag by now, but the slotInfo parameter still holds a reference, so
    // its item id can be read for the log.
    LogMgr::AddLog("log_equip_compose",
                   {"type", "2", "itemid", Num(slotInfo->ItemData ? slotInfo->ItemData->ItemId : 0)});
    return granted;
}

// Asks without spending anything. Returns 1 if the level-up can be paid, -1 for no row or the top
// level, -2 for too little gold, -3 for too little material and -4 if the row asks for neither.
// EquipLevelUp numbers its codes differently, so the two can't be mixed.
int32_t ItemMgr::CheckCanLevelUp(const SlotInfo* slot) {
    HOTFIX_STATIC(ItemMgr, CheckCanLevelUp, slot);
    const EquipDataMgr::BaseEquipProp prop = EquipDataMgr::GetBaseProp(slot);
    const ItemDeploy* row = Row(prop.ItemId);
    if (!row) return -1;
    if (prop.Level >= row->MaxLevel) return -1;
    const int64_t gold = GoldFor(*row, prop.Level + 1);
    if (PlayerDataMgr::Gold() < gold) return -2;
    const int32_t material = row->LevelUpItemId();
    if (material > 0 && GetItemCount(material) < MaterialFor(*row, prop.Level + 1)) return -3;
    return material > 0 || gold > 0 ? 1 : -4;
}

// Pays for one level and then rolls for it. Returns 1 when the level was gained and 2 when the
// roll failed with the cost spent; negative values are refusals or errors.
int32_t ItemMgr::EquipLevelUp(std::shared_ptr<SlotInfo> slotInfo, int64_t& useDebrisCount) {
    HOTFIX_STATIC(ItemMgr, EquipLevelUp, slotInfo, useDebrisCount);
    useDebrisCount = 0;
    ItemDeploy* row = slotInfo && slotInfo->ItemData ? Row(slotInfo->ItemData->ItemId) : nullptr;
    if (!row) return -1;
    if (!row->CanLevelUp()) return -2;
    const int32_t level = slotInfo->ItemData->Level;
    if (level >= row->MaxLevel) return -3;
    const int64_t gold = GoldFor(*row, level + 1);
    const int32_t material = row->LevelUpItemId();
    const int64_t count = MaterialFor(*row, level + 1);
    // Doubles as the check for enough gold: the refusal of the negative amount ends the call
    // before any material is taken.
    if (!PlayerDataMgr::AddGold(-gold, "EquipLevelUp")) {
        Dbg::LogError("金币不足");
        return -4;
    }
    // A row without a level-up material is paid in gold alone.
    if (material > 0 && AddItem(material, -count, "EquipLevelUp").ItemId < 1) {
        // Nothing was bought: the gold goes back.
        Dbg::LogError("材料不足，Id:" + Num(material));
        PlayerDataMgr::AddGold(gold, "EquipLevelUp");
        return -5;
    }
    // The rate is looked up by the current level, while the costs above are those of the next one.
    // At 1 or more the level is certain and no random number is drawn.
    const float rate = row->GetLevelUpSuccessRate(level);
    bool success = true;
    if (rate < 1) success = engine::Random::Value() < rate;
    GuideMgr::OnLevelUp(row, success);
    // Set for a failed roll too, because the material is gone either way; on the refusals above it
    // stays 0.
    useDebrisCount = count;
    int32_t result = 2;
    if (success) {
        if (!EquipDataMgr::AddLevel(slotInfo.get())) return -10;
        result = 1;
    }
    // Sent for a failed roll as well, so a listener can't take the event as proof of a new level.
    GameEventCenter::Send("Equip_LevelUp", slotInfo);
    TaskTrigger::Trigger_OnEquipLevelUp(slotInfo.get());
    return result;
}

// Sells from a stack. Returns 1 on success, -1 for no row, -2 for an item without a price, -3 for
// a count below 1 or above the stock and -5 if the items couldn't be taken. totalGold is 0 on
// every failure.
int32_t ItemMgr::SellItem(int32_t itemId, int64_t sellCount, int64_t& totalGold) {
    HOTFIX_STATIC(ItemMgr, SellItem, itemId, sellCount, totalGold);
    totalGold = 0;
    const ItemDeploy* row = Row(itemId);
    if (!row) {
        Dbg::LogError("要出售的物品Item表中不存在，itemId:" + Num(itemId));
        return -1;
    }
    if (sellCount <= 0) {
        Dbg::LogError("出售数量不能为0");
        return -3;
    }
    if (row->SellGold < 1) {
        Dbg::LogError("这个物品不能出售");
        return -2;
    }
    const int64_t held = GetItemCount(itemId);
    if (held < sellCount) {
        Dbg::LogError("持有的物品数量不足, bagCount:" + Num(held) + " sellCount:" + Num(sellCount));
        return -3;
    }
    // Three items at a price of 20 make 60. The product is 64-bit because sellCount is, so a large
    // stack doesn't overflow a 32-bit range.
    totalGold = sellCount * row->SellGold;
    // The items leave first and the gold follows, so a failed removal pays nothing.
    if (AddItem(itemId, -sellCount, "SellItem").ItemId < 1) {
        totalGold = 0;
        return -5;
    }
    PlayerDataMgr::AddGold(totalGold, "SellDebris");
    TaskTrigger::Trigger_OnSellDebris(itemId, sellCount, totalGold);
    return 1;
}

// ---- The automatic composition on entering the main city ----

void ItemMgr::OnEnterMainView() {
    HOTFIX_STATIC(ItemMgr, OnEnterMainView);
    // Only asks for the two checks; the composing itself happens in the next Update.
    _needCheckNewGun = true;
    _needCheckNewSkin = true;
}

void ItemMgr::Update() {
    HOTFIX_STATIC(ItemMgr, Update);
    UpdateCheckAutoCompose();
}

void ItemMgr::UpdateCheckAutoCompose() {
    HOTFIX_STATIC(ItemMgr, UpdateCheckAutoCompose);
    if (_needCheckNewGun) {
        // Cleared before the work starts, so the bag is gone through once per entry into the main
        // city and not on each Update.
        _needCheckNewGun = false;
        // Each callback copies its entry, since the returned list lives only as long as this loop
        // and the queue may call back later.
        for (const EquipIconData& e : AutoComposeDebris())
            AutoRewardMgr::TryAddRewardQueue(
                EAutoRewardType::NewGun, [e](std::function<void()> close) { UiGunReward::Show(e, std::move(close)); },
                "UpdateCheckAutoCompose", false);
    }
    if (_needCheckNewSkin) {
        _needCheckNewSkin = false;
        for (const EquipIconData& e : AutoComposeSkin())
            AutoRewardMgr::TryAddRewardQueue(
                EAutoRewardType::NewGunSkin,
                [e](std::function<void()> close) { UiGunSkinReward::Show(e, std::move(close)); },
                "UpdateCheckAutoCompose", false);
    }
}

// Composes every debris stack that is large enough for a piece the player doesn't own yet, and
// returns the new pieces for display.
std::vector<EquipIconData> ItemMgr::AutoComposeDebris() {
    HOTFIX_STATIC(ItemMgr, AutoComposeDebris);
    std::vector<EquipIconData> list;
    EquipsSourceData* d = EquipDataMgr::Data();
    if (!d) {
        Dbg::LogWarning("ItemMgr.AutoComposeDebris: no equipment record");
        return list;
    }
    // A piece counts as owned whether it is worn or lies in the bag, so both containers are read.
    std::vector<int32_t> owned;
    for (const auto& [slot, s] : d->EquipData)
        if (s && s->ItemData) owned.push_back(s->ItemData->ItemId);
    for (const auto& s : d->BagEquipData)
        if (s && s->ItemData) owned.push_back(s->ItemData->ItemId);
    // Ids are collected first because ComposeDebris writes to BagItemData, which must not change
    // while the loop below walks it.
    std::vector<int32_t> candidates;
    for (const auto& [id, count] : d->BagItemData) {
        const ItemDeploy* row = Row(id);
        if (count <= 0 || !row || row->type != EItemType::Debris) continue;
        if (std::find(owned.begin(), owned.end(), row->ComposeItemId()) != owned.end()) continue;
        if (count >= row->ComposeItemNeed()) candidates.push_back(id);
    }
    for (int32_t id : candidates) {
        std::shared_ptr<SlotInfo> made;
        if (ComposeDebris(id, made) == 1 && made && made->ItemData)
            list.emplace_back(made->ItemData->ItemId, made->ItemData->SkinId, made);
    }
    EquipDataMgr::SaveEquipData();
    return list;
}

// Turns skin debris in the bag into skins on the pieces they belong to, worn or in the bag, and
// returns one entry for each skin activated.
std::vector<EquipIconData> ItemMgr::AutoComposeSkin() {
    HOTFIX_STATIC(ItemMgr, AutoComposeSkin);
    std::vector<EquipIconData> list;
    EquipsSourceData* d = EquipDataMgr::Data();
    if (!d) {
        Dbg::LogWarning("ItemMgr.AutoComposeSkin: no equipment record");
        return list;
    }
    std::vector<std::shared_ptr<SlotInfo>> pieces;
    for (const auto& [slot, s] : d->EquipData)
        if (s && s->ItemData) pieces.push_back(s);
    for (const auto& s : d->BagEquipData)
        if (s && s->ItemData) pieces.push_back(s);
    // Removal waits until the walk over BagItemData is done, as erasing inside the loop would
    // disturb the iteration.
    std::vector<int32_t> removed;
    for (const auto& [id, count] : d->BagItemData) {
        const ItemDeploy* row = Row(id);
        if (count <= 0 || !row || row->type != EItemType::SkinDebris) continue;
        const ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(row->tableId);
        if (!skin) {
            Dbg::LogError("SkinDeploy 不存在的Id:" + Num(row->tableId));
            // Debris whose skin row is missing isn't put on the removal list, so it stays in the
            // bag.
            continue;
        }
        for (const auto& s : pieces) {
            if (s->ItemData->ItemId != skin->ItemId || EquipDataMgr::CheckHaveSkin(skin->ItemId, skin->SkinId))
                continue;
            EquipDataMgr::ActiveEquipSkin(s.get(), skin->SkinId);
            list.emplace_back(skin->ItemId, skin->SkinId, s);
        }
        removed.push_back(id);
    }
    for (int32_t id : removed) d->BagItemData.Remove(id);
    EquipDataMgr::SaveEquipData();
    return list;
}

void ItemMgr::ResetForTesting() {
    HOTFIX_STATIC(ItemMgr, ResetForTesting);
    // With both flags down, Update composes nothing until OnEnterMainView is called again.
    _needCheckNewGun = false;
    _needCheckNewSkin = false;
}
