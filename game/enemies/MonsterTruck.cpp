/*
 * Leaves a wreck model behind when a truck dies. OnEnterDie runs the base death first, then
 * ShowDieModel loads the row's model and places an instance with the truck's position and
 * rotation. The wreck is independent of the truck, and a delayed call destroys it after
 * WreckLifeTime.
 */
#include "game/enemies/MonsterTruck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER_COMPONENT(MonsterTruck) { r.Nested<MonsterTruck::Param>(); }
ENGINE_REGISTER(MonsterTruck::Param) { r.Field("dieModel", &MonsterTruck::Param::dieModel); }

MonsterTruck::Param* MonsterTruck::Params() const {
    HOTFIX(MonsterTruck, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void MonsterTruck::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterTruck, InitAlways, enableRigibody);
    Monster::InitAlways(enableRigibody);
    // Cleared at spawn as well as at death, so a reused truck does not carry a count over.
    callTimes = 0;
    SetMoveEndLookAtTarget(false);
}

void MonsterTruck::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterTruck, OnEnterDie, type);
    Monster::OnEnterDie(type);
    callTimes = 0;
    ShowDieModel();
}

void MonsterTruck::ShowDieModel() {
    HOTFIX(MonsterTruck, ShowDieModel);
    Param* params = Params();
    // A row that names no model gives a death without a wreck, and no error is logged.
    if (!params || params->dieModel.empty()) return;
    const std::string path = params->dieModel;
    engine::Transform* t = GetTransform();
    // The pose is taken before the load starts, so the wreck appears where the truck died however
    // long loading takes.
    const engine::Vector3 position = t->Position();
    const engine::Quaternion rotation = t->Rotation();
    // The wreck needs nothing of the truck, which may be parked or reused by then.
    ResourcesDatabase::Load(path, [path, position, rotation](engine::AssetPtr asset) {
        engine::GameObject* wreck = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
        // One check covers both a failed load and a failed instantiation.
        if (!wreck) {
            Dbg::LogError("truck wreck model not loaded: " + path);
            return;
        }
        wreck->GetTransform()->SetPositionAndRotation(position, rotation);
        engine::Ref<engine::GameObject> handle = wreck;
        engine::Tweens::DelayedCall(WreckLifeTime, [handle] { engine::Object::DestroyNow(handle.Get()); });
    });
}
