// The goods and the customer/supplier extractions: the lines they build
// from the masters (number forms, texts, company defaults, ranges, the codes
// never written) and the screen's hand-off: the range checks, the output
// right and one log record only after a written file.
#include "links/QBKRCSTM.h"
#include "links/QBKRGOODS.h"
#include "links/aaExportFile.h"
#include "ExtractionFixture.h"
#include "WorkbookReadBack.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssCheckBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "controls/ssLabel.h"
#include "report/QBReportConds.h"
#include "support/WidgetFixture.h"

#include <QGroupBox>
#include <QTest>
#include <algorithm>

#include <QFile>

// Company tax rates are set once per test, goods are added as needed, and Build hands back the
// finished lines as strings. The first list is the caption row, so an item's line starts at index
// 1 and the row count is items plus one.
class ExtractionGoods : public ExtractionFixture {
protected:
    // The base class prepares the database first; the rates are then written over the company
    // record it holds, so this order cannot be swapped.
    void SetUp() override
    {
        ExtractionFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the UPDATE would still run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        // Rates are whole numbers in hundredths of a percent: tax number 2 holds 800 and is
        // printed as "8.0" in the first test. NEW_CMTX_YMD is 0, so the OLD_ set is the one the
        // tests count on.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800,"
                            " OLD_CMTX_RIT3 = 10000, OLD_CMTX_RIT4 = 10000, OLD_CMTX_RIT5 = 10000, NEW_CMTX_YMD = 0"));
    }
    // Adds one item. Cols and Vals are extra columns and their SQL values in the same order; both
    // stay empty to leave the columns at their database defaults. Vals is pasted into the
    // statement, so a text value needs its own quotes there.
    void Goods(int Seq, const QString& Cd, const QString& Cols = QString(), const QString& Vals = QString())
    {
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside Cols or
        // Vals is not taken for a place marker. Seq and Cd are bound instead, which lets a code
        // such as O'NEIL go in unchanged.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM%1) VALUES (:S, :C, 'ねじ'%2)")
                 .arg(Cols.isEmpty() ? QString() : u',' + Cols, Vals.isEmpty() ? QString() : u',' + Vals),
             {Seq, Cd});
        // The item also gets its row in the link table under LINK_CD -1. It carries the same
        // GOODS_SEQ as the master row, so the two must be inserted with one number.
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    }
    // Starts from an empty TssCSVData on each call, so a test can build several times with changed
    // conditions and never sees rows of an earlier call.
    QList<QStringList> Build(const TKRGoodsCond& C)
    {
        TssCSVData d;
        KRBuildGoodsRows(C, d);
        return Rows(d);
    }
};

TEST_F(ExtractionGoods, TheLineOfAGoodsItemHoldsItsValuesInTheirForms)
{
    // Prices and quantities are stored in ten-thousandths: 1500000 is 150 and 125000 is 12.5. The
    // KETA columns give the number of decimals to print, here 2 for purchase prices, 0 for sales
    // prices, and 1 and 3 for the two quantities.
    Goods(1, QStringLiteral("00123"),
          QStringLiteral("GOODS_GR, CSTM_CD, SI_PRICE_KETA, SI_NUKI_PRC, SI_KOMI_PRC, UR_PRICE_KETA, UR_NUKI_PRC1,"
                         " UR_KOMI_PRC1, UR_SURYO_KETA, SI_SURYO_KETA, MAX_STOCK_SU, HATTYU_STOCK_SU, INP_YMD, KIND,"
                         " UR_CMTX_NO, IS_USE_SI_CMTX_NO, SI_FIX_CMTX_RIT"),
          QStringLiteral("7, 12, 2, 123450, 135800, 0, 1500000, 1650000, 1, 3, 125000, 10000, 20240401, 0, 2, 0, 850"));
    const QList<QStringList> rows = Build({});
    // The size checks are ASSERTs because the lines below index into the rows; going on with a
    // short list would read past its end.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], KRGoodsCaptions(false));
    ASSERT_EQ(rows[1].size(), 28);
    const QStringList& r = rows[1];
    // The code keeps its leading zeros behind a ’ mark, whereas the group and the supplier code
    // are numbers padded to three and six digits: 7 gives "007" and 12 gives "000012".
    EXPECT_EQ(r[0], QStringLiteral("’00123"));
    EXPECT_EQ(r[5], QStringLiteral("007"));
    EXPECT_EQ(r[6], QStringLiteral("000012"));
    EXPECT_EQ(r[7], QStringLiteral("外税"));
    EXPECT_EQ(r[8], QStringLiteral("課税"));
    EXPECT_EQ(r[9], QStringLiteral("8.0")) << "tax number 2 on the working date";
    EXPECT_EQ(r[10], QStringLiteral("8.5")) << "the fixed rate";
    // The purchase side does not use a tax number here (IS_USE_SI_CMTX_NO is 0), so
    // SI_FIX_CMTX_RIT 850 is printed directly as 8.5.
    EXPECT_EQ(r[11], QStringLiteral("得意先に従う"));
    // The sales quantity has 1 decimal and the purchase quantity 3. Stock figures take the larger,
    // so 125000 becomes 12.500 and 10000 becomes 1.000.
    EXPECT_EQ(r[12], QStringLiteral("12.500")) << "the larger quantity decimals, 3";
    EXPECT_EQ(r[13], QStringLiteral("1.000"));
    EXPECT_EQ(r[15], QStringLiteral("2024.04.01"));
    EXPECT_EQ(r[18], QStringLiteral("１桁"));
    EXPECT_EQ(r[19], QStringLiteral("３桁"));
    EXPECT_EQ(r[21], QStringLiteral("２桁"));
    // 123450 is 12.345. With two decimals the last digit is dropped, giving 12.34, where rounding
    // half up would give 12.35.
    EXPECT_EQ(r[22], QStringLiteral("12.34")) << "cut, not rounded";
    EXPECT_EQ(r[23], QStringLiteral("13.58"));
    // With 0 decimals the price has no decimal point at all: 1500000 gives "150", not "150.".
    EXPECT_EQ(r[24], QStringLiteral("150"));
    EXPECT_EQ(r[25], QStringLiteral("165"));
}

TEST_F(ExtractionGoods, TaxKindsDecideTheTaxFields)
{
    // Three items cover the tax combinations: A is tax-free on the sales side and outside tax on
    // the purchase side, B is always internal with both special flags set, and C has the reversal
    // flag alone.
    Goods(1, QStringLiteral("A"), QStringLiteral("KND_UR_KAZEI, KND_SI_KAZEI"), QStringLiteral("0, 2"));
    Goods(2, QStringLiteral("B"), QStringLiteral("KND_UR_KAZEI, IS_UTIZEI, IS_REVERSE_KAZEI_FUKAZEI, IS_USE_WTAX_7SERIES"),
          QStringLiteral("1, 1, 1, 1"));
    Goods(3, QStringLiteral("C"), QStringLiteral("IS_REVERSE_KAZEI_FUKAZEI"), QStringLiteral("1"));
    const QList<QStringList> rows = Build({});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][7], QStringLiteral("非課税"));
    EXPECT_EQ(rows[1][8], QStringLiteral("不課税"));
    // A tax-free kind leaves the rate empty instead of printing 0, so a reader can tell "no tax"
    // from a zero rate.
    EXPECT_EQ(rows[1][9], QString());
    EXPECT_EQ(rows[1][23], QString()) << "no purchase price with tax for a tax-free kind";
    EXPECT_EQ(rows[1][25], QString());
    EXPECT_EQ(rows[2][7], QStringLiteral("常に内税"));
    EXPECT_EQ(rows[2][24], QString()) << "always internal: no price without tax";
    EXPECT_EQ(rows[2][26], QStringLiteral("該当"));
    // B and C both have the reversal flag, but B's text names imports alone while C's names
    // exports and imports. The pair pins down that the wording depends on the item's other
    // settings.
    EXPECT_EQ(rows[2][27], QStringLiteral("該当（輸入：特定課税）"));
    EXPECT_EQ(rows[3][27], QStringLiteral("該当（輸出：不課税、輸入：特定課税）"));
}

TEST_F(ExtractionGoods, RangesCompareCodesAsTextAndTheReservedCodeNeverAppears)
{
    int seq = 0;
    // The codes are chosen so that text order and number order differ. As text "A0015" falls
    // between "A001" and "A010", because its third digit 1 comes after the shared "A00" and "A00"
    // sorts before "A01".
    for (const char* c : {"A001", "A0015", "A010", "A011", "B1"})
        Goods(++seq, QString::fromLatin1(c));
    // The reserved code is sixteen times the character U+FF9F. It is inserted with master and link
    // row like the others, so its absence from the result comes from the builder and not from
    // missing data.
    Goods(900, QString(16, QChar(0xFF9F)));
    Goods(901, QStringLiteral("O'NEIL"));
    TKRGoodsCond c;
    c.GoodsStart = QStringLiteral("A001");
    c.GoodsEnd = QStringLiteral("A010");
    // Both ends of the range belong to it: A001 and A010 are written, while A011 and B1 lie past
    // the end.
    QList<QStringList> rows = Build(c);
    QStringList codes;
    for (int i = 1; i < rows.size(); ++i)
        codes << rows[i][0];
    EXPECT_EQ(codes, (QStringList{QStringLiteral("’A001"), QStringLiteral("’A0015"), QStringLiteral("’A010")}));
    rows = Build({});
    // Five codes from the loop plus O'NEIL make six, and one caption row is added. Conditions left
    // empty put no limit on the codes.
    EXPECT_EQ(rows.size(), 1 + 6) << "all but the reserved code";
    for (const QStringList& r : rows)
        EXPECT_FALSE(r[0].contains(QChar(0xFF9F)));
    // Equal first and last codes select a single item. The same text passes through both bounds,
    // so the quote has to survive in each.
    c.GoodsStart = c.GoodsEnd = QStringLiteral("O'NEIL");
    rows = Build(c);
    ASSERT_EQ(rows.size(), 2) << "a quote is an ordinary character";
    EXPECT_EQ(rows[1][0], QStringLiteral("’O'NEIL"));
}

TEST_F(ExtractionGoods, SpecialPricesKeep46FieldsEvenWithoutThem)
{
    // The first item uses special prices and the second does not, though the second has a stored
    // value too. That shows the flag decides, not the presence of a price.
    Goods(1, QStringLiteral("S1"), QStringLiteral("IS_USE_SPECIAL_PRC, UR_NUKI_PRC2, UR_KOMI_PRC10, UR_PRICE_KETA"),
          QStringLiteral("1, 1234500, 99990000, 2"));
    Goods(2, QStringLiteral("S2"), QStringLiteral("IS_USE_SPECIAL_PRC, UR_NUKI_PRC2"), QStringLiteral("0, 1234500"));
    TKRGoodsCond c;
    c.Special = true;
    const QList<QStringList> rows = Build(c);
    ASSERT_EQ(rows.size(), 3);
    // The special layout is the ordinary 28 fields plus 18: prices 2 to 10 are nine numbers, each
    // without and with tax. They fill indexes 26 to 43, which the first and last captions confirm.
    EXPECT_EQ(rows[0].size(), 46);
    EXPECT_EQ(rows[0][26], QStringLiteral("税抜特別単価２"));
    EXPECT_EQ(rows[0][43], QStringLiteral("税込特別単価１０"));
    ASSERT_EQ(rows[1].size(), 46);
    // 1234500 in ten-thousandths is 123.45. 99990000 is a whole 9999, yet it prints as 9999.00
    // because UR_PRICE_KETA asks for two decimals.
    EXPECT_EQ(rows[1][26], QStringLiteral("123.45"));
    EXPECT_EQ(rows[1][43], QStringLiteral("9999.00"));
    ASSERT_EQ(rows[2].size(), 46);
    // The line keeps its width and the 18 price cells stay empty, even though UR_NUKI_PRC2 is
    // stored as 1234500. Dropping the cells instead would shift the fields behind them.
    for (int i = 26; i < 44; ++i)
        EXPECT_EQ(rows[2][i], QString()) << i;
}

// Customers and suppliers live in separate master and link tables but go through one builder. The
// condition's Mode picks the side: 200 gives suppliers, and a condition left at its defaults gives
// customers.
class ExtractionPartners : public ExtractionFixture {
protected:
    // The code also goes in as the billing customer, so a customer made here is billed to itself.
    // The placeholder :C stands twice in the statement but is bound once.
    void Customer(int Cd, const QString& Cols = QString(), const QString& Vals = QString())
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM%1) VALUES (:C, :C, :N%2)")
                 .arg(Cols.isEmpty() ? QString() : u',' + Cols, Vals.isEmpty() ? QString() : u',' + Vals),
             {Cd, QStringLiteral("得意先%1").arg(Cd)});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Cd});
    }
    // Takes extra columns in the same way as Customer, but the supplier table gets no billing
    // code. The link row goes to QB_SIRELINK.
    void Supplier(int Cd, const QString& Cols = QString(), const QString& Vals = QString())
    {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM%1) VALUES (:C, :N%2)")
                 .arg(Cols.isEmpty() ? QString() : u',' + Cols, Vals.isEmpty() ? QString() : u',' + Vals),
             {Cd, QStringLiteral("仕入先%1").arg(Cd)});
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Cd});
    }
    QList<QStringList> Build(const TKRCstmCond& C)
    {
        TssCSVData d;
        KRBuildCstmRows(C, d);
        return Rows(d);
    }
};

TEST_F(ExtractionPartners, CustomerLinesShowDaysRatiosAndTheCompanyDefaults)
{
    // The company defaults are set to values that differ from 0. A customer whose own shift and
    // rounding are 0 must then show these, which tells a default apart from an empty field.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_SHIFT = 2, KND_CMTX_HASU = 4"));
    // Days of 99 mean the end of the month and a closing day of 0 means there is none. SIGHT2 and
    // RCV_PAY_DAY2 are filled on purpose to show that they are dropped together with the missing
    // second closing day.
    Customer(1, QStringLiteral("BIL_DAY1, SIGHT1, RCV_PAY_DAY1, BIL_DAY2, SIGHT2, RCV_PAY_DAY2, KND_CMTX_SHIFT, KND_CMTX_HASU,"
                               " IS_DRF_RIT, DRF_RIT, DRF_SIGHT, RCV_1111_RIT, RCV_MAX_GAK, TODAY_ZAN, TODAY_DRF_ZAN,"
                               " DAIHYO_BIRTH_YMD, KIND"),
             QStringLiteral("5, 1, 99, 0, 3, 10, 0, 0, 1, 3000, 90, 2550, 50000, 1200, -300, 0, 0"));
    // The second customer takes the other branch in several places: its own shift 3 instead of the
    // company's, a limit in yen instead of a ratio, and a birth date that is set.
    Customer(2, QStringLiteral("BIL_DAY1, BIL_DAY2, SIGHT2, RCV_PAY_DAY2, KND_CMTX_SHIFT, IS_DRF_RIT, MAX_DRF_GAK, KND_RCV1,"
                               " RCV_MAX_GAK, KIND, DAIHYO_BIRTH_YMD"),
             QStringLiteral("99, 20, 2, 5, 3, 0, 100000, 2, 30000, 2, 19800115"));
    Customer(999999);
    const QList<QStringList> rows = Build({});
    ASSERT_EQ(rows.size(), 3) << "the sundry customer is never written";
    ASSERT_EQ(rows[0].size(), 67);
    EXPECT_EQ(rows[0], KRCstmCaptions(100));
    const QStringList& a = rows[1];
    ASSERT_EQ(a.size(), 67);
    EXPECT_EQ(a[0], QStringLiteral("000001"));
    // A birth date of 0 still writes the era blanks, dots and 生, so the cell keeps its shape and
    // is not an empty string.
    EXPECT_EQ(a[18], QStringLiteral("　　  .  .  生"));
    EXPECT_EQ(a[21], QStringLiteral(" 5日"));
    EXPECT_EQ(a[22], QStringLiteral("翌月"));
    EXPECT_EQ(a[23], QStringLiteral("末日"));
    EXPECT_EQ(a[24], QString());
    EXPECT_EQ(a[25], QString()) << "no second closing day: its site and day stay empty";
    EXPECT_EQ(a[26], QString());
    EXPECT_EQ(a[30], QStringLiteral("内税")) << "the company's shift";
    EXPECT_EQ(a[31], QStringLiteral("10円未満切り捨て"));
    EXPECT_EQ(a[33], QStringLiteral(" 90日"));
    // Ratios are in hundredths of a percent: 3000 reads 30％. The second customer has IS_DRF_RIT 0,
    // so the same cell shows MAX_DRF_GAK as 100000円.
    EXPECT_EQ(a[35], QStringLiteral("30％"));
    EXPECT_EQ(a[36], QStringLiteral("1200"));
    EXPECT_EQ(a[37], QStringLiteral("-300"));
    // The total is worked out from the two balances before it: 1200 + (-300) = 900.
    EXPECT_EQ(a[38], QStringLiteral("900"));
    EXPECT_EQ(a[58], QStringLiteral("割合で決定"));
    // This customer is decided by ratio, so the amount cell stays empty although RCV_MAX_GAK is
    // 50000, and 2550 appears as 25.5％. The second customer is the mirror image: 30000 is shown
    // and the ratio is empty.
    EXPECT_EQ(a[59], QString());
    EXPECT_EQ(a[62], QStringLiteral("25.5％"));
    const QStringList& b = rows[2];
    EXPECT_EQ(b[21], QStringLiteral("末日"));
    EXPECT_EQ(b[24], QStringLiteral("20日"));
    EXPECT_EQ(b[25], QStringLiteral("２か月後"));
    EXPECT_EQ(b[30], QStringLiteral("外税請求時一括転嫁"));
    EXPECT_EQ(b[32], QStringLiteral("小売り分"));
    EXPECT_EQ(b[35], QStringLiteral("100000円"));
    EXPECT_EQ(b[58], QStringLiteral("金額で決定"));
    EXPECT_EQ(b[59], QStringLiteral("30000"));
    EXPECT_EQ(b[60], QStringLiteral("預金入金"));
    EXPECT_EQ(b[62], QString());
    EXPECT_TRUE(b[18].endsWith(QStringLiteral("生")));
    // 1980 is year 55 of Shōwa. The start and the end of the text are checked apart, which leaves
    // the padding between the numbers open.
    EXPECT_TRUE(b[18].startsWith(QStringLiteral("昭和55"))) << b[18].toStdString();
}

TEST_F(ExtractionPartners, SupplierLinesAndRanges)
{
    // Both suppliers have a fee calculation kind, but it is written just for the one whose partner
    // bears the fee. A closing day of 31 prints as "31日", unlike the 99 of the customers.
    Supplier(3, QStringLiteral("TANTO_CD, IS_PAY_AITE_CHARGE, FEECALCKND, CLOSE_DAY"), QStringLiteral("5, 0, 1, 31"));
    Supplier(4, QStringLiteral("TANTO_CD, IS_PAY_AITE_CHARGE, FEECALCKND, KND_FURIKOMI"), QStringLiteral("9, 1, 2, 1"));
    Supplier(5, QStringLiteral("TANTO_CD"), QStringLiteral("12"));
    TKRCstmCond c;
    c.Mode = 200;
    QList<QStringList> rows = Build(c);
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(rows[0].size(), 62);
    EXPECT_EQ(rows[0][0], QStringLiteral("仕入先ｺｰﾄﾞ"));
    EXPECT_EQ(rows[0][29], QStringLiteral("手形支払割合"));
    EXPECT_EQ(rows[1][20], QStringLiteral("31日"));
    EXPECT_EQ(rows[1][49], QStringLiteral("当方負担"));
    EXPECT_EQ(rows[1][51], QString()) << "fee borne here: no calculation method";
    EXPECT_EQ(rows[2][49], QStringLiteral("先方負担"));
    EXPECT_EQ(rows[2][50], QStringLiteral("電信"));
    EXPECT_EQ(rows[2][51], QStringLiteral("以上手数料加算型"));
    // The staff range is typed text and includes both ends: 5 and 9 stay, 12 falls out. Mode is
    // still 200 from above, so suppliers are built again.
    c.TantoStart = QStringLiteral("5");
    c.TantoEnd = QStringLiteral("9");
    c.Order = 2;
    rows = Build(c);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][0], QStringLiteral("000003"));
    EXPECT_EQ(rows[2][0], QStringLiteral("000004"));
}

// ---- the screens' hand-off ---------------------------------------------------------

TEST_F(ExtractionPartners, ARangeOutOfOrderOnlyMovesTheFocus)
{
    // The output right is granted first. Otherwise the missing right would stop the click and the
    // test would pass without reaching the range check.
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("I4_1"));
    TFMQBKRCSTM f;
    f.SetMenuString(QStringLiteral("I4_1"));
    f.FMode = 100;
    f.show();
    f.edtFirmStartCD->SetText(QStringLiteral("10"));
    f.edtFirmEndCD->SetText(QStringLiteral("5"));
    int shown = 0;
    // The hook stands in for the user. Should the dialog open after all, it is counted and
    // cancelled, so the test fails with a count instead of waiting for input.
    TaaExportFile::SetShowHook([&](TaaExpFileForm* F) {
        ++shown;
        F->btnCancel->Click();
    });
    EXPECT_FALSE(f.btntxtClick());
    // The hook is held by the class and refers to the local variable shown, so it must be taken
    // out before this test returns.
    TaaExportFile::SetShowHook({});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(f.focusWidget(), f.edtFirmStartCD);
}

namespace {

// Counts the lists the screen opens (none is shown) while it lives.
struct TListCounter {
    int Lists = 0;
    // The member initialiser runs before the constructor body, so Old holds the function in place
    // before it is replaced.
    const TQBReportCondsPickFunc Old = QBReportCondsPickList;
    TListCounter()
    {
        // The replacement captures this, so the counter must stay where it is for as long as the
        // function is installed. It returns 0 and leaves the text argument untouched.
        QBReportCondsPickList = [this](const QString&, TComponent*, QString&) {
            ++Lists;
            return 0;
        };
    }
    // Restoring the old function is what keeps later tests from calling into a counter that no
    // longer exists.
    ~TListCounter() { QBReportCondsPickList = Old; }
};

// Enter and Tab go down Codes one by one, and F1 back up, without ever
// stopping on one of Buttons: a focused button takes Enter as its press and
// would open its list instead of moving on. Past the last code the focus
// leaves the codes (into what follows, or up into the order).
void ExpectCodesWalkPastTheButtons(QWidget& F, const QList<QWidget*>& Codes, const QList<QWidget*>& Buttons)
{
    struct TWalk {
        const char* Name;
        Qt::Key Key;
        bool Forward;
    };
    // Enter and Tab walk the codes downwards; F1 takes the same path reversed, so one list of
    // codes serves all three keys.
    for (const TWalk w : {TWalk{"Enter", Qt::Key_Return, true}, TWalk{"Tab", Qt::Key_Tab, true},
                          TWalk{"F1", Qt::Key_F1, false}}) {
        SCOPED_TRACE(w.Name);
        QList<QWidget*> path = Codes;
        if (!w.Forward)
            std::reverse(path.begin(), path.end());
        // The walk starts from a focus set directly, so Codes must hold at least one field. The
        // loop then begins at 1, the first stop reached by a key.
        path.first()->setFocus();
        FlushScreenEvents();
        for (int i = 1; i < path.size(); ++i) {
            // The key is sent to whatever holds the focus, as a real keyboard would, and not to
            // the expected field.
            QTest::keyClick(F.focusWidget(), w.Key);
            FlushScreenEvents();
            // Stop at the first wrong stop: a button there would open a list
            // on the next Enter.
            ASSERT_EQ(F.focusWidget(), path[i]) << "step " << i;
        }
        // One more key leaves the last code, or the first one when going up. The exact target
        // differs between the screens, so the check is that it is neither a button nor a code.
        QTest::keyClick(F.focusWidget(), w.Key);
        FlushScreenEvents();
        EXPECT_FALSE(Buttons.contains(F.focusWidget()));
        EXPECT_FALSE(Codes.contains(F.focusWidget()));
    }
}

}  // namespace

TEST_F(ExtractionPartners, EnterTabAndF1WalkTheCodesPastTheListButtons)
{
    // Staff and category groups are switched on first; a disabled group cannot take the focus and
    // the walk would skip its codes.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CAT = 1"));
    // The counter is declared before the form and therefore outlives it: the form is destroyed
    // while the replacement function is still installed.
    TListCounter pick;
    TFMQBKRCSTM f;
    f.SetMenuString(QStringLiteral("I4_1"));
    f.FMode = 100;
    f.show();
    // Key focus needs an active window, so showing the form is not enough for the walk.
    ActivateShownWindow(&f);
    ExpectCodesWalkPastTheButtons(f,
                                  {f.edtTantStartCD, f.edtTantEndCD, f.edtAreaStartCD, f.edtAreaEndCD,
                                   f.edtFirmStartCD, f.edtFirmEndCD},
                                  {f.btnTantStart, f.btnTantEnd, f.btnAreaStart, f.btnAreaEnd, f.btnFirmStart,
                                   f.btnFirmEnd});
    EXPECT_EQ(pick.Lists, 0) << "no list was opened";
    EXPECT_EQ(f.pnlTantStartNM->Caption(), QStringLiteral(" 最初から"));
    EXPECT_EQ(f.pnlFirmEndNM->Caption(), QStringLiteral(" 最後まで"));
}

TEST_F(ExtractionGoods, EnterTabAndF1WalkTheCodesPastTheListButtons)
{
    // The goods group must be in use, otherwise its two codes are disabled and cannot be part of
    // the path.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 1"));
    TListCounter pick;
    TFMQBKRGOODS f;
    f.SetMenuString(QStringLiteral("I4_3"));
    f.show();
    ActivateShownWindow(&f);
    ExpectCodesWalkPastTheButtons(f, {f.edtGodsGrStartCD, f.edtGodsGrEndCD, f.edtGodsStartCD, f.edtGodsEndCD},
                                  {f.btnGodsGrStart, f.btnGodsGrEnd, f.btnGodsStart, f.btnGodsEnd});
    EXPECT_EQ(pick.Lists, 0) << "no list was opened";
    EXPECT_EQ(f.pnlGodsGrStartNM->Caption(), QStringLiteral(" 最初から"));
    EXPECT_EQ(f.pnlGodsEndNM->Caption(), QStringLiteral(" 最後まで"));
}

// A company without staff or categories sees those groups switched off with
// empty light-grey name panels; the partner group keeps its first/last texts.
TEST_F(ExtractionPartners, SwitchedOffGroupsShowEmptyGreyNames)
{
    // The settings are written before the form is made, so it opens on a company without the two
    // groups.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0, IS_USE_CAT = 0"));
    TFMQBKRCSTM f;
    f.SetMenuString(QStringLiteral("I4_1"));
    f.FMode = 100;
    f.show();
    FlushScreenEvents();
    EXPECT_FALSE(f.grpTant->isEnabled());
    EXPECT_FALSE(f.grpArea->isEnabled());
    for (auto* p : {f.pnlTantStartNM, f.pnlTantEndNM, f.pnlAreaStartNM, f.pnlAreaEndNM}) {
        EXPECT_EQ(p->Caption(), QString());
        // The three colour bytes are equal, so the number reads the same whether red or blue comes
        // first.
        EXPECT_EQ(p->Color(), 0x00EEEEEE);
    }
    EXPECT_EQ(f.pnlFirmStartNM->Caption(), QStringLiteral(" 最初から"));
    EXPECT_EQ(f.pnlFirmEndNM->Caption(), QStringLiteral(" 最後まで"));
    EXPECT_NE(f.pnlFirmStartNM->Color(), 0x00EEEEEE);
}

// A company without goods groups sees that group switched off with empty
// light-grey name panels and no group order; the goods names keep their
// first/last texts.
TEST_F(ExtractionGoods, ASwitchedOffGroupShowsEmptyGreyNames)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 0"));
    TFMQBKRGOODS f;
    f.SetMenuString(QStringLiteral("I4_3"));
    f.show();
    FlushScreenEvents();
    EXPECT_FALSE(f.grpGodsGr->isEnabled());
    EXPECT_FALSE(f.ragGodsGr->isEnabled());
    const QColor grey(0xEE, 0xEE, 0xEE);
    // Read back from the widgets, whatever kind they are.
    auto expectName = [&grey](const char* Name, auto* P, const QString& Caption, bool Grey) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(P->Caption(), Caption);
        // Grey counts only if the background is really painted, so the fill flag and the colour
        // are tested together. Comparing with the expected flag checks both ways: the goods names
        // must not be grey.
        EXPECT_EQ(P->autoFillBackground() && P->palette().color(QPalette::Window) == grey, Grey);
    };
    expectName("group start", f.pnlGodsGrStartNM, QString(), true);
    expectName("group end", f.pnlGodsGrEndNM, QString(), true);
    expectName("goods start", f.pnlGodsStartNM, QStringLiteral(" 最初から"), false);
    expectName("goods end", f.pnlGodsEndNM, QStringLiteral(" 最後まで"), false);
}

TEST_F(ExtractionGoods, OneLogRecordOnlyAfterAWrittenFileAndNoneWithoutTheRight)
{
    Goods(1, QStringLiteral("G1"));
    TFMQBKRGOODS f;
    f.SetMenuString(QStringLiteral("I4_3"));
    f.show();
    f.pnlFilePath->SetCaption(Dir.path());
    f.edtFilename->SetText(QStringLiteral("goods"));
    // Without the output right nothing is asked or written.
    int shown = 0;
    bool save = false;
    // The hook reads save by reference, so the same hook cancels in the first run and saves in the
    // second once the variable is changed.
    TaaExportFile::SetShowHook([&](TaaExpFileForm* F) {
        ++shown;
        // Entry 2 is the kind that ends in .CSV. The change handler is called directly so the
        // dialog follows the new choice before it is saved.
        F->cbbFileType->SetItemIndex(2);
        F->cbbFileTypeChange();
        // Both the box and the form's own flag are cleared, so saving does not start the
        // spreadsheet program during the test.
        F->chkRunExcel->SetChecked(false);
        F->fRunExcel = false;
        if (save)
            F->btnSaveClick();
        else
            F->btnCancel->Click();
    });
    // The refusal comes before the dialog: shown stays 0 and a single message box explains it.
    EXPECT_FALSE(f.btntxtClick());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("ファイルを切り出す権限がありません。"));
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("I4_3"));
    // Cancelled: no record.
    EXPECT_FALSE(f.btntxtClick());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AllLogs(), 0);
    // Written: one record with the full path; the screen shows the name used.
    save = true;
    EXPECT_TRUE(f.btntxtClick());
    TaaExportFile::SetShowHook({});
    // The typed "goods" ends up in capitals with the extension of the chosen kind, so the file,
    // the log record and the name shown afterwards are checked against that form.
    const QString path = Dir.filePath(QStringLiteral("GOODS.CSV"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(LogCount(path), 1);
    // The total is compared as well as the count for this path; a second record under another name
    // would otherwise go unnoticed.
    EXPECT_EQ(AllLogs(), 1);
    EXPECT_EQ(f.edtFilename->Text(), QStringLiteral("GOODS"));
    EXPECT_EQ(f.pnlFilePath->Caption(), Dir.path());
}

// The screen hands the rows over asking for a workbook; left on that kind
// the dialog writes the spreadsheet program's workbook of them.
TEST_F(ExtractionGoods, TheWorkbookKindWritesTheGoodsAsAWorkbook)
{
    // The check comes first, so a machine without the program skips the test before data or global
    // rights are touched.
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    Goods(1, QStringLiteral("G1"));
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("I4_3"));
    TFMQBKRGOODS f;
    f.SetMenuString(QStringLiteral("I4_3"));
    f.show();
    f.pnlFilePath->SetCaption(Dir.path());
    f.edtFilename->SetText(QStringLiteral("goods"));
    // -1 is no list index, so a hook that never ran cannot be mistaken for the workbook kind,
    // which is 0.
    int kind = -1;
    TaaExportFile::SetShowHook([&](TaaExpFileForm* F) {
        // The kind is read before anything in the dialog is changed; it shows what the screen
        // asked for.
        kind = F->cbbFileType->ItemIndex();
        F->chkRunExcel->SetChecked(false);
        F->fRunExcel = false;
        F->edtNameExit(); // the name field is left for 保存
        F->btnSaveClick();
    });
    EXPECT_TRUE(f.btntxtClick());
    TaaExportFile::SetShowHook({});
    EXPECT_EQ(kind, 0) << "the dialog opens on the workbook";
    const QString path = Dir.filePath(QStringLiteral("GOODS.XLS"));
    EXPECT_EQ(WorkbookHead(path), kWorkbookSignature);
    EXPECT_EQ(LogCount(path), 1);
    EXPECT_EQ(f.edtFilename->Text(), QStringLiteral("GOODS"));
    const QStringList lines = WorkbookCsvLines(path);
    // The workbook is read back as CSV lines: the captions and the single item.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"") + KRGoodsCaptions(false).value(0) + QStringLiteral("\",")))
        << lines[0].toStdString();
    // Code, an empty cell, the name; texts stay texts, digits become numbers.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"’G1\",,\"ねじ\",,,999,999999,\"外税\",\"課税\",")))
        << lines[1].toStdString();
}
