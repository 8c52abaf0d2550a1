#pragma once
// The report printer of the report engine and what stands around it:
//
// - TssQRPrinter: one per report operation. The report run calls BeginDoc,
//   NewPage for every page (the first one too), EndDoc (or AbortDoc), and
//   draws on Canvas() with positions in tenths of a millimetre turned into
//   device units by XPos/YPos/XSize/YSize (and XLeng/YLeng for line widths
//   and fonts, given in 96-dpi pixels). Pages go into the page store
//   (qrdMetafile, qrdQRPfile) or straight onto the printer (qrdPrinter).
// - TPrinterSettings: reads the printer's capabilities and writes the
//   wanted paper, bin, copies, orientation and collation into its device
//   mode (ApplySettings).
// - TssQRPrinterSettings: the report's persistent printer settings, copied
//   into its report printer by ApplySettings.
// - TssQRPageList over TssQRStream: the page store. Pages are recorded as
//   QPicture (TMetafile); the stream stays in memory up to its limit and
//   then moves to a temporary file in the user's temporary folder, which
//   is deleted with the stream. The same bytes are the page file (".QRP")
//   that the preview saves and loads.
// - TssQRCompress: the splay-tree coder of one stored page.
#include "platform/print/Metafile.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Streams.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/WatchPtr.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QPair>
#include <QRecursiveMutex>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class QTemporaryFile;
class QFile;
class TssQRPrinter;
class TssQRExportFilter;

// ---- errors ----

// "Illegal call to NewPage", "QRPrinter not ready".
class EQRError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EQRError"); }
};
// No output file name left.
class EQRPrinter : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EQRPrinter"); }
};

// ---- enumerations ----

enum class TssQRPrinterDestination : std::uint8_t { qrdMetafile, qrdPrinter, qrdQRPfile };
constexpr TssQRPrinterDestination qrdMetafile = TssQRPrinterDestination::qrdMetafile;
constexpr TssQRPrinterDestination qrdPrinter = TssQRPrinterDestination::qrdPrinter;
constexpr TssQRPrinterDestination qrdQRPfile = TssQRPrinterDestination::qrdQRPfile;

enum class TssQRPrinterStatus : std::uint8_t { mpReady, mpBusy, mpFinished };
constexpr TssQRPrinterStatus mpReady = TssQRPrinterStatus::mpReady;
constexpr TssQRPrinterStatus mpBusy = TssQRPrinterStatus::mpBusy;
constexpr TssQRPrinterStatus mpFinished = TssQRPrinterStatus::mpFinished;

enum class TssQRPrinterStatus2 : std::uint8_t { mpOther, mpPreview, mpPrint };
constexpr TssQRPrinterStatus2 mpOther = TssQRPrinterStatus2::mpOther;
constexpr TssQRPrinterStatus2 mpPreview = TssQRPrinterStatus2::mpPreview;
constexpr TssQRPrinterStatus2 mpPrint = TssQRPrinterStatus2::mpPrint;

enum class TssPrintColor : std::uint8_t { pcMonochrome, pcColor, pcOther };
enum class TssQRPrintDlgKind : std::uint8_t { qrNormal, qrTask };
// Where one report stands in a PDF output of several reports.
enum class TJobStatus : std::uint8_t { jsMultiStart, jsMultiContinue, jsMultiEnd, jsSingle };
enum class TPDFPreview : std::uint8_t { ppPreviewOn, ppPreviewOff, ppPreviewDefault };

// The papers of the engine, with their Windows paper codes (PaperCode).
enum class TssQRPaperSize : std::uint8_t {
    Default, Letter, LetterSmall, Tabloid, Ledger, Legal, Statement, Executive, A3, A4, A4Small, A5,
    B4, B5, Folio, Quarto, qr10X14, qr11X17, Note, Env9, Env10, Env11, Env12, Env14, CSheet, DSheet,
    ESheet, Custom
};
constexpr int TssQRPaperSizeCount = 28;

enum class TssQRBin : std::uint8_t {
    DefaultBin, First, Upper, Lower, Middle, Manual, Envelope, EnvManual, Auto, Tractor, SmallFormat,
    LargeFormat, LargeCapacity, Cassette, Last
};
constexpr int TssQRBinCount = 15;

// The Windows paper code of a paper (0 Default, 256 Custom) and its size
// in tenths of a millimetre (0 x 0 for Default and Custom).
int PaperCode(TssQRPaperSize Size);
int PaperWidthOf(TssQRPaperSize Size);
int PaperLengthOf(TssQRPaperSize Size);
// The paper of a code: >= 256 Custom, a table code its paper, any other
// code Default.
TssQRPaperSize PaperSizeOfCode(int Code);
// The Windows bin code of a bin (0 for DefaultBin: nothing written).
int BinCode(TssQRBin Bin);

// Page ranges as typed in a print dialog: numbers and ranges separated by
// commas ("2-3,5", "4-" up to the end, "-2" from the first page). Answers
// false for text that is not such a list; Ranges gets (from, to) pairs,
// to = 0 for an open end.
bool ParsePageRanges(const QString& Text, QList<QPair<int, int>>& Ranges);
bool PageInRanges(const QList<QPair<int, int>>& Ranges, int Page);

// ---- the PDF output request ----

// The request handed to a PDF writer driver: UTF-16 texts, zero-terminated
// and zero-filled, 4608 bytes in all.
struct _PDFInput {
    char16_t OutputFileName[256];
    struct {
        char16_t Title[256];
        char16_t Author[256];
        char16_t CreationData[256];
        char16_t Creator[256];
        char16_t Producer[256];
        char16_t Subject[256];
        char16_t KeyWords[256];
        char16_t ModDate[256];
    } DocInfo;
};
static_assert(sizeof(_PDFInput) == 4608);
// The output file name of a request (empty when none).
QString PDFInputFileName(const _PDFInput& Info);
void SetPDFInputFileName(_PDFInput& Info, const QString& FileName);

// ---- printer settings of the engine ----

class TPrinterSettings : public TObject {
public:
    TPrinterSettings();
    ~TPrinterSettings() override;
    TPrinterSettings(const TPrinterSettings&) = delete;
    TPrinterSettings& operator=(const TPrinterSettings&) = delete;

    // Binds the printer (not owned) and, when at least one printer is
    // installed, reads its capabilities.
    TPrinter* Printer() const { return FPrinter; }
    void SetPrinter(TPrinter* P);
    // Reads the bound printer's capabilities again.
    void ReadCapabilities();
    // Writes paper, collation, copies, bin and orientation into the
    // printer's device mode and hands it to the printer.
    void ApplySettings();
    bool GetPaperSizeSupported(TssQRPaperSize Size) const;

    // The maker's colour-table library is not installed here: these
    // answer False (PrinterName empty) as the missing library does.
    bool CustomLUTSetting();
    bool IsLUT();
    QString PrinterName();
    bool DrvDtRestore();

    // Properties (setters with the rules of the engine).
    bool Collate() const { return FCollate; }
    void SetCollate(bool Value);
    int Copies() const { return FCopies; }
    void SetCopies(int Value);
    bool Duplex() const { return FDuplex; }
    void SetDuplex(bool Value);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value);
    // Stored without a check (the report printer's own rules).
    void SetOrientationUnchecked(TPrinterOrientation Value) { FOrientation = Value; }
    TssQRBin OutputBin() const { return FOutputBin; }
    void SetOutputBin(TssQRBin Value) { FOutputBin = Value; }
    TssQRPaperSize PaperSize() const { return FPaperSize; }
    // A supported size, Default and Custom are taken; others ignored.
    void SetPaperSize(TssQRPaperSize Value);
    void SetPaperSizeUnchecked(TssQRPaperSize Value) { FPaperSize = Value; }
    // Tenths of a millimetre: a table paper its size, Default the
    // printer's physical page, Custom the stored values.
    int PaperWidth() const;
    int PaperLength() const;
    // Only while PaperSize is Custom.
    void SetPaperWidth(int Value);
    void SetPaperLength(int Value);
    QString HardOverlay() const { return FHardOverlay; }
    void SetHardOverlay(const QString& Value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    // A driver-specific bin number kept only when the printer offers it
    // (or for remote printing); else 0.
    int UserOutputBin();
    void SetUserOutputBin(int Value);

    int PixelsPerX() const { return FPixelsPerX; }
    int PixelsPerY() const { return FPixelsPerY; }
    int TopOffset() const { return FTopOffset; }
    int LeftOffset() const { return FLeftOffset; }
    int ColorMode() const { return FColorMode; }
    int MaxExtentX() const { return 0; }
    int MaxExtentY() const { return 0; }
    int MinExtentX() const { return 0; }
    int MinExtentY() const { return 0; }
    QString Device() const { return FDeviceFile; }
    QString Driver() const { return FDriver; }
    QString Port() const { return FPort; }
    QString DeviceName() const { return FDevice; }

    // CP3000 driver options: patch before a printer run, restore after.
    void ApplyCP3000(bool NotUseTTF, bool Banding);
    void RestoreCP3000();

    bool UseSkyRemote = false;
    int SvPixelsPerYRemote = 0;
    // The saved device mode of remote printing (not owned).
    const TDevMode* SvDevmodeRemote = nullptr;

private:
    TPrinter* FPrinter = nullptr;
    QString FDevice, FDriver, FPort, FDeviceFile;
    bool FCollate = false;
    QString FHardOverlay;
    int FCopies = 1;
    bool FDuplex = false;
    TPrinterOrientation FOrientation = poPortrait;
    TssQRBin FOutputBin = TssQRBin::First;
    TssQRPaperSize FPaperSize = TssQRPaperSize::A4;
    std::array<bool, TssQRPaperSizeCount> FSupported{};
    int FPaperWidth = 0;
    int FPaperLength = 0;
    int FPixelsPerX = kScreenPixelsPerInch;
    int FPixelsPerY = kScreenPixelsPerInch;
    int FTopOffset = 0;
    int FLeftOffset = 0;
    int FColorMode = 1;
    int FUserOutputBin = 0;
    unsigned FFields = 0;
    bool FCP3000Saved = false;
    TDevMode FCP3000Mode;
    QString FTitle;
};

// The report's persistent printer settings.
class TssQRPrinterSettings : public TObject {
public:
    bool Collate = false;
    QString HardOverlay;
    // A device mode chosen in a print dialog (none: nullptr).
    std::shared_ptr<TDevMode> DevMode;
    bool UseSkyRemote = false;
    int SvPrtIdxForSkyRemote = -1;
    bool DoSetRemotePrinterInfo = false;
    short SrpiSaveFlag = 0;
    QString SrpiFolderPath;
    QString SrpiFileName;
    short SrpiOptionFlag = 0;
    short SrpiFontAll = 0;
    bool DoSetRemoteServer = false;
    QString SrsdsFolderPath;
    QString SrsdsFileName;
    short SrsdsFontAll = 0;
    int UserOutputBinSkyRemote = 0;
    std::shared_ptr<TDevMode> SvDevmodeRemote;
    int SvPixelsPerYRemote = 0;
    int Copies = 1;
    bool Duplex = false;
    int FirstPage = 0;
    int LastPage = 0;
    TPrinterOrientation Orientation = poPortrait;
    TssQRBin OutputBin = TssQRBin::DefaultBin;
    TssQRPaperSize PaperSize = TssQRPaperSize::Letter;
    int PrinterIndex = -1;
    QString Title;
    _PDFInput PDFInfo{};
    QString OutputFileName;

    // Sets the printer's PrinterIndex, PaperSize, Collate, HardOverlay,
    // Copies, Duplex, Orientation, OutputBin, Title and the remote-print
    // values, in this order.
    void ApplySettings(TssQRPrinter* APrinter) const;
};

// Hands out the global printer, selected again when the default printer's
// name changed since the last call.
TPrinter* GetRefreshedPrinter();

// ---- page stream, coder and page list ----

class TssQRStream : public TStream {
public:
    // In memory until it grows beyond MemoryLimit bytes.
    explicit TssQRStream(int MemoryLimit);
    // Opens an existing page file read-only; never spills.
    static std::unique_ptr<TssQRStream> CreateFromFile(const QString& Filename);
    ~TssQRStream() override;

    int Read(void* Buffer, int Count) override;
    int Write(const void* Buffer, int Count) override;
    using TStream::Seek;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Size() override;

    void LockStream() { FLock.lock(); }
    void UnlockStream() { FLock.unlock(); }
    // Copies the whole stream in blocks of 10240 bytes.
    void SaveToStream(TStream& AStream);
    bool InMemory() const { return FInMemory; }
    // A page file opened for reading.
    bool ReadOnly() const { return FFile != nullptr; }
    // The temporary file once the stream spilled (empty before).
    QString TempFileName() const;
    int MemoryLimit() const { return FMemoryLimit; }

private:
    TssQRStream() = default;
    QRecursiveMutex FLock;
    bool FInMemory = true;
    int FMemoryLimit = 0;
    std::unique_ptr<TMemoryStream> FMemory;
    std::unique_ptr<QTemporaryFile> FTempFile;
    std::unique_ptr<QFile> FFile;  // a loaded page file, read-only
    QFile* File() const;
    void MoveToFile();
};

class TssQRCompress {
public:
    // CompressData: true to write coded bytes into aStream, false to read.
    // A reading coder takes at most ReadLimit bytes (a negative limit: up to
    // the end of the stream).
    TssQRCompress(TStream* aStream, bool CompressData, std::int64_t ReadLimit = -1);
    // The writing coder writes its last partial byte.
    ~TssQRCompress();
    TssQRCompress(const TssQRCompress&) = delete;
    TssQRCompress& operator=(const TssQRCompress&) = delete;
    void Compress(std::uint8_t Plain);
    // False when the coded data ended before the byte was whole.
    bool Expand(std::uint8_t& Expanded);

private:
    TStream* FStream;
    bool FCompressFlag;
    int FBitPos;
    std::uint16_t FCurByte = 0;
    std::int64_t FReadLeft;
    bool FEnded = false;
    std::array<std::uint16_t, 256> Left{};
    std::array<std::uint16_t, 256> Right{};
    std::array<std::uint8_t, 513> Up{};
    void Splay(std::uint8_t Plain);
    void PutBit(bool Bit);
    bool GetBit();
};

// Byte positions of the page file header.
constexpr int QRP_HEADER_SIZE = 128;
constexpr std::uint16_t QRP_FORMAT = 3;
constexpr std::uint16_t QRP_VERSION = 210;

class TssQRPageList : public TObject {
public:
    TssQRPageList() = default;
    ~TssQRPageList() override;

    void AddPage(const TMetafile& aMetafile);
    // A new metafile of the page, nullptr for a page above PageCount (or
    // below 1) or a page that cannot be read (LastError says why).
    std::unique_ptr<TMetafile> GetPage(int PageNumber);
    void Clear();
    void Finish();
    // Opens a page file as the stream (owned by the list from then on),
    // reads its header and checks that every page record lies within the
    // file. False when it is not a whole page file (LastError says why).
    bool LoadFromFile(const QString& Filename);
    // Why the last LoadFromFile or GetPage failed; empty after success.
    QString LastError() const { return FLastError; }
    bool SaveToFile(const QString& Filename);
    void LockList() { FLock.lock(); }
    void UnlockList() { FLock.unlock(); }

    bool Compression = false;
    int PageCount() const { return FPageCount; }
    std::uint16_t QRVersion() const { return FQRVersion; }
    // The stream belongs to its owner (the report printer); a stream
    // opened by LoadFromFile belongs to the list.
    TssQRStream* Stream() const { return FStream; }
    void SetStream(TssQRStream* Value);

private:
    QRecursiveMutex FLock;
    int FPageCount = 0;
    std::uint16_t FQRVersion = 0;
    TssQRStream* FStream = nullptr;
    std::unique_ptr<TssQRStream> FOwnStream;
    QString FFileName;
    QString FLastError;
    void WriteHeader();
    bool SeekToPage(int PageNumber);
    bool CheckPages();
    bool Damaged(int PageNumber, const QString& Why);
};

// ---- the report printer ----

// Messages posted to MessageReceiver as TssQRMessageEvent (event type
// QEvent::User + the message number, WParam the value).
constexpr int CM_QRPROGRESSUPDATE = 1024;  // WM_USER: Progress
constexpr int CM_QRPAGEAVAILABLE = 1025;   // WM_USER + 1: AvailablePages

class TssQRMessageEvent : public QEvent {
public:
    TssQRMessageEvent(int AMsg, int AWParam)
        : QEvent(QEvent::Type(QEvent::User + AMsg)), Msg(AMsg), WParam(AWParam) {}
    int Msg;
    int WParam;
};

// A window that shows a print run's progress and stays on top of every
// window: it steps aside while the run asks or tells the user something.
void MarkPrintProgressWindow(QWidget* Window);
bool IsPrintProgressWindow(const QWidget* Window);

// Windows that show its pages hold it in a TWatchPtr: a report may free its
// printer while a preview of it is still open, and the other way round.
class TssQRPrinter : public TObject, public TWatchable {
public:
    TssQRPrinter();
    ~TssQRPrinter() override;
    TssQRPrinter(const TssQRPrinter&) = delete;
    TssQRPrinter& operator=(const TssQRPrinter&) = delete;

    // ---- a run ----
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void AbortDoc();
    void Cancel();
    void Cleanup();

    // The canvas of the current page (nullptr outside a page). A page that
    // goes nowhere (outside the page range, or a printer that did not
    // start) still has one: it records into a page that is thrown away.
    TCanvas* Canvas() const { return FCanvas; }

    // ---- stored pages ----
    // A new metafile of stored page Value (caller owns it); nullptr when
    // Status is mpReady or Value lies outside 1..PageCount.
    std::unique_ptr<TMetafile> GetPage(int Value);
    void AddPage(const TMetafile& aMetafile);
    // The page store (for the preview); its stream while a stored run or a
    // loaded file exists.
    TssQRPageList* PageList() const { return FPageList.get(); }
    // The metafile of the page selected by PageNumber (owned here).
    TMetafile* Page() const { return FPage.get(); }

    // Sends the stored pages (those in FirstPage..LastPage and PageRanges)
    // to the printer, or with OutputFileName (or a PDF request) into that
    // PDF file, which needs no installed printer. Copies and collation go
    // with the printer's settings.
    void Print();
    void Preview();
    void PrintSetup(int& Return);
    void ExportToFilter(TssQRExportFilter* aFilter);
    void PrintToQRPfile(const QString& FileName);
    void Save(const QString& Filename);
    // Opens a saved page file; a file that is not a whole page file raises
    // EQRError with the reason (no pages are then loaded).
    void Load(const QString& Filename);

    // ---- units: tenths of a millimetre to device units ----
    int XPos(double Value) const;
    int YPos(double Value) const;
    int XSize(double Value) const;
    int YSize(double Value) const;
    // Line widths and fonts: 96-dpi pixels to device units.
    int XLeng(double Value) const;
    int YLeng(double Value) const;
    // The paper as laid out, tenths of a millimetre (swapped in landscape).
    int PaperWidthValue() const;
    int PaperLengthValue() const;
    // The page in device pixels at the run's factors (printer or screen
    // resolution); and at any resolution (96: the screen page).
    int PageWidthPixels() const { return XSize(PaperWidthValue()); }
    int PageHeightPixels() const { return YSize(PaperLengthValue()); }
    int PageWidthAt(int PixelsPerInch) const;
    int PageHeightAt(int PixelsPerInch) const;

    // ---- state ----
    TssQRPrinterDestination Destination = qrdMetafile;
    TssQRPrinterStatus Status() const { return FStatus; }
    TssQRPrinterStatus2 Status2 = mpOther;
    int PageNumber() const { return FPageNumber; }
    void SetPageNumber(int Value);
    int PageCount() const { return FPageCount; }
    int AvailablePages() const { return FAvailablePages; }
    void SetAvailablePages(int Value);
    int Progress() const { return FProgress; }
    void SetProgress(int Value);
    int FirstPage = 0;
    int LastPage = 0;
    // Further page ranges as typed in a print dialog ("2-3,5"; empty: all
    // pages within FirstPage..LastPage).
    QString PageRanges;
    // Whether page Page (from 1) goes to the printer.
    bool InPageRange(int Page) const;
    QString Title;
    bool Cancelled() const { return FCancelled; }
    // The window told of new pages and progress (through
    // OnMessage when assigned).
    // Guarded: the window may close first.
    QPointer<QWidget> MessageReceiver;
    std::function<void(int Msg, int WParam)> OnMessage;
    bool ShowingPreview() const { return FShowingPreview; }
    void SetShowingPreview(bool Value);
    bool PrinterOK() const { return FPrinterOK; }
    bool Compression = false;

    double XFactor() const { return FXFactor; }
    double YFactor() const { return FYFactor; }
    double LXFactor() const { return FLXFactor; }
    double LYFactor() const { return FLYFactor; }
    double LeftWaste() const { return FLeftWaste; }
    double TopWaste() const { return FTopWaste; }

    // ---- printer settings (forwarded to PrinterSettings()) ----
    TPrinterSettings* PrinterSettings() const { return FPrinterSettings.get(); }
    TssQRPaperSize PaperSize() const;
    void SetPaperSize(TssQRPaperSize Value);
    int PaperWidth() const;
    void SetPaperWidth(int Value);
    int PaperLength() const;
    void SetPaperLength(int Value);
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation Value);
    TssQRBin OutputBin() const;
    void SetOutputBin(TssQRBin Value);
    int Copies() const;
    void SetCopies(int Value);
    bool Collate() const;
    void SetCollate(bool Value);
    bool Duplex() const;
    void SetDuplex(bool Value);
    QString HardOverlay() const;
    void SetHardOverlay(const QString& Value);
    int PrinterIndex() const;
    void SetPrinterIndex(int Value);
    QString Driver() const;
    TssPrintColor PrintColor() const;

    bool Scaling = false;
    TssQRPaperSize ScalingPaperSize = TssQRPaperSize::A4;
    TssQRBin ScalingOutputBin = TssQRBin::DefaultBin;
    double ScaleLeft = 0;
    double ScaleTop = 0;
    double ScaleRight = 0;
    double ScaleBottom = 0;
    // A device mode chosen in a print dialog; BeginDoc uses it when set.
    std::shared_ptr<TDevMode> DevMode;
    TssQRPrintDlgKind PrintDlgKind = TssQRPrintDlgKind::qrNormal;
    bool EnablePrintBtn = true;
    bool EnablePrintSetupBtn = true;
    bool EnableLoadBtn = true;
    bool EnableSaveBtn = true;
    bool EnableLargeCaption = true;
    bool UseDoubleBufferedPreview = false;
    bool PrinterResolutionPreview() const { return FPrinterResolutionPreview; }
    // Can only be switched on, and only with an installed printer.
    void SetPrinterResolutionPreview(bool Value);
    bool UseCustomLUT = false;
    bool CP3000NotUseTTF = false;
    bool CP3000Banding = false;
    // Print into this file (a PDF file here) instead of the printer.
    QString OutputFileName;
    // Whose screen proposes the file of a printer that only writes files
    // (the report printing; its owners lead to the screen).
    TComponent* FileOwner = nullptr;
    // The PDF output request; owned by the report's printer settings.
    const _PDFInput* PDFInfo = nullptr;
    // PDF output through the PDF writer: the pages go into SkyPDFFileName.
    bool UseSkyPDFPrint = false;
    QString SkyPDFFileName;
    TJobStatus SkyPDFJobStatus = TJobStatus::jsSingle;
    TPDFPreview SkyPDFPreview = TPDFPreview::ppPreviewDefault;
    short SkyPDFResolution = -32768;
    bool UseSkyRemote = false;
    int SvPrtIdxForSkyRemote = -1;
    bool DoSetRemotePrinterInfo = false;
    short SrpiSaveFlag = 0;
    QString SrpiFolderPath;
    QString SrpiFileName;
    short SrpiOptionFlag = 0;
    short SrpiFontAll = 0;
    bool DoSetRemoteServer = false;
    QString SrsdsFolderPath;
    QString SrsdsFileName;
    short SrsdsFontAll = 0;
    int UserOutputBinSkyRemote = 0;
    std::shared_ptr<TDevMode> SvDevmodeRemote;
    int SvPixelsPerYRemote = 0;

    bool IsLUT();
    QString PrinterName();
    bool UserBinSetting(int Value);
    bool DrvDtRestore();

    // ---- events ----
    TNotifyEvent AfterPrint;
    TNotifyEvent AfterPreview;
    TNotifyEvent CancelPrint;
    TNotifyEvent OnPreview;
    std::function<void()> OnGenerateToPrinter;
    std::function<void(TssQRExportFilter* aFilter)> OnExportToFilter;
    std::function<void(int& Return)> OnPrintSetup;
    std::function<void(const QString& FileName)> OnPrintToQRPfile;
    // Shows the standard preview window on this printer (installed by the
    // preview unit; nothing happens while it is not).
    static std::function<void(TssQRPrinter* Printer)> StandardPreviewFunc;
    // Shows a message of the printer ("現在印刷中です..." and the
    // remote-print warning); default: a message box.
    static std::function<void(const QString& Text)> MessageFunc;
    // Shows a message of a print run (through MessageFunc when set), with
    // the run's progress window out of its way.
    static void ShowMessage(const QString& Text);

    // The generated output file name of the output-file settings (empty
    // when output files are not set up); raises EQRPrinter when every
    // number is taken.
    static QString GenerateOutputFileName();
    // With UseSkyPDFPrint the reports of one PDF file (SkyPDFJobStatus
    // jsMultiStart, jsMultiContinue ..., jsMultiEnd) go into one document,
    // held open between them. This ends a held document now (a bracket
    // whose last report never came).
    static void EndHeldPdfJob();

private:
    std::unique_ptr<TPrinterSettings> FPrinterSettings;
    std::unique_ptr<TssQRPageList> FPageList;
    std::unique_ptr<TssQRStream> FStream;
    std::unique_ptr<TMetafile> FPage;
    // The page being drawn when it is recorded (stored runs and
    // out-of-range printer pages) and its canvas.
    std::unique_ptr<TMetafile> FPageMetafile;
    std::unique_ptr<TMetafileCanvas> FMetafileCanvas;
    // A scaled printer page is drawn straight onto the output through a
    // canvas of its own, whose painter maps the page's pixels onto the
    // scaled rectangle until the page ends.
    std::unique_ptr<TCanvas> FScaledCanvas;
    TCanvas* FCanvas = nullptr;
    TssQRPrinterStatus FStatus = mpReady;
    int FPageNumber = 0;
    int FPageCount = 0;
    int FAvailablePages = 0;
    int FProgress = 0;
    bool FCancelled = false;
    bool FShowingPreview = false;
    bool FPrinterOK = false;
    bool FPrinterResolutionPreview = false;
    double FXFactor = 1.0, FYFactor = 1.0, FLXFactor = 1.0, FLYFactor = 1.0;
    double FLeftWaste = 0, FTopWaste = 0;
    bool FScaleAdjusted = false;
    bool FLUTSet = false;
    QString FSavedOutputFileName;
    // Direct output: a document of the printer layer of its own (file or
    // PDF output), used instead of the global printer's.
    std::unique_ptr<TPrinter> FDirect;
    // The printer output has a page drawn on it (the next page starts a
    // new sheet).
    bool FPrinterPageUsed = false;

    // The user asked to open the file written for a printer that only
    // writes files once it is written.
    bool FOpenWrittenFile = false;
    // Where the job goes to a printer that only writes files and no file is
    // named for it, the user is asked for the file (the PDF file question
    // with the printing screen's proposal) and the job goes into it as a
    // PDF. False when the user cancelled: the run is cancelled, with no
    // message.
    bool AskFileOfFilePrinter();

    TPrinter* GlobalPrinter() const;
    // The output pages go to: direct output when open, else the printer.
    TPrinter* OutputPrinter() const;
    bool OutputPrinting() const;
    bool HasDirectOutputRequest() const;
    void SetFactors(bool AtPrinter);
    void CreatePageMetafile();
    void DiscardPageMetafile();
    void StretchPageOnPrinter();
    // The rectangle of the output a scaled page is laid onto.
    QRectF ScaledPageRect();
    void BeginScaledPage();
    // Ends the scaled page (the output's painter back as it was); false
    // when none was begun.
    bool EndScaledPage();
    void StartPrinterPage();
    bool OpenOutput();
    bool OpenDirectOutput();
    void EndOutput(bool Abort);
    void WriteOutputLog();
    void Post(int Msg, int WParam);
};
