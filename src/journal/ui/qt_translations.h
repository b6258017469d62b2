#pragma once

class QCoreApplication;

// Qt's own texts (the file, print and message dialogs, the buttons they share) in Russian,
// from the translations Qt installs: the journal speaks Russian whatever the desktop's
// language. Returns false when they are not installed; the dialogs then stay in English.
bool installRussianQtTexts(QCoreApplication& app);
