/*
 * Keeps one settings record in memory and moves it between that copy and its stored JSON text. The
 * first Data() call loads it; a missing, empty or unreadable text leads to CreateSystemData, which
 * fills in device defaults and saves them. Parsing trouble is thrown inside the FromJson methods
 * and turned into null by SystemData::FromJson, so LoadSystemData has one failure to handle. A
 * flag set by CurrentLanguage holds back the language notice while the record is being created on
 * its behalf.
 */
#include "game/storage/SystemDataMgr.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Paths.h"
#include "game/config/LanguageMgr.h"
#include "game/kernel/Dbg.h"
#include "game/platform/SystemInfoUtils.h"
#include "game/storage/LocalStorage.h"

jsonfields::Json GameSettingData::ToJson() const {
    HOTFIX(GameSettingData, ToJson);
    // Enums are stored as their numbers, so renumbering an enumerator changes the meaning of
    // records already on devices.
    jsonfields::Json j{{"MusicVolume", MusicVolume},
                       {"AudioVolume", AudioVolume},
                       {"AimMoveSpeedFac", AimMoveSpeedFac},
                       {"AimMoveSpeedFacSniper", AimMoveSpeedFacSniper},
                       {"Shake", Shake},
                       {"Fps30Mode", Fps30Mode},
                       {"AimAssist", static_cast<int32_t>(AimAssist)},
                       {"DefaultQuality", static_cast<int32_t>(DefaultQuality)},
                       {"Resolution", static_cast<int32_t>(Resolution)},
                       {"EnableShadow", EnableShadow},
                       {"CurrentLanguage", static_cast<int32_t>(CurrentLanguage)}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

void GameSettingData::FromJson(const jsonfields::Json& j) {
    HOTFIX(GameSettingData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("SettingData is not an object");
    using jsonfields::Get;
    Get(j, "MusicVolume", MusicVolume);
    Get(j, "AudioVolume", AudioVolume);
    Get(j, "AimMoveSpeedFac", AimMoveSpeedFac);
    Get(j, "AimMoveSpeedFacSniper", AimMoveSpeedFacSniper);
    Get(j, "Shake", Shake);
    Get(j, "Fps30Mode", Fps30Mode);
    Get(j, "AimAssist", AimAssist);
    Get(j, "DefaultQuality", DefaultQuality);
    Get(j, "Resolution", Resolution);
    Get(j, "EnableShadow", EnableShadow);
    Get(j, "CurrentLanguage", CurrentLanguage);
    // A new member needs an entry in ToJson, a read above and its name in this list; left out
    // here, it would also be collected as unknown.
    unknownMembers = jsonfields::Unknown(
        j, {"MusicVolume", "AudioVolume", "AimMoveSpeedFac", "AimMoveSpeedFacSniper", "Shake", "Fps30Mode", "AimAssist",
            "DefaultQuality", "Resolution", "EnableShadow", "CurrentLanguage"});
}

std::string SystemData::ToJson() const {
    HOTFIX(SystemData, ToJson);
    jsonfields::Json j{
        {"LatestFileNo", LatestFileNo}, {"ContiuneFileNo", ContiuneFileNo}, {"SettingData", SettingData.ToJson()}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j.dump();
}

std::unique_ptr<SystemData> SystemData::FromJson(const std::string& text, std::string* error) {
    HOTFIX_STATIC(SystemData, FromJson, text, error);
    // Bad JSON and members of a wrong kind both end in the catch below; the half-filled record is
    // freed and none of it reaches the caller.
    try {
        const jsonfields::Json j = jsonfields::Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        auto data = std::make_unique<SystemData>();
        jsonfields::Get(j, "LatestFileNo", data->LatestFileNo);
        jsonfields::Get(j, "ContiuneFileNo", data->ContiuneFileNo);
        // An absent or null SettingData keeps the defaults of GameSettingData, while one that is
        // not an object, such as 5, throws and makes the whole record unreadable.
        if (auto it = j.find("SettingData"); it != j.end() && !it->is_null()) data->SettingData.FromJson(*it);
        data->unknownMembers = jsonfields::Unknown(j, {"LatestFileNo", "ContiuneFileNo", "SettingData"});
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

bool SystemDataMgr::HasStorage() {
    HOTFIX_STATIC(SystemDataMgr, HasStorage);
    return !engine::Paths::PersistentPath().empty();
}

SystemData* SystemDataMgr::Data() {
    HOTFIX_STATIC(SystemDataMgr, Data);
    if (!_data) LoadSystemData();
    return _data.get();
}

void SystemDataMgr::LoadSystemData() {
    HOTFIX_STATIC(SystemDataMgr, LoadSystemData);
    std::optional<std::string> text = HasStorage() ? LocalStorage::TryRead<std::string>(Key) : std::nullopt;
    if (!text || text->empty()) {
        CreateSystemData();
        return;
    }
    std::string error;
    std::unique_ptr<SystemData> data = SystemData::FromJson(*text, &error);
    if (!data) {
        // Keep what was there for the support upload; the device starts from the defaults.
        Dbg::LogError(std::string("unreadable ") + Key + ", using the defaults: " + error);
        // Marking comes before CreateSystemData, whose save writes to this same key.
        LocalStorage::MarkErrorData(Key);
        CreateSystemData();
        return;
    }
    _data = std::move(data);
}

void SystemDataMgr::CreateSystemData() {
    HOTFIX_STATIC(SystemDataMgr, CreateSystemData);
    auto data = std::make_unique<SystemData>();
    data->LatestFileNo = 1;
    data->ContiuneFileNo = 1;
    GameSettingData& s = data->SettingData;
    s.DefaultQuality = static_cast<XGameSetting::EQuality>(SystemInfoUtils::GetDefaultQuailty());
    s.Resolution = static_cast<XGameSetting::EnumResolution>(SystemInfoUtils::GetDefaultResolution());
    s.EnableShadow = SystemInfoUtils::GetDefaultShadow();
    s.CurrentLanguage = GetDefaultSystemLang();
    // The record is in place before the save and the notice: SaveSystemData does nothing while
    // _data is null, and a listener asking for the language finds this record instead of starting
    // another load.
    _data = std::move(data);
    SaveSystemData();
    // The language manager reading the language for the first time applies it itself.
    if (!readingLanguage_) LanguageMgr::GetInstance()->NotifySwitchLanguage();
}

void SystemDataMgr::SaveSystemData() {
    HOTFIX_STATIC(SystemDataMgr, SaveSystemData);
    if (!_data) return;
    if (HasStorage()) LocalStorage::Write(Key, _data->ToJson());
    Dbg::Log("Save SystemData!");
}

LanguageType SystemDataMgr::CurrentLanguage() {
    HOTFIX_STATIC(SystemDataMgr, CurrentLanguage);
    if (!_data) {
        // A record created inside this call must not notify the language manager, which may be the
        // one asking; the flag is down again before the value is returned.
        readingLanguage_ = true;
        Data();
        readingLanguage_ = false;
    }
    return Data()->SettingData.CurrentLanguage;
}

void SystemDataMgr::SetCurrentLanguage(LanguageType value) {
    HOTFIX_STATIC(SystemDataMgr, SetCurrentLanguage, value);
    // On first use this comparison also loads the record without a notice, so setting SimpleCN on
    // a fresh device creates it with English and then notifies once, after the new value is
    // stored.
    if (value == CurrentLanguage()) return;
    Data()->SettingData.CurrentLanguage = value;
    SaveSystemData();
    LanguageMgr::GetInstance()->NotifySwitchLanguage();
}
