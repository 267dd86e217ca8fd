#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tv {

// Fills the archive list from the file list: one entry for each file named
// after its date, shown as "dd\mm\yyyy" and carrying its file name, in the
// file list's order.
void RiempiListaFile(const QListWidget& fileList, QListWidget& archiveList);

// "Selezione Trend Storici": the modal list of the historical archives of
// the archive folder, from which the operator picks one or more. "&Ok"
// (Enter, or a double click or Enter in the file list once the window has
// been activated) builds the working copy from the selection and closes the
// window; "&Annulla" (Escape, or closing the window) closes it, telling the
// caller to leave historical mode.
class frmTrendStorici : public QDialog {
    Q_OBJECT

public:
    enum class Outcome { Cancelled, Built, Failed };

    explicit frmTrendStorici(QWidget* parent = nullptr);

    // Lists the archive folder; "&Ok" is disabled when it holds no file.
    void Load();

    QListWidget* lstArchive() const { return lstArchive_; }
    QListWidget* filFile() const { return filFile_; }
    // 0 "&Ok", 1 "&Annulla".
    QPushButton* cmdComando(int index) const { return cmdComando_.at(std::size_t(index)); }
    bool Loading() const { return loading_; }
    // How the window was left.
    Outcome Result() const { return outcome_; }
    // The file names of the selected entries, in list order.
    std::vector<std::string> SelectedFiles() const;

    void cmdComando_Click(int index);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    void Ok();
    void Annulla();
    void filFile_Command();

    QListWidget* lstArchive_ = nullptr;
    QListWidget* filFile_ = nullptr;
    std::array<QPushButton*, 2> cmdComando_{};
    bool loading_ = true;
    bool activated_ = false;
    bool keysLocked_ = false;
    Outcome outcome_ = Outcome::Cancelled;
};

// Shows "Selezione Trend Storici" modally and tells how it was left.
frmTrendStorici::Outcome ShowTrendStorici(QWidget* owner);

} // namespace tv
