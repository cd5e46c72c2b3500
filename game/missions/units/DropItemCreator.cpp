/*
 * Acts as a stationary unit that puts drop items into the mission at its own position. OnUpdate
 * does the work: it waits for the interval and for the previous drop to be gone, then passes a new
 * record to the mission's streamer. The movement and turning overrides refuse everything, which
 * keeps the unit in place and facing as it was.
 */
#include "game/missions/units/DropItemCreator.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterFactory.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"

ENGINE_REGISTER_COMPONENT(DropItemCreator) { r.Nested<DropItemCreator::Param>(); }
ENGINE_REGISTER(DropItemCreator::Param) {
    r.Field("id", &DropItemCreator::Param::id);
    r.Field("Interval", &DropItemCreator::Param::Interval);
}

DropItemCreator::Param* DropItemCreator::Params() const {
    HOTFIX(DropItemCreator, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void DropItemCreator::InitAlways(bool enableRigibody) {
    HOTFIX(DropItemCreator, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    // The interval is measured from game time 0, so a unit that appears later than one Interval
    // into the game can drop on its first update.
    _lastCreateTime = 0;
    if (auto* collider = GetGameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

bool DropItemCreator::InMove() {
    HOTFIX(DropItemCreator, InMove);
    return false;
}

bool DropItemCreator::CanMove() {
    HOTFIX(DropItemCreator, CanMove);
    return false;
}

bool DropItemCreator::CanTurn() {
    HOTFIX(DropItemCreator, CanTurn);
    return false;
}

void DropItemCreator::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(DropItemCreator, TurnToTarget, lookToward);
}

void DropItemCreator::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(DropItemCreator, TurnToTargetImmediate, lookToward);
}

void DropItemCreator::OnUpdate() {
    HOTFIX(DropItemCreator, OnUpdate);
    Param* p = Params();
    if (!p) return;
    const float now = engine::Time::GameTime();
    if (now - _lastCreateTime < p->Interval) return;
    // Waiting here leaves the timer untouched. With Interval 10 and a drop at 30, an item gone at
    // 33 is replaced at 40, and one gone at 55 on the next update.
    if (_lastDropItemId > 0 && DropItem::GetDropItem(_lastDropItemId)) return;
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    // An unknown item id gives no record (NewDropData logs it): nothing is entered, and
    // the next try waits for the interval like a drop would.
    if (std::shared_ptr<DropItemData> data = DropItemData::NewDropData(p->id, GetTransform()->Position(), 1, 1, 45)) {
        mission->DropItemStreamer()->EnterChunk(data);
        _lastDropItemId = data->Uid;
    }
    _lastCreateTime = now;
    // An interval of 0 or less means a single attempt: the unit is removed afterwards, even when
    // the item id gave no record.
    if (p->Interval <= 0) MonsterFactory::DestroyMonster(this);
}
