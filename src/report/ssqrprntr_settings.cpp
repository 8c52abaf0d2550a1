// Printer settings of the engine: the paper and bin tables, the settings
// object over the printer's device mode, the report's persistent settings
// and the refreshed global printer.
#include "report/ssqrprntr.h"

#include "platform/print/PaperCodes.h"
#include "report/ssPrnProp.h"
#include "util/ssRound.h"

#include <cmath>

namespace {

// Sizes are in millimetres, and a row's position is the enumerator's value. A width and length of
// 0, as in the first and last rows, mean that the size has no fixed measure and must come from the
// settings object.
struct QrpPaperRow {
    int Code;
    double WidthMM;
    double LengthMM;
};

// In TssQRPaperSize order.
const QrpPaperRow kQrpPaperTable[TssQRPaperSizeCount] = {
    {0, 0, 0},           {1, 215.9, 279.4},   {2, 215.9, 279.4},   {3, 279.4, 431.8},
    {4, 431.8, 279.4},   {5, 215.9, 355.6},   {6, 139.7, 215.9},   {7, 190.5, 254},
    {8, 297, 420},       {9, 210, 297},       {10, 210, 297},      {11, 148, 210},
    {12, 257, 364},      {13, 182, 257},      {14, 215.9, 330.2},  {15, 215, 275},
    {16, 254, 355.6},    {17, 279.4, 431.8},  {18, 215.9, 279},    {19, 98.43, 225.4},
    {20, 104.8, 241.3},  {21, 114.3, 263.5},  {22, 101.6, 279.4},  {23, 127, 292.1},
    {24, 100, 100},      {25, 100, 100},      {26, 100, 100},      {256, 0, 0},
};

// In TssQRBin order.
const int kQrpBinCodes[TssQRBinCount] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 14};

// Device units to tenths of a millimetre.
int QrpSettingsToTenthMM(int Pixels, int PixelsPerInch)
{
    // A device that reports no resolution yields 0 here; the division below would otherwise give
    // an infinity that cannot be rounded to an integer.
    if (PixelsPerInch <= 0)
        return 0;
    // An inch is 254 tenths of a millimetre, so 4961 pixels at 600 per inch give 2100.2, rounded
    // to 2100, or 210 mm.
    return int(std::lround(double(Pixels) / PixelsPerInch * 254.0));
}

} // namespace

// Size indexes the table without a check, so it has to be a real enumerator of TssQRPaperSize.
int PaperCode(TssQRPaperSize Size)
{
    return kQrpPaperTable[int(Size)].Code;
}

// The result is in tenths of a millimetre, rounded: 98.43 mm gives 984. The rows without a measure
// give 0, which is why TPrinterSettings::PaperWidth answers for Default and Custom from its own
// field.
int PaperWidthOf(TssQRPaperSize Size)
{
    return int(std::lround(kQrpPaperTable[int(Size)].WidthMM * 10));
}

int PaperLengthOf(TssQRPaperSize Size)
{
    return int(std::lround(kQrpPaperTable[int(Size)].LengthMM * 10));
}

// Codes from DMPAPER_USER upwards all become Custom. The loop leaves out the first and last rows,
// and a code that no row holds, such as 27, comes back as Default, which callers take as "not
// known".
TssQRPaperSize PaperSizeOfCode(int Code)
{
    if (Code >= DMPAPER_USER)
        return TssQRPaperSize::Custom;
    for (int i = 1; i < TssQRPaperSizeCount - 1; ++i)
        if (kQrpPaperTable[i].Code == Code)
            return TssQRPaperSize(i);
    return TssQRPaperSize::Default;
}

// A result of 0 means that the bin has no code of its own; ApplySettings then turns to the user's
// bin number.
int BinCode(TssQRBin Bin)
{
    return kQrpBinCodes[int(Bin)];
}

// The scan stops at the first zero or after 256 units, so a field filled to its end without a
// terminator is not read past.
QString PDFInputFileName(const _PDFInput& Info)
{
    int n = 0;
    while (n < 256 && Info.OutputFileName[n] != 0)
        ++n;
    return QString::fromUtf16(Info.OutputFileName, n);
}

// Clearing the whole field first and copying at most 255 units leaves a terminating zero behind
// the name. A longer name is cut.
void SetPDFInputFileName(_PDFInput& Info, const QString& FileName)
{
    std::fill(std::begin(Info.OutputFileName), std::end(Info.OutputFileName), char16_t(0));
    const int n = int(qMin<qsizetype>(FileName.size(), 255));
    for (int i = 0; i < n; ++i)
        Info.OutputFileName[i] = FileName.at(i).unicode();
}

// ---- TPrinterSettings ----

TPrinterSettings::TPrinterSettings() = default;
TPrinterSettings::~TPrinterSettings() = default;

// A null printer is stored, but the values read from the previous one stay, since ReadCapabilities
// returns early.
void TPrinterSettings::SetPrinter(TPrinter* P)
{
    FPrinter = P;
    ReadCapabilities();
}

// Replaces copies, collation, bin, duplex and paper size with what the printer reports, so values
// set earlier through the setters are lost. Callers set their own values after choosing the
// printer.
void TPrinterSettings::ReadCapabilities()
{
    // Without installed printers the printer object still answers for its
    // PDF page (A4, 600 dpi), so file output keeps a device to lay out on.
    if (!FPrinter)
        return;
    TDevMode m;
    FPrinter->GetPrinter(FDevice, FDriver, FPort, m);
    FDriver = FDriver.left(63);
    FDeviceFile = FDriver;
    // The setters consult this mask later: a setting whose bit is missing here cannot be changed
    // on this printer.
    FFields = m.dmFields;
    // The resolutions have to be read before the offsets and the page size, which are converted
    // with them.
    FPixelsPerX = FPrinter->PixelsPerX();
    FPixelsPerY = FPrinter->PixelsPerY();
    FCollate = (m.dmFields & DM_COLLATE) && m.dmCollate == 1;
    FCopies = (m.dmFields & DM_COPIES) ? m.dmCopies : 1;
    FOutputBin = TssQRBin::First;
    // The search starts behind the row with code 0. Codes 1 and 14 stand in two rows each, and the
    // lower row wins: a source of 14 gives bin 13, not 14. Without a match the bin stays First.
    for (int i = 1; i <= 14; ++i)
        if (kQrpBinCodes[i] == m.dmDefaultSource) {
            FOutputBin = TssQRBin(i);
            break;
        }
    FDuplex = (m.dmFields & DM_DUPLEX) && m.dmDuplex != DMDUP_SIMPLEX;
    const QPoint off = FPrinter->PrintingOffset();
    FLeftOffset = QrpSettingsToTenthMM(off.x(), FPixelsPerX);
    FTopOffset = QrpSettingsToTenthMM(off.y(), FPixelsPerY);
    FPaperSize = TssQRPaperSize::Default;
    if (m.dmFields & DM_PAPERSIZE)
        FPaperSize = PaperSizeOfCode(m.dmPaperSize);
    // The orientation is not read: it is the report's own, changed only
    // through its setter, so another printer or device mode never turns
    // the page the report lays out.
    const QSize phys = FPrinter->PhysicalPageSize();
    // These measured values serve as the page size while the paper is Default or Custom.
    FPaperWidth = QrpSettingsToTenthMM(phys.width(), FPixelsPerX);
    FPaperLength = QrpSettingsToTenthMM(phys.height(), FPixelsPerY);
    FSupported.fill(false);
    for (int code : FPrinter->PaperCodes()) {
        const TssQRPaperSize s = PaperSizeOfCode(code);
        if (s != TssQRPaperSize::Default)
            FSupported[int(s)] = true;
    }
    // Custom counts as supported even if the printer lists no code for it.
    FSupported[int(TssQRPaperSize::Custom)] = true;
    FColorMode = (m.dmFields & DM_COLOR) ? m.dmColor : 1;
}

// Starts from the printer's current device mode, lays the remote mode over it if there is one,
// then the settings of this object, and hands the result back. Mostly a value is written just
// where the mode marks its field as present, so a driver is not given fields it did not announce.
void TPrinterSettings::ApplySettings()
{
    if (!FPrinter)
        return;
    TDevMode m;
    FPrinter->GetPrinter(FDevice, FDriver, FPort, m);
    if (UseSkyRemote && SvDevmodeRemote) {
        const TDevMode& r = *SvDevmodeRemote;
        const unsigned nine = DM_DEFAULTSOURCE | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COLLATE |
                              DM_COPIES | DM_ORIENTATION | DM_PRINTQUALITY | DM_YRESOLUTION;
        m.dmDefaultSource = r.dmDefaultSource;
        m.dmPaperSize = r.dmPaperSize;
        m.dmPaperLength = r.dmPaperLength;
        m.dmPaperWidth = r.dmPaperWidth;
        m.dmCollate = r.dmCollate;
        m.dmCopies = r.dmCopies;
        m.dmOrientation = r.dmOrientation;
        m.dmPrintQuality = r.dmPrintQuality;
        m.dmYResolution = r.dmYResolution;
        // The marks of the nine copied fields follow the remote mode in both directions: one it
        // does not set is cleared here, even if the local printer had it. Marks of other fields
        // stay.
        m.dmFields = (m.dmFields & ~nine) | (r.dmFields & nine);
    }
    // Default leaves the paper of the device mode as it is. With UseSkyRemote a chosen paper is
    // written even if the mode did not mark the field.
    if (((m.dmFields & DM_PAPERSIZE) || UseSkyRemote) && FPaperSize != TssQRPaperSize::Default) {
        m.dmFields |= DM_PAPERSIZE;
        m.dmPaperSize = PaperCode(FPaperSize);
        if (FPaperSize == TssQRPaperSize::Custom) {
            m.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
            m.dmPaperLength = FPaperLength;
            m.dmPaperWidth = FPaperWidth;
            m.dmFormName.clear();
        } else {
            // A width or length still marked in a device mode takes precedence over the paper
            // code, so the marks go when a named size is chosen.
            m.dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        }
    }
    if (m.dmFields & DM_COLLATE)
        m.dmCollate = FCollate ? 1 : 0;
    if (m.dmFields & DM_COPIES)
        m.dmCopies = FCopies;
    if ((m.dmFields & DM_DEFAULTSOURCE) || UseSkyRemote) {
        m.dmFields |= DM_DEFAULTSOURCE;
        // The report's bin comes first, then the user's driver bin, and if both are 0 the mode
        // keeps its source. UserOutputBin is asked only when needed, as it can switch the printer.
        const int code = BinCode(FOutputBin);
        if (code != 0)
            m.dmDefaultSource = code;
        else if (const int user = UserOutputBin(); user != 0)
            m.dmDefaultSource = user;
    }
    if (m.dmFields & DM_ORIENTATION)
        m.dmOrientation = FOrientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    FPrinter->SetPrinter(FDevice, FDriver, FPort, &m);
    ResetFPUControlWord();
}

bool TPrinterSettings::GetPaperSizeSupported(TssQRPaperSize Size) const
{
    return FSupported[int(Size)];
}

bool TPrinterSettings::CustomLUTSetting()
{
    return false;
}

bool TPrinterSettings::IsLUT()
{
    return false;
}

QString TPrinterSettings::PrinterName()
{
    return QString();
}

bool TPrinterSettings::DrvDtRestore()
{
    return false;
}

// Without the field's mark the call is ignored silently and the old value stays, so a caller that
// needs to know must read the value back. The setters for copies, duplex and orientation work the
// same way.
void TPrinterSettings::SetCollate(bool Value)
{
    if (FFields & DM_COLLATE)
        FCollate = Value;
}

void TPrinterSettings::SetCopies(int Value)
{
    if (FFields & DM_COPIES)
        FCopies = Value;
}

void TPrinterSettings::SetDuplex(bool Value)
{
    if (FFields & DM_DUPLEX)
        FDuplex = Value;
}

void TPrinterSettings::SetOrientation(TPrinterOrientation Value)
{
    if (FFields & DM_ORIENTATION)
        FOrientation = Value;
}

// ReadCapabilities does not mark Default as supported, so it is admitted by name. A named size the
// printer does not list is ignored and the previous one stays.
void TPrinterSettings::SetPaperSize(TssQRPaperSize Value)
{
    if (Value == TssQRPaperSize::Default || Value == TssQRPaperSize::Custom || FSupported[int(Value)])
        FPaperSize = Value;
}

// The result is in tenths of a millimetre: the field for Default and Custom, the table for a named
// size, so the 210 mm row gives 2100.
int TPrinterSettings::PaperWidth() const
{
    if (FPaperSize == TssQRPaperSize::Default || FPaperSize == TssQRPaperSize::Custom)
        return FPaperWidth;
    return PaperWidthOf(FPaperSize);
}

int TPrinterSettings::PaperLength() const
{
    if (FPaperSize == TssQRPaperSize::Default || FPaperSize == TssQRPaperSize::Custom)
        return FPaperLength;
    return PaperLengthOf(FPaperSize);
}

// Takes effect only while the paper is Custom, so SetPaperSize(Custom) has to come before the
// width and length.
void TPrinterSettings::SetPaperWidth(int Value)
{
    if (FPaperSize == TssQRPaperSize::Custom)
        FPaperWidth = Value;
}

void TPrinterSettings::SetPaperLength(int Value)
{
    if (FPaperSize == TssQRPaperSize::Custom)
        FPaperLength = Value;
}

void TPrinterSettings::SetHardOverlay(const QString& Value)
{
    // Stored hardware overlays belong to one printer driver's forms
    // library, which no printer here has: the name is only kept.
    FHardOverlay = Value;
}

// Reading this value has effects: it can switch the printer's bin, and it drops a number the
// printer does not list. In remote use the number is returned unchecked.
int TPrinterSettings::UserOutputBin()
{
    if (FUserOutputBin == 0 || UseSkyRemote)
        return FUserOutputBin;
    // A driver bin number means something only to the printer that lists
    // it; that printer is switched to the bin at once, so its own settings
    // (and a dialog opened on it) show the bin the report will use.
    try {
        TssPrinterProperty prop;
        if (prop.AvailInfos().contains(avBin) && prop.HasBinNumber(FUserOutputBin)) {
            prop.SetBinNumber(FUserOutputBin);
            prop.ApplySettings();
        } else {
            // Forgetting the number lets ApplySettings keep the mode's source, and later calls
            // return at once.
            FUserOutputBin = 0;
        }
    } catch (const ErrPrinter&) {
        // No printer, or one that takes no bin choice at all.
        FUserOutputBin = 0;
    }
    return FUserOutputBin;
}

void TPrinterSettings::SetUserOutputBin(int Value)
{
    FUserOutputBin = Value;
    // Called for its effect: the new number is checked and applied now, so an unlisted one already
    // reads as 0 afterwards.
    UserOutputBin();
}

void TPrinterSettings::ApplyCP3000(bool NotUseTTF, bool Banding)
{
    // The two drivers keep these switches in their private device-mode
    // words; the printers here have no such words, so the device mode is
    // only saved and given back after the run, as for those drivers.
    Q_UNUSED(NotUseTTF);
    Q_UNUSED(Banding);
    const QString drv = FDeviceFile.toUpper();
    if (!FPrinter || (drv != QStringLiteral("CP30WM95.DRV") && drv != QStringLiteral("CPWMN4.DLL")))
        return;
    // Local names receive the device, so that saving the mode leaves FDevice, FDriver and FPort
    // unchanged.
    QString d, r, p;
    FPrinter->GetPrinter(d, r, p, FCP3000Mode);
    FCP3000Saved = true;
}

void TPrinterSettings::RestoreCP3000()
{
    // Does nothing unless ApplyCP3000 saved a mode; clearing the flag below makes a second call
    // harmless.
    if (!FCP3000Saved || !FPrinter)
        return;
    FPrinter->SetPrinter(FDevice, FDriver, FPort, &FCP3000Mode);
    FCP3000Saved = false;
}

// ---- TssQRPrinterSettings ----

void TssQRPrinterSettings::ApplySettings(TssQRPrinter* APrinter) const
{
    // The printer is chosen before its paper, copies and bin are handed over. APrinter is used
    // without a check, so it must not be null.
    APrinter->SetPrinterIndex(PrinterIndex);
    APrinter->SetPaperSize(PaperSize);
    APrinter->SetCollate(Collate);
    APrinter->SetHardOverlay(HardOverlay);
    APrinter->SetCopies(Copies);
    APrinter->SetDuplex(Duplex);
    APrinter->SetOrientation(Orientation);
    APrinter->SetOutputBin(OutputBin);
    APrinter->Title = Title;
    APrinter->UseSkyRemote = UseSkyRemote;
    APrinter->SvPrtIdxForSkyRemote = SvPrtIdxForSkyRemote;
    APrinter->DoSetRemotePrinterInfo = DoSetRemotePrinterInfo;
    APrinter->SrpiSaveFlag = SrpiSaveFlag;
    APrinter->SrpiFolderPath = SrpiFolderPath;
    APrinter->SrpiFileName = SrpiFileName;
    APrinter->SrpiOptionFlag = SrpiOptionFlag;
    APrinter->SrpiFontAll = SrpiFontAll;
    APrinter->DoSetRemoteServer = DoSetRemoteServer;
    APrinter->SrsdsFolderPath = SrsdsFolderPath;
    APrinter->SrsdsFileName = SrsdsFileName;
    APrinter->SrsdsFontAll = SrsdsFontAll;
    APrinter->UserOutputBinSkyRemote = UserOutputBinSkyRemote;
    APrinter->SvDevmodeRemote = SvDevmodeRemote;
    APrinter->SvPixelsPerYRemote = SvPixelsPerYRemote;
}

// The last device name is kept between calls and shared by all callers. Only when the name differs
// is the printer set again, with no device mode passed; on the first call the remembered name is
// empty, so a named device is set then too.
TPrinter* GetRefreshedPrinter()
{
    static QString lastDevice;
    TPrinter* p = Printer();
    QString device, driver, port;
    TDevMode mode;
    p->GetPrinter(device, driver, port, mode);
    if (device != lastDevice) {
        p->SetPrinter(device, driver, port, nullptr);
        ResetFPUControlWord();
        lastDevice = device;
    }
    return p;
}
