#pragma once
// One gun slot of the battle HUD: the gun's icon on a background of its rarity, its clip
// and reserve ("∞" for an unlimited reserve), a heat gauge for heat-clip guns, and a clip
// count that turns yellow 1.5 s (unscaled) after a perfect active reload loaded a
// high-damage clip. A tap reloads the gun in hand, throws away a temporary weapon, or
// switches to the slot's gun.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/hero/EquipedDataBase.h"

class Gun;
class XUI_Button;
class XUI_Image;
class XUI_NumberImage;
class XUI_Text;

namespace engine {
class GameObject;
}

class UiGunListItemBind : public engine::Component {
    ENGINE_COMPONENT(UiGunListItemBind, engine::Component)
public:
    static constexpr int32_t InfiniteReserve = 9999;
    static constexpr float HighClipColorDelay = 1.5f;
    // The endless mode's buff of unlimited bullets.
    static constexpr int32_t LimitlessBulletsBuffId = 257;

    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_NumberImage> CurrClip;
    engine::Ref<engine::GameObject> ClipObj;
    engine::Ref<engine::GameObject> HotClipObj;
    engine::Ref<XUI_Image> HotClipBar;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> limitlessBulletsText;

    void Refresh(Gun* gun, EEquipSlot slot);
    void Clear();
    Gun* GetGun() const { return _gun.Get(); }
    EEquipSlot Slot() const { return _slot; }
    void OnClick();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void BindButton();
    void UpdateCounts();
    void UpdateClipColor();

    engine::Ref<Gun> _gun;
    EEquipSlot _slot = EEquipSlot::None;
    bool _prevIsHighClip = false;
    engine::Tween _delayTween;
    int32_t _prevBulletCount = 0;
    int32_t _prevTotalBulletCount = 0;
    bool _prevIsInfinityClip = false;
    bool _buttonBound = false;
};
