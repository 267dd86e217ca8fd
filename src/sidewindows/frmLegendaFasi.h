#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace tv {

// "Legenda Fasi": the phases the bands of the active trend window can show,
// one label each in the phase's colour with its description, as the colour
// table defines them for the trend's phase item and the trend.
class frmLegendaFasi : public QWidget {
    Q_OBJECT

public:
    explicit frmLegendaFasi(QWidget* parent = nullptr);

    // Lists the phases of the active trend window.
    void Load();

    QLabel* lblLegendaFasi(int index) const;
    int LabelCount() const { return static_cast<int>(labels_.size()); }
    QLabel* lblEmpty() const { return lblEmpty_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddLabel();

    std::vector<QLabel*> labels_;
    // The window the legend was opened for.
    std::int16_t slot_ = 0;
    QLabel* lblEmpty_ = nullptr;
};

} // namespace tv
