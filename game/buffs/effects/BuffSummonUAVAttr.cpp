/*
 * Keeps up to three drones around the carrier, one per slot, and upgrades them as layers grow.
 * Each start step requests a drone for the current layer; when it arrives, OnDroneArrived retires
 * the slot's former drone, sends the new one to its place and records it in _uavs. Creation
 * reports back through a callback, so the _use token tells a late arrival whether its buff is
 * still running. OnDestroy removes the recorded drones and ends the token.
 */
#include "game/buffs/effects/BuffSummonUAVAttr.h"

#include <set>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterUAV.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(BuffSummonUAVAttr) { r.Nested<BuffSummonUAVAttr::Param>(); }
ENGINE_REGISTER(BuffSummonUAVAttr::Param) { r.Field("MonsterId", &BuffSummonUAVAttr::Param::MonsterId); }

int32_t BuffSummonUAVAttr::Param::GetMonsterId(int32_t layerCount) {
    HOTFIX(BuffSummonUAVAttr::Param, GetMonsterId, layerCount);
    if (MonsterId.empty()) return 0;
    // Layers 1 to 3 give 0, layer 4 gives 1 and layer 7 gives 2. Division cuts toward 0, so layer
    // 0 also gives 0. With three rows, layer 10 gives 3, which is outside the list and falls back
    // to the first row.
    const int32_t k = (layerCount - 1) / 3;
    return k >= 0 && k < static_cast<int32_t>(MonsterId.size()) ? MonsterId[k] : MonsterId[0];
}

std::string BuffSummonUAVAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSummonUAVAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    // The limits follow the three-layer stages of GetMonsterId and must change with them. Layer 5
    // reports 5 - 3 = 2 upgraded drones and layer 8 reports 8 - 6 = 2; full stages have their own
    // text.
    if (layerCount < 4) return Format(G::R("获得{0}架机枪无人机"), {std::to_string(layerCount)});
    if (layerCount < 6) return Format(G::R("其中{0}架升级为火焰机枪"), {std::to_string(layerCount - 3)});
    if (layerCount == 6) return G::R("3架全部升级为火焰机枪");
    if (layerCount < 9) return Format(G::R("其中{0}架升级为导弹"), {std::to_string(layerCount - 6)});
    return G::R("3架全部升级为导弹");
}

engine::Transform* BuffSummonUAVAttr::GetUavSlot(int32_t slotIdx) {
    HOTFIX(BuffSummonUAVAttr, GetUavSlot, slotIdx);
    Creature* master = GetMaster();
    if (!master) return nullptr;
    const CommonSlot slot = slotIdx == 0   ? CommonSlot::OtherSlot3
                            : slotIdx == 1 ? CommonSlot::OtherSlot1
                                           : CommonSlot::OtherSlot2;
    return master->GetCommonSlot(slot);
}

void BuffSummonUAVAttr::BeforeStart() {
    HOTFIX(BuffSummonUAVAttr, BeforeStart);
    BuffAttr::BeforeStart();
    // An overlapping add keeps the existing token; a new one would expire the old and make drones
    // still on their way from earlier adds be destroyed on arrival.
    if (!_use) _use = std::make_shared<int32_t>(0);
    TrySummonUAV();
}

void BuffSummonUAVAttr::OnDestroy() {
    HOTFIX(BuffSummonUAVAttr, OnDestroy);
    BuffAttr::OnDestroy();
    for (auto& [slot, drone] : _uavs) {
        MonsterBase* unit = drone.unit.Get();
        // A recorded drone may have died and been pooled or reused since. Only a unit with the
        // same id and outside the cache is still ours to destroy.
        if (unit && unit->UniqueId == drone.uid && !unit->InCache) MonsterFactory::DestroyMonster(unit);
    }
    _uavs.clear();
    // Dropping the token expires the weak copies held by pending callbacks.
    _use.reset();
}

void BuffSummonUAVAttr::TrySummonUAV() {
    HOTFIX(BuffSummonUAVAttr, TrySummonUAV);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    if (p->MonsterId.empty()) {
        // Logged once per row: a row without drone rows summons nothing.
        static std::set<int32_t> logged;
        const int32_t rowId = MasterBuff && MasterBuff->Deploy ? MasterBuff->Deploy->id : 0;
        if (logged.insert(rowId).second)
            Dbg::LogError("buff " + std::to_string(rowId) + ": SummonUAV without MonsterId");
        return;
    }
    const int32_t layers = Layers();
    // Layers 1, 2, 3 use slots 1, 2, 0; layer 4 returns to slot 1 and so replaces the drone of
    // layer 1.
    const int32_t slotIdx = layers % 3;
    engine::Transform* slot = GetUavSlot(slotIdx);
    const engine::Vector3 at = (slot ? slot->Position() : master->GetTransform()->Position()) +
                               engine::Vector3(0, 3, 0);
    // The callback must test this before it touches the captured this, since the buff may be gone
    // by then. A weak copy is needed: a shared one would keep the token alive itself.
    std::weak_ptr<int32_t> use = _use;
    MonsterFactory::CreateMonster(p->GetMonsterId(layers), master->TeamType, 1, MonsterIntensity::Normal, at, master,
                                  true, [this, use, slotIdx](MonsterBase* drone) {
                                      if (!engine::IsAlive(drone)) return;
                                      // The use ended before the drone came: it has no slot to stand in.
                                      if (use.expired()) {
                                          MonsterFactory::DestroyMonster(drone);
                                          return;
                                      }
                                      OnDroneArrived(drone, slotIdx);
                                  });
}

void BuffSummonUAVAttr::OnDroneArrived(MonsterBase* drone, int32_t slotIdx) {
    HOTFIX(BuffSummonUAVAttr, OnDroneArrived, drone, slotIdx);
    auto old = _uavs.find(slotIdx);
    if (old != _uavs.end()) {
        MonsterBase* unit = old->second.unit.Get();
        // The factory may hand out the same pooled object again, so the old entry can point at the
        // arriving drone, which must not be destroyed.
        if (unit && unit != drone && unit->UniqueId == old->second.uid && !unit->InCache)
            MonsterFactory::DestroyMonster(unit);
    }
    Creature* master = GetMaster();
    engine::Transform* slot = GetUavSlot(slotIdx);
    if (master && slot) {
        // The drone faces the point 10 units in front of the carrier as seen from the slot, not
        // parallel to the carrier.
        const engine::Vector3 ahead = master->Center() + master->GetTransform()->Forward() * 10.0f;
        drone->TurnToTarget(ahead - slot->Position());
    }
    if (MonsterAiMgr* ai = drone->AiMgr()) {
        ai->SetAIParam(drone->Deploy());
        ai->StartFlySurround();
    }
    if (slot) {
        engine::Ref<MonsterBase> ref(drone);
        engine::Ref<engine::Transform> slotRef(slot);
        const uint64_t uid = drone->UniqueId;
        // The tween aims at where the slot is now; following starts only once it ends. A second
        // passes in between, so drone and slot are held by Ref and the id is compared again.
        engine::Tweens::Move(drone->GetTransform(), slot->Position(), 1.0f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([ref, slotRef, uid] {
                auto* uav = dynamic_cast<MonsterUAV*>(ref.Get());
                if (uav && uav->UniqueId == uid && !uav->InCache) uav->SetFollowSlot(slotRef.Get());
            });
    }
    // Recorded even when no slot was found, so that OnDestroy can still remove the drone.
    _uavs[slotIdx] = Drone{engine::Ref<MonsterBase>(drone), drone->UniqueId};
}
