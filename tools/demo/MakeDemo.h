#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tv {

struct MakeDemoOptions {
    std::string folder;
    bool force = false; // write into a folder that is not empty
    double now = 0;     // the time the data log reaches (a day number); 0: now
    int days = 30;      // the days of data in the data log
};

// Writes a complete demo installation into options.folder: configuration,
// users, view file, pictures, the data log with options.days days of a plant's data up
// to the current minute, the event log, the empty model, archives and the
// translation database. Prints what it wrote to out. Throws
// std::runtime_error with a one-line reason when it cannot.
void MakeDemo(const MakeDemoOptions& options, std::ostream& out);

// The verb "make-demo DIR [--days N] [--force]": exit status 0 when written, 2 for bad
// arguments, 1 for any other failure, with a one-line reason on err.
int RunMakeDemo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tv
