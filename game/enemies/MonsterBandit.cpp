/*
 * Ties the bandit's aim and gait to its hostage: InitAlways starts both, losing the hostage while
 * alive ends both, and death ends the aiming. Each frame, after the base update, the inputs of its
 * own controller are copied to the carried humans.
 */
#include "game/enemies/MonsterBandit.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterBandit) {}

void MonsterBandit::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterBandit, InitAlways, enableRigibody);
    MonsterHuman::InitAlways(enableRigibody);
    ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Bandit;
    GunMgr()->StartAiming();
}

void MonsterBandit::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterBandit, OnEnterDie, type);
    MonsterHuman::OnEnterDie(type);
    GunMgr()->EndAiming();
}

void MonsterBandit::UnBindSonMonster(MonsterBase* son) {
    HOTFIX(MonsterBandit, UnBindSonMonster, son);
    // At death nothing needs doing here: OnEnterDie ends the aiming and ClearFatherSonRelation
    // empties the list itself.
    if (InDie()) return;
    MonsterHuman::UnBindSonMonster(son);
    GunMgr()->EndAiming();
    ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::None;
    // AttachSon bound the hostage to a slot of the bandit; under the scene root it no longer
    // depends on the bandit's object.
    if (engine::IsAlive(son)) son->GetTransform()->SetParent(GameScene::Root(), true);
}

void MonsterBandit::OnUpdate() {
    HOTFIX(MonsterBandit, OnUpdate);
    MonsterHuman::OnUpdate();
    // Tested after the base update, which may have parked or destroyed this unit in the same step.
    if (InCache || IsDestroyed() || InDie() || !Mission::InitFinish) return;
    ThirdPersonController* own = ActionController();
    // Over a copy: nothing here changes the list, but a son's own code may.
    const std::vector<engine::Ref<MonsterBase>> sons = SonMonster;
    for (const engine::Ref<MonsterBase>& ref : sons) {
        // Sons that are gone and sons that are not human both come out null.
        auto* human = dynamic_cast<MonsterHuman*>(ref.Get());
        if (!human) continue;
        ThirdPersonController* theirs = human->ActionController();
        theirs->SetFloat(ThirdPersonController::EAnimatorParam::InputMagnitude, own->InputMagnitude);
        theirs->SetFloat(ThirdPersonController::EAnimatorParam::InputHorizontal, own->InputHorizontal);
        theirs->SetFloat(ThirdPersonController::EAnimatorParam::InputVertical, own->InputVertical);
    }
}
