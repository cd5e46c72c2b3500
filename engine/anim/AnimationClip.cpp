/*
 * Builds animation clips from JSON and keeps their events in time order. Read takes the text of a
 * clip file, checks its format mark, derives the clip's name from the path and hands the object to
 * FromJson, which also serves clip objects that come without a format mark. FromJson checks each
 * member before storing it; on the first bad one it fills error and returns null, so a caller gets
 * a complete clip or none.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"

namespace engine {

ENGINE_REGISTER(AnimationClip) {}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound puts an event after those of equal time, so events at one moment fire in the
    // order they were added: adding a second event at 0.5 to 0.2, 0.5, 0.9 places it third.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string_view name,
                                                       std::string& error) {
    const std::string where = "clip \"" + std::string(name) + "\": ";
    if (!j.is_object()) {
        error = where + "must be an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(std::string(name));
    // A missing member keeps the constructor's default, here one second.
    if (auto len = j.find("length"); len != j.end()) {
        // Zero is accepted; the animator then counts the clip as one second long.
        if (!len->is_number() || !std::isfinite(len->get<double>()) || len->get<double>() < 0.0) {
            error = where + "\"length\" must be a number of seconds";
            return nullptr;
        }
        clip->length_ = len->get<float>();
    }
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) {
            error = where + "\"loop\" must be true or false";
            return nullptr;
        }
        clip->loop_ = loop->get<bool>();
    }
    // A null root means no root motion. For the other members null is an error.
    if (auto root = j.find("root"); root != j.end() && !root->is_null()) {
        if (!root->is_object()) {
            error = where + "\"root\" must be an object";
            return nullptr;
        }
        if (auto v = root->find("v"); v != root->end()) {
            if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
                !(*v)[2].is_number()) {
                error = where + "\"root.v\" must be [x,y,z]";
                return nullptr;
            }
            clip->rootVelocity_ = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
        }
        if (auto yaw = root->find("yawDegPerSec"); yaw != root->end()) {
            if (!yaw->is_number()) {
                error = where + "\"root.yawDegPerSec\" must be a number";
                return nullptr;
            }
            clip->rootYaw_ = yaw->get<float>();
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) {
            error = where + "\"events\" must be an array";
            return nullptr;
        }
        for (const auto& e : *events) {
            AnimationEvent ev;
            // The order matters: contains must come before e["t"], because indexing a const JSON
            // object with a missing key is undefined.
            if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !e.contains("fn") ||
                !e["fn"].is_string() || e["fn"].get<std::string>().empty()) {
                error = where + "an event needs \"t\" and \"fn\"";
                return nullptr;
            }
            ev.time = e["t"].get<float>();
            if (ev.time < 0.0f || ev.time > 1.0f) {
                error = where + "event times are normalised (0..1)";
                return nullptr;
            }
            ev.functionName = e["fn"].get<std::string>();
            // Unlike "t" and "fn", the three parameters are optional, and one of the wrong type is
            // passed over: "int": 2.5 leaves intParameter at 0.
            if (auto i = e.find("int"); i != e.end() && i->is_number_integer()) ev.intParameter = i->get<int32_t>();
            if (auto f = e.find("float"); f != e.end() && f->is_number()) ev.floatParameter = f->get<float>();
            if (auto s = e.find("string"); s != e.end() && s->is_string()) ev.stringParameter = s->get<std::string>();
            clip->AddEvent(std::move(ev));
        }
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Read(std::string_view json, std::string_view path, std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    // is_object comes first because value() throws on anything but an object.
    if (!j.is_object() || j.value("format", "") != "animclip/1") {
        error = "not an \"animclip/1\" document";
        return nullptr;
    }
    std::string name(path);
    // "hero/run.fast.clip" gives "run.fast": the directory goes first, so a dot in a directory
    // name is not mistaken for the extension.
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return FromJson(j, name, error);
}

}  // namespace engine
