/*
 * Drives the printing of customer and supplier ledgers, statement lists and their summary.
 * MakeCstmList turns the print settings into List_Cstm, one entry per partner and issue, and the
 * reports walk that list through LoadPartner, which loads an entry's slips and tells whether its
 * print pattern is wanted. An issue that is to be recorded goes through QueueIssue into FQueue,
 * and WriteQueuedIssues later stores it with MakeMtrireki, one transaction per issue. List_Cstm,
 * LK_APIPDT and the print flags are shared by these steps, so a run has to set them before it
 * starts a report.
 */
#include "inquiry/TDMQBSTMOTO.h"

#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBMotoReports.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <algorithm>
#include <memory>

namespace {

// Holds the one report function shared by all instances. As a local static it is built on first
// use, so SetReportFunc may be called at any time. While it is empty, RunReport uses
// RunMotoReport.
TDMQBSTMOTO::TReportFunc& MotoReportFunc()
{
    static TDMQBSTMOTO::TReportFunc F;
    return F;
}

// A query of the company connection for one statement.
std::unique_ptr<TFDQuery> MotoQuery(TDMQBSTMOTO* DM, const QString& Sql)
{
    auto q = std::make_unique<TFDQuery>(nullptr);
    q->Connection = DM->Conn();
    q->SQL->Text = Sql;
    return q;
}

int MotoMenuLink(const QString& Menu)
{
    return GetMenuLinkCode(Menu);
}

} // namespace

// Whole amounts with thousands separators: 1234567 gives 1,234,567, and zero shows as 0 rather
// than blank.
QString MotoGak(Currency Value)
{
    return FormatFloat(QStringLiteral("#,##0"), Value.ToDouble());
}

void TDMQBSTMOTO::SetReportFunc(TReportFunc Func)
{
    MotoReportFunc() = std::move(Func);
}

TDMQBSTMOTO::TDMQBSTMOTO(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBSTMOTO"));
    // Called from the constructor, this runs the override of this class, which calls the base
    // version itself.
    DataModuleCreate(this);
}

TDMQBSTMOTO::~TDMQBSTMOTO() = default;

TFDConnection* TDMQBSTMOTO::Conn() const
{
    return FDManager()->FindConnection(DMConnectionName());
}

void TDMQBSTMOTO::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        bIsDspTokuGepo = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
        bIsDspSireGepo = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
        iJisyaUrTan = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA"));
        iJisyaSiTan = DM_CTRLINFO->AsInteger(QStringLiteral("SI_PRC_KETA"));
        // One number of decimals serves the quantities of both sides, so the larger setting wins:
        // 0 for sales and 2 for purchases gives 2.
        iJisyaGoodsSyousu = std::max(DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA")),
                                     DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA")));
    }
    // Without a company connection the tax item codes and names keep their initial values.
    if (!Conn())
        return;
    auto q = MotoQuery(this, QStringLiteral("SELECT ITEM_CD, ITEM_NM, ITEM_TYPE FROM QB_ITEMMSTR "
                                            "WHERE ITEM_TYPE IN(11308,21112) ORDER BY ITEM_TYPE"));
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const QString cd = QString::number(q->FieldByName(QStringLiteral("ITEM_CD"))->GetAsInteger());
        const QString nm = q->FieldByName(QStringLiteral("ITEM_NM"))->GetAsString();
        // Type 11308 fills the sSi pair and 21112, the one other type selected, the sTk pair. If a
        // type has several rows, the last one read stays.
        if (q->FieldByName(QStringLiteral("ITEM_TYPE"))->GetAsInteger() == 11308) {
            sSiItemCDofTax = cd;
            sSiItemNMofTax = nm;
        } else {
            sTkItemCDofTax = cd;
            sTkItemNMofTax = nm;
        }
    }
}

bool TDMQBSTMOTO::IsDspGepo() const
{
    return IS_TOKUISAKI == 1 ? bIsDspTokuGepo : bIsDspSireGepo;
}

// Returns a condition for the ON part of a join in which the link table is called L. Since that
// join is an inner one, partners with IS_DSP other than 1 then drop out of the list. The e-book
// menus, the e-book edition and the setting that shows hidden partners all leave the text empty.
QString TDMQBSTMOTO::HiddenCond() const
{
    if (IsEBookMenu(MenuString()) || TLK_EXEINFO.EBookEdition == 1 || IsDspGepo())
        return QString();
    return QStringLiteral(" AND L.IS_DSP = 1");
}

bool TDMQBSTMOTO::IsDspCstm(int code)
{
    const QString t = IS_TOKUISAKI == 1 ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
    const QVariant v = Conn()->ExecSQLScalar(
        QStringLiteral("SELECT IS_DSP FROM %1 WHERE CSTM_CD = :C AND LINK_CD = :L").arg(t),
        {code, MotoMenuLink(MenuString())});
    // A partner without a link row for this menu gives an invalid value and counts as not shown.
    return v.isValid() && v.toInt() == 1;
}

QString TDMQBSTMOTO::GetSectionName() const
{
    return IS_TOKUISAKI == 1 ? QStringLiteral("MotochoTokuisaki") : QStringLiteral("MotochoShiiresaki");
}

bool TDMQBSTMOTO::IsUriageCho() const
{
    return ReadCompanyIni(GetSectionName(), QStringLiteral("IS_URIAGECHO")) == QLatin1String("1");
}

// ---------------------------------------------------------------- partner list

void TDMQBSTMOTO::AddEntry(TFDQuery* Q, int Kind, bool Reprint)
{
    auto i = [&](const char* c) { return Q->FieldByName(QString::fromLatin1(c))->GetAsInteger(); };
    auto s = [&](const char* c) { return Q->FieldByName(QString::fromLatin1(c))->GetAsString(); };
    auto m = [&](const char* c) { return Q->FieldByName(QString::fromLatin1(c))->GetAsCurrency(); };
    // Begins an entry from the current row of Q. The partner columns are common to every statement
    // of MakeCstmList; the history columns exist only in those built by histQuery.
    TMTRIREKI r;
    r.CSTM_CD = i("CSTM_CD");
    QBSetFixed(r.CSTM_NM, s("CSTM_NM"));
    QBSetFixed(r.BRANCH_NM, s("BRANCH_NM"));
    QBSetFixed(r.INITIAL_WORD, s("INITIAL_WORD"));
    r.TANTO_CD = i("TANTO_CD");
    QBSetFixed(r.TANTO_NM, s("TANTO_NM"));
    r.BIL_DAY = i("BIL_DAY");
    r.SIGHT = i("SIGHT");
    r.PAY_DAY = i("PAY_DAY");
    r.IS_SOUKATU_PRT = Kind == 4;
    r.IS_KOUSIN = false;
    // These cases read a stored issue, so page numbers, balances and dates come from the history
    // row. A reprint gets KND_NEED_PRT 1, which PrintPattern turns into "11" whatever its balance
    // and slips.
    if (Reprint || Kind >= 3) {
        r.MOTO_SEQ = i("MOTO_SEQ");
        r.IS_TOKUISAKI = i("IS_TOKUISAKI");
        r.ST_PAGE = i("ST_PAGE");
        r.ED_PAGE = i("ED_PAGE");
        r.ZEN_ZAN = m("ZEN_ZAN");
        r.TOU_ZAN = m("TOU_ZAN");
        r.KISHU_YMD = i("KISHU_YMD");
        r.CLOSE_YMD = i("CLOSE_YMD");
        r.PRT_YMD = i("PRT_YMD");
        r.KND_NEED_PRT = Reprint ? 1 : i("KND_NEED_PRT");
        // The four movement amounts are taken over only for kind 4, where the summary is printed
        // from the stored figures with no ledger run before it.
        if (Kind == 4 && !Reprint) {
            r.DC_GAK = m("DC_GAK");
            r.CC_GAK = m("CC_GAK");
            r.HASSEI_GAK = m("HASSEI_GAK");
            r.KAISHU_GAK = m("KAISHU_GAK");
        }
        if (Reprint)
            r.IS_SOUKATU_PRT = false;
    } else {
        // kMotoOpenSeq stands for an issue that has no history row yet. MakeMtrireki tests for it
        // and inserts instead of updating, so no other value may be used for a new entry.
        r.MOTO_SEQ = kMotoOpenSeq;
        r.IS_TOKUISAKI = IS_TOKUISAKI;
        r.ST_PAGE = 1;
        r.ED_PAGE = 0;
        r.CLOSE_YMD = ED_TRD_YMD;
        r.PRT_YMD = DateToYmd(GetPcDate());
    }
    List_Cstm.append(r);
}

// Kind 1 lists the partners as they are now. Kind 2 lists the stored issues marked for reprinting,
// then a new issue for each partner not yet closed up to ED_TRD_YMD. Other kinds list stored
// issues. List_Cstm is cleared first, so it is also empty after the early return for a partner
// list without a usable code.
void TDMQBSTMOTO::MakeCstmList(int LK_Knd_Prt)
{
    List_Cstm.clear();
    const bool toku = IS_TOKUISAKI == 1;
    // The two masters name their closing and payment columns differently; the aliases BIL_DAY,
    // SIGHT and PAY_DAY let AddEntry read either side the same way.
    const QString cols = toku ? QStringLiteral("T.CSTM_CD, T.CSTM_NM, T.BRANCH_NM, T.INITIAL_WORD, TA.TANTO_CD, "
                                               "TA.TANTO_NM, T.BIL_DAY1 AS BIL_DAY, T.SIGHT1 AS SIGHT, "
                                               "T.RCV_PAY_DAY1 AS PAY_DAY")
                              : QStringLiteral("T.CSTM_CD, T.CSTM_NM, T.BRANCH_NM, T.INITIAL_WORD, TA.TANTO_CD, "
                                               "TA.TANTO_NM, T.CLOSE_DAY AS BIL_DAY, T.SIGHT AS SIGHT, "
                                               "T.RCV_PAY_DAY AS PAY_DAY");
    const QString from = toku ? QStringLiteral(" FROM QB_TOKUMSTR T INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = T.CSTM_CD "
                                               "AND L.LINK_CD = :LINK_CD%1) LEFT OUTER JOIN QB_TANTMSTR TA ON "
                                               "(T.TANTO_CD = TA.TANTO_CD)")
                              : QStringLiteral(" FROM QB_SIREMSTR T INNER JOIN QB_SIRELINK L ON (L.CSTM_CD = T.CSTM_CD "
                                               "AND L.LINK_CD = :LINK_CD%1) LEFT OUTER JOIN QB_TANTMSTR TA ON "
                                               "(T.TANTO_CD = TA.TANTO_CD)");
    const QString fromH = from.arg(HiddenCond());
    // The partner restriction: bound codes only.
    QVariantList codes;
    QString restrict;
    if (IS_CSTM_ALL) {
        restrict = QStringLiteral(" AND T.CSTM_CD <> 999999");
    } else {
        QStringList ph;
        // Each placeholder is named after the entry's position in the list, and entries that are
        // no number are passed over. The list "101", "x", "205" gives :C0 and :C2 with the codes
        // 101 and 205.
        for (int k = 0; k < LIST_CSTM_CD.size(); ++k) {
            bool ok = false;
            const int c = LIST_CSTM_CD.at(k).trimmed().toInt(&ok);
            if (!ok)
                continue;
            ph << QStringLiteral(":C%1").arg(k);
            codes << c;
        }
        // An empty IN list would not be valid SQL, and leaving the restriction out would list
        // every partner.
        if (ph.isEmpty())
            return;
        restrict = QStringLiteral(" AND T.CSTM_CD IN (%1)").arg(ph.join(QLatin1Char(',')));
    }
    const QString order = ORDER == QLatin1String("INITIAL_WORD") ? QStringLiteral(" ORDER BY T.INITIAL_WORD, T.CSTM_CD")
                                                                 : QStringLiteral(" ORDER BY T.CSTM_CD");
    const QString hist = QStringLiteral(", M.MOTO_SEQ, M.IS_TOKUISAKI, M.ST_PAGE, M.ED_PAGE, M.ZEN_ZAN, M.DC_GAK, "
                                        "M.CC_GAK, M.HASSEI_GAK, M.KAISHU_GAK, M.TOU_ZAN, M.KISHU_YMD, M.KND_NEED_PRT, "
                                        "M.CLOSE_YMD, M.PRT_YMD");
    const QString histJoin = QStringLiteral(" INNER JOIN QB_MTRIREKI M ON (M.CSTM_CD = T.CSTM_CD AND M.IS_TOKUISAKI = "
                                            ":PIS_TOKUISAKI)");
    // Binds what a statement really contains: PIS_TOKUISAKI occurs only in the history join, hence
    // the Hist flag. The loop repeats the number test made when the placeholders were named, while
    // n counts the codes kept, so in the example above :C2 receives the second code. Both loops
    // must skip the same entries.
    auto bindAll = [&](TFDQuery* Q, bool Hist) {
        Q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(MotoMenuLink(MenuString()));
        if (Hist)
            Q->ParamByName(QStringLiteral("PIS_TOKUISAKI"))->SetAsInteger(IS_TOKUISAKI);
        for (int k = 0, n = 0; k < LIST_CSTM_CD.size() && !IS_CSTM_ALL; ++k) {
            bool ok = false;
            LIST_CSTM_CD.at(k).trimmed().toInt(&ok);
            if (ok)
                Q->ParamByName(QStringLiteral("C%1").arg(k))->SetValue(codes.at(n++));
        }
    };
    const QString latest = QStringLiteral("M.MOTO_SEQ = (SELECT MAX(M2.MOTO_SEQ) FROM QB_MTRIREKI M2 WHERE "
                                          "M2.CSTM_CD = M.CSTM_CD AND M2.IS_TOKUISAKI = M.IS_TOKUISAKI)");
    // With OnlyTeisei set, only issues marked 1 are read. Otherwise the newest issue of each
    // partner joins them, so one partner can appear several times, once for each MOTO_SEQ.
    auto histQuery = [&](bool OnlyTeisei) {
        return QStringLiteral("SELECT ") + cols + hist + fromH + histJoin + QStringLiteral(" WHERE 1 = 1") + restrict +
               (OnlyTeisei ? QStringLiteral(" AND M.KND_NEED_PRT = 1")
                           : QStringLiteral(" AND (M.KND_NEED_PRT = 1 OR ") + latest + QStringLiteral(")")) +
               order + QStringLiteral(", M.MOTO_SEQ");
    };

    if (LK_Knd_Prt == 2) {
        auto q = MotoQuery(this, histQuery(true));
        bindAll(q.get(), true);
        q->Open();
        for (; !q->Eof(); q->Next())
            AddEntry(q.get(), 2, true);
    }
    if (LK_Knd_Prt == 1 || LK_Knd_Prt == 2) {
        auto q = MotoQuery(this, QStringLiteral("SELECT ") + cols + fromH + QStringLiteral(" WHERE 1 = 1") + restrict + order);
        bindAll(q.get(), false);
        q->Open();
        // One statement is used again for each partner, closed before its parameters change. It is
        // opened for kind 2 only.
        auto last = MotoQuery(this, QStringLiteral("SELECT FIRST 1 CLOSE_YMD FROM QB_MTRIREKI WHERE CSTM_CD = :C AND "
                                                   "IS_TOKUISAKI = :T ORDER BY MOTO_SEQ DESC"));
        for (; !q->Eof(); q->Next()) {
            if (LK_Knd_Prt == 2) {
                last->Close();
                last->ParamByName(QStringLiteral("C"))->SetAsInteger(q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger());
                last->ParamByName(QStringLiteral("T"))->SetAsInteger(IS_TOKUISAKI);
                last->Open();
                // The newest issue already reaches the end of the period. With ED_TRD_YMD
                // 20240430, a last closing of 20240430 skips the partner, while 20240331 or no
                // history at all gives a new entry.
                if (!last->Eof() && last->FieldByName(QStringLiteral("CLOSE_YMD"))->GetAsInteger() >= ED_TRD_YMD)
                    continue;
            }
            AddEntry(q.get(), LK_Knd_Prt, false);
        }
    } else {
        auto q = MotoQuery(this, histQuery(IS_ONLY_TEISEI));
        bindAll(q.get(), true);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            // An issue with mark 2 is left out even when it is the newest; no older issue takes
            // its place, though older ones marked 1 are still listed.
            if (q->FieldByName(QStringLiteral("KND_NEED_PRT"))->GetAsInteger() == 2)
                continue;
            AddEntry(q.get(), LK_Knd_Prt, false);
        }
    }
    // Kind 2 appended its entries from two statements, so the order has to be made again over the
    // whole list. Any ORDER other than CSTM_CD sorts by initial word first. Code and MOTO_SEQ
    // follow, which keeps the issues of one partner next to each other with the newest stored
    // issue behind the older ones; the summary in ExecuteSiteiPrint depends on these neighbours.
    const bool byWord = ORDER != QLatin1String("CSTM_CD");
    std::stable_sort(List_Cstm.begin(), List_Cstm.end(), [byWord](const TMTRIREKI& a, const TMTRIREKI& b) {
        if (byWord) {
            const int c = QBFixedText(a.INITIAL_WORD).compare(QBFixedText(b.INITIAL_WORD));
            if (c != 0)
                return c < 0;
        }
        if (a.CSTM_CD != b.CSTM_CD)
            return a.CSTM_CD < b.CSTM_CD;
        return a.MOTO_SEQ < b.MOTO_SEQ;
    });
}

// ---------------------------------------------------------------- history

void TDMQBSTMOTO::MakeMtrireki(TMTRIREKI& R)
{
    // A preview from these two menus leaves the history and the slips as they are.
    if ((MenuString() == QLatin1String("E1_2") || MenuString() == QLatin1String("E2_2")) && IsPreviewMode())
        return;
    TFDConnection* c = Conn();
    const bool toku = R.IS_TOKUISAKI == 1;
    // Ties slips to the issue. Only slips that belong to no issue yet (MOTO_SEQ 0) and are dated
    // up to the closing day are taken, so slips of earlier issues stay where they are, and a slip
    // entered late for an earlier month falls to the next issue written. Void slips are left out.
    // The customer side goes by the billing partner.
    const QString assign = toku ? QStringLiteral("UPDATE QB_URDENPYO SET MOTO_SEQ = :S WHERE BIL_CSTM_CD = :C AND "
                                                 "IS_MUKO <> 1 AND MOTO_SEQ = 0 AND TRD_YMD <= :Y AND "
                                                 "KND_DENPYO_INP IN(1,2,4)")
                                : QStringLiteral("UPDATE QB_SIDENPYO SET MOTO_SEQ = :S WHERE CSTM_CD = :C AND "
                                                 "IS_MUKO <> 1 AND MOTO_SEQ = 0 AND TRD_YMD <= :Y AND "
                                                 "KND_DENPYO_INP IN(5,6,8)");
    auto d = [](Currency v) { return v.ToDouble(); };
    if (R.MOTO_SEQ == kMotoOpenSeq) {
        // The next number is the highest one plus 1, and 1 for an empty table. Reading and
        // inserting are two steps, so the caller has to hold the history lock and an open
        // transaction around them.
        const int seq = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(MOTO_SEQ), 0) FROM QB_MTRIREKI")).toInt() + 1;
        c->ExecSQL(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, ST_PAGE, ED_PAGE, ZEN_ZAN, "
                                  "DC_GAK, CC_GAK, HASSEI_GAK, KAISHU_GAK, TOU_ZAN, KISHU_YMD, KND_NEED_PRT, CLOSE_YMD, "
                                  "PRT_YMD) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, :P14, :P15)"),
                   {seq, R.IS_TOKUISAKI, R.CSTM_CD, R.ST_PAGE, R.ED_PAGE, d(R.ZEN_ZAN), d(R.DC_GAK), d(R.CC_GAK),
                    d(R.HASSEI_GAK), d(R.KAISHU_GAK), d(R.TOU_ZAN), R.KISHU_YMD, R.KND_NEED_PRT, R.CLOSE_YMD, R.PRT_YMD});
        c->ExecSQL(assign, {seq, R.CSTM_CD, R.CLOSE_YMD});
        // Hands the new number back through R, so that the caller can keep it in the list.
        R.MOTO_SEQ = seq;
    } else {
        // A stored issue is written over under its own number. KISHU_YMD and CLOSE_YMD are not in
        // the statement and keep their stored values.
        const int n = c->ExecSQL(QStringLiteral("UPDATE QB_MTRIREKI SET ST_PAGE = :P1, ED_PAGE = :P2, ZEN_ZAN = :P3, "
                                                "DC_GAK = :P4, CC_GAK = :P5, HASSEI_GAK = :P6, KAISHU_GAK = :P7, TOU_ZAN = :P8, "
                                                "KND_NEED_PRT = :P9, PRT_YMD = :P10 WHERE MOTO_SEQ = :P11"),
                                 {R.ST_PAGE, R.ED_PAGE, d(R.ZEN_ZAN), d(R.DC_GAK), d(R.CC_GAK), d(R.HASSEI_GAK),
                                  d(R.KAISHU_GAK), d(R.TOU_ZAN), R.KND_NEED_PRT, R.PRT_YMD, R.MOTO_SEQ});
        // No row updated means the history row is gone. The error leads WriteQueuedIssues to roll
        // this issue back before slips are tied to a missing number.
        if (n == 0)
            RaiseRowChangedError();
        // Takes in slips entered since the issue was first written, up to the same closing day.
        c->ExecSQL(assign, {R.MOTO_SEQ, R.CSTM_CD, R.CLOSE_YMD});
    }
    if (DMQB_MASTER)
        DMQB_MASTER->SetMasterUpdate(false);
}

// Takes over the figures of a printed issue. The entry in List_Cstm is replaced and flagged for
// the summary in every case, but the record is queued for the history only for ledgers (KND_CHOHYO
// 1 or 2) printed with KND_PRT 2 or 3. Nothing is written to the database here.
void TDMQBSTMOTO::QueueIssue(int Index, const TMTRIREKI& Rec)
{
    TMTRIREKI r = Rec;
    const bool hist = (KND_CHOHYO == 1 || KND_CHOHYO == 2) && (KND_PRT == 2 || KND_PRT == 3);
    r.IS_KOUSIN = hist;
    r.IS_SOUKATU_PRT = true;
    if (Index >= 0 && Index < List_Cstm.size()) {
        // The stored key stays with the entry across runs.
        r.MOTO_SEQ = List_Cstm.at(Index).MOTO_SEQ;
        List_Cstm[Index] = r;
    }
    if (hist)
        FQueue.append({Index, r});
}

void TDMQBSTMOTO::WriteQueuedIssues(int ErrDup, int ErrChanged)
{
    TFDConnection* c = Conn();
    std::unique_ptr<TDMQB_LOCK> ownLock;
    TDMQB_LOCK* lock = DMQB_LOCK;
    if (!lock) {
        ownLock = std::make_unique<TDMQB_LOCK>(nullptr);
        lock = ownLock.get();
    }
    // The queue is emptied before the first write, so an issue that fails or is given up is not
    // tried again by the next call.
    const QList<TQueued> queue = FQueue;
    FQueue.clear();
    for (const TQueued& q : queue) {
        TMTRIREKI r = q.Rec;
        // The number is read again because an earlier record of the same entry may have been
        // stored meanwhile. If an open entry is queued twice and the first insert gives 58, the
        // second record finds 58 here and updates that row instead of inserting another.
        if (q.Index >= 0 && q.Index < List_Cstm.size())
            r.MOTO_SEQ = List_Cstm.at(q.Index).MOTO_SEQ;
        r.KND_NEED_PRT = 0;
        // Each issue has its own transaction: one that fails is rolled back and reported, and
        // those before and after it are still stored.
        try {
            c->StartTransaction();
            // While another workstation writes its history the user may try
            // again; giving up leaves this issue unrecorded, with no
            // transaction left open.
            if (!lock->TakeDummyOrAsk(c, 4, QStringLiteral("MOTO"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                      QStringLiteral("他のユーザが更新中です。再試行しますか？")))
                continue;
            MakeMtrireki(r);
            c->Commit();
            // The list learns the number after the commit only; set earlier, a rolled back insert
            // would leave the entry pointing at a row that does not exist.
            if (q.Index >= 0 && q.Index < List_Cstm.size()) {
                List_Cstm[q.Index].MOTO_SEQ = r.MOTO_SEQ;
                List_Cstm[q.Index].KND_NEED_PRT = 0;
            }
        } catch (const std::exception& e) {
            // A history row naming a partner or slip that is gone counts as
            // registered as well as a duplicate one.
            if (c->InTransaction())
                c->Rollback();
            TellStoreError(this, e, TKeyViolations::UniqueOrForeign, ErrDup, ErrChanged);
        }
    }
}

// ---------------------------------------------------------------- transaction-statement mark

void TDMQBSTMOTO::UpdatePRTTORIHIKI()
{
    // Marks the slips that match LK_APIPDT as it stands, so the caller sets the partner code
    // first. The condition text is written for a slip table called D, hence the alias in both
    // statements.
    const TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 2, LK_APIPDT, !IsEBookMenu(MenuString()));
    auto q = MotoQuery(this, (IS_TOKUISAKI == 1 ? QStringLiteral("UPDATE QB_URDENPYO D SET IS_PRT_TORIHIKI_MEISAI = 1 ")
                                                : QStringLiteral("UPDATE QB_SIDENPYO D SET IS_PRT_TORIHIKI_MEISAI = 1 ")) +
                                 w.Text);
    w.BindTo(q.get());
    q->ExecSQL();
}

// Marks the slips of all listed partners in one transaction, so an error at one partner leaves
// none of them marked. The partner code is written into the shared LK_APIPDT, which afterwards
// still holds the last partner.
void TDMQBSTMOTO::MarkPrintedSlips()
{
    TFDConnection* c = Conn();
    try {
        c->StartTransaction();
        for (const TMTRIREKI& r : List_Cstm) {
            if (IS_TOKUISAKI == 1)
                LK_APIPDT.Bil_Cstm_CD = r.CSTM_CD;
            else
                LK_APIPDT.Cstm_CD = r.CSTM_CD;
            UpdatePRTTORIHIKI();
        }
        c->Commit();
    } catch (const EDatabaseError& e) {
        c->RollbackAll();
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        // Not the database's: the caller's handler is the one to tell it.
        if (c->InTransaction())
            c->RollbackAll();
        throw;
    }
}

void TDMQBSTMOTO::StatementListPrinted()
{
    // The flag is raised only around the ledger run of ExecuteSiteiPrint, so an end of print
    // outside that run marks nothing.
    if (FMarkSlipsOnPrint)
        MarkPrintedSlips();
}

// ---------------------------------------------------------------- print runs

Word TDMQBSTMOTO::RunReport(const QString& Kind)
{
    if (MotoReportFunc())
        return MotoReportFunc()(Kind, this);
    return RunMotoReport(Kind, this);
}

void TDMQBSTMOTO::MakeSummaryAmounts()
{
    for (int i = 0; i < List_Cstm.size(); ++i) {
        // Works on a copy and stores it back, so the amounts found for the partner's slips reach
        // the list that the summary prints.
        TMTRIREKI r = List_Cstm.at(i);
        if (IS_TOKUISAKI == 1)
            LK_APIPDT.Bil_Cstm_CD = r.CSTM_CD;
        else
            LK_APIPDT.Cstm_CD = r.CSTM_CD;
        MakeDenpyoListIkkatu(r);
        List_Cstm[i] = r;
    }
}

// Runs a print for the chosen partners: condition, partner list, partner locks, ledger or
// statement list, then the summary. The result is that of the last report run, and 3 if none ran
// or a partner could not be locked.
Word TDMQBSTMOTO::ExecuteSiteiPrint()
{
    Word result = 3;
    PrintedFlg = false;
    FiLogSeq = 0;
    FsTitleList.clear();
    FQueue.clear();
    // Only KND_PRT 1 reads slips by a condition built here. It starts from a blank one, so nothing
    // from an earlier run or from the screen restricts the slips.
    if (KND_PRT == 1) {
        if (DMQB_MASTER)
            DMQB_MASTER->InitializeLK_APIPDT(LK_APIPDT);
        else
            LK_APIPDT = TLK_APIPDT();
        LK_APIPDT.St_Trd_YMD = ST_TRD_YMD;
        LK_APIPDT.Ed_Trd_YMD = ED_TRD_YMD;
        // Statement lists (KND_CHOHYO 3 and 4) include cash slips in any case; ledgers do so only
        // with IS_GENURI_ARI set.
        const bool cash = IS_GENURI_ARI || KND_CHOHYO == 3 || KND_CHOHYO == 4;
        if (IS_TOKUISAKI == 1) {
            QBSetFixed(LK_APIPDT.Menu, QStringLiteral("UR"));
            LK_APIPDT.Is_Kakeuri = true;
            LK_APIPDT.Is_Nyukin = true;
            LK_APIPDT.Is_Genuri = cash;
        } else {
            QBSetFixed(LK_APIPDT.Menu, QStringLiteral("SI"));
            LK_APIPDT.Is_Kakesi = true;
            LK_APIPDT.Is_Siharai = true;
            LK_APIPDT.Is_Gensi = cash;
        }
    }
    // KND_CHOHYO -1 asks for the summary alone. For stored issues, list kind 4 brings the amounts
    // from the history; for KND_PRT 1 there are none stored, so they are worked out partner by
    // partner.
    if (KND_PRT == 3 && IS_PRT_SOKATU && KND_CHOHYO == -1) {
        MakeCstmList(4);
    } else if (KND_PRT == 1 && IS_PRT_SOKATU && KND_CHOHYO == -1) {
        MakeCstmList(1);
        MakeSummaryAmounts();
    } else {
        MakeCstmList(KND_PRT);
    }
    const bool locks = (KND_PRT == 2 || KND_PRT == 3) && KND_CHOHYO != -1;
    std::unique_ptr<TDMQB_LOCK> ownLock;
    TDMQB_LOCK* lock = DMQB_LOCK;
    if (!lock) {
        ownLock = std::make_unique<TDMQB_LOCK>(nullptr);
        lock = ownLock.get();
    }
    if (locks) {
        for (const TMTRIREKI& r : List_Cstm) {
            TLOCK_CSTM rec, holder;
            rec.IS_TOKUISAKI = IS_TOKUISAKI;
            rec.CSTM_CD = r.CSTM_CD;
            SetLockText(rec.COMPUTER_NM, TLK_EXEINFO.ComputerName());
            SetLockText(rec.USER_ID, TLK_EXEINFO.UserID);
            SetLockText(rec.LOCK_MENU, QStringLiteral("MOTMN"));
            // Either every partner is locked or nothing is printed. At the first refusal the
            // holder is shown and the locks already taken under this menu, computer and user are
            // given back.
            if (!lock->LockCstm(rec, holder)) {
                lock->LockErrorMessage(holder);
                lock->UnLockCstm_MENU(QStringLiteral("MOTMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
                return 3;
            }
        }
    }
    // The slips of a statement list are marked when its output went out
    // (StatementListPrinted from the report's end of print): a preview
    // printed from its window marks them, one only looked at does not.
    FMarkSlipsOnPrint = (KND_PRT == 2 || KND_PRT == 3) && (KND_CHOHYO == 3 || KND_CHOHYO == 4);
    try {
        if (KND_CHOHYO == 1 || KND_CHOHYO == 3)
            result = RunReport(IsUriageCho() && !IsEBookMenu(MenuString()) ? QStringLiteral("MEISAI2")
                                                                          : QStringLiteral("MEISAI"));
        else if (KND_CHOHYO == 2 || KND_CHOHYO == 4)
            result = RunReport(QStringLiteral("GOKEI"));
    } catch (...) {
        // Both the normal and the failing way out lower the flag and release the locks; otherwise
        // a later print could mark slips, and the partners would stay locked.
        FMarkSlipsOnPrint = false;
        if (locks)
            lock->UnLockCstm_MENU(QStringLiteral("MOTMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
        throw;
    }
    FMarkSlipsOnPrint = false;
    if (locks)
        lock->UnLockCstm_MENU(QStringLiteral("MOTMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    if (IS_PRT_SOKATU) {
        // Leaves one row per partner, the last one flagged for the summary. Going backwards keeps
        // the indexes still to come valid and compares each entry with a neighbour that has
        // already been kept. If the first of two issues is flagged and the second is not, the
        // second is removed first and the first one stays.
        for (int i = List_Cstm.size() - 1; i >= 0; --i) {
            const bool keepNext = i + 1 < List_Cstm.size() && List_Cstm.at(i + 1).CSTM_CD == List_Cstm.at(i).CSTM_CD;
            if (!List_Cstm.at(i).IS_SOUKATU_PRT || keepNext)
                List_Cstm.removeAt(i);
        }
        if (!List_Cstm.isEmpty()) {
            // The summary counts as output too, so the message below is not shown when it was the
            // only thing printed.
            PrintedFlg = true;
            result = RunReport(QStringLiteral("SOKATU"));
        }
    }
    if (!PrintedFlg)
        InfoMessage(QStringLiteral("印刷対象の元帳はありませんでした。"));
    return result;
}

Word TDMQBSTMOTO::ExecuteGamenPrint()
{
    // LoadPartner writes partner codes into LK_APIPDT during the report, so the condition is
    // copied before the run for RunKensakuPage.
    const TLK_APIPDT keep = LK_APIPDT;
    // With all four patterns wanted, the ledger on the screen is printed even without balance or
    // slips.
    IS_PRT_11 = IS_PRT_10 = IS_PRT_01 = IS_PRT_00 = true;
    FiLogSeq = 0;
    FsTitleList.clear();
    Word result;
    if (KND_CHOHYO == 1 || KND_CHOHYO == 3) {
        // MEISAI2 needs the company setting, a ledger rather than a statement list, a PcRole other
        // than 1 and a menu outside the e-book ones; if one of these fails, MEISAI is printed.
        const bool plain = !IsUriageCho() || KND_CHOHYO == 3 || TLK_EXEINFO.PcRole == 1 || IsEBookMenu(MenuString());
        result = RunReport(plain ? QStringLiteral("MEISAI") : QStringLiteral("MEISAI2"));
    } else {
        result = RunReport(QStringLiteral("GOKEI"));
    }
    if (KND_CHOHYO == 3 && (MenuString() == QLatin1String("G1_1") || MenuString() == QLatin1String("G2_1") ||
                            TLK_EXEINFO.EBookEdition == 1))
        RunKensakuPage(keep, 1, Lastpage + 1);
    return result;
}

// ---------------------------------------------------------------- print patterns

QString TDMQBSTMOTO::PrintPattern(const TMTRIREKI& Rec) const
{
    // The first character tells whether TOU_ZAN is other than zero, the second whether there are
    // slips: a zero balance with three slips gives "01". An issue marked for reprinting counts as
    // "11". List_Denpyo must already hold the slips of this partner.
    if (Rec.KND_NEED_PRT == 1)
        return QStringLiteral("11");
    return QString(Rec.TOU_ZAN != Currency() ? QLatin1Char('1') : QLatin1Char('0')) +
           QString(List_Denpyo.isEmpty() ? QLatin1Char('0') : QLatin1Char('1'));
}

QStringList TDMQBSTMOTO::PrintPatterns() const
{
    QStringList l;
    if (IS_PRT_11)
        l << QStringLiteral("11");
    if (IS_PRT_10)
        l << QStringLiteral("10");
    if (IS_PRT_01)
        l << QStringLiteral("01");
    if (IS_PRT_00)
        l << QStringLiteral("00");
    return l;
}

// Fills Rec and List_Denpyo for one entry and answers whether its pattern is among the wanted
// ones. Index must lie within List_Cstm. Rec is a copy; changes reach the list when QueueIssue
// stores them.
bool TDMQBSTMOTO::LoadPartner(int Index, TMTRIREKI& Rec, int SetCstm)
{
    Rec = List_Cstm.at(Index);
    if (KND_PRT == 1) {
        // SetCstm 1 forces the billing partner and 2 the slip's own partner. With 0, the customer
        // ledger (KND_CHOHYO 1) goes by the billing partner; elsewhere the slip's partner code is
        // set unless the condition already names a partner in Cstm_Nm.
        const bool bil = SetCstm == 1 || (SetCstm == 0 && IS_TOKUISAKI == 1 && KND_CHOHYO == 1);
        if (bil)
            LK_APIPDT.Bil_Cstm_CD = Rec.CSTM_CD;
        else if (SetCstm == 2 || QBFixedText(LK_APIPDT.Cstm_Nm).isEmpty())
            LK_APIPDT.Cstm_CD = Rec.CSTM_CD;
        MakeDenpyoListIkkatu(Rec);
    } else {
        MakeDenpyoListSyuturyoku(Index, Rec);
    }
    // The pattern reads the balance and the slip list, so it can be judged only after the slips
    // were loaded above.
    return PrintPatterns().contains(PrintPattern(Rec));
}
