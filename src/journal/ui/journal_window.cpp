#include "journal/ui/journal_window.h"

#include "core/controls.h"
#include "journal/class_folder.h"
#include "journal/journal_csv.h"
#include "journal/journal_printout.h"
#include "journal/journal_stats.h"
#include "journal/pupil_names.h"
#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_loader.h"
#include "journal/ui/journal_table_model.h"
#include "journal/ui/pupil_chart_panel.h"
#include "journal/ui/unread_model.h"
#include "journal/unread_summary.h"

#include <QtCharts/QChartView>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString everyPupil = QStringLiteral("Все ученики");
const QString everyDrill = QStringLiteral("Все упражнения");
const QString everyComputer = QStringLiteral("Все компьютеры");

QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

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

}  // namespace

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
    m_poll.setInterval(2000);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!isLoading() && fileStamps() != m_stamps) {
            reload();
        }
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A pupil's entry arrives in a few writes: read once they are done.
        QTimer::singleShot(300, this, [this] {
            if (fileStamps() != m_stamps) {
                reload();
            }
        });
    });
    connect(&m_loader, &QFutureWatcherBase::finished, this, [this] {
        m_progress->hide();
        m_openButton->setEnabled(true);
        m_openClassButton->setEnabled(true);
        const std::shared_ptr<JournalLoad> loaded =
            m_loader.future().resultCount() > 0 ? m_loader.result() : nullptr;
        showLoaded(loaded ? std::move(*loaded) : JournalLoad{});
        m_loading = false;
        m_keepView = false;
        watchFiles();
    });
}

void JournalWindow::reload()
{
    if (isLoading() || m_paths.isEmpty()) {
        return;
    }
    m_keepView = true;
    if (!m_classFolder.isEmpty()) {
        // A computer whose results arrived since is read too. A share gone altogether leaves
        // the files it had, so that reading them says what is wrong.
        const QStringList files = class_folder::resultsFiles(m_classFolder);
        load(files.isEmpty() ? m_paths : files);
        return;
    }
    load(m_paths);
}

QStringList JournalWindow::fileStamps() const
{
    QStringList stamps;
    if (!m_classFolder.isEmpty()) {
        stamps << class_folder::resultsFiles(m_classFolder);
    }
    for (const QString& path : m_paths) {
        const QFileInfo info(path);
        stamps << QStringLiteral("%1 %2")
                      .arg(info.size())
                      .arg(info.lastModified().toMSecsSinceEpoch());
    }
    return stamps;
}

void JournalWindow::watchFiles()
{
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    m_watcher.addPaths(m_paths);  // a file written anew (replaced) is watched again here
    m_stamps = fileStamps();
    m_poll.start();
}

JournalWindow::~JournalWindow()
{
    m_loader.waitForFinished();
    m_printJob.cancel();
    m_printJob.waitForFinished();
}

void JournalWindow::buildControls()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    auto* buttons = new QHBoxLayout;
    // Each caption has a letter of its own for Alt, among the filters' captions too.
    m_openButton = controls::named(new QPushButton(QStringLiteral("&Открыть…")), "Открыть");
    m_openClassButton =
        controls::named(new QPushButton(QStringLiteral("Открыть &класс…")), "ОткрытьКласс");
    m_openClassButton->setToolTip(
        QStringLiteral("Папка класса: в ней по папке на компьютер, в каждой свой Трен.txt"));
    auto* csv = controls::named(new QPushButton(QStringLiteral("Сохранить &CSV…")), "CSV");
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
    connect(print, &QPushButton::clicked, this, &JournalWindow::printTable);
    connect(pdf, &QPushButton::clicked, this, &JournalWindow::saveAsPdf);
    // The same from anywhere in the window, the table included.
    const std::array<std::pair<QKeySequence::StandardKey, QPushButton*>, 3> keys{
        {{QKeySequence::Open, m_openButton},
         {QKeySequence::Save, csv},
         {QKeySequence::Print, print}}};
    for (const auto& [key, button] : keys) {
        auto* action = new QAction(button->text(), this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled()) {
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

    m_content = new QWidget;
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    m_mergeBar = new QWidget;
    auto* mergeLayout = new QHBoxLayout(m_mergeBar);
    mergeLayout->setContentsMargins(0, 0, 0, 0);
    m_mergeNote = controls::named(new QLabel, "ПохожиеФамилии");
    m_mergeNote->setTextFormat(Qt::PlainText);
    auto* merge = controls::named(new QPushButton(QStringLiteral("О&бъединить")), "Объединить");
    auto* apart =
        controls::named(new QPushButton(QStringLiteral("Это &разные ученики")), "РазныеУченики");
    merge->setToolTip(QStringLiteral("Только в этом окне; файлы результатов не меняются"));
    mergeLayout->addWidget(m_mergeNote);
    mergeLayout->addWidget(merge);
    mergeLayout->addWidget(apart);
    mergeLayout->addStretch();
    m_mergeBar->hide();
    contentLayout->addWidget(m_mergeBar);
    connect(merge, &QPushButton::clicked, this, &JournalWindow::mergeOffered);
    connect(apart, &QPushButton::clicked, this, [this] {
        if (!m_offered.isEmpty()) {
            m_keptApart.insert(pupilKey(m_offered.front()));
        }
        offerMerge();
    });

    auto* filters = new QHBoxLayout;
    m_pupil = controls::named(new QComboBox, "Ученик");
    m_pupil->setMinimumContentsLength(16);
    m_days = controls::named(new QComboBox, "Дни");
    m_days->addItems({QStringLiteral("Все дни"), QStringLiteral("Сегодня"),
                      QStringLiteral("Эта неделя"), QStringLiteral("Период")});
    m_from = controls::named(new QDateEdit, "С");
    m_to = controls::named(new QDateEdit, "По");
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setEnabled(false);
    }
    m_drill = controls::named(new QComboBox, "Упражнение");
    m_drill->addItem(everyDrill);
    for (DrillCode drill : allDrills) {
        m_drill->addItem(drillTitle(drill), static_cast<int>(drill));
    }
    filters->addWidget(caption(QStringLiteral("&Ученик:"), m_pupil));
    filters->addWidget(m_pupil);
    filters->addWidget(caption(QStringLiteral("&Дни:"), m_days));
    filters->addWidget(m_days);
    filters->addWidget(caption(QStringLiteral("&с"), m_from));
    filters->addWidget(m_from);
    filters->addWidget(caption(QStringLiteral("по"), m_to));
    filters->addWidget(m_to);
    filters->addWidget(caption(QStringLiteral("Упр&ажнение:"), m_drill));
    filters->addWidget(m_drill);
    m_computer = controls::named(new QComboBox, "Компьютер");
    m_computer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_computerFilter = new QWidget;
    auto* computerLayout = new QHBoxLayout(m_computerFilter);
    computerLayout->setContentsMargins(0, 0, 0, 0);
    computerLayout->addWidget(caption(QStringLiteral("Ко&мпьютер:"), m_computer));
    computerLayout->addWidget(m_computer);
    m_computerFilter->hide();
    filters->addWidget(m_computerFilter);
    filters->addStretch();
    contentLayout->addLayout(filters);

    m_table = makeTable(QStringLiteral("Таблица"), m_model);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicator(static_cast<int>(JournalColumn::when),
                                                  Qt::DescendingOrder);
    m_pupilChart = new PupilChartPanel;
    m_classChart = journal_charts::makeView(QStringLiteral("ГрафикКласса"), this);
    m_charts = new QSplitter(Qt::Horizontal);
    m_charts->addWidget(m_pupilChart);
    m_charts->addWidget(m_classChart);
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
    m_splitter->setChildrenCollapsible(false);
    contentLayout->addWidget(m_splitter, 1);
    layout->addWidget(m_content, 1);
    setCentralWidget(central);

    m_progress = controls::named(new QProgressBar, "Загрузка");
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    m_summary = controls::named(new QLabel, "Итоги");
    m_printProgress = controls::named(new QProgressDialog(this), "ХодПечати");
    m_printProgress->setWindowTitle(QStringLiteral("Печать"));
    m_printProgress->setCancelButtonText(QStringLiteral("Отменить"));
    m_printProgress->setAutoReset(false);
    m_printProgress->setAutoClose(false);
    m_printProgress->setWindowModality(Qt::WindowModal);
    m_printProgress->reset();
    m_printProgress->hide();
    connect(m_printProgress, &QProgressDialog::canceled, this, [this] { m_printJob.cancel(); });
    statusBar()->addWidget(m_summary, 1);
    statusBar()->addPermanentWidget(m_progress);

    auto refilter = [this] {
        if (!m_fillingChoices) {
            applyFilters();
        }
    };
    connect(m_pupil, &QComboBox::currentIndexChanged, this, refilter);
    connect(m_drill, &QComboBox::currentIndexChanged, this, refilter);
    connect(m_computer, &QComboBox::currentIndexChanged, this, refilter);
    connect(m_days, &QComboBox::currentIndexChanged, this, [this, refilter] {
        const bool period = static_cast<DayRange>(m_days->currentIndex()) == DayRange::period;
        m_from->setEnabled(period);
        m_to->setEnabled(period);
        refilter();
    });
    connect(m_from, &QDateEdit::dateChanged, this, refilter);
    connect(m_to, &QDateEdit::dateChanged, this, refilter);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_movingToFirstRow) {
            updateCharts();
        }
    });
}

void JournalWindow::open(const QStringList& paths)
{
    if (isLoading() || paths.isEmpty()) {
        return;
    }
    m_classFolder.clear();
    forgetPupilChoices();
    load(paths);
}

void JournalWindow::openClass(const QString& folder)
{
    if (isLoading()) {
        return;
    }
    const QStringList files = class_folder::resultsFiles(folder);
    if (files.isEmpty()) {
        m_message->setText(
            QStringLiteral("В папке класса «%1» нет папок компьютеров с файлом Трен.txt.")
                .arg(folder));
        m_message->show();
        return;
    }
    m_classFolder = folder;
    forgetPupilChoices();
    load(files);
}

void JournalWindow::forgetPupilChoices()
{
    m_keepView = false;
    m_merges.clear();
    m_keptApart.clear();
}

void JournalWindow::load(const QStringList& paths)
{
    m_loading = true;
    m_paths = paths;
    m_openButton->setEnabled(false);
    m_openClassButton->setEnabled(false);
    m_progress->setRange(0, 0);
    m_progress->show();
    m_summary->setText(QStringLiteral("Читаю: %1").arg(paths.join(QStringLiteral(", "))));
    m_loader.setFuture(loadInBackground(paths));
}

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
    m_message->setText(errors.join(QLatin1Char('\n')));
    m_message->setVisible(!errors.isEmpty());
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
    if (!m_keepView || nothingRead) {  // a reload leaves the teacher's sizes alone
        const int height = std::max(m_splitter->height(), 600);
        const int strip = unread.empty() ? 0 : height / 4;
        m_splitter->setSizes({(height - strip) / 2, (height - strip) / 2, strip});
    }
    const std::size_t unreadCount = unread.size();
    m_unread->setItems(std::move(unread), labels);
    std::vector<JournalRow> rows = std::move(loaded.rows);
    applyMerges(rows, m_merges);
    m_model->setFileColumnTitle(wholeClass ? QStringLiteral("Компьютер") : QString());
    m_model->setRows(std::move(rows), labels);
    m_computerFilter->setVisible(wholeClass);
    offerMerge();
    fillFilterChoices();
    applyFilters();
    m_summary->setText(QStringLiteral("Файлов: %1, записей: %2, не прочитано строк: %3")
                           .arg(sources.size() - static_cast<std::size_t>(errors.size()))
                           .arg(entries)
                           .arg(unreadCount));
    m_table->resizeColumnsToContents();
}

void JournalWindow::fillFilterChoices()
{
    m_fillingChoices = true;
    QVariant chosen = m_pupil->currentData();
    if (chosen.isValid() && m_merges.contains(chosen.toString())) {
        chosen = m_merges.value(chosen.toString());  // the pupil chosen stays, merged
    }
    m_pupil->clear();
    m_pupil->addItem(everyPupil);
    for (const QString& pupil : pupilsOf(m_model->rows())) {
        m_pupil->addItem(pupil.isEmpty() ? QStringLiteral("(без фамилии)") : pupil, pupil);
    }
    const int again = chosen.isValid() ? m_pupil->findData(chosen) : -1;
    m_pupil->setCurrentIndex(std::max(again, 0));

    // The computer chosen stays chosen by its name: a new computer changes the numbering.
    const QString computer = m_computer->currentIndex() > 0 ? m_computer->currentText() : QString();
    m_computer->clear();
    m_computer->addItem(everyComputer);
    QStringList computers = m_model->labels();
    computers.sort();
    computers.removeDuplicates();
    for (const QString& name : computers) {
        m_computer->addItem(name, static_cast<int>(m_model->labels().indexOf(name)));
    }
    m_computer->setCurrentIndex(
        std::max(computer.isEmpty() ? 0 : m_computer->findText(computer), 0));

    const auto& rows = m_model->rows();
    if (m_keepView) {
        // The period the teacher set stays as it was.
    } else if (!rows.empty()) {
        const auto [first, last] = std::minmax_element(
            rows.begin(), rows.end(),
            [](const JournalRow& a, const JournalRow& b) { return a.date < b.date; });
        m_from->setDate(first->date);
        m_to->setDate(last->date);
    } else {
        m_from->setDate(m_today());
        m_to->setDate(m_today());
    }
    m_fillingChoices = false;
}

void JournalWindow::offerMerge()
{
    m_offered.clear();
    for (const QStringList& group : similarSurnames(m_model->rows())) {
        if (!m_keptApart.contains(pupilKey(group.front()))) {
            m_offered = group;
            break;
        }
    }
    QStringList quoted;
    for (const QString& spelling : m_offered) {
        quoted << QStringLiteral("«%1»").arg(spelling);
    }
    m_mergeNote->setText(
        QStringLiteral("Похожие фамилии: %1 — объединить?").arg(quoted.join(QStringLiteral(", "))));
    m_mergeBar->setVisible(!m_offered.isEmpty());
}

void JournalWindow::mergeOffered()
{
    if (m_offered.isEmpty()) {
        return;
    }
    const QHash<QString, QString> merges = mergeOf(m_offered, m_model->rows());
    // A spelling merged before follows the one it went into, so a reload reads alike.
    for (QString& kept : m_merges) {
        kept = merges.value(kept, kept);
    }
    m_merges.insert(merges);
    std::vector<JournalRow> rows = m_model->rows();
    applyMerges(rows, merges);
    m_model->setRows(std::move(rows), m_model->labels());
    const bool keep = m_keepView;
    m_keepView = true;  // the period stays as the teacher set it
    fillFilterChoices();
    m_keepView = keep;
    offerMerge();
    applyFilters();
}

RowFilter JournalWindow::currentFilter() const
{
    RowFilter filter;
    if (m_pupil->currentData().isValid()) {
        filter.pupil = m_pupil->currentData().toString();
    }
    filter.days = daysOf(static_cast<DayRange>(m_days->currentIndex()), m_today(), m_from->date(),
                         m_to->date());
    if (m_drill->currentData().isValid()) {
        filter.drill = static_cast<DrillCode>(m_drill->currentData().toInt());
    }
    if (!m_classFolder.isEmpty() && m_computer->currentData().isValid()) {
        filter.file = m_computer->currentData().toInt();
    }
    return filter;
}

void JournalWindow::applyFilters()
{
    m_model->setFilter(currentFilter());
    // The charts are drawn once below, not again for the new current row.
    m_movingToFirstRow = true;
    if (m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_model->index(0, 0));
    }
    m_movingToFirstRow = false;
    updateCharts();
}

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
    filter.pupil.reset();
    const std::vector<int> period = filteredRows(m_model->rows(), filter);
    m_pupilChart->showPupil(m_model->rows(), period, pupil, chosen);
    journal_charts::showClass(m_classChart, classSummary(m_model->rows(), period));
}

QByteArray JournalWindow::tableCsv() const
{
    return csvBytes(m_model->rows(), m_model->shown(), m_model->labels());
}

QString JournalWindow::selectionText() const
{
    QString days = m_days->currentText();
    const Days range = currentFilter().days;
    if (range.from.isValid()) {
        days += QStringLiteral(" (%1 — %2)")
                    .arg(range.from.toString(QStringLiteral("dd.MM.yyyy")),
                         range.to.toString(QStringLiteral("dd.MM.yyyy")));
    }
    if (!m_classFolder.isEmpty()) {
        return QStringLiteral("%1; %2; %3; %4; класс: %5")
            .arg(m_pupil->currentText(), days, m_drill->currentText(), m_computer->currentText(),
                 m_classFolder);
    }
    return QStringLiteral("%1; %2; %3; файлы: %4")
        .arg(m_pupil->currentText(), days, m_drill->currentText(),
             m_paths.join(QStringLiteral(", ")));
}

void JournalWindow::chooseFiles()
{
    const QString folder = m_paths.isEmpty() ? QString() : QFileInfo(m_paths.first()).path();
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Открыть файлы результатов"), folder,
                                      QStringLiteral("Файлы результатов (*.txt);;Все файлы (*)"));
    open(paths);
}

void JournalWindow::chooseClass()
{
    const QString start = !m_classFolder.isEmpty() ? m_classFolder
                          : m_paths.isEmpty()      ? QString()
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
        QStringLiteral("журнал.csv"), QStringLiteral("Таблица CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tableCsv()) < 0 || !file.commit()) {
        tell(QStringLiteral("Таблица не сохранена в «%1»: %2").arg(path, file.errorString()));
        return;
    }
    m_summary->setText(QStringLiteral("Таблица сохранена: %1").arg(path));
}

void JournalWindow::printTable()
{
    if (m_printing) {
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (const QString problem = table_printer::prepare(*printer); !problem.isEmpty()) {
        tell(problem);
        return;
    }
    const int rows = m_model->rowCount();
    const int pages = pageCount(rows, table_printer::capacityOf(*printer));
    if (rows == 0 || pages == 0) {
        tell(rows == 0 ? QStringLiteral("Нечего печатать: в таблице нет строк.")
                       : QStringLiteral("Строка таблицы не помещается на лист А4."));
        return;
    }
    QPrintDialog dialog(printer.get(), this);
    dialog.setWindowTitle(
        QStringLiteral("Печать журнала: строк %1, страниц %2").arg(rows).arg(pages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pages);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const bool range = printer->printRange() == QPrinter::PageRange;
    startPrinting(
        printer, range ? printer->fromPage() : 0, range ? printer->toPage() : 0,
        printer->outputFormat() == QPrinter::PdfFormat
            ? QStringLiteral("Таблица сохранена в PDF: %1").arg(printer->outputFileName())
            : QStringLiteral("Таблица отправлена на принтер «%1»").arg(printer->printerName()));
}

void JournalWindow::saveAsPdf()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить таблицу в PDF"),
                                     QStringLiteral("журнал.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) {
        printToPdf(path);
    }
}

void JournalWindow::printToPdf(const QString& path)
{
    if (m_printing) {
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    if (const QString problem = table_printer::prepare(*printer); !problem.isEmpty()) {
        tell(problem);
        return;
    }
    startPrinting(printer, 0, 0, QStringLiteral("Таблица сохранена в PDF: %1").arg(path));
}

void JournalWindow::startPrinting(std::shared_ptr<QPrinter> printer, int fromPage, int toPage,
                                  const QString& doneText)
{
    m_printing = true;
    m_printer = printer;
    auto printout = std::make_shared<Printout>(
        makePrintout(m_model->rows(), m_model->shown(), m_model->labels(), selectionText()));
    m_printProgress->setLabelText(QStringLiteral("Печать таблицы…"));
    m_printProgress->setRange(0, 0);
    m_printProgress->setValue(0);
    m_printProgress->show();
    m_summary->setText(QStringLiteral("Печать таблицы…"));
    m_printJob.disconnect(this);
    connect(&m_printJob, &QFutureWatcherBase::progressRangeChanged, m_printProgress,
            &QProgressDialog::setRange);
    connect(&m_printJob, &QFutureWatcherBase::progressValueChanged, this, [this](int page) {
        m_printProgress->setValue(page);
        m_printProgress->setLabelText(QStringLiteral("Печать таблицы: страница %1 из %2")
                                          .arg(page)
                                          .arg(m_printProgress->maximum()));
    });
    connect(&m_printJob, &QFutureWatcherBase::finished, this, [this, doneText] {
        m_printProgress->hide();
        const table_printer::Outcome outcome =
            m_printJob.future().resultCount() > 0 ? m_printJob.result() : table_printer::Outcome{};
        m_printing = false;
        m_printer.reset();
        if (outcome.cancelled || m_printJob.isCanceled()) {
            m_summary->setText(QStringLiteral("Печать отменена: ничего не сохранено."));
        } else if (!outcome.problem.isEmpty()) {
            m_summary->setText(outcome.problem);
            tell(outcome.problem);
        } else {
            m_summary->setText(QStringLiteral("%1 (страниц: %2)").arg(doneText).arg(outcome.pages));
        }
    });
    m_printJob.setFuture(QtConcurrent::run(
        [printer, printout, fromPage, toPage](QPromise<table_printer::Outcome>& promise) {
            promise.addResult(table_printer::print(*printer, *printout, fromPage, toPage,
                                                   [&](int done, int total) {
                                                       promise.setProgressRange(0, total);
                                                       promise.setProgressValue(done);
                                                       return !promise.isCanceled();
                                                   }));
        }));
}

void JournalWindow::tell(const QString& message)
{
    QMessageBox::warning(this, windowTitle(), message);
}
