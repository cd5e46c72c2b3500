/*
 * Plays tweens and sequences as nodes held by one TweenSystem and reached through handles made of
 * a slot index and a serial. Pass hands the frame's time step to Advance for the root nodes; Goto
 * moves a playhead and runs callbacks, Body works out loops, and then Apply writes a value or
 * Timeline calls Goto for a sequence's children. Callbacks may kill or complete what is running,
 * so these steps return false to unwind at once. Dead nodes leave roots_ in Compact, outside a
 * pass. Time is kept in whole microseconds, so loop and end comparisons are exact.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenValue.h"

namespace engine {

namespace detail {

using TweenCallbackPtr = std::shared_ptr<const TweenCallback>;
struct TweenNode;

// One element of a sequence's timeline: a nested tween or a callback.
struct TweenEntry {
    // Microseconds from the start of the sequence's timeline, its delay not included.
    int64_t at = 0;
    std::shared_ptr<TweenNode> tween;
    TweenCallbackPtr callback;
};

// State of one tween, delayed call or sequence. Compact recycles a node by assigning Node{}, so a
// new field needs a default that suits a fresh tween.
struct TweenNode {
    uint32_t index = 0;
    // Tells apart successive users of the same slot; a handle resolves only while its serial
    // matches.
    uint32_t serial = 0;
    bool alive = true;
    bool isSequence = false;
    std::unique_ptr<detail::TweenValue> value;  // null for sequences and delayed calls

    // Settings.
    int64_t duration = 0;  // one loop; a sequence's timeline length
    int64_t delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 infinite
    LoopType loopType = LoopType::Restart;
    TweenTime time = TweenTime::Game;
    bool autoKill = true;
    bool relative = false;
    bool paused = false;
    std::string id;
    // Compared by address and not dereferenced here, so it may point to anything.
    const void* target = nullptr;
    // A null id means no link; otherwise the tween ends when the object no longer resolves.
    ObjectId link;
    TweenCallbackPtr onStart, onUpdate, onComplete, onKill;

    // Playhead. position is local time with the delay; -1 is "before the start" of
    // a nested tween whose sequence has not reached it.
    int64_t position = 0;
    bool started = false;   // start value read, OnStart called
    bool atEnd = false;     // rendered at its very end (its completion ran)
    bool complete = false;  // root tweens: finished
    uint32_t epoch = 0;     // bumped by Complete so an update running below it stops

    // Sequences.
    TweenNode* parent = nullptr;
    std::vector<TweenEntry> entries;  // in order of addition
    int64_t lastAt = 0;               // start of the element added last (Join)
    int64_t intervalEnd = 0;          // end of the appended intervals
    // Kept apart from position because loops and yoyo map many positions to one timeline time.
    int64_t timeline = 0;             // last rendered timeline time
};

}  // namespace detail

namespace {

using CallbackPtr = detail::TweenCallbackPtr;
using Node = detail::TweenNode;
using Entry = detail::TweenEntry;

// A quarter of the range leaves room for sums: a start time plus a child's total, both at most
// kInfinite, cannot overflow before Relayout clamps the result.
constexpr int64_t kInfinite = std::numeric_limits<int64_t>::max() / 4;

// Rounds to the nearest microsecond, so 0.5 becomes 500000. Infinity and huge values become
// kInfinite.
int64_t ToMicros(float seconds) {
    if (!(seconds > 0.0f)) return 0;  // negatives and NaN
    double us = static_cast<double>(seconds) * 1e6;
    return us >= static_cast<double>(kInfinite) ? kInfinite : static_cast<int64_t>(std::llround(us));
}
float ToSeconds(int64_t micros) {
    return micros >= kInfinite ? std::numeric_limits<float>::infinity() : static_cast<float>(micros * 1e-6);
}
// An empty callback becomes a null pointer, so a pointer check is enough before a call.
CallbackPtr Wrap(TweenCallback cb) { return cb ? std::make_shared<const TweenCallback>(std::move(cb)) : nullptr; }

// Gives -1 for endless, otherwise at least 1 for the loop counts the setters store. Code that
// divides or multiplies by loops must go through here and not read n.loops.
int EffectiveLoops(const Node& n) {
    if (n.loops == 0) return 1;
    if (n.loops < 0 && n.duration <= 0) return 1;  // an empty infinite loop would never end
    return n.loops;
}

// The delay counts once, not per loop: a delay of 0.5 s with 3 loops of 2 s makes 6.5 s, or
// 6500000.
int64_t Total(const Node& n) {
    int loops = EffectiveLoops(n);
    if (loops < 0) return kInfinite;
    // Compares by division, because the product of loops and duration could overflow before it is
    // checked.
    if (n.duration > 0 && n.duration > (kInfinite - n.delay) / loops) return kInfinite;
    return n.delay + static_cast<int64_t>(loops) * n.duration;
}

struct LoopPos {
    int64_t loop;
    int64_t local;
};

// Body time (delay excluded) -> loop index and time inside that loop.
LoopPos Split(const Node& n, int64_t p) {
    // The exact end belongs to the last loop, not to the start of another. With 3 loops of 2 s, 4
    // s gives loop 2 at 0 s, while 6 s gives loop 2 at 2 s, so the end value is shown.
    int loops = EffectiveLoops(n);
    if (n.duration <= 0) return {loops > 0 ? loops - 1 : 0, 0};
    if (loops > 0 && p >= static_cast<int64_t>(loops) * n.duration) return {loops - 1, n.duration};
    return {p / n.duration, p % n.duration};
}

bool LinkAlive(const Node& n) { return n.link.IsNull() || ObjectTable::Resolve(n.link) != nullptr; }

// A node that is no sequence and has no value is a delayed call.
const char* KindName(const Node& n) { return n.isSequence ? "sequence" : (n.value ? "tween" : "call"); }

}  // namespace

// The per-engine tween state: handles, root tweens, the Tweens phase.
class TweenSystem final : public EngineModule {
public:
    TweenSystem();
    ~TweenSystem() override;

    static TweenSystem* Current() { return current_; }
    // Used where a tween is created. With no engine it logs and returns null, and the factories
    // then hand back an empty handle; the kill and query functions use Current instead.
    static TweenSystem* Ensure() {
        if (current_) return current_;
        Engine* e = Engine::Current();
        if (!e) {
            Log::Error("Tweens: no engine is running; the tween is not created");
            return nullptr;
        }
        return &e->Module<TweenSystem>();
    }
    // Null for an empty handle, a killed tween or a slot since reused. Handle methods start here,
    // which makes stale handles harmless to call.
    static Node* Find(const Tween& t) { return current_ ? current_->Resolve(t.index_, t.serial_) : nullptr; }
    static Tween HandleOf(const Node& n) {
        Tween t;
        t.index_ = n.index;
        t.serial_ = n.serial;
        return t;
    }
    static Sequence SequenceOf(const Node& n) {
        Sequence s;
        s.index_ = n.index;
        s.serial_ = n.serial;
        return s;
    }

    Node& Create(std::unique_ptr<detail::TweenValue> value, int64_t duration, bool isSequence);
    void Add(Node& seq, const Tween& child, int64_t at, const char* what);
    void AddCallback(Node& seq, int64_t at, TweenCallback cb);
    void AddInterval(Node& seq, int64_t length);
    void Relayout(Node* seq);
    bool Open(Node& seq, const char* what);

    void Complete(Node& n, bool kill);
    void Destroy(Node& n, bool runOnKill);
    int KillMatching(bool complete, const std::function<bool(const Node&)>& match);
    int ActiveCount() const;
    // Looks at roots alone: a tween nested in a sequence is not found by its own target, while one
    // still waiting out its delay is.
    bool IsTweening(const void* target) const {
        for (const auto& n : roots_)
            if (n->alive && !n->parent && n->target == target && !n->paused && !n->complete) return true;
        return false;
    }

private:
    // What an update runs for: the root and the epoch it started in.
    struct Run {
        // Holding the root keeps its memory valid even if a callback destroys it in the middle of
        // the update.
        std::shared_ptr<Node> root;
        uint32_t epoch;
        // False once the root was killed, or completed by a nested call that raised the epoch; the
        // older update must then touch nothing more.
        bool Ok() const { return root->alive && root->epoch == epoch; }
    };

    Node* Resolve(uint32_t index, uint32_t serial) const {
        if (index == 0 || index >= slots_.size()) return nullptr;
        Node* n = slots_[index].get();
        return n && n->serial == serial ? n : nullptr;
    }
    // Reads the slot, so it must be called while the node is alive, before Destroy empties the
    // slot.
    std::shared_ptr<Node> Shared(const Node& n) const { return slots_[n.index]; }
    // Pausing, completion and killing are decided at the root, however deep the node is nested.
    static Node& RootOf(Node& n) {
        Node* r = &n;
        while (r->parent) r = r->parent;
        return *r;
    }

    void Pass();
    void Advance(const std::shared_ptr<Node>& node, int64_t gameDelta, int64_t unscaledDelta);
    bool Fire(const CallbackPtr& cb, const Run& run);
    bool Goto(Node& n, int64_t t, bool silent, Run& run);
    bool Body(Node& n, int64_t fromP, int64_t toP, bool fresh, bool silent, Run& run);
    bool Timeline(Node& n, int64_t to, bool inclusiveStart, bool silent, Run& run);
    bool Apply(Node& n, int64_t p, Run& run);
    // A template, not a std::function: the setters' captures would not fit its own room.
    template <class Fn>
    void Guarded(const char* what, Fn&& fn);
    void Compact();
    void WriteDump(nlohmann::json& section) const;

    static inline TweenSystem* current_ = nullptr;
    static inline uint32_t nextSerial_ = 0;  // process-wide: handles of an old engine never resolve
    Engine* engine_;
    Engine::HookId hook_ = 0;
    std::vector<std::shared_ptr<Node>> slots_ = std::vector<std::shared_ptr<Node>>(1);  // 0 is null
    // Slot numbers ready for reuse; the new serial given in Create keeps old handles from
    // resolving to the new tween.
    std::vector<uint32_t> free_;
    std::vector<std::shared_ptr<Node>> roots_;  // may hold dead or nested nodes until compacted
    // Dead root nodes nobody else held, reset for the next Create: a fight starts tweens and
    // delayed calls every frame.
    std::vector<std::shared_ptr<Node>> spare_;
    static constexpr size_t kSpareMax = 64;
    // Above zero while Pass walks roots_ by index; compacting then would shift the entries under
    // it.
    int passDepth_ = 0;
};

TweenSystem::TweenSystem() : engine_(Engine::Current()) {
    current_ = this;
    hook_ = engine_->AddHook(Phase::Tweens, 0, [this] { Pass(); });
    // The section goes through current_ and does not capture this, so after the system is gone it
    // writes nothing.
    engine_->AddDumpSection("tweens", [](nlohmann::json& section) {
        if (current_) current_->WriteDump(section);
    });
}

TweenSystem::~TweenSystem() {
    // The engine is closing: every tween goes without callbacks.
    for (auto& s : slots_)
        if (s) s->alive = false;
    roots_.clear();
    slots_.clear();
    engine_->RemoveHook(hook_);
    current_ = nullptr;
}

// Takes a recycled node if there is one, gives it a fresh serial and a slot, and lists it as a
// root. The returned reference survives growth of the vectors, because nodes are allocated one by
// one.
Node& TweenSystem::Create(std::unique_ptr<detail::TweenValue> value, int64_t duration, bool isSequence) {
    std::shared_ptr<Node> node;
    if (spare_.empty()) {
        node = std::make_shared<Node>();
    } else {
        node = std::move(spare_.back());
        spare_.pop_back();
    }
    // Skips 0 when the counter wraps, so no live node has serial 0.
    if (++nextSerial_ == 0) ++nextSerial_;
    node->serial = nextSerial_;
    if (!free_.empty()) {
        node->index = free_.back();
        free_.pop_back();
    } else {
        node->index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    node->value = std::move(value);
    node->duration = duration;
    node->isSequence = isSequence;
    if (isSequence) node->ease = Ease::Linear;
    slots_[node->index] = node;
    // Starts out as a root even if it is to be nested; Add sets its parent, and Compact later
    // takes it off this list.
    roots_.push_back(node);
    return *node;
}

// User code never throws through the frame loop: logged, and the tween goes on.
template <class Fn>
void TweenSystem::Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Tweens: {} threw", what));
        Log::Exception(e);
    } catch (...) {
        Log::Error(fmt::format("Tweens: {} threw a non-standard exception", what));
    }
}

// Runs the callback, if any, and reports whether the update may go on. Callers must return at once
// on false.
bool TweenSystem::Fire(const CallbackPtr& cb, const Run& run) {
    if (cb) {
        CallbackPtr keep = cb;  // the callback may replace itself
        Guarded("a callback", *keep);
    }
    return run.Ok();
}

void TweenSystem::Pass() {
    const int64_t game = ToMicros(Time::DeltaTime());
    const int64_t unscaled = ToMicros(Time::UnscaledDeltaTime());
    ++passDepth_;
    // Tweens created by callbacks of this pass wait for the next one.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a callback may add to roots_ and move its storage.
        std::shared_ptr<Node> node = roots_[i];
        Advance(node, game, unscaled);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

// Drops dead and nested nodes from roots_ and recycles dead ones that nobody else holds. Nested
// ones live on through their sequence's entries. Must not run during a pass.
void TweenSystem::Compact() {
    ScratchList<std::shared_ptr<Node>> held;
    std::vector<std::shared_ptr<Node>>& dead = *held;
    // Only roots_ holds it: no run, handle or sequence can reach it any more.
    for (std::shared_ptr<Node>& n : roots_)
        if (!n->alive && !n->parent && n.use_count() == 1) dead.push_back(std::move(n));
    // The null test removes entries whose pointer was moved to the dead list just above.
    std::erase_if(roots_, [](const std::shared_ptr<Node>& n) { return !n || !n->alive || n->parent; });
    // Reset once out of the list: a callback's captures may start a tween as they go.
    for (std::shared_ptr<Node>& n : dead) {
        *n = Node{};
        // Beyond the limit the node is simply freed when the list lets go of it.
        if (spare_.size() < kSpareMax) spare_.push_back(std::move(n));
    }
}

// Moves one root by the frame's time on its chosen clock. A dead link ends the tween without
// OnKill, whereas a normal finish with autoKill runs it.
void TweenSystem::Advance(const std::shared_ptr<Node>& node, int64_t gameDelta, int64_t unscaledDelta) {
    Node& n = *node;
    if (!n.alive || n.parent || n.paused || n.complete) return;
    if (!LinkAlive(n)) {
        Destroy(n, false);
        return;
    }
    const int64_t d = n.time == TweenTime::Game ? gameDelta : unscaledDelta;
    // A tween not yet started goes on even with a zero step, so it can read its start and show its
    // first value while time is frozen.
    if (d <= 0 && n.started) return;  // frozen (time scale 0)
    const int64_t total = Total(n);
    // Stops at the total without overshooting: at 0.9 s of 1 s, a step of 0.2 s lands on 1 s.
    // Comparing with total - d avoids adding to a value near the limit.
    const int64_t t = n.position >= total - d ? total : n.position + d;
    Run run{node, n.epoch};
    if (!Goto(n, t, false, run)) return;
    if (n.complete && n.autoKill) Destroy(n, true);
}

// Moves a tween's playhead to local time t and renders it: start, value,
// OnUpdate, completion. False when the root stopped meanwhile (killed, completed
// from a callback, or its link died); the caller then stops at once.
bool TweenSystem::Goto(Node& n, int64_t t, bool silent, Run& run) {
    const int64_t total = Total(n);
    t = std::clamp<int64_t>(t, -1, total);
    if (!LinkAlive(n)) {
        Destroy(RootOf(n), false);
        return false;
    }
    const int64_t prev = n.position;
    // Set before any callback, so Elapsed called from one already gives the new time.
    n.position = t;
    if (t < n.delay) {
        // Back before the start: a started tween shows its start value again.
        n.atEnd = false;
        // If it had not begun or was still in its delay, nothing has been shown that needs taking
        // back.
        if (!n.started || prev < n.delay) return true;
        return n.isSequence ? Body(n, prev - n.delay, 0, false, silent, run) : Apply(n, 0, run);
    }
    // True when the playhead enters the body from before it; callbacks at timeline time 0 then
    // count as passed.
    const bool fresh = !n.started || prev < n.delay;
    if (!n.started) {
        n.started = true;
        // The start is read as late as possible, after the delay and after earlier tweens of a
        // sequence have written, and before OnStart runs.
        if (n.value) Guarded("a tween getter", [&] { n.value->Capture(n.relative); });
        if (!silent && !Fire(n.onStart, run)) return false;
    }
    if (!Body(n, fresh ? 0 : prev - n.delay, t - n.delay, fresh, silent, run)) return false;
    if (!silent && !Fire(n.onUpdate, run)) return false;
    const bool end = t >= total;
    // Silent moves and moves short of the end just record the state. Leaving the end clears atEnd,
    // so a nested tween completes again in the next loop of its sequence.
    if (silent || !end) {
        n.atEnd = end;
    } else if (!n.atEnd) {
        n.atEnd = true;
        // Set ahead of OnComplete so that the callback sees a finished tween. A nested one is not
        // marked, because its sequence may play it again.
        if (!n.parent) n.complete = true;
        if (!Fire(n.onComplete, run)) return false;
    }
    return true;
}

// Writes a value tween at body time p.
bool TweenSystem::Apply(Node& n, int64_t p, Run& run) {
    if (!n.value) return true;
    if (!LinkAlive(n)) {  // OnStart may have destroyed it
        Destroy(RootOf(n), false);
        return false;
    }
    LoopPos at = Split(n, p);
    // With loops of 2 s, body time 5 s is loop 2 at 1 s, a fraction of 0.5. A zero duration counts
    // as fraction 1, which avoids dividing by zero.
    float frac = n.duration > 0 ? static_cast<float>(static_cast<double>(at.local) / static_cast<double>(n.duration))
                                : 1.0f;
    // Odd loops run back. Reversing before easing makes the way back retrace the way out: 0.75
    // becomes 0.25 and is eased as 0.25.
    if (n.loopType == LoopType::Yoyo && (at.loop & 1)) frac = 1.0f - frac;
    const float eased = Evaluate(n.ease, frac);
    // The number of loops already done, by which the value is carried on beyond its end.
    const int64_t increments = n.loopType == LoopType::Incremental ? at.loop : 0;
    Guarded("a tween setter", [&] { n.value->Apply(eased, increments); });
    return run.Ok();
}

// Moves a tween's body from fromP to toP. Value tweens only need the end point;
// sequences walk their loops so every callback and nested completion on the way
// runs, in order.
bool TweenSystem::Body(Node& n, int64_t fromP, int64_t toP, bool fresh, bool silent, Run& run) {
    if (!n.isSequence) return Apply(n, toP, run);
    const int64_t d = n.duration;
    const bool yoyo = n.loopType == LoopType::Yoyo;
    // Maps loop time to timeline time. In a yoyo sequence of 3 s, 1 s into loop 1 is timeline time
    // 2 s.
    auto tl = [&](int64_t loop, int64_t x) { return yoyo && (loop & 1) ? d - x : x; };
    LoopPos a = fresh ? LoopPos{0, 0} : Split(n, fromP);
    LoopPos b = Split(n, toP);
    if (fresh) n.timeline = 0;
    const bool forward = b.loop > a.loop || (b.loop == a.loop && b.local >= a.local);
    if (forward) {
        // Going from loop 0 to loop 10 in one step, the loop after 0 becomes 9, so 9 and 10 are
        // played and the callbacks of loops 1 to 8 are left out.
        for (int64_t loop = a.loop; loop <= b.loop; ++loop) {
            if (loop != a.loop) {
                // Many short loops in one frame: skip to the last two.
                if (b.loop - loop > 2) loop = b.loop - 1;
                // A new loop starts where it starts (Restart rewinds silently).
                if (n.timeline != tl(loop, 0) && !Timeline(n, tl(loop, 0), false, true, run)) return false;
            }
            const int64_t to = loop == b.loop ? b.local : d;
            // Restart and Incremental loops run callbacks at time 0 again in each new loop. A yoyo
            // turn does not, since the loop before has just run the callback at that point.
            const bool inclusive = loop == a.loop ? fresh : !yoyo;
            if (!Timeline(n, tl(loop, to), inclusive, silent, run)) return false;
        }
    } else {
        for (int64_t loop = a.loop; loop >= b.loop; --loop) {
            if (loop != a.loop) {
                // The mirror of the forward skip: from loop 10 back to 0, loop 9 becomes 1, and
                // then 1 and 0 are played.
                if (loop - b.loop > 2) loop = b.loop + 1;
                if (n.timeline != tl(loop, d) && !Timeline(n, tl(loop, d), false, true, run)) return false;
            }
            const int64_t to = loop == b.loop ? b.local : 0;
            if (!Timeline(n, tl(loop, to), false, silent, run)) return false;
        }
    }
    return true;
}

// Moves a sequence's timeline from where it is to `to`: nested tweens are moved
// in timeline order (reverse order going back, so earlier tweens of the same
// property win), and callbacks passed over run, in either direction. A callback
// exactly at the starting point runs only with inclusiveStart.
bool TweenSystem::Timeline(Node& n, int64_t to, bool inclusiveStart, bool silent, Run& run) {
    const int64_t from = n.timeline;
    // Stored before the visits, so a move started from a callback begins at the new time.
    n.timeline = to;
    auto visit = [&](size_t i) {
        Entry e = n.entries[i];  // a copy: callbacks may add entries
        if (e.callback) {
            // Forward covers times after from up to and including to; backward covers to up to but
            // not including from. A callback at 1 s runs on a step from 0.5 s to 1 s and not again
            // on the step from 1 s to 1.5 s.
            bool passed = to >= from ? (e.at <= to && (e.at > from || (inclusiveStart && e.at == from)))
                                     : (e.at >= to && e.at < from);
            return silent || !passed || Fire(e.callback, run);
        }
        Node& c = *e.tween;
        // Time inside the child. For a child of 1 s placed at 2 s, timeline 0.5 s gives -1, 2.25 s
        // gives 0.25 s and 4 s gives 1 s. The -1 keeps "not reached" apart from "at its start".
        const int64_t ct = std::clamp<int64_t>(to - e.at, -1, Total(c));
        // A child that does not move is not rendered, so a finished tween does not overwrite a
        // later one on the same property.
        if (ct == c.position) return true;
        return Goto(c, ct, silent, run);
    };
    if (to >= from) {
        // The size is read again at each step because a callback may append entries.
        for (size_t i = 0; i < n.entries.size(); ++i)
            if (!visit(i)) return false;
    } else {
        for (size_t i = n.entries.size(); i-- > 0;)
            if (!visit(i)) return false;
    }
    return run.Ok();
}

// Jumps to the end with all callbacks and then destroys the node if asked to or if autoKill is
// set. A paused tween can be completed as well. One that is already complete skips the jump.
void TweenSystem::Complete(Node& n, bool kill) {
    if (n.parent) {
        Log::Warning("Tweens: a tween inside a sequence is controlled by its sequence; call ignored");
        return;
    }
    std::shared_ptr<Node> node = Shared(n);
    if (!LinkAlive(n)) {
        Destroy(n, false);
        return;
    }
    if (!n.complete) {
        if (EffectiveLoops(n) < 0) {
            // An infinite tween ends with its current loop.
            int64_t loop = n.started && n.position >= n.delay ? Split(n, n.position - n.delay).loop : 0;
            n.loops = static_cast<int>(std::min<int64_t>(loop + 1, std::numeric_limits<int>::max()));
        }
        // Raised before the new Run is made: an update below this call holds the old epoch and
        // stops, while this one goes on.
        ++n.epoch;
        Run run{node, n.epoch};
        if (!Goto(n, Total(n), false, run)) return;
    }
    if ((kill || n.autoKill) && n.alive) Destroy(n, true);
}

// Marks the node and everything nested in it dead and frees their slots, so handles stop resolving
// at once. The node stays in roots_ until Compact. Only the OnKill of the node passed in can run,
// not those of nested tweens.
void TweenSystem::Destroy(Node& n, bool runOnKill) {
    if (!n.alive) return;
    std::shared_ptr<Node> keep = Shared(n);
    // Depth-first over the nested tweens; memory goes with the last reference.
    ScratchList<Node*> held;
    std::vector<Node*>& stack = *held;
    stack.push_back(&n);
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        if (!x->alive) continue;
        x->alive = false;
        slots_[x->index].reset();
        free_.push_back(x->index);
        for (Entry& e : x->entries)
            if (e.tween) stack.push_back(e.tween.get());
    }
    // Comes last, when the handles are already dead, so the callback cannot reach this tween
    // again.
    if (runOnKill && keep->onKill) {
        CallbackPtr cb = keep->onKill;
        Guarded("an OnKill callback", *cb);
    }
}

// Matches roots alone, so a nested tween is not found by its id or target. With complete set the
// victims run to their end first, otherwise they go without callbacks.
int TweenSystem::KillMatching(bool complete, const std::function<bool(const Node&)>& match) {
    // Collected first, since callbacks run while killing may add to roots_.
    std::vector<std::shared_ptr<Node>> victims;
    for (const auto& n : roots_)
        if (n->alive && !n->parent && match(*n)) victims.push_back(n);
    int count = 0;
    for (const auto& n : victims) {
        if (!n->alive) continue;  // killed by an earlier one's callbacks
        ++count;
        if (complete) Complete(*n, true);
        else Destroy(*n, false);
    }
    if (passDepth_ == 0) Compact();
    return count;
}

// Paused tweens count, and so do finished ones kept by SetAutoKill(false).
int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto& n : roots_)
        if (n->alive && !n->parent) ++count;
    return count;
}

// Recomputes the length from the entries, then goes up, because a longer child may lengthen the
// sequence that holds it.
void TweenSystem::Relayout(Node* seq) {
    for (Node* s = seq; s; s = s->parent) {
        // Starting from the interval end keeps a trailing pause that no entry reaches.
        int64_t d = s->intervalEnd;
        for (const Entry& e : s->entries) d = std::max(d, e.tween ? e.at + Total(*e.tween) : e.at);
        s->duration = std::min(d, kInfinite);
    }
}

// A sequence takes additions until it plays past its first loop (a nested one:
// until its root starts).
bool TweenSystem::Open(Node& seq, const char* what) {
    Node& root = RootOf(seq);
    // After the first loop a later addition would change the length of loops already played and so
    // shift the playhead.
    const bool open = seq.parent ? !root.started
                                 : (!root.complete && (!root.started || root.position - root.delay < root.duration));
    if (!open) Log::Error(fmt::format("Sequence {}: the sequence is past its first loop; dropped", what));
    return open;
}

void TweenSystem::Add(Node& seq, const Tween& child, int64_t at, const char* what) {
    Node* c = Find(child);
    if (!c) {
        Log::Error(fmt::format("Sequence {}: the tween is null or already killed", what));
        return;
    }
    if (!Open(seq, what)) return;  // the tween plays on its own
    bool cycle = false;
    // Walks from the sequence up to its root; meeting the child on the way means that it is the
    // sequence itself or one that contains it.
    for (Node* p = &seq; p; p = p->parent) cycle |= p == c;
    // A position above 0 also rules out a tween that is still waiting out its delay.
    if (cycle || c->parent || c->started || c->position > 0) {
        Log::Error(fmt::format("Sequence {}: the tween is started, nested already, or this sequence", what));
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        c->loops = 1;
    }
    c->parent = &seq;
    // Before the start, so that reaching even time 0 counts as a move and starts the child.
    c->position = -1;
    seq.entries.push_back({at, Shared(*c), nullptr});
    seq.lastAt = at;
    Relayout(&seq);
}

void TweenSystem::AddCallback(Node& seq, int64_t at, TweenCallback cb) {
    if (!Open(seq, "callback")) return;
    seq.entries.push_back({at, nullptr, Wrap(std::move(cb))});
    // Callbacks count as the last element too: a Join after one starts at the callback's time.
    seq.lastAt = at;
    Relayout(&seq);
}

void TweenSystem::AddInterval(Node& seq, int64_t length) {
    if (!Open(seq, "AppendInterval")) return;
    // A Join after an interval starts where the interval begins, while an Append starts where it
    // ends. After 2 s of tweens an interval of 1 s gives lastAt 2 s and a length of 3 s.
    seq.lastAt = seq.duration;
    seq.intervalEnd = seq.duration + length;
    Relayout(&seq);
}

void TweenSystem::WriteDump(nlohmann::json& section) const {
    section["active"] = ActiveCount();
    auto& list = section["roots"] = nlohmann::json::array();
    for (const auto& n : roots_) {
        if (!n->alive || n->parent) continue;
        if (list.size() >= 64) break;
        // Times are written in seconds, and an endless tween has a total of -1.
        list.push_back({{"kind", KindName(*n)},
                        {"id", n->id},
                        {"position", n->position / 1e6},
                        {"total", Total(*n) >= kInfinite ? -1.0 : Total(*n) / 1e6},
                        {"unscaled", n->time != TweenTime::Game},
                        {"paused", n->paused}});
    }
}

// ---- Tween handles ----

bool Tween::IsActive() const { return TweenSystem::Find(*this) != nullptr; }

// Paused and complete are read at the root, which drives the nested ones. Waiting out a delay
// counts as playing.
bool Tween::IsPlaying() const {
    const Node* n = TweenSystem::Find(*this);
    if (!n) return false;
    while (n->parent) n = n->parent;
    return !n->paused && !n->complete;
}

// False once the tween is killed, so with autoKill on it is true just briefly, as in OnComplete.
bool Tween::IsComplete() const {
    const Node* n = TweenSystem::Find(*this);
    return n && (n->parent ? n->atEnd : n->complete);
}

float Tween::Duration(bool includeLoops) const {
    const Node* n = TweenSystem::Find(*this);
    if (!n) return 0.0f;
    return ToSeconds(includeLoops ? Total(*n) - n->delay : n->duration);
}

// Includes earlier loops but not the delay, during which it stays 0.
float Tween::Elapsed() const {
    const Node* n = TweenSystem::Find(*this);
    return n ? ToSeconds(std::max<int64_t>(0, n->position - n->delay)) : 0.0f;
}

int Tween::CompletedLoops() const {
    const Node* n = TweenSystem::Find(*this);
    if (!n || !n->started || n->position < n->delay) return 0;
    if (n->atEnd) return std::max(1, EffectiveLoops(*n));
    // Capped so that the count fits an int.
    return n->duration > 0 ? static_cast<int>(std::min<int64_t>((n->position - n->delay) / n->duration, 1 << 30)) : 0;
}

// The reference points into the node, which is reset for reuse after the tween ends, so copy the
// id to keep it.
const std::string& Tween::Id() const {
    static const std::string none;
    const Node* n = TweenSystem::Find(*this);
    return n ? n->id : none;
}

// Sequences ignore it and stay linear. Like the other setters it does nothing on a dead handle and
// returns the same handle for chaining.
Tween& Tween::SetEase(Ease ease) {
    if (Node* n = TweenSystem::Find(*this); n && !n->isSequence) n->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (Node* n = TweenSystem::Find(*this)) {
        n->delay = ToMicros(seconds);
        // The delay is part of the child's total, so the sequences around it must be measured
        // again.
        if (n->parent) TweenSystem::Current()->Relayout(n->parent);
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Node* n = TweenSystem::Find(*this)) {
        if (n->parent && loops < 0) {
            Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
            loops = 1;
        }
        // Any negative count is stored as -1, and 0 becomes 1.
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
        if (n->parent) TweenSystem::Current()->Relayout(n->parent);
    }
    return *this;
}
Tween& Tween::SetUpdate(TweenTime time) {
    // Advance reads the clock of roots alone, so on a nested tween this has no effect.
    if (Node* n = TweenSystem::Find(*this)) n->time = time;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Node* n = TweenSystem::Find(*this)) n->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Used when the start value is captured; later changes do nothing.
    if (Node* n = TweenSystem::Find(*this)) n->relative = relative;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (Node* n = TweenSystem::Find(*this)) n->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (Node* n = TweenSystem::Find(*this)) n->target = target;
    return *this;
}
// Converting through Object gives the same address as Kill and IsTweening compare with, whatever
// derived type the caller holds.
Tween& Tween::SetTarget(const Object* target) { return SetTarget(static_cast<const void*>(target)); }
Tween& Tween::SetLink(const Object* object) {
    // Passing null removes the link, including the one set from an owner.
    if (Node* n = TweenSystem::Find(*this)) n->link = object ? object->Id() : ObjectId{};
    return *this;
}
Tween& Tween::OnStart(TweenCallback callback) {
    // There is one slot per event, so a second call replaces the first callback.
    if (Node* n = TweenSystem::Find(*this)) n->onStart = Wrap(std::move(callback));
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (Node* n = TweenSystem::Find(*this)) n->onUpdate = Wrap(std::move(callback));
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (Node* n = TweenSystem::Find(*this)) n->onComplete = Wrap(std::move(callback));
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (Node* n = TweenSystem::Find(*this)) n->onKill = Wrap(std::move(callback));
    return *this;
}

// With complete the tween jumps to its end and OnComplete and OnKill run; without it the tween
// stops where it is and neither runs.
void Tween::Kill(bool complete) {
    Node* n = TweenSystem::Find(*this);
    if (!n) return;
    if (n->parent) {
        Log::Warning("Tweens: a tween inside a sequence is killed with its sequence; call ignored");
        return;
    }
    if (complete) TweenSystem::Current()->Complete(*n, true);
    else TweenSystem::Current()->Destroy(*n, false);
}

void Tween::Complete() {
    if (Node* n = TweenSystem::Find(*this)) TweenSystem::Current()->Complete(*n, false);
}

void Tween::Pause() {
    Node* n = TweenSystem::Find(*this);
    if (!n) return;
    if (n->parent) Log::Warning("Tweens: a tween inside a sequence pauses with its sequence; call ignored");
    else n->paused = true;
}

void Tween::Play() {
    Node* n = TweenSystem::Find(*this);
    if (!n) return;
    if (n->parent) Log::Warning("Tweens: a tween inside a sequence plays with its sequence; call ignored");
    else n->paused = false;
}

// ---- Sequences ----

namespace {
// Unlike the setters, building on a dead sequence is logged, since its tweens would otherwise be
// left out unnoticed.
Node* SequenceNode(const Sequence& s, const char* what) {
    Node* n = TweenSystem::Find(s);
    if (!n) Log::Error(fmt::format("Sequence {}: the sequence is null or already killed", what));
    return n;
}
}  // namespace

// Starts at the current length, which is the end of everything added so far, inserted elements and
// intervals included.
Sequence& Sequence::Append(Tween tween) {
    if (Node* n = SequenceNode(*this, "Append")) TweenSystem::Current()->Add(*n, tween, n->duration, "Append");
    return *this;
}
// After appending 2 s and then 1 s, a joined tween starts at 2 s, together with the second one.
Sequence& Sequence::Join(Tween tween) {
    if (Node* n = SequenceNode(*this, "Join")) TweenSystem::Current()->Add(*n, tween, n->lastAt, "Join");
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Node* n = SequenceNode(*this, "Insert")) TweenSystem::Current()->Add(*n, tween, ToMicros(atSeconds), "Insert");
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (Node* n = SequenceNode(*this, "AppendInterval")) TweenSystem::Current()->AddInterval(*n, ToMicros(seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Node* n = SequenceNode(*this, "AppendCallback"))
        TweenSystem::Current()->AddCallback(*n, n->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (Node* n = SequenceNode(*this, "InsertCallback"))
        TweenSystem::Current()->AddCallback(*n, ToMicros(atSeconds), std::move(callback));
    return *this;
}

// ---- Factories and kills ----

Tween detail::MakeTween(std::unique_ptr<TweenValue> value, float duration, const Object* owner) {
    TweenSystem* sys = TweenSystem::Ensure();
    if (!sys) return {};
    Node& n = sys->Create(std::move(value), ToMicros(duration), false);
    // The owner becomes both target and link; without one the tween runs until it ends or is
    // killed.
    if (owner) {
        n.target = owner;
        n.link = owner->Id();
    }
    return TweenSystem::HandleOf(n);
}

namespace {
template <class T>
Tween MakeValue(Tweens::Getter<T> get, Tweens::Setter<T> set, T end, float duration, const Object* owner) {
    return detail::MakeTween(std::make_unique<detail::ValueOf<T>>(std::move(get), std::move(set), end), duration,
                             owner);
}
}  // namespace

Tween Tweens::To(Getter<float> get, Setter<float> set, float end, float duration, const Object* owner) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, owner);
}
Tween Tweens::To(Getter<int> get, Setter<int> set, int end, float duration, const Object* owner) {
    return MakeValue<int>(std::move(get), std::move(set), end, duration, owner);
}
Tween Tweens::To(Getter<Color> get, Setter<Color> set, Color end, float duration, const Object* owner) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, owner);
}
Tween Tweens::To(Getter<Vector2> get, Setter<Vector2> set, Vector2 end, float duration, const Object* owner) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, owner);
}
Tween Tweens::To(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float duration, const Object* owner) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, owner);
}
Tween Tweens::To(Getter<Vector4> get, Setter<Vector4> set, Vector4 end, float duration, const Object* owner) {
    return MakeValue<Vector4>(std::move(get), std::move(set), end, duration, owner);
}

// An empty sequence has a total of 0 and finishes in its first pass, so fill it before then.
Sequence Tweens::NewSequence() {
    TweenSystem* sys = TweenSystem::Ensure();
    if (!sys) return {};
    return TweenSystem::SequenceOf(sys->Create(nullptr, 0, true));
}

// A tween without a value whose action sits in the OnComplete slot: setting OnComplete on the
// handle replaces the action, a plain kill drops it, and a kill with complete runs it.
Tween Tweens::DelayedCall(float seconds, TweenCallback action, bool ignoreTimeScale) {
    Tween t = detail::MakeTween(nullptr, seconds, nullptr);
    return t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(action));
}

int Tweens::KillAll(bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->KillMatching(complete, [](const Node&) { return true; }) : 0;
}

int Tweens::Kill(const void* target, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    // A null target would otherwise match all tweens that have none.
    if (!sys || !target) return 0;
    return sys->KillMatching(complete, [target](const Node& n) { return n.target == target; });
}

int Tweens::Kill(const Object* target, bool complete) { return Kill(static_cast<const void*>(target), complete); }

int Tweens::KillById(std::string_view id, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    // An empty id is refused for the same reason: it is the default of tweens without an id.
    if (!sys || id.empty()) return 0;
    return sys->KillMatching(complete, [id](const Node& n) { return n.id == id; });
}

int Tweens::ActiveCount() {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->ActiveCount() : 0;
}

bool Tweens::IsTweening(const void* target) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys || !target) return false;
    return sys->IsTweening(target);
}

bool Tweens::IsTweening(const Object* target) { return IsTweening(static_cast<const void*>(target)); }

}  // namespace engine
