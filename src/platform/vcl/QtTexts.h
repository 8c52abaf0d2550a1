#pragma once

// Qt's own dialogs (the file and folder dialogs, the print dialog, the
// buttons of the standard boxes) speak the program's language: Japanese.
// Loads Qt's translations for the running application and answers them
// (owned by the application); nullptr when they are not installed (the
// dialogs then stay in English).
class QTranslator;
QTranslator* InstallQtJapaneseTexts();
