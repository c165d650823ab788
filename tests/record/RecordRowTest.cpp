#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/text/CodePage.h"
#include "record/RecordRow.h"

namespace {
// Rows are written in local time: each case here sets a zone of its own.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

std::chrono::system_clock::time_point At(std::time_t seconds) { return std::chrono::system_clock::from_time_t(seconds); }

AnsiString ShiftJis(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(Utf8ToShiftJis(utf8, bytes));
    return AnsiString(bytes);
}

Sitting Example() {
    Sitting sitting;
    sitting.began = At(1797475009);  // 2026-12-17 02:36:49 UTC
    sitting.ended = At(1797475069);
    sitting.code = "sample";
    sitting.name = ShiftJis("サンプル適性テスト");
    sitting.seed = 1797482208;
    sitting.end = SittingEnd::Completed;
    sitting.categories = {{ShiftJis("論理力"), 2, 3, 66}, {ShiftJis("記憶力"), 0, 0, std::nullopt}};
    sitting.band = 1;
    sitting.comment = ShiftJis("基本は身についています。");
    sitting.questions = {{7, 0, 2345}, {12, QuestionOutcome::kTimeOut, 5003}, {1, 2, 870}};
    return sitting;
}

TEST(RecordRow, HeaderHasTheByteOrderMarkAndTwentyFourFixedColumnsOrTheEarlierTwentyThree) {
    const std::string earlier =
        "\xEF\xBB\xBF開始,終了,テストコード,テスト名,シード,終わり方,"
        "カテゴリ1,正解1,可能1,得点1,カテゴリ2,正解2,可能2,得点2,カテゴリ3,正解3,可能3,得点3,"
        "帯,コメント,問題,答え,ミリ秒";
    EXPECT_EQ(RecordHeader(), earlier + ",延長\r\n");
    EXPECT_EQ(RecordHeader(RecordLayout::Original), earlier + "\r\n");
}

// The extra time is the last column: its percent, 0 too, or empty without
// the option; a file of the earlier columns gets the row without it.
TEST(RecordRow, ExtraTimeInTheLastColumnOnlyWhereTheFileHasIt) {
    LocalZone tokyo("Asia/Tokyo");
    const std::string start =
        "2026-12-17T11:36:49+09:00,2026-12-17T11:37:49+09:00,sample,サンプル適性テスト,1797482208,完了,"
        "論理力,2,3,66,記憶力,0,0,,,,,,"
        "2,基本は身についています。,7 12 1,1 t 3,2345 5003 870";
    Sitting sitting = Example();
    EXPECT_EQ(RecordRow(sitting), start + ",\r\n");
    EXPECT_EQ(RecordRow(sitting, RecordLayout::Original), start + "\r\n");
    for (const int percent : {0, 50, 400}) {
        sitting.extraTimePercent = percent;
        EXPECT_EQ(RecordRow(sitting), start + ',' + std::to_string(percent) + "\r\n");
        EXPECT_EQ(RecordRow(sitting, RecordLayout::Original), start + "\r\n");
    }
}

TEST(RecordRow, CompletedSittingWithTwoCategoriesInUse) {
    LocalZone tokyo("Asia/Tokyo");
    EXPECT_EQ(RecordRow(Example()),
              "2026-12-17T11:36:49+09:00,2026-12-17T11:37:49+09:00,sample,サンプル適性テスト,1797482208,完了,"
              "論理力,2,3,66,記憶力,0,0,,,,,,"
              "2,基本は身についています。,7 12 1,1 t 3,2345 5003 870,\r\n");
}

TEST(RecordRow, AbandonedSittingWithoutQuestionsBandOrCategories) {
    LocalZone utc("UTC");
    Sitting sitting = Example();
    sitting.end = SittingEnd::Abandoned;
    sitting.categories.clear();
    sitting.band = -1;
    sitting.comment = AnsiString();
    sitting.questions.clear();
    EXPECT_EQ(RecordRow(sitting),
              "2026-12-17T02:36:49+00:00,2026-12-17T02:37:49+00:00,sample,サンプル適性テスト,1797482208,中断,"
              ",,,,,,,,,,,,,,,,,\r\n");
}

TEST(RecordRow, OffsetsBehindUtcAndOfHalfHours) {
    struct Case {
        const char* zone;
        const char* text;
    } cases[] = {
        {"America/St_Johns", "2026-12-16T23:06:49-03:30"},
        {"Asia/Kolkata", "2026-12-17T08:06:49+05:30"},
        {"America/New_York", "2026-12-16T21:36:49-05:00"},
    };
    for (const Case& c : cases) {
        LocalZone zone(c.zone);
        EXPECT_EQ(LocalTimeText(At(1797475009)), c.text) << c.zone;
    }
}

// Names, comments and codes come from outside; whatever they hold, each
// stays one field, and only a row's end is a CRLF.
TEST(RecordRow, TextsHoldingCommasQuotesAndLineBreaksStayOneField) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"論理,力", "\"論理,力\""},
        {"\"引用\"", "\"\"\"引用\"\"\""},
        {"一行目\r\n二行目", "\"一行目\n二行目\""},
        {"一行目\n二行目", "\"一行目\n二行目\""},
        {"一行目\r二行目", "\"一行目\n二行目\""},
        {"a,\"b\"\r\n", "\"a,\"\"b\"\"\n\""},
        {" 空白 ", " 空白 "},
    };
    LocalZone utc("UTC");
    for (const Case& c : cases) {
        Sitting sitting = Example();
        sitting.name = ShiftJis(c.text);
        sitting.categories = {{ShiftJis(c.text), 1, 1, 100}};
        sitting.comment = ShiftJis(c.text);
        sitting.code = c.text;
        const std::string field = c.field;
        EXPECT_EQ(RecordRow(sitting),
                  "2026-12-17T02:36:49+00:00,2026-12-17T02:37:49+00:00," + field + ',' + field + ",1797482208,完了," +
                      field + ",1,1,100,,,,,,,,,2," + field + ",7 12 1,1 t 3,2345 5003 870,\r\n")
            << c.text;
    }
}

TEST(RecordRow, BytesThatAreNotTextBecomeReplacementCharacters) {
    LocalZone utc("UTC");
    Sitting sitting = Example();
    sitting.code = "a\xff\xe3\x81z\xe3\x81\x82";  // a stray byte, a cut sequence, then "あ"
    sitting.name = AnsiString("\x82\xa0\x82");    // "あ" and a lead byte without its trail
    const std::string row = RecordRow(sitting);
    EXPECT_NE(row.find(",a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDzあ,"), std::string::npos) << row;
    EXPECT_NE(row.find(",あ\xEF\xBF\xBD,"), std::string::npos) << row;
}
}  // namespace
