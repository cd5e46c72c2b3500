/*
 * Brings the update folder in line with a signed manifest and shows the player progress and
 * messages meanwhile. UpdateFromJson fetches the manifest, OnManifest checks its signature, and
 * ProcessJson works out which files are still needed and passes them to StartDownload. A routine
 * then fetches them one after another, checking size and MD5. Failures go through ShowMessage,
 * which has a single action slot, m_onOK, so a new message replaces the action of the one before.
 * The caller's callback runs when nothing has to be fetched or after the download routine has gone
 * through its list.
 */
#include "game/boot/UpdateDialog.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/script/PatchSigning.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"
#include "engine/text/PercentEncoding.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/ResourcesUtility.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/storage/Http.h"
#include "game/storage/ReportLog.h"

ENGINE_REGISTER_COMPONENT(UpdateDialog) {
    r.Field("window", &UpdateDialog::window);
    r.Field("text", &UpdateDialog::text);
    r.Field("title", &UpdateDialog::title);
    r.Field("ok", &UpdateDialog::ok);
    r.Field("cancel", &UpdateDialog::cancel);
    r.Field("oktext", &UpdateDialog::oktext);
    r.Field("canceltext", &UpdateDialog::canceltext);
    r.Field("process", &UpdateDialog::process);
    r.Field("processText", &UpdateDialog::processText);
}

namespace {

// Fills the first "{0}" only; a text without one comes back unchanged.
std::string Replace0(std::string text, const std::string& value) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Lets the manifest give its MD5 digests in either case: "9A" compares as "9a". The unsigned char
// parameter matters, as std::tolower is undefined for negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Accepts both separators, so listed paths can be compared with the manifest's bare names; a path
// without a separator is returned whole.
std::string BareName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The update folder combined with a checked bare name; throws when it would leave the folder.
std::string UpdateFilePath(const std::string& name) {
    PathUtility::EnsureInit();
    // UpdatePath must not end in a separator: lexically_normal() keeps a trailing one while
    // parent_path() of the file has none, so the comparison below would refuse good names too.
    const std::filesystem::path folder = std::filesystem::path(PathUtility::UpdatePath).lexically_normal();
    const std::filesystem::path file = (folder / name).lexically_normal();
    if (!UpdateDialog::IsSafeName(name) || file.parent_path() != folder)
        throw std::runtime_error("bad file name in the manifest: " + name);
    return file.string();
}

// A number that a 32-bit integer can hold; a larger one would wrap, or (a float) be undefined.
bool FitsInt32(const nlohmann::json& value) {
    // Unsigned goes first because is_number_integer() is also true for unsigned values. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT32_MAX);
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The bounds lie one beyond the integer range because the conversion drops the fraction:
        // 2147483647.5 passes and becomes 2147483647, while 2147483648.0 is refused.
        return v > double(INT32_MIN) - 1 && v < double(INT32_MAX) + 1;  // false for NaN
    }
    return true;  // not a number: its own conversion decides
}

int32_t RequiredInt(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    // Stricter than OptionalInt: a missing member, a string, a boolean and even 5.0 are refused
    // here.
    if (it == object.end() || !it->is_number_integer() || !FitsInt32(*it))
        throw std::runtime_error(std::string("manifest member ") + member);
    return it->get<int32_t>();
}

// A member that may be left out (then `fallback`); one out of range refuses the manifest.
int32_t OptionalInt(const nlohmann::json& object, const char* member, int32_t fallback) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!FitsInt32(*it)) throw std::runtime_error(std::string("manifest member ") + member);
    // A fraction is cut off, so 12.7 gives 12. A string or null makes get() throw, which refuses
    // the manifest just as the range check does.
    return it->get<int32_t>();
}

const char* Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

// Puts the dialog in its idle state, with window and progress hidden, and connects the buttons.
// Widgets are checked one by one, so a template without some of them still works.
void UpdateDialog::OnCreate() {
    HOTFIX(UpdateDialog, OnCreate);
    if (engine::Button* b = ok.Get()) b->onClick.AddListener(this, &UpdateDialog::OnClickOK);
    if (engine::Button* b = cancel.Get()) b->onClick.AddListener(this, &UpdateDialog::OnClickCancel);
    if (engine::Transform* w = window.Get()) w->GetGameObject()->SetActive(false);
    messageShown_ = false;
    ShowProcess(false, 0, std::string());
    if (engine::Text* t = oktext.Get()) t->SetText(G::R("确定"));
    if (engine::Text* t = canceltext.Get()) t->SetText(G::R("退出"));
}

// Bundle and file names keep whatever their resource path held besides "/", "." and " "
// (UTF-8 letters, "@", ...), and a root resource's bundle is ".assetbundle": those pass.
// Folder parts, parent steps, drive prefixes, spaces and control characters do not.
bool UpdateDialog::IsSafeName(const std::string& name) {
    HOTFIX_STATIC(UpdateDialog, IsSafeName, name);
    // The limit counts bytes, not characters: 85 three-byte UTF-8 characters make 255 and still
    // pass.
    if (name.empty() || name.size() > 255 || name == ".") return false;
    // Refuses two dots in a row wherever they stand, so "a..b" fails while "a.b" passes.
    if (name.find("..") != std::string::npos) return false;
    // The bytes are compared as unsigned. As signed char, UTF-8 bytes from 0x80 up would be
    // negative, count as <= ' ' and get such names refused.
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7F || c == '/' || c == '\\' || c == ':'; });
}

// Gives 0 when the text does not parse or lacks a usable resource_version. ProcessJson then plans
// downloads only for a manifest whose fromver is 0 or less.
int32_t UpdateDialog::InstalledResourceVersion() {
    HOTFIX_STATIC(UpdateDialog, InstalledResourceVersion);
    const std::string text = ResourcesDatabase::GetResourceText("configs/version.cfg", true);
    try {
        nlohmann::json version = nlohmann::json::parse(text);
        return version.at("resource_version").get<int32_t>();
    } catch (const std::exception& e) {
        Dbg::LogError(std::string("configs/version.cfg: ") + e.what());
        return 0;
    }
}

void UpdateDialog::UpdateFromJson(const std::string& updateurl, Action callback) {
    HOTFIX(UpdateDialog, UpdateFromJson, updateurl, callback);
    const size_t slash = updateurl.rfind('/');
    // Files are fetched from the manifest's own folder: "root/v2/list.json" gives "root/v2/", and
    // an address without a slash gives an empty base. The last slash counts and "?ver=" is
    // appended below, so updateurl must come without a query.
    m_updateurlbase = slash == std::string::npos ? std::string() : updateurl.substr(0, slash + 1);
    const std::string requestUrl = updateurl + "?ver=" + std::to_string(InstalledResourceVersion()) +
                                   "&device=" + engine::PercentEncode(ApplicationUtility::GetDeviceId());
    ShowProcess(true, 0, G::R("正在检查更新"));
    // The reply can arrive after the dialog is gone, so the lambdas hold a Ref and check it
    // instead of capturing this. In that case they return and the callback does not run.
    engine::Ref<UpdateDialog> self(this);
    Http::AsyncGet(
        requestUrl,
        [self, updateurl, requestUrl, callback](const std::string& body, const std::string&, const std::string&) {
            UpdateDialog* dialog = self.Get();
            if (!dialog) return;
            if (body.empty()) {
                // The query carries the device id, so the request address is reported only through
                // Http::RedactUrl.
                ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_JSON_FAILED, Http::RedactUrl(requestUrl));
                dialog->ShowMessage(G::R("提示"), G::R("获取资源列表失败,请重试"), [self, updateurl, callback] {
                    if (UpdateDialog* d = self.Get()) d->UpdateFromJson(updateurl, callback);
                });
                return;
            }
            dialog->OnManifest(updateurl, requestUrl, body, callback);
        },
        7, 3, true);
}

// The manifest is applied only when its detached signature (at its address + ".sig") holds.
void UpdateDialog::OnManifest(const std::string& updateurl, const std::string& requestUrl, const std::string& manifest,
                              Action callback) {
    HOTFIX(UpdateDialog, OnManifest, updateurl, requestUrl, manifest, callback);
    engine::Ref<UpdateDialog> self(this);
    Http::AsyncGet(
        updateurl + ".sig",
        [self, updateurl, manifest, callback](const std::string& signature, const std::string&, const std::string&) {
            UpdateDialog* dialog = self.Get();
            if (!dialog) return;
            // The signature covers the manifest's exact bytes, so the body must get here as
            // received; parsing and writing it out again would break the match. The check comes
            // before ProcessJson, which deletes and downloads files on the manifest's word.
            if (!engine::PatchSigning::VerifyDetached(engine::AsBytes(manifest), signature,
                                                      engine::Platform::Info().AppVersion(),
                                                      Http::RedactUrl(updateurl))) {
                dialog->ManifestFailed(updateurl, "the manifest's signature does not hold", manifest, callback);
                return;
            }
            // ProcessJson reports a bad manifest by throwing; here that turns into the retry
            // message.
            try {
                dialog->ProcessJson(manifest, callback);
            } catch (const std::exception& e) {
                dialog->ManifestFailed(updateurl, e.what(), manifest, callback);
            }
        },
        7, 3, true);
}

// A manifest that cannot be applied: beacon 22, the error logged, and the retry/quit message.
void UpdateDialog::ManifestFailed(const std::string& updateurl, const std::string& reason, const std::string& manifest,
                                  Action callback) {
    HOTFIX(UpdateDialog, ManifestFailed, updateurl, reason, manifest, callback);
    const std::string message = reason + " " + manifest;
    ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_JSON_EXCEPTION, message);
    Dbg::LogError(message);
    engine::Ref<UpdateDialog> self(this);
    // OK starts again from UpdateFromJson, so manifest and signature are both fetched anew.
    ShowMessage(G::R("提示"), G::R("获取资源列表失败,请重试"), [self, updateurl, callback] {
        if (UpdateDialog* d = self.Get()) d->UpdateFromJson(updateurl, callback);
    });
}

// Turns the manifest into a download list in three steps: parse and check the entries, drop what
// the installed version already has, then compare with the update folder. Parsing is complete
// before the first deletion, so a malformed entry leaves the folder as it was.
void UpdateDialog::ProcessJson(const std::string& json, Action callback) {
    HOTFIX(UpdateDialog, ProcessJson, json, callback);
    const nlohmann::json parsed = nlohmann::json::parse(json);
    if (!parsed.is_object()) throw std::runtime_error("the manifest is not an object");
    UpdateInfo info;
    info.fromver = RequiredInt(parsed, "fromver");
    info.tover = RequiredInt(parsed, "tover");
    auto files = parsed.find("files");
    if (files == parsed.end() || !files->is_array()) throw std::runtime_error("manifest member files");
    for (const nlohmann::json& f : *files) {
        if (!f.is_object()) throw std::runtime_error("a manifest file is not an object");
        UpdateFileInfo file;
        // A missing name becomes "" and is refused by IsSafeName below; a name of another type
        // makes value() throw.
        file.name = f.value("name", std::string());
        file.md5 = f.value("md5", std::string());
        file.size = OptionalInt(f, "size", 0);
        file.ver = OptionalInt(f, "ver", 0);
        file.downloadSize = 0;
        if (!IsSafeName(file.name)) throw std::runtime_error("bad file name in the manifest: " + file.name);
        info.files.push_back(std::move(file));
    }

    const int32_t installed = InstalledResourceVersion();
    // Name to record, in the order names were first added; a later entry replaces the record in place.
    std::vector<UpdateFileInfo> needed;
    // Below fromver nothing is needed, so the cleanup that follows covers the whole folder and the
    // callback runs without a download. Otherwise entries newer than the installed version count:
    // with version 5 installed, the entries a (ver 6), b (ver 7), a (ver 8) leave a (ver 8), then
    // b (ver 7). Position in the manifest decides between entries of the same name, not the higher
    // ver.
    if (installed >= info.fromver) {
        for (const UpdateFileInfo& file : info.files) {
            if (file.ver <= installed) continue;
            auto same = std::find_if(needed.begin(), needed.end(), [&](const auto& n) { return n.name == file.name; });
            if (same != needed.end()) *same = file;
            else needed.push_back(file);
        }
    }

    PathUtility::EnsureInit();
    // Also clears ".tmp" files left by an interrupted run, since their names are not those of
    // needed files.
    for (const std::string& path : engine::File::ListFiles(PathUtility::UpdatePath)) {
        const std::string bare = BareName(path);
        if (std::none_of(needed.begin(), needed.end(), [&](const auto& n) { return n.name == bare; }))
            ResourcesUtility::SafeDel(path);
    }

    auto list = std::make_shared<std::vector<UpdateFileInfo>>();
    for (const UpdateFileInfo& file : needed) {
        const std::string path = UpdateFilePath(file.name);
        if (engine::File::Exists(path)) {
            // A file that already has the right content is not fetched again. One with another
            // hash is deleted, which also clears the way for the later move, as that requires the
            // target to be absent.
            if (ResourcesUtility::ComputeHash(path) == Lower(file.md5)) continue;
            ResourcesUtility::SafeDel(path);
        }
        list->push_back(file);
    }
    if (list->empty()) {
        ShowProcess(false, 0, std::string());
        if (callback) callback();
        return;
    }
    // Summed in 64 bits, because several int32_t sizes together can exceed 32 bits.
    int64_t total = 0;
    for (const UpdateFileInfo& file : *list) total += file.size;
    // Asks only above 1048576 bytes on carrier data; exactly that size starts at once. The shared
    // list stays alive in the message's action until OK is pressed.
    if (total > 1048576 && engine::Platform::Device().Reachability() == engine::NetworkReachability::ViaCarrierData) {
        engine::Ref<UpdateDialog> self(this);
        ShowMessage(G::R("提示"),
                    Replace0(G::R("系统未检测到WIFI网络,更新将消耗流量\n更新大小为{0}, 请更新"),
                             ResourcesUtility::HumanReadableFilesize(static_cast<double>(total))),
                    [self, list, callback] {
                        if (UpdateDialog* d = self.Get()) d->StartDownload(list, callback);
                    });
        return;
    }
    StartDownload(list, callback);
}

void UpdateDialog::StartDownload(FileList needDownload, Action callback) {
    HOTFIX(UpdateDialog, StartDownload, needDownload, callback);
    engine::Routines::Start(*this, DoStartDownload(std::move(needDownload), std::move(callback)));
}

engine::Routine UpdateDialog::DoStartDownload(FileList needDownload, Action callback) {
    HOTFIX_ROUTINE(UpdateDialog, DoStartDownload, needDownload, callback);
    for (UpdateFileInfo& file : *needDownload) file.downloadSize = 0;
    // One file at a time. DoStartDownloadOne gets a pointer into the vector, so the list must not
    // grow or shrink while the routine runs; the shared pointer passed along keeps it alive.
    for (UpdateFileInfo& file : *needDownload) {
        engine::Routine one = DoStartDownloadOne(&file, needDownload);  // named: see the co_await note in Routine.h
        co_await one;
    }
    // The ".tmp" files get their final names only after the whole list has been fetched, so a run
    // cut short during the downloads leaves none of its files under a final name. With ForceOnline
    // they were written there directly and nothing has to move.
    if (!Platform::ForceOnline) {
        for (const UpdateFileInfo& file : *needDownload) {
            const std::string path = UpdateFilePath(file.name);
            const bool tmp = engine::File::Exists(path + ".tmp");
            const bool target = engine::File::Exists(path);
            if (tmp && !target && engine::File::Move(path + ".tmp", path)) continue;
            Dbg::LogError("移动文件失败" + path + " " + Flag(tmp) + " " + Flag(target));
        }
    }
    if (callback) callback();
    ShowProcess(true, 1, G::R("更新完成"));
}

// Returns only once the file has been checked and written. Until then it loops through automatic
// tries and, when those are used up, a message whose OK begins a new round.
engine::Routine UpdateDialog::DoStartDownloadOne(UpdateFileInfo* fileinfo, FileList needDownload) {
    HOTFIX_ROUTINE(UpdateDialog, DoStartDownloadOne, fileinfo, needDownload);
    // The name as one path segment of the address (a plain name stays as it is).
    const std::string address = m_updateurlbase + engine::PercentEncode(fileinfo->name);
    int32_t failures = 0;  // automatic tries that failed since the last message
    for (;;) {
        // A wrong body or a stall is tried again by itself a few times, waiting longer
        // each time; then the player is asked, and OK starts a new round.
        bool failed = false;
        Dbg::Log("download " + address);
        engine::WebRequest request = engine::WebRequest::Get(address);
        double stallClock = engine::Time::GameTimeAsDouble();
        bool stalled = false;
        while (!request.IsDone()) {
            // The clock restarts whenever the byte count changes, so a slow download may take any
            // time and only 10 seconds without change count as a stall. On a new try the count
            // starts over: if the last one stopped at 300000, the first poll reads 0 and the
            // progress drops back.
            if (request.BytesReceived() != fileinfo->downloadSize) {
                fileinfo->downloadSize = static_cast<int32_t>(request.BytesReceived());
                UpdateProcess(needDownload);
                stallClock = engine::Time::GameTimeAsDouble();
            } else if (engine::Time::GameTimeAsDouble() - stallClock > 10) {
                Dbg::Log("download timeout " + fileinfo->name);
                stalled = true;
                break;
            }
            co_await engine::NextFrame();
        }
        // Tested first, because a stalled request is not done and its data is incomplete.
        if (stalled) {
            failed = true;
        } else if (!request.Error().empty()) {
            ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_FILE_FAILED, fileinfo->name);
            Dbg::Log("download failed " + request.Error());
            failures = MaxAutoRetries;  // straight to the message
            failed = true;
        } else if (static_cast<int64_t>(request.Data().size()) != fileinfo->size) {
            ReportLog::Log(ReportLog::REPORT_MSG::DOWNLOAD_FILE_SIZE_ERROR, fileinfo->name);
            Dbg::LogError("download " + address + " size not match " + std::to_string(request.Data().size()) + " " +
                          std::to_string(fileinfo->size));
            failed = true;
        } else if (engine::Md5Hex(request.Data()) != Lower(fileinfo->md5)) {
            ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_FILE_FAILED, fileinfo->name);
            Dbg::LogError("download " + address + " md5 not match");
            failed = true;
        }
        if (!failed) {
            const std::string path = UpdateFilePath(fileinfo->name) + (Platform::ForceOnline ? "" : ".tmp");
            try {
                ResourcesUtility::WriteFile(path, request.Data());
            } catch (const std::exception& e) {
                Dbg::LogError("write " + path + " failed " + e.what());
                // As with a network error, no automatic try follows: the increment below takes the
                // count past the limit and the message comes up.
                failures = MaxAutoRetries;
                failed = true;
            }
        }
        if (!failed) {
            // The last poll may have come before the final bytes, say at 940 of 1000, so the full
            // size is set to make the total come out right.
            fileinfo->downloadSize = fileinfo->size;
            UpdateProcess(needDownload);
            co_return;
        }
        ++failures;
        if (failures < MaxAutoRetries) {
            // The wait doubles with each failure in a row: RetryBackoffSeconds times 1, 2, 4 and
            // so on, as long as the count stays below MaxAutoRetries.
            co_await engine::WaitRealSeconds(RetryBackoffSeconds * static_cast<float>(1 << (failures - 1)));
            continue;
        }
        // Set before the message appears and cleared only by its OK action. If another ShowMessage
        // replaced that action meanwhile, the routine would go on waiting.
        waitingForOk_ = true;
        engine::Ref<UpdateDialog> self(this);
        ShowMessage(G::R("提示"), Replace0(G::R("下载文件{0}失败, 请重试"), fileinfo->name), [self] {
            if (UpdateDialog* d = self.Get()) d->waitingForOk_ = false;
        });
        // Only `this` captured: the routine ends with its host.
        const engine::WaitUntil confirmed([this] { return !waitingForOk_; });
        co_await confirmed;
        failures = 0;
    }
}

void UpdateDialog::UpdateProcess(FileList needDownload) {
    HOTFIX(UpdateDialog, UpdateProcess, needDownload);
    Dbg::Log("process changed");
    int64_t got = 0;
    int64_t total = 0;
    for (const UpdateFileInfo& file : *needDownload) {
        got += file.downloadSize;
        total += file.size;
    }
    // Progress is by bytes over the whole list: with files of 300 and 100 bytes, the first done
    // and the second at 50, it is 350/400 = 0.875. A total of 0 counts as complete, which avoids
    // dividing by zero.
    const float value = total > 0 ? static_cast<float>(static_cast<double>(got) / static_cast<double>(total)) : 1.0f;
    ShowProcess(true, value,
                ResourcesUtility::HumanReadableFilesize(static_cast<double>(got)) + "/" +
                    ResourcesUtility::HumanReadableFilesize(static_cast<double>(total)));
}

void UpdateDialog::ShowProcess(bool visible, float processValue, const std::string& processStr) {
    HOTFIX(UpdateDialog, ShowProcess, visible, processValue, processStr);
    processShown_ = visible;
    if (engine::Slider* s = process.Get()) s->GetGameObject()->SetActive(visible);
    if (engine::Text* t = processText.Get()) t->GetGameObject()->SetActive(visible);
    // Hiding ignores the other two arguments, so the last value and text stay stored.
    if (!visible) return;
    processValue_ = processValue;
    processString_ = processStr;
    if (engine::Slider* s = process.Get()) s->SetValue(processValue);
    if (engine::Text* t = processText.Get()) t->SetText(processStr);
}

// Returns at once; the answer comes later through OnClickOK.
void UpdateDialog::ShowMessage(const std::string& titleText, const std::string& msg, Action onOK) {
    HOTFIX(UpdateDialog, ShowMessage, titleText, msg, onOK);
    m_onOK = std::move(onOK);
    if (engine::Text* t = title.Get()) t->SetText(titleText);
    if (engine::Text* t = text.Get()) t->SetText(msg);
    messageText_ = msg;
    messageShown_ = true;
    if (engine::Transform* w = window.Get()) w->GetGameObject()->SetActive(true);
}

void UpdateDialog::OnClickOK() {
    HOTFIX(UpdateDialog, OnClickOK);
    Action action = m_onOK;  // kept: the action may show the next message
    // The window is hidden before the action runs. The other way round, a message opened by the
    // action would be hidden again at once.
    messageShown_ = false;
    if (engine::Transform* w = window.Get()) w->GetGameObject()->SetActive(false);
    if (action) action();
}

// Asks the platform to quit and does nothing else: the message stays up and m_onOK is not run.
void UpdateDialog::OnClickCancel() {
    HOTFIX(UpdateDialog, OnClickCancel);
    engine::Platform::Lifecycle().RequestQuit();
}
