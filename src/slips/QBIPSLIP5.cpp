// Creation, layout, loading and showing of the slip, display mode and paging.
#include "slips/QBIPSLIP5.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBSLKOZA.h"
#include "masters/QBWNCLSS.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBAPSLIPINFO2.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSlipCMTX.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMsgAfterSlip.h"
#include "slips/QBWNOTLN.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"
#include "slips/QBSlipDialogHooks.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <memory>

namespace {

// The label is owned by its parent widget and goes with it, so callers may drop the pointer, as
// they do for fixed headings.
QLabel* Lbl(QWidget* Parent, const QString& Text, int X, int Y, int W, int H = 22)
{
    auto* l = new QLabel(Text, Parent);
    l->setGeometry(X, Y, W, H);
    return l;
}

// Makes a right-aligned numeric field. Digits limits both the whole-number digits and the
// characters typed. Code fields set their alignment to centre afterwards.
TssEdit* Num(TComponent* Owner, QWidget* Parent, const QString& Name, int Digits, const QString& Fmt,
             const QString& Hint, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenMoji(Digits);
    e->SetNumFormat(Fmt);
    e->SetNumSpaceOK(true);
    e->SetAlignment(TAlignment::taRightJustify);
    e->setToolTip(Hint);
    e->setGeometry(X, Y, W, 24);
    return e;
}

void Colour(QLabel* L, const QColor& C)
{
    L->setStyleSheet(QStringLiteral("color: %1;").arg(C.name()));
}

// Turns 0 into an empty text, so that a missing date shows blank parts and not zeros. Nothing is
// padded: 5 gives "5".
QString TwoDigits(int V)
{
    return V > 0 ? QString::number(V) : QString();
}

} // namespace

// FPay picks the side for the whole form: payments to suppliers when true, receipts from customers
// when false. Colours, wording, trade types and menu rights all follow from it.
QColor TFMQBIPSLIP5::SideColor() const
{
    return FPay ? QColor(102, 87, 10) : QColor(9, 89, 48);
}

// The two-argument constructor does not run DoCreate. Whoever uses it has to do so once its own
// part is built, as this one does after delegating.
TFMQBIPSLIP5::TFMQBIPSLIP5(TComponent* AOwner) : TFMQBIPSLIP5(AOwner, false)
{
    DoCreate();
}

TFMQBIPSLIP5::TFMQBIPSLIP5(TComponent* AOwner, bool Pay) : TFMWGPR_011(AOwner), FPay(Pay)
{
    SetName(Pay ? QStringLiteral("FMQBIPSLIP6") : QStringLiteral("FMQBIPSLIP5"));
    setProperty("QBClassName", Pay ? QStringLiteral("TFMQBIPSLIP6") : QStringLiteral("TFMQBIPSLIP5"));
    SetClientSize(1000, 600);
    // The form owns this working list of lines and frees it in FormDestroy. The model's lists are
    // separate and are only copied from.
    MList = NewMeisaiList();
    Build();
    FJigyoMaxValue = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 6;

    // Dialogs are reached through callable members, so the input logic does not create them itself
    // and one can be replaced without touching that logic. Those that return a Word report how the
    // dialog ended.
    PartnerList = [this](int& Code) -> Word {
        return QBPickMoneySlipPartner(this, !FPay, Code, SLTOKU_AP_Rec, SLSIIRE_AP_Rec);
    };
    ClssList = [this](int& Code) -> Word {
        std::unique_ptr<TFMQBWNCLSS> l(new TFMQBWNCLSS(this));
        return l->Execute(Code);
    };
    OtlnList = [this](QString& Otln) -> Word {
        std::unique_ptr<TFMQBWNOTLN> l(new TFMQBWNOTLN(this));
        return l->Execute(FPay ? 4 : 3, Otln);
    };
    KozaList = [this](int& BankSeq) -> Word {
        std::unique_ptr<TFMQBSLKOZA> l(new TFMQBSLKOZA(this));
        return l->Execute(false, BankSeq);
    };
    AfterSlipAsk = [this](int Kind, int& Pattern) -> Word {
        std::unique_ptr<TFMQBMsgAfterSlip> d(new TFMQBMsgAfterSlip(this));
        return d->Execute(Kind, false, Pattern);
    };
    // The planned date chooses the box. Above 0, the box that also takes the planned and the
    // printed date is used. Otherwise the simpler one is used, and PrtYmd plays no part.
    CheckBilAsk = [this](int TrdYmd, int YoteiYmd, int PrtYmd, int Code, int& Pattern) -> Word {
        if (YoteiYmd > 0) {
            std::unique_ptr<TFMQBMsgCheckBil2> d(new TFMQBMsgCheckBil2(this));
            return d->Execute1(QStringLiteral("NY"), TrdYmd, YoteiYmd, PrtYmd, Code, Pattern);
        }
        std::unique_ptr<TFMQBMsgCheckBil> d(new TFMQBMsgCheckBil(this));
        return d->Execute1(QStringLiteral("NY"), TrdYmd, Code, Pattern);
    };
    // The tax dialog gets a scratch slip holding just the input kind 8 and the trade date, so it
    // cannot alter the form's own record. Line is passed by reference, so an edit comes back
    // through it. The read-only form always reports 0.
    CmtxAsk = [this](TMeisai_Rec& Line, QPoint At, bool ReadOnly) -> Word {
        TSlip_Rec scratch{};
        scratch.KND_DENPYO_INP = 8;
        scratch.TRD_YMD = Slip_Rec.TRD_YMD;
        std::unique_ptr<TFMQBIPSlipCMTX> d(new TFMQBIPSlipCMTX(this));
        if (ReadOnly) {
            d->Execute_Disp(DMQBPRMSlip, scratch, Line, At);
            return 0;
        }
        return d->Exeucte(DMQBPRMSlip, scratch, Line, At, true);
    };
    InputDefAsk = [this](const QString& MenuID) -> Word {
        std::unique_ptr<TFMQBAPSLIPINFO2> d(new TFMQBAPSLIPINFO2(this));
        return d->ExecuteCR(MenuID);
    };
    PartnerInfo = [this](int Code) { QBShowPartnerInfo(this, !FPay, Code); };
}

TFMQBIPSLIP5::~TFMQBIPSLIP5()
{
    DoDestroy();
}

// The order matters. The partner is released first, then the close handler is told while the lists
// still exist, and only then are the lists freed. The handler is moved out and its member emptied
// before the call, so a second pass through here cannot call it again.
void TFMQBIPSLIP5::FormDestroy(TObject* Sender)
{
    FPartnerHold.Release();
    TNotifyEvent close = std::move(FOnCloseSlip);
    FOnCloseSlip = nullptr;
    if (close)
        close(this);
    MeisaiList_Free(MList);
    MList = nullptr;
    SlipRec_FreeLists(Slip_Rec);
    TFMWGPR_011::FormDestroy(Sender);
}

// Creates every control once, for all kinds of slip. Some share a place: the transfer fee, the tax
// amount and the bill number all start at x 746. ShowCaptions later shows the one that fits the
// kind, so a new field there needs its own rule in that method.
void TFMQBIPSLIP5::Build()
{
    const QString side = SideName();
    pnlIpHead = new TPanel(this, this);
    pnlIpHead->SetName(QStringLiteral("pnlIpHead"));
    pnlIpHead->SetBevelOuter(TPanelBevel::bvNone);
    lblSlipStatus = Lbl(pnlIpHead, QString(), 0, 0, 120, 44);
    lblSlipStatus->setAlignment(Qt::AlignCenter);
    lblSlipCaption = Lbl(pnlIpHead, QString(), 130, 0, 300, 20);
    lblIpKbnTL = Lbl(pnlIpHead, side + QStringLiteral("区分"), 130, 24, 70);
    lblIpKbn = Lbl(pnlIpHead, QString(), 200, 24, 120);
    Lbl(pnlIpHead, QStringLiteral("勘定科目"), 330, 24, 64);
    lblItemCd = Lbl(pnlIpHead, QString(), 396, 24, 80);
    lblItemNm = Lbl(pnlIpHead, QString(), 480, 24, 200);
    lblBkNmTL = Lbl(pnlIpHead, QStringLiteral("銀行名／支店名"), 130, 48, 110);
    lblBkNm = Lbl(pnlIpHead, QString(), 242, 48, 330);
    lblKozaNoTL = Lbl(pnlIpHead, QStringLiteral("口座番号"), 580, 48, 70);
    lblKozaNo = Lbl(pnlIpHead, QString(), 652, 48, 140);

    pnlLine2 = new TPanel(this, this);
    pnlLine2->SetName(QStringLiteral("pnlLine2"));
    pnlLine2->SetBevelOuter(TPanelBevel::bvNone);
    QWidget* p = pnlLine2;
    lblCstmTL = Lbl(p, FPay ? QStringLiteral("仕　入　先　名") : QStringLiteral("得　意　先　名"), 4, 0, 180);
    edtCstmCd = Num(this, p, QStringLiteral("edtCstmCd"), 6, QStringLiteral("000000"),
                    FPay ? QStringLiteral("仕入先コード") : QStringLiteral("取引先コード"), 4, 24, 70);
    edtCstmCd->SetAlignment(TAlignment::taCenter);
    lblCstmNm = Lbl(p, QString(), 80, 24, 300, 24);
    lblTrdYMDTL = Lbl(p, side + QStringLiteral("日"), 390, 0, 100);
    edtTrdY = Num(this, p, QStringLiteral("edtTrdY"), 2, QStringLiteral("#"), QStringLiteral("年"), 390, 24, 30);
    edtTrdM = Num(this, p, QStringLiteral("edtTrdM"), 2, QStringLiteral("#"), QStringLiteral("月"), 424, 24, 30);
    edtTrdD = Num(this, p, QStringLiteral("edtTrdD"), 2, QStringLiteral("#"), QStringLiteral("日"), 458, 24, 30);
    lblTrdNoTL = Lbl(p, QStringLiteral("取引区分"), 500, 0, 120);
    cbxTrdNo = new TssComboBox(this, p);
    cbxTrdNo->SetName(QStringLiteral("cbxTrdNo"));
    cbxTrdNo->SetStyle(csDropDownList);
    cbxTrdNo->setToolTip(QStringLiteral("取引区分"));
    cbxTrdNo->setGeometry(500, 24, 120, 24);
    lblGakTL = Lbl(p, QString(), 630, 0, 110);
    edtGak = Num(this, p, QStringLiteral("edtGak"), 9, QStringLiteral("#,0"), side + QStringLiteral("額"), 630, 24, 110);
    lblFuriGakTL = Lbl(p, QStringLiteral("振 込 料"), 746, 0, 80);
    edtFuriGak = Num(this, p, QStringLiteral("edtFuriGak"), 7, QStringLiteral("#,0"), QStringLiteral("振込料"), 746, 24, 80);
    lblZeiGakTL = Lbl(p, QStringLiteral("消費税額"), 746, 0, 90);
    edtZeiGakC = Num(this, p, QStringLiteral("edtZeiGakC"), 9, QStringLiteral("#,0"), QStringLiteral("消費税額"), 746, 24, 90);
    lblRitTL = Lbl(p, QStringLiteral("税率"), 832, 0, 50);
    lblRit = Lbl(p, QString(), 832, 24, 50);
    lblTotalTL = Lbl(p, side + QStringLiteral("消込額"), 886, 0, 100);
    lblTotalGak = Lbl(p, QString(), 886, 24, 100);
    lblTotalGak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDrftNoTL = Lbl(p, QStringLiteral("手形番号"), 746, 0, 80);
    edtDrftNo = new TssEdit(this, p);
    edtDrftNo->SetName(QStringLiteral("edtDrftNo"));
    edtDrftNo->SetInputMode(imX_Hankaku);
    edtDrftNo->SetMaxLenMoji(8);
    edtDrftNo->setToolTip(QStringLiteral("手形番号"));
    edtDrftNo->setGeometry(746, 24, 80, 24);
    // A bill's due date follows its number closely so that the rate still
    // finds room on its right.
    lblDrftYMDTL = Lbl(p, QStringLiteral("手形期日"), 832, 0, 94);
    edtDrftY = Num(this, p, QStringLiteral("edtDrftY"), 2, QStringLiteral("#"), QStringLiteral("手形期日"), 832, 24, 30);
    edtDrftM = Num(this, p, QStringLiteral("edtDrftM"), 2, QStringLiteral("#"), QStringLiteral("手形期日"), 864, 24, 30);
    edtDrftD = Num(this, p, QStringLiteral("edtDrftD"), 2, QStringLiteral("#"), QStringLiteral("手形期日"), 896, 24, 30);

    pnlLine3 = new TPanel(this, this);
    pnlLine3->SetName(QStringLiteral("pnlLine3"));
    pnlLine3->SetBevelOuter(TPanelBevel::bvNone);
    lblClssTL = Lbl(pnlLine3, QStringLiteral("部門"), 4, 0, 200);
    edtClssCd = Num(this, pnlLine3, QStringLiteral("edtClssCd"), 3, QStringLiteral("000"), QStringLiteral("部門コード"), 4, 24, 50);
    edtClssCd->SetAlignment(TAlignment::taCenter);
    lblClssNm = Lbl(pnlLine3, QString(), 60, 24, 200, 24);
    lblOtlnTL = Lbl(pnlLine3, QStringLiteral("摘要"), 270, 0, 60);
    edtOtln = new TssEdit(this, pnlLine3);
    edtOtln->SetName(QStringLiteral("edtOtln"));
    edtOtln->SetInputMode(imX_Konzai);
    edtOtln->SetMaxLenMoji(40);
    edtOtln->setToolTip(QStringLiteral("摘要"));
    edtOtln->setGeometry(270, 24, 420, 24);
    lblStlYMDTL = Lbl(pnlLine3, QStringLiteral("決済日"), 700, 0, 80);
    lblStlYMD = Lbl(pnlLine3, QString(), 700, 24, 120, 24);

    pnlDispInfo = new TPanel(this, this);
    pnlDispInfo->SetName(QStringLiteral("pnlDispInfo"));
    pnlDispInfo->SetBevelOuter(TPanelBevel::bvNone);
    QWidget* f = pnlDispInfo;
    lblBilPrtTL = Lbl(f, QStringLiteral("請求書"), 4, 0, 60);
    lblBilPrt = Lbl(f, QString(), 4, 22, 60);
    lblMotoPrtTL = Lbl(f, QStringLiteral("元帳"), 70, 0, 60);
    lblMotoPrt = Lbl(f, QString(), 70, 22, 60);
    lblRctPrtTL = Lbl(f, QStringLiteral("領収書"), 136, 0, 60);
    lblRctPrt = Lbl(f, QString(), 136, 22, 60);
    Lbl(f, QStringLiteral("仕訳ﾃﾞｰﾀ"), 202, 0, 70);
    lblKwCnv = Lbl(f, QString(), 202, 22, 70);
    Lbl(f, QStringLiteral("R-No."), 280, 0, 160);
    lblRNo = Lbl(f, QString(), 280, 22, 160);
    Lbl(f, QStringLiteral("入力担当"), 446, 0, 120);
    lblInpId = Lbl(f, QString(), 446, 22, 160);
    lblFromCSV = Lbl(f, QStringLiteral("他社ｼｽﾃﾑから読み込み"), 620, 22, 200);
    // Payments have no bill or receipt to print. ShowFooter still sets the texts of these labels
    // but never shows them, so hiding them once is enough.
    if (FPay) {
        for (QLabel* l : {lblBilPrtTL, lblBilPrt, lblRctPrtTL, lblRctPrt})
            l->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(pnlLine2), static_cast<QWidget*>(pnlLine3)}) {
        w->setAutoFillBackground(true);
    }
    // Each field has a panel of its own, a little larger than the field and
    // behind it, so that the colour it takes while the field is entered
    // shows round the field; the parts of a date share one.
    const struct {
        const char* Name;
        QList<QWidget*> Fields;
    } panels[] = {{"pnlCstmCd", {edtCstmCd}},
                  {"pnlTrdYMD", {edtTrdY, edtTrdM, edtTrdD}},
                  {"pnlTrdNo", {cbxTrdNo}},
                  {"pnlGak", {edtGak}},
                  {"pnlFuriGak", {edtFuriGak}},
                  {"pnlZeiGakC", {edtZeiGakC}},
                  {"pnlDrftNo", {edtDrftNo}},
                  {"pnlDrftYMD", {edtDrftY, edtDrftM, edtDrftD}},
                  {"pnlClssCd", {edtClssCd}},
                  {"pnlOtln", {edtOtln}}};
    for (const auto& d : panels) {
        // The rectangle starts empty and grows to take in each field. For the trade date, fields
        // at x 390, 424 and 458, each 30 wide, give 390 to 488. With two pixels added on each side
        // the panel is 102 by 28.
        QRect r;
        for (QWidget* w : d.Fields)
            r |= w->geometry();
        auto* pnl = new TPanel(this, d.Fields.first()->parentWidget());
        pnl->SetName(QString::fromLatin1(d.Name));
        pnl->SetBevelOuter(TPanelBevel::bvNone);
        pnl->setGeometry(r.adjusted(-2, -2, 2, 2));
        // A newly made widget lies above its siblings. Without this the panel would cover the
        // fields it is meant to frame.
        pnl->lower();
        FFieldPanels.append({pnl, d.Fields});
    }

    // Field entry and exit.
    for (QWidget* w : QList<QWidget*>{edtCstmCd, edtTrdY, edtTrdM, edtTrdD, cbxTrdNo, edtGak, edtFuriGak, edtZeiGakC,
                                      edtDrftNo, edtDrftY, edtDrftM, edtDrftD, edtClssCd, edtOtln}) {
        w->installEventFilter(this);
    }
    // edtNo is no field of the slip, but the focus rests on it in display mode and at the
    // confirmation, so its keys must pass through the same filter.
    edtNo->installEventFilter(this);

    BindEditKeys();
    btnF4->OnClick = [this](TObject*) {
        // In a correction F4 goes straight to the confirmation. The current field must first let
        // go, then the date it belongs to. If either refuses, the focus stays and no confirmation
        // is reached. FMoving is raised only round the focus change made by the program itself. In
        // display mode F4 closes the screen.
        if (IsEditMode()) {
            IsLastKakunin = true;
            QWidget* cur = CurrentField();
            if (cur && !LeaveField(cur, VK_F4))
                return;
            if (cur && !LeaveDateGroups(cur, nullptr, VK_F4))
                return;
            FCurrent = nullptr;
            FMoving = true;
            edtNo->SetFocus();
            FMoving = false;
            OnArriveConfirm();
            return;
        }
        Close();
    };
    btnF5->OnClick = [this](TObject*) { StartCorrection(); };
    btnF6->OnClick = [this](TObject*) { StartDeletion(); };
    // F7 has two meanings: it gives up a correction in progress, and in display mode it prints the
    // receipt.
    btnF7->OnClick = [this](TObject*) {
        if (IsEditMode())
            CancelCorrection();
        else
            PrintReceipt();
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb6->OnClick = [this](TObject*) { OpenPartnerInfo(); };
}

// The base handles the key first. Then, in a correction only, F1 steps back to the previous field.
void TFMQBIPSLIP5::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    if (IsEditMode())
        MovePrev(CurrentField());
}

// ---- model access -------------------------------------------------------------

bool TFMQBIPSLIP5::IsEditMode() const
{
    // Every mode except SMode_Disp counts as editing. Before a model is attached the form counts
    // as not editing.
    return DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp;
}

int TFMQBIPSLIP5::LineCount() const
{
    return MList ? MList->Count() : 0;
}

// Returns a copy of the line. A change to it is lost unless it is put back with SetLine.
TMeisai_Rec TFMQBIPSLIP5::LineAt(int Index) const
{
    return MeisaiList_Get(MList, Index);
}

void TFMQBIPSLIP5::SetLine(int Index, const TMeisai_Rec& Line)
{
    MeisaiList_Update(MList, Index, Line);
}

// The kind of the slip is read from the trade type of its first line, counted from 400 for
// receipts and 800 for payments. So 401 or 801 is cash (1), 402 or 802 bank (2), 410 or 810 bill
// (3) and 411 or 811 electronic claim (5). Any other type, such as 805, gives 4. A slip without
// lines gives 0.
int TFMQBIPSLIP5::RcvKind() const
{
    if (LineCount() == 0)
        return 0;
    const int t = LineAt(0).TRADE_TYPE;
    const int base = FPay ? 800 : 400;
    if (t == base + 1)
        return 1;
    if (t == base + 2)
        return 2;
    if (t == base + 10)
        return 3;
    if (t == base + 11)
        return 5;
    return 4;
}

// Tells which line carries the tax rate. On a bank slip the second line holds the transfer fee, so
// index 1 is used: for a payment with exactly two lines, for a receipt with two or more. Otherwise
// it is 0, even for an empty slip, so callers must compare LineCount() with the result before
// reading the line.
int TFMQBIPSLIP5::RateLine() const
{
    if (RcvKind() == 2 && (FPay ? LineCount() == 2 : LineCount() >= 2))
        return 1;
    return 0;
}

// ---- entry points ---------------------------------------------------------------

void TFMQBIPSLIP5::ExecuteCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                             TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip)
{
    // Opens the screen for a stored slip. Each entry point sets its own pair of paging handlers
    // and empties the others, because SetDisplayKeys offers the paging keys as soon as one of them
    // is set. A handler left from an earlier call would bring up a key that does not belong to
    // this source.
    DMQBPRMSlip = LK_DMQBPRMSlip;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = std::move(OnPrevSlip);
    FOnNextSlip = std::move(OnNextSlip);
    FOnPrevSlipWK = FOnNextSlipWK = nullptr;
    FOnPrevSlipCSV = FOnNextSlipCSV = nullptr;
    FOnCloseSlip = std::move(OnCloseSlip);
    FKnd_ReadData = 0;
    IsFromCSV = false;
    RetKey = 0;
    Show();
}

// Opens a slip read in from trade data. FKnd_ReadData 1 makes ActivationRoutine load from the work
// data and narrows what may be done: CanCorrect applies its own tests, and deleting and printing
// are ruled out.
void TFMQBIPSLIP5::ExecuteReadDataCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print,
                                     TWKSlip_ChangeEvent OnPrevSlipWK, TWKSlip_ChangeEvent OnNextSlipWK,
                                     TNotifyEvent OnCloseSlip)
{
    DMQBPRMSlip = LK_DMQBPRMSlip;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = FOnNextSlip = nullptr;
    FOnPrevSlipWK = std::move(OnPrevSlipWK);
    FOnNextSlipWK = std::move(OnNextSlipWK);
    FOnPrevSlipCSV = FOnNextSlipCSV = nullptr;
    FOnCloseSlip = std::move(OnCloseSlip);
    FKnd_ReadData = 1;
    IsFromCSV = false;
    RetKey = 0;
    Show();
}

// Shows one read-in slip modally, without paging, and reports FIsRN once the screen is closed.
// FormClose asks for freeing only when the screen is modeless, which leaves the form in place for
// reading the result.
bool TFMQBIPSLIP5::ExecuteReadDataAuto(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Modify, int LK_Print)
{
    DMQBPRMSlip = LK_DMQBPRMSlip;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = FOnNextSlip = nullptr;
    FOnPrevSlipWK = FOnNextSlipWK = nullptr;
    FOnPrevSlipCSV = FOnNextSlipCSV = nullptr;
    FKnd_ReadData = 2;
    IsFromCSV = false;
    RetKey = 0;
    ShowModal();
    return FIsRN;
}

// Opens one slip of a list the caller already holds in the model, at LK_Idx. IsFromCSV keeps
// ClearForm from emptying that list and rules out correction, deletion and printing.
void TFMQBIPSLIP5::ExecuteCSVDataCR(TDMQBPRMSLIP* LK_DMQBPRMSlip, int LK_Idx, int LK_Modify, int LK_Print,
                                    TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                                    TNotifyEvent OnCloseSlip)
{
    DMQBPRMSlip = LK_DMQBPRMSlip;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = FOnNextSlip = nullptr;
    FOnPrevSlipWK = FOnNextSlipWK = nullptr;
    FOnPrevSlipCSV = std::move(OnPrevSlipCSV);
    FOnNextSlipCSV = std::move(OnNextSlipCSV);
    FOnCloseSlip = std::move(OnCloseSlip);
    SlipIndex = LK_Idx;
    IsFromCSV = true;
    FKnd_ReadData = 0;
    RetKey = 0;
    Show();
}

Word TFMQBIPSLIP5::Return(bool& IsRN) const
{
    IsRN = FIsRN;
    return RetKey;
}

// ---- showing ---------------------------------------------------------------------

void TFMQBIPSLIP5::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // Colours and fonts are set on the first showing only. The ClearForm that follows also empties
    // the model's list in display mode, except for CSV slips, so the activation reads the slip
    // afresh.
    if (FShownOnce)
        return;
    FShownOnce = true;
    const QString strip = QStringLiteral("background-color: %1; color: white;").arg(SideColor().name());
    for (QLabel* l : {lblCstmTL, lblTrdYMDTL, lblTrdNoTL, lblGakTL, lblFuriGakTL, lblZeiGakTL, lblRitTL, lblTotalTL,
                      lblDrftNoTL, lblDrftYMDTL, lblClssTL, lblOtlnTL, lblStlYMDTL}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(strip);
    }
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    for (QWidget* w : QList<QWidget*>{edtGak, edtFuriGak, lblRit, lblTotalGak})
        w->setFont(f);
    ClearForm();
}

void TFMQBIPSLIP5::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    ActivationRoutine();
}

void TFMQBIPSLIP5::Activate()
{
    // Taken before the base call, since the base handles the first activation in there. Asked
    // afterwards, the first activation could look like a return and load the slip twice.
    const bool again = !IsFirstActivation();
    TFMWGPR_011::Activate();
    // The base runs the activation handler once; a return from another
    // non-modal window takes the slip from the model again, a return from
    // the form's own boxes and dialogs does not.
    if (again && FLeftToOther && FOwnModal == 0) {
        FLeftToOther = false;
        ActivationRoutine();
    }
    FLeftToOther = false;
}

// Notes whether the user really went to another window of the program. Boxes opened through
// OwnModal do not count.
void TFMQBIPSLIP5::Deactivate()
{
    TFMWGPR_011::Deactivate();
    if (FOwnModal > 0)
        return;
    // During the deactivation the window taking over is not settled yet, so the question waits for
    // the next turn of the event loop. By then the form may be gone, hence the guarded pointer. A
    // switch to another program leaves no active window here and therefore does not count as
    // leaving.
    QPointer<TFMQBIPSLIP5> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QWidget* now = QApplication::activeWindow();
        if (QApplication::activeModalWidget() == nullptr && now && now != self.data())
            self->FLeftToOther = true;
    });
}

void TFMQBIPSLIP5::ClearForm()
{
    // The lists must be freed before the record is reset, since the reset drops the only pointers
    // to them.
    SlipRec_FreeLists(Slip_Rec);
    Slip_Rec = TSlip_Rec{};
    MeisaiList_Clear(MList);
    for (TssEdit* e : {edtCstmCd, edtTrdY, edtTrdM, edtTrdD, edtGak, edtFuriGak, edtZeiGakC, edtDrftNo, edtDrftY,
                       edtDrftM, edtDrftD, edtClssCd, edtOtln})
        e->Clear();
    cbxTrdNo->SetItemIndex(-1);
    for (QLabel* l : {lblIpKbn, lblItemCd, lblItemNm, lblBkNm, lblKozaNo, lblCstmNm, lblRit, lblTotalGak, lblClssNm,
                      lblStlYMD, lblBilPrt, lblMotoPrt, lblRctPrt, lblKwCnv, lblRNo, lblInpId})
        l->clear();
    ClearGuideMessage();
    OldValue.clear();
    OldDate = 0;
    FDateGroup = 0;
    ErrCode = 0;
    IsLastKakunin = false;
    // An empty model list is the signal for ActivationRoutine to read the slip again. The list is
    // kept during a correction and for CSV slips, because there it holds data that reading the
    // stored slip would not bring back.
    if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Edit && !IsFromCSV)
        DMQBPRMSlip->ClearSlipList();
}

// Starts the screen again from the model's current slip. The focus is first parked on edtNo with
// no current field, and the last key is dropped, so that clearing the fields is not taken for
// input.
void TFMQBIPSLIP5::Reload()
{
    FCurrent = nullptr;
    FMoving = true;
    edtNo->SetFocus();
    FMoving = false;
    SetLastKey(0);
    ClearForm();
    update();
    ActivationRoutine();
}

// The one place where a slip gets from the model onto the screen, used by the first activation, a
// return from another window and Reload. It loads if needed, copies, prepares for the mode, shows,
// and then enters the display or the edit state.
void TFMQBIPSLIP5::ActivationRoutine()
{
    if (!DMQBPRMSlip)
        return;
    ++ActivationCount;
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    m->CloseDataSets();
    // Only an empty list is read. The source follows FKnd_ReadData: 1 reads the work data, 2
    // builds the slip from the read data, and 0 reads the stored slip, but only in display mode. A
    // slip handed over ready in the model is used as it stands.
    if (m->GetSlipCount() == 0) {
        if (FKnd_ReadData == 1) {
            m->ReadSlipDataWK(m->DataSeq, m->Denpyo_ID, !FPay);
        } else if (FKnd_ReadData == 2) {
            TErrorTypes err;
            m->MakeReadDataSlip(m->DataSeq, m->Denpyo_ID, !FPay, err);
        } else if (m->Mode == SMode_Disp) {
            m->ReadSlipData(m->Denpyo_ID, !FPay);
        }
        SlipIndex = 0;
    }
    // Paging or a new read can leave the index past the end of the list; the first slip is shown
    // then.
    if (SlipIndex >= m->GetSlipCount())
        SlipIndex = 0;
    SlipRec_FreeLists(Slip_Rec);
    Slip_Rec = TSlip_Rec{};
    MeisaiList_Clear(MList);
    if (m->GetSlipCount() > 0) {
        const TSlip_Rec s = m->GetSlipRec(SlipIndex);
        Slip_Rec = s;
        // The form's own copies: its edits never reach the model's record.
        Slip_Rec.Meisai_List = nullptr;
        // After the assignment these pointers are still the model's. They are cleared before new
        // lists are made, since otherwise the next SlipRec_FreeLists would free the lists of the
        // model. The lines are then copied twice: into MList, which the form works on, and into
        // the record's own list.
        Slip_Rec.Tegata_List = nullptr;
        SlipRec_NewLists(Slip_Rec);
        MeisaiList_Copy(s.Meisai_List, MList);
        MeisaiList_Copy(s.Meisai_List, Slip_Rec.Meisai_List);
    }
    // The rates follow the date of the slip and not today's, so an old slip keeps the table of its
    // time.
    m->SetZeiTable(Slip_Rec.TRD_YMD);
    const bool useClss = m->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1;
    const int kind = RcvKind();
    // The department is entered only if departments are used at all and the switch for this side
    // and kind of slip is also 1. A slip without lines has kind 0 and gets no department entry.
    IsInpClssCD = useClss && kind > 0 && m->CtrlInteger(TFMQBAPSLIPINFO2::KindSwitchColumn(!FPay, kind)) == 1;
    if (m->Mode == SMode_Disp) {
        if (Slip_Rec.CSTM_CD > 0) {
            if (FPay)
                m->SetInfo_Sire(Slip_Rec.CSTM_CD, Slip_Rec, false);
            else
                m->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, true);
        }
        Slip_Rec.WKT_IS_JAPAN = m->IsMeisaiJapan(MList);
    } else {
        PrepareCorrection();
    }
    ShowCaptions();
    ShowFields();
    ClearKeyMessage();
    if (m->Mode == SMode_Disp)
        EnterDisplayState();
    else
        EnterEditState();
}

// Sets everything that depends on the mode and the kind of slip but not on its values: the titles,
// which fields are visible, and where the rate stands.
void TFMQBIPSLIP5::ShowCaptions()
{
    // The order follows the numbers RcvKind returns, so 4 is other and 5 is electronic claims. A
    // new kind needs an entry here, as the array is indexed without a check.
    static const char* const suffix[] = {"", "・現金", "・預金", "・手形", "・その他", "・電債"};
    const int kind = RcvKind();
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    const QString what = FPay ? QStringLiteral("買掛支払伝票") : QStringLiteral("売掛入金伝票");
    QString cap = FKnd_ReadData > 0 ? QStringLiteral("取引データの読込")
                                    : what + (disp ? QStringLiteral("の問合せ") : QStringLiteral("の訂正"));
    SetCaption(cap + QString::fromUtf8(suffix[kind]));
    TColor color = 0;
    if (disp && DMQBPRMSlip) {
        // A TColor keeps red in its lowest byte and blue in its third, so the bytes are taken
        // apart in that order: 0x0000FF becomes (255, 0, 0), which is red.
        const QString t = DMQBPRMSlip->GetStatusCaption(Slip_Rec, color);
        lblSlipStatus->setText(t);
        lblSlipStatus->setStyleSheet(QStringLiteral("color: white; background-color: %1;")
                                         .arg(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF).name()));
        lblSlipStatus->setVisible(!t.isEmpty());
        lblSlipStatus->resize(120, 44);
    } else {
        lblSlipStatus->setText(FPay ? QStringLiteral("支払伝票") : QStringLiteral("入金伝票"));
        lblSlipStatus->setStyleSheet(
            QStringLiteral("color: white; background-color: %1;").arg(SideColor().name()));
        lblSlipStatus->setVisible(true);
        lblSlipStatus->resize(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12, 44);
    }
    // The same colour variable is filled anew for the chain caption, so the status label must have
    // been styled before this call.
    const QString chain = DMQBPRMSlip ? DMQBPRMSlip->GetHeadderCaption(Slip_Rec, color) : QString();
    lblSlipCaption->setText(chain);
    lblSlipCaption->setVisible(!chain.isEmpty());
    Colour(lblSlipCaption, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));

    // Bank, bill and other exclude one another, which is what lets their fields share the same
    // place. The tax amount is shown only for other payments.
    const bool bank = kind == 2;
    for (QLabel* l : {lblBkNmTL, lblBkNm, lblKozaNoTL, lblKozaNo})
        l->setVisible(bank);
    const bool other = kind == 4, bill = kind == 3;
    lblTrdNoTL->setVisible(other);
    cbxTrdNo->setVisible(other);
    lblDrftNoTL->setVisible(bill);
    edtDrftNo->setVisible(bill);
    lblDrftYMDTL->setVisible(bill);
    for (TssEdit* e : {edtDrftY, edtDrftM, edtDrftD})
        e->setVisible(bill);
    lblStlYMDTL->setVisible(bill);
    lblStlYMD->setVisible(bill);
    lblFuriGakTL->setVisible(bank);
    edtFuriGak->setVisible(bank);
    lblTotalTL->setVisible(bank);
    lblTotalGak->setVisible(bank);
    const bool zei = FPay && other;
    lblZeiGakTL->setVisible(zei);
    edtZeiGakC->setVisible(zei);
    // A field's panel stands and goes with its field.
    for (const TFieldPanel& p : FFieldPanels)
        p.Panel->setVisible(p.Fields.first()->isVisibleTo(p.Panel->parentWidget()));
    lblTrdYMDTL->setText(bill ? (FPay ? QStringLiteral("振出日") : QStringLiteral("受入日")) : SideName() + QStringLiteral("日"));
    QString gak;
    switch (kind) {
    case 1: gak = FPay ? QStringLiteral("現金支払額") : QStringLiteral("現金入金額"); break;
    case 2: gak = FPay ? QStringLiteral("預金支払額") : QStringLiteral("預金入金額"); break;
    case 3: gak = QStringLiteral("手形金額"); break;
    case 5: gak = FPay ? QStringLiteral("振出額") : QStringLiteral("受入額"); break;
    default: gak = QStringLiteral("税込み金額"); break;
    }
    lblGakTL->setText(gak);
    // The rate stands right of the fee for a bank slip, of the due date for
    // a bill, of the tax amount for an other payment, else of the amount.
    const int rx = bank ? 832 : bill ? 932 : zei ? 842 : 746;
    // Each position lies six pixels past the field before it. The fee ends at 746 + 80 = 826 and
    // the rate starts at 832. The due date ends at 926 and gives 932, the tax amount ends at 836
    // and gives 842, and the amount ends at 740 and gives 746.
    lblRitTL->move(rx, 0);
    lblRit->move(rx, 24);
}

// Writes the values of Slip_Rec and MList into the controls and reads nothing back.
void TFMQBIPSLIP5::ShowFields()
{
    // The partner is held only while the slip is being corrected. Showing the fields again takes
    // the hold for the partner now in the record, and showing in display mode gives it up.
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    if (DMQBPRMSlip && !disp)
        FPartnerHold.Hold(!FPay, {Slip_Rec.CSTM_CD},
                          !MenuString().isEmpty() ? MenuString()
                          : FPay                  ? QStringLiteral("DENPAYMN")
                                                  : QStringLiteral("DENRCVMN"));
    else
        FPartnerHold.Release();
    const int kind = RcvKind();
    // Display mode shows the DSP_ codes of the record, a correction the codes being edited. A
    // partner code of 0 shows blank. Departments run from 0 to 998, so 0 shows as 000 and anything
    // outside the range is blank.
    const int code = disp ? Slip_Rec.DSP_CSTM_CD : Slip_Rec.CSTM_CD;
    edtCstmCd->SetText(code > 0 ? QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')) : QString());
    lblCstmNm->setText(FixedToStr(Slip_Rec.CSTM_NM));
    const int clss = disp ? Slip_Rec.DSP_CLSS_CD : Slip_Rec.CLSS_CD;
    edtClssCd->SetText(clss >= 0 && clss <= 998 ? QStringLiteral("%1").arg(clss, 3, 10, QLatin1Char('0')) : QString());
    lblClssNm->setText(FixedToStr(Slip_Rec.CLSS_NM));
    // A date of 0 leaves all three parts at 0, which TwoDigits then turns into blanks.
    auto setDate = [](int Ymd, TssEdit* Y, TssEdit* M, TssEdit* D) {
        int ey = 0, m = 0, d = 0;
        if (Ymd > 0)
            TFMQBIPRCVBase::SplitDate(Ymd, ey, m, d);
        Y->SetText(TwoDigits(ey));
        M->SetText(TwoDigits(m));
        D->SetText(TwoDigits(d));
    };
    setDate(Slip_Rec.TRD_YMD, edtTrdY, edtTrdM, edtTrdD);
    setDate(Slip_Rec.WKD_DRFT_YMD, edtDrftY, edtDrftM, edtDrftD);
    {
        int ey = 0, m = 0, d = 0;
        if (Slip_Rec.WKD_STL_YMD > 0)
            TFMQBIPRCVBase::SplitDate(Slip_Rec.WKD_STL_YMD, ey, m, d);
        lblStlYMD->setText(Slip_Rec.WKD_STL_YMD > 0 ? QStringLiteral("%1.%2.%3").arg(ey).arg(m).arg(d) : QString());
    }
    edtDrftNo->SetText(FixedToStr(Slip_Rec.WKD_DRFT_NO));
    edtOtln->SetText(FixedToStr(Slip_Rec.DENPYO_OTLN));

    // The trade kinds of the slip's side.
    if (DMQBPRMSlip) {
        TStringList names, seqs;
        const int sel = FPay ? 8 : 4;
        DMQBPRMSlip->SetTradeList(sel, &names);
        DMQBPRMSlip->SetTradeInfoList(sel, QStringLiteral("TRADE_SEQ"), &seqs);
        QStringList items;
        TradeSeqList.clear();
        for (int i = 0; i < names.Count(); ++i)
            items << names.Strings(i);
        for (int i = 0; i < seqs.Count(); ++i)
            TradeSeqList << seqs.Strings(i);
        // A slip may use a trade kind that is no longer offered in the list. Its name is then
        // added at the end, so that the combo box can still show it. Names and numbers must grow
        // together, because the position in TradeSeqList is the position in the box. A number that
        // is not found gives -1, which selects nothing.
        const int seq0 = LineCount() > 0 ? LineAt(0).TRADE_SEQ : 0;
        if (seq0 > 0 && !TradeSeqList.contains(QString::number(seq0)) && !DMQBPRMSlip->IsDsp(seq0)) {
            items << DMQBPRMSlip->GetTradeSNM(seq0);
            TradeSeqList << QString::number(seq0);
        }
        cbxTrdNo->SetItems(items);
        cbxTrdNo->SetItemIndex(TradeSeqList.indexOf(QString::number(seq0)));
    }

    const Currency g0 = LineCount() > 0 ? LineAt(0).TRD_GAK : Currency();
    edtGak->SetText(FormatFloat(QStringLiteral("#,0"), g0.ToDouble()));
    if (kind == 2) {
        // The second line of a bank slip is the fee, and the total is both together: 99,340 and a
        // fee of 660 give 100,000. With a single line the fee shows as 0.
        const Currency fee = LineCount() > 1 ? LineAt(1).TRD_GAK : Currency();
        edtFuriGak->SetText(FormatFloat(QStringLiteral("#,0"), fee.ToDouble()));
        lblTotalGak->setText(FormatFloat(QStringLiteral("#,0"), (g0 + fee).ToDouble()));
    } else {
        edtFuriGak->Clear();
        lblTotalGak->clear();
    }
    // Amounts of a reversal slip are red. The empty style has to be set as well, or the red would
    // stay when the next slip shown is an ordinary one.
    const bool red = IsReversal();
    const QString colour = red ? QStringLiteral("color: red;") : QString();
    for (QWidget* w : QList<QWidget*>{edtGak, edtFuriGak, lblTotalGak, edtZeiGakC})
        w->setStyleSheet(colour);
    if (FPay && LineCount() > 0) {
        const TMeisai_Rec l0 = LineAt(0);
        const QString w = FixedToStr(l0.WTAX);
        // The tax amount is filled only when the first line's WTAX is 55, 65 or 75; otherwise the
        // field is blank rather than 0.
        if (w == QLatin1String("55") || w == QLatin1String("65") || w == QLatin1String("75"))
            edtZeiGakC->SetText(FormatFloat(QStringLiteral("#,0"), l0.CMTX_GAK.ToDouble()));
        else
            edtZeiGakC->Clear();
    }
    // The rate of the rate line when it is taxable.
    lblRit->clear();
    if (LineCount() > RateLine() && DMQBPRMSlip) {
        const TMeisai_Rec rl = LineAt(RateLine());
        const bool taxable = DMQBPRMSlip->RCV_IsKazei(FixedToStr(rl.WTAX));
        if (taxable)
            lblRit->setText(FormatFloat(QStringLiteral("#0.0"), rl.CMTX_RIT.ToDouble()));
        // Cash, electronic-claim and bill slips show the rate only for a
        // taxable line; bank and other slips always show it.
        const bool showRate = kind == 2 || kind == 4 || ((kind == 1 || kind == 5 || kind == 3) && taxable);
        lblRitTL->setVisible(showRate);
        lblRit->setVisible(showRate);
    }
    QString ipKbn;
    switch (kind) {
    case 1: ipKbn = QStringLiteral("現　　金"); break;
    case 2: ipKbn = DMQB_MASTER ? DMQB_MASTER->KouzaName(Slip_Rec.WK_KND_YOKIN) : QString(); break;
    case 3: ipKbn = FPay ? QStringLiteral("支払手形") : QStringLiteral("受取手形"); break;
    case 4: ipKbn = QStringLiteral("その他"); break;
    case 5: ipKbn = FPay ? QStringLiteral("電債振出") : QStringLiteral("電債受入"); break;
    default: break;
    }
    lblIpKbn->setText(ipKbn);
    if (LineCount() > 0) {
        const TMeisai_Rec l0 = LineAt(0);
        if (FPay) {
            lblItemCd->setText(QString::number(l0.CC_ITEM_CD) + FixedToStr(l0.CC_SITM_CD));
            lblItemNm->setText(FixedToStr(l0.CC_ITEM_NM));
        } else {
            lblItemCd->setText(QString::number(l0.DC_ITEM_CD) + FixedToStr(l0.DC_SITM_CD));
            lblItemNm->setText(FixedToStr(l0.DC_ITEM_NM));
        }
    }
    // Bank name and account are shown only for a bank slip with an account chosen. They are
    // cleared otherwise, so nothing remains from the slip shown before.
    if (kind == 2 && Slip_Rec.BANK_SEQ > 0) {
        lblBkNm->setText(FixedToStr(Slip_Rec.WK_BANK_NM));
        lblKozaNo->setText(FixedToStr(Slip_Rec.WK_KOUZA_NO));
    } else {
        lblBkNm->clear();
        lblKozaNo->clear();
    }
    ShowFooter();
}

// Shows what has already happened to the slip, in display mode only. Red marks a step that is
// done, blue one that is open or does not apply.
void TFMQBIPSLIP5::ShowFooter()
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    pnlDispInfo->setVisible(disp);
    if (!disp)
        return;
    auto state = [](QLabel* L, const QString& T, bool Red) {
        L->setText(T);
        Colour(L, Red ? QColor(Qt::red) : QColor(Qt::blue));
    };
    // The dash is tested first, so a slip without a planned billing date shows it even if a print
    // date is recorded.
    if (Slip_Rec.IS_MUKO == 1 || Slip_Rec.BIL_PRT_YOTEI_YMD <= 0)
        state(lblBilPrt, QStringLiteral("　－　"), false);
    else if (Slip_Rec.BIL_PRT_YMD != 0)
        state(lblBilPrt, QStringLiteral("印刷済"), true);
    else
        state(lblBilPrt, QStringLiteral("未印刷"), false);
    // The e-book viewer prints no ledgers: neither the heading nor the state.
    lblMotoPrtTL->setVisible(TLK_EXEINFO.EBookEdition == 0);
    lblMotoPrt->setVisible(TLK_EXEINFO.EBookEdition == 0);
    state(lblMotoPrt, Slip_Rec.MOTO_SEQ != 0 ? QStringLiteral("印刷済") : QStringLiteral("未印刷"), Slip_Rec.MOTO_SEQ != 0);
    // 1 stands for printed and 9 for no receipt at all, and any other value reads as not printed.
    // CanPrint looks at the same 9.
    if (Slip_Rec.KND_PRT_RCT == 1)
        state(lblRctPrt, QStringLiteral("印刷済"), true);
    else if (Slip_Rec.KND_PRT_RCT == 9)
        state(lblRctPrt, QStringLiteral("　－　"), false);
    else
        state(lblRctPrt, QStringLiteral("未印刷"), false);
    if (Slip_Rec.KND_KW_CNV == 2)
        state(lblKwCnv, QStringLiteral("計上済"), true);
    else if (Slip_Rec.KND_KW_CNV == 3)
        state(lblKwCnv, QStringLiteral("対象外"), false);
    else
        state(lblKwCnv, QStringLiteral("未計上"), false);
    if (Slip_Rec.INP_DATE > 0 && Slip_Rec.R_SEQNO > 0) {
        QString d;
        // A stored date that cannot be converted must not keep the slip from showing. The number
        // then appears with its slash and no date. The number is padded to nine places, so 123 is
        // preceded by six blanks.
        try {
            d = FormatWareki(QStringLiteral("eemmdd"), YmdToDate(Slip_Rec.INP_DATE));
        } catch (const std::exception&) {
            d.clear();
        }
        lblRNo->setText(QString::asprintf("%9d", Slip_Rec.R_SEQNO) + QStringLiteral("/") + d);
    } else {
        lblRNo->clear();
    }
    lblInpId->setText(FixedToStr(Slip_Rec.INP_ID));
    lblFromCSV->setVisible(Slip_Rec.IS_FROM_CSV == 1);
}

// ---- display mode ------------------------------------------------------------------

bool TFMQBIPSLIP5::CanCorrect() const
{
    // The general bars and the menu right come first, then the slip itself. For a stored slip the
    // model decides. A read-in slip must have KND_TEMPDATA 1, not have been updated yet, and have
    // an error number of at most 200: 200 can still be corrected, 201 cannot.
    if (FModify == 1 || IsFromCSV || !DMQBPRMSlip)
        return false;
    if (!CanUpdateMenu(FPay ? QStringLiteral("Y2_4") : QStringLiteral("Y2_2")))
        return false;
    if (FKnd_ReadData == 0)
        return DMQBPRMSlip->CanModifySlip(Slip_Rec);
    return Slip_Rec.IS_MUKO != 1 && Slip_Rec.KND_TEMPDATA == 1 && Slip_Rec.IS_DATA_UPDATE == 0
           && Slip_Rec.ERROR_NO <= 200;
}

// Only stored slips can be deleted. Read-in and CSV slips are refused before the model is asked.
bool TFMQBIPSLIP5::CanDelete() const
{
    if (FModify == 1 || IsFromCSV || FKnd_ReadData != 0 || !DMQBPRMSlip)
        return false;
    if (!CanUpdateMenu(FPay ? QStringLiteral("Y2_4") : QStringLiteral("Y2_2")))
        return false;
    return DMQBPRMSlip->CanModifySlip(Slip_Rec);
}

// Payments, read-in slips and CSV slips never print a receipt. For the rest FPrint from the caller
// weighs more than the slip: 1 allows the print whatever the slip's state, 2 forbids it, and other
// values leave it to the slip.
bool TFMQBIPSLIP5::CanPrint() const
{
    if (FPay || FKnd_ReadData != 0 || IsFromCSV || !CanOutputMenu(QStringLiteral("Y3_2")))
        return false;
    if (FPrint == 1)
        return true;
    return FPrint != 2 && Slip_Rec.IS_MUKO != 1 && Slip_Rec.CSTM_CD != 999999 && Slip_Rec.KND_PRT_RCT != 9;
}

// Offers only the keys that work for this slip. All keys are cleared first and set between the
// begin and end calls. The same Can methods guard the actions, so a new condition belongs in those
// methods and not here.
void TFMQBIPSLIP5::SetDisplayKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (FOnPrevSlip || FOnPrevSlipWK || FOnPrevSlipCSV)
        SetFunctionButton(2, 542);
    if (FOnNextSlip || FOnNextSlipWK || FOnNextSlipCSV)
        SetFunctionButton(3, 567);
    SetFunctionButton(4, 586);
    if (CanCorrect())
        SetFunctionButton(5, 614);
    if (CanDelete())
        SetFunctionButton(6, 632);
    if (CanPrint())
        SetFunctionButton(7, 5607);
    // F8 appears only for a payment whose rate line is taxable. The kind 4 is left out, as
    // ShowCaptions gives it a tax amount field of its own.
    if (FPay && LineCount() > RateLine() && DMQBPRMSlip->RCV_IsKazei(FixedToStr(LineAt(RateLine()).WTAX))) {
        const int k = RcvKind();
        if (k == 1 || k == 2 || k == 3 || k == 5)
            SetFunctionButton(8, 681);
    }
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD < 999999)
        SetControlButton(6, FPay ? 3761 : 3760);
    EndControlButtonUpdate();
}

// The entry panels are disabled, so the focus needs another place from which the function keys
// still arrive; edtNo takes that part. The field marks are removed first because the last edited
// field may still carry its colour.
void TFMQBIPSLIP5::EnterDisplayState()
{
    for (const TFieldPanel& p : FFieldPanels)
        MarkFieldPanel(p.Fields.first(), false);
    pnlLine2->SetEnabled(false);
    pnlLine3->SetEnabled(false);
    edtNo->SetText(QString());
    FMoving = true;
    edtNo->SetFocus();
    FMoving = false;
    FCurrent = nullptr;
    SetDisplayKeys();
    // Code 999999 marks a partner that has since been deleted. The guide says so, and
    // SetDisplayKeys offers no information button for it.
    if (Slip_Rec.CSTM_CD == 999999)
        DspGuideMessage(QStringLiteral("この%1の%2は、すでに削除されています。")
                            .arg(QStringLiteral("伝票"), FPay ? QStringLiteral("仕入先") : QStringLiteral("得意先")));
    else
        DspGuideMessage(1052);
}

// Moves to the neighbouring slip with the handlers of the slip's source and reloads the screen
// only if the step succeeded.
void TFMQBIPSLIP5::PageSlip(bool Next)
{
    // FIsExec keeps a second key press from starting another step or a print while this one is
    // still running.
    if (FIsExec || !DMQBPRMSlip)
        return;
    FIsExec = true;
    struct G {
        bool& B;
        ~G() { B = false; }
    } g{FIsExec};
    // The CSV flag has to be tested first, because FKnd_ReadData is 0 for those slips too and they
    // would otherwise be taken for stored ones.
    TSlipSource src = IsFromCSV ? TSlipSource::CSV : (FKnd_ReadData == 1 ? TSlipSource::Work : TSlipSource::Stored);
    QPointer<TFMQBIPSLIP5> self(this);
    bool go = false;
    // Runs inside OwnModal so that a message shown on the way does not count as leaving the screen
    // and trigger a second load.
    OwnModal([&] {
        go = StepToNeighbourSlip(DMQBPRMSlip, Slip_Rec, src, Next ? FOnNextSlip : FOnPrevSlip,
                                 Next ? FOnNextSlipWK : FOnPrevSlipWK, Next ? FOnNextSlipCSV : FOnPrevSlipCSV, SlipIndex);
        return 0;
    });
    if (!self || !go || !isVisible())
        return;
    Reload();
}

void TFMQBIPSLIP5::PrintReceipt()
{
    // CanPrint is asked again here because the key can arrive although the button is not offered.
    if (FIsExec || !CanPrint())
        return;
    {
        // Put back however the print ends: an error thrown out of it must
        // not leave the keys dead for the rest of the window.
        QScopedValueRollback<bool> busy(FIsExec, true);
        TStringList ids;
        ids.Add(FixedToStr(Slip_Rec.DENPYO_ID));
        OwnModal([&] {
            DMQBPRMSlip->Call_PrintRCT(&ids);
            return 0;
        });
    }
    // The slip is read again so that the footer and the keys show its state after the print. This
    // comes after the block, when FIsExec is back to false.
    Reload();
}

void TFMQBIPSLIP5::OpenPartnerInfo()
{
    // In display mode the code 999999 has no partner to show. In a correction any code above 0
    // will do.
    if (Slip_Rec.CSTM_CD <= 0 || (!IsEditMode() && Slip_Rec.CSTM_CD >= 999999))
        return;
    OwnModal([&] {
        PartnerInfo(Slip_Rec.CSTM_CD);
        return 0;
    });
}

void TFMQBIPSLIP5::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive while the form is still being built, since the constructor sets the size
    // before Build. pnlDispInfo is the last of the four panels to be made, so once it exists the
    // others do too.
    if (!pnlDispInfo || !pnlHead)
        return;
    const int top = pnlHead->y() + pnlHead->height() + 6;
    pnlIpHead->setGeometry(8, top, width() - 16, 72);
    pnlLine2->setGeometry(8, top + 80, width() - 16, 52);
    pnlLine3->setGeometry(8, top + 140, width() - 16, 52);
    pnlDispInfo->setGeometry(8, top + 204, width() - 16, 48);
}

// The partner hold is given up here and again in FormDestroy, so it ends both when the screen is
// closed and when it is destroyed without a close.
void TFMQBIPSLIP5::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A closed slip is no longer corrected, whenever the screen is freed.
    FPartnerHold.Release();
    TFMWGPR_011::FormClose(Sender, Action);
    // A modeless screen frees itself; under a controller it waits until the
    // controller heard of the close. Freeing is what tells the slip display
    // controller (and through it the caller's list) that the slip is done.
    if (!IsShowModal())
        Action = TCloseAction::caFree;
}
