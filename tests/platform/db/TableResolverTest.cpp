#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/db/TableResolver.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"

namespace {
// A driver that only claims its extension; resolving never opens a file.
class ExtensionOnly : public TableDriver {
public:
    explicit ExtensionOnly(std::string_view extension) : extension_(extension) {}
    std::string_view Extension() const override { return extension_; }
    std::unique_ptr<TableReader> Open(const std::filesystem::path&) const override { return nullptr; }

private:
    std::string_view extension_;
};

const ExtensionOnly kParadox("db");
const ExtensionOnly kCsv("csv");
const std::vector<const TableDriver*> kDrivers = {&kParadox, &kCsv};

std::string ResolveError(const TempFolder& folder, std::string_view name) {
    try {
        ResolveTable(folder.Path(), name, kDrivers);
    } catch (const EDatabaseError& error) {
        return ShiftJisToUtf8(error.Message().View());
    }
    return "(no error)";
}

TEST(TableResolver, PicksTheOneFileWhateverItsLetterCase) {
    TempFolder folder;
    folder.Write("DemoH.DB", "");
    folder.Write("demoh.MB", "");
    folder.Write("demob.csv", "");
    const TableFile header = ResolveTable(folder.Path(), "demoh", kDrivers);
    EXPECT_EQ(header.driver, &kParadox);
    EXPECT_EQ(header.path, folder.Path() / "DemoH.DB");
    EXPECT_EQ(ResolveTable(folder.Path(), "DEMOB", kDrivers).driver, &kCsv);
}

TEST(TableResolver, FoldsOnlyAsciiLetters) {
    TempFolder folder;
    folder.Write("ＡＢ.csv", "");
    EXPECT_EQ(ResolveTable(folder.Path(), "ＡＢ", kDrivers).driver, &kCsv);
    EXPECT_NE(ResolveError(folder, "ａｂ").find("にありません"), std::string::npos);
}

TEST(TableResolver, NamesEveryCandidateOfAnAmbiguousName) {
    TempFolder folder;
    folder.Write("xh.db", "");
    folder.Write("XH.csv", "");
    const std::string message = ResolveError(folder, "xh");
    EXPECT_NE(message.find("テーブル 'xh' のファイルが 2 個あります: 'XH.csv'、'xh.db'"), std::string::npos) << message;
}

TEST(TableResolver, NamesWhatItLookedForWhenNothingMatches) {
    TempFolder folder;
    folder.Write("xh.mb", "");
    folder.Write("xh.csv.bak", "");
    const std::string message = ResolveError(folder, "xh");
    EXPECT_EQ(message, "テーブル 'xh' がフォルダ '" + folder.Path().string() +
                           "' にありません ('xh.csv'、'xh.db' を探しました)");
}

TEST(TableResolver, SaysWhatANameThatIsNoRegularFileIs) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* said;
    } cases[] = {
        {"directory", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }, "はフォルダです"},
        {"FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "は名前付きパイプ (FIFO)です"},
        {"symlink loop", [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); },
         "はたどると元に戻るシンボリックリンクです"},
        {"dangling link", [](const std::filesystem::path& file) { std::filesystem::create_symlink("gone.csv", file); },
         "はリンク先 'gone.csv' がないシンボリックリンクです"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        c.make(folder.Path() / "xh.csv");
        const std::string message = ResolveError(folder, "xh");
        EXPECT_EQ(message, "テーブル 'xh' のファイル 'xh.csv' (フォルダ '" + folder.Path().string() + "') " + c.said +
                               "。テーブルは通常のファイルでなければ読めません")
            << c.what;
    }
}

TEST(TableResolver, RefusesAFileAboveTheLargestTableSizeNamingBoth) {
    TempFolder folder;
    const std::filesystem::path file = folder.Write("xb.csv", "");
    std::filesystem::resize_file(file, kLargestTableFile);  // sparse: no disk taken
    EXPECT_EQ(ResolveTable(folder.Path(), "xb", kDrivers).path, file) << "the largest size is still read";
    std::filesystem::resize_file(file, kLargestTableFile + 1);
    EXPECT_EQ(ResolveError(folder, "xb"), "テーブル 'xb' のファイル 'xb.csv' (フォルダ '" + folder.Path().string() +
                                              "') は 268435457 バイトあり、読めるのは 268435456 バイト (256 MiB) までです");
}

TEST(TableResolver, NeverLeavesTheFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "sub");
    folder.Write("sub/xh.csv", "");
    EXPECT_NE(ResolveError(folder, "sub/xh").find("にありません"), std::string::npos);
    EXPECT_NE(ResolveError(folder, "../" + folder.Path().filename().string() + "/sub/xh").find("にありません"),
              std::string::npos);
}
}  // namespace
