/*
 * Folds queued input events into device state and publishes it once per frame for the static
 * queries. A hook in the input phase runs Snapshot, which drains the timeline up to the current
 * frame, hands each event to Apply, then derives touches, mouse movement, gyroscope values and
 * axis values in that order. Apply runs only inside Snapshot, so answers hold still between two
 * snapshots unless a setter steps in. Plain queries look for an existing module and fall back to
 * empty values, while setters and named-axis lookups create it on demand.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A second tap counts when it begins this soon after, and this near to, the end
// of the previous touch.
constexpr double MultiTapSeconds = 0.5;
constexpr float MultiTapPixels = 50.0f;

using KeySet = std::bitset<KeyCodeLimit>;

// Must run before a KeySet is indexed: bitset::test and set throw std::out_of_range for a position
// outside the set. Code 0 is refused too.
bool ValidKey(KeyCode key) {
    auto i = static_cast<int32_t>(key);
    return i > 0 && i < KeyCodeLimit;
}

// A finger from touch-down until its end has been shown. The flags only ever go from false to
// true. A tap that begins and ends within frame 10 shows Began in 10 and Ended in 11, and is
// dropped when the snapshot of 12 starts.
struct LiveTouch {
    int32_t fingerId = 0;
    uint64_t order = 0;
    Vector2 position;
    Vector2 reported;       // position in the last snapshot
    double reportedAt = 0;  // real time of the last snapshot
    int32_t tapCount = 1;
    bool shown = false;   // has been in a snapshot
    bool ending = false;  // lifted; shows Ended (or Canceled) next
    bool canceled = false;
    bool gone = false;  // showed its end; dropped at the next snapshot
};

struct AxisState {
    float value = 0;
};

struct InputModule final : EngineModule {
    Engine* engine = nullptr;
    Engine::HookId hook = 0;
    InputTimeline timeline;
    bool recording = false;
    InputTimeline recorded;

    // Device state, as built up by events.
    std::vector<LiveTouch> live;
    uint64_t nextOrder = 0;
    Vector2 lastTapEnd;
    // Far enough in the past that the very first touch can't count as a second tap.
    double lastTapEndTime = -1e9;
    int32_t lastTapCount = 0;
    Vector3 mouse;
    // Lasts across frames, while down and up below hold only the changes of one snapshot.
    KeySet held;
    Vector3 gyroRate;
    Quaternion gyroAttitude = Quaternion::Identity;

    // This frame's snapshot.
    std::vector<Touch> touches;
    KeySet down, up;
    Vector3 mouseShown, mouseDelta;
    Vector2 scroll;     // the wheel's movement of this frame's events
    std::string typed;  // this frame's text events
    std::string composition;
    int32_t compositionCursor = 0;
    bool mouseSeen = false;
    bool gyroEnabled = false;
    float gyroInterval = 1.0f / 60.0f;
    double gyroSampledAt = -1e9;
    Vector3 gyroRateShown;
    Quaternion gyroAttitudeShown = Quaternion::Identity;

    // Must stay declared before axisStates, whose initializer reads axes.size(): members are
    // initialized in declaration order.
    std::vector<InputAxis> axes = Input::DefaultAxisTable();
    std::vector<AxisState> axisStates = std::vector<AxisState>(axes.size());
    std::set<std::string, std::less<>> loggedNames;

    InputModule() {
        engine = Engine::Current();
        if (!engine) return;
        // First in the phase: the UI event pass that follows reads this frame's input.
        hook = engine->AddHook(Phase::Input, -1000000, [this] { Snapshot(); });
        engine->AddDumpSection("input", [this](nlohmann::json& out) { Dump(out); });
    }
    // The hook's lambda holds `this`, so it must not outlive the module. Without an engine at
    // construction, hook is still 0 and there is nothing to remove.
    ~InputModule() override {
        if (engine && hook) engine->RemoveHook(hook);
    }

    void Apply(const InputEvent& e);
    void Snapshot();
    void UpdateAxes(float dt);
    void Dump(nlohmann::json& out) const;

    // Skips fingers that have lifted, so an id can be used again while its old touch still has to
    // show Ended. Both then sit in live under the same fingerId. The pointer is good only until
    // live next grows or shrinks.
    LiveTouch* FindLive(int32_t fingerId) {
        for (auto& t : live)
            if (t.fingerId == fingerId && !t.ending && !t.gone) return &t;
        return nullptr;
    }
};

InputModule* Module(bool create = true) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    return create ? &e->Module<InputModule>() : e->FindModule<InputModule>();
}

// Queries read an existing module only: an engine that never saw input has none.
const InputModule* Reader() { return Module(false); }

// Updates the device state for one event and leaves the publishing to Snapshot. Events that
// contradict the state, such as a move of a finger that isn't down, are dropped.
void InputModule::Apply(const InputEvent& e) {
    Vector2 pos{e.position.x, e.position.y};
    switch (e.type) {
        case InputEvent::Type::TouchBegin: {
            if (FindLive(e.id)) {
                Log::Warningf("Input: finger {} began while already down; ignored", e.id);
                return;
            }
            LiveTouch t;
            t.fingerId = e.id;
            t.order = nextOrder++;
            t.position = t.reported = pos;
            double now = Time::RealtimeSinceStartup();
            // Distance and time must both fit, limits included. After a first tap that ended at
            // (100, 100) at 2.0 s, a touch at (130, 140) at 2.4 s is exactly 50 pixels and 0.4 s
            // away and gets tapCount 2; at 2.6 s it would get 1.
            bool near = Vector2::Distance(pos, lastTapEnd) <= MultiTapPixels;
            t.tapCount = now - lastTapEndTime <= MultiTapSeconds && near ? lastTapCount + 1 : 1;
            live.push_back(t);
            break;
        }
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchEnd:
        case InputEvent::Type::TouchCancel: {
            LiveTouch* t = FindLive(e.id);
            if (!t) {
                Log::Warningf("Input: no finger {} is down; event ignored", e.id);
                return;
            }
            // An end or cancel may come without a position; the finger then ends where it was last
            // seen.
            if (e.hasPosition) t->position = pos;
            if (e.type == InputEvent::Type::TouchMove) break;
            t->ending = true;
            t->canceled = e.type == InputEvent::Type::TouchCancel;
            // Only a real lift can lead to a multi-tap; a canceled touch leaves the data of the
            // previous tap as they were.
            if (!t->canceled) {
                lastTapEnd = t->position;
                lastTapEndTime = Time::RealtimeSinceStartup();
                lastTapCount = t->tapCount;
            }
            break;
        }
        case InputEvent::Type::MouseMove: mouse = {e.position.x, e.position.y, 0}; break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            auto key = static_cast<KeyCode>(e.id);
            if (!ValidKey(key)) {
                Log::Warningf("Input: key code {} does not exist; event ignored", e.id);
                return;
            }
            bool press = e.type == InputEvent::Type::KeyDown;
            if (held.test(e.id) == press) return;  // repeat press, or release of a free key
            // Edges are only added here, so a press and a release within one frame leave the key
            // in both down and up, with held false.
            held.set(e.id, press);
            (press ? down : up).set(e.id);
            break;
        }
        // Adds up, since one frame can bring several wheel events: (0, 1) and (0, 2) give (0, 3).
        case InputEvent::Type::MouseScroll: scroll += Vector2{e.position.x, e.position.y}; break;
        case InputEvent::Type::Text: typed += e.text; break;
        case InputEvent::Type::Composition:
            composition = e.text;
            compositionCursor = e.id;
            break;
        case InputEvent::Type::Gyro:
            gyroRate = e.position;
            gyroAttitude = e.attitude;
            break;
    }
}

// The order matters: the one-frame values are cleared first because Apply fills them, and what is
// derived from device state has to wait for the last event.
void InputModule::Snapshot() {
    int64_t frame = Time::FrameCount();
    double now = Time::RealtimeSinceStartup();
    down.reset();
    up.reset();
    scroll = Vector2::Zero;
    typed.clear();
    std::erase_if(live, [](const LiveTouch& t) { return t.gone; });

    // Overdue events are taken too: one filed under frame 7 is still applied if the next snapshot
    // is that of frame 9.
    for (const InputEvent& e : timeline.TakeUntil(frame)) {
        // Recorded under the frame that applies it, not the one it was filed under. This comes
        // before Apply, so events that Apply ignores are in the recording as well.
        if (recording) recorded.Add(frame, e);
        Apply(e);
    }

    // Touches: a new finger shows Began first, even when it was lifted in the same
    // frame; its end then shows in the next one.
    std::sort(live.begin(), live.end(), [](const LiveTouch& a, const LiveTouch& b) { return a.order < b.order; });
    touches.clear();
    for (LiveTouch& t : live) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        out.tapCount = t.tapCount;
        // The first showing leaves deltaPosition and deltaTime at zero, even if the finger moved
        // after touch-down in the same frame; position is already the latest one.
        if (!t.shown) {
            out.phase = TouchPhase::Began;
            t.shown = true;
        } else {
            out.deltaPosition = t.position - t.reported;
            out.deltaTime = static_cast<float>(now - t.reportedAt);
            if (t.ending) {
                out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                // Only marks the touch, since live is being iterated; the next snapshot erases it.
                t.gone = true;
            } else {
                out.phase = out.deltaPosition == Vector2::Zero ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        t.reported = t.position;
        t.reportedAt = now;
        touches.push_back(out);
    }

    // The first snapshot has no earlier position to compare with, so it reports no movement.
    mouseDelta = mouseSeen ? mouse - mouseShown : Vector3::Zero;
    mouseShown = mouse;
    mouseSeen = true;

    // The 1e-9 absorbs rounding: 1.0f / 60.0f is about 8.7e-10 above the exact 1/60, so frames
    // exactly 1/60 s apart would otherwise get a sample only every other time. An interval of 0
    // samples at each snapshot.
    if (gyroEnabled && now - gyroSampledAt >= gyroInterval - 1e-9) {
        // Counts from this snapshot, not from the moment the sample was due: with an interval of
        // 0.025 and frames 0.016 s apart, samples come 0.032 s apart.
        gyroSampledAt = now;
        gyroRateShown = gyroRate;
        gyroAttitudeShown = gyroAttitude;
    }

    // Comes last because axes read mouseDelta and held.
    UpdateAxes(Time::UnscaledDeltaTime());
}

// Lands exactly on the target once it is within reach, so it neither overshoots nor leaves a tiny
// remainder: from 0.98 toward 1 with a step of 0.06 gives 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The main and alternative key of a side count once together, and opposite sides cancel: for the
// default "Horizontal", D with RightArrow gives 1 and D with A gives 0.
float RawKeys(const InputAxis& a, const KeySet& held) {
    auto isHeld = [&](KeyCode k) { return ValidKey(k) && held.test(static_cast<int32_t>(k)); };
    float raw = (isHeld(a.positive) || isHeld(a.altPositive) ? 1.0f : 0.0f) -
                (isHeld(a.negative) || isHeld(a.altNegative) ? 1.0f : 0.0f);
    return a.invert ? -raw : raw;
}

void InputModule::UpdateAxes(float dt) {
    for (size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& a = axes[i];
        float& v = axisStates[i].value;
        if (a.type == InputAxis::Type::MouseMovement) {
            float d = a.mouseAxis == 0 ? mouseDelta.x : mouseDelta.y;
            // Set anew each frame with no smoothing: 20 pixels at sensitivity 0.1 give 2, and an
            // unmoved mouse gives 0. The dead zone is compared with this scaled value, not with
            // pixels.
            v = d * a.sensitivity * (a.invert ? -1.0f : 1.0f);
            if (std::fabs(v) < a.dead) v = 0;
            continue;
        }
        float target = RawKeys(a, held);
        if (target != 0) {
            // Take sensitivity 3, a value of -0.6, a target of 1 and a frame of 0.02 s: snap goes
            // to 0 and then 0.06, while without it the value would be -0.54. Holding both sides
            // makes the target 0, so gravity applies instead.
            if (a.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
            v = MoveTowards(v, target, a.sensitivity * dt);
        } else {
            // Gravity 0, the default of InputAxis, makes this step 0, so the value stays where it
            // was when the keys were released.
            v = MoveTowards(v, 0, a.gravity * dt);
        }
    }
}

void InputModule::Dump(nlohmann::json& out) const {
    out["touches"] = nlohmann::json::array();
    for (const Touch& t : touches)
        out["touches"].push_back(
            {{"finger", t.fingerId}, {"phase", TouchPhaseName(t.phase)}, {"x", t.position.x}, {"y", t.position.y}});
    out["keys"] = nlohmann::json::array();
    for (int32_t i = 1; i < KeyCodeLimit; ++i)
        if (held.test(i)) out["keys"].push_back(std::string(KeyCodeName(static_cast<KeyCode>(i))));
    out["mouse"] = {mouseShown.x, mouseShown.y};
    out["pending"] = timeline.Size();
}

// The axis lines of a name, or null after logging the unknown name once.
template <class F>
bool ForEachAxis(std::string_view name, F&& f) {
    // Creates the module, unlike Reader, so a lookup on a fresh engine already finds the default
    // table. The callback gets references into axes and axisStates and must not replace the table
    // meanwhile.
    InputModule* m = Module();
    if (!m) return false;
    bool found = false;
    for (size_t i = 0; i < m->axes.size(); ++i)
        if (m->axes[i].name == name) {
            found = true;
            f(*m, m->axes[i], m->axisStates[i]);
        }
    if (!found && m->loggedNames.insert(std::string(name)).second)
        Log::Errorf("Input: no axis or button named \"{}\" in the axis table", name);
    return found;
}

bool KeyIn(const KeySet& set, KeyCode k) { return ValidKey(k) && set.test(static_cast<int32_t>(k)); }

// Mouse lines never act as buttons, and negative keys don't count: in the default table
// "Horizontal" answers to D and RightArrow, not to A.
bool PositiveIn(const KeySet& set, const InputAxis& a) {
    return a.type == InputAxis::Type::Keys && (KeyIn(set, a.positive) || KeyIn(set, a.altPositive));
}

// A field that is missing, null or an empty string passes and leaves `out` as it was. On failure
// `out` may already be overwritten, so the caller has to discard the axis, as SetAxisTable does.
bool ParseKey(const nlohmann::json& line, const char* field, KeyCode& out, std::string& error) {
    auto it = line.find(field);
    if (it == line.end() || it->is_null()) return true;
    if (it->is_number_integer()) {
        out = static_cast<KeyCode>(it->get<int32_t>());
        if (ValidKey(out)) return true;
    } else if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text.empty()) return true;
        out = KeyCodeFromName(text);
        if (out != KeyCode::None) return true;
    }
    error = fmt::format("\"{}\" is not a key: {}", field, it->dump());
    return false;
}

// Fields the line lacks keep the InputAxis defaults, such as sensitivity 1 and gravity 0. The
// failing returns use the comma operator: error is assigned first, then false is returned.
bool ParseAxis(const nlohmann::json& line, InputAxis& a, std::string& error) {
    if (!line.is_object()) return error = "a line is not an object", false;
    auto name = line.find("name");
    if (name == line.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return error = "a line has no name", false;
    // Set before the other fields, since their error messages quote it.
    a.name = name->get<std::string>();
    auto num = [&](const char* field, float& out) {
        auto it = line.find(field);
        if (it == line.end()) return true;
        if (!it->is_number()) return error = fmt::format("\"{}\" of \"{}\" is not a number", field, a.name), false;
        out = it->get<float>();
        return true;
    };
    auto flag = [&](const char* field, bool& out) {
        auto it = line.find(field);
        if (it == line.end()) return true;
        if (!it->is_boolean()) return error = fmt::format("\"{}\" of \"{}\" is not a flag", field, a.name), false;
        out = it->get<bool>();
        return true;
    };
    std::string type = line.value("type", std::string("key"));
    if (type == "mouse") {
        a.type = InputAxis::Type::MouseMovement;
        auto axis = line.find("axis");
        if (axis != line.end()) {
            if (*axis == "x" || *axis == 0) a.mouseAxis = 0;
            else if (*axis == "y" || *axis == 1) a.mouseAxis = 1;
            else return error = fmt::format("\"axis\" of \"{}\" must be x or y", a.name), false;
        }
    } else if (type != "key") {
        return error = fmt::format("\"type\" of \"{}\" must be key or mouse", a.name), false;
    }
    // The chain stops at the first bad field, so error describes that one.
    return ParseKey(line, "negative", a.negative, error) && ParseKey(line, "positive", a.positive, error) &&
           ParseKey(line, "altNegative", a.altNegative, error) && ParseKey(line, "altPositive", a.altPositive, error) &&
           num("gravity", a.gravity) && num("sensitivity", a.sensitivity) && num("dead", a.dead) &&
           flag("snap", a.snap) && flag("invert", a.invert);
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

int32_t Input::TouchCount() {
    const InputModule* m = Reader();
    return m ? static_cast<int32_t>(m->touches.size()) : 0;
}

Touch Input::GetTouch(int32_t index) {
    const InputModule* m = Reader();
    if (!m || index < 0 || index >= static_cast<int32_t>(m->touches.size())) {
        Log::Errorf("Input: touch index {} out of range ({} touches)", index, m ? m->touches.size() : 0);
        return {};
    }
    return m->touches[index];
}

// The reference leads to the module's own vector, which the next snapshot clears and refills; copy
// it to keep a frame's touches.
const std::vector<Touch>& Input::Touches() {
    static const std::vector<Touch> none;
    const InputModule* m = Reader();
    return m ? m->touches : none;
}

// Mouse buttons live in the same key sets as the keyboard and share its down and up logic. Numbers
// outside 0..6 answer false before they are turned into a key.
bool Input::GetMouseButton(int button) { return button >= 0 && button <= 6 && GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button <= 6 && GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button <= 6 && GetKeyUp(MouseButtonKey(button)); }

Vector3 Input::MousePosition() {
    const InputModule* m = Reader();
    return m ? m->mouseShown : Vector3::Zero;
}

Vector2 Input::MouseScrollDelta() {
    const InputModule* m = Reader();
    return m ? m->scroll : Vector2::Zero;
}

const std::string& Input::InputString() {
    static const std::string none;
    const InputModule* m = Reader();
    return m ? m->typed : none;
}

// Snapshot doesn't clear this, unlike InputString: the text stays until another composition event
// replaces it, and one with empty text ends it.
const std::string& Input::CompositionString() {
    static const std::string none;
    const InputModule* m = Reader();
    return m ? m->composition : none;
}

int32_t Input::CompositionCursor() {
    const InputModule* m = Reader();
    return m ? m->compositionCursor : 0;
}

bool Input::GetKey(KeyCode key) {
    const InputModule* m = Reader();
    return m && KeyIn(m->held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputModule* m = Reader();
    return m && KeyIn(m->down, key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputModule* m = Reader();
    return m && KeyIn(m->up, key);
}
// Counts mouse buttons too. A key pressed and released within one frame is missed, as it is in
// down but no longer held.
bool Input::AnyKey() {
    const InputModule* m = Reader();
    return m && m->held.any();
}

// Compares magnitudes but returns the signed value: lines at -0.4 and 0.3 give -0.4. On a tie the
// earlier line wins, as the comparison is strict.
float Input::GetAxis(std::string_view name) {
    float best = 0;
    ForEachAxis(name, [&](InputModule&, const InputAxis&, const AxisState& s) {
        if (std::fabs(s.value) > std::fabs(best)) best = s.value;
    });
    return best;
}

// Key lines are read from the held keys, past sensitivity, gravity and snap; a mouse line gives
// the same value as in GetAxis.
float Input::GetAxisRaw(std::string_view name) {
    float best = 0;
    ForEachAxis(name, [&](InputModule& m, const InputAxis& a, const AxisState& s) {
        float v = a.type == InputAxis::Type::Keys ? RawKeys(a, m.held) : s.value;
        if (std::fabs(v) > std::fabs(best)) best = v;
    });
    return best;
}

bool Input::GetButton(std::string_view name) {
    bool any = false;
    ForEachAxis(name, [&](InputModule& m, const InputAxis& a, const AxisState&) { any |= PositiveIn(m.held, a); });
    return any;
}
bool Input::GetButtonDown(std::string_view name) {
    bool any = false;
    ForEachAxis(name, [&](InputModule& m, const InputAxis& a, const AxisState&) { any |= PositiveIn(m.down, a); });
    return any;
}
// Each key's release counts by itself: letting go of D while RightArrow stays down answers true,
// though GetButton is still true.
bool Input::GetButtonUp(std::string_view name) {
    bool any = false;
    ForEachAxis(name, [&](InputModule& m, const InputAxis& a, const AxisState&) { any |= PositiveIn(m.up, a); });
    return any;
}

// Asks without logging an unknown name, and creates the module so that the default table can be
// searched before any input.
bool Input::HasAxis(std::string_view name) {
    const InputModule* m = Module();
    return m && std::any_of(m->axes.begin(), m->axes.end(), [&](const InputAxis& a) { return a.name == name; });
}

// Parses into a local vector and hands it over only when each line has passed. An empty array is
// valid and leaves no axes.
bool Input::SetAxisTable(const nlohmann::json& table) {
    if (!table.is_array()) {
        Log::Error("Input: the axis table is not an array; table kept");
        return false;
    }
    std::vector<InputAxis> axes;
    for (const auto& line : table) {
        InputAxis a;
        std::string error;
        if (!ParseAxis(line, a, error)) {
            Log::Errorf("Input: bad axis table, {}; table kept", error);
            return false;
        }
        axes.push_back(std::move(a));
    }
    // The overload below returns nothing, so the lack of an engine has to be found here to answer
    // false.
    if (!Engine::Current()) {
        Log::Error("Input: no engine to take the axis table");
        return false;
    }
    SetAxisTable(std::move(axes));
    return true;
}

// Values restart at 0 and are resized with the table, because UpdateAxes pairs axes and axisStates
// by index. Clearing loggedNames lets a name that the new table lacks be logged again.
void Input::SetAxisTable(std::vector<InputAxis> table) {
    InputModule* m = Module();
    if (!m) return Log::Error("Input: no engine to take the axis table");
    m->axes = std::move(table);
    m->axisStates.assign(m->axes.size(), AxisState{});
    m->loggedNames.clear();
}

std::vector<InputAxis> Input::DefaultAxisTable() {
    auto keys = [](const char* name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
        InputAxis a;
        a.name = name;
        a.negative = neg;
        a.positive = pos;
        a.altNegative = altNeg;
        a.altPositive = altPos;
        // At 3 per second the value takes a third of a second from 0 to 1, and as long to fall
        // back.
        a.gravity = 3;
        a.sensitivity = 3;
        a.snap = true;
        return a;
    };
    auto mouse = [](const char* name, int32_t axis) {
        InputAxis a;
        a.name = name;
        a.type = InputAxis::Type::MouseMovement;
        a.mouseAxis = axis;
        a.sensitivity = 0.1f;
        return a;
    };
    return {keys("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow),
            keys("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow), mouse("Mouse X", 0),
            mouse("Mouse Y", 1)};
}

bool Input::GyroEnabled() {
    const InputModule* m = Reader();
    return m && m->gyroEnabled;
}
// Turning it off resets the shown values at once, without waiting for a snapshot. Apply goes on
// storing device samples meanwhile, so turning it on again starts from the latest one.
void Input::SetGyroEnabled(bool enabled) {
    if (InputModule* m = Module()) {
        if (enabled && !m->gyroEnabled) m->gyroSampledAt = -1e9;  // first sample at the next snapshot
        m->gyroEnabled = enabled;
        if (!enabled) {
            m->gyroRateShown = Vector3::Zero;
            m->gyroAttitudeShown = Quaternion::Identity;
        }
    }
}
float Input::GyroUpdateInterval() {
    const InputModule* m = Reader();
    return m ? m->gyroInterval : 1.0f / 60.0f;
}
// Negative values become 0, and so does NaN, since std::max returns its first argument when the
// comparison fails.
void Input::SetGyroUpdateInterval(float seconds) {
    if (InputModule* m = Module()) m->gyroInterval = std::max(0.0f, seconds);
}
Vector3 Input::GyroRotationRate() {
    const InputModule* m = Reader();
    return m ? m->gyroRateShown : Vector3::Zero;
}
Quaternion Input::GyroAttitude() {
    const InputModule* m = Reader();
    return m ? m->gyroAttitudeShown : Quaternion::Identity;
}

// The scratch timeline is emptied at each call, so events written without an engine don't pile up.
InputTimeline& Input::Timeline() {
    if (InputModule* m = Module()) return m->timeline;
    static InputTimeline scratch;
    scratch.Clear();
    return scratch;
}

void Input::StartRecording() {
    if (InputModule* m = Module()) {
        m->recorded.Clear();
        m->recording = true;
    }
}

// Moves the events out; StartRecording clears the moved-from timeline before it is filled again.
InputTimeline Input::StopRecording() {
    InputModule* m = Module();
    if (!m) return {};
    m->recording = false;
    return std::move(m->recorded);
}

}  // namespace engine
