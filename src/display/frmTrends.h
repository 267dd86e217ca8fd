#pragma once

#include <QMainWindow>

class QMdiArea;

namespace tv {

// The multiple-document frame that holds the trend windows. Closing it takes
// the whole program down.
class frmTrends : public QMainWindow {
    Q_OBJECT

public:
    frmTrends();

    void Load();
    QMdiArea* MdiArea() const { return mdiArea_; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* mdiArea_ = nullptr;
};

} // namespace tv
