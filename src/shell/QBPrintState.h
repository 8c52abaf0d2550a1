#pragma once
// The program-wide state of report output: the preview mark, the PDF
// bracket (several reports into one PDF file between
// TFMWGPR_001::BeginPdfOutput and EndPdfOutput), the printer checks before
// a print, and the few printer settings the screens make.
//
// The report engine comes later; what it answers (whether a report prints,
// the overlay colour of a report) is reached through settable functions
// whose default answers as "no report".
#include "platform/vcl/Graphics.h"

#include <QString>
#include <QStringList>
#include <functional>

class TComponent;
class TObject;

// ---- preview ----

// While the mark is set, the print route previews instead of printing.
void BeginPreview();
void EndPreview();
bool IsPreviewMode();

// The preview mark for one output: set while the object lives.
class TPreviewMark {
public:
    TPreviewMark() { BeginPreview(); }
    ~TPreviewMark() { EndPreview(); }
    TPreviewMark(const TPreviewMark&) = delete;
    TPreviewMark& operator=(const TPreviewMark&) = delete;
};

// ---- the PDF bracket ----

// Where a report stands in the PDF output: the only one, the first of
// several (before it was counted), one between, the last.
enum TPdfReportPosition { jsSingle, jsMultiStart, jsMultiContinue, jsMultiEnd };

// Starts (FileName: the output file) and ends the PDF output state; the
// screens use TFMWGPR_001::BeginPdfOutput/EndPdfOutput, which also choose
// a name and open the written file.
void BeginPdfOutputState(const QString& FileName);
void EndPdfOutputState();
bool IsPdfOutputMode();
QString GetPdfFileName();
void SetPdfFileName(const QString& FileName);
// The number of reports the output will hold (1 when not set). Sets the
// count of reports written back to 0.
void SetPdfReportCount(int Count);
int GetPdfReportCount();
// jsSingle when the output holds one report (or no PDF output runs); else
// jsMultiStart before the first report was counted (its file is asked for
// once), jsMultiContinue while fewer than all but one were counted,
// jsMultiEnd for the last. A file whose last counted report never came is
// finished when the output ends.
TPdfReportPosition GetPdfReportPosition();
// Counts one more report written.
void IncPdfReportIndex();
int GetPdfReportIndex();
// What ends the output's file when its last counted report never came (the
// report engine installs it).
void SetPdfOutputEndFunc(std::function<void()> Func);
// 0: open the written file at the end; 1: do not.
int GetPdfOutputState();
void SetPdfOutputState(int State);
// The file of the output was asked for before the output began (so that
// a document is recorded only once its file is known): the next report
// that would ask writes into GetPdfFileName() without asking. Taking the
// mark clears it; the output's start and end clear it too.
void SetPdfFileAsked(bool Asked);
bool TakePdfFileAsked();

// The file that a printer which only writes files proposes for the
// documents printed while the object lives: the name the screen's PDF
// output gives the same document. Without one the printing screen's
// caption names the file (ProposedPdfOutputFileName).
class TFilePrinterFileName {
public:
    explicit TFilePrinterFileName(const QString& FileName);
    ~TFilePrinterFileName();
    TFilePrinterFileName(const TFilePrinterFileName&) = delete;
    TFilePrinterFileName& operator=(const TFilePrinterFileName&) = delete;

private:
    QString FOuter;
};
QString GetFilePrinterFileName();

// The notice on PDF files that the cloud edition shows before a PDF output
// starts (filled in with the cloud's notices; none by default).
void SetCloudPdfNoticeFunc(std::function<void()> Func);
void ShowCloudPdfNotice();

// Our PDF writer is part of the program: always available.
bool IsPdfWriterAvailable();
// The writer's default output folder (the documents folder).
QString GetPdfWriterDefaultFolder();
// False under a terminal server or on a server system.
bool IsPdfOpenAllowed();
// Opens a written file for the user (replaceable: tests never open); where
// nothing on this computer opens it, the user is told where it was saved.
void SetPdfOpenFunc(std::function<void(const QString& FileName)> Func);
void OpenPdfFile(const QString& FileName);
// A document printed into a PDF file instead of on a printer: the file
// "<PdfDocumentBaseName(BaseName)><yyyyMMddHHmmss>.pdf" (shell/QBPdfNames.h;
// the PDF file question adds the stamp) in the PDF folder remembered under
// SubKey (the save dialog lets the user change it), Print run inside the
// PDF output state. True only when Print succeeded and the file is there,
// so that a caller records a document as issued only then; the folder is
// remembered and the file opened when the user asked for it.
bool PrintToPdfFile(const QString& SubKey, const QString& BaseName, const std::function<bool()>& Print);

// ---- printers ----

// The names of the installed printers (QPrinterInfo, replaceable for
// tests) and the current one (the default printer unless selected).
void SetPrinterNamesFunc(std::function<QStringList()> Func);
QStringList GetPrinterNames();
QString GetCurrentPrinterName();
// Printer: the printer's name; Index: out, its index in GetPrinterNames
// (-1 when absent). Answers whether it was selected.
bool SelectPrinter(const QString& Printer, int& Index);
// On: the next report starts from the printer's own settings.
void SetPrinterReset(bool On);
bool IsPrinterReset();

// True in the demo environment. Refuses the remote-print driver as the
// current printer while no PDF output runs, and refuses when the driver is
// missing; each refusal shows its message.
bool CheckRemotePrinter();
// True at once in the demo environment; otherwise waits until the number
// of printers stops changing ([Control] "WAIT_PRINTER" ms a round, default
// 3000, at most 100 rounds); False with a message when it never settled.
bool WaitForPrinterDriver();
// The pause between two rounds of WaitForPrinterDriver (tests shorten it).
void SetPrinterWaitFunc(std::function<void(int ms)> Func);

// ---- the report engine's answers (the program installs them at its start) ----

// Whether a report owned by Owner prints (Owner nullptr: any report).
std::function<bool(TComponent* Owner)> SetReportPrintingFunc(std::function<bool(TComponent* Owner)> Func);
bool IsReportPrinting(TComponent* Owner);
// Report: the report form; Printable: whether the overlay is printed (else
// shown only); Colour: the overlay colour.
std::function<void(TObject* Report, bool Printable, TColor Colour)>
SetReportOverlayColorFunc(std::function<void(TObject* Report, bool Printable, TColor Colour)> Func);
void SetReportOverlayColor(TObject* Report, bool Printable, TColor Colour);

// ---- messages ----

// Where the messages of this unit go (Text, ErrorNo: 0 for none).
void SetPrintStateMessageFunc(std::function<void(const QString& Text, int ErrorNo)> Func);

// Back to the start state (tests).
void ResetPrintState();
