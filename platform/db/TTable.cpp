#include "TTable.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "AsciiCase.h"
#include "TableDriver.h"
#include "TableDrivers.h"
#include "TableResolver.h"
#include "platform/text/CodePage.h"
#include "platform/text/Exception.h"
#include "platform/text/Format.h"
#include "platform/text/SystemError.h"

namespace {
AnsiString FromUtf8(std::string_view utf8) { return AnsiString(Utf8ToShiftJisLossy(utf8)); }
}  // namespace

TTable::TTable(AnsiString name) : Name(std::move(name)) {}

TTable::~TTable() = default;

void TTable::Open() {
    if (reader_) return;
    const std::string directory = DatabaseName.IsEmpty() ? std::string(".") : DatabaseName.ToStdString();
    const TableFile file = ResolveTable(directory, TableName.View(), TableDrivers());
    fileInMessages_ = Format("テーブル '%s' のファイル '%s' (フォルダ '%s') ",
                             {FromFileSystem(TableName.View()), FromFileSystem(file.path.filename().string()),
                              FromFileSystem(directory)});
    try {
        reader_ = file.driver->Open(file.path);
    } catch (const TableDamaged& damaged) {
        FailInFile(Format("は壊れています: %s", {FromUtf8(damaged.what())}));
    } catch (const std::system_error& error) {
        FailInFile(Format("を読めません: %s", {SystemErrorText(error.code())}));
    } catch (const std::bad_alloc&) {
        FailInFile(Format("は大きすぎて読めません (メモリが足りません)"));
    } catch (const std::length_error&) {
        FailInFile(Format("は大きすぎて読めません (メモリが足りません)"));
    }
    First();
}

void TTable::Close() noexcept {
    reader_.reset();
    record_ = 0;
    eof_ = true;
}

bool TTable::Active() const noexcept { return reader_ != nullptr; }

bool TTable::Exists() const noexcept { return Active(); }

void TTable::First() {
    RequireOpen();
    record_ = 0;
    eof_ = reader_->RecordCount() == 0;
}

void TTable::Next() {
    RequireOpen();
    if (eof_) return;
    if (record_ + 1 < reader_->RecordCount())
        ++record_;
    else
        eof_ = true;
}

bool TTable::Eof() const noexcept { return !reader_ || eof_; }

int TTable::RecNo() const noexcept {
    if (RecordCount() == 0) return 0;
    return static_cast<int>(record_ + 1);
}

std::int64_t TTable::RecordCount() const noexcept { return reader_ ? reader_->RecordCount() : 0; }

TField* TTable::FieldByName(const AnsiString& name) {
    RequireOpen();
    const std::vector<FieldInfo>& fields = reader_->Fields();
    for (std::size_t index = 0; index < fields.size(); ++index)
        if (EqualsIgnoringAsciiCase(fields[index].name, name.View())) return FieldComponent(index);
    FailInComponent("項目 '%s' が見つかりません", {name});
}

std::vector<AnsiString> TTable::FieldNames() const {
    RequireOpen();
    std::vector<AnsiString> names;
    for (const FieldInfo& field : reader_->Fields()) names.emplace_back(field.name);
    return names;
}

TField* TTable::FieldComponent(std::size_t index) {
    if (fields_.size() <= index) fields_.resize(index + 1);
    if (!fields_[index]) fields_[index].reset(new TField(*this, static_cast<int>(index)));
    return fields_[index].get();
}

void TTable::RequireOpen() const {
    if (!reader_) FailInComponent("テーブル '%s' は開かれていません", {FromFileSystem(TableName.View())});
}

const FieldInfo& TTable::FieldAt(int index) const {
    RequireOpen();
    const std::vector<FieldInfo>& fields = reader_->Fields();
    if (static_cast<std::size_t>(index) >= fields.size())
        FailInComponent("テーブル '%s' に %s 番目の項目はありません",
                        {FromFileSystem(TableName.View()), IntToStr(index + 1)});
    return fields[static_cast<std::size_t>(index)];
}

FieldValue TTable::CurrentValue(int index) const {
    FieldAt(index);
    if (reader_->RecordCount() == 0) return FieldValue{};
    try {
        return reader_->Value(record_, index);
    } catch (const TableDamaged& damaged) {
        FailInFile(Format("は壊れています: %s", {FromUtf8(damaged.what())}));
    } catch (const std::system_error& error) {
        FailInFile(Format("のレコード %s を読めません: %s", {IntToStr(record_ + 1), SystemErrorText(error.code())}));
    }
}

void TTable::FailInComponent(std::string_view utf8Template, std::initializer_list<AnsiString> arguments) const {
    throw EDatabaseError(Name + ": " + Format(utf8Template, arguments));
}

void TTable::FailInFile(const AnsiString& problem) const { throw EDatabaseError(fileInMessages_ + problem); }
