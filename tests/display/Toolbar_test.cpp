/*
 * Tests the frame's toolbar and the image list behind it. The checks cover sixteen positions with
 * their separators, tool tips and picture keys, enabling by index range, click reporting, and the
 * pictures drawn for each key and for the pan buttons. Button indices start at 1 and follow the
 * toolbar's action order.
 */
#include "display/ImageList.h"
#include "display/Toolbar.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct ButtonCase {
    int index;
    const char* toolTip; // "" for a separator
    const char* image;
};

std::string CaseName(const ButtonCase& button) {
    return "Button" + std::to_string(button.index);
}

void PrintTo(const ButtonCase& value, std::ostream* out) {
    *out << CaseName(value);
}

class ToolbarButtonTest : public ::testing::TestWithParam<ButtonCase> {
protected:
    // The frame is declared first, so it exists when the toolbar is created with it as parent; the
    // frame later deletes the toolbar as its child.
    QMainWindow frame;
    Toolbar* toolbar = new Toolbar(&frame);
};

TEST_P(ToolbarButtonTest, ButtonInItsPlaceWithToolTipAndPicture) {
    const ButtonCase& button = GetParam();
    // Index n is action n-1, so buttons and separators keep their order.
    EXPECT_EQ(toolbar->actions().at(button.index - 1), toolbar->Button(button.index));
    // An empty tool tip marks a separator, which has no picture to check.
    if (std::string(button.toolTip).empty()) {
        EXPECT_TRUE(toolbar->IsSeparator(button.index));
        return;
    }
    EXPECT_FALSE(toolbar->IsSeparator(button.index));
    EXPECT_EQ(toolbar->Button(button.index)->toolTip().toStdString(), button.toolTip);
    // Image returns the key the button's picture was taken from.
    EXPECT_EQ(toolbar->Image(button.index), button.image);
    EXPECT_FALSE(toolbar->Button(button.index)->icon().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolbarButtonTest,
    ::testing::Values(
        ButtonCase{1, "Apri nuova vista", "new"}, ButtonCase{2, "Stampa vista corrente", "print"},
        ButtonCase{3, "", ""}, ButtonCase{4, "Copia", "copy"}, ButtonCase{5, "", ""},
        ButtonCase{6, "Imposta Periodo Vista", "time"},
        ButtonCase{7, "Importa Trend Storici", "nostorici"}, ButtonCase{8, "Tempo Reale", "red"},
        ButtonCase{9, "", ""}, ButtonCase{10, "Attiva righello", "ruler"},
        ButtonCase{11, "Attiva Zoom", "zoom"}, ButtonCase{12, "", ""},
        ButtonCase{13, "Mostra Tabella Valori", "tab"}, ButtonCase{14, "Mostra Legenda", "legenda"},
        ButtonCase{15, "", ""}, ButtonCase{16, "Esci dal programma", "exit"}),
    [](const auto& info) { return CaseName(info.param); });

TEST(ToolbarTest, TheFirstButtonCarriesItsNameBesideThePicture) {
    QMainWindow frame;
    Toolbar toolbar(&frame);
    EXPECT_EQ(toolbar.Button(1)->text(), "Nuova vista");
    auto* button = qobject_cast<QToolButton*>(toolbar.widgetForAction(toolbar.Button(1)));
    ASSERT_NE(button, nullptr);
    // The first button shows its text beside its picture.
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(ToolbarTest, PicturesChangeByKeyAndButtonsReportTheirIndex) {
    QMainWindow frame;
    Toolbar toolbar(&frame);
    toolbar.SetImage(BtnRealTime, "green");
    EXPECT_EQ(toolbar.Image(BtnRealTime), "green");
    // Buttons 2 to 14 inclusive are disabled, while 1 and 16, outside the range, stay enabled.
    toolbar.SetEnabled(2, 14, false);
    EXPECT_TRUE(toolbar.IsEnabled(1));
    EXPECT_FALSE(toolbar.IsEnabled(14));
    EXPECT_TRUE(toolbar.IsEnabled(16));
    int clicked = 0;
    // ButtonClick carries the index of the button that was triggered.
    QObject::connect(&toolbar, &Toolbar::ButtonClick, [&](int index) { clicked = index; });
    toolbar.Button(BtnExit)->trigger();
    EXPECT_EQ(clicked, BtnExit);
    // Index 17 is past the sixteen buttons, so Button throws.
    EXPECT_THROW(toolbar.Button(17), std::out_of_range);
}

TEST(ImageListTest, EveryKeyHasAPictureThatReadsAtToolbarSize) {
    for (const char* key : {"new", "print", "copy", "time", "red", "green", "storici", "ruler",
                            "zoom", "tab", "legenda", "exit", "nostorici"}) {
        const QImage picture = ImageListPicture(key).pixmap(24, 24).toImage();
        ASSERT_FALSE(picture.isNull()) << key;
        int painted = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                painted += qAlpha(picture.pixel(x, y)) > 128;
        // More than an eighth of the 576 pixels, so at least 73, must be more than half opaque; a
        // blank or faint picture fails.
        EXPECT_GT(painted, 24 * 24 / 8) << key;
    }
    // An unknown key gives a null icon.
    EXPECT_TRUE(ImageListPicture("nothing").isNull());
}

TEST(ImageListTest, ForwardArrowsAreTheBackwardOnesTurnedRound) {
    for (int index = 0; index < 3; ++index) {
        const QImage back = PanPicture(index).pixmap(32, 16).toImage();
        // Backward pictures 0 to 2 pair with forward pictures 5 to 3, and each forward picture is
        // its partner flipped left to right.
        const QImage forward = PanPicture(5 - index).pixmap(32, 16).toImage();
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.mirrored(true, false), forward) << index;
    }
    // Different shifts draw different pictures, and index 6 is past the six pan pictures.
    EXPECT_NE(PanPicture(0).pixmap(32, 16).toImage(), PanPicture(1).pixmap(32, 16).toImage());
    EXPECT_TRUE(PanPicture(6).isNull());
}

} // namespace
} // namespace tv
