// A whole report with text printables rendered into the page store and into
// a PDF file: a list of goods grouped by category.
#include "platform/db/FDMemTable.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the whole report in its constructor, so a test only has to prepare and print it. The
// dataset, report, group and printables are created with Form as owner and nothing here deletes
// them; the raw pointers are good only while Form lives.
struct QrtrGoodsReport {
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Goods;
    TssQuickRep* Rep;
    TssQRCustomBand* Detail = nullptr;
    TssQRDBText* Name = nullptr;

    explicit QrtrGoodsReport(int rows)
    {
        Goods = new TFDMemTable(Form.get());
        Goods->SetName(QStringLiteral("GOODS"));
        Goods->FieldDefs << QStringLiteral("BUNRUI") << QStringLiteral("NAME") << QStringLiteral("QTY");
        Goods->CreateDataSet();
        for (int i = 0; i < rows; ++i) {
            Goods->Append();
            // Integer division keeps each category in one unbroken run: rows 0 to 29 get 1, row 30
            // starts 2, and 90 rows make three groups. The group relies on this order, since it
            // breaks when the value changes.
            Goods->FieldByName(QStringLiteral("BUNRUI"))->SetAsString(QStringLiteral("分類%1").arg(i / 30 + 1));
            // 髙 and 﨑 lie outside JIS X 0208, so the names exercise more than the basic kanji.
            Goods->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("商品 髙﨑 %1").arg(i + 1));
            // Varies the quantities within 0 to 999: row 27 gives 999 and row 28 wraps from 1036
            // to 36.
            Goods->FieldByName(QStringLiteral("QTY"))->SetAsInteger((i * 37) % 1000);
            Goods->Post();
        }
        Rep = new TssQuickRep(Form.get());
        // Chosen before any band or printable is sized, because all the sizes and positions below
        // are meant as millimetres.
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Goods);
        Rep->ReportTitle = QStringLiteral("商品一覧表");

        TssQRBand* ph = Rep->CreateBand(TssQRBandType::rbPageHeader);
        ph->Size()->SetHeight(15);
        ph->Frame()->DrawBottom = true;
        Label(ph, QStringLiteral("商品一覧表"), 0, 3, 80, 8, 14);

        auto* g = new TssQRGroup(Form.get());
        g->SetParent(Rep);
        g->Expression = QStringLiteral("[BUNRUI]");
        g->Size()->SetHeight(8);
        g->SetColor(RGB(230, 230, 230));
        DBText(g, QStringLiteral("BUNRUI"), 2, 1, 60, 6);

        Detail = Rep->CreateBand(TssQRBandType::rbDetail);
        Detail->Size()->SetHeight(7);
        Detail->Frame()->DrawBottom = true;
        Detail->Frame()->Width = -1;
        Name = DBText(Detail, QStringLiteral("NAME"), 5, 1, 100, 5);
        TssQRDBText* qty = DBText(Detail, QStringLiteral("QTY"), 150, 1, 30, 5);
        qty->SetAlignment(TAlignment::taRightJustify);
        qty->Mask = QStringLiteral("#,##0");

        TssQRBand* gf = Rep->CreateBand(TssQRBandType::rbGroupFooter);
        gf->Size()->SetHeight(6);
        // Ties the footer band to this group, so its 6 mm are spent once at the end of each
        // category.
        g->SetFooterBand(gf);

        TssQRBand* pf = Rep->CreateBand(TssQRBandType::rbPageFooter);
        pf->Size()->SetHeight(10);
        pf->Frame()->DrawTop = true;
        Label(pf, QStringLiteral("株式会社テスト"), 0, 2, 60, 6, 9);
    }
    // Position and size are relative to the band and in report units. Auto-sizing is switched off
    // first so that the box keeps the given size whatever the caption's length.
    TssQRLabel* Label(TssQRCustomBand* b, const QString& text, double l, double t, double w, double h, int size)
    {
        auto* lbl = new TssQRLabel(Form.get());
        lbl->SetParent(b);
        TFont f;
        f.SetSize(size);
        lbl->SetFont(f);
        lbl->SetAutoSize(false);
        lbl->Size()->SetLeft(l);
        lbl->Size()->SetTop(t);
        lbl->Size()->SetWidth(w);
        lbl->Size()->SetHeight(h);
        lbl->SetCaption(text);
        return lbl;
    }
    // Binds to Goods, which must therefore exist before the first call.
    TssQRDBText* DBText(TssQRCustomBand* b, const QString& field, double l, double t, double w, double h)
    {
        auto* d = new TssQRDBText(Form.get());
        d->SetParent(b);
        d->SetAutoSize(false);
        d->SetDataSet(Goods);
        d->SetDataField(field);
        d->Size()->SetLeft(l);
        d->Size()->SetTop(t);
        d->Size()->SetWidth(w);
        d->Size()->SetHeight(h);
        return d;
    }
};

TEST(ssquickrptRender, GoodsListIntoPageStoreAndPdf)
{
    QrtrGoodsReport r(90);
    r.Rep->Prepare();
    const int pages = r.Rep->PageNumber();
    // 297 - 20 margins - 15 header - 10 footer = 252 mm a page: groups of
    // 30 rows of 7 mm with 8 + 6 mm around them; 32 rows fit on page 1, 34
    // on page 2, the last 24 and the group footer on page 3.
    EXPECT_EQ(pages, 3);
    ASSERT_NE(r.Rep->QRPrinter(), nullptr);
    EXPECT_EQ(r.Rep->QRPrinter()->PageCount(), pages);
    // The stored page shows ink in the detail area (text was drawn).
    auto page = r.Rep->QRPrinter()->GetPage(1);
    ASSERT_TRUE(page);
    const QImage img = page->ToImage();
    ASSERT_FALSE(img.isNull());
    int dark = 0;
    // Samples the second quarter of the height and the left third of the width, about 70 mm on A4,
    // which takes in names starting at 5 mm but not quantities at 150 mm. The threshold of 100
    // leaves out white paper and the group's 230 grey.
    for (int y = img.height() / 4; y < img.height() / 2; ++y)
        for (int x = 0; x < img.width() / 3; ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 100);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("goods.pdf"));
    // Must be set before Print, which takes its target file from here.
    r.Rep->PrinterSettings.OutputFileName = pdf;
    r.Rep->Print();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // The temporary directory is deleted with dir, so this variable can name a path where a copy
    // survives for viewing. QFile::copy does not overwrite, hence the removal first.
    if (qEnvironmentVariableIsSet("QRT_KEEP_GOODS_PDF")) {
        QFile::remove(qEnvironmentVariable("QRT_KEEP_GOODS_PDF"));
        QFile::copy(pdf, qEnvironmentVariable("QRT_KEEP_GOODS_PDF"));
    }
}

} // namespace
