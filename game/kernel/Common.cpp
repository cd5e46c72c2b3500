/*
 * Turns class names, whole or composed from parts, into registered types, and searches the types
 * nested in a class. Name lookups end in GetType, which asks the engine's registry and lets
 * IsGameType reject whatever is not the game's own. The prefix and suffix lookups first fetch the
 * composed name from a static cache. The nested searches start from a type the caller already has
 * and do not repeat the game-class check.
 */
#include "game/kernel/Common.h"

#include "engine/core/TypeInfo.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Conditionable.h"

Common::NameCache Common::dicPrefixType;
Common::NameCache Common::dicSuffixType;

namespace {

// The full name stored under (key, typeName), composed once.
const std::string& CachedName(Common::NameCache& cache, std::string_view key, std::string_view typeName,
                              std::string_view prefix, std::string_view suffix) {
    // Creates the inner map on a key's first use. Elements of an unordered_map stay where they are
    // when it grows, so the reference returned below outlives later insertions.
    auto& inner = cache[std::string(key)];
    auto it = inner.find(std::string(typeName));
    if (it == inner.end()) {
        std::string full;
        full.reserve(prefix.size() + typeName.size() + suffix.size());
        full.append(prefix).append(typeName).append(suffix);
        // Prefix "Buff", type name "Fire" and suffix "Attr" store "BuffFireAttr" under "Buff",
        // then "Fire".
        it = inner.emplace(std::string(typeName), std::move(full)).first;
    }
    return it->second;
}

}  // namespace

bool Common::IsGameType(Type type) {
    HOTFIX_STATIC(Common, IsGameType, type);
    // Walks outwards through the enclosing classes, so a nested parameter class counts when a
    // class around it does. A null type skips the loop and gives false, which GetType relies on
    // for names the registry does not know.
    for (Type t = type; t; t = t->Outer()) {
        if (t->IsA(Conditionable::StaticType()) || t->IsA(CommonObject::StaticType())) return true;
        if (!t->Families().empty()) return true;
    }
    return false;
}

Common::Type Common::GetType(std::string_view typeName) {
    HOTFIX_STATIC(Common, GetType, typeName);
    if (typeName.empty()) return nullptr;
    Type t = engine::TypeRegistry::Find(typeName);
    // Closed: never fall back to classes outside the game's own.
    return IsGameType(t) ? t : nullptr;
}

bool Common::IsType(Type to, Type from) {
    HOTFIX_STATIC(Common, IsType, to, from);
    return to && from && from->IsA(*to);
}

Common::Type Common::GetPrefixType(std::string_view strPrefix, std::string_view typeName, std::string_view strSuffix) {
    HOTFIX_STATIC(Common, GetPrefixType, strPrefix, typeName, strSuffix);
    // Tested before the cache, so an empty name adds no entry and prefix plus suffix alone is
    // never looked up as a class.
    if (typeName.empty()) return nullptr;
    return GetType(CachedName(dicPrefixType, strPrefix, typeName, strPrefix, strSuffix));
}

Common::Type Common::GetSuffixType(std::string_view typeName, std::string_view strSuffix) {
    HOTFIX_STATIC(Common, GetSuffixType, typeName, strSuffix);
    if (typeName.empty()) return nullptr;
    // The suffix serves as the outer key, and the empty prefix leaves typeName + suffix: "Fire"
    // with "Attr" gives "FireAttr".
    return GetType(CachedName(dicSuffixType, strSuffix, typeName, {}, strSuffix));
}

Common::Type Common::GetNestedType(Type type, std::string_view nestedName, uint32_t flags) {
    HOTFIX_STATIC(Common, GetNestedType, type, nestedName, flags);
    return type ? type->FindNested(nestedName) : nullptr;
}

Common::Type Common::GetNestedType(Type type, Type nestedBase, uint32_t flags) {
    HOTFIX_STATIC(Common, GetNestedType, type, nestedBase, flags);
    if (!type || !nestedBase) return nullptr;
    // Looks only at what type itself nests; LookupNestedType is the search that goes on to the
    // ancestors.
    for (Type n : type->NestedTypes())
        if (n->IsA(*nestedBase)) return n;
    return nullptr;
}

std::vector<Common::Type> Common::GetNestedTypes(Type type, Type nestedBase, uint32_t flags) {
    HOTFIX_STATIC(Common, GetNestedTypes, type, nestedBase, flags);
    std::vector<Type> out;
    if (!type || !nestedBase) return out;
    for (Type n : type->NestedTypes())
        if (n->IsA(*nestedBase)) out.push_back(n);
    return out;
}

Common::Type Common::LookupNestedType(Type type, Type nestedBase, uint32_t flags) {
    HOTFIX_STATIC(Common, LookupNestedType, type, nestedBase, flags);
    if (!type || !nestedBase) return nullptr;
    return type->FindNestedDeriving(*nestedBase);
}
