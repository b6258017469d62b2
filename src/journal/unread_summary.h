#pragma once

#include "journal/results_entry.h"

#include <QString>

#include <vector>

// One line for the teacher per file with unread lines: how many, and why in words, so that
// "записей: 0" over a page of mojibake becomes "the file is UTF-8, not the trainer's".
QString unreadSummary(const QString& fileLabel, const std::vector<UnreadLine>& unread,
                      int entriesRead);

// What a reason means, in a few words.
QString unreadReasonText(UnreadReason reason);
