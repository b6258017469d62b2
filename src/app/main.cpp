#include "app/app_setup.h"
#include "app/platform/make_platform.h"
#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "build_config.h"
#include "core/session.h"
#include "results/helper_append.h"
#include "results/results_file.h"

#include <QApplication>

namespace {

// The results file and its writer are fixed when the program is built (build_config.h): an
// installed trainer goes through its helper, one run from a build folder appends itself.
std::shared_ptr<const ResultsWriter> makeResultsWriter()
{
    const QString file = QString::fromUtf8(build_config::resultsFile);
    if constexpr (build_config::resultsThroughHelper) {
        return std::make_shared<HelperResultsWriter>(QString::fromUtf8(build_config::resultsHelper),
                                                     file);
    } else {
        return std::make_shared<ResultsFile>(file);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication();

    const std::unique_ptr<Platform> platform = makePlatform();
    Сеанс сеанс;
    ScreenStack window(сеанс, *platform);
    registerScreens(window, makeResultsWriter());
    window.showOnDesktop();
    window.showScreen(ScreenId::Титул);
    window.activateWindow();
    return QApplication::exec();
}
