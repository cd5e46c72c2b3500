/*
 * Turns tmpl/1 and scene/1 JSON into object descriptions in two passes and a fill. BuildObject
 * makes the tree with its ids and checked members; IndexObject records the nodes that carry file
 * ids and the components that have fields; FillAll reads those fields last, when an id can be
 * found wherever it stands in the file. References inside fields arrive through the JSON codecs,
 * which learn the current file and object from a thread-local scope. The first fatal error ends
 * the read, and the caller gets null rather than a partial asset.
 */
#include "engine/assets/TemplateReader.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/AssetsInternal.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER(TemplateAsset) {}
ENGINE_REGISTER(SceneAsset) {}

void TemplateAsset::ReleaseContent() {
    root_ = ObjectDesc();
    kept_.clear();
    objectCount_ = 0;
    atlases_.clear();
}

void SceneAsset::ReleaseContent() {
    desc_.reset();
    kept_.clear();
    settings_ = "{}";
}

namespace {

using Json = nlohmann::json;

// File ids are small positive numbers; ids the reader makes up start above them.
constexpr int64_t kMaxFileId = (int64_t{1} << 30) - 1;
// 2^30 is 1073741824, one above the largest id a file may give, so made ids and file ids cannot
// collide.
constexpr uint32_t kFirstMadeId = uint32_t{1} << 30;

// The object pointer leads into the description tree, so it holds only while the component and
// child vectors keep their size. root is the index of the root the node belongs to, used to notice
// references between roots.
struct Node {
    ObjectDesc* object = nullptr;    // the object, or the component's object
    const TypeInfo* type = nullptr;  // the component's class; null for an object
    ObjectId id;
    int root = 0;
};

// fields points into the parsed document, which must therefore outlive FillAll.
struct Fill {
    ObjectDesc* object;
    size_t component;
    const Json* fields;
    int root;
};

// One file being read.
struct FileState {
    std::string path;
    std::string error;  // the first fatal error
    std::unordered_map<int64_t, Node> nodes;
    std::vector<Fill> fills;
    std::vector<KeptMember> kept;
    uint32_t nextMadeId = kFirstMadeId;
    size_t objectCount = 0;

    // Keeps the first reason, as later ones tend to follow from it, and returns false so that a
    // caller can report and leave in one statement.
    bool Fail(std::string text) {
        if (error.empty()) error = std::move(text);
        return false;
    }
    ObjectId MakeId() { return ObjectId::Local(nextMadeId++); }
};

// Where a reference being read stands: its file and the component's object.
struct RefScope {
    FileState* file;
    const ObjectDesc* self;
    int root;
};
// The codec functions receive only a type, a value and JSON, so the context travels here. It is
// null outside FillComponent, and ReadObjectRef then refuses anything but null. Being per thread,
// it lets several threads read files at once without mixing scopes.
thread_local RefScope* tScope = nullptr;

struct TransformKinds {
    std::mutex mutex;
    std::unordered_map<std::string, TemplateReader::TransformFactory> factories;
};
TransformKinds& Kinds() {
    static TransformKinds k;
    return k;
}
// Returns a copy taken under the lock. The factory then runs without the mutex held, so it may
// itself look up or register kinds without deadlock.
TemplateReader::TransformFactory FindTransformKind(const std::string& member) {
    TransformKinds& k = Kinds();
    std::lock_guard lock(k.mutex);
    auto it = k.factories.find(member);
    return it == k.factories.end() ? nullptr : it->second;
}

// Members of a transform kind that may be read by a factory registered later.
bool IsTransformMember(const std::string& member) { return member == "rect" || FindTransformKind(member) != nullptr; }

// The length must match exactly, and out may be partly written when this fails.
bool ReadFloats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Builds the path used in messages and kept members: an empty parent and "Root" give "Root", and
// adding "Arm" gives "Root/Arm".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A node without an "id" gets a made one, so each object and component has an id even when nothing
// in the file refers to it. Zero, negative numbers and fractions are refused; so is 1073741824,
// where the made ids begin.
bool ReadId(FileState& fs, const Json& j, const std::string& where, ObjectId& id) {
    auto it = j.find("id");
    if (it == j.end()) {
        id = fs.MakeId();
        return true;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > kMaxFileId)
        return fs.Fail(fmt::format("{}: \"id\" must be a whole number from 1 to {}", where, kMaxFileId));
    id = ObjectId::Local(static_cast<uint32_t>(it->get<int64_t>()));
    return true;
}

// Absent members leave the description's defaults in place. When both "r" and "e" are given the
// quaternion wins, and "e" is not looked at.
bool ReadPlacement(FileState& fs, const Json& t, ObjectDesc& d, const std::string& where) {
    if (!t.is_object()) return fs.Fail(where + ": \"t\" must be an object");
    float v[4];
    if (auto it = t.find("p"); it != t.end()) {
        if (!ReadFloats(*it, v, 3)) return fs.Fail(where + ": \"t.p\" must be 3 numbers");
        d.localPosition = {v[0], v[1], v[2]};
    }
    if (auto it = t.find("r"); it != t.end()) {
        if (!ReadFloats(*it, v, 4)) return fs.Fail(where + ": \"t.r\" must be 4 numbers (x, y, z, w)");
        d.localRotation = Quaternion(v[0], v[1], v[2], v[3]);
    } else if (auto e = t.find("e"); e != t.end()) {
        if (!ReadFloats(*e, v, 3)) return fs.Fail(where + ": \"t.e\" must be 3 numbers (degrees)");
        d.localRotation = Quaternion::Euler(v[0], v[1], v[2]);
    }
    if (auto it = t.find("s"); it != t.end()) {
        if (!ReadFloats(*it, v, 3)) return fs.Fail(where + ": \"t.s\" must be 3 numbers");
        d.localScale = {v[0], v[1], v[2]};
    }
    return true;
}

// Settles the class, id and enabled flag, but checks only the shape of "f". The fields themselves
// wait until the ids of the file are known, since they may refer to nodes that come later.
bool ReadComponent(FileState& fs, const Json& j, ComponentDesc& c, const std::string& where) {
    if (!j.is_object()) return fs.Fail(where + ": a component must be an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return fs.Fail(where + ": a component needs a \"type\"");
    const std::string name = type->get<std::string>();
    const TypeInfo* t = TypeRegistry::Find(name);
    if (!t || !t->IsA(Component::StaticType()))
        return fs.Fail(fmt::format("{}: unknown component class \"{}\"", where, name));
    // An object gets its transform from its own members, with an id made in BuildObject, so a
    // transform in the component list would be a second one.
    if (t->IsA(Transform::StaticType()))
        return fs.Fail(fmt::format("{}: \"{}\" is a transform; give it as a transform member", where, name));
    if (!t->CanCreate()) return fs.Fail(fmt::format("{}: the component class \"{}\" cannot be created", where, name));
    c.type = t;
    if (!ReadId(fs, j, where + " " + name, c.id)) return false;
    if (auto e = j.find("enabled"); e != j.end()) {
        if (!e->is_boolean()) return fs.Fail(where + " " + name + ": \"enabled\" must be true or false");
        c.enabled = e->get<bool>();
    }
    if (auto f = j.find("f"); f != j.end() && !f->is_object())
        return fs.Fail(where + " " + name + ": \"f\" must be an object");
    return true;
}

// Pass 1: the tree without component values.
bool BuildObject(FileState& fs, const Json& j, ObjectDesc& d, const std::string& parentPath, int depth) {
    // The root has depth 0, so 201 levels are accepted. The limit bounds the recursion here and in
    // IndexObject, which walks only trees that passed this check.
    if (depth > 200) return fs.Fail(parentPath + ": the tree is nested too deeply");
    if (!j.is_object())
        return fs.Fail((parentPath.empty() ? std::string("root") : parentPath) + ": an object must be a JSON object");
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string()) return fs.Fail(parentPath + ": \"name\" must be text");
        d.name = n->get<std::string>();
    }
    const std::string where = Join(parentPath, d.name);
    ++fs.objectCount;
    if (!ReadId(fs, j, where, d.id)) return false;
    // The transform takes a made id even when the object has one. A first object with "id":5 keeps
    // 5 and its transform gets 1073741824; without an "id" the object takes 1073741824 and the
    // transform 1073741825.
    d.transformId = fs.MakeId();
    // nlohmann::json keeps object members sorted by key, so they are handled in that order and not
    // as written in the file. "rect" thus comes before "t", and a placement in "t" is applied over
    // what the factory for "rect" set.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "id" || key == "name" || key == "components" || key == "children") continue;
        if (key == "active") {
            if (!v.is_boolean()) return fs.Fail(where + ": \"active\" must be true or false");
            d.active = v.get<bool>();
        } else if (key == "static") {
            if (!v.is_boolean()) return fs.Fail(where + ": \"static\" must be true or false");
            d.isStatic = v.get<bool>();
        } else if (key == "layer") {
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                return fs.Fail(where + ": \"layer\" must be a whole number from 0 to 31");
            d.layer = v.get<int>();
        } else if (key == "tag") {
            if (!v.is_string()) return fs.Fail(where + ": \"tag\" must be text");
            d.tag = v.get<std::string>();
            // An empty tag is stored as the default one, so later code does not meet two spellings
            // of no tag.
            if (d.tag.empty()) d.tag = "Untagged";
        } else if (key == "t") {
            if (!ReadPlacement(fs, v, d, where)) return false;
        } else if (IsTransformMember(key)) {
            if (TemplateReader::TransformFactory factory = FindTransformKind(key)) {
                std::string error;
                bool ok = false;
                // An exception from a factory becomes an ordinary read error carrying the object's
                // path and the member's name, like a false return.
                try {
                    ok = factory(v, d, error);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                if (!ok) return fs.Fail(fmt::format("{}: \"{}\": {}", where, key, error));
            } else {
                // Without a factory the file still loads; the member is set aside as JSON text
                // together with the path of its object.
                fs.kept.push_back({where, key, v.dump()});
            }
        } else {
            // An unknown member costs only a warning, whereas a known member of the wrong type
            // fails the file.
            Log::Warningf("{}: {}: unknown member \"{}\" ignored", fs.path, where, key);
        }
    }
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) return fs.Fail(where + ": \"components\" must be an array");
        d.components.resize(cs->size());
        for (size_t i = 0; i < cs->size(); ++i)
            if (!ReadComponent(fs, (*cs)[i], d.components[i], where)) return false;
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) return fs.Fail(where + ": \"children\" must be an array");
        // Sized before the recursion, because the calls below hold references to the elements
        // while they fill them.
        d.children.resize(ch->size());
        for (size_t i = 0; i < ch->size(); ++i)
            if (!BuildObject(fs, (*ch)[i], d.children[i], where, depth + 1)) return false;
    }
    return true;
}

// Pass 2 (the tree no longer moves): the nodes by file id, and the fields to fill.
bool IndexObject(FileState& fs, const Json& j, ObjectDesc& d, int root) {
    // Nodes without an "id" are left out, as no "ref" can name them. The map covers the whole
    // file, so the same id in two roots of a scene is a duplicate too.
    auto add = [&](const Json& node, ObjectId id, const TypeInfo* type) {
        if (!node.contains("id")) return true;
        auto [it, fresh] = fs.nodes.emplace(int64_t(id.index), Node{&d, type, id, root});
        if (!fresh) return fs.Fail(fmt::format("{}: the id {} is used twice", d.name, id.index));
        return true;
    };
    if (!add(j, d.id, nullptr)) return false;
    if (auto cs = j.find("components"); cs != j.end()) {
        for (size_t i = 0; i < d.components.size(); ++i) {
            const Json& cj = (*cs)[i];
            if (!add(cj, d.components[i].id, d.components[i].type)) return false;
            // A component with no fields, or an empty "f", gets no fill, and its description is
            // left without values.
            if (auto f = cj.find("f"); f != cj.end() && !f->empty()) fs.fills.push_back({&d, i, &*f, root});
        }
    }
    if (auto ch = j.find("children"); ch != j.end())
        for (size_t i = 0; i < d.children.size(); ++i)
            if (!IndexObject(fs, (*ch)[i], d.children[i], root)) return false;
    return true;
}

// An exact name wins wherever it stands in the list; otherwise the first match that ignores ASCII
// case is taken. With fields "Speed" and "speed", the key "speed" finds the second and "SPEED"
// finds the first. Static fields are passed over.
const FieldInfo* FindSerialisedField(const TypeInfo& type, const std::string& name) {
    const FieldInfo* hit = nullptr;
    for (const FieldInfo& f : type.Fields()) {
        if (f.IsStatic()) continue;
        if (f.name == name) return &f;
        if (!hit && f.name.size() == name.size()) {
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i) {
                char a = f.name[i], b = name[i];
                if (a >= 'A' && a <= 'Z') a = char(a + 32);
                if (b >= 'A' && b <= 'Z') b = char(b + 32);
                same = a == b;
            }
            if (same) hit = &f;
        }
    }
    return hit;
}

// Reads the fields into a detached instance of the component's class, so fields the file does not
// name stay as that instance was created. Unknown or unserialised fields are skipped with a
// warning; a value that does not fit its field fails the file.
bool FillComponent(FileState& fs, const Fill& fill) {
    ComponentDesc& c = fill.object->components[fill.component];
    const std::string where = fmt::format("{} {}", fill.object->name, c.type->FullName());
    std::shared_ptr<Component> values = MakeDetachedComponent(*c.type);
    if (!values) return fs.Fail(where + ": cannot be created");
    // Fields are reached from the object as its own registered class.
    void* base = dynamic_cast<void*>(values.get());
    RefScope scope{&fs, fill.object, fill.root};
    // The previous scope is put back after the loop, so a fill started while another is running on
    // this thread returns to the right context.
    RefScope* outer = tScope;
    tScope = &scope;
    bool ok = true;
    for (auto it = fill.fields->begin(); it != fill.fields->end() && ok; ++it) {
        const FieldInfo* field = FindSerialisedField(*c.type, it.key());
        if (!field) {
            Log::Warningf("{}: {}: no field \"{}\"; ignored", fs.path, where, it.key());
            continue;
        }
        if (!field->IsPublic() && !field->IsContent()) {
            Log::Warningf("{}: {}: the field \"{}\" is not serialised; ignored", fs.path, where, it.key());
            continue;
        }
        std::string error;
        // The value goes over as text because JsonReadValue parses text. Reference fields come
        // back from there into the codecs below, which read tScope.
        if (!JsonReadValue(it.value().dump(), *field->type, field->Ptr(base), &error))
            ok = fs.Fail(fmt::format("{}: field \"{}\": {}", where, field->name, error));
    }
    tScope = outer;
    // The values are attached only when the whole field list was read, so a failed component keeps
    // none.
    if (ok) c.values = std::move(values);
    return ok;
}

// The id a reference to this object means for a field of class `want`.
bool ResolveOnObject(const ObjectDesc& o, const TypeInfo* want, ObjectId& out, std::string& error) {
    // A field without a class, or of a class GameObject derives from, means the object itself;
    // this is tested before the transform and components.
    if (!want || GameObject::StaticType().IsA(*want)) {
        out = o.id;
        return true;
    }
    // Both directions count: a field may want a particular component class or a base of Component.
    // The transform is tried first, so a class it shares with other components gives the
    // transform; after that the first match in list order is taken.
    if (want->IsA(Component::StaticType()) || Component::StaticType().IsA(*want)) {
        const TypeInfo& tt = o.transformType ? *o.transformType : Transform::StaticType();
        if (tt.IsA(*want)) {
            out = o.transformId;
            return true;
        }
        for (const ComponentDesc& c : o.components)
            if (c.type && c.type->IsA(*want)) {
                out = c.id;
                return true;
            }
    }
    error = fmt::format("the object {} has no {}", o.name, want->FullName());
    return false;
}

// Walks down by child name, and the first of several equal siblings is taken. For "Arm/Hand" the
// steps are "Arm" from 0 and "Hand" from 4; start then becomes 9, past the length of 8, and the
// loop ends. Empty steps are skipped, so "" gives the starting object and "a//b" equals "a/b". A
// missing step gives null.
const ObjectDesc* FindPath(const ObjectDesc& from, std::string_view path) {
    const ObjectDesc* at = &from;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        if (!step.empty()) {
            const ObjectDesc* next = nullptr;
            for (const ObjectDesc& c : at->children)
                if (c.name == step) {
                    next = &c;
                    break;
                }
            at = next;
        }
        start = end + 1;
    }
    return at;
}

// Stores an id rather than a pointer, since no live objects exist yet. A "ref" is looked up in the
// whole file, a "path" below the object that owns the component; "ref" is used when both are
// present.
bool ReadObjectRef(const ValueType& type, void* value, const Json& j, std::string& error) {
    const RefFieldOps* ops = RefOpsOf(type);
    if (!ops) return (error = "not a reference field", false);
    if (j.is_null()) {
        ops->set(value, ObjectId{});
        return true;
    }
    if (!tScope) return (error = "object references are read only in templates and scenes", false);
    if (!j.is_object()) return (error = "a reference must be {\"ref\":id} or {\"path\":\"a/b\"}", false);
    const TypeInfo* want = type.classType ? &type.classType() : nullptr;
    FileState& fs = *tScope->file;
    ObjectId id;
    if (auto r = j.find("ref"); r != j.end()) {
        if (!r->is_number_integer()) return (error = "\"ref\" must be a whole number", false);
        auto it = fs.nodes.find(r->get<int64_t>());
        if (it == fs.nodes.end())
            return (error = fmt::format("dangling reference: no id {} in the file", r->get<int64_t>()), false);
        const Node& n = it->second;
        // An id that names a component must fit the field by itself. An id that names an object is
        // searched for a fitting part, so a field of a component class can refer to the object
        // that carries it.
        if (n.type) {
            if (want && !n.type->IsA(*want))
                return (error = fmt::format("the id {} is a {}, not a {}", r->get<int64_t>(), n.type->FullName(),
                                            want->FullName()),
                        false);
            id = n.id;
        } else if (!ResolveOnObject(*n.object, want, id, error)) {
            return false;
        }
        // The reference is still stored; this only warns.
        if (n.root != tScope->root)
            Log::Warningf("{}: a reference from one root to another is not kept when the roots are created", fs.path);
    } else if (auto p = j.find("path"); p != j.end()) {
        if (!p->is_string()) return (error = "\"path\" must be text", false);
        const ObjectDesc* target = FindPath(*tScope->self, p->get<std::string>());
        if (!target)
            return (
                error = fmt::format("no object at the path \"{}\" below {}", p->get<std::string>(), tScope->self->name),
                false);
        if (!ResolveOnObject(*target, want, id, error)) return false;
    } else {
        return (error = "a reference must be {\"ref\":id} or {\"path\":\"a/b\"}", false);
    }
    ops->set(value, id);
    return true;
}

// Sprites in an atlas become late-bound handles, so reading the file does not load the atlas.
// Other assets are loaded here and now, and "sub" then picks a part of the loaded asset.
bool ReadAssetRef(const ValueType& type, void* value, const Json& j, std::string& error) {
    const AssetRefOps* ops = AssetRefOpsOf(type);
    if (!ops) return (error = "not an asset field", false);
    if (j.is_null()) {
        ops->set(value, nullptr);
        return true;
    }
    auto a = j.is_object() ? j.find("asset") : j.end();
    if (a == j.end() || !a->is_string() || a->get<std::string>().empty())
        return (error = "an asset reference must be {\"asset\":\"path\"} or {\"asset\":\"path\",\"sub\":\"name\"}",
                false);
    const std::string path = a->get<std::string>();
    std::string sub;
    if (auto s = j.find("sub"); s != j.end()) {
        if (!s->is_string()) return (error = "\"sub\" must be text", false);
        sub = s->get<std::string>();
    }
    const TypeInfo& want = type.classType ? type.classType() : Asset::StaticType();
    AssetPtr asset;
    // Holds for a field of class Sprite or one of its bases. Only the file name matters for the
    // handle: "atlas/Icon/Icon.spriteatlas" with "sub":"bg" asks for "bg" in "Icon".
    if (!sub.empty() && Sprite::StaticType().IsA(want) && AssetKinds::KindOfPath(path) == "atlas") {
        // Sprites bind to their atlas when it is first needed, not now.
        asset = SpriteAtlases::GetSprite(detail::FileStem(path), sub);
    } else {
        asset = Assets::Load(path);
        if (asset && !sub.empty()) {
            AssetPtr part = asset->FindSub(sub);
            if (!part) Log::Errorf("Assets: {} has no part named {}", asset->Path(), sub);
            asset = std::move(part);
        }
    }
    if (!ops->set(value, asset))
        return (
            error = fmt::format("{} is a {}, the field wants a {}", path, asset->GetType().FullName(), want.FullName()),
            false);
    return true;
}

// A sprite's path is that of its atlas, so its name has to go along as "sub" for ReadAssetRef to
// find it again. An empty field is written as null.
void WriteAssetRef(const ValueType& type, const void* value, JsonWriter& w) {
    const AssetRefOps* ops = AssetRefOpsOf(type);
    AssetPtr a = ops ? ops->get(value) : nullptr;
    if (!a) return w.Null();
    w.BeginObject();
    w.Key("asset");
    if (const Sprite* s = a->As<Sprite>()) {
        w.String(Assets::ResourcePath(s->Path()));
        w.Key("sub");
        w.String(s->Name());
    } else {
        w.String(Assets::ResourcePath(a->Path()));
    }
    w.EndObject();
}

// Lists an object's own "asset" before those nested in it. Paths are brought to resource form
// before the comparison, so two spellings with the same form are listed once. Values nested deeper
// than 256 levels are not visited.
void CollectAssets(const Json& j, std::vector<std::string>& out, std::unordered_set<std::string>& seen, int depth) {
    if (depth > 256) return;
    if (j.is_object()) {
        if (auto a = j.find("asset"); a != j.end() && a->is_string()) {
            std::string p = Assets::ResourcePath(a->get<std::string>());
            if (!p.empty() && seen.insert(p).second) out.push_back(std::move(p));
        }
        for (const auto& v : j) CollectAssets(v, out, seen, depth + 1);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectAssets(v, out, seen, depth + 1);
    }
}

// The format must match in full, so a scene given to the template reader is refused before its
// tree is touched.
bool ParseDocument(std::string_view text, std::string_view format, FileState& fs, Json& doc) {
    std::string error;
    if (!ParseJson(text, doc, &error)) return fs.Fail("broken JSON: " + error);
    if (!doc.is_object()) return fs.Fail("the document must be a JSON object");
    auto f = doc.find("format");
    if (f == doc.end() || !f->is_string() || f->get<std::string>() != format)
        return fs.Fail(fmt::format("\"format\" must be \"{}\"", format));
    return true;
}

// d must already be at its final address, because IndexObject keeps pointers into it. Indexing
// runs only after a successful build, as it relies on the shapes checked there.
bool ReadRoot(FileState& fs, const Json& j, ObjectDesc& d, int root) {
    return BuildObject(fs, j, d, "", 0) && IndexObject(fs, j, d, root);
}

// Call this once the roots are all indexed; a fill may refer to a node in a later root.
bool FillAll(FileState& fs) {
    for (const Fill& f : fs.fills)
        if (!FillComponent(fs, f)) return false;
    return true;
}

}  // namespace

namespace detail {

// Reached both from a static initialiser and from the readers, since the order of static
// initialisation across source files is not fixed. The once flag makes repeated and concurrent
// calls register the codecs a single time.
void EnsureAssetCodecs() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterJsonCodec(FieldKind::ObjectRef, &ReadObjectRef, &WriteObjectRef);
        RegisterJsonCodec(FieldKind::AssetRef, &ReadAssetRef, &WriteAssetRef);
    });
}

std::shared_ptr<TemplateAsset> ReadTemplateText(std::string_view text, std::string_view path, std::string& error) {
    EnsureAssetCodecs();
    FileState fs;
    fs.path = std::string(path);
    Json doc;
    auto asset = std::make_shared<TemplateAsset>();
    bool ok = ParseDocument(text, "tmpl/1", fs, doc);
    if (ok) {
        auto root = doc.find("root");
        // The tree is built directly inside the asset, so the pointers taken while indexing stay
        // good through the fill.
        ok = root != doc.end() ? ReadRoot(fs, *root, AssetAccess::Root(*asset), 0) && FillAll(fs)
                               : fs.Fail("a template needs a \"root\" object");
    }
    if (!ok) {
        error = fs.error;
        return nullptr;
    }
    AssetAccess::Kept(*asset) = std::move(fs.kept);
    AssetAccess::ObjectCount(*asset) = fs.objectCount;
    std::vector<std::string>& atlases = AssetAccess::AtlasNames(*asset);
    // The names come from the raw document, so atlases mentioned in members that were only kept
    // are included. They are compared by file stem: two sprites from "atlas/Icon/Icon.spriteatlas"
    // add "Icon" once.
    for (const std::string& ref : TemplateReader::AssetReferences(doc)) {
        if (AssetKinds::KindOfPath(ref) != "atlas") continue;
        std::string name = FileStem(ref);
        if (std::find(atlases.begin(), atlases.end(), name) == atlases.end()) atlases.push_back(std::move(name));
    }
    asset->SetIdentity(Assets::FullName(path), FileStem(path), "template");
    return asset;
}

std::shared_ptr<SceneAsset> ReadSceneText(std::string_view text, std::string_view path, std::string& error) {
    EnsureAssetCodecs();
    FileState fs;
    fs.path = std::string(path);
    Json doc;
    auto scene = std::make_shared<SceneDesc>();
    // The scene is named after its file; no name is read from the document.
    scene->name = FileStem(path);
    auto asset = std::make_shared<SceneAsset>();
    bool ok = ParseDocument(text, "scene/1", fs, doc);
    if (ok) {
        auto roots = doc.find("roots");
        if (roots != doc.end() && !roots->is_array()) ok = fs.Fail("\"roots\" must be an array");
        if (ok && roots != doc.end()) {
            // The full size is set before the first root is read. Growing the vector root by root
            // would move earlier roots and leave the indexed pointers dangling.
            scene->roots.resize(roots->size());
            for (size_t i = 0; i < roots->size() && ok; ++i) ok = ReadRoot(fs, (*roots)[i], scene->roots[i], int(i));
        }
        // Runs after the loop, so a field in root 0 can name an id that first appears in root 1.
        ok = ok && FillAll(fs);
        if (auto s = doc.find("settings"); ok && s != doc.end()) {
            if (!s->is_object()) ok = fs.Fail("\"settings\" must be an object");
            else AssetAccess::Settings(*asset) = s->dump();
        }
    }
    if (!ok) {
        error = fs.error;
        return nullptr;
    }
    AssetAccess::Desc(*asset) = std::move(scene);
    AssetAccess::Kept(*asset) = std::move(fs.kept);
    asset->SetIdentity(Assets::FullName(path), FileStem(path), "scene");
    return asset;
}

}  // namespace detail

namespace {
// Asset fields read and write as {"asset":...} in any JSON, not only in templates.
[[maybe_unused]] const bool kCodecsRegistered = (detail::EnsureAssetCodecs(), true);
}  // namespace

// Turns the reason into a log entry, so callers only have to test for null.
std::shared_ptr<TemplateAsset> TemplateReader::ReadTemplate(std::string_view json, std::string_view path) {
    std::string error;
    auto t = detail::ReadTemplateText(json, path, error);
    if (!t) Log::Errorf("Template {} dropped: {}", path, error);
    return t;
}

std::shared_ptr<SceneAsset> TemplateReader::ReadScene(std::string_view json, std::string_view path) {
    std::string error;
    auto s = detail::ReadSceneText(json, path, error);
    if (!s) Log::Errorf("Scene {} dropped: {}", path, error);
    return s;
}

// A second factory for the same member replaces the first. Files read from then on use it; a read
// already under way may pick it up between two objects, as the lookup is made per member.
void TemplateReader::RegisterTransformKind(std::string_view member, TransformFactory factory) {
    TransformKinds& k = Kinds();
    std::lock_guard lock(k.mutex);
    k.factories[std::string(member)] = std::move(factory);
}

// False for "rect" until a factory is registered, although the reader accepts and keeps that
// member without one.
bool TemplateReader::HasTransformKind(std::string_view member) {
    return FindTransformKind(std::string(member)) != nullptr;
}

// Works on the parsed document alone and loads nothing, so it can list what a file needs before
// the file is read.
std::vector<std::string> TemplateReader::AssetReferences(const nlohmann::json& document) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    CollectAssets(document, out, seen, 0);
    return out;
}

}  // namespace engine
