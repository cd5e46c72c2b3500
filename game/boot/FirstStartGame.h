#pragma once
// The boot scene's component: sizes the boot canvas, creates the sprite-atlas
// manager and runs the boot chain (FirstStartUtil) up to the launcher scene. Its
// own object survives scene changes (the chain's web requests run their routines on
// it); the boot canvas with the update dialog leaves with the boot scene.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/boot/FirstStartUtil.h"
#include "game/boot/UpdateDialog.h"

// The in-game log viewer of the boot screen, on the boot scene's object "LogViewer".
class LogViewer : public engine::Component {
    ENGINE_COMPONENT(LogViewer, engine::Component)
public:
    static constexpr const char* ObjectName = "LogViewer";
    // Opens the platform's log viewer.
    void Init();
};

class FirstStartGame : public engine::Component {
    ENGINE_COMPONENT(FirstStartGame, engine::Component)
public:
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<UpdateDialog> updateDialog;

    // The boot component, valid for the whole process once created.
    static inline engine::Ref<FirstStartGame> Inst;

    FirstStartUtil* Util() const { return _util.get(); }

    void OnFinished();
    // Opens the in-game log viewer when its object and component exist.
    static void OpenLogViewer();

    void OnCreate() override;
    void OnStart() override;

private:
    std::unique_ptr<FirstStartUtil> _util;
};
