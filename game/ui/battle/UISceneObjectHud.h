#pragma once
// The one world-space bar of a destructible scene object: hit points with a percentage
// that turns red at 30 %, and a shield part when the object has a shield. Shown for 3 s
// after a change; released when its object breaks or leaves, at a wave's end and when
// the scene is left. A cover asks for it and points it at itself:
//
//   UISceneObjectHud::CreateHud([cover, slot](UISceneObjectHud* hud) { hud->Bind(cover, slot); });
//   UISceneObjectHud::DestoryHud();   // spelled so

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class FracturedObject;
class SceneCover;
class XUI_Image;
class XUI_NumberImage;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The widgets of the bar's template.
class xSceneObjHudBind : public engine::Component {
    ENGINE_COMPONENT(xSceneObjHudBind, engine::Component)
public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<XUI_Image> hpFore;
    engine::Ref<XUI_NumberImage> Percent;
    engine::Ref<engine::GameObject> ShiledRoot;
    engine::Ref<XUI_Image> ShieldBar;
    engine::Ref<XUI_NumberImage> ShieldPercent;
};

class UISceneObjectHud : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UISceneObjectHud, XUI_CacheMissionUi)
public:
    static constexpr int32_t CacheCount = 1;
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xSceneObjHud.prefab";

    // Hands the bar to the callback: at once when it exists; otherwise when the pool
    // answers. A request made while another is loading is dropped.
    static void CreateHud(const std::function<void(UISceneObjectHud*)>& callback);
    // Releases the bar when there is one and forgets it.
    static void DestoryHud();
    static UISceneObjectHud* Hud() { return _hud.Get(); }

    // Points the bar at the cover's object, placed once at the slot.
    void Bind(SceneCover* cover, engine::Transform* slot);
    // Shows the bar for the next 3 s.
    void ShowRoot();
    void Release();

    float Hp();
    void Hp(float value);
    float Shield();
    void Shield(float value);
    bool IsRedBar() const { return _isRedBar; }

    xSceneObjHudBind* UiBind();

    void OnCreate() override;
    void OnLateUpdate() override;

    engine::Ref<::FracturedObject> Master;

private:
    static inline bool _loadingHud = false;
    static inline engine::Ref<UISceneObjectHud> _hud;

    engine::Ref<xSceneObjHudBind> _uiBind;
    engine::Ref<engine::Transform> _cacheTransForm;
    int64_t _prevHp = 0;
    int64_t _prevShield = 0;
    bool _isRedBar = false;
    float _rootHideTime = 0;
};
