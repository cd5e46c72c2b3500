/*
 * Wraps std::regex so that a bad pattern or a failed match does not reach the caller as a
 * regex_error. The constructor rewrites the pattern if asked, compiles it, and leaves impl_ null
 * on failure. The matching methods ask Usable first, which turns that state and overlong texts
 * into "no match". ToMatch copies the results, so they do not depend on the searched text staying
 * alive.
 */
#include "engine/text/Regex.h"

#include <regex>

#include "engine/core/Log.h"

namespace engine {

struct Regex::Impl {
    std::regex re;
};

std::string Regex::DotMatchesAll(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // An escape is copied as a pair, so "\." stays a literal dot and "\[" opens no class:
        // "a.[.]\." becomes "a[\s\S][.]\.".
        if (c == '\\' && i + 1 < pattern.size()) {
            out.push_back(c);
            out.push_back(pattern[++i]);
        } else if (inClass) {
            if (c == ']') inClass = false;
            out.push_back(c);
        } else if (c == '[') {
            inClass = true;
            out.push_back(c);
        } else if (c == '.') {
            out += "[\\s\\S]";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Regex::Regex(std::string_view pattern, uint32_t options) : pattern_(pattern) {
    auto flags = std::regex::ECMAScript;
    if (options & IgnoreCase) flags |= std::regex::icase;
    // pattern_ keeps the caller's text, so log lines show that and not the rewritten source.
    std::string source = (options & Singleline) ? DotMatchesAll(pattern) : std::string(pattern);
    try {
        impl_ = std::make_unique<Impl>(Impl{std::regex(source, flags)});
    } catch (const std::regex_error& e) {
        Log::Errorf("Regex: invalid pattern \"{}\": {}", pattern_, e.what());
    }
}

Regex::~Regex() = default;
// A moved-from Regex has a null impl_ and matches nothing.
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

namespace {

RegexMatch ToMatch(const std::cmatch& m, const char* base) {
    RegexMatch out;
    out.groups.resize(m.size());
    for (size_t i = 0; i < m.size(); ++i) {
        RegexGroup& g = out.groups[i];
        g.success = m[i].matched;
        if (g.success) {
            // Offsets count from the start of the whole text, even when the search began later.
            // Groups that took no part keep index 0 and an empty value.
            g.index = static_cast<size_t>(m[i].first - base);
            g.value.assign(m[i].first, m[i].second);
        }
    }
    return out;
}

}  // namespace

bool Regex::Usable(std::string_view text) const {
    if (!impl_) return false;
    if (text.size() > MaxTextBytes) {
        Log::Errorf("Regex: text of {} bytes is too long to match \"{}\" (limit {})", text.size(), pattern_,
                    MaxTextBytes);
        return false;
    }
    return true;
}

// <regex> reports a match too complex for it with an exception; that is logged and
// read as no match.
bool Regex::IsMatch(std::string_view text) const {
    if (!Usable(text)) return false;
    try {
        return std::regex_search(text.data(), text.data() + text.size(), impl_->re);
    } catch (const std::regex_error& e) {
        Log::Errorf("Regex: matching \"{}\" failed: {}", pattern_, e.what());
        return false;
    }
}

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const {
    // The range check comes first, as text.data() + start must not pass the end. start == size()
    // is allowed and can still give an empty match.
    if (start > text.size() || !Usable(text)) return std::nullopt;
    try {
        std::cmatch m;
        // match_prev_avail lets the search look at the character before start: in "ab" from offset
        // 1, "\bb" finds nothing, because "a" precedes the "b".
        auto flags = start > 0 ? std::regex_constants::match_prev_avail : std::regex_constants::match_default;
        if (!std::regex_search(text.data() + start, text.data() + text.size(), m, impl_->re, flags))
            return std::nullopt;
        return ToMatch(m, text.data());
    } catch (const std::regex_error& e) {
        Log::Errorf("Regex: matching \"{}\" failed: {}", pattern_, e.what());
        return std::nullopt;
    }
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> out;
    if (!Usable(text)) return out;
    try {
        std::cregex_iterator it(text.data(), text.data() + text.size(), impl_->re), end;
        for (; it != end; ++it) out.push_back(ToMatch(*it, text.data()));
    } catch (const std::regex_error& e) {
        Log::Errorf("Regex: matching \"{}\" failed: {}", pattern_, e.what());
        // An error part way drops the matches already found, so a partial list is not returned.
        out.clear();
    }
    return out;
}

}  // namespace engine
