// The name filter over a small word table.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/FilterSensitivelWord.h"

namespace {

// The table "system/sensitiveWord" with these words (ids 1..n); others are empty.
void UseWords(std::string rows) {
    // The reader runs after this function has returned, so it holds its own copy of rows. Other
    // tables get an empty text rather than nullopt.
    TableSource::SetReader([rows](const std::string& path) -> std::optional<std::string> {
        if (path.find("sensitiveWord") == std::string::npos) return std::string();
        return "id\tkey\r\n" + rows;
    });
}

// The mask is three asterisks whatever the length of the word: "ab" becomes "***", and "qqq"
// becomes nine because each q is a match of its own. With both "ab" and "abc" listed, "xabcx"
// loses all of "abc". The empty key in row 7 must not match anything.
TEST(SensitiveWords, MasksTheLongestMatchEverywhere) {
    UseWords("1\tab\r\n2\tabc\r\n3\tbad\r\n4\tq\r\n5\t坏人\r\n6\t*x\r\n7\t\r\n");
    struct Case {
        const char* text;
        const char* filtered;
        bool found;
    };
    const Case cases[] = {
        {"xabcx", "x***x", true},
        {"xabx", "x***x", true},
        {"bad bad", "*** ***", true},
        {"qqq", "*********", true},
        {"BAD", "BAD", false},
        {"xxbadyy", "xx***yy", true},
        {"", "", false},
        {"a", "a", false},
        {"你是坏人吗", "你是***吗", true},
        {"*x", "*x", false},  // a word holding the mask character is not listed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterSensitivelWord::FilterSensitive(c.text), c.filtered) << c.text;
        EXPECT_EQ(FilterSensitivelWord::CheckSensitive(c.text), c.found) << c.text;
    }
}

TEST(SensitiveWords, PrefixOfAWordIsNotAWord) {
    UseWords("1\tabc\r\n");
    EXPECT_FALSE(FilterSensitivelWord::CheckSensitive("abx"));
    EXPECT_FALSE(FilterSensitivelWord::CheckSensitive("ab"));
    EXPECT_EQ(FilterSensitivelWord::FilterSensitive("ab abc"), "ab ***");
    // The explicit length keeps the text after the embedded zero, which a plain C string would cut
    // off. The search has to go on past that character to find "abc".
    EXPECT_TRUE(FilterSensitivelWord::CheckSensitive(std::string("a\0abc", 5)));
}

TEST(SensitiveWords, TheTrieIsBuiltOnFirstUseAndKept) {
    // The trie is static and kept once built, so this holds only in a process where nothing has
    // used the filter yet.
    EXPECT_EQ(FilterSensitivelWord::trieTree, nullptr);
    UseWords("1\tab\r\n");
    EXPECT_TRUE(FilterSensitivelWord::CheckSensitive("xab"));
    ASSERT_NE(FilterSensitivelWord::trieTree, nullptr);
    const TrieFilter* root = FilterSensitivelWord::trieTree.get();
    EXPECT_EQ(root->m_key, u'\0');
    ASSERT_NE(root->Child(u'a'), nullptr);
    EXPECT_TRUE(root->Child(u'a')->Child(u'b')->IsWordEnd());
    // The table is read once: a changed table is not seen by the same run.
    UseWords("1\tcd\r\n");
    EXPECT_FALSE(FilterSensitivelWord::CheckSensitive("cd"));
    EXPECT_EQ(FilterSensitivelWord::trieTree.get(), root);
}

TEST(SensitiveWords, MissingTableLetsEverythingPass) {
    TableSource::SetReader([](const std::string&) -> std::optional<std::string> { return std::string(); });
    // The capture must exist before the first check, because the table is loaded, and the error
    // logged, inside that call.
    engine::LogCapture log;
    EXPECT_FALSE(FilterSensitivelWord::CheckSensitive("bad"));
    EXPECT_EQ(FilterSensitivelWord::FilterSensitive("bad"), "bad");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "load sensitiveWord failed!"));
}

}  // namespace

namespace {

TEST(SensitiveWords, BundledTable) {
    TableSource::SetReader(TableSource::Folder("content"));
    engine::LogCapture log;
    // The listed word is found inside a longer text; no word boundary is needed.
    EXPECT_TRUE(FilterSensitivelWord::CheckSensitive("you shithead"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "load sensitiveWord failed!"));
    EXPECT_EQ(FilterSensitivelWord::FilterSensitive("你是傻逼"), "你是***");
    EXPECT_EQ(FilterSensitivelWord::FilterSensitive("Shit"), "Shit");  // case-sensitive
    EXPECT_FALSE(FilterSensitivelWord::CheckSensitive("Player_01"));
}

}  // namespace
