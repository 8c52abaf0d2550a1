// The posting frame with the sales and purchase postings, on a company
// database, checked the way the business checks itself: totals, stock and
// balances before and after.
#include "TDMQBPRMSLIP_Fixture.h"
#include "support/EnginePlan.h"
#include "support/TestClock.h"

#include "shell/QBDBErrors.h"
#include "core/QBProgramEnd.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP_Prepare.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPPost.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStringList>
#include <csignal>
#include <functional>
#include <tuple>

namespace {

// Table, key columns, value columns: a row whose values are all zero counts
// as no row (the postings insert missing total rows).
struct TRnTotalsTable {
    const char* Table;
    const char* Keys;
    const char* Values;
};
const TRnTotalsTable kRnTotals[] = {
    {"QB_SOKOAMNT", "GOODS_SEQ,SOKO_CD,PROC_YM", "UR_SOU_SU,UR_MO_SU,SI_SOU_SU,SI_MO_SU,JISOKO_NYU_SU,JISOKO_SYU_SU,STOCK_SU"},
    {"QB_GODSAMNT", "GOODS_SEQ,PROC_YM", "STOCK_GAK_NUKI,STOCK_GAK_KOMI"},
    {"QB_GODSMSTR", "GOODS_SEQ", "JI_STOCK_SU"},
    {"QB_TOKUMSTR", "CSTM_CD", "TODAY_ZAN"},
    {"QB_SIREMSTR", "CSTM_CD", "TODAY_ZAN"},
    {"QB_TOKUAMNT", "CSTM_CD,PROC_YM",
     "UR_URK_SOU_GAK,UR_URK_SOU_UTI_GAK,UR_URK_SOU_SOTO_GAK,URNM_URK_GAK,URNM_URK_UTI_GAK,URNM_URK_SOTO_GAK,URK_TOU_ZAN"},
    {"QB_SIREAMNT", "CSTM_CD,PROC_YM",
     "SI_KAK_SOU_GAK,SI_KAK_SOU_UTI_GAK,SI_KAK_SOU_SOTO_GAK,SINM_KAK_GAK,SINM_KAK_UTI_GAK,SINM_KAK_SOTO_GAK,KAK_TOU_ZAN"},
    {"QB_AGEAMNT", "IS_TOKUISAKI,CSTM_CD,IS_KAISHU,PROC_YMD", "TRD_GAK,CASH_GAK,YOKIN_GAK,WITHDROW_GAK,DRFT_GAK"},
    {"QB_AGMEISAI", "IS_TOKUISAKI,CSTM_CD,DENPYO_SEQ,IS_MINUS,YOTEI_YMD", "YOTEI_GAK"},
    {"QB_MOTHAMNT", "IS_TOKUISAKI,CSTM_CD,TANTO_CD,CLSS_CD,CSTM_CAT,GOODS_SEQ,GOODS_GR,PROC_YM",
     "JUN_SU,JUN_GAK,NM_GAK,NE_GAK,MO_GAK,MO_SU,ARARI_GAK"},
    {"QB_CSTMTRAD", "IS_TOKUISAKI,CSTM_CD,GOODS_SEQ",
     "TRD_TTL_GAK,TRD_TTL_CNT,TRD_GAK10,TRD_GAK11,TRD_GAK12,TRD_CNT10,TRD_CNT11,TRD_CNT12"},
    {"QB_DAYLAMNT", "PROC_YMD", "UR_GAK,ARARI_GAK,SI_GAK"},
    {"QB_CPNYAMNT", "PROC_YM", "UR_GAK,ARARI_GAK,SI_GAK"},
};

class RnSlipPosting : public SlipModelDb {
protected:
    static constexpr int kCstm = 1;
    static constexpr int kSire = 2;
    static constexpr int kGoods = 7;
    static constexpr int kSoko = 999999;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先B"}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", kGoods}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"},
                            {"SI_NUKI_PRC", qlonglong(600) * 10000}, {"SI_KOMI_PRC", qlonglong(660) * 10000},
                            {"JI_STOCK_SU", qlonglong(100) * 10000}});
        // Warehouse 999999 (the collecting warehouse) comes with the schema.
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(100) * 10000}});
            // The stock value at the goods master's prices, as computed.
            Row("QB_GODSAMNT", {{"GOODS_SEQ", kGoods}, {"PROC_YM", ym}, {"STOCK_GAK_NUKI", 60000}, {"STOCK_GAK_KOMI", 66000}});
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstm}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}});
        }
        Ctrl("IS_DSP_GOODS_RIREKI", 1);
        Ctrl("KND_STOCK_PRC", 2);
        TLK_EXEINFO.Edition = 2;
    }
    void TearDown() override
    {
        TLK_EXEINFO.Edition = 2;
        SetLockMessageFunc(nullptr);
        TDMQBRNSLIP::SetSlipLogWriter(nullptr);
        SlipModelDb::TearDown();
    }

    // A slip of Kind with one goods line per quantity (unit price 1,000,
    // tax outside), appended to the model's slip list.
    void AddSlip(int Kind, QList<int> Qtys, int DueYmd = 20240531, int Ymd = 20240415)
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        const bool ur = Kind <= 4;
        S.CSTM_CD = S.BIL_CSTM_CD = ur ? kCstm : kSire;
        S.TRD_YMD = Ymd;
        S.PROC_YM = Ymd / 100;
        S.KND_MEISAI_INP = 1;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        S.CSTM_CAT = 999;
        S.RCV_PAY_YOTEI_YMD = DueYmd;
        S.WK_RCVPAYINFO.KND_1 = 1;
        S.WK_RCVPAYINFO.CASH_RIT = Currency(100);
        StrToFixed(S.INP_ID, 20, QStringLiteral("USER1"));
        M->AddSlipRec(S);
        S = M->GetSlipRec(M->GetSlipCount() - 1);
        Currency total;
        for (int q : Qtys) {
            TMeisai_Rec L{};
            L.TRADE_TYPE = Kind == 1 ? 101 : Kind == 2 ? 201 : Kind == 5 ? 501 : 601;
            L.GOODS_SEQ = kGoods;
            L.GOODS_GR = 999;
            L.KND_CMTX_SHIFT = 1;
            L.CMTX_RIT = Currency(10);
            L.QB_WTAX = 1; // the line's own rate
            L.TRD_SU = Currency(q);
            L.TRD_PRC1 = Currency(1000);
            L.TRD_GAK = Currency(1000 * q);
            L.CMTX_GAK = Currency(100 * q);
            L.KW_TRD_GAK = L.TRD_GAK + L.CMTX_GAK;
            L.KW_CMTX_GAK = L.CMTX_GAK;
            L.ARARI_GAK = Currency(400 * q);
            L.MEISAI_NO = M->GetSlipRec(M->GetSlipCount() - 1).Meisai_List->Count() + 1;
            MeisaiList_Add(S.Meisai_List, L);
            total += L.TRD_GAK + L.CMTX_GAK;
        }
        S.TRD_GAK = total;
        S.KW_TRD_GAK = total;
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    }

    // Every total, stock and balance table as key -> values, zero rows left out.
    QMap<QString, QString> Totals()
    {
        QMap<QString, QString> R;
        for (const TRnTotalsTable& T : kRnTotals) {
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT %1, %2 FROM %3").arg(QString::fromLatin1(T.Keys), QString::fromLatin1(T.Values),
                                                                     QString::fromLatin1(T.Table)));
            Q.Open();
            const int nk = QString::fromLatin1(T.Keys).split(',').size();
            for (; !Q.Eof(); Q.Next()) {
                QStringList k, v;
                bool zero = true;
                for (int i = 0; i < Q.FieldCount(); ++i) {
                    if (i < nk) {
                        k << Q.Fields(i)->GetAsString();
                    } else {
                        const double d = Q.Fields(i)->GetAsFloat();
                        zero = zero && d == 0;
                        v << QString::number(d, 'f', 4);
                    }
                }
                if (!zero)
                    R.insert(QString::fromLatin1(T.Table) + '|' + k.join(','), v.join(','));
            }
        }
        return R;
    }
    qint64 Stock(int Ym)
    {
        return Conn()
                   ->ExecSQLScalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND PROC_YM = :M"),
                                   {kGoods, kSoko, Ym})
                   .toLongLong()
               / 10000;
    }
    double Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }
    QString StoredId(int Kind)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM %1").arg(Kind <= 4 ? "QB_URDENPYO" : "QB_SIDENPYO"))
            .toString();
    }
    bool StoreNew()
    {
        TDMQBRNSLIP F;
        return F.ExecuteRN(M);
    }
    // Reads the stored slip back as the model does for a correction or a
    // deletion (slip list and old-record list).
    void ReadBack(const QString& Id, int Kind)
    {
        M->ClearSlipList();
        M->ReadSlipData(Id, Kind <= 4);
        ASSERT_EQ(M->GetSlipCount(), 1);
        ASSERT_EQ(M->Get_OldCount(), 1);
    }
};

// Storing and then deleting a slip of each kind leaves every total, stock
// and balance table as it was; the stored slip moved them in between.
TEST_F(RnSlipPosting, StoreThenDeleteLeavesEveryTotalAsBefore)
{
    Ctrl("KND_STOCK_PRC", 1); // the value at the master's prices comes back exactly
    for (int kind : {1, 2, 5, 6}) {
        SCOPED_TRACE(kind);
        const auto before = Totals();
        M->ClearSlipList();
        AddSlip(kind, {3, 2});
        ASSERT_TRUE(StoreNew());
        EXPECT_EQ(Stock(202406), kind <= 2 ? 100 - 5 : 100 + 5);
        EXPECT_NE(Totals(), before);
        ReadBack(StoredId(kind), kind);
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteDL(M));
        const auto after = Totals();
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_TRUE(before.contains(it.key())) << it.key().toStdString() << " " << it.value().toStdString();
    }
}

// Lines of one goods are summed into its rows: a sale with the same goods
// on two lines and a second goods between them posts every row as line by
// line posting would, and its deletion takes all of it back.
TEST_F(RnSlipPosting, RepeatedGoodsPostLikeSeparateLines)
{
    constexpr int kOther = 8;
    Ctrl("KND_STOCK_PRC", 1); // the value at the master's prices
    Row("QB_GODSMSTR", {{"GOODS_SEQ", kOther}, {"GOODS_CD", "G8"}, {"GOODS_NM", "商品8"},
                        {"SI_NUKI_PRC", qlonglong(500) * 10000}, {"SI_KOMI_PRC", qlonglong(550) * 10000},
                        {"JI_STOCK_SU", qlonglong(100) * 10000}});
    for (int ym : {202404, 202405, 202406}) {
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", kOther}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(100) * 10000}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", kOther}, {"PROC_YM", ym}, {"STOCK_GAK_NUKI", 50000}, {"STOCK_GAK_KOMI", 55000}});
    }
    const auto before = Totals();
    AddSlip(2, {3, 4, 2});
    TSlip_Rec S = M->GetSlipRec(0);
    TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 1);
    L.GOODS_SEQ = kOther;
    MeisaiList_Update(S.Meisai_List, 1, L);
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(StoreNew());

    const struct {
        int Goods, Qty, Lines, Nuki, Komi;
    } expect[] = {{kGoods, 5, 2, 600, 660}, {kOther, 4, 1, 500, 550}};
    for (const auto& e : expect) {
        SCOPED_TRACE(e.Goods);
        const QVariantList g{e.Goods};
        for (int ym : {202404, 202405, 202406}) {
            const QVariantList gm{e.Goods, ym};
            EXPECT_EQ(Scalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"), gm),
                      (100.0 - e.Qty) * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_SOU_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"), gm),
                      ym == 202404 ? e.Qty * 10000.0 : 0.0);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"), gm),
                      (100.0 - e.Qty) * e.Nuki);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT STOCK_GAK_KOMI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"), gm),
                      (100.0 - e.Qty) * e.Komi);
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), g), (100.0 - e.Qty) * 10000);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LAST_TRADE_YMD FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), g), 20240415);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JUN_SU FROM QB_MOTHAMNT WHERE GOODS_SEQ = :G"), g), e.Qty * 10000.0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JUN_GAK FROM QB_MOTHAMNT WHERE GOODS_SEQ = :G"), g), e.Qty * 1000.0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ARARI_GAK FROM QB_MOTHAMNT WHERE GOODS_SEQ = :G"), g), e.Qty * 400.0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_TTL_CNT FROM QB_CSTMTRAD WHERE GOODS_SEQ = :G"), g), e.Lines);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_CNT10 FROM QB_CSTMTRAD WHERE GOODS_SEQ = :G"), g), e.Lines);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_TTL_GAK FROM QB_CSTMTRAD WHERE GOODS_SEQ = :G"), g), e.Qty * 1000.0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_YMD FROM QB_CSTMTRAD WHERE GOODS_SEQ = :G"), g), 20240415);
    }

    ReadBack(StoredId(2), 2);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteDL(M));
    const auto after = Totals();
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    for (auto it = after.begin(); it != after.end(); ++it)
        EXPECT_TRUE(before.contains(it.key())) << it.key().toStdString() << " " << it.value().toStdString();
}

// A purchase whose lines repeat goods (each line's last purchase price and
// goods price start from the line before) leaves the warehouse moves, last
// prices, stock values, goods prices, history and analysis exactly as the
// line by line way: the same lines stored one slip each on twin goods. Its
// deletion matches the deletion of the one-line slips.
TEST_F(RnSlipPosting, PurchaseRepeatedGoodsPostLikeLineByLine)
{
    constexpr int kOther = 8;
    constexpr int kTwin = 10; // goods g and its twin g + 10
    for (int g : {kOther, kGoods + kTwin, kOther + kTwin}) {
        // Goods 8 keeps its price with tax when a price without tax comes.
        Row("QB_GODSMSTR", {{"GOODS_SEQ", g}, {"GOODS_CD", QStringLiteral("G%1").arg(g)}, {"GOODS_NM", "商品"},
                            {"SI_NUKI_PRC", qlonglong(600) * 10000}, {"SI_KOMI_PRC", qlonglong(660) * 10000},
                            {"JI_STOCK_SU", qlonglong(100) * 10000}, {"KND_SI_KAZEI", g % kTwin == kOther ? 0 : 1}});
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", g}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(100) * 10000}});
            Row("QB_GODSAMNT", {{"GOODS_SEQ", g}, {"PROC_YM", ym}, {"STOCK_GAK_NUKI", 60000}, {"STOCK_GAK_KOMI", 66000}});
        }
    }
    // The later month already has a later purchase: its last price stays.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = 20240601, SI_LAST_PRC_NUKI = 7000000, "
                                   "SI_LAST_PRC_KOMI = 7700000, KND_SI_LAST_CMTX = 1 WHERE PROC_YM = 202406"));
    struct TLine {
        int Goods, Type, Qty, Price, Shift;
    };
    const TLine lines[] = {
        {kGoods, 601, 3, 1000, 1}, {kOther, 601, 2, 500, 2}, {kGoods, 601, 4, 1200, 2}, {kGoods, 620, 1, 1200, 1},
        {kOther, 601, 5, 0, 1},    {kOther, 601, 1, 800, 1}, {kGoods, 601, 2, 900, 1},
    };
    // One credit purchase of Lines on goods + Offset, stored; its id.
    auto store = [&](const std::vector<TLine>& Lines, int Offset) {
        M->ClearSlipList();
        AddSlip(6, {});
        TSlip_Rec S = M->GetSlipRec(0);
        Currency total;
        for (const TLine& l : Lines) {
            TMeisai_Rec L{};
            L.MEISAI_NO = S.Meisai_List->Count() + 1;
            L.TRADE_TYPE = l.Type;
            L.GOODS_SEQ = l.Goods + Offset;
            L.GOODS_GR = 999;
            L.KND_CMTX_SHIFT = l.Shift;
            L.CMTX_RIT = Currency(10);
            L.QB_WTAX = 1;
            const int sign = l.Type == 620 ? -1 : 1;
            L.TRD_SU = Currency(l.Qty);
            L.TRD_PRC1 = Currency(l.Price);
            L.TRD_GAK = Currency(sign * l.Qty * l.Price);
            L.CMTX_GAK = Currency(sign * l.Qty * l.Price / 10);
            L.KW_TRD_GAK = L.TRD_GAK + L.CMTX_GAK;
            L.KW_CMTX_GAK = L.CMTX_GAK;
            MeisaiList_Add(S.Meisai_List, L);
            total += L.KW_TRD_GAK;
        }
        S.TRD_GAK = S.KW_TRD_GAK = total;
        M->UpdateSlipRec(0, S);
        EXPECT_TRUE(StoreNew());
        return StoredId(6);
    };
    // The goods' rows of goods + Offset, keyed by goods.
    auto rows = [&](int Offset) {
        const struct {
            const char* Table;
            const char* Columns;
        } tables[] = {
            {"QB_SOKOAMNT", "SOKO_CD, PROC_YM, SI_SOU_SU, SI_MO_SU, JISOKO_NYU_SU, JISOKO_SYU_SU, STOCK_SU"},
            {"QB_GODSAMNT", "PROC_YM, SI_LAST_YMD, KND_SI_LAST_CMTX, SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI, STOCK_GAK_NUKI, "
                            "STOCK_GAK_KOMI"},
            {"QB_GODSMSTR", "SI_NUKI_PRC, SI_KOMI_PRC, JI_STOCK_SU"},
            {"QB_MOTHAMNT", "PROC_YM, JUN_SU, JUN_GAK, NM_GAK, NE_GAK, MO_GAK, MO_SU"},
            {"QB_CSTMTRAD", "TRD_YMD, TRD_TTL_GAK, TRD_TTL_CNT, TRD_GAK10, TRD_CNT10"},
        };
        QStringList out;
        for (const auto& t : tables) {
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT GOODS_SEQ, %1 FROM %2 WHERE GOODS_SEQ IN (:A, :B) ORDER BY 1, 2")
                               .arg(QString::fromLatin1(t.Columns), QString::fromLatin1(t.Table)));
            Q.ParamByName(QStringLiteral("A"))->SetAsInteger(kGoods + Offset);
            Q.ParamByName(QStringLiteral("B"))->SetAsInteger(kOther + Offset);
            Q.Open();
            for (; !Q.Eof(); Q.Next()) {
                QStringList v{QString::fromLatin1(t.Table), QString::number(Q.Fields(0)->GetAsInteger() - Offset)};
                for (int i = 1; i < Q.FieldCount(); ++i)
                    v << QString::number(Q.Fields(i)->GetAsFloat(), 'f', 4);
                out << v.join(',');
            }
        }
        return out;
    };
    for (int knd : {2, 1}) {
        SCOPED_TRACE(knd);
        Ctrl("KND_STOCK_PRC", knd);
        const QStringList before = rows(0);
        ASSERT_EQ(before, rows(kTwin));
        const QString slip = store({std::begin(lines), std::end(lines)}, 0);
        QStringList single;
        for (const TLine& l : lines)
            single << store({l}, kTwin);
        const QStringList stored = rows(0);
        EXPECT_NE(stored, before);
        EXPECT_EQ(stored, rows(kTwin));
        if (knd == 2) {
            // The last purchase of each goods sets its prices: 900 + 10 % for
            // goods 7; goods 8 keeps the price with tax of line 2 (500) when
            // line 6 brings 800 without tax; the month with a later
            // purchase keeps its last price.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_NUKI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 7")), 900.0 * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_KOMI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 7")), 990.0 * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_NUKI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 8")), 800.0 * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_KOMI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 8")), 500.0 * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_LAST_PRC_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = "
                                            "202405")),
                      900.0 * 10000);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_LAST_PRC_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = "
                                            "202406")),
                      700.0 * 10000);
        }
        // Deleting the slip and the one-line slips.
        ReadBack(slip, 6);
        {
            TDMQBRNSLIP F;
            ASSERT_TRUE(F.ExecuteDL(M));
        }
        for (const QString& id : single) {
            ReadBack(id, 6);
            TDMQBRNSLIP F;
            ASSERT_TRUE(F.ExecuteDL(M));
        }
        EXPECT_EQ(rows(0), rows(kTwin));
    }
}

// A correction of a slip whose lines repeat one goods, to lines that
// repeat it again at other quantities and prices, leaves every total, the
// goods' stock and prices exactly as deleting the old slip and storing the
// new one would; deleting the corrected slip then matches deleting the new
// one. Sales and credit purchases, with the stock value at the master's
// prices and at the month's last purchase prices.
TEST_F(RnSlipPosting, CorrectionOfRepeatedGoodsMatchesDeleteAndStore)
{
    struct TLine {
        int Qty, Price;
    };
    const std::vector<TLine> oldLines{{3, 1000}, {2, 1000}};
    const std::vector<TLine> newLines{{4, 1100}, {1, 900}, {2, 1250}};
    // The slip's lines become Lines (one goods, tax outside).
    auto setLines = [](TSlip_Rec& S, const std::vector<TLine>& Lines) {
        const int type = S.KND_DENPYO_INP == 2 ? 201 : 601;
        MeisaiList_Clear(S.Meisai_List);
        Currency total;
        for (const TLine& l : Lines) {
            TMeisai_Rec L{};
            L.MEISAI_NO = S.Meisai_List->Count() + 1;
            L.TRADE_TYPE = type;
            L.GOODS_SEQ = kGoods;
            L.GOODS_GR = 999;
            L.KND_CMTX_SHIFT = 1;
            L.CMTX_RIT = Currency(10);
            L.QB_WTAX = 1;
            L.TRD_SU = Currency(l.Qty);
            L.TRD_PRC1 = Currency(l.Price);
            L.TRD_GAK = Currency(l.Qty * l.Price);
            L.CMTX_GAK = Currency(l.Qty * l.Price / 10);
            L.KW_TRD_GAK = L.TRD_GAK + L.CMTX_GAK;
            L.KW_CMTX_GAK = L.CMTX_GAK;
            L.ARARI_GAK = Currency(l.Qty * 100);
            MeisaiList_Add(S.Meisai_List, L);
            total += L.KW_TRD_GAK;
        }
        S.TRD_GAK = S.KW_TRD_GAK = total;
    };
    auto storeNew = [&](int Kind, const std::vector<TLine>& Lines) {
        M->ClearSlipList();
        AddSlip(Kind, {});
        TSlip_Rec S = M->GetSlipRec(0);
        setLines(S, Lines);
        M->UpdateSlipRec(0, S);
        EXPECT_TRUE(StoreNew());
        return StoredId(Kind);
    };
    auto remove = [&](const QString& Id, int Kind) {
        ReadBack(Id, Kind);
        TDMQBRNSLIP F;
        EXPECT_TRUE(F.ExecuteDL(M));
    };
    // The totals with the goods row's prices, stock and last trade date and
    // the months' last purchase prices; the payment plan's rows without the
    // slip's number (a slip stored afresh has another one).
    auto state = [&] {
        QMap<QString, QString> r;
        const QMap<QString, QString> totals = Totals();
        for (auto it = totals.begin(); it != totals.end(); ++it) {
            QString key = it.key();
            if (key.startsWith(QLatin1String("QB_AGMEISAI|"))) {
                QStringList k = key.split(QLatin1Char(','));
                k[2] = QStringLiteral("*");
                key = k.join(QLatin1Char(','));
            }
            r[key] = r.contains(key) ? r[key] + QLatin1Char(';') + it.value() : it.value();
        }
        TFDQuery Q;
        Q.Connection = Conn();
        Q.SQL->SetText(QStringLiteral("SELECT 'M', SI_NUKI_PRC, SI_KOMI_PRC, JI_STOCK_SU, LAST_TRADE_YMD FROM QB_GODSMSTR "
                                      "WHERE GOODS_SEQ = 7 UNION ALL SELECT PROC_YM, SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI, "
                                      "SI_LAST_YMD, KND_SI_LAST_CMTX FROM QB_GODSAMNT WHERE GOODS_SEQ = 7"));
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            r.insert(QStringLiteral("goods|") + Q.Fields(0)->GetAsString(),
                     QStringLiteral("%1,%2,%3,%4")
                         .arg(Q.Fields(1)->GetAsString(), Q.Fields(2)->GetAsString(), Q.Fields(3)->GetAsString(),
                              Q.Fields(4)->GetAsString()));
        return r;
    };
    for (int knd : {1, 2}) {
        Ctrl("KND_STOCK_PRC", knd);
        for (int kind : {2, 6}) {
            SCOPED_TRACE(QStringLiteral("stock price %1, kind %2").arg(knd).arg(kind).toStdString());
            // The new lines stored as a slip of their own, then deleted.
            remove(storeNew(kind, newLines), kind);
            const auto deleted = state();
            remove(storeNew(kind, newLines), kind);
            ASSERT_EQ(state(), deleted); // the twice-run sequence settles
            storeNew(kind, newLines);
            const auto stored = state();
            remove(StoredId(kind), kind);

            // The old lines stored, then corrected to the new ones.
            storeNew(kind, oldLines);
            ReadBack(StoredId(kind), kind);
            TSlip_Rec S = M->GetSlipRec(0);
            setLines(S, newLines);
            M->UpdateSlipRec(0, S);
            {
                TDMQBRNSLIP F;
                ASSERT_TRUE(F.ExecuteCR(M));
            }
            const auto corrected = state();
            EXPECT_EQ(corrected.size(), stored.size());
            for (auto it = stored.begin(); it != stored.end(); ++it)
                EXPECT_EQ(corrected.value(it.key()), it.value()) << it.key().toStdString();
            remove(FixedToStr(M->GetSlipRec(0).DENPYO_ID), kind);
            const auto after = state();
            for (auto it = deleted.begin(); it != deleted.end(); ++it)
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(after.size(), deleted.size());
        }
    }
}

TEST_F(RnSlipPosting, CreditSaleMovesBalancesStockAndBucket)
{
    AddSlip(2, {4});
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 4400);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT URK_TOU_ZAN FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202406")), 4400);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_URK_SOU_GAK FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202404")), 4000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_URK_SOU_SOTO_GAK FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202404")), 400);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND PROC_YMD = 20240531")), 4400);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_GAK FROM QB_DAYLAMNT WHERE PROC_YMD = 20240415")), 4000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ARARI_GAK FROM QB_CPNYAMNT WHERE PROC_YM = 202404")), 1600);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_CNT10 FROM QB_CSTMTRAD WHERE IS_TOKUISAKI = 1")), 1);
    EXPECT_EQ(Stock(202404), 96);
    // Stock value at the goods master's... last purchase price of the month
    // (none yet): 0; the goods master's current stock follows.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = 7")), 96.0 * 10000);
    ASSERT_EQ(M->RN_URIDList->Count(), 1);
    EXPECT_EQ(M->RN_URIDList->Strings(0), QStringLiteral("000000000000001"));
}

// A correction posts the version as read with -1 and the corrected one
// with +1: stock and balances move by the difference only.
TEST_F(RnSlipPosting, CorrectionMovesByTheDifference)
{
    for (int kind : {2, 6}) {
        SCOPED_TRACE(kind);
        M->ClearSlipList();
        AddSlip(kind, {5});
        ASSERT_TRUE(StoreNew());
        const qint64 stock0 = Stock(202405);
        const QString zanSql = kind == 2 ? QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")
                                         : QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 2");
        const double zan0 = Scalar(zanSql);
        ReadBack(StoredId(kind), kind);
        TSlip_Rec S = M->GetSlipRec(0);
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 0);
        L.TRD_SU = Currency(8);
        L.TRD_GAK = Currency(8000);
        L.CMTX_GAK = Currency(800);
        L.KW_TRD_GAK = Currency(8800);
        L.KW_CMTX_GAK = Currency(800);
        MeisaiList_Update(S.Meisai_List, 0, L);
        S.TRD_GAK = Currency(8800);
        S.RCV_PAY_YOTEI_YMD = 20240630; // the due date changed too
        M->UpdateSlipRec(0, S);
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteCR(M));
        EXPECT_EQ(Stock(202405), kind == 2 ? stock0 - 3 : stock0 + 3);
        EXPECT_EQ(Scalar(zanSql), zan0 + 3300);
        const int side = kind == 2 ? 1 : 0;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :T AND PROC_YMD = 20240531"), {side}), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :T AND PROC_YMD = 20240630"), {side}), 8800);
        // The version as read stays as a row of its own under a fresh id.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kind == 2 ? "QB_URDENPYO" : "QB_SIDENPYO")), 2);
        // Clean up for the next kind: delete the corrected slip.
        ReadBack(FixedToStr(M->GetSlipRec(0).DENPYO_ID), kind);
        TDMQBRNSLIP D;
        ASSERT_TRUE(D.ExecuteDL(M));
    }
}

// Mend: the stored lines go with the slip's id even when the corrected slip
// has no lines any more.
TEST_F(RnSlipPosting, CorrectionWithoutLinesDeletesTheOldLines)
{
    AddSlip(1, {1, 2});
    ASSERT_TRUE(StoreNew());
    const QString id = StoredId(1);
    ReadBack(id, 1);
    TSlip_Rec S = M->GetSlipRec(0);
    MeisaiList_Clear(S.Meisai_List);
    S.TRD_GAK = Currency();
    M->UpdateSlipRec(0, S);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteCR(M));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI WHERE DENPYO_ID = :I"), {id}), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), 2); // the kept version's lines
    EXPECT_EQ(Stock(202404), 100);
}

// Mend: a typed six-digit number never moves the last-number counter back.
TEST_F(RnSlipPosting, TypedSlipNumberNeverMovesTheCounterBack)
{
    Ctrl("KND_UR_SLIPNO", 1);
    Ctrl("UR_SLIPNO", QStringLiteral("000500"));
    const struct {
        const char* Typed;
        const char* Expected;
    } cases[] = {{"000100", "000500"}, {"000600", "000600"}, {"12345", "000600"}, {"00070A", "000600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        M->ClearSlipList();
        AddSlip(1, {1});
        TSlip_Rec S = M->GetSlipRec(0);
        StrToFixed(S.SLIP_NO, 6, QString::fromLatin1(c.Typed));
        M->UpdateSlipRec(0, S);
        ASSERT_TRUE(StoreNew());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_SLIPNO FROM QB_CTRLINFO")).toString(),
                  QString::fromLatin1(c.Expected));
    }
}

// The server edition numbers untyped slips inside the store from the
// counter as the store's transaction reads it, even when the model read
// the control row earlier and another workstation has taken numbers since:
// the slips of one store follow each other and the counter ends at the last.
TEST_F(RnSlipPosting, ServerEditionNumbersSlipsFromTheCounterInsideTheStore)
{
    TLK_EXEINFO.Edition = 4;
    Ctrl("KND_UR_SLIPNO", 1);
    Ctrl("UR_SLIPNO", QStringLiteral("000500"));
    EXPECT_EQ(M->GetLastSlipNo(1), QStringLiteral("000500"));
    Ctrl("UR_SLIPNO", QStringLiteral("000700")); // another workstation
    AddSlip(2, {1});
    AddSlip(2, {2});
    ASSERT_TRUE(StoreNew());
    TFDQuery Q;
    Q.Connection = Conn();
    Q.SQL->SetText(QStringLiteral("SELECT SLIP_NO FROM QB_URDENPYO ORDER BY DENPYO_SEQ"));
    Q.Open();
    QStringList numbers;
    for (; !Q.Eof(); Q.Next())
        numbers << Q.Fields(0)->GetAsString().trimmed();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("000701"), QStringLiteral("000702")}));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_SLIPNO FROM QB_CTRLINFO")).toString(), QStringLiteral("000702"));
}

// A sale marks its month's reports for a reprint: a printed mark (2, 4)
// becomes its reprint mark (1, 3) and a printed trend mark (2) becomes 1;
// every other mark stays as it is.
TEST_F(RnSlipPosting, SaleMarksTheMonthReportsForReprint)
{
    const struct {
        int Geppo, Suii, GeppoAfter, SuiiAfter;
    } cases[] = {{0, 0, 0, 0}, {2, 2, 1, 1}, {4, 0, 3, 0}, {1, 2, 1, 1}, {3, 1, 3, 1}, {2, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Geppo << "," << c.Suii);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :G, KND_PRT_SUII = :U"), {c.Geppo, c.Suii});
        M->ClearSlipList();
        AddSlip(2, {1});
        ASSERT_TRUE(StoreNew());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = 202404")), c.GeppoAfter);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_SUII FROM QB_MOSINFO WHERE PROC_YM = 202404")), c.SuiiAfter);
        // Other months keep their marks.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = 202405")), c.Geppo);
    }
}

// The pending date of the accounting link only goes down, in one statement.
TEST_F(RnSlipPosting, PendingAccountingDateTakesTheEarliest)
{
    const struct {
        int Stored, Trd, KwCnv, Expected;
    } cases[] = {{20240420, 20240415, 0, 20240415}, {20240410, 20240415, 0, 20240410},
                 {0, 20240415, 0, 20240415},        {20240420, 20240415, 3, 20240420}};
    for (const auto& c : cases) {
        Ctrl("KW_TAIRYU_YMD", c.Stored);
        M->ClearSlipList();
        AddSlip(1, {1}, 0, c.Trd);
        TSlip_Rec S = M->GetSlipRec(0);
        S.KND_KW_CNV = c.KwCnv;
        M->UpdateSlipRec(0, S);
        ASSERT_TRUE(StoreNew());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KW_TAIRYU_YMD FROM QB_CTRLINFO")), c.Expected);
    }
}

// A purchase's payment plan: the due-date bucket with its split and the
// slip's due-date row.
TEST_F(RnSlipPosting, CreditPurchaseBuildsItsPaymentPlan)
{
    AddSlip(6, {10}); // 11,000 due on 31 May
    ASSERT_TRUE(StoreNew());
    TFDQuery Q;
    Q.Connection = Conn();
    Q.SQL->SetText(QStringLiteral("SELECT PROC_YM, TRD_GAK, CASH_GAK + YOKIN_GAK + WITHDROW_GAK + DRFT_GAK, UPD_SEQNO FROM "
                                  "QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND CSTM_CD = 2 AND IS_KAISHU = 0 AND PROC_YMD = 20240531"));
    Q.Open();
    ASSERT_FALSE(Q.Eof());
    EXPECT_EQ(Q.Fields(0)->GetAsInteger(), 202405);
    EXPECT_EQ(Q.Fields(1)->GetAsFloat(), 11000);
    EXPECT_EQ(Q.Fields(2)->GetAsFloat(), 11000);
    Q.Close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT YOTEI_GAK FROM QB_AGMEISAI WHERE CSTM_CD = 2 AND YOTEI_YMD = 20240531 AND IS_MINUS = 0")),
              11000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KAK_TOU_ZAN FROM QB_SIREAMNT WHERE CSTM_CD = 2 AND PROC_YM = 202406")), 11000);
    // Last purchase price of the month: 1,000 without tax, 1,100 with.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SI_LAST_PRC_KOMI FROM QB_GODSAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = 202404")),
              1100.0 * 10000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = 202404")),
              110.0 * 1000);
    // An approved bucket loses its approval when a slip changes it.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET IS_ADMIT = 1, ADMIT_USER_ID = 'BOSS'"));
    M->ClearSlipList();
    AddSlip(6, {1});
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), 12100);
}

// A credit purchase of 0 (free goods) still has its bucket under its due
// date: made when missing, and an approved one loses its approval.
TEST_F(RnSlipPosting, ACreditPurchaseOfNothingTouchesItsBucket)
{
    AddSlip(6, {0});
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE CSTM_CD = 2 AND YOTEI_YMD = 20240531")), 1);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET IS_ADMIT = 1, ADMIT_USER_ID = 'BOSS'"));
    const double seq = Scalar(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531"));
    M->ClearSlipList();
    AddSlip(6, {0});
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND PROC_YMD = 20240531")), seq + 1);
}

// The goods' current stock and the months' stock values count the
// warehouses marked as stock (here the collecting one and warehouse 1, not
// warehouse 2), whatever history the goods has, after stores, corrections
// and deletions of sales and purchases: compared with the sum of the rows
// as the engine adds them. Goods 8 has no month row in June (its current
// stock is summed by the engine, not taken from the month read) and a
// discount line moves no stock of goods 9 (it still follows).
TEST_F(RnSlipPosting, CurrentStockAndStockValueCountTheStockWarehouses)
{
    Ctrl("KND_STOCK_PRC", 1); // the value at the master's prices
    Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "本店"}, {"KND_SOKO", 1}});
    Row("QB_SOKOMSTR", {{"SOKO_CD", 2}, {"SOKO_NM", "預り"}, {"KND_SOKO", 0}});
    for (int g : {8, 9}) {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", g}, {"GOODS_CD", QStringLiteral("G%1").arg(g)}, {"GOODS_NM", "商品"},
                            {"SI_NUKI_PRC", qlonglong(500) * 10000}, {"SI_KOMI_PRC", qlonglong(550) * 10000}});
        for (int ym : {202404, 202405, 202406})
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", g}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(50) * 10000}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", g}, {"PROC_YM", 202404}});
        if (g == 9)
            for (int ym : {202405, 202406})
                Row("QB_GODSAMNT", {{"GOODS_SEQ", g}, {"PROC_YM", ym}});
    }
    // A year of history in warehouses 1 and 2, and the collecting one's.
    for (int g : {kGoods, 8, 9})
        for (int ym = 202307; ym <= 202406; ym = ym % 100 == 12 ? ym + 89 : ym + 1) {
            // A stock of its own in each month (the month number).
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", g}, {"SOKO_CD", 1}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(ym % 100) * 10000}});
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", g}, {"SOKO_CD", 2}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(11) * 10000}});
            if (ym < 202404)
                Row("QB_SOKOAMNT", {{"GOODS_SEQ", g}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(3) * 10000}});
        }
    // The counted stock of a goods and month as the rows add up.
    const auto counted = [this](int Goods, int Ym) {
        return Scalar(QStringLiteral("SELECT COALESCE(SUM(A.STOCK_SU), 0) FROM QB_SOKOAMNT A JOIN QB_SOKOMSTR S ON "
                                     "S.SOKO_CD = A.SOKO_CD WHERE S.KND_SOKO = 1 AND A.GOODS_SEQ = :G AND A.PROC_YM = :M"),
                      {Goods, Ym});
    };
    // The values as stored agree with the counted stock to begin with.
    for (int g : {kGoods, 8, 9})
        for (int ym : {202404, 202405, 202406})
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET STOCK_GAK_NUKI = :V WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
                            {counted(g, ym) / 10000 * (g == kGoods ? 600 : 500), g, ym});
    const auto check = [&](const char* Step) {
        SCOPED_TRACE(Step);
        for (int g : {kGoods, 8, 9}) {
            SCOPED_TRACE(g);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), {g}), counted(g, 202406));
            EXPECT_EQ(DMQB_MASTER->Get_StockSu(g, 202406).Raw(), qint64(counted(g, 202406)));
            const double nuki = g == kGoods ? 600 : 500;
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT PROC_YM, STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G"));
            Q.ParamByName(QStringLiteral("G"))->SetAsInteger(g);
            for (Q.Open(); !Q.Eof(); Q.Next())
                EXPECT_EQ(Q.Fields(1)->GetAsFloat(), counted(g, Q.Fields(0)->GetAsInteger()) / 10000 * nuki)
                    << Q.Fields(0)->GetAsInteger();
        }
    };
    // One slip of each side: goods 7 twice, goods 8, and goods 9 on a line
    // of the slip's first goods line's kind or a discount (sales).
    const struct {
        int Kind, NinthType;
    } cases[] = {{2, 210}, {6, 601}, {1, 101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        M->ClearSlipList();
        AddSlip(c.Kind, {3, 2, 4, 1});
        TSlip_Rec S = M->GetSlipRec(0);
        for (int i : {2, 3}) {
            TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
            L.GOODS_SEQ = i == 2 ? 8 : 9;
            if (i == 3)
                L.TRADE_TYPE = c.NinthType;
            MeisaiList_Update(S.Meisai_List, i, L);
        }
        M->UpdateSlipRec(0, S);
        ASSERT_TRUE(StoreNew());
        check("stored");
        ReadBack(StoredId(c.Kind), c.Kind);
        S = M->GetSlipRec(0);
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 2);
        L.TRD_SU = Currency(9);
        MeisaiList_Update(S.Meisai_List, 2, L);
        M->UpdateSlipRec(0, S);
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteCR(M));
        check("corrected");
        ReadBack(FixedToStr(M->GetSlipRec(0).DENPYO_ID), c.Kind);
        TDMQBRNSLIP D;
        ASSERT_TRUE(D.ExecuteDL(M));
        check("deleted");
    }
}

// The stock value follows every month from the trade month on while the
// goods has a month row; the first month without one ends the run (the
// months after it keep their value).
TEST_F(RnSlipPosting, StockValueRunsUntilTheFirstMonthWithoutARow)
{
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "gap in May" : "no gap");
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET STOCK_GAK_NUKI = 60000"));
        if (gap)
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_GODSAMNT WHERE PROC_YM = 202405"));
        M->ClearSlipList();
        AddSlip(6, {10});
        ASSERT_TRUE(StoreNew());
        const QString sql = QStringLiteral("SELECT STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = :M");
        const double april = Scalar(sql, {202404});
        EXPECT_NE(april, 60000);
        EXPECT_EQ(Scalar(sql, {202406}), gap ? 60000 : april);
    }
}

// The months of a store's goods are found by the goods' keys and sorted:
// the engine does not walk the key's index in order through every goods'
// months of the company (a store then costs by the company's goods and
// years).
TEST_F(RnSlipPosting, StockMonthsAreReadByTheirGoodsNotAlongTheWholeIndex)
{
    QVariantList goods{7, 8, 9};
    const QString in = FDInMarkers(QStringLiteral("G"), goods);
    for (const bool master : {false, true}) {
        SCOPED_TRACE(master ? "with master prices" : "without");
        QString sql = TDMQBRNSLIPPost::StockMonthsSql(in, true, master);
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z0-9_]+")), QStringLiteral("?"));
        const QString plan = EnginePlan(*Conn(), sql);
        EXPECT_TRUE(plan.contains(QLatin1String("SORT (")) && plan.contains(QLatin1String("M INDEX (PK_QB_GODSAMNT")))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("ORDER PK_QB_GODSAMNT"))) << plan.toStdString();
    }
}

// Every row of the stock, stock value, goods, analysis and history tables
// after a run of sales and purchases over three months and three warehouses
// (the collecting one, an own one, a custody one), with warehouse lines,
// custody, a correction and a deletion, where rows of a month after the
// open ones already exist: the values the posting has always left there.
TEST_F(RnSlipPosting, StockRowsAfterASeriesOfSlips)
{
    Ctrl("KND_STOCK_PRC", 2); // the value at the month's last purchase prices
    Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "本店"}, {"KND_SOKO", 1}});
    Row("QB_SOKOMSTR", {{"SOKO_CD", 2}, {"SOKO_NM", "預り"}, {"KND_SOKO", 2}});
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 8}, {"GOODS_CD", "G8"}, {"GOODS_NM", "商品"},
                        {"SI_NUKI_PRC", qlonglong(500) * 10000}, {"SI_KOMI_PRC", qlonglong(550) * 10000}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_PRC_NUKI = 5900000, SI_LAST_PRC_KOMI = 6490000"));
    const struct {
        int Goods, Soko, Stock;
    } stock[] = {{kGoods, 1, 20}, {8, kSoko, 50}, {8, 1, 10}, {8, 2, 5}};
    for (const auto& s : stock)
        for (int ym : {202404, 202405, 202406})
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", s.Goods}, {"SOKO_CD", s.Soko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(s.Stock) * 10000}});
    for (int ym : {202404, 202405, 202406})
        Row("QB_GODSAMNT", {{"GOODS_SEQ", 8}, {"PROC_YM", ym}, {"SI_LAST_PRC_NUKI", 4800000}, {"SI_LAST_PRC_KOMI", 5280000}});
    // July, after the open months, already has rows of goods 7.
    Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", 1}, {"PROC_YM", 202407}, {"STOCK_SU", qlonglong(20) * 10000}});
    Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", kSoko}, {"PROC_YM", 202407}, {"STOCK_SU", qlonglong(100) * 10000}});
    Row("QB_GODSAMNT", {{"GOODS_SEQ", kGoods}, {"PROC_YM", 202407}, {"SI_LAST_PRC_NUKI", 5900000}, {"SI_LAST_PRC_KOMI", 6490000}});

    // Changes line Line of the model's last slip.
    const auto edit = [this](int Line, const std::function<void(TMeisai_Rec&)>& Change) {
        TSlip_Rec S = M->GetSlipRec(M->GetSlipCount() - 1);
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, Line);
        Change(L);
        MeisaiList_Update(S.Meisai_List, Line, L);
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    };
    // Line Line takes goods Goods and, with Parts, its warehouse lines
    // (from, to, quantity) in place of the collecting one.
    struct TPart {
        int Fri, Uke, Qty;
    };
    const auto line = [&](int Line, int Goods, std::initializer_list<TPart> Parts) {
        edit(Line, [&](TMeisai_Rec& L) {
            L.GOODS_SEQ = Goods;
            int n = 0;
            for (const TPart& p : Parts) {
                TSokoMeisai_Rec K{};
                K.MEISAI_NO = L.MEISAI_NO;
                K.SOKO_MEISAI_NO = ++n;
                K.FRI_SOKO_CD = K.DSP_FRI_SOKO_CD = p.Fri;
                K.UKE_SOKO_CD = K.DSP_UKE_SOKO_CD = p.Uke;
                K.TRD_SU = Currency(p.Qty);
                L.Soko_List->Add(&K);
            }
        });
    };
    const auto dump = [this] {
        QStringList out;
        const char* const sql[] = {
            "SELECT * FROM QB_SOKOAMNT ORDER BY GOODS_SEQ, SOKO_CD, PROC_YM",
            "SELECT * FROM QB_GODSAMNT ORDER BY GOODS_SEQ, PROC_YM",
            "SELECT GOODS_SEQ, JI_STOCK_SU, SI_NUKI_PRC, SI_KOMI_PRC, LAST_TRADE_YMD FROM QB_GODSMSTR ORDER BY GOODS_SEQ",
            "SELECT * FROM QB_MOTHAMNT ORDER BY IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, GOODS_GR, PROC_YM",
            "SELECT IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_GAK, TRD_TTL_CNT, TRD_GAK10, TRD_CNT10, TRD_GAK11, "
            "TRD_CNT11, TRD_GAK12, TRD_CNT12 FROM QB_CSTMTRAD ORDER BY IS_TOKUISAKI, CSTM_CD, GOODS_SEQ"};
        for (const char* s : sql) {
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QString::fromLatin1(s));
            for (Q.Open(); !Q.Eof(); Q.Next()) {
                QStringList v{QString::fromLatin1(s).section(QLatin1String(" FROM "), 1).section(QLatin1Char(' '), 0, 0)};
                for (int i = 0; i < Q.FieldCount(); ++i)
                    v << QString::number(Q.Fields(i)->GetAsFloat(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
                out << v.join(QLatin1Char('|'));
            }
        }
        return out;
    };
    const auto expect = [&](const char* Step, const QStringList& Want) {
        SCOPED_TRACE(Step);
        const QStringList got = dump();
        EXPECT_TRUE(got == Want) << "\"" << got.join(QStringLiteral("\",\n\"")).toStdString() << "\"";
    };

    // 1. A credit sale in April: goods 7 from the own warehouse and the
    // collecting one, goods 8 from the collecting one and from custody.
    M->ClearSlipList();
    AddSlip(2, {3, 2, 4});
    line(0, kGoods, {{1, 0, 2}, {kSoko, 0, 1}});
    line(1, 8, {});
    line(2, 8, {{2, 0, 4}});
    ASSERT_TRUE(StoreNew());
    const QString sale = StoredId(2);
    // 2. A credit purchase in May into the own warehouse, goods 8 held at
    // the supplier (custody).
    M->ClearSlipList();
    AddSlip(6, {5, 4}, 20240630, 20240520);
    line(0, kGoods, {{0, 1, 5}});
    line(1, 8, {{2, 1, 4}});
    {
        TSlip_Rec S = M->GetSlipRec(0);
        S.AZU_SOKO_CD = S.DSP_AZU_SOKO_CD = 2;
        M->UpdateSlipRec(0, S);
    }
    ASSERT_TRUE(StoreNew());
    const QString purchase = StoredId(6);
    // 3. A cash sale in June, the last open month (July's rows follow).
    M->ClearSlipList();
    AddSlip(1, {6}, 0, 20240610);
    ASSERT_TRUE(StoreNew());
    expect("three slips", {
        "QB_SOKOAMNT|7|1|202404|20000|0|0|0|0|0|0|0|0|0|0|0|0|180000",
        "QB_SOKOAMNT|7|1|202405|0|0|50000|0|0|0|0|0|0|0|0|0|0|230000",
        "QB_SOKOAMNT|7|1|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|230000",
        "QB_SOKOAMNT|7|1|202407|0|0|0|0|0|0|0|0|0|0|0|0|0|230000",
        "QB_SOKOAMNT|7|999999|202404|10000|0|0|0|0|0|0|0|0|0|0|0|0|990000",
        "QB_SOKOAMNT|7|999999|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|990000",
        "QB_SOKOAMNT|7|999999|202406|60000|0|0|0|0|0|0|0|0|0|0|0|0|930000",
        "QB_SOKOAMNT|7|999999|202407|0|0|0|0|0|0|0|0|0|0|0|0|0|930000",
        "QB_SOKOAMNT|8|1|202404|0|0|0|0|0|0|0|0|0|0|0|0|0|100000",
        "QB_SOKOAMNT|8|1|202405|0|0|40000|0|0|0|0|0|0|0|0|0|0|140000",
        "QB_SOKOAMNT|8|1|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|140000",
        "QB_SOKOAMNT|8|2|202404|40000|0|0|0|0|0|0|0|0|0|0|0|0|10000",
        "QB_SOKOAMNT|8|2|202405|0|0|0|0|0|0|0|0|0|40000|0|0|0|-30000",
        "QB_SOKOAMNT|8|2|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|-30000",
        "QB_SOKOAMNT|8|999999|202404|20000|0|0|0|0|0|0|0|0|0|0|0|0|480000",
        "QB_SOKOAMNT|8|999999|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|480000",
        "QB_SOKOAMNT|8|999999|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|480000",
        "QB_GODSAMNT|7|202404|0|0|5900000|6490000|69030|75933",
        "QB_GODSAMNT|7|202405|20240520|1|10000000|11000000|122000|134200",
        "QB_GODSAMNT|7|202406|20240520|1|10000000|11000000|116000|127600",
        "QB_GODSAMNT|7|202407|20240520|1|10000000|11000000|116000|127600",
        "QB_GODSAMNT|8|202404|0|0|4800000|5280000|27840|30624",
        "QB_GODSAMNT|8|202405|20240520|1|10000000|11000000|62000|68200",
        "QB_GODSAMNT|8|202406|20240520|1|10000000|11000000|62000|68200",
        "QB_GODSMSTR|7|1160000|10000000|11000000|20240610",
        "QB_GODSMSTR|8|620000|10000000|11000000|20240415",
        "QB_MOTHAMNT|0|2|999999|999|999|7|999|202405|50000|5000|0|0|0|0|0",
        "QB_MOTHAMNT|0|2|999999|999|999|8|999|202405|40000|4000|0|0|0|0|0",
        "QB_MOTHAMNT|1|1|999999|999|999|7|999|202404|30000|3000|0|0|0|0|1200",
        "QB_MOTHAMNT|1|1|999999|999|999|7|999|202406|60000|6000|0|0|0|0|2400",
        "QB_MOTHAMNT|1|1|999999|999|999|8|999|202404|60000|6000|0|0|0|0|2400",
        "QB_CSTMTRAD|0|2|7|20240520|5000|1|0|0|5000|1|0|0",
        "QB_CSTMTRAD|0|2|8|20240520|4000|1|0|0|4000|1|0|0",
        "QB_CSTMTRAD|1|1|7|20240610|9000|2|3000|1|0|0|6000|1",
        "QB_CSTMTRAD|1|1|8|20240415|6000|2|6000|2|0|0|0|0"});
    // 4. The April sale corrected: goods 8 from the collecting one 7.
    ReadBack(sale, 2);
    edit(1, [](TMeisai_Rec& L) {
        L.TRD_SU = Currency(7);
        L.TRD_GAK = Currency(7000);
    });
    {
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteCR(M));
    }
    // 5. The May purchase deleted.
    ReadBack(purchase, 6);
    {
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteDL(M));
    }
    // 6. A credit purchase of goods 8 in April at a new price.
    M->ClearSlipList();
    AddSlip(6, {2}, 20240531, 20240405);
    edit(0, [](TMeisai_Rec& L) {
        L.GOODS_SEQ = 8;
        L.TRD_PRC1 = Currency(450);
        L.TRD_GAK = Currency(900);
    });
    ASSERT_TRUE(StoreNew());
    expect("corrected, deleted, purchased", {
        "QB_SOKOAMNT|7|1|202404|20000|0|0|0|0|0|0|0|0|0|0|0|0|180000",
        "QB_SOKOAMNT|7|1|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|180000",
        "QB_SOKOAMNT|7|1|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|180000",
        "QB_SOKOAMNT|7|1|202407|0|0|0|0|0|0|0|0|0|0|0|0|0|180000",
        "QB_SOKOAMNT|7|999999|202404|10000|0|0|0|0|0|0|0|0|0|0|0|0|990000",
        "QB_SOKOAMNT|7|999999|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|990000",
        "QB_SOKOAMNT|7|999999|202406|60000|0|0|0|0|0|0|0|0|0|0|0|0|930000",
        "QB_SOKOAMNT|7|999999|202407|0|0|0|0|0|0|0|0|0|0|0|0|0|930000",
        "QB_SOKOAMNT|8|1|202404|0|0|0|0|0|0|0|0|0|0|0|0|0|100000",
        "QB_SOKOAMNT|8|1|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|100000",
        "QB_SOKOAMNT|8|1|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|100000",
        "QB_SOKOAMNT|8|2|202404|40000|0|0|0|0|0|0|0|0|0|0|0|0|10000",
        "QB_SOKOAMNT|8|2|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|10000",
        "QB_SOKOAMNT|8|2|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|10000",
        "QB_SOKOAMNT|8|999999|202404|70000|0|20000|0|0|0|0|0|0|0|0|0|0|450000",
        "QB_SOKOAMNT|8|999999|202405|0|0|0|0|0|0|0|0|0|0|0|0|0|450000",
        "QB_SOKOAMNT|8|999999|202406|0|0|0|0|0|0|0|0|0|0|0|0|0|450000",
        "QB_GODSAMNT|7|202404|0|0|5900000|6490000|69030|75933",
        "QB_GODSAMNT|7|202405|20240520|1|10000000|11000000|117000|128700",
        "QB_GODSAMNT|7|202406|20240520|1|10000000|11000000|111000|122100",
        "QB_GODSAMNT|7|202407|20240520|1|10000000|11000000|111000|122100",
        "QB_GODSAMNT|8|202404|20240405|1|4500000|4950000|24750|27225",
        "QB_GODSAMNT|8|202405|20240520|1|10000000|11000000|55000|60500",
        "QB_GODSAMNT|8|202406|20240520|1|10000000|11000000|55000|60500",
        "QB_GODSMSTR|7|1110000|10000000|11000000|20240610",
        "QB_GODSMSTR|8|550000|4500000|4950000|20240415",
        "QB_MOTHAMNT|0|2|999999|999|999|7|999|202405|0|0|0|0|0|0|0",
        "QB_MOTHAMNT|0|2|999999|999|999|8|999|202404|20000|2000|0|0|0|0|0",
        "QB_MOTHAMNT|0|2|999999|999|999|8|999|202405|0|0|0|0|0|0|0",
        "QB_MOTHAMNT|1|1|999999|999|999|7|999|202404|30000|3000|0|0|0|0|1200",
        "QB_MOTHAMNT|1|1|999999|999|999|7|999|202406|60000|6000|0|0|0|0|2400",
        "QB_MOTHAMNT|1|1|999999|999|999|8|999|202404|110000|6000|0|0|0|0|2400",
        "QB_CSTMTRAD|0|2|7|20240520|0|0|0|0|0|0|0|0",
        "QB_CSTMTRAD|0|2|8|20240520|2000|1|2000|1|0|0|0|0",
        "QB_CSTMTRAD|1|1|7|20240610|9000|2|3000|1|0|0|6000|1",
        "QB_CSTMTRAD|1|1|8|20240415|6000|2|6000|2|0|0|0|0"});
}
// Mend: a credit purchase without a due date posts no bucket under date 0.
TEST_F(RnSlipPosting, CreditPurchaseWithoutDueDatePostsNoBucket)
{
    AddSlip(6, {2}, 0);
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 2")), 2200);
}

// Mend: deleting a partly settled credit purchase takes back what each of
// its due-date rows holds; the touched row stays with its negative copy.
TEST_F(RnSlipPosting, DeletingAPartlySettledPurchaseReversesEveryDueDateRow)
{
    AddSlip(6, {10}); // 11,000 due on 31 May
    ASSERT_TRUE(StoreNew());
    const int seq = int(Scalar(QStringLiteral("SELECT DENPYO_SEQ FROM QB_SIDENPYO")));
    // Payment processing paid 6,000 by transfer (FB_SEQ) and put 5,000 off
    // to 30 June.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET YOTEI_GAK = 6000, FB_SEQ = 3 WHERE DENPYO_SEQ = :S"), {seq});
    Row("QB_AGMEISAI", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", 2}, {"DENPYO_SEQ", seq}, {"YOTEI_YMD", 20240630}, {"YOTEI_GAK", 5000}});
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = 6000, CASH_GAK = 6000"));
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", 2}, {"IS_KAISHU", 0}, {"PROC_YMD", 20240630}, {"PROC_YM", 202406},
                       {"TRD_GAK", 5000}, {"CASH_GAK", 5000}});
    ReadBack(StoredId(6), 6);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteDL(M));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE PROC_YMD = 20240531")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE PROC_YMD = 20240630")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE YOTEI_YMD = 20240630")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(YOTEI_GAK) FROM QB_AGMEISAI WHERE DENPYO_SEQ = :S"), {seq}), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE DENPYO_SEQ = :S AND IS_MINUS = 1"), {seq}), 1);
}

// A statement that fails rolls the whole store back: no slip row, no total,
// no lock row, and the call says so.
TEST_F(RnSlipPosting, FailedStatementLeavesNothing)
{
    AddSlip(2, {1});
    ASSERT_TRUE(StoreNew());
    const auto before = Totals();
    // The id counter points below a stored slip: the next head collides.
    Ctrl("LAST_UR_DENPYO_ID", QStringLiteral("000000000000000"));
    Ctrl("LAST_UR_DENPYO_SEQ", 5);
    M->ClearSlipList();
    AddSlip(2, {4});
    QStringList errors;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&](const QString& Msg) { errors << Msg; });
    EXPECT_FALSE(StoreNew());
    SetQBErrorBoxFunc(old);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(Totals(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE MENU_ID <> ''")), 0);
}

// A store takes its own writes to the control row (the numbers the screens
// read next: last date, slip numbers, ids, the pending accounting date, the
// master flag) into the cache without reading the row again: after every
// kind of store the cache holds the row as stored, except a column changed
// behind its back; a failed store leaves the cache as it was.
TEST_F(RnSlipPosting, StoreTakesItsControlRowNumbersIntoTheCache)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = 'X', IS_MASTER_UPDATE = 0"));
    const QString cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM"));
    ASSERT_NE(cat, QStringLiteral("X"));
    // Every column of the cache against the row as the database holds it.
    auto expectCacheIsRow = [&] {
        TFDQuery Q;
        Q.Connection = Conn();
        Q.SQL->SetText(QStringLiteral("SELECT * FROM QB_CTRLINFO WHERE REC_NO = 1"));
        Q.Open();
        ASSERT_FALSE(Q.Eof());
        for (int i = 0; i < Q.FieldCount(); ++i) {
            const QString name = Q.Fields(i)->GetFieldName();
            if (name == QLatin1String("CAT_NM"))
                EXPECT_EQ(DM_CTRLINFO->AsString(name), cat);
            else
                EXPECT_EQ(DM_CTRLINFO->AsString(name), Q.Fields(i)->GetAsString()) << name.toStdString();
        }
    };
    const struct {
        int Kind, Ymd;
        const char* SlipNo;
    } stores[] = {{2, 20240420, "000120"}, {6, 20240425, "000610"}, {1, 20240418, "000121"}, {5, 20240502, "000611"}};
    for (const auto& c : stores) {
        SCOPED_TRACE(c.Kind);
        M->ClearSlipList();
        AddSlip(c.Kind, {2}, 20240531, c.Ymd);
        TSlip_Rec S = M->GetSlipRec(0);
        StrToFixed(S.SLIP_NO, 6, QString::fromLatin1(c.SlipNo));
        S.KND_KW_CNV = 0;
        M->UpdateSlipRec(0, S);
        ASSERT_TRUE(StoreNew());
        expectCacheIsRow();
    }
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")), 20240502);
    EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("UR_SLIPNO")), QStringLiteral("000121"));
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("KW_TAIRYU_YMD")), 20240418);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 1);
    // The deletion of the last one.
    ReadBack(StoredId(5), 5);
    {
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteDL(M));
    }
    expectCacheIsRow();

    // A store that fails after its control-row writes leaves the cache.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Ctrl("CAT_NM", cat);
    const int last = DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"));
    M->ClearSlipList();
    AddSlip(2, {1}, 20240531, 20240520);
    TDMQBRNSLIP::SetSlipLogWriter([](const QString&, const QString&, int, const QString&, int) {
        throw Exception(QStringLiteral("log refused"));
    });
    M->FIsNeedLog = true;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([](const QString&) {});
    EXPECT_FALSE(StoreNew());
    SetQBErrorBoxFunc(old);
    M->FIsNeedLog = false;
    TDMQBRNSLIP::SetSlipLogWriter(nullptr);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")), last);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MASTER_UPDATE")), 0);
    expectCacheIsRow();
}

// Two workstations in edition 4: the second poster meets the partner held
// by another user and gets the question; No stores nothing, Yes after the
// other finished stores the slip.
TEST_F(RnSlipPosting, SecondPosterGetsTheLockQuestion)
{
    TLK_EXEINFO.Edition = 4;
    Ctrl("KW_TAIRYU_YMD", 20240501);
    TFDConnection other;
    other.Params->SetDatabase(DbPath());
    other.Open();
    TDMQB_LOCK otherLock;
    otherLock.SetConnection(&other);
    TLOCK_CSTM held;
    held.IS_TOKUISAKI = 0;
    held.CSTM_CD = kSire;
    SetLockText(held.COMPUTER_NM, QStringLiteral("PC02"));
    SetLockText(held.USER_ID, QStringLiteral("USER2"));
    SetLockText(held.LOCK_MENU, QStringLiteral("DENSIMN"));
    TLOCK_CSTM h2;
    ASSERT_TRUE(otherLock.LockCstm(held, h2));

    QStringList asked;
    bool answer = false;
    SetLockMessageFunc([&](TLockMessageKind, const QString& Msg) {
        asked << Msg;
        if (answer)
            otherLock.UnLockCstm(held); // the other user finished meanwhile
        return answer;
    });
    AddSlip(6, {3});
    EXPECT_FALSE(StoreNew());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("はユーザUSER2(PC02)が\n\r"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("再試行しますか？")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT")), 0);
    EXPECT_EQ(Stock(202404), 100);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KW_TAIRYU_YMD FROM QB_CTRLINFO")), 20240501);

    answer = true;
    EXPECT_TRUE(StoreNew());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_SIDENPYO")), 1);
    EXPECT_EQ(Stock(202404), 103);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KW_TAIRYU_YMD FROM QB_CTRLINFO")), 20240415);
    // The store's own lock rows are freed (left for its next store of the
    // partner) or gone with its commit.
    EXPECT_EQ(other.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE MENU_ID <> ''")).toInt(), 0);
    EXPECT_EQ(other.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE MENU_ID = ''")).toInt(), 1);
    EXPECT_EQ(other.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE")).toInt(), 0);
}

// The operation log is written inside the transaction with the kind's note.
TEST_F(RnSlipPosting, OperationLogNamesTheSlipKind)
{
    QStringList notes;
    TDMQBRNSLIP::SetSlipLogWriter([&](const QString&, const QString&, int, const QString& Note, int Kind) {
        notes << QStringLiteral("%1/%2").arg(Note).arg(Kind);
    });
    AddSlip(5, {1});
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(notes, QStringList{QStringLiteral("仕入伝票/8")});
}

// A slip voided by another user since it was read: message 4553 after the
// rollback, nothing stored.
TEST_F(RnSlipPosting, CorrectingASlipVoidedMeanwhileStoresNothing)
{
    AddSlip(2, {1});
    ASSERT_TRUE(StoreNew());
    const QString id = StoredId(2);
    ReadBack(id, 2);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_MUKO = 1 WHERE DENPYO_ID = :I"), {id});
    const auto before = Totals();
    Boxes.clear();
    TDMQBRNSLIP F;
    EXPECT_FALSE(F.ExecuteDL(M));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("この伝票はすでに訂正／削除されています。"));
    EXPECT_EQ(Totals(), before);
    EXPECT_FALSE(Conn()->InTransaction());
}

// A slip read from a peer PC's data is stored with KND_TEMPDATA 0 and its
// work copy is rewritten with the ids it was stored under.
TEST_F(RnSlipPosting, ReadSlipWritesTheRealIdsBack)
{
    AddSlip(2, {1, 2});
    TSlip_Rec S = M->GetSlipRec(0);
    S.DATA_SEQ = 3;
    S.KND_TEMPDATA = 1;
    StrToFixed(S.WK_READ_DENPYO_ID, 17, QStringLiteral("P1"));
    S.WK_READ_DENPYO_SEQ = 11;
    M->UpdateSlipRec(0, S);
    Row("QB_WKURDEN", {{"DATA_SEQ", 3}, {"DENPYO_ID", "P1"}, {"DENPYO_SEQ", 11}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 3}, {"DENPYO_ID", "P1"}, {"MEISAI_NO", 1}});
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteReadRN(M));
    const QString id = StoredId(2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_TEMPDATA FROM QB_URDENPYO")), 0);
    TFDQuery Q;
    Q.Connection = Conn();
    Q.SQL->SetText(QStringLiteral("SELECT DENPYO_SEQ, IS_DATA_UPDATE, REAL_DENPYO_ID, REAL_DENPYO_SEQ FROM QB_WKURDEN "
                                  "WHERE DATA_SEQ = 3 AND DENPYO_ID = 'P1'"));
    Q.Open();
    ASSERT_FALSE(Q.Eof());
    EXPECT_EQ(Q.Fields(0)->GetAsInteger(), 11);
    EXPECT_EQ(Q.Fields(1)->GetAsInteger(), 1);
    EXPECT_EQ(Q.Fields(2)->GetAsString(), id);
    EXPECT_EQ(Q.Fields(3)->GetAsInteger(), int(Scalar(QStringLiteral("SELECT DENPYO_SEQ FROM QB_URDENPYO"))));
    Q.Close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_WKURMEI WHERE DATA_SEQ = 3 AND DENPYO_ID = 'P1'")), 2);
    EXPECT_EQ(Stock(202404), 97);
}

// The work copy of a posted read slip is the stored slip under the peer's
// ids, column by column: head, lines and warehouse lines of both sides, the
// work rows it had before gone, and a new slip of a peer PC recorded once.
TEST_F(RnSlipPosting, ReadSlipsWorkCopyIsTheStoredSlipUnderThePeersIds)
{
    // Every column of the rows of Sql, in their order, as text.
    auto rows = [this](const QString& Sql, const QVariantList& P) {
        QList<QMap<QString, QString>> R;
        TFDQuery Q;
        Q.Connection = Conn();
        Q.SQL->SetText(Sql);
        for (int i = 0; i < P.size(); ++i)
            Q.Params()->Items(i)->SetValue(P[i]);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            QMap<QString, QString> r;
            for (int i = 0; i < Q.FieldCount(); ++i)
                r.insert(Q.Fields(i)->GetFieldName(), Q.Fields(i)->GetAsString());
            R << r;
        }
        return R;
    };
    struct TSide {
        int Kind;
        const char *Head, *Line, *Soko, *WkHead, *WkLine, *WkSoko;
        int PcKind;
    };
    for (const TSide& T : {TSide{2, "QB_URDENPYO", "QB_URMEISAI", "QB_URSOKO", "QB_WKURDEN", "QB_WKURMEI", "QB_WKURSOKO", 1},
                           TSide{6, "QB_SIDENPYO", "QB_SIMEISAI", "QB_SISOKO", "QB_WKSIDEN", "QB_WKSIMEI", "QB_WKSISOKO", 2}}) {
        SCOPED_TRACE(T.Kind);
        const QString peerId = QStringLiteral("P%1").arg(T.Kind);
        M->ClearSlipList();
        AddSlip(T.Kind, {1, 2});
        TSlip_Rec S = M->GetSlipRec(0);
        S.DATA_SEQ = 3;
        S.KND_TEMPDATA = 1;
        StrToFixed(S.PC_ID, 15, QStringLiteral("192.168.0.5"));
        StrToFixed(S.WK_READ_DENPYO_ID, 17, peerId);
        S.WK_READ_DENPYO_SEQ = 11;
        S.WK_READ_EST_SEQ = 5;
        StrToFixed(S.DENPYO_OTLN, 52, QStringLiteral("摘要\tその二"));
        StrToFixed(S.CSTM_NM, 40, QStringLiteral("得意先"));
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 1);
        StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品名"));
        L.IRI_SU = Currency(12);
        MeisaiList_Update(S.Meisai_List, 1, L);
        for (int n : {1, 2}) {
            TSokoMeisai_Rec K{};
            K.MEISAI_NO = 2;
            K.SOKO_MEISAI_NO = n;
            K.FRI_SOKO_CD = K.DSP_FRI_SOKO_CD = kSoko;
            StrToFixed(K.FRI_SOKO_NM, 24, QStringLiteral("倉庫"));
            K.TRD_SU = Currency(1);
            L.Soko_List->Add(&K);
        }
        M->UpdateSlipRec(0, S);
        // The work rows as read: other values, one line more, a warehouse line.
        Row(QString::fromLatin1(T.WkHead), {{"DATA_SEQ", 3}, {"DENPYO_ID", peerId}, {"DENPYO_SEQ", 11}, {"CSTM_NM", "旧"}});
        for (int n : {1, 2, 3})
            Row(QString::fromLatin1(T.WkLine), {{"DATA_SEQ", 3}, {"DENPYO_ID", peerId}, {"MEISAI_NO", n}});
        Row(QString::fromLatin1(T.WkSoko), {{"DATA_SEQ", 3}, {"DENPYO_ID", peerId}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}});
        // Another read's copy of the same slip stays.
        Row(QString::fromLatin1(T.WkHead), {{"DATA_SEQ", 4}, {"DENPYO_ID", peerId}});
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteReadRN(M));
        const QString id = StoredId(T.Kind);
        const auto head = rows(QStringLiteral("SELECT * FROM %1 WHERE DENPYO_ID = :I").arg(QString::fromLatin1(T.Head)), {id});
        ASSERT_EQ(head.size(), 1);
        EXPECT_EQ(head[0]["KND_TEMPDATA"], QStringLiteral("0"));
        EXPECT_EQ(head[0]["DENPYO_OTLN"], QStringLiteral("摘要 その二"));
        auto want = head[0];
        want["DENPYO_ID"] = peerId;
        want["DENPYO_SEQ"] = QStringLiteral("11");
        want["EST_SEQ"] = QStringLiteral("5");
        want["KND_TEMPDATA"] = QStringLiteral("1");
        want["DATA_SEQ"] = QStringLiteral("3");
        want["ERROR_NO"] = QStringLiteral("0");
        want["IS_DATA_UPDATE"] = QStringLiteral("1");
        want["REAL_DENPYO_ID"] = id;
        want["REAL_DENPYO_SEQ"] = head[0]["DENPYO_SEQ"];
        const QString wk = QStringLiteral("SELECT * FROM %1 WHERE DATA_SEQ = 3 AND DENPYO_ID = :I");
        const QString wkOrdered = QStringLiteral("SELECT * FROM %1 WHERE DATA_SEQ = 3 AND DENPYO_ID = :I ORDER BY MEISAI_NO%2");
        const QList<QMap<QString, QString>> wantHead{want};
        EXPECT_EQ(rows(wk.arg(QString::fromLatin1(T.WkHead)), {peerId}), wantHead);
        for (const auto& [table, wkTable, order] :
             {std::tuple{T.Line, T.WkLine, ""}, std::tuple{T.Soko, T.WkSoko, ", SOKO_MEISAI_NO"}}) {
            auto stored = rows(QStringLiteral("SELECT * FROM %1 WHERE DENPYO_ID = :I ORDER BY MEISAI_NO%2")
                                   .arg(QString::fromLatin1(table), QString::fromLatin1(order)),
                               {id});
            ASSERT_EQ(stored.size(), 2);
            for (auto& r : stored) {
                r["DENPYO_ID"] = peerId;
                r["DATA_SEQ"] = QStringLiteral("3");
            }
            EXPECT_EQ(rows(wkOrdered.arg(QString::fromLatin1(wkTable), QString::fromLatin1(order)), {peerId}), stored)
                << wkTable;
        }
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DATA_SEQ = 4").arg(QString::fromLatin1(T.WkHead))), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = '192.168.0.5' AND KND_SLIP = :K "
                                        "AND PEER_ID = :P AND REAL_ID = :R AND DATA_SEQ = 3"),
                         {T.PcKind, peerId, id}),
                  1);
    }
}

// ---- record preparation ----------------------------------------------------

// The road of a screen: prepare, store; read, prepare the deletion, delete.
// The prepared records fill the stamps and placeholders and the totals come
// back to where they were.
TEST_F(RnSlipPosting, PreparedStoreAndDeleteRoundTrip)
{
    Ctrl("KND_STOCK_PRC", 1);
    Ctrl("IS_USE_TANTO", 0);
    Ctrl("RIREKI_TERM", -1); // every change keeps a history
    const auto before = Totals();
    AddSlip(2, {2, 1});
    TSlip_Rec S = M->GetSlipRec(0);
    S.TANTO_CD = 12; // the company uses no staff: the code goes
    StrToFixed(S.TANTO_NM, 24, QStringLiteral("担当"));
    M->UpdateSlipRec(0, S);
    TDMQBPRMSLIP_Prepare(M).SetSlipInfo(QStringLiteral("NEW"));
    S = M->GetSlipRec(0);
    EXPECT_EQ(S.TANTO_CD, 999999);
    EXPECT_EQ(Text(S.TANTO_NM), QString());
    EXPECT_EQ(S.PROC_YM, 202404);
    EXPECT_EQ(S.DSP_CSTM_CD, kCstm);
    EXPECT_NE(S.INP_DATE, 0);
    EXPECT_EQ(Text(S.INP_ID), QStringLiteral("USER1"));
    EXPECT_EQ(Line(S, 1).MEISAI_NO, 2);
    // Tax outside: the accounting amount carries the tax.
    EXPECT_EQ(Line(S, 0).KW_TRD_GAK, Currency(2200));
    ASSERT_TRUE(StoreNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TANTO_CD FROM QB_URDENPYO")), 999999);

    ReadBack(StoredId(2), 2);
    TDMQBPRMSLIP_Prepare(M).SetSlipInfo(QStringLiteral("DL"));
    S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_UPD_DEL, 1);
    EXPECT_EQ(S.IS_MUKO, 1);
    EXPECT_EQ(S.IS_FIRST_DENPYO, 1);
    EXPECT_EQ(S.KND_PRT_DLV, 9); // never printed: no longer to be printed
    EXPECT_NE(S.DEL_DATE, 0);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteDL(M));
    EXPECT_EQ(Totals(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MUKO FROM QB_URDENPYO")), 1);
}

// A slip entered on a peer PC is marked as the peer's unsent data with the
// address the program installed (at most the column's 15 characters).
TEST_F(RnSlipPosting, PeerPcSlipCarriesItsAddress)
{
    const int role = TLK_EXEINFO.PcRole;
    TLK_EXEINFO.PcRole = 1;
    TDMQBPRMSLIP_Prepare::SetLocalIPAddressFunc([] { return QStringLiteral("192.168.100.200:x"); });
    AddSlip(2, {1});
    TDMQBPRMSLIP_Prepare(M).SetSlipInfo(QStringLiteral("NEW"));
    const TSlip_Rec S = M->GetSlipRec(0);
    TDMQBPRMSLIP_Prepare::SetLocalIPAddressFunc(nullptr);
    TLK_EXEINFO.PcRole = role;
    EXPECT_EQ(S.KND_INP_SYSTEM, 1);
    EXPECT_EQ(S.KND_TEMPDATA, 1);
    EXPECT_EQ(Text(S.PC_ID), QStringLiteral("192.168.100.200"));
}

// A correction with history: the corrected slip becomes 6 with a fresh entry
// stamp, the version as read 4, void, first of its chain; the chain ids
// link them.
TEST_F(RnSlipPosting, PreparedCorrectionKeepsTheHistoryChain)
{
    Ctrl("RIREKI_TERM", -1);
    AddSlip(1, {1});
    TDMQBPRMSLIP_Prepare(M).SetSlipInfo(QStringLiteral("NEW"));
    TSlip_Rec S = M->GetSlipRec(0);
    // Entered ten days before the PC's date, which the history counts to.
    const QDate entered = QDate::currentDate().addDays(-10);
    const int enteredYmd = entered.year() * 10000 + entered.month() * 100 + entered.day();
    S.INP_DATE = enteredYmd;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(StoreNew());
    const QString id = StoredId(1);
    ReadBack(id, 1);
    TDMQBPRMSLIP_Prepare(M).SetSlipInfo(QStringLiteral("CR"));
    S = M->GetSlipRec(0);
    const TSlip_Rec O = M->Get_OldRec(0);
    EXPECT_EQ(S.KND_UPD_DEL, 6);
    EXPECT_EQ(S.IS_LAST_DENPYO, 1);
    EXPECT_NE(S.INP_DATE, enteredYmd);
    EXPECT_EQ(O.KND_UPD_DEL, 4);
    EXPECT_EQ(O.IS_MUKO, 1);
    EXPECT_EQ(O.IS_FIRST_DENPYO, 1);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteCR(M));
    TFDQuery Q;
    Q.Connection = Conn();
    Q.SQL->SetText(QStringLiteral("SELECT DENPYO_ID, BEFORE_DENPYO_ID, GROUP_DENPYO_ID, KND_UPD_DEL, IS_MUKO FROM QB_URDENPYO "
                                  "ORDER BY DENPYO_ID"));
    Q.Open();
    ASSERT_FALSE(Q.Eof());
    EXPECT_EQ(Q.Fields(0)->GetAsString(), id); // the corrected slip keeps the id
    EXPECT_EQ(Q.Fields(1)->GetAsString(), QStringLiteral("000000000000002"));
    EXPECT_EQ(Q.Fields(2)->GetAsString(), id);
    EXPECT_EQ(Q.Fields(3)->GetAsInteger(), 6);
    Q.Next();
    ASSERT_FALSE(Q.Eof());
    EXPECT_EQ(Q.Fields(0)->GetAsString(), QStringLiteral("000000000000002"));
    EXPECT_EQ(Q.Fields(2)->GetAsString(), id);
    EXPECT_EQ(Q.Fields(3)->GetAsInteger(), 4);
    EXPECT_EQ(Q.Fields(4)->GetAsInteger(), 1);
    EXPECT_EQ(Stock(202404), 99); // still one piece sold
}

// The bill record of a bill payment names the company as drawer; a bill
// receipt without number and due date gets none.
TEST_F(RnSlipPosting, BillRecordOfBillTrades)
{
    TLK_EXEINFO.SetTradeName(QStringLiteral("自社商事"));
    TDMQBPRMSLIP_Prepare P(M);
    TSlip_Rec S{};
    S.KND_DENPYO_INP = 8;
    S.CSTM_CD = kSire;
    S.TRD_YMD = 20240415;
    S.WKD_DRFT_YMD = 20240731;
    StrToFixed(S.WKD_DRFT_NO, 8, QStringLiteral("T-1"));
    M->AddSlipRec(S);
    S = M->GetSlipRec(0);
    TMeisai_Rec L{};
    L.TRADE_TYPE = 810;
    L.TRD_GAK = Currency(5000);
    L.CC_REAL_CD = 2110;
    L.DC_REAL_CD = 3110;
    MeisaiList_Add(S.Meisai_List, L);
    P.MakeBillRecord(S);
    ASSERT_EQ(S.Tegata_List->Count(), 1);
    const auto* T = static_cast<const TTegata_Rec*>(S.Tegata_List->ItemPtr(0));
    EXPECT_EQ(T->KND_DRFT, 2);
    EXPECT_EQ(T->DRFT_REAL_CD, 2110);
    EXPECT_EQ(T->CAUSE_REAL_CD, 3110);
    EXPECT_EQ(T->PAYEE_CD, 0);
    EXPECT_EQ(Text(T->PAYEE_NM), QStringLiteral("自社商事"));
    EXPECT_EQ(T->DRFT_AMNT, Currency(5000));

    L.TRADE_TYPE = 410;
    MeisaiList_Update(S.Meisai_List, 0, L);
    S.WKD_DRFT_YMD = 0;
    StrToFixed(S.WKD_DRFT_NO, 8, QString());
    P.MakeBillRecord(S);
    EXPECT_EQ(S.Tegata_List->Count(), 0);
    M->UpdateSlipRec(0, S);
}

// A sale made from an estimate that was deleted afterwards: deleting the
// sale still takes its amount back from the estimates' sales totals.
TEST_F(RnSlipPosting, DeletingASaleWhoseEstimateIsGoneTakesBackTheEstimatesSales)
{
    Row("QB_ESDENPYO", {{"EST_SEQ", 40}, {"EST_NO", "000040"}, {"EST_YMD", 20240401}, {"CSTM_CD", kCstm},
                        {"DLV_YMD", 20240420}});
    const QString sql = QStringLiteral("SELECT SUM(EST_UR_GAK) FROM QB_ESTMAMNT WHERE PROC_YM = 202404 AND KND_REC = 1 "
                                       "AND KEY_CD = :C");
    M->ClearSlipList();
    AddSlip(2, {5});
    TSlip_Rec S = M->GetSlipRec(0);
    S.EST_SEQ = 40;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(StoreNew());
    const double posted = Scalar(sql, {kCstm});
    ASSERT_GT(posted, 0);
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = 40"));
    ReadBack(StoredId(2), 2);
    ASSERT_EQ(M->GetSlipRec(0).EST_SEQ, 40);
    TDMQBRNSLIP F;
    ASSERT_TRUE(F.ExecuteDL(M));
    EXPECT_EQ(Scalar(sql, {kCstm}), 0);
}

} // namespace

namespace {

// A poster killed inside its transaction leaves no partial slip. The child
// is this test program running only the store below (in its own company
// database, whose path it hands back); it kills itself from the log
// writer, which runs after the slip rows and totals are written and before
// the commit.
TEST_F(RnSlipPosting, KilledPosterChild)
{
    const QString handBack = qEnvironmentVariable("QB_KILLED_POSTER_FILE");
    if (handBack.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledPosterLeavesNoPartialSlip";
    {
        QFile f(handBack);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DbPath().toUtf8());
    }
    // The database outlives this process's kill (nothing tidies it up); the
    // parent reads and removes it.
    TDMQBRNSLIP::SetSlipLogWriter([](const QString&, const QString&, int, const QString&, int) { ::raise(SIGKILL); });
    AddSlip(2, {4});
    StoreNew();
    FAIL() << "the store ended without reaching its log line";
}

TEST_F(RnSlipPosting, KilledPosterLeavesNoPartialSlip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString handBack = dir.filePath(QStringLiteral("db.txt"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QB_KILLED_POSTER_FILE"), handBack);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RnSlipPosting.KilledPosterChild")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
    QFile f(handBack);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString path = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(QFileInfo::exists(path));
    {
        TFDConnection c;
        c.SetConnectionName(QStringLiteral("DB_KILLED"));
        c.Params->SetDatabase(path);
        c.Open();
        for (const char* t : {"QB_URDENPYO", "QB_URMEISAI", "QB_AGEAMNT", "QB_DAYLAMNT", "QB_CPNYAMNT"})
            EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
        EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")).toInt(), 0);
        EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = 7 AND PROC_YM = 202404"))
                      .toLongLong(),
                  qlonglong(100) * 10000);
        c.Close();
    }
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

} // namespace

namespace {

// A poster told to end from outside (a logout or shutdown sends SIGTERM)
// while its store waits with the transaction open ends within seconds and
// leaves nothing behind: the slip rolled back, this workstation's lock rows
// gone (server edition), a trace line saying why (standalone edition,
// which keeps the trace file beside the database).
TEST_F(RnSlipPosting, TerminatedPosterChild)
{
    const QString handBack = qEnvironmentVariable("QB_TERMINATED_POSTER_FILE");
    if (handBack.isEmpty())
        GTEST_SKIP() << "runs only as the child of TerminatedPosterEndsInOrder";
    TLK_EXEINFO.Edition = qEnvironmentVariableIntValue("QB_TERMINATED_POSTER_EDITION");
    TDMQB_LOCK lock;
    DMQB_LOCK = &lock;
    ASSERT_TRUE(lock.WriteLockMenu(QStringLiteral("A2_1"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID));
    if (TLK_EXEINFO.Edition == 4) { // the standalone edition keeps no lock rows
        ASSERT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU")).toInt(), 1);
    }
    InstallProgramEndOnSignal(QStringLiteral("qbtest"));
    TDMQBRNSLIP::SetSlipLogWriter([&](const QString&, const QString&, int, const QString&, int) {
        // The slip rows are written and the commit is still to come: say
        // so, then wait the way a question box would.
        QFile f(handBack);
        if (f.open(QIODevice::WriteOnly))
            f.write(DbPath().toUtf8());
        f.close();
        QEventLoop wait;
        QTimer::singleShot(60000, &wait, &QEventLoop::quit);
        wait.exec();
    });
    AddSlip(2, {4});
    StoreNew();
    FAIL() << "the store went on although the program was told to end";
}

TEST_F(RnSlipPosting, TerminatedPosterEndsInOrder)
{
    // The child writes the trace file of the PC's day, named here from the clock.
    WaitUnlessTheDayLasts();
    for (int edition : {2, 4}) {
        SCOPED_TRACE(edition);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString handBack = dir.filePath(QStringLiteral("db.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QB_TERMINATED_POSTER_FILE"), handBack);
        env.insert(QStringLiteral("QB_TERMINATED_POSTER_EDITION"), QString::number(edition));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RnSlipPosting.TerminatedPosterChild")});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo(handBack).size() && child.state() == QProcess::Running && waited.elapsed() < 120000)
            child.waitForFinished(50);
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        child.terminate(); // SIGTERM
        ASSERT_TRUE(child.waitForFinished(15000)) << "the program did not end";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 128 + SIGTERM) << child.readAll().toStdString();
        QFile f(handBack);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString path = QString::fromUtf8(f.readAll());
        ASSERT_TRUE(QFileInfo::exists(path));
        {
            TFDConnection c;
            c.SetConnectionName(QStringLiteral("DB_TERMINATED"));
            c.Params->SetDatabase(path);
            c.Open();
            for (const char* t : {"QB_URDENPYO", "QB_URMEISAI", "QB_DAYLAMNT", "QB_LOCKMENU"})
                EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
            EXPECT_EQ(c.ExecSQLScalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")).toInt(), 0);
            c.Close();
        }
        if (edition == 2) {
            // The day's trace file beside the database.
            QFile trace(QFileInfo(path).absolutePath() + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".log"));
            ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
            EXPECT_TRUE(trace.readAll().contains("Signal 15: the program ends"));
        }
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
    }
}

} // namespace
