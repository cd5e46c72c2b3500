#pragma once
// Helps the touch player aim. While a finger rests on the battle screen and has not yet
// moved the view, it locks the battle camera onto the enemy nearest to the line of sight
// (the camera turns on its own); the lock ends for the rest of the touch once the view
// moves. It also applies the large-aim setting as buff 2 on the hero.
//
// The mission adds it to its root object once the battle camera rig is ready. It listens
// to "AimAssistChange" from creation to destruction.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/XGameSetting.h"

class Character;
class MonsterBase;

class MobileAimAssist : public engine::Component {
    ENGINE_COMPONENT(MobileAimAssist, engine::Component)
public:
    // The large-aim buff's configuration id.
    static constexpr int32_t AimLargeBuffId = 2;

    // The player's active hero, or null.
    Character* Master() const;
    // AimLarge adds buff 2 with the hero as its caster; any other mode removes it.
    void RefreshAimAssist(XGameSetting::EAimAssist mode);
    // "AimAssistChange": the argument is the new mode.
    void OnAimAssistChange(const EventArg& arg);

    // The enemy the camera is locked on, or null.
    MonsterBase* AimingMonster() const { return _aimingMonter.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Ref<MonsterBase> _aimingMonter;
};
