#pragma once
// The type registry: classes by name with their base, factory, nested types, families
// and field lists. One line in the class body and one registration in its .cpp file:
//
//   class Gun : public engine::Component {            // Component uses ENGINE_ROOT_TYPE
//       ENGINE_TYPE(Gun, engine::Component)           // leaves the access public
//   public:
//       class Param { ENGINE_RECORD(Param) public: float damage = 10; };
//       int32_t ammo = 30;
//   };
//
//   ENGINE_REGISTER(Gun) {                             // in Gun.cpp
//       r.Family("Gun");
//       r.FamilyParam<Gun::Param>("Gun");                // the family's Param base
//       r.Nested<Gun::Param>();                          // nested types in declaration order
//       r.Field("ammo", &Gun::ammo);                     // fields in declaration order
//   }
//   ENGINE_REGISTER(Gun::Param) { r.Field("damage", &Gun::Param::damage); }
//
//   const engine::TypeInfo* t = engine::TypeRegistry::Family("Gun").Find("SnipeGun");
//   t->FindParamType();      // SnipeGun.Param, or the nearest base's Param
//   t->IsA(Gun::StaticType());
//   std::unique_ptr<Gun> g(t->CreateAs<Gun>());
//
// ENGINE_ROOT_TYPE(C) starts a polymorphic tree (virtual GetType()); ENGINE_TYPE(C, Base)
// continues it; ENGINE_RECORD(C) describes a plain record or struct without a virtual
// table, ENGINE_RECORD_BASE(C, Base) one deriving from a described record. Names: the class's own name ("Param"), and
// the composed full name with its outer classes ("SnipeGun.Param"). Virtual bases are not supported. Lookups finalise
// the registry on first use (bases, IsA numbering, full field lists); registering more types later re-finalises on the
// next lookup.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace engine {

class TypeFamily;
template <class C>
class TypeBuilder;

class TypeInfo {
public:
    const std::string& Name() const { return name_; }          // "Param"
    const std::string& FullName() const { return fullName_; }  // "SnipeGun.Param"
    const TypeInfo* Base() const;
    const TypeInfo* Outer() const;  // the class this one is nested in
    size_t Size() const { return size_; }

    // Is this type `other` or derived from it. O(1), inline (defined below TypeRegistry).
    bool IsA(const TypeInfo& other) const;
    template <class T>
    bool IsA() const {
        return IsA(T::StaticType());
    }

    // Parameterless factory (field initialisers applied); null for abstract classes
    // and classes without a default constructor.
    bool CanCreate() const { return create_ != nullptr; }
    // Made objects are reported to the registry's creation observer (see TypeRegistry).
    void* CreateInstance() const;
    // A scratch object for a dry run (never reported to the observer).
    void* CreateScratch() const { return create_ ? create_() : nullptr; }
    void DestroyInstance(void* object) const {
        if (object && destroy_) destroy_(object);
    }
    // A new object as T (a base of this type, or this type); null when this type is not
    // a T or cannot be made.
    template <class T>
    T* CreateAs() const {
        if (!CanCreate() || !IsA(T::StaticType())) return nullptr;
        return static_cast<T*>(Upcast(CreateInstance(), T::StaticType()));
    }
    // Converts a pointer to an object of this type into a pointer to its base `target`
    // (null when `target` is not a base).
    void* Upcast(void* object, const TypeInfo& target) const;
    // The byte offset of the `base` part inside an object of this type; false when
    // `base` is not this type or one of its bases.
    bool OffsetToBase(const TypeInfo& base, ptrdiff_t& offset) const;

    // Nested types in declaration order.
    const std::vector<const TypeInfo*>& NestedTypes() const;
    const TypeInfo* FindNested(std::string_view name) const;  // exact own name
    // The first nested type of this class that is `nestedBase` or derives from it,
    // then of each base class in turn; null when none.
    const TypeInfo* FindNestedDeriving(const TypeInfo& nestedBase) const;
    // FindNestedDeriving with the Param base of the family (the first family of this
    // type when none is given). Null when the family has no Param base.
    const TypeInfo* FindParamType(const TypeFamily* family = nullptr) const;

    const std::vector<TypeFamily*>& Families() const { return families_; }
    bool InFamily(const TypeFamily& family) const;

    // Own fields, declaration order.
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    // Base fields first, then own, each in declaration order; Ptr() takes an object of
    // this type.
    const std::vector<FieldInfo>& Fields() const;
    // Exact name, own, inherited or static (a derived class's field hides a base's).
    const FieldInfo* FindField(std::string_view name) const;

    // The JSON-object mark on the class itself (not inherited).
    bool HasJsonObjectMark() const { return jsonObject_; }
    bool HasAttribute(std::string_view attribute) const;
    const ValueType& AsValueType() const { return *valueType_; }

    // Filled by the objects layer (components and their hooks).
    bool isComponent = false;
    uint64_t hookMask = 0;
    const void* userData = nullptr;

    // Registration internals (used by the macros and the builder).
    struct Seed {
        const char* spelledName;
        size_t size;
        void* (*create)();
        void (*destroy)(void*);
        TypeInfo& (*base)();
        ptrdiff_t baseOffset;  // Class* -> Base*
        const ValueType* valueType;
    };
    explicit TypeInfo(const Seed& seed);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

private:
    friend class TypeRegistry;
    friend class TypeFamily;
    friend class TypeBuilderBase;

    std::string name_, fullName_;
    size_t size_ = 0;
    void* (*create_)() = nullptr;
    void (*destroy_)(void*) = nullptr;
    TypeInfo& (*baseGetter_)() = nullptr;
    ptrdiff_t baseOffset_ = 0;
    const ValueType* valueType_ = nullptr;
    bool jsonObject_ = false;
    std::vector<std::string> attributes_;
    std::vector<FieldInfo> fields_;
    std::vector<TypeInfo& (*)()> nestedGetters_;
    std::vector<TypeFamily*> families_;

    // Computed when the registry is finalised.
    const TypeInfo* base_ = nullptr;
    const TypeInfo* outer_ = nullptr;
    std::vector<const TypeInfo*> nested_;
    std::vector<const TypeInfo*> ancestors_;  // root .. this
    std::vector<FieldInfo> allFields_;
};

// A closed registry of classes chosen by name (buff effects, guns, enemy skills ...).
class TypeFamily {
public:
    const std::string& Name() const { return name_; }
    // The Param base of the family's classes (null when it has none).
    const TypeInfo* ParamBase() const;
    // A member by its own name or full name; null for an unknown name.
    const TypeInfo* Find(std::string_view name) const;
    // prefix + name + suffix ("Buff" + "AddCoverShieldMax" + "Attr"); null when empty.
    const TypeInfo* FindComposed(std::string_view prefix, std::string_view name, std::string_view suffix) const;
    // Members sorted by full name (registration order differs between builds).
    const std::vector<const TypeInfo*>& Types() const;

    explicit TypeFamily(std::string name) : name_(std::move(name)) {}

private:
    friend class TypeRegistry;
    friend class TypeBuilderBase;
    friend class TypeInfo;
    std::string name_;
    TypeInfo& (*paramGetter_)() = nullptr;
    const TypeInfo* paramBase_ = nullptr;
    std::vector<const TypeInfo*> types_;
};

class TypeRegistry {
public:
    // By full name ("SnipeGun", "SnipeGun.Param"), else by own name when exactly one
    // type has it. Null for an empty, unknown or ambiguous name.
    static const TypeInfo* Find(std::string_view name);
    // prefix + name + suffix; null when name is empty.
    static const TypeInfo* FindComposed(std::string_view prefix, std::string_view name, std::string_view suffix);
    // The family of that name (created empty on first use).
    static TypeFamily& Family(std::string_view name);
    static const TypeFamily* FindFamily(std::string_view name);
    // Every type, sorted by full name; the types deriving from `base` (itself included).
    static std::vector<const TypeInfo*> All();
    static std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base, bool includeBase = true);

    // One observer of every object the registry makes (CreateInstance, CreateAs, components
    // added by type or copied from templates), called after the object exists; a run's
    // coverage count listens here. Null stops it. Main thread only.
    using CreateObserver = void (*)(const TypeInfo& type, void* context);
    static void SetCreateObserver(CreateObserver observer, void* context);

    // Builds bases, nesting, IsA numbering and full field lists. Lookups call it.
    static void Finalize();
    static void Add(TypeInfo& type);

private:
    friend class TypeInfo;
    friend class TypeFamily;
    // Inline: every type test passes here, and the registry is final after start-up.
    static void EnsureFinal() {
        if (!final_.load(std::memory_order_acquire)) Finalize();
    }
    static inline std::atomic<bool> final_{false};
    static inline CreateObserver createObserver_ = nullptr;
    static inline void* createContext_ = nullptr;
};

inline bool TypeInfo::IsA(const TypeInfo& other) const {
    if (&other == this) return true;
    TypeRegistry::EnsureFinal();
    const size_t depth = other.ancestors_.size();
    return depth != 0 && depth <= ancestors_.size() && ancestors_[depth - 1] == &other;
}

// The registration body's `r`. Methods chain: r.Field(...).NonPublic().Field(...).
class TypeBuilderBase {
public:
    explicit TypeBuilderBase(TypeInfo& t) : type_(t) {}
    TypeInfo& Type() { return type_; }

protected:
    void SetName(std::string name);
    void JoinFamily(std::string_view family);
    void SetFamilyParam(std::string_view family, TypeInfo& (*param)());
    void AddNested(TypeInfo& (*nested)());
    void AddTypeAttribute(std::string attribute);
    void SetTypeJsonObject();
    void ClearFactory();
    void AddField(std::string name, const ValueType& type, std::shared_ptr<const detail::FieldAccess> access,
                  uint32_t flags);
    void SetLastFieldFlags(uint32_t set, uint32_t clear);
    void AddFieldAttribute(std::string attribute);
    TypeInfo& type_;
};

template <class C>
class TypeBuilder : public TypeBuilderBase {
public:
    using TypeBuilderBase::TypeBuilderBase;

    // A member of C (or of a base of C, named through C), public unless marked.
    template <class M, class Owner>
    TypeBuilder& Field(std::string name, M Owner::*member, uint32_t flags = FieldFlag::Public) {
        static_assert(std::is_base_of_v<Owner, C>, "member of another class");
        static_assert(!std::is_function_v<M>, "methods are not fields");
        AddField(std::move(name), ValueTypeOf<M>(), std::make_shared<detail::MemberAccess<C, M, Owner>>(member), flags);
        return *this;
    }
    // A static member.
    template <class M>
    TypeBuilder& Static(std::string name, M* variable, uint32_t flags = FieldFlag::Public) {
        AddField(std::move(name), ValueTypeOf<M>(), std::make_shared<detail::StaticAccess>(variable),
                 flags | FieldFlag::Static);
        return *this;
    }
    // Marks on the field declared last.
    TypeBuilder& NonPublic() {
        SetLastFieldFlags(0, FieldFlag::Public);
        return *this;
    }
    TypeBuilder& Content() {
        SetLastFieldFlags(FieldFlag::Content, 0);
        return *this;
    }
    TypeBuilder& JsonObjectField() {
        SetLastFieldFlags(FieldFlag::JsonObject, 0);
        return *this;
    }
    TypeBuilder& FieldAttribute(std::string attribute) {
        AddFieldAttribute(std::move(attribute));
        return *this;
    }

    // Replaces the spelled name; a name with dots sets the full name too.
    TypeBuilder& Name(std::string name) {
        SetName(std::move(name));
        return *this;
    }
    TypeBuilder& Family(std::string_view family) {
        JoinFamily(family);
        return *this;
    }
    // Sets the Param base of a family (and joins it).
    template <class P>
    TypeBuilder& FamilyParam(std::string_view family) {
        SetFamilyParam(family, &P::StaticType);
        return *this;
    }
    // Nested types, in declaration order.
    template <class N>
    TypeBuilder& Nested() {
        AddNested(&N::StaticType);
        return *this;
    }
    TypeBuilder& JsonObject() {
        SetTypeJsonObject();
        return *this;
    }
    TypeBuilder& Attribute(std::string attribute) {
        AddTypeAttribute(std::move(attribute));
        return *this;
    }
    // No factory: the registry will not create this class.
    TypeBuilder& Abstract() {
        ClearFactory();
        return *this;
    }
};

namespace detail {

template <class C>
void* CreateOf() {
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) return new C();
    else return nullptr;
}

template <class C, class B>
ptrdiff_t BaseOffsetOf() {
    if constexpr (std::is_void_v<B>) {
        return 0;
    } else {
        // Pointer arithmetic only: no object is touched.
        alignas(C) static unsigned char probe[sizeof(C)];
        C* c = reinterpret_cast<C*>(probe);
        B* b = static_cast<B*>(c);
        return reinterpret_cast<unsigned char*>(b) - probe;
    }
}

template <class C>
TypeInfo::Seed SeedOf(const char* spelled) {
    using B = typename C::EngineBase;
    TypeInfo::Seed s{};
    s.spelledName = spelled;
    s.size = sizeof(C);
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
        s.create = &CreateOf<C>;
        s.destroy = [](void* p) { delete static_cast<C*>(p); };
    }
    if constexpr (!std::is_void_v<B>) {
        static_assert(std::is_base_of_v<B, C>, "ENGINE_TYPE base is not a base");
        s.base = &B::StaticType;
    }
    s.baseOffset = BaseOffsetOf<C, B>();
    s.valueType = &ValueTypeOf<C>();
    return s;
}

template <class C>
bool RegisterType() {
    TypeInfo& t = C::StaticType();
    TypeBuilder<C> builder(t);
    C::EngineDescribe(builder);
    TypeRegistry::Add(t);
    return true;
}

}  // namespace detail

// The text form of a described object: its class's full name.
template <class T>
const std::string& TypeNameOf(const T& object) {
    return object.GetType().FullName();
}

}  // namespace engine

#define ENGINE_TYPE_PP_CAT_(a, b) a##b
#define ENGINE_TYPE_PP_CAT(a, b) ENGINE_TYPE_PP_CAT_(a, b)

#define ENGINE_TYPE_COMMON_(Class)           \
public:                                      \
    using EngineSelf = Class;                \
    static ::engine::TypeInfo& StaticType(); \
    static void EngineDescribe(::engine::TypeBuilder<Class>& r);

// The root of a polymorphic tree: GetType() is virtual.
#define ENGINE_ROOT_TYPE(Class) \
    ENGINE_TYPE_COMMON_(Class)  \
    using EngineBase = void;    \
    virtual const ::engine::TypeInfo& GetType() const { return StaticType(); }

// A class deriving from a described polymorphic base: GetType() overrides the base's.
#define ENGINE_TYPE(Class, Base) \
    ENGINE_TYPE_COMMON_(Class)   \
    using EngineBase = Base;     \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }

// A plain record or struct (no virtual table); ENGINE_RECORD_BASE for one with a base.
#define ENGINE_RECORD(Class)   \
    ENGINE_TYPE_COMMON_(Class) \
    using EngineBase = void;   \
    const ::engine::TypeInfo& GetType() const { return StaticType(); }
#define ENGINE_RECORD_BASE(Class, Base) \
    ENGINE_TYPE_COMMON_(Class)          \
    using EngineBase = Base;            \
    const ::engine::TypeInfo& GetType() const { return StaticType(); }

// In one .cpp file, at the namespace of the class; followed by the registration body,
// which sees the builder as `r`. The body runs during static initialisation and must
// only describe (no lookups of other types).
#define ENGINE_REGISTER(Class)                                                                   \
    ::engine::TypeInfo& Class::StaticType() {                                                    \
        static ::engine::TypeInfo info(::engine::detail::SeedOf<Class>(#Class));                 \
        return info;                                                                             \
    }                                                                                            \
    static const bool ENGINE_TYPE_PP_CAT(engineTypeRegistered_,                                  \
                                         __COUNTER__) = ::engine::detail::RegisterType<Class>(); \
    void Class::EngineDescribe([[maybe_unused]] ::engine::TypeBuilder<Class>& r)
