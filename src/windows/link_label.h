#pragma once

// A label that acts as a link: it reports a left click and, when it shows text, looks like a
// link (blue, underlined). It always shows the pointing-hand cursor.

#include <QLabel>

namespace rav {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace rav
