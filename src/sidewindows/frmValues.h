#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;

namespace tv {

class ValuesTableModel;

// "Trend n. <slot> - <name>": the values of a trend window listed per row
// time, over the zoom band when one is shown, else over the whole window. It
// is built once from the window's samples, when it opens, and keeps what it
// showed then.
class frmValues : public QWidget {
    Q_OBJECT

public:
    explicit frmValues(QWidget* parent = nullptr);

    // Builds the table of the slot's window. The shared sample buffers are
    // read back first when they hold another window's samples.
    void Load(std::int16_t slot);

    QLabel* lblLabel(int index) const { return index == 2 ? lblLabel2_ : nullptr; }
    QPushButton* cmdComando(int index) const { return cmdComando_.at(std::size_t(index)); }
    QTableView* tgrdTable() const { return tgrdTable_; }
    ValuesTableModel* Values() const { return model_; }

private:
    void FitColumns();

    QFrame* pnlBackground_ = nullptr;
    QLabel* lblLabel2_ = nullptr;
    QFrame* pnlCommand_ = nullptr;
    std::array<QPushButton*, 2> cmdComando_{};
    QTableView* tgrdTable_ = nullptr;
    ValuesTableModel* model_ = nullptr;
};

// Opens the values table of the slot's trend window, modeless, owned by
// `owner`'s window; nothing for a slot without a trend.
void ShowValues(QWidget* owner, std::int16_t slot);

} // namespace tv
