/*
 * Builds the frame's fixed toolbar. Sixteen 1-based slots hold buttons and separators, kept in
 * buttons_, and each slot's image key is kept in images_; slot 0 stays empty. Every button's
 * triggered signal emits ButtonClick with that button's own index. The accessors go through
 * Button, which throws std::out_of_range for any index outside 1..16. Trapped reports that
 * exception as a subscript error.
 */
#include "display/Toolbar.h"

#include "display/ImageList.h"

#include <QAction>
#include <QToolButton>

#include <stdexcept>

namespace tv {

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName("Toolbar1");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The indexes fill each of the slots 1..16 exactly once and must match the ToolbarButton
    // values; separators take their own slots, so the numbering counts them.
    AddButton(1, "Apri nuova vista", "new");
    AddButton(2, "Stampa vista corrente", "print");
    AddSeparator(3);
    AddButton(4, "Copia", "copy");
    AddSeparator(5);
    AddButton(6, "Imposta Periodo Vista", "time");
    AddButton(7, "Importa Trend Storici", "nostorici");
    AddButton(8, "Tempo Reale", "red");
    AddSeparator(9);
    AddButton(10, "Attiva righello", "ruler");
    AddButton(11, "Attiva Zoom", "zoom");
    AddSeparator(12);
    AddButton(13, "Mostra Tabella Valori", "tab");
    AddButton(14, "Mostra Legenda", "legenda");
    AddSeparator(15);
    AddButton(16, "Esci dal programma", "exit");

    // The first button also carries its name beside the picture.
    buttons_[BtnNewView]->setText("Nuova vista");
    // If the action's widget is missing or is not a QToolButton, the button gets its text but
    // keeps the icon-only style.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(buttons_[BtnNewView])))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void Toolbar::AddButton(int index, const std::string& toolTip, const std::string& image) {
    QAction* action = addAction(QString::fromStdString(toolTip));
    action->setObjectName(QString("Toolbar1_%1").arg(index));
    action->setToolTip(QString::fromStdString(toolTip));
    // The index is captured by value, so each button reports its own number.
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    buttons_[static_cast<size_t>(index)] = action;
    // This comes after the action is stored because SetImage finds it through Button(index).
    SetImage(index, image);
}

void Toolbar::AddSeparator(int index) {
    buttons_[static_cast<size_t>(index)] = addSeparator();
}

QAction* Toolbar::Button(int index) const {
    if (index < 1 || index > ButtonCount)
        throw std::out_of_range("toolbar button " + std::to_string(index));
    return buttons_[static_cast<size_t>(index)];
}

bool Toolbar::IsSeparator(int index) const {
    return Button(index)->isSeparator();
}

void Toolbar::SetEnabled(int index, bool enabled) {
    Button(index)->setEnabled(enabled);
}

void Toolbar::SetEnabled(int first, int last, bool enabled) {
    // A range covers the separators inside it as well. Every index is checked, so a range that
    // runs outside 1..16 throws partway through, and a range with first greater than last changes
    // nothing.
    for (int index = first; index <= last; ++index)
        SetEnabled(index, enabled);
}

bool Toolbar::IsEnabled(int index) const {
    return Button(index)->isEnabled();
}

const std::string& Toolbar::Image(int index) const {
    // This call only checks the range; its result is not used. A slot that never had an image set
    // returns an empty key.
    Button(index);
    return images_[static_cast<size_t>(index)];
}

void Toolbar::SetImage(int index, const std::string& key) {
    Button(index)->setIcon(ImageListPicture(key));
    images_[static_cast<size_t>(index)] = key;
}

} // namespace tv
