/*
 * Gathers the raw material of the distribution charts with two kinds of statement run one after
 * the other on the single query qryBunpu. LoadItems first reads the master rows into a hash by
 * key, then runs the totals statement for the chosen period and for the same months one and two
 * years back, looking up each total's code and name in that hash. The SQL builders and CodeText
 * branch on the subject, so a new subject needs a case in each of them, with KEY_ID meaning the
 * same key in both statements.
 */
#include "reports/QBDMBunpu.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>

namespace {

// Closes the query when its scope ends, also when a read throws, so the next statement starts on a
// closed query.
struct TBunpuCloser {
    TFDQuery* Q;
    ~TBunpuCloser() { Q->Close(); }
};

struct TMaster {
    QString Code;
    QString Name;
};

// The goods code that stands for "no goods": sixteen U+FF9F.
QString NoGoodsCode() { return QString(16, QChar(0xFF9F)); }

// The master rows the user sees, keyed as the totals are grouped.
QString MasterSql(TBunpuSubject S, bool HiddenToo)
{
    switch (S) {
    case TBunpuSubject::bsCstm:
        return QStringLiteral("SELECT T.CSTM_CD AS KEY_ID, T.CSTM_NM AS KEY_NM FROM QB_TOKUMSTR T INNER JOIN QB_TOKULINK L "
                              "ON L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = :LINK_CD WHERE T.CSTM_CD <> 999999")
               + (HiddenToo ? QString() : QStringLiteral(" AND L.IS_DSP = 1"));
    case TBunpuSubject::bsGoods:
        // Goods are joined by GOODS_SEQ but shown by GOODS_CD, so this statement alone returns
        // KEY_CD, and it alone has the NO_GOODS parameter to bind.
        return QStringLiteral("SELECT G.GOODS_SEQ AS KEY_ID, G.GOODS_CD AS KEY_CD, G.GOODS_NM AS KEY_NM FROM QB_GODSMSTR G "
                              "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LINK_CD "
                              "WHERE G.GOODS_CD <> :NO_GOODS");
    case TBunpuSubject::bsGroup:
        break;
    }
    return QStringLiteral("SELECT G.GOODS_GR AS KEY_ID, G.GOODS_GR_NM AS KEY_NM FROM QB_GODSGRUP G INNER JOIN QB_GDGRLINK L "
                          "ON L.GOODS_GR = G.GOODS_GR AND L.LINK_CD = :LINK_CD WHERE G.GOODS_GR <> 999");
}

// The period sums per key; Active: only keys with some activity. The
// totals are summed alone: the master rows read first hold only the keys
// the user sees (link row, shown customers), and the sums of the others
// are dropped by key, so joining the link table to every totals row (which
// cost more than the sums themselves) changes nothing.
QString TotalsSql(TBunpuSubject S, bool Active)
{
    // The column to group by and its code for "none", whose totals are left out.
    QString key, none;
    switch (S) {
    case TBunpuSubject::bsCstm:
        key = QStringLiteral("CSTM_CD");
        none = QStringLiteral("999999");
        break;
    case TBunpuSubject::bsGoods:
        key = QStringLiteral("GOODS_SEQ");
        none = QStringLiteral("0");
        break;
    case TBunpuSubject::bsGroup:
        key = QStringLiteral("GOODS_GR");
        none = QStringLiteral("999");
        break;
    }
    QString sql = QStringLiteral("SELECT M.%1 AS KEY_ID, SUM(M.JUN_GAK) AS URI, SUM(M.ARARI_GAK) AS ARARI FROM QB_MOTHAMNT M "
                                 "WHERE M.IS_TOKUISAKI = 1 AND M.PROC_YM BETWEEN :BEGIN_YM AND :END_YM AND M.%1 <> %2 "
                                 "GROUP BY M.%1")
                      .arg(key, none);
    // The test is on the period's sums: sales of 500 and -500 cancel to 0, and the key then stays
    // only if another sum, such as the quantity, is not zero.
    if (Active)
        sql += QStringLiteral(" HAVING SUM(M.JUN_GAK) <> 0 OR SUM(M.JUN_SU) <> 0 OR SUM(M.NE_GAK) <> 0 OR "
                              "SUM(M.ARARI_GAK) <> 0 OR SUM(M.NM_GAK) <> 0 OR SUM(M.MO_GAK) <> 0 OR SUM(M.MO_SU) <> 0");
    return sql;
}

// Number keys are padded with zeros: customer 42 gives "000042" and group 7 gives "007". Longer
// numbers are not cut.
QString CodeText(TBunpuSubject S, TFDQuery* Q)
{
    switch (S) {
    case TBunpuSubject::bsCstm:
        return QStringLiteral("%1").arg(Q->FieldByName(QStringLiteral("KEY_ID"))->GetAsInteger(), 6, 10, QLatin1Char('0'));
    case TBunpuSubject::bsGoods:
        return Q->FieldByName(QStringLiteral("KEY_CD"))->GetAsString().left(16);
    case TBunpuSubject::bsGroup:
        break;
    }
    return QStringLiteral("%1").arg(Q->FieldByName(QStringLiteral("KEY_ID"))->GetAsInteger(), 3, 10, QLatin1Char('0'));
}

} // namespace

TDMBunpu::TDMBunpu(TComponent* AOwner) : TDM_001(AOwner)
{
    qryBunpu = new TFDQuery(this);
    qryBunpu->SetName(QStringLiteral("qryBunpu"));
    DataModuleCreate(this);
}

TDMBunpu::~TDMBunpu() = default;

// Appends to Out without clearing it, so the caller decides what it holds beforehand.
void TDMBunpu::LoadItems(TBunpuSubject Subject, int BeginYM, int EndYM, int Months, bool ExZero, std::vector<TBunpuItem>& Out)
{
    // Only customers have a display flag to lift; without the control data module the hidden ones
    // stay out.
    const bool hiddenToo = Subject == TBunpuSubject::bsCstm && DM_CTRLINFO
                           && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
    const int nameLen = Subject == TBunpuSubject::bsGroup ? 32 : 40;
    QHash<int, TMaster> masters;
    {
        TFDQuery* q = qryBunpu;
        q->Close();
        q->SQL->SetText(MasterSql(Subject, hiddenToo));
        q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
        if (Subject == TBunpuSubject::bsGoods)
            q->ParamByName(QStringLiteral("NO_GOODS"))->SetAsString(NoGoodsCode());
        TBunpuCloser closer{q};
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const TMaster m{CodeText(Subject, q), q->FieldByName(QStringLiteral("KEY_NM"))->GetAsString().left(nameLen)};
            masters.insert(q->FieldByName(QStringLiteral("KEY_ID"))->GetAsInteger(), m);
            // Gives an item without any totals a place in the result; one with sales gets further
            // rows below.
            if (!ExZero)
                Out.push_back(MakeBunpuItem(0, m.Code, m.Name));
        }
    }
    // A month count of zero or less divides by 1, leaving the plain sums.
    const Currency months(Months > 0 ? Months : 1);
    for (int slot = 0; slot < 3; ++slot) {
        TFDQuery* q = qryBunpu;
        q->Close();
        // Only the current period may return keys without activity, and only when zero items are
        // wanted; the earlier years never do.
        q->SQL->SetText(TotalsSql(Subject, slot > 0 || ExZero));
        // Months are numbers of the form YYYYMM, so taking off 100 goes back one year: 202403
        // becomes 202303 for slot 1 and 202203 for slot 2.
        q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM - 100 * slot);
        q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM - 100 * slot);
        TBunpuCloser closer{q};
        q->Open();
        // Each key comes once per period; a key without a visible master
        // row is dropped.
        TField* fKey = q->FieldByName(QStringLiteral("KEY_ID"));
        TField* fUri = q->FieldByName(QStringLiteral("URI"));
        TField* fArari = q->FieldByName(QStringLiteral("ARARI"));
        for (; !q->Eof(); q->Next()) {
            const auto m = masters.constFind(fKey->GetAsInteger());
            if (m == masters.constEnd())
                continue;
            TBunpuItem it = MakeBunpuItem(slot, m->Code, m->Name);
            it.Sales[slot] = fUri->GetAsCurrency() / months;
            // Profit is kept for the current and the previous year; for slot 2 only the sales are
            // used.
            if (slot < 2)
                it.Profit[slot] = fArari->GetAsCurrency() / months;
            Out.push_back(it);
        }
    }
}
