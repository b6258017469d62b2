/*
 * Passes cue names from the callers to one worker thread through a queue guarded by a mutex. One
 * condition variable serves both directions: it wakes the worker for a new cue, a lifted hold or
 * the end, and wakes waitUntilPlayed when a cue is done.
 */
#include "app/platform/sound_player.h"

SoundPlayer::SoundPlayer(BankMaker makeBank) : m_makeBank(std::move(makeBank))
{
}

SoundPlayer::~SoundPlayer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SoundPlayer::play(const QString& name)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(name);
        // Checked under the lock, so two callers cannot both start a thread.
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
        }
    }
    m_changed.notify_all();
}

void SoundPlayer::holdUntilStarted()
{
    const std::lock_guard lock(m_mutex);
    m_held = true;
}

void SoundPlayer::started()
{
    {
        const std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

void SoundPlayer::waitUntilPlayed()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last name leaves it before its cue is handed over, and
    // m_busy covers that gap.
    m_changed.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
}

void SoundPlayer::run()
{
    std::unique_ptr<SoundBank> bank;
    bool bankMade = false;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || (!m_held && !m_waiting.empty()); });
        if (m_stopping) {
            break;
        }
        const QString name = m_waiting.front();
        m_waiting.pop_front();
        m_busy = true;
        // Loading and decoding run unlocked, so play() can queue more names meanwhile.
        lock.unlock();
        if (!bankMade) {
            bank = m_makeBank();
            // A flag apart from the pointer, because null is also a final answer.
            bankMade = true;
        }
        if (bank != nullptr) {
            bank->play(name);
        }
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
    lock.unlock();
    bank.reset();  // closes the sound server's connection on this thread
}
