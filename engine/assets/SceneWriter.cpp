/*
 * Writes a scene description as JSON text, leaving out default values and giving ids only to what
 * some reference names. Three passes walk the tree in the same order: Number assigns file numbers,
 * CollectFields renders the component fields, and WriteObject writes the document. Fields are
 * rendered first because only that shows which numbers are referenced, and an object's id may have
 * to be written before the reference to it. The passes share a WriteScope, which WriteObjectRef
 * reaches through tWrite during the second pass.
 */
#include "engine/assets/SceneWriter.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetsInternal.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// One write: the file number of every node of the tree (an object's transform shares
// the object's number), and the numbers some reference names.
struct WriteScope {
    std::unordered_map<uint64_t, int64_t> numbers;
    std::unordered_set<int64_t> referenced;
    std::string error;  // the first reference the format cannot hold
};
// Brings the scope to WriteObjectRef, whose parameters have no room for it. It is null when no
// write is collecting fields, and writes on different threads do not see each other's.
thread_local WriteScope* tWrite = nullptr;

// Counts an object, then its components, then its children: a root with two components gets 1, 2
// and 3, its child 4 and the child's component 5. WriteObject must count in exactly this order. A
// null id still uses up a number, though nothing can refer to it.
void Number(const ObjectDesc& o, WriteScope& scope, int64_t& next) {
    const int64_t own = next++;
    if (!o.id.IsNull()) scope.numbers[o.id.Packed()] = own;
    if (!o.transformId.IsNull()) scope.numbers[o.transformId.Packed()] = own;
    for (const ComponentDesc& c : o.components) {
        const int64_t n = next++;
        if (!c.id.IsNull()) scope.numbers[c.id.Packed()] = n;
    }
    for (const ObjectDesc& child : o.children) Number(child, scope, next);
}

// The serialised fields of a component that differ from a new instance's, as written
// JSON values by field name, in declaration order.
struct FieldText {
    std::string name;
    std::string json;
};

// Every component gets an entry, even without fields, because WriteObject picks entries by
// position.
struct ComponentText {
    std::vector<FieldText> fields;
};

// Compares the written JSON of each field with that of a fresh instance, so field types need no
// equality of their own. A field whose text matches the default is left out.
bool WriteFields(const ComponentDesc& c, ComponentText& out, std::string& error) {
    if (!c.values) return true;
    std::shared_ptr<Component> defaults = MakeDetachedComponent(*c.type);
    if (!defaults) {
        error = c.type->FullName() + " cannot be created";
        return false;
    }
    // Casting to void gives the address of the whole object, whatever base the Component pointer
    // refers to; the field accessors are applied to that address.
    const void* live = dynamic_cast<const void*>(c.values.get());
    const void* fresh = dynamic_cast<const void*>(defaults.get());
    for (const FieldInfo& f : c.type->Fields()) {
        if (f.IsStatic() || (!f.IsPublic() && !f.IsContent())) continue;
        std::string value = JsonWriteValue(*f.type, f.Ptr(live));
        // Must come before the comparison: a reference that cannot be held is written as null,
        // which would equal the default and be dropped without an error.
        if (!tWrite->error.empty()) {
            error = c.type->FullName() + " field \"" + f.name + "\": " + tWrite->error;
            return false;
        }
        // References of the new instance are null; writing them records nothing.
        if (value != JsonWriteValue(*f.type, f.Ptr(fresh))) out.fields.push_back({f.name, std::move(value)});
    }
    return true;
}

bool CollectFields(const ObjectDesc& o, std::vector<ComponentText>& texts, std::string& error) {
    // A missing transform type passes as a plain transform.
    if (o.transformType && o.transformType != &Transform::StaticType()) {
        error = o.name + ": a " + o.transformType->FullName() + " cannot be written (plain transforms only)";
        return false;
    }
    for (const ComponentDesc& c : o.components) {
        if (!c.type) {
            error = o.name + ": a component without a class";
            return false;
        }
        texts.emplace_back();
        if (!WriteFields(c, texts.back(), error)) {
            error = o.name + " " + error;
            return false;
        }
    }
    for (const ObjectDesc& child : o.children)
        if (!CollectFields(child, texts, error)) return false;
    return true;
}

void WriteFloats(JsonWriter& w, std::initializer_list<float> values) {
    w.BeginArray();
    for (float v : values) w.Float(v);
    w.EndArray();
}

// Both counters are passed by reference through the whole recursion, so each component meets the
// number Number gave it and the text CollectFields stored for it.
void WriteObject(JsonWriter& w, const ObjectDesc& o, const WriteScope& scope, const std::vector<ComponentText>& texts,
                 size_t& nextText, int64_t& next) {
    const int64_t own = next++;
    w.BeginObject();
    if (scope.referenced.count(own)) {
        w.Key("id");
        w.Int(own);
    }
    w.Key("name");
    w.String(o.name);
    if (!o.active) {
        w.Key("active");
        w.Bool(false);
    }
    if (o.layer != 0) {
        w.Key("layer");
        w.Int(o.layer);
    }
    if (o.tag != "Untagged" && !o.tag.empty()) {
        w.Key("tag");
        w.String(o.tag);
    }
    if (o.isStatic) {
        w.Key("static");
        w.Bool(true);
    }
    const Vector3& p = o.localPosition;
    const Quaternion& r = o.localRotation;
    const Vector3& s = o.localScale;
    const bool moved = p.x != 0 || p.y != 0 || p.z != 0;
    // The comparisons are exact, without tolerance, and the identity is (0, 0, 0, 1); even (0, 0,
    // 0, -1), the same rotation, is written out.
    const bool turned = r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1;
    const bool scaled = s.x != 1 || s.y != 1 || s.z != 1;
    if (moved || turned || scaled) {
        w.Key("t");
        w.BeginObject();
        if (moved) {
            w.Key("p");
            WriteFloats(w, {p.x, p.y, p.z});
        }
        if (turned) {
            w.Key("r");
            WriteFloats(w, {r.x, r.y, r.z, r.w});
        }
        if (scaled) {
            w.Key("s");
            WriteFloats(w, {s.x, s.y, s.z});
        }
        w.EndObject();
    }
    if (!o.components.empty()) {
        w.Key("components");
        w.BeginArray();
        for (const ComponentDesc& c : o.components) {
            const int64_t n = next++;
            const ComponentText& text = texts[nextText++];
            w.BeginObject();
            if (scope.referenced.count(n)) {
                w.Key("id");
                w.Int(n);
            }
            w.Key("type");
            w.String(c.type->FullName());
            if (!c.enabled) {
                w.Key("enabled");
                w.Bool(false);
            }
            if (!text.fields.empty()) {
                w.Key("f");
                w.BeginObject();
                for (const FieldText& f : text.fields) {
                    w.Key(f.name);
                    // The value is already JSON text; writing it as a string would quote it a
                    // second time.
                    w.Raw(f.json);
                }
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndArray();
    }
    if (!o.children.empty()) {
        w.Key("children");
        w.BeginArray();
        for (const ObjectDesc& child : o.children) WriteObject(w, child, scope, texts, nextText, next);
        w.EndArray();
    }
    w.EndObject();
}

}  // namespace

namespace detail {

// A null reference gives null, and one inside the tree gives {"ref":n}. Of the rest, a destroyed
// object's reference becomes null, while a living object outside the tree or an unknown local id
// fails the write.
void WriteObjectRef(const ValueType& type, const void* value, JsonWriter& w) {
    const RefFieldOps* ops = RefOpsOf(type);
    const ObjectId id = ops ? ops->get(value) : ObjectId{};
    if (id.IsNull()) return w.Null();
    if (!tWrite) {
        Log::Error("json: object references are written only in templates and scenes");
        return w.Null();
    }
    if (auto it = tWrite->numbers.find(id.Packed()); it != tWrite->numbers.end()) {
        // Recorded here so that WriteObject later gives the target its "id".
        tWrite->referenced.insert(it->second);
        w.BeginObject();
        w.Key("ref");
        w.Int(it->second);
        return w.EndObject();
    }
    if (!id.IsLocal() && !ObjectTable::Resolve(id)) return w.Null();  // destroyed meanwhile
    // Only the first error is kept. The null below still follows, so the writer gets a value for
    // the key or element it is at.
    if (tWrite->error.empty())
        tWrite->error = id.IsLocal() ? "a reference to an id the tree does not have"
                                     : "a reference to an object outside the tree";
    w.Null();
}

}  // namespace detail

// The text is assigned to out only at the very end, so a failed write leaves it as it was.
bool SceneWriter::Write(const SceneDesc& scene, std::string_view settingsJson, std::string& out, std::string& error) {
    detail::EnsureAssetCodecs();
    nlohmann::json settings;
    if (!settingsJson.empty()) {
        std::string parseError;
        if (!ParseJson(settingsJson, settings, &parseError) || !settings.is_object()) {
            error = "the settings are not a JSON object";
            return false;
        }
    }
    WriteScope scope;
    int64_t next = 1;
    for (const ObjectDesc& root : scene.roots) Number(root, scope, next);

    // The earlier scope is put back after the pass, also on failure, so a write begun inside
    // another on the same thread does not lose the outer one's numbers.
    WriteScope* outer = tWrite;
    tWrite = &scope;
    std::vector<ComponentText> texts;
    bool ok = true;
    for (const ObjectDesc& root : scene.roots)
        if (!(ok = CollectFields(root, texts, error))) break;
    tWrite = outer;
    if (!ok) return false;

    JsonWriter w({.indent = 2});
    w.BeginObject();
    w.Key("format");
    w.String("scene/1");
    w.Key("roots");
    w.BeginArray();
    size_t nextText = 0;
    // Starts at 1 again, as for Number; another start would put ids on the wrong objects.
    next = 1;
    for (const ObjectDesc& root : scene.roots) WriteObject(w, root, scope, texts, nextText, next);
    w.EndArray();
    // Without settings text the value is still null, so the key is left out, as it is for an empty
    // object.
    if (settings.is_object() && !settings.empty()) {
        w.Key("settings");
        // Compact output with non-ASCII text kept as it is; invalid UTF-8 is replaced, where the
        // default handler would throw.
        w.Raw(settings.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    w.EndObject();
    out = w.Text() + "\n";
    return true;
}

}  // namespace engine
