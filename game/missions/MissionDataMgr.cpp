/*
 * Keeps the record of the run in progress, so that a run broken off can be taken up again at the
 * wave it reached. Data() loads the record from local storage at first use and hands out the one
 * copy in memory; methods that edit it mark it as changed, and Update writes a marked record at
 * its interval, SaveIfChanged at once. A run starts with CreateMissionData, is brought up to date
 * by OnWaveEnd, and returns through CanInsertMission, which yields the mission id, and
 * InsertMission, which needs that mission already running. The street task lives beside the
 * record: its progress is saved, and the task itself is built anew from the street mission.
 */
#include "game/missions/MissionDataMgr.h"

#include <algorithm>
#include <any>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/core/JsonBinding.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/LuckyStoryMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"

// The strings are key names in JSON. ReadConsumeList and WriteConsumeList spell the same two names
// by hand, so a new or renamed field has to be changed there as well.
ENGINE_REGISTER(ConsumeData) {
    r.Field("ItemId", &ConsumeData::ItemId);
    r.Field("ItemCount", &ConsumeData::ItemCount);
}

// These strings are the keys of the stored record. Renaming one cuts the field off from the value
// in records already on a device.
ENGINE_REGISTER(MissionData) {
    r.Field("Pid", &MissionData::Pid);
    r.Field("RoomID", &MissionData::RoomID);
    r.Field("TotalAddGold", &MissionData::TotalAddGold);
    r.Field("ItemGiveCount", &MissionData::ItemGiveCount);
    r.Field("ItemGiveCount2", &MissionData::ItemGiveCount2);
    r.Field("ItemGiveCount3", &MissionData::ItemGiveCount3);
    r.Field("TotalAddExp", &MissionData::TotalAddExp);
    r.Field("TotalMonsterGold", &MissionData::TotalMonsterGold);
    r.Field("LastStreetId", &MissionData::LastStreetId);
    r.Field("LastStreetMissionId", &MissionData::LastStreetMissionId);
    r.Field("LastMissionId", &MissionData::LastMissionId);
    r.Field("LastWaveId", &MissionData::LastWaveId);
    r.Field("ResurgenceCount", &MissionData::ResurgenceCount);
    r.Field("Hp", &MissionData::Hp);
    r.Field("BuffInfo", &MissionData::BuffInfo);
    r.Field("BuffValidCount", &MissionData::BuffValidCount);
    r.Field("StartTime", &MissionData::StartTime);
    r.Field("RoundList", &MissionData::RoundList);
    r.Field("EndlessScore", &MissionData::EndlessScore);
    r.Field("EndlessRecord", &MissionData::EndlessRecord);
    r.Field("BEnterRandomStory", &MissionData::BEnterRandomStory);
    r.Field("LastHeadKill", &MissionData::LastHeadKill);
    r.Field("LastBodyKill", &MissionData::LastBodyKill);
    r.Field("MasterList", &MissionData::MasterList);
    r.Field("NewMonster", &MissionData::NewMonster);
    r.Field("BEnterLuckyAd", &MissionData::BEnterLuckyAd);
    r.Field("SumAdTimes", &MissionData::SumAdTimes);
    r.Field("BuffCount", &MissionData::BuffCount);
    r.Field("BEnterThroughBackGame", &MissionData::BEnterThroughBackGame);
    r.Field("BackGameWaveId", &MissionData::BackGameWaveId);
    r.Field("StreetTaskProgress", &MissionData::StreetTaskProgress);
    r.Field("ConsumeData", &MissionData::ConsumeData);
    r.Field("AutoAttack", &MissionData::AutoAttack);
    r.Field("AutoChoose", &MissionData::AutoChoose);
}

namespace {

// The chosen consumables are written as null while there are none, and read from null or
// an array of {ItemId, ItemCount}.
bool ReadConsumeList(const engine::ValueType&, void* value, const nlohmann::json& json, std::string& error) {
    auto& list = *static_cast<std::vector<ConsumeData>*>(value);
    // Null and an empty array both end as an empty list, whatever the list held before.
    list.clear();
    if (json.is_null()) return true;
    if (!json.is_array()) {
        error = "ConsumeData is not a list";
        return false;
    }
    for (const nlohmann::json& item : json) {
        if (!item.is_object()) {
            error = "ConsumeData holds a value that is not a record";
            return false;
        }
        ConsumeData consume;
        // A key that is missing or null leaves the field as a new ConsumeData has it; a value of
        // the wrong kind fails the whole read, and LoadMissionData then starts an empty record.
        auto id = item.find("ItemId");
        auto count = item.find("ItemCount");
        if (id != item.end() && !id->is_null()) {
            // A number written with a fraction part, such as 3.0, counts as a float in the JSON
            // library and is refused.
            if (!id->is_number_integer()) {
                error = "ConsumeData.ItemId is not a whole number";
                return false;
            }
            consume.ItemId = id->get<int32_t>();
        }
        if (count != item.end() && !count->is_null()) {
            if (!count->is_number_integer()) {
                error = "ConsumeData.ItemCount is not a whole number";
                return false;
            }
            consume.ItemCount = count->get<int64_t>();
        }
        list.push_back(consume);
    }
    return true;
}

// The counterpart of ReadConsumeList: one entry with id 5 and count 2 becomes
// [{"ItemId":5,"ItemCount":2}], and an empty list becomes null, which reads back as empty.
void WriteConsumeList(const engine::ValueType&, const void* value, engine::JsonWriter& writer) {
    const auto& list = *static_cast<const std::vector<ConsumeData>*>(value);
    if (list.empty()) {
        writer.Null();
        return;
    }
    writer.BeginArray();
    for (const ConsumeData& consume : list) {
        writer.BeginObject();
        writer.Key("ItemId");
        writer.Int(consume.ItemId);
        writer.Key("ItemCount");
        writer.Int(consume.ItemCount);
        writer.EndObject();
    }
    writer.EndArray();
}

// The constant exists for its initialiser, which registers the codec while the program's statics
// are set up, ahead of the first load. The codec is bound to the vector type, not to one field, so
// another field of that type would use it too.
[[maybe_unused]] const bool consumeCodecRegistered = [] {
    engine::RegisterJsonCodec(engine::ValueTypeOf<std::vector<ConsumeData>>(), &ReadConsumeList, &WriteConsumeList);
    return true;
}();

// Cast to the unsigned type so that comparisons with the Pid of the record have the same type on
// both sides.
uint64_t CurrentPid() { return static_cast<uint64_t>(GamePlayer::Pid()); }

// The run id: a new GUID's 32 hexadecimal digits without the first 8, upper-cased.
std::string NewRoomId() {
    std::string text = engine::NewGuidText().substr(8);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// False as well when the mission has no row, so callers treat an unknown mission as not being of
// that scene type.
bool IsScene(int32_t missionId, ESceneType type) {
    const MissionDeploy* row = TableMgr::GetDeploy<MissionDeploy>(missionId);
    return row && row->SceneType == type;
}

}  // namespace

// Both outcomes of LoadMissionData set _data, so the dereference holds. The reference stays good
// while the record is edited in place, as ClearMissionData does, but not across LoadMissionData,
// CreateEmptyData or ResetForTesting, which replace or drop the object.
MissionData& MissionDataMgr::Data() {
    HOTFIX_STATIC(MissionDataMgr, Data);
    if (!_data) LoadMissionData();
    return *_data;
}

void MissionDataMgr::LoadMissionData() {
    HOTFIX_STATIC(MissionDataMgr, LoadMissionData);
    const std::optional<std::string> text = LocalStorage::ReadText(Key);
    if (!text || text->empty()) {
        CreateEmptyData();
        return;
    }
    // Read into a separate object, so a read that fails halfway leaves no partly filled record in
    // _data.
    auto loaded = std::make_unique<MissionData>();
    std::string error;
    if (!engine::JsonRead(*text, *loaded, &error)) {
        // An unreadable record is replaced, not kept.
        Dbg::LogWarning("LoadMissionData: stored record unreadable, starting empty: " + error);
        CreateEmptyData();
        return;
    }
    _data = std::move(loaded);
}

// Sets a flag and writes nothing itself. Many changes between two intervals therefore cost a
// single write.
void MissionDataMgr::SaveMissionData() {
    HOTFIX_STATIC(MissionDataMgr, SaveMissionData);
    _needSave = true;
}

// The record written later is the one held by this class; the argument does not choose it.
void MissionDataMgr::Save(const MissionData* data) {
    HOTFIX_STATIC(MissionDataMgr, Save, data);
    SaveMissionData();
}

// Writes without looking at _needSave or clearing it; Update and SaveIfChanged do both before they
// call this.
void MissionDataMgr::DoSaveData() {
    HOTFIX_STATIC(MissionDataMgr, DoSaveData);
    LocalStorage::WriteLater(Key, engine::JsonWrite(Data()));
    Dbg::Log("Save MissionData!");
}

void MissionDataMgr::Update() {
    HOTFIX_STATIC(MissionDataMgr, Update);
    // The interval is asked before the flag, so it keeps running while nothing has changed, and a
    // change waits for the next time it elapses.
    if (!SaveInterval.NextTime()) return;
    if (!_needSave) return;
    // Cleared before the write, so a change marked while the write is being made stays marked for
    // the next one.
    _needSave = false;
    DoSaveData();
}

// The same step as Update without waiting for the interval, for moments when a pending change must
// not be left for later.
void MissionDataMgr::SaveIfChanged() {
    HOTFIX_STATIC(MissionDataMgr, SaveIfChanged);
    if (!_needSave) return;
    _needSave = false;
    DoSaveData();
}

void MissionDataMgr::CreateEmptyData() {
    HOTFIX_STATIC(MissionDataMgr, CreateEmptyData);
    auto data = std::make_unique<MissionData>();
    data->Pid = CurrentPid();
    data->TotalAddGold = 0;
    data->TotalMonsterGold = 0;
    data->TotalAddExp = 0;
    data->LastMissionId = 0;
    data->LastWaveId = 1;
    // The maps and lists are made present but empty, so they are stored as empty containers
    // instead of null.
    data->BuffInfo.emplace();
    data->BuffValidCount.emplace();
    data->NewMonster.emplace();
    data->MasterList.emplace();
    _data = std::move(data);
    // Marks the record directly, without going through Data(); _data is set just above, so the new
    // record is what the next save writes.
    SaveMissionData();
}

// Returns the id of the mission to go back to, or 0 for none. It can change state: a record with a
// foreign Pid is cleared on the way.
int32_t MissionDataMgr::CanInsertMission() {
    HOTFIX_STATIC(MissionDataMgr, CanInsertMission);
    MissionData& data = Data();
    // Another player's record, or one whose hero died without a revival.
    if (data.Pid != CurrentPid()) {
        // EnableData(false) sets Pid to 0, so a run switched off that way normally ends here and
        // is emptied at this check.
        ClearMissionData();
        return 0;
    }
    const MissionDeploy* row = TableMgr::GetDeploy<MissionDeploy>(data.LastMissionId);
    // Covers a cleared record, whose mission id is 0, and an id that is no longer in the table.
    if (!row) return 0;
    // A versus match is not taken up again through this record: PVPMgr is told of the mission, and
    // the caller gets 0 as if there were no run.
    if (row->SceneType == ESceneType::PVP) {
        PVPMgr::OnCheckInsertMission(data.LastMissionId);
        return 0;
    }
    return data.LastMissionId;
}

// Edits the record in place, so references from Data() held by callers stay valid. The Pid becomes
// the current player's, which makes the record theirs, while mission id 0 tells CanInsertMission
// that there is nothing to resume.
void MissionDataMgr::ClearMissionData() {
    HOTFIX_STATIC(MissionDataMgr, ClearMissionData);
    MissionData& data = Data();
    data.Pid = CurrentPid();
    data.LastMissionId = 0;
    data.TotalAddExp = 0;
    data.LastWaveId = 0;
    data.ResurgenceCount = 0;
    data.BEnterLuckyAd = 0;
    data.SumAdTimes = 0;
    data.BackGameWaveId = 0;
    data.StreetTaskProgress = 0;
    data.BEnterRandomStory = false;
    data.BEnterThroughBackGame = false;
    data.AutoChoose = false;
    data.AutoAttack = false;
    data.BuffInfo.emplace();
    data.BuffValidCount.emplace();
    data.EndlessRecord.emplace();
    data.MasterList.emplace();
    data.NewMonster.emplace();
    DestroyStreetTask();
    // This flag lives outside the record and OnWaveEnd copies it in, so leaving it set would bring
    // the old run's value back at the next wave end.
    LuckyStoryMgr::bEnterRandomStory = false;
    SaveMissionData();
}

void MissionDataMgr::CreateMissionData(int32_t streetId, int32_t streetMissionId, int32_t missionId) {
    HOTFIX_STATIC(MissionDataMgr, CreateMissionData, streetId, streetMissionId, missionId);
    // Must come before the task is created and the ids are set: it destroys the current street
    // task and zeroes LastMissionId.
    ClearMissionData();
    CreateStreetMissionTask(streetMissionId);
    MissionData& data = Data();
    data.LastMissionId = missionId;
    data.LastStreetId = streetId;
    data.LastStreetMissionId = streetMissionId;
    // Has to be set before AddStreetTaskLog below, which sends it as room_id.
    data.RoomID = NewRoomId();
    data.StartTime = TimeUtility::ServerTimeStamp();
    data.RoundList = EndlessMgr::GetRoundList();
    data.BEnterRandomStory = false;
    data.StreetTaskProgress = 0;
    SaveMissionData();
    AddStreetTaskLog(streetMissionId);
}

// Replaces the current street task. The old one goes first, so each early return leaves StreetTask
// null, and users of it must test for that.
void MissionDataMgr::CreateStreetMissionTask(int32_t streetMissionId) {
    HOTFIX_STATIC(MissionDataMgr, CreateStreetMissionTask, streetMissionId);
    DestroyStreetTask();
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    if (!row) {
        // The development entry plays street mission 0, which has no row.
        Dbg::LogWarning(
            engine::Format("CreateStreetMissionTask: street mission {0} has no row, no task", streetMissionId));
        return;
    }
    if (row->taskId == 0) return;  // task id 0: no task (the modes' street missions)
    ownedTask_ = StreetDataMgr::CreateStreetTask(row->taskId);
    // ownedTask_ owns the object and StreetTask is a plain view of it, so the two have to be
    // changed together, here and in DestroyStreetTask.
    StreetTask = ownedTask_.get();
}

void MissionDataMgr::AddStreetTaskLog(int32_t streetMissionId) {
    HOTFIX_STATIC(MissionDataMgr, AddStreetTaskLog, streetMissionId);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    if (!row) {
        Dbg::LogWarning(engine::Format("AddStreetTaskLog: street mission {0} has no row, not logged", streetMissionId));
        return;
    }
    // Street 49 is still logged, street 50 is not, and neither the log nor the tracking call is
    // made for it.
    if (row->streetId > 49) return;
    const std::string id = std::to_string(streetMissionId);
    LogMgr::AddLog("log_street",
                   {"streetmission_id", id, "type", "1", "gun_id", std::to_string(EquipDataMgr::GetEquipGunId()),
                    "room_id", Data().RoomID.value_or("")});
    // The player data may be absent; the Pid then comes from GamePlayer and the name is empty.
    const PlayerData* player = PlayerDataMgr::Data();
    // The third value is true just when the enter count is 1 at this moment: a count of 0 gives
    // false, as does 2.
    SDKUtils::InvokeReflect("MissionTrack", {id, id, PlayerDataMgr::GetMissionEnterCount(streetMissionId) == 1,
                                             std::to_string(player ? player->Pid : GamePlayer::Pid()),
                                             player ? player->Name : std::string(), int32_t{1}, std::string("enter")});
}

// Puts the saved run back into the mission now running: experience, street task, buff count and
// score, then the wave or stage, and last the hero's buffs, health and drops. A mission other than
// the saved one is refused before anything is touched.
void MissionDataMgr::InsertMission(int32_t missionId, MissionData& data) {
    HOTFIX_STATIC(MissionDataMgr, InsertMission, missionId, data);
    if (missionId != data.LastMissionId) {
        Dbg::LogError(engine::Format("InsertMission MissionId Error, saveed MissionId:{0} enterId:{1}",
                                     data.LastMissionId, missionId));
        return;
    }
    MarkBackGame();
    data.BackGameWaveId = data.LastWaveId;
    Mission* mission = Mission::ActiveMission();
    // Null when there is no active character or it is not a Character; the buffs and health are
    // then skipped, and the rest is still restored.
    Character* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!mission) {
        Dbg::LogError(engine::Format("InsertMission: no mission running for {0}, nothing restored", missionId));
        return;
    }
    MissionBattleLevelMgr* level = mission->BattleLevelMgr();
    level->AddExp(data.TotalAddExp, true);
    level->AddExp(level->FirstLevelExp(), true);

    // The task object is not in the record, so it is built again first; the saved progress needs
    // its SourceData. A street mission without a task leaves StreetTask null, and the progress is
    // not used.
    CreateStreetMissionTask(data.LastStreetMissionId);
    if (StreetTask) SeasonOneTaskTool::SetP(*StreetTask->SourceData, data.StreetTaskProgress);
    mission->RougeLikeMgr()->AddBuffCount(data.BuffCount);
    EndlessMgr::Score = data.EndlessScore.value_or(0);

    // For endless missions LastWaveId holds a stage id, as OnWaveEnd stores it, so it goes to
    // SwitchStage and not to the wave manager.
    if (IsScene(missionId, ESceneType::Endless)) {
        mission->EndlessMgr()->SwitchStage(data.LastWaveId, true);
    } else if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr()) {
        // A run made but never saved holds wave 0: it starts again at wave 1.
        waves->DebugSwitchWave(std::max(data.LastWaveId, 1), true);
    }

    RestoreBuffs(hero, data);
    UiAutoAttackBtn::TryShow();
    UiAutoSelectBtn::TryShow();
    // Set after the buffs, so the saved health has the last word over whatever adding them did to
    // it.
    if (hero) hero->AttrMgr()->SetHp(data.Hp);

    RestoreDrops(mission->DropMgr(), data);
}

// Works in two passes: first the buffs are added layer by layer, then the saved use counts are set
// on them, since a count needs its buff to be there.
void MissionDataMgr::RestoreBuffs(Character* hero, const MissionData& data) {
    HOTFIX_STATIC(MissionDataMgr, RestoreBuffs, hero, data);
    if (!hero) return;
    if (data.BuffInfo) {
        for (const auto& [buffId, layers] : *data.BuffInfo) {
            const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
            if (!row) {
                Dbg::LogError(engine::Format("InsertMission: saved buff {0} has no row, skipped", buffId));
                continue;
            }
            // A damaged record must not add a buff without end.
            const int32_t count = std::clamp(layers, 1, std::max(1, row->layerLimit));
            // One Add per layer. With a layerLimit of 5, a saved 3 adds three times, a saved 0
            // once and a saved 9 five times. A limit of 0 counts as 1, which also keeps the upper
            // bound of the clamp from falling below its lower one.
            for (int32_t i = 0; i < count; ++i) hero->BuffMgr()->Add(buffId, hero, 0, nullptr);
        }
    }
    if (data.BuffValidCount) {
        // A use count whose buff is not on the hero, for example because its row is gone, is
        // passed over.
        for (const auto& [buffId, uses] : *data.BuffValidCount)
            if (Buff* buff = hero->BuffMgr()->GetBuffById(buffId)) buff->ValidCount = uses;
    }
}

// Hands over amounts above 0 and lists that hold something; for the others the drop manager keeps
// what it has.
void MissionDataMgr::RestoreDrops(MissionDropMgr* drops, const MissionData& data) {
    HOTFIX_STATIC(MissionDataMgr, RestoreDrops, drops, data);
    if (!drops) return;
    if (data.TotalAddGold.value_or(0) > 0) drops->AddTotalGold(*data.TotalAddGold);
    if (data.TotalMonsterGold > 0) drops->AddMonsterGold(data.TotalMonsterGold);
    if (data.ItemGiveCount && !data.ItemGiveCount->empty()) drops->SetItemGiveCount(*data.ItemGiveCount);
    if (data.ItemGiveCount2 && !data.ItemGiveCount2->empty()) drops->SetItemGiveCount2(*data.ItemGiveCount2);
    if (data.ItemGiveCount3 && !data.ItemGiveCount3->empty()) drops->SetItemGiveCount3(*data.ItemGiveCount3);
}

// Takes the state at the end of a wave into the record, the state that InsertMission later gives
// back. The score and the lucky story flag are read from their managers, not passed in.
void MissionDataMgr::OnWaveEnd(int32_t missionId, int32_t waveId,
                               const std::optional<std::vector<float>>& itemGiveCount,
                               const std::optional<std::vector<float>>& itemGiveCount2,
                               const std::optional<std::vector<float>>& itemGiveCount3, int64_t gold,
                               int64_t monsterGold, int32_t exp, int64_t curHp, const std::vector<Buff*>& buffList,
                               const std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>* skillInfo,
                               int32_t buffCount) {
    HOTFIX_STATIC(MissionDataMgr, OnWaveEnd, missionId, waveId, itemGiveCount, itemGiveCount2, itemGiveCount3, gold,
                  monsterGold, exp, curHp, buffList, skillInfo, buffCount);
    MissionData& data = Data();
    data.LastMissionId = missionId;
    data.LastWaveId = waveId;
    data.ItemGiveCount = itemGiveCount;
    data.ItemGiveCount2 = itemGiveCount2;
    data.ItemGiveCount3 = itemGiveCount3;
    data.TotalAddGold = gold;
    data.TotalMonsterGold = monsterGold;
    data.TotalAddExp = exp;
    data.EndlessScore = EndlessMgr::Score;
    data.Hp = curHp;
    data.BEnterRandomStory = LuckyStoryMgr::bEnterRandomStory;
    data.BuffCount = buffCount;
    // Without a live task the progress already in the record stays.
    if (StreetTask) data.StreetTaskProgress = SeasonOneTaskTool::GetP(*StreetTask->SourceData);
    SaveBuffInfo(buffList);
    // Replaces the wave number stored above, because an endless run is resumed by stage.
    if (IsScene(missionId, ESceneType::Endless)) {
        Mission* mission = Mission::ActiveMission();
        const int32_t stage = mission ? mission->EndlessMgr()->currentEndlessWave.stageId : 0;
        // With stageId 7, a waveId of 1 saves 7 and any other waveId saves 8. Without a running
        // mission the stage counts as 0, giving 0 or 1.
        data.LastWaveId = waveId == 1 ? stage : stage + 1;
        Dbg::Log("save stage id:" + std::to_string(data.LastWaveId));
    }
    SaveMissionData();
}

void MissionDataMgr::SaveBuffInfo(const std::vector<Buff*>& buffList) {
    HOTFIX_STATIC(MissionDataMgr, SaveBuffInfo, buffList);
    MissionData& data = Data();
    // Either map can be null in a record read from storage, so it is made here before the loop
    // dereferences it.
    if (!data.BuffInfo) data.BuffInfo.emplace();
    if (!data.BuffValidCount) data.BuffValidCount.emplace();
    for (const Buff* buff : buffList) {
        // The row id is the key in both maps and what RestoreBuffs looks up, so a buff without a
        // row cannot be saved.
        if (!buff || !buff->Deploy) continue;
        (*data.BuffInfo)[buff->Deploy->id] = buff->LayerCount;
        if (buff->ValidCount > 0) (*data.BuffValidCount)[buff->Deploy->id] = buff->ValidCount;
    }
    SaveMissionData();
}

// The given list replaces the saved one whole; nothing is merged.
void MissionDataMgr::SaveMasterList(const std::vector<int32_t>& list) {
    HOTFIX_STATIC(MissionDataMgr, SaveMasterList, list);
    Data().MasterList = list;
    SaveMissionData();
}

void MissionDataMgr::RecordEnterLuckyAd() {
    HOTFIX_STATIC(MissionDataMgr, RecordEnterLuckyAd);
    // A counter despite its name: it goes up by one with each call and back to 0 in
    // ClearMissionData.
    Data().BEnterLuckyAd += 1;
    SaveMissionData();
}

// Switches the saved run on or off through its owner alone. False sets Pid to 0, which
// CanInsertMission takes for another player's record; true stamps the current player again and, if
// no check has cleared the record in between, the run can be resumed.
void MissionDataMgr::EnableData(bool b) {
    HOTFIX_STATIC(MissionDataMgr, EnableData, b);
    Data().Pid = b ? CurrentPid() : 0;
    SaveMissionData();
}

void MissionDataMgr::AddResurgenceCount() {
    HOTFIX_STATIC(MissionDataMgr, AddResurgenceCount);
    Data().ResurgenceCount += 1;
    SaveMissionData();
}

int32_t MissionDataMgr::GetResurgenceCount() {
    HOTFIX_STATIC(MissionDataMgr, GetResurgenceCount);
    return Data().ResurgenceCount;
}

// Not a pure query: a true answer also notes the monster as shown, so it comes once per mission
// and monster until the record is cleared. If the row lists 12 and 15, asking for 12 gives true,
// 12 again false, 15 true and 20 false.
bool MissionDataMgr::CheckNewMonster(int32_t missionId, int32_t monsterId) {
    HOTFIX_STATIC(MissionDataMgr, CheckNewMonster, missionId, monsterId);
    const MissionNewMonsterDeploy* row = TableMgr::GetDeploy<MissionNewMonsterDeploy>(missionId);
    if (!row) return false;
    if (std::find(row->newMonster.begin(), row->newMonster.end(), monsterId) == row->newMonster.end()) return false;
    // Id 0 is refused even when the row lists it.
    if (monsterId == 0) return false;
    MissionData& data = Data();
    if (!data.NewMonster) data.NewMonster.emplace();
    // The index operator creates an empty list at the mission's first listed monster, so no
    // separate insert is needed.
    std::vector<int32_t>& shown = (*data.NewMonster)[missionId];
    if (std::find(shown.begin(), shown.end(), monsterId) != shown.end()) return false;
    shown.push_back(monsterId);
    SaveMissionData();
    return true;
}

// Holds while the battle count is 0, so the answer changes as soon as the first battle is counted;
// ask before that.
bool MissionDataMgr::BFirstPass(int32_t missionId) {
    HOTFIX_STATIC(MissionDataMgr, BFirstPass, missionId);
    return PlayerDataMgr::GetBattleCount(missionId) == 0;
}

// Changes the record in memory without marking it; the flag reaches storage with the next save
// that something else asks for.
void MissionDataMgr::MarkBackGame() {
    HOTFIX_STATIC(MissionDataMgr, MarkBackGame);
    Data().BEnterThroughBackGame = true;
}

// Drops the copy in memory together with any change not yet written; storage is left alone, so the
// next Data() loads from it again.
void MissionDataMgr::ResetForTesting() {
    HOTFIX_STATIC(MissionDataMgr, ResetForTesting);
    DestroyStreetTask();
    _data.reset();
    _needSave = false;
    SaveInterval = RelayInterval(1.0f);
}

// Can be called with no task present. OnDestroy runs while the object still exists, and StreetTask
// is set to null before the owner frees it, so the plain pointer is not left pointing at freed
// memory.
void MissionDataMgr::DestroyStreetTask() {
    HOTFIX_STATIC(MissionDataMgr, DestroyStreetTask);
    if (StreetTask) StreetTask->OnDestroy();
    StreetTask = nullptr;
    ownedTask_.reset();
}
