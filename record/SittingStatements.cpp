#include "SittingStatements.h"

#include "RecordColumns.h"

const std::string& InsertSittingStatement() {
    static const std::string statement = [] {
        std::string names = "sitting_id, host", values = "$1, $2";
        int parameter = 2;
        for (const RecordColumn& column : RecordColumns()) {
            names += ", " + std::string(column.databaseName);
            values += ", $" + std::to_string(++parameter);
        }
        return "INSERT INTO velquora_sittings (" + names + ") VALUES (" + values + ") ON CONFLICT (sitting_id) DO NOTHING";
    }();
    return statement;
}

std::vector<std::optional<std::string>> InsertSittingParameters(const RecordedSitting& sitting) {
    std::vector<std::optional<std::string>> parameters = {sitting.sittingId, sitting.host};
    const std::vector<RecordColumn>& columns = RecordColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& cell = sitting.cells.at(i);
        if (columns[i].integer && cell.empty())
            parameters.emplace_back(std::nullopt);
        else
            parameters.emplace_back(cell);
    }
    return parameters;
}

const std::string& InsertAnswersStatement() {
    // The server splits the three cells; position n is the n-th question asked.
    static const std::string statement =
        "INSERT INTO velquora_answers (sitting_id, position, group_number, answer, milliseconds) "
        "SELECT $1::uuid, q.position, q.group_number::integer, q.answer, q.milliseconds::bigint "
        "FROM unnest(string_to_array($2, ' '), string_to_array($3, ' '), string_to_array($4, ' ')) "
        "WITH ORDINALITY AS q(group_number, answer, milliseconds, position) "
        "ON CONFLICT (sitting_id, position) DO NOTHING";
    return statement;
}

std::vector<std::optional<std::string>> InsertAnswersParameters(const RecordedSitting& sitting) {
    return {sitting.sittingId, sitting.Cell("問題"), sitting.Cell("答え"), sitting.Cell("ミリ秒")};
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
