/*
 * Runs a timed series of synthesized left clicks at one cursor position. start() moves the pointer
 * once and sets both timers going; tick() counts up to the limit and calls end(), which stops the
 * timers and reports through onEnd. While m_running is false, tick(), click() and end() do
 * nothing.
 */
#include "drills/click_burst.h"

#include "core/platform.h"

#include <QTimer>

namespace {

constexpr int tickPeriodMs = 100;
// One synthesized click about every 20 ms: clicking faster would keep a core busy and flood
// the display server, and 50 clicks a second still close any menu the key opened.
constexpr int clickPeriodMs = 20;

}  // namespace

ClickBurst::ClickBurst(Platform& platform, Place place, QObject* parent)
    : QObject(parent),
      m_platform(platform),
      m_place(place),
      m_tickTimer(new QTimer(this)),
      m_clickTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ClickBurst"));
    m_tickTimer->setObjectName(QStringLiteral("Timer1"));
    m_tickTimer->setInterval(tickPeriodMs);
    connect(m_tickTimer, &QTimer::timeout, this, [this] { tick(); });
    m_clickTimer->setObjectName(QStringLiteral("ClickTimer"));
    m_clickTimer->setInterval(clickPeriodMs);
    connect(m_clickTimer, &QTimer::timeout, this, [this] { click(); });
}

bool ClickBurst::start()
{
    if (m_running) {
        return false;
    }
    m_running = true;
    m_ticks = 0;
    m_platform.SetCursorPos(m_place.cursorX, m_place.cursorY);
    m_tickTimer->start(tickPeriodMs);
    m_clickTimer->start(clickPeriodMs);
    return true;
}

void ClickBurst::tick()
{
    if (!m_running) {
        return;
    }
    ++m_ticks;
    // A limit of 5 ends the burst on the fifth tick, about 500 ms after start().
    if (m_ticks >= m_place.ticks) {
        end();
    }
}

void ClickBurst::click()
{
    if (m_running) {
        m_platform.mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
    }
}

void ClickBurst::end()
{
    if (!m_running) {
        return;
    }
    // The state is cleared before onEnd runs, so the callback finds the burst finished.
    m_running = false;
    m_ticks = 0;
    m_tickTimer->stop();
    m_clickTimer->stop();
    if (onEnd) {
        onEnd();
    }
}
