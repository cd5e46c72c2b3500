#include "engine/platform/Platform.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/StandIns.h"

namespace engine {

namespace {

struct Registry {
    // Never destroyed: SDK threads may still post while statics go away at exit.
    PlatformStandIns* standIns = new PlatformStandIns();
    // Held by value and left alone by Reset: listeners, their ids and the flags carry over, and
    // notices already queued, which capture its address, still find it alive.
    AppLifecycle lifecycle;
    std::unique_ptr<IPlatformInfo> info;
    std::unique_ptr<IDeviceInfo> device;
    std::unique_ptr<ISystemInfo> system;
    std::unique_ptr<IDisplay> display;
    std::unique_ptr<IAdNetwork> ads;
    std::unique_ptr<IAndroidActivity> activity;
    std::unique_ptr<ISignIn> signIn;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IAttribution> attribution;
    std::unique_ptr<ICrashReporter> crashReporter;
    std::unique_ptr<ISocial> social;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IUrlOpener> urls;
    std::unique_ptr<IStoreReview> storeReview;
    std::unique_ptr<ILogViewer> logViewer;
    std::unique_ptr<IPackagePath> package;
};

Registry* g_registry = nullptr;

// The function-local static builds the registry once, on first use, even when threads race for it.
// Nothing deletes the registry, so replacements still set at exit are not destroyed either.
Registry& R() {
    static Registry* registry = g_registry = new Registry();
    return *registry;
}

template <class I, class S>
I& Pick(const std::unique_ptr<I>& set, S& standIn) {
    return set ? *set : standIn;
}

// Reads platform.json members into copies of the stand-ins' facts; nothing is
// applied unless the whole text is good.
struct Staged {
    PlatformFacts platform;
    DeviceFacts device;
    DisplayFacts display;
    FakeAdNetwork::Script ads;
    std::string package;
    // No value means the settings had no "store", and the present products stay. An empty list is
    // different: {"store":{}} replaces the products with none.
    std::optional<std::vector<StoreProduct>> products;
};

// The result is false in every case, so a reader can record the reason and leave in one return
// statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// A missing key is a success that leaves out untouched, which is how the seeded value survives. A
// JSON null counts as present and is refused, since it is not a string.
bool ReadText(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(error, fmt::format("\"{}\" must be a text", key));
    out = it->get<std::string>();
    return true;
}

template <class N>
bool ReadNumber(const nlohmann::json& j, const char* key, N& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Integer targets refuse numbers written with a fraction: 1080.0 fails for "w", while "dpi", a
    // float, takes both 400 and 400.5.
    if (!it->is_number() || (std::is_integral_v<N> && !it->is_number_integer()))
        return Fail(error, fmt::format("\"{}\" must be a{} number", key, std::is_integral_v<N> ? "n integer" : ""));
    out = it->get<N>();
    return true;
}

bool ReadFlag(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(error, fmt::format("\"{}\" must be true or false", key));
    out = it->get<bool>();
    return true;
}

bool ReadScreen(const nlohmann::json& s, DisplayFacts& d, std::string& error) {
    if (!s.is_object()) return Fail(error, "\"screen\" must be an object");
    if (!ReadNumber(s, "w", d.width, error) || !ReadNumber(s, "h", d.height, error) ||
        !ReadNumber(s, "dpi", d.dpi, error))
        return false;
    // Checks the merged values, so a size left out of the JSON is tested as carried over from the
    // present facts.
    if (d.width <= 0 || d.height <= 0 || d.dpi <= 0) return Fail(error, "screen size and dpi must be above 0");
    // The resolution follows the new size but keeps its refresh rate, which the settings cannot
    // name.
    d.resolution.width = d.width;
    d.resolution.height = d.height;
    // Any "screen" object first resets the safe area to the full screen, even one that gives only
    // "dpi", so an inset must be repeated each time. With w 2400 and h 1080 the area is {0, 0,
    // 2400, 1080}; "safeArea" [80,0,2240,1080] then leaves 80 pixels free on the left and 2400 -
    // 80 - 2240 = 80 on the right.
    d.safeArea = {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
    auto area = s.find("safeArea");
    if (area != s.end()) {
        // Count and element types are checked before the indexing below, because get<float>()
        // throws on a text and a const array must not be indexed past its end.
        if (!area->is_array() || area->size() != 4 ||
            !std::all_of(area->begin(), area->end(), [](const auto& v) { return v.is_number(); }))
            return Fail(error, "\"safeArea\" must be [x, y, width, height]");
        d.safeArea = {(*area)[0].get<float>(), (*area)[1].get<float>(), (*area)[2].get<float>(),
                      (*area)[3].get<float>()};
    }
    return true;
}

bool ReadProducts(const nlohmann::json& store, std::vector<StoreProduct>& out, std::string& error) {
    if (!store.is_object()) return Fail(error, "\"store\" must be an object");
    auto list = store.find("products");
    if (list == store.end()) return true;
    if (!list->is_array()) return Fail(error, "\"store.products\" must be an array");
    for (const auto& p : *list) {
        if (!p.is_object()) return Fail(error, "a store product must be an object");
        // A new product for each entry, so members left out keep StoreProduct's defaults and take
        // nothing from the entry before.
        StoreProduct product;
        if (!ReadText(p, "productId", product.productId, error) || !ReadText(p, "type", product.type, error) ||
            !ReadText(p, "price", product.price, error) ||
            !ReadNumber(p, "price_amount_micros", product.priceAmountMicros, error) ||
            !ReadText(p, "price_currency_code", product.currencyCode, error) ||
            !ReadText(p, "title", product.title, error) || !ReadText(p, "description", product.description, error))
            return false;
        // ReadText accepts a missing key, so the requirement is enforced on the value: an absent
        // id and an empty one fail alike.
        if (product.productId.empty()) return Fail(error, "a store product has no \"productId\"");
        if (product.type != "inapp" && product.type != "subs")
            return Fail(error, "a store product's \"type\" must be inapp or subs");
        out.push_back(std::move(product));
    }
    return true;
}

// Fills s member by member and stops at the first error, which can leave s half changed; callers
// must pass a copy they can throw away. Unknown members are ignored.
bool Read(const nlohmann::json& j, Staged& s, std::string& error) {
    if (!j.is_object()) return Fail(error, "the settings are not an object");
    std::string kind, reachability;
    if (!ReadText(j, "kind", kind, error) || !ReadText(j, "version", s.platform.appVersion, error) ||
        !ReadText(j, "channel", s.platform.channel, error) || !ReadText(j, "deviceId", s.device.deviceId, error) ||
        !ReadText(j, "language", s.device.systemLanguage, error) || !ReadText(j, "reachability", reachability, error) ||
        !ReadText(j, "package", s.package, error))
        return false;
    // An empty kind, whether the member is missing or "", keeps the present one; reachability
    // below works the same way.
    if (kind == "phone") s.platform.kind = PlatformKind::Phone;
    else if (kind == "desktop") s.platform.kind = PlatformKind::Desktop;
    else if (!kind.empty()) return Fail(error, "\"kind\" must be desktop or phone");
    if (reachability == "none") s.device.reachability = NetworkReachability::NotReachable;
    else if (reachability == "carrier") s.device.reachability = NetworkReachability::ViaCarrierData;
    else if (reachability == "lan") s.device.reachability = NetworkReachability::ViaLocalAreaNetwork;
    else if (!reachability.empty()) return Fail(error, "\"reachability\" must be none, carrier or lan");
    if (auto screen = j.find("screen"); screen != j.end() && !ReadScreen(*screen, s.display, error)) return false;
    if (auto ads = j.find("ads"); ads != j.end()) {
        // Starts from the answer now scripted, so an "ads" object that names only
        // "readyAfterFrames" does not cancel a failure set earlier.
        bool failShow = s.ads.show == FakeAnswer::Fail;
        if (!ads->is_object()) return Fail(error, "\"ads\" must be an object");
        if (!ReadNumber(*ads, "readyAfterFrames", s.ads.readyAfterFrames, error) ||
            !ReadFlag(*ads, "failShow", failShow, error))
            return false;
        s.ads.show = failShow ? FakeAnswer::Fail : FakeAnswer::Succeed;
    }
    if (auto store = j.find("store"); store != j.end()) {
        // Giving the optional a value, even before a product is read, marks the list for
        // replacement.
        s.products.emplace();
        if (!ReadProducts(*store, *s.products, error)) return false;
    }
    return true;
}

}  // namespace

IPlatformInfo& Platform::Info() { return Pick(R().info, R().standIns->info); }
IDeviceInfo& Platform::Device() { return Pick(R().device, R().standIns->device); }
ISystemInfo& Platform::System() { return Pick(R().system, R().standIns->system); }
IDisplay& Platform::Display() { return Pick(R().display, R().standIns->display); }
IAdNetwork& Platform::Ads() { return Pick(R().ads, R().standIns->ads); }
IAndroidActivity& Platform::Activity() { return Pick(R().activity, R().standIns->activity); }
ISignIn& Platform::SignIn() { return Pick(R().signIn, R().standIns->signIn); }
IAnalytics& Platform::Analytics() { return Pick(R().analytics, R().standIns->analytics); }
IAttribution& Platform::Attribution() { return Pick(R().attribution, R().standIns->attribution); }
ICrashReporter& Platform::CrashReporter() { return Pick(R().crashReporter, R().standIns->crashReporter); }
ISocial& Platform::Social() { return Pick(R().social, R().standIns->social); }
IHaptics& Platform::Haptics() { return Pick(R().haptics, R().standIns->services); }
IUrlOpener& Platform::Urls() { return Pick(R().urls, R().standIns->services); }
IStoreReview& Platform::StoreReview() { return Pick(R().storeReview, R().standIns->services); }
ILogViewer& Platform::LogViewer() { return Pick(R().logViewer, R().standIns->services); }
IPackagePath& Platform::Package() { return Pick(R().package, R().standIns->services); }
AppLifecycle& Platform::Lifecycle() { return R().lifecycle; }

void Platform::Set(std::unique_ptr<IPlatformInfo> service) { R().info = std::move(service); }
void Platform::Set(std::unique_ptr<IDeviceInfo> service) { R().device = std::move(service); }
void Platform::Set(std::unique_ptr<ISystemInfo> service) { R().system = std::move(service); }
void Platform::Set(std::unique_ptr<IDisplay> service) { R().display = std::move(service); }
void Platform::Set(std::unique_ptr<IAdNetwork> service) { R().ads = std::move(service); }
void Platform::Set(std::unique_ptr<IAndroidActivity> service) { R().activity = std::move(service); }
void Platform::Set(std::unique_ptr<ISignIn> service) { R().signIn = std::move(service); }
void Platform::Set(std::unique_ptr<IAnalytics> service) { R().analytics = std::move(service); }
void Platform::Set(std::unique_ptr<IAttribution> service) { R().attribution = std::move(service); }
void Platform::Set(std::unique_ptr<ICrashReporter> service) { R().crashReporter = std::move(service); }
void Platform::Set(std::unique_ptr<ISocial> service) { R().social = std::move(service); }
void Platform::Set(std::unique_ptr<IHaptics> service) { R().haptics = std::move(service); }
void Platform::Set(std::unique_ptr<IUrlOpener> service) { R().urls = std::move(service); }
void Platform::Set(std::unique_ptr<IStoreReview> service) { R().storeReview = std::move(service); }
void Platform::Set(std::unique_ptr<ILogViewer> service) { R().logViewer = std::move(service); }
void Platform::Set(std::unique_ptr<IPackagePath> service) { R().package = std::move(service); }

PlatformStandIns& Platform::StandIns() { return *R().standIns; }

void Platform::FlushStandIns() {
    if (g_registry) g_registry->standIns->thread.Flush();
}

bool Platform::LoadSettingsFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports failures without throwing, so a folder or a path that cannot
    // be examined is treated like a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Infof("Platform: no settings file {}; defaults kept", path.string());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: bad text, an empty file included, gives a
    // discarded value that the next test catches.
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (in.bad() || settings.is_discarded()) {
        Log::Errorf("Platform: {} is not JSON; settings unchanged", path.string());
        return false;
    }
    return ApplySettings(settings);
}

bool Platform::ApplySettings(const nlohmann::json& settings) {
    PlatformStandIns& s = StandIns();
    // The initializers must follow the order in which Staged declares its members. Seeding from
    // the present facts makes calls add up: {"channel":"dev"} changes the channel and keeps the
    // version and screen set by an earlier call.
    Staged staged{s.info.facts, s.device.facts, s.display.facts, s.ads.script, s.services.sourceDir, std::nullopt};
    std::string error;
    if (!Read(settings, staged, error)) {
        Log::Errorf("Platform: bad settings, {}; settings unchanged", error);
        return false;
    }
    s.info.facts = std::move(staged.platform);
    s.device.facts = std::move(staged.device);
    s.display.facts = staged.display;
    s.ads.script = staged.ads;
    s.services.sourceDir = std::move(staged.package);
    if (staged.products) s.activity.products = std::move(*staged.products);
    return true;
}

void Platform::Reset() {
    Registry& r = R();
    delete r.standIns;  // joins the worker once it ran what it held
    r.standIns = new PlatformStandIns();
    r.info.reset();
    r.device.reset();
    r.system.reset();
    r.display.reset();
    r.ads.reset();
    r.activity.reset();
    r.signIn.reset();
    r.analytics.reset();
    r.attribution.reset();
    r.crashReporter.reset();
    r.social.reset();
    r.haptics.reset();
    r.urls.reset();
    r.storeReview.reset();
    r.logViewer.reset();
    r.package.reset();
}

}  // namespace engine
