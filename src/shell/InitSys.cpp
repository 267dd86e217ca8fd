/*
 * Fills the environment from the program's INI file in a fixed order of steps, each wrapped so a
 * failure is reported and the next one runs. Order matters: ReadFolders sets AppTitle, used in
 * every report's title, plus the disks and ProjectPath that CheckNetwork and ChooseFormSet read.
 * ReadSwitches sets DdeRole before the link-layer settings are read and StartDde runs. Regional
 * settings from the file go to Intl[1], the system's to Intl[0].
 */
#include "shell/InitSys.h"

#include "platform/Database.h"
#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/ChangeExtension.h"
#include "shell/DdeLink.h"
#include "shell/Environment.h"
#include "shell/InstallationPath.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/TableList.h"
#include "shell/Translate.h"

#include <QGuiApplication>
#include <QScreen>

#include <exception>
#include <functional>

namespace tv {

namespace {

constexpr const char* AreaTitle = "Inizializzazione sistema";

void Report(int number, const std::string& description) {
    // Each failure goes to the error file and the log table and is shown in a warning box, with
    // the sequence's source name as logInfo.
    VL_FMsgBox(Translate("Errore") + " <" + std::to_string(number) + "> - " + description, 48,
               InitSysTitle(), LogToErrors | ShowBox | LogErrorRecord, "",
               "REZOROZ2 - VL_InitSys()");
}

// The folder that holds the program's folder.
std::string ParentFolder(const std::string& folder) {
    const std::string path = ResolvePath(folder);
    // The search starts one before the last character so a trailing slash is skipped:
    // "/opt/tv/bin/" and "/opt/tv/bin" both give "/opt/tv". A path with no slash gives "".
    const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// One step of the sequence: its failure is reported and the next step runs.
void Step(const std::function<void()>& step) {
    // DbError is caught first so its own number is reported. Any other std::exception reports
    // number 0, and anything not derived from std::exception is not caught here.
    try {
        step();
    } catch (const DbError& error) {
        Report(error.number(), error.what());
    } catch (const std::exception& error) {
        Report(0, error.what());
    }
}

std::int16_t Switch(const std::string& key, const std::string& file) {
    // Any non-zero value becomes -1; zero stays 0.
    return ReadIniInt("Global", key, 0, file) != 0 ? -1 : 0;
}

std::string Upper(const std::string& key, const std::string& def, const std::string& file) {
    return UpperCase(ReadIniText("Global", key, def, file));
}

void ReadFolders(const std::string& file) {
    SystemConfig& config = Env().Config;
    const StartupState& startup = Env().Startup;
    config.AppTitle = ReadIniText("Global", "Title", startup.ProgramName, file);
    config.ProjectPath = JoinPath(startup.ProgramFolder, "PROJECT");
    config.ProjectPath2 = config.ProjectPath;
    const std::string parent = ParentFolder(startup.ProgramFolder);
    config.DbPath =
        InstallationPath(ReadIniText("Global", "DBPath", JoinPath(parent, "DB_TREND"), file));
    // HistoryPath defaults to the DbPath just resolved, and CurrentDisk below defaults to
    // LocalDisk, so these reads must follow the ones they default to.
    config.HistoryPath = InstallationPath(ReadIniText("Global", "DirStorici", config.DbPath, file));
    config.ImagePath = InstallationPath(
        ReadIniText("Global", "ImagePath", JoinPath(startup.ProgramFolder, "IMAGES"), file));
    config.FloppyDisk = Upper("FloppyDisk", "A:\\", file);
    config.LocalDisk = Upper("LocalDisk", "C:\\", file);
    config.ServerDisk = Upper("ServerDisk", "F:\\", file);
    config.ServerName = ReadIniText("Global", "ServerName", "", file);
    config.CurrentDisk = Upper("CurrentDisk", config.LocalDisk, file);
}

// The network is there when the server disk is another drive than the
// local one; a server share on the local drive letter is not probed, so a
// missing network never blocks start-up.
void CheckNetwork() {
    SystemConfig& config = Env().Config;
    config.NetworkAvailable = config.ServerDisk != config.LocalDisk ? -1 : 0;
}

void ReadSwitches(const std::string& file) {
    SystemConfig& config = Env().Config;
    config.Developer = Switch("Developer", file);
    config.Simulation = Switch("Simulation", file);
    config.Debug = Switch("Debug", file);
    // Negative counts are clamped to 0.
    config.TableCount = std::max<std::int16_t>(0, ReadIniInt("Global", "Tables", 0, file));
    config.PullDownMenu = ReadIniInt("Global", "PullDownMenu", 0, file);
    config.UsersFile = InstallationPath(ReadIniText(
        "Global", "UsersFile", JoinPath(Env().Startup.ProgramFolder, "USERS.INI"), file));
    config.DdeServerCount = std::max<std::int16_t>(0, ReadIniInt("Global", "DDEServers", 0, file));
    const std::string ddeType = ReadIniText("Global", "DDEType", "", file);
    config.DdeRole = DdeRoleOf(ddeType);
    // A DDEType naming neither role is told in a box with no icon, and the role stays 0.
    if (!ddeType.empty() && config.DdeRole == 0)
        VL_FMsgBox(Translate("Impostazione di funzionalita' DDE (DDEType=") + ddeType + ") ", 0,
                   InitSysTitle(), ShowBox);
    config.JetEngineVer = ReadIniInt("Global", "JetEngineVer", 3, file);
}

void ReadMsgBoxMessage(const std::string& file) {
    std::string message(Trim(ReadIniText("Global", "MsgBoxMessage", "", file)));
    // An empty setting gives the default text; "NO MESSAGE" in any letter case gives no message at
    // all.
    if (message.empty())
        message = "trendview - visualizzazione dati di processo";
    else if (UpperCase(message) == "NO MESSAGE")
        message.clear();
    Env().Config.MsgBoxMessage = message;
}

void ReadStartUp(const std::string& file) {
    StartUpSettings& startUp = Env().StartUp;
    const char* section = "StartUp";
    startUp.ShowAll = ReadIniInt(section, "ShowAll ", -1, file) != 0;
    startUp.ShowButtonMore = ReadIniInt(section, "ShowButtonMore", 0, file) != 0;
    startUp.ProgramImage = ReadIniText(section, "sProgramImage", "", file);
    startUp.Logo[1] = ReadIniText(section, "Logo1", "", file);
    startUp.Logo[2] = ReadIniText(section, "Logo2", "", file);
    startUp.ProgramTitle1 = ReadIniText(section, "ProgramTitle1", Env().Startup.ProgramName, file);
    startUp.ProgramTitle2 = ReadIniText(section, "ProgramTitle2", "", file);
    startUp.ProgramVer = ReadIniText(section, "ProgramVer", "Ver 1.0", file);
    startUp.StartUpMode = ReadIniInt(section, "StartUpMode", 0, file);
}

// Form sets exist for three design heights; the choice is kept for the
// windows that scale themselves.
void ChooseFormSet() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Pixels times 15 give twips: 600 pixels give 9000 and choose "600", and 768 give 11520 and
    // choose "768". Any other height, or no screen, gives "480".
    const int twips = screen ? screen->size().height() * 15 : 0;
    const char* set = twips == 9000 ? "600" : twips == 11520 ? "768" : "480";
    Env().FormSet = JoinPath(Env().Config.ProjectPath, std::string("FORMS.") + set);
}

} // namespace

std::string InitSysTitle() {
    return Env().Config.AppTitle + " - " + Translate(AreaTitle);
}

std::string ProgramIniFile() {
    const StartupState& startup = Env().Startup;
    return JoinPath(startup.ProgramFolder, ChangeExtension(startup.ProgramName, ".INI"));
}

void VL_InitSys() {
    const std::string file = ProgramIniFile();
    Step([&] { ReadFolders(file); });
    // FormLinks is reset to one empty slot, the start-up mailbox at index 0.
    Step([] { Env().Startup.FormLinks.assign(1, Variant{}); });
    Step([] { CheckNetwork(); });
    Step([&] { ReadSwitches(file); });
    Step([&] { ReadMsgBoxMessage(file); });
    Step([&] { Env().Intl[1] = ReadRegionalSettings(file); });
    Step([&] { ReadTableList(file); });
    Step([&] { ReadDdeSettings(file); });
    Step([] { StartDde(); });
    Step([&] { ReadStartUp(file); });
    Step([] { Env().Intl[0] = SystemRegionalSettings(); });
    Step([] { ChooseFormSet(); });
}

} // namespace tv
