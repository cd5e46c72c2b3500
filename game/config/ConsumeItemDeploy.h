#pragma once
// Battle item records: consumables taken into a fight, scene props and battle words.
//
//   ConsumeItemDeploy* c = TableMgr::GetDeploy<ConsumeItemDeploy>(id);
//   ConsumeItemBase::Param* p = c->GetExtraParam();   // Params parsed for Class

#include <cstdint>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/JsonParamCache.h"
#include "game/hero/ConsumeItemBase.h"
#include "game/kernel/Conditionable.h"

// A consumable. Table "battle/item/consume_item".
class ConsumeItemDeploy : public Conditionable {
    ENGINE_TYPE(ConsumeItemDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Class;
    std::string Params;
    float Factor = 0;

    // Params parsed into the parameter class of the class named in Class.
    ConsumeItemBase::Param* GetExtraParam();

private:
    JsonParamCache<ConsumeItemBase::Param> _paramCache;
};

// A scene prop. Table "battle/prop/prop_list".
class PropDeploy : public Conditionable {
    ENGINE_TYPE(PropDeploy, Conditionable)
public:
    int32_t Id = 0;
    std::string Name;
    std::string ClassName;
    float Duration = 0;
    std::string EntityModel;
    std::string Params;
    std::string DeadEffect;
    int32_t HitId = 0;
    int32_t HitDieId = 0;

    // Params parsed into the parameter class of the class named in ClassName.
    Prop::Param* GetParam();

private:
    JsonParamCache<Prop::Param> _paramCache;
};

// A battle word (gun affix). Table "battle/battle_words/battle_words".
class BattleWordDeploy : public Conditionable {
    ENGINE_TYPE(BattleWordDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Rarity = 0;
    std::string Desc;
    float RandomValue = 0;
    std::string WordClass;
    std::string Params;
    std::string BodyEffect;

    // Params parsed into the parameter class of the class named in WordClass; the defaults
    // of a kind's own parameter class for an empty column (reported once for the row).
    BattleWord::Param* GetExtraParam();

private:
    JsonParamCache<BattleWord::Param> _paramCache;
    bool _paramErrorReported = false;
};
