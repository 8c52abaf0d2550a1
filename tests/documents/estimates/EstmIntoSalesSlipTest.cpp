// A stored estimate copied into the sales slip being entered.
#include "slips/QBIPSLIP1_Fixture.h"

#include "shell/TObj_List.h"

#include <QPointer>

namespace {

class EstmIntoSalesSlip : public SalesSlipKeys {
protected:
    void SetUp() override
    {
        SalesSlipKeys::SetUp();
        if (HasFatalFailure())
            return;
        // The estimate's own trade kind "売上" (number 1) and an estimate of
        // customer 1 with one line of goods 7.
        Row("QB_TRADKIND", {{"TRADE_SEQ", 11}, {"TRADE_NO", 1}, {"TRADE_TYPE", 201}, {"KND_SEL_TRADE", 0},
                            {"KND_TRADE", 1}, {"TRADE_SNM", "売上"}, {"WTAX", "1"}, {"DSP_ORDER", 1}});
        Row("QB_ESDENPYO", {{"EST_SEQ", 5}, {"EST_NO", "000005"}, {"EST_YMD", 20240401}, {"CSTM_CD", kCstm},
                            {"CSTM_NM", "得意先A"}, {"DLV_YMD", 20240410}, {"KND_CMTX_SHIFT", 1}, {"TANTO_CD", 999999},
                            {"CLSS_CD", 999}, {"EST_GOKEI_GAK", 2200}, {"EST_CMTX_GAK", 200}, {"EST_KENMEI", "件名"}});
        Row("QB_ESMEISAI", {{"EST_SEQ", 5}, {"MEISAI_NO", 1}, {"GOODS_CD", "G7"}, {"INP_GOODS_CD", "G7"},
                            {"GOODS_SEQ", kGoods}, {"TRADE_SEQ", 11}, {"TRD_SU", 20000}, {"TRD_PRC1", 10000000},
                            {"TRD_GAK", 2000}, {"CMTX_RIT", 1000}, {"KND_KAZEI", 1}, {"KND_CMTX_SHIFT", 1}});
    }
    // The slip screen opened in the estimate pattern, active and settled;
    // empty when it did not become active.
    QPointer<TFMQBIPSLIP1> OpenInTheEstimatePattern()
    {
        M->Pattern = SPattern_EST;
        return OpenShown();
    }
    void TearDown() override
    {
        SetSlipEstimatePickFunc(nullptr);
        SalesSlipKeys::TearDown();
    }
};

TEST_F(EstmIntoSalesSlip, ThePickedEstimateBecomesTheSlip)
{
    int offered = -1;
    SetSlipEstimatePickFunc([&](TComponent*, int& Seq) {
        offered = Seq;
        Seq = 5;
        return 13;
    });
    QPointer<TFMQBIPSLIP1> guard = OpenInTheEstimatePattern();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 5);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    EXPECT_EQ(f->Slip_Rec.KND_DENPYO_INP, 2);
    EXPECT_EQ(f->Slip_Rec.TRD_YMD, 20240415);
    EXPECT_FALSE(FixedToStr(f->Slip_Rec.SLIP_NO).trimmed().isEmpty());
    EXPECT_FALSE(f->IsCopyEstm);
    ASSERT_EQ(f->MList->Count(), 1);
    const TMeisai_Rec L = MeisaiList_Get(f->MList, 0);
    // The estimate's trade kind became the credit sale of the same number.
    EXPECT_EQ(L.TRADE_SEQ, 1);
    EXPECT_EQ(L.TRD_SU, Currency(2));
    EXPECT_EQ(L.TRD_PRC1, Currency(1000));
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// An estimate of a set priced on its set line (price definition 1): the
// copied slip keeps the estimate's sales prices, and the purchase prices it
// takes from the goods follow the set, so the members carry none.
TEST_F(EstmIntoSalesSlip, ASetCopiedFromAnEstimateTakesPurchasePricesByItsPriceDefinition)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET SI_NUKI_PRC = 400000 WHERE GOODS_SEQ = 7"));
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 8}, {"GOODS_CD", "SET8"}, {"GOODS_NM", "セット"}, {"IS_SET_GOODS", 1},
                        {"KND_SET_GOODS_PRC_DEF", 1}, {"UR_NUKI_PRC1", 5000000}, {"SI_NUKI_PRC", 3000000},
                        {"KND_UR_KAZEI", 1}, {"UR_TRADE_NO", 1}});
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 9}, {"GOODS_CD", "P9"}, {"GOODS_NM", "部品"}, {"UR_NUKI_PRC1", 2000000},
                        {"SI_NUKI_PRC", 500000}, {"KND_UR_KAZEI", 1}, {"UR_TRADE_NO", 1}});
    Row("QB_GODSSET", {{"SET_GOODS_SEQ", 8}, {"SET_EDA_NO", 1}, {"GOODS_SEQ", 7}, {"GOODS_SU", 20000}});
    Row("QB_GODSSET", {{"SET_GOODS_SEQ", 8}, {"SET_EDA_NO", 2}, {"GOODS_SEQ", 9}, {"GOODS_SU", 30000}});
    Row("QB_ESDENPYO", {{"EST_SEQ", 6}, {"EST_NO", "000006"}, {"EST_YMD", 20240401}, {"CSTM_CD", kCstm},
                        {"CSTM_NM", "得意先A"}, {"DLV_YMD", 20240410}, {"KND_CMTX_SHIFT", 1}, {"TANTO_CD", 999999},
                        {"CLSS_CD", 999}, {"EST_GOKEI_GAK", 550}, {"EST_CMTX_GAK", 50}, {"EST_KENMEI", "件名"}});
    const struct {
        int No, Seq, Set;
        const char* Code;
        qint64 Su, Prc;
        int Gak;
    } lines[] = {{1, 8, 1, "SET8", 10000, 5000000, 500}, {2, 7, 2, "G7", 20000, 0, 0}, {3, 9, 2, "P9", 30000, 0, 0}};
    for (const auto& l : lines)
        Row("QB_ESMEISAI", {{"EST_SEQ", 6}, {"MEISAI_NO", l.No}, {"GOODS_CD", l.Code}, {"INP_GOODS_CD", l.Code},
                            {"GOODS_SEQ", l.Seq}, {"TRADE_SEQ", 11}, {"TRD_SU", l.Su}, {"TRD_PRC1", l.Prc},
                            {"TRD_GAK", l.Gak}, {"CMTX_RIT", 1000}, {"KND_KAZEI", 1}, {"KND_CMTX_SHIFT", 1},
                            {"KND_SET_GOODS", l.Set}});
    SetSlipEstimatePickFunc([](TComponent*, int& Seq) {
        Seq = 6;
        return 13;
    });
    QPointer<TFMQBIPSLIP1> guard = OpenInTheEstimatePattern();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->MList->Count(), 3);
    const TMeisai_Rec head = MeisaiList_Get(f->MList, 0);
    EXPECT_EQ(head.KND_SET_GOODS, 1);
    EXPECT_EQ(head.TRD_PRC1, Currency(500));
    EXPECT_EQ(head.TRD_PRC2, Currency(300));
    EXPECT_EQ(head.ARARI_GAK, Currency(200));
    for (int i : {1, 2}) {
        const TMeisai_Rec m = MeisaiList_Get(f->MList, i);
        EXPECT_EQ(m.KND_SET_GOODS, 2) << i;
        EXPECT_EQ(m.TRD_PRC2, Currency()) << i;
        EXPECT_EQ(m.ARARI_GAK, Currency()) << i;
    }
    EXPECT_EQ(f->Slip_Rec.ARARI_GAK, Currency(200));
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// No estimate picked: the slip starts empty, without an estimate.
TEST_F(EstmIntoSalesSlip, NoEstimatePickedStartsAnEmptySlip)
{
    SetSlipEstimatePickFunc([](TComponent*, int&) { return 121; });
    QPointer<TFMQBIPSLIP1> guard = OpenInTheEstimatePattern();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 0);
    EXPECT_EQ(f->MList->Count(), 0);
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

// A slip copied from an estimate and stored is followed by the estimate list
// again; left without a choice, the next slip starts as empty as the first:
// the customer of the slip stored before is not preset.
TEST_F(EstmIntoSalesSlip, TheListLeftAfterAStoredSlipStartsTheNextSlipWithoutACustomer)
{
    int picks = 0;
    SetSlipEstimatePickFunc([&picks](TComponent*, int& Seq) {
        if (++picks > 1)
            return 121;
        Seq = 5;
        return 13;
    });
    QPointer<TFMQBIPSLIP1> guard = OpenInTheEstimatePattern();
    TFMQBIPSLIP1* f = guard.data();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    f->StoreSlip();
    SalesKeys::Process();
    ASSERT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")).toInt(), 1)
        << Texts().join('|').toStdString();
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(f->Slip_Rec.CSTM_CD, 0);
    EXPECT_TRUE(f->edtCstmCD->AsString().trimmed().isEmpty());
    EXPECT_TRUE(FixedToStr(f->Slip_Rec.SLIP_NO).trimmed().isEmpty());
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 0);
    EXPECT_EQ(f->MList->Count(), 0);
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

} // namespace
