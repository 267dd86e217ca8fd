#pragma once

#include <QToolBar>

#include <array>
#include <string>

class QAction;

namespace tv {

// Indexes of the frame's toolbar buttons (1-based, as the buttons are known).
enum ToolbarButton : int {
    BtnNewView = 1,
    BtnPrint = 2,
    BtnCopy = 4,
    BtnTimeWindow = 6,
    BtnHistory = 7,
    BtnRealTime = 8,
    BtnRuler = 10,
    BtnZoom = 11,
    BtnValues = 13,
    BtnLegend = 14,
    BtnExit = 16,
};

// The frame's toolbar: sixteen buttons, separators among them, each with a
// tool tip and a picture of the image list chosen by key.
class Toolbar : public QToolBar {
    Q_OBJECT

public:
    static constexpr int ButtonCount = 16;

    explicit Toolbar(QWidget* parent);

    // Button 1..16; a separator is a button that does nothing.
    QAction* Button(int index) const;
    bool IsSeparator(int index) const;
    void SetEnabled(int index, bool enabled);
    // Buttons first..last, both included.
    void SetEnabled(int first, int last, bool enabled);
    bool IsEnabled(int index) const;

    // The key of the picture a button shows.
    const std::string& Image(int index) const;
    void SetImage(int index, const std::string& key);

signals:
    void ButtonClick(int index);

private:
    void AddButton(int index, const std::string& toolTip, const std::string& image);
    void AddSeparator(int index);

    std::array<QAction*, ButtonCount + 1> buttons_{};
    std::array<std::string, ButtonCount + 1> images_{};
};

} // namespace tv
