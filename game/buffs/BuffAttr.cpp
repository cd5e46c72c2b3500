/*
 * Makes the effect object of a buff from its kind and answers that object's questions about its
 * carrier, caster, layers and overrides. Create resolves the class through GetType, connects the
 * new object to its buff and to the row's shared parameter record, and only then runs Init. Later
 * reads go through MasterBuff, so they follow the buff's current state, and a missing buff gives
 * null, 0 or false. The row's record is borrowed, never freed here.
 */
#include "game/buffs/BuffAttr.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Common.h"

ENGINE_REGISTER(BuffAttr) { r.Nested<BuffAttr::Param>(); }
// Param keeps GetDesc pure virtual, so it is registered as abstract; only the nested records of
// concrete kinds can be instantiated.
ENGINE_REGISTER(BuffAttr::Param) { r.Abstract(); }

namespace {

std::string KindName(EBuffAttrType type) {
    return engine::EnumInfoOf<EBuffAttrType>().ToText(static_cast<int64_t>(type));
}

}  // namespace

std::string BuffAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                         int32_t maxLayerCount) {
    HOTFIX(BuffAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    return std::string();
}

std::string BuffAttr::Param::Format(const std::string& text, const std::vector<std::string>& args) {
    HOTFIX_STATIC(BuffAttr::Param, Format, text, args);
    std::string out = text;
    size_t i = 0;
    for (const std::string& arg : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        // The search resumes after the inserted text, so an argument containing its own
        // placeholder cannot loop forever. With "+{0}% x{1}" and the arguments "5" and "2", the
        // first pass gives "+5% x{1}" and the second "+5% x2".
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + arg.size()))
            out.replace(at, key.size(), arg);
    }
    return out;
}

float BuffAttr::Param::Equip(BuffDeploy* buffDeploy, Creature* master, bool noEquip) {
    HOTFIX_STATIC(BuffAttr::Param, Equip, buffDeploy, master, noEquip);
    if (noEquip || !buffDeploy || !master) return 0;
    return master->GetBuffEquipAddFactor(buffDeploy->id);
}

const engine::TypeInfo* BuffAttr::GetType(EBuffAttrType attrTypeClass) {
    HOTFIX_STATIC(BuffAttr, GetType, attrTypeClass);
    // The kind's enum name is part of the class name: LayerDot looks up "BuffLayerDotAttr".
    // Renaming either one alone breaks the lookup.
    const engine::TypeInfo* type = Common::GetPrefixType("Buff", engine::EnumName(attrTypeClass), "Attr");
    // The IsA test also turns away a class that has a matching name but does not derive from
    // BuffAttr, since Create instantiates the result as a BuffAttr.
    if (!type || !type->IsA(BuffAttr::StaticType())) {
        engine::Log::Error("buffAttrTypeClass is not exist:" + KindName(attrTypeClass));
        return nullptr;
    }
    return type;
}

std::unique_ptr<BuffAttr> BuffAttr::Create(Buff* buff, EBuffAttrType attrTypeClass, const std::string& attrParam) {
    HOTFIX_STATIC(BuffAttr, Create, buff, attrTypeClass, attrParam);
    if (!buff) {
        engine::Log::Error("Create Buff Attr Error MasterBuff is null");
        return nullptr;
    }
    if (attrTypeClass == EBuffAttrType::none) {
        engine::Log::Error("buff _deploy not has buffAttrTypeClass, buffId:" +
                           std::to_string(buff->Deploy ? buff->Deploy->id : 0));
        return nullptr;
    }
    const engine::TypeInfo* cls = GetType(attrTypeClass);
    if (!cls) {
        engine::Log::Error("Create Buff Attr Error, getType is Null : " + KindName(attrTypeClass));
        return nullptr;
    }
    std::unique_ptr<BuffAttr> attr = Common::CreateInstance<BuffAttr>(cls);
    if (!attr) {
        engine::Log::Error("Create Buff Attr Error, CreateInstance is Null : " + std::string(cls->Name()));
        return nullptr;
    }
    // The text only decides whether the row has parameters; the record itself comes from the row.
    // With empty text Params stays null, so ParamsAs gives null.
    if (!attrParam.empty() && buff->Deploy) attr->_rowParams = buff->Deploy->GetAttrParams();
    attr->Params = attr->_rowParams;
    attr->MasterBuff = buff;
    attr->_attrType = attrTypeClass;
    // Runs last because an override of Init may read Params, MasterBuff or the kind, all set just
    // above.
    attr->Init();
    return attr;
}

Creature* BuffAttr::GetMaster() const {
    HOTFIX(BuffAttr, GetMaster);
    return MasterBuff ? MasterBuff->Master.Get() : nullptr;
}

Creature* BuffAttr::GetAttacker() const {
    HOTFIX(BuffAttr, GetAttacker);
    return MasterBuff ? MasterBuff->Attacker.Get() : nullptr;
}

bool BuffAttr::ReadDynamicParam(EBuffAttrParam ep, float& value) const {
    HOTFIX(BuffAttr, ReadDynamicParam, ep, value);
    // The kind is part of the key, so an override written for another kind is not found here. A
    // null set gives false and 0.
    return BuffDynamicParam::ReadBuffAttrParam(MasterBuff ? MasterBuff->DynamicParam : nullptr, _attrType, ep, value);
}

bool BuffAttr::ReadDynamicParam(EBuffAttrParam ep, int32_t& value) const {
    HOTFIX(BuffAttr, ReadDynamicParam, ep, value);
    return BuffDynamicParam::ReadBuffAttrParam(MasterBuff ? MasterBuff->DynamicParam : nullptr, _attrType, ep, value);
}

float BuffAttr::EquipBonus() const {
    HOTFIX(BuffAttr, EquipBonus);
    Creature* master = GetMaster();
    if (!master || !MasterBuff || !MasterBuff->Deploy) return 0;
    return master->GetBuffEquipAddFactor(MasterBuff->Deploy->id);
}

int32_t BuffAttr::Layers() const {
    HOTFIX(BuffAttr, Layers);
    return MasterBuff ? MasterBuff->LayerCount : 0;
}

void BuffAttr::ResetParams() {
    HOTFIX(BuffAttr, ResetParams);
    // Only the pointer moves back. The object's own copy stays allocated, and the next EditParams
    // refills it from the row because Params no longer points at it.
    Params = _rowParams;
}
