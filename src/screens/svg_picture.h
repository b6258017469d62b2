#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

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
    ~SvgPicture() override;

    bool isLoaded() const;
    // The size the picture was drawn at, in pixels.
    QSize naturalSize() const;

    // Starts rendering the picture at its present size on another thread, so that the screen's
    // first paint finds it ready instead of rendering it then.
    void renderAhead();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_resource;
    std::future<QImage> m_ahead;
    QSize m_aheadSize;  // in device pixels
};

// The small decorative frame in the top left corner of a screen. It belongs to the screen's
// background, so the mouse passes through it to the screen.
SvgPicture* addDecorativeFrame(QWidget* screen);
