// The class list: the text a teacher may also edit by hand, its lines that cannot be read, the
// edits the journal makes, and a write that fails.
#include "journal/class_list.h"
#include "journal/class_list_file.h"

#include "input/cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Flattens the list so that one comparison covers class order, pupil order and spelling. A class
// without pupils gives its name, a colon and a trailing space, as in "6В: ".
QStringList namesOf(const ClassList& list)
{
    QStringList names;
    for (const SchoolClass& schoolClass : list.classes) {
        names << schoolClass.name + QStringLiteral(": ") + schoolClass.pupils.join(u',');
    }
    return names;
}

TEST(ClassListText, ReadsClassesAndSaysWhichLinesItCannotRead)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList classes;
        QStringList problems;
    };
    // Lines are numbered from 1. The byte-order mark must be skipped, or the first bracket would
    // not begin its line. "5а" continues class 5А under the spelling met first. A broken or empty
    // heading ends the current class, so the surnames after it are reported instead of joining the
    // class above. Belov with a Latin o counts as the same pupil, and the first spelling stays.
    const std::vector<Case> cases{
        {"sections, comments, spaces and CR LF",
         "# 2024/25\r\n[5А]\r\n  Белов \r\nИванова\r\n\r\n[ 5Б ]\r\nПетрова\r\n",
         {"5А: Белов,Иванова", "5Б: Петрова"},
         {}},
        {"a byte-order mark and a class written twice",
         "\xEF\xBB\xBF[5А]\nБелов\n[5Б]\nПетрова\n[5а]\nИванова\n",
         {"5А: Белов,Иванова", "5Б: Петрова"},
         {}},
        {"a surname before any class",
         "Сидоров\n[5А]\nБелов\n",
         {"5А: Белов"},
         {"Строка 1: фамилия до названия класса: «Сидоров»"}},
        {"a class without its closing bracket: its pupils are not taken for another class's",
         "[5А]\nБелов\n[5Б\nПетрова\n",
         {"5А: Белов"},
         {"Строка 3: нет закрывающей скобки «]»: «[5Б»",
          "Строка 4: фамилия до названия класса: «Петрова»"}},
        {"an empty class name",
         "[ ]\nБелов\n",
         {},
         {"Строка 1: название класса пустое или со скобками: «[ ]»",
          "Строка 2: фамилия до названия класса: «Белов»"}},
        {"one pupil twice, once with a Latin o",
         "[5А]\nБелов\nБелoв\n",
         {"5А: Белов"},
         {"Строка 3: фамилия уже есть в классе 5А: «Белoв»"}},
    };
    for (const Case& c : cases) {
        const ClassList list = parseClassList(c.text);
        EXPECT_EQ(namesOf(list), c.classes) << c.name;
        EXPECT_EQ(list.problems, c.problems) << c.name;
        // unreadLines runs alongside problems, one raw line for one message; the raw line is what
        // a later save can write back as a comment.
        EXPECT_EQ(list.unreadLines.size(), c.problems.size()) << c.name;
    }
}

TEST(ClassListText, AFileSavedInWindows1251IsReadAsSuch)
{
    QByteArray text;
    // In this encoding А is the byte 0xC0, which cannot occur in UTF-8, so the text cannot pass
    // for UTF-8.
    ASSERT_TRUE(cp1251::encode(QStringLiteral("[5А]\r\nЁлкин\r\n"), text));
    EXPECT_EQ(namesOf(parseClassList(text)), QStringList{"5А: Ёлкин"});
}

// What the journal writes reads back the same, and nothing of the teacher's is dropped: the
// comments stay, and a line that could not be read stays as a comment saying so.
TEST(ClassListText, WrittenAndReadBackLosesNothing)
{
    // Сидоров stands before the first heading and so becomes an unread line.
    const ClassList list =
        parseClassList("# кабинет 12\nСидоров\n[5А]\nБелов\nИванова\n[5Б]\nПетрова\n");
    const QByteArray written = classListText(list);
    const ClassList again = parseClassList(written);
    EXPECT_EQ(namesOf(again), namesOf(list));
    // The unread surname returns as a note with its prefix. The heading comment that classListText
    // writes itself is not among the notes; if it were, the next save would write it twice.
    EXPECT_EQ(again.notes, (QStringList{"# кабинет 12", "# не прочитано: Сидоров"}));
    EXPECT_TRUE(again.problems.isEmpty());
    EXPECT_EQ(classListText(again), written) << "a second save changes nothing";
    EXPECT_TRUE(written.startsWith("# Тапотоп: список классов.")) << written.toStdString();
}

TEST(ClassListEdits, MadeOrRefusedInWords)
{
    // One list goes through the whole table, so a row starts from what the row before it left. The
    // order of the rows matters.
    ClassList list = parseClassList("[5А]\nБелов\nИванова\n[5Б]\nПетрова\n");
    struct Case {
        const char* name;
        // Returns the refusal in words, or an empty string when the edit was made.
        std::function<QString(ClassList&)> edit;
        QString refusal;
        QStringList after;
    };
    // A refused edit must leave the list alone, so its row repeats the state before it. Names are
    // matched by a folded key: "5а" finds 5А, and "белoв " with a Latin o and a space finds Белов.
    // The key must be free within one class, not in the whole list, which is why 6Г may have its
    // own Белов. Renaming Белов to БЕЛОВ keeps the key but meets no other pupil, so it is allowed.
    const std::vector<Case> cases{
        {"a new class, trimmed",
         [](ClassList& l) { return addClass(l, " 6В "); },
         {},
         {"5А: Белов,Иванова", "5Б: Петрова", "6В: "}},
        {"a class that exists, in another case",
         [](ClassList& l) { return addClass(l, "5а"); },
         "Класс «5а» уже есть.",
         {"5А: Белов,Иванова", "5Б: Петрова", "6В: "}},
        {"brackets would break the file",
         [](ClassList& l) { return addClass(l, "5]А"); },
         "В названии класса не может быть квадратных скобок и переводов строки: «5]А».",
         {"5А: Белов,Иванова", "5Б: Петрова", "6В: "}},
        {"renamed onto another class",
         [](ClassList& l) { return renameClass(l, "6В", "5Б"); },
         "Класс «5Б» уже есть.",
         {"5А: Белов,Иванова", "5Б: Петрова", "6В: "}},
        {"renamed",
         [](ClassList& l) { return renameClass(l, "6В", "6Г"); },
         {},
         {"5А: Белов,Иванова", "5Б: Петрова", "6Г: "}},
        {"a pupil whose key is there already",
         [](ClassList& l) { return addPupil(l, "5А", "белoв "); },
         "В классе 5А уже есть «Белов».",
         {"5А: Белов,Иванова", "5Б: Петрова", "6Г: "}},
        {"the same pupil in another class",
         [](ClassList& l) { return addPupil(l, "6Г", "Белов"); },
         {},
         {"5А: Белов,Иванова", "5Б: Петрова", "6Г: Белов"}},
        {"a surname that would read as a class",
         [](ClassList& l) { return addPupil(l, "6Г", "[7А]"); },
         "Фамилия не может начинаться с «[» или «#» и содержать переводы строки: «[7А]».",
         {"5А: Белов,Иванова", "5Б: Петрова", "6Г: Белов"}},
        {"a pupil into a class that is not there",
         [](ClassList& l) { return addPupil(l, "9Я", "Белов"); },
         "Класса «9Я» нет в списке.",
         {"5А: Белов,Иванова", "5Б: Петрова", "6Г: Белов"}},
        {"a surname corrected in place",
         [](ClassList& l) { return renamePupil(l, "5А", "Иванова", "Иванова-Петрова"); },
         {},
         {"5А: Белов,Иванова-Петрова", "5Б: Петрова", "6Г: Белов"}},
        {"a surname corrected in its own spelling",
         [](ClassList& l) { return renamePupil(l, "5А", "Белов", "БЕЛОВ"); },
         {},
         {"5А: БЕЛОВ,Иванова-Петрова", "5Б: Петрова", "6Г: Белов"}},
        {"a surname corrected onto another pupil's",
         [](ClassList& l) { return renamePupil(l, "5А", "БЕЛОВ", "Иванова-петрова"); },
         "В классе 5А уже есть «Иванова-Петрова».",
         {"5А: БЕЛОВ,Иванова-Петрова", "5Б: Петрова", "6Г: Белов"}},
        {"a pupil removed",
         [](ClassList& l) { return removePupil(l, "6Г", "Белов"); },
         {},
         {"5А: БЕЛОВ,Иванова-Петрова", "5Б: Петрова", "6Г: "}},
        {"a class removed",
         [](ClassList& l) { return removeClass(l, "5б"); },
         {},
         {"5А: БЕЛОВ,Иванова-Петрова", "6Г: "}},
    };
    // After a failure the later rows may fail merely because they inherit the wrong list; read the
    // first one.
    for (const Case& c : cases) {
        EXPECT_EQ(c.edit(list), c.refusal) << c.name;
        EXPECT_EQ(namesOf(list), c.after) << c.name;
    }
}

// The marker text keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(ClassListFile, AFailedSaveLeavesTheOldListAsItWas)
{
    QTemporaryDir folder;
    const QString path = class_list_file::pathIn(folder.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Классы.txt")));
    // A missing file is no error, so a first start needs no special handling by the caller.
    EXPECT_EQ(class_list_file::load(path).error, QString()) << "no list yet is an empty one";
    EXPECT_TRUE(class_list_file::load(path).list.classes.empty());

    ClassList list;
    ASSERT_EQ(addClass(list, QStringLiteral("5А")), QString());
    ASSERT_EQ(addPupil(list, QStringLiteral("5А"), QStringLiteral("Белов")), QString());
    ASSERT_EQ(class_list_file::save(path, list), QString());
    // The raw bytes are kept because the later check is that the file is untouched, not merely
    // that it parses to the same classes.
    const QByteArray saved = contentsOf(path);
    EXPECT_EQ(namesOf(class_list_file::load(path).list), QStringList{"5А: Белов"});

    // The folder becomes read-only for the teacher (a share mounted so, a full disk): the
    // new list is refused and the old one is still there, whole. Root writes anywhere, so a
    // run as root saves as the unprivileged account "nobody".
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    // The edit succeeds in memory; it is the save that has to fail.
    ASSERT_EQ(addPupil(list, QStringLiteral("5А"), QStringLiteral("Иванова")), QString());
    const bool asRoot = ::geteuid() == 0;
    // Changing just the effective user leaves the real one as root, which is what lets the test
    // take root back below.
    ASSERT_TRUE(!asRoot || ::seteuid(65534) == 0);
    const QString failure = class_list_file::save(path, list);
    // Root must return before the folder's mode is restored, since the other account does not own
    // the folder. Without write permission restored, the temporary folder could not be cleaned up
    // by an ordinary user.
    ASSERT_TRUE(!asRoot || ::seteuid(0) == 0);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    // The message names the file, then leaves room for the system's reason, which varies and is
    // not compared.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Список классов не сохранён в «%1»: ").arg(path)))
        << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QStringLiteral("Прежний список не изменён.")))
        << failure.toStdString();
    EXPECT_EQ(contentsOf(path), saved);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Классы.txt"})
        << "no half-written copy left beside it";
}

// The disk fills up half way through the new list (a file size limit stands in for the full
// disk): the old list is still there, whole, and the failure is told.
TEST(ClassListFile, ADiskThatFillsUpHalfWayLeavesTheOldList)
{
    QTemporaryDir folder;
    const QString path = class_list_file::pathIn(folder.path());
    ClassList list = parseClassList("[5А]\nБелов\n");
    ASSERT_EQ(class_list_file::save(path, list), QString());
    const QByteArray saved = contentsOf(path);
    // The old file must be longer than the 64-byte limit set below. The new list has one more
    // pupil, so its write is sure to be cut off part way.
    ASSERT_GT(saved.size(), 64);
    ASSERT_EQ(addPupil(list, QStringLiteral("5А"), QStringLiteral("Иванова")), QString());

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    // Lowers the soft limit alone. The hard limit stays, so an unprivileged process can raise the
    // soft one again.
    full.rlim_cur = 64;
    // By default this signal ends the process when a write passes the limit. Ignored, it turns
    // into a failed write that save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const QString failure = class_list_file::save(path, list);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The old handler returns after the limit is lifted, so the default action and the 64-byte
    // limit are not in force together. Both are process-wide and would reach later tests.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Список классов не сохранён")))
        << failure.toStdString();
    EXPECT_EQ(contentsOf(path), saved);
}

}  // namespace
