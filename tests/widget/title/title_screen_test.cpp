#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/controls.h"
#include "core/screen_roles.h"
#include "core/session.h"
#include "recording_results.h"
#include "screens/svg_picture.h"
#include "screenshot_check.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Layout = TestPlatform::Layout;

// The platform records a played sound as "sound:" plus its name, so these compare directly with
// entries of its call list.
const QString refusedSound = QStringLiteral("sound:Windows XP - стандартный звук");
const QString acceptedSound = QStringLiteral("sound:это подойдёт");

// Stands in for a drill screen, so the level buttons have something to show.
class FakeDrill : public Screen {
public:
    // The id is passed on so that the stack's topmost screen can be recognised as Рус2 after a
    // level was accepted.
    FakeDrill(ScreenStack& stack, ScreenId id) : Screen(stack, id) {}
};

class TitleScreenTest : public testing::Test {
protected:
    // The order matters: the two replacements must follow registerScreens to take its screens'
    // places, and the window must be shown and active before the title appears, because
    // QApplication::focusWidget() reports only a widget of the active window. The controls can be
    // looked up only once showScreen has returned the title.
    TitleScreenTest()
    {
        registerScreens(stack, nullptr);  // Рез is replaced below
        stack.registerScreen(ScreenId::Рез, [](ScreenStack& s) { return new RecordingResults(s); });
        stack.registerScreen(ScreenId::Рус2,
                             [](ScreenStack& s) { return new FakeDrill(s, ScreenId::Рус2); });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
        title = stack.showScreen(ScreenId::Титул);
        text1 = control<QLineEdit>("Text1");
        text2 = control<QLineEdit>("Text2");
        label1 = control<QLabel>("Label1");
        label2 = control<QLabel>("Label2");
    }

    // Searches the title's children, at any depth, by type and object name; the names are partly
    // Cyrillic, hence fromUtf8. A missing control is recorded as a failure but null is still
    // returned, since gtest's ASSERT macros need a function returning void. A caller that uses the
    // result at once would then crash.
    template <class T>
    T* control(const char* name)
    {
        auto* found = title->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // QPushButton::click() runs the button's action without mouse events and does not move the
    // focus, so a focus seen afterwards was not put there by the click itself.
    void click(const char* button) { control<QPushButton>(button)->click(); }

    // Sets the layout to Russian first, so the letters arrive as Russian ones and the screen has
    // no need to switch. The layout test types without this helper for that reason.
    void typeSurname(const QString& surname)
    {
        platform.activeLayout = Layout::Russian;
        text1->setFocus();
        keyboard.typeKeysOf(surname, Layout::Russian);
    }

    // Hands Ctrl+V straight to the box, whatever has the focus and whichever layout is active. The
    // text is the control character Ctrl makes of V: 0x56 & 0x1f = 0x16. sendEvent returns after
    // the box has handled it and does not take ownership, so the event may live on the stack.
    void sendPasteKeys(QWidget* box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(box, &press);
    }

    // Both conditions are needed: a label counts as marked only while its background is painted
    // and that background is red. The tests for clearing a mark look at the opacity alone.
    static bool isMarkedRed(const QLabel* label)
    {
        return controls::isOpaque(label) && controls::backColour(label) == QColor(255, 0, 0);
    }

    // The declaration order is a rule here: the stack is built from сеанс and platform, so they
    // must come before it. Members are destroyed in reverse, so both also outlive it.
    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    SimulatedKeyboard keyboard{platform};
    // Borrowed pointers, never deleted here. Tests show the title a second time and go on using
    // them, which relies on the stack bringing back the same screen object.
    Screen* title = nullptr;
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
};

TEST_F(TitleScreenTest, ActivationWritesTheDateLinePlaysItsSoundAndFocusesTheSurname)
{
    EXPECT_EQ(control<QLabel>("Дата")->text(),
              QStringLiteral(" Сегодня 14 декабря 2009 года, понедельник"));
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("Введите свою фамилию"));
    EXPECT_TRUE(platform.calls.contains(QStringLiteral("sound:J0074827")));
    EXPECT_EQ(QApplication::focusWidget(), text1);

    // The new date is picked up although the title is already on top: showing it again rewrites
    // the line. The day has one digit and appears without a leading zero.
    platform.now = QDateTime(QDate(2009, 11, 9), QTime(8, 0));
    stack.showScreen(ScreenId::Титул);
    EXPECT_EQ(control<QLabel>("Дата")->text(),
              QStringLiteral(" Сегодня 9 ноября 2009 года, понедельник"));
}

TEST_F(TitleScreenTest, ControlsStandWhereTheLayoutPutsThemAt1024x768)
{
    // Positions are relative to each control's parent, not to the display. For the last two only
    // the place is fixed, so their size may change without failing this test.
    EXPECT_EQ(text1->geometry(), QRect(360, 213, 305, 34));
    EXPECT_EQ(control<QPushButton>("Русск1")->geometry(), QRect(256, 420, 41, 41));
    EXPECT_EQ(control<QPushButton>("А4")->pos(), QPoint(730, 420));
    EXPECT_EQ(control<QLabel>("О_программе")->pos(), QPoint(210, 653));
}

TEST_F(TitleScreenTest, PicturesLoadFromTheResources)
{
    for (const char* name : {"Image1", "Image2", "Picture1", "frame"}) {
        const auto* picture = control<SvgPicture>(name);
        // control() only records a missing picture; this stops the test before the null pointer is
        // used.
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isLoaded()) << name;
    }
}

TEST_F(TitleScreenTest, SurnameTypedInTheEnglishLayoutArrivesInRussianAndSwitchesTheLayout)
{
    platform.activeLayout = Layout::English;
    text1->setFocus();
    // These are the keys of the Russian letters, pressed while English is active: П lies on the G
    // key. Seven keys must lead to exactly one layout call.
    keyboard.typeKeysOf(QStringLiteral("Петрова"), Layout::Russian);

    EXPECT_EQ(text1->text(), QStringLiteral("Петрова"));
    EXPECT_EQ(сеанс.фамилия, QStringLiteral("Петрова"));
    // The first key switched the layout; the others then came in Russian directly.
    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("layout:")),
              QStringList{QStringLiteral("layout:0x04190419")});
    EXPECT_EQ(platform.activeLayout, Layout::Russian);
}

TEST_F(TitleScreenTest, SurnameRefusesDigitsAndStopsAtThirtyCharacters)
{
    platform.activeLayout = Layout::Russian;
    // The hyphen, the digit and the full stop are dropped while the space stays, which leaves five
    // characters. Of the 40 letters typed next, 25 still fit under the limit of 30.
    typeSurname(QStringLiteral("Ан-на 1."));
    EXPECT_EQ(text1->text(), QStringLiteral("Анна "));
    keyboard.typeKeysOf(QString(40, QChar(u'я')), Layout::Russian);
    EXPECT_EQ(text1->text().size(), 30);
    EXPECT_EQ(сеанс.фамилия.size(), 30);
}

TEST_F(TitleScreenTest, PastedSurnameGoesThroughTheSurnameRuleAndTheLengthLimit)
{
    text1->setFocus();
    // Latin letters turn into the Russian ones on the same keys, so Gtnhjdf gives Петрова. The
    // comma, both digits and the tab are dropped, the space stays, and Мария passes as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("Gtnhjdf, 12\tМария"));
    sendPasteKeys(text1);
    EXPECT_EQ(text1->text(), QStringLiteral("Петрова Мария"));
    EXPECT_EQ(сеанс.фамилия, text1->text());
    EXPECT_TRUE(platform.calls.contains(QStringLiteral("layout:0x04190419")));

    text1->setText(QString(28, QChar(u'а')));
    // The cursor goes to the end with nothing selected, so the paste appends instead of replacing.
    // With 28 characters there, only the first two of the seven fit.
    text1->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("Петрова"));
    sendPasteKeys(text1);
    EXPECT_EQ(text1->text(), QString(28, QChar(u'а')) + QStringLiteral("Пе"));
}

TEST_F(TitleScreenTest, NoTextBoxOpensAContextMenu)
{
    // The box's own menu would paste the clipboard past the surname and minutes filters.
    QGuiApplication::clipboard()->setText(QStringLiteral("Bdfyjd 007"));
    for (QLineEdit* box : {text1, text2}) {
        box->setFocus();
        // A right click and the keyboard's menu key arrive as the same event type with different
        // reasons, so both are tried.
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QContextMenuEvent event(reason, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(box, &event);
            // An open menu is a window of its own, so it is looked for among the top-level
            // widgets.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                EXPECT_FALSE(qobject_cast<QMenu*>(widget) && widget->isVisible())
                    << box->objectName().toStdString();
            }
        }
        EXPECT_EQ(box->text(), QString());
    }
}

TEST_F(TitleScreenTest, MinutesTakeOnlyDigitsTypedOrPasted)
{
    platform.activeLayout = Layout::English;
    text2->setFocus();
    // Only 1 and 3 pass the filter, and the keypad's 7 makes it 137. The backspace must still
    // work, and the paste then adds its 4 and 5 to the 13 that is left.
    keyboard.typeKeysOf(QStringLiteral("1a -,.+3"), Layout::English);
    keyboard.pressKeypadDigit(7);
    EXPECT_EQ(text2->text(), QStringLiteral("137"));
    keyboard.press(SimulatedKeyboard::backspaceKey);
    EXPECT_EQ(text2->text(), QStringLiteral("13"));
    QGuiApplication::clipboard()->setText(QStringLiteral("4 минуты, 5"));
    sendPasteKeys(text2);
    EXPECT_EQ(text2->text(), QStringLiteral("1345"));
}

// One refused combination of inputs and its expected marks. The name becomes part of the test's
// name, so it holds only ASCII letters, while what is free text for the failure message; focus is
// the object name of the box that must end up with the focus.
struct Refusal {
    const char* name;
    const char* what;
    const char* surname;
    const char* minutes;
    bool marksLabel1;
    bool marksLabel2;
    const char* focus;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.what << ": surname \"" << r.surname << "\", minutes \"" << r.minutes << '"';
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class TitleRefusal : public TitleScreenTest, public testing::WithParamInterface<Refusal> {};

TEST_P(TitleRefusal, LevelButtonRefusesWithSoundMarkAndFocus)
{
    const Refusal r = GetParam();
    text1->setText(QString::fromUtf8(r.surname));
    text2->setText(QString::fromUtf8(r.minutes));
    // Drops the sound the title played when it was shown; otherwise the comparison with a single
    // refused sound would fail.
    platform.clearCalls();

    click("Русск2");

    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("sound:")), QStringList{refusedSound})
        << r.what;
    EXPECT_EQ(isMarkedRed(label1), r.marksLabel1) << r.what;
    EXPECT_EQ(isMarkedRed(label2), r.marksLabel2) << r.what;
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(r.focus)) << r.what;
    // The limit must be untouched as well: 0 is the value the fresh session starts with.
    EXPECT_EQ(сеанс[DrillCode::Ру2].мин, 0) << r.what;
    EXPECT_EQ(stack.topmost(), title) << r.what;
}

// The minutes case uses 547 because 546 is the longest run accepted further down, so the two tests
// together pin the border. With both boxes empty the surname is checked first and Label2 stays
// unmarked.
INSTANTIATE_TEST_SUITE_P(Cases, TitleRefusal,
                         testing::ValuesIn(std::vector<Refusal>{
                             {"NoSurname", "no surname", "", "5", true, false, "Text1"},
                             {"NothingTyped", "nothing at all: only the surname is asked for", "",
                              "", true, false, "Text1"},
                             {"NoMinutes", "no minutes", "Петрова", "", false, true, "Text2"},
                             {"TooManyMinutes", "more minutes than the clock can count", "Петрова",
                              "547", false, true, "Text2"},
                         }),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TitleScreenTest, TypingClearsTheRedMarks)
{
    // The steps build on each other: the refusal moves the focus to the surname box, so the next
    // key lands there without setFocus. With a surname present, the second click gets as far as
    // the minutes and moves the focus to their box.
    click("Русск1");
    ASSERT_TRUE(isMarkedRed(label1));
    keyboard.typeKeysOf(QStringLiteral("П"), Layout::Russian);
    EXPECT_FALSE(controls::isOpaque(label1));

    click("Русск1");
    ASSERT_TRUE(isMarkedRed(label2));
    ASSERT_EQ(QApplication::focusWidget(), text2);
    keyboard.typeKeysOf(QStringLiteral("5"), Layout::English);
    EXPECT_FALSE(controls::isOpaque(label2));
}

TEST_F(TitleScreenTest, AcceptedLevelSetsTheLimitAndShowsTheDrill)
{
    text1->setText(QStringLiteral("Петрова"));
    // Zero minutes is a valid entry, unlike an empty box. The limit is 0 before and after, so it
    // is the sound and the drill on top that show the acceptance.
    text2->setText(QStringLiteral("0"));
    platform.clearCalls();
    click("Русск2");
    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("sound:")), QStringList{acceptedSound});
    EXPECT_EQ(сеанс[DrillCode::Ру2].мин, 0);
    ASSERT_NE(stack.topmost(), nullptr);
    EXPECT_EQ(stack.topmost()->id(), ScreenId::Рус2);

    // A second choice after a run that ended at its 5-minute limit adds the minutes used.
    stack.showScreen(ScreenId::Титул);
    // The used time counts in seconds: 300 / 60 = 5 minutes, and the 3 asked for make the new
    // limit 8.
    сеанс[DrillCode::Ру2].вр = 300;
    сеанс[DrillCode::Ру2].пуск = 1;
    text2->setText(QStringLiteral("3"));
    click("Русск2");
    EXPECT_EQ(сеанс[DrillCode::Ру2].мин, 8);

    // A used-up clock refuses even a small number, and keeps the limit it had.
    stack.showScreen(ScreenId::Титул);
    сеанс[DrillCode::Ру2].вр = 32760;  // 546 minutes used
    text2->setText(QStringLiteral("1"));
    // 546 minutes used plus 1 asked for make 547, one more than the clock can count, so the limit
    // stays at 8.
    click("Русск2");
    EXPECT_EQ(сеанс[DrillCode::Ру2].мин, 8);
    EXPECT_TRUE(isMarkedRed(label2));
}

TEST_F(TitleScreenTest, LongestRunTheClockCanCountIsAccepted)
{
    text1->setText(QStringLiteral("Петрова"));
    text2->setText(QStringLiteral("546"));
    platform.clearCalls();
    // The button's number and the drill's code differ here: А4 sets the limit of Ан3.
    click("А4");
    EXPECT_EQ(сеанс[DrillCode::Ан3].мин, 546);
    // Only the first sound is compared, so later ones do not matter; value(0) gives an empty
    // string if there was none, which fails the check without a crash.
    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("sound:")).value(0), acceptedSound);
    EXPECT_FALSE(isMarkedRed(label2));
}

TEST_F(TitleScreenTest, SurnameIsLockedAfterAReturnFromTheResults)
{
    typeSurname(QStringLiteral("Петрова"));
    // Set only after the surname was typed, since from here on a change of it is refused.
    сеанс.возврат = 1;
    platform.clearCalls();

    keyboard.typeKeysOf(QStringLiteral("й"), Layout::Russian);
    EXPECT_EQ(сеанс.фамилия, QStringLiteral("Петрова"));
    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("sound:")), QStringList{refusedSound});
    // The cast gives null if the screen is missing or of another type, and the assertion below
    // then ends the test before the counter is read.
    auto* results = dynamic_cast<RecordingResults*>(stack.existing(ScreenId::Рез));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(stack.topmost(), results);
    EXPECT_EQ(results->surnameLocks, 1);

    // Deleting a character is a change as well.
    stack.showScreen(ScreenId::Титул);
    text1->setFocus();
    text1->end(false);
    keyboard.press(SimulatedKeyboard::backspaceKey);
    keyboard.press(SimulatedKeyboard::backspaceKey);
    EXPECT_EQ(сеанс.фамилия, QStringLiteral("Петрова"));
    // The typed letter had already brought the count to 1, so a single further lock is enough; how
    // many of the two backspaces lock is left open.
    EXPECT_GE(results->surnameLocks, 2);
}

TEST_F(TitleScreenTest, EmptySurnameIsLockedFromTheFirstKeystrokeAfterAReturn)
{
    сеанс.возврат = 1;
    // The very first letter is refused too: having no surname yet is no exception to the lock.
    typeSurname(QStringLiteral("П"));
    EXPECT_TRUE(сеанс.фамилия.isEmpty());
    auto* results = dynamic_cast<RecordingResults*>(stack.existing(ScreenId::Рез));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->surnameLocks, 1);
}

TEST_F(TitleScreenTest, ResultsAndAboutPlayTheirClickAndShowTheirScreens)
{
    platform.clearCalls();
    click("Рез_тат");
    // The whole call list is compared, not just its sounds, so opening the results must record
    // nothing besides the click. The same holds for the about screen below.
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("sound:click2")});
    EXPECT_EQ(stack.topmost()->id(), ScreenId::Рез);

    stack.showScreen(ScreenId::Титул);
    platform.clearCalls();
    auto* about = control<QLabel>("О_программе");
    // A label has no click(), so a real mouse press and release is sent, at a point counted from
    // the label's own corner.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("sound:click2")});
    EXPECT_EQ(stack.topmost()->id(), ScreenId::Справка);
}

TEST_F(TitleScreenTest, TabGoesFromSurnameToMinutesToTheLevels)
{
    text1->setFocus();
    // Both boxes are empty here, so Tab must move on without asking for a surname or minutes.
    QTest::keyClick(text1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), text2);
    QTest::keyClick(text2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Русск1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Русск2"));
}

TEST_F(TitleScreenTest, HoverColoursFollowTheMouseAndOnlyTheBareScreenRestoresThem)
{
    auto* level = control<QPushButton>("Русск1");
    auto* results = control<QPushButton>("Рез_тат");
    auto* about = control<QLabel>("О_программе");
    auto* heading = control<QLabel>("Label3");
    // Through the window, as the desktop delivers a move: to the control under the mouse.
    const auto moveTo = [this](QPoint onScreen) {
        // Needs the window handle, which exists because the fixture has shown the stack. The point
        // is given in the title's coordinates and converted to the window's.
        QTest::mouseMove(stack.windowHandle(), title->mapTo(&stack, onScreen));
    };
    // geometry() is relative to the widget's parent, so this works for controls placed directly on
    // the title; one nested deeper would need its own mapping.
    const auto moveOver = [&](QWidget* widget) { moveTo(widget->geometry().center()); };

    moveOver(level);
    EXPECT_EQ(controls::backColour(level), QColor(192, 255, 255));
    moveOver(results);
    EXPECT_EQ(controls::backColour(results), QColor(255, 170, 51));
    moveOver(about);
    EXPECT_EQ(controls::backColour(about), QColor(255, 255, 153));
    // Over another control nothing is restored.
    moveOver(heading);
    EXPECT_EQ(controls::backColour(level), QColor(192, 255, 255));

    // The three controls still have their hover colours, though the mouse left them earlier; this
    // one move must restore them together.
    moveTo(QPoint(5, 700));  // bare screen
    EXPECT_EQ(controls::backColour(level), QColor(192, 192, 255));
    EXPECT_EQ(controls::backColour(results), QColor(255, 0, 0));
    EXPECT_EQ(controls::backColour(about), QColor(255, 255, 0));
}

TEST_F(TitleScreenTest, Screenshot)
{
    text1->setText(QStringLiteral("Петрова"));
    text2->setText(QStringLiteral("5"));
    // QImage::save does not create folders, so the directory has to exist before the picture is
    // written.
    QDir().mkpath(QStringLiteral(TAPOTOP_SCREENSHOT_DIR));
    const QString path = QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/title-1024x768.png");
    const QImage shot = stack.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_TRUE(shot.save(path));
    // The picture is the title as laid out: its buttons where they are, in their colours.
    for (const char* name : {"Русск1", "Рез_тат", "О_программе"}) {
        EXPECT_GT(shareInItsColour(shot, &stack, control<QWidget>(name)), 0.5) << name;
    }
}

}  // namespace

TEST_F(TitleScreenTest, EachPictureHasACopyRenderedAheadAtTheSizeItIsShown)
{
    // The start loads these instead of rendering the vectors; a picture whose size changed
    // without its copy made at build time would be rendered again at every start (slower).
    std::vector<const SvgPicture*> pictures;
    // The pictures are collected by type, so one added under a new name is found as well; the
    // count below must then be raised.
    for (const QWidget* control : title->findChildren<QWidget*>()) {
        if (const auto* picture = dynamic_cast<const SvgPicture*>(control)) {
            pictures.push_back(picture);
        }
    }
    ASSERT_EQ(pictures.size(), 4U);
    for (const SvgPicture* picture : pictures) {
        SCOPED_TRACE(bakedPictureFile(picture->resource(), picture->size()).toStdString());
        // The lookup uses the size the control has in the finished layout, so changing a picture's
        // geometry calls for a new copy at that size.
        const QImage loaded = bakedPicture(picture->resource(), picture->size());
        ASSERT_FALSE(loaded.isNull()) << "no picture rendered ahead at this size";
        // The copy holds a drawing, not an empty or one-colour area.
        QSet<QRgb> colours;
        qsizetype drawn = 0;
        for (int y = 0; y < loaded.height(); ++y) {
            for (int x = 0; x < loaded.width(); ++x) {
                const QRgb pixel = loaded.pixel(x, y);
                // QRgb includes the alpha channel, so the same colour at two opacities counts
                // twice.
                colours.insert(pixel);
                drawn += qAlpha(pixel) > 0 ? 1 : 0;
            }
        }
        // More than a tenth of the area must not be fully transparent: a 100 by 90 picture has
        // 9000 pixels and needs over 900 drawn. At least nine different pixel values are asked for
        // as well.
        EXPECT_GT(drawn, loaded.width() * loaded.height() / 10) << "pixels drawn";
        EXPECT_GT(colours.size(), 8) << "colours";
    }
}
