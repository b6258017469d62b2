// Without an X display (offscreen here, Wayland on some desktops) the program must still run:
// the generic backend is chosen, and the X11 backend, if made anyway, changes nothing and hands
// clicks to the program's own widgets.
#include "app/platform/make_platform.h"
#include "app/platform/qt/qt_platform.h"
#include "app/platform/x11/x11_platform.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(PlatformBackendTest, WithoutAnXDisplayTheGenericBackendIsChosen)
{
    ASSERT_FALSE(X11Platform::available());
    const std::unique_ptr<Platform> platform = makePlatform(QString());
    EXPECT_NE(dynamic_cast<QtPlatform*>(platform.get()), nullptr);
    EXPECT_EQ(dynamic_cast<X11Platform*>(platform.get()), nullptr);
}

class ClickWithoutXTest : public testing::TestWithParam<bool> {};

TEST_P(ClickWithoutXTest, AClickAtTheCursorPressesTheButtonThere)
{
    std::unique_ptr<Platform> platform;
    if (GetParam()) {
        platform = std::make_unique<X11Platform>();
    } else {
        platform = std::make_unique<QtPlatform>();
    }
    QPushButton button(QStringLiteral("О программе"));
    button.setGeometry(100, 100, 200, 50);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&clicks] { ++clicks; });

    platform->ActivateKeyboardLayout(russianLayout);  // nothing to switch: must not fail
    const QPoint centre = button.mapToGlobal(button.rect().center());
    platform->SetCursorPos(centre.x(), centre.y());
    platform->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks, 1);

    platform->SetCursorPos(centre.x() + 300, centre.y());  // beside the button
    platform->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClickWithoutXTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "X11Backend" : "GenericBackend");
                         });
