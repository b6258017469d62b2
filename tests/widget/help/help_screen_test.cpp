/*
 * Shows the help screen in a real ScreenStack over a TestPlatform and checks its layout, its way
 * back to the title and its picture. Each test calls start() first, which fakes a display size,
 * shows the title and then the help, and looks up the text label and the back button by object
 * name. The tests then compare exact geometry and font sizes, or read the calls the platform
 * recorded.
 */
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/session.h"
#include "screens/help/help_text.h"
#include "screenshot_check.h"
#include "test_platform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class HelpScreenTest : public testing::Test {
protected:
    // Shows the title, then the help screen, on a display of the given size in pixels.
    void start(int widthPixels, int heightPixels)
    {
        // Sizes are given at 15 units to the pixel: 1024 x 768 becomes 15360 x 11520. They must be
        // set before the help is shown, because its layout is worked out at the first showing and
        // not again.
        platform.metrics = {widthPixels * 15.0, heightPixels * 15.0, 15};
        registerScreens(stack, nullptr);  // these tests never leave through Рез
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
        stack.showScreen(ScreenId::Титул);
        help = stack.showScreen(ScreenId::Справка);
        ASSERT_NE(help, nullptr);
        text = help->findChild<QLabel*>(QStringLiteral("Label1"));
        back = help->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(back, nullptr);
    }

    // The platform and the session come before the stack because the stack is built on both of
    // them, and members are destroyed in reverse order, so the stack goes first.
    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    Screen* help = nullptr;
    QLabel* text = nullptr;
    QPushButton* back = nullptr;
};

TEST_F(HelpScreenTest, At1024x768TheTextKeepsTwelvePointsAndFillsNineTenthsOfTheWidth)
{
    start(1024, 768);
    EXPECT_EQ(text->text(), helpText());
    EXPECT_EQ(text->font().pointSizeF(), 12);
    // Nine tenths of 1024 is 921.6, rounded to 922. A left edge of 51 leaves 1024 - 51 - 922 = 51
    // on the right, so the text is centred.
    EXPECT_EQ(text->geometry(), QRect(51, 129, 922, 475));
    EXPECT_EQ(back->pos(), QPoint(460, 668));
}

TEST_F(HelpScreenTest, At800x600TheTextIsSetInTenPoints)
{
    start(800, 600);
    EXPECT_EQ(text->font().pointSizeF(), 10);
    EXPECT_EQ(text->geometry().width(), 720);
    // The button stays visible above the text on the short screen.
    EXPECT_EQ(help->childAt(back->geometry().center()), back);
}

TEST_F(HelpScreenTest, LaidOutOnlyAtItsFirstShowing)
{
    start(1024, 768);
    const QRect before = text->geometry();
    // 12000 / 15 by 9000 / 15 is an 800 x 600 display. A second layout would give ten points and a
    // width of 720, as the test above shows, so unchanged values prove that none took place.
    platform.metrics = {12000, 9000, 15};
    stack.showScreen(ScreenId::Титул);
    stack.showScreen(ScreenId::Справка);
    EXPECT_EQ(text->geometry(), before);
    EXPECT_EQ(text->font().pointSizeF(), 12);
}

TEST_F(HelpScreenTest, BackToTheTitleClicksAndActivatesTheTitleAgain)
{
    start(1024, 768);
    // The clock is set only after start() has shown the title once, so the date label can carry
    // this day only if going back works it out afresh.
    platform.now = QDateTime(QDate(2009, 11, 9), QTime(10, 0));
    platform.clearCalls();
    back->click();
    // The list is compared in order: the button's click comes first, then the sound of the title.
    // clearCalls() above keeps the sounds of start() out of it.
    EXPECT_EQ(platform.callsStartingWith(QStringLiteral("sound:")),
              (QStringList{QStringLiteral("sound:click2"), QStringLiteral("sound:J0074827")}));
    ASSERT_NE(stack.topmost(), nullptr);
    EXPECT_EQ(stack.topmost()->id(), ScreenId::Титул);
    auto* date = stack.topmost()->findChild<QLabel*>(QStringLiteral("Дата"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral(" Сегодня 9 ноября 2009 года, понедельник"));
}

TEST_F(HelpScreenTest, Screenshot)
{
    start(1024, 768);
    // The directory is a string literal set by the build, joined to the file name below at compile
    // time. There is no #ifdef here, so this test does not compile without it.
    QDir().mkpath(QStringLiteral(TAPOTOP_SCREENSHOT_DIR));
    const QImage shot = stack.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_TRUE(shot.save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/help-1024x768.png")));
    // The picture is the help as laid out: its back button where it is, in its colour.
    EXPECT_GT(shareInItsColour(shot, &stack, back), 0.5);
}

}  // namespace
