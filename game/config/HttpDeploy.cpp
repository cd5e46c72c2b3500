/*
 * Pairs the five data members of HttpDeploy with the names they are reached by.
 */
#include "game/config/HttpDeploy.h"

ENGINE_REGISTER(HttpDeploy) {
    r.Field("id", &HttpDeploy::id);
    r.Field("name", &HttpDeploy::name);
    r.Field("addr", &HttpDeploy::addr);
    r.Field("logaddr", &HttpDeploy::logaddr);
    r.Field("data_upload", &HttpDeploy::data_upload);
}
