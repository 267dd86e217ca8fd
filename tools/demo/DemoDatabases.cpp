/*
 * Fills the demo databases through the platform's Database and Recordset layer. CreateDemoTables
 * makes the tables. WriteTransaction brackets a group of writes. Each Write function appends item,
 * trend, phase-colour, phase, data-log or translation rows built from the demo plant's
 * definitions. Each writer opens its recordsets, adds one record at a time with AddNew, SetValue
 * and Update, and closes the recordsets. None of the writers commits; that is left to the caller's
 * WriteTransaction.
 */
#include "DemoDatabases.h"

#include "DemoTexts.h"
#include "DemoTime.h"
#include "platform/CreateTable.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace tv {

namespace {

using Fields = std::vector<std::pair<const char*, Variant>>;

Variant Number(std::int64_t value) {
    return value;
}
Variant Date(std::int64_t second) {
    // Times are stored as dates: the second count goes through DayNumberOf into a DateValue.
    return DateValue{DayNumberOf(second)};
}

void Append(Recordset& table, const Fields& fields) {
    // Sets the fields by name, in the given order, between AddNew and Update.
    table.AddNew();
    for (const auto& [name, value] : fields)
        table.SetValue(name, value);
    table.Update();
}

// The controller range of an item: integer-coded items count in units of
// 10^-I_DEC, floating items in engineering units.
std::int64_t ControllerUnits(const DemoItem& item, double value) {
    // Converts the value with LoggedValue, the same conversion the data log applies to samples,
    // then rounds it to the nearest integer.
    return std::llround(LoggedValue(item, value));
}

void WriteCodedTexts(Database& db, const char* table, const std::vector<CodedText>& rows) {
    auto recordset = db.OpenRecordset(table);
    for (const CodedText& row : rows)
        Append(*recordset, {{"DESCRIZIONE", row.text}, {"COD_TAB", Number(row.code)}});
    recordset->Close();
}

} // namespace

void CreateDemoTables(const std::string& file, const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
        std::string reason;
        // A nonzero return is a failure number. The first failing table stops the loop, and the
        // tables created before it are kept.
        if (int number = CreateTableInFile(file, table, &reason))
            throw std::runtime_error("cannot create the table " + table + " in " + file + " (" +
                                     std::to_string(number) + "): " + reason);
    }
}

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
    // The transaction begins in the constructor, so the WriteTransaction must exist before the
    // writes it is meant to cover.
    db_.Execute("BEGIN TRANSACTION");
}

WriteTransaction::~WriteTransaction() {
    if (!open_)
        return;
    // A rollback error is swallowed so the destructor never throws, even when it runs during
    // exception unwinding.
    try {
        db_.Execute("ROLLBACK");
    } catch (const DbError&) {
        // The failure that left the transaction open is the one reported.
    }
}

void WriteTransaction::Commit() {
    db_.Execute("COMMIT");
    // open_ is cleared only after COMMIT returns, so if COMMIT fails the destructor still tries a
    // rollback.
    open_ = false;
}

void WriteItemTables(Database& db) {
    // The description tables are written first. Then each item gets one ITEMS row and one LOG_CFGD
    // row, both keyed by the same ItemCode.
    WriteCodedTexts(db, "TBL_AREE", DemoAreas());
    WriteCodedTexts(db, "TBL_TIPOVAL", DemoValueTypes());
    WriteCodedTexts(db, "TBL_STAZIONI", DemoStations());
    auto items = db.OpenRecordset("ITEMS");
    auto logging = db.OpenRecordset("LOG_CFGD");
    for (const DemoItem& item : DemoItems()) {
        const std::int64_t code = ItemCode(item.signal);
        Append(*items, {{"I_COD", code},
                        {"PV_NAME", item.name},
                        {"PV_IND_1", item.address},
                        {"AREA_COD", Number(item.area)},
                        {"I_TYPE", Number(item.valueType)},
                        {"I_DEC", Number(item.decimals)},
                        {"RANGE_MIN", item.rangeMin},
                        {"RANGE_MAX", item.rangeMax},
                        {"WARN_LOW", item.warnLow},
                        {"WARN_HIGH", item.warnHigh},
                        {"I_FORMAT", item.format},
                        {"PLC_MIN", ControllerUnits(item, item.rangeMin)},
                        {"PLC_MAX", ControllerUnits(item, item.rangeMax)},
                        {"ACQ_STAZ", Number(item.station)},
                        {"PV_DATATYPE", Number(item.dataType)}});
        Append(*logging, {{"I_COD", code},
                          {"ACQ_FREQ", Number(item.period)},
                          {"ELAB_TYPE", Number(item.elabType)}});
    }
    items->Close();
    logging->Close();
}

void WriteTrendTables(Database& db) {
    auto headers = db.OpenRecordset("TRENDH");
    auto pens = db.OpenRecordset("TRENDD");
    for (const DemoTrend& trend : DemoTrends()) {
        // Apart from the trend's own code, name, note and colours, every header field has the same
        // fixed value for all trends.
        Append(*headers, {{"T_COD", Number(trend.code)},
                          {"T_NAME", trend.name},
                          {"T_NOTE", trend.note},
                          {"T_BACKCOL", Number(trend.backColor)},
                          {"T_AXISCOL", Number(trend.axisColor)},
                          {"T_AXWIDTH", Number(1)},
                          {"T_AYDIV", Number(10)},
                          {"T_FORMAT", std::string("hh:nn")},
                          {"T_GXCOL", Number(trend.gridColor)},
                          {"T_GYCOL", Number(trend.gridColor)},
                          {"T_GXSTYLE", Number(2)},
                          {"T_GYSTYLE", Number(2)},
                          {"T_SHOWGRID", Number(7)}});
        // Works on a copy of the pens, so the phase item can be added as an extra pen without
        // changing the trend definition. The extra pen is drawn in the axis colour with width 1.
        std::vector<DemoPen> rows = trend.pens;
        if (trend.phaseSignal >= 0)
            rows.push_back({trend.phaseSignal, trend.axisColor, 1});
        for (const DemoPen& pen : rows)
            Append(*pens, {{"T_COD", Number(trend.code)},
                           {"I_COD", Number(ItemCode(pen.signal))},
                           {"I_COL", Number(pen.color)},
                           {"I_COLLOW", Number(trend.colorLow)},
                           {"I_COLHIGH", Number(trend.colorHigh)},
                           {"I_STYLE", Number(0)},
                           {"I_WIDTH", Number(pen.width)}});
    }
    headers->Close();
    pens->Close();
}

void WritePhaseColours(Database& db) {
    auto colours = db.OpenRecordset("COLORI");
    for (const DemoTrend& trend : DemoTrends()) {
        // Only trends that show a phase item get colours. Each gets one COLORI row per phase
        // style, with the trend's label prefixed to the description.
        if (trend.phaseSignal < 0)
            continue;
        for (const PhaseStyle& phase : DemoPhases())
            Append(*colours, {{"FASE_COD", Number(ItemCode(trend.phaseSignal))},
                              {"Cod", Number(phase.code)},
                              {"Colore", Number(phase.color)},
                              {"Des", trend.phaseLabel + phase.description},
                              {"Vista", Number(trend.code)}});
    }
    colours->Close();
}

void WritePhases(Database& db, const std::vector<PhaseRow>& phases) {
    auto table = db.OpenRecordset("FASI");
    for (const PhaseRow& phase : phases)
        Append(*table, {{"I_COD", Number(phase.item)},
                        {"LOG_START", Date(phase.start)},
                        {"LOG_END", Date(phase.end)},
                        {"Val", Number(phase.phase)}});
    table->Close();
}

long WriteDataLog(Database& db, DemoDataLog& log, long firstRecord) {
    auto table = db.OpenRecordset("DOREVOZ");
    long count = 0;
    // Samples are set by position: D01 is column 7.
    log.Run([&](const DataLogRow& row) {
        table->AddNew();
        // Record numbers continue from firstRecord in the order Run hands rows over, so count ends
        // up as the number of rows written.
        table->SetValue(0, Number(firstRecord + count++));
        table->SetValue(1, Date(row.start));
        table->SetValue(2, Date(row.end));
        table->SetValue(3, Number(row.station));
        table->SetValue(4, Number(row.item));
        table->SetValue(5, Number(row.period));
        table->SetValue(6, Number(row.used));
        // Only the used samples are written, and a NULL sample leaves its column unset.
        for (int k = 0; k < row.used; ++k)
            if (row.samples[k])
                table->SetValue(7 + k, *row.samples[k]);
        table->Update();
    });
    table->Close();
    return count;
}

long WriteTranslations(Database& db) {
    auto table = db.OpenRecordset("MultiLanguage");
    long count = 0;
    for (const Translation& text : DemoTranslations()) {
        // One row per translation, with count tracking how many were added.
        Append(*table, {{"Italiano", text.italian}, {"English", text.english}});
        ++count;
    }
    table->Close();
    return count;
}

} // namespace tv
