/*
 * Drives the trainer's real window with random key events drawn from one seed and fails the
 * running Google Test when a rule breaks. A StormProgram bundles the session, the test platform
 * and the screen stack of one trainer run; KeyStorm builds it, types into it through a PcKeyboard
 * and replaces it when the platform reports that the program ended. Control alternates between
 * bursts of random steps, with checks after each key event, and a pause that lets one simulated
 * second pass, handles posted events and checks again. Each random choice of the storm comes from
 * one generator, so the order of the draws is part of what a seed replays.
 */
#include "key_storm.h"

#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/session.h"
#include "drills/click_burst.h"
#include "drills/drill_frame.h"
#include "pc_keyboard.h"
#include "results/results_file.h"
#include "results/results_screen.h"
#include "test_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

// Counted in steps of randomStep(), which may send a press and its release, or no key at all for a
// group switch, so a burst of 200 steps sends between 0 and 400 events.
constexpr int longestBurst = 200;  // key events between two pauses
// One second of a click burst: ten ticks of its 100 ms timer, five clicks each.
constexpr int burstTicksPerSecond = 10;
constexpr int clicksPerBurstTick = 5;
const QString registeredSurname = QStringLiteral("Тестова");

// The screens that tickClocks() and checkRules() visit. The stack may not hold all of them yet, so
// each lookup through existing() has to cope with null.
constexpr std::array<ScreenId, 10> allScreens{
    ScreenId::Титул, ScreenId::Справка, ScreenId::Рез,  ScreenId::Рус1, ScreenId::Рус2,
    ScreenId::Рус4,  ScreenId::Рус5,    ScreenId::Анг1, ScreenId::Анг2, ScreenId::Анг4,
};

// The title's level button that opens a drill screen.
const char* levelButton(ScreenId drill)
{
    // The strings are the object names that bringStartScreenToFront() looks up, so they must match
    // the title's buttons exactly. Null means that no level button leads to the screen.
    switch (drill) {
        case ScreenId::Рус1:
            return "Русск1";
        case ScreenId::Рус2:
            return "Русск2";
        case ScreenId::Рус4:
            return "Русск4";
        case ScreenId::Рус5:
            return "Русск5";
        case ScreenId::Анг1:
            return "А1";
        case ScreenId::Анг2:
            return "А2";
        case ScreenId::Анг4:
            return "А4";
        default:
            return nullptr;
    }
}

// Counts the key presses that reach a control of the trainer by Qt's own delivery.
class KeyCounter : public QObject {
public:
    // Keeps references, so the window and the counter must outlive this object. Installed on the
    // application, the filter sees the events of every object in the program, which is why
    // eventFilter() has to narrow them down.
    KeyCounter(const QWidget& window, int& count) : m_window(window), m_count(count)
    {
        qApp->installEventFilter(this);
    }
    ~KeyCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt offers an ignored key to the parent widgets in turn; comparing with the focus widget
        // counts such a key once. Spontaneous events come from the window system, so events the
        // program sends itself are left out. With no focus the comparison fails before
        // isAncestorOf() is asked.
        const QWidget* focus = QApplication::focusWidget();
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched == focus &&
            m_window.isAncestorOf(focus)) {
            ++m_count;
        }
        // False lets the event travel on: counting must not change what the trainer receives.
        return false;
    }

private:
    const QWidget& m_window;
    int& m_count;
};

// Builds the path from the innermost widget outwards: a widget "c" inside "b" inside "a" gives
// "a/b/c". A widget without a name leaves an empty part between the slashes.
QString describe(const QWidget* widget)
{
    if (widget == nullptr) {
        return QStringLiteral("nothing");
    }
    QString path = widget->objectName();
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        path = parent->objectName() + QLatin1Char('/') + path;
    }
    return path;
}

}  // namespace

// The trainer as main() starts it, with the results file in the test's folder.
struct StormProgram {
    // Draws of its own, so that every drill always finds a new target.
    explicit StormProgram(unsigned seed) : draws(seed)
    {
        // The lambda keeps this object's address, so a StormProgram must stay where it was built;
        // KeyStorm holds it by unique_ptr.
        platform.moreDraws = [this] { return std::uniform_real_distribution<double>(0, 1)(draws); };
    }

    // Declaration order matters: the stack is built from сеанс and platform, so it comes last and
    // is destroyed first, and draws outlives the platform whose callback uses it.
    std::mt19937 draws;
    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
};

KeyStorm::KeyStorm(ScreenId start, unsigned seed, QString resultsPath)
    : m_start(start),
      m_seed(seed),
      m_resultsPath(std::move(resultsPath)),
      m_random(seed),
      m_watchdog(std::make_unique<QTimer>())
{
    // A message box waits in its own event loop, inside the key handler that opened it, for a
    // click no storm gives: it is closed from there and counts as a broken rule.
    m_watchdog->setInterval(100);
    // The timer is also the context object of the connection, so the lambda cannot run once the
    // timer is gone.
    QObject::connect(m_watchdog.get(), &QTimer::timeout, m_watchdog.get(),
                     [this] { closeMessageBox(); });
    m_watchdog->start();
    // Comes after the watchdog has started, since bringing up the first screen already clicks
    // buttons and could open a box that waits for an answer.
    startProgram();
}

void KeyStorm::closeMessageBox()
{
    // Any modal dialog is closed, not just a message box; the second cast only decides whether its
    // text or its widget path goes into the failure.
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    const auto* message = qobject_cast<QMessageBox*>(box);
    ADD_FAILURE() << "a message box came up: "
                  << (message != nullptr ? message->text().toStdString()
                                         : describe(box).toStdString())
                  << context().toStdString();
    // Ends the dialog's own event loop, so the key handler that opened it can return. The failure
    // recorded above then stops run().
    box->reject();
}

KeyStorm::~KeyStorm()
{
    // The counter refers to the program's window and the keyboard was built on its platform, so
    // both go before the program itself.
    m_keyCounter.reset();
    m_keyboard.reset();
    m_program.reset();
}

// Both ends are included, so an index into n items is drawn from 0 to n - 1, and low must not
// exceed high.
int KeyStorm::randomInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool KeyStorm::chance(double p)
{
    return std::bernoulli_distribution(p)(m_random);
}

void KeyStorm::startProgram()
{
    // Also runs when a program has ended, so the old objects are taken down in the destructor's
    // order before new ones are built.
    m_keyCounter.reset();
    m_keyboard.reset();
    m_program.reset();
    // The program's own generator is seeded from the storm's, so each restarted trainer gets
    // different draws and a replay still gets the same ones.
    m_program = std::make_unique<StormProgram>(m_random());
    ScreenStack& stack = m_program->stack;
    registerScreens(stack, std::make_shared<ResultsFile>(m_resultsPath));
    stack.showOnDesktop();
    stack.showScreen(ScreenId::Титул);
    stack.activateWindow();
    QApplication::setActiveWindow(&stack);
    m_keyboard = std::make_unique<PcKeyboard>(m_program->platform);
    m_keyboard->setNumLock(chance(0.5));
    // Counts into a member of KeyStorm, so the number keeps adding up across restarted programs.
    m_keyCounter = std::make_unique<KeyCounter>(stack, m_keyEventsHeard);
    // What Ctrl+V and Shift+Insert would paste: a name, a tab, digits, Latin letters, a character
    // outside Windows-1251 and a line break.
    QGuiApplication::clipboard()->setText(QStringLiteral("Иванов\t42 qwerty ₽\r\nЁж"));

    // Some pupils have worked for hours: the tallies start next to their bounds, always in the
    // first program of a storm and in every second one after it.
    if (m_programsEnded == 0 || chance(0.5)) {
        // Each tally starts between 32367 and 32767. One that starts at 32700 has room for 67
        // more, so a short storm reaches the bound that checkTallies() watches.
        for (Итог& итог : m_program->сеанс.итоги) {
            итог.зн = 32767 - randomInt(0, 400);
            итог.ош = 32767 - randomInt(0, 400);
        }
    }
    // The surname is read after this call, because the call itself fills the registration field.
    // The old counts are dropped because a new program begins with a new session, whose lower
    // counts would look like counts going down.
    bringStartScreenToFront();
    m_surname = m_program->сеанс.фамилия;
    m_counts.clear();
    // A failed ASSERT leaves just this function; run() then sees the failure and sends no more
    // keys.
    ASSERT_EQ(QGuiApplication::focusWindow(), stack.windowHandle())
        << "the window has the keyboard";
    ASSERT_EQ(stack.topmost()->id(), m_start);
}

void KeyStorm::bringStartScreenToFront()
{
    ScreenStack& stack = m_program->stack;
    Screen* title = stack.existing(ScreenId::Титул);
    ASSERT_NE(title, nullptr);
    auto* surname = title->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* minutes = title->findChild<QLineEdit*>(QStringLiteral("Text2"));
    ASSERT_TRUE(surname != nullptr && minutes != nullptr);
    // Fills in the title before any level button is clicked, with 1 to 3 as the minutes.
    surname->setText(registeredSurname);
    minutes->setText(QString::number(randomInt(1, 3)));
    // A drill is opened through its button, so the title's own click handling runs. The title
    // needs nothing further, as startProgram() has already shown it.
    if (const char* button = levelButton(m_start)) {
        auto* level = title->findChild<QPushButton*>(QString::fromUtf8(button));
        ASSERT_NE(level, nullptr) << button;
        level->click();
    } else if (m_start != ScreenId::Титул) {
        stack.showScreen(m_start);  // as the title's "Результат" and "О программе" do
    }
}

bool KeyStorm::registering() const
{
    // Until the first return from the results the title's surname field is the registration.
    const Screen* front = m_program->stack.topmost();
    // Both conditions are needed: after a return from the results the title can be in front again,
    // yet the surname must no longer change.
    return front != nullptr && front->id() == ScreenId::Титул && m_program->сеанс.возврат == 0;
}

void KeyStorm::press(int key)
{
    // Asked before the key is delivered, because the key itself may leave the title; afterwards
    // the answer could be wrong for a surname this very key changed. repeat() and release() do the
    // same.
    const bool wasRegistering = registering();
    m_keyboard->press(key);
    afterEvent(QStringLiteral("press ") + PcKeyboard::keyName(key), wasRegistering);
}

void KeyStorm::repeat(int key)
{
    const bool wasRegistering = registering();
    m_keyboard->repeat(key);
    afterEvent(QStringLiteral("repeat ") + PcKeyboard::keyName(key), wasRegistering);
}

void KeyStorm::release(int key)
{
    const bool wasRegistering = registering();
    m_keyboard->release(key);
    afterEvent(QStringLiteral("release ") + PcKeyboard::keyName(key), wasRegistering);
}

// In 2% of the steps the group switches and no key is sent. Otherwise, if keys are held, 35% of
// the steps release one of them; the rest pick from all keys, and a pick that is already down
// becomes a repeat.
void KeyStorm::randomStep()
{
    TestPlatform& platform = m_program->platform;
    if (chance(0.02)) {
        // The desktop's own group switch.
        const bool russian = platform.activeLayout == TestPlatform::Layout::Russian;
        platform.activeLayout =
            russian ? TestPlatform::Layout::English : TestPlatform::Layout::Russian;
        m_lastEvents << (russian ? QStringLiteral("group us") : QStringLiteral("group ru"));
        return;
    }
    const std::set<int>& held = m_keyboard->held();
    if (!held.empty() && chance(0.35)) {
        // A set has no access by index, so the iterator walks to the drawn place: with three keys
        // held, 0 to 2 steps.
        auto key = held.begin();
        std::advance(key, randomInt(0, static_cast<int>(held.size()) - 1));
        release(*key);
        return;
    }
    const std::span<const int> keys = PcKeyboard::keyCodes();
    const int key = keys[static_cast<std::size_t>(randomInt(0, static_cast<int>(keys.size()) - 1))];
    if (m_keyboard->isHeld(key)) {
        repeat(key);
        return;
    }
    press(key);
    // About a quarter of the new presses stay down, which lets chords build up, such as Ctrl with
    // a letter typed later.
    if (chance(0.75) && m_keyboard->isHeld(key)) {
        release(key);
    }
}

void KeyStorm::afterEvent(const QString& what, bool wasRegistering)
{
    // Counted before the checks, so a failure message includes the event that caused it. The event
    // is booked on the screen in front after the key, which may be one the key has just opened.
    ++m_sent;
    const Screen* front = m_program->stack.topmost();
    if (front != nullptr) {
        ++m_eventsByScreen[front->id()];
    }
    m_lastEvents << what;
    while (m_lastEvents.size() > 24) {
        m_lastEvents.removeFirst();
    }

    if (testing::Test::HasFailure()) {
        return;  // the first broken rule tells the story
    }
    const QString& surname = m_program->сеанс.фамилия;
    if (surname != m_surname) {
        if (wasRegistering) {
            // The new name becomes the baseline that later events are compared with.
            m_surname = surname;
        } else {
            ADD_FAILURE() << "the registered surname changed from \"" << m_surname.toStdString()
                          << "\" to \"" << surname.toStdString() << "\"" << context().toStdString();
            m_surname = surname;
        }
    }
    checkTallies();
    const QWidget* focus = QApplication::focusWidget();
    // No focus at all is accepted; a focused widget must lie inside the front screen, and with no
    // screen in front any focus breaks the rule.
    if (focus != nullptr && (front == nullptr || !front->isAncestorOf(focus))) {
        ADD_FAILURE() << "the keyboard focus left the screen in front for "
                      << describe(focus).toStdString() << context().toStdString();
    }
    if (QGuiApplication::focusWindow() != m_program->stack.windowHandle()) {
        const QWindow* taker = QGuiApplication::focusWindow();
        ADD_FAILURE() << "the trainer's window lost the keyboard to "
                      << (taker != nullptr ? taker->objectName().toStdString() : "nothing")
                      << " (menu: " << describe(QApplication::activePopupWidget()).toStdString()
                      << ")" << context().toStdString();
    }
}

void KeyStorm::tickClocks()
{
    // One second passes. A click burst runs on two timers; its ten ticks come first, as they
    // would within the second.
    for (const ScreenId id : allScreens) {
        auto* drill = dynamic_cast<Упражнение*>(m_program->stack.existing(id));
        // A burst gets at most 10 ticks with 5 clicks each, 50 clicks in all, and the loop stops
        // sooner if the burst ends. The cast gives null for an absent screen and for one that is
        // not a drill, so both are skipped.
        for (int tick = 0; drill != nullptr && drill->burstRunning() && tick < burstTicksPerSecond;
             ++tick) {
            for (int click = 0; click < clicksPerBurstTick; ++click) {
                drill->burst().click();
            }
            drill->burst().tick();
        }
    }
    // Then every running clock ticks once, as its timer would.
    for (const ScreenId id : allScreens) {
        Screen* screen = m_program->stack.existing(id);
        if (screen == nullptr) {
            continue;
        }
        if (auto* drill = dynamic_cast<Упражнение*>(screen)) {
            // The handler is called directly, but only while the timer is active, so a stopped
            // clock gets no tick it could not have had.
            const auto* clock = drill->findChild<QTimer*>(QStringLiteral("Timer2"));
            if (clock != nullptr && clock->isActive()) {
                drill->clockTick();
            }
        } else if (auto* results = dynamic_cast<Рез*>(screen)) {
            const auto* ending = results->findChild<QTimer*>(QStringLiteral("Timer1"));
            if (ending != nullptr && ending->isActive()) {
                results->Timer1_Timer();
            }
        }
    }
}

void KeyStorm::holdRealTimers()
{
    // Time passes only by the storm's ticks: every running timer of the trainer starts its
    // interval again, so it fires by itself only if a burst of keys took a whole interval. A
    // seed then replays the same storm.
    for (QTimer* timer : m_program->stack.findChildren<QTimer*>()) {
        if (timer->isActive()) {
            timer->start();
        }
    }
}

void KeyStorm::pause()
{
    // The order matters: the ticks may post events, processEvents() delivers them, and the rules
    // are checked once things have settled.
    tickClocks();
    QCoreApplication::processEvents();
    holdRealTimers();
    checkRules();
    TestPlatform& platform = m_program->platform;
    // Each recorded call starting with "cursor:" counts as one burst. Clearing the record right
    // afterwards keeps the next pause from counting it again.
    m_bursts += static_cast<int>(platform.callsStartingWith(QStringLiteral("cursor:")).size());
    platform.clearCalls();
    if (platform.ended) {
        ++m_programsEnded;
        // Destroys the platform that the local reference names, so nothing may use the reference
        // after this call.
        startProgram();
    }
}

void KeyStorm::checkTallies()
{
    const Сеанс& сеанс = m_program->сеанс;
    // The range is symmetric, so -32768 is already outside it.
    const auto inRange = [](int value) { return value >= -32767 && value <= 32767; };
    std::vector<int> counts;
    for (const DrillCode drill : allDrills) {
        const Итог& итог = сеанс[drill];
        // The order carries meaning: the loop below takes the first four as counts that may only
        // rise, while скор and мин may also fall.
        const std::array<std::pair<const char*, int>, 6> tallies{{{"зн", итог.зн},
                                                                  {"ош", итог.ош},
                                                                  {"вр", итог.вр},
                                                                  {"пуск", итог.пуск},
                                                                  {"скор", итог.скор},
                                                                  {"мин", итог.мин}}};
        for (const auto& [name, value] : tallies) {
            if (!inRange(value)) {
                ADD_FAILURE() << name << " of " << drillName(drill).toStdString() << " is " << value
                              << context().toStdString();
                return;
            }
        }
        // The first four only ever count up; one that overflowed would have gone down.
        for (std::size_t i = 0; i < 4; ++i) {
            counts.push_back(tallies[i].second);
        }
    }
    for (const int value : {int{сеанс.возврат}, int{сеанс.знак}, int{сеанс.клавиша}}) {
        if (!inRange(value)) {
            ADD_FAILURE() << "a tally of the run record is " << value << context().toStdString();
            return;
        }
    }
    // Goes last, after four counts for each drill. Index 5 in a failure is therefore ош of the
    // second drill: 5 / 4 = 1, remainder 1.
    counts.push_back(сеанс.возврат);
    // Right after a program starts m_counts is empty, so the first check compares nothing and just
    // records the counts.
    for (std::size_t i = 0; i < counts.size() && i < m_counts.size(); ++i) {
        if (counts[i] < m_counts[i]) {
            ADD_FAILURE() << "a count went down from " << m_counts[i] << " to " << counts[i]
                          << " (count " << i << " in the order зн ош вр пуск of Ру1…Ан3, возврат)"
                          << context().toStdString();
            return;
        }
    }
    // Reached only when each check has passed, so the baseline keeps the last good values.
    m_counts = std::move(counts);
}

void KeyStorm::checkRules()
{
    if (testing::Test::HasFailure()) {
        return;  // the first broken rule tells the story
    }
    ScreenStack& stack = m_program->stack;
    checkTallies();
    if (testing::Test::HasFailure()) {
        return;
    }
    for (const ScreenId id : allScreens) {
        // Looks at each drill the stack holds, not just the one in front, so a burst left running
        // behind another screen is found too.
        const auto* drill = dynamic_cast<const Упражнение*>(stack.existing(id));
        if (drill != nullptr && drill->burstRunning()) {
            ADD_FAILURE() << "the click burst of " << screenName(id).toStdString()
                          << " has not ended after a second" << context().toStdString();
            return;
        }
    }
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr) {
        ADD_FAILURE() << "a menu or message came up: "
                      << describe(QApplication::activePopupWidget()).toStdString() << " "
                      << describe(QApplication::activeModalWidget()).toStdString()
                      << context().toStdString();
        return;
    }
    if (QApplication::activeWindow() != &stack) {
        ADD_FAILURE() << "another window is active: "
                      << describe(QApplication::activeWindow()).toStdString()
                      << context().toStdString();
    }
}

void KeyStorm::run(int events)
{
    // Relative to what was already sent, so run() can be called again. A step that presses and
    // releases may pass the target by one event.
    const int target = m_sent + events;
    while (m_sent < target && !testing::Test::HasFailure()) {
        for (int step = randomInt(1, longestBurst); step > 0 && m_sent < target; --step) {
            randomStep();
            if (m_program->platform.ended || testing::Test::HasFailure()) {
                // The pause that follows notices the end and starts the next program.
                break;  // the program has ended: no key reaches it any more
            }
        }
        // Also follows the last, shortened burst, so the final keys are checked as well.
        pause();
    }
}

// Reads the live state at the moment of the call, so it must be evaluated while the program and
// the keyboard exist. Both places of %1 are filled by the first arg().
QString KeyStorm::context() const
{
    const ScreenStack& stack = m_program->stack;
    const Screen* front = stack.topmost();
    QStringList held;
    for (const int key : m_keyboard->held()) {
        held << PcKeyboard::keyName(key);
    }
    const bool russian = m_program->platform.activeLayout == TestPlatform::Layout::Russian;
    return QStringLiteral(
               "\n  seed %1 (TAPOTOP_STORM_SEED=%1 replays it), storm from %2, after %3 key "
               "events, %4 in front, focus on %5, group %6, Caps Lock %7, held: %8"
               "\n  last events: %9")
        .arg(m_seed)
        .arg(screenName(m_start))
        .arg(m_sent)
        .arg(front != nullptr ? screenName(front->id()) : QStringLiteral("no screen"))
        .arg(describe(QApplication::focusWidget()))
        .arg(russian ? QStringLiteral("ru") : QStringLiteral("us"))
        .arg(m_keyboard->capsLock() ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(held.join(QLatin1Char(' ')))
        .arg(m_lastEvents.join(QStringLiteral(", ")));
}

// The two totals measure different things: sent includes releases, while heard counts key presses
// delivered to the focused control.
QString KeyStorm::summary() const
{
    QStringList screens;
    for (const auto& [id, count] : m_eventsByScreen) {
        screens << QStringLiteral("%1 %2").arg(screenName(id)).arg(count);
    }
    return QStringLiteral(
               "seed %1: %2 key events (%3 heard by a control), %4 click bursts, "
               "%5 programs ended; events by screen in front: %6")
        .arg(m_seed)
        .arg(m_sent)
        .arg(m_keyEventsHeard)
        .arg(m_bursts)
        .arg(m_programsEnded)
        .arg(screens.join(QStringLiteral(", ")));
}
