#pragma once

// The main window's status bar: a sunken text panel on the left and a sunken progress gauge on
// the right that fills in dark blue in proportion to CurProgress against MaxProgress. It is
// also what the data layer reports to (StatusProgress), so loaders can drive it directly.
//
// Geometry is kept in twips (15 twips = 1 pixel) like the rest of the window layout.

#include "data_service/feedback.h"

#include <QWidget>

class QLabel;

namespace rav {

class ctrStatusProgressBar : public QWidget, public StatusProgress {
    Q_OBJECT
public:
    explicit ctrStatusProgressBar(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    float StatusWidth() const { return statusWidth_; }
    void SetStatusWidth(float twips);
    std::int16_t MaxProgress() const { return maxProgress_; }
    std::int16_t CurProgress() const { return curProgress_; }

    // StatusProgress
    void SetText(std::string_view ansiText) override;
    void SetMaxProgress(std::int16_t value) override;
    void SetCurProgress(std::int16_t value) override;
    void ProcessEvents() override;

    /// Width in pixels of the filled part of the gauge (for tests and painting).
    int FilledWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();

    QLabel* lblStatus_ = nullptr;
    QWidget* picProgress_ = nullptr;
    float statusWidth_ = 1455;
    std::int16_t maxProgress_ = 100;
    std::int16_t curProgress_ = 0;
};

} // namespace rav
