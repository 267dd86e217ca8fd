#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tv {

// Error numbers of the link layer, as the plant's tools know them.
enum DdeError : int {
    DdeOk = 0,
    DdeNotInitialized = 0x4003,
    DdeInvalidParameter = 0x4006,
    DdeNoConversation = 0x400A,
    DdeSystemError = 0x400F,
};

// Conversations with other programs. Linux has no DDE: the service is a name
// on the D-Bus session bus ("org.trendview.dde.<service>"), and a
// conversation with a partner exists while the partner's name is on the bus.
class DdeInstance {
public:
    // Connects to the session bus; on failure returns null and sets error.
    static std::unique_ptr<DdeInstance> Create(int& error);
    ~DdeInstance();

    int RegisterService(const std::string& service);
    int UnregisterService();
    bool ServiceRegistered() const { return !registeredService_.empty(); }
    // Returns the conversation handle (> 0) or 0 and sets error.
    std::int64_t Connect(const std::string& service, const std::string& topic, int& error);
    int Disconnect(std::int64_t conversation);

private:
    DdeInstance() = default;
    std::string registeredService_;
    std::int64_t lastConversation_ = 0;
};

// The bus name of a service.
std::string DdeBusName(const std::string& service);

} // namespace tv
