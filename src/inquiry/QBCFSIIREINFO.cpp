#include "inquiry/QBCFSIIREINFO.h"

#include "core/QBDBErrors.h"
#include "core/QBTraceLog.h"
#include "core/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBCFTOKUINFO.h"
#include "util/ssRound.h"

#include <QGroupBox>

namespace {

const QString kAmountFormat = QStringLiteral("###,###,##0");

TLabel* siireInfoLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W,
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

QString siireAmount(Currency Value) { return FormatFloat(kAmountFormat, Value.ToDouble()); }

} // namespace

TFMQBCFSIIREINFO::TFMQBCFSIIREINFO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCFSIIREINFO"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSIIREINFO"));
    SetCaption(QStringLiteral("仕入先情報"));
    SetClientSize(420, 440);

    grpSiire = new QGroupBox(QStringLiteral("仕入先 "), this);
    grpSiire->setGeometry(8, 8, 404, 370);
    QWidget* g = grpSiire;
    int y = 24;
    siireInfoLabel(this, g, QStringLiteral("仕入先"), 10, y, 70);
    lblCode = siireInfoLabel(this, g, QString(), 84, y, 80, true);
    y += 26;
    lblName = siireInfoLabel(this, g, QString(), 84, y, 306, true);
    y += 26;
    lblBranch = siireInfoLabel(this, g, QString(), 84, y, 306, true);
    y += 26;
    siireInfoLabel(this, g, QStringLiteral("TEL1"), 10, y, 70);
    lblTel1 = siireInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 26;
    siireInfoLabel(this, g, QStringLiteral("TEL2"), 10, y, 70);
    lblTel2 = siireInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 26;
    siireInfoLabel(this, g, QStringLiteral("FAX"), 10, y, 70);
    lblFax = siireInfoLabel(this, g, QString(), 84, y, 180, true);
    y += 30;
    siireInfoLabel(this, g, QStringLiteral("約定"), 10, y, 70);
    siireInfoLabel(this, g, QStringLiteral("締日"), 84, y, 36);
    lblCloseDay = siireInfoLabel(this, g, QString(), 120, y, 36, true, true);
    siireInfoLabel(this, g, QStringLiteral("日"), 158, y, 20);
    lblSight = siireInfoLabel(this, g, QString(), 180, y, 80, true);
    lblPayDay = siireInfoLabel(this, g, QString(), 264, y, 36, true, true);
    siireInfoLabel(this, g, QStringLiteral("日支払"), 304, y, 60);
    y += 34;
    const QString captions[4] = {QStringLiteral("買掛金残高"), QStringLiteral("未決済手形残高"),
                                 QStringLiteral("買入債務残高"), QStringLiteral("支払滞留額")};
    TLabel** values[4] = {&lblZan, &lblDrfZan, &lblSaimu, &lblTairyu};
    for (int i = 0; i < 4; ++i) {
        lblAmountCaption[i] = siireInfoLabel(this, g, captions[i], 10, y, 120);
        *values[i] = siireInfoLabel(this, g, QString(), 136, y, 200, true, true);
        y += 26;
    }

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(150, 392, 120, 32);
    btnOK->Cancel = true;
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };

    qrySiire = new TFDQuery(this);
    qrySiire->SetName(QStringLiteral("qrySiire"));
    qrySiire->SQL->SetText(QStringLiteral("SELECT *\nFROM QB_SIREMSTR\nWHERE CSTM_CD = :PRM_CD"));
    qryPay = new TFDQuery(this);
    qryPay->SetName(QStringLiteral("qryPay"));
    qryPay->SQL->SetText(QStringLiteral("SELECT IS_KAISHU,SUM(TRD_GAK) AS YOTEIGAKU\nFROM QB_AGEAMNT\n"
                                        "WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :PRM_CD\nAND PROC_YMD <= :PRM_YMD\n"
                                        "GROUP BY IS_KAISHU\nORDER BY IS_KAISHU"));
    DoCreate();
}

TFMQBCFSIIREINFO::~TFMQBCFSIIREINFO()
{
    DoDestroy();
}

Word TFMQBCFSIIREINFO::execute(int LK_Code)
{
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBCFSIIREINFO::PrepareQueries()
{
    for (TFDQuery* q : {qrySiire, qryPay}) {
        q->Close();
        q->Connection = nullptr;
        q->ConnectionName = DMConnectionName();
    }
}

bool TFMQBCFSIIREINFO::GetSiireInfo(int CD, TSiireInfoRec& Rec)
{
    Rec = TSiireInfoRec();
    PrepareQueries();
    qrySiire->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    qrySiire->Open();
    if (qrySiire->Eof()) {
        qrySiire->Close();
        return false;
    }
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
    int edYmd = 0;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        edYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    PrepareQueries();
    qryPay->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    qryPay->ParamByName(QStringLiteral("PRM_YMD"))->SetValue(edYmd);
    qryPay->Open();
    Currency yotei, settled;
    for (; !qryPay->Eof(); qryPay->Next()) {
        const int k = qryPay->FieldByName(QStringLiteral("IS_KAISHU"))->GetAsInteger();
        const Currency v = qryPay->FieldByName(QStringLiteral("YOTEIGAKU"))->GetAsCurrency();
        if (k == 0)
            yotei = v;
        else if (k == 1)
            settled = v;
    }
    qryPay->Close();
    return Currency(RoundDown(-1, (yotei - settled).ToDouble()));
}

void TFMQBCFSIIREINFO::HideAmounts()
{
    for (TLabel* l : lblAmountCaption)
        l->hide();
    for (TLabel* l : {lblZan, lblDrfZan, lblSaimu, lblTairyu})
        l->hide();
    grpSiire->setGeometry(grpSiire->x(), grpSiire->y(), grpSiire->width(), 237);
    btnOK->SetBounds(btnOK->x(), 266, btnOK->width(), btnOK->height());
    // The window's outer height 333 less its frame and title.
    SetClientSize(width(), 303);
}

void TFMQBCFSIIREINFO::FormShow(TObject* Sender)
{
    if (TLK_EXEINFO.EBookEdition == 1)
        HideAmounts();
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("仕入先情報"));
    const QString ok = LoadStr(949);
    btnOK->SetCaption(ok.isEmpty() ? QStringLiteral("確認終了") : ok);
}

void TFMQBCFSIIREINFO::FillInfo()
{
    lblCode->SetCaption(QStringLiteral("%1").arg(FCode, 6, 10, QLatin1Char('0')));
    TSiireInfoRec r;
    GetSiireInfo(FCode, r);
    lblName->SetCaption(r.CSTM_NM);
    lblBranch->SetCaption(r.BRANCH_NM);
    lblTel1->SetCaption(r.PHONENO);
    lblTel2->SetCaption(r.PHONENO2);
    lblFax->SetCaption(r.FAXNO);
    lblCloseDay->SetCaption(Get_DayStr(r.CLOSE_DAY));
    lblSight->SetCaption(Get_SightStr(r.SIGHT));
    lblPayDay->SetCaption(Get_DayStr(r.RCV_PAY_DAY));
    lblZan->SetCaption(siireAmount(r.TODAY_ZAN));
    lblDrfZan->SetCaption(siireAmount(r.TODAY_DRF_ZAN));
    // The same ceiling as the customer window's receivables total.
    lblSaimu->SetCaption(siireAmount(TokuInfo_SaikenZan(r.TODAY_ZAN, r.TODAY_DRF_ZAN)));
    lblTairyu->SetCaption(siireAmount(GetTairyu(FCode)));
}

void TFMQBCFSIIREINFO::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    try {
        FillInfo();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
    }
    btnOK->SetFocus();
}
