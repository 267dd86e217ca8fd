#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tv {

// The command-line verbs on an installation. Each prints its result on out
// and, when it fails, one line on err; it returns the exit status: 0 done,
// 2 bad arguments, 1 any other failure. programPath is the running program,
// home the installation folder ("" for the program's folder).

// "list": the trends, one line each: code;name;note.
int RunListVerb(const std::string& programPath, const std::string& home,
                const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "render CODE [--start DATE] [--span MINUTES] [--size WxH] [--mode
// color|nobg|mono] [--layout] -o FILE.png|.pdf|.svg": the trend's picture.
int RunRenderVerb(const std::string& programPath, const std::string& home,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "export CODE [--start DATE] [--span MINUTES] -o FILE|- --format samples":
// the sample buffers, one line per entry: pen;index;dd/mm/yyyy
// hh:nn:ss.fff;value.
int RunExportVerb(const std::string& programPath, const std::string& home,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "print CODE [--start DATE] [--span MINUTES] --graph|--table [--color]
// [--nobg] [--reverse] [--pens 1,3,5] -o FILE.pdf": the graph page or the
// numeric table composed as the print window composes it with those boxes
// ticked (every logged pen without --pens), written as a PDF file.
int RunPrintVerb(const std::string& programPath, const std::string& home,
                 const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "query DATABASE SQL": the statement, in the Jet dialect, run read-only on
// the database that holds a table of the table list or on a database file
// (SQLite, Jet, or ODBC through the table list); the rows as CSV.
int RunQueryVerb(const std::string& programPath, const std::string& home,
                 const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tv
