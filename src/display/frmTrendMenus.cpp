/*
 * Builds the six menus that the frame's menu bar shows while this window is active, in the order
 * of mnuMain_: file, edit, time options, view, windows and help. Each entry, separator or submenu
 * action goes into a fixed index of its array, so some indices stay null (File 1 to 3, Options 0
 * to 3, 5 and 6); the accessors' at() guards only the array bounds. Only the indices listed in
 * each connect loop reach the click handlers, which get that same index, so the handlers depend on
 * this numbering. Every menu is created with this window as its Qt parent.
 */
#include "display/frmTrend.h"
#include "trenddata/SpreadsheetExport.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tv {

namespace {

// Adds an entry at the end of the menu; the caption is read as UTF-8.
QAction* AddEntry(QMenu* menu, const std::string& caption) {
    return menu->addAction(QString::fromStdString(caption));
}

// An entry kept in the menu but neither shown nor usable.
void Hide(QAction* entry) {
    // Both calls are needed: hidden alone would still leave the entry usable through a shortcut,
    // disabled alone would still show it.
    entry->setVisible(false);
    entry->setEnabled(false);
}

} // namespace

void frmTrend::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildOptionsMenu();
    BuildViewMenu();
    BuildWindowMenu();
    BuildHelpMenu();
}

void frmTrend::BuildFileMenu() {
    QMenu* menu = mnuMain_[0] = new QMenu("&File", this);
    mnuFile_[0] = AddEntry(menu, "&Nuova vista");
    mnuFile_[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Separators fill their own index slots but are never connected, so only clickable indices
    // reach mnuFile_Click.
    mnuFile_[4] = menu->addSeparator();
    mnuFile_[5] = AddEntry(menu, "&Chiudi vista");
    mnuFile_[5]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuFile_[6] = AddEntry(menu, "Chiudi &tutte le viste");
    mnuFile_[7] = menu->addSeparator();
    mnuFile_[8] = AddEntry(menu, "Stam&pa vista corrente");
    mnuFile_[9] = AddEntry(menu, "&Imposta stampante");
    Hide(mnuFile_[9]);
    mnuFile_[10] = menu->addSeparator();
    // The submenu's own action takes index 11; its two entries live outside the array and call
    // smnuLanguage_Click with true for English and false for Italian.
    QMenu* language = menu->addMenu("Cambia lingua");
    mnuFile_[11] = language->menuAction();
    smnuEnglish_ = AddEntry(language, "English");
    smnuItalian_ = AddEntry(language, "Italiano");
    mnuFile_[12] = menu->addSeparator();
    mnuFile_[13] = AddEntry(menu, "&Esci");
    for (int index : {0, 5, 6, 8, 13})
        connect(mnuFile(index), &QAction::triggered, this, [this, index] { mnuFile_Click(index); });
    connect(smnuEnglish_, &QAction::triggered, this, [this] { smnuLanguage_Click(true); });
    connect(smnuItalian_, &QAction::triggered, this, [this] { smnuLanguage_Click(false); });
}

void frmTrend::BuildEditMenu() {
    QMenu* menu = mnuMain_[1] = new QMenu("&Modifica", this);
    // The submenu is hidden through its action at index 0, yet its four format entries stay
    // connected and send 0 to 3 to mnuCFmt_Click.
    QMenu* clipboard = menu->addMenu("Copia su &Clipboard");
    mnuEdit_[0] = clipboard->menuAction();
    const std::array<const char*, 4> formats{"Testo (TXT)", "Bitmap (BMP)", "Metafile (WMF)",
                                             "Device Independent Bitmap (DIB)"};
    for (size_t i = 0; i < formats.size(); ++i) {
        mnuCFmt_[i] = AddEntry(clipboard, formats[i]);
        connect(mnuCFmt_[i], &QAction::triggered, this,
                [this, i] { mnuCFmt_Click(static_cast<int>(i)); });
    }
    Hide(mnuEdit_[0]);
    mnuEdit_[1] = AddEntry(menu, "Copia su &Excel");
    // The lambda captures nothing, since the export is called without this window.
    connect(mnuEdit_[1], &QAction::triggered, this, [] { SpreadsheetExport(); });
}

void frmTrend::BuildOptionsMenu() {
    QMenu* menu = mnuMain_[2] = new QMenu("&Opzioni tempo", this);
    mnuOpt_[4] = AddEntry(menu, "Impostazione &periodo vista");
    mnuOpt_[7] = menu->addSeparator();
    // Checkable, so the entry shows the mode's state; a click sends index 8 to mnuOpt_Click, and
    // the same holds for index 13 below.
    mnuOpt_[8] = AddEntry(menu, "Modalita' &Real-Time");
    mnuOpt_[8]->setCheckable(true);
    mnuOpt_[9] = menu->addSeparator();
    mnuOpt_[10] = AddEntry(menu, "&Ieri");
    mnuOpt_[11] = AddEntry(menu, "&Oggi");
    mnuOpt_[12] = menu->addSeparator();
    mnuOpt_[13] = AddEntry(menu, "&Trend Storici");
    mnuOpt_[13]->setCheckable(true);
    for (int index : {4, 8, 10, 11, 13})
        connect(mnuOpt(index), &QAction::triggered, this, [this, index] { mnuOpt_Click(index); });
}

void frmTrend::BuildViewMenu() {
    QMenu* menu = mnuMain_[3] = new QMenu("&Visualizza", this);
    mnuVisual_[0] = AddEntry(menu, "Attiva &Righello");
    mnuVisual_[1] = menu->addSeparator();
    mnuVisual_[2] = AddEntry(menu, "Attiva &Zoom");
    // This entry and the next are enabled by ApplyBand once a zoom has been made.
    mnuVisual_[3] = AddEntry(menu, "&Annulla ultimo zoom");
    mnuVisual_[4] = AddEntry(menu, "Ripristina &dimensioni originali");
    mnuVisual_[5] = menu->addSeparator();
    mnuVisual_[6] = AddEntry(menu, "&Mostra Tabella Valori");
    mnuVisual_[7] = AddEntry(menu, "Mostra &Legenda Fasi");
    for (int index : {0, 2, 3, 4, 6, 7})
        connect(mnuVisual(index), &QAction::triggered, this,
                [this, index] { mnuVisual_Click(index); });
}

void frmTrend::BuildWindowMenu() {
    QMenu* menu = mnuMain_[4] = new QMenu("&Finestre", this);
    mnuWin_[0] = AddEntry(menu, "Sovra&pponi");
    mnuWin_[1] = AddEntry(menu, "Affianca &orizzontale");
    mnuWin_[2] = AddEntry(menu, "Affianca &verticale");
    mnuWin_[3] = AddEntry(menu, "&Disponi icone");
    // Kept at index 3 but hidden; only indices 0 to 2 are connected.
    Hide(mnuWin_[3]);
    for (int index : {0, 1, 2})
        connect(mnuWin(index), &QAction::triggered, this, [this, index] { mnuWin_Click(index); });
}

void frmTrend::BuildHelpMenu() {
    QMenu* menu = mnuMain_[5] = new QMenu("&?", this);
    mnuHelp_ = AddEntry(menu, "&Help");
    mnuInfo_ = AddEntry(menu, "About");
    connect(mnuInfo_, &QAction::triggered, this, &frmTrend::mnuInfo_Click);
}

} // namespace tv
