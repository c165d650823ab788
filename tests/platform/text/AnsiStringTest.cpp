#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/AnsiString.h"
#include "platform/text/TextPool.h"

namespace {
// 予 is 0x97 0x5C and 表 is 0x95 0x5C: their second byte is a backslash.
const AnsiString kYo("\x97\x5C");
const AnsiString kHyo("\x95\x5C");

TEST(AnsiString, CopiesShareAndCompareByBytes) {
    AnsiString a("abc");
    AnsiString b = a;
    EXPECT_EQ(a.c_str(), b.c_str());
    b += "d";
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abcd");
    EXPECT_FALSE(AnsiString("A") == AnsiString("a"));
    EXPECT_TRUE(AnsiString().IsEmpty());
    EXPECT_STREQ(AnsiString().c_str(), "");
    EXPECT_EQ(AnsiString(std::string("a\0b", 3)).Length(), 3);
}

TEST(AnsiString, SubStringAndDeleteClipToTheText) {
    const AnsiString text("abcdef");
    EXPECT_EQ(text.SubString(1, 3), "abc");
    EXPECT_EQ(text.SubString(4, 100), "def");
    EXPECT_EQ(text.SubString(7, 1), "");
    EXPECT_EQ(text.SubString(0, 2), "a");
    EXPECT_EQ(text.SubString(2, 0), "");
    EXPECT_EQ(text[1], 'a');
    EXPECT_EQ(text[7], '\0');

    AnsiString d("abcdef");
    d.Delete(2, 2);
    EXPECT_EQ(d, "adef");
    d.Delete(3, 100);
    EXPECT_EQ(d, "ad");
    d.Delete(0, 1);
    EXPECT_EQ(d, "ad");
}

TEST(AnsiString, PosIsMultibyteAwareInShiftJis) {
    // The comma search: a plain comma is found at its byte position.
    EXPECT_EQ(AnsiString("ab,c,").Pos(",", CodePage::ShiftJis), 3);
    EXPECT_EQ(AnsiString("abc").Pos(",", CodePage::ShiftJis), 0);
    EXPECT_EQ(AnsiString("").Pos(",", CodePage::ShiftJis), 0);
    // A backslash that is the trail byte of 予 is not a backslash.
    EXPECT_EQ((kYo + "\\").Pos("\\", CodePage::ShiftJis), 3);
    EXPECT_EQ((kYo + "\\").Pos("\\", CodePage::FileSystem), 2);
}

TEST(AnsiString, LastDelimiterSkipsTrailBytes) {
    EXPECT_EQ(AnsiString("C:\\dir\\prog.exe").LastDelimiter("\\", CodePage::ShiftJis), 7);
    EXPECT_EQ(AnsiString("C:\\" + kHyo.ToStdString() + "\\p").LastDelimiter("\\", CodePage::ShiftJis), 6);
    EXPECT_EQ(AnsiString("C:\\" + kHyo.ToStdString()).LastDelimiter("\\", CodePage::ShiftJis), 3);
    EXPECT_EQ(AnsiString("C:p").LastDelimiter("\\:", CodePage::ShiftJis), 2);
    EXPECT_EQ(AnsiString("/home/u/bin/velquora").LastDelimiter("/", CodePage::FileSystem), 12);
    EXPECT_EQ(AnsiString("prog").LastDelimiter("/", CodePage::FileSystem), 0);
}
}  // namespace

namespace {
// Texts of many lengths, each telling its number, across many chunks.
std::string NumberedText(std::size_t number) {
    std::string text = std::to_string(number) + ":";
    text.resize(2 + number % 700, static_cast<char>('a' + number % 26));
    return text;
}

TEST(AnsiString, PooledTextsKeepTheirBytesUntilTheLastCopyGoes) {
    if (!text_pool::kPooling) GTEST_SKIP() << "texts are heap blocks in this build";
    const std::size_t before = text_pool::LiveBlocks();
    std::vector<AnsiString> texts;
    for (std::size_t i = 0; i < 100'000; ++i) texts.emplace_back(NumberedText(i));
    std::vector<AnsiString> copies(texts.begin(), texts.end());
    // Dropping every other original and every copy of the rest, in an order
    // unlike the order they were made in, frees whole chunks along the way.
    for (std::size_t i = 0; i < texts.size(); i += 2) texts[i] = AnsiString();
    for (std::size_t i = 1; i < copies.size(); i += 2) copies[i] = AnsiString();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const AnsiString& kept = i % 2 ? texts[i] : copies[i];
        ASSERT_EQ(kept.View(), NumberedText(i)) << "text " << i;
        ASSERT_EQ(kept.c_str()[kept.Length()], '\0');
    }
    texts.clear();
    copies.clear();
    EXPECT_EQ(text_pool::LiveBlocks(), before);
}

TEST(AnsiString, ATextDroppedBeforeTheNextIsMadeReusesItsPlace) {
    if (!text_pool::kPooling) GTEST_SKIP() << "texts are heap blocks in this build";
    const std::size_t before = text_pool::LiveBlocks();
    // Texts made before may live in the chunk being carved, which then
    // cannot start over; once that chunk is full, the next one can.
    std::set<const void*> places;
    for (int i = 0; i < 100'000; ++i) {
        const AnsiString text(NumberedText(7));
        if (i >= 99'000) places.insert(text.c_str());
    }
    EXPECT_EQ(places.size(), 1u);
    EXPECT_EQ(text_pool::LiveBlocks(), before);
    const AnsiString longText(std::string(text_pool::kLargestBlock, 'x'));
    EXPECT_EQ(text_pool::LiveBlocks(), before) << "a long text is a heap block of its own";
}
}  // namespace
