/*
 * Loads a trend's definition from the database into a TrendWindowState. ReadTrendDefinition reads
 * the TRENDH header, then the pen rows that PenQuery selects. It then replaces the area and type
 * codes and the station numbers of the curve pens with descriptions from three lookup tables. All
 * of it goes into a fresh record, which is moved into the caller's only after every step has
 * succeeded. A missing trend or an exception therefore leaves the caller's record as it was.
 */
#include "trenddata/TrendDefinition.h"

#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "trenddata/FieldValues.h"

#include <cmath>

namespace tv {

std::string LookupDescription(Recordset& table, std::int32_t code) {
    // An EOF position after the search is taken as no matching row.
    table.FindFirst(std::string("COD_TAB = ") + std::to_string(code));
    if (table.IsEOF())
        return {};
    return FieldText(table.Value(0));
}

// Sorting ELAB_TYPE in descending order puts the phase item (2) ahead of the logged curves (1).
// ReadPens relies on this to number the curves from 1.
std::string PenQuery(std::int16_t code) {
    return std::string("SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH,") +
           " I.PV_NAME, I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN," +
           " I.RANGE_MAX, I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ ," +
           " I.PV_DATATYPE , L.ELAB_TYPE " +
           " FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = " + std::to_string(code) +
           " AND I.I_COD = T.I_COD" + " and l.I_COD = I.I_COD" +
           " order by L.ELAB_TYPE desc, I.PV_IND_1";
}

namespace {

void ReadHeader(const Recordset& header, TrendWindowState& state) {
    TrendLayout& layout = state.Layout;
    state.TrendCode = FieldInt16(header.Value("T_COD"));
    state.TrendName = std::string(Trim(FieldText(header.Value("T_NAME"))));
    state.TrendNote = FieldText(header.Value("T_NOTE"));
    state.InUse = true;
    layout.BackColor = FieldColor(header.Value("T_BACKCOL"));
    layout.AxisColor = FieldColor(header.Value("T_AXISCOL"));
    layout.AxisWidth = FieldInt16(header.Value("T_AXWIDTH"));
    // The number of time divisions is fixed here, not read from the header.
    layout.XDivisions = 24;
    layout.YDivisions = FieldInt16(header.Value("T_AYDIV"));
    layout.TimeFormat = FieldText(header.Value("T_FORMAT"));
    layout.GridXColor = FieldColor(header.Value("T_GXCOL"));
    layout.GridYColor = FieldColor(header.Value("T_GYCOL"));
    layout.GridXStyle = FieldInt16(header.Value("T_GXSTYLE"));
    layout.GridYStyle = FieldInt16(header.Value("T_GYSTYLE"));
    layout.ShowGrid = FieldInt16(header.Value("T_SHOWGRID"));
}

// AreaName and TypeName hold the codes as text until the descriptions are
// looked up.
void ReadPen(const Recordset& row, PenSource& source, PenStyle& style) {
    source.ItemCode = FieldInt16(row.Value("I_COD"));
    style.Color = FieldColor(row.Value("I_COL"));
    style.ColorLow = FieldColor(row.Value("I_COLLOW"));
    style.ColorHigh = FieldColor(row.Value("I_COLHIGH"));
    style.LineStyle = FieldInt16(row.Value("I_STYLE"));
    style.LineWidth = FieldInt16(row.Value("I_WIDTH"));
    source.PvName = FieldText(row.Value("PV_NAME"));
    source.PvIndex = FieldText(row.Value("PV_IND_1"));
    source.Station = FieldInt16(row.Value("ACQ_STAZ"));
    source.AcqFreq = FieldInt16(row.Value("ACQ_FREQ"));
    source.AreaName = FieldText(row.Value("AREA_COD"));
    source.TypeName = FieldText(row.Value("I_TYPE"));
    source.ElabType = FieldInt16(row.Value("ELAB_TYPE"));
    style.Decimals = FieldInt16(row.Value("I_DEC"));
    style.DataType = FieldInt16(row.Value("PV_DATATYPE"));
    // Scale is not read from the tables; every pen starts at 1.
    style.Scale = 1.0;
    style.RangeMin = FieldDouble(row.Value("RANGE_MIN"));
    style.RangeMax = FieldDouble(row.Value("RANGE_MAX"));
    style.WarnLow = FieldDouble(row.Value("WARN_LOW"));
    style.WarnHigh = FieldDouble(row.Value("WARN_HIGH"));
    style.ValueFormat = FieldText(row.Value("I_FORMAT"));
    style.PlcMin = FieldInt16(row.Value("PLC_MIN"));
    style.PlcMax = FieldInt16(row.Value("PLC_MAX"));
}

// The phase item goes to index 0 (a second one overwrites it), the curve
// pens to 1, 2, 3... in the order of the query. The phase row starts the
// count again: rows sorted before it (an ELAB_TYPE above 2) give way to the
// curve pens that follow it.
std::int16_t ReadPens(Database& db, std::int16_t code, int options, TrendWindowState& state) {
    std::unique_ptr<Recordset> pens =
        db.OpenRecordset(PenQuery(code), RecordsetType::Dynaset, options);
    std::int16_t count = 0;
    for (; !pens->IsEOF(); pens->MoveNext()) {
        int pen = 0;
        // The phase row takes index 0 and resets the count, so curve rows read before it are
        // overwritten by the curves that follow it.
        if (FieldInt16(pens->Value("ELAB_TYPE")) == ElabPhaseItem) {
            count = 0;
        } else {
            // The check comes before the increment, so a pen beyond MaxCurvePens throws before any
            // slot past the array is written.
            if (count == MaxCurvePens)
                throw RunTimeError(rterr::SubscriptOutOfRange,
                                   std::string("Trend ") + std::to_string(code) +
                                       " has more than " + std::to_string(MaxCurvePens) +
                                       " curve pens");
            pen = ++count;
        }
        ReadPen(*pens, state.Sources[pen], state.Layout.Pens[pen]);
    }
    pens->Close();
    // The count leaves out the phase item; it becomes PenCount.
    return count;
}

// A code kept as text, as the description lookup takes it: its numeric value.
std::int32_t CodeOf(const FixedText<30>& text) {
    // The stored code text is trimmed before it is converted to a number.
    return FieldInt32(Variant{text.Trimmed()});
}

void ReadDescriptions(Database& db, TrendWindowState& state) {
    auto open = [&](const char* table) {
        return db.OpenRecordset(std::string("SELECT * FROM ") + table, RecordsetType::ReadOnly);
    };
    std::unique_ptr<Recordset> areas = open("TBL_AREE");
    std::unique_ptr<Recordset> types = open("TBL_TIPOVAL");
    std::unique_ptr<Recordset> stations = open("TBL_STAZIONI");
    // Only pens 1..PenCount are looked up; the phase item at index 0 keeps its codes as text.
    for (int pen = 1; pen <= state.Layout.PenCount; ++pen) {
        PenSource& source = state.Sources[pen];
        source.AreaName = LookupDescription(*areas, CodeOf(source.AreaName));
        source.TypeName = LookupDescription(*types, CodeOf(source.TypeName));
        // The station is already numeric, so it is looked up as it stands; the description goes to
        // StationName and Station is left unchanged.
        source.StationName = LookupDescription(*stations, source.Station);
    }
}

} // namespace

bool ReadTrendDefinition(Database& db, std::int16_t code, int options, TrendWindowState& state) {
    std::unique_ptr<Recordset> header =
        db.OpenRecordset(std::string("SELECT * FROM TRENDH WHERE T_COD =") + std::to_string(code),
                         RecordsetType::Dynaset, options);
    if (header->IsEOF())
        return false;
    TrendWindowState read;
    ReadHeader(*header, read);
    // The header is closed before the pens' recordset is opened.
    header->Close();
    read.Layout.PenCount = ReadPens(db, code, options, read);
    ReadDescriptions(db, read);
    state = std::move(read);
    return true;
}

} // namespace tv
