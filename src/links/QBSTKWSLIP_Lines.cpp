#include "links/QBSTKWSLIP_Lines.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDStatementCache.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

// A UTF-16 unit as a key that orders as the code point it belongs to:
// surrogates (code points above the basic plane) after U+E000..U+FFFF.
unsigned kwCodeOrder(char16_t U)
{
    if (U >= 0xE000)
        return U - 0x800u;
    if (U >= 0xD800)
        return U + 0x2000u;
    return U;
}

// The text without its trailing blanks: the key two equal texts share.
QStringView kwWithoutTrailingBlanks(const QString& S)
{
    qsizetype n = S.size();
    while (n > 0 && S.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(S).left(n);
}

// Ranks of the distinct texts in the database's order; texts that compare
// equal share a rank.
class TKwTextRanks {
public:
    void Add(const QString& S)
    {
        if (!FHasLast || S != FLast) {
            FIds.insert(S, 0);
            FLast = S;
            FHasLast = true;
        }
    }
    void Rank()
    {
        FHasLast = false;
        std::vector<QString> v(FIds.keyBegin(), FIds.keyEnd());
        std::sort(v.begin(), v.end(), [](const QString& A, const QString& B) { return KwTextCompare(A, B) < 0; });
        int rank = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0 && KwTextCompare(v[i - 1], v[i]) != 0)
                ++rank;
            FIds[v[i]] = rank;
        }
    }
    // Lines mostly repeat the text of the line before: that one is kept.
    int Of(const QString& S)
    {
        if (!FHasLast || S != FLast) {
            FLast = S;
            FLastRank = FIds.value(S);
            FHasLast = true;
        }
        return FLastRank;
    }

private:
    QHash<QString, int> FIds;
    QString FLast;
    int FLastRank = 0;
    bool FHasLast = false;
};

// The values of a fetched row as the dataset fields read them (the column
// types of the selections here: INTEGER, NUMERIC and VARCHAR; NULL reads
// as 0 or an empty text).
int kwInt(const QVariant& V)
{
    if (V.typeId() == QMetaType::Int)
        return *static_cast<const int*>(V.constData());
    if (V.isNull())
        return 0;
    if (V.typeId() == QMetaType::Double || V.typeId() == QMetaType::Float)
        return static_cast<int>(std::llround(V.toDouble()));
    return static_cast<int>(V.toLongLong());
}

Currency kwCurrency(const QVariant& V)
{
    if (V.isNull())
        return {};
    switch (V.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency(V.toLongLong());
    default: {
        // A whole amount (most are) converts exactly without the decimal
        // conversion a fraction needs.
        const double d = V.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 1e15)
            return Currency(static_cast<qint64>(d));
        return Currency(d);
    }
    }
}

QString kwText(QVariant& V)
{
    return V.typeId() == QMetaType::QString ? std::move(*static_cast<QString*>(V.data())) : V.toString();
}

// Runs Sql (":NAME" markers, their values by name in Values) on Conn and
// hands every row to OnRow as it comes, without keeping the rows in a
// dataset: the rows go into the records of this reader at once.
using TKwRowSink = std::function<void(std::vector<QVariant>& Row)>;

void kwSelect(TFDConnection* Conn, const QString& Sql, const QHash<QString, QVariant>& Values, const TKwRowSink& OnRow)
{
    const std::shared_ptr<const TFDStatementText> parsed = FDStatementTextOf(Sql);
    QVariantList values;
    for (int m : parsed->Markers)
        values << Values.value(parsed->Names[m].toUpper());
    TFDRunResult r;
    std::vector<std::size_t> fixed;
    bool ready = false;
    std::vector<QVariant> row;
    r.OnRow = [&](const TFDFetchedRow& Fetched) {
        if (!ready) {
            for (std::size_t i = 0; i < r.Columns.size(); ++i)
                if (r.Columns[i].FixedChar)
                    fixed.push_back(i);
            ready = true;
        }
        row.resize(std::size_t(Fetched.Count()));
        for (int i = 0; i < Fetched.Count(); ++i)
            row[std::size_t(i)] = Fetched.Value(i);
        for (std::size_t i : fixed)
            FDTrimFixedChar(row[i]);
        OnRow(row);
    };
    Conn->RunStatement(parsed->Text, values, true, false, QStringLiteral("TKwPendingLines"), r);
}

QString kwHeadTable(bool Sales) { return Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"); }

const QString kwPending = QStringLiteral(" WHERE D.TRD_YMD BETWEEN :ST_YMD AND :ED_YMD"
                                         " AND ((D.KND_KW_CNV = 0 AND D.IS_MUKO <> 1) OR D.KND_KW_CNV = 1)");

} // namespace

int KwTextCompare(QStringView A, QStringView B)
{
    const qsizetype n = std::max(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = i < A.size() ? A[i].unicode() : u' ';
        const char16_t b = i < B.size() ? B[i].unicode() : u' ';
        if (a != b)
            return kwCodeOrder(a) < kwCodeOrder(b) ? -1 : 1;
    }
    return 0;
}

QString TKwPendingLines::HeadsSql(bool Sales, const QString& Restriction)
{
    // A slip without bank history still goes in (no bank name).
    return QStringLiteral("SELECT D.DENPYO_ID, D.TRD_YMD, D.KND_DENPYO_INP, D.DENPYO_OTLN, D.CSTM_CD, D.CSTM_NM, D.SLIP_NO,"
                          " D.CSTM_CAT, D.CLSS_CD, D.TANTO_CD, D.KND_CLSS_CD_SLIP, H.BANK_NAME AS BANK_NM, D.KND_CMTXACC,"
                          " D.KND_UPD_DEL, D.KND_KW_CNV, D.BIL_CSTM_CD, D.RCV_PAY_YOTEI_YMD"
                          " FROM %1 D LEFT JOIN QB_BANKHIST H ON H.BANK_HIST_SEQ = D.BANK_HIST_SEQ")
               .arg(kwHeadTable(Sales)) +
           kwPending + Restriction;
}

QString TKwPendingLines::LinesSql(bool Sales)
{
    // The heads' restriction is not repeated: a line of a head the heads'
    // selection left out finds no head here.
    return QStringLiteral("SELECT M.DENPYO_ID, M.MEISAI_NO, M.TRADE_SEQ, M.TRADE_TYPE, M.KW_TRD_GAK, M.KW_CMTX_GAK,"
                          " M.CMTX_RIT, M.WTAX, M.KIND, M.DC_ITEM_NM, M.DC_ITEM_CD, M.CC_ITEM_NM, M.CC_ITEM_CD,"
                          " M.MEISAI_OTLN, M.DC_SITM_CD, M.CC_SITM_CD, M.QB_WTAX, M.DC_REAL_CD, M.CC_REAL_CD"
                          " FROM %1 D INNER JOIN %2 M ON D.DENPYO_ID = M.DENPYO_ID")
               .arg(kwHeadTable(Sales), Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI")) +
           kwPending;
}

void TKwPendingLines::Read(const QString& ConnectionName, bool Sales, int StYmd, int EdYmd, const QString& Restriction,
                           int LinkCd)
{
    Heads.clear();
    Kinds.clear();
    Lines.clear();
    TFDConnection* conn = FDManager()->FindConnection(ConnectionName);
    if (!conn)
        throw EFDException(QStringLiteral("TKwPendingLines: no connection %1").arg(ConnectionName));
    const QHash<QString, QVariant> values{{QStringLiteral("ST_YMD"), StYmd}, {QStringLiteral("ED_YMD"), EdYmd},
                                          {QStringLiteral("CD"), LinkCd}};
    // Both selections see one state of the slips.
    const bool own = !conn->InTransaction();
    if (own)
        conn->StartTransaction();
    try {
        kwSelect(conn, QStringLiteral("SELECT TRADE_SEQ, DSP_ORDER, OTLN, TRADE_NM FROM QB_TRADKIND"), values,
                 [this](std::vector<QVariant>& R) {
                     Kinds[kwInt(R[0])] = TKwTradeKind{kwInt(R[1]), kwText(R[2]), kwText(R[3])};
                 });
        // the columns in the order of HeadsSql's list
        kwSelect(conn, HeadsSql(Sales, Restriction), values, [this](std::vector<QVariant>& R) {
            Heads.push_back(TKwHead{kwText(R[0]), kwInt(R[1]), kwInt(R[2]), kwText(R[3]), kwInt(R[4]), kwText(R[5]),
                                    kwText(R[6]), kwInt(R[7]), kwInt(R[8]), kwInt(R[9]), kwInt(R[10]), kwText(R[11]),
                                    kwInt(R[12]), kwInt(R[13]), kwInt(R[14]), kwInt(R[15]), kwInt(R[16])});
        });
        // The heads by key; the database matches keys without their
        // trailing blanks.
        QHash<QStringView, const TKwHead*> byId;
        byId.reserve(static_cast<qsizetype>(Heads.size()));
        for (const TKwHead& h : Heads)
            byId.insert(kwWithoutTrailingBlanks(h.DenpyoId), &h);
        // the columns in the order of LinesSql's list
        kwSelect(conn, LinesSql(Sales), values, [this, &byId](std::vector<QVariant>& R) {
            const TKwHead* h = byId.value(kwWithoutTrailingBlanks(R[0].toString()), nullptr);
            if (!h)
                return;
            const auto k = Kinds.find(kwInt(R[2]));
            if (k == Kinds.end())
                return;
            Lines.push_back(TKwLine{h, &k->second, kwInt(R[1]), k->first, kwInt(R[3]), kwCurrency(R[4]), kwCurrency(R[5]),
                                    kwCurrency(R[6]), kwText(R[7]), kwInt(R[8]), kwText(R[9]), kwInt(R[10]), kwText(R[11]),
                                    kwInt(R[12]), kwText(R[13]), kwText(R[14]), kwText(R[15]), kwInt(R[16]), kwInt(R[17]),
                                    kwInt(R[18])});
        });
        if (own)
            conn->Commit();
    } catch (...) {
        if (own)
            conn->Rollback();
        throw;
    }
    Sort();
}

void TKwPendingLines::Sort()
{
    // The texts of the order as ranks, so the sort compares numbers only.
    TKwTextRanks dcSitm, ccSitm, wtax, ids;
    for (const TKwLine& l : Lines) {
        dcSitm.Add(l.DcSitm);
        ccSitm.Add(l.CcSitm);
        wtax.Add(l.WTax);
    }
    for (const TKwHead& h : Heads)
        ids.Add(h.DenpyoId);
    dcSitm.Rank();
    ccSitm.Rank();
    wtax.Rank();
    ids.Rank();
    // the key's rank of each head, by its position
    std::vector<int> idRank;
    idRank.reserve(Heads.size());
    for (const TKwHead& h : Heads)
        idRank.push_back(ids.Of(h.DenpyoId));
    struct TKey {
        int Ymd, Inp, Seq, Dc, Cc, DcS, CcS, WTax, Kind;
        qint64 Rit;
        int CmtxAcc, Cstm, Id, MeisaiNo;
        std::size_t Line;
    };
    std::vector<TKey> keys;
    keys.reserve(Lines.size());
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const TKwLine& l = Lines[i];
        const TKwHead& h = *l.Head;
        keys.push_back(TKey{h.TrdYmd, h.Inp, l.TradeSeq, l.DcItemCd, l.CcItemCd, dcSitm.Of(l.DcSitm), ccSitm.Of(l.CcSitm),
                            wtax.Of(l.WTax), l.KindCd, l.Rit.Raw(), h.CmtxAcc, h.Cstm,
                            idRank[static_cast<std::size_t>(&h - Heads.data())], l.MeisaiNo, i});
    }
    std::sort(keys.begin(), keys.end(), [](const TKey& A, const TKey& B) {
        auto tie = [](const TKey& K) {
            return std::tie(K.Ymd, K.Inp, K.Seq, K.Dc, K.Cc, K.DcS, K.CcS, K.WTax, K.Kind, K.Rit, K.CmtxAcc, K.Cstm, K.Id,
                            K.MeisaiNo, K.Line);
        };
        return tie(A) < tie(B);
    });
    std::vector<TKwLine> sorted;
    sorted.reserve(Lines.size());
    for (const TKey& k : keys)
        sorted.push_back(std::move(Lines[k.Line]));
    Lines = std::move(sorted);
}
