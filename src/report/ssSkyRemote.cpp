/*
 * Passes the report's print settings and save requests to a PDF writer that prints through a
 * redirected printer. The constructor looks for that printer, lets the registered factory supply
 * the two writer interfaces, and initialises them only if all three are there. The later calls
 * check their input and forward it to FPdfProp, answering false when it is missing. The factory
 * therefore has to be set before an object is created.
 */
#include "report/ssSkyRemote.h"

#include "platform/print/PaperCodes.h"

#include <QStringList>

namespace {

// Created on first use, so a factory can be registered even during static initialisation. Until
// then it is empty and the constructor skips it.
TssSkyRemoteComFactory& ssSkyRemoteFactory()
{
    static TssSkyRemoteComFactory f;
    return f;
}

// A printer redirected from the user's PC carries this in its name.
const QString& ssSkyRemoteRedirectMark()
{
    static const QString s = QStringLiteral("(リダイレクト");
    return s;
}

// Low byte first, so 0x0401 is stored as 01 04. Only the low 16 bits are kept; a negative value
// goes in as two's complement.
void ssSkyRemotePut16(QByteArray& B, int At, int Value)
{
    const auto v = static_cast<unsigned short>(Value);
    B[At] = static_cast<char>(v & 0xFF);
    B[At + 1] = static_cast<char>(v >> 8);
}

void ssSkyRemotePut32(QByteArray& B, int At, unsigned Value)
{
    for (int i = 0; i < 4; ++i)
        B[At + i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
}

void ssSkyRemotePutText(QByteArray& B, int At, const QString& S)
{
    // 32 wide characters, the last one the terminating zero when the text
    // fills the field.
    const QString t = S.left(31);
    for (qsizetype i = 0; i < t.size(); ++i)
        ssSkyRemotePut16(B, At + static_cast<int>(2 * i), t.at(i).unicode());
}

// The seven fields the report decides, with their field flags.
void ssSkyRemoteCopySeven(const TDevMode& From, TDevMode& To)
{
    // The values are copied whether or not their flags are set in From; the flags are settled at
    // the end.
    To.dmOrientation = From.dmOrientation;
    To.dmPaperSize = From.dmPaperSize;
    To.dmPaperLength = From.dmPaperLength;
    To.dmPaperWidth = From.dmPaperWidth;
    To.dmCopies = From.dmCopies;
    To.dmDefaultSource = From.dmDefaultSource;
    To.dmCollate = From.dmCollate;
    // A user paper is described by its length and width, so a form name left from the target's
    // earlier paper would no longer fit.
    if (To.dmPaperSize == DMPAPER_USER)
        To.dmFormName.clear();
    const unsigned seven =
        DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_DEFAULTSOURCE | DM_COLLATE;
    // Takes the seven flags from From, cleared ones included, and keeps the rest of To. If To has
    // DM_COLOR and DM_COPIES and From only DM_ORIENTATION, the result is DM_COLOR and
    // DM_ORIENTATION.
    To.dmFields = (To.dmFields & ~seven) | (From.dmFields & seven);
}

} // namespace

// Builds the wide-character DEVMODE of Windows by fixed offsets. The buffer starts zeroed, which
// gives the texts their terminating zeros and leaves unwritten fields at 0, among them the size of
// the driver's private part.
QByteArray SkyRemotePublicDevMode(const TDevMode& Mode)
{
    QByteArray b(220, '\0');
    ssSkyRemotePutText(b, 0, Mode.dmDeviceName);
    ssSkyRemotePut16(b, 64, 0x0401); // dmSpecVersion
    ssSkyRemotePut16(b, 68, 220);    // dmSize
    ssSkyRemotePut32(b, 72, Mode.dmFields);
    ssSkyRemotePut16(b, 76, Mode.dmOrientation);
    ssSkyRemotePut16(b, 78, Mode.dmPaperSize);
    ssSkyRemotePut16(b, 80, Mode.dmPaperLength);
    ssSkyRemotePut16(b, 82, Mode.dmPaperWidth);
    // TDevMode carries no scale, so full size is written.
    ssSkyRemotePut16(b, 84, 100); // dmScale
    ssSkyRemotePut16(b, 86, Mode.dmCopies);
    ssSkyRemotePut16(b, 88, Mode.dmDefaultSource);
    ssSkyRemotePut16(b, 90, Mode.dmPrintQuality);
    ssSkyRemotePut16(b, 92, Mode.dmColor);
    ssSkyRemotePut16(b, 94, Mode.dmDuplex);
    ssSkyRemotePut16(b, 96, Mode.dmYResolution);
    ssSkyRemotePut16(b, 100, Mode.dmCollate);
    ssSkyRemotePutText(b, 102, Mode.dmFormName);
    return b;
}

// Affects objects created afterwards; existing ones keep the interfaces they received.
void TssSkyRemote::SetComFactory(TssSkyRemoteComFactory Factory) { ssSkyRemoteFactory() = std::move(Factory); }

int TssSkyRemote::FindSkyRemotePrinterIndex()
{
    const QStringList names = Printer()->Printers();
    for (const TPrinterDescription& d : GetInstalledPrinters()) {
        if (d.Driver.compare(QLatin1String("SkyPDF RemotePrint"), Qt::CaseInsensitive) != 0)
            continue;
        // The result counts in Printer()->Printers(), not in the installed list being walked,
        // hence the lookup by name.
        const int i = static_cast<int>(names.indexOf(d.Name));
        if (i >= 0 && d.Name.contains(ssSkyRemoteRedirectMark()))
            return i;
    }
    return -1;
}

TssSkyRemote::TssSkyRemote()
{
    FRdpHdc = 0;
    FPdfRemotePrtIdx = FindSkyRemotePrinterIndex();
    if (ssSkyRemoteFactory())
        ssSkyRemoteFactory()(FPdfReg, FPdfProp);
    // Without the printer FRdpHdc stays 0, but an FPdfProp from the factory is kept and still
    // receives the later calls.
    if (FPdfRemotePrtIdx != -1 && FPdfReg && FPdfProp) {
        const QString name = Printer()->Printers().value(FPdfRemotePrtIdx);
        FPdfReg->Init(name);
        FPdfProp->Init(name);
        FRdpHdc = FPdfProp->getHDC();
    }
}

TssSkyRemote::~TssSkyRemote() = default;

// saveDev is both input and output: its print quality is used, while its device name and the seven
// report fields are overwritten.
bool TssSkyRemote::SkyRemoteSetDevMode(const TDevMode& pDevA, int SvPrtIdxForSkyRemote, TDevMode* saveDev)
{
    // Without the writer nothing can take the settings: say so instead of
    // answering success.
    if (!FPdfProp || !saveDev)
        return false;
    QString name = Printer()->Printers().value(SvPrtIdxForSkyRemote);
    const qsizetype mark = name.indexOf(ssSkyRemoteRedirectMark());
    // Cuts the redirection suffix to get the name on the user's PC: "Office (リダイレクト 2)" becomes
    // "Office " and then "Office".
    if (mark >= 0) {
        name.truncate(mark);
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
    }
    saveDev->dmDeviceName = name.left(32);
    ssSkyRemoteCopySeven(pDevA, *saveDev);
    // Built after the name and the seven fields are merged, so the bytes carry the final settings.
    const QByteArray pub = SkyRemotePublicDevMode(*saveDev);

    FPdfProp->SetDeleteBlankPage(1);
    FPdfProp->SetRemotePrinterInfo(name, 0, 0, 0, 0, 0, 220, pub);

    // A reference, so the assignments below reach the writer's own device mode; Reset follows once
    // they are all in place.
    TDevMode& own = FPdfProp->DevMode();
    own.dmPrintQuality = saveDev->dmPrintQuality;
    own.dmYResolution = saveDev->dmPrintQuality;
    const unsigned q = DM_PRINTQUALITY | DM_YRESOLUTION;
    own.dmFields = (own.dmFields & ~q) | (saveDev->dmFields & q);
    ssSkyRemoteCopySeven(pDevA, own);
    FPdfProp->Reset(FRdpHdc);
    return true;
}

bool TssSkyRemote::SkyRemoteSetRemoteSaveDoc(short SaveFlag, const QString& FolderPath, const QString& FileName,
                                             short OptionFlag, short FontAll)
{
    // All checks precede the first call, so false means that nothing was forwarded. Any save needs
    // both folder and name, and option 1 or 2 is accepted only with SaveFlag 1: SaveFlag 2 with
    // option 1 is refused.
    if (SaveFlag != 0 && (FolderPath.isEmpty() || FileName.isEmpty()))
        return false;
    if (SaveFlag != 1 && (OptionFlag == 1 || OptionFlag == 2))
        return false;
    if (!FPdfProp)
        return false;
    FPdfProp->SetRemoteSaveDoc(SaveFlag, FolderPath, FileName, OptionFlag);
    // Another value, such as 2, leaves the embedding setting alone and still counts as success.
    if (FontAll == 0 || FontAll == 1 || FontAll == 3)
        FPdfProp->SetEmbedAll(FontAll);
    return true;
}

bool TssSkyRemote::SkyRemoteSetRemoteSaveDocServer(const QString& FolderPath, const QString& FileName, short FontAll)
{
    // There is no save flag here, so folder and name are always required.
    if (FolderPath.isEmpty() || FileName.isEmpty() || !FPdfProp)
        return false;
    FPdfProp->SetRemoteSaveDocServer(FolderPath, FileName);
    if (FontAll == 0 || FontAll == 1 || FontAll == 3)
        FPdfProp->SetEmbedAll(FontAll);
    return true;
}
