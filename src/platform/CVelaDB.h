#pragma once

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/VelaRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// A small database access class over the engine: a database file (provider
// 1) or a server database through ODBC (provider 2), its connection string,
// one connection and one recordset, typed field getters, SQL literals by
// column type and the record builders. Every operation clears pbError first
// and sets it when it fails, appending "number|description|source|errno" to
// the error log file; the class never shows a message.
class CVelaDB {
public:
    CVelaDB();
    ~CVelaDB();
    CVelaDB(const CVelaDB&) = delete;
    CVelaDB& operator=(const CVelaDB&) = delete;

    bool pbConnectionState() const { return connection_ != nullptr; }
    bool pbExecuteOpenConnection() const { return executeOpenConnection_; }
    bool pbConnected() const { return connected_; }
    const std::string& psDBName() const { return catalog_; }
    std::string psInsertDateFormat() const { return "DMY"; }
    const std::string& psConnectionString() const { return connectionString_; }
    const std::string& psStrSQL() const { return strSQL_; }
    void psStrSQL(const std::string& sql) { strSQL_ = sql.empty() ? "select 'hello'" : sql; }
    const std::string& psIntegratedSecurity() const { return integratedSecurity_; }
    void psIntegratedSecurity(const std::string& value) { integratedSecurity_ = value; }
    const std::string& psPassword() const { return password_; }
    void psPassword(const std::string& value) { password_ = value; }
    const std::string& psUserID() const { return userID_; }
    void psUserID(const std::string& value) { userID_ = value; }
    const std::string& psDataBase() const { return dataBase_; }
    void psDataBase(const std::string& value);
    std::int16_t peProvider() const { return provider_; }
    void peProvider(std::int16_t provider);
    bool pbError() const { return error_; }
    void pbError(bool error) { error_ = error; }
    // The description of the last failure; empty after a success.
    const std::string& psErrorDescription() const { return errorDescription_; }
    // Where failures are logged: "CVelaDB.err" in the current folder unless
    // set; "" logs nothing.
    void psErrorLogFile(const std::string& path) { errorLogFile_ = path; }

    std::string SetConnectionString();
    void OpenConnection();
    void OpenConnectionIfNot();
    void CloseConnection();

    // The columns of a table: name, type code and nullability, read once
    // per table name and kept.
    std::vector<VelaColumn> TableStructure(const std::string& table);
    // Opens the class's recordset on `sql`, opening the connection when needed.
    void OpenRecSet(const std::string& sql, int options = 0);
    // The class's recordset; null until OpenRecSet succeeded.
    Recordset* RecordSet() const { return recordset_.get(); }

    // The number of rows written or deleted; 0 and pbError on failure.
    long INSERT_RECORD(const std::string& table, const std::vector<std::string>& pairs);
    long DELETE_RECORD(const std::string& table, const std::vector<std::string>& conditions);
    long MODIFY_RECORD(const std::string& table, const std::vector<std::string>& assignments,
                       const std::vector<std::string>& conditions);
    void RepairCompactDatabases();

    std::string sGetFieldVal(const std::string& field, bool trim);
    std::string sUcaseGetFieldVal(const std::string& field, bool trim);
    double fGetFieldVal(const std::string& field);
    long nGetFieldVal(const std::string& field);
    double dGetFieldVal(const std::string& field);

    void ExecuteSql(const std::string& sql);
    void EmptyTable(const std::string& table);

private:
    template <typename Action> auto Guarded(const char* source, Action action);
    void Fail(int number, const std::string& description, const char* source);
    void ApplyDataBase();
    std::string BuildConnectionString();
    std::unique_ptr<Database> Connect() const;
    void StartSession();
    VelaDialect Dialect() const;
    bool IsSqlServer() const;
    std::vector<VelaColumn> ReadStructure(const std::string& table);
    long RowCount(const std::string& table);
    using RecordBuilder =
        std::function<std::string(const std::vector<VelaColumn>&, const VelaDialect&)>;
    long RunRecordStatement(const char* source, const std::string& table,
                            const RecordBuilder& build, bool countRows = true);
    Database& RequireConnection();
    Variant FieldValue(const std::string& field) const;

    std::unique_ptr<Database> connection_;
    std::unique_ptr<Recordset> recordset_;
    std::map<std::string, std::vector<VelaColumn>> structures_;
    bool executeOpenConnection_ = false;
    bool connected_ = false;
    bool error_ = false;
    std::int16_t provider_ = 1;
    std::string providerName_ = "Microsoft.Jet.OLEDB.4.0";
    std::string server_;
    std::string catalog_;
    std::string connectionString_;
    std::string strSQL_ = "select 'hello'";
    std::string integratedSecurity_;
    std::string password_;
    std::string userID_;
    std::string dataBase_;
    std::string errorDescription_;
    std::string errorLogFile_ = "CVelaDB.err";
};

// Runs one operation: pbError cleared first, a failure caught, logged and
// turned into pbError and an empty result.
template <typename Action> auto CVelaDB::Guarded(const char* source, Action action) {
    error_ = false;
    errorDescription_.clear();
    using Result = decltype(action());
    try {
        return action();
    } catch (const DbError& error) {
        Fail(error.number(), error.what(), source);
    } catch (const std::exception& error) {
        Fail(dberr::General, error.what(), source);
    }
    return Result();
}

} // namespace tv
