/*
 * Carries one dropped item from pop-out to pick-up. Init binds a record and starts the rest clock,
 * and AddFirstForce throws the item. Once Rested turns true, StartFly or StartFlyToUi sets a
 * target and takes the motion away from physics; OnUpdate then works out the target point afresh
 * each frame and steps toward it through UpdateFly. Arrival and the time limit both end in
 * OnPickUp. OnPreDestroy clears the flight state, so a reused item needs Init before it can fly
 * again.
 */
#include "game/missions/drops/DropItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/config/ItemDeploy.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/drops/PickItemMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(DropItem) {}

// The match is on the Uid of the current record, so an item whose record was set to null is no
// longer found, and one given another record answers to the new id.
DropItem* DropItem::GetDropItem(int32_t uniqueId) {
    HOTFIX_STATIC(DropItem, GetDropItem, uniqueId);
    return EntitySet.FindOne([uniqueId](DropItem* item) { return item->_data && item->_data->Uid == uniqueId; });
}

void DropItem::Init(std::shared_ptr<DropItemData> dropData) {
    HOTFIX(DropItem, Init, dropData);
    _data = std::move(dropData);
    // With a null record the item is neither activated nor placed, and _inited keeps its old
    // value.
    if (!_data) return;
    SetUniqueId(static_cast<uint64_t>(static_cast<int64_t>(_data->Uid)));
    engine::GameObject* go = GetGameObject();
    go->SetActive(true);
    if (Deploy) go->SetName("DropItem_" + Deploy->name);
    GetTransform()->SetPositionAndRotation(_data->Pos, _data->Rotate);
    _initTime = engine::Time::GameTime();
    _waitSec = engine::Random::Range(MinWaitSec, MaxWaitSec);
    _inited = true;
}

void DropItem::RefreshData(std::shared_ptr<DropItemData> dropData) {
    HOTFIX(DropItem, RefreshData, dropData);
    _data = std::move(dropData);
}

void DropItem::SetData(std::shared_ptr<DropItemData> dropData) {
    HOTFIX(DropItem, SetData, dropData);
    _data = std::move(dropData);
}

void DropItem::AddFirstForce() {
    HOTFIX(DropItem, AddFirstForce);
    // The sphere's y is replaced by r, so the throw never points down: u = (0.6, -0.8, 0), r = 0.5
    // and m = 4 give (2.4, 2, 0).
    const engine::Vector3 u = engine::Random::OnUnitSphere();
    const float r = engine::Random::Range(0.4f, 1.0f);
    const float m = engine::Random::Range(3.0f, 6.0f);
    const engine::Vector3 impulse = engine::Vector3(u.x, r, u.z) * m;
    Physics_Mgr* physics = Physics_GameObject::AddPhysicsMgr(this);
    if (!physics) return;
    physics->AddForce(impulse, engine::ForceMode::Impulse);
    physics->AddRelativeTorqueOnFly({0, 0, 10});
}

bool DropItem::Rested() const {
    HOTFIX(DropItem, Rested);
    return _inited && engine::Time::GameTime() - _initTime >= _waitSec;
}

void DropItem::StartFly(Creature* target) {
    HOTFIX(DropItem, StartFly, target);
    if (!Rested()) return;
    _inFly = true;
    _flyToCreature = target;
    _startFlyTime = engine::Time::GameTime();
    // From here on UpdateFly writes the position itself, so the physics part must not move the
    // item as well.
    Physics_GameObject::RemovePhysicsMgr(this);
}

void DropItem::StartFlyToUi(const engine::Vector3& screenPos) {
    HOTFIX(DropItem, StartFlyToUi, screenPos);
    if (!Rested()) return;
    engine::Camera* ui = XUI_Manager::Camera3D();
    const engine::Vector3 projected = ui ? ui->WorldToScreenPoint(screenPos) : screenPos;
    // The z of 20 is the depth OnUpdate passes to the main camera's ScreenToWorldPoint. It also
    // keeps a target at pixel (0, 0) distinct from Vector3::Zero, which stands for no target.
    _targetScreenPos = {projected.x, projected.y, 20};
    _startFlyTime = engine::Time::GameTime();
    _inFly = true;
    Physics_GameObject::RemovePhysicsMgr(this);
}

void DropItem::OnUpdate() {
    HOTFIX(DropItem, OnUpdate);
    if (TimeScaleManager::GetTimeScale() <= 0) return;
    GameEntity::OnUpdate();
    if (_inited && _inFly && !InCache) {
        bool hasTarget = false;
        engine::Vector3 target;
        // A creature takes precedence; the screen point is used only when there is none, and is
        // converted again each frame so that it follows the camera.
        if (Creature* creature = _flyToCreature.Get()) {
            target = creature->Center();
            hasTarget = true;
        } else if (_targetScreenPos != engine::Vector3::Zero) {
            if (engine::Camera* camera = CameraMain::MainCamera()) {
                target = camera->ScreenToWorldPoint(_targetScreenPos);
                hasTarget = target.Magnitude() > 0;
            }
        }
        if (hasTarget) UpdateFly(target);
    }
    if (_inited && _data && _data->NeedBuy) GetTransform()->Rotate({0, 30 * engine::Time::DeltaTime(), 0});
}

void DropItem::UpdateFly(const engine::Vector3& targetPos) {
    HOTFIX(DropItem, UpdateFly, targetPos);
    if (!_inFly) return;
    // A flight that has not arrived after two seconds counts as a pick-up, so a target that keeps
    // moving away cannot hold the item in the air.
    if (engine::Time::GameTime() - _startFlyTime > 2.0f) {
        FlyOver();
        return;
    }
    const engine::Vector3 d = targetPos - GetTransform()->Position();
    if (d.Magnitude() <= 0) return;
    // Speed grows per call, not per second: 10.3 on the first step, then 10.609. With a frame of
    // 0.02 s the first step is 0.206 long.
    _speed = AddSpeed(_speed);
    _movedist = engine::Time::DeltaTime() * _speed;
    if (MathUtility::FloatEqual(_speed, 0)) return;
    const float sqr = d.SqrMagnitude();
    // Within one unit counts as arrived; comparing squares gives the same answer as comparing the
    // distance with 1.
    if (sqr <= 1) {
        OnPickUp();
        _flyToCreature = nullptr;
        _inFly = false;
        return;
    }
    // The cap is the squared distance, as the flight has always stepped.
    if (_movedist > sqr) _movedist = sqr;
    if (std::isnan(_movedist) || _movedist <= 0) return;
    GetTransform()->SetPosition(GetTransform()->Position() + d.Normalized() * _movedist);
}

void DropItem::FlyOver() {
    HOTFIX(DropItem, FlyOver);
    OnPickUp();
    _targetScreenPos = engine::Vector3::Zero;
    _inFly = false;
    _startFlyTime = 0;
}

void DropItem::OnPickUp() {
    HOTFIX(DropItem, OnPickUp);
    GamePlayer::PickItemMgr()->PickUp(this);
}

float DropItem::AddSpeed(float speed) {
    HOTFIX(DropItem, AddSpeed, speed);
    return speed <= 0 ? 10.3f : speed * 1.03f;
}

void DropItem::OnEnter() {
    HOTFIX(DropItem, OnEnter);
    EntitySet.Add(this);
    GameEntity::OnEnter();
}

void DropItem::OnLeave() {
    HOTFIX(DropItem, OnLeave);
    EntitySet.Remove(this);
    GameEntity::OnLeave();
}

void DropItem::OnPreDestroy() {
    HOTFIX(DropItem, OnPreDestroy);
    Physics_GameObject::RemovePhysicsMgr(this);
    // Rested and the flight branch of OnUpdate both test this flag, so a parked item stays inert
    // until the next Init.
    _inited = false;
    _speed = 0;
    _movedist = 0;
    _flyToCreature = nullptr;
    _targetScreenPos = engine::Vector3::Zero;
    // An item parked mid-flight (its hero walked away) rests again when shown next.
    _inFly = false;
    _startFlyTime = 0;
    GameEntity::OnPreDestroy();
}
