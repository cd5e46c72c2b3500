/*
 * Holds the one player profile, turns it into JSON and back, and is the place where gold, money,
 * cups, flags and mission counters change. LoadPlayerData or CreatePlayerData fills _data; until
 * then getters answer with defaults and most changing methods stop with a warning. Changes mostly
 * end in SavePlayerData, while Update writes the profile when _needSave is set and its interval
 * has passed. PlayerData::Write and FromJson must stay in step, as one reads what the other wrote.
 * The account methods at the end chain callbacks: platform sign-in, upload, login, then the
 * relogin.
 */
#include "game/storage/PlayerDataMgr.h"

#include <any>
#include <charconv>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GameWorld.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LanguageMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/SeasonTask.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UiPanelTips.h"

namespace {

using jsonfields::Json;

// The top-level keys that Write puts out by itself. FromJson keeps any key not listed here in
// unknownMembers, and Write appends those at the end, so a field added to Write but not to this
// list would appear twice in the text after one load and save.
const char* const kMembers[] = {"Name",         "Pid",         "Nick",         "FileNo",       "RegVersion",
                                "LastSaveTime", "Exp",         "RoleId",       "FaceId",       "Cup",
                                "Gold",         "Money",       "AdCount",      "LifeOnceFlag", "BattleStartCount",
                                "MissionDatas", "StreetData",  "ShopData",     "HeroData",     "GuideData",
                                "LockData",     "EndlessData", "PVPData",      "SeasonData",   "commentData",
                                "BoxData",      "SignData",    "RechargeData", "FeedbackData", "ShootBoxData"};

// Map keys are numbers in memory but text in JSON. The whole text must be the number: "12" gives
// 12 and "-3" gives -3, while "12a" stops before its end, "" has no digits and "3000000000" does
// not fit 32 bits, so these throw and FromJson gives up on the profile.
int32_t KeyOf(const std::string& text) {
    int32_t key = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, key);
    if (ec != std::errc() || at != end) throw std::runtime_error("a map key is not a whole number: " + text);
    return key;
}

// Throws for an entry that is no object, which makes FromJson reject the whole profile rather than
// load it with one mission lost.
MissionSaveData MissionFrom(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("a mission entry is not an object");
    MissionSaveData m;
    jsonfields::Get(j, "BattleCount", m.BattleCount);
    jsonfields::Get(j, "WaveCount", m.WaveCount);
    jsonfields::Get(j, "FailCount", m.FailCount);
    jsonfields::Get(j, "EnterCount", m.EnterCount);
    jsonfields::Get(j, "DieCount", m.DieCount);
    jsonfields::Get(j, "AnimMark", m.AnimMark);
    jsonfields::Get(j, "TaskProgress", m.TaskProgress);
    return m;
}

// The name is the device identifier for a guest: its only credential.
bool IsDeviceName(const std::string& name) { return name == ApplicationUtility::GetDeviceId(); }

}  // namespace

// The same output as a stored save, but without the new LastSaveTime that DoSaveData sets first.
std::string PlayerData::ToJson() const {
    HOTFIX(PlayerData, ToJson);
    std::string text;
    jsonfields::Writer w(text);
    Write(w);
    return text;
}

// Writes the profile as one JSON object into a writer the caller owns. Absent parts are written as
// null and not left out; FromJson treats null and a missing key alike, so an absent part is still
// absent after a round trip.
void PlayerData::Write(jsonfields::Writer& w) const {
    HOTFIX(PlayerData, Write, w);
    w.BeginObject();
    w.Key("Name").Value(Name).Key("Pid").Value(Pid).Key("Nick").Value(Nick).Key("FileNo").Value(FileNo);
    w.Key("RegVersion").Value(RegVersion).Key("LastSaveTime").Value(LastSaveTime).Key("Exp").Value(Exp);
    w.Key("RoleId").Value(RoleId).Key("FaceId").Value(FaceId).Key("Cup").Value(Cup).Key("Gold").Value(Gold);
    w.Key("Money").Value(Money).Key("AdCount").Value(AdCount).Key("LifeOnceFlag");
    // An unset map and an empty one stay different: unset is written as null, empty as {}, and
    // FromJson creates the map only for the second.
    if (LifeOnceFlag) {
        w.BeginObject();
        for (const auto& [flag, on] : *LifeOnceFlag) w.Key(flag).Value(on);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("BattleStartCount").Value(BattleStartCount).Key("MissionDatas").BeginObject();
    // The mission id becomes the key text, which KeyOf turns back into a number on loading.
    for (const auto& [id, m] : MissionDatas) {
        w.Key(id).BeginObject().Key("BattleCount").Value(m.BattleCount).Key("WaveCount").Value(m.WaveCount);
        w.Key("FailCount").Value(m.FailCount).Key("EnterCount").Value(m.EnterCount).Key("DieCount").Value(m.DieCount);
        w.Key("AnimMark").Value(m.AnimMark).Key("TaskProgress").Value(m.TaskProgress).EndObject();
    }
    w.EndObject();
    // For records that can write themselves straight into the same text, without building a JSON
    // tree in between.
    const auto record = [&w](const char* name, const auto& data) {
        w.Key(name);
        if (data) data->Write(w);
        else w.Null();
    };
    // The records without a writer of their own go as their trees.
    const auto tree = [&w](const char* name, const auto& data) {
        w.Key(name);
        if (data) w.Value(data->ToJson());
        else w.Null();
    };
    record("StreetData", StreetData);
    record("ShopData", ShopData);
    record("HeroData", HeroData);
    record("GuideData", GuideData);
    tree("LockData", LockData);
    tree("EndlessData", EndlessData);
    tree("PVPData", PVPData);
    record("SeasonData", SeasonData);
    tree("commentData", commentData);
    record("BoxData", BoxData);
    record("SignData", SignData);
    tree("RechargeData", RechargeData);
    w.Key("FeedbackData");
    if (FeedbackData) {
        w.BeginObject().Key("feedbackDailyCount").Value(FeedbackData->feedbackDailyCount);
        w.Key("lastFeedbackTime").Value(FeedbackData->lastFeedbackTime).EndObject();
    } else {
        w.Null();
    }
    tree("ShootBoxData", ShootBoxData);
    // Comes last and at the top level, so members this code doesn't know are saved again next to
    // the known ones.
    w.Members(unknownMembers);
    w.EndObject();
}

// Builds a new profile from the text and never touches the current one. Each problem below is
// thrown as an exception and caught at the end, so the caller gets either a complete profile or
// null with the reason in error, not a half-filled one. The error pointer may be null.
std::unique_ptr<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
    HOTFIX_STATIC(PlayerData, FromJson, text, error);
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        auto d = std::make_unique<PlayerData>();
        using jsonfields::Get;
        Get(j, "Name", d->Name);
        Get(j, "Pid", d->Pid);
        Get(j, "Nick", d->Nick);
        Get(j, "FileNo", d->FileNo);
        Get(j, "RegVersion", d->RegVersion);
        Get(j, "LastSaveTime", d->LastSaveTime);
        Get(j, "Exp", d->Exp);
        Get(j, "RoleId", d->RoleId);
        Get(j, "FaceId", d->FaceId);
        Get(j, "Cup", d->Cup);
        Get(j, "Gold", d->Gold);
        Get(j, "Money", d->Money);
        Get(j, "AdCount", d->AdCount);
        // Null counts as missing here and for the records below: the member then keeps the value a
        // new PlayerData has.
        if (auto it = j.find("LifeOnceFlag"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw std::runtime_error("LifeOnceFlag is not an object");
            d->LifeOnceFlag.emplace();
            for (auto f = it->begin(); f != it->end(); ++f) {
                // The type is checked first so that the reason names the field; a 1 or "true" in
                // place of a JSON true is refused.
                if (!f->is_boolean()) throw std::runtime_error("a LifeOnceFlag value is not a flag");
                (*d->LifeOnceFlag)[KeyOf(f.key())] = f->get<bool>();
            }
        }
        Get(j, "BattleStartCount", d->BattleStartCount);
        if (auto it = j.find("MissionDatas"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw std::runtime_error("MissionDatas is not an object");
            // Assignment by number means that two key texts for one number, such as "7" and "07",
            // end in a single entry, the later one winning.
            for (auto m = it->begin(); m != it->end(); ++m) d->MissionDatas[KeyOf(m.key())] = MissionFrom(*m);
        }
        if (auto it = j.find("StreetData"); it != j.end() && !it->is_null())
            d->StreetData = ::StreetData::FromJson(*it);
        if (auto it = j.find("ShopData"); it != j.end() && !it->is_null()) d->ShopData = ShopData::FromJson(*it);
        if (auto it = j.find("HeroData"); it != j.end() && !it->is_null()) d->HeroData = HeroData::FromJson(*it);
        if (auto it = j.find("GuideData"); it != j.end() && !it->is_null()) {
            // An unreadable guide record costs only the tutorial's progress, not the profile.
            try {
                d->GuideData = ::GuideData::FromJson(*it);
            } catch (const std::exception& e) {
                // The assignment didn't take place, so GuideData keeps its default and loading
                // goes on. The key is listed in kMembers, so the unreadable record isn't carried
                // along in unknownMembers either.
                Dbg::LogError(std::string("GuideData unreadable, starting with an empty one: ") + e.what());
            }
        }
        if (auto it = j.find("LockData"); it != j.end() && !it->is_null()) d->LockData = ::LockData::FromJson(*it);
        if (auto it = j.find("EndlessData"); it != j.end() && !it->is_null())
            d->EndlessData = ::EndlessData::FromJson(*it);
        if (auto it = j.find("PVPData"); it != j.end() && !it->is_null()) d->PVPData = ::PVPData::FromJson(*it);
        if (auto it = j.find("SeasonData"); it != j.end() && !it->is_null())
            d->SeasonData = ::SeasonData::FromJson(*it);
        if (auto it = j.find("commentData"); it != j.end() && !it->is_null())
            d->commentData = CommentData::FromJson(*it);
        if (auto it = j.find("BoxData"); it != j.end() && !it->is_null()) d->BoxData = BoxData::FromJson(*it);
        if (auto it = j.find("SignData"); it != j.end() && !it->is_null()) d->SignData = SignData::FromJson(*it);
        if (auto it = j.find("RechargeData"); it != j.end() && !it->is_null())
            d->RechargeData = ::RechargeData::FromJson(*it);
        if (auto it = j.find("FeedbackData"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw std::runtime_error("FeedbackData is not an object");
            d->FeedbackData.emplace();
            Get(*it, "feedbackDailyCount", d->FeedbackData->feedbackDailyCount);
            Get(*it, "lastFeedbackTime", d->FeedbackData->lastFeedbackTime);
        }
        if (auto it = j.find("ShootBoxData"); it != j.end() && !it->is_null())
            d->ShootBoxData = ::ShootBoxData::FromJson(*it);
        // Starts as an empty object and not as a null value, so Write has an object to go through
        // even when no key is unknown.
        d->unknownMembers = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kMembers) known = known || it.key() == k;
            // A member such as "NewMode" that has no field here is kept with its whole tree, so
            // loading and saving a richer profile loses nothing of it.
            if (!known) d->unknownMembers[it.key()] = it.value();
        }
        return d;
    } catch (const std::exception& e) {
        // Everything thrown above arrives here, parse errors included; the partly filled profile
        // is freed on the way out.
        if (error) *error = e.what();
        return nullptr;
    }
}

// ---- The record and its storage ----

bool PlayerDataMgr::Missing(const char* operation) {
    // The guard at the top of the changing methods: true means there is no profile and the caller
    // must return. The operation name goes into the warning. The plain getters don't use it and
    // quietly return a default.
    HOTFIX_STATIC(PlayerDataMgr, Missing, operation);
    if (_data) return false;
    Dbg::LogWarning(std::string("PlayerDataMgr.") + operation + ": no profile");
    return true;
}

// Replaces the profile with a copy of data and saves at once, without waiting for Update. Null
// drops the profile in memory, while the stored text stays, since DoSaveData writes nothing
// without a profile. Pointers into the former profile are dead after this.
void PlayerDataMgr::SetData(const PlayerData* data) {
    HOTFIX_STATIC(PlayerDataMgr, SetData, data);
    if (!data) {
        // Passing the current profile itself, edited in place, skips the copy below and only saves
        // it.
        _data.reset();
    } else if (data != _data.get()) {
        _data = std::make_unique<PlayerData>(*data);
    }
    DoSaveData();
}

// Writes the profile now, whether or not _needSave is set. Update calls it at intervals, SetData
// directly.
void PlayerDataMgr::DoSaveData() {
    HOTFIX_STATIC(PlayerDataMgr, DoSaveData);
    if (!_data) {
        // Nothing sensible can be written (the quit before the first login, for one).
        if (!warnedNoSave_) Dbg::LogWarning("PlayerDataMgr.DoSaveData: no profile to save");
        // The warning appears once and not at every attempt; only ResetForTesting arms it again.
        warnedNoSave_ = true;
        return;
    }
    // Set before writing, so the stored text carries the time of its own save.
    _data->LastSaveTime = TimeUtility::ServerTimeStamp();
    // Written into a text kept between saves: in a fight the profile is saved every second.
    static std::string text;
    // The text is shared by all calls, so two saves must not run at the same time on different
    // threads.
    text.clear();
    jsonfields::Writer w(text);
    _data->Write(w);
    LocalStorage::WriteLater(Key, text);
}

// Meant to be called again and again: it gathers many small changes into one write per interval
// and then drives the boxes, which run even when there is nothing to save.
void PlayerDataMgr::Update() {
    HOTFIX_STATIC(PlayerDataMgr, Update);
    // NextTime stands first so that the interval is asked on every call; behind _needSave it would
    // go unasked while nothing is to be saved.
    if (SaveInterval.NextTime() && _needSave) {
        _needSave = false;
        DoSaveData();
    }
    BoxDataMgr::Update();
}

// Replaces _data only after the text was read completely. With no stored text, an empty one or an
// unreadable one, _data stays as it was, so the caller has to check whether a profile exists
// afterwards.
void PlayerDataMgr::LoadPlayerData() {
    HOTFIX_STATIC(PlayerDataMgr, LoadPlayerData);
    std::optional<std::string> text = LocalStorage::TryRead<std::string>(Key);
    if (!text || text->empty()) return;
    std::string error;
    std::unique_ptr<PlayerData> data = PlayerData::FromJson(*text, &error);
    if (!data) {
        // The text holds the login name (a guest's credential): its length and the
        // reason are logged, the text itself goes to the error copy only.
        Dbg::LogError("不兼容的数据，只能清档！ (" + std::to_string(text->size()) + " bytes: " + error + ")");
        // Marks the stored text as bad under the same key, and the game goes on without a loaded
        // profile.
        LocalStorage::MarkErrorData(Key);
        return;
    }
    _data = std::move(data);
}

// Makes a fresh profile with start values, gives it the next file number and makes it the current
// one, replacing any former profile. The save and the "RegEvent" call come after _data is set,
// because both concern the new profile.
void PlayerDataMgr::CreatePlayerData(int64_t pid, const std::string& name) {
    HOTFIX_STATIC(PlayerDataMgr, CreatePlayerData, pid, name);
    Dbg::Log("CreatePlayerData pid=" + std::to_string(pid) + " guest=" + (IsDeviceName(name) ? "true" : "false"));
    auto d = std::make_unique<PlayerData>();
    d->Name = name;
    d->Pid = pid;
    const std::string& version = engine::Platform::Info().AppVersion();
    int32_t regVersion = 0;
    auto [at, ec] = std::from_chars(version.data(), version.data() + version.size(), regVersion);
    // The whole version must be one number: "205" gives 205, but "1.2" stops at the dot after
    // reading 1, so the warning is logged and the half-read 1 is put back to 0.
    if (ec != std::errc() || at != version.data() + version.size()) {
        Dbg::LogWarning("CreatePlayerData: the version \"" + version + "\" is not a number, RegVersion 0");
        regVersion = 0;
    }
    d->RegVersion = regVersion;
    d->Exp = 0;
    if (DefaultDataDeploy* defaults = DefaultDataDeploy::Deploy()) d->Gold = defaults->DefaultGold;
    else Dbg::LogError("CreatePlayerData: no default data row, the gold starts at 0");
    d->Money = 0;
    d->RoleId = 1;
    d->FaceId = 1;
    // The number is padded to five digits, so 42 gives "Player00042". It is random and not checked
    // against other players, so nicks can repeat.
    d->Nick = "Player" + engine::Format("{0:00000}", engine::Random::Range(1, 99999));
    SystemData* system = SystemDataMgr::Data();
    // The profile takes the current number and the counter moves on below: with LatestFileNo 3 the
    // profile gets FileNo 3, LatestFileNo becomes 4 and ContiuneFileNo becomes 3. The number must
    // be read before the counter is raised.
    d->FileNo = system->LatestFileNo;
    d->BoxData.reset();
    d->ShopData.reset();
    system->LatestFileNo += 1;
    system->ContiuneFileNo = d->FileNo;
    _data = std::move(d);
    SavePlayerData();
    SDKUtils::InvokeReflect("RegEvent");
}

// ---- Identity, currencies, experience, cups, flags ----

int64_t PlayerDataMgr::Pid() {
    HOTFIX_STATIC(PlayerDataMgr, Pid);
    if (!_data) {
        Dbg::Log("data=null so pid=0");
        return 0;
    }
    return _data->Pid;
}

std::string PlayerDataMgr::Nick() {
    HOTFIX_STATIC(PlayerDataMgr, Nick);
    return _data ? _data->Nick : std::string();
}

// The pattern of the setters: no profile or an unchanged value ends the call with no event and no
// save. Otherwise the field is set before the event goes out, so that listeners already read the
// new value.
void PlayerDataMgr::SetNick(const std::string& value) {
    HOTFIX_STATIC(PlayerDataMgr, SetNick, value);
    if (Missing("Nick") || _data->Nick == value) return;
    _data->Nick = value;
    GameEventCenter::Send("OnChangeNick");
    SavePlayerData();
}

int32_t PlayerDataMgr::FaceId() {
    HOTFIX_STATIC(PlayerDataMgr, FaceId);
    return _data ? _data->FaceId : 0;
}

void PlayerDataMgr::SetFaceId(int32_t value) {
    HOTFIX_STATIC(PlayerDataMgr, SetFaceId, value);
    if (Missing("FaceId") || _data->FaceId == value) return;
    _data->FaceId = value;
    GameEventCenter::Send("OnChangeFace");
    SavePlayerData();
}

int32_t PlayerDataMgr::Exp() {
    HOTFIX_STATIC(PlayerDataMgr, Exp);
    return _data ? _data->Exp : 0;
}

// Unlike the nick, face, gold and money setters, this one and SetCup send no event, so a display
// has to ask for the value itself.
void PlayerDataMgr::SetExp(int32_t value) {
    HOTFIX_STATIC(PlayerDataMgr, SetExp, value);
    if (Missing("Exp") || _data->Exp == value) return;
    _data->Exp = value;
    SavePlayerData();
}

// The level isn't stored but worked out from the experience at each call, so it can't drift from
// it. Without a profile it is the level for 0 experience.
int32_t PlayerDataMgr::Level() {
    HOTFIX_STATIC(PlayerDataMgr, Level);
    return LevelDeploy::GetLevelByExp(Exp());
}

// Changes the field directly and not through SetExp, so even an add of 0 is logged and saved.
void PlayerDataMgr::AddExp(int32_t add) {
    HOTFIX_STATIC(PlayerDataMgr, AddExp, add);
    if (Missing("AddExp")) return;
    _data->Exp = static_cast<int32_t>(int64_t{_data->Exp} + add);
    LogMgr::AddLog("log_add_exp", {"value", std::to_string(add), "left", std::to_string(_data->Exp)});
    SavePlayerData();
}

int64_t PlayerDataMgr::Gold() {
    HOTFIX_STATIC(PlayerDataMgr, Gold);
    return _data ? _data->Gold : 0;
}

void PlayerDataMgr::SetGold(int64_t value) {
    HOTFIX_STATIC(PlayerDataMgr, SetGold, value);
    if (Missing("Gold") || _data->Gold == value) return;
    _data->Gold = value;
    GameEventCenter::Send("OnChangeGold");
    SavePlayerData();
}

namespace {

// TrackItemChange's item id text and name of a currency item.
std::pair<std::string, std::string> ItemFacts(int32_t itemId) {
    if (ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId)) return {std::to_string(item->id), item->name};
    Dbg::LogWarning("TrackItemChange: no item row " + std::to_string(itemId));
    // Without a row the id is still known, so the change is tracked with an empty name instead of
    // being dropped.
    return {std::to_string(itemId), std::string()};
}

// Reports one currency change with the amounts before and after it. The amount before is worked
// back: add -30 with 70 left gives 100. Call it after the change, as after must be the new amount.
// An add of 0 counts as "del".
void TrackItemChange(int32_t itemId, int64_t add, int64_t after, const std::string& reason) {
    auto [id, name] = ItemFacts(itemId);
    SDKUtils::InvokeReflect("TrackItemChange",
                            {id, name, std::string(add > 0 ? "add" : "del"), add, after - add, after, reason});
}

}  // namespace

// Adds or, with a negative add, spends gold. A spend may empty the purse but not overdraw it: with
// 100 gold, -100 succeeds and leaves 0, while -101 returns false and changes nothing. Callers must
// look at the result before handing out what was paid for.
bool PlayerDataMgr::AddGold(int64_t add, const std::string& reason) {
    HOTFIX_STATIC(PlayerDataMgr, AddGold, add, reason);
    if (Missing("AddGold")) return false;
    if (_data->Gold + add < 0) {
        Dbg::LogError("金币不足");
        return false;
    }
    SetGold(_data->Gold + add);
    const int64_t gold = _data->Gold;
    LogMgr::AddLog("log_gold", {"value", std::to_string(add), "left", std::to_string(gold), "reason", reason});
    TrackItemChange(1, add, gold, reason);
    SavePlayerData();
    // Gold is item 1 and money item 2 in the tracking and in this event. It goes out in addition
    // to OnChangeGold, which SetGold sends, and also for an add of 0, where SetGold stays silent.
    GameEventCenter::Send("ItemCountChanged", int32_t{1});
    TaskTrigger::Trigger_OnGoldChange(add);
    return true;
}

int64_t PlayerDataMgr::Money() {
    HOTFIX_STATIC(PlayerDataMgr, Money);
    return _data ? _data->Money : 0;
}

void PlayerDataMgr::SetMoney(int64_t value) {
    HOTFIX_STATIC(PlayerDataMgr, SetMoney, value);
    if (Missing("Money") || _data->Money == value) return;
    _data->Money = value;
    GameEventCenter::Send("OnChangeMoney");
    SavePlayerData();
}

// Follows AddGold with the same refusal below 0, but as item 2 and without a task trigger.
bool PlayerDataMgr::AddMoney(int64_t add, const std::string& reason) {
    HOTFIX_STATIC(PlayerDataMgr, AddMoney, add, reason);
    if (Missing("AddMoney")) return false;
    if (_data->Money + add < 0) {
        Dbg::LogWarning("钻石不足");
        return false;
    }
    SetMoney(_data->Money + add);
    const int64_t money = _data->Money;
    LogMgr::AddLog("log_money", {"value", std::to_string(add), "left", std::to_string(money), "reason", reason});
    TrackItemChange(2, add, money, reason);
    GameEventCenter::Send("ItemCountChanged", int32_t{2});
    return true;
}

int32_t PlayerDataMgr::Cup() {
    HOTFIX_STATIC(PlayerDataMgr, Cup);
    return _data ? _data->Cup : 0;
}

void PlayerDataMgr::SetCup(int32_t value) {
    HOTFIX_STATIC(PlayerDataMgr, SetCup, value);
    if (Missing("Cup") || _data->Cup == value) return;
    _data->Cup = value;
    SavePlayerData();
}

bool PlayerDataMgr::AddCup(int32_t cup, const std::string& reason) {
    HOTFIX_STATIC(PlayerDataMgr, AddCup, cup, reason);
    if (Missing("AddCup")) return false;
    // The sum is formed in 64 bits, so the comparison itself can't overflow. With 10 cups, -10 is
    // accepted and -11 is refused with nothing changed.
    if (int64_t{_data->Cup} + cup < 0) {
        Dbg::LogWarning("cup不足");
        return false;
    }
    SetCup(_data->Cup + cup);
    LogMgr::AddLog("log_cup", {"value", std::to_string(cup), "left", std::to_string(_data->Cup), "reason", reason});
    return true;
}

// No profile, no flag map and no entry for this flag all mean false.
bool PlayerDataMgr::GetOnceLifeFlag(EOnceLifeFlag flag) {
    HOTFIX_STATIC(PlayerDataMgr, GetOnceLifeFlag, flag);
    if (!_data || !_data->LifeOnceFlag) return false;
    const bool* on = _data->LifeOnceFlag->Find(static_cast<int32_t>(flag));
    return on && *on;
}

void PlayerDataMgr::SetOnceLifeFlag(EOnceLifeFlag flag) {
    HOTFIX_STATIC(PlayerDataMgr, SetOnceLifeFlag, flag);
    // A flag goes from false to true once. Setting it again does nothing, so the event and the
    // save happen for the first time only.
    if (Missing("SetOnceLifeFlag") || GetOnceLifeFlag(flag)) return;
    if (!_data->LifeOnceFlag) _data->LifeOnceFlag.emplace();
    (*_data->LifeOnceFlag)[static_cast<int32_t>(flag)] = true;
    GameEventCenter::Send("OnOnceLifeFlagChange", flag);
    SavePlayerData();
}

// ---- Mission counters and progress queries ----

MissionSaveData* PlayerDataMgr::GetMissionSaveData(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetMissionSaveData, missionId);
    if (!_data) return nullptr;
    if (MissionSaveData* found = _data->MissionDatas.Find(missionId)) return found;
    _data->MissionDatas[missionId] = MissionSaveData{};
    SavePlayerData();
    return _data->MissionDatas.Find(missionId);
}

int32_t PlayerDataMgr::GetMissionEnterCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetMissionEnterCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->EnterCount : 0;
}

int32_t PlayerDataMgr::GetBattleCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetBattleCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->BattleCount : 0;
}

int32_t PlayerDataMgr::GetBattleFailCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetBattleFailCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->FailCount : 0;
}

int32_t PlayerDataMgr::GetDieCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetDieCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->DieCount : 0;
}

int32_t PlayerDataMgr::GetMissionWavePassCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetMissionWavePassCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->WaveCount : 0;
}

int32_t PlayerDataMgr::GetMissionAnimMark(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, GetMissionAnimMark, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    return m ? m->AnimMark : 0;
}

// Raises the count in memory. Only the creation of a new entry asks for a save, inside
// GetMissionSaveData; a raise on an existing entry is written with the next save that something
// else causes. The same holds for AddMissionAnimMark, AddBattleFail and AddTaskProgress.
void PlayerDataMgr::AddMissionEnterCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, AddMissionEnterCount, missionId);
    if (MissionSaveData* m = GetMissionSaveData(missionId)) m->EnterCount += 1;
}

void PlayerDataMgr::AddMissionAnimMark(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, AddMissionAnimMark, missionId);
    if (MissionSaveData* m = GetMissionSaveData(missionId)) m->AnimMark += 1;
}

// Takes the mission from the running one and not from the caller, so it must be called while that
// mission is still active; otherwise it logs a warning and counts nothing.
void PlayerDataMgr::ReocrdDieCount() {
    HOTFIX_STATIC(PlayerDataMgr, ReocrdDieCount);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    if (!deploy) {
        Dbg::LogWarning("ReocrdDieCount: no running mission");
        return;
    }
    if (MissionSaveData* m = GetMissionSaveData(deploy->id)) {
        m->DieCount += 1;
        SavePlayerData();
    }
}

void PlayerDataMgr::CheckAddMissionWaveCount(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(PlayerDataMgr, CheckAddMissionWaveCount, missionId, waveId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    // Keeps the furthest wave: with 5 stored, 3 and 5 are ignored and 7 is stored, so replaying
    // early waves loses no progress.
    if (!m || waveId <= m->WaveCount) return;
    m->WaveCount = waveId;
    SavePlayerData();
}

// Counts a fight passed to its end. The wave count is therefore set to the mission's full number
// of waves; if the table has no such mission, the battle still counts and the waves stay as they
// were.
void PlayerDataMgr::AddBattleCount(int32_t missionId) {
    HOTFIX_STATIC(PlayerDataMgr, AddBattleCount, missionId);
    MissionSaveData* m = GetMissionSaveData(missionId);
    if (!m) return;
    m->BattleCount += 1;
    if (::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(missionId)) m->WaveCount = row->WaveCount;
    SavePlayerData();
}

// Does nothing to the counters when the fight was passed, so AddMissionData can call it for both
// outcomes. The mission's entry is created in either case.
void PlayerDataMgr::AddBattleFail(int32_t missionDeployId, int32_t waveId, bool bPassedAll) {
    HOTFIX_STATIC(PlayerDataMgr, AddBattleFail, missionDeployId, waveId, bPassedAll);
    MissionSaveData* m = GetMissionSaveData(missionDeployId);
    if (m && !bPassedAll) m->FailCount += 1;
}

// Stores the given progress in place of the old one and adds nothing: 5 followed by 3 leaves 3.
void PlayerDataMgr::AddTaskProgress(int32_t missionDeployId, int64_t progress) {
    HOTFIX_STATIC(PlayerDataMgr, AddTaskProgress, missionDeployId, progress);
    if (MissionSaveData* m = GetMissionSaveData(missionDeployId)) m->TaskProgress = progress;
}

// Books the result of the last fight, taken from MissionDataMgr. A street fight counts twice over,
// once for the mission and once for the entry at the row's MissionDataIndex: a win raises
// BattleCount on both, a loss FailCount on both. The task progress goes to the second only. Call
// it while the fight's task and ids are still in place.
void PlayerDataMgr::AddMissionData(int32_t waveId) {
    HOTFIX_STATIC(PlayerDataMgr, AddMissionData, waveId);
    if (Missing("AddMissionData")) return;
    SeasonTask* task = MissionDataMgr::StreetTask;
    // Without a task the fight can't count as passed, so it is booked as a failure.
    const bool bPassedAll = task && task->Finished();
    const MissionData& fight = MissionDataMgr::Data();
    const int32_t missionId = fight.LastMissionId;
    const int32_t streetMissionId = fight.LastStreetMissionId;
    StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    if (!row || !task) {
        // A fight outside the street map (the development entry), or its row or task is
        // missing: the mission's own counters only.
        Dbg::LogWarning("AddMissionData: no street mission " + std::to_string(streetMissionId) +
                        (task ? "" : " or no street task") + ", only mission " + std::to_string(missionId) +
                        " is counted");
        if (bPassedAll) AddBattleCount(missionId);
        AddBattleFail(missionId, waveId, bPassedAll);
        return;
    }
    if (bPassedAll) {
        AddBattleCount(missionId);
        AddBattleCount(row->MissionDataIndex);
    }
    AddBattleFail(missionId, waveId, bPassedAll);
    AddBattleFail(row->MissionDataIndex, waveId, bPassedAll);
    AddTaskProgress(row->MissionDataIndex, SeasonOneTaskTool::GetP(*task->SourceData));
    // The counters above are already booked for every street; only the log and the tracking stop
    // here. Street 49 is still reported, street 50 is not.
    if (row->streetId > 49) return;
    const std::string id = std::to_string(streetMissionId);
    LogMgr::AddLog("log_street", {"streetmission_id", id, "type", "2", "finish", bPassedAll ? "1" : "0", "gun_id",
                                  std::to_string(EquipDataMgr::GetEquipGunId()), "room_id", fight.RoomID.value_or("")});
    SDKUtils::InvokeReflect(
        "MissionTrack", {id, id, GetMissionEnterCount(streetMissionId) == 1, std::to_string(_data->Pid), _data->Name,
                         int32_t{1}, std::string(bPassedAll ? "completed" : "fail")});
}

int32_t PlayerDataMgr::GetAllMissionCount() {
    HOTFIX_STATIC(PlayerDataMgr, GetAllMissionCount);
    // Counted once and then kept. A count of 0 isn't taken as final, so a call made before the
    // table has rows doesn't fix a wrong total.
    if (_allMissionCont > 0) return _allMissionCont;
    int32_t count = 0;
    for (::MissionDeploy* row : TableMgr::GetTable<::MissionDeploy>())
        if (row && row->SceneType == ESceneType::Normal) ++count;
    _allMissionCont = count;
    return count;
}

// The highest MissionNo among the missions with an entry, won or not, and at least 1. Entries
// whose mission is no longer in the table are skipped.
int32_t PlayerDataMgr::GetCurrentMissionNo() {
    HOTFIX_STATIC(PlayerDataMgr, GetCurrentMissionNo);
    if (!_data) return 1;
    int32_t best = 1;
    for (const auto& [id, m] : _data->MissionDatas)
        if (::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(id)) best = std::max(best, row->MissionNo);
    return best;
}

// Looks for the highest MissionNo like GetCurrentMissionNo but returns that mission's id: with
// entries 101 (number 3) and 205 (number 8) the answer is 205. It is 0 when no entry has a row
// with a number above 0.
int32_t PlayerDataMgr::GetMaxMissionId() {
    HOTFIX_STATIC(PlayerDataMgr, GetMaxMissionId);
    if (!_data) return 0;
    int32_t result = 0;
    int32_t bestNo = 0;
    for (const auto& [id, m] : _data->MissionDatas) {
        ::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(id);
        if (row && row->MissionNo > bestNo) {
            bestNo = row->MissionNo;
            result = id;
        }
    }
    return result;
}

int32_t PlayerDataMgr::GetUnlockMaxMissionId() {
    HOTFIX_STATIC(PlayerDataMgr, GetUnlockMaxMissionId);
    if (!_data) return 0;
    int32_t result = 0;
    for (const auto& [id, m] : _data->MissionDatas) {
        ::MissionDeploy* row = TableMgr::GetDeploy<::MissionDeploy>(id);
        // An entry alone isn't enough: a mission that was entered or lost but never passed has
        // BattleCount 0 and unlocks nothing.
        if (!row || m.BattleCount < 1) continue;
        const int32_t next = row->MissionNo + 1;
        if (TableMgr::GetDeploy<::MissionDeploy>(next)) result = next;
    }
    return result;
}

void PlayerDataMgr::ClearMissionSaveData() {
    HOTFIX_STATIC(PlayerDataMgr, ClearMissionSaveData);
    // Unlike the other changing methods it creates a blank profile when there is none, so
    // afterwards _data is set. It doesn't ask for a save itself.
    if (!_data) _data = std::make_unique<PlayerData>();
    _data->MissionDatas.Clear();
}

// Puts the shared state back to its start without touching the stored text. The mission total is
// dropped as well, since the next test may use another table.
void PlayerDataMgr::ResetForTesting() {
    HOTFIX_STATIC(PlayerDataMgr, ResetForTesting);
    _data.reset();
    _needSave = false;
    SaveInterval = RelayInterval(1.0f);
    _allMissionCont = 0;
    warnedNoSave_ = false;
}

// ---- Account operations ----

namespace {

std::string Localized(std::string_view id) { return LanguageMgr::instance()->GetLocalizedString(id); }

}  // namespace

// Starts the platform sign-in and hands its answer to loginBack, which may be null. The callback
// is held by copy, so the answer may come after this call has returned.
void PlayerDataMgr::LoginGP(LoginBack loginBack) {
    HOTFIX_STATIC(PlayerDataMgr, LoginGP, loginBack);
    LoginBack back = [loginBack](int32_t result, const std::string& params) {
        // The answer carries the account's token: only the result code is logged.
        Dbg::Log("Google登录返回:" + std::to_string(result));
        if (loginBack) loginBack(result, params);
    };
    SDKUtils::InvokeReflect("DoLoginGPGS", {std::vector<SdkResultAction>{back}});
}

// Signs in, takes the account id out of the answer and asks the server about that account. Only a
// complete success reaches actBind; each failure ends in a tip to the player, so a caller waiting
// on actBind gets no call then. Result 0 is the only success code.
void PlayerDataMgr::BindDBCheck(const std::string& platName, BindBack actBind) {
    HOTFIX_STATIC(PlayerDataMgr, BindDBCheck, platName, actBind);
    LoginGP([platName, actBind](int32_t result, const std::string& params) {
        auto failed = [](const std::string& why) {
            Dbg::LogError("Google Play login failed " + why);
            UiPanelTips::Show(Localized("Google Play 登录失败"));
        };
        if (result != 0) return failed(std::to_string(result));
        // Parsing without exceptions: a broken answer gives a value that is no object, the id
        // stays empty and the failure path below handles it like a missing id.
        Json j = Json::parse(params, nullptr, false);
        std::string id, token;
        if (j.is_object()) {
            if (auto it = j.find("id"); it != j.end() && it->is_string()) id = it->get<std::string>();
            if (auto it = j.find("idToken"); it != j.end() && it->is_string()) token = it->get<std::string>();
        }
        if (id.empty()) return failed("(no account id in the answer)");
        SaveDataMgr::PlatLogin(id, platName, token,
                               [actBind](bool ok, const std::string& a, const std::string& b, bool hasBindDb) {
                                   if (!ok) {
                                       Dbg::LogError("plat failed " + a);
                                       UiPanelTips::Show(Localized("Google Play 登录失败") + " " + a);
                                       return;
                                   }
                                   Dbg::Log("进行Google 帐号绑定: " + a);
                                   // The order changes on the way: the server's answer has the
                                   // flag last, actBind takes it first.
                                   if (actBind) actBind(hasBindDb, a, b);
                               });
    });
}

void PlayerDataMgr::PlatLogin(const std::string& platName, const std::string& uname, const std::string& sign) {
    HOTFIX_STATIC(PlayerDataMgr, PlatLogin, platName, uname, sign);
    // The upload must finish before the login, so that the current progress is on the server when
    // the account changes. If it fails, the switch stops here and the current profile stays in
    // use.
    SaveDataMgr::Upload([uname](bool ok) {
        if (!ok) {
            Dbg::LogError("upload failed");
            UiPanelTips::Show(Localized("网络连接失败"));
            return;
        }
        DoDataLogin(uname);
    });
}

void PlayerDataMgr::DoDataLogin(const std::string& uname) {
    HOTFIX_STATIC(PlayerDataMgr, DoDataLogin, uname);
    SaveDataMgr::Login(uname, [](bool ok) {
        if (!ok) {
            Dbg::LogError("login failed");
            UiPanelTips::Show(Localized("切换失败"));
            return;
        }
        // The relogin starts from the dialog's callback and not right after the login, so the
        // player sees the result before the game world restarts.
        UIDialog::ShowSingle(Localized("切换成功"), "", "", [] { GameWorld::BeginRelogin(); });
    });
}

// Turns a guest profile into an account profile by renaming it on the server. Without a profile,
// or with a name that already belongs to an account, it stops before any request.
void PlayerDataMgr::PlatBind(const std::string& platName, const std::string& uname, const std::string& sign) {
    HOTFIX_STATIC(PlayerDataMgr, PlatBind, platName, uname, sign);
    PlayerData* d = Data();
    if (!d) {
        Dbg::LogError("PlatBind: no profile");
        return;
    }
    if (!IsGuestName(d->Name)) {
        Dbg::LogError("不是游客,不能转正 " + d->Name);
        return;
    }
    SaveDataMgr::Rename(uname, sign, [](bool ok, const std::string& text) {
        if (ok) return UiPanelTips::Show(Localized("绑定成功"));
        // The answer "2" gets a message of its own: the account already has data, so the player is
        // told to switch to it instead of binding.
        if (text == "2") return UiPanelTips::Show(Localized("绑定失败,此账号已有数据,请选择账号切换切换至此账号"));
        Dbg::LogError("rename failed");
        UiPanelTips::Show(Localized("绑定失败") + " " + text);
    });
}

// Asks the platform's sign-in state and not the profile, so it can be true while a guest profile
// is loaded.
bool PlayerDataMgr::HasLogin() {
    HOTFIX_STATIC(PlayerDataMgr, HasLogin);
    return engine::Platform::SignIn().IsSignedIn();
}

// Any name without one of the two account prefixes is a guest, the empty name included. The
// comparison is case-sensitive: "gp_12" is an account, "GP_12" is a guest.
bool PlayerDataMgr::IsGuestName(const std::string& name) {
    HOTFIX_STATIC(PlayerDataMgr, IsGuestName, name);
    return !name.starts_with("dy_") && !name.starts_with("gp_");
}

// Asks whether feedback may be sent today and tells the callback true or false. An allowed call
// uses up one of the day's FeedbackDailyLimit tries, even with no callback; a refused one leaves
// count and time alone.
void PlayerDataMgr::TrySendFeedback(std::function<void(bool)> callback) {
    HOTFIX_STATIC(PlayerDataMgr, TrySendFeedback, callback);
    PlayerData* d = Data();
    if (!d) {
        Dbg::LogError("TrySendFeedback: no profile");
        if (callback) callback(false);
        return;
    }
    if (!d->FeedbackData) d->FeedbackData.emplace();
    ::FeedbackData& f = *d->FeedbackData;
    const int32_t now = TimeUtility::ServerTimeStamp();
    // The count belongs to the day of the last allowed feedback. On a later day it starts again: 3
    // from yesterday becomes 0 here and 1 after this call.
    if (!TimeUtility::IsSameDay(static_cast<int64_t>(f.lastFeedbackTime), static_cast<int64_t>(now)))
        f.feedbackDailyCount = 0;
    if (f.feedbackDailyCount < FeedbackDailyLimit) {
        if (callback) callback(true);
        // The callback may have replaced the profile.
        if (PlayerData* after = Data(); after && after->FeedbackData) {
            after->FeedbackData->feedbackDailyCount += 1;
            after->FeedbackData->lastFeedbackTime = now;
        }
    } else if (callback) {
        callback(false);
    }
    SavePlayerData();
}
