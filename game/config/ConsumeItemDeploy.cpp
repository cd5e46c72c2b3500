/*
 * Binds the columns of three battle record classes to their fields and turns a row's Params text
 * into a typed parameter object on request. Each getter resolves the class named in its row to a
 * type and passes it with the text to the cache held by that row. The first two getters share one
 * error handler, while battle words use their own.
 */
#include "game/config/ConsumeItemDeploy.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(ConsumeItemDeploy) {
    r.Field("id", &ConsumeItemDeploy::id);
    r.Field("Class", &ConsumeItemDeploy::Class);
    r.Field("Params", &ConsumeItemDeploy::Params);
    r.Field("Factor", &ConsumeItemDeploy::Factor);
}

ENGINE_REGISTER(PropDeploy) {
    r.Field("Id", &PropDeploy::Id);
    r.Field("Name", &PropDeploy::Name);
    r.Field("ClassName", &PropDeploy::ClassName);
    r.Field("Duration", &PropDeploy::Duration);
    r.Field("EntityModel", &PropDeploy::EntityModel);
    r.Field("Params", &PropDeploy::Params);
    r.Field("DeadEffect", &PropDeploy::DeadEffect);
    r.Field("HitId", &PropDeploy::HitId);
    r.Field("HitDieId", &PropDeploy::HitDieId);
}

ENGINE_REGISTER(BattleWordDeploy) {
    r.Field("id", &BattleWordDeploy::id);
    r.Field("Rarity", &BattleWordDeploy::Rarity);
    r.Field("Desc", &BattleWordDeploy::Desc);
    r.Field("RandomValue", &BattleWordDeploy::RandomValue);
    r.Field("WordClass", &BattleWordDeploy::WordClass);
    r.Field("Params", &BattleWordDeploy::Params);
    r.Field("BodyEffect", &BattleWordDeploy::BodyEffect);
}

ConsumeItemBase::Param* ConsumeItemDeploy::GetExtraParam() {
    HOTFIX(ConsumeItemDeploy, GetExtraParam);
    return _paramCache.Get(Params, ConsumeItemBase::FindClass(Class), JsonParamCache<ConsumeItemBase::Param>::DbgError);
}

Prop::Param* PropDeploy::GetParam() {
    HOTFIX(PropDeploy, GetParam);
    return _paramCache.Get(Params, Common::GetType(ClassName), JsonParamCache<Prop::Param>::DbgError);
}

BattleWord::Param* BattleWordDeploy::GetExtraParam() {
    HOTFIX(BattleWordDeploy, GetExtraParam);
    // The label puts the row into the error text: id 12 gives "battle word row 12".
    return _paramCache.GetOrDefault(Params, Common::GetType(WordClass), "battle word row " + std::to_string(id),
                                    [this](const std::string& error) {
                                        // The flag belongs to the row object, so a row logs its
                                        // first error only, while other rows still log theirs.
                                        if (_paramErrorReported) return;
                                        _paramErrorReported = true;
                                        Dbg::LogError(error);
                                    });
}
