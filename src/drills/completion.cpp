/*
 * Compares typed text with the few accepted spellings, so a second leading space or a missing
 * letter leaves the target incomplete.
 */
#include "drills/completion.h"

bool completesWord(const QString& typed, const QString& word)
{
    const QString space(u' ');
    return typed == word || typed == space + word || typed == word + space ||
           typed == space + word + space;
}

bool completesPhrase(const QString& typed, const QString& phrase)
{
    return typed == phrase || typed == QString(u' ') + phrase;
}
