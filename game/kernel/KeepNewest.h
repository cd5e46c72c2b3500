#pragma once
// Records kept for observers (tests, the developer tools) of a path that runs often: a
// list that keeps only its newest entries.

#include <cstddef>
#include <utility>
#include <vector>

// Appends the entry and drops the oldest ones past `kept`.
template <class T>
void KeepNewest(std::vector<T>& list, T entry, size_t kept = 256) {
    list.push_back(std::move(entry));
    if (list.size() > kept) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kept));
}
