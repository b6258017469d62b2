#pragma once

#include <QLabel>

#include <functional>

// A label that acts as a link: a click on it (press and release over it) runs `onClick`.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
