// Entry point of the widget tests: a real QApplication on the offscreen platform with a
// 1024 × 768 display, the program's own style and fonts, then GoogleTest.
#include "app/app_setup.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // The tests (and their listing at build time) run on the offscreen display unless a
    // display is chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TAPOTOP_OFFSCREEN_CONFIG);
    }
    QApplication app(argc, argv);
    configureApplication();
    // The regional settings of a Russian school: minutes are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return RUN_ALL_TESTS();
}
