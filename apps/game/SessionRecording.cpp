/*
 * Records a play session as JSON and plays it back frame by frame. While recording, Add collects
 * input events and notices in the order they came, and EndFrame appends the frame's delta and from
 * time to time writes the whole recording anew. Read checks such a text and rebuilds the same
 * order of items. For a replay, DeltaSource supplies the recorded deltas, and Feed, hooked into
 * the current engine by Attach, hands over the items of the running frame. Frames count from 1, so
 * a recording with n deltas holds items for frames 1 to n.
 */
#include "apps/game/SessionRecording.h"

#include <algorithm>
#include <climits>

#include "apps/game/GameArgs.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/File.h"

#ifndef GAME_BUILD_VERSION
// Builds made without this macro all call themselves "unknown", so Read's build check cannot tell
// them apart.
#define GAME_BUILD_VERSION "unknown"
#endif

namespace {

using nlohmann::json;
using Notice = SessionRecording::Notice;

// Both directions use this table: Write through NameOf, Read by comparing the text. A new Notice
// needs a row here, or it would be written as "quit".
constexpr std::pair<Notice, const char*> NoticeNames[] = {
    {Notice::FocusLost, "focusLost"}, {Notice::FocusGained, "focusGained"},
    {Notice::Paused, "paused"},       {Notice::Resumed, "resumed"},
    {Notice::Quit, "quit"},
};

const char* NameOf(Notice n) {
    for (const auto& [notice, name] : NoticeNames)
        if (notice == n) return name;
    return "quit";
}

// An integer member in [min, max]; false when it is missing or another kind.
bool Integer(const json& j, const char* key, int64_t min, int64_t max, int64_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // A huge unsigned number reads as negative here, which the range then refuses.
    const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? -1
                          : it->get<int64_t>();
    // Refusing the -1 works because the callers here pass a min of 0 or 1; a min below zero would
    // let a huge number in as -1. On failure `out` keeps its value.
    if (v < min || v > max) return false;
    out = v;
    return true;
}

// The options a run is shaped by (GameArgs.h's session lists), each of its own kind.
bool OptionsValid(const json& options, std::string& error) {
    for (const auto& item : options.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        const auto named = [&key](const auto& option) { return key == option.key; };
        const bool flag = std::ranges::any_of(SessionFlags, named);
        const bool number = std::ranges::any_of(SessionNumbers, named);
        // The comma expression sets the message and yields false; Read reports its failures the
        // same way.
        if (!flag && !number && key != SessionUntilKey) return error = "unknown option \"" + key + "\"", false;
        const bool kindOk = flag ? value.is_boolean() : number ? value.is_number_integer() : value.is_string();
        if (!kindOk) return error = "the option \"" + key + "\" has the wrong kind of value", false;
        // The unsigned test is needed besides the signed ones: 18446744073709551615 read as
        // int64_t is -1, which would pass as in range.
        if (number && (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX ||
                       (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX)))
            return error = "the option \"" + key + "\" is out of range", false;
    }
    return true;
}

}  // namespace

std::string SessionRecording::BuildVersion() { return GAME_BUILD_VERSION; }

int64_t SessionRecording::SeedEpochTicks() { return engine::DateTime(2026, 1, 1).Ticks(); }

// Seconds since the seed epoch, held within 32 bits. One minute after the start of 2026 is
// 1767225660 in Unix seconds, less 1767225600 gives seed 60; a clock set before 2026 gives 0.
uint32_t SessionRecording::SeedAt(int64_t unixSeconds) {
    const int64_t since = unixSeconds -
                          (SeedEpochTicks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
    return static_cast<uint32_t>(std::clamp<int64_t>(since, 0, UINT32_MAX));
}

// Items must be added in frame order, and within a frame in the order they happened: Write counts
// events in a single pass and starts again at 0 whenever the frame number changes.
void SessionRecording::Add(int64_t frame, const engine::InputEvent& event) {
    items.push_back({.frame = frame, .isNotice = false, .event = event});
}

void SessionRecording::Add(int64_t frame, Notice notice) {
    items.push_back({.frame = frame, .isNotice = true, .notice = notice});
}

std::string SessionRecording::Write() const {
    // The input events through the timeline's own format; each notice counts the events of
    // its frame before it.
    engine::InputTimeline timeline;
    json notices = json::array();
    int64_t frame = INT64_MIN;
    int64_t before = 0;
    const auto frames = static_cast<int64_t>(deltas.size());
    for (const Item& item : items) {
        // An item of a frame that has no delta yet is left out, since Read would refuse it. It
        // stays in `items`, so a write after that frame has ended includes it.
        if (item.frame > frames) continue;
        if (item.frame != frame) {
            frame = item.frame;
            before = 0;
        }
        // Events and notices go to separate lists, so the count keeps their order: for event,
        // event, focus lost, event in frame 7, the notice is written with "after" 2.
        if (item.isNotice) {
            notices.push_back({{"frame", item.frame}, {"after", before}, {"notice", NameOf(item.notice)}});
        } else {
            timeline.Add(item.frame, item.event);
            ++before;
        }
    }
    json events = json::parse(timeline.SaveJson())["events"];
    const json out{{"session", kFormat},
                   {"build", build.empty() ? BuildVersion() : build},
                   {"seed", seed},
                   {"screen", json::array({screenWidth, screenHeight})},
                   {"options", options},
                   {"deltas", deltas},
                   {"events", std::move(events)},
                   {"notices", std::move(notices)}};
    return out.dump() + "\n";
}

bool SessionRecording::Read(std::string_view text, std::string_view buildVersion, SessionRecording& out,
                            std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value and ends in an
    // ordinary error.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return error = "not a recorded session (no JSON object)", false;
    int64_t format = 0;
    if (!Integer(root, "session", 1, INT32_MAX, format)) return error = "not a recorded session", false;
    if (format != kFormat)
        return error = "a recorded session of format " + std::to_string(format) + ", this build reads " +
                       std::to_string(kFormat),
               false;
    auto build = root.find("build");
    if (build == root.end() || !build->is_string()) return error = "the recording names no build", false;
    if (*build != buildVersion)
        return error = "recorded by build " + build->get<std::string>() + ", this is build " +
                       std::string(buildVersion),
               false;
    // Everything is gathered in a local recording and moved to `out` only at the end, so a failed
    // read leaves the caller's recording as it was.
    SessionRecording r;
    r.build = build->get<std::string>();
    int64_t seed = 0;
    if (!Integer(root, "seed", 0, UINT32_MAX, seed)) return error = "the recording's seed is missing or bad", false;
    r.seed = static_cast<uint32_t>(seed);
    auto screen = root.find("screen");
    // The order of the tests matters: the array and its size are checked before its elements are
    // indexed, and their kind before they are compared.
    if (screen == root.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer() || (*screen)[0] < 1 || (*screen)[0] > GameArgs::MaxScreenSide ||
        (*screen)[1] < 1 || (*screen)[1] > GameArgs::MaxScreenSide)
        return error = "the recording's screen is missing or bad", false;
    r.screenWidth = (*screen)[0].get<int32_t>();
    r.screenHeight = (*screen)[1].get<int32_t>();
    auto options = root.find("options");
    if (options == root.end() || !options->is_object()) return error = "the recording has no options", false;
    if (!OptionsValid(*options, error)) return false;
    r.options = *options;
    auto deltas = root.find("deltas");
    // At least one delta is required because DeltaSource indexes with size() - 1, which would wrap
    // around on an empty list.
    if (deltas == root.end() || !deltas->is_array() || deltas->empty())
        return error = "the recording has no frames", false;
    r.deltas.reserve(deltas->size());
    for (const json& d : *deltas) {
        if (!d.is_number_integer() || d < 0 || d > kMaxDeltaMicros)
            return error = "a frame's delta is not a whole number of microseconds in range", false;
        r.deltas.push_back(d.get<int64_t>());
    }
    const auto frames = static_cast<int64_t>(r.deltas.size());
    auto events = root.find("events");
    auto notices = root.find("notices");
    if (events == root.end() || !events->is_array() || notices == root.end() || !notices->is_array())
        return error = "the recording has no events or notices", false;
    engine::InputTimeline timeline;
    if (!timeline.LoadJson(json{{"events", *events}}.dump())) return error = "a recorded input event is bad", false;
    // The events, with each notice after the first `after` events of its frame.
    auto notice = notices->begin();
    int64_t lastNoticeFrame = 0, lastAfter = 0;
    // Takes the notices due once `before` events of `frame` have been placed, and stops at the
    // first that belongs later. False means a bad notice, with `error` set.
    auto takeNotices = [&](int64_t frame, int64_t before) -> bool {
        while (notice != notices->end()) {
            int64_t f = 0, after = 0;
            if (!notice->is_object() || !Integer(*notice, "frame", 1, frames, f) ||
                !Integer(*notice, "after", 0, INT32_MAX, after))
                return error = "a notice has no frame of the recording or no \"after\"", false;
            // Only one pass is made over the notices, so they must already be sorted by frame and
            // then by count; equal pairs are allowed and keep their order.
            if (f < lastNoticeFrame || (f == lastNoticeFrame && after < lastAfter))
                return error = "the notices are out of order", false;
            if (f > frame || (f == frame && after > before)) return true;  // a later one
            if (f == frame && after < before) return error = "a notice comes after events it does not count", false;
            // One of an earlier frame is left only when it counts more events than that frame has.
            if (f < frame && (after != 0 || timeline.Frames().count(f) != 0))
                return error = "a notice counts more events than its frame has", false;
            auto name = notice->find("notice");
            const char* known = nullptr;
            Notice kind = Notice::Quit;
            for (const auto& [n, text] : NoticeNames)
                if (name != notice->end() && name->is_string() && *name == text) known = text, kind = n;
            if (!known) return error = "unknown notice", false;
            r.items.push_back({.frame = f, .isNotice = true, .notice = kind});
            lastNoticeFrame = f;
            lastAfter = after;
            ++notice;
        }
        return true;
    };
    for (const auto& [frame, list] : timeline.Frames()) {
        if (frame < 1 || frame > frames) return error = "an input event lies outside the recording's frames", false;
        int64_t before = 0;
        // Notices of earlier frames, and of this one before its first event.
        if (!takeNotices(frame, 0)) return false;
        for (const engine::InputEvent& e : list) {
            r.items.push_back({.frame = frame, .isNotice = false, .event = e});
            ++before;
            if (!takeNotices(frame, before)) return false;
        }
    }
    // Notices after the last event are still waiting. Their frames are at most `frames`, so asking
    // for one frame more makes each of them count as earlier, to be taken or refused.
    if (!takeNotices(frames + 1, 0)) return false;
    out = std::move(r);
    return true;
}

// The interval starts at construction, so the first periodic write comes no sooner than kInterval
// after `now`.
SessionRecorder::SessionRecorder(std::string path, SessionRecording& recording, Clock::time_point now)
    : path_(std::move(path)), recording_(recording), written_(now) {}

// Call it once per frame, after the frame's items were added: the new delta is what lets Write
// include them. True also means that no write was due; false means that a write failed.
bool SessionRecorder::EndFrame(int64_t deltaMicros, Clock::time_point now) {
    recording_.deltas.push_back(deltaMicros);
    if (now - written_ < kInterval) return true;
    // Set before writing, so after a failure the next attempt waits a full interval instead of
    // coming every frame.
    written_ = now;
    return Write();
}

bool SessionRecorder::Write() {
    if (const engine::IoStatus written = engine::File::WriteAllText(path_, recording_.Write()); !written) {
        engine::Log::Errorf("game: cannot write the recording {}: {}", path_, written.error);
        return false;
    }
    return true;
}

SessionReplay::SessionReplay(const SessionRecording& recording) : recording_(recording) {}

SessionReplay::~SessionReplay() {
    // The hook captures `this`, so it must go before the object does. The comparison with the
    // current engine avoids calling through a pointer to one that has since been replaced.
    if (engine_ && engine::Engine::Current() == engine_) engine_->RemoveHook(hook_);
}

std::function<int64_t()> SessionReplay::DeltaSource() const {
    // The function refers to the recording without copying it, so the recording must outlive it.
    // Each function made here counts from the first delta, and past the end the last one repeats:
    // with three deltas the fourth call uses index 2 again.
    return [&r = recording_, i = size_t{0}]() mutable {
        const int64_t d = r.deltas[std::min(i, r.deltas.size() - 1)];
        ++i;
        return d;
    };
}

// An engine must be current by now, otherwise nothing is hooked and no items are fed. Attach once:
// hook_ remembers a single hook for the destructor to remove.
void SessionReplay::Attach() {
    engine_ = engine::Engine::Current();
    if (!engine_) return;
    // Where the window's pump hands on its events: first in the frame.
    hook_ = engine_->AddHook(engine::Phase::Clocks, INT_MIN / 2, [this] { Feed(); });
}

void SessionReplay::Feed() {
    const int64_t frame = engine::Time::FrameCount();
    const std::vector<SessionRecording::Item>& items = recording_.items;
    // Earlier frames are included so that the cursor gets past them: if the engine goes from frame
    // 5 to 7, the items of frame 6 are consumed and dropped. Testing for the equal frame alone
    // would leave the cursor stuck there.
    while (next_ < items.size() && items[next_].frame <= frame) {
        const SessionRecording::Item& item = items[next_++];
        if (item.frame < frame) continue;  // frames the engine did not run
        if (!item.isNotice) {
            engine::Input::Timeline().Add(frame, item.event);
            continue;
        }
        // Notices act on the engine at once, while input events are only added to the timeline
        // under the current frame.
        switch (item.notice) {
            case Notice::FocusLost: engine_->NotifyFocus(false); break;
            case Notice::FocusGained: engine_->NotifyFocus(true); break;
            case Notice::Paused: engine_->NotifyPause(true); break;
            case Notice::Resumed: engine_->NotifyPause(false); break;
            case Notice::Quit: engine_->Quit(); break;
        }
    }
}
