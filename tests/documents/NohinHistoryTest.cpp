// The issue history: the inquiry list, the kept copies of a reprint (as
// they were issued, never recorded), the conditions dialog and the
// inquiry screen's texts.
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "documents/NohinFixture.h"
#include "documents/QBCFNOHIN.h"
#include "documents/QBDLGPRINT2.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBPrintState.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/QBPreForm.h"
#include "controls/ssButtons.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "documents/QBWNCHGFORM.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QWheelEvent>
#include <QScrollBar>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class NohinHistory : public NohinFixture {
protected:
    void SetUp() override
    {
        NohinFixture::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBWNCHGFORM::SetShowModalFunc([this](TFMQBWNCHGFORM* F) {
            ++FormChoices;
            F->ReturnKey = ChoiceAnswer;
        });
    }
    void TearDown() override
    {
        TFMQBWNCHGFORM::SetShowModalFunc(nullptr);
        NohinFixture::TearDown();
    }
    // Issues slip UR0001 Times times (each recorded).
    void Issue(int Times)
    {
        AddSlip(QStringLiteral("UR0001"), 11, 1, 2);
        for (int i = 0; i < Times; ++i) {
            TDMQBSTNOHIN M;
            BeginPdf();
            ASSERT_TRUE(M.MakeDenpyoData(QStringLiteral("UR0001")));
            EndPdfOutputState();
        }
    }
    TLK_APIPDT Cond()
    {
        TLK_APIPDT C;
        DMQB_MASTER->InitializeLK_APIPDT(C);
        C.St_Trd_YMD = 20240401;
        C.Ed_Trd_YMD = 20240430;
        C.Cstm_CD = -1;
        return C;
    }
    int Rows(TDMQBSTNOHIN& M)
    {
        int n = 0;
        for (; !M.qryRireki->Eof(); M.qryRireki->Next())
            ++n;
        return n;
    }
    // The conditions the list asks for: every issue of April 2024, of any
    // customer.
    static void AnswerEveryIssueOfApril()
    {
        TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT& C, TDMQBSTNOHIN* M) {
            M->iLastDlv = 0;
            C.St_Trd_YMD = 20240401;
            C.Ed_Trd_YMD = 20240430;
            C.Cstm_CD = -1;
            return Word(13);
        });
    }
    int FormChoices = 0;
    Word ChoiceAnswer = 13;
};

// F2 and F3 page the list from the period fields as from the grid.
TEST_F(NohinHistory, PageKeysMoveTheListFromAnyField)
{
    Issue(3);
    AnswerEveryIssueOfApril();
    TDMQBSTNOHIN M;
    auto* S = new TFMQBCFNOHIN(nullptr);
    S->Execute(Cond(), &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    QApplication::processEvents();
    ASSERT_EQ(S->dbgSlip->RowCount(), 4);
    S->dbgSlip->SetRow(1);
    S->aidEndYMD->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(S->dbgSlip->Row(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(S->dbgSlip->Row(), 1);
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// A remembered column order puts every title and every row's text at the
// column the order gives its field, the amount's right alignment with it.
TEST_F(NohinHistory, ARememberedColumnOrderMovesTitlesTextsAndAlignmentTogether)
{
    Issue(2);
    // 月日 and 伝票番号 swapped, and 伝票合計金額 with 伝票摘要.
    const QString oldCols = ReadSystemIni(QStringLiteral("TFMQBCFNOHIN/dbgSlip"), QStringLiteral("COL"));
    WriteSystemIni(QStringLiteral("TFMQBCFNOHIN/dbgSlip"), QStringLiteral("COL"), QStringLiteral("1,0,2,3,5,4,6,7"));
    AnswerEveryIssueOfApril();
    TDMQBSTNOHIN M;
    auto* S = new TFMQBCFNOHIN(nullptr);
    S->Execute(Cond(), &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    QApplication::processEvents();
    ASSERT_GE(S->dbgSlip->RowCount(), 2);
    EXPECT_EQ(S->dbgSlip->Cells(0, 0), QStringLiteral("伝票番号"));
    EXPECT_EQ(S->dbgSlip->Cells(1, 0), QStringLiteral("月日"));
    EXPECT_EQ(S->dbgSlip->Cells(5, 0), QStringLiteral("伝票合計金額"));
    EXPECT_TRUE(S->dbgSlip->Cells(1, 1).contains(u'.')) << "the date under 月日: " << S->dbgSlip->Cells(1, 1).toStdString();
    EXPECT_FALSE(S->dbgSlip->Cells(0, 1).contains(u'.')) << S->dbgSlip->Cells(0, 1).toStdString();
    EXPECT_EQ(S->dbgSlip->ColAlignment(5), TAlignment::taRightJustify);
    EXPECT_EQ(S->dbgSlip->ColAlignment(4), TAlignment::taLeftJustify);
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
    WriteSystemIni(QStringLiteral("TFMQBCFNOHIN/dbgSlip"), QStringLiteral("COL"), oldCols);
}

// F1 among the parts of the end date and then a click elsewhere leave the
// date forwards: the typed date is kept and reads the list.
TEST_F(NohinHistory, InquiryDatesAskTheKeyThatLeftThem)
{
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT& C, TDMQBSTNOHIN*) {
        C.St_Trd_YMD = 20240401;
        C.Ed_Trd_YMD = 20240430;
        C.Cstm_CD = -1;
        return Word(13);
    });
    TDMQBSTNOHIN M;
    QPointer<TFMQBCFNOHIN> S = new TFMQBCFNOHIN(nullptr);
    S->Execute(Cond(), &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    FlushScreenEvents();
    auto key = [](int K) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(K));
        FlushScreenEvents();
    };
    S->aidEndYMD->SetFocus();
    FlushScreenEvents();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_F1);
    ASSERT_TRUE(S->aidEndYMD->isAncestorOf(QApplication::focusWidget()));
    // F1 moves back through the end date's parts and out of it onto the
    // start date, and the end date typed over takes back its old value.
    S->aidEndYMD->Date()->SetSeirekiINT(20240420);
    for (int i = 0; i < 4 && S->aidEndYMD->isAncestorOf(QApplication::focusWidget()); ++i)
        key(Qt::Key_F1);
    EXPECT_TRUE(S->aidStYMD->isAncestorOf(QApplication::focusWidget())) << "back on the start date";
    EXPECT_EQ(S->aidEndYMD->Date()->SeirekiINT(), 20240430) << "its old value";
    S->aidEndYMD->SetFocus();
    FlushScreenEvents();
    S->aidEndYMD->Date()->SetSeirekiINT(20240415);
    QLineEdit* startPart = S->aidStYMD->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(startPart, nullptr);
    QTest::mouseClick(startPart, Qt::LeftButton);
    FlushScreenEvents();
    EXPECT_EQ(S->aidEndYMD->Date()->SeirekiINT(), 20240415);
    // Still within the period: the list waits until the period is left.
    EXPECT_EQ(S->WK_APIPDT.Ed_Trd_YMD, 20240430);
    // The first row of the grid.
    QTest::mouseClick(S->dbgSlip, Qt::LeftButton, Qt::NoModifier, QPoint(30, 33));
    FlushScreenEvents();
    EXPECT_EQ(S->WK_APIPDT.Ed_Trd_YMD, 20240415);
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete S.data();
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

TEST_F(NohinHistory, TheLatestIssueOrEveryIssue)
{
    Issue(3);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 3);
    TDMQBSTNOHIN M;
    M.iLastDlv = 1;
    ASSERT_TRUE(M.MakeRirekiList(Cond()));
    EXPECT_EQ(Rows(M), 1);
    M.iLastDlv = 0;
    ASSERT_TRUE(M.MakeRirekiList(Cond()));
    EXPECT_EQ(Rows(M), 3);
    // Printing then yields three kept copies, and records nothing.
    ASSERT_EQ(M.MakeRirekiPrtList(Cond(), true), QStringLiteral("OK"));
    EXPECT_EQ(M.List_Denpyo[0].size(), 3u);
    for (const TNohin_Denpyo& R : M.List_Denpyo[0])
        EXPECT_TRUE(R.Is_DenTyo);
    BeginPdf();
    EXPECT_EQ(M.ExecutePrint(false, false), 13);
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toInt(), 3);
    EXPECT_TRUE(TestPdfText(PdfPath).contains(QStringLiteral("控"))) << TestPdfText(PdfPath).toStdString();
    // Another customer, another period: nothing.
    TLK_APIPDT c = Cond();
    c.Cstm_CD = 2;
    EXPECT_FALSE(M.MakeRirekiList(c));
    EXPECT_EQ(M.MakeRirekiPrtList(c, true), QStringLiteral("EOF"));
    M.EndRirekiList();
}

// The one-issue preview shows the note with the lines its print has: a
// line whose trade kind row has gone is not dropped from either.
TEST_F(NohinHistory, ThePreviewOfAnIssueHasTheLinesItsKeptCopyPrints)
{
    Issue(1);
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET TRADE_SEQ = 9876 WHERE DENPYO_ID = 'UR0001' AND MEISAI_NO = 2"));
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeRirekiDenpyo(11, 0));
    ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
    const size_t previewed = M.List_Denpyo[0][0].Lines().size();
    ASSERT_EQ(M.MakeRirekiPrtList(Cond(), false), QStringLiteral("OK"));
    ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
    EXPECT_EQ(M.List_Denpyo[0][0].Lines().size(), 2u);
    EXPECT_EQ(previewed, 2u);
}

TEST_F(NohinHistory, CorrectedIssuesOnlyWithTheSwitchAndTheCopyKeepsTheOldAddress)
{
    Issue(1);
    Exec(QStringLiteral("UPDATE QB_DVRIREKI SET IS_TEISEI_SAKUJO = 1"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET ADDRESS1 = '大阪府大阪市9-9' WHERE CSTM_CD = 1"));
    TDMQBSTNOHIN M;
    EXPECT_FALSE(M.MakeRirekiList(Cond()));
    TLK_APIPDT c = Cond();
    c.Is_Dsp_Muko = true;
    ASSERT_TRUE(M.MakeRirekiList(c));
    ASSERT_EQ(M.MakeRirekiPrtList(c, false), QStringLiteral("OK"));
    ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
    EXPECT_EQ(M.List_Denpyo[0][0].Cstm_Address1, QStringLiteral("東京都千代田区1-1"));
    // A cancelled form choice prints nothing.
    ChoiceAnswer = 3;
    EXPECT_EQ(M.MakeRirekiPrtList(c, false), QStringLiteral("CAN"));
}

// A slip issued, then corrected to another number and staff: a kept copy
// carries the number it was issued under and the slip's staff of today; a
// new issue carries the slip's own of both.
TEST_F(NohinHistory, AKeptCopyHasTheIssuedSlipNumberAndTheSlipsStaff)
{
    Issue(1);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT SLIP_NO FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toString(),
              QStringLiteral("000011"));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT JISYA_TANTO_NM FROM QB_DVRIREKI WHERE DENPYO_SEQ = 11")).toString(),
              QStringLiteral("担当一郎"));
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET SLIP_NO = '000777', TANTO_NM = '担当次郎' WHERE DENPYO_ID = 'UR0001'"));
    struct Case {
        const char* Name;
        std::function<bool(TDMQBSTNOHIN&)> Build;
        bool KeptCopy;
        QString SlipNo;
    };
    // The new issue comes last: it records an issue of its own.
    const Case cases[] = {
        {"reprint of the list", [this](TDMQBSTNOHIN& M) { return M.MakeRirekiPrtList(Cond(), true) == QLatin1String("OK"); },
         true, QStringLiteral("000011")},
        {"preview of the issue", [](TDMQBSTNOHIN& M) { return M.MakeRirekiDenpyo(11, 0); }, true,
         QStringLiteral("000011")},
        {"new issue",
         [this](TDMQBSTNOHIN& M) {
             BeginPdf();
             const bool ok = M.MakeDenpyoData(QStringLiteral("UR0001"));
             EndPdfOutputState();
             return ok;
         },
         false, QStringLiteral("000777")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDMQBSTNOHIN M;
        ASSERT_TRUE(c.Build(M));
        ASSERT_EQ(M.List_Denpyo[0].size(), 1u);
        const TNohin_Denpyo& R = M.List_Denpyo[0][0];
        EXPECT_EQ(R.Is_DenTyo, c.KeptCopy);
        EXPECT_EQ(R.Slip_No, c.SlipNo);
        EXPECT_EQ(R.Tanto_Nm, QStringLiteral("担当次郎"));
    }
}

TEST_F(NohinHistory, ConditionsDialogChecksAndPrints)
{
    Issue(1);
    TDMQBSTNOHIN M;
    TFMQBPSNOHINDENCHO D(nullptr);
    D.wk_DM = &M;
    D.wk_APIPDT = Cond();
    D.FPrintMode = true;
    D.chkSymd = 20240101;
    D.chkEymd = 20241231;
    D.FormShow(&D);
    EXPECT_TRUE(D.CheckJoken());
    EXPECT_EQ(D.wk_APIPDT.Cstm_CD, -1);
    // An unknown customer is refused.
    D.edtCstmCD->SetText(QStringLiteral("777"));
    EXPECT_FALSE(D.CheckJoken());
    D.edtCstmCD->SetText(QStringLiteral("1"));
    EXPECT_TRUE(D.CheckJoken());
    EXPECT_EQ(D.wk_APIPDT.Cstm_CD, 1);
    BeginPdf();
    D.btnOkClick();
    EndPdfOutputState();
    EXPECT_EQ(D.ReturnKey, 13);
    EXPECT_EQ(FormChoices, 1);
    EXPECT_GE(TestPdfPages(PdfPath), 1);
    // Nothing in the period: the message, the dialog stays.
    D.wk_APIPDT.St_Trd_YMD = D.wk_APIPDT.Ed_Trd_YMD = 20240501;
    D.FormShow(&D);
    D.ReturnKey = 3;
    Messages.clear();
    D.btnOkClick();
    EXPECT_EQ(D.ReturnKey, 3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("該当する伝票がありません。"));
}

// The list follows the period when the focus leaves the period, from
// either date: a start date changed and the grid clicked reads the list
// again and the grid keeps the focus; moving between the two dates reads
// nothing; an end date left empty reads nothing and is not brought back.
TEST_F(NohinHistory, TheListFollowsThePeriodWhenThePeriodIsLeft)
{
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT& C, TDMQBSTNOHIN*) {
        C.St_Trd_YMD = 20240401;
        C.Ed_Trd_YMD = 20240430;
        C.Cstm_CD = -1;
        return Word(13);
    });
    TDMQBSTNOHIN M;
    QPointer<TFMQBCFNOHIN> S = new TFMQBCFNOHIN(nullptr);
    S->Execute(Cond(), &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    FlushScreenEvents();
    S->chkSymd = 20240101;
    S->chkEymd = 20241231;
    auto in = [](QWidget* W) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == W || W->isAncestorOf(f));
    };
    auto click = [](QWidget* W) {
        QTest::mouseClick(W, Qt::LeftButton);
        FlushScreenEvents();
    };
    // The first row of the grid.
    auto clickGrid = [&S] {
        QTest::mouseClick(S->dbgSlip, Qt::LeftButton, Qt::NoModifier, QPoint(30, 33));
        FlushScreenEvents();
    };
    QLineEdit* startPart = S->aidStYMD->findChildren<QLineEdit*>().value(0);
    QLineEdit* endPart = S->aidEndYMD->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(startPart, nullptr);
    ASSERT_NE(endPart, nullptr);
    // A new start date, then the grid.
    click(startPart);
    S->aidStYMD->Date()->SetSeirekiINT(20240410);
    clickGrid();
    EXPECT_EQ(S->WK_APIPDT.St_Trd_YMD, 20240410);
    EXPECT_TRUE(in(S->dbgSlip));
    // A new end date, then the start date: nothing read yet, the focus
    // where it was clicked.
    click(endPart);
    S->aidEndYMD->Date()->SetSeirekiINT(20240420);
    click(startPart);
    EXPECT_EQ(S->WK_APIPDT.Ed_Trd_YMD, 20240430);
    EXPECT_TRUE(in(S->aidStYMD));
    clickGrid();
    EXPECT_EQ(S->WK_APIPDT.Ed_Trd_YMD, 20240420);
    // An end date emptied: left empty, the list as it was.
    click(endPart);
    S->aidEndYMD->Clear();
    clickGrid();
    EXPECT_FALSE(S->aidEndYMD->isEntered());
    EXPECT_EQ(S->WK_APIPDT.Ed_Trd_YMD, 20240420);
    EXPECT_TRUE(in(S->dbgSlip));
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete S.data();
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// The dates both history screens accept start at the first month the
// screens offer, in the viewer edition at the first month of the fiscal
// year of processing month 62; they end with processing month 62. The
// viewer edition's conditions dialog opens the viewer's own customer list.
TEST_F(NohinHistory, HistoryDatesAndCustomerListFollowTheEdition)
{
    ASSERT_NE(DM_MOSINFO, nullptr);
    DM_MOSINFO->Refresh();
    const int normalStart = DM_MOSINFO->AsInteger(DMQB_MASTER->GetViewStartIdx(), QStringLiteral("ST_YMD"));
    const int viewerStart = DM_MOSINFO->AsInteger(DM_MOSINFO->GetKisyuIndex(62), QStringLiteral("ST_YMD"));
    const int end = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    ASSERT_NE(normalStart, viewerStart);
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT&, TDMQBSTNOHIN*) { return Word(13); });
    const struct {
        int Edition;
        int Start;
        const char* List;
    } cases[] = {{0, normalStart, "TFMQBSLTOKU"}, {1, viewerStart, "TPSQBSLTOKU"}};
    for (const auto& c : cases) {
        TLK_EXEINFO.EBookEdition = c.Edition;
        TDMQBSTNOHIN M;
        QPointer<TFMQBCFNOHIN> S = new TFMQBCFNOHIN(nullptr);
        S->Execute(Cond(), &M);
        EXPECT_EQ(S->chkSymd, c.Start) << c.Edition;
        EXPECT_EQ(S->chkEymd, end) << c.Edition;
        S->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete S.data();
        TFMQBPSNOHINDENCHO D(nullptr);
        D.wk_DM = &M;
        D.wk_APIPDT = Cond();
        D.FormShow(&D);
        EXPECT_EQ(D.chkSymd, c.Start) << c.Edition;
        EXPECT_EQ(D.chkEymd, end) << c.Edition;
        // The customer list: which one opens, closed again at once.
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        D.btnList->Click();
        EXPECT_TRUE(opened.contains(QLatin1String(c.List))) << c.Edition << " " << opened.toStdString();
    }
    TLK_EXEINFO.EBookEdition = 0;
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// The conditions dialog asks the key that left a field, not the last key
// of the form: Enter on a date outside the bounds brings its old value back
// and keeps the focus, a click elsewhere only brings the value back, and F1
// among the date's parts followed by a click keeps what was typed. Enter on
// the customer code stays on a code of no customer and goes past the list
// button to the switches from a customer's code.
TEST_F(NohinHistory, ConditionsDialogKeepsTheFocusOnlyWhenEnterLeaves)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 2);
    TDMQBSTNOHIN M;
    QPointer<TFMQBPSNOHINDENCHO> D = new TFMQBPSNOHINDENCHO(nullptr);
    D->ExecutePrint(Cond(), &M);
    ASSERT_TRUE(WaitForWindowActive(D));
    FlushScreenEvents();
    D->chkSymd = 20240101;
    D->chkEymd = 20241231;
    auto in = [](QWidget* W) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == W || W->isAncestorOf(f));
    };
    auto key = [](int K) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(K));
        FlushScreenEvents();
    };
    enum TLeave { byEnter, byClick, byF1ThenClick };
    const struct {
        TLeave Leave;
        int Typed;
        int Shown;
        bool Stays;
    } dates[] = {{byEnter, 20250115, 20240430, true},
                 {byClick, 20250115, 20240430, false},
                 {byF1ThenClick, 20240415, 20240415, false},
                 {byEnter, 20240420, 20240420, false}};
    for (const auto& c : dates) {
        const QString what = QStringLiteral("leave %1 typed %2").arg(int(c.Leave)).arg(c.Typed);
        D->edtCstmCD->SetFocus();
        FlushScreenEvents();
        D->aidEndYMD->Date()->SetSeirekiINT(20240430);
        D->aidEndYMD->SetFocus();
        FlushScreenEvents();
        if (c.Leave == byF1ThenClick) {
            // Into a later part of the date and back by one part.
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            key(Qt::Key_F1);
            ASSERT_TRUE(in(D->aidEndYMD)) << qPrintable(what);
        }
        D->aidEndYMD->Date()->SetSeirekiINT(c.Typed);
        if (c.Leave == byEnter) {
            // Enter goes through the date's parts before it leaves it.
            for (int i = 0; i < 6 && in(D->aidEndYMD) && D->aidEndYMD->Date()->SeirekiINT() == c.Typed; ++i)
                key(Qt::Key_Return);
        } else {
            QTest::mouseClick(D->edtCstmCD, Qt::LeftButton);
            FlushScreenEvents();
        }
        EXPECT_EQ(D->aidEndYMD->Date()->SeirekiINT(), c.Shown) << qPrintable(what);
        EXPECT_EQ(in(D->aidEndYMD), c.Stays) << qPrintable(what);
    }
    const struct {
        const char* Typed;
        bool Stays;
        const char* Name;
    } codes[] = {{"777", true, ""}, {"1", false, " 月末商事"}};
    for (const auto& c : codes) {
        D->edtCstmCD->SetFocus();
        FlushScreenEvents();
        D->edtCstmCD->SetText(QString());
        QTest::keyClicks(D->edtCstmCD, QString::fromUtf8(c.Typed));
        key(Qt::Key_Return);
        EXPECT_EQ(in(D->edtCstmCD), c.Stays) << c.Typed;
        if (!c.Stays) {
            EXPECT_TRUE(in(D->ckxMuko)) << c.Typed << ": the list button is no stop";
        }
        EXPECT_EQ(D->pnlCstmNM->Caption(), QString::fromUtf8(c.Name)) << c.Typed;
    }
    D->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete D.data();
}

TEST_F(NohinHistory, ThePreviewWindowPagesThroughTheList)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    AddSlip(QStringLiteral("UR0002"), 12, 1, 1);
    for (const char* id : {"UR0001", "UR0002"}) {
        TDMQBSTNOHIN M;
        BeginPdf();
        ASSERT_TRUE(M.MakeDenpyoData(QString::fromLatin1(id)));
        EndPdfOutputState();
    }
    TDMQBSTNOHIN M;
    const QList<QPair<int, int>> rows = {{11, 0}, {12, 0}};
    int index = 0;
    QList<int> shown;
    int step = 0;
    QStringList captions;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<TFMQBPreForm*>(w);
            if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                continue;
            shown << M.List_Denpyo[0].front().Denpyo_Seq;
            captions << f->Caption();
            switch (++step) {
            case 1:
                f->NextPage(); // past the last page: the next note
                break;
            case 2:
                f->NextPage(); // past the last note: the message, same note
                break;
            default:
                f->Back();
                break;
            }
            return;
        }
    });
    t.start(20);
    M.CFDbClick(rows, index, nullptr);
    t.stop();
    EXPECT_EQ(shown, (QList<int>{11, 12, 12}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(captions.value(0), QStringLiteral("納品書の問合せ"));
    EXPECT_TRUE(Messages.contains(QStringLiteral("該当する伝票がありません。")));
    // A preview records nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI")).toInt(), 2);
}

// A note previewed in the history's preview window writes no print log of
// its own: the window itself records that it was shown.
TEST_F(NohinHistory, ThePreviewOfAnIssueWritesNoPrintLog)
{
    Issue(1);
    int logs = 0;
    TFMQBPR_001::SetPrintLogWriteFunc([&logs](const QString&, int, int, const QString&, double) {
        ++logs;
        return true;
    });
    TDMQBSTNOHIN M;
    const QList<QPair<int, int>> rows = {{11, 0}};
    int index = 0;
    int shown = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<TFMQBPreForm*>(w);
            if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                continue;
            ++shown;
            f->Back();
            return;
        }
    });
    t.start(20);
    M.CFDbClick(rows, index, nullptr);
    t.stop();
    TFMQBPR_001::SetPrintLogWriteFunc(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(logs, 0);
}

// The preview window of an issue frees itself when it is closed: the
// inquiry screen that owns it keeps no hidden window of each closed
// preview, and a second preview after the first and the owner's own end
// leave nothing behind.
TEST_F(NohinHistory, AClosedPreviewWindowFreesItself)
{
    Issue(1);
    TDMQBSTNOHIN M;
    const QList<QPair<int, int>> rows = {{11, 0}};
    int shown = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<TFMQBPreForm*>(w);
            if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                continue;
            ++shown;
            f->Back();
            return;
        }
    });
    auto* owner = new TForm(nullptr);
    owner->show();
    t.start(20);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        int index = 0;
        M.CFDbClick(rows, index, owner);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown, round);
        EXPECT_TRUE(owner->findChildren<TFMQBPreForm*>().isEmpty());
        EXPECT_TRUE(owner->isEnabled());
    }
    t.stop();
    delete owner;
}

TEST_F(NohinHistory, PreviewWindowButtonsAndZoom)
{
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("Z9_9")); // no output right there
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    EXPECT_EQ(f.Return(), 35);
    // The window keeps its system menu and maximise box only.
    EXPECT_TRUE(f.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f.btnTb1->Caption(), QStringLiteral("前頁"));
    EXPECT_EQ(f.btnTb5->Caption(), QStringLiteral("戻る"));
    EXPECT_TRUE(f.btnTb7->Caption().isEmpty());
    EXPECT_FALSE(f.ApplyZoomText(QStringLiteral("250")));
    EXPECT_TRUE(f.ApplyZoomText(QStringLiteral("150")));
    f.udZoom->setValue(10);
    EXPECT_EQ(f.udZoom->value(), 25);
    // Without output the page buttons do nothing.
    int motions = 0;
    f.After_Motion = [&motions](TObject*) { ++motions; };
    f.PrevPage();
    f.NextPage();
    EXPECT_EQ(motions, 0);
    // Closing reports 35.
    f.Close();
    EXPECT_EQ(motions, 1);
    EXPECT_EQ(f.Return(), 35);
}

// While the preview is open every other window of the program waits, not
// only its owner; closing gives back those it disabled (a window disabled
// before stays so).
TEST_F(NohinHistory, ThePreviewDisablesEveryOtherWindowWhileOpen)
{
    TForm owner(nullptr), other(nullptr), busy(nullptr);
    for (TForm* w : {&owner, &other, &busy})
        w->show();
    busy.setEnabled(false);
    QPointer<TFMQBPreForm> f(new TFMQBPreForm(&owner));
    f->SetMenuString(QStringLiteral("A3_1"));
    f->sFormCaption = QStringLiteral("納品書の問合せ");
    f->ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_TRUE(other.isEnabled());
    EXPECT_FALSE(busy.isEnabled());
    delete f.data();
}

// Enter in the zoom edit takes a valid zoom and moves the focus on; 250 is
// refused and the edit shows the zoom in use; leaving the edit otherwise
// takes a valid zoom as well.
TEST_F(NohinHistory, TheZoomEditTakesAValidZoomAndMovesOn)
{
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("A3_1"));
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    ASSERT_TRUE(WaitForWindowActive(&f));
    auto typeInto = [&f](const char* Text) {
        f.edtZoom->SetFocus();
        QApplication::processEvents();
        f.edtZoom->selectAll();
        QTest::keyClicks(f.edtZoom, QString::fromLatin1(Text));
    };
    typeInto("150");
    QTest::keyClick(f.edtZoom, Qt::Key_Return);
    EXPECT_EQ(f.qprv->Zoom(), 150);
    EXPECT_EQ(f.udZoom->value(), 150);
    EXPECT_FALSE(f.edtZoom->hasFocus());
    typeInto("250");
    QTest::keyClick(f.edtZoom, Qt::Key_Return);
    EXPECT_TRUE(f.edtZoom->hasFocus());
    EXPECT_EQ(f.edtZoom->Text(), QStringLiteral("150"));
    EXPECT_EQ(f.qprv->Zoom(), 150);
    typeInto("75");
    f.udZoom->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.qprv->Zoom(), 75);
    EXPECT_EQ(f.udZoom->value(), 75);
    f.After_Motion = nullptr;
    f.Close();
}

// The zoom edit takes 10 to 200: a zoom typed outside it is refused on Enter
// (the focus stays) and on leaving alike, and the edit shows the zoom in use.
TEST_F(NohinHistory, TheZoomEditTakesTenToTwoHundredOnly)
{
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("A3_1"));
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    ASSERT_TRUE(WaitForWindowActive(&f));
    struct Case {
        const char* Typed;
        int WantZoom; // 0: refused, the zoom stays at 150
        int WantUpDown;
    };
    const Case cases[] = {
        {"0", 0, 150}, {"1", 0, 150}, {"5", 0, 150}, {"9", 0, 150}, {"10", 10, 25},
        {"24", 24, 25}, {"200", 200, 200}, {"201", 0, 150},
    };
    for (bool byEnter : {true, false})
        for (const Case& c : cases) {
            const QString how = QString::fromLatin1(c.Typed) + (byEnter ? QStringLiteral(" Enter") : QStringLiteral(" leave"));
            ASSERT_TRUE(f.ApplyZoomText(QStringLiteral("150")));
            f.edtZoom->SetText(QStringLiteral("150"));
            f.edtZoom->SetFocus();
            QApplication::processEvents();
            f.edtZoom->selectAll();
            QTest::keyClicks(f.edtZoom, QString::fromLatin1(c.Typed));
            if (byEnter)
                QTest::keyClick(f.edtZoom, Qt::Key_Return);
            else {
                f.udZoom->setFocus();
                QApplication::processEvents();
            }
            const int want = c.WantZoom ? c.WantZoom : 150;
            EXPECT_EQ(f.qprv->Zoom(), want) << qPrintable(how);
            EXPECT_EQ(f.udZoom->value(), c.WantUpDown) << qPrintable(how);
            EXPECT_EQ(f.edtZoom->Text(), c.WantZoom ? QString::fromLatin1(c.Typed) : QStringLiteral("150")) << qPrintable(how);
            if (byEnter) {
                EXPECT_EQ(f.edtZoom->hasFocus(), c.WantZoom == 0) << qPrintable(how);
            }
        }
    f.After_Motion = nullptr;
    f.Close();
}

// One notch of the wheel scrolls the delivery-note preview three lines,
// three of the bar's steps.
TEST_F(NohinHistory, AWheelNotchScrollsThePreviewThreeLines)
{
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("A3_1"));
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    ASSERT_TRUE(WaitForWindowActive(&f));
    QScrollBar* bar = f.qprv->verticalScrollBar();
    bar->setRange(0, 10 * bar->singleStep()); // a page taller than the box
    bar->setValue(0);
    const auto notch = [&](int Delta) {
        const QPoint c = f.qprv->viewport()->rect().center();
        QWheelEvent ev(c, f.qprv->viewport()->mapToGlobal(c), QPoint(), QPoint(0, Delta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.qprv->viewport(), &ev);
    };
    notch(-120);
    EXPECT_EQ(bar->value(), 3 * bar->singleStep());
    notch(120);
    EXPECT_EQ(bar->value(), 0);
    f.After_Motion = nullptr;
    f.Close();
}

TEST_F(NohinHistory, ThePrinterButtonOfThePreviewOpensThePrinterSetUp)
{
    UseTwoTestPrinters();
    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("A3_1"));
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.PrinterNM = QStringLiteral("Office B4");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    EXPECT_EQ(f.pnlPrinter->Caption(), QStringLiteral(" Office B4"));
    // Cancel keeps the printer.
    QString start;
    AnswerPrinterSetUp(QStringLiteral("Plain A4"), false, &start);
    f.btnPrinter->click();
    EXPECT_EQ(start, QStringLiteral("Office B4"));
    EXPECT_EQ(f.PrinterNM, QStringLiteral("Office B4"));
    // OK makes the chosen printer the window's and the current one.
    AnswerPrinterSetUp(QStringLiteral("Plain A4"), true);
    f.btnPrinter->click();
    EXPECT_EQ(f.PrinterNM, QStringLiteral("Plain A4"));
    EXPECT_EQ(f.pnlPrinter->Caption(), QStringLiteral(" Plain A4"));
    EXPECT_EQ(Printer()->Printers().value(Printer()->PrinterIndex()), QStringLiteral("Plain A4"));
    f.After_Motion = nullptr;
    f.Close();
}

TEST_F(NohinHistory, APreviewOfAnIssueWaitsWhileAnotherReportPrints)
{
    Issue(1);
    TDMQBSTNOHIN M;
    ASSERT_TRUE(M.MakeRirekiList(Cond()));
    TFMQBCFNOHIN S(nullptr);
    S.SetMenuString(QStringLiteral("A3_1"));
    S.FDM = &M;
    S.Rows = {TFMQBCFNOHIN::TRow{11, 0, 0}};
    struct Restore {
        ~Restore()
        {
            SetPrinterNamesFunc(nullptr);
            SetReportPrintingFunc(nullptr);
        }
    } restore;
    int previews = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFMQBPreForm*>(w); f && f->isVisible() && f->qprv->QRPrinter()
                                                          && f->qprv->QRPrinter()->Status() == mpFinished) {
                ++previews;
                f->Back();
                return;
            }
    });
    t.start(20);
    struct Case {
        QStringList Printers;
        bool OtherPrinting;
        const char* Message;
    };
    // A preview needs no printer; another report printing stops it.
    for (const Case& c : {Case{{}, false, nullptr},
                          Case{{QStringLiteral("Office B4")}, true, "他の印刷処理が行われています。"},
                          Case{{QStringLiteral("Office B4")}, false, nullptr}}) {
        SetPrinterNamesFunc([&c] { return c.Printers; });
        SetReportPrintingFunc([&c](TComponent*) { return c.OtherPrinting; });
        Messages.clear();
        previews = 0;
        S.PreviewRow(1);
        SCOPED_TRACE(c.Message ? c.Message : "printing can start");
        if (c.Message) {
            EXPECT_EQ(Messages, QStringList{QString::fromUtf8(c.Message)});
            EXPECT_EQ(previews, 0);
        } else {
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
            EXPECT_EQ(previews, 1);
        }
    }
    t.stop();
    M.EndRirekiList();
}

// "印刷開始" in the preview asks the print dialog again: its print prints
// the note on the dialog's paper, its PDF (or a print on a printer that
// only writes files) writes the note into the file the question is
// answered with, and the window shows the note again either way; a
// cancelled dialog outputs nothing. A reprint records nothing.
TEST_F(NohinHistory, PrintingFromThePreviewAsksThePrintDialogAgain)
{
    Issue(1);
    // A printer with a queue and one that only writes files.
    SetPrinterListFunc([] {
        TPrinterDescription a;
        a.Name = QStringLiteral("Office B4");
        a.IsDefault = true;
        a.HasQueue = true;
        a.PaperCodes = {DMPAPER_A4, DMPAPER_B4};
        a.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        a.DevMode.dmPaperSize = DMPAPER_A4;
        TPrinterDescription f = a;
        f.Name = QStringLiteral("PDF");
        f.IsDefault = false;
        f.HasQueue = false;
        return QList<TPrinterDescription>{a, f};
    });
    SetPrinter(std::make_unique<TPrinter>());
    GetRefreshedPrinter();
    struct Restore {
        ~Restore()
        {
            TFMQBPreForm::SetPrintPagesFunc(nullptr);
            TFMQBDLGPRINT2::SetShowModalFunc(nullptr);
        }
    } restore;
    enum TWay { Cancel, Print, Pdf };
    const struct {
        const char* Name;
        TWay Way;
        const char* Printer;
        QList<int> Printed;  // the papers printed on
        bool Written;        // the PDF file
        const char* Question; // the title of the file question
        QList<int> Shown;    // the papers of the previews shown
    } cases[] = {
        {"cancelled", Cancel, "Office B4", {}, false, nullptr, {2, 2}},
        {"printed", Print, "Office B4", {1}, false, nullptr, {2, 1}},
        {"PDF", Pdf, "Office B4", {}, true, "PDFファイルに名前を付けて保存", {2, 2}},
        {"printed on a file printer", Print, "PDF", {}, true, "PDFファイルに名前を付けて保存 - 納品書", {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDMQBSTNOHIN M;
        QList<int> printedPapers;
        TFMQBPreForm::SetPrintPagesFunc([&](TFMQBPreForm*) { printedPapers << M.Knd_Paper; });
        QStringList dialogs, questions;
        TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
            dialogs << D->sShurui + QLatin1Char('/') + D->sChohyo;
            D->iPrtIdx = Printer()->Printers().indexOf(QString::fromLatin1(c.Printer));
            D->rbPre->click();
            (c.Way == Cancel ? D->btnCancel : c.Way == Pdf ? D->btnPdf : D->btnPrint)->click();
        });
        SetSelPDFFileFunc([&](QString& Path, int& Flag) {
            questions << PdfFileQuestionCaption();
            Path = PdfPath;
            Flag = 0;
            return 1;
        });
        QFile::remove(PdfPath);
        const QList<QPair<int, int>> rows = {{11, 0}};
        int index = 0;
        int step = 0;
        QList<int> papersShown;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = dynamic_cast<TFMQBPreForm*>(w);
                if (!f || !f->isVisible() || !f->qprv->QRPrinter() || f->qprv->QRPrinter()->Status() != mpFinished)
                    continue;
                papersShown << M.Knd_Paper;
                f->SetMenuString(QStringLiteral("A3_1"));
                if (++step == 1)
                    f->StartPrint();
                else
                    f->Back();
                return;
            }
        });
        t.start(20);
        M.CFDbClick(rows, index, nullptr);
        t.stop();
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("納品書（控）/NOHIN")});
        EXPECT_EQ(printedPapers, c.Printed);
        EXPECT_EQ(QFileInfo(PdfPath).exists(), c.Written) << Messages.join('|').toStdString();
        if (c.Written) {
            EXPECT_GE(TestPdfPages(PdfPath), 1);
            EXPECT_EQ(questions, QStringList{QString::fromUtf8(c.Question)});
        } else {
            EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
        }
        EXPECT_EQ(papersShown, c.Shown) << "the window goes on with the note";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI")).toInt(), 1);
    }
}

TEST(NohinHistoryTexts, ColumnsOfTheInquiry)
{
    EXPECT_EQ(TFMQBCFNOHIN::KindText(2), QStringLiteral("掛売上　"));
    EXPECT_EQ(TFMQBCFNOHIN::KindText(3), QString());
    EXPECT_EQ(TFMQBCFNOHIN::RNoText(0, 20240415), QString());
    EXPECT_TRUE(TFMQBCFNOHIN::RNoText(12, 0).endsWith(QStringLiteral("/000000")));
    EXPECT_EQ(TFMQBCFNOHIN::RNoText(12, 0).size(), 16);
}

// The keyboard of the shown windows, as a user types.
struct OffsetKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// The offsets take a number only, three integer digits and one decimal,
// and show it as "0.0" once left; the preview's zoom takes digits only.
TEST_F(NohinHistory, TheOffsetAndZoomFieldsTakeNumbersOnly)
{
    TFMQBWNCstmFormAdjust d(nullptr);
    double left = 0, top = 0;
    QString shownTop, shownLeft;
    TFMQBWNCstmFormAdjust::SetShowModalFunc([&](TFMQBWNCstmFormAdjust* D) {
        D->show();
        EXPECT_TRUE(WaitForWindowActive(D));
        D->edtTop->setFocus();
        OffsetKeys::Process();
        D->edtTop->SetText(QString());
        OffsetKeys::Type(QStringLiteral("a1x2.3"));
        OffsetKeys::Key(Qt::Key_Tab);
        OffsetKeys::Process();
        D->edtleft->SetText(QString());
        OffsetKeys::Type(QStringLiteral("5"));
        OffsetKeys::Key(Qt::Key_Tab);
        OffsetKeys::Process();
        shownTop = D->edtTop->Text();
        shownLeft = D->edtleft->Text();
        D->btnOk->click();
    });
    EXPECT_EQ(d.Execute(left, top), 13);
    TFMQBWNCstmFormAdjust::SetShowModalFunc(nullptr);
    EXPECT_EQ(shownTop, QStringLiteral("12.3"));
    EXPECT_EQ(shownLeft, QStringLiteral("5.0"));
    EXPECT_DOUBLE_EQ(top, 12.3);
    EXPECT_DOUBLE_EQ(left, 5);

    TFMQBPreForm f(nullptr);
    f.SetMenuString(QStringLiteral("A3_1"));
    f.sFormCaption = QStringLiteral("納品書の問合せ");
    f.ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"), 1);
    ASSERT_TRUE(WaitForWindowActive(&f));
    f.edtZoom->SetFocus();
    QApplication::processEvents();
    f.edtZoom->selectAll();
    QTest::keyClicks(f.edtZoom, QStringLiteral("1a5x0"));
    EXPECT_EQ(f.edtZoom->Text(), QStringLiteral("150"));
    f.After_Motion = nullptr;
    f.Close();
}

TEST(PrintOffsets, OffsetsAreMillimetresWithOneDecimal)
{
    struct TCase {
        const char* Text;
        bool Ok;
        double Value;
    } cases[] = {{"0.0", true, 0}, {"12.5", true, 12.5}, {"-3", true, -3}, {"1234", false, 0},
                 {"1.25", false, 0}, {"1,5", false, 0}, {"", false, 0}};
    for (const TCase& c : cases) {
        bool ok = false;
        const double v = TFMQBWNCstmFormAdjust::ParseOffset(QString::fromUtf8(c.Text), ok);
        EXPECT_EQ(ok, c.Ok) << c.Text;
        if (ok) {
            EXPECT_DOUBLE_EQ(v, c.Value) << c.Text;
        }
    }
    EXPECT_EQ(TFMQBWNCstmFormAdjust::OffsetText(2), QStringLiteral("2.0"));
}

} // namespace
