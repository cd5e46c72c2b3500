#pragma once
// The boot scene's dialog and the resource update. Fetches the signed update
// manifest, deletes every file of the update folder the manifest does not need,
// downloads the missing or changed files one at a time with a progress bar (each
// body checked against the manifest's size and MD5 before it is written), then
// calls the boot chain's continuation. Also the boot chain's message window.
//
//   dialog->UpdateFromJson("http://host/res/update.json", [] { LoadLauncher(); });
//
// The manifest: {"fromver": 3, "tover": 5, "files": [{"name": "a.assetbundle",
// "md5": "..", "size": 10, "ver": 4}, ...]}; its detached signature is fetched
// from the manifest's address + ".sig". Names are bare file names. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UpdateDialog : public engine::Component {
    ENGINE_COMPONENT(UpdateDialog, engine::Component)
public:
    using Action = std::function<void()>;

    struct UpdateFileInfo {
        std::string name;
        std::string md5;
        int32_t size = 0;
        int32_t ver = 0;
        int32_t downloadSize = 0;
    };
    struct UpdateInfo {
        int32_t fromver = 0;
        int32_t tover = 0;
        std::vector<UpdateFileInfo> files;
    };
    using FileList = std::shared_ptr<std::vector<UpdateFileInfo>>;

    engine::Ref<engine::Transform> window;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> ok;
    engine::Ref<engine::Button> cancel;
    engine::Ref<engine::Text> oktext;
    engine::Ref<engine::Text> canceltext;
    engine::Ref<engine::Slider> process;
    engine::Ref<engine::Text> processText;
    Action m_onOK;
    std::string m_updateurlbase;

    // Automatic tries of one file (wrong size or digest, a stall) before the
    // "download failed" message; the waits between them grow from this many seconds.
    static constexpr int32_t MaxAutoRetries = 3;
    static constexpr float RetryBackoffSeconds = 1.0f;

    void UpdateFromJson(const std::string& updateurl, Action callback);
    void ShowMessage(const std::string& titleText, const std::string& msg, Action onOK);
    void ShowProcess(bool visible, float processValue, const std::string& processStr);
    void OnClickOK();
    void OnClickCancel();
    // Applies a fetched manifest text; throws when it cannot be processed.
    void ProcessJson(const std::string& json, Action callback);
    void StartDownload(FileList needDownload, Action callback);
    engine::Routine DoStartDownload(FileList needDownload, Action callback);
    engine::Routine DoStartDownloadOne(UpdateFileInfo* fileinfo, FileList needDownload);
    void UpdateProcess(FileList needDownload);

    // The installed resource version ("resource_version" of "configs/version.cfg" in the package).
    static int32_t InstalledResourceVersion();
    // A manifest name that may name a file of the update folder: a bare file name
    // (no "/", "\", ":", "..", space or control character; not ".").
    static bool IsSafeName(const std::string& name);

    // What the window shows (tests, tools).
    bool IsMessageShown() const { return messageShown_; }
    const std::string& MessageText() const { return messageText_; }
    bool IsProcessShown() const { return processShown_; }
    float ProcessValue() const { return processValue_; }
    const std::string& ProcessString() const { return processString_; }

    void OnCreate() override;

private:
    void OnManifest(const std::string& updateurl, const std::string& requestUrl, const std::string& manifest,
                    Action callback);
    void ManifestFailed(const std::string& updateurl, const std::string& reason, const std::string& manifest,
                        Action callback);

    bool waitingForOk_ = false;  // a download waits for OK on its failure message
    bool messageShown_ = false;
    std::string messageText_;
    bool processShown_ = false;
    float processValue_ = 0;
    std::string processString_;
};
