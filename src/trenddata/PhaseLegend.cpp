/*
 * Reads a phase item's legend from the Colori table. The query selects Colore and Des of the rows
 * whose Fase_cod is the item and whose Vista is the trend. ReadPhaseLegend walks them read-only,
 * one entry per row.
 */
#include "trenddata/PhaseLegend.h"

#include "platform/Variant.h"
#include "trenddata/FieldValues.h"

namespace tv {

std::string PhaseLegendQuery(std::int16_t itemCode, std::int16_t trendCode) {
    return "SELECT Colore, Des FROM Colori where Fase_cod  = " + std::to_string(itemCode) +
           " and Vista = " + std::to_string(trendCode);
}

std::vector<PhaseLegendEntry> ReadPhaseLegend(Database& database, std::int16_t itemCode,
                                              std::int16_t trendCode) {
    std::unique_ptr<Recordset> rows =
        database.OpenRecordset(PhaseLegendQuery(itemCode, trendCode), RecordsetType::ReadOnly);
    std::vector<PhaseLegendEntry> entries;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const Variant color = rows->Value("Colore");
        PhaseLegendEntry entry;
        // A null Colore leaves color empty; FieldColor only ever sees non-null values.
        if (!IsNull(color))
            entry.color = FieldColor(color);
        entry.description = FieldText(rows->Value("Des"));
        entries.push_back(std::move(entry));
    }
    rows->Close();
    return entries;
}

} // namespace tv
