#pragma once
// Reading a written workbook back for the tests: its first bytes, and its
// cells as the spreadsheet program saves them again as UTF-8 CSV (every
// text in quotes, numbers bare), one entry per line.
#include "platform/office/Spreadsheet.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The compound-document signature that opens every binary workbook.
inline const QByteArray kWorkbookSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

inline QByteArray WorkbookHead(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

// The workbook at Path saved again by the spreadsheet program through
// Filter (the file it writes ends in Extension), read whole; empty when the
// program is missing or the file cannot be read.
inline QByteArray WorkbookConverted(const QString& Path, const QString& Filter, const QString& Extension)
{
    const QString program = SpreadsheetProgram();
    QTemporaryDir work;
    if (program.isEmpty() || !work.isValid())
        return {};
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("p"))).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), Filter, QStringLiteral("--outdir"),
                      work.path(), Path});
    if (!p.waitForFinished(120000))
        return {};
    QFile f(QDir(work.path()).filePath(QFileInfo(Path).completeBaseName() + Extension));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Empty when the program is missing or the file cannot be read.
inline QStringList WorkbookCsvLines(const QString& Path)
{
    const QByteArray csv =
        WorkbookConverted(Path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral(".csv"));
    return QString::fromUtf8(csv).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
}

// The widths of the sheet's first Count columns, as the spreadsheet program
// saves the workbook again as a flat document; empty when it cannot be read.
inline QStringList WorkbookColumnWidths(const QString& Path, int Count)
{
    const QString xml = QString::fromUtf8(WorkbookConverted(Path, QStringLiteral("fods"), QStringLiteral(".fods")));
    if (xml.isEmpty())
        return {};
    QMap<QString, QString> styleWidth;
    static const QRegularExpression style(QStringLiteral(
        "<style:style style:name=\"([^\"]+)\" style:family=\"table-column\">\\s*<style:table-column-properties\\b[^>]*"
        "style:column-width=\"([^\"]+)\""));
    for (auto it = style.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        styleWidth[m.captured(1)] = m.captured(2);
    }
    QStringList widths;
    static const QRegularExpression column(QStringLiteral("<table:table-column\\b([^>]*)>"));
    static const QRegularExpression name(QStringLiteral("table:style-name=\"([^\"]+)\""));
    static const QRegularExpression repeated(QStringLiteral("table:number-columns-repeated=\"(\\d+)\""));
    for (auto it = column.globalMatch(xml); it.hasNext() && widths.size() < Count;) {
        const QString attrs = it.next().captured(1);
        const auto times = repeated.match(attrs);
        for (int i = times.hasMatch() ? times.captured(1).toInt() : 1; i > 0 && widths.size() < Count; --i)
            widths << styleWidth.value(name.match(attrs).captured(1));
    }
    return widths;
}

#define SKIP_WITHOUT_SPREADSHEET_PROGRAM()                                                                          \
    do {                                                                                                            \
        if (SpreadsheetProgram().isEmpty())                                                                         \
            GTEST_SKIP() << "no spreadsheet program (soffice) is installed; scripts/setup installs "                \
                            "libreoffice-calc-nogui";                                                               \
    } while (0)
