// Transfer request and payment forms: which invoices give forms, which
// forms ask which dialog, the texts padded and split for the forms' boxes,
// sheets of two, and the print dialog's stored offsets.
#include "controls/ssButtons.h"
#include "core/QBMasterRecords.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <QFontDatabase>
#include "shell/QBSystemIni.h"
#include "documents/QBDLGPRINT.h"
#include "documents/QBPRFURIKOMI.h"
#include "documents/QBPRHARAIKOMI.h"
#include "documents/RyoshuFixture.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Adds accounts of several deposit kinds, three customers and the form settings to the receipt
// fixture. Tests either fill List_Furikomi by hand with Rec or let ExecuteSelect build it from
// invoices, then print to a PDF or catch the reports through SetReportFunc.
class Furikomi : public RyoshuFixture {
protected:
    // One form printed into the PDF: its left part's code label stands at
    // Left, Top (tenths of a millimetre).
    void ExpectCodeLabelAt(double Left, double Top)
    {
        // Is_Test is left alone, so this is a real print and takes its offsets from the record in
        // use, not from a test record.
        TDMQBSTFURIKOMI M;
        M.List_Furikomi = {Rec(11, 1)};
        BeginPdf();
        std::unique_ptr<TFMQBPRFURIKOMI> R(TFMQBPR_001::Create<TFMQBPRFURIKOMI>(nullptr));
        R->Execute(&M);
        EndPdfOutputState();
        // NativeValue(1) is the left edge and NativeValue(2) the top. The tolerance of 0.5 is a
        // twentieth of a millimetre, well below the offsets tested.
        EXPECT_NEAR(R->Forms[0].lbCodeL->Size()->NativeValue(1), Left, 0.5);
        EXPECT_NEAR(R->Forms[0].lbCodeL->Size()->NativeValue(2), Top, 0.5);
    }
    void SetUp() override
    {
        RyoshuFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The arguments are the account's number, its deposit kind and the account number text.
        // Account 1 is thus of kind 2 and account 2 of kind 3, which the selection tests check.
        AddAccount(1, 2, QStringLiteral("1234567"));
        AddAccount(2, 3, QStringLiteral("00120-3-456789"), QStringLiteral("ゆうちょ銀行"));
        AddAccount(3, 4, QStringLiteral("1111111"));
        AddAccount(4, 101, QStringLiteral("2222222"));
        AddCstm(11, QStringLiteral("青葉商店"), QStringLiteral("ｱ"), 1, 0, 1);
        AddCstm(12, QStringLiteral("橘工業"), QStringLiteral("ﾀ"), 1, 0, 2);
        AddCstm(13, QStringLiteral("梅田産業"), QStringLiteral("ｳ"), 1, 0, 1);
        StyleRow(0, QStringLiteral("IS_FURI_PRT_KINGAKU = 1, FURI_JISYA_NM1 = '株式会社見本商事', "
                                   "IS_HARA_PRT_KOZA = 1, IS_HARA_PRT_KINGAKU = 1, HARA_JISYA_NM1 = '見本商事'"));
    }
    // Makes a list entry without any invoice behind it. The texts go through QBSetFixed because
    // the record holds them in fixed-size fields, and are read back with QBFixedText.
    static TFurikomi_Rec Rec(int Cstm, int Kind, const QString& Gak = QStringLiteral("1080000"))
    {
        TFurikomi_Rec r;
        r.Cstm_CD = Cstm;
        r.Knd_Yokin = Kind;
        QBSetFixed(r.Kingaku_Text, Gak);
        QBSetFixed(r.Cstm_Nm, QStringLiteral("得意先%1").arg(Cstm));
        QBSetFixed(r.Kouza_No, QStringLiteral("00120-3-456789"));
        return r;
    }
};

TEST_F(Furikomi, AmountsArePaddedAsTheFieldAsks)
{
    // Padding fills with spaces on the left up to nine characters: seven digits get two spaces. A
    // ten-digit amount is longer than that and stays whole instead of being cut.
    EXPECT_EQ(TDMQBSTFURIKOMI::PadAmount(QStringLiteral("1080000")), QStringLiteral("  1080000"));
    EXPECT_EQ(TDMQBSTFURIKOMI::PadAmount(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(TDMQBSTFURIKOMI::AmountText(1080000.4), QStringLiteral("1080000"));
}

TEST_F(Furikomi, TheOcrFontIsTakenByItsNameWhenInstalled)
{
    // The expectation depends on the machine: with the font installed its own name must come back,
    // otherwise the gothic substitute. The test holds in both situations.
    const bool installed = QFontDatabase::families().contains(QStringLiteral("VrmOcrB"));
    EXPECT_EQ(MapFontName(QStringLiteral("VrmOcrB")),
              installed ? QStringLiteral("VrmOcrB") : QStringLiteral("IPAexGothic"));
    EXPECT_EQ(MapFontName(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAexMincho"));
}

TEST_F(Furikomi, AccountNumbersSplitIntoTheFormsBoxes)
{
    struct Case {
        const char* No;
        const char *P1, *P2, *P3;
    };
    // Pieces are taken between the hyphens and may vary in length. A number without hyphens goes
    // whole into the first box, and boxes without a piece stay empty.
    const Case cases[] = {
        {"00120-3-456789", "00120", "3", "456789"},
        {"00120-3-4567890", "00120", "3", "4567890"},
        {"00120", "00120", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString no = QString::fromLatin1(c.No);
        EXPECT_EQ(TFMQBPRHARAIKOMI::KouzaPiece(no, 1), QString::fromLatin1(c.P1)) << c.No;
        EXPECT_EQ(TFMQBPRHARAIKOMI::KouzaPiece(no, 2), QString::fromLatin1(c.P2)) << c.No;
        EXPECT_EQ(TFMQBPRHARAIKOMI::KouzaPiece(no, 3), QString::fromLatin1(c.P3)) << c.No;
    }
    // The date is a yyyymmdd number. 2001 is year 13 of Heisei (2001 - 1988), and a one-digit
    // month is padded with a space to keep its width.
    EXPECT_EQ(TFMQBPRHARAIKOMI::CloseText(20010430), QStringLiteral("平成 13年  4月 30日分"));
}

TEST_F(Furikomi, DepositKindsDecideDialogsAndReports)
{
    struct Case {
        const char* Name;
        QList<int> Kinds;
        QStringList Dialogs;
        QList<int> Reports;
    };
    // Kinds 1 and 2 lead to the FURIKOMI dialog and report 3, kind 3 to HARAIKOMI and report 4.
    // Kinds 4 and 101 have no form, so a list holding only those asks nothing and ExecutePrint
    // returns false.
    const Case cases[] = {
        {"kinds 1 and 3", {1, 3}, {"FURIKOMI", "HARAIKOMI"}, {3, 4}},
        {"kind 4 only", {4}, {}, {}},
        {"kind 101 beside kind 2", {101, 2}, {"FURIKOMI"}, {3}},
        {"kind 101 alone", {101}, {}, {}},
    };
    for (const Case& c : cases) {
        QList<int> reports;
        // Takes the place of the real reports: it notes which one was asked for and answers 13 as
        // if it had been printed.
        TDMQBSTFURIKOMI::SetReportFunc([&reports](TDMQBSTFURIKOMI*, int Kind) {
            reports << Kind;
            return Word(13);
        });
        Dialogs.clear();
        TDMQBSTFURIKOMI M;
        for (int k : c.Kinds)
            M.List_Furikomi.push_back(Rec(11, k));
        EXPECT_EQ(M.ExecutePrint(), !c.Dialogs.isEmpty()) << c.Name;
        EXPECT_EQ(Dialogs, c.Dialogs) << c.Name;
        EXPECT_EQ(reports, c.Reports) << c.Name;
    }
    // A cancelled dialog prints nothing of its kind; the other is still offered.
    QList<int> reports;
    // The function set in the loop refers to a list that ended with its pass, so a new one has to
    // be in place before the next ExecutePrint.
    TDMQBSTFURIKOMI::SetReportFunc([&reports](TDMQBSTFURIKOMI*, int Kind) {
        reports << Kind;
        return Word(13);
    });
    // Answers 3, a cancel, for the transfer form and 13 for the payment form. Of the two entries
    // below only the kind 3 one is then reported, as 4.
    TFMQBDLGPRINT::SetDialogFunc([](const QString&, const QString& S) {
        return Word(S == QLatin1String("FURIKOMI") ? 3 : 13);
    });
    TDMQBSTFURIKOMI M;
    M.List_Furikomi = {Rec(11, 1), Rec(12, 3)};
    M.ExecutePrint();
    EXPECT_EQ(reports, QList<int>{4});
}

TEST_F(Furikomi, MenuSelectionTakesPrintedLatestInvoicesOfCustomersWantingForms)
{
    // For customer 12 the older invoice was printed but the latest was not. The selection must not
    // fall back to the older one, so customer 11 alone remains.
    AddBil(1, 11, 20240331, 10000);
    AddBil(2, 11, 20240430, 20000);                // latest of 11
    AddBil(3, 12, 20240331, 30000);                // printed earlier ...
    AddBil(4, 12, 20240430, 40000, 0, 0, 0, 0);    // ... latest not printed: no form
    AddBil(5, 13, 20240430, 50000, 0, 0, 0, 1, 1, 1); // still to print
    TDMQBSTFURIKOMI M;
    ASSERT_TRUE(M.ExecuteSelect());
    ASSERT_EQ(M.List_Furikomi.size(), 1u);
    const TFurikomi_Rec& r = M.List_Furikomi[0];
    EXPECT_EQ(r.Cstm_CD, 11);
    EXPECT_EQ(r.Close_Ymd, 20240430);
    EXPECT_EQ(QBFixedText(r.Kingaku_Text), QStringLiteral("20000"));
    EXPECT_EQ(r.Knd_Yokin, 2);
    EXPECT_EQ(QBFixedText(r.Kouza_No), QStringLiteral("1234567"));
    // A closing date picks that date's invoices.
    M.CLOSE_YMD = 20240331;
    ASSERT_TRUE(M.ExecuteSelect());
    EXPECT_EQ(M.List_Furikomi.size(), 2u);
    // One account for all forms.
    M.KND_KOUZA = 2;
    M.BANK_SEQ = 2;
    ASSERT_TRUE(M.ExecuteSelect());
    for (const TFurikomi_Rec& f : M.List_Furikomi)
        EXPECT_EQ(f.Knd_Yokin, 3);
    // Nothing qualifies: false and the list stays.
    M.CLOSE_YMD = 20230101;
    EXPECT_FALSE(M.ExecuteSelect());
    EXPECT_EQ(M.List_Furikomi.size(), 2u);
}

TEST_F(Furikomi, InvoiceRunLeavesOutItemsStillWaitingToPrint)
{
    AddBil(7, 11, 20240430, 10000, 0, 0, 0, 1, 1, 1);
    AddBil(8, 13, 20240430, 20000, 0, 0, 0, 1, 1, 0);
    QList<int> reports;
    // Notes the customers of the whole list at each report, so the single 13 below proves both
    // that customer 11 was left out and that one report ran.
    TDMQBSTFURIKOMI::SetReportFunc([&reports](TDMQBSTFURIKOMI* M, int Kind) {
        for (const TFurikomi_Rec& r : M->List_Furikomi)
            reports << r.Cstm_CD;
        return Word(Kind);
    });
    TFurikomiBilRun run;
    // The second value of each pair is 1 for an invoice still waiting to print. Invoice 7 is left
    // out for that reason, and a run holding nothing else returns false.
    run.BilList = {{7, 1}, {8, 0}};
    TDMQBSTFURIKOMI M;
    EXPECT_TRUE(M.ExecutePrintFromSeikyu(run));
    EXPECT_EQ(reports, QList<int>{13});
    run.BilList = {{7, 1}};
    TDMQBSTFURIKOMI M2;
    EXPECT_FALSE(M2.ExecutePrintFromSeikyu(run));
}

TEST_F(Furikomi, FormsComeInTheChosenOrderFromTheMenuAndFromAnInvoiceRun)
{
    AddBil(1, 11, 20240430, 10000);
    AddBil(2, 12, 20240430, 20000);
    AddBil(3, 13, 20240430, 30000);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = CASE CSTM_CD WHEN 11 THEN 5 WHEN 12 THEN 1 ELSE 3 END"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET INITIAL_WORD = CASE CSTM_CD WHEN 11 THEN 'ｳ' WHEN 12 THEN 'ｲ' ELSE 'ｱ' END"));
    // The codes and initials set above give a different sequence for each order, so sorting by the
    // wrong column cannot pass. By TANTO_CD, for example, 12 has 1, 13 has 3 and 11 has 5.
    const struct {
        int RunOrder;
        const char* MenuOrder;
        QList<int> Codes;
    } cases[] = {{1, "CSTM_CD", {11, 12, 13}}, {2, "INITIAL_WORD", {13, 12, 11}}, {3, "TANTO_CD", {12, 13, 11}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.MenuOrder);
        TDMQBSTFURIKOMI M;
        M.ORDER = QString::fromLatin1(c.MenuOrder);
        ASSERT_TRUE(M.ExecuteSelect());
        QList<int> menu;
        for (const TFurikomi_Rec& r : M.List_Furikomi)
            menu << r.Cstm_CD;
        EXPECT_EQ(menu, c.Codes);

        // The forms' list as the first report gets it.
        QList<int> printed;
        TDMQBSTFURIKOMI::SetReportFunc([&printed](TDMQBSTFURIKOMI* D, int Kind) {
            // The function can be called once for each kind of form, with the full list each time.
            // Without this check the codes could be noted twice.
            if (printed.isEmpty())
                for (const TFurikomi_Rec& r : D->List_Furikomi)
                    printed << r.Cstm_CD;
            return Word(Kind);
        });
        TFurikomiBilRun run;
        run.BilList = {{1, 0}, {2, 0}, {3, 0}};
        run.iKbnOdr = c.RunOrder;
        TDMQBSTFURIKOMI R;
        EXPECT_TRUE(R.ExecutePrintFromSeikyu(run));
        EXPECT_EQ(printed, c.Codes);
    }
    // The last function refers to a list that no longer exists, so it must not stay set after the
    // test.
    TDMQBSTFURIKOMI::SetReportFunc({});
}

TEST_F(Furikomi, ThreeTransferFormsPrintOnTwoSheets)
{
    TDMQBSTFURIKOMI M;
    M.List_Furikomi = {Rec(11, 1), Rec(12, 2), Rec(13, 3), Rec(14, 5)};
    BeginPdf();
    std::unique_ptr<TFMQBPRFURIKOMI> R(TFMQBPR_001::Create<TFMQBPRFURIKOMI>(nullptr));
    EXPECT_EQ(R->Execute(&M), 13);
    EndPdfOutputState();
    // Printed holds positions in the list, not customer codes. Position 2 is of kind 3, which
    // belongs on the payment form, so it is passed over and the form for customer 14 becomes the
    // third.
    EXPECT_EQ(R->Printed, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    // Two forms share a sheet: customers 11 and 12 fill the first, and customer 14 stands on the
    // second.
    const QString p2 = TestPdfText(PdfPath, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("000014"))) << qPrintable(p2);
    EXPECT_FALSE(p2.contains(QStringLiteral("000011")));
    EXPECT_TRUE(TestPdfText(PdfPath, 1).contains(QStringLiteral("1080000")));
}

TEST_F(Furikomi, PaymentFormLandscapeSettingAndTestPrint)
{
    WriteCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("PRT_HARA_ORIENTATION"), QStringLiteral("V"));
    TDMQBSTFURIKOMI M;
    M.List_Furikomi = {Rec(12, 3)};
    BeginPdf();
    std::unique_ptr<TFMQBPRHARAIKOMI> R(TFMQBPR_001::Create<TFMQBPRHARAIKOMI>(nullptr));
    EXPECT_EQ(R->Execute(&M), 13);
    EndPdfOutputState();
    // The setting is emptied again before the checks. The report keeps the layout it was printed
    // with, so the values below can still be read from it.
    WriteCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("PRT_HARA_ORIENTATION"), QString());
    EXPECT_TRUE(R->Landscape);
    // Page sizes are in tenths of a millimetre, so these are 185.2 mm and 112.4 mm.
    EXPECT_NEAR(R->qrpBase->Page()->NativeValue(1), 1852, 0.5);
    EXPECT_NEAR(R->qrpBase->Page()->NativeValue(3), 1124, 0.5);
    EXPECT_EQ(R->lbKz1L->Caption(), QStringLiteral("00120"));
    EXPECT_EQ(R->lbKz3R->Caption(), QStringLiteral("456789"));
    EXPECT_EQ(R->lbGakR->Caption(), QStringLiteral("  1080000"));
    // The sample form from the print dialog prints without any dialog.
    QList<int> reports;
    TDMQBSTFURIKOMI::SetReportFunc([&reports](TDMQBSTFURIKOMI* D, int Kind) {
        EXPECT_TRUE(D->Is_Test);
        reports << Kind << D->List_Furikomi.at(0).Knd_Yokin;
        return Word(13);
    });
    Dialogs.clear();
    TDMQBSTFURIKOMI T;
    T.ExecuteTestPrint(2);
    T.ExecuteTestPrint(7);
    // The call with 2 asks for report 4 with a sample entry of kind 3. The call with 7 matches no
    // form and adds nothing.
    EXPECT_EQ(reports, (QList<int>{4, 3}));
    EXPECT_TRUE(Dialogs.isEmpty());
}

// A sample printed for a preview session reads that session's settings
// row, not the shared test row.
TEST_F(Furikomi, ATestPrintReadsTheSettingsRowItIsGiven)
{
    // The shared row -1 may already exist, so it is updated or inserted. Row -4711 belongs to this
    // test alone and is simply inserted.
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_PRTSTYLE (REC_NO, FURI_JISYA_NM1, IS_FURI_PRT_KINGAKU) "
                        "VALUES (-1, '共用の試し', 1) MATCHING (REC_NO)"));
    Exec(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO, FURI_JISYA_NM1, IS_FURI_PRT_KINGAKU) "
                        "VALUES (-4711, '今回の試し', 1)"));
    for (const int rec : {-4711, -1}) {
        SCOPED_TRACE(rec);
        TDMQBSTFURIKOMI M;
        M.Is_Test = true;
        // Together with Is_Test this picks the settings row. Each pass checks that its own sender
        // name is on the page and that the other row's name is not.
        M.TestRecNo = rec;
        M.List_Furikomi = {Rec(11, 1)};
        BeginPdf();
        std::unique_ptr<TFMQBPRFURIKOMI> R(TFMQBPR_001::Create<TFMQBPRFURIKOMI>(nullptr));
        EXPECT_EQ(R->Execute(&M), 13);
        EndPdfOutputState();
        const QString t = TestPdfText(PdfPath, 1);
        EXPECT_EQ(t.contains(QStringLiteral("今回の試し")), rec == -4711) << qPrintable(t);
        EXPECT_EQ(t.contains(QStringLiteral("共用の試し")), rec == -1) << qPrintable(t);
    }
}

TEST_F(Furikomi, PrintDialogStoresOffsetsInTenthsOfThisComputer)
{
    // Digits beyond a tenth are cut towards zero, not rounded: 1.25 gives 12.5 and becomes 12, and
    // -0.35 gives -3.5 and becomes -3.
    EXPECT_EQ(TFMQBDLGPRINT::ToTenths(1.25), 12);
    EXPECT_EQ(TFMQBDLGPRINT::ToTenths(1.2), 12);
    EXPECT_EQ(TFMQBDLGPRINT::ToTenths(-0.35), -3);
    EXPECT_DOUBLE_EQ(TFMQBDLGPRINT::FromTenths(12), 1.2);
    // Removes the test row so that storing to -1 below has to create it.
    Exec(QStringLiteral("DELETE FROM QB_PRTSTYLE WHERE REC_NO = -1"));
    std::unique_ptr<TFMQBDLGPRINT> D(new TFMQBDLGPRINT(nullptr));
    D->Prepare(QStringLiteral("振込依頼書"), QStringLiteral("FURIKOMI"));
    // The dialog is never shown, so isVisible would be false for every button. isVisibleTo tells
    // whether the button would appear together with the dialog.
    EXPECT_TRUE(D->btnPosition->isVisibleTo(D.get()));
    D->PosX = 1.25;
    D->PosY = -2.0;
    D->StretchH = 0.5;
    // The second argument is the record written: 0 for the one in use, -1 for the test record.
    ASSERT_TRUE(D->StoreSettings(0, 0));
    // The test record is written to its own row, created when missing.
    ASSERT_TRUE(D->StoreSettings(0, -1));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FURI_POSITION_X FROM QB_PRTSTYLE WHERE REC_NO = 0")).toInt(), 12);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FURI_POSITION_Y FROM QB_PRTSTYLE WHERE REC_NO = 0")).toInt(), -20);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FURI_STRETCH_H FROM QB_PRTSTYLE WHERE REC_NO = -1")).toInt(), 5);
    // A new dialog reads what was stored. 1.25 was kept as 12 tenths, so 1.2 comes back.
    std::unique_ptr<TFMQBDLGPRINT> D2(new TFMQBDLGPRINT(nullptr));
    D2->Prepare(QStringLiteral("振込依頼書"), QStringLiteral("FURIKOMI"));
    EXPECT_DOUBLE_EQ(D2->PosX, 1.2);
    // Receipts: no position, test print or printer choice, nothing stored.
    std::unique_ptr<TFMQBDLGPRINT> D3(new TFMQBDLGPRINT(nullptr));
    D3->Prepare(QStringLiteral("領収書"), QStringLiteral("RYOSHU"));
    EXPECT_FALSE(D3->btnPosition->isVisibleTo(D3.get()));
    EXPECT_FALSE(D3->btnTest->isVisibleTo(D3.get()));
    EXPECT_FALSE(D3->btnPrinter->isVisibleTo(D3.get()));
    EXPECT_EQ(D3->Caption(), QStringLiteral("領収書の印刷"));
    EXPECT_EQ(D3->lblMsgTitle->Caption(), QStringLiteral("領収書の印刷にあたってのお願い"));
    EXPECT_EQ(TFMQBDLGPRINT::MessageLine(QStringLiteral("HARAIKOMI"), 3),
              QStringLiteral("　払込取扱票を手差しにセットしてください。"));
}

// In the server edition the printer record is keyed by computer, form kind
// and LAYOUT_SEQ: "ﾃｽﾄﾌﾟﾘﾝﾄ" keeps its trial values in the test record
// and prints with them, and "ｷｬﾝｾﾙ" after it leaves the record in use as
// it was.
TEST_F(Furikomi, ServerTestPrintUsesTheTestRecordAndCancelKeepsTheRealOne)
{
    // Has to be set before a dialog is prepared, as it decides that the offsets come from
    // QB_PRINTER.
    TLK_EXEINFO.Edition = 4;
    const QString pc = TLK_EXEINFO.ComputerName();
    Exec(QStringLiteral("INSERT INTO QB_PRINTER (COMPUTER_NM, KND_FORM, LAYOUT_SEQ, POSITION_X, POSITION_Y) "
                        "VALUES (:C, 3, 0, 25, -10)"),
         {pc});
    // A column name cannot be bound as a parameter, so it is put into the SQL text, while computer
    // and record number are bound. Seq -1 is the test record and 0 the one in use.
    auto row = [&](int Seq, const char* Col) {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_PRINTER WHERE COMPUTER_NM = :C AND KND_FORM = 3 "
                                     "AND LAYOUT_SEQ = :S")
                          .arg(QString::fromLatin1(Col)),
                      {pc, Seq});
    };
    QList<double> printedAt;
    // Unlike in the other tests, this function really prints, with the object the dialog prepared.
    // The label's position then shows which offsets were applied.
    TDMQBSTFURIKOMI::SetReportFunc([&](TDMQBSTFURIKOMI* D, int Kind) {
        EXPECT_TRUE(D->Is_Test);
        EXPECT_EQ(Kind, 3);
        BeginPdf();
        std::unique_ptr<TFMQBPRFURIKOMI> R(TFMQBPR_001::Create<TFMQBPRFURIKOMI>(nullptr));
        const Word w = R->Execute(D);
        EndPdfOutputState();
        printedAt << R->Forms[0].lbCodeL->Size()->NativeValue(1) << R->Forms[0].lbCodeL->Size()->NativeValue(2);
        return w;
    });
    std::unique_ptr<TFMQBDLGPRINT> D(new TFMQBDLGPRINT(nullptr));
    D->Prepare(QStringLiteral("振込依頼書"), QStringLiteral("FURIKOMI"));
    EXPECT_DOUBLE_EQ(D->PosX, 2.5);
    D->PosX = 4.0;
    D->PosY = 3.0;
    D->btnTest->Click();
    // The code label of the left part stands at 26.1 mm, moved 4 mm right
    // and 3 mm down by the trial values.
    ASSERT_EQ(printedAt.size(), 2);
    EXPECT_NEAR(printedAt[0], 261 + 40, 0.5);
    EXPECT_NEAR(printedAt[1], 545 + 30, 0.5);
    EXPECT_EQ(row(-1, "POSITION_X").toInt(), 40);
    EXPECT_EQ(row(-1, "POSITION_Y").toInt(), 30);
    D->btnCancel->Click();
    // The cancel gives 3 and undoes nothing in the test record; what matters is that record 0
    // still has its 25 and -10.
    EXPECT_EQ(D->Result, 3);
    EXPECT_EQ(row(0, "POSITION_X").toInt(), 25);
    EXPECT_EQ(row(0, "POSITION_Y").toInt(), -10);
    // The next dialog starts from the record in use, and a real print of
    // it reads that record too.
    std::unique_ptr<TFMQBDLGPRINT> D2(new TFMQBDLGPRINT(nullptr));
    D2->Prepare(QStringLiteral("振込依頼書"), QStringLiteral("FURIKOMI"));
    EXPECT_DOUBLE_EQ(D2->PosX, 2.5);
    // Drops the function above, which refers to locals of this test and expects a test print.
    TDMQBSTFURIKOMI::SetReportFunc(nullptr);
    ExpectCodeLabelAt(261 + 25, 545 - 10);
}

// "帳表の種類" stands in white on its dark panel.
TEST_F(Furikomi, PrintDialogKindPanelIsWhiteOnDark)
{
    std::unique_ptr<TFMQBDLGPRINT> D(new TFMQBDLGPRINT(nullptr));
    D->Prepare(QStringLiteral("領収書"), QStringLiteral("RYOSHU"));
    EXPECT_EQ(D->pnlKind->Caption(), QStringLiteral("帳表の種類"));
    // grab renders the panel into an image even though the dialog was never shown.
    const QImage look = D->pnlKind->grab().toImage();
    ASSERT_FALSE(look.isNull());
    // Taken near the left edge at half height, where the panel's ground is expected rather than
    // the caption.
    EXPECT_EQ(QColor(look.pixel(4, look.height() / 2)), QColor(0, 51, 102));
    bool white = false;
    // Stops at the first pure white pixel. Smoothed edges of the letters are blends, so one fully
    // white pixel is enough to prove the text colour.
    for (int x = 0; x < look.width() && !white; ++x)
        for (int y = 0; y < look.height() && !white; ++y)
            white = QColor(look.pixel(x, y)) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST_F(Furikomi, PrintOffsetMovesTheWholeForm)
{
    // Here the offsets come from the settings row, not from a printer record. They are in tenths
    // of a millimetre and simply added: 261 + 25 = 286 from the left and 545 - 10 = 535 from the
    // top.
    StyleRow(0, QStringLiteral("FURI_POSITION_X = 25, FURI_POSITION_Y = -10"));
    // The code label of the left part stands at 26.1 mm; 2.5 mm right, 1 mm up.
    ExpectCodeLabelAt(261 + 25, 545 - 10);
}

} // namespace
