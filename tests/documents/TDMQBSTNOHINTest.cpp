// Delivery-note issue: what is recorded when notes print, and what is not
// when a print dialog is cancelled, a form fails or recording fails.
#include "core/QBMasterRecords.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "documents/NohinFixture.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/TDMQBSTNOHIN.h"
#include "shell/QBFolders.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/HeldLockAnswers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

class NohinIssue : public NohinFixture {
protected:
    // Prints through the module into the PDF file.
    bool PrintSlip(const QString& Id, int* Result = nullptr)
    {
        BeginPdf();
        TDMQBSTNOHIN M;
        const bool ok = M.MakeDenpyoData(Id);
        EndPdfOutputState();
        (void)Result;
        return ok;
    }
    int HistoryRows(int Seq)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = :S"), {Seq}).toInt();
    }
    int Printed(const QString& Id)
    {
        return Scalar(QStringLiteral("SELECT KND_PRT_DLV FROM QB_URDENPYO WHERE DENPYO_ID = :I"), {Id}).toInt();
    }
};

TEST_F(NohinIssue, ASlipPrintedTwiceHasIssuesZeroAndOne)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 2);
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    ASSERT_TRUE(PrintSlip(QStringLiteral("UR0001")));
    EXPECT_EQ(Printed(QStringLiteral("UR0001")), 1);
    ASSERT_TRUE(PrintSlip(QStringLiteral("UR0001")));
    EXPECT_EQ(HistoryRows(11), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MIN(MEISAI_NO) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(MEISAI_NO) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 1);
    // The customer's layout is 0: the company default (layout 1) prints
    // and is recorded; its style's values are the snapshot.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(LAYOUT_SEQ) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(DLV_TITLE1) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toString(),
              QStringLiteral("納  品  書"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(ADDRESS1) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toString(),
              QStringLiteral("東京都千代田区1-1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")).toInt(), 1);
    EXPECT_EQ(DialogLayouts, (QList<int>{1, 1}));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NohinIssue, TwoSlipsOnOneFormAreRecordedOnceEach)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    AddSlip(QStringLiteral("UR0002"), 12, 1, 3);
    TDMQBSTNOHIN M;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    QBSetFixed(C.Menu, QStringLiteral("UR"));
    C.Is_Kakeuri = C.Is_Genuri = true;
    C.Prt_Dlv = 0;
    C.St_Trd_YMD = 20240401;
    C.Ed_Trd_YMD = 20240630;
    ASSERT_EQ(M.MakeDenpyoList(C), QStringLiteral("OK"));
    ASSERT_EQ(M.List_Denpyo[0].size(), 2u);
    EXPECT_EQ(M.List_Denpyo[0][1].Lines().size(), 3u);
    BeginPdf();
    EXPECT_EQ(M.ExecutePrint(true, false), 13);
    EndPdfOutputState();
    EXPECT_EQ(DialogLayouts, (QList<int>{1})); // one dialog for the one form
    EXPECT_EQ(HistoryRows(11), 1);
    EXPECT_EQ(HistoryRows(12), 1);
    EXPECT_EQ(Printed(QStringLiteral("UR0002")), 1);
    // Issued notes are not selected again.
    EXPECT_EQ(M.MakeDenpyoList(C), QStringLiteral("EOF"));
}

TEST_F(NohinIssue, CancelledDialogPrintsAndRecordsNothing)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    PrintDialogAnswer = 3;
    TDMQBSTNOHIN M;
    BeginPdf();
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    EndPdfOutputState();
    EXPECT_EQ(HistoryRows(11), 0);
    EXPECT_EQ(Printed(QStringLiteral("UR0001")), 0);
}

TEST_F(NohinIssue, AMissingSlipPrintsNothing)
{
    TDMQBSTNOHIN M;
    EXPECT_FALSE(M.MakeDenpyoData(QStringLiteral("NONE")));
    EXPECT_TRUE(DialogLayouts.isEmpty());
}

TEST_F(NohinIssue, ADesignedLayoutEndsWithTheLayoutErrorAndIsNotRecorded)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE) VALUES (30, 1, '自作納品書', 0, 0, 9, 1)"));
    AddCustomer(2, QStringLiteral("設計商店"), 30);
    AddSlip(QStringLiteral("UR0003"), 13, 2, 1);
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0003")));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("自作納品書"))) << Messages[0].toStdString();
    EXPECT_EQ(HistoryRows(13), 0);
}

// The own-company block prints as the style has it: a block left empty on
// purpose (letterhead, pre-printed paper) prints empty, not the company's
// basic information.
TEST_F(NohinIssue, TheOwnCompanyBlockPrintsAsTheStyleHasIt)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET ADDRESS1 = '東京都港区1-2-3', PHONENO = '03-0000-1111'"));
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET JISYA_NM1 = '', JISYA_NM2 = '', JISYA_ADDRESS1 = '', JISYA_ADDRESS2 = '', "
                        "JISYA_PHONENO = ''"));
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    ASSERT_TRUE(PrintSlip(QStringLiteral("UR0001")));
    auto issued = [this](int No, const char* Column) {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11 AND MEISAI_NO = :N")
                          .arg(QLatin1String(Column)),
                      {No})
            .toString()
            .trimmed();
    };
    for (const char* column : {"JISYA_NM1", "JISYA_ADDRESS1", "JISYA_PHONENO"})
        EXPECT_EQ(issued(0, column), QString()) << column;
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET JISYA_ADDRESS1 = '様式の住所'"));
    ASSERT_TRUE(PrintSlip(QStringLiteral("UR0001")));
    EXPECT_EQ(issued(1, "JISYA_ADDRESS1"), QStringLiteral("様式の住所"));
    EXPECT_EQ(issued(1, "JISYA_PHONENO"), QString()) << "the style's own (empty) telephone";
}

// The dialog's PDF answer writes the note as a file of the delivery notes'
// PDF folder, with no printer involved, and records the issue.
TEST_F(NohinIssue, ThePdfAnswerWritesTheNoteAsAFileAndRecordsIt)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    SavePdfFolder(QStringLiteral("NOHIN"), FDir.filePath(QStringLiteral("earlier.pdf")));
    PdfPath.clear(); // the name the module proposes is kept
    PrintDialogAnswer = kPrint2PdfKey;
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    EXPECT_FALSE(IsPdfOutputMode());
    const QStringList files = QDir(FDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << Messages.join('\n').toStdString();
    // Named as every document's PDF is: the company code first.
    const QString company = QStringLiteral("%1_").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + company + QStringLiteral("納品書\\d{14}\\.pdf$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    EXPECT_GT(QFileInfo(FDir.filePath(files.first())).size(), 1000);
    EXPECT_EQ(HistoryRows(11), 1);
    EXPECT_EQ(Printed(QStringLiteral("UR0001")), 1);
}

// The batch conditions of the credit sales' delivery notes of April to June
// 2024, not yet printed.
TLK_APIPDT CreditSalesOfTheQuarter()
{
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    QBSetFixed(C.Menu, QStringLiteral("UR"));
    C.Is_Kakeuri = true;
    C.Prt_Dlv = 0;
    C.St_Trd_YMD = 20240401;
    C.Ed_Trd_YMD = 20240630;
    return C;
}

TEST_F(NohinIssue, ThePlainPaperStepAfterAFailedFormGivesTheAnswer)
{
    // Plain-paper run: the fixed form 2 fails (a designed layout would not,
    // so the dialog answers 3 for layout 2), then the plain-paper layout 3
    // prints the designed-layout notes afterwards, or is cancelled too.
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                        "IS_AVAILABLE) VALUES (30, 1, '自作納品書', 0, 0, 0, 1)"));
    AddCustomer(2, QStringLiteral("設計商店"), 30);
    AddCustomer(3, QStringLiteral("八行商店"), 2);
    Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, KND_DLV_SET) VALUES (30, 0, 30, 2)"));
    AddSlip(QStringLiteral("UR0002"), 12, 2, 1);
    AddSlip(QStringLiteral("UR0003"), 13, 3, 1);
    const struct {
        int plainAnswer;
        int result;
        int plainRows;
    } cases[] = {{3, 3, 0}, {13, 13, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plainAnswer);
        DialogLayouts.clear();
        TDMQBSTNOHIN::SetPrintDialogFunc([this, &c](int Layout, int& Paper) {
            DialogLayouts << Layout;
            Paper = 2;
            return Layout == 2 ? 3 : c.plainAnswer;
        });
        TDMQBSTNOHIN M;
        M.iVRM = 0;
        ASSERT_EQ(M.MakeDenpyoList(CreditSalesOfTheQuarter()), QStringLiteral("OK"));
        BeginPdf();
        EXPECT_EQ(M.ExecutePrint(true, false), c.result);
        EndPdfOutputState();
        EXPECT_EQ(DialogLayouts, (QList<int>{2, 3}));
        EXPECT_EQ(HistoryRows(13), 0);
        ASSERT_EQ(HistoryRows(12), c.plainRows);
    }
    // The designed-layout note printed on the plain-paper layout 3.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVRIREKI WHERE DENPYO_SEQ = 12")).toInt(), 3);
}

TEST_F(NohinIssue, ARecordingErrorIsShownAndLeavesTheSlipUnmarked)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    Exec(QStringLiteral("CREATE EXCEPTION E_NOHIN_TEST 'history refused'"));
    Exec(QStringLiteral("CREATE TRIGGER T_NOHIN_TEST FOR QB_DVRIREKI BEFORE INSERT AS BEGIN EXCEPTION E_NOHIN_TEST; END"));
    TDMQBSTNOHIN M;
    BeginPdf();
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    EndPdfOutputState();
    EXPECT_EQ(Printed(QStringLiteral("UR0001")), 0);
    EXPECT_EQ(HistoryRows(11), 0);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().contains(QStringLiteral("history refused"))) << Messages.last().toStdString();
    // The notes printed: the batch answers the print, the history's failure
    // having had its own box.
    const int shown = Messages.size();
    ASSERT_EQ(M.MakeDenpyoList(CreditSalesOfTheQuarter()), QStringLiteral("OK"));
    BeginPdf();
    EXPECT_EQ(M.ExecutePrint(true, false), 13);
    EndPdfOutputState();
    EXPECT_EQ(Messages.size(), shown + 1);
    EXPECT_EQ(Printed(QStringLiteral("UR0001")), 0);
}

TEST_F(NohinIssue, CasesAndLooseUnitsOfALine)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    // 3 units with 12 a case: no case, 3 loose; then 30 with 12: 2 and 6.
    Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRD_SU, IRI_SU, TRD_GAK, QB_WTAX) "
                        "VALUES ('UR0001', 2, 7, 300000, 120000, 100, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRD_SU, IRI_SU, TRD_GAK, QB_WTAX) "
                        "VALUES ('UR0001', 3, 7, 300000, 0, 100, 1)"));
    // A set component of price and amount 0 is left out (the style does
    // not print set goods).
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET IS_PRT_SET_GOODS = 0"));
    Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRD_SU, KND_SET_GOODS) "
                        "VALUES ('UR0001', 4, 7, 10000, 2)"));
    PrintDialogAnswer = 3;
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    const auto& L = M.List_Denpyo[0].at(0).Lines();
    ASSERT_EQ(L.size(), 3u);
    EXPECT_EQ(L[0].Case_Su, 0);
    EXPECT_EQ(L[0].Bara_Su, Currency(30000));
    EXPECT_EQ(L[1].Case_Su, 2);
    EXPECT_EQ(L[1].Bara_Su, Currency(60000));
    EXPECT_EQ(L[2].Case_Su, 0);
    EXPECT_EQ(L[2].Bara_Su, Currency(300000));
}

TEST_F(NohinIssue, TradeNamesComeFromTheStylesGroup)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET TRD_GR_SEQ = 4"));
    Exec(QStringLiteral("INSERT INTO QB_TRADNAME (KND_DOC, TRD_GR_SEQ, TRADE_SEQ, DSP_NM_MEI) VALUES (1, 4, 7, 'お買上')"));
    Exec(QStringLiteral("INSERT INTO QB_TRADNAME (KND_DOC, TRD_GR_SEQ, TRADE_SEQ, DSP_NM_MEI) VALUES (2, 4, 7, '請求用')"));
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    PrintDialogAnswer = 3;
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    EXPECT_EQ(M.List_Denpyo[0].at(0).Lines().at(0).DSP_NM, QStringLiteral("お買上"));
}

TEST_F(NohinIssue, CustomerHistoryNumbersOnlyForDesignedLayoutNumbers)
{
    // Layouts 21..900000 record the customer's history rows; below 21 not.
    struct TCase {
        int Layout;
        bool WithHistory;
    };
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    PrintDialogAnswer = 3;
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
    for (const TCase c : {TCase{20, false}, TCase{21, true}, TCase{900000, true}, TCase{900001, false}}) {
        Exec(QStringLiteral("DELETE FROM QB_DVRIREKI"));
        TNohin_Denpyo R = M.List_Denpyo[0].at(0);
        R.Denpyo_FormNo = c.Layout;
        ASSERT_TRUE(M.WriteRireki({R})) << c.Layout;
        const int tr = Scalar(QStringLiteral("SELECT TR_SEQ FROM QB_DVRIREKI")).toInt();
        const int bil = Scalar(QStringLiteral("SELECT BIL_TR_SEQ FROM QB_DVRIREKI")).toInt();
        if (!c.WithHistory) {
            EXPECT_EQ(tr, 0) << c.Layout;
            EXPECT_EQ(bil, 0) << c.Layout;
        } else {
            EXPECT_GT(tr, 0) << c.Layout;
            EXPECT_EQ(bil, tr) << c.Layout; // its own billing customer
        }
    }
}

// A slip printed on its own carries its customer's address block and layout
// whether the customer is billed to itself or to another customer (a branch
// billed to its head office), and its issue stores them with both customers'
// history numbers.
TEST_F(NohinIssue, OneSlipCarriesItsCustomersRecordWhoeverIsBilled)
{
    for (const int l : {30, 31})
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, "
                            "IS_AVAILABLE) VALUES (:L, 1, '自作納品書', 0, 0, 9, 1)"),
             {l});
    AddCustomer(3, QStringLiteral("本店商事"), 31);
    AddCustomer(2, QStringLiteral("支店商事"), 30, 3);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET POSTNO = '530-0001', ADDRESS1 = '大阪府大阪市北区2-2', "
                        "PHONENO = '06-2222-3333', KND_KEISHO = 2 WHERE CSTM_CD = 2"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET POSTNO = '460-0001', ADDRESS1 = '愛知県名古屋市中区3-3', "
                        "PHONENO = '052-333-4444', KND_KEISHO = 1 WHERE CSTM_CD = 3"));
    struct TCase {
        const char* Id;
        int Seq, Cstm, Bil;
        const char* PostNo;
        QString Address;
        const char* Phone;
        int Keisho, Layout;
    };
    const TCase cases[] = {
        {"UR0002", 12, 2, 3, "530-0001", QStringLiteral("大阪府大阪市北区2-2"), "06-2222-3333", 2, 30},
        {"UR0003", 13, 3, 3, "460-0001", QStringLiteral("愛知県名古屋市中区3-3"), "052-333-4444", 1, 31},
    };
    PrintDialogAnswer = 3;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        AddSlip(QString::fromLatin1(c.Id), c.Seq, c.Cstm, 1);
        TDMQBSTNOHIN M;
        ASSERT_TRUE(M.MakeDenpyoData(QString::fromLatin1(c.Id)));
        ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
        const TNohin_Denpyo& R = M.List_Denpyo[0].at(0);
        EXPECT_EQ(R.Bil_Cstm_Cd, c.Bil);
        EXPECT_EQ(R.Cstm_PostNo, QString::fromLatin1(c.PostNo));
        EXPECT_EQ(R.Cstm_Address1, c.Address);
        EXPECT_EQ(R.Cstm_TelNo, QString::fromLatin1(c.Phone));
        EXPECT_EQ(R.Knd_Keisho, c.Keisho);
        EXPECT_EQ(R.Denpyo_FormNo, c.Layout);
        // The billing customer's block is the head office's in both.
        EXPECT_EQ(R.Bil_Cstm_PostNo, QStringLiteral("460-0001"));

        ASSERT_TRUE(M.WriteRireki({R}));
        const QVariantList seq{c.Seq};
        auto col = [&](const char* Name) {
            return Scalar(QStringLiteral("SELECT %1 FROM QB_DVRIREKI WHERE DENPYO_SEQ = :S").arg(QLatin1String(Name)),
                          seq);
        };
        EXPECT_EQ(col("POSTNO").toString().trimmed(), QString::fromLatin1(c.PostNo));
        EXPECT_EQ(col("ADDRESS1").toString().trimmed(), c.Address);
        EXPECT_EQ(col("PHONENO").toString().trimmed(), QString::fromLatin1(c.Phone));
        EXPECT_EQ(col("KND_KEISHO").toInt(), c.Keisho);
        EXPECT_EQ(col("LAYOUT_SEQ").toInt(), c.Layout);
        const int tr = col("TR_SEQ").toInt();
        const int bilTr = col("BIL_TR_SEQ").toInt();
        ASSERT_GT(tr, 0);
        ASSERT_GT(bilTr, 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_CD FROM QB_TKRIREKI WHERE TR_SEQ = :T"), {tr}).toInt(), c.Cstm);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_CD FROM QB_TKRIREKI WHERE TR_SEQ = :T"), {bilTr}).toInt(), c.Bil);
        EXPECT_EQ(tr == bilTr, c.Cstm == c.Bil);
    }
}

// A note printed on a peer PC is recorded as the peer's data with the
// address the program installed, cut to the column's 15 characters.
TEST_F(NohinIssue, APeerPcRecordsItsAddress)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    const int role = TLK_EXEINFO.PcRole;
    TLK_EXEINFO.PcRole = 1;
    TDMQBSTNOHIN::SetLocalIPAddressFunc([] { return QStringLiteral("10.20.30.40-extra"); });
    const bool printed = PrintSlip(QStringLiteral("UR0001"));
    TDMQBSTNOHIN::SetLocalIPAddressFunc(nullptr);
    TLK_EXEINFO.PcRole = role;
    ASSERT_TRUE(printed);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_INP_SYSTEM FROM QB_DVRIREKI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_TEMPDATA FROM QB_DVRIREKI")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PC_ID FROM QB_DVRIREKI")).toString().trimmed(),
              QStringLiteral("10.20.30.40-ext"));
}

// Recording an issue marks the masters changed for the peer PCs, in the
// recording's own transaction; on a peer PC its status then tells that it
// holds data not yet sent. A recording the database refuses marks nothing.
TEST_F(NohinIssue, RecordingMarksTheMastersChangedAndThePeersStatus)
{
    struct TCase {
        const char* Name;
        int PcRole;
        bool Refused;
        int Flag;
        const char* Status;
    };
    const TCase cases[] = {
        {"main PC", 0, false, 1, "0"},
        {"peer PC", 1, false, 1, "1"},
        {"peer PC, history refused", 1, true, 0, "0"}, // last: its trigger stays
    };
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    const int role = TLK_EXEINFO.PcRole;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM QB_DVRIREKI"));
        Exec(QStringLiteral("UPDATE QB_URDENPYO SET KND_PRT_DLV = 0"));
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("0"));
        if (c.Refused) {
            Exec(QStringLiteral("CREATE EXCEPTION E_NOHIN_TEST 'history refused'"));
            Exec(QStringLiteral(
                "CREATE TRIGGER T_NOHIN_TEST FOR QB_DVRIREKI BEFORE INSERT AS BEGIN EXCEPTION E_NOHIN_TEST; END"));
        }
        TLK_EXEINFO.PcRole = c.PcRole;
        const bool printed = PrintSlip(QStringLiteral("UR0001"));
        TLK_EXEINFO.PcRole = role;
        ASSERT_TRUE(printed);
        EXPECT_EQ(HistoryRows(11), c.Refused ? 0 : 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")).toInt(), c.Flag);
        EXPECT_EQ(ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")), QString::fromLatin1(c.Status));
    }
}

// Another workstation recording its issues holds the serialising row: the
// recording's transaction is undone and the user asked to try again, with
// no transaction open. No leaves the printed note unrecorded (the slip not
// issued) without a further box; Yes records it once the row is free.
TEST_F(NohinIssue, AHeldIssueRowAsksToTryAgain)
{
    const QString question = QStringLiteral("他のクライアントで納品書の発行を記録中です。再試行しますか？");
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4; // the edition whose writers take lock rows
    // A connection that was never opened: the row cannot be taken, as while
    // another writer holds it.
    TFDConnection held;
    bool retry = false;
    QStringList asked;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "try again" : "give up");
        retry = yes;
        asked.clear();
        Messages.clear();
        TDMQBSTNOHIN M;
        M.IssueLock()->SetConnection(&held);
        const TQBMessageDialogHook oldHook = AnswerHeldLockQuestions(*M.IssueLock(), Conn(), retry, asked);
        BeginPdf();
        const bool printed = M.MakeDenpyoData(QStringLiteral("UR0001"));
        EndPdfOutputState();
        SetMessageDialogHook(oldHook);
        ASSERT_TRUE(printed);
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(HistoryRows(11), yes ? 1 : 0);
        EXPECT_EQ(Printed(QStringLiteral("UR0001")), yes ? 1 : 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKDUMY WHERE REC_NO = 1 AND USER_ID = :U"),
                         {TLK_EXEINFO.UserID})
                      .toInt(),
                  yes ? 1 : 0);
    }
    TLK_EXEINFO.Edition = edition;
}

TEST(NohinOrder, OrderByOfEveryOrder)
{
    struct TCase {
        const char* Order;
        bool Asc;
        const char* Sql;
    };
    const TCase cases[] = {
        {"", true, "ORDER BY D.DENPYO_ID , M.MEISAI_NO "},
        {"CSTM_CD", true, "ORDER BY D.CSTM_CD, D.TRD_YMD, D.DENPYO_ID , M.MEISAI_NO "},
        {"INITIAL_WORD", true, "ORDER BY D.CSTM_CD, D.TRD_YMD, D.DENPYO_ID , M.MEISAI_NO "},
        {"INP_YMD", false, "ORDER BY D.DENPYO_ID DESC , M.MEISAI_NO "},
        {"TANTO_CD", true, "ORDER BY D.TANTO_CD, D.CSTM_CD, D.TRD_YMD, D.DENPYO_ID , M.MEISAI_NO "},
        {"TRD_YMD", true, "ORDER BY D.TRD_YMD ASC, D.DENPYO_ID , M.MEISAI_NO "},
        {"TRD_YMD", false, "ORDER BY D.TRD_YMD DESC, D.DENPYO_ID , M.MEISAI_NO "},
        {"X; DROP", true, "ORDER BY D.DENPYO_ID , M.MEISAI_NO "},
    };
    for (const TCase& c : cases) {
        TLK_APIPDT C;
        QBSetFixed(C.Order, QString::fromLatin1(c.Order));
        C.Is_Asc = c.Asc;
        EXPECT_EQ(TDMQBSTNOHIN::MakeOrderBy(C), QString::fromLatin1(c.Sql)) << c.Order;
    }
}

TEST(NohinOrder, InitialWordSortsByWordCustomerDateAndSlip)
{
    TNohin_DenpyoList L(4);
    L[0].Cstm_Word = QStringLiteral("サ"); L[0].Cstm_CD = 1; L[0].Trd_Ymd = 1; L[0].Denpyo_Id = QStringLiteral("A");
    L[1].Cstm_Word = QStringLiteral("ア"); L[1].Cstm_CD = 9; L[1].Trd_Ymd = 2; L[1].Denpyo_Id = QStringLiteral("B");
    L[2].Cstm_Word = QStringLiteral("ア"); L[2].Cstm_CD = 9; L[2].Trd_Ymd = 1; L[2].Denpyo_Id = QStringLiteral("C");
    L[3].Cstm_Word = QStringLiteral("ア"); L[3].Cstm_CD = 2; L[3].Trd_Ymd = 5; L[3].Denpyo_Id = QStringLiteral("D");
    TDMQBSTNOHIN::SortByInitialWord(L);
    QString order;
    for (const auto& d : L)
        order += d.Denpyo_Id;
    EXPECT_EQ(order, QStringLiteral("DCBA"));
}

} // namespace
