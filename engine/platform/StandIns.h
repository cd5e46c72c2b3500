#pragma once
// Desktop and test stand-ins for the phone's services. Each records every call as a
// JSON line ({"call":"Track","args":[...]}) and answers as it is told: scripted
// answers set beforehand, or pending requests answered later by the test (or a
// developer build's dialog). Answers that a real SDK gives on its own thread come
// from one worker thread here (SdkThread); Flush() waits until it delivered them.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidActivity.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/SignIn.h"
#include "engine/platform/StartupSdks.h"
#include "engine/platform/SystemInfo.h"

namespace engine {

// One worker thread running tasks in order: the stand-ins' "SDK thread".
class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void Post(std::function<void()> task);
    // Waits until every task posted so far has run.
    void Flush();
    bool IsWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Keeps the JSON lines of every call (thread-safe); optionally appends them to a file.
class CallRecorder {
public:
    std::vector<std::string> Lines() const;
    // Lines whose "call" is `method`.
    size_t Count(std::string_view method) const;
    std::string Last() const;
    void Clear();
    void SetOutputFile(const std::filesystem::path& path);

protected:
    // `argsJson` is a JSON array text.
    void Record(std::string_view method, const std::string& argsJson) const;

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::string> lines_;
    std::filesystem::path file_;
};

class DesktopPlatformInfo final : public IPlatformInfo {
public:
    PlatformFacts facts;
    const PlatformFacts& Facts() const override { return facts; }
};

class DesktopDeviceInfo final : public IDeviceInfo {
public:
    DeviceFacts facts;
    const DeviceFacts& Facts() const override { return facts; }
    void CopyTextToClipboard(const std::string& text) override;
    std::string ClipboardText() const override;

private:
    mutable std::mutex mutex_;
    std::string clipboard_;
};

class DesktopSystemInfo final : public ISystemInfo {
public:
    SystemFacts facts;
    const SystemFacts& Facts() const override { return facts; }
};

class DesktopDisplay final : public IDisplay {
public:
    DisplayFacts facts;
    const DisplayFacts& Facts() const override { return facts; }
    void SetResolution(int32_t width, int32_t height, bool fullScreen) override;
    void SetSleepTimeout(SleepTimeout timeout) override { facts.sleepTimeout = timeout; }
};

// How a stand-in answers a request: at once (from the worker), with a failure, or
// not until the test says so.
enum class FakeAnswer : uint8_t { Succeed, Fail, Pending };

class FakeAdNetwork final : public IAdNetwork, public CallRecorder {
public:
    struct Script {
        FakeAnswer load = FakeAnswer::Succeed;
        FakeAnswer show = FakeAnswer::Succeed;
        bool rewarded = true;  // a shown rewarded video grants its reward
        int32_t failCode = 3;  // the network's "no fill"
        std::string failMessage = "no fill";
        int32_t readyAfterFrames = 0;  // a succeeding load reports this many frames later
    };

    explicit FakeAdNetwork(SdkThread& thread) : thread_(thread) {}

    Script script;

    // Answers a pending load or show of the placement; false when none is pending.
    bool SucceedLoad(AdKind kind, const std::string& placement);
    bool FailLoad(AdKind kind, const std::string& placement, int32_t code, const std::string& message);
    bool SucceedShow(AdKind kind, const std::string& placement, bool rewarded = true);
    bool FailShow(AdKind kind, const std::string& placement, int32_t code, const std::string& message);
    void Click(AdKind kind, const std::string& placement);
    bool LoadPending(AdKind kind, const std::string& placement) const;
    bool ShowPending(AdKind kind, const std::string& placement) const;
    void Flush() { thread_.Flush(); }

    void Init(const AdNetworkConfig& config) override;
    void SetListener(AdKind kind, const std::string& placement, Listener listener) override;
    void Load(AdKind kind, const std::string& placement, const std::string& extrasJson) override;
    void Show(AdKind kind, const std::string& placement, const std::string& extrasJson) override;
    void Hide(AdKind kind, const std::string& placement) override;
    bool HasReady(AdKind kind, const std::string& placement) override;
    std::string Status(AdKind kind, const std::string& placement) override;
    void SetUserData(const std::string& placement, const std::string& userId, const std::string& customData) override;
    void AddSetting(const std::string& placement, const std::string& settingsJson) override;
    void Clean(AdKind kind, const std::string& placement) override;
    void OnFocus(const std::string& placement, bool focused) override;
    void OnPause(const std::string& placement, bool paused) override;

private:
    enum class State : uint8_t { None, Loading, Ready, Failed, Showing };
    struct Client {
        State state = State::None;
        bool loadPending = false;
        bool showPending = false;
        Listener listener;
    };
    Client& ClientOf(AdKind kind, const std::string& placement);  // under mutex_
    // Sets the state now and raises the events on the worker thread.
    void Deliver(AdKind kind, const std::string& placement, std::vector<AdEventInfo> events,
                 std::optional<State> after);
    std::vector<AdEventInfo> ShowEvents(AdKind kind, const std::string& placement, bool rewarded) const;

    SdkThread& thread_;
    mutable std::mutex mutex_;
    std::map<std::pair<AdKind, std::string>, Client> clients_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // main-thread tasks check it
};

// A store product as the fake store lists it.
struct StoreProduct {
    std::string productId;
    std::string type = "inapp";  // "inapp" or "subs"
    std::string price = "$0.99";
    int64_t priceAmountMicros = 990000;
    std::string currencyCode = "USD";
    std::string title;
    std::string description;
};

// The app layer with a fake store behind it. Its answers are made on the worker
// thread and reach the message sink through the MainThreadQueue.
class FakeAndroidActivity final : public IAndroidActivity, public CallRecorder {
public:
    enum class PurchaseAnswer : uint8_t { Succeed, Fail, Error, Pending };

    FakeAndroidActivity(SdkThread& thread, IDeviceInfo& device) : thread_(thread), device_(device) {}

    std::vector<StoreProduct> products;
    PurchaseAnswer purchaseAnswer = PurchaseAnswer::Succeed;
    int32_t failResponseCode = 1;  // the store's "user canceled"
    std::string packageName = "com.example.game";

    // Answers the oldest pending purchase; false when none is pending.
    bool CompletePurchase();
    bool FailPurchase(int32_t responseCode);
    size_t PendingPurchases() const;
    void Flush() { thread_.Flush(); }

    int32_t Call(const std::string& method, const std::vector<Arg>& args = {}) override;
    void SetMessageSink(MessageSink sink) override;

private:
    void Send(std::string method, std::string text);  // from the worker, through the queue
    void SendPurchase(const std::string& productId);
    const StoreProduct* Find(const std::string& productId) const;
    std::string ProductsJson(const std::string& type) const;
    std::string PurchasesJson(const std::string& type, bool history) const;

    SdkThread& thread_;
    IDeviceInfo& device_;
    mutable std::mutex mutex_;
    MessageSink sink_;
    std::deque<std::string> pending_;  // product ids of unanswered purchases
    std::vector<std::string> skuInApp_, skuSubs_;
    std::vector<std::pair<std::string, std::string>> purchases_;  // (product id, record JSON)
    int32_t nextOrder_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FakeSignIn final : public ISignIn, public CallRecorder {
public:
    explicit FakeSignIn(SdkThread& thread) : thread_(thread) {}

    // The answer of the next sign-ins; Pending waits for Complete().
    FakeAnswer answer = FakeAnswer::Succeed;
    SignInStatus failStatus = SignInStatus::Canceled;
    SignInAccount account{"player-1", "Player One", "id-token-1"};
    std::string dependencyStatus = "Available";

    bool Complete(SignInStatus status);  // answers the oldest pending sign-in
    void Flush() { thread_.Flush(); }
    int ScreensShown() const { return screensShown_; }

    void Configure() override;
    void Authenticate(bool mayShowScreen, Completion done) override;
    bool IsSignedIn() const override;
    SignInAccount Account() const override;
    void SignOut() override;
    void CheckDependencies(std::function<void(const std::string& status)> done) override;

private:
    void Answer(SignInStatus status, Completion done);

    SdkThread& thread_;
    mutable std::mutex mutex_;
    bool signedIn_ = false;
    int screensShown_ = 0;
    std::deque<Completion> pending_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AnalyticsRecorder final : public IAnalytics, public CallRecorder {
public:
    void Track(const std::string& event, const AnalyticsProperties& properties = {}) override;
    void TimeEvent(const std::string& event) override;
    void UserSet(const AnalyticsProperties& properties) override;
    void UserSetOnce(const AnalyticsProperties& properties) override;
    void Login(const std::string& accountId) override;
    void Logout() override;
    void EnableAutoTrack() override;
};

class AttributionRecorder final : public IAttribution, public CallRecorder {
public:
    void Init(const std::string& devKey, const std::string& appId) override;
    void Start() override;
};

class CrashReporterRecorder final : public ICrashReporter, public CallRecorder {
public:
    void SetDefaults(const std::string& channel, const std::string& appVersion) override;
    void SetDebugMode(bool on) override;
    void Init(const std::string& appId) override;
    void SetUserId(const std::string& userId) override;
    void EnableUncaughtHandler() override;
    void SetLogExtrasProvider(std::function<Extras()> provider) override;
    // What the provider gives now (empty without one).
    Extras CurrentExtras() const;

private:
    std::function<Extras()> provider_;
};

class SocialRecorder final : public ISocial, public CallRecorder {
public:
    bool initSucceeds = true;
    void Init(std::function<void(bool)> initialized, std::function<void(bool)> visibility) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    // Tells the game it is hidden or shown again, as the SDK's overlay would.
    void SetGameShown(bool shown);

private:
    bool initialized_ = false;
    std::function<void(bool)> visibility_;
};

// Haptics, URL opener, store review, log viewer and package path: record only.
class DeviceServicesRecorder final : public IHaptics,
                                     public IUrlOpener,
                                     public IStoreReview,
                                     public ILogViewer,
                                     public IPackagePath,
                                     public CallRecorder {
public:
    bool android = false;
    bool ios = false;
    std::string platformName = "linux";
    int32_t platformLevel = 0;
    std::string packageVersion = "1.0";
    std::string sourceDir;

    bool IsAndroid() const override { return android; }
    bool IsIOS() const override { return ios; }
    std::string PlatformName() const override { return platformName; }
    int32_t PlatformLevel() const override { return platformLevel; }
    std::string PackageVersion() const override { return packageVersion; }
    void Init() override;
    void Play(HapticPattern pattern) override;
    void Vibrate() override;
    void Open(const std::string& url) override;  // logs and records; never starts a program
    void RequestReview() override;
    void Open() override {}  // the log viewer exists on phones only
    std::string SourceDir() const override { return sourceDir; }
};

// One of each stand-in, as Platform hands them out.
struct PlatformStandIns {
    SdkThread thread;
    DesktopPlatformInfo info;
    DesktopDeviceInfo device;
    DesktopSystemInfo system;
    DesktopDisplay display;
    FakeAdNetwork ads{thread};
    FakeAndroidActivity activity{thread, device};
    FakeSignIn signIn{thread};
    AnalyticsRecorder analytics;
    AttributionRecorder attribution;
    CrashReporterRecorder crashReporter;
    SocialRecorder social;
    DeviceServicesRecorder services;

    // The worker finishes what it holds before the stand-ins it uses go.
    ~PlatformStandIns() { thread.Flush(); }
};

}  // namespace engine
