/*
 * Finds listed words in UTF-8 text and masks them. The public calls convert the text to UTF-16,
 * because the trie holds one code unit per node, and hand it to trieCheck or trieFilter, which try
 * a walk down the trie from one position after another; the filter's result is converted back.
 * Both get the root from Trie(), which loads the table and fills the static trie at the first
 * call. While trieTree is set it is not rebuilt, so later table changes do not reach it.
 */
#include "game/kernel/FilterSensitivelWord.h"

#include "engine/core/Utf8.h"
#include "engine/script/Hotfix.h"
#include "game/config/SensitiveWordDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"

TableT<SensitiveWordDeploy> FilterSensitivelWord::sensitiveTable;
std::unique_ptr<TrieFilter> FilterSensitivelWord::trieTree;

namespace {

constexpr std::u16string_view Mask = u"***";

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t cp : engine::utf8::Decode(text)) {
        // A code point above 0xFFFF takes two units: 0x1F600 leaves 0xF600, whose upper bits 0x3D
        // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Joins a surrogate pair to one code point and skips its second half; a lone surrogate
        // fails the test and is passed on as its own value.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        engine::utf8::Append(out, cp);
    }
    return out;
}

}  // namespace

TrieFilter::TrieFilter() = default;

TrieFilter::TrieFilter(char16_t key) : m_key(key) {}

void TrieFilter::AddKey(std::u16string_view key) {
    HOTFIX(TrieFilter, AddKey, key);
    if (key.empty()) return;
    TrieFilter* node = this;
    for (char16_t c : key) {
        std::unique_ptr<TrieFilter>& child = node->m_values[c];
        if (!child) child = std::make_unique<TrieFilter>(c);
        node = child.get();
    }
    // The end mark sits beside the children, so "ab" and "abc" share one path: the node for b
    // holds both the mark and the child c.
    node->m_values[u'\0'] = nullptr;
}

const TrieFilter* TrieFilter::Child(char16_t c) const {
    HOTFIX(TrieFilter, Child, c);
    // A 0 in the text never matches: under 0 sits the end mark, not a child.
    if (c == u'\0') return nullptr;
    const auto it = m_values.find(c);
    return it == m_values.end() ? nullptr : it->second.get();
}

const TrieFilter& FilterSensitivelWord::Trie() {
    HOTFIX_STATIC(FilterSensitivelWord, Trie);
    if (trieTree) return *trieTree;
    // Set before the load, so a failed load leaves an empty trie that matches nothing, and later
    // calls do not try again.
    trieTree = std::make_unique<TrieFilter>(u'\0');
    sensitiveTable = TableDatabase::Load<SensitiveWordDeploy>("system/sensitiveWord");
    if (!sensitiveTable) {
        Dbg::LogError("load sensitiveWord failed!");
        return *trieTree;
    }
    // Every row in table order: the same trie as walking ids 1..count, and rows with
    // gaps in their ids still count.
    for (SensitiveWordDeploy* row : sensitiveTable) {
        if (!row) continue;
        const std::u16string word = ToUtf16(row->key);
        if (word.find(u'*') != std::u16string::npos) {
            // It would be found again inside its own mask, without end.
            Dbg::LogWarning("sensitiveWord " + std::to_string(row->id) + " holds the mask character; skipped");
            continue;
        }
        trieTree->AddKey(word);
    }
    return *trieTree;
}

bool FilterSensitivelWord::CheckSensitive(std::string_view str) {
    HOTFIX_STATIC(FilterSensitivelWord, CheckSensitive, str);
    return trieCheck(ToUtf16(str));
}

std::string FilterSensitivelWord::FilterSensitive(std::string_view str) {
    HOTFIX_STATIC(FilterSensitivelWord, FilterSensitive, str);
    if (str.empty()) return std::string(str);
    return ToUtf8(trieFilter(ToUtf16(str)));
}

bool FilterSensitivelWord::trieCheck(const std::u16string& str) {
    HOTFIX_STATIC(FilterSensitivelWord, trieCheck, str);
    const TrieFilter& root = Trie();
    for (size_t i = 0; i < str.size(); ++i) {
        const TrieFilter* node = root.Child(str[i]);
        if (!node) continue;
        // One listed word settles the answer, so the shortest one from i is enough; trieFilter has
        // to walk on for the longest.
        if (node->IsWordEnd()) return true;
        for (size_t j = i + 1; j < str.size(); ++j) {
            node = node->Child(str[j]);
            if (!node) break;
            if (node->IsWordEnd()) return true;
        }
    }
    return false;
}

std::u16string FilterSensitivelWord::trieFilter(std::u16string str) {
    HOTFIX_STATIC(FilterSensitivelWord, trieFilter, str);
    const TrieFilter& root = Trie();
    size_t i = 0;
    while (i < str.size()) {
        const TrieFilter* node = root.Child(str[i]);
        if (!node) {
            ++i;
            continue;
        }
        // The longest match from i.
        size_t len = node->IsWordEnd() ? 1 : 0;
        for (size_t j = i + 1; j < str.size(); ++j) {
            node = node->Child(str[j]);
            if (!node) break;
            // With "ab" and "abc" listed, "xabcab" matches from i = 1 up to j = 3: len becomes 2,
            // then 3, and the first replacement gives "x***ab".
            if (node->IsWordEnd()) len = j - i + 1;
        }
        if (len == 0) {
            ++i;
            continue;
        }
        // Every occurrence of the matched text, earlier ones included.
        const std::u16string matched = str.substr(i, len);
        std::u16string replaced;
        replaced.reserve(str.size());
        size_t from = 0;
        for (size_t at = str.find(matched); at != std::u16string::npos; at = str.find(matched, from)) {
            replaced.append(str, from, at - from);
            replaced.append(Mask);
            from = at + matched.size();
        }
        replaced.append(str, from, std::u16string::npos);
        str = std::move(replaced);
        // The match at i was the first occurrence, so its mask now fills i to i + 2 and the scan
        // resumes behind it: in that example at 4, where "ab" comes next.
        i += Mask.size();
    }
    return str;
}
