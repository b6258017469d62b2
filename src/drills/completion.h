#pragma once

#include <QString>

// Whether the text of the typing box completes the target, compared exactly and
// case-sensitive. A word counts with one space before it, after it, or both; a phrase only
// as it stands or with one space before it, never with a space after it.
bool completesWord(const QString& typed, const QString& word);
bool completesPhrase(const QString& typed, const QString& phrase);
