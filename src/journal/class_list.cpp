/*
 * Turns the bytes of a class list into a ClassList, edits it in memory and turns it back into
 * text. parseClassList walks the lines with a pointer to the class being filled and sets aside
 * what it cannot place, which classListText then writes out as comments. The edit functions finish
 * their checks before they change anything, so a refused edit leaves the list untouched. Those
 * checks also keep out names that the parser would read back differently.
 */
#include "journal/class_list.h"

#include "input/cp1251.h"
#include "journal/pupil_names.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

const QString heading = QStringLiteral(
    "# Тапотоп: список классов. Класс в квадратных скобках, под ним по фамилии в строке.");
const QString unreadMark = QStringLiteral("# не прочитано: ");

// A file saved in Windows-1251 by an older editor is read as such rather than as mojibake.
QString decoded(const QByteArray& bytes)
{
    // Cyrillic text in Windows-1251 seldom forms valid UTF-8, so a decoding error selects the
    // fallback, which decodes the whole file again from its bytes.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = cp1251::decode(bytes);
    }
    // trimmed() does not strip this mark; left in place, it would keep the first line from being
    // seen as a comment or a class heading.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// Class names are told apart regardless of case: "5а" is the class "5А".
template <class List>
auto* classNamed(List& list, const QString& name)
{
    // Trimmed here, so callers may pass a name as typed. The result points into list.classes, so
    // it must not be used after a class is added or erased.
    const QString wanted = name.trimmed();
    auto found = std::find_if(list.classes.begin(), list.classes.end(), [&](const auto& c) {
        return c.name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    return found == list.classes.end() ? nullptr : &*found;
}

// The surname of the class with the key of `surname`, or -1.
qsizetype pupilIndex(const SchoolClass& schoolClass, const QString& surname)
{
    // Two spellings with the same key count as one pupil; the first match is returned.
    const QString key = pupilKey(surname);
    for (qsizetype i = 0; i < schoolClass.pupils.size(); ++i) {
        if (pupilKey(schoolClass.pupils[i]) == key) {
            return i;
        }
    }
    return -1;
}

// The file holds one name a line, so a break inside a name would split it in two when read back.
bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Why a class name cannot stand in the file, or empty.
QString badClassName(const QString& name)
{
    if (name.isEmpty()) {
        return QStringLiteral("Название класса пустое.");
    }
    if (hasLineBreak(name) || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'))) {
        return QStringLiteral(
                   "В названии класса не может быть квадратных скобок и переводов "
                   "строки: «%1».")
            .arg(name);
    }
    return {};
}

// Why a surname cannot stand in the file, or empty. Expects trimmed text: a leading space would
// hide a "[" or "#" that the parser, which trims each line, would take for a heading or a comment.
// Further inside the surname both characters are allowed.
QString badSurname(const QString& surname)
{
    if (surname.isEmpty()) {
        return QStringLiteral("Фамилия пустая.");
    }
    if (hasLineBreak(surname) || surname.startsWith(QLatin1Char('[')) ||
        surname.startsWith(QLatin1Char('#'))) {
        return QStringLiteral(
                   "Фамилия не может начинаться с «[» или «#» и содержать переводы "
                   "строки: «%1».")
            .arg(surname);
    }
    return {};
}

QString noClass(const QString& name)
{
    return QStringLiteral("Класса «%1» нет в списке.").arg(name);
}

}  // namespace

ClassList parseClassList(const QByteArray& bytes)
{
    ClassList list;
    const QStringList lines = decoded(bytes).split(QLatin1Char('\n'));
    // The class that surnames go to; null before the first heading and after an unreadable one.
    SchoolClass* current = nullptr;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Trimming also drops the "\r" that a CR LF file leaves after the split.
        const QString line = lines[index].trimmed();
        const QString where = QStringLiteral("Строка %1").arg(index + 1);
        auto unread = [&](const QString& why) {
            list.unreadLines << line;
            // One arg() call with all three texts fills the places in a single pass, so a "%1"
            // inside the teacher's line is not replaced.
            list.problems << QStringLiteral("%1: %2: «%3»").arg(where, why, line);
        };
        // classListText writes the heading itself; kept as a note, it would be doubled with each
        // save.
        if (line.isEmpty() || line == heading) {
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            list.notes << line;
        } else if (line.startsWith(QLatin1Char('['))) {
            // The text between the brackets: "[ 5А ]" has 6 characters, so mid(1, 4) gives " 5А "
            // and trimming leaves "5А".
            const QString name = line.endsWith(QLatin1Char(']'))
                                     ? line.mid(1, line.size() - 2).trimmed()
                                     : QString();
            if (!line.endsWith(QLatin1Char(']'))) {
                unread(QStringLiteral("нет закрывающей скобки «]»"));
                // Otherwise the surnames under the broken heading would join the class above it.
                // Now they are listed as unread until the next good heading.
                current = nullptr;
            } else if (const QString why = badClassName(name); !why.isEmpty()) {
                unread(QStringLiteral("название класса пустое или со скобками"));
                current = nullptr;
            } else {
                // A repeated heading continues the class already there: "[5а]" after "[5А]" adds
                // to the same class, and the first spelling stays.
                current = classNamed(list, name);
                if (current == nullptr) {
                    list.classes.push_back({name, {}});
                    // push_back may move the stored classes, so the pointer is taken anew from the
                    // vector.
                    current = &list.classes.back();
                }
            }
        } else if (current == nullptr) {
            unread(QStringLiteral("фамилия до названия класса"));
        } else if (pupilIndex(*current, line) >= 0) {
            unread(QStringLiteral("фамилия уже есть в классе %1").arg(current->name));
        } else {
            current->pupils << line;
        }
    }
    return list;
}

QByteArray classListText(const ClassList& list)
{
    QString text = heading + QStringLiteral("\n");
    for (const QString& note : list.notes) {
        text += note + QLatin1Char('\n');
    }
    for (const QString& line : list.unreadLines) {
        // The mark starts with "#", so the next reading takes the line for a note and later saves
        // do not mark it again.
        text += unreadMark + line + QLatin1Char('\n');
    }
    for (const SchoolClass& schoolClass : list.classes) {
        text += QStringLiteral("\n[%1]\n").arg(schoolClass.name);
        for (const QString& pupil : schoolClass.pupils) {
            text += pupil + QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

const SchoolClass* findClass(const ClassList& list, const QString& name)
{
    return classNamed(list, name);
}

QSet<QString> listedSurnames(const ClassList& list)
{
    // A surname found in several classes appears once.
    QSet<QString> surnames;
    for (const SchoolClass& schoolClass : list.classes) {
        for (const QString& pupil : schoolClass.pupils) {
            surnames.insert(pupil);
        }
    }
    return surnames;
}

QString addClass(ClassList& list, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (QString why = badClassName(trimmed); !why.isEmpty()) {
        return why;
    }
    if (classNamed(list, trimmed) != nullptr) {
        return QStringLiteral("Класс «%1» уже есть.").arg(trimmed);
    }
    list.classes.push_back({trimmed, {}});
    return {};
}

QString renameClass(ClassList& list, const QString& name, const QString& newName)
{
    SchoolClass* schoolClass = classNamed(list, name);
    if (schoolClass == nullptr) {
        return noClass(name);
    }
    const QString trimmed = newName.trimmed();
    if (QString why = badClassName(trimmed); !why.isEmpty()) {
        return why;
    }
    const SchoolClass* other = classNamed(list, trimmed);
    // Finding the same class again is no clash, so a change of case alone, "5а" to "5А", is
    // accepted.
    if (other != nullptr && other != schoolClass) {
        return QStringLiteral("Класс «%1» уже есть.").arg(trimmed);
    }
    schoolClass->name = trimmed;
    return {};
}

QString removeClass(ClassList& list, const QString& name)
{
    const SchoolClass* schoolClass = classNamed(list, name);
    if (schoolClass == nullptr) {
        return noClass(name);
    }
    // The vector is contiguous, so the pointer's distance from data() is the index to erase.
    list.classes.erase(list.classes.begin() + (schoolClass - list.classes.data()));
    return {};
}

QString addPupil(ClassList& list, const QString& className, const QString& surname)
{
    SchoolClass* schoolClass = classNamed(list, className);
    if (schoolClass == nullptr) {
        return noClass(className);
    }
    const QString trimmed = surname.trimmed();
    if (QString why = badSurname(trimmed); !why.isEmpty()) {
        return why;
    }
    // The refusal quotes the spelling already stored, which may differ from the one typed.
    if (const qsizetype same = pupilIndex(*schoolClass, trimmed); same >= 0) {
        return QStringLiteral("В классе %1 уже есть «%2».")
            .arg(schoolClass->name, schoolClass->pupils[same]);
    }
    schoolClass->pupils << trimmed;
    return {};
}

QString renamePupil(ClassList& list, const QString& className, const QString& surname,
                    const QString& newSurname)
{
    SchoolClass* schoolClass = classNamed(list, className);
    if (schoolClass == nullptr) {
        return noClass(className);
    }
    // The pupil to rename is looked up by exact spelling, unlike the duplicate check below, which
    // compares keys.
    const qsizetype index = schoolClass->pupils.indexOf(surname);
    if (index < 0) {
        return QStringLiteral("В классе %1 нет «%2».").arg(schoolClass->name, surname);
    }
    const QString trimmed = newSurname.trimmed();
    if (QString why = badSurname(trimmed); !why.isEmpty()) {
        return why;
    }
    // A match at the pupil's own index is allowed, so a surname can be respelled even when its key
    // stays the same.
    if (const qsizetype same = pupilIndex(*schoolClass, trimmed); same >= 0 && same != index) {
        return QStringLiteral("В классе %1 уже есть «%2».")
            .arg(schoolClass->name, schoolClass->pupils[same]);
    }
    schoolClass->pupils[index] = trimmed;
    return {};
}

QString removePupil(ClassList& list, const QString& className, const QString& surname)
{
    SchoolClass* schoolClass = classNamed(list, className);
    if (schoolClass == nullptr) {
        return noClass(className);
    }
    // Exact spelling again; false means that nothing was removed.
    if (!schoolClass->pupils.removeOne(surname)) {
        return QStringLiteral("В классе %1 нет «%2».").arg(schoolClass->name, surname);
    }
    return {};
}
