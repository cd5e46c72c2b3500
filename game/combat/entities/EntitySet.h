#pragma once
// The registry of the live entities of one kind (all creatures, all enemy units, all
// drop items): members join and leave with their entities' OnEnter / OnLeave.
// Members keep the order in which they joined, so a run repeats itself.
//
//   float d;
//   MonsterBase* m = MonsterBase::EntitySet.FindNearest(pos, d, [](MonsterBase* m) { return !m->InDie(); });
//
// Find and FindNotInTeam refill one list owned by the set: finish with it before the
// next call of the same operation, and never keep it. Predicates must not change the set.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/TeamType.h"

template <class T>
class EntitySet {
public:
    using ConditionPredicate = std::function<bool(T*)>;
    using TraversePredicate = std::function<bool(T*)>;

    // False when already a member.
    bool Add(T* entity) {
        NO_HOTFIX;
        if (!entity) return false;
        const uint32_t key = entity->InstanceId();
        if (index_.contains(key)) return false;
        index_.emplace(key, members_.size());
        members_.push_back(entity);
        keys_.push_back(key);
        return true;
    }
    bool Remove(T* entity) {
        NO_HOTFIX;
        if (!entity) return false;
        auto it = index_.find(entity->InstanceId());
        if (it == index_.end()) return false;
        const size_t at = it->second;
        index_.erase(it);
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < keys_.size(); ++i) index_[keys_[i]] = i;
        return true;
    }
    bool Contains(const T* entity) const {
        NO_HOTFIX;
        return entity && index_.contains(entity->InstanceId());
    }
    void Clear() {
        NO_HOTFIX;
        members_.clear();
        keys_.clear();
        index_.clear();
    }
    int32_t Count() const { return static_cast<int32_t>(members_.size()); }

    // Every live member, in join order (a destroyed member still in the set reads null
    // through its handle and is left out).
    template <class F>
    void ForEach(F&& f) const {
        NO_HOTFIX;
        for (const engine::Ref<T>& ref : members_) {
            if (T* t = ref.Get()) f(t);
        }
    }

    std::vector<T*>& Find(const ConditionPredicate& predicate) {
        NO_HOTFIX;
        _entityList.clear();
        ForEach([&](T* t) {
            if (!predicate || predicate(t)) _entityList.push_back(t);
        });
        return _entityList;
    }
    std::vector<T*>& FindNotInTeam(TeamType team) {
        NO_HOTFIX;
        _entityNotInTeamList.clear();
        ForEach([&](T* t) {
            if (t->TeamType != team) _entityNotInTeamList.push_back(t);
        });
        return _entityNotInTeamList;
    }
    T* FindOne(const ConditionPredicate& predicate) const {
        NO_HOTFIX;
        for (const engine::Ref<T>& ref : members_) {
            T* t = ref.Get();
            if (t && (!predicate || predicate(t))) return t;
        }
        return nullptr;
    }
    // The nearest counted member closer than 10^4 units; distanceSq ends as the best
    // squared distance found, or 10^8. Ties keep the member met first. The predicate (it
    // may be a costly test, a line-of-sight cast, and must have no side effects) runs only
    // for members nearer than the best so far.
    T* FindNearest(const engine::Vector3& position, float& distanceSq, const ConditionPredicate& predicate) const {
        NO_HOTFIX;
        distanceSq = 100000000.0f;
        T* best = nullptr;
        for (const engine::Ref<T>& ref : members_) {
            T* t = ref.Get();
            if (!t) continue;
            const float d = (t->GetTransform()->Position() - position).SqrMagnitude();
            if (d >= distanceSq || (predicate && !predicate(t))) continue;
            distanceSq = d;
            best = t;
        }
        return best;
    }
    std::vector<T*> ToArray() const {
        NO_HOTFIX;
        std::vector<T*> out;
        out.reserve(members_.size());
        ForEach([&](T* t) { out.push_back(t); });
        return out;
    }
    // Stops after the first member for which predicate answers true.
    void Traverse(const TraversePredicate& predicate) const {
        NO_HOTFIX;
        for (const engine::Ref<T>& ref : members_) {
            T* t = ref.Get();
            if (t && predicate(t)) return;
        }
    }

private:
    std::vector<engine::Ref<T>> members_;
    std::vector<uint32_t> keys_;
    std::unordered_map<uint32_t, size_t> index_;
    std::vector<T*> _entityList;
    std::vector<T*> _entityNotInTeamList;
};
