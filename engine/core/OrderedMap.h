#pragma once
// Insertion-ordered map and set (over tsl::ordered_map / ordered_set).
//
// Iteration follows insertion order strictly: assigning to an existing key keeps its
// place, removing a key keeps the order of the others, and a removed key that is added
// again goes to the end. Removal shifts the later entries (O(n)): fine for the small
// tables and records the game keeps, not for sets rebuilt every frame.
//
//   OrderedMap<std::string, int> m;
//   m["b"] = 1; m["a"] = 2;            // b, a
//   for (auto [key, value] : m) ...    // value is a reference into the map
//
// Maps and sets keyed by std::string accept std::string_view and const char* in lookups.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/core/StringMap.h"

namespace engine {
namespace detail {

template <class K>
struct OrderedDefaults {
    using Hash = std::hash<K>;
    using Equal = std::equal_to<K>;
};
template <>
struct OrderedDefaults<std::string> {
    using Hash = StringHash;
    using Equal = std::equal_to<>;
};

}  // namespace detail

template <class K, class V, class Hash = typename detail::OrderedDefaults<K>::Hash,
          class Equal = typename detail::OrderedDefaults<K>::Equal>
class OrderedMap {
    using Map = tsl::ordered_map<K, V, Hash, Equal>;

    // Iterators yield (key, value reference) pairs by value.
    template <bool Const>
    class Iter {
        using Base = std::conditional_t<Const, typename Map::const_iterator, typename Map::iterator>;
        using ValueRef = std::conditional_t<Const, const V&, V&>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K&, ValueRef>;
        using reference = value_type;
        using difference_type = std::ptrdiff_t;
        struct pointer {
            value_type pair;
            const value_type* operator->() const { return &pair; }
        };

        Iter() = default;
        explicit Iter(Base it) : it_(it) {}
        value_type operator*() const {
            Base it = it_;  // tsl hands out the mutable value only through a non-const iterator
            return value_type(it.key(), it.value());
        }
        pointer operator->() const { return pointer{**this}; }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

    private:
        friend class OrderedMap;
        Base it_{};
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> init) {
        for (const auto& kv : init) Set(kv.first, kv.second);
    }

    // The value of the key, added at the end with a default value when missing.
    V& operator[](const K& key) { return map_[key]; }
    V& operator[](K&& key) { return map_[std::move(key)]; }

    // Adds at the end; false (and the map unchanged) when the key is already there.
    bool TryAdd(K key, V value) { return map_.try_emplace(std::move(key), std::move(value)).second; }
    // Adds at the end, or replaces the value in place.
    void Set(K key, V value) { map_.insert_or_assign(std::move(key), std::move(value)); }

    template <class Q>
    bool Contains(const Q& key) const {
        return map_.find(key) != map_.end();
    }
    template <class Q>
    V* Find(const Q& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it.value();
    }
    template <class Q>
    const V* Find(const Q& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it.value();
    }
    // Copies the value to `out` when the key is there; `out` is left alone otherwise.
    template <class Q>
    bool TryGetValue(const Q& key, V& out) const {
        const V* v = Find(key);
        if (v) out = *v;
        return v != nullptr;
    }
    // Removes the key, keeping the order of the rest; false when it was not there.
    template <class Q>
    bool Remove(const Q& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        map_.erase(it);
        return true;
    }

    void Clear() { map_.clear(); }
    size_t Size() const { return map_.size(); }
    bool Empty() const { return map_.empty(); }

    // Entries by position in insertion order. Precondition: index < Size().
    const K& KeyAt(size_t index) const { return map_.nth(index).key(); }
    V& ValueAt(size_t index) { return map_.nth(index).value(); }
    const V& ValueAt(size_t index) const { return map_.nth(index).value(); }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(map_.size());
        for (const auto& kv : map_) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(map_.size());
        for (const auto& kv : map_) out.push_back(kv.second);
        return out;
    }

    iterator begin() { return iterator(map_.begin()); }
    iterator end() { return iterator(map_.end()); }
    const_iterator begin() const { return const_iterator(map_.cbegin()); }
    const_iterator end() const { return const_iterator(map_.cend()); }

private:
    Map map_;
};

template <class K, class Hash = typename detail::OrderedDefaults<K>::Hash,
          class Equal = typename detail::OrderedDefaults<K>::Equal>
class OrderedSet {
    using Set = tsl::ordered_set<K, Hash, Equal>;

public:
    using const_iterator = typename Set::const_iterator;
    using iterator = const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<K> init) {
        for (const K& k : init) Add(k);
    }

    // Adds at the end; false when the key is already there (its place is kept).
    bool Add(K key) { return set_.insert(std::move(key)).second; }
    template <class Q>
    bool Contains(const Q& key) const {
        return set_.find(key) != set_.end();
    }
    // Removes the key, keeping the order of the rest; false when it was not there.
    template <class Q>
    bool Remove(const Q& key) {
        auto it = set_.find(key);
        if (it == set_.end()) return false;
        set_.erase(it);
        return true;
    }
    void Clear() { set_.clear(); }
    size_t Size() const { return set_.size(); }
    bool Empty() const { return set_.empty(); }
    // Precondition: index < Size().
    const K& At(size_t index) const { return *set_.nth(index); }
    std::vector<K> ToVector() const { return std::vector<K>(set_.begin(), set_.end()); }

    const_iterator begin() const { return set_.cbegin(); }
    const_iterator end() const { return set_.cend(); }

private:
    Set set_;
};

}  // namespace engine
