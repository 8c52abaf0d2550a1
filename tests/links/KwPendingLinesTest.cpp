// The pending slip lines read as two selections and joined and ordered in
// the program: the same lines in the same order as one joined selection
// ordered by the database, over keys that tie, texts that differ only by
// trailing blanks or sort differently by code point than by UTF-16 unit,
// heads without lines, lines without a pending head and restricted heads.
#include "KwSlipFixture.h"

#include "links/QBSTKWSLIP_Lines.h"
#include "platform/db/FDQuery.h"

#include <memory>
#include <string>

namespace {

// The one joined selection ordered by the database, as journal making
// read it before: the journal order by definition.
QString OracleSql(bool Sales, const QString& Restriction)
{
    return QStringLiteral("SELECT M.DENPYO_ID, M.MEISAI_NO FROM %1 D INNER JOIN %2 M ON D.DENPYO_ID = M.DENPYO_ID"
                          " INNER JOIN QB_TRADKIND K ON M.TRADE_SEQ = K.TRADE_SEQ"
                          " LEFT JOIN QB_BANKHIST H ON H.BANK_HIST_SEQ = D.BANK_HIST_SEQ"
                          " WHERE D.TRD_YMD BETWEEN :ST_YMD AND :ED_YMD"
                          " AND ((D.KND_KW_CNV = 0 AND D.IS_MUKO <> 1) OR D.KND_KW_CNV = 1)%3"
                          " ORDER BY D.TRD_YMD, D.KND_DENPYO_INP, M.TRADE_SEQ, M.DC_ITEM_CD, M.CC_ITEM_CD, M.DC_SITM_CD,"
                          " M.CC_SITM_CD, M.WTAX, M.KIND, M.CMTX_RIT, D.KND_CMTXACC, D.CSTM_CD, D.DENPYO_ID, M.MEISAI_NO")
        .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
             Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"), Restriction);
}

// "DENPYO_ID/MEISAI_NO" of each line, in order.
using TLineKeys = std::vector<std::string>;
std::string LineKey(const QString& Id, int No) { return (Id + QLatin1Char('/') + QString::number(No)).toStdString(); }

} // namespace

class KwPendingLines : public KwSlipFixture {
protected:
    TLineKeys Oracle(bool Sales, const QString& Restriction, int LinkCd)
    {
        TLineKeys v;
        std::unique_ptr<TFDQuery> q(new TFDQuery());
        q->Connection = Conn();
        q->SQL->SetText(OracleSql(Sales, Restriction));
        q->ParamByName(QStringLiteral("ST_YMD"))->SetAsInteger(20240401);
        q->ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(20240630);
        if (TParam* p = q->FindParam(QStringLiteral("CD")))
            p->SetAsInteger(LinkCd);
        q->Open();
        for (; !q->Eof(); q->Next())
            v.push_back(LineKey(q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString(),
                                q->FieldByName(QStringLiteral("MEISAI_NO"))->GetAsInteger()));
        return v;
    }
    static TLineKeys Keys(const TKwPendingLines& P)
    {
        TLineKeys v;
        for (const TKwLine& l : P.Lines)
            v.push_back(LineKey(l.Head->DenpyoId, l.MeisaiNo));
        return v;
    }
    void Head(bool Sales, const QString& Id, int Ymd, int Inp, int CmtxAcc, int Cstm, int KwCnv = 0)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (DENPYO_ID, TRD_YMD, KND_DENPYO_INP, CSTM_CD, BIL_CSTM_CD, CSTM_NM,"
                                       " KND_CMTXACC, KND_KW_CNV) VALUES (:ID, :Y, :I, :C, :C2, :N, :A, :K)")
                            .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO")),
                        {Id, Ymd, Inp, Cstm, Cstm, QStringLiteral("相手%1").arg(Cstm), CmtxAcc, KwCnv});
    }
    void Line(bool Sales, const QString& Id, int No, int Seq, int Dc, int Cc, const QString& DcS, const QString& CcS,
              const QString& WTax, int Kind, int Rit)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK,"
                                       " CMTX_RIT, WTAX, KIND, DC_ITEM_CD, CC_ITEM_CD, DC_SITM_CD, CC_SITM_CD)"
                                       " VALUES (:ID, :M, :S, 201, 1000, 100, :R, :W, :K, :DC, :CC, :DS, :CS)")
                            .arg(Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI")),
                        {Id, No, Seq, Rit, WTax, Kind, Dc, Cc, DcS, CcS});
    }
};

TEST_F(KwPendingLines, JoinedAndOrderedAsTheDatabaseOrdersOneSelection)
{
    // Small domains, so that every key ties with others and the later keys
    // decide; texts equal but for trailing blanks, below the blank, and
    // a half-width letter against a character beyond the basic plane
    // (UTF-16 units order those two the other way round).
    const QStringList sitm{QString(), QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("A "), QStringLiteral("!"),
                           QStringLiteral("b"), QString::fromUtf8("ｱ"), QString::fromUtf8("\xF0\xA0\x80\x8B"),
                           QStringLiteral("\t")};
    const QStringList wtax{QString(), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("1 ")};
    unsigned seed = 12345;
    auto pick = [&seed](int N) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(N));
    };
    for (bool sales : {true, false}) {
        const QString p = sales ? QStringLiteral("U") : QStringLiteral("S");
        for (int h = 0; h < 120; ++h) {
            // ids of both lengths and orders: "U7" sorts after "U10"
            const QString id = p + QString::number(h * 7919 % 1000);
            const int inp = sales ? (pick(2) ? 1 : 2) : (pick(2) ? 5 : 6);
            // every 17th head has no lines, every 13th is marked already
            Head(sales, id, 20240410 + pick(2), inp, pick(2), pick(3) == 2 ? 999999 : 1 + pick(2), h % 13 == 5 ? 2 : 0);
            if (h % 17 == 3)
                continue;
            const int lines = 1 + pick(3);
            for (int m = lines; m >= 1; --m)
                Line(sales, id, m, pick(4) == 0 ? 9001 : 9002, pick(2) ? 1122 : 1131, pick(2) ? 4111 : 5111,
                     sitm[pick(sitm.size())], sitm[pick(sitm.size())], wtax[pick(wtax.size())], pick(2), pick(2) ? 8 : 10);
        }
        // lines whose head is gone, and one of a trade kind that is not there
        Line(sales, p + QStringLiteral("GONE"), 1, 9002, 1122, 4111, QString(), QString(), QString(), 0, 10);
        Line(sales, p + QString::number(7919 % 1000), 9, 8888, 1122, 4111, QString(), QString(), QString(), 0, 10);
    }
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (5, 2)"));
    const QString restriction =
        QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK TL WHERE TL.CSTM_CD = D.CSTM_CD AND TL.LINK_CD = :CD)");
    for (bool sales : {true, false})
        for (const QString& r : {QString(), restriction}) {
            SCOPED_TRACE(testing::Message() << (sales ? "sales" : "purchases") << (r.isEmpty() ? "" : ", restricted"));
            const TLineKeys expected = Oracle(sales, r, 5);
            ASSERT_GT(expected.size(), r.isEmpty() ? 150u : 20u);
            TKwPendingLines pending;
            pending.Read(QStringLiteral("DB_QB2"), sales, 20240401, 20240630, r, 5);
            EXPECT_EQ(Keys(pending), expected);
            // every selected line points at its own head and trade kind
            for (const TKwLine& l : pending.Lines) {
                ASSERT_NE(l.Kind, nullptr);
                EXPECT_EQ(l.Kind->TradeNm, l.TradeSeq == 9001 ? QStringLiteral("現金売上") : QStringLiteral("掛売上"));
                EXPECT_EQ(l.Head->CstmNm, QStringLiteral("相手%1").arg(l.Head->Cstm));
            }
        }
}

TEST_F(KwPendingLines, TextsCompareAsTheDatabaseComparesThem)
{
    const struct {
        const char* A;
        const char* B;
        int Order;
    } cases[] = {
        {"", "", 0},          {"", " ", 0},        {"A", "A  ", 0},    {"A", "B", -1},
        {"A", "A\t", 1},      {"A!", "A", 1},      {"11", "1", 1},     {"ｱ", "\xF0\xA0\x80\x8B", -1},
        {"\xEF\xBF\xBD", "\xF0\x90\x80\x80", -1},  {"ab", "aB", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.A << "' '" << c.B << "'");
        EXPECT_EQ(KwTextCompare(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Order);
        EXPECT_EQ(KwTextCompare(QString::fromUtf8(c.B), QString::fromUtf8(c.A)), -c.Order);
    }
}

TEST_F(KwPendingLines, NoLinesNoHeadsAndAnEmptyPeriodGiveNothing)
{
    Head(true, QStringLiteral("U1"), 20240410, 2, 0, 1); // a head without lines
    Line(true, QStringLiteral("U2"), 1, 9002, 1122, 4111, QString(), QString(), QString(), 0, 10); // no head
    TKwPendingLines pending;
    pending.Read(QStringLiteral("DB_QB2"), true, 20240401, 20240630, QString(), 0);
    EXPECT_TRUE(pending.Lines.empty());
    EXPECT_EQ(pending.Heads.size(), 1u);
    TDMQBSTKWSLIP dm;
    EXPECT_FALSE(dm.MakeList(20240630));
    EXPECT_EQ(dm.lstSiwak->Count(), 0);
}
