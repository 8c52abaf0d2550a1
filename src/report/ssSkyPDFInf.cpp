/*
 * Finds the PDF writer's virtual printer, works out which of three device-mode layouts it uses,
 * and reads or changes the writer's options as raw bytes at that layout's offsets. Detection
 * matches driver and port names, checks a version text from the registry and leaves the layout in
 * a variable shared by every object; the option methods then take their offset from it. So
 * detection or SetSkyPDFType has to come before the options whenever the layout is not the
 * starting spt252. Switching to the writer and back goes through the object's own
 * TssPrinterProperty.
 */
#include "report/ssSkyPDFInf.h"

#include "platform/print/Printers.h"
#include "platform/vcl/Errors.h"
#include "platform/win/Registry.h"
#include "report/ssPrnProp.h"
#include "util/ssCommonFolder.h"

#include <QStringList>
#include <cstring>

const TSKYPDF_INF SkyPDFProInf = {QStringLiteral("SkyPDF Pro Driver"), QStringLiteral("SkyPDF_ProPort")};
const TSKYPDF_INF SkyPDFOemInf = {QStringLiteral("SkyPDF Pro for VRM"), QStringLiteral("VrmPDF_ProPort")};

namespace {

// Shared by every object: a detection by one changes the type seen by all.
TssSkyPDFVersion g_ssSkyPDFType = spt252;
bool g_ssSkyPDFPriority252 = false;

// The values serve as row numbers of ssSkyPDFOffsets, so the order here and the order of the rows
// must stay the same.
enum ssSkyPDFOption { soQuality, soPreview, soPasswd, soOverWrite, soDayName, soSaveDialog, soFileName, soSavePath };

// Byte offsets from the start of the device mode: spt252, spt2010_32,
// spt2010_64.
const int ssSkyPDFOffsets[8][3] = {
    {90, 90, 90},          // print quality (dmPrintQuality)
    {242, 370, 370},       // preview
    {2416, 2544, 2552},    // password
    {10176, 10304, 10312}, // overwrite
    {10180, 10308, 10316}, // day name in the file name
    {10182, 10310, 10318}, // save dialog
    {10196, 10324, 10340}, // PDF file name (261 wide characters)
    {12770, 12898, 12914}, // PDF save folder (261 wide characters)
};
// Includes the terminating zero: 260 usable characters, 522 bytes.
constexpr int ssSkyPDFTextChars = 261;

// The row is the option and the column the shared type: soPreview gives 242 for spt252 and 370 for
// spt2010_32.
int ssSkyPDFOffset(ssSkyPDFOption Option)
{
    // sptUnknown has the value 3, one past the last column, so it must be turned away before the
    // table is indexed.
    if (g_ssSkyPDFType == sptUnknown)
        throw EUnknownSkyPDFType(QStringLiteral("Unknown SkyPDF Version"));
    return ssSkyPDFOffsets[Option][g_ssSkyPDFType];
}

// Called before each access, so a short array raises without being changed. The file name of
// spt252, for example, needs at least 10196 + 522 = 10718 bytes.
void ssSkyPDFCheckRoom(const QByteArray& DevMode, int At, int Bytes)
{
    if (At + Bytes > DevMode.size())
        throw ERangeError(QStringLiteral("Device mode too short for the PDF writer's options"));
}

// Joins two bytes, low byte first. Reading them as unsigned char keeps a low byte of 0x80 or more
// from spreading its sign into the high byte: FD FF becomes 0xFFFD, which is returned as -3.
short ssSkyPDFGetFlag(const QByteArray& DevMode, ssSkyPDFOption Option)
{
    const int at = ssSkyPDFOffset(Option);
    ssSkyPDFCheckRoom(DevMode, at, 2);
    const auto* p = reinterpret_cast<const unsigned char*>(DevMode.constData() + at);
    return static_cast<short>(p[0] | (p[1] << 8));
}

void ssSkyPDFSetFlag(QByteArray& DevMode, ssSkyPDFOption Option, short Value)
{
    const int at = ssSkyPDFOffset(Option);
    ssSkyPDFCheckRoom(DevMode, at, 2);
    const auto v = static_cast<unsigned short>(Value);
    DevMode[at] = static_cast<char>(v & 0xFF);
    DevMode[at + 1] = static_cast<char>(v >> 8);
}

// Both checks come before the field is cleared, so an exception leaves the old text in place. The
// length counts UTF-16 units; a character outside the basic plane takes two of the 260.
void ssSkyPDFSetText(QByteArray& DevMode, ssSkyPDFOption Option, const QString& Value)
{
    const int at = ssSkyPDFOffset(Option);
    ssSkyPDFCheckRoom(DevMode, at, ssSkyPDFTextChars * 2);
    if (Value.size() > ssSkyPDFTextChars - 1)
        throw ERangeError(QStringLiteral("'%1' is longer than %2 characters").arg(Value).arg(ssSkyPDFTextChars - 1));
    // Clearing the whole field supplies the terminating zero and removes the tail of a longer
    // earlier text.
    std::memset(DevMode.data() + at, 0, ssSkyPDFTextChars * 2);
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const char16_t c = Value.at(i).unicode();
        DevMode[at + 2 * i] = static_cast<char>(c & 0xFF);
        DevMode[at + 2 * i + 1] = static_cast<char>(c >> 8);
    }
}

void ssSkyPDFFillNull(QByteArray& DevMode, ssSkyPDFOption Option)
{
    const int at = ssSkyPDFOffset(Option);
    ssSkyPDFCheckRoom(DevMode, at, ssSkyPDFTextChars * 2);
    std::memset(DevMode.data() + at, 0, ssSkyPDFTextChars * 2);
}

// Tells the width of this process, not of Windows: a 32-bit build on 64-bit Windows gives false
// and so selects spt2010_32.
bool ssSkyPDFIs64Bit() { return sizeof(void*) == 8; }

} // namespace

// Because construction resets the shared preference, a caller that wants the maker's edition first
// must set it after creating its object, and again after any further object is created.
TssSkyPDFInf::TssSkyPDFInf() : FPrnProp(std::make_unique<TssPrinterProperty>())
{
    g_ssSkyPDFPriority252 = false;
}

TssSkyPDFInf::~TssSkyPDFInf() = default;

bool TssSkyPDFInf::PriorityToSkyPDF252() { return g_ssSkyPDFPriority252; }
void TssSkyPDFInf::SetPriorityToSkyPDF252(bool Value) { g_ssSkyPDFPriority252 = Value; }
// Holds only until a later detection finds a printer and stores its own type.
void TssSkyPDFInf::SetSkyPDFType(TssSkyPDFVersion Value) { g_ssSkyPDFType = Value; }
TssSkyPDFVersion TssSkyPDFInf::GetSkyPDFType() const { return g_ssSkyPDFType; }

// Both names must match, and the first match in the installed list wins. That list is not filtered
// for visibility, which is why IsInstalled looks the name up again.
QString TssSkyPDFInf::FindPrinterByDriverPort(const TSKYPDF_INF& Inf)
{
    for (const TPrinterDescription& d : GetInstalledPrinters())
        if (d.Driver.compare(Inf.DriverName, Qt::CaseInsensitive) == 0
            && d.Port.compare(Inf.PortName, Qt::CaseInsensitive) == 0)
            return d.Name;
    return QString();
}

// Compares the data of each registry value, not its name. A missing key means that no further
// version is supported.
bool TssSkyPDFInf::IsSkyPDFTargetVersion(const QString& Version)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\VRM\\SkyPDF\\TargetVersions")))
        return false;
    TStringList names;
    reg.GetValueNames(&names);
    for (int i = 0; i < names.Count(); ++i) {
        QString v;
        try {
            v = reg.ReadString(names[i]);
        } catch (const Exception&) {
            continue; // a value of another kind lists no version
        }
        if (v.compare(Version, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Tries up to three steps: the maker's edition if preferred, the standard edition if its version
// is accepted, then the maker's edition again. A standard printer with an unaccepted version is
// passed over. When nothing is found the shared type keeps its earlier value, so an empty result
// must not be followed by a look at the type.
QString TssSkyPDFInf::GetSkyPDFPrinterName()
{
    if (g_ssSkyPDFPriority252) {
        const QString oem = FindPrinterByDriverPort(SkyPDFOemInf);
        if (!oem.isEmpty()) {
            g_ssSkyPDFType = spt252;
            return oem;
        }
    }
    const QString pro = FindPrinterByDriverPort(SkyPDFProInf);
    if (!pro.isEmpty()) {
        QString version;
        try {
            TRegistry reg(KEY_READ);
            reg.SetRootKey(HKEY_LOCAL_MACHINE);
            if (reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\SkyCom\\SkyPDF")))
                version = reg.ReadString(QStringLiteral("ABOUTVERSION"));
        } catch (const Exception&) {
            version.clear(); // a missing or unreadable value: no version
        }
        // Two versions are accepted by name, others through the registry list. The test for an
        // empty version keeps a failed read from matching a list entry without text.
        if (version.compare(QLatin1String("SkyPDF Standard 2010 4.0.0"), Qt::CaseInsensitive) == 0
            || version.compare(QLatin1String("SkyPDF Professional 2010 4.0.0"), Qt::CaseInsensitive) == 0
            || (!version.isEmpty() && IsSkyPDFTargetVersion(version))) {
            // Both 2010 layouts belong to the same printer; only the width of the process decides
            // between them.
            g_ssSkyPDFType = ssSkyPDFIs64Bit() ? spt2010_64 : spt2010_32;
            return pro;
        }
    }
    const QString oem = FindPrinterByDriverPort(SkyPDFOemInf);
    if (!oem.isEmpty())
        g_ssSkyPDFType = spt252;
    return oem;
}

// Detection runs first, so the shared type may change even when the answer is false.
bool TssSkyPDFInf::IsInstalled()
{
    try {
        const QString name = GetSkyPDFPrinterName();
        if (name.isEmpty())
            return false;
        TssPrinterProperty fresh;
        return fresh.PrinterNames().contains(name);
    } catch (const Exception&) {
        return false;
    }
}

// Forgets any earlier printer first, so that ChangeOrgPrinter does nothing when the writer is
// absent. Each call remembers the printer current at that moment; a second call without
// ChangeOrgPrinter in between would remember the writer itself.
void TssSkyPDFInf::ChangeSkyPDFPrinter()
{
    FOrgPrinterIndex = -1;
    if (!IsInstalled())
        return;
    FOrgPrinterIndex = FPrnProp->Index();
    // Looked up in the same visible list that Index counts, so the two numbers can be compared and
    // passed to SetIndex.
    const int writer = static_cast<int>(FPrnProp->PrinterNames().indexOf(GetSkyPDFPrinterName()));
    if (writer == FOrgPrinterIndex)
        FPrnProp->SetPrinterIndex(-1); // so that the writer's device mode is loaded afresh
    FPrnProp->SetIndex(writer);
}

// Works once per switch: the remembered index is dropped afterwards, and a repeated call changes
// nothing.
void TssSkyPDFInf::ChangeOrgPrinter()
{
    if (FOrgPrinterIndex >= 0)
        FPrnProp->SetIndex(FOrgPrinterIndex);
    FOrgPrinterIndex = -1;
}

QString TssSkyPDFInf::DefaultPDFFolder() { return GetCommonFolderObject()->GetMyDocumentsFolder() + QStringLiteral("/SkyPDF"); }

// The layout is chosen at the moment of the call, so the shared type must fit the printer the
// bytes came from. The print quality lies at offset 90 in all three layouts, yet it too raises for
// sptUnknown.
short TssSkyPDFInf::GetPrintQuality(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soQuality); }
short TssSkyPDFInf::GetExPreview(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soPreview); }
short TssSkyPDFInf::GetExSaveDialogFlg(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soSaveDialog); }
short TssSkyPDFInf::GetExDayNameFlg(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soDayName); }
short TssSkyPDFInf::GetExOverWriteFlg(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soOverWrite); }
short TssSkyPDFInf::GetExPasswdFlg(const QByteArray& pDevMode) const { return ssSkyPDFGetFlag(pDevMode, soPasswd); }
// The setters change the caller's array in place and nothing else.
void TssSkyPDFInf::SetPrintQuality(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soQuality, Value); }
void TssSkyPDFInf::SetExPreview(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soPreview, Value); }
void TssSkyPDFInf::SetExSaveDialogFlg(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soSaveDialog, Value); }
void TssSkyPDFInf::SetExDayNameFlg(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soDayName, Value); }
void TssSkyPDFInf::SetExOverWriteFlg(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soOverWrite, Value); }
void TssSkyPDFInf::SetExPasswdFlg(QByteArray& pDevMode, short Value) const { ssSkyPDFSetFlag(pDevMode, soPasswd, Value); }
void TssSkyPDFInf::SetExPdfFileName(QByteArray& pDevMode, const QString& Value) const { ssSkyPDFSetText(pDevMode, soFileName, Value); }
void TssSkyPDFInf::SetExPdfSaveFilePath(QByteArray& pDevMode, const QString& Value) const { ssSkyPDFSetText(pDevMode, soSavePath, Value); }
void TssSkyPDFInf::FillNullExPdfFileName(QByteArray& pDevMode) const { ssSkyPDFFillNull(pDevMode, soFileName); }
void TssSkyPDFInf::FillNullExPdfSaveFilePath(QByteArray& pDevMode) const { ssSkyPDFFillNull(pDevMode, soSavePath); }
