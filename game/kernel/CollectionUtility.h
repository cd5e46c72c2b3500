#pragma once
// Small helpers over the standard collections: set differences, bulk insert and
// remove, array equality and hashing, dictionary copies and a random pick. The
// game's own code does not need them; patch scripts may.
//
// "Null" arguments are pointers; a null one makes the helper do nothing (or
// answer as documented).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

class CollectionUtility {
public:
    CollectionUtility() = default;

    template <class List>
    static void Swap(List& dest, size_t left, size_t right) {
        NO_HOTFIX;
        using std::swap;
        swap(dest[left], dest[right]);
    }

    template <class List, class T>
    static bool Contains(const List& list, const T& value) {
        NO_HOTFIX;
        return std::find(std::begin(list), std::end(list), value) != std::end(list);
    }

    // True for null or fewer than one element.
    template <class Collection>
    static bool NullOrEmpty(const Collection* collection) {
        NO_HOTFIX;
        return collection == nullptr || collection->size() < 1;
    }

    // Adds every element of src to dest, in src's order; nothing when either is null.
    template <class Dest, class Src>
    static void Insert(Dest* dest, const Src* src) {
        NO_HOTFIX;
        if (!dest || !src) return;
        for (const auto& x : *src) AddTo(*dest, x);
    }

    // One removal from dest (its own remove: the first equal element) for each
    // element of src; nothing when either is null.
    template <class Dest, class Src>
    static void Remove(Dest* dest, const Src* src) {
        NO_HOTFIX;
        if (!dest || !src) return;
        for (const auto& x : *src) RemoveFrom(*dest, x);
    }

    // The elements of array, in order, that do not occur in values.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const std::vector<T>& values) {
        NO_HOTFIX;
        std::vector<T> out;
        for (const T& x : array)
            if (std::find(values.begin(), values.end(), x) == values.end()) out.push_back(x);
        return out;
    }

    // The elements of first that second does not contain.
    template <class T, class H, class E>
    static std::unordered_set<T, H, E> Except(const std::unordered_set<T, H, E>& first,
                                              const std::unordered_set<T, H, E>& second) {
        NO_HOTFIX;
        std::unordered_set<T, H, E> out;
        for (const T& x : first)
            if (!second.contains(x)) out.insert(x);
        return out;
    }

    // Adds to less what dst has and src lacks, then to more what src has and dst
    // lacks; more and less are not cleared first.
    template <class T, class H, class E>
    static void Different(const std::unordered_set<T, H, E>& src, const std::unordered_set<T, H, E>& dst,
                          std::unordered_set<T, H, E>& more, std::unordered_set<T, H, E>& less) {
        NO_HOTFIX;
        for (const T& x : dst)
            if (!src.contains(x)) less.insert(x);
        for (const T& x : src)
            if (!dst.contains(x)) more.insert(x);
    }

    // A new array of the given length: the first elements of src, then defaults.
    template <class T>
    static std::vector<T> Resize(const std::vector<T>& src, size_t length) {
        NO_HOTFIX;
        std::vector<T> out(length);
        std::copy_n(src.begin(), std::min(src.size(), length), out.begin());
        return out;
    }

    // An element at a uniform random index (engine random). An empty array is logged
    // and gives a default value.
    template <class T>
    static T Random(const std::vector<T>& _array) {
        NO_HOTFIX;
        if (_array.empty()) {
            Dbg::LogError("CollectionUtility.Random: the array is empty");
            return T{};
        }
        return _array[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_array.size())))];
    }

    // Both null: true; one null or lengths differ: false; else element-wise equality.
    template <class T>
    static bool ArrayEqual(const std::vector<T>* x, const std::vector<T>* y) {
        NO_HOTFIX;
        if (!x && !y) return true;
        if (!x || !y || x->size() != y->size()) return false;
        return std::equal(x->begin(), x->end(), y->begin());
    }

    // The exclusive-or of the elements' hashes (order does not matter); 0 for null.
    template <class T>
    static size_t ArrayHash(const std::vector<T>* x) {
        NO_HOTFIX;
        if (!x) return 0;
        size_t h = 0;
        for (const T& e : *x) h ^= std::hash<T>{}(e);
        return h;
    }

    // Clears dst, adds every pair of src in its order, returns dst. Standard maps
    // and engine::OrderedMap alike.
    template <class Map>
    static Map& Copy(Map& dst, const Map& src) {
        NO_HOTFIX;
        if constexpr (requires { dst.clear(); }) dst.clear();
        else dst.Clear();
        for (const auto& kv : src) AddPair(dst, kv.first, kv.second);
        return dst;
    }

    template <class Map>
    static Map Clone(const Map& src) {
        NO_HOTFIX;
        Map out;
        for (const auto& kv : src) AddPair(out, kv.first, kv.second);
        return out;
    }

private:
    template <class Map, class K, class V>
    static void AddPair(Map& m, const K& key, const V& value) {
        NO_HOTFIX;
        if constexpr (requires { m.Set(key, value); }) m.Set(key, value);
        else m.insert_or_assign(key, value);
    }

    template <class C, class T>
    static void AddTo(C& c, const T& x) {
        NO_HOTFIX;
        if constexpr (requires { c.push_back(x); }) c.push_back(x);
        else c.insert(x);
    }

    template <class C, class T>
    static void RemoveFrom(C& c, const T& x) {
        NO_HOTFIX;
        if constexpr (requires { c.find(x); }) {
            auto it = c.find(x);
            if (it != c.end()) c.erase(it);
        } else {
            auto it = std::find(c.begin(), c.end(), x);
            if (it != c.end()) c.erase(it);
        }
    }
};
