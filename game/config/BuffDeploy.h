#pragma once
// Buff records: the buff with its description and tip texts, its master (family) and
// its rogue-like configuration.
//
//   BuffDeploy* b = TableMgr::GetDeploy<BuffDeploy>(buffId);
//   std::string text = b->GetDesc(layers, false);
//   BuffMasterDeploy* master = BuffMasterDeploy::GetDeploy(b->MasterId);   // master 1 when missing

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/JsonParamCache.h"
#include "game/kernel/Conditionable.h"

// A buff. Table "battle/buff/buff".
class BuffDeploy : public Conditionable {
    ENGINE_TYPE(BuffDeploy, Conditionable)
public:
    enum class CoverType : int32_t { Cover = 0, Mutex = 1, Overlap = 2 };
    ENGINE_NESTED_ENUM(CoverType, Cover, Mutex, Overlap)
    enum class EBuffType : int32_t { Buff = 0, DeBuff = 1, Control = 2, BuffAtk = 3, BuffHp = 4, WaveBuff = 5 };
    ENGINE_NESTED_ENUM(EBuffType, Buff, DeBuff, Control, BuffAtk, BuffHp, WaveBuff)

    int32_t id = 0;
    std::string name;
    std::string desc;
    std::string descMainCity;
    std::string Icon;
    int32_t MasterId = 0;
    int32_t autoSelectSort = 0;
    std::string BuffTips;
    ::BuffDeploy::CoverType coverType{};
    ::BuffDeploy::EBuffType BuffType{};
    float cd = 0;
    float duration = 0;
    std::string effect;
    std::string removeEffect;
    ::CommonSlot effectSlot{};
    ::EBuffAttrType AttrClass{};
    std::string AttrParam;
    int32_t layerLimit = 0;

    // AttrParam parsed into the parameter class of the effect class of AttrClass.
    BuffAttr::Param* GetAttrParams();
    // The tip text for the active hero; "" (logged) without a hero, BuffTips without
    // parameters. Only Overlap buffs pass their layer count, clamped to 1..layerLimit.
    std::string GetBuffTips(int32_t layerCount);
    // The description: descMainCity without a hero, desc without parameters; layers as
    // in GetBuffTips.
    std::string GetDesc(int32_t layerCount, bool noEquip);

private:
    int32_t LayersFor(int32_t layerCount) const;

    JsonParamCache<BuffAttr::Param> _paramCache;
};

// A buff family: name, colour, icon and sound. Table "battle/buff/buffMaster".
class BuffMasterDeploy : public Conditionable {
    ENGINE_TYPE(BuffMasterDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string Color;
    std::string Icon;
    int32_t soundId = 0;

    // The master of id; master 1 when there is none.
    static BuffMasterDeploy* GetDeploy(int32_t id);
};

// A buff's rogue-like configuration. Table "battle/buff/buffConf".
class BuffConfDeploy : public Conditionable {
    ENGINE_TYPE(BuffConfDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t globalMaster = 0;
    int32_t rarity = 0;

    bool IsTopRarity() const { return rarity == 3; }
};
