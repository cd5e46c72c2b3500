/*
 * Keeps one snapshot per mission in a map and mirrors the map to local storage as JSON. Access
 * goes through CheckPointData, which loads the map on first use; a change only raises a flag, and
 * Update turns the flag into a write at the paced interval. OnWaveEnd fills a record,
 * CanStartFromCheckPoint judges it, and InsertMission plays it back into the active mission.
 */
#include "game/missions/MissionCheckPointMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/JsonBinding.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"

namespace {

using Store = std::map<int32_t, MissionData>;

const engine::ValueType& StoreType() { return engine::ValueTypeOf<Store>(); }

}  // namespace

std::map<int32_t, MissionData>& MissionCheckPointMgr::CheckPointData() {
    HOTFIX_STATIC(MissionCheckPointMgr, CheckPointData);
    if (!_checkPointData) LoadCheckPointData();
    return *_checkPointData;
}

void MissionCheckPointMgr::LoadCheckPointData() {
    HOTFIX_STATIC(MissionCheckPointMgr, LoadCheckPointData);
    std::optional<std::string> text = LocalStorage::TryRead<std::string>(Key);
    if (text && !text->empty()) {
        // Parsed into a local map, so text that fails halfway leaves no half-filled store behind.
        Store read;
        std::string error;
        if (engine::JsonReadValue(*text, StoreType(), &read, &error)) {
            _checkPointData = std::move(read);
            return;
        }
        Dbg::LogError("LoadCheckPointData: the stored check points do not read: " + error);
    }
    // The optional holds a value from here on, so CheckPointData does not try the read again; the
    // mark lets the next paced write replace the stored text.
    _checkPointData = Store{};
    SaveCheckPointData();
}

void MissionCheckPointMgr::DoSaveData() {
    HOTFIX_STATIC(MissionCheckPointMgr, DoSaveData);
    LocalStorage::Write(Key, engine::JsonWriteValue(StoreType(), &CheckPointData()));
    Dbg::Log("SaveCheckPointData");
}

void MissionCheckPointMgr::Update() {
    HOTFIX_STATIC(MissionCheckPointMgr, Update);
    if (SaveInterval.NextTime() && _needSave) {
        // Lowered before the write, because DoSaveData may load the store on the way and loading
        // can raise the mark again; lowering it afterwards would lose that mark.
        _needSave = false;
        DoSaveData();
    }
}

bool MissionCheckPointMgr::CanStartFromCheckPoint(int32_t missionId) {
    HOTFIX_STATIC(MissionCheckPointMgr, CanStartFromCheckPoint, missionId);
    Store& store = CheckPointData();
    auto it = store.find(missionId);
    if (it == store.end()) return false;
    // The reset record stays in the map with the current player's id and with mission and wave 0,
    // so the next call passes this test and is answered false by the last line.
    if (it->second.Pid != static_cast<uint64_t>(GamePlayer::Pid())) {
        CreateNewCheckPointData(missionId);
        return false;
    }
    return it->second.LastMissionId > 0 && it->second.LastWaveId > 0;
}

void MissionCheckPointMgr::CreateNewCheckPointData(int32_t missionId) {
    HOTFIX_STATIC(MissionCheckPointMgr, CreateNewCheckPointData, missionId);
    // The index operator makes the record or reuses the one present. Zero in LastMissionId and
    // LastWaveId is what keeps CanStartFromCheckPoint from accepting it until OnWaveEnd has filled
    // it in.
    MissionData& data = CheckPointData()[missionId];
    data.Pid = static_cast<uint64_t>(GamePlayer::Pid());
    data.LastMissionId = 0;
    data.TotalAddExp = 0;
    data.LastWaveId = 0;
    data.ResurgenceCount = 0;
    data.BEnterLuckyAd = 0;
    data.SumAdTimes = 0;
    data.BEnterRandomStory = false;
    // An emplace without arguments puts an empty map in place of any earlier one, so the buffs of
    // the former run are dropped.
    data.BuffInfo.emplace();
    data.BuffValidCount.emplace();
    SaveCheckPointData();
}

int32_t MissionCheckPointMgr::GetCheckPointWave(int32_t missionId) {
    HOTFIX_STATIC(MissionCheckPointMgr, GetCheckPointWave, missionId);
    Store& store = CheckPointData();
    // Looked up with find rather than the index operator, so asking about an unknown mission adds
    // no record.
    auto it = store.find(missionId);
    return it == store.end() ? 0 : it->second.LastWaveId;
}

void MissionCheckPointMgr::Clear() {
    HOTFIX_STATIC(MissionCheckPointMgr, Clear);
    _checkPointData = Store{};
    SaveCheckPointData();
}

void MissionCheckPointMgr::OnWaveEnd(int32_t missionId, int32_t waveId, const std::vector<float>& itemGiveCount,
                                     const std::vector<float>& itemGiveCount2, const std::vector<float>& itemGiveCount3,
                                     int64_t gold, int64_t monsterGold, int32_t exp, int64_t curHp,
                                     const std::vector<Buff*>& buffList,
                                     const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>* skillInfo,
                                     int32_t buffCount) {
    HOTFIX_STATIC(MissionCheckPointMgr, OnWaveEnd, missionId, waveId, itemGiveCount, itemGiveCount2, itemGiveCount3,
                  gold, monsterGold, exp, curHp, buffList, skillInfo, buffCount);
    Dbg::Log("save CheckPoint, missionId:" + std::to_string(missionId) + " waveId:" + std::to_string(waveId));
    Store& store = CheckPointData();
    // A new record gets its player id here, as the assignments below do not set it. The store
    // reference stays good across the call, since inserting into a std::map moves nothing.
    if (store.find(missionId) == store.end()) CreateNewCheckPointData(missionId);
    MissionData& data = store[missionId];
    data.LastMissionId = missionId;
    data.LastWaveId = waveId;
    data.TotalAddGold = gold;
    data.ItemGiveCount = itemGiveCount;
    data.ItemGiveCount2 = itemGiveCount2;
    data.ItemGiveCount3 = itemGiveCount3;
    data.TotalMonsterGold = monsterGold;
    data.TotalAddExp = exp;
    // The score is not an argument: it is read from the active mission's endless manager, 0
    // without a mission. The ad count and the two auto settings likewise come from the live
    // mission record.
    Mission* mission = Mission::ActiveMission();
    data.EndlessScore = mission ? mission->EndlessMgr()->Score : 0;
    data.Hp = curHp;
    data.BuffCount = buffCount;
    const MissionData& record = MissionDataMgr::Data();
    data.SumAdTimes = record.SumAdTimes;
    data.AutoAttack = record.AutoAttack;
    data.AutoChoose = record.AutoChoose;
    if (!data.BuffInfo) data.BuffInfo.emplace();
    if (!data.BuffValidCount) data.BuffValidCount.emplace();
    // Entries are keyed by the buff's row id, so of two listed buffs with the same id the later
    // one's layer count stays. A null buff or one without a row is passed over, having no id to
    // save under.
    for (const Buff* buff : buffList) {
        if (!buff || !buff->Deploy) continue;
        (*data.BuffInfo)[buff->Deploy->id] = buff->LayerCount;
        if (buff->ValidCount > 0) (*data.BuffValidCount)[buff->Deploy->id] = buff->ValidCount;
    }
    SaveCheckPointData();
}

void MissionCheckPointMgr::InsertMission(int32_t missionId, const MissionData& data) {
    HOTFIX_STATIC(MissionCheckPointMgr, InsertMission, missionId, data);
    // A record that was only reset carries mission 0, so it is refused for every real mission id.
    if (missionId != data.LastMissionId) {
        Dbg::LogError("InsertMission MissionId Error, saveed MissionId:" + std::to_string(data.LastMissionId) +
                      " enterId:" + std::to_string(missionId));
        return;
    }
    MissionDataMgr::MarkBackGame();
    // Set before the wave switch below, so whatever the switch runs already finds the wave to
    // return to.
    MissionDataMgr::Data().BackGameWaveId = data.LastWaveId;
    Mission* mission = Mission::ActiveMission();
    if (mission) {
        MissionBattleLevelMgr* level = mission->BattleLevelMgr();
        // The stored total and the level manager's FirstLevelExp are handed over one after the
        // other: a stored 250 and a first level of 100 make 350.
        level->AddExp(data.TotalAddExp, true);
        level->AddExp(level->FirstLevelExp(), true);
        mission->RougeLikeMgr()->AddBuffCount(data.BuffCount);
    }
    if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr()) waves->DebugSwitchWave(data.LastWaveId, true);
    // The cast gives null when there is no active character or it is not a Character; RestoreBuffs
    // gets that null.
    MissionDataMgr::RestoreBuffs(dynamic_cast<Character*>(GamePlayer::ActiveCharacter()), data);
    UiAutoAttackBtn::TryShow();
    UiAutoSelectBtn::TryShow();
    MissionDataMgr::Data().SumAdTimes = data.SumAdTimes;
    if (mission) MissionDataMgr::RestoreDrops(mission->DropMgr(), data);
}

void MissionCheckPointMgr::ResetForTesting() {
    HOTFIX_STATIC(MissionCheckPointMgr, ResetForTesting);
    _checkPointData.reset();
    _needSave = false;
    SaveInterval.SetLastTime(0);
}
