#include "SittingStatements.h"

#include "RecordColumns.h"

namespace {
// A PostgreSQL array literal of texts: every element quoted, its quotes and
// backslashes escaped; NULL for none.
std::string ArrayLiteral(const std::vector<std::optional<std::string>>& elements) {
    std::string literal = "{";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) literal += ',';
        if (!elements[i]) {
            literal += "NULL";
            continue;
        }
        literal += '"';
        for (const char c : *elements[i]) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    return literal + '}';
}

// One column of the batch: the cell at column, an empty number as NULL.
std::string ColumnArray(std::span<const RecordedSitting> sittings, std::size_t column, bool integer) {
    std::vector<std::optional<std::string>> elements;
    for (const RecordedSitting& sitting : sittings) {
        const std::string& cell = sitting.cells.at(column);
        elements.emplace_back(integer && cell.empty() ? std::nullopt : std::optional<std::string>(cell));
    }
    return ArrayLiteral(elements);
}

std::string IdArray(std::span<const RecordedSitting> sittings) {
    std::vector<std::optional<std::string>> ids;
    for (const RecordedSitting& sitting : sittings) ids.emplace_back(sitting.sittingId);
    return ArrayLiteral(ids);
}
}  // namespace

const std::string& InsertSittingsStatement() {
    static const std::string statement = [] {
        std::string names = "sitting_id, host", values = "c1::uuid, c2", arrays = "$1::text[], $2::text[]", aliases = "c1, c2";
        int parameter = 2;
        for (const RecordColumn& column : RecordColumns()) {
            const std::string alias = "c" + std::to_string(++parameter);
            names += ", " + std::string(column.databaseName);
            values += ", " + alias + (column.integer ? "::bigint" : "");
            arrays += ", $" + std::to_string(parameter) + "::text[]";
            aliases += ", " + alias;
        }
        return "INSERT INTO velquora_sittings (" + names + ") SELECT " + values + " FROM unnest(" + arrays + ") AS b(" +
               aliases + ") ON CONFLICT (sitting_id) DO NOTHING";
    }();
    return statement;
}

std::vector<std::optional<std::string>> InsertSittingsParameters(std::span<const RecordedSitting> sittings) {
    std::vector<std::optional<std::string>> hosts;
    for (const RecordedSitting& sitting : sittings) hosts.emplace_back(sitting.host);
    std::vector<std::optional<std::string>> parameters = {IdArray(sittings), ArrayLiteral(hosts)};
    const std::vector<RecordColumn>& columns = RecordColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) parameters.emplace_back(ColumnArray(sittings, i, columns[i].integer));
    return parameters;
}

const std::string& InsertAnswersStatement() {
    // Position n of a sitting is its n-th question asked.
    static const std::string statement =
        "INSERT INTO velquora_answers (sitting_id, position, group_number, answer, milliseconds) "
        "SELECT s.id::uuid, q.position, q.group_number::integer, q.answer, q.milliseconds::bigint "
        "FROM unnest($1::text[], $2::text[], $3::text[], $4::text[]) AS s(id, groups, answers, milliseconds) "
        "CROSS JOIN LATERAL unnest(string_to_array(s.groups, ' '), string_to_array(s.answers, ' '), "
        "string_to_array(s.milliseconds, ' ')) WITH ORDINALITY AS q(group_number, answer, milliseconds, position) "
        "ON CONFLICT (sitting_id, position) DO NOTHING";
    return statement;
}

std::vector<std::optional<std::string>> InsertAnswersParameters(std::span<const RecordedSitting> sittings) {
    const std::size_t groups = RecordColumnIndex("問題"), answers = RecordColumnIndex("答え"),
                      milliseconds = RecordColumnIndex("ミリ秒");
    return {IdArray(sittings), ColumnArray(sittings, groups, false), ColumnArray(sittings, answers, false),
            ColumnArray(sittings, milliseconds, false)};
}

std::string SelectSittingsStatement(bool oneTest) {
    std::string names = "sitting_id::text, host";
    for (const RecordColumn& column : RecordColumns()) names += ", " + std::string(column.databaseName) + "::text";
    return "SELECT " + names + " FROM velquora_sittings" + (oneTest ? " WHERE test_code = $1" : "") +
           " ORDER BY began::timestamptz, sitting_id";
}

const char* const kTablesPresentStatement =
    "SELECT to_regclass('velquora_sittings') IS NOT NULL AND to_regclass('velquora_answers') IS NOT NULL";

// ON CONFLICT needs to read the key columns as well as to insert.
const char* const kMayInsertStatement =
    "SELECT has_table_privilege('velquora_sittings', 'INSERT') AND has_table_privilege('velquora_answers', 'INSERT') "
    "AND has_column_privilege('velquora_sittings', 'sitting_id', 'SELECT') "
    "AND has_column_privilege('velquora_answers', 'sitting_id', 'SELECT') "
    "AND has_column_privilege('velquora_answers', 'position', 'SELECT')";
