/*
 * Serves a Jet file by opening its SQLite mirror read-only and making it look like the Jet file
 * itself. JetDatabase forwards queries and statements to the mirror's database, wraps each
 * recordset it returns in ReadOnlyRecordset, and passes each DbError they raise through OfJetFile.
 * OfJetFile retells an error with the Jet path in place of the mirror path. Edits on a recordset
 * throw a ReadOnly DbError at once, without reaching the mirror.
 */
#include "platform/jet/JetDatabase.h"

#include "platform/DbErrorNumbers.h"
#include "platform/jet/JetMirrorCache.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace tv {

namespace {

DbError ReadOnlyError(const std::string& jetPath) {
    return DbError(dberr::ReadOnly, "The Jet file is read-only here: " + jetPath);
}

// The same error, told of the Jet file wherever it named the mirror.
DbError OfJetFile(const DbError& error, const std::string& mirror, const std::string& jetPath) {
    // A read-only error gets the Jet file's own message rather than a rewritten mirror message.
    if (error.number() == dberr::ReadOnly)
        return ReadOnlyError(jetPath);
    std::string text = error.what();
    // Each occurrence of the mirror path is replaced; the search resumes after the inserted Jet
    // path, so a Jet path that itself contains the mirror path is not replaced again and the loop
    // ends.
    for (std::size_t at = text.find(mirror); at != std::string::npos;
         at = text.find(mirror, at + jetPath.size()))
        text.replace(at, mirror.size(), jetPath);
    return DbError(error.number(), text);
}

// Passes each read and move to the wrapped recordset, which it owns, and throws the ReadOnly error
// for each edit.
class ReadOnlyRecordset : public Recordset {
public:
    ReadOnlyRecordset(std::unique_ptr<Recordset> rows, std::string jetPath)
        : rows_(std::move(rows)), jetPath_(std::move(jetPath)) {}

    bool IsBOF() const override { return rows_->IsBOF(); }
    bool IsEOF() const override { return rows_->IsEOF(); }
    void MoveNext() override { rows_->MoveNext(); }
    void MoveFirst() override { rows_->MoveFirst(); }
    void MoveLast() override { rows_->MoveLast(); }
    long RecordCount() const override { return rows_->RecordCount(); }
    int FieldCount() const override { return rows_->FieldCount(); }
    const FieldInfo& Field(int position) const override { return rows_->Field(position); }
    Variant Value(const std::string& name) const override { return rows_->Value(name); }
    Variant Value(int position) const override { return rows_->Value(position); }
    double NumberValue(int position) const override { return rows_->NumberValue(position); }
    void FindFirst(const std::string& criteria) override { rows_->FindFirst(criteria); }
    void AddNew() override { throw ReadOnlyError(jetPath_); }
    void SetValue(const std::string&, const Variant&) override { throw ReadOnlyError(jetPath_); }
    void SetValue(int, const Variant&) override { throw ReadOnlyError(jetPath_); }
    void Update() override { throw ReadOnlyError(jetPath_); }
    void Close() override { rows_->Close(); }

private:
    std::unique_ptr<Recordset> rows_;
    std::string jetPath_;
};

class JetDatabase : public Database {
public:
    // db_ is opened in the initializer by Open, which names jetPath_ in its errors; jetPath_ is
    // declared before db_, so it is already set, and declaring db_ above it would break that.
    JetDatabase(const std::string& jetPath, const std::string& mirror)
        : jetPath_(jetPath), mirror_(mirror), db_(Open(mirror)) {}

    std::unique_ptr<Recordset> OpenRecordset(const std::string& sqlOrTable, RecordsetType type,
                                             int options) override {
        try {
            return std::make_unique<ReadOnlyRecordset>(
                db_->OpenRecordset(sqlOrTable, type, options), jetPath_);
        } catch (const DbError& error) {
            // Errors from opening a recordset are retold under the Jet path; errors while moving
            // through it come straight from the mirror's recordset.
            throw OfJetFile(error, mirror_, jetPath_);
        }
    }

    void Execute(const std::string& sql, int options) override {
        try {
            // The statement runs on the mirror as written; since the mirror is opened read-only, a
            // write fails there, and its error passes through OfJetFile.
            db_->Execute(sql, options);
        } catch (const DbError& error) {
            throw OfJetFile(error, mirror_, jetPath_);
        }
    }

    void Close() override { db_->Close(); }

private:
    std::unique_ptr<Database> Open(const std::string& mirror) const {
        SqliteOpenOptions options;
        // The mirror is opened with the read-only option, so writes are refused by the database as
        // well as by the recordset wrapper.
        options.readOnly = true;
        try {
            return OpenSqliteDatabase(mirror, options);
        } catch (const DbError& error) {
            throw OfJetFile(error, mirror, jetPath_);
        }
    }

    std::string jetPath_;
    std::string mirror_;
    std::unique_ptr<Database> db_;
};

} // namespace

std::unique_ptr<Database> OpenJetDatabase(const std::string& jetPath) {
    // The mirror path comes from JetMirrorOf; a failure to open it is thrown from the JetDatabase
    // constructor, already retold under the Jet path.
    return std::make_unique<JetDatabase>(jetPath, JetMirrorOf(jetPath));
}

} // namespace tv
