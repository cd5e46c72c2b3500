#pragma once
// The small world-space bar of hit points and shield over an ordinary enemy. An enemy
// gets one at its first hit (BindHud); the bar shows for 3 s after every change, follows
// the enemy's top slot facing the camera, grows with distance and goes back to its pool
// when the enemy dies or leaves. Bosses have none.
//
//   UIMonsterHUD::BindHud(unit);            // from the unit's hit handling
//   if (UIMonsterHUD* bar = unit->Hud()) bar->ForceHide(true);

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class XUI_Image;
class XUI_NumberImage;

namespace engine {
class Transform;
}

// The widgets of the bar's template.
class xMonsterHudBind : public engine::Component {
    ENGINE_COMPONENT(xMonsterHudBind, engine::Component)
public:
    engine::Ref<XUI_Image> HpBar;
    engine::Ref<XUI_Image> HpFore;
    engine::Ref<XUI_Image> ShieldBar;
    engine::Ref<XUI_Image> ShieldFore;
    engine::Ref<XUI_NumberImage> Txt;
};

class UIMonsterHUD : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UIMonsterHUD, XUI_CacheMissionUi)
public:
    static constexpr int32_t MaxCacheCount = 10;
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xMonsterHud.prefab";

    // Shows the unit's bar again, or asks the pool for one (none for a boss or a row
    // without showHpHud).
    static void BindHud(MonsterBase* monster);
    // The units BindHud was asked for, in order (the newest 256).
    static inline std::vector<engine::Ref<MonsterBase>> Binds;

    void Bind(MonsterBase* monster);
    // Opens the 3-second display window now.
    void SetCanShow();
    // Back to the pool; the forced states and the window are cleared.
    void Release();

    bool ForceHide() const { return forceHide; }
    void ForceHide(bool b) { forceHide = b; }
    bool AlwaysShow() const { return alwaysShow; }
    void AlwaysShow(bool b) { alwaysShow = b; }
    bool CanShow() const { return _canShow; }

    // The master's hit-point share and shield against its full hit points, both 0..1.
    float Hp();
    float Shield();
    // The hit-point fill; the shield fill from the current shield (a not-a-number share
    // leaves the fill as it is).
    void Hp(float value);
    void Shield(float value);

    xMonsterHudBind* UiBind();

    void OnCreate() override;
    void OnLateUpdate() override;

    // The bar's enemy.
    engine::Ref<MonsterBase> Master;
    // While true the bar is hidden (unless alwaysShow); while alwaysShow it is shown.
    bool forceHide = false;
    bool alwaysShow = false;

private:
    void UpdateScale();
    void UpdateCanShow();
    void UpdateTween();
    void UpdateShieldTween();
    void UpdateValue();
    bool MasterGone();

    engine::Ref<xMonsterHudBind> _uiBind;
    engine::Ref<engine::Transform> _cacheTransForm;
    engine::Ref<engine::Transform> _slot;
    engine::Vector3 _defaultLocalScale;
    bool _canShow = false;
    float _showTime = 0;
    float _lastShield = 0;
    float _lastHp = 0;
    int64_t _curHp = 0;
};
