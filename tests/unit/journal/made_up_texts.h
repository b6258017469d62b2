#pragma once

#include "journal/interned_text.h"

#include <QString>

// The table of the texts of rows the journal's tests make up by hand: they stand for the rows
// of one load, so any of them may be filtered, sorted and compared together.
inline TextTable& madeUpTexts()
{
    static TextTable texts;
    return texts;
}

inline InternedText madeUpText(const char* utf8)
{
    return madeUpTexts().add(QString::fromUtf8(utf8));
}
