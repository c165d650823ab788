#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The folder a preview or a report is written to. It may be missing, and is then
// created; one that holds anything is taken only when replacing is allowed,
// and then only the files written are replaced, each whole (a link of that
// name is replaced, never followed). It may not be the test's folder or lie
// inside it. Nothing is written elsewhere.
class PreviewFolder {
public:
    // Raises Exception when the folder cannot be taken; writes nothing.
    // What is written ("プレビュー", "レポート") names the folder in messages.
    PreviewFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, bool replace,
                  const char* what = "プレビュー");

    // Writes the file name into the folder, creating the folder first when
    // it is missing. Raises Exception when it cannot.
    void Write(const std::string& name, const std::string& bytes);

    // A file written piece by piece beside its place, which takes its name
    // only when Finish has written it whole; left unfinished, it is removed.
    class File {
    public:
        File(File&& other) noexcept;
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        ~File();
        void Append(std::string_view bytes);
        void Finish();

    private:
        friend class PreviewFolder;
        File(std::filesystem::path target, std::string temporary, int descriptor)
            : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor) {}
        [[noreturn]] void Fail(int error);

        std::filesystem::path target_;
        std::string temporary_;
        int descriptor_;
    };
    // Creates the folder first when it is missing. Raises Exception when it cannot.
    File Create(const std::string& name);

private:
    std::filesystem::path folder_;
    std::string what_;
};
