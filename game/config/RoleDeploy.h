#pragma once
// Hero records and the player's profile defaults: heroes, player levels, the starting gun
// and the starting gold.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/CreatureDeploy.h"
#include "game/config/DeployCache.h"
#include "game/config/TableT.h"
#include "game/kernel/Conditionable.h"

enum class EWayToUnlock : int32_t {
    Street = 1,
    Money = 2,
    SignUp = 3,
    VipAndMoney = 4,
};
ENGINE_ENUM(EWayToUnlock, Street, Money, SignUp, VipAndMoney)

// A hero. Table "battle/character/character" (the entity and creature columns first).
class RoleDeploy : public CreatureDeploy {
    ENGINE_TYPE(RoleDeploy, CreatureDeploy)
public:
    RoleDeploy() {
        name = "Master";
        showHurtNum = true;
        entityClass = "Character";
    }

    std::string nick;
    int32_t streetId = 0;
    bool defaultUnlock = false;
    EWayToUnlock wayToUnlock = static_cast<EWayToUnlock>(0);
    int32_t unlockPrice = 0;
    std::string desc;
    std::string say;
    std::string hero2d;
    std::string heroViewImage;
    std::string FightModel;
    std::string HeroViewModel;
    float modelscale = 1;
    std::string fightAnimator;
    std::string uiAnimator;
    std::string head;
    std::string icon;
    std::string squareIcon;
    std::vector<float> LevelUpNeedItem;  // [item id, first count, added per level]
    std::vector<float> LevelUpGold;      // [first level-up, added per level]
    std::vector<int32_t> UnLockItemId;   // [item id, count]
    int32_t MaxLevel = 0;
    int32_t SkillId = 0;
    int32_t UnLockMissionId = 0;
    int32_t HeroViewGunId = 0;
    std::vector<int32_t> ShowSound;
    std::string WinStartAction;
    std::string WinLoopAction;
    std::string UnLockTips;
    int32_t IsOpen = 0;  // 1: released to players
    std::string SkillVideo;
    std::string WeaponVideo;
    std::string BackgroundModel;

    bool IsOpenItem() const { return IsOpen == 1; }
    int32_t UnlockId() const { return DeployAt(UnLockItemId, 0, "UnLockItemId"); }
    int32_t UnlockItemCount() const { return DeployAt(UnLockItemId, 1, "UnLockItemId"); }
    int32_t LevelUpItemId() const { return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 0, "LevelUpNeedItem")); }
    int32_t LevelUpItemCountBase() const {
        return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 1, "LevelUpNeedItem"));
    }
    int32_t LevelUpItemCountExtra() const {
        return static_cast<int32_t>(DeployAt(LevelUpNeedItem, 2, "LevelUpNeedItem"));
    }
    float LevelUpGoldBase() const { return DeployAt(LevelUpGold, 0, "LevelUpGold"); }
    float LevelUpGoldExtra() const { return DeployAt(LevelUpGold, 1, "LevelUpGold"); }

    // The unlock hint of a hero row, from this row's mission or unlock item.
    std::string GetUnLockTips(const RoleDeploy* roleDeploy) const;

    // The hero's per-level attribute table "battle/character/chr_prop_" + id, loaded on
    // first use and kept on the row; null (logged, tried again next time) when missing.
    TableT<CharacterPropDeploy> PropsTable();

private:
    TableT<CharacterPropDeploy> _propsTable;
};

// A player level. Table "ui/role/level".
class LevelDeploy : public Conditionable {
    ENGINE_TYPE(LevelDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t NeedExp = 0;  // total experience for that level

    // The level of an experience total; 1 below every row.
    static int32_t GetLevelByExp(int32_t exp);
};

// The gun a new profile starts with. Table "battle/default_equip/default_equip" (row 1).
class DefaultEquipDeploy : public Conditionable {
    ENGINE_TYPE(DefaultEquipDeploy, Conditionable)
public:
    int32_t Id = 0;
    int32_t GunItemId = 0;

    static DefaultEquipDeploy* Deploy();
};

// The gold of a new profile. Table "ui/defaultData/defaultData" (row 1).
class DefaultDataDeploy : public Conditionable {
    ENGINE_TYPE(DefaultDataDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t DefaultGold = 0;

    static DefaultDataDeploy* Deploy();
};
