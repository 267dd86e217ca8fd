#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tv {

// "Imposta intervallo di tempo": the modal dialog in which the operator sets
// the start and the duration of the active trend window's time window. Each
// start field is checked when the focus leaves it and an invalid edit puts
// back the field's text from when it was entered; the end follows every
// accepted change. "Aggiorna" sets StartTime and Span of the slot and draws
// the trend again; "Annulla" and closing leave the slot untouched.
//
// Durations up to one day are set with the slider in quarter hours; whole
// days beyond one day with txtDays, the slider then giving the hours beyond
// those days.
class frmViewInfo : public QDialog {
    Q_OBJECT

public:
    explicit frmViewInfo(QWidget* parent = nullptr);

    // Fills the fields from the active slot and the date list from the data
    // log; realTime disables "Aggiorna". False when no trend window is
    // active: there is nothing to set.
    bool Load(bool realTime);

    QComboBox* Combo1() const { return Combo1_; }
    // 0 start hour, 1 start minute, 2 end time.
    QLineEdit* txtTime(int index) const { return txtTime_.at(std::size_t(index)); }
    QLineEdit* txtPeriod() const { return txtPeriod_; }
    QSpinBox* txtDays() const { return txtDays_; }
    QSlider* Slider1() const { return Slider1_; }
    // 0 end date.
    QLineEdit* txtDate(int index) const { return index == 0 ? txtDate0_ : nullptr; }
    // 0 "Aggiorna", 1 "Annulla".
    QPushButton* cmdComando(int index) const { return cmdComando_.at(std::size_t(index)); }
    QLabel* Label1(int index) const { return Label1_.at(std::size_t(index)); }
    // The duration in machine form: "hh:mm", or "1" for one day.
    const std::string& PeriodTag() const { return periodTag_; }
    // The duration "Aggiorna" applies, in days.
    double Duration() const { return duration_; }

public slots:
    void Aggiorna();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void ShowPeriod(int days, const std::string& tag, int slider);
    void Enter(QObject* field);
    // The rule of a field the focus leaves; false when the edit was refused
    // and the field's text put back.
    bool Leave(QObject* field);
    bool LeaveDay();
    bool LeaveClock(QLineEdit* field, const QString& remembered, int limit);
    bool LeavePeriod();
    void DayChosen();
    void SliderMoved(int position);
    void DaysChanged(int days);
    void RecomputeEnd();
    void ShowEnd(double end);
    void UpdateAggiorna();

    QComboBox* Combo1_ = nullptr;
    std::array<QLineEdit*, 3> txtTime_{};
    QLineEdit* txtPeriod_ = nullptr;
    QSpinBox* txtDays_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLineEdit* txtDate0_ = nullptr;
    std::array<QPushButton*, 2> cmdComando_{};
    std::array<QLabel*, 3> Label1_{};
    QLabel* Label2_ = nullptr;
    QLabel* lblDays_ = nullptr;

    std::int16_t slot_ = 0;
    bool realTime_ = false;
    std::string periodTag_;
    double duration_ = 0;
    // The fields as they were when they received the focus.
    QString savedDay_;
    QString savedHour_;
    QString savedMinute_;
    std::string savedTag_;
    double savedDuration_ = 0;
    int savedDays_ = 0;
};

// Shows "Imposta intervallo di tempo" modally for the active trend window
// (Env().Trends.ActiveWindow); realTime = that window is in real-time mode
// ("Aggiorna" disabled). On "Aggiorna" sets StartTime/Span of the slot and
// calls RefreshTrend(ActiveWindow, true).
void ShowViewInfo(QWidget* owner, bool realTime);

} // namespace tv
