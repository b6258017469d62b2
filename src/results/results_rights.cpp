/*
 * Compares the owner, group and permission bits of a file or folder with the expected ones and,
 * when they differ, words a message giving both states. The comparison uses numbers; names are
 * looked up only for the message.
 */
#include "results/results_rights.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

QString userName(uid_t uid)
{
    const passwd* account = ::getpwuid(uid);
    // An id without an account is shown as its number.
    return account != nullptr ? QString::fromUtf8(account->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group* found = ::getgrgid(gid);
    return found != nullptr ? QString::fromUtf8(found->gr_name) : QString::number(gid);
}

QString modeText(mode_t mode)
{
    // Four octal digits without the file type: 0100640 becomes "0640".
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

}  // namespace

ResultsRights ResultsRights::ofThisProcess()
{
    ResultsRights rights;
    // The effective ids are the ones the process acts with, which may differ from those of the
    // user who started it.
    rights.owner = ::geteuid();
    rights.group = ::getegid();
    return rights;
}

QString wrongRights(const QString& path, const struct stat& status, const ResultsRights& rights,
                    mode_t mode)
{
    if (status.st_uid == rights.owner && status.st_gid == rights.group &&
        (status.st_mode & 07777) == mode) {
        return {};
    }
    const bool folder = S_ISDIR(status.st_mode);
    // The strings are filled in by a single call, so a "%1" inside the path is not taken for a
    // placeholder.
    return QStringLiteral(
               "%1 «%2» принадлежит %3:%4 с правами %5, а %6 принадлежать %7:%8 "
               "с правами %9; учителю нужно попросить администратора вернуть их")
        .arg(folder ? QStringLiteral("папка") : QStringLiteral("файл"), path,
             userName(status.st_uid), groupName(status.st_gid), modeText(status.st_mode),
             folder ? QStringLiteral("должна") : QStringLiteral("должен"), userName(rights.owner),
             groupName(rights.group), modeText(mode));
}
