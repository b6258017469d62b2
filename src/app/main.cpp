#include "app/app_setup.h"
#include "app/platform/make_platform.h"
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "app/session.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication();

    const std::unique_ptr<Platform> platform = makePlatform();
    Сеанс сеанс;
    ScreenStack window(сеанс, *platform);
    registerScreens(window);
    window.showOnDesktop();
    window.showScreen(ScreenId::Титул);
    window.activateWindow();
    return QApplication::exec();
}
