/*
 * Builds a B4 landscape report page from fixed design pixels and gives the reports derived from it
 * a common heading and footer. The constructor creates the components, FormCreate adjusts shapes
 * and fills the client block, and qrpBaseBeforePrint refreshes time, seals, version and print size
 * before a run; the header band's handler then sets the page number. Seal and client display is
 * delegated to TFMQBPR_001, which is handed this class's own labels and shapes. The order of these
 * stages matters, since the later ones use pointers set by the constructor and overwrite captions
 * and visibility set earlier.
 */
#include "report/QBPR_011.h"

#include "shell/QBPrintState.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <cmath>

namespace {

// "( 9:05)": the time of day of T, a leading zero of the hour as a blank.
QString QBPR011TimeText(TDateTime T)
{
    // Subtracting the floor drops the date and leaves the part of the day gone by, from 0 up to 1.
    double frac = T - std::floor(T);
    // The small addition makes up for day fractions that are not exact in binary: 9:05 is
    // 545/1440, which may multiply back to 544.9999999 and would then print as 9:04.
    int minutes = static_cast<int>(std::floor(frac * 1440.0 + 1e-6));
    // Just before midnight the addition can lift the product to 1440, which would print as 24:00;
    // the clamp keeps it at 1439, that is 23:59.
    minutes = std::clamp(minutes, 0, 1439);
    const int h = minutes / 60, n = minutes % 60;
    return QStringLiteral("(%1:%2)").arg(h, 2, 10, QLatin1Char(' ')).arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Positions are left, top, width and height in pixels at 96 per inch. The component pointers have
// no value until they are assigned here, so methods that read them may run only after this
// constructor.
TFMQBPR_011::TFMQBPR_011(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPR_011"));
    // B4 landscape without margins: 364.0 x 257.0 mm.
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poLandscape);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::B4);
    // Tenths of a millimetre, the height second and the width fourth. 3640 * 96 / 254 is about
    // 1376, the width given to both bands.
    qrpBase->Page()->ReadValues({0, 2570, 0, 3640, 0, 0, 0});

    PageHeaderBand1 = MakeReportBand(TssQRBandType::rbPageHeader, QStringLiteral("PageHeaderBand1"), 1376, 179);
    // The lambda calls the virtual method, so an override in a derived report takes effect without
    // hooking the band again.
    PageHeaderBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        PageHeaderBand1BeforePrint(Sender, PrintBand);
    };
    TssQRBand* h = PageHeaderBand1;
    ssQRShape5 = MakeShape(h, QStringLiteral("ssQRShape5"), TssQRShapeType::qrsRoundRect, 875, 64, 226, 75, 2);
    ssQRShape2 = MakeShape(h, QStringLiteral("ssQRShape2"), TssQRShapeType::qrsTopAndBottom, 65, 115, 288, 20);
    ssQRShape3 = MakeShape(h, QStringLiteral("ssQRShape3"), TssQRShapeType::qrsHorLine, 541, 100, 294, 1);
    ssQRShape4 = MakeShape(h, QStringLiteral("ssQRShape4"), TssQRShapeType::qrsHorLine, 592, 129, 196, 4);
    ssQRShape6 = MakeShape(h, QStringLiteral("ssQRShape6"), TssQRShapeType::qrsVertLine, 895, 64, 1, 75);
    // This line and the next two shapes cut the frame (875 to 1101) into caption strips at
    // 875-895, 948-968 and 1026-1046, each followed by a wider box for the seal.
    ssQRShape7 = MakeShape(h, QStringLiteral("ssQRShape7"), TssQRShapeType::qrsRightAndLeft, 948, 64, 20, 75);
    ssQRShape8 = MakeShape(h, QStringLiteral("ssQRShape8"), TssQRShapeType::qrsRightAndLeft, 1026, 64, 20, 75);
    ssQRShape9 = MakeShape(h, QStringLiteral("ssQRShape9"), TssQRShapeType::qrsTopAndBottom, 1131, 113, 193, 20);
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qlaTitle = MakeLabel(h, QStringLiteral("qlaTitle"), QStringLiteral("各帳表のタイトル"), 571, 82, 230, 17, 12, C);
    qlaDate = MakeLabel(h, QStringLiteral("qlaDate"), QStringLiteral("99.99.99"), 1143, 98, 73, 13, 9, L);
    ssQRLabel1 = MakeLabel(h, QStringLiteral("ssQRLabel1"), QStringLiteral("現在"), 1219, 98, 25, 13, 9, L);
    qlaPageCnt = MakeLabel(h, QStringLiteral("qlaPageCnt"), QStringLiteral("Z,ZZ9"), 1257, 98, 31, 13, 9, R);
    qlaTitle_P = MakeLabel(h, QStringLiteral("qlaTitle_P"), QStringLiteral("頁"), 1290, 98, 13, 13, 9, L);
    ssQRLabel2 = MakeLabel(h, QStringLiteral("ssQRLabel2"), QStringLiteral("99.99.99"), 1143, 119, 49, 13, 9, L);
    qlaTime = MakeLabel(h, QStringLiteral("qlaTime"), QStringLiteral("(99:99)"), 1202, 119, 43, 13, 9, L);
    ssQRLabel3 = MakeLabel(h, QStringLiteral("ssQRLabel3"), QStringLiteral("作成"), 1257, 119, 25, 13, 9, L);
    // Holds the addresses of the members, not their values, because the labels do not exist yet.
    // The order has to match SealLabels().
    TssQRLabel** const seals[9] = {&qlbLSeal1, &qlbLSeal2, &qlbLSeal3, &qlbCSeal1, &qlbCSeal2,
                                   &qlbCSeal3, &qlbRSeal1, &qlbRSeal2, &qlbRSeal3};
    const int sealLeft[3] = {877, 949, 1027};
    const int sealTop[3] = {73, 94, 115};
    MakeSealLabels(h, seals, sealLeft, sealTop, true);
    qlblKSign = MakeLabel(h, QStringLiteral("qlblKSign"), QStringLiteral("△"), 684, 38, 14, 17, 12, C);
    qlblKSign->SetTransparent(true);
    ShowPrintable(qlblKSign, false);
    qlaYenTani = MakeLabel(h, QStringLiteral("qlaYenTani"), QStringLiteral("（単位：千円）"), 1229, 130, 85, 13, 9, R);
    ShowPrintable(qlaYenTani, false);

    // The page frame lies on the report and prints on every page.
    ssQRShape1 = MakeShape(qrpBase, QStringLiteral("ssQRShape1"), TssQRShapeType::qrsRoundRect, 56, 147, 1280, 780, 3);

    PageFooterBand1 = MakeReportBand(TssQRBandType::rbPageFooter, QStringLiteral("PageFooterBand1"), 1376, 50);
    TssQRBand* f = PageFooterBand1;
    QRLblSysVer = MakeLabel(f, QStringLiteral("QRLblSysVer"), QStringLiteral("VRM･QB2･V"), 1278, 13, 43, 17, 9, R);
    qlblFootNote1 = MakeLabel(f, QStringLiteral("qlblFootNote1"), QStringLiteral("脚注1"), 59, 13, 10, 13, 9, L);
    qlblFootNote2 = MakeLabel(f, QStringLiteral("qlblFootNote2"), QStringLiteral("脚注2"), 59, 32, 10, 13, 9, L);
    qlblClientNM = MakeLabel(f, QStringLiteral("qlblClientNM"), QStringLiteral("商号"), 652, 13, 73, 13, 9, C);
    // The code box covers the same spot as the first foot note, so showing both would print one
    // over the other.
    qshpClientCD = MakeShape(f, QStringLiteral("qshpClientCD"), TssQRShapeType::qrsRectangle, 59, 11, 68, 15);
    qlblClientCD = MakeLabel(f, QStringLiteral("qlblClientCD"), QStringLiteral("99999/999"), 65, 13, 55, 13, 9, C);
    // Texts wider than their design box grow to the right (foot notes, the
    // version) or from the centre (trade name), as the labels did.
    for (TssQRLabel* l : {QRLblSysVer, qlblFootNote1, qlblFootNote2, qlblClientNM})
        l->SetAutoSize(true);
}

// DoDestroy is called while this class's members still exist; virtual calls made from here reach
// no further down than this class. For a derived object such as TFMQBPR_012 it is a further call,
// after the one in that class's own destructor.
TFMQBPR_011::~TFMQBPR_011()
{
    DoDestroy();
}

TFMQBPR_001::TClientFooter TFMQBPR_011::ClientFooter() const
{
    // Filled by position. Four of the five entries are labels, so swapping two of them would still
    // compile but mix up code, name and foot notes.
    return {qlblClientCD, qshpClientCD, qlblClientNM, qlblFootNote1, qlblFootNote2};
}

std::vector<TssQRLabel*> TFMQBPR_011::SealLabels() const
{
    return {qlbLSeal1, qlbLSeal2, qlbLSeal3, qlbCSeal1, qlbCSeal2, qlbCSeal3, qlbRSeal1, qlbRSeal2, qlbRSeal3};
}

// The base handler runs first, so the settings below have the last word over whatever it does to
// the same components.
void TFMQBPR_011::FormCreate(TObject* Sender)
{
    TFMQBPR_001::FormCreate(Sender);
    // 1.
    ShowPrintable(qlaYenTani, false);
    // Values 1 and 3 are left and width: the second title rule, designed at 592 with width 196,
    // gets the 541 and 294 of the first, so both rules start and end together.
    ssQRShape4->Size()->SetNativeValue(1, ssQRShape3->Size()->NativeValue(1));
    ssQRShape4->Size()->SetNativeValue(3, ssQRShape3->Size()->NativeValue(3));
    ssQRShape4->PushSize();
    ssQRShape1->SetShape(TssQRShapeType::qrsRectangle);
    ssQRShape5->SetShape(TssQRShapeType::qrsRectangle);
    ShowPrintable(qlblKSign, false);
    // 2., 3.
    FillClientFooter(ClientFooter());
    // 4. The bill lists may only be looked at in the preview.
    if ((MenuString() == QLatin1String("E1_2") || MenuString() == QLatin1String("E2_2")) && IsPreviewMode()) {
        // Reached only for these two menus in preview; otherwise the options are left as they
        // were.
        qrpBase->PreviewOptions.LoadBtn = false;
        qrpBase->PreviewOptions.SaveBtn = false;
        qrpBase->PreviewOptions.PrintBtn = false;
        qrpBase->PreviewOptions.PrintSetupBtn = false;
    }
}

// Clears qlaDate on each run, so a derived report that prints a date there must set it after
// calling this handler; a caption set earlier is lost.
void TFMQBPR_011::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_001::qrpBaseBeforePrint(Sender, PrintReport);
    // 1.
    qlaDate->SetCaption(QString());
    ssQRLabel2->SetCaption(FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), GetPcDate()));
    qlaTime->SetCaption(QBPR011TimeText(GetPcTime()));
    // 2., 3.
    LoadSealKind();
    // LoadSealKind comes first, as ShowSeals would otherwise be given the value SealKnd had before
    // loading.
    ShowSeals(SealKnd);
    // 4.
    QRLblSysVer->SetCaption(FooterKnd ? Footer_Version : QString());
    // 5.
    LoadPrintSize();
}

// An override that does not call this method must set qlaPageCnt itself, or the label keeps its
// previous text. PrintBand is left as passed in.
void TFMQBPR_011::PageHeaderBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& /*PrintBand*/)
{
    qlaPageCnt->SetCaption(QString::number(qrpBase->PageNumber()));
}

void TFMQBPR_011::ShowSeals(bool SealKnd)
{
    // The parameter hides the member of the same name, so a caller can choose a state without
    // changing the loaded setting. The shapes are the frame followed by its three dividers.
    ShowSealCaptions(SealKnd, SealLabels(), {ssQRShape5, ssQRShape6, ssQRShape7, ssQRShape8});
}

void TFMQBPR_011::ShowClientName(bool Value)
{
    ShowClientFooter(ClientFooter(), Value);
}

// Call it after FormCreate, which hides the unit label again.
void TFMQBPR_011::ShowThousandYenUnit(bool Value)
{
    ShowPrintable(qlaYenTani, Value);
    // The unit label starts at 130, while the time row reaches 132 and its frame 133. Six pixels
    // up they end at 126 and 127 and leave it free.
    const int d = Value ? -6 : 0;
    auto top = [](TssQRPrintable* p, int px) {
        // Value 2 is the top, converted from pixels to tenths of a millimetre: 92 becomes about
        // 243.4.
        p->Size()->SetNativeValue(2, px * 254.0 / 96.0);
        p->PushSize();
    };
    // Tops are computed from the constructor's design values, not from the current position, so
    // repeated calls do not add up and false restores the layout. A changed top in the constructor
    // has to be changed here too.
    for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{qlaDate, ssQRLabel1, qlaPageCnt, qlaTitle_P})
        top(p, 98 + d);
    for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{ssQRLabel2, qlaTime, ssQRLabel3})
        top(p, 119 + d);
    top(ssQRShape9, 113 + d);
}
