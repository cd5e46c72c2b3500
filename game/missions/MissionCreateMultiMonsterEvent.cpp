/*
 * Creates the mixed batch of an endless or PVP wave from table rows. DoReset has a planner fill
 * _createInfoList, one entry per unit, each given a monster group by ShuffledGroups and
 * ChooseGroup. DoEvent then starts a timer for each entry, OnUpdate moves entries whose timer has
 * ended into the mission's creation queue, and CreatOneMonster asks for the unit and settles the
 * counts. DoReset has to come before DoEvent, which works only on the planned list. SumCount holds
 * the planned units not yet answered for, AliveCount the counted ones in play, and IsAllDie reads
 * both.
 */
#include "game/missions/MissionCreateMultiMonsterEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MonsterCreation.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/ui/battle/UIWaveProgress.h"

ENGINE_REGISTER_COMPONENT(MissionCreateMultiMonsterEvent) {
    r.Field("SumCount", &MissionCreateMultiMonsterEvent::SumCount)
        .Field("OriginCount", &MissionCreateMultiMonsterEvent::OriginCount)
        .Field("AliveCount", &MissionCreateMultiMonsterEvent::AliveCount);
}

namespace {

ESceneType SceneTypeOf(Mission* mission) {
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    // None, for a missing mission or row, matches neither planner, so DoReset only reports it.
    return deploy ? deploy->SceneType : ESceneType::None;
}

int32_t MissionIdOf(Mission* mission) {
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    return deploy ? deploy->id : 0;
}

// Entry i of a planning column; 0 and the error "<table> 行<row id> <what>少了" when short.
int32_t Column(const std::vector<int32_t>& list, size_t i, const std::string& table, int32_t rowId, const char* what) {
    // A short column does not drop the monster: with three monster ids and two delays, the third
    // unit is planned with delay 0 and the gap is logged.
    if (i < list.size()) return list[i];
    Dbg::LogError(table + " 行" + std::to_string(rowId) + " " + what + "少了");
    return 0;
}

// The GroupDataType of a monster row; none without the row.
std::optional<int32_t> KindOf(int32_t monsterId) {
    const MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(monsterId);
    // An empty result keeps a missing row apart from a row whose kind is 0; Plan refuses the first
    // and looks for a group for the second.
    if (!row) return std::nullopt;
    return row->GroupDataType;
}

}  // namespace

void MissionCreateMultiMonsterEvent::OnUpdate() {
    HOTFIX(MissionCreateMultiMonsterEvent, OnUpdate);
    MissionBaseEvent::OnUpdate();
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    // Outside a match the timers are not looked at, so an entry whose timer ends meanwhile stays
    // in the list and is queued by the first update after that.
    if (SceneTypeOf(mission) == ESceneType::PVP && PVPMgr::IsOutsideMatch()) return;
    engine::Ref<MissionCreateMultiMonsterEvent> self(this);
    for (CreateInfo& info : _createInfoList) {
        if (!info.timer || !info.timer->IsEnd()) continue;
        // Dropping the timer is what marks the entry as handed on; otherwise the next update would
        // queue the same unit again.
        info.timer.reset();
        // The entry's values are copied into the task, not referenced, because a DoReset before
        // the queue's turn clears the list they live in.
        mission->MonsterCreateQueue()->Add([self, id = info.monsterId, intensity = info.Intensity,
                                            group = info.groupData, height = info.height, buff = info.buffId,
                                            level = info.level] {
            MissionCreateMultiMonsterEvent* e = self.Get();
            if (!e) return;
            e->CreatOneMonster(id, intensity, group.Get(), height, buff, level, [self] {
                if (MissionCreateMultiMonsterEvent* owner = self.Get()) owner->AllFinish();
            });
        });
    }
}

void MissionCreateMultiMonsterEvent::DoReset() {
    HOTFIX(MissionCreateMultiMonsterEvent, DoReset);
    MissionBaseEvent::DoReset();
    Mission* mission = Mission::ActiveMission();
    // Any other scene type leaves the list and the counts as they were.
    switch (SceneTypeOf(mission)) {
        case ESceneType::Endless: ResetMonsterCountEndless(); break;
        case ESceneType::PVP: ResetMonsterCountPVP(); break;
        default: Dbg::LogError("此场景不支持无尽刷怪 missionId:" + std::to_string(MissionIdOf(mission))); break;
    }
    // Lets IsAllDie write its log line once more for the new plan.
    _diePrint = false;
}

void MissionCreateMultiMonsterEvent::SetName() {
    HOTFIX(MissionCreateMultiMonsterEvent, SetName);
    SetDelayedName("无尽刷怪");
}

void MissionCreateMultiMonsterEvent::DoEvent() {
    HOTFIX(MissionCreateMultiMonsterEvent, DoEvent);
    PreFinish = true;
    // All timers start together, so each delay counts from this call and not from the unit before:
    // delays 0, 2 and 5 end at 0, 2 and 5, not at 0, 2 and 7.
    for (CreateInfo& info : _createInfoList) {
        info.timer.emplace(static_cast<float>(info.delay));
        info.timer->Start();
    }
}

int32_t MissionCreateMultiMonsterEvent::GetWaveID() {
    HOTFIX(MissionCreateMultiMonsterEvent, GetWaveID);
    MissionWaveRoot* wave = GetGameObject() ? GetGameObject()->GetComponentInParent<MissionWaveRoot>(true) : nullptr;
    return wave ? wave->WaveId : 0;
}

// Draws the wave's groups one by one without putting them back, so each appears once and none is
// marked selected. From A, B, C the draws 1, 1, 0 give B, C, A. Without a wave above the event the
// list is empty, and Plan then finds no group for any monster.
std::vector<MissionCreateMultiMonsterEvent::MonsterGroupDataSelect> MissionCreateMultiMonsterEvent::ShuffledGroups() {
    HOTFIX(MissionCreateMultiMonsterEvent, ShuffledGroups);
    std::vector<MonsterGroupDataSelect> shuffled;
    MissionWaveRoot* wave = GetGameObject() ? GetGameObject()->GetComponentInParent<MissionWaveRoot>(true) : nullptr;
    if (!wave) return shuffled;
    std::vector<::MonsterGroupData*> rest = wave->GetGameObject()->GetComponentsInChildren<::MonsterGroupData>(false);
    while (!rest.empty()) {
        const int32_t i = engine::Random::Range(0, static_cast<int32_t>(rest.size()));
        shuffled.emplace_back(rest[static_cast<size_t>(i)]);
        rest.erase(rest.begin() + i);
    }
    return shuffled;
}

// Picks a group of the wanted kind, walking round the list from position n, the number of units
// planned so far, which spreads the units over the groups. Free groups are preferred, and used
// ones serve again when none is left. With three groups and n = 4 the order is 1, 2, 0: if 1 fits
// but is taken and 2 is of another kind, 0 is chosen when it fits, otherwise 1 again. The result
// is -1 when no group fits.
int32_t MissionCreateMultiMonsterEvent::ChooseGroup(const std::vector<MonsterGroupDataSelect>& groups, int32_t kind,
                                                    int32_t n) {
    HOTFIX_STATIC(MissionCreateMultiMonsterEvent, ChooseGroup, groups, kind, n);
    const int32_t m = static_cast<int32_t>(groups.size());
    if (m == 0) return -1;
    // The second modulo keeps the index within 0 to m - 1 even for a negative sum: -1 with three
    // groups gives 2.
    const auto at = [&](int32_t k) { return ((n + k) % m + m) % m; };
    const auto fits = [&](int32_t i) {
        const ::MonsterGroupData* g = groups[static_cast<size_t>(i)].g.Get();
        return g && g->GroupDataType == kind;
    };
    // Stops one short of the full round; the last position is tested by itself below. With a
    // single group this loop does not run at all.
    for (int32_t k = 0; k <= m - 2; ++k)
        if (fits(at(k)) && !groups[static_cast<size_t>(at(k))].selected) return at(k);
    // Reached only when no free group fitted before it, so this position is accepted whether it is
    // taken or not.
    if (fits(at(m - 1))) return at(m - 1);
    // Every fitting group is taken by now, so the first one in walking order is shared.
    for (int32_t k = 0; k < m; ++k)
        if (fits(at(k))) return at(k);
    return -1;
}

bool MissionCreateMultiMonsterEvent::Plan(std::vector<MonsterGroupDataSelect>& groups, int32_t monsterId, int32_t delay,
                                          int32_t height, int32_t level, int32_t buffId) {
    HOTFIX(MissionCreateMultiMonsterEvent, Plan, groups, monsterId, delay, height, level, buffId);
    const std::optional<int32_t> kind = KindOf(monsterId);
    // Read before the new entry is added, so it is the new unit's position in the list. A monster
    // that is refused adds nothing, and the next one starts its walk from the same place.
    const int32_t n = static_cast<int32_t>(_createInfoList.size());
    const int32_t chosen = kind ? ChooseGroup(groups, *kind, n) : -1;
    if (chosen < 0) return false;
    // A reference into the caller's list, so the mark made here is seen by the later Plan calls of
    // the same reset.
    MonsterGroupDataSelect& entry = groups[static_cast<size_t>(chosen)];
    entry.selected = true;
    CreateInfo info;
    info.monsterId = monsterId;
    info.Intensity = MonsterIntensity::Normal;
    info.groupData = entry.g;
    info.delay = delay;
    info.height = height;
    info.level = level;
    info.buffId = buffId;
    _createInfoList.push_back(std::move(info));
    return true;
}

void MissionCreateMultiMonsterEvent::ResetMonsterCountEndless() {
    HOTFIX(MissionCreateMultiMonsterEvent, ResetMonsterCountEndless);
    _createInfoList.clear();
    const int32_t waveId = GetWaveID();
    const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy();
    const int32_t buffId = addon ? addon->buffId : 0;
    Mission* mission = Mission::ActiveMission();
    ::EndlessMgr* endless = mission ? mission->EndlessMgr() : nullptr;
    // Without an active mission the stage and the level fall back to 1.
    const int32_t stage = endless ? endless->currentEndlessWave.stageId : 1;
    const int32_t seed = EndlessMgr::DebugRandomSeed >= 1 ? EndlessMgr::DebugRandomSeed
                                                          : EndlessMgr::GetCreateMonsterRandomSeed(waveId, stage);
    // Seeded before the shuffle and the draw of the row, so one seed gives the same group order
    // and the same row for the same wave and table. Another random draw added in between, or a
    // change of their order, would change the line-up that a seed stands for. A debug seed of 1 or
    // more replaces the computed one.
    engine::Random::InitState(seed);
    std::vector<MonsterGroupDataSelect> groups = ShuffledGroups();

    std::vector<EndlessMonsterDeploy*> rows;
    // Several rows may list the same wave; they are gathered in table order, and the draw below
    // takes one of them.
    for (EndlessMonsterDeploy* row : TableMgr::GetTable<EndlessMonsterDeploy>())
        if (row && std::find(row->wave.begin(), row->wave.end(), waveId) != row->wave.end()) rows.push_back(row);
    if (rows.empty()) {
        Dbg::LogError("endless_monster.tab里找不到对应的wave" + std::to_string(waveId));
        return;
    }
    // The upper bound is not drawn, as in the shuffle: three rows give an index from 0 to 2. The
    // empty case has to be ruled out first.
    const EndlessMonsterDeploy* row =
        rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(rows.size())))];
    const std::string table = "endless_monster.tab";
    const int32_t level = endless ? endless->GetMonsterLevel() : 1;
    for (size_t i = 0; i < row->monsterId.size(); ++i) {
        const int32_t delay = Column(row->delay, i, table, row->id, "delay");
        const int32_t height = Column(row->height, i, table, row->id, "height");
        if (!Plan(groups, row->monsterId[i], delay, height, level, buffId))
            Dbg::LogError("无尽关怪" + std::to_string(row->monsterId[i]) + "在wave" + std::to_string(waveId) +
                          "里找不到符合的GroupDataType. endless_monster.tab->id:" + std::to_string(row->id));
    }
    // Counted from the plan, not from the row: five monster ids of which one found no group give
    // 4. Each unit weighs 1 here, whatever its row's calcWaveCount.
    SumCount = OriginCount = static_cast<int32_t>(_createInfoList.size());
    AliveCount = 0;
}

void MissionCreateMultiMonsterEvent::ResetMonsterCountPVP() {
    HOTFIX(MissionCreateMultiMonsterEvent, ResetMonsterCountPVP);
    _createInfoList.clear();
    // The row is found by mission and wave and fixes the monsters and their levels. Only the group
    // order is drawn, and it goes on from the generator's present state, as no seed is set here.
    const PVPMonsterDeploy* row = PVPMonsterDeploy::GetDeployByWaveId(MissionIdOf(Mission::ActiveMission()),
                                                                      GetWaveID());
    if (!row) return;
    // Stays 0 when the row names no addon or the addon has no row, and CreatOneMonster adds no
    // buff for 0.
    int32_t buffId = 0;
    if (row->addonId != 0)
        if (const EndlessAddonDeploy* addon = TableMgr::GetDeploy<EndlessAddonDeploy>(row->addonId))
            buffId = addon->buffId;
    std::vector<MonsterGroupDataSelect> groups = ShuffledGroups();
    const std::string table = "pvp_monster.tab";
    for (size_t i = 0; i < row->monsterId.size(); ++i) {
        const int32_t delay = Column(row->delay, i, table, row->id, "delay");
        const int32_t height = Column(row->height, i, table, row->id, "height");
        const int32_t level = Column(row->level, i, table, row->id, "level");
        if (!Plan(groups, row->monsterId[i], delay, height, level, buffId))
            Dbg::LogError("无尽关怪" + std::to_string(row->monsterId[i]) + "在mission" + std::to_string(row->id) +
                          "里找不到符合的GroupDataType.");
    }
    SumCount = OriginCount = static_cast<int32_t>(_createInfoList.size());
    AliveCount = 0;
}

void MissionCreateMultiMonsterEvent::CreatOneMonster(int32_t MonsterId, MonsterIntensity intensity,
                                                     ::MonsterGroupData* data, int32_t height, int32_t buffId,
                                                     int32_t level, std::function<void()> AllFinish) {
    HOTFIX(MissionCreateMultiMonsterEvent, CreatOneMonster, MonsterId, intensity, data, height, buffId, level,
           AllFinish);
    // Must come before the birth position is worked out below, which reads Height from the region.
    // Units that share a group each write their own height just before their own request, so they
    // do not get one another's.
    if (data)
        for (MissionBaseRegion* point : data->GetGameObject()->GetComponentsInChildren<MissionBaseRegion>(false))
            point->Height = static_cast<float>(height);
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    int32_t unitLevel = level;
    if (!Mission::ActiveMission() || !mgr || !mgr->CurWave) unitLevel = 1;
    else if (unitLevel < 1) unitLevel = MonsterCreation::WaveLevel(false);

    engine::Ref<MissionCreateMultiMonsterEvent> self(this);
    // Counts the creation, with or without a unit: only a unit that came is alive.
    const auto counted = [self, MonsterId, AllFinish](bool came) {
        MissionCreateMultiMonsterEvent* e = self.Get();
        if (!e) return;
        // Each answer takes off 1, whatever the kind. With three counted units planned and one
        // creation failed, SumCount goes from 3 to 0 and AliveCount ends at 2.
        e->SumCount -= 1;
        const MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(MonsterId);
        // A kind worth 0 uses up its place in the plan but is not waited for as alive. A kind
        // worth more than 1 still adds only 1, and that is logged.
        if (row && row->calcWaveCount > 0) {
            if (came) e->AliveCount += 1;
            if (row->calcWaveCount != 1) Dbg::LogError("无尽关不支持刷分裂怪:" + std::to_string(MonsterId));
        }
        // AllFinish is the parameter here, which hides the method of the same name.
        if (e->SumCount <= 0 && AllFinish) AllFinish();
    };
    // Only the first slot of the group is used, since an entry of the plan stands for one unit.
    MonsterTriggerData* slot = data && !data->Triggers.empty() ? data->Triggers.front().Get() : nullptr;
    MissionBaseRegion* born = slot ? slot->BornRegion() : nullptr;
    if (!born) {
        Dbg::LogError("刷怪点没有Born出生位置，不刷怪：" + (slot   ? slot->NodePath()
                                                            : data ? data->NodePath() + "(没有刷怪点)"
                                                                   : NodePath() + "(没有刷怪组)"));
        // Settled as a creation without a unit, so that SumCount can still reach 0 and the event
        // can finish.
        counted(false);
        return;
    }
    engine::Ref<MonsterTriggerData> slotRef(slot);
    engine::Ref<MissionBaseRegion> bornRef(born);
    engine::Ref<::MonsterGroupData> groupRef(data);
    const engine::Vector3 position = born->GetTransform()->Position() + engine::Vector3::Up * born->Height;
    MonsterFactory::CreateMonster(
        MonsterId, ::TeamType::Monster, unitLevel, intensity, position, nullptr, true,
        [self, slotRef, bornRef, groupRef, buffId, counted](MonsterBase* unit) {
            MissionCreateMultiMonsterEvent* e = self.Get();
            if (unit && e) {
                unit->SetCreateDataMM(e);
                MissionBaseRegion* bornPoint = bornRef.Get();
                if (MonsterTriggerData* t = slotRef.Get())
                    MonsterCreation::HandOver(unit, bornPoint, bornPoint ? bornPoint->GetTransform() : nullptr, *t);
                // Added after the hand-over and before the announcement, so listeners of
                // MonsterCreate get a unit that already had its buff added.
                if (buffId > 0) unit->BuffMgr()->Add(buffId, unit, 0, nullptr);
                GameEventCenter::Send(GameEventName::MonsterCreate, unit);
                const ::MonsterGroupData* group = groupRef.Get();
                Dbg::Log("create " + unit->Name() + " in " + (group ? group->Name() : std::string()));
            }
            counted(unit != nullptr);
        });
}

void MissionCreateMultiMonsterEvent::AllFinish() {
    HOTFIX(MissionCreateMultiMonsterEvent, AllFinish);
    IsFinish = true;
}

void MissionCreateMultiMonsterEvent::OnMonsterDestroy(MonsterBase* unit) {
    HOTFIX(MissionCreateMultiMonsterEvent, OnMonsterDestroy, unit);
    // With no counted unit alive the report is dropped whole: AliveCount stays at 0 and neither
    // MonsterDie nor DieAction follows.
    if (AliveCount < 1) return;
    --AliveCount;
    const int32_t rowId = unit && unit->Deploy() ? unit->Deploy()->id : 0;
    Dbg::Log("OnMonsterDestroy" + std::to_string(rowId) + " AliveCount:" + std::to_string(AliveCount) +
             " SumCount:" + std::to_string(SumCount));
    UIWaveProgress::UpdateInfo();
    GameEventCenter::Send(GameEventName::MonsterDie, unit);
    if (DieAction) DieAction(unit);
}

bool MissionCreateMultiMonsterEvent::IsAllDie() {
    HOTFIX(MissionCreateMultiMonsterEvent, IsAllDie);
    // An empty plan does not count as all dead. Units still waiting for their timer keep the
    // answer false through SumCount: with delays 0 and 5 and the first unit killed at 3,
    // AliveCount is 0 but SumCount is still 1.
    if (AliveCount > 0 || SumCount > 0 || _createInfoList.empty()) return false;
    // The line is logged once per reset, however often the question is asked.
    if (!_diePrint) {
        _diePrint = true;
        Dbg::Log("waveid:" + std::to_string(GetWaveID()) +
                 " all die _createInfoList.Count:" + std::to_string(_createInfoList.size()) +
                 " AliveCount:" + std::to_string(AliveCount) + " SumCount:" + std::to_string(SumCount));
    }
    return true;
}
