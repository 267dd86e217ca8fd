/*
 * Builds a top-level window that lists the samples of one trend window in a read-only table. Load
 * checks that the slot is in use, calls HoldSlotSamples and titles the window. It then wraps a
 * ValuesTable, built from the window state, the shared buffers, the minimum frequency and the
 * format settings, in a model owned by the window. FitColumns sizes each column from its caption
 * and the first row. "&Stampa" opens the print window owned by this one, "&Esci" closes it, and
 * WA_DeleteOnClose destroys it on closing.
 */
#include "sidewindows/frmValues.h"

#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "shell/TranslateForm.h"
#include "shell/TranslateQt.h"
#include "sidewindows/ValuesTableModel.h"
#include "sidewindows/frmPTrend.h"
#include "trenddata/ItemValues.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

frmValues::frmValues(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmValues");
    // ShowValues allocates the window with new and keeps no pointer, so closing must delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 520);

    pnlBackground_ = new QFrame(this);
    lblLabel2_ = new QLabel(pnlBackground_);
    lblLabel2_->setObjectName("lblLabel2");
    QFont bold = lblLabel2_->font();
    bold.setBold(true);
    lblLabel2_->setFont(bold);
    auto* background = new QHBoxLayout(pnlBackground_);
    background->addWidget(lblLabel2_);

    tgrdTable_ = new QTableView(this);
    tgrdTable_->setObjectName("tgrdTable");
    tgrdTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tgrdTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tgrdTable_->verticalHeader()->setDefaultSectionSize(20);

    pnlCommand_ = new QFrame(this);
    auto* commands = new QHBoxLayout(pnlCommand_);
    commands->addStretch();
    const char* captions[] = {"&Stampa", "&Esci"};
    for (std::size_t i = 0; i < cmdComando_.size(); ++i) {
        cmdComando_[i] = new QPushButton(captions[i], pnlCommand_);
        cmdComando_[i]->setObjectName(QString("cmdComando%1").arg(i));
        commands->addWidget(cmdComando_[i]);
    }
    connect(cmdComando_[0], &QPushButton::clicked, this, [this] { ShowPrintPreview(this); });
    connect(cmdComando_[1], &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlBackground_);
    layout->addWidget(tgrdTable_, 1);
    layout->addWidget(pnlCommand_);
    TranslateForm(*this);
}

void frmValues::Load(std::int16_t slot) {
    // An unused slot leaves the window untitled and without a model.
    if (!WindowInUse(Env().Trends, slot))
        return;
    // Runs before the buffers are read, so the table is built from this slot's samples.
    HoldSlotSamples(slot);
    Environment& env = Env();
    const TrendWindowState& state = env.Trends.TrendWindows[static_cast<std::size_t>(slot)];
    setWindowTitle(Tr("Trend n.") + " " + QString::number(slot) + " - " +
                   QString::fromStdString(state.TrendName));
    lblLabel2_->setText(Tr("Trend") + " " + QString::fromStdString(env.Config.AppTitle) + " " +
                        Tr("- Vista") + " <" + QString::fromStdString(state.TrendName) + ">");
    auto table =
        std::make_unique<ValuesTable>(state, env.Buffers, env.App.MinFreq, SystemFormatSettings());
    // Parented to the window, so the model and its table are freed with it.
    model_ = new ValuesTableModel(std::move(table), this);
    tgrdTable_->setModel(model_);
    FitColumns();
}

// Each column as wide as its caption or its first row, whichever is wider:
// measuring every row of a month would cost more than the table itself.
void frmValues::FitColumns() {
    const QFontMetrics header(tgrdTable_->horizontalHeader()->font());
    const QFontMetrics cells(tgrdTable_->font());
    // A 60-pixel caption over an 84-pixel first cell gives a column 100 pixels wide.
    constexpr int Padding = 16;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString caption =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString first =
            model_->rowCount() > 0
                ? model_->data(model_->index(0, column), Qt::DisplayRole).toString()
                : QString();
        tgrdTable_->setColumnWidth(
            column,
            std::max(header.horizontalAdvance(caption), cells.horizontalAdvance(first)) + Padding);
    }
}

void ShowValues(QWidget* owner, std::int16_t slot) {
    // Checked here as well, so no window is created for a slot without a trend.
    if (!WindowInUse(Env().Trends, slot))
        return;
    // Parented to the owner's top-level window, so it is deleted along with that window.
    auto* form = new frmValues(owner != nullptr ? owner->window() : nullptr);
    form->Load(slot);
    form->show();
}

} // namespace tv
