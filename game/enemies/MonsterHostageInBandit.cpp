/*
 * Takes a hostage from captivity to escape. Initialisation gives it the hostage move style, and
 * binding to the captor sets the aiming state and the controller's binding flag. Unbinding
 * reverses both, then copies a route from the captor's AI into the unit's own. Hits go through the
 * rule of MonsterHostage.
 */
#include "game/enemies/MonsterHostageInBandit.h"

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterHostage.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"

ENGINE_REGISTER_COMPONENT(MonsterHostageInBandit) {}

void MonsterHostageInBandit::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHostageInBandit, InitAlways, enableRigibody);
    MonsterHuman::InitAlways(enableRigibody);
    if (engine::Rigidbody* body = GetRigidBody()) body->SetKinematic(!enableRigibody);
    ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Hostage;
}

float MonsterHostageInBandit::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos,
                                  DamageParam* param, EDamageType type) {
    HOTFIX(MonsterHostageInBandit, Hit, attacker, hitId, attackPos, param, type);
    if (MonsterHostage::AcceptsHit(attacker, type)) return MonsterHuman::Hit(attacker, hitId, attackPos, param, type);
    // A refused hit ends here, so its record goes back to the pool now; the InPool test keeps one
    // already returned from being freed twice.
    if (param && !param->InPool) Pool::Free(param);
    return 0;
}

void MonsterHostageInBandit::BindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHostageInBandit, BindFatherMonster, father);
    MonsterHuman::BindFatherMonster(father);
    StateMgr()->Set(EChrState::Aiming, true);
    // Held in the slot: the controller stops moving, turning and aiming the unit itself.
    ActionController()->InBinding = true;
}

void MonsterHostageInBandit::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHostageInBandit, UnBindFatherMonster, father);
    // A hostage already dying gets no release and no escape route.
    if (InDie()) return;
    MonsterHuman::UnBindFatherMonster(father);
    StateMgr()->Set(EChrState::Aiming, false);
    ActionController()->InBinding = false;
    // InitAlways may have left the body kinematic.
    if (engine::Rigidbody* body = GetRigidBody()) body->SetKinematic(false);
    // The escape: through the captor's random regions, else its way out.
    ::MonsterAiMgr* own = AiMgr();
    ::MonsterAiMgr* captor = father ? father->AiMgr() : nullptr;
    if (!own || !captor || !captor->Params()) return;
    const std::shared_ptr<MonsterAiParam>& from = captor->Params();
    // An empty Random counts like a missing one. With Out null as well, the unit gets the empty
    // list, not a null pointer.
    RegionGroupListPtr way = from->Random && !from->Random->empty() ? from->Random : from->Out;
    auto none = std::make_shared<const RegionGroupList>();
    own->SetMovePoints(none, none, way ? way : none, false);
    own->SetAIParam(Deploy());
    own->StartOut();
}
