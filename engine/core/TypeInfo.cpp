/*
 * Collects class descriptions during registration and links them into searchable type data when a
 * lookup first needs it. Registration bodies fill a TypeInfo through TypeBuilderBase; Add then
 * lists it and clears the final flag. The next lookup runs Finalize, which resolves the stored
 * getters into base, nested and Param links and rebuilds ancestor chains, field lists and name
 * indexes. The lists sit in one process-wide Registry, whose mutex covers registration and
 * Finalize, while type lookups read the finished data without it. References into computed lists,
 * such as Fields() or Types(), hold only until a later Add leads to another Finalize.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
    std::recursive_mutex mutex;
    std::vector<TypeInfo*> types;
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, std::unique_ptr<TypeFamily>, std::less<>> families;
    std::unordered_map<std::string, const TypeInfo*> byFullName;
    std::unordered_map<std::string, std::vector<const TypeInfo*>> byName;
    std::vector<const TypeInfo*> sorted;
};

// A function-local static, so the registry exists by the time the first registration reaches it,
// whatever order the .cpp files initialise in.
Registry& R() {
    static Registry r;
    return r;
}

// Turns the C++ spelling into the dotted name: "::engine::Gun::Param" loses "::", then "engine::",
// and "Gun::Param" becomes "Gun.Param". Spaces are dropped and a single colon is kept.
std::string FullNameFromSpelling(std::string_view spelled) {
    if (spelled.starts_with("::")) spelled.remove_prefix(2);
    if (spelled.starts_with("engine::")) spelled.remove_prefix(8);
    std::string out;
    for (size_t i = 0; i < spelled.size(); ++i) {
        if (spelled[i] == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (spelled[i] != ' ') {
            out += spelled[i];
        }
    }
    return out;
}

std::string LastSegment(const std::string& full) {
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---- TypeInfo ----

TypeInfo::TypeInfo(const Seed& seed)
    : fullName_(FullNameFromSpelling(seed.spelledName)),
      size_(seed.size),
      create_(seed.create),
      destroy_(seed.destroy),
      baseGetter_(seed.base),
      baseOffset_(seed.baseOffset),
      valueType_(seed.valueType) {
    // Set in the body because name_ is declared before fullName_ and would be initialised before
    // the full name exists.
    name_ = LastSegment(fullName_);
}

void* TypeInfo::CreateInstance() const {
    void* object = create_ ? create_() : nullptr;
    // A failed or missing factory gives null, which is not reported.
    if (object && TypeRegistry::createObserver_) TypeRegistry::createObserver_(*this, TypeRegistry::createContext_);
    return object;
}

void TypeRegistry::SetCreateObserver(CreateObserver observer, void* context) {
    createObserver_ = observer;
    createContext_ = observer ? context : nullptr;
}

const TypeInfo* TypeInfo::Base() const {
    TypeRegistry::EnsureFinal();
    return base_;
}

const TypeInfo* TypeInfo::Outer() const {
    TypeRegistry::EnsureFinal();
    return outer_;
}

// Sums the per-step offsets up the base chain: with 16 to the base and 8 from there to its own
// base, the grandparent lies at 24, and the type itself at 0. On false, offset is left untouched.
bool TypeInfo::OffsetToBase(const TypeInfo& base, ptrdiff_t& offset) const {
    TypeRegistry::EnsureFinal();
    ptrdiff_t sum = 0;
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &base) {
            offset = sum;
            return true;
        }
        sum += t->baseOffset_;
    }
    return false;
}

void* TypeInfo::Upcast(void* object, const TypeInfo& target) const {
    ptrdiff_t offset = 0;
    if (!object || !OffsetToBase(target, offset)) return nullptr;
    return static_cast<char*>(object) + offset;
}

const std::vector<const TypeInfo*>& TypeInfo::NestedTypes() const {
    TypeRegistry::EnsureFinal();
    return nested_;
}

const TypeInfo* TypeInfo::FindNested(std::string_view name) const {
    for (const TypeInfo* n : NestedTypes())
        if (n->name_ == name) return n;
    return nullptr;
}

// The nearest class wins: a type's own nested types are tried before its base's, so a derived
// class can replace an inherited Param by nesting its own.
const TypeInfo* TypeInfo::FindNestedDeriving(const TypeInfo& nestedBase) const {
    TypeRegistry::EnsureFinal();
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const TypeInfo* n : t->nested_)
            if (n->IsA(nestedBase)) return n;
    return nullptr;
}

const TypeInfo* TypeInfo::FindParamType(const TypeFamily* family) const {
    TypeRegistry::EnsureFinal();
    if (!family) {
        // With no family given, the nearest type up the chain that joined one decides, by the
        // family it joined first.
        for (const TypeInfo* t = this; t && !family; t = t->base_)
            if (!t->families_.empty()) family = t->families_.front();
    }
    if (!family || !family->ParamBase()) return nullptr;
    return FindNestedDeriving(*family->ParamBase());
}

bool TypeInfo::InFamily(const TypeFamily& family) const {
    return std::find(families_.begin(), families_.end(), &family) != families_.end();
}

const std::vector<FieldInfo>& TypeInfo::Fields() const {
    TypeRegistry::EnsureFinal();
    return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const auto& all = Fields();
    // Scanned backwards because base fields come first in the list; the last match is the most
    // derived one.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

bool TypeInfo::HasAttribute(std::string_view attribute) const { return Contains(attributes_, attribute); }

bool FieldInfo::HasAttribute(std::string_view attribute) const { return Contains(attributes, attribute); }

// ---- TypeFamily ----

const TypeInfo* TypeFamily::ParamBase() const {
    TypeRegistry::EnsureFinal();
    return paramBase_;
}

// A full name wins at once, even after own-name matches. An own name counts only when unique: with
// "Gun.Param" and "SnipeGun.Param" as members, "Param" gives null.
const TypeInfo* TypeFamily::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const TypeInfo* byOwnName = nullptr;
    int ownMatches = 0;
    for (const TypeInfo* t : Types()) {
        if (t->FullName() == name) return t;
        if (t->Name() == name) {
            byOwnName = t;
            ++ownMatches;
        }
    }
    return ownMatches == 1 ? byOwnName : nullptr;
}

const TypeInfo* TypeFamily::FindComposed(std::string_view prefix, std::string_view name,
                                         std::string_view suffix) const {
    // Without this check, an empty name could still match a type called just prefix + suffix.
    if (name.empty()) return nullptr;
    std::string full;
    full.reserve(prefix.size() + name.size() + suffix.size());
    full.append(prefix).append(name).append(suffix);
    return Find(full);
}

const std::vector<const TypeInfo*>& TypeFamily::Types() const {
    TypeRegistry::EnsureFinal();
    return types_;
}

// ---- TypeRegistry ----

void TypeRegistry::Add(TypeInfo& type) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    if (std::find(r.types.begin(), r.types.end(), &type) == r.types.end()) r.types.push_back(&type);
    // Cleared even for a type already listed, so that a changed description is picked up by the
    // next lookup.
    TypeRegistry::final_.store(false, std::memory_order_release);
}

void TypeRegistry::Finalize() {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    // Another thread may have finished while this one waited for the lock. Relaxed is enough here,
    // as the mutex already orders the data.
    if (TypeRegistry::final_.load(std::memory_order_relaxed)) return;

    // Every type is reset before any linking: build treats a non-empty ancestors_ as done, and an
    // outer_ set by the next loop must not be wiped afterwards.
    for (TypeInfo* t : r.types) {
        t->base_ = t->baseGetter_ ? &t->baseGetter_() : nullptr;
        t->outer_ = nullptr;
        t->ancestors_.clear();
        t->allFields_.clear();
    }
    for (TypeInfo* t : r.types) {
        t->nested_.clear();
        for (auto getter : t->nestedGetters_) {
            TypeInfo& n = getter();
            t->nested_.push_back(&n);
            n.outer_ = t;
        }
    }

    // Ancestor chains (root .. self) give IsA in O(1); full field lists, base first.
    auto build = [&](auto& self, TypeInfo* t, int guard) -> void {
        if (!t->ancestors_.empty()) return;
        // ancestors_ stays empty until the base has been built, so a cycle of bases would recurse
        // without end; the depth limit stops it.
        if (guard > 256) {
            Log::Errorf("type registry: base cycle at {}", t->fullName_);
            return;
        }
        if (t->base_) {
            TypeInfo* b = const_cast<TypeInfo*>(t->base_);
            self(self, b, guard + 1);
            // A type's position in its chain equals its depth, which IsA relies on: for root,
            // middle, leaf, the middle's chain has length 2, so the leaf derives from it when its
            // own ancestors_[1] is the middle.
            t->ancestors_ = b->ancestors_;
            // Copied by value, since the offset is shifted for this class only. A field two levels
            // up gains one step's offset at each level, so it can be read from a pointer to the
            // most derived type.
            for (FieldInfo f : b->allFields_) {
                f.baseOffset += t->baseOffset_;
                t->allFields_.push_back(std::move(f));
            }
        }
        t->ancestors_.push_back(t);
        for (const FieldInfo& f : t->fields_) t->allFields_.push_back(f);
    };
    for (TypeInfo* t : r.types) build(build, t, 0);

    r.byFullName.clear();
    r.byName.clear();
    // Sorting by full name makes the results independent of registration order.
    r.sorted.assign(r.types.begin(), r.types.end());
    std::sort(r.sorted.begin(), r.sorted.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); });
    for (const TypeInfo* t : r.sorted) {
        // On a name clash the first type met keeps the full name; the other is logged but stays in
        // byName and sorted.
        auto [it, inserted] = r.byFullName.emplace(t->FullName(), t);
        if (!inserted && it->second != t) Log::Errorf("type registry: two classes named {}", t->FullName());
        r.byName[t->Name()].push_back(t);
    }

    for (auto& [name, family] : r.families) {
        family->paramBase_ = family->paramGetter_ ? &family->paramGetter_() : nullptr;
        family->types_.clear();
    }
    // Walking the sorted list leaves each family's members in full-name order too.
    for (const TypeInfo* t : r.sorted)
        for (TypeFamily* f : t->families_) f->types_.push_back(t);

    // Must come last: the release store pairs with the acquire load in EnsureFinal, so a thread
    // that sees true also sees the finished tables.
    TypeRegistry::final_.store(true, std::memory_order_release);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    EnsureFinal();
    Registry& r = R();
    std::string key(name);
    if (auto it = r.byFullName.find(key); it != r.byFullName.end()) return it->second;
    // Own names are tried only after full names, and a shared one gives null rather than an
    // arbitrary type.
    if (auto it = r.byName.find(key); it != r.byName.end() && it->second.size() == 1) return it->second.front();
    return nullptr;
}

const TypeInfo* TypeRegistry::FindComposed(std::string_view prefix, std::string_view name, std::string_view suffix) {
    if (name.empty()) return nullptr;
    std::string full;
    full.append(prefix).append(name).append(suffix);
    return Find(full);
}

// Creating on demand lets registration bodies name a family in any order. Families are never
// erased, so the pointers kept in families_ stay valid.
TypeFamily& TypeRegistry::Family(std::string_view name) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.families.find(name);
    if (it == r.families.end()) {
        it = r.families.emplace(std::string(name), std::make_unique<TypeFamily>(std::string(name))).first;
    }
    return *it->second;
}

const TypeFamily* TypeRegistry::FindFamily(std::string_view name) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.families.find(name);
    return it == r.families.end() ? nullptr : it->second.get();
}

// Returns a copy, which a later Finalize does not alter.
std::vector<const TypeInfo*> TypeRegistry::All() {
    EnsureFinal();
    return R().sorted;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base, bool includeBase) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : All())
        if (t->IsA(base) && (includeBase || t != &base)) out.push_back(t);
    return out;
}

// ---- TypeBuilderBase ----

void TypeBuilderBase::SetName(std::string name) {
    if (name.find('.') != std::string::npos) {
        type_.fullName_ = name;
        type_.name_ = LastSegment(name);
    } else {
        size_t dot = type_.fullName_.rfind('.');
        // An undotted name replaces only the last segment: "Gun.Param" renamed to "Settings"
        // becomes "Gun.Settings".
        type_.fullName_ = dot == std::string::npos ? name : type_.fullName_.substr(0, dot + 1) + name;
        type_.name_ = std::move(name);
    }
}

void TypeBuilderBase::JoinFamily(std::string_view family) {
    TypeFamily* f = &TypeRegistry::Family(family);
    // Family and FamilyParam may both name the same family; a second entry would list the type
    // twice in types_.
    if (!type_.InFamily(*f)) type_.families_.push_back(f);
}

void TypeBuilderBase::SetFamilyParam(std::string_view family, TypeInfo& (*param)()) {
    // Only the getter is stored, and Finalize calls it later, so the Param class need not be
    // registered yet. A later call for the same family replaces it.
    TypeRegistry::Family(family).paramGetter_ = param;
    JoinFamily(family);
}

void TypeBuilderBase::AddNested(TypeInfo& (*nested)()) { type_.nestedGetters_.push_back(nested); }

void TypeBuilderBase::AddTypeAttribute(std::string attribute) { type_.attributes_.push_back(std::move(attribute)); }

void TypeBuilderBase::SetTypeJsonObject() { type_.jsonObject_ = true; }

void TypeBuilderBase::ClearFactory() {
    type_.create_ = nullptr;
    type_.destroy_ = nullptr;
}

void TypeBuilderBase::AddField(std::string name, const ValueType& type,
                               std::shared_ptr<const detail::FieldAccess> access, uint32_t flags) {
    for (const FieldInfo& f : type_.fields_)
        if (f.name == name) Log::Errorf("type registry: {} declares the field {} twice", type_.fullName_, name);
    FieldInfo f;
    f.name = std::move(name);
    f.type = &type;
    f.owner = &type_;
    f.flags = flags;
    f.access = std::move(access);
    type_.fields_.push_back(std::move(f));
}

void TypeBuilderBase::SetLastFieldFlags(uint32_t set, uint32_t clear) {
    if (type_.fields_.empty()) return;
    FieldInfo& f = type_.fields_.back();
    // clear is applied after set, so a bit given in both ends up off.
    f.flags = (f.flags | set) & ~clear;
}

void TypeBuilderBase::AddFieldAttribute(std::string attribute) {
    // Applies to the field added last; before the first field the attribute is dropped.
    if (!type_.fields_.empty()) type_.fields_.back().attributes.push_back(std::move(attribute));
}

}  // namespace engine
