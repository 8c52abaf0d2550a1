#pragma once
// The printer layer: the installed printers (CUPS through QPrinterInfo),
// the default printer, a device mode with the fields the programs read and
// write, and the global printer object that prints documents page by page
// onto a QPrinter, or into a PDF file through QPdfWriter.
//
// Tests (and machines without CUPS queues) can install their own printer
// list with SetPrinterListFunc; such a printer has no queue, so a document
// on it goes to the output file only. A machine without any CUPS queue
// also takes the names in QB_FILE_PRINTERS (separated by ";") as such
// printers (a desktop walk on a display without a print server).
#include "platform/vcl/Graphics.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class TPdfSpool;
class QPainter;
class QPrinter;

enum class TPrinterOrientation { poPortrait, poLandscape };
constexpr TPrinterOrientation poPortrait = TPrinterOrientation::poPortrait;
constexpr TPrinterOrientation poLandscape = TPrinterOrientation::poLandscape;

// Field flags of a device mode: which fields the printer offers.
constexpr unsigned DM_ORIENTATION = 0x00000001;
constexpr unsigned DM_PAPERSIZE = 0x00000002;
constexpr unsigned DM_PAPERLENGTH = 0x00000004;
constexpr unsigned DM_PAPERWIDTH = 0x00000008;
constexpr unsigned DM_COPIES = 0x00000100;
constexpr unsigned DM_DEFAULTSOURCE = 0x00000200;
constexpr unsigned DM_PRINTQUALITY = 0x00000400;
constexpr unsigned DM_COLOR = 0x00000800;
constexpr unsigned DM_DUPLEX = 0x00001000;
constexpr unsigned DM_YRESOLUTION = 0x00002000;
constexpr unsigned DM_COLLATE = 0x00008000;
constexpr unsigned DM_FORMNAME = 0x00010000;

constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;
constexpr int DMCOLOR_MONOCHROME = 1;
constexpr int DMCOLOR_COLOR = 2;
constexpr int DMDUP_SIMPLEX = 1;
constexpr int DMDUP_VERTICAL = 2;

// The settings of one printer as the programs see them. Paper width and
// length are in tenths of a millimetre.
struct TDevMode {
    QString dmDeviceName;
    unsigned dmFields = 0;
    int dmOrientation = DMORIENT_PORTRAIT;
    int dmPaperSize = 9;
    int dmPaperLength = 0;
    int dmPaperWidth = 0;
    int dmCopies = 1;
    int dmDefaultSource = 0;
    int dmPrintQuality = 0;
    int dmColor = DMCOLOR_MONOCHROME;
    int dmDuplex = DMDUP_SIMPLEX;
    int dmYResolution = 0;
    int dmCollate = 0;
    QString dmFormName;
    bool operator==(const TDevMode&) const = default;
};

// What the layer knows of one installed printer.
struct TPrinterDescription {
    QString Name;
    QString Driver;       // the driver's (make and model) name
    QString Port;         // the queue's device URI or location
    bool IsDefault = false;
    bool HasQueue = false; // a CUPS queue: documents can go to it
    int Resolution = 600;  // pixels per inch
    QList<int> PaperCodes; // supported paper codes (DC_PAPERS)
    QList<int> BinCodes;   // supported bin codes
    bool Color = false;
    bool Duplex = false;
    int MaxCopies = 999;
    TDevMode DevMode;      // its default settings
};

// The installed printers: QPrinterInfo's list unless replaced.
QList<TPrinterDescription> GetInstalledPrinters();
// The names of GetInstalledPrinters, in its order.
QStringList GetInstalledPrinterNames();
// Replaces the list (nullptr: back to QPrinterInfo).
void SetPrinterListFunc(std::function<QList<TPrinterDescription>()> Func);
// The default printer's name, empty without printers.
QString GetDefaultPrinterName();

// The global printer object.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The printer list is read when the object is created and again by
    // Refresh.
    void Refresh();
    QStringList Printers() const;
    // -1 selects the default printer (index of the default, or -1 without
    // printers). Selecting takes the printer's default device mode.
    int PrinterIndex() const { return FIndex; }
    void SetPrinterIndex(int Value);
    const TPrinterDescription* Current() const;
    // The printer of Index (of Printers) is an installed one without a
    // queue: a document on it goes nowhere unless a file is named for it.
    // Without Index: the current printer.
    bool WritesFilesOnly(int Index) const;
    bool WritesFilesOnly() const { return WritesFilesOnly(FIndex); }

    // Device, driver and port of the current printer and its device mode.
    void GetPrinter(QString& Device, QString& Driver, QString& Port, TDevMode& Mode) const;
    // Selects the printer named Device (the current one when not found)
    // and takes Mode as its device mode; without Mode the printer's own
    // default mode.
    void SetPrinter(const QString& Device, const QString& Driver, const QString& Port, const TDevMode* Mode);
    TDevMode& DevMode() { return FDevMode; }

    // Capabilities of the current printer (device pixels, pixels per inch).
    int PixelsPerX() const;
    int PixelsPerY() const;
    QSize PhysicalPageSize() const;  // the paper as set, device pixels
    QPoint PrintingOffset() const;   // unprintable left/top margin
    int PageWidth() const;           // printable width, device pixels
    int PageHeight() const;
    QList<int> PaperCodes() const;
    QList<int> BinCodes() const;
    TPrinterOrientation Orientation() const;

    // Documents. With OutputFileName set the document is written as a PDF
    // file there (QPdfWriter); otherwise it goes to the printer's queue
    // (QPrinter). BeginDoc leaves Printing false when the output does not
    // start (a printer without a queue and no OutputFileName, a queue or
    // file the painter cannot begin on), with the reason in LastError.
    //
    // A PDF is made in memory and put in place whole when the document
    // ends (a temporary file beside it, renamed over the old one): a
    // document that cannot be written, or that is aborted, leaves the file
    // that was there as it was. EndDoc answers false when the file could
    // not be written (the reason in LastError).
    QString Title;
    QString OutputFileName;
    void BeginDoc();
    void NewPage();
    bool EndDoc();
    void Abort();
    const QString& LastError() const { return FLastError; }
    bool Printing() const { return FPrinting; }
    // Printing into a PDF file (OutputFileName), not to a queue.
    bool PrintingToFile() const { return FPrinting && FDevice != nullptr; }
    bool Aborted() const { return FAborted; }
    int PageNumber() const { return FPageNumber; }
    TCanvas* Canvas() { return &FCanvas; }

    // The QPrinter set up from the current printer and device mode (for the
    // print dialogs); owned by the object.
    QPrinter* QtPrinter();

private:
    QList<TPrinterDescription> FPrinters;
    int FIndex = -1;
    TDevMode FDevMode;
    bool FPrinting = false;
    bool FAborted = false;
    int FPageNumber = 0;
    TCanvas FCanvas;
    QString FLastError;
    // The PDF in the making; outlives the writer that fills it.
    std::unique_ptr<TPdfSpool> FPdfSpool;
    std::unique_ptr<QPagedPaintDevice> FDevice;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<QPrinter> FQtPrinter;
    void SetupDevice(QPagedPaintDevice& Device) const;
};

// The process-wide printer object (created on first use).
TPrinter* Printer();
// Puts P in place of the global object (nullptr frees it); answers the
// object that was there, which the caller then owns.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> P);
