// The estimate on the fixed form: pages of 15 lines, the set components
// left out, the tax lines of the footer, printed into a PDF.
#include "EstmScreenFixture.h"

#include "documents/QBMkDataDom.h"
#include "documents/QBOverlayFrame.h"
#include "documents/estimates/QBEstmOverlay.h"
#include "documents/estimates/QBPRESTM.h"
#include "documents/invoices/QBPR_021.h"
#include "support/TestPrinting.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

TMeisai_Rec EstmLine(int Su, int Shift, int SetKind = 0, int Prc = 100)
{
    TMeisai_Rec L{};
    L.TRADE_SEQ = 1;
    L.KND_KAZEI = 1;
    L.KND_CMTX_SHIFT = Shift;
    L.KND_SET_GOODS = SetKind;
    L.CMTX_RIT = Currency(10);
    L.TRD_SU = Currency(Su);
    L.TRD_PRC1 = Currency(Prc);
    L.TRD_GAK = Currency(Su * Prc);
    StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品%1").arg(Su));
    StrToFixed(L.GOODS_UNIT, 6, QStringLiteral("個"));
    return L;
}

TEST(EstmPrintLines, PagesAndSetComponents)
{
    const struct {
        int Lines, Pages;
    } pages[] = {{1, 1}, {14, 1}, {15, 1}, {16, 2}, {25, 2}, {30, 2}, {31, 3}};
    for (const auto& p : pages)
        EXPECT_EQ(EstmPageCount(p.Lines), p.Pages) << p.Lines;
    TObj_List* list = NewMeisaiList();
    MeisaiList_Add(list, EstmLine(1, 1, 1, 500));
    MeisaiList_Add(list, EstmLine(2, 1, 2, 0)); // component without price
    MeisaiList_Add(list, EstmLine(3, 1, 2, 10)); // component with a price
    MeisaiList_Add(list, EstmLine(4, 2));
    EXPECT_EQ(EstmPrintLines(list, true).size(), 4u);
    const std::vector<TMeisai_Rec> kept = EstmPrintLines(list, false);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].TRD_SU, Currency(3));
    // The estimate's own lines stay.
    EXPECT_EQ(list->Count(), 4);
    bool soto = false, uti = false;
    EstmTaxSides(kept, soto, uti);
    EXPECT_TRUE(soto);
    EXPECT_TRUE(uti);
    EstmTaxSides({kept[2]}, soto, uti);
    EXPECT_FALSE(soto);
    EXPECT_TRUE(uti);
    TMeisai_Rec L = EstmLine(1, 3);
    EXPECT_EQ(EstmTaxKindText(L), QStringLiteral("外税"));
    L.KND_CMTX_SHIFT = 2;
    EXPECT_EQ(EstmTaxKindText(L), QStringLiteral("内税"));
    L.KND_KAZEI = 0;
    EXPECT_EQ(EstmTaxKindText(L), QStringLiteral("非課税"));
    L.KND_KAZEI = 2;
    EXPECT_EQ(EstmTaxKindText(L), QStringLiteral("不課税"));
    MeisaiList_Free(list);
}

class EstmReport : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        StyleRow({{"EST_SEQ", 1}, {"LAYOUT_SEQ", 900005}, {"EST_TITLE1", "受渡期日"}, {"EST_TITLE2", "受渡場所"},
                           {"EST_TITLE3", "支払条件"}, {"EST_TITLE4", "有効期限"}, {"EST_GOODS_NM_TITLE", "品名・規格"},
                           {"IS_EST_PRT_UKEWATASI", 1}, {"IS_EST_PRT_SET_GOODS", 0}, {"IS_EST_PRT_ZEIKUBUN", 1},
                           {"IS_EST_PRT_MEISAI_CMTX", 1}, {"EST_FONT", "ＭＳ 明朝"}, {"EST_JISYA_NM1", "見積商事株式会社"},
                           {"EST_JISYA_PHONENO", "03-1234-5678"}});
    }
    // An estimate of N lines (tax on top unless Uti) as the model's record.
    void Estimate(int N, bool Uti)
    {
        M->ClearSlipList();
        TSlip_Rec s{};
        s.CSTM_CD = kCstm;
        StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先A"));
        StrToFixed(s.EST_NO, 6, QStringLiteral("000042"));
        s.EST_YMD = 20240415;
        s.DLV_YMD = 0;
        StrToFixed(s.DLV_YMD_STR, 20, QStringLiteral("受注後二週間"));
        StrToFixed(s.EST_KENMEI, 32, QStringLiteral("事務用品一式"));
        M->AddSlipRec(s);
        TSlip_Rec r = M->GetSlipRec(0);
        Currency gak;
        for (int k = 0; k < N; ++k) {
            MeisaiList_Add(r.Meisai_List, EstmLine(k + 1, Uti ? 2 : 1));
            gak = gak + Currency((k + 1) * 100);
        }
        r.EST_CMTX_GAK = Currency(int(gak.ToDouble() / 10));
        r.UTI_CMTX_GAK = Uti ? r.EST_CMTX_GAK : Currency();
        r.EST_GOKEI_GAK = Uti ? gak : gak + r.EST_CMTX_GAK;
        M->UpdateSlipRec(0, r);
    }
    QString Print(const QString& Name)
    {
        const QString pdf = Dir.filePath(Name);
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(nullptr));
        r->SetIsNeedLog(false);
        EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 13);
        route.End();
        return pdf;
    }
    QTemporaryDir Dir;
};

TEST_F(EstmReport, FifteenLinesAPageWithTheBlankMarkAfterTheLast)
{
    const struct {
        int Lines, Pages;
        bool Mark;
    } cases[] = {{15, 1, false}, {16, 2, true}};
    for (const auto& c : cases) {
        Estimate(c.Lines, false);
        const QString pdf = Print(QStringLiteral("estm%1.pdf").arg(c.Lines));
        EXPECT_EQ(TestPdfPages(pdf), c.Pages) << c.Lines;
        const QString text = TestPdfText(pdf);
        EXPECT_EQ(text.contains(QStringLiteral("〔以下余白〕")), c.Mark) << c.Lines;
        EXPECT_TRUE(text.contains(QStringLiteral("P-1／%1").normalized(QString::NormalizationForm_KC).arg(c.Pages)))
            << text.toStdString();
        EXPECT_TRUE(TestPdfText(pdf, 1).contains(QStringLiteral("消費税等")));
        EXPECT_TRUE(text.contains(QStringLiteral("受注後二週間")));
        EXPECT_FALSE(TestPdfText(pdf, 1).contains(QStringLiteral("内税 ")));
    }
    // Only tax-included lines: no "消費税等" line, the bracket instead.
    Estimate(3, true);
    const QString pdf = Print(QStringLiteral("uti.pdf"));
    const QString text = TestPdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("消費税等")));
    EXPECT_TRUE(text.contains(QStringLiteral("内税"))) << text.toStdString();
    // The estimate keeps its lines.
    EXPECT_EQ(M->GetSlipRec(0).Meisai_List->Count(), 3);
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
        QFile::copy(Dir.filePath(QStringLiteral("estm16.pdf")), qEnvironmentVariable("QB_KEEP_PDF"));
}

// The form's drawing covers the printed page at its size: the ruled frame
// of the lines shows across the sheet, also when this user's copy of the
// drawing was recorded by an earlier version in its own frame.
TEST_F(EstmReport, ThePageCarriesTheRuledFormDrawing)
{
    QTemporaryDir noInstalled;
    TFMQBPR_021::SetOverlayFolder(noInstalled.path());
    const QString own = TfmQBMkDataDom::OverlayFolder() + QLatin1String(kEstmOverlayName);
    for (const bool olderCopy : {false, true}) {
        SCOPED_TRACE(olderCopy ? "an earlier version's copy" : "no copy yet");
        QFile::remove(own);
        if (olderCopy) {
            // A sheet in tenths of a millimetre with one box.
            QPicture old;
            {
                QPainter P(&old);
                P.setPen(Qt::NoPen);
                P.drawRect(QRect(0, 0, 2100, 2970));
                P.setPen(QPen(Qt::black, 3));
                P.drawRect(QRect(100, 1200, 1900, 1500));
            }
            old.setBoundingRect(QRect(0, 0, 2100, 2970));
            ASSERT_TRUE(old.save(own));
        }
        Estimate(3, false);
        const QString pdf = Print(QStringLiteral("ruled%1.pdf").arg(olderCopy));
        QPicture pic;
        ASSERT_TRUE(pic.load(own));
        EXPECT_EQ(pic.boundingRect(), OverlaySheetFrame());
        const QString base = Dir.filePath(QStringLiteral("ruled%1").arg(olderCopy));
        ASSERT_TRUE(RenderTestPdfPage(pdf, 1, base));
        if (const QString keep = qEnvironmentVariable("QB_KEEP_TEST_PNG"); !keep.isEmpty())
            QFile::copy(base + QStringLiteral(".png"), QDir(keep).filePath(QStringLiteral("estm_ruled.png")));
        // The top, the heading's rule and the bottom of the lines' frame,
        // where the report's bands put the lines (10 mm margin, screen
        // pixels of the A4 sheet).
        const QList<double> rules = TestRuledRowPlaces(base + QStringLiteral(".png"));
        EXPECT_GE(rules.size(), 3);
        const double margin = 100 * kOverlayPixelsPer01mm, sheet = OverlaySheetFrame().height();
        for (const int y : {416, 442, 443 + 15 * 35}) {
            const double at = (margin + y) / sheet;
            EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [at](double r) { return std::abs(r - at) < 0.008; }))
                << "no rule at " << y;
        }
    }
    TFMQBPR_021::SetOverlayFolder(QString());
}

// A style left at its defaults (no goods heading, no own-company block, the
// standard sizes): the goods column's heading and the issuer print as the
// style has them, empty; the goods names print at the size of the other
// texts of the line, and no text crosses a rule of the form.
TEST_F(EstmReport, TheDefaultStylePrintsItsEmptyTextsAndKeepsTextsOffTheRules)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = '東京都港区1-2-3', PHONENO = '03-0000-1111'"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_GOODS_NM_TITLE = '', EST_JISYA_NM1 = '', "
                                   "EST_JISYA_PHONENO = '' WHERE EST_SEQ = 1"));
    Estimate(3, false);
    const QString pdf = Print(QStringLiteral("defaults.pdf"));
    const QString text = TestPdfText(pdf, 1);
    for (const char* heading : {"行", "数量", "単位", "単価", "金額", "備考"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    for (const char* absent : {"品名", "東京都港区", "03-0000-1111"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    const QList<TTestPdfWord> words = TestPdfWords(pdf, 1);
    auto height = [&words](const QString& Word) {
        for (const TTestPdfWord& w : words)
            if (w.Text.startsWith(Word))
                return w.Box.height();
        return 0.0;
    };
    // Goods names at 9 points like the unit, not smaller.
    ASSERT_GT(height(QStringLiteral("商品1")), 0.0);
    EXPECT_GE(height(QStringLiteral("商品1")), 0.9 * height(QStringLiteral("個")));
    // Off the rules, and the figures not set flush against them either.
    const QStringList crossed = TestPdfWordsOnRules(pdf, 1, 2);
    EXPECT_TRUE(crossed.isEmpty()) << crossed.join(QLatin1Char('\n')).toStdString();
}

// The customer's postal code follows the mark whenever the style asks for
// it, with or without a code.
TEST_F(EstmReport, TheCustomersPostalCodeFollowsTheMarkOfTheStyle)
{
    const struct {
        const char* Post;
        int Mark;
        const char* Shown;
    } cases[] = {{"105-0001", 1, "〒１０５－０００１"}, {"105-0001", 0, "１０５－０００１"}, {"", 1, "〒"}, {"", 0, ""}};
    Estimate(3, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Post << " " << c.Mark);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET POSTNO = :P WHERE CSTM_CD = :C"),
                        {QString::fromUtf8(c.Post), kCstm});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET IS_EST_PRT_POST_MARK = :M"), {c.Mark});
        const QString pdf = Dir.filePath(QStringLiteral("post%1%2.pdf").arg(QString::fromUtf8(c.Post)).arg(c.Mark));
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(nullptr));
        r->SetIsNeedLog(false);
        EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 13);
        route.End();
        EXPECT_EQ(r->lbCYubin->Caption(), QString::fromUtf8(c.Shown));
    }
}

// An estimate without lines prints nothing.
TEST_F(EstmReport, NoLinesPrintNothing)
{
    Estimate(0, false);
    std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(nullptr));
    EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 3);
}

// The cover sheet prints only when style row 0 asks for it.
TEST_F(EstmReport, TheCoverSheetFollowsTheStyleInForce)
{
    Estimate(2, false);
    StyleRow({{"EST_SEQ", 0}, {"IS_EST_PRT_HYOSI", 0}, {"EST_TITLE4", "有効期限"}});
    {
        std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(nullptr));
        EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 0);
    }
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET IS_EST_PRT_HYOSI = 1, IS_EST_TOTAL_ZERO_SUP = 0, "
                                   "EST_JISYA_NM1 = '見積商事' WHERE EST_SEQ = 0"));
    const QString pdf = Dir.filePath(QStringLiteral("cover.pdf"));
    {
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(nullptr));
        r->SetIsNeedLog(false);
        EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 13);
        route.End();
    }
    EXPECT_EQ(TestPdfPages(pdf), 1);
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("御見積合計金額"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("330-"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("見積書番号:000042"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("事務用品一式")));
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QB_KEEP_PDF") + QStringLiteral(".cover.pdf"));
}

// A condition caption left empty in the style prints nothing, on the
// estimate and on its cover sheet alike; a value follows its colon, the
// hand-over date given as text as that text.
TEST_F(EstmReport, AnEmptyConditionCaptionPrintsNothing)
{
    Estimate(2, false);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_ESSTYLE SET EST_TITLE2 = '', IS_EST_PRT_UKEWATASI = 1 WHERE EST_SEQ = 1"));
    StyleRow({{"EST_SEQ", 0}, {"IS_EST_PRT_HYOSI", 1}, {"IS_EST_PRT_UKEWATASI", 1}, {"EST_TITLE1", "受渡期日"},
              {"EST_TITLE3", "支払条件"}});
    const QString estimate = TestPdfText(Print(QStringLiteral("blank-caption.pdf")));
    const QString pdf = Dir.filePath(QStringLiteral("blank-caption-cover.pdf"));
    {
        TTestPdfPrint route(pdf);
        std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(nullptr));
        r->SetIsNeedLog(false);
        EXPECT_EQ(r->Execute(M, QStringLiteral("REAL")), 13);
        route.End();
    }
    const QString cover = TestPdfText(pdf);
    const struct {
        const char* Name;
        const QString& Text;
        QStringList Printed, Absent;
    } cases[] = {
        {"estimate", estimate,
         {QStringLiteral("受渡期日"), QStringLiteral("支払条件"), QStringLiteral("有効期限"), QStringLiteral(":受注後二週間")},
         {QStringLiteral("受渡場所")}},
        {"cover", cover, {QStringLiteral("受渡期日"), QStringLiteral("支払条件"), QStringLiteral(":受注後二週間")},
         {QStringLiteral("受渡場所"), QStringLiteral("有効期限")}},
    };
    for (const auto& c : cases) {
        for (const QString& t : c.Printed)
            EXPECT_TRUE(c.Text.contains(t)) << c.Name << ": " << t.toStdString();
        for (const QString& t : c.Absent)
            EXPECT_FALSE(c.Text.contains(t)) << c.Name << ": " << t.toStdString();
    }
    // The colon is the half-width one (the text above is folded to
    // half-width, which would hide a full-width colon).
    for (const QString& file : {Dir.filePath(QStringLiteral("blank-caption.pdf")), pdf}) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftotext"), {file, QStringLiteral("-")});
        p.waitForFinished(20000);
        const QString raw = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(raw.contains(QStringLiteral(":受注後二週間"))) << raw.toStdString();
        EXPECT_FALSE(raw.contains(QStringLiteral("：受注後二週間"))) << raw.toStdString();
    }
}

// "保存して印刷" of the after-save question prints the estimate just
// stored.
TEST_F(EstmReport, TheAfterSaveQuestionPrintsTheStoredEstimate)
{
    // The style in force names the fixed form, as a stored style selection has it.
    StyleRow({{"EST_SEQ", 0}, {"LAYOUT_SEQ", 900005}});
    QBIPESTMHooks().AfterEstm = [](TComponent*, bool, bool, int& Pattern) {
        Pattern = 2;
        return 13;
    };
    auto* f = new TFMQBIPESTM(nullptr);
    QPointer<TFMQBIPESTM> F(f);
    f->ExecuteIP(M);
    ASSERT_TRUE(WaitForWindowActive(f));
    EstmKeys::Process();
    EstmKeys::Type(QStringLiteral("1"));
    EstmKeys::Key(Qt::Key_Return);
    EstmKeys::Process();
    ASSERT_EQ(f->Slip_Rec.CSTM_CD, kCstm);
    TMeisai_Rec L{};
    L.TRADE_SEQ = 1;
    L.KND_KAZEI = 1;
    M->SetInfo_Goods(QStringLiteral("G7"), L, true);
    StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
    L.TRD_SU = Currency(3);
    MeisaiList_Add(f->MList, L);
    f->Recalc(-1);
    const QString pdf = Dir.filePath(QStringLiteral("stored.pdf"));
    {
        TTestPdfPrint route(pdf);
        f->StoreEstimate();
        EstmKeys::Process();
        route.End();
    }
    EXPECT_TRUE(f->LastStoreCommitted);
    EXPECT_EQ(f->LastPrintKey, 13);
    EXPECT_EQ(TestPdfPages(pdf), 1);
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("NO.000011"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,000")));
    f->setProperty("qbTestClosing", true);
    Answers.push_back(dmrYes);
    f->Close();
    EstmKeys::Process();
    delete F.data();
}

} // namespace

#include "documents/estimates/QBMailEstm.h"
#include "shell/QBDialogs.h"
#include "support/SmallDisk.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>

namespace {

class EstmMail : public EstmReport {
protected:
    void TearDown() override
    {
        MailEstmHooks() = {};
        ResetQBDialogHooks();
        EstmReport::TearDown();
    }
};

// The draft: CP932 with CR LF, the header values escaped (kind 1) and
// without line breaks, a line without quantity and price shows empty
// values, the subject falls back to "御見積書".
TEST_F(EstmMail, TheDraftCarriesTheEstimateAsText)
{
    Estimate(2, false);
    StyleRow({{"EST_SEQ", 0}, {"EST_TITLE2", "受渡 場所"}, {"EST_GOODS_NM_TITLE", "品名"}});
    TSlip_Rec r = M->GetSlipRec(0);
    StrToFixed(r.EST_KENMEI, 32, QStringLiteral("A&B?\r\nBcc:x@y"));
    StrToFixed(r.AITE_EMAIL, 128, QStringLiteral("kyaku@example.jp"));
    TMeisai_Rec L = MeisaiList_Get(r.Meisai_List, 1);
    L.TRD_SU = Currency();
    L.TRD_PRC1 = Currency();
    L.TRD_GAK = Currency();
    MeisaiList_Update(r.Meisai_List, 1, L);
    M->UpdateSlipRec(0, r);
    QString opened;
    MailEstmHooks().Open = [&](const QString& F) {
        opened = F;
        return true;
    };
    TMailEstm mail;
    EXPECT_EQ(mail.Execute(M, 1, QStringLiteral("A1_1")), 13);
    ASSERT_FALSE(opened.isEmpty());
    QFile f(opened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    QStringDecoder dec("windows-31j");
    const QString text = dec.decode(raw);
    EXPECT_FALSE(dec.hasError());
    EXPECT_FALSE(raw.contains("\n") && raw.count("\n") != raw.count("\r\n"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("From:\r\nTo:kyaku@example.jp\r\nSubject:A%26B%3FBcc:x@y\r\nX-Unsent: 1\r\n\r\nNO.000042\r\n")))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n受渡場所:\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("(2)\r\n品名:商品2\r\n商品規格:\r\n数量:  （個）\r\n単価:\r\n金額:0\r\n")))
        << text.toStdString();
    // Kind 3: no unsent mark, no escaping, saved where chosen; no subject
    // gives "御見積書".
    StrToFixed(r.EST_KENMEI, 32, QString());
    M->UpdateSlipRec(0, r);
    const QString txt = Dir.filePath(QStringLiteral("draft.txt"));
    MailEstmHooks().SaveAs = [&](const QString&, const QString&) { return txt; };
    TMailEstm mail3;
    EXPECT_EQ(mail3.Execute(M, 3, QStringLiteral("A1_1")), 13);
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QString t3 = QStringDecoder("windows-31j").decode(t.readAll());
    EXPECT_TRUE(t3.startsWith(QStringLiteral("From:\r\nTo:kyaku@example.jp\r\nSubject:御見積書\r\n\r\n\r\nNO.000042")))
        << t3.left(120).toStdString();
    // Cancelled: 3 for kind 2, 13 for kind 3.
    MailEstmHooks().SaveAs = [](const QString&, const QString&) { return QString(); };
    TMailEstm m2, m3;
    EXPECT_EQ(m2.Execute(M, 2, QStringLiteral("A1_1")), 3);
    EXPECT_EQ(m3.Execute(M, 3, QStringLiteral("A1_1")), 13);
}

// The hourglass stands while the draft is made and handed on, and is gone
// when Execute returns; the save dialog gets the ordinary pointer.
TEST_F(EstmMail, TheHourglassStandsWhileTheDraftIsMade)
{
    Estimate(2, false);
    auto waiting = [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    bool atOpen = false;
    MailEstmHooks().Open = [&](const QString&) {
        atOpen = waiting();
        return true;
    };
    TMailEstm mail;
    EXPECT_EQ(mail.Execute(M, 1, QStringLiteral("A1_1")), 13);
    EXPECT_TRUE(atOpen);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    bool atDialog = true;
    const QString eml = Dir.filePath(QStringLiteral("draft.eml"));
    MailEstmHooks().SaveAs = [&](const QString&, const QString&) {
        atDialog = waiting();
        return eml;
    };
    TMailEstm mail2;
    EXPECT_EQ(mail2.Execute(M, 2, QStringLiteral("A1_1")), 13);
    EXPECT_FALSE(atDialog);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The save dialog of kinds 2 and 3 opens in the folder used last, or in the
// user's documents folder; a draft saved in the documents folder leaves no
// folder remembered.
TEST_F(EstmMail, TheSaveDialogStartsInTheDocumentsOrTheLastFolder)
{
    Estimate(2, false);
    WriteSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH"), QString());
    const QString docs = GetMyDocumentsFolder();
    ASSERT_NE(QDir::cleanPath(docs), QDir::cleanPath(QDir::homePath()));
    QDir().mkpath(docs);
    QString offered;
    QString chosen = QDir(docs).filePath(QStringLiteral("a.eml"));
    MailEstmHooks().SaveAs = [&](const QString&, const QString& Proposed) {
        offered = Proposed;
        return chosen;
    };
    TMailEstm m1;
    EXPECT_EQ(m1.Execute(M, 2, QStringLiteral("A1_1")), 13);
    EXPECT_EQ(QDir::cleanPath(QFileInfo(offered).absolutePath()), QDir::cleanPath(docs));
    EXPECT_EQ(QFileInfo(offered).fileName(), QStringLiteral("見積000042.eml"));
    EXPECT_TRUE(ReadSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH")).isEmpty());
    chosen = Dir.filePath(QStringLiteral("b.txt"));
    TMailEstm m2;
    EXPECT_EQ(m2.Execute(M, 3, QStringLiteral("A1_1")), 13);
    EXPECT_EQ(QDir::cleanPath(ReadSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH"))), QDir::cleanPath(Dir.path()));
    TMailEstm m3;
    EXPECT_EQ(m3.Execute(M, 2, QStringLiteral("A1_1")), 13);
    EXPECT_EQ(QDir::cleanPath(QFileInfo(offered).absolutePath()), QDir::cleanPath(Dir.path()));
}

// Where nothing here opens mail (or the desktop did not take the draft) the
// draft is still written and the user is told where it is, instead of the
// button ending without a word.
TEST_F(EstmMail, ADraftNobodyOpensIsNamedWithItsFile)
{
    Estimate(2, false);
    struct Case {
        const char* name;
        bool hookOpen;     // the draft goes to the test's own open
        bool desktopCan;   // the desktop knows a program for .eml
        bool expectNotice;
    };
    const Case cases[] = {
        {"no mail program", false, false, true},
        {"the desktop refuses the draft", true, true, true},
        {"the desktop opens it", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes.clear();
        int urlOpens = 0;
        QBDialogHooks().CanOpenKind = [&](const QString& Suffix) { return Suffix == u"eml" && c.desktopCan; };
        QBDialogHooks().OpenUrl = [&](const QUrl&) {
            ++urlOpens;
            return true;
        };
        if (c.hookOpen)
            MailEstmHooks().Open = [](const QString&) { return false; };
        else
            MailEstmHooks().Open = nullptr;
        TMailEstm mail;
        EXPECT_EQ(mail.Execute(M, 1, QStringLiteral("A1_1")), 13);
        ASSERT_FALSE(mail.SendMailRec.EmlFile.isEmpty());
        EXPECT_TRUE(QFileInfo(mail.SendMailRec.EmlFile).isFile());
        const QString said = Texts().join(QLatin1Char('|'));
        EXPECT_EQ(said.contains(QDir::toNativeSeparators(mail.SendMailRec.EmlFile)), c.expectNotice) << said.toStdString();
        EXPECT_EQ(said.contains(QStringLiteral("メールを開くプログラムがありません")), c.expectNotice);
        EXPECT_EQ(urlOpens, !c.hookOpen && c.desktopCan ? 1 : 0) << "the desktop is asked only when it has a program";
    }
}

// A draft that cannot be written is reported and answers 3: saved onto a
// full disk or onto a read-only one, where the draft of the same name
// stays as it was. Once there is room it is replaced.
TEST_F(EstmMail, ADraftThatCannotBeWrittenKeepsTheOldOneAndSaysSo)
{
    TSmallDisk disk(256);
    QB_REQUIRE_SMALL_DISK(disk);
    Estimate(2, false);
    const QString target = disk.FilePath(QStringLiteral("draft.eml"));
    MailEstmHooks().SaveAs = [&](const QString&, const QString&) { return target; };
    auto refused = [&](const char* Case) {
        Boxes.clear();
        TMailEstm mail;
        EXPECT_EQ(mail.Execute(M, 2, QStringLiteral("A1_1")), 3) << Case;
        EXPECT_TRUE(Texts().join(QLatin1Char('|')).contains(QStringLiteral("ファイルの保存に失敗しました。")))
            << Case << ": " << Texts().join(QLatin1Char('|')).toStdString();
    };
    const QByteArray before = "From:\r\nTo:old@example.jp\r\n\r\nthe earlier draft";
    ASSERT_TRUE(disk.Put(QStringLiteral("draft.eml"), before));
    disk.Fill();
    refused("full disk");
    EXPECT_EQ(disk.Get(QStringLiteral("draft.eml")), before);
    disk.Free();
    ASSERT_TRUE(disk.SetReadOnly(true));
    refused("read-only disk");
    EXPECT_EQ(disk.Get(QStringLiteral("draft.eml")), before);
    ASSERT_TRUE(disk.SetReadOnly(false));
    TMailEstm mail;
    EXPECT_EQ(mail.Execute(M, 2, QStringLiteral("A1_1")), 13);
    EXPECT_TRUE(disk.Get(QStringLiteral("draft.eml")).contains("NO.000042"));
}

// A name typed without extension in the save dialog is the draft's name
// with its extension: an existing draft of that name is asked about, and
// after No nothing is written (the dialog then cancelled); after Yes it is
// replaced.
TEST_F(EstmMail, ANameTypedWithoutExtensionIsAskedAboutBeforeItIsReplaced)
{
    Estimate(2, false);
    WriteSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH"), Dir.path() + QLatin1Char('/'));
    struct Case {
        int kind;
        const char* file;   // the draft that exists already
        bool replace;       // the answer to the overwrite question
        int result;
    };
    const Case cases[] = {
        {2, "見積12.eml", false, 3},
        {3, "見積12.txt", false, 13},
        {2, "見積12.eml", true, 13},
        {3, "見積12.txt", true, 13},
    };
    const QByteArray before = "the earlier draft";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.replace ? " / Yes" : " / No"));
        for (const QString& f : QDir(Dir.path()).entryList({QStringLiteral("見積*")}, QDir::Files))
            QFile::remove(Dir.filePath(f));
        const QString existing = Dir.filePath(QString::fromUtf8(c.file));
        {
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(before);
        }
        QString asked;
        // 0: the folder is being read, 1: the name is typed, 2: the question
        // is answered, 3: the dialog is closed.
        int step = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = box->text();
                box->button(c.replace ? QMessageBox::Yes : QMessageBox::No)->click();
                step = 2;
                return;
            }
            auto* fd = qobject_cast<QFileDialog*>(modal);
            auto* name = fd ? fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            if (step == 0) {
                // The dialog selects the proposed name again once it has
                // read the folder; the name is typed after that.
                auto* files = fd->findChild<QFileSystemModel*>();
                if (files && files->rowCount(files->index(Dir.path())) > 0) {
                    name->setText(QStringLiteral("見積12"));
                    step = 1;
                }
            } else if (step == 1) {
                if (name->text() != QStringLiteral("見積12")) {
                    name->setText(QStringLiteral("見積12"));
                    return;
                }
                step = -1;  // waiting for the question
                QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
            } else if (step == 2) {
                // Still open after No: the user gives up.
                fd->reject();
                step = 3;
            }
        });
        timer.start(20);
        TMailEstm mail;
        const int result = mail.Execute(M, c.kind, QStringLiteral("A1_1"));
        timer.stop();
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(asked.contains(QString::fromUtf8(c.file))) << asked.toStdString();
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        if (c.replace) {
            EXPECT_TRUE(after.contains("NO.000042"));
            EXPECT_EQ(QDir::cleanPath(mail.SendMailRec.EmlFile), QDir::cleanPath(existing));
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(QDir(Dir.path()).entryList({QStringLiteral("見積12*")}, QDir::Files), QStringList{QString::fromUtf8(c.file)})
            << "no second draft beside it";
    }
}

} // namespace

namespace {

// The test print prints the sample estimate in the work style row and
// stores nothing.
TEST_F(EstmReport, TheTestPrintPrintsTheSample)
{
    StyleRow({{"EST_SEQ", -1}, {"EST_GOODS_NM_TITLE", "品名"}, {"IS_EST_PRT_SET_GOODS", 1}});
    const QString pdf = Dir.filePath(QStringLiteral("test.pdf"));
    TDMQBSTESTM D(nullptr);
    {
        TTestPdfPrint route(pdf);
        EXPECT_EQ(D.TestPrint(false, -1, -1), 13);
        route.End();
    }
    EXPECT_EQ(D.RetKey, 13);
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("NO.123456"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100,110,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("33,600")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_ESDENPYO")), 0);
}

} // namespace
