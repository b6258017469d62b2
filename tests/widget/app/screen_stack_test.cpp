/*
 * Drives a ScreenStack with stub screens to pin down how screens are created, raised, closed and
 * named. The fixture registers a factory for each stub, one refusing to close and one agreeing;
 * the tests show them by id and then ask the stack what is topmost or still exists. Close requests
 * go in as a QCloseEvent, so the window's own handling decides the outcome.
 */
#include "app/screen_stack.h"
#include "core/session.h"
#include "test_platform.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A screen that counts its activations and may allow itself to be closed.
class CountingScreen : public Screen {
public:
    CountingScreen(ScreenStack& stack, ScreenId id, bool closable)
        : Screen(stack, id), m_closable(closable)
    {
    }
    void activate() override { ++activations; }
    bool acceptsClose() override { return m_closable; }
    int activations = 0;

private:
    bool m_closable;
};

class ScreenStackTest : public testing::Test {
protected:
    ScreenStackTest()
    {
        stack.registerScreen(ScreenId::Титул, [](ScreenStack& s) {
            return new CountingScreen(s, ScreenId::Титул, false);
        });
        stack.registerScreen(ScreenId::Анг1, [](ScreenStack& s) {
            return new CountingScreen(s, ScreenId::Анг1, true);
        });
        stack.coverDisplay();
        stack.show();
    }

    bool requestClose()
    {
        // A QCloseEvent starts out accepted, so a false result means the stack refused it. No
        // event loop runs here, so deferred deletions are flushed by hand; otherwise a closed
        // screen could still exist when the test looks.
        QCloseEvent event;
        QCoreApplication::sendEvent(&stack, &event);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return event.isAccepted();
    }

    TestPlatform platform;
    Сеанс сеанс;
    // Takes the two members above, so it must stay declared after them; it is also destroyed
    // before them.
    ScreenStack stack{сеанс, platform};
};

TEST_F(ScreenStackTest, ShowingCreatesOnceRaisesAndActivatesEachTime)
{
    auto* title = dynamic_cast<CountingScreen*>(stack.showScreen(ScreenId::Титул));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(stack.showScreen(ScreenId::Титул), title);
    // One activation per showing, both on the same object: a second instance would have started
    // again from 0.
    EXPECT_EQ(title->activations, 2);
    EXPECT_EQ(stack.topmost(), title);
    EXPECT_EQ(title->geometry(), stack.rect());
    EXPECT_EQ(stack.size(), QSize(1024, 768));
    EXPECT_EQ(stack.showScreen(ScreenId::Рез), nullptr) << "no such screen registered";
}

TEST_F(ScreenStackTest, CloseRequestIsRefusedUnlessTheTopScreenAllowsIt)
{
    Screen* title = stack.showScreen(ScreenId::Титул);
    EXPECT_FALSE(requestClose());
    EXPECT_EQ(stack.topmost(), title);

    stack.showScreen(ScreenId::Анг1);
    EXPECT_FALSE(requestClose()) << "the window itself never closes";
    EXPECT_EQ(stack.topmost(), title) << "the closable screen closed and uncovered the title";
    EXPECT_EQ(stack.existing(ScreenId::Анг1), nullptr);
    EXPECT_TRUE(stack.isVisible());
}

}  // namespace

TEST_F(ScreenStackTest, ScreensCarryTheirNamesForFindingTheirControls)
{
    const Screen* title = stack.showScreen(ScreenId::Титул);
    const Screen* english = stack.showScreen(ScreenId::Анг1);
    EXPECT_EQ(title->objectName(), QStringLiteral("Титул"));
    EXPECT_EQ(title->accessibleDescription(), QStringLiteral("Титул"));
    EXPECT_EQ(english->accessibleDescription(), QStringLiteral("Анг1"));
    // findChild matches on objectName among descendants, so the stack has to be an ancestor of its
    // screens.
    EXPECT_EQ(stack.findChild<Screen*>(QStringLiteral("Анг1")), english);
}
