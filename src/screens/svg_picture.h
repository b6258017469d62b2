#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A picture control: draws an SVG from the resources over its whole area. A picture that cannot
// be loaded leaves the control empty; the screen works without it.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& resource, QWidget* parent);

    bool isLoaded() const { return m_renderer.isValid(); }
    // The size the picture was drawn at, in pixels.
    QSize naturalSize() const { return m_renderer.defaultSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};

// The small decorative frame in the top left corner of a screen. It belongs to the screen's
// background, so the mouse passes through it to the screen.
SvgPicture* addDecorativeFrame(QWidget* screen);
