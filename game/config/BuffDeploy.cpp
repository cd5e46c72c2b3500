/*
 * Binds the three buff tables to their records and builds the buff texts shown to the player. Both
 * text methods follow the same path: find the active hero, get the parsed effect parameters, then
 * let the parameter object write the text from the clamped layer count. Each missing piece falls
 * back to a plain column or an empty string. The parsed parameters are kept in the record's cache
 * and shared by both methods.
 */
#include "game/config/BuffDeploy.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(BuffDeploy) {
    r.Field("id", &BuffDeploy::id);
    r.Field("name", &BuffDeploy::name);
    r.Field("desc", &BuffDeploy::desc);
    r.Field("descMainCity", &BuffDeploy::descMainCity);
    r.Field("Icon", &BuffDeploy::Icon);
    r.Field("MasterId", &BuffDeploy::MasterId);
    r.Field("autoSelectSort", &BuffDeploy::autoSelectSort);
    r.Field("BuffTips", &BuffDeploy::BuffTips);
    r.Field("coverType", &BuffDeploy::coverType);
    r.Field("BuffType", &BuffDeploy::BuffType);
    r.Field("cd", &BuffDeploy::cd);
    r.Field("duration", &BuffDeploy::duration);
    r.Field("effect", &BuffDeploy::effect);
    r.Field("removeEffect", &BuffDeploy::removeEffect);
    r.Field("effectSlot", &BuffDeploy::effectSlot);
    r.Field("AttrClass", &BuffDeploy::AttrClass);
    r.Field("AttrParam", &BuffDeploy::AttrParam);
    r.Field("layerLimit", &BuffDeploy::layerLimit);
}

ENGINE_REGISTER(BuffMasterDeploy) {
    r.Field("id", &BuffMasterDeploy::id);
    r.Field("name", &BuffMasterDeploy::name);
    r.Field("Color", &BuffMasterDeploy::Color);
    r.Field("Icon", &BuffMasterDeploy::Icon);
    r.Field("soundId", &BuffMasterDeploy::soundId);
}

ENGINE_REGISTER(BuffConfDeploy) {
    r.Field("id", &BuffConfDeploy::id);
    r.Field("globalMaster", &BuffConfDeploy::globalMaster);
    r.Field("rarity", &BuffConfDeploy::rarity);
}

BuffAttr::Param* BuffDeploy::GetAttrParams() {
    HOTFIX(BuffDeploy, GetAttrParams);
    // Once the cache is filled, AttrParam and AttrClass are not read again here.
    if (_paramCache) return _paramCache.Cached();
    // An empty column has no parameters and asks for no effect class (no log).
    if (AttrParam.empty()) return nullptr;
    return _paramCache.Get(AttrParam, BuffAttr::GetType(AttrClass), JsonParamCache<BuffAttr::Param>::EngineError);
}

// Buffs that don't overlap count as one layer, whatever is passed. For an Overlap buff with
// layerLimit 5, a count of 0 gives 1, 3 gives 3 and 9 gives 5.
int32_t BuffDeploy::LayersFor(int32_t layerCount) const {
    HOTFIX(BuffDeploy, LayersFor, layerCount);
    if (coverType != CoverType::Overlap) return 1;
    // Lower bound first, as the clamp of the original rules: with layerLimit < 1 a
    // count above the limit gives the limit.
    if (layerCount < 1) return 1;
    // With layerLimit 0, a count of 2 gives 0 here, while a count of 0 has already returned 1.
    if (layerCount > layerLimit) return layerLimit;
    return layerCount;
}

std::string BuffDeploy::GetBuffTips(int32_t layerCount) {
    HOTFIX(BuffDeploy, GetBuffTips, layerCount);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) {
        engine::Log::Error("Buff Deploy GetBuffTips  ActiveCharacter  == null!!");
        return std::string();
    }
    BuffAttr::Param* p = GetAttrParams();
    if (!p) return BuffTips;
    // The parameter object gets the unclamped layerLimit beside the clamped count, for every cover
    // type.
    return p->GetBuffTips(this, hero, LayersFor(layerCount), layerLimit);
}

std::string BuffDeploy::GetDesc(int32_t layerCount, bool noEquip) {
    HOTFIX(BuffDeploy, GetDesc, layerCount, noEquip);
    Creature* hero = GamePlayer::ActiveCharacter();
    // Having no hero is an ordinary case here, so nothing is logged, and the parameters are not
    // parsed.
    if (!hero) return descMainCity;
    BuffAttr::Param* p = GetAttrParams();
    if (!p) return desc;
    return p->GetDesc(this, hero, LayersFor(layerCount), layerLimit, noEquip);
}

BuffMasterDeploy* BuffMasterDeploy::GetDeploy(int32_t id) {
    HOTFIX_STATIC(BuffMasterDeploy, GetDeploy, id);
    if (BuffMasterDeploy* d = TableMgr::GetDeploy<BuffMasterDeploy>(id)) return d;
    // When row 1 is missing too, the caller gets whatever TableMgr returns for it.
    return TableMgr::GetDeploy<BuffMasterDeploy>(1);
}
