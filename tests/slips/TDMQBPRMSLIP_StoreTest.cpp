// The store, print and read-data calls of the slip model on a company
// database: a slip stored through the model lands with head, lines and
// totals; an estimate is stored in one transaction of the model's own and a
// failure anywhere inside leaves nothing behind.
#include "TDMQBPRMSLIP_Fixture.h"

#include "shell/QBDBErrors.h"
#include "platform/vcl/Classes.h"
#include "slips/TDMQBPRMSLIP_Store.h"

#include <QStringList>
#include <stdexcept>

class SlipStoreCalls : public SlipModelDb {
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
                            {"JI_STOCK_SU", qlonglong(100) * 10000}});
        // Warehouse 999999 (the collecting warehouse) comes with the schema.
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", kGoods}, {"SOKO_CD", kSoko}, {"PROC_YM", ym}, {"STOCK_SU", qlonglong(100) * 10000}});
            Row("QB_GODSAMNT", {{"GOODS_SEQ", kGoods}, {"PROC_YM", ym}});
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstm}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}});
        }
        Ctrl("KND_STOCK_PRC", 1);
        TLK_EXEINFO.Edition = 2;
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Errors << Msg; });
        TDMQBPRMSLIP_Store::SetPrintHooks({[this](TDMQBPRMSLIP*, const QString& Id) { Printed << "DLV:" + Id; },
                                           [this](TDMQBPRMSLIP*, const QStringList& Ids) {
                                               Printed << "RCT:" + Ids.join(',');
                                           }});
    }
    void TearDown() override
    {
        SetQBErrorBoxFunc(FOldErrorBox);
        TDMQBPRMSLIP_Store::SetPrintHooks({});
        TDMQBPRMSLIP_Store::SetEstmWriter({});
        TDMQBPRMSLIP_Store::SetNyuSyuPoster(nullptr);
        TDMQBPRMSLIP::SetEstmLogWriter(nullptr);
        SlipModelDb::TearDown();
    }

    // A slip of Kind with one goods line per quantity at 1,000 plus 10 % tax.
    void AddSlip(int Kind, QList<int> Qtys)
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.CSTM_CD = S.BIL_CSTM_CD = Kind <= 4 ? kCstm : kSire;
        S.TRD_YMD = 20240415;
        S.KND_MEISAI_INP = 1;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        S.CSTM_CAT = 999;
        S.RCV_PAY_YOTEI_YMD = 20240531;
        S.WK_RCVPAYINFO.KND_1 = 1;
        S.WK_RCVPAYINFO.CASH_RIT = Currency(100);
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
            L.QB_WTAX = 1;
            L.TRD_SU = Currency(q);
            L.TRD_PRC1 = Currency(1000);
            L.TRD_GAK = Currency(1000 * q);
            L.CMTX_GAK = Currency(100 * q);
            MeisaiList_Add(S.Meisai_List, L);
            total += L.TRD_GAK + L.CMTX_GAK;
        }
        S.TRD_GAK = total;
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    }
    double Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }
    qint64 Stock()
    {
        return qint64(Scalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND PROC_YM = 202406"),
                             {kGoods}))
               / 10000;
    }

    // An estimate of customer 1 as record 0 of the list.
    void AddEstimate(int Seq = 0)
    {
        M->ClearSlipList();
        TSlip_Rec S{};
        S.EST_SEQ = Seq;
        S.CSTM_CD = kCstm;
        S.EST_YMD = 20240415;
        S.EST_GOKEI_GAK = Currency(5000);
        M->AddSlipRec(S);
    }
    // A writer that stores the estimate head the way the estimates business
    // does: the next EST_SEQ, number = sequence; FailAfter raises once the
    // row is written.
    void InstallEstmWriter(bool FailAfter = false)
    {
        TEstmWriterHooks H;
        H.MakeESDen = [this, FailAfter](TDMQBPRMSLIP*, TSlip_Rec& S, const QString& Mode) {
            Modes << Mode;
            TempDataSeen << S.KND_TEMPDATA;
            if (Mode == QLatin1String("ADD")) {
                S.EST_SEQ = int(Scalar(QStringLiteral("SELECT COALESCE(MAX(EST_SEQ), 0) + 1 FROM QB_ESDENPYO")));
                StrToFixed(S.EST_NO, 6, QString::number(S.EST_SEQ));
                Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ESDENPYO (EST_SEQ, CSTM_CD, EST_YMD, TANTO_CD) VALUES (:S, :C, :Y, :T)"),
                                {S.EST_SEQ, S.CSTM_CD, S.EST_YMD, S.TANTO_CD});
            } else if (Mode == QLatin1String("CR")) {
                Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET EST_YMD = :Y WHERE EST_SEQ = :S"), {S.EST_YMD, S.EST_SEQ});
            } else {
                Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = :S"), {S.EST_SEQ});
            }
            if (FailAfter)
                throw std::runtime_error("estimate writer failed");
        };
        H.UpdateWKES = [this](const TSlip_Rec& S) { WorkRewrites << S; };
        TDMQBPRMSLIP_Store::SetEstmWriter(H);
    }

    QStringList Printed;
    QStringList Modes;
    QList<int> TempDataSeen;
    QList<TSlip_Rec> WorkRewrites;
    QStringList Errors; // database errors shown by the error box
    TQBErrorBoxFunc FOldErrorBox;
};

// A credit sale stored through the model: head, lines, balance and stock
// land; the records come back with their ids; the model read its cached
// control row again (its datasets were closed for the store).
TEST_F(SlipStoreCalls, SalesSlipLandsWithHeadLinesAndTotals)
{
    EXPECT_EQ(M->CtrlInteger(QStringLiteral("OLD_MAIN_KIND")), 0); // cached now
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_MAIN_KIND = 3"));
    AddSlip(2, {3, 2});
    ASSERT_TRUE(M->Call_SlipRN());

    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GAK FROM QB_URDENPYO")), 5500);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 5500);
    EXPECT_EQ(Stock(), 95);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_FALSE(Text(S.DENPYO_ID).isEmpty());
    EXPECT_EQ(M->RN_URIDList->Count(), 1);
    EXPECT_EQ(M->RN_URIDList->Strings(0), Text(S.DENPYO_ID));
    EXPECT_NE(S.INP_DATE, 0); // prepared as a new slip
    EXPECT_EQ(M->CtrlInteger(QStringLiteral("OLD_MAIN_KIND")), 3);

    // Deleting it through the model puts balance and stock back.
    const QString Id = Text(S.DENPYO_ID);
    M->ClearSlipList();
    M->ReadSlipData(Id, true);
    ASSERT_TRUE(M->Call_SlipDL());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 0);
    EXPECT_EQ(Stock(), 100);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MUKO FROM QB_URDENPYO WHERE DENPYO_ID = :I"), {Id}), 1);
}

// A failed store answers false, leaves nothing and shows the error once.
TEST_F(SlipStoreCalls, FailedStoreAnswersFalse)
{
    AddSlip(1, {1});
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_STORECALLS 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_STORECALLS FOR QB_URMEISAI BEFORE INSERT AS BEGIN EXCEPTION E_STORECALLS; END"));
    EXPECT_FALSE(TDMQBPRMSLIP_Store(M).Call_SlipRN());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
    EXPECT_EQ(Stock(), 100);
    EXPECT_EQ(M->RN_URIDList->Count(), 0);
    EXPECT_EQ(Errors.size(), 1);
}

// Print patterns after storing two sales slips: one delivery note (the
// first slip), the receipts of both; after purchases only nothing.
TEST_F(SlipStoreCalls, PrintPatternsFollowTheStoredSalesSlips)
{
    AddSlip(1, {1});
    AddSlip(1, {2});
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_SlipRN());
    ASSERT_EQ(M->RN_URIDList->Count(), 2);
    const QString A = M->RN_URIDList->Strings(0);
    const QString B = M->RN_URIDList->Strings(1);
    const struct {
        int Pattern;
        QStringList Expected;
    } Cases[] = {
        {0, {}},
        {1, {"DLV:" + A}},
        {2, {"RCT:" + A + "," + B}},
        {3, {"DLV:" + A, "RCT:" + A + "," + B}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pattern);
        Printed.clear();
        TDMQBPRMSLIP_Store(M).Call_Print(C.Pattern);
        EXPECT_EQ(Printed, C.Expected);
    }
    Printed.clear();
    TDMQBPRMSLIP_Store(M).Call_PrintRCT2(B);
    EXPECT_EQ(Printed, QStringList{"RCT:" + B});

    M->ClearSlipList();
    AddSlip(5, {1});
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_SlipRN());
    Printed.clear();
    TDMQBPRMSLIP_Store(M).Call_Print(3);
    EXPECT_TRUE(Printed.isEmpty());
}

// An estimate stored and corrected: the writer's sequence and number come
// back into record 0, the masters are flagged for the peer PCs, one log
// entry per store.
TEST_F(SlipStoreCalls, EstimateStoredAndCorrected)
{
    InstallEstmWriter();
    int Logs = 0;
    TDMQBPRMSLIP::SetEstmLogWriter([&Logs](const QString&, const QString&, int, const QString&, int Kind) {
        EXPECT_EQ(Kind, 7);
        ++Logs;
    });
    AddEstimate();
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_EstmRN());
    TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.EST_SEQ, 1);
    EXPECT_EQ(Text(S.EST_NO), QStringLiteral("1"));
    EXPECT_EQ(S.TANTO_CD, 999999); // prepared before writing
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);

    S.EST_YMD = 20240420;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_EstmCR());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EST_YMD FROM QB_ESDENPYO WHERE EST_SEQ = 1")), 20240420);
    EXPECT_EQ(Modes, (QStringList{"ADD", "CR"}));
    EXPECT_EQ(Logs, 2);
    EXPECT_TRUE(Boxes.empty());
}

// A failure anywhere inside the estimate's transaction - in the writer or in
// the operation log after it - leaves no row, no master flag, the list as it
// was, and shows the error once; the call answers false.
TEST_F(SlipStoreCalls, FailingEstimateStoreRollsBackEverything)
{
    for (int where : {0, 1}) {
        SCOPED_TRACE(where);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
        InstallEstmWriter(where == 0);
        TDMQBPRMSLIP::SetEstmLogWriter([where](const QString&, const QString&, int, const QString&, int) {
            if (where == 1)
                throw std::runtime_error("log failed");
        });
        AddEstimate();
        Errors.clear();
        EXPECT_FALSE(TDMQBPRMSLIP_Store(M).Call_EstmRN());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
        EXPECT_EQ(M->GetSlipRec(0).EST_SEQ, 0);
        EXPECT_EQ(Errors.size(), 1);
        EXPECT_FALSE(Conn()->InTransaction());
    }
}

// Deleting an estimate runs no preparation and writes nothing back.
TEST_F(SlipStoreCalls, EstimateDeletionKeepsTheRecord)
{
    InstallEstmWriter();
    AddEstimate();
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_EstmRN());
    TSlip_Rec S = M->GetSlipRec(0);
    S.TANTO_CD = 0;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_EstmDL());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
    EXPECT_EQ(M->GetSlipRec(0).TANTO_CD, 0);
}

// An estimate read in from a peer PC: written as a real estimate (temporary
// flag off meanwhile), its work-table copy rewritten with the real sequence,
// no operation log.
TEST_F(SlipStoreCalls, ReadEstimateRewritesItsWorkCopy)
{
    InstallEstmWriter();
    int Logs = 0;
    TDMQBPRMSLIP::SetEstmLogWriter([&Logs](const QString&, const QString&, int, const QString&, int) { ++Logs; });
    AddEstimate(0);
    TSlip_Rec S = M->GetSlipRec(0);
    S.KND_TEMPDATA = 1;
    S.WK_READ_EST_SEQ = 77;
    S.ERROR_NO = 5;
    M->UpdateSlipRec(0, S);
    ASSERT_TRUE(TDMQBPRMSLIP_Store(M).Call_ReadEstmRN());
    EXPECT_TRUE(M->IsReadMode);
    EXPECT_EQ(TempDataSeen, QList<int>{0});
    ASSERT_EQ(WorkRewrites.size(), 1);
    EXPECT_EQ(WorkRewrites[0].REAL_EST_SEQ, 1);
    EXPECT_EQ(WorkRewrites[0].EST_SEQ, 77);
    EXPECT_EQ(WorkRewrites[0].IS_DATA_UPDATE, 1);
    EXPECT_EQ(WorkRewrites[0].ERROR_NO, 0);
    S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_TEMPDATA, 1);
    EXPECT_EQ(S.REAL_EST_SEQ, 1);
    EXPECT_EQ(Logs, 0);
}

// Without the estimates business installed the store fails visibly.
TEST_F(SlipStoreCalls, EstimateWithoutWriterIsNotStored)
{
    AddEstimate();
    EXPECT_FALSE(TDMQBPRMSLIP_Store(M).Call_EstmRN());
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0);
}

// The stock-movement and read-data calls: which posting operation runs,
// whether the records were prepared first and whether the model is in read
// mode; the calls without preparation leave the records alone.
TEST_F(SlipStoreCalls, StockAndReadCallsReachTheirOperation)
{
    QStringList Ops;
    TDMQBPRMSLIP_Store::SetNyuSyuPoster([&Ops](TDMQBPRMSLIP*, const QString& Op) {
        Ops << Op;
        return Op != QLatin1String("DL"); // a refused store answers false
    });
    // Plain functions rather than member-function pointers: GCC's
    // undefined-behaviour checks misread a call through a member-function
    // pointer held in a table as a misaligned object.
    using TCall = bool (*)(TDMQBPRMSLIP&);
    const struct {
        const char* Name;
        TCall Call;
        const char* Op;
        bool Result, Read, Prepared;
    } Cases[] = {
        {"NyuSyuRN", [](TDMQBPRMSLIP& m) { return m.Call_NyuSyuRN(); }, "RN", true, false, true},
        {"NyuSyuCR", [](TDMQBPRMSLIP& m) { return m.Call_NyuSyuCR(); }, "CR", true, false, true},
        {"NyuSyuDL", [](TDMQBPRMSLIP& m) { return m.Call_NyuSyuDL(); }, "DL", false, false, true},
        {"ReadNyuSyuRN", [](TDMQBPRMSLIP& m) { return m.Call_ReadNyuSyuRN(); }, "ReadRN", true, true, true},
        {"ReadNyuSyuCR", [](TDMQBPRMSLIP& m) { return m.Call_ReadNyuSyuCR(); }, "ReadCR", true, true, true},
        {"ReadNyuSyuChangeRN", [](TDMQBPRMSLIP& m) { return m.Call_ReadNyuSyuChangeRN(); }, "ReadChangeRN", true, true,
         false},
        {"ReadNyuSyuMukoRN", [](TDMQBPRMSLIP& m) { return m.Call_ReadNyuSyuMukoRN(); }, "ReadMukoRN", true, true, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        M->ClearSlipList();
        TSlip_Rec S{};
        S.KND_DENPYO_INP = 11;
        S.TRD_YMD = 20240415;
        M->AddSlipRec(S);
        M->IsReadMode = false;
        M->SlipTime = 0;
        Ops.clear();
        EXPECT_EQ(C.Call(*M), C.Result);
        EXPECT_EQ(Ops, QStringList{QString::fromLatin1(C.Op)});
        EXPECT_EQ(M->IsReadMode, C.Read);
        EXPECT_EQ(M->SlipTime != 0, C.Prepared);
    }
    TDMQBPRMSLIP_Store::SetNyuSyuPoster(nullptr);

    // The sales-side read call without preparation stores the slip as read.
    M->ClearSlipList();
    M->IsReadMode = false;
    AddSlip(1, {1});
    M->SlipTime = 0;
    M->Call_ReadSlipMukoRN();
    EXPECT_TRUE(M->IsReadMode);
    EXPECT_EQ(M->SlipTime, 0);
}
