#include "PreviewFolder.h"

#include <utility>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
constexpr OutputFolder::Refusals kRefusals = {
    true,
    "プレビューの書き出し先 '%s' はテストのフォルダかその中です。テストのフォルダの外を選んでください",
    "プレビューの書き出し先 '%s' はフォルダではありません",
};
}  // namespace

PreviewFolder::PreviewFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, bool replace)
    : folder_(std::move(folder), testFolder, kRefusals) {
    if (folder_.Existed() && !folder_.WasEmpty() && !replace)
        throw Exception(Format("プレビューの書き出し先 '%s' は空ではありません。プレビューのファイルを置き換えるには --force を付けてください",
                               {FromFileSystem(folder_.Path().string())}));
}

void PreviewFolder::Write(const std::string& name, const std::string& bytes) { folder_.Write(name, bytes); }

void PreviewFolder::RemoveEarlierPictures(const std::function<bool(std::string_view)>& isPicture) {
    folder_.RemoveUnwritten(isPicture);
}
