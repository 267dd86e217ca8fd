/*
 * Implements the connection side of CVelaDB: the database setting is checked against the provider
 * and split into server and catalog, a connection string is built from them, and a connection is
 * opened to a database file or, through ODBC, to a server database. Public operations run their
 * work inside Guarded, which clears the error flag and hands any failure to Fail for logging.
 * Setting the provider re-applies the stored database name, so the two setters may come in either
 * order.
 */
#include "platform/CVelaDB.h"

#include "platform/DbErrorNumbers.h"
#include "platform/Text.h"
#include "platform/odbc/OdbcDatabase.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace tv {

namespace {

// Provider 1 names the file engine and 2 the server one; any other value gives an empty name,
// which BuildConnectionString refuses.
const char* ProviderName(std::int16_t provider) {
    switch (provider) {
    case 1:
        return "Microsoft.Jet.OLEDB.4.0";
    case 2:
        return "SQLOLEDB.1";
    default:
        return "";
    }
}

// A part of an ODBC connect string taken from the settings: a separator or a
// brace in it would add attributes of its own, so such a part is refused.
const std::string& ConnectPart(const std::string& part, const char* what) {
    if (part.find_first_of(";{}") != std::string::npos)
        throw DbError(dberr::OdbcConnectFailed,
                      std::string("the ") + what + " may not contain ';', '{' or '}'");
    return part;
}

} // namespace

CVelaDB::CVelaDB() = default;

CVelaDB::~CVelaDB() {
    recordset_.reset();
    if (connection_)
        connection_->Close();
}

void CVelaDB::Fail(int number, const std::string& description, const char* source) {
    // errno is taken before the log file is opened, since opening it can change errno.
    const int systemError = errno;
    error_ = true;
    errorDescription_ = description;
    // Without a log path the flag and description are still set; only the log line is skipped.
    if (errorLogFile_.empty())
        return;
    std::ofstream log(errorLogFile_, std::ios::app | std::ios::binary);
    log << number << "|" << description << "|CVelaDB." << source << "|" << systemError << "\n";
}

void CVelaDB::psDataBase(const std::string& value) {
    dataBase_ = value;
    // The value is stored even when the check fails; the failure shows only through pbError.
    Guarded("psDataBase", [this] { ApplyDataBase(); });
}

void CVelaDB::peProvider(std::int16_t provider) {
    provider_ = provider;
    providerName_ = ProviderName(provider);
    // Re-applying the stored name checks it under the new provider and refreshes server and
    // catalog.
    if (!dataBase_.empty())
        psDataBase(dataBase_);
}

// A database file must exist; a server database is named "server -> catalog".
void CVelaDB::ApplyDataBase() {
    // Clearing first means a file database or a failed split never keeps an older server and
    // catalog.
    server_.clear();
    catalog_.clear();
    if (provider_ == 1) {
        if (!std::filesystem::is_regular_file(dataBase_))
            throw DbError(dberr::FileNotFound, "the database file " + dataBase_ + " is missing");
        return;
    }
    const auto arrow = dataBase_.find("->");
    // With a provider other than 1 or 2 the name is kept unchecked; with 2, "SRV -> Plant" gives
    // server SRV and catalog Plant after trimming.
    if (provider_ != 2)
        return;
    if (arrow == std::string::npos)
        throw DbError(dberr::OdbcConnectFailed,
                      "the server database is not written as server -> database: " + dataBase_);
    server_ = std::string(Trim(std::string_view(dataBase_).substr(0, arrow)));
    catalog_ = std::string(Trim(std::string_view(dataBase_).substr(arrow + 2)));
}

std::string CVelaDB::SetConnectionString() {
    return Guarded("SetConnectionString", [this] { return BuildConnectionString(); });
}

std::string CVelaDB::BuildConnectionString() {
    if (dataBase_.empty() || providerName_.empty())
        throw DbError(dberr::General, "no database or no provider is set");
    if (provider_ == 2 && (server_.empty() || catalog_.empty()))
        throw DbError(dberr::OdbcConnectFailed, "the server or the database name is missing");
    std::string text = "Provider=" + providerName_ + ";";
    if (provider_ == 1)
        text += "Data Source=" + dataBase_ + ";";
    else
        text += "Initial Catalog=" + catalog_ + ";Data Source=" + server_ + ";";
    // Provider 2 with server SRV, catalog Plant and user op ends as "Provider=...;Initial
    // Catalog=Plant;Data Source=SRV;User Id=op" once the final separator is cut.
    if (provider_ == 2 && !integratedSecurity_.empty())
        text += "Integrated Security=" + integratedSecurity_ + ";";
    if (!userID_.empty())
        text += "User Id=" + userID_ + ";";
    if (!password_.empty())
        text += "Password=" + password_;
    // The password part is written without a separator, so only a text ending in another part
    // loses its last ';'.
    if (text.back() == ';')
        text.pop_back();
    connectionString_ = text;
    return text;
}

// The file is opened through the engine; a server through ODBC, its name
// being the data source and the catalog the database on it.
std::unique_ptr<Database> CVelaDB::Connect() const {
    // Neither path reads connectionString_; any provider other than 1 goes through ODBC with parts
    // screened by ConnectPart.
    if (provider_ == 1)
        return OpenDatabase(dataBase_, false, false, "");
    std::string connect = "ODBC;DSN=" + ConnectPart(server_, "server name") +
                          ";DATABASE=" + ConnectPart(catalog_, "database name") + ";";
    if (!userID_.empty())
        connect += "UID=" + ConnectPart(userID_, "user") + ";";
    if (!password_.empty())
        connect += "PWD=" + ConnectPart(password_, "password") + ";";
    return OpenOdbcDatabase(connect, false);
}

bool CVelaDB::IsSqlServer() const {
    // The server kind comes from the DBMS name the driver reports, not the provider number, and is
    // false with no connection.
    return connection_ && OdbcDbmsName(*connection_) == "Microsoft SQL Server";
}

// A SQL Server session reads uncommitted rows and takes dates day first.
void CVelaDB::StartSession() {
    if (!IsSqlServer())
        return;
    connection_->Execute("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", dbSQLPassThrough);
    connection_->Execute("SET DATEFORMAT " + psInsertDateFormat(), dbSQLPassThrough);
}

void CVelaDB::OpenConnection() {
    Guarded("OpenConnection", [this] {
        BuildConnectionString();
        // The recordset is dropped before the connection it reads from.
        recordset_.reset();
        connection_.reset();
        connected_ = false;
        executeOpenConnection_ = true;
        connection_ = Connect();
        StartSession();
        // connected_ is set only once the session settings succeed, so a failed SET leaves it
        // false while executeOpenConnection_ stays true.
        connected_ = true;
    });
    // Guarded swallows the failure, so a connection left by a failed session setup is dropped here
    // and pbConnectionState reads false.
    if (error_)
        connection_.reset();
}

void CVelaDB::OpenConnectionIfNot() {
    // A connection kept after an operation that set pbError is reopened rather than reused.
    if (connection_ && !error_)
        return;
    OpenConnection();
}

void CVelaDB::CloseConnection() {
    Guarded("CloseConnection", [this] {
        if (!connection_)
            throw DbError(dberr::ObjectClosed, "the connection is not open");
        recordset_.reset();
        // The connection is moved out before Close, so pbConnectionState reads false even when
        // Close throws.
        std::unique_ptr<Database> connection = std::move(connection_);
        connected_ = false;
        executeOpenConnection_ = false;
        connection->Close();
    });
}

VelaDialect CVelaDB::Dialect() const {
    // The provider number picks the statement dialect while the flag tells whether the live server
    // reports itself as SQL Server; the two can differ.
    return {provider_ == 2 ? VelaProvider::SqlServer : VelaProvider::Jet, IsSqlServer()};
}

} // namespace tv
