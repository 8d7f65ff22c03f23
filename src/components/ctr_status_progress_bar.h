#pragma once

// The main window's status bar: a sunken text panel on the left and a sunken progress gauge on
// the right that fills in dark blue in proportion to CurProgress against MaxProgress. It is
// also what the data layer reports to (StatusProgress), so loaders can drive it directly.
//
// Geometry is kept in twips (15 twips = 1 pixel) like the rest of the window layout.

#include "data_service/feedback.h"

#include <QWidget>

#include <cstdint>
#include <string_view>

class QLabel;

namespace rav {

class ctrStatusProgressBar : public QWidget, public StatusProgress {
    Q_OBJECT
public:
    /// Width of the text panel of a new instance, in twips.
    static constexpr float DefaultStatusWidth = 1455;

    explicit ctrStatusProgressBar(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    /// Width of the text panel in twips; the gauge takes the rest of the control.
    float StatusWidth() const { return statusWidth_; }
    void SetStatusWidth(float twips);
    std::int16_t MaxProgress() const { return maxProgress_; }
    std::int16_t CurProgress() const { return curProgress_; }

    // StatusProgress
    void SetText(std::string_view ansiText) override;
    /// Takes effect with the next SetCurProgress; the gauge is not redrawn here.
    void SetMaxProgress(std::int16_t value) override;
    void SetCurProgress(std::int16_t value) override;
    void ProcessEvents() override;

    QLabel* lblStatus() const { return lblStatus_; }
    QWidget* picProgress() const { return picProgress_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();
    int GaugeFill(std::int16_t value) const;

    QLabel* lblStatus_ = nullptr;
    QWidget* picProgress_ = nullptr;
    float statusWidth_ = DefaultStatusWidth;
    std::int16_t maxProgress_ = 100;
    std::int16_t curProgress_ = 0;
    int filledWidth_ = 0;
};

} // namespace rav
