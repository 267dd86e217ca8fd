#include "Version.h"
#include "app/CommandLine.h"
#include "app/Verbs.h"
#include "demo/MakeDemo.h"
#include "shell/ProcessTranslator.h"
#include "shell/frmVLStart.h"
#include "sidewindows/JetReadingNotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <iostream>
#include <stdexcept>

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunViewer(int argc, char** argv, const tv::CommandLine& line) {
    if (!HasDisplay()) {
        std::cerr << "trendview: no display; run it under xvfb-run, or draw a trend to a file "
                     "with 'trendview render CODE -o trend.png'\n";
        return tv::ExitFailure;
    }
    QApplication app(argc, argv);
    tv::InstallJetReadingNotice();
    tv::StartOptions options;
    options.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    options.Home = line.home;
    for (const std::string& word : line.args)
        options.CommandLine += (options.CommandLine.empty() ? "" : " ") + word;
    tv::frmVLStart splash(options);
    if (!splash.Load())
        return tv::ExitOk;
    splash.show();
    QTimer::singleShot(0, &splash, &tv::frmVLStart::Activate);
    return app.exec();
}

// The demo is drawn and written without a window: the offscreen platform
// serves the fonts of its pictures even where no display exists.
int RunMakeDemoVerb(int argc, char** argv, const std::vector<std::string>& args) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return tv::RunMakeDemo(args, std::cout, std::cerr);
}

// A verb's standard error carries one line when it fails: the window
// system's own remarks (a missing runtime folder, an unsupported hint of the
// offscreen platform) are left out, its errors kept.
void KeepQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << "\n";
}

// The verbs on an installation draw and write without a window, on the
// offscreen platform, as make-demo does.
int RunInstallationVerb(int argc, char** argv, const tv::CommandLine& line) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtErrorsOnly);
    QGuiApplication app(argc, argv);
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (line.verb == "list")
        return tv::RunListVerb(program, line.home, line.args, std::cout, std::cerr);
    if (line.verb == "render")
        return tv::RunRenderVerb(program, line.home, line.args, std::cout, std::cerr);
    if (line.verb == "print")
        return tv::RunPrintVerb(program, line.home, line.args, std::cout, std::cerr);
    if (line.verb == "query")
        return tv::RunQueryVerb(program, line.home, line.args, std::cout, std::cerr);
    return tv::RunExportVerb(program, line.home, line.args, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    tv::CommandLine line;
    try {
        line = tv::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "trendview: " << error.what() << " (trendview --help lists the commands)\n";
        return tv::ExitBadArguments;
    }
    tv::SetLanguageOverride(line.language);
    if (line.verb == "help") {
        std::cout << tv::HelpText();
        return tv::ExitOk;
    }
    if (line.verb == "version") {
        std::cout << "trendview " << TRENDVIEW_VERSION << "\n";
        return tv::ExitOk;
    }
    if (line.verb == "make-demo")
        return RunMakeDemoVerb(argc, argv, line.args);
    if (line.verb == "list" || line.verb == "render" || line.verb == "export" ||
        line.verb == "print" || line.verb == "query")
        return RunInstallationVerb(argc, argv, line);
    return RunViewer(argc, argv, line);
}
