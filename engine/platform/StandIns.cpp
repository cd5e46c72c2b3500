#include "engine/platform/StandIns.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Packs call arguments into one compact JSON array, keeping their types: a text "main" and a true
// become ["main",true].
template <class... A>
std::string Args(A&&... args) {
    // Starting from an explicit array matters for an empty pack, which then dumps as [] and not as
    // null.
    Json a = Json::array();
    (a.push_back(std::forward<A>(args)), ...);
    // Text arguments must be UTF-8, because dump() with its default error handler throws on other
    // bytes.
    return a.dump();
}

// Secrets are recorded as set or not, never in clear.
std::string Masked(const std::string& secret) { return secret.empty() ? "" : "***"; }

// Runs `task` on the main thread once `alive` still stands there.
void PostToMain(std::weak_ptr<int> alive, std::function<void()> task) {
    // The token is tested when the task runs, not when it is posted, since the owner may go in
    // between. Test and task follow each other on the main thread, so the guard holds for owners
    // that are destroyed on that thread.
    MainThreadQueue::Post([alive = std::move(alive), task = std::move(task)] {
        if (!alive.expired()) task();
    });
}

// Turns the property variants into one JSON object; the ordered type keeps names in the order the
// loop meets them. A time is wrapped, so 1700 ms becomes {"time":1700} and stays distinct from a
// plain number 1700.
Json PropertiesJson(const AnalyticsProperties& properties) {
    Json out = Json::object();
    for (const auto& property : properties) {
        const auto& name = property.first;  // a named local: clang 14 cannot capture a structured binding
        std::visit(
            [&](const auto& v) {
                // The type test is made at compile time, so the plain assignment is never
                // instantiated for AnalyticsTime. decay_t strips the const reference that v
                // carries; without it the comparison would never match.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, AnalyticsTime>)
                    out[name] = Json{{"time", v.unixMillis}};
                else out[name] = v;
            },
            property.second);
    }
    return out;
}

}  // namespace

// ---- SdkThread

SdkThread::SdkThread()
    : thread_([this] {
          // The thread starts inside the member initialiser and uses the mutex, queue and flags at
          // once. That works because thread_ is declared last in the class and so is built after
          // them; keep it last.
          std::unique_lock lock(mutex_);
          for (;;) {
              // The predicate covers spurious wakeups and tasks posted before the worker first
              // waits. The lock is held again when wait returns.
              wake_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
              // Stopping does not discard work: with tasks left the loop goes on, and it ends only
              // when stop_ is set and the queue is empty.
              if (tasks_.empty()) break;  // stopping, and nothing left to run
              auto task = std::move(tasks_.front());
              tasks_.pop_front();
              // Set before the lock is released, because the task has already left the queue: with
              // an empty queue and no busy flag, Flush would return while the task still runs.
              busy_ = true;
              // The task runs unlocked so that it can call Post itself and other threads can queue
              // work meanwhile.
              lock.unlock();
              try {
                  task();
              } catch (const std::exception& e) {
                  // A throwing task is logged and the worker goes on with the next one. Tasks must
                  // not throw types outside std::exception, as an exception that leaves a thread
                  // function terminates the program.
                  Log::Exception(e);
              }
              lock.lock();
              busy_ = false;
              // Flush waits for an empty queue, so waking it between tasks would be pointless.
              if (tasks_.empty()) idle_.notify_all();
          }
      }) {}

// Runs the tasks still queued, then joins. It must not run on the worker itself, which cannot join
// its own thread.
SdkThread::~SdkThread() {
    {
        // stop_ changes under the mutex so the worker cannot miss it between testing its predicate
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // One worker waits on wake_, so one notification is enough; sending it after the unlock spares
    // the worker from waking into a held mutex.
    wake_.notify_one();
}

void SdkThread::Flush() {
    // On the worker the wait could never end, since busy_ stays true until the calling task
    // returns.
    if (IsWorker()) return;
    std::unique_lock lock(mutex_);
    // Tasks posted during the wait prolong it. What a task handed to the MainThreadQueue may still
    // be waiting there afterwards, so store and sign-in answers also need that queue drained.
    idle_.wait(lock, [&] { return tasks_.empty() && !busy_; });
}

// ---- CallRecorder

void CallRecorder::Record(std::string_view method, const std::string& argsJson) const {
    // Built in place: a haptic pulse per shot records a line, so the line costs one allocation.
    const bool plain = std::all_of(method.begin(), method.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    std::string line;
    // The fixed text takes 19 characters: 8 for {"call":, 2 quotes, 8 for ,"args": and the closing
    // brace. Reserving 20 therefore avoids regrowth for plain method names.
    line.reserve(method.size() + argsJson.size() + 20);
    line += R"({"call":)";
    if (plain) {
        line += '"';
        line += method;
        line += '"';
    } else {
        // Names with other characters go through the JSON writer for escaping. For plain names it
        // would give the same quoted text, which Count relies on.
        line += Json(std::string(method)).dump();
    }
    line += R"(,"args":)";
    line += argsJson;
    line += '}';
    // The line is complete before the lock is taken, so concurrent callers wait only for the file
    // write and the append.
    std::lock_guard lock(mutex_);
    if (!file_.empty()) {
        // Opening in append mode for each line means the text is written out when the stream
        // closes at the end of the block. If the file cannot be opened the line is still kept in
        // memory.
        std::ofstream out(file_, std::ios::app);
        if (out) out << line << '\n';
    }
    // The move empties line, so it has to come after the file write.
    lines_.push_back(std::move(line));
}

std::vector<std::string> CallRecorder::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Compares the start of each line with the text Record produces. The closing quote and comma
// belong to the prefix, so counting "Set" looks for {"call":"Set", and does not match
// "SetListener".
size_t CallRecorder::Count(std::string_view method) const {
    std::string prefix = R"({"call":)" + Json(std::string(method)).dump() + ",";
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines_) n += l.starts_with(prefix);
    return n;
}

std::string CallRecorder::Last() const {
    std::lock_guard lock(mutex_);
    return lines_.empty() ? std::string() : lines_.back();
}

// Drops the lines in memory; what was already appended to the output file stays there.
void CallRecorder::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// Applies to calls recorded from now on; earlier lines are not written after the fact. An empty
// path turns file output off.
void CallRecorder::SetOutputFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    file_ = path;
}

// ---- Device facts

void DesktopDeviceInfo::CopyTextToClipboard(const std::string& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
}

std::string DesktopDeviceInfo::ClipboardText() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void DesktopDisplay::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    // A refused size leaves all facts as they were, so width and height stay positive once set
    // here.
    if (width <= 0 || height <= 0) return Log::Errorf("Display: resolution {}x{} refused", width, height);
    // The size is kept in two places, in resolution and directly in facts; both must change
    // together or readers would disagree.
    facts.resolution.width = facts.width = width;
    facts.resolution.height = facts.height = height;
    facts.fullScreen = fullScreen;
    // A desktop window has no notch, so the safe area is the full window: 1280x720 gives {0, 0,
    // 1280, 720}.
    facts.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// ---- Ads

const char* AdKindName(AdKind kind) {
    // There is no default case, so compilers that check enum switches can point out an AdKind
    // added without a name. The return after the switch serves values outside the enumerators.
    switch (kind) {
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Banner: return "banner";
        case AdKind::Native: return "native";
    }
    return "?";
}

const char* AdEventName(AdEvent event) {
    // Indexed by the event's number, so the order must follow the AdEvent enumerators; a new event
    // needs its name at the same position.
    static const char* names[] = {"loaded",   "loadFailed", "opening", "showFailed", "closed",
                                  "rewarded", "ended",      "clicked", "impressed"};
    auto i = static_cast<size_t>(event);
    // The cast to an unsigned type turns a negative value into a huge one, so this single
    // comparison catches both ends.
    return i < std::size(names) ? names[i] : "?";
}

namespace {

AdEventInfo Event(AdKind kind, const std::string& placement, AdEvent event, int32_t code = 0, std::string message = {},
                  bool rewarded = false) {
    return AdEventInfo{kind, placement, event, code, std::move(message), rewarded};
}

}  // namespace

// Creates an empty client on first use, which is why the const queries use find instead. The
// reference stays valid while other placements are added, as std::map does not move its nodes, but
// it may be used only under mutex_.
FakeAdNetwork::Client& FakeAdNetwork::ClientOf(AdKind kind, const std::string& placement) {
    return clients_[{kind, placement}];
}

// Takes mutex_ itself, and the mutex is not recursive, so callers must have released it. An empty
// `after` leaves the ad's state as it is.
void FakeAdNetwork::Deliver(AdKind kind, const std::string& placement, std::vector<AdEventInfo> events,
                            std::optional<State> after) {
    // The state changes at once, so what the caller asks next does not depend on
    // the worker's timing; the events follow from the worker.
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        Client& c = ClientOf(kind, placement);
        if (after) c.state = *after;
        // Copied under the lock and called later without it, so a listener may call Load or Show
        // from inside an event. Events already queued go to the listener that was set at this
        // moment, even if SetListener replaces it before they run.
        listener = c.listener;
    }
    // The new state has been stored by now, so HasReady and Status are right even when nobody
    // listens.
    if (!listener) {
        Log::Warningf("FakeAdNetwork: {} ad \"{}\" has no listener; {} events dropped", AdKindName(kind), placement,
                      events.size());
        return;
    }
    // The batch is a single task, so no other delivery can slip in between the events of one show.
    thread_.Post([listener = std::move(listener), events = std::move(events)] {
        for (const AdEventInfo& e : events) listener(e);
    });
}

// Lists the events of a successful show in order. A rewarded video with its reward gives opening,
// rewarded, ended, closed; without it, rewarded is left out and closed carries false. A native ad
// gives opening and impressed, a banner just opening, and neither reports closed.
std::vector<AdEventInfo> FakeAdNetwork::ShowEvents(AdKind kind, const std::string& placement, bool rewarded) const {
    std::vector<AdEventInfo> events{Event(kind, placement, AdEvent::Opening)};
    switch (kind) {
        case AdKind::Rewarded:
            if (rewarded) events.push_back(Event(kind, placement, AdEvent::Rewarded));
            events.push_back(Event(kind, placement, AdEvent::Ended));
            events.push_back(Event(kind, placement, AdEvent::Closed, 0, {}, rewarded));
            break;
        case AdKind::Interstitial:
            events.push_back(Event(kind, placement, AdEvent::Ended));
            events.push_back(Event(kind, placement, AdEvent::Closed));
            break;
        case AdKind::Native: events.push_back(Event(kind, placement, AdEvent::Impressed)); break;
        case AdKind::Banner: break;
    }
    return events;
}

void FakeAdNetwork::Init(const AdNetworkConfig& config) {
    // The key goes through Masked, so the log shows whether one was given but not its text.
    Record("Init", Args(config.appId, Masked(config.appKey), config.debugLog, config.checkLocation));
}

void FakeAdNetwork::SetListener(AdKind kind, const std::string& placement, Listener listener) {
    Record("SetListener", Args(AdKindName(kind), placement));
    std::lock_guard lock(mutex_);
    // Replaces the placement's earlier listener and leaves its load state alone, so it may be
    // called before or after Load.
    ClientOf(kind, placement).listener = std::move(listener);
}

void FakeAdNetwork::Load(AdKind kind, const std::string& placement, const std::string& extrasJson) {
    Record("Load", Args(AdKindName(kind), placement, extrasJson));
    std::unique_lock lock(mutex_);
    Client& c = ClientOf(kind, placement);
    // A load during a show is recorded but otherwise ignored: no event follows and the show's
    // state is kept.
    if (c.state == State::Showing) return;
    if (c.state == State::Ready) {  // already loaded: say so again
        // Deliver locks the same mutex, so it must be released first; the other early exits that
        // call Deliver do likewise.
        lock.unlock();
        return Deliver(kind, placement, {Event(kind, placement, AdEvent::Loaded)}, State::Ready);
    }
    c.state = State::Loading;
    if (script.load == FakeAnswer::Pending) {
        // The state stays Loading until SucceedLoad or FailLoad answers, or Clean drops the
        // request.
        c.loadPending = true;
        return;
    }
    lock.unlock();
    if (script.load == FakeAnswer::Fail)
        return Deliver(kind, placement,
                       {Event(kind, placement, AdEvent::LoadFailed, script.failCode, script.failMessage)},
                       State::Failed);
    // Counted on the main thread: each repost waits for the next frame's drain.
    struct Countdown {
        // A static member can name itself in its own lambda, which a plain lambda could not do.
        // With frames = 2 the first call posts, the first drain posts again with 1, and the second
        // drain delivers. Zero or less delivers within Load itself.
        static void Run(FakeAdNetwork* self, std::weak_ptr<int> alive, int frames, AdKind kind, std::string placement) {
            if (frames <= 0)
                return self->Deliver(kind, placement, {Event(kind, placement, AdEvent::Loaded)}, State::Ready);
            // self is a raw pointer, so each step passes the alive token on; if the network is
            // destroyed midway the countdown just stops.
            PostToMain(alive, [=] { Run(self, alive, frames - 1, kind, placement); });
        }
    };
    Countdown::Run(this, alive_, script.readyAfterFrames, kind, placement);
}

void FakeAdNetwork::Show(AdKind kind, const std::string& placement, const std::string& extrasJson) {
    Record("Show", Args(AdKindName(kind), placement, extrasJson));
    std::unique_lock lock(mutex_);
    Client& c = ClientOf(kind, placement);
    if (c.state != State::Ready) {
        lock.unlock();
        // Passing no new state matters here: a show that comes too early must not cancel a load
        // still in progress.
        return Deliver(kind, placement, {Event(kind, placement, AdEvent::ShowFailed, -1, "ad not ready")},
                       std::nullopt);
    }
    if (kind == AdKind::Banner) {  // a banner stays loaded while it shows
        lock.unlock();
        // Banners return before script.show is looked at, so scripted failures and pending answers
        // do not apply to them. The state stays Ready and the banner can be shown again without a
        // new load.
        return Deliver(kind, placement, ShowEvents(kind, placement, false), State::Ready);
    }
    c.state = State::Showing;
    if (script.show == FakeAnswer::Pending) {
        // While the answer is outstanding the state stays Showing, so further loads are ignored
        // and another Show reports "ad not ready".
        c.showPending = true;
        return;
    }
    lock.unlock();
    if (script.show == FakeAnswer::Fail)
        return Deliver(kind, placement,
                       {Event(kind, placement, AdEvent::ShowFailed, script.failCode, script.failMessage)}, State::None);
    // A loaded ad is used up by its show, whether that succeeds or fails: the state returns to
    // None and the next Show needs a new Load.
    Deliver(kind, placement, ShowEvents(kind, placement, script.rewarded), State::None);
}

// The flag is tested and cleared under one lock, so a request is answered once and a second answer
// returns false. The inner block ends before Deliver, which takes the lock again.
bool FakeAdNetwork::SucceedLoad(AdKind kind, const std::string& placement) {
    {
        std::lock_guard lock(mutex_);
        Client& c = ClientOf(kind, placement);
        if (!c.loadPending) return false;
        c.loadPending = false;
    }
    Deliver(kind, placement, {Event(kind, placement, AdEvent::Loaded)}, State::Ready);
    return true;
}

bool FakeAdNetwork::FailLoad(AdKind kind, const std::string& placement, int32_t code, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        Client& c = ClientOf(kind, placement);
        if (!c.loadPending) return false;
        c.loadPending = false;
    }
    // Failed does not block anything: the next Load starts afresh, as it stops early only for
    // Showing and Ready.
    Deliver(kind, placement, {Event(kind, placement, AdEvent::LoadFailed, code, message)}, State::Failed);
    return true;
}

// The reward comes from the argument, not from script.rewarded, and makes a difference only for
// the Rewarded kind.
bool FakeAdNetwork::SucceedShow(AdKind kind, const std::string& placement, bool rewarded) {
    {
        std::lock_guard lock(mutex_);
        Client& c = ClientOf(kind, placement);
        if (!c.showPending) return false;
        c.showPending = false;
    }
    Deliver(kind, placement, ShowEvents(kind, placement, rewarded), State::None);
    return true;
}

bool FakeAdNetwork::FailShow(AdKind kind, const std::string& placement, int32_t code, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        Client& c = ClientOf(kind, placement);
        if (!c.showPending) return false;
        c.showPending = false;
    }
    Deliver(kind, placement, {Event(kind, placement, AdEvent::ShowFailed, code, message)}, State::None);
    return true;
}

// Raises the event without looking at the ad's state or changing it, and leaves no line in the
// call record.
void FakeAdNetwork::Click(AdKind kind, const std::string& placement) {
    Deliver(kind, placement, {Event(kind, placement, AdEvent::Clicked)}, std::nullopt);
}

bool FakeAdNetwork::LoadPending(AdKind kind, const std::string& placement) const {
    std::lock_guard lock(mutex_);
    auto it = clients_.find({kind, placement});
    return it != clients_.end() && it->second.loadPending;
}

bool FakeAdNetwork::ShowPending(AdKind kind, const std::string& placement) const {
    std::lock_guard lock(mutex_);
    auto it = clients_.find({kind, placement});
    return it != clients_.end() && it->second.showPending;
}

void FakeAdNetwork::Hide(AdKind kind, const std::string& placement) {
    // Hiding is only recorded; the state does not change, so a hidden banner still counts as
    // ready.
    Record("Hide", Args(AdKindName(kind), placement));
}

bool FakeAdNetwork::HasReady(AdKind kind, const std::string& placement) {
    std::lock_guard lock(mutex_);
    auto it = clients_.find({kind, placement});
    return it != clients_.end() && it->second.state == State::Ready;
}

std::string FakeAdNetwork::Status(AdKind kind, const std::string& placement) {
    // Indexed by the number of State, so the order must match that enum. An unknown placement uses
    // entry 0 and reports "none" without creating a client.
    static const char* names[] = {"none", "loading", "ready", "failed", "showing"};
    std::lock_guard lock(mutex_);
    auto it = clients_.find({kind, placement});
    return names[it == clients_.end() ? 0 : static_cast<int>(it->second.state)];
}

void FakeAdNetwork::SetUserData(const std::string& placement, const std::string& userId,
                                const std::string& customData) {
    Record("SetUserData", Args(placement, userId, customData));
}

void FakeAdNetwork::AddSetting(const std::string& placement, const std::string& settingsJson) {
    Record("AddSetting", Args(placement, settingsJson));
}

// Resets the state and forgets unanswered requests, so a later SucceedLoad or SucceedShow returns
// false. The listener stays registered.
void FakeAdNetwork::Clean(AdKind kind, const std::string& placement) {
    Record("Clean", Args(AdKindName(kind), placement));
    std::lock_guard lock(mutex_);
    Client& c = ClientOf(kind, placement);
    c.state = State::None;
    c.loadPending = c.showPending = false;
}

void FakeAdNetwork::OnFocus(const std::string& placement, bool focused) { Record("OnFocus", Args(placement, focused)); }
void FakeAdNetwork::OnPause(const std::string& placement, bool paused) { Record("OnPause", Args(placement, paused)); }

// ---- Store behind the app layer

namespace {

// Reads an argument as text whichever type it was passed as: the number 42 becomes "42", and a
// missing argument becomes an empty text instead of an error.
std::string TextArg(const std::vector<IAndroidActivity::Arg>& args, size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return std::to_string(std::get<int64_t>(args[i]));
}

}  // namespace

void FakeAndroidActivity::SetMessageSink(MessageSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

// Messages pass through the worker and then the main queue, so the sink is never entered from
// inside Call, and messages arrive in the order they were sent.
void FakeAndroidActivity::Send(std::string method, std::string text) {
    std::weak_ptr<int> alive = alive_;
    thread_.Post([this, alive, method = std::move(method), text = std::move(text)] {
        PostToMain(alive, [this, method, text] {
            MessageSink sink;
            {
                std::lock_guard lock(mutex_);
                // Read at delivery, so a sink installed after the request still gets the answer.
                // The copy is called without the lock, which lets it make further calls on this
                // object.
                sink = sink_;
            }
            if (!sink) return Log::Warningf("AndroidActivity: no receiver for \"{}\"; message dropped", method);
            sink(method, text);
        });
    });
}

// Returns a pointer into products, valid until that vector is changed. It takes no lock, so
// PurchasesJson can call it while holding mutex_.
const StoreProduct* FakeAndroidActivity::Find(const std::string& productId) const {
    for (const auto& p : products)
        if (p.productId == productId) return &p;
    return nullptr;
}

void FakeAndroidActivity::SendPurchase(const std::string& productId) {
    const StoreProduct* product = Find(productId);
    if (!product) {
        Log::Warningf("FakeStore: no product \"{}\"", productId);
        return Send("OnPayServiceFail", Json{{"tag", "purchase"}, {"responseCode", 4}}.dump());  // item unavailable
    }
    std::string record, signature;
    {
        std::lock_guard lock(mutex_);
        // One counter drives all the generated values, so test runs are repeatable: purchase 1
        // gets order id GPA.0000-0000-0000-00001, token-1, fake-signature-1 and the time
        // 1700000001000.
        int32_t n = nextOrder_++;
        Json r = {{"orderId", fmt::format("GPA.0000-0000-0000-{:05}", n)},
                  {"packageName", packageName},
                  {"productId", productId},
                  {"purchaseTime", int64_t{1700000000000} + n * int64_t{1000}},
                  {"token", fmt::format("token-{}", n)},
                  {"purchaseToken", fmt::format("token-{}", n)},
                  {"purchaseState", 0},
                  {"developerPayload", ""},
                  {"acknowledged", false},
                  {"autoRenewing", product->type == "subs"},
                  {"obfuscatedAccountId", ""},
                  {"obfuscatedProfileId", ""}};
        record = r.dump();
        signature = fmt::format("fake-signature-{}", n);
        // The record is kept as the very text that is sent, so later purchase queries return the
        // same order id and token.
        purchases_.emplace_back(productId, record);
    }
    // The signature comes first and contains no bar, so the receiver can split at the first "|"
    // whatever the JSON holds.
    Send("OnPurchaseSuccCallback", signature + "|" + record);
}

std::string FakeAndroidActivity::ProductsJson(const std::string& type) const {
    std::lock_guard lock(mutex_);
    const auto& listed = type == "subs" ? skuSubs_ : skuInApp_;
    Json out = Json::array();
    for (const auto& p : products) {
        if (p.type != type) continue;
        // An empty id list means no filter: before the ids are set, all products of the type are
        // listed. Once set, a product must match both the type and the list.
        if (!listed.empty() && std::find(listed.begin(), listed.end(), p.productId) == listed.end()) continue;
        out.push_back({{"productId", p.productId},
                       {"type", p.type},
                       {"price", p.price},
                       {"price_amount_micros", p.priceAmountMicros},
                       {"price_currency_code", p.currencyCode},
                       {"title", p.title},
                       {"description", p.description},
                       {"skuDetailsToken", "sku-" + p.productId}});
    }
    return out.dump();
}

std::string FakeAndroidActivity::PurchasesJson(const std::string& type, bool history) const {
    std::lock_guard lock(mutex_);
    Json out = Json::array();
    for (const auto& [productId, record] : purchases_) {
        const StoreProduct* p = Find(productId);
        // The type is looked up in products, not stored with the purchase, so a purchase whose
        // product has been removed from products no longer appears.
        if (p && p->type == type) out.push_back(Json::parse(record));
    }
    (void)history;  // the fake consumes nothing, so owned purchases and history agree
    return out.dump();
}

// The result says whether the request was accepted, not how it ended: a purchase scripted to fail
// still returns 0 and reports through the sink. Refused and unknown methods return -1.
int32_t FakeAndroidActivity::Call(const std::string& method, const std::vector<Arg>& args) {
    Json recorded = Json::array();
    for (const auto& a : args) std::visit([&](const auto& v) { recorded.push_back(v); }, a);
    // Recorded before the dispatch, so calls that are refused below leave a line too.
    Record(method, recorded.dump());

    if (method == "InitGooglePay") {
        Send("OnPayServiceReady", "");
    } else if (method == "Purchase") {
        std::string product = TextArg(args, 0);
        if (product.empty()) {
            Log::Warning("AndroidActivity: Purchase without a product");
            return -1;
        }
        switch (purchaseAnswer) {
            case PurchaseAnswer::Succeed: SendPurchase(product); break;
            case PurchaseAnswer::Fail:
                Send("OnPayServiceFail", Json{{"tag", "purchase"}, {"responseCode", failResponseCode}}.dump());
                break;
            case PurchaseAnswer::Error: Send("OnPayServiceError", "purchase"); break;
            case PurchaseAnswer::Pending: {
                std::lock_guard lock(mutex_);
                // The product waits here until CompletePurchase or FailPurchase takes it, oldest
                // first.
                pending_.push_back(product);
                break;
            }
        }
    } else if (method == "GetAllSkusDetails") {
        Send("OnGetSkusCallback", ProductsJson(TextArg(args, 0)));
    } else if (method == "SetSkusInApp" || method == "SetSkusSubs") {
        // With exceptions switched off, malformed text yields a discarded value, which is not an
        // array and so fails the next test.
        auto list = nlohmann::json::parse(TextArg(args, 0), nullptr, false);
        // Every element must be text, or the conversion to a string vector below would throw. An
        // empty array passes and removes the filter again.
        if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const auto& v) { return v.is_string(); })) {
            Log::Errorf("AndroidActivity: {} needs a JSON array of product ids", method);
            return -1;
        }
        std::lock_guard lock(mutex_);
        (method == "SetSkusInApp" ? skuInApp_ : skuSubs_) = list.get<std::vector<std::string>>();
    } else if (method == "QueryPurchasesInApp") {
        Send("OnQueryPurchaseInApp", PurchasesJson("inapp", false));
    } else if (method == "QueryPurchasesSubs") {
        Send("OnQueryPurchaseSubs", PurchasesJson("subs", false));
    } else if (method == "QueryPurchasesHistoryInApp") {
        Send("OnQueryHistory", PurchasesJson("inapp", true));
    } else if (method == "QueryPurchasesHistorySubs") {
        // Both history queries answer under the same message name, so the receiver can tell them
        // apart only by their contents or order.
        Send("OnQueryHistory", PurchasesJson("subs", true));
    } else if (method == "CopyTextToClipboard") {
        device_.CopyTextToClipboard(TextArg(args, 0));
    } else if (method == "ExitGame") {
        Platform::Lifecycle().RequestQuit();
    } else if (method != "ShowSplashAd") {
        // ShowSplashAd does not get here: it is accepted with 0 and has no further effect.
        Log::Warningf("AndroidActivity: unknown method \"{}\"", method);
        return -1;
    }
    return 0;
}

bool FakeAndroidActivity::CompletePurchase() {
    std::string product;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        product = pending_.front();
        pending_.pop_front();
    }
    // Goes through the normal purchase path, so an id missing from products ends in a failure
    // message although this returns true.
    SendPurchase(product);
    return true;
}

bool FakeAndroidActivity::FailPurchase(int32_t responseCode) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        pending_.pop_front();
    }
    Send("OnPayServiceFail", Json{{"tag", "purchase"}, {"responseCode", responseCode}}.dump());
    return true;
}

size_t FakeAndroidActivity::PendingPurchases() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// ---- Sign-in

void FakeSignIn::Configure() { Record("Configure", "[]"); }

// The signed-in state changes immediately, before the completion runs on the main thread. For a
// status other than Success the completion gets an empty account and signedIn_ keeps its value.
void FakeSignIn::Answer(SignInStatus status, Completion done) {
    SignInAccount acc;
    {
        std::lock_guard lock(mutex_);
        if (status == SignInStatus::Success) {
            signedIn_ = true;
            acc = account;
        }
    }
    std::weak_ptr<int> alive = alive_;
    thread_.Post([alive, status, acc, done = std::move(done)] {
        PostToMain(alive, [status, acc, done] {
            if (done) done(status, acc);
        });
    });
}

void FakeSignIn::Authenticate(bool mayShowScreen, Completion done) {
    Record("Authenticate", Args(mayShowScreen));
    std::unique_lock lock(mutex_);
    // An existing sign-in wins over the script: the answer is Success even when `answer` is set to
    // Fail or Pending.
    if (signedIn_) {
        lock.unlock();
        return Answer(SignInStatus::Success, std::move(done));
    }
    // A silent attempt without a session ends in SignInRequired, even if the script says Succeed;
    // success then needs a call that may show the screen. Pending is let through so a test can
    // hold silent attempts open too.
    if (!mayShowScreen && answer != FakeAnswer::Pending) {
        lock.unlock();
        return Answer(SignInStatus::SignInRequired, std::move(done));
    }
    if (mayShowScreen) ++screensShown_;
    if (answer == FakeAnswer::Pending) {
        pending_.push_back(std::move(done));
        return;
    }
    lock.unlock();
    Answer(answer == FakeAnswer::Succeed ? SignInStatus::Success : failStatus, std::move(done));
}

bool FakeSignIn::Complete(SignInStatus status) {
    Completion done;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        // The completion is moved out and removed under the lock, so each waiting sign-in is
        // answered once, oldest first.
        done = std::move(pending_.front());
        pending_.pop_front();
    }
    Answer(status, std::move(done));
    return true;
}

bool FakeSignIn::IsSignedIn() const {
    std::lock_guard lock(mutex_);
    return signedIn_;
}

SignInAccount FakeSignIn::Account() const {
    std::lock_guard lock(mutex_);
    // Gives an empty account until signed in, so the scripted account cannot be mistaken for a
    // live session.
    return signedIn_ ? account : SignInAccount{};
}

void FakeSignIn::SignOut() {
    Record("SignOut", "[]");
    std::lock_guard lock(mutex_);
    signedIn_ = false;
}

void FakeSignIn::CheckDependencies(std::function<void(const std::string&)> done) {
    Record("CheckDependencies", "[]");
    // Copied at the time of the call, so changing dependencyStatus afterwards affects later checks
    // and not this one.
    std::string status = dependencyStatus;
    std::weak_ptr<int> alive = alive_;
    thread_.Post([alive, status, done = std::move(done)] {
        PostToMain(alive, [status, done] {
            if (done) done(status);
        });
    });
}

// ---- Recorders

void AnalyticsRecorder::Track(const std::string& event, const AnalyticsProperties& properties) {
    // The properties form one nested object, giving for example ["level_up",{"level":3}].
    Record("Track", Args(event, PropertiesJson(properties)));
}
void AnalyticsRecorder::TimeEvent(const std::string& event) { Record("TimeEvent", Args(event)); }
void AnalyticsRecorder::UserSet(const AnalyticsProperties& properties) {
    Record("UserSet", Args(PropertiesJson(properties)));
}
void AnalyticsRecorder::UserSetOnce(const AnalyticsProperties& properties) {
    Record("UserSetOnce", Args(PropertiesJson(properties)));
}
void AnalyticsRecorder::Login(const std::string& accountId) { Record("Login", Args(accountId)); }
void AnalyticsRecorder::Logout() { Record("Logout", "[]"); }
void AnalyticsRecorder::EnableAutoTrack() { Record("EnableAutoTrack", "[]"); }

void AttributionRecorder::Init(const std::string& devKey, const std::string& appId) {
    Record("Init", Args(Masked(devKey), appId));
}
void AttributionRecorder::Start() { Record("Start", "[]"); }

void CrashReporterRecorder::SetDefaults(const std::string& channel, const std::string& appVersion) {
    Record("SetDefaults", Args(channel, appVersion));
}
void CrashReporterRecorder::SetDebugMode(bool on) { Record("SetDebugMode", Args(on)); }
void CrashReporterRecorder::Init(const std::string& appId) { Record("Init", Args(appId)); }
void CrashReporterRecorder::SetUserId(const std::string& userId) { Record("SetUserId", Args(userId)); }
void CrashReporterRecorder::EnableUncaughtHandler() { Record("EnableUncaughtHandler", "[]"); }
void CrashReporterRecorder::SetLogExtrasProvider(std::function<Extras()> provider) {
    Record("SetLogExtrasProvider", "[]");
    provider_ = std::move(provider);
}
// Asks the provider anew on each call, so the result reflects the game's state now and not at
// registration.
ICrashReporter::Extras CrashReporterRecorder::CurrentExtras() const { return provider_ ? provider_() : Extras{}; }

void SocialRecorder::Init(std::function<void(bool)> initialized, std::function<void(bool)> visibility) {
    Record("Init", "[]");
    // Set before the callback is queued, so IsInitialized already agrees with the value the
    // callback will receive.
    initialized_ = initSucceeds;
    visibility_ = std::move(visibility);
    bool ok = initSucceeds;
    // The result is captured by value and the lambda does not hold this, so it needs no alive
    // token and still runs if the recorder goes first.
    if (initialized) MainThreadQueue::Post([initialized = std::move(initialized), ok] { initialized(ok); });
}
void SocialRecorder::ActivateApp() { Record("ActivateApp", "[]"); }
void SocialRecorder::SetGameShown(bool shown) {
    // Before Init has supplied a callback this does nothing. The queued task holds its own copy,
    // so replacing the callback later does not affect it.
    if (visibility_) MainThreadQueue::Post([v = visibility_, shown] { v(shown); });
}

// Recorded as "HapticsInit" because one recorder serves several interfaces and a bare "Init" would
// not say which was meant; "OpenUrl" below is named for the same reason.
void DeviceServicesRecorder::Init() { Record("HapticsInit", "[]"); }
void DeviceServicesRecorder::Play(HapticPattern pattern) {
    // A number's array, without a JSON tree: short enough to stay off the heap.
    Record("Play", "[" + std::to_string(static_cast<int32_t>(pattern)) + "]");
}
void DeviceServicesRecorder::Vibrate() { Record("Vibrate", "[]"); }
void DeviceServicesRecorder::Open(const std::string& url) {
    Log::Infof("Platform: open URL {}", url);
    Record("OpenUrl", Args(url));
}
void DeviceServicesRecorder::RequestReview() {
    Log::Info("Platform: store review requested");
    Record("RequestReview", "[]");
}

}  // namespace engine
