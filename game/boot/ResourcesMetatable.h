#pragma once
// Per-resource metadata (type, fingerprint, size, dependencies) with a one-line
// text form, and the dependency records of the build side.
//
//   ResourcesMetatable t("ui");
//   t.RequireResourceMeta("a.prefab")->type = ResourceType::prefab;
//   std::string text = ResourcesMetatable::Serialize(t);   // "ui;a.prefab|6||0|"
//   std::shared_ptr<ResourcesMetatable> back = ResourcesMetatable::deserialize(text);
//
// Entries keep their insertion order. The running game does not use these; the
// text form is for the tools that describe the resources.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/boot/ResourcesUtility.h"

// A malformed metadata text.
class MetatableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceMeta {
public:
    // Resource paths this resource depends on; null for a dependency the text
    // named by an index outside the table.
    std::vector<std::optional<std::string>> dependencies;
    ResourceType type = ResourceType::unknow;
    std::string hash;
    int64_t size = 0;
};

class ResourcesMetatable {
public:
    engine::OrderedMap<std::string, std::shared_ptr<ResourceMeta>> metatable;
    std::string target = "unknow";

    ResourcesMetatable() = default;
    explicit ResourcesMetatable(std::string target) : target(std::move(target)) {}

    int32_t metaCount() const { return static_cast<int32_t>(metatable.Size()); }
    bool HasResourceMeta(std::string_view path) const;
    std::shared_ptr<ResourceMeta> GetResourceMeta(std::string_view path) const;
    void SetResourceMeta(const std::string& path, std::shared_ptr<ResourceMeta> meta);
    void DeleteResourceMeta(std::string_view path);
    // The entry, made (empty) when there is none.
    std::shared_ptr<ResourceMeta> RequireResourceMeta(const std::string& path);
    std::vector<std::string> GetResources(ResourceType type) const;
    // Paths of tables and configs.
    std::vector<std::string> GetTextResources() const;
    // The (path, entry) pairs in order.
    const engine::OrderedMap<std::string, std::shared_ptr<ResourceMeta>>& GetEnumerator() const { return metatable; }

    // Source entries whose hash differs from (or is missing in) the destination
    // replace the destination's; the objects are then shared.
    static void UpdateMetatable(ResourcesMetatable& destination, const ResourcesMetatable& source);
    static std::string Serialize(const ResourcesMetatable& table);
    // Throws MetatableError on a malformed text.
    static std::shared_ptr<ResourcesMetatable> deserialize(std::string_view text);
};

class ResDependen {
public:
    std::string path;
    std::vector<std::string> mAssetDependenciesList;

    bool operator==(const ResDependen& other) const { return path == other.path; }
};

class ResourceMulitDependenceList {
public:
    std::vector<std::string> multiDependencies;
    std::vector<ResDependen> mAssetDependencies;
};
