#pragma once

#include <QChar>
#include <QString>

// Characters travel through the keystroke checks as Windows-1251 codes (0 to 255), the way
// the drills compare them and the results file stores them.
namespace cp1251 {

// The Windows-1251 code of a character, or -1 when the code page has no such character.
int fromUnicode(QChar ch);
// The character of a Windows-1251 code (0 to 255); U+FFFD for the one unassigned code, 152.
QChar toUnicode(int code);
// A whole text, character by character, to bytes; false when some character has no code.
bool encode(const QString& text, QByteArray& out);
QString decode(const QByteArray& bytes);

}  // namespace cp1251
