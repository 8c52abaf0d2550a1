/*
 * Turns slip rows or issued invoice rows into fixed-width text records in List_Ryoshu and passes
 * the module to the receipt sheet. The SQL builders append each bound value to a list as they
 * write its marker, and the select methods bind that list by index, so text and list must come
 * from the same call. Settings are read before the rows, because AddRecord consults the print
 * switches while it builds a record. A slip selection also collects the slip ids, and MarkPrinted
 * updates those in one transaction after a real print. The sample run skips the selection and
 * builds its single record from fixed texts.
 */
#include "documents/TDMQBSTRYOSHU.h"

#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBPRNOHIN.h"
#include "documents/QBPRRYOSHU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <cmath>
#include <memory>

namespace {

TDMQBSTRYOSHU::TReportFunc& RyoshuReportFunc()
{
    // The function-local static makes one hook for the whole process, shared by the module
    // instances. While it is empty, RunReport uses the real sheet.
    static TDMQBSTRYOSHU::TReportFunc F;
    return F;
}

QString RyoshuStr(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->AsString;
}

int RyoshuInt(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->AsInteger;
}

double RyoshuFloat(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->AsFloat;
}

// The bound value list as :P0, :P1, ...
QString RyoshuBind(QVariantList& Params, const QVariant& V)
{
    // The value goes in first, so the marker number equals its list index: the first call on an
    // empty list gives :P0, the second :P1.
    Params << V;
    return QStringLiteral(":P%1").arg(Params.size() - 1);
}

// The customer code follows as second key, so customers with the same initial word or TANTO_CD
// keep a fixed order. Order is only compared, never inserted into the SQL; an unknown or empty
// value sorts by code alone.
QString RyoshuOrder(const QString& Order, const QString& CodeCol)
{
    if (Order == QLatin1String("INITIAL_WORD"))
        return QStringLiteral("T.INITIAL_WORD, ") + CodeCol;
    if (Order == QLatin1String("TANTO_CD"))
        return QStringLiteral("T.TANTO_CD, ") + CodeCol;
    return CodeCol;
}

// Customer codes of a list as bound values; non-numbers are left out.
QString RyoshuCodeList(QVariantList& Params, const QStringList& Codes)
{
    // With an empty Params, the codes "12", "x" and " 7 " give ":P0,:P1" bound to 12 and 7.
    QStringList marks;
    for (const QString& c : Codes) {
        bool ok = false;
        const int v = c.trimmed().toInt(&ok);
        if (ok)
            marks << RyoshuBind(Params, v);
    }
    // IN (NULL) matches no row. A list without a single number therefore selects nothing, instead
    // of leaving IN () as invalid SQL or dropping the customer condition.
    return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QLatin1Char(','));
}

} // namespace

TDMQBSTRYOSHU::TDMQBSTRYOSHU(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBSTRYOSHU::~TDMQBSTRYOSHU() = default;

// Passing an empty function brings the real sheet back, since RunReport tests the hook before
// calling it.
void TDMQBSTRYOSHU::SetReportFunc(TReportFunc Func) { RyoshuReportFunc() = std::move(Func); }

// Looks the connection up by name at each call instead of keeping the pointer, and throws when
// there is none, so callers need no null check.
TFDConnection* TDMQBSTRYOSHU::Connection() const
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// ---- texts ------------------------------------------------------------------

QString TDMQBSTRYOSHU::BlankDateText()
{
    return QStringLiteral("       年   月   日");
}

QString TDMQBSTRYOSHU::DateText(int Ymd)
{
    // Zero and negative values are answered here and never reach the conversion.
    if (Ymd <= 0)
        return BlankDateText();
    try {
        return FormatWareki(QStringLiteral("ggg\" \"ze\"年 \"zm\"月 \"zd\"日\""), YmdToDate(Ymd));
    } catch (const std::exception&) {
        // A conversion that throws ends as the blank form, so one bad date in a row does not abort
        // the whole selection.
        return BlankDateText();
    }
}

QString TDMQBSTRYOSHU::AmountText(double Value)
{
    return TFMQBPRNOHIN::FormatGak(Currency(double(qRound64(Value))));
}

// Sums three groups of columns, each UR_GAK less its URNM_GAK, and adds a group's CMTX_GAK unless
// that group's IS_UTIZEI is 1. With UR_GAK1 10000, URNM_GAK1 1000, CMTX_GAK1 900 and the rest
// zero, the result is 9900 for IS_UTIZEI1 = 0 and 9000 for IS_UTIZEI1 = 1.
double TDMQBSTRYOSHU::BoughtAmount(TFDQuery* Q)
{
    double g = RyoshuFloat(Q, "UR_GAK1") + RyoshuFloat(Q, "UR_GAK2") + RyoshuFloat(Q, "UR_GAK3")
               - RyoshuFloat(Q, "URNM_GAK1") - RyoshuFloat(Q, "URNM_GAK2") - RyoshuFloat(Q, "URNM_GAK3");
    if (RyoshuInt(Q, "IS_UTIZEI1") != 1)
        g += RyoshuFloat(Q, "CMTX_GAK1");
    if (RyoshuInt(Q, "IS_UTIZEI2") != 1)
        g += RyoshuFloat(Q, "CMTX_GAK2");
    if (RyoshuInt(Q, "IS_UTIZEI3") != 1)
        g += RyoshuFloat(Q, "CMTX_GAK3");
    return g;
}

// ---- settings row -----------------------------------------------------------

void TDMQBSTRYOSHU::ReadSwitches(int RecNo)
{
    // Reset first: when the settings row does not exist, the switches end up off rather than
    // keeping the values of an earlier read.
    Prt_Phone = Prt_Tanto = Prt_RcvDay = Prt_Kingaku = 0;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT IS_RCT_PRT_PHONE, IS_RCT_PRT_TANTO, IS_RCT_PRT_RCV_DAY, IS_RCT_PRT_KINGAKU "
                                  "FROM QB_PRTSTYLE WHERE REC_NO = :REC_NO"));
    Q.ParamByName(QStringLiteral("REC_NO"))->SetAsInteger(RecNo);
    Q.Open();
    if (!Q.Eof()) {
        Prt_Phone = RyoshuInt(&Q, "IS_RCT_PRT_PHONE");
        Prt_Tanto = RyoshuInt(&Q, "IS_RCT_PRT_TANTO");
        Prt_RcvDay = RyoshuInt(&Q, "IS_RCT_PRT_RCV_DAY");
        Prt_Kingaku = RyoshuInt(&Q, "IS_RCT_PRT_KINGAKU");
    }
    // This switch comes from DM_CTRLINFO, not from the style row, and is refreshed so that a
    // changed setting takes effect. Without that module it stays 0, which suppresses the 担当 text.
    Use_Tanto = 0;
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        Use_Tanto = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO"));
    }
}

void TDMQBSTRYOSHU::ReadJisya(int RecNo)
{
    // The whole block is blanked before the query, because a missing row returns early below and
    // must not leave the texts of another settings row.
    for (auto* f : {&JISYA_NM1, &JISYA_NM2})
        QBSetFixed(*f, QString());
    QBSetFixed(JISYA_POST_NM, QString());
    QBSetFixed(JISYA_DAIHYO_NM, QString());
    QBSetFixed(JISYA_POST_NO, QString());
    QBSetFixed(JISYA_ADDRESS1, QString());
    QBSetFixed(JISYA_ADDRESS2, QString());
    QBSetFixed(JISYA_TEL_NO, QString());
    QBSetFixed(JISYA_FAX_NO, QString());
    QBSetFixed(JISYA_RYOSHU, QString());
    Prt_YubinMark = 0;
    IS_COLOR_OVL = 0;
    OVL_COLOR = 0;
    Font_Type.clear();
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral(
        "SELECT RCT_IS_COLOR_OVL, RCT_OVL_COLOR, RCT_FONT, RCT_JISYA_NM1, RCT_JISYA_NM2, RCT_JISYA_DAIHYO_POST_NM, "
        "RCT_JISYA_DAIHYO_NM, RCT_JISYA_POSTNO, RCT_JISYA_ADDRESS1, RCT_JISYA_ADDRESS2, RCT_JISYA_PHONENO, "
        "RCT_JISYA_FAXNO, IS_RCT_PRT_POST_MARK, RCT_MSG FROM QB_PRTSTYLE WHERE REC_NO = :REC_NO"));
    Q.ParamByName(QStringLiteral("REC_NO"))->SetAsInteger(RecNo);
    Q.Open();
    if (Q.Eof())
        return;
    IS_COLOR_OVL = RyoshuInt(&Q, "RCT_IS_COLOR_OVL");
    OVL_COLOR = RyoshuInt(&Q, "RCT_OVL_COLOR");
    Font_Type = RyoshuStr(&Q, "RCT_FONT");
    QBSetFixed(JISYA_NM1, RyoshuStr(&Q, "RCT_JISYA_NM1"));
    QBSetFixed(JISYA_NM2, RyoshuStr(&Q, "RCT_JISYA_NM2"));
    QBSetFixed(JISYA_POST_NM, RyoshuStr(&Q, "RCT_JISYA_DAIHYO_POST_NM"));
    QBSetFixed(JISYA_DAIHYO_NM, RyoshuStr(&Q, "RCT_JISYA_DAIHYO_NM"));
    QBSetFixed(JISYA_POST_NO, RyoshuStr(&Q, "RCT_JISYA_POSTNO"));
    QBSetFixed(JISYA_ADDRESS1, RyoshuStr(&Q, "RCT_JISYA_ADDRESS1"));
    QBSetFixed(JISYA_ADDRESS2, RyoshuStr(&Q, "RCT_JISYA_ADDRESS2"));
    const QString tel = TrimZen(RyoshuStr(&Q, "RCT_JISYA_PHONENO"));
    const QString fax = TrimZen(RyoshuStr(&Q, "RCT_JISYA_FAXNO"));
    // The trimmed number only decides whether the caption appears; the text printed is the stored
    // one, untrimmed. A number of blanks gives an empty field here, unlike the customer's Tel_Text
    // in AddRecord.
    QBSetFixed(JISYA_TEL_NO, tel.isEmpty() ? QString() : QStringLiteral("TEL:") + RyoshuStr(&Q, "RCT_JISYA_PHONENO"));
    QBSetFixed(JISYA_FAX_NO, fax.isEmpty() ? QString() : QStringLiteral("FAX:") + RyoshuStr(&Q, "RCT_JISYA_FAXNO"));
    Prt_YubinMark = RyoshuInt(&Q, "IS_RCT_PRT_POST_MARK");
    QBSetFixed(JISYA_RYOSHU, RyoshuStr(&Q, "RCT_MSG"));
}

// ---- selections ---------------------------------------------------------------

QString TDMQBSTRYOSHU::DenpyoSql(QVariantList& Params) const
{
    // Clearing restarts the markers at :P0, which the binding loop in SelectDenpyo relies on.
    Params.clear();
    const int link = GetMenuLinkCode(MenuString());
    QString sql = QStringLiteral(
        "SELECT D.DENPYO_ID, D.DENPYO_SEQ, D.TRD_YMD, D.CSTM_CD, D.CSTM_NM, D.BRANCH_NM, D.KW_TRD_GAK, "
        "D.KND_DENPYO_INP, T.INITIAL_WORD, T.TANTO_CD, T.POSTNO, T.ADDRESS1, T.ADDRESS2, T.ADDRESS3, T.PHONENO, "
        "T.KND_KEISHO FROM QB_URDENPYO D INNER JOIN QB_TOKUMSTR T ON T.CSTM_CD = D.CSTM_CD "
        "INNER JOIN QB_URMEISAI M ON M.DENPYO_ID = D.DENPYO_ID AND M.MEISAI_NO = 1 WHERE D.CSTM_CD <> 999999");
    // A link code below zero means no restriction. EXISTS, unlike a join, cannot repeat a slip
    // when the link table holds several matching rows.
    if (link >= 0)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK L WHERE L.CSTM_CD = D.CSTM_CD AND L.LINK_CD = %1)")
                   .arg(RyoshuBind(Params, link));
    // Chosen ids narrow the selection further; they do not replace the other conditions, so a
    // listed slip can still drop out by date, customer or print state.
    if (!DENPYO_ID.isEmpty()) {
        QStringList marks;
        for (const QString& id : DENPYO_ID)
            marks << RyoshuBind(Params, id);
        sql += QStringLiteral(" AND D.DENPYO_ID IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    // The chosen kinds are joined with OR inside one pair of brackets. With no flag set the
    // condition is left out and slips of any TRADE_TYPE qualify.
    QStringList trades;
    if (IS_TRD_GENKIN)
        trades << QStringLiteral("M.TRADE_TYPE = 401");
    if (IS_TRD_YOKIN)
        trades << QStringLiteral("M.TRADE_TYPE = 402");
    if (IS_TRD_DRFT)
        trades << QStringLiteral("M.TRADE_TYPE = 410");
    if (IS_TRD_DENSAI)
        trades << QStringLiteral("M.TRADE_TYPE = 411");
    if (IS_TRD_ELSE)
        trades << QStringLiteral("M.TRADE_TYPE BETWEEN 421 AND 425");
    if (IS_TRD_GENURI)
        trades << QStringLiteral("M.TRADE_TYPE BETWEEN 101 AND 130");
    if (!trades.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(trades.join(QStringLiteral(" OR ")));
    // Local copies, since the method is const and the next branch may replace the range.
    int st = ST_TRD_YMD, ed = ED_TRD_YMD;
    // The period then comes from DM_MOSINFO and the screen's dates are ignored; without that
    // module both ends are 0 and no date condition is written. Its KND_PRT_RCT = 0 is joined by
    // AND, so it also wins over IS_PRT_BOTH.
    if (IS_MIINSATU_ALL) {
        sql += QStringLiteral(" AND D.KND_PRT_RCT = 0");
        st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
        ed = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    }
    if (IS_PRT_BOTH)
        sql += QStringLiteral(" AND D.KND_PRT_RCT IN (0, 1)");
    else
        sql += QStringLiteral(" AND D.KND_PRT_RCT = 0");
    if (!LIST_CSTM.isEmpty())
        sql += QStringLiteral(" AND D.CSTM_CD IN (%1)").arg(RyoshuCodeList(Params, LIST_CSTM));
    // A range needs both ends; one zero end leaves the date condition out. The two binds may run
    // in either order, but each marker is numbered with its own value, so the start still lands in
    // %1.
    if (st != 0 && ed != 0)
        sql += QStringLiteral(" AND D.TRD_YMD BETWEEN %1 AND %2").arg(RyoshuBind(Params, st), RyoshuBind(Params, ed));
    sql += QStringLiteral(" AND D.KND_PRT_RCT <> 9 AND D.IS_MUKO = 0 ORDER BY ");
    // Chosen slips come in date and sequence order whatever ORDER says; otherwise the customer
    // keys lead and the date sorts within a customer.
    if (!DENPYO_ID.isEmpty())
        sql += QStringLiteral("D.TRD_YMD, D.DENPYO_SEQ");
    else
        sql += RyoshuOrder(ORDER, QStringLiteral("D.CSTM_CD")) + QStringLiteral(", D.TRD_YMD, D.DENPYO_SEQ");
    return sql;
}

QString TDMQBSTRYOSHU::RirekiSql(QVariantList& Params) const
{
    Params.clear();
    const int link = GetMenuLinkCode(MenuString());
    QString sql = QStringLiteral(
        "SELECT B.BIL_SEQ, B.BIL_CSTM_CD, B.BIL_NOW_PRT_GAK, B.UR_GAK1, B.UR_GAK2, B.UR_GAK3, B.URNM_GAK1, "
        "B.URNM_GAK2, B.URNM_GAK3, B.CMTX_GAK1, B.CMTX_GAK2, B.CMTX_GAK3, B.IS_UTIZEI1, B.IS_UTIZEI2, B.IS_UTIZEI3, "
        "T.CSTM_CD, T.CSTM_NM, T.BRANCH_NM, T.INITIAL_WORD, T.TANTO_CD, T.POSTNO, T.ADDRESS1, T.ADDRESS2, "
        "T.ADDRESS3, T.PHONENO, T.KND_KEISHO FROM QB_TOKUMSTR T INNER JOIN QB_BLRIREKI B ON B.BIL_CSTM_CD = "
        "T.CSTM_CD WHERE B.IS_LAST_BIL <> 0 AND B.KND_NEED_PRT = 0 AND (B.IS_PRT_BIL_SOFU = 1 OR "
        "B.IS_PRT_BIL_HIKAE = 1) AND B.BIL_PRT_YMD > 0");
    if (link >= 0)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK L WHERE L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = %1)")
                   .arg(RyoshuBind(Params, link));
    if (!LIST_CSTM.isEmpty())
        sql += QStringLiteral(" AND B.BIL_CSTM_CD IN (%1)").arg(RyoshuCodeList(Params, LIST_CSTM));
    // Without a closing date, the subquery takes the customer's highest BIL_SEQ before the other
    // filters apply. If invoices 5 and 8 exist and 8 fails one of them, the customer yields no
    // row; 5 is not used instead.
    if (CLOSE_YMD != 0)
        sql += QStringLiteral(" AND B.BIL_PRT_YMD = %1").arg(RyoshuBind(Params, CLOSE_YMD));
    else
        sql += QStringLiteral(" AND B.BIL_SEQ = (SELECT MAX(B2.BIL_SEQ) FROM QB_BLRIREKI B2 WHERE B2.BIL_CSTM_CD = "
                              "B.BIL_CSTM_CD)");
    sql += QStringLiteral(" ORDER BY ") + RyoshuOrder(ORDER, QStringLiteral("T.CSTM_CD"));
    return sql;
}

// Q must stand on a row of DenpyoSql or RirekiSql, matching FromSlip, because DENPYO_SEQ, TRD_YMD
// and KND_DENPYO_INP exist only in the first and BIL_SEQ only in the second.
void TDMQBSTRYOSHU::AddRecord(TFDQuery* Q, bool FromSlip, double Amount)
{
    TRyoshu_Rec R;
    R.Cstm_CD = RyoshuInt(Q, "CSTM_CD");
    QBSetFixed(R.Initial_Word, RyoshuStr(Q, "INITIAL_WORD"));
    R.Tanto_CD = RyoshuInt(Q, "TANTO_CD");
    R.Slip_Seq = FromSlip ? RyoshuInt(Q, "DENPYO_SEQ") : RyoshuInt(Q, "BIL_SEQ");
    QBSetFixed(R.Cstm_CD_Text, QStringLiteral("ｺｰﾄﾞ  ") + QString::number(R.Cstm_CD));
    QBSetFixed(R.Ymd_Text, FromSlip && Prt_RcvDay == 1 ? DateText(RyoshuInt(Q, "TRD_YMD")) : BlankDateText());
    const QString post = ToZenkaku(RyoshuStr(Q, "POSTNO"));
    QBSetFixed(R.PostNo_Text, Prt_YubinMark == 1 ? QStringLiteral("〒") + post : post);
    QBSetFixed(R.Address1, RyoshuStr(Q, "ADDRESS1"));
    QBSetFixed(R.Address2, RyoshuStr(Q, "ADDRESS2"));
    QBSetFixed(R.Address3, RyoshuStr(Q, "ADDRESS3"));
    QBSetFixed(R.Cstm_Nm, RyoshuStr(Q, "CSTM_NM"));
    const QString branch = RyoshuStr(Q, "BRANCH_NM");
    QBSetFixed(R.Branch_Nm, branch);
    const QString keisho = DMQB_MASTER ? DMQB_MASTER->GetKeisyou(RyoshuInt(Q, "KND_KEISHO")) : QString();
    // The honorific fills one of two fields, Keisho1 without a branch name and Keisho2 with one;
    // the other stays empty from the record's initial values.
    if (branch.isEmpty())
        QBSetFixed(R.Keisho1, keisho);
    else
        QBSetFixed(R.Keisho2, keisho);
    const QString tel = RyoshuStr(Q, "PHONENO");
    // The caption stands with the switch even where the customer has no number.
    if (Prt_Phone == 1)
        QBSetFixed(R.Tel_Text, QStringLiteral("TEL:") + tel);
    // Needs the style switch, the control setting and the master together. A blank name leaves the
    // text empty, without its caption.
    if (Prt_Tanto == 1 && Use_Tanto == 1 && DMQB_MASTER) {
        QString name;
        DMQB_MASTER->GetName_TANTMSTR(R.Tanto_CD, name, false);
        if (!TrimZen(name).isEmpty())
            QBSetFixed(R.Tanto_Text, QStringLiteral("担当：") + name);
    }
    if (Prt_Kingaku == 1)
        QBSetFixed(R.Kingaku_Text, AmountText(Amount));
    R.Knd_Denpyo_Inp = FromSlip ? RyoshuInt(Q, "KND_DENPYO_INP") : 0;
    List_Ryoshu.push_back(R);
}

int TDMQBSTRYOSHU::SelectDenpyo()
{
    List_Ryoshu.clear();
    FSelectedIds.clear();
    // Settings come before the rows, since AddRecord reads the switches and Prt_YubinMark. Row 0
    // serves real receipts, row -1 the sample.
    ReadSwitches(0);
    ReadJisya(0);
    QVariantList params;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(DenpyoSql(params));
    for (int i = 0; i < params.size(); ++i)
        Q.ParamByName(QStringLiteral("P%1").arg(i))->SetValue(params[i]);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        FSelectedIds << RyoshuStr(&Q, "DENPYO_ID");
        AddRecord(&Q, true, RyoshuFloat(&Q, "KW_TRD_GAK"));
    }
    return int(List_Ryoshu.size());
}

int TDMQBSTRYOSHU::SelectRireki()
{
    List_Ryoshu.clear();
    // Ids of an earlier slip run are dropped here, as invoice receipts have no slips to mark.
    FSelectedIds.clear();
    ReadSwitches(0);
    ReadJisya(0);
    QVariantList params;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(RirekiSql(params));
    for (int i = 0; i < params.size(); ++i)
        Q.ParamByName(QStringLiteral("P%1").arg(i))->SetValue(params[i]);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        // Stays 0 when KND_KINGAKU is neither 1 nor 2, so such a value yields no receipt. Zero and
        // negative amounts are skipped as well.
        double g = 0;
        if (KND_KINGAKU == 1)
            g = RyoshuFloat(&Q, "BIL_NOW_PRT_GAK");
        else if (KND_KINGAKU == 2)
            g = BoughtAmount(&Q);
        if (g > 0)
            AddRecord(&Q, false, g);
    }
    return int(List_Ryoshu.size());
}

// ---- entry points -------------------------------------------------------------

bool TDMQBSTRYOSHU::RunReport(const QString& Mode, bool Sample)
{
    if (RyoshuReportFunc())
        return RyoshuReportFunc()(this, Mode, Sample);
    std::unique_ptr<TFMQBPRRYOSHU> R(TFMQBPR_001::Create<TFMQBPRRYOSHU>(Owner()));
    R->SetMenuString(MenuString());
    bool printed = false;
    // The sample run is kept out of the log, and its "V" mode goes through ExecuteYousiki rather
    // than Execute. DspProgress has no effect on it.
    if (Sample) {
        R->SetIsNeedLog(false);
        if (Mode == QLatin1String("V"))
            R->ExecuteYousiki(Mode, this, printed);
        else
            R->Execute(Mode, this, printed);
        return printed;
    }
    if (!DspProgress)
        R->Dont_ShowProgress();
    R->Execute(Mode, this, printed);
    return printed;
}

bool TDMQBSTRYOSHU::ExecutePrintFromDenpyo(const QString& LK_MODE)
{
    if (SelectDenpyo() == 0)
        return false;
    // Copied before the run, so the marks go to the slips selected here even if the selection is
    // filled again meanwhile.
    const QStringList ids = FSelectedIds;
    const bool printed = RunReport(LK_MODE, false);
    // Only a real print marks; a preview never reaches the after-print event.
    if (printed && !IsPreviewMode())
        MarkPrinted(ids);
    // Tells that slips were found, not that they were printed or marked; MarkPrinted shows its own
    // failures.
    return true;
}

bool TDMQBSTRYOSHU::ExecutePrintFromRireki(const QString& LK_MODE)
{
    if (SelectRireki() == 0)
        return false;
    RunReport(LK_MODE, false);
    return true;
}

bool TDMQBSTRYOSHU::ExecuteTestPrint(const QString& LK_MODE)
{
    List_Ryoshu.clear();
    // With given settings nothing is read, so the values the caller placed on the module stay in
    // force.
    if (!Sample_Settings_Given) {
        ReadSwitches(-1);
        ReadJisya(-1);
    }
    TRyoshu_Rec R;
    R.Cstm_CD = 999999;
    const QString boxes17 = QString(17, QChar(u'□'));
    QBSetFixed(R.Address1, QStringLiteral("住所１") + boxes17);
    QBSetFixed(R.Address2, QStringLiteral("住所２") + boxes17);
    QBSetFixed(R.Address3, QStringLiteral("住所３") + boxes17);
    QBSetFixed(R.Cstm_Nm, QStringLiteral("得意先名") + QString(12, QChar(u'□')));
    QBSetFixed(R.Keisho1, QStringLiteral("御中"));
    // With the switch off the date stays empty here, whereas AddRecord would put in the blank date
    // form.
    if (Prt_RcvDay == 1)
        QBSetFixed(R.Ymd_Text, QStringLiteral("平成 13年  4月 25日"));
    if (Prt_Phone == 1)
        QBSetFixed(R.Tel_Text, QStringLiteral("TEL:TEL*****************"));
    if (Prt_Kingaku == 1)
        QBSetFixed(R.Kingaku_Text, QStringLiteral("500,000"));
    if (Prt_Tanto == 1 && Use_Tanto == 1) {
        R.Tanto_CD = 999999;
        QBSetFixed(R.Tanto_Text, QStringLiteral("担当：自社担当者□□□□□"));
    }
    QBSetFixed(R.PostNo_Text, Prt_YubinMark == 1 ? QStringLiteral("〒１２３－４５６７") : QStringLiteral("１２３－４５６７"));
    QBSetFixed(R.Cstm_CD_Text, QStringLiteral("ｺｰﾄﾞ  999999"));
    List_Ryoshu.push_back(R);
    RunReport(LK_MODE, true);
    return true;
}

bool TDMQBSTRYOSHU::MarkPrinted(const QStringList& Ids)
{
    if (Ids.isEmpty())
        return true;
    // Declared outside the try so that the handler can roll back; it is still null there if
    // Connection() threw.
    TFDConnection* C = nullptr;
    try {
        C = Connection();
        // One transaction covers the whole list, so a failure at the third of five slips leaves
        // none of them marked.
        C->StartTransaction();
        for (const QString& id : Ids)
            C->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_PRT_RCT = 1 WHERE DENPYO_ID = :D_ID"), {id});
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // The failure may have come before the transaction started, hence both tests. Rolling back
        // before the message keeps no transaction open while the dialog waits for the user.
        if (C && C->InTransaction())
            C->Rollback();
        WriteErrorLog(this, E);
        if (IsRegisteredError(E))
            ErrorMessage(QStringLiteral("すでに登録されています。"), {dbkOk}, dbkOk, 624);
        else if (IsChangedByOtherError(E))
            ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"), {dbkOk}, dbkOk, 625);
        else
            ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return false;
    }
}
