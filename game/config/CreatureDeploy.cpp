/*
 * Binds the shared entity and creature columns to fields by name. The creature part lists just the
 * three columns it adds, as the entity columns are registered with its base type.
 */
#include "game/config/CreatureDeploy.h"

ENGINE_REGISTER(EntityDeploy) {
    r.Field("id", &EntityDeploy::id);
    r.Field("name", &EntityDeploy::name);
    r.Field("model", &EntityDeploy::model);
    r.Field("scale", &EntityDeploy::scale);
    r.Field("entityClass", &EntityDeploy::entityClass);
    r.Field("stopDistance", &EntityDeploy::stopDistance);
    r.Field("speed", &EntityDeploy::speed);
}

ENGINE_REGISTER(CreatureDeploy) {
    r.Field("lockCreatureDieId", &CreatureDeploy::lockCreatureDieId);
    r.Field("soundPlanId", &CreatureDeploy::soundPlanId);
    r.Field("showHurtNum", &CreatureDeploy::showHurtNum);
}
