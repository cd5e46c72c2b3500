#pragma once
// The bind component of the UI root in the launcher scene: the root's two cameras, the
// canvas and parent rect of every screen layer, and the parent of the battle canvases.
// Every field but the two maps is set in the scene; the maps are filled when the
// component is created.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// The screen layers, bottom to top.
enum class XUI_Layer : int32_t {
    Bg = 0,
    Splash = 1,
    SelfHurt = 2,
    Main = 3,
    View3D = 4,
    ViewTop = 5,
    Tips = 6,
    Guide = 7,
    Loding = 8,
};
ENGINE_ENUM(XUI_Layer, Bg, Splash, SelfHurt, Main, View3D, ViewTop, Tips, Guide, Loding)

// The world-space canvases of a battle.
enum class XUI_MissionLayer : int32_t {
    Name = 1,
    Hud = 2,
    HurtNum = 3,
    Camera2Hud = 4,
};
ENGINE_ENUM(XUI_MissionLayer, Name, Hud, HurtNum, Camera2Hud)

class XUIManagerBind : public engine::Component {
    ENGINE_COMPONENT(XUIManagerBind, engine::Component)
public:
    XUIManagerBind();

    engine::Ref<engine::Camera> CameraBg;
    engine::Ref<engine::Camera> Camera3D;

    engine::Ref<engine::RectTransform> Splash;
    engine::Ref<engine::RectTransform> Bg;
    engine::Ref<engine::RectTransform> SelfHurt;
    engine::Ref<engine::RectTransform> MainCity;
    engine::Ref<engine::RectTransform> View;
    engine::Ref<engine::RectTransform> ViewTop;
    engine::Ref<engine::RectTransform> Loding;
    engine::Ref<engine::RectTransform> Tips;
    engine::Ref<engine::RectTransform> Guide;

    engine::Ref<engine::Canvas> SplashCanvas;
    engine::Ref<engine::Canvas> BgCanvas;
    engine::Ref<engine::Canvas> SelfHurtCanvas;
    engine::Ref<engine::Canvas> MainCityCanvas;
    engine::Ref<engine::Canvas> ViewCanvas;
    engine::Ref<engine::Canvas> MinMapCanvas;
    engine::Ref<engine::Canvas> LodingCanvas;
    engine::Ref<engine::Canvas> TipsCanvas;
    engine::Ref<engine::Canvas> GuideCanvas;

    engine::Ref<engine::GameObject> MissionCanvas;

    // Layer -> the field of that layer. The entries point at the fields above, so a field
    // set after creation (by the scene or a test) is what a lookup finds.
    std::map<XUI_Layer, engine::Ref<engine::RectTransform>*> CanvasParentList;
    std::map<XUI_Layer, engine::Ref<engine::Canvas>*> CanvasList;

    // The layer's parent rect or canvas; null when the scene leaves the field empty.
    engine::RectTransform* GetParent(XUI_Layer layer) const;
    engine::Canvas* GetCanvas(XUI_Layer layer) const;
};
