/*
 * Answers the program's requests to the desktop with Qt calls, and leaves sound and printing to a
 * services module loaded on first need. A cue travels by name to the sound player, whose thread
 * runs the constructor's lambda once to build the bank, while printing asks the same loader from
 * the caller's thread. SetCursorPos and mouse_event share the remembered click point, so the
 * position has to be set before the click that is meant for it.
 */
#include "app/platform/qt/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>
#include <QWidget>

#include <cstdio>

// The lambda uses m_services from the sound thread. That holds because m_services is declared
// before m_sounds: the player is destroyed first and joins its thread while the loader still
// exists.
QtPlatform::QtPlatform(const QString& servicesModule)
    : m_services(servicesModule), m_sounds([this]() -> std::unique_ptr<SoundBank> {
          // On the sound thread: a backend that never plays (a test's, a failed start) loads
          // no audio at all.
          const ServicesModule* services = m_services.services();
          // The player keeps a null bank and does not ask again, so this message appears once
          // however many cues follow.
          if (services == nullptr) {
              std::fprintf(stderr, "Тапотоп: звуки не будут слышны: %s\n",
                           qUtf8Printable(m_services.error()));
              return nullptr;
          }
          return std::make_unique<SoundBank>(services->makeSoundOutput(), services->decodeSound);
      })
{
    // The start's jingle waits for the first frame (a second at most) before the sound
    // libraries load, rather than slowing that frame down.
    if (QCoreApplication::instance() != nullptr) {
        // The hold is set before a cue can be queued. Without an application object there is no
        // hold, and cues play as soon as they are asked for.
        m_sounds.holdUntilStarted();
        m_afterStart = std::make_unique<AfterFirstFrame>([this] { m_sounds.started(); },
                                                         std::chrono::seconds(1));
    }
}

void QtPlatform::PlaySoundA(const QString& name)
{
    m_sounds.play(name);
}

void QtPlatform::ActivateKeyboardLayout(uint32_t /*handle*/)
{
}

void QtPlatform::SetCursorPos(int x, int y)
{
    m_clickPoint = QPoint(x, y);
    QCursor::setPos(x, y);
}

void QtPlatform::mouse_event(unsigned flags)
{
    // Before the first SetCursorPos the click goes to wherever the cursor really is.
    const QPoint global = m_clickPoint.value_or(QCursor::pos());
    QWidget* target = QApplication::widgetAt(global);
    if (target == nullptr) {
        return;
    }
    const QPointF local = target->mapFromGlobal(QPointF(global));
    if (flags & MOUSEEVENTF_LEFTDOWN) {
        // The buttons argument is the state after the event: left held for a press, none for a
        // release. sendEvent runs the handlers before it returns, so an event on the stack is
        // enough.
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
    m_sounds.play(SoundBank::beepCue);
}

ScreenMetrics QtPlatform::screenMetrics() const
{
    ScreenMetrics metrics;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96;
        // An inch has 1440 twips, so 96 dpi gives 15 twips per pixel and a screen 1920 pixels wide
        // measures 28800.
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
    // Draws 53 random bits, the precision of a double. Until Randomize is called the generator has
    // its default seed and repeats the same sequence in every run.
    return std::generate_canonical<double, 53>(m_generator);
}

PrintOutcome QtPlatform::printA5(const QStringList& lines)
{
    const ServicesModule* services = m_services.services();
    if (services == nullptr) {
        return {false, QStringLiteral("Печать недоступна: %1. Результаты не напечатаны.")
                           .arg(m_services.error())};
    }
    return services->printA5(lines);
}

void QtPlatform::endProgram()
{
    // Only asks the event loop to leave; control returns to the caller and the statements after
    // the call still run.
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

void QtPlatform::keepInFront(quintptr /*window*/)
{
}

void QtPlatform::leaveFront()
{
}
