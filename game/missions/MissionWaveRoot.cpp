/*
 * Runs one wave from gathering to victory. UpdateData collects the sub-roots, events and
 * conditions from the subtree, OnEnable hooks the creation events' deaths to OnMonsterDestroy,
 * DoReset returns the wave to its beginning and DoStart leads to DoRealStart, at once or after the
 * endless scenery is ready. From then on the wave is mostly asked, not told: IsWin combines the
 * event states, the seconds counted by OnUpdate and the escapes counted by EnemyEscape. Gathering
 * must come before the first showing that is meant to bind the deaths.
 */
#include "game/missions/MissionWaveRoot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/nav/Navigation.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionCreateMultiMonsterEvent.h"
#include "game/missions/MissionMonsterRegionRoot.h"
#include "game/missions/MissionStartDirectorRoot.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"
#include "game/missions/scene/MissionBornRegionRoot.h"
#include "game/missions/scene/MissionBoxVectorRegionRoot.h"
#include "game/missions/scene/MissionCameraTargetRoot.h"
#include "game/missions/waves/MissionBaseCondition.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/ui/battle/UIWaveProgress.h"

ENGINE_REGISTER_COMPONENT(MissionWaveRoot) {
    // Of the references to sub-roots only MonsterRoot is registered, and UpdateData looks that one
    // up again as well; the event and condition lists exist only after UpdateData.
    r.Field("WaveId", &MissionWaveRoot::WaveId)
        .Field("MonsterRoot", &MissionWaveRoot::MonsterRoot)
        .Field("Bounds", &MissionWaveRoot::Bounds)
        .Field("WaveType", &MissionWaveRoot::WaveType)
        .Field("MaxEscapeEnemy", &MissionWaveRoot::MaxEscapeEnemy)
        .Field("MaxTimeSeconds", &MissionWaveRoot::MaxTimeSeconds);
}

namespace {

// The hero exists and is not dying.
bool HeroAlive() {
    Creature* hero = GamePlayer::ActiveCharacter();
    return hero && !hero->InDie();
}

template <class T>
std::vector<engine::Ref<T>> RefsBelow(const engine::GameObject* node) {
    std::vector<engine::Ref<T>> out;
    for (T* c : node->GetComponentsInChildren<T>(true)) out.emplace_back(c);
    return out;
}

}  // namespace

bool MissionWaveRoot::IsAllMonsterNumberDie() const {
    HOTFIX(MissionWaveRoot, IsAllMonsterNumberDie);
    // A single event with enemies left decides the answer; a wave without creation events counts
    // as all dead.
    for (const auto& e : CreateMonsterEvents)
        if (e && !e->IsAllDie()) return false;
    for (const auto& e : CreateMultiMonsterEvents)
        if (e && !e->IsAllDie()) return false;
    return true;
}

int32_t MissionWaveRoot::GetCurWaveLeftMonsterCount() const {
    HOTFIX(MissionWaveRoot, GetCurWaveLeftMonsterCount);
    int32_t left = 0;
    for (const auto& e : CreateMonsterEvents)
        if (e) left += e->GetCurWaveLeftMonsterCount();
    for (const auto& e : CreateMultiMonsterEvents)
        if (e) left += e->GetCurWaveLeftMonsterCount();
    return left;
}

int32_t MissionWaveRoot::GetCurAliveMonsterCount() const {
    HOTFIX(MissionWaveRoot, GetCurAliveMonsterCount);
    int32_t alive = 0;
    for (const auto& e : CreateMonsterEvents)
        if (e) alive += e->GetCurAliveMonsterCount();
    for (const auto& e : CreateMultiMonsterEvents)
        if (e) alive += e->GetCurAliveMonsterCount();
    return alive;
}

int32_t MissionWaveRoot::GetCurOriginMonsterCount() const {
    HOTFIX(MissionWaveRoot, GetCurOriginMonsterCount);
    int32_t origin = 0;
    for (const auto& e : CreateMonsterEvents)
        if (e) origin += e->GetCurWaveOriginMonsterCount();
    for (const auto& e : CreateMultiMonsterEvents)
        if (e) origin += e->GetCurWaveOriginMonsterCount();
    return origin;
}

bool MissionWaveRoot::IsAllMonsterDie() const {
    HOTFIX(MissionWaveRoot, IsAllMonsterDie);
    // Stricter than the check OnMonsterDestroy uses: a grenade still in flight holds back the win,
    // but not the experience top-up.
    return IsAllMonsterNumberDie() && _extraWaveEndObjects.empty();
}

bool MissionWaveRoot::IsAllBoxDestroyed() const {
    HOTFIX(MissionWaveRoot, IsAllBoxDestroyed);
    for (const auto& e : ThrowBoxEvents)
        if (e && !e->IsAllDestroyed()) return false;
    return true;
}

bool MissionWaveRoot::IsWin() const {
    HOTFIX(MissionWaveRoot, IsWin);
    if (!HeroAlive()) return false;
    switch (WaveType) {
        case EWaveType::NORMAL: return IsAllMonsterDie();
        case EWaveType::ESCAPE:
            // With a limit of 3, two escapes still allow the win once all enemies are dead; the
            // third rules it out, and EnemyEscape kills the hero at that same count.
            if (MaxEscapeEnemy > 0) return IsAllMonsterDie() && TotalEscapeEnemy < MaxEscapeEnemy;
            return IsAllMonsterDie();
        // Enemies still alive do not matter here; only the seconds the hero has lived through
        // count.
        case EWaveType::TIME_LIMIT: return CurrTimeSeconds >= MaxTimeSeconds;
        case EWaveType::SHOOT_BOX: return IsAllBoxDestroyed();
    }
    return false;
}

void MissionWaveRoot::DoReset() {
    HOTFIX(MissionWaveRoot, DoReset);
    bStarted = false;
    bDebugStart = false;
    _extraWaveEndObjects.clear();
    CurrTimeSeconds = 0;
    TotalEscapeEnemy = 0;
    timer.Reset();
    timer.Start();
    CalcMonsterExp();
    for (const auto& c : AllConditions)
        if (c) c->DoReset();
    for (const auto& e : AllEvents)
        if (e) e->DoReset();
    if (StartDirectorRoot) StartDirectorRoot->DoReset();
    if (BlindageObjectRoot) BlindageObjectRoot->DoReset();
}

void MissionWaveRoot::DoStart(bool DebugStart) {
    HOTFIX(MissionWaveRoot, DoStart, DebugStart);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    // Without an active mission or its row the wave is started directly, like any other wave
    // outside the endless mode.
    if (!row || row->SceneType != ESceneType::Endless) {
        DoRealStart(DebugStart);
        return;
    }
    // The endless mode prepares the stage's scenery first, which can take frames.
    engine::Ref<MissionWaveRoot> self(this);
    // The callback may run frames later, when this root could be gone, so it holds a Ref and
    // checks it instead of capturing this. Until it runs, bStarted stays false from DoReset.
    mission->EndlessMgr()->StartEndlessWave([self, DebugStart] {
        if (MissionWaveRoot* wave = self.Get()) wave->DoRealStart(DebugStart);
    });
}

void MissionWaveRoot::DoRealStart(bool DebugStart) {
    HOTFIX(MissionWaveRoot, DoRealStart, DebugStart);
    bDebugStart = DebugStart;
    bStarted = true;
    if (DebugStart)
        if (auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter()))
            if (SceneCover* cover = hero->CurrCover()) {
                // Both sides of the link are cut. A hero left in the occupants would be skipped by
                // SceneCover::OnTriggerEnter and never be offered that cover again by walking in.
                cover->OutCover(hero);
                hero->SetCurrCover(nullptr);
            }
    GameEventCenter::Send("WaveStart");
    UIWaveProgress::UpdateInfo();
    // Emptied again because an endless start can come frames after DoReset, and anything added in
    // between would hold up the end of this wave.
    _extraWaveEndObjects.clear();
    if (Mission* mission = Mission::ActiveMission()) mission->MonsterHitRateCenterMgr()->Reset();
    if (BlindageObjectRoot && !BlindageObjectRoot->SceneCovers.empty())
        engine::Navigation::UpdateGraphsInBackground(Bounds);
    CalcMonsterExp();
}

void MissionWaveRoot::CalcMonsterExp() {
    HOTFIX(MissionWaveRoot, CalcMonsterExp);
    // The wave's experience is shared over the monsters of its single-creation events that
    // give experience; multi-creation events share none.
    int32_t sum = 0;
    for (const auto& e : CreateMonsterEvents)
        if (e) sum += e->GetSumExpMonsterCount();
    Mission* mission = Mission::ActiveMission();
    // Also keeps the division below from dividing by zero; each kill then adds 0.
    if (sum < 1 || !mission) {
        OneMonsterExp = 0;
        return;
    }
    const int32_t total = mission->BattleLevelMgr()->GetWaveSumExp(WaveId);
    // Rounded down, so the shares never exceed the total: 100 experience over 7 enemies gives 14
    // each, 98 in all, and the missing 2 are left to the top-up at the wave's end.
    OneMonsterExp = engine::TruncToI32(std::floor(static_cast<double>(total) / static_cast<double>(sum)));
}

void MissionWaveRoot::EnemyEscape() {
    HOTFIX(MissionWaveRoot, EnemyEscape);
    ++TotalEscapeEnemy;
    UIWaveProgress::UpdateInfo();
    // Tested whatever WaveType is, so the limit also applies outside ESCAPE waves; only a
    // MaxEscapeEnemy of 0 or less turns it off.
    if (MaxEscapeEnemy > 0 && TotalEscapeEnemy >= MaxEscapeEnemy)
        if (Creature* hero = GamePlayer::ActiveCharacter()) hero->HitMgr()->DirectDie(EDamageType::EnemyEscape, false);
}

// Bound as the DieAction of the creation events. Each call adds the same share, whichever enemy
// died. The top-up is reached only if the event has already counted the death when it calls
// DieAction, as the check reads the events' own counts.
void MissionWaveRoot::OnMonsterDestroy(MonsterBase* monster) {
    HOTFIX(MissionWaveRoot, OnMonsterDestroy, monster);
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    mission->BattleLevelMgr()->AddExp(OneMonsterExp, false);
    // The last death of the wave tops the experience up to the wave's level at once.
    if (!IsAllMonsterNumberDie()) return;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    if (MissionWaveRoot* cur = waves ? waves->CurWave : nullptr) mission->BattleLevelMgr()->OnWaveEnd(cur->WaveId);
}

void MissionWaveRoot::OnEnable() {
    HOTFIX(MissionWaveRoot, OnEnable);
    MissonBaseEditor::OnEnable();
    // Bound once, at the first activation after the creation events are gathered.
    if (!_gathered || _dieActionBound) return;
    // The flag stops later showings from binding again. The callbacks hold a bare this, which
    // relies on the events living below this root.
    _dieActionBound = true;
    for (const auto& e : CreateMonsterEvents)
        if (e) e->DieAction = [this](MonsterBase* m) { OnMonsterDestroy(m); };
    for (const auto& e : CreateMultiMonsterEvents)
        if (e) e->DieAction = [this](MonsterBase* m) { OnMonsterDestroy(m); };
}

void MissionWaveRoot::OnUpdate() {
    HOTFIX(MissionWaveRoot, OnUpdate);
    MissonBaseEditor::OnUpdate();
    if (!timer.IsEnd()) return;
    // Restarted before the hero check, so a second that ends while the hero is absent or dying is
    // dropped, not added later. One update adds at most one second.
    timer.Reset();
    timer.Start();
    if (!HeroAlive()) return;
    ++CurrTimeSeconds;
    UIWaveProgress::UpdateInfo();
}

void MissionWaveRoot::UpdateData() {
    HOTFIX(MissionWaveRoot, UpdateData);
    MissonBaseEditor::UpdateData();
    UpdateWaveId();
    engine::GameObject* node = GetGameObject();
    // Leaves _gathered false, so OnEnable binds nothing for a root without a scene object.
    if (!node) return;
    _gathered = true;
    MonsterRoot = node->GetComponentInChildren<MissionMonsterRegionRoot>(true);
    CameraTargetRoot = node->GetComponentInChildren<MissionCameraTargetRoot>(true);
    BlindageRegionRoot = node->GetComponentInChildren<MissionBlindageRegionRoot>(true);
    BornRegionRoot = node->GetComponentInChildren<MissionBornRegionRoot>(true);
    boxVectorRegionRoot = node->GetComponentInChildren<MissionBoxVectorRegionRoot>(true);
    StartDirectorRoot = node->GetComponentInChildren<MissionStartDirectorRoot>(true);
    BlindageObjectRoot = node->GetComponentInChildren<MissionBlindageObjectRoot>(true);
    CreateMonsterEvents = RefsBelow<MissionCreateMonsterEvent>(node);
    CreateMultiMonsterEvents = RefsBelow<MissionCreateMultiMonsterEvent>(node);
    ThrowBoxEvents = RefsBelow<MissionThrowBoxEvent>(node);
    // Gathered by base class, so a throw event stands both here and in ThrowBoxEvents. DoReset
    // goes through this list alone and so resets it once.
    AllEvents = RefsBelow<MissionBaseEvent>(node);
    AllConditions = RefsBelow<MissionBaseCondition>(node);
}
