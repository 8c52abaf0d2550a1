/*
 * Keeps the program-wide state of report output in one record and the replaceable functions in a
 * second, and answers the print route's questions from both. A PDF output runs as a bracket: the
 * start sets the file name and clears the counters, reports are counted while it runs, and the end
 * lets the installed end function finish an open file before the mode goes off. PrintToPdfFile
 * drives that whole path for one document. The printer half lists and selects printers and holds
 * the checks before a print, taking a replaced printer list or message function where one is
 * installed and the system's otherwise.
 */
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"

#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include "platform/print/Printers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <utility>

namespace {

// Plain values only, so that ResetPrintState can put all of them back by assigning a fresh object.
// The installed functions are kept apart for that reason and survive the reset.
struct TQBPrintStateData {
    int PreviewDepth = 0;
    bool PdfMode = false;
    // Outlives the bracket: EndPdfOutputState leaves it as it is, and the next start overwrites
    // it.
    QString PdfFileName;
    int PdfReportCount = 1;
    int PdfReportIndex = 0;
    int PdfOutputState = 0;
    bool PdfFileAsked = false;
    // Empty while no printer was chosen by name; GetCurrentPrinterName then falls back to the
    // default.
    QString CurrentPrinter;
    bool PrinterReset = false;
    QString FilePrinterFileName;
    QString PdfQuestionDocument;
};

// Built at the first call, so code that runs during static initialisation can use it too.
TQBPrintStateData& qbPrintState()
{
    static TQBPrintStateData data;
    return data;
}

// An empty function is a valid state for each of these: the callers test before calling and use
// their own default.
struct TQBPrintStateHooks {
    std::function<void(const QString&)> Open;
    std::function<QStringList()> PrinterNames;
    std::function<void(int)> Wait;
    std::function<bool(TComponent*)> ReportPrinting;
    std::function<void(TObject*, bool, TColor)> Overlay;
    std::function<void(const QString&, int)> Message;
    std::function<void()> CloudNotice;
    std::function<void()> PdfEnd;
};

TQBPrintStateHooks& qbPrintStateHooks()
{
    static TQBPrintStateHooks hooks;
    return hooks;
}

void qbPrintStateMessage(const QString& Text)
{
    if (const auto& f = qbPrintStateHooks().Message) {
        f(Text, 0);
        return;
    }
    ErrorMessage(Text);
}

// Looked for with contains(), so a printer whose name merely includes this text, with a prefix or
// suffix around it, counts as well.
const QString& qbRemotePrintName()
{
    static const QString name = QStringLiteral("SkyPDF RemotePrint");
    return name;
}

} // namespace

// ---- preview ----

void BeginPreview()
{
    ++qbPrintState().PreviewDepth;
}

void EndPreview()
{
    // Begin and end calls are counted, so an inner preview that ends leaves the outer one on:
    // depth 2 goes to 1 and the mode stays. An end without a beginning stays at 0; a negative
    // depth would swallow the next BeginPreview.
    if (qbPrintState().PreviewDepth > 0)
        --qbPrintState().PreviewDepth;
}

bool IsPreviewMode()
{
    return qbPrintState().PreviewDepth > 0;
}

// ---- the PDF bracket ----

void BeginPdfOutputState(const QString& FileName)
{
    // The mode is a flag and not a count, so brackets do not nest: a second start replaces the
    // first one's file and counters, and the first end closes the output.
    auto& s = qbPrintState();
    s.PdfMode = true;
    s.PdfFileName = FileName;
    s.PdfReportCount = 1;
    s.PdfReportIndex = 0;
    s.PdfOutputState = 0;
    s.PdfFileAsked = false;
}

void EndPdfOutputState()
{
    // A file still open for more reports is finished before anyone looks.
    if (qbPrintState().PdfMode && qbPrintStateHooks().PdfEnd)
        qbPrintStateHooks().PdfEnd();
    auto& s = qbPrintState();
    s.PdfMode = false;
    s.PdfReportCount = 1;
    s.PdfReportIndex = 0;
    s.PdfOutputState = 0;
    s.PdfFileAsked = false;
}

bool IsPdfOutputMode()
{
    return qbPrintState().PdfMode;
}

QString GetPdfFileName()
{
    return qbPrintState().PdfFileName;
}

void SetPdfFileName(const QString& FileName)
{
    qbPrintState().PdfFileName = FileName;
}

void SetPdfReportCount(int Count)
{
    // Zero and negative counts become 1, which GetPdfReportPosition answers with jsSingle. Because
    // the index restarts too, the count belongs before the first report of the output.
    qbPrintState().PdfReportCount = Count < 1 ? 1 : Count;
    qbPrintState().PdfReportIndex = 0;
}

int GetPdfReportCount()
{
    return qbPrintState().PdfReportCount;
}

TPdfReportPosition GetPdfReportPosition()
{
    // The reports of a counted output go into the one file asked for first;
    // when fewer come than counted, the output's end finishes the file.
    const auto& s = qbPrintState();
    // With a count of 3, the index values 0, 1 and 2 give start, continue and end; with a count of
    // 2 there is no continue, as 1 is already not below 2 - 1. An index past the count still
    // answers jsMultiEnd.
    if (!s.PdfMode || s.PdfReportCount <= 1)
        return jsSingle;
    if (s.PdfReportIndex <= 0)
        return jsMultiStart;
    if (s.PdfReportIndex < s.PdfReportCount - 1)
        return jsMultiContinue;
    return jsMultiEnd;
}

void SetPdfOutputEndFunc(std::function<void()> Func)
{
    qbPrintStateHooks().PdfEnd = std::move(Func);
}

void IncPdfReportIndex()
{
    ++qbPrintState().PdfReportIndex;
}

int GetPdfReportIndex()
{
    return qbPrintState().PdfReportIndex;
}

int GetPdfOutputState()
{
    return qbPrintState().PdfOutputState;
}

void SetPdfOutputState(int State)
{
    qbPrintState().PdfOutputState = State;
}

void SetPdfFileAsked(bool Asked)
{
    qbPrintState().PdfFileAsked = Asked;
}

bool TakePdfFileAsked()
{
    const bool asked = qbPrintState().PdfFileAsked;
    qbPrintState().PdfFileAsked = false;
    return asked;
}

// The outer name is saved by the initialiser, before the body overwrites it. Nested objects must
// end in reverse order of their creation, as local variables do, or an old name comes back.
TFilePrinterFileName::TFilePrinterFileName(const QString& FileName) : FOuter(qbPrintState().FilePrinterFileName)
{
    qbPrintState().FilePrinterFileName = FileName;
}

TFilePrinterFileName::~TFilePrinterFileName()
{
    qbPrintState().FilePrinterFileName = FOuter;
}

QString GetFilePrinterFileName()
{
    return qbPrintState().FilePrinterFileName;
}

TPdfQuestionDocument::TPdfQuestionDocument(const QString& Name) : FOuter(qbPrintState().PdfQuestionDocument)
{
    qbPrintState().PdfQuestionDocument = Name;
}

TPdfQuestionDocument::~TPdfQuestionDocument()
{
    qbPrintState().PdfQuestionDocument = FOuter;
}

QString GetPdfQuestionDocument()
{
    return qbPrintState().PdfQuestionDocument;
}

QString PdfFileNamePart(const QString& Text)
{
    QString s = Text.trimmed();
    // Replaces one character by one, so "A/B:C" becomes "A_B_C". Blanks inside the text stay, and
    // an empty text stays empty.
    for (QChar& c : s)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // A name of dots only would climb out of the folder.
    s.replace(QStringLiteral(".."), QStringLiteral("_"));
    return s;
}

QString PdfDocumentBaseName(const QString& Name)
{
    // Company 7 with the name "A/B" gives "007_A_B"; a code of four digits is not cut. The name is
    // filled in last, so a "%1" inside it is not taken for a placeholder.
    QString base = QStringLiteral("%1_%2").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')).arg(PdfFileNamePart(Name));
    if (IsCloudEdition())
        base += QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    return base;
}

void SetCloudPdfNoticeFunc(std::function<void()> Func)
{
    qbPrintStateHooks().CloudNotice = std::move(Func);
}

void ShowCloudPdfNotice()
{
    if (const auto& f = qbPrintStateHooks().CloudNotice)
        f();
}

bool IsPdfWriterAvailable()
{
    return true;
}

QString GetPdfWriterDefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool IsPdfOpenAllowed()
{
    return !IsMetaFrame() && !IsNTServer();
}

void SetPdfOpenFunc(std::function<void(const QString&)> Func)
{
    qbPrintStateHooks().Open = std::move(Func);
}

void OpenPdfFile(const QString& FileName)
{
    if (const auto& f = qbPrintStateHooks().Open) {
        f(FileName);
        return;
    }
    if (ShellOpen(nullptr, FileName))
        return;
    // The file is written; the user must learn that it did not open and
    // where it lies, so as to open it with a program of their own.
    const QString text = QStringLiteral("PDFファイルを開くプログラムが見つかりません。\n"
                                        "PDFファイルは次の場所に保存しました。\n") +
                         QDir::toNativeSeparators(FileName);
    // Does not go through qbPrintStateMessage, whose fallback is an error message: the output
    // itself succeeded, so this is a warning.
    if (const auto& m = qbPrintStateHooks().Message) {
        m(text, 0);
        return;
    }
    WarningMessage(text);
}

bool PrintToPdfFile(const QString& SubKey, const QString& BaseName, const std::function<bool()>& Print)
{
    // The question of the file adds the time stamp to the name it proposes.
    const QString file = QDir(GetPdfFolder(SubKey)).filePath(PdfDocumentBaseName(BaseName) + QStringLiteral(".pdf"));
    BeginPdfOutputState(file);
    bool printed = false;
    try {
        printed = Print();
    } catch (...) {
        // Without this the PDF mode would stay on after the exception, and later reports would
        // still be treated as PDF output.
        EndPdfOutputState();
        throw;
    }
    // Read back after Print, since the name can be changed through SetPdfFileName while it runs.
    // The open state must be taken before the end, which sets it back to 0, the value that means
    // "open".
    const QString written = GetPdfFileName();
    const bool open = GetPdfOutputState() == 0;
    EndPdfOutputState();
    // Tested after the bracket has ended, because the end function may be what finishes the file.
    // On failure the folder is not remembered and nothing is opened.
    if (!printed || written.isEmpty() || !QFileInfo::exists(written))
        return false;
    SavePdfFolder(SubKey, written);
    if (open && IsPdfOpenAllowed())
        OpenPdfFile(written);
    return true;
}

// ---- printers ----

void SetPrinterNamesFunc(std::function<QStringList()> Func)
{
    qbPrintStateHooks().PrinterNames = std::move(Func);
}

QStringList GetPrinterNames()
{
    if (const auto& f = qbPrintStateHooks().PrinterNames)
        return f();
    // The same printers the print dialogs list: the system's queues, or the
    // file printers where the system has none.
    return GetInstalledPrinterNames();
}

QString GetCurrentPrinterName()
{
    const auto& s = qbPrintState();
    if (!s.CurrentPrinter.isEmpty())
        return s.CurrentPrinter;
    // With a replaced list its first name stands for the default printer, so that the answer does
    // not come from the system's printers. An empty list gives an empty name.
    if (qbPrintStateHooks().PrinterNames) {
        const QStringList names = GetPrinterNames();
        return names.isEmpty() ? QString() : names.first();
    }
    return GetDefaultPrinterName();
}

bool SelectPrinter(const QString& Printer, int& Index)
{
    const QStringList names = GetPrinterNames();
    // The whole name must match, including case. When it is absent Index is -1 and the earlier
    // choice stays in force.
    Index = names.indexOf(Printer);
    if (Index < 0)
        return false;
    qbPrintState().CurrentPrinter = Printer;
    return true;
}

void SetPrinterReset(bool On)
{
    qbPrintState().PrinterReset = On;
}

bool IsPrinterReset()
{
    return qbPrintState().PrinterReset;
}

bool CheckRemotePrinter()
{
    if (IsDemoEnvironment())
        return true;
    // During a PDF output the remote driver may be the current printer, so only the search of the
    // list below applies then.
    if (GetCurrentPrinterName().contains(qbRemotePrintName()) && !IsPdfOutputMode()) {
        qbPrintStateMessage(QStringLiteral("SkyPDF RemotePrintは選択できません。\r\n印刷するプリンタをSkyPDF RemotePrint以外に変更してください。"));
        return false;
    }
    const QStringList names = GetPrinterNames();
    for (const QString& n : names)
        if (n.contains(qbRemotePrintName()))
            return true;
    qbPrintStateMessage(QStringLiteral("SkyPDF RemotePrintが見つかりません。\r\nご利用のパソコンにSkyPDF RemotePrintのドライバが登録\r\n"
                                       "されているかご確認ください。\r\nすでにドライバが登録されている場合は、他のプリンタ\r\n"
                                       "ドライバをいったん削除してください。"));
    return false;
}

void SetPrinterWaitFunc(std::function<void(int)> Func)
{
    qbPrintStateHooks().Wait = std::move(Func);
}

bool WaitForPrinterDriver()
{
    if (IsDemoEnvironment())
        return true;
    bool ok = false;
    // A missing, non-numeric or negative setting gives 3000; 0 is accepted and means no pause.
    int waitMs = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("WAIT_PRINTER")).trimmed().toInt(&ok);
    if (!ok || waitMs < 0)
        waitMs = 3000;
    // Only a printer chosen by name needs choosing again; the default one
    // follows the list by itself.
    const QString current = qbPrintState().CurrentPrinter;
    int lastCount = static_cast<int>(GetPrinterNames().size());
    bool changed = false;
    // Each round waits first and then compares only the number of printers with the round before.
    // Counts of 3, then 4, then 4 settle in the second round with changed set. At the default
    // pause, 100 rounds take 300 seconds.
    for (int round = 0; round < 100; ++round) {
        if (const auto& w = qbPrintStateHooks().Wait)
            w(waitMs);
        else
            QThread::msleep(static_cast<unsigned long>(waitMs));
        const QStringList names = GetPrinterNames();
        const int count = static_cast<int>(names.size());
        if (count == lastCount) {
            // Settled: a printer list that changed meanwhile is chosen
            // from again, so the current printer is one that exists.
            if (changed && !current.isEmpty()) {
                int index = -1;
                // A chosen printer that has gone from the list is forgotten, and
                // GetCurrentPrinterName answers with the default one from then on.
                if (!SelectPrinter(current, index))
                    qbPrintState().CurrentPrinter.clear();
            }
            return true;
        }
        changed = true;
        lastCount = count;
    }
    qbPrintStateMessage(QStringLiteral("プリンタドライバを読み込み中のため、印刷処理を中断します。\r\nしばらくしてから印刷処理を再度行ってください。"));
    return false;
}

// ---- the report engine's answers ----

std::function<bool(TComponent*)> SetReportPrintingFunc(std::function<bool(TComponent*)> Func)
{
    // Hands back the function installed before, so a caller can restore it later or pass calls on
    // to it.
    return std::exchange(qbPrintStateHooks().ReportPrinting, std::move(Func));
}

bool IsReportPrinting(TComponent* Owner)
{
    const auto& f = qbPrintStateHooks().ReportPrinting;
    return f ? f(Owner) : false;
}

std::function<void(TObject*, bool, TColor)> SetReportOverlayColorFunc(std::function<void(TObject*, bool, TColor)> Func)
{
    return std::exchange(qbPrintStateHooks().Overlay, std::move(Func));
}

void SetReportOverlayColor(TObject* Report, bool Printable, TColor Colour)
{
    if (const auto& f = qbPrintStateHooks().Overlay)
        f(Report, Printable, Colour);
}

void SetPrintStateMessageFunc(std::function<void(const QString&, int)> Func)
{
    qbPrintStateHooks().Message = std::move(Func);
}

void ResetPrintState()
{
    // The installed functions stay. A name object still alive writes its saved outer name into the
    // fresh state when it ends.
    qbPrintState() = TQBPrintStateData{};
}
