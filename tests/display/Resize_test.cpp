/*
 * Tests the two layout rules for a window designed in twips. A test window with a label, a button,
 * a combo box and a plain frame is drawn at 15 twips per pixel. `ScaleControlsToScreen` rescales
 * every control's place and font by the ratio of the screen to the design screen.
 * `ScaleFontsToWindow` scales fonts with the window's width, holds them between 8 and 10 points,
 * and moves only labels and buttons. Both rules keep the twips rectangle and font size of each
 * control in the layout and then set the widget's geometry and font from them.
 */
#include "display/Resize.h"

#include "shell/ShownMessages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// A window designed in twips with one control of each kind the rules treat
// apart, shown at 15 twips a pixel.
struct DesignedWindow {
    QWidget window;
    // 15 twips per pixel: for example, a left edge at 1920 twips is placed at 128 pixels.
    ControlLayout layout{15};
    QLabel* label = new QLabel("label", &window);
    QPushButton* button = new QPushButton("button", &window);
    QComboBox* combo = new QComboBox(&window);
    QFrame* panel = new QFrame(&window);

    // Fonts are set to 8 points before `Add`, so the layout records 8 as each control's size. The
    // panel keeps its default font.
    DesignedWindow() {
        label->setObjectName("lblData");
        combo->setObjectName("cboList");
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(button),
                                static_cast<QWidget*>(combo)}) {
            QFont font = widget->font();
            font.setPointSizeF(8);
            widget->setFont(font);
        }
        layout.Add(label, ControlKind::Label, QRectF(1920, 450, 1575, 285));
        layout.Add(button, ControlKind::CommandButton, QRectF(120, 80, 795, 315));
        layout.Add(combo, ControlKind::ComboBox, QRectF(3000, 600, 1500, 315));
        layout.Add(panel, ControlKind::Other, QRectF(150, 0, 15060, 1080));
    }
};

TEST(ScaleControlsToScreenTest, AScreenAsWideAsTheDesignChangesNothing) {
    DesignedWindow designed;
    const auto before = designed.layout.Controls();
    // The screen width equals the design width, 15360 twips. The height differs from the design's
    // 11520, yet nothing changes.
    ScaleControlsToScreen(designed.layout, DesignScreenWidth, DesignScreenHeight,
                          QSizeF(15360, 9000));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(designed.layout.Controls()[i].twips, before[i].twips);
        EXPECT_EQ(designed.layout.Controls()[i].fontPoints, before[i].fontPoints);
    }
    // 1920/15 = 128, 450/15 = 30, 1575/15 = 105, and 285/15 = 19.
    EXPECT_EQ(designed.label->geometry(), QRect(128, 30, 105, 19));
}

TEST(ScaleControlsToScreenTest, AWideScreenScalesPlacesAndFontsByItsRatios) {
    DesignedWindow designed;
    ScaleControlsToScreen(designed.layout, DesignScreenWidth, DesignScreenHeight,
                          QSizeF(28800, 16200));
    // The ratios are rx = 1.875 and ry = 1.40625, so the label becomes 3600, 632.8, 2953.1 and
    // 400.8 twips. Divided by 15 and rounded, that gives 240, 42, 197 and 27 pixels.
    const double rx = 28800.0 / 15360, ry = 16200.0 / 11520;
    const ScaledControl& label = designed.layout.Control(designed.label);
    EXPECT_DOUBLE_EQ(label.twips.left(), 1920 * rx);
    EXPECT_DOUBLE_EQ(label.twips.top(), 450 * ry);
    EXPECT_DOUBLE_EQ(label.twips.width(), 1575 * rx);
    EXPECT_DOUBLE_EQ(label.twips.height(), 285 * ry);
    EXPECT_DOUBLE_EQ(label.fontPoints, 8 * rx);
    EXPECT_DOUBLE_EQ(designed.label->font().pointSizeF(), 8 * rx);
    EXPECT_EQ(designed.label->geometry(), QRect(240, 42, 197, 27));

    const ScaledControl& combo = designed.layout.Control(designed.combo);
    // The combo box scales only in width; the plain frame (`Other`) scales in height as well.
    EXPECT_DOUBLE_EQ(combo.twips.height(), 315) << "a combo box keeps its height";
    EXPECT_DOUBLE_EQ(combo.twips.width(), 1500 * rx);

    const ScaledControl& panel = designed.layout.Control(designed.panel);
    EXPECT_DOUBLE_EQ(panel.twips.height(), 1080 * ry);
}

TEST(ScaleControlsToScreenTest, FontsScaledBelowEightPointsUseSmallFonts) {
    DesignedWindow designed;
    // The width ratio is 12000/15360 = 0.78125, so 8 points become 6.25, below 8. That switches
    // the family to "Small Fonts".
    ScaleControlsToScreen(designed.layout, DesignScreenWidth, DesignScreenHeight,
                          QSizeF(12000, 9000));
    const ScaledControl& label = designed.layout.Control(designed.label);
    EXPECT_LT(label.fontPoints, 8);
    EXPECT_EQ(label.fontFamily, "Small Fonts");
}

TEST(ScaleControlsToScreenTest, AControlThatCannotBeScaledIsReportedAndTheOthersGoOn) {
    DesignedWindow designed;
    ShownMessages messages;
    // The expected outcome is one message naming the object, "lblData". The label's place stays as
    // set, and the combo box after it is still scaled, to 3000 × 1.875 = 5625.
    designed.layout.Control(designed.label).twips = QRectF(1e300, 0, 100, 100);
    ScaleControlsToScreen(designed.layout, DesignScreenWidth, DesignScreenHeight,
                          QSizeF(28800, 16200));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "errore Overflow in lblData");
    EXPECT_DOUBLE_EQ(designed.layout.Control(designed.label).twips.left(), 1e300);
    EXPECT_DOUBLE_EQ(designed.layout.Control(designed.combo).twips.left(), 3000 * 1.875);
}

struct FontCase {
    const char* name;
    double points;
    double ratio;
    double expected;
};

void PrintTo(const FontCase& value, std::ostream* out) {
    *out << value.name;
}

class ScaleFontsToWindowTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ScaleFontsToWindowTest, FontsStayBetweenEightAndTenPoints) {
    DesignedWindow designed;
    designed.layout.Control(designed.label).fontPoints = GetParam().points;
    // The old width is 1000 and the new width is 1000 × ratio. For example, 8 × 1.15 = 9.2 gives
    // 9; 8 × 2 = 16 is capped at 10; 10 × 0.3 = 3 is raised to 8; and 15 at an unchanged width
    // still comes down to 10.
    ScaleFontsToWindow(designed.layout, 1000, 1000 * GetParam().ratio, true);
    EXPECT_DOUBLE_EQ(designed.layout.Control(designed.label).fontPoints, GetParam().expected);
    EXPECT_DOUBLE_EQ(designed.label->font().pointSizeF(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleFontsToWindowTest,
                         ::testing::Values(FontCase{"SameWidth", 9, 1, 9},
                                           FontCase{"RoundedUp", 8, 1.15, 9},
                                           FontCase{"WiderCapsAtTen", 8, 2, 10},
                                           FontCase{"NarrowerStopsAtEight", 10, 0.3, 8},
                                           FontCase{"LargeFontComesDown", 15, 1, 10},
                                           FontCase{"TinyFontComesUp", 4, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleFontsToWindowTest, LabelsAndButtonsFollowTheWidthOthersStay) {
    DesignedWindow designed;
    // Halving the width halves the left edges and widths of labels and buttons: 1920 becomes 960,
    // 1575 becomes 787.5, 120 becomes 60, and 795 becomes 397.5. The combo box and the plain frame
    // keep their places.
    ScaleFontsToWindow(designed.layout, 1000, 500, true);
    const ScaledControl& label = designed.layout.Control(designed.label);
    EXPECT_EQ(label.twips, QRectF(960, 450, 787.5, 285)) << "tops and heights stay";
    const ScaledControl& button = designed.layout.Control(designed.button);
    EXPECT_EQ(button.twips, QRectF(60, 80, 397.5, 315));
    EXPECT_EQ(designed.layout.Control(designed.combo).twips, QRectF(3000, 600, 1500, 315));
    EXPECT_EQ(designed.layout.Control(designed.panel).twips, QRectF(150, 0, 15060, 1080));
}

TEST(ScaleFontsToWindowTest, ShrinkingAndGrowingBackRestoresThePlaces) {
    DesignedWindow designed;
    const QRect before = designed.label->geometry();
    // After shrinking to 3/1000 of the width and growing back, the label must return to exactly
    // the same pixels.
    ScaleFontsToWindow(designed.layout, 1000, 3, true);
    ScaleFontsToWindow(designed.layout, 3, 1000, true);
    EXPECT_EQ(designed.label->geometry(), before);
}

TEST(ScaleFontsToWindowTest, NothingChangesWhileTheFrameIsMinimized) {
    DesignedWindow designed;
    const auto before = designed.layout.Controls();
    // A false last argument, which the test treats as a minimized frame, and an old width of zero
    // must each leave every control where it was.
    ScaleFontsToWindow(designed.layout, 1000, 500, false);
    ScaleFontsToWindow(designed.layout, 0, 500, true);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(designed.layout.Controls()[i].twips, before[i].twips);
}

} // namespace
} // namespace tv
