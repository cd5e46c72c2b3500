#pragma once
// The frame-rate and memory counter, loaded with the mission HUD of every mission. Once
// a second of real time it measures the frame rate, shows it in a debug build and feeds
// it to the battle telemetry, which averages it per wave and per mission (a release build
// feeds it too). Frames are not counted while the application is paused, so the first
// measurement after a pause covers the pause; the first one after the view is created
// covers the time since start-up.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Text;

class UiFpsMemoryBind : public engine::Component {
    ENGINE_COMPONENT(UiFpsMemoryBind, engine::Component)
public:
    engine::Ref<XUI_Text> Fps;
    engine::Ref<XUI_Text> Memory;  // not filled
};

class UiFpsMemory : public XUI_Instance {
    ENGINE_COMPONENT(UiFpsMemory, XUI_Instance)
public:
    void OnLoadFinish() override;
    void Update() override;

    UiFpsMemoryBind* Bind() const { return _bind.Get(); }
    float Fps() const { return _fps; }

private:
    engine::Ref<UiFpsMemoryBind> _bind;
    float _fps = 0;
    int32_t _frames = 0;
    float _lasttime = 0;  // real time since start-up of the last measurement
};
