#include "platform/print/Printers.h"

#include "platform/print/PaperCodes.h"
#include "platform/print/PdfTextMap.h"
#include "platform/rtl/AtomicFile.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace {

std::function<QList<TPrinterDescription>()>& PrintListFuncRef()
{
    static std::function<QList<TPrinterDescription>()> f;
    return f;
}

// What a machine without printers answers for its page: an A4 page at the
// resolution of the PDF output, so that file output still has a device.
const TPrinterDescription& PrintNoPrinterDescription()
{
    static const TPrinterDescription d = [] {
        TPrinterDescription x;
        x.Resolution = 600;
        // Without an installed printer every page goes to a file (PDF or a
        // page file), which takes any paper of the table: a B4 report must
        // not be cut on A4.
        x.PaperCodes = KnownPaperCodes();
        std::sort(x.PaperCodes.begin(), x.PaperCodes.end());
        x.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        x.DevMode.dmPaperSize = DMPAPER_A4;
        return x;
    }();
    return d;
}

TPrinterDescription PrintDescribeQtPrinter(const QPrinterInfo& info)
{
    TPrinterDescription d;
    d.Name = info.printerName();
    d.Driver = info.makeAndModel();
    d.Port = info.location();
    d.IsDefault = info.isDefault();
    d.HasQueue = true;
    const QList<int> res = info.supportedResolutions();
    d.Resolution = 600;
    if (!res.isEmpty()) {
        // The driver's own choice is not offered; the finest up to 600 dpi
        // keeps pages small and sharp.
        int best = 0;
        for (int r : res)
            if (r <= 600 && r > best)
                best = r;
        d.Resolution = best > 0 ? best : res.first();
    }
    for (const QPageSize& ps : info.supportedPageSizes()) {
        const int code = PageSizeToPaperCode(ps);
        if (code > 0 && code != DMPAPER_USER && !d.PaperCodes.contains(code))
            d.PaperCodes << code;
    }
    std::sort(d.PaperCodes.begin(), d.PaperCodes.end());
    d.Color = info.supportedColorModes().contains(QPrinter::Color);
    const QList<QPrinter::DuplexMode> dup = info.supportedDuplexModes();
    d.Duplex = dup.contains(QPrinter::DuplexLongSide) || dup.contains(QPrinter::DuplexShortSide);
    TDevMode& m = d.DevMode;
    m.dmDeviceName = d.Name;
    m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR;
    if (d.Duplex)
        m.dmFields |= DM_DUPLEX;
    const int def = PageSizeToPaperCode(info.defaultPageSize());
    if (def == DMPAPER_USER) {
        const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
        m.dmPaperWidth = qRound(mm.width() * 10);
        m.dmPaperLength = qRound(mm.height() * 10);
    }
    m.dmPaperSize = def > 0 ? def : DMPAPER_A4;
    m.dmColor = d.Color && info.defaultColorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    m.dmDuplex = info.defaultDuplexMode() == QPrinter::DuplexShortSide  ? 3
                 : info.defaultDuplexMode() == QPrinter::DuplexLongSide ? DMDUP_VERTICAL
                                                                      : DMDUP_SIMPLEX;
    m.dmYResolution = d.Resolution;
    m.dmPrintQuality = d.Resolution;
    return d;
}

// The page layout of a device mode (full page, no margins).
QPageLayout PrintPageLayoutOf(const TDevMode& m)
{
    QPageSize ps;
    if (m.dmPaperSize >= DMPAPER_USER || (m.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH))) {
        if (m.dmPaperWidth > 0 && m.dmPaperLength > 0)
            ps = QPageSize(QSizeF(m.dmPaperWidth / 10.0, m.dmPaperLength / 10.0), QPageSize::Millimeter,
                           QString(), QPageSize::ExactMatch);
    }
    if (!ps.isValid())
        ps = PaperCodeToPageSize(m.dmPaperSize);
    if (!ps.isValid())
        ps = QPageSize(QPageSize::A4);
    return QPageLayout(ps, m.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<TPrinter>& PrintGlobalPrinterRef()
{
    static std::unique_ptr<TPrinter> p;
    return p;
}

} // namespace

QList<TPrinterDescription> GetInstalledPrinters()
{
    if (PrintListFuncRef())
        return PrintListFuncRef()();
    QList<TPrinterDescription> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        list << PrintDescribeQtPrinter(info);
    if (list.isEmpty())
        for (const QString& name : qEnvironmentVariable("QB_FILE_PRINTERS").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            TPrinterDescription d = PrintNoPrinterDescription();
            d.Name = name.trimmed();
            d.IsDefault = list.isEmpty();
            d.HasQueue = false;
            list << d;
        }
    return list;
}

QStringList GetInstalledPrinterNames()
{
    QStringList names;
    for (const TPrinterDescription& d : GetInstalledPrinters())
        names << d.Name;
    return names;
}

void SetPrinterListFunc(std::function<QList<TPrinterDescription>()> Func)
{
    PrintListFuncRef() = std::move(Func);
}

QString GetDefaultPrinterName()
{
    const QList<TPrinterDescription> list = GetInstalledPrinters();
    for (const auto& d : list)
        if (d.IsDefault)
            return d.Name;
    return list.isEmpty() ? QString() : list.first().Name;
}

// ---- the PDF file in the making ----

// Where the PDF writer writes: the pages go on to the file (a temporary
// file beside it, a megabyte at a time) while they are drawn, so that a
// document of thousands of pages is not held in memory. From Hold() on,
// what is written stays in memory: the writer writes the fonts and their
// text maps last, at the document's end, and that end is mended before it
// goes out too. Where the file cannot be begun, the whole document stays
// in memory and is written at the end, saying why it could not be.
class TPdfSpool : public QIODevice {
public:
    explicit TPdfSpool(const QString& FileName) : FFileName(FileName), FFile(FileName)
    {
        FOnFile = FFile.open(QIODevice::WriteOnly);
        open(QIODevice::WriteOnly);
    }
    void Hold()
    {
        Flush();
        FHolding = true;
    }
    // The held end of the document (all of it where no file could be begun).
    QByteArray& Held() { return FBuffer; }
    qint64 Written() const { return FWritten; }
    bool Commit(QString* Error)
    {
        if (!FOnFile)
            return WriteFileAtomically(FFileName, FBuffer, Error);
        Flush();
        if (FFile.Commit())
            return true;
        if (Error)
            *Error = FFile.errorString();
        return false;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override
    {
        FBuffer.append(Data, Size);
        FWritten += Size;
        if (FOnFile && !FHolding && FBuffer.size() >= kBlock)
            Flush();
        return Size;
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    // A failed write sticks in the file: its commit then answers false.
    void Flush()
    {
        if (FOnFile && !FBuffer.isEmpty()) {
            FFile.write(FBuffer);
            FBuffer.clear();
        }
    }
    QString FFileName;
    TAtomicFile FFile;
    QByteArray FBuffer;
    qint64 FWritten = 0;
    bool FOnFile = false;
    bool FHolding = false;
};

// ---- TPrinter ----

TPrinter::TPrinter()
{
    Refresh();
}

TPrinter::~TPrinter()
{
    if (FPrinting)
        Abort();
}

void TPrinter::Refresh()
{
    const QString current = Current() && FIndex >= 0 ? FPrinters.value(FIndex).Name : QString();
    FPrinters = GetInstalledPrinters();
    int idx = -1;
    for (int i = 0; i < FPrinters.size(); ++i)
        if (!current.isEmpty() && FPrinters[i].Name == current)
            idx = i;
    FIndex = -2;  // force the selection
    SetPrinterIndex(idx);
}

QStringList TPrinter::Printers() const
{
    QStringList names;
    for (const auto& d : FPrinters)
        names << d.Name;
    return names;
}

void TPrinter::SetPrinterIndex(int Value)
{
    if (Value == -1) {
        Value = FPrinters.isEmpty() ? -1 : 0;
        for (int i = 0; i < FPrinters.size(); ++i)
            if (FPrinters[i].IsDefault) {
                Value = i;
                break;
            }
    } else if (Value < 0 || Value >= FPrinters.size()) {
        return;
    }
    FIndex = Value;
    FDevMode = Current()->DevMode;
    FDevMode.dmDeviceName = Current()->Name;
    FQtPrinter.reset();
}

const TPrinterDescription* TPrinter::Current() const
{
    if (FIndex >= 0 && FIndex < FPrinters.size())
        return &FPrinters[FIndex];
    return &PrintNoPrinterDescription();
}

bool TPrinter::WritesFilesOnly(int Index) const
{
    return Index >= 0 && Index < FPrinters.size() && !FPrinters[Index].HasQueue;
}

void TPrinter::GetPrinter(QString& Device, QString& Driver, QString& Port, TDevMode& Mode) const
{
    const TPrinterDescription* d = Current();
    Device = d->Name;
    Driver = d->Driver;
    Port = d->Port;
    Mode = FDevMode;
}

void TPrinter::SetPrinter(const QString& Device, const QString&, const QString& Port, const TDevMode* Mode)
{
    for (int i = 0; i < FPrinters.size(); ++i)
        if (FPrinters[i].Name == Device) {
            FIndex = -2;
            SetPrinterIndex(i);
            // The port handed over is the device's port from now on (for
            // this program's session: the queue itself is not changed).
            if (!Port.isEmpty())
                FPrinters[i].Port = Port;
            break;
        }
    if (Mode) {
        FDevMode = *Mode;
        FDevMode.dmDeviceName = Current()->Name;
    } else {
        FDevMode = Current()->DevMode;
        FDevMode.dmDeviceName = Current()->Name;
    }
    FQtPrinter.reset();
}

int TPrinter::PixelsPerX() const
{
    return Current()->Resolution;
}

int TPrinter::PixelsPerY() const
{
    return Current()->Resolution;
}

QSize TPrinter::PhysicalPageSize() const
{
    // From the paper's millimetres: Qt's own pixel sizes go through whole
    // points and miss the device pixels by a few.
    const QSizeF mm = PrintPageLayoutOf(FDevMode).fullRect(QPageLayout::Millimeter).size();
    return QSize(qRound(mm.width() * PixelsPerX() / 25.4), qRound(mm.height() * PixelsPerY() / 25.4));
}

QPoint TPrinter::PrintingOffset() const
{
    // Pages are laid on the full paper: the origin is the paper's corner.
    return QPoint(0, 0);
}

int TPrinter::PageWidth() const
{
    return PhysicalPageSize().width() - PrintingOffset().x();
}

int TPrinter::PageHeight() const
{
    return PhysicalPageSize().height() - PrintingOffset().y();
}

QList<int> TPrinter::PaperCodes() const
{
    return Current()->PaperCodes;
}

QList<int> TPrinter::BinCodes() const
{
    return Current()->BinCodes;
}

TPrinterOrientation TPrinter::Orientation() const
{
    return FDevMode.dmOrientation == DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

void TPrinter::SetupDevice(QPagedPaintDevice& Device) const
{
    Device.setPageLayout(PrintPageLayoutOf(FDevMode));
}

QPrinter* TPrinter::QtPrinter()
{
    if (!FQtPrinter) {
        FQtPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const TPrinterDescription* d = Current();
        if (d->HasQueue)
            FQtPrinter->setPrinterName(d->Name);
    }
    QPrinter& p = *FQtPrinter;
    p.setFullPage(true);
    p.setResolution(PixelsPerY());
    SetupDevice(p);
    if (FDevMode.dmFields & DM_COPIES)
        p.setCopyCount(qMax(1, FDevMode.dmCopies));
    if (FDevMode.dmFields & DM_COLLATE)
        p.setCollateCopies(FDevMode.dmCollate == 1);
    if (FDevMode.dmFields & DM_DUPLEX)
        p.setDuplex(FDevMode.dmDuplex == DMDUP_SIMPLEX ? QPrinter::DuplexNone
                    : FDevMode.dmDuplex == 3           ? QPrinter::DuplexShortSide
                                                       : QPrinter::DuplexLongSide);
    if (FDevMode.dmFields & DM_COLOR)
        p.setColorMode(FDevMode.dmColor == DMCOLOR_COLOR ? QPrinter::Color : QPrinter::GrayScale);
    if ((FDevMode.dmFields & DM_DEFAULTSOURCE) && FDevMode.dmDefaultSource > 0) {
        const int src = BinCodeToPaperSource(FDevMode.dmDefaultSource);
        if (src >= 0)
            p.setPaperSource(QPrinter::PaperSource(src));
    }
    p.setDocName(Title);
    return &p;
}

void TPrinter::BeginDoc()
{
    if (FPrinting)
        return;
    FAborted = false;
    FPageNumber = 0;
    FLastError.clear();
    if (!OutputFileName.isEmpty()) {
        FPdfSpool = std::make_unique<TPdfSpool>(OutputFileName);
        auto w = std::make_unique<QPdfWriter>(FPdfSpool.get());
        w->setResolution(PixelsPerY());
        w->setTitle(Title);
        w->setCreator(QStringLiteral("qb"));
        SetupDevice(*w);
        FDevice = std::move(w);
    } else if (Current()->HasQueue) {
        QPrinter* p = QtPrinter();
        p->setOutputFormat(QPrinter::NativeFormat);
        p->setOutputFileName(QString());
        // The printer object stays ours; the painter only borrows it.
        FDevice.reset();
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(p)) {
            // The queue refused the document (gone, or no print service):
            // the caller says why instead of printing nothing in silence.
            FPainter.reset();
            FLastError = QStringLiteral("プリンタ「%1」で印刷を開始できませんでした。プリンタの設定と状態を確認してください。")
                             .arg(Current()->Name);
            return;
        }
        FPrinting = true;
        FPageNumber = 1;
        FCanvas = TCanvas(FPainter.get());
        FCanvas.Font.PixelsPerInch = PixelsPerY();
        return;
    } else {
        // A printer without a queue only writes files: with no file named
        // the document has nowhere to go, and the caller has to say so.
        FLastError = Current()->Name.isEmpty()
                         ? QStringLiteral("印刷できるプリンタがありません。")
                         : QStringLiteral("プリンタ「%1」はファイルへの出力だけを行うプリンタです。出力ファイルが設定されていないため、印刷できませんでした。")
                               .arg(Current()->Name);
        return;
    }
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FDevice.get())) {
        FPainter.reset();
        FDevice.reset();
        FPdfSpool.reset();
        FLastError = QStringLiteral("PDFを作成できませんでした。");
        return;
    }
    FPrinting = true;
    FPageNumber = 1;
    FCanvas = TCanvas(FPainter.get());
    FCanvas.Font.PixelsPerInch = PixelsPerY();
}

void TPrinter::NewPage()
{
    if (!FPrinting)
        return;
    QPagedPaintDevice* dev = FDevice ? FDevice.get() : static_cast<QPagedPaintDevice*>(FQtPrinter.get());
    // The next sheet takes the paper of the device mode as it is now.
    if (dev)
        dev->setPageLayout(PrintPageLayoutOf(FDevMode));
    if (dev && dev->newPage())
        ++FPageNumber;
}

bool TPrinter::EndDoc()
{
    if (!FPrinting)
        return true;
    FCanvas.SetPainter(nullptr);
    // The pages drawn so far are in the file; the last one and the fonts
    // come with the end.
    if (FPdfSpool)
        FPdfSpool->Hold();
    const bool ended = FPainter->end();
    FPainter.reset();
    const bool toFile = FDevice != nullptr;
    FDevice.reset();
    FPrinting = false;
    if (!toFile)
        return true;
    // Gone unwritten, the spool leaves the file that was there.
    const std::unique_ptr<TPdfSpool> spool = std::move(FPdfSpool);
    if (!ended || !spool || spool->Written() == 0) {
        FLastError = QStringLiteral("PDFを作成できませんでした。");
        return false;
    }
    // Copying or searching the document's text gives what was printed.
    MendPdfTextMaps(spool->Held());
    QString error;
    if (!spool->Commit(&error)) {
        FLastError = error;
        return false;
    }
    return true;
}

void TPrinter::Abort()
{
    if (!FPrinting)
        return;
    FCanvas.SetPainter(nullptr);
    if (!FDevice && FQtPrinter)
        FQtPrinter->abort();
    FPainter->end();
    FPainter.reset();
    // An aborted PDF is no document: it is dropped unwritten, and the file
    // that was there stays.
    FDevice.reset();
    FPdfSpool.reset();
    FPrinting = false;
    FAborted = true;
}

TPrinter* Printer()
{
    auto& p = PrintGlobalPrinterRef();
    if (!p)
        p = std::make_unique<TPrinter>();
    return p.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> P)
{
    std::unique_ptr<TPrinter> old = std::move(PrintGlobalPrinterRef());
    PrintGlobalPrinterRef() = std::move(P);
    return old;
}
