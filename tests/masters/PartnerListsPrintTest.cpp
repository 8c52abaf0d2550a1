// The printed partner lists: the customer and supplier master lists and
// their statement, the deletable-partner list and its page breaks, and the
// address labels on their sheets - each checked as text of the written PDF.
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBPRATENA.h"
#include "masters/QBPSATENA.h"
#include "masters/QBPRCanDelCstm.h"
#include "masters/QBPRDaityoSire.h"
#include "masters/QBPRDaityoToku.h"

#include "admin/AdmListsTestFixture.h"
#include "shell/QBTextUtils.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "report/ssqrprintables.h"
#include "report/QBReportConds.h"

#include <QApplication>
#include <QTest>

namespace {

// Supplies what the printing tests share: customers added by SQL, the codes a statement yields,
// and candidates for the deletable list built in memory without the database. The link code is -1,
// the same one AddToku files its customers under.
class PartnerPrint : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = -1;
    }
    // Adds a customer who is billed to himself, with his link row under -1. Extra is a
    // comma-separated list of further columns and goes into the statement as written; Values must
    // hold one value for each of them in the same order.
    void AddToku(int Code, const QString& Name, const QString& Extra = QString(), const QVariantList& Values = {})
    {
        QVariantList v{Code, Name, Code};
        v << Values;
        // Builds one placeholder per extra value: two values give ", :X0, :X1". The list v follows
        // the order of the placeholders in the statement, code, name and billing code first.
        QString marks;
        for (int i = 0; i < Values.size(); ++i)
            marks += QStringLiteral(", :X%1").arg(i);
        // Both parts are filled in by one call of arg, which replaces %1 and %2 together; text put
        // in for %1 is not searched for further placeholders.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD%1) VALUES (:C, :N, :B%2)")
                            .arg(Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra, marks),
                        v);
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Code});
    }
    // Loads the rows without printing and keeps their order, so a test can check selection and
    // sorting in one comparison.
    QList<int> Codes(TFMPRDaityoFirmBase& R, const TQBSqlText& Sql)
    {
        R.LoadRows(Sql);
        QList<int> out;
        for (const auto& row : R.Rows)
            out << row.value(QStringLiteral("CSTM_CD")).toInt();
        return out;
    }
    // The name goes into a fixed field of 32, hence StrToFixed. IsDsp 0 makes a partner that is
    // hidden already, which the list marks with an asterisk.
    static TDelCstm_Rec Cand(int Code, const QString& Name, int IsDsp = 1)
    {
        TDelCstm_Rec r;
        r.CSTM_CD = Code;
        StrToFixed(r.CSTM_NM, 32, Name);
        r.IS_DSP = IsDsp;
        r.IS_LOCK = true;
        return r;
    }
};

// ---- master lists ------------------------------------------------------------------

TEST_F(PartnerPrint, TheListStatementFollowsRangesOrderAndTheDeletionList)
{
    // Codes, initials and staff run in different orders. By initial the result is 2, 3, 1, and the
    // staff range 4 to 5 sorted by staff gives 3 before 1, so neither can be mistaken for code
    // order.
    AddToku(1, QStringLiteral("A"), QStringLiteral("INITIAL_WORD, TANTO_CD"), {QStringLiteral("ｳ"), 5});
    AddToku(2, QStringLiteral("B"), QStringLiteral("INITIAL_WORD, TANTO_CD"), {QStringLiteral("ｱ"), 3});
    AddToku(3, QStringLiteral("C"), QStringLiteral("INITIAL_WORD, TANTO_CD"), {QStringLiteral("ｲ"), 4});
    // Code 999999 stays out of the ordinary lists, even when the range goes up to 999999 as in the
    // fourth query. It does appear once a deletion list names it.
    AddToku(999999, QStringLiteral("諸口"));
    std::unique_ptr<TFMPRDaityoToku> r(TFMQBPR_001::Create<TFMPRDaityoToku>(nullptr));
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, -1, -1, 0, nullptr)), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, -1, -1, 1, nullptr)), (QList<int>{2, 3, 1}));
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, 4, 5, -1, -1, -1, -1, 2, nullptr)), (QList<int>{3, 1}));
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, 2, 999999, 0, nullptr)), (QList<int>{2, 3}));
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, 7, -1, -1, -1, -1, -1, -1, 0, nullptr)), QList<int>{})
        << "another access group sees none of them";
    const QStringList del{QStringLiteral("000003"), QStringLiteral("999999")};
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, -1, -1, 0, &del)), (QList<int>{3, 999999}));
    // A null pointer means that there is no deletion list and the ranges decide; a list without
    // entries is a selection of nothing. The two must not be treated alike.
    const QStringList none;
    EXPECT_EQ(Codes(*r, TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, -1, -1, 0, &none)), QList<int>{})
        << "an empty deletion list prints nothing, never every partner";
}

// A company without staff or categories sees those groups greyed whole:
// codes and names empty, nothing to type or choose; the partner range stays.
TEST_F(PartnerPrint, TheGroupsTheCompanyDoesNotUseAreGreyedWithTheirNames)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0, IS_USE_CAT = 0"));
    // The dialog is made after the module has read the changed switches again; in the other order
    // it could be built from the old ones.
    DM_CTRLINFO->Refresh();
    std::unique_ptr<TFMAPDaityoFirm> d(new TFMAPDaityoFirm(nullptr));
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d.get()));
    for (TLabel* l : {d->lblTantStartNM, d->lblTantEndNM, d->lblAreaStartNM, d->lblAreaEndNM}) {
        EXPECT_TRUE(l->Caption().isEmpty()) << l->Caption().toStdString();
        EXPECT_FALSE(l->isEnabled());
    }
    for (TssEdit* e : {d->edtTantStartCD, d->edtAreaEndCD})
        EXPECT_FALSE(e->isEnabled());
    // The partner range does not depend on the two switches, so its empty start still shows the
    // text for "from the beginning" and can be typed into.
    EXPECT_EQ(d->lblFirmStartNM->Caption(), QStringLiteral(" 最初から"));
    EXPECT_TRUE(d->edtFirmStartCD->isEnabled());
}

// A code field and its 一覧 button are one range: a click on the button (which
// takes the focus) and the way back leave the value F1 puts back as it was
// when the field was entered, unless the list chose a code.
TEST_F(PartnerPrint, F1AfterTheListPutsBackTheValueTheFieldWasEnteredWith)
{
    // Each case gives the text on entry, the pick list's result and what F1 has to restore. Result
    // 0 is a list left without a choice, so the entry value comes back; 13 is a choice, and the
    // chosen 7 becomes the value to restore.
    const struct {
        const char* Entered;
        int ListAnswer;
        const char* Expected;
    } cases[] = {{"", 0, ""}, {"3", 0, "3"}, {"3", 13, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Entered) + " " + std::to_string(c.ListAnswer));
        std::unique_ptr<TFMAPDaityoFirm> d(new TFMAPDaityoFirm(nullptr));
        d->show();
        ASSERT_TRUE(WaitForWindowActive(d.get()));
        QWidget* focusAtList = nullptr;
        QBReportCondsPickList = [&](const QString&, TComponent*, QString& Code) {
            focusAtList = QApplication::focusWidget();
            // The code is written in every case, also when the result is 0, so a dialog that took
            // the code without looking at the result would fail the first two cases.
            Code = QStringLiteral("7");
            return c.ListAnswer;
        };
        d->edtFirmStartCD->SetText(QString::fromLatin1(c.Entered));
        d->edtFirmStartCD->SetFocus();
        // Lets the field take note of its entry value before the next key changes it.
        QCoreApplication::processEvents();
        // The typed 5 makes the contents differ from the entry value. If the return from the
        // button counted as a new entry, F1 would bring back a text with this 5 in it.
        QTest::keyClicks(d->edtFirmStartCD, QStringLiteral("5"));
        QTest::mouseClick(d->btnFirmStart, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Taken away before the next ASSERT, which may leave the function: the hook refers to
        // variables of this loop round.
        QBReportCondsPickList = nullptr;
        EXPECT_EQ(focusAtList, d->btnFirmStart) << "the click gives the button the focus";
        ASSERT_EQ(QApplication::focusWidget(), d->edtFirmStartCD);
        QTest::keyClick(d->edtFirmStartCD, Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), d->edtFirmStartCD);
        // Compared as numbers, so padding in the field does not matter. An empty text also
        // converts to 0, which is why the next line checks emptiness separately.
        EXPECT_EQ(d->edtFirmStartCD->Text().trimmed().toInt(), QString::fromLatin1(c.Expected).toInt());
        EXPECT_EQ(d->edtFirmStartCD->Text().trimmed().isEmpty(), QString::fromLatin1(c.Expected).isEmpty());
    }
}

TEST(DaityoFmt, TheItemRules)
{
    using namespace DaityoFmt;
    EXPECT_EQ(Day(0), QString());
    // 99 stands for the last day of the month and 0 for no day, while other values such as 20
    // print as the day itself.
    EXPECT_EQ(Day(99), QStringLiteral("末日"));
    EXPECT_EQ(Day(20), QStringLiteral("20日"));
    EXPECT_EQ(Sight(2), QStringLiteral("２か月後"));
    EXPECT_EQ(Sight(7), QString());
    EXPECT_EQ(CmtxShift(0, 3), QStringLiteral("外税請求時一括転嫁"));
    EXPECT_EQ(CmtxHasu(5, 1), QStringLiteral("10円未満四捨五入"));
    EXPECT_EQ(LineHasu(0, 4), QString()) << "a company value outside 1..3 prints nothing";
    EXPECT_EQ(Amount(1234.5), QStringLiteral("1,234.5"));
    // With kind 1 the second argument counts, in hundredths of a percent: 5050 prints as 50.5.
    // With kind 0 the third one counts, as a plain amount.
    EXPECT_EQ(BillCond(1, 5050, 0), QStringLiteral("50.5％以上"));
    EXPECT_EQ(BillCond(0, 0, 300000), QStringLiteral("300,000円以上"));
    // 2024 is year 6 of the Reiwa era, and the parts are padded with blanks to a width of two. The
    // next case differs in the year alone: 2023 had no 29 February.
    EXPECT_EQ(EraDate(20240229, false), QStringLiteral(" 6. 2.29"));
    EXPECT_EQ(EraDate(20230229, true), QString()) << "a date that does not exist prints blank";
    EXPECT_EQ(EraDate(0, true), QString());
    EXPECT_EQ(CodeName(12, 6, QStringLiteral("山田"), 999999), QStringLiteral("000012:山田"));
    // The last argument is the code that means "none"; a code equal to it prints nothing, even
    // though a name is given.
    EXPECT_EQ(CodeName(999, 3, QStringLiteral("x"), 999), QString());
    EXPECT_EQ(TradeKinds(1, 1), QStringLiteral("掛取引、現金取引"));
    EXPECT_EQ(Kind(0, 1), QStringLiteral("卸売り分"));
}

TEST_F(PartnerPrint, TheCustomerListPrintsSixLinesPerCustomer)
{
    // The birthday is 30 February, so the list has to cope with a stored date that does not exist.
    // The three memos are expected to run together as ABC, unlike in the supplier list, which sets
    // blanks between them.
    AddToku(1, QStringLiteral("大木商店"),
            QStringLiteral("BIL_DAY1, BIL_DAY2, DAIHYO_BIRTH_YMD, MEMO1, MEMO2, MEMO3, POSTNO, ADDRESS1"),
            {99, 0, 19800230, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("100-0001"),
             QStringLiteral("東京都千代田区")});
    // A customer with no more than code, name and billing code, so the other items of the list
    // meet columns that were not filled.
    AddToku(2, QStringLiteral("加藤物産"));
    std::unique_ptr<TFMPRDaityoToku> r(TFMQBPR_001::Create<TFMPRDaityoToku>(nullptr));
    const TQBSqlText sql = TFMAPDaityoFirm::BuildSql(100, -1, -1, -1, -1, -1, -1, -1, 0, nullptr);
    const QString pdf = PrintToPdf(QStringLiteral("toku"), [&] { EXPECT_TRUE(r->Execute(sql, QStringLiteral("(得意先コード順)"))); });
    EXPECT_EQ(PdfPages(pdf), 1);
    // QFile::copy does not overwrite, so without this the copy of an earlier run would stay in
    // place.
    QFile::remove(QStringLiteral("/tmp/daityotoku.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/daityotoku.pdf"));
    const QString text = PdfText(pdf);
    for (const char* s : {"得意先一覧表", "(得意先コード順)", "000001", "大木商店", "加藤物産", "末日", "ABC", "100-0001",
                          "東京都千代田区", "得 意 先 名 カ ナ"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    // The same report object and statement are used again; the flag alone turns the title into
    // that of the deleted customers.
    r->IsDel = true;
    const QString del = PrintToPdf(QStringLiteral("del"), [&] { r->Execute(sql, QString()); });
    EXPECT_TRUE(PdfText(del).contains(Nk(QStringLiteral("削除得意先一覧表"))));
}

TEST_F(PartnerPrint, TheSupplierListJoinsItsMemosWithBlanks)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, MEMO1, MEMO2, MEMO3, CLOSE_DAY) VALUES "
                                   "(5, '佐藤工業', 'A', 'B', 'C', 20)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, 5)"));
    std::unique_ptr<TFMPRDaityoSire> r(TFMQBPR_001::Create<TFMPRDaityoSire>(nullptr));
    // 200 selects the suppliers where 100 selects the customers. The rows are checked through
    // Texts, item by item, so nothing is printed here.
    r->LoadRows(TFMAPDaityoFirm::BuildSql(200, -1, -1, -1, -1, -1, -1, -1, 0, nullptr));
    // Has to stop the test on failure, since the next line takes the first row.
    ASSERT_EQ(r->Rows.size(), 1);
    const auto t = r->Texts(r->Rows.at(0));
    EXPECT_EQ(t.value(QStringLiteral("qrlMemo")), QStringLiteral("A B C"));
    EXPECT_EQ(t.value(QStringLiteral("qrtCloseDay")), QStringLiteral("20日"));
    EXPECT_EQ(t.value(QStringLiteral("qrlIsJapan")), QStringLiteral("国内"));
}

// ---- the deletable-partner list ----------------------------------------------------------

TEST(CanDelCstmPlan, TheClosingBlockMovesToTheNextPageWhenItNoLongerFits)
{
    // A page holds 27 rows. After 24 customers three rows are left and the closing block fits;
    // after 25 two are left, so two fillers and the block make 28. After 27 the page is full and
    // the block starts the next one anyway, which does not count as moving. For suppliers two free
    // rows are enough: 25 fit, 26 do not.
    const struct {
        int Count;
        bool Toku;
        int Rows;  // rows supplied, closing block included
        bool Moves;
    } cases[] = {{24, true, 25, false}, {25, true, 28, true}, {26, true, 28, true}, {27, true, 28, false},
                 {25, false, 26, false}, {26, false, 28, true}, {0, true, 1, false}, {52, true, 55, true}, {51, true, 52, false}};
    for (const auto& c : cases) {
        const QList<int> plan = TFMQBPRCanDelCstm::RowPlan(c.Count, c.Toku);
        EXPECT_EQ(plan.size(), c.Rows) << c.Count << (c.Toku ? " customers" : " suppliers");
        EXPECT_EQ(TFMQBPRCanDelCstm::LastBlockMoves(c.Count, c.Toku), c.Moves) << c.Count;
        // In the plan 1 is a partner and 3 the closing block, which comes last even for a list
        // without partners; further entries are the filler rows that push the block over.
        EXPECT_EQ(plan.last(), 3);
        EXPECT_EQ(plan.count(1), c.Count);
        if (c.Moves) {
            // The row before the block ends a page: 28 and 55 both leave 1 when divided by 27.
            EXPECT_EQ(plan.size() % 27, 1) << "the block opens a page";
        }
    }
    EXPECT_EQ(TFMQBPRCanDelCstm::JokenLines(QStringLiteral("a\r\nb\r\nc")),
              (QStringList{QStringLiteral("●a"), QStringLiteral("　　b"), QStringLiteral("　　c")}));
}

TEST_F(PartnerPrint, TheDeletableListBreaksItsPagesAsPlanned)
{
    const QString joken = QStringLiteral("「削除可能な得意先」とは\r\n①売掛金残高が 0円である。");
    // Partners and expected pages, on either side of the break: 24 leaves room for the block,
    // while 25, 26 and 27 put it on page 2.
    for (const auto& c : {std::pair{24, 1}, {25, 2}, {26, 2}, {27, 2}}) {
        QList<TDelCstm_Rec> list;
        // The third partner is the hidden one; the 25-partner case looks for its asterisk on page
        // 1.
        for (int i = 1; i <= c.first; ++i)
            list << Cand(i, QStringLiteral("得意先%1").arg(i), i == 3 ? 0 : 1);
        std::unique_ptr<TFMQBPRCanDelCstm> r(TFMQBPR_001::Create<TFMQBPRCanDelCstm>(nullptr));
        const QString pdf = PrintToPdf(QStringLiteral("candel%1").arg(c.first),
                                       [&] { EXPECT_TRUE(r->Execute(true, list, joken, QStringLiteral("得意先コード順"))); });
        EXPECT_EQ(PdfPages(pdf), c.second) << c.first << " partners";
        // Where the closing block moves it must do so whole, so its heading is looked for on the
        // last page and, for 25 partners, also shown to be missing from the first.
        const QString last = PdfText(pdf, c.second);
        EXPECT_TRUE(last.contains(Nk(QStringLiteral("●「削除可能な得意先」とは")))) << c.first << "\n" << last.toStdString();
        if (c.first == 25) {
            QFile::remove(QStringLiteral("/tmp/candel25.pdf"));
            QFile::copy(pdf, QStringLiteral("/tmp/candel25.pdf"));
            const QString first = PdfText(pdf, 1);
            EXPECT_TRUE(first.contains(QStringLiteral("*000003"))) << "a hidden partner is marked";
            EXPECT_TRUE(first.contains(Nk(QStringLiteral("非表示になるように設定済みです"))));
            EXPECT_FALSE(first.contains(Nk(QStringLiteral("●「削除可能な得意先」とは"))));
            EXPECT_TRUE(first.contains(Nk(QStringLiteral("削除可能な得意先一覧表"))));
        }
    }
}

// ---- address labels --------------------------------------------------------------------

TEST(AtenaSheets, FillingAndPrintPositions)
{
    // The result holds label indexes. Without filling they stay as they are; with it the last
    // sheet of twenty is completed by starting again at index 0, so 21 labels become 40.
    EXPECT_EQ(TFMPRATENA::FillSheets(21, false).size(), 21);
    const QList<int> filled = TFMPRATENA::FillSheets(21, true);
    ASSERT_EQ(filled.size(), 40);
    EXPECT_EQ(filled.mid(21), [] {
        QList<int> l;
        for (int i = 0; i < 19; ++i)
            l << i;
        return l;
    }()) << "the second sheet is completed with labels 1 to 19";
    // With fewer labels than places the run is repeated as often as needed: three labels go round
    // as 0, 1, 2, 0 and so on.
    EXPECT_EQ(TFMPRATENA::FillSheets(3, true).mid(0, 7), (QList<int>{0, 1, 2, 0, 1, 2, 0}));
    // Nothing to repeat gives no sheet at all instead of an endless round.
    EXPECT_EQ(TFMPRATENA::FillSheets(0, true).size(), 0);
    // 21 labels: a full sheet, then label 21 alone top-left.
    const QList<int> p21 = TFMPRATENA::PrintPositions(21);
    EXPECT_EQ(p21.size(), 21);
    EXPECT_EQ(p21.at(20), 20);
    // 6 labels: A B C D in row 1, E F in row 2; the columns are printed top
    // to bottom, so position 1 (column 1, row 2) holds E.
    const QList<int> p6 = TFMPRATENA::PrintPositions(6);
    EXPECT_EQ(p6.mid(0, 6), (QList<int>{0, 4, -1, -1, -1, 1})) << "column 1: A, E; column 2 starts with B";
    ASSERT_EQ(p6.size(), 16) << "up to D, the last label printed (column 4, row 1)";
    EXPECT_EQ(p6.at(6), 5);
    EXPECT_EQ(p6.at(15), 3);
}

TEST(AtenaCompose, TheHonorificGoesBehindTheRightLine)
{
    TAtenaLabel_Rec r;
    r.Used = true;
    // The name ends in a full-width blank, and the results below have exactly one such blank
    // before the honorific.
    StrToFixed(r.CSTM_NM, 32, QStringLiteral("大木商店　"));
    StrToFixed(r.DAIHYO_NM, 24, QString());
    r.KND_KEISHO = 2;
    // The second argument is the pattern and the third the honorific: 1 prints 御中 whatever the
    // customer has, while 6 takes the customer's own KND_KEISHO, here 2 for 様.
    EXPECT_EQ(TFMPRATENA::Compose(r, 1, 1, false, false).Name, QStringLiteral("大木商店　御中"));
    EXPECT_EQ(TFMPRATENA::Compose(r, 2, 6, false, false).Name, QStringLiteral("大木商店　様"))
        << "pattern 2 without a branch: behind the trade name";
    EXPECT_EQ(TFMPRATENA::Compose(r, 3, 1, false, false).Keisyo, QString()) << "no representative, no honorific";
    r.KND_KEISHO = 9;
    EXPECT_EQ(TFMPRATENA::Compose(r, 1, 6, false, false).Name, QStringLiteral("大木商店　")) << "own kind outside 1..4";
    EXPECT_EQ(TFMPRATENA::Compose(r, 1, 5, true, true).Phone, QStringLiteral("tel----------------*"));
}

// The copies box has its up-down control, stepping the typed number within
// 1 to 100; with the large representative's name the honorific of pattern 3
// sits 3 pixels lower than the name's line, with the standard one on it.
TEST_F(PartnerPrint, TheCopiesStepWithinOneToHundredAndTheLargeNameLowersTheHonorific)
{
    {
        // The dialog lives in a block of its own and is gone before the printing below begins.
        TFMPSATENA d(nullptr);
        ASSERT_NE(d.updCopies, nullptr);
        EXPECT_EQ(d.updCopies->parentWidget(), d.edtCopies->parentWidget());
        // The text is set directly and then stepped, so the control has to start from what the
        // field shows and not from a count it keeps itself. An empty field counts as 1 and steps
        // to 2; at 1 and 100 the value stays where it is.
        const struct {
            const char* Typed;
            TUDBtnType Button;
            const char* Shown;
        } cases[] = {{"1", TUDBtnType::btNext, "2"},  {"1", TUDBtnType::btPrev, "1"},  {"99", TUDBtnType::btNext, "100"},
                     {"100", TUDBtnType::btNext, "100"}, {"57", TUDBtnType::btPrev, "56"}, {"", TUDBtnType::btNext, "2"}};
        for (const auto& c : cases) {
            d.edtCopies->SetText(QString::fromLatin1(c.Typed));
            d.updCopies->PressButton(c.Button);
            EXPECT_EQ(d.edtCopies->Text(), QString::fromLatin1(c.Shown)) << c.Typed;
        }
    }
    AddToku(1, QStringLiteral("ＡＡＡ商店"));
    for (const int size : {1, 2}) {
        std::unique_ptr<TFMPRATENA> p(TFMQBPR_001::Create<TFMPRATENA>(nullptr));
        PrintToPdf(QStringLiteral("atena%1").arg(size), [&] {
            EXPECT_TRUE(p->Execute(true, {}, 1, 3, 1, 1, false, size, false, Currency(), Currency(), true, Currency(),
                                   Currency()));
        });
        auto top = [&p](const char* Name) {
            for (int i = 0; i < p->qrbSheet->ControlCount(); ++i)
                if (p->qrbSheet->Controls(i)->Name() == QLatin1String(Name))
                    return p->qrbSheet->Controls(i)->Top();
            // A missing label is reported here. Two missing ones would both give -1, and their
            // difference of 0 would otherwise pass for the standard size.
            ADD_FAILURE() << Name;
            return -1;
        };
        // The tops are read after the report has run, since the size is an argument of Execute.
        // Labels 0 and 7 stand for the sheet, one of them away from the first place.
        EXPECT_EQ(top("qlbKeisyo0") - top("qlbLine30"), size == 1 ? 0 : 3) << size;
        EXPECT_EQ(top("qlbKeisyo7") - top("qlbLine37"), size == 1 ? 0 : 3) << size;
    }
}

// Pattern 3 prints the representative's title and name on every label,
// the name in the standard size or a third larger (12 against 9 points),
// the title always in the standard one.
TEST_F(PartnerPrint, PatternThreePrintsTheRepresentativesLineInEitherSize)
{
    const struct {
        int Size;
        const char* File;
        // Limits for the height of the name divided by that of the title: 1 for the standard size,
        // and 12 / 9 or about 1.33 for the large one, with some room for how the heights are
        // measured.
        double MinRatio, MaxRatio;
    } cases[] = {{1, "atena3s", 0.95, 1.05}, {2, "atena3l", 1.25, 1.42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        std::unique_ptr<TFMPRATENA> p(TFMQBPR_001::Create<TFMPRATENA>(nullptr));
        const QString pdf = PrintToPdf(QString::fromLatin1(c.File), [&] {
            // No customer is added in this test, yet the page shows a title and a name: the
            // argument true after the first two amounts prints sample labels. The last test of the
            // file passes false there and gets real customers.
            EXPECT_TRUE(p->Execute(true, {}, 1, 3, 1, 1, false, c.Size, false, Currency(), Currency(), true, Currency(),
                                   Currency()));
        });
        const QString text = PdfText(pdf, 1);
        EXPECT_TRUE(text.contains(Nk(QStringLiteral("代表者肩書")))) << text.toStdString();
        EXPECT_TRUE(text.contains(Nk(QStringLiteral("代表者氏名")))) << text.toStdString();
        EXPECT_TRUE(text.contains(Nk(QStringLiteral("御中")))) << text.toStdString();
        // 0 means that the word was not found. The ASSERT on the title then stops the test before
        // the division, and a missing name falls below the lower limit.
        double title = 0, name = 0;
        for (const TTestPdfWord& w : TestPdfWords(pdf, 1)) {
            if (w.Text.startsWith(Nk(QStringLiteral("代表者肩書"))))
                title = w.Box.height();
            else if (w.Text.startsWith(Nk(QStringLiteral("代表者氏名"))))
                name = w.Box.height();
        }
        ASSERT_GT(title, 0.0);
        EXPECT_GE(name / title, c.MinRatio);
        EXPECT_LE(name / title, c.MaxRatio);
    }
}

// Every label's postal number prints in the gothic face at 13 points with
// its letters spaced by 5, the rest of the label in the report's face.
TEST_F(PartnerPrint, ThePostalNumberIsGothicWithItsLettersSpaced)
{
    std::unique_ptr<TFMPRATENA> p(TFMQBPR_001::Create<TFMPRATENA>(nullptr));
    // Counted because the loop checks only labels whose names match; if they were renamed, it
    // would check nothing and still pass. Twenty is one postal number for each label on a sheet.
    int posts = 0;
    for (int i = 0; i < p->qrbSheet->ControlCount(); ++i) {
        auto* l = dynamic_cast<TssQRLabel*>(p->qrbSheet->Controls(i));
        if (!l)
            continue;
        SCOPED_TRACE(l->Name().toStdString());
        if (l->Name().startsWith(QStringLiteral("qlbPost"))) {
            ++posts;
            EXPECT_EQ(l->Font().Name, QStringLiteral("ＭＳ ゴシック"));
            EXPECT_EQ(l->Font().Size(), 13);
            EXPECT_EQ(l->Pitch(), 5);
        } else if (l->Name().startsWith(QStringLiteral("qlbAdd1"))) {
            EXPECT_NE(l->Font().Name, QStringLiteral("ＭＳ ゴシック"));
        }
    }
    EXPECT_EQ(posts, 20);
}

TEST_F(PartnerPrint, LabelsGoOnSheetsOfTwentyAndCopiesStayTogether)
{
    AddToku(1, QStringLiteral("ＡＡＡ商店"), QStringLiteral("POSTNO, ADDRESS1"), {QStringLiteral("100-0001"), QStringLiteral("東京都")});
    AddToku(2, QStringLiteral("ＢＢＢ商店"));
    std::unique_ptr<TFMPRATENA> r(TFMQBPR_001::Create<TFMPRATENA>(nullptr));
    // The codes are given out of order and one of them, 77, has no customer. The result follows
    // the customer codes and not the order of the request.
    r->MakeLists(true, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("77")}, 1, 3, false);
    QStringList names;
    // The first character is enough to tell the two customers apart, so the sequence of copies can
    // be read from one short string.
    for (const TAtenaLabel_Rec& l : r->LabelList)
        names << FixedToStr(l.CSTM_NM, 32).left(1);
    EXPECT_EQ(names.join(QString()), QStringLiteral("ＡＡＡＢＢＢ")) << "code order, three copies each, 77 skipped";

    // Brings the customers to 21, one more than a sheet holds. The numbers are padded to two
    // digits so that no name is the beginning of another, which would spoil the searches in the
    // page text.
    for (int i = 3; i <= 21; ++i)
        AddToku(i, QStringLiteral("得意先%1").arg(i, 2, 10, QLatin1Char('0')));
    std::unique_ptr<TFMPRATENA> p(TFMQBPR_001::Create<TFMPRATENA>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("atena"), [&] {
        // An empty list of codes prints every customer added so far, one copy each, and filling is
        // off, so the second page carries label 21 alone.
        EXPECT_TRUE(p->Execute(true, {}, 1, 1, 1, 1, true, 1, false, Currency(), Currency(), false, Currency(), Currency()));
    });
    EXPECT_EQ(PdfPages(pdf), 2);
    QFile::remove(QStringLiteral("/tmp/atena.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/atena.pdf"));
    RenderFirstPage(pdf, QStringLiteral("/tmp/atena"));
    const QString one = PdfText(pdf, 1), two = PdfText(pdf, 2);
    EXPECT_TRUE(one.contains(Nk(QStringLiteral("〒100-0001")))) << one.toStdString();
    EXPECT_TRUE(one.contains(Nk(QStringLiteral("ＡＡＡ商店")))) << one.toStdString();
    EXPECT_TRUE(one.contains(Nk(QStringLiteral("御中"))));
    EXPECT_TRUE(one.contains(QStringLiteral("TEL")));
    EXPECT_TRUE(two.contains(Nk(QStringLiteral("得意先21")))) << two.toStdString();
    EXPECT_FALSE(two.contains(Nk(QStringLiteral("得意先20"))));
}

} // namespace
