// The outbox: whole files only, read back as written, damaged ones named.

#include <gtest/gtest.h>

#include <fstream>

#include "TestFolder.h"
#include "record/Outbox.h"
#include "record/RecordColumns.h"

namespace {
// One cell per record column, and cell 3 holds a comma, quotes and a line break, so the round trip
// through the outbox's files must quote and restore them.
RecordedSitting Example(const std::string& id) {
    RecordedSitting sitting{id, "seat-01", std::vector<std::string>(RecordColumns().size())};
    sitting.cells[0] = "2026-12-17T11:36:49+09:00";
    sitting.cells[3] = "名前, \"引用\"\nと改行";
    return sitting;
}
}  // namespace

TEST(Outbox, AnEntryComesBackAsPutAndGoesWhenRemoved) {
    const TestFolder folder;
    const Outbox outbox(folder.Path() / "outbox");
    EXPECT_TRUE(outbox.Waiting().entries.empty()) << "a folder not made yet holds nothing";
    outbox.Put("postgresql://seat@h/r", Example("b2"));
    // A target with a comma and a newline checks that targets survive the files intact too.
    outbox.Put("/shared/record,\n1.csv", Example("a1"));
    const OutboxContents contents = outbox.Waiting();
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_TRUE(contents.damaged.empty());
    // a1 comes back first although it was put second, so Waiting's order is not the order of Put.
    EXPECT_EQ(contents.entries[0].target, "/shared/record,\n1.csv");
    EXPECT_EQ(contents.entries[0].sitting.sittingId, "a1");
    EXPECT_EQ(contents.entries[1].sitting.host, "seat-01");
    EXPECT_EQ(contents.entries[1].sitting.cells, Example("b2").cells);
    // Remove takes a span of entries, and removing one whose file is already gone is not an error.
    outbox.Remove({&contents.entries[0], 1});
    outbox.Remove({&contents.entries[0], 1});  // removed by another program meanwhile: nothing to do
    EXPECT_EQ(outbox.Waiting().entries.size(), 1u);
}

TEST(Outbox, FilesBeingWrittenAreNotSeenAndDamagedOnesAreNamed) {
    const TestFolder folder;
    const Outbox outbox(folder.Path());
    // The dot-named .tmp file is neither an entry nor damaged; d4 (an unknown column) and e5 (a
    // header without a row) are the two damaged files.
    std::ofstream(folder.Path() / ".c3.tmp") << "宛先,識別子\r\n";
    std::ofstream(folder.Path() / "d4.csv") << "宛先,識別子,知らない列\r\nx,d4,y\r\n";
    std::ofstream(folder.Path() / "e5.csv") << "宛先,識別子\r\n";
    // One written before a column existed: the column is empty.
    std::ofstream(folder.Path() / "f6.csv") << "宛先,識別子,ホスト,開始\r\nx,f6,h,2026-12-17T11:36:49+09:00\r\n";
    const OutboxContents contents = outbox.Waiting();
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].sitting.sittingId, "f6");
    // A file with fewer columns is padded to the full width.
    EXPECT_EQ(contents.entries[0].sitting.cells.size(), RecordColumns().size());
    EXPECT_EQ(contents.entries[0].sitting.Cell("開始"), "2026-12-17T11:36:49+09:00");
    EXPECT_EQ(contents.entries[0].sitting.Cell("延長"), "") << "an entry from before the extra time's column";
    EXPECT_EQ(contents.damaged.size(), 2u);
}
