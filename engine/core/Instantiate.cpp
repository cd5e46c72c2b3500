/*
 * Builds object trees from descriptions, and clones a live object by capturing it as a description
 * and running the same routine. That routine first creates the whole tree with copied values, then
 * attaches it, redirects references, places the root, sets activity flags and only then runs
 * hooks. The order matters: references can only be redirected once their targets exist, and hooks
 * must find a finished tree. The id map filled during the build goes to the world at the end,
 * where cloning a component finds its result.
 */
#include "engine/core/Instantiate.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Source ids to their copies: filled while the tree is built, then sorted for lookups.
using IdMap = std::vector<World::RemapEntry>;

// Sorts by source; a source named twice keeps its last copy.
void SortMap(IdMap& map) {
    // Within one source the highest order comes first, because std::unique keeps the first entry
    // of a run. Entries for source 7 with orders 0 and 3 sort as 3, 0, and the erase below leaves
    // 3.
    std::sort(map.begin(), map.end(), [](const World::RemapEntry& a, const World::RemapEntry& b) {
        return a.source != b.source ? a.source < b.source : a.order > b.order;
    });
    map.erase(std::unique(map.begin(), map.end(),
                          [](const World::RemapEntry& a, const World::RemapEntry& b) { return a.source == b.source; }),
              map.end());
}

bool IsSerialised(const FieldInfo& f) { return !f.IsStatic() && (f.IsPublic() || f.IsContent()); }

// The address of a component as an object of its registered class, for field
// access; null when the class of the object is not exactly `type`.
const void* FieldBase(const TypeInfo& type, const Component* c) {
    if (!c || &c->GetType() != &type) return nullptr;
    // The cast to void yields the start of the complete object, which can differ from the
    // Component pointer. The upcast below must lead back to the same Object, or field offsets
    // would apply to the wrong base.
    const void* p = dynamic_cast<const void*>(c);
    if (type.Upcast(const_cast<void*>(p), Object::StaticType()) != static_cast<const Object*>(c)) return nullptr;
    return p;
}

void CopyValue(const ValueType& vt, void* dst, const void* src) {
    if (vt.copy) {
        vt.copy(dst, src);
    } else if (vt.kind == FieldKind::Pointer && vt.classType && vt.hasValue) {
        // Owned pointers get a copy of their own (of the pointer's declared class).
        if (!vt.hasValue(src)) {
            // An empty source also empties the destination, so a pointee set up by the constructor
            // does not survive the copy.
            vt.reset(dst);
            return;
        }
        void* d = vt.emplace(dst);
        const void* s = vt.get(src);
        if (d && s) CopyFields(vt.classType(), d, s);
    }
}

void CopySerialisedFields(const TypeInfo& type, void* dst, const void* src) {
    for (const FieldInfo& f : type.Fields())
        if (IsSerialised(f)) CopyValue(*f.type, f.Ptr(dst), f.Ptr(src));
}

bool MayHoldRefs(FieldKind k) {
    switch (k) {
        case FieldKind::ObjectRef:
        case FieldKind::Array:
        case FieldKind::List:
        case FieldKind::Nullable:
        case FieldKind::Pointer:
        case FieldKind::Dictionary:
        case FieldKind::Class: return true;
        default: return false;
    }
}

void RemapFields(const TypeInfo& type, void* object, const IdMap& map, bool serialisedOnly, int depth);

void RemapValue(const ValueType& vt, void* v, const IdMap& map, int depth) {
    // Nesting adds one to depth per level: for a reference in a class value inside a list field,
    // the list is at 0, the element at 1 and the reference at 2. Values beyond 32 stay as they
    // are, which also ends chains of pointers that lead back to themselves.
    if (depth > 32 || !MayHoldRefs(vt.kind)) return;
    switch (vt.kind) {
        case FieldKind::ObjectRef: {
            const RefFieldOps* ops = RefOpsOf(vt);
            if (!ops) return;
            ObjectId id = ops->get(v);
            if (id.IsNull()) return;
            if (const ObjectId* copy = World::FindRemap(map, id.Packed())) ops->set(v, *copy);
            return;
        }
        case FieldKind::Array:
        case FieldKind::List:
            if (vt.element && MayHoldRefs(vt.element->kind) && vt.count && vt.at) {
                size_t n = vt.count(v);
                for (size_t i = 0; i < n; ++i) RemapValue(*vt.element, vt.at(v, i), map, depth + 1);
            }
            return;
        case FieldKind::Nullable:
            if (vt.element && vt.hasValue && vt.hasValue(v))
                RemapValue(*vt.element, const_cast<void*>(vt.get(v)), map, depth + 1);
            return;
        case FieldKind::Pointer:
            if (vt.classType && vt.get)
                if (const void* p = vt.get(v)) RemapFields(vt.classType(), const_cast<void*>(p), map, false, depth + 1);
            return;
        case FieldKind::Dictionary: {
            if (!vt.element || !MayHoldRefs(vt.element->kind) || !vt.forEach) return;
            struct Ctx {
                const ValueType* element;
                const IdMap* map;
                int depth;
            } ctx{vt.element, &map, depth + 1};
            // The callback captures nothing, so the element type, map and depth travel through
            // ctx. Only the values are rewritten; keys are left alone.
            vt.forEach(v, &ctx, [](void* c, const void*, const void* value) {
                auto* x = static_cast<Ctx*>(c);
                RemapValue(*x->element, const_cast<void*>(value), *x->map, x->depth);
            });
            return;
        }
        case FieldKind::Class:
            if (vt.classType) RemapFields(vt.classType(), v, map, false, depth + 1);
            return;
        default: return;
    }
}

void RemapFields(const TypeInfo& type, void* object, const IdMap& map, bool serialisedOnly, int depth) {
    for (const FieldInfo& f : type.Fields()) {
        if (f.IsStatic() || (serialisedOnly && !IsSerialised(f))) continue;
        RemapValue(*f.type, f.Ptr(object), map, depth);
    }
}

void Map(IdMap& map, ObjectId from, ObjectId to) {
    // The map's size at insertion serves as the order, so a later entry for the same source has a
    // higher one and wins in SortMap. Null source ids, as in descriptions that carry none, add no
    // entry.
    if (!from.IsNull()) map.push_back({from.Packed(), static_cast<uint32_t>(map.size()), to});
}

// The values instance of a description entry, checked against its class.
const void* ValuesOf(const TypeInfo& type, const std::shared_ptr<const Component>& values, const std::string& where) {
    if (!values) return nullptr;
    const void* base = FieldBase(type, values.get());
    if (!base)
        Log::Errorf("Instantiate: the values given for {} on {} are a {}; defaults kept", type.FullName(), where,
                    values->GetType().FullName());
    return base;
}

}  // namespace

std::shared_ptr<Component> MakeDetachedComponent(const TypeInfo& type) {
    if (!type.IsA(Component::StaticType()) || !type.CanCreate()) {
        Log::Errorf("MakeDetachedComponent: {} is not a creatable component class", type.FullName());
        return nullptr;
    }
    return std::shared_ptr<Component>(type.CreateAs<Component>());
}

// ---- The one routine behind templates, scenes and clones ----

GameObject* World::Instantiate(const ObjectDesc& desc, const InstantiateOptions& options, Scene* target,
                               const GameObject* liveSource) {
    if (shuttingDown_) return nullptr;
    Transform* parent = options.parent;
    if (parent && (parent->IsDestroyed() || !parent->gameObject_ || parent->gameObject_->destroying_)) {
        Log::Errorf("Instantiate: the parent given for {} is destroyed", desc.name);
        return nullptr;
    }

    // Borrowed lists: a hook run by the sync below may instantiate again.
    ScratchList<RemapEntry> mapScratch;
    IdMap& map = *mapScratch;
    ScratchList<MadeValues> madeScratch;
    std::vector<MadeValues>& made = *madeScratch;
    ScratchList<GameObject*> treeScratch;
    std::vector<GameObject*>& tree = *treeScratch;

    // 1. The whole tree, values copied, no hooks yet.
    auto build = [&](auto&& self, const ObjectDesc& d, Transform* under) -> GameObject* {
        GameObject* go = CreateObject(d.name, nullptr, d.transformType, d.active, true, d.components.size());
        tree.push_back(go);
        go->tag_ = d.tag;
        if (d.layer >= 0 && d.layer <= 31) go->layer_ = d.layer;
        else Log::Errorf("Instantiate: layer {} of {} is outside 0..31", d.layer, d.name);
        go->static_ = d.isStatic;
        Transform* t = go->transform_;
        const TypeInfo& tt = t->GetType();
        if (d.transformValues) {
            if (const void* src = ValuesOf(tt, d.transformValues, d.name))
                CopySerialisedFields(tt, const_cast<void*>(FieldBase(tt, t)), src);
            // Recorded for step 3: a reference may name an object built later, whose copy has no
            // id yet.
            made.push_back({&tt, const_cast<void*>(FieldBase(tt, t))});
        }
        // Written after the serialised fields so that the description's own placement wins over
        // whatever transformValues held. The fields are set directly, so dirty_ has to be raised
        // by hand.
        t->localPosition_ = d.localPosition;
        t->localRotation_ = d.localRotation;
        t->localScale_ = d.localScale;
        t->dirty_ = true;
        Map(map, d.id, go->id_);
        Map(map, d.transformId, t->id_);
        if (under) {
            t->parent_ = under;
            under->children_.push_back(t);
        }
        t->children_.reserve(d.children.size());
        for (const ComponentDesc& cd : d.components) {
            // Transform classes are refused because CreateObject has already made this object's
            // transform from transformType.
            if (!cd.type || !cd.type->IsA(Component::StaticType()) || cd.type->IsA(Transform::StaticType())) {
                Log::Errorf("Instantiate: {} on {} is not a component class; skipped",
                            cd.type ? cd.type->FullName() : std::string("(null)"), d.name);
                continue;
            }
            void* raw = cd.type->CreateInstance();
            // raw is the address as the registered class, which field access needs; c is the same
            // object seen as a Component, and the two addresses may differ.
            auto* c = static_cast<Component*>(raw ? cd.type->Upcast(raw, Component::StaticType()) : nullptr);
            if (!c) {
                Log::Errorf("Instantiate: cannot create {} on {}; skipped", cd.type->FullName(), d.name);
                continue;
            }
            Component::HookInfo info = c->DeclaredHooks();
            c->hooks_ = info.mask;
            c->priority_ = info.priority;
            TypeInfo& ct = const_cast<TypeInfo&>(c->GetType());
            ct.isComponent = true;
            ct.hookMask = info.mask;
            c->gameObject_ = go;
            c->enabled_ = cd.enabled;
            Adopt(c);
            go->components_.push_back(c);
            if (const void* src = ValuesOf(*cd.type, cd.values, d.name)) {
                CopySerialisedFields(*cd.type, raw, src);
                made.push_back({cd.type, raw});
            }
            Map(map, cd.id, c->id_);
        }
        for (const ObjectDesc& child : d.children) self(self, child, t);
        return go;
    };
    // Built without a parent even when one was given, so the parent's child list stays untouched
    // until the whole tree exists.
    GameObject* root = build(build, desc, nullptr);

    // 2. Into place: under the parent or at the top of the target scene.
    Transform* rt = root->transform_;
    Scene* scene = nullptr;
    if (parent) {
        rt->parent_ = parent;
        parent->children_.push_back(rt);
        parent->TouchStructure();
        // The new objects join the scene of the topmost ancestor, so target is ignored when a
        // parent is given.
        scene = parent->Root()->gameObject_->scene_;
    } else {
        scene = target ? target : active_;
        if (scene) scene->roots_.push_back(root);
    }
    for (GameObject* o : tree) o->scene_ = scene;

    // 3. References into the copied tree now name the copies; others stay.
    SortMap(map);
    // A copied field still holds the source's id: if A refers to its child B, the copy of A names
    // B until this pass swaps in the copy of B.
    for (const MadeValues& m : made) RemapFields(*m.type, m.base, map, true, 0);

    // 4. Placement.
    if (liveSource) {
        const Transform* st = liveSource->transform_;
        // Captured local values are relative to the original's parent, so a clone without a parent
        // needs the world placement. An original at local x 2 under an unrotated, unscaled parent
        // at x 10 is cloned at x 12; under a new parent without keepWorld it keeps local x 2.
        if (!parent || options.keepWorld) rt->SetWorld(st->Position(), st->Rotation(), st->LossyScale());
    } else if (parent && options.keepWorld) {
        rt->SetWorld(desc.localPosition, desc.localRotation, desc.localScale);
    }
    // Applied after the branches above so that an explicit position or rotation overrides the
    // inherited one, and after parenting, which world values depend on.
    if (options.position) rt->SetPosition(*options.position);
    if (options.rotation) rt->SetRotation(*options.rotation);
    rt->MarkDirty();

    // 5. Activity, then hooks: per object in pre-order, each component OnCreate then OnEnable.
    auto flags = [&](auto&& self, GameObject* go, bool parentActive) -> void {
        // The flags of the whole tree are set before the first hook runs. An inactive object
        // passes false down, so its child gets false even with activeSelf_ true.
        go->activeInHierarchy_ = parentActive && go->activeSelf_;
        for (Transform* c : go->transform_->children_) self(self, c->gameObject_, go->activeInHierarchy_);
    };
    flags(flags, root, parent ? parent->gameObject_->activeInHierarchy_ : true);
    if (root->activeInHierarchy_) SyncTree(root);
    // Swapped after SyncTree because a hook may itself instantiate and replace lastRemap_. Done
    // last, it leaves this call's map behind, which InstantiateComponent relies on.
    lastRemap_.swap(map);  // the previous map goes back to the pool
    return root;
}

GameObject* Instantiate(const ObjectDesc& desc, const InstantiateOptions& options) {
    World* w = World::Current();
    if (!w) {
        Log::Error("Instantiate: no engine is running");
        return nullptr;
    }
    return w->Instantiate(desc, options, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const InstantiateOptions& options) {
    World* w = World::Current();
    if (!w) {
        Log::Error("Instantiate: no engine is running");
        return nullptr;
    }
    if (original.IsDestroyed()) {
        Log::Errorf("Instantiate: {} is destroyed", original.Name());
        return nullptr;
    }
    ObjectDesc desc = Capture(original);
    return w->Instantiate(desc, options, nullptr, &original);
}

Component* InstantiateComponent(const Component& component, const InstantiateOptions& options) {
    const GameObject* go = component.GetGameObject();
    if (!go) {
        Log::Error("Instantiate: the component is not on a scene object");
        return nullptr;
    }
    GameObject* clone = Instantiate(*go, options);
    World* w = World::Current();
    if (!clone || !w) return nullptr;
    // Must follow directly on the clone call, as the next instantiation replaces the map read
    // here.
    return static_cast<Component*>(ObjectTable::Resolve(w->RemappedId(component.Id())));
}

ObjectDesc Capture(const GameObject& object) {
    ObjectDesc d;
    d.name = object.Name();
    d.tag = object.Tag();
    d.layer = object.Layer();
    // The own flag is captured, not the in-hierarchy one, so an object that is inactive only
    // because of its parent yields a clone that can be active elsewhere.
    d.active = object.ActiveSelf();
    d.isStatic = object.IsStatic();
    d.id = object.Id();
    const Transform* t = object.GetTransform();
    d.transformId = t->Id();
    d.transformType = &t->GetType();
    // Borrowed, not owned: the description lives only as long as the object.
    d.transformValues = std::shared_ptr<const Component>(std::shared_ptr<void>(), t);
    d.localPosition = t->LocalPosition();
    d.localRotation = t->LocalRotation();
    d.localScale = t->LocalScale();
    for (const Component* c : object.Components()) {
        // The transform is also in the component list but was captured above; kept here, it would
        // be logged and skipped during the build.
        if (c == t) continue;
        // The aliasing constructor with an empty owner stores the pointer without a reference
        // count, so dropping the description does not delete the live component.
        d.components.push_back(
            {&c->GetType(), std::shared_ptr<const Component>(std::shared_ptr<void>(), c), c->Id(), c->Enabled()});
    }
    for (const Transform* child : t->Children()) d.children.push_back(Capture(*child->GetGameObject()));
    return d;
}

}  // namespace engine
