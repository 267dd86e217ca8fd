/*
 * Builds the demo installation, sets its INI language and starts the program through the splash
 * window as a real start does. It then triggers every usable entry of the active trend window's
 * menus, gathering the texts of each window shown. A `ShownTexts` object is shared: `ModalCloser`
 * fills it from modal dialogs, `Walk` fills it from the frame and from top-level windows, and the
 * test adds captured message boxes after the program closes. The closer must exist before `Walk`
 * starts, or the first modal dialog would block the walk. The checks then look for Italian-only
 * texts, rows the run added to the translation table, and named windows that gave no text.
 */
#include "TestFiles.h"
#include "demo/DemoTexts.h"
#include "demo/MakeDemo.h"
#include "display/frmTrend.h"
#include "display/frmTrends.h"
#include "platform/IniFile.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"
#include "shell/ShownMessages.h"
#include "shell/frmStart.h"
#include "shell/frmVLStart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

namespace tv {
namespace {

// Every text a window shows: caption, tool tips, labels, buttons, group
// boxes, tabs, column headings and the entries of its menus.
class ShownTexts {
public:
    // Every descendant widget gives its tool tip plus at most one kind-specific text, since the
    // cast chain stops at the first kind that matches. Menu entries are `QAction`s rather than
    // widgets, so they are gathered in a second, recursive pass.
    void Collect(const std::string& where, QWidget& window) {
        Add(where, window.windowTitle());
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            Add(where, widget->toolTip());
            if (auto* label = qobject_cast<QLabel*>(widget))
                Add(where, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                Add(where, button->text());
            else if (auto* box = qobject_cast<QGroupBox*>(widget))
                Add(where, box->title());
            else if (auto* tabs = qobject_cast<QTabBar*>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    Add(where, tabs->tabText(i));
            else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
                Headings(where, *view);
        }
        for (QAction* action : window.findChildren<QAction*>()) {
            Add(where, action->text());
            Add(where, action->toolTip());
        }
    }

    // Blank or whitespace-only texts are skipped. The multimap keeps one entry per occurrence, so
    // a text seen in three windows is reported with all three places.
    void Add(const std::string& where, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts_.emplace(text.toStdString(), where);
    }

    // Keyed by the shown text; the value is the object name of the window it came from.
    const std::multimap<std::string, std::string>& Texts() const { return texts_; }

private:
    // A view without a model gives no headings, because the loop condition tests `model` before
    // `columnCount()`. Only horizontal headers are read.
    void Headings(const std::string& where, QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        for (int i = 0; model && i < model->columnCount(); ++i)
            Add(where, model->headerData(i, Qt::Horizontal).toString());
    }

    std::multimap<std::string, std::string> texts_;
};

// Collects and closes every modal window as soon as it is shown.
class ModalCloser {
public:
    // The timer fires every 20 ms. A modal dialog's `exec()` runs a nested event loop that still
    // delivers these timeouts, so `Poll` runs while `trigger()` is blocked inside the dialog.
    explicit ModalCloser(ShownTexts& texts) : texts_(texts) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
    }

private:
    // The texts are collected before the window goes, under its object name. Rejecting a `QDialog`
    // ends its `exec()`; any other modal widget is only closed.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        texts_.Collect(modal->objectName().toStdString(), *modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // Only a reference is held, so the `ShownTexts` object must outlive this closer.
    ShownTexts& texts_;
    QTimer timer_;
};

// The demo installation set to English, started as the program starts.
class EnglishWalk : public ::testing::Test {
protected:
    // `MakeDemo`'s progress output is written to a local stream and discarded. `WriteIniValue`
    // must return false for setup to continue.
    void SetUp() override {
        std::ostringstream out;
        MakeDemo({home.string(), false, 0, 1}, out);
        ASSERT_FALSE(WriteIniValue("Multilanguage", "Language", "0", Ini()));
    }

    std::string Ini() const { return (home / "trendview.INI").string(); }

    // Returns the translation table's row count as text. Comparing the count before and after the
    // run reveals rows the program added while running.
    std::string Texts() const {
        return test::QueryText((home / "Database" / "Multilanguage.mdb").string(),
                               "SELECT COUNT(*) FROM MultiLanguage");
    }

    // Joins the `Italiano` column of every row whose rowid is above the earlier count, separated
    // by " | ", to list the added rows in a failure message.
    std::string AddedTexts(const std::string& rowsBefore) const {
        return test::QueryText(
            (home / "Database" / "Multilanguage.mdb").string(),
            "SELECT group_concat(Italiano, ' | ') FROM MultiLanguage WHERE rowid > " + rowsBefore);
    }

    // Opens every window of the active trend window's menus and the frame's
    // toolbar, gathering their texts.
    void Walk(frmTrends& frame, frmTrend& window) {
        texts.Collect("frmTrends", frame);
        texts.Collect("frmTrend", window);
        std::set<QWidget*> seen;
        // Entries that open sub-menus are skipped, because their own entries are already in the
        // list. Entries that would end the walk are skipped as well.
        for (QAction* action : MenuEntries(window)) {
            if (!action->isEnabled() || !action->isVisible() || action->menu() ||
                action->isSeparator() || Leaves(action))
                continue;
            action->trigger();
            // The wait lets the triggered window show and lets the closer's timer dismiss any
            // modal dialog.
            QTest::qWait(30);

            // `insert(...).second` is true only the first time a window is seen, so a window that
            // stays open is collected once. The frame itself is collected again here under its
            // object name.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && seen.insert(top).second)
                    texts.Collect(top->objectName().toStdString(), *top);
        }
    }

    // The entries of the window's menus, sub-menus included.
    static QList<QAction*> MenuEntries(const frmTrend& window) {
        QList<QAction*> entries;
        // `findChildren` is recursive, so entries of sub-menus are included.
        for (QMenu* menu : window.mnuMain())
            entries += menu->findChildren<QAction*>();
        return entries;
    }

    // Entries that end the session or close the window under walk.
    static bool Leaves(const QAction* action) {
        // Mnemonic `&` markers are removed first, so a text written as "E&xit" still matches
        // "Exit". The Italian words are matched too, because an untranslated entry would still
        // read in Italian.
        const QString text = QString(action->text()).remove('&');
        return text.contains("Exit") || text.contains("Close") || text.contains("Esci") ||
               text.contains("Chiudi");
    }

    test::TempDir temp;
    std::filesystem::path home = temp.Path() / "demo";
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
    ShownTexts texts;
};

TEST_F(EnglishWalk, EveryWindowAndMessageIsInEnglish) {
    // Taken before the program starts, so any rows the run adds show up as a difference.
    const std::string rowsBefore = Texts();
    {
        StartOptions options;
        options.ProgramPath = (home / "trendview").string();
        options.PauseMs = 0;
        options.CommandLine = "1";
        frmVLStart splash(options);
        // `Load` must succeed before the window is shown and activated. After that, the start
        // window, its frame and the active trend window must each exist.
        ASSERT_TRUE(splash.Load());
        splash.show();
        splash.Activate();
        ASSERT_NE(splash.StartWindow(), nullptr);
        frmTrends* frame = splash.StartWindow()->Frame();
        ASSERT_NE(frame, nullptr);
        frmTrend* window = frame->ActiveTrendWindow();
        ASSERT_NE(window, nullptr);
        // Created inside the block, so its timer stops when the block ends, before the texts are
        // checked.
        ModalCloser closer(texts);
        Walk(*frame, *window);
        frame->close();
        QTest::qWait(50);
        EXPECT_TRUE(splash.Unloaded());
    }
    // Message boxes are captured by `ShownMessages` rather than found as windows, so they are
    // added here under one shared name.
    for (const ShownMessages::Shown& shown : messages.shown) {
        texts.Add("message box", QString::fromStdString(shown.title));
        texts.Add("message box", QString::fromStdString(shown.text));
    }
    // Only Italian texts that differ from their English version count. A word that is the same in
    // both languages proves nothing.
    std::set<std::string> italianOnly;
    for (const Translation& text : DemoTranslations())
        if (text.italian != text.english)
            italianOnly.insert(text.italian);
    for (const auto& [text, where] : texts.Texts()) {
        EXPECT_EQ(text.find("<<<"), std::string::npos) << where << ": " << text;
        EXPECT_FALSE(italianOnly.count(text)) << where << " shows Italian: " << text;
    }
    // An unchanged row count means no shown text was missing from the table. If the count changed,
    // the failure message lists the added Italian texts.
    EXPECT_EQ(Texts(), rowsBefore)
        << "missing from the translation table: " << AddedTexts(rowsBefore);
    // Each listed window must have contributed at least one text. A window that was never reached,
    // or that showed nothing, fails the test.
    std::set<std::string> windows;
    for (const auto& [text, where] : texts.Texts())
        windows.insert(where);
    for (const char* window :
         {"frmTrends", "frmTrend", "frmValues", "frmLegendaFasi", "frmViewInfo", "frmSceltaViste",
          "frmAbout", "frmPTrend", "frmTrendStorici", "message box"})
        EXPECT_TRUE(windows.count(window)) << window << " was not walked";
}

} // namespace
} // namespace tv
