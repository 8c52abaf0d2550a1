#include "platform/vcl/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstallQtJapaneseTexts()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Owned by the application: the texts are needed as long as it runs.
    auto* texts = new QTranslator(app);
    if (!texts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return nullptr;
    }
    QCoreApplication::installTranslator(texts);
    return texts;
}
