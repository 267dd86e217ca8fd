#include "display/frmTrends.h"

#include "shell/Environment.h"
#include "shell/Translate.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

namespace tv {

frmTrends::frmTrends() {
    setObjectName("frmTrends");
    setAttribute(Qt::WA_DeleteOnClose, false);
    mdiArea_ = new QMdiArea(this);
    setCentralWidget(mdiArea_);
    QMenu* file = menuBar()->addMenu(QString::fromStdString(Translate("&File ")));
    file->addAction(QString::fromStdString(Translate("&Nuova vista")));
    file->addSeparator();
    QAction* exit = file->addAction(QString::fromStdString(Translate("&Esci")));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void frmTrends::Load() {
    setWindowTitle(QString::fromStdString(Env().Config.AppTitle));
    showMaximized();
}

void frmTrends::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    emit unloaded();
}

} // namespace tv
