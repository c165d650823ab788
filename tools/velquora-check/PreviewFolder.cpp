#include "PreviewFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/text/Exception.h"
#include "platform/text/Format.h"

namespace {
AnsiString PathText(const std::filesystem::path& path) { return FromFileSystem(path.string()); }

[[noreturn]] void Fail(std::string_view utf8Template, const std::filesystem::path& path, const std::string& reason = {}) {
    throw Exception(Format(utf8Template, {PathText(path), FromFileSystem(reason)}));
}

[[noreturn]] void FailFor(const char* what, std::string_view utf8Template, const std::filesystem::path& path) {
    throw Exception(Format(utf8Template, {FromFileSystem(what), PathText(path), FromFileSystem(what)}));
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto part = path.begin();
    for (auto wanted = folder.begin(); wanted != folder.end(); ++wanted, ++part)
        if (part == path.end() || *part != *wanted) return false;
    return true;
}

// 0 when every byte is written, else the error number.
int WriteAll(int file, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}
}  // namespace

PreviewFolder::PreviewFolder(std::filesystem::path folder, const std::filesystem::path& testFolder, bool replace,
                             const char* what)
    : folder_(std::move(folder)), what_(what) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(folder_), error);
    const std::filesystem::path tests = std::filesystem::weakly_canonical(std::filesystem::absolute(testFolder), error);
    if (Inside(resolved.lexically_normal(), tests.lexically_normal()))
        FailFor(what, "%sの書き出し先 '%s' はテストのフォルダかその中です。テストのフォルダの外を選んでください", folder_);
    const std::filesystem::file_status status = std::filesystem::status(folder_, error);
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_directory(status)) FailFor(what, "%sの書き出し先 '%s' はフォルダではありません", folder_);
    std::filesystem::directory_iterator entries(folder_, error);
    if (error)
        throw Exception(Format("%sの書き出し先 '%s' を読めません: %s",
                               {FromFileSystem(what), PathText(folder_), FromFileSystem(error.message())}));
    if (entries != std::filesystem::directory_iterator() && !replace)
        FailFor(what, "%sの書き出し先 '%s' は空ではありません。%sのファイルを置き換えるには --force を付けてください", folder_);
}

PreviewFolder::File PreviewFolder::Create(const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        throw Exception(Format("%sの書き出し先 '%s' を作れません: %s",
                               {FromFileSystem(what_), PathText(folder_), FromFileSystem(error.message())}));
    // Written beside its place and moved there whole: a reader never sees
    // half a file, and a link of that name is replaced, not written through.
    const std::filesystem::path target = folder_ / name;
    std::string temporary = (folder_ / ("." + name + ".XXXXXX")).string();
    const int file = ::mkstemp(temporary.data());
    if (file < 0) Fail("'%s' に書き込めません: %s", target, std::strerror(errno));
    return File(target, std::move(temporary), file);
}

void PreviewFolder::Write(const std::string& name, const std::string& bytes) {
    File file = Create(name);
    file.Append(bytes);
    file.Finish();
}

PreviewFolder::File::File(File&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), descriptor_(other.descriptor_) {
    other.descriptor_ = -1;
    other.temporary_.clear();
}

PreviewFolder::File::~File() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void PreviewFolder::File::Fail(int error) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    ::Fail("'%s' に書き込めません: %s", target_, std::strerror(error));
}

void PreviewFolder::File::Append(std::string_view bytes) {
    if (const int failure = WriteAll(descriptor_, bytes)) Fail(failure);
}

void PreviewFolder::File::Finish() {
    if (::fchmod(descriptor_, 0644) != 0) Fail(errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) Fail(errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    temporary_.clear();
}
