/*
 * Ties string names to the members of the item, skin and ornament records, and answers questions
 * that need more than one column. Item and skin lookups scan their whole table and take the first
 * matching row, so table order decides between duplicates. Skins also have a map grouped by item,
 * built on first use and shared from then on. The level formulas for upgrade chance and ornament
 * buffs work from the row's own columns and the level passed in.
 */
#include "game/config/ItemDeploy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"

// LevelUpSuccessRate is positional: GetLevelUpSuccessRate reads it as start rate, step and
// decrease, in that order.
ENGINE_REGISTER(ItemDeploy) {
    r.Field("id", &ItemDeploy::id);
    r.Field("name", &ItemDeploy::name);
    r.Field("comment", &ItemDeploy::comment);
    r.Field("autoPickUp", &ItemDeploy::autoPickUp);
    r.Field("rarity", &ItemDeploy::rarity);
    r.Field("type", &ItemDeploy::type);
    r.Field("factroyIcon", &ItemDeploy::factroyIcon);
    r.Field("icon", &ItemDeploy::icon);
    r.Field("model", &ItemDeploy::model);
    r.Field("tableId", &ItemDeploy::tableId);
    r.Field("SoundId", &ItemDeploy::SoundId);
    r.Field("DefaultWord", &ItemDeploy::DefaultWord);
    r.Field("RandomWords", &ItemDeploy::RandomWords);
    r.Field("WordCount", &ItemDeploy::WordCount);
    r.Field("SellGold", &ItemDeploy::SellGold);
    r.Field("StreetId", &ItemDeploy::StreetId);
    r.Field("UnlockMissionId", &ItemDeploy::UnlockMissionId);
    r.Field("MaxLevel", &ItemDeploy::MaxLevel);
    r.Field("HpData", &ItemDeploy::HpData);
    r.Field("ReduceDamageData", &ItemDeploy::ReduceDamageData);
    r.Field("AtkData", &ItemDeploy::AtkData);
    r.Field("Compose", &ItemDeploy::Compose);
    r.Field("LevelUpSuccessRate", &ItemDeploy::LevelUpSuccessRate);
    r.Field("LevelUpGold", &ItemDeploy::LevelUpGold);
    r.Field("LevelUpNeedItem", &ItemDeploy::LevelUpNeedItem);
    r.Field("DeComposeRate_Compose", &ItemDeploy::DeComposeRate_Compose);
    r.Field("DeComposeRate_Item", &ItemDeploy::DeComposeRate_Item);
    r.Field("DeComposeRate_Gold", &ItemDeploy::DeComposeRate_Gold);
}

// Lookups in this code go by ItemId with SkinId, or by ItemId alone for the grouped map, not by
// id.
ENGINE_REGISTER(ItemSkinDeploy) {
    r.Field("id", &ItemSkinDeploy::id);
    r.Field("ItemId", &ItemSkinDeploy::ItemId);
    r.Field("SkinId", &ItemSkinDeploy::SkinId);
    r.Field("Name", &ItemSkinDeploy::Name);
    r.Field("Desc", &ItemSkinDeploy::Desc);
    r.Field("Icon", &ItemSkinDeploy::Icon);
    r.Field("Model", &ItemSkinDeploy::Model);
    r.Field("UiModel", &ItemSkinDeploy::UiModel);
    r.Field("Words", &ItemSkinDeploy::Words);
    r.Field("unlockType", &ItemSkinDeploy::unlockType);
    r.Field("unlockMoney", &ItemSkinDeploy::unlockMoney);
}

ENGINE_REGISTER(ItemSkinCfgDeploy) {
    r.Field("id", &ItemSkinCfgDeploy::id);
    r.Field("baseItemId", &ItemSkinCfgDeploy::baseItemId);
    r.Field("baseCount", &ItemSkinCfgDeploy::baseCount);
    r.Field("SubscribeColdTime", &ItemSkinCfgDeploy::SubscribeColdTime);
}

ENGINE_REGISTER(OrnamentDeploy) {
    r.Field("id", &OrnamentDeploy::id);
    r.Field("ExtraHp", &OrnamentDeploy::ExtraHp);
    r.Field("ExtraReduceDamage", &OrnamentDeploy::ExtraReduceDamage);
    r.Field("ExtraAtk", &OrnamentDeploy::ExtraAtk);
    r.Field("BuffGiveCount", &OrnamentDeploy::BuffGiveCount);
    r.Field("BuffPool", &OrnamentDeploy::BuffPool);
}

// NeedLevel and LevelUpValue together set how a buff grows: the first spaces the steps, the second
// is the size of one step.
ENGINE_REGISTER(OrnamentBuffDeploy) {
    r.Field("id", &OrnamentBuffDeploy::id);
    r.Field("Mid", &OrnamentBuffDeploy::Mid);
    r.Field("High", &OrnamentBuffDeploy::High);
    r.Field("BuffName", &OrnamentBuffDeploy::BuffName);
    r.Field("BaseMin", &OrnamentBuffDeploy::BaseMin);
    r.Field("BaseMax", &OrnamentBuffDeploy::BaseMax);
    r.Field("NeedLevel", &OrnamentBuffDeploy::NeedLevel);
    r.Field("LevelUpValue", &OrnamentBuffDeploy::LevelUpValue);
    r.Field("Str", &OrnamentBuffDeploy::Str);
}

// Debris gets a localised general word; every other type gets the item's own name, returned as
// stored.
std::string ItemDeploy::GetTypeName() const {
    HOTFIX(ItemDeploy, GetTypeName);
    if (type == EItemType::Debris) return G::R("碎片");
    return name;
}

// Gold and Money are the two types that answer false.
bool ItemDeploy::CheckAddLog() const {
    HOTFIX(ItemDeploy, CheckAddLog);
    return type != EItemType::Gold && type != EItemType::Money;
}

// Works on the numeric enum values, both ends included: 101 and 107 pass. A type added with a
// number outside that range gets no background unless this test is extended.
bool ItemDeploy::CheckShowRarityBg() const {
    HOTFIX(ItemDeploy, CheckShowRarityBg);
    int32_t t = static_cast<int32_t>(type);
    return (t >= 101 && t <= 107) || type == EItemType::Debris;
}

std::string ItemDeploy::GetColorName() const {
    HOTFIX(ItemDeploy, GetColorName);
    const char* tag = nullptr;
    switch (rarity) {
        case 1: tag = "gray"; break;
        case 2: tag = "#97f104"; break;
        case 3: tag = "#9becf9"; break;
        case 4: tag = "#f457dd"; break;
        case 5: tag = "#fffe00"; break;
        // A rarity outside 1 to 5 gives an empty string, not the plain name.
        default: return std::string();
    }
    return std::string("<color=") + tag + ">" + name + "</color>";
}

// The Chinese texts are lookup keys for G::R, so editing one also changes which translation is
// found. A rarity outside 1 to 5 gives an empty string.
std::string ItemDeploy::GetRarityName(int32_t rarity) {
    HOTFIX_STATIC(ItemDeploy, GetRarityName, rarity);
    switch (rarity) {
        case 1: return G::R("白色品质");
        case 2: return G::R("绿色品质");
        case 3: return G::R("蓝色品质");
        case 4: return G::R("紫色品质");
        case 5: return G::R("金色品质");
        default: return std::string();
    }
}

// Starts at the first list value and subtracts the third each time as many levels as the second
// have passed, counting from level 2. With 1.0, 2 and 0.1, level 5 gives 0.8: the rate drops at
// levels 3 and 5. An empty list means certain success.
float ItemDeploy::GetLevelUpSuccessRate(int32_t curLevel) const {
    HOTFIX(ItemDeploy, GetLevelUpSuccessRate, curLevel);
    if (LevelUpSuccessRate.empty()) return 1.0f;
    float start = DeployAt(LevelUpSuccessRate, 0, "LevelUpSuccessRate");
    float step = DeployAt(LevelUpSuccessRate, 1, "LevelUpSuccessRate");
    float decrease = DeployAt(LevelUpSuccessRate, 2, "LevelUpSuccessRate");
    // Level 1 and below have no upgrade behind them, so the start rate applies unchanged.
    if (curLevel < 2) return start;
    float rate = start;
    float c = 0;
    for (int32_t level = 2; level <= curLevel; ++level) {
        c += 1;
        // c counts levels since the last drop. As it grows by whole numbers, a step of 1.5 acts
        // like 2, and a step of 1 or less lowers the rate at every level.
        if (c >= step) {
            rate -= decrease;
            c = 0;
        }
    }
    return rate;
}

// Searches backwards, from the product to its ingredient: the row wanted is the one that composes
// into this item. If row 501 needs 30 pieces to make item 20, calling this on item 20 gives 501
// and 30. The result is empty when no row matches, so check that before indexing.
std::vector<int32_t> ItemDeploy::GetComposeNeed() const {
    HOTFIX(ItemDeploy, GetComposeNeed);
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (row && row->CanCompose() && row->ComposeItemId() == id) return {row->id, row->ComposeItemNeed()};
    }
    return {};
}

// Static counterpart of GetComposeNeed for callers that hold just an item id. It matches on
// ComposeItemId alone, without the CanCompose test. When nothing matches, the return value and
// needCount are both 0.
int32_t ItemDeploy::GetNeedDebrisId(int32_t itemId, int32_t& needCount) {
    HOTFIX_STATIC(ItemDeploy, GetNeedDebrisId, itemId, needCount);
    needCount = 0;
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (row && row->ComposeItemId() == itemId) {
            needCount = row->ComposeItemNeed();
            return row->id;
        }
    }
    return 0;
}

// Reverse lookup from a type and a row id in that type's own table to the item id. A miss is
// logged and gives -1, unlike the 0 of GetNeedDebrisId.
int32_t ItemDeploy::GetDropItemIdByTableId(EItemType eType, int32_t tableId) {
    HOTFIX_STATIC(ItemDeploy, GetDropItemIdByTableId, eType, tableId);
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (row && row->type == eType && row->tableId == tableId) return row->id;
    }
    engine::Log::Error("GetDropItemIdByTableId DropItem不存在， Type:" +
                       engine::EnumInfoOf<EItemType>().ToText(static_cast<int64_t>(eType)) +
                       " tableId:" + std::to_string(tableId));
    return -1;
}

// Both ids must match. A miss is logged as an error and gives null, so this suits pairs that are
// expected to exist; TryGetSkinDeploys is the quiet way to probe an item.
ItemSkinDeploy* ItemSkinDeploy::GetDeploy(int32_t itemId, int32_t skinId) {
    HOTFIX_STATIC(ItemSkinDeploy, GetDeploy, itemId, skinId);
    for (ItemSkinDeploy* row : TableMgr::GetTable<ItemSkinDeploy>()) {
        if (row && row->ItemId == itemId && row->SkinId == skinId) return row;
    }
    engine::Log::Error("GunSkinDeploy Fail, itemId:" + std::to_string(itemId) + " skinId:" + std::to_string(skinId));
    return nullptr;
}

namespace {
// The map holds raw row pointers, which stay valid only as long as the table that owns the rows;
// keep therefore has to live as long as dic.
struct SkinDic {
    bool built = false;
    std::unordered_map<int32_t, std::vector<ItemSkinDeploy*>> dic;
    std::shared_ptr<Table> keep;  // the rows live in this table
};
// A function-local static is created at the first call, which avoids depending on the start-up
// order of other globals.
SkinDic& Skins() {
    static SkinDic skins;
    return skins;
}
}  // namespace

// Groups the skin rows by ItemId in table order. The work is done once, so the map reflects the
// table as it was at the first call. The reference returned is to the shared map itself.
const std::unordered_map<int32_t, std::vector<ItemSkinDeploy*>>& ItemSkinDeploy::SkinDeployDic() {
    HOTFIX_STATIC(ItemSkinDeploy, SkinDeployDic);
    SkinDic& s = Skins();
    if (!s.built) {
        s.built = true;
        TableT<ItemSkinDeploy> table = TableMgr::GetTable<ItemSkinDeploy>();
        // The local table handle ends with this block; without this extra owner the stored
        // pointers could outlive their rows.
        s.keep = table.table;
        for (ItemSkinDeploy* row : table)
            if (row) s.dic[row->ItemId].push_back(row);
    }
    return s.dic;
}

// On success the list is replaced by a copy, so the caller may sort or trim it without touching
// the shared map, though the rows it points to are still shared. On false the list is left as it
// was.
bool ItemSkinDeploy::TryGetSkinDeploys(int32_t itemId, std::vector<ItemSkinDeploy*>& deployList) {
    HOTFIX_STATIC(ItemSkinDeploy, TryGetSkinDeploys, itemId, deployList);
    const auto& dic = SkinDeployDic();
    auto it = dic.find(itemId);
    if (it == dic.end()) return false;
    deployList = it->second;
    return true;
}

// Adds LevelUpValue once per NeedLevel levels completed before the current one. With base 10,
// NeedLevel 3 and LevelUpValue 2, levels 1 to 3 give 10, level 4 gives 12 and level 7 gives 14.
float OrnamentBuffDeploy::GetTotalBuffValue(float baseValue, int32_t level) const {
    HOTFIX(OrnamentBuffDeploy, GetTotalBuffValue, baseValue, level);
    if (level <= 0) return baseValue;
    float value = baseValue;
    int32_t c = 0;
    for (int32_t l = 1; l <= level; ++l) {
        // The test comes before the count goes up, which is what delays the step to the level
        // after a full group.
        if (c >= NeedLevel) {
            value += LevelUpValue;
            c = 0;
        }
        ++c;
    }
    return value;
}

float OrnamentBuffDeploy::GetBuffLevelUpAdd(int32_t level) const {
    HOTFIX(OrnamentBuffDeploy, GetBuffLevelUpAdd, level);
    // A remainder by zero is undefined in C++, so this case has to leave before the last line.
    if (NeedLevel == 0) {
        Dbg::LogError("OrnamentBuffDeploy NeedLevel is 0, id:" + std::to_string(id));
        return 0;
    }
    if (NeedLevel == -1) return 0;  // every remainder is 0 (and INT_MIN % -1 overflows)
    // The remainder takes the sign of level, so a negative level never gives 1 and adds nothing.
    // With NeedLevel 3, level 4 returns LevelUpValue, and levels 5 and 6 return 0.
    return level % NeedLevel == 1 ? LevelUpValue : 0;
}
