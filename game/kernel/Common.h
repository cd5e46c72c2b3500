#pragma once
// The game's closed class registry, on the engine's type registry.
//
// Behaviour classes chosen by name from table cells (buff effects, enemy skills,
// bullets, guns, props, AI, task conditions, ...) are registered next to their
// definitions with ENGINE_TYPE/ENGINE_REGISTER, joining their family and listing their
// nested `Param` class. Common finds them by name, composes names from a prefix and a
// suffix, finds nested parameter classes and creates instances.
//
// Table cells are downloadable, so a name is only ever resolved to one of the game's own
// classes: those deriving from Conditionable or CommonObject, members of a family, and
// the classes nested in them. An unknown name gives null; nothing outside that set (engine
// classes, anything else the program knows) is ever returned.
//
//   const engine::TypeInfo* t = Common::GetPrefixType("Buff", deploy->effectType, "Attr");
//   if (t && Common::IsType(BuffAttr::StaticType(), t)) {
//       std::unique_ptr<BuffAttr> effect = Common::CreateInstance<BuffAttr>(t);
//       const engine::TypeInfo* param = Common::LookupNestedType(t, &BuffAttr::Param::StaticType(), 0);
//   }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/TypeInfo.h"

class Common {
public:
    using Type = const engine::TypeInfo*;

    // Nested-type search flags. Accepted and not consulted: every registered nested type
    // counts as public, and only those are searched.
    enum BindingFlags : uint32_t { Public = 16, NonPublic = 32 };

    // Null for an empty name or a name that is not one of the game's classes.
    static Type GetType(std::string_view typeName);
    // Whether `from` is `to` or derives from it (null on either side: false).
    static bool IsType(Type to, Type from);
    // GetType(prefix + typeName + suffix); the composed name is cached under the prefix
    // and the type name (the suffix is not part of the key). Null for an empty typeName.
    static Type GetPrefixType(std::string_view strPrefix, std::string_view typeName, std::string_view strSuffix);
    // GetType(typeName + suffix), cached under the suffix and the type name.
    static Type GetSuffixType(std::string_view typeName, std::string_view strSuffix);

    // The first nested type of `type` whose own name is nestedName exactly.
    static Type GetNestedType(Type type, std::string_view nestedName, uint32_t flags);
    // The first nested type of `type` that is nestedBase or derives from it.
    static Type GetNestedType(Type type, Type nestedBase, uint32_t flags);
    // All nested types of `type` that are nestedBase or derive from it, declaration order.
    static std::vector<Type> GetNestedTypes(Type type, Type nestedBase, uint32_t flags);
    // The nearest nested class deriving from nestedBase, searching type and then each of
    // its ancestors; null when none has one.
    static Type LookupNestedType(Type type, Type nestedBase, uint32_t flags);

    // True for the game's own classes (the closed set described above).
    static bool IsGameType(Type type);

    // A new instance made by the default constructor, as a T; null when type is null, is
    // not a T, or cannot be made (abstract). Only parameterless construction exists.
    template <class T>
    static std::unique_ptr<T> CreateInstance(Type type) {
        return std::unique_ptr<T>(type ? type->CreateAs<T>() : nullptr);
    }
    // The same for a game class found by name; null when there is none.
    template <class T>
    static std::unique_ptr<T> CreateInstance(std::string_view typeName) {
        return CreateInstance<T>(GetType(typeName));
    }

    template <class T>
    static T Default() {
        return T{};
    }
    template <class T, class... V>
    static std::vector<T> Pack(V&&... values) {
        return std::vector<T>{T(std::forward<V>(values))...};
    }

    // Composed names: prefix (or suffix) -> type name -> full name. They only grow.
    using NameCache = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;
    static NameCache dicPrefixType;
    static NameCache dicSuffixType;
};
