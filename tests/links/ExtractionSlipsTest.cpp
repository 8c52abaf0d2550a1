// The slip extraction: the rows of the six layouts (names, emptied tax
// lines, journal numbers, order, date rules), the conditions as the screen
// fills them (rates, typed quotes, the inquiry period), and the main
// installation's settings file that lists the peer PCs.
#include "links/QBKRDENPYO.h"
#include "links/QBKRDENPYO_Rows.h"
#include "peer/QB_PtoP.h"

#include "ExtractionFixture.h"
#include "WorkbookReadBack.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "links/aaExportFile.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBTextUtils.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <cstdlib>
#include <QFile>
#include <QTest>

// The fixture fills trade kinds and one customer, writes slips straight into the sales tables, and
// builds rows from a request without a screen. Tests find a column through its cell number, since
// the place of a cell changes with the layout.
class ExtractionSlips : public ExtractionFixture {
protected:
    void SetUp() override
    {
        // The base class must finish first, and a fatal failure there ends only its own function;
        // the check below keeps the inserts from running after it.
        ExtractionFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The sequence numbers here are the ones the slip lines refer to: 9002 is the credit sale
        // used by default and 9009 the tax kind with type 290, which the builder treats apart.
        const struct {
            int Seq, Type, Sel;
            const char* Name;
        } kinds[] = {{9001, 101, 1, "現金売上"}, {9002, 201, 2, "掛売上"}, {9004, 410, 4, "振込入金"},
                     {9009, 290, 2, "消費税"},   {9005, 601, 6, "掛仕入"}};
        // UPDATE OR INSERT with MATCHING replaces a kind that has the same TRADE_SEQ, so seeding
        // works whether or not the database already holds it. The sequence number is bound twice
        // because it also serves as TRADE_NO.
        for (const auto& k : kinds)
            Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE)"
                                " VALUES (:S, :S2, :T, :N, :K) MATCHING (TRADE_SEQ)"),
                 {k.Seq, k.Seq, k.Type, QString::fromUtf8(k.Name), k.Sel});
        // Customer 1 closes at the end of the month and pays at the end of the next. The slips
        // made below belong to this customer, so its terms are the agreed ones.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, BIL_DAY1, SIGHT1, RCV_PAY_DAY1)"
                            " VALUES (1, 1, 'A', 99, 1, 99)"));
    }
    // A slip of Kind with lines (trade seq, trade type, KND_REC, goods, amount, rate, QB_WTAX, journal no).
    struct L {
        // L{} is an ordinary taxable credit sale of 1000 at 10 percent. A braced list sets the
        // members by position, so their order here must match the lists in the tests.
        int TradeSeq = 9002, TradeType = 201, Rec = 1;
        const char* Goods = "G1";
        qint64 Gak = 1000;
        // Rit is in hundredths of a percent, so 1000 is 10.0. Jido 0 stands for no journal number
        // and gives an empty cell in the rows.
        int Rit = 1000, Wtax = 1, Jido = 0;
    };
    // Writes one header and its lines. Table picks the pair of tables by its prefix: UR gives
    // QB_URDENPYO and QB_URMEISAI. Name and dates can be left out where a test does not look at
    // them.
    void Slip(const QString& Id, int Kind, int Ymd, const QList<L>& Lines, int Shift = 1, int Yotei = 0, int Rcv = 0,
              const QString& Nm = QStringLiteral("得意先A"), const QString& Table = QStringLiteral("UR"))
    {
        // The header amount is a fixed 1000 whatever the lines add up to, which lets a test tell
        // the slip's amount from a line's. SLIP_NO is the last six characters of the id, and FSeq
        // keeps DENPYO_SEQ different for each slip.
        Exec(QStringLiteral("INSERT INTO QB_%1DENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, SLIP_NO, TRD_YMD, PROC_YM, CSTM_CD,"
                            " BIL_CSTM_CD, CSTM_NM, TRD_GAK, KW_TRD_GAK, KND_CMTX_SHIFT, BIL_PRT_YOTEI_YMD, RCV_PAY_YOTEI_YMD)"
                            " VALUES (:I, :Q, :K, :N, :Y, 202404, 1, 1, :NM, 1000, 1000, :S, :BY, :RY)")
                 .arg(Table),
             {Id, ++FSeq, Kind, Id.right(6), Ymd, Nm, Shift, Yotei, Rcv});
        int no = 0;
        // Quantity 125000 and tax 100 are the same for every line, tax lines included. Cells that
        // turn out empty for a tax line are therefore emptied by the builder, not by missing data.
        for (const L& l : Lines)
            Exec(QStringLiteral("INSERT INTO QB_%1MEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_CD, GOODS_NM,"
                                " TRD_SU, TRD_PRC1, TRD_GAK, KW_TRD_GAK, CMTX_GAK, CMTX_RIT, QB_WTAX, KND_REC, JIDO_SIWAKE_NO,"
                                " KND_CMTX_SHIFT) VALUES (:I, :M, :TS, :TT, :G, 'ねじ', 125000, 80000, :A, :A, 100, :R, :W, :KR,"
                                " :J, 1)")
                     .arg(Table),
                 {Id, ++no, l.TradeSeq, l.TradeType, QString::fromLatin1(l.Goods), l.Gak, l.Rit, l.Wtax, l.Rec, l.Jido});
    }
    // Makes the conditions for one of the four sides: sales or purchase, each with goods or money
    // slips. The flags follow from the two booleans, so a request never mixes the sides.
    TKRSlipRequest Request(bool Purchase, bool Money, TKRSlipForm Form)
    {
        TKRSlipRequest r;
        // The conditions are brought to their defaults first; doing this later would wipe the menu
        // and the kinds set below.
        DMQB_MASTER->InitializeLK_APIPDT(r.Cond);
        QBSetFixed(r.Cond.Menu, Purchase ? QStringLiteral("SI") : QStringLiteral("UR"));
        r.Cond.Is_Kakeuri = r.Cond.Is_Genuri = !Purchase && !Money;
        r.Cond.Is_Nyukin = !Purchase && Money;
        r.Cond.Is_Kakesi = r.Cond.Is_Gensi = Purchase && !Money;
        r.Cond.Is_Siharai = Purchase && Money;
        r.Purchase = Purchase;
        r.Money = Money;
        r.Form = Form;
        // Quantities print with two decimals: 125000 ten-thousandths become "12.50".
        r.UrSuKeta = 2;
        return r;
    }
    // Row 0 holds the titles, so the first slip or line is at index 1. The data object is new on
    // each call and rows do not pile up.
    QList<QStringList> Build(const TKRSlipRequest& R)
    {
        TssCSVData d;
        KRBuildSlipRows(R, d);
        return Rows(d);
    }
    // Turns a cell number into its column in the given layout. The cell must belong to that
    // layout; otherwise the result equals the layout's width and is no valid index into a row.
    int Col(bool Purchase, bool Money, TKRSlipForm Form, int Cell)
    {
        const std::vector<int>& l = KRSlipLayout(Purchase, Money, Form);
        return int(std::find(l.begin(), l.end(), Cell) - l.begin());
    }
    // The sales side's screen as its menu entry opens it, shown and active.
    static void ShowSales(TFMQBKRDENPYO& F)
    {
        // The order matters: the menu string and Prepare(100) set up the sales side before the
        // form appears. Activating it and handling the pending events then lets the fields take
        // the focus.
        F.SetMenuString(QStringLiteral("I4_4"));
        F.Prepare(100);
        F.show();
        QApplication::setActiveWindow(&F);
        QCoreApplication::processEvents();
    }
    // Starts at 0 for each test, as the framework makes a new fixture object for each, so the
    // first slip has DENPYO_SEQ 1.
    int FSeq = 0;
};

TEST_F(ExtractionSlips, TheLayoutsHaveTheirWidths)
{
    // Each entry is purchase, money, form and expected width. Money slips have the same width per
    // line and per slip, while goods slips lose columns when written per slip: 43 to 34 on the
    // sales side and 32 to 24 on the purchase side.
    const struct {
        bool P, M;
        TKRSlipForm F;
        size_t N;
    } cases[] = {{false, false, ksfLines, 43}, {false, false, ksfSlip, 34}, {false, true, ksfLines, 24},
                 {false, true, ksfSlip, 24},   {true, false, ksfLines, 32},  {true, false, ksfSlip, 24},
                 {true, true, ksfLines, 22},   {true, true, ksfSlip, 22},    {true, true, ksfMatchingLines, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(KRSlipLayout(c.P, c.M, c.F).size(), c.N);
    // The full title list has 70 entries, so cell numbers run from 0 to 69. The layouts pick their
    // columns from these numbers.
    EXPECT_EQ(KRSlipFullTitles().size(), 70);
}

TEST_F(ExtractionSlips, ABulkTaxSaleShowsItsKindAndItsTaxLineIsBlanked)
{
    // The slip has shift 0 and two lines: an ordinary sale and a tax line of type 290. Both have
    // amounts and quantities stored.
    Slip(QStringLiteral("U000000000000001"), 2, 20240410,
         {L{}, L{9009, 290, 5, "", 100, 1000, 1, 0}}, /*Shift*/ 0);
    const TKRSlipRequest r = Request(false, false, ksfLines);
    const QList<QStringList> rows = Build(r);
    ASSERT_EQ(rows.size(), 3);
    // Columns are looked up by cell, so the checks stay right if a layout gains or loses other
    // columns.
    const int kind = Col(false, false, ksfLines, 10), trade = Col(false, false, ksfLines, 11);
    const int goods = Col(false, false, ksfLines, 13), qty = Col(false, false, ksfLines, 17);
    const int gak = Col(false, false, ksfLines, 22), cls = Col(false, false, ksfLines, 30);
    EXPECT_EQ(rows[1][kind], QStringLiteral("一括消費税（売上）"));
    EXPECT_EQ(rows[1][trade], QStringLiteral("掛売上"));
    EXPECT_EQ(rows[1][goods], QStringLiteral("’G1"));
    EXPECT_EQ(rows[1][qty], QStringLiteral("12.50"));
    EXPECT_EQ(rows[1][gak], QStringLiteral("1000"));
    EXPECT_EQ(rows[1][cls], QStringLiteral("課税"));
    // The tax line is still written, but trade, goods, quantity, amount and class are emptied
    // although the database holds 12.5 pieces and an amount of 100. Its rate of 1000 moves to cell
    // 33 as "10.0".
    for (int c : {trade, goods, qty, gak, cls})
        EXPECT_EQ(rows[2][c], QString()) << c;
    EXPECT_EQ(rows[2][Col(false, false, ksfLines, 33)], QStringLiteral("10.0"));
    // Per slip, line 1 only; a slip whose line 1 is a tax line shows the rate in cell 34.
    const QList<QStringList> slip = Build(Request(false, false, ksfSlip));
    ASSERT_EQ(slip.size(), 2);
    EXPECT_EQ(slip[1][Col(false, false, ksfSlip, 34)], QString());
}

TEST_F(ExtractionSlips, JournalNumbersOrderAndReceiptsPerSlip)
{
    // The first slip has the later trade date but is entered before the second, so sorting by
    // entry and sorting by trade date can be told apart. The third is a receipt and must stay out
    // of the sales rows.
    Slip(QStringLiteral("U000000000000001"), 2, 20240412, {L{9002, 201, 1, "G1", 100, 1000, 1, 7}, L{9002, 201, 1, "G2", 200, 1000, 1, 0}});
    Slip(QStringLiteral("U000000000000002"), 2, 20240405, {L{9002, 201, 1, "G3", 300, 1000, 1, 25}});
    Slip(QStringLiteral("U000000000000003"), 4, 20240406, {L{9004, 410, 1, "", 5000, 0, 0, 0}});
    TKRSlipRequest r = Request(false, false, ksfLines);
    QBSetFixed(r.Cond.Order, QStringLiteral("INP_YMD"));
    // Descending order turns the slips round but not the lines within a slip: G3 of the second
    // slip comes first, then G1 and G2 in line order.
    r.Cond.Is_Asc = false;
    QList<QStringList> rows = Build(r);
    ASSERT_EQ(rows.size(), 4);
    const int goods = Col(false, false, ksfLines, 13), jido = Col(false, false, ksfLines, 69);
    EXPECT_EQ(rows[1][goods], QStringLiteral("’G3")) << "the newest slip first";
    EXPECT_EQ(rows[2][goods], QStringLiteral("’G1")) << "its lines ascending";
    EXPECT_EQ(rows[3][goods], QStringLiteral("’G2"));
    // Journal numbers get the prefix QB and six digits: 25 gives QB000025 and 7 gives QB000007. A
    // line with 0 has none and its cell is empty.
    EXPECT_EQ(rows[1][jido], QStringLiteral("QB000025"));
    EXPECT_EQ(rows[2][jido], QStringLiteral("QB000007"));
    EXPECT_EQ(rows[3][jido], QString());
    QBSetFixed(r.Cond.Order, QStringLiteral("TRD_YMD"));
    r.Cond.Is_Asc = true;
    rows = Build(r);
    // By trade date ascending G3 leads again, this time because 5 April is before 12 April.
    EXPECT_EQ(rows[1][goods], QStringLiteral("’G3"));
    // Receipts per slip: 24 columns, the last one empty.
    const QList<QStringList> money = Build(Request(false, true, ksfSlip));
    ASSERT_EQ(money.size(), 2);
    ASSERT_EQ(money[0].size(), 24);
    EXPECT_EQ(money[0][23], QString());
    EXPECT_EQ(money[1][23], QString());
    // The receipt's only line is 5000 while its header says 1000. Showing 1000 proves that the
    // slip form reads the header.
    EXPECT_EQ(money[1][7], QStringLiteral("1000")) << "the slip's amount";
    EXPECT_EQ(money[1][5], QStringLiteral("入金"));
    const QList<QStringList> moneyLines = Build(Request(false, true, ksfLines));
    // The lines form of the receipts has the same 24 columns, but its last title names the journal
    // number.
    EXPECT_EQ(moneyLines[0][23], QStringLiteral("自動仕訳番号"));
}

// With only the last journal number typed, a line below number 0 is still
// outside the range: a slip whose only such line is below 0 is left out in
// every form, while a slip with a line inside the range is written.
TEST_F(ExtractionSlips, AJournalNumberBelowZeroIsOutsideARangeWithOnlyTheLastNumber)
{
    // The two slips differ in the journal number that counts: -1 for the first and 5 for the
    // second. With a last number of 10, -1 would pass a test that looked at the upper end alone.
    Slip(QStringLiteral("U000000000000001"), 2, 20240410, {L{9002, 201, 1, "G1", 100, 1000, 1, -1}});
    Slip(QStringLiteral("U000000000000002"), 2, 20240411, {L{9002, 201, 1, "G2", 200, 1000, 1, 5}});
    // The three forms are run through the same data so that they agree on which slips are inside
    // the range.
    for (TKRSlipForm form : {ksfSlip, ksfLines, ksfMatchingLines}) {
        SCOPED_TRACE(int(form));
        TKRSlipRequest r = Request(false, false, form);
        // The first number is left as the initialised conditions have it; this is the state of a
        // screen where the user typed just the last one.
        r.Cond.Ed_Jido_Siwake_No = 10;
        const QList<QStringList> rows = Build(r);
        ASSERT_EQ(rows.size(), 2) << "titles and the slip inside the range";
        // The slip number is the end of the id, so "000002" identifies the second slip without
        // comparing the rest of the cell.
        EXPECT_TRUE(rows[1][Col(false, false, form, 0)].endsWith(QStringLiteral("000002"))) << rows[1][0].toStdString();
    }
}

TEST_F(ExtractionSlips, TheInvoiceDateRuleTellsAgreedFromIndividualDates)
{
    // The request keeps a pointer to the model, so the model must live until Build has returned.
    TDMQBPRMSLIP model;
    // The planned invoice date decides the rule. The first slip's date equals its trade date and
    // reads as agreed; 20240420 in the second reads as set individually and is printed as
    // 2024.04.20.
    Slip(QStringLiteral("U000000000000001"), 2, 20240410, {L{}}, 1, 20240410, 0);
    Slip(QStringLiteral("U000000000000002"), 2, 20240410, {L{}}, 1, 20240420, 0);
    // The third slip has the same individual date as the second, but its line is a tax line of
    // type 290. Rule and date both stay empty, so the type is looked at before the dates.
    Slip(QStringLiteral("U000000000000003"), 2, 20240410, {L{9009, 290, 1, "", 100, 1000, 1, 0}}, 1, 20240420, 0);
    TKRSlipRequest r = Request(false, false, ksfLines);
    r.Slip = &model;
    const QList<QStringList> rows = Build(r);
    ASSERT_EQ(rows.size(), 4);
    const int date = Col(false, false, ksfLines, 57), rule = Col(false, false, ksfLines, 59);
    EXPECT_EQ(rows[1][rule], QStringLiteral("約定通り"));
    EXPECT_FALSE(rows[1][date].isEmpty());
    EXPECT_EQ(rows[2][rule], QStringLiteral("個別指定"));
    EXPECT_EQ(rows[2][date], QStringLiteral("2024.04.20"));
    EXPECT_EQ(rows[3][rule], QString()) << "trade type 290";
    EXPECT_EQ(rows[3][date], QString());
}

TEST_F(ExtractionSlips, TypedTextIsMatchedLiterallyAndTheRateTextReadsInHundredths)
{
    // The quote and the percent sign both have a meaning in SQL: one ends a text, the other
    // matches anything in a LIKE. The second name lacks them and must not be found.
    Slip(QStringLiteral("U000000000000001"), 2, 20240410, {L{9002, 201, 1, "G1", 100, 850, 1, 0}}, 1, 0, 0,
         QStringLiteral("O'Neil%商会"));
    Slip(QStringLiteral("U000000000000002"), 2, 20240410, {L{9002, 201, 1, "G2", 100, 1000, 1, 0}}, 1, 0, 0,
         QStringLiteral("ONeil商会"));
    TKRSlipRequest r = Request(false, false, ksfLines);
    // The typed text is shorter than the stored name, so part of the name is enough for a match.
    QBSetFixed(r.Cond.Cstm_Nm, QStringLiteral("O'Neil%"));
    QList<QStringList> rows = Build(r);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][Col(false, false, ksfLines, 7)], QStringLiteral("O'Neil%商会"));
    // The rate text may have a decimal or not: "8.5" is 850, and "8" and "8.0" are both 800. An
    // empty text gives 0.
    EXPECT_EQ(TFMQBKRDENPYO::ReadRateText(QStringLiteral("8.5")), 850);
    EXPECT_EQ(TFMQBKRDENPYO::ReadRateText(QStringLiteral("8")), 800);
    EXPECT_EQ(TFMQBKRDENPYO::ReadRateText(QStringLiteral("8.0")), 800);
    EXPECT_EQ(TFMQBKRDENPYO::ReadRateText(QStringLiteral("10")), 1000);
    EXPECT_EQ(TFMQBKRDENPYO::ReadRateText(QString()), 0);
    // The rate is tried in the form with the matching lines. The G1 line has 850 and is kept, the
    // G2 line has 1000 and is not, so the result is one line below the titles.
    r = Request(false, false, ksfMatchingLines);
    r.Cond.Cmtx_Rit = TFMQBKRDENPYO::ReadRateText(QStringLiteral("8.5"));
    rows = Build(r);
    ASSERT_EQ(rows.size(), 2);
    // The column is looked up in the plain lines layout but used on the matching-lines rows, so
    // the two layouts must hold cell 13 at the same place.
    EXPECT_EQ(rows[1][Col(false, false, ksfLines, 13)], QStringLiteral("’G1"));
}

TEST_F(ExtractionSlips, TheScreenOpensWithThePeriodAndRefusesADayBeforeIt)
{
    TFMQBKRDENPYO f;
    f.SetMenuString(QStringLiteral("I4_4"));
    f.Prepare(100);
    // Prepare fills the dates before the form is shown, so the period can be checked without a
    // visible window.
    EXPECT_EQ(f.LK_APIPDT.St_Trd_YMD, 20240401);
    EXPECT_EQ(f.LK_APIPDT.Ed_Trd_YMD, 20240630);
    EXPECT_TRUE(f.rbUriage->Checked());
    EXPECT_TRUE(f.rbGoukei->Checked());
    EXPECT_TRUE(f.rbAllTrd->Checked());
    EXPECT_TRUE(f.rbtnZyun1->Checked());
    // The value is cut into year, month and day below, so it must be a real date and not 0.
    ASSERT_GT(f.iMin_Trd_Ymd, 0);
    // The first day of the period passes; the day before it is 266.
    f.ipdStDen->Date()->SetSeirekiINT(f.iMin_Trd_Ymd);
    EXPECT_EQ(f.CheckAll(), 0) << Boxes.join('|').toStdString();
    // A date is one number of the form YYYYMMDD. Dividing and taking remainders splits it:
    // 20240401 gives 2024, 4 and 1.
    const QDate first(f.iMin_Trd_Ymd / 10000, f.iMin_Trd_Ymd / 100 % 100, f.iMin_Trd_Ymd % 100);
    // The day before is taken through QDate because subtracting 1 from the number would go wrong
    // on the first of a month: 20240401 - 1 is 20240400, which is no day.
    const QDate before = first.addDays(-1);
    f.ipdStDen->Date()->SetSeirekiINT(before.year() * 10000 + before.month() * 100 + before.day());
    // CheckAll returns the number of the message, and the same number stands at the front of the
    // text in the box. 0 means that nothing was refused.
    EXPECT_EQ(f.CheckAll(), 266);
    ASSERT_FALSE(Boxes.isEmpty());
    EXPECT_EQ(Boxes.last(), QStringLiteral("266:日付の指定に誤りがあります。"));
    // Both dates cleared: every date, no check.
    f.ipdStDen->Clear();
    f.ipdEdDen->Clear();
    EXPECT_EQ(f.CheckAll(), 0);
    f.FillConditions();
    // A cleared date becomes -1 in the conditions, not 0.
    EXPECT_EQ(f.LK_APIPDT.St_Trd_YMD, -1);
    EXPECT_EQ(f.LK_APIPDT.Ed_Trd_YMD, -1);
    EXPECT_TRUE(f.LK_APIPDT.Is_Kakeuri && f.LK_APIPDT.Is_Genuri && !f.LK_APIPDT.Is_Nyukin);
    // The tax class "非課税" empties and disables the rate.
    f.cmbZeiKbn->SetItemIndex(2);
    EXPECT_FALSE(f.cmbZeiRitu->isEnabled());
    f.cmbZeiKbn->SetItemIndex(1);
    EXPECT_TRUE(f.cmbZeiRitu->isEnabled());
    EXPECT_TRUE(f.cmbZeiRitu->Text().isEmpty());
}

// The input dates show the working date's era while empty; the era alone
// is left without a refusal and read as no date, while a date typed in
// full still selects the slips input from that day on.
TEST_F(ExtractionSlips, AnEmptyInputDateShowsTheWorkingDatesEraAndIsNoDate)
{
    // The working date is set before the form is made, because the empty date fields take their
    // era from it.
    TLK_EXEINFO.WorkYmd = 20180510;
    int era = 0, yy = 0, mm = 0, dd = 0;
    ASSERT_TRUE(DateToWareki(YmdToDate(TLK_EXEINFO.WorkYmd), era, yy, mm, dd));
    // The test types the year as 30 further down. This guard makes sure that 2018 really is year
    // 30 of the era, so the typed date means April 2018.
    ASSERT_EQ(yy, 30);
    Slip(QStringLiteral("U000000000000001"), 2, 20240410, {L{}});
    Slip(QStringLiteral("U000000000000002"), 2, 20240410, {L{}});
    // Input dates of 5 and 12 April lie on either side of 10 April, the date typed later, so that
    // day separates the two slips.
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET INP_DATE = 20180405 WHERE DENPYO_ID = 'U000000000000001'"));
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET INP_DATE = 20180412 WHERE DENPYO_ID = 'U000000000000002'"));
    TFMQBKRDENPYO f;
    f.SetMenuString(QStringLiteral("I4_4"));
    f.Prepare(100);
    for (TaaInputDate* d : {f.ipdStInp, f.ipdEdInp}) {
        SCOPED_TRACE(d->objectName().toStdString());
        // The era is shown, yet IsBlank holds: the era alone does not count as content.
        EXPECT_EQ(d->InputNengoIndex(), era);
        EXPECT_TRUE(d->IsBlank());
    }
    f.show();
    QApplication::setActiveWindow(&f);
    // A field on a hidden page cannot take the focus, so the page with the input dates is brought
    // to the front before any key is sent.
    f.pgcMain->SetActivePage(f.tbsInp);
    QCoreApplication::processEvents();
    // Enter through the first date into the last, the first typed in full
    // (平成30年4月10日) or left with its era alone; the last, its era alone,
    // left for the input number.
    auto in = [](QWidget* W) {
        QWidget* at = QApplication::focusWidget();
        return at && (at == W || W->isAncestorOf(at));
    };
    // Presses Enter until the focus is inside the target, at most four times. The limit turns a
    // stuck focus into a false result instead of an endless loop.
    auto enterUntil = [&in](QWidget* Target) {
        for (int i = 0; i < 4 && !in(Target); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        return in(Target);
    };
    // The pass with the era alone must come first. Nothing clears the first date between the
    // passes, so a typed date would still be there in a later pass.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "typed" : "era alone");
        f.ipdStInp->setFocus();
        QCoreApplication::processEvents();
        if (full) {
            ASSERT_TRUE(enterUntil(f.ipdStInp->YearEdit()));
            QTest::keyClicks(f.ipdStInp->YearEdit(), QStringLiteral("30"));
            ASSERT_TRUE(enterUntil(f.ipdStInp->MonthEdit()));
            QTest::keyClicks(f.ipdStInp->MonthEdit(), QStringLiteral("4"));
            ASSERT_TRUE(enterUntil(f.ipdStInp->DayEdit()));
            QTest::keyClicks(f.ipdStInp->DayEdit(), QStringLiteral("10"));
        }
        ASSERT_TRUE(enterUntil(f.ipdEdInp)) << "the first date is left";
        ASSERT_TRUE(enterUntil(f.ipdEdInp->DayEdit()));
        // The last date is left from its day by moving the focus, which runs its exit check with
        // nothing but the era filled in. The next assert shows that the field let go.
        f.edtStInpNo->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtStInpNo)) << "the last date is left";
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
        ASSERT_EQ(f.CheckAll(), 0);
        f.FillConditions();
        // Year 30, month 4, day 10 becomes 20180410, while the era alone becomes -1 and sets no
        // limit.
        EXPECT_EQ(f.LK_APIPDT.St_Inp_YMD, full ? 20180410 : -1);
        EXPECT_EQ(f.LK_APIPDT.Ed_Inp_YMD, -1);
        TssCSVData rows;
        KRBuildSlipRows(f.MakeRequest(), rows);
        // With a first date the slip of 12 April remains, so titles plus one row are 2. Without it
        // both slips are written and the count is 3.
        EXPECT_EQ(Rows(rows).size(), full ? 2 : 3);
    }
}

// Enter goes on from every condition field: its own jumps, else the next
// field in tab order; a date goes on from its day, typed in full or empty.
TEST_F(ExtractionSlips, EnterGoesOnFromEveryField)
{
    // The era of an empty date follows the working date, so the 30 typed below is read as 2018.
    TLK_EXEINFO.WorkYmd = 20180510;
    TFMQBKRDENPYO f;
    ShowSales(f);
    auto in = [](QWidget* W) {
        QWidget* at = QApplication::focusWidget();
        return at && (at == W || W->isAncestorOf(at));
    };
    auto enterUntil = [&in](QWidget* Target) {
        for (int i = 0; i < 4 && !in(Target); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        return in(Target);
    };
    // A date entered and gone through part by part to its day, typed in full
    // (平成30年4月10日) or left empty.
    auto walk = [&](TaaInputDate* D, bool Full) -> QWidget* {
        if (Full) {
            if (!enterUntil(D->YearEdit()))
                return nullptr;
            QTest::keyClicks(D->YearEdit(), QStringLiteral("30"));
            if (!enterUntil(D->MonthEdit()))
                return nullptr;
            QTest::keyClicks(D->MonthEdit(), QStringLiteral("4"));
        }
        if (!enterUntil(D->DayEdit()))
            return nullptr;
        if (Full)
            QTest::keyClicks(D->DayEdit(), QStringLiteral("10"));
        return D->DayEdit();
    };
    // Enters the date from outside first; walk by itself expects the focus to be in the date
    // already or a few Enters before it.
    auto dayOf = [&](TaaInputDate* D, bool Full) -> QWidget* {
        D->setFocus();
        QCoreApplication::processEvents();
        return walk(D, Full);
    };
    // From is a function and not a widget because reaching the day of a date needs key presses.
    // Those must happen after the page of that case has been made active.
    const struct {
        const char* Name;
        TssTabSheet* Page;
        std::function<QWidget*()> From;
        QWidget* To;
    } cases[] = {
        {"first trade date, empty", f.tbsDen, [&] { return dayOf(f.ipdStDen, false); }, f.ipdEdDen},
        {"slip outline", f.tbsDen, [&] { return static_cast<QWidget*>(f.edtTekiyo); }, f.edtKamoku},
        {"first input date, empty", f.tbsInp, [&] { return dayOf(f.ipdStInp, false); }, f.ipdEdInp},
        {"last input date, empty", f.tbsInp, [&] { return dayOf(f.ipdEdInp, false); }, f.edtStInpNo},
        {"last input date, typed", f.tbsInp, [&] { return dayOf(f.ipdEdInp, true); }, f.edtStInpNo},
        {"first input number", f.tbsInp, [&] { return static_cast<QWidget*>(f.edtStInpNo); }, f.edtEdInpNo},
        {"last input number", f.tbsInp, [&] { return static_cast<QWidget*>(f.edtEdInpNo); }, f.cmbInpTanto},
    };
    // Through both input dates in turn, each typed in full, on to the
    // input number.
    f.pgcMain->SetActivePage(f.tbsInp);
    // The typed pass comes first, so the clearing at the start of the second leaves both dates
    // empty for the cases that follow.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "both dates typed" : "both dates empty");
        // The parts are emptied one by one because digits are typed into them; text left from the
        // pass before would mix with the new keys.
        for (TaaInputDate* d : {f.ipdStInp, f.ipdEdInp})
            for (TssEdit* e : {d->YearEdit(), d->MonthEdit(), d->DayEdit()})
                e->SetText(QString());
        ASSERT_NE(dayOf(f.ipdStInp, full), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The second date is walked without setting the focus again, so this must hold: the Enter
        // on the first date's day has to lead straight into it.
        ASSERT_TRUE(in(f.ipdEdInp));
        ASSERT_NE(walk(f.ipdEdInp, full), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget* at = QApplication::focusWidget();
        // On failure the message names the focused widget and its parent, since the edits inside a
        // date may say little by their own name.
        EXPECT_EQ(at, static_cast<QWidget*>(f.edtStInpNo))
            << (at ? (at->objectName() + QLatin1Char('/') + (at->parentWidget() ? at->parentWidget()->objectName() : QString())).toStdString()
                   : std::string());
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        f.pgcMain->SetActivePage(c.Page);
        QWidget* from = c.From();
        // nullptr means the walk through the date failed before the step under test; stopping here
        // also keeps the call below from using it.
        ASSERT_NE(from, nullptr);
        from->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), from);
        QTest::keyClick(from, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(in(c.To)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                              : std::string("no focus"));
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
        // A message box in one case is reported there and then forgotten, so it does not make the
        // following cases fail too.
        Boxes.clear();
    }
}

// The 一覧 buttons are for the mouse and F2: Enter goes from the field before
// a button straight to the next field, and F1 from there straight back.
TEST_F(ExtractionSlips, EnterAndF1PassTheListButtons)
{
    TFMQBKRDENPYO f;
    ShowSales(f);
    // Each pair names the field in front of a list button and the field that follows it. Where a
    // field is After in one entry and Before in the next, the chain is checked link by link.
    const struct {
        TssTabSheet* Page;
        QWidget* Before;
        QWidget* After;
    } cases[] = {
        {f.tbsDen, f.edtToriNm, f.edtSeikyu}, {f.tbsDen, f.edtSeikyu, f.edtTiiki}, {f.tbsDen, f.edtTiiki, f.edtTanto},
        {f.tbsDen, f.edtTanto, f.edtBumon},   {f.tbsDen, f.edtBumon, f.edtTekiyo},  {f.tbsMei, f.edtKouzaNO, f.edtGoods},
        {f.tbsMei, f.edtGoodsNm, f.edtGoodsGr}, {f.tbsMei, f.edtGoodsGr, f.edtGoodsType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before->objectName().toStdString());
        f.pgcMain->SetActivePage(c.Page);
        c.Before->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.Before);
        QTest::keyClick(c.Before, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.After)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
        // If Enter ended somewhere else the F1 step would start from a field that does not have
        // the focus, so this pair is given up and the next one still runs.
        if (QApplication::focusWidget() != c.After)
            continue;
        QTest::keyClick(c.After, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.Before)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
}

// F1 out of any condition field gives back the value it had when the focus
// came in: the account code, a slip number, an amount, a text, a date and a
// list alike.
TEST_F(ExtractionSlips, F1GivesEveryFieldBackItsValueOnEntry)
{
    // A peer PC: the unsent-only box is on the input page.
    const int oldState = TLK_EXEINFO.PeerState();
    // The state is set before the form is made and opened, and put back directly afterwards. No
    // assert stands in between, so a failure cannot leave the changed state to other tests.
    TLK_EXEINFO.PeerState() = 1;
    TFMQBKRDENPYO f;
    ShowSales(f);
    TLK_EXEINFO.PeerState() = oldState;
    ASSERT_FALSE(f.chkPC->isHidden());
    {
        SCOPED_TRACE("chkPC");
        f.pgcMain->SetActivePage(f.tbsInp);
        // The box is compared with its own state before the key, not with a fixed value, so the
        // check holds whichever way it starts.
        const bool was = f.chkPC->Checked();
        f.chkPC->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.chkPC));
        QTest::keyClick(f.chkPC, Qt::Key_Space);
        EXPECT_NE(f.chkPC->Checked(), was);
        // F1 has two effects that are checked apart: the focus leaves the box, and the tick made
        // with the space key is undone.
        QTest::keyClick(f.chkPC, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(f.chkPC));
        EXPECT_EQ(f.chkPC->Checked(), was);
    }
    for (TssEdit* e : {f.edtKamoku, f.edtEdDenNo, f.edtEdGak, f.edtTekiyo, f.edtFilename}) {
        SCOPED_TRACE(e->objectName().toStdString());
        f.pgcMain->SetActivePage(e == f.edtKamoku ? f.tbsMei : f.tbsDen);
        // The text is emptied before the field gets the focus, because the value on entry is the
        // one that F1 restores.
        e->SetText(QString());
        e->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(e));
        // Two digits are valid input for the number fields and the text fields alike, so one
        // string serves them all.
        QTest::keyClicks(e, QStringLiteral("12"));
        EXPECT_EQ(e->Text(), QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        EXPECT_EQ(e->Text(), QString());
    }
    // A date: the day typed over is given back with the rest of the date.
    const struct {
        const char* Name;
        TaaInputDate* Date;
        TssTabSheet* Page;
        int Value;
    } dates[] = {{"ipdStDen", f.ipdStDen, f.tbsDen, 20260315}, {"ipdEdInp", f.ipdEdInp, f.tbsInp, 20261231}};
    for (const auto& c : dates) {
        SCOPED_TRACE(c.Name);
        f.pgcMain->SetActivePage(c.Page);
        // The date is set before the focus comes in, which makes it the value on entry. Both days,
        // 15 and 31, have two digits; the two Backspaces below rely on that.
        c.Date->Date()->SetSeirekiINT(c.Value);
        const QString before = c.Date->Text();
        c.Date->setFocus();
        QCoreApplication::processEvents();
        // The focus may start in an earlier part of the date, so up to three Enters bring it to
        // the day. The assert that follows catches the case where that was not enough.
        for (int i = 0; i < 3 && QApplication::focusWidget() != c.Date->DayEdit(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.Date->DayEdit()));
        QTest::keyClick(c.Date->DayEdit(), Qt::Key_End);
        QTest::keyClick(c.Date->DayEdit(), Qt::Key_Backspace);
        QTest::keyClick(c.Date->DayEdit(), Qt::Key_Backspace);
        QTest::keyClicks(c.Date->DayEdit(), QStringLiteral("1"));
        // Confirms that the typing really changed the date; without this the comparison after F1
        // would pass even if no key had arrived.
        EXPECT_NE(c.Date->Text(), before);
        QTest::keyClick(c.Date->DayEdit(), Qt::Key_F1);
        QCoreApplication::processEvents();
        // The focus must be out of the whole date. Going back just from the day to the month would
        // not count as leaving the field.
        EXPECT_FALSE(c.Date->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(c.Date->Text(), before);
    }
    // A list: the choice made by the arrow keys is given back, and what the
    // choice brings with it follows (a tax-free class takes the rate away).
    const struct {
        const char* Name;
        TssComboBox* List;
        TssTabSheet* Page;
        int Index;
    } lists[] = {{"cmbZigyoKbn", f.cmbZigyoKbn, f.tbsMei, 1}, {"cmbZeiKbn", f.cmbZeiKbn, f.tbsMei, 2}};
    for (const auto& c : lists) {
        SCOPED_TRACE(c.Name);
        f.pgcMain->SetActivePage(c.Page);
        // The index must be at least 1, because the Up key below has to find an entry above it.
        c.List->SetItemIndex(c.Index);
        c.List->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.List));
        QTest::keyClick(c.List, Qt::Key_Up);
        EXPECT_EQ(c.List->ItemIndex(), c.Index - 1);
        QTest::keyClick(c.List, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(c.List));
        EXPECT_EQ(c.List->ItemIndex(), c.Index);
    }
    // The tax class was last given back as index 2, the tax-free one. The Up key had moved it to
    // 1, so the rate being disabled shows that restoring the list also applies its consequences.
    EXPECT_FALSE(f.cmbZeiRitu->isEnabled());
}

// Leaving the goods code shows the goods' name, or clears it: an emptied
// code leaves no name behind to be taken as a goods-name condition.
TEST_F(ExtractionSlips, LeavingTheGoodsCodeShowsItsNameOrClearsIt)
{
    // The master row and the link row are both added, as in the goods tests, so the item is a
    // complete one.
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM) VALUES (7, 'G7', 'ねじ')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 7)"));
    TFMQBKRDENPYO f;
    ShowSales(f);
    f.pgcMain->SetActivePage(f.tbsMei);
    // The order of the cases matters: after "G7" has put a name into the field, the empty code
    // must clear it, and after the second "G7" the unknown code must clear it as well.
    const struct {
        const char* Typed;
        const char* Name;
    } cases[] = {{"G7", "ねじ"}, {"", ""}, {"G7", "ねじ"}, {"NONE", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        f.edtGoods->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtGoods));
        f.edtGoods->SetText(QString::fromUtf8(c.Typed));
        // The name is looked up when the field is left, so Enter is what triggers it; setting the
        // text alone would not be the user's path.
        QTest::keyClick(f.edtGoods, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.edtGoodsNm->Text(), QString::fromUtf8(c.Name));
    }
}

// The captions of the fields: dark green with white text on the sales side,
// olive on the purchase side; without the peer-PC row the search row moves
// up into its place.
TEST_F(ExtractionSlips, TheCaptionsAreColouredAndTheSearchRowMovesUp)
{
    const int oldState = TLK_EXEINFO.PeerState();
    // The modes are paired with a peer state so that both layouts occur: state 2 hides the peer
    // row and the search row stands at 168, state 0 shows it and the search row stays at 200.
    const struct {
        int Mode;
        int Peer;
        QColor Colour;
        int SearchY;
    } cases[] = {{100, 2, QColor(9, 89, 48), 168}, {200, 0, QColor(102, 87, 10), 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        // The state is set before the form is constructed and prepared, since the layout depends
        // on it.
        TLK_EXEINFO.PeerState() = c.Peer;
        TFMQBKRDENPYO f;
        f.SetMenuString(QStringLiteral("I4_4"));
        f.Prepare(c.Mode);
        f.show();
        QCoreApplication::processEvents();
        // Without a minimum the loop below would pass on an empty list and prove nothing.
        ASSERT_GE(f.CaptionPanels.size(), 10);
        bool sawDate = false;
        for (TLabel* l : f.CaptionPanels) {
            SCOPED_TRACE(l->Caption().toStdString());
            sawDate = sawDate || l->Caption() == QStringLiteral("取 引 日");
            EXPECT_TRUE(l->autoFillBackground());
            EXPECT_EQ(l->palette().color(QPalette::Window), c.Colour);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        EXPECT_TRUE(sawDate);
        EXPECT_EQ(f.pnlSearch->y(), c.SearchY);
        // isHidden tells whether the label itself was hidden. It does not depend on whether the
        // page around it is the one in front.
        EXPECT_EQ(!f.lblPC->isHidden(), c.Peer != 2);
    }
    TLK_EXEINFO.PeerState() = oldState;
}

// The line page: every field caption, the bank row's "銀行口座" with its
// "銀行名", "支店名" and "口座番号" beside their edits, takes the side's
// colour with white text.
TEST_F(ExtractionSlips, TheLinePageCaptionsTheBankRowAndAreWhiteOnTheSideColour)
{
    TFMQBKRDENPYO f;
    f.SetMenuString(QStringLiteral("I4_4"));
    f.Prepare(100);
    f.show();
    QCoreApplication::processEvents();
    // Searches the page's direct children for the exact text, blanks between the characters
    // included, and returns nullptr if there is none. Labels inside nested boxes are not found.
    auto caption = [&](const QString& Text) -> TLabel* {
        for (TLabel* l : f.tbsMei->findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->Caption() == Text)
                return l;
        return nullptr;
    };
    // An entry without a field is checked for colour alone; the caption of the bank row stands
    // before two lines and gets its own position checks at the end.
    const struct {
        const char* Text;
        QWidget* Field;  // the edit the caption stands in front of, if any
    } cases[] = {{"勘定科目", f.edtKamoku}, {"銀行口座", nullptr},        {"銀行名", f.edtBankNM},
                 {"支店名", f.EdtBankBoNm}, {"口座番号", f.edtKouzaNO}, {"商　　品", f.edtGoods},
                 {"商 品 組", f.edtGoodsGr}, {"商品規格", f.edtGoodsType}, {"課税区分", f.cmbZeiKbn},
                 {"行 摘 要", f.edtMeisaiOtln}, {"税　　率", f.cmbZeiRitu}, {"事業区分", f.cmbZigyoKbn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TLabel* l = caption(QString::fromUtf8(c.Text));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->autoFillBackground());
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(9, 89, 48));
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
        if (c.Field) {
            // The caption must end left of its edit, and the tops may differ by less than 8
            // pixels, which leaves room for different heights.
            EXPECT_LE(l->geometry().right(), c.Field->x());
            EXPECT_LT(std::abs(l->y() - c.Field->y()), 8);
        }
    }
    // "銀行口座" stands at the caption column over both lines of the row.
    TLabel* bank = caption(QStringLiteral("銀行口座"));
    ASSERT_NE(bank, nullptr);
    // The caption 勘定科目 was found in the loop above, where a missing one ends the test, so its
    // position can be read directly here.
    EXPECT_EQ(bank->x(), caption(QStringLiteral("勘定科目"))->x());
    EXPECT_LE(bank->y(), f.edtBankNM->y() + 8);
    // The first check puts the top near the bank name, this one puts the bottom near the account
    // number; together they show that the caption covers both lines.
    EXPECT_GE(bank->geometry().bottom(), f.edtKouzaNO->geometry().bottom() - 8);
}

// The "QB" marks of the journal numbers follow the focus colour of their
// edits.
TEST_F(ExtractionSlips, TheJournalNumberMarksFollowTheFocusColour)
{
    TFMQBKRDENPYO f;
    f.SetMenuString(QStringLiteral("I4_4"));
    f.Prepare(100);
    f.show();
    QApplication::setActiveWindow(&f);
    f.pgcMain->SetActivePage(f.tbsInp);
    QCoreApplication::processEvents();
    // Both colours are read from the running program and not written as numbers, so the test also
    // holds with other colour settings.
    const QColor focus = ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    const QColor window = ColorToQColor(clWindow);
    // The mark is checked before any focus as well, so that a mark which always had the focus
    // colour would be noticed.
    EXPECT_EQ(f.lblStQB->palette().color(QPalette::Window), window);
    f.edtStSiwake->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lblStQB->palette().color(QPalette::Window), focus);
    EXPECT_EQ(f.lblEdQB->palette().color(QPalette::Window), window);
    // Moving to the second edit must do two things: colour its own mark and give the first one
    // back the window colour.
    f.edtEdSiwake->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lblStQB->palette().color(QPalette::Window), window);
    EXPECT_EQ(f.lblEdQB->palette().color(QPalette::Window), focus);
}

TEST_F(ExtractionSlips, ThePeerPcListComesFromTheMainInstallationsSettingsFile)
{
    SetMasterP2PFolder(Dir.path());
    {
        // The file object lives in a block of its own, so it is closed and its content written out
        // before anything is read.
        QFile f(Dir.filePath(QStringLiteral("MSTPC.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is turned into the ANSI bytes the reader expects; the Japanese user name would
        // not come back correctly from another encoding.
        f.write(StringToAnsi(QStringLiteral("[INFO]\r\nPC=2\r\n[PC]\r\nPC001=192.168.0.5\r\nPC002=192.168.0.6\r\n"
                                            "[192.168.0.5]\r\nUSERNAME=山田\r\n")));
    }
    QStringList lines;
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("PC001=192.168.0.5"), QStringLiteral("PC002=192.168.0.6")}));
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("192.168.0.5"), QStringLiteral("USERNAME")), QStringLiteral("山田"));
    // The second PC is listed but has no section of its own, so asking for its user name gives an
    // empty string and not an error.
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("192.168.0.6"), QStringLiteral("USERNAME")), QString());
    const int oldState = TLK_EXEINFO.PeerState();
    TLK_EXEINFO.PeerState() = 0;
    {
        TFMQBKRDENPYO f;
        f.Prepare(200);
        // The two PCs from the file come after one entry at index 0, which makes three. The combo
        // box uses the same indexes, so choosing entry 2 selects the second PC.
        ASSERT_EQ(f.lstPC.size(), 3);
        EXPECT_EQ(f.lstPC[1].IP, QStringLiteral("192.168.0.5"));
        EXPECT_EQ(f.cmbPC->Item(1), QStringLiteral("ＱＢ２ピアＰＣ（山田）"));
        f.cmbPC->SetItemIndex(2);
        f.FillConditions();
        EXPECT_EQ(QBFixedText(f.LK_APIPDT.PC_IP), QStringLiteral("192.168.0.6"));
        // Prepare(200) opens the purchase side, so the purchase flag is set and the sales flag is
        // not.
        EXPECT_TRUE(f.LK_APIPDT.Is_Kakesi && !f.LK_APIPDT.Is_Kakeuri);
    }
    // The form is gone at the end of the block above, so the saved state is put back when nothing
    // depends on the changed one any more.
    TLK_EXEINFO.PeerState() = oldState;
    // A damaged file (bytes that are no Shift-JIS text, a cut section
    // header) gives empty answers, never a crash.
    {
        QFile f(Dir.filePath(QStringLiteral("MSTPC.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes contain zeros in the middle, so the length comes from sizeof and not from a
        // string function, which would stop at the first zero. One is taken off for the terminator
        // that the compiler adds.
        static const char bad[] = "[PC\r\nPC001=\x82\xff\x00\x81\r\n[192.168.0.5\x00]\r\nUSERNAME";
        f.write(QByteArray(bad, int(sizeof bad) - 1));
    }
    // The list still holds the two lines from the good file, so an empty result also shows that
    // the reader clears it.
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    EXPECT_TRUE(lines.isEmpty()) << lines.join('|').toStdString();
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("192.168.0.5"), QStringLiteral("USERNAME")), QString());
    // The folder gone: empty answers.
    SetMasterP2PFolder(Dir.filePath(QStringLiteral("gone")));
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    EXPECT_TRUE(lines.isEmpty());
    // The folder is a global setting and is reset, so later tests do not read from this test's
    // directory.
    SetMasterP2PFolder(QString());
}

// The extraction asks for a workbook; left on that kind the dialog writes
// the spreadsheet program's workbook of the slip rows.
TEST_F(ExtractionSlips, TheWorkbookKindWritesTheSlipsAsAWorkbook)
{
    // Comes before the slip and the output right are set up, so a skipped run leaves neither
    // behind.
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    Slip(QStringLiteral("U000000000000001"), 2, 20240410, {L{}});
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("I4_4"));
    TFMQBKRDENPYO f;
    f.SetMenuString(QStringLiteral("I4_4"));
    f.Prepare(100);
    f.show();
    f.pnlFilePath->SetCaption(Dir.path());
    f.edtFilename->SetText(QStringLiteral("slips"));
    // Starts at a value that is no list index; if the dialog never opened, the comparison with 0
    // fails.
    int kind = -1;
    TaaExportFile::SetShowHook([&](TaaExpFileForm* F) {
        kind = F->cbbFileType->ItemIndex();
        // The box and the flag are both switched off so that the written workbook is not opened
        // afterwards.
        F->chkRunExcel->SetChecked(false);
        F->fRunExcel = false;
        F->edtNameExit(); // the name field is left for 保存
        F->btnSaveClick();
    });
    // The hook is called from inside this click, and the result is true after a written file. If
    // the click fails, the collected message boxes are printed as the reason.
    EXPECT_TRUE(f.btnOKClick()) << Boxes.join('|').toStdString();
    TaaExportFile::SetShowHook({});
    EXPECT_EQ(kind, 0) << "the dialog opens on the workbook";
    // As on the goods screen, the typed name is used in capitals with the extension of the
    // workbook kind.
    const QString path = Dir.filePath(QStringLiteral("SLIPS.XLS"));
    EXPECT_EQ(WorkbookHead(path), kWorkbookSignature);
    EXPECT_EQ(LogCount(path), 1);
    const QStringList lines = WorkbookCsvLines(path);
    // One slip with one line gives the titles and a single row.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"伝票番号\",\"取引年月日\","))) << lines[0].toStdString();
    // The program reads the slip number as a number; the dotted date and
    // the names stay texts.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,\"2024.04.10\","))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",\"得意先A\",,\"掛売上\",1000,"))) << lines[1].toStdString();
}
