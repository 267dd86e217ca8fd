#include "Version.h"
#include "app/CommandLine.h"

#include <QApplication>
#include <QMainWindow>

#include <iostream>
#include <stdexcept>

namespace {

int RunViewer(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("trendview");
    frame.resize(1024, 768);
    frame.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    tv::CommandLine line;
    try {
        line = tv::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "trendview: " << error.what() << "\n" << tv::HelpText();
        return tv::ExitBadArguments;
    }
    if (line.verb == "help") {
        std::cout << tv::HelpText();
        return tv::ExitOk;
    }
    if (line.verb == "version") {
        std::cout << "trendview " << TRENDVIEW_VERSION << "\n";
        return tv::ExitOk;
    }
    return RunViewer(argc, argv);
}
