#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace tv {

class ViewRecordsModel;
struct ViewSettings;

// "Seleziona vista": the modal list of the records of the view in force
// (CurrentView(), read for form link 0), from which the operator picks one.
// "Apri" (or a double click, or Enter) sets the link status to "C" and the
// view's link fields to the chosen record's values; closing the window any
// other way sets the link status to "" and leaves the link fields empty.
class frmSceltaViste : public QDialog {
    Q_OBJECT

public:
    explicit frmSceltaViste(QWidget* parent = nullptr);
    ~frmSceltaViste() override;

    // Connects the view's database and lists its records. False when the
    // view cannot be listed: the failure has been reported to the user and
    // the window is not to be shown.
    bool Load();

    QTableView* tgrdTable() const { return tgrdTable_; }
    QPushButton* cmdApri() const { return cmdApri_; }
    QLabel* lblStatus() const { return lblStatus_; }
    ViewRecordsModel* Records() const { return model_; }

public slots:
    void Apri();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ListRecords(ViewSettings& view);
    void ArrangeColumns(const ViewSettings& view);

    QTableView* tgrdTable_ = nullptr;
    QPushButton* cmdApri_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    ViewRecordsModel* model_ = nullptr;
    bool chosen_ = false;
};

} // namespace tv
