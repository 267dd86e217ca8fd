/*
 * Implements Database over one shared ODBC connection. A bare table name is opened as SELECT *
 * FROM that name, and the name is kept so the recordset can insert into it. Any other text, and
 * every Execute, is translated from the Jet dialect unless dbSQLPassThrough is set. Closing or
 * destroying the database closes the connection its recordsets share.
 */
#include "platform/odbc/OdbcDatabase.h"

#include "platform/DbErrorNumbers.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcDialect.h"
#include "platform/odbc/OdbcRecordset.h"

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

using odbc::OdbcConnection;

// A bare table name ("LOG_INFO", "public.trendh") rather than a statement.
bool IsTableName(const std::string& text) {
    // A leading digit fails, as does any character other than a letter, digit, '_' or '.':
    // "public.trendh" is a name, "SELECT 1" is not.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

class OdbcDatabase final : public Database {
public:
    explicit OdbcDatabase(std::shared_ptr<OdbcConnection> connection)
        : connection_(std::move(connection)) {}
    // Recordsets hold this same connection, so they raise ObjectClosed after this.
    ~OdbcDatabase() override { connection_->Close(); }

    std::unique_ptr<Recordset> OpenRecordset(const std::string& sqlOrTable, RecordsetType type,
                                             int options) override {
        connection_->Handle();
        if (IsTableName(sqlOrTable))
            return std::make_unique<odbc::OdbcRecordset>(connection_, "SELECT * FROM " + sqlOrTable,
                                                         type, sqlOrTable);
        return std::make_unique<odbc::OdbcRecordset>(connection_, SqlFor(sqlOrTable, options), type,
                                                     std::string());
    }

    void Execute(const std::string& sql, int options) override {
        connection_->Handle();
        // Action statements are refused before any statement handle is allocated.
        if (connection_->IsReadOnly())
            connection_->Raise(dberr::ReadOnly, "ODBC: the database is open read-only");
        odbc::Statement statement(connection_);
        statement.ExecDirect(SqlFor(sql, options));
    }

    void Close() override { connection_->Close(); }

    const std::string& DbmsName() const { return connection_->DbmsName(); }

private:
    // Without pass-through the text is written in the Jet dialect.
    std::string SqlFor(const std::string& sql, int options) const {
        if (options & dbSQLPassThrough)
            return sql;
        return odbc::TranslateJetForOdbc(sql, connection_->IdentifierQuote());
    }

    std::shared_ptr<OdbcConnection> connection_;
};

} // namespace

std::unique_ptr<Database> OpenOdbcDatabase(const std::string& connect, bool readOnly) {
    return std::make_unique<OdbcDatabase>(
        OdbcConnection::Open(ParseOdbcConnectString(connect), readOnly));
}

std::string OdbcDbmsName(const Database& db) {
    // Any Database not created by OpenOdbcDatabase fails the cast and yields an empty name.
    const auto* odbc = dynamic_cast<const OdbcDatabase*>(&db);
    return odbc ? odbc->DbmsName() : std::string();
}

} // namespace tv
