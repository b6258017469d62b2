/*
 * Turns the teacher's choices in a few boxes into a RowFilter and a line of words, and refills the
 * boxes when the rows or classes change. The data is not kept here: it is asked of m_source each
 * time, so a refill sees what the window holds at that moment. A change by the teacher ends in
 * m_changed(), after which the owner can call filter(). While the code itself fills boxes,
 * m_filling is true and the handlers stay quiet, so a refill does not report itself and its caller
 * has to apply the filter anew.
 */
#include "journal/ui/journal_filters.h"

#include "core/controls.h"
#include "journal/lesson_days.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Each of these is item 0 of its box and has no data: filter() takes a box without data, or the
// class box at index 0, as no restriction.
const QString everyPupil = QStringLiteral("Все ученики");
const QString everyDrill = QStringLiteral("Все упражнения");
const QString everyComputer = QStringLiteral("Все компьютеры");
const QString everyClass = QStringLiteral("Все классы");

QLabel* caption(const QString& text, QWidget* buddy)
{
    // The letter after "&" in the text, pressed with Alt, moves the focus to the buddy.
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// From the first entry's day to the last one's; today alone when there is none.
Days daysOfRows(const std::vector<JournalRow>& rows, QDate today)
{
    if (rows.empty()) {
        return {today, today};
    }
    // One pass over the rows, which need not be in order of date: days 3, 1 and 5 of a month give
    // 1 to 5.
    const auto [first, last] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const JournalRow& a, const JournalRow& b) { return a.date < b.date; });
    return {first->date, last->date};
}

}  // namespace

JournalFilters::JournalFilters(Today today, Source source, std::function<void()> changed,
                               QWidget* parent)
    : QWidget(parent),
      m_today(std::move(today)),
      m_source(std::move(source)),
      m_changed(std::move(changed))
{
    // Nothing is asked of m_source yet; the rows come in with the first refill().
    build();  // the classes come with the class list, by refillClasses()
}

void JournalFilters::build()
{
    // Each caption has a letter of its own for Alt, among the window's buttons too.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* who = new QHBoxLayout;
    auto* when = new QHBoxLayout;
    m_class = controls::named(new QComboBox, "Класс");
    m_class->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_class->setMinimumContentsLength(10);
    m_class->addItem(everyClass);
    m_pupil = controls::named(new QComboBox, "Ученик");
    m_pupil->setMinimumContentsLength(16);
    m_computer = controls::named(new QComboBox, "Компьютер");
    m_computer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_computerFilter = new QWidget;
    auto* computerLayout = new QHBoxLayout(m_computerFilter);
    computerLayout->setContentsMargins(0, 0, 0, 0);
    computerLayout->addWidget(caption(QStringLiteral("Ко&мпьютер:"), m_computer));
    computerLayout->addWidget(m_computer);
    m_computerFilter->hide();
    who->addWidget(caption(QStringLiteral("К&ласс:"), m_class));
    who->addWidget(m_class);
    who->addWidget(caption(QStringLiteral("&Ученик:"), m_pupil));
    who->addWidget(m_pupil);
    who->addWidget(m_computerFilter);
    who->addStretch();

    m_days = controls::named(new QComboBox, "Дни");
    // The index of an item is cast to DayRange in showDays() and filter(), so the order here has
    // to be the order of that enum.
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
        // The drill's code travels as the item's data, and filter() casts it back, so the order of
        // the list is free.
        m_drill->addItem(drillTitle(drill), static_cast<int>(drill));
    }
    when->addWidget(caption(QStringLiteral("&Дни:"), m_days));
    when->addWidget(m_days);
    when->addWidget(caption(QStringLiteral("&с"), m_from));
    when->addWidget(m_from);
    when->addWidget(caption(QStringLiteral("по"), m_to));
    when->addWidget(m_to);
    when->addWidget(caption(QStringLiteral("Упра&жнение:"), m_drill));
    when->addWidget(m_drill);
    when->addStretch();
    layout->addLayout(who);
    layout->addLayout(when);

    // Connected after the boxes have their first items, so building them calls no handler.
    for (QComboBox* combo : {m_pupil, m_drill, m_computer}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { changedUnlessFilling(); });
    }
    connect(m_class, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            // refill() rebuilds the pupil box with m_filling set, so choosing a class is told
            // once, by the call below, with the pupil list already right.
            refill(true);  // the pupil list keeps to the class
            m_changed();
        }
    });
    connect(m_days, &QComboBox::currentIndexChanged, this, [this] {
        // The dates are put right first, because filter() reads them from the date boxes when
        // m_changed() asks for it.
        showDays();
        changedUnlessFilling();
    });
    for (QDateEdit* edit : {m_from, m_to}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!m_filling) {
                // Only dates the teacher sets reach this line, so m_period outlives a turn to
                // other days: after "Сегодня", choosing "Период" brings the teacher's dates back.
                m_period = {m_from->date(), m_to->date()};
                m_changed();
            }
        });
    }
}

void JournalFilters::showDays()
{
    const auto range = static_cast<DayRange>(m_days->currentIndex());
    Days shown = m_period;
    if (range == DayRange::today || range == DayRange::thisWeek) {
        shown = daysOf(range, m_today(), {}, {});
    } else if (range == DayRange::all) {
        shown = daysOfRows(m_source.rows(), m_today());
    }
    // The old value is put back rather than false, since refill() calls this in the middle of its
    // own filling and must stay quiet to its end.
    const bool filling = m_filling;
    m_filling = true;  // the dates shown are no choice of the teacher's
    // Without two valid dates, such as a period not set yet, the boxes keep what they show.
    if (shown.from.isValid() && shown.to.isValid()) {
        m_from->setDate(shown.from);
        m_to->setDate(shown.to);
    }
    m_filling = filling;
    m_from->setEnabled(range == DayRange::period);
    m_to->setEnabled(range == DayRange::period);
}

void JournalFilters::changedUnlessFilling()
{
    if (!m_filling) {
        m_changed();
    }
}

void JournalFilters::refill(bool keepPeriod)
{
    m_filling = true;
    const std::vector<JournalRow>& rows = m_source.rows();
    const QHash<QString, QString>& merges = m_source.merges();
    // Taken before clear() loses it. This is the spelling kept as the item's data, not the text
    // shown, so a pupil with an empty surname is still told from "Все ученики", which has no data.
    QVariant chosen = m_pupil->currentData();
    if (chosen.isValid() && merges.contains(chosen.toString())) {
        chosen = merges.value(chosen.toString());  // the pupil chosen stays, merged
    }
    m_pupil->clear();
    m_pupil->addItem(everyPupil);
    const SchoolClass* schoolClass = chosenClass();
    const QSet<QString> ofClass =
        schoolClass == nullptr ? QSet<QString>() : spellingsOfClass(*schoolClass, rows);
    for (const QString& pupil : pupilsOf(rows, m_source.texts())) {
        if (schoolClass == nullptr || ofClass.contains(pupil)) {
            m_pupil->addItem(pupil.isEmpty() ? QStringLiteral("(без фамилии)") : pupil, pupil);
        }
    }
    // A pupil no longer listed, for instance one outside the class just chosen, gives -1, which
    // becomes 0, "Все ученики".
    const int again = chosen.isValid() ? m_pupil->findData(chosen) : -1;
    m_pupil->setCurrentIndex(std::max(again, 0));

    // The computer chosen stays chosen by its name: a new computer changes the numbering.
    const QStringList& labels = m_source.labels();
    const QString computer = m_computer->currentIndex() > 0 ? m_computer->currentText() : QString();
    m_computer->clear();
    m_computer->addItem(everyComputer);
    QStringList computers = labels;
    computers.sort();
    computers.removeDuplicates();
    for (const QString& name : computers) {
        // The data is the place in the unsorted labels, which filter() hands on as the file.
        // Labels "ПК2", "ПК1" are listed as "ПК1" with 1 and "ПК2" with 0.
        m_computer->addItem(name, static_cast<int>(labels.indexOf(name)));
    }
    m_computer->setCurrentIndex(
        std::max(computer.isEmpty() ? 0 : m_computer->findText(computer), 0));

    if (!keepPeriod) {  // else the period the teacher set stays as it was
        m_period = daysOfRows(rows, m_today());
    }
    // Comes after m_period and before m_filling is cleared, so the new dates are shown without
    // being told as a choice.
    showDays();
    m_filling = false;
}

void JournalFilters::refillClasses()
{
    // The class handler is silenced too, so the pupil list stays as it was until refill() is
    // called.
    m_filling = true;
    const QString chosen = m_class->currentIndex() > 0 ? m_class->currentText() : QString();
    m_class->clear();
    m_class->addItem(everyClass);
    for (const SchoolClass& schoolClass : m_source.classes().classes) {
        m_class->addItem(schoolClass.name);
    }
    // A class that is gone from the list, or renamed, falls back to "Все классы".
    m_class->setCurrentIndex(std::max(chosen.isEmpty() ? 0 : m_class->findText(chosen), 0));
    m_filling = false;
}

void JournalFilters::showComputers(bool shown)
{
    m_computerFilter->setVisible(shown);
}

const SchoolClass* JournalFilters::chosenClass() const
{
    // Looked up by name at each call and not kept in a member, so a replaced class list leaves no
    // old pointer behind here.
    return m_class->currentIndex() > 0 ? findClass(m_source.classes(), m_class->currentText())
                                       : nullptr;
}

RowFilter JournalFilters::filter() const
{
    RowFilter filter;
    if (m_pupil->currentData().isValid()) {
        filter.pupil = m_pupil->currentData().toString();
    }
    // The dates of the boxes go along whatever the range is; daysOf() gets the range to choose by.
    filter.days = daysOf(static_cast<DayRange>(m_days->currentIndex()), m_today(), m_from->date(),
                         m_to->date());
    if (m_drill->currentData().isValid()) {
        filter.drill = static_cast<DrillCode>(m_drill->currentData().toInt());
    }
    // isHidden() tells of the filter's own hiding. isVisible() would also be false while the
    // window is not shown yet, and the computer chosen would be dropped.
    if (!m_computerFilter->isHidden() && m_computer->currentData().isValid()) {
        filter.file = m_computer->currentData().toInt();
    }
    if (const SchoolClass* schoolClass = chosenClass()) {
        // Set beside the pupil, not instead: with a class and a pupil chosen, the filter carries
        // both.
        filter.pupils = spellingsOfClass(*schoolClass, m_source.rows());
    }
    return filter;
}

QString JournalFilters::selectionText() const
{
    QString days = m_days->currentText();
    // Taken from filter() so that the words name the very days the rows are filtered by; a range
    // without a first day is named without dates.
    const Days range = filter().days;
    if (range.from.isValid()) {
        days += QStringLiteral(" (%1 — %2)")
                    .arg(range.from.toString(QStringLiteral("dd.MM.yyyy")),
                         range.to.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // "5А все ученики", but a surname as it is written.
    const QString pupil =
        m_pupil->currentIndex() > 0 ? m_pupil->currentText() : m_pupil->currentText().toLower();
    const QString who = chosenClass() != nullptr
                            ? QStringLiteral("%1 %2").arg(m_class->currentText(), pupil)
                            : m_pupil->currentText();
    // With class 5А and nothing else chosen this reads "5А все ученики; Все дни; Все упражнения",
    // with dates after the days if the range has them.
    QStringList parts{who, days, m_drill->currentText()};
    if (!m_computerFilter->isHidden()) {
        parts << m_computer->currentText();
    }
    return parts.join(QStringLiteral("; "));
}
