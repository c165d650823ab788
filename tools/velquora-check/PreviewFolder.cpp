/*
 * Lets a preview or report take its output folder, and forwards every write and removal to the
 * OutputFolder it holds.
 */
#include "PreviewFolder.h"

#include <utility>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

// The refusal strings are declared before folder_, so they are built first. OutputFolder keeps
// views of them, so they must also live as long as it does.
PreviewFolder::PreviewFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, bool replace,
                             const char* what)
    : what_(what),
      testFolderRefusal_(what_ + "の書き出し先 '%s' はテストのフォルダかその中です。テストのフォルダの外を選んでください"),
      notAFolderRefusal_(what_ + "の書き出し先 '%s' はフォルダではありません"),
      folder_(std::move(folder), testFolder, OutputFolder::Refusals{true, testFolderRefusal_, notAFolderRefusal_}) {
    // By this point the folder has passed OutputFolder's checks, and nothing has been written yet.
    if (folder_.Existed() && !folder_.WasEmpty() && !replace)
        throw Exception(Format(what_ + "の書き出し先 '%s' は空ではありません。" + what_ +
                                   "のファイルを置き換えるには --force を付けてください",
                               {FromFileSystem(folder_.Path().string())}));
}

void PreviewFolder::Write(const std::string& name, const std::string& bytes) { folder_.Write(name, bytes); }

PreviewFolder::File PreviewFolder::Create(const std::string& name) { return folder_.Create(name); }

void PreviewFolder::RemoveEarlierPictures(const std::function<bool(std::string_view)>& isPicture) {
    folder_.RemoveUnwritten(isPicture);
}
