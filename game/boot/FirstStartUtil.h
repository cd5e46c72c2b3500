#pragma once
// The boot chain's steps, one after another, each left by a callback: the server
// address configuration, the code patch (run only when its publisher signature
// holds), the resource update, then the launcher scene.
//
//   util.SetDlg(dialog);
//   util.DoFinished();
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/script/LuaEnv.h"
#include "game/boot/UpdateDialog.h"

class FirstStartUtil {
public:
    using Action = std::function<void()>;

    static constexpr const char* LauncherScene = "launcher/launcher.corvex";

    engine::Ref<UpdateDialog> dlgView;
    // Address-configuration requests since DoFinished began the chain.
    int32_t retryTimes = 0;
    // The final step (loads the launcher scene); tests and tools may replace it.
    Action finalStep;

    FirstStartUtil();

    // The process's one Lua environment: the built-in scripts and the patches run in it.
    static engine::LuaEnv& _luaenv();

    void SetDlg(UpdateDialog* dlg);
    void DoFinished();
    void GetHttpConfig(Action callback);
    void CheckCodeUpdate(Action callback);
    void CheckUpdate(Action callback);
    // Runs the built-in scripts, then the (verified) patch text; errors are reported
    // (kind 12) and logged, never raised.
    void LuaHotFix(const std::string& text);
    static int32_t GetFixUrlNo() { return 5; }
    static bool IsEditorMode() { return false; }
    static engine::Routine LoadScene(std::string name, std::function<void(float)> progress);
    // Loads the launcher scene (the default final step).
    static void LoadLauncher();

private:
    void ShowMessage(const std::string& text, Action onOK);
};
