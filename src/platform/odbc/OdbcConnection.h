#pragma once

#include <sql.h>
#include <sqlext.h>

#include "platform/DbErrorNumbers.h"
#include "platform/odbc/OdbcConnectString.h"

#include <memory>
#include <optional>
#include <string>

namespace tv::odbc {

// One open connection to an ODBC data source: the environment and connection
// handles, and what every statement on it needs to know.
class OdbcConnection : public std::enable_shared_from_this<OdbcConnection> {
public:
    // Connects with the attributes of `connect`; raises DbError on failure.
    static std::shared_ptr<OdbcConnection> Open(const OdbcConnectString& connect, bool readOnly);

    // Not connected yet; the password is kept only to hold it out of error texts.
    OdbcConnection(std::string password, bool readOnly);
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    bool IsOpen() const { return dbc_ != SQL_NULL_HDBC; }
    bool IsReadOnly() const { return readOnly_; }
    // Raises DbError when the connection was closed.
    SQLHDBC Handle() const;
    void Close();

    // The character that quotes identifiers on this source ("" when none).
    const std::string& IdentifierQuote() const { return identifierQuote_; }
    // The server's product name as the driver reports it ("PostgreSQL",
    // "Microsoft SQL Server").
    const std::string& DbmsName() const { return dbmsName_; }
    std::string QuoteIdentifier(const std::string& name) const;

    // Raises DbError carrying the diagnostics of `handle` when rc is a failure.
    void Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle,
               int fallbackNumber = dberr::OdbcCallFailed) const;
    [[noreturn]] void Raise(SQLSMALLINT handleType, SQLHANDLE handle, int fallbackNumber) const;
    [[noreturn]] void Raise(int number, const std::string& description) const;

private:
    void Connect(const std::string& driverText, std::optional<long> loginTimeout);
    void AdjustSession();

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool readOnly_;
    std::string password_;
    std::string identifierQuote_;
    std::string dbmsName_;
};

// A statement handle on a connection, freed with it. When the connection was
// closed first, the driver manager has already freed the statement.
class Statement {
public:
    explicit Statement(std::shared_ptr<OdbcConnection> connection);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SQLHSTMT Handle() const;
    void Check(SQLRETURN rc) const;
    // Runs a statement; SQL_NO_DATA (an action that touched no row) is success.
    void ExecDirect(const std::string& sql);
    // Ends the result set of the last execution, if any.
    void CloseCursor();

private:
    std::shared_ptr<OdbcConnection> connection_;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

} // namespace tv::odbc
