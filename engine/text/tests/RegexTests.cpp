/*
 * Exercises engine::Regex with two tag patterns and some small cases: what the groups hold, where
 * matches begin, how the dot behaves with and without Singleline, and what overlong text or a
 * malformed pattern leads to. The tests share nothing but the two pattern strings. Where a failure
 * should be logged, a LogCapture is set up before the call that logs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/text/Regex.h"

namespace {

using engine::Regex;

// Groups are the target, the label and the closing tag. The target stops at whitespace, so
// href=bad name cannot match.
const char* const HrefPattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";
// The size groups accept 48, 48.5, .5 and 50% but need at least one digit, which is why sizeX=a
// fails.
const char* const QuadPattern =
    "<quad id=(.+?) EImagePath=(.+?) sizeX=(\\d*\\.?\\d+%?) sizeY=(\\d*\\.?\\d+%?) width=(\\d*\\.?\\d+%?) />";

TEST(Regex, LinkTagsOnRichText) {
    const Regex href(HrefPattern, Regex::Singleline);
    ASSERT_TRUE(href.IsValid());
    const std::string text = "阅读<a href=rules>游戏\n规则</a>和<a href=faq>问题</a>。<a href=bad name>不是链接</a>";
    const auto matches = href.Matches(text);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Group(1), "rules");
    EXPECT_EQ(matches[0].Group(2), "游戏\n规则");  // lazy, and across the line break
    // Indices count bytes, not characters: the expected value is the byte length of the text
    // before the tag.
    EXPECT_EQ(matches[0].Index(), std::string("阅读").size());
    EXPECT_EQ(matches[1].Group(1), "faq");
    EXPECT_EQ(matches[1].Group(2), "问题");
    // Group indices count from the start of the whole text, not from the start of the match.
    EXPECT_EQ(matches[1].groups[3].index, text.find("</a>", matches[1].Index()));

    // Without the single-line option the first label cannot span the line break: the
    // first tag is no link and the first match is the second tag.
    const Regex plain(HrefPattern);
    const auto m = plain.Match(text);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Group(1), "faq");
}

TEST(Regex, QuadTagsOnRichText) {
    const Regex quad(QuadPattern, Regex::Singleline);
    ASSERT_TRUE(quad.IsValid());
    const std::string text =
        "获得<quad id=1001 EImagePath=3 sizeX=48 sizeY=48.5 width=1 />x2 与 "
        "<quad id=2002 EImagePath=4 sizeX=.5 sizeY=50% width=0.8 />";
    const auto matches = quad.Matches(text);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Group(1), "1001");
    EXPECT_EQ(matches[0].Group(2), "3");
    EXPECT_EQ(matches[0].Group(3), "48");
    EXPECT_EQ(matches[0].Group(4), "48.5");
    EXPECT_EQ(matches[0].Group(5), "1");
    EXPECT_EQ(matches[0].Index(), std::string("获得").size());
    EXPECT_EQ(matches[1].Group(1), "2002");
    EXPECT_EQ(matches[1].Group(3), ".5");
    EXPECT_EQ(matches[1].Group(4), "50%");
    EXPECT_FALSE(quad.IsMatch("<quad id=1 EImagePath=3 sizeX=a sizeY=1 width=1 />"));
}

TEST(Regex, DotRewriteLeavesClassesAndEscapesAlone) {
    EXPECT_EQ(Regex::DotMatchesAll("a.b"), "a[\\s\\S]b");
    EXPECT_EQ(Regex::DotMatchesAll("\\d*\\.?[.]"), "\\d*\\.?[.]");
    // The escaped bracket does not close the class, so just the last dot is rewritten.
    EXPECT_EQ(Regex::DotMatchesAll("[^\\].]."), "[^\\].][\\s\\S]");
    EXPECT_TRUE(Regex("a.b", Regex::Singleline).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("<A HREF", Regex::IgnoreCase).IsMatch("<a href=x>"));
}

TEST(Regex, LongTextsAndBadPattern) {
    // Texts up to the limit match without exhausting the stack, for the longest lazy
    // runs the two tag patterns can make; longer ones are refused with a log line.
    const Regex href(HrefPattern, Regex::Singleline);
    const Regex quad(QuadPattern, Regex::Singleline);
    const std::string open = "<a href=x>", close = "</a>";
    // Fills the text to exactly MaxTextBytes; the extra x further down makes it one byte too long.
    const std::string label(Regex::MaxTextBytes - open.size() - close.size(), 'x');
    const auto m = href.Match(open + label + close);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Group(2).size(), label.size());
    // The opening is 9 bytes, so this text has the full length too.
    const std::string unclosed = "<quad id=" + std::string(Regex::MaxTextBytes - 9, '\n');
    EXPECT_FALSE(quad.IsMatch(unclosed));
    {
        engine::LogCapture log;
        EXPECT_FALSE(href.Match(open + label + "x" + close).has_value());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "too long"));
    }

    engine::LogCapture log;
    const Regex bad("(unclosed");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_FALSE(bad.IsMatch("(unclosed"));
    EXPECT_TRUE(bad.Matches("x").empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "invalid pattern"));
}

}  // namespace
