/*
 * Runs the journal's main window: it starts the reading of results files in the background, then
 * hands the rows to the table, charts, grade book, class list and filters. Opening files or a
 * class folder and reloading all end in load(); the loader's finished signal brings the result to
 * showLoaded(), which fills the model and then the parts that read from it. Later changes of
 * filter, merges or class list come back through applyFilters(), which redraws what depends on the
 * shown rows. An empty m_classFolder means that the files were opened one by one, and this decides
 * labels, messages and exports.
 */
#include "journal/ui/journal_window.h"

#include "core/controls.h"
#include "journal/class_folder.h"
#include "journal/journal_csv.h"
#include "journal/journal_printout.h"
#include "journal/journal_stats.h"
#include "journal/lesson_days.h"
#include "journal/pupil_names.h"
#include "journal/ui/class_list_editor.h"
#include "journal/ui/grade_book_view.h"
#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_filters.h"
#include "journal/ui/journal_loader.h"
#include "journal/ui/journal_table_model.h"
#include "journal/ui/merge_bar.h"
#include "journal/ui/pupil_chart_panel.h"
#include "journal/ui/save_place.h"
#include "journal/ui/table_print_job.h"
#include "journal/ui/unread_model.h"
#include "journal/unread_summary.h"
#include "journal/whole_file.h"

#include <QtCharts/QChartView>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The table has no parent yet; the layout or splitter it is added to becomes its owner.
QTableView* makeTable(const QString& name, QAbstractItemModel* model)
{
    auto* table = controls::named(new QTableView, name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    // Tab moves on to the next control, as everywhere else; arrows move within the table.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    // Rows of one height: the view need not measure a hundred thousand of them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// Where the class list of files opened one by one lives: beside the first of them.
QString listFolder(const QStringList& paths)
{
    // Only the first path counts, even when the files lie in different folders.
    return paths.isEmpty() ? QString() : QFileInfo(paths.first()).absolutePath();
}

}  // namespace

// The models exist before buildControls(), which gives them to the tables; the loader is connected
// after it, because the progress bar is made there.
JournalWindow::JournalWindow(Today today, QWidget* parent)
    : QMainWindow(parent), m_today(std::move(today))
{
    setWindowTitle(QStringLiteral("Тапотоп — журнал"));
    m_model = new JournalTableModel(this);
    m_unread = new UnreadModel(this);
    buildControls();
    connect(&m_loader, &QFutureWatcherBase::progressRangeChanged, m_progress,
            &QProgressBar::setRange);
    connect(&m_loader, &QFutureWatcherBase::progressValueChanged, m_progress,
            &QProgressBar::setValue);
    connect(&m_loader, &QFutureWatcherBase::finished, this, [this] {
        m_progress->hide();
        m_openButton->setEnabled(true);
        m_openClassButton->setEnabled(true);
        // A loader that ended without a result is shown as an empty load.
        const std::shared_ptr<LoadedFiles> loaded =
            m_loader.future().resultCount() > 0 ? m_loader.result() : nullptr;
        if (loaded) {
            // Must come before showLoaded(), which makes the labels from m_paths and matches them
            // to the sources by position. The folder may have gained or lost a computer since
            // load() was called.
            m_paths = loaded->paths;  // a class folder's computers as they were read
            m_watch.seen(loaded->seen);
        }
        // m_keepView is cleared only after this call, because showLoaded() still reads it to tell
        // a reload from a fresh opening.
        showLoaded(loaded ? std::move(loaded->load) : JournalLoad{});
        m_loading = false;
        m_keepView = false;
    });
    // Shows the same message again, so that the line about a folder that does not answer appears
    // or goes away while the rest stays.
    m_watch.onAnswering([this](bool) { showMessage(m_shownMessage); });
}

// Goes straight to load() and not through open() or openClass(): those call forgetPupilChoices(),
// which would drop the merges and the kept view. Does nothing while a reading is under way or
// before anything was opened.
void JournalWindow::reload()
{
    if (isLoading() || m_paths.isEmpty()) {
        return;
    }
    m_keepView = true;
    load(m_paths);  // a class folder's computers are listed anew by the loading thread
}

JournalWindow::~JournalWindow()
{
    // Blocks until the background reading is over.
    m_loader.waitForFinished();
}

// True while the loader, the file watch or the class list may still be held up by the file system;
// main() then ends the process without destroying the window.
bool JournalWindow::waitsOnFiles() const
{
    return m_loader.isRunning() || m_watch.looking() || m_classList->waitsOnFiles();
}

void JournalWindow::showMessage(const QString& message)
{
    // Kept without the line about the folder, which is worked out anew at each call and so is not
    // stored or doubled. An empty message with an answering folder hides the label.
    m_shownMessage = message;
    QStringList lines;
    if (!m_watch.answers()) {
        lines << (m_classFolder.isEmpty()
                      ? QStringLiteral("Папка файлов результатов не отвечает: %1.")
                            .arg(listFolder(m_paths))
                      : QStringLiteral("Папка класса не отвечает: %1.").arg(m_classFolder)) +
                     QStringLiteral(
                         " Показано то, что было прочитано раньше; когда она "
                         "ответит, журнал прочитает её сам.");
    }
    if (!message.isEmpty()) {
        lines << message;
    }
    m_message->setText(lines.join(QLatin1Char('\n')));
    m_message->setVisible(!lines.isEmpty());
}

// Builds the widgets once, from top to bottom. Several callbacks capture this and look up members
// that are created further down, so they must not be called before this method ends.
void JournalWindow::buildControls()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    auto* buttons = new QHBoxLayout;
    // Each caption has a key of its own for Alt, among the filters' captions too, in both
    // layouts: a Latin letter is also reached from the Russian letter on its key.
    m_openButton = controls::named(new QPushButton(QStringLiteral("&Открыть…")), "Открыть");
    m_openClassButton =
        controls::named(new QPushButton(QStringLiteral("Открыть &класс…")), "ОткрытьКласс");
    m_openClassButton->setToolTip(
        QStringLiteral("Папка класса: в ней по папке на компьютер, в каждой свой Трен.txt"));
    auto* csv = controls::named(new QPushButton(QStringLiteral("Со&хранить CSV…")), "CSV");
    auto* print = controls::named(new QPushButton(QStringLiteral("&Печать…")), "Печать");
    auto* pdf = controls::named(new QPushButton(QStringLiteral("В PD&F…")), "PDF");
    for (QPushButton* button : {m_openButton, m_openClassButton, csv, print, pdf}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_openButton, &QPushButton::clicked, this, &JournalWindow::chooseFiles);
    connect(m_openClassButton, &QPushButton::clicked, this, &JournalWindow::chooseClass);
    connect(csv, &QPushButton::clicked, this, &JournalWindow::saveCsv);
    // A lambda because m_print is created only at the end of this method; it is looked up at the
    // click.
    connect(print, &QPushButton::clicked, this, [this] { m_print->print(); });
    connect(pdf, &QPushButton::clicked, this, &JournalWindow::saveAsPdf);
    // The same from anywhere in the window, the table included.
    const std::array<std::pair<QKeySequence::StandardKey, QPushButton*>, 3> keys{
        {{QKeySequence::Open, m_openButton},
         {QKeySequence::Save, csv},
         {QKeySequence::Print, print}}};
    // The action clicks the button, so a shortcut and the mouse take the same path. While files
    // load, the disabled open button also stops its shortcut.
    for (const auto& [key, button] : keys) {
        auto* action = new QAction(button->text(), this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // Captured by copy under its own name: clang before 16 cannot capture a structured
        // binding, and clang-tidy reads the code with clang 14.
        connect(action, &QAction::triggered, button, [this, key = key, button = button] {
            // On the grade book's tab the Save shortcut saves the grade book, while the CSV button
            // itself saves the table of entries whichever tab is open.
            if (key == QKeySequence::Save && m_views->currentWidget() == m_gradeBook) {
                m_gradeBook->save();  // what the teacher sees is what is saved
            } else if (button->isEnabled()) {
                button->click();
            }
        });
        addAction(action);
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
    }

    m_message = controls::named(new QLabel, "Сообщение");
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    m_message->hide();
    layout->addWidget(m_message);

    // Holds everything below the message. showLoaded() hides it as a whole when no file could be
    // read, and the open buttons and the message stay in view.
    m_content = new QWidget;
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    // The second callback reads m_classList, which is created below, so the bar may ask for the
    // surnames only once the window is built.
    m_mergeBar = new MergeBar([this](const QHash<QString, QString>& merges) { merged(merges); },
                              [this] { return listedSurnames(m_classList->list()); });
    contentLayout->addWidget(m_mergeBar);

    // The filters are handed functions instead of references, so each call reads the model, merges
    // and class list as they are at that moment. This matters for the texts, whose table is
    // replaced by a new load.
    m_filters = new JournalFilters(
        m_today,
        {[this]() -> const std::vector<JournalRow>& { return m_model->rows(); },
         [this]() -> const TextTable& { return m_model->texts(); },
         [this]() -> const QStringList& { return m_model->labels(); },
         [this]() -> const QHash<QString, QString>& { return m_mergeBar->merges(); },
         [this]() -> const ClassList& { return m_classList->list(); }},
        [this] { applyFilters(); });
    contentLayout->addWidget(m_filters);

    m_table = makeTable(QStringLiteral("Таблица"), m_model);
    m_table->setSortingEnabled(true);
    // The same column and direction the model starts with, so the arrow in the header tells the
    // true order.
    m_table->horizontalHeader()->setSortIndicator(static_cast<int>(JournalColumn::when),
                                                  Qt::DescendingOrder);
    m_pupilChart = new PupilChartPanel;
    m_classChart = journal_charts::makeView(QStringLiteral("ГрафикКласса"), this);
    m_charts = new QSplitter(Qt::Horizontal);
    m_charts->addWidget(m_pupilChart);
    m_charts->addWidget(m_classChart);
    // The numbers act as shares: a splitter 1200 wide gives about 720 to the pupil's chart and 480
    // to the class's.
    m_charts->setSizes({600, 400});  // the class's chart keeps its room beside the pupil's

    m_unreadBox = controls::named(new QGroupBox(QStringLiteral("Не прочитано")), "НеПрочитано");
    auto* unreadLayout = new QVBoxLayout(m_unreadBox);
    m_unreadReasons = controls::named(new QLabel, "ПричиныНепрочитанного");
    m_unreadReasons->setWordWrap(true);
    m_unreadReasons->setTextInteractionFlags(Qt::TextSelectableByMouse);
    unreadLayout->addWidget(m_unreadReasons);
    auto* unreadTable = makeTable(QStringLiteral("НепрочитанныеСтроки"), m_unread);
    unreadTable->horizontalHeader()->setStretchLastSection(true);
    unreadTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    unreadTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    unreadLayout->addWidget(unreadTable);
    m_unreadBox->hide();

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->addWidget(m_table);
    m_splitter->addWidget(m_charts);
    m_splitter->addWidget(m_unreadBox);
    // Dragging a handle cannot shrink a part to nothing; a part disappears only when the code
    // hides it.
    m_splitter->setChildrenCollapsible(false);
    m_gradeBook = controls::named(new GradeBookView, "ВидВедомость");
    m_classList = controls::named(new ClassListEditor([this] { classListChanged(); }), "ВидКлассы");
    m_views = controls::named(new QTabWidget, "Виды");
    m_views->addTab(m_splitter, QStringLiteral("&Записи"));
    m_views->addTab(m_gradeBook, QStringLiteral("&Ведомость"));
    m_views->addTab(m_classList, QStringLiteral("Класс&ы"));
    contentLayout->addWidget(m_views, 1);
    layout->addWidget(m_content, 1);
    setCentralWidget(central);

    m_progress = controls::named(new QProgressBar, "Загрузка");
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    m_summary = controls::named(new QLabel, "Итоги");
    // The source is a pair of functions, so a print job takes the rows, order and labels shown at
    // the time it asks. The printout shares ownership of the texts, which keeps them alive if a
    // new load replaces the model's table meanwhile.
    m_print = std::make_unique<TablePrintJob>(
        this, m_summary,
        TablePrintJob::Source{[this] {
                                  return makePrintout(m_model->rows(), m_model->sharedTexts(),
                                                      m_model->shown(), m_model->labels(),
                                                      selectionText());
                              },
                              [this] { return m_model->rowCount(); }});
    statusBar()->addWidget(m_summary, 1);
    statusBar()->addPermanentWidget(m_progress);

    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged.
    connect(m_views, &QTabWidget::currentChanged, this, &JournalWindow::updateGradeBook);
    // This selection model was made by setModel() in makeTable(). Giving the table another model
    // would replace it and leave the charts deaf to row changes.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_movingToFirstRow) {
            updateCharts();
        }
    });
}

// Does nothing during a reading or for an empty list, such as a cancelled dialog returns. Clearing
// m_classFolder comes before load(), which would otherwise list the old class folder's computers.
void JournalWindow::open(const QStringList& paths)
{
    if (isLoading() || paths.isEmpty()) {
        return;
    }
    m_classFolder.clear();
    forgetPupilChoices();
    m_classList->setFolder(listFolder(paths));
    load(paths);
}

void JournalWindow::openStart(const JournalStart& start)
{
    if (!start.classFolder.isEmpty()) {
        openClass(start.classFolder);
    } else {
        open(start.files);
    }
    // The note is set after the opening, since open() and openClass() clear m_note. The reading
    // ends later, in the event loop, and showLoaded() then puts the note ahead of the files'
    // errors.
    if (!start.note.isEmpty()) {  // else what opening said stays
        m_note = start.note;
        showMessage(m_note);
    }
}

void JournalWindow::openClass(const QString& folder)
{
    if (isLoading()) {
        return;
    }
    const QStringList files = class_folder::resultsFiles(folder);
    // A folder without results returns before a member is changed, so the journal already open
    // stays as it was.
    if (files.isEmpty()) {
        showMessage(class_folder::nothingToRead(folder));
        return;
    }
    m_classFolder = folder;
    forgetPupilChoices();
    m_classList->setFolder(folder);
    load(files);
}

// Called for a new set of files and not for a reload: merges, the note and the kept view belong to
// the files they were made for.
void JournalWindow::forgetPupilChoices()
{
    m_keepView = false;
    m_note.clear();
    m_mergeBar->forget();
}

void JournalWindow::load(const QStringList& paths)
{
    m_loading = true;
    m_paths = paths;
    m_openButton->setEnabled(false);
    m_openClassButton->setEnabled(false);
    // The range 0 to 0 makes a busy bar without a percentage, until the loader reports its real
    // range.
    m_progress->setRange(0, 0);
    m_progress->show();
    m_summary->setText(QStringLiteral("Читаю: %1").arg(paths.join(QStringLiteral(", "))));
    // Watched as the loading thread finds the files before it reads them, so a file written
    // while it is read is read again after; a file replaced by renaming is watched anew here.
    FileChangeWatch::Listing computers;
    // Left empty for files opened one by one. The folder is copied into the lambda, so the lister
    // does not depend on m_classFolder, which belongs to this thread and may change.
    if (!m_classFolder.isEmpty()) {
        computers = [folder = m_classFolder] { return class_folder::resultsFiles(folder); };
    }
    m_watch.watch(paths, computers, FileChangeWatch::Seen::byOwner);
    m_loader.setFuture(loadInBackground(paths, m_watch.look(), computers));
}

// Runs when a reading ends. The sources, entriesRead and labels are parallel lists, and one file
// number indexes all three.
void JournalWindow::showLoaded(JournalLoad loaded)
{
    const std::vector<ResultsSource>& sources = loaded.sources;
    const bool wholeClass = !m_classFolder.isEmpty();
    const QStringList labels =
        wholeClass ? class_folder::computersOf(m_paths) : fileLabels(m_paths);
    QStringList errors;
    QStringList reasons;
    std::vector<UnreadModel::Item> unread;
    int entries = 0;
    bool anyRead = false;
    for (std::size_t file = 0; file < sources.size(); ++file) {
        const ResultsSource& source = sources[file];
        // A file with an error adds its reason and nothing else. One readable file is enough to
        // keep the content in view.
        if (!source.error.isEmpty()) {
            errors << source.error;
            continue;
        }
        anyRead = true;
        entries += loaded.entriesRead[file];
        if (!source.parsed.unread.empty()) {
            reasons << unreadSummary(labels[static_cast<qsizetype>(file)], source.parsed.unread,
                                     loaded.entriesRead[file]);
        }
        for (const UnreadLine& line : source.parsed.unread) {
            unread.push_back({static_cast<int>(file), line});
        }
    }
    if (!m_note.isEmpty()) {
        errors.prepend(m_note);
    }
    showMessage(errors.join(QLatin1Char('\n')));
    // A file that could not be read is said so in words, not shown as an empty table.
    m_content->setVisible(anyRead);
    m_unreadBox->setTitle(QStringLiteral("Не прочитано строк: %1").arg(unread.size()));
    m_unreadBox->setVisible(!unread.empty());
    m_unreadReasons->setText(reasons.join(QLatin1Char('\n')));
    // When nothing was read the unread lines are all there is to see: they take the room of
    // the empty table and charts. Otherwise table and charts share the height over a strip.
    const bool nothingRead = entries == 0 && !unread.empty();
    m_table->setVisible(!nothingRead);
    m_charts->setVisible(!nothingRead);
    if (nothingRead) {
        m_views->setCurrentWidget(m_splitter);  // an empty grade book would not say why
    }
    if (!m_keepView || nothingRead) {  // a reload leaves the teacher's sizes alone
        // At a height of 800 with unread lines the strip gets 200 and table and charts 300 each;
        // without them it is 400, 400 and 0. The floor of 600 serves a splitter that has not been
        // laid out to its full height yet.
        const int height = std::max(m_splitter->height(), 600);
        const int strip = unread.empty() ? 0 : height / 4;
        m_splitter->setSizes({(height - strip) / 2, (height - strip) / 2, strip});
    }
    // Counted before the list is moved into the model, since its size cannot be relied on
    // afterwards.
    const std::size_t unreadCount = unread.size();
    m_unread->setItems(std::move(unread), labels);
    std::vector<JournalRow> rows = std::move(loaded.rows);
    // Merges chosen earlier are applied before the model gets the rows, so its filter, sort order
    // and warnings work with the merged entries. It must also precede the move of loaded.texts
    // below.
    applyMerges(rows, *loaded.texts, m_mergeBar->merges());
    m_model->setFileColumnTitle(wholeClass ? QStringLiteral("Компьютер") : QString());
    m_model->setRows(std::move(rows), std::move(loaded.texts), labels);
    // Who has no entry is asked of the last lesson day, unless the teacher chose another.
    const auto last =
        std::max_element(m_model->rows().begin(), m_model->rows().end(),
                         [](const JournalRow& a, const JournalRow& b) { return a.date < b.date; });
    // With no entries at all max_element returns end(), which must not be dereferenced, so today
    // stands in.
    const QDate lastDay = last == m_model->rows().end() ? m_today() : last->date;
    // Those who look at the model's rows and texts see the new ones before anything asks them.
    m_classList->setRows(&m_model->rows(), &m_model->texts(), m_keepView ? QDate() : lastDay);
    m_mergeBar->offer(m_model->rows(), m_model->texts());
    m_filters->showComputers(wholeClass);
    // Before applyFilters(), which takes its filter from these controls. The argument is true on a
    // reload, so the choices made there are kept.
    m_filters->refill(m_keepView);
    applyFilters();
    m_summary->setText(QStringLiteral("Файлов: %1, записей: %2, не прочитано строк: %3")
                           .arg(sources.size() - static_cast<std::size_t>(errors.size()))
                           .arg(entries)
                           .arg(unreadCount));
    m_table->resizeColumnsToContents();
}

void JournalWindow::classListChanged()
{
    m_filters->refillClasses();
    // During a reading only the list of classes is renewed; showLoaded() refills and applies the
    // other filters when the reading ends.
    if (!isLoading()) {
        m_filters->refill(true);  // a class renamed or its pupils changed
        applyFilters();
    }
}

// Works on a copy, because the model gives its rows out as const and takes new ones only as a
// whole through setRows(). The texts table is shared and not copied, and the labels do not change.
// The bar is then offered the merged rows, so that its proposals follow from them.
void JournalWindow::merged(const QHash<QString, QString>& merges)
{
    std::vector<JournalRow> rows = m_model->rows();
    applyMerges(rows, *m_model->sharedTexts(), merges);
    m_model->setRows(std::move(rows), m_model->sharedTexts(), m_model->labels());
    m_filters->refill(true);  // the period stays as the teacher set it
    m_mergeBar->offer(m_model->rows(), m_model->texts());
    applyFilters();
}

RowFilter JournalWindow::currentFilter() const
{
    return m_filters->filter();
}

// The one path by which a changed filter reaches table, charts and grade book. The table goes back
// to its first row even when the model finds the filter unchanged.
void JournalWindow::applyFilters()
{
    m_model->setFilter(currentFilter());
    // The charts are drawn once below, not again for the new current row.
    m_movingToFirstRow = true;
    // Setting the current row emits currentRowChanged, which the flag keeps from drawing the
    // charts. With no rows shown there is no cell to make current.
    if (m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_model->index(0, 0));
    }
    m_movingToFirstRow = false;
    updateCharts();
    updateGradeBook();
}

void JournalWindow::updateGradeBook()
{
    if (m_views->currentWidget() != m_gradeBook) {
        return;  // made when the teacher turns to it: a year of a school takes a moment
    }
    std::vector<int> chosen = m_model->shown();
    // Puts the indices back in the order of the model's rows, {7, 2, 5} becoming {2, 5, 7}, so the
    // grade book does not depend on how the table is sorted.
    std::sort(chosen.begin(), chosen.end());
    m_gradeBook->setBook(gradeBook(m_model->rows(), chosen, m_filters->chosenClass()),
                         selectionText());
}

// Made from the model and not from the grade book's view, which is filled only when its tab is
// open.
QByteArray JournalWindow::gradeBookCsv() const
{
    std::vector<int> chosen = m_model->shown();
    std::sort(chosen.begin(), chosen.end());
    // The leading :: names the free function; without it the name would find this method.
    return ::gradeBookCsv(gradeBook(m_model->rows(), chosen, m_filters->chosenClass()));
}

// The filter's pupil goes before the current row's. With neither, the panel gets an empty name and
// chosen = false.
void JournalWindow::updateCharts()
{
    RowFilter filter = currentFilter();
    // The pupil chosen in the list, or else the pupil of the row the teacher is on.
    QString pupil;
    bool chosen = false;
    if (filter.pupil) {
        pupil = *filter.pupil;
        chosen = true;
    } else if (const JournalRow* row = m_model->rowAt(m_table->currentIndex().row())) {
        pupil = row->pupil;
        chosen = true;
    }
    // Dropped so that the period covers all the pupils who pass the other filters: the class chart
    // needs them even when one pupil is chosen, and the pupil's panel receives the same rows along
    // with the name.
    filter.pupil.reset();
    const std::vector<int> period = filteredRows(m_model->rows(), m_model->texts(), filter);
    m_pupilChart->showPupil(m_model->rows(), m_model->sharedTexts(), period, pupil, chosen);
    journal_charts::showClass(m_classChart, classSummary(m_model->rows(), period));
}

// Writes the rows as the table shows them, filtered and in its current order.
QByteArray JournalWindow::tableCsv() const
{
    return csvBytes(
        m_model->rows(), m_model->shown(), m_model->labels(),
        m_classFolder.isEmpty() ? journal_csv::Sources::files : journal_csv::Sources::classFolder);
}

QString JournalWindow::selectionText() const
{
    // The two-argument arg() fills both places at once, so a %2 inside the filters' text or the
    // folder's name is left as it is.
    if (!m_classFolder.isEmpty()) {
        return QStringLiteral("%1; папка класса: %2")
            .arg(m_filters->selectionText(), m_classFolder);
    }
    return QStringLiteral("%1; файлы: %2")
        .arg(m_filters->selectionText(), m_paths.join(QStringLiteral(", ")));
}

void JournalWindow::chooseFiles()
{
    // A folder that does not answer would hold the dialog up.
    const QString folder = m_paths.isEmpty() || !m_watch.answers()
                               ? QDir::homePath()
                               : QFileInfo(m_paths.first()).path();
    // A cancelled dialog gives an empty list, which open() ignores.
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Открыть файлы результатов"), folder,
                                      QStringLiteral("Файлы результатов (*.txt);;Все файлы (*)"));
    open(paths);
}

void JournalWindow::chooseClass()
{
    // Starts from the open class folder, else from the folder of the first open file, else from
    // home.
    const QString start = !m_watch.answers() ? QDir::homePath()  // it would hold the dialog up
                          : !m_classFolder.isEmpty() ? m_classFolder
                          : m_paths.isEmpty()        ? QDir::homePath()
                                                     : QFileInfo(m_paths.first()).path();
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Открыть папку класса"), start);
    if (!folder.isEmpty()) {
        openClass(folder);
    }
}

void JournalWindow::saveCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить таблицу для электронной таблицы"),
        suggestedSavePath(QStringLiteral("журнал.csv")), QStringLiteral("Таблица CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    // An empty answer from writeWholeFile() means success; otherwise it is the reason shown to the
    // teacher. The bytes are made only after a path was chosen, so cancelling costs nothing.
    if (const QString why = writeWholeFile(path, tableCsv()); !why.isEmpty()) {
        tell(QStringLiteral("Таблица не сохранена в «%1»: %2").arg(path, why));
        return;
    }
    m_summary->setText(QStringLiteral("Таблица сохранена: %1").arg(path));
}

void JournalWindow::saveAsPdf()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить таблицу в PDF"),
        suggestedSavePath(QStringLiteral("журнал.pdf")), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
        printToPdf(path);
    }
}

// Takes a ready path and opens no dialog of its own, so it can also be called without the file
// chooser.
void JournalWindow::printToPdf(const QString& path)
{
    m_print->printToPdf(path);
}

bool JournalWindow::isPrinting() const
{
    return m_print->isPrinting();
}

// Modal: the caller goes on only when the teacher has closed the box.
void JournalWindow::tell(const QString& message)
{
    QMessageBox::warning(this, windowTitle(), message);
}
