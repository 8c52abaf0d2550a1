// The search data of the stock slip inquiry: the slips the conditions
// select (link groups, deleted slips, order, quantity ranges, typed
// wildcards), the detail rows of the report query and the display texts.
#include "StockSlipInquiryFixture.h"

#include <functional>

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StockSlipSearch : public StockSlipInquiryDb {};

TEST_F(StockSlipSearch, ConditionsSelectTheSlipsOfTheUsersGroup)
{
    // Set changes a fresh copy of the conditions from All(). Expected is compared as a list, so
    // the order of the slip ids counts as well as which ones are found.
    struct Case {
        const char* Name;
        std::function<void(TLK_APNSIPDT&)> Set;
        QStringList Expected;
    };
    // Customer conditions narrow only the issue slips. A customer that no visible issue slip
    // matches therefore still leaves transfer N4 and receipt N2, and that pair means "no customer
    // hit". The outline condition applies to all kinds and can leave nothing.
    const Case cases[] = {
        {"no condition: hidden partner and deleted slip left out, dates ascending", [](TLK_APNSIPDT&) {},
         {"N1", "N4", "N2", "N3"}},
        {"deleted slips only on request", [](TLK_APNSIPDT& c) { c.Is_Dsp_Muko = true; }, {"N1", "N4", "N2", "N6", "N3"}},
        {"descending: newest first", [](TLK_APNSIPDT& c) { c.Order = false; }, {"N3", "N2", "N4", "N1"}},
        {"issue kinds only", [](TLK_APNSIPDT& c) { c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = false; }, {"N1", "N3"}},
        {"no kind at all", [](TLK_APNSIPDT& c) { c.Is_Syuko = c.Is_Syuko_Mo = c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = false; },
         {}},
        {"goods code: the hidden customer stays hidden",
         [](TLK_APNSIPDT& c) { QBSetFixed(c.Goods_CD, QStringLiteral("G7")); }, {"N1", "N4", "N2", "N3"}},
        {"from-warehouse: the hidden customer stays hidden", [](TLK_APNSIPDT& c) { c.FSoko_CD = 1; }, {"N1", "N4"}},
        {"quantity 2.5 to 3 finds 25000 and 30000, not 35000",
         [](TLK_APNSIPDT& c) {
             // Raw values count ten-thousandths: 25000 is 2.5, and Currency(3) equals raw 30000.
             // Both bounds belong to the range.
             c.St_Trd_Su = Currency::FromRaw(25000);
             c.Ed_Trd_Su = Currency(3);
         },
         {"N1", "N2"}},
        {"quantity 3.5 exactly", [](TLK_APNSIPDT& c) { c.St_Trd_Su = c.Ed_Trd_Su = Currency::FromRaw(35000); }, {"N3"}},
        {"hidden customer's code: receipts and transfers still listed", [](TLK_APNSIPDT& c) { c.Toku_CD = kHidden; },
         {"N4", "N2"}},
        {"customer name", [](TLK_APNSIPDT& c) { QBSetFixed(c.Toku_Nm, QStringLiteral("得意")); }, {"N1", "N4", "N2", "N3"}},
        {"a typed % matches only itself", [](TLK_APNSIPDT& c) { QBSetFixed(c.Toku_Nm, QStringLiteral("%")); }, {"N4", "N2"}},
        {"a typed _ matches only itself", [](TLK_APNSIPDT& c) { QBSetFixed(c.Otln, QStringLiteral("摘要_")); }, {}},
        {"outline", [](TLK_APNSIPDT& c) { QBSetFixed(c.Otln, QStringLiteral("要N2")); }, {"N2"}},
        {"period", [](TLK_APNSIPDT& c) {
             c.St_Trd_YMD = 20240408;
             c.Ed_Trd_YMD = 20240410;
         },
         {"N4", "N2"}},
        {"slip numbers", [](TLK_APNSIPDT& c) {
             QBSetFixed(c.St_Slip_No, QStringLiteral("N2"));
             QBSetFixed(c.Ed_Slip_No, QStringLiteral("N3"));
         },
         {"N2", "N3"}},
    };
    // One data module runs all the cases in turn, so a condition left over from an earlier search
    // would show up as a wrong list.
    TFMQBSTNyuSyu dm;
    for (const Case& k : cases) {
        TLK_APNSIPDT c = All();
        k.Set(c);
        EXPECT_EQ(Ids(dm, c), k.Expected) << k.Name;
        // The report query selects the same slips for each side alone.
        for (int side = 0; side < 3; ++side) {
            // Side 0 keeps the issue kinds, 1 the receipt kinds, 2 the transfers. The && leaves a
            // kind off when the case has switched it off, so for "issue kinds only" sides 1 and 2
            // must give two empty lists.
            TLK_APNSIPDT one = c;
            one.Is_Syuko = one.Is_Syuko && side == 0;
            one.Is_Syuko_Mo = one.Is_Syuko_Mo && side == 0;
            one.Is_Nyuko = one.Is_Nyuko && side == 1;
            one.Is_Nyuko_Mo = one.Is_Nyuko_Mo && side == 1;
            one.Is_Frikae = one.Is_Frikae && side == 2;
            QStringList a = Ids(dm, one);
            QStringList b = Ids2(dm, one);
            EXPECT_EQ(b, a) << k.Name << " side " << side;
        }
    }
}

TEST_F(StockSlipSearch, DetailRowsKeepLinesAscendingUnderANewestFirstOrder)
{
    // With a second line on N1, an order that reversed the lines along with the slips would put
    // N1/2/1 ahead of N1/1/1.
    Line("N1", 2, 5000);
    Soko("N1", 2, 1, 2, 0, 5000);
    TFMQBSTNyuSyu dm;
    TLK_APNSIPDT c = All();
    c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = false;
    c.Order = false;
    dm.Execute2(c);
    QStringList rows;
    // There is no First() here: the loop relies on Execute2 leaving the query on its first row.
    for (TFDQuery* q = dm.qryDen2; !q->Eof(); q->Next()) {
        // The breakdown number is null for a line without warehouse rows. Such a line must still
        // give one row, as N3 does, shown as "-".
        TField* s = q->FieldByName(QStringLiteral("SOKO_MEISAI_NO"));
        rows << QStringLiteral("%1/%2/%3")
                    .arg(q->FieldByName(QStringLiteral("D_DENPYO_ID"))->GetAsString())
                    .arg(q->FieldByName(QStringLiteral("M_MEISAI_NO"))->GetAsInteger())
                    .arg(s->GetIsNull() ? QStringLiteral("-") : s->GetAsString());
    }
    EXPECT_EQ(rows, (QStringList{"N3/1/-", "N1/1/1", "N1/1/2", "N1/2/1"}));
}

TEST_F(StockSlipSearch, DisplayTextsAndTheFilterOfTheScreen)
{
    // Month and day are each padded with a blank to two places and the year is dropped; date 0
    // gives an empty text.
    EXPECT_EQ(TFMQBSTNyuSyu::DateText(20240405), QStringLiteral(" 4. 5"));
    EXPECT_EQ(TFMQBSTNyuSyu::DateText(20241231), QStringLiteral("12.31"));
    EXPECT_EQ(TFMQBSTNyuSyu::DateText(0), QString());
    // Only kinds 11 to 14 have a text; 15 is a transfer and gives an empty one.
    const QStringList kinds{TFMQBSTNyuSyu::KindText(11), TFMQBSTNyuSyu::KindText(12), TFMQBSTNyuSyu::KindText(13),
                            TFMQBSTNyuSyu::KindText(14), TFMQBSTNyuSyu::KindText(15)};
    EXPECT_EQ(kinds, (QStringList{"出庫返品", "出庫", "入庫", "入庫返品", ""}));
    // N7 has only a to-warehouse on its head, N8 only a from-warehouse.
    Slip("N7", 15, 0, 20240409, 0, QString(), QString(), 0, 2);
    Line("N7", 1, 10000);
    Soko("N7", 1, 1, 1, 2, 10000);
    Slip("N8", 16, 0, 20240409, 0, QString(), QString(), 1, 0);
    Line("N8", 1, 10000);
    Soko("N8", 1, 1, 1, 2, 10000);
    // Both slips get both names stored, so a blank side in the list below comes from the display
    // text and not from a missing name.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_NSDENPYO SET FRI_SOKO_NM = 'X', UKE_SOKO_NM = 'Y' WHERE DENPYO_ID IN ('N7', 'N8')"));

    TFMQBSTNyuSyu dm;
    // The screen's filter stays through a new search.
    dm.qryDen->SetFilter(QStringLiteral("KND_DENPYO_INP IN (15, 16, 17)"));
    dm.Execute(All());
    // The expected list holds transfers only, so without the filter the comparison below would
    // mean nothing.
    ASSERT_TRUE(dm.qryDen->Filtered());
    QStringList texts;
    for (TFDQuery* q = dm.qryDen; !q->Eof(); q->Next())
        texts << q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString() + QLatin1Char(':')
                     + FieldDisplayText(q->FieldByName(QStringLiteral("FRI_SOKO_NM"))) + QLatin1Char('>')
                     + FieldDisplayText(q->FieldByName(QStringLiteral("UKE_SOKO_NM")));
    EXPECT_EQ(texts, (QStringList{"N4:倉庫1>倉庫2", "N7:>Y", "N8:X>"}));
    dm.qryDen->SetFilter(QStringLiteral("KND_DENPYO_INP IN (11, 12, 13, 14)"));
    // The loop above left the query at its end; the checks below read the first issue or receipt
    // slip by date.
    dm.qryDen->First();
    EXPECT_EQ(FieldDisplayText(dm.qryDen->FieldByName(QStringLiteral("CSTM_NM"))), QStringLiteral("得意先A／本店"));
    EXPECT_EQ(FieldDisplayText(dm.qryDen->FieldByName(QStringLiteral("KND_DENPYO_INP"))), QStringLiteral("出庫"));
    EXPECT_EQ(FieldDisplayText(dm.qryDen->FieldByName(QStringLiteral("TRD_YMD"))), QStringLiteral(" 4. 5"));
}
