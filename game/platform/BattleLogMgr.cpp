/*
 * Turns the moments of a battle into counters and play events, with all state held in static
 * members. Apart from touch time and the revive and death counts, the counters go up in two
 * records side by side, one for the mission and one for the current wave. A load replaces both
 * records, and a mission start stamps the wave record and reports the loading time. A wave end
 * reports the wave record and then starts a new one. A mission end reports the mission record
 * first and then closes the last wave through OnFinishWave.
 */
#include "game/platform/BattleLogMgr.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// A play event's key/value list, pair by pair.
class Pairs {
public:
    // Returns the object itself so that calls can be chained. Each call appends exactly two
    // entries, so a key is always directly followed by its value and the pairs keep the order of
    // the calls.
    Pairs& operator()(const char* key, std::string value) {
        data_.emplace_back(key);
        data_.push_back(std::move(value));
        return *this;
    }
    // Moves the list out instead of copying it, so this is the last call on a Pairs object: one
    // object serves one event.
    std::vector<std::string> Take() { return std::move(data_); }

private:
    std::vector<std::string> data_;
};

std::string Num(int64_t v) { return std::to_string(v); }

MissionDeploy* Row(int32_t missionId) { return TableMgr::GetDeploy<MissionDeploy>(missionId); }

// "log_mission", "log_wave" and the wave reports are for normal missions only.
bool IsNormal(int32_t missionId) {
    // A mission id without a table row counts as not normal, so callers send nothing for it.
    const MissionDeploy* row = Row(missionId);
    return row && row->SceneType == ESceneType::Normal;
}

MissionDeploy* ActiveDeploy() {
    // Null when no mission is active; callers check the result before they read from it.
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->MissionDeploy() : nullptr;
}

// In the endless mode the logs name the endless stage in place of the wave.
int32_t WaveOrStage(int32_t waveId) {
    // Looks at the active mission, not at an id from the caller, and without one the wave id comes
    // back unchanged. Applying it twice is harmless: with endless stage 7, wave 3 becomes 7 and
    // then 7 again, while in other scene types 3 stays 3.
    const MissionDeploy* row = ActiveDeploy();
    if (!row || row->SceneType != ESceneType::Endless) return waveId;
    return Mission::ActiveMission()->EndlessMgr()->currentEndlessWave.stageId;
}

std::string RoomId() { return MissionDataMgr::Data().RoomID.value_or(""); }
// Before the player data exists the id is reported as "0"; BattleStartCount below does the same.
std::string HeroId() { return Num(PlayerDataMgr::Data() ? PlayerDataMgr::Data()->RoleId : 0); }
std::string BattleStartCount() { return Num(PlayerDataMgr::Data() ? PlayerDataMgr::Data()->BattleStartCount : 0); }
std::string GunId() { return Num(EquipDataMgr::GetEquipGunId()); }

std::string AverageFps(const BattleRecord& r) {
    // Samples of 60, 50 and 40 give 150 / 3 = 50. The test on the count keeps a record without
    // samples from dividing by zero.
    return r.fpsCount >= 1 ? engine::ToString(r.totalFps / static_cast<float>(r.fpsCount)) : "0";
}

std::string ReloadInfo(const BattleRecord& r) {
    // The order is total, high, low, fail: 5 started reloads with 2 high, 1 low and 1 failed give
    // "5|2|1|1".
    return Num(r.ReloadCountTotal) + "|" + Num(r.ReloadCountHigh) + "|" + Num(r.ReloadCountLow) + "|" +
           Num(r.ReloadCountFail);
}

// A record that starts now.
BattleRecord StartRecord() {
    BattleRecord r;
    // Two clocks are stamped because they serve different values: the unscaled time gives the
    // loading time in OnStartMission, the online seconds give the "time" of a finished wave or
    // mission. Everything else in the new record stays 0.
    r.startTime = engine::Time::UnscaledTime();
    r.startOnline = GamePlayer::OnlineTime();
    return r;
}

// The difficulty text, the ads watched and the hero's buffs in order of adding.
std::string DiffStr(int32_t missionId) {
    std::string s = DifficultyMgr::GetDebugString(missionId);
    s += "ad:" + Num(MissionDataMgr::Data().SumAdTimes) + " \n";
    s += "buff:";
    // Without an active hero the buff line is still written, just with nothing after "buff:".
    if (Creature* hero = GamePlayer::ActiveCharacter()) {
        for (const Buff* buff : hero->BuffMgr()->BuffList) {
            if (!buff || !buff->Deploy) continue;
            // A buff named Rage with id 12 and three layers adds "Rage(12)x3 ", the trailing space
            // separating it from the next one.
            s += buff->Deploy->name + "(" + Num(buff->Deploy->id) + ")x" + Num(buff->LayerCount) + " ";
        }
    }
    s += "\n";
    return s;
}

void LogWaveEvent(const char* event, const std::string& idKey, int32_t missionId, int32_t waveId, int32_t id) {
    // The key of the last pair comes from the caller because the events name their id differently,
    // "gunid" for guns and "skillid" for skills. There is no scene type check here, so these
    // events go out in every kind of mission.
    LogMgr::AddLog(event,
                   {"room_id", RoomId(), "mission", Num(missionId), "wave", Num(WaveOrStage(waveId)), idKey, Num(id)});
}

}  // namespace

// ---- Counters ----

void BattleLogMgr::OnShoot(IDamageSource* source) {
    HOTFIX_STATIC(BattleLogMgr, OnShoot, source);
    // Counted before the source is looked at, so a shot without a source still counts as a shot.
    ++battleMissionRecoded.totalBulletCount;
    ++battleWaveRecord.totalBulletCount;
    if (!source) return;
    // Any step of this chain may give null: no active character, a character that is not an
    // IHuman, no gun manager or an empty Weapon2 slot. In each case the shot simply is not counted
    // for the second gun.
    auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    ::GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    Gun* second = guns ? guns->GetGunByIndex(EEquipSlot::Weapon2) : nullptr;
    // The cast brings the gun to the same base type as the source, so that the two pointers can be
    // compared as one object.
    if (second && static_cast<IDamageSource*>(second) == source) OnSecondGunShoot();
}

void BattleLogMgr::OnHit() {
    HOTFIX_STATIC(BattleLogMgr, OnHit);
    ++battleMissionRecoded.totalBulletCount;
    ++battleWaveRecord.totalBulletCount;
    // Three OnShoot calls and two OnHit calls leave 5 in the shot count and 2 in the hit count, so
    // "shoot" never grows more slowly than "hit".
    ++battleMissionRecoded.hitBulletCount;
    ++battleWaveRecord.hitBulletCount;
}

void BattleLogMgr::OnShootHead() {
    HOTFIX_STATIC(BattleLogMgr, OnShootHead);
    // Adds to the head count only; the shot and the hit themselves come from OnHit.
    ++battleMissionRecoded.hitHeadBulletCount;
    ++battleWaveRecord.hitHeadBulletCount;
}

void BattleLogMgr::OnKill() {
    HOTFIX_STATIC(BattleLogMgr, OnKill);
    ++battleMissionRecoded.killCount;
    ++battleWaveRecord.killCount;
}

void BattleLogMgr::OnGrenadeHit() {
    HOTFIX_STATIC(BattleLogMgr, OnGrenadeHit);
    ++battleMissionRecoded.grenadeHitTimes;
    ++battleWaveRecord.grenadeHitTimes;
}

void BattleLogMgr::OnRoll() {
    HOTFIX_STATIC(BattleLogMgr, OnRoll);
    ++battleMissionRecoded.RollCount;
    ++battleWaveRecord.RollCount;
}

void BattleLogMgr::OnStartReload() {
    HOTFIX_STATIC(BattleLogMgr, OnStartReload);
    // Raises the total alone. The high, low and failed counts have their own methods, so nothing
    // here forces their sum to equal the total.
    ++battleMissionRecoded.ReloadCountTotal;
    ++battleWaveRecord.ReloadCountTotal;
}

void BattleLogMgr::OnReloadHigh() {
    HOTFIX_STATIC(BattleLogMgr, OnReloadHigh);
    ++battleMissionRecoded.ReloadCountHigh;
    ++battleWaveRecord.ReloadCountHigh;
}

void BattleLogMgr::OnReloadLow() {
    HOTFIX_STATIC(BattleLogMgr, OnReloadLow);
    ++battleMissionRecoded.ReloadCountLow;
    ++battleWaveRecord.ReloadCountLow;
}

void BattleLogMgr::OnReloadFail() {
    HOTFIX_STATIC(BattleLogMgr, OnReloadFail);
    ++battleMissionRecoded.ReloadCountFail;
    ++battleWaveRecord.ReloadCountFail;
}

void BattleLogMgr::OnSecondGunInit(int32_t gunId) {
    HOTFIX_STATIC(BattleLogMgr, OnSecondGunInit, gunId);
    // An id that is stored, not a count. The copy in the wave record is lost when OnFinishWave
    // replaces that record, while the one in the mission record lasts until the next load.
    battleMissionRecoded.SecondGunId = gunId;
    battleWaveRecord.SecondGunId = gunId;
}

void BattleLogMgr::OnSecondGunShoot() {
    HOTFIX_STATIC(BattleLogMgr, OnSecondGunShoot);
    ++battleMissionRecoded.SecondGunShootCount;
    ++battleWaveRecord.SecondGunShootCount;
}

void BattleLogMgr::OnSecondGunSwitch() {
    HOTFIX_STATIC(BattleLogMgr, OnSecondGunSwitch);
    ++battleMissionRecoded.SecondGunSwitchCount;
    ++battleWaveRecord.SecondGunSwitchCount;
}

void BattleLogMgr::OnCurrentFps(float fps) {
    HOTFIX_STATIC(BattleLogMgr, OnCurrentFps, fps);
    // Sum and count are kept rather than a running average, so that the wave and the mission can
    // each be averaged over their own span.
    battleMissionRecoded.totalFps += fps;
    ++battleMissionRecoded.fpsCount;
    battleWaveRecord.totalFps += fps;
    ++battleWaveRecord.fpsCount;
}

void BattleLogMgr::OnTouchScreen() {
    HOTFIX_STATIC(BattleLogMgr, OnTouchScreen);
    // Adds the length of one frame, so the total is right only when this or OnNotTouchScreen is
    // called once per frame.
    if (CheckRecordScreenTime()) battleMissionRecoded.TouchScreenTime += engine::Time::DeltaTime();
}

void BattleLogMgr::OnNotTouchScreen() {
    HOTFIX_STATIC(BattleLogMgr, OnNotTouchScreen);
    if (CheckRecordScreenTime()) battleMissionRecoded.NotTouchScreenTime += engine::Time::DeltaTime();
}

bool BattleLogMgr::CheckRecordScreenTime() {
    HOTFIX_STATIC(BattleLogMgr, CheckRecordScreenTime);
    // The records are static and always exist.
    return !GamePause::InPause() && !MissionAutoPlayMgr::IsAutoPlay();
}

// ---- Events ----

void BattleLogMgr::OnClickMission(int32_t missionId, int32_t streetMissionId, int32_t streetId) {
    HOTFIX_STATIC(BattleLogMgr, OnClickMission, missionId, streetMissionId, streetId);
    const MissionDeploy* row = Row(missionId);
    if (!row) return;
    if (row->SceneType == ESceneType::Normal) {
        // The "type" of "log_mission" tells the stages apart: "0" for chosen here, "1" or "4" for
        // started in OnStartMission, and the caller's value at the end, such as "3" from
        // OnBreakToCity.
        LogMgr::AddLog("log_mission",
                       {"type", "0", "room_id", "0", "mission", Num(missionId), "diffstr", "", "gun", GunId()});
    }
    // Independent of the scene type, so it is also sent for missions that are not normal. The
    // limit is inclusive: street 49 is reported, street 50 is not.
    if (streetId <= 49) SDKUtils::InvokeReflect("TrackStreetStart", {Num(streetMissionId), row->name});
}

void BattleLogMgr::OnLoadMission(int32_t missionId) {
    HOTFIX_STATIC(BattleLogMgr, OnLoadMission, missionId);
    // The start time stamped here is what OnStartMission measures the loading time from, so the
    // load has to be reported first.
    battleMissionRecoded = StartRecord();
    // Left without stamps on purpose of order: the wave's clock begins in OnStartMission, after
    // loading.
    battleWaveRecord = BattleRecord();
}

void BattleLogMgr::OnStartMission(int32_t missionId, bool bInsert) {
    HOTFIX_STATIC(BattleLogMgr, OnStartMission, missionId, bInsert);
    // Only the two stamps are copied over, so whatever the wave record has counted since the load
    // is kept.
    const BattleRecord started = StartRecord();
    battleWaveRecord.startTime = started.startTime;
    battleWaveRecord.startOnline = started.startOnline;
    // Stored before the scene type check, so the flag is set for every kind of mission and waits
    // for the next OnStartWave.
    _bInsert = bInsert;
    if (!IsNormal(missionId)) return;
    // A load stamped at 100.0 and a start at 112.5 report 12.5 seconds.
    const float load = engine::Time::UnscaledTime() - battleMissionRecoded.startTime;
    Pairs p;
    p("type", bInsert ? "4" : "1")("room_id", RoomId())("hero_id", HeroId())("mission", Num(missionId));
    p("battle_count", BattleStartCount())("mission_count", Num(PlayerDataMgr::GetBattleCount(missionId)));
    p("enter_count", Num(PlayerDataMgr::GetMissionEnterCount(missionId)))("gun", GunId());
    p("first_hp", "0")("first_atk", "0")("first_def", "0")("first_fightnumber", "0");
    p("diffstr", DifficultyMgr::GetDebugString(missionId))("load", engine::ToString(load));
    LogMgr::AddLog("log_mission", p.Take());
}

void BattleLogMgr::OnStartWave(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(BattleLogMgr, OnStartWave, missionId, waveId);
    // Read and cleared before the scene type check, so the flag marks one wave at most. Clearing
    // it only after the early return would let it survive a mission that is not normal and mark a
    // later wave as inserted.
    const bool inserted = _bInsert;
    _bInsert = false;
    waveId = WaveOrStage(waveId);
    if (!IsNormal(missionId)) return;
    SDKUtils::InvokeReflect("OnWaveReport", {std::string("enter_stage"), missionId, waveId});
    const std::string room = RoomId();
    LogMgr::AddLog("log_wave", {"room_id", room, "mission", Num(missionId), "wave", Num(waveId), "type",
                                inserted ? "4" : "1", "gun_id", GunId(), "room_id", room});
}

void BattleLogMgr::OnFinishWave(int32_t missionId, int32_t waveId, const std::string& type, bool bPassedAll) {
    HOTFIX_STATIC(BattleLogMgr, OnFinishWave, missionId, waveId, type, bPassedAll);
    if (IsNormal(missionId)) {
        // The result sent to the SDK depends on bPassedAll alone; type goes only into the
        // "log_wave" line.
        SDKUtils::InvokeReflect("OnWaveReport",
                                {std::string(bPassedAll ? "stage_completed" : "stage_fail"), missionId, waveId});
        // A reference to the live record, not a copy, so everything must be read from it before
        // the record is replaced at the end of this method.
        const BattleRecord& w = battleWaveRecord;
        const std::string room = RoomId();
        Pairs p;
        p("room_id", room)("mission", Num(missionId))("wave", Num(waveId))("type", type)("room_id", room);
        p("passed_all", bPassedAll ? "1" : "0")("gun_id", GunId());
        p("kill", Num(w.killCount))("shoot", Num(w.totalBulletCount))("hit", Num(w.hitBulletCount));
        p("head", Num(w.hitHeadBulletCount))("fps", AverageFps(w));
        p("auto_attack", Num(w.bUseAutoAttack))("auto_select", Num(w.bUseAutoSelect));
        // Online seconds since the record started: a start at 1200 and an end at 1290 report 90.
        p("time", Num(GamePlayer::OnlineTime() - w.startOnline));
        p("roll_count", Num(w.RollCount))("grenade", Num(w.grenadeHitTimes));
        // Taken from the mission record because the wave record starts again with id 0 after each
        // wave, while OnSecondGunInit sets the id only when it is called.
        p("second_gun_id", Num(battleMissionRecoded.SecondGunId));
        p("second_gun_switch_count", Num(w.SecondGunSwitchCount));
        p("second_gun_shoot_count", Num(w.SecondGunShootCount));
        p("reload_info", ReloadInfo(w))("hero_id", HeroId());
        LogMgr::AddLog("log_wave", p.Take());
    }
    // Runs for every scene type, so the counts of one wave never leak into the next even where
    // nothing is logged.
    battleWaveRecord = StartRecord();
    // The new record has both flags at 0, so a switch that is still on must be carried over here,
    // or the next wave would be reported as played by hand.
    if (MissionAutoPlayMgr::AutoPlay) battleWaveRecord.bUseAutoAttack = 1;
    if (MissionAutoPlayMgr::AutoSelect) battleWaveRecord.bUseAutoSelect = 1;
}

void BattleLogMgr::OnFinishMission(int32_t missionId, int32_t waveId, bool bPassedAll, const std::string& type,
                                   int32_t streetId) {
    HOTFIX_STATIC(BattleLogMgr, OnFinishMission, missionId, waveId, bPassedAll, type, streetId);
    // Stays valid and unchanged to the end of the method, since OnFinishWave replaces only the
    // wave record.
    const BattleRecord& m = battleMissionRecoded;
    std::string fps = "0";
    if (m.fpsCount >= 1) {
        fps = AverageFps(m);
    } else {
        // No sample arrived during the mission: the average stays "0", and the raw sum and count
        // go to the debug log.
        Dbg::LogWarning("fps=0" + engine::ToString(m.totalFps) + " " + Num(m.fpsCount));
    }
    // From here on waveId holds the endless stage in an endless mission, and the OnFinishWave
    // calls below receive that value too.
    waveId = WaveOrStage(waveId);
    const std::string diffstr = DiffStr(missionId);
    if (IsNormal(missionId)) {
        Pairs p;
        p("type", type)("room_id", RoomId())("mission", Num(missionId))("wave", Num(waveId));
        p("passed_all", bPassedAll ? "1" : "0");
        p("kill", Num(m.killCount))("shoot", Num(m.totalBulletCount))("hit", Num(m.hitBulletCount));
        p("head", Num(m.hitHeadBulletCount));
        p("auto_attack", Num(m.bUseAutoAttack))("auto_select", Num(m.bUseAutoSelect));
        p("revive_times", Num(m.reviveTimes))("die_times", Num(m.dieTimes));
        p("battle_count", BattleStartCount())("mission_count", Num(PlayerDataMgr::GetBattleCount(missionId)));
        p("enter_count", Num(PlayerDataMgr::GetMissionEnterCount(missionId)))("gun", GunId())("fps", fps);
        p("time", Num(GamePlayer::OnlineTime() - m.startOnline));
        p("touch_screen_time", engine::ToString(m.TouchScreenTime));
        p("not_touch_screen_time", engine::ToString(m.NotTouchScreenTime));
        p("roll_count", Num(m.RollCount))("grenade", Num(m.grenadeHitTimes));
        p("second_gun_id", Num(m.SecondGunId))("second_gun_switch_count", Num(m.SecondGunSwitchCount));
        p("second_gun_shoot_count", Num(m.SecondGunShootCount))("reload_info", ReloadInfo(m))("hero_id", HeroId());
        p("first_hp", "0")("first_atk", "0")("first_def", "0")("first_fightnumber", "0");
        p("diffstr", diffstr);
        p("pass_hp", "0")("pass_atk", "0")("pass_def", "0")("pass_fightnumber", "0");
        LogMgr::AddLog("log_mission", p.Take());
    }
    if (streetId <= 49) {
        // The name comes from the active mission, not from missionId, and is empty when no mission
        // is active.
        const MissionDeploy* active = ActiveDeploy();
        SDKUtils::InvokeReflect("TrackStreetEnd", {Num(streetId), active ? active->name : std::string(), bPassedAll});
    }
    if (bPassedAll) {
        // The wave end comes last because it replaces the wave record. A passed mission closes the
        // wave it was given.
        OnFinishWave(missionId, waveId, type, true);
    } else {
        // A mission that was not passed closes the wave after the given one: with waveId 3,
        // "log_mission" names wave 3 and the closing "log_wave" names wave 4.
        OnFinishWave(missionId, waveId + 1, type, false);
    }
}

void BattleLogMgr::OnBreakToCity(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(BattleLogMgr, OnBreakToCity, missionId, waveId);
    // Leaving counts as an end that was not passed, with type "3". OnFinishMission converts the
    // wave once more, which changes nothing.
    OnFinishMission(missionId, WaveOrStage(waveId), false, "3", MissionDataMgr::Data().LastStreetId);
}

void BattleLogMgr::OnRevive(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(BattleLogMgr, OnRevive, missionId, waveId);
    LogMgr::AddLog("log_revive", {"room_id", RoomId(), "mission", Num(missionId), "wave", Num(WaveOrStage(waveId))});
    // Kept in the mission record only, as are deaths in OnDie; the "log_wave" line carries neither
    // count.
    ++battleMissionRecoded.reviveTimes;
}

void BattleLogMgr::OnDie(int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(BattleLogMgr, OnDie, missionId, waveId);
    LogMgr::AddLog("log_die", {"room_id", RoomId(), "mission", Num(missionId), "wave", Num(WaveOrStage(waveId))});
    ++battleMissionRecoded.dieTimes;
}

void BattleLogMgr::OnPickGun(int32_t missionId, int32_t waveId, int32_t gunid) {
    HOTFIX_STATIC(BattleLogMgr, OnPickGun, missionId, waveId, gunid);
    // Only the event is sent; picks and casts leave both records untouched.
    LogWaveEvent("log_pickgun", "gunid", missionId, waveId, gunid);
}

void BattleLogMgr::OnPickSkill(int32_t missionId, int32_t waveId, int32_t skillId) {
    HOTFIX_STATIC(BattleLogMgr, OnPickSkill, missionId, waveId, skillId);
    LogWaveEvent("log_pickskill", "skillid", missionId, waveId, skillId);
}

void BattleLogMgr::OnCastSkill(int32_t missionId, int32_t waveId, int32_t skillId) {
    HOTFIX_STATIC(BattleLogMgr, OnCastSkill, missionId, waveId, skillId);
    LogWaveEvent("log_castskill", "skillid", missionId, waveId, skillId);
}

namespace {

// The active mission's id and the current wave's id, as the buff events name them.
std::vector<std::string> BuffHead(int32_t buffId) {
    // The buff events get no mission or wave from their caller, so both are read from the running
    // mission, and each falls back to 0 when it is absent. The wave is the plain wave id, without
    // the change to the endless stage.
    const MissionDeploy* row = ActiveDeploy();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    const int32_t wave = waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    return {"room_id", RoomId(), "mission", Num(row ? row->id : 0), "wave", Num(wave), "buff", Num(buffId)};
}

}  // namespace

void BattleLogMgr::OnSelectBuff(int32_t buffId, const std::string& reason) {
    HOTFIX_STATIC(BattleLogMgr, OnSelectBuff, buffId, reason);
    std::vector<std::string> pairs = BuffHead(buffId);
    // The extra pair goes to the end, after the shared head. OnSelectBuff2 builds its list the
    // same way but sends "type" under "log_buff2".
    pairs.insert(pairs.end(), {"reason", reason});
    LogMgr::AddLog("log_buff", std::move(pairs));
}

void BattleLogMgr::OnSelectBuff2(int32_t buffId, const std::string& type) {
    HOTFIX_STATIC(BattleLogMgr, OnSelectBuff2, buffId, type);
    std::vector<std::string> pairs = BuffHead(buffId);
    pairs.insert(pairs.end(), {"type", type});
    LogMgr::AddLog("log_buff2", std::move(pairs));
}
