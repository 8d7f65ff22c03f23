#include "ctr_status_progress_bar.h"

#include "settings/qt_ansi.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace rav {
namespace {

constexpr int TwipsPerPixel = 15;
const QColor PanelColour(212, 208, 200);
const QColor ShadowColour(128, 128, 128);
const QColor LightColour(255, 255, 255);
const QColor GaugeColour(0, 64, 128);

int Pixels(double twips) {
    return static_cast<int>(std::floor(twips / TwipsPerPixel));
}

// The gauge surface paints the bar its owner worked out; the owner keeps the state so that
// repaints show the same picture the drawing steps produced.
class GaugeSurface final : public QWidget {
public:
    GaugeSurface(const int& filledWidth, QWidget* parent)
        : QWidget(parent)
        , filledWidth_(filledWidth) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), PanelColour);
        if (filledWidth_ > 0) {
            painter.fillRect(QRect(0, 0, std::min(filledWidth_, width()), height()), GaugeColour);
        }
    }

private:
    const int& filledWidth_;
};

} // namespace

ctrStatusProgressBar::ctrStatusProgressBar(QWidget* parent)
    : QWidget(parent) {
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStatus_->setAttribute(Qt::WA_TranslucentBackground);
    picProgress_ = new GaugeSurface(filledWidth_, this);
    picProgress_->setObjectName(QStringLiteral("picProgress"));
    // A long status text must not paint over the gauge.
    picProgress_->raise();
    Relayout();
}

QString ctrStatusProgressBar::Text() const {
    return lblStatus_->text();
}

void ctrStatusProgressBar::SetText(const QString& text) {
    lblStatus_->setText(text);
}

void ctrStatusProgressBar::SetText(std::string_view ansiText) {
    SetText(ToQString(ansiText));
}

void ctrStatusProgressBar::SetStatusWidth(float twips) {
    statusWidth_ = twips;
    Relayout();
}

void ctrStatusProgressBar::SetMaxProgress(std::int16_t value) {
    maxProgress_ = value;
}

void ctrStatusProgressBar::SetCurProgress(std::int16_t value) {
    const bool clear = value < curProgress_;
    curProgress_ = value;
    const int fill = GaugeFill(value);
    // A growing value paints over the old bar; only a decrease wipes it first.
    filledWidth_ = clear ? fill : std::max(filledWidth_, fill);
    picProgress_->update();
}

void ctrStatusProgressBar::ProcessEvents() {
    QCoreApplication::processEvents();
}

int ctrStatusProgressBar::GaugeFill(std::int16_t value) const {
    if (value <= 0 || maxProgress_ <= 0) {
        return 0;
    }
    // Worked out from the control's width, so values set before the first layout count too.
    const double gaugeWidth = std::max(0, width() - Pixels(statusWidth_) - 4);
    const double fill = gaugeWidth / maxProgress_ * value;
    return static_cast<int>(std::lround(std::clamp(fill, 0.0, gaugeWidth)));
}

QSize ctrStatusProgressBar::sizeHint() const {
    return {400, Pixels(255)};
}

void ctrStatusProgressBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void ctrStatusProgressBar::Relayout() {
    const int s = Pixels(statusWidth_);
    const int gaugeWidth = width() - s - 4;
    const int gaugeHeight = height() - 2;
    // A control narrower than the text panel has no room for the gauge: that step is skipped.
    if (gaugeWidth >= 0 && gaugeHeight >= 0) {
        picProgress_->setGeometry(s + 3, 1, gaugeWidth, gaugeHeight);
    }
    if (s >= 0) {
        lblStatus_->setGeometry(4, 2, s, Pixels(255));
    }
    filledWidth_ = GaugeFill(curProgress_);
    update();
}

void ctrStatusProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PanelColour);
    const int s = Pixels(statusWidth_);
    const int w = width();
    const int h = height();

    // Grey top and left edges, white right and bottom edges: two sunken panels.
    painter.setPen(ShadowColour);
    painter.drawLine(0, 0, s - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(s + 2, 0, w - 1, 0);
    painter.drawLine(s + 2, 0, s + 2, h - 1);
    painter.setPen(LightColour);
    painter.drawLine(s - 1, 0, s - 1, h - 1);
    painter.drawLine(0, h - 1, s - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(s + 2, h - 1, w - 1, h - 1);
}

} // namespace rav
