/*
 * Turns an item id into a running consumable effect. Load goes from the item to its consumable
 * row, from the row's class name to a registered type, and from there to an instance that is
 * filled in and started. Each failed step logs and returns null before anything has been started.
 */
#include "game/hero/ConsumeItemBase.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(ConsumeItemBase) {
    // Kinds are found by name within this family, so one registered elsewhere cannot be loaded.
    r.Family("ConsumeItem");
    r.FamilyParam<ConsumeItemBase::Param>("ConsumeItem");
    r.Nested<ConsumeItemBase::Param>();
}
ENGINE_REGISTER(ConsumeItemBase::Param) {}

std::unique_ptr<ConsumeItemBase> ConsumeItemBase::Load(int32_t itemId, Character* hero) {
    HOTFIX_STATIC(ConsumeItemBase, Load, itemId, hero);
    ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item || item->type != EItemType::Consume) {
        Dbg::LogError("Load ConsumeItem Error, Item is not Consume, itemId:" + std::to_string(itemId));
        return nullptr;
    }
    // The consumable row is keyed by the item's tableId, not by the item id itself.
    ConsumeItemDeploy* deploy = TableMgr::GetDeploy<ConsumeItemDeploy>(item->tableId);
    if (!deploy) {
        Dbg::LogError("Load ConsumeItem Error, ConsumeDeploy  == null, consumeId:" + std::to_string(item->tableId) +
                      "  itemId:" + std::to_string(itemId));
        return nullptr;
    }
    // An unknown kind only drops this consumable: the caller goes on with the others.
    const engine::TypeInfo* type = FindClass(deploy->Class);
    if (!type) {
        Dbg::LogError("ConsumeItem 表配置了" + deploy->Class + "没有的类型,请检查配置文件");
        return nullptr;
    }
    std::unique_ptr<ConsumeItemBase> effect = Common::CreateInstance<ConsumeItemBase>(type);
    if (!effect) {
        Dbg::LogError("Load ConsumeItem Error:" + deploy->Class);
        return nullptr;
    }
    // OnInit is where the effect acts, so hero, row and parameters must be set before it. Params
    // may be null, and a kind that needs them has to check.
    effect->Master = hero;
    effect->Deploy = deploy;
    effect->Params = deploy->GetExtraParam();
    effect->OnInit();
    return effect;
}

const engine::TypeInfo* ConsumeItemBase::FindClass(const std::string& className) {
    HOTFIX_STATIC(ConsumeItemBase, FindClass, className);
    // The name comes from a downloadable table: only the consumable family is searched.
    const engine::TypeInfo* type = engine::TypeRegistry::Family("ConsumeItem").Find(className);
    // Being listed in the family is not enough: Load creates the object as a ConsumeItemBase, so
    // the type must derive from it.
    if (!type || !type->IsA(ConsumeItemBase::StaticType())) return nullptr;
    return type;
}

void ConsumeItemBase::OnInit() { HOTFIX(ConsumeItemBase, OnInit); }
