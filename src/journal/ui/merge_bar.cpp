#include "journal/ui/merge_bar.h"

#include "core/controls.h"
#include "journal/pupil_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

// A spelling as the note shows it: in quotes, so a trailing space shows, and with the Latin
// letters among Cyrillic ones named, as they look the same as the letters they stand for.
QString quoted(const QString& spelling)
{
    QString latin;
    bool cyrillic = false;
    for (const QChar letter : spelling) {
        if (letter.script() == QChar::Script_Latin && !latin.contains(letter)) {
            latin += letter;
        }
        cyrillic = cyrillic || letter.script() == QChar::Script_Cyrillic;
    }
    QString text = QStringLiteral("«%1»").arg(spelling);
    if (cyrillic && !latin.isEmpty()) {
        text += QStringLiteral(" (латинские буквы: %1)")
                    .arg(QStringList(latin.begin(), latin.end()).join(QStringLiteral(", ")));
    }
    return text;
}

}  // namespace

MergeBar::MergeBar(Merged merged, Listed listed, QWidget* parent)
    : QWidget(parent), m_merged(std::move(merged)), m_listed(std::move(listed))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_note = controls::named(new QLabel, "ПохожиеФамилии");
    m_note->setTextFormat(Qt::PlainText);
    auto* merge = controls::named(new QPushButton(QStringLiteral("О&бъединить")), "Объединить");
    auto* apart =
        controls::named(new QPushButton(QStringLiteral("Это &разные ученики")), "РазныеУченики");
    merge->setToolTip(QStringLiteral("Только в этом окне; файлы результатов не меняются"));
    layout->addWidget(m_note);
    layout->addWidget(merge);
    layout->addWidget(apart);
    layout->addStretch();
    hide();
    connect(merge, &QPushButton::clicked, this, &MergeBar::merge);
    connect(apart, &QPushButton::clicked, this, [this] {
        if (!m_offered.isEmpty() && m_rows != nullptr) {
            m_keptApart.insert(pupilKey(m_offered.front()));
            offer(*m_rows, *m_texts);
        }
    });
}

void MergeBar::offer(const std::vector<JournalRow>& rows, const TextTable& texts)
{
    m_rows = &rows;
    m_texts = &texts;
    m_offered.clear();
    for (const QStringList& group : similarSurnames(rows, texts)) {
        if (!m_keptApart.contains(pupilKey(group.front()))) {
            m_offered = group;
            break;
        }
    }
    QStringList spellings;
    for (const QString& spelling : std::as_const(m_offered)) {
        spellings << quoted(spelling);
    }
    m_note->setText(QStringLiteral("Похожие фамилии: %1 — объединить?")
                        .arg(spellings.join(QStringLiteral(", "))));
    setVisible(!m_offered.isEmpty());
}

void MergeBar::forget()
{
    m_merges.clear();
    m_keptApart.clear();
}

void MergeBar::merge()
{
    if (m_offered.isEmpty() || m_rows == nullptr) {
        return;
    }
    const QHash<QString, QString> merges = mergeOf(m_offered, *m_rows, m_listed());
    // A spelling merged before follows the one it went into, so a reload reads alike.
    for (QString& kept : m_merges) {
        kept = merges.value(kept, kept);
    }
    m_merges.insert(merges);
    m_merged(merges);  // the rows change here, and the window offers the next group
}
