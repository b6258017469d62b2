// What a file watch tells its owner, who may be too busy to take a change when told.
#include "journal/ui/file_change_watch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// The journal lets a change pass while it is reading the files: the change is told again at
// the next look, and no more once the owner has seen the files as they are.
TEST(FileChangeWatchTest, AChangeLetPassIsToldAgainUntilSeen)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("комп1.txt"));
    const QString second = folder.filePath(QStringLiteral("комп2.txt"));
    append(first, "1");
    append(second, "2");
    int told = 0;
    FileChangeWatch watch([&] { ++told; });
    watch.watch(QStringList{first, second});
    append(second, "новая запись");
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 5000));
    const int once = told;
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > once; }, 5000))
        << "a change not yet seen is told again";
    watch.seen();
    const int atSeen = told;
    QTest::qWait(2500);  // longer than from one look to the next
    EXPECT_EQ(told, atSeen) << "a change seen is told no more";
}

}  // namespace
