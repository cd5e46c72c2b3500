#pragma once
// The player profile: account identity, nickname and avatar, gold and diamonds,
// experience, cups, one-time flags, the counters of every mission touched, and the
// records of other managers as members. Stored under "DATA_PLAYER_01" as a JSON text.
//
//   if (PlayerData* d = PlayerDataMgr::Data()) ...;     // null until loaded or created
//   PlayerDataMgr::AddGold(-100, "shop");                // false when the balance is short
//   PlayerDataMgr::GetMissionSaveData(3)->EnterCount;    // null while there is no profile
//
// Every change marks the profile dirty; Update writes it at most once per second of game
// time (so not while the time scale is 0); setting Data writes at once. Members whose
// owners are not built yet are kept as JSON, so a save writes them back unchanged, and
// members the game does not know survive too. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "game/kernel/RelayInterval.h"
#include "game/modes/EndlessData.h"
#include "game/modes/PVPData.h"
#include "game/modes/SeasonData.h"
#include "game/modes/ShootBoxData.h"
#include "game/modes/StreetData.h"
#include "game/platform/RechargeData.h"
#include "game/progress/BoxData.h"
#include "game/progress/CommentData.h"
#include "game/progress/HeroData.h"
#include "game/progress/ShopData.h"
#include "game/progress/SignData.h"
#include "game/storage/JsonFields.h"
#include "game/storage/LockData.h"
#include "game/tutorial/GuideData.h"

// The counters of one mission (a mission row id, a street mission row id, or the
// counter slot a street mission row names).
class MissionSaveData {
public:
    int32_t BattleCount = 0;  // battles completed with the street task finished
    int32_t WaveCount = 0;    // highest wave passed
    int32_t FailCount = 0;    // battles ended without the street task finished
    int32_t EnterCount = 0;
    int32_t DieCount = 0;
    int32_t AnimMark = 0;      // arrival animations played on the street map
    int64_t TaskProgress = 0;  // the street task's progress at the last end of the mission
};

// The daily limit of feedback reports.
class FeedbackData {
public:
    int32_t feedbackDailyCount = 0;
    int32_t lastFeedbackTime = 0;
};

class PlayerData {
public:
    std::string Name;  // the login name: for a guest the device identifier, never logged
    int64_t Pid = 0;
    std::string Nick;
    int32_t FileNo = 0;
    int32_t RegVersion = 0;
    int32_t LastSaveTime = 0;
    int32_t Exp = 0;
    int32_t RoleId = 0;
    int32_t FaceId = 0;
    int32_t Cup = 0;
    int64_t Gold = 0;
    int64_t Money = 0;
    int32_t AdCount = 0;
    std::optional<engine::OrderedMap<int32_t, bool>> LifeOnceFlag;
    int32_t BattleStartCount = 0;
    // In creation order (entries are only ever added).
    engine::OrderedMap<int32_t, MissionSaveData> MissionDatas;
    // The managers' records (null: absent).
    std::optional<::StreetData> StreetData;
    std::optional<::ShopData> ShopData;
    std::optional<::HeroData> HeroData;
    std::optional<::GuideData> GuideData;
    std::optional<::LockData> LockData;
    std::optional<::EndlessData> EndlessData;
    std::optional<::PVPData> PVPData;
    std::optional<::SeasonData> SeasonData;
    std::optional<CommentData> commentData;
    std::optional<::BoxData> BoxData;
    std::optional<::SignData> SignData;
    std::optional<::RechargeData> RechargeData;
    std::optional<::FeedbackData> FeedbackData;
    std::optional<::ShootBoxData> ShootBoxData;

    // Members of the stored text that this game does not know.
    jsonfields::Json unknownMembers;

    std::string ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Null (with the reason) when the text is not a readable profile.
    static std::unique_ptr<PlayerData> FromJson(const std::string& text, std::string* error);
};

class PlayerDataMgr {
public:
    static constexpr const char* Key = "DATA_PLAYER_01";

    enum class EOnceLifeFlag : int32_t {
        AimAssistRedDot = 1,
        GoldenBoxOpen = 2,
        SelledDebris = 3,
        ShowShotFireMonster = 4,
        InstantDeath = 6,
        InstantDeath2_1 = 7,
        OrnamentsLevelUp = 8,
        EndlessStartButtonClick = 9,
    };

    // ---- The record and its storage ----
    static PlayerData* Data() { return _data.get(); }
    // Replaces the profile by a copy of data (the same object: kept) and writes it at
    // once; null leaves no profile and writes nothing.
    static void SetData(const PlayerData* data);
    static void SavePlayerData() { _needSave = true; }
    static bool NeedSave() { return _needSave; }
    static void DoSaveData();
    static void Update();
    static void LoadPlayerData();
    static void CreatePlayerData(int64_t pid, const std::string& name);

    // ---- Identity, currencies, experience, cups, flags ----
    static int64_t Pid();
    static std::string Nick();
    static void SetNick(const std::string& value);
    static int32_t FaceId();
    static void SetFaceId(int32_t value);
    static int32_t Exp();
    static void SetExp(int32_t value);
    static int32_t Level();
    static void AddExp(int32_t add);
    static int64_t Gold();
    static void SetGold(int64_t value);
    static bool AddGold(int64_t add, const std::string& reason);
    static int64_t Money();
    static void SetMoney(int64_t value);
    static bool AddMoney(int64_t add, const std::string& reason);
    static int32_t Cup();
    static void SetCup(int32_t value);
    static bool AddCup(int32_t cup, const std::string& reason);
    static bool GetOnceLifeFlag(EOnceLifeFlag flag);
    static void SetOnceLifeFlag(EOnceLifeFlag flag);

    // ---- Mission counters and progress queries ----
    // The entry, created with zeros (and the profile marked dirty) when missing; null
    // while there is no profile. Valid until the next entry is added: use it at once.
    static MissionSaveData* GetMissionSaveData(int32_t missionId);
    static int32_t GetMissionEnterCount(int32_t missionId);
    static int32_t GetBattleCount(int32_t missionId);
    static int32_t GetBattleFailCount(int32_t missionId);
    static int32_t GetDieCount(int32_t missionId);
    static int32_t GetMissionWavePassCount(int32_t missionId);
    static int32_t GetMissionAnimMark(int32_t missionId);
    static void AddMissionEnterCount(int32_t missionId);
    static void AddMissionAnimMark(int32_t missionId);
    static void ReocrdDieCount();
    static void CheckAddMissionWaveCount(int32_t missionId, int32_t waveId);
    static void AddBattleCount(int32_t missionId);
    static void AddBattleFail(int32_t missionDeployId, int32_t waveId, bool bPassedAll);
    static void AddTaskProgress(int32_t missionDeployId, int64_t progress);
    static void AddMissionData(int32_t waveId);
    static bool CanShowDevilRoomEvent(int32_t missionDeployId, int32_t waveId) { return false; }
    static int32_t GetAllMissionCount();
    static int32_t GetCurrentMissionNo();
    static int32_t GetMaxMissionId();
    static int32_t GetUnlockMaxMissionId();

    // ---- Account operations (the profile screen) ----
    // (result, params): 0 = signed in; params the JSON text {"id", "userName", "idToken"}.
    using LoginBack = std::function<void(int32_t result, const std::string& params)>;
    using BindBack = std::function<void(bool hasBind, const std::string& uname, const std::string& sign)>;
    // The game-services sign-in (SDK action "DoLoginGPGS").
    static void LoginGP(LoginBack loginBack);
    // The sign-in, then "plat" with the signed-in user and its token.
    static void BindDBCheck(const std::string& platName, BindBack actBind);
    // Uploads the current save, then switches to the save of uname.
    static void PlatLogin(const std::string& platName, const std::string& uname, const std::string& sign);
    // Logs in as uname; on success a dialog restarts the game flow.
    static void DoDataLogin(const std::string& uname);
    // Turns the guest account into the platform account uname.
    static void PlatBind(const std::string& platName, const std::string& uname, const std::string& sign);
    // The game-services account is signed in.
    static bool HasLogin();
    // Neither "dy_" nor "gp_" in front.
    static bool IsGuestName(const std::string& name);
    // True at most 10 times a server day.
    static void TrySendFeedback(std::function<void(bool)> callback);
    static constexpr int32_t FeedbackDailyLimit = 10;

    // Forgets every mission's counters, with an empty profile in memory when there is
    // none (tests of the readers).
    static void ClearMissionSaveData();
    // No profile, nothing dirty, a fresh save interval (tests).
    static void ResetForTesting();

private:
    static bool Missing(const char* operation);

    static inline std::unique_ptr<PlayerData> _data;
    static inline bool _needSave = false;
    static inline RelayInterval SaveInterval{1.0f};
    static inline int32_t _allMissionCont = 0;
    static inline bool warnedNoSave_ = false;
};
