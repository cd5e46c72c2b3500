#include "game/boot/FirstStartUtil.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/PercentEncoding.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/LuaSource.h"
#include "game/boot/PathUtility.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/storage/Http.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/ReportLog.h"

namespace {

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstChars(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; at < text.size() && n < count; ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

engine::Routine LoadSceneRoutine(std::string name, std::function<void(float)> progress) {
    engine::Routine load = AssetBundles::AssetBundleManager::LoadLevelAsync(name, engine::LoadMode::Single,
                                                                            std::move(progress));
    co_await load;
}

}  // namespace

FirstStartUtil::FirstStartUtil() : finalStep(&FirstStartUtil::LoadLauncher) {}

engine::LuaEnv& FirstStartUtil::_luaenv() {
    HOTFIX_STATIC(FirstStartUtil, _luaenv);
    static engine::LuaEnv env;
    return env;
}

void FirstStartUtil::SetDlg(UpdateDialog* dlg) {
    HOTFIX(FirstStartUtil, SetDlg, dlg);
    dlgView = engine::Ref<UpdateDialog>(dlg);
}

void FirstStartUtil::DoFinished() {
    HOTFIX(FirstStartUtil, DoFinished);
    retryTimes = 0;
    GetHttpConfig([this] {
        if (finalStep) finalStep();
    });
}

void FirstStartUtil::ShowMessage(const std::string& text, Action onOK) {
    HOTFIX(FirstStartUtil, ShowMessage, text, onOK);
    if (UpdateDialog* dialog = dlgView.Get()) {
        dialog->ShowMessage(G::R("提示"), G::R(text), std::move(onOK));
        return;
    }
    Dbg::LogError("no dialog for the message " + text);
}

void FirstStartUtil::GetHttpConfig(Action callback) {
    HOTFIX(FirstStartUtil, GetHttpConfig, callback);
    ++retryTimes;
    HttpConfig::Instance()->InitHttpConfig([this, callback](bool ok) {
        if (ok) {
            CheckCodeUpdate(callback);
            return;
        }
        ReportLog::Log(ReportLog::REPORT_MSG::HTTP_PHP_FAILED, std::string());
        if (Platform::ForceOnline) {
            ShowMessage("连接服务器失败,请重试.", [this, callback] { GetHttpConfig(callback); });
        } else if (retryTimes == 1) {
            ShowMessage("网络连接异常，请重试", [this, callback] { GetHttpConfig(callback); });
        } else {
            Dbg::LogWarning("get httpconfig failed");
            if (callback) callback();
        }
    });
}

void FirstStartUtil::CheckCodeUpdate(Action callback) {
    HOTFIX(FirstStartUtil, CheckCodeUpdate, callback);
    std::optional<std::string> address = HttpConfig::GetHttpUrl(3);
    if (!address || address->empty()) {
        CheckUpdate(callback);
        return;
    }
    const std::string url = *address + "?ver=" + engine::PercentEncode(engine::Platform::Info().AppVersion()) +
                            "&device=" + engine::PercentEncode(ApplicationUtility::GetDeviceId());
    Http::AsyncGet(
        url,
        [this, callback](const std::string& body, const std::string&, const std::string&) {
            if (!body.empty()) {
                // Only a text that carries the publisher's signature for this version runs.
                if (std::optional<std::string> patch = engine::PatchSigning::OpenPatch(
                        body, engine::Platform::Info().AppVersion()))
                    LuaHotFix(*patch);
                CheckUpdate(callback);
                return;
            }
            ReportLog::Log(ReportLog::REPORT_MSG::GET_PATCH_FAILED, std::string());
            if (Platform::ForceOnline) {
                ShowMessage("连接服务器失败,请重试", [this, callback] { CheckCodeUpdate(callback); });
            } else if (callback) {
                callback();
            }
        },
        7, 1, true);
}

void FirstStartUtil::LuaHotFix(const std::string& text) {
    HOTFIX(FirstStartUtil, LuaHotFix, text);
    Dbg::Log("hotfix:" + FirstChars(text, 100));
    auto fail = [](const std::string& error) {
        ReportLog::Log(ReportLog::REPORT_MSG::RUN_PATCH_EXCEPTION, error);
        Dbg::LogError(error);
    };
    for (size_t i = 0; i < LuaSource::luaSource.size(); ++i) {
        std::optional<std::string> script = LuaSource::Decode(i);
        if (!script) {
            fail("built-in script " + std::to_string(i) + " does not decode");
            return;
        }
        if (std::optional<std::string> error = _luaenv().Run(*script, "chunk")) {
            fail(*error);
            return;
        }
    }
    if (std::optional<std::string> error = _luaenv().Run(text, "chunk")) fail(*error);
}

void FirstStartUtil::CheckUpdate(Action callback) {
    HOTFIX(FirstStartUtil, CheckUpdate, callback);
    std::optional<std::string> address = HttpConfig::GetHttpUrl(GetFixUrlNo());
    UpdateDialog* dialog = dlgView.Get();
    if (!address || address->empty() || !dialog) {
        if (address && !address->empty()) Dbg::LogError("no update dialog: the resource update is skipped");
        if (callback) callback();
        return;
    }
    dialog->UpdateFromJson(*address, callback);
}

engine::Routine FirstStartUtil::LoadScene(std::string name, std::function<void(float)> progress) {
    HOTFIX_STATIC(FirstStartUtil, LoadScene, name, progress);
    return LoadSceneRoutine(std::move(name), std::move(progress));
}

void FirstStartUtil::LoadLauncher() {
    HOTFIX_STATIC(FirstStartUtil, LoadLauncher);
    if (IsEditorMode()) {
        engine::Scenes::Load(PathUtility::GetAssetNamePath(LauncherScene), engine::LoadMode::Single);
        return;
    }
    // After the resource update: the manifest and shader bundle it left are the run's.
    if (!AssetBundles::AssetBundleManager::Initialize()) {
        Dbg::LogError("start-up stopped: the bundle manifest cannot be read");
        return;
    }
    engine::Routine load = LoadScene(LauncherScene, [](float) {});
    if (FirstStartGame* boot = FirstStartGame::Inst.Get(); boot && boot->IsActiveAndEnabled())
        engine::Routines::Start(*boot, std::move(load));
    else engine::Routines::StartOnWorld(std::move(load));
}
