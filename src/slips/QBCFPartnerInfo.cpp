/*
 * Forms the common base of the modal partner windows: text helpers for days, terms and totals,
 * builders for labels and the button, and the queries on the partner's row and dues. execute
 * stores the code and shows the window; activation then calls the derived FillInfo. Queries made
 * with AddQuery go on one shared list, and both methods that open a query first close that whole
 * list and point it at the current connection.
 */
#include "slips/QBCFPartnerInfo.h"

#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "util/ssRound.h"

QString Get_DayStr(int DD)
{
    if (DD == 99)
        return QStringLiteral("末");
    // Pads to two places, so day 5 becomes " 5" and lines up with "25".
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

// Caps only upward: 60,000,000,000 + 50,000,000,000 shows 99,999,999,999, while a negative sum
// passes unchanged.
Currency TokuInfo_SaikenZan(Currency Zan, Currency DrfZan)
{
    const Currency limit(99999999999LL);
    const Currency sum = Zan + DrfZan;
    return sum > limit ? limit : sum;
}

TFMQBCFPartnerInfo::TFMQBCFPartnerInfo(TComponent* AOwner, const QString& Name, const QString& Caption)
    : TFMWGPR_031(AOwner), FCaption(Caption)
{
    SetName(QStringLiteral("FM") + Name);
    setProperty("QBClassName", QStringLiteral("TFM") + Name);
    SetCaption(Caption);
}

TLabel* TFMQBCFPartnerInfo::AddLabel(QWidget* Parent, const QString& Caption, int L, int T, int W, bool Value,
                                     bool Right)
{
    auto* l = new TLabel(this, Parent);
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

QString TFMQBCFPartnerInfo::AmountText(Currency Value)
{
    return FormatFloat(QStringLiteral("###,###,##0"), Value.ToDouble());
}

void TFMQBCFPartnerInfo::AddOkButton(int Left, int Top)
{
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(Left, Top, 120, 32);
    btnOK->Cancel = true;
    btnOK->OnClick = [this](TObject*) { BtnOkClick(); };
}

void TFMQBCFPartnerInfo::BtnOkClick()
{
    RetKey = 13;
    Close();
}

TFDQuery* TFMQBCFPartnerInfo::AddQuery(const QString& Name, const QString& Sql)
{
    auto* q = new TFDQuery(this);
    q->SetName(Name);
    q->SQL->SetText(Sql);
    // Registration here is what lets PrepareQueries reach the query; one created elsewhere would
    // get no connection from it.
    FQueries << q;
    return q;
}

QString TFMQBCFPartnerInfo::PartnerSql(const QString& Table)
{
    // Table becomes part of the SQL text, so it must be a table name fixed in code; only the
    // partner code is bound as a parameter.
    return QStringLiteral("SELECT * FROM %1\nWHERE CSTM_CD = :PRM_CD").arg(Table);
}

QString TFMQBCFPartnerInfo::DuesSql(bool IsCustomer)
{
    return QStringLiteral("SELECT IS_KAISHU,SUM(TRD_GAK) AS YOTEIGAKU\nFROM QB_AGEAMNT\n"
                          "WHERE IS_TOKUISAKI = %1 AND CSTM_CD = :PRM_CD\nAND PROC_YMD <= :PRM_YMD\n"
                          "GROUP BY IS_KAISHU\nORDER BY IS_KAISHU")
        .arg(IsCustomer ? 1 : 0);
}

Word TFMQBCFPartnerInfo::execute(int LK_Code)
{
    FCode = LK_Code;
    // Cleared on each call, so a 13 left from an earlier showing is not returned again.
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBCFPartnerInfo::PrepareQueries()
{
    // Closes every query of the window, not just the one about to open. Read what is needed from
    // an open partner row before calling OverdueAmount, which closes it.
    for (TFDQuery* q : FQueries) {
        q->Close();
        q->Connection = nullptr;
        q->ConnectionName = DMConnectionName();
    }
}

bool TFMQBCFPartnerInfo::OpenPartnerRow(TFDQuery* Query, int CD)
{
    PrepareQueries();
    Query->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    Query->Open();
    // On true the query stays open on the partner's row for the caller to read.
    if (!Query->Eof())
        return true;
    Query->Close();
    return false;
}

Currency TFMQBCFPartnerInfo::OverdueAmount(TFDQuery* Dues, int CD, Currency& Scheduled, Currency& Settled)
{
    Scheduled = Currency();
    Settled = Currency();
    // Stays 0 as the upper date limit when DM_MOSINFO is absent.
    int edYmd = 0;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        edYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    PrepareQueries();
    Dues->ParamByName(QStringLiteral("PRM_CD"))->SetValue(CD);
    Dues->ParamByName(QStringLiteral("PRM_YMD"))->SetValue(edYmd);
    Dues->Open();
    for (; !Dues->Eof(); Dues->Next()) {
        const int k = Dues->FieldByName(QStringLiteral("IS_KAISHU"))->GetAsInteger();
        const Currency v = Dues->FieldByName(QStringLiteral("YOTEIGAKU"))->GetAsCurrency();
        // A flag without a group leaves its sum at zero, and other flag values are ignored.
        if (k == 0)
            Scheduled = v;
        else if (k == 1)
            Settled = v;
    }
    Dues->Close();
    // 10,000.75 scheduled less 4,000.25 settled leaves 6,000.50 and returns 6,000. The result is
    // negative when more was settled than scheduled.
    return Currency(RoundDown(-1, (Scheduled - Settled).ToDouble()));
}

void TFMQBCFPartnerInfo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(FCaption);
    const QString ok = LoadStr(949);
    btnOK->SetCaption(ok.isEmpty() ? QStringLiteral("確認終了") : ok);
}

void TFMQBCFPartnerInfo::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Only the filling is guarded; the button gets the focus either way, so the user can close a
    // window that failed to fill.
    try {
        FillInfo();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
    }
    btnOK->SetFocus();
}
