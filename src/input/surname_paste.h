#pragma once

#include <QString>

// Text pasted into the surname field, as if its characters had been typed one by one.
struct SurnamePaste {
    QString text;                  // what the field receives
    bool switchToRussian = false;  // some character was typed in the US layout
};

// Each character goes through the surname rule with the key that types it, looked up first in
// the Russian layout, then in the US layout (so a pasted "," counts as the Russian layout's
// comma and is refused, and a pasted "f" becomes "а"). Characters outside Windows-1251 and
// control characters are dropped.
SurnamePaste filterSurnamePaste(const QString& pasted);
