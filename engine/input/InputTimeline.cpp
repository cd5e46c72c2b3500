/*
 * Stores input events by frame, builds them through chained calls and converts them to and from
 * JSON. A Frame turns each call into an InputEvent and files it with Add; TakeUntil later hands
 * over and removes what is due. Event types share fields: id is a finger, a key code or a caret,
 * and position is a point, a wheel delta or a rotation rate. The builders, ParseEvent, SaveJson
 * and the code that applies the events must therefore agree on what each type puts where.
 */
#include "engine/input/InputTimeline.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Type = InputEvent::Type;

struct TypeName {
    Type type;
    const char* name;
};
// Read both ways: ParseEvent searches by name, SaveJson by type. A type missing here would be
// saved without a "type", and loading that would fail. mouseDown and mouseUp are absent because
// they are stored as key events.
constexpr TypeName TypeNames[] = {
    {Type::TouchBegin, "touchBegin"},
    {Type::TouchMove, "touchMove"},
    {Type::TouchEnd, "touchEnd"},
    {Type::TouchCancel, "touchCancel"},
    {Type::MouseMove, "mouseMove"},
    {Type::KeyDown, "keyDown"},
    {Type::KeyUp, "keyUp"},
    {Type::Gyro, "gyro"},
    {Type::MouseScroll, "mouseScroll"},
    {Type::Text, "text"},
    {Type::Composition, "composition"},
};

InputEvent Make(Type type, int32_t id) {
    InputEvent e;
    e.type = type;
    e.id = id;
    return e;
}

// hasPosition tells a real (0, 0) from no position at all, which matters for a touch end that may
// come without one.
InputEvent Positioned(Type type, int32_t id, Vector2 p) {
    InputEvent e = Make(type, id);
    e.hasPosition = true;
    e.position = {p.x, p.y, 0};
    return e;
}

// Mouse buttons 0 to 6 are the key codes 323 to 329, so button 2 is 325. ParseEvent and SaveJson
// use the same offset and must change together with this range.
bool IsMouseKey(int32_t key) { return key >= 323 && key <= 329; }

// One event of a recorded timeline; false with `error` set when it is malformed.
bool ParseEvent(const nlohmann::json& j, int64_t& frame, InputEvent& e, std::string& error) {
    // Checks stop at the first problem. By then frame and e may be partly filled, so the caller
    // uses them only after true.
    if (!j.is_object()) return error = "an event is not an object", false;
    auto f = j.find("frame");
    if (f == j.end() || !f->is_number_integer()) return error = "an event has no integer \"frame\"", false;
    frame = f->get<int64_t>();
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return error = "an event has no \"type\" name", false;
    const std::string type = t->get<std::string>();
    auto number = [&](const char* field, float& out) {
        auto it = j.find(field);
        if (it == j.end() || !it->is_number()) return false;
        out = it->get<float>();
        return true;
    };
    // Handled before the table lookup, as these two names are not in the table. Button 1 becomes
    // key code 324.
    if (type == "mouseDown" || type == "mouseUp") {
        auto b = j.find("button");
        if (b == j.end() || !b->is_number_integer() || *b < 0 || *b > 6)
            return error = "a mouse event needs a \"button\" 0..6", false;
        e = Make(type == "mouseDown" ? Type::KeyDown : Type::KeyUp, 323 + b->get<int32_t>());
        return true;
    }
    const TypeName* known = nullptr;
    for (const auto& t : TypeNames)
        if (type == t.name) known = &t;
    if (!known) return error = fmt::format("unknown event type \"{}\"", type), false;
    e = Make(known->type, 0);
    switch (known->type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            auto k = j.find("key");
            KeyCode key = KeyCode::None;
            if (k != j.end() && k->is_string()) key = KeyCodeFromName(k->get_ref<const std::string&>());
            if (k != j.end() && k->is_number_integer()) key = static_cast<KeyCode>(k->get<int32_t>());
            // A numeric code must have a name as well, since SaveJson writes keys by name.
            if (key == KeyCode::None || KeyCodeName(key).empty())
                return error = fmt::format("\"key\" is not a key: {}", k == j.end() ? "missing" : k->dump()), false;
            e.id = static_cast<int32_t>(key);
            return true;
        }
        case Type::Gyro: {
            auto rate = j.find("rate");
            auto att = j.find("attitude");
            auto numbers = [](const nlohmann::json* a, size_t n) {
                if (!a->is_array() || a->size() != n) return false;
                for (const auto& v : *a)
                    if (!v.is_number()) return false;
                return true;
            };
            // Presence is tested before the iterators are dereferenced, then length and number
            // type, so the reads below need no checks of their own.
            if (rate == j.end() || att == j.end() || !numbers(&*rate, 3) || !numbers(&*att, 4))
                return error = "a gyro event needs \"rate\" [x,y,z] and \"attitude\" [x,y,z,w]", false;
            e.position = {(*rate)[0].get<float>(), (*rate)[1].get<float>(), (*rate)[2].get<float>()};
            e.attitude = {(*att)[0].get<float>(), (*att)[1].get<float>(), (*att)[2].get<float>(),
                          (*att)[3].get<float>()};
            return true;
        }
        case Type::Text:
        case Type::Composition: {
            auto text = j.find("text");
            if (text == j.end() || !text->is_string())
                return error = fmt::format("a {} event needs a \"text\"", type), false;
            e.text = text->get<std::string>();
            if (known->type == Type::Text) return true;
            auto cursor = j.find("cursor");
            // The upper bound keeps the conversion to int32_t below from cutting off a larger
            // number.
            if (cursor == j.end() || !cursor->is_number_integer() || *cursor < 0 || *cursor > INT32_MAX)
                return error = "a composition event needs a \"cursor\" 0 or more", false;
            e.id = cursor->get<int32_t>();
            return true;
        }
        default: break;
    }
    // The types that get here are touches, mouse moves and wheel events. Only touches carry a
    // finger; the other two keep id 0.
    if (known->type != Type::MouseMove && known->type != Type::MouseScroll) {
        auto finger = j.find("finger");
        if (finger == j.end() || !finger->is_number_integer()) return error = "a touch event needs a \"finger\"", false;
        e.id = finger->get<int32_t>();
    }
    float x = 0, y = 0;
    bool hasX = number("x", x), hasY = number("y", y);
    if (hasX != hasY) return error = "an event has only one of \"x\" and \"y\"", false;
    // TouchEnd and TouchCancel may leave the position out. hasPosition is then false, and the
    // finger ends where it was last seen.
    bool needsPosition = known->type == Type::TouchBegin || known->type == Type::TouchMove ||
                         known->type == Type::MouseMove || known->type == Type::MouseScroll;
    if (needsPosition && !hasX) return error = fmt::format("a {} event needs \"x\" and \"y\"", type), false;
    e.hasPosition = hasX;
    e.position = {x, y, 0};
    return true;
}

}  // namespace

// Files the key event and returns the frame, so the chain can go on with other events.
InputTimeline::Frame& InputTimeline::KeyAction::Press() { return frame_.KeyDown(key_); }
InputTimeline::Frame& InputTimeline::KeyAction::Release() { return frame_.KeyUp(key_); }

// Returns the same Frame for chaining; events of one chain are stored in the order of the calls.
InputTimeline::Frame& InputTimeline::Frame::Add(InputEvent e) {
    timeline_.Add(frame_, e);
    return *this;
}

InputTimeline::Frame& InputTimeline::Frame::TouchBegin(int32_t fingerId, Vector2 position) {
    return Add(Positioned(Type::TouchBegin, fingerId, position));
}
InputTimeline::Frame& InputTimeline::Frame::TouchMove(int32_t fingerId, Vector2 position) {
    return Add(Positioned(Type::TouchMove, fingerId, position));
}
InputTimeline::Frame& InputTimeline::Frame::TouchEnd(int32_t fingerId) { return Add(Make(Type::TouchEnd, fingerId)); }
InputTimeline::Frame& InputTimeline::Frame::TouchEnd(int32_t fingerId, Vector2 position) {
    return Add(Positioned(Type::TouchEnd, fingerId, position));
}
InputTimeline::Frame& InputTimeline::Frame::TouchCancel(int32_t fingerId) {
    return Add(Make(Type::TouchCancel, fingerId));
}
InputTimeline::Frame& InputTimeline::Frame::MouseMove(Vector2 position) {
    return Add(Positioned(Type::MouseMove, 0, position));
}
// From here on a mouse button is an ordinary key event, and only SaveJson tells the two apart
// again.
InputTimeline::Frame& InputTimeline::Frame::MouseDown(int button) { return KeyDown(MouseButtonKey(button)); }
InputTimeline::Frame& InputTimeline::Frame::MouseUp(int button) { return KeyUp(MouseButtonKey(button)); }
InputTimeline::Frame& InputTimeline::Frame::KeyDown(KeyCode key) {
    return Add(Make(Type::KeyDown, static_cast<int32_t>(key)));
}
InputTimeline::Frame& InputTimeline::Frame::KeyUp(KeyCode key) {
    return Add(Make(Type::KeyUp, static_cast<int32_t>(key)));
}
// The rotation rate travels in position, but hasPosition stays false because it is no screen
// point.
InputTimeline::Frame& InputTimeline::Frame::Gyro(Vector3 rotationRate, Quaternion attitude) {
    InputEvent e = Make(Type::Gyro, 0);
    e.position = rotationRate;
    e.attitude = attitude;
    return Add(e);
}

InputTimeline::Frame& InputTimeline::Frame::MouseScroll(Vector2 delta) {
    return Add(Positioned(Type::MouseScroll, 0, delta));
}

InputTimeline::Frame& InputTimeline::Frame::Text(std::string_view typed) {
    InputEvent e = Make(Type::Text, 0);
    e.text = typed;
    return Add(e);
}

// The caret travels in id, which for other events is a finger or a key code.
InputTimeline::Frame& InputTimeline::Frame::Composition(std::string_view composing, int32_t cursor) {
    InputEvent e = Make(Type::Composition, cursor);
    e.text = composing;
    return Add(e);
}

InputTimeline::Frame InputTimeline::Next() {
    int64_t frame = Time::FrameCount();
    Engine* e = Engine::Current();
    // Before the first frame, or while a frame has not reached its input phase,
    // the snapshot still to come belongs to the current frame count + 1 or to the
    // current frame.
    bool beforeInput = e && (e->CurrentPhase() == Phase::Clocks || e->CurrentPhase() == Phase::FixedStep);
    // With a frame count of 12 in Clocks or FixedStep, the snapshot of 12 is still ahead and gets
    // the events. In any other phase, or without an engine, they are filed under 13.
    return At(beforeInput ? frame : frame + 1);
}

// The first event of a frame creates its list and later ones are appended, so they are applied in
// the order added. A frame already past is accepted too, and goes out with the next snapshot's
// TakeUntil.
void InputTimeline::Add(int64_t frame, InputEvent event) { frames_[frame].push_back(event); }

// upper_bound finds the first frame after the given one, so that frame itself is included. With
// events at 3, 5 and 8, TakeUntil(5) returns those of 3, then those of 5, and keeps 8. What is
// returned is also erased, so no event is delivered twice.
std::vector<InputEvent> InputTimeline::TakeUntil(int64_t frame) {
    std::vector<InputEvent> out;
    auto end = frames_.upper_bound(frame);
    for (auto it = frames_.begin(); it != end; ++it) out.insert(out.end(), it->second.begin(), it->second.end());
    frames_.erase(frames_.begin(), end);
    return out;
}

// Counts events, not frames: two at frame 4 and one at frame 8 give 3.
size_t InputTimeline::Size() const {
    size_t n = 0;
    for (const auto& [frame, events] : frames_) n += events.size();
    return n;
}

// The false passed to parse makes a syntax error come back as a discarded value instead of an
// exception, so it ends in the same log line as a wrong layout.
bool InputTimeline::LoadJson(std::string_view text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        Log::Error("InputTimeline: not a timeline (expected {\"events\":[...]}); timeline kept");
        return false;
    }
    // Filled aside and moved in at the end, so one bad event leaves frames_ untouched. On success
    // the loaded events replace the old ones rather than join them.
    std::map<int64_t, std::vector<InputEvent>> frames;
    for (const auto& j : root["events"]) {
        int64_t frame = 0;
        InputEvent e;
        std::string error;
        if (!ParseEvent(j, frame, e, error)) {
            Log::Errorf("InputTimeline: bad event {}: {}; timeline kept", j.dump(), error);
            return false;
        }
        // The text need not be sorted by frame, since the map does that; events of the same frame
        // keep their order from the text.
        frames[frame].push_back(e);
    }
    frames_ = std::move(frames);
    return true;
}

// Writes frames in ascending order, and the events of a frame in the order they were added, with
// the field names that ParseEvent looks for.
std::string InputTimeline::SaveJson() const {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& [frame, list] : frames_)
        for (const InputEvent& e : list) {
            nlohmann::json j = {{"frame", frame}};
            bool key = e.type == Type::KeyDown || e.type == Type::KeyUp;
            // Mouse buttons are written with a button number: code 324 becomes button 1, which
            // ParseEvent turns back into 324.
            if (key && IsMouseKey(e.id)) {
                j["type"] = e.type == Type::KeyDown ? "mouseDown" : "mouseUp";
                j["button"] = e.id - 323;
            } else {
                for (const auto& t : TypeNames)
                    if (t.type == e.type) j["type"] = t.name;
            }
            if (key && !IsMouseKey(e.id)) j["key"] = std::string(KeyCodeName(static_cast<KeyCode>(e.id)));
            if (e.type == Type::TouchBegin || e.type == Type::TouchMove || e.type == Type::TouchEnd ||
                e.type == Type::TouchCancel)
                j["finger"] = e.id;
            // Gyro is kept out because its position is a rate, written below under its own name. A
            // touch end without a position gets no x and y, so it loads back without one.
            if (e.hasPosition && e.type != Type::Gyro) {
                j["x"] = e.position.x;
                j["y"] = e.position.y;
            }
            if (e.type == Type::Text || e.type == Type::Composition) j["text"] = e.text;
            if (e.type == Type::Composition) j["cursor"] = e.id;
            if (e.type == Type::Gyro) {
                j["rate"] = {e.position.x, e.position.y, e.position.z};
                // The order must match the one ParseEvent reads, with w last.
                j["attitude"] = {e.attitude.x, e.attitude.y, e.attitude.z, e.attitude.w};
            }
            events.push_back(std::move(j));
        }
    return nlohmann::json{{"events", events}}.dump();
}

}  // namespace engine
