#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

// A folder the tool writes files into, which must never be the test's own
// folder. Folders are told apart by what they are (device and inode), not
// by their paths, so that a link to the test's folder, or a bind mount of
// it, is seen for what it is. From its first file on the folder is held
// open, and every file is written relative to it: to a temporary name, then
// renamed into place whole. A reader never sees half a file, a link of the
// file's name is replaced rather than written through, and a folder
// swapped for a link meanwhile cannot send a file anywhere else.
class OutputFolder {
public:
    struct Refusals {
        bool insideTestFolder;  // a folder inside the test's folder is refused too
        // UTF-8 message templates, each with one "%s" for the folder's path.
        std::string_view testFolder;
        std::string_view notAFolder;
    };

    // Raises Exception, with the refusal's message, for the test's folder
    // (or one inside it) and for a path that is not a folder; writes
    // nothing. A missing folder is made with the first file.
    OutputFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, Refusals refusals);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Whether the folder was there when the object was made, and what it held then.
    bool Existed() const { return existed_; }
    bool WasEmpty() const { return wasEmpty_; }

    // Writes the file name (no folder part) whole. Raises Exception when it cannot.
    void Write(const std::string& name, const std::string& bytes);

    // A file written piece by piece under a temporary name beside its
    // place, which takes its name only when Finish has written it whole;
    // left unfinished, it is removed.
    class File {
    public:
        File(File&& other) noexcept;
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        ~File();
        // Both raise Exception when the file cannot be written.
        void Append(std::string_view bytes);
        void Finish();

    private:
        friend class OutputFolder;
        File(OutputFolder& folder, std::string name, std::string temporary, int descriptor)
            : folder_(&folder), name_(std::move(name)), temporary_(std::move(temporary)), descriptor_(descriptor) {}
        [[noreturn]] void Fail(int error);
        void Discard();

        OutputFolder* folder_;
        std::string name_;
        std::string temporary_;
        int descriptor_;
    };
    // Raises Exception when the file cannot be made.
    File Create(const std::string& name);

    // Removes every file whose name isOwn claims and that this object has
    // not written: what an earlier run left that this one does not replace.
    void RemoveUnwritten(const std::function<bool(std::string_view)>& isOwn);

private:
    struct Identity {
        dev_t device;
        ino_t inode;
        bool operator==(const Identity&) const = default;
    };

    int Descriptor();
    void CheckPlace(int folder, bool created) const;

    std::filesystem::path path_;
    Identity testFolder_{};
    Refusals refusals_;
    bool existed_ = false;
    bool wasEmpty_ = true;
    int descriptor_ = -1;
    std::set<std::string> written_;
};
