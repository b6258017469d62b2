#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

// A tiny disk of its own mounted over a test's folder, so that "full" happens on cue. Mounting
// needs privileges a test may not have: whyNotMounted() then says why, and the test skips.
class SmallDisk {
public:
    // `options` as mount(8) takes them, e.g. "mode=0755" for the folder's rights.
    SmallDisk(const QString& folder, const char* options)
        : m_folder(folder), m_mountPoint(QFile::encodeName(folder))
    {
        const QByteArray all = QByteArray("size=64k,") + options;
        if (::mount("tmpfs", m_mountPoint.constData(), "tmpfs", 0, all.constData()) != 0) {
            m_whyNot = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ~SmallDisk()
    {
        if (m_whyNot.isEmpty()) {
            ::umount2(m_mountPoint.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there.
    const QString& whyNotMounted() const { return m_whyNot; }

    // Fills every free block of the disk with a file of its own; returns whether it could.
    bool fill() const
    {
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }

private:
    QString m_folder;
    QByteArray m_mountPoint;
    QString m_whyNot;
};
