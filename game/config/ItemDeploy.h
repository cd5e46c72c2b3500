#pragma once
// Item records: items and currencies, item skins, ornaments and their affixes.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Enum.h"
#include "game/config/DeployCache.h"
#include "game/kernel/Conditionable.h"

enum class EItemType : int32_t {
    None = 0,
    Gold = 1,
    Money = 2,
    Debris = 4,
    CommonItem = 5,
    Consume = 6,
    SkinDebris = 7,
    PVPScore = 8,
    RandomGun = 10,
    RandomDebrisGun = 11,
    PVPDelayBox = 12,
    IconOnly = 13,
    PVPBox = 14,
    SignUpRewardHero = 15,
    HeroSkin = 16,
    Gun = 101,
    Grenades = 102,
    Skill = 103,
    GunMonster = 104,
    Helmet = 105,
    Clothes = 106,
    Ornaments = 107,
};
ENGINE_ENUM(EItemType, None, Gold, Money, Debris, CommonItem, Consume, SkinDebris, PVPScore, RandomGun, RandomDebrisGun,
            PVPDelayBox, IconOnly, PVPBox, SignUpRewardHero, HeroSkin, Gun, Grenades, Skill, GunMonster, Helmet,
            Clothes, Ornaments)

enum class ESkinUnlock : int32_t {
    ERechargeFree = 1,
    ERechargeBuy = 2,
};
ENGINE_ENUM(ESkinUnlock, ERechargeFree, ERechargeBuy)

// An item. Table "battle/item/item".
class ItemDeploy : public Conditionable {
    ENGINE_TYPE(ItemDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string comment;
    bool autoPickUp = false;
    int32_t rarity = 0;  // 1 white .. 5 gold
    EItemType type = EItemType::None;
    std::string factroyIcon;
    std::string icon;
    std::string model;
    int32_t tableId = 0;  // the row in the table of its kind (gun, grenade, skill ...)
    std::vector<int32_t> SoundId;
    std::vector<int32_t> DefaultWord;
    std::vector<int32_t> RandomWords;
    int32_t WordCount = 0;
    int32_t SellGold = 0;
    int32_t StreetId = 0;
    int32_t UnlockMissionId = 0;
    int32_t MaxLevel = 0;
    std::vector<float> HpData;              // [base, per level]
    std::vector<float> ReduceDamageData;    // [base, per level]
    std::vector<float> AtkData;             // [base, per level]
    std::vector<int32_t> Compose;           // [item it composes into, how many needed]
    std::vector<float> LevelUpSuccessRate;  // [chance at level 1, levels per step, decrease per step]
    std::vector<float> LevelUpGold;         // [first level-up, added per level]
    std::vector<float> LevelUpNeedItem;     // [item id, first count, added per level]
    float DeComposeRate_Compose = 0;
    float DeComposeRate_Item = 0;
    float DeComposeRate_Gold = 0;

    bool CanLevelUp() const { return !LevelUpGold.empty() || !LevelUpNeedItem.empty(); }
    float LevelUpGoldBase() const { return DeployAt(LevelUpGold, 0, "LevelUpGold"); }
    float LevelUpGoldAdd() const { return DeployAt(LevelUpGold, 1, "LevelUpGold"); }
    int32_t LevelUpItemId() const { return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 0, "LevelUpNeedItem")); }
    int32_t LevelUpItemCountBase() const {
        return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 1, "LevelUpNeedItem"));
    }
    int32_t LevelUpItemCountAdd() const {
        return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 2, "LevelUpNeedItem"));
    }
    int64_t Atk() const { return static_cast<int64_t>(DeployAt(AtkData, 0, "AtkData")); }
    int64_t Reduce() const { return static_cast<int64_t>(DeployAt(ReduceDamageData, 0, "ReduceDamageData")); }
    int64_t Hp() const { return static_cast<int64_t>(DeployAt(HpData, 0, "HpData")); }
    float LeveUpAtk() const { return DeployAt(AtkData, 1, "AtkData"); }
    float LeveUpReduce() const { return DeployAt(ReduceDamageData, 1, "ReduceDamageData"); }
    float LeveUpHp() const { return DeployAt(HpData, 1, "HpData"); }
    bool CanCompose() const { return Compose.size() == 2; }
    int32_t ComposeItemId() const { return DeployAt(Compose, 0, "Compose"); }
    int32_t ComposeItemNeed() const { return DeployAt(Compose, 1, "Compose"); }
    bool IsDebrisIcon() const { return type == EItemType::Debris || type == EItemType::RandomDebrisGun; }

    // "碎片" (localised) for debris, else the name.
    std::string GetTypeName() const;
    // Whether a change of this item is logged item by item (not for gold and money).
    bool CheckAddLog() const;
    // Drawn on a rarity background: equipment kinds and debris.
    bool CheckShowRarityBg() const;
    // The name in a rich-text colour tag by rarity; "" for an unknown rarity.
    std::string GetColorName() const;
    static std::string GetRarityName(int32_t rarity);
    // The chance of a level-up from curLevel (no lower bound).
    float GetLevelUpSuccessRate(int32_t curLevel) const;
    // [id, count] of the first row composing into this item; empty when none.
    std::vector<int32_t> GetComposeNeed() const;
    // The first row whose ComposeItemId is itemId, with its ComposeItemNeed; 0 and 0 when none.
    static int32_t GetNeedDebrisId(int32_t itemId, int32_t& needCount);
    // The first row with that type and tableId; -1 (logged) when none.
    static int32_t GetDropItemIdByTableId(EItemType eType, int32_t tableId);
};

// A skin of an item. Table "battle/item/item_skin".
class ItemSkinDeploy : public Conditionable {
    ENGINE_TYPE(ItemSkinDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t ItemId = 0;
    int32_t SkinId = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
    std::string Model;
    std::string UiModel;
    std::vector<int32_t> Words;
    ESkinUnlock unlockType = static_cast<ESkinUnlock>(0);
    int32_t unlockMoney = 0;

    // The first row with that item and skin number; null (logged) when none.
    static ItemSkinDeploy* GetDeploy(int32_t itemId, int32_t skinId);
    // Item id -> its skin rows in table order, built once.
    static const std::unordered_map<int32_t, std::vector<ItemSkinDeploy*>>& SkinDeployDic();
    // False (list untouched) when the item has no skin.
    static bool TryGetSkinDeploys(int32_t itemId, std::vector<ItemSkinDeploy*>& deployList);
};

// Table "battle/item/item_skin_cfg".
class ItemSkinCfgDeploy : public Conditionable {
    ENGINE_TYPE(ItemSkinCfgDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t baseItemId = 0;
    int32_t baseCount = 0;
    int32_t SubscribeColdTime = 0;
};

// The affix ranges of an ornament. Table "battle/item/ornament".
class OrnamentDeploy : public Conditionable {
    ENGINE_TYPE(OrnamentDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<float> ExtraHp;            // [min %, max %, extra %]
    std::vector<float> ExtraReduceDamage;  // [min %, max %, extra %]
    std::vector<float> ExtraAtk;           // [min %, max %, extra %]
    int32_t BuffGiveCount = 0;
    std::vector<std::vector<int32_t>> BuffPool;

    float MinHpPercent() const { return DeployAt(ExtraHp, 0, "ExtraHp"); }
    float MaxHpPercent() const { return DeployAt(ExtraHp, 1, "ExtraHp"); }
    float HpPercentExtra() const { return DeployAt(ExtraHp, 2, "ExtraHp"); }
    float MinReduceDmgPercent() const { return DeployAt(ExtraReduceDamage, 0, "ExtraReduceDamage"); }
    float MaxReduceDmgPercent() const { return DeployAt(ExtraReduceDamage, 1, "ExtraReduceDamage"); }
    float ReduceDmgPercentExtra() const { return DeployAt(ExtraReduceDamage, 2, "ExtraReduceDamage"); }
    float MinAtkPercent() const { return DeployAt(ExtraAtk, 0, "ExtraAtk"); }
    float MaxAtkPercent() const { return DeployAt(ExtraAtk, 1, "ExtraAtk"); }
    float AtkPercentExtra() const { return DeployAt(ExtraAtk, 2, "ExtraAtk"); }
};

// An ornament affix. Table "battle/item/ornament_buff".
class OrnamentBuffDeploy : public Conditionable {
    ENGINE_TYPE(OrnamentBuffDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Mid = 0;
    int32_t High = 0;
    std::string BuffName;
    float BaseMin = 0;
    float BaseMax = 0;
    int32_t NeedLevel = 0;  // levels per increase
    float LevelUpValue = 0;
    std::string Str;

    // baseValue plus LevelUpValue at levels NeedLevel + 1, 2 NeedLevel + 1, ...
    float GetTotalBuffValue(float baseValue, int32_t level) const;
    // LevelUpValue when level % NeedLevel is 1, else 0 (0, logged, for NeedLevel 0).
    float GetBuffLevelUpAdd(int32_t level) const;
};
