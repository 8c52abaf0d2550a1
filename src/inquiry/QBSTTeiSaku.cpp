/*
 * Builds the correction and deletion history of the sales or the purchase side as two flat lists
 * ready to show. Execute takes a condition, finds the chains whose newest version matches, reads
 * their versions over whole fiscal years, and turns each chain into a block of rows that carry the
 * keys of its newest version. Deleted slips pass through the same row reader into a list of their
 * own. Lists and counts live in the module and are rebuilt by each Execute, so they are read after
 * it. The static text functions work from a single row.
 */
#include "inquiry/QBSTTeiSaku.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QDate>

#include <algorithm>

namespace {

// The columns of a version row: the head D, its first line M, the line's
// trade kind K and the bank history H.
const char* const kTeiSakuCols =
    "SELECT D.DENPYO_ID, D.GROUP_DENPYO_ID, D.DENPYO_SEQ, D.KND_DENPYO_INP, D.TRD_YMD, D.KND_UPD_DEL, "
    "D.IS_FIRST_DENPYO, D.DEL_DATE, D.SLIP_NO, D.KIND, H.BANK_NAME, D.CSTM_NM, D.BRANCH_NM, D.DENPYO_OTLN, D.R_SEQNO, "
    "D.INP_DATE, D.TRD_GAK, D.SOTO_TRD_GAK, D.SOTO_CMTX_GAK, D.UTI_TRD_GAK, D.UTI_CMTX_GAK, D.IS_NOHINJI_ARI, "
    "D.IS_SEIKYUJI_ARI, D.IS_UTIZEI_ARI, D.IS_HIKAZEI_ARI, M.KND_REC, M.KW_TRD_GAK AS MEI_GAK, M.TRADE_TYPE, "
    "K.TRADE_NM ";

// Turns the current row of Q into a history record. Q must stand on a row of a statement that
// selects kTeiSakuCols, because the fields are fetched by name. UPD_DEL_YMD, PastFlg and the Last_
// fields keep their defaults here; Execute sets them, as they depend on the list or on the
// version's place in its chain.
TTeiSaku_Rec ReadTeiSaku(TFDQuery* Q)
{
    auto f = [Q](const char* N) { return Q->FieldByName(QString::fromLatin1(N)); };
    TTeiSaku_Rec r;
    r.DENPYO_ID = f("DENPYO_ID")->GetAsString();
    r.GROUP_DENPYO_ID = f("GROUP_DENPYO_ID")->GetAsString();
    r.DENPYO_SEQ = f("DENPYO_SEQ")->GetAsInteger();
    r.KND_DENPYO_INP = f("KND_DENPYO_INP")->GetAsInteger();
    r.TRD_YMD = f("TRD_YMD")->GetAsInteger();
    r.KND_UPD_DEL = f("KND_UPD_DEL")->GetAsInteger();
    r.SLIP_NO = f("SLIP_NO")->GetAsString();
    r.KIND = f("KIND")->GetAsInteger();
    r.BANK_NM = f("BANK_NAME")->GetAsString();
    r.CSTM_NM = f("CSTM_NM")->GetAsString();
    r.BRANCH_NM = f("BRANCH_NM")->GetAsString();
    r.DENPYO_OTLN = f("DENPYO_OTLN")->GetAsString();
    r.R_SEQNO = f("R_SEQNO")->GetAsInteger();
    r.INP_DATE = f("INP_DATE")->GetAsInteger();
    r.TRD_GAK = f("TRD_GAK")->GetAsCurrency();
    r.SOTO_TRD_GAK = f("SOTO_TRD_GAK")->GetAsCurrency();
    r.SOTO_CMTX_GAK = f("SOTO_CMTX_GAK")->GetAsCurrency();
    r.UTI_TRD_GAK = f("UTI_TRD_GAK")->GetAsCurrency();
    r.UTI_CMTX_GAK = f("UTI_CMTX_GAK")->GetAsCurrency();
    r.IS_NOHINJI_ARI = f("IS_NOHINJI_ARI")->GetAsInteger();
    r.IS_SEIKYUJI_ARI = f("IS_SEIKYUJI_ARI")->GetAsInteger();
    r.IS_UTIZEI_ARI = f("IS_UTIZEI_ARI")->GetAsInteger();
    r.IS_HIKAZEI_ARI = f("IS_HIKAZEI_ARI")->GetAsInteger();
    r.KND_REC = f("KND_REC")->GetAsInteger();
    const int type = f("TRADE_TYPE")->GetAsInteger();
    const Currency line = f("MEI_GAK")->GetAsCurrency();
    if (r.KND_REC == 5) {
        r.DispKind = QStringLiteral("消費税等");
    } else {
        switch (r.KND_DENPYO_INP) {
        case 1: r.DispKind = QStringLiteral("現金売上"); break;
        case 2: r.DispKind = QStringLiteral("掛売上"); break;
        case 5: r.DispKind = QStringLiteral("現金仕入"); break;
        case 6: r.DispKind = QStringLiteral("掛仕入"); break;
        default: r.DispKind = f("TRADE_NM")->GetAsString().left(12); break;
        }
    }
    if (r.KND_DENPYO_INP == 4 || r.KND_DENPYO_INP == 8) {
        r.RCV_PAY_GAK = line;
        if (type == 402 || type == 802)
            r.FURIKOMI_GAK = r.TRD_GAK - line;
    }
    return r;
}

} // namespace

TDMQBSTTeiSaku::TDMQBSTTeiSaku(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBSTTeiSaku::~TDMQBSTTeiSaku() = default;

TFDConnection* TDMQBSTTeiSaku::Conn() const
{
    return FDManager()->FindConnection(DMConnectionName());
}

// Roles 3 and 5 share the mark of the reversing versions, the same two roles that put a chain into
// PastList. A separator row has role 0 and so gets no mark.
QString TDMQBSTTeiSaku::MarkOf(int K)
{
    switch (K) {
    case 1: return QStringLiteral("削");
    case 2: case 4: return QStringLiteral("前");
    case 3: case 5: return QStringLiteral("逆");
    case 6: return QStringLiteral("後");
    default: return QString();
    }
}

QString TDMQBSTTeiSaku::RnoText(const TTeiSaku_Rec& R, bool BlankWithoutNumber)
{
    if (BlankWithoutNumber && R.R_SEQNO == 0)
        return QString();
    QString date = QStringLiteral("000000");
    // INP_DATE is a yyyymmdd number: 20240305 splits into 2024, 3 and 5. Zero keeps the six zeros,
    // while a nonzero number that is no calendar day, such as 20240230, leaves nothing after the
    // slash.
    if (R.INP_DATE != 0) {
        const QDate d(R.INP_DATE / 10000, R.INP_DATE / 100 % 100, R.INP_DATE % 100);
        date = d.isValid() ? FormatWareki(QStringLiteral("eemmdd"), YmdToDate(R.INP_DATE)) : QString();
    }
    return QString::asprintf("%9d", R.R_SEQNO) + QStringLiteral("/") + date;
}

QString TDMQBSTTeiSaku::PartnerText(const TTeiSaku_Rec& R)
{
    return R.BRANCH_NM.isEmpty() ? R.CSTM_NM : R.CSTM_NM + QStringLiteral("／") + R.BRANCH_NM;
}

void TDMQBSTTeiSaku::Execute(const TLK_APIPDT& LK_APIPDT)
{
    FLK_APIPDT = LK_APIPDT;
    const bool link = FMenuString == QLatin1String("E1_3") || FMenuString == QLatin1String("E2_3");
    // The side follows from the sales flags alone: a condition with none of the three set reads
    // the purchase tables in step 2.
    const bool sales = FLK_APIPDT.Is_Kakeuri || FLK_APIPDT.Is_Genuri || FLK_APIPDT.Is_Nyukin;
    TeiList.clear();
    SakuList.clear();
    GroupList.clear();
    PastList.clear();
    GrpCnt = TeiCnt = SakuCnt = 0;

    // 1. The chains whose newest version matches and is not their first.
    {
        const TQBSqlText w = DMQB_MASTER->MakeSlipSql(1, 1, FLK_APIPDT, link);
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = QStringLiteral("SELECT D.GROUP_DENPYO_ID ") + w.Text +
                      QStringLiteral(" AND (D.IS_LAST_DENPYO = 1) AND (D.IS_FIRST_DENPYO <> 1) AND (D.KND_UPD_DEL <> 0)");
        w.BindTo(&q);
        q.Open();
        for (; !q.Eof(); q.Next())
            GroupList << q.Fields(0)->GetAsString();
        GroupList.removeDuplicates();
        // The binary search in step 2 needs this list sorted by the same string comparison.
        GroupList.sort();
    }
    // 2. Every version of those chains within the fiscal years of the
    // period, so that older versions outside the period are found.
    int sd = 0, ed = 99999999;
    // The bounds start wide open and are narrowed only for an end of the period that is given (-1
    // means none). In a fiscal year that opens on 1 April 2024, a start of 20240615 gives sd
    // 20240401.
    if (DM_MOSINFO) {
        if (FLK_APIPDT.St_Trd_YMD != -1)
            sd = DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(FLK_APIPDT.St_Trd_YMD));
        if (FLK_APIPDT.Ed_Trd_YMD != -1)
            ed = DM_MOSINFO->GetKessanYMD(DM_MOSINFO->DateToProcIdx(FLK_APIPDT.Ed_Trd_YMD));
    }
    const QString head = sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
    const QString lines = sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
    if (!GroupList.isEmpty()) {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = QString::fromLatin1(kTeiSakuCols) +
                      QStringLiteral("FROM %1 D LEFT OUTER JOIN QB_BANKHIST H ON (D.BANK_HIST_SEQ = H.BANK_HIST_SEQ) "
                                     "INNER JOIN %2 M ON (D.DENPYO_ID = M.DENPYO_ID AND M.MEISAI_NO = 1) "
                                     "LEFT OUTER JOIN QB_TRADKIND K ON (M.TRADE_SEQ = K.TRADE_SEQ) "
                                     "WHERE (D.KND_UPD_DEL <> 0) AND (D.TRD_YMD BETWEEN :PRM_SD AND :PRM_ED) "
                                     "ORDER BY D.GROUP_DENPYO_ID, D.R_SEQNO, D.DENPYO_SEQ")
                          .arg(head, lines);
        q.ParamByName(QStringLiteral("PRM_SD"))->SetAsInteger(sd);
        q.ParamByName(QStringLiteral("PRM_ED"))->SetAsInteger(ed);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString group = q.FieldByName(QStringLiteral("GROUP_DENPYO_ID"))->GetAsString();
            // The statement reads the corrected versions of the whole date range, so rows of
            // chains that step 1 did not find come too and are passed over here.
            if (!std::binary_search(GroupList.cbegin(), GroupList.cend(), group))
                continue;
            TTeiSaku_Rec r = ReadTeiSaku(&q);
            // The first version was entered, not corrected, so its UPD_DEL_YMD stays 0.
            if (q.FieldByName(QStringLiteral("IS_FIRST_DENPYO"))->GetAsInteger() != 1)
                r.UPD_DEL_YMD = r.INP_DATE;
            if (r.KND_UPD_DEL == 3 || r.KND_UPD_DEL == 5)
                PastList << group;
            TeiList << r;
        }
    }
    // 3. Deleted slips.
    {
        const TQBSqlText w = DMQB_MASTER->MakeSlipSql(2, 1, FLK_APIPDT, link);
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = QString::fromLatin1(kTeiSakuCols) + w.Text +
                      QStringLiteral(" AND (D.KND_UPD_DEL = 1) AND (M.MEISAI_NO = 1)");
        w.BindTo(&q);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TTeiSaku_Rec r = ReadTeiSaku(&q);
            r.UPD_DEL_YMD = q.FieldByName(QStringLiteral("DEL_DATE"))->GetAsInteger();
            // A deleted slip stands alone, so its own date and id serve as the sort keys that a
            // chain takes from its newest version.
            r.Last_TrdYmd = r.TRD_YMD;
            r.Last_ID = r.DENPYO_ID;
            SakuList << r;
        }
    }
    // 5. Each chain takes the date, id and colour of its newest version and
    // gets a separator in front.
    if (!TeiList.isEmpty()) {
        QList<TTeiSaku_Rec> out;
        // Walking from the end meets the newest version of each chain first, so its keys are known
        // before the older rows are copied.
        int i = TeiList.size() - 1;
        while (i >= 0) {
            const QString group = TeiList.at(i).GROUP_DENPYO_ID;
            ++GrpCnt;
            const TTeiSaku_Rec newest = TeiList.at(i);
            const int past = PastList.contains(group) ? 1 : 0;
            for (; i >= 0 && TeiList.at(i).GROUP_DENPYO_ID == group; --i) {
                TTeiSaku_Rec r = TeiList.at(i);
                r.Last_TrdYmd = newest.TRD_YMD;
                r.Last_ID = newest.DENPYO_ID;
                r.PastFlg = past;
                out << r;
            }
            TTeiSaku_Rec sep;
            sep.DispKbn = 0;
            // The -1 values lie below the default 0 of a version without an input number, and the
            // separator shares the chain's Last_ keys, so the sort places it in front of its
            // chain.
            sep.R_SEQNO = -1;
            sep.DENPYO_SEQ = -1;
            sep.GROUP_DENPYO_ID = group;
            sep.Last_TrdYmd = newest.TRD_YMD;
            sep.Last_ID = newest.DENPYO_ID;
            out << sep;
        }
        TeiList = out;
    }
    // 6. Chains by the date and id of their newest version, versions in input
    // order; separators only between chains.
    auto less = [](const TTeiSaku_Rec& a, const TTeiSaku_Rec& b) {
        return std::tie(a.Last_TrdYmd, a.Last_ID, a.R_SEQNO, a.DENPYO_SEQ) <
               std::tie(b.Last_TrdYmd, b.Last_ID, b.R_SEQNO, b.DENPYO_SEQ);
    };
    // Step 5 left each chain newest first with its separator behind. Versions numbered 12 and 15
    // arrive as 15, 12, separator and leave as separator, 12, 15.
    std::stable_sort(TeiList.begin(), TeiList.end(), less);
    std::stable_sort(SakuList.begin(), SakuList.end(), less);
    // The top row is now the separator of the first chain, which has no chain above it to be
    // divided from.
    if (!TeiList.isEmpty())
        TeiList.removeFirst();
    // TeiCnt counts chains, not rows: two chains of three versions give 2, although TeiList then
    // holds seven rows.
    TeiCnt = GrpCnt;
    SakuCnt = SakuList.size();
}
