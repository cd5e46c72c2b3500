/*
 * Binds the ad settings columns to their record fields by name.
 */
#include "game/config/AdSettingDeploy.h"

ENGINE_REGISTER(AdSettingDeploy) {
    r.Field("id", &AdSettingDeploy::id);
    r.Field("minAd", &AdSettingDeploy::minAd);
}
