#pragma once

#include <QPixmap>
#include <QWidget>

// The SVG resource rendered to fill `size` logical pixels. Rendering an SVG costs far more than
// copying pixels, and screens repaint parts of themselves on every keystroke, so the rendering
// is done once per resource and size and kept in Qt's pixmap cache, shared by every screen that
// shows it. Null when the resource is no picture.
QPixmap renderedSvg(const QString& resource, QSize size, qreal devicePixelRatio);

// A picture control: draws an SVG from the resources over its whole area. A picture that cannot
// be loaded leaves the control empty; the screen works without it.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& resource, QWidget* parent);

    bool isLoaded() const;
    // The size the picture was drawn at, in pixels.
    QSize naturalSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_resource;
};

// The small decorative frame in the top left corner of a screen. It belongs to the screen's
// background, so the mouse passes through it to the screen.
SvgPicture* addDecorativeFrame(QWidget* screen);
