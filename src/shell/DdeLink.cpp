/*
 * Sets up and takes down DDE links from configuration. DdeRoleOf turns the configured type into
 * bits, 1 for server and 2 for client. ReadDdeSettings fills env.Dde from section "DDe" of an INI
 * file according to those bits, and StartDde then uses those entries to create the single
 * DdeInstance, register its own service and connect to each listed server. VL_DDEUnInit undoes
 * those steps and destroys the instance, so ReadDdeSettings must run before StartDde.
 */
#include "shell/DdeLink.h"

#include "platform/Dde.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"

#include <functional>
#include <memory>

namespace tv {

namespace {

std::unique_ptr<DdeInstance>& Instance() {
    // The instance lives here between StartDde and VL_DDEUnInit; null means DDE is not running.
    static std::unique_ptr<DdeInstance> instance;
    return instance;
}

std::string Text(const std::string& key, int n, const std::string& file) {
    // The entry number is appended to the key ("Service" and 2 read "Service2"); a missing key
    // gives an empty, trimmed text.
    return std::string(Trim(ReadIniText("DDe", key + std::to_string(n), "", file)));
}

DdeServerEntry ReadServer(int n, const std::string& file) {
    DdeServerEntry server;
    server.Server = Text("Server", n, file);
    server.Anag = Text("Anag", n, file);
    server.Service = Text("Service", n, file);
    server.Topic = Text("Topic", n, file);
    server.AlwaysHot = ReadIniInt("DDe", "AlwaysHot" + std::to_string(n), 0, file);
    server.Description = Text("Description", n, file);
    server.ConvIsCritical = ReadIniInt("DDe", "ConvIsCritical" + std::to_string(n), 0, file);
    return server;
}

// Repeats a take-down step while the user answers Retry.
void WithRetry(const std::string& service, const std::string& topic,
               const std::function<int()>& attempt) {
    for (;;) {
        const int error = attempt();
        if (error == DdeOk)
            return;
        const std::string msg =
            Translate("Impossibile disconnettersi dal server DDE che supporta il servizio") + " " +
            service + " - " + topic + " - " + Translate("Errore n.") + " " + std::to_string(error);
        // Any answer other than 4 gives up and leaves that link as it is.
        if (VL_FMsgBoxAsk(msg, 53, "REZOROZ2 - VL_DDEUnInit", LogToErrors | ShowBox, "",
                          "VL_DDEUnInit") != 4)
            return;
    }
}

} // namespace

std::int16_t DdeRoleOf(const std::string& ddeType) {
    const std::string upper = UpperCase(ddeType);
    // Case is ignored, so "Dde Server/Client" gives 3; a text with neither word gives 0, which
    // StartDde treats as no DDE.
    std::int16_t role = 0;
    if (upper.find("SERVER") != std::string::npos)
        role |= 1;
    if (upper.find("CLIENT") != std::string::npos)
        role |= 2;
    return role;
}

void ReadDdeSettings(const std::string& iniFile) {
    Environment& env = Env();
    // Resetting first keeps a second call from appending the servers twice.
    env.Dde = DdeSettings{};
    if (env.Config.DdeRole & 1) {
        DdeSelfSettings& self = env.Dde.DdeSelf;
        // The program's own service uses number 0; the servers use 1 through DdeServerCount.
        self.Anag = Text("Anag", 0, iniFile);
        self.Service = Text("Service", 0, iniFile);
        self.Topic = Text("Topic", 0, iniFile);
        self.Description = Text("Description", 0, iniFile);
    }
    if (env.Config.DdeRole & 2) {
        for (int n = 1; n <= env.Config.DdeServerCount; ++n)
            env.Dde.DdeServers.push_back(ReadServer(n, iniFile));
    }
}

void StartDde() {
    Environment& env = Env();
    if (env.Config.DdeRole == 0)
        return;
    int error = DdeOk;
    // On failure, error holds the code shown in the message and nothing is registered or
    // connected.
    Instance() = DdeInstance::Create(error);
    if (!Instance()) {
        VL_FMsgBox(Translate("Impossibile inizializzare la libreria DDEML.DLL - Errore n. ") +
                       std::to_string(error),
                   0, env.Config.AppTitle + " - " + Translate("Inizializzazione sistema"), ShowBox,
                   "", "VL_InitSys ()");
        return;
    }
    if (env.Config.DdeRole & 1)
        Instance()->RegisterService(env.Dde.DdeSelf.Service);
    if (env.Config.DdeRole & 2) {
        for (DdeServerEntry& server : env.Dde.DdeServers)
            server.Conversation = Instance()->Connect(server.Service, server.Topic, error);
    }
}

void VL_DDEUnInit() {
    std::unique_ptr<DdeInstance>& instance = Instance();
    if (!instance)
        return;
    Environment& env = Env();
    // The service is unregistered only if registration took place.
    if ((env.Config.DdeRole & 1) && instance->ServiceRegistered())
        WithRetry(env.Dde.DdeSelf.Service, env.Dde.DdeSelf.Topic,
                  [&] { return instance->UnregisterService(); });
    for (DdeServerEntry& server : env.Dde.DdeServers) {
        if (server.Conversation == 0)
            continue;
        WithRetry(server.Service, server.Topic,
                  [&] { return instance->Disconnect(server.Conversation); });
        // The conversation is cleared even when the user gave up on disconnecting it.
        server.Conversation = 0;
    }
    // Destroying the instance makes any later call return at the null check.
    instance.reset();
}

} // namespace tv
