/*
 * The dialog reads the active trend slot's start and span in Load, splits the span into whole
 * days, a period tag and a slider position, and remembers every field's text as a baseline. The
 * event filter sends focus changes on the day, hour, minute and duration fields to Enter, which
 * remembers the field, and to Leave, which either accepts the edit and recomputes the end or puts
 * the remembered text back. The slider, the days spin box and a choice from the date list rebuild
 * duration_ at once. Every recompute also decides whether "Aggiorna" is enabled. Aggiorna runs the
 * focused field's rule first, then writes start and duration_ into the slot, closes and redraws.
 */
#include "sidewindows/frmViewInfo.h"

#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "shell/TranslateForm.h"
#include "sidewindows/DayList.h"
#include "sidewindows/PeriodTag.h"
#include "sidewindows/ViewInfoFields.h"
#include "trenddata/LoadTrendData.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Whole days a window may span from the dialog: a year, or more when the
// window already spans more.
constexpr int MaxDays = 366;

// Q and S convert between the std::string the formatting and parsing helpers use and the QString
// the widgets show.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// Every field is created centred and owned by the parent; the read-only ones only display values
// the dialog computes.
QLineEdit* Field(QWidget* parent, const char* name, bool readOnly) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

// Leaving the window for another program, or opening the date list, does
// not leave a field.
bool LeavesOrEntersField(const QFocusEvent* event) {
    // Any other reason, such as Tab or a mouse click, counts as leaving or entering.
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

// The controls must exist before LayOut places them and before TranslateForm walks the dialog.
frmViewInfo::frmViewInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmViewInfo");
    setWindowTitle("Imposta intervallo di tempo");
    setModal(true);
    BuildControls();
    LayOut();
    TranslateForm(*this);
}

void frmViewInfo::BuildControls() {
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName("Combo1");
    // Editable so a date can be typed; NoInsert keeps typed text out of the list, and only a
    // choice from the list runs DayChosen.
    Combo1_->setEditable(true);
    Combo1_->setInsertPolicy(QComboBox::NoInsert);
    Combo1_->setMinimumContentsLength(10);
    connect(Combo1_, &QComboBox::activated, this, &frmViewInfo::DayChosen);

    txtTime_[0] = Field(this, "txtTime0", false);
    txtTime_[1] = Field(this, "txtTime1", false);
    txtTime_[2] = Field(this, "txtTime2", true);
    txtDate0_ = Field(this, "txtDate0", true);
    txtPeriod_ = Field(this, "txtPeriod", true);
    // Only these four get focus rules; the days spin box and the slider apply through their
    // signals instead.
    for (QWidget* field : {static_cast<QWidget*>(Combo1_), static_cast<QWidget*>(txtTime_[0]),
                           static_cast<QWidget*>(txtTime_[1]), static_cast<QWidget*>(txtPeriod_)})
        field->installEventFilter(this);

    txtDays_ = new QSpinBox(this);
    txtDays_->setObjectName("txtDays");
    // Load can raise the maximum when the window already spans more days.
    txtDays_->setRange(0, MaxDays);
    txtDays_->setAlignment(Qt::AlignRight);
    connect(txtDays_, &QSpinBox::valueChanged, this, &frmViewInfo::DaysChanged);
    lblDays_ = new QLabel("giorni +", this);

    Slider1_ = new QSlider(Qt::Horizontal, this);
    Slider1_->setObjectName("Slider1");
    // A single step is one quarter hour; page step and ticks every four quarters mark each hour.
    Slider1_->setRange(0, QuartersPerDay);
    Slider1_->setSingleStep(1);
    Slider1_->setPageStep(4);
    Slider1_->setTickInterval(4);
    Slider1_->setTickPosition(QSlider::TicksBelow);
    Slider1_->setToolTip("Seleziona il periodo da visualizzare");
    connect(Slider1_, &QSlider::valueChanged, this, &frmViewInfo::SliderMoved);

    const char* captions[] = {"Inizio", "Fine", "Durata (hh:mm)"};
    for (std::size_t i = 0; i < Label1_.size(); ++i) {
        Label1_[i] = new QLabel(captions[i], this);
        Label1_[i]->setObjectName(QString("Label1_%1").arg(i));
    }
    Label2_ = new QLabel(":", this);
    Label2_->setObjectName("Label2");

    cmdComando_[0] = new QPushButton("Aggiorna", this);
    cmdComando_[1] = new QPushButton("Annulla", this);
    for (std::size_t i = 0; i < cmdComando_.size(); ++i)
        cmdComando_[i]->setObjectName(QString("cmdComando%1").arg(i));
    // Being the default button, Enter presses it while a field still has the focus, which is why
    // Aggiorna runs Leave itself.
    cmdComando_[0]->setDefault(true);
    connect(cmdComando_[0], &QPushButton::clicked, this, &frmViewInfo::Aggiorna);
    connect(cmdComando_[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmViewInfo::LayOut() {
    const int twoDigits = fontMetrics().horizontalAdvance("000") + 12;
    // All four first get the wider width with room for "00:", then hour and minute are narrowed
    // back, so only the end time and the duration keep it.
    for (QLineEdit* field : {txtTime_[0], txtTime_[1], txtTime_[2], txtPeriod_})
        field->setFixedWidth(twoDigits + fontMetrics().horizontalAdvance("00:"));
    txtTime_[0]->setFixedWidth(twoDigits);
    txtTime_[1]->setFixedWidth(twoDigits);
    txtDate0_->setFixedWidth(fontMetrics().horizontalAdvance("00/00/00000") + 12);
    txtDays_->setFixedWidth(twoDigits + fontMetrics().horizontalAdvance("000") + 16);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1_[0], 0, 0);
    grid->addWidget(Combo1_, 0, 1);
    auto* clock = new QHBoxLayout;
    clock->addWidget(txtTime_[0]);
    clock->addWidget(Label2_);
    clock->addWidget(txtTime_[1]);
    clock->addStretch(1);
    grid->addLayout(clock, 0, 2);
    grid->addWidget(Label1_[2], 1, 0);
    auto* period = new QHBoxLayout;
    period->addWidget(txtDays_);
    period->addWidget(lblDays_);
    period->addWidget(txtPeriod_);
    period->addStretch(1);
    grid->addLayout(period, 1, 1, 1, 2);
    grid->addWidget(Slider1_, 2, 0, 1, 3);
    grid->addWidget(Label1_[1], 3, 0);
    grid->addWidget(txtDate0_, 3, 1);
    grid->addWidget(txtTime_[2], 3, 2, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdComando_[0]);
    buttons->addWidget(cmdComando_[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmViewInfo::Load(bool realTime) {
    // The slot is fixed here, so Aggiorna writes to the window that was active when the dialog
    // opened.
    slot_ = Env().Trends.ActiveWindow;
    const TrendWindowState* state = WindowInUse(Env().Trends, slot_);
    if (!state)
        return false;
    realTime_ = realTime;
    const double start = state->Layout.StartTime;
    const double span = state->Layout.Span;
    const FormatSettings settings = SystemFormatSettings();

    Combo1_->clear();
    for (const std::string& day : ReadDayList())
        Combo1_->addItem(Q(day));
    // No list item is selected, so the edit text shows the window's own start date even when it is
    // not in the list.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(Q(Format(start, "dd/mm/yyyy", settings)));
    txtTime_[0]->setText(Q(Format(start, "Hh", settings)));
    txtTime_[1]->setText(Q(Format(start, "Nn", settings)));

    const PeriodFields fields = SplitPeriod(span);
    // Raising the maximum first keeps setValue from clamping a longer span's days to MaxDays.
    txtDays_->setMaximum(std::max(MaxDays, fields.days));
    // A negative span becomes zero, which keeps "Aggiorna" disabled until a duration is set.
    duration_ = span > 0 ? span : 0;
    ShowPeriod(fields.days, fields.tag, fields.slider);
    ShowEnd(start + duration_);

    // Baselines for the put-back, so a field refused before any focus-in still has text to
    // restore.
    savedDay_ = Combo1_->currentText();
    savedHour_ = txtTime_[0]->text();
    savedMinute_ = txtTime_[1]->text();
    savedTag_ = periodTag_;
    savedDuration_ = duration_;
    savedDays_ = fields.days;
    UpdateAggiorna();
    return true;
}

// Shows a duration without running the slider's and the days' rules.
void frmViewInfo::ShowPeriod(int days, const std::string& tag, int slider) {
    // The blockers keep SliderMoved and DaysChanged from rebuilding duration_ as days plus tag,
    // which would replace the duration the caller set.
    const QSignalBlocker blockSlider(Slider1_);
    const QSignalBlocker blockDays(txtDays_);
    periodTag_ = tag;
    txtPeriod_->setText(Q(PeriodText(tag)));
    Slider1_->setValue(slider);
    txtDays_->setValue(days);
}

bool frmViewInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (LeavesOrEntersField(focus)) {
            if (event->type() == QEvent::FocusIn)
                Enter(watched);
            else
                Leave(watched);
        }
    }
    // The filter only observes: the event still reaches the field.
    return QDialog::eventFilter(watched, event);
}

void frmViewInfo::Enter(QObject* field) {
    if (field == Combo1_)
        savedDay_ = Combo1_->currentText();
    else if (field == txtTime_[0])
        savedHour_ = txtTime_[0]->text();
    else if (field == txtTime_[1])
        savedMinute_ = txtTime_[1]->text();
    else if (field == txtPeriod_) {
        // The tag, the duration and the days are remembered together because LeavePeriod puts them
        // back as one.
        savedTag_ = periodTag_;
        savedDuration_ = duration_;
        savedDays_ = txtDays_->value();
    }
}

bool frmViewInfo::Leave(QObject* field) {
    if (field == Combo1_ || (Combo1_ && field == Combo1_->lineEdit()))
        return LeaveDay();
    if (field == txtTime_[0])
        return LeaveClock(txtTime_[0], savedHour_, 24);
    if (field == txtTime_[1])
        return LeaveClock(txtTime_[1], savedMinute_, 60);
    if (field == txtPeriod_)
        return LeavePeriod();
    // Any other widget, such as a button holding the focus, has no rule and counts as accepted.
    return true;
}

bool frmViewInfo::LeaveDay() {
    if (DayOfText(S(Combo1_->currentText()))) {
        RecomputeEnd();
        return true;
    }
    // A date DayOfText refuses gets back the text from focus-in; the end keeps its earlier value.
    Combo1_->setEditText(savedDay_);
    return false;
}

bool frmViewInfo::LeaveClock(QLineEdit* field, const QString& remembered, int limit) {
    // limit is 24 for the hour and 60 for the minute; an accepted value is rewritten through
    // TwoDigits before the end is recomputed.
    const std::optional<int> value = ClockField(S(field->text()), limit);
    if (!value) {
        field->setText(remembered);
        return false;
    }
    field->setText(Q(TwoDigits(*value)));
    RecomputeEnd();
    return true;
}

// The duration field cannot be typed in; what can change while it has the
// focus is the slider turned by the mouse wheel. One day ("24:00") is a
// duration the slider gives, so it stands; zero stands only beside whole days.
bool frmViewInfo::LeavePeriod() {
    const std::optional<double> value = PeriodTagValue(periodTag_);
    if (value && (*value > 0 || txtDays_->value() > 0)) {
        RecomputeEnd();
        return true;
    }
    // The slider position is the saved tag's fraction of a day in quarters, rounded; a tag with no
    // value puts the slider at 0.
    duration_ = savedDuration_;
    const std::optional<double> saved = PeriodTagValue(savedTag_);
    ShowPeriod(savedDays_, savedTag_, int(std::lround(saved.value_or(0) * QuartersPerDay)));
    // Runs on refusal too, so the end matches the restored duration.
    RecomputeEnd();
    return false;
}

void frmViewInfo::DayChosen() {
    // A list entry DayOfText cannot read leaves the end as it was.
    if (DayOfText(S(Combo1_->currentText())))
        RecomputeEnd();
}

void frmViewInfo::SliderMoved(int position) {
    periodTag_ = SliderTag(position);
    txtPeriod_->setText(Q(PeriodText(periodTag_)));
    // Whole days plus the tag's fraction of a day, e.g. 2 days and a tag worth 0.5 give 2.5; a tag
    // without a value counts as 0.
    duration_ = txtDays_->value() + PeriodTagValue(periodTag_).value_or(0);
    RecomputeEnd();
}

void frmViewInfo::DaysChanged(int days) {
    // The tag stays as it is; only the whole days change.
    duration_ = days + PeriodTagValue(periodTag_).value_or(0);
    RecomputeEnd();
}

void frmViewInfo::RecomputeEnd() {
    const std::optional<double> start =
        StartOf(S(Combo1_->currentText()), S(txtTime_[0]->text()), S(txtTime_[1]->text()));
    // When the start cannot be read the end keeps its last value, but the button state is still
    // updated and turns off.
    if (start)
        ShowEnd(*start + duration_);
    UpdateAggiorna();
}

// An end past the last date there is shows empty.
void frmViewInfo::ShowEnd(double end) {
    // Both an invalid day number and an end beyond LastMoment blank the end date and time.
    const bool valid = IsValidDayNumber(end) && end <= LastMoment;
    const FormatSettings settings = SystemFormatSettings();
    txtDate0_->setText(valid ? Q(Format(end, "dd/mm/yyyy", settings)) : QString());
    txtTime_[2]->setText(valid ? Q(Format(end, "hh:mm", settings)) : QString());
}

// A zero duration is never applied: the plot divides by the span.
void frmViewInfo::UpdateAggiorna() {
    const std::optional<double> start =
        StartOf(S(Combo1_->currentText()), S(txtTime_[0]->text()), S(txtTime_[1]->text()));
    const bool inRange = start && *start + duration_ <= LastMoment;
    // Real-time mode always disables it; otherwise the start must parse, the duration be positive
    // and the end not pass LastMoment.
    cmdComando_[0]->setEnabled(!realTime_ && duration_ > 0 && inRange);
}

void frmViewInfo::Aggiorna() {
    // Enter presses "Aggiorna" without leaving the field being edited: its
    // rule runs now, and a refused edit is shown put back, not applied.
    if (!Leave(focusWidget()) || !cmdComando_[0]->isEnabled())
        return;
    // Read again after the field rule, which may have put text back.
    const std::optional<double> start =
        StartOf(S(Combo1_->currentText()), S(txtTime_[0]->text()), S(txtTime_[1]->text()));
    // Looked up again by slot_; with no window in use there nothing is written and the dialog
    // stays open.
    TrendWindowState* state = WindowInUse(Env().Trends, slot_);
    if (!start || !state)
        return;
    state->Layout.StartTime = *start;
    state->Layout.Span = duration_;
    // accept ends exec; the redraw then uses the StartTime and Span just written.
    accept();
    RefreshTrend(slot_, true);
}

void ShowViewInfo(QWidget* owner, bool realTime) {
    // The dialog lives only for this call, and exec runs only when Load found a window.
    frmViewInfo form(owner);
    if (form.Load(realTime))
        form.exec();
}

} // namespace tv
