/*
 * Writes named files into an output folder and refuses the test's folder, comparing device and
 * inode so that any path to it matches. The constructor checks an existing folder, or else the
 * nearest existing ancestor. Descriptor creates and rechecks the folder on first use. Create opens
 * a File under a temporary name, Append writes to it, and Finish renames it into place; a File
 * that is destroyed unfinished removes its temporary. RemoveUnwritten then deletes files of the
 * caller's own naming that this run did not write.
 */
#include "OutputFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "platform/text/SystemError.h"

namespace {
AnsiString PathText(const std::filesystem::path& path) { return FromFileSystem(path.string()); }

AnsiString ErrorText(int error) { return SystemErrorText(std::error_code(error, std::generic_category())); }

[[noreturn]] void Fail(std::string_view utf8Template, const std::filesystem::path& path) {
    throw Exception(Format(utf8Template, {PathText(path)}));
}

[[noreturn]] void Fail(std::string_view utf8Template, const std::filesystem::path& path, int error) {
    throw Exception(Format(utf8Template, {PathText(path), ErrorText(error)}));
}

// O_DIRECTORY makes the open fail on anything but a folder.
int OpenFolder(int at, const char* path) { return ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// 0 when every byte is written, else the error number.
int WriteAll(int file, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried.
        if (written < 0 && errno == EINTR) continue;
        // A write that returns 0 is reported as EIO so that the loop cannot spin forever.
        if (written <= 0) return written < 0 ? errno : EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// The names in the folder, read through a descriptor of its own.
std::vector<std::string> Entries(int folder) {
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate
    // leaves the folder's own descriptor open.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) ::close(copy);
        throw std::system_error(errno, std::generic_category());
    }
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        // Skipping "." and ".." makes an empty folder give an empty list.
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}
}  // namespace

OutputFolder::OutputFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, Refusals refusals)
    : path_(std::move(folder)), refusals_(refusals) {
    struct stat status {};
    if (::stat(testFolder.c_str(), &status) == 0) testFolder_ = {status.st_dev, status.st_ino};
    if (::stat(path_.c_str(), &status) == 0) {
        // An existing path that is not a folder is refused before it is opened.
        if (!S_ISDIR(status.st_mode)) Fail(refusals_.notAFolder, path_);
        descriptor_ = OpenFolder(AT_FDCWD, path_.c_str());
        if (descriptor_ < 0) Fail("書き出し先のフォルダ '%s' を開けません: %s", path_, errno);
        CheckPlace(descriptor_, true);
        existed_ = true;
        try {
            // Whether the folder was empty is recorded before anything is written into it.
            wasEmpty_ = Entries(descriptor_).empty();
        } catch (const std::system_error& error) {
            Fail("書き出し先のフォルダ '%s' を読めません: %s", path_, error.code().value());
        }
        return;
    }
    // A folder still to be made lies inside its nearest ancestor that is there.
    std::filesystem::path ancestor = std::filesystem::absolute(path_).parent_path();
    while (::stat(ancestor.c_str(), &status) != 0 && ancestor.has_relative_path()) ancestor = ancestor.parent_path();
    const int found = OpenFolder(AT_FDCWD, ancestor.c_str());
    if (found < 0) return;  // nothing there to write into: making the folder will say why
    try {
        // The ancestor's descriptor is closed on both paths, and the refusal is passed on.
        CheckPlace(found, false);
    } catch (...) {
        ::close(found);
        throw;
    }
    ::close(found);
}

OutputFolder::~OutputFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// Walks from the folder up through "..", the way the kernel goes, to the
// root, comparing each folder with the test's. folderItself says whether
// the first is the output folder or the ancestor it will be made in.
void OutputFolder::CheckPlace(int folder, bool folderItself) const {
    int current = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    bool first = true;
    while (current >= 0) {
        struct stat status {};
        if (::fstat(current, &status) != 0) break;
        const Identity here{status.st_dev, status.st_ino};
        // The test folder is refused when it is the output folder itself. A folder met further up
        // is refused only when insideTestFolder is set. A new folder to be made directly inside
        // the test folder has the ancestor as its first step with folderItself false, so it passes
        // unless insideTestFolder is set.
        if (here == testFolder_ && (refusals_.insideTestFolder || (first && folderItself))) {
            ::close(current);
            Fail(refusals_.testFolder, path_);
        }
        // ".." is opened relative to the descriptor, so the walk follows the real parents and not
        // the text of the path.
        const int parent = OpenFolder(current, "..");
        struct stat parentStatus {};
        // The root is reached when ".." cannot be opened or leads back to the same folder.
        const bool atRoot = parent < 0 || ::fstat(parent, &parentStatus) != 0 ||
                            Identity{parentStatus.st_dev, parentStatus.st_ino} == here;
        ::close(current);
        current = parent;
        first = false;
        if (atRoot) break;
    }
    if (current >= 0) ::close(current);
}

// The folder is created only on first use, so an export refused earlier leaves no new folder
// behind.
int OutputFolder::Descriptor() {
    if (descriptor_ >= 0) return descriptor_;
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (error) Fail("書き出し先のフォルダ '%s' を作れません: %s", path_, error.value());
    const int opened = OpenFolder(AT_FDCWD, path_.c_str());
    if (opened < 0) Fail("書き出し先のフォルダ '%s' を開けません: %s", path_, errno);
    try {
        CheckPlace(opened, true);  // it may have been swapped for a link since it was checked
    } catch (...) {
        ::close(opened);
        throw;
    }
    descriptor_ = opened;
    return descriptor_;
}

OutputFolder::File OutputFolder::Create(const std::string& name) {
    const int folder = Descriptor();
    std::string temporary;
    int file = -1;
    // Names look like ".kisoh.csv.1234-0". Only EEXIST leads to another attempt, and the loop
    // gives up after attempt 100, the 101st.
    for (int attempt = 0; file < 0; ++attempt) {
        temporary = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL with O_NOFOLLOW means nothing already sitting at the temporary name, including a
        // link, is opened.
        file = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0 && (errno != EEXIST || attempt == 100)) Fail("'%s' に書き込めません: %s", path_ / name, errno);
    }
    return File(*this, name, std::move(temporary), file);
}

void OutputFolder::Write(const std::string& name, const std::string& bytes) {
    // If Append raises, the File's destructor removes the temporary, and the target name keeps its
    // old content.
    File file = Create(name);
    file.Append(bytes);
    file.Finish();
}

OutputFolder::File::File(File&& other) noexcept
    : folder_(other.folder_), name_(std::move(other.name_)), temporary_(std::move(other.temporary_)),
      descriptor_(other.descriptor_) {
    // The moved-from File gives up its descriptor and temporary name, so its destructor does
    // nothing.
    other.descriptor_ = -1;
    other.temporary_.clear();
}

OutputFolder::File::~File() { Discard(); }

void OutputFolder::File::Discard() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) ::unlinkat(folder_->descriptor_, temporary_.c_str(), 0);
    temporary_.clear();
}

void OutputFolder::File::Fail(int error) {
    // The temporary is removed before the exception leaves, so a failed write leaves no partial
    // file.
    Discard();
    ::Fail("'%s' に書き込めません: %s", folder_->path_ / name_, error);
}

void OutputFolder::File::Append(std::string_view bytes) {
    if (const int failure = WriteAll(descriptor_, bytes)) Fail(failure);
}

void OutputFolder::File::Finish() {
    // A failure reported by close is an error before the rename, so an incompletely written file
    // never takes the target name.
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) Fail(errno);
    // renameat replaces whatever is at the name, a link included, instead of writing through it.
    if (::renameat(folder_->descriptor_, temporary_.c_str(), folder_->descriptor_, name_.c_str()) != 0) Fail(errno);
    temporary_.clear();
    // Recording the name keeps RemoveUnwritten from deleting it.
    folder_->written_.insert(name_);
}

void OutputFolder::RemoveUnwritten(const std::function<bool(std::string_view)>& isOwn) {
    if (descriptor_ < 0) return;  // never made: nothing of an earlier run is there
    std::vector<std::string> names;
    try {
        names = Entries(descriptor_);
    } catch (const std::system_error& error) {
        Fail("書き出し先のフォルダ '%s' を読めません: %s", path_, error.code().value());
    }
    for (const std::string& name : names) {
        // Only names the caller claims as its own and that this run did not write are removed.
        if (!isOwn(name) || written_.count(name)) continue;
        struct stat status {};
        // AT_SYMLINK_NOFOLLOW judges a link as itself, so a link is removed and its target is left
        // alone. Folders, and entries that cannot be examined, are kept.
        if (::fstatat(descriptor_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(status.st_mode)) continue;
        if (::unlinkat(descriptor_, name.c_str(), 0) != 0) Fail("'%s' を消せません: %s", path_ / name, errno);
    }
}
