// The designer's layout model: the layout XML it reads and writes (with the
// printing reading the same document), the older-layout rules, fonts and
// geometry, damaged stored layouts and reference archives, and the maker's
// layouts as their styles print them.
#include "core/TDMCONVBRCommon.h"
#include "designer/QBDMDesignForm.h"

#include "core/TDM_CTRLINFO.h"
#include "designer/DesignerDbFixture.h"
#include "documents/QBLayoutXml.h"
#include "documents/QBPrFromDom.h"
#include "platform/db/FDConnection.h"
#include "platform/lha/LhaArchive.h"
#include "report/QBPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ReaderMutation.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

namespace LF = LayoutFormat;

// ---- the stored bytes ---------------------------------------------------------------------------

TEST(LayoutXmlBytes, WrittenAsShiftJisWithTheDeclarationAndReadBack)
{
    // The round trip covers what a stored layout must survive: markup characters, kanji, a wave
    // dash and an element without content. The written bytes are compared as well as the parsed
    // text, since they are what goes into the layout column.
    QDomDocument d;
    QDomElement root = d.createElement(QStringLiteral("Layout"));
    d.appendChild(root);
    LF::Add(d, root, QStringLiteral("LabelGr"));
    LF::AddText(d, root, QStringLiteral("Caption"), QStringLiteral("納品書 <控> & 〜"));
    const QByteArray b = LF::Serialize(d);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<Layout>")) << b.constData();
    EXPECT_TRUE(b.endsWith("</Layout>\n"));
    EXPECT_TRUE(b.contains("<LabelGr></LabelGr>")) << "an empty element: start and end tag";
    // The less-than sign and the ampersand are escaped while the greater-than sign is written as
    // it is. The compared text stops before the wave dash, whose character changes on the way
    // back.
    EXPECT_TRUE(b.contains(StringToAnsi(QStringLiteral("納品書 &lt;控> &amp; "))));
    QDomDocument r;
    QString err;
    ASSERT_TRUE(LF::Parse(b, r, &err)) << err.toStdString();
    // The wave dash goes in as U+301C and comes back as U+FF5E. Both stand for the same two bytes
    // in the Windows form of Shift_JIS, and decoding yields the second one. Code that compares a
    // caption with its reloaded value must expect this.
    EXPECT_EQ(LF::Text(r.documentElement().firstChildElement(QStringLiteral("Caption"))),
              QStringLiteral("納品書 <控> & ～"));
    // The same text under its other names and as UTF-8.
    QByteArray alias = b;
    // Just the name in the declaration changes, the bytes after it stay Shift_JIS. The reader must
    // therefore take this name as another label for the same encoding.
    alias.replace("Shift_JIS", "windows-31j");
    EXPECT_TRUE(LF::Parse(alias, r, &err));
    EXPECT_TRUE(LF::Parse(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout> <A>漢</A> </Layout>").toUtf8(), r, &err));
    EXPECT_EQ(LF::Text(r.documentElement().firstChildElement()), QStringLiteral("漢"));
    // firstChildElement skips text nodes, so the check before this one would pass with the blanks
    // still there. Counting the child nodes shows that the two blanks around the element are gone.
    EXPECT_EQ(r.documentElement().childNodes().size(), 1) << "whitespace between elements is dropped";
}

TEST(LayoutXmlBytes, RefusesWhatIsNoLayout)
{
    // Start tags without end tags, nested ten thousand deep. The reader has to answer with an
    // error here, where one that calls itself for each level could run out of stack.
    QByteArray deep = "<Layout>";
    for (int i = 0; i < 10000; ++i)
        deep += "<a>";
    // The cases fail at different stages. "other document" is well-formed XML and is refused for
    // its root element, while "too large" puts kMaxBytes + 1 blanks before an acceptable root, so
    // its size is what is wrong with it.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut", QByteArray("<?xml version=\"1.0\"?><Layout><FormDef><Repeat")},
        {"other document", QByteArray("<Data><DocGr/></Data>")},
        {"ten thousand nested elements", deep},
        {"unknown encoding", QByteArray("<?xml version=\"1.0\" encoding=\"EBCDIC-XY\"?><Layout/>")},
        {"document type", QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Layout [<!ENTITY a \"aaaa\">]><Layout>&a;</Layout>")},
        {"too large", QByteArray(LF::kMaxBytes + 1, ' ') + "<Layout/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The document and the error text are made anew for each case, so a message left by an
        // earlier case cannot satisfy the check for a non-empty one.
        QDomDocument d;
        QString err;
        EXPECT_FALSE(LF::Parse(c.Bytes, d, &err));
        EXPECT_FALSE(err.isEmpty());
        // The second way in takes the same bytes and reports by exception, so callers without an
        // error variable are refused as well.
        EXPECT_THROW(LF::ParseOrRaise(c.Bytes), Exception);
    }
}

TEST(LayoutXmlValues, MeasuresOutsideASheetAndNonNumbersAreRefusedByName)
{
    EXPECT_DOUBLE_EQ(LF::Mm(QStringLiteral("12.5"), QStringLiteral("SizeLeft")), 12.5);
    // Several of these are numbers to a general parser: "1e9" is simply huge, and "nan" and "inf"
    // convert to doubles. Conversion alone is therefore not enough, a range check must follow it.
    // "12,5" stands for a decimal comma, which the format does not accept.
    for (const char* v : {"12,5", "1e9", "-1", "nan", "inf", "x"}) {
        try {
            LF::Mm(QLatin1String(v), QStringLiteral("SizeWidth"));
            ADD_FAILURE() << v;
        } catch (const Exception& E) {
            // The second argument of Mm is there for the message: a user with a damaged layout
            // learns which element holds the bad value.
            EXPECT_TRUE(E.Message().contains(QStringLiteral("SizeWidth"))) << v;
        }
    }
    // The value has eleven digits and exceeds the 32-bit limit of 2147483647. It must raise
    // instead of wrapping round to some other position.
    EXPECT_THROW(LF::Int(QStringLiteral("99999999999"), QStringLiteral("Left")), Exception);
}

// ---- the model ------------------------------------------------------------------------------------

namespace {

// One control element from name/value pairs.
QString Ctl(const char* Kind, const std::vector<std::pair<const char*, const char*>>& Values)
{
    // Names and values are put in without escaping, so a caller must pass text that is already
    // valid inside XML. The order of the pairs becomes the order of the elements.
    QString s = QStringLiteral("<%1>").arg(QLatin1String(Kind));
    for (const auto& [n, v] : Values)
        s += QStringLiteral("<%1>%2</%1>").arg(QString::fromUtf8(n), QString::fromUtf8(v));
    return s + QStringLiteral("</%1>").arg(QLatin1String(Kind));
}

QByteArray LayoutOf(const QString& Labels, const QString& Shapes, const QString& FormDef = QStringLiteral("<FormVersion>20240101</FormVersion>"),
                    const QString& Extra = QString())
{
    // The tests take their expected numbers from this skeleton: top margin 12.5, header band
    // 80.25, footer band 40, detail band 8.5, and the fonts 0 and 1. Extra lands inside BandGr
    // behind the three bands, which is how the tests add a DetailBandGr or an unknown band.
    // Changing a value here changes the sums in the geometry test.
    const QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<Layout><FormDef>") + FormDef
                      + QStringLiteral("</FormDef><FontGr>"
                                       "<Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>9</Size><FontOtln>通常</FontOtln></Font>"
                                       "<Font><FontID>1</FontID><Name>ＭＳ 明朝</Name><Size>12</Size><Bold>1</Bold><FontColor>255</FontColor></Font>"
                                       "</FontGr><QrepGr><Qrep><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>"
                                       "<LeftMargin>10</LeftMargin><TopMargin>12.5</TopMargin><RightMargin>10</RightMargin>"
                                       "<BottomMargin>8</BottomMargin><Units>MM</Units></Qrep></QrepGr><BandGr>"
                                       "<Band><Name>bndPageHeader</Name><SizeHeight>80.25</SizeHeight></Band>"
                                       "<Band><Name>bndPageFooter</Name><SizeHeight>40</SizeHeight></Band>"
                                       "<Band><Name>bndDetail</Name><SizeHeight>8.5</SizeHeight></Band>")
                      + Extra + QStringLiteral("</BandGr><LabelGr>") + Labels + QStringLiteral("</LabelGr><ShapeGr>") + Shapes
                      + QStringLiteral("</ShapeGr></Layout>\n");
    // The declaration promises Shift_JIS, so the text is converted to match it. Tests that search
    // or replace Japanese text in these bytes must convert their own text in the same way.
    return StringToAnsi(x);
}

} // namespace

// Gives each test a database from the base fixture and a designer form without a parent. Tests put
// layouts into the table by SQL, open them through the form, and then look at the form's lists, at
// the bytes it writes and at the rows it stores.
class DesignForm : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        // A failed ASSERT in the base class returns from that function alone. Without this check
        // the form would be created on a database that was not set up.
        if (HasFatalFailure())
            return;
        F = std::make_unique<TFmQBDMDesignForm>(nullptr);
    }
    void TearDown() override
    {
        // The form is destroyed first, while the database it was working on still exists.
        F.reset();
        DesignerDb::TearDown();
    }
    // Writes the row directly, past the form's own storing code. A layout is either a maker's
    // layout or a custom one, so IS_CSTM_FORM is set to the opposite of Vrm. An empty Refer stores
    // NULL, which means no reference archive. The fixed DSP_ORDER of 7 is the place the replace
    // test expects the new layout to inherit.
    void AddLayout(int Seq, const QByteArray& Xml, int Kind = 1, int Vrm = 0, const QVariant& Refer = QVariant(),
                   const QString& Name = QString())
    {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, REFERENCE_FILE, IS_VRM_FORM,"
                            " IS_CSTM_FORM, IS_AVAILABLE, DSP_ORDER, CNT_LINES) VALUES (:S, :K, :N, :X, :R, :V, :C, 1, 7, 5)"),
             {Seq, Kind, Name.isEmpty() ? QStringLiteral("自作%1").arg(Seq) : Name, Xml, Refer, Vrm, Vrm ? 0 : 1});
    }
    int Rows(const char* Table) { return Int(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(Table))); }
    // The checked at() turns an index past the list into an exception instead of a stray memory
    // access. The reference is good until the next opening, which fills the list again.
    TPropertyClass& Label(int I) { return *F->LabelList.at(std::size_t(I)); }
    TPropertyClass& Shape(int I) { return *F->ShapeList.at(std::size_t(I)); }

    std::unique_ptr<TFmQBDMDesignForm> F;
};

TEST_F(DesignForm, HandWrittenElementsReadByTheirRules)
{
    // FormVersion 20021100 makes this an older layout, so its document links are replaced on
    // opening. The elements are given incompletely or in conflict on purpose: the first label has
    // both pixel and millimetre positions, and the second shape leaves out its size and figure.
    AddLayout(500, LayoutOf(Ctl("Label", {{"Name", "x"}, {"Left", "100"}, {"Top", "10"}, {"Width", "200"}, {"Height", "20"},
                                          {"SizeLeft", "5"}, {"SelfPitch", "1"}, {"Pitch", "3"}, {"Parent", "rbPageHeader"},
                                          {"DataName", "UD_UTI_CMTX_GAK"}, {"Zenkaku", "0"}, {"FontID", "1"}})
                                + Ctl("Label", {{"Name", "y"}, {"Left", "0"}, {"Parent", "rbDetail"}, {"BandID", "1"},
                                                {"DataName", "UM_TRD_GAK"}, {"LinkDoc", "DOC_NOHIN"}}),
                            Ctl("Shape", {{"Name", "s"}, {"SizeWidth", "10.004"}, {"SizeHeight", "5.005"}, {"Shape", "qrsTopAndBottom"},
                                          {"Parent", "rbPageFooter"}})
                                + Ctl("Shape", {{"Name", "t"}, {"Parent", "rbPageFooter"}}),
                            QStringLiteral("<FormVersion>20021100</FormVersion>")));
    F->OpenLayout(500);
    ASSERT_EQ(F->LabelList.size(), 2u);
    ASSERT_EQ(F->ShapeList.size(), 2u);
    const TPropertyClass& a = Label(0);
    // At 96 pixels per inch, 100 pixels are 100 * 25.4 / 96 = 26.458 mm, which is held to two
    // decimals as 26.46.
    EXPECT_NEAR(a.SizeLeft, 26.46, 1e-9) << "\"Left\" 100 pixels wins over \"SizeLeft\" 5";
    EXPECT_EQ(a.ProLeft, 100);
    EXPECT_TRUE(a.Zenkaku) << "the element alone switches it on";
    EXPECT_FALSE(a.ProAutoSize) << "pixel geometry with SelfPitch";
    // The element says Pitch 3, yet with pixel geometry and SelfPitch the stored pitch is not
    // taken over.
    EXPECT_EQ(a.ProPitch, 0);
    EXPECT_TRUE(Label(1).ProAutoSize) << "pixel geometry without SelfPitch";
    EXPECT_EQ(a.LinkDoc, QStringLiteral("DOC_NOT_JURYO")) << "older layout: not on the receipt of goods";
    EXPECT_EQ(Label(1).LinkDoc, QStringLiteral("DOC_NOT_JURYO")) << "replacing the stored document link";
    EXPECT_EQ(a.DataType, TDataType::tdtNumeric) << "from the data-name table";
    EXPECT_EQ(Shape(0).ProShapeType, TssShapeType::stRectangle) << "qrsTopAndBottom opens as a rectangle";
    EXPECT_DOUBLE_EQ(Shape(0).SizeWidth, 10.0);
    // The model holds two decimals: 10.004 becomes 10.00 and 5.005 becomes 5.01. As 5.005 has no
    // exact binary form, the rounding must not depend on which side of the half the double happens
    // to fall.
    EXPECT_DOUBLE_EQ(Shape(0).SizeHeight, 5.01) << "half away from zero";
    EXPECT_EQ(Shape(1).ProShapeType, TssShapeType::stRoundRect) << "the designer's default figure";
    EXPECT_EQ(Shape(1).ProBrushStyle, TBrushStyle::bsSolid);
    EXPECT_DOUBLE_EQ(F->QRProRec.bndHeadLength, 80.25);
    EXPECT_DOUBLE_EQ(F->qckRep->Page()->TopMargin(), 12.5);
    ASSERT_EQ(F->FontList.size(), 2u);
    EXPECT_EQ(F->FontList[1].Font.Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(F->FontList[1].Font.Style.Contains(fsBold));
    EXPECT_EQ(int(F->FontList[1].Font.Color), 255);
    EXPECT_TRUE(F->docLayout.isNull()) << "the parsed document is freed once the controls are read";

    // Saved once, the layout carries the current version: the rule has done
    // its work and the written links stay.
    const QByteArray once = F->LayoutBytes();
    // The layout was read as version 20021100 but is written with the installation's version. On
    // the next opening the rule for older layouts therefore no longer applies, and links changed
    // by the user survive.
    EXPECT_TRUE(once.contains("<FormVersion>20240101</FormVersion>"));
    EXPECT_TRUE(once.contains("<LinkDoc>DOC_NOT_JURYO</LinkDoc>"));
    EXPECT_TRUE(once.contains("<Shape>qrsRectangle</Shape>"));
    // A solid fill is the designer's default and is not written: the
    // printing prints such a shape without fill, over the overlay.
    EXPECT_FALSE(once.contains("<BrushStyle>")) << once.toStdString();

    // An installation without the version key saves the program's own
    // version all the same: as version 0 the rule would come back at every
    // opening, over the links the user set.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QString());
    const QByteArray keyless = F->LayoutBytes();
    EXPECT_TRUE(keyless.contains("<FormVersion>" + QByteArray::number(QB2_DATA_VERSION) + "</FormVersion>")) << keyless.toStdString();
    EXPECT_GE(QB2_DATA_VERSION, 20021200);
}

// Opening a layout reads the company settings again: what the layout shows
// follows a setting changed on another screen since.
TEST_F(DesignForm, OpeningALayoutReadsTheControlRowAgain)
{
    AddLayout(509, LayoutOf(Ctl("Label", {{"Name", "a"}, {"Parent", "rbPageHeader"}}), QString()));
    DM_CTRLINFO->Refresh();
    // Picks a value that differs from the present one, 1 if it is 2 and otherwise 2. A setting
    // that was simply left unread then cannot pass the comparison.
    const int changed = DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_DLV_YMD")) == 2 ? 1 : 2;
    // The SQL goes round DM_CTRLINFO, which still holds the value of its last Refresh. The new
    // value can reach it only if opening the layout reads the row again.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_DLV_YMD = :K"), {changed});
    F->OpenLayout(509);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_DLV_YMD")), changed);
    // The designer screen's road loads the stored layout alone: it reads
    // the row again as well.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_DLV_YMD = :K"), {changed == 2 ? 1 : 2});
    F->LoadFromPRLAYOUT(509);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_DLV_YMD")), changed == 2 ? 1 : 2);
}

TEST_F(DesignForm, ReadWriteReadKeepsTheModelAndTheBytes)
{
    // The values sit at the edges of what may be stored: a top of -3.5 mm outside the sheet, a
    // label of width 0, a line of height 0, both character conversions on one label, and a
    // negative number as system colour. The names "a", "b" and "s" are replaced when written.
    AddLayout(501, LayoutOf(Ctl("Label", {{"Name", "a"}, {"SizeLeft", "12.345"}, {"SizeTop", "-3.5"}, {"SizeWidth", "40"},
                                          {"SizeHeight", "6"}, {"AutoSize", "1"}, {"Pitch", "2"}, {"Parent", "rbPageHeader"},
                                          {"KndPrt", "LAST_ON_PL"}, {"Caption", "御中"}, {"EditStyle", "〒%S"},
                                          {"DataName", "DV_POSTNO"}, {"SampleData", "123-4567"}, {"Hankaku", "1"},
                                          {"OnOverlay", "1"}, {"DataFormat", "#,##0"}, {"Alignment", "taRightJustify"},
                                          {"Layout", "tlBottom"}, {"Color", "65280"}, {"FontID", "1"}, {"Underline", "1"}})
                                + Ctl("Label", {{"Name", "b"}, {"SizeWidth", "0"}, {"SizeHeight", "4"}, {"Parent", "rbDetail"},
                                                {"BandID", "1"}, {"Zenkaku", "1"}, {"Hankaku", "1"}, {"Color", "-16777201"}}),
                            Ctl("Shape", {{"Name", "s"}, {"SizeLeft", "1"}, {"SizeWidth", "100"}, {"SizeHeight", "0"},
                                          {"Parent", "rbPageFooter"}, {"Shape", "qrsHorLine"}, {"PenStyle", "psDot"},
                                          {"PenWidth", "3"}, {"PenColor", "255"}, {"BrushStyle", "bsClear"}}),
                            QStringLiteral("<FormVersion>20240101</FormVersion><RepeatTimes>2</RepeatTimes><RepeatGap>140.5</RepeatGap>"),
                            QStringLiteral("<DetailBandGr><Band><BandID>1</BandID><Name>BND_D_URI_MEI</Name></Band></DetailBandGr>")));
    F->OpenLayout(501);
    const QByteArray first = F->LayoutBytes();
    // Controls are named by their position when written, so "L2" marks the second label. The slice
    // from there to the next closing Label tag keeps the first label's Hankaku out of the check
    // that follows.
    const QByteArray second = first.mid(first.indexOf("<Name>L2</Name>"));
    EXPECT_TRUE(second.contains("<Zenkaku>1</Zenkaku>") && !second.left(second.indexOf("</Label>")).contains("Hankaku"))
        << "both conversions: only Zenkaku is written";
    // The end tag is part of the search text, so the shape's width of 100 does not match. The
    // value can come from the second label alone, whose stored width was 0.
    EXPECT_TRUE(first.contains("<SizeWidth>1</SizeWidth>")) << "a label of width 0 is saved 1 mm wide";
    EXPECT_FALSE(first.contains("-16777201")) << "a system colour is never written";
    EXPECT_FALSE(first.contains("<Length>")) << "A4: no paper length";
    EXPECT_TRUE(first.contains("<RepeatTimes>2</RepeatTimes><RepeatGap>140.5</RepeatGap>"));
    EXPECT_TRUE(first.contains("<Name>L1</Name>") && first.contains("<Name>L2</Name>") && first.contains("<Name>S1</Name>"));
    EXPECT_FALSE(first.contains("<DataType>")) << "DV_POSTNO is text";
    EXPECT_TRUE(first.contains("<Units>MM</Units>"));

    // The properties are copied by value because opening the layout again refills LabelList, and
    // pointers into the old list would no longer describe the first reading.
    std::vector<TPropertyClass> before;
    for (TPropertyClass* p : F->LabelList)
        before.push_back(*p);
    // Puts the form's own output back into the row, so the second opening reads what the designer
    // wrote and not the hand-made text.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_XML = :X WHERE LAYOUT_SEQ = 501"), {first});
    F->OpenLayout(501);
    ASSERT_EQ(F->LabelList.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const TPropertyClass& a = before[i];
        const TPropertyClass& b = *F->LabelList[i];
        for (auto [x, y] : {std::pair{a.SizeLeft, b.SizeLeft}, {a.SizeTop, b.SizeTop}, {a.SizeWidth, b.SizeWidth},
                            {a.SizeHeight, b.SizeHeight}})
            EXPECT_NEAR(x, y, 0.005);
        EXPECT_EQ(a.ProCaption, b.ProCaption);
        EXPECT_EQ(a.EditStyle, b.EditStyle);
        EXPECT_EQ(a.KndPrt, b.KndPrt);
        EXPECT_EQ(a.ProAlignment, b.ProAlignment);
        EXPECT_EQ(a.ProLayout, b.ProLayout);
        // A system colour is not written: it reads back as the default.
        EXPECT_EQ(b.ProColor, i == 0 ? a.ProColor : clWhite);
        EXPECT_EQ(a.FontID, b.FontID);
        EXPECT_EQ(a.ProUnderLine, b.ProUnderLine);
        EXPECT_EQ(a.OnOverlay, b.OnOverlay);
        EXPECT_EQ(a.BandID, b.BandID);
    }
    EXPECT_EQ(Shape(0).ProPenStyle, TPenStyle::psDot);
    EXPECT_EQ(Shape(0).ProPenWidth, 3);
    EXPECT_EQ(Shape(0).ProBrushStyle, TBrushStyle::bsClear);
    EXPECT_EQ(F->RepeatTimes, 2);
    // The bytes must settle after the first write. If they did not, saving an unchanged layout
    // again and again would let its sizes or defaults drift.
    EXPECT_EQ(F->LayoutBytes(), first) << "a second round writes the same bytes";

    // The printing reads what the designer writes.
    QDomDocument d;
    ASSERT_TRUE(LF::Parse(first, d, nullptr));
    std::unique_ptr<TFMQBPrFromDom> R(TFMQBPR_001::Create<TFMQBPrFromDom>(nullptr));
    // DomToLayout returns 0 on success. The label is then looked up as "L1", the name the writer
    // gave it, which ties the printing to the writer's numbering.
    ASSERT_EQ(R->DomToLayout(d), 0) << R->LayoutError().toStdString();
    ASSERT_NE(R->ControlByName(QStringLiteral("L1")), nullptr);
    EXPECT_EQ(R->PropertyOf(R->ControlByName(QStringLiteral("L1")))->EditStyle, QStringLiteral("〒%S"));
}

TEST_F(DesignForm, AnEmptyLayoutWritesEveryGroup)
{
    AddLayout(502, LayoutOf(QString(), QString()));
    F->OpenLayout(502);
    const QByteArray b = F->LayoutBytes();
    // The groups are written even without controls, as pairs of start and end tags, so a reader
    // finds the same structure in an empty layout.
    EXPECT_TRUE(b.contains("<LabelGr></LabelGr><ShapeGr></ShapeGr></Layout>\n")) << b.constData();
    // A custom paper has no standard size to look up, so its length and width have to be written.
    // The round-trip test above shows that A4 carries no length.
    F->qckRep->Page()->SetPaperSize(TssQRPaperSize::Custom);
    F->qckRep->Page()->SetLength(300);
    F->qckRep->Page()->SetWidth(200);
    EXPECT_TRUE(F->LayoutBytes().contains("<PaperSize>Custom</PaperSize><Length>300</Length><Width>200</Width>"));
}

TEST_F(DesignForm, CheckFontListAfterTheSecondOfFourFontsWasDeleted)
{
    // No layout is opened here. The font list and the labels are built by hand, so the numbering
    // can be tested apart from the XML.
    F->FontList.clear();
    for (int id : {0, 1, 2, 3})
        F->FontList.push_back(F->NewFontRec(id));
    std::vector<std::unique_ptr<TPropertyClass>> labels;
    // Four labels use one font each, and the fifth refers to font 7, which does not exist.
    for (int id : {0, 1, 2, 3, 7}) {
        labels.push_back(std::make_unique<TPropertyClass>());
        labels.back()->FontID = id;
        F->LabelList.push_back(labels.back().get());
    }
    F->FontList.erase(F->FontList.begin() + 1);
    // Font IDs must equal their positions in the list. After the erase the IDs are 0, 2 and 3, and
    // the check renumbers them to 0, 1 and 2 and moves the labels along.
    F->CheckFontList(F->FontList);
    ASSERT_EQ(F->FontList.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(F->FontList[std::size_t(i)].ID, i);
    std::vector<int> got;
    for (TPropertyClass* p : F->LabelList)
        got.push_back(p->FontID);
    // Traced by label: 0 stays 0, the deleted 1 falls back to 0, 2 becomes 1, 3 becomes 2, and the
    // unknown 7 falls back to 0. A label must be mapped once from its old number: if 3 went to 2
    // and then on to 1, it would show the wrong font.
    EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 2, 0}));
    // LabelList holds plain pointers to labels owned by the local vector. They are taken out
    // before the vector is destroyed, otherwise the form would be left with dangling pointers when
    // TearDown deletes it.
    F->LabelList.clear();
}

TEST_F(DesignForm, BandGeometryAndTextCapacity)
{
    AddLayout(503, LayoutOf(QString(), QString()));
    F->OpenLayout(503);
    ASSERT_FALSE(F->BandList().empty());
    // A reference into the form's own list, so the display orders set below are what
    // GetBandTopMargin sees.
    TBandRec1& k = F->BandList().front();
    k.DspOrder = -1;
    // A band with display order -1 has no place on the sheet. Its top is put at the page length,
    // which is below the printable part.
    EXPECT_DOUBLE_EQ(F->GetBandTopMargin(QStringLiteral("rbDetail"), k.BandID), F->qckRep->Page()->Length());
    k.DspOrder = 3;
    // Top margin 12.5 plus header 80.25 gives 92.75. The third place has two detail bands of 8.5
    // above it, which makes 109.75 mm.
    EXPECT_DOUBLE_EQ(F->GetBandTopMargin(QStringLiteral("rbDetail"), k.BandID), 12.5 + 80.25 + 2 * 8.5);
    EXPECT_DOUBLE_EQ(F->GetBandTopMargin(QStringLiteral("rbPageFooter"), 0), 12.5 + 80.25 + 5 * 8.5);
    EXPECT_THROW(F->GetBandTopMargin(QStringLiteral("rbDetail"), 999), Exception);
    EXPECT_DOUBLE_EQ(F->GetBandHeight(QStringLiteral("rbPageFooter")), 40);
    // A label of 0.1 mm is narrower than one character, and the capacity must come out as 0 and
    // not as a negative number.
    EXPECT_EQ(F->GetMaxMojiLength(F->GetFont(0), 0.1), 0);
    EXPECT_GT(F->GetMaxMojiLength(F->GetFont(0), 50), 10);
    // 25.4 mm are one inch and so 96 pixels. The next check goes the opposite way, which keeps the
    // two conversions in step.
    EXPECT_EQ(F->GetLabelProLeft(25.4), 96);
    EXPECT_NEAR(F->PixelsToMm(96, true), 25.4, 1e-9);
}

// ---- damaged stored layouts -------------------------------------------------------------------------

TEST_F(DesignForm, DamagedLayoutsOpenWithAClearMessageAndChangeNothing)
{
    const QByteArray valid =
        LayoutOf(Ctl("Label", {{"Name", "a"}, {"SizeLeft", "12.5"}, {"SizeWidth", "40"}, {"Parent", "rbDetail"},
                               {"BandID", "1"}, {"DataName", "UM_GOODS_NM"}, {"FontID", "1"}}),
                 Ctl("Shape", {{"Name", "s"}, {"SizeWidth", "100"}, {"Parent", "rbPageFooter"}, {"PenWidth", "2"}}),
                 QStringLiteral("<FormVersion>20240101</FormVersion>"),
                 QStringLiteral("<DetailBandGr><Band><BandID>1</BandID><Name>BND_D_URI_MEI</Name></Band></DetailBandGr>"));
    // The damage is of different kinds: text cut in half, a band name the designer does not know,
    // a detail band ID that is not in its list, a width far beyond a sheet, a decimal comma, a
    // pixel position one above the 32-bit maximum of 2147483647, and a word where a count belongs.
    const QByteArray hostile[] = {
        valid.left(valid.size() / 2),
        LayoutOf(QString(), QString(), QString(), QStringLiteral("<Band><Name>bndOther</Name></Band>")),
        LayoutOf(QString(), QString(), QString(), QStringLiteral("<DetailBandGr><Band><BandID>77</BandID></Band></DetailBandGr>")),
        LayoutOf(Ctl("Label", {{"SizeWidth", "1e300"}}), QString()),
        LayoutOf(Ctl("Label", {{"SizeLeft", "12,5"}}), QString()),
        LayoutOf(Ctl("Label", {{"Left", "2147483648"}}), QString()),
        LayoutOf(QString(), QString(), QStringLiteral("<RepeatTimes>x</RepeatTimes>")),
    };
    AddLayout(510, valid);
    const int layouts = Rows("QB_PRLAYOUT");
    for (const QByteArray& h : hostile) {
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_XML = :X WHERE LAYOUT_SEQ = 510"), {h});
        try {
            F->OpenLayout(510);
            ADD_FAILURE() << h.constData();
        } catch (const Exception& E) {
            // The message opens with the name of the layout, whatever the cause was, so the user
            // knows which form cannot be read.
            EXPECT_TRUE(E.Message().startsWith(QStringLiteral("印刷フォーム「自作510」のレイアウトを読み込めません。")))
                << E.Message().toStdString();
        }
        EXPECT_TRUE(F->LabelList.empty());
        // Some of these layouts fail after part of them has been read. The model must be emptied
        // then, because a half-read layout that kept its key could be saved over the stored one.
        EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, 0) << "the model stays empty";
    }
    // Damaged copies of the valid layout go through the same path. A copy that opens is also
    // written, since a value accepted by the reader must not upset the writer. A copy that is
    // refused must leave no key behind, and the exception is passed on so that the helper sees the
    // refusal.
    RunReaderMutations("designer layout", {valid}, 300, 2411, [&](const QByteArray& Bytes) {
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_XML = :X WHERE LAYOUT_SEQ = 510"), {Bytes});
        try {
            F->OpenLayout(510);
            F->LayoutBytes();
        } catch (const Exception&) {
            EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, 0);
            throw;
        }
    });
    EXPECT_EQ(Rows("QB_PRLAYOUT"), layouts);
}

TEST_F(DesignForm, TheReferenceArchiveGivesOnlyTheBackgroundPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("BackGrnd.JPG")), "JPG"));
    QFile other(dir.filePath(QStringLiteral("x")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("secret");
    other.close();
    // Builds an archive from the given sources and returns its bytes for the REFERENCE_FILE
    // column. The file name is used again for each archive, so the old file is removed first and
    // no members of the previous one remain.
    auto archive = [&](const std::vector<TLhaSource>& Sources) {
        const QString a = dir.filePath(QStringLiteral("a.lzh"));
        QFile::remove(a);
        EXPECT_EQ(LhaAddSources(a, Sources, false), 0);
        QFile f(a);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    TLhaSource bg{dir.filePath(QStringLiteral("BackGrnd.JPG")), {}, QStringLiteral("BackGrnd.JPG")};
    // The second field is the folder path inside the archive. With ".." in it the member is called
    // "../x" and would be unpacked one level above the work folder.
    TLhaSource up{dir.filePath(QStringLiteral("x")), {QStringLiteral("..")}, QStringLiteral("x")};
    TLhaSource second{dir.filePath(QStringLiteral("x")), {}, QStringLiteral("x")};
    const QByteArray good = archive({bg});
    AddLayout(520, LayoutOf(QString(), QString()), 1, 0, good);
    F->OpenLayout(520);
    EXPECT_TRUE(F->IsExistBitMap);
    // A width of 8 shows that the picture itself was decoded, and not merely that a member of the
    // right name was found.
    EXPECT_EQ(F->Now_BitMap.width(), 8);

    const QString outside = QDir(F->GetMyTmpPath()).filePath(QStringLiteral("../x"));
    // The first archive leads out of the folder. The second contains the proper picture plus one
    // more file, and is refused as a whole instead of giving up the picture and ignoring the rest.
    for (const QByteArray& bad : {archive({up}), archive({bg, second})}) {
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET REFERENCE_FILE = :R WHERE LAYOUT_SEQ = 520"), {bad});
        EXPECT_THROW(F->OpenLayout(520), Exception);
        // The flag was true after the good archive was opened. A failed opening has to clear it,
        // or the form would go on showing the picture of another state.
        EXPECT_FALSE(F->IsExistBitMap);
        EXPECT_FALSE(QFile::exists(outside)) << "nothing lands outside the work folder";
    }
    RunReaderMutations("reference archive", {good}, 200, 977, [&](const QByteArray& Bytes) {
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET REFERENCE_FILE = :R WHERE LAYOUT_SEQ = 520"), {Bytes});
        F->OpenLayout(520);
    });
    EXPECT_FALSE(QFile::exists(outside));
}

// ---- storing ----------------------------------------------------------------------------------------

class DesignStore : public DesignForm {
protected:
    // Adds one small delivery-note layout to the form fixture. The storing tests need the original
    // bytes again later, to prove that a stored row was left as it was.
    void SetUp() override
    {
        DesignForm::SetUp();
        if (HasFatalFailure())
            return;
        Xml = LayoutOf(Ctl("Label", {{"Name", "a"}, {"SizeLeft", "12.5"}, {"SizeWidth", "40"}, {"SizeHeight", "5"},
                                     {"Parent", "rbPageHeader"}, {"DataName", "DV_CSTM_NM"}}),
                       QString());
    }
    // A column name cannot be bound as a parameter, so it is placed into the statement text. The
    // tests pass literals here. The key is bound in the usual way.
    QVariant Col(int Seq, const char* Column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S").arg(QLatin1String(Column)), {Seq});
    }
    int Logs() { return Rows("QB_LOGINFO"); }
    QByteArray Xml;
};

TEST_F(DesignStore, ANewLayoutTakesTheNextKeyAndAStyleRowOfItsOwn)
{
    AddLayout(530, Xml);
    // The source is made a layout that is not custom and gets a printer offset. The new record
    // must turn IS_CSTM_FORM to 1 by itself and carry the 33 over.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_CSTM_FORM = 0, POSITION_X = 33 WHERE LAYOUT_SEQ = 530"));
    // Keys from 900000 upward are a range of their own. This row makes sure the next key is
    // counted below it: a plain maximum over the table would give 900002.
    AddLayout(900001, Xml, 1, 1, QVariant(), QStringLiteral("保守用"));
    F->OpenLayout(530);
    EXPECT_EQ(F->Get_SaveMode(true), dsmNew);
    const int key = Int(QStringLiteral("SELECT MAX(LAYOUT_SEQ) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < 900000")) + 1;
    // Worked out before storing, because the new row would be part of the maximum afterwards. Rows
    // of other kinds, unavailable rows and rows with IS_MUKO set do not count.
    const int order = Int(QStringLiteral("SELECT MAX(DSP_ORDER) FROM QB_PRLAYOUT WHERE KND_LAYOUT = 1 AND IS_AVAILABLE = 1"
                                         " AND IS_MUKO = 0")) + 1;
    const int logs = Logs();
    F->IsExistOverlay = true;
    F->IsPrtOverlay = false;
    F->Now_MetaFile = QByteArray("EMF-bytes");
    F->LayoutRec.LAYOUT_NM = QStringLiteral("新しい納品書");
    ASSERT_TRUE(F->UpdateRecord(F->LayoutRec, dsmNew)) << Messages.join(QLatin1Char('\n')).toStdString();
    // UpdateRecord writes the new key into the record it was given, here the form's own. From now
    // on the form works on the new layout, and the next save goes there.
    EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, key);
    EXPECT_EQ(F->LayoutRec.IS_CSTM_FORM, 1);
    EXPECT_EQ(F->LayoutRec.IS_VRM_FORM, 0);
    EXPECT_EQ(Col(key, "LAYOUT_NM").toString(), QStringLiteral("新しい納品書"));
    EXPECT_EQ(Col(key, "DSP_ORDER").toInt(), order) << "the end of its list";
    EXPECT_EQ(Col(key, "IS_CSTM_FORM").toInt(), 1);
    EXPECT_EQ(Col(key, "POSITION_X").toInt(), 33) << "the printer step gives the record's offsets";
    EXPECT_EQ(Col(key, "LAYOUT_XML").toByteArray(), F->LayoutBytes());
    EXPECT_TRUE(Col(key, "FORM_OVERLAY").isNull()) << "an overlay that is not printed is not stored";
    EXPECT_TRUE(Col(key, "REFERENCE_FILE").isNull()) << "no background picture, no archive";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE LAYOUT_SEQ = :S"), {key}), 1);
    EXPECT_EQ(Logs(), logs + 1);
    EXPECT_EQ(Col(530, "LAYOUT_NM").toString(), QStringLiteral("自作530")) << "the opened layout stays";

    // Stored again while open: an overwrite in place, with the overlay now
    // printed and a background picture.
    EXPECT_EQ(F->Get_SaveMode(false), dsmOverwrite);
    F->IsPrtOverlay = true;
    F->Now_BitMap = QImage(4, 4, QImage::Format_RGB32);
    F->Now_BitMap.fill(Qt::blue);
    // Picture and flag are separate members and have to be set together for the archive to be
    // stored.
    F->IsExistBitMap = true;
    ASSERT_TRUE(F->SaveForm());
    EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, key);
    EXPECT_EQ(Col(key, "FORM_OVERLAY").toByteArray(), QByteArray("EMF-bytes"));
    EXPECT_FALSE(Col(key, "REFERENCE_FILE").isNull());
    F->OpenLayout(key);
    EXPECT_TRUE(F->IsExistBitMap) << "the picture comes back from its archive";
    EXPECT_TRUE(F->IsExistOverlay);
}

TEST_F(DesignStore, APrintedDeliveryNoteLayoutIsReplacedAndItsUsersFollow)
{
    AddLayout(531, Xml);
    // This history row says that a delivery note was printed with layout 531. It turns the save
    // from an overwrite into a replace, so the printed form stays available.
    Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (17, 0, 531)"));
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = 531 WHERE DENPYO_SEQ = 0"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, DLV_LAYOUT_SEQ) VALUES (5, '甲商店', 531)"));
    // Customer 6 uses another layout and is the counter-check: the replace may move just those
    // customers that pointed to the old key.
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, DLV_LAYOUT_SEQ) VALUES (6, '乙商店', 2)"));
    F->OpenLayout(531);
    EXPECT_EQ(F->Get_SaveMode(false), dsmReplace);
    // The retired layout goes to the end of the unavailable layouts, which have an order of their
    // own. COALESCE covers the case that there are none yet, which gives place 1.
    const int retiredOrder = Int(QStringLiteral("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_PRLAYOUT WHERE KND_LAYOUT = 1"
                                                " AND IS_AVAILABLE = 0 AND IS_MUKO = 0")) + 1;
    ASSERT_TRUE(F->SaveForm()) << Messages.join(QLatin1Char('\n')).toStdString();
    const int key = F->LayoutRec.LAYOUT_SEQ;
    EXPECT_GT(key, 531);
    EXPECT_EQ(Col(key, "DSP_ORDER").toInt(), 7) << "the old layout's place";
    EXPECT_EQ(Col(key, "IS_AVAILABLE").toInt(), 1);
    EXPECT_EQ(Col(key, "LAYOUT_NM").toString(), QStringLiteral("自作531"));
    // The old row gives its name to the new one and takes a "~" at the end, so the two can be told
    // apart.
    EXPECT_EQ(Col(531, "LAYOUT_NM").toString(), QStringLiteral("自作531~"));
    EXPECT_EQ(Col(531, "IS_AVAILABLE").toInt(), 0);
    EXPECT_EQ(Col(531, "DSP_ORDER").toInt(), retiredOrder);
    EXPECT_EQ(Col(531, "LAYOUT_XML").toByteArray(), Xml) << "the printed layout is kept as it was";
    EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")), key);
    EXPECT_EQ(Int(QStringLiteral("SELECT DLV_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD = 5")), key);
    EXPECT_EQ(Int(QStringLiteral("SELECT DLV_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 2);
    // The default style row and the customer move to the new key, but the history stays at 531.
    // What was printed still points to the layout it was printed with.
    EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVRIREKI WHERE DENPYO_SEQ = 17")), 531);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE LAYOUT_SEQ = :S AND DENPYO_SEQ > 0"), {key}), 1);

    // A name that fills its 40 columns keeps it when retired.
    const QString full = QString(20, QChar(0x7D0D));
    AddLayout(560, Xml, 1, 0, QVariant(), full);
    Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (18, 0, 560)"));
    F->OpenLayout(560);
    ASSERT_TRUE(F->SaveForm());
    EXPECT_EQ(Col(560, "LAYOUT_NM").toString(), full);
}

TEST_F(DesignStore, AnEstimateLayoutIsOverwrittenInPlace)
{
    AddLayout(533, Xml, 6);
    // The same kind of history row that forces a replace for a delivery note. Layout kind 6 is
    // overwritten all the same, so the decision depends on the kind as well as on the history.
    Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (19, 0, 533)"));
    const int rows = Rows("QB_PRLAYOUT");
    F->OpenLayout(533);
    EXPECT_EQ(F->Get_SaveMode(false), dsmOverwrite);
    // Changes the model through the reference, as an edit on the screen would, so that the
    // overwrite has something new to show in the stored XML.
    Label(0).SizeLeft = 33.33;
    ASSERT_TRUE(F->SaveForm());
    EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, 533);
    EXPECT_EQ(Rows("QB_PRLAYOUT"), rows);
    EXPECT_TRUE(Col(533, "LAYOUT_XML").toByteArray().contains("<SizeLeft>33.33</SizeLeft>"));
}

TEST_F(DesignStore, AFailedReplaceStoresNothingAndKeepsTheOldKey)
{
    AddLayout(534, Xml);
    Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (20, 0, 534)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, DLV_LAYOUT_SEQ) VALUES (7, '丙商店', 534)"));
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_DESIGN_TEST 'customers refused'"));
    // The trigger refuses an update that changes a customer's layout key and lets others pass. The
    // replace therefore fails at the step that moves the customers, and what it did before that
    // has to be rolled back.
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_DESIGN_TEST FOR QB_TOKUMSTR BEFORE UPDATE AS "
                                   "BEGIN IF (NEW.DLV_LAYOUT_SEQ <> OLD.DLV_LAYOUT_SEQ) THEN EXCEPTION E_DESIGN_TEST; END"));
    const int layouts = Rows("QB_PRLAYOUT"), styles = Rows("QB_DVSTYLE"), logs = Logs();
    F->OpenLayout(534);
    EXPECT_FALSE(F->SaveForm());
    // The record may have received the new key before the failure. It must hold 534 again, since
    // the new key was not stored and a later save would go to a row that does not exist.
    EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, 534) << "the open layout keeps its key";
    EXPECT_EQ(Rows("QB_PRLAYOUT"), layouts);
    EXPECT_EQ(Rows("QB_DVSTYLE"), styles);
    EXPECT_EQ(Logs(), logs);
    EXPECT_EQ(Col(534, "LAYOUT_NM").toString(), QStringLiteral("自作534"));
    EXPECT_EQ(Col(534, "IS_AVAILABLE").toInt(), 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("customers refused"))) << Messages[0].toStdString();
}

TEST_F(DesignStore, ANameTakenMeanwhileAndMissingRightsStoreNothing)
{
    AddLayout(535, Xml);
    F->OpenLayout(535);
    const int layouts = Rows("QB_PRLAYOUT");
    // Another workstation stored the name after the naming dialog's check.
    AddLayout(536, Xml, 1, 0, QVariant(), QStringLiteral("同じ名前"));
    // Works on a copy, so the form's own record keeps its name while the attempts are made.
    TCstmFormRec r = F->LayoutRec;
    r.LAYOUT_NM = QStringLiteral("同じ名前");
    EXPECT_FALSE(F->UpdateRecord(r, dsmNew));
    EXPECT_EQ(r.LAYOUT_SEQ, 535);
    // The one row more is layout 536, which the test itself inserted. The refused save added
    // nothing.
    EXPECT_EQ(Rows("QB_PRLAYOUT"), layouts + 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("666:"))) << Messages[0].toStdString();

    Messages.clear();
    // Empties the list of menu entries for which updating is allowed, which takes the right to
    // store away from this session.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    // A free name this time, so the missing right remains as the reason for the refusal.
    r.LAYOUT_NM = QStringLiteral("別の名前");
    EXPECT_FALSE(F->UpdateRecord(r, dsmNew));
    EXPECT_EQ(Rows("QB_PRLAYOUT"), layouts + 1);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("0:更新する権限がありません。")});
}

TEST_F(DesignStore, TheTestPrintWritesThisSessionsRowsWithoutLog)
{
    AddLayout(537, Xml);
    F->OpenLayout(537);
    const int seq = TFmQBDMDesignForm::TestPrintSeq();
    // Key -1 is the work row that is shared. A session's test print uses a key below it, so two
    // workstations printing a test at the same time do not overwrite each other.
    ASSERT_LT(seq, -1);
    const int logs = Logs();
    const QVariant shared = Col(-1, "LAYOUT_XML");
    ASSERT_TRUE(F->UpdateRecord(F->LayoutRec, dsmTestPrint));
    EXPECT_EQ(F->LayoutRec.LAYOUT_SEQ, 537);
    EXPECT_EQ(Col(seq, "LAYOUT_XML").toByteArray(), F->LayoutBytes()) << "made at the first test print";
    // The parameter appears twice under one name and takes one value. The style row carries the
    // session's key both as its slip number and as its layout.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S AND LAYOUT_SEQ = :S"), {seq}), 1);
    Label(0).SizeTop = 4.25;
    // The second test print finds the rows of the first and updates them. The count of style rows
    // below must therefore stay at 1.
    ASSERT_TRUE(F->UpdateRecord(F->LayoutRec, dsmTestPrint));
    EXPECT_TRUE(Col(seq, "LAYOUT_XML").toByteArray().contains("<SizeTop>4.25</SizeTop>"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"), {seq}), 1);
    EXPECT_EQ(Col(-1, "LAYOUT_XML"), shared) << "the shared work row is not touched";
    EXPECT_EQ(Logs(), logs);
    // The edited position went to the test row alone. The layout being designed is not stored
    // until the user saves it.
    EXPECT_FALSE(Col(537, "LAYOUT_XML").toByteArray().contains("4.25"));
    // Takes away both the layout row and the style row of this session, so test prints leave
    // nothing behind in the tables.
    F->DropTestPrintRows();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq}), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE DENPYO_SEQ = :S"), {seq}), 0);
}

// ---- the maker's layouts ------------------------------------------------------------------------------

namespace {

QString DataLabel(const char* DataName, const char* Link = nullptr)
{
    // The optional Link becomes a LinkData element, which ties the label to another data item:
    // when that item is hidden, the label goes with it.
    std::vector<std::pair<const char*, const char*>> v = {{"Name", "x"}, {"SizeWidth", "10"}, {"Parent", "rbPageHeader"},
                                                          {"DataName", DataName}};
    if (Link)
        v.push_back({"LinkData", Link});
    return Ctl("Label", v);
}

QStringList DataNames(const TFmQBDMDesignForm& F)
{
    // Keeps the order of the form's list, so a comparison checks the sequence too. A label that
    // carries just a caption appears as an empty string.
    QStringList l;
    for (const TPropertyClass* p : F.LabelList)
        l << p->DataName;
    return l;
}

} // namespace

TEST_F(DesignForm, AMakerDeliveryNoteOpensAsItsStylePrints)
{
    // The labels meet different style values. The phone number is switched off, so its label goes.
    // DV_TANTO_NM goes although its own switch is 1, because it is tied to DV_TRADE_NM, whose
    // switch is 0. The plain caption depends on nothing and stays.
    const QString labels = DataLabel("UM_GOODS_NM_9") + DataLabel("UM_GOODS_NM_16") + DataLabel("UM_GOODS_NM_CD_NASI")
                           + DataLabel("DV_PHONENO") + DataLabel("UM_CMTX_SHIFT") + DataLabel("DV_POSTNO")
                           + DataLabel("DV_JIS_NM1") + DataLabel("DV_TANTO_NM", "DV_TRADE_NM")
                           + Ctl("Label", {{"Name", "c"}, {"Caption", "御中"}, {"Parent", "rbPageHeader"}});
    const QString shapes = Ctl("Shape", {{"Name", "s"}, {"LinkData", "DV_PHONENO"}, {"Parent", "rbPageHeader"}})
                           + Ctl("Shape", {{"Name", "t"}, {"Parent", "rbPageHeader"}});
    QByteArray xml = LayoutOf(labels, shapes);
    // Font 0 loses its outline element and font 1 gets FontFix in place of bold, as the font
    // checks below need them. The search text is converted because the XML is already in
    // Shift_JIS.
    xml.replace(StringToAnsi(QStringLiteral("<FontOtln>通常</FontOtln>")), QByteArray());
    xml.replace("<Bold>1</Bold>", "<FontFix>1</FontFix>");
    AddLayout(600, xml, 1, 1);
    // With GOODS_CD_KETA at 9, UM_GOODS_NM_9 stays and UM_GOODS_NM_16 is dropped.
    // UM_GOODS_NM_CD_NASI stays too, which makes two labels named UM_GOODS_NM once the endings are
    // removed.
    Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, GOODS_CD_KETA, IS_PRT_GOODS_CD,"
                        " IS_PRT_PHONENO, IS_PRT_POST, IS_PRT_JISYA_WITH_OVL, DLV_FONT, OTH_FONT_SIZE, KND_SURYO_POS,"
                        " IS_PRT_UTI_SOTO, IS_PRT_TANTO, IS_PRT_TRADE) VALUES (600, 0, 600, 9, 2, 0, 1, 1, 'ＭＳ 明朝', 11, 1, 1, 1, 0)"));
    F->OpenLayout(600);
    // Code printing 2 hides neither the coded nor the uncoded items; the
    // 9-digit items stay; the maker-only names become their general names.
    EXPECT_EQ(DataNames(*F), (QStringList{QStringLiteral("UM_GOODS_NM"), QStringLiteral("UM_GOODS_NM"),
                                          QStringLiteral("DV_POSTNO"), QStringLiteral("DV_JIS_NM1"), QString()}));
    ASSERT_EQ(F->ShapeList.size(), 1u) << "the shape tied to the hidden phone number is dropped";
    EXPECT_EQ(Label(2).EditStyle, QStringLiteral("〒%S"));
    EXPECT_TRUE(Label(3).OnOverlay);
    EXPECT_EQ(F->FontList[0].Font.Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(F->FontList[1].Font.Name, QStringLiteral("ＭＳ 明朝")) << "FontFix is kept only in maker mode";
    EXPECT_EQ(F->FontList[1].Font.Size(), 11);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 600 AND LAYOUT_XML = :X"), {xml}), 1)
        << "opening never changes the stored layout";

    // In maker mode the layout opens as stored, but for the frames.
    F->IsVrmMode = true;
    F->OpenLayout(600);
    EXPECT_EQ(F->LabelList.size(), 9u);
    EXPECT_EQ(Label(0).DataName, QStringLiteral("UM_GOODS_NM_9"));
    EXPECT_EQ(Label(5).EditStyle, QString()) << "no post-code frame in maker mode";
    EXPECT_EQ(F->FontList[1].Font.Name, QStringLiteral("ＭＳ 明朝")) << "stored face";
    F->IsVrmMode = false;

    // Without a style row every value counts as 0.
    Exec(QStringLiteral("DELETE FROM QB_DVSTYLE WHERE LAYOUT_SEQ = 600"));
    F->OpenLayout(600);
    EXPECT_EQ(DataNames(*F), (QStringList{QStringLiteral("UM_GOODS_NM"), QStringLiteral("DV_POSTNO"),
                                          QStringLiteral("DV_JIS_NM1"), QString()}));
    EXPECT_EQ(Label(1).EditStyle, QString());
    EXPECT_FALSE(Label(2).OnOverlay);
}

TEST_F(DesignForm, AMakerInvoiceKeepsTheLineItsStyleChose)
{
    const QString labels = DataLabel("UM_GOODS_NM_1") + DataLabel("UD_SLIP_NO_1") + DataLabel("UM_GOODS_NM_2")
                           + DataLabel("UD_SLIP_NO_2") + DataLabel("UD_TRD_GAK_1") + DataLabel("BL_KOUZA_NO1");
    AddLayout(610, LayoutOf(labels, QString()), 2, 1);
    // KND_GOODS_NM_POS 1 chooses the first of two lines. Labels ending in 2 are dropped, and the
    // kept ones lose their ending and become general names.
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, KND_GOODS_NM_POS, IS_PRT_SLIP_NO,"
                        " KND_PRT_DENPYO_KEI, IS_PRT_KOUZA) VALUES (610, 610, 2, 1, 1, 2, 1)"));
    F->IsVrmMode = true;
    F->OpenLayout(610);
    // In maker mode the six labels are there as stored. This shows that the later reduction comes
    // from the style and not from the reading.
    EXPECT_EQ(DataNames(*F).size(), 6);
    F->IsVrmMode = false;
    F->OpenLayout(610);
    EXPECT_EQ(DataNames(*F), (QStringList{QStringLiteral("UM_GOODS_NM"), QStringLiteral("UD_SLIP_NO"),
                                          QStringLiteral("BL_KOUZA_NO1")}))
        << "line 2 and the line-1 amount of a detail form without it are dropped";
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET KND_GOODS_NM_POS = 2 WHERE LAYOUT_SEQ = 610"));
    F->OpenLayout(610);
    EXPECT_EQ(DataNames(*F), (QStringList{QStringLiteral("UM_GOODS_NM"), QStringLiteral("UD_SLIP_NO"),
                                          QStringLiteral("BL_KOUZA_NO1")}));
    // Opening the layout three times has neither added a style row nor removed one.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE LAYOUT_SEQ = 610")), 1);
}
