// Designed layouts: the layout texts read alike everywhere, the renderer
// walks a print-data document made by hand, and the delivery-note builder
// turns notes into documents that print through a layout made here.
#include "documents/NohinFixture.h"
#include "documents/QBDLGNowPrinting.h"
#include "documents/QBMkNohinDom.h"
#include "documents/QBPrFromDom.h"
#include "documents/QBPreForm.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "controls/ssEdit.h"
#include "documents/QBXMLCMNREC.h"
#include "platform/win/Folders.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "support/OverlayColourCalls.h"
#include "support/ReaderMutation.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// ---- layout texts --------------------------------------------------------------

TEST(LayoutText, EditStyleIsAPatternNeverAFormat)
{
    // A style is read from left to right. The first "%s" or "%S" takes the value, "%%" becomes one
    // percent sign, and other text is copied as it stands. In "%%s" the pair is used up first, so
    // the "s" after it is a plain letter and the value "v" is not printed. An empty style gives
    // the value unchanged.
    struct TCase {
        const char* Style;
        const char* Value;
        const char* Out;
    } cases[] = {
        {"", "abc", "abc"},
        {"%s", "abc", "abc"},
        {"No.%S", "12", "No.12"},
        {"%s様", "山田", "山田様"},
        {"100%%", "x", "100%"},
        {"%s-%s", "a", "a-%s"},      // only the first takes the value
        {"%d%n%p", "v", "%d%n%p"},   // other sequences are literal
        {"%", "v", "%"},
        {"%%s", "v", "%s"},
        {"(%5s)", "v", "(%5s)"},
    };
    // EXPECT lets the loop run on after a mismatch, so one run reports each failing row, with its
    // style as the label. The texts go through fromUtf8 because some rows hold Japanese letters.
    for (const TCase& c : cases)
        EXPECT_EQ(ApplyLayoutEditStyle(QString::fromUtf8(c.Style), QString::fromUtf8(c.Value)),
                  QString::fromUtf8(c.Out))
            << c.Style;
}

// German writes the decimal comma, so it is the locale that would show a reader depending on the
// default: "12.5" must still give 12.5 and "12,5" must be refused.
TEST(LayoutText, DecimalsReadWithAPointWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back below.
    // Otherwise the tests that run later would format and read numbers the German way. A failing
    // EXPECT does not leave the function, so the restoring line is still reached.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bool ok = false;
    EXPECT_DOUBLE_EQ(LayoutDecimal(QStringLiteral("12.5"), &ok), 12.5);
    EXPECT_TRUE(ok);
    LayoutDecimal(QStringLiteral("12,5"), &ok);
    EXPECT_FALSE(ok);
    // An empty text counts as 0 and is no error. "1e999" is beyond the range of a double and
    // raises, and "7mm" raises because letters follow the digits: no part of a text is read when
    // the rest does not fit.
    EXPECT_DOUBLE_EQ(LayoutDecimalOrRaise(QString(), QStringLiteral("X")), 0);
    EXPECT_THROW(LayoutDecimalOrRaise(QStringLiteral("1e999"), QStringLiteral("X")), Exception);
    EXPECT_THROW(LayoutIntegerOrRaise(QStringLiteral("7mm"), QStringLiteral("X")), Exception);
    // This still runs under the German default, so the point in "2.25" shows that writing ignores
    // the locale as reading does. A layout written with a comma would be refused when read back.
    EXPECT_EQ(LayoutDecimalText(2.25), QStringLiteral("2.25"));
    QLocale::setDefault(old);
    // An identifier may hold letters, digits and underscores but may not begin with a digit, hold
    // a hyphen or be empty. ABrokenLayoutBuildsNothing relies on the same rule with its control
    // "9lb".
    EXPECT_TRUE(IsLayoutIdentifier(QStringLiteral("lbl_1")));
    EXPECT_FALSE(IsLayoutIdentifier(QStringLiteral("1lbl")));
    EXPECT_FALSE(IsLayoutIdentifier(QStringLiteral("a-b")));
    EXPECT_FALSE(IsLayoutIdentifier(QString()));
}

// ---- layouts made by hand ---------------------------------------------------------

struct TLayoutCtl {
    // The kind becomes the tag of the element and also picks its group in LayoutXml: "Shape" goes
    // into ShapeGr, and any other text goes into LabelGr.
    QString Kind; // Label, Shape
    QString Name;
    // When this is empty, LayoutXml leaves the Parent element out altogether instead of writing an
    // empty one.
    QString Parent;
    // The properties are written in list order and a name may occur twice. The title label of
    // NoteControls, for example, carries FontID 0 from LayoutLbl and then its own FontID 1. Tests
    // about the order of elements depend on nothing being sorted or merged here.
    QList<QPair<QString, QString>> Props;
};

// LayoutXml sends just the property values through this. Control names, FormDef and DetailBands go
// in raw, the last two because they are markup themselves, so a caller has to pass well-formed XML
// there.
QString LayoutEsc(const QString& S) { return S.toHtmlEscaped(); }

// A layout: A4 portrait, header 30 mm, detail rows 8 mm, footer 20 mm.
QByteArray LayoutXml(const QList<TLayoutCtl>& Controls, const QString& FormDef = QString(),
                     const QString& DetailBands = QStringLiteral(
                         "<Band><BandID>1</BandID><Name>BND_D_URI_MEI</Name></Band>"
                         "<Band><BandID>2</BandID><Name>BND_D_CMTX</Name></Band>"))
{
    // The layout is put together as text, and many tests damage it by replacing an exact fragment
    // such as "<RightMargin>10.0</RightMargin>" or "<Size>16</Size>". The spelling of these
    // fragments, down to the ".0", is therefore shared with those tests. If it changes here, their
    // replacements no longer find anything to replace.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout>");
    x += QStringLiteral("<FormDef><FormVersion>20240101</FormVersion>%1</FormDef>").arg(FormDef);
    // With a width of 210 mm and margins of 10 mm on both sides, the bands are 190 mm wide, which
    // is also the width of the frame shape in NoteControls.
    // ThePageAndItsOverlayTakeTheLayoutsPaper cuts out or swaps parts of this string, so PaperSize
    // and Orientation must stay next to each other and Length next to Width.
    x += QStringLiteral("<QrepGr><Qrep><Units>MM</Units><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>"
                        "<TopMargin>10.0</TopMargin><LeftMargin>10.0</LeftMargin><RightMargin>10.0</RightMargin>"
                        "<Length>297.0</Length><Width>210.0</Width></Qrep></QrepGr>");
    // Two fonts stand here, so the valid FontID values are 0 and 1, and 2 is the first one to be
    // refused. Font 1 is bold and of size 16 so that a test can tell it from font 0 by more than
    // its name.
    x += QStringLiteral("<FontGr><Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>10</Size></Font>"
                        "<Font><FontID>1</FontID><Name>ＭＳ 明朝</Name><Size>16</Size><Bold>1</Bold></Font></FontGr>");
    // There is a single bndDetail for the rows. The bands in DetailBandGr are kinds of row within
    // it, told apart by BandID: by default 1 is the goods line and 2 is the consumption tax row. A
    // row of the data document names one of these numbers.
    x += QStringLiteral("<BandGr><Band><Name>bndPageHeader</Name><SizeHeight>30.0</SizeHeight></Band>"
                        "<Band><Name>bndDetail</Name><SizeHeight>8.0</SizeHeight></Band>"
                        "<Band><Name>bndPageFooter</Name><SizeHeight>20.0</SizeHeight></Band>"
                        "<DetailBandGr>%1</DetailBandGr></BandGr>")
             .arg(DetailBands);
    // The controls come as one mixed list, but the layout wants shapes and labels in separate
    // groups. They are gathered in two strings and written after the loop, so the order within
    // each group is kept.
    QString labels, shapes;
    for (const TLayoutCtl& c : Controls) {
        QString e = QStringLiteral("<%1><Name>%2</Name>").arg(c.Kind, c.Name);
        if (!c.Parent.isEmpty())
            e += QStringLiteral("<Parent>%1</Parent>").arg(c.Parent);
        // A null QString writes an element without content, as in "<FontID/>", while other texts
        // are escaped and put between tags. The font test uses the null form for its row with an
        // empty id. The arg call with several arguments fills its places in one pass, so a "%1"
        // inside a value would not be taken for a place.
        for (const auto& p : c.Props)
            e += p.second.isNull() ? QStringLiteral("<%1/>").arg(p.first)
                                   : QStringLiteral("<%1>%2</%1>").arg(p.first, LayoutEsc(p.second));
        e += QStringLiteral("</%1>").arg(c.Kind);
        (c.Kind == QLatin1String("Shape") ? shapes : labels) += e;
    }
    x += QStringLiteral("<ShapeGr>%1</ShapeGr><LabelGr>%2</LabelGr></Layout>").arg(shapes, labels);
    return x.toUtf8();
}

// X and Y are millimetres inside the parent band, and the box is fixed at 60 by 6 mm.
// QString::number writes a point in any locale, which the layout reader needs. More goes in after
// the defaults, so a property given there follows the default of the same name and does not
// replace it.
TLayoutCtl LayoutLbl(const QString& Name, const QString& Parent, double X, double Y, const QString& DataName,
         QList<QPair<QString, QString>> More = {})
{
    TLayoutCtl c{QStringLiteral("Label"), Name, Parent, {}};
    c.Props = {{QStringLiteral("SizeLeft"), QString::number(X)},
               {QStringLiteral("SizeTop"), QString::number(Y)},
               {QStringLiteral("SizeWidth"), QStringLiteral("60.0")},
               {QStringLiteral("SizeHeight"), QStringLiteral("6.0")},
               {QStringLiteral("FontID"), QStringLiteral("0")}};
    // A label without a data name prints a fixed caption, such as the receipt box "lbJuryo". The
    // element is left out for it.
    if (!DataName.isEmpty())
        c.Props << qMakePair(QStringLiteral("DataName"), DataName);
    c.Props << More;
    return c;
}

// The delivery-note layout of the tests: customer, title, pages, the line
// and the tax row.
QList<TLayoutCtl> NoteControls()
{
    // Labels of the two row kinds share places: lbGoods and lbCmtxTitle both stand at 0, lbGak and
    // lbCmtx both at 130. Just the BandID keeps them apart, so a renderer that ignored it would
    // print them over each other. The "%s%%" of lbRit turns the value 10 into "10%".
    return {
        LayoutLbl(QStringLiteral("lbTitle"), QStringLiteral("rbPageHeader"), 70, 2, QStringLiteral("DV_TITLE"),
            {{QStringLiteral("FontID"), QStringLiteral("1")}}),
        LayoutLbl(QStringLiteral("lbCstm"), QStringLiteral("rbPageHeader"), 0, 12, QStringLiteral("DV_CSTM_NM"),
            {{QStringLiteral("EditStyle"), QStringLiteral("%s 御中")}}),
        LayoutLbl(QStringLiteral("lbDate"), QStringLiteral("rbPageHeader"), 120, 12, QStringLiteral("UD_TRD_YMD"),
            {{QStringLiteral("DataType"), QStringLiteral("Date")},
             {QStringLiteral("DataFormat"), QStringLiteral("yyyy/mm/dd")}}),
        LayoutLbl(QStringLiteral("lbPage"), QStringLiteral("rbPageHeader"), 120, 20, QStringLiteral("NOW_PAGE"),
            {{QStringLiteral("EditStyle"), QStringLiteral("頁%s")}}),
        LayoutLbl(QStringLiteral("lbTotal"), QStringLiteral("rbPageHeader"), 150, 20, QStringLiteral("TOTAL_PAGE"),
            {{QStringLiteral("EditStyle"), QStringLiteral("全%s頁")}}),
        LayoutLbl(QStringLiteral("lbGoods"), QStringLiteral("rbDetail"), 0, 1, QStringLiteral("UM_GOODS_NM"),
            {{QStringLiteral("BandID"), QStringLiteral("1")}}),
        LayoutLbl(QStringLiteral("lbSu"), QStringLiteral("rbDetail"), 70, 1, QStringLiteral("UM_TRD_SU"),
            {{QStringLiteral("BandID"), QStringLiteral("1")}, {QStringLiteral("EditStyle"), QStringLiteral("%s個")}}),
        LayoutLbl(QStringLiteral("lbRit"), QStringLiteral("rbDetail"), 100, 1, QStringLiteral("UM_CMTX_RITU"),
            {{QStringLiteral("BandID"), QStringLiteral("1")}, {QStringLiteral("EditStyle"), QStringLiteral("%s%%")}}),
        LayoutLbl(QStringLiteral("lbGak"), QStringLiteral("rbDetail"), 130, 1, QStringLiteral("UM_TRD_GAK"),
            {{QStringLiteral("BandID"), QStringLiteral("1")},
             {QStringLiteral("DataType"), QStringLiteral("Numeric")},
             {QStringLiteral("DataFormat"), QStringLiteral("#,##0")},
             {QStringLiteral("Alignment"), QStringLiteral("taRightJustify")}}),
        LayoutLbl(QStringLiteral("lbCmtxTitle"), QStringLiteral("rbDetail"), 0, 1, QStringLiteral("DV_CMTX_TITLE"),
            {{QStringLiteral("BandID"), QStringLiteral("2")}}),
        LayoutLbl(QStringLiteral("lbCmtx"), QStringLiteral("rbDetail"), 130, 1, QStringLiteral("UD_SOTO_CMTX_GAK"),
            {{QStringLiteral("BandID"), QStringLiteral("2")},
             {QStringLiteral("DataType"), QStringLiteral("Numeric")},
             {QStringLiteral("DataFormat"), QStringLiteral("#,##0")}}),
        LayoutLbl(QStringLiteral("lbSlipTotal"), QStringLiteral("rbPageFooter"), 130, 2, QStringLiteral("UD_TRD_GAK"),
            {{QStringLiteral("KndPrt"), QStringLiteral("LAST")},
             {QStringLiteral("DataType"), QStringLiteral("Numeric")},
             {QStringLiteral("DataFormat"), QStringLiteral("合計 #,##0")}}),
        LayoutLbl(QStringLiteral("lbJuryo"), QStringLiteral("rbPageFooter"), 0, 2, QString(),
            {{QStringLiteral("Caption"), QStringLiteral("受領印欄")}, {QStringLiteral("LinkDoc"), QStringLiteral("DOC_JURYO")}}),
        TLayoutCtl{QStringLiteral("Shape"), QStringLiteral("shFrame"), QStringLiteral("rbPageHeader"),
             {{QStringLiteral("SizeLeft"), QStringLiteral("0")}, {QStringLiteral("SizeTop"), QStringLiteral("0.5")},
              {QStringLiteral("SizeWidth"), QStringLiteral("190")}, {QStringLiteral("SizeHeight"), QStringLiteral("28")},
              {QStringLiteral("BrushStyle"), QStringLiteral("bsClear")}}},
    };
}

// This fixture offers two ways to a printed layout. AddLayout stores one in the database for the
// builder and the slip screens to load, while Render takes layout and data straight to the
// renderer without the layout tables. Item, Band and Page nest to make the data: items stand in a
// page or a band, bands in a page, and pages in the PageGr of a Doc.
class LayoutPrint : public NohinFixture {
protected:
    // One number serves two rows: the layout in QB_PRLAYOUT and its note style in QB_DVSTYLE,
    // where it is both the key and the layout it points to. This is why tests can pass the same
    // number for layout and style. CntLines is the number of detail rows on a page.
    void AddLayout(int Seq, const QByteArray& Xml, int CntLines, int IsVrm = 0, int KndPrtOrder = 0)
    {
        // The old row is deleted first, so a number can be stored again within one test, as NoteOf
        // does with 42 in the loop over damaged layouts. Columns changed by an UPDATE are lost
        // when that happens, so such updates must come after AddLayout.
        Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_DOT, "
                            "IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE, CNT_LINES, KND_PRT_ORDER) VALUES (:S, 1, :N, :X, 0, "
                            ":V, 50, 1, :C, :K)"),
             {Seq, QStringLiteral("自作納品書%1").arg(Seq), Xml, IsVrm, CntLines, KndPrtOrder});
        // The four titles differ so that a test can read from a title which copy it is looking at.
        // The set 2 stored here gives two documents with the first two titles. Tests that want all
        // four change Knd_Dlv_Set on the note itself.
        Exec(QStringLiteral("DELETE FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"), {Seq});
        Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, KND_DLV_SET, DLV_TITLE1, "
                            "DLV_TITLE2, DLV_TITLE3, DLV_TITLE4, CMTX_TITLE, IS_PRT_PRC) VALUES (:S, 0, :S2, 2, '納品書', "
                            "'納品書(控)', 'T3', 'T4', '消費税', 1)"),
             {Seq, Seq});
    }
    // Data document pieces.
    static QString Item(const QString& Name, const QString& Prop, const QString& Value)
    {
        // Item("lbSu", "Visible", "0") gives "<lbSu><Visible>0</Visible></lbSu>": the control's
        // name is the tag and the property is its child. The value is not escaped, so it must not
        // contain markup characters.
        return QStringLiteral("<%1><%2>%3</%2></%1>").arg(Name, Prop, Value);
    }
    // Empty Items still make a row, which takes one of the page's CNT_LINES places and has a band
    // number. The chained arg calls are in order here because the number filled in first cannot
    // contain a "%2".
    static QString Band(int Id, const QString& Items)
    {
        return QStringLiteral("<Band><BandID>%1</BandID><DataGr>%2</DataGr></Band>").arg(Id).arg(Items);
    }
    // PageItems set controls for this page alone, as the page number does. Items in the DataGr of
    // the Doc are valid for its pages together, as with the customer's name.
    static QString Page(const QString& PageItems, const QString& Bands)
    {
        return QStringLiteral("<Page><DataGr>%1</DataGr><BandGr>%2</BandGr></Page>").arg(PageItems, Bands);
    }
    // EXPECT is used because ASSERT needs a function returning void. If the text is not
    // well-formed, the failure is reported here and the test goes on with an unusable document, so
    // the first failure in the output is the one to look at.
    static QDomDocument Dom(const QString& Xml)
    {
        QDomDocument d;
        EXPECT_TRUE(bool(d.setContent(Xml)));
        return d;
    }
    // Renders Data through Layout into PdfPath.
    Word Render(const QByteArray& Layout, const QString& Data, std::unique_ptr<TFMQBPrFromDom>& R, int CntLines)
    {
        // The report is handed back through R and stays alive after the print, so a test can look
        // at RowTrace, or at LayoutError after a refusal. A second call replaces the report, and
        // references into the earlier RowTrace must not be used after it.
        R.reset(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        QDomDocument l;
        EXPECT_TRUE(bool(l.setContent(Layout)));
        // 99 is this helper's own mark for a layout that was refused while being built, whatever
        // number DomToLayout gave. It cannot be confused with the 13 of a finished print. The
        // return comes before BeginPdf, so no output has been started that would need ending.
        if (R->DomToLayout(l) != 0)
            return 99;
        TPrtInfoRec p;
        p.CNT_LINES = CntLines;
        p.IS_PRT_OVERLAY = 1;
        p.LAYOUT_NM = QStringLiteral("試験");
        // This turns off the engine's own progress, so here the window tested in
        // PrintingInProgressStandsOverEveryOutputWithoutTheEnginesProgress stands over the output
        // instead.
        R->Dont_ShowProgress();
        BeginPdf();
        const Word w = R->Execute(l, Dom(Data), TQrpInfoRec(), nullptr, p);
        EndPdfOutputState();
        return w;
    }
    // Pages count from 1. The PDF at PdfPath is that of the latest print, so texts needed from an
    // earlier one have to be read before printing again.
    QString PdfText(int Page) { return TestPdfText(PdfPath, Page); }
};

// ---- the renderer ----------------------------------------------------------------------

TEST_F(LayoutPrint, EveryCopyHasCntLinesRowsAndSurplusRowsAreHidden)
{
    // The data has two rows and the page has room for three. Row 1 shows lbGoods and lbSu, row 2
    // hides lbSu by its item, and row 3 exists only because CNT_LINES asks for it. lbSu has no
    // value in row 1 and is still shown, so a control of the row's band is visible unless an item
    // hides it.
    const QByteArray layout = LayoutXml(NoteControls());
    const QString data =
        QStringLiteral("<Data><DocGr><Doc><DataGr>%1</DataGr><PageGr>%2</PageGr></Doc></DocGr></Data>")
            .arg(Item(QStringLiteral("lbCstm"), QStringLiteral("DataValue"), QStringLiteral("月末商事")),
                 Page(Item(QStringLiteral("lbPage"), QStringLiteral("DataValue"), QStringLiteral("1")),
                      Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"), QStringLiteral("りんご")))
                          + Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"), QStringLiteral("みかん"))
                                    + Item(QStringLiteral("lbSu"), QStringLiteral("Visible"), QStringLiteral("0")))));
    std::unique_ptr<TFMQBPrFromDom> R;
    // 13 is the result of a print that went through. ASSERT is needed here and for the sizes
    // below, because the following lines index RowTrace and would read beyond its end after a
    // failed print. RowTrace has one entry for a printed copy, and in it one entry for a row.
    ASSERT_EQ(Render(layout, data, R, 3), 13);
    ASSERT_EQ(R->RowTrace.size(), 1u);
    const auto& rows = R->RowTrace[0];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].BandID, 1);
    EXPECT_TRUE(rows[0].Shown.contains(QStringLiteral("lbGoods")));
    EXPECT_TRUE(rows[0].Shown.contains(QStringLiteral("lbSu")));
    // A data item Visible "0" hides a control of its row only.
    EXPECT_FALSE(rows[1].Shown.contains(QStringLiteral("lbSu")));
    // A surplus row has the band number -1, which belongs to no band of the layout, so no control
    // can match it. It still keeps its height, and the footer stays in the same place on pages
    // with few lines.
    EXPECT_EQ(rows[2].BandID, -1);
    EXPECT_TRUE(rows[2].Shown.isEmpty());
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
    // The text shows both levels of data at work: the customer comes from the items of the
    // document and the page number from those of the page. Each has passed its EditStyle, "%s 御中"
    // and "頁%s".
    const QString t = PdfText(1);
    EXPECT_TRUE(t.contains(QStringLiteral("月末商事 御中"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("りんご")));
    EXPECT_TRUE(t.contains(QStringLiteral("みかん")));
    EXPECT_TRUE(t.contains(QStringLiteral("頁1")));
}

// Without the engine's own progress the window "印刷中" stands over the
// output, printed or previewed into a caller's preview alike, and steps
// aside while the previewed pages are read; with the engine's progress it
// is not shown.
TEST_F(LayoutPrint, PrintingInProgressStandsOverEveryOutputWithoutTheEnginesProgress)
{
    // The window comes and goes while Execute is running, so nothing is left to look at
    // afterwards. A filter on the application sees its Show event and remembers it. The cast to
    // QWidget comes after the dynamic_cast has matched, and false is returned so that the event
    // still reaches its window.
    struct ShowWatch : QObject {
        bool Shown = false;
        bool eventFilter(QObject* O, QEvent* E) override
        {
            if (E->type() == QEvent::Show && dynamic_cast<TFMQBDLGNowPrinting*>(O)
                && static_cast<QWidget*>(O)->windowTitle() == QStringLiteral("印刷中"))
                Shown = true;
            return false;
        }
    };
    // ShowWatch tells whether the window was shown at some time, and this tells whether it is on
    // the screen right now. The preview case needs both: shown during the output but out of the
    // way during reading.
    auto nowPrintingVisible = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TFMQBDLGNowPrinting*>(w) && w->isVisible())
                return true;
        return false;
    };
    const QByteArray layout = LayoutXml(NoteControls());
    const QString data = QStringLiteral("<Data><DocGr><Doc><PageGr>%1</PageGr></Doc></DocGr></Data>")
                             .arg(Page(QString(), Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"),
                                                                QStringLiteral("りんご")))));
    // Shown is the expected result. It follows EngineProgress alone: the first two rows differ in
    // Preview and expect the same.
    struct Case {
        bool Preview, EngineProgress, Shown;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "preview " << c.Preview << " engine " << c.EngineProgress);
        std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        QDomDocument l;
        ASSERT_TRUE(bool(l.setContent(layout)));
        ASSERT_EQ(R->DomToLayout(l), 0);
        TPrtInfoRec p;
        p.CNT_LINES = 2;
        p.IS_PRT_OVERLAY = 1;
        p.LAYOUT_NM = QStringLiteral("試験");
        if (!c.EngineProgress)
            R->Dont_ShowProgress();
        // The filter goes in after the layout has been built, so just the windows of the print
        // itself are watched. It is taken out again before the checks, and the next round begins
        // with a new watch.
        ShowWatch watch;
        qApp->installEventFilter(&watch);
        Word w = 0;
        if (c.Preview) {
            // The caller's preview shows the finished pages until it lets
            // them go.
            TssQRPreview pv;
            // Execute does not come back while the preview holds the pages, so the timer has to
            // act from inside it. It waits for mpFinished, looks for the window, and then takes
            // the printer away from the preview, which ends the wait. Later ticks find no printer
            // and return early, so read stays at 1. If it were 0, the check within the timer would
            // not have run.
            int read = 0;
            QTimer t;
            QObject::connect(&t, &QTimer::timeout, [&] {
                if (!pv.QRPrinter() || pv.QRPrinter()->Status() != mpFinished)
                    return;
                ++read;
                EXPECT_FALSE(nowPrintingVisible()) << "aside while the pages are read";
                pv.SetQRPrinter(nullptr);
            });
            t.start(20);
            TPreviewMark preview;
            w = R->Execute(l, Dom(data), TQrpInfoRec(), &pv, p);
            t.stop();
            EXPECT_EQ(read, 1);
        } else {
            BeginPdf();
            w = R->Execute(l, Dom(data), TQrpInfoRec(), nullptr, p);
            EndPdfOutputState();
        }
        qApp->removeEventFilter(&watch);
        EXPECT_EQ(w, 13);
        EXPECT_EQ(watch.Shown, c.Shown);
    }
}

// A layout printing its drawing in colour takes the shared road of coloured
// overlays (the report monochrome in that colour, its colour change on);
// only the form's drawing imitates the colour. In black neither happens.
TEST_F(LayoutPrint, AColouredDrawingTakesTheSharedColourRoad)
{
    // The recorder lives through both rounds and "calls" is a reference to its list. The list is
    // therefore cleared at the start of a round, or the round in black would count the call of the
    // coloured one.
    OverlayColourCalls overlay;
    QList<OverlayColourCalls::Call>& calls = overlay.Calls;
    const TColor green = TColor(0x00A000);
    const QByteArray layout = LayoutXml(NoteControls());
    const QString data = QStringLiteral("<Data><DocGr><Doc><PageGr>%1</PageGr></Doc></DocGr></Data>")
                             .arg(Page(QString(), Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"),
                                                                QStringLiteral("りんご")))));
    // OVL_COLOR is green in both rounds and only IS_COLOR_OVL changes. The round in black thus
    // shows that the switch decides, and that a colour left in the record has no effect without
    // it.
    for (const bool coloured : {true, false}) {
        SCOPED_TRACE(coloured ? "in colour" : "in black");
        calls.clear();
        std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        QDomDocument l;
        ASSERT_TRUE(bool(l.setContent(layout)));
        ASSERT_EQ(R->DomToLayout(l), 0);
        TPrtInfoRec p;
        p.CNT_LINES = 2;
        p.IS_PRT_OVERLAY = 1;
        p.IS_COLOR_OVL = coloured ? 1 : 0;
        p.OVL_COLOR = int(green);
        BeginPdf();
        const Word w = R->Execute(l, Dom(data), TQrpInfoRec(), nullptr, p);
        EndPdfOutputState();
        EXPECT_EQ(w, 13);
        // This has to be an ASSERT, since calls[0] is read next. One call is expected for the
        // whole print, not one for a page or a control.
        ASSERT_EQ(calls.size(), coloured ? 1 : 0);
        if (coloured) {
            EXPECT_EQ(calls[0].Report, static_cast<TObject*>(R.get()));
            EXPECT_FALSE(calls[0].Printable) << "the layout's own pictures keep their colours";
            EXPECT_EQ(calls[0].Colour, green);
        }
        EXPECT_EQ(R->qimgFormOverlay->ImitateColor, coloured);
    }
}

// Three copies at two to a sheet need two sheets, the second half empty. Printing the same data
// again on a layout without RepeatTimes gives three sheets, so the sharing comes from the layout
// and not from the data.
TEST_F(LayoutPrint, RepeatTimesPutsTwoCopiesOnASheet)
{
    // With two rows a copy is 30 + 2 * 8 + 20 = 66 mm high. The second one begins 140.5 mm below
    // the first, so the two do not touch and both fit into the 297 mm of the sheet.
    const QByteArray layout =
        LayoutXml(NoteControls(), QStringLiteral("<RepeatTimes>2</RepeatTimes><RepeatGap>140.5</RepeatGap>"));
    QString pages;
    for (int p = 1; p <= 3; ++p)
        pages += Page(Item(QStringLiteral("lbPage"), QStringLiteral("DataValue"), QString::number(p)),
                      Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"), QStringLiteral("品%1").arg(p))));
    const QString data = QStringLiteral("<Data><DocGr><Doc><PageGr>%1</PageGr></Doc></DocGr></Data>").arg(pages);
    std::unique_ptr<TFMQBPrFromDom> R;
    ASSERT_EQ(Render(layout, data, R, 2), 13);
    // RowTrace counts copies, not sheets, and so has three entries although the PDF has two pages.
    EXPECT_EQ(R->RowTrace.size(), 3u);
    // Copies 1 and 2 share sheet 1, copy 3 starts sheet 2.
    ASSERT_EQ(TestPdfPages(PdfPath), 2);
    const QString s1 = PdfText(1), s2 = PdfText(2);
    EXPECT_TRUE(s1.contains(QStringLiteral("品1")) && s1.contains(QStringLiteral("品2"))) << s1.toStdString();
    EXPECT_FALSE(s1.contains(QStringLiteral("品3")));
    EXPECT_TRUE(s2.contains(QStringLiteral("品3"))) << s2.toStdString();
    // The second copy starts RepeatGap below the first: a layout with one
    // copy a sheet puts every copy on its own sheet.
    const QByteArray single = LayoutXml(NoteControls());
    ASSERT_EQ(Render(single, data, R, 2), 13);
    EXPECT_EQ(TestPdfPages(PdfPath), 3);
}

// The slip total is given once for the document, so its value is there on both pages. It is the
// KndPrt "LAST" of the label that holds it back on page 1. The format "合計 #,##0" turns 12345 into
// "合計 12,345", so the search on page 1 looks for the grouped digits.
TEST_F(LayoutPrint, PageKindsAndTheDocumentWithoutPages)
{
    const QByteArray layout = LayoutXml(NoteControls());
    // Two pages: the LAST footer label only on page 2.
    const QString two =
        QStringLiteral("<Data><DocGr><Doc><DataGr>%1</DataGr><PageGr>%2%3</PageGr></Doc></DocGr></Data>")
            .arg(Item(QStringLiteral("lbSlipTotal"), QStringLiteral("DataValue"), QStringLiteral("12345")),
                 Page(QString(), Band(1, QString())), Page(QString(), Band(1, QString())));
    std::unique_ptr<TFMQBPrFromDom> R;
    ASSERT_EQ(Render(layout, two, R, 1), 13);
    ASSERT_EQ(TestPdfPages(PdfPath), 2);
    EXPECT_FALSE(PdfText(1).contains(QStringLiteral("12,345")));
    EXPECT_TRUE(PdfText(2).contains(QStringLiteral("合計 12,345"))) << PdfText(2).toStdString();
    // A document without PageGr prints its page-level controls once.
    const QString none = QStringLiteral("<Data><DocGr><Doc><DataGr>%1</DataGr></Doc></DocGr></Data>")
                             .arg(Item(QStringLiteral("lbCstm"), QStringLiteral("DataValue"), QStringLiteral("単票")));
    ASSERT_EQ(Render(layout, none, R, 2), 13);
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
    EXPECT_TRUE(PdfText(1).contains(QStringLiteral("単票 御中")));
}

// The data is one empty document, which a good layout prints without trouble, as the layout with
// edge values further down shows with its 13. A 99 here is therefore caused by the layout and not
// by the data.
TEST_F(LayoutPrint, ABrokenLayoutBuildsNothing)
{
    std::unique_ptr<TFMQBPrFromDom> R;
    const QString data = QStringLiteral("<Data><DocGr><Doc/></DocGr></Data>");
    // Four ways to be refused: a control name used twice, a name that is no identifier, a name the
    // report's own skeleton already uses for a band, and a number with a comma. In the last one a
    // valid SizeTop of 0 stands before the "1,5", so a good value earlier in the element does not
    // save a bad one after it.
    QList<TLayoutCtl> dup = NoteControls();
    dup << LayoutLbl(QStringLiteral("lbTitle"), QString(), 0, 0, QString());
    QList<TLayoutCtl> badName = {LayoutLbl(QStringLiteral("9lb"), QString(), 0, 0, QString())};
    QList<TLayoutCtl> skeleton = {LayoutLbl(QStringLiteral("bndDetail"), QString(), 0, 0, QString())};
    QList<TLayoutCtl> badNumber = {LayoutLbl(QStringLiteral("lb"), QString(), 0, 0, QString(),
                                 {{QStringLiteral("SizeTop"), QStringLiteral("1,5")}})};
    for (const QList<TLayoutCtl>& l : {dup, badName, skeleton, badNumber})
        EXPECT_EQ(Render(LayoutXml(l), data, R, 1), 99);
    // Measures no sheet has, which the report's pixel arithmetic cannot
    // hold: refused with the element named.
    const struct {
        // From must be a fragment that LayoutXml writes, and Element is the name that has to
        // appear in the error. Some rows swap SizeWidth or SizeLeft for Width or Left, so both
        // spellings of a measure are tried. The values lie where narrowing goes wrong: 4294967296
        // is 2 to the power of 32 and would become 0 if cut to 32 bits.
        const char* From;
        const char* To;
        const char* Element;
    } measures[] = {
        {"<RightMargin>10.0</RightMargin>", "<RightMargin>4294967296</RightMargin>", "RightMargin"},
        {"<LeftMargin>10.0</LeftMargin>", "<LeftMargin>-1</LeftMargin>", "LeftMargin"},
        {"<Length>297.0</Length>", "<Length>1e300</Length>", "Length"},
        {"<Width>210.0</Width>", "<Width>-210</Width>", "Width"},
        {"<TopMargin>10.0</TopMargin>", "<TopMargin>10001</TopMargin>", "TopMargin"},
        {"<SizeHeight>30.0</SizeHeight>", "<SizeHeight>99999999</SizeHeight>", "SizeHeight"},
        {"<SizeWidth>190</SizeWidth>", "<Width>-2147483648</Width>", "Width"},
        {"<SizeLeft>0</SizeLeft>", "<Left>2147483647</Left>", "Left"},
        {"<SizeTop>0.5</SizeTop>", "<SizeTop>-1e9</SizeTop>", "SizeTop"},
        {"<BrushStyle>bsClear</BrushStyle>", "<PenWidth>2147483647</PenWidth>", "PenWidth"},
        {"<Size>16</Size>", "<Size>2147483647</Size>", "Size"},
    };
    for (const auto& m : measures) {
        QByteArray bad = LayoutXml(NoteControls());
        // If the fragment were missing, the replacement would do nothing and the row would test an
        // undamaged layout. The check names the fragment instead. The replacement changes each
        // match: "<SizeLeft>0</SizeLeft>", for one, stands in several labels as well as in the
        // frame.
        ASSERT_TRUE(bad.contains(m.From)) << m.From;
        bad.replace(m.From, m.To);
        EXPECT_EQ(Render(bad, data, R, 1), 99) << m.To;
        // Render left the refused report in R, so its reason can still be read. Checking the
        // element's name makes sure that the layout was refused for the damage of this row and not
        // for something else in it.
        EXPECT_TRUE(R->LayoutError().contains(QLatin1String(m.Element))) << R->LayoutError().toStdString();
    }
    // The bounds themselves are measures a layout may hold.
    QByteArray edge = LayoutXml(NoteControls());
    // A margin may go down to 0, while the table above has -1 refused. The position of a control
    // may be negative, here -5 mm, which puts its edge outside the band.
    edge.replace("<RightMargin>10.0</RightMargin>", "<RightMargin>0</RightMargin>");
    edge.replace("<SizeLeft>0</SizeLeft>", "<SizeLeft>-5</SizeLeft>");
    EXPECT_EQ(Render(edge, data, R, 1), 13);
    // A band the skeleton does not have.
    QByteArray x = LayoutXml(NoteControls());
    x.replace("<Name>bndDetail</Name>", "<Name>bndSummary</Name>");
    EXPECT_EQ(Render(x, data, R, 1), 99);
}

// A label takes its font by position among the layout's fonts, and its
// own "FontColor" lies over that font's colour wherever it stands among the
// label's elements; a font the layout lacks refuses the layout.
TEST_F(LayoutPrint, LabelFontsByPositionAndTheLabelsOwnTextColour)
{
    using P = QList<QPair<QString, QString>>;
    // The last property of a row is the one that a refusal has to name, because the check below
    // compares Props.back() with these two names. A new row that expects a refusal must therefore
    // put its faulty element last.
    const QString id = QStringLiteral("FontID"), colour = QStringLiteral("FontColor");
    const struct {
        const char* What;
        bool NoFonts;
        P Props;
        bool Built;
        const char* FontName;
        TColor Colour; // -1: not looked at
    } cases[] = {
        {"font 1 with its colour", false, {{id, QStringLiteral("1")}}, true, "ＭＳ 明朝", 255},
        {"the label's colour over font 1", false, {{id, QStringLiteral("1")}, {colour, QStringLiteral("32768")}}, true,
         "ＭＳ 明朝", 32768},
        {"the label's colour before the font", false, {{colour, QStringLiteral("32768")}, {id, QStringLiteral("1")}},
         true, "ＭＳ 明朝", 32768},
        {"the label's colour over font 0", false, {{id, QStringLiteral("0")}, {colour, QStringLiteral("16711680")}},
         true, "ＭＳ ゴシック", 16711680},
        {"an empty id is font 0", false, {{id, QString()}}, true, "ＭＳ ゴシック", -1},
        {"one past the last font", false, {{id, QStringLiteral("2")}}, false, "", -1},
        {"a negative id", false, {{id, QStringLiteral("-1")}}, false, "", -1},
        {"an id far out", false, {{id, QStringLiteral("2147483647")}}, false, "", -1},
        {"font 0 of a layout without fonts", true, {{id, QStringLiteral("0")}}, false, "", -1},
        {"a colour that is no number", false, {{id, QStringLiteral("0")}, {colour, QStringLiteral("赤")}}, false, "",
         -1},
    };
    for (const auto& k : cases) {
        // The label is written out here and not made by LayoutLbl, which would put a FontID 0 in
        // front of the properties under test. The cases depend on whether the font or the colour
        // comes first, and the extra element would change that.
        TLayoutCtl lb{QStringLiteral("Label"), QStringLiteral("lb"), QStringLiteral("rbPageHeader"),
                      {{QStringLiteral("SizeLeft"), QStringLiteral("0")}, {QStringLiteral("SizeTop"), QStringLiteral("0")},
                       {QStringLiteral("SizeWidth"), QStringLiteral("60")},
                       {QStringLiteral("SizeHeight"), QStringLiteral("6")},
                       {QStringLiteral("Caption"), QStringLiteral("見出し")}}};
        lb.Props << k.Props;
        QByteArray x = LayoutXml({lb});
        // Font 1 gets a colour of its own, 255, which differs from the 32768 of the labels. A
        // label that sets no colour must show 255 and one that does must show 32768, so it is
        // clear which of the two was used.
        x.replace("<Size>16</Size><Bold>1</Bold>", "<Size>16</Size><FontColor>255</FontColor><Bold>1</Bold>");
        ASSERT_TRUE(x.contains("<FontColor>255</FontColor>")) << k.What;
        if (k.NoFonts) {
            // The cut runs from the opening tag to the end of the closing one, and an empty group
            // is put in its place. Without fonts the id 0 is out of range as well, although it is
            // the one that an empty id stands for.
            const int from = x.indexOf("<FontGr>"), to = x.indexOf("</FontGr>") + int(qstrlen("</FontGr>"));
            x.replace(from, to - from, "<FontGr></FontGr>");
        }
        // From here to the end of the loop body P is the report and hides the type alias P
        // declared at the top of the test.
        std::unique_ptr<TFMQBPrFromDom> P(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        QDomDocument l;
        ASSERT_TRUE(bool(l.setContent(x))) << k.What;
        const Word w = P->DomToLayout(l);
        if (!k.Built) {
            // DomToLayout gives 0 for a layout that was built and 3 for one it refuses. The
            // refused rows stop here, since there is no label to look at.
            EXPECT_EQ(w, 3) << k.What;
            // Refused whole: the reason names the element, no control is left.
            EXPECT_TRUE(P->LayoutError().contains(k.Props.back().first == colour ? colour : id))
                << k.What << ": " << P->LayoutError().toStdString();
            continue;
        }
        ASSERT_EQ(w, 0) << k.What << ": " << P->LayoutError().toStdString();
        auto* c = dynamic_cast<TssQRCustomLabel*>(P->ControlByName(QStringLiteral("lb")));
        ASSERT_NE(c, nullptr) << k.What;
        EXPECT_EQ(c->Font().Name, QString::fromUtf8(k.FontName)) << k.What;
        if (k.Colour >= 0) {
            EXPECT_EQ(c->Font().Color, k.Colour) << k.What;
        }
        // Both the label's colour and the font's style end up in the same Font of the control.
        // This makes sure that setting the colour does not wipe out the bold of font 1.
        if (QString::fromUtf8(k.FontName) == QStringLiteral("ＭＳ 明朝")) {
            EXPECT_TRUE(c->Font().Style.Contains(fsBold)) << k.What << ": the font's style is kept";
        }
    }
}

// What the printing makes of texts a layout may hold in place of the usual
// ones: a number or date that does not convert prints nothing, a band
// height of 0 leaves the band as it stands, a fill not among the known
// patterns prints solid while an absent one prints none.
TEST_F(LayoutPrint, TextsOutsideTheirFormsReadAsThePrintingsOwn)
{
    using P = QList<QPair<QString, QString>>;
    // This must match the header band of LayoutXml letter for letter, because the band rows
    // replace it whole. The ASSERT before the replacement catches a difference.
    const QByteArray header = "<Band><Name>bndPageHeader</Name><SizeHeight>30.0</SizeHeight></Band>";
    // Heights are compared in tenths of a millimetre: 25.5 mm is 255. A "Height" element is in
    // pixels and is converted with this factor, so 113 pixels are expected as 113 * px. A
    // SizeHeight above 0 that follows wins, so 12 mm after the pixels gives 120.
    const double px = LayoutFormat::kNativePerPixel;
    // The kind decides where the text of a row goes and which check follows. For kValue it is set
    // on a label after the layout is built, while for kBand and kFill it becomes part of the
    // layout before that.
    enum TKind { kValue, kBand, kFill };
    const struct {
        const char* What;
        TKind Kind;
        const char* Label; // kValue: the label given the data value
        const char16_t* Text; // the data value, the header band's children, the fill (null: absent)
        const char16_t* Printed;
        double Height; // tenths of a millimetre
        TBrushStyle Fill;
    } cases[] = {
        {"an amount", kValue, "lbGak", u"12345", u"12,345", 0, {}},
        {"a negative amount", kValue, "lbGak", u"-1234", u"-1,234", 0, {}},
        {"an amount with a letter", kValue, "lbGak", u"12a", u"", 0, {}},
        {"an amount that is a mark", kValue, "lbGak", u"＊", u"", 0, {}},
        {"an amount in words", kValue, "lbGak", u"未定", u"", 0, {}},
        {"a date", kValue, "lbYmd", u"20240131", u"2024/01/31", 0, {}},
        {"a date with a letter", kValue, "lbYmd", u"2024013x", u"", 0, {}},
        {"a height in mm", kBand, nullptr, u"<SizeHeight>25.5</SizeHeight>", nullptr, 255, {}},
        {"pixels, then 0 mm", kBand, nullptr, u"<Height>113</Height><SizeHeight>0</SizeHeight>", nullptr, 113 * px, {}},
        {"pixels, then 0.00 mm", kBand, nullptr, u"<Height>113</Height><SizeHeight>0.00</SizeHeight>", nullptr,
         113 * px, {}},
        {"pixels, then 12 mm", kBand, nullptr, u"<Height>113</Height><SizeHeight>12</SizeHeight>", nullptr, 120, {}},
        {"only 0 mm", kBand, nullptr, u"<SizeHeight>0</SizeHeight>", nullptr, 0, {}},
        {"0 mm after a band of 30 mm", kBand, nullptr,
         u"<SizeHeight>30</SizeHeight></Band><Band><Name>bndPageHeader</Name><SizeHeight>0</SizeHeight>", nullptr,
         300, {}},
        {"no fill given", kFill, nullptr, nullptr, nullptr, 0, TBrushStyle::bsClear},
        {"a cross fill", kFill, nullptr, u"bsCross", nullptr, 0, TBrushStyle::bsCross},
        {"a diagonal cross", kFill, nullptr, u"bsDiagCross", nullptr, 0, TBrushStyle::bsDiagCross},
        {"no fill named", kFill, nullptr, u"bsClear", nullptr, 0, TBrushStyle::bsClear},
        {"a misspelt fill", kFill, nullptr, u"bsCros", nullptr, 0, TBrushStyle::bsSolid},
        {"a fill in other case", kFill, nullptr, u"BSCROSS", nullptr, 0, TBrushStyle::bsSolid},
        {"an empty fill", kFill, nullptr, u"", nullptr, 0, TBrushStyle::bsSolid},
    };
    for (const auto& k : cases) {
        // A null text and an empty one are different cases for the fill. With null no BrushStyle
        // is written and the shape stays clear. With u"" an empty BrushStyle is written, which is
        // not a known pattern and so prints solid.
        const QString text = k.Text ? QString::fromUtf16(k.Text) : QString();
        P shape = {{QStringLiteral("SizeLeft"), QStringLiteral("0")}, {QStringLiteral("SizeTop"), QStringLiteral("0")},
                   {QStringLiteral("SizeWidth"), QStringLiteral("190")}, {QStringLiteral("SizeHeight"), QStringLiteral("28")}};
        if (k.Kind == kFill && k.Text)
            shape << qMakePair(QStringLiteral("BrushStyle"), text);
        const QList<TLayoutCtl> controls = {
            LayoutLbl(QStringLiteral("lbGak"), QStringLiteral("rbPageHeader"), 130, 1, QStringLiteral("UD_TRD_GAK"),
                      {{QStringLiteral("DataType"), QStringLiteral("Numeric")},
                       {QStringLiteral("DataFormat"), QStringLiteral("#,##0")}}),
            LayoutLbl(QStringLiteral("lbYmd"), QStringLiteral("rbPageHeader"), 0, 1, QStringLiteral("UD_TRD_YMD"),
                      {{QStringLiteral("DataType"), QStringLiteral("Date")},
                       {QStringLiteral("DataFormat"), QStringLiteral("yyyy/mm/dd")}}),
            TLayoutCtl{QStringLiteral("Shape"), QStringLiteral("shFrame"), QStringLiteral("rbPageHeader"), shape},
        };
        QByteArray x = LayoutXml(controls);
        if (k.Kind == kBand) {
            ASSERT_TRUE(x.contains(header)) << k.What;
            // The text lies between the name of the band and its closing tag. The row with two
            // bands makes use of this: its text closes the first band and opens another of the
            // same name, which the tag added here then closes. The 30 mm of the first band must
            // survive the 0 of the second.
            x.replace(header, "<Band><Name>bndPageHeader</Name>" + text.toUtf8() + "</Band>");
        }
        std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        QDomDocument l;
        ASSERT_TRUE(bool(l.setContent(x))) << k.What;
        ASSERT_EQ(R->DomToLayout(l), 0) << k.What << ": " << R->LayoutError().toStdString();
        switch (k.Kind) {
        case kValue: {
            auto* c = dynamic_cast<TssQRCustomLabel*>(R->ControlByName(QLatin1String(k.Label)));
            ASSERT_NE(c, nullptr) << k.What;
            // The data document sets the value as the printing does.
            R->ApplyProperty(c, QStringLiteral("DataValue"), text);
            EXPECT_EQ(c->Caption(), QString::fromUtf16(k.Printed)) << k.What;
            break;
        }
        case kBand:
            // Pixel heights are fractions of a tenth of a millimetre after conversion, so they are
            // compared with a small tolerance. bndDetail has 8.0 mm in the layout and must stay at
            // 80 whatever was done to the header.
            EXPECT_NEAR(R->bndPageHeader->NativeHeight(), k.Height, 0.01) << k.What;
            // The other bands keep the heights the layout gives them.
            EXPECT_NEAR(R->bndDetail->NativeHeight(), 80, 0.01) << k.What;
            break;
        case kFill: {
            auto* s = dynamic_cast<TssQRShape*>(R->ControlByName(QStringLiteral("shFrame")));
            ASSERT_NE(s, nullptr) << k.What;
            EXPECT_EQ(int(s->Brush().Style()), int(k.Fill)) << k.What;
            // The pen and the figure are the printing's own either way.
            EXPECT_EQ(int(s->Pen().Style()), int(TPenStyle::psSolid)) << k.What;
            break;
        }
        }
    }
}

// The text nodes below Node.
void LayoutTexts(const QDomNode& Node, QList<QDomText>& Texts)
{
    // The texts are gathered depth first and in document order. A QDomText is a handle on the node
    // in its document and not a copy, so changing a text taken from the list changes the document
    // itself. DamageLayoutValues depends on this.
    for (QDomNode c = Node.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isText())
            Texts << c.toText();
        else
            LayoutTexts(c, Texts);
    }
}

// Damage that mostly keeps a layout XML readable, so that the damage
// reaches the layout's values: one to three values damaged, now and then
// bytes as well.
QByteArray DamageLayoutValues(ReaderMutator& M, const QByteArray& Xml)
{
    // The values can only be reached when the XML can be read. Otherwise the bytes are damaged as
    // they are, so a copy is returned in both cases.
    QDomDocument d;
    if (!d.setContent(Xml))
        return M.Mutate(Xml);
    QList<QDomText> texts;
    LayoutTexts(d, texts);
    // The same text may be drawn more than once, and then its damage adds up. The list stays valid
    // meanwhile, because setData changes the content of a node and does not replace the node. A
    // document without texts skips the loop.
    const int n = 1 + M.Below(3);
    for (int i = 0; i < n && !texts.isEmpty(); ++i) {
        QDomText t = texts.at(M.Below(int(texts.size())));
        t.setData(M.MutateValue(t.data()));
    }
    // An indent of -1 writes the XML without added line breaks or spaces, so the result differs
    // from the input in the damaged values and not in white space between the elements.
    const QByteArray out = d.toByteArray(-1);
    // About one copy in eight is damaged in its bytes as well, which can break tags. A higher
    // share would leave fewer layouts readable, and the count at the end of the test below needs
    // many that still print.
    return M.Below(8) == 0 ? M.Mutate(out) : out;
}

// Damaged copies of a layout (see support/ReaderMutation.h): built and
// printed, or refused with the layout's error; never a crash, an overflow
// or a hang.
TEST_F(LayoutPrint, DamagedLayoutsAreBuiltOrRefused)
{
    // The two rows use band 1 and band 2, so the controls of both row kinds are filled. The data
    // is the same for the three seeds, although the third has no control for most of its items.
    const QString data =
        QStringLiteral("<Data><DocGr><Doc><DataGr>%1</DataGr><PageGr>%2</PageGr></Doc></DocGr></Data>")
            .arg(Item(QStringLiteral("lbCstm"), QStringLiteral("DataValue"), QStringLiteral("月末商事")),
                 Page(Item(QStringLiteral("lbPage"), QStringLiteral("DataValue"), QStringLiteral("1")),
                      Band(1, Item(QStringLiteral("lbGoods"), QStringLiteral("DataValue"), QStringLiteral("りんご")))
                          + Band(2, Item(QStringLiteral("lbCmtx"), QStringLiteral("DataValue"), QStringLiteral("8")))));
    // The seeds reach different parts of the layout reader: the usual note layout, the same with
    // two copies on a sheet and a start position, and a small one whose shape has pixel measures,
    // rounded corners, a pen width and a label with a pitch.
    const std::vector<QByteArray> seeds = {
        LayoutXml(NoteControls()),
        LayoutXml(NoteControls(), QStringLiteral("<RepeatTimes>2</RepeatTimes><RepeatGap>140.5</RepeatGap>"
                                                 "<PrtStrtTop>2</PrtStrtTop>")),
        LayoutXml({TLayoutCtl{QStringLiteral("Shape"), QStringLiteral("shLine"), QStringLiteral("rbDetail"),
                              {{QStringLiteral("Left"), QStringLiteral("4")}, {QStringLiteral("Top"), QStringLiteral("2")},
                               {QStringLiteral("Width"), QStringLiteral("600")}, {QStringLiteral("Height"), QStringLiteral("20")},
                               {QStringLiteral("Shape"), QStringLiteral("qrsRoundRect")},
                               {QStringLiteral("ShapeOptionsAngle"), QStringLiteral("12")},
                               {QStringLiteral("PenWidth"), QStringLiteral("3")}, {QStringLiteral("BandID"), QStringLiteral("1")}}},
                   LayoutLbl(QStringLiteral("lbGoods"), QStringLiteral("rbDetail"), 0, 1, QStringLiteral("UM_GOODS_NM"),
                             {{QStringLiteral("BandID"), QStringLiteral("1")}, {QStringLiteral("Pitch"), QStringLiteral("2")}})}),
    };
    int printed = 0;
    RunReaderMutations("designed layout", seeds, 200, 65001, DamageLayoutValues, [&](const QByteArray& Bytes) {
        QDomDocument l;
        // Damage that leaves no readable XML says nothing about the layout reader, so such a copy
        // is passed over and is not counted as printed.
        if (!l.setContent(Bytes))
            return;
        std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        if (R->DomToLayout(l) != 0) {
            // A refusal has to come with its reason, because that text is what the builder shows
            // to the user.
            EXPECT_FALSE(R->LayoutError().isEmpty());
            return;
        }
        TPrtInfoRec p;
        p.CNT_LINES = 3;
        p.LAYOUT_NM = QStringLiteral("試験");
        R->Dont_ShowProgress();
        BeginPdf();
        // The comparison adds 1 for a finished print and 0 otherwise. Other results are not
        // failures here: what matters for a damaged layout is that Execute comes back.
        printed += R->Execute(l, Dom(data), TQrpInfoRec(), nullptr, p) == 13;
        EndPdfOutputState();
    });
    // The damage is in the values: many damaged layouts still print, so
    // the damage reaches the report itself.
    EXPECT_GT(printed, 50);
}

// The page, the overlay drawn over it and the bands take the layout's
// paper and orientation; measures count only for a custom paper, and a
// paper the printing does not name keeps the skeleton's A4.
TEST_F(LayoutPrint, ThePageAndItsOverlayTakeTheLayoutsPaper)
{
    struct Case {
        // The fragment takes the place of the A4 portrait pair in the layout. LengthMm is the
        // height of the sheet as it lies, so landscape swaps the two measures: A4 is 297 by 210
        // upright and 210 by 297 on its side.
        const char* Qrep;
        TssQRPaperSize Paper;
        double LengthMm, WidthMm;
    };
    const Case cases[] = {
        {"<PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>", TssQRPaperSize::A4, 297, 210},
        {"<PaperSize>A4</PaperSize><Orientation>poLandscape</Orientation>", TssQRPaperSize::A4, 210, 297},
        {"<PaperSize>A5</PaperSize><Orientation>poPortrait</Orientation>", TssQRPaperSize::A5, 210, 148},
        {"<PaperSize>B5</PaperSize><Orientation>poPortrait</Orientation>", TssQRPaperSize::B5, 257, 182},
        {"<PaperSize>B4</PaperSize><Orientation>poLandscape</Orientation>", TssQRPaperSize::B4, 257, 364},
        // The orientation may come before the paper.
        {"<Orientation>poLandscape</Orientation><PaperSize>A5</PaperSize>", TssQRPaperSize::A5, 148, 210},
        // Measures of a standard paper are not the page's.
        {"<PaperSize>B5</PaperSize><Orientation>poPortrait</Orientation><Length>100</Length><Width>80</Width>",
         TssQRPaperSize::B5, 257, 182},
        {"<PaperSize>Custom</PaperSize><Length>120.5</Length><Width>90</Width><Orientation>poPortrait</Orientation>",
         TssQRPaperSize::Custom, 120.5, 90},
        // The designer writes "Default" for a paper it did not know.
        {"<PaperSize>Default</PaperSize><Orientation>poPortrait</Orientation>", TssQRPaperSize::A4, 297, 210},
        {"<PaperSize>Default</PaperSize><Orientation>poLandscape</Orientation>", TssQRPaperSize::A4, 210, 297},
        {"<PaperSize>Postcard</PaperSize><Orientation>poPortrait</Orientation>", TssQRPaperSize::A4, 297, 210},
    };
    const QString a4 = QStringLiteral("<PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Qrep);
        QString x = QString::fromUtf8(LayoutXml(NoteControls()));
        ASSERT_TRUE(x.contains(a4));
        // The measures of the standard layout are taken out before the new fragment goes in.
        // Otherwise the custom paper of 120.5 by 90 mm would be followed by 297 by 210, and it
        // would not be clear which pair was used.
        x.replace(QStringLiteral("<Length>297.0</Length><Width>210.0</Width>"), QString());
        x.replace(a4, QString::fromLatin1(c.Qrep));
        QDomDocument l;
        ASSERT_TRUE(bool(l.setContent(x)));
        std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
        ASSERT_EQ(R->DomToLayout(l), 0);
        const TssQRPage* pg = R->qrpBase->Page();
        EXPECT_EQ(pg->PaperSize(), c.Paper);
        // Native values are tenths of a millimetre, so A4 gives 2970 and 2100. The indexes are not
        // the same for the two objects: the length is value 1 of the page but value 0 of the
        // overlay's size, while the width is value 3 in both.
        EXPECT_DOUBLE_EQ(pg->NativeValue(1), c.LengthMm * 10);
        EXPECT_DOUBLE_EQ(pg->NativeValue(3), c.WidthMm * 10);
        EXPECT_DOUBLE_EQ(R->qimgFormOverlay->Size()->NativeValue(0), c.LengthMm * 10);
        EXPECT_DOUBLE_EQ(R->qimgFormOverlay->Size()->NativeValue(3), c.WidthMm * 10);
        // Left and right margins of 10 mm each; the band's width goes
        // through whole screen pixels.
        EXPECT_NEAR(R->bndDetail->NativeWidth(), (c.WidthMm - 20) * 10, 5);
    }
}

TEST_F(LayoutPrint, AnImagePrintsTheOverlayItNamesWhenTheFileExists)
{
    // The folder's path ends with its separator, since file names are joined to it directly below.
    // The check makes sure that it lies under the user's data folder.
    const QString folder = TfmQBMkDataDom::OverlayFolder();
    EXPECT_TRUE(folder.startsWith(QDir::cleanPath(UserDataFolder()))) << folder.toStdString();
    // A full path is taken as it stands; a bare name is looked for in the
    // job's own overlay folder; a name of no file prints nothing.
    const QString outside = FDir.filePath(QStringLiteral("x.emf"));
    // Two files of the same name are made, one outside and one in the overlay folder. The path
    // that comes back then tells which of them was taken: a bare "x.emf" must give the inner one.
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QFile inside(folder + QStringLiteral("x.emf"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("x");
    inside.close();
    std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
    auto* img = new TssQRImage(R.get());
    img->SetParent(R->qrpBase);
    // Named is what the layout says and Printed is the path the image should hold. A name without
    // a file gives an empty path, and so does a folder, which exists but is not a file. Paths are
    // compared in their cleaned form.
    const struct {
        const char* Name;
        QString Named;
        QString Printed;
    } cases[] = {
        {"a full path elsewhere", outside, QDir::cleanPath(outside)},
        {"a bare name", QStringLiteral("x.emf"), QDir::cleanPath(folder + QStringLiteral("x.emf"))},
        {"a full path of no file", FDir.filePath(QStringLiteral("none.emf")), QString()},
        {"a bare name of no file", QStringLiteral("none.emf"), QString()},
        {"a folder", FDir.path(), QString()},
        {"nothing", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        R->ApplyProperty(img, QStringLiteral("MonochromePrintOverlay"), c.Named);
        EXPECT_EQ(img->MonochromePrintOverlay(), c.Printed);
        R->ApplyProperty(img, QStringLiteral("ColorPrintOverlay"), c.Named);
        EXPECT_EQ(img->ColorPrintOverlay(), c.Printed);
    }
    // The overlay folder is not part of this test's own directory, so the file made there is
    // removed by hand.
    QFile::remove(folder + QStringLiteral("x.emf"));
    // Loading a layout for pre-printed paper deletes an older overlay file.
    QFile old(TfmQBMkDataDom::OverlayFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    AddLayout(40, LayoutXml(NoteControls()), 10);
    // The layout has overlay data from the start, so the two calls below differ just in
    // F_IS_PRT_OVERLAY. With 0 the old file goes away and no new one is written, and with 1 the
    // data is written to it. The other fields of the style are loaded either way.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET FORM_OVERLAY = :O, POSITION_X = 15 WHERE LAYOUT_SEQ = 40"),
         {QByteArray("overlay")});
    TfmQBMkDataDom B;
    TPrtInfoRec P;
    B.F_IS_PRT_OVERLAY = 0;
    B.GetPrtStyle(40, true, P);
    EXPECT_FALSE(QFile::exists(TfmQBMkDataDom::OverlayFile()));
    EXPECT_EQ(P.CNT_LINES, 10);
    EXPECT_EQ(P.LAYOUT_NM, QStringLiteral("自作納品書40"));
    B.F_IS_PRT_OVERLAY = 1;
    B.GetPrtStyle(40, true, P);
    EXPECT_TRUE(QFile::exists(TfmQBMkDataDom::OverlayFile()));
    // A number without a layout raises, so a caller cannot go on with the style left over from the
    // call before.
    EXPECT_THROW(B.GetPrtStyle(4040, true, P), Exception);
}

// An empty value makes an element without a text child, and a value is read back through its
// parent element. Asking for "Full" a second time finds the one that is there, so the count stays
// at 1. Copying gives an element with the tag of its source, and a null source gives a null
// element, which a caller can test for.
TEST_F(LayoutPrint, DomHelpers)
{
    QDomDocument d;
    QDomElement root = d.createElement(QStringLiteral("Data"));
    d.appendChild(root);
    QDomElement e = TfmQBMkDataDom::CreateNodeProperty(d, root, QString(), QStringLiteral("Empty"));
    EXPECT_FALSE(e.hasChildNodes());
    TfmQBMkDataDom::CreateNodeProperty(d, root, QStringLiteral("v"), QStringLiteral("Full"));
    EXPECT_EQ(TfmQBMkDataDom::GetNodeValueOfChildNode(root.firstChildElement(QStringLiteral("Full"))), QStringLiteral("v"));
    const QDomElement c = TfmQBMkDataDom::FindOrCreateChild(d, root, QStringLiteral("Full"));
    EXPECT_EQ(root.elementsByTagName(QStringLiteral("Full")).count(), 1);
    QDomElement copy = TfmQBMkDataDom::CopyElementTree(d, e, c);
    EXPECT_EQ(copy.tagName(), QStringLiteral("Full"));
    EXPECT_TRUE(TfmQBMkDataDom::CopyElementTree(d, e, QDomNode()).isNull());
}

// ---- the delivery-note builder ------------------------------------------------------

class NohinLayout : public LayoutPrint {
protected:
    // This stores a layout, a customer who uses it and a slip with the given number of lines, and
    // lets the real slip code turn them into a note. The keys are fixed at customer 5 and slip
    // UR0005, so a second call in one test needs these rows deleted first.
    TNohin_Denpyo NoteOf(int Lines, int Layout)
    {
        AddLayout(Layout, LayoutXml(NoteControls()), 10);
        AddCustomer(5, QStringLiteral("設計商店"), Layout);
        AddSlip(QStringLiteral("UR0005"), 15, 5, Lines);
        // The answer of the print dialog is 3 just while the note is made and 13 afterwards, so a
        // print later in the same test is answered with 13. The note is returned by value because
        // M, which holds the list, ends with this function.
        PrintDialogAnswer = 3;
        TDMQBSTNOHIN M;
        EXPECT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0005")));
        PrintDialogAnswer = 13;
        return M.List_Denpyo[0].at(0);
    }
    QDomDocument Build(TfmQBMkNohinDom& B, int Layout, const TNohin_DenpyoList& L)
    {
        // These steps build on one another. GetPrtStyle loads the stored layout and style into B,
        // MakeLayoutDom makes a document from it, the next two calls read the bands and data names
        // out of that, and BuildDataDom needs what they left in B. ItemValuesAndConditions uses B
        // after this call for the same reason.
        B.GetPrtStyle(Layout, true, B.PrtInfo);
        const QDomDocument l = B.MakeLayoutDom();
        B.ReadLayoutDom(l);
        B.MakeDataLinkDom(l);
        return B.BuildDataDom(l, L);
    }
    // The path is control, then DataValue, the same shape that Item writes by hand. Group has to
    // be a DataGr element, be it that of a document, a page or a row.
    static QString Value(const QDomElement& Group, const QString& Control)
    {
        return TfmQBMkDataDom::GetNodeValueOfChildNode(
            Group.firstChildElement(Control).firstChildElement(QStringLiteral("DataValue")));
    }
};

TEST_F(NohinLayout, TwelveLinesOnTenMakeTwoPagesWithTheTaxRowLast)
{
    const TNohin_Denpyo D = NoteOf(12, 41);
    TfmQBMkNohinDom B;
    const QDomDocument data = Build(B, 41, {D});
    const QDomElement docGr = data.documentElement().firstChildElement(QStringLiteral("DocGr"));
    // Set 2: the delivery note, then the office copy.
    ASSERT_EQ(docGr.childNodes().count(), 2);
    const QDomElement doc = docGr.firstChildElement();
    // The number of pages and the title are the same on all pages of a document and stand at its
    // level. The page number differs and stands at the level of the page, which is where it is
    // looked up further down.
    EXPECT_EQ(Value(doc.firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTotal")), QStringLiteral("2"));
    EXPECT_EQ(Value(doc.firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTitle")), QStringLiteral("納品書"));
    EXPECT_EQ(Value(docGr.childNodes().at(1).firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTitle")),
              QStringLiteral("納品書(控)"));
    const QDomNodeList pages = doc.firstChildElement(QStringLiteral("PageGr")).childNodes();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.at(0).firstChildElement(QStringLiteral("BandGr")).childNodes().count(), 10);
    const QDomNodeList rows2 = pages.at(1).firstChildElement(QStringLiteral("BandGr")).childNodes();
    ASSERT_EQ(rows2.count(), 3);
    EXPECT_EQ(TfmQBMkDataDom::GetNodeValueOfChildNode(rows2.at(2).firstChildElement(QStringLiteral("BandID"))),
              QStringLiteral("2"));
    EXPECT_EQ(Value(rows2.at(2).firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbCmtx")),
              QStringLiteral("3600"));
    EXPECT_EQ(Value(pages.at(1).firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbPage")),
              QStringLiteral("2"));
    // A line: quantity 30000 prints 3, rate 1000 prints 10, amounts plain.
    const QDomElement row1 = pages.at(0).firstChildElement(QStringLiteral("BandGr")).firstChildElement();
    const QDomElement dg = row1.firstChildElement(QStringLiteral("DataGr"));
    // The builder puts bare values into the data: "3", "10" and "3000". The "個", the percent sign
    // and the comma come from the EditStyle and DataFormat of the labels when the page is
    // rendered, as the test of a stored slip shows with "3個", "10%" and "3,000".
    EXPECT_EQ(Value(dg, QStringLiteral("lbSu")), QStringLiteral("3"));
    EXPECT_EQ(Value(dg, QStringLiteral("lbRit")), QStringLiteral("10"));
    EXPECT_EQ(Value(dg, QStringLiteral("lbGak")), QStringLiteral("3000"));
    EXPECT_EQ(Value(dg, QStringLiteral("lbGoods")), QStringLiteral("商品1"));
}

TEST_F(NohinLayout, ItemValuesAndConditions)
{
    TNohin_Denpyo D = NoteOf(1, 42);
    TfmQBMkNohinDom B;
    // The data document itself is not needed here. The call is made to load layout and style into
    // B, and the note and line that B would step through are then set by hand. HasMeisai says that
    // there is a current line for the UM_ items to read.
    Build(B, 42, {D});
    B.Now_Denpyo = D;
    B.Now_Meisai = D.Lines().at(0);
    B.HasMeisai = true;
    // Rates are held in hundredths and quantities in ten-thousandths. So 800 prints as 8, 30000 as
    // 3 and 12345 as 1.2345. Trailing zeros and an unneeded point are dropped.
    B.Now_Meisai.Cmtx_Rit = Currency(800);
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_CMTX_RITU")), QStringLiteral("8"));
    B.Now_Meisai.Trd_Su = Currency(30000);
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_TRD_SU")), QStringLiteral("3"));
    B.Now_Meisai.Trd_Su = Currency(12345);
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_TRD_SU")), QStringLiteral("1.2345"));
    // A zero amount with zero suppression leaves amount and trade name empty.
    B.Now_Meisai.Trd_Gak = Currency();
    B.Now_Meisai.DSP_NM = QStringLiteral("掛売");
    B.Now_Denpyo.Is_Zero_Sup = 1;
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_TRD_GAK")), QString());
    EXPECT_EQ(B.GetItemValue(QStringLiteral("DV_TRADE_NM")), QString());
    B.Now_Denpyo.Is_Zero_Sup = 0;
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_TRD_GAK")), QStringLiteral("0"));
    // Prices hidden on the delivery note without price printing.
    B.Now_Meisai.Trd_Prc1 = Currency(10000000);
    B.KndShorui = TKndShorui::IsNohin;
    B.Now_Denpyo.Is_Prt_Prc = 0;
    EXPECT_FALSE(B.IsItemShown(QStringLiteral("UM_TRD_PRC1")));
    B.KndShorui = TKndShorui::IsHikae;
    EXPECT_TRUE(B.IsItemShown(QStringLiteral("UM_TRD_PRC1")));
    EXPECT_EQ(B.GetItemValue(QStringLiteral("UM_TRD_PRC1")), QStringLiteral("1000"));
    // The billing customer on the invoice detail.
    B.Now_Denpyo.Bil_Cstm_Cd = 9;
    B.Now_Denpyo.Bil_Cstm_Nm = QStringLiteral("請求先商事");
    B.Now_Denpyo.Is_Prt_Bil_Cstm = 1;
    B.KndShorui = TKndShorui::IsSeikyuMeisai;
    EXPECT_EQ(B.GetItemValue(QStringLiteral("DV_CSTM_NM")), QStringLiteral("請求先商事"));
    B.KndShorui = TKndShorui::IsNohin;
    EXPECT_EQ(B.GetItemValue(QStringLiteral("DV_CSTM_NM")), QStringLiteral("設計商店"));
    EXPECT_EQ(B.GetItemValue(QStringLiteral("DV_BIL_CSTM_NM")), QStringLiteral("請求先商事"));
    // Closing days: DV_BIL_DAYn are the customer's (the billing customer's on
    // the invoice detail), DV_BIL_BIL_DAYn always the billing customer's.
    B.Now_Denpyo.Cstm_Rec.BIL_DAY1 = 20;
    B.Now_Denpyo.Cstm_Rec.BIL_DAY2 = 99;
    B.Now_Denpyo.BilCstm_Rec.BIL_DAY1 = 99;
    B.Now_Denpyo.BilCstm_Rec.BIL_DAY2 = 0;
    const struct {
        TKndShorui Kind;
        const char* Item;
        const char16_t* Value;
    } days[] = {
        {TKndShorui::IsNohin, "DV_BIL_DAY1", u"20"},        {TKndShorui::IsNohin, "DV_BIL_DAY2", u"末"},
        {TKndShorui::IsNohin, "DV_BIL_BIL_DAY1", u"末"},    {TKndShorui::IsNohin, "DV_BIL_BIL_DAY2", u""},
        {TKndShorui::IsSeikyuMeisai, "DV_BIL_DAY1", u"末"}, {TKndShorui::IsSeikyuMeisai, "DV_BIL_DAY2", u""},
    };
    for (const auto& c : days) {
        B.KndShorui = c.Kind;
        EXPECT_EQ(B.GetItemValue(QLatin1String(c.Item)), QString::fromUtf16(c.Value)) << c.Item;
    }
    B.KndShorui = TKndShorui::IsNohin;
    // The postal mark on a maker's form whose style asks for it: the billing
    // customer's code takes it as the customer's does; an empty code none.
    B.Now_Denpyo.Cstm_PostNo = QStringLiteral("100-0001");
    B.Now_Denpyo.Bil_Cstm_PostNo = QStringLiteral("530-0001");
    // The form kind in PrtInfo is changed by the rows below and put back after them. The table
    // shows that the postal mark needs both switches: with either of them at 0 the code is printed
    // bare.
    const int vrm = B.PrtInfo.IS_VRM_FORM;
    const struct {
        int Vrm, Post;
        const char* Item;
        const char16_t* Value;
    } posts[] = {
        {1, 1, "DV_POSTNO", u"〒100-0001"},    {1, 1, "DV_BIL_POSTNO", u"〒530-0001"},
        {1, 0, "DV_POSTNO", u"100-0001"},      {1, 0, "DV_BIL_POSTNO", u"530-0001"},
        {0, 1, "DV_POSTNO", u"100-0001"},      {0, 1, "DV_BIL_POSTNO", u"530-0001"},
    };
    for (const auto& c : posts) {
        B.PrtInfo.IS_VRM_FORM = c.Vrm;
        B.Now_Denpyo.Is_Prt_Post = c.Post;
        EXPECT_EQ(B.GetItemValue(QLatin1String(c.Item)), QString::fromUtf16(c.Value)) << c.Item << c.Vrm << c.Post;
    }
    // Both switches must be on for this check to mean something. IS_VRM_FORM is set next, and
    // Is_Prt_Post is still 1 from the last row of the table, so the order of the rows matters. An
    // empty code must not print as a lone "〒".
    B.Now_Denpyo.Bil_Cstm_PostNo.clear();
    B.PrtInfo.IS_VRM_FORM = 1;
    EXPECT_EQ(B.GetItemValue(QStringLiteral("DV_BIL_POSTNO")), QString());
    B.PrtInfo.IS_VRM_FORM = vrm;
    // Kinds.
    EXPECT_TRUE(B.IsKindMatched(QStringLiteral("DOC_NOHIN")));
    // B was put back to the delivery note above, so DOC_NOHIN matches and its negation does not.
    // DOC_NOT_JURYO matches because the document is not a receipt. An empty condition matches,
    // which lets controls without a LinkDoc print on each kind.
    EXPECT_FALSE(B.IsKindMatched(QStringLiteral("DOC_NOT_NOHIN")));
    EXPECT_TRUE(B.IsKindMatched(QStringLiteral("DOC_NOT_JURYO")));
    EXPECT_TRUE(B.IsKindMatched(QString()));
}

// Set 1 gives four kinds of document, as RegroupingPrintsTheSetsSlipBySlip shows. Is_DenTyo
// overrides that and leaves one document, which is the kept copy. Its title gets the mark "(控)",
// unless the layout has a label for STR_HIKAE: then the mark goes to that label at page level, and
// the title is the plain "納品書".
TEST_F(NohinLayout, AReprintIsOneKeptCopyTitledWithTheMark)
{
    TNohin_Denpyo D = NoteOf(2, 43);
    D.Is_DenTyo = true;
    D.Knd_Dlv_Set = 1;
    TfmQBMkNohinDom B;
    const QDomDocument data = Build(B, 43, {D});
    const QDomElement docGr = data.documentElement().firstChildElement(QStringLiteral("DocGr"));
    ASSERT_EQ(docGr.childNodes().count(), 1);
    EXPECT_EQ(Value(docGr.firstChildElement().firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTitle")),
              QStringLiteral("納品書(控)"));
    // With a label of its own for the mark, the title stands alone.
    QList<TLayoutCtl> c = NoteControls();
    c << LayoutLbl(QStringLiteral("lbHikae"), QStringLiteral("rbPageHeader"), 150, 2, QStringLiteral("STR_HIKAE"));
    AddLayout(44, LayoutXml(c), 10);
    TfmQBMkNohinDom B2;
    const QDomDocument d2 = Build(B2, 44, {D});
    const QDomElement doc2 = d2.documentElement().firstChildElement().firstChildElement();
    EXPECT_EQ(Value(doc2.firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTitle")), QStringLiteral("納品書"));
    const QDomElement page = doc2.firstChildElement(QStringLiteral("PageGr")).firstChildElement();
    EXPECT_EQ(Value(page.firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbHikae")), QStringLiteral("(控)"));
}

// Both notes have set 1, so each has four kinds to print. With the print order 1 the kinds of a
// note become pages of one document, and two notes make two documents. The titles then differ
// within a document and are therefore found at page level, not at the level of the document as
// elsewhere.
TEST_F(NohinLayout, RegroupingPrintsTheSetsSlipBySlip)
{
    TNohin_Denpyo A = NoteOf(1, 45);
    A.Knd_Dlv_Set = 1;
    TNohin_Denpyo Bn = A;
    Bn.Slip_No = QStringLiteral("000099");
    // This must come after NoteOf, which stores the layout anew with an order of 0, and before
    // Build, which reads the row.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET KND_PRT_ORDER = 1 WHERE LAYOUT_SEQ = 45"));
    TfmQBMkNohinDom B;
    const QDomDocument data = Build(B, 45, {A, Bn});
    EXPECT_EQ(B.FPackDocCnt, 4);
    const QDomElement docGr = data.documentElement().firstChildElement();
    ASSERT_EQ(docGr.childNodes().count(), 2);
    // Note 1's four copies of its page, then note 2's.
    const QDomNodeList pages = docGr.firstChildElement().firstChildElement(QStringLiteral("PageGr")).childNodes();
    ASSERT_EQ(pages.count(), 4);
    QStringList titles;
    for (int i = 0; i < pages.count(); ++i)
        titles << Value(pages.at(i).firstChildElement(QStringLiteral("DataGr")), QStringLiteral("lbTitle"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("納品書"), QStringLiteral("納品書(控)"), QStringLiteral("T3"),
                                   QStringLiteral("T4")}));
}

TEST_F(NohinLayout, AStoredSlipPrintsOnItsCustomersDesignedLayoutAndIsRecorded)
{
    // Three lines of 3000 are 9000, and 10 percent tax adds 900, which gives the "合計 9,900" in the
    // footer. The database, the builder and the renderer all take part here, so this is the test
    // to look at when the parts pass on their own but do not fit together.
    AddLayout(46, LayoutXml(NoteControls()), 10);
    AddCustomer(6, QStringLiteral("設計商店"), 46);
    AddSlip(QStringLiteral("UR0006"), 16, 6, 3);
    // The output is set up before MakeDenpyoData because that call prints by itself here: no
    // Execute follows in this test.
    BeginPdf();
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0006")));
    EndPdfOutputState();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(DialogLayouts, QList<int>{46});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 16 AND LAYOUT_SEQ = 46")).toInt(), 1);
    // Set 2 of the layout's style: the note and the kept copy, one sheet each.
    ASSERT_EQ(TestPdfPages(PdfPath), 2);
    const QString t = PdfText(1);
    EXPECT_TRUE(t.contains(QStringLiteral("設計商店 御中"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2024/04/15"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3個")));
    EXPECT_TRUE(t.contains(QStringLiteral("10%")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("消費税")));
    EXPECT_TRUE(t.contains(QStringLiteral("合計 9,900"))) << t.toStdString();
    EXPECT_TRUE(PdfText(2).contains(QStringLiteral("納品書(控)")));
    // With the variable set, the first page is also drawn to an image so that it can be looked at.
    // The checks do not depend on it.
    if (qEnvironmentVariableIsSet("QB_KEEP_NOTE_PDF"))
        RenderTestPdfPage(PdfPath, 1, FDir.filePath(QStringLiteral("designed")));
}

// An issue of a designed layout previewed in the history's preview window
// writes no print log of its own: the window records that it was shown.
TEST_F(NohinLayout, ThePreviewOfAnIssueWritesNoPrintLog)
{
    AddLayout(46, LayoutXml(NoteControls()), 10);
    AddCustomer(6, QStringLiteral("設計商店"), 46);
    AddSlip(QStringLiteral("UR0006"), 16, 6, 3);
    {
        // The slip is issued once so that there is an issue to preview. It has a block of its own,
        // so this M is gone before the second one is made, and it runs before the counter is
        // installed, so its own print is not counted.
        BeginPdf();
        TDMQBSTNOHIN M;
        ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0006")));
        EndPdfOutputState();
    }
    int logs = 0;
    // The function is set for the whole class and holds a reference to the local "logs". It has to
    // be taken out again before the test ends, or a later print would write to a variable that no
    // longer exists.
    TFMQBPR_001::SetPrintLogWriteFunc([&logs](const QString&, int, int, const QString&, double) {
        ++logs;
        return true;
    });
    TDMQBSTNOHIN M;
    int index = 0;
    int shown = 0;
    QTimer t;
    // CFDbClick does not return while the preview is open, so the timer closes it. It waits until
    // the pages are finished and then calls Back.
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<TFMQBPreForm*>(w);
            if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                continue;
            ++shown;
            f->Back();
            return;
        }
    });
    t.start(20);
    M.CFDbClick({{16, 0}}, index, nullptr);
    t.stop();
    TFMQBPR_001::SetPrintLogWriteFunc(nullptr);
    // This count gives the next one its meaning. If no preview had opened, there would be no log
    // either, and the test would prove nothing.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(logs, 0);
}

TEST_F(NohinLayout, ATestPrintPrintsTheSampleNoteOnTheDesignedLayout)
{
    AddLayout(48, LayoutXml(NoteControls()), 10);
    TDMQBSTNOHIN M;
    // Both numbers are 48 because AddLayout stores the style under the number of its layout. The
    // customer's name and the date in the checks come from the built-in sample, as no customer or
    // slip is added here.
    M.MakeTestPrintData(48, 48);
    M.bPrtOverlay = true;
    BeginPdf();
    EXPECT_EQ(M.ExecutePrint(false, true), 13);
    EndPdfOutputState();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(TestPdfPages(PdfPath), 1);
    const QString t = PdfText(1);
    EXPECT_TRUE(t.contains(QStringLiteral("得意先名"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2001/04/10"))) << t.toStdString();
    // Nothing is recorded for a sample.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI")).toInt(), 0);
}

// The preview of a designed layout's test print offers all four of its
// buttons: print, print settings, save and load.
TEST_F(NohinLayout, ATestPrintPreviewOffersAllFourButtons)
{
    AddLayout(48, LayoutXml(NoteControls()), 10);
    TDMQBSTNOHIN M;
    M.MakeTestPrintData(48, 48);
    QStringList shown;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TssQRStandardPreview*>(w);
                f && f->isVisible() && f->QRPrinter() && f->QRPrinter()->Status() == mpFinished) {
                // The timer is stopped before the buttons are read and the exit button is clicked.
                // Another tick during the closing could otherwise list the buttons a second time.
                t.stop();
                // The names are gathered in the order of this table, and the check compares the
                // whole list. A new button must be added here and in the expected list at the same
                // place.
                const std::pair<const char*, TssQRSpeedButton*> buttons[] = {
                    {"print", f->Print}, {"setup", f->PrintSetup}, {"save", f->Save}, {"load", f->Load}};
                for (const auto& [name, b] : buttons)
                    if (b->isVisibleTo(f))
                        shown << QString::fromLatin1(name);
                f->btbExit->Click();
            }
    });
    t.start();
    {
        TPreviewMark preview;
        M.ExecutePrint(false, true);
    }
    t.stop();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("print"), QStringLiteral("setup"), QStringLiteral("save"),
                                  QStringLiteral("load")}));
}

TEST_F(NohinLayout, StylePreviewsUseRowsOfTheirOwnSession)
{
    // The style row -1 is not the session's own. Its name is read before and after storing, to
    // show that a preview leaves it as it was.
    const QString before = Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = -1")).toString();
    const int s = TFMQBSLNOHINSTYLE::SessionScratchSeq();
    // The session's number is below -1, so it can meet neither that row nor the positive numbers
    // of stored layouts. It is the same when asked for again, which lets later calls find and
    // delete the rows.
    EXPECT_LT(s, -1);
    EXPECT_EQ(s, TFMQBSLNOHINSTYLE::SessionScratchSeq());
    AddLayout(49, LayoutXml(NoteControls()), 10);
    {
        TFMQBSLNOHINSTYLE S;
        S.FIsCanUpdate = true;
        S.iLayout = 49;
        S.LoadStyle();
        S.edtJNm1->SetText(QStringLiteral("見本商店"));
        // StoreStyle writes the edited style and also a copy of the chosen layout, 49, under the
        // session's number. The sample can then be printed with that one number for both, with the
        // changes on the screen but without touching layout 49.
        ASSERT_TRUE(S.StoreStyle(s));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"), {s}).toString(),
                  QStringLiteral("見本商店"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = -1")).toString(), before);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {s}).toInt(), 1);
        // The sample note prints from the session's rows on the copied
        // designed layout.
        TDMQBSTNOHIN M;
        M.MakeTestPrintData(s, s);
        BeginPdf();
        EXPECT_EQ(M.ExecutePrint(false, true), 13);
        EndPdfOutputState();
        EXPECT_TRUE(PdfText(1).contains(QStringLiteral("得意先名"))) << PdfText(1).toStdString();
        // The scratch rows are in the real tables, so they have to be dropped when the preview is
        // over. The two counts at the end check that neither the style nor the layout copy is
        // left.
        S.DropScratch(s);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"), {s}).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {s}).toInt(), 0);
}

TEST_F(NohinLayout, ALayoutWithoutXmlIsReportedWithItsName)
{
    AddLayout(47, QByteArray(), 10);
    AddCustomer(7, QStringLiteral("空商店"), 47);
    AddSlip(QStringLiteral("UR0007"), 17, 7, 1);
    TDMQBSTNOHIN M;
    // The slip data itself is made, so the call succeeds, and the trouble is told by the one
    // message, which names the layout. As nothing was printed, no issue is recorded for the slip.
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0007")));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("自作納品書47"))) << Messages[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 17")).toInt(), 0);
}

TEST_F(NohinLayout, DamagedLayoutsEndWithAClearErrorAndPrintNothing)
{
    QByteArray good = LayoutXml(NoteControls());
    QByteArray badNumber = good;
    badNumber.replace("<FormVersion>20240101</FormVersion>", "<FormVersion>2024x</FormVersion>");
    QByteArray badMargin = good;
    badMargin.replace("<RightMargin>10.0</RightMargin>", "<RightMargin>4294967296</RightMargin>");
    QByteArray badShape = good;
    badShape.replace("<SizeWidth>190</SizeWidth>", "<Width>-2147483648</Width>");
    // The place in this list matters: the loop checks the full text of the message from index 4
    // on, where the two measures out of range stand. New kinds of damage therefore go before them
    // only if that limit and the choice of the element's name are changed as well.
    const QList<QByteArray> damaged = {good.left(good.size() / 2), QByteArray("\xff\xfe<<"), badNumber,
                                       QByteArray("<Layout><BandGr><DetailBandGr><Band><BandID>q</BandID></Band>"
                                                  "</DetailBandGr></BandGr></Layout>"),
                                       badMargin, badShape};
    int n = 0;
    for (const QByteArray& x : damaged) {
        const int seq = 60 + n;
        AddLayout(seq, x, 10);
        // The note is made with the good layout 42, and Execute below gets the damaged one by its
        // number. So the note itself is in order and the result 3 comes from the layout. Messages
        // are cleared after this, so that the one message counted is from Execute.
        TNohin_Denpyo D = NoteOf(1, 42);
        Messages.clear();
        TfmQBMkNohinDom B;
        BeginPdf();
        EXPECT_EQ(B.Execute(seq, 1, {D}, nullptr, TQrpInfoRec()), 3) << n;
        EndPdfOutputState();
        ASSERT_EQ(Messages.size(), 1) << n;
        EXPECT_FALSE(Messages[0].isEmpty());
        if (n >= 4) {
            // Out-of-range measures: the damaged-layout message with the
            // element.
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("印刷フォーム「自作納品書%1」のレイアウトを読み込めません。").arg(seq)))
                << Messages[0].toStdString();
            EXPECT_TRUE(Messages[0].contains(n == 4 ? QStringLiteral("RightMargin") : QStringLiteral("Width")));
        }
        EXPECT_FALSE(QFile::exists(PdfPath)) << n;
        // NoteOf adds customer 5 and slip UR0005 again in the next round, so the rows of this
        // round have to go first.
        Exec(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Exec(QStringLiteral("DELETE FROM QB_URDENPYO"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD = 5"));
        ++n;
    }
}

// A layout whose label names a font the layout lacks (made by hand or by
// another tool) is refused with the damaged-layout message; nothing prints.
TEST_F(NohinLayout, ALabelWithAFontTheLayoutLacksRefusesTheLayout)
{
    QByteArray x = LayoutXml(NoteControls());
    ASSERT_TRUE(x.contains("<FontID>1</FontID>"));
    // The title is the one label with font 1, so this changes a single control. The layout has two
    // fonts and 7 is well outside, which is enough to refuse the layout as a whole and not just
    // drop the title.
    x.replace("<FontID>1</FontID>", "<FontID>7</FontID>");
    AddLayout(70, x, 10);
    TNohin_Denpyo D = NoteOf(1, 42);
    Messages.clear();
    TfmQBMkNohinDom B;
    BeginPdf();
    EXPECT_EQ(B.Execute(70, 1, {D}, nullptr, TQrpInfoRec()), 3);
    EndPdfOutputState();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("印刷フォーム「自作納品書70」のレイアウトを読み込めません。")))
        << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("FontID"))) << Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(PdfPath));
}

// The overlay of a layout that cannot be written whole (a full disk)
// stops the print with a message: a form without its overlay would look
// complete.
TEST_F(NohinLayout, AnOverlayThatCannotBeWrittenStopsThePrint)
{
    TSmallDisk disk(64);
    QB_REQUIRE_SMALL_DISK(disk);
    // The job's overlay folder lies on the small disk.
    const QString folder = QDir::cleanPath(TfmQBMkDataDom::OverlayFolder());
    // A link cannot be made where something already exists, so the real folder is removed first.
    // cleanPath has taken the separator off the end, which is needed for the path to name the link
    // itself.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.Path(), folder));
    // The link is taken away when the test is left, also when an ASSERT leaves it early, so that
    // later tests do not write to a disk that is gone. It is declared after the disk and is
    // therefore destroyed before it. Removing a link does not touch the folder it points to.
    struct Unlink {
        QString Folder;
        ~Unlink() { QFile::remove(Folder); }
    } unlink{folder};
    TNohin_Denpyo D = NoteOf(1, 43);
    // The overlay is stored after NoteOf, which would otherwise replace the row. The disk is
    // filled as the last step before the print, so that writing these 20000 bytes is what fails.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET FORM_OVERLAY = :B WHERE LAYOUT_SEQ = 43"), {QByteArray(20000, 'x')});
    disk.Fill();
    Messages.clear();
    TfmQBMkNohinDom B;
    BeginPdf();
    EXPECT_EQ(B.Execute(43, 1, {D}, nullptr, TQrpInfoRec()), 3);
    EndPdfOutputState();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("オーバーレイファイル"))) << Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(PdfPath));
    // A file cut short must not stay behind, since a later print could take it for a complete
    // overlay. The path goes through the disk and not through the link, so it shows what is really
    // there.
    EXPECT_FALSE(QFile::exists(disk.FilePath(QStringLiteral("OVERLAY.EMF"))));
}

} // namespace
