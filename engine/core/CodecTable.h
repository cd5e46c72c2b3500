#pragma once
// Internal to engine/core: the per-kind and per-type reader/writer pairs that
// other modules register for the field kinds core only declares (dates,
// references, assets). A type's own pair wins over its kind's.

#include <mutex>
#include <unordered_map>

#include "engine/core/Fields.h"

namespace engine::detail {

template <class ReadFn, class WriteFn>
class CodecTable {
public:
    struct Codec {
        ReadFn read = nullptr;
        WriteFn write = nullptr;
    };

    void Register(FieldKind kind, ReadFn read, WriteFn write) {
        std::lock_guard lock(mutex_);
        byKind_[int(kind)] = {read, write};
    }
    void Register(const ValueType& type, ReadFn read, WriteFn write) {
        std::lock_guard lock(mutex_);
        byType_[&type] = {read, write};
    }
    Codec Find(const ValueType& type) {
        std::lock_guard lock(mutex_);
        if (auto it = byType_.find(&type); it != byType_.end()) return it->second;
        if (auto it = byKind_.find(int(type.kind)); it != byKind_.end()) return it->second;
        return {};
    }

private:
    std::mutex mutex_;
    std::unordered_map<int, Codec> byKind_;
    std::unordered_map<const ValueType*, Codec> byType_;
};

}  // namespace engine::detail
