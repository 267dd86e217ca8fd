/*
 * Implements the query verb, which runs one read-only statement and writes the rows as CSV. When
 * the first argument names an existing regular file, the statement goes straight to that database
 * file. Otherwise the argument is taken as a table of the installation's table list, and the
 * statement goes to the database holding that table, using the configuration's recordset options.
 */
#include "app/CommandLine.h"
#include "app/VerbSession.h"
#include "app/Verbs.h"
#include "platform/RecordsetCsv.h"
#include "shell/Environment.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"

#include <filesystem>

namespace tv {

namespace {

void RunQuery(Database& db, const std::string& sql, int options, std::ostream& out) {
    // The recordset is closed before the database, which is closed last.
    const std::unique_ptr<Recordset> rows = db.OpenRecordset(sql, RecordsetType::ReadOnly, options);
    WriteRecordsetCsv(*rows, out);
    rows->Close();
    db.Close();
}

// A table of the installation's table list: the statement goes to the
// database that holds the table, as the viewer sends it there.
void QueryTableDatabase(const std::string& programPath, const std::string& home,
                        const std::string& table, const std::string& sql, std::ostream& out,
                        std::ostream& err) {
    const VerbSession session(programPath, home);
    const std::int16_t index = FindTable(table);
    // Reported as bad arguments, since the name matched neither a file nor a table.
    if (index < 0)
        throw VerbFailure(ExitBadArguments,
                          table + " is neither a database file nor a table of the table list");
    const std::unique_ptr<Database> db =
        OpenTableDatabase(Env().TableList[static_cast<std::size_t>(index)], true);
    RunQuery(*db, sql, Env().App.RecordsetOptions, out);
    session.PrintMessages(err);
}

} // namespace

int RunQueryVerb(const std::string& programPath, const std::string& home,
                 const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunVerb("query", err, [&] {
        if (args.size() != 2)
            throw VerbFailure(ExitBadArguments,
                              "name a database and a statement: trendview query DATABASE \"SQL\"");
        std::error_code error;
        // The error-code overload makes a missing path simply false, not an exception. The name
        // then falls through to the table lookup, as with "TRENDH".
        if (!std::filesystem::is_regular_file(args[0], error))
            return QueryTableDatabase(programPath, home, args[0], args[1], out, err);
        // A plain database file is opened without a VerbSession, and recordset options 0 are
        // passed in place of the configuration's.
        const std::unique_ptr<Database> db = OpenDatabase(args[0], false, true, "");
        RunQuery(*db, args[1], 0, out);
    });
}

} // namespace tv
