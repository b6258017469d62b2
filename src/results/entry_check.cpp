/*
 * Accepts an entry in one pass over its bytes: CR LF pairs are counted as lines, and any other
 * byte below 32, or byte 127, refuses it.
 */
#include "results/entry_check.h"

bool isWellFormedEntry(const QByteArray& entry)
{
    if (entry.size() > maxEntryBytes || !entry.startsWith("\r\n") || !entry.endsWith("\r\n")) {
        return false;
    }
    int lines = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const auto byte = static_cast<unsigned char>(entry[i]);
        if (byte == '\r') {
            if (i + 1 >= entry.size() || entry[i + 1] != '\n') {
                return false;
            }
            ++lines;
            // Steps over the LF, which would be refused as a control character on its own turn.
            ++i;
        } else if (byte < 32 || byte == 127) {
            return false;
        }
    }
    return lines <= maxEntryLines;
}
