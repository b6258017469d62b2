/*
 * Checks how the text of the site settings becomes a class folder and a list of problems. A table
 * of texts goes through parse(), and read() is given a path where no file exists, which must yield
 * neither a folder nor a problem.
 */
#include "core/site_config.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    QByteArray text;
    QString classFolder;
    // How many complaints are expected; their wording is left open.
    int problems;
};

TEST(SiteConfig, ReadsTheClassFolderAndReportsWhatItCannotRead)
{
    const Case cases[] = {
        {"empty file", "", {}, 0},
        {"plain", "class_folder = /mnt/class\n", QStringLiteral("/mnt/class"), 0},
        {"spaces, comment, CRLF", "# class\r\n  class_folder=/srv/7а класс \r\n",
         QStringLiteral("/srv/7а класс"), 0},
        {"the last setting holds", "class_folder=/a\nclass_folder=/b\n", QStringLiteral("/b"), 0},
        {"emptied on purpose", "class_folder=/a\nclass_folder=\n", {}, 0},
        {"relative folder refused", "class_folder = share/class\n", {}, 1},
        {"unknown name", "clas_folder = /mnt/class\n", {}, 1},
        {"no equals sign", "/mnt/class\n", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const site_config::Settings settings = site_config::parse(c.text);
        // A null QString equals an empty one, so `{}` in the table matches either kind of "no
        // folder".
        EXPECT_EQ(settings.classFolder, c.classFolder);
        EXPECT_EQ(settings.problems.size(), c.problems)
            << settings.problems.join(u'|').toStdString();
    }
}

TEST(SiteConfig, AMissingFileIsNoClassFolder)
{
    // A new folder of its own is empty, so none.conf cannot exist in it.
    QTemporaryDir dir;
    const site_config::Settings settings =
        site_config::read(dir.filePath(QStringLiteral("none.conf")));
    EXPECT_TRUE(settings.classFolder.isEmpty());
    EXPECT_TRUE(settings.problems.isEmpty());
}

}  // namespace
