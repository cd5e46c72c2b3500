/*
 * Turns controller and override JSON into objects an Animator can query, and answers clip lookups
 * on them. AnimatorController::Read parses the text, lets Reader fill an AnimatorControllerDesc in
 * the order parameters, clips, layers, then resolves clip names against the assets and moves the
 * result into a controller. Names of states and parameters become indices while reading, so
 * whatever is referred to must already be in the desc. An override controller keeps a map from
 * original clip name to replacement and passes other lookups on to its base. Both kinds take
 * version numbers from one shared counter, so a holder of looked-up clips can tell when to ask
 * again.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(RuntimeAnimatorController) {}
ENGINE_REGISTER(AnimatorController) {}
ENGINE_REGISTER(AnimatorOverrideController) {}

// Linear search that returns the first state matching by short name or by full path, so "Idle" and
// "Base Layer.Idle" find the same entry in layer "Base Layer". The index is what transitions and
// defaultState store, so the order of states must not change once those are set. Returns -1 when
// nothing matches.
int AnimatorLayerDesc::FindState(std::string_view nameOrPath) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == nameOrPath || states[i].fullPath == nameOrPath) return static_cast<int>(i);
    return -1;
}

// Returns an index into parameters, or -1. Conditions, blends and speedParam keep this index
// rather than the name, so parameters may be appended but not reordered after layers have been
// read.
int AnimatorControllerDesc::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// One counter serves every controller, which makes numbers from different objects comparable;
// AnimatorOverrideController::ClipsVersion relies on that. The first number handed out is 1.
uint64_t RuntimeAnimatorController::NextClipsVersion() {
    static uint64_t last = 0;
    return ++last;
}

// The map uses std::less<>, so a string_view is looked up without building a std::string. A clip
// that could not be resolved was erased during reading, so it gives null here just like an unknown
// name.
std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    auto it = desc_.clips.find(name);
    return it == desc_.clips.end() ? nullptr : it->second;
}

namespace {

// Holds the state of one read: the reason for a failure, and the path used in log messages. Each
// step returns false on failure and its caller returns at once, so the first reason is the one
// reported.
struct Reader {
    std::string error;
    std::string path;

    // Returns false so that a step can store its reason and leave in a single return statement.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // Must run before Layers, which looks parameter names up in d.
    bool Parameters(const nlohmann::json& j, AnimatorControllerDesc& d) {
        if (!j.is_array()) return Fail("\"parameters\" must be an array");
        for (const auto& p : j) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
                return Fail("a parameter needs a name");
            AnimatorControllerParameter param;
            param.name = p["name"].get<std::string>();
            // Only the parameters read so far are in d, so a hit here means an earlier entry has
            // the same name.
            if (d.FindParameter(param.name) >= 0) return Fail("parameter \"" + param.name + "\" is declared twice");
            const std::string type = p.value("type", "float");
            // A default of the wrong JSON type is not an error: the member keeps its initial
            // value. For example 3 on a float gives 3.0, while 1.5 on an int is ignored and leaves
            // 0. A trigger's default is not read at all.
            const nlohmann::json def = p.contains("default") ? p["default"] : nlohmann::json();
            if (type == "float") {
                param.type = AnimatorControllerParameterType::Float;
                if (def.is_number()) param.defaultFloat = def.get<float>();
            } else if (type == "int") {
                param.type = AnimatorControllerParameterType::Int;
                if (def.is_number_integer()) param.defaultInt = def.get<int32_t>();
            } else if (type == "bool") {
                param.type = AnimatorControllerParameterType::Bool;
                if (def.is_boolean()) param.defaultBool = def.get<bool>();
            } else if (type == "trigger") {
                param.type = AnimatorControllerParameterType::Trigger;
            } else {
                return Fail("parameter \"" + param.name + "\" has an unknown type \"" + type + "\"");
            }
            param.nameHash = AnimatorHash(param.name);
            d.parameters.push_back(std::move(param));
        }
        return true;
    }

    // Turns an optional parameter name into an index. Null is accepted and gives -1, "no
    // parameter"; a caller that requires one must test for -1 itself, as Motions does. With
    // numeric set, bool and trigger parameters are refused.
    bool ParamRef(const AnimatorControllerDesc& d, const nlohmann::json& j, const std::string& where, int& out,
                  bool numeric) {
        if (j.is_null()) {
            out = -1;
            return true;
        }
        if (!j.is_string()) return Fail(where + ": a parameter name is expected");
        out = d.FindParameter(j.get<std::string>());
        if (out < 0) return Fail(where + ": unknown parameter \"" + j.get<std::string>() + "\"");
        const auto type = d.parameters[static_cast<size_t>(out)].type;
        if (numeric && type != AnimatorControllerParameterType::Float && type != AnimatorControllerParameterType::Int)
            return Fail(where + ": parameter \"" + j.get<std::string>() + "\" is not a number");
        return true;
    }

    // Fills the blend parameters and motions of a state whose name is already set, since the
    // messages use it.
    bool Motions(const AnimatorControllerDesc& d, const nlohmann::json& blend, bool twoD, AnimatorStateDesc& s) {
        const std::string where = "state \"" + s.name + "\"";
        if (!blend.is_object()) return Fail(where + ": a blend must be an object");
        if (twoD) {
            // A missing key is passed on as null, so ParamRef succeeds with -1 and the check below
            // gives the clearer message.
            if (!ParamRef(d, blend.value("paramX", nlohmann::json()), where, s.paramX, true) ||
                !ParamRef(d, blend.value("paramY", nlohmann::json()), where, s.paramY, true))
                return false;
            if (s.paramX < 0 || s.paramY < 0) return Fail(where + ": a 2D blend needs paramX and paramY");
        } else {
            if (!ParamRef(d, blend.value("param", nlohmann::json()), where, s.paramX, true)) return false;
            if (s.paramX < 0) return Fail(where + ": a 1D blend needs a param");
        }
        const auto motions = blend.find("motions");
        if (motions == blend.end() || !motions->is_array() || motions->empty())
            return Fail(where + ": a blend needs motions");
        // The clip name is the last element in both forms: [1, "Run_F"] has width 2 and its clip
        // at index 1, [0, 1, "Run_F"] has width 3 and its clip at index 2. The size is tested
        // before any element is indexed, because indexing past the end of a const JSON array is
        // undefined.
        const size_t width = twoD ? 3 : 2;
        for (const auto& m : *motions) {
            if (!m.is_array() || m.size() != width || !m[0].is_number() || !m[width - 1].is_string() ||
                (twoD && !m[1].is_number()))
                return Fail(where + (twoD ? ": a 2D motion is [x, y, clip]" : ": a 1D motion is [threshold, clip]"));
            AnimatorMotion motion;
            motion.x = m[0].get<float>();
            if (twoD) motion.y = m[1].get<float>();
            motion.clip = m[width - 1].get<std::string>();
            s.motions.push_back(std::move(motion));
        }
        // 1D motions end up in ascending threshold order whatever the document says:
        // [[1,"Run_F"],[0,"Idle"]] becomes Idle, Run_F. The sort is stable, so equal thresholds
        // keep their document order. 2D positions have no such order and stay as written.
        if (!twoD)
            std::stable_sort(s.motions.begin(), s.motions.end(),
                             [](const AnimatorMotion& a, const AnimatorMotion& b) { return a.x < b.x; });
        return true;
    }

    // Reads one state into s without touching the layer; Layers checks for duplicates and appends
    // it. For the optional tag, clip and loop, an explicit null counts as absent.
    bool State(const AnimatorControllerDesc& d, const nlohmann::json& j, const std::string& layer,
               AnimatorStateDesc& s) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            return Fail("layer \"" + layer + "\": a state needs a name");
        s.name = j["name"].get<std::string>();
        // The layer name is part of the path, so states named "Idle" in two layers share nameHash
        // but are given different paths.
        s.fullPath = layer + "." + s.name;
        const std::string where = "state \"" + s.name + "\"";
        if (auto t = j.find("tag"); t != j.end() && !t->is_null()) {
            if (!t->is_string()) return Fail(where + ": \"tag\" must be text");
            s.tag = t->get<std::string>();
        }
        // Only the name is kept here. Whether such a clip exists is settled later by
        // ResolveClipAssets, so an unknown clip does not fail the read.
        if (auto c = j.find("clip"); c != j.end() && !c->is_null()) {
            if (!c->is_string()) return Fail(where + ": \"clip\" must be a name");
            s.clip = c->get<std::string>();
        }
        if (auto sp = j.find("speed"); sp != j.end()) {
            if (!sp->is_number() || !std::isfinite(sp->get<double>()))
                return Fail(where + ": \"speed\" must be a number");
            s.speed = sp->get<float>();
        }
        if (auto sp = j.find("speedParam"); sp != j.end())
            if (!ParamRef(d, *sp, where, s.speedParam, true)) return false;
        // The optional stays empty when the key is absent, which keeps "not stated" distinct from
        // an explicit false.
        if (auto l = j.find("loop"); l != j.end() && !l->is_null()) {
            if (!l->is_boolean()) return Fail(where + ": \"loop\" must be true or false");
            s.loop = l->get<bool>();
        }
        // If both blend keys are present, blend1d wins and blend2d is not looked at.
        if (auto b = j.find("blend1d"); b != j.end()) {
            s.blend = AnimatorBlend::OneD;
            if (!Motions(d, *b, false, s)) return false;
        } else if (auto b2 = j.find("blend2d"); b2 != j.end()) {
            s.blend = AnimatorBlend::TwoD;
            if (!Motions(d, *b2, true, s)) return false;
        }
        // Hashes are taken last, once name, path and tag have their final text; a later change to
        // any of them would need its hash recomputed.
        s.nameHash = AnimatorHash(s.name);
        s.fullPathHash = AnimatorHash(s.fullPath);
        s.tagHash = AnimatorHash(s.tag);
        return true;
    }

    // The type of the parameter decides which forms are legal and which mode results.
    // ["InputMagnitude", ">", 0.1] on a float gives Greater with threshold 0.1; ["IsDead"] on a
    // bool gives If, and ["IsDead", "false"] gives IfNot.
    bool Condition(const AnimatorControllerDesc& d, const nlohmann::json& j, const std::string& where,
                   AnimatorCondition& c) {
        if (!j.is_array() || j.empty() || j.size() > 3 || !j[0].is_string())
            return Fail(where + ": a condition is [param, op, value]");
        const std::string name = j[0].get<std::string>();
        c.param = d.FindParameter(name);
        if (c.param < 0) return Fail(where + ": unknown parameter \"" + name + "\"");
        const auto type = d.parameters[static_cast<size_t>(c.param)].type;
        // A missing operator becomes empty text, which the trigger and bool branches accept as
        // their plain form. A second element that is not text is rejected on the next line, so it
        // cannot pass for a missing one.
        const std::string op = j.size() > 1 && j[1].is_string() ? j[1].get<std::string>() : std::string();
        if (j.size() > 1 && !j[1].is_string()) return Fail(where + ": the operator must be text");
        const bool numeric = type == AnimatorControllerParameterType::Float ||
                             type == AnimatorControllerParameterType::Int;
        if (type == AnimatorControllerParameterType::Trigger) {
            if (!op.empty() && op != "trigger" && op != "true")
                return Fail(where + ": trigger \"" + name + "\" takes no operator");
            c.mode = AnimatorConditionMode::Trigger;
            return true;
        }
        if (type == AnimatorControllerParameterType::Bool) {
            if (op.empty() || op == "true") c.mode = AnimatorConditionMode::If;
            else if (op == "false") c.mode = AnimatorConditionMode::IfNot;
            else return Fail(where + ": bool \"" + name + "\" is tested with \"true\" or \"false\"");
            return true;
        }
        if (!numeric) return Fail(where + ": bad condition");
        // Numbers need all three elements; there is no short form as for bools and triggers.
        if (j.size() != 3 || !j[2].is_number())
            return Fail(where + ": \"" + name + "\" needs an operator and a number");
        c.threshold = j[2].get<float>();
        if (op == ">") c.mode = AnimatorConditionMode::Greater;
        else if (op == "<") c.mode = AnimatorConditionMode::Less;
        else if (op == "==" && type == AnimatorControllerParameterType::Int) c.mode = AnimatorConditionMode::Equals;
        else if (op == "!=" && type == AnimatorControllerParameterType::Int) c.mode = AnimatorConditionMode::NotEquals;
        else return Fail(where + ": operator \"" + op + "\" does not apply to \"" + name + "\"");
        return true;
    }

    // Needs the layer with all its states read, because both ends are resolved to indices within
    // that layer. A transition therefore cannot lead to a state of another layer.
    bool Transition(const AnimatorControllerDesc& d, const nlohmann::json& j, const AnimatorLayerDesc& layer,
                    AnimatorTransitionDesc& t) {
        if (!j.is_object() || !j.contains("from") || !j.contains("to") || !j["from"].is_string() ||
            !j["to"].is_string())
            return Fail("layer \"" + layer.name + "\": a transition needs \"from\" and \"to\"");
        const std::string from = j["from"].get<std::string>(), to = j["to"].get<std::string>();
        const std::string where = "transition " + from + " -> " + to;
        // -1 means "any state" here but is also FindState's answer for an unknown name, so the
        // next check looks at the text as well to tell the two apart.
        t.from = from == "*" ? -1 : layer.FindState(from);
        if (from != "*" && t.from < 0) return Fail(where + ": unknown state \"" + from + "\"");
        t.to = layer.FindState(to);
        if (t.to < 0) return Fail(where + ": unknown state \"" + to + "\"");
        if (auto du = j.find("duration"); du != j.end() && !du->is_null()) {
            if (!du->is_number() || du->get<double>() < 0.0) return Fail(where + ": \"duration\" must be seconds");
            t.duration = du->get<float>();
        }
        // Null and a missing key both leave exitTime empty. Zero is a real exit time, as later
        // code tests whether a value is present and not how large it is.
        if (auto ex = j.find("exitTime"); ex != j.end() && !ex->is_null()) {
            if (!ex->is_number() || ex->get<double>() < 0.0)
                return Fail(where + ": \"exitTime\" must be a normalised time");
            t.exitTime = ex->get<float>();
        }
        // Offset and toSelf are lenient: a value of another type is skipped and the default stays,
        // unlike duration and exitTime, which fail the read.
        if (auto off = j.find("offset"); off != j.end() && off->is_number()) t.offset = off->get<float>();
        if (auto self = j.find("toSelf"); self != j.end() && self->is_boolean()) t.toSelf = self->get<bool>();
        if (auto cs = j.find("conditions"); cs != j.end() && !cs->is_null()) {
            if (!cs->is_array()) return Fail(where + ": \"conditions\" must be an array");
            for (const auto& c : *cs) {
                AnimatorCondition cond;
                if (!Condition(d, c, where, cond)) return false;
                t.conditions.push_back(cond);
            }
        }
        // Without a condition or an exit time nothing would say when the transition is to happen.
        // An exitTime of 0 with no conditions passes this check.
        if (t.conditions.empty() && !t.exitTime) return Fail(where + ": needs conditions or an exit time");
        return true;
    }

    // Builds each layer in a local and appends it when complete, so the order in d matches the
    // document. Within a layer, states come before the default and the transitions, since both of
    // those look states up by name.
    bool Layers(AnimatorControllerDesc& d, const nlohmann::json& j) {
        if (!j.is_array() || j.empty()) return Fail("\"layers\" must be a non-empty array");
        for (const auto& l : j) {
            AnimatorLayerDesc layer;
            if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) return Fail("a layer needs a name");
            layer.name = l["name"].get<std::string>();
            for (const auto& other : d.layers)
                if (other.name == layer.name) return Fail("layer \"" + layer.name + "\" is declared twice");
            if (auto w = l.find("weight"); w != l.end() && w->is_number()) layer.weight = w->get<float>();
            if (d.layers.empty()) layer.weight = 1.0f;  // the base layer always counts fully
            if (auto ik = l.find("ik"); ik != l.end() && ik->is_boolean()) layer.ik = ik->get<bool>();
            const auto states = l.find("states");
            if (states == l.end() || !states->is_array() || states->empty())
                return Fail("layer \"" + layer.name + "\" needs states");
            for (const auto& s : *states) {
                AnimatorStateDesc state;
                if (!State(d, s, layer.name, state)) return false;
                // The search runs before the push, so the state cannot match itself. Only this
                // layer is searched; another layer may reuse the name.
                if (layer.FindState(state.name) >= 0) return Fail("state \"" + state.name + "\" is declared twice");
                layer.states.push_back(std::move(state));
            }
            // With no default given, defaultState stays 0, the first state, which exists because
            // an empty states array was refused above. The assignment inside the condition stores
            // the index and tests it for -1 in one go.
            if (auto def = l.find("default"); def != l.end() && !def->is_null()) {
                if (!def->is_string() || (layer.defaultState = layer.FindState(def->get<std::string>())) < 0)
                    return Fail("layer \"" + layer.name + "\": unknown default state");
            }
            if (auto ts = l.find("transitions"); ts != l.end()) {
                if (!ts->is_array()) return Fail("layer \"" + layer.name + "\": \"transitions\" must be an array");
                for (const auto& t : *ts) {
                    AnimatorTransitionDesc tr;
                    if (!Transition(d, t, layer, tr)) return false;
                    layer.transitions.push_back(std::move(tr));
                }
            }
            d.layers.push_back(std::move(layer));
        }
        return true;
    }

    // Reads the inline clips. One that AnimationClip::FromJson cannot build fails the whole
    // controller, with the reason it supplied, whereas a clip that is merely missing is only
    // logged later.
    bool Clips(AnimatorControllerDesc& d, const nlohmann::json& j) {
        if (!j.is_object()) return Fail("\"clips\" must be an object");
        for (auto& [name, c] : j.items()) {
            std::string e;
            auto clip = AnimationClip::FromJson(c, name, e);
            if (!clip) return Fail(e);
            d.clips[name] = clip;
        }
        return true;
    }

    // States naming a clip that is not inline: a clip asset, else logged and left
    // empty (the state plays as an empty one).
    void ResolveClipAssets(AnimatorControllerDesc& d) {
        auto resolve = [&](const std::string& name) {
            // A name already in the map is done, so an inline clip takes precedence over an asset
            // of the same name, and an asset shared by several states is requested once.
            if (name.empty() || d.clips.count(name)) return;
            if (Assets::Exists(name)) {
                if (auto clip = Assets::Load<AnimationClip>(name)) {
                    d.clips[name] = clip;
                    return;
                }
            }
            Log::Warningf("Animator controller \"{}\": no clip \"{}\"; its states play empty", path, name);
            // The null entry marks the name as tried: ten states naming the same missing clip
            // produce one warning, not ten.
            d.clips[name] = nullptr;
        };
        for (const auto& l : d.layers)
            for (const auto& s : l.states) {
                resolve(s.clip);
                for (const auto& m : s.motions) resolve(m.clip);
            }
        // Removes those markers again, so the finished map holds real clips and a missing name is
        // simply absent.
        std::erase_if(d.clips, [](const auto& kv) { return kv.second == nullptr; });
    }
};

}  // namespace

// Returns null with error set when the text does not parse, the format tag differs or a section is
// invalid; the partly filled desc is then dropped. The path serves only for the missing-clip
// warning.
std::shared_ptr<AnimatorController> AnimatorController::Read(std::string_view json, std::string_view path,
                                                             std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    if (!j.is_object() || j.value("format", "") != "anim/1") {
        error = "not an \"anim/1\" document";
        return nullptr;
    }
    Reader r;
    r.path = std::string(path);
    AnimatorControllerDesc d;
    bool ok = true;
    // Parameters are optional, but when present they must be read before the layers, whose
    // conditions and blends are checked against them.
    if (auto p = j.find("parameters"); p != j.end()) ok = r.Parameters(*p, d);
    // Clips first: states may name them.
    if (ok)
        if (auto c = j.find("clips"); c != j.end()) ok = r.Clips(d, *c);
    // Layers are required: a missing key is handed over as null, which Layers rejects with its
    // "non-empty array" message.
    if (ok) ok = r.Layers(d, j.contains("layers") ? j["layers"] : nlohmann::json());
    if (!ok) {
        error = r.error;
        return nullptr;
    }
    // Must come before the desc is moved into the controller, which offers no way to add clips
    // afterwards.
    r.ResolveClipAssets(d);
    return std::make_shared<AnimatorController>(std::move(d));
}

// ---- Override controllers ------------------------------------------------------------

const AnimatorControllerDesc& AnimatorOverrideController::Desc() const {
    static const AnimatorControllerDesc empty;
    return base_ ? base_->Desc() : empty;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::FindClip(std::string_view name) const {
    // An override hides the base's clip under the same name. The replacement is returned directly
    // and is not looked up again, so overriding A with B and B with C still gives B for A. The
    // base may itself be an override controller, in which case the lookup continues down the
    // chain.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    return base_ ? base_->FindClip(name) : nullptr;
}

// Every version is taken from one rising count, so the larger of the two moves on whenever
// either does.
uint64_t AnimatorOverrideController::ClipsVersion() const {
    // With 4 here and 6 in the base the answer is 6; a SetOverride here then takes a number above
    // 6, so the answer rises. SetBase takes a new number too, so even a base with an older version
    // cannot lower the result.
    return base_ ? std::max(clipsVersion_, base_->ClipsVersion()) : clipsVersion_;
}

// Overrides are removed, not stored as null, so an entry in the map means a real replacement and
// FindClip falls back to the base after a removal.
void AnimatorOverrideController::SetOverride(std::string_view original, std::shared_ptr<AnimationClip> clip) {
    // Taken even if the removal below finds nothing. The version may move without a change, but a
    // change must not happen without the version moving.
    clipsVersion_ = NextClipsVersion();
    if (!clip) {
        if (auto it = overrides_.find(original); it != overrides_.end()) overrides_.erase(it);
        return;
    }
    overrides_[std::string(original)] = std::move(clip);
}

// Looks at this controller's own overrides and not at the base: null means "not overridden here",
// even where FindClip would return a clip.
std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view original) const {
    auto it = overrides_.find(original);
    return it == overrides_.end() ? nullptr : it->second;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::Read(std::string_view json,
                                                                             std::string& error) {
    nlohmann::json j;
    if (!ParseJson(json, j, &error)) return nullptr;
    if (!j.is_object() || j.value("format", "") != "animoverride/1") {
        error = "not an \"animoverride/1\" document";
        return nullptr;
    }
    if (!j.contains("base") || !j["base"].is_string()) {
        error = "an override controller needs a \"base\"";
        return nullptr;
    }
    // Loaded through the common base type, so the document may build on a plain controller or on
    // another override controller.
    auto base = Assets::Load<RuntimeAnimatorController>(j["base"].get<std::string>());
    if (!base) {
        error = "base controller \"" + j["base"].get<std::string>() + "\" not found";
        return nullptr;
    }
    auto o = std::make_shared<AnimatorOverrideController>(base);
    if (auto clips = j.find("clips"); clips != j.end()) {
        if (!clips->is_object()) {
            error = "\"clips\" must be an object";
            return nullptr;
        }
        for (auto& [original, replacement] : clips->items()) {
            if (!replacement.is_string()) {
                error = "override of \"" + original + "\" must name a clip";
                return nullptr;
            }
            // When no asset has this name, the base's FindClip answers, with any overrides of its
            // own applied. The overrides being read here are not consulted, so entries do not
            // affect one another.
            const std::string name = replacement.get<std::string>();
            // A clip asset, else another clip of the base by name.
            std::shared_ptr<AnimationClip> clip = Assets::Exists(name) ? Assets::Load<AnimationClip>(name)
                                                                       : base->FindClip(name);
            // Stricter than a plain controller, which logs a missing clip and carries on: here one
            // unknown replacement drops the whole document.
            if (!clip) {
                error = "override of \"" + original + "\": no clip \"" + name + "\"";
                return nullptr;
            }
            o->overrides_[original] = clip;
            o->clipsVersion_ = NextClipsVersion();
        }
    }
    return o;
}

}  // namespace engine
