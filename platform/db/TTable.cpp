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
        fieldInfo_ = &reader_->Fields();
        recordCount_ = reader_->RecordCount();
    } catch (const TableDamaged& damaged) {
        FailInFile(Format("は壊れています: %s", {FromUtf8(damaged.what())}));
    } catch (const std::system_error& error) {
        FailInFile(Format("を読めません: %s", {FromUtf8(error.code().message())}));
    } catch (const std::bad_alloc&) {
        FailInFile(Format("は大きすぎて読めません (メモリが足りません)"));
    } catch (const std::length_error&) {
        FailInFile(Format("は大きすぎて読めません (メモリが足りません)"));
    }
    First();
}

void TTable::Close() noexcept {
    reader_.reset();
    fieldInfo_ = nullptr;
    recordCount_ = 0;
    nextField_ = 0;
    foundBy_.clear();
    record_ = 0;
    eof_ = true;
}

bool TTable::Active() const noexcept { return reader_ != nullptr; }

bool TTable::Exists() const noexcept { return Active(); }

void TTable::First() {
    RequireOpen();
    record_ = 0;
    eof_ = recordCount_ == 0;
}

void TTable::Next() {
    RequireOpen();
    if (eof_) return;
    if (record_ + 1 < recordCount_)
        ++record_;
    else
        eof_ = true;
}

bool TTable::Eof() const noexcept { return !reader_ || eof_; }

int TTable::RecNo() const noexcept {
    if (RecordCount() == 0) return 0;
    return static_cast<int>(record_ + 1);
}

std::int64_t TTable::RecordCount() const noexcept { return recordCount_; }

TField* TTable::FieldByName(const AnsiString& name) {
    RequireOpen();
    const std::vector<FieldInfo>& fields = *fieldInfo_;
    // An empty name is no field's, though it shares its (empty) bytes with
    // every slot not found by a name yet.
    if (nextField_ < foundBy_.size() && foundBy_[nextField_].SharesBytes(name) && !name.IsEmpty())
        return Found(nextField_);
    // Readers ask for the fields of each record in the same order, mostly
    // spelt as stored: the search starts after the field found last.
    const auto find = [&](auto matches) {
        for (std::size_t tried = 0, i = nextField_; tried < fields.size(); ++tried, i = i + 1 < fields.size() ? i + 1 : 0)
            if (matches(fields[i].name)) return i;
        return fields.size();
    };
    std::size_t index = find([&](const std::string& stored) { return stored == name.View(); });
    if (index < fields.size()) {
        if (foundBy_.size() < fields.size()) foundBy_.resize(fields.size());
        foundBy_[index] = name;
    } else {
        index = find([&](const std::string& stored) { return EqualsIgnoringAsciiCase(stored, name.View()); });
    }
    if (index == fields.size()) FailInComponent("項目 '%s' が見つかりません", {name});
    return Found(index);
}

TField* TTable::Found(std::size_t index) {
    nextField_ = index + 1 < fieldInfo_->size() ? index + 1 : 0;
    if (fields_.size() <= index) fields_.resize(index + 1);
    if (!fields_[index]) fields_[index].reset(new TField(*this, static_cast<int>(index)));
    return fields_[index].get();
}

void TTable::RequireOpen() const {
    if (!reader_) FailInComponent("テーブル '%s' は開かれていません", {FromFileSystem(TableName.View())});
}

const FieldInfo& TTable::FieldAt(int index) const {
    RequireOpen();
    if (static_cast<std::size_t>(index) >= fieldInfo_->size())
        FailInComponent("テーブル '%s' に %s 番目の項目はありません",
                        {FromFileSystem(TableName.View()), IntToStr(index + 1)});
    return (*fieldInfo_)[static_cast<std::size_t>(index)];
}

template <typename Read>
auto TTable::ReadCurrentRecord(Read read) const {
    try {
        return read();
    } catch (const TableDamaged& damaged) {
        FailInFile(Format("は壊れています: %s", {FromUtf8(damaged.what())}));
    } catch (const std::system_error& error) {
        FailInFile(Format("のレコード %s を読めません: %s", {IntToStr(record_ + 1), FromUtf8(error.code().message())}));
    }
}

FieldValue TTable::CurrentValue(int index) const {
    if (recordCount_ == 0) return FieldValue{};
    return ReadCurrentRecord([&] { return reader_->Value(record_, index); });
}

std::optional<std::string_view> TTable::CurrentStoredText(int index) const {
    FieldAt(index);
    if (recordCount_ == 0) return std::nullopt;
    return ReadCurrentRecord([&] { return reader_->StoredText(record_, index); });
}

void TTable::FailInComponent(std::string_view utf8Template, std::initializer_list<AnsiString> arguments) const {
    throw EDatabaseError(Name + ": " + Format(utf8Template, arguments));
}

void TTable::FailInFile(const AnsiString& problem) const { throw EDatabaseError(fileInMessages_ + problem); }
