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
    M->Pattern = SPattern_EST;
    auto* f = new TFMQBIPSLIP1(nullptr);
    QPointer<TFMQBIPSLIP1> guard(f);
    f->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(f));
    SalesKeys::Process();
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

// No estimate picked: the slip starts as by code, without an estimate.
TEST_F(EstmIntoSalesSlip, NoEstimatePickedStartsAnEmptySlip)
{
    SetSlipEstimatePickFunc([](TComponent*, int&) { return 121; });
    M->Pattern = SPattern_EST;
    auto* f = new TFMQBIPSLIP1(nullptr);
    QPointer<TFMQBIPSLIP1> guard(f);
    f->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(f));
    SalesKeys::Process();
    EXPECT_EQ(f->Slip_Rec.EST_SEQ, 0);
    EXPECT_EQ(f->MList->Count(), 0);
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    SalesKeys::Process();
    delete guard.data();
}

} // namespace
