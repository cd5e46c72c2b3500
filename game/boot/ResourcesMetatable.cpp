/*
 * Keeps an insertion-ordered table from resource path to shared metadata and turns it into one
 * line of text and back. Lookups hand out the stored object itself, so a change made through a
 * returned pointer shows in the table, and after UpdateMetatable in both tables that share the
 * entry. Serialize writes a dependency as the position of its path in the table's order, and
 * deserialize needs two passes to turn positions back into paths. Malformed text ends in a
 * MetatableError, never in a half-filled result.
 */
#include "game/boot/ResourcesMetatable.h"

#include <charconv>

#include "engine/script/Hotfix.h"

namespace {

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element. The pieces are views into the text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The whole text must be one number that fits T: "12x", an empty text, a lone "+" and an
// overflowing value all throw. The leading plus is stepped over by hand because std::from_chars
// does not accept one.
template <class T>
T ParseNumber(std::string_view text, std::string_view what) {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) {
        throw MetatableError("bad " + std::string(what) + " \"" + std::string(text) + "\" in the metadata text");
    }
    return value;
}

}  // namespace

bool ResourcesMetatable::HasResourceMeta(std::string_view path) const {
    HOTFIX(ResourcesMetatable, HasResourceMeta, path);
    return metatable.Contains(path);
}

std::shared_ptr<ResourceMeta> ResourcesMetatable::GetResourceMeta(std::string_view path) const {
    HOTFIX(ResourcesMetatable, GetResourceMeta, path);
    // A path stored with a null entry gives null as well, so HasResourceMeta can be true where
    // this returns null.
    const std::shared_ptr<ResourceMeta>* meta = metatable.Find(path);
    return meta ? *meta : nullptr;
}

void ResourcesMetatable::SetResourceMeta(const std::string& path, std::shared_ptr<ResourceMeta> meta) {
    HOTFIX(ResourcesMetatable, SetResourceMeta, path, meta);
    metatable.Set(path, std::move(meta));
}

void ResourcesMetatable::DeleteResourceMeta(std::string_view path) {
    HOTFIX(ResourcesMetatable, DeleteResourceMeta, path);
    metatable.Remove(path);
}

std::shared_ptr<ResourceMeta> ResourcesMetatable::RequireResourceMeta(const std::string& path) {
    HOTFIX(ResourcesMetatable, RequireResourceMeta, path);
    // The reference points into the table, so the assignment below stores the new entry there. A
    // path whose stored entry is null gets a fresh one too.
    std::shared_ptr<ResourceMeta>& meta = metatable[path];
    if (!meta) meta = std::make_shared<ResourceMeta>();
    return meta;
}

std::vector<std::string> ResourcesMetatable::GetResources(ResourceType type) const {
    HOTFIX(ResourcesMetatable, GetResources, type);
    std::vector<std::string> out;
    for (const auto& [path, meta] : metatable) {
        if (meta && meta->type == type) out.push_back(path);
    }
    return out;
}

std::vector<std::string> ResourcesMetatable::GetTextResources() const {
    HOTFIX(ResourcesMetatable, GetTextResources);
    std::vector<std::string> out;
    for (const auto& [path, meta] : metatable) {
        if (meta && (meta->type == ResourceType::table || meta->type == ResourceType::config)) out.push_back(path);
    }
    return out;
}

void ResourcesMetatable::UpdateMetatable(ResourcesMetatable& destination, const ResourcesMetatable& source) {
    HOTFIX_STATIC(ResourcesMetatable, UpdateMetatable, destination, source);
    // Merging a table into itself would walk the same map the loop writes to.
    if (&destination == &source) return;
    for (const auto& [path, meta] : source.metatable) {
        std::shared_ptr<ResourceMeta> kept = destination.GetResourceMeta(path);
        // Only the hash decides: with equal hashes the destination keeps its object even if size,
        // type or dependencies differ. A null on either side counts as different, so a null source
        // entry overwrites. Entries found only in the destination stay.
        if (kept && meta && kept->hash == meta->hash) continue;
        destination.metatable.Set(path, meta);
    }
}

// For a table "ui" where a.prefab depends on b.png, both without hash or size, the text is
// "ui;a.prefab|6||0|1;b.png|17||0|". The 1 is b.png's position in the table.
std::string ResourcesMetatable::Serialize(const ResourcesMetatable& table) {
    HOTFIX_STATIC(ResourcesMetatable, Serialize, table);
    std::string out = table.target + ";";
    const std::vector<std::string> paths = table.metatable.Keys();
    // A null dependency and one whose path is not in the table both become -1, so the name of an
    // outside dependency does not survive a round trip.
    auto indexOf = [&paths](const std::optional<std::string>& dep) -> int64_t {
        if (!dep) return -1;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (paths[i] == *dep) return static_cast<int64_t>(i);
        }
        return -1;
    };
    bool first = true;
    for (const auto& [path, meta] : table.metatable) {
        if (!first) out += ";";
        first = false;
        // A null entry is written with default values and reads back as an empty entry, not as
        // null.
        const ResourceMeta empty;
        const ResourceMeta& m = meta ? *meta : empty;
        out += path + "|" + std::to_string(static_cast<int32_t>(m.type)) + "|" + m.hash + "|" + std::to_string(m.size) +
               "|";
        for (size_t i = 0; i < m.dependencies.size(); ++i) {
            if (i) out += ",";
            out += std::to_string(indexOf(m.dependencies[i]));
        }
    }
    return out;
}

std::shared_ptr<ResourcesMetatable> ResourcesMetatable::deserialize(std::string_view text) {
    HOTFIX_STATIC(ResourcesMetatable, deserialize, text);
    const std::vector<std::string_view> parts = Split(text, ';');
    auto table = std::make_shared<ResourcesMetatable>(std::string(parts[0]));
    std::vector<std::string> paths;
    std::vector<std::string_view> dependencyTexts;
    for (size_t i = 1; i < parts.size(); ++i) {
        // An empty table serializes as "ui;", whose second piece is empty.
        if (parts[i].empty()) continue;
        const std::vector<std::string_view> fields = Split(parts[i], '|');
        // The fifth field may be empty but its bar must be there: "a.prefab|6||0|" splits into
        // five fields, the last one "".
        if (fields.size() < 5) throw MetatableError("a metadata entry lacks its fields: " + std::string(parts[i]));
        const std::string path(fields[0]);
        // Checked before RequireResourceMeta, which would return the first entry for overwriting
        // and leave the path with two positions.
        if (table->HasResourceMeta(path)) throw MetatableError("the metadata text names " + path + " twice");
        std::shared_ptr<ResourceMeta> meta = table->RequireResourceMeta(path);
        meta->type = static_cast<ResourceType>(ParseNumber<int32_t>(fields[1], "type"));
        meta->hash = std::string(fields[2]);
        meta->size = ParseNumber<int64_t>(fields[3], "size");
        paths.push_back(path);
        dependencyTexts.push_back(fields[4]);
    }
    // Dependencies wait until every path is known, since an entry may point to one further on.
    for (size_t i = 0; i < paths.size(); ++i) {
        std::shared_ptr<ResourceMeta> meta = table->GetResourceMeta(paths[i]);
        // Split would give one empty piece here, and ParseNumber throws on that.
        if (dependencyTexts[i].empty()) continue;
        for (std::string_view index : Split(dependencyTexts[i], ',')) {
            const int32_t at = ParseNumber<int32_t>(index, "dependency index");
            // With two paths, index 1 names the second, while 2 and -1 become null.
            meta->dependencies.push_back(at >= 0 && static_cast<size_t>(at) < paths.size()
                                             ? std::optional<std::string>(paths[at])
                                             : std::nullopt);
        }
    }
    return table;
}
