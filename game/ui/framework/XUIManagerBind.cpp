/*
 * Gives the UI code the parent rect and the canvas that belong to a layer. The references are
 * registered as fields, and the constructor builds two tables from layer to the address of the
 * matching field. GetParent and GetCanvas follow that address at the time of the call, so they see
 * whatever the field holds by then.
 */
#include "game/ui/framework/XUIManagerBind.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(XUIManagerBind) {
    r.Field("CameraBg", &XUIManagerBind::CameraBg);
    r.Field("Camera3D", &XUIManagerBind::Camera3D);
    r.Field("Splash", &XUIManagerBind::Splash);
    r.Field("Bg", &XUIManagerBind::Bg);
    r.Field("SelfHurt", &XUIManagerBind::SelfHurt);
    r.Field("MainCity", &XUIManagerBind::MainCity);
    r.Field("View", &XUIManagerBind::View);
    r.Field("ViewTop", &XUIManagerBind::ViewTop);
    r.Field("Loding", &XUIManagerBind::Loding);
    r.Field("Tips", &XUIManagerBind::Tips);
    r.Field("Guide", &XUIManagerBind::Guide);
    r.Field("SplashCanvas", &XUIManagerBind::SplashCanvas);
    r.Field("BgCanvas", &XUIManagerBind::BgCanvas);
    r.Field("SelfHurtCanvas", &XUIManagerBind::SelfHurtCanvas);
    r.Field("MainCityCanvas", &XUIManagerBind::MainCityCanvas);
    r.Field("ViewCanvas", &XUIManagerBind::ViewCanvas);
    r.Field("MinMapCanvas", &XUIManagerBind::MinMapCanvas);
    r.Field("LodingCanvas", &XUIManagerBind::LodingCanvas);
    r.Field("TipsCanvas", &XUIManagerBind::TipsCanvas);
    r.Field("GuideCanvas", &XUIManagerBind::GuideCanvas);
    r.Field("MissionCanvas", &XUIManagerBind::MissionCanvas);
}

XUIManagerBind::XUIManagerBind() {
    // The fields may still be empty here, which is fine because the entries store addresses and
    // not values. They point into this very object, so the tables are of no use to another
    // instance. A new layer needs a field, its registration and an entry in both tables.
    CanvasParentList = {
        {XUI_Layer::Bg, &Bg},         {XUI_Layer::SelfHurt, &SelfHurt}, {XUI_Layer::Splash, &Splash},
        {XUI_Layer::Main, &MainCity}, {XUI_Layer::View3D, &View},       {XUI_Layer::ViewTop, &ViewTop},
        {XUI_Layer::Loding, &Loding}, {XUI_Layer::Tips, &Tips},         {XUI_Layer::Guide, &Guide},
    };
    // Covers the same nine layers as the parent table. The names do not always match the layer:
    // Main uses MainCityCanvas, View3D uses ViewCanvas and ViewTop uses MinMapCanvas.
    CanvasList = {
        {XUI_Layer::Bg, &BgCanvas},         {XUI_Layer::SelfHurt, &SelfHurtCanvas}, {XUI_Layer::Splash, &SplashCanvas},
        {XUI_Layer::Main, &MainCityCanvas}, {XUI_Layer::View3D, &ViewCanvas},       {XUI_Layer::ViewTop, &MinMapCanvas},
        {XUI_Layer::Loding, &LodingCanvas}, {XUI_Layer::Tips, &TipsCanvas},         {XUI_Layer::Guide, &GuideCanvas},
    };
}

engine::RectTransform* XUIManagerBind::GetParent(XUI_Layer layer) const {
    HOTFIX(XUIManagerBind, GetParent, layer);
    auto it = CanvasParentList.find(layer);
    // Null has two meanings for the caller: the layer has no entry, or its field is empty.
    return it == CanvasParentList.end() ? nullptr : it->second->Get();
}

// Uses find, as GetParent does, so asking for an unlisted layer adds nothing to the table.
engine::Canvas* XUIManagerBind::GetCanvas(XUI_Layer layer) const {
    HOTFIX(XUIManagerBind, GetCanvas, layer);
    auto it = CanvasList.find(layer);
    return it == CanvasList.end() ? nullptr : it->second->Get();
}
