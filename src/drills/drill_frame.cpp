/*
 * Takes a drill from "Пуск" to its result line and guards the keyboard meanwhile. The constructor
 * builds the controls from the drill's row; key events then reach the guard and the level's
 * keyPress() through the key catcher, while Timer2 drives clockTick(). A run ends by the time
 * limit or by "Результат", and both ways record the result before the results screen is shown. The
 * counts live in the session's Итог, shared with the level, and набор decides whether a second is
 * counted.
 */
#include "drills/drill_frame.h"

#include "core/controls.h"
#include "core/desktop_colours.h"
#include "core/platform.h"
#include "core/screen_roles.h"
#include "core/session.h"
#include "drills/click_burst.h"
#include "drills/drill_layout.h"
#include "input/key_catcher.h"
#include "input/paste_guard.h"
#include "screens/svg_picture.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int clockPeriodMs = 1000;

// Sends the focus to the catcher whenever the watched widget is pressed with the mouse. The
// watched widget is its parent and deletes it, so whoever creates one need not keep the pointer.
class FocusReturner : public QObject {
public:
    FocusReturner(QWidget* watched, QWidget* catcher) : QObject(watched), m_catcher(catcher)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_catcher->setFocus(Qt::MouseFocusReason);
        }
        // False lets the press travel on, so the control still receives its click.
        return false;
    }

private:
    QWidget* m_catcher;
};

QLabel* counterLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = controls::named(new QLabel(caption, parent), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QFont fontOf(const FontSpec& font)
{
    return controls::font(QString::fromUtf8(font.family), font.points, font.bold);
}

QColor colourOf(Rgb colour)
{
    return controls::rgb(colour.red, colour.green, colour.blue);
}

// Building comes before styling because styleControls() works on the widgets buildControls()
// creates. The hooks must not be called from here: they are pure virtual and the level's part of
// the object does not exist yet. m_spec is a reference, so the row has to outlive the screen.
Упражнение::Упражнение(ScreenHost& stack, DrillCode drill)
    : Screen(stack, drillIdentity(drill).screen),
      m_spec(drillSpec(drill)),
      m_backdrop(m_spec.look.backdrop == Backdrop::ActiveBorder ? desktop_colours::activeBorder()
                                                                : desktop_colours::buttonShadow())
{
    buildControls();
    styleControls();
}

void Упражнение::buildControls()
{
    Command22 =
        controls::named(new QPushButton(QStringLiteral("Пуск"), this), QStringLiteral("Command22"));
    Command1 = controls::named(new QPushButton(QStringLiteral("Результат"), this),
                               QStringLiteral("Command1"));
    connect(Command22, &QPushButton::clicked, this, [this] { clickStart(); });
    connect(Command1, &QPushButton::clicked, this, [this] { clickResult(); });

    Label1 = controls::named(new QLabel(QString::fromUtf8(m_spec.capsWarning), this),
                             QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    controls::setOpaque(Label1, true);
    // Red from the start, as the clock's first tick paints it; then yellow and red by turns.
    controls::setBackColour(Label1, controls::rgb(255, 0, 0));
    Label1->hide();

    Label8 = counterLabel(this, QStringLiteral("Label8"), QString());
    Label9 = counterLabel(this, QStringLiteral("Label9"), QString());
    Label11 = counterLabel(this, QStringLiteral("Label11"), QStringLiteral("время, сек"));
    Label12 = counterLabel(this, QStringLiteral("Label12"), QString::fromUtf8(m_spec.unitCaption));
    // Without an error count both pointers stay null, so code that walks over the labels has to
    // test for that.
    if (hasErrorCount(m_spec.drill)) {
        Label10 = counterLabel(this, QStringLiteral("Label10"), QString());
        Label13 = counterLabel(this, QStringLiteral("Label13"), QStringLiteral("к-во ошибок"));
    }

    ProgressBar1 = controls::named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // No maximum is known yet, so this gives a range of 0 to 1 with the value 0, an empty bar.
    showProgress();

    QWidget* catcher = nullptr;
    // One of Command26 and Text1 is created and the other stays null; keyCatcher() tells the two
    // kinds of screen apart by that.
    if (m_spec.catcher == KeyCatcherKind::Button) {
        Command26 = controls::named(new QPushButton(this), QStringLiteral("Command26"));
        catcher = Command26;
    } else {
        Text1 = controls::named(new QLineEdit(this), QStringLiteral("Text1"));
        new PasteGuard(Text1);  // nothing pasted counts: only keystrokes the level judged
        catcher = Text1;
    }
    catcher->setFocusPolicy(Qt::StrongFocus);
    m_catcher = new KeyCatcher(catcher);
    m_catcher->takesKey = [this](int keyCode) { return pressDefaultButton(keyCode); };
    m_catcher->onKeyDown = [this](int keyCode) { guardKeyDown(keyCode); };
    m_catcher->onKeyPress = [this](int& character) { keyPress(character); };
    m_catcher->onKeyUp = [this](int keyCode) { guardKeyUp(keyCode); };

    // The clock ticks from the screen's first showing; before a run is typed it counts nothing.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(clockPeriodMs);
    connect(Timer2, &QTimer::timeout, this, [this] { clockTick(); });
    Timer2->start();

    m_burst = new ClickBurst(
        platform(), {m_spec.guard.cursorX, m_spec.guard.cursorY, m_spec.guard.burstTicks}, this);
    // The last tick and an early end() both come through here, so a burst costs the same however
    // it stops.
    m_burst->onEnd = [this] { addPenalty(); };
    // Just a second pointer to the burst's timer; ClickBurst created it and owns it.
    Timer1 = m_burst->tickTimer();
}

void Упражнение::styleControls()
{
    using namespace controls;
    const DrillLook& look = m_spec.look;
    const double tpp = platform().screenMetrics().twipsPerPixel;

    setSizeTwips(Command22, 1812, look.startHeight, tpp);
    setBackColour(Command22, rgb(255, 128, 128));
    Command22->setFont(fontOf(look.startFont));

    setSizeTwips(Command1, 1572, 612, tpp);
    setBackColour(Command1, rgb(255, 255, 0));
    Command1->setFont(fontOf(look.resultFont));

    setSizeTwips(Label1, look.warning.width, look.warning.height, tpp);
    setTextColour(Label1, colourOf(look.warningColour));
    Label1->setFont(fontOf(look.warningFont));

    for (QLabel* label : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        if (label == nullptr) {
            continue;
        }
        setTextColour(label, label == Label10 ? rgb(255, 0, 0) : rgb(0, 0, 255));
        setOpaque(label, look.opaqueLabels);
        // A label that is not opaque lets the painted backdrop through and needs no colour of its
        // own.
        if (look.opaqueLabels) {
            setBackColour(label, desktop_colours::buttonShadow());
        }
        label->setFont(fontOf(label == Label8 || label == Label9 ? look.countersFont
                              : label == Label10                 ? look.errorsFont
                                                                 : look.captionsFont));
    }
    setSizeTwips(ProgressBar1, 8295, 285, tpp);
}

Итог& Упражнение::итог() const
{
    // A const method can hand out a mutable reference here because the record belongs to the
    // session, not to the screen. The frame adds to its counts and does not set them back to zero.
    return сеанс()[m_spec.drill];
}

QWidget* Упражнение::keyCatcher() const
{
    // The cast gives both branches a common type; QPushButton and QLineEdit pointers do not
    // convert to each other.
    return Command26 != nullptr ? static_cast<QWidget*>(Command26) : Text1;
}

void Упражнение::activate()
{
    // The focus is set last, so whatever layOut() does to the controls, the catcher ends up with
    // it.
    placeControls();
    focusKeyCatcher();
}

void Упражнение::placeControls()
{
    // Rows with this setting pick up a changed time limit on each activation and resize; rows set
    // to Start read it in clickStart().
    if (m_spec.progressMaximumOn == ProgressMaximumOn::Showing) {
        setProgressMaximum();
    }
    layOut();
}

void Упражнение::focusKeyCatcher()
{
    keyCatcher()->setFocus(Qt::OtherFocusReason);
}

KeyJudgement Упражнение::applyKeystrokeRule(int& character, bool digitsAllowed)
{
    // код_клавиши was recorded by guardKeyDown() for the same key, so the key-down has to be
    // handled before the character is judged.
    const KeyJudgement judgement = judgeKeystroke(drillIdentity(m_spec.drill).keystrokes, character,
                                                  код_клавиши, digitsAllowed);
    // Written back through the reference, so the key catcher sees the replaced character, or 0 for
    // a dropped one.
    character = judgement.character;
    if (judgement.switchTo != 0) {
        platform().ActivateKeyboardLayout(judgement.switchTo);
    }
    // A rejected character marks the run too: seconds count from the first key judged, not from
    // the first hit.
    markTyping();
    return judgement;
}

void Упражнение::judgeCharacter(int& character, int target, const std::function<void()>& advance)
{
    const KeyJudgement judgement = applyKeystrokeRule(character);
    if (hitsTarget(judgement, target)) {
        // The hit is counted before advance(), which may run the whole of clickStart().
        ++итог().зн;
        advance();
    } else {
        platform().PlaySoundA(QStringLiteral("error"));
        ++итог().ош;
    }
    focusKeyCatcher();
}

void Упражнение::placeFrameControls()
{
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    const std::span<const Placement> table =
        m_spec.placement.placements != nullptr ? m_spec.placement.placements()
                                               : std::span<const Placement>(commonFramePlacements);
    for (const Placement& placement : table) {
        // Controls are found by object name among the direct children, so a renamed control also
        // needs its row in the placement table changed.
        auto* control =
            findChild<QWidget*>(QString::fromLatin1(placement.control), Qt::FindDirectChildrenOnly);
        if (control == nullptr) {
            continue;  // Label10 and Label13 on the drills without an error count
        }
        // The fit has to come before place(), which works from the control's current width and
        // height. Label1 keeps the size styleControls() gave it.
        if (control != Label1 && qobject_cast<QLabel*>(control) != nullptr) {
            controls::fitToText(control, tpp);
        }
        const TwipsRect rect =
            place(placement, metrics.widthTwips, metrics.heightTwips,
                  controls::widthTwips(control, tpp), controls::heightTwips(control, tpp));
        controls::moveTwips(control, rect.left, rect.top, tpp);
    }
}

void Упражнение::returnFocusOnPress(QWidget* control)
{
    // A level may call this from its constructor, since the frame's constructor has already made
    // the catcher.
    new FocusReturner(control, keyCatcher());
}

void Упражнение::keepClockRunning()
{
    if (!Timer2->isActive()) {
        Timer2->start(clockPeriodMs);
    }
}

void Упражнение::setProgressMaximum()
{
    // Minutes to seconds: 3 in мин gives a bar of 180 steps.
    m_progressMaximum = итог().мин * 60;
    showProgress();
}

void Упражнение::showProgress()
{
    // A limit typed smaller than the seconds already counted shows a full bar; a limit of 0
    // shows an empty one (a range of 0 to 0 would make the bar an endless busy indicator).
    const int maximum = std::max(1, m_progressMaximum);
    ProgressBar1->setRange(0, maximum);
    // QProgressBar ignores a value outside its range, hence the clamp: 75 seconds counted against
    // a maximum of 60 are shown as 60.
    ProgressBar1->setValue(std::min(m_progressCounted, maximum));
}

void Упражнение::showCount(QLabel* label, int value)
{
    // The counters size themselves to their text, keeping their left edge.
    label->setText(QString::number(value));
    controls::fitToText(label, metrics().twipsPerPixel);
}

void Упражнение::addPenalty()
{
    if (hasErrorCount(m_spec.drill)) {
        ++итог().ош;
    }
}

// ---- The run: start, clock, the two ends -------------------------------------------------

void Упражнение::clickStart()
{
    // Matters when a burst is still running: it then lasts its full number of ticks from this
    // moment.
    m_burst->restartCount();
    keepClockRunning();
    startHook();
    Command22->hide();
    // Hiding a focused "Пуск" makes Qt pass the focus on, so the catcher takes it after the hide.
    // On screens with Text1 the level's F2() sets the focus.
    if (m_spec.catcher == KeyCatcherKind::Button) {
        focusKeyCatcher();
    }
    if (m_spec.progressMaximumOn == ProgressMaximumOn::Start) {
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
        // The speed is worked out with this second included. With 0 in вр and 4 in зн the labels
        // show 0 and 4, then вр becomes 1 and the speed is that of 4 characters in 1 second.
        ++итог.вр;
        итог.скор = speedPerMinute(итог.зн, итог.вр);
        ++m_progressCounted;
        showProgress();
    }
    // Tested on idle ticks too, so a limit that is already reached ends the run even when nothing
    // has been typed.
    if (timeLimitReached(m_spec.limitTest, итог.вр, итог.мин)) {
        endByTimeLimit();
    }
}

void Упражнение::endByTimeLimit()
{
    clearHook();
    // If the clock is started again, its ticks count nothing until the next judged key sets this
    // flag.
    набор = false;
    // Raised before recordResult(), so the result line is made from a record that includes this
    // run. clickResult() leaves this count alone.
    ++итог().пуск;
    Timer2->stop();
    const std::optional<Verdict> verdict = recordResult(RunEnd::ByTimeLimit);
    stack().showScreen(ScreenId::Рез);
    // No "click2" on this way out: the verdict's sound, if any, is the one heard.
    playVerdict(verdict);
    if (m_spec.clearsTitleMinutesAtLimit) {
        stack().titleFields().clearMinutesField();
    }
    // Showing the button also makes Enter start a run again on screens where it is the default
    // button.
    Command22->show();
}

void Упражнение::clickResult()
{
    clearHook();
    const std::optional<Verdict> verdict = recordResult(RunEnd::ByResultButton);
    stack().showScreen(ScreenId::Рез);
    // Played before the verdict's sound, unlike the time-limit end, which has no click.
    platform().PlaySoundA(QStringLiteral("click2"));
    набор = false;
    Timer2->stop();
    playVerdict(verdict);
    Command22->show();
    // The burst's error lands after the line is written, as when its last tick ends it.
    if (m_spec.guard.resultEndsBurst) {
        m_burst->end();
    }
}

std::optional<Verdict> Упражнение::recordResult(RunEnd end)
{
    // Written before the results screen is shown, which draws itself from the record.
    const Итог& итог = this->итог();
    ResultsRecord& results = сеанс().результаты;
    results.line(m_spec.drill) = resultLine(m_spec.drill, итог, end, QLocale().decimalPoint());
    // Stored even when there is no verdict, so that one from an earlier run does not remain in the
    // record.
    results.verdict = verdictFor(m_spec.drill, итог, end);
    return results.verdict;
}

void Упражнение::playVerdict(std::optional<Verdict> verdict)
{
    if (verdict) {
        platform().PlaySoundA(*verdict == Verdict::Good ? QStringLiteral("SUCCESS")
                                                        : QStringLiteral("FANFAR08"));
    }
}

// ---- The key guard ------------------------------------------------------------------------

void Упражнение::guardKeyDown(int keyCode)
{
    int k = keyCode;
    // A keyRecordedAsZero of 0 turns this off. Otherwise that one key is recorded as 0, and the
    // checks below and the keystroke rule get 0 in its place.
    if (m_spec.guard.keyRecordedAsZero != 0 && k == m_spec.guard.keyRecordedAsZero) {
        k = 0;
    }
    сеанс().клавиша = k;
    код_клавиши = k;

    if (k == keycode::capsLock) {
        // Counts the presses this screen has seen, not the state of the lock: the first shows the
        // warning, the second hides it, the third shows it again.
        ++нажатия_капс;
        if (нажатия_капс % 2 == 1) {
            Label1->show();
            controls::raiseAmongLabels(Label1);
            switch (m_spec.guard.capsSignal) {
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
    // The Windows keys start a burst when pressed, the menu key when released, in guardKeyUp().
    if (k == keycode::leftWindows || k == keycode::rightWindows) {
        startBurst();
    }
    if (m_spec.guard.punishesEditingKeys && isPunishedEditingKey(k)) {
        platform().PlaySoundA(QStringLiteral("error"));
        addPenalty();
    }
}

void Упражнение::guardKeyUp(int keyCode)
{
    // Looks at the key code as it came; the replacement by 0 applies to key-downs.
    if (m_spec.guard.menuKeyBursts && keyCode == keycode::menu) {
        startBurst();
    }
}

void Упражнение::previewKeyUp(int /*keyCode*/)
{
    // The window previews keys to the screen in front only, so a covered drill never takes the
    // focus back from the screen over it.
    focusKeyCatcher();
}

bool Упражнение::focusNextPrevChild(bool /*next*/)
{
    // The base version is not called, so Qt does not look for a next widget; true reports the Tab
    // as handled.
    focusKeyCatcher();
    return true;
}

bool Упражнение::pressDefaultButton(int keyCode)
{
    // The button uses the key up: no key guard, no keystroke check, no typing mark.
    if (keyCode != keycode::enter || !m_spec.startIsDefaultButton || Command22->isHidden()) {
        // During a run "Пуск" is hidden, so Enter goes on to the guard and the level like other
        // keys.
        return false;
    }
    clickStart();
    return true;
}

bool Упражнение::acceptsClose()
{
    // Rows with another close rule refuse from the start. With this one, closing is accepted until
    // startBurst() sets запрет_закрытия, which then stays set for the life of the screen.
    return m_spec.guard.closeRule == CloseRule::RefusedAfterFirstBurst && !запрет_закрытия;
}

bool Упражнение::burstRunning() const
{
    return m_burst->running();
}

void Упражнение::startBurst()
{
    // The clicks take away the Start menu or context menu the key opened. A burst key pressed
    // while a burst runs changes nothing: the running burst already clicks it away. The burst
    // costs its error when it ends.
    if (!m_burst->start()) {
        return;
    }
    // Reached just when a new burst has begun; a key pressed during a running one has already
    // returned above, without a sound.
    if (m_spec.guard.closeRule == CloseRule::RefusedAfterFirstBurst) {
        запрет_закрытия = true;
    }
    platform().PlaySoundA(QStringLiteral("error"));
}

// ---- Background ---------------------------------------------------------------------------

void Упражнение::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The colour goes down first, so it fills the window on rows without a picture and shows
    // through where a picture is transparent.
    painter.fillRect(rect(), m_backdrop);
    if (m_spec.look.backgroundPicture) {
        // Rendered for the current size and pixel ratio, so the picture follows a resize and stays
        // sharp on dense displays.
        painter.drawPixmap(0, 0,
                           renderedSvg(QStringLiteral(":/pictures/drill_background.svg"), size(),
                                       devicePixelRatioF()));
    }
}
