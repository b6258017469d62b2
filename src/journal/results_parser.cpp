#include "journal/results_parser.h"

#include "core/session.h"
#include "input/cp1251.h"
#include "results/results_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// One line of the file: its text and its line end.
struct Line {
    qint64 offset = 0;   // first byte
    qint64 textEnd = 0;  // end of the text, before CR LF or LF
    qint64 end = 0;      // after the line end
    bool terminated = false;

    bool isEmpty() const { return terminated && textEnd == offset; }
};

std::vector<Line> splitLines(QByteArrayView bytes)
{
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(bytes.size() / 40 + 1));
    const char* data = bytes.data();
    qint64 start = 0;
    const qint64 size = bytes.size();
    while (start < size) {
        const void* found = std::memchr(data + start, '\n', static_cast<std::size_t>(size - start));
        Line line;
        line.offset = start;
        if (found == nullptr) {
            line.textEnd = size;
            line.end = size;
        } else {
            const qint64 newline = static_cast<const char*>(found) - data;
            line.terminated = true;
            line.end = newline + 1;
            line.textEnd = newline > start && data[newline - 1] == '\r' ? newline - 1 : newline;
        }
        lines.push_back(line);
        start = line.end;
    }
    return lines;
}

// The texts between the numbers of one drill's line, in Windows-1251. They are taken from the
// trainer's own writer, so that what is read can never drift from what is written: a line
// written with every number 1 is cut at its number fields " 1 ".
struct DrillLineTexts {
    std::vector<QByteArray> texts;  // one more than the numbers
};

const std::array<DrillLineTexts, drillCount>& drillLineTexts()
{
    static const std::array<DrillLineTexts, drillCount> all = [] {
        std::array<DrillLineTexts, drillCount> result;
        Итог ones;
        ones.зн = 1;
        ones.ош = 1;
        ones.вр = 1;
        ones.скор = 1;
        const QString field = results_text::numberField(1);
        for (DrillCode code : allDrills) {
            for (const QString& text : results_text::fileDrillLine(code, ones).split(field)) {
                QByteArray bytes;
                cp1251::encode(text, bytes);
                result[static_cast<std::size_t>(code)].texts.push_back(bytes);
            }
        }
        return result;
    }();
    return all;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitValue(char c)
{
    return c - '0';
}

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

// The one code Windows-1251 leaves unassigned; the trainer writes "?" for what it cannot encode.
constexpr unsigned char unassignedCode = 0x98;

// Reads a number field as the trainer writes it: its sign position (a space, or "-" when
// negative), its digits with no leading zero, and a space. Only 16-bit values are written.
bool readNumber(const char* text, qint64& at, qint64 end, int& value)
{
    if (at >= end || (text[at] != ' ' && text[at] != '-')) {
        return false;
    }
    const bool negative = text[at] == '-';
    const qint64 first = ++at;
    int magnitude = 0;
    while (at < end && isDigit(text[at]) && at - first < 6) {
        magnitude = magnitude * 10 + digitValue(text[at]);
        ++at;
    }
    const qint64 digits = at - first;
    if (digits == 0 || digits > 5 || (digits > 1 && text[first] == '0')) {
        return false;
    }
    if (at >= end || text[at] != ' ') {
        return false;
    }
    ++at;
    if (negative) {
        if (magnitude == 0 || magnitude > 32768) {
            return false;
        }
        value = -magnitude;
    } else {
        if (magnitude > 32767) {
            return false;
        }
        value = magnitude;
    }
    return true;
}

bool readText(const char* text, qint64& at, qint64 end, const QByteArray& expected)
{
    if (end - at < expected.size() || std::memcmp(text + at, expected.constData(),
                                                  static_cast<std::size_t>(expected.size())) != 0) {
        return false;
    }
    at += expected.size();
    return true;
}

// A drill line of a drill that comes after `previous` in the order every entry lists them.
bool readDrillLine(const char* text, const Line& line, int previous, DrillRecord& record)
{
    if (!line.terminated) {
        return false;
    }
    const auto& all = drillLineTexts();
    for (std::size_t index = 0; index < all.size(); ++index) {
        const std::vector<QByteArray>& texts = all[index].texts;
        qint64 at = line.offset;
        if (!readText(text, at, line.textEnd, texts.front())) {
            continue;
        }
        if (static_cast<int>(index) <= previous) {
            return false;  // twice, or out of order
        }
        std::array<int, 4> numbers{};
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            if (!readNumber(text, at, line.textEnd, numbers[i]) ||
                !readText(text, at, line.textEnd, texts[i + 1])) {
                return false;
            }
        }
        if (at != line.textEnd) {
            return false;
        }
        record.drill = allDrills[index];
        std::size_t next = 0;
        record.units = numbers[next++];
        if (record.units <= 0) {
            return false;  // the trainer leaves out a drill that counted nothing
        }
        if (hasErrorCount(record.drill)) {
            record.errors = numbers[next++];
        }
        record.seconds = numbers[next++];
        record.speed = numbers[next++];
        return true;
    }
    return false;
}

// Reads `count` digits as a number; false when any of them is not a digit.
bool readDigits(const char* text, qint64 at, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (!isDigit(text[at + i])) {
            return false;
        }
        value = value * 10 + digitValue(text[at + i]);
    }
    return true;
}

// " 9:05:30" or " 23:59:59": the long time as the trainer writes it, hours without a leading
// zero. Midnight is never written as a time.
bool readTime(const char* text, qint64& at, qint64 end, QTime& time)
{
    if (at >= end || text[at] != ' ') {
        return false;
    }
    qint64 p = at + 1;
    int hourDigits = 0;
    while (p + hourDigits < end && hourDigits < 3 && isDigit(text[p + hourDigits])) {
        ++hourDigits;
    }
    if (hourDigits == 0 || hourDigits > 2 || (hourDigits == 2 && text[p] == '0')) {
        return false;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    readDigits(text, p, hourDigits, hour);
    p += hourDigits;
    if (end - p < 6 || text[p] != ':' || !readDigits(text, p + 1, 2, minute) ||
        text[p + 3] != ':' || !readDigits(text, p + 4, 2, second)) {
        return false;
    }
    if (hour > 23 || minute > 59 || second > 59 || (hour == 0 && minute == 0 && second == 0)) {
        return false;
    }
    time = QTime(hour, minute, second);
    at = p + 6;
    return true;
}

// "14.12.2009 9:05:30Петрова", or at midnight "14.12.2009Петрова".
// The surname's bytes go to `surname`: they are made text only for an entry read whole.
bool readDateLine(const char* text, const Line& line, ResultsEntry& entry, QByteArrayView& surname)
{
    if (!line.terminated || line.textEnd - line.offset < 10) {
        return false;
    }
    const qint64 start = line.offset;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!readDigits(text, start, 2, day) || text[start + 2] != '.' ||
        !readDigits(text, start + 3, 2, month) || text[start + 5] != '.' ||
        !readDigits(text, start + 6, 4, year)) {
        return false;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return false;
    }
    qint64 at = start + 10;
    QTime time(0, 0);
    if (!readTime(text, at, line.textEnd, time)) {
        // The date alone: the surname follows it at once. A surname that starts like a time
        // (a space and a digit) could be the cut remains of one; such a line is not read.
        if (line.textEnd - at >= 2 && text[at] == ' ' && isDigit(text[at + 1])) {
            return false;
        }
    }
    for (qint64 i = at; i < line.textEnd; ++i) {
        if (isControl(text[i]) || static_cast<unsigned char>(text[i]) == unassignedCode) {
            return false;
        }
    }
    entry.date = date;
    entry.time = time;
    surname = QByteArrayView(text + at, line.textEnd - at);
    return true;
}

// True when the bytes hold UTF-8 letters beyond ASCII and nothing that is not UTF-8: text a
// UTF-8 editor wrote, which Windows-1251 shows as mojibake.
bool isUtf8Text(const char* text, qint64 from, qint64 to)
{
    bool beyondAscii = false;
    qint64 at = from;
    while (at < to) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int continuation = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
        } else {
            return false;
        }
        if (to - at <= continuation) {
            return false;
        }
        for (int i = 1; i <= continuation; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
                return false;
            }
        }
        beyondAscii = true;
        at += continuation + 1;
    }
    return beyondAscii;
}

UnreadLine unreadLine(const char* text, const Line& line, int number, UnreadReason reason)
{
    UnreadLine unread;
    unread.offset = line.offset;
    unread.length = line.end - line.offset;
    unread.line = number;
    unread.reason = reason != UnreadReason::cutEntry && isUtf8Text(text, line.offset, line.textEnd)
                        ? UnreadReason::utf8
                        : reason;
    const qint64 shown = std::min(line.textEnd - line.offset, unreadTextBytes);
    unread.text.reserve(shown + 1);
    if (unread.reason == UnreadReason::utf8) {
        // Shown as the editor that wrote it meant it, not as mojibake.
        unread.text = QString::fromUtf8(text + line.offset, shown);
    }
    for (qint64 i = line.offset; unread.reason != UnreadReason::utf8 && i < line.offset + shown;
         ++i) {
        unread.text += isControl(text[i]) && text[i] != '\t'
                           ? QChar(QChar::ReplacementCharacter)
                           : cp1251::toUnicode(static_cast<unsigned char>(text[i]));
    }
    if (shown < line.textEnd - line.offset) {
        unread.text += QChar(0x2026);
    }
    return unread;
}

// A line the trainer writes only inside an entry, or one that opens an entry.
bool isEntryLine(const char* text, const Line& line)
{
    ResultsEntry entry;
    QByteArrayView surname;
    DrillRecord record;
    return line.isEmpty() || readDateLine(text, line, entry, surname) ||
           readDrillLine(text, line, -1, record);
}

}  // namespace

ParsedResults parseResults(QByteArrayView bytes, TextInterner& surnames,
                           const std::function<void(qint64 bytesDone)>& progress)
{
    constexpr qint64 progressStep = 1 << 18;
    ParsedResults parsed;
    const char* text = bytes.data();
    const std::vector<Line> lines = splitLines(bytes);
    const std::size_t count = lines.size();
    qint64 nextReport = progressStep;

    auto listUnread = [&](std::size_t from, std::size_t to, UnreadReason reason) {
        for (std::size_t i = from; i < to; ++i) {
            parsed.unread.push_back(unreadLine(text, lines[i], static_cast<int>(i) + 1, reason));
        }
    };

    std::size_t i = 0;
    while (i < count) {
        if (progress && lines[i].offset >= nextReport) {
            progress(lines[i].offset);
            nextReport = lines[i].offset + progressStep;
        }
        const std::size_t start = i;
        // An entry opens with its empty line; only where a cut line swallowed it does it open
        // with its date-and-time line.
        const std::size_t dateLine = lines[i].isEmpty() ? i + 1 : i;
        ResultsEntry entry;
        QByteArrayView surname;
        if (dateLine >= count || !readDateLine(text, lines[dateLine], entry, surname)) {
            listUnread(start, start + 1, UnreadReason::foreign);
            i = start + 1;
            continue;
        }
        std::size_t next = dateLine + 1;
        int previous = -1;
        bool whole = true;
        while (next < count && !lines[next].isEmpty()) {
            DrillRecord record;
            if (!readDrillLine(text, lines[next], previous, record)) {
                whole = false;
                break;
            }
            previous = static_cast<int>(record.drill);
            entry.drills.push_back(record);
            ++next;
        }
        if (!whole) {
            // The entry is not read. A date-and-time line where a drill line should be opens
            // the next entry; any other line belongs to this broken one.
            ResultsEntry following;
            QByteArrayView itsSurname;
            const bool nextOpensEntry = readDateLine(text, lines[next], following, itsSurname);
            const std::size_t end = nextOpensEntry ? next : next + 1;
            listUnread(start, end, UnreadReason::brokenEntry);
            i = end;
            continue;
        }
        entry.offset = lines[start].offset;
        entry.length = lines[next - 1].end - entry.offset;
        entry.line = static_cast<int>(start) + 1;
        // A file holds a class's few hundred surnames, each decoded once.
        entry.surname = surnames.intern(surname, [](QByteArrayView bytes) {
            return cp1251::decode(QByteArray(bytes.data(), bytes.size()));
        });
        parsed.entries.push_back(std::move(entry));
        i = next;
    }
    if (progress) {
        progress(bytes.size());
    }
    return parsed;
}

ParsedResults parseResults(QByteArrayView bytes,
                           const std::function<void(qint64 bytesDone)>& progress)
{
    auto texts = std::make_shared<TextTable>();
    TextInterner surnames(*texts);
    ParsedResults parsed = parseResults(bytes, surnames, progress);
    parsed.texts = std::move(texts);
    return parsed;
}

qint64 safeCut(QByteArrayView bytes, qint64 searched)
{
    const char* text = bytes.data();
    // The last line end, and the one before it: the lines between are whole.
    qint64 end = bytes.lastIndexOf('\n') + 1;
    while (end > searched) {
        const qint64 start = end >= 2 ? bytes.lastIndexOf('\n', end - 2) + 1 : 0;
        Line line;
        line.offset = start;
        line.end = end;
        line.terminated = true;
        line.textEnd = end - 1 > start && text[end - 2] == '\r' ? end - 2 : end - 1;
        // Every entry opens with an empty line, and none spans a line it could not hold.
        if (line.isEmpty() && start > 0) {
            return start;
        }
        if (!isEntryLine(text, line)) {
            return end;
        }
        end = start;
    }
    return 0;
}

std::vector<UnreadLine> unreadLinesIn(QByteArrayView bytes, qint64 from, qint64 to, int firstLine,
                                      UnreadReason reason)
{
    std::vector<UnreadLine> unread;
    const std::vector<Line> lines = splitLines(bytes.sliced(from, to - from));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line line = lines[i];
        line.offset += from;
        line.textEnd += from;
        line.end += from;
        unread.push_back(unreadLine(bytes.data(), line, firstLine + static_cast<int>(i), reason));
    }
    return unread;
}
