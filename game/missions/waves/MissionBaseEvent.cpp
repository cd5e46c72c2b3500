/*
 * Decides each frame whether an event fires, and keeps the links and flags this decision rests on.
 * UpdateData stores the manager, father and sons found in the tree, while the condition is handed
 * in through SetCondition. DoReset arms the event; OnUpdate then calls DoEvent once CheckCondition
 * agrees, and again each frame until PreFinish is set. IsFinish opens the gate for the sons, and
 * GetFinish folds it over the whole subtree.
 */
#include "game/missions/waves/MissionBaseEvent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/waves/MissionBaseCondition.h"

ENGINE_REGISTER_COMPONENT(MissionBaseEvent) {
    r.Field("WaveMgr", &MissionBaseEvent::WaveMgr)
        .Field("MissionBaseCondition", &MissionBaseEvent::MissionBaseCondition)
        .Field("SonEvents", &MissionBaseEvent::SonEvents)
        .Field("FatherEvent", &MissionBaseEvent::FatherEvent)
        .Field("debug", &MissionBaseEvent::debug)
        .Field("Delay", &MissionBaseEvent::Delay);
}

std::vector<MissionBaseEvent*> EventsOn(const engine::GameObject* node) {
    std::vector<MissionBaseEvent*> out;
    if (!node) return out;
    for (engine::Component* c : node->Components())
        if (auto* e = c->As<MissionBaseEvent>()) out.push_back(e);
    return out;
}

std::vector<engine::Ref<MissionBaseEvent>> EventsOnChildren(const engine::GameObject* node) {
    std::vector<engine::Ref<MissionBaseEvent>> out;
    if (!node) return out;
    for (const engine::Transform* child : node->GetTransform()->Children())
        for (MissionBaseEvent* e : EventsOn(child->GetGameObject())) out.emplace_back(e);
    return out;
}

void MissionBaseEvent::OnStart() {
    HOTFIX(MissionBaseEvent, OnStart);
    MissonBaseEditor::OnStart();
    // Progress is cleared but isEnabled is left alone: an event reset before its start stays
    // armed, and one that was not reset stays idle.
    TimeReady = -1.0f;
    PreFinish = false;
    IsFinish = false;
}

void MissionBaseEvent::OnUpdate() {
    HOTFIX(MissionBaseEvent, OnUpdate);
    MissonBaseEditor::OnUpdate();
    // A DoEvent that returns without setting PreFinish is called again next frame; subclasses use
    // this to wait for the hero.
    if (isEnabled && CheckCondition() && !PreFinish) DoEvent();
}

void MissionBaseEvent::UpdateData() {
    HOTFIX(MissionBaseEvent, UpdateData);
    MissonBaseEditor::UpdateData();
    engine::GameObject* node = GetGameObject();
    if (!node) return;
    WaveMgr = node->GetComponentInParent<MissionWaveMgr>(true);
    FatherEvent = nullptr;
    if (engine::Transform* parent = GetTransform()->Parent()) {
        std::vector<MissionBaseEvent*> fathers = EventsOn(parent->GetGameObject());
        // When the parent node holds several events, the first in component order becomes the
        // father.
        if (!fathers.empty()) FatherEvent = fathers.front();
    }
    // In tree order the condition above has already handed itself over by now, so this leaves the
    // father as the single gate.
    if (FatherEvent.Get()) MissionBaseCondition = nullptr;
    SonEvents = EventsOnChildren(node);
}

void MissionBaseEvent::DoReset() {
    HOTFIX(MissionBaseEvent, DoReset);
    TimeReady = -1.0f;
    PreFinish = false;
    IsFinish = false;
    isEnabled = true;
    if (debug) Dbg::Log("[cw]DoReset " + Name());
}

void MissionBaseEvent::SetName() {
    HOTFIX(MissionBaseEvent, SetName);
    SetDelayedName("未配置条件名称");
}

void MissionBaseEvent::DoEvent() {
    HOTFIX(MissionBaseEvent, DoEvent);
    PreFinish = true;
    IsFinish = true;
}

void MissionBaseEvent::SetName(std::string_view name) {
    HOTFIX(MissionBaseEvent, SetName, name);
    if (engine::GameObject* node = GetGameObject()) node->SetName(name);
}

void MissionBaseEvent::SetCondition(::MissionBaseCondition* condition) {
    HOTFIX(MissionBaseEvent, SetCondition, condition);
    MissionBaseCondition = condition;
}

bool MissionBaseEvent::CheckCondition() {
    HOTFIX(MissionBaseEvent, CheckCondition);
    MissionBaseEvent* father = FatherEvent.Get();
    const bool fatherReady = !father || father->IsFinish;
    // The condition is asked every frame, also while the father is not ready.
    ::MissionBaseCondition* condition = MissionBaseCondition.Get();
    const bool conditionReady = !condition || condition->CheckReadied();
    if (!fatherReady || !conditionReady || IsFinish) return false;
    const float now = engine::Time::GameTime();
    // The clock starts once per reset and keeps running if the condition fails later. With Delay 2
    // and first ready at 10, a condition that drops out at 11 and holds again at 13 lets the event
    // fire at once, since 13 - 10 >= 2.
    if (TimeReady < 0.0f) TimeReady = now;
    return now - TimeReady >= Delay;
}

bool MissionBaseEvent::GetFinish() {
    HOTFIX(MissionBaseEvent, GetFinish);
    for (const engine::Ref<MissionBaseEvent>& son : SonEvents) {
        MissionBaseEvent* e = son.Get();
        // A son whose reference is empty is skipped and does not hold up the result.
        if (e && !e->GetFinish()) return false;
    }
    return IsFinish;
}

void MissionBaseEvent::SetDelayedName(std::string_view displayName) {
    HOTFIX(MissionBaseEvent, SetDelayedName, displayName);
    SetName(fmt::format("[{}延迟]{}", Delay, displayName));
}
