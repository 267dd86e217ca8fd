#pragma once

#include "platform/QtSurface.h"
#include "trenddata/TrendWindowTable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// A trend window without a screen: its plot and hidden surfaces are pictures
// in memory of a chosen size, its captions and labels plain texts. The
// command line and the benchmarks open trends in it.
class OffscreenTrendForm : public TrendForm {
public:
    OffscreenTrendForm(int width, int height);

    Surface& picTrend() override { return picTrend_; }
    Surface& picHide() override { return picHide_; }
    void PictureDrawn() override { ++picturesDrawn_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void SetLabel(int index, const std::string& text) override;
    void SetTimeLabel(int index, const std::string& text) override;
    void SetItemLabel(int index, const std::string& text) override;
    void SetItemColors(int index, RgbColor fore, RgbColor back) override;
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    void ShowMaximized() override { shown_ = true; }

    // The finished picture of the plot.
    const QImage& Picture() { return picTrend_.Image(); }
    const std::string& Caption() const { return caption_; }
    const std::string& Label(int index) const { return lblLabel_.at(index); }
    const std::string& TimeLabel(int index) const { return lblData_.at(index); }
    const std::string& ItemLabel(int index) const { return lblItem_.at(index).text; }
    RgbColor ItemForeColor(int index) const { return lblItem_.at(index).fore; }
    bool Shown() const { return shown_; }
    int PicturesDrawn() const { return picturesDrawn_; }

private:
    struct Item {
        std::string text;
        RgbColor fore = ColorBlack;
        RgbColor back = ColorWhite;
    };

    QtSurface picTrend_;
    QtSurface picHide_;
    std::string caption_;
    std::array<std::string, 3> lblLabel_;
    std::array<std::string, 2> lblData_;
    std::array<Item, 16> lblItem_;
    std::string tag_;
    bool shown_ = false;
    int picturesDrawn_ = 0;
};

// Makes and keeps the offscreen windows of a table, all of one size and with
// one tag on their plot surface (the colour mode: "", "ColorNoBgd",
// "MONO"); the table's CreateForm hands them out.
class OffscreenTrendForms {
public:
    OffscreenTrendForms(int width, int height, std::string plotTag = "")
        : width_(width), height_(height), plotTag_(std::move(plotTag)) {}

    // A factory for TrendWindowTable::CreateForm; the windows live as long as
    // this object.
    TrendFormFactory Factory();
    OffscreenTrendForm* Form(std::int16_t slot) const;

private:
    int width_;
    int height_;
    std::string plotTag_;
    std::vector<std::pair<std::int16_t, std::unique_ptr<OffscreenTrendForm>>> forms_;
};

} // namespace tv
