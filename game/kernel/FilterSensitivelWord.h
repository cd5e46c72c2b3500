#pragma once
// The name filter: the words of the table "system/sensitiveWord" in a character trie,
// loaded on first use. Matching is exact on UTF-16 code units (case-sensitive, no
// normalisation); a found word is masked as "***" whatever its length.
//
//   if (FilterSensitivelWord::CheckSensitive(name)) refuse();
//   std::string shown = FilterSensitivelWord::FilterSensitive(text);

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/config/TableT.h"

class SensitiveWordDeploy;

// One trie node: the character leading to it and its children. A child entry under
// character 0 with a null value marks the end of a word here.
class TrieFilter {
public:
    TrieFilter();
    explicit TrieFilter(char16_t key);
    TrieFilter(const TrieFilter&) = delete;
    TrieFilter& operator=(const TrieFilter&) = delete;

    // A null or empty word is ignored; adding a word twice changes nothing.
    void AddKey(std::u16string_view key);

    // The child under c, or null (also for c = 0, the end mark's key).
    const TrieFilter* Child(char16_t c) const;
    bool IsWordEnd() const { return m_values.count(u'\0') != 0; }

    char16_t m_key = 0;
    std::unordered_map<char16_t, std::unique_ptr<TrieFilter>> m_values;
};

class FilterSensitivelWord {
public:
    // True when the text contains at least one listed word.
    static bool CheckSensitive(std::string_view str);
    // Every found word replaced by "***" (each replacement covers all occurrences of the
    // matched text); the empty text stays empty.
    static std::string FilterSensitive(std::string_view str);

    static TableT<SensitiveWordDeploy> sensitiveTable;
    // The trie's root: none until the first check or filter builds it.
    static std::unique_ptr<TrieFilter> trieTree;

private:
    static bool trieCheck(const std::u16string& str);
    static std::u16string trieFilter(std::u16string str);
    // trieTree, built on first use.
    static const TrieFilter& Trie();
};
