// Finding the spreadsheet program: by its two names in the folders looked
// in, the first folder first and "soffice" before "localc" in a folder; a
// file that may not be run is no program.
#include "platform/office/Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void SsPut(const QString& Path, bool Executable)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(Executable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner);
}

}  // namespace

TEST(SpreadsheetProgram, IsFoundByItsNamesInTheFoldersInTheirOrder)
{
    QTemporaryDir a, b;
    ASSERT_TRUE(a.isValid() && b.isValid());
    const struct {
        const char* Name;
        QStringList Files;  // "a/soffice", "b/localc!" (! : not executable)
        const char* Found;  // "a/soffice"; empty: none
    } cases[] = {
        {"none", {}, ""},
        {"localc alone", {"b/localc"}, "b/localc"},
        {"soffice before localc in one folder", {"a/localc", "a/soffice"}, "a/soffice"},
        {"the first folder before the second", {"a/localc", "b/soffice"}, "a/localc"},
        {"a file that may not be run", {"a/soffice!", "b/soffice"}, "b/soffice"},
        {"only files that may not be run", {"a/soffice!", "b/localc!"}, ""},
    };
    auto path = [&](const QString& Rel) {
        return QDir(Rel.startsWith(u'a') ? a.path() : b.path()).filePath(Rel.mid(2));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& n : {QStringLiteral("soffice"), QStringLiteral("localc")}) {
            QFile::remove(QDir(a.path()).filePath(n));
            QFile::remove(QDir(b.path()).filePath(n));
        }
        for (QString f : c.Files) {
            const bool run = !f.endsWith(u'!');
            f.remove(u'!');
            SsPut(path(f), run);
        }
        SetSpreadsheetSearchFolders({a.path(), b.path()});
        const QString want = *c.Found ? path(QString::fromLatin1(c.Found)) : QString();
        EXPECT_EQ(SpreadsheetProgram(), want);
        // Without one, nothing is started and nothing is made.
        if (want.isEmpty()) {
            QString book;
            EXPECT_EQ(ConvertCsvToWorkbook(a.filePath(QStringLiteral("x.csv")), a.path(), a.path(), &book),
                      TSheetConversion::NoProgram);
            EXPECT_TRUE(book.isEmpty());
        }
    }
    SetSpreadsheetSearchFolders({});
}
