#pragma once
// The language lookup: source text (Simplified Chinese, as written in code, views and
// table cells) to the text of the player's language, from the language table.
// A missing key or an empty translation gives the source text.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/StringMap.h"
#include "game/config/LanguageDeploy.h"
#include "game/config/TableT.h"

class LanguageMgr {
public:
    virtual ~LanguageMgr() = default;
    virtual void Init() {}
    virtual void UnInit() {}

    static LanguageMgr* GetInstance();
    static LanguageMgr* instance() { return GetInstance(); }
    static void CreateInstance();
    static void DestroyInstance();
    static bool HasInstance();

    std::string GetLocalizedString(std::string_view LocID);
    // The translation kept in the map (valid until the map changes), or null when the
    // source text is to be shown.
    const std::string* FindLocalized(std::string_view LocID);
    // Builds the map for the current language when it is missing or empty.
    const engine::StringMap<std::string>& LoadLocationData();
    const engine::StringMap<std::string>& GetCurrentLanguageDic();
    void Initialize();
    // Unloads the language table and drops the map: the next lookup reads the file again.
    void ReLoadDict();
    // A language change: rebuilds the map, unloads every table, refreshes the UI.
    void NotifySwitchLanguage();
    std::string GetLocalizedSpriteName(std::string_view spriteName);

    const TableT<LanguageDeploy>& _languageTab() const { return languageTab_; }

    std::unique_ptr<engine::StringMap<std::string>> mCurrentDic;
    bool isInit = false;

private:
    TableT<LanguageDeploy> languageTab_;
    static std::unique_ptr<LanguageMgr> s_instance;
};
