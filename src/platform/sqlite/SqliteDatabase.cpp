/*
 * Wraps a shared SQLite connection as the engine's Database. A text that is one table name opens a
 * recordset on that table. Any other text is translated from the Jet dialect, or passed through,
 * and then either opened as a recordset or run as an action statement. Execute attaches each file
 * an action statement names with IN 'file' for that one statement and detaches it afterward, also
 * when the statement fails. Recordsets hold the same connection through shared_ptr, so Close here
 * closes the connection they read from.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include "platform/DatabaseFile.h"
#include "platform/DbErrorNumbers.h"
#include "platform/JetLexer.h"
#include "platform/Paths.h"
#include "platform/sqlite/JetSql.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteRecordset.h"

#include <optional>

namespace tv {
namespace {

// The name of a table when the text is one name alone ("TRENDH", "[Log Info]").
std::optional<std::string> TableNameOf(const std::string& text) {
    std::optional<JetToken> only;
    // Only the single non-space token is kept; a second one means the text is more than a name, so
    // "SELECT * FROM T" gives nullopt as soon as FROM's predecessor is followed by another token.
    for (auto& token : LexJet(text, dberr::SyntaxError)) {
        if (token.kind == JetToken::Kind::Space)
            continue;
        if (only)
            return std::nullopt;
        only = std::move(token);
    }
    // Only a bare word or a bracketed name counts as a table; a lone string, number or symbol does
    // not.
    if (!only || (only->kind != JetToken::Kind::Word && only->kind != JetToken::Kind::Name))
        return std::nullopt;
    // A bracketed name yields the token's value, a bare word its raw text as written.
    return only->kind == JetToken::Kind::Name ? only->value : std::string(only->raw);
}

SqliteStatement Translated(const std::string& sql, int options) {
    // Passed-through SQL goes to SQLite as written and carries no attachments, so no IN 'file'
    // clause is acted on.
    if (options & dbSQLPassThrough)
        return {sql, {}};
    return TranslateJetSql(sql);
}

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::shared_ptr<SqliteConnection> connection)
        : connection_(std::move(connection)) {}

    std::unique_ptr<Recordset> OpenRecordset(const std::string& sqlOrTable, RecordsetType type,
                                             int options) override {
        connection_->Handle();
        // A bare table name becomes SELECT * on that table, and the name is handed on so the
        // recordset knows its update table even without column metadata.
        if (auto table = TableNameOf(sqlOrTable)) {
            return std::make_unique<SqliteRecordset>(
                connection_, "SELECT * FROM " + QuoteSqlName(*table), *table, type);
        }
        SqliteStatement statement = Translated(sqlOrTable, options);
        // Nothing here attaches the files a query names, so a query reading an external file is
        // refused rather than prepared against a missing alias.
        if (!statement.attachments.empty())
            throw DbError(dberr::SyntaxError,
                          "IN 'file' is accepted in action statements only: " + sqlOrTable);
        return std::make_unique<SqliteRecordset>(connection_, statement.sql, "", type);
    }

    void Execute(const std::string& sql, int options) override {
        SqliteStatement statement = Translated(sql, options);
        // An alias is recorded only after its Attach succeeds, so the cleanup detaches exactly the
        // files that were attached.
        std::vector<std::string> attached;
        try {
            for (const auto& external : statement.attachments) {
                connection_->Attach(ResolvePath(external.path), external.alias);
                attached.push_back(external.alias);
            }
            connection_->Run(statement.sql);
        } catch (...) {
            // The nothrow overload swallows detach errors so the statement's own exception is the
            // one rethrown.
            DetachAll(attached, std::nothrow);
            throw;
        }
        // On success a failing Detach still throws, after the statement has already run.
        DetachAll(attached);
    }

    void Close() override { connection_->Close(); }

    void AttachReadOnly(const std::string& path, const std::string& alias) override {
        connection_->Attach(ResolvePath(path), alias, true);
    }

    void DetachFile(const std::string& alias) override { connection_->Detach(alias); }

private:
    // Stops at the first Detach that throws, leaving the later aliases attached.
    void DetachAll(const std::vector<std::string>& aliases) {
        for (const auto& alias : aliases)
            connection_->Detach(alias);
    }

    // On the way out of a failure the first error is the one to report.
    void DetachAll(const std::vector<std::string>& aliases, std::nothrow_t) noexcept {
        for (const auto& alias : aliases) {
            try {
                connection_->Detach(alias);
            } catch (const DbError&) {
            }
        }
    }

    // Shared with every recordset opened from this database.
    std::shared_ptr<SqliteConnection> connection_;
};

} // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path,
                                             const SqliteOpenOptions& options) {
    // The file is checked before any connection is made, so its errors are the ones
    // RequireDatabaseFile raises.
    RequireDatabaseFile(path);
    return std::make_unique<SqliteDatabase>(std::make_shared<SqliteConnection>(path, options));
}

} // namespace tv
