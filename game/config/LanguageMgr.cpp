/*
 * Turns source texts into the player's language through a map from LocID to one translation, built
 * from the language table on first use. Lookups go through FindLocalized, which loads the map when
 * it is null; the other text methods build or drop that same map. The language is read only while
 * the map is being built, so a changed setting takes effect after NotifySwitchLanguage. Sprite
 * names bypass the map and get a suffix from the current setting.
 */
#include "game/config/LanguageMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

std::unique_ptr<LanguageMgr> LanguageMgr::s_instance;

namespace {

// Turns "\r\n" and a lone "\r" into one "\n" each, so "a\r\nb\rc" becomes "a\nb\nc".
std::string NormaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

LanguageMgr* LanguageMgr::GetInstance() {
    HOTFIX_STATIC(LanguageMgr, GetInstance);
    if (!s_instance) CreateInstance();
    return s_instance.get();
}

void LanguageMgr::CreateInstance() {
    HOTFIX_STATIC(LanguageMgr, CreateInstance);
    if (s_instance) return;
    // The pointer is set before Init runs, so an Init that calls GetInstance gets this object
    // instead of creating another.
    s_instance = std::make_unique<LanguageMgr>();
    s_instance->Init();
}

void LanguageMgr::DestroyInstance() {
    HOTFIX_STATIC(LanguageMgr, DestroyInstance);
    if (!s_instance) return;
    s_instance->UnInit();
    s_instance.reset();
}

bool LanguageMgr::HasInstance() {
    HOTFIX_STATIC(LanguageMgr, HasInstance);
    return s_instance != nullptr;
}

const engine::StringMap<std::string>& LanguageMgr::LoadLocationData() {
    HOTFIX(LanguageMgr, LoadLocationData);
    engine::Log::Info("start load LoadLocationData:" + std::to_string(engine::Time::RealtimeSinceStartup()));
    // An empty map counts as missing here, which is how NotifySwitchLanguage forces a rebuild by
    // clearing it.
    if (!mCurrentDic || mCurrentDic->empty()) {
        languageTab_ = TableDatabase::Load<LanguageDeploy>(std::string(TableDatabase::LanguageTable));
        // Without a language table every text shows as its key: the map stays empty (the
        // loader has logged why) and is not read again until ReLoadDict or a switch.
        auto dic = std::make_unique<engine::StringMap<std::string>>();
        dic->reserve(static_cast<size_t>(languageTab_.count()));
        const LanguageType lang = SystemDataMgr::CurrentLanguage();
        for (LanguageDeploy* d : languageTab_) {
            // The first row with a given LocID wins; later duplicates and rows without a LocID are
            // skipped.
            if (!d || d->LocID.empty() || dic->count(d->LocID)) continue;
            const std::string& text = lang == LanguageType::SimpleCN         ? d->SimpleCN
                                      : lang == LanguageType::TranditionalCN ? d->TranditionalCN
                                                                             : d->English;
            // An empty translation is stored too; FindLocalized later treats it as not found.
            dic->emplace(d->LocID, text);
        }
        mCurrentDic = std::move(dic);
    }
    isInit = true;
    engine::Log::Info("end load LoadLocationData:" + std::to_string(engine::Time::RealtimeSinceStartup()));
    return *mCurrentDic;
}

const engine::StringMap<std::string>& LanguageMgr::GetCurrentLanguageDic() {
    HOTFIX(LanguageMgr, GetCurrentLanguageDic);
    return LoadLocationData();
}

void LanguageMgr::Initialize() {
    HOTFIX(LanguageMgr, Initialize);
    if (!isInit) LoadLocationData();
}

std::string LanguageMgr::GetLocalizedString(std::string_view LocID) {
    HOTFIX(LanguageMgr, GetLocalizedString, LocID);
    const std::string* text = FindLocalized(LocID);
    return text ? *text : std::string(LocID);
}

const std::string* LanguageMgr::FindLocalized(std::string_view LocID) {
    HOTFIX(LanguageMgr, FindLocalized, LocID);
    // Only a null map triggers a load, so lookups against an empty one return at once without
    // reading the table each time.
    if (!mCurrentDic) LoadLocationData();
    const auto& dic = *mCurrentDic;
    if (dic.empty()) return nullptr;
    auto it = dic.find(LocID);
    // The exact key is tried first; the normalised copy is made only when that fails and the key
    // contains "\r".
    if (it == dic.end() && LocID.find('\r') != std::string_view::npos) it = dic.find(NormaliseLineBreaks(LocID));
    return it == dic.end() || it->second.empty() ? nullptr : &it->second;
}

void LanguageMgr::ReLoadDict() {
    HOTFIX(LanguageMgr, ReLoadDict);
    TableDatabase::UnLoad(std::string(TableDatabase::LanguageTable));
    // isInit stays true, so Initialize will not rebuild the map after this; the next lookup does,
    // because the pointer is null.
    mCurrentDic.reset();
}

// The new language must already be set in SystemDataMgr. The map is rebuilt before the UI is told,
// since texts refreshed earlier would look up the old one.
void LanguageMgr::NotifySwitchLanguage() {
    HOTFIX(LanguageMgr, NotifySwitchLanguage);
    if (mCurrentDic) mCurrentDic->clear();
    LoadLocationData();
    TableDatabase::UnLoadAll();
    XUI_Manager::OnLanguageChanged();
    if (engine::GameObject* root = XUI_Manager::OvuiRoot.Get()) {
        for (XUI_Text* text : root->GetComponentsInChildren<XUI_Text>(true)) {
            if (text->GetGameObject()->ActiveInHierarchy()) text->Refresh();
        }
    }
}

// For "title" the result is "title_en", "title_zh_tw" or, in Simplified Chinese, "title" itself.
std::string LanguageMgr::GetLocalizedSpriteName(std::string_view spriteName) {
    HOTFIX(LanguageMgr, GetLocalizedSpriteName, spriteName);
    switch (SystemDataMgr::CurrentLanguage()) {
        case LanguageType::English: return std::string(spriteName) + "_en";
        case LanguageType::TranditionalCN: return std::string(spriteName) + "_zh_tw";
        default: return std::string(spriteName);
    }
}
