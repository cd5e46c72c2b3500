/*
 * Registers the columns of the projectile records with the type system and gives bullets their
 * parsed extra parameters. Each registration pairs a name with a member, and that name is a string
 * of its own, so renaming a member does not rename the column. GetExtraParam then combines two of
 * the registered text columns, param and propsClass, through a cache held by the row.
 */
#include "game/config/BulletDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(BulletDeploy) {
    r.Field("id", &BulletDeploy::id);
    r.Field("model", &BulletDeploy::model);
    r.Field("scale", &BulletDeploy::scale);
    r.Field("propsClass", &BulletDeploy::propsClass);
    r.Field("acceleration", &BulletDeploy::acceleration);
    r.Field("velocity", &BulletDeploy::velocity);
    r.Field("firingRange", &BulletDeploy::firingRange);
    r.Field("bombRange", &BulletDeploy::bombRange);
    r.Field("bombEffect", &BulletDeploy::bombEffect);
    r.Field("InCoverFc", &BulletDeploy::InCoverFc);
    r.Field("InCrouchFc", &BulletDeploy::InCrouchFc);
    r.Field("hitId", &BulletDeploy::hitId);
    r.Field("hitHeadId", &BulletDeploy::hitHeadId);
    r.Field("param", &BulletDeploy::param);
    r.Field("ballistic", &BulletDeploy::ballistic);
    r.Field("ballisticClass", &BulletDeploy::ballisticClass);
    r.Field("sound_plan_id", &BulletDeploy::sound_plan_id);
    r.Field("splitOpportunity", &BulletDeploy::splitOpportunity);
    r.Field("SplitsProbability", &BulletDeploy::SplitsProbability);
    r.Field("splitCount", &BulletDeploy::splitCount);
    r.Field("splitAngle", &BulletDeploy::splitAngle);
    r.Field("splitBulletId", &BulletDeploy::splitBulletId);
    r.Field("splitDistance", &BulletDeploy::splitDistance);
    r.Field("splitTime", &BulletDeploy::splitTime);
    r.Field("doodadPossible", &BulletDeploy::doodadPossible);
    r.Field("masterDoodadId", &BulletDeploy::masterDoodadId);
    r.Field("debuffPossible", &BulletDeploy::debuffPossible);
    // A list of ids, while debuffPossible holds a single number for the whole row.
    r.Field("debuffId", &BulletDeploy::debuffId);
    r.Field("hitObstacleEffectId", &BulletDeploy::hitObstacleEffectId);
    r.Field("BreakForce", &BulletDeploy::BreakForce);
}

ENGINE_REGISTER(GrenadesDeploy) {
    r.Field("id", &GrenadesDeploy::id);
    r.Field("Name", &GrenadesDeploy::Name);
    // DamageFactor, DelayTime and BombRange are lists here, unlike the single bombRange of a
    // bullet.
    r.Field("DamageFactor", &GrenadesDeploy::DamageFactor);
    r.Field("DelayTime", &GrenadesDeploy::DelayTime);
    r.Field("BombRange", &GrenadesDeploy::BombRange);
    r.Field("InCoverFc", &GrenadesDeploy::InCoverFc);
    r.Field("InCrouchFc", &GrenadesDeploy::InCrouchFc);
    r.Field("BreakForce", &GrenadesDeploy::BreakForce);
    r.Field("GameModel", &GrenadesDeploy::GameModel);
    r.Field("ThrowType", &GrenadesDeploy::ThrowType);
    r.Field("ActionType", &GrenadesDeploy::ActionType);
    r.Field("ActionId", &GrenadesDeploy::ActionId);
    r.Field("HpPer", &GrenadesDeploy::HpPer);
    r.Field("DeadBoomAtk", &GrenadesDeploy::DeadBoomAtk);
}

ENGINE_REGISTER(GrenadesActionDeploy) {
    r.Field("id", &GrenadesActionDeploy::id);
    r.Field("bombEffect", &GrenadesActionDeploy::bombEffect);
    r.Field("hitId", &GrenadesActionDeploy::hitId);
    r.Field("BuffId", &GrenadesActionDeploy::BuffId);
}

// Adds no columns: the data members of this record are those it inherits from
// GrenadesActionDeploy.
ENGINE_REGISTER(NormalBoomActionDeploy) {}

BaseBullet::Param* BulletDeploy::GetExtraParam() {
    HOTFIX(BulletDeploy, GetExtraParam);
    // propsClass selects the type that param is parsed for, so the two columns must fit each
    // other. The label names the row in error messages: id 12 gives "bullet row 12". The cache
    // belongs to this row and is not registered as a column.
    return _paramCache.GetOrDefault(param, Common::GetType(propsClass), "bullet row " + std::to_string(id),
                                    JsonParamCache<BaseBullet::Param>::DbgError);
}
