/*
 * Builds the phase legend for the active trend window: Load checks that the window's first source
 * is a phase item, reads the entries from the database of the ITEMS table, fills one coloured
 * label per entry, adding labels as needed, and sizes the window to the last label. Closing clears
 * the legend flag of the slot recorded at load.
 */
#include "sidewindows/frmLegendaFasi.h"

#include "platform/Database.h"
#include "platform/RunTimeError.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"
#include "shell/TranslateForm.h"
#include "shell/TranslateQt.h"
#include "trenddata/PhaseLegend.h"

#include <QCloseEvent>
#include <QLabel>

namespace tv {

namespace {

constexpr int LabelLeft = 12;
constexpr int LabelTop = 12;
constexpr int LabelWidth = 260;
constexpr int LabelHeight = 22;
// The labels stand 1.2 label heights apart; the window ends three label
// heights below the top of the last one.
constexpr double LabelPitch = 1.2;
constexpr int HeightBelowLastTop = 3;

// Slot 0 and negative slots count as no window, and a slot beyond the table is refused too, so
// callers get nullptr rather than an out-of-range entry.
const TrendWindowState* ActiveState() {
    const TrendWindowTable& table = Env().Trends;
    const std::int16_t slot = table.ActiveWindow;
    if (slot < 1 || static_cast<std::size_t>(slot) >= table.TrendWindows.size())
        return nullptr;
    return &table.TrendWindows[static_cast<std::size_t>(slot)];
}

std::vector<PhaseLegendEntry> ReadLegend(const TableEntry& entry, const TrendWindowState& state) {
    // The database is closed once the entries are read; if ReadPhaseLegend throws, Close is not
    // reached and only the pointer's destructor runs.
    std::unique_ptr<Database> database = OpenTableDatabase(entry, true);
    std::vector<PhaseLegendEntry> entries =
        ReadPhaseLegend(*database, state.Sources[0].ItemCode, state.TrendCode);
    database->Close();
    return entries;
}

} // namespace

frmLegendaFasi::frmLegendaFasi(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmLegendaFasi");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Legenda Fasi");
    // The first label exists from construction, so Load can always use labels_[0], and
    // labels_.back() never meets an empty vector.
    AddLabel();
    labels_[0]->setText("fase non definita");
    lblEmpty_ = new QLabel(this);
    lblEmpty_->setObjectName("lblEmpty");
    lblEmpty_->setGeometry(LabelLeft, LabelTop, LabelWidth, LabelHeight);
    lblEmpty_->hide();
    // The starting size fits one label: 260 + 2×12 = 284 wide, 12 + 3×22 = 78 high.
    setFixedSize(LabelWidth + 2 * LabelLeft, LabelTop + HeightBelowLastTop * LabelHeight);
    TranslateForm(*this);
}

QLabel* frmLegendaFasi::lblLegendaFasi(int index) const {
    return labels_.at(static_cast<std::size_t>(index));
}

void frmLegendaFasi::AddLabel() {
    auto* label = new QLabel(this);
    label->setObjectName(QString("lblLegendaFasi%1").arg(labels_.size()));
    QFont font("Arial");
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setIndent(4);
    // Each new label sits 1.2 first-label heights below the previous one: 1.2×22 = 26.4, truncated
    // to 26, so tops run 12, 38, 64, 90.
    const int top = labels_.empty()
                        ? LabelTop
                        : labels_.back()->y() + static_cast<int>(LabelPitch * labels_[0]->height());
    label->setGeometry(LabelLeft, top, LabelWidth, LabelHeight);
    label->show();
    labels_.push_back(label);
}

void frmLegendaFasi::Load() {
    slot_ = Env().Trends.ActiveWindow;
    const TrendWindowState* state = ActiveState();
    // A missing window or one whose first source is not a phase item shows only the explanatory
    // text; labels_[0] is hidden so the two do not overlap.
    if (state == nullptr || state->Sources[0].ElabType != ElabPhaseItem) {
        labels_[0]->hide();
        lblEmpty_->setText(Tr("Fase non definita per questa vista"));
        lblEmpty_->show();
        return;
    }
    const std::int16_t index = FindTable("ITEMS");
    // Without an ITEMS table the window keeps its single default label and height, with nothing
    // reported.
    if (index < 0)
        return;
    std::vector<PhaseLegendEntry> entries;
    try {
        entries = ReadLegend(Env().TableList[static_cast<std::size_t>(index)], *state);
    } catch (const DbError& error) {
        ReportError(error.number(), error.what(), "Gestione Fasi", "frmLegendaFasi", "Form_Load");
        return;
    } catch (const RunTimeError& error) {
        ReportError(error.number(), error.what(), "Gestione Fasi", "frmLegendaFasi", "Form_Load");
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Labels are reused before new ones are added; with no entries the first label keeps its
        // "fase non definita" text.
        if (i >= labels_.size())
            AddLabel();
        QLabel* label = labels_[i];
        if (entries[i].color) {
            QPalette palette = label->palette();
            const RgbColor color = *entries[i].color;
            palette.setColor(QPalette::Window, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
            label->setPalette(palette);
        }
        label->setText(QString::fromStdString(entries[i].description));
    }
    const QLabel* last = labels_.back();
    // The height follows the last label: four labels end at top 90, giving 90 + 3×22 = 156.
    setFixedHeight(last->y() + HeightBelowLastTop * last->height());
}

// The legend belongs to the window it was opened for while it is open.
void frmLegendaFasi::closeEvent(QCloseEvent* event) {
    TrendWindowTable& table = Env().Trends;
    if (slot_ >= 0 && static_cast<std::size_t>(slot_) < table.LegendShown.size())
        table.LegendShown[static_cast<std::size_t>(slot_)] = false;
    event->accept();
}

} // namespace tv
