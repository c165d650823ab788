/*
 * Implements the init subcommand. It first checks that exactly one argument is given and that it
 * is a database URI. It then reads the table script from beside the program, connects, runs the
 * script as one batch, and prints the URI. The script is read before the connection is made, so a
 * missing or empty file raises an error without touching the database.
 */
#include "InitCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ResultsUsage.h"
#include "platform/text/CommandLine.h"
#include "platform/text/Format.h"
#include "record/DatabaseTarget.h"
#include "record/PgConnection.h"
#include "record/RecordFile.h"

namespace {
// Looks for the script in the parent directory of ParamStr(0), not the working directory. The file
// is read in binary so its bytes stay as they are. A file that cannot be opened and an empty file
// raise the same ERecordError.
std::string TablesSql() {
    const std::filesystem::path file =
        std::filesystem::path(ParamStr(0).ToStdString()).parent_path() / "velquora-tables.sql";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || text.str().empty())
        throw ERecordError(Format("表を作る SQL のファイル '%s' を読めません", {FromFileSystem(file.string())}));
    return text.str();
}
}  // namespace

int RunInit(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) throw ResultsUsageError(Format("init にはデータベースの URI を一つだけ渡します"));
    if (!IsDatabaseUri(arguments[0]))
        throw ResultsUsageError(Format("'%s' は postgresql:// か postgres:// で始まる URI ではありません",
                                       {FromFileSystem(arguments[0])}));
    const std::string sql = TablesSql();
    const DatabaseUri uri(arguments[0]);
    PgConnection connection(uri, DatabaseTarget::kConnectTimeout, nullptr);
    // The file holds statements of this program's own, and no parameters.
    connection.RunScript(sql.c_str(), std::chrono::minutes(1));
    // Prints the URI through WithoutPassword so the password is not written to the console.
    std::cout << "記録の表があります: " << uri.WithoutPassword() << '\n';
    return 0;
}
