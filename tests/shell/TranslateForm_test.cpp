/*
 * Tests that TranslateWidgetTexts walks a window and its child controls and replaces every visible
 * text through the callback it is given. The callback here records each text it is asked for and
 * returns it with an "EN " prefix, so each result shows whether a text went through it. Texts the
 * operator types, empty combo items and texts that are only a number are left alone and never
 * asked. The final count checks that no text is asked twice.
 */
#include "shell/TranslateForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// A window with one control of each role, its texts in the program's language.
struct RoleWindow {
    // Every control is created with the window as parent, so the walk reaches it as a child and
    // the window deletes it with itself.
    RoleWindow() {
        window.setWindowTitle("Finestra");
        label = new QLabel("Etichetta", &window);
        button = new QPushButton("Bottone", &window);
        button->setToolTip("Suggerimento");
        check = new QCheckBox("Casella", &window);
        option = new QRadioButton("Opzione", &window);
        group = new QGroupBox("Gruppo", &window);
        edit = new QLineEdit("dato dell'operatore", &window);
        edit->setPlaceholderText("Richiesta");
        edit->setToolTip("Testo");
        tabs = new QTabBar(&window);
        tabs->addTab("Scheda");
        tabs->setTabToolTip(0, "Scheda suggerita");
        combo = new QComboBox(&window);
        // The empty middle item checks that an empty text is skipped rather than passed to the
        // callback.
        combo->addItems({"Uno", "", "Tre"});
        table = new QTableWidget(1, 1, &window);
        table->setHorizontalHeaderLabels({"Colonna"});
        tree = new QTreeWidget(&window);
        tree->setHeaderLabels({"Ramo"});
        status = new QStatusBar(&window);
        status->showMessage("Pronto");
        // The menu is parented to the window, not put in a menu bar, so only the child walk can
        // find it.
        menu = new QMenu("&Menu", &window);
        entry = menu->addAction("&Voce");
        tipped = menu->addAction("Altra");
        tipped->setToolTip("Consiglio");
        auto* toolbar = new QToolBar(&window);
        tool = toolbar->addAction("Strumento");
        plainTool = new QToolButton(&window);
        plainTool->setText("Pulsante");
        // A text made of digits and a colon counts as a number and must come back unchanged.
        number = new QLabel("12:30", &window);
    }

    QWidget window;
    QLabel* label;
    QPushButton* button;
    QCheckBox* check;
    QRadioButton* option;
    QGroupBox* group;
    QLineEdit* edit;
    QTabBar* tabs;
    QComboBox* combo;
    QTableWidget* table;
    QTreeWidget* tree;
    QStatusBar* status;
    QMenu* menu;
    QAction* entry;
    QAction* tipped;
    QAction* tool;
    QToolButton* plainTool;
    QLabel* number;
};

TEST(TranslateForm, TranslatesEveryRoleOnce) {
    RoleWindow form;
    std::vector<std::string> asked;
    TranslateWidgetTexts(form.window, [&](const std::string& text) {
        asked.push_back(text);
        return "EN " + text;
    });
    EXPECT_EQ(form.window.windowTitle(), "EN Finestra");
    EXPECT_EQ(form.label->text(), "EN Etichetta");
    EXPECT_EQ(form.button->text(), "EN Bottone");
    EXPECT_EQ(form.button->toolTip(), "EN Suggerimento");
    EXPECT_EQ(form.check->text(), "EN Casella");
    EXPECT_EQ(form.option->text(), "EN Opzione");
    EXPECT_EQ(form.group->title(), "EN Gruppo");
    // The line edit's own text is operator data and stays as typed; only its placeholder and
    // tooltip are translated.
    EXPECT_EQ(form.edit->text(), "dato dell'operatore");
    EXPECT_EQ(form.edit->placeholderText(), "EN Richiesta");
    EXPECT_EQ(form.edit->toolTip(), "EN Testo");
    EXPECT_EQ(form.tabs->tabText(0), "EN Scheda");
    EXPECT_EQ(form.tabs->tabToolTip(0), "EN Scheda suggerita");
    EXPECT_EQ(form.combo->itemText(0), "EN Uno");
    EXPECT_EQ(form.combo->itemText(1), "");
    EXPECT_EQ(form.combo->itemText(2), "EN Tre");
    EXPECT_EQ(form.table->horizontalHeaderItem(0)->text(), "EN Colonna");
    EXPECT_EQ(form.tree->headerItem()->text(0), "EN Ramo");
    EXPECT_EQ(form.status->currentMessage(), "EN Pronto");
    // Mnemonic ampersands reach the callback as they stand, so "&Menu" comes back as "EN &Menu".
    EXPECT_EQ(form.menu->title(), "EN &Menu");
    EXPECT_EQ(form.entry->text(), "EN &Voce");
    // The entry has no tooltip of its own; Qt derives it from the action text with the & removed,
    // so it follows the translated text.
    EXPECT_EQ(form.entry->toolTip(), "EN Voce");
    EXPECT_EQ(form.tipped->toolTip(), "EN Consiglio");
    EXPECT_EQ(form.tool->text(), "EN Strumento");
    EXPECT_EQ(form.plainTool->text(), "EN Pulsante");
    EXPECT_EQ(form.number->text(), "12:30");
    // Twenty-two distinct texts in all; the untranslated edit text, the empty item and "12:30" add
    // nothing.
    EXPECT_EQ(asked.size(), 22u) << "each text once; empty items and numbers are not asked";
}

} // namespace
} // namespace tv
