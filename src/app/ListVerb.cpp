/*
 * Implements the list verb. It prints one code;name;note line for each row of the TRENDH table,
 * ordered by code. The rows are read through the database that the installation's table list
 * assigns to TRENDH, and any session messages are then printed to the error stream.
 */
#include "app/CommandLine.h"
#include "app/VerbSession.h"
#include "app/Verbs.h"
#include "shell/Environment.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"
#include "trenddata/FieldValues.h"

namespace tv {

int RunListVerb(const std::string& programPath, const std::string& home,
                const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunVerb("list", err, [&] {
        if (!args.empty())
            throw VerbFailure(ExitBadArguments, "list takes no arguments ('" + args[0] + "')");
        VerbSession session(programPath, home);
        const std::int16_t index = FindTable("TRENDH");
        // The verb refuses to run when TRENDH is not in the table list, since it has no other
        // source for the trends.
        if (index < 0)
            throw VerbFailure(ExitFailure, "the configuration lists no trend table (TRENDH)");
        std::unique_ptr<Database> db =
            OpenTableDatabase(Env().TableList[static_cast<std::size_t>(index)], true);
        std::unique_ptr<Recordset> trends =
            db->OpenRecordset("SELECT T_COD, T_NAME, T_NOTE FROM TRENDH ORDER BY T_COD",
                              RecordsetType::ReadOnly, Env().App.RecordsetOptions);
        for (; !trends->IsEOF(); trends->MoveNext())
            out << FieldText(trends->Value(0)) << ';' << FieldText(trends->Value(1)) << ';'
                << FieldText(trends->Value(2)) << '\n';
        // The database is closed before the session's messages are printed.
        db->Close();
        session.PrintMessages(err);
    });
}

} // namespace tv
