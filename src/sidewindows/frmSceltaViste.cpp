/*
 * Lists the records of the current view in a read-only grid with single-row selection, and hands
 * the chosen row back through the form link and the view's field values. Load clears the field
 * values and returns at once when link 0 names no view. Otherwise ListRecords builds the SQL,
 * opens the view's table database, binds each view field to a recordset column and wraps both in a
 * model that the dialog then owns. Apri copies the current row into the fields and marks the
 * choice, while done clears the link status for every other way out. Load failures are shown in a
 * message box, clear the link and make Load return false.
 */
#include "sidewindows/frmSceltaViste.h"

#include "library/BuildViewSql.h"
#include "library/ViewFields.h"
#include "library/ViewSettings.h"
#include "platform/DbErrorNumbers.h"
#include "platform/PendingEvents.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/TableDatabase.h"
#include "shell/TranslateForm.h"
#include "shell/TranslateQt.h"
#include "sidewindows/ViewRecordsModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tv {

namespace {

// Each load failure goes through this one box, with the assistance line appended and flags that
// log the error and also show the box.
void ReportLoadError(const std::string& message, const std::string& area,
                     const std::string& logInfo) {
    VL_FMsgBox(message + "\n" + Translate("Contattare assistenza"), 48,
               Env().Config.AppTitle + " - " + Translate(area),
               LogToErrors | ShowBox | LogErrorRecord, "", logInfo);
}

// Names the first entry past the limit: with a limit of 20 the message points at <Field21>.
void ReportTooManyFields(const std::string& viewName) {
    ReportLoadError(Translate("Vista") + " <" + viewName + ">, " +
                        Translate("errore nel file di configurazione della vista : Sez. "
                                  "[Fields], Entry <Field") +
                        std::to_string(MaxViewFields + 1) + ">",
                    "Gestione archivi", "frmVLArchivesGest - Form_Load()");
}

// The log info carries the statement that failed, so the error record shows the SQL along with the
// engine's number and text.
void ReportUnexpected(int number, const std::string& text, const std::string& sql) {
    ReportLoadError(
        Translate("Errore non previsto n.") + " <" + std::to_string(number) + "> - " + text,
        "Gestione Archivi", "frmVLArchivesGest - Form_Load() - dtcArchives.RecordSource = " + sql);
}

// A negative or too large ViewDbIndex throws DbError with NoSuchTable, which ListRecords catches
// and reports like any engine error.
const TableEntry& ViewTableEntry(const ViewSettings& view) {
    const std::vector<TableEntry>& tables = Env().TableList;
    if (view.ViewDbIndex < 0 || std::size_t(view.ViewDbIndex) >= tables.size())
        throw DbError(dberr::NoSuchTable,
                      "The view " + view.ViewFile + " names no entry of the table list");
    return tables[std::size_t(view.ViewDbIndex)];
}

// Nothing in this program gives the "$" variables of a Where clause a value,
// and an engine could take one for a parameter and read it as null, listing
// the wrong records without a word; such a view is refused the way a Jet
// engine refuses a statement with parameters left open.
void RequireNoVariables(const ViewSettings& view) {
    // Only the first variable name is reported, even when the Where clause uses several.
    const std::vector<std::string> names = ViewVariableNames(view.ViewWhere);
    if (!names.empty())
        throw DbError(dberr::NoSuchColumn, "Too few parameters: the view's Where clause uses $" +
                                               names.front() + ", which has no value");
}

} // namespace

frmSceltaViste::frmSceltaViste(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSceltaViste");
    setWindowTitle("Seleziona vista");
    setModal(true);
    resize(640, 420);

    tgrdTable_ = new QTableView(this);
    tgrdTable_->setObjectName("tgrdTable");
    tgrdTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tgrdTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    tgrdTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tgrdTable_->setAlternatingRowColors(true);
    tgrdTable_->setWordWrap(false);
    tgrdTable_->verticalHeader()->hide();
    // Rows of one height let the grid place any row without measuring the others.
    tgrdTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    tgrdTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tgrdTable_->horizontalHeader()->setStretchLastSection(true);
    tgrdTable_->installEventFilter(this);
    // Double click, Enter in the grid (through eventFilter) and the default "Apri" button all lead
    // to Apri.
    connect(tgrdTable_, &QTableView::doubleClicked, this, &frmSceltaViste::Apri);

    cmdApri_ = new QPushButton("Apri", this);
    cmdApri_->setObjectName("cmdComando");
    cmdApri_->setDefault(true);
    // Stays disabled until ListRecords selects a first row, so an empty list cannot be confirmed
    // with the button.
    cmdApri_->setEnabled(false);
    connect(cmdApri_, &QPushButton::clicked, this, &frmSceltaViste::Apri);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    lblStatus_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblStatus_->setTextFormat(Qt::PlainText);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdApri_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tgrdTable_, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus_);
    TranslateForm(*this);
}

frmSceltaViste::~frmSceltaViste() = default;

bool frmSceltaViste::Load() {
    HourglassPointer hourglass;
    ViewSettings& view = CurrentView();
    // Values are cleared first, so an empty, failed or refused load leaves no earlier record in
    // the link fields.
    for (ViewField& field : view.ViewFields)
        field.Value = {};
    const std::string viewName = ToText(VL_GetFormLink(0));
    // With no view name nothing is listed and Load still succeeds, leaving the grid empty.
    if (viewName.empty())
        return true;
    // Too many fields is refused before any SQL is built or database opened.
    if (view.ViewFieldCount > MaxViewFields) {
        ReportTooManyFields(viewName);
        VL_SetFormLink(std::string());
        return false;
    }
    if (!ListRecords(view)) {
        VL_SetFormLink(std::string());
        return false;
    }
    return true;
}

bool frmSceltaViste::ListRecords(ViewSettings& view) {
    // Built outside the try block so the catch can put the statement in the report.
    const std::string sql = BuildViewSql(view);
    try {
        const TableEntry& entry = ViewTableEntry(view);
        lblStatus_->setText("   " + Tr("Archivio") + " : " +
                            QString::fromStdString(TableDatabaseLabel(entry)).toUpper());
        RequireNoVariables(view);
        std::unique_ptr<Database> database = OpenTableDatabase(entry, true);
        std::unique_ptr<Recordset> records = database->OpenRecordset(sql, RecordsetType::ReadOnly);
        QStringList captions;
        // Binding is by position: view field k takes column k of the recordset, and caption k
        // heads grid column k.
        for (std::size_t k = 0; k < view.ViewFields.size(); ++k) {
            view.ViewFields[k].Column = records->Field(int(k));
            captions.push_back(Tr(view.ViewFields[k].Caption));
        }
        // Database and recordset move into the model, so they stay open while the grid reads rows
        // through it.
        auto model = std::make_unique<ViewRecordsModel>(std::move(database), std::move(records),
                                                        captions, SystemFormatSettings());
        model->FetchBatch();
        // The model passes to Qt ownership only after FetchBatch returns; if a DbError is thrown
        // before that, the unique_ptr destroys it and model_ keeps its old value.
        model_ = model.release();
        model_->setParent(this);
    } catch (const DbError& error) {
        ReportUnexpected(error.number(), error.what(), sql);
        return false;
    }
    // Reached only on success, so the grid never gets a half-built model.
    tgrdTable_->setModel(model_);
    ArrangeColumns(view);
    if (model_->rowCount() > 0) {
        tgrdTable_->selectRow(0);
        cmdApri_->setEnabled(true);
    }
    return true;
}

void frmSceltaViste::ArrangeColumns(const ViewSettings& view) {
    QHeaderView* header = tgrdTable_->horizontalHeader();
    const int count = int(view.ViewFields.size());
    // For positions 1..count in turn, the column with that DisplayPosition moves to visual slot
    // position-1, which leaves the slots already placed in front untouched. With positions {2,1},
    // column 1 first goes to slot 0, then column 0 goes to slot 1. Columns whose position is
    // outside 1..count end up after the placed ones.
    for (int position = 1; position <= count; ++position) {
        for (int column = 0; column < count; ++column) {
            if (view.ViewFields[std::size_t(column)].DisplayPosition == position)
                header->moveSection(header->visualIndex(column), position - 1);
        }
    }
    // Hidden by logical index, so this step does not depend on the reordering above.
    for (int column = 0; column < count; ++column)
        tgrdTable_->setColumnHidden(column, !view.ViewFields[std::size_t(column)].Visible);
    tgrdTable_->resizeColumnsToContents();
}

void frmSceltaViste::Apri() {
    const QModelIndex current = tgrdTable_->currentIndex();
    // Enter in the grid reaches here regardless of the button, so the disabled button also stands
    // for "no rows listed".
    if (!model_ || !current.isValid() || !cmdApri_->isEnabled())
        return;
    const std::vector<Variant>& row = model_->Row(current.row());
    // The status is "C" before the fields are filled; fields beyond the row's length get an empty
    // Variant.
    VL_SetFormLink(std::string("C"));
    std::vector<ViewField>& fields = CurrentView().ViewFields;
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k].Value = k < row.size() ? row[k] : Variant{};
    // Set before accept, because accept goes through done, which clears the link unless a choice
    // was made.
    chosen_ = true;
    accept();
}

void frmSceltaViste::done(int result) {
    // Without "Apri" the link status must not keep the caller's text, or the
    // caller would take the window's closing for a choice.
    if (!chosen_)
        VL_SetFormLink(std::string());
    QDialog::done(result);
}

bool frmSceltaViste::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tgrdTable_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here so the grid does not also act on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Apri();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
