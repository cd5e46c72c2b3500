#pragma once
// The stored game data as a whole: the start-up load and per-frame save tick of the
// records, the account commands of the game server ("login", "save", "plat", "rename")
// and the support upload service (raw record files on request, and error copies).
//
//   SaveDataMgr::Login(ApplicationUtility::GetDeviceId(), [](bool ok) { ... });
//   SaveDataMgr::Upload([](bool ok) { ... });
//
// Every callback runs on the main thread, at most once. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Bytes.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"

class EquipsSourceData;
class MailData;

class SaveDataMgr {
public:
    static constexpr const char* DataNamePlayer = "DATA_PLAYER_01";
    static constexpr const char* DataNameSystem = "DATA_SYSATEM_04";
    static constexpr const char* DataNameEquip = "DATA_EQUIP_02";
    static constexpr const char* DataNameMail = "DATA_MAIL_02";
    static constexpr const char* DataNameMission = "DATA_MISSION_02";
    static constexpr const char* DataNameCheckPoint = "DATA_CHECKPOINT_01";

    // Appended to the save text before it is hashed for "sign". The game server knows
    // it too. Every client carries it, so the sign only catches a save damaged on the
    // way; it does not stop a player from forging one.
    static constexpr const char* SignSalt = "k3v";

    // The whole save as the game server keeps it.
    class ServerData {
    public:
        std::unique_ptr<PlayerData> playerData;
        std::unique_ptr<EquipsSourceData> equipData;
        std::unique_ptr<MailData> mailData;

        ServerData();
        ~ServerData();
        // {"playerData":…,"equipData":…,"mailData":…}; a missing record is null.
        std::string ToJson() const;
        // Null (with the reason) unless the text is an object with all three records.
        static std::unique_ptr<ServerData> FromJson(const std::string& text, std::string* error);
    };

    using BoolCallback = std::function<void(bool)>;
    using PlatCallback = std::function<void(bool ok, const std::string& a, const std::string& b, bool hasBindDb)>;
    using RenameCallback = std::function<void(bool ok, const std::string& text)>;

    static void PreloadGameData();
    static void Update();

    static void Login(const std::string& name, BoolCallback callback);
    static void Upload(BoolCallback callback);
    // idToken: the sign-in's token proving plat_uid, sent for the server to check.
    static void PlatLogin(const std::string& plat_uid, const std::string& platName, const std::string& idToken,
                          PlatCallback callback);
    static void Rename(const std::string& name, const std::string& sign, RenameCallback callback);
    static void ClearAllData();

    // The signature of a save text: MD5 of the text followed by SignSalt.
    static std::string Sign(const std::string& text);

    static void TryUploadData();
    static void UploadErrors();
    static void SaveServerData();
    static void CheckNeedUpload(BoolCallback backAction);
    static void UploadData(const std::string& name, const std::string& path, const std::string& prefix,
                           std::function<void()> callback);
    static void DoUploadData(const std::string& keyName);
    static void TryUploadErrData(const std::string& keyName);
    // The file unscrambled and gzip-compressed; nullopt (logged) when it cannot be read.
    static std::optional<engine::Bytes> GetUploadData(const std::string& path);

    static inline int64_t updates = 0;
    // Called by every tick when set (tests see the order of the world tick).
    static inline std::function<void()> OnUpdate;
};
