#include "app/screen_stack.h"

#include "app/platform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ScreenStack::ScreenStack(Сеанс& сеанс, Platform& platform)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_сеанс(сеанс), m_platform(platform)
{
    setObjectName(QStringLiteral("ScreenStack"));
    setWindowTitle(QStringLiteral("Тапотоп"));
}

ScreenStack::~ScreenStack()
{
    // The screens go first, while the stack that tracks them is still whole.
    const std::vector<Screen*> screens = m_zOrder;
    for (Screen* screen : screens) {
        delete screen;
    }
}

void ScreenStack::registerScreen(ScreenId id, Factory factory)
{
    m_factories[id] = std::move(factory);
}

Screen* ScreenStack::existing(ScreenId id) const
{
    const auto found = m_screens.find(id);
    return found == m_screens.end() ? nullptr : found->second;
}

Screen* ScreenStack::obtain(ScreenId id)
{
    if (Screen* screen = existing(id)) {
        return screen;
    }
    const auto factory = m_factories.find(id);
    if (factory == m_factories.end()) {
        return nullptr;
    }
    Screen* screen = factory->second(*this);
    m_screens[id] = screen;
    screen->setGeometry(rect());
    m_zOrder.insert(m_zOrder.begin(), screen);
    screen->lower();
    screen->show();
    connect(screen, &QObject::destroyed, this, [this, screen] { forget(screen); });
    return screen;
}

Screen* ScreenStack::showScreen(ScreenId id)
{
    Screen* screen = obtain(id);
    if (screen == nullptr) {
        return nullptr;
    }
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), screen), m_zOrder.end());
    m_zOrder.push_back(screen);
    screen->raise();
    screen->activate();
    return screen;
}

Screen* ScreenStack::topmost() const
{
    return m_zOrder.empty() ? nullptr : m_zOrder.back();
}

void ScreenStack::coverDisplay()
{
    // Without a window manager a full-screen request does not resize the window, so the
    // geometry is set from the display first.
    const ScreenMetrics metrics = m_platform.screenMetrics();
    const int width = qRound(metrics.widthTwips / metrics.twipsPerPixel);
    const int height = qRound(metrics.heightTwips / metrics.twipsPerPixel);
    QPoint origin;
    if (const QScreen* display = QGuiApplication::primaryScreen()) {
        origin = display->geometry().topLeft();
    }
    setGeometry(QRect(origin, QSize(width, height)));
}

void ScreenStack::closeEvent(QCloseEvent* event)
{
    // The program ends only from the results screen; a close request is the topmost
    // screen's to refuse or, for a screen that allows it, to close that screen alone.
    event->ignore();
    Screen* screen = topmost();
    if (screen != nullptr && screen->acceptsClose()) {
        screen->deleteLater();
        forget(screen);
    }
}

void ScreenStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (Screen* screen : m_zOrder) {
        screen->setGeometry(rect());
    }
}

void ScreenStack::forget(Screen* screen)
{
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), screen), m_zOrder.end());
    for (auto it = m_screens.begin(); it != m_screens.end(); ++it) {
        if (it->second == screen) {
            m_screens.erase(it);
            break;
        }
    }
}
