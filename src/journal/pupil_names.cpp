#include "journal/pupil_names.h"

#include <QCollator>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

// Latin letters, lower case, that a Cyrillic reader takes for Cyrillic ones.
QChar cyrillicLookAlike(QChar c)
{
    switch (c.unicode()) {
        case u'a':
            return u'а';
        case u'e':
            return u'е';
        case u'o':
            return u'о';
        case u'p':
            return u'р';
        case u'c':
            return u'с';
        case u'y':
            return u'у';
        case u'x':
            return u'х';
        case u'k':
            return u'к';
        case u'm':
            return u'м';
        case u't':
            return u'т';
        case u'b':
            return u'в';
        case u'h':
            return u'н';
        case u'ё':
            return u'е';
        default:
            return c;
    }
}

QStringList alphabetical(QStringList texts)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    std::sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return texts;
}

// How far a spelling is from the tidy form of its key: a Latin letter misleads more than a
// space round the name.
int untidiness(const QString& spelling)
{
    const bool latin = std::any_of(spelling.begin(), spelling.end(),
                                   [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
    return (latin ? 2 : 0) + (spelling != spelling.simplified() ? 1 : 0);
}

QString listed(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts) {
        quoted << QStringLiteral("«%1»").arg(text);
    }
    return quoted.join(QStringLiteral(", "));
}

// The same pupil and account (the rows of one entry, most often), found without comparing
// text.
bool sameNames(const JournalRow& row, const JournalRow& previous)
{
    return row.account == previous.account && row.pupil == previous.pupil;
}

}  // namespace

QString pupilKey(const QString& surname)
{
    QString key = surname.simplified().toLower();
    for (QChar& c : key) {
        c = cyrillicLookAlike(c);
    }
    return key;
}

std::vector<QStringList> similarSurnames(const std::vector<JournalRow>& rows,
                                         const TextTable& texts)
{
    // A school's years hold a million rows but a few hundred spellings: each is keyed once.
    QHash<QString, QSet<QString>> spellingsOf;
    for (const QString& spelling : pupilsOf(rows, texts)) {
        spellingsOf[pupilKey(spelling)].insert(spelling);
    }
    std::vector<QStringList> groups;
    for (const QSet<QString>& spellings : std::as_const(spellingsOf)) {
        if (spellings.size() > 1) {
            groups.push_back(alphabetical(spellings.values()));
        }
    }
    QStringList firsts;
    for (const QStringList& group : groups) {
        firsts << group.front();
    }
    const QStringList order = alphabetical(firsts);
    std::sort(groups.begin(), groups.end(), [&](const QStringList& a, const QStringList& b) {
        return order.indexOf(a.front()) < order.indexOf(b.front());
    });
    return groups;
}

QHash<QString, QString> mergeOf(const QStringList& spellings, const std::vector<JournalRow>& rows,
                                const QSet<QString>& listed)
{
    QHash<QString, int> count;
    for (const JournalRow& row : rows) {
        if (spellings.contains(row.pupil)) {
            ++count[row.pupil];
        }
    }
    QString chosen;
    for (const QString& spelling : spellings) {
        const auto better = [&] {
            // The teacher wrote the class list: the pupil is called as it says.
            if (!chosen.isNull() && listed.contains(spelling) != listed.contains(chosen)) {
                return listed.contains(spelling);
            }
            if (chosen.isNull() || count.value(spelling) != count.value(chosen)) {
                return chosen.isNull() || count.value(spelling) > count.value(chosen);
            }
            return untidiness(spelling) < untidiness(chosen);
        };
        if (better()) {
            chosen = spelling;
        }
    }
    QHash<QString, QString> merges;
    for (const QString& spelling : spellings) {
        if (spelling != chosen) {
            merges.insert(spelling, chosen);
        }
    }
    return merges;
}

void applyMerges(std::vector<JournalRow>& rows, TextTable& texts,
                 const QHash<QString, QString>& merges)
{
    if (merges.isEmpty()) {
        return;
    }
    // Each spelling merged looked up once, not once a row.
    QHash<InternedText, InternedText> keptOf;
    for (auto merge = merges.cbegin(); merge != merges.cend(); ++merge) {
        if (const std::optional<InternedText> merged = texts.find(merge.key())) {
            keptOf.insert(*merged, texts.add(merge.value()));
        }
    }
    for (JournalRow& row : rows) {
        if (const auto found = keptOf.constFind(row.pupil); found != keptOf.cend()) {
            row.pupil = *found;
        }
    }
}

IdentityWarnings identityWarnings(const std::vector<JournalRow>& rows)
{
    // A million rows, a few hundred accounts and spellings: the rows are gone through by the
    // texts' numbers, the texts only per account and spelling.
    auto pairOf = [](const JournalRow& row) {
        return (quint64{row.account.id()} << 32) | row.pupil.id();
    };
    // Each account and spelling once, in the order first written.
    QSet<quint64> seen;
    std::vector<const JournalRow*> pairs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        if (row.account.isEmpty() || (i > 0 && sameNames(row, rows[i - 1]))) {
            continue;
        }
        if (!seen.contains(pairOf(row))) {
            seen.insert(pairOf(row));
            pairs.push_back(&row);
        }
    }
    // Each spelling is keyed once.
    QHash<QString, QString> keys;
    auto keyOf = [&keys](const QString& spelling) -> const QString& {
        auto found = keys.find(spelling);
        if (found == keys.end()) {
            found = keys.insert(spelling, pupilKey(spelling));
        }
        return *found;
    };
    // Keys in sorted maps, so that the names listed come in a fixed order.
    std::map<QString, QMap<QString, QString>> surnamesOfAccount;  // account: key -> spelling
    std::map<QString, QSet<QString>> accountsOfKey;
    for (const JournalRow* row : pairs) {
        const QString& key = keyOf(row->pupil);
        QMap<QString, QString>& surnames = surnamesOfAccount[row->account];
        if (!surnames.contains(key)) {
            surnames.insert(key, row->pupil);  // named as first written
        }
        accountsOfKey[key].insert(row->account);
    }
    IdentityWarnings warnings;
    warnings.notes << QString();
    // One note per account and spelling, shared by all of their rows.
    QHash<quint64, std::uint32_t> noteOfPair;
    for (const JournalRow* row : pairs) {
        const QString& key = keyOf(row->pupil);
        QStringList parts;
        QStringList otherSurnames;
        const QMap<QString, QString>& surnames = surnamesOfAccount[row->account];
        for (auto it = surnames.cbegin(); it != surnames.cend(); ++it) {
            if (it.key() != key) {
                otherSurnames << it.value();
            }
        }
        if (!otherSurnames.isEmpty()) {
            parts << QStringLiteral("Учётная запись %1 писала и под другими фамилиями: %2")
                         .arg(row->account, listed(alphabetical(otherSurnames)));
        }
        QStringList otherAccounts;
        for (const QString& account : accountsOfKey[key]) {
            if (account != row->account.text()) {
                otherAccounts << account;
            }
        }
        if (!otherAccounts.isEmpty()) {
            otherAccounts.sort();
            parts << QStringLiteral("Фамилию «%1» писали и с других учётных записей: %2")
                         .arg(row->pupil, otherAccounts.join(QStringLiteral(", ")));
        }
        std::uint32_t note = 0;
        if (!parts.isEmpty()) {
            note = static_cast<std::uint32_t>(warnings.notes.size());
            warnings.notes << parts.join(QLatin1Char('\n'));
        }
        noteOfPair.insert(pairOf(*row), note);
    }
    warnings.noteOfRow.resize(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        if (i > 0 && sameNames(row, rows[i - 1])) {
            warnings.noteOfRow[i] = warnings.noteOfRow[i - 1];  // the next drill of the entry
        } else if (!row.account.isEmpty()) {
            warnings.noteOfRow[i] = noteOfPair.value(pairOf(row));
        }
    }
    return warnings;
}
