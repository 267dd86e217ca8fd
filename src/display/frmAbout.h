#pragma once

#include <QDialog>

class QLabel;

namespace tv {

// The about window: program title, version and whom to ask for help.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent);

    QLabel* lblVersion() const { return lblVersion_; }

private:
    QLabel* lblVersion_ = nullptr;
};

} // namespace tv
