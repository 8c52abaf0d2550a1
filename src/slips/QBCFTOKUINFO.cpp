#include "slips/QBCFTOKUINFO.h"

#include "core/QBDBErrors.h"
#include "core/QBTraceLog.h"
#include "core/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"

#include <QGroupBox>

namespace {

const QString kAmountFormat = QStringLiteral("###,###,##0");

TLabel* tokuInfoLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W,
                      bool Value = false, bool Right = false)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 22);
    if (Value) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    l->setAlignment((Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

QString tokuInfoAmount(Currency Value) { return FormatFloat(kAmountFormat, Value.ToDouble()); }

} // namespace

QString Get_DayStr(int DD)
{
    if (DD == 99)
        return QStringLiteral("末");
    return QStringLiteral("%1").arg(DD, 2);
}

QString Get_SightStr(int Sight)
{
    switch (Sight) {
    case 0: return QStringLiteral("当月");
    case 1: return QStringLiteral("翌月");
    case 2: return QStringLiteral("２か月後");
    case 3: return QStringLiteral("３か月後");
    case 4: return QStringLiteral("４か月後");
    case 5: return QStringLiteral("５か月後");
    case 6: return QStringLiteral("６か月後");
    default: return QString();
    }
}

Currency TokuInfo_SaikenZan(Currency Zan, Currency DrfZan)
{
    const Currency limit(99999999999LL);
    const Currency sum = Zan + DrfZan;
    return sum > limit ? limit : sum;
}

TFMQBCFTOKUINFO::TFMQBCFTOKUINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCFTOKUINFO"));
    SetCaption(QStringLiteral("得意先情報"));
    SetClientSize(820, 430);

    BuildGroup(FToku, QStringLiteral("得意先"), 8);
    BuildGroup(FBill, QStringLiteral("請求先"), 414);

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(350, 388, 120, 32);
    btnOK->Cancel = true;
    btnOK->OnClick = [this](TObject*) { BtnOkClick(); };

    qryToku = new TFDQuery(this);
    qryToku->SetName(QStringLiteral("qryToku"));
    qryToku->SQL->SetText(QStringLiteral("SELECT * FROM QB_TOKUMSTR\nWHERE CSTM_CD = :PRM_CD"));
    qryKaishu = new TFDQuery(this);
    qryKaishu->SetName(QStringLiteral("qryKaishu"));
    qryKaishu->SQL->SetText(QStringLiteral("SELECT IS_KAISHU,SUM(TRD_GAK) AS YOTEIGAKU\nFROM QB_AGEAMNT\n"
                                           "WHERE IS_TOKUISAKI = 1 AND CSTM_CD = :PRM_CD\nAND PROC_YMD <= :PRM_YMD\n"
                                           "GROUP BY IS_KAISHU\nORDER BY IS_KAISHU"));
    DoCreate();
}

TFMQBCFTOKUINFO::~TFMQBCFTOKUINFO()
{
    DoDestroy();
}

void TFMQBCFTOKUINFO::BuildGroup(TTokuInfoLabels& L, const QString& Title, int Left)
{
    L.Group = new QGroupBox(Title, this);
    L.Group->setGeometry(Left, 8, 398, 370);
    QWidget* g = L.Group;
    int y = 24;
    tokuInfoLabel(this, g, QStringLiteral("コード"), 10, y, 70);
    L.Code = tokuInfoLabel(this, g, QString(), 84, y, 80, true);
    y += 26;
    tokuInfoLabel(this, g, QStringLiteral("名称"), 10, y, 70);
    L.Name = tokuInfoLabel(this, g, QString(), 84, y, 302, true);
    y += 26;
    tokuInfoLabel(this, g, QStringLiteral("支店名"), 10, y, 70);
    L.Branch = tokuInfoLabel(this, g, QString(), 84, y, 302, true);
    y += 26;
    tokuInfoLabel(this, g, QStringLiteral("TEL1"), 10, y, 70);
    L.Tel1 = tokuInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 26;
    tokuInfoLabel(this, g, QStringLiteral("TEL2"), 10, y, 70);
    L.Tel2 = tokuInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 26;
    tokuInfoLabel(this, g, QStringLiteral("FAX"), 10, y, 70);
    L.Fax = tokuInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 30;
    tokuInfoLabel(this, g, QStringLiteral("約定"), 10, y, 70);
    for (int i = 0; i < 2; ++i) {
        const int ty = y + i * 26;
        tokuInfoLabel(this, g, i == 0 ? QStringLiteral("①") : QStringLiteral("②"), 84, ty, 20);
        L.BilDay[i] = tokuInfoLabel(this, g, QString(), 106, ty, 36, true, true);
        tokuInfoLabel(this, g, QStringLiteral("日締め"), 146, ty, 56);
        L.Sight[i] = tokuInfoLabel(this, g, QString(), 204, ty, 80, true);
        L.RcvDay[i] = tokuInfoLabel(this, g, QString(), 288, ty, 36, true, true);
        tokuInfoLabel(this, g, QStringLiteral("日回収"), 328, ty, 60);
    }
    y += 58;
    const QString captions[6] = {QStringLiteral("売掛金残高"), QStringLiteral("未決済手形残高"), QStringLiteral("売上債権残高"),
                                 QStringLiteral("前回請求日"), QStringLiteral("前回請求額"),   QStringLiteral("入金滞留額")};
    TLabel** values[6] = {&L.Zan, &L.DrfZan, &L.Saiken, &L.LastYmd, &L.LastGak, &L.Tairyu};
    for (int i = 0; i < 6; ++i) {
        tokuInfoLabel(this, g, captions[i], 10, y, 120);
        *values[i] = tokuInfoLabel(this, g, QString(), 136, y, 200, true, i != 3);
        y += 26;
    }
}

void TFMQBCFTOKUINFO::ClearGroup(TTokuInfoLabels& L)
{
    for (TLabel* l : {L.Code, L.Name, L.Branch, L.Tel1, L.Tel2, L.Fax, L.BilDay[0], L.BilDay[1], L.Sight[0], L.Sight[1],
                      L.RcvDay[0], L.RcvDay[1], L.Zan, L.DrfZan, L.Saiken, L.LastYmd, L.LastGak, L.Tairyu})
        l->SetCaption(QString());
}

void TFMQBCFTOKUINFO::execute(int LK_Code)
{
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
}

void TFMQBCFTOKUINFO::PrepareQueries()
{
    for (TFDQuery* q : {qryToku, qryKaishu}) {
        q->Close();
        q->Connection = nullptr;
        q->ConnectionName = DMConnectionName();
    }
}

bool TFMQBCFTOKUINFO::Get_TokuInfo(int CD, TTokuRec& Rec)
{
    Rec = TTokuRec();
    PrepareQueries();
    qryToku->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    qryToku->Open();
    if (qryToku->Eof()) {
        qryToku->Close();
        return false;
    }
    auto f = [this](const char* Name) { return qryToku->FieldByName(QString::fromLatin1(Name)); };
    Rec.CSTM_CD = f("CSTM_CD")->GetAsInteger();
    Rec.BIL_CSTM_CD = f("BIL_CSTM_CD")->GetAsInteger();
    StrToFixed(Rec.CSTM_NM, 32, f("CSTM_NM")->GetAsString());
    StrToFixed(Rec.BRANCH_NM, 32, f("BRANCH_NM")->GetAsString());
    StrToFixed(Rec.PHONENO, 20, f("PHONENO")->GetAsString());
    StrToFixed(Rec.PHONENO2, 20, f("PHONENO2")->GetAsString());
    StrToFixed(Rec.FAXNO, 20, f("FAXNO")->GetAsString());
    Rec.BIL_DAY1 = f("BIL_DAY1")->GetAsInteger();
    Rec.SIGHT1 = f("SIGHT1")->GetAsInteger();
    Rec.RCV_PAY_DAY1 = f("RCV_PAY_DAY1")->GetAsInteger();
    Rec.BIL_DAY2 = f("BIL_DAY2")->GetAsInteger();
    Rec.SIGHT2 = f("SIGHT2")->GetAsInteger();
    Rec.RCV_PAY_DAY2 = f("RCV_PAY_DAY2")->GetAsInteger();
    Rec.TODAY_ZAN = f("TODAY_ZAN")->GetAsCurrency();
    Rec.TODAY_DRF_ZAN = f("TODAY_DRF_ZAN")->GetAsCurrency();
    Rec.BIL_LAST_PRT_YMD = f("BIL_LAST_PRT_YMD")->GetAsInteger();
    Rec.BIL_LAST_PRT_GAK = f("BIL_LAST_PRT_GAK")->GetAsCurrency();
    Rec.IS_BIL_TARGET = f("IS_BIL_TARGET")->GetAsInteger();
    qryToku->Close();
    return true;
}

Currency TFMQBCFTOKUINFO::Get_Tairyu(int CD)
{
    WK_YOTEIGAKU = Currency();
    WK_KAISHUGAKU = Currency();
    int edYmd = 0;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        edYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    PrepareQueries();
    qryKaishu->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    qryKaishu->ParamByName(QStringLiteral("PRM_YMD"))->SetValue(edYmd);
    qryKaishu->Open();
    for (; !qryKaishu->Eof(); qryKaishu->Next()) {
        const int k = qryKaishu->FieldByName(QStringLiteral("IS_KAISHU"))->GetAsInteger();
        const Currency v = qryKaishu->FieldByName(QStringLiteral("YOTEIGAKU"))->GetAsCurrency();
        if (k == 0)
            WK_YOTEIGAKU = v;
        else if (k == 1)
            WK_KAISHUGAKU = v;
    }
    qryKaishu->Close();
    WK_YO_KAISHUGAKU = Currency(RoundDown(-1, (WK_YOTEIGAKU - WK_KAISHUGAKU).ToDouble()));
    return WK_YO_KAISHUGAKU;
}

void TFMQBCFTOKUINFO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    ClearGroup(FToku);
    ClearGroup(FBill);
    SetCaption(QStringLiteral("得意先情報"));
    const QString ok = LoadStr(949);
    btnOK->SetCaption(ok.isEmpty() ? QStringLiteral("確認終了") : ok);
}

void TFMQBCFTOKUINFO::ShowContact(TTokuInfoLabels& L, const TTokuRec& R)
{
    L.Code->SetCaption(QStringLiteral("%1").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')));
    L.Name->SetCaption(FixedToStr(R.CSTM_NM));
    L.Branch->SetCaption(FixedToStr(R.BRANCH_NM));
    L.Tel1->SetCaption(FixedToStr(R.PHONENO));
    L.Tel2->SetCaption(FixedToStr(R.PHONENO2));
    L.Fax->SetCaption(FixedToStr(R.FAXNO));
}

void TFMQBCFTOKUINFO::ShowTermsAndAmounts(TTokuInfoLabels& L, const TTokuRec& R)
{
    L.BilDay[0]->SetCaption(Get_DayStr(R.BIL_DAY1));
    L.Sight[0]->SetCaption(Get_SightStr(R.SIGHT1));
    L.RcvDay[0]->SetCaption(Get_DayStr(R.RCV_PAY_DAY1));
    if (R.BIL_DAY2 != 0) {
        L.BilDay[1]->SetCaption(Get_DayStr(R.BIL_DAY2));
        L.Sight[1]->SetCaption(Get_SightStr(R.SIGHT2));
        L.RcvDay[1]->SetCaption(Get_DayStr(R.RCV_PAY_DAY2));
    }
    L.Zan->SetCaption(tokuInfoAmount(R.TODAY_ZAN));
    L.DrfZan->SetCaption(tokuInfoAmount(R.TODAY_DRF_ZAN));
    WK_SAIKENZAN = TokuInfo_SaikenZan(R.TODAY_ZAN, R.TODAY_DRF_ZAN);
    L.Saiken->SetCaption(tokuInfoAmount(WK_SAIKENZAN));
    if (R.BIL_LAST_PRT_YMD != 0) {
        try {
            L.LastYmd->SetCaption(FormatEraDate(YmdToDate(R.BIL_LAST_PRT_YMD)));
        } catch (const std::exception&) {
            L.LastYmd->SetCaption(QString());
        }
    }
    L.LastGak->SetCaption(tokuInfoAmount(R.BIL_LAST_PRT_GAK));
    L.Tairyu->SetCaption(tokuInfoAmount(Get_Tairyu(R.CSTM_CD)));
}

void TFMQBCFTOKUINFO::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    try {
        TTokuRec r;
        if (Get_TokuInfo(FCode, r)) {
            ShowContact(FToku, r);
            if (r.IS_BIL_TARGET == 1)
                ShowTermsAndAmounts(FToku, r);
            if (r.BIL_CSTM_CD != r.CSTM_CD) {
                TTokuRec b;
                if (Get_TokuInfo(r.BIL_CSTM_CD, b)) {
                    ShowContact(FBill, b);
                    ShowTermsAndAmounts(FBill, b);
                }
            }
        }
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
    }
    btnOK->SetFocus();
}

void TFMQBCFTOKUINFO::BtnOkClick()
{
    RetKey = 13;
    Close();
}
