/*
 * Serves the aim-assist setting along two paths. The buff is refreshed on creation and on each
 * change event, while the camera lock polls the setting every frame and asks MobileOperator for
 * the state of the touch. The hero is looked up anew at each use, so a change of the active
 * character needs no handling here.
 */
#include "game/hero/input/MobileAimAssist.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameUtility.h"

ENGINE_REGISTER_COMPONENT(MobileAimAssist) {}

Character* MobileAimAssist::Master() const {
    HOTFIX(MobileAimAssist, Master);
    Creature* active = GamePlayer::ActiveCharacter();
    return active ? active->As<Character>() : nullptr;
}

void MobileAimAssist::OnCreate() {
    HOTFIX(MobileAimAssist, OnCreate);
    // The event reports later changes only, so the stored setting is applied once by hand.
    RefreshAimAssist(XGameSetting::AimAssist());
    GameEventCenter::AddListener("AimAssistChange", {this, &MobileAimAssist::OnAimAssistChange});
}

void MobileAimAssist::OnDestroyed() {
    HOTFIX(MobileAimAssist, OnDestroyed);
    // The bus keeps the raw owner: it must not outlive the component.
    GameEventCenter::RemoveListener("AimAssistChange", {this, &MobileAimAssist::OnAimAssistChange});
}

void MobileAimAssist::OnAimAssistChange(const EventArg& arg) {
    HOTFIX(MobileAimAssist, OnAimAssistChange, arg);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, and it needs
    // the exact enum: a plain int is refused.
    const auto* mode = std::any_cast<XGameSetting::EAimAssist>(&arg);
    if (!mode) {
        engine::Log::Error("AimAssistChange: the argument is no aim-assist mode");
        return;
    }
    RefreshAimAssist(*mode);
}

void MobileAimAssist::RefreshAimAssist(XGameSetting::EAimAssist mode) {
    HOTFIX(MobileAimAssist, RefreshAimAssist, mode);
    Character* hero = Master();
    if (!hero) return;
    if (mode == XGameSetting::EAimAssist::AimLarge) hero->BuffMgr()->Add(AimLargeBuffId, hero, 0, nullptr);
    else hero->BuffMgr()->RemoveBuffById(AimLargeBuffId);
}

void MobileAimAssist::OnUpdate() {
    HOTFIX(MobileAimAssist, OnUpdate);
    if (XGameSetting::AimAssist() != XGameSetting::EAimAssist::AutoAim) return;
    if (!MobileOperator::InTouchScreen() || MobileOperator::TouchHasMoved()) {
        _aimingMonter = nullptr;
        return;
    }
    MonsterBase* locked = _aimingMonter.Get();
    // A target still alive is kept even if another enemy comes nearer to the line of sight. With
    // no target found, null is stored and the search runs again next frame.
    if (!locked || locked->InDie() || locked->InCache) {
        Character* hero = Master();
        engine::Transform* near = CameraMain::Near();
        locked = hero && near ? GameUtility::GetMinAngelMonster(near, hero, false, true) : nullptr;
        _aimingMonter = locked;
    }
    if (locked) CameraMain::SetAutoLockMonster(locked);
}
