#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "OutputFolder.h"

// The folder a preview or a report is written to. It may be missing, and
// is then created; one that holds anything is taken only when replacing is
// allowed, and then only the files written are replaced, each whole (a
// link of that name is replaced, never followed). It may not be the test's
// folder or lie inside it, by whatever path it is reached. Nothing is
// written elsewhere.
class PreviewFolder {
public:
    // Raises Exception when the folder cannot be taken; writes nothing.
    // What is written ("プレビュー", "レポート") names the folder in messages.
    PreviewFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, bool replace,
                  const char* what = "プレビュー");

    // Writes the file name into the folder, creating the folder first when
    // it is missing. Raises Exception when it cannot.
    void Write(const std::string& name, const std::string& bytes);

    // The same a piece at a time, for a file too large to build whole.
    using File = OutputFolder::File;
    File Create(const std::string& name);

    // Removes the files whose names isPicture claims that this preview did
    // not write: the pictures of an earlier preview of more groups or bands.
    void RemoveEarlierPictures(const std::function<bool(std::string_view)>& isPicture);

private:
    std::string what_;
    std::string testFolderRefusal_;
    std::string notAFolderRefusal_;
    OutputFolder folder_;
};
