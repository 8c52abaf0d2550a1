// Receipt and payment posting and the stock movement slips, on a company
// database, checked the way the business checks itself: totals, stock and
// balances before and after.
#include "TDMQBPRMSLIP_Fixture.h"

#include "shell/QBDBErrors.h"
#include "platform/db/FDQuery.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPNS.h"
#include "slips/TDMQBRNSLIPPay.h"
#include "slips/TDMQBRNSLIPRecv.h"

#include <QMap>
#include <QStringList>

namespace {

// Every row of the total, stock and balance tables that these slips move,
// all columns.
const char* const kMsTables[] = {"QB_SOKOAMNT", "QB_GODSAMNT", "QB_GODSMSTR", "QB_TOKUMSTR", "QB_SIREMSTR",
                                 "QB_TOKUAMNT", "QB_SIREAMNT", "QB_AGEAMNT",  "QB_MOSINFO"};

struct TMsSokoRow {
    int Fri;
    int Uke;
    int Qty;
};

} // namespace

class MoneyStock : public SlipModelDb {
protected:
    static constexpr int kCstm = 1;
    static constexpr int kSire = 2;
    static constexpr int kGoods = 7;
    static constexpr int kOwn = 3;   // own warehouse
    static constexpr int kCust = 5;  // customer stock warehouse
    static constexpr int kDue = 20240531;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"}, {"TODAY_ZAN", 50000}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先B"}, {"TODAY_ZAN", 40000}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", kGoods}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"},
                            {"SI_NUKI_PRC", qlonglong(120) * 10000}, {"SI_KOMI_PRC", qlonglong(132) * 10000},
                            {"JI_STOCK_SU", qlonglong(8) * 10000}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", kOwn}, {"SOKO_NM", "本社"}, {"KND_SOKO", 1}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", kCust}, {"SOKO_NM", "預り"}, {"KND_SOKO", 2}});
        // Warehouse 999999 (the collecting warehouse) comes with the schema.
        for (int ym : {202404, 202405, 202406}) {
            for (int soko : {kOwn, kCust, 999999})
                Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", soko}, {"PROC_YM", ym},
                                    {"STOCK_SU", qlonglong(soko == kOwn ? 8 : 0) * 10000}});
            Row("QB_GODSAMNT", {{"GOODS_SEQ", kGoods}, {"PROC_YM", ym}, {"STOCK_GAK_NUKI", 960}, {"STOCK_GAK_KOMI", 1056}});
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstm}, {"PROC_YM", ym}, {"URK_TOU_ZAN", 50000}});
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}, {"KAK_TOU_ZAN", 40000}});
        }
        Ctrl("KND_STOCK_PRC", 1);
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
    }
    void TearDown() override
    {
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
        SlipModelDb::TearDown();
    }

    // ---- money slips
    // A receipt (4) or payment (8) of cash and a bill, appended to the model.
    void AddMoney(int Kind, int Cash, int Bill, int DrftYmd)
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.CSTM_CD = S.BIL_CSTM_CD = Kind == 4 ? kCstm : kSire;
        S.TRD_YMD = 20240415;
        S.PROC_YM = 202404;
        S.RCV_PAY_YOTEI_YMD = kDue;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        S.CSTM_CAT = 999;
        S.TRD_GAK = Currency(Cash + Bill);
        StrToFixed(S.INP_ID, 20, QStringLiteral("USER1"));
        M->AddSlipRec(S);
        S = M->GetSlipRec(M->GetSlipCount() - 1);
        const int base = Kind == 4 ? 400 : 800;
        int no = 0;
        for (auto [type, gak] : {std::pair{base + 1, Cash}, std::pair{base + 10, Bill}}) {
            TMeisai_Rec L{};
            L.MEISAI_NO = ++no;
            L.TRADE_TYPE = type;
            L.TRD_GAK = Currency(gak);
            MeisaiList_Add(S.Meisai_List, L);
        }
        TTegata_Rec T{};
        T.KND_DRFT = Kind == 4 ? 1 : 2;
        T.DRFT_YMD = DrftYmd;
        T.DRFT_AMNT = Currency(Bill);
        T.CSTM_CD = S.CSTM_CD;
        S.Tegata_List->Add(&T);
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    }
    // Runs a receipt or payment module alone in a transaction of its own.
    template <class TModule>
    void RunModule(int UpdDel)
    {
        for (int i = 0; i < M->GetSlipCount(); ++i) {
            TSlip_Rec S = M->GetSlipRec(i);
            S.KND_UPD_DEL = UpdDel;
            S.WK_OLD_RCV_PAY_YOTEI_YMD = S.RCV_PAY_YOTEI_YMD;
            M->UpdateSlipRec(i, S);
        }
        Conn()->StartTransaction();
        TModule Mod;
        if (UpdDel == 1)
            Mod.ExecuteDL(M);
        else
            Mod.ExecuteRN(M);
        Conn()->Commit();
    }

    // ---- stock slips
    // A stock slip of Kind with one line of warehouse rows (none: the line
    // alone with Qty).
    void AddStock(int Kind, QList<TMsSokoRow> Rows, int Qty = 0, int Ymd = 20240415, const QString& SlipNo = {})
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.CSTM_CD = Kind <= 12 ? kCstm : kSire;
        S.TRD_YMD = Ymd;
        S.PROC_YM = Ymd / 100;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        StrToFixed(S.INP_ID, 20, QStringLiteral("USER1"));
        StrToFixed(S.SLIP_NO, 6, SlipNo);
        StrToFixed(S.DENPYO_OTLN, 52, QStringLiteral("摘要\tあり"));
        M->AddSlipRec(S);
        S = M->GetSlipRec(M->GetSlipCount() - 1);
        TMeisai_Rec L{};
        L.MEISAI_NO = 1;
        L.GOODS_SEQ = kGoods;
        L.GOODS_GR = 999;
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
        // The line list gives the line its own (empty) warehouse list.
        MeisaiList_Add(S.Meisai_List, L);
        int total = Qty;
        if (!Rows.isEmpty()) {
            total = 0;
            int r = 0;
            for (const TMsSokoRow& R : Rows) {
                TSokoMeisai_Rec W{};
                W.MEISAI_NO = 1;
                W.SOKO_MEISAI_NO = ++r;
                W.FRI_SOKO_CD = R.Fri;
                W.UKE_SOKO_CD = R.Uke;
                W.KND_SOKO_FRI = R.Fri == kCust ? 2 : 1;
                W.KND_SOKO_UKE = R.Uke == kCust ? 2 : 1;
                W.TRD_SU = Currency(R.Qty);
                L.Soko_List->Add(&W);
                total += R.Qty;
            }
        }
        L.TRD_SU = Currency(total);
        MeisaiList_Update(S.Meisai_List, 0, L);
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    }
    bool StoreNS()
    {
        TDMQBRNSLIPNS NS;
        return NS.ExecuteRN(M);
    }
    QString LastNSId() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_NSDENPYO")).toString(); }
    void ReadBackNS(const QString& Id)
    {
        M->ClearSlipList();
        M->Read_NSSlipData(Id);
        ASSERT_EQ(M->GetSlipCount(), 1);
        ASSERT_EQ(M->Get_OldCount(), 1);
    }

    // ---- figures
    QMap<QString, QString> Tables()
    {
        QMap<QString, QString> R;
        for (const char* T : kMsTables) {
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(T)));
            Q.Open();
            int n = 0;
            for (; !Q.Eof(); Q.Next()) {
                QStringList v;
                for (int i = 0; i < Q.FieldCount(); ++i)
                    v << Q.Fields(i)->GetAsString();
                R.insert(QStringLiteral("%1|%2").arg(QString::fromLatin1(T)).arg(n++), v.join(QLatin1Char(',')));
            }
        }
        return R;
    }
    qint64 Soko(const char* Col, int SokoCd, int Ym)
    {
        return Conn()
                   ->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND "
                                                  "PROC_YM = :M")
                                       .arg(QString::fromLatin1(Col)),
                                   {kGoods, SokoCd, Ym})
                   .toLongLong()
               / 10000;
    }
    double Num(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }
};

// ==== receipts and payments =================================================

// A receipt (payment) of cash 10,000 and a bill 5,000: the settlement columns
// by way, the running balance of this and every later month, the partner's
// balance, the bill balance only with a dated first bill, the settled amount
// on the due date; deleting it takes every figure back.
TEST_F(MoneyStock, CashAndBillMoveTotalsBalancesAndDueDate)
{
    struct Case {
        int Kind;
        int DrftYmd;
    };
    for (const Case& C : {Case{4, 20240630}, Case{4, 0}, Case{8, 20240630}, Case{8, 0}}) {
        SCOPED_TRACE(QStringLiteral("kind %1 bill date %2").arg(C.Kind).arg(C.DrftYmd).toStdString());
        const bool recv = C.Kind == 4;
        const QString amnt = recv ? "QB_TOKUAMNT" : "QB_SIREAMNT";
        const QString mstr = recv ? "QB_TOKUMSTR" : "QB_SIREMSTR";
        const QString pre = recv ? "RCV_" : "PAY_";
        const QString zan = recv ? "URK_TOU_ZAN" : "KAK_TOU_ZAN";
        const int cd = recv ? kCstm : kSire;
        const double zan0 = recv ? 50000 : 40000;
        const auto before = Tables();
        M->ClearSlipList();
        AddMoney(C.Kind, 10000, 5000, C.DrftYmd);
        if (recv)
            RunModule<TDMQBRNSLIPRecv>(0);
        else
            RunModule<TDMQBRNSLIPPay>(0);
        const QVariantList k{cd, 202404};
        EXPECT_EQ(Num(QStringLiteral("SELECT %1CAS_GAK FROM %2 WHERE CSTM_CD = :C AND PROC_YM = :M").arg(pre, amnt), k), 10000);
        EXPECT_EQ(Num(QStringLiteral("SELECT %1DRF_GAK FROM %2 WHERE CSTM_CD = :C AND PROC_YM = :M").arg(pre, amnt), k), 5000);
        EXPECT_EQ(Num(QStringLiteral("SELECT %1YOKIN_GAK FROM %2 WHERE CSTM_CD = :C AND PROC_YM = :M").arg(pre, amnt), k), 0);
        for (int ym : {202404, 202405, 202406})
            EXPECT_EQ(Num(QStringLiteral("SELECT %1 FROM %2 WHERE CSTM_CD = :C AND PROC_YM = :M").arg(zan, amnt), {cd, ym}),
                      zan0 - 15000)
                << ym;
        EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_ZAN FROM %1 WHERE CSTM_CD = :C").arg(mstr), {cd}), zan0 - 15000);
        EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_DRF_ZAN FROM %1 WHERE CSTM_CD = :C").arg(mstr), {cd}),
                  C.DrftYmd > 0 ? 5000 : 0);
        EXPECT_EQ(Num(QStringLiteral("SELECT LAST_TRADE_YMD FROM %1 WHERE CSTM_CD = :C").arg(mstr), {cd}), 20240415);
        EXPECT_EQ(Num(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :T AND CSTM_CD = :C AND "
                                     "IS_KAISHU = 1 AND PROC_YMD = :D AND PROC_YM = 202405"),
                      {recv ? 1 : 0, cd, kDue}),
                  15000);
        // The deletion: every amount back; the last trade date stays (it is
        // only ever raised) - put it back by hand for the comparison.
        if (recv)
            RunModule<TDMQBRNSLIPRecv>(1);
        else
            RunModule<TDMQBRNSLIPPay>(1);
        EXPECT_EQ(Num(QStringLiteral("SELECT LAST_TRADE_YMD FROM %1 WHERE CSTM_CD = :C").arg(mstr), {cd}), 20240415);
        Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET LAST_TRADE_YMD = 0").arg(mstr));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AGEAMNT WHERE TRD_GAK = 0"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 0"));
        EXPECT_EQ(Tables(), before);
    }
}

// The month report mark: a receipt turns 0 into 3 and 2 into 1, a payment 0
// into 2 and 3 into 1; 1 stays for both, 3 for a receipt, 2 for a payment.
TEST_F(MoneyStock, MonthReportMarkByKind)
{
    struct Case {
        int Kind, Before, After;
    };
    for (const Case& C : {Case{4, 0, 3}, Case{4, 2, 1}, Case{4, 1, 1}, Case{4, 3, 3}, Case{8, 0, 2}, Case{8, 2, 2},
                          Case{8, 3, 1}, Case{8, 1, 1}}) {
        SCOPED_TRACE(QStringLiteral("kind %1 from %2").arg(C.Kind).arg(C.Before).toStdString());
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :K"), {C.Before});
        M->ClearSlipList();
        M->FLG_MosInfo = false;
        AddMoney(C.Kind, 100, 0, 0);
        if (C.Kind == 4)
            RunModule<TDMQBRNSLIPRecv>(0);
        else
            RunModule<TDMQBRNSLIPPay>(0);
        EXPECT_EQ(Num(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = 202404")), C.After);
        EXPECT_EQ(M->FLG_MosInfo, C.Before != C.After);
    }
}

// The ledger of the partner is marked for reprinting when a slip on it is
// removed; on a peer PC only the supplier's.
TEST_F(MoneyStock, LedgerReprintMarkOnPeerOnlyForPayments)
{
    for (int kind : {4, 8}) {
        for (int peer : {2, 1}) {
            SCOPED_TRACE(QStringLiteral("kind %1 role %2").arg(kind).arg(peer).toStdString());
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_MTRIREKI"));
            Row("QB_MTRIREKI", {{"MOTO_SEQ", 5}, {"IS_TOKUISAKI", kind == 4 ? 1 : 0}, {"CSTM_CD", kind == 4 ? kCstm : kSire},
                                {"KND_NEED_PRT", 0}});
            TLK_EXEINFO.PcRole = peer;
            M->ClearSlipList();
            AddMoney(kind, 100, 0, 0);
            TSlip_Rec S = M->GetSlipRec(0);
            S.MOTO_SEQ = 3;
            M->UpdateSlipRec(0, S);
            if (kind == 4)
                RunModule<TDMQBRNSLIPRecv>(1);
            else
                RunModule<TDMQBRNSLIPPay>(1);
            EXPECT_EQ(Num(QStringLiteral("SELECT KND_NEED_PRT FROM QB_MTRIREKI")), (kind == 8 || peer != 1) ? 1 : 0);
        }
    }
}

// Through the posting frame: the slip, its lines and its bill row are
// written, the receipt posting runs, and the deletion leaves every table as
// it was.
TEST_F(MoneyStock, FrameStoresAndDeletesAReceipt)
{
    const auto before = Tables();
    AddMoney(4, 10000, 5000, 20240630);
    {
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteRN(M));
    }
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR WHERE DRFT_AMNT = 5000")), 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 35000);
    EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_DRF_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 5000);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")),
              Num(QStringLiteral("SELECT LAST_PROC_YMD FROM QB_CTRLINFO")));
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO")).toString();
    M->ClearSlipList();
    M->ReadSlipData(id, true);
    ASSERT_EQ(M->GetSlipCount(), 1);
    {
        TDMQBRNSLIP F;
        ASSERT_TRUE(F.ExecuteDL(M));
    }
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET LAST_TRADE_YMD = 0"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AGEAMNT WHERE TRD_GAK = 0"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = 0"));
    EXPECT_EQ(Tables(), before);
}

// ==== stock movement slips ==================================================

// An issue of 5 from warehouse 3: the month's issue counter, the stock of
// this and every later month, the stock value at the master's price (120 x
// 3 = 360) and the goods master; deleting it leaves every table as before.
TEST_F(MoneyStock, IssueStoreThenDeleteLeavesEveryTableAsBefore)
{
    const auto before = Tables();
    AddStock(12, {{kOwn, 0, 5}});
    ASSERT_TRUE(StoreNS());
    EXPECT_EQ(Soko("TOKU_SYU_SOU_SU", kOwn, 202404), 5);
    EXPECT_EQ(Soko("TOKU_SYU_SOU_SU", kOwn, 202405), 0);
    for (int ym : {202404, 202405, 202406}) {
        EXPECT_EQ(Soko("STOCK_SU", kOwn, ym), 3) << ym;
        EXPECT_EQ(Num(QStringLiteral("SELECT STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
                      {kGoods, ym}),
                  360)
            << ym;
    }
    // A tab in a text is stored as a blank.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_OTLN FROM QB_NSDENPYO")).toString(),
              QStringLiteral("摘要 あり"));
    const QString id = LastNSId();
    ASSERT_EQ(M->RN_URIDList->Count(), 1);
    ReadBackNS(id);
    TDMQBRNSLIPNS NS;
    ASSERT_TRUE(NS.ExecuteDL(M));
    EXPECT_EQ(Tables(), before);
    // The rows stay, voided.
    EXPECT_EQ(Num(QStringLiteral("SELECT IS_MUKO FROM QB_NSDENPYO WHERE DENPYO_ID = :I"), {id}), 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_NSMEISAI")), 1);
}

// Each kind posts its counter and stock at its own side; a line without
// warehouse rows under warehouse 999999.
TEST_F(MoneyStock, KindsPostAtTheirSide)
{
    struct Case {
        int Kind;
        TMsSokoRow Row;
        const char* Col;
        int Soko;
        int Stock; // change of STOCK_SU at Soko
    };
    const Case cases[] = {
        {12, {kOwn, 0, 2}, "TOKU_SYU_SOU_SU", kOwn, -2}, {11, {0, kOwn, 2}, "TOKU_SYU_MO_SU", kOwn, 2},
        {13, {0, kOwn, 2}, "SIRE_NYU_SOU_SU", kOwn, 2},  {14, {kOwn, 0, 2}, "SIRE_NYU_MO_SU", kOwn, -2},
        {12, {0, 0, 0}, "TOKU_SYU_SOU_SU", 999999, -2},  {13, {0, 0, 0}, "SIRE_NYU_SOU_SU", 999999, 2},
    };
    for (const Case& C : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 soko %2").arg(C.Kind).arg(C.Soko).toStdString());
        const qint64 stock0 = Soko("STOCK_SU", C.Soko, 202406);
        const qint64 col0 = Soko(C.Col, C.Soko, 202404);
        M->ClearSlipList();
        if (C.Row.Qty == 0)
            AddStock(C.Kind, {}, 2);
        else
            AddStock(C.Kind, {C.Row});
        ASSERT_TRUE(StoreNS());
        EXPECT_EQ(Soko(C.Col, C.Soko, 202404) - col0, 2);
        EXPECT_EQ(Soko("STOCK_SU", C.Soko, 202406) - stock0, C.Stock);
    }
}

// A transfer of 2 from the own warehouse to a customer stock warehouse: the
// issuing side counts a transfer to another kind, the receiving side one from
// an own warehouse; the stock moves between them from the month on.
TEST_F(MoneyStock, TransferColumnsOfBothWarehouses)
{
    AddStock(15, {{kOwn, kCust, 2}});
    ASSERT_TRUE(StoreNS());
    EXPECT_EQ(Soko("TASOKO_SYU_SU", kOwn, 202404), 2);
    EXPECT_EQ(Soko("JISOKO_SYU_SU", kOwn, 202404), 0);
    EXPECT_EQ(Soko("JISOKO_NYU_SU", kCust, 202404), 2);
    EXPECT_EQ(Soko("TASOKO_NYU_SU", kCust, 202404), 0);
    for (int ym : {202404, 202406}) {
        EXPECT_EQ(Soko("STOCK_SU", kOwn, ym), 6);
        EXPECT_EQ(Soko("STOCK_SU", kCust, ym), 2);
    }
    // Back again (from a customer warehouse into an own one).
    M->ClearSlipList();
    AddStock(15, {{kCust, kOwn, 2}});
    ASSERT_TRUE(StoreNS());
    EXPECT_EQ(Soko("JISOKO_SYU_SU", kCust, 202404), 2);
    EXPECT_EQ(Soko("TASOKO_NYU_SU", kOwn, 202404), 2);
    EXPECT_EQ(Soko("STOCK_SU", kOwn, 202406), 8);
    EXPECT_EQ(Soko("STOCK_SU", kCust, 202406), 0);
    EXPECT_EQ(Num(QStringLiteral("SELECT STOCK_GAK_NUKI FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND PROC_YM = 202406"),
                  {kGoods}),
              960);
}

// A correction moves the stock by the difference; the old image stays under
// a new id with its old sequence, the corrected slip keeps its id with a new
// sequence.
TEST_F(MoneyStock, CorrectionMovesStockByTheDifference)
{
    AddStock(12, {{kOwn, 0, 5}});
    ASSERT_TRUE(StoreNS());
    const QString id = LastNSId();
    const int seq = int(Num(QStringLiteral("SELECT DENPYO_SEQ FROM QB_NSDENPYO WHERE DENPYO_ID = :I"), {id}));
    // A second workstation reads the same slip.
    TDMQBPRMSLIP M2(nullptr);
    M2.Read_NSSlipData(id);
    ReadBackNS(id);
    TSlip_Rec S = M->GetSlipRec(0);
    TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 0);
    static_cast<TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(0))->TRD_SU = Currency(7);
    L.TRD_SU = Currency(7);
    MeisaiList_Update(S.Meisai_List, 0, L);
    M->UpdateSlipRec(0, S);
    {
        TDMQBRNSLIPNS NS;
        ASSERT_TRUE(NS.ExecuteCR(M));
    }
    EXPECT_EQ(Soko("STOCK_SU", kOwn, 202406), 1);
    EXPECT_EQ(Soko("TOKU_SYU_SOU_SU", kOwn, 202404), 7);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO")), 2);
    EXPECT_EQ(Num(QStringLiteral("SELECT DENPYO_SEQ FROM QB_NSDENPYO WHERE DENPYO_ID = :I"), {id}), seq + 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT DENPYO_SEQ FROM QB_NSDENPYO WHERE DENPYO_ID <> :I"), {id}), seq);
    EXPECT_EQ(Num(QStringLiteral("SELECT IS_MUKO FROM QB_NSDENPYO WHERE DENPYO_ID <> :I"), {id}), 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT TRD_SU FROM QB_NSSOKO WHERE DENPYO_ID = :I"), {id}) / 10000, 7);
    // The other workstation's correction, from a reading now stale, is refused.
    Answers.push_back(dmrOk);
    const int boxes = int(Boxes.size());
    ASSERT_EQ(M2.GetSlipCount(), 1);
    TDMQBRNSLIPNS NS2;
    EXPECT_FALSE(NS2.ExecuteCR(&M2));
    ASSERT_EQ(int(Boxes.size()), boxes + 1);
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("この伝票はすでに訂正／削除されています。"));
    EXPECT_EQ(Soko("STOCK_SU", kOwn, 202406), 1);
}

// A slip dated in a closed month is refused before anything is written.
TEST_F(MoneyStock, ClosedMonthStockSlipRefused)
{
    const auto before = Tables();
    Answers.push_back(dmrOk);
    AddStock(12, {{kOwn, 0, 5}}, 0, 20240320);
    EXPECT_FALSE(StoreNS());
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO")), 0);
    EXPECT_EQ(Tables(), before);
}

// Ids continue after the largest stored id and sequence when the counter is
// not set; the control row ends with the last of them.
TEST_F(MoneyStock, IdsContinueAfterTheStoredRows)
{
    Row("QB_NSDENPYO", {{"DENPYO_ID", "000000000000005"}, {"DENPYO_SEQ", 9}, {"IS_MUKO", 1}, {"TRD_YMD", 20240401}});
    Row("QB_NSDENPYO", {{"DENPYO_ID", "000000000000007"}, {"DENPYO_SEQ", 3}, {"IS_MUKO", 1}, {"TRD_YMD", 20240401}});
    Ctrl("LAST_NS_DENPYO_SEQ", 0);
    AddStock(12, {{kOwn, 0, 1}});
    AddStock(13, {{0, kOwn, 1}});
    ASSERT_TRUE(StoreNS());
    EXPECT_EQ(Text(M->GetSlipRec(0).DENPYO_ID), QStringLiteral("000000000000008"));
    EXPECT_EQ(Text(M->GetSlipRec(1).DENPYO_ID), QStringLiteral("000000000000009"));
    EXPECT_EQ(M->GetSlipRec(0).DENPYO_SEQ, 10);
    EXPECT_EQ(M->GetSlipRec(1).DENPYO_SEQ, 11);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LAST_NS_DENPYO_ID FROM QB_CTRLINFO")).toString(),
              QStringLiteral("000000000000009"));
    EXPECT_EQ(Num(QStringLiteral("SELECT LAST_NS_DENPYO_SEQ FROM QB_CTRLINFO")), 11);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_NSSOKO")), 2);
    // The cache has the store's numbers without reading the row again.
    EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("LAST_NS_DENPYO_ID")), QStringLiteral("000000000000009"));
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_NS_DENPYO_SEQ")), 11);
}

// The company's last issue number: a new six-digit number is taken, one
// that is not six digits or lies below the stored one is not.
TEST_F(MoneyStock, LastSlipNumberOnlyAdvances)
{
    Ctrl("KND_SYU_SLIPNO", 1);
    struct Case {
        const char* No;
        const char* Stored;
    };
    for (const Case& C : {Case{"000123", "000123"}, Case{"A123", "000123"}, Case{"000100", "000123"},
                          Case{"000200", "000200"}}) {
        SCOPED_TRACE(C.No);
        M->ClearSlipList();
        AddStock(12, {{kOwn, 0, 1}}, 0, 20240415, QString::fromLatin1(C.No));
        ASSERT_TRUE(StoreNS());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SYU_SLIPNO FROM QB_CTRLINFO")).toString(),
                  QString::fromLatin1(C.Stored));
        EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("SYU_SLIPNO")), QString::fromLatin1(C.Stored));
    }
}

// Slips read from a peer PC: stored as new slips (stock posted) with their
// work copy pointing at the real id; void ones are stored without any stock
// posting, only their work head rewritten.
TEST_F(MoneyStock, ReadSlipsRefreshTheirWorkCopies)
{
    for (bool muko : {false, true}) {
        SCOPED_TRACE(muko ? "muko" : "read");
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_WKNSDEN"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_WKNSMEI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_WKNSSOKO"));
        Row("QB_WKNSDEN", {{"DATA_SEQ", 1}, {"DENPYO_ID", "P0001"}, {"ERROR_NO", 5}});
        const qint64 stock0 = Soko("STOCK_SU", kOwn, 202406);
        M->ClearSlipList();
        AddStock(13, {{0, kOwn, 4}});
        TSlip_Rec S = M->GetSlipRec(0);
        S.DATA_SEQ = 1;
        S.KND_TEMPDATA = 1;
        StrToFixed(S.WK_READ_DENPYO_ID, 17, QStringLiteral("P0001"));
        S.WK_READ_DENPYO_SEQ = 4;
        M->UpdateSlipRec(0, S);
        TDMQBRNSLIPNS NS;
        ASSERT_TRUE(muko ? NS.ExecuteReadMukoRN(M) : NS.ExecuteReadRN(M));
        const QString id = LastNSId();
        EXPECT_EQ(Soko("STOCK_SU", kOwn, 202406) - stock0, muko ? 0 : 4);
        EXPECT_EQ(Num(QStringLiteral("SELECT KND_TEMPDATA FROM QB_NSDENPYO WHERE DENPYO_ID = :I"), {id}), 0);
        TFDQuery Q;
        Q.Connection = Conn();
        Q.SQL->SetText(QStringLiteral("SELECT DENPYO_SEQ, ERROR_NO, IS_DATA_UPDATE, REAL_DENPYO_ID, REAL_DENPYO_SEQ FROM "
                                      "QB_WKNSDEN WHERE DATA_SEQ = 1 AND DENPYO_ID = 'P0001'"));
        Q.Open();
        ASSERT_FALSE(Q.Eof());
        EXPECT_EQ(Q.Fields(0)->GetAsInteger(), 4);
        EXPECT_EQ(Q.Fields(1)->GetAsInteger(), 0);
        EXPECT_EQ(Q.Fields(2)->GetAsInteger(), 1);
        EXPECT_EQ(Q.Fields(3)->GetAsString(), id);
        EXPECT_EQ(Q.Fields(4)->GetAsInteger(), M->GetSlipRec(0).DENPYO_SEQ);
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_WKNSMEI WHERE DENPYO_ID = 'P0001'")), muko ? 0 : 1);
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_WKNSSOKO WHERE DENPYO_ID = 'P0001'")), muko ? 0 : 1);
    }
}

// A past correction of a receipt: the old record (kept as 2) moves only the
// bill balance back and, for a slip not yet invoiced, its settled amount.
TEST_F(MoneyStock, PastCorrectionOfAReceiptReducedPosting)
{
    for (int bilYotei : {0, 20240531}) {
        SCOPED_TRACE(bilYotei);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_DRF_ZAN = 5000, TODAY_ZAN = 35000"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AGEAMNT"));
        Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", kCstm}, {"IS_KAISHU", 1}, {"PROC_YMD", kDue},
                           {"PROC_YM", 202405}, {"TRD_GAK", 15000}});
        M->ClearSlipList();
        M->Clear_OldList();
        AddMoney(4, 10000, 5000, 20240630);
        M->MakeOldList(); // deep copies
        M->ClearSlipList();
        TSlip_Rec O = M->Get_OldRec(0);
        O.KND_UPD_DEL = 2;
        O.WK_OLD_RCV_PAY_YOTEI_YMD = kDue;
        O.BIL_PRT_YOTEI_YMD = bilYotei;
        M->Update_OldRec(0, O);
        Conn()->StartTransaction();
        {
            TDMQBRNSLIPRecv R;
            R.ExecutePastCR(M);
        }
        Conn()->Commit();
        EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_DRF_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 0);
        EXPECT_EQ(Num(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 35000);
        EXPECT_EQ(Num(QStringLiteral("SELECT RCV_CAS_GAK FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = 202404")), 0);
        EXPECT_EQ(Num(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 1")), bilYotei > 0 ? 15000 : 0);
    }
}

// On a peer PC the company's last number stays; the user's follows the
// user numbering there as well.
TEST_F(MoneyStock, PeerPcMovesOnlyTheUsersLastNumber)
{
    Row("QB_PSWDMSTR", {{"USER_ID", "USER1"}});
    for (int knd : {1, 2}) {
        SCOPED_TRACE(knd);
        Ctrl("KND_NYU_SLIPNO", knd);
        Ctrl("NYU_SLIPNO", "");
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET NYU_SLIPNO = ''"));
        TLK_EXEINFO.PcRole = 1;
        M->ClearSlipList();
        AddStock(13, {{0, kOwn, 1}}, 0, 20240415, QStringLiteral("000050"));
        ASSERT_TRUE(StoreNS());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NYU_SLIPNO FROM QB_CTRLINFO")).toString(), QString());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NYU_SLIPNO FROM QB_PSWDMSTR")).toString(),
                  knd == 2 ? QStringLiteral("000050") : QString());
    }
}

// Edition 4 numbers unnumbered slips at storing by their position in the
// list; edition 2 keeps the numbers as entered (none here).
TEST_F(MoneyStock, Edition4NumbersUnnumberedSlipsAtStoring)
{
    Ctrl("KND_SYU_SLIPNO", 1);
    for (int edition : {2, 4}) {
        SCOPED_TRACE(edition);
        Ctrl("SYU_SLIPNO", "000010");
        TLK_EXEINFO.Edition = edition;
        M->ClearSlipList();
        AddStock(12, {{kOwn, 0, 1}});
        AddStock(12, {{kOwn, 0, 1}});
        ASSERT_TRUE(StoreNS());
        EXPECT_EQ(Text(M->GetSlipRec(0).SLIP_NO), edition == 4 ? QStringLiteral("000011") : QString());
        EXPECT_EQ(Text(M->GetSlipRec(1).SLIP_NO), edition == 4 ? QStringLiteral("000012") : QString());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SYU_SLIPNO FROM QB_CTRLINFO")).toString(),
                  edition == 4 ? QStringLiteral("000012") : QStringLiteral("000010"));
    }
}

// Slips read from a peer PC get their numbers as stored ones do: in
// edition 4 by their position in the list, void ones too.
TEST_F(MoneyStock, Edition4NumbersReadSlipsAsStoredOnes)
{
    Ctrl("KND_SYU_SLIPNO", 1);
    TLK_EXEINFO.Edition = 4;
    for (bool muko : {false, true}) {
        SCOPED_TRACE(muko ? "void" : "read");
        Ctrl("SYU_SLIPNO", "000020");
        M->ClearSlipList();
        AddStock(12, {{kOwn, 0, 1}});
        AddStock(12, {{kOwn, 0, 1}});
        TDMQBRNSLIPNS NS;
        ASSERT_TRUE(muko ? NS.ExecuteReadMukoRN(M) : NS.ExecuteReadRN(M));
        EXPECT_EQ(Text(M->GetSlipRec(0).SLIP_NO), QStringLiteral("000021"));
        EXPECT_EQ(Text(M->GetSlipRec(1).SLIP_NO), QStringLiteral("000022"));
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SLIP_NO FROM QB_NSDENPYO WHERE DENPYO_ID = :I"),
                                        {Text(M->GetSlipRec(1).DENPYO_ID)})
                      .toString(),
                  QStringLiteral("000022"));
    }
    TLK_EXEINFO.Edition = 2;
}

// The stock value is exact in 64 bits; a value beyond what the column holds
// fails the store (nothing written) rather than standing as a made-up amount.
TEST_F(MoneyStock, StockValueExactOrStoreRefused)
{
    // 9,000,000,001 yen a piece: 3 pieces -> 27,000,000,003 exactly.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET SI_NUKI_PRC = :P, SI_KOMI_PRC = :P2"),
                    {qlonglong(9000000001LL) * 10000, qlonglong(9000000001LL) * 10000});
    AddStock(12, {{kOwn, 0, 5}});
    ASSERT_TRUE(StoreNS());
    EXPECT_EQ(Conn()
                  ->ExecSQLScalar(QStringLiteral("SELECT CAST(STOCK_GAK_NUKI AS BIGINT) FROM QB_GODSAMNT WHERE GOODS_SEQ = "
                                                 ":G AND PROC_YM = 202406"),
                                  {kGoods})
                  .toLongLong(),
              27000000003LL);
    // A receipt of a million pieces would be worth 9e15 yen.
    const auto before = Tables();
    M->ClearSlipList();
    AddStock(13, {{0, kOwn, 1000000}});
    QStringList errors;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&](const QString& Msg) { errors << Msg; });
    EXPECT_FALSE(StoreNS());
    SetQBErrorBoxFunc(old);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO")), 1);
}
