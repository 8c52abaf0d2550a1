// Receipts: what the module selects and builds, how the sheet lays three
// receipts out (fillers, wording, dates), and when slips are marked.
#include "core/QBMasterRecords.h"
#include "documents/QBPRRYOSHU.h"
#include "documents/RyoshuFixture.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "shell/QBPrintState.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Inserts slips, invoices and customers through the fixture, runs the receipt module on them and
// checks the result at four stages: the selected rows, the built records, the captions on the
// sheet, and the PDF with the slips' printed marks. A selection fills the module's List_Ryoshu,
// and the sheet form takes its receipts from that list three at a time. SetUp leaves three
// customers and one settings row that the tests build on, and a test that needs other settings
// changes them before it selects. Where only the marking matters, SetReportFunc puts a stub in
// place of the report, and its answer decides whether slips are marked.
class Ryoshu : public RyoshuFixture {
protected:
    void SetUp() override
    {
        RyoshuFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The initials are deliberately out of step with the codes: by kana the order is 11, 13,
        // 12. The last argument selects the honorific, 1 giving 御中 and 2 giving 様.
        AddCstm(11, QStringLiteral("青葉商店"), QStringLiteral("ｱ"), 1);
        AddCstm(12, QStringLiteral("橘工業"), QStringLiteral("ﾀ"), 2);
        AddCstm(13, QStringLiteral("梅田産業"), QStringLiteral("ｳ"), 1);
        // The own name is given in NM1 alone, which the sheet test relies on to see a single name
        // move to the second line.
        StyleRow(0, QStringLiteral("IS_RCT_PRT_KINGAKU = 1, IS_RCT_PRT_RCV_DAY = 1, IS_RCT_PRT_PHONE = 1, "
                                   "RCT_JISYA_NM1 = '株式会社見本商事', RCT_JISYA_PHONENO = '03-9999-0000', "
                                   "RCT_MSG = 'ありがとうございました'"));
    }
    // The receipts the module builds for the conditions, without printing.
    std::vector<TRyoshu_Rec> Built(TDMQBSTRYOSHU& M)
    {
        // Each selection replaces the list, so a test may change conditions and call this again on
        // the same module. The caller gets a copy that later selections do not touch.
        M.SelectDenpyo();
        return M.List_Ryoshu;
    }
    static QString T(const char16_t* S) { return QString::fromUtf16(S); }
};

TEST_F(Ryoshu, SelectionFollowsTradeGroupsPrintedMarksAndExclusions)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 10000);             // cash receipt
    AddRct(QStringLiteral("R2"), 2, 11, 402, 20000);             // deposit
    AddRct(QStringLiteral("R3"), 3, 12, 421, 30000);             // other
    AddRct(QStringLiteral("R4"), 4, 12, 101, 40000, 1);          // cash sale
    // Mark 1 comes back when IS_PRT_BOTH is set. Mark 9 on the next slip stays out even then, as
    // the last case shows.
    AddRct(QStringLiteral("R5"), 5, 12, 401, 50000, 5, 20240415, QString(), 1); // printed before
    AddRct(QStringLiteral("R6"), 6, 12, 401, 60000, 5, 20240415, QString(), 9); // never a receipt
    AddRct(QStringLiteral("R7"), 7, 12, 401, 70000, 5, 20240415, QString(), 0, 1); // void
    // R8 is an unprinted cash receipt, yet no case expects it: slips of customer 999999 are left
    // out whatever the conditions.
    AddCstm(999999, QStringLiteral("諸口"));
    AddRct(QStringLiteral("R8"), 8, 999999, 401, 80000);
    struct Case {
        const char* Name;
        bool Genkin, Yokin, Else, Genuri, Both;
        QStringList Expected;
    };
    const Case cases[] = {
        {"cash only", true, false, false, false, false, {"R1"}},
        {"cash and deposit", true, true, false, false, false, {"R1", "R2"}},
        {"other", false, false, true, false, false, {"R3"}},
        {"cash sales", false, false, false, true, false, {"R4"}},
        {"no group: every unprinted", false, false, false, false, false, {"R1", "R2", "R3", "R4"}},
        {"printed before too", true, false, false, false, true, {"R1", "R5"}},
    };
    for (const Case& c : cases) {
        // A new module for each case keeps the flags of one case from reaching the next.
        TDMQBSTRYOSHU M;
        M.IS_TRD_GENKIN = c.Genkin;
        M.IS_TRD_YOKIN = c.Yokin;
        M.IS_TRD_ELSE = c.Else;
        M.IS_TRD_GENURI = c.Genuri;
        M.IS_PRT_BOTH = c.Both;
        QVariantList params;
        TFDQuery Q;
        Q.Connection = Conn();
        // DenpyoSql both returns the statement and fills params, so it has to run before the
        // values are bound. The value at index 0 belongs to P0, the one at index 1 to P1, and so
        // on.
        Q.SQL->SetText(M.DenpyoSql(params));
        for (int i = 0; i < params.size(); ++i)
            Q.ParamByName(QStringLiteral("P%1").arg(i))->SetValue(params[i]);
        Q.Open();
        QStringList ids;
        for (; !Q.Eof(); Q.Next())
            ids << Q.FieldByName(QStringLiteral("DENPYO_ID"))->AsString;
        // The lists are compared with their order, so this also checks that slips come out in slip
        // order by default.
        EXPECT_EQ(ids, c.Expected) << c.Name;
    }
}

TEST_F(Ryoshu, OrderByInitialWordAndCustomerListAndDateRange)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 100, 5, 20240410); // ｱ
    AddRct(QStringLiteral("R2"), 2, 12, 401, 100, 5, 20240411); // ﾀ
    AddRct(QStringLiteral("R3"), 3, 13, 401, 100, 5, 20240412); // ｳ
    TDMQBSTRYOSHU M;
    M.ORDER = QStringLiteral("INITIAL_WORD");
    auto codes = [&] {
        QList<int> l;
        for (const TRyoshu_Rec& r : Built(M))
            l << r.Cstm_CD;
        return l;
    };
    // ｱ, ｳ, ﾀ puts customer 13 before 12, although the slip of 12 is a day older.
    EXPECT_EQ(codes(), (QList<int>{11, 13, 12}));
    M.LIST_CSTM = {QStringLiteral("12"), QStringLiteral("13")};
    // The customer list narrows the selection but leaves the initial-word order in force.
    EXPECT_EQ(codes(), (QList<int>{13, 12}));
    M.LIST_CSTM.clear();
    M.ST_TRD_YMD = 20240411;
    M.ED_TRD_YMD = 20240412;
    // Both ends of the range are inclusive: the slips of 11 and 12 April stay and the one of 10
    // April drops out.
    EXPECT_EQ(codes(), (QList<int>{13, 12}));
    // One end alone does not narrow.
    M.ED_TRD_YMD = 0;
    // The start date is still 20240411 here, yet the slip of 10 April is back because the end is
    // 0.
    EXPECT_EQ(codes().size(), 3);
}

TEST_F(Ryoshu, RecordTextsHonorificDateAndAmount)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1234567.6);
    AddRct(QStringLiteral("R2"), 2, 12, 401, 500, 5, 20240415, QStringLiteral("大阪支店"));
    // The number is emptied before the records are built, as the texts are made during the
    // selection.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET PHONENO = '' WHERE CSTM_CD = 12"));
    TDMQBSTRYOSHU M;
    const auto l = Built(M);
    ASSERT_EQ(l.size(), 2u);
    // The amount is rounded to whole yen, not cut: 1234567.6 becomes 1,234,568.
    EXPECT_EQ(QBFixedText(l[0].Kingaku_Text), QStringLiteral("1,234,568"));
    EXPECT_EQ(QBFixedText(l[0].Keisho1), QStringLiteral("御中"));
    EXPECT_TRUE(QBFixedText(l[0].Keisho2).isEmpty());
    // With a branch the honorific follows the branch name.
    EXPECT_TRUE(QBFixedText(l[1].Keisho1).isEmpty());
    EXPECT_EQ(QBFixedText(l[1].Keisho2), QStringLiteral("様"));
    EXPECT_EQ(QBFixedText(l[1].Branch_Nm), QStringLiteral("大阪支店"));
    // 2024 is Reiwa 6 (2024 - 2018). Each number is padded with spaces to three columns, so one
    // and two digit values line up.
    EXPECT_EQ(QBFixedText(l[0].Ymd_Text), QStringLiteral("令和  6年  4月 15日"));
    EXPECT_EQ(QBFixedText(l[0].Tel_Text), QStringLiteral("TEL:03-1234-5678"));
    EXPECT_EQ(QBFixedText(l[1].Tel_Text), QStringLiteral("TEL:")) << "the caption stands without a number";
    EXPECT_EQ(QBFixedText(l[0].PostNo_Text), QStringLiteral("１００－０００１"));
    EXPECT_EQ(QBFixedText(M.JISYA_TEL_NO), QStringLiteral("TEL:03-9999-0000"));
    EXPECT_TRUE(QBFixedText(M.JISYA_FAX_NO).isEmpty());
}

TEST_F(Ryoshu, DateLeftForHandwritingWhenTheSwitchIsOffAndAmountEmpty)
{
    StyleRow(0, QStringLiteral("IS_RCT_PRT_RCV_DAY = 0, IS_RCT_PRT_KINGAKU = 0, IS_RCT_PRT_POST_MARK = 1"));
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1000);
    TDMQBSTRYOSHU M;
    const auto l = Built(M);
    ASSERT_EQ(l.size(), 1u);
    // The blank form keeps the year, month and day characters, with room between them to write in.
    EXPECT_EQ(QBFixedText(l[0].Ymd_Text), QStringLiteral("       年   月   日"));
    EXPECT_TRUE(QBFixedText(l[0].Kingaku_Text).isEmpty());
    EXPECT_EQ(QBFixedText(l[0].PostNo_Text), QStringLiteral("〒１００－０００１"));
    // A date of 0 gives the same blank text as the switch being off.
    EXPECT_EQ(TDMQBSTRYOSHU::DateText(0), TDMQBSTRYOSHU::BlankDateText());
}

TEST_F(Ryoshu, WithoutSettingsRowNothingOptionalPrints)
{
    Exec(QStringLiteral("DELETE FROM QB_PRTSTYLE"));
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1000);
    TDMQBSTRYOSHU M;
    const auto l = Built(M);
    // The receipt is still built without the row; only its optional texts stay empty.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(QBFixedText(l[0].Kingaku_Text).isEmpty());
    EXPECT_TRUE(QBFixedText(l[0].Tel_Text).isEmpty());
    EXPECT_EQ(QBFixedText(l[0].Ymd_Text), TDMQBSTRYOSHU::BlankDateText());
    EXPECT_TRUE(QBFixedText(M.JISYA_NM1).isEmpty());
}

TEST_F(Ryoshu, InvoiceReceiptsTakeTheBilledOrBoughtAmountAboveZero)
{
    AddBil(1, 11, 20240331, 50000, 40000, 4000, 0);
    AddBil(2, 11, 20240430, 60000, 50000, 5000, 1, 1, 1); // latest of 11, tax included
    AddBil(3, 12, 20240430, 0, 0, 0);                     // nothing billed
    AddBil(4, 13, 20240430, 70000, 0, 0, 0, 0);           // never printed
    TDMQBSTRYOSHU M;
    M.KND_KINGAKU = 1;
    // The return value is the number of receipts. With no closing date the latest invoice of each
    // customer counts, so of customer 11 only invoice 2 remains, while 12 has no amount and 13 is
    // excluded.
    ASSERT_EQ(M.SelectRireki(), 1);
    EXPECT_EQ(M.List_Ryoshu[0].Slip_Seq, 2);
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[0].Kingaku_Text), QStringLiteral("60,000"));
    // An invoice receipt leaves the date blank even though SetUp switches the receipt date on.
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[0].Ymd_Text), TDMQBSTRYOSHU::BlankDateText());
    M.KND_KINGAKU = 2;
    ASSERT_EQ(M.SelectRireki(), 1);
    // Kind 2 takes the bought amount. Tax is already included in this invoice, so the 5,000 is not
    // added to the 50,000.
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[0].Kingaku_Text), QStringLiteral("50,000"));
    M.CLOSE_YMD = 20240331;
    ASSERT_EQ(M.SelectRireki(), 1);
    // The closing date now picks invoice 1, whose tax is separate: 40,000 + 4,000 = 44,000.
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[0].Kingaku_Text), QStringLiteral("44,000")); // tax added
    // The amount switch off still leaves out invoices of no amount.
    StyleRow(0, QStringLiteral("IS_RCT_PRT_KINGAKU = 0"));
    M.CLOSE_YMD = 0;
    M.KND_KINGAKU = 1;
    M.LIST_CSTM = {QStringLiteral("12")};
    EXPECT_FALSE(M.ExecutePrintFromRireki(QStringLiteral("V")));
}

TEST_F(Ryoshu, SheetPadsWithFillersAndWordingFollowsTheSheetsFirstReceipt)
{
    AddRct(QStringLiteral("R1"), 1, 11, 101, 1000, 1); // cash sale first on the sheet
    AddRct(QStringLiteral("R2"), 2, 12, 401, 2000);
    AddRct(QStringLiteral("R3"), 3, 13, 401, 3000);
    AddRct(QStringLiteral("R4"), 4, 11, 401, 4000);
    TDMQBSTRYOSHU M;
    M.SelectDenpyo();
    // Padding fills the list up to the next multiple of three, so four receipts become six and
    // indexes 4 and 5 are fillers.
    TFMQBPRRYOSHU::PadList(&M);
    ASSERT_EQ(M.List_Ryoshu.size(), 6u);
    EXPECT_FALSE(M.List_Ryoshu[3].Is_Filler);
    EXPECT_TRUE(M.List_Ryoshu[4].Is_Filler);
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[5].Kingaku_Text), T(u"＊＊＊＊＊＊"));
    EXPECT_EQ(QBFixedText(M.List_Ryoshu[5].Ymd_Text), T(u"＊＊＊＊＊＊＊"));

    std::unique_ptr<TFMQBPRRYOSHU> R(TFMQBPR_001::Create<TFMQBPRRYOSHU>(nullptr));
    R->SetModule(&M);
    // A cash sale first on the sheet: the proviso line on all three
    // receipts, the receipt slips after it included.
    R->FillSheet(0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(R->Receipts[std::size_t(p)].lbWord1->Caption(), QStringLiteral("下記金額正に領収いたしました。")) << p;
        EXPECT_EQ(R->Receipts[std::size_t(p)].lbWord2->Caption(), QStringLiteral("但し")) << p;
    }
    EXPECT_EQ(R->Receipts[0].lbCode->Caption(), QStringLiteral("ｺｰﾄﾞ 000011"));
    EXPECT_EQ(R->Receipts[0].lbJName2->Caption(), QStringLiteral("株式会社見本商事")); // single name on line 2
    EXPECT_TRUE(R->Receipts[0].lbJName1->Caption().isEmpty());
    // Voiding empties the names and the wording of the third position, but the amount shows the
    // asterisks of the filler record.
    R->VoidReceipt(2, M.List_Ryoshu[5]);
    EXPECT_TRUE(R->Receipts[2].lbName->Caption().isEmpty());
    EXPECT_TRUE(R->Receipts[2].lbJName2->Caption().isEmpty());
    EXPECT_TRUE(R->Receipts[2].lbWord1->Caption().isEmpty());
    EXPECT_EQ(R->Receipts[2].lbKingaku->Caption(), T(u"＊＊＊＊＊＊"));
    // A receipt slip first on the next sheet: the reference to the invoice.
    R->FillSheet(1);
    // Sheet 1 starts at index 3, which is R4, a receipt slip.
    EXPECT_EQ(R->Receipts[0].lbWord2->Caption(), QStringLiteral("商品明細は「請求書等」をご参照ください。"));
}

TEST_F(Ryoshu, LongOwnNameIsSqueezedIntoTheFixedWidth)
{
    std::unique_ptr<TFMQBPRRYOSHU> R(TFMQBPR_001::Create<TFMQBPRRYOSHU>(nullptr));
    TDMQBSTRYOSHU M;
    R->SetModule(&M);
    // Length is counted in bytes with two for a full-width character: 20 x 2 = 40, and the added A
    // makes 41.
    const QString n40 = QString(20, QChar(u'見'));   // 40 bytes: wraps in its own size
    const QString n41 = n40 + QStringLiteral("A"); // 41 bytes: fixed width, squeezed
    QBSetFixed(M.JISYA_NM1, n40);
    QBSetFixed(M.JISYA_NM2, n41);
    // An empty record is enough, since the own names come from the module.
    R->FillReceipt(0, TRyoshu_Rec(), 0);
    EXPECT_FALSE(R->IsSqueezed(R->Receipts[0].lbJName1));
    EXPECT_TRUE(R->IsSqueezed(R->Receipts[0].lbJName2));
    EXPECT_NEAR(R->DesignOf(R->Receipts[0].lbJName2).W, 63.8, 0.01);
    // The caption keeps the whole name; only its drawn width is reduced.
    EXPECT_EQ(R->Receipts[0].lbJName2->Caption(), n41);
}

TEST_F(Ryoshu, FourReceiptsPrintOnTwoSheetsAndPrintingMarksAll)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1000);
    AddRct(QStringLiteral("R2"), 2, 12, 402, 2000);
    AddRct(QStringLiteral("R3"), 3, 13, 410, 3000);
    AddRct(QStringLiteral("R4"), 4, 11, 401, 4000, 5, 20240415, QString(), 1); // printed before
    TDMQBSTRYOSHU M;
    // Without this R4 would be left out, and the three remaining receipts would fill a single
    // sheet.
    M.IS_PRT_BOTH = true;
    BeginPdf();
    EXPECT_TRUE(M.ExecutePrintFromDenpyo(QStringLiteral("P")));
    EndPdfOutputState();
    ASSERT_TRUE(QFileInfo::exists(PdfPath));
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    const QString p1 = TestPdfText(PdfPath, 1), p2 = TestPdfText(PdfPath, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("葉商店"))) << qPrintable(p1);
    EXPECT_TRUE(p1.contains(QStringLiteral("1,000")));
    EXPECT_EQ(p1.count(QStringLiteral("株式会社見本商事")), 3);
    // The second sheet: receipt A filled, B and C void without own block.
    EXPECT_EQ(p2.count(QStringLiteral("株式会社見本商事")), 1);
    // NFKC turns the full-width asterisks into plain ones for the search. Seven in a row is the
    // void date, while the void amount has six, so receipts B and C give exactly 2.
    EXPECT_EQ(p2.count(QStringLiteral("＊＊＊＊＊＊＊").normalized(QString::NormalizationForm_KC)), 2);
    for (const char* id : {"R1", "R2", "R3", "R4"})
        EXPECT_EQ(PrtRct(QString::fromLatin1(id)), 1) << id;
    if (qEnvironmentVariableIsSet("QB_KEEP_NOTE_PDF"))
        RenderTestPdfPage(PdfPath, 1, FDir.filePath(QStringLiteral("receipt1")));
}

TEST_F(Ryoshu, PreviewNeverMarksAndCancelledPrintMarksNothing)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1000);
    int runs = 0;
    bool printed = false;
    // The stub holds runs and printed by reference, so setting printed later changes the answer of
    // the next call.
    TDMQBSTRYOSHU::SetReportFunc([&](TDMQBSTRYOSHU*, const QString&, bool) {
        ++runs;
        return printed;
    });
    TDMQBSTRYOSHU M;
    BeginPreview();
    EXPECT_TRUE(M.ExecutePrintFromDenpyo(QStringLiteral("V")));
    EndPreview();
    EXPECT_EQ(PrtRct(QStringLiteral("R1")), 0);
    EXPECT_TRUE(M.ExecutePrintFromDenpyo(QStringLiteral("P"))); // cancelled: not printed
    // The call above returned true because receipts were found; the mark depends on the report's
    // own answer.
    EXPECT_EQ(PrtRct(QStringLiteral("R1")), 0);
    printed = true;
    EXPECT_TRUE(M.ExecutePrintFromDenpyo(QStringLiteral("P")));
    EXPECT_EQ(PrtRct(QStringLiteral("R1")), 1);
    EXPECT_EQ(runs, 3);
    // Nothing found: false, nothing run.
    EXPECT_FALSE(M.ExecutePrintFromDenpyo(QStringLiteral("P")));
    // R1 is now marked and IS_PRT_BOTH is off, so the selection is empty and the report is not
    // called a fourth time.
    EXPECT_EQ(runs, 3);
}

TEST_F(Ryoshu, AFailedMarkIsReportedAndRolledBack)
{
    AddRct(QStringLiteral("R1"), 1, 11, 401, 1000);
    AddRct(QStringLiteral("R2"), 2, 12, 401, 1000);
    Exec(QStringLiteral("CREATE EXCEPTION E_RCT_LOCKED 'receipt mark refused'"));
    // The trigger refuses R2 only, so the update of R1 can succeed and the test can tell a
    // rollback from a mark that was never tried.
    Exec(QStringLiteral("CREATE TRIGGER T_RCT_LOCKED FOR QB_URDENPYO BEFORE UPDATE AS BEGIN "
                        "IF (NEW.DENPYO_ID = 'R2') THEN EXCEPTION E_RCT_LOCKED; END"));
    // The report must answer true, otherwise marking would not be reached.
    TDMQBSTRYOSHU::SetReportFunc([](TDMQBSTRYOSHU*, const QString&, bool) { return true; });
    TDMQBSTRYOSHU M;
    Messages.clear();
    EXPECT_TRUE(M.ExecutePrintFromDenpyo(QStringLiteral("P")));
    // A plain error box with the database's own text.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("receipt mark refused"))) << qPrintable(Messages[0]);
    EXPECT_FALSE(Messages[0].contains(QStringLiteral("記録できませんでした"))) << qPrintable(Messages[0]);
    EXPECT_EQ(PrtRct(QStringLiteral("R1")), 0); // rolled back with R2
    EXPECT_EQ(PrtRct(QStringLiteral("R2")), 0);
}

TEST_F(Ryoshu, SampleReceiptTakesTheGivenSettings)
{
    TDMQBSTRYOSHU M;
    std::vector<TRyoshu_Rec> seen;
    TDMQBSTRYOSHU::SetReportFunc([&](TDMQBSTRYOSHU* D, const QString& Mode, bool Sample) {
        EXPECT_TRUE(Sample);
        EXPECT_EQ(Mode, QStringLiteral("V"));
        // The list is copied while the report runs, as this is where the sample record is handed
        // over.
        seen = D->List_Ryoshu;
        return false;
    });
    // With this flag the module uses the Prt_ values set below instead of reading a settings row,
    // so they must be in place before the call.
    M.Sample_Settings_Given = true;
    M.Prt_RcvDay = 1;
    M.Prt_Kingaku = 1;
    M.Prt_YubinMark = 0;
    EXPECT_TRUE(M.ExecuteTestPrint(QStringLiteral("V")));
    ASSERT_EQ(seen.size(), 1u);
    // The sample has a fixed date: Heisei 13 is 2001 (1988 + 13).
    EXPECT_EQ(QBFixedText(seen[0].Ymd_Text), QStringLiteral("平成 13年  4月 25日"));
    EXPECT_EQ(QBFixedText(seen[0].Kingaku_Text), QStringLiteral("500,000"));
    EXPECT_EQ(QBFixedText(seen[0].PostNo_Text), QStringLiteral("１２３－４５６７"));
    EXPECT_EQ(QBFixedText(seen[0].Keisho1), QStringLiteral("御中"));
    // Row -1 was not read (it does not exist) nor written.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = -1")).toInt(), 0);
}

} // namespace
