#include "input/surname_paste.h"

#include "input/cp1251.h"
#include "input/keystroke_rules.h"
#include "input/physical_keys.h"

namespace {

// The key code of the main-block key that types a character: the Russian layout first, since
// the surname is Russian; 0 for a character no key types.
int keyCodeTyping(QChar ch)
{
    const char16_t c = ch.unicode();
    for (const PhysicalKey& key : physicalKeys()) {
        if (key.ru == c || key.ruShift == c) {
            return key.virtualKey;
        }
    }
    for (const PhysicalKey& key : physicalKeys()) {
        if (key.us == c || key.usShift == c) {
            return key.virtualKey;
        }
    }
    return 0;
}

}  // namespace

SurnamePaste filterSurnamePaste(const QString& pasted)
{
    SurnamePaste result;
    for (const QChar ch : pasted) {
        const int code = cp1251::fromUnicode(ch);
        if (code < 32 || code == 127) {
            continue;  // outside the code page, or a control character
        }
        const KeyJudgement key = judgeKeystroke(TypingScreen::Титул, code, keyCodeTyping(ch));
        if (key.character == 0) {
            continue;
        }
        result.text += cp1251::toUnicode(key.character);
        result.switchToRussian = result.switchToRussian || key.switchTo != 0;
    }
    return result;
}
