/*
 * Builds the supplier information window and fills it from two queries, one for the supplier's row
 * and one for the overdue amount. The constructor creates the labels and queries, and FillInfo
 * later reads the supplier in FCode and writes its values into those labels. One edition shows the
 * window without its amounts, which FormShow settles before it hands over to the base class.
 */
#include "inquiry/QBCFSIIREINFO.h"

#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

TFMQBCFSIIREINFO::TFMQBCFSIIREINFO(TComponent* AOwner)
    : TFMQBCFPartnerInfo(AOwner, QStringLiteral("QBCFSIIREINFO"), QStringLiteral("仕入先情報"))
{
    SetClientSize(420, 440);

    grpSiire = new QGroupBox(QStringLiteral("仕入先 "), this);
    grpSiire->setGeometry(8, 8, 404, 370);
    QWidget* g = grpSiire;
    int y = 24;
    AddLabel(g, QStringLiteral("仕入先"), 10, y, 70);
    lblCode = AddLabel(g, QString(), 84, y, 80, true);
    y += 26;
    lblName = AddLabel(g, QString(), 84, y, 306, true);
    y += 26;
    lblBranch = AddLabel(g, QString(), 84, y, 306, true);
    y += 26;
    AddLabel(g, QStringLiteral("TEL1"), 10, y, 70);
    lblTel1 = AddLabel(g, QString(), 84, y, 180, true);
    y += 26;
    AddLabel(g, QStringLiteral("TEL2"), 10, y, 70);
    lblTel2 = AddLabel(g, QString(), 84, y, 180, true);
    y += 26;
    AddLabel(g, QStringLiteral("FAX"), 10, y, 70);
    lblFax = AddLabel(g, QString(), 84, y, 180, true);
    y += 26;
    // The payment terms stand in a frame of their own.
    grpTerms = new QGroupBox(QStringLiteral("約定"), g);
    grpTerms->setGeometry(10, y, 384, 46);
    QWidget* t = grpTerms;
    AddLabel(t, QStringLiteral("締日"), 74, 20, 36);
    lblCloseDay = AddLabel(t, QString(), 110, 20, 36, true, true);
    AddLabel(t, QStringLiteral("日"), 148, 20, 20);
    lblSight = AddLabel(t, QString(), 170, 20, 80, true);
    lblPayDay = AddLabel(t, QString(), 254, 20, 36, true, true);
    AddLabel(t, QStringLiteral("日支払"), 294, 20, 60);
    y += 54;
    // Captions and value labels are paired by index, so both arrays must keep the same order. The
    // terms frame starts at 180, which puts the four rows at 234, 260, 286 and 312.
    const QString captions[4] = {QStringLiteral("買掛金残高"), QStringLiteral("未決済手形残高"),
                                 QStringLiteral("買入債務残高"), QStringLiteral("支払滞留額")};
    TLabel** values[4] = {&lblZan, &lblDrfZan, &lblSaimu, &lblTairyu};
    for (int i = 0; i < 4; ++i) {
        lblAmountCaption[i] = AddLabel(g, captions[i], 10, y, 120);
        *values[i] = AddLabel(g, QString(), 136, y, 200, true, true);
        y += 26;
    }

    // The button belongs to the form, below the group box, which ends at 378.
    AddOkButton(150, 392);
    qrySiire = AddQuery(QStringLiteral("qrySiire"), PartnerSql(QStringLiteral("QB_SIREMSTR")));
    qryPay = AddQuery(QStringLiteral("qryPay"), DuesSql(false));
    DoCreate();
}

TFMQBCFSIIREINFO::~TFMQBCFSIIREINFO()
{
    DoDestroy();
}

bool TFMQBCFSIIREINFO::GetSiireInfo(int CD, TSiireInfoRec& Rec)
{
    // Cleared first, so a supplier that isn't found leaves a default record and no values from an
    // earlier call.
    Rec = TSiireInfoRec();
    if (!OpenPartnerRow(qrySiire, CD))
        return false;
    // Reads from the open row, so every field has to be copied before the Close below.
    auto f = [this](const char* Name) { return qrySiire->FieldByName(QString::fromLatin1(Name)); };
    Rec.CSTM_CD = f("CSTM_CD")->GetAsInteger();
    Rec.CSTM_NM = f("CSTM_NM")->GetAsString();
    Rec.BRANCH_NM = f("BRANCH_NM")->GetAsString();
    Rec.PHONENO = f("PHONENO")->GetAsString();
    Rec.PHONENO2 = f("PHONENO2")->GetAsString();
    Rec.FAXNO = f("FAXNO")->GetAsString();
    Rec.CLOSE_DAY = f("CLOSE_DAY")->GetAsInteger();
    Rec.SIGHT = f("SIGHT")->GetAsInteger();
    Rec.RCV_PAY_DAY = f("RCV_PAY_DAY")->GetAsInteger();
    Rec.TODAY_ZAN = f("TODAY_ZAN")->GetAsCurrency();
    Rec.TODAY_DRF_ZAN = f("TODAY_DRF_ZAN")->GetAsCurrency();
    qrySiire->Close();
    return true;
}

Currency TFMQBCFSIIREINFO::GetTairyu(int CD)
{
    // Both are filler arguments for the call; only the returned amount is used.
    Currency scheduled, settled;
    return OverdueAmount(qryPay, CD, scheduled, settled);
}

void TFMQBCFSIIREINFO::HideAmounts()
{
    for (TLabel* l : lblAmountCaption)
        l->hide();
    for (TLabel* l : {lblZan, lblDrfZan, lblSaimu, lblTairyu})
        l->hide();
    // The terms frame ends at 226 inside the group, so a height of 237 cuts the box just below it,
    // where the amount rows began.
    grpSiire->setGeometry(grpSiire->x(), grpSiire->y(), grpSiire->width(), 237);
    btnOK->SetBounds(btnOK->x(), 266, btnOK->width(), btnOK->height());
    // The window's outer height 333 less its frame and title.
    SetClientSize(width(), 303);
}

void TFMQBCFSIIREINFO::FormShow(TObject* Sender)
{
    if (TLK_EXEINFO.EBookEdition == 1)
        HideAmounts();
    TFMQBCFPartnerInfo::FormShow(Sender);
}

// The amount labels are set even when HideAmounts has hidden them, so the overdue query runs in
// that edition too.
void TFMQBCFSIIREINFO::FillInfo()
{
    // Pads to six digits: 123 shows as 000123, while a longer code is shown in full.
    lblCode->SetCaption(QStringLiteral("%1").arg(FCode, 6, 10, QLatin1Char('0')));
    TSiireInfoRec r;
    // The result isn't checked: for an unknown code the labels are filled from the default record.
    GetSiireInfo(FCode, r);
    lblName->SetCaption(r.CSTM_NM);
    lblBranch->SetCaption(r.BRANCH_NM);
    lblTel1->SetCaption(r.PHONENO);
    lblTel2->SetCaption(r.PHONENO2);
    lblFax->SetCaption(r.FAXNO);
    lblCloseDay->SetCaption(Get_DayStr(r.CLOSE_DAY));
    lblSight->SetCaption(Get_SightStr(r.SIGHT));
    lblPayDay->SetCaption(Get_DayStr(r.RCV_PAY_DAY));
    lblZan->SetCaption(AmountText(r.TODAY_ZAN));
    lblDrfZan->SetCaption(AmountText(r.TODAY_DRF_ZAN));
    // The same ceiling as the customer window's receivables total.
    lblSaimu->SetCaption(AmountText(TokuInfo_SaikenZan(r.TODAY_ZAN, r.TODAY_DRF_ZAN)));
    lblTairyu->SetCaption(AmountText(GetTairyu(FCode)));
}
