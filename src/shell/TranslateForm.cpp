/*
 * Translates the texts of a window, its child widgets and its actions in one pass.
 * TranslateWidgetTexts first marks the sub-windows' system-menu actions as visited. It then
 * translates the title, the window itself, each descendant widget by its kind, and finally every
 * descendant action. The visited set means each action is translated once, even when it is reached
 * through several widgets. TranslateForm does this with the process's translator.
 */
#include "shell/TranslateForm.h"

#include "shell/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace tv {

namespace {

class FormTranslator {
public:
    // The translator is held by reference, so it must outlive this object; TranslateWidgetTexts
    // keeps both within one call.
    explicit FormTranslator(const TextTranslator& translate) : translate_(translate) {}

    // The system menu of a sub-window carries the window system's own texts.
    void LeaveSystemMenus(QWidget& window) {
        QList<QMdiSubWindow*> windows = window.findChildren<QMdiSubWindow*>();
        // findChildren does not include the object itself, so a sub-window passed in as the window
        // is added by hand.
        if (auto* self = qobject_cast<QMdiSubWindow*>(&window))
            windows.append(self);
        for (const QMdiSubWindow* sub : windows)
            if (const QMenu* menu = sub->systemMenu())
                for (QAction* action : menu->actions())
                    visited_.insert(action);
    }

    QString Text(const QString& text) const {
        // Texts without a letter, such as "", "..." or "12:00", are kept as they are and never
        // reach the translator.
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            return text;
        return QString::fromStdString(translate_(text.toStdString()));
    }

    void Widget(QWidget& widget) {
        // A tool button with a default action is skipped entirely; that action is translated once,
        // through Action.
        if (const auto* tool = qobject_cast<QToolButton*>(&widget); tool && tool->defaultAction())
            return; // it shows its action's texts
        widget.setToolTip(Text(widget.toolTip()));
        for (QAction* action : widget.actions())
            Action(*action);
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            // An empty label text is left alone, because QLabel::setText would clear any picture
            // the label shows.
            if (!label->text().isEmpty())
                label->setText(Text(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            button->setText(Text(button->text()));
        else if (auto* box = qobject_cast<QGroupBox*>(&widget))
            box->setTitle(Text(box->title()));
        else if (auto* edit = qobject_cast<QLineEdit*>(&widget))
            edit->setPlaceholderText(Text(edit->placeholderText()));
        else if (auto* tabs = qobject_cast<QTabBar*>(&widget))
            Tabs(*tabs);
        else if (auto* combo = qobject_cast<QComboBox*>(&widget))
            Combo(*combo);
        else if (auto* table = qobject_cast<QTableWidget*>(&widget))
            TableHeaders(*table);
        else if (auto* tree = qobject_cast<QTreeWidget*>(&widget))
            TreeHeaders(*tree);
        else if (auto* status = qobject_cast<QStatusBar*>(&widget))
            StatusBar(*status);
    }

    // An action's tool tip is its text unless one was given. A tool tip that
    // reads as the text follows the translated text; one of its own is
    // translated by itself.
    void Action(QAction& action) {
        if (visited_.contains(&action) || action.text().isEmpty())
            return;
        visited_.insert(&action);
        const QString text = action.text();
        const QString toolTip = action.toolTip();
        action.setText(Text(text));
        // The comparison uses the text from before translation. With "&Open..." and no tool tip of
        // its own, Qt shows "Open", so the tool tip becomes the shown form of the translated text.
        if (toolTip == ShownText(text))
            action.setToolTip(ShownText(action.text()));
        else
            action.setToolTip(Text(toolTip));
    }

private:
    // What Qt shows of an action's text as its tool tip.
    static QString ShownText(QString text) {
        // "&Save..." becomes "Save": the ampersands and a trailing "..." are removed.
        text.remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1String("...")))
            text.chop(3);
        return text.trimmed();
    }

    void Tabs(QTabBar& tabs) {
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setTabText(i, Text(tabs.tabText(i)));
            tabs.setTabToolTip(i, Text(tabs.tabToolTip(i)));
        }
    }

    void Combo(QComboBox& combo) {
        for (int i = 0; i < combo.count(); ++i)
            combo.setItemText(i, Text(combo.itemText(i)));
    }

    void TableHeaders(QTableWidget& table) {
        // Only horizontal header items are translated, and columns without one are skipped.
        for (int i = 0; i < table.columnCount(); ++i)
            if (QTableWidgetItem* item = table.horizontalHeaderItem(i))
                item->setText(Text(item->text()));
    }

    void TreeHeaders(QTreeWidget& tree) {
        QTreeWidgetItem* header = tree.headerItem();
        // A tree with no header item is left untouched.
        for (int i = 0; header && i < header->columnCount(); ++i)
            header->setText(i, Text(header->text(i)));
    }

    void StatusBar(QStatusBar& status) {
        // Only the message shown at this moment is translated. Widgets placed on the bar are
        // reached as children of the window.
        if (!status.currentMessage().isEmpty())
            status.showMessage(Text(status.currentMessage()));
    }

    const TextTranslator& translate_;
    QSet<QAction*> visited_;
};

} // namespace

void TranslateWidgetTexts(QWidget& window, const TextTranslator& translate) {
    FormTranslator form(translate);
    form.LeaveSystemMenus(window);
    window.setWindowTitle(form.Text(window.windowTitle()));
    form.Widget(window);
    // findChildren searches recursively by default, so every descendant is visited, not only
    // direct children.
    for (QWidget* widget : window.findChildren<QWidget*>())
        form.Widget(*widget);
    // Actions that belong to no widget are reached here; those already done are skipped through
    // the visited set.
    for (QAction* action : window.findChildren<QAction*>())
        form.Action(*action);
}

void TranslateForm(QWidget& window) {
    // Translate is called for each text, so whichever translator is installed at that moment is
    // the one used.
    TranslateWidgetTexts(window, [](const std::string& text) { return Translate(text); });
}

} // namespace tv
