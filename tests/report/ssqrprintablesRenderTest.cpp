// Printables on a real report run: the pages in the page store are played
// into images and checked pixel by pixel; one page also goes into a PDF.
#include "shell/QBFolders.h"
#include "platform/db/FDMemTable.h"
#include "platform/print/PdfTextMap.h"
#include "report/ssqrprintables.h"
#include "shell/QBMessage.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace ssqrprintables_render_test {

// A report in tenths of a millimetre on A4 with no margins, 96 pixels per
// inch: 10 units are 3.78 pixels.
struct RenderReport {
    // Declared before Rep, so it is destroyed after it: Rep keeps a pointer to this table from the
    // SetDataSet call in the constructor.
    TFDMemTable One;
    TssQuickRep Rep;
    // The title band Rep creates. Nothing here deletes it; with no margins its top left corner is
    // the page's, so positions on it are page positions.
    TssQRCustomBand* Title = nullptr;
    RenderReport()
    {
        // One record, so that the run prints its title band.
        One.FieldDefs << "N";
        // The field list is filled first, because the table is created from it and the record is
        // then appended to the created table.
        One.CreateDataSet();
        One.Append();
        One.FieldByName("N")->AsInteger = 1;
        One.Post();
        Rep.SetDataSet(&One);
        // The unit is chosen before any band or printable gets a size, so the numbers given to
        // Size() are tenths of a millimetre.
        Rep.SetUnits(TssQRUnit::Native);
        Rep.Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep.Page()->SetLeftMargin(0);
        Rep.Page()->SetTopMargin(0);
        Rep.Page()->SetRightMargin(0);
        Rep.Page()->SetBottomMargin(0);
        Title = Rep.CreateBand(TssQRBandType::rbTitle);
        // Height 600 ends the title at Px(600) = 227 pixels, which is where tests with a detail
        // band look for its first row.
        Title->Size()->SetHeight(600);
    }
    // Makes a printable with Rep as its owner and the given band as its parent, placed in native
    // units through Size(). SetBounds and Left() or Width(), which some tests use directly, count
    // in pixels instead. Because a parent is set here, a caption given afterwards is formatted at
    // once; tests of unparented printables build them by hand.
    template <class T>
    T* Add(TssQRCustomBand* band, double left, double top, double width, double height)
    {
        auto* p = new T(&Rep);
        p->SetParent(band);
        p->Size()->SetLeft(left);
        p->Size()->SetTop(top);
        p->Size()->SetWidth(width);
        p->Size()->SetHeight(height);
        return p;
    }
    // Plays page n, counted from 1, into an image. A page that does not exist gives a null image,
    // and callers that could meet one assert on it. With SSQRPRINTABLES_DUMP set the image is also
    // saved under the test's name and page number, so a second report in the same test overwrites
    // the first one's file for the same page.
    QImage Page(int n)
    {
        auto m = Rep.QRPrinter()->GetPage(n);
        QImage img = m ? m->ToImage() : QImage();
        if (qEnvironmentVariableIsSet("SSQRPRINTABLES_DUMP"))
            img.save(QStringLiteral("/tmp/printables_%1_%2.png")
                         .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                         .arg(n));
        return img;
    }
};

// Decides what counts as ink. qGray weighs the channels, so pure red (87), green (127) and blue
// (39) are all dark, while a silver fill of BFBFBF (191) is light. Text on a silver background can
// therefore be found without the background counting.
bool Dark(QRgb c)
{
    return qGray(c) < 128;
}

// The box of the dark pixels inside an area (empty when none).
QRect DarkBox(const QImage& img, const QRect& area)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the box grows
    // from nothing. Its right() and bottom() are the last inked column and row, not one past them.
    QRect box;
    // Clipping keeps pixel() inside the image, so callers may pass areas that reach over the edge.
    // A null image leaves no area and gives an empty box.
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (Dark(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Turns native units into the nearest pixel, 254 units to the inch: 100 units are 37.8, so 38.
// Sums should be converted as a whole, since rounding the parts can differ by one: Px(50) +
// Px(200) is 95 but Px(250) is 94.
int Px(double native)
{
    return static_cast<int>(std::lround(native * 96.0 / 254.0));
}

TEST(ssQRPrintablesRender, LabelAlignmentOnThePage)
{
    RenderReport r;
    // The three labels share one box, 100 to 700 units across, and differ in alignment and row.
    // AutoSize is off so that the box keeps its width; otherwise the control would shrink or widen
    // around its text and alignment would show nothing.
    auto* left = r.Add<TssQRLabel>(r.Title, 100, 50, 600, 60);
    left->SetAutoSize(false);
    left->SetWordWrap(false);
    left->SetCaption(QStringLiteral("請求書"));
    auto* right = r.Add<TssQRLabel>(r.Title, 100, 150, 600, 60);
    right->SetAutoSize(false);
    right->SetWordWrap(false);
    right->SetAlignment(TAlignment::taRightJustify);
    right->SetCaption(QStringLiteral("12,345"));
    auto* centre = r.Add<TssQRLabel>(r.Title, 100, 250, 600, 60);
    centre->SetAutoSize(false);
    centre->SetWordWrap(false);
    centre->SetAlignment(TAlignment::taCenter);
    centre->SetCaption(QStringLiteral("ABC"));
    r.Rep.Prepare();
    ASSERT_NE(r.Rep.QRPrinter(), nullptr);
    ASSERT_EQ(r.Rep.QRPrinter()->PageCount(), 1);
    const QImage img = r.Page(1);
    ASSERT_FALSE(img.isNull());
    // A4 is 2100 units wide, and Px(2100) is 794.
    EXPECT_EQ(img.width(), 794);

    // The search area reaches 5 pixels past the box on both sides. Ink that overruns the box then
    // moves the found edge and fails the check, instead of being cut off at the border and
    // passing.
    const QRect l = DarkBox(img, QRect(Px(100) - 5, Px(50), Px(600) + 10, Px(60)));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_NEAR(l.left(), Px(100), 2);
    const QRect rt = DarkBox(img, QRect(Px(100) - 5, Px(150), Px(600) + 10, Px(60)));
    ASSERT_FALSE(rt.isEmpty());
    // The box ends at 100 + 600 = 700 units, pixel 265. The tolerance leaves room for the blank
    // space a glyph carries at its side.
    EXPECT_NEAR(rt.right(), Px(700), 3);
    const QRect c = DarkBox(img, QRect(Px(100) - 5, Px(250), Px(600) + 10, Px(60)));
    ASSERT_FALSE(c.isEmpty());
    // The middle of the ink is compared with the middle of the box, 100 + 300 = 400 units or pixel
    // 151, so the width of the text does not matter.
    EXPECT_NEAR((c.left() + c.right()) / 2.0, Px(400), 3);
}

TEST(ssQRPrintablesRender, WrappedLabelPrintsItsLinesAndSilverFill)
{
    RenderReport r;
    // A box 200 units wide is only about 76 pixels, too narrow for twenty full-width characters,
    // so the caption has to wrap. Word wrap is not switched on here: the test relies on it being
    // the default.
    auto* memo = r.Add<TssQRLabel>(r.Title, 100, 50, 200, 400);
    memo->SetAutoSize(false);
    memo->SetCaption(QStringLiteral("ああああああああああああああああああああ"));
    memo->SetColor(clSilver);
    // The lines are formatted when the caption is set, before any run. More than one is required
    // here, or the loop below would pass without having seen a wrapped line.
    ASSERT_GT(memo->FormattedLines().size(), 1);
    r.Rep.Prepare();
    // The fill is probed near the lower left corner of the box, away from the text at the top.
    // Masking with 0xFFFFFF drops the alpha byte from the comparison.
    const QImage img = r.Page(1);
    // Silver prints as BFBFBF.
    EXPECT_EQ(img.pixel(Px(100) + 1, Px(450) - 2) & 0xFFFFFF, 0xBFBFBFu);
    // Each formatted line leaves ink in its own row band.
    const double lineH = r.Rep.TextHeight(memo->Font(), QStringLiteral("8"));
    for (int i = 0; i < memo->FormattedLines().size(); ++i) {
        // The offset is multiplied first and cut to a whole pixel afterwards, so a fractional line
        // height does not add up an error from row to row. Only text is found in the row, as the
        // silver behind it is too light to count as dark.
        const int top = Px(50) + static_cast<int>(i * lineH);
        EXPECT_FALSE(DarkBox(img, QRect(Px(100), top, Px(200), static_cast<int>(lineH))).isEmpty()) << "line " << i;
    }
}

TEST(ssQRPrintablesRender, DataFieldsWithMaskOnDetailBands)
{
    RenderReport r;
    TFDMemTable t;
    t.FieldDefs << "CODE" << "NAME";
    t.CreateDataSet();
    // The codes are 7, 14 and 21, with one and two digits, so that the "000" mask has zeros to add
    // in each row.
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.FieldByName("CODE")->AsInteger = i * 7;
        t.FieldByName("NAME")->AsString = QStringLiteral("商品%1").arg(i);
        t.Post();
    }
    // Appending leaves the table on its last record, so it is moved back to the first before the
    // report gets it.
    t.First();
    // Replaces the one-record table from RenderReport; the detail band then prints once for each
    // of the three records.
    r.Rep.SetDataSet(&t);
    auto* detail = r.Rep.CreateBand(TssQRBandType::rbDetail);
    detail->Size()->SetHeight(80);
    auto* code = r.Add<TssQRDBText>(detail, 100, 10, 200, 60);
    code->SetDataSet(&t);
    code->SetDataField(QStringLiteral("CODE"));
    code->Mask = QStringLiteral("000");
    auto* name = r.Add<TssQRDBText>(detail, 400, 10, 300, 60);
    name->SetDataSet(&t);
    name->SetDataField(QStringLiteral("NAME"));

    QStringList printed;
    // The handler receives the text as it is about to print, already masked: 7 arrives as "007".
    // Collecting the values also shows the order and the number of prints, one per record.
    code->OnPrint = [&printed](TObject*, QString& v) { printed << v; };
    r.Rep.Prepare();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("007"), QStringLiteral("014"), QStringLiteral("021")}));
    // While the run goes through the records the caption stands for their values; afterwards it
    // must be the field's name again, or the design would keep the last record's text.
    EXPECT_EQ(code->Caption(), QStringLiteral("CODE")) << "back to the field name after the run";
    const QImage img = r.Page(1);
    // Three detail rows below the title band, each with ink in both columns.
    for (int i = 0; i < 3; ++i) {
        // The title's 600 units and the rows above are added up in native units and converted
        // once: 600, 680 and 760 give pixels 227, 257 and 287.
        const int top = Px(600 + i * 80);
        EXPECT_FALSE(DarkBox(img, QRect(Px(100), top, Px(200), Px(80))).isEmpty()) << i;
        EXPECT_FALSE(DarkBox(img, QRect(Px(400), top, Px(300), Px(80))).isEmpty()) << i;
    }
}

TEST(ssQRPrintablesRender, ShapesOnThePage)
{
    RenderReport r;
    auto* rect = r.Add<TssQRShape>(r.Title, 100, 50, 300, 200);
    rect->Pen().SetColor(clBlack);
    rect->Brush().SetStyle(TBrushStyle::bsClear);
    auto* tb = r.Add<TssQRShape>(r.Title, 500, 50, 300, 100);
    tb->SetShape(TssQRShapeType::qrsTopAndBottom);
    // A horizontal line runs along the middle of its box: top 400 and height 20 put it at 410
    // units, pixel 155.
    auto* dots = r.Add<TssQRShape>(r.Title, 0, 400, 1000, 20);
    dots->SetShape(TssQRShapeType::qrsHorLine);
    dots->OriginalDot()->SetEnabled(true);
    // Length and pitch are pixels here, not native units. Together they give a period of 15:
    // columns 0 to 9 are inked, 10 to 14 are blank, and 15 starts the next dot.
    dots->OriginalDot()->SetLength(10);
    dots->OriginalDot()->SetPitch(5);
    auto* arrow = r.Add<TssQRShape>(r.Title, 100, 500, 500, 60);
    arrow->SetShape(TssQRShapeType::qrsHorLine);
    // The two kinds belong to the left and the right end in that order; the filled head is looked
    // for at the right.
    arrow->SetArrow(TssQrArrow{TssQrArrowKind::qraStop, TssQrArrowKind::qraFill});
    r.Rep.Prepare();
    const QImage img = r.Page(1);

    // The rectangle's edges.
    EXPECT_TRUE(Dark(img.pixel(Px(100), Px(150))));
    EXPECT_TRUE(Dark(img.pixel(Px(250), Px(50))));
    EXPECT_FALSE(Dark(img.pixel(Px(250), Px(150)))) << "clear brush";
    // Top and bottom rules: the lower one at 99 units of 100.
    EXPECT_TRUE(Dark(img.pixel(Px(650), Px(50))));
    // The lower rule lies inside the box: 50 + 99 = 149 units is pixel 56, while the box's own
    // bottom edge at 150 units would be pixel 57.
    EXPECT_TRUE(Dark(img.pixel(Px(650), Px(50 + 99))));
    EXPECT_FALSE(Dark(img.pixel(Px(650), Px(100))));
    // Dotted line: dots 10 pixels long with gaps of 5 from X 0.
    const int y = Px(410);
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(Dark(img.pixel(x, y))) << x;
    for (int x = 10; x < 15; ++x)
        EXPECT_FALSE(Dark(img.pixel(x, y))) << x;
    // Column 15 is inked again, which tells a repeating pattern from a single dot.
    EXPECT_TRUE(Dark(img.pixel(15, y)));
    // Filled arrow head at the right end: ink above and below the line near the tip.
    const int ay = Px(530);
    // The line runs from 100 to 600 units, so its tip is at pixel 227. Twelve pixels before it the
    // head must be more than 4 pixels high on each side of the line, while at 300 units the bare
    // line leaves those rows blank.
    const int tipX = Px(600);
    EXPECT_TRUE(Dark(img.pixel(tipX - 12, ay - 4)));
    EXPECT_TRUE(Dark(img.pixel(tipX - 12, ay + 4)));
    EXPECT_FALSE(Dark(img.pixel(Px(300), ay - 4))) << "no head in the middle";
}

// A rounded box keeps the line style and fill pattern a rectangle of the
// same style prints with: a dashed or dotted line has gaps along its
// straight top edge, a hatched fill leaves holes inside.
TEST(ssQRPrintablesRender, RoundedBoxKeepsLineStyleAndFillPattern)
{
    // One combination of line style and fill to try on both shapes. Either the pen is broken and
    // the brush clear, or the pen is solid and the brush hatched, so a failure points to one of
    // the two.
    struct Case {
        const char* name;
        TPenStyle pen;
        TBrushStyle brush;
    };
    const Case cases[] = {
        {"dashed line", TPenStyle::psDash, TBrushStyle::bsClear},
        {"dotted line", TPenStyle::psDot, TBrushStyle::bsClear},
        {"dash-dot line", TPenStyle::psDashDot, TBrushStyle::bsClear},
        {"horizontal hatch", TPenStyle::psSolid, TBrushStyle::bsHorizontal},
        {"cross hatch", TPenStyle::psSolid, TBrushStyle::bsCross},
        {"diagonal cross hatch", TPenStyle::psSolid, TBrushStyle::bsDiagCross},
    };
    // Columns along the top edge's straight middle with no ink on the edge.
    const auto gaps = [](const QImage& img, double left, double top, double width) {
        // Counts over the middle third of the edge, where a rounded box is still straight. For
        // left 100 and width 400 these are the 51 columns from 88 to 138.
        int n = 0;
        for (int x = Px(left + width / 3); x < Px(left + 2 * width / 3); ++x)
            n += !Dark(img.pixel(x, Px(top) - 1)) && !Dark(img.pixel(x, Px(top))) && !Dark(img.pixel(x, Px(top) + 1));
        return n;
    };
    // Light pixels well inside the box.
    const auto holes = [](const QImage& img, double left, double top, double width, double height) {
        // Looks 10 pixels inside each edge, which keeps the outline itself out of the count.
        int n = 0;
        for (int y = Px(top) + 10; y < Px(top + height) - 10; ++y)
            for (int x = Px(left) + 10; x < Px(left + width) - 10; ++x)
                n += !Dark(img.pixel(x, y));
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderReport r;
        TssQRShape* boxes[2];
        // The plain rectangle is printed next to the rounded box and goes through the same checks,
        // so it acts as the reference: box 0 starts at 100 units and box 1 at 700.
        for (int i = 0; i < 2; ++i) {
            boxes[i] = r.Add<TssQRShape>(r.Title, 100 + 600 * i, 100, 400, 300);
            boxes[i]->SetShape(i == 0 ? TssQRShapeType::qrsRectangle : TssQRShapeType::qrsRoundRect);
            boxes[i]->Pen().SetColor(clBlack);
            boxes[i]->Pen().SetStyle(c.pen);
            boxes[i]->Brush().SetColor(clBlack);
            boxes[i]->Brush().SetStyle(c.brush);
        }
        r.Rep.Prepare();
        const QImage img = r.Page(1);
        ASSERT_FALSE(img.isNull());
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "rectangle" : "rounded box");
            const double left = 100 + 600 * i;
            // One column may fall into a gap of a dashed or dotted line, so ink in any of three
            // neighbouring columns proves the edge is there.
            EXPECT_TRUE(Dark(img.pixel(Px(left + 200), Px(100))) || Dark(img.pixel(Px(left + 200) + 1, Px(100))) ||
                        Dark(img.pixel(Px(left + 200) + 2, Px(100))))
                << "the top edge is drawn";
            // A broken pen must leave more than 3 blank columns in the middle third; a solid one
            // must leave none, even when the fill is hatched.
            if (c.pen != TPenStyle::psSolid)
                EXPECT_GT(gaps(img, left, 100, 400), 3);
            else
                EXPECT_EQ(gaps(img, left, 100, 400), 0);
            if (c.brush != TBrushStyle::bsClear) {
                const int n = holes(img, left, 100, 400, 300);
                EXPECT_GT(n, 100) << "the hatch leaves holes";
                // The bound is the number of pixels holes() looks at, (151 - 20) * (113 - 20) =
                // 12183. Reaching it would mean that not one pixel was inked.
                EXPECT_LT(n, (Px(400) - 20) * (Px(300) - 20)) << "the hatch has ink";
            }
        }
    }
}

TEST(ssQRPrintablesRender, PictureOverlayIsPlacedAndRecoloured)
{
    QTemporaryDir dir;
    // An overlay recorded by our own code: a red box with a red caption.
    QPicture pic;
    {
        // The painter lives in its own block because the recording is complete only once the
        // painter has ended; saving the picture comes after that.
        QPainter p(&pic);
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, 200, 100);
        p.setFont(QFont(QStringLiteral("IPAexGothic"), 20));
        p.drawText(20, 60, QStringLiteral("納品書"));
    }
    const QString file = dir.filePath(QStringLiteral("Nouhin.EMF"));
    // The file holds a Qt picture whatever its extension says; the .EMF name is only how overlays
    // are named.
    ASSERT_TRUE(pic.save(file));

    RenderReport r;
    r.Rep.ChangeColor = true;
    r.Rep.MasterColor = clBlue;
    auto* img = new TssQRImage(&r.Rep);
    // Here the parent is the report itself, not a band.
    img->SetParent(&r.Rep);
    img->SetAutoOrg(false);
    img->ImitateColor = true;
    img->SetMonochromePrintOverlay(file);
    // Naming an overlay loads it at once, without a run, and turns Stretch on as well.
    EXPECT_EQ(img->LoadedOverlay(), file) << "design time: the named overlay";
    EXPECT_FALSE(img->MainPicture().Empty());
    EXPECT_TRUE(img->Stretch());

    // Recolouring by the colour class: red becomes the master colour, white stays.
    TssMetaColor mc;
    mc.ChangeMetafile = img->MainPicture();
    // Text and graphics are switched on separately, each with its own target colour; this call
    // recolours both to blue.
    mc.SetText(true);
    mc.SetGraphic(true);
    mc.SetTextColor(clBlue);
    mc.SetGraphicColor(clBlue);
    ASSERT_TRUE(mc.Execute());
    QImage out(220, 120, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        p.drawPicture(0, 0, mc.ChangeMetafile.Picture);
    }
    // A pen 3 pixels wide centred on the box's edge covers columns and rows 0 and 1, so these two
    // points lie on the left and top lines. The third point is inside the box, clear of both the
    // outline and the caption, and shows the background.
    EXPECT_EQ(QColor(out.pixel(1, 50)), QColor(Qt::blue));
    EXPECT_EQ(QColor(out.pixel(100, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(out.pixel(150, 90)), QColor(Qt::white));

    // A missing overlay shows the name with "が開けません" and leaves the picture empty.
    QStringList shown;
    // The hook takes the place of the message dialog, records the text and answers at once, so the
    // test does not wait for a user. It refers to a local list, so it must be taken out again
    // before the test returns.
    const TQBMessageDialogHook old = SetMessageDialogHook([&shown](const TQBMessageRequest& q) {
        shown << q.Text;
        return TssMDialogModalResult(1);
    });
    auto* missing = new TssQRImage(&r.Rep);
    missing->SetParent(&r.Rep);
    const QString nofile = dir.filePath(QStringLiteral("none.EMF"));
    missing->SetColorPrintOverlay(nofile);
    // The earlier hook goes back right after the one call that should show a message, so later
    // messages are not caught here.
    SetMessageDialogHook(old);
    EXPECT_EQ(shown, QStringList{nofile + QStringLiteral("が開けません")});
    EXPECT_TRUE(missing->MainPicture().Empty());
}

// What a colour library playing the maker's saw of one call.
struct ColorLibraryCall {
    QString Entry;
    QString Source;
    QString Dest;
    QByteArray Block;
    // Whether the source file could be read while the call was running; afterwards the file is
    // gone and this can no longer be found out.
    bool FileLoaded = false;
};
// Global because the library's entries are plain function pointers, which have nowhere to carry a
// state of their own. Each case resets it before its call.
ColorLibraryCall gColorCall;

// Stands in for both library entries and records what it was called with. It leaves the file as it
// is, so whatever the caller loads back must equal what it saved.
int ProbeCall(const char* Entry, const char* Source, const char* Dest, void* Block)
{
    gColorCall.Entry = QString::fromLatin1(Entry);
    gColorCall.Source = AnsiToString(QByteArray(Source));
    gColorCall.Dest = AnsiToString(QByteArray(Dest));
    // The 24 bytes are copied out, since the block belongs to the caller and need not live beyond
    // the call.
    gColorCall.Block = QByteArray(static_cast<const char*>(Block), 24);
    TssQRGraphic g;
    gColorCall.FileLoaded = g.LoadFromFile(gColorCall.Source);
    // With this result Execute reports success.
    return 1;
}
// Each entry gets a wrapper of its own that passes its name on, so the record shows which of the
// two was called. Both need the library's exact signature, because they are installed through a
// cast that checks nothing.
int ProbeChange(const char* S, const char* D, void* B) { return ProbeCall("ccMetaChangeColor", S, D, B); }
int ProbeChangeEx(const char* S, const char* D, void* B) { return ProbeCall("ccMetaChangeColorEx", S, D, B); }

// A test picture with one pixel to probe for each colour: (1, 25) lies on the red outline and (50,
// 25) in the white fill.
TssQRGraphic WhiteBoxInRed()
{
    QPicture pic;
    {
        QPainter p(&pic);
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::white);
        p.drawRect(0, 0, 100, 50);
    }
    TssQRGraphic g;
    g.Picture = pic;
    // Marks the graphic as a recording, so that Picture is used; a raster graphic leaves this
    // false and fills Image instead.
    g.IsPicture = true;
    return g;
}

// Plays a graphic onto grey, so a point that nothing painted differs from the white, red and blue
// the tests ask for. The point must lie within 120 x 70.
QColor PlayedPixel(const TssQRGraphic& g, int x, int y)
{
    QImage out(120, 70, QImage::Format_RGB32);
    out.fill(Qt::gray);
    {
        QPainter p(&out);
        p.drawPicture(0, 0, g.Picture);
    }
    return QColor(out.pixel(x, y));
}

// Recolouring goes through the colour library loaded by name: the entry by
// ChangeWhite, the metafile saved to a temporary file changed in place, the
// 24-byte block; a missing library is told with the system error number.
TEST(ssQRPrintablesImage, RecolouringCallsTheColourLibrary)
{
    const QString lib = QString::fromLatin1(ssQRColorLibraryFileName);
    ssQRInstallColorLibrary();
    // Puts the probes in under the library's own name and folder, so Execute finds them the way it
    // finds the real entries.
    InstallLibrary(ProgramFolder(), lib,
                   {{QByteArray("ccMetaChangeColor"), reinterpret_cast<FARPROC>(&ProbeChange)},
                    {QByteArray("ccMetaChangeColorEx"), reinterpret_cast<FARPROC>(&ProbeChangeEx)}});
    struct Case {
        bool ChangeWhite;
        bool Text, Graphic, Draw;
        // The name expected in the record: ChangeWhite picks the entry without Ex, and leaving
        // white alone picks the Ex one.
        const char* Entry;
        QByteArray Block;
    };
    const Case cases[] = {
        {false, true, true, false, "ccMetaChangeColorEx",
         QByteArray::fromHex("ffffffff" "ff000000" "ffffffff" "0000ff00" "00000000" "563412ff")},
        {true, false, false, true, "ccMetaChangeColor",
         QByteArray::fromHex("00000000" "ff000000" "00000000" "0000ff00" "ffffffff" "563412ff")},
    };
    // Made absolute, and so free of a trailing separator, to compare equal with the directory
    // QFileInfo reports.
    const QString temp = QDir(GetCommonFolderObject()->TempFolder()).absolutePath();
    for (const Case& c : cases) {
        // Cleared for each case; if Execute never reached the library, the record of the case
        // before would otherwise pass for this one.
        gColorCall = ColorLibraryCall();
        TssMetaColor mc;
        mc.ChangeMetafile = WhiteBoxInRed();
        mc.ChangeWhite = c.ChangeWhite;
        mc.SetText(c.Text);
        mc.SetGraphic(c.Graphic);
        mc.SetDraw(c.Draw);
        mc.SetTextColor(clRed);
        mc.SetGraphicColor(clBlue);
        // All four bytes differ, so the order in the block can be seen: 0xFF123456 appears as
        // 563412ff at the end of both expected blocks, low byte first and with the top byte kept.
        mc.SetDrawColor(static_cast<TColor>(0xFF123456));
        EXPECT_TRUE(mc.Execute()) << c.Entry;
        EXPECT_EQ(gColorCall.Entry, QString::fromLatin1(c.Entry));
        // Compared as hex text, so a failure prints readable bytes.
        EXPECT_EQ(gColorCall.Block.toHex().toStdString(), c.Block.toHex().toStdString()) << c.Entry;
        EXPECT_EQ(gColorCall.Dest, gColorCall.Source) << "changed in place";
        const QFileInfo f(gColorCall.Source);
        EXPECT_EQ(f.absolutePath(), temp);
        // The temporary name is VRM, five digits and .EMF.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^VRM\\d{5}\\.EMF$")).match(f.fileName()).hasMatch())
            << qPrintable(f.fileName());
        EXPECT_TRUE(gColorCall.FileLoaded) << "the metafile is saved before the call";
        EXPECT_FALSE(f.exists()) << "the temporary file is deleted";
        // The probe changed nothing, so the outline must still be red although blue was asked for.
        // This proves that the result comes from the file and not from a recolouring inside
        // Execute.
        EXPECT_EQ(PlayedPixel(mc.ChangeMetafile, 1, 25), QColor(Qt::red)) << "loaded again as the library left it";
    }

    // Our own library: red into blue; white kept by the Ex entry, changed by the other.
    InstallLibrary(ProgramFolder(), lib, ssQRColorLibraryExports());
    for (bool changeWhite : {false, true}) {
        TssMetaColor mc;
        mc.ChangeMetafile = WhiteBoxInRed();
        mc.ChangeWhite = changeWhite;
        mc.SetGraphic(true);
        mc.SetGraphicColor(clBlue);
        ASSERT_TRUE(mc.Execute());
        EXPECT_EQ(PlayedPixel(mc.ChangeMetafile, 1, 25), QColor(Qt::blue));
        // The white fill turns blue only with ChangeWhite; the outline turns blue either way.
        EXPECT_EQ(PlayedPixel(mc.ChangeMetafile, 50, 25), changeWhite ? QColor(Qt::blue) : QColor(Qt::white));
    }

    // The library taken away: the message with the loader's error, no result.
    ASSERT_TRUE(UninstallLibrary(ProgramFolder(), lib));
    QStringList shown;
    const TQBMessageDialogHook old = SetMessageDialogHook([&shown](const TQBMessageRequest& q) {
        shown << q.Text;
        return TssMDialogModalResult(1);
    });
    TssMetaColor mc;
    mc.ChangeMetafile = WhiteBoxInRed();
    mc.SetGraphic(true);
    const bool done = mc.Execute();
    SetMessageDialogHook(old);
    // The library is put back before the results are checked, so a failed check cannot leave later
    // tests in this process without it.
    InstallLibrary(ProgramFolder(), lib, ssQRColorLibraryExports());
    EXPECT_FALSE(done);
    // The message is the library's file name, the text and the loader's error; 126 is the Windows
    // code for a module that was not found.
    EXPECT_EQ(shown, QStringList{lib + QStringLiteral("が見つかりません。126")});
}

TEST(ssQRPrintablesRender, TaskOverlayShiftsByTheWiderMargin)
{
    QTemporaryDir dir;
    QPicture pic;
    {
        // The frame of a recorded overlay is what it covers: 190 x 277 mm at
        // 96 per inch, drawn without a pen.
        QPainter p(&pic);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::NoBrush);
        // Without pen and brush the rectangle leaves no ink, yet it widens the recorded frame to
        // 718 x 1047 pixels. The short black line alone would give a far smaller frame.
        p.drawRect(QRect(0, 0, 718, 1047));
        p.setPen(Qt::black);
        p.drawLine(10, 10, 100, 10);
    }
    const QString file = dir.filePath(QStringLiteral("OVERLAY.EMF"));
    ASSERT_TRUE(pic.save(file));
    RenderReport r;
    r.Rep.PrintDlgOptions.Kind = TssQRPrintDlgKind::qrTask;
    r.Rep.Page()->SetLeftMargin(150);
    r.Rep.Page()->SetTopMargin(150);
    auto* onBand = new TssQRImage(&r.Rep);
    onBand->SetParent(r.Title);
    onBand->SetAutoOrg(false);
    onBand->SetOldStyle(true);
    onBand->SetColorPrintOverlay(file);
    // The expected shift is the part of the margin above 100 units: a margin of 150 gives Px(50) =
    // 19, and the 200 used at the end gives Px(100) = 38. The top follows the same rule.
    EXPECT_EQ(onBand->Left(), 19);
    EXPECT_EQ(onBand->Top(), 19);
    EXPECT_EQ(onBand->Width(), 716);
    EXPECT_EQ(onBand->Height(), 1047);
    // Without OldStyle on a band the margins do not move it.
    auto* plain = new TssQRImage(&r.Rep);
    plain->SetParent(r.Title);
    plain->SetAutoOrg(false);
    plain->SetColorPrintOverlay(file);
    // The report has the same margins of 150 here; only OldStyle is not set.
    EXPECT_EQ(plain->Left(), 0);
    // A margin change re-places the image that set an overlay name last.
    plain->SetOldStyle(true);
    r.Rep.Page()->SetLeftMargin(200);
    // The page's margin handler is called by hand, and only when one is set. The call names no
    // image: it is the one that set its overlay last, here plain, that gets a new place.
    if (r.Rep.Page()->OnChangeMargin)
        r.Rep.Page()->OnChangeMargin();
    EXPECT_EQ(plain->Left(), 38);
}

TEST(ssQRPrintablesRender, ColourTableConvertsRedToBlack)
{
    QTemporaryDir dir;
    QPicture pic;
    {
        QPainter p(&pic);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(0, 10, 100, 10);
        p.setPen(QPen(Qt::green, 2));
        p.drawLine(0, 30, 100, 30);
    }
    const QString table = dir.filePath(QStringLiteral("ChgColor.ini"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // In a printer's section the key is the colour to replace and the value the new one.
        // Colours are numbers with red in the low byte, so 255=0 turns red into black. Green has
        // no entry and stays.
        f.write("[PRN1]\r\n255=0\r\n");
    }
    TssQRGraphic g;
    g.IsPicture = true;
    g.Picture = pic;
    // The same graphic is converted again on the next line, so the failed attempt must have left
    // its red line as it was.
    EXPECT_FALSE(TssMetaColor::ConvertRGB(g, table, QStringLiteral("OTHER"))) << "no section: unchanged";
    ASSERT_TRUE(TssMetaColor::ConvertRGB(g, table, QStringLiteral("PRN1")));
    QImage out(120, 40, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        p.drawPicture(0, 0, g.Picture);
    }
    EXPECT_EQ(QColor(out.pixel(50, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(out.pixel(50, 30)), QColor(Qt::green));

    // The file form: without a new name the result is the program folder's
    // "New.emf".
    const QString source = dir.filePath(QStringLiteral("source.emf"));
    TssQRGraphic original;
    // The file form starts from a saved file, so the unconverted recording is written out first.
    original.IsPicture = true;
    original.Picture = pic;
    ASSERT_TRUE(original.SaveToFile(source));
    const QString made = QDir(GetProgramFolder()).filePath(QStringLiteral("New.emf"));
    // Stops if the file is already there: its existence after the call would prove nothing, and
    // the removal at the end would delete a file this test did not make.
    ASSERT_FALSE(QFileInfo::exists(made)) << "the test's program folder holds no result of its own";
    EXPECT_TRUE(TssMetaColor::ConvertRGB(source, table, QStringLiteral("PRN1"), QString()));
    EXPECT_TRUE(QFileInfo::exists(made));
    QFile::remove(made);
}

// A printer's colour table recolours the records of an overlay that carry
// a colour of their own (text, pens, brushes); a picture embedded in the
// overlay and a raster overlay keep theirs.
TEST(ssQRPrintablesRender, ColourTableLeavesEmbeddedPicturesAndRasterOverlays)
{
    QTemporaryDir dir;
    QImage logo(80, 80, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Side by side, each in its 100-pixel column: red text, a red pen, a red
    // brush, an embedded red picture.
    QPicture pic;
    {
        QPainter p(&pic);
        // Column k covers x from 100k to 100k + 99, and each kind of drawing stays in its own
        // column, so the counts below can tell them apart.
        p.setPen(QPen(Qt::red));
        p.setFont(QFont(QStringLiteral("IPAexGothic"), 40));
        p.drawText(QRect(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("■"));
        p.setPen(QPen(Qt::red, 20));
        p.drawLine(110, 50, 190, 50);
        // Without this the rectangle would get a red outline from the pen, and the brush column
        // would no longer test the brush alone.
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(Qt::red));
        p.drawRect(210, 10, 80, 80);
        p.drawImage(QRect(310, 10, 80, 80), logo);
    }
    const QString table = dir.filePath(QStringLiteral("ChgColor.ini"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PRN1]\r\n255=0\r\n");
    }
    TssQRGraphic form;
    form.IsPicture = true;
    form.Picture = pic;
    ASSERT_TRUE(TssMetaColor::ConvertRGB(form, table, QStringLiteral("PRN1")));
    ASSERT_TRUE(form.IsPicture);

    QImage out(400, 100, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        p.drawPicture(0, 0, form.Picture);
    }
    // Counts exact matches only, so the blended pixels at the edges of the text belong to neither
    // colour. Callers therefore ask whether there are any such pixels, not how many.
    auto count = [&out](int Column, QColor C) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = Column * 100; x < Column * 100 + 100; ++x)
                n += QColor(out.pixel(x, y)) == C;
        return n;
    };
    // What must be left in a column after the conversion. Both colours are checked, so a drawing
    // that vanished altogether does not pass for one that was recoloured.
    struct Case {
        const char* What;
        int Column;
        bool Red;   // red pixels left
        bool Black; // red turned black
    };
    for (const Case& c : {Case{"text", 0, false, true}, Case{"pen", 1, false, true}, Case{"brush", 2, false, true},
                          Case{"embedded picture", 3, true, false}}) {
        EXPECT_EQ(count(c.Column, Qt::red) > 0, c.Red) << c.What;
        EXPECT_EQ(count(c.Column, Qt::black) > 0, c.Black) << c.What;
    }

    // A raster overlay has no colour records: all its pixels stay red.
    TssQRGraphic stamp;
    stamp.Image = logo;
    // The section exists, so the result is true although nothing was changed; only an unknown
    // section gave false.
    EXPECT_TRUE(TssMetaColor::ConvertRGB(stamp, table, QStringLiteral("PRN1")));
    ASSERT_FALSE(stamp.IsPicture);
    // Converted to the logo's format first, so a change of pixel format alone does not count as a
    // difference.
    EXPECT_EQ(stamp.Image.convertToFormat(QImage::Format_RGB32), logo);
}

} // namespace ssqrprintables_render_test

namespace ssqrprintables_render_test {

TEST(ssQRPrintablesLabel, CaptionLinesAndAutoSize)
{
    RenderReport r;
    // Built by hand instead of through Add, because Add would set the parent before the caption.
    auto* lbl = new TssQRLabel(&r.Rep);
    lbl->SetCaption(QStringLiteral("before parent"));
    EXPECT_TRUE(lbl->FormattedLines().isEmpty()) << "formatted only once placed";
    lbl->SetParent(r.Title);
    // Setting the parent formats the caption that was already there.
    EXPECT_EQ(lbl->FormattedLines(), QStringList{QStringLiteral("before parent")});

    // An empty caption takes the lines; a caption wins again once set.
    lbl->SetLines({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    // Setting lines empties the caption, which is what lets the lines be used; the caption set
    // below takes over again.
    EXPECT_TRUE(lbl->Caption().isEmpty());
    lbl->BuildFormattedLines();
    EXPECT_EQ(lbl->FormattedLines().size(), 3);
    lbl->SetCaption(QStringLiteral("X"));
    EXPECT_EQ(lbl->FormattedLines(), QStringList{QStringLiteral("X")});

    // AutoSize: one line, the control widens; right-aligned keeps its right edge.
    auto* right = new TssQRLabel(&r.Rep);
    right->SetParent(r.Title);
    right->SetAlignment(TAlignment::taRightJustify);
    // The right edge is at 100 + 50 = 150 pixels. The longer caption must widen the label to the
    // left, so Left falls while Left + Width stays 150.
    right->SetBounds(100, 10, 50, 20);
    const int rightEdge = right->Left() + right->Width();
    right->SetCaption(QStringLiteral("とても長い見出しの文字列です"));
    EXPECT_EQ(right->FormattedLines().size(), 1);
    EXPECT_GT(right->Width(), 50);
    EXPECT_EQ(right->Left() + right->Width(), rightEdge);
    EXPECT_GE(right->Height(), r.Rep.TextHeight(right->Font(), QStringLiteral("8")) + 1);

    // A zero-width word-wrapping control formats nothing.
    auto* zero = new TssQRLabel(&r.Rep);
    zero->SetParent(r.Title);
    // AutoSize has to be off, or the label would widen to fit the text and the zero width would be
    // gone.
    zero->SetAutoSize(false);
    zero->SetBounds(0, 0, 0, 20);
    zero->SetCaption(QStringLiteral("abc"));
    EXPECT_TRUE(zero->FormattedLines().isEmpty());

    // Name rule: a caption equal to the old name follows the name.
    auto* named = new TssQRLabel(&r.Rep);
    named->SetName(QStringLiteral("QRLabel1"));
    EXPECT_EQ(named->Caption(), QStringLiteral("QRLabel1"));
    // The caption is compared with the name being replaced: it was "QRLabel1" like the name, so it
    // becomes "lblTitle". Once it reads "請求書" it matches no name, and the next renaming leaves it
    // alone.
    named->SetName(QStringLiteral("lblTitle"));
    EXPECT_EQ(named->Caption(), QStringLiteral("lblTitle"));
    named->SetCaption(QStringLiteral("請求書"));
    named->SetName(QStringLiteral("lblOther"));
    EXPECT_EQ(named->Caption(), QStringLiteral("請求書"));
}

// A memo turns the label's order round: its lines are printed even though the caption is set after
// them.
TEST(ssQRPrintablesLabel, MemoLinesWinOverCaption)
{
    RenderReport r;
    auto* memo = r.Add<TssQRMemo>(r.Title, 100, 50, 600, 300);
    memo->SetAutoSize(false);
    memo->SetLines({QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("CCC")});
    memo->SetCaption(QStringLiteral("caption"));
    r.Rep.Prepare();
    EXPECT_EQ(memo->FormattedLines(), (QStringList{QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("CCC")}));
    const QImage img = r.Page(1);
    const int lineH = r.Rep.TextHeight(memo->Font(), QStringLiteral("8"));
    // The three lines are looked for one line height apart from the top of the box, so all of them
    // have to print and not just the first.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(DarkBox(img, QRect(Px(100), Px(50) + i * lineH, Px(600), lineH)).isEmpty()) << i;
}

TEST(ssQRPrintablesLabel, OnPrintChangesTheTextForOnePrintOnly)
{
    RenderReport r;
    auto* lbl = r.Add<TssQRLabel>(r.Title, 100, 50, 600, 60);
    lbl->SetAutoSize(false);
    lbl->SetCaption(QStringLiteral("A"));
    QStringList seen;
    // The handler gets the text by reference. It records the value first and then overwrites it;
    // what it writes goes to the page, while the Caption property stays "A".
    lbl->OnPrint = [&seen](TObject*, QString& v) {
        seen << v;
        v = QStringLiteral("WWWWWWWW");
    };
    r.Rep.Prepare();
    EXPECT_EQ(seen, QStringList{QStringLiteral("A")});
    EXPECT_EQ(lbl->Caption(), QStringLiteral("A"));
    const QRect ink = DarkBox(r.Page(1), QRect(Px(100), Px(50), Px(600), Px(60)));
    // More than 40 pixels of ink tells the eight letters from the handler apart from the single A
    // of the caption.
    EXPECT_GT(ink.width(), 40) << "the changed text printed";
}

TEST(ssQRPrintablesLabel, AutoStretchGrowsTheBand)
{
    RenderReport r;
    auto* lbl = r.Add<TssQRLabel>(r.Title, 100, 0, 200, 60);
    lbl->SetAutoSize(false);
    lbl->SetAutoStretch(true);
    // Forty full-width characters in a box 76 pixels wide and 23 high: far more lines than the box
    // can hold.
    lbl->SetCaption(QString(40, QChar(0x3042)));
    auto* below = r.Rep.CreateBand(TssQRBandType::rbDetail);
    below->Size()->SetHeight(60);
    auto* mark = r.Add<TssQRLabel>(below, 0, 0, 100, 60);
    mark->SetCaption(QStringLiteral("##"));
    const int lines = lbl->FormattedLines().size();
    // With more than 3 lines the last one starts well below the box's 23 pixels, so ink found
    // there can only come from stretching.
    ASSERT_GT(lines, 3);
    r.Rep.Prepare();
    const QImage img = r.Page(1);
    const int lineH = r.Rep.TextHeight(lbl->Font(), QStringLiteral("8"));
    // The last line printed although it lies below the label's own box.
    EXPECT_FALSE(DarkBox(img, QRect(Px(100), (lines - 1) * lineH, Px(200), lineH)).isEmpty());
    // A text longer than the page continues on the next one.
    RenderReport r3;
    auto* longText = r3.Add<TssQRLabel>(r3.Title, 100, 0, 200, 60);
    longText->SetAutoSize(false);
    longText->SetAutoStretch(true);
    // Six hundred characters at this width need more rows than one page has.
    longText->SetCaption(QString(600, QChar(0x3042)));
    r3.Rep.Prepare();
    ASSERT_GE(r3.Rep.QRPrinter()->PageCount(), 2);
    // The top margin is 0, so the continued text starts at the very top of the second page.
    EXPECT_FALSE(DarkBox(r3.Page(2), QRect(Px(100), 0, Px(200), 2 * lineH)).isEmpty()) << "continued at the top of page 2";
    // Without AutoStretch the label keeps to its box.
    RenderReport r2;
    auto* clipped = r2.Add<TssQRLabel>(r2.Title, 100, 0, 200, 60);
    clipped->SetAutoSize(false);
    clipped->SetCaption(QString(40, QChar(0x3042)));
    r2.Rep.Prepare();
    // The row that held ink with AutoStretch must be blank for the same caption without it.
    EXPECT_TRUE(DarkBox(r2.Page(1), QRect(Px(100), (lines - 1) * lineH, Px(200), lineH)).isEmpty());
}

TEST(ssQRPrintablesLabel, StretchedPrintFonts)
{
    RenderReport r;
    // Fixed vertical stretch: twice as high, half-width as wide as half the
    // unstretched height.
    auto* tall = r.Add<TssQRLabel>(r.Title, 100, 50, 600, 120);
    tall->SetAutoSize(false);
    tall->SetWordWrap(false);
    tall->FontRef().SetSize(12);
    // 200 is a percentage of the normal height.
    tall->StretchOption()->SetVertStretchRate(200);
    tall->SetCaption(QStringLiteral("8888"));
    // Automatic compression of a caption that is too wide.
    auto* squeezed = r.Add<TssQRLabel>(r.Title, 100, 200, 200, 60);
    squeezed->SetAutoSize(false);
    squeezed->SetWordWrap(false);
    squeezed->StretchOption()->SetAutoHori(true);
    // Compression may go down to half the normal width and no further; the alphabet is chosen to
    // be too wide for 200 units uncompressed.
    squeezed->StretchOption()->SetMinHoriStretchRate(50);
    squeezed->SetCaption(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Zoom font: a long line prints in the zoom size.
    auto* zoom = r.Add<TssQRLabel>(r.Title, 100, 300, 700, 60);
    zoom->SetAutoSize(false);
    zoom->SetWordWrap(false);
    zoom->ZoomFont()->SetZoom(true);
    // Eleven characters pass the limit of 20 only because a full-width character counts as two,
    // giving 22.
    zoom->ZoomFont()->SetMaxLength(20);
    zoom->ZoomFont()->SetFontSize(7);
    zoom->SetCaption(QString(11, QChar(0x3042)));

    struct Seen {
        TssQRLogFont Font;
    };
    TssQRLogFont tallFont, squeezedFont, zoomFont;
    tall->OnPrint = [&](TObject*, QString&) {};
    r.Rep.AfterPrint = nullptr;
    r.Rep.Prepare();
    // The last print font is known only after a run, so it is read after Prepare.
    tallFont = tall->LastPrintFont();
    squeezedFont = squeezed->LastPrintFont();
    zoomFont = zoom->LastPrintFont();
    // 12 points at 96 per inch are 16 pixels, and 200 percent makes 32. The minus sign follows the
    // Windows font convention, where a negative height is that of the characters themselves. The
    // width of 8 is half of the unstretched 16.
    EXPECT_EQ(tallFont.Height, -32);
    EXPECT_EQ(tallFont.Width, -8);
    EXPECT_NE(squeezedFont.Width, 0) << "a compressed font was built";
    // Measured with the very font that printed, so the check covers the compressed width and not
    // the design font's.
    const int fitted = ssQRLogTextWidth(squeezedFont, squeezed->Caption());
    EXPECT_LE(fitted, squeezed->Width()) << "the caption fits its control after compression";
    EXPECT_EQ(zoomFont.Font.Size(), 7);
    // The image: the tall text is about twice as high as a 12-point line.
    const QRect ink = DarkBox(r.Page(1), QRect(Px(100), Px(50), Px(600), Px(120)));
    // The bound lies above the 16 pixels of the unstretched font, so it cannot be met without the
    // stretch.
    EXPECT_GT(ink.height(), 18);
}

TEST(ssQRPrintablesLabel, SelfPitchSpreadsTheCaption)
{
    RenderReport r;
    auto* lbl = r.Add<TssQRLabel>(r.Title, 100, 50, 400, 60);
    lbl->SetAutoSize(false);
    lbl->SetWordWrap(false);
    lbl->SetCaption(QStringLiteral("８８"));
    lbl->AlignmentOptions()->SetSelfPitch(true);
    // The pitch, the extra space between characters, is worked out as soon as the option is set,
    // before any run.
    EXPECT_GT(lbl->Pitch(), 0);
    r.Rep.Prepare();
    const QRect ink = DarkBox(r.Page(1), QRect(Px(100) - 3, Px(50), Px(400) + 6, Px(60)));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), Px(100), 3) << "first character at the left edge";
    // The box ends at 100 + 400 = 500 units, pixel 189. With two characters the whole extra space
    // goes between them, which puts one at each edge.
    EXPECT_NEAR(ink.right(), Px(500), 4) << "second character ends at the right edge";
}

TEST(ssQRPrintablesImage, PreviewShowsTheColourOverlayAndPrintsIt)
{
    QTemporaryDir dir;
    auto record = [&dir](const QString& name, Qt::GlobalColor c) {
        QPicture pic;
        QPainter p(&pic);
        p.setPen(QPen(c, 2));
        p.setBrush(QBrush(c));
        p.drawRect(0, 0, 100, 50);
        // Ended by hand, because the painter would otherwise live until the lambda returns, after
        // the picture has been saved.
        p.end();
        const QString f = dir.filePath(name);
        pic.save(f);
        return f;
    };
    const QString colour = record(QStringLiteral("colour.EMF"), Qt::red);
    const QString mono = record(QStringLiteral("mono.EMF"), Qt::black);
    RenderReport r;
    auto* img = new TssQRImage(&r.Rep);
    img->SetParent(r.Title);
    img->SetAutoOrg(false);
    img->SetMonochromePrintOverlay(mono);
    img->SetColorPrintOverlay(colour);
    EXPECT_EQ(img->LoadedOverlay(), colour);
    r.Rep.Prepare();
    EXPECT_EQ(img->LoadedOverlay(), colour) << "a preview shows the colour overlay";
    const QImage page = r.Page(1);
    // Left and Top are pixels on the title band, which starts at the page's corner, so they serve
    // as page positions too.
    const QColor inside(page.pixel(img->Left() + 20, img->Top() + 20));
    // Much red rules out the black overlay, and little green rules out white paper.
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
}

TEST(ssQRPrintablesPdf, OnePageReportIntoPdf)
{
    QTemporaryDir dir;
    RenderReport r;
    auto* title = r.Add<TssQRLabel>(r.Title, 100, 50, 1800, 120);
    title->SetAutoSize(false);
    title->SetWordWrap(false);
    title->SetAlignment(TAlignment::taCenter);
    title->FontRef().SetSize(20);
    title->SetCaption(QStringLiteral("納品書"));
    auto* box = r.Add<TssQRShape>(r.Title, 80, 30, 1840, 160);
    box->Brush().SetStyle(TBrushStyle::bsClear);
    TFDMemTable t;
    t.FieldDefs << "CODE" << "NAME";
    t.CreateDataSet();
    for (int i = 1; i <= 5; ++i) {
        t.Append();
        t.FieldByName("CODE")->AsInteger = i;
        t.FieldByName("NAME")->AsString = QStringLiteral("商品名 %1 号").arg(i);
        t.Post();
    }
    t.First();
    r.Rep.SetDataSet(&t);
    auto* detail = r.Rep.CreateBand(TssQRBandType::rbDetail);
    detail->Size()->SetHeight(70);
    auto* code = r.Add<TssQRDBText>(detail, 100, 10, 200, 50);
    code->SetDataSet(&t);
    code->SetDataField(QStringLiteral("CODE"));
    code->Mask = QStringLiteral("000");
    auto* name = r.Add<TssQRDBText>(detail, 400, 10, 800, 50);
    name->SetDataSet(&t);
    name->SetDataField(QStringLiteral("NAME"));
    auto* rule = r.Add<TssQRShape>(detail, 100, 60, 1700, 10);
    rule->SetShape(TssQRShapeType::qrsHorLine);
    r.Rep.Prepare();
    ASSERT_EQ(r.Rep.QRPrinter()->PageCount(), 1);

    const QString pdf = qEnvironmentVariableIsSet("SSQRPRINTABLES_DUMP") ? QStringLiteral("/tmp/printables_report.pdf")
                                                                          : dir.filePath(QStringLiteral("report.pdf"));
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 96 per inch one device unit of the PDF is one pixel of the page, so the page is drawn
        // at its own size.
        w.setResolution(96);
        // Declared after the writer, so the painter ends first. The file is complete only when
        // both are gone, which is why it is read outside this block.
        QPainter p(&w);
        auto page = r.Rep.QRPrinter()->GetPage(1);
        ASSERT_TRUE(page);
        page->StretchDraw(p, QRectF(0, 0, page->Width, page->Height));
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // The font's name can be found by a plain search through the bytes of the file.
    EXPECT_TRUE(data.contains("IPAex")) << "Japanese text in the IPAex fonts";
}

} // namespace ssqrprintables_render_test

namespace ssqrprintables_render_test {

TEST(ssQRPrintablesDBText, NullValuesAndMissingFields)
{
    RenderReport r;
    TFDMemTable t;
    t.FieldDefs << "CODE";
    t.CreateDataSet();
    t.Append();
    // The only record holds a null, not a zero, so the three printables below show how null, null
    // with NullSpace, and an unknown field each print.
    t.FieldByName("CODE")->Clear();
    t.Post();
    t.First();
    r.Rep.SetDataSet(&t);
    auto* detail = r.Rep.CreateBand(TssQRBandType::rbDetail);
    detail->Size()->SetHeight(80);
    auto* zero = r.Add<TssQRDBText>(detail, 100, 10, 200, 60);
    zero->SetDataSet(&t);
    zero->SetDataField(QStringLiteral("CODE"));
    zero->Mask = QStringLiteral("000");
    auto* blank = r.Add<TssQRDBText>(detail, 400, 10, 200, 60);
    blank->SetDataSet(&t);
    blank->SetDataField(QStringLiteral("CODE"));
    blank->Mask = QStringLiteral("000");
    blank->MaskOptions()->NullSpace = true;
    auto* missing = r.Add<TssQRDBText>(detail, 700, 10, 200, 60);
    missing->SetDataSet(&t);
    missing->SetDataField(QStringLiteral("NO_SUCH_FIELD"));
    QStringList z, b, m;
    zero->OnPrint = [&z](TObject*, QString& v) { z << v; };
    blank->OnPrint = [&b](TObject*, QString& v) { b << v; };
    missing->OnPrint = [&m](TObject*, QString& v) { m << v; };
    r.Rep.Prepare();
    // Without NullSpace a null goes through the mask like a 0 and prints "000". Each list has
    // exactly one entry, for the one record.
    EXPECT_EQ(z, QStringList{QStringLiteral("000")});
    EXPECT_EQ(b, QStringList{QString()});
    EXPECT_EQ(m, QStringList{QString()}) << "a missing field prints empty";
}

TEST(ssQRPrintablesDBText, DataSetGoneClearsTheLink)
{
    // Allocated by itself so that it can be deleted while the printable still points to it.
    auto* t = new TFDMemTable();
    TssQRDBText text;
    text.SetDataSet(t);
    EXPECT_EQ(text.DataSet(), t);
    delete t;
    // Deleting the table has to reach the printable and reset its pointer; otherwise it would keep
    // the address of a freed object.
    EXPECT_EQ(text.DataSet(), nullptr);
}

} // namespace ssqrprintables_render_test

namespace ssqrprintables_render_test {

TEST(ssQRPrintablesImage, DesignedPictureCentredOrStretched)
{
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    TssQRGraphic g;
    g.Image = red;
    RenderReport r;
    auto* centred = r.Add<TssQRImage>(r.Title, 0, 0, 264, 264); // 100 x 100 pixels
    centred->SetPicture(g);
    centred->SetCenter(true);
    auto* stretched = r.Add<TssQRImage>(r.Title, 500, 0, 264, 264);
    stretched->SetPicture(g);
    stretched->SetStretch(true);
    r.Rep.Prepare();
    const QImage page = r.Page(1);
    // The middle of the box is Px(132) = 50. The bitmap of 20 x 10 pixels then covers columns 40
    // to 59, so column 35 is outside it.
    const int c = Px(132);
    EXPECT_EQ(QColor(page.pixel(c, c)), QColor(Qt::red));
    EXPECT_NE(QColor(page.pixel(c - 15, c)), QColor(Qt::red)) << "natural size, 20 pixels wide";
    EXPECT_NE(QColor(page.pixel(2, 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(page.pixel(Px(500) + 2, 2)), QColor(Qt::red)) << "stretched over the whole box";
    // The box runs from pixel 189 to 289 and is 100 high; this point is close to its lower right
    // corner, the one just before it close to its upper left.
    EXPECT_EQ(QColor(page.pixel(Px(764) - 3, Px(264) - 3)), QColor(Qt::red));
}

// The image's canvas draws on its bitmap picture: what is drawn prints and
// paints; a recorded picture has no canvas; replacing or freeing the image
// ends the canvas's painter first.
TEST(ssQRPrintablesImage, CanvasDrawsOnTheBitmapPicture)
{
    RenderReport r;
    auto* blank = r.Add<TssQRImage>(r.Title, 0, 0, 264, 264); // 100 x 100 pixels
    // Asking for the canvas starts a painter on the image's bitmap, and that painter stays open
    // until something below ends it.
    TCanvas* c = blank->Canvas();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->Painter(), nullptr);
    EXPECT_EQ(blank->Picture().Image.size(), QSize(100, 100)) << "an empty picture becomes a bitmap of the control";
    EXPECT_EQ(blank->Canvas(), c) << "the same canvas while it is drawing";
    c->Brush.Color = clRed;
    // Covers pixels 10 to 29 in both directions, so (20, 20) must print red and (50, 50) must stay
    // white.
    c->FillRect(TRect(10, 10, 30, 30));

    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    TssQRGraphic g;
    g.Image = green;
    auto* drawn = r.Add<TssQRImage>(r.Title, 500, 0, 264, 264);
    drawn->SetPicture(g);
    TCanvas* d = drawn->Canvas();
    ASSERT_NE(d, nullptr);
    d->Brush.Color = clBlue;
    d->FillRect(TRect(0, 0, 10, 10));
    EXPECT_EQ(drawn->Picture().Image.size(), QSize(40, 20)) << "a bitmap picture keeps its size";

    r.Rep.Prepare();
    // The canvas object itself is still valid after the run; only its painter has ended. Asking
    // the image for its canvas starts a new one.
    EXPECT_EQ(c->Painter(), nullptr) << "the print ends the painter";
    const QImage page = r.Page(1);
    EXPECT_EQ(QColor(page.pixel(20, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(page.pixel(50, 50)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(Px(500) + 5, 5)), QColor(Qt::blue));
    // The bitmap prints at its own 40 x 20 pixels from the box's corner: columns 0 to 9 are the
    // blue drawn on it, and column 30 is still green.
    EXPECT_EQ(QColor(page.pixel(Px(500) + 30, 15)), QColor(Qt::green));

    // The design surface paints what the canvas drew since.
    d = drawn->Canvas();
    ASSERT_NE(d, nullptr);
    d->Brush.Color = clRed;
    d->FillRect(TRect(30, 0, 40, 10));
    QImage surface(100, 100, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        QPainter p(&surface);
        TCanvas sc(&p);
        drawn->Paint(sc);
    }
    // Paint ends the painter just as the run does, so the last drawing is on the bitmap before it
    // is copied to the surface.
    EXPECT_EQ(d->Painter(), nullptr);
    EXPECT_EQ(QColor(surface.pixel(35, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(surface.pixel(5, 5)), QColor(Qt::blue));

    // Replacing the picture ends the painter; the new picture stands as given.
    d = drawn->Canvas();
    ASSERT_NE(d, nullptr);
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    TssQRGraphic b;
    b.Image = black;
    // Called with the painter still open: it must be ended before its bitmap is replaced, and must
    // not leave a mark on the new one.
    drawn->SetPicture(b);
    EXPECT_EQ(d->Painter(), nullptr);
    EXPECT_EQ(drawn->Picture().Image, black);
    EXPECT_EQ(drawn->MainPicture().Image, black);

    // A recorded picture has no canvas.
    QPicture pic;
    {
        QPainter p(&pic);
        p.drawRect(0, 0, 20, 20);
    }
    TssQRGraphic rec;
    rec.Picture = pic;
    rec.IsPicture = true;
    auto* recorded = r.Add<TssQRImage>(r.Title, 0, 300, 264, 264);
    recorded->SetPicture(rec);
    EXPECT_EQ(recorded->Canvas(), nullptr);

    // Freed while its canvas is drawing: the painter goes first.
    auto* freed = r.Add<TssQRImage>(r.Title, 300, 300, 100, 100);
    ASSERT_NE(freed->Canvas(), nullptr);
    freed->Canvas()->LineTo(5, 5);
    // The image is deleted while its painter is still open, and the bitmap must not go before that
    // painter. The report that owns the image is destroyed later and must not delete it again.
    delete freed;
}

} // namespace ssqrprintables_render_test

namespace ssqrprintables_render_test {

// What a recorded page of a report draws, pinned: the ink of each printable
// where the page is played on the screen (at its size and stretched to
// twice it) and the text a PDF of the page reads as.
TEST(ssQRPrintablesRender, RecordedPageDrawsItsTextsAndShapes)
{
    RenderReport r;
    auto* title = r.Add<TssQRLabel>(r.Title, 100, 20, 1800, 120);
    title->SetAutoSize(false);
    title->SetWordWrap(false);
    title->SetAlignment(TAlignment::taCenter);
    title->FontRef().SetSize(20);
    title->SetCaption(QStringLiteral("納品書"));
    auto* left = r.Add<TssQRLabel>(r.Title, 100, 160, 900, 60);
    left->SetAutoSize(false);
    left->SetWordWrap(false);
    left->SetCaption(QStringLiteral("得意先 髙橋商店 ABC-123"));
    auto* right = r.Add<TssQRLabel>(r.Title, 1000, 160, 800, 60);
    right->SetAutoSize(false);
    right->SetWordWrap(false);
    right->SetAlignment(TAlignment::taRightJustify);
    right->SetCaption(QStringLiteral("¥12,345"));
    auto* under = r.Add<TssQRLabel>(r.Title, 100, 240, 900, 60);
    under->SetAutoSize(false);
    under->SetWordWrap(false);
    under->FontRef().Style = TFontStyles(fsUnderline);
    under->SetCaption(QStringLiteral("下線の行"));
    auto* memo = r.Add<TssQRLabel>(r.Title, 1000, 240, 300, 200);
    memo->SetAutoSize(false);
    memo->SetCaption(QStringLiteral("折り返す長い備考の文です"));
    auto* box = r.Add<TssQRShape>(r.Title, 80, 10, 1840, 140);
    box->Brush().SetStyle(TBrushStyle::bsClear);
    auto* rule = r.Add<TssQRShape>(r.Title, 100, 500, 1700, 10);
    rule->SetShape(TssQRShapeType::qrsHorLine);
    r.Rep.Prepare();
    ASSERT_EQ(r.Rep.QRPrinter()->PageCount(), 1);
    auto page = r.Rep.QRPrinter()->GetPage(1);
    ASSERT_TRUE(page);

    // The same recorded page is played at its own size and at twice it, to show that stretching
    // scales the recording and not a finished image.
    const QImage img = page->ToImage();
    QImage twice(page->Width * 2, page->Height * 2, QImage::Format_ARGB32_Premultiplied);
    twice.fill(Qt::white);
    {
        QPainter p(&twice);
        page->StretchDraw(p, QRectF(0, 0, twice.width(), twice.height()));
    }
    // Each printable's area and the box of its ink there, at the page's
    // size and at twice it.
    struct Area {
        // Left to Height give the area to search, in native units. Ink and InkTwice are page
        // positions in pixels of the two images, as x, y, width and height.
        const char* Name;
        double Left, Top, Width, Height;
        QRect Ink, InkTwice;
    };
    // The text boxes depend on the fonts in use; the shapes can be worked out. The rule lies at
    // half of its 10 units, Px(505) = 191, and runs from Px(100) = 38 to Px(1800) = 680, which
    // makes 643 columns. The area called "box" stops just above the labels in the next row, so
    // that only the outline and the title are in it.
    const Area areas[] = {
        {"title", 100, 20, 1800, 120, {340, 10, 77, 24}, {679, 19, 156, 49}},
        {"left", 100, 160, 900, 60, {39, 61, 140, 11}, {77, 121, 280, 22}},
        {"right", 1000, 160, 800, 60, {633, 62, 47, 11}, {1265, 123, 94, 22}},
        {"underlined", 100, 240, 900, 60, {38, 92, 48, 12}, {76, 183, 96, 26}},
        {"memo", 1000, 240, 300, 200, {379, 92, 106, 24}, {757, 183, 213, 47}},
        {"box", 70, 0, 1860, 160, {30, 4, 696, 53}, {59, 7, 1392, 106}},
        {"rule", 90, 490, 1720, 30, {38, 191, 643, 1}, {75, 381, 1286, 2}},
    };
    // Antialiased edges may move by a pixel.
    auto near = [](const QRect& a, const QRect& b) {
        // Compares all four edges instead of position and size, so a shift and a change of size
        // are held to the same one pixel.
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
               std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
    };
    for (const Area& a : areas) {
        const QRect at(Px(a.Left), Px(a.Top), Px(a.Width), Px(a.Height));
        const QRect ink = DarkBox(img, at);
        // The pixel area is doubled rather than converted again, so both images are searched in
        // exactly matching places.
        const QRect inkTwice = DarkBox(twice, QRect(at.topLeft() * 2, at.size() * 2));
        // The box actually found is printed, which gives the numbers to compare with the table
        // when a font changes.
        EXPECT_TRUE(near(ink, a.Ink)) << a.Name << " " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                      << ink.height();
        EXPECT_TRUE(near(inkTwice, a.InkTwice)) << a.Name << " twice " << inkTwice.x() << "," << inkTwice.y() << " "
                                                << inkTwice.width() << "x" << inkTwice.height();
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Another resolution than the page's own 96, so the page is stretched to the writer's size
        // rather than drawn one to one.
        w.setResolution(300);
        QPainter p(&w);
        page->StretchDraw(p, QRectF(0, 0, w.width(), w.height()));
    }
    // Works on the file by name, so the writer must have closed it, and it has to come before the
    // text is read out.
    ASSERT_TRUE(MendPdfTextMapsOfFile(pdf));
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip leaves the test at this point, so the ink checks above still count on a machine
    // without the tool.
    if (exe.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess t;
    t.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, so an empty output is not mistaken for an
    // empty page.
    ASSERT_TRUE(t.waitForFinished(30000));
    QStringList lines = QString::fromUtf8(t.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Trimming removes the layout's indentation and the form feed at the end of the page. The
    // spaces between two texts on one row stay and are part of the expected lines.
    for (QString& l : lines)
        l = l.trimmed();
    // An empty string equals a null one in this comparison, so blank lines go as well.
    lines.removeAll(QString());
    // Texts printed side by side share a line, so the memo's first row follows the underlined
    // label, and its second row stands alone.
    const QStringList expected = {QStringLiteral("納品書"), QStringLiteral("得意先 髙橋商店 ABC-123                ¥12,345"),
                                  QStringLiteral("下線の行                折り返す長い備考の"), QStringLiteral("文です")};
    EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('|')).toStdString();
}

} // namespace ssqrprintables_render_test
