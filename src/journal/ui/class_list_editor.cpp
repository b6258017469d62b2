/*
 * Builds the editor's widgets and sends every edit along one path: a button's handler asks the
 * teacher inside ask(), a public edit method changes a copy of m_list, and keep() saves that copy
 * before it becomes the list shown. Changes made elsewhere arrive through m_watch, which calls
 * read() to load the file again. Both read() and a successful keep() refill the widgets through
 * fillClasses() and then call m_changed. An empty m_path bars saving, whether no folder is set or
 * the file could not be read. The journal's rows are only borrowed, to tell who has no entry and
 * to offer surnames.
 */
#include "journal/ui/class_list_editor.h"

#include "core/controls.h"
#include "journal/class_list_file.h"
#include "journal/lesson_days.h"
#include "journal/pupil_names.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <utility>

namespace {

// The button is made without a parent; it gets one, and with it an owner, when its row's layout is
// added to the editor's layout in build().
QPushButton* button(const QString& caption, const QString& name)
{
    return controls::named(new QPushButton(caption), name);
}

QLabel* note(const QString& name)
{
    auto* label = controls::named(new QLabel, name);
    label->setWordWrap(true);
    // These labels show text from outside, such as paths, class names and unread lines. Left to
    // detect the format itself, QLabel could take a line with tags in it for rich text and not
    // show it as written.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// The widgets must exist before fillClasses() uses them. With the list still empty it leaves no
// class chosen and shows the prompt to choose one; m_changed is not called until a folder is read
// or an edit is saved.
ClassListEditor::ClassListEditor(Changed changed, QWidget* parent)
    : QWidget(parent), m_changed(std::move(changed))
{
    build();
    fillClasses({});
}

// Makes all the widgets first and connects them last, so setting them up runs no handler, and a
// handler finds each widget it touches already made.
void ClassListEditor::build()
{
    auto* layout = new QVBoxLayout(this);
    m_file = note(QStringLiteral("ФайлКлассов"));
    m_problems = note(QStringLiteral("ОшибкиКлассов"));
    m_problems->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    // Stays hidden until read() has something to report; read() shows or hides it anew each time.
    m_problems->hide();
    layout->addWidget(m_file);
    layout->addWidget(m_problems);

    auto* lists = new QGridLayout;
    m_classes = controls::named(new QListWidget, "Классы");
    m_pupils = controls::named(new QListWidget, "УченикиКласса");
    auto* classesCaption = new QLabel(QStringLiteral("Классы:"));
    classesCaption->setBuddy(m_classes);
    auto* pupilsCaption = new QLabel(QStringLiteral("Ученики класса:"));
    pupilsCaption->setBuddy(m_pupils);
    lists->addWidget(classesCaption, 0, 0);
    lists->addWidget(pupilsCaption, 0, 1);
    lists->addWidget(m_classes, 1, 0);
    lists->addWidget(m_pupils, 1, 1);
    // Spare width is shared 2 to 1: of 300 extra pixels the pupils' column gets about 200 and the
    // classes' about 100.
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(0, 1);

    auto* classButtons = new QHBoxLayout;
    auto* addClassButton = button(QStringLiteral("Добавить класс…"), "ДобавитьКласс");
    auto* renameClassButton = button(QStringLiteral("Переименовать…"), "ПереименоватьКласс");
    auto* removeClassButton = button(QStringLiteral("Удалить класс"), "УдалитьКласс");
    for (QPushButton* b : {addClassButton, renameClassButton, removeClassButton}) {
        classButtons->addWidget(b);
    }
    classButtons->addStretch();
    auto* pupilButtons = new QHBoxLayout;
    auto* addPupilButton = button(QStringLiteral("Добавить ученика…"), "ДобавитьУченика");
    auto* renamePupilButton = button(QStringLiteral("Исправить фамилию…"), "ИсправитьФамилию");
    auto* removePupilButton = button(QStringLiteral("Убрать из класса"), "УбратьУченика");
    for (QPushButton* b : {addPupilButton, renamePupilButton, removePupilButton}) {
        pupilButtons->addWidget(b);
    }
    pupilButtons->addStretch();
    lists->addLayout(classButtons, 2, 0);
    lists->addLayout(pupilButtons, 2, 1);
    layout->addLayout(lists, 1);

    auto* absentLine = new QHBoxLayout;
    m_day = controls::named(new QDateEdit, "ДеньУрока");
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* dayCaption = new QLabel(QStringLiteral("Нет записей за день:"));
    dayCaption->setBuddy(m_day);
    absentLine->addWidget(dayCaption);
    absentLine->addWidget(m_day);
    absentLine->addStretch();
    layout->addLayout(absentLine);
    m_absent = note(QStringLiteral("БезЗаписей"));
    layout->addWidget(m_absent);

    // Runs for a click and for a choice made in code by chooseClass() or fillClasses(). The pupils
    // and the line about missing entries both depend on the class, so they are redone together.
    connect(m_classes, &QListWidget::currentRowChanged, this, [this] {
        fillPupils();
        showAbsent();
    });
    connect(m_day, &QDateEdit::dateChanged, this, [this] { showAbsent(); });

    connect(addClassButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            bool ok = false;
            const QString name = QInputDialog::getText(this, QStringLiteral("Новый класс"),
                                                       QStringLiteral("Название класса:"),
                                                       QLineEdit::Normal, {}, &ok);
            // A cancelled dialog gives an empty text, which ask() takes as nothing to tell. An
            // empty name confirmed with OK still goes to addClass(), whose answer is shown.
            return ok ? addClass(name) : QString();
        });
    });
    connect(renameClassButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            // The name is taken before the dialog opens. The dialog runs its own event loop, in
            // which m_watch may call read() and move the choice; the edit still goes to the class
            // the teacher was asked about.
            const QString old = chosenClass();
            bool ok = false;
            const QString name =
                old.isEmpty()
                    ? QString()
                    : QInputDialog::getText(this, QStringLiteral("Переименовать класс"),
                                            QStringLiteral("Новое название класса %1:").arg(old),
                                            QLineEdit::Normal, old, &ok);
            // With no class chosen the dialog is skipped and ok stays false, so the click does
            // nothing and says nothing.
            return ok ? renameClass(old, name) : QString();
        });
    });
    connect(removeClassButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            const QString name = chosenClass();
            if (name.isEmpty() ||
                // "Нет" is the default: Return by habit removes nothing.
                QMessageBox::question(this, QStringLiteral("Удалить класс"),
                                      QStringLiteral("Удалить класс %1 из списка? Записи "
                                                     "учеников не изменятся.")
                                          .arg(name),
                                      QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No) != QMessageBox::Yes) {
                return QString();
            }
            return removeClass(name);
        });
    });
    connect(addPupilButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            const QString name = chosenClass();
            bool ok = false;
            // The list offered is editable: the teacher may pick a surname from the journal or
            // type one that is not in it.
            const QString surname =
                name.isEmpty()
                    ? QString()
                    : QInputDialog::getItem(this, QStringLiteral("Добавить ученика"),
                                            QStringLiteral("Фамилия ученика класса %1:").arg(name),
                                            surnamesToOffer(), 0, true, &ok);
            return ok ? addPupil(name, surname) : QString();
        });
    });
    connect(renamePupilButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            const QString name = chosenClass();
            // Class and pupil are read together before the dialog, so they stay a pair even if the
            // lists are refilled while it is open.
            const QString old = currentPupil();
            bool ok = false;
            const QString surname =
                old.isEmpty() ? QString()
                              : QInputDialog::getText(this, QStringLiteral("Исправить фамилию"),
                                                      QStringLiteral("Фамилия:"), QLineEdit::Normal,
                                                      old, &ok);
            return ok ? renamePupil(name, old, surname) : QString();
        });
    });
    connect(removePupilButton, &QPushButton::clicked, this, [this] {
        ask([this] {
            const QString old = currentPupil();
            // Unlike removing a class, this asks no confirmation; it acts at once on the pupil
            // picked.
            return old.isEmpty() ? QString() : removePupil(chosenClass(), old);
        });
    });
}

// Runs one edit, dialogs included, and shows the text it returns as a warning. An empty text means
// done or cancelled, and neither brings up a message.
void ClassListEditor::ask(const std::function<QString()>& edit)
{
    if (const QString why = edit(); !why.isEmpty()) {
        QMessageBox::warning(this, window()->windowTitle(), why);
    }
}

void ClassListEditor::setFolder(const QString& folder)
{
    m_folder = folder;
    // Comes before read(): watch() drops the stamps held for the earlier path, and read() then
    // takes those of the new one. An empty folder passes an empty path, which stops the watching.
    m_watch.watch(folder.isEmpty() ? QString() : class_list_file::pathIn(folder));
    read();
}

void ClassListEditor::read()
{
    // Set anew on each read, so a file that could not be read, and so cleared m_path, can be
    // edited again once a later read succeeds.
    m_path = m_folder.isEmpty() ? QString() : class_list_file::pathIn(m_folder);
    // The stamp is taken before the file is loaded. A write that lands between the two then
    // differs from the stamp and brings another read; taken after the load, it would count that
    // write as seen and the lists would stay old.
    m_watch.seen();
    class_list_file::Loaded loaded =
        m_path.isEmpty() ? class_list_file::Loaded{} : class_list_file::load(m_path);
    m_list = std::move(loaded.list);
    QStringList problems;
    if (!loaded.error.isEmpty()) {
        // Not a line of it is written over: the teacher first makes it readable.
        m_path.clear();
        problems << loaded.error << QStringLiteral("Пока он не прочитан, изменить его нельзя.");
    }
    if (!m_list.problems.isEmpty()) {
        problems << QStringLiteral(
                        "Строки списка классов, которые не прочитаны (при сохранении "
                        "они останутся в файле комментариями):")
                 << m_list.problems;
    }
    m_problems->setText(problems.join(QLatin1Char('\n')));
    m_problems->setVisible(!problems.isEmpty());
    // m_path is empty in two cases. Without an error no folder is set, and the teacher is told to
    // open one; with an error the file is there to be named, so the path is built again from
    // m_folder.
    m_file->setText(m_path.isEmpty() && loaded.error.isEmpty()
                        ? QStringLiteral("Откройте файлы результатов или папку класса: список "
                                         "классов хранится рядом с ними.")
                        : QStringLiteral("Список классов: %1 (его можно править и в текстовом "
                                         "редакторе)")
                              .arg(class_list_file::pathIn(m_folder)));
    fillClasses({});
    m_changed();
}

// Keeps the pointers, not copies: rows and texts must stay alive until the next call replaces
// them. Whenever rows is given texts must be too, since surnamesToOffer() checks only the rows
// before using both.
void ClassListEditor::setRows(const std::vector<JournalRow>* rows, const TextTable* texts,
                              QDate lastDay)
{
    m_rows = rows;
    m_texts = texts;
    // Without a valid last day the day already chosen stays. The signal is held back because
    // showAbsent() below runs in either case and would otherwise run twice.
    if (lastDay.isValid()) {
        const QSignalBlocker quiet(m_day);
        m_day->setDate(lastDay);
    }
    showAbsent();
}

// The one place where an edit reaches the file and m_list. Each early return comes before m_list
// is touched, so a refused or failed edit just drops the copy and leaves the lists on screen as
// they are.
QString ClassListEditor::keep(ClassList edited, const QString& refusal, const QString& chosen,
                              const QString& pupil)
{
    if (!refusal.isEmpty()) {
        return refusal;
    }
    if (m_path.isEmpty()) {
        return QStringLiteral(
            "Список классов некуда сохранить: сначала откройте файлы "
            "результатов или папку класса.");
    }
    if (!m_watch.answers()) {
        // A write there would wait for good, and the window with it.
        return QStringLiteral(
                   "Папка класса не отвечает: список классов «%1» сейчас не сохранить. Изменение "
                   "не сделано; повторите, когда папка снова будет доступна.")
            .arg(m_path);
    }
    if (QString failure = class_list_file::save(m_path, edited); !failure.isEmpty()) {
        return failure;  // the list on screen stays the one in the file
    }
    // Takes the stamp of the file just saved; otherwise the next look would find it changed and
    // read() would load our own list again.
    m_watch.seen();  // our own write is not news
    m_list = std::move(edited);
    // Refills the pupils as well, so the search below looks through the edited class and not the
    // earlier list.
    fillClasses(chosen);
    // The pupil added or renamed is picked and scrolled to: the list may be longer than the
    // screen, and the teacher sees the edit done.
    const QList<QListWidgetItem*> found =
        pupil.isEmpty() ? QList<QListWidgetItem*>()
                        : m_pupils->findItems(pupil.trimmed(), Qt::MatchExactly);
    // Nothing is found when the edit names no pupil or the text shown differs from the trimmed
    // surname; the pick that fillPupils() restored then stands.
    if (!found.isEmpty()) {
        m_pupils->setCurrentItem(found.front());
        m_pupils->scrollToItem(found.front());
    }
    // Called last, when file, m_list and widgets agree, so the listener may read list() at once.
    m_changed();
    return {};
}

QString ClassListEditor::addClass(const QString& name)
{
    // The copy is made after any dialog has closed, so the edit applies to the list as last read,
    // with changes that came in meanwhile. The other edits work the same way.
    ClassList edited = m_list;
    // A statement of its own: inside the call to keep() the order of arguments is not fixed, and
    // the copy could be moved away before it is edited. The leading :: reaches the free function,
    // which this method's name hides.
    const QString refusal = ::addClass(edited, name);
    return keep(std::move(edited), refusal, name.trimmed());
}

QString ClassListEditor::renameClass(const QString& name, const QString& newName)
{
    ClassList edited = m_list;
    const QString refusal = ::renameClass(edited, name, newName);
    // The new name is the one to choose: the old one is no longer in the list, and looking for it
    // would send the choice to the first class.
    return keep(std::move(edited), refusal, newName.trimmed());
}

QString ClassListEditor::removeClass(const QString& name)
{
    ClassList edited = m_list;
    const QString refusal = ::removeClass(edited, name);
    // With no name given, fillClasses() looks for the class chosen till now. If that is the one
    // removed, the first class is chosen, or none when the list is empty.
    return keep(std::move(edited), refusal, {});
}

QString ClassListEditor::addPupil(const QString& className, const QString& surname)
{
    ClassList edited = m_list;
    const QString refusal = ::addPupil(edited, className, surname);
    return keep(std::move(edited), refusal, className, surname);
}

QString ClassListEditor::renamePupil(const QString& className, const QString& surname,
                                     const QString& newSurname)
{
    ClassList edited = m_list;
    const QString refusal = ::renamePupil(edited, className, surname, newSurname);
    return keep(std::move(edited), refusal, className, newSurname);
}

QString ClassListEditor::removePupil(const QString& className, const QString& surname)
{
    ClassList edited = m_list;
    const QString refusal = ::removePupil(edited, className, surname);
    return keep(std::move(edited), refusal, className);
}

void ClassListEditor::chooseClass(const QString& name)
{
    // MatchFixedString ignores case, so "5а" finds "5А". When nothing matches, the choice stays as
    // it was.
    const QList<QListWidgetItem*> found = m_classes->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        m_classes->setCurrentItem(found.front());
    }
}

QString ClassListEditor::chosenClass() const
{
    const QListWidgetItem* item = m_classes->currentItem();
    return item == nullptr ? QString() : item->text();
}

QString ClassListEditor::currentPupil() const
{
    const QListWidgetItem* item = m_pupils->currentItem();
    return item == nullptr ? QString() : item->text();
}

void ClassListEditor::fillClasses(const QString& chosen)
{
    // Read before the list is cleared, since clearing loses the current item.
    const QString keep = chosen.isEmpty() ? chosenClass() : chosen;
    {
        // Held only while the list is emptied and filled, so no handler runs on a half-filled
        // list; the choice below is signalled as usual.
        const QSignalBlocker quiet(m_classes);
        m_classes->clear();
        for (const SchoolClass& schoolClass : m_list.classes) {
            m_classes->addItem(schoolClass.name);
        }
    }
    const SchoolClass* found = findClass(m_list, keep);
    // Rows are added in the order of m_list.classes, so the place of the found class in the vector
    // is its row: the third class is at offset 2 and gets row 2.
    m_classes->setCurrentRow(found != nullptr ? static_cast<int>(found - m_list.classes.data())
                             : m_list.classes.empty() ? -1
                                                      : 0);
    // Called outright, because the signal comes only when the row changes. With no classes left
    // the row stays -1, and the pupils of a class now gone would remain on screen.
    fillPupils();
    showAbsent();
}

void ClassListEditor::fillPupils()
{
    // Taken before clearing, so the same pupil is picked again if the class shown still has that
    // surname. This also carries the pick through the two fillings one fillClasses() may cause.
    const QString pupil = currentPupil();
    m_pupils->clear();
    if (const SchoolClass* schoolClass = findClass(m_list, chosenClass())) {
        m_pupils->addItems(schoolClass->pupils);
        const int row = static_cast<int>(schoolClass->pupils.indexOf(pupil));
        if (!pupil.isEmpty() && row >= 0) {
            m_pupils->setCurrentRow(row);
        }
    }
}

void ClassListEditor::showAbsent()
{
    const SchoolClass* schoolClass = findClass(m_list, chosenClass());
    const QString day = m_day->date().toString(QStringLiteral("dd.MM.yyyy"));
    if (schoolClass == nullptr) {
        m_absent->setText(QStringLiteral("Выберите класс, чтобы увидеть, у кого нет записей."));
        return;
    }
    // Until rows are handed over there are no entries to look through, so the whole class counts
    // as without one.
    const QStringList absent = m_rows == nullptr
                                   ? schoolClass->pupils
                                   : pupilsWithoutEntry(*schoolClass, *m_rows, m_day->date());
    // The numbers are those missing out of the class: 3 of 25 pupils without an entry read "3 из
    // 25", followed by their surnames.
    m_absent->setText(absent.isEmpty()
                          ? QStringLiteral("У всех учеников класса %1 есть записи за %2.")
                                .arg(schoolClass->name, day)
                          : QStringLiteral("Нет записей за %1 (класс %2, %3 из %4): %5")
                                .arg(day, schoolClass->name)
                                .arg(absent.size())
                                .arg(schoolClass->pupils.size())
                                .arg(absent.join(QStringLiteral(", "))));
}

QStringList ClassListEditor::surnamesToOffer() const
{
    // The journal's surnames that are in no class yet: the usual way to fill a new class.
    QSet<QString> listed;
    // Pupils of all classes are left out, not just those of the class chosen, and they are
    // compared by pupilKey() rather than by the text as written.
    for (const SchoolClass& schoolClass : m_list.classes) {
        for (const QString& pupil : schoolClass.pupils) {
            listed.insert(pupilKey(pupil));
        }
    }
    QStringList offered;
    QSet<QString> seen;
    // Goes in the order pupilsOf() gives and keeps the first spelling of each key, passing over
    // blank surnames.
    for (const QString& pupil : m_rows == nullptr ? QStringList() : pupilsOf(*m_rows, *m_texts)) {
        const QString key = pupilKey(pupil);
        if (!pupil.trimmed().isEmpty() && !listed.contains(key) && !seen.contains(key)) {
            seen.insert(key);
            // Spaces at the ends go and runs inside become one, so "  Иванова   Анна " is offered
            // as "Иванова Анна".
            offered << pupil.simplified();
        }
    }
    return offered;
}
