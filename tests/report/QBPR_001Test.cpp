// The report base form: the small rules (proportional fonts, the remote
// save folder, the footer version, summary colours, adjust labels, the
// gauge, the PDF completion checks, the owner's menu id) and, on a company
// database, the operation-log lines of its runs (one line per title, one
// replaced line for several titles, none after a cancel or in the
// electronic-book viewer), the cancel route and a two-report PDF output.
#include "report/QBPR_001.h"
#include "report/QBPR_011.h"

#include "admin/QBDMInternalControl.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDMemTable.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/PrintTestFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QBPR001Rules, ProportionalFontNames)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ Ｐ明朝")},
        {QStringLiteral("MS 明朝"), QStringLiteral("MS 明朝")}, // exact comparison
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the empty row proves that the result is written even when there is
        // no name to convert.
        QString out = QStringLiteral("x");
        TFMQBPR_001::ToProportionalFontName(c.first, out);
        EXPECT_EQ(out, c.second) << c.first.toStdString();
    }
}

TEST(QBPR001Rules, RemoteSaveFolder)
{
    // For a tsclient path the share name becomes the drive, so \\tsclient\D\out\a.pdf gives
    // D:\out. The host name matches in either case. Other paths just lose their file name, with
    // either kind of separator.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("\\\\tsclient\\D\\out\\a.pdf"), QStringLiteral("D:\\out")},
        {QStringLiteral("\\\\TSCLIENT\\C\\Users\\a\\x.pdf"), QStringLiteral("C:\\Users\\a")},
        {QStringLiteral("C:\\out\\a.pdf"), QStringLiteral("C:\\out")},
        {QStringLiteral("/home/u/out/a.pdf"), QStringLiteral("/home/u/out")},
    };
    for (const auto& c : cases) {
        QString folder;
        TFMQBPR_001::GetRemoteSaveFolder(c.first, folder);
        EXPECT_EQ(folder, c.second) << c.first.toStdString();
    }
}

// Keeps process-wide state from leaking between tests. TLK_EXEINFO is cleared on both sides, and
// the settings are emptied in the destructor, so this also happens when a failed ASSERT leaves the
// test early.
struct QBPR001Session {
    QBPR001Session() { TLK_EXEINFO.Clear(); }
    ~QBPR001Session()
    {
        TLK_EXEINFO.Clear();
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QString());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("IsQBInspect4Cloud"), QString());
        WriteSystemIni(QStringLiteral("Color"), QStringLiteral("SummaryBand"), QString());
    }
};

TEST(QBPR001Rules, FooterVersionText)
{
    QBPR001Session session;
    struct Case {
        int ebook, pcRole, edition;
        QString inspect, disp, expected;
    };
    // The version is shown as four characters, a dot and the rest, filled up or cut to seven
    // characters: 202401 becomes "2024.01 " with a blank in the seventh place, and 20240159 loses
    // its 9. With ebook set, the viewer's name takes the place of the edition text, and inspect
    // chooses between two such names.
    const std::vector<Case> cases = {
        {0, 2, 2, QString(), QStringLiteral("202401"), QStringLiteral("VRM･QB2･V2024.01 ")},
        {0, 2, 2, QString(), QStringLiteral("2024015"), QStringLiteral("VRM･QB2･V2024.015")},
        {0, 2, 2, QString(), QStringLiteral("20240159"), QStringLiteral("VRM･QB2･V2024.015")},
        // Trailing blanks do not count for the seventh character.
        {0, 2, 2, QString(), QStringLiteral("202401　"), QStringLiteral("VRM･QB2･V2024.01 ")},
        {0, 1, 2, QString(), QStringLiteral("2024015"), QStringLiteral("VRM･QB2 ﾋﾟｱPC･V2024.015")},
        {0, 2, 4, QString(), QStringLiteral("202401"), QStringLiteral("VRM･QB4･V2024.01 ")},
        {1, 2, 2, QString(), QStringLiteral("202401"), QStringLiteral("電子帳簿(RE-Zodi)閲覧システム[QB用]･V2024.01 ")},
        {1, 2, 2, QStringLiteral("1"), QStringLiteral("202401"), QStringLiteral("ＱＢ４クラウド電子帳簿閲覧システム･V2024.01 ")},
    };
    for (const Case& c : cases) {
        // Every row sets all the values it depends on before the form is created, so nothing
        // carries over from the row before.
        TLK_EXEINFO.EBookEdition = c.ebook;
        TLK_EXEINFO.PcRole = c.pcRole;
        TLK_EXEINFO.Edition = c.edition;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("IsQBInspect4Cloud"), c.inspect);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), c.disp);
        std::unique_ptr<TFMQBPR_001> f(TFMQBPR_001::Create<TFMQBPR_001>(nullptr));
        EXPECT_EQ(f->FooterVersion(), c.expected) << c.disp.toStdString() << " role " << c.pcRole;
    }
    // Settings that name no version (nothing here installs the program):
    // the footer names the program's own version, never a bare "V.".
    TLK_EXEINFO.EBookEdition = 0;
    TLK_EXEINFO.PcRole = 2;
    TLK_EXEINFO.Edition = 2;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QString());
    std::unique_ptr<TFMQBPR_001> f(TFMQBPR_001::Create<TFMQBPR_001>(nullptr));
    // The \S asks for a non-blank seventh character, so a footer padded like the "2024.01 " rows
    // above would not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^VRM･QB2･V\\d{4}\\.\\d{2}\\S")).match(f->FooterVersion()).hasMatch())
        << f->FooterVersion().toStdString();
}

// A form with two summary shapes (Tag -1) and an ordinary one.
class QBPR001Summary : public TFMQBPR_001 {
public:
    TssQRShape* Sum1;
    TssQRShape* Sum2;
    TssQRShape* Plain;
    TssQRLabel* Label;
    TssQRDBText* Text;
    TFDQuery* Query;
    explicit QBPR001Summary(TComponent* AOwner) : TFMQBPR_001(AOwner)
    {
        // The parts are created with the form as their owner, which frees them; that is why no
        // delete appears in this class.
        auto* band = new TssQRBand(this, TssQRBandType::rbSummary);
        band->SetParent(qrpBase);
        Sum1 = MakeShape(band, QStringLiteral("Sum1"), TssQRShapeType::qrsRectangle, 0, 0, 100, 20);
        // Tag -1 is the mark by which creation finds the shapes to colour. Plain keeps its default
        // tag and must come out unchanged.
        Sum1->Tag = -1;
        Sum2 = MakeShape(band, QStringLiteral("Sum2"), TssQRShapeType::qrsRectangle, 0, 0, 100, 20);
        Sum2->Tag = -1;
        Plain = MakeShape(band, QStringLiteral("Plain"), TssQRShapeType::qrsRectangle, 0, 0, 100, 20);
        Label = MakeLabel(band, QStringLiteral("Label"), QStringLiteral("合計"), 0, 0, 40, 13, 9,
                          TAlignment::taLeftJustify);
        // Made opaque on purpose: the test can then see that creation turns the label transparent.
        Label->SetTransparent(false);
        Query = new TFDQuery(this);
        Text = new TssQRDBText(this);
        Text->SetParent(band);
        // The text and the report are linked to a data set here only so that the test can see
        // creation cut both links. The query gets no connection name either, because creation has
        // to supply it.
        Text->SetDataSet(Query);
        qrpBase->SetDataSet(Query);
    }
    // Called from this destructor and not left to the base class, whose destructor runs when the
    // members declared here are already gone.
    ~QBPR001Summary() override { DoDestroy(); }
};

TEST(QBPR001Rules, CreationPreparesComponentsAndSummaryColours)
{
    QBPR001Session session;
    struct Case {
        QString value;
        bool visible;
        TColor colour;
    };
    // The setting may be a colour name, a hexadecimal number after $ or a plain decimal number. An
    // empty setting hides the summary shapes, so the colour in that row is not looked at.
    const std::vector<Case> cases = {
        {QString(), false, 0},
        {QStringLiteral("clSilver"), true, clSilver},
        {QStringLiteral("$0000FF"), true, 0x0000FF},
        {QStringLiteral("15780518"), true, 15780518},
    };
    for (const Case& c : cases) {
        WriteSystemIni(QStringLiteral("Color"), QStringLiteral("SummaryBand"), c.value);
        // The setting is written first because the colours are applied while Create runs; a form
        // that already exists is not expected to follow a later change.
        std::unique_ptr<QBPR001Summary> f(TFMQBPR_001::Create<QBPR001Summary>(nullptr));
        for (TssQRShape* s : {f->Sum1, f->Sum2}) {
            if (c.visible) {
                EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsSolid) << c.value.toStdString();
                EXPECT_EQ(s->Brush().Color(), c.colour) << c.value.toStdString();
                EXPECT_EQ(s->Pen().Style(), TPenStyle::psSolid);
            } else {
                EXPECT_EQ(s->Pen().Style(), TPenStyle::psClear);
                EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsClear);
            }
        }
        // Checked for every setting, the empty one included: hiding the summary shapes must not
        // touch a shape without the tag.
        EXPECT_EQ(f->Plain->Pen().Style(), TPenStyle::psSolid);
        // Texts transparent, data links cleared, queries on the company.
        EXPECT_TRUE(f->Label->Transparent());
        EXPECT_EQ(f->Text->DataSet(), nullptr);
        EXPECT_EQ(f->qrpBase->DataSet(), nullptr);
        EXPECT_EQ(f->Query->ConnectionName, QStringLiteral("DB_QB2"));
        EXPECT_TRUE(f->IsNeedLog());
        EXPECT_EQ(f->LogSeq(), 0);
        EXPECT_TRUE(f->MenuString().isEmpty());
    }
    // With SUB as this parameter the queries go to the second database. It has to be set before
    // Create, and it reaches both the query of the derived form and qrySeal of the base form. The
    // session's destructor clears it again.
    TLK_EXEINFO.ExecParams[1] = QStringLiteral("SUB");
    std::unique_ptr<QBPR001Summary> sub(TFMQBPR_001::Create<QBPR001Summary>(nullptr));
    EXPECT_EQ(sub->Query->ConnectionName, QStringLiteral("DB_QBSUB"));
    EXPECT_EQ(sub->qrySeal->ConnectionName, QStringLiteral("DB_QBSUB"));
}

TEST(QBPR001Rules, MenuIdOfTheOwnerScreen)
{
    QBPR001Session session;
    auto* screen = new TFMWGPR_001(nullptr);
    // The menu id is set before the report form is created, since the form takes it over from its
    // owner during creation.
    screen->SetMenuString(QStringLiteral("A2_1"));
    TFMQBPR_011* f = TFMQBPR_001::Create<TFMQBPR_011>(screen);
    EXPECT_EQ(f->MenuString(), QStringLiteral("A2_1"));
    EXPECT_TRUE(f->qrpBase->PreviewOptions.PrintBtn);
    delete screen; // frees the report form it owns

    // The bill lists may only be looked at in their preview.
    for (const bool preview : {true, false}) {
        // Starts each round from a clean state; otherwise the round without preview would still be
        // inside the preview begun by the first one.
        ResetPrintState();
        if (preview)
            BeginPreview();
        auto* bills = new TFMWGPR_001(nullptr);
        bills->SetMenuString(QStringLiteral("E1_2"));
        TFMQBPR_011* b = TFMQBPR_001::Create<TFMQBPR_011>(bills);
        const TssQRPreviewOptions& o = b->qrpBase->PreviewOptions;
        // The two checks together pin down all four buttons. In a preview the OR must be false, so
        // every button is off; outside it the AND must be true, so every button is on. Either
        // check alone would accept a mixture in one of the rounds.
        EXPECT_EQ(o.LoadBtn || o.SaveBtn || o.PrintBtn || o.PrintSetupBtn, !preview);
        EXPECT_EQ(o.LoadBtn && o.SaveBtn && o.PrintBtn && o.PrintSetupBtn, !preview);
        delete bills;
    }
    // The print state is shared by the whole process, so it is put back for the tests that follow.
    ResetPrintState();
}

TEST(QBPR001Rules, AdjustLabelsSwitchFontsOrSqueeze)
{
    std::unique_ptr<TFMQBPR_011> f(TFMQBPR_001::Create<TFMQBPR_011>(nullptr));
    // Works on a copy of the font and hands it back with SetFont, so that this label starts from
    // the Gothic face and exercises the second font pair.
    TFont gothic = f->qlaDate->Font();
    gothic.Name = QStringLiteral("ＭＳ ゴシック");
    f->qlaDate->SetFont(gothic);
    f->AddAdjustLabel(f->qlaTitle, false);
    f->AddAdjustLabel(f->qlaDate, false);
    // The flag chooses the method: false swaps the font for its proportional twin, true keeps the
    // font and squeezes the text horizontally, here down to a rate of 50 at the least.
    f->AddAdjustLabel(f->qlaPageCnt, true);
    EXPECT_EQ(f->AdjustLabelCount(), 3);
    f->AdjustLabels();
    EXPECT_EQ(f->qlaTitle->Font().Name, QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(f->qlaDate->Font().Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(f->qlaPageCnt->Font().Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(f->qlaPageCnt->StretchOption()->AutoHori());
    EXPECT_EQ(f->qlaPageCnt->StretchOption()->MinHoriStretchRate(), 50);
    // A squeezed label needs a fixed width and a single line. If it could grow or wrap, there
    // would be nothing to squeeze against.
    EXPECT_FALSE(f->qlaPageCnt->AutoSize());
    EXPECT_FALSE(f->qlaPageCnt->WordWrap());
    EXPECT_TRUE(f->qlaPageCnt->Transparent());
    f->ClearAdjustLabels();
    EXPECT_EQ(f->AdjustLabelCount(), 0);
}

TEST(QBPR001Rules, ALabelOverItsByteLimitIsSqueezedOntoOneLine)
{
    std::unique_ptr<TFMQBPR_011> f(TFMQBPR_001::Create<TFMQBPR_011>(nullptr));
    TssQRLabel* l = f->qlaTitle;
    // A full-width character counts as two bytes, so three of them just fit the limit of 6 and one
    // more letter goes over it. In UTF-8 the same three would take 9 bytes, so that is not the
    // encoding counted here.
    const struct {
        const char16_t* Text;
        bool Squeezed;
    } cases[] = {
        {u"ABCDEF", false},          // 6 bytes
        {u"あいう", false},          // 6 bytes
        {u"あいうA", true},          // 7 bytes
        {u"ABCDEFG", true},          // 7 bytes
        {u"", false},
    };
    const double width = l->Width();
    // One label serves all rows, so their order matters: the empty text follows a squeezed one and
    // shows that fitting also switches the squeezing off again.
    for (const auto& c : cases) {
        l->SetCaption(QString::fromUtf16(c.Text));
        TFMQBPR_001::FitLabelToBytes(l, 6);
        EXPECT_EQ(l->StretchOption()->AutoHori(), c.Squeezed) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_FALSE(l->WordWrap());
        EXPECT_EQ(l->Width(), width) << "the width stays the label's own";
    }
}

TEST(QBPR001Rules, GaugeCyclesOneToTenPageByPage)
{
    std::unique_ptr<TFMQBPR_001> f(TFMQBPR_001::Create<TFMQBPR_001>(nullptr));
    bool print = true;
    // The handlers are called directly, in the order of a run: once before printing, then once for
    // each page. No report is printed here.
    f->qrpBaseBeforePrint(f->qrpBase, print);
    QList<int> seen;
    for (int i = 0; i < 12; ++i) {
        f->qrpBaseStartPage(f->qrpBase);
        seen << f->Gauge()->value();
    }
    // Page 11 starts again at 1, not at 0, while the page count runs on to 12.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    EXPECT_EQ(f->PageCount(), 12);
    EXPECT_EQ(f->Gauge()->maximum(), 10);
}

TEST(QBPR001Rules, PdfCompletionChecks)
{
    // The checks wait for a file to be completed, so those expected to fail would last for the
    // whole time limit. The limit belongs to the class, not to one form, and is therefore set back
    // at the end of the test.
    TFMQBPR_001::SetPdfCheckTimeout(50);
    std::unique_ptr<TFMQBPR_001> f(TFMQBPR_001::Create<TFMQBPR_001>(nullptr));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.pdf"));
    {
        // The inner block closes the file, and so flushes it, before its size is checked.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4 0123456789");
    }
    EXPECT_TRUE(f->CheckFileSize_PDF(file, 0));
    // The file holds 19 bytes, and the check asks for more than the given size: 18 passes, 19
    // fails.
    EXPECT_TRUE(f->CheckFileSize_PDF(file, 18));
    EXPECT_FALSE(f->CheckFileSize_PDF(file, 19)); // never grew
    EXPECT_TRUE(f->ChekcFileOpen_PDF(file));
    const QString missing = dir.filePath(QStringLiteral("none.pdf"));
    EXPECT_FALSE(f->CheckFileSize_PDF(missing, 0));
    EXPECT_FALSE(f->ChekcFileOpen_PDF(missing));
    EXPECT_FALSE(QFileInfo::exists(missing)); // the check never makes the file
    TFMQBPR_001::SetPdfCheckTimeout(20000);
}

// ---------------------------------------------------------------------------
// Runs on a company database

// A list of Count rows on the landscape base; CancelOnPage presses the
// progress window's cancel button when that page starts.
class QBPR001List : public TFMQBPR_011 {
public:
    TFDMemTable* Rows;
    TssQRBand* DetailBand1;
    TssQRDBText* dbName;
    // Zero switches the cancelling off, as it does for FailOnPage, since both are compared only
    // when greater than zero.
    int CancelOnPage = 0;
    int FailOnPage = 0; // the engine stops with an error on that page
    // Set at the first row that finds a gauge, so GaugeInProgressForm describes the start of the
    // run. EngineGaugeHidden and InfoHidden are overwritten at every row and so describe the last
    // one.
    bool GaugeSeen = false;
    bool GaugeInProgressForm = false;
    bool EngineGaugeHidden = false;
    bool InfoHidden = false;

    QBPR001List(TComponent* AOwner, int Count) : TFMQBPR_011(AOwner)
    {
        Rows = new TFDMemTable(this);
        Rows->FieldDefs << QStringLiteral("NAME");
        Rows->CreateDataSet();
        for (int i = 1; i <= Count; ++i) {
            Rows->Append();
            Rows->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("商品 %1").arg(i));
            Rows->Post();
        }
        DetailBand1 = new TssQRBand(this, TssQRBandType::rbDetail);
        DetailBand1->SetParent(qrpBase);
        SizeBand96(DetailBand1, 1376, 26);
        dbName = new TssQRDBText(this);
        dbName->SetParent(DetailBand1);
        dbName->SetAutoSize(false);
        PlaceAt96(dbName, 80, 5, 300, 16);
        dbName->SetDataField(QStringLiteral("NAME"));
        // Runs inside the engine for each detail row. The tests use it to look at the progress
        // window while it is up, and to cancel or fail in the middle of a page.
        DetailBand1->BeforePrint = [this](TssQRCustomBand*, bool&) {
            if (!GaugeSeen && Gauge()) {
                GaugeSeen = true;
                GaugeInProgressForm = dynamic_cast<TssQRProgressForm*>(Gauge()->parentWidget()) != nullptr;
            }
            // The cast gives null when the engine reports to something other than a progress
            // window. Nothing is then recorded or cancelled, and the flags stay false.
            if (auto* pf = dynamic_cast<TssQRProgressForm*>(qrpBase->QRPrinter()->MessageReceiver.data())) {
                EngineGaugeHidden = !pf->Gauge()->isVisible() && Gauge()->isVisible();
                InfoHidden = !pf->Info->isVisible();
                // Many rows share a page, so IsCancel keeps the rows after the click from pressing
                // the button again.
                if (CancelOnPage > 0 && qrpBase->PageNumber() == CancelOnPage && !IsCancel())
                    pf->CancelButton->click();
            }
            // The exception leaves through the engine's own call of this handler, which is how an
            // error while a page is being built would arrive.
            if (FailOnPage > 0 && qrpBase->PageNumber() == FailOnPage)
                throw Exception(QStringLiteral("ページを作れません"));
        };
    }
    ~QBPR001List() override { DoDestroy(); }
    bool Execute(const QString& Title)
    {
        // A run moves through the table, so it is rewound here; the same form can then be executed
        // several times.
        Rows->First();
        // Creation clears the data links of the form, so they are made here, before each run, and
        // not in the constructor.
        qrpBase->SetDataSet(Rows);
        dbName->SetDataSet(Rows);
        SetReportTitle(Title);
        qlaTitle->SetCaption(Title);
        return PrintReport();
    }
};

class QBPR001Runs : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function. Without this
        // check the update below would run on a connection that may not exist.
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_PRT_SIZE = 2"));
    }
    void TearDown() override
    {
        // The write function is set for the whole class and may hold references to a test's local
        // variables, so it is removed even when the test has failed.
        TFMQBPR_001::SetPrintLogWriteFunc(nullptr);
        PrintDbFixture::TearDown();
    }
    // Log rows as "seq kind text".
    QStringList LogRows()
    {
        TFDQuery q;
        q.Connection = Conn();
        // Sorted by sequence number, so the tests can compare the whole list row by row.
        q.SQL->SetText(QStringLiteral("SELECT LOG_SEQ, KND_PROC, LOG_OTLN FROM QB_LOGINFO ORDER BY LOG_SEQ"));
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.Fields(0)->GetAsLargeInt())
                       .arg(q.Fields(1)->GetAsInteger())
                       .arg(q.Fields(2)->GetAsString());
        return out;
    }
    // Holds a line number only while a line is being replaced. The tests expect 0 after a finished
    // replacement as well as after one that was rolled back.
    qint64 UpdLogSeq() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT UPD_LOG_SEQ FROM QB_CTRLINFO")).toLongLong(); }
    // Prints straight into a file of its own (no PDF output bracket).
    void ToFile(QBPR001List* r, const QString& name) { r->qrpBase->PrinterSettings.OutputFileName = Dir.filePath(name); }

    QTemporaryDir Dir;
};

TEST_F(QBPR001Runs, OneLinePerPrintOfOneTitleAndOneReplacedLineForSeveral)
{
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 5));
    ToFile(r.get(), QStringLiteral("a.pdf"));
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    // The form remembers the number of its first line; this is the line that a second title
    // replaces below.
    EXPECT_EQ(r->LogSeq(), 1);
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_EQ(LogRows(), (QStringList{QStringLiteral("1 16 商品一覧表"), QStringLiteral("2 16 商品一覧表")}));
    // A second title: the form's first line is replaced by one naming both.
    EXPECT_TRUE(r->Execute(QStringLiteral("商品台帳")));
    EXPECT_EQ(LogRows(), (QStringList{QStringLiteral("1 16 商品一覧表、商品台帳"), QStringLiteral("2 16 商品一覧表")}));
    EXPECT_EQ(UpdLogSeq(), 0);
    // Three runs but two titles: a repeated title is not added again.
    EXPECT_EQ(r->TitleList()->Count(), 2);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(QBPR001Runs, CancelInTheProgressWindowWritesNoLine)
{
    // 70 rows fill three pages, so page 2 is reached with output still to come.
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 70));
    ToFile(r.get(), QStringLiteral("c.pdf"));
    r->CancelOnPage = 2;
    EXPECT_FALSE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_TRUE(r->IsCancel());
    EXPECT_TRUE(LogRows().isEmpty());
    // The gauge came back to the form after the cancel.
    ASSERT_NE(r->Gauge(), nullptr);
    EXPECT_EQ(r->Gauge()->parentWidget(), r.get());

    // Cancelled during a PDF output: the file will not be opened.
    std::unique_ptr<QBPR001List> p(TFMQBPR_001::Create<QBPR001List>(nullptr, 70));
    PdfPath = Dir.filePath(QStringLiteral("cancel.pdf"));
    BeginPdfOutputState(PdfPath);
    p->CancelOnPage = 2;
    EXPECT_FALSE(p->Execute(QStringLiteral("商品一覧表")));
    // State 1 marks an output whose file is not to be opened. It is read before EndPdfOutputState,
    // while the output is still in progress.
    EXPECT_EQ(GetPdfOutputState(), 1);
    EndPdfOutputState();
    EXPECT_TRUE(LogRows().isEmpty());
}

// An output that stops on an error is shown and answers not printed, so no
// caller takes it for printed; no log line is written.
TEST_F(QBPR001Runs, AnOutputStoppedByAnErrorIsNotPrinted)
{
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 70));
    ToFile(r.get(), QStringLiteral("x.pdf"));
    r->FailOnPage = 2;
    EXPECT_FALSE(r->Execute(QStringLiteral("商品一覧表")));
    // The exception is caught inside PrintReport: its text arrives as a single message, and
    // Execute returns false instead of throwing.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ページを作れません")});
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST_F(QBPR001Runs, GaugeIsLentToTheProgressWindowDuringTheRun)
{
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 40));
    ToFile(r.get(), QStringLiteral("g.pdf"));
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    // These flags were recorded by the detail band during the run. Afterwards the gauge is back on
    // the form, so the loan could no longer be seen from here.
    EXPECT_TRUE(r->GaugeInProgressForm);
    EXPECT_TRUE(r->EngineGaugeHidden);
    EXPECT_TRUE(r->InfoHidden);
    EXPECT_EQ(r->Gauge()->parentWidget(), r.get());
    EXPECT_EQ(r->PageCount(), 2);
}

TEST_F(QBPR001Runs, ElectronicBookViewerAndSwitchedOffLogWriteNothing)
{
    // Two separate reasons for writing no line are tried in turn. The edition is put back to 0
    // before the second run, so that run stays out of the log through SetIsNeedLog alone.
    TLK_EXEINFO.EBookEdition = 1;
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 3));
    ToFile(r.get(), QStringLiteral("e.pdf"));
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    TLK_EXEINFO.EBookEdition = 0;
    r->SetIsNeedLog(false);
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST_F(QBPR001Runs, FailedLogWriteRollsBackAndIsShown)
{
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 3));
    ToFile(r.get(), QStringLiteral("f.pdf"));
    // Two lines are written in the ordinary way first, so that the third run, with a new title,
    // has a line to replace.
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_TRUE(r->Execute(QStringLiteral("商品一覧表")));
    int calls = 0;
    // Stands in for the real log writer and fails inside the replacing step. It counts in a local
    // variable by reference, so it must not outlive this test; TearDown removes it.
    TFMQBPR_001::SetPrintLogWriteFunc([&](const QString&, int, int, const QString&, double) -> bool {
        ++calls;
        throw Exception(QStringLiteral("ログ書込エラー"));
    });
    // The replacing write fails: UPD_LOG_SEQ set inside goes back with it.
    EXPECT_TRUE(r->Execute(QStringLiteral("商品台帳")));
    // The write is tried once and not repeated. The run above still answers true, because the
    // report itself was printed and only its log line failed.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UpdLogSeq(), 0);
    // Both lines are still there: the replacement of the first was undone as a whole.
    EXPECT_EQ(LogRows().size(), 2);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ログ書込エラー")});
}

TEST_F(QBPR001Runs, TwoReportsIntoOnePdfFile)
{
    PdfPath = Dir.filePath(QStringLiteral("two.pdf"));
    BeginPdfOutputState(PdfPath);
    // The number of reports is announced before the first run. It lets the first report open the
    // shared file and leave it open, and the second one close it.
    SetPdfReportCount(2);
    std::unique_ptr<QBPR001List> a(TFMQBPR_001::Create<QBPR001List>(nullptr, 40));
    std::unique_ptr<QBPR001List> b(TFMQBPR_001::Create<QBPR001List>(nullptr, 70));
    EXPECT_TRUE(a->Execute(QStringLiteral("商品一覧表")));
    EXPECT_EQ(a->qrpBase->SkyPDFJobStatus, TJobStatus::jsMultiStart);
    EXPECT_TRUE(b->Execute(QStringLiteral("商品台帳")));
    EXPECT_EQ(b->qrpBase->SkyPDFJobStatus, TJobStatus::jsMultiEnd);
    EXPECT_EQ(GetPdfFileName(), PdfPath);
    EXPECT_EQ(GetPdfOutputState(), 0); // grew and opens: opened at the end
    EndPdfOutputState();
    // 40 rows make two pages and 70 rows make three, so all pages of both reports are in the one
    // file.
    EXPECT_EQ(TestPdfPages(PdfPath), 5);
    const QStringList log = LogRows();
    ASSERT_EQ(log.size(), 2);
    // A PDF output is logged with kind 19 and the file's path after the title, where the direct
    // runs above have kind 16 and the title alone. The titles are gathered per form, so two forms
    // give two lines and not one joined line.
    EXPECT_EQ(log[0], QStringLiteral("1 19 商品一覧表／") + PdfPath);
    EXPECT_EQ(log[1], QStringLiteral("2 19 商品台帳／") + PdfPath);
}

TEST_F(QBPR001Runs, ACountedOutputThatEndsEarlyStillFinishesItsFileAskedForOnce)
{
    int asked = 0;
    // Answers the question for a file name in place of the dialog; 1 accepts the path. PdfPath is
    // read when the question comes, so it may be set after this call.
    SetSelPDFFileFunc([this, &asked](QString& Path, int& Flag) {
        ++asked;
        Path = PdfPath;
        Flag = 0;
        return 1;
    });
    // Three reports counted, two come: the file holds both and is finished
    // when the output ends.
    PdfPath = Dir.filePath(QStringLiteral("short.pdf"));
    BeginPdfOutputState(PdfPath);
    SetPdfReportCount(3);
    std::unique_ptr<QBPR001List> a(TFMQBPR_001::Create<QBPR001List>(nullptr, 40));
    std::unique_ptr<QBPR001List> b(TFMQBPR_001::Create<QBPR001List>(nullptr, 70));
    EXPECT_TRUE(a->Execute(QStringLiteral("商品一覧表")));
    EXPECT_TRUE(b->Execute(QStringLiteral("商品台帳")));
    // The second report goes on with the file chosen for the first and does not ask again.
    EXPECT_EQ(asked, 1);
    // The third report never comes, so no run closes the file. This call does, and the pages can
    // be counted only after it.
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 5) << "2 + 3 pages, the file finished by the output's end";
    // The function refers to this test's counter, so it is removed before the counter goes out of
    // scope.
    SetSelPDFFileFunc(nullptr);
}

TEST_F(QBPR001Runs, CancelledPdfFileQuestionPrintsNothing)
{
    PdfPath = Dir.filePath(QStringLiteral("asked.pdf"));
    BeginPdfOutputState(PdfPath);
    // The answer 0 stands for a cancelled question: the run returns false, the output is marked as
    // not to be opened, and neither a file nor a log line appears.
    SetSelPDFFileFunc([](QString&, int&) { return 0; });
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 5));
    EXPECT_FALSE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_EQ(GetPdfOutputState(), 1);
    EndPdfOutputState();
    EXPECT_FALSE(QFileInfo::exists(PdfPath));
    EXPECT_TRUE(LogRows().isEmpty());
}

TEST_F(QBPR001Runs, CloudPdfOutputWithoutFileNameRunsNothing)
{
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QStringLiteral("1"));
    // With both cloud settings on, an empty path ends the run before the first page. No message is
    // shown, and the report does not count towards the output, whose index stays 0.
    BeginPdfOutputState(QString());
    std::unique_ptr<QBPR001List> r(TFMQBPR_001::Create<QBPR001List>(nullptr, 5));
    EXPECT_FALSE(r->Execute(QStringLiteral("商品一覧表")));
    EXPECT_EQ(r->PageCount(), 0);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(GetPdfReportIndex(), 0);
    EndPdfOutputState();
    // These two settings are not among those that QBPR001Session empties, so the test clears them
    // itself.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    EXPECT_TRUE(LogRows().isEmpty());
}

} // namespace
