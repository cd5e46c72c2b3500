#pragma once
// The device-wide record: the player's settings and the number of the next profile
// made on this device. Stored under "DATA_SYSATEM_04" as JSON, never sent to the game
// server, created with defaults from the device's graphics level on first start.
// Every change saves the whole record at once (no dirty flag).
//
//   SystemData* data = SystemDataMgr::Data();        // loaded or created on first use
//   SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
//
// Without a persistent folder (tools, table tests) the record lives in memory only.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "game/config/LanguageType.h"
#include "game/storage/JsonFields.h"
#include "game/storage/XGameSetting.h"

class GameSettingData {
public:
    float MusicVolume = 1.0f;
    float AudioVolume = 1.0f;
    float AimMoveSpeedFac = 0.0f;
    float AimMoveSpeedFacSniper = 0.0f;
    bool Shake = true;
    bool Fps30Mode = false;
    XGameSetting::EAimAssist AimAssist = XGameSetting::EAimAssist::None;
    XGameSetting::EQuality DefaultQuality = XGameSetting::EQuality::Mid;
    XGameSetting::EnumResolution Resolution = XGameSetting::EnumResolution::High;
    bool EnableShadow = true;
    LanguageType CurrentLanguage = LanguageType::English;

    jsonfields::Json ToJson() const;
    // Throws when a member has the wrong kind.
    void FromJson(const jsonfields::Json& j);

    jsonfields::Json unknownMembers;
};

class SystemData {
public:
    int32_t LatestFileNo = 1;
    int32_t ContiuneFileNo = 1;
    GameSettingData SettingData;

    std::string ToJson() const;
    // Null (with the reason) when the text is not a readable record.
    static std::unique_ptr<SystemData> FromJson(const std::string& text, std::string* error);

    jsonfields::Json unknownMembers;
};

class SystemDataMgr {
public:
    static constexpr const char* Key = "DATA_SYSATEM_04";

    // The record; loads it on first use.
    static SystemData* Data();
    // Reads the record: none or empty creates the defaults; an unreadable one is kept as
    // an error copy and replaced by the defaults.
    static void LoadSystemData();
    // A new record with the defaults; saves it and applies its language.
    static void CreateSystemData();
    // Writes the whole record ("Save SystemData!").
    static void SaveSystemData();
    static void Save(const GameSettingData& settings) { SaveSystemData(); }
    static void Save(const SystemData& data) { SaveSystemData(); }

    static LanguageType CurrentLanguage();
    // A different value is stored, saved and switches the game's language.
    static void SetCurrentLanguage(LanguageType value);
    static LanguageType GetDefaultSystemLang() { return LanguageType::English; }
    static XGameSetting::EAimAssist GetAimAssistByAB() { return XGameSetting::EAimAssist::None; }

    // Forgets the record (tests).
    static void ResetForTesting() { _data.reset(); }

private:
    static bool HasStorage();
    static inline std::unique_ptr<SystemData> _data;
    static inline bool readingLanguage_ = false;
};
