// The printed ledgers: the history is written only after a real output,
// the sales-book form's pages, the detail ledger's PDF, and the print
// dialog's dates.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBMBPRKENSAKU.h"
#include "inquiry/QBMotoReports.h"
#include "inquiry/QBPRMOTOGOKEI.h"
#include "inquiry/QBPRMOTOMEISAI.h"
#include "inquiry/QBPRMotoMeisai2.h"
#include "inquiry/QBPRMOTOSOKATU.h"
#include "shell/QBTextUtils.h"
#include "shell/QBMessage.h"
#include "inquiry/QBPSMOTO.h"
#include "inquiry/QBPSMOTOSTYLE.h"
#include "masters/QBSLTOKU.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"
#include "LedgerFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

class LedgerPrint : public LedgerFixture {
protected:
    void TwoCustomers()
    {
        AddCustomer(101, QStringLiteral("甲商事"));
        AddCustomer(102, QStringLiteral("乙商店"));
        AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
        AddSlip(QStringLiteral("C2"), 101, 1, 20240411, {{kSeqGen, 1, 2200, 200}});
        AddSlip(QStringLiteral("C3"), 101, 4, 20240420, {{kSeqNyu, 401, 5000}});
        AddSlip(QStringLiteral("C4"), 101, 2, 20240525, {{kSeqKake, 101, 3300, 300}});
        AddSlip(QStringLiteral("C5"), 102, 2, 20240415, {{kSeqKake, 101, 5500, 500}});
        Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, ST_PAGE, ED_PAGE, KISHU_YMD, "
                            "KND_NEED_PRT, CLOSE_YMD, PRT_YMD) VALUES (40, 0, 7, 1, 1, 0, 0, 20240331, 20240331)"));
    }
    // Closes the preview window as soon as its pages are ready; PrintFirst
    // presses its print button (印刷) before.
    void ClosePreviewWhenReady(QTimer& T, bool PrintFirst = false)
    {
        T.setInterval(20);
        QObject::connect(&T, &QTimer::timeout, [&T, PrintFirst] {
            for (QWidget* tw : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TssQRStandardPreview*>(tw); f && f->isVisible() && f->QRPrinter() &&
                                                                         f->QRPrinter()->Status() == mpFinished) {
                    T.stop();
                    if (PrintFirst)
                        f->Print->Click();
                    f->btbExit->Click();
                }
        });
        T.start();
    }
};

// A preview from E1_2 records nothing; the PDF run records one row per
// issue (key MAX + 1) and assigns every slip up to the closing date to it,
// cash slips included; slips after the date stay free.
TEST_F(LedgerPrint, PreviewWritesNothingPdfRecordsEachIssueOnce)
{
    TwoCustomers();
    Unprinted(20240430);
    QTimer t;
    ClosePreviewWhenReady(t);
    BeginPreview();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPreview();
    t.stop();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE MOTO_SEQ <> 0")).toInt(), 0);

    BeginPdf();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_MTRIREKI WHERE CSTM_CD = 101 AND IS_TOKUISAKI = 1")).toInt(), 41);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_MTRIREKI WHERE CSTM_CD = 102 AND IS_TOKUISAKI = 1")).toInt(), 42);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TOU_ZAN FROM QB_MTRIREKI WHERE MOTO_SEQ = 41")).toDouble(), 6000.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ED_PAGE FROM QB_MTRIREKI WHERE MOTO_SEQ = 41")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'C2'")).toInt(), 41)
        << "the cash slip is assigned though not shown";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'C4'")).toInt(), 0);
    EXPECT_EQ(DM->List_Cstm.value(0).MOTO_SEQ, 41) << "the new key is carried back";
    const QString text = TestPdfText(PdfPath, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("得意先元帳"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("甲商事")));
    EXPECT_TRUE(text.contains(QStringLiteral("伝票合計")));
    EXPECT_TRUE(text.contains(QStringLiteral("6,000")));
    // Printed by closing, the ledger has no period text (its date names the
    // closing); a line booked on no account item shows its code 0; the
    // heading's code and terms stay in their ruled box, as every text off
    // the rules.
    const QString packed = QString(text).remove(QLatin1Char(' '));
    EXPECT_FALSE(packed.contains(QStringLiteral("～"))) << text.toStdString();
    EXPECT_TRUE(packed.contains(QStringLiteral("6.4.10(0)課税"))) << text.toStdString();
    EXPECT_TRUE(packed.contains(QStringLiteral("(000101)")));
    const QList<TTestPdfWord> words = TestPdfWords(PdfPath, 1);
    EXPECT_FALSE(words.isEmpty());
    // The slip total's tax-excluded line prints at the size of the slip
    // total itself, not shrunk into a narrow cell.
    auto height = [&words](const QString& Start) {
        for (const TTestPdfWord& w : words)
            if (w.Text.startsWith(Start))
                return w.Box.height();
        return 0.0;
    };
    ASSERT_GT(height(QStringLiteral("【伝票合計")), 0.0) << text.toStdString();
    EXPECT_GE(height(QStringLiteral("【税抜合計")), 0.9 * height(QStringLiteral("【伝票合計"))) << text.toStdString();
    // Each bracket opened on the slip-total row closes on its own line.
    auto closedOnLine = [&words](const QString& Start) {
        for (const TTestPdfWord& o : words)
            if (o.Text.startsWith(Start))
                for (const TTestPdfWord& w : words)
                    if (w.Box.left() > o.Box.left() && qAbs(w.Box.center().y() - o.Box.center().y()) < o.Box.height() / 2 &&
                        w.Text.endsWith(QStringLiteral("】")))
                        return true;
        return false;
    };
    EXPECT_TRUE(closedOnLine(QStringLiteral("【伝票合計"))) << text.toStdString();
    EXPECT_TRUE(closedOnLine(QStringLiteral("【税抜合計"))) << text.toStdString();
    const QStringList crossed = TestPdfWordsOnRules(PdfPath, 1);
    EXPECT_TRUE(crossed.isEmpty()) << crossed.join(QLatin1Char('\n')).toStdString();
    // A look at the page as an image.
    const QString png = FDir.filePath(QStringLiteral("ledger"));
    ASSERT_TRUE(RenderTestPdfPage(PdfPath, 1, png));
    if (qEnvironmentVariableIsSet("QB_KEEP_LEDGER_PDF"))
        QFile::copy(png + QStringLiteral(".png"), QStringLiteral("/tmp/h41_ledger_p1.png"));
    QImage img(png + QStringLiteral(".png"));
    EXPECT_GT(img.width(), img.height()) << "B4 landscape";

    // Nothing left to print a second time.
    Messages.clear();
    BeginPdf();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 3);
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI")).toInt(), 3);
    EXPECT_TRUE(Messages.contains(QStringLiteral("印刷対象の元帳はありませんでした。"))) << Messages.join('|').toStdString();
}

// A list without balances of a not-yet-printed run marks the transaction
// statements of its slips printed once the list went out, and once only:
// printed from the preview window, or printed straight (the summary after
// it marks nothing more). A preview closed without printing marks nothing.
TEST_F(LedgerPrint, StatementListMarksItsSlipsOnceItWasPrinted)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    AddSlip(QStringLiteral("C2"), 101, 4, 20240420, {{kSeqNyu, 401, 5000}});
    AddSlip(QStringLiteral("C3"), 102, 2, 20240415, {{kSeqKake, 101, 5500, 500}});
    // Every marking of a slip leaves a row, so a second one shows.
    Exec(QStringLiteral("CREATE TABLE T_MARKS (DENPYO_ID VARCHAR(40))"));
    Exec(QStringLiteral("CREATE TRIGGER T_MARKS_COUNT FOR QB_URDENPYO AFTER UPDATE AS BEGIN "
                        "IF (NEW.IS_PRT_TORIHIKI_MEISAI = 1) THEN INSERT INTO T_MARKS VALUES (NEW.DENPYO_ID); END"));
    const struct {
        const char* Case;
        int Chohyo;
        bool Preview, PrintInPreview, Summary;
        int Marks;
    } cases[] = {
        {"detail list, preview printed from its window", 3, true, true, false, 1},
        {"totals list, preview printed from its window", 4, true, true, false, 1},
        {"detail list, preview closed", 3, true, false, false, 0},
        {"detail list printed", 3, false, false, false, 1},
        {"totals list printed with the summary", 4, false, false, true, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Exec(QStringLiteral("UPDATE QB_URDENPYO SET IS_PRT_TORIHIKI_MEISAI = 0"));
        Exec(QStringLiteral("DELETE FROM T_MARKS"));
        Unprinted(20240430, k.Chohyo);
        DM->IS_PRT_SOKATU = k.Summary;
        // The slips the builder's conditions name: the side's credit
        // sales, receipts and cash sales.
        DMQB_MASTER->InitializeLK_APIPDT(DM->LK_APIPDT);
        QBSetFixed(DM->LK_APIPDT.Menu, QStringLiteral("UR"));
        DM->LK_APIPDT.Is_Kakeuri = DM->LK_APIPDT.Is_Nyukin = DM->LK_APIPDT.Is_Genuri = true;
        QFile::remove(PdfPath);
        if (k.Preview) {
            QTimer t;
            ClosePreviewWhenReady(t, k.PrintInPreview);
            BeginPreview();
            EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
            EndPreview();
            t.stop();
        } else {
            BeginPdf();
            SetPdfReportCount(k.Summary ? 2 : 1);
            EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
            EndPdfOutputState();
        }
        for (const char* id : {"C1", "C2", "C3"})
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_MARKS WHERE DENPYO_ID = :I"), {QLatin1String(id)}).toInt(),
                      k.Marks)
                << id;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE IS_PRT_TORIHIKI_MEISAI = 1")).toInt(),
                  3 * k.Marks);
    }
}

// A partner name of 32 full-width characters is squeezed into the name line
// of the ledger's heading (420 dots at 11 points hold 56 bytes); the cells
// hold what their width and font allow.
TEST_F(LedgerPrint, LongNamesAreSqueezedIntoTheirLabels)
{
    EXPECT_EQ(MotoByteLimit(420, 11), 56);
    EXPECT_EQ(MotoByteLimit(96, 9), 16);
    const QString name = QString(32, QChar(u'商'));
    AddCustomer(101, name);
    AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    Unprinted(20240430);
    BeginPdf();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPdfOutputState();
    const QString text = TestPdfText(PdfPath, 1);
    EXPECT_TRUE(text.contains(name)) << "the whole name is printed: " << text.toStdString();
}

// A stored issue marked for reprint, then the partner's new issue: the new
// one opens with the reprinted issue's closing balance and pages though
// neither is stored before the output ends.
TEST_F(LedgerPrint, ReprintAndNewIssueChainInOneRun)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddHistory(1, 101, 20240331, 1, 0, 1);
    AddSlip(QStringLiteral("D1"), 101, 2, 20240320, {{kSeqKake, 101, 1000}});
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET MOTO_SEQ = 1 WHERE DENPYO_ID = 'D1'"));
    AddSlip(QStringLiteral("D2"), 101, 2, 20240410, {{kSeqKake, 101, 2000}});
    Unprinted(20240430);
    BeginPdf();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TOU_ZAN FROM QB_MTRIREKI WHERE MOTO_SEQ = 1")).toDouble(), 1000.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_NEED_PRT FROM QB_MTRIREKI WHERE MOTO_SEQ = 1")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ZEN_ZAN FROM QB_MTRIREKI WHERE MOTO_SEQ = 2")).toDouble(), 1000.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TOU_ZAN FROM QB_MTRIREKI WHERE MOTO_SEQ = 2")).toDouble(), 3000.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ST_PAGE FROM QB_MTRIREKI WHERE MOTO_SEQ = 2")).toInt(), 1)
        << "April opens a new fiscal year";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'D2'")).toInt(), 2);
}

// 29 rows of the sales-book form: two pages, the history's last page the
// first plus one.
TEST_F(LedgerPrint, SalesBookOf29RowsTakesTwoPages)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    for (int i = 0; i < 14; ++i)
        AddSlip(QStringLiteral("E%1").arg(i), 101, 2, 20240401 + i, {{kSeqKake, 101, 1000}});
    AddSlip(QStringLiteral("E99"), 101, 4, 20240420, {{kSeqNyu, 401, 500}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    BeginPdf();
    EXPECT_EQ(RunMotoReport(QStringLiteral("MEISAI2"), DM.get()), 13);
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ST_PAGE FROM QB_MTRIREKI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ED_PAGE FROM QB_MTRIREKI")).toInt(), 2);
    const QString p2 = TestPdfText(PdfPath, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("前ページ繰越"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("次ページ繰越")));
}

// The sales-book form's carried rows: a page opens on the balance before
// its first row and closes on the balance after its last, also where that
// row is a receipt that moves the balance.
TEST_F(LedgerPrint, SalesBookCarriesTheBalanceBeforeAPagesFirstRow)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("R0"), 101, 4, 20240401, {{kSeqNyu, 401, 100}});
    for (int i = 0; i < 13; ++i)
        AddSlip(QStringLiteral("E%1").arg(i), 101, 2, 20240402 + i, {{kSeqKake, 101, 1000}});
    // The first page's last data row is a receipt, the second page's first
    // row another.
    AddSlip(QStringLiteral("R9"), 101, 4, 20240415, {{kSeqNyu, 401, 200}});
    AddSlip(QStringLiteral("R1"), 101, 4, 20240420, {{kSeqNyu, 401, 500}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMotoMeisai2 form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    ASSERT_GE(form.Pages.size(), 2);
    const int zan = 22;
    const QList<TMotoPlannedRow>& p1 = form.Pages[0].Rows;
    const QList<TMotoPlannedRow>& p2 = form.Pages[1].Rows;
    ASSERT_EQ(p1.size(), 30);
    EXPECT_EQ(p1.first().at(8), QStringLiteral("前ページ繰越"));
    EXPECT_EQ(p1.first().at(zan), QStringLiteral("0")) << "the opening balance, not the first receipt's";
    EXPECT_EQ(p1.at(1).at(zan), QStringLiteral("-100"));
    EXPECT_EQ(p1.last().at(8), QStringLiteral("次ページ繰越"));
    EXPECT_EQ(p1.at(28).at(zan), QStringLiteral("12,700"));
    EXPECT_EQ(p1.last().at(zan), QStringLiteral("12,700"));
    ASSERT_GE(p2.size(), 2);
    EXPECT_EQ(p2.first().at(8), QStringLiteral("前ページ繰越"));
    EXPECT_EQ(p2.first().at(zan), p1.last().at(zan)) << "a page takes up the balance the last one carried";
    EXPECT_EQ(p2.at(1).at(zan), QStringLiteral("12,200"));
}

// A partner without slips in the period still gets its page on the
// sales-book form: the opening balance carried in, then carried on.
TEST_F(LedgerPrint, SalesBookOfAPartnerWithoutSlipsOpensOnItsBalance)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddHistory(1, 101, 20240331, 0, 5000);
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMotoMeisai2 form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan()) << DM->List_Cstm.size();
    ASSERT_EQ(form.Pages.size(), 1);
    const QList<TMotoPlannedRow>& rows = form.Pages[0].Rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.first().at(8), QStringLiteral("前ページ繰越"));
    EXPECT_EQ(rows.last().at(8), QStringLiteral("次ページ繰越"));
    for (const TMotoPlannedRow& r : rows)
        EXPECT_EQ(r.at(22), QStringLiteral("5,000"));
}

// A receipt of two lines (the transfer and its fee) on the detail ledger:
// the first line's tax text stays empty, the fee's stands under it, and the
// slip total closes its bracket right after the credit column.
TEST_F(LedgerPrint, DetailLedgerTransferWithFeeRows)
{
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9005, 421, '振込手数料', 2)"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("T1"), 101, 4, 20240420, {{kSeqNyu, 401, 5000}, {9005, 421, 440}});
    AddSlip(QStringLiteral("T2"), 101, 4, 20240421, {{kSeqNyu, 401, 300}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMOTOMEISAI form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    ASSERT_FALSE(form.Pages.isEmpty());
    const QList<TMotoPlannedRow>& rows = form.Pages[0].Rows;
    const int kazei = 4, goods = 8, prc = 12, zan = 18;
    int line = -1, total = -1, single = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].at(goods + 1) == QStringLiteral("振込手数料"))
            line = i;
        else if (rows[i].at(prc) == QStringLiteral("【伝票合計") && line >= 0 && total < 0)
            total = i;
        else if (total >= 0 && single < 0 && !rows[i].at(zan).isEmpty())
            single = i;
    }
    ASSERT_GE(line, 0);
    ASSERT_EQ(total, line + 1);
    EXPECT_TRUE(rows[line].at(kazei).isEmpty()) << rows[line].at(kazei).toStdString();
    EXPECT_EQ(rows[line].at(kazei + 1), QStringLiteral("課税"));
    EXPECT_EQ(rows[total].at(22), QStringLiteral("】"));
    EXPECT_FALSE(rows[total].at(zan).contains(QStringLiteral("】"))) << rows[total].at(zan).toStdString();
    ASSERT_GE(single, 0);
    EXPECT_TRUE(rows[single].at(kazei).startsWith(QStringLiteral("課税"))) << "a one-line receipt keeps its tax text";
}

// A one-line receipt names its bank in the goods column only when it is a
// transfer: a cash receipt that carries a bank keeps its line's text.
TEST_F(LedgerPrint, DetailLedgerNamesTheBankOnTransfersOnly)
{
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9006, 402, '振込入金', 2)"));
    Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_NAME) VALUES (77, 'みどり銀行')"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("T1"), 101, 4, 20240420, {{9006, 402, 5000}});
    AddSlip(QStringLiteral("T2"), 101, 4, 20240421, {{kSeqNyu, 401, 300}});
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET BANK_HIST_SEQ = 77"));
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMOTOMEISAI form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    ASSERT_FALSE(form.Pages.isEmpty());
    const int goods = 8, zan = 18;
    QStringList shown;
    for (const TMotoPlannedRow& r : form.Pages[0].Rows)
        if (!r.at(zan).isEmpty() && !r.at(goods + 1).isEmpty())
            shown << r.at(goods + 1) + u'|' + r.at(goods);
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("摘要1|みどり銀行"));
    EXPECT_EQ(shown[1].trimmed(), QStringLiteral("摘要2|商品")) << "the cash line keeps its own goods text";
}

// The detail ledger's slip total: "【伝票合計" in the unit-price column and
// "】" after the credit column; on line 2 "【税抜合計" before the unit column,
// the tax-excluded total in it, "　消費税", the tax in the debit tax column
// and "】".
TEST_F(LedgerPrint, DetailLedgerSlipTotalLabelsStandInTheirColumns)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMOTOMEISAI form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    const QList<TMotoPlannedRow>& rows = form.Pages.at(0).Rows;
    ASSERT_GE(rows.size(), 2);
    const TMotoPlannedRow& t = rows.at(1);
    const struct {
        int Cell;
        const char* Text;
    } cells[] = {{12, "【伝票合計"}, {14, "11,000"}, {15, "1,000 "}, {22, "】"}, {18, "11,000"},
                 {24, "【税抜合計"}, {11, "10,000"}, {13, "　消費税"}, {23, "】"}};
    for (const auto& c : cells)
        EXPECT_EQ(t.at(c.Cell), QString::fromUtf8(c.Text)) << c.Cell;
    // The bracket cells sit right of the credit column, the label left of
    // the unit column, neither with a column rule of its own.
    EXPECT_EQ(form.Cells[22]->Left(), form.Cells[18]->Left());
    EXPECT_LT(form.Cells[24]->Left() + form.Cells[24]->Width(), form.Cells[11]->Left() + 1);
    EXPECT_EQ(form.VLines.size(), size_t(10));
}

// Report kind 3, a list without balances: neither form prints a balance,
// in its rows, its carried rows or beside the carried-forward words, nor
// the balance heading.
TEST_F(LedgerPrint, AListWithoutBalancesPrintsNoBalanceInEitherForm)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    for (int i = 0; i < 25; ++i)
        AddSlip(QStringLiteral("E%1").arg(i), 101, 2, 20240401 + i, {{kSeqKake, 101, 1000, 100}});
    AddSlip(QStringLiteral("R1"), 101, 4, 20240426, {{kSeqNyu, 401, 500}});
    Unprinted(20240430, 3);
    DM->MakeCstmList(2);
    {
        TFMQBPRMOTOMEISAI form(nullptr, DM.get());
        ASSERT_TRUE(form.Plan());
        ASSERT_GE(form.Pages.size(), 2);
        EXPECT_TRUE(form.Headings[18]->Caption().isEmpty());
        for (const TMotoPage& p : form.Pages) {
            EXPECT_FALSE(p.KuriIn.isNull()) << "the words stay";
            EXPECT_TRUE(p.KuriIn.isEmpty()) << p.PageNo << " " << p.KuriIn.toStdString();
            EXPECT_TRUE(p.KuriOut.isEmpty()) << p.PageNo << " " << p.KuriOut.toStdString();
            for (const TMotoPlannedRow& r : p.Rows)
                EXPECT_TRUE(r.at(18).isEmpty()) << r.at(8).toStdString() << " " << r.at(18).toStdString();
        }
    }
    {
        TFMQBPRMotoMeisai2 form(nullptr, DM.get());
        ASSERT_TRUE(form.Plan());
        ASSERT_GE(form.Pages.size(), 2);
        EXPECT_TRUE(form.Headings[22]->Caption().isEmpty());
        int carried = 0;
        for (const TMotoPage& p : form.Pages)
            for (const TMotoPlannedRow& r : p.Rows) {
                carried += r.at(8).endsWith(QStringLiteral("ページ繰越"));
                EXPECT_TRUE(r.at(22).isEmpty()) << r.at(8).toStdString() << " " << r.at(22).toStdString();
            }
        EXPECT_GE(carried, 3);
    }
}

// The totals ledger without balances (report kind 4): no balance heading,
// no carried-forward amount and no carried-forward words, in the page foot
// or in the partner's final row; with balances (kind 2) the words stand.
TEST_F(LedgerPrint, TotalsLedgerWithoutBalancesCarriesNoWordsEither)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    for (int i = 0; i < 25; ++i)
        AddSlip(QStringLiteral("E%1").arg(i), 101, 2, 20240401 + i, {{kSeqKake, 101, 1000, 100}});
    for (int kind : {4, 2}) {
        SCOPED_TRACE(kind);
        Unprinted(20240430, kind);
        DM->MakeCstmList(2);
        TFMQBPRMOTOGOKEI form(nullptr, DM.get());
        ASSERT_TRUE(form.Plan());
        ASSERT_GE(form.Pages.size(), 2);
        int words = 0;
        for (const TMotoPage& p : form.Pages) {
            words += p.KuriOutLabel.contains(QStringLiteral("繰越"));
            for (const TMotoPlannedRow& r : p.Rows)
                for (int c = 0; c < r.size(); ++c)
                    words += r.at(c).contains(QStringLiteral("繰越"));
            if (kind == 4) {
                EXPECT_TRUE(p.KuriIn.isEmpty()) << p.PageNo;
                EXPECT_TRUE(p.KuriOut.isEmpty()) << p.PageNo;
            }
        }
        if (kind == 4) {
            EXPECT_EQ(words, 0);
            EXPECT_TRUE(form.Headings[16]->Caption().isEmpty());
        } else {
            EXPECT_GE(words, 2) << "the first page's foot and the final row";
        }
    }
}

// The sales-book form prints both footnotes: the tax note on every page,
// the cash-trades note when cash trades are shown.
TEST_F(LedgerPrint, SalesBookPrintsTheFootnotes)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("E1"), 101, 2, 20240401, {{kSeqKake, 101, 1000}});
    AddSlip(QStringLiteral("E2"), 101, 1, 20240402, {{kSeqGen, 1, 2200, 200}});
    for (const bool cash : {false, true}) {
        // Each run prints the issue anew.
        Exec(QStringLiteral("DELETE FROM QB_MTRIREKI"));
        Exec(QStringLiteral("UPDATE QB_URDENPYO SET MOTO_SEQ = 0"));
        Unprinted(20240430);
        DM->IS_GENURI_ARI = cash;
        DM->MakeCstmList(2);
        BeginPdf();
        EXPECT_EQ(RunMotoReport(QStringLiteral("MEISAI2"), DM.get()), 13);
        EndPdfOutputState();
        const QString text = QString(TestPdfText(PdfPath, 1)).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("※外税納品時の取引と内税の取引の明細ごとの消費税等は"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("※現金売上取引を参考表示しています。")), cash) << text.toStdString();
    }
}

// A receipt by transfer with its fee on the sales-book form: the amounts
// received and the fee, and the tax inside under the fee as under the total.
TEST_F(LedgerPrint, SalesBookTransferShowsTheTaxUnderTheFee)
{
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9005, 421, '振込手数料', 2)"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9006, 402, '振込入金', 2)"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("T1"), 101, 4, 20240420, {{9006, 402, 5000}, {9005, 421, 440, 40}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMotoMeisai2 form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    const QList<TMotoPlannedRow>& rows = form.Pages.at(0).Rows;
    ASSERT_GE(rows.size(), 3);
    const TMotoPlannedRow& r = rows.at(1);
    EXPECT_EQ(r.at(20), QStringLiteral("5,440"));
    EXPECT_EQ(r.at(21), QStringLiteral("(40)")) << "under the total";
    EXPECT_EQ(r.at(10), QStringLiteral("入金額 5,000"));
    EXPECT_EQ(r.at(24), QStringLiteral("振込料 440"));
    EXPECT_EQ(r.at(25), QStringLiteral("(40)")) << "under the fee";
    EXPECT_EQ(form.Cells[25]->Left(), form.Cells[24]->Left());
    EXPECT_GT(form.Cells[25]->Top(), form.Cells[24]->Top());
}

// The rate text stands under a line taxed at another rate than the
// company's standard one, rate 1 of the table in force.
TEST_F(LedgerPrint, SalesBookNamesOnlyRatesOtherThanTheStandardOne)
{
    for (const char* t : {"OLD", "NEW"})
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET %1_CMTX_RIT1 = 1000, %1_CMTX_RIT2 = 800").arg(QLatin1String(t)));
    ASSERT_TRUE(DM_CTRLINFO);
    DM_CTRLINFO->Refresh();
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("R1"), 101, 2, 20240410, {{kSeqKake, 101, 1100, 100}, {kSeqKake, 101, 1080, 80}});
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET CMTX_RIT = 800 WHERE DENPYO_ID = 'R1' AND MEISAI_NO = 2"));
    Unprinted(20240430);
    DM->MakeCstmList(2);
    TFMQBPRMotoMeisai2 form(nullptr, DM.get());
    ASSERT_TRUE(form.Plan());
    QStringList texts;
    for (const TMotoPlannedRow& r : form.Pages.at(0).Rows)
        if (r.at(18) == QStringLiteral("1,100") || r.at(18) == QStringLiteral("1,080"))
            texts << r.at(18) + QLatin1Char('|') + r.at(19);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1,100|"), QStringLiteral("1,080|（消費税率 8.0%）")}));
}

// Month mode: a report whose last page the last slip filled exactly closes
// the month in the page foot, with the month's totals in brackets.
TEST_F(LedgerPrint, DetailLedgerLastPageEndingFullClosesTheMonthInItsFoot)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    for (int i = 0; i < 10; ++i)
        AddSlip(QStringLiteral("E%1").arg(i), 101, 2, 20240401 + i, {{kSeqKake, 101, 1000, 100}});
    AddSlip(QStringLiteral("R1"), 101, 4, 20240420, {{kSeqNyu, 401, 500}});
    Unprinted(20240430);
    DM->MakeCstmList(2);
    {
        TFMQBPRMOTOMEISAI form(nullptr, DM.get());
        ASSERT_TRUE(form.Plan());
        ASSERT_EQ(form.Pages.size(), 1);
        const TMotoPage& p = form.Pages.last();
        ASSERT_EQ(p.Rows.size(), 21) << "the page is exactly full, no final row";
        EXPECT_EQ(p.KuriOutLabel, QStringLiteral("次ページ繰越／残高 [借方・貸方月計]"));
        EXPECT_EQ(p.KuriOut, QStringLiteral("9,500"));
        EXPECT_EQ(p.FootTotals, (QStringList{QStringLiteral("[10,000]"), QStringLiteral("(1,000) "),
                                             QStringLiteral("[500]"), QStringLiteral("(0) ")}));
    }
    BeginPdf();
    EXPECT_EQ(RunMotoReport(QStringLiteral("MEISAI"), DM.get()), 13);
    EndPdfOutputState();
    const QString text = QString(TestPdfText(PdfPath, 1)).remove(QLatin1Char(' '));
    // The text tool reads the full-width slash as a half-width one.
    EXPECT_TRUE(text.contains(QStringLiteral("次ページ繰越/残高[借方・貸方月計][10,000][500]9,500\n(1,000)(0)")))
        << text.toStdString();
}

// A history row the database refuses for a missing partner (a foreign key)
// is named as already registered, with the form's own error number.
TEST_F(LedgerPrint, AHistoryRefusedByAForeignKeyIsNamedRegistered)
{
    Exec(QStringLiteral("CREATE TABLE LEDGER_FK_PARTNER (ID INTEGER NOT NULL PRIMARY KEY)"));
    Exec(QStringLiteral("ALTER TABLE QB_MTRIREKI ADD CONSTRAINT FK_LEDGER_PARTNER FOREIGN KEY (CSTM_CD) "
                        "REFERENCES LEDGER_FK_PARTNER (ID)"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("C1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    const struct {
        const char* Kind;
        int Number;
    } cases[] = {{"MEISAI", 329}, {"MEISAI2", 331}};
    for (const auto& k : cases) {
        QList<int> numbers;
        QStringList texts;
        const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& r) {
            texts << r.Text;
            numbers << r.ErrorCode;
            return TssMDialogModalResult(Answer);
        });
        Unprinted(20240430);
        DM->MakeCstmList(2);
        BeginPdf();
        EXPECT_EQ(RunMotoReport(QLatin1String(k.Kind), DM.get()), 13) << "the ledger still prints";
        EndPdfOutputState();
        SetMessageDialogHook(old);
        EXPECT_TRUE(texts.contains(QStringLiteral("すでに登録されています。"))) << k.Kind << texts.join('|').toStdString();
        EXPECT_TRUE(numbers.contains(k.Number)) << k.Kind;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI")).toInt(), 0);
    }
}

// The totals ledger and the summary of a batch run print; a batch run
// records no history.
TEST_F(LedgerPrint, BatchTotalsAndSummaryWriteNoHistory)
{
    TwoCustomers();
    AddAmnt(101, 202403, 1000);
    AddAmnt(102, 202403, 0);
    DM->IS_TOKUISAKI = 1;
    DM->KND_PRT = 1;
    DM->KND_CHOHYO = 2;
    DM->IS_PRT_SOKATU = true;
    DM->ST_TRD_YMD = 20240401;
    DM->ED_TRD_YMD = 20240430;
    // The two reports of the run share one operation-log entry: the second
    // continues the first one's sequence and names both titles.
    QStringList notes;
    TFMQBPR_001::SetPrintLogWriteFunc([&notes](const QString&, int, int, const QString& Note, double) {
        notes << Note;
        return true;
    });
    BeginPdf();
    SetPdfReportCount(2);
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPdfOutputState();
    TFMQBPR_001::SetPrintLogWriteFunc(nullptr);
    const QString text = TestPdfText(PdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("合")) && text.contains(QStringLiteral("甲商事"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(総括表)")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_MTRIREKI")).toInt(), 1);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_GT(DM->FiLogSeq, 0);
    EXPECT_EQ(DM->FsTitleList.count(QLatin1Char(',')), 1) << DM->FsTitleList.toStdString();
    EXPECT_NE(notes.at(1), notes.at(0));
}

// A print with the summary, alone or after the ledgers, counts as printed
// when the summary prints: no "nothing to print" box follows it. With no
// partner left to summarise the box comes and nothing counts as printed.
TEST_F(LedgerPrint, SummaryPrintedCountsAsPrinted)
{
    const QString none = QStringLiteral("印刷対象の元帳はありませんでした。");
    const struct {
        const char* Case;
        bool Partners;
        int KndPrt, Chohyo;
        int Reports;
        bool SalesBook;
        Word Result;
        bool Printed;
    } cases[] = {
        {"summary only of a batch", true, 1, -1, 1, false, 13, true},
        {"detail ledgers then the summary", true, 2, 1, 2, false, 13, true},
        {"sales-book ledgers then the summary", true, 2, 1, 2, true, 13, true},
        {"totals ledgers then the summary", true, 2, 2, 2, false, 13, true},
        {"summary only, no partner", false, 1, -1, 1, false, 3, false},
        {"detail ledgers and summary, no partner", false, 2, 1, 2, false, 3, false},
    };
    const QString sec = TFMQBPSMOTOSTYLE::SectionOf(true);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Case);
        Exec(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Exec(QStringLiteral("DELETE FROM QB_URDENPYO"));
        Exec(QStringLiteral("DELETE FROM QB_MTRIREKI"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUAMNT"));
        Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD IN (101, 102)"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD IN (101, 102)"));
        if (k.Partners) {
            TwoCustomers();
            AddAmnt(101, 202403, 1000);
            AddAmnt(102, 202403, 0);
        }
        Unprinted(20240430, k.Chohyo);
        DM->KND_PRT = k.KndPrt;
        DM->ST_TRD_YMD = k.KndPrt == 1 ? 20240401 : 0;
        DM->IS_CSTM_ALL = k.Partners;
        DM->LIST_CSTM_CD.clear();
        if (!k.Partners)
            DM->LIST_CSTM_CD << QStringLiteral("101");
        DM->IS_PRT_SOKATU = true;
        WriteCompanyIni(sec, QStringLiteral("IS_URIAGECHO"), k.SalesBook ? QStringLiteral("1") : QStringLiteral("0"));
        Messages.clear();
        BeginPdf();
        SetPdfReportCount(k.Reports);
        EXPECT_EQ(DM->ExecuteSiteiPrint(), k.Result);
        EndPdfOutputState();
        EXPECT_EQ(DM->PrintedFlg, k.Printed);
        EXPECT_EQ(Messages.contains(none), !k.Printed) << Messages.join('|').toStdString();
        if (k.Printed) {
            const QString text = TestPdfText(PdfPath);
            EXPECT_TRUE(text.contains(QStringLiteral("得意先元帳(総括表)"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("乙商店"))) << text.toStdString();
            if (k.SalesBook) {
                EXPECT_TRUE(text.contains(QStringLiteral("請求先別売上帳"))) << text.toStdString();
            }

        }
    }
    WriteCompanyIni(sec, QStringLiteral("IS_URIAGECHO"), QStringLiteral("0"));
}

// A summary row prints the partner's name above its branch, or on the
// row's middle line when the partner has no branch.
TEST_F(LedgerPrint, SummaryNameStandsOnTheMiddleLineWithoutABranch)
{
    DM->IS_TOKUISAKI = 1;
    TMTRIREKI a, b;
    a.CSTM_CD = 101;
    StrToFixed(a.CSTM_NM, 32, QStringLiteral("甲商事"));
    StrToFixed(a.BRANCH_NM, 32, QStringLiteral("大阪支店"));
    b.CSTM_CD = 102;
    StrToFixed(b.CSTM_NM, 32, QStringLiteral("乙商店"));
    DM->List_Cstm = {a, b};
    TFMQBPRMOTOSOKATU f(nullptr, DM.get());
    ASSERT_TRUE(f.Plan());
    ASSERT_FALSE(f.Pages.isEmpty());
    const QList<TMotoPlannedRow>& rows = f.Pages.at(0).Rows;
    ASSERT_GE(rows.size(), 2);
    ASSERT_EQ(f.Cells.size(), size_t(17));
    const struct {
        const char* Case;
        int Row;
        const char *Upper, *Lower, *Middle;
    } cases[] = {{"with a branch", 0, "甲商事", "大阪支店", ""}, {"without", 1, "", "", "乙商店"}};
    for (const auto& k : cases) {
        EXPECT_EQ(rows.at(k.Row).at(4), QString::fromUtf8(k.Upper)) << k.Case;
        EXPECT_EQ(rows.at(k.Row).at(5), QString::fromUtf8(k.Lower)) << k.Case;
        EXPECT_EQ(rows.at(k.Row).at(16), QString::fromUtf8(k.Middle)) << k.Case;
    }
    // The middle cell lies between the upper and the lower line, over the
    // name column.
    EXPECT_GT(f.Cells[16]->Top(), f.Cells[4]->Top());
    EXPECT_LT(f.Cells[16]->Top(), f.Cells[5]->Top());
    EXPECT_EQ(f.Cells[16]->Left(), f.Cells[4]->Left());
}

// The summary and the search-condition page name the end date in their
// heading; the start of the print, which empties the date of a list, leaves
// theirs.
TEST_F(LedgerPrint, TheSummaryAndTheConditionPageKeepTheirHeadingDate)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    DM->IS_TOKUISAKI = 1;
    DM->ED_TRD_YMD = 20240430;
    TMTRIREKI a;
    a.CSTM_CD = 101;
    StrToFixed(a.CSTM_NM, 32, QStringLiteral("甲商事"));
    DM->List_Cstm = {a};
    const QString date = DMQB_MASTER->LinkDayDispYMD(20240430);
    ASSERT_FALSE(date.isEmpty());
    bool go = true;
    TFMQBPRMOTOSOKATU summary(nullptr, DM.get());
    ASSERT_TRUE(summary.Plan());
    summary.qrpBaseBeforePrint(summary.qrpBase, go);
    EXPECT_EQ(summary.qlaDate->Caption(), date);
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    QBSetFixed(c.Menu, QStringLiteral("UR"));
    c.St_Trd_YMD = 20240401;
    c.Ed_Trd_YMD = 20240430;
    std::unique_ptr<TFMQBMBPRKENSAKU> page(TFMQBPR_001::Create<TFMQBMBPRKENSAKU>(nullptr));
    page->WK_APIPDT = c;
    ASSERT_TRUE(page->Plan());
    page->qrpBaseBeforePrint(page->qrpBase, go);
    EXPECT_EQ(page->qlaDate->Caption(), date);
}

class LedgerDialog : public LedgerFixture {
protected:
    struct Keys : WidgetFixture {
        using WidgetFixture::Focus;
        using WidgetFixture::Key;
        using WidgetFixture::Process;
        using WidgetFixture::Type;
    };
    // The customer side's dialog, shown and active, every print kind offered.
    TFMQBPSMOTO* OpenDialog()
    {
        TLK_EXEINFO.WorkYmd = 20240520;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_MT_TOKU = 1, IS_PRT_MT_SIRE = 1"));
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        TFMQBPSMOTO* f = TFMWGPR_001::Create<TFMQBPSMOTO>(nullptr);
        f->SetMenuString(QStringLiteral("E1_2"));
        f->Execute(QStringLiteral("URIAGE"), false);
        EXPECT_TRUE(WaitForWindowActive(f));
        return f;
    }
    static void CloseDialog(TFMQBPSMOTO* F)
    {
        QPointer<TFMQBPSMOTO> guard(F);
        F->Close();
        for (int i = 0; i < 5 && guard; ++i)
            QCoreApplication::processEvents();
        delete guard.data();
    }
};

// "すべて" forgets the partners picked however it is chosen: ticking
// "訂正分のみ" chooses it, and the list opens with nothing marked.
TEST_F(LedgerDialog, EditedOnlyChoosesAllAndForgetsThePickedPartners)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    TFMQBPSMOTO* f = OpenDialog();
    // Answers the partner list the next press of "一覧" opens: Marked gets
    // the codes it shows marked, Typed (when not empty) is chosen.
    QStringList marked;
    auto answerList = [&](const QString& Typed) {
        PollUntil(f, [&marked, Typed] {
            auto* l = dynamic_cast<TFMQBSLTOKU*>(QApplication::activeModalWidget());
            if (!l || !WaitForWindowActive(l))
                return false;
            FlushScreenEvents();
            marked = l->Sel.List;
            if (!Typed.isEmpty()) {
                Keys::Type(Typed, l->edtNo);
                Keys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
            }
            Keys::Key(Qt::Key_F4, Qt::NoModifier, l->edtNo);
            return true;
        });
    };
    answerList(QStringLiteral("2"));
    f->btnItiran->Click();
    ASSERT_EQ(f->CodeList, QStringList{QStringLiteral("102")});
    ASSERT_TRUE(f->rabSelected->Checked());

    f->rabReprint->click();
    ASSERT_TRUE(f->cbxEditedOnly->isEnabled());
    f->cbxEditedOnly->click();
    EXPECT_TRUE(f->rabAll->Checked());
    EXPECT_FALSE(f->rabSelected->isEnabled());
    EXPECT_TRUE(f->CodeList.isEmpty());
    f->cbxEditedOnly->click();
    ASSERT_TRUE(f->btnItiran->isEnabled());
    marked = QStringList{QStringLiteral("(not opened)")};
    answerList(QString());
    f->btnItiran->Click();
    EXPECT_TRUE(marked.isEmpty()) << marked.join(',').toStdString();
    EXPECT_TRUE(f->rabAll->Checked());
    ASSERT_TRUE(f->CheckAndSet());
    EXPECT_TRUE(f->DMQBSTMOTO->IS_CSTM_ALL);
    EXPECT_TRUE(f->DMQBSTMOTO->LIST_CSTM_CD.isEmpty());
    CloseDialog(f);
}

// The partner list opens when "一覧から選択" becomes the choice, from
// "一覧" or with F2; a click or Space on it once chosen opens nothing.
TEST_F(LedgerDialog, OnlyChoosingPickFromListOpensThePartnerList)
{
    TFMQBPSMOTO* f = OpenDialog();
    int opened = 0;
    TFMQBPSMOTO::SetListFunc([&opened](QWidget*, bool, TStringList* Codes) -> Word {
        ++opened;
        Codes->Clear();
        Codes->Add(QStringLiteral("101"));
        return 13;
    });
    struct Unhook {
        ~Unhook() { TFMQBPSMOTO::SetListFunc(nullptr); }
    } unhook;
    ASSERT_TRUE(f->rabAll->Checked());
    QTest::mouseClick(f->rabSelected, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(f->rabSelected->Checked());
    ASSERT_EQ(f->CodeList, QStringList{QStringLiteral("101")});

    struct Case {
        const char* What;
        std::function<void()> Act;
        int Opens;
    };
    const Case cases[] = {
        {"click on the chosen option", [f] { QTest::mouseClick(f->rabSelected, Qt::LeftButton); }, 0},
        {"Space on the chosen option",
         [f] {
             f->rabSelected->setFocus();
             Keys::Key(Qt::Key_Space, Qt::NoModifier, f->rabSelected);
         },
         0},
        {"F2 on the chosen option",
         [f] {
             f->rabSelected->setFocus();
             Keys::Key(Qt::Key_F2, Qt::NoModifier, f->rabSelected);
         },
         1},
        {"一覧", [f] { f->btnItiran->Click(); }, 1},
    };
    for (const Case& c : cases) {
        const int before = opened;
        c.Act();
        FlushScreenEvents();
        EXPECT_EQ(opened - before, c.Opens) << c.What;
        EXPECT_TRUE(f->rabSelected->Checked()) << c.What;
    }
    CloseDialog(f);
}

// Leaving a control backwards with F1 puts both dates back to what they
// were when the control was entered: a print kind chosen there with Space
// set its own dates meanwhile. Left forwards, the new dates stay.
TEST_F(LedgerDialog, F1FromAControlPutsTheDatesItFoundBack)
{
    TFMQBPSMOTO* f = OpenDialog();
    ASSERT_TRUE(f->rabNoPrinted->Checked());
    const int st = TFMQBPSMOTO::DateOf(f->idSymd), ed = TFMQBPSMOTO::DateOf(f->idEymd);
    ASSERT_EQ(st, 20240520) << "未印刷分: the working date";
    // The button pressed and the mouse let go beside it: the focus stays on
    // "一括印刷" without choosing it; Space chooses it.
    auto pressOn = [](QWidget* W) {
        QTest::mousePress(W, Qt::LeftButton, {}, QPoint(4, W->height() / 2));
        QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(W->width() + 40, W->height() + 40));
        Keys::Process();
    };
    pressOn(f->rabAtOnce);
    ASSERT_EQ(Keys::Focus(), static_cast<QWidget*>(f->rabAtOnce));
    ASSERT_FALSE(f->rabAtOnce->Checked());
    Keys::Key(Qt::Key_Space);
    ASSERT_TRUE(f->rabAtOnce->Checked());
    const int bst = TFMQBPSMOTO::DateOf(f->idSymd), bed = TFMQBPSMOTO::DateOf(f->idEymd);
    ASSERT_TRUE(bst != st || bed != ed) << "the batch sets the dates of its month";
    Keys::Key(Qt::Key_F1);
    EXPECT_NE(Keys::Focus(), static_cast<QWidget*>(f->rabAtOnce));
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), st);
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idEymd), ed);

    // The same kind chosen again and left with Enter keeps its dates.
    f->rabNoPrinted->click();
    pressOn(f->rabAtOnce);
    ASSERT_FALSE(f->rabAtOnce->Checked());
    Keys::Key(Qt::Key_Space);
    ASSERT_TRUE(f->rabAtOnce->Checked());
    Keys::Key(Qt::Key_Return);
    EXPECT_NE(Keys::Focus(), static_cast<QWidget*>(f->rabAtOnce));
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), bst);
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idEymd), bed);
    CloseDialog(f);
}

// A print kind reached with an arrow key is chosen as the focus moves onto
// it and sets its own dates; leaving it backwards with F1 puts back the
// dates typed before the arrow.
TEST_F(LedgerDialog, F1AfterAnArrowOntoAPrintKindPutsTheTypedDatesBack)
{
    const struct {
        Qt::Key Arrow;
        TRadioButton* TFMQBPSMOTO::*Lands;
        const char* Name;
    } cases[] = {{Qt::Key_Left, &TFMQBPSMOTO::rabAtOnce, "一括印刷"}, {Qt::Key_Down, &TFMQBPSMOTO::rabReprint, "再印刷"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBPSMOTO* f = OpenDialog();
        ASSERT_TRUE(f->rabNoPrinted->Checked());
        // Enter on to the date of "未印刷分" (the working date) and a day
        // typed over its own.
        QWidget* day = f->idSymd->DayEdit();
        for (int i = 0; i < 20 && Keys::Focus() != day; ++i)
            Keys::Key(Qt::Key_Return);
        ASSERT_EQ(Keys::Focus(), day);
        f->idSymd->DayEdit()->selectAll();
        Keys::Type(QStringLiteral("15"));
        Keys::Key(Qt::Key_Return);
        ASSERT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), 20240515);
        // Back onto the chosen kind with the mouse, on to another with the
        // arrow: the new kind takes its dates.
        QTest::mouseClick(f->rabNoPrinted, Qt::LeftButton, {}, QPoint(4, f->rabNoPrinted->height() / 2));
        Keys::Process();
        ASSERT_EQ(Keys::Focus(), static_cast<QWidget*>(f->rabNoPrinted));
        Keys::Key(c.Arrow);
        ASSERT_EQ(Keys::Focus(), static_cast<QWidget*>(f->*c.Lands));
        ASSERT_TRUE((f->*c.Lands)->Checked());
        ASSERT_NE(TFMQBPSMOTO::DateOf(f->idSymd), 20240515);
        Keys::Key(Qt::Key_F1);
        EXPECT_EQ(Keys::Focus(), static_cast<QWidget*>(f->ckxYesSokatu));
        EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), 20240515);
        EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idEymd), 0);
        CloseDialog(f);
    }
}

// Only F1 leaving a control puts the dates back: after an F1 somewhere,
// "一括印刷" chosen and "印刷開始" pressed with the mouse print the month
// the batch set.
TEST_F(LedgerDialog, AClickAfterAnF1KeepsTheBatchDatesAndPrints)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("C1"), 101, 2, 20240510, {{kSeqKake, 101, 11000, 1000}});
    AddAmnt(101, 202404, 1000);
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("E1_2"));
    TFMQBPSMOTO* f = OpenDialog();
    ASSERT_TRUE(f->rabNoPrinted->Checked());
    QWidget* before = Keys::Focus();
    Keys::Key(Qt::Key_F1);
    ASSERT_NE(Keys::Focus(), before);
    auto click = [](QWidget* W) {
        QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(6, W->height() / 2));
        Keys::Process();
    };
    click(f->rabAtOnce);
    ASSERT_TRUE(f->rabAtOnce->Checked());
    const int st = TFMQBPSMOTO::DateOf(f->idSymd), ed = TFMQBPSMOTO::DateOf(f->idEymd);
    ASSERT_TRUE(st > 0 && st <= 20240510 && ed >= 20240520) << st << "～" << ed;
    const QString pdf = FDir.filePath(QStringLiteral("click.pdf"));
    Messages.clear();
    {
        TTestPdfPrint out(pdf);
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        click(f->btnPrint);
        SetPrinterNamesFunc(nullptr);
    }
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), st);
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idEymd), ed);
    EXPECT_FALSE(Messages.contains(QStringLiteral("日付の指定に誤りがあります。"))) << Messages.join('|').toStdString();
    EXPECT_EQ(f->DMQBSTMOTO->KND_PRT, 1);
    EXPECT_EQ(f->DMQBSTMOTO->ST_TRD_YMD, st);
    EXPECT_EQ(f->DMQBSTMOTO->ED_TRD_YMD, ed);
    ASSERT_GE(TestPdfPages(pdf), 1) << Messages.join('|').toStdString();
    EXPECT_TRUE(TestPdfText(pdf, 1).contains(QStringLiteral("甲商事")));
    CloseDialog(f);
}

// "未印刷分" on the working date 2024-05-20: no start date, the end date
// the working date; a batch whose end lies before its start is refused.
TEST_F(LedgerDialog, UnprintedTakesTheWorkingDate)
{
    TLK_EXEINFO.WorkYmd = 20240520;
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_PRT_MT_TOKU = 1, IS_PRT_MT_SIRE = 1"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    QPointer<TFMQBPSMOTO> f = TFMWGPR_001::Create<TFMQBPSMOTO>(nullptr);
    f->SetMenuString(QStringLiteral("E1_2"));
    f->Execute(QStringLiteral("URIAGE"), false);
    QApplication::processEvents();
    f->activateWindow();
    f->FormActivate(f);
    ASSERT_TRUE(f->rabNoPrinted->Checked());
    ASSERT_TRUE(f->CheckAndSet());
    EXPECT_EQ(f->DMQBSTMOTO->KND_PRT, 2);
    EXPECT_EQ(f->DMQBSTMOTO->ST_TRD_YMD, 0);
    EXPECT_EQ(f->DMQBSTMOTO->ED_TRD_YMD, 20240520);
    EXPECT_EQ(f->DMQBSTMOTO->KND_CHOHYO, 1);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("MotochoTokuisaki"), QStringLiteral("IS_PRT_00")), QStringLiteral("0"));

    f->rabAtOnce->SetChecked(true);
    TFMQBPSMOTO::ShowDate(f->idSymd, 20240510);
    TFMQBPSMOTO::ShowDate(f->idEymd, 20240501);
    Messages.clear();
    EXPECT_FALSE(f->CheckAndSet());
    EXPECT_TRUE(Messages.contains(QStringLiteral("日付の指定に誤りがあります。"))) << Messages.join('|').toStdString();

    // Only the summary with "未印刷分": the choice moves to "再印刷".
    f->rabNoPrinted->SetChecked(true);
    f->ckxNoSokatu->SetChecked(false);
    f->ckxYesSokatu->SetChecked(true);
    EXPECT_TRUE(f->rabReprint->Checked());
    EXPECT_FALSE(f->rabNoPrinted->isEnabled());
    // The reprint takes no dates: both are closed and grey; a batch opens
    // them white again.
    EXPECT_FALSE(f->idSymd->isEnabled());
    EXPECT_EQ(f->idSymd->Color(), RGB(238, 238, 238));
    EXPECT_EQ(f->idEymd->Color(), RGB(238, 238, 238));
    // The emptied first date keeps the newest era in its era list.
    EXPECT_TRUE(f->idSymd->YearEdit()->Text().isEmpty());
    ASSERT_NE(f->idSymd->NengoCombo(), nullptr);
    EXPECT_EQ(f->idSymd->NengoCombo()->Text(), QStringLiteral("令和"));
    f->rabAtOnce->SetChecked(true);
    EXPECT_TRUE(f->idSymd->isEnabled());
    EXPECT_EQ(f->idSymd->Color(), clWindow);
    EXPECT_EQ(f->idEymd->Color(), clWindow);
    f->Close();
    QApplication::processEvents();
    delete f.data();
}

// The search-condition page names each condition, "指定なし" for an open
// one, and prints as one page numbered after the ledger.
TEST_F(LedgerPrint, SearchConditionPageNamesTheConditions)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    QBSetFixed(c.Menu, QStringLiteral("UR"));
    c.Is_Kakeuri = true;
    c.Kakeuri_Trade_Seq = 9999;
    c.Is_Nyukin = false;
    c.St_Trd_YMD = 20240401;
    c.Ed_Trd_YMD = 20240430;
    c.Bil_Cstm_CD = 101;
    QBSetFixed(c.Otln, QStringLiteral("雑費"));
    QBSetFixed(c.Goods_Nm, QStringLiteral("ねじ"));
    c.Cmtx_Rit = 800;
    c.QB_Wtax = 1;
    std::unique_ptr<TFMQBMBPRKENSAKU> page(TFMQBPR_001::Create<TFMQBMBPRKENSAKU>(nullptr));
    page->WK_APIPDT = c;
    ASSERT_TRUE(page->Plan());
    const QStringList& l = page->JyoukenStrList;
    auto line = [&](const QString& Head) {
        for (const QString& s : l)
            if (s.startsWith(Head))
                return s.mid(Head.size()).trimmed();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(line(QStringLiteral("【掛 売 上】")), QStringLiteral("全ての取引区分"));
    EXPECT_EQ(line(QStringLiteral("【 入  金 】")), QStringLiteral("検索しない"));
    EXPECT_EQ(line(QStringLiteral("【伝票番号】")), QStringLiteral("指定なし"));
    EXPECT_EQ(line(QStringLiteral("【伝票摘要】")), QStringLiteral("雑費"));
    EXPECT_EQ(line(QStringLiteral("【 商  品 】")), QStringLiteral("ねじ"));
    EXPECT_EQ(line(QStringLiteral("【課税区分】")), QStringLiteral("課税"));
    EXPECT_EQ(line(QStringLiteral("【 税  率 】")), QStringLiteral("8.0%"));
    EXPECT_TRUE(line(QStringLiteral("【請 求 先】")).startsWith(QStringLiteral("甲商事"))) << line(QStringLiteral("【請 求 先】")).toStdString();
    page.reset();

    BeginPdf();
    EXPECT_EQ(RunKensakuPage(c, 1, 4), 13);
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 1);
    const QString text = TestPdfText(PdfPath, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("●検索条件"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("雑費")));
    EXPECT_TRUE(text.contains(QStringLiteral("4")));
}

// The style dialog: the supplier side speaks of purchases; OK stores the
// switches in the company settings, cancel stores nothing.
TEST_F(LedgerDialog, StyleDialogStoresOnOkOnly)
{
    const QString sec = TFMQBPSMOTOSTYLE::SectionOf(false);
    TFMQBPSMOTOSTYLE::WriteDefaults(sec);
    TStringList* const keep = TLK_EXEINFO.UpdateMenuIdList;
    TStringList rights;
    rights.Add(QStringLiteral("E1_2"));
    TLK_EXEINFO.UpdateMenuIdList = &rights;
    auto run = [&](const std::function<void(TFMQBPSMOTOSTYLE*)>& Act) {
        std::unique_ptr<TFMQBPSMOTOSTYLE> f(new TFMQBPSMOTOSTYLE(nullptr));
        f->SetMenuString(QStringLiteral("E1_2"));
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFMQBPSMOTOSTYLE*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            seen = true;
            Act(d);
        });
        f->Execute(false);
        EXPECT_TRUE(seen);
    };
    run([](TFMQBPSMOTOSTYLE* d) {
        EXPECT_EQ(d->focusWidget(), d->btnOK) << "the focus starts on OK";
        EXPECT_EQ(d->ckxGenkin->Caption(), QStringLiteral("現金仕入取引を元帳に印刷する"));
        EXPECT_EQ(d->ckxUriagecho->Caption(), QStringLiteral("明細型を仕入帳形式で出力する"));
        EXPECT_FALSE(d->gbxTotal->isVisible());
        EXPECT_FALSE(d->ckxC1R1->isEnabled());
        d->ckxUriagecho->SetChecked(true);
        d->ckxC2R2->SetChecked(true);
        d->btnCancel->Click();
    });
    EXPECT_NE(ReadCompanyIni(sec, QStringLiteral("IS_URIAGECHO")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_PRT_00")), QStringLiteral("0"));
    run([](TFMQBPSMOTOSTYLE* d) {
        d->ckxUriagecho->SetChecked(true);
        d->ckxC2R2->SetChecked(true);
        d->ckxLine->SetChecked(false);
        d->btnOK->Click();
    });
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_URIAGECHO")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_PRT_00")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_PRT_VLINE")), QStringLiteral("0"));
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_PRT_11")), QStringLiteral("1"));
    // The customer side keeps its own section.
    EXPECT_NE(ReadCompanyIni(TFMQBPSMOTOSTYLE::SectionOf(true), QStringLiteral("IS_URIAGECHO")), QStringLiteral("1"));
    // Without the update right of the menu OK stores nothing and says why;
    // the dialog stays until it is cancelled.
    rights.Clear();
    Messages.clear();
    run([](TFMQBPSMOTOSTYLE* d) {
        d->ckxLine->SetChecked(true);
        d->btnOK->Click();
        EXPECT_TRUE(d->isVisible());
        d->btnCancel->Click();
    });
    TLK_EXEINFO.UpdateMenuIdList = keep;
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("IS_PRT_VLINE")), QStringLiteral("0"));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("更新する権限がありません。")});
}

// The whole printed text of a detail ledger of several pages, as pdftotext
// lays it out, and its page count stay as pinned: the printing layer may
// change how it draws, never what is printed where. The slips mix credit
// and cash sales, receipts and returns, a slip of many lines that runs
// over a page end, zero and negative amounts, a long name and another month.
TEST_F(LedgerPrint, DetailLedgerTextOfSeveralPagesStaysAsPrinted)
{
    AddCustomer(101, QStringLiteral("株式会社　甲商事本店営業部第二課御中様方"));
    AddAmnt(101, 202403, 123456);
    for (int i = 0; i < 18; ++i) {
        const int ymd = 20240401 + i;
        switch (i % 4) {
        case 0: AddSlip(QStringLiteral("P%1").arg(i), 101, 2, ymd, {{kSeqKake, 101, 11000 + i * 1000, 1000 + i}}); break;
        case 1: AddSlip(QStringLiteral("P%1").arg(i), 101, 1, ymd, {{kSeqGen, 1, 2200, 200}, {kSeqGen, 1, 0}}); break;
        case 2: AddSlip(QStringLiteral("P%1").arg(i), 101, 4, ymd, {{kSeqNyu, 401, 5000 * i}}); break;
        default: AddSlip(QStringLiteral("P%1").arg(i), 101, 2, ymd, {{kSeq210, 210, -3300, -300}, {kSeqKake, 101, 999999999}});
        }
    }
    QList<Line> many;
    for (int k = 0; k < 30; ++k)
        many.append({kSeqKake, 101, 100 * (k + 1), 10 * (k + 1)});
    AddSlip(QStringLiteral("P90"), 101, 2, 20240425, many);
    AddSlip(QStringLiteral("P91"), 101, 2, 20240510, {{kSeqKake, 101, 7000, 700}});
    Unprinted(20240430);
    // The footer names the display version: pinned here, whatever the
    // build's own.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QStringLiteral("202504A"));
    BeginPdf();
    EXPECT_EQ(DM->ExecuteSiteiPrint(), 13);
    EndPdfOutputState();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QString());
    static const char16_t* const kPages[] = {
#include "LedgerPrintedText.inc"
    };
    ExpectTestPdfPagesAsPinned(PdfPath, kPages);
}
