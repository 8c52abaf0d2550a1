/*
 * Shows one slip line's amount, consumption tax and rate in a small modal dialog, and lets the
 * user type the tax or step through the rates. Both entry points copy the slip and line into
 * members before showing the form, which fills its fields from those copies. In entry mode,
 * leaving the tax field writes the amount to the line copy, and focus reaching the bottom panel
 * accepts it. The caller's line is replaced only when the dialog ends with RetKey 13; display mode
 * writes nothing back.
 */
#include "slips/QBIPSlipCMTX.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QColor>
#include <QLocale>

namespace {

QString CmtxCss(TColor c)
{
    // TColor keeps red in the lowest byte, while CSS wants it first: 0x0008A63D becomes #3da608.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name();
}

// Builds a right-aligned numeric field of up to nine whole digits without decimals, inset two
// pixels so the frame panel shows around it.
TssEdit* CmtxAmountEdit(TComponent* Owner, TPanel* Frame, const char* Name)
{
    auto* e = new TssEdit(Owner, Frame);
    e->SetName(QString::fromLatin1(Name));
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(9);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(9);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QStringLiteral("#,0"));
    e->SetAlignment(TAlignment::taRightJustify);
    e->setGeometry(2, 2, Frame->width() - 4, Frame->height() - 4);
    return e;
}

} // namespace

TFMQBIPSlipCMTX::TFMQBIPSlipCMTX(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIPSlipCMTX"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSlipCMTX"));
    SetCaption(QStringLiteral("消費税額の入力"));
    SetClientSize(330, 150);
    KeyPreview = true;

    // The bottom panel comes first in tab order: leaving the tax amount
    // forwards reaches it, and reaching it accepts.
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, 110, 330, 40);
    pnlBottom->SetTabStop(true);
    btnF1 = new TssButton(this, pnlBottom);
    btnF1->SetName(QStringLiteral("btnF1"));
    btnF1->setGeometry(4, 6, 100, 28);
    btnF2 = new TssButton(this, pnlBottom);
    btnF2->SetName(QStringLiteral("btnF2"));
    btnF2->setGeometry(112, 6, 100, 28);
    btnF4 = new TssButton(this, pnlBottom);
    btnF4->SetName(QStringLiteral("btnF4"));
    btnF4->setGeometry(220, 6, 100, 28);
    // Without focus of their own, the buttons stay out of the tab order, and clicking one does not
    // move the focus out of the tax amount.
    for (TssButton* b : {btnF1, btnF2, btnF4})
        b->setFocusPolicy(Qt::NoFocus);

    pnlALL = new TPanel(this, this);
    pnlALL->SetName(QStringLiteral("pnlALL"));
    pnlALL->setGeometry(0, 0, 330, 108);
    shpTitle = new TPanel(this, pnlALL);
    shpTitle->SetName(QStringLiteral("shpTitle"));
    shpTitle->setGeometry(4, 4, 322, 26);
    lblGakT = new TLabel(this, shpTitle);
    lblGakT->SetCaption(QStringLiteral("金　　額"));
    lblGakT->setGeometry(8, 4, 100, 18);
    lblZeiGakT = new TLabel(this, shpTitle);
    lblZeiGakT->setGeometry(116, 4, 110, 18);
    lblZeiRitT = new TLabel(this, shpTitle);
    lblZeiRitT->SetCaption(QStringLiteral("税　　率"));
    lblZeiRitT->setGeometry(236, 4, 80, 18);
    pnlGak = new TPanel(this, pnlALL);
    pnlGak->SetName(QStringLiteral("pnlGak"));
    pnlGak->setGeometry(4, 40, 106, 30);
    edtGak = CmtxAmountEdit(this, pnlGak, "edtGak");
    pnlZeiGak = new TPanel(this, pnlALL);
    pnlZeiGak->SetName(QStringLiteral("pnlZeiGak"));
    pnlZeiGak->setGeometry(114, 40, 116, 30);
    edtZeiGak = CmtxAmountEdit(this, pnlZeiGak, "edtZeiGak");
    lblZeiRit = new TLabel(this, pnlALL);
    lblZeiRit->setGeometry(236, 44, 86, 22);
    setTabOrder(pnlBottom, edtZeiGak);

    edtZeiGak->OnEnter = [this](TObject*) {
        FZeiEntered = true;
        pnlZeiGak->setStyleSheet(QStringLiteral("background:%1;")
                                     .arg(CmtxCss(TssUIConfig::GetInstance()->GetActiveEditBackColor())));
    };
    edtZeiGak->OnExit = [this](TObject*) {
        pnlZeiGak->setStyleSheet(QString());
        const double v = edtZeiGak->AsCurrency().ToDouble();
        // Rounds halves away from zero, as the cast cuts off the fraction: 12.5 gives 13 and -12.5
        // gives -13. The typed amount reaches FMeisai_Rec only here, so the field must lose focus
        // before the line is handed back.
        FMeisai_Rec.CMTX_GAK = Currency(static_cast<long long>(v >= 0 ? v + 0.5 : v - 0.5));
    };
    pnlBottom->OnEnter = [this](TObject*) { pnlBottomEnter(); };
    btnF1->OnClick = [this](TObject*) { btnF1Click(); };
    btnF2->OnClick = [this](TObject*) { btnF2Click(); };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    DoCreate();
}

TFMQBIPSlipCMTX::~TFMQBIPSlipCMTX()
{
    DoDestroy();
}

QString TFMQBIPSlipCMTX::RateLabel(Currency Rit)
{
    // A rate of 99.9 is a marker and gives an empty label. Other rates show one decimal, 8 as
    // (8.0%), and the fixed English locale keeps the decimal point the same on every system.
    if (Rit == Currency(99.9))
        return {};
    return QStringLiteral("(") + QLocale(QLocale::English).toString(Rit.ToDouble(), 'f', 1) + QStringLiteral("%)");
}

Word TFMQBIPSlipCMTX::Exeucte(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Slip, TMeisai_Rec& LK_Meisai,
                              QPoint LK_Point, bool LK_F2)
{
    DMQBPRMSLIP = LK_DMQBPRMSLIP;
    FSlip_Rec = LK_Slip;
    FMeisai_Rec = LK_Meisai;
    FPoint = LK_Point;
    FDspF2 = LK_F2;
    Mode_Disp = false;
    ShowModal();
    // All edits so far were made on the copy, so leaving with F1 drops both the typed tax and a
    // changed rate.
    if (RetKey == 13)
        LK_Meisai = FMeisai_Rec;
    return RetKey;
}

// The line comes in as const and RetKey is not looked at, since there is nothing to hand back.
void TFMQBIPSlipCMTX::Execute_Disp(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Slip,
                                   const TMeisai_Rec& LK_Meisai, QPoint LK_Point)
{
    DMQBPRMSLIP = LK_DMQBPRMSLIP;
    FSlip_Rec = LK_Slip;
    FMeisai_Rec = LK_Meisai;
    FPoint = LK_Point;
    FDspF2 = false;
    Mode_Disp = true;
    ShowModal();
}

void TFMQBIPSlipCMTX::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    for (TLabel* l : {lblGakT, lblZeiGakT, lblZeiRitT})
        l->setStyleSheet(QStringLiteral("color:white;"));
    const TColor band = FSlip_Rec.KND_DENPYO_INP == 5 ? 0x0008A63D : 0x000A5766;
    shpTitle->setStyleSheet(QStringLiteral("background:%1;").arg(CmtxCss(band)));
    // The caption tells whether the tax is contained in the amount: always so for slip kind 8, and
    // for other kinds unless KND_CMTX_SHIFT is 1.
    lblZeiGakT->SetCaption(FSlip_Rec.KND_DENPYO_INP == 8 || FMeisai_Rec.KND_CMTX_SHIFT != 1
                               ? QStringLiteral("(内、消費税等)")
                               : QStringLiteral("消費税等"));
    edtGak->SetAsCurrency(FMeisai_Rec.TRD_GAK);
    edtZeiGak->SetAsCurrency(FMeisai_Rec.CMTX_GAK);
    lblZeiRit->SetCaption(RateLabel(FMeisai_Rec.CMTX_RIT));
    pnlGak->setEnabled(false);
    if (Mode_Disp) {
        btnF1->hide();
        btnF2->hide();
        btnF4->SetCaption(QStringLiteral("確認終了"));
        btnF4->show();
        pnlZeiGak->setEnabled(false);
    } else {
        btnF1->SetCaption(QStringLiteral("前項目"));
        btnF2->SetCaption(QStringLiteral("税率"));
        btnF2->setVisible(FDspF2);
        btnF4->hide();
        edtZeiGak->SetFocus();
    }
    // A null point (0,0) leaves the form where it is. Otherwise the form shifts until the amount
    // field's top right corner lies on FPoint: a corner at (420,260) and a point of (500,300) move
    // it by (80,40).
    if (!FPoint.isNull()) {
        const QPoint corner = edtGak->mapToGlobal(QPoint(edtGak->width(), 0));
        move(pos() + (FPoint - corner));
    }
}

void TFMQBIPSlipCMTX::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Mode_Disp) {
        // Only shown: Enter closes like F4, before the base would move on
        // to a field that takes nothing.
        if (Key == VK_F4 || (Key == VK_RETURN && Shift.Empty())) {
            Key = 0;
            btnF4Click();
            return;
        }
    } else if (Key == VK_F1) {
        Key = 0;
        btnF1Click();
        return;
    } else if (Key == VK_F2) {
        // F2 is consumed even when the rate button is not offered, so it never reaches the base
        // form from entry mode.
        Key = 0;
        if (FDspF2)
            btnF2Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPSlipCMTX::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == 13) {
        Key = 0;
        // Enter accepts indirectly: moving the focus makes the tax field's OnExit store the
        // amount, and the panel's OnEnter then closes the form.
        if (!Mode_Disp)
            pnlBottom->SetFocus();
        return;
    }
    TFMWGPR_031::FormKeyPress(Sender, Key);
}

void TFMQBIPSlipCMTX::pnlBottomEnter()
{
    // The panel is first in tab order and could get the focus before the tax field does. Until
    // that field has been entered, reaching the panel must not accept.
    if (Mode_Disp || !FZeiEntered)
        return;
    RetKey = 13;
    Close();
}

void TFMQBIPSlipCMTX::btnF1Click()
{
    // 112 is the key code of F1. Being different from 13, it makes Exeucte leave the caller's line
    // alone and tells the caller to step back.
    RetKey = 112;
    Close();
}

void TFMQBIPSlipCMTX::btnF2Click()
{
    if (!DMQBPRMSLIP)
        return;
    const int no = DMQBPRMSLIP->GetNextZeiNo(FMeisai_Rec.WK_CMTX_NO);
    // A number below 1 means there is no rate to move to, so the current one stays and ZeiTbl is
    // not read.
    if (no < 1)
        return;
    FMeisai_Rec.WK_CMTX_NO = no;
    // The number and the rate change together, so WK_CMTX_NO is the right starting point for the
    // next press. The tax amount is not recalculated here.
    FMeisai_Rec.CMTX_RIT = DMQBPRMSLIP->ZeiTbl[no];
    lblZeiRit->SetCaption(RateLabel(FMeisai_Rec.CMTX_RIT));
}

void TFMQBIPSlipCMTX::btnF4Click()
{
    Close();
}
