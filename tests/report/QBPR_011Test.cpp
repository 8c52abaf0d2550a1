// A ledger list on the B4 landscape base, the way an application report is
// built on it: a detail band over 70 rows (three pages), printed through
// PrintReport into a PDF file, previewed page by page in the standard
// preview window, and exported to text. The pages are also looked at as
// pictures (the preview window grabbed, the PDF rendered), and the
// heading of the base (seals, client code, thousand-yen unit) is checked
// against the control row.
#include "report/QBPR_011.h"
#include "report/QBPR_031.h"
#include "report/QBPR_0xx.h"

#include "admin/QBDMInternalControl.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDMemTable.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/ssqrexport.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/PrintTestFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The ledger: code, name and amount of each row.
class QBPR011Ledger : public TFMQBPR_011 {
public:
    // Created with the report as its owner; the detail band takes one row of it per printed line,
    // but only once Prepare has handed the table over.
    TFDMemTable* Rows;
    TssQRBand* DetailBand1;
    TssQRDBText* dbCode;
    TssQRDBText* dbName;
    TssQRDBText* dbAmount;

    // Count decides the page total: with 28 rows to a page, 70 rows fill 28 + 28 + 14, so three
    // pages.
    QBPR011Ledger(TComponent* AOwner, int Count) : TFMQBPR_011(AOwner)
    {
        Rows = new TFDMemTable(this);
        Rows->SetName(QStringLiteral("Rows"));
        Rows->FieldDefs << QStringLiteral("CODE") << QStringLiteral("NAME") << QStringLiteral("AMOUNT");
        Rows->CreateDataSet();
        for (int i = 1; i <= Count; ++i) {
            Rows->Append();
            // Padded with zeros to five digits, so row 1 reads 00001 and row 70 reads 00070.
            Rows->FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
            Rows->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("得意先 髙﨑商店 %1").arg(i));
            Rows->FieldByName(QStringLiteral("AMOUNT"))->SetAsInteger(i * 1000);
            Rows->Post();
        }
        // The band has to exist before the three Text calls below, because Text hangs each field
        // on DetailBand1.
        DetailBand1 = new TssQRBand(this, TssQRBandType::rbDetail);
        DetailBand1->SetName(QStringLiteral("DetailBand1"));
        DetailBand1->SetParent(qrpBase);
        // 1376 pixels at 96 to the inch are about 364 mm, the full width of a B4 sheet laid on its
        // side.
        SizeBand96(DetailBand1, 1376, 26); // 6.9 mm: 28 rows a page
        dbCode = Text(QStringLiteral("dbCode"), QStringLiteral("CODE"), 80, 60, TAlignment::taLeftJustify);
        dbName = Text(QStringLiteral("dbName"), QStringLiteral("NAME"), 160, 300, TAlignment::taLeftJustify);
        dbAmount = Text(QStringLiteral("dbAmount"), QStringLiteral("AMOUNT"), 1100, 180, TAlignment::taRightJustify);
        // Groups the thousands: the integer 70000 of the last row is printed as 70,000.
        dbAmount->Mask = QStringLiteral("#,##0");
    }
    // Called from the most derived destructor, while the object is still a QBPR011Ledger and the
    // table, band and fields can still be reached through it.
    ~QBPR011Ledger() override { DoDestroy(); }

    // What the report's own execute does before PrintReport.
    void Prepare()
    {
        // The filling loop leaves the table on the row it posted last, so it goes back to the
        // first before the report gets it.
        Rows->First();
        qrpBase->SetDataSet(Rows);
        // The fields need the table themselves; giving it to qrpBase drives the band but does not
        // name a source for each field.
        for (TssQRDBText* t : {dbCode, dbName, dbAmount})
            t->SetDataSet(Rows);
        SetReportTitle(QStringLiteral("得意先元帳"));
        qlaTitle->SetCaption(QStringLiteral("得意先元帳"));
    }
    // The base runs first and the date is set afterwards, so the fixed date is what gets printed
    // and the pages look the same on whatever day the test runs.
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override
    {
        TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
        qlaDate->SetCaption(QStringLiteral(" 6. 4.15"));
    }
    bool Execute()
    {
        // Where the output goes is not chosen here: the caller has to begin the PDF output or the
        // preview before calling Execute.
        Prepare();
        return PrintReport();
    }

private:
    // Builds one field of the detail band. Left and width are pixels at 96 to the inch; top 5 and
    // height 16 are shared, so the columns stand on one line and end at 21 within the 26 pixel
    // band.
    TssQRDBText* Text(const QString& name, const QString& field, int left, int width, TAlignment a)
    {
        auto* t = new TssQRDBText(this);
        t->SetName(name);
        t->SetParent(DetailBand1);
        TFont f;
        f.Name = QStringLiteral("ＭＳ 明朝");
        f.SetSize(10);
        t->SetFont(f);
        // With auto size off the field keeps the width given, which the right-aligned amount
        // relies on: its right edge stays at 1100 + 180 = 1280 whatever the number of digits.
        t->SetAutoSize(false);
        t->SetWordWrap(false);
        t->SetAlignment(a);
        PlaceAt96(t, left, 5, width, 16);
        // Only the column name is set here; the table it is looked up in follows in Prepare.
        t->SetDataField(field);
        return t;
    }
};

// Gives each test a known control row, client and program version, which the heading checks below
// spell out literally. A change to a value in SetUp has to be carried into those expectations.
class QBPR011Acceptance : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would go on using a connection that may not be there.
        if (HasFatalFailure())
            return;
        ssQRPrevInstall();
        // The three seal texts cover three cases: full-width characters, an empty text and
        // half-width characters. The list binds :A and :C in that order, and without a WHERE
        // clause the update reaches every row of the table.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_INKAN = 1, INKAN1 = :A, INKAN2 = '', INKAN3 = "
                                       ":C, KND_PRT_SIZE = 2, IS_PRT_CLIENT_NM = 1"),
                        {QStringLiteral("社長印"), QStringLiteral("ABCDEF")});
        DM_CTRLINFO->Refresh();
        // Together with the company code this becomes 00123/001 in the heading: five digits, a
        // slash and three digits.
        TLK_EXEINFO.OfficeCd = 123;
        TLK_EXEINFO.CompanyCd = 1;
        // The name ends in a full-width space on purpose of the heading test, which expects the
        // caption without it.
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社テスト商事　"));
        // Printed as V2024.015: the first four digits, a point, then the remaining three.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QStringLiteral("2024015"));
    }
    // The operation-log rows (kind and text) in sequence order.
    QList<QPair<int, QString>> LogRows()
    {
        // The column order matters, since the loop below reads kind and text by position. Sorting
        // by LOG_SEQ makes the first list entry the oldest log line.
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT KND_PROC, LOG_OTLN FROM QB_LOGINFO ORDER BY LOG_SEQ"));
        q.Open();
        QList<QPair<int, QString>> out;
        for (q.First(); !q.Eof(); q.Next())
            out << qMakePair(q.Fields(0)->GetAsInteger(), q.Fields(1)->GetAsString());
        return out;
    }
};

// Dark pixels of the image inside the rectangle given in fractions of the
// page.
int QBPR011Ink(const QImage& img, double x0, double y0, double x1, double y1)
{
    // The bounds are cut to whole pixels and the right and bottom ends are left out: on an image
    // 1000 wide, 0.40 to 0.60 covers columns 400 to 599. A null image has no size and gives 0.
    int n = 0;
    for (int y = int(img.height() * y0); y < int(img.height() * y1); ++y)
        for (int x = int(img.width() * x0); x < int(img.width() * x1); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST_F(QBPR011Acceptance, PrintsThreePagesIntoAPdfFileAndLogsIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
    PdfPath = pdf;
    // Has to come before Execute, which otherwise would not know that this run goes into a file.
    BeginPdfOutputState(pdf);
    // The report has no owner, so the unique_ptr alone deletes it; 70 is passed on as the row
    // count.
    std::unique_ptr<QBPR011Ledger> r(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 70));
    EXPECT_TRUE(r->Execute());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(r->PageCount(), 3);
    // Fatal, because the page count and the rendering below have nothing to work on without the
    // file.
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(TestPdfPages(pdf), 3);
    // The file grew and opens: it will be opened at the end of the output.
    EXPECT_EQ(GetPdfOutputState(), 0);
    // Ends the state only after it has been read above; leaving it open would carry the PDF output
    // over to whatever prints next.
    EndPdfOutputState();
    // One log line of a PDF output naming the title and the file.
    const auto log = LogRows();
    ASSERT_EQ(log.size(), 1);
    // A PDF output is logged as kind 19 with title and path, while the preview test expects kind
    // 18 and the title alone.
    EXPECT_EQ(log[0].first, 19);
    EXPECT_EQ(log[0].second, QStringLiteral("得意先元帳／") + pdf);

    // The first page as a user sees it.
    const QString png = QStringLiteral("/tmp/repbase_pdf_p1");
    ASSERT_TRUE(RenderTestPdfPage(pdf, 1, png));
    // The renderer is given the name without an ending, and the picture is then found under that
    // name with .png added.
    const QImage img(png + QStringLiteral(".png"));
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), img.height()); // landscape
    // Title (centre top), seal frame, date/page block (right top), rows.
    EXPECT_GT(QBPR011Ink(img, 0.40, 0.08, 0.60, 0.13), 20);
    EXPECT_GT(QBPR011Ink(img, 0.63, 0.06, 0.80, 0.15), 40);
    EXPECT_GT(QBPR011Ink(img, 0.82, 0.09, 0.96, 0.14), 20);
    // On a page 1376 pixels wide this strip runs from about 69 to 550. It takes in the code and
    // name columns, which lie between 80 and 460, but not the amounts, which start at 1100.
    EXPECT_GT(QBPR011Ink(img, 0.05, 0.20, 0.40, 0.90), 500);
}

// Execute and the preview run in the same thread as the test, so a timer works the window while
// Execute is still busy; what it collected is compared after Execute has returned.
TEST_F(QBPR011Acceptance, PreviewShowsThePagesOneByOneAndLogsThePreview)
{
    std::unique_ptr<QBPR011Ledger> r(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 70));
    BeginPreview();
    QStringList status;
    QStringList shots;
    QTimer t;
    t.setInterval(20);
    // Captures by reference, so the lists are declared before the timer and outlive it.
    QObject::connect(&t, &QTimer::timeout, [&] {
        TssQRStandardPreview* w = nullptr;
        for (QWidget* tw : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TssQRStandardPreview*>(tw); f && f->isVisible())
                w = f;
        // Until the window is visible and its printer has finished, the tick does nothing and the
        // next one tries again 20 ms later. Reading earlier could meet a page total that is still
        // growing.
        if (!w || !w->QRPrinter() || w->QRPrinter()->Status() != mpFinished)
            return;
        // Stopped before the first processEvents, which could otherwise deliver another tick and
        // enter this function a second time.
        t.stop();
        // A maximised window would not keep the size set next, and the pictures would depend on
        // the screen.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1200, 900);
        // Lets the new size reach the child widgets before the zoom is fitted to it.
        QApplication::processEvents();
        w->ZoomToFit->Click();
        // Status and picture are taken before the click, so pass 1 records page 1. The click of
        // pass 3 is made on the last page already, which gives the repeated 3 / 3 in the fourth
        // status.
        for (int page = 1; page <= 3; ++page) {
            QApplication::processEvents();
            status << w->Status->Caption();
            const QString file = QStringLiteral("/tmp/repbase_preview_p%1.png").arg(page);
            // Only a picture that was really written is counted, so the later check for three also
            // covers failed saves.
            if (w->grab().toImage().save(file))
                shots << file;
            w->NextPage->Click();
        }
        // The last page stays the last.
        status << w->Status->Caption();
        // Closes the preview, which lets the waiting Execute return.
        w->btbExit->Click();
    });
    t.start();
    EXPECT_TRUE(r->Execute());
    // Needed when the window never reached the finished state: the timer would then still be
    // running here.
    t.stop();
    EndPreview();
    EXPECT_EQ(status, (QStringList{QStringLiteral("1 / 3 ページ "), QStringLiteral("2 / 3 ページ "),
                                   QStringLiteral("3 / 3 ページ "), QStringLiteral("3 / 3 ページ ")}));
    EXPECT_EQ(shots.size(), 3);
    const auto log = LogRows();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].first, 18);
    EXPECT_EQ(log[0].second, QStringLiteral("得意先元帳"));
}

// Calls Prepare alone and hands qrpBase to the filter, going round PrintReport; this is why the
// log must stay empty at the end.
TEST_F(QBPR011Acceptance, ExportsEveryPageToText)
{
    std::unique_ptr<QBPR011Ledger> r(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 70));
    r->Prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.txt"));
    TssQRAsciiExportFilter filter(path);
    r->qrpBase->ExportToFilter(&filter);
    QFile f(path);
    // The filter object is still alive here, so the file has to be completely written by the time
    // ExportToFilter returns.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The characters 髙 and 﨑 in the customer names belong to the Windows extension of Shift_JIS,
    // so a decoder for the plain standard set would not bring them back.
    QStringDecoder dec("windows-31j");
    const QString text = dec.decode(bytes);
    EXPECT_EQ(text.count(QStringLiteral("得意先元帳")), 3); // the heading of each page
    // Customer 1 has to be followed by a line end or a space, because the bare name would also be
    // found in customers 10 to 19.
    EXPECT_TRUE(text.contains(QStringLiteral("得意先 髙﨑商店 1\r\n")) ||
                text.contains(QStringLiteral("得意先 髙﨑商店 1 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("得意先 髙﨑商店 70")));
    EXPECT_TRUE(text.contains(QStringLiteral("70,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("00123/001")));
    EXPECT_TRUE(text.contains(QStringLiteral("VRM･QB2･V2024.015")));
    // An export is no output of the report: no log line.
    EXPECT_TRUE(LogRows().isEmpty());
}

// Calls the before-print handler directly and prints nothing, so the captions and frames can be
// read straight from the report.
TEST_F(QBPR011Acceptance, HeadingTakesSealsClientCodeAndVersion)
{
    std::unique_ptr<QBPR011Ledger> r(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 3));
    bool print = true;
    r->qrpBaseBeforePrint(r->qrpBase, print);
    QStringList seals;
    // The labels come box by box, three to a box: entries 0 to 2 show the first seal, 3 to 5 the
    // second and 6 to 8 the third.
    for (TssQRLabel* l : r->SealLabels())
        seals << l->Caption();
    // One full-width character a row; an empty INKAN2 leaves the centre
    // box empty; six half-width characters give two a row.
    EXPECT_EQ(seals, (QStringList{QStringLiteral("社"), QStringLiteral("長"), QStringLiteral("印"), QString(),
                                  QString(), QString(), QStringLiteral("AB"), QStringLiteral("CD"),
                                  QStringLiteral("EF")}));
    EXPECT_EQ(r->ssQRShape5->Pen().Style(), TPenStyle::psSolid);
    EXPECT_EQ(r->qlblClientCD->Caption(), QStringLiteral("00123/001"));
    EXPECT_EQ(r->qlblClientNM->Caption(), QStringLiteral("株式会社テスト商事"));
    EXPECT_TRUE(r->qshpClientCD->Enabled());
    EXPECT_FALSE(r->qlblFootNote1->Enabled());
    EXPECT_EQ(r->QRLblSysVer->Caption(), QStringLiteral("VRM･QB2･V2024.015"));
    EXPECT_FALSE(r->qrpBase->Scaling);
    // The hour is padded with a space, not a zero: ( 9:05) and (14:30) match, (09:05) does not.
    EXPECT_TRUE(r->qlaTime->Caption().contains(QRegularExpression(QStringLiteral("^\\([ 12]\\d:\\d\\d\\)$"))))
        << r->qlaTime->Caption().toStdString();

    // Without seal printing the frames lose their lines and the boxes
    // their captions; A4 companies get the report scaled.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_INKAN = 0, KND_PRT_SIZE = 1"));
    // The same report is used again, so the handler must take back what the first call set, and it
    // must see the changed row although DM_CTRLINFO is not refreshed here.
    r->qrpBaseBeforePrint(r->qrpBase, print);
    for (TssQRLabel* l : r->SealLabels())
        EXPECT_TRUE(l->Caption().isEmpty());
    for (TssQRShape* s : {r->ssQRShape5, r->ssQRShape6, r->ssQRShape7, r->ssQRShape8})
        EXPECT_EQ(s->Pen().Style(), TPenStyle::psClear) << s->Name().toStdString();
    EXPECT_TRUE(r->qrpBase->Scaling);
    EXPECT_EQ(r->qrpBase->ScalingPaper, TssQRPaperSize::A4);
}

TEST_F(QBPR011Acceptance, ClientCodeZeroHidesTheBoxButNotTheTradeName)
{
    // Set before the report is created, since the heading is read from it right after Create. The
    // company code stays 1, so the office code alone empties the caption.
    TLK_EXEINFO.OfficeCd = 0;
    std::unique_ptr<QBPR011Ledger> r(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 3));
    // The before-print handler is not called in this test: captions and enabled states must
    // already be right when Create returns.
    EXPECT_TRUE(r->qlblClientCD->Caption().isEmpty());
    EXPECT_FALSE(r->qshpClientCD->Enabled());
    EXPECT_TRUE(r->qlblClientNM->Enabled());
    EXPECT_FALSE(r->qlblFootNote2->Enabled());
    // Not printing the client name: the foot notes come back.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_CLIENT_NM = 0"));
    // A second report is created because the first one was set up under the old control row.
    std::unique_ptr<QBPR011Ledger> r2(TFMQBPR_001::Create<QBPR011Ledger>(nullptr, 3));
    EXPECT_FALSE(r2->qlblClientNM->Enabled());
    EXPECT_FALSE(r2->qlblClientCD->Enabled());
    EXPECT_TRUE(r2->qlblFootNote1->Enabled());
    EXPECT_TRUE(r2->qlblFootNote2->Enabled());
}

// A settings list on the portrait base with the time under the date.
class QBPR011Settings : public TFMQBPR_033 {
public:
    TFDMemTable* Rows;
    TssQRBand* DetailBand1;
    TssQRDBText* dbItem;
    // Fills the table with 60 rows, enough for a second page: 37 rows on the first and 23 on the
    // next.
    explicit QBPR011Settings(TComponent* AOwner) : TFMQBPR_033(AOwner)
    {
        Rows = new TFDMemTable(this);
        Rows->FieldDefs << QStringLiteral("ITEM");
        Rows->CreateDataSet();
        for (int i = 1; i <= 60; ++i) {
            Rows->Append();
            Rows->FieldByName(QStringLiteral("ITEM"))->SetAsString(QStringLiteral("設定項目 %1　消費税率").arg(i));
            Rows->Post();
        }
        DetailBand1 = new TssQRBand(this, TssQRBandType::rbDetail);
        DetailBand1->SetParent(qrpBase);
        // 971 pixels are about 257 mm, the full width of an upright B4 sheet; 30 pixels give the
        // row height of 7.9 mm.
        SizeBand96(DetailBand1, 971, 30);
        dbItem = new TssQRDBText(this);
        dbItem->SetParent(DetailBand1);
        dbItem->SetAutoSize(false);
        PlaceAt96(dbItem, 90, 7, 400, 16);
        dbItem->SetDataField(QStringLiteral("ITEM"));
    }
    ~QBPR011Settings() override { DoDestroy(); }
    // Date and time are both fixed after the base has run, so its own values cannot show through
    // on the page.
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override
    {
        TFMQBPR_033::qrpBaseBeforePrint(Sender, PrintReport);
        qlaDate->SetCaption(QStringLiteral(" 6. 4.15"));
        qlblTime->SetCaption(QStringLiteral("(10:30)"));
    }
    bool Execute()
    {
        // Binds the table here, in place of a separate Prepare; as with the ledger, the title goes
        // both to the report, which logs it, and to the printed label.
        Rows->First();
        qrpBase->SetDataSet(Rows);
        dbItem->SetDataSet(Rows);
        SetReportTitle(QStringLiteral("システム管理設定一覧表"));
        qlaTitle->SetCaption(QStringLiteral("システム管理設定一覧表"));
        return PrintReport();
    }
};

TEST_F(QBPR011Acceptance, PortraitListPrintsIntoAPdfFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("settings.pdf"));
    PdfPath = pdf;
    BeginPdfOutputState(pdf);
    std::unique_ptr<QBPR011Settings> r(TFMQBPR_001::Create<QBPR011Settings>(nullptr));
    EXPECT_TRUE(r->Execute());
    EndPdfOutputState();
    // 364 mm - 49.7 header - 16.1 footer = 298 mm of 7.9 mm rows: 37 a page.
    EXPECT_EQ(TestPdfPages(pdf), 2);
    const QString png = QStringLiteral("/tmp/repbase_031_p1");
    ASSERT_TRUE(RenderTestPdfPage(pdf, 1, png));
    const QImage img(png + QStringLiteral(".png"));
    EXPECT_LT(img.width(), img.height()); // portrait
    // The strip covers about 49 to 485 of 971 pixels, where the item texts stand, and leaves out
    // the heading at the top.
    EXPECT_GT(QBPR011Ink(img, 0.05, 0.15, 0.50, 0.90), 500);
    const auto log = LogRows();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].second, QStringLiteral("システム管理設定一覧表／") + pdf);
}

// Needs no database, so it is a plain TEST; the form is only created and measured, not printed.
TEST(QBPR011Layout, ThousandYenUnitMovesTheRightBlock)
{
    std::unique_ptr<TFMQBPR_011> f(TFMQBPR_001::Create<TFMQBPR_011>(nullptr));
    // Sizes are held in tenths of a millimetre, 254 to the inch. A top of 92 pixels is stored as
    // about 243.4 and comes back as 92 after rounding.
    auto topPx = [](TssQRPrintable* p) { return qRound(p->Size()->NativeValue(2) * 96.0 / 254.0); };
    struct Case {
        bool shown;
        int date, time, frame;
    };
    // Hiding the unit puts the whole block 6 pixels lower, for example the date from 92 to 98.
    // Both cases run on one form, so the second also shows that the move can be reversed.
    for (const Case& c : {Case{true, 92, 113, 107}, Case{false, 98, 119, 113}}) {
        f->ShowThousandYenUnit(c.shown);
        EXPECT_EQ(f->qlaYenTani->Enabled(), c.shown);
        // The element type is written out so that controls of different classes can share one list
        // as TssQRPrintable pointers.
        for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{f->qlaDate, f->ssQRLabel1, f->qlaPageCnt,
                                                                        f->qlaTitle_P})
            EXPECT_EQ(topPx(p), c.date) << p->Name().toStdString();
        for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{f->ssQRLabel2, f->qlaTime, f->ssQRLabel3})
            EXPECT_EQ(topPx(p), c.time) << p->Name().toStdString();
        EXPECT_EQ(topPx(f->ssQRShape9), c.frame);
    }
    // Creation: the second rule takes the first one's span; frames square.
    EXPECT_EQ(f->ssQRShape4->Size()->NativeValue(1), f->ssQRShape3->Size()->NativeValue(1));
    EXPECT_EQ(f->ssQRShape4->Size()->NativeValue(3), f->ssQRShape3->Size()->NativeValue(3));
    EXPECT_EQ(f->ssQRShape1->Shape(), TssQRShapeType::qrsRectangle);
    EXPECT_FALSE(f->qlblKSign->Enabled());
    // B4 landscape without margins.
    EXPECT_EQ(f->qrpBase->Page()->NativeValue(3), 3640);
    EXPECT_EQ(f->qrpBase->Page()->NativeValue(1), 2570);
}

TEST(QBPR011Layout, PortraitBaseAndIntermediateBases)
{
    std::unique_ptr<TFMQBPR_031> p(TFMQBPR_001::Create<TFMQBPR_031>(nullptr));
    EXPECT_EQ(p->qrpBase->Page()->NativeValue(3), 2570);
    EXPECT_EQ(p->qrpBase->Page()->NativeValue(1), 3640);
    EXPECT_EQ(p->ssQRShape22->Shape(), TssQRShapeType::qrsRectangle);
    EXPECT_FALSE(p->qlblKSign->Enabled());
    EXPECT_FALSE(p->qrshpKSign->Enabled());
    std::unique_ptr<TFMQBPR_012> b12(TFMQBPR_001::Create<TFMQBPR_012>(nullptr));
    // The counts pin the number of ruled lines each intermediate base draws; adding or removing a
    // line there means changing the number here.
    EXPECT_EQ(b12->Rules.size(), 10u);
    std::unique_ptr<TFMQBPR_013> b13(TFMQBPR_001::Create<TFMQBPR_013>(nullptr));
    EXPECT_EQ(b13->Rules.size(), 14u);
    std::unique_ptr<TFMQBPR_015> b15(TFMQBPR_001::Create<TFMQBPR_015>(nullptr));
    EXPECT_EQ(b15->Rules.size(), 16u);
    std::unique_ptr<TFMQBPR_016> b16(TFMQBPR_001::Create<TFMQBPR_016>(nullptr));
    EXPECT_EQ(b16->Rules.size(), 13u);
    // 185 pixels are about 489.5 tenths of a millimetre; the small tolerance allows for the
    // fraction.
    EXPECT_NEAR(b16->PageHeaderBand1->NativeHeight(), 185 * 254.0 / 96.0, 0.01);
    std::unique_ptr<TFMQBPR_032> b32(TFMQBPR_001::Create<TFMQBPR_032>(nullptr));
    EXPECT_EQ(b32->Rules.size(), 15u);
    std::unique_ptr<TFMQBPR_033> b33(TFMQBPR_001::Create<TFMQBPR_033>(nullptr));
    EXPECT_EQ(qRound(b33->qlaDate->Size()->NativeValue(1) * 96.0 / 254.0), 861);
    std::unique_ptr<TFMQBPR_051> b51(TFMQBPR_001::Create<TFMQBPR_051>(nullptr));
    EXPECT_EQ(b51->qrpBase->Page()->NativeValue(4), 100);
    // Index 26 also requires the base to hold at least 27 horizontal lines.
    EXPECT_EQ(b51->qshpHorLine[26]->Size()->NativeValue(2), 1000 * 254.0 / 96.0);
}

TEST(QBPR011Layout, BasesKeepTheirOwnPaperWhateverThePrinterTakes)
{
    // A new report takes the printer's default paper; the bases set theirs.
    struct PrinterCase {
        const char* Name;
        int Code, Width, Length;
    } printers[] = {{"b5", DMPAPER_B5, 0, 0}, {"user", DMPAPER_USER, 1000, 1500}};
    for (const PrinterCase& pr : printers) {
        SCOPED_TRACE(pr.Name);
        // Captures the case by value, because the function stays installed after this pass of the
        // loop, until it is replaced.
        SetPrinterListFunc([pr] {
            TPrinterDescription d;
            d.Name = QString::fromLatin1(pr.Name);
            d.IsDefault = true;
            d.PaperCodes = {DMPAPER_A4, DMPAPER_B4, DMPAPER_B5};
            // These flags tell which DEVMODE members count. Width and length are flagged in both
            // cases, although the b5 case leaves them at 0.
            d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PAPERWIDTH | DM_PAPERLENGTH;
            d.DevMode.dmPaperSize = pr.Code;
            d.DevMode.dmPaperWidth = pr.Width;
            d.DevMode.dmPaperLength = pr.Length;
            return QList<TPrinterDescription>{d};
        });
        // Made after the list function is installed, so that the new printer finds the described
        // one as its default.
        SetPrinter(std::make_unique<TPrinter>());
        struct Base {
            // Held as the common base class, so one loop can check the three forms; they are
            // created inside the printer loop because a report takes its starting paper at
            // creation.
            std::unique_ptr<TFMQBPR_001> Form;
            TssQRPaperSize Size;
            TPrinterOrientation Orientation;
            double Width, Length;
        } bases[] = {
            {std::unique_ptr<TFMQBPR_001>(TFMQBPR_001::Create<TFMQBPR_001>(nullptr)), TssQRPaperSize::A4,
             TPrinterOrientation::poPortrait, 2100, 2970},
            {std::unique_ptr<TFMQBPR_001>(TFMQBPR_001::Create<TFMQBPR_011>(nullptr)), TssQRPaperSize::B4,
             TPrinterOrientation::poLandscape, 3640, 2570},
            {std::unique_ptr<TFMQBPR_001>(TFMQBPR_001::Create<TFMQBPR_031>(nullptr)), TssQRPaperSize::B4,
             TPrinterOrientation::poPortrait, 2570, 3640},
        };
        for (const Base& b : bases) {
            SCOPED_TRACE(b.Form->Name().toStdString());
            const TssQRPage* page = b.Form->qrpBase->Page();
            EXPECT_EQ(page->PaperSize(), b.Size);
            EXPECT_EQ(page->Orientation(), b.Orientation);
            // The width follows the orientation: the same B4 sheet is 3640 wide when landscape and
            // 2570 when portrait.
            EXPECT_EQ(page->NativeValue(3), b.Width);
            EXPECT_EQ(page->NativeValue(1), b.Length);
        }
    }
    // Takes the made-up printer away again. The checks above do not leave the function when they
    // fail, so this is reached and later tests do not inherit the printer.
    SetPrinterListFunc(nullptr);
    SetPrinter(std::make_unique<TPrinter>());
}

} // namespace
