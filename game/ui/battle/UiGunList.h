#pragma once
// The battle HUD's gun slot: shows the hero's main gun (slot Weapon1) and is refreshed at
// every gun the local hero equips. The active-reload bar flies its bonus to it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class UiGunListItemBind;

// The widgets of the list's template.
class UiGunListBind : public engine::Component {
    ENGINE_COMPONENT(UiGunListBind, engine::Component)
public:
    // The slot of Weapon1.
    engine::Ref<UiGunListItemBind> Main;
};

class UiGunList : public XUI_Instance {
    ENGINE_COMPONENT(UiGunList, XUI_Instance)
public:
    void RefreshData();
    // Where the gun in hand is shown: the slot when it shows that gun, else the view.
    engine::Vector3 GetMasterGunPos();

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UiGunListBind* Bind() const { return _bind.Get(); }

private:
    void LocalCharacterEquipGun(const EventArg& arg);

    engine::Ref<UiGunListBind> _bind;
};
