/*
 * Builds the about dialog as a column of centred labels: the program title in 14-point bold, an
 * optional second title, the version, then two fixed lines and an OK button. The visible texts
 * pass through Tr. The dialog deletes itself when it closes, and lblVersion_ is kept so that the
 * version label can be reached after construction.
 */
#include "display/frmAbout.h"

#include "Version.h"
#include "display/ImageList.h"
#include "shell/Environment.h"
#include "shell/TranslateQt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

QLabel* AddLabel(QVBoxLayout* layout, const QString& text, int pointSize, bool bold) {
    // The label is created without a parent; adding it to the layout, which belongs to the dialog,
    // makes the dialog its owner.
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    // When the dialog is closed, including by accept, Qt deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    const Environment& env = Env();
    // An empty configured title falls back to "trendview" for both the title bar and the heading.
    const std::string title = env.Config.AppTitle.empty() ? "trendview" : env.Config.AppTitle;
    setWindowTitle("About " + QString::fromStdString(title));
    setWindowIcon(ImageListPicture("new"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(24, 20, 24, 16);
    AddLabel(layout, QString::fromStdString(title), 14, true);
    // The second title line appears only when one is configured.
    if (!env.StartUp.ProgramTitle2.empty())
        AddLabel(layout, QString::fromStdString(env.StartUp.ProgramTitle2), 10, false);
    lblVersion_ = AddLabel(layout, Tr("Versione") + " " + TRENDVIEW_VERSION, 10, false);
    lblVersion_->setObjectName("lblVersion");
    layout->addSpacing(8);
    AddLabel(layout, Tr("trendview - visualizzazione dei dati storici di processo"), 9, false);
    AddLabel(layout, Tr("Per assistenza rivolgersi al responsabile dell'automazione d'impianto"), 9,
             false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("&OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tv
