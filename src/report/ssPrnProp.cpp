/*
 * Wraps the global printer object so that the current printer's settings can be read and edited
 * before they take effect. Edits go into a lazily loaded copy of the device mode, are marked by
 * FModified and reach the printer through ApplySettings; selecting another printer, refreshing or
 * a changed printer list drops them. Two gates guard the accessors: CheckCaps asks the field flags
 * of the device mode, CheckAvail the lists cached for the current printer index. A snapshot of
 * printer names and attributes tells which printers are hidden and, compared with a fresh one,
 * whether the system has changed.
 */
#include "report/ssPrnProp.h"

#include "platform/print/PaperCodes.h"
#include "platform/print/PrinterWatch.h"

#include <QPageSize>

namespace {

// Holds the hook that supplies a printer's attribute bits. Being a function-local static, it is
// built on first use, so it can be set or read during static initialisation without depending on
// the order of other globals.
std::function<unsigned(const QString&)>& ssPrnPropAttributesFunc()
{
    static std::function<unsigned(const QString&)> f;
    return f;
}

// The names the printer layer's bins go by in the bin list.
QString ssPrnPropBinName(int Code)
{
    switch (Code) {
    case DMBIN_UPPER: return QStringLiteral("Upper");
    case DMBIN_LOWER: return QStringLiteral("Lower");
    case DMBIN_MIDDLE: return QStringLiteral("Middle");
    case DMBIN_MANUAL: return QStringLiteral("Manual");
    case DMBIN_ENVELOPE: return QStringLiteral("Envelope");
    case DMBIN_ENVMANUAL: return QStringLiteral("Envelope Manual");
    case DMBIN_AUTO: return QStringLiteral("Automatically Select");
    case DMBIN_TRACTOR: return QStringLiteral("Tractor");
    case DMBIN_SMALLFMT: return QStringLiteral("Small Format");
    case DMBIN_LARGEFMT: return QStringLiteral("Large Format");
    case DMBIN_LARGECAPACITY: return QStringLiteral("Large Capacity");
    case DMBIN_CASSETTE: return QStringLiteral("Cassette");
    case DMBIN_FORMSOURCE: return QStringLiteral("Form Source");
    // An unlisted code still gets a name, so FBinNames keeps one entry for each entry of
    // pBinNumbers and an index into one is valid for the other.
    default: return QStringLiteral("Bin %1").arg(Code);
    }
}

// A code that maps to no valid page size falls back to its number, for example "Paper 999", so the
// name list stays parallel to pPaperNumbers.
QString ssPrnPropPaperName(int Code)
{
    const QPageSize ps = PaperCodeToPageSize(Code);
    return ps.isValid() ? ps.name() : QStringLiteral("Paper %1").arg(Code);
}

// Printer drivers may change the floating-point control word; the program
// sets it back to 0x1332 after each hand-over. Nothing here changes it.
void ssPrnPropResetFPUControlWord() {}

} // namespace

// The enumerator's value is the index into the table, so the order of TssPrintCap and the order of
// the flags must be changed together. The bits have gaps, which is why a plain shift would not do:
// index 4 gives 0x10, but index 5 gives 0x100.
unsigned PrintCapFlag(TssPrintCap Cap)
{
    static const unsigned flags[] = {0x1,     0x2,     0x4,     0x8,      0x10,     0x100,     0x200,    0x400,    0x800,
                                     0x1000,  0x2000,  0x4000,  0x8000,   0x10000,  0x20000,   0x2000000, 0x4000000};
    return flags[Cap];
}

// ---- snapshot ----

TssAllPrintersInfo::TssAllPrintersInfo()
{
    // Name and attributes are appended in step, so one index serves both lists; it is also the
    // index SelectPrinter hands to the global printer. Without a hook each printer gets attributes
    // 0 and so counts as visible.
    const auto& attr = ssPrnPropAttributesFunc();
    for (const TPrinterDescription& d : GetInstalledPrinters()) {
        FNames << d.Name;
        FAttributes << (attr ? attr(d.Name) : 0u);
    }
}

// The comparison depends on order: the same printers listed in another sequence count as a change,
// as they must, because indexes are positions in this list. Ports are not part of the snapshot;
// SettingChanged compares them separately.
bool TssAllPrintersInfo::Compare(const TssAllPrintersInfo* Another) const
{
    return Another && FNames == Another->FNames && FAttributes == Another->FAttributes;
}

// The hook is consulted only while a snapshot is being built. Set it before creating a
// TssPrinterProperty; an existing object keeps its old attributes until SettingChanged replaces
// its snapshot.
void TssAllPrintersInfo::SetAttributesFunc(std::function<unsigned(const QString&)> Func)
{
    ssPrnPropAttributesFunc() = std::move(Func);
}

// ---- the property object ----

TssPrinterProperty::TssPrinterProperty() : AllInfo(std::make_unique<TssAllPrintersInfo>())
{
    FPortNames = ReadPortNames();
    // Registered last, because SettingChanged compares against AllInfo and FPortNames and both
    // must be filled by then. The listener captures this, so the object has to stay at its address
    // until the destructor removes the listener.
    FWatchId = AddPrinterListListener([this] { SettingChanged(); });
}

// Edits that were not applied are lost here; destruction does not write them to the printer.
TssPrinterProperty::~TssPrinterProperty()
{
    RemovePrinterListListener(FWatchId);
    DiscardModification();
}

// Hidden printers do not count, so a system with nothing but hidden printers throws as well.
// FIndex is reset before the throw so that the cached capabilities are not taken for those of a
// printer that turns up later.
void TssPrinterProperty::CheckNoPrinter()
{
    for (unsigned i = 0; i < AllInfo->Count(); ++i)
        if (!(AllInfo->GetAttributes(static_cast<int>(i)) & PRINTER_ATTRIBUTE_HIDDEN))
            return;
    FIndex = -1;
    throw ErrPrinterNoPrinter(QStringLiteral("TssPrinterProperty.CheckNoPrinter: No Printer..."));
}

// Loads the working copy on first use and returns the same one until DiscardModification frees it,
// so a reference obtained here must not be kept across ForceUpdate, ApplySettings or a printer
// change. PortName is filled by the same load, which is why the port accessors call this before
// they touch it.
TssPrinterProperty::TssPrnPropDevMode& TssPrinterProperty::Settings()
{
    if (!pSettings) {
        QString device, driver, port;
        auto s = std::make_unique<TssPrnPropDevMode>();
        Printer()->GetPrinter(device, driver, port, s->Mode);
        PortName = port;
        pSettings = std::move(s);
    }
    return *pSettings;
}

TssPrintCaps TssPrinterProperty::PrintCaps()
{
    CheckNoPrinter();
    TssPrintCaps caps;
    const unsigned fields = Settings().Mode.dmFields;
    for (int c = dcOrientation; c <= dcDitherType; ++c)
        if (fields & PrintCapFlag(static_cast<TssPrintCap>(c)))
            caps.insert(static_cast<TssPrintCap>(c));
    return caps;
}

// The flags tested are those of the working copy, not of the printer, so a flag set or cleared by
// a setter such as SetQuality counts at once. The message names the accessor that was refused.
void TssPrinterProperty::CheckCaps(TssPrintCap Cap, const char* Message)
{
    CheckNoPrinter();
    if (!(Settings().Mode.dmFields & PrintCapFlag(Cap)))
        throw ErrPrinterNotSupported(QString::fromLatin1(Message));
}

// The printer index is the key of the cache: the lists are reloaded when the global printer has
// moved to another index, even if that was done outside this object. Setting FIndex to -1
// elsewhere makes the next call reload for any selected printer.
void TssPrinterProperty::UpdateCapabilities()
{
    if (Printer()->PrinterIndex() != FIndex)
        LoadCapabilities();
}

void TssPrinterProperty::CheckAvail(TssAvailInfo Info, const char* Message)
{
    UpdateCapabilities();
    if (!FAvailInfos.contains(Info))
        throw ErrPrinterNoInfo(QString::fromLatin1(Message));
}

// Everything is cleared before the current printer is looked at, so with none selected FAvailInfos
// stays empty and each CheckAvail throws instead of answering from the previous printer's lists.
// An entry goes into FAvailInfos only when the description really has data for it.
void TssPrinterProperty::LoadCapabilities()
{
    TPrinter* p = Printer();
    FIndex = p->PrinterIndex();
    FAvailInfos.clear();
    pPaperNumbers.clear();
    FPaperNames.clear();
    pBinNumbers.clear();
    FBinNames.clear();
    pResolutions.clear();
    FNumResolutions = 0;
    FMaxCopies = 0;
    const TPrinterDescription* d = p->Current();
    if (!d)
        return;
    if (!d->PaperCodes.isEmpty()) {
        FAvailInfos.insert(avPaperSize);
        pPaperNumbers = d->PaperCodes;
        for (int c : pPaperNumbers)
            FPaperNames << ssPrnPropPaperName(c);
    }
    if (!d->BinCodes.isEmpty()) {
        FAvailInfos.insert(avBin);
        pBinNumbers = d->BinCodes;
        for (int c : pBinNumbers)
            FBinNames << ssPrnPropBinName(c);
    }
    // The printer layer offers one resolution per printer.
    if (d->Resolution > 0) {
        FAvailInfos.insert(avQuality);
        // The single resolution applies to both axes: 600 becomes the pair 600 x 600.
        pResolutions << QSize(d->Resolution, d->Resolution);
        FNumResolutions = 1;
    }
    if (d->MaxCopies > 0) {
        FAvailInfos.insert(avMaxCopies);
        FMaxCopies = d->MaxCopies;
    }
}

void TssPrinterProperty::Refresh()
{
    Printer()->Refresh();
    ForceUpdate();
}

void TssPrinterProperty::ForceUpdate()
{
    DiscardModification();
    LoadCapabilities();
}

// Does nothing without pending edits. Otherwise device, driver and device name are read fresh from
// the printer, while the mode and the port come from the working copy, so an edited PortName takes
// effect here too.
void TssPrinterProperty::ApplySettings()
{
    if (!FModified)
        return;
    TPrinter* p = Printer();
    QString device, driver, port;
    TDevMode mode;
    p->GetPrinter(device, driver, port, mode);
    // A copy is taken because the working copy is freed further down; the next accessor then loads
    // back what the printer actually accepted.
    TDevMode applied = Settings().Mode;
    applied.dmDeviceName = mode.dmDeviceName;
    p->SetPrinter(device, driver, PortName, &applied);
    ssPrnPropResetFPUControlWord();
    DiscardModification();
    // Forces the capability lists to be read again at the next availability check, although the
    // printer index has not moved.
    FIndex = -1;
}

void TssPrinterProperty::DiscardModification()
{
    pSettings.reset();
    FModified = false;
}

// Field must refer into the working copy. Writing the value it already has leaves FModified alone,
// so setting a property to itself does not cause a hand-over in ApplySettings.
void TssPrinterProperty::SetField(int& Field, int Value)
{
    if (Field != Value) {
        Field = Value;
        FModified = true;
    }
}

// ---- selection ----

int TssPrinterProperty::PrinterIndex() const { return Printer()->PrinterIndex(); }

// Takes a position in the full list, hidden printers included. ForceUpdate comes last because it
// reads the capabilities of whatever printer is current at that moment; it also drops edits made
// for the previous one.
void TssPrinterProperty::SelectPrinter(int VclIndex)
{
    TPrinter* p = Printer();
    p->SetPrinterIndex(VclIndex);
    QString device, driver, port;
    TDevMode mode;
    p->GetPrinter(device, driver, port, mode);
    // Set back without a device mode: the driver's defaults are reloaded.
    p->SetPrinter(device, driver, port, nullptr);
    ssPrnPropResetFPUControlWord();
    ForceUpdate();
}

// Counts hidden printers, unlike SetIndex. Choosing the printer that is already current does
// nothing, so pending edits survive; -1 passes the range check and goes on to the printer object.
void TssPrinterProperty::SetPrinterIndex(int Value)
{
    CheckNoPrinter();
    if (Value < -1)
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.SetPrinterIndex: Index is out of Range"));
    if (Value != Printer()->PrinterIndex())
        SelectPrinter(Value);
}

int TssPrinterProperty::Index()
{
    CheckNoPrinter();
    TPrinter* p = Printer();
    const int vcl = p->PrinterIndex();
    // The bounds test comes first because the printer's index may be -1 or lie outside the
    // snapshot.
    if (vcl >= 0 && vcl < static_cast<int>(AllInfo->Count())
        && (AllInfo->GetAttributes(vcl) & PRINTER_ATTRIBUTE_HIDDEN))
        throw ErrPrinterIllegalIndex(
            QStringLiteral("TssPrinterProperty.GetIndex: Printers.PrinterIndex is Illegal(HiddenPrinter)"));
    const QString name = p->Current() ? p->Current()->Name : QString();
    int hidden = 0;
    for (unsigned i = 0; i < AllInfo->Count(); ++i) {
        const int k = static_cast<int>(i);
        // The result is the position among visible printers. With three printers, the second
        // hidden and the third current, the match is at k = 2 with hidden = 1, which gives 1. A
        // name that is not in the snapshot gives -1.
        if (AllInfo->GetName(k) == name)
            return k - hidden;
        if (AllInfo->GetAttributes(k) & PRINTER_ATTRIBUTE_HIDDEN)
            ++hidden;
    }
    return -1;
}

void TssPrinterProperty::SetIndex(int Value)
{
    CheckNoPrinter();
    if (Value < -1)
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.SetIndex: Index is out of Range"));
    // -2 stands for "no usable current index". It cannot equal Value, since anything below -1 has
    // been rejected above.
    int current = -2;
    try {
        current = Index();
    } catch (const ErrPrinterIllegalIndex&) {
        current = -2; // a hidden printer is current: any index selects anew
    }
    if (Value == current)
        return;
    // -1 names no visible printer: it falls through to the range error.
    int visible = -1;
    for (unsigned i = 0; i < AllInfo->Count(); ++i) {
        const int k = static_cast<int>(i);
        if (AllInfo->GetAttributes(k) & PRINTER_ATTRIBUTE_HIDDEN)
            continue;
        // Turns the visible position into a full one. With the second of three printers hidden,
        // Value 1 is reached at k = 2, and that is what SelectPrinter gets.
        if (++visible == Value) {
            SelectPrinter(k);
            return;
        }
    }
    throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.SetIndex: Index is out of Range"));
}

QStringList TssPrinterProperty::PrinterNames()
{
    CheckNoPrinter();
    QStringList names;
    for (unsigned i = 0; i < AllInfo->Count(); ++i)
        if (!(AllInfo->GetAttributes(static_cast<int>(i)) & PRINTER_ATTRIBUTE_HIDDEN))
            names << AllInfo->GetName(static_cast<int>(i));
    return names;
}

QStringList TssPrinterProperty::ReadPortNames() const
{
    // The print system has no port list of its own: the ports (device
    // addresses) of the installed printers, each once.
    QStringList ports;
    for (const TPrinterDescription& d : GetInstalledPrinters())
        if (!d.Port.isEmpty() && !ports.contains(d.Port))
            ports << d.Port;
    return ports;
}

// Reads the ports anew on each call and stores them, so a port change first seen here is no longer
// a difference when SettingChanged compares later.
QStringList TssPrinterProperty::PortNames()
{
    FPortNames = ReadPortNames();
    return FPortNames;
}

QString TssPrinterProperty::Port()
{
    CheckNoPrinter();
    Settings();
    return PortName;
}

void TssPrinterProperty::SetPort(const QString& Value)
{
    CheckNoPrinter();
    Settings();
    if (PortName != Value) {
        PortName = Value;
        FModified = true;
    }
}

TssAvailInfos TssPrinterProperty::AvailInfos()
{
    UpdateCapabilities();
    return FAvailInfos;
}

// ---- papers ----

int TssPrinterProperty::PaperSizeNumber()
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.GetPaperSizeNumber: PaperSizeNumber is not Supported");
    return Settings().Mode.dmPaperSize;
}

// The number is stored without looking it up in pPaperNumbers; SetPaperSizeIndex is the setter
// that is confined to the listed papers.
void TssPrinterProperty::SetPaperSizeNumber(int Value)
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.PaperSizeNumber: PaperSizeNumber is not Supported");
    UpdateCapabilities();
    SetField(Settings().Mode.dmPaperSize, Value);
}

bool TssPrinterProperty::HasPaperSizeNumber(int SizeNumber)
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.HasPaperNumber: PaperSizeNumber is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.HasPapserSizeNumber: No PaperSize Info Available");
    return pPaperNumbers.contains(SizeNumber);
}

int TssPrinterProperty::NumPaperSizes()
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.GetNumPaperSize: PaperSize is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.GetNumPaperSizes: No Papersize Info Available");
    return static_cast<int>(pPaperNumbers.size());
}

int TssPrinterProperty::GetPaperSizeNumbers(int Index)
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.GetPaperSizeNumber: PaperSize is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.GetNumPaperSizeNumbers: No Papersize Info Available");
    if (Index < 0 || Index >= pPaperNumbers.size())
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.GetPaperNumbers: Index is out of range"));
    return pPaperNumbers.at(Index);
}

QStringList TssPrinterProperty::PaperSizeNames()
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.GetPaperSizeNames: PaperSize is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.GetPaperSizeNames: No Papersize Info Available");
    return FPaperNames;
}

int TssPrinterProperty::PaperSizeIndex()
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.GetPaperSizeIndex: PaperSize is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.GetPaperSizeIndex: No Papersize Info Available");
    // The current paper need not be listed, for instance after SetUserPaperExtent; that case
    // throws rather than returning -1.
    const int i = static_cast<int>(pPaperNumbers.indexOf(Settings().Mode.dmPaperSize));
    if (i < 0)
        throw ErrPrinterPaperSizeError(QStringLiteral("TssPrinterProperty.GetPaperSizeIndex: Cannot Get Paper Index"));
    return i;
}

void TssPrinterProperty::SetPaperSizeIndex(int Value)
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.SetPaperSizeIndex: PaperSize is not Supported");
    CheckAvail(avPaperSize, "TssPrinterProperty.SetPaperSizeIndex: No Papersize Info Available");
    if (Value < 0 || Value >= pPaperNumbers.size())
        throw ErrPrinterPaperSizeError(QStringLiteral("TssPrinter:SetPaperSizeIndex: No such PaperSize Index"));
    SetField(Settings().Mode.dmPaperSize, pPaperNumbers.at(Value));
}

QSize TssPrinterProperty::UserPaperExtent()
{
    CheckNoPrinter();
    const TDevMode& m = Settings().Mode;
    const unsigned need = PrintCapFlag(dcPaperSize) | PrintCapFlag(dcPaperlength) | PrintCapFlag(dcPaperWidth);
    // All three flags must be present and the paper must be the user-defined one; otherwise width
    // and length may be left over from another choice and are not reported.
    if ((m.dmFields & need) != need || m.dmPaperSize != DMPAPER_USER)
        throw ErrPrinterNoUserPaperExtent(
            QStringLiteral("TssPrinterProperty.GetUserpaperExtent: Cannot Get User paper Extent"));
    return QSize(m.dmPaperWidth, m.dmPaperLength);
}

void TssPrinterProperty::SetUserPaperExtent(QSize Value)
{
    CheckCaps(dcPaperSize, "TssPrinterProperty.SetpaperExtent: PaperSize is not Supported");
    TDevMode& m = Settings().Mode;
    m.dmPaperSize = DMPAPER_USER;
    m.dmPaperWidth = Value.width();
    m.dmPaperLength = Value.height();
    // Only the paper size flag was required on entry. The width and length flags are added so that
    // UserPaperExtent accepts the values afterwards.
    m.dmFields |= PrintCapFlag(dcPaperWidth) | PrintCapFlag(dcPaperlength);
    FModified = true;
}

// ---- bins ----

int TssPrinterProperty::BinNumber()
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.GetBinNumber: Bin is not Supported");
    return Settings().Mode.dmDefaultSource;
}

void TssPrinterProperty::SetBinNumber(int Value)
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.SetBinNumber: Bin is not Supported");
    SetField(Settings().Mode.dmDefaultSource, Value);
}

bool TssPrinterProperty::HasBinNumber(int BinNumber)
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.SetBin: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.HasBinNumber: No Bin Info Available");
    return pBinNumbers.contains(BinNumber);
}

int TssPrinterProperty::NumBins()
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.GetNumBins: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.GetNumBins: No Bin Info Available");
    return static_cast<int>(pBinNumbers.size());
}

QStringList TssPrinterProperty::BinNames()
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.GetBinNames: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.GetBinNames: No Bin Info Available");
    return FBinNames;
}

int TssPrinterProperty::BinIndex()
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.GetBinIndex: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.GetBinIndex: No Bin Info Available");
    // A bin listed twice answers with its last position.
    const int i = static_cast<int>(pBinNumbers.lastIndexOf(Settings().Mode.dmDefaultSource));
    if (i < 0)
        throw ErrPrinterBinError(QStringLiteral("TssPrinterProperty.GetBinIndex: Cannot Get Bin Index"));
    return i;
}

void TssPrinterProperty::SetBinIndex(int Value)
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.SetBinIndex: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.SetBinIndex: No Bin Info Available");
    if (Value < 0 || Value >= pBinNumbers.size())
        throw ErrPrinterBinError(QStringLiteral("TssPrinter:SetBinIndex: No such Bin Index"));
    SetField(Settings().Mode.dmDefaultSource, pBinNumbers.at(Value));
}

int TssPrinterProperty::GetBinNumbers(int Index)
{
    CheckCaps(dcDefaultSource, "TssPrinterProperty.GetBinNumbers: Bin is not Supported");
    CheckAvail(avBin, "TssPrinterProperty.GetBinNumbers: No Bin Info Available");
    if (Index < 0 || Index >= pBinNumbers.size())
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.GetBunNumbers: Index is out of range"));
    return pBinNumbers.at(Index);
}

// ---- quality ----

QSize TssPrinterProperty::Quality()
{
    CheckCaps(dcPrintQuality, "TssPrinterProperty.GetQuality: PrintQuality is not Supported");
    const TDevMode& m = Settings().Mode;
    // A quality of zero or below is not a dot count and has no vertical part, so the height is 0;
    // the same holds when the vertical resolution flag is missing.
    const int y = (m.dmPrintQuality > 0 && (m.dmFields & PrintCapFlag(dcYResolution))) ? m.dmYResolution : 0;
    return QSize(m.dmPrintQuality, y);
}

void TssPrinterProperty::SetQuality(QSize Value)
{
    CheckCaps(dcPrintQuality, "TssPrinterProperty.SetQuality: PrintQuality is not Supported");
    TDevMode& m = Settings().Mode;
    m.dmPrintQuality = Value.width();
    // Keeps value and flag in step with Quality: 600 x 300 stores 300 and sets the flag, while a
    // width of -1 clears both and reads back as -1 x 0.
    if (Value.width() <= 0) {
        m.dmYResolution = 0;
        m.dmFields &= ~PrintCapFlag(dcYResolution);
    } else {
        m.dmYResolution = Value.height();
        m.dmFields |= PrintCapFlag(dcYResolution);
    }
    FModified = true;
}

int TssPrinterProperty::NumQualities()
{
    CheckCaps(dcPrintQuality, "TssPrinterProperty.GetNumQualities: PrintQuality is not Supported");
    CheckAvail(avQuality, "TssPrinterProperty.GetNumQualities: No Quality Info Available");
    return FNumResolutions;
}

QSize TssPrinterProperty::GetQualities(int Index)
{
    CheckCaps(dcPrintQuality, "TssPrinterProperty.GetQualities: PrintQuality is not Supported");
    CheckAvail(avQuality, "TssPrinterProperty.GetQualities: No Quality Info Available");
    if (Index < 0 || Index >= FNumResolutions)
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.GetQualities: Index is out of range"));
    return pResolutions.at(Index);
}

// ---- other settings ----

TssPaperOrientation TssPrinterProperty::Orientation()
{
    CheckCaps(dcOrientation, "TssPrinterProperty.GetOrientation: Orientation is not Supported");
    return Settings().Mode.dmOrientation == DMORIENT_PORTRAIT ? orPortrait : orLandScape;
}

void TssPrinterProperty::SetOrientation(TssPaperOrientation Value)
{
    CheckCaps(dcOrientation, "TssPrinterProperty.SetOrientation: Orientation is not Supported");
    SetField(Settings().Mode.dmOrientation, Value == orPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
}

int TssPrinterProperty::MaxCopies()
{
    CheckCaps(dcCopies, "TssPrinterProperty.GetMaxCopies: Copies is not Supported");
    CheckAvail(avMaxCopies, "TssPrinterProperty.GetMaxCopies: No MaxCopies Info Available");
    return FMaxCopies;
}

int TssPrinterProperty::Copies()
{
    CheckCaps(dcCopies, "TssPrinterProperty.GetCopies: Copies not Supported");
    return Settings().Mode.dmCopies;
}

void TssPrinterProperty::SetCopies(int Value)
{
    CheckCaps(dcCopies, "TssPrinterProperty.SetCopies: Copies not Supported");
    // Only the lower bound is checked: 0 throws, while a count above MaxCopies is stored as given.
    if (Value < 1)
        throw ErrPrinterRangeError(QStringLiteral("TssPrinterProperty.SetCopies: Too Small Copies"));
    SetField(Settings().Mode.dmCopies, Value);
}

bool TssPrinterProperty::Collate()
{
    CheckCaps(dcCollate, "TssPrinterProperty.GetCollate: Collate is not Supported");
    return Settings().Mode.dmCollate == 1;
}

void TssPrinterProperty::SetCollate(bool Value)
{
    CheckCaps(dcCollate, "TssPrinterProperty.SetCollate: Collate is not Supported");
    int& f = Settings().Mode.dmCollate;
    // Switches only between 0 and 1; any other stored value is left untouched and reads as not
    // collated.
    if (Value && f == 0)
        SetField(f, 1);
    else if (!Value && f == 1)
        SetField(f, 0);
}

bool TssPrinterProperty::Color()
{
    CheckCaps(dcColor, "TssPrinterProperty.GetColor: Color is not Supported");
    return Settings().Mode.dmColor == DMCOLOR_COLOR;
}

void TssPrinterProperty::SetColor(bool Value)
{
    CheckCaps(dcColor, "TssPrinterProperty.SetColor: Color is not Supported");
    int& f = Settings().Mode.dmColor;
    if (Value && f == DMCOLOR_MONOCHROME)
        SetField(f, DMCOLOR_COLOR);
    else if (!Value && f == DMCOLOR_COLOR)
        SetField(f, DMCOLOR_MONOCHROME);
}

TssDuplex TssPrinterProperty::Duplex()
{
    CheckCaps(dcDuplex, "TssPrinterProperty.GetDuplex: Duplex is not Supported");
    const int d = Settings().Mode.dmDuplex;
    // Anything other than 1 or 3 reads as vertical. SetDuplex writes 1, 3 and 2 for the three
    // choices, so each of them reads back unchanged.
    return d == 1 ? dupSimplex : (d == 3 ? dupHorizontal : dupVertical);
}

void TssPrinterProperty::SetDuplex(TssDuplex Value)
{
    CheckCaps(dcDuplex, "TssPrinterProperty.SetDuplex: Duplex is not Supported");
    SetField(Settings().Mode.dmDuplex, Value == dupSimplex ? 1 : (Value == dupHorizontal ? 3 : 2));
}

int TssPrinterProperty::Scale()
{
    CheckNoPrinter();
    // Without the scale flag the answer is a neutral 100 instead of an exception, so MMPaperExtent
    // can multiply by it for any printer.
    if (!(Settings().Mode.dmFields & PrintCapFlag(dcScale)))
        return 100;
    return Settings().dmScale;
}

void TssPrinterProperty::SetScale(int Value)
{
    CheckCaps(dcScale, "TssPrinterProperty.SetScale: Scale is not Supported");
    SetField(Settings().dmScale, Value);
}

// ---- measures (of the printer as applied) ----

QSize TssPrinterProperty::PageExtent()
{
    CheckNoPrinter();
    return QSize(Printer()->PageWidth(), Printer()->PageHeight());
}

QSize TssPrinterProperty::DPI()
{
    CheckNoPrinter();
    return QSize(Printer()->PixelsPerX(), Printer()->PixelsPerY());
}

QSize TssPrinterProperty::MMPageExtent()
{
    // Whole millimetres times ten, as the device reports its size in mm.
    const QSize px = PageExtent();
    const QSize dpi = DPI();
    if (dpi.width() <= 0 || dpi.height() <= 0)
        return QSize();
    // Pixels times 254 over dpi gives tenths of a millimetre, and dividing and multiplying by 10
    // cuts them to whole millimetres: 4958 pixels at 600 dpi give 2098, then 2090. The LL constant
    // keeps the product in 64 bits.
    return QSize(static_cast<int>(px.width() * 254LL / dpi.width() / 10 * 10),
                 static_cast<int>(px.height() * 254LL / dpi.height() / 10 * 10));
}

QSize TssPrinterProperty::PaperExtent()
{
    CheckNoPrinter();
    return Printer()->PhysicalPageSize();
}

QSize TssPrinterProperty::MMPaperExtent()
{
    const QSize px = PaperExtent();
    const QSize dpi = DPI();
    const int scale = Scale();
    if (dpi.width() <= 0 || dpi.height() <= 0)
        return QSize();
    // Tenths of a millimetre, scaled by percent and not cut to whole millimetres: 4960 pixels at
    // 600 dpi and scale 50 give 104986, then 1049. The scale comes from the working copy, so one
    // that is not yet applied already counts.
    return QSize(static_cast<int>(qint64(scale) * px.width() * 254 / dpi.width() / 100),
                 static_cast<int>(qint64(scale) * px.height() * 254 / dpi.height() / 100));
}

QPoint TssPrinterProperty::Offset()
{
    CheckNoPrinter();
    return Printer()->PrintingOffset();
}

int TssPrinterProperty::ColorBitCount()
{
    CheckNoPrinter();
    const TPrinterDescription* d = Printer()->Current();
    return d && d->Color ? 24 : 1;
}

// ---- system changes ----

void TssPrinterProperty::SettingChanged()
{
    auto fresh = std::make_unique<TssAllPrintersInfo>();
    // A changed list invalidates the indexes, so the cached state and pending edits go with the
    // old snapshot. OnSystemChanged is called last, when the object already shows the new printers
    // and ports, and the return keeps it from being called a second time for the ports.
    if (!fresh->Compare(AllInfo.get())) {
        // The global printer object reads the new printer list (the
        // original released it; reading again keeps the pointers that
        // others hold valid).
        Printer()->Refresh();
        AllInfo = std::move(fresh);
        FIndex = -1;
        DiscardModification();
        FPortNames = ReadPortNames();
        if (OnSystemChanged)
            OnSystemChanged(this);
        return;
    }
    const QStringList ports = ReadPortNames();
    // With the same printers, a change of ports alone replaces just the port list and notifies;
    // pending edits and cached capabilities stay.
    if (ports != FPortNames) {
        FPortNames = ports;
        if (OnSystemChanged)
            OnSystemChanged(this);
    }
}
