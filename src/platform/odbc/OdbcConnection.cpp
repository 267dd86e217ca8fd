/*
 * Opens an ODBC connection and turns failed calls into DbError. Open builds the object with
 * make_shared first, because AdjustSession uses shared_from_this. Connect then allocates the
 * environment and connection handles, sets attributes and connects, and AdjustSession reads the
 * identifier quote and product name. Check and Raise read a handle's diagnostics, map the first
 * SQLSTATE to an engine number and pass the text through ScrubPasswords with the stored password.
 * Statement holds the connection by shared pointer and frees its handle only while that connection
 * is open.
 */
#include "platform/odbc/OdbcConnection.h"

#include "platform/Database.h"
#include "platform/Trim.h"
#include "platform/odbc/OdbcConnectString.h"
#include "platform/odbc/OdbcDialect.h"
#include "platform/odbc/OdbcErrors.h"
#include "platform/odbc/OdbcText.h"

#include <algorithm>
#include <array>

namespace tv::odbc {

namespace {

// The diagnostic records of a handle on one line, and the state and native
// number of the first one.
struct Diagnostics {
    std::string text;
    std::string state;
    SQLINTEGER native = 0;
};

// Reads records from 1 upward until SQLGetDiagRecW stops succeeding after the last one, joining
// them as "[state] message" separated by single spaces. Only the first record supplies the state
// and native number.
Diagnostics ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    Diagnostics result;
    std::string& text = result.text;
    for (SQLSMALLINT record = 1;; ++record) {
        std::array<SQLWCHAR, 6> state{};
        std::array<SQLWCHAR, 1024> message{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLRETURN rc =
            SQLGetDiagRecW(handleType, handle, record, state.data(), &native, message.data(),
                           static_cast<SQLSMALLINT>(message.size()), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (record == 1) {
            result.state = FromWide(state.data(), 5);
            result.native = native;
        }
        // length is the full message length even when the driver cut the text to fit, so it is
        // clamped to 1023 characters, which is the buffer less its terminator.
        auto shown = std::min<std::size_t>(static_cast<std::size_t>(length), message.size() - 1);
        if (!text.empty())
            text += ' ';
        text.append("[").append(FromWide(state.data(), 5)).append("] ");
        std::string line = FromWide(message.data(), shown);
        std::replace(line.begin(), line.end(), '\n', ' ');
        text.append(Trim(line));
    }
    return result;
}

std::string GetInfoText(SQLHDBC dbc, SQLUSMALLINT infoType) {
    std::array<SQLWCHAR, 256> value{};
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetInfoW(dbc, infoType, value.data(),
                               static_cast<SQLSMALLINT>(value.size() * sizeof(SQLWCHAR)), &length);
    if (!SQL_SUCCEEDED(rc))
        return {};
    return FromWide(value.data(), std::min<std::size_t>(length / sizeof(SQLWCHAR), 255));
}

} // namespace

std::shared_ptr<OdbcConnection> OdbcConnection::Open(const OdbcConnectString& connect,
                                                     bool readOnly) {
    auto connection = std::make_shared<OdbcConnection>(connect.password, readOnly);
    connection->Connect(connect.driverText, connect.loginTimeout);
    connection->AdjustSession();
    return connection;
}

OdbcConnection::OdbcConnection(std::string password, bool readOnly)
    : readOnly_(readOnly), password_(std::move(password)) {}

OdbcConnection::~OdbcConnection() {
    Close();
}

void OdbcConnection::Connect(const std::string& driverText, std::optional<long> loginTimeout) {
    // No handle exists yet to read diagnostics from, so this failure is raised with a fixed text.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
        Raise(dberr::OdbcConnectFailed, "ODBC: the driver manager cannot allocate an environment");
    // The ODBC 3 version must be set on the environment before a connection handle can be
    // allocated from it.
    Check(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, env_, dberr::OdbcConnectFailed);
    Check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_,
          dberr::OdbcConnectFailed);
    // Both attributes must be set before SQLDriverConnectW to apply to this connection; ODBC
    // carries the integer value in the pointer argument.
    if (loginTimeout)
        Check(SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT,
                                 reinterpret_cast<SQLPOINTER>(*loginTimeout), 0),
              SQL_HANDLE_DBC, dbc_, dberr::OdbcConnectFailed);
    if (readOnly_)
        Check(SQLSetConnectAttrW(dbc_, SQL_ATTR_ACCESS_MODE,
                                 reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0),
              SQL_HANDLE_DBC, dbc_, dberr::OdbcConnectFailed);

    auto text = ToWide(driverText);
    std::array<SQLWCHAR, 1024> completed{};
    SQLSMALLINT completedLength = 0;
    SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, WidePointer(text), SQL_NTS, completed.data(),
                                     static_cast<SQLSMALLINT>(completed.size()), &completedLength,
                                     SQL_DRIVER_NOPROMPT);
    Check(rc, SQL_HANDLE_DBC, dbc_, dberr::OdbcConnectFailed);
}

// Statements of the program write dates month first ('12/04/2026 06:30:15').
// A PostgreSQL server set up with a day-first locale would read them as the
// 12th of April without complaint, so its sessions are told the order.
void OdbcConnection::AdjustSession() {
    // ODBC reports a single blank when the source has no identifier quote; clearing it makes
    // Quoted return names unchanged.
    identifierQuote_ = GetInfoText(dbc_, SQL_IDENTIFIER_QUOTE_CHAR);
    if (identifierQuote_ == " ")
        identifierQuote_.clear();
    dbmsName_ = GetInfoText(dbc_, SQL_DBMS_NAME);
    if (dbmsName_ != "PostgreSQL")
        return;
    Statement statement(shared_from_this());
    statement.ExecDirect("SET DateStyle TO 'ISO, MDY'");
}

SQLHDBC OdbcConnection::Handle() const {
    if (!IsOpen())
        Raise(dberr::ObjectClosed, "ODBC: the database is closed");
    return dbc_;
}

void OdbcConnection::Close() {
    // The connection is disconnected and freed before the environment it came from. Nulling each
    // handle makes a second Close, such as the destructor's, do nothing and makes IsOpen false.
    if (dbc_ != SQL_NULL_HDBC) {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = SQL_NULL_HDBC;
    }
    if (env_ != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
        env_ = SQL_NULL_HENV;
    }
}

std::string OdbcConnection::QuoteIdentifier(const std::string& name) const {
    return Quoted(name, identifierQuote_);
}

void OdbcConnection::Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle,
                           int fallbackNumber) const {
    if (!SQL_SUCCEEDED(rc))
        Raise(handleType, handle, fallbackNumber);
}

void OdbcConnection::Raise(SQLSMALLINT handleType, SQLHANDLE handle, int fallbackNumber) const {
    Diagnostics found = ReadDiagnostics(handleType, handle);
    if (found.text.empty())
        Raise(fallbackNumber, "ODBC: the driver gave no diagnostic");
    // For example, state 42P01 gives NoSuchTable, and 08001 gives OdbcConnectFailed through its
    // class 08.
    Raise(ErrorNumberForState(found.state, fallbackNumber),
          "ODBC: " + found.text + " (native error " + std::to_string(found.native) + ")");
}

void OdbcConnection::Raise(int number, const std::string& description) const {
    throw DbError(number, ScrubPasswords(description, password_));
}

Statement::Statement(std::shared_ptr<OdbcConnection> connection)
    : connection_(std::move(connection)) {
    SQLHDBC dbc = connection_->Handle();
    connection_->Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), SQL_HANDLE_DBC, dbc);
}

Statement::~Statement() {
    // Once the connection is closed the statement handle has gone with it, so the handle is freed
    // only while the connection is open.
    if (connection_->IsOpen())
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

SQLHSTMT Statement::Handle() const {
    connection_->Handle();
    return stmt_;
}

void Statement::Check(SQLRETURN rc) const {
    connection_->Check(rc, SQL_HANDLE_STMT, stmt_);
}

void Statement::ExecDirect(const std::string& sql) {
    auto text = ToWide(sql);
    SQLRETURN rc = SQLExecDirectW(Handle(), WidePointer(text), SQL_NTS);
    // SQL_NO_DATA, such as an UPDATE that matched no row, counts as success; any other failing
    // code raises.
    if (rc != SQL_NO_DATA)
        Check(rc);
}

void Statement::CloseCursor() {
    SQLFreeStmt(Handle(), SQL_CLOSE);
}

} // namespace tv::odbc
