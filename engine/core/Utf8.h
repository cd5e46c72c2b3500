#pragma once
// UTF-8 text helpers: code points, code-point substrings, ASCII case, splitting and
// trimming. Texts are UTF-8 std::string everywhere in the game; these work on views.
//
// Malformed bytes never fail: a byte that does not start a valid sequence reads as one
// U+FFFD code point, so counts and substrings stay consistent on any input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at byte offset `pos` and moves `pos` past it.
// Precondition: pos < text.size().
char32_t Next(std::string_view text, size_t& pos);
// Appends the UTF-8 bytes of a code point (U+FFFD for surrogates and values past U+10FFFF).
void Append(std::string& out, char32_t cp);
std::string Encode(char32_t cp);

// Iteration: for (char32_t cp : utf8::CodePoints(text)) ...
class CodePointRange {
public:
    class Iterator {
    public:
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(std::string_view text, size_t pos) : text_(text), pos_(pos) { Load(); }
        char32_t operator*() const { return cp_; }
        size_t Offset() const { return pos_; }  // byte offset of the current code point
        Iterator& operator++() {
            pos_ = next_;
            Load();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& o) const { return pos_ == o.pos_; }

    private:
        void Load() {
            next_ = pos_;
            if (pos_ < text_.size()) cp_ = Next(text_, next_);
        }
        std::string_view text_;
        size_t pos_ = 0, next_ = 0;
        char32_t cp_ = 0;
    };

    explicit CodePointRange(std::string_view text) : text_(text) {}
    Iterator begin() const { return Iterator(text_, 0); }
    Iterator end() const { return Iterator(text_, text_.size()); }

private:
    std::string_view text_;
};
inline CodePointRange CodePoints(std::string_view text) { return CodePointRange(text); }

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

// Number of code points ("你好ab" has 4).
size_t Count(std::string_view text);
// Byte offset of code point `index`; text.size() when the text has fewer code points.
size_t ByteOffset(std::string_view text, size_t index);
// `count` code points from code point `start`, clamped to the text (npos: to the end).
std::string_view Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);

// ASCII case: other bytes (every non-ASCII character included) are left as they are.
char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
// < 0, 0, > 0 as a sorts before, equal to or after b, ignoring ASCII case.
int CompareIgnoreCaseAscii(std::string_view a, std::string_view b);

enum class SplitOptions : uint8_t { KeepEmpty, RemoveEmpty };
// Splits at every occurrence of the separator: Split("a,,b", ',') gives "a", "", "b";
// with RemoveEmpty, "a", "b". An empty text gives one empty piece (none with RemoveEmpty).
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::KeepEmpty);
// Splits at any of the given separator bytes.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::KeepEmpty);
// Splits at every occurrence of a separator text (an empty separator does not split).
std::vector<std::string> SplitText(std::string_view text, std::string_view separator,
                                   SplitOptions options = SplitOptions::KeepEmpty);

// White space: ASCII tab to carriage return and space, and the Unicode spaces
// (U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool IsWhiteSpace(char32_t cp);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

}  // namespace engine::utf8
