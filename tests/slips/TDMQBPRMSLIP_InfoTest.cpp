/*
 * Checks how TDMQBPRMSLIP_Info fills slip heads and lines from the master tables. Each test writes
 * its own rows, calls the lookups on a zeroed or pre-marked record and compares the fields, so a
 * value that should stay can be told from one that was written. Most lookups exist twice: a direct
 * one, and a ByList one that keeps the rows it has read in the object's lists. The caching tests
 * change the master after the first read and close the queries, so an old value with an unchanged
 * open count proves that the list answered.
 */
#include "slips/TDMQBPRMSLIP_Info.h"

#include "support/TDMQB_MASTER_LookupFixture.h"

#include "core/TDM_MOSINFO.h"
#include "shell/TObj_List.h"

// Holds one TDMQBPRMSLIP_Info over a small set of masters: one staff member, departments 0 and 7,
// and three customers that differ in billing customer and rounding kinds. Tests change the control
// row or a master row before the first lookup that needs it, because the ByList lookups keep what
// they have read.
class SlipInfoDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal failure inside the base SetUp only leaves that function, so it has to be asked
        // for here; otherwise the inserts would run without a working database.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1, KND_CMTX_HASU = 2, KND_HASU = 3"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (5, '佐藤', 0)"));
        // Department 0 is a real department and the one staff member 5 belongs to. A zeroed record
        // holds 0 as well, so the tests compare the department's name to see that it was really
        // looked up.
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (0, '本社')"));
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (7, '営業部')"));
        // Customer 100 is billed to 200; 300 names a billing customer that
        // does not exist.
        AddCustomer(100, QStringLiteral("山田商事"), 200, 0, 0);
        AddCustomer(200, QStringLiteral("山田本社"), 200, 4, 2);
        AddCustomer(300, QStringLiteral("孤立商店"), 999, 7, 9);
        M = new TDMQBPRMSLIP_Info(nullptr);
    }
    void TearDown() override
    {
        // The object goes before the base class takes its database down. If SetUp returned early M
        // is still null, and deleting null does nothing.
        delete M;
        M = nullptr;
        LookupMasterDb::TearDown();
    }
    // Closing day, payment day and balance are derived from the code, so a test can see whose row
    // a value came from: customer 100 has 10, 5 and 10000, customer 200 has 20, 10 and 20000.
    // Rates are written in hundredths, 9550 for 95.5 and 2550 for 25.5. Every customer names staff
    // member 5.
    void AddCustomer(int Code, const QString& Name, int Bil, int CmtxHasu, int Hasu)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, BIL_CSTM_CD, TANTO_CD, AITE_NM, "
                            "KND_CMTX_HASU, KND_TRDAMNT_HASU, PRC_RIT, BIL_DAY1, BIL_DAY2, SIGHT1, RCV_PAY_DAY1, "
                            "KND_RCV1, RCV_MAX_GAK, RCV_1111_RIT, TODAY_ZAN, TODAY_DRF_ZAN, MEMO1) "
                            "VALUES (:C, :N, '支店', :B, 5, '担当者', :H1, :H2, 9550, :D1, 0, 1, :P1, 2, 50000, 2550, "
                            ":Z, 1000, 'メモ')"),
             {Code, Name, Bil, CmtxHasu, Hasu, Code / 10, Code / 20, Code * 100});
    }
    TDMQBPRMSLIP_Info* M = nullptr;
};

TEST_F(SlipInfoDb, CustomerWithAnotherBillingCustomer)
{
    TSlip_Rec s{};
    // With the last argument false the billing customer comes from the master, here 200; with true
    // the customer is its own billing customer, whatever the master names.
    M->SetInfo_Toku(100, s, true, false);
    EXPECT_EQ(s.CSTM_CD, 100);
    EXPECT_EQ(QBFixedText(s.CSTM_NM), QStringLiteral("山田商事"));
    EXPECT_EQ(QBFixedText(s.AITE_TANTO), QStringLiteral("担当者"));
    EXPECT_EQ(s.BIL_CSTM_CD, 200);
    EXPECT_EQ(s.WKT_BIL_CSTM_CD, 200);
    EXPECT_EQ(s.WKT_PRC_RIT, Currency(95.5));
    EXPECT_EQ(QBFixedText(s.WKT_MEMO1), QStringLiteral("メモ"));
    // Closing days, terms and balances of the billing customer.
    EXPECT_EQ(s.WKT_BIL_DAY1, 20);
    // 10 is 200 / 20; customer 100's own row would have given 5.
    EXPECT_EQ(s.WKT_RCV_PAY_DAY1, 10);
    EXPECT_EQ(s.WK_RCVPAYINFO.KND_1, 2);
    EXPECT_EQ(s.WK_RCVPAYINFO.MAX_GAK, Currency(50000));
    EXPECT_EQ(s.WK_RCVPAYINFO.CASH_RIT, Currency(25.5));
    EXPECT_EQ(s.WK_TODAY_ZAN, Currency(20000));
    // The billing customer's two balances added: TODAY_ZAN 200 * 100 = 20000 plus TODAY_DRF_ZAN
    // 1000.
    EXPECT_EQ(s.WK_UR_SAIKEN_ZAN, Currency(21000));
    // Staff and department follow.
    EXPECT_EQ(s.TANTO_CD, 5);
    EXPECT_EQ(QBFixedText(s.TANTO_NM), QStringLiteral("佐藤"));
    EXPECT_EQ(s.CLSS_CD, 0);
    EXPECT_EQ(QBFixedText(s.CLSS_NM), QStringLiteral("本社"));

    // As its own billing customer.
    TSlip_Rec own{};
    M->SetInfo_Toku(100, own, true, true);
    EXPECT_EQ(own.BIL_CSTM_CD, 100);
    EXPECT_EQ(own.WKT_BIL_DAY1, 10);

    // A billing customer that does not exist: those fields and the staff stay.
    TSlip_Rec lone{};
    // Values no master row holds, set beforehand: if the lookup cleared or overwrote these fields
    // for a missing billing customer, 31 and the old staff name would be gone.
    lone.WKT_BIL_DAY1 = 31;
    QBSetFixed(lone.TANTO_NM, QStringLiteral("前の担当"));
    M->SetInfo_Toku(300, lone, true, false);
    EXPECT_EQ(lone.BIL_CSTM_CD, 999);
    EXPECT_EQ(lone.WKT_BIL_DAY1, 31);
    EXPECT_EQ(QBFixedText(lone.TANTO_NM), QStringLiteral("前の担当"));

    // A customer that does not exist changes nothing.
    TSlip_Rec none{};
    none.CSTM_CD = 42;
    M->SetInfo_Toku(4242, none, true, true);
    EXPECT_EQ(none.CSTM_CD, 42);
}

TEST_F(SlipInfoDb, RoundingKindsOutsideTheirRangeTakeTheCompanys)
{
    const struct {
        int Code;
        int Cmtx;
        int Hasu;
    } cases[] = {{100, 2, 3}, {200, 4, 2}, {300, 2, 3}}; // 0/0 and 7/9 -> company's 2/3
    for (const auto& c : cases) {
        TSlip_Rec s{};
        // The last argument is true, so customer 300 is its own billing customer and the missing
        // 999 cannot end the lookup early.
        M->SetInfo_Toku(c.Code, s, true, true);
        EXPECT_EQ(s.WK_KND_CMTX_HASU, c.Cmtx) << c.Code;
        EXPECT_EQ(s.WK_KND_HASU, c.Hasu) << c.Code;
    }
}

TEST_F(SlipInfoDb, StaffAndDepartmentsSwitchedOff)
{
    // Staff member 5 and his department are still stored, so the codes expected below come from
    // the switches and not from a failed lookup.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0, IS_USE_CLSS = 0"));
    TSlip_Rec s{};
    M->SetInfo_Toku(200, s, true, true);
    EXPECT_EQ(s.TANTO_CD, 999999);
    EXPECT_EQ(QBFixedText(s.TANTO_NM), QString());
    EXPECT_EQ(s.CLSS_CD, 999);
    TSlip_Rec byList{};
    M->SetInfo_TokuByList(200, byList, true, true);
    EXPECT_EQ(byList.TANTO_CD, 999999);
    EXPECT_EQ(byList.CLSS_CD, 999);
    // Without IsInit the department is not set.
    TSlip_Rec keep{};
    keep.CLSS_CD = 7;
    M->SetInfo_Tanto(5, keep, false);
    EXPECT_EQ(keep.TANTO_CD, 999999);
    EXPECT_EQ(keep.CLSS_CD, 999); // departments off: 999 from SetInfo_Clss
}

// A partner naming a staff code that is no longer stored: the staff step
// stops, with staff switched on or off, directly and by list; the slip
// keeps the partner's code and its own department.
TEST_F(SlipInfoDb, AStaffCodeWithoutItsRowChangesNothing)
{
    // No row exists for staff 8. The cases with staff switched off matter most: the test before
    // this one gets 999999 there because row 5 is found, while here 8 must stay, so the row is
    // looked for before the switch replaces the code.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 8 WHERE CSTM_CD = 200"));
    const struct {
        int UseTanto;
        bool ByList;
    } cases[] = {{1, false}, {1, true}, {0, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("staff used %1, by list %2").arg(c.UseTanto).arg(c.ByList).toStdString());
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = :U"), {c.UseTanto});
        delete M;
        // A new object for each case starts with empty lists; the by-list cases would otherwise be
        // answered from what an earlier case had read.
        M = new TDMQBPRMSLIP_Info(nullptr);
        TSlip_Rec s{};
        QBSetFixed(s.TANTO_NM, QStringLiteral("前の担当"));
        s.CLSS_CD = 7;
        QBSetFixed(s.CLSS_NM, QStringLiteral("営業部"));
        if (c.ByList)
            M->SetInfo_TokuByList(200, s, true, true);
        else
            M->SetInfo_Toku(200, s, true, true);
        EXPECT_EQ(s.CSTM_CD, 200);
        EXPECT_EQ(s.TANTO_CD, 8) << "the partner's code, as it stands";
        EXPECT_EQ(QBFixedText(s.TANTO_NM), QStringLiteral("前の担当"));
        EXPECT_EQ(s.CLSS_CD, 7);
        EXPECT_EQ(QBFixedText(s.CLSS_NM), QStringLiteral("営業部"));
    }
}

TEST_F(SlipInfoDb, PartnerCachesReadEachRowOnce)
{
    const TSlip_Rec first = M->GetInfo_TokuByList(100);
    EXPECT_EQ(first.CSTM_CD, 100);
    EXPECT_EQ(first.BIL_CSTM_CD, 100); // cached as its own billing customer
    EXPECT_EQ(M->ListTokuInfo->Count(), 1);
    // Without a WHERE clause this changes customer 200 too, which has not been read yet. The old
    // name of 100 and the new closing day of 200 then show which of the two came from the list.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM = 'changed', BIL_DAY1 = 25"));
    M->CloseQueries(); // even a closed query is not asked again
    const int opened = M->QueryOpenCount();
    const TSlip_Rec again = M->GetInfo_TokuByList(100);
    EXPECT_EQ(M->QueryOpenCount(), opened);
    EXPECT_EQ(QBFixedText(again.CSTM_NM), QStringLiteral("山田商事"));

    // By list with the billing customer named in the master.
    TSlip_Rec s{};
    M->SetInfo_TokuByList(100, s, true, false);
    EXPECT_EQ(s.CSTM_CD, 100);
    // The entry cached for 100 names 100 as billing customer, yet the slip gets 200: the ByList
    // call still takes the master's billing customer when its last argument is false.
    EXPECT_EQ(s.BIL_CSTM_CD, 200);
    EXPECT_EQ(s.WKT_BIL_DAY1, 25); // 200 read now, after the change
    EXPECT_EQ(s.WK_TODAY_ZAN, Currency(20000));
    EXPECT_EQ(QBFixedText(s.TANTO_NM), QStringLiteral("佐藤"));
    EXPECT_EQ(M->ListTokuInfo->Count(), 2);

    // A missing customer is not cached and changes nothing.
    const TSlip_Rec missing = M->GetInfo_TokuByList(555);
    EXPECT_EQ(missing.CSTM_CD, 0);
    // Only 100 and 200 are held. A missing code adds no entry, so an empty record can never be
    // handed out later as a cached customer.
    EXPECT_EQ(M->ListTokuInfo->Count(), 2);
    TSlip_Rec untouched{};
    M->SetInfo_TokuByList(555, untouched, true, true);
    EXPECT_EQ(untouched.CSTM_CD, 0);
    // The cached billing customer that does not exist stops the billing part.
    TSlip_Rec lone{};
    M->SetInfo_TokuByList(300, lone, true, false);
    EXPECT_EQ(lone.CSTM_CD, 300);
    // Here the by-list way differs from the direct one: SetInfo_Toku leaves the missing code 999
    // in BIL_CSTM_CD, while this leaves the field at 0.
    EXPECT_EQ(lone.BIL_CSTM_CD, 0);
}

TEST_F(SlipInfoDb, DepartmentZeroIsCachedAndMissingOnesAreMarked)
{
    const TSlip_Rec zero = M->GetInfo_ClssByList(0);
    EXPECT_EQ(zero.CLSS_CD, 0);
    EXPECT_EQ(QBFixedText(zero.CLSS_NM), QStringLiteral("本社"));
    EXPECT_EQ(M->ListClssInfo->Count(), 1);
    // A missing department is marked with -1, because 0 is a valid department code. For customers
    // the empty record with code 0 serves as the mark.
    EXPECT_EQ(M->GetInfo_ClssByList(8).CLSS_CD, -1);
    EXPECT_EQ(M->ListClssInfo->Count(), 1);
    TSlip_Rec s{};
    s.CLSS_CD = 7;
    // The -1 mark must not reach the slip; department 7 stays.
    M->SetInfo_ClssByList(8, s);
    EXPECT_EQ(s.CLSS_CD, 7);
    M->SetInfo_ClssByList(0, s);
    EXPECT_EQ(s.CLSS_CD, 0);
    EXPECT_EQ(QBFixedText(s.CLSS_NM), QStringLiteral("本社"));
    const TSlip_Rec tanto = M->GetInfo_TantoByList(5);
    EXPECT_EQ(tanto.TANTO_CD, 5);
    EXPECT_EQ(M->ListTantoInfo->Count(), 1);
}

// A supplier's row has one closing day and one set of payment terms. They go into the same slip
// fields that a customer's billing terms use, with the supplier as its own billing partner and the
// second closing day at 0.
TEST_F(SlipInfoDb, SuppliersTakeTheirPaymentTerms)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, TANTO_CD, CLOSE_DAY, SIGHT, RCV_PAY_DAY, "
                        "KND_PAY_HOLIDAY, KND_PAY1, PAY_DRFT_RIT, TODAY_ZAN, TODAY_DRF_ZAN, KND_CMTX_HASU) "
                        "VALUES (40, '川田', 5, 20, 1, 10, 2, 4, 10000, 300, 20, 5)"));
    TSlip_Rec s{};
    M->SetInfo_Sire(40, s, true);
    EXPECT_EQ(s.CSTM_CD, 40);
    EXPECT_EQ(s.BIL_CSTM_CD, 40);
    EXPECT_EQ(s.WKT_BIL_DAY1, 20);
    EXPECT_EQ(s.WKT_BIL_DAY2, 0);
    EXPECT_EQ(s.WKT_SIGHT1, 1);
    EXPECT_EQ(s.WKT_RCV_PAY_DAY1, 10);
    EXPECT_EQ(s.WKT_KND_RCV_PAY_HOLIDAY, 2);
    EXPECT_EQ(s.WK_RCVPAYINFO.KND_1, 4);
    // Rates are stored in hundredths, so 10000 becomes 100.
    EXPECT_EQ(s.WK_RCVPAYINFO.DRFT_RIT, Currency(100));
    // 300 + 20, the supplier's two balances added.
    EXPECT_EQ(s.WK_SI_SAIMU_ZAN, Currency(320));
    // 5 is within the range and is kept; the company's 2 would only replace a value outside it.
    EXPECT_EQ(s.WK_KND_CMTX_HASU, 5);
    EXPECT_EQ(QBFixedText(s.TANTO_NM), QStringLiteral("佐藤"));
    TSlip_Rec l{};
    M->SetInfo_SireByList(40, l, true);
    EXPECT_EQ(l.WK_SI_SAIMU_ZAN, Currency(320));
    EXPECT_EQ(l.WKT_RCV_PAY_DAY1, 10);
    EXPECT_EQ(M->ListSireInfo->Count(), 1);
}

// Adds goods and stock to the masters above. The codes are chosen for the zero-padding search: 012
// and 0012 without a plain 12, 77 together with 0077, and ABC, which is not numeric and is the one
// with stock.
class SlipGoodsInfoDb : public SlipInfoDb {
protected:
    void SetUp() override
    {
        SlipInfoDb::SetUp();
        if (HasFatalFailure())
            return;
        AddGoods(1, QStringLiteral("0012"));
        AddGoods(2, QStringLiteral("012"));
        AddGoods(3, QStringLiteral("77"));
        AddGoods(4, QStringLiteral("0077"));
        AddGoods(5, QStringLiteral("ABC"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社倉庫', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (2, '預り倉庫', 2)"));
        // PROC_YM is read from DM_MOSINFO instead of being written as a literal, so the stock rows
        // match whatever value the test database holds there.
        const int ym62 = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (5, 1, :Y, 25000)"),
             {ym62});
        // This warehouse has KND_SOKO 2 and its 90000 must be left out: the expected stock is
        // 25000 / 10000 = 2.5, where both rows together would give 11.5.
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (5, 2, :Y, 90000)"),
             {ym62});
    }
    // Quantities and prices are stored times 10000 and rates times 100: IRI_SU 120000 reads as 12,
    // UR_NUKI_PRC1 1234567 as 123.4567 and UR_FIX_CMTX_RIT 800 as 8. Each goods row also gets a
    // QB_GODSLINK row under LINK_CD -1.
    void AddGoods(int Seq, const QString& Code)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IRI_SU, UR_NUKI_PRC1, "
                            "SI_KOMI_PRC, UR_FIX_CMTX_RIT, MAX_STOCK_SU, UR_TRADE_NO, CSTM_CD) "
                            "VALUES (:S, :C, :N, 3, 120000, 1234567, 5000, 800, 1000000, 7, 40)"),
             {Seq, Code, QStringLiteral("商品") + Code});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    }
};

TEST_F(SlipGoodsInfoDb, GoodsValuesAreScaledAndStockIsTheOwnWarehouses)
{
    TMeisai_Rec m{};
    M->SetInfo_Goods(QStringLiteral("ABC"), m, true);
    EXPECT_EQ(QBFixedText(m.GOODS_CD), QStringLiteral("ABC"));
    EXPECT_EQ(QBFixedText(m.INP_GOODS_CD), QStringLiteral("ABC"));
    EXPECT_EQ(m.GOODS_SEQ, 5);
    EXPECT_EQ(m.GOODS_GR, 3);
    EXPECT_EQ(m.IRI_SU, Currency(12));
    EXPECT_EQ(m.WKG_UR_NUKI_PRC1, Currency(123.4567));
    EXPECT_EQ(m.WKG_SI_KOMI_PRC, Currency(0.5));
    EXPECT_EQ(m.WKG_UR_FIX_CMTX_RIT, Currency(8));
    EXPECT_EQ(m.WKG_MAX_STOCK_SU, Currency(100));
    EXPECT_EQ(m.WKG_UR_TRADE_NO, 7);
    EXPECT_EQ(m.WKG_CSTM_CD, 40);
    EXPECT_EQ(m.WKST_STOCK_SU, Currency(2.5));

    // Without IsInit the name and code stay, the group and work values follow.
    TMeisai_Rec k{};
    QBSetFixed(k.GOODS_NM, QStringLiteral("手入力"));
    // With IsInit false a line keeps its name, code and GOODS_SEQ, here 0 although goods 5 was
    // looked up, while the group and the WKG_ values are still refreshed.
    M->SetInfo_GoodsBySEQ(5, k, false);
    EXPECT_EQ(QBFixedText(k.GOODS_NM), QStringLiteral("手入力"));
    EXPECT_EQ(k.GOODS_SEQ, 0);
    EXPECT_EQ(k.GOODS_GR, 3);
    EXPECT_EQ(k.WKG_UR_NUKI_PRC1, Currency(123.4567));
}

TEST_F(SlipGoodsInfoDb, LookingUpTheSameGoodsTwiceReadsTheMasterOnce)
{
    const TMeisai_Rec a = M->GetInfo_GoodsByList(QStringLiteral("ABC"), false);
    EXPECT_EQ(a.GOODS_SEQ, 5);
    const int opened = M->QueryOpenCount();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_NM = 'changed' WHERE GOODS_SEQ = 5"));
    // With its queries closed the object would have to open one to read the master again, and the
    // open count would rise.
    M->CloseQueries();
    TMeisai_Rec line{};
    M->SetInfo_GoodsByList(QStringLiteral("ABC"), line, true, false);
    EXPECT_EQ(M->QueryOpenCount(), opened);
    EXPECT_EQ(QBFixedText(line.GOODS_NM), QStringLiteral("商品ABC"));
    EXPECT_EQ(line.GOODS_SEQ, 5);
    EXPECT_EQ(line.WKST_STOCK_SU, Currency(2.5));
    // The line gets the cached stock figure but no warehouse list, so it does not share a list
    // with the cached entry.
    EXPECT_EQ(line.Soko_List, nullptr);
    // Unknown goods: an empty line, nothing cached, the line untouched.
    EXPECT_EQ(M->GetInfo_GoodsByList(QStringLiteral("NONE"), false).GOODS_CD[0], 0);
    EXPECT_EQ(M->ListGoodsInfo->Count(), 1);
    TMeisai_Rec keep{};
    keep.GOODS_SEQ = 9;
    M->SetInfo_GoodsByList(QStringLiteral("NONE"), keep, true, false);
    EXPECT_EQ(keep.GOODS_SEQ, 9);
}

TEST_F(SlipGoodsInfoDb, AutomaticCodesFindTheZeroPaddedGoods)
{
    const struct {
        const char* Typed;
        const char* Found;
    } cases[] = {
        {"12", "012"},   // the highest stored padded form (fewest zeros) wins
        {"0012", "0012"}, // the typed code itself
        {"77", "77"},    // a stored code equal to the entry wins over its padded forms
        {"5", ""},       // nothing stored
        {"AB", ""},      // not all digits
    };
    for (const auto& c : cases) {
        // The second argument turns on the search for zero-padded codes. For 12 both 012 and 0012
        // are stored; as text 012 is the higher one, so it is returned.
        const TMeisai_Rec m = M->GetInfo_GoodsByList(QString::fromLatin1(c.Typed), true);
        EXPECT_EQ(QBFixedText(m.GOODS_CD), QString::fromLatin1(c.Found)) << c.Typed;
    }
    // Found again from the cache, with and without padding.
    const int opened = M->QueryOpenCount();
    EXPECT_EQ(QBFixedText(M->GetInfo_GoodsByList(QStringLiteral("12"), true).GOODS_CD), QStringLiteral("012"));
    EXPECT_GE(M->FindGoodsInList(QStringLiteral("0012"), false), 0);
    // Entries are found by the stored code, not by what was typed: 12 led to 012 above, but
    // without padding 12 itself is not in the list.
    EXPECT_EQ(M->FindGoodsInList(QStringLiteral("12"), false), -1);
    EXPECT_EQ(M->QueryOpenCount(), opened);
    // The cases returned only 012, 0012 and 77. The fourth entry is 0077, which the search for 77
    // put in the list without returning it.
    EXPECT_EQ(M->ListGoodsInfo->Count(), 4); // 012, 0012, 77, 0077 once each
}

TEST_F(SlipInfoDb, TradeKindsAccountItemsBankAndWarehouses)
{
    Exec(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (1111, 100, '現金')"));
    Exec(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (5111, 500, '売上高')"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, DC_REAL_CD, DC_SITM_CD, CC_REAL_CD, CC_SITM_CD) "
                        "VALUES (90, 1111, '001', 5111, '002')"));
    TMeisai_Rec m{};
    m.CC_REAL_CD = 9999; // a line's own credit account stays
    M->SetInfo_Trade(90, 1, m);
    EXPECT_EQ(m.DC_REAL_CD, 1111);
    EXPECT_EQ(QBFixedText(m.DC_SITM_CD), QStringLiteral("001"));
    EXPECT_EQ(m.DC_ITEM_CD, 100);
    EXPECT_EQ(QBFixedText(m.DC_ITEM_NM), QStringLiteral("現金"));
    EXPECT_EQ(m.CC_REAL_CD, 9999);
    // The trade's credit account 5111 would have brought item 500. The 0 shows that the credit
    // side was left alone because the line already had an account; the empty debit side was
    // filled.
    EXPECT_EQ(m.CC_ITEM_CD, 0);

    TMeisai_Rec byItem{};
    byItem.DC_ITEM_CD = 500;
    byItem.CC_ITEM_CD = 100;
    // The opposite direction: the line holds item codes, and the real account codes and names are
    // looked up from them, for debit and credit separately.
    M->SetInfo_ItemByItemCD(byItem);
    EXPECT_EQ(byItem.DC_REAL_CD, 5111);
    EXPECT_EQ(QBFixedText(byItem.DC_ITEM_NM), QStringLiteral("売上高"));
    EXPECT_EQ(byItem.CC_REAL_CD, 1111);

    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_HIST_SEQ, BANK_NAME, KOUZA_NO, KND_YOKIN) "
                        "VALUES (3, 8, 'みずほ銀行', '1234567', 1)"));
    TSlip_Rec s{};
    M->SetInfo_Bank(3, s);
    EXPECT_EQ(s.BANK_SEQ, 3);
    EXPECT_EQ(s.BANK_HIST_SEQ, 8);
    EXPECT_EQ(QBFixedText(s.WK_BANK_NM), QStringLiteral("みずほ銀行"));
    EXPECT_EQ(QBFixedText(s.WK_KOUZA_NO), QStringLiteral("1234567"));
    // Account 4 has no row, so the slip keeps account 3.
    M->SetInfo_Bank(4, s);
    EXPECT_EQ(s.BANK_SEQ, 3);

    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (6, '第二倉庫', 2)"));
    M->SetInfo_Soko(true, 6, s, true);
    EXPECT_EQ(s.FRI_SOKO_CD, 6);
    EXPECT_EQ(QBFixedText(s.FRI_SOKO_NM), QStringLiteral("第二倉庫"));
    EXPECT_EQ(s.WK_KND_SOKO_FRI, 2);
    // The first argument picks the side, FRI for true and UKE for false. With the last argument
    // false only the code is held back: it stays 0 while the name is filled.
    M->SetInfo_Soko(false, 6, s, false);
    EXPECT_EQ(s.UKE_SOKO_CD, 0);
    EXPECT_EQ(QBFixedText(s.UKE_SOKO_NM), QStringLiteral("第二倉庫"));
    TSokoMeisai_Rec k{};
    // Copies code, kind and name from the slip's head into a warehouse line without giving a
    // warehouse code, so SetInfo_Soko must have filled that side of the slip first.
    M->SetInfo_SokoFromSlip(true, s, k);
    EXPECT_EQ(k.FRI_SOKO_CD, 6);
    EXPECT_EQ(k.KND_SOKO_FRI, 2);
    EXPECT_EQ(QBFixedText(k.FRI_SOKO_NM), QStringLiteral("第二倉庫"));
    M->ClearInfo_Soko(true, s);
    EXPECT_EQ(s.FRI_SOKO_CD, 0);
    EXPECT_EQ(s.WK_KND_SOKO_FRI, 0);
    EXPECT_EQ(QBFixedText(s.FRI_SOKO_NM), QString());
}
