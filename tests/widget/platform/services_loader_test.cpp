// The sound and printing services come from a module loaded when first wanted; a module that
// is missing leaves the program running, silent, and a printout refused in words.
#include "app/platform/services_loader.h"
#include "app/platform/qt/qt_platform.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ServicesLoaderTest, TheBuiltModuleDecodesTheProgramsSounds)
{
    ServicesLoader loader(QStringLiteral(TAPOTOP_BUILT_SERVICES_MODULE));
    const ServicesModule* services = loader.services();
    ASSERT_NE(services, nullptr) << qPrintable(loader.error());
    EXPECT_EQ(loader.services(), services) << "loaded more than once";

    QFile beep(QStringLiteral(":/sounds/beep.wav"));
    ASSERT_TRUE(beep.open(QIODevice::ReadOnly));
    const std::shared_ptr<const DecodedSound> sound = services->decodeSound(beep.readAll());
    ASSERT_NE(sound, nullptr);
    EXPECT_GT(sound->rate, 0);
    EXPECT_FALSE(sound->samples.empty());
    EXPECT_EQ(services->decodeSound(QByteArray("no sound at all")), nullptr);
    EXPECT_NE(services->makeSoundOutput, nullptr);
    EXPECT_NE(services->printA5, nullptr);
}

TEST(ServicesLoaderTest, AMissingModuleIsSilenceAndAPrintoutRefusedInWords)
{
    const QString missing = QStringLiteral("/nonexistent/tapotop-services.so");
    ServicesLoader loader(missing);
    EXPECT_EQ(loader.services(), nullptr);
    EXPECT_TRUE(loader.error().contains(missing)) << qPrintable(loader.error());

    QtPlatform platform(missing);
    platform.PlaySoundA(QStringLiteral("J0074827"));  // nothing to play it with: no failure
    const PrintOutcome outcome = platform.printA5({QStringLiteral("Петрова")});
    EXPECT_FALSE(outcome.printed);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Печать недоступна: ")))
        << qPrintable(outcome.message);
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Результаты не напечатаны.")));
}
