#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {
TEST(CodePage, DecodesShiftJisIncludingVendorExtensions) {
    EXPECT_EQ(ShiftJisToUtf8("\x82\xA0"), "あ");
    EXPECT_EQ(ShiftJisToUtf8("\x97\x5C\x95\x5C"), "予表");
    EXPECT_EQ(ShiftJisToUtf8("\x87\x40"), "①");  // NEC extension
    EXPECT_EQ(ShiftJisToUtf8("\xB1"), "ｱ");
    EXPECT_EQ(ShiftJisToUtf8("abc"), "abc");
}

TEST(CodePage, BadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(ShiftJisToUtf8("a\x80" "b"), "a\uFFFD" "b");
    EXPECT_EQ(ShiftJisToUtf8("a\x82"), "a\uFFFD");  // lead byte cut off at the end
    EXPECT_EQ(ShiftJisToUtf8(std::string("\xFF\xFF", 2)), "\uFFFD\uFFFD");
}

TEST(CodePage, EncodesUtf8AndReportsTheFirstUnrepresentableCharacter) {
    std::string out;
    ASSERT_TRUE(Utf8ToShiftJis("あ予①", out));
    EXPECT_EQ(out, "\x82\xA0\x97\x5C\x87\x40");
    std::size_t bad = 99;
    EXPECT_FALSE(Utf8ToShiftJis("ab\U0001F600c", out, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(Utf8ToShiftJis("a\xC3", out, &bad));  // invalid UTF-8
    EXPECT_EQ(Utf8ToShiftJisLossy("a\U0001F600b"), "a?b");
}

TEST(CodePage, CharacterLengthFollowsTheCodePage) {
    EXPECT_EQ(CharacterLength("\x97\x5C", 0, CodePage::ShiftJis), 2u);
    EXPECT_EQ(CharacterLength("\x97", 0, CodePage::ShiftJis), 1u);
    EXPECT_EQ(CharacterLength("\x97\x5C", 0, CodePage::FileSystem), 1u);
}

TEST(Format, ReplacesPlaceholdersWithRawBytes) {
    const AnsiString message = Format("項目 '%s' が見つかりません", {AnsiString("STR")});
    EXPECT_EQ(ShiftJisToUtf8(message.View()), "項目 'STR' が見つかりません");
    EXPECT_EQ(Format("%s-%s", {AnsiString("a")}), "a-%s");
}
}  // namespace
