#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QWidget;

namespace tv {

// The size, in twips, a window was designed for: a 1024 x 768 screen.
constexpr double DesignScreenWidth = 15360;
constexpr double DesignScreenHeight = 11520;

// Fonts scaled below this size switch to a face drawn for small sizes.
constexpr double SmallFontsLimit = 8;
// Fonts after a window resize stay within these sizes.
constexpr double SmallestWindowFont = 8;
constexpr double LargestWindowFont = 10;

// How the scaling rules treat a control.
enum class ControlKind { Label, TextBox, CommandButton, CheckBox, ComboBox, Grid, Other };

// One control of a window with its place in twips. The place is kept
// unrounded, so a window made very small and then large again gets its
// controls back where they were instead of losing a little at every step.
struct ScaledControl {
    QWidget* widget = nullptr;
    ControlKind kind = ControlKind::Other;
    QRectF twips;
    double fontPoints = 0;
    QString fontFamily;
};

// The controls of a window, placed in twips, the unit the window was designed
// in, and shown in pixels of the screen.
class ControlLayout {
public:
    explicit ControlLayout(double twipsPerPixel);

    // Registers a control with its design place and its current font.
    ScaledControl& Add(QWidget* widget, ControlKind kind, const QRectF& twips);
    ScaledControl& Control(const QWidget* widget);
    std::vector<ScaledControl>& Controls() { return controls_; }
    const std::vector<ScaledControl>& Controls() const { return controls_; }

    double TwipsPerPixel() const { return twipsPerPixel_; }
    int ToPixels(double twips) const;
    double ToTwips(int pixels) const { return pixels * twipsPerPixel_; }

    // Moves the widget to its place and gives it its font.
    void Apply(const ScaledControl& control) const;
    void ApplyAll() const;

private:
    double twipsPerPixel_;
    std::vector<ScaledControl> controls_;
};

// Twips per pixel of the screen (15 on a screen of 96 dots per inch).
double ScreenTwipsPerPixel();
// The size of the primary screen in twips.
QSizeF ScreenSizeTwips();

// Scales every control by the ratio of the screen to the design size; on a
// screen as wide as the design nothing changes. A control that cannot be
// scaled is reported and left as it was, and the next one is scaled.
void ScaleControlsToScreen(ControlLayout& window, double designWidth, double designHeight,
                           QSizeF screenTwips = ScreenSizeTwips());

// Follows a change of the window's client width from oldWidth to newWidth:
// labels, text boxes, buttons and check boxes move and widen by the ratio and
// their fonts scale within 8 to 10 points. Nothing happens while the frame is
// minimized or when oldWidth is not positive.
void ScaleFontsToWindow(ControlLayout& window, double oldWidth, double newWidth,
                        bool frameNotMinimized);

} // namespace tv
