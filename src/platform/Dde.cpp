/*
 * Maps the link-layer calls onto names on the D-Bus session bus. Registering a service claims the
 * derived bus name. A conversation is only a number handed out while the partner's name is
 * present, and no state is kept for it afterwards.
 */
#include "platform/Dde.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cctype>

namespace tv {

namespace {

QDBusConnection Bus() {
    return QDBusConnection::sessionBus();
}

} // namespace

std::string DdeBusName(const std::string& service) {
    std::string name = "org.trendview.dde.";
    // Characters other than letters and digits become '_': "Plant Data" gives
    // "org.trendview.dde.Plant_Data".
    for (unsigned char c : service)
        name += std::isalnum(c) ? static_cast<char>(c) : '_';
    return name;
}

std::unique_ptr<DdeInstance> DdeInstance::Create(int& error) {
    if (!Bus().isConnected()) {
        error = DdeSystemError;
        return nullptr;
    }
    error = DdeOk;
    return std::unique_ptr<DdeInstance>(new DdeInstance);
}

DdeInstance::~DdeInstance() {
    if (ServiceRegistered())
        UnregisterService();
}

int DdeInstance::RegisterService(const std::string& service) {
    if (service.empty())
        return DdeInvalidParameter;
    if (!Bus().registerService(QString::fromStdString(DdeBusName(service))))
        return DdeSystemError;
    // The name is stored only once the bus has accepted it, so ServiceRegistered reports a claim
    // that succeeded.
    registeredService_ = service;
    return DdeOk;
}

int DdeInstance::UnregisterService() {
    if (!ServiceRegistered())
        return DdeNotInitialized;
    if (!Bus().unregisterService(QString::fromStdString(DdeBusName(registeredService_))))
        return DdeSystemError;
    registeredService_.clear();
    return DdeOk;
}

std::int64_t DdeInstance::Connect(const std::string& service, const std::string&, int& error) {
    QDBusConnectionInterface* bus = Bus().interface();
    // A connection without an interface object is treated like an absent partner.
    if (!bus || !bus->isServiceRegistered(QString::fromStdString(DdeBusName(service))).value()) {
        error = DdeNoConversation;
        return 0;
    }
    error = DdeOk;
    // Handles start at 1 and grow with each connection; the topic plays no part.
    return ++lastConversation_;
}

int DdeInstance::Disconnect(std::int64_t conversation) {
    // Accepts any handle this instance has issued; nothing is released.
    if (conversation <= 0 || conversation > lastConversation_)
        return DdeNoConversation;
    return DdeOk;
}

} // namespace tv
