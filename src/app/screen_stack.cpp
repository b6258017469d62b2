#include "app/screen_stack.h"

#include "core/platform.h"
#include "input/key_translator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

ScreenStack::ScreenStack(Сеанс& сеанс, Platform& platform)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_сеанс(сеанс), m_platform(platform)
{
    setObjectName(QStringLiteral("ScreenStack"));
    setWindowTitle(QStringLiteral("Тапотоп"));
    // One filter for every control of the program: it refuses context menus and hands key
    // releases to the screen in front as its key preview.
    qApp->installEventFilter(this);
}

ScreenStack::~ScreenStack()
{
    qApp->removeEventFilter(this);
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
    screen->setEnabled(false);  // covered until it is shown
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
    enableOnlyTopmost();
    screen->activate();
    screen->takeKeyboard();
    keepKeyboardForTopmost();
    return screen;
}

void ScreenStack::enableOnlyTopmost()
{
    // A disabled screen takes no focus, no keys and no clicks, drops the focus it had, and
    // Tab passes over its controls; a control its screen disabled itself stays disabled.
    Screen* front = topmost();
    if (front != nullptr) {
        front->setEnabled(true);
    }
    for (Screen* screen : m_zOrder) {
        if (screen != front) {
            screen->setEnabled(false);
        }
    }
}

void ScreenStack::keepKeyboardForTopmost()
{
    const Screen* front = topmost();
    const bool wanted = front != nullptr && front->holdsWholeKeyboard();
    if (wanted == m_keyboardWanted) {
        return;
    }
    m_keyboardWanted = wanted;
    if (wanted) {
        m_keyboardHeld = m_platform.holdKeyboard(winId());
        m_platform.keepInFront(winId());
    } else {
        m_platform.releaseKeyboard();
        m_keyboardHeld = false;
        m_platform.leaveFront();
    }
}

TitleFields& ScreenStack::titleFields(bool show)
{
    Screen* screen = show ? showScreen(ScreenId::Титул) : obtain(ScreenId::Титул);
    TitleFields* fields = screen != nullptr ? screen->titleFields() : nullptr;
    if (fields == nullptr) {
        qFatal("The title screen is missing or is no title screen");
    }
    return *fields;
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

void ScreenStack::showOnDesktop()
{
    coverDisplay();
    // Set before the window is first mapped: a window manager reads them then, and would
    // otherwise fit the window into the work area beside its panels and list it on its taskbar.
    setWindowState(Qt::WindowFullScreen);
    m_platform.keepOffTaskbar(winId());
    show();
}

ScreenMetrics ScreenStack::metrics() const
{
    ScreenMetrics metrics = m_platform.screenMetrics();
    // Until the window has been given a size, the display's.
    if (testAttribute(Qt::WA_Resized) && !size().isEmpty()) {
        metrics.widthTwips = width() * metrics.twipsPerPixel;
        metrics.heightTwips = height() * metrics.twipsPerPixel;
    }
    return metrics;
}

bool ScreenStack::event(QEvent* event)
{
    // A grab refused while another program held the keyboard is asked for again each time
    // the window gets the focus back.
    if (event->type() == QEvent::WindowActivate && m_keyboardWanted && !m_keyboardHeld) {
        m_keyboardHeld = m_platform.holdKeyboard(winId());
    }
    return QWidget::event(event);
}

bool ScreenStack::eventFilter(QObject* watched, QEvent* event)
{
    // No context menu anywhere: a text box's own menu would paste past every keystroke filter,
    // and a menu takes the release of the menu key from the drill's key guard.
    if (event->type() == QEvent::ContextMenu) {
        return true;
    }
    // Key preview: only the screen in front previews keys, and only those typed into it; a
    // covered screen hears none.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        Screen* front = topmost();
        auto* widget = static_cast<QWidget*>(watched);
        if (!keyEvent->isAutoRepeat() && front != nullptr &&
            (widget == front || front->isAncestorOf(widget))) {
            front->previewKeyUp(translateKeyEvent(*keyEvent).keyCode);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenStack::closeEvent(QCloseEvent* event)
{
    // The program ends only from the results screen; a close request is the topmost
    // screen's to refuse or, for a screen that allows it, to close that screen alone.
    event->ignore();
    Screen* screen = topmost();
    if (screen != nullptr && screen->acceptsClose()) {
        screen->setEnabled(false);
        screen->deleteLater();
        forget(screen);
        // The screen beneath is uncovered, not shown: it is not activated again.
        enableOnlyTopmost();
        if (Screen* uncovered = topmost()) {
            uncovered->takeKeyboard();
        }
        keepKeyboardForTopmost();
    }
}

void ScreenStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (Screen* screen : m_zOrder) {
        screen->setGeometry(rect());
    }
    // The screens lay themselves out on the size the window really got; a covered screen does
    // so when it comes to the front.
    if (Screen* front = topmost()) {
        front->windowResized();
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
