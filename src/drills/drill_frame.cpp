#include "drills/drill_frame.h"

#include "app/controls.h"
#include "app/desktop_colours.h"
#include "app/platform.h"
#include "app/screen_roles.h"
#include "app/screen_stack.h"
#include "app/session.h"
#include "input/key_catcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int clockPeriodMs = 1000;
constexpr int burstTickMs = 100;
// One synthesized click about every 20 ms: an unthrottled loop would keep a core busy and
// flood the display server, and 50 clicks a second still close any menu the key opened.
constexpr int clickPeriodMs = 20;

QLabel* counterLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = controls::named(new QLabel(caption, parent), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

Упражнение::Упражнение(ScreenStack& stack, ScreenId id, DrillCode drill)
    : Screen(stack, id),
      m_traits(drillTraits(drill)),
      m_background(new QSvgRenderer(QStringLiteral(":/pictures/drill_background.svg"), this)),
      m_backdrop(desktop_colours::buttonShadow())
{
    buildControls();
}

void Упражнение::buildControls()
{
    Command22 =
        controls::named(new QPushButton(QStringLiteral("Пуск"), this), QStringLiteral("Command22"));
    Command1 = controls::named(new QPushButton(QStringLiteral("Результат"), this),
                               QStringLiteral("Command1"));
    connect(Command22, &QPushButton::clicked, this, [this] { clickStart(); });
    connect(Command1, &QPushButton::clicked, this, [this] { clickResult(); });

    Label1 = controls::named(new QLabel(QString::fromUtf8(m_traits.capsWarning), this),
                             QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    controls::setOpaque(Label1, true);
    // Red from the start, as the clock's first tick paints it; then yellow and red by turns.
    controls::setBackColour(Label1, controls::rgb(255, 0, 0));
    Label1->hide();

    Label8 = counterLabel(this, QStringLiteral("Label8"), QString());
    Label9 = counterLabel(this, QStringLiteral("Label9"), QString());
    Label11 = counterLabel(this, QStringLiteral("Label11"), QStringLiteral("время, сек"));
    Label12 =
        counterLabel(this, QStringLiteral("Label12"), QString::fromUtf8(m_traits.unitCaption));
    if (hasErrorCount(m_traits.drill)) {
        Label10 = counterLabel(this, QStringLiteral("Label10"), QString());
        Label13 = counterLabel(this, QStringLiteral("Label13"), QStringLiteral("к-во ошибок"));
    }

    ProgressBar1 = controls::named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    showProgress();

    QWidget* catcher = nullptr;
    if (m_traits.catcher == KeyCatcherKind::Button) {
        Command26 = controls::named(new QPushButton(this), QStringLiteral("Command26"));
        catcher = Command26;
    } else {
        Text1 = controls::named(new QLineEdit(this), QStringLiteral("Text1"));
        catcher = Text1;
    }
    catcher->setFocusPolicy(Qt::StrongFocus);
    m_catcher = new KeyCatcher(catcher);
    m_catcher->onKeyDown = [this](int keyCode) { guardKeyDown(keyCode); };
    m_catcher->onKeyPress = [this](int& character) { keyPress(character); };
    m_catcher->onKeyUp = [this](int keyCode) { guardKeyUp(keyCode); };

    // The clock ticks from the screen's first showing; before a run is typed it counts nothing.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(clockPeriodMs);
    connect(Timer2, &QTimer::timeout, this, [this] { clockTick(); });
    Timer2->start();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(burstTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { burstTick(); });
}

Итог& Упражнение::итог() const
{
    return сеанс()[m_traits.drill];
}

QWidget* Упражнение::keyCatcher() const
{
    return Command26 != nullptr ? static_cast<QWidget*>(Command26) : Text1;
}

void Упражнение::activate()
{
    layOut();
    focusKeyCatcher();
}

void Упражнение::focusKeyCatcher()
{
    keyCatcher()->setFocus(Qt::OtherFocusReason);
}

void Упражнение::keepClockRunning()
{
    if (!Timer2->isActive()) {
        Timer2->start(clockPeriodMs);
    }
}

void Упражнение::setProgressMaximum()
{
    m_progressMaximum = итог().мин * 60;
    showProgress();
}

void Упражнение::showProgress()
{
    // A limit typed smaller than the seconds already counted shows a full bar; a limit of 0
    // shows an empty one (a range of 0 to 0 would make the bar an endless busy indicator).
    const int maximum = std::max(1, m_progressMaximum);
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(std::min(m_progressCounted, maximum));
}

void Упражнение::showCount(QLabel* label, int value)
{
    // The counters size themselves to their text, keeping their left edge.
    label->setText(QString::number(value));
    controls::fitToText(label, platform().screenMetrics().twipsPerPixel);
}

void Упражнение::addPenalty()
{
    if (hasErrorCount(m_traits.drill)) {
        ++итог().ош;
    }
}

// ---- The run: start, clock, the two ends -------------------------------------------------

void Упражнение::clickStart()
{
    тики = 0;
    конец_залпа = false;
    keepClockRunning();
    startHook();
    Command22->hide();
    if (m_traits.catcher == KeyCatcherKind::Button) {
        focusKeyCatcher();
    }
    if (m_traits.setsProgressMaximumOnStart) {
        setProgressMaximum();
    }
}

void Упражнение::clockTick()
{
    ++мигание;
    controls::setBackColour(
        Label1, мигание % 2 == 1 ? controls::rgb(255, 0, 0) : controls::rgb(255, 255, 0));
    Итог& итог = this->итог();
    if (набор) {
        // The counters show the values from before this second is added.
        showCount(Label8, итог.вр);
        showCount(Label9, итог.зн);
        if (Label10 != nullptr) {
            showCount(Label10, итог.ош);
        }
        ++итог.вр;
        итог.скор = speedPerMinute(итог.зн, итог.вр);
        ++m_progressCounted;
        showProgress();
    }
    if (timeLimitReached(m_traits.limitTest, итог.вр, итог.мин)) {
        endByTimeLimit();
    }
}

void Упражнение::endByTimeLimit()
{
    clearHook();
    stack().showScreen(ScreenId::Рез);
    набор = false;
    ++итог().пуск;
    Timer2->stop();
    writeResult(RunEnd::ByTimeLimit);
    if (m_traits.clearsTitleMinutesAtLimit) {
        if (auto* title = dynamic_cast<TitleFields*>(stack().existing(ScreenId::Титул))) {
            title->clearMinutesField();
        }
    }
    // No "click2" on this way out: the verdict's sound, if any, is the one heard.
    Command22->show();
}

void Упражнение::clickResult()
{
    if (m_traits.resultEndsBurst) {
        конец_залпа = true;
    }
    clearHook();
    stack().showScreen(ScreenId::Рез);
    platform().PlaySoundA(QStringLiteral("click2"));
    набор = false;
    Timer2->stop();
    writeResult(RunEnd::ByResultButton);
    Command22->show();
}

void Упражнение::writeResult(RunEnd end)
{
    const Итог& итог = this->итог();
    const std::optional<Verdict> verdict = verdictFor(m_traits.drill, итог, end);
    if (auto* board = dynamic_cast<ResultsBoard*>(stack().existing(ScreenId::Рез))) {
        board->setResultLine(m_traits.drill, resultLine(m_traits.drill, итог, end));
        if (verdict) {
            board->showVerdict(*verdict);
        }
    }
    if (verdict) {
        platform().PlaySoundA(*verdict == Verdict::Good ? QStringLiteral("SUCCESS")
                                                        : QStringLiteral("FANFAR08"));
    }
}

// ---- The key guard ------------------------------------------------------------------------

void Упражнение::guardKeyDown(int keyCode)
{
    int k = keyCode;
    if (m_traits.keyRecordedAsZero != 0 && k == m_traits.keyRecordedAsZero) {
        k = 0;
    }
    сеанс().клавиша = k;
    код_клавиши = k;

    if (k == keycode::capsLock) {
        ++нажатия_капс;
        if (нажатия_капс % 2 == 1) {
            Label1->show();
            Label1->raise();
            switch (m_traits.capsSignal) {
                case CapsSignal::None:
                    break;
                case CapsSignal::Beep:
                    platform().MessageBeep();
                    break;
                case CapsSignal::BeepAndPenalty:
                    platform().MessageBeep();
                    addPenalty();
                    break;
                case CapsSignal::ErrorAndPenalty:
                    platform().PlaySoundA(QStringLiteral("error"));
                    addPenalty();
                    break;
            }
        } else {
            Label1->hide();
            platform().PlaySoundA(QStringLiteral("click2"));
        }
    }
    if (k == keycode::leftWindows || k == keycode::rightWindows) {
        clickBurst();
    }
    if (m_traits.punishesEditingKeys && isPunishedEditingKey(k)) {
        platform().PlaySoundA(QStringLiteral("error"));
        addPenalty();
    }
}

void Упражнение::guardKeyUp(int keyCode)
{
    if (m_traits.menuKeyBursts && keyCode == keycode::menu) {
        clickBurst();
    }
}

void Упражнение::previewKeyUp(int /*keyCode*/)
{
    focusKeyCatcher();
}

bool Упражнение::focusNextPrevChild(bool /*next*/)
{
    focusKeyCatcher();
    return true;
}

bool Упражнение::acceptsClose()
{
    return m_traits.closeRule == CloseRule::RefusedAfterFirstBurst && !запрет_закрытия;
}

void Упражнение::clickBurst()
{
    // The clicks take away the Start menu or context menu the key opened. A burst key pressed
    // while a burst runs changes nothing: the running burst already clicks it away.
    if (m_burstRunning) {
        return;
    }
    m_burstRunning = true;
    // An end flag left over from a "Результат" outside a burst must not cut this burst short.
    тики = 0;
    конец_залпа = false;
    platform().SetCursorPos(m_traits.cursorX, m_traits.cursorY);
    Timer1->start(burstTickMs);
    if (m_traits.closeRule == CloseRule::RefusedAfterFirstBurst) {
        запрет_закрытия = true;
    }
    platform().PlaySoundA(QStringLiteral("error"));
    const QPointer<Упражнение> alive(this);
    do {
        platform().mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
        QCoreApplication::processEvents();
        if (!alive) {
            return;
        }
        waitBetweenClicks();
        if (!alive) {
            return;
        }
    } while (!конец_залпа);
    addPenalty();
    тики = 0;
    конец_залпа = false;
    Timer1->stop();
    m_burstRunning = false;
}

void Упражнение::waitBetweenClicks()
{
    if (конец_залпа) {
        return;
    }
    // Ticks, keystrokes and the clicks themselves are handled while waiting for the next click.
    QEventLoop loop;
    QTimer pause;
    pause.setSingleShot(true);
    connect(&pause, &QTimer::timeout, &loop, &QEventLoop::quit);
    pause.start(clickPeriodMs);
    loop.exec();
}

void Упражнение::burstTick()
{
    ++тики;
    if (тики >= m_traits.burstTicks) {
        конец_залпа = true;
    }
}

// ---- Background ---------------------------------------------------------------------------

void Упражнение::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backdrop);
    if (m_background->isValid()) {
        m_background->render(&painter, QRectF(rect()));
    }
}
