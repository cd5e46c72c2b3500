/*
 * Creates a batch of one enemy kind and keeps the counts by which a wave can judge its progress.
 * DoEvent only queues the work; on the queue's turn MonsterCreater asks for a unit at each slot
 * through CreatOneMonster. Each answer, with or without a unit, takes its share off SumCount, and
 * a unit that came adds the same share to AliveCount. When SumCount is used up, AllFinish marks
 * the event finished, and deaths come back through OnMonsterDestroy. The callbacks hold a Ref and
 * check it again, since the event may be gone when they run.
 */
#include "game/missions/MissionCreateMonsterEvent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/waves/MonsterCreation.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UIWaveProgress.h"

ENGINE_REGISTER_COMPONENT(MissionCreateMonsterEvent) {
    r.Field("MonsterGroupData", &MissionCreateMonsterEvent::MonsterGroupData)
        .Field("MonsterId", &MissionCreateMonsterEvent::MonsterId)
        .Field("Intensity", &MissionCreateMonsterEvent::Intensity)
        .Field("SumCount", &MissionCreateMonsterEvent::SumCount)
        .Field("OriginCount", &MissionCreateMonsterEvent::OriginCount)
        .Field("AliveCount", &MissionCreateMonsterEvent::AliveCount)
        .Field("AIDatas", &MissionCreateMonsterEvent::AIDatas);
}

void MissionCreateMonsterEvent::OnCreate() {
    HOTFIX(MissionCreateMonsterEvent, OnCreate);
    MissionBaseEvent::OnCreate();
    ResetMonsterCount();
}

void MissionCreateMonsterEvent::OnEnable() {
    HOTFIX(MissionCreateMonsterEvent, OnEnable);
    MissionBaseEvent::OnEnable();
    // The leading :: is needed because the member MonsterGroupData hides the type of the same name
    // inside the class.
    if (::MonsterGroupData* group = MonsterGroupData.Get()) group->ShowPoint(true);
}

void MissionCreateMonsterEvent::OnDisable() {
    HOTFIX(MissionCreateMonsterEvent, OnDisable);
    MissionBaseEvent::OnDisable();
    if (::MonsterGroupData* group = MonsterGroupData.Get()) group->ShowPoint(false);
}

void MissionCreateMonsterEvent::OnUpdate() {
    HOTFIX(MissionCreateMonsterEvent, OnUpdate);
    MissionBaseEvent::OnUpdate();
    if (!debug) return;
    const float now = engine::Time::GameTime();
    // Limits the debug line to one in more than a second of game time; lastCheck moves only when a
    // line is written.
    if (now - lastCheck <= 1.0f) return;
    lastCheck = now;
    Dbg::Log("[cw]MissionCreateMonsterEvent Update() " + Name() + " isEnabled:" + (isEnabled ? "True" : "False"));
}

void MissionCreateMonsterEvent::DoReset() {
    HOTFIX(MissionCreateMonsterEvent, DoReset);
    MissionBaseEvent::DoReset();
    ResetMonsterCount();
}

void MissionCreateMonsterEvent::SetName() {
    HOTFIX(MissionCreateMonsterEvent, SetName);
    const MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(MonsterId);
    // A missing row does not end the naming: the group's name is still used, and if the group is
    // missing too the error is reported twice.
    if (!row) LogConfigError();
    const std::string monster = row ? row->name : std::string("无怪物");
    if (::MonsterGroupData* group = MonsterGroupData.Get()) {
        SetDelayedName(fmt::format("刷怪_{0}_{1}", monster, group->Name()));
        return;
    }
    LogConfigError();
    SetDelayedName("刷怪_未配置点");
}

void MissionCreateMonsterEvent::DoEvent() {
    HOTFIX(MissionCreateMonsterEvent, DoEvent);
    // Set even when no mission is active; IsFinish follows only from the answers to the queued
    // creation.
    PreFinish = true;
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    engine::Ref<MissionCreateMonsterEvent> self(this);
    mission->MonsterCreateQueue()->Add([self] {
        if (MissionCreateMonsterEvent* e = self.Get()) e->MonsterCreater();
    });
}

int32_t MissionCreateMonsterEvent::CalcWaveCount() const {
    HOTFIX(MissionCreateMonsterEvent, CalcWaveCount);
    // No row has an id below 1 (a component just made has none yet): no table lookup.
    if (MonsterId < 1) return 0;
    const MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(MonsterId);
    return row ? row->calcWaveCount : 0;
}

int32_t MissionCreateMonsterEvent::SlotCount() const {
    HOTFIX(MissionCreateMonsterEvent, SlotCount);
    const ::MonsterGroupData* group = MonsterGroupData.Get();
    return group ? static_cast<int32_t>(group->Triggers.size()) : 0;
}

void MissionCreateMonsterEvent::ResetMonsterCount() {
    HOTFIX(MissionCreateMonsterEvent, ResetMonsterCount);
    SumCount = OriginCount = AliveCount = 0;
    if (!MonsterGroupData.Get()) return;
    // Four slots of a kind with calcWaveCount 3 plan 12 deaths, not 4.
    SumCount = OriginCount = SlotCount() * CalcWaveCount();
}

int32_t MissionCreateMonsterEvent::GetSumExpMonsterCount() const {
    HOTFIX(MissionCreateMonsterEvent, GetSumExpMonsterCount);
    const int32_t count = CalcWaveCount();
    if (count < 1 || !MonsterGroupData.Get()) return 0;
    // Worked out from the slots rather than read from SumCount, which falls as units arrive.
    return SlotCount() * count;
}

void MissionCreateMonsterEvent::MonsterCreater() {
    HOTFIX(MissionCreateMonsterEvent, MonsterCreater);
    ::MonsterGroupData* group = MonsterGroupData.Get();
    if (!group) return;
    // Taken afresh from the slots as they are on this turn, and before the loop, because an answer
    // may come inside the request and subtract from it at once. OriginCount keeps the plan of the
    // last reset.
    SumCount = SlotCount() * CalcWaveCount();
    engine::Ref<MissionCreateMonsterEvent> self(this);
    // A copy: answers may come at once, and a unit's arrival runs foreign code.
    const std::vector<engine::Ref<MonsterTriggerData>> slots = group->Triggers;
    for (const engine::Ref<MonsterTriggerData>& slot : slots)
        CreatOneMonster(slot.Get(), [self] {
            if (MissionCreateMonsterEvent* e = self.Get()) e->AllFinish();
        });
}

void MissionCreateMonsterEvent::CreatOneMonster(MonsterTriggerData* trigger, std::function<void()> finish) {
    HOTFIX(MissionCreateMonsterEvent, CreatOneMonster, trigger, finish);
    const int32_t level = MonsterCreation::WaveLevel(true);
    MissionBaseRegion* born = trigger ? trigger->BornRegion() : nullptr;
    engine::Ref<MissionCreateMonsterEvent> self(this);
    // Counts the creation, with or without a unit: only a unit that came is alive.
    const auto counted = [self, finish](bool cameAlive) {
        MissionCreateMonsterEvent* e = self.Get();
        if (!e) return;
        if (const int32_t count = e->CalcWaveCount(); count > 0) {
            e->SumCount -= count;
            if (cameAlive) e->AliveCount += count;
        }
        if (e->SumCount <= 0 && finish) finish();
    };
    // A slot without a birth region, or a null slot, is still settled as a creation without a
    // unit. If it were just skipped, its share would stay in SumCount and the event would not
    // finish.
    if (!born) {
        Dbg::LogError("刷怪点没有Born出生位置，不刷怪：" +
                      (trigger ? trigger->NodePath() : NodePath() + "(空的刷怪点)"));
        counted(false);
        return;
    }
    engine::Ref<MonsterTriggerData> slot(trigger);
    engine::Ref<MissionBaseRegion> bornRef(born);
    const engine::Vector3 position = born->GetTransform()->Position() + engine::Vector3::Up * born->Height;
    MonsterFactory::CreateMonster(
        MonsterId, ::TeamType::Monster, level, Intensity, position, nullptr, true,
        [self, slot, bornRef, counted](MonsterBase* unit) {
            MissionCreateMonsterEvent* e = self.Get();
            MonsterTriggerData* t = slot.Get();
            // When the event is gone the unit gets no set-up here and is not announced, and
            // counted changes nothing either.
            if (unit && e) {
                unit->SetCreateData(e);
                if (t) {
                    // Born may be empty, in which case HandOver gets a null transform in place of
                    // the first group's.
                    MissionBaseRegionGroup* firstBorn = t->Born.empty() ? nullptr : t->Born.front().Get();
                    MonsterCreation::HandOver(unit, bornRef.Get(), firstBorn ? firstBorn->GetTransform() : nullptr, *t);
                }
                // Sent after the hand-over, so listeners get a unit that is already tied to its
                // event and slot. The counts move after this, so AliveCount does not yet include
                // the unit when the event is sent.
                GameEventCenter::Send(GameEventName::MonsterCreate, unit);
            }
            counted(unit != nullptr);
        });
}

void MissionCreateMonsterEvent::AllFinish() {
    HOTFIX(MissionCreateMonsterEvent, AllFinish);
    IsFinish = true;
}

void MissionCreateMonsterEvent::OnMonsterDestroy(MonsterBase* unit) {
    HOTFIX(MissionCreateMonsterEvent, OnMonsterDestroy, unit);
    // Keeps AliveCount from going below zero. It also means that a death reported while no counted
    // unit is alive updates no display, sends no MonsterDie and does not reach DieAction.
    if (AliveCount < 1) return;
    // One death takes off 1 whatever the unit was worth: a kind worth 3 needs three reports to
    // clear its share. It is lowered first, so the displays and DieAction read the new count.
    --AliveCount;
    UIWaveProgress::UpdateInfo();
    UIBattlePVP::UpdateInfo();
    GameEventCenter::Send(GameEventName::MonsterDie, unit);
    if (DieAction) DieAction(unit);
}
