#include "slips/QBIPBILYOTEIYMD.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"

namespace {

TLabel* YmdLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Text);
    l->SetBounds(X, Y, W, 24);
    return l;
}

TaaInputDate* YmdInput(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    d->SetInFocus(ifYY);
    d->SetBounds(X, Y, 220, 30);
    d->Loaded();
    return d;
}

QString YmdDay(int Day)
{
    return Day == 99 ? QStringLiteral("末") : PadText(QString::number(Day), 2, false);
}

} // namespace

QString TFMQBIPBILYOTEIYMD::SightText(int Sight)
{
    switch (Sight) {
    case 0:
        return QStringLiteral("当月");
    case 1:
        return QStringLiteral("翌月");
    case 2:
        return QStringLiteral("２か月後");
    case 3:
        return QStringLiteral("３か月後");
    case 4:
        return QStringLiteral("４か月後");
    case 5:
        return QStringLiteral("５か月後");
    case 6:
        return QStringLiteral("６か月後");
    default:
        return QString();
    }
}

QString TFMQBIPBILYOTEIYMD::TermsText(int BilDay, int Sight, int RcvPayDay)
{
    return QStringLiteral("締日%1日").arg(YmdDay(BilDay)) + SightText(Sight)
           + QStringLiteral("%1日払い").arg(YmdDay(RcvPayDay));
}

TFMQBIPBILYOTEIYMD::TFMQBIPBILYOTEIYMD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBIPBILYOTEIYMD"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPBILYOTEIYMD"));
    SetClientSize(520, 330);

    lblPartner = YmdLabel(this, this, QStringLiteral("lblPartner"), QStringLiteral("得意先"), 16, 16, 90);
    pnlPartnerName = new TPanel(this, this);
    pnlPartnerName->SetName(QStringLiteral("pnlPartnerName"));
    pnlPartnerName->SetBevelOuter(TPanelBevel::bvLowered);
    pnlPartnerName->Alignment = TAlignment::taLeftJustify;
    pnlPartnerName->setGeometry(110, 14, 390, 28);
    lblBil = YmdLabel(this, this, QStringLiteral("lblBil"), QStringLiteral("請求日"), 16, 60, 90);
    lblMark1 = YmdLabel(this, this, QStringLiteral("lblMark1"), QStringLiteral("①"), 336, 60, 20);
    lblTerms1 = YmdLabel(this, this, QStringLiteral("lblTerms1"), QString(), 356, 60, 160);
    ipdBil = YmdInput(this, this, QStringLiteral("ipdBil"), 110, 56);
    lblRcvPay = YmdLabel(this, this, QStringLiteral("lblRcvPay"), QStringLiteral("入金予定日"), 16, 100, 90);
    lblMark2 = YmdLabel(this, this, QStringLiteral("lblMark2"), QStringLiteral("②"), 336, 100, 20);
    lblTerms2 = YmdLabel(this, this, QStringLiteral("lblTerms2"), QString(), 356, 100, 160);
    ipdRcvPay = YmdInput(this, this, QStringLiteral("ipdRcvPay"), 110, 96);
    lblGuide = YmdLabel(this, this, QStringLiteral("lblGuide"), QString(), 16, 140, 490);
    lblGuide->setGeometry(16, 140, 490, 100);
    lblGuide->setWordWrap(true);

    btnYakujo = new TssButton(this, this);
    btnYakujo->SetName(QStringLiteral("btnYakujo"));
    btnYakujo->SetCaption(QStringLiteral("約定通り"));
    btnYakujo->SetBounds(16, 280, 120, 34);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(250, 280, 120, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(384, 280, 120, 34);

    ipdBil->OnEnter = [this](TObject*) { OldDate = DateOf(ipdBil); };
    ipdRcvPay->OnEnter = [this](TObject*) { OldDate = DateOf(ipdRcvPay); };
    ipdBil->OnExit = [this](TObject*) { CheckLeave(ipdBil, QStringLiteral("請求日")); };
    ipdRcvPay->OnExit = [this](TObject*) {
        CheckLeave(ipdRcvPay, FIsPayYotei ? QStringLiteral("支払予定日") : QStringLiteral("入金予定日"));
    };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    btnYakujo->OnClick = [this](TObject*) {
        RetKey = 8;
        Close();
    };
    DoCreate();
}

TFMQBIPBILYOTEIYMD::~TFMQBIPBILYOTEIYMD()
{
    DoDestroy();
}

int TFMQBIPBILYOTEIYMD::DateOf(TaaInputDate* D)
{
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return 0;
    return D->Date()->SeirekiINT();
}

void TFMQBIPBILYOTEIYMD::SetDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

int TFMQBIPBILYOTEIYMD::BilYMD() const
{
    return DateOf(ipdBil);
}

void TFMQBIPBILYOTEIYMD::SetBilYMD(int Value)
{
    SetDate(ipdBil, Value);
}

int TFMQBIPBILYOTEIYMD::RcvPayYMD() const
{
    return DateOf(ipdRcvPay);
}

void TFMQBIPBILYOTEIYMD::SetRcvPayYMD(int Value)
{
    SetDate(ipdRcvPay, Value);
}

Word TFMQBIPBILYOTEIYMD::Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Rec, bool LK_IsPayYotei)
{
    FModel = LK_DMQBPRMSLIP;
    Slip_Rec = LK_Rec;
    FIsPayYotei = LK_IsPayYotei;
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBIPBILYOTEIYMD::Refuse(const QString& Field, const QString& Than)
{
    InfoMessage(QStringLiteral("%1には、%2より新しい日付を入力してください。").arg(Field, Than));
}

void TFMQBIPBILYOTEIYMD::CheckLeave(TaaInputDate* D, const QString& Label)
{
    if (LastKey() == VK_F1) {
        SetDate(D, OldDate);
        return;
    }
    if (IsOnOrAfterSlipDate(DateOf(D)))
        return;
    Refuse(Label, QStringLiteral("納品日"));
    SetDate(D, OldDate);
    if (LastKey() == VK_RETURN)
        D->SetFocus();
}

void TFMQBIPBILYOTEIYMD::OkClick()
{
    const int bil = DateOf(ipdBil);
    const int rcv = DateOf(ipdRcvPay);
    if (!FIsPayYotei && !IsOnOrAfterSlipDate(bil))
        return;
    if (!IsOnOrAfterSlipDate(rcv))
        return;
    if (FIsPayYotei || bil < rcv) {
        RetKey = 13;
        Close();
        return;
    }
    Refuse(QStringLiteral("入金予定日"), QStringLiteral("請求日"));
    ipdRcvPay->SetFocus();
}

void TFMQBIPBILYOTEIYMD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const bool pay = FIsPayYotei;
    SetCaption(pay ? QStringLiteral("支払予定日の変更") : QStringLiteral("請求日・入金予定日の変更"));
    lblPartner->SetCaption(pay ? QStringLiteral("仕入先") : QStringLiteral("得意先"));
    lblRcvPay->SetCaption(pay ? QStringLiteral("支払予定日") : QStringLiteral("入金予定日"));
    pnlPartnerName->SetCaption(QStringLiteral(" ") + FixedToStr(Slip_Rec.CSTM_NM));
    lblGuide->SetCaption(pay ? QStringLiteral("上記支払予定日は、当伝票に対する支払予定のみ\nにかかるものです。\n"
                                              "仕入先の約定を変更する場合には、基本情報タブ\n"
                                              "「11仕入先の確認･登録･削除」で行ってください。")
                             : QStringLiteral("上記請求日・入金予定日は、当伝票に対する請求\n・入金予定のみにかかるものです。\n"
                                              "得意先の約定を変更する場合には、基本情報タブ\n"
                                              "「1 得意先の確認･登録･削除」で行ってください。"));
    lblTerms1->SetCaption(TermsText(Slip_Rec.WKT_BIL_DAY1, Slip_Rec.WKT_SIGHT1, Slip_Rec.WKT_RCV_PAY_DAY1));
    lblTerms2->SetCaption(Slip_Rec.WKT_BIL_DAY2 != 0
                              ? TermsText(Slip_Rec.WKT_BIL_DAY2, Slip_Rec.WKT_SIGHT2, Slip_Rec.WKT_RCV_PAY_DAY2)
                              : QString());
    lblBil->setVisible(!pay);
    ipdBil->setVisible(!pay);
    lblMark1->setVisible(!pay);
    lblMark2->setVisible(!pay);
    lblTerms2->setVisible(!pay);
    if (pay) {
        // The payment date takes the billing date's place, the guide goes
        // right under it and the one terms line beside it.
        lblRcvPay->move(16, 60);
        ipdRcvPay->move(110, 56);
        lblTerms1->move(356, 60);
        lblGuide->move(16, 100);
    }
}

void TFMQBIPBILYOTEIYMD::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    (FIsPayYotei ? ipdRcvPay : ipdBil)->SetFocus();
}

void TFMQBIPBILYOTEIYMD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const bool inDate = ipdBil->isAncestorOf(focusWidget()) || ipdRcvPay->isAncestorOf(focusWidget());
    if (Key == VK_F1 && Shift.Empty() && !inDate) {
        // Outside the dates F1 goes to the expected receipt or payment date.
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        Key = 0;
        ipdRcvPay->SetFocus();
        return;
    }
    const bool enterInDate = Key == VK_RETURN && Shift.Empty() && inDate;
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    // Enter never stops on "約定通り": OK follows the dates.
    if (enterInDate && focusWidget() == btnYakujo)
        btnOK->setFocus();
}
