// An estimate printed in a layout made in the designer: the data document
// of its pages and of its cover sheet, the values and print conditions of
// the estimate items, the valid-until date, the refusal of a layout without
// a line count and a print of the input screen's estimate into a PDF.
#include "EstmScreenFixture.h"

#include "core/TDMQB_MASTER.h"
#include "documents/estimates/QBMkEstmDom.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/SmallDisk.h"
#include "support/TestPrinting.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The smallest layout these tests need. Detail band 1 (BND_ES_MEI) repeats per estimate line and
// band 2 (BND_ES_IKA_YOHAKU) is the blank fill. The tests look values up by the label names and
// count bands by these two ids, so renaming a label or renumbering a band here breaks the
// expectations further down.
QByteArray EstmLayoutXml()
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout>"
                               "<FormDef><FormVersion>20240101</FormVersion></FormDef>"
                               "<QrepGr><Qrep><Units>MM</Units><PaperSize>A4</PaperSize>"
                               "<Orientation>poPortrait</Orientation><TopMargin>10.0</TopMargin>"
                               "<LeftMargin>10.0</LeftMargin><RightMargin>10.0</RightMargin><Length>297.0</Length>"
                               "<Width>210.0</Width></Qrep></QrepGr>"
                               "<FontGr><Font><FontID>0</FontID><Name>ＭＳ 明朝</Name><Size>10</Size></Font></FontGr>"
                               "<BandGr><Band><Name>bndPageHeader</Name><SizeHeight>60.0</SizeHeight></Band>"
                               "<Band><Name>bndDetail</Name><SizeHeight>8.0</SizeHeight></Band>"
                               "<Band><Name>bndPageFooter</Name><SizeHeight>20.0</SizeHeight></Band>"
                               "<DetailBandGr><Band><BandID>1</BandID><Name>BND_ES_MEI</Name></Band>"
                               "<Band><BandID>2</BandID><Name>BND_ES_IKA_YOHAKU</Name></Band></DetailBandGr></BandGr>"
                               "<ShapeGr></ShapeGr><LabelGr>");
    int top = 1;
    // Places a label and, for the left column, moves the row cursor. Left == 10 marks the left
    // column: the label sits at top, and top then grows by 7. Any other Left in the header reuses
    // the row just finished. So lbCstm goes to 1 and top becomes 8, then lbKeisho at Left 80 goes
    // to 8 - 7 = 1, beside it. Detail labels all sit at 1 inside their band and leave the cursor
    // alone.
    auto lbl = [&x, &top](const char* Name, const char* Parent, const char* Data, const char* More, int Left = 10) {
        const bool detail = QLatin1String(Parent) == QLatin1String("rbDetail");
        // The four texts go in through one arg call, so a text is not searched for the markers of
        // the other three. Left and the row follow as numbers and take the remaining %5 and %6.
        x += QStringLiteral("<Label><Name>%1</Name><Parent>%2</Parent><SizeLeft>%5</SizeLeft><SizeTop>%6</SizeTop>"
                            "<SizeWidth>60</SizeWidth><SizeHeight>6</SizeHeight><FontID>0</FontID>"
                            "<DataName>%3</DataName>%4</Label>")
                 .arg(QLatin1String(Name), QLatin1String(Parent), QLatin1String(Data), QString::fromUtf8(More))
                 .arg(Left)
                 .arg(detail ? 1 : (Left == 10 ? top : top - 7));
        if (!detail && Left == 10)
            top += 7;
    };
    lbl("lbCstm", "rbPageHeader", "ES_CSTM_NM", "");
    lbl("lbKeisho", "rbPageHeader", "ES_CSTM_KEISHO", "", 80);
    lbl("lbBranch", "rbPageHeader", "ES_CSTM_BRANCH_NM", "");
    lbl("lbBranchKeisho", "rbPageHeader", "ES_CSTM_BRANCH_KEISHO", "", 80);
    lbl("lbAite", "rbPageHeader", "ES_EST_AITE_NM", "");
    lbl("lbAiteKeisho", "rbPageHeader", "ES_EST_AITE_KEISHO", "", 80);
    lbl("lbJis", "rbPageHeader", "ES_JIS_NM1", "");
    lbl("lbGak", "rbPageHeader", "ES_EST_GAK", "");
    lbl("lbPage", "rbPageHeader", "ES_NOW_PAGE", "");
    lbl("lbTotal", "rbPageHeader", "ES_TOTAL_PAGE", "", 80);
    lbl("lbYuko", "rbPageHeader", "ES_YUKO", "", 140);
    // This label has a fixed caption and no DataName. LinkData ties it to the contained tax, and
    // HonorificsAndConditions checks that it shows or hides with the presence of a tax-included
    // line.
    lbl("lbUtiZei", "rbPageHeader", "", "<Caption>内消費税</Caption><LinkData>ES_EST_UTI_CMTX_GAK</LinkData>", 140);
    // Detail labels need a BandID that names their band. The five with id 1 print once per
    // estimate line, while lbRest with id 2 prints only its caption in the blank fill.
    lbl("lbLine", "rbDetail", "ES_LINE_NO", "<BandID>1</BandID>", 2);
    lbl("lbGoods", "rbDetail", "ES_GOODS_NM", "<BandID>1</BandID>", 12);
    lbl("lbCase", "rbDetail", "ES_CASE_SU", "<BandID>1</BandID>", 80);
    lbl("lbBara", "rbDetail", "ES_BARA_SU", "<BandID>1</BandID>", 100);
    lbl("lbMeiGak", "rbDetail", "ES_MEI_TRD_GAK", "<BandID>1</BandID>", 130);
    lbl("lbRest", "rbDetail", "", "<BandID>2</BandID><Caption>以下余白</Caption>", 12);
    x += QStringLiteral("</LabelGr></Layout>");
    return x.toUtf8();
}

// One estimate line. Iri is the pieces per case, 0 for none. Set and Shift go unchanged into
// KND_SET_GOODS and KND_CMTX_SHIFT: in the tests Set 2 is a set component and Shift 2 a
// tax-included line. The amount is Su * Prc, so a quantity of -25 at 100 gives -2500.
TMeisai_Rec EsLine(int No, int Su, int Iri = 0, int Prc = 100, int Set = 0, int Shift = 1)
{
    // Value initialisation clears every field not set below, so a test depends only on what it
    // passes in.
    TMeisai_Rec L{};
    L.TRADE_SEQ = 1;
    L.MEISAI_NO = No;
    L.KND_KAZEI = 1;
    L.KND_CMTX_SHIFT = Shift;
    L.KND_SET_GOODS = Set;
    L.CMTX_RIT = Currency(10);
    L.TRD_SU = Currency(Su);
    L.IRI_SU = Currency(Iri);
    L.TRD_PRC1 = Currency(Prc);
    L.TRD_GAK = Currency(Su * Prc);
    StrToFixed(L.GOODS_NM, 40, QStringLiteral("品%1").arg(No));
    return L;
}

// The DataValue of control Name in a DataGr below Node (empty: none).
QString ValueIn(const QDomElement& Node, const QString& Name)
{
    // Qt's DOM calls on a null element return null elements and empty text, so a missing DataGr,
    // control or DataValue ends here as an empty string without a check at each step. A caller
    // cannot tell a missing control from one with an empty value.
    const QDomElement g = Node.firstChildElement(QStringLiteral("DataGr"));
    return g.firstChildElement(Name).firstChildElement(QStringLiteral("DataValue")).text();
}
bool HiddenIn(const QDomElement& Node, const QString& Name)
{
    // Only an explicit Visible of 0 counts as hidden. A control without that element, or one that
    // is not in the DataGr at all, counts as not hidden.
    const QDomElement g = Node.firstChildElement(QStringLiteral("DataGr"));
    return g.firstChildElement(Name).firstChildElement(QStringLiteral("Visible")).text() == QLatin1String("0");
}
// Direct children only, in document order. The tests index the result as page or band order.
QList<QDomElement> Children(const QDomElement& E, const QString& Tag)
{
    QList<QDomElement> out;
    for (QDomElement c = E.firstChildElement(Tag); !c.isNull(); c = c.nextSiblingElement(Tag))
        out << c;
    return out;
}

// Fixture with a designed layout 41 of ten lines per page already stored. Tests reach the document
// in two ways: through Dom(), which fills the form's records by hand and calls it directly, or
// through TDMQBSTESTM, which reads the style and layout rows from the database.
class EstmDesigned : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the statements below would run against a database that may not be set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        AddLayout(41, 10);
        // Gives the stored customer honorific kind 2, the same kind Dom() puts into Cstm_Rec by
        // hand.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET KND_KEISHO = 2 WHERE CSTM_CD = :C"), {kCstm});
    }
    void AddLayout(int Seq, int Lines, int Hyosi = 0)
    {
        // Removing the row first lets a test store layout 41 again with another line count, as the
        // cover sheet test does for each of its cases.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, "
                                       "IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_HYOSI, IS_CSTM_FORM) "
                                       "VALUES (:S, 6, '自作見積書', :X, 0, 5, 1, :C, :H, 1)"),
                        {Seq, EstmLayoutXml(), Lines, Hyosi});
    }
    // The model's estimate: the given lines, customer 1.
    void Estimate(const QList<TMeisai_Rec>& Lines, const QString& Branch = QString(), const QString& Aite = QString())
    {
        // Starting from an empty list makes the new estimate index 0, the index used for the fetch
        // and the update below. It also lets one test call Estimate several times.
        M->ClearSlipList();
        TSlip_Rec s{};
        s.CSTM_CD = kCstm;
        StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先A"));
        StrToFixed(s.BRANCH_NM, 32, Branch);
        StrToFixed(s.AITE_TANTO, 32, Aite);
        s.AITE_KEISHO = 1;
        StrToFixed(s.EST_NO, 6, QStringLiteral("000042"));
        s.EST_YMD = 20240415;
        StrToFixed(s.YUKO_YMD, 20, QStringLiteral("令和06年05月31日"));
        // The totals are fixed at 2500 + 250 = 2750 whatever lines are passed. A printed 2750
        // therefore shows that the total comes from the estimate's header and is not summed from
        // the lines.
        s.EST_GOKEI_GAK = Currency(2750);
        s.SOTO_TRD_GAK = Currency(2500);
        s.SOTO_CMTX_GAK = Currency(250);
        M->AddSlipRec(s);
        // The header goes into the model first. The lines are then added to the record fetched
        // back from it, and UpdateSlipRec hands that record in again.
        TSlip_Rec r = M->GetSlipRec(0);
        for (const TMeisai_Rec& L : Lines)
            MeisaiList_Add(r.Meisai_List, L);
        M->UpdateSlipRec(0, r);
    }
    // A document form ready for BuildDocument without going through Execute, so the caller has to
    // supply what Execute takes as arguments. It works on the model M itself: an Estimate call
    // after this changes the data under the form.
    std::unique_ptr<TfmQBMkEstmDom> Dom(bool Hyosi)
    {
        std::unique_ptr<TfmQBMkEstmDom> d(new TfmQBMkEstmDom(nullptr));
        d->PRMSLIP = M;
        d->Is_Hyosi = Hyosi;
        d->Cstm_Rec.Cstm_CD = kCstm;
        d->Cstm_Rec.KND_KEISHO = 2;
        QBSetFixed(d->Jisha_Rec.JIS_NM1, QStringLiteral("見積商事"));
        return d;
    }
    QTemporaryDir Dir;
};

TEST_F(EstmDesigned, TwentyFiveLinesAtTenGiveThreePagesEndedByTheBlankFill)
{
    QList<TMeisai_Rec> lines;
    for (int i = 1; i <= 25; ++i)
        lines << EsLine(i, i == 1 ? 25 : (i == 2 ? -25 : 1), i <= 2 ? 12 : 0);
    Estimate(lines);
    auto d = Dom(false);
    const QDomDocument x = d->BuildDocument(41);
    // The tree the tests walk: the root holds DocGr, its first child is the document, and the
    // document has a DataGr for header values and a PageGr. Each Page has its own DataGr for the
    // page numbers and a BandGr, whose bands carry a BandID and a DataGr of line values.
    const QDomElement doc = x.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
    EXPECT_EQ(ValueIn(doc, QStringLiteral("lbCstm")), QStringLiteral("得意先A"));
    EXPECT_EQ(ValueIn(doc, QStringLiteral("lbGak")), QStringLiteral("2750"));
    const QList<QDomElement> pages = Children(doc.firstChildElement(QStringLiteral("PageGr")), QStringLiteral("Page"));
    ASSERT_EQ(pages.size(), 3);
    // Bands per page, not lines: 10 + 10 + 5 lines make 25, and the blank fill is the sixth band
    // of page 3.
    const int expected[3] = {10, 10, 6};
    int no = 0;
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(ValueIn(pages[p], QStringLiteral("lbPage")), QString::number(p + 1));
        EXPECT_EQ(ValueIn(pages[p], QStringLiteral("lbTotal")), QStringLiteral("3"));
        const QList<QDomElement> bands = Children(pages[p].firstChildElement(QStringLiteral("BandGr")),
                                                  QStringLiteral("Band"));
        ASSERT_EQ(bands.size(), expected[p]) << p;
        for (const QDomElement& b : bands) {
            // The blank fill has no line number and must not advance the counter. The counter runs
            // on across pages, so page 2 has to start at 11.
            if (b.firstChildElement(QStringLiteral("BandID")).text() == QLatin1String("2"))
                continue;
            EXPECT_EQ(ValueIn(b, QStringLiteral("lbLine")), QString::number(++no));
        }
    }
    EXPECT_EQ(no, 25);
    // The blank fill ends page 3.
    const QList<QDomElement> last = Children(pages[2].firstChildElement(QStringLiteral("BandGr")), QStringLiteral("Band"));
    EXPECT_EQ(last.back().firstChildElement(QStringLiteral("BandID")).text(), QStringLiteral("2"));
    // 25 by 12: 2 cases and 1; -25: -2 and -1; no pieces per case: hidden.
    const QList<QDomElement> first = Children(pages[0].firstChildElement(QStringLiteral("BandGr")), QStringLiteral("Band"));
    EXPECT_EQ(ValueIn(first[0], QStringLiteral("lbCase")), QStringLiteral("2"));
    EXPECT_EQ(ValueIn(first[0], QStringLiteral("lbBara")), QStringLiteral("1"));
    // Both parts keep the sign of the quantity: -2 * 12 - 1 = -25. Rounding down would give -3
    // cases and 11 pieces instead.
    EXPECT_EQ(ValueIn(first[1], QStringLiteral("lbCase")), QStringLiteral("-2"));
    EXPECT_EQ(ValueIn(first[1], QStringLiteral("lbBara")), QStringLiteral("-1"));
    EXPECT_TRUE(ValueIn(first[2], QStringLiteral("lbCase")).isEmpty());
    EXPECT_EQ(d->F_TotalPage, 3);
}

TEST_F(EstmDesigned, TheCoverSheetIsOnePageOfOneBand)
{
    QList<TMeisai_Rec> lines;
    for (int i = 1; i <= 25; ++i)
        lines << EsLine(i, 1);
    Estimate(lines, QStringLiteral("本店"));
    auto d = Dom(true);
    const QDomDocument x = d->BuildDocument(41);
    const QDomElement doc = x.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
    const QList<QDomElement> pages = Children(doc.firstChildElement(QStringLiteral("PageGr")), QStringLiteral("Page"));
    ASSERT_EQ(pages.size(), 1);
    // The total on the cover is that of the line pages, 25 lines at 10 giving 3. The cover does
    // not count itself.
    EXPECT_EQ(ValueIn(pages[0], QStringLiteral("lbTotal")), QStringLiteral("3"));
    const QList<QDomElement> bands = Children(pages[0].firstChildElement(QStringLiteral("BandGr")), QStringLiteral("Band"));
    ASSERT_EQ(bands.size(), 1);
    EXPECT_EQ(bands[0].firstChildElement(QStringLiteral("BandID")).text(), QStringLiteral("1"));
    // With a branch name the cover still names the customer's honorific.
    const QString keisho = DMQB_MASTER->GetKeisyou(2);
    // The comparisons below read a missing value as empty, so an empty honorific in the master
    // would let them pass without proving anything.
    ASSERT_FALSE(keisho.isEmpty());
    EXPECT_EQ(ValueIn(doc, QStringLiteral("lbKeisho")), keisho);
    EXPECT_EQ(ValueIn(doc, QStringLiteral("lbBranchKeisho")), keisho);
}

TEST_F(EstmDesigned, TheCoverSheetCountsTheLinePagesItStandsBefore)
{
    const struct {
        int Lines, PerPage;
        const char* Total;
    } cases[] = {{0, 10, "0"}, {1, 10, "1"}, {10, 10, "1"}, {11, 10, "2"}, {3, 0, "1"}};
    // The total is the line count divided by the lines per page, rounded up: 10 lines still fit
    // one page and 11 need two. No lines give 0, although the cover itself is still built, and a
    // layout without a line count puts all lines on one page.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lines << " lines at " << c.PerPage);
        AddLayout(41, c.PerPage);
        QList<TMeisai_Rec> lines;
        for (int i = 1; i <= c.Lines; ++i)
            lines << EsLine(i, 1);
        Estimate(lines);
        auto d = Dom(true);
        const QDomDocument x = d->BuildDocument(41);
        const QDomElement doc = x.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
        const QList<QDomElement> pages = Children(doc.firstChildElement(QStringLiteral("PageGr")), QStringLiteral("Page"));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(ValueIn(pages[0], QStringLiteral("lbTotal")), QString::fromLatin1(c.Total));
    }
}

TEST_F(EstmDesigned, HonorificsAndConditions)
{
    // Lines: a set component without price (left out), one with a price,
    // a tax-included line.
    Estimate({EsLine(1, 2, 0, 100, 1), EsLine(2, 1, 0, 0, 2), EsLine(3, 1, 0, 50, 2), EsLine(4, 1, 0, 100, 0, 2)},
             QStringLiteral("本店"));
    const QString keisho = DMQB_MASTER->GetKeisyou(2);
    {
        // The block ends this form's life before the next Estimate call clears and refills the
        // model it points to.
        auto d = Dom(false);
        const QDomDocument x = d->BuildDocument(41);
        const QDomElement doc = x.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
        // Estimate pages: the branch takes the honorific.
        EXPECT_TRUE(ValueIn(doc, QStringLiteral("lbKeisho")).isEmpty());
        EXPECT_EQ(ValueIn(doc, QStringLiteral("lbBranchKeisho")), keisho);
        EXPECT_EQ(d->Meisai_List.size(), 3);
        EXPECT_EQ(d->Meisai_List[1].TRD_PRC1, Currency(50));
        EXPECT_EQ(d->Uti_Mei_Cnt, 1);
        EXPECT_FALSE(HiddenIn(doc, QStringLiteral("lbUtiZei")));
        // The estimate keeps all of its lines.
        EXPECT_EQ(M->GetSlipRec(0).Meisai_List->Count(), 4);
    }
    // A person in charge whose honorific is not 5 and no customer honorific
    // asked for: only the person gets one.
    Estimate({EsLine(1, 1)}, QStringLiteral("本店"), QStringLiteral("山田"));
    auto d = Dom(false);
    const QDomDocument x = d->BuildDocument(41);
    const QDomElement doc = x.documentElement().firstChildElement(QStringLiteral("DocGr")).firstChildElement();
    EXPECT_TRUE(ValueIn(doc, QStringLiteral("lbKeisho")).isEmpty());
    EXPECT_TRUE(ValueIn(doc, QStringLiteral("lbBranchKeisho")).isEmpty());
    // Kind 1 comes from AITE_KEISHO in Estimate, not from the customer's kind 2.
    EXPECT_EQ(ValueIn(doc, QStringLiteral("lbAiteKeisho")), DMQB_MASTER->GetKeisyou(1));
    // No tax-included line: the contained tax is hidden.
    EXPECT_TRUE(HiddenIn(doc, QStringLiteral("lbUtiZei")));
    // Zero suppression of totals hides a total of 0.
    d->Style_Rec.IS_EST_TOTAL_ZERO_SUP = true;
    d->Slip_Rec.EST_GOKEI_GAK = Currency();
    EXPECT_TRUE(d->GetItemValue(QStringLiteral("ES_EST_GAK")).isEmpty());
    d->Style_Rec.IS_EST_TOTAL_ZERO_SUP = false;
    EXPECT_EQ(d->GetItemValue(QStringLiteral("ES_EST_GAK")), QStringLiteral("0"));
}

// The text must have the era name, then two columns each for year, month and day before 年, 月 and
// 日. A one-digit number may be padded with a zero or a space, but not left short: 令和 6年 5月31日
// reads as 20240531 and 令和6年5月31日 gives 0. Full-width digits, a month 13 and text before the era
// also give 0, the answer for "not a date".
TEST(EstmYuko, TheValidUntilTextIsReadByColumns)
{
    const struct {
        const char* Text;
        int Ymd;
    } cases[] = {{"令和06年05月31日", 20240531}, {"令和 6年 5月31日", 20240531}, {"平成13年 4月15日", 20010415},
                 {"令和6年5月31日", 0},          {"令和０６年０５月３１日", 0}, {"令和05年13月01日", 0},
                 {"見積後令和06年05月31日", 0},  {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TfmQBMkEstmDom::YukoYmd(QString::fromUtf8(c.Text)), c.Ymd) << c.Text;
}

// 令和 began on 1 May 2019, so 平成31年05月10日 is still taken, as 20190510, while 平成31年06月01日 gives 0.
// 平成 began on 8 January 1989, which gives 昭和64年 the rest of January and no more. The other
// direction is closed: 令和01年04月30日 lies before its era and gives 0.
TEST(EstmYuko, TheLastDaysOfAnEraAfterTheNextBeganAreReadAsTheDateEntryReadsThem)
{
    // The date entry accepts an era's days in the month the next era began,
    // up to that month's end, and shows them as the Western date; a later
    // month of that year it refuses. 元 is not a number of the text.
    const struct {
        const char* Text;
        int Ymd;
    } cases[] = {{"平成30年12月25日", 20181225}, {"昭和64年01月08日", 19890108}, {"昭和64年01月10日", 19890110},
                 {"平成31年05月01日", 20190501}, {"平成31年05月10日", 20190510}, {"平成31年05月32日", 0},
                 {"平成32年01月10日", 0},        {"見積日から30日", 0},          {"平成31年06月01日", 0},
                 {"昭和64年02月01日", 0},        {"昭和64年12月31日", 0},        {"平成31年04月30日", 20190430},
                 {"令和元年05月01日", 0},        {"令和01年05月01日", 20190501}, {"令和01年04月30日", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TfmQBMkEstmDom::YukoYmd(QString::fromUtf8(c.Text)), c.Ymd) << c.Text;
}

TEST_F(EstmDesigned, ALayoutWithoutLineCountEndsWithTheErrorBox)
{
    // Layout 42 is stored with 0 lines per page. Execute refuses it with code 322, whereas the
    // cover sheet test calls BuildDocument directly and gets a page for the same line count.
    AddLayout(42, 0);
    Estimate({EsLine(1, 1)});
    int code = 0;
    // The hook answers the error box, so the test does not wait for a user, and records its code.
    // It holds a reference to the local variable, so the former hook has to be put back before the
    // test ends.
    const auto old = SetMessageDialogHook([&code](const TQBMessageRequest& R) {
        code = R.ErrorCode;
        return dmrOk;
    });
    auto d = Dom(false);
    const estm::TEsStyle_Rec style{};
    EXPECT_EQ(d->Execute(0, 42, d->Cstm_Rec, d->Jisha_Rec, style, d->Bank_Rec, M, false), 3);
    SetMessageDialogHook(old);
    EXPECT_EQ(code, 322);
    // An empty model prints nothing and asks nothing.
    M->ClearSlipList();
    code = 0;
    EXPECT_EQ(d->Execute(0, 41, d->Cstm_Rec, d->Jisha_Rec, style, d->Bank_Rec, M, false), 3);
    EXPECT_EQ(code, 0);
}

// The input screen's print: style row 0 names the designed layout.
TEST_F(EstmDesigned, TheEstimatePrintsInItsDesignedLayoutIntoAPdf)
{
    QList<TMeisai_Rec> lines;
    for (int i = 1; i <= 12; ++i)
        lines << EsLine(i, i, 0, 100);
    Estimate(lines);
    // No cover sheet is asked for, so the two pages expected below are line pages only: ten lines,
    // then two lines and the blank fill.
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 41}, {"IS_EST_PRT_HYOSI", 0}, {"EST_JISYA_NM1", "見積商事株式会社"}});
    const QString pdf = Dir.filePath(QStringLiteral("designed.pdf"));
    // The print entry finds layout 41 through style row 0, unlike the tests that pass the layout
    // number to BuildDocument. The own-company name expected in the PDF likewise comes from this
    // style row.
    TDMQBSTESTM D(nullptr);
    {
        TTestPdfPrint route(pdf);
        D.PrtEstm(M, 1);
        route.End();
    }
    // 13 is the answer of a completed print; the refused and failed prints in these tests answer
    // 3. The collected errors are shown when the check fails.
    EXPECT_EQ(D.RetKey, 13) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(D.IS_VRM_FORM);
    ASSERT_EQ(TestPdfPages(pdf), 2);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("得意先A"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("見積商事株式会社"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("品10"))) << t.toStdString();
    EXPECT_TRUE(TestPdfText(pdf, 2).contains(QStringLiteral("以下余白")));
    const QString png = Dir.filePath(QStringLiteral("designed"));
    EXPECT_TRUE(RenderTestPdfPage(pdf, 1, png));
    // The picture lies in the temporary directory and goes with it. Setting QB_KEEP_TEST_PNG to a
    // directory keeps a copy for viewing. QFile::copy does not replace an existing file, so an
    // earlier copy has to be removed first.
    if (const QString keep = qEnvironmentVariable("QB_KEEP_TEST_PNG"); !keep.isEmpty())
        QFile::copy(png + QStringLiteral(".png"), QDir(keep).filePath(QStringLiteral("estm_designed.png")));
}

// Which road the input screen's print takes is the layout row's alone: a
// style or layout row that is not stored counts as a designed layout (a
// company that never stored its style row 0 included), while the demo
// company's stored row naming the fixed form prints the fixed form.
TEST_F(EstmDesigned, AMissingStyleOrLayoutRowTakesTheDesignedRoad)
{
    Estimate({EsLine(1, 1)});
    const struct {
        const char* Name;
        int StyleLayout; // -1: no style row 0 at all
        bool Fixed;
    } cases[] = {{"no style row", -1, false}, {"style names a layout without a row", 77, false},
                 {"the demo company's fixed form", 900005, true}, {"a stored designed layout", 41, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears all style rows so that a case does not inherit the row of the one before; the -1
        // case then really runs without any.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ESSTYLE"));
        if (c.StyleLayout >= 0)
            StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", c.StyleLayout}, {"IS_EST_PRT_HYOSI", 0}});
        // The fixed form's layout row has to be in the database already. Were it absent, that case
        // would be one more missing layout and take the designed road.
        ASSERT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 900005")).toInt(), 1);
        QList<int> codes;
        const auto old = SetMessageDialogHook([&codes](const TQBMessageRequest& R) {
            codes << R.ErrorCode;
            return dmrOk;
        });
        // Each case gets its own file name, so the check that no PDF exists cannot be upset by one
        // that another case printed.
        const QString pdf = Dir.filePath(QStringLiteral("road%1.pdf").arg(c.StyleLayout));
        TDMQBSTESTM D(nullptr);
        {
            TTestPdfPrint route(pdf);
            D.PrtEstm(M, 1);
            route.End();
        }
        SetMessageDialogHook(old);
        EXPECT_EQ(D.IS_VRM_FORM, c.Fixed);
        EXPECT_EQ(D.IS_PRT_OVERLAY, 0);
        if (c.Fixed || c.StyleLayout == 41) {
            EXPECT_EQ(D.RetKey, 13) << Errors.join(QLatin1Char('|')).toStdString();
            EXPECT_GE(TestPdfPages(pdf), 1);
        } else {
            // The designed-layout document refuses a layout it cannot
            // find lines in, with its own error box; no fixed form prints.
            EXPECT_EQ(D.RetKey, 3);
            // The whole list is compared, so exactly one box may appear: a second message fails
            // the test as well as a different code.
            EXPECT_EQ(codes, QList<int>{322});
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
}

// The own-company block of the designed layout is the style's: one left
// empty (paper with its own letterhead) prints empty, not the company's
// basic information; a filled block prints as the style has it.
TEST_F(EstmDesigned, TheOwnCompanyBlockIsTheStylesEvenWhenEmpty)
{
    // The company's basic information is filled on purpose. With it empty, a fall back to it would
    // look the same as the style's empty block.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = '東京都港区1-2-3', PHONENO = '03-0000-1111'"));
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 41}});
    TDMQBSTESTM D(nullptr);
    D.LoadStyle(0);
    EXPECT_EQ(QBFixedText(D.Jisha_Rec.JIS_ADDRESS1), QString());
    EXPECT_EQ(QBFixedText(D.Jisha_Rec.JIS_TEL), QString());
    EXPECT_EQ(QBFixedText(D.Jisha_Rec.JIS_NM1), QString());
    // Only the address is filled, while the telephone stays empty in the style and set in the
    // basic information. This shows that one filled field does not make the others fall back
    // either.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_JISYA_ADDRESS1 = '様式の住所' WHERE EST_SEQ = 0"));
    D.LoadStyle(0);
    EXPECT_EQ(QBFixedText(D.Jisha_Rec.JIS_ADDRESS1), QStringLiteral("様式の住所"));
    EXPECT_EQ(QBFixedText(D.Jisha_Rec.JIS_TEL), QString()) << "the style's own (empty) telephone";
}

// An estimate PDF that cannot be written (a full disk) is no print: the
// run answers 3, the user is told, and the PDF it was to replace stays.
TEST_F(EstmDesigned, AnEstimatePdfThatCannotBeWrittenKeepsTheOldFile)
{
    TSmallDisk disk(1024);
    QB_REQUIRE_SMALL_DISK(disk);
    Estimate({EsLine(1, 1)});
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 41}, {"IS_EST_PRT_HYOSI", 0}});
    const QString name = QStringLiteral("estimate.pdf");
    const QByteArray before = "%PDF-1.4 an earlier estimate";
    // The earlier PDF has to be stored before Fill takes the remaining space.
    ASSERT_TRUE(disk.Put(name, before));
    disk.Fill();
    QStringList shown;
    // Both functions are global and must be reset after the print: this one refers to the local
    // list shown. The overwrite question is answered with yes because the target file exists, so
    // the run gets as far as writing.
    TssQRPrinter::MessageFunc = [&](const QString& Text) { shown << Text; };
    SetPdfOverwriteQuestionFunc([](const QString&, const QString&) { return true; });
    TDMQBSTESTM D(nullptr);
    {
        TTestPdfPrint route(disk.FilePath(name));
        D.PrtEstm(M, 1);
        route.End();
    }
    SetPdfOverwriteQuestionFunc(nullptr);
    TssQRPrinter::MessageFunc = nullptr;
    EXPECT_EQ(D.RetKey, 3);
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("に書き込めませんでした。"))) << shown[0].toStdString();
    // Byte for byte the old content, so the failed write has neither emptied nor shortened the
    // file.
    EXPECT_EQ(disk.Get(name), before);
}

// The designer's test print of an estimate layout: the sample estimate
// with the sample customer and accounts; nothing stored is touched.
TEST_F(EstmDesigned, TheTestPrintOfADesignedLayoutPrintsTheSample)
{
    // The test print is asked for style -1 and takes its own-company name from this row. No
    // estimate is put into the model, so the customer, the accounts and the lines come from the
    // sample.
    StyleRow({{"EST_SEQ", -1}, {"EST_JISYA_NM1", "見本商事"}});
    const QString pdf = Dir.filePath(QStringLiteral("sample.pdf"));
    TDMQBSTESTM D(nullptr);
    {
        TTestPdfPrint route(pdf);
        EXPECT_EQ(D.TestPrint(false, -1, 41), 13);
        route.End();
    }
    EXPECT_EQ(D.RetKey, 13) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(D.Cstm_Rec.Cstm_CD, 999999);
    EXPECT_EQ(QBFixedText(D.Bank_Rec.KOUZA_NO2), QStringLiteral("2222-222"));
    const QString t = TestPdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("得意先名"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("見本商事"))) << t.toStdString();
    // The sample's valid-until text is read as a date.
    EXPECT_TRUE(t.contains(QStringLiteral("20010415"))) << t.toStdString();
    // The sample estimate must not end up as a stored one, so the table still has no rows after
    // the print.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

} // namespace
