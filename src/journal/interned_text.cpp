/*
 * Keeps one pool of distinct texts for the whole program and numbers them in order of arrival.
 * Adding goes through a mutex and a hash from text to number; reading by number takes no lock,
 * since the blocks are published through atomic pointers and stay put. The empty text holds number
 * 0, which lets the constructor skip the pool for it.
 */
#include "journal/interned_text.h"

#include <QHash>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The texts in blocks that never move once made, so that a text is read without a lock while
// another thread adds more.
class TextPool {
public:
    TextPool() { add(QString()); }

    std::uint32_t idOf(const QString& text)
    {
        const std::lock_guard<std::mutex> lock(m_adding);
        if (const auto found = m_ids.constFind(text); found != m_ids.cend()) {
            return *found;
        }
        return add(text);
    }

    const QString& text(std::uint32_t id) const
    {
        // Number 5000 lies in block 1 at slot 904. The id must have come from idOf() or be 0, as a
        // block not made yet is a null pointer.
        return m_blocks[id / blockSize].load(std::memory_order_acquire)[id % blockSize];
    }

    std::uint32_t count() const { return m_count.load(std::memory_order_acquire); }

private:
    static constexpr std::uint32_t blockSize = 4096;
    static constexpr std::uint32_t blockCount = 4096;  // 16 million texts

    // Runs with m_adding held, or from the constructor, before another thread can reach the pool.
    std::uint32_t add(const QString& text)
    {
        const std::uint32_t id = m_count.load(std::memory_order_relaxed);
        if (id == blockSize * blockCount) {
            qFatal("too many distinct names");
        }
        QString* block = m_blocks[id / blockSize].load(std::memory_order_relaxed);
        if (block == nullptr) {
            m_owned[id / blockSize] = std::make_unique<QString[]>(blockSize);
            block = m_owned[id / blockSize].get();
            m_blocks[id / blockSize].store(block, std::memory_order_release);
        }
        block[id % blockSize] = text;
        m_ids.insert(text, id);
        // Stored last, so whoever reads the count finds every text below it in place.
        m_count.store(id + 1, std::memory_order_release);
        return id;
    }

    std::mutex m_adding;
    QHash<QString, std::uint32_t> m_ids;
    std::array<std::atomic<QString*>, blockCount> m_blocks{};
    std::array<std::unique_ptr<QString[]>, blockCount> m_owned;
    std::atomic<std::uint32_t> m_count{0};
};

TextPool& pool()
{
    static TextPool texts;
    return texts;
}

}  // namespace

InternedText::InternedText(const QString& text) : m_id(text.isEmpty() ? 0 : pool().idOf(text))
{
}

const QString& InternedText::text() const
{
    return pool().text(m_id);
}

std::uint32_t InternedText::count()
{
    return pool().count();
}
