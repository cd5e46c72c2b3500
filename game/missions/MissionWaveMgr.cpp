/*
 * Keeps one wave manager as the current one and drives its waves. MissionInitFinish installs the
 * region's manager, gathers its waves and hides them; StartWave or DebugSwitchWave then picks one
 * by id, shows it, resets it and starts it. CurWave is the state they share, and callers reach it
 * through WaveMgr. MissionInitFinish has to run before a start, since the lookup by id searches
 * the WaveList gathered there.
 */
#include "game/missions/MissionWaveMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/BattleLogMgr.h"

ENGINE_REGISTER_COMPONENT(MissionWaveMgr) { r.Field("CommObject", &MissionWaveMgr::CommObject); }

namespace {

// The wave roots on the direct children of a manager's node, in child order.
std::vector<MissionWaveRoot*> WavesBelow(const engine::GameObject* node) {
    std::vector<MissionWaveRoot*> out;
    if (!node) return out;
    for (const engine::Transform* child : node->GetTransform()->Children())
        if (auto* wave = child->GetGameObject()->GetComponent<MissionWaveRoot>()) out.push_back(wave);
    return out;
}

// The active mission's id for the telemetry (0 outside a mission).
int32_t ActiveMissionId() {
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->id : 0;
}

void Show(MissionWaveRoot* wave, bool on) {
    if (wave && wave->GetGameObject()) wave->GetGameObject()->SetActive(on);
}

}  // namespace

MissionWaveMgr* MissionWaveMgr::Standing() {
    HOTFIX_STATIC(MissionWaveMgr, Standing);
    static MissionWaveMgr instance;
    return &instance;
}

MissionWaveMgr* MissionWaveMgr::WaveMgr() {
    HOTFIX_STATIC(MissionWaveMgr, WaveMgr);
    if (MissionWaveMgr* mgr = active_.Get()) return mgr;
    return Standing();
}

void MissionWaveMgr::SetWaveMgr(MissionWaveMgr* mgr) {
    HOTFIX_STATIC(MissionWaveMgr, SetWaveMgr, mgr);
    active_ = mgr;
}

void MissionWaveMgr::MissionInitFinish(engine::GameObject* region, bool bInsert) {
    HOTFIX_STATIC(MissionWaveMgr, MissionInitFinish, region, bInsert);
    MissionWaveMgr* own = region ? region->GetComponent<MissionWaveMgr>() : nullptr;
    if (!own) {
        engine::Log::Error("关卡region没有MissionWaveMgr");
        SetWaveMgr(nullptr);
        // The standing instance still records the load, so a reader of InitRegion through WaveMgr
        // gets this region and not an older one.
        Standing()->InitRegion = region;
        Standing()->InitInsert = bInsert;
        return;
    }
    SetWaveMgr(own);
    own->InitRegion = region;
    own->InitInsert = bInsert;
    // The wave list and each wave's event lists are not stored with the scene: gather
    // them from the tree before anything runs.
    own->UpdateData();
    // Hidden only after gathering: the next showing runs MissionWaveRoot::OnEnable, which binds
    // the death callbacks just once and needs the event lists by then.
    for (MissionWaveRoot* wave : own->WaveList) {
        wave->UpdateData();
        Show(wave, false);
    }
}

MissionWaveRoot* MissionWaveMgr::GetWave(int32_t waveId) {
    HOTFIX(MissionWaveMgr, GetWave, waveId);
    for (MissionWaveRoot* wave : WaveList)
        if (wave && wave->WaveId == waveId) return wave;
    return nullptr;
}

bool MissionWaveMgr::StartWave(int32_t waveId, bool debugStart) {
    HOTFIX(MissionWaveMgr, StartWave, waveId, debugStart);
    StartedWave = waveId;
    MissionWaveRoot* prev = CurWave;
    // Hidden before the lookup, so an unknown id leaves CurWave pointing at a hidden wave.
    // Restarting the current wave switches it off and on again.
    Show(prev, false);
    MissionWaveRoot* next = GetWave(waveId);
    if (!next) return false;
    CurWave = next;
    Show(next, true);
    // DoReset clears bStarted and the counters, so it must come before DoStart, which may set
    // bStarted at once.
    next->DoReset();
    next->DoStart(debugStart);
    if (waveId > 1) BattleLogMgr::OnFinishWave(ActiveMissionId(), prev ? prev->WaveId : 0, "2", true);
    BattleLogMgr::OnStartWave(ActiveMissionId(), next->WaveId);
    return true;
}

void MissionWaveMgr::DebugSwitchWave(int32_t waveId, bool debugStart) {
    HOTFIX(MissionWaveMgr, DebugSwitchWave, waveId, debugStart);
    // Unlike in StartWave, an unknown id changes nothing here, and StartedWave and the battle log
    // are left alone.
    MissionWaveRoot* next = GetWave(waveId);
    if (!next) return;
    MissionWaveRoot* prev = CurWave;
    Show(next, true);
    CurWave = next;
    next->DoReset();
    next->DoStart(debugStart);
    if (Mission* mission = Mission::ActiveMission()) mission->OnSwitchWave(waveId - 1);
    // Compared by id, so a jump to the current wave restarts it without hiding it.
    if (prev && prev->WaveId != next->WaveId) Show(prev, false);
}

void MissionWaveMgr::UpdateData() {
    HOTFIX(MissionWaveMgr, UpdateData);
    MissonBaseEditor::UpdateData();
    WaveList = WavesBelow(GetGameObject());
    // Gathering also moves CurWave back to the first child, whatever wave was current before.
    CurWave = WaveList.empty() ? nullptr : WaveList.front();
}

void MissionWaveMgr::Clear() {
    HOTFIX(MissionWaveMgr, Clear);
    SetWaveMgr(nullptr);
    MissionWaveMgr* standing = Standing();
    standing->StartedWave = 0;
    standing->CurWave = nullptr;
    standing->WaveList.clear();
    standing->CommObject = nullptr;
    standing->InitRegion = nullptr;
    standing->InitInsert = false;
}
