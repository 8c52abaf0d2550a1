/*
 * Collects billed customers into List_Furikomi and prints them on one of two payment forms, chosen
 * by the account kind in each record. From the menu, ExecuteSelect fills the list and ExecutePrint
 * then prints it; ExecutePrintFromSeikyu does both for an invoice run, and ExecuteTestPrint prints
 * one made-up record. Both selections share SelectSql, which builds the statement together with
 * its numbered parameters. The reports receive this module itself, so the list must be complete
 * before RunReport is called.
 */
#include "documents/TDMQBSTFURIKOMI.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "documents/QBDLGPRINT.h"
#include "documents/QBPRFURIKOMI.h"
#include "documents/QBPRHARAIKOMI.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QSet>
#include <cmath>
#include <memory>

namespace {

TDMQBSTFURIKOMI::TReportFunc& FuriReportFunc()
{
    static TDMQBSTFURIKOMI::TReportFunc F;
    return F;
}

// Appends the value and returns the placeholder for its index: the first value becomes :P0, the
// second :P1. The callers of SelectSql bind by the same numbering, so Params must not be reordered
// afterwards.
QString FuriBind(QVariantList& Params, const QVariant& V)
{
    Params << V;
    return QStringLiteral(":P%1").arg(Params.size() - 1);
}

QString FuriStr(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->AsString;
}

int FuriInt(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->AsInteger;
}

} // namespace

TDMQBSTFURIKOMI::TDMQBSTFURIKOMI(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBSTFURIKOMI::~TDMQBSTFURIKOMI() = default;

void TDMQBSTFURIKOMI::SetReportFunc(TReportFunc Func) { FuriReportFunc() = std::move(Func); }

// Raises instead of returning null, so the query methods use the result without a check.
TFDConnection* TDMQBSTFURIKOMI::Connection() const
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

QString TDMQBSTFURIKOMI::AmountText(double Value)
{
    // Rounds to whole units, halves away from zero: 1079999.5 gives "1080000", without grouping.
    return QString::number(qRound64(Value));
}

QString TDMQBSTFURIKOMI::PadAmount(const QString& Text, int Width)
{
    // Pads on the left, so "500" at width 5 gets two leading spaces. Text longer than Width is
    // returned whole, not cut.
    return Text.rightJustified(Width, QLatin1Char(' '));
}

// HasFuri and HasHarai look at the whole list, and a mixed list can satisfy both; ExecutePrint
// then offers both forms one after the other.
bool TDMQBSTFURIKOMI::HasFuri() const
{
    for (const TFurikomi_Rec& R : List_Furikomi)
        if (IsFuriKind(R.Knd_Yokin))
            return true;
    return false;
}

bool TDMQBSTFURIKOMI::HasHarai() const
{
    for (const TFurikomi_Rec& R : List_Furikomi)
        if (R.Knd_Yokin == 3)
            return true;
    return false;
}

// Builds the statement for the menu (Run null) or for an invoice run. Values go through FuriBind
// in the order their conditions are added: a link code followed by a closing date become :P0 and
// :P1.
QString TDMQBSTFURIKOMI::SelectSql(QVariantList& Params, const TFurikomiBilRun* Run) const
{
    Params.clear();
    // True when the account comes from the customer's own bank entry. The account columns, the
    // join and the bank condition must all follow this flag, and AddRecord may read those columns
    // only when it is set.
    const bool ownAccount = Run || KND_KOUZA == 1;
    QString sql = QStringLiteral(
        "SELECT DISTINCT T.CSTM_CD, T.INITIAL_WORD, T.TANTO_CD, T.POSTNO, T.ADDRESS1, T.ADDRESS2, T.ADDRESS3, "
        "T.CSTM_NM, T.BRANCH_NM, T.PHONENO, T.FURIKOMI_IRAI_KANA, B.BIL_SEQ, B.BIL_PRT_YMD, B.BIL_NOW_PRT_GAK");
    if (ownAccount)
        sql += QStringLiteral(", K.BANK_NAME, K.KND_YOKIN, K.KOUZA_NO, K.KANCHO_NM, K.KOUZA_KANA");
    sql += QStringLiteral(" FROM QB_TOKUMSTR T INNER JOIN QB_BLRIREKI B ON ");
    // From an invoice run every customer whose billing customer is the
    // invoice's gets a form; from the menu the billing customer itself.
    sql += Run ? QStringLiteral("T.BIL_CSTM_CD = B.BIL_CSTM_CD") : QStringLiteral("T.CSTM_CD = B.BIL_CSTM_CD");
    if (ownAccount)
        sql += QStringLiteral(" INNER JOIN QB_BANKMSTR K ON K.BANK_SEQ = T.FURIKOMI_IRAI_BANK_SEQ");
    sql += QStringLiteral(" WHERE B.IS_LAST_BIL = 1 AND (B.IS_PRT_BIL_SOFU = 1 OR B.IS_PRT_BIL_HIKAE = 1) AND "
                          "B.BIL_NOW_PRT_GAK > 0 AND B.BIL_PRT_YMD > 0 AND T.IS_FURIKOMI_IRAI_PRT = 1");
    // An invoice run has no such condition here; ExecutePrintFromSeikyu leaves out items by their
    // iKnd_NeedPrt instead.
    if (!Run)
        sql += QStringLiteral(" AND B.KND_NEED_PRT = 0");
    if (ownAccount)
        sql += QStringLiteral(" AND T.FURIKOMI_IRAI_BANK_SEQ > 0");
    // A negative code means no link restriction. EXISTS tests for the link without adding rows to
    // the result.
    const int link = GetMenuLinkCode(MenuString());
    if (link >= 0)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK L WHERE L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = %1)")
                   .arg(FuriBind(Params, link));
    QString order = ORDER;
    if (Run) {
        // Smallest positive number among the items to print: 12, 10 and 15 give 10. It is only a
        // lower bound, so the result may hold invoices outside the run, which the caller filters
        // out.
        int least = 0;
        for (const TFurikomiBilItem& I : Run->BilList)
            if (I.iKnd_NeedPrt != 1 && I.iBilSeqNo > 0 && (least == 0 || I.iBilSeqNo < least))
                least = I.iBilSeqNo;
        if (Run->iPrtFuriIdx != -1 && Run->iPrtFuriIdx >= 0 && Run->iPrtFuriIdx < int(Run->BilList.size()))
            sql += QStringLiteral(" AND B.BIL_SEQ = %1")
                       .arg(FuriBind(Params, Run->BilList[std::size_t(Run->iPrtFuriIdx)].iBilSeqNo));
        else
            sql += QStringLiteral(" AND B.BIL_SEQ >= %1").arg(FuriBind(Params, least));
        // 2 sorts by initial word and 3 by TANTO_CD; any other value sorts by customer code.
        order = Run->iKbnOdr == 2 ? QStringLiteral("INITIAL_WORD")
                : Run->iKbnOdr == 3 ? QStringLiteral("TANTO_CD")
                                    : QStringLiteral("CSTM_CD");
    } else {
        // An empty LIST_CSTM restricts nothing, just like IS_ALL_CSTM.
        if (!IS_ALL_CSTM && !LIST_CSTM.isEmpty()) {
            QStringList marks;
            for (const QString& c : LIST_CSTM) {
                bool ok = false;
                const int v = c.trimmed().toInt(&ok);
                if (ok)
                    marks << FuriBind(Params, v);
            }
            // If no entry of a non-empty list is a number, IN (NULL) matches no row, so the
            // selection comes out empty rather than covering every customer.
            sql += QStringLiteral(" AND B.BIL_CSTM_CD IN (%1)").arg(marks.isEmpty() ? QStringLiteral("NULL")
                                                                                       : marks.join(QLatin1Char(',')));
        }
        // Without a closing date only the highest BIL_SEQ of each billing customer counts. The
        // subquery ignores the other conditions, so a customer whose newest entry fails them gets
        // no form, not an older one.
        if (CLOSE_YMD != 0)
            sql += QStringLiteral(" AND B.BIL_PRT_YMD = %1").arg(FuriBind(Params, CLOSE_YMD));
        else
            sql += QStringLiteral(" AND B.BIL_SEQ = (SELECT MAX(B2.BIL_SEQ) FROM QB_BLRIREKI B2 WHERE B2.BIL_CSTM_CD = "
                                  "B.BIL_CSTM_CD)");
    }
    // The customer code breaks ties, which keeps the order stable. An unknown ORDER adds no
    // sorting.
    if (order == QLatin1String("CSTM_CD"))
        sql += QStringLiteral(" ORDER BY T.CSTM_CD");
    else if (order == QLatin1String("INITIAL_WORD"))
        sql += QStringLiteral(" ORDER BY T.INITIAL_WORD, T.CSTM_CD");
    else if (order == QLatin1String("TANTO_CD"))
        sql += QStringLiteral(" ORDER BY T.TANTO_CD, T.CSTM_CD");
    return sql;
}

void TDMQBSTFURIKOMI::ReadAccount(int BankSeq, TFurikomi_Rec& R)
{
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT BANK_NAME, KND_YOKIN, KOUZA_NO, KANCHO_NM, KOUZA_KANA FROM QB_BANKMSTR "
                                  "WHERE BANK_SEQ = :B"));
    Q.ParamByName(QStringLiteral("B"))->SetAsInteger(BankSeq);
    Q.Open();
    // An unknown bank leaves R as the caller passed it.
    if (Q.Eof())
        return;
    QBSetFixed(R.Bank_Nm, FuriStr(&Q, "BANK_NAME"));
    R.Knd_Yokin = FuriInt(&Q, "KND_YOKIN");
    QBSetFixed(R.Kouza_No, FuriStr(&Q, "KOUZA_NO"));
    QBSetFixed(R.Kancho_Nm, FuriStr(&Q, "KANCHO_NM"));
    QBSetFixed(R.Uketori_Kana, FuriStr(&Q, "KOUZA_KANA"));
}

// Copies the current row into a new record at the end of the list. AccountFromRow must match the
// statement, since the bank columns are selected only with the customer's own account.
void TDMQBSTFURIKOMI::AddRecord(TFDQuery* Q, bool AccountFromRow)
{
    TFurikomi_Rec R;
    R.Cstm_CD = FuriInt(Q, "CSTM_CD");
    QBSetFixed(R.Initial_Word, FuriStr(Q, "INITIAL_WORD"));
    R.Tanto_CD = FuriInt(Q, "TANTO_CD");
    QBSetFixed(R.PostNo, FuriStr(Q, "POSTNO"));
    QBSetFixed(R.Address1, FuriStr(Q, "ADDRESS1"));
    QBSetFixed(R.Address2, FuriStr(Q, "ADDRESS2"));
    QBSetFixed(R.Address3, FuriStr(Q, "ADDRESS3"));
    QBSetFixed(R.Cstm_Nm, FuriStr(Q, "CSTM_NM"));
    QBSetFixed(R.Branch_Nm, FuriStr(Q, "BRANCH_NM"));
    QBSetFixed(R.Tel_No, FuriStr(Q, "PHONENO"));
    R.Close_Ymd = FuriInt(Q, "BIL_PRT_YMD");
    R.Bil_Seq = FuriInt(Q, "BIL_SEQ");
    QBSetFixed(R.Kingaku_Text, AmountText(Q->FieldByName(QStringLiteral("BIL_NOW_PRT_GAK"))->AsFloat));
    QBSetFixed(R.Irai_Kana, FuriStr(Q, "FURIKOMI_IRAI_KANA"));
    if (AccountFromRow) {
        QBSetFixed(R.Bank_Nm, FuriStr(Q, "BANK_NAME"));
        R.Knd_Yokin = FuriInt(Q, "KND_YOKIN");
        QBSetFixed(R.Kouza_No, FuriStr(Q, "KOUZA_NO"));
        QBSetFixed(R.Kancho_Nm, FuriStr(Q, "KANCHO_NM"));
        QBSetFixed(R.Uketori_Kana, FuriStr(Q, "KOUZA_KANA"));
    }
    List_Furikomi.push_back(R);
}

bool TDMQBSTFURIKOMI::ExecuteSelect()
{
    QVariantList params;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(SelectSql(params, nullptr));
    for (int i = 0; i < params.size(); ++i)
        Q.ParamByName(QStringLiteral("P%1").arg(i))->SetValue(params[i]);
    Q.Open();
    // Leaves before the list is cleared, so an empty selection keeps the previous List_Furikomi.
    if (Q.Eof())
        return false;
    List_Furikomi.clear();
    TFurikomi_Rec account;
    // The chosen account is the same for every customer, so it is read once before the loop and
    // copied into each record.
    if (KND_KOUZA == 2)
        ReadAccount(BANK_SEQ, account);
    for (; !Q.Eof(); Q.Next()) {
        AddRecord(&Q, KND_KOUZA == 1);
        if (KND_KOUZA == 2) {
            TFurikomi_Rec& R = List_Furikomi.back();
            std::copy(std::begin(account.Bank_Nm), std::end(account.Bank_Nm), std::begin(R.Bank_Nm));
            R.Knd_Yokin = account.Knd_Yokin;
            std::copy(std::begin(account.Kouza_No), std::end(account.Kouza_No), std::begin(R.Kouza_No));
            std::copy(std::begin(account.Kancho_Nm), std::end(account.Kancho_Nm), std::begin(R.Kancho_Nm));
            std::copy(std::begin(account.Uketori_Kana), std::end(account.Uketori_Kana), std::begin(R.Uketori_Kana));
        }
    }
    return true;
}

// Kind 3 runs the FURIKOMI report and any other value the HARAIKOMI one. A function set through
// SetReportFunc replaces both and supplies the return value.
Word TDMQBSTFURIKOMI::RunReport(int Kind)
{
    if (FuriReportFunc())
        return FuriReportFunc()(this, Kind);
    if (Kind == 3) {
        std::unique_ptr<TFMQBPRFURIKOMI> R(TFMQBPR_001::Create<TFMQBPRFURIKOMI>(Owner()));
        R->SetMenuString(MenuString());
        if (Is_Test)
            R->SetIsNeedLog(false);
        return R->Execute(this);
    }
    std::unique_ptr<TFMQBPRHARAIKOMI> R(TFMQBPR_001::Create<TFMQBPRHARAIKOMI>(Owner()));
    R->SetMenuString(MenuString());
    if (Is_Test)
        R->SetIsNeedLog(false);
    // Both test values must be present; a single one is ignored and LayoutGiven is not set here.
    if (Is_Test && TestHaraLandscape && TestHaraPrtBranch) {
        R->Landscape = *TestHaraLandscape;
        R->PrtBranch = *TestHaraPrtBranch;
        R->LayoutGiven = true;
    }
    return R->Execute(this);
}

// Shows a print dialog for each form the list needs and prints after 13. The result says whether a
// dialog was shown, so it is true even when the user cancels.
bool TDMQBSTFURIKOMI::ExecutePrint()
{
    TPrinter* P = Printer();
    // Remembered by name rather than index, because the name is looked up again in the printer
    // list after printing. An empty name skips the restore.
    const QString before = P ? P->Printers().value(P->PrinterIndex()) : QString();
    bool shown = false;
    if (HasFuri()) {
        shown = true;
        if (TFMQBDLGPRINT::Execute(QStringLiteral("振込依頼書"), QStringLiteral("FURIKOMI")) == 13)
            RunReport(3);
    }
    if (HasHarai()) {
        shown = true;
        if (TFMQBDLGPRINT::Execute(QStringLiteral("払込取扱票"), QStringLiteral("HARAIKOMI")) == 13)
            RunReport(4);
    }
    if (P && !before.isEmpty()) {
        const int i = P->Printers().indexOf(before);
        if (i >= 0) {
            SetPrinterReset(true);
            P->SetPrinterIndex(i);
        }
    }
    return shown;
}

// Prints the forms for one invoice of the run, or for all of them when iPrtFuriIdx is -1. True
// means the query found rows, not that anything was printed.
bool TDMQBSTFURIKOMI::ExecutePrintFromSeikyu(const TFurikomiBilRun& Run)
{
    // Invoice runs use each customer's own account. The setting stays in place after the call.
    KND_KOUZA = 1;
    QSet<int> wanted;
    if (Run.iPrtFuriIdx != -1) {
        // An index outside BilList leaves the set empty, and the method returns false before any
        // query.
        if (Run.iPrtFuriIdx >= 0 && Run.iPrtFuriIdx < int(Run.BilList.size()))
            wanted.insert(Run.BilList[std::size_t(Run.iPrtFuriIdx)].iBilSeqNo);
    } else {
        for (const TFurikomiBilItem& I : Run.BilList)
            if (I.iKnd_NeedPrt != 1)
                wanted.insert(I.iBilSeqNo);
    }
    if (wanted.isEmpty())
        return false;
    QVariantList params;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(SelectSql(params, &Run));
    for (int i = 0; i < params.size(); ++i)
        Q.ParamByName(QStringLiteral("P%1").arg(i))->SetValue(params[i]);
    Q.Open();
    if (Q.Eof())
        return false;
    List_Furikomi.clear();
    // Drops the rows that the lower bound let through: with 10 and 12 wanted, the query may also
    // return 11.
    for (; !Q.Eof(); Q.Next())
        if (wanted.contains(FuriInt(&Q, "BIL_SEQ")))
            AddRecord(&Q, true);
    ExecutePrint();
    return true;
}

// Prints a sample without a query or print dialog: 1 gives the FURIKOMI form, 2 the HARAIKOMI
// form, and other values do nothing.
void TDMQBSTFURIKOMI::ExecuteTestPrint(int LK_KND_CHOHYO)
{
    if (LK_KND_CHOHYO != 1 && LK_KND_CHOHYO != 2)
        return;
    // Makes RunReport switch off the report's log and lets it apply the test layout values.
    Is_Test = true;
    List_Furikomi.clear();
    TFurikomi_Rec R;
    R.Cstm_CD = 999999;
    R.Tanto_CD = 999999;
    QBSetFixed(R.PostNo, QStringLiteral("123-4567"));
    // With the three-character label in front, each address line comes to 20 characters, which
    // shows how long text fits the form.
    const QString boxes17 = QString(17, QChar(u'□'));
    QBSetFixed(R.Address1, QStringLiteral("住所１") + boxes17);
    QBSetFixed(R.Address2, QStringLiteral("住所２") + boxes17);
    QBSetFixed(R.Address3, QStringLiteral("住所３") + boxes17);
    QBSetFixed(R.Cstm_Nm, QStringLiteral("得意先名") + QString(12, QChar(u'□')));
    QBSetFixed(R.Branch_Nm, QStringLiteral("営業所名") + QString(12, QChar(u'□')));
    QBSetFixed(R.Tel_No, QStringLiteral("TEL") + QString(17, QLatin1Char('*')));
    R.Close_Ymd = 20010430;
    QBSetFixed(R.Kingaku_Text, QStringLiteral("1080000"));
    QBSetFixed(R.Irai_Kana, QStringLiteral("ﾄｸｲｻｷﾒｲ") + QString(25, QLatin1Char('*')));
    QBSetFixed(R.Bank_Nm, QStringLiteral("銀行名□□□／支店名□□□"));
    QBSetFixed(R.Kouza_No, QStringLiteral("1113-001"));
    QBSetFixed(R.Kancho_Nm, QStringLiteral("□□□"));
    // The account kind must agree with the report chosen below: kind 1 goes with report 3, kind 3
    // with report 4.
    R.Knd_Yokin = LK_KND_CHOHYO == 1 ? 1 : 3;
    List_Furikomi.push_back(R);
    RunReport(LK_KND_CHOHYO == 1 ? 3 : 4);
}
