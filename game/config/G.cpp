/*
 * Forwards text and sprite-name lookups to the single LanguageMgr instance, each passing its own
 * HOTFIX_STATIC line first.
 */
#include "game/config/G.h"

#include "engine/script/Hotfix.h"
#include "game/config/LanguageMgr.h"

std::string G::R(std::string_view locID) {
    HOTFIX_STATIC(G, R, locID);
    return LanguageMgr::GetInstance()->GetLocalizedString(locID);
}

std::string G::T(std::string_view spriteName) {
    HOTFIX_STATIC(G, T, spriteName);
    return LanguageMgr::GetInstance()->GetLocalizedSpriteName(spriteName);
}
