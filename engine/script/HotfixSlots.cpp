/*
 * Collects the patch slots the linker placed in two sections and finds them by method name. The
 * first lookup builds one registry, which walks both sections, groups the slots by name and
 * indexes the groups. After that its containers no longer change, so the spans handed out stay
 * valid; installing or removing a patch only writes the two patch fields of the slots themselves.
 */
#include "engine/script/HotfixSlots.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

// Bounds of the slot sections, made by the linker. Weak: a program without any
// hooked method has no such section and still links (they read null).
extern "C" {
extern hp::Slot __start_hotfix_slots[] __attribute__((weak));
extern hp::Slot __stop_hotfix_slots[] __attribute__((weak));
extern hp::Slot __start_hotfix_slots_i[] __attribute__((weak));
extern hp::Slot __stop_hotfix_slots_i[] __attribute__((weak));
}

namespace hp {

namespace {

struct Registry {
    std::vector<Slot*> all;
    std::vector<std::vector<Slot*>> groups;
    std::unordered_map<std::string_view, size_t> byName;  // views into the slots' names

    Registry() {
        auto add = [this](Slot* begin, Slot* end) {
            if (!begin || !end) return;
            for (Slot* s = begin; s < end; ++s) all.push_back(s);
        };
        add(__start_hotfix_slots, __stop_hotfix_slots);
        add(__start_hotfix_slots_i, __stop_hotfix_slots_i);
        groups = detail::GroupSlots(all);
        for (size_t i = 0; i < groups.size(); ++i) byName.emplace(groups[i].front()->name, i);
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

namespace detail {

std::vector<std::vector<Slot*>> GroupSlots(std::span<Slot* const> slots) {
    std::vector<std::vector<Slot*>> groups;
    std::unordered_map<std::string_view, size_t> index;
    for (Slot* s : slots) {
        if (!s->name || !s->signature) {
            engine::Log::Error("hotfix: a patch slot without a name was skipped");
            continue;
        }
        // With two slots named Gun.GetClip, the first maps the name to the next group index and
        // opens that group; the second gets fresh == false and the stored index.
        auto [it, fresh] = index.emplace(s->name, groups.size());
        if (fresh) {
            groups.push_back({s});
            continue;
        }
        std::vector<Slot*>& group = groups[it->second];
        // Comparing with the first member is enough, since a slot joins only when its class tag
        // equals that one.
        if (group.front()->signature->classTag != s->signature->classTag) {
            engine::Log::Errorf("hotfix: duplicate patch slot name {} (two classes of one name); the second is ignored",
                                s->name);
            continue;
        }
        group.push_back(s);  // another overload
    }
    return groups;
}

}  // namespace detail

std::span<Slot* const> AllSlots() { return TheRegistry().all; }

std::span<Slot* const> FindSlots(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return {};
    return r.groups[it->second];
}

bool InstallPatch(std::string_view name, Patch patch, void* data) {
    std::span<Slot* const> slots = FindSlots(name);
    if (slots.empty()) {
        engine::Log::Errorf("hotfix: no patchable method {}", name);
        return false;
    }
    for (Slot* s : slots) {
        s->patch = patch;
        // Removing a patch also drops its data pointer, even if the caller passed one.
        s->patchData = patch ? data : nullptr;
    }
    return true;
}

void RemoveAllPatches() {
    // Walks all slots rather than the groups, so slots that grouping skipped are cleared too.
    for (Slot* s : TheRegistry().all) {
        s->patch = nullptr;
        s->patchData = nullptr;
    }
}

}  // namespace hp
