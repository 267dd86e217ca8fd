/*
 * Lists the archive folder's files, derives the list of dated archives from them, and builds the
 * historical working copy from the archives selected. Load fills filFile, and RiempiListaFile
 * fills lstArchive with each entry's file name under FileNameRole. Ok passes SelectedFiles to
 * CreateHistoricalDb and records Built or Failed before closing. The first activation locks the
 * system keys and done restores them. loading_ stays true until an activation, so earlier double
 * clicks or Enter in the file list do nothing.
 */
#include "sidewindows/frmTrendStorici.h"

#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/SystemKeys.h"
#include "shell/TableList.h"
#include "shell/TranslateQt.h"
#include "trenddata/ArchiveList.h"
#include "trenddata/HistoricalDb.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace tv {

namespace {

constexpr const char* AreaTitle = "Selezione Trend Storici";
constexpr int FileNameRole = Qt::UserRole;

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The message names the file at fault, whatever the engine's text says.
std::string FailureText(const HistoricalDbFailure& failure) {
    // Compares against the bare file name: for "/hist/arc1.dat" a description lacking "arc1.dat"
    // becomes "arc1.dat: <description>".
    const std::string name = std::filesystem::path(failure.file).filename().string();
    if (failure.description.find(name) != std::string::npos)
        return failure.description;
    return name + ": " + failure.description;
}

} // namespace

void RiempiListaFile(const QListWidget& fileList, QListWidget& archiveList) {
    // Cleared first so a second fill does not duplicate entries; ArchiveEntries decides which
    // names become entries.
    archiveList.clear();
    std::vector<std::string> names;
    for (int i = 0; i < fileList.count(); ++i)
        names.push_back(fileList.item(i)->text().toStdString());
    for (const ArchiveEntry& entry : ArchiveEntries(names)) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.text), &archiveList);
        // The file name travels in FileNameRole, so SelectedFiles returns files rather than the
        // shown text.
        item->setData(FileNameRole, QString::fromStdString(entry.fileName));
    }
}

frmTrendStorici::frmTrendStorici(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTrendStorici");
    setWindowTitle(Tr(AreaTitle));
    setModal(true);
    lstArchive_ = new QListWidget(this);
    lstArchive_->setObjectName("lstArchive");
    // MultiSelection lets each click toggle an item, with no modifier keys.
    lstArchive_->setSelectionMode(QAbstractItemView::MultiSelection);
    filFile_ = new QListWidget(this);
    filFile_->setObjectName("filFile");
    filFile_->installEventFilter(this);
    // Routed through filFile_Command so a double click is ignored while loading_ is set.
    connect(filFile_, &QListWidget::itemDoubleClicked, this, [this] { filFile_Command(); });
    const char* captions[] = {"&Ok", "&Annulla"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < cmdComando_.size(); ++i) {
        cmdComando_[i] = new QPushButton(Tr(captions[i]), this);
        cmdComando_[i]->setObjectName(QString("cmdComando%1").arg(i));
        // No button takes Enter as default, so Enter reaches keyPressEvent, which runs Ok.
        cmdComando_[i]->setAutoDefault(false);
        connect(cmdComando_[i], &QPushButton::clicked, this,
                [this, i] { cmdComando_Click(static_cast<int>(i)); });
        buttons->addWidget(cmdComando_[i]);
    }
    auto* lists = new QHBoxLayout;
    lists->addWidget(lstArchive_, 1);
    lists->addWidget(filFile_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(420, 300);
}

void frmTrendStorici::Load() {
    loading_ = true;
    filFile_->clear();
    for (const std::string& name : ArchiveFolderFiles(Env().Config.HistoryPath))
        filFile_->addItem(QString::fromStdString(name));
    RiempiListaFile(*filFile_, *lstArchive_);
    if (filFile_->count() > 0)
        filFile_->setCurrentRow(0);
    else
        cmdComando_[0]->setEnabled(false);
}

std::vector<std::string> frmTrendStorici::SelectedFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < lstArchive_->count(); ++i) {
        const QListWidgetItem* item = lstArchive_->item(i);
        if (item->isSelected())
            files.push_back(item->data(FileNameRole).toString().toStdString());
    }
    return files;
}

void frmTrendStorici::cmdComando_Click(int index) {
    if (index == 0)
        Ok();
    else
        Annulla();
}

// With no archive in the folder only "&Annulla" leaves the window.
void frmTrendStorici::Ok() {
    if (!cmdComando_[0]->isEnabled())
        return;
    // The wait cursor is restored before any error box, so the box is not shown under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<HistoricalDbFailure> failure = CreateHistoricalDb(SelectedFiles());
    QApplication::restoreOverrideCursor();
    // The window closes with Accepted even on failure; the caller tells the two apart through
    // Result().
    outcome_ = failure ? Outcome::Failed : Outcome::Built;
    if (failure)
        ReportError(failure->number, FailureText(*failure), AreaTitle, "frmTrendStorici",
                    "CreateHistoricalDb");
    done(Accepted);
}

// Without a data-log entry there is no mode to leave: the window stays. The
// one who showed the window leaves historical mode, working copy included.
void frmTrendStorici::Annulla() {
    // FindTable gives a negative index when the entry is missing; then Escape, "&Annulla" and the
    // frame's close button all leave the window open.
    if (FindTable("Dorevoz") < 0)
        return;
    outcome_ = Outcome::Cancelled;
    done(Rejected);
}

void frmTrendStorici::filFile_Command() {
    if (!loading_)
        Ok();
}

bool frmTrendStorici::event(QEvent* event) {
    // The keys are locked once, on the first activation, but loading_ is cleared on every
    // activation.
    if (event->type() == QEvent::WindowActivate) {
        if (!activated_) {
            activated_ = true;
            keysLocked_ = true;
            DisableSystemKeys();
        }
        loading_ = false;
    }
    return QDialog::event(event);
}

void frmTrendStorici::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        Ok();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Annulla();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmTrendStorici::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filFile_ && event->type() == QEvent::KeyPress &&
        IsEnter(static_cast<QKeyEvent*>(event))) {
        filFile_Command();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Closing the window by its frame is "&Annulla".
void frmTrendStorici::reject() {
    Annulla();
}

void frmTrendStorici::done(int result) {
    // Both Ok and Annulla close through done, so the keys are restored however the window is left,
    // and only once.
    if (keysLocked_) {
        keysLocked_ = false;
        RestoreSystemKeys();
    }
    QDialog::done(result);
}

frmTrendStorici::Outcome ShowTrendStorici(QWidget* owner) {
    // Lives on the stack: exec blocks until done, and the outcome is read before the window is
    // destroyed.
    frmTrendStorici form(owner);
    form.Load();
    form.exec();
    return form.Result();
}

} // namespace tv
