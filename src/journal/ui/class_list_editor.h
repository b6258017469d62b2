#pragma once

#include "journal/class_list.h"
#include "journal/journal_rows.h"
#include "journal/ui/file_change_watch.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QDateEdit;
class QLabel;
class QListWidget;

// The class list, edited in the journal: the classes on the left, the chosen class's pupils
// on the right, and below them who of that class has no entry on a chosen day. Every edit is
// written to the file at once; when the write fails the file and the lists stay as they were,
// and the teacher is told why. A change made to the file elsewhere (another teacher's journal,
// a text editor) is read as soon as it is seen; no edit of ours waits unsaved, so none is lost.
class ClassListEditor : public QWidget {
public:
    using Changed = std::function<void()>;
    explicit ClassListEditor(Changed changed, QWidget* parent = nullptr);

    // Reads the class list of the folder the journal reads, and again whenever it changes; a
    // missing list is an empty one.
    void setFolder(const QString& folder);
    const QString& path() const { return m_path; }
    const ClassList& list() const { return m_list; }

    // The rows the journal holds and the table of their texts, for who has no entry and for the
    // surnames offered; handed anew with every load.
    void setRows(const std::vector<JournalRow>* rows, const TextTable* texts, QDate lastDay);

    // The edits the buttons make after asking; each returns why it was refused or not saved,
    // in words, or an empty text.
    QString addClass(const QString& name);
    QString renameClass(const QString& name, const QString& newName);
    QString removeClass(const QString& name);
    QString addPupil(const QString& className, const QString& surname);
    QString renamePupil(const QString& className, const QString& surname,
                        const QString& newSurname);
    QString removePupil(const QString& className, const QString& surname);

    // Whether a look at the list's file is under way, perhaps for good on a share that hangs.
    bool waitsOnFiles() const { return m_watch.looking(); }

    void chooseClass(const QString& name);
    QString chosenClass() const;

private:
    void build();
    // Reads the list of m_folder, keeping the class and the pupil chosen where they remain.
    void read();
    // Saves the edited list; on failure puts the list back as it was.
    // Saves `edited` unless refused, and shows the class `chosen` with `pupil` picked in it.
    QString keep(ClassList edited, const QString& refusal, const QString& chosen,
                 const QString& pupil = {});
    void fillClasses(const QString& chosen);
    void fillPupils();
    void showAbsent();
    void ask(const std::function<QString()>& edit);
    QString currentPupil() const;
    QStringList surnamesToOffer() const;

    Changed m_changed;
    QString m_folder;
    QString m_path;  // empty while the list may not be written
    ClassList m_list;
    const std::vector<JournalRow>* m_rows = nullptr;
    const TextTable* m_texts = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_problems = nullptr;
    QListWidget* m_classes = nullptr;
    QListWidget* m_pupils = nullptr;
    QDateEdit* m_day = nullptr;
    QLabel* m_absent = nullptr;
    FileChangeWatch m_watch{[this] { read(); }};
};
