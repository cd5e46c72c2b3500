#pragma once
// A registry of scene objects with queries by condition, by distance and by walk.
//
//   SceneObjectBase* near = SceneObjectBase::EntitySet.FindNearest(pos, distSq, nullptr);
//   const std::vector<SceneObjectBase*>& hits = set.Find([](SceneObjectBase* o) { ... });
//
// Members enumerate in insertion order, so runs (and tie-breaks) are reproducible. Find
// fills and returns one list that every call reuses: copy what you keep. Predicates must
// not add or remove members while a query walks the set.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"

// True when the member matches.
template <class T>
using ConditionPredicate = std::function<bool(T*)>;
// True to stop the walk.
template <class T>
using TraversePredicate = std::function<bool(T*)>;

template <class T>
class SceneObjectSet {
public:
    SceneObjectSet() = default;

    // ---- The set itself ----
    bool Add(T* item) {
        NO_HOTFIX;
        if (!item || !index_.insert(item).second) return false;
        items_.push_back(item);
        return true;
    }
    bool Remove(T* item) {
        NO_HOTFIX;
        if (index_.erase(item) == 0) return false;
        items_.erase(std::find(items_.begin(), items_.end(), item));
        return true;
    }
    bool Contains(T* item) const { return index_.count(item) != 0; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() {
        NO_HOTFIX;
        items_.clear();
        index_.clear();
    }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

    // ---- Queries ----
    // The first member for which the condition holds; null when none.
    T* FindOne(const ConditionPredicate<T>& condition) const {
        NO_HOTFIX;
        for (T* item : items_)
            if (condition(item)) return item;
        return nullptr;
    }

    // Every member for which the condition holds, in the reused result list.
    const std::vector<T*>& Find(const ConditionPredicate<T>& condition) {
        NO_HOTFIX;
        _entityList.clear();
        for (T* item : items_)
            if (condition(item)) _entityList.push_back(item);
        return _entityList;
    }

    // The nearest live member that passes the condition (any live member without one);
    // distanceSq gets its squared distance, or 1e8 (and null is returned) when none is
    // nearer than 10,000 units. The first of equals wins.
    T* FindNearest(const engine::Vector3& position, float& distanceSq, const ConditionPredicate<T>& condition) const {
        NO_HOTFIX;
        distanceSq = 100000000.0f;
        T* result = nullptr;
        for (T* item : items_) {
            if (condition && !condition(item)) continue;
            if (!engine::IsAlive(item)) continue;
            const float d = (item->GetTransform()->Position() - position).SqrMagnitude();
            if (d < distanceSq) {
                distanceSq = d;
                result = item;
            }
        }
        return result;
    }

    // A copy of all members.
    std::vector<T*> ToArray() const { return items_; }

    // Calls the predicate on the members until it returns true.
    void Traverse(const TraversePredicate<T>& predicate) const {
        NO_HOTFIX;
        for (T* item : items_)
            if (predicate(item)) return;
    }

private:
    std::vector<T*> items_;
    std::unordered_set<T*> index_;
    std::vector<T*> _entityList;
};
