/*
 * Binds the language table's columns to the record's fields, with the key column ID registered
 * first.
 */
#include "game/config/LanguageDeploy.h"

ENGINE_REGISTER(LanguageDeploy) {
    r.Field("ID", &LanguageDeploy::ID);
    r.Field("LocID", &LanguageDeploy::LocID);
    r.Field("SimpleCN", &LanguageDeploy::SimpleCN);
    r.Field("TranditionalCN", &LanguageDeploy::TranditionalCN);
    r.Field("English", &LanguageDeploy::English);
}
