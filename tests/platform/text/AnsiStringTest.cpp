#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/AnsiString.h"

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
    // The C routines a view is handed to want bytes, even for no bytes.
    EXPECT_NE(AnsiString().View().data(), nullptr);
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
// The address sanitizer and valgrind see every block: a count that went
// wrong shows as a use after free or a leak here.
TEST(AnsiString, ACopyKeepsItsBytesUntilTheLastCopyGoes) {
    std::vector<AnsiString> texts;
    for (int i = 0; i < 1000; ++i) texts.emplace_back(std::to_string(i) + std::string(i % 40, 'x'));
    std::vector<AnsiString> copies(texts.begin(), texts.end());
    AnsiString moved = std::move(copies[7]);
    EXPECT_TRUE(copies[7].IsEmpty());
    copies[8] = copies[9];
    const AnsiString& same = copies[9];
    copies[9] = same;  // assigning a text to itself keeps it
    texts.clear();
    for (int i = 0; i < 1000; ++i) {
        if (i == 7 || i == 8) continue;
        ASSERT_EQ(copies[i].View(), std::to_string(i) + std::string(i % 40, 'x')) << "text " << i;
        ASSERT_EQ(copies[i].c_str()[copies[i].Length()], '\0');
    }
    EXPECT_EQ(moved, "7xxxxxxx");
    EXPECT_EQ(copies[8], copies[9]);
    std::swap(copies[0], moved);
    EXPECT_EQ(copies[0], "7xxxxxxx");
    EXPECT_EQ(moved, "0");
}
}  // namespace
