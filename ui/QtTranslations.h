#pragma once
// Qt's own texts in German: the buttons of message boxes, the file and input requesters and the names of keys.

class QCoreApplication;

namespace tallivor {

// Loads Qt's German translations into the application and makes German the default locale (digit grouping,
// key names); true when the translations were found. Without them Qt's own texts stay English.
bool InstallQtGermanTranslations(QCoreApplication& application);

} // namespace tallivor
