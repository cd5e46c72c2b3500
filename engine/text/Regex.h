#pragma once
// Regular expressions over UTF-8 text (ECMAScript syntax of <regex>, lazy quantifiers
// included), with the single-line option the rich-text tags need: there "." also
// matches a line break. <regex> has no such flag, so the pattern is rewritten: every
// "." outside a character class becomes "[\s\S]".
//
// Matching works on bytes: positions and lengths are byte offsets into the text, and
// "." matches one byte, so patterns should only single out ASCII delimiters around
// text of any script (as the link and icon tags do).
//
// A pattern that does not compile is logged once and matches nothing.
// <regex> backtracks by recursion, about 1.5 KB of stack per byte of a lazy run in an
// unoptimised sanitizer build, so a long match can exhaust the stack: texts longer than
// MaxTextBytes are logged and not matched (rich-text labels and mails are far shorter).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexGroup {
    bool success = false;  // the group took part in the match
    size_t index = 0;      // byte offset of the group in the text
    std::string value;
    size_t Length() const { return value.size(); }
};

struct RegexMatch {
    std::vector<RegexGroup> groups;  // groups[0] is the whole match
    size_t Index() const { return groups[0].index; }
    size_t Length() const { return groups[0].value.size(); }
    const std::string& Value() const { return groups[0].value; }
    // The text of group i; empty when the group did not take part or does not exist.
    std::string_view Group(size_t i) const {
        return i < groups.size() ? std::string_view(groups[i].value) : std::string_view();
    }
};

class Regex {
public:
    enum Options : uint32_t {
        None = 0,
        Singleline = 1 << 0,  // "." matches every character, line breaks included
        IgnoreCase = 1 << 1,  // ASCII letters match either case
    };

    static constexpr size_t MaxTextBytes = 4 * 1024;

    explicit Regex(std::string_view pattern, uint32_t options = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsValid() const { return impl_ != nullptr; }
    const std::string& Pattern() const { return pattern_; }

    bool IsMatch(std::string_view text) const;
    // The first match at or after byte offset `start`.
    std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
    // Every match, left to right, not overlapping.
    std::vector<RegexMatch> Matches(std::string_view text) const;

    // The pattern with "." outside character classes written as "[\s\S]".
    static std::string DotMatchesAll(std::string_view pattern);

private:
    struct Impl;
    bool Usable(std::string_view text) const;
    std::string pattern_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
