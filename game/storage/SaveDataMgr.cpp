/*
 * Loads the player's records at start, drives their periodic saves, and exchanges them with the
 * game server as one signed JSON text. Login brings records in, Upload sends the ones in memory,
 * and PlatLogin and Rename deal with the account name; their results arrive through callbacks. A
 * downloaded save is read completely before any record is replaced, so a bad answer leaves the
 * current ones alone. A separate path posts the stored files, or the error copies kept beside
 * them, to a support address taken from the tables.
 */
#include "game/storage/SaveDataMgr.h"

#include <charconv>

#include "engine/core/Guid.h"
#include "engine/core/Utf8.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Base64.h"
#include "engine/text/File.h"
#include "engine/text/Gzip.h"
#include "game/boot/FileUtility.h"
#include "game/config/HttpDeploy.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/Http.h"
#include "game/storage/JsonFields.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"

namespace {

using Json = jsonfields::Json;

constexpr int32_t kUploadTimeout = 60;

std::string NetFailed() { return LanguageMgr::instance()->GetLocalizedString("网络连接失败"); }

// A number, or a text holding exactly one.
std::optional<int64_t> ReadInt(const Json& j) {
    // Accepts 12 and "12" alike, and cuts a fraction off, so 2.9 gives 2. Text must be used up to
    // its last character: "12a", " 12" and an empty text all give nullopt.
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) return static_cast<int64_t>(j.get<double>());
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    int64_t v = 0;
    auto [at, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || at != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// The answer of "login", "plat" or "rename" as a JSON array with its code; nullopt
// (logged) when it is not one.
std::optional<std::pair<Json, int64_t>> ReadAnswer(const char* command, const std::string& text) {
    // With exceptions switched off, unreadable text gives a discarded value that is not an array,
    // so it ends in the same error branch as an answer of the wrong shape.
    Json j = Json::parse(text, nullptr, false);
    std::optional<int64_t> code;
    if (j.is_array() && !j.empty()) code = ReadInt(j[0]);
    if (!code) {
        Dbg::LogError(std::string("net ") + command + ": the answer is not a JSON array with a code");
        return std::nullopt;
    }
    // The array is returned whole with the code still at index 0, so the callers' own items start
    // at index 1.
    return std::make_pair(std::move(j), *code);
}

// Missing and null items both become an empty text, and other values their JSON form. A number 1
// and a text "1" therefore read the same, which the flag in PlatLogin relies on.
std::string ItemText(const Json& answer, size_t index) {
    if (index >= answer.size()) return {};
    const Json& item = answer[index];
    if (item.is_string()) return item.get<std::string>();
    if (item.is_null()) return {};
    return item.dump();
}

// Without this address the support check answers no and the support uploads do nothing.
std::optional<std::string> SupportUrl() {
    HttpDeploy* row = TableMgr::GetDeploy<HttpDeploy>(1);
    if (!row || row->data_upload.empty()) {
        Dbg::LogWarning("support upload: no data_upload address");
        return std::nullopt;
    }
    return row->data_upload;
}

// Stored profile, equipment and mail records from a downloaded save. Equipment and mail
// first, the profile last: a profile is what makes the next start upload instead of
// logging in, so a kill between the writes only leads to logging in again.
void InstallSave(SaveDataMgr::ServerData& save, const std::string& name) {
    // All three pointers must be set here; ServerData::FromJson returns a save only when they are.
    EquipDataMgr::SetData(save.equipData.get());
    MailDataMgr::Data(*save.mailData);
    // The name that just logged in replaces the one inside the save. It has to be set before
    // SetData, which copies the profile.
    save.playerData->Name = name;
    PlayerDataMgr::SetData(save.playerData.get());
    PlayerDataMgr::SavePlayerData();
    EquipDataMgr::SaveEquipData();
    MailDataMgr::SaveMailData();
    MissionDataMgr::ClearMissionData();
}

}  // namespace

// The record types must be complete where their unique_ptr members are destroyed, and the includes
// above make them so.
SaveDataMgr::ServerData::ServerData() = default;
SaveDataMgr::ServerData::~ServerData() = default;

// Each record's own JSON is parsed again so that it nests as an object instead of an escaped text.
// A missing record becomes null, which FromJson refuses.
std::string SaveDataMgr::ServerData::ToJson() const {
    HOTFIX(SaveDataMgr::ServerData, ToJson);
    Json j = Json::object();
    j["playerData"] = playerData ? Json::parse(playerData->ToJson()) : Json(nullptr);
    j["equipData"] = equipData ? Json::parse(equipData->ToJson()) : Json(nullptr);
    j["mailData"] = mailData ? Json::parse(mailData->ToJson()) : Json(nullptr);
    return j.dump();
}

// All or nothing: the first record that is missing or unreadable ends the read with a null result,
// and the reason names the record that failed its own reader.
std::unique_ptr<SaveDataMgr::ServerData> SaveDataMgr::ServerData::FromJson(const std::string& text,
                                                                           std::string* error) {
    HOTFIX_STATIC(SaveDataMgr::ServerData, FromJson, text, error);
    auto fail = [error](std::string why) -> std::unique_ptr<ServerData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    auto d = std::make_unique<ServerData>();
    std::string why;
    // An absent member and one that is not an object, such as null, are treated alike.
    auto member = [&j](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() || !it->is_object() ? nullptr : &*it;
    };
    const Json* player = member("playerData");
    const Json* equip = member("equipData");
    const Json* mail = member("mailData");
    if (!player || !equip || !mail) return fail("a record is missing");
    if (!(d->playerData = PlayerData::FromJson(player->dump(), &why))) return fail("playerData: " + why);
    if (!(d->equipData = EquipsSourceData::FromJson(equip->dump(), &why))) return fail("equipData: " + why);
    if (!(d->mailData = MailData::FromJson(mail->dump(), &why))) return fail("mailData: " + why);
    return d;
}

void SaveDataMgr::PreloadGameData() {
    HOTFIX_STATIC(SaveDataMgr, PreloadGameData);
    engine::Log::Info("SaveDataMgr.PreloadGameData");
    PlayerDataMgr::LoadPlayerData();
    // A file on disk but no profile in memory means the record could not be read. On a first start
    // neither file exists, and nothing is set aside.
    const bool profileStored = engine::File::Exists(LocalStorage::GetKeyPath(DataNamePlayer)) ||
                               engine::File::Exists(LocalStorage::GetLastGoodPath(DataNamePlayer));
    if (!PlayerDataMgr::Data() && profileStored) {
        // The game goes on as a new player, whose records replace the stored ones: the
        // damaged profile and every record a new player writes are kept first (the mail
        // before its load, which makes a new one for a damaged record).
        LocalStorage::SetAside({DataNamePlayer, DataNameEquip, DataNameMail, DataNameMission, DataNameCheckPoint},
                               "the profile cannot be read, a new player starts");
    }
    EquipDataMgr::LoadEquipSourceData();
    // Checked again after the step above, which may have moved the equipment files aside.
    const bool equipStored = engine::File::Exists(LocalStorage::GetKeyPath(DataNameEquip)) ||
                             engine::File::Exists(LocalStorage::GetLastGoodPath(DataNameEquip));
    // This needs a profile. Without one the equipment is left for Login, which creates or installs
    // all the records together.
    if (PlayerDataMgr::Data() && !EquipDataMgr::Data() && equipStored) {
        // A profile without a readable equipment record would own no gun: the damaged record
        // is kept aside and the equipment starts as a new player's. Nothing else changes.
        LocalStorage::SetAside({DataNameEquip}, "the equipment record cannot be read, it starts as a new player's");
        // The same argument that Login passes for a new player, so both ways start with equal
        // equipment.
        EquipDataMgr::CreateEmptyData(4);
    }
    MailDataMgr::LoadMailData();
    SystemDataMgr::LoadSystemData();
}

void SaveDataMgr::Update() {
    HOTFIX_STATIC(SaveDataMgr, Update);
    ++updates;
    EquipDataMgr::Update();
    ItemMgr::Update();
    PlayerDataMgr::Update();
    MailDataMgr::Update();
    MissionDataMgr::Update();
    // The hook runs after the managers, so a change it makes is picked up by them in the next call
    // at the earliest.
    if (OnUpdate) OnUpdate();
}

std::string SaveDataMgr::Sign(const std::string& text) {
    HOTFIX_STATIC(SaveDataMgr, Sign, text);
    return FileUtility::ComputeHash(text + SignSalt);
}

// Code 2 starts a new player with the id at index 1, and code 1 carries a Base64 save there. Any
// other code keeps the local profile and succeeds only if there is one. For example, [2, 1001]
// creates player 1001 under the given name. Every failure returns before a record is touched.
void SaveDataMgr::Login(const std::string& name, BoolCallback callback) {
    HOTFIX_STATIC(SaveDataMgr, Login, name, callback);
    Dbg::Log("net login");
    Net::FormParams fields{{"name", name}, {"clientinfo", ApplicationUtility::GetClientinfo()}};
    // The lambda holds copies of the name and the callback, so it does not depend on the caller's
    // arguments still existing when the answer arrives.
    Net::Rpc("login", fields, [name, callback](bool ok, const std::string& text) {
        auto done = [&callback](bool result) {
            if (callback) callback(result);
        };
        if (!ok || text.empty()) return done(false);
        std::optional<std::pair<Json, int64_t>> answer = ReadAnswer("login", text);
        if (!answer) return done(false);
        const auto& [items, code] = *answer;
        Dbg::Log("net login code=" + std::to_string(code));
        if (code == 2) {
            // The id may be a number or a numeric text. It is checked before anything is created,
            // so an answer without it leaves the existing records in place.
            std::optional<int64_t> pid = items.size() > 1 ? ReadInt(items[1]) : std::nullopt;
            if (!pid) {
                Dbg::LogError("net login: code 2 without a player id");
                return done(false);
            }
            Dbg::Log("login-download2.1 pid:" + std::to_string(*pid));
            PlayerDataMgr::CreatePlayerData(*pid, name);
            EquipDataMgr::CreateEmptyData(4);
            MailDataMgr::CreateMailData();
        } else if (code == 1) {
            Dbg::Log("login-download1.1");
            const std::string payload = ItemText(items, 1);
            std::optional<engine::Bytes> bytes = engine::Base64Decode(payload);
            if (!bytes) {
                Dbg::LogError("net login: the save is not Base64");
                return done(false);
            }
            const std::string json(bytes->begin(), bytes->end());
            Dbg::Log("login-download1.2");
            std::string why;
            // The whole save is parsed into separate objects first; InstallSave runs only when all
            // three records were readable.
            std::unique_ptr<ServerData> save = ServerData::FromJson(json, &why);
            if (!save) {
                // The log gets the number of characters, not the text, because the text contains
                // the login name.
                Dbg::LogWarning("deserial failed" + std::to_string(engine::utf8::Count(json)));
                return done(false);
            }
            Dbg::Log("login-download1.3");
            InstallSave(*save, name);
        } else if (!PlayerDataMgr::Data()) {
            Dbg::LogError("net login: code " + std::to_string(code) + " and no profile");
            return done(false);
        }
        // Every path that gets here has a profile in place, so the values sent are those of the
        // player who is now logged in.
        const int32_t street = StreetDataMgr::GetCurrentStreetId();
        SDKUtils::InvokeReflect("OnLoginSend", {PlayerDataMgr::Gold(), PlayerDataMgr::Money(),
                                                StreetDataMgr::GetStreetPassMissionId(street)});
        done(true);
    });
}

// Sends the records as they are in memory, including changes not yet written to disk, unlike
// DoUploadData, which sends the stored file.
void SaveDataMgr::Upload(BoolCallback callback) {
    HOTFIX_STATIC(SaveDataMgr, Upload, callback);
    PlayerData* player = PlayerDataMgr::Data();
    if (!player) {
        Dbg::LogError("本地无存档,无法保存");
        if (callback) callback(false);
        return;
    }
    // A record that could not be read must not replace the server's good copy.
    if (!EquipDataMgr::Data() || !MailDataMgr::Data()) {
        Dbg::LogError("Upload: the equipment or mail record is missing, the server copy stays");
        if (callback) callback(false);
        return;
    }
    ServerData save;
    // ServerData owns its records, so it gets copies; the managers keep theirs.
    save.playerData = std::make_unique<PlayerData>(*player);
    save.equipData = std::make_unique<EquipsSourceData>(*EquipDataMgr::Data());
    save.mailData = std::make_unique<MailData>(*MailDataMgr::Data());
    // Serialised once and used for both fields, so the signature covers exactly the text that is
    // sent.
    const std::string text = save.ToJson();
    Net::FormParams fields{{"name", player->Name}, {"data", text}, {"sign", Sign(text)}};
    // Only the transport result counts here; the server's answer text is not looked at.
    Net::Rpc("save", fields, [callback](bool ok, const std::string&) {
        if (callback) callback(ok);
    });
}

// On success the callback gets items 1 and 2 as texts and whether item 3 is 1: [1, "a", "b", 1]
// gives (true, "a", "b", true). On failure the second argument tells the cause: a localized
// message when the network or the answer failed, the code as a text when the server refused, and
// nothing when there is no profile.
void SaveDataMgr::PlatLogin(const std::string& plat_uid, const std::string& platName, const std::string& idToken,
                            PlatCallback callback) {
    HOTFIX_STATIC(SaveDataMgr, PlatLogin, plat_uid, platName, idToken, callback);
    PlayerData* player = PlayerDataMgr::Data();
    if (!player) {
        Dbg::LogError("本地无存档,无法保存");
        if (callback) callback(false, "", "", false);
        return;
    }
    Net::FormParams fields{{"name", player->Name}, {"plat", platName}, {"plat_uid", plat_uid}, {"id_token", idToken}};
    Net::Rpc("plat", fields, [callback](bool ok, const std::string& text) {
        // Without a callback the request has still been sent, but its answer is dropped.
        if (!callback) return;
        if (!ok || text.empty()) return callback(false, NetFailed(), "", false);
        std::optional<std::pair<Json, int64_t>> answer = ReadAnswer("plat", text);
        if (!answer) return callback(false, NetFailed(), "", false);
        const auto& [items, code] = *answer;
        if (code != 1) return callback(false, std::to_string(code), "", false);
        callback(true, ItemText(items, 1), ItemText(items, 2), ItemText(items, 3) == "1");
    });
}

void SaveDataMgr::Rename(const std::string& name, const std::string& sign, RenameCallback callback) {
    HOTFIX_STATIC(SaveDataMgr, Rename, name, sign, callback);
    PlayerData* player = PlayerDataMgr::Data();
    if (!player) {
        Dbg::LogError("本地无存档,无法rename");
        if (callback) callback(false, "");
        return;
    }
    Net::FormParams fields{
        {"pid", std::to_string(player->Pid)}, {"name", player->Name}, {"newname", name}, {"sign", sign}};
    // The profile pointer is not captured, because SetData may replace the profile before the
    // answer arrives.
    Net::Rpc("rename", fields, [callback](bool ok, const std::string& text) {
        auto done = [&callback](bool result, const std::string& t) {
            if (callback) callback(result, t);
        };
        if (!ok || text.empty()) return done(false, NetFailed());
        std::optional<std::pair<Json, int64_t>> answer = ReadAnswer("rename", text);
        if (!answer) return done(false, NetFailed());
        const auto& [items, code] = *answer;
        if (code != 1) return done(false, std::to_string(code));
        // The name the server returns is stored, not the one that was asked for.
        const std::string newName = ItemText(items, 1);
        // Looked up again at answer time; with no profile left, the rename still counts as done
        // and only the local update is skipped.
        if (PlayerData* d = PlayerDataMgr::Data()) {
            d->Name = newName;
            PlayerDataMgr::SavePlayerData();
        }
        done(true, "");
    });
}

// No record is erased here. A new identifier is stored and logged in with, and the old records
// stay until an answer with code 1 or 2 replaces them.
void SaveDataMgr::ClearAllData() {
    HOTFIX_STATIC(SaveDataMgr, ClearAllData);
    const std::string id = engine::NewGuidText();
    LocalStorage::Write("device_id", id);
    // The identifier is a guest's only credential: the log names the player id.
    Login(id, [](bool) { Dbg::LogError("ClearAllSaveData!! pid=" + std::to_string(PlayerDataMgr::Pid())); });
}

// The support server decides: files go out only when it asks for this device.
void SaveDataMgr::TryUploadData() {
    HOTFIX_STATIC(SaveDataMgr, TryUploadData);
    CheckNeedUpload([](bool need) {
        if (need) SaveServerData();
    });
}

// Only the profile and equipment files are sent; the mail record is not part of it.
void SaveDataMgr::SaveServerData() {
    HOTFIX_STATIC(SaveDataMgr, SaveServerData);
    DoUploadData(DataNamePlayer);
    DoUploadData(DataNameEquip);
}

void SaveDataMgr::UploadErrors() {
    HOTFIX_STATIC(SaveDataMgr, UploadErrors);
    TryUploadErrData(DataNamePlayer);
    TryUploadErrData(DataNameEquip);
}

void SaveDataMgr::CheckNeedUpload(BoolCallback backAction) {
    HOTFIX_STATIC(SaveDataMgr, CheckNeedUpload, backAction);
    std::optional<std::string> url = SupportUrl();
    if (!url) {
        if (backAction) backAction(false);
        return;
    }
    Http::FormParams fields{{"op", "1"}, {"devid", ApplicationUtility::GetDeviceId()}};
    Http::AsyncPost(
        *url, fields,
        [backAction](const std::string& body, const std::string&, const std::string& error) {
            // Only a body of exactly "1" without an error means yes, so a failed request or any
            // other answer uploads nothing.
            if (backAction) backAction(error.empty() && body == "1");
        },
        kUploadTimeout);
}

// Sends the file last written, so changes still waiting for a save are not in it.
void SaveDataMgr::DoUploadData(const std::string& keyName) {
    HOTFIX_STATIC(SaveDataMgr, DoUploadData, keyName);
    Dbg::Log("SaveServerData once for " + keyName);
    UploadData(keyName, LocalStorage::GetKeyPath(keyName), "", nullptr);
}

void SaveDataMgr::TryUploadErrData(const std::string& keyName) {
    HOTFIX_STATIC(SaveDataMgr, TryUploadErrData, keyName);
    const std::string path = LocalStorage::GetErrKeyPath(keyName);
    // No error copy means there is nothing to report for this record.
    if (!engine::File::Exists(path)) return;
    Dbg::Log("UploadErrors once for " + keyName);
    // The copy is deleted only after a post that ended without an error. A failed post leaves it
    // on disk for the next call of UploadErrors.
    UploadData(keyName, path, std::string(LocalStorage::ErrPrefix), [path] {
        if (engine::IoStatus s = engine::File::Delete(path); !s)
            Dbg::LogWarning("UploadErrors: could not delete the error copy: " + s.error);
    });
}

// The prefix keeps an error copy apart from the normal record under the server's file name, as
// DoUploadData passes an empty one. The callback runs on success only, and the caller is not told
// of a failure.
void SaveDataMgr::UploadData(const std::string& name, const std::string& path, const std::string& prefix,
                             std::function<void()> callback) {
    HOTFIX_STATIC(SaveDataMgr, UploadData, name, path, prefix, callback);
    std::optional<std::string> url = SupportUrl();
    if (!url) return;
    // A file that cannot be read is skipped; the other uploads go on.
    std::optional<engine::Bytes> data = GetUploadData(path);
    if (!data) return;
    // op 0 delivers a file, while op 1 in CheckNeedUpload only asks whether one is wanted.
    Http::FormParams fields{{"op", "0"},
                            {"devid", ApplicationUtility::GetDeviceId()},
                            {"fname", prefix + name + ".zip"},
                            {"data", engine::Base64Encode(*data)}};
    Http::AsyncPost(
        *url, fields,
        [callback](const std::string&, const std::string&, const std::string& error) {
            if (!error.empty()) {
                Dbg::LogWarning("网络不通 " + error);
                return;
            }
            if (callback) callback();
        },
        kUploadTimeout);
}

// Reads the whole file into memory and returns it compressed with gzip; nullopt means it could not
// be read, which UploadData takes as a reason to skip it.
std::optional<engine::Bytes> SaveDataMgr::GetUploadData(const std::string& path) {
    HOTFIX_STATIC(SaveDataMgr, GetUploadData, path);
    engine::IoResult<engine::Bytes> file = engine::File::ReadAllBytes(path);
    if (!file) {
        Dbg::LogError("GetUploadData: cannot read " + path + ": " + file.error);
        return std::nullopt;
    }
    return engine::GzipCompress(FileUtility::CopyTo(file.value));
}
