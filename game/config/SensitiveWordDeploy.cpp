/*
 * Registers the two columns that a sensitive-word row is filled from.
 */
#include "game/config/SensitiveWordDeploy.h"

ENGINE_REGISTER(SensitiveWordDeploy) {
    r.Field("id", &SensitiveWordDeploy::id);
    r.Field("key", &SensitiveWordDeploy::key);
}
