#pragma once
// The battle HUD's root view: the settings button, the player's avatar and two background
// plates, and the routine that opens every HUD view of a mission.
//
//   engine::Routine hud = UiMissionView::LoadMissionUi(deploy);  // the mission's start-up
//   co_await hud;
//   UiMissionView::CloseAll();                                     // the mission is won
//
// LoadMissionUi opens the root at once, then the views of the mission's scene type one
// after another, each through WaitInitUi, which records it in AllMissionUi. A view the
// manager refuses or fails to show is logged and skipped, and the load goes on. The root
// also turns hits from off screen into edge arrows and gives every new enemy the hero
// may damage its tracking arrow.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class UiChrHp;
class XUI_Button;
class XUI_Image;

// The widgets of the root's template.
class UIMissionViewBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> Setting;
    engine::Ref<XUI_Image> Face;
    engine::Ref<XUI_Image> GoldBg;
    engine::Ref<XUI_Image> Bg;
};

class UiMissionView : public XUI_Instance {
    ENGINE_COMPONENT(UiMissionView, XUI_Instance)
public:
    // Horizontal margin of the screen for the off-screen hit test, in pixels.
    static constexpr float HurtArrowMarginX = 30.0f;

    // Opens the HUD of the mission's scene type; ends when the last view is up.
    static engine::Routine LoadMissionUi(MissionDeploy* deploy);
    // Opens view T and ends once it has been shown (recorded in AllMissionUi), or once
    // the manager refused or failed it (logged). A non-null anchor gives the view its
    // anchors and anchored position.
    template <class T>
    static engine::Routine WaitInitUi(engine::RectTransform* anchor = nullptr) {
        return WaitInitUi(T::StaticType(), anchor);
    }
    static engine::Routine WaitInitUi(const engine::TypeInfo& type, engine::RectTransform* anchor);
    // Closes every live view of AllMissionUi and empties it.
    static void CloseAll();
    // The battle camera has taken its final pose of the frame: places the hero's bar.
    static void AfterCameraUpdate();

    // Every HUD view LoadMissionUi opened, in order (the root first).
    static inline std::vector<engine::Ref<XUI_Instance>> AllMissionUi;
    // The hero's world-space bar made by the load; never cleared.
    static inline engine::Ref<UiChrHp> _uiChrHp;

    void OnLoadFinish() override;
    void OnDestroyed() override;

    void OnSetting();
    void OnLocalCharacterHurt(const EventArg& arg);
    void OnMonsterCreate(const EventArg& arg);
    void ShowBossHpBar(const EventArg& arg);
    void WaveEnd(const EventArg& arg);

    // The rotation z of the hit arrow for an attacker at the screen point, or none when
    // the point is on the screen of w × h pixels.
    static std::optional<float> HurtArrowAngle(engine::Vector3 screen, int32_t w, int32_t h);

    UIMissionViewBind* Bind() const { return _uiBind.Get(); }

private:
    static engine::Routine LoadSteps(ESceneType s);
    static engine::Routine WaitSteps(const engine::TypeInfo* type, engine::Ref<engine::RectTransform> anchor);

    engine::Ref<UIMissionViewBind> _uiBind;
};
