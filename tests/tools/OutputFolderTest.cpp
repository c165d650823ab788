// The folder the checker writes into: told apart from the test's folder by
// identity, and held by its descriptor, so that a second path to the test's
// folder or a swap of the folder for a link sends no file there.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "TestFolder.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "tools/velquora-check/OutputFolder.h"

namespace {
namespace fs = std::filesystem;

// The first field is true for the preview-like rules, which refuse the test folder and any folder
// inside it. The export-like rules refuse only the test folder itself, as the cases below show.
// Each message gets the path in place of %s.
constexpr OutputFolder::Refusals kPreviewLike = {true, "テストのフォルダかその中です '%s'", "フォルダではありません '%s'"};
constexpr OutputFolder::Refusals kExportLike = {false, "テストのフォルダです '%s'", "フォルダではありません '%s'"};

// Returns the refusal message in UTF-8, or an empty string when the folder was accepted. A refusal
// may come from the constructor or from the first Write: a folder still to be made is checked only
// when the first file is written.
std::string Refusal(const fs::path& out, const fs::path& tests, OutputFolder::Refusals refusals) {
    try {
        OutputFolder folder(out, tests, refusals);
        folder.Write("x.png", "x");
    } catch (const Exception& error) {
        return ShiftJisToUtf8(error.Message().View());
    }
    return {};
}

std::size_t Count(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(OutputFolder, RefusesTheTestFolderByAnyPath) {
    TestFolder tests, other;
    fs::create_directory(tests.Path() / "inside");
    // A second path to the test folder: a directory link in another scratch folder.
    fs::create_directory_symlink(tests.Path(), other.Path() / "link");
    const struct {
        const char* what;
        fs::path out;
        bool refusedForExport;
    } cases[] = {
        {"the folder itself", tests.Path(), true},
        {"a link to it", other.Path() / "link", true},
        {"a folder inside it", tests.Path() / "inside", false},
        {"one inside it through a link", other.Path() / "link" / "inside", false},
        {"a folder still to be made inside it", other.Path() / "link" / "new", false},
        {"a path that comes back to it", tests.Path() / "made" / "..", true},
    };
    // The preview-like rules refuse every case. The export-like rules refuse exactly the cases
    // that resolve to the test folder itself: the folder, the link to it, and made/.. coming back
    // to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(Refusal(c.out, tests.Path(), kPreviewLike).find("テストのフォルダかその中です"), std::string::npos);
        const std::string exportRefusal = Refusal(c.out, tests.Path(), kExportLike);
        EXPECT_EQ(exportRefusal.find("テストのフォルダです") != std::string::npos, c.refusedForExport) << exportRefusal;
    }
    // The export-like writes that were allowed went into folders inside, so no x.png reached the
    // test folder's own level.
    EXPECT_FALSE(fs::exists(tests.Path() / "x.png"));
}

TEST(OutputFolder, AFolderSwappedForALinkAfterTheCheckStillGetsTheFiles) {
    TestFolder tests, out;
    fs::create_directory(out.Path() / "pictures");
    OutputFolder folder(out.Path() / "pictures", tests.Path(), kPreviewLike);
    folder.Write("a.png", "a");
    // The folder is renamed and a link to the test folder takes its name. The open descriptor
    // still points at the renamed folder, so b.png lands there too: the count of two in moved
    // shows this.
    fs::rename(out.Path() / "pictures", out.Path() / "moved");
    fs::create_directory_symlink(tests.Path(), out.Path() / "pictures");
    folder.Write("b.png", "b");
    EXPECT_EQ(Count(tests.Path()), 0u);
    EXPECT_EQ(Count(out.Path() / "moved"), 2u);

    // A folder still to be made, put there as a link to the test's folder
    // before the first file, is refused then.
    OutputFolder later(out.Path() / "new", tests.Path(), kPreviewLike);
    // The link appears after the constructor but before the first Write. The refusal is therefore
    // raised by that Write, and nothing reaches the test folder.
    fs::create_directory_symlink(tests.Path(), out.Path() / "new");
    EXPECT_THROW(later.Write("c.png", "c"), Exception);
    EXPECT_EQ(Count(tests.Path()), 0u);
}

TEST(OutputFolder, ReplacesLinksOfItsFilesNamesAndNeverWritesThroughThem) {
    TestFolder out, elsewhere;
    std::ofstream(elsewhere.Path() / "target") << "outside";
    fs::create_symlink(elsewhere.Path() / "target", out.Path() / "kept.csv");
    fs::create_symlink(elsewhere.Path() / "created", out.Path() / "dangling.csv");
    TestFolder tests;
    OutputFolder folder(out.Path(), tests.Path(), kExportLike);
    // Both names are links, one to an existing file and one to a file that does not exist yet.
    // Each is replaced by a plain file, so the target keeps "outside" and the dangling target is
    // never created.
    folder.Write("kept.csv", "new");
    folder.Write("dangling.csv", "new");
    for (const char* name : {"kept.csv", "dangling.csv"}) {
        EXPECT_FALSE(fs::is_symlink(out.Path() / name)) << name;
        EXPECT_EQ(out.Read(name), "new") << name;
    }
    EXPECT_EQ(elsewhere.Read("target"), "outside");
    EXPECT_FALSE(fs::exists(elsewhere.Path() / "created"));
    // Two entries means no temporary file was left next to the two written files.
    EXPECT_EQ(Count(out.Path()), 2u) << "no temporary file left";
}

// A bind mount of a folder, undone when it goes, before the scratch
// folder that holds it is removed.
struct BindMount {
    BindMount(const fs::path& folder, const fs::path& at) : at(at) {
        fs::create_directory(at);
        // Mounting needs privilege. Its failure and errno's text are kept rather than thrown, so
        // the test can skip with the reason.
        mounted = mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted) error = std::strerror(errno);
    }
    ~BindMount() {
        // The detaching unmount undoes the mount even if it is busy. Removing the scratch folder
        // while the mount is still in place could reach the test folder's contents through it.
        if (mounted) umount2(at.c_str(), MNT_DETACH);
    }
    fs::path at;
    bool mounted = false;
    std::string error;
};

// Root may bind-mount (CI runs as root); elsewhere the case is skipped.
TEST(OutputFolder, RefusesTheTestFolderReachedThroughABindMount) {
    TestFolder tests, scratch;
    fs::create_directory(tests.Path() / "inside");
    {
        const BindMount bind(tests.Path(), scratch.Path() / "mounted");
        if (!bind.mounted) GTEST_SKIP() << "a bind mount is not permitted here: " << bind.error;
        // The mount point, a folder inside it, and one still to be made are all reached by a path
        // outside the test folder. They are still refused, because the check compares folder
        // identity, not path text.
        for (const fs::path& out : {bind.at, bind.at / "inside", bind.at / "new"})
            EXPECT_NE(Refusal(out, tests.Path(), kPreviewLike).find("テストのフォルダかその中です"), std::string::npos)
                << out;
        EXPECT_NE(Refusal(bind.at, tests.Path(), kExportLike).find("テストのフォルダです"), std::string::npos);
    }
    // The one entry is "inside", made earlier; nothing was written through the mount.
    EXPECT_EQ(Count(tests.Path()), 1u) << "only the folder that was there";
}
}  // namespace
