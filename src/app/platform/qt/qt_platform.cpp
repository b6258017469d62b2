#include "app/platform/qt/qt_platform.h"

#include "app/platform/a5_printer.h"
#include "app/platform/pulse_output.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>
#include <QWidget>

QtPlatform::QtPlatform() = default;

SoundBank& QtPlatform::sounds()
{
    // Made on first use, so that a backend that never plays (a test's, a failed start) loads
    // no audio at all.
    if (m_sounds == nullptr) {
        m_sounds = std::make_unique<SoundBank>(std::make_unique<PulseOutput>());
    }
    return *m_sounds;
}

void QtPlatform::PlaySoundA(const QString& name)
{
    sounds().play(name);
}

void QtPlatform::ActivateKeyboardLayout(uint32_t /*handle*/)
{
}

void QtPlatform::SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
}

void QtPlatform::mouse_event(unsigned flags)
{
    const QPoint global = QCursor::pos();
    QWidget* target = QApplication::widgetAt(global);
    if (target == nullptr) {
        return;
    }
    const QPointF local = target->mapFromGlobal(QPointF(global));
    if (flags & MOUSEEVENTF_LEFTDOWN) {
        QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    if (flags & MOUSEEVENTF_LEFTUP) {
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
}

void QtPlatform::MessageBeep()
{
    sounds().play(SoundBank::beepCue);
}

ScreenMetrics QtPlatform::screenMetrics() const
{
    ScreenMetrics metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96;
        metrics.twipsPerPixel = 1440.0 / dpi;
        metrics.widthTwips = screen->geometry().width() * metrics.twipsPerPixel;
        metrics.heightTwips = screen->geometry().height() * metrics.twipsPerPixel;
    }
    return metrics;
}

QDateTime QtPlatform::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

void QtPlatform::Randomize()
{
    m_generator.seed(static_cast<uint64_t>(QTime::currentTime().msecsSinceStartOfDay()));
}

double QtPlatform::Rnd()
{
    return std::generate_canonical<double, 53>(m_generator);
}

PrintOutcome QtPlatform::printA5(const QStringList& lines)
{
    return a5_printer::printOnDefaultPrinter(lines);
}

void QtPlatform::endProgram()
{
    QCoreApplication::exit(0);
}

void QtPlatform::keepOffTaskbar(quintptr /*window*/)
{
}

bool QtPlatform::holdKeyboard(quintptr /*window*/)
{
    return true;  // nothing to ask of a desktop this backend cannot talk to
}

void QtPlatform::releaseKeyboard()
{
}
