#include "slips/QBCFTOKUINFO.h"

#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>

TFMQBCFTOKUINFO::TFMQBCFTOKUINFO(TComponent* AOwner)
    : TFMQBCFPartnerInfo(AOwner, QStringLiteral("QBCFTOKUINFO"), QStringLiteral("得意先情報"))
{
    SetClientSize(820, 430);
    BuildGroup(FToku, QStringLiteral("得意先"), 8);
    BuildGroup(FBill, QStringLiteral("請求先"), 414);
    AddOkButton(350, 388);
    qryToku = AddQuery(QStringLiteral("qryToku"), PartnerSql(QStringLiteral("QB_TOKUMSTR")));
    qryKaishu = AddQuery(QStringLiteral("qryKaishu"), DuesSql(true));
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
    AddLabel(g, QStringLiteral("コード"), 10, y, 70);
    L.Code = AddLabel(g, QString(), 84, y, 80, true);
    y += 26;
    AddLabel(g, QStringLiteral("名称"), 10, y, 70);
    L.Name = AddLabel(g, QString(), 84, y, 302, true);
    y += 26;
    AddLabel(g, QStringLiteral("支店名"), 10, y, 70);
    L.Branch = AddLabel(g, QString(), 84, y, 302, true);
    y += 26;
    AddLabel(g, QStringLiteral("TEL1"), 10, y, 70);
    L.Tel1 = AddLabel(g, QString(), 84, y, 180, true);
    y += 26;
    AddLabel(g, QStringLiteral("TEL2"), 10, y, 70);
    L.Tel2 = AddLabel(g, QString(), 84, y, 180, true);
    y += 26;
    AddLabel(g, QStringLiteral("FAX"), 10, y, 70);
    L.Fax = AddLabel(g, QString(), 84, y, 180, true);
    y += 30;
    AddLabel(g, QStringLiteral("約定"), 10, y, 70);
    for (int i = 0; i < 2; ++i) {
        const int ty = y + i * 26;
        AddLabel(g, i == 0 ? QStringLiteral("①") : QStringLiteral("②"), 84, ty, 20);
        L.BilDay[i] = AddLabel(g, QString(), 106, ty, 36, true, true);
        AddLabel(g, QStringLiteral("日締め"), 146, ty, 56);
        L.Sight[i] = AddLabel(g, QString(), 204, ty, 80, true);
        L.RcvDay[i] = AddLabel(g, QString(), 288, ty, 36, true, true);
        AddLabel(g, QStringLiteral("日回収"), 328, ty, 60);
    }
    y += 58;
    const QString captions[6] = {QStringLiteral("売掛金残高"), QStringLiteral("未決済手形残高"), QStringLiteral("売上債権残高"),
                                 QStringLiteral("前回請求日"), QStringLiteral("前回請求額"),   QStringLiteral("入金滞留額")};
    TLabel** values[6] = {&L.Zan, &L.DrfZan, &L.Saiken, &L.LastYmd, &L.LastGak, &L.Tairyu};
    for (int i = 0; i < 6; ++i) {
        AddLabel(g, captions[i], 10, y, 120);
        *values[i] = AddLabel(g, QString(), 136, y, 200, true, i != 3);
        y += 26;
    }
}

void TFMQBCFTOKUINFO::ClearGroup(TTokuInfoLabels& L)
{
    for (TLabel* l : {L.Code, L.Name, L.Branch, L.Tel1, L.Tel2, L.Fax, L.BilDay[0], L.BilDay[1], L.Sight[0], L.Sight[1],
                      L.RcvDay[0], L.RcvDay[1], L.Zan, L.DrfZan, L.Saiken, L.LastYmd, L.LastGak, L.Tairyu})
        l->SetCaption(QString());
}

bool TFMQBCFTOKUINFO::Get_TokuInfo(int CD, TTokuRec& Rec)
{
    Rec = TTokuRec();
    if (!OpenPartnerRow(qryToku, CD))
        return false;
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
    WK_YO_KAISHUGAKU = OverdueAmount(qryKaishu, CD, WK_YOTEIGAKU, WK_KAISHUGAKU);
    return WK_YO_KAISHUGAKU;
}

void TFMQBCFTOKUINFO::FormShow(TObject* Sender)
{
    TFMQBCFPartnerInfo::FormShow(Sender);
    ClearGroup(FToku);
    ClearGroup(FBill);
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
    L.Zan->SetCaption(AmountText(R.TODAY_ZAN));
    L.DrfZan->SetCaption(AmountText(R.TODAY_DRF_ZAN));
    WK_SAIKENZAN = TokuInfo_SaikenZan(R.TODAY_ZAN, R.TODAY_DRF_ZAN);
    L.Saiken->SetCaption(AmountText(WK_SAIKENZAN));
    if (R.BIL_LAST_PRT_YMD != 0) {
        try {
            L.LastYmd->SetCaption(FormatEraDate(YmdToDate(R.BIL_LAST_PRT_YMD)));
        } catch (const std::exception&) {
            L.LastYmd->SetCaption(QString());
        }
    }
    L.LastGak->SetCaption(AmountText(R.BIL_LAST_PRT_GAK));
    L.Tairyu->SetCaption(AmountText(Get_Tairyu(R.CSTM_CD)));
}

void TFMQBCFTOKUINFO::FillInfo()
{
    TTokuRec r;
    if (!Get_TokuInfo(FCode, r))
        return;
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
