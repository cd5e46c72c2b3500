#pragma once
// The one component of the launcher scene. At creation it initialises the game's
// managers in their order, asks the address service for the configuration and then
// starts the world's start-up routine. For the rest of the process it forwards the
// engine's frame, pause, focus and quit notices to GameWorld.
//
// Exactly one launcher forwards: a relogin loads the launcher scene again, and the new
// launcher destroys the object of the one before it (which then tears nothing down).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LauncherInit : public engine::Component {
    ENGINE_COMPONENT(LauncherInit, engine::Component)
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    // The launcher that forwards the engine's notices; null before the first one.
    static LauncherInit* Current() { return current_.Get(); }

private:
    // The address service answered (whatever the result).
    void OnHttpConfig(bool ok);

    // Replaced by a newer launcher: its destruction tears nothing down.
    bool replaced_ = false;
    static inline engine::Ref<LauncherInit> current_;
};
