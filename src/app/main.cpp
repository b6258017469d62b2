#include "app/app_setup.h"
#include "app/platform/font_config_preload.h"
#include "app/platform/make_platform.h"
#include "app/platform/qt_platform_choice.h"
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "build_config.h"
#include "core/session.h"
#include "results/results_file.h"
#include "results/service_results_writer.h"

#include <QApplication>

namespace {

// The results file and its writer are fixed when the program is built (build_config.h): an
// installed trainer sends its runs to the results service, one run from a build folder appends
// itself.
std::shared_ptr<const ResultsWriter> makeResultsWriter()
{
    const QString file = QString::fromUtf8(build_config::resultsFile);
    if constexpr (build_config::resultsThroughService) {
        return std::make_shared<ServiceResultsWriter>(
            QString::fromUtf8(build_config::resultsSocket), file);
    } else {
        return std::make_shared<ResultsFile>(file);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    chooseQtPlatform();
    FontConfigPreload fonts;  // loads while Qt connects to the display
    QApplication app(argc, argv);
    configureApplication();

    const std::unique_ptr<Platform> platform =
        makePlatform(QString::fromUtf8(build_config::servicesModule));
    fonts.wait();
    Сеанс сеанс;
    ScreenStack window(сеанс, *platform);
    registerScreens(window, makeResultsWriter());
    // The title is built, laid out and given the focus before the window is mapped, so that
    // the first frame on the display is the finished title rather than an empty window.
    window.coverDisplay();
    window.showScreen(ScreenId::Титул);
    window.showOnDesktop();
    window.activateWindow();
    return QApplication::exec();
}
