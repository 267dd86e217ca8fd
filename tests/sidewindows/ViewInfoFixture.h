#pragma once

// The time-window dialog on a small plant: a real SQLite data log with rows
// on a few days of two stations, trend 4 open in slot 1 as the active window,
// and the dialog shown and active so that its fields take and leave the focus
// as under the operator's hand.

#include "platform/DayNumber.h"
#include "sidewindows/frmViewInfo.h"
#include "trenddata/NewTrend.h"
#include "trenddata/TrendFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <string>

namespace tv::test {

constexpr double Minute = 1.0 / 1440.0;

class ViewInfoFixture : public TrendFixture {
protected:
    // 14/03/2026 10:20:30, seconds and all, as a zoom leaves a window.
    const double Start = ToDayNumber(2026, 3, 14, 10, 20, 30);

    // Opens trend 4 at Start with the span and loads the dialog for it.
    frmViewInfo& Open(double span, bool realTime = false) {
        slot_ = NewTrend(4).slot;
        Window(slot_).Layout.StartTime = Start;
        Window(slot_).Layout.Span = span;
        env_.Trends.ActiveWindow = slot_;
        return Show(realTime);
    }

    frmViewInfo& Show(bool realTime = false) {
        form_ = std::make_unique<frmViewInfo>();
        EXPECT_TRUE(form_->Load(realTime));
        form_->show();
        form_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        return *form_;
    }

    // Gives the field the focus, replaces its text and moves the focus on to
    // the Annulla button, as the Tab key would.
    void Edit(QWidget* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        if (auto* combo = qobject_cast<QComboBox*>(field))
            combo->setEditText(text);
        else
            static_cast<QLineEdit*>(field)->setText(text);
        form_->cmdComando(1)->setFocus(Qt::TabFocusReason);
    }

    std::string Text(QLineEdit* field) const { return field->text().toStdString(); }
    std::string DayText() const { return form_->Combo1()->currentText().toStdString(); }
    std::string End() const { return Text(form_->txtDate(0)) + " " + Text(form_->txtTime(2)); }

    std::int16_t slot_ = 0;
    std::unique_ptr<frmViewInfo> form_;
};

} // namespace tv::test
