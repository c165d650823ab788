#include "SystemError.h"

#include <cerrno>
#include <string_view>

#include "Format.h"

namespace {
struct ErrorText {
    int error;
    std::string_view text;  // UTF-8
};

constexpr ErrorText kTexts[] = {
    {ENOENT, "そのようなファイルやフォルダはありません"},
    {EACCES, "権限がありません"},
    {EPERM, "その操作は許されていません"},
    {EISDIR, "フォルダです"},
    {ENOTDIR, "途中の名前がフォルダではありません"},
    {ELOOP, "シンボリックリンクが循環しています"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {EIO, "読み書きの途中で装置のエラーが起きました"},
    {ENOMEM, "メモリが足りません"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {ENOSPC, "ディスクに空きがありません"},
    {EROFS, "読み取り専用の場所です"},
    {EEXIST, "同じ名前のものが既にあります"},
    {EFBIG, "ファイルが大きすぎます"},
    {EBUSY, "使用中です"},
    {ENXIO, "相手のない装置か名前付きパイプです"},
    {EINVAL, "通常のファイルではありません"},
    {ETXTBSY, "実行中のファイルです"},
    {ENOLCK, "ファイルをロックできません (共有フォルダがロックに対応していないかもしれません)"},
    {EDQUOT, "ディスクの割り当てを使い切りました"},
    {ESTALE, "共有フォルダのファイルがなくなりました"},
    {EAGAIN, "今は使えません。しばらくしてからもう一度試してください"},
};
}  // namespace

AnsiString SystemErrorText(const std::error_code& error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        for (const ErrorText& known : kTexts)
            if (known.error == error.value()) return Format(known.text);
    return Format("システムのエラー %s (%s)", {IntToStr(error.value()), FromFileSystem(error.message())});
}
