#include "app/app_setup.h"
#include "app/platform/font_config_preload.h"
#include "app/platform/make_platform.h"
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "app/session.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    FontConfigPreload fonts;  // loads while Qt connects to the display
    QApplication app(argc, argv);
    configureApplication();

    const std::unique_ptr<Platform> platform = makePlatform();
    fonts.wait();
    Сеанс сеанс;
    ScreenStack window(сеанс, *platform);
    registerScreens(window);
    // The title is built, laid out and given the focus before the window is mapped, so that
    // the first frame on the display is the finished title rather than an empty window.
    window.coverDisplay();
    window.showScreen(ScreenId::Титул);
    window.showOnDesktop();
    window.activateWindow();
    return QApplication::exec();
}
