#include "journal/results_source.h"

#include "journal/account_log.h"
#include "journal/results_parser.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

struct Opened {
    int error = 0;
    bool notRegular = false;
    qint64 size = 0;
};

// Opens for reading only. O_NONBLOCK keeps a FIFO at the path from stopping the journal; a
// FIFO or a device is then refused as not a regular file.
Opened openRegular(const QString& path, Descriptor& descriptor)
{
    Opened result;
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    descriptor.reset(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        result.notRegular = true;
    } else {
        result.size = status.st_size;
    }
    return result;
}

// Appends up to `wanted` bytes; the count read, 0 at the end, -1 with errno on an error.
qint64 readSome(int fd, QByteArray& buffer, qint64 wanted)
{
    const qsizetype had = buffer.size();
    buffer.resize(had + static_cast<qsizetype>(wanted));
    ssize_t got;
    do {
        got = ::read(fd, buffer.data() + had, static_cast<std::size_t>(wanted));
    } while (got < 0 && errno == EINTR);
    buffer.resize(had + std::max<qsizetype>(got, 0));
    return got;
}

QString errorMessage(const QString& path, const Opened& opened)
{
    if (opened.notRegular) {
        return QStringLiteral("«%1» — не файл результатов: это папка или устройство.").arg(path);
    }
    switch (opened.error) {
        case EACCES:
        case EPERM:
            return noAccessMessage(path);
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Файл результатов «%1» не найден.").arg(path);
        default:
            return QStringLiteral("Файл «%1» не читается: ошибка %2 (%3).")
                .arg(path)
                .arg(opened.error)
                .arg(QString::fromLocal8Bit(std::strerror(opened.error)));
    }
}

// The companion file read alongside the results file. Its lines are written in the order of
// the entries, so one pass in step with the entries finds each entry's line.
class CompanionCursor {
public:
    CompanionCursor(const QString& path, TextTable& texts) : m_logins(texts)
    {
        const Opened opened = openRegular(path, m_file);
        m_usable = opened.error == 0 && !opened.notRegular;
        advance();
    }

    // The account of the entry at `offset` and the length of the entry it names, when the
    // companion names one; offsets asked for only grow.
    std::optional<std::pair<qint64, InternedText>> at(qint64 offset)
    {
        while (m_current && m_current->offset < offset) {
            advance();
        }
        if (m_current && m_current->offset == offset) {
            return std::pair{m_current->length, m_login};
        }
        return std::nullopt;
    }

private:
    void advance()
    {
        m_current.reset();
        while (m_usable) {
            const qsizetype end = m_buffer.indexOf('\n', m_at);
            if (end < 0) {
                m_buffer.remove(0, m_at);
                m_at = 0;
                if (readSome(m_file.get(), m_buffer, qint64{1} << 16) <= 0) {
                    m_usable = false;  // a last line without its end names nothing
                }
                continue;
            }
            const QByteArrayView line(m_buffer.constData() + m_at, end - m_at);
            m_at = end + 1;
            if ((m_current = account_log::fieldsOf(line))) {
                // A class's few hundred logins, each decoded once.
                m_login = m_logins.intern(
                    m_current->login, [](QByteArrayView utf8) { return QString::fromUtf8(utf8); });
                m_current->login = {};  // its bytes move on with the buffer
                return;
            }
        }
    }

    Descriptor m_file;
    bool m_usable = false;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    std::optional<account_log::Fields> m_current;
    InternedText m_login;
    TextInterner m_logins;
};

// Places what one block held in the file, with the companion's word on each entry.
void placeInFile(ParsedResults& parsed, QByteArrayView block, qint64 blockOffset, int blockLine,
                 CompanionCursor& companion)
{
    for (UnreadLine& line : parsed.unread) {
        line.offset += blockOffset;
        line.line += blockLine;
    }
    const std::size_t parsedUnread = parsed.unread.size();
    std::size_t kept = 0;
    for (std::size_t at = 0; at < parsed.entries.size(); ++at) {
        ResultsEntry& entry = parsed.entries[at];
        const qint64 inBlock = entry.offset;
        entry.offset += blockOffset;
        entry.line += blockLine;
        const std::optional<std::pair<qint64, InternedText>> account = companion.at(entry.offset);
        if (account && account->first > entry.length) {
            // Cut right after a line end, it looks whole; the companion knows better.
            for (UnreadLine& line : unreadLinesIn(block, inBlock, inBlock + entry.length,
                                                  entry.line, UnreadReason::cutEntry)) {
                line.offset += blockOffset;
                parsed.unread.push_back(std::move(line));
            }
            continue;
        }
        if (account && account->first == entry.length) {
            entry.account = account->second;
        }
        if (kept != at) {
            parsed.entries[kept] = std::move(entry);
        }
        ++kept;
    }
    parsed.entries.resize(kept);
    if (parsed.unread.size() != parsedUnread) {
        std::ranges::sort(parsed.unread, {}, &UnreadLine::offset);
    }
}

}  // namespace

QString noAccessMessage(const QString& path)
{
    return QStringLiteral(
               "Нет доступа к файлу результатов «%1». "
               "Журнал открывает учитель: участник группы tapotop.")
        .arg(path);
}

struct ResultsReader::State {
    State(const QString& path, TextTable& texts, qint64 blockBytes)
        : path(path), blockBytes(blockBytes), opened(openRegular(path, file)), surnames(texts)
    {
        if (opened.error != 0 || opened.notRegular) {
            error = errorMessage(path, opened);
            atEnd = true;
        } else {
            companion.emplace(account_log::pathFor(path), texts);
        }
    }

    QString path;
    qint64 blockBytes;
    Descriptor file;
    Opened opened;
    std::optional<CompanionCursor> companion;  // once the file is open
    QString error;
    qint64 size = 0;
    TextInterner surnames;  // a file's few hundred spellings, each decoded once
    QByteArray buffer;
    qint64 searched = 0;      // of the buffer's bytes, those of whole lines with no place to cut
    qint64 bufferOffset = 0;  // of the buffer's first byte in the file
    int bufferLine = 0;       // lines before the buffer
    bool atEnd = false;
};

ResultsReader::ResultsReader(const QString& path, TextTable& texts, qint64 blockBytes)
    : m_state(std::make_unique<State>(path, texts, blockBytes))
{
}

ResultsReader::~ResultsReader() = default;
ResultsReader::ResultsReader(ResultsReader&&) noexcept = default;
ResultsReader& ResultsReader::operator=(ResultsReader&&) noexcept = default;

const QString& ResultsReader::error() const
{
    return m_state->error;
}

qint64 ResultsReader::size() const
{
    return m_state->size;
}

double ResultsReader::share() const
{
    const State& s = *m_state;
    return s.opened.size > 0 ? std::min(1.0, static_cast<double>(s.bufferOffset) /
                                                 static_cast<double>(s.opened.size))
                             : 1.0;
}

bool ResultsReader::next(ParsedResults& block)
{
    State& s = *m_state;
    while (!s.atEnd) {
        // What the buffer holds has no place to cut: it is what was left after the last cut,
        // or bytes read on without one.
        const qsizetype had = s.buffer.size();
        // A file that grows while it is read (a pupil leaving just now) is read as it was.
        const qint64 got =
            s.size < s.opened.size
                ? readSome(s.file.get(), s.buffer, std::min(s.blockBytes, s.opened.size - s.size))
                : 0;
        if (got < 0) {
            s.error = errorMessage(s.path, Opened{errno, false, 0});
            break;
        }
        s.size += got;
        s.atEnd = got == 0;
        // Only a line end among the bytes just read makes a new place to cut, and only among
        // the lines it ends: a file without line ends (zeros left by a crash), or one whose
        // empty lines an editor took out, is read in time that grows with its size alone.
        const void* lastLineEnd =
            got > 0 ? ::memrchr(s.buffer.constData() + had, '\n', static_cast<std::size_t>(got))
                    : nullptr;
        qint64 cut = s.buffer.size();
        if (!s.atEnd) {
            cut = lastLineEnd != nullptr ? safeCut(s.buffer, s.searched) : 0;
        }
        if (lastLineEnd != nullptr) {
            // The whole lines looked at, counted from what stays in the buffer after the cut.
            s.searched = static_cast<const char*>(lastLineEnd) - s.buffer.constData() + 1 - cut;
        }
        if (cut == 0) {
            continue;  // no place to cut yet: read on
        }
        const QByteArrayView bytes(s.buffer.constData(), cut);
        block = parseResults(bytes, s.surnames);
        placeInFile(block, bytes, s.bufferOffset, s.bufferLine, *s.companion);
        s.bufferLine += static_cast<int>(bytes.count('\n'));
        s.bufferOffset += cut;
        s.buffer.remove(0, static_cast<qsizetype>(cut));
        return true;
    }
    s.atEnd = true;
    block = {};
    return false;
}

QString streamResultsSource(const QString& path, TextTable& texts, const ResultsSinks& sinks,
                            qint64& size, qint64 blockBytes)
{
    ResultsReader reader(path, texts, blockBytes);
    ParsedResults block;
    while (reader.next(block)) {
        for (UnreadLine& line : block.unread) {
            if (sinks.unread) {
                sinks.unread(std::move(line));
            }
        }
        for (ResultsEntry& entry : block.entries) {
            if (sinks.entry) {
                sinks.entry(std::move(entry));
            }
        }
        if (sinks.progress) {
            sinks.progress(reader.share());
        }
    }
    size = reader.size();
    return reader.error();
}

ResultsSource readResultsSource(const QString& path,
                                const std::function<void(double share)>& progress)
{
    ResultsSource source;
    source.path = path;
    source.parsed.texts = std::make_shared<TextTable>();
    ResultsSinks sinks;
    sinks.entry = [&](ResultsEntry&& entry) { source.parsed.entries.push_back(std::move(entry)); };
    sinks.unread = [&](UnreadLine&& line) { source.parsed.unread.push_back(std::move(line)); };
    sinks.progress = progress;
    source.error = streamResultsSource(path, *source.parsed.texts, sinks, source.size);
    return source;
}
