/*
 * Prints the list of persons in charge with their departments, two columns to a page. Execute sets
 * the titles, hides the department columns if departments are not in use, reads the query into
 * Rows and starts the report. While it runs, OnNeedData advances FIndex and DetailBeforePrint
 * writes the row it points to. The number 999 links loading and printing: it marks a person
 * without a department.
 */
#include "masters/PRDaityoTANT.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "report/QBReportConds.h"

namespace {

const auto kDyoTL = TAlignment::taLeftJustify;
const auto kDyoTC = TAlignment::taCenter;

} // namespace

TFMPRDaityoTANT::TFMPRDaityoTANT(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRDaityoTANT"));
    // Sits on the page header band, outside the two columns; Execute fills it with the sort order
    // text.
    qlaSortTtl = MakeLabel(PageHeaderBand1, QStringLiteral("qlaSortTtl"), QString(), 541, 112, 294, 16, 10, kDyoTC);
    qrpBase->Page()->SetColumns(2);
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), 680, 40);
    MakeLabel(qrbColHead, QStringLiteral("qlaHeadCode"), QStringLiteral("コード"), 32, 22, 60, 14, 9, kDyoTC);
    MakeLabel(qrbColHead, QStringLiteral("qlaHeadName"), QStringLiteral("担　当　者　名"), 100, 22, 240, 14, 9, kDyoTC);
    // One head over the department's code and name.
    qlaHeadClss = MakeLabel(qrbColHead, QStringLiteral("qlaHeadClss"), QStringLiteral("部　　　　　門"), 350, 22, 310, 14,
                            9, kDyoTC);
    MakeShape(qrbColHead, QStringLiteral("qshpHeadLine"), TssQRShapeType::qrsHorLine, 16, 38, 650, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), 680, 22);
    qlaTantoCd = MakeLabel(qrbDetail, QStringLiteral("qlaTantoCd"), QString(), 32, 4, 60, 14, 9, kDyoTC);
    qlaTantoNm = MakeLabel(qrbDetail, QStringLiteral("qlaTantoNm"), QString(), 100, 4, 240, 14, 9, kDyoTL);
    qlaClssCd = MakeLabel(qrbDetail, QStringLiteral("qlaClssCd"), QString(), 350, 4, 50, 14, 9, kDyoTC);
    qlaClssNm = MakeLabel(qrbDetail, QStringLiteral("qlaClssNm"), QString(), 410, 4, 250, 14, 9, kDyoTL);
    MakeShape(qrbDetail, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 16, 21, 650, 1);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) { DetailBeforePrint(); };
    // FIndex is raised before the test: two rows give 0, 1 and then 2, which ends the list.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
}

TFMPRDaityoTANT::~TFMPRDaityoTANT()
{
    DoDestroy();
    // The handler captures this, so it is detached before the base class destructor runs.
    qrpBase->OnNeedData = nullptr;
}

void TFMPRDaityoTANT::LoadRows(const TQBSqlText& LK_SetSQL)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(LK_SetSQL.Text);
    for (const auto& p : LK_SetSQL.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    while (!q.Eof()) {
        TDaityoTant_Rec r;
        r.TANTO_CD = q.FieldByName(QStringLiteral("TANTO_CD"))->GetAsInteger();
        r.TANTO_NM = q.FieldByName(QStringLiteral("TANTO_NM"))->GetAsString();
        TField* clss = q.FieldByName(QStringLiteral("CLSS_CD"));
        // A null department becomes 999, so a null and a stored 999 print alike, as blanks.
        r.CLSS_CD = clss->GetIsNull() ? 999 : clss->GetAsInteger();
        r.CLSS_NM = q.FieldByName(QStringLiteral("CLSS_NM"))->GetAsString();
        Rows << r;
        q.Next();
    }
    q.Close();
}

bool TFMPRDaityoTANT::Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl)
{
    SetCaption(QStringLiteral("担当者一覧表"));
    qlaTitle->SetCaption(QStringLiteral("担　当　者　一　覧　表"));
    SetReportTitle(QStringLiteral("担当者一覧表"));
    qlaSortTtl->SetCaption(LK_SortTtl);
    const bool clss = IsUseClss();
    // Applied on each run and in both directions, so a change of the setting takes effect the next
    // time the list is printed.
    for (TssQRLabel* l : {qlaHeadClss, qlaClssCd, qlaClssNm})
        ShowPrintable(l, clss);
    LoadRows(LK_SetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMPRDaityoTANT::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // A repeated run without a new Execute must also begin before the first row.
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

void TFMPRDaityoTANT::DetailBeforePrint()
{
    if (FIndex < 0 || FIndex >= Rows.size())
        return;
    const TDaityoTant_Rec& r = Rows.at(FIndex);
    // Codes are padded with zeros, never cut: person 42 prints as "000042" and department 7 as
    // "007".
    qlaTantoCd->SetCaption(QStringLiteral("%1").arg(r.TANTO_CD, 6, 10, QLatin1Char('0')));
    qlaTantoNm->SetCaption(r.TANTO_NM);
    // Code and name of the department appear together or not at all. A department number whose
    // name is empty leaves both labels blank, and writing the empty texts also clears those of the
    // row before.
    const bool has = r.CLSS_CD != 999 && !r.CLSS_NM.isEmpty();
    qlaClssCd->SetCaption(has ? QStringLiteral("%1").arg(r.CLSS_CD, 3, 10, QLatin1Char('0')) : QString());
    qlaClssNm->SetCaption(has ? r.CLSS_NM : QString());
}
