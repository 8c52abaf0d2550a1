/*
 * Builds the B4 portrait counterpart of the landscape list page, with the same stages: the
 * constructor creates the components, FormCreate adjusts them, and the print handler loads
 * settings and applies them. Seals and client footer again go through helpers of TFMQBPR_001, fed
 * with this class's own components. Unlike the landscape base it has no time label and does not
 * set the date, which is left to derived reports. Shape numbers do not carry over between the two
 * bases: ssQRShape3 is a title rule there but a seal divider here.
 */
#include "report/QBPR_031.h"

// The frame, the mark and its line are made on qrpBase rather than on a band, so their tops count
// from the report and not from a band.
TFMQBPR_031::TFMQBPR_031(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMQBPR_031"));
    // B4 portrait without margins: 257.0 x 364.0 mm.
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::B4);
    // Height second, width fourth, in tenths of a millimetre: 2570 * 96 / 254 is about 971, the
    // band width used below.
    qrpBase->Page()->ReadValues({0, 3640, 0, 2570, 0, 0, 0});

    PageHeaderBand1 = MakeReportBand(TssQRBandType::rbPageHeader, QStringLiteral("PageHeaderBand1"), 971, 188);
    // Calls through the virtual method, so derived reports change the heading by overriding it.
    PageHeaderBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        PageHeaderBand1BeforePrint(Sender, PrintBand);
    };
    TssQRBand* h = PageHeaderBand1;
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    ssQRShape22 = MakeShape(h, QStringLiteral("ssQRShape22"), TssQRShapeType::qrsRoundRect, 611, 55, 226, 75, 2);
    // Together with the next two shapes it leaves caption strips at 611-631, 686-706 and 762-782
    // inside the frame, which ends at 837.
    ssQRShape23 = MakeShape(h, QStringLiteral("ssQRShape23"), TssQRShapeType::qrsVertLine, 631, 55, 1, 75);
    ssQRShape7 = MakeShape(h, QStringLiteral("ssQRShape7"), TssQRShapeType::qrsRightAndLeft, 686, 55, 20, 75);
    ssQRShape3 = MakeShape(h, QStringLiteral("ssQRShape3"), TssQRShapeType::qrsRightAndLeft, 762, 55, 20, 75);
    ssQRShape2 = MakeShape(h, QStringLiteral("ssQRShape2"), TssQRShapeType::qrsHorLine, 357, 96, 241, 1);
    ssQRShape4 = MakeShape(h, QStringLiteral("ssQRShape4"), TssQRShapeType::qrsHorLine, 357, 129, 241, 1);
    ssQRShape9 = MakeShape(h, QStringLiteral("ssQRShape9"), TssQRShapeType::qrsTopAndBottom, 843, 110, 83, 20);
    ssQRShape21 = MakeShape(h, QStringLiteral("ssQRShape21"), TssQRShapeType::qrsTopAndBottom, 65, 110, 236, 20);
    qlaTitle = MakeLabel(h, QStringLiteral("qlaTitle"), QStringLiteral("各帳表のタイトル"), 357, 78, 241, 17, 12, C);
    qlaDate = MakeLabel(h, QStringLiteral("qlaDate"), QStringLiteral("99.99.99"), 845, 96, 53, 13, 9, L);
    ssQRLabel1 = MakeLabel(h, QStringLiteral("ssQRLabel1"), QStringLiteral("現在"), 898, 96, 25, 13, 9, L);
    qlaPageCnt = MakeLabel(h, QStringLiteral("qlaPageCnt"), QStringLiteral("Z,ZZ9"), 862, 116, 31, 13, 9, R);
    qlaTitle_P = MakeLabel(h, QStringLiteral("qlaTitle_P"), QStringLiteral("頁"), 898, 116, 13, 13, 9, L);
    // Member addresses in the order left, centre, right, three each; SealLabels() returns the
    // labels in the same order.
    TssQRLabel** const seals[9] = {&qlbLSeal1, &qlbLSeal2, &qlbLSeal3, &qlbCSeal1, &qlbCSeal2,
                                   &qlbCSeal3, &qlbRSeal1, &qlbRSeal2, &qlbRSeal3};
    // Each left edge lies one or two pixels inside its caption strip, so moving a divider means
    // moving the matching entry too.
    const int sealLeft[3] = {613, 687, 763};
    const int sealTop[3] = {64, 85, 106};
    MakeSealLabels(h, seals, sealLeft, sealTop, false);

    // Report-level printables: the page frame and the mark with its line.
    ssQRShape1 = MakeShape(qrpBase, QStringLiteral("ssQRShape1"), TssQRShapeType::qrsRoundRect, 65, 150, 865, 1160, 3);
    // At 31 the mark stands in the margin left of the page frame, which begins at 65. It and its
    // line start hidden and are switched as a pair.
    qlblKSign = MakeLabel(qrpBase, QStringLiteral("qlblKSign"), QStringLiteral("＜"), 31, 678, 17, 17, 12, C);
    qrshpKSign = MakeShape(qrpBase, QStringLiteral("qrshpKSign"), TssQRShapeType::qrsVertLine, 44, 681, 1, 10);
    ShowPrintable(qlblKSign, false);
    ShowPrintable(qrshpKSign, false);

    PageFooterBand1 = MakeReportBand(TssQRBandType::rbPageFooter, QStringLiteral("PageFooterBand1"), 971, 61);
    TssQRBand* f = PageFooterBand1;
    QRLblSysVer = MakeLabel(f, QStringLiteral("QRLblSysVer"), QStringLiteral("VRM･QB2･V"), 858, 4, 43, 17, 9, R);
    qlblFootNote1 = MakeLabel(f, QStringLiteral("qlblFootNote1"), QStringLiteral("脚注1"), 66, 13, 10, 13, 9, L);
    qlblFootNote2 = MakeLabel(f, QStringLiteral("qlblFootNote2"), QStringLiteral("脚注2"), 66, 35, 10, 13, 9, L);
    qlblClientNM = MakeLabel(f, QStringLiteral("qlblClientNM"), QStringLiteral("商号"), 441, 4, 73, 13, 9, C);
    // The box spans 3 to 18 and the first foot note starts at 13 on the same left edge, so the two
    // cannot be shown together without overlapping.
    qshpClientCD = MakeShape(f, QStringLiteral("qshpClientCD"), TssQRShapeType::qrsRectangle, 66, 3, 68, 15);
    qlblClientCD = MakeLabel(f, QStringLiteral("qlblClientCD"), QStringLiteral("99999/999"), 72, 4, 55, 13, 9, C);
    // These four captions can be wider than their design boxes, the foot notes being only 10
    // pixels wide.
    for (TssQRLabel* l : {QRLblSysVer, qlblFootNote1, qlblFootNote2, qlblClientNM})
        l->SetAutoSize(true);
}

// Calls DoDestroy before the base part is taken down; when a derived class's destructor has called
// it already, this is a repeated call.
TFMQBPR_031::~TFMQBPR_031()
{
    DoDestroy();
}

TFMQBPR_001::TClientFooter TFMQBPR_031::ClientFooter() const
{
    // The order of the entries is what tells the shared helper which label is which; the compiler
    // would not notice two swapped labels.
    return {qlblClientCD, qshpClientCD, qlblClientNM, qlblFootNote1, qlblFootNote2};
}

std::vector<TssQRLabel*> TFMQBPR_031::SealLabels() const
{
    return {qlbLSeal1, qlbLSeal2, qlbLSeal3, qlbCSeal1, qlbCSeal2, qlbCSeal3, qlbRSeal1, qlbRSeal2, qlbRSeal3};
}

// Both title rules are already designed with the same left and width (357 and 241), so they need
// no aligning here as in the landscape base.
void TFMQBPR_031::FormCreate(TObject* Sender)
{
    TFMQBPR_001::FormCreate(Sender);
    ssQRShape1->SetShape(TssQRShapeType::qrsRectangle);
    ssQRShape22->SetShape(TssQRShapeType::qrsRectangle);
    // Hides the pair again after the base handler; a derived report that wants the mark has to
    // show it after this call.
    ShowPrintable(qlblKSign, false);
    ShowPrintable(qrshpKSign, false);
    FillClientFooter(ClientFooter());
}

// A derived report has to replace the design text "99.99.99" of qlaDate itself, as TFMQBPR_033
// does in SetTitleAndPrintTime.
void TFMQBPR_031::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_001::qrpBaseBeforePrint(Sender, PrintReport);
    // The date labels are the derived lists' own.
    LoadSealKind();
    // Takes the value just loaded; a derived report that wants another seal state must call
    // ShowSeals after this handler.
    ShowSeals(SealKnd);
    // Without FooterKnd the caption is emptied, so the design text does not reach the paper.
    QRLblSysVer->SetCaption(FooterKnd ? Footer_Version : QString());
    LoadPrintSize();
}

void TFMQBPR_031::PageHeaderBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& /*PrintBand*/)
{
    // Overwrites the design text "Z,ZZ9" with the plain number, without a thousands separator.
    qlaPageCnt->SetCaption(QString::number(qrpBase->PageNumber()));
}

void TFMQBPR_031::ShowSeals(bool SealKnd)
{
    // The frame comes first and the dividers follow from left to right, as in the landscape base,
    // though the shape numbers differ.
    ShowSealCaptions(SealKnd, SealLabels(), {ssQRShape22, ssQRShape23, ssQRShape7, ssQRShape3});
}

void TFMQBPR_031::ShowClientName(bool Value)
{
    ShowClientFooter(ClientFooter(), Value);
}
