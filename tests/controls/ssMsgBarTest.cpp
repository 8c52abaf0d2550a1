#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssResourceBitmap.h"
#include "platform/maker/Library.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/WalkProbe.h"
#include "support/BevelPixels.h"
#include "support/WidgetFixture.h"
#include "util/ssCommonFolder.h"

#include <QGroupBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class MsgBarTestForm : public TForm {
public:
    TaaMessageBar* bar;
    MsgBarTestForm() : TForm(nullptr)
    {
        SetClientSize(400, 120);
        SetColor(clBtnFace);
        bar = new TaaMessageBar(this, this);
        bar->SetBounds(10, 10, 380, 40);
    }
};

// The icons come from the program's stand-in of the resource library in the
// common program folder. Another test may have replaced or removed it (a
// loaded handle shares the exports of what is installed), so each case
// installs it afresh and loads it anew, and leaves it so.
class ssMsgBarTest : public ::testing::Test {
protected:
    void SetUp() override { FreshResourceLibrary(); }
    void TearDown() override { FreshResourceLibrary(); }
    static void FreshResourceLibrary()
    {
        FreeResourceBitmapLibrary();
        InstallResourceBitmapLibrary(GetCommonFolderObject()->BinFolder());
    }
};

TEST_F(ssMsgBarTest, IconWaitsForACaption)
{
    MsgBarTestForm form;
    TaaMessageBar* bar = form.bar;
    bar->SetImageType(TssMsgBarImageType::itHeart);
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    EXPECT_EQ(bar->BitmapImage()->size(), QSize(0, 0));
    bar->SetCaption(QStringLiteral("得意先を入力してください"));
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itHeart);
    EXPECT_EQ(bar->BitmapImage()->ImageType(), TssMsgIconImageType::miitHeart);
    EXPECT_EQ(bar->BitmapImage()->size(), QSize(16, 16));
    // The label follows the icon with 4 pixels between.
    EXPECT_EQ(bar->MessageLabel()->x(), bar->BitmapImage()->x() + 16 + 4);
    // Emptying the caption takes the icon away; a new caption brings it back.
    bar->SetCaption(QString());
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    bar->SetCaption(QStringLiteral("次へ"));
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itHeart);
    bar->Clear();
    EXPECT_EQ(bar->Caption(), QString());
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    EXPECT_FALSE(bar->DorilDown());
}

TEST_F(ssMsgBarTest, HorizontalPlacement)
{
    MsgBarTestForm form;
    TaaMessageBar* bar = form.bar;
    bar->SetCaption(QStringLiteral("案内"));
    bar->SetImageType(TssMsgBarImageType::itSpade);
    EXPECT_EQ(bar->BitmapImage()->x(), 2 * bar->BevelWidth() + 2);
    bar->SetCtl3D(false);
    EXPECT_EQ(bar->BitmapImage()->x(), 2);
    EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvNone);
    bar->SetCtl3D(true);
    EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvLowered);

    // Without an icon the label starts 2 pixels after the icon's place.
    bar->SetImageType(TssMsgBarImageType::itNone);
    EXPECT_EQ(bar->MessageLabel()->x(), 2 * bar->BevelWidth() + 2 + 2);

    // The drill-down marker: a panel in the parent's colour at the left edge.
    bar->SetDorilDown(true);
    const int p = bar->DorilPanel()->BevelWidth();
    const int dw = bar->DorilDownImage()->width();
    EXPECT_GT(dw, 0);
    EXPECT_EQ(bar->DorilPanel()->geometry(), QRect(-p, -p, dw + 2 + 2 * bar->BevelWidth(), bar->height() + 2 * p));
    EXPECT_EQ(bar->DorilPanel()->Color(), clBtnFace);
    EXPECT_EQ(bar->BitmapImage()->x(), bar->DorilPanel()->width() - p + 2);
    bar->SetDorilDown(false);
    EXPECT_EQ(bar->DorilPanel()->width(), 0);
}

TEST_F(ssMsgBarTest, TheMarkersFrameTakesTheColourOfWhatTheBarSitsOn)
{
    // Each parent gets a colour of its own, the bar another one.
    const TColor barColor = 0x0A0B0C;
    const struct {
        const char* Parent;
        std::function<QWidget*(TForm&)> Make;
        TColor Expected;
    } cases[] = {
        {"form",
         [](TForm& f) -> QWidget* {
             f.SetColor(0x102030);
             return &f;
         },
         0x102030},
        {"panel",
         [](TForm& f) -> QWidget* {
             auto* p = new TPanel(&f, &f);
             p->SetColor(0x204060);
             return p;
         },
         0x204060},
        {"scroll box",
         [](TForm& f) -> QWidget* {
             auto* box = new TScrollBox(&f, &f);
             box->SetColor(0x306090);
             box->setWidget(new QWidget);
             return box->widget();
         },
         0x306090},
        {"group box",
         [](TForm& f) -> QWidget* {
             auto* g = new QGroupBox(QStringLiteral("枠"), &f);
             QPalette pal = g->palette();
             pal.setColor(g->backgroundRole(), QColor(0x12, 0x34, 0x56));
             g->setPalette(pal);
             return g;
         },
         0x563412},
        {"tab control",
         [](TForm& f) -> QWidget* {
             auto* t = new TssTabControl(&f, &f);
             t->SetColor(0x4080C0);
             return t;
         },
         0x4080C0},
        {"tab sheet",
         [](TForm& f) -> QWidget* {
             auto* pages = new TssPageControl(&f, &f);
             pages->SetBounds(0, 0, 300, 100);
             pages->SetColor(0x5090A0);
             auto* sheet = new TssTabSheet(&f, pages);
             sheet->SetPageControl(pages);
             sheet->SetColor(0x0000EE);
             return sheet;
         },
         0x5090A0},
        {"plain widget",
         [](TForm& f) -> QWidget* {
             auto* w = new QWidget(&f);
             QPalette pal = w->palette();
             pal.setColor(QPalette::Window, QColor(0x60, 0x70, 0x80));
             w->setPalette(pal);
             return w;
         },
         barColor},
    };
    for (const auto& c : cases) {
        TForm form(nullptr);
        form.SetClientSize(400, 160);
        QWidget* parent = c.Make(form);
        auto* bar = new TaaMessageBar(&form, parent);
        bar->SetColor(barColor);
        bar->SetBounds(4, 4, 280, 30);
        bar->SetCaption(QStringLiteral("案内"));
        bar->SetDorilDown(true);
        ASSERT_GT(bar->DorilPanel()->width(), 0) << c.Parent;
        EXPECT_EQ(bar->DorilPanel()->Color(), c.Expected) << c.Parent;
        // Invalidate takes the colour again: the parent's, not a stale one.
        bar->DorilPanel()->SetColor(clRed);
        bar->Invalidate();
        EXPECT_EQ(bar->DorilPanel()->Color(), c.Expected) << c.Parent;
    }
}

TEST_F(ssMsgBarTest, TwoLineCaptionCentresATallIconOnTheFirstLine)
{
    MsgBarTestForm form;
    TaaMessageBar* bar = form.bar;
    TFont f = bar->Font();
    f.SetHeight(-8); // lines lower than the icon
    bar->SetFont(f);
    bar->SetBounds(10, 10, 380, 60);
    bar->SetCaption(QStringLiteral("一行目\r二行目"));
    bar->SetImageType(TssMsgBarImageType::itHeart);
    const int T = bar->MessageLabel()->height();
    const int h = T / 2;
    const int I = bar->BitmapImage()->height();
    ASSERT_GE(I, h);
    // The icon's middle is the first line's middle.
    const int iconMid2 = 2 * bar->BitmapImage()->y() + I;
    const int lineMid2 = 2 * bar->MessageLabel()->y() + h;
    EXPECT_LE(std::abs(iconMid2 - lineMid2), 3);
}

TEST_F(ssMsgBarTest, ZoomTo1600UsesTheLargeBitmaps)
{
    MsgBarTestForm form;
    TaaMessageBar* bar = form.bar;
    bar->SetCaption(QStringLiteral("案内"));
    bar->SetImageType(TssMsgBarImageType::itHeart);
    bar->SetDorilDown(true);
    bar->ChangeScale(1600, 800);
    EXPECT_TRUE(bar->BitmapImage()->UXGAScale());
    EXPECT_EQ(bar->BitmapImage()->size(), QSize(32, 32));
    EXPECT_EQ(bar->DorilDownImage()->height(), 32);
    bar->ChangeScale(800, 1600);
    EXPECT_FALSE(bar->BitmapImage()->UXGAScale());
    EXPECT_EQ(bar->BitmapImage()->size(), QSize(16, 16));
    EXPECT_EQ(ssMsgIconBitmapName(TssMsgIconImageType::miitSpade, true), QStringLiteral("SSMSGBARSPADE2"));
    EXPECT_EQ(ssMsgIconBitmapName(TssMsgIconImageType::miitNone, true), QString());
}

TEST_F(ssMsgBarTest, MissingLibraryLeavesTheIconEmptyAndTheTextShown)
{
    ASSERT_FALSE(LoadResourceBitmap(QStringLiteral("SSMSGBARHEART")).isNull());
    const QString bin = GetCommonFolderObject()->BinFolder();
    FreeResourceBitmapLibrary();
    UninstallLibrary(bin, QStringLiteral("Quenbar.DLL"));
    {
        MsgBarTestForm form;
        TaaMessageBar* bar = form.bar;
        bar->SetCaption(QStringLiteral("案内"));
        bar->SetImageType(TssMsgBarImageType::itHeart);
        EXPECT_EQ(bar->BitmapImage()->size(), QSize(0, 0));
        EXPECT_EQ(bar->MessageLabel()->text(), QStringLiteral("案内"));
        EXPECT_GT(bar->MessageLabel()->width(), 0);
    }
    InstallResourceBitmapLibrary(bin);
    FreeResourceBitmapLibrary();
}

// A walk reads a message bar by what it says, not by the blank of the panel
// it stands on; an empty bar says nothing.
TEST_F(ssMsgBarTest, TheWalkProbeSaysTheBarsCaption)
{
    MsgBarTestForm form;
    form.SetName(QStringLiteral("MsgBarTestForm"));
    form.bar->SetName(QStringLiteral("msgInfo"));
    form.bar->SetImageType(TssMsgBarImageType::itHeart);
    form.show();
    ActivateShownWindow(&form);
    InstallMessageBarWalkText();
    QTemporaryDir dir;
    TWalkProbe probe(dir.filePath(QStringLiteral("probe")));
    const auto shown = [&probe] {
        return probe.Status(true).split(QLatin1Char('\n')).filter(QStringLiteral("field.msgInfo=")).value(0);
    };
    for (const char* caption : {"振込手数料情報を入力してください。", ""}) {
        form.bar->SetCaption(QString::fromUtf8(caption));
        EXPECT_EQ(shown(), QStringLiteral("field.msgInfo=") + QString::fromUtf8(caption)) << caption;
    }
}

// The bar is sunken twice over (two lowered lines of one pixel) in 3-D and
// flat without; the drill-down marker stands out of it by two raised lines
// in the colour of the bar's parent.
TEST_F(ssMsgBarTest, EdgesShowTheBevels)
{
    MsgBarTestForm form;
    TaaMessageBar* bar = form.bar;
    struct Case {
        bool ctl3d;
        const char *top, *bottom, *left, *right;
    };
    const Case cases[] = {
        {true, "DDCC", "LLCC", "DDCC", "LLCC"},
        {false, "CCCC", "CCCC", "CCCC", "CCCC"},
    };
    // A colour apart from the highlight (the window colour is white, as the
    // highlight is).
    bar->SetColor(clAqua);
    const QColor window = ColorToQColor(clAqua);
    for (const Case& c : cases) {
        bar->SetCtl3D(c.ctl3d);
        const QImage img = bar->grab().toImage();
        const QPalette pal = bar->palette();
        ASSERT_NE(pal.color(QPalette::Light).rgb(), window.rgb());
        ASSERT_NE(pal.color(QPalette::Dark).rgb(), window.rgb());
        const int w = img.width(), h = img.height();
        const char* at = c.ctl3d ? "3-D" : "flat";
        EXPECT_EQ(BevelPixels(img, pal, window, 4, w / 2, 0, 0, 1), c.top) << at;
        EXPECT_EQ(BevelPixels(img, pal, window, 4, w / 2, h - 1, 0, -1), c.bottom) << at;
        EXPECT_EQ(BevelPixels(img, pal, window, 4, 0, h / 2, 1, 0), c.left) << at;
        EXPECT_EQ(BevelPixels(img, pal, window, 4, w - 1, h / 2, -1, 0), c.right) << at;
    }
    // The marker's panel starts two pixels above and to the left of the bar
    // and covers the bar's own bevels there: its two raised lines show only
    // at its right edge, dark, and its colour is the parent's.
    bar->SetCtl3D(true);
    bar->SetDorilDown(true);
    const QImage img = bar->grab().toImage();
    const QPalette pal = bar->DorilPanel()->palette();
    const QColor face = ColorToQColor(clBtnFace);
    const int p = bar->DorilPanel()->BevelWidth();
    ASSERT_EQ(p, 2);
    const int right = bar->DorilPanel()->width() - p - 1; // the panel's right edge in the bar
    EXPECT_EQ(BevelPixels(img, pal, face, 3, right, img.height() / 2, -1, 0), "DDC");
    EXPECT_EQ(BevelPixels(img, pal, face, 2, 0, 0, 1, 0), "CC");
}
