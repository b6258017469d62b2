/*
 * Looks up a target by its number and copies it out.
 */
#include "drills/target_lists.h"

QString TargetList::entry(int n) const
{
    if (n < 1 || n > size()) {
        return {};
    }
    return QStringView(m_entries[static_cast<std::size_t>(n - 1)]).toString();
}
