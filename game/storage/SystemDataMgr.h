#pragma once
// The player's system settings. Only the language setting exists so far, held in memory;
// the stored settings file comes with the storage layer.

#include "game/config/LanguageMgr.h"
#include "game/config/LanguageType.h"

class SystemDataMgr {
public:
    // The stored language setting; a new installation starts with English.
    static LanguageType CurrentLanguage() { return currentLanguage_; }
    // A different value is stored and switches the game's language; the same value does
    // nothing.
    static void SetCurrentLanguage(LanguageType value) {
        if (value == currentLanguage_) return;
        currentLanguage_ = value;
        LanguageMgr::GetInstance()->NotifySwitchLanguage();
    }

private:
    inline static LanguageType currentLanguage_ = LanguageType::English;
};
