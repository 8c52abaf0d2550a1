#include "platform/office/Spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int kSheetDefaultTimeout = 120000;

QStringList& SheetFoldersOverride()
{
    static QStringList folders;
    return folders;
}

int& SheetTimeout()
{
    static int ms = kSheetDefaultTimeout;
    return ms;
}

QStringList SheetSearchFolders()
{
    if (!SheetFoldersOverride().isEmpty())
        return SheetFoldersOverride();
    QStringList r;
    const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
    for (QString folder : path.split(u':')) {
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        // A relative entry stands for the current folder, which anyone who
        // hands in files may fill.
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && !r.contains(folder))
            r << folder;
    }
    for (const QString& folder : {QStringLiteral("/usr/bin"), QStringLiteral("/usr/lib/libreoffice/program")})
        if (!r.contains(folder))
            r << folder;
    return r;
}

}  // namespace

void SetSpreadsheetSearchFolders(const QStringList& Folders)
{
    SheetFoldersOverride() = Folders;
}

void SetSpreadsheetTimeout(int Milliseconds)
{
    SheetTimeout() = Milliseconds > 0 ? Milliseconds : kSheetDefaultTimeout;
}

QString SpreadsheetProgram()
{
    for (const QString& folder : SheetSearchFolders()) {
        for (const char* name : {"soffice", "localc"}) {
            const QFileInfo fi(QDir(folder).filePath(QLatin1String(name)));
            if (fi.isFile() && fi.isExecutable())
                return fi.absoluteFilePath();
        }
    }
    return QString();
}

bool OpenInSpreadsheetProgram(const QString& File)
{
    const QString program = SpreadsheetProgram();
    if (program.isEmpty())
        return false;
    // An absolute path never reads as one of the program's options.
    const QString file = QFileInfo(File).absoluteFilePath();
    QProcess p;
    p.setProgram(program);
    p.setArguments({file});
    p.setWorkingDirectory(QFileInfo(file).absolutePath());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

namespace {

// Runs the program headless on In with Args before "--convert-to"; the
// result <base>.<Kind> lands in OutDir.
TSheetConversion SheetConvert(const QString& Program, const QString& WorkDir, const QStringList& Filter,
                              const QString& Kind, const QString& In, const QString& OutDir, QString* Out)
{
    const QString profile = QDir(WorkDir).filePath(QStringLiteral("profile"));
    QStringList args{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
    };
    args << Filter << QStringLiteral("--convert-to") << Kind << QStringLiteral("--outdir") << OutDir << In;
    QProcess p;
    p.setProgram(Program);
    p.setArguments(args);
    p.setWorkingDirectory(WorkDir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own: the starter script hands over to the office's
    // own processes, and an overrun ends all of them.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start();
    if (!p.waitForStarted())
        return TSheetConversion::Failed;
    const qint64 pid = p.processId();
    if (!p.waitForFinished(SheetTimeout())) {
        if (pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        p.kill();
        p.waitForFinished(5000);
        return TSheetConversion::Failed;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return TSheetConversion::Failed;
    const QString produced = QDir(OutDir).filePath(QFileInfo(In).completeBaseName() + u'.' + Kind);
    const QFileInfo out(produced);
    if (!out.isFile() || out.size() == 0)
        return TSheetConversion::NoFile;
    *Out = produced;
    return TSheetConversion::Done;
}

// The flat document with no width of its own on any column: the program
// then gives every column the sheet's standard width.
bool SheetUnfitColumns(const QString& FlatFile)
{
    QFile f(FlatFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString xml = QString::fromUtf8(f.readAll());
    f.close();
    static const QRegularExpression widths(
        QStringLiteral("(<style:style style:name=\"[^\"]+\" style:family=\"table-column\">\\s*"
                       "<style:table-column-properties\\b[^>]*?)\\s*style:column-width=\"[^\"]+\""));
    xml.replace(widths, QStringLiteral("\\1"));
    xml.replace(QStringLiteral("style:use-optimal-column-width=\"true\""), QStringLiteral("style:use-optimal-column-width=\"false\""));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(xml.toUtf8()) >= 0;
}

} // namespace

TSheetConversion ConvertCsvToWorkbook(const QString& CsvFile, const QString& OutDir, const QString& WorkDir,
                                      QString* Workbook, bool FitColumns)
{
    const QString program = SpreadsheetProgram();
    if (program.isEmpty())
        return TSheetConversion::NoProgram;
    // The CSV import's options: comma (44) between fields, double quotes
    // (34) around texts, code page 932 (the suite's encoding 60, "Japanese
    // (Windows-932)"), reading from line 1; every column in the standard
    // format, so that the program reads numbers and dates itself.
    const QStringList csvFilter{QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,60,1")};
    QString produced;
    if (FitColumns) {
        // The import fits every column to its contents.
        const TSheetConversion r = SheetConvert(program, WorkDir, csvFilter, QStringLiteral("xls"), CsvFile, OutDir, &produced);
        if (r != TSheetConversion::Done)
            return r;
    } else {
        // Through the flat document, whose column widths are put back to
        // the standard before the workbook is saved from it.
        const QString flatDir = QDir(WorkDir).filePath(QStringLiteral("flat"));
        QString flat;
        if (!QDir().mkpath(flatDir))
            return TSheetConversion::Failed;
        TSheetConversion r = SheetConvert(program, WorkDir, csvFilter, QStringLiteral("fods"), CsvFile, flatDir, &flat);
        if (r != TSheetConversion::Done)
            return r;
        if (!SheetUnfitColumns(flat))
            return TSheetConversion::Failed;
        r = SheetConvert(program, WorkDir, {}, QStringLiteral("xls"), flat, OutDir, &produced);
        if (r != TSheetConversion::Done)
            return r;
    }
    if (Workbook)
        *Workbook = produced;
    return TSheetConversion::Done;
}
