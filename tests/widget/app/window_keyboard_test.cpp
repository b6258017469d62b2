// The trainer's window with its real screens: which screen hears the keyboard, when the whole
// keyboard is held from the desktop, and the size the screens lay themselves out on.
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/session.h"
#include "results/results_file.h"
#include "test_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the registered screens over a recording platform, with the results file in a temporary
// directory. The directory is declared first and so removed last, after the stack and its screens
// are gone.
class WindowKeyboardTest : public testing::Test {
protected:
    WindowKeyboardTest()
    {
        registerScreens(
            stack, std::make_shared<ResultsFile>(resultsDir.filePath(QStringLiteral("Трен.txt"))));
        stack.coverDisplay();
        stack.show();
        // Focus belongs to the active window, so focusName() depends on this call having made the
        // stack active.
        QApplication::setActiveWindow(&stack);
        stack.showScreen(ScreenId::Титул);
    }

    QStringList keyboardCalls() const { return platform.callsStartingWith("keyboard:"); }
    // What the window asked of the desktop: the keyboard, then the front.
    QStringList desktopCalls() const
    {
        // Groups the calls by kind, whatever order they were made in: the order between a keyboard
        // call and a front call is not checked.
        return keyboardCalls() + platform.callsStartingWith("front:");
    }

    QString focusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            return QStringLiteral("nothing");
        }
        // The parent's name tells equal control names on different screens apart. When a screen
        // holds the focus itself, its parent is the window, which gives "ScreenStack/Рез".
        return focus->parentWidget()->objectName() + "/" + focus->objectName();
    }

    QTemporaryDir resultsDir;
    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
};

TEST_F(WindowKeyboardTest, TheFrontScreenTakesTheFocusAndTheDrillsHoldTheKeyboardAndTheFront)
{
    struct Step {
        ScreenId shown;
        const char* focus;
        QStringList desktop;  // calls made by this showing
    };
    const QStringList held{"keyboard:grab", "front:keep"};
    const QStringList released{"keyboard:release", "front:leave"};
    // The order of the steps matters, as each starts from the state the previous one left. Рус4
    // takes the keyboard and the front, so Анг4 right after it expects no calls; likewise Справка
    // after Титул has nothing left to release.
    const std::vector<Step> steps{
        // The results screen holds the focus itself: keys typed on from a drill press nothing.
        {ScreenId::Рус2, "Рус2/Command26", held},     {ScreenId::Рез, "ScreenStack/Рез", released},
        {ScreenId::Титул, "Титул/Text1", {}},         {ScreenId::Справка, "Справка/Command1", {}},
        {ScreenId::Рус4, "Рус4/Text1", held},         {ScreenId::Анг4, "Анг4/Text1", {}},
        {ScreenId::Рез, "ScreenStack/Рез", released},
    };
    EXPECT_EQ(focusName(), "Титул/Text1");
    EXPECT_EQ(desktopCalls(), QStringList{}) << "the title leaves the desktop alone";
    for (const Step& step : steps) {
        // Drops the calls of earlier steps, so that desktopCalls() gives those of this showing
        // alone.
        platform.clearCalls();
        const Screen* shown = stack.showScreen(step.shown);
        const QString name = shown->objectName();
        EXPECT_EQ(focusName(), step.focus) << name.toStdString();
        EXPECT_EQ(desktopCalls(), step.desktop) << name.toStdString();
        // Screens shown earlier remain children of the stack and must be disabled while another is
        // in front. Children that are not widgets have no enabled state and are skipped.
        for (const QObject* child : stack.children()) {
            const auto* screen = qobject_cast<const QWidget*>(child);
            if (screen == nullptr) {
                continue;
            }
            EXPECT_EQ(screen->isEnabled(), screen == shown)
                << screen->objectName().toStdString() << " under " << name.toStdString();
        }
    }
    // Tab on the results screen reaches its buttons and goes round them only.
    for (const char* next : {"Рез/В_начало", "Рез/Выход", "Рез/В_начало"}) {
        // The key goes to whatever has the focus now, so each press continues from the last; the
        // third must come back to the first button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName(), next);
    }
}

TEST_F(WindowKeyboardTest, ARefusedHoldIsAskedForAgainWhenTheWindowGetsTheFocus)
{
    // The platform records a grab even when it refuses it, so the calls count attempts rather than
    // successes.
    platform.keyboardRefused = true;
    stack.showScreen(ScreenId::Рус2);
    ASSERT_EQ(keyboardCalls(), QStringList{"keyboard:grab"});

    platform.keyboardRefused = false;
    // Sent directly to the window, so the reaction is complete when sendEvent returns and no real
    // change of active window is needed.
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&stack, &activation);
    EXPECT_EQ(keyboardCalls(), (QStringList{"keyboard:grab", "keyboard:grab"}));
    QApplication::sendEvent(&stack, &activation);
    EXPECT_EQ(keyboardCalls().size(), 2) << "held now: not asked for again";
}

TEST_F(WindowKeyboardTest, TheScreenInFrontLaysItselfOutOnTheSizeTheWindowGets)
{
    struct Row {
        ScreenId screen;
        const char* centred;  // a control the layout centres across the width
    };
    for (const Row row : {Row{ScreenId::Титул, "Text1"}, Row{ScreenId::Рус2, "Command2"},
                          Row{ScreenId::Рез, "Label2"}}) {
        // Back to the larger size before each showing, so that every row gets a real size change
        // with its screen in front. Left at 800 × 600, the later resize would change nothing.
        stack.resize(1024, 768);
        const Screen* screen = stack.showScreen(row.screen);
        stack.resize(800, 600);
        const auto* control = screen->findChild<QWidget*>(QString::fromUtf8(row.centred));
        ASSERT_NE(control, nullptr) << row.centred;
        EXPECT_EQ(screen->size(), QSize(800, 600)) << row.centred;
        // Half of 800 is 400. QRect::center() rounds down for even widths: a control 200 wide at x
        // 300 covers 300 to 499 and has its centre at 399, hence the tolerance of 1.
        EXPECT_NEAR(control->geometry().center().x(), 400, 1) << row.centred;
    }
}

TEST_F(WindowKeyboardTest, NothingPastedIntoADrillBoxCounts)
{
    сеанс[DrillCode::Ру3].мин = 5;
    Screen* drill = stack.showScreen(ScreenId::Рус4);
    drill->findChild<QPushButton*>(QStringLiteral("Command22"))->click();
    auto* box = drill->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("кот"));
    // Ctrl+V as a key press carries the control character 0x16 as its text. It is sent straight to
    // the box, so an empty box afterwards means that neither the clipboard nor that character got
    // in.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &paste);
    EXPECT_EQ(box->text(), QString());
}

}  // namespace
