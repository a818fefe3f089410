/*
 * Covers the text helpers: converting between UTF-8 and UTF-32, counting code points, trimming,
 * splitting and testing prefixes and suffixes. Malformed input is never rejected; it becomes
 * U+FFFD, and the tables fix how many replacements each kind of damage yields.
 */
#include "engine/services/Text.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Text, Utf8DecodingReplacesEachBadSequence) {
    // A valid but cut-off start such as e4 b8 gives one replacement for both bytes. In ed a0 80
    // the second byte can't follow the first, so the three bytes are replaced one by one. Literals
    // such as "a\xff" "b" are split because a hex escape would otherwise swallow the next letter.
    const std::pair<std::string, std::u32string> cases[] = {
        {"", U""},
        {"abc", U"abc"},
        {"\xe4\xb8\xad\xe6\x96\x87", U"\u4e2d\u6587"},
        {"\xc3\xa9\xf0\x9f\x98\x80", U"\u00e9\U0001F600"},
        {"a\xff" "b", U"a\ufffd" "b"},
        {"\xe4\xb8", U"\ufffd"},                      // truncated at the end
        {"\xe4\xb8" "a", U"\ufffd" "a"},              // truncated before ASCII
        {"\xc0\xaf", U"\ufffd\ufffd"},                // overlong lead and a stray continuation
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},      // encoded surrogate
        {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"}, // above U+10FFFF
        {"\x80\x80", U"\ufffd\ufffd"},
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(Utf8ToU32(utf8), expected) << utf8;
        // The length must equal the decoded size for damaged text too, so both functions have to
        // divide bad bytes in the same way.
        EXPECT_EQ(Utf8Length(utf8), expected.size()) << utf8;
    }
}

TEST(Text, Utf8EncodingRoundTripsAndReplacesInvalidCodePoints) {
    // The characters need one, two, three, four and four bytes, which covers every UTF-8 length
    // and the highest code point.
    const std::u32string text = U"a\u00e9\u4e2d\U0001F600\U0010FFFF";
    EXPECT_EQ(Utf8ToU32(U32ToUtf8(text)), text);
    EXPECT_EQ(U32ToUtf8(U"\u4e2d"), "\xe4\xb8\xad");
    // A surrogate and the first value past U+10FFFF are given as numbers, since a character
    // literal can't name them.
    EXPECT_EQ(U32ToUtf8(std::u32string{0xD800, 0x110000}), "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Text, TrimSplitAndAffixes) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(Trim(" \n "), "");
    using V = std::vector<std::string>;
    // Empty pieces are kept, so n separators give n + 1 pieces: the four commas in ",a,,b," give
    // five. Empty text gives one empty piece, and an empty separator leaves the text whole.
    const std::tuple<std::string, std::string, V> splits[] = {
        {"a,b,c", ",", V{"a", "b", "c"}},
        {",a,,b,", ",", V{"", "a", "", "b", ""}},
        {"", ",", V{""}},
        {"a::b", "::", V{"a", "b"}},
        {"abc", "", V{"abc"}},
    };
    for (const auto& [text, sep, expected] : splits) EXPECT_EQ(Split(text, sep), expected) << text;
    EXPECT_TRUE(StartsWith("Resources/Item", "Resources/"));
    EXPECT_FALSE(StartsWith("Res", "Resources/"));
    EXPECT_TRUE(EndsWith("a.json", ".json"));
    EXPECT_FALSE(EndsWith("a.json", ".txt"));
}
