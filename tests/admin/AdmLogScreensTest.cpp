// The log search-pattern screens (registration with store, copy, reorder,
// refusals and a failed store; the menu tree; the copy-source dialog; the
// viewer's condition dialog) and the operation-log viewer (search, sort,
// paging, file output) on a company database with log rows.
#include "LoginTestFixture.h"
#include "admin/QBAPLogConf.h"
#include "admin/QBAPSvLogConf.h"
#include "admin/QBLogPeriodPanel.h"
#include "admin/QBCFLogConf.h"
#include "admin/QBCFLogConfFrm.h"
#include "admin/QBDLGPrtPreSel.h"
#include "admin/QBRCFilterControl.h"
#include "admin/QBRCFilterPattern.h"
#include "admin/QBRCFltrSelMenu.h"
#include "admin/QBWNFilterSelectDlg.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssGridCheckBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "shell/QBExport.h"
#include "shell/QBTextUtils.h"
#include "shell/QBTraceLog.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The key helpers of the widget fixture, for tests on a company database.
struct AdmLogKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::ShowActive;
    using WidgetFixture::Type;
};

class AdmLogScreens : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        Grant(true, true);
        Mgr = TSingleton::GetCICManager();
    }
    void TearDown() override
    {
        TFRMQBRcFilterPattern::SetMenuSelectFunc(nullptr);
        TFMQBRCFilterControl::SetCopySelectFunc(nullptr);
        TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
        TFMQBCFLogConf::SetConditionFunc(nullptr);
        SetExportFileDialogFunc(nullptr);
        LoginTestFixture::TearDown();
    }
    static void Grant(bool Update, bool Output)
    {
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        for (const char* m : {"I10_1", "I10_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            if (Update)
                TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            if (Output)
                TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    int Count(const QString& Sql, const QVariantList& Params = {}) { return Conn()->ExecSQLScalar(Sql, Params).toInt(); }

    std::unique_ptr<TFMQBRCFilterControl> OpenControl()
    {
        auto f = std::make_unique<TFMQBRCFilterControl>();
        f->Show();
        QCoreApplication::processEvents();
        return f;
    }
    // Types a pattern in the edit state: name, kinds ticked (empty = all).
    static void Fill(TFMQBRCFilterControl* F, const QString& Name, std::initializer_list<int> Kinds, const QString& User = {})
    {
        F->edtPattern->SetText(Name);
        if (Kinds.size() > 0) {
            for (TssCheckBox* c : F->FFrame->ProcBoxes())
                c->SetChecked(false);
            for (int k : Kinds)
                F->FFrame->ProcBox(k)->SetChecked(true);
        }
        F->FFrame->cbxUserID->SetText(User);
    }
    // Every trace file in Dir (a day's file is named by its date).
    static QString TraceText(const QTemporaryDir& Dir)
    {
        QString log;
        for (const QString& name : QDir(Dir.path()).entryList(QDir::Files)) {
            QFile file(Dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                log += QString::fromLocal8Bit(file.readAll());
        }
        return log;
    }
    int LogRows(int Kind) { return Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = :K"), {Kind}); }

    TCICManager* Mgr = nullptr;
};

// ---- registration ---------------------------------------------------------------

TEST_F(AdmLogScreens, RegisterValidateStoreCopyAndReorder)
{
    auto f = OpenControl();
    // No pattern: one empty row; change, delete and print unavailable.
    EXPECT_EQ(f->sgrPattern->RowCount(), 2);
    EXPECT_EQ(f->RowFilter(1), nullptr);
    EXPECT_TRUE(f->btnTb1->Enabled());
    EXPECT_FALSE(f->btnTb2->Enabled());
    EXPECT_FALSE(f->btnTb3->Enabled());
    EXPECT_FALSE(f->btnTb7->Enabled());

    f->btnNewClick();
    ASSERT_TRUE(f->IsEditState());
    EXPECT_FALSE(f->sbtnCopy->Enabled());
    // No kind ticked: error 851, the edit state and input stay.
    Fill(f.get(), QStringLiteral("掛売上げ"), {});
    f->FFrame->btnOnOffClick(f->FFrame->btnOFF);
    EXPECT_FALSE(f->btnOKClick());
    ASSERT_EQ(ErrorCodes(), QList<int>{851});
    EXPECT_TRUE(f->IsEditState());
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("掛売上げ"));
    // An empty name: 849.
    Fill(f.get(), QStringLiteral("　 "), {7, 8});
    EXPECT_FALSE(f->btnOKClick());
    EXPECT_EQ(ErrorCodes().last(), 849);

    Fill(f.get(), QStringLiteral("掛売上げ"), {7, 8}, QStringLiteral("USER"));
    ASSERT_TRUE(f->btnOKClick());
    EXPECT_FALSE(f->IsEditState());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR WHERE FLTR_NM = '掛売上げ' AND IS_SEL_PROC = 1 "
                                   "AND IS_SEL_USER_ID = 1 AND USER_ID = 'USER'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFPROC")), 2);
    // One operation-log record of kind 7 under this screen's menu, in the
    // same transaction.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7 AND MENU_SEQ = :M"),
                    {Dm->MenuIDtoSeq(QStringLiteral("I10_2"))}),
              1);
    EXPECT_TRUE(f->btnTb2->Enabled());
    EXPECT_TRUE(f->btnTb7->Enabled());

    // A second pattern with every kind ticked has no process condition; a
    // name differing only by trailing full-width blanks is the same name.
    f->btnNewClick();
    EXPECT_TRUE(f->sbtnCopy->Enabled());
    Fill(f.get(), QStringLiteral("掛売上げ　"), {});
    EXPECT_FALSE(f->btnOKClick());
    EXPECT_EQ(ErrorCodes().last(), 850);
    // Copy the first pattern's conditions: the name stays.
    TFMQBRCFilterControl::SetCopySelectFunc([](TCICLogFilterCtrl* Ctrl, int& Sel) {
        Sel = Ctrl->_GetLogFilterFromFileterName(QStringLiteral("掛売上げ"))->UCD;
        return 13;
    });
    f->sbtnCopyClick();
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("掛売上げ　"));
    EXPECT_FALSE(f->FFrame->ProcBox(1)->Checked());
    EXPECT_TRUE(f->FFrame->ProcBox(7)->Checked());
    EXPECT_EQ(f->FFrame->cbxUserID->Text(), QStringLiteral("USER"));
    f->FFrame->btnOnOffClick(f->FFrame->btnOn);
    f->edtPattern->SetText(QStringLiteral("すべて"));
    ASSERT_TRUE(f->btnOKClick());
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_SEL_PROC FROM QB_LOGFLTR WHERE FLTR_NM = 'すべて'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_NM = 'すべて'")), 2);

    // Reorder: up on the first row does nothing, down swaps and keeps the
    // moved pattern selected.
    f->SelectRow(1);
    f->btnUpClick();
    EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("掛売上げ"));
    f->btnDownClick();
    EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("すべて"));
    EXPECT_EQ(f->sgrPattern->Cells(0, 2), QStringLiteral("掛売上げ"));
    EXPECT_EQ(f->sgrPattern->Row(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_NM = '掛売上げ'")), 2);
    f->btnDownClick();
    EXPECT_EQ(f->sgrPattern->Cells(0, 2), QStringLiteral("掛売上げ"));

    // Cancel on an added row removes it.
    f->btnNewClick();
    EXPECT_EQ(f->sgrPattern->RowCount(), 4);
    f->btnCancelClick();
    EXPECT_EQ(f->sgrPattern->RowCount(), 3);
    EXPECT_FALSE(f->IsEditState());

    // Delete after the question.
    Answer = dmrOk;
    OnBox = [this](const LoginTestBox&) { Answer = dmrOk; };
    f->SelectRow(1);
    f->btnDeleteClick();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 1);
    EXPECT_EQ(f->sgrPattern->RowCount(), 2);
    EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("掛売上げ"));
}

// The print dialog reads the shared pattern list again; afterwards the rows
// still select, change and move the patterns (freed ones would fault), and a
// move down settles on the moved pattern once the event loop has run.
TEST_F(AdmLogScreens, RowsStayOnTheirPatternsAfterPrintingAndAMoveDownSettles)
{
    auto f = OpenControl();
    for (const char* name : {"掛売上げ", "現金売上げ", "仕入"}) {
        f->btnNewClick();
        Fill(f.get(), QString::fromUtf8(name), {7});
        ASSERT_TRUE(f->btnOKClick());
    }
    f->SelectRow(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->edtPattern->Text(), QStringLiteral("現金売上げ"));

    QStringList listed;
    TFMQBDLGPrtPreSel::SetShowModalFunc([&](TFMQBDLGPrtPreSel* D) {
        listed = D->cbxPrtSlct->Items();
        D->btnCancel->click();
        return D->ModalResult();
    });
    f->btnTb7->Click();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("掛売上げ"), QStringLiteral("現金売上げ"), QStringLiteral("仕入")}));
    EXPECT_EQ(f->sgrPattern->Row(), 2);
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("現金売上げ"));

    // Selecting another row the user's way shows its pattern.
    f->sgrPattern->SetRow(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("仕入"));
    // A change copies the pattern the row points at.
    f->sgrPattern->SetRow(1);
    QCoreApplication::processEvents();
    f->btnModifyClick();
    ASSERT_TRUE(f->IsEditState());
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("掛売上げ"));
    EXPECT_TRUE(f->FFrame->ProcBox(7)->Checked());
    ASSERT_TRUE(f->btnOKClick());

    // Down on the first row, printed again first: the moved pattern is
    // selected and shown once the event loop has run, and stays so.
    f->SelectRow(1);
    QCoreApplication::processEvents();
    f->btnTb7->Click();
    f->btnDownClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->sgrPattern->Row(), 2);
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("掛売上げ"));
    // Settled: nothing is left to select a row and show its pattern again.
    f->edtPattern->SetText(QStringLiteral("-"));
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(f->sgrPattern->Row(), 2);
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("-"));
    EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("現金売上げ"));
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_NM = '掛売上げ'")), 2);
}

TEST_F(AdmLogScreens, TypedPatternWithKeys)
{
    auto f = std::make_unique<TFMQBRCFilterControl>();
    AdmLogKeys::ShowActive(f.get());
    f->btnNewClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(AdmLogKeys::Focus(), f->edtPattern);
    AdmLogKeys::Type(QStringLiteral("KEYS"));
    // Enter leaves the name for the conditions.
    AdmLogKeys::Key(Qt::Key_Return);
    EXPECT_NE(AdmLogKeys::Focus(), f->edtPattern);
    EXPECT_TRUE(f->FFrame->isAncestorOf(AdmLogKeys::Focus()));
    ASSERT_TRUE(f->btnOKClick());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR WHERE FLTR_NM = 'KEYS'")), 1);
}

// The view menu's refresh in the edit state gives the pattern up: the
// patterns are read again as stored, the first row is selected and shown,
// and the screen is in the view state with the list in the focus.
TEST_F(AdmLogScreens, RefreshInTheEditStateStartsAgainOnTheStoredPatterns)
{
    const struct {
        const char* Name;
        bool New;
    } cases[] = {{"a new pattern", true}, {"a change of the second pattern", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFPROC"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFMENU"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFLTR"));
        auto f = std::make_unique<TFMQBRCFilterControl>();
        AdmLogKeys::ShowActive(f.get());
        for (const char* n : {"P1", "P2"}) {
            f->btnNewClick();
            Fill(f.get(), QString::fromLatin1(n), {1});
            ASSERT_TRUE(f->btnOKClick());
        }
        if (c.New) {
            f->btnNewClick();
        } else {
            f->SelectRow(2);
            f->btnModifyClick();
        }
        ASSERT_TRUE(f->IsEditState());
        Fill(f.get(), QStringLiteral("入力中"), {7});
        // Another workstation renamed the first pattern meanwhile.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_LOGFLTR SET FLTR_NM = 'P1改' WHERE FLTR_NM = 'P1'"));
        ASSERT_TRUE(f->mnuitmRefresh->isEnabled());
        f->mnuitmRefresh->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->IsEditState());
        EXPECT_EQ(f->sgrPattern->RowCount(), 3) << "the added row is gone";
        EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("P1改"));
        EXPECT_EQ(f->sgrPattern->Cells(0, 2), QStringLiteral("P2"));
        EXPECT_EQ(f->sgrPattern->Row(), 1);
        EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("P1改"));
        EXPECT_TRUE(f->FFrame->ProcBox(1)->Checked());
        EXPECT_FALSE(f->FFrame->ProcBox(7)->Checked());
        EXPECT_FALSE(f->btnOK->Enabled());
        EXPECT_TRUE(f->btnTb2->Enabled()) << "the view state's tool bar";
        EXPECT_EQ(AdmLogKeys::Focus(), f->sgrPattern);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 2) << "nothing of the edit was stored";
        // The list takes a selection again.
        f->sgrPattern->SetRow(2);
        QCoreApplication::processEvents();
        EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("P2"));
    }
}

// Enter and F1 in the edit state: the menu button and the two selection
// buttons are passed over, the boxes are walked with "連動データ作成" last,
// and F1 is offered everywhere but on the name.
TEST_F(AdmLogScreens, EnterAndF1JumpOverTheButtons)
{
    TFRMQBRcFilterPattern::SetMenuSelectFunc([](TStringList*, bool) {});
    auto f = std::make_unique<TFMQBRCFilterControl>();
    AdmLogKeys::ShowActive(f.get());
    TFRMQBRcFilterPattern* fr = f->FFrame;
    const auto f1Shown = [&] { return f->btnF1->isEnabled() && !f->btnF1->Caption().isEmpty(); };
    EXPECT_FALSE(f1Shown()); // the view state
    f->btnNewClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(AdmLogKeys::Focus(), f->edtPattern);
    EXPECT_FALSE(f1Shown());
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), f->edtPattern);
    AdmLogKeys::Key(Qt::Key_Return);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->cbxUserID);
    EXPECT_TRUE(f1Shown());
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), f->edtPattern);
    EXPECT_FALSE(f1Shown());

    // From "一覧から選択" to the first box and back.
    fr->rabMenuPart->SetChecked(true);
    fr->btnMenu->SetEnabled(true);
    fr->rabMenuPart->SetFocus();
    QCoreApplication::processEvents();
    AdmLogKeys::Key(Qt::Key_Return);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->ProcBox(1));
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->rabMenuPart);

    // Through the boxes to the detail edit, and back.
    const std::vector<int> walk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 18, 19, 20, 13};
    fr->ProcBox(1)->SetFocus();
    QCoreApplication::processEvents();
    for (std::size_t i = 1; i < walk.size(); ++i) {
        AdmLogKeys::Key(Qt::Key_Return);
        EXPECT_EQ(AdmLogKeys::Focus(), fr->ProcBox(walk[i])) << walk[i];
    }
    EXPECT_EQ(fr->LastProcBox(), fr->ProcBox(13));
    AdmLogKeys::Key(Qt::Key_Return);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->edtRemark);
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->ProcBox(13));
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->ProcBox(20));

    // From "ＯＫ" back to the detail edit.
    f->btnOK->SetFocus();
    QCoreApplication::processEvents();
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->edtRemark);

    // With "すべて" chosen, F1 from the first box goes to it.
    fr->rabMenuAll->SetChecked(true);
    fr->btnMenu->SetEnabled(false);
    fr->ProcBox(1)->SetFocus();
    QCoreApplication::processEvents();
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), fr->rabMenuAll);
    EXPECT_TRUE(f->IsEditState());
}

TEST_F(AdmLogScreens, FailedStoreKeepsTheInputAndStoresNothing)
{
    // The operation-log write fails (no menu row can be logged): the pattern
    // must not stay behind either.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION ADMLOG_NO_LOG 'log refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER ADMLOG_T FOR QB_LOGINFO BEFORE INSERT AS BEGIN EXCEPTION ADMLOG_NO_LOG; END"));
    auto f = OpenControl();
    f->btnNewClick();
    Fill(f.get(), QStringLiteral("P1"), {1});
    EXPECT_FALSE(f->btnOKClick());
    EXPECT_TRUE(f->IsEditState());
    EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("P1"));
    EXPECT_TRUE(Boxes.empty());
    ASSERT_EQ(PlainBoxes.size(), 1);
    EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("log refused"))) << PlainBoxes.front().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFPROC")), 0);
    EXPECT_EQ(Mgr->LogFilterCtrl()->LogFilterCnt(), 0);
}

// A failed store while a stored pattern is changed reads the list again:
// the rows point at the patterns as read again, so OK once more works on
// the stored pattern (never on one the refresh freed) and fails alike.
TEST_F(AdmLogScreens, AFailedChangeKeepsTheRowsOnThePatternsReadAgain)
{
    auto f = OpenControl();
    f->btnNewClick();
    Fill(f.get(), QStringLiteral("P1"), {1});
    ASSERT_TRUE(f->btnOKClick());
    const int ucd = f->RowFilter(1)->UCD;
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION ADMLOG_NO_LOG 'log refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER ADMLOG_T FOR QB_LOGINFO BEFORE INSERT AS BEGIN EXCEPTION ADMLOG_NO_LOG; END"));
    f->btnModifyClick();
    ASSERT_TRUE(f->IsEditState());
    f->edtPattern->SetText(QStringLiteral("P2"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(f->btnOKClick());
        EXPECT_TRUE(f->IsEditState());
        EXPECT_EQ(f->edtPattern->Text(), QStringLiteral("P2"));
        ASSERT_NE(f->RowFilter(1), nullptr);
        EXPECT_EQ(f->RowFilter(1), Mgr->LogFilterCtrl()->_GetLogFilterData(0));
        EXPECT_EQ(f->RowFilter(1)->UCD, ucd);
        EXPECT_EQ(f->RowFilter(1)->FilterName, QStringLiteral("P1"));
    }
    EXPECT_EQ(PlainBoxes.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR WHERE FLTR_NM = 'P1'")), 1);
}

// The database refusing the pattern's own write: a key violation and a row
// held by another client get their numbered messages (store and delete
// apart), any other error shows the database's text; each is traced first
// and nothing changes.
TEST_F(AdmLogScreens, ARefusedStoreOrDeleteIsTracedAndToldByItsKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetTraceLogFolder(dir.path());
    {
        auto f = OpenControl();
        f->btnNewClick();
        Fill(f.get(), QStringLiteral("D1"), {1});
        ASSERT_TRUE(f->btnOKClick());
    }
    struct Case {
        const char* Name;
        bool Delete;
        const char* Refusal; // the database's text
        int ErrorCode;       // 0: the database's text in the plain error box
    } cases[] = {
        {"store, unique key", false, "violation of PRIMARY or UNIQUE KEY constraint", 852},
        {"store, foreign key", false, "violation of FOREIGN KEY constraint", 852},
        {"store, locked", false, "lock conflict on no wait transaction", 853},
        {"store, other", false, "pattern refused", 0},
        {"delete, unique key", true, "violation of PRIMARY or UNIQUE KEY constraint", 854},
        {"delete, foreign key", true, "violation of FOREIGN KEY constraint", 854},
        {"delete, locked", true, "update conflicts with concurrent update", 855},
        {"delete, other", true, "pattern refused", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION ADMLOG_REFUSED '%1'").arg(QLatin1String(c.Refusal)));
        Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER ADMLOG_T FOR QB_LOGFLTR BEFORE %1 AS BEGIN EXCEPTION ADMLOG_REFUSED; END")
                            .arg(c.Delete ? QStringLiteral("DELETE") : QStringLiteral("INSERT")));
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        {
            auto f = OpenControl();
            Boxes.clear();
            PlainBoxes.clear();
            if (c.Delete) {
                f->SelectRow(1);
                f->btnDeleteClick();
                EXPECT_FALSE(f->IsEditState());
            } else {
                f->btnNewClick();
                Fill(f.get(), QStringLiteral("P1"), {1});
                EXPECT_FALSE(f->btnOKClick());
            }
            // The delete's question comes before the error.
            const size_t before = c.Delete ? 1 : 0;
            if (c.ErrorCode) {
                ASSERT_EQ(Boxes.size(), before + 1);
                EXPECT_EQ(Boxes.back().ErrorCode, c.ErrorCode);
                EXPECT_EQ(Boxes.back().Text, c.ErrorCode % 2 == 0 ? QStringLiteral("すでに登録されています。")
                                                                  : QStringLiteral("すでに他のクライアントで修正／削除されています。"));
                EXPECT_TRUE(PlainBoxes.isEmpty());
            } else {
                EXPECT_EQ(Boxes.size(), before);
                ASSERT_EQ(PlainBoxes.size(), 1);
                EXPECT_TRUE(PlainBoxes.front().contains(QLatin1String(c.Refusal))) << PlainBoxes.front().toStdString();
            }
            EXPECT_EQ(Mgr->LogFilterCtrl()->LogFilterCnt(), 1);
            ASSERT_NE(f->RowFilter(1), nullptr);
            EXPECT_EQ(f->RowFilter(1)->FilterName, QStringLiteral("D1"));
        }
        const QString log = TraceText(dir);
        EXPECT_EQ(log.count(QLatin1String(c.Refusal)), 1) << log.toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR WHERE FLTR_NM = 'D1'")), 1);
        Conn()->ExecSQL(QStringLiteral("DROP TRIGGER ADMLOG_T"));
        Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION ADMLOG_REFUSED"));
    }
    SetTraceLogFolder(QString());
}

// A move the database refuses is traced, told and leaves the order alone.
TEST_F(AdmLogScreens, ARefusedMoveKeepsTheOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetTraceLogFolder(dir.path());
    auto f = OpenControl();
    for (const char* name : {"A", "B"}) {
        f->btnNewClick();
        Fill(f.get(), QLatin1String(name), {1});
        ASSERT_TRUE(f->btnOKClick());
    }
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION ADMLOG_REFUSED 'move refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER ADMLOG_T FOR QB_LOGFLTR BEFORE UPDATE AS BEGIN EXCEPTION ADMLOG_REFUSED; END"));
    Boxes.clear();
    f->SelectRow(2);
    f->btnUpClick();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes.front().Text, QStringLiteral("検索パターンの順序を変更できませんでした。"));
    EXPECT_EQ(f->sgrPattern->Cells(0, 1), QStringLiteral("A"));
    EXPECT_EQ(f->sgrPattern->Cells(0, 2), QStringLiteral("B"));
    EXPECT_EQ(f->sgrPattern->Row(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT DSP_ORDER FROM QB_LOGFLTR WHERE FLTR_NM = 'B'")), 2);
    const QString log = TraceText(dir);
    EXPECT_TRUE(log.contains(QLatin1String("move refused"))) << log.toStdString();
    SetTraceLogFolder(QString());
}

TEST_F(AdmLogScreens, WithoutUpdateRightNothingCanBeChanged)
{
    Grant(false, true);
    auto f = OpenControl();
    EXPECT_FALSE(f->btnTb1->Enabled());
    f->btnNewClick();
    EXPECT_FALSE(f->IsEditState());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGFLTR")), 0);
}

TEST_F(AdmLogScreens, MenuTreeAndCopySourceDialog)
{
    const int a21 = Dm->MenuIDtoSeq(QStringLiteral("A2_1"));
    const int a2 = Dm->MenuIDtoSeq(QStringLiteral("MENU_A2"));
    TStringList list;
    list.Add(QString::number(a21));
    {
        TFMQBRCFltrSelMenu dlg(nullptr);
        dlg.Prepare(&list, true);
        // The title in the heading colour 3168521 (blue-green-red): dark green.
        EXPECT_TRUE(dlg.pnlTitle->styleSheet().contains(QStringLiteral("#095930"))) << dlg.pnlTitle->styleSheet().toStdString();
        int rowA2 = -1;
        for (int r = 0; r < dlg.sgrMenu->RowCount(); ++r)
            if (dlg.RowMenuUCD(r) == a2)
                rowA2 = r;
        ASSERT_GE(rowA2, 0);
        EXPECT_EQ(dlg.RowCheckState(rowA2), Qt::PartiallyChecked);
        // A part-ticked group is cleared by the first toggle; the second
        // ticks all its menus. OK hands back every fully ticked menu.
        dlg.ToggleRow(rowA2);
        EXPECT_EQ(dlg.RowCheckState(rowA2), Qt::Unchecked);
        dlg.ToggleRow(rowA2);
        dlg.btnOKClick();
        EXPECT_TRUE(list.ToStringList().contains(QString::number(a2)));
        EXPECT_TRUE(list.ToStringList().contains(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_6")))));
    }
    {
        // Confirm mode changes nothing.
        const QStringList before = list.ToStringList();
        TFMQBRCFltrSelMenu dlg(nullptr);
        dlg.Prepare(&list, false);
        dlg.ToggleRow(0);
        dlg.btnOKClick();
        EXPECT_EQ(list.ToStringList(), before);
    }

    TCICLogFilter a;
    a.FilterName = QStringLiteral("A");
    TCICLogFilter b;
    b.FilterName = QStringLiteral("B");
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&a));
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&b));
    TFMQBWNFilterSelectDlg sel(nullptr);
    sel.Prepare(Mgr->LogFilterCtrl());
    EXPECT_EQ(sel.cbxFilter->Items(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    sel.cbxFilter->SetItemIndex(1);
    sel.btnOKClick();
    EXPECT_EQ(sel.SelFilterUCD(), b.UCD);
}

TEST_F(AdmLogScreens, ConditionDialogFreeAndPatternMode)
{
    TCICLogFilter p;
    p.FilterName = QStringLiteral("ログインのみ");
    p.ProcChk = true;
    p.TargetProcUCDList->Add(QStringLiteral("1"));
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&p));

    TCICLogFilter filter;
    const TDateTime start = YmdHmsToDateTime(20240401, 0);
    TFMQBAPLogConf dlg(nullptr);
    dlg.Prepare(&filter, start, 0);
    EXPECT_TRUE(dlg.rabIndivisual->Checked());
    EXPECT_TRUE(dlg.rabPattern->Enabled());
    EXPECT_EQ(dlg.FFrame->idStart->Date()->SeirekiINT(), 20240401);
    // No kind: 856 and the dialog stays.
    dlg.FFrame->btnOnOffClick(dlg.FFrame->btnOFF);
    EXPECT_FALSE(dlg.btnOKClick());
    EXPECT_EQ(ErrorCodes(), QList<int>{856});
    // Pattern mode: the pattern's conditions, read-only; the period stays.
    dlg.rabPattern->SetChecked(true);
    dlg.rabModeClick();
    EXPECT_TRUE(dlg.SelJizen());
    EXPECT_TRUE(dlg.FFrame->ProcBox(1)->Checked());
    EXPECT_FALSE(dlg.FFrame->ProcBox(7)->Checked());
    EXPECT_FALSE(dlg.FFrame->ProcBox(7)->Enabled());
    dlg.FFrame->idEnd->Date()->SetSeirekiINT(20240430);
    ASSERT_TRUE(dlg.btnOKClick());
    EXPECT_EQ(dlg.Result(), 13);
    EXPECT_TRUE(filter.ProcChk);
    EXPECT_EQ(filter.TargetProcUCDList->ToStringList(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(filter.FilterName, QStringLiteral("ログインのみ"));
    EXPECT_EQ(DateToYmd(dlg.EndDt()), 20240430);
    EXPECT_EQ(TimeToHms(dlg.EndDt()), 23595900);
}

// Pattern mode with a remembered pattern name: the pattern of that name is
// selected (the first one when pattern mode is chosen with no name); a name
// no pattern has any longer (deleted or renamed) selects none and is
// forgotten, at show and when pattern mode is chosen again.
TEST_F(AdmLogScreens, ConditionDialogPatternModeSelectsTheRememberedPatternOrNone)
{
    for (const char* name : {"ログインのみ", "更新のみ"}) {
        TCICLogFilter p;
        p.FilterName = QString::fromUtf8(name);
        ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&p));
    }
    const struct {
        const char* remembered;
        bool atShow;
        int index;
        const char* name;
    } cases[] = {
        {"更新のみ", true, 1, "更新のみ"},  {"消えた", true, -1, ""}, {"更新のみ", false, 1, "更新のみ"},
        {"", false, 0, "ログインのみ"}, {"消えた", false, -1, ""},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.remembered) + (c.atShow ? " at show" : " chosen");
        TCICLogFilter filter;
        filter.FilterName = QString::fromUtf8(c.remembered);
        TFMQBAPLogConf dlg(nullptr);
        dlg.SetSelJizen(c.atShow);
        dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        if (!c.atShow) {
            ASSERT_TRUE(dlg.rabIndivisual->Checked()) << what;
            filter.FilterName = QString::fromUtf8(c.remembered);
            dlg.rabPattern->SetChecked(true);
            dlg.rabModeClick();
        }
        ASSERT_TRUE(dlg.rabPattern->Checked()) << what;
        EXPECT_EQ(dlg.cbxPattern->ItemIndex(), c.index) << what;
        EXPECT_EQ(filter.FilterName, QString::fromUtf8(c.name)) << what;
    }
}

// Each row of the menu tree paints the platform's check box in front of its
// text, vertically centred on the row colour: ticked, unticked, and the
// grey part-ticked box for a group only some of whose menus are ticked.
TEST_F(AdmLogScreens, MenuTreePaintsACheckBoxOfEachStateInFrontOfTheRows)
{
    TStringList list;
    list.Add(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_1"))));
    TFMQBRCFltrSelMenu dlg(nullptr);
    dlg.Prepare(&list, true);
    AdmLogKeys::ShowActive(&dlg);
    auto rowOf = [&](const char* Id) {
        for (int r = 0; r < dlg.sgrMenu->RowCount(); ++r)
            if (dlg.RowMenuUCD(r) == Dm->MenuIDtoSeq(QString::fromLatin1(Id)))
                return r;
        return -1;
    };
    struct Case {
        const char* Id;
        Qt::CheckState State;
    };
    const Case cases[] = {{"A2_1", Qt::Checked}, {"A2_2", Qt::Unchecked}, {"MENU_A2", Qt::PartiallyChecked}};
    const int size = GridCheckBoxSize(dlg.cbxMark);
    // The platform's box of a state on a given colour.
    auto platformBox = [&](Qt::CheckState State, const QColor& Back) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Back);
        QPainter p(&img);
        DrawGridCheckBox(&p, QRect(0, 0, size, size), State, dlg.cbxMark);
        p.end();
        return img;
    };
    dlg.sgrMenu->SetTopRow(std::max(0, rowOf("MENU_A2") - 1));
    dlg.sgrMenu->SetRow(rowOf("A2_2") + 1); // the current cell away from the rows read
    dlg.sgrMenu->repaint();
    const QImage shot = dlg.sgrMenu->grab().toImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        const int row = rowOf(c.Id);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(dlg.sgrMenu->Cells(0, row).startsWith(QStringLiteral("    "))) << "the box is painted, not written";
        const TRect cell = dlg.sgrMenu->CellRect(0, row);
        ASSERT_GT(cell.Bottom, cell.Top);
        const QPoint origin = dlg.sgrMenu->ClientOrigin();
        const QRect box(cell.Left + 3 + origin.x(), cell.Top + (cell.Bottom - cell.Top - size) / 2 + origin.y(), size, size);
        const QColor back = shot.pixelColor(cell.Right - 3 + origin.x(), (cell.Top + cell.Bottom) / 2 + origin.y());
        // The box drawn is the nearest of the three platform boxes, and
        // close to it; its pixels are the row colour nowhere else.
        int best = -1;
        int bestDiff = size * size + 1;
        for (int k = 0; k < 3; ++k) {
            const QImage ref = platformBox(cases[k].State, back);
            int diff = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    diff += shot.pixelColor(box.x() + x, box.y() + y) != ref.pixelColor(x, y) ? 1 : 0;
            if (diff < bestDiff) {
                bestDiff = diff;
                best = k;
            }
        }
        EXPECT_EQ(cases[best].State, c.State);
        EXPECT_LE(bestDiff, size * size / 10);
    }
}

// In edit mode a click toggles the row clicked; a press on one row and a
// release on another toggles neither.
TEST_F(AdmLogScreens, MenuTreeTogglesOnlyOnAPressAndAReleaseOnOneRow)
{
    TStringList list;
    TFMQBRCFltrSelMenu dlg(nullptr);
    dlg.Prepare(&list, true);
    AdmLogKeys::ShowActive(&dlg);
    int rowA = -1;
    for (int r = 0; r < dlg.sgrMenu->RowCount() && rowA < 0; ++r)
        if (dlg.RowMenuUCD(r) == Dm->MenuIDtoSeq(QStringLiteral("A2_1")))
            rowA = r;
    ASSERT_GE(rowA, 0);
    dlg.sgrMenu->SetTopRow(rowA);
    const int rowB = rowA + 1;
    auto at = [&](int Row) {
        const TRect r = dlg.sgrMenu->CellRect(0, Row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    ASSERT_EQ(dlg.RowCheckState(rowA), Qt::Unchecked);
    ASSERT_EQ(dlg.RowCheckState(rowB), Qt::Unchecked);
    QTest::mousePress(dlg.sgrMenu, Qt::LeftButton, {}, at(rowA));
    QTest::mouseRelease(dlg.sgrMenu, Qt::LeftButton, {}, at(rowB));
    EXPECT_EQ(dlg.RowCheckState(rowA), Qt::Unchecked);
    EXPECT_EQ(dlg.RowCheckState(rowB), Qt::Unchecked);
    QTest::mouseClick(dlg.sgrMenu, Qt::LeftButton, {}, at(rowB));
    EXPECT_EQ(dlg.RowCheckState(rowA), Qt::Unchecked);
    EXPECT_EQ(dlg.RowCheckState(rowB), Qt::Checked);
}

// The staff condition dialog by keys: Enter passes over "一覧" and the two
// selection buttons, F1 goes back with the same jumps and stays on the two
// mode buttons, F8 takes the conditions back, F4 searches.
// F1 does not leave the menu tree nor the copy source's list backwards;
// elsewhere it goes back one control.
TEST_F(AdmLogScreens, MenuTreeAndCopySourceF1StaysOnTheList)
{
    TStringList list;
    TFMQBRCFltrSelMenu menu(nullptr);
    menu.Prepare(&list, true);
    AdmLogKeys::ShowActive(&menu);
    menu.sgrMenu->setFocus();
    AdmLogKeys::Process();
    ASSERT_EQ(AdmLogKeys::Focus(), menu.sgrMenu);
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), menu.sgrMenu);
    menu.hide();

    TCICLogFilter a;
    a.FilterName = QStringLiteral("A");
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&a));
    TFMQBWNFilterSelectDlg sel(nullptr);
    sel.Prepare(Mgr->LogFilterCtrl());
    AdmLogKeys::ShowActive(&sel);
    sel.cbxFilter->setFocus();
    AdmLogKeys::Process();
    ASSERT_EQ(AdmLogKeys::Focus(), sel.cbxFilter);
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), sel.cbxFilter);
    AdmLogKeys::Key(Qt::Key_Return);
    EXPECT_EQ(AdmLogKeys::Focus(), sel.btnOK);
    AdmLogKeys::Key(Qt::Key_F1);
    EXPECT_EQ(AdmLogKeys::Focus(), sel.cbxFilter);
}

// The period rules, the same in the staff and the administrator dialog: the
// times take two digits only, a year before 1900 is not left, a partly
// filled time sends the focus to its first empty edit, an empty one beside
// a date is completed, and the period is not left without any date. Away
// is a control after the period.
static void CheckPeriodRules(TQBLogPeriodPanel* fr, QWidget* Away)
{
    const auto focusIn = [](QWidget* W) {
        return AdmLogKeys::Focus() == W || (W && W->isAncestorOf(AdmLogKeys::Focus()));
    };
    // Letters are not taken by a time edit.
    fr->edtEndH->setFocus();
    AdmLogKeys::Process();
    AdmLogKeys::Type(QStringLiteral("a1"));
    EXPECT_EQ(fr->edtEndH->Text(), QStringLiteral("1"));
    // A partly filled end time: leaving its panel goes to the minutes.
    Away->setFocus();
    AdmLogKeys::Process();
    EXPECT_EQ(AdmLogKeys::Focus(), fr->edtEndM);
    // Completed, the period is left.
    AdmLogKeys::Type(QStringLiteral("30"));
    fr->edtEndS->setFocus();
    AdmLogKeys::Process();
    AdmLogKeys::Type(QStringLiteral("0"));
    Away->setFocus();
    AdmLogKeys::Process();
    EXPECT_EQ(AdmLogKeys::Focus(), Away);

    // An empty end time beside an entered date becomes 23:59:59.
    for (TssEdit* e : {fr->edtEndH, fr->edtEndM, fr->edtEndS})
        e->SetText(QString());
    fr->idEnd->Date()->SetSeirekiINT(20240430);
    fr->edtEndH->setFocus();
    AdmLogKeys::Process();
    Away->setFocus();
    AdmLogKeys::Process();
    EXPECT_EQ(fr->edtEndH->Text(), QStringLiteral("23"));
    EXPECT_EQ(fr->edtEndM->Text(), QStringLiteral("59"));
    EXPECT_EQ(fr->edtEndS->Text(), QStringLiteral("59"));

    // A year before 1900 keeps the focus in the date.
    fr->idStart->Date()->SetSeirekiINT(18991231);
    fr->idStart->SetFocus();
    AdmLogKeys::Process();
    ASSERT_TRUE(focusIn(fr->idStart));
    Away->setFocus();
    AdmLogKeys::Process();
    EXPECT_TRUE(focusIn(fr->idStart));
    // Without any date the period is not left: the focus goes to the start.
    fr->idStart->Clear();
    fr->idEnd->Clear();
    for (TssEdit* e : {fr->edtStartH, fr->edtStartM, fr->edtStartS, fr->edtEndH, fr->edtEndM, fr->edtEndS})
        e->SetText(QString());
    fr->edtEndH->setFocus();
    AdmLogKeys::Process();
    Away->setFocus();
    AdmLogKeys::Process();
    EXPECT_TRUE(focusIn(fr->idStart));
}

// The staff dialog's period; read-only inputs take the panel colour.
TEST_F(AdmLogScreens, ConditionDialogPeriodRules)
{
    TCICLogFilter filter;
    TFMQBAPLogConf dlg(nullptr);
    dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
    AdmLogKeys::ShowActive(&dlg);
    TFRMQBRcFilterPattern* fr = dlg.FFrame;
    CheckPeriodRules(fr->pnlDateTime, fr->edtRemark);

    fr->ChangeFilterBtnState(false);
    for (TWinControl* c : std::initializer_list<TWinControl*>{fr->cbxUserID, fr->cbxComputerName, fr->edtRemark})
        EXPECT_EQ(c->Color(), fr->pnlCbx->Color()) << c->Name().toStdString();
    fr->ChangeFilterBtnState(true);
    for (TWinControl* c : std::initializer_list<TWinControl*>{fr->cbxUserID, fr->cbxComputerName, fr->edtRemark})
        EXPECT_EQ(c->Color(), clWindow) << c->Name().toStdString();
}

// The administrator dialog's period is the staff dialog's: date entries and
// two-digit times with the same exit rules.
TEST_F(AdmLogScreens, AdministratorConditionDialogPeriodRules)
{
    TCICLogFilter filter;
    TFMQBAPSVLogConf dlg(nullptr);
    dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
    AdmLogKeys::ShowActive(&dlg);
    EXPECT_EQ(dlg.idStart->Date()->SeirekiINT(), 20240401);
    EXPECT_EQ(dlg.edtStartH->Text(), QStringLiteral("00"));
    CheckPeriodRules(dlg.pnlDateTime, dlg.edtRemark);
    // A period with neither end is not searched.
    EXPECT_FALSE(dlg.btnOKClick());
    EXPECT_EQ(dlg.Result(), 3);
    dlg.idStart->Date()->SetSeirekiINT(20240402);
    ASSERT_TRUE(dlg.btnOKClick());
    EXPECT_EQ(dlg.StartDt(), YmdHmsToDateTime(20240402, 0));
    EXPECT_EQ(dlg.EndDt(), 0);
}

// A partly filled time does not hold the search back in either dialog: the
// focus goes to the panel's first empty edit, the missing parts count as 0,
// and an empty time beside a date is completed as usual.
TEST_F(AdmLogScreens, PartlyFilledTimesStillSearch)
{
    struct Case {
        const char* Name;
        QStringList Start; // hours, minutes, seconds typed
        QStringList End;
        int StartHms;
        int EndHms;
        TssEdit* TQBLogPeriodPanel::*Focus; // the empty edit the focus goes to
    };
    const Case cases[] = {
        {"start hour only", {"10", "", ""}, {"", "", ""}, 10000000, 23595900, &TQBLogPeriodPanel::edtStartM},
        {"start seconds missing", {"10", "30", ""}, {"", "", ""}, 10300000, 23595900, &TQBLogPeriodPanel::edtStartS},
        {"end minutes only", {"", "", ""}, {"", "45", ""}, 0, 450000, &TQBLogPeriodPanel::edtEndH},
        {"both partly: the start holds the focus", {"", "", "15"}, {"18", "", ""}, 1500, 18000000, &TQBLogPeriodPanel::edtStartH},
    };
    const auto fill = [](TQBLogPeriodPanel* P, const Case& C) {
        P->idStart->Date()->SetSeirekiINT(20240401);
        P->idEnd->Date()->SetSeirekiINT(20240430);
        TssEdit* const edits[] = {P->edtStartH, P->edtStartM, P->edtStartS, P->edtEndH, P->edtEndM, P->edtEndS};
        for (int i = 0; i < 3; ++i) {
            edits[i]->SetText(C.Start.at(i));
            edits[i + 3]->SetText(C.End.at(i));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TCICLogFilter filter;
            TFMQBAPLogConf dlg(nullptr);
            dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
            AdmLogKeys::ShowActive(&dlg);
            TQBLogPeriodPanel* p = dlg.FFrame->pnlDateTime;
            fill(p, c);
            EXPECT_TRUE(dlg.FFrame->DatePnlInputCheck());
            EXPECT_EQ(AdmLogKeys::Focus(), p->*c.Focus);
            ASSERT_TRUE(dlg.btnOKClick());
            EXPECT_EQ(dlg.Result(), 13);
            EXPECT_EQ(dlg.StartDt(), YmdHmsToDateTime(20240401, c.StartHms));
            EXPECT_EQ(dlg.EndDt(), YmdHmsToDateTime(20240430, c.EndHms));
        }
        {
            TCICLogFilter filter;
            TFMQBAPSVLogConf dlg(nullptr);
            dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
            AdmLogKeys::ShowActive(&dlg);
            fill(dlg.pnlDateTime, c);
            ASSERT_TRUE(dlg.btnOKClick());
            EXPECT_EQ(dlg.Result(), 13);
            EXPECT_EQ(dlg.StartDt(), YmdHmsToDateTime(20240401, c.StartHms));
            EXPECT_EQ(dlg.EndDt(), YmdHmsToDateTime(20240430, c.EndHms));
        }
    }
}

TEST_F(AdmLogScreens, ConditionDialogKeys)
{
    TFRMQBRcFilterPattern::SetMenuSelectFunc([](TStringList*, bool) {});
    TCICLogFilter filter;
    TFMQBAPLogConf dlg(nullptr);
    dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
    AdmLogKeys::ShowActive(&dlg);
    TFRMQBRcFilterPattern* fr = dlg.FFrame;
    fr->rabMenuPart->SetChecked(true);
    fr->btnMenu->SetEnabled(true);
    const struct {
        QWidget* From;
        int Key;
        QWidget* To;
    } cases[] = {
        {fr->rabMenuPart, Qt::Key_Return, fr->FirstProcBox()},
        {fr->FirstProcBox(), Qt::Key_F1, fr->rabMenuPart},
        {fr->LastProcBox(), Qt::Key_Return, fr->edtRemark},
        {fr->edtRemark, Qt::Key_F1, fr->LastProcBox()},
        {dlg.rabIndivisual, Qt::Key_F1, dlg.rabIndivisual},
    };
    for (const auto& c : cases) {
        c.From->setFocus();
        AdmLogKeys::Process();
        ASSERT_EQ(AdmLogKeys::Focus(), c.From) << c.From->objectName().toStdString();
        AdmLogKeys::Key(c.Key);
        EXPECT_EQ(AdmLogKeys::Focus(), c.To) << c.From->objectName().toStdString() << " -> "
                                              << (AdmLogKeys::Focus() ? AdmLogKeys::Focus()->objectName().toStdString() : "none");
    }
    // F8: the conditions of a free search are taken back at once.
    fr->ProcBox(7)->SetChecked(false);
    fr->edtRemark->setFocus();
    AdmLogKeys::Key(Qt::Key_F8);
    EXPECT_TRUE(fr->ProcBox(7)->Checked());
    // F4: the search.
    AdmLogKeys::Key(Qt::Key_F4);
    EXPECT_EQ(dlg.Result(), 13);
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    // F10 and Esc close with 3.
    for (int key : {int(Qt::Key_F10), int(Qt::Key_Escape)}) {
        TFMQBAPLogConf again(nullptr);
        again.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        AdmLogKeys::ShowActive(&again);
        again.FFrame->edtRemark->setFocus();
        AdmLogKeys::Key(key);
        EXPECT_EQ(again.Result(), 3) << key;
        EXPECT_EQ(again.ModalResult(), mrCancel) << key;
    }
}

// Enter and F1 pass over "一覧", "全選択" and "全解除" in both modes: from
// the chosen menu button in a free search and in a pattern with chosen menus
// (whose boxes are only read, while "一覧" still shows the menus).
TEST_F(AdmLogScreens, ConditionDialogKeysPassOverTheListAndSelectionButtons)
{
    TFRMQBRcFilterPattern::SetMenuSelectFunc([](TStringList*, bool) {});
    TCICLogFilter p;
    p.FilterName = QStringLiteral("売上のみ");
    p.MenuChk = true;
    p.TargetMenuUCDList->Add(QString::number(Dm->MenuIDtoSeq(QStringLiteral("A2_1"))));
    ASSERT_TRUE(Mgr->LogFilterCtrl()->UpsertLogFilterData(&p));
    for (const bool pattern : {false, true}) {
        TCICLogFilter filter;
        TFMQBAPLogConf dlg(nullptr);
        dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        AdmLogKeys::ShowActive(&dlg);
        if (pattern) {
            dlg.rabPattern->SetChecked(true);
            dlg.rabModeClick();
        }
        TFRMQBRcFilterPattern* fr = dlg.FFrame;
        ASSERT_EQ(fr->rabMenuPart->Checked(), pattern);
        ASSERT_EQ(fr->btnMenu->Enabled(), pattern);
        QWidget* const chosen = pattern ? static_cast<QWidget*>(fr->rabMenuPart) : static_cast<QWidget*>(fr->rabMenuAll);
        // In a pattern the boxes and the detail are only read: the next field
        // is the search button.
        QWidget* const next = pattern ? static_cast<QWidget*>(dlg.btnOK) : static_cast<QWidget*>(fr->FirstProcBox());
        const struct {
            const char* Road;
            QWidget* From;
            int Key;
            QWidget* To;
        } cases[] = {
            {"Enter from the chosen menu button", chosen, Qt::Key_Return, next},
            {"F1 back to it", next, Qt::Key_F1, chosen},
        };
        for (const auto& c : cases) {
            const std::string what = std::string(pattern ? "pattern: " : "free: ") + c.Road;
            c.From->setFocus();
            AdmLogKeys::Process();
            ASSERT_EQ(AdmLogKeys::Focus(), c.From) << what;
            AdmLogKeys::Key(c.Key);
            EXPECT_EQ(AdmLogKeys::Focus(), c.To) << what;
        }
        // No search ran.
        EXPECT_EQ(dlg.Result(), 3) << pattern;
    }
}

// The administrator condition dialog by keys: Enter and F1 pass over
// "全選択" and "全解除", F1 stays on the start date, F8 takes the
// conditions back, F4 searches; F10 and Esc close it with 3.
TEST_F(AdmLogScreens, AdministratorConditionDialogKeys)
{
    TCICLogFilter filter;
    {
        TFMQBAPSVLogConf dlg(nullptr);
        dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        AdmLogKeys::ShowActive(&dlg);
        TssCheckBox* first = dlg.ProcBox(1);
        const struct {
            QWidget* From;
            int Key;
            QWidget* To;
        } cases[] = {
            {dlg.cbxCD, Qt::Key_Return, first},
            {first, Qt::Key_F1, dlg.cbxCD},
        };
        for (const auto& c : cases) {
            c.From->setFocus();
            AdmLogKeys::Process();
            ASSERT_EQ(AdmLogKeys::Focus(), c.From) << c.From->objectName().toStdString();
            AdmLogKeys::Key(c.Key);
            EXPECT_EQ(AdmLogKeys::Focus(), c.To) << c.From->objectName().toStdString() << " -> "
                                                  << (AdmLogKeys::Focus() ? AdmLogKeys::Focus()->objectName().toStdString() : "none");
        }
        // F1 does not leave the start date.
        dlg.idStart->SetFocus();
        AdmLogKeys::Process();
        QWidget* const start = AdmLogKeys::Focus();
        ASSERT_TRUE(start && dlg.idStart->isAncestorOf(start));
        AdmLogKeys::Key(Qt::Key_F1);
        EXPECT_EQ(AdmLogKeys::Focus(), start);
        dlg.ProcBox(4)->SetChecked(false);
        dlg.edtRemark->setFocus();
        AdmLogKeys::Key(Qt::Key_F8);
        EXPECT_TRUE(dlg.ProcBox(4)->Checked());
        AdmLogKeys::Key(Qt::Key_F4);
        EXPECT_EQ(dlg.Result(), 13);
        EXPECT_EQ(dlg.ModalResult(), mrOk);
    }
    for (int key : {int(Qt::Key_F10), int(Qt::Key_Escape)}) {
        TFMQBAPSVLogConf dlg(nullptr);
        dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        AdmLogKeys::ShowActive(&dlg);
        dlg.edtRemark->setFocus();
        AdmLogKeys::Key(key);
        EXPECT_EQ(dlg.Result(), 3) << key;
        EXPECT_EQ(dlg.ModalResult(), mrCancel) << key;
    }
}

TEST_F(AdmLogScreens, FrameBlankUserAndTrimmedNote)
{
    auto f = OpenControl();
    f->btnNewClick();
    TCICLogFilter filter;
    f->FFrame->cbxUserID->SetText(QStringLiteral("(空白)"));
    f->FFrame->edtRemark->SetText(QStringLiteral(" 　伝票　"));
    f->FFrame->UpdateFilter(&filter);
    // "(空白)" is a user condition with an empty value (it matches nothing).
    EXPECT_TRUE(filter.UserIDChk);
    EXPECT_TRUE(filter.TargetUserID.isEmpty());
    EXPECT_FALSE(filter.ProcChk);
    EXPECT_EQ(filter.TargetNote, QStringLiteral("伝票"));
    f->FFrame->ClearControls();
    f->FFrame->DispFilter(&filter, false);
    EXPECT_EQ(f->FFrame->cbxUserID->Text(), QStringLiteral("(空白)"));
}

TEST_F(AdmLogScreens, AdministratorConditionDialogKeepsTheCompanyCondition)
{
    TCICLogFilter filter;
    filter.Tag = -1;
    TFMQBAPSVLogConf dlg(nullptr);
    dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
    // "(空白)" (lines without company) comes back selected.
    EXPECT_EQ(dlg.cbxCD->Text(), QStringLiteral("(空白)"));
    EXPECT_TRUE(dlg.ProcBox(13)->Checked());
    dlg.btnOff->Click();
    EXPECT_FALSE(dlg.btnOKClick());
    EXPECT_EQ(ErrorCodes(), QList<int>{856});
    dlg.ProcBox(4)->SetChecked(true);
    dlg.cbxUserID->SetText(QStringLiteral("(空白)"));
    dlg.edtRemark->SetText(QStringLiteral("　abc "));
    ASSERT_TRUE(dlg.btnOKClick());
    EXPECT_EQ(filter.Tag, -1);
    EXPECT_TRUE(filter.UserIDChk);
    EXPECT_TRUE(filter.TargetUserID.isEmpty()) << filter.TargetUserID.toStdString();
    EXPECT_TRUE(filter.ProcChk);
    EXPECT_EQ(filter.TargetProcUCDList->ToStringList(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(filter.TargetNote, QStringLiteral("abc"));
    // "条件取消": every condition off again, the company condition "all".
    dlg.btnRevokeClick();
    EXPECT_EQ(filter.Tag, -100);
    EXPECT_FALSE(filter.ProcChk);
    EXPECT_FALSE(filter.UserIDChk);
    EXPECT_FALSE(filter.NoteChk);
}

// A user condition the user log does not list ("(空白)" or a typed ID)
// comes back first in the list, before the empty entry, and selected.
TEST_F(AdmLogScreens, AdministratorConditionDialogListsAnUnlistedUserFirst)
{
    const struct {
        const char* target;
        const char* shown;
    } cases[] = {{"", "(空白)"}, {"ZZZ", "ZZZ"}};
    for (const auto& c : cases) {
        TCICLogFilter filter;
        filter.UserIDChk = true;
        filter.TargetUserID = QString::fromUtf8(c.target);
        TFMQBAPSVLogConf dlg(nullptr);
        dlg.Prepare(&filter, YmdHmsToDateTime(20240401, 0), 0);
        ASSERT_FALSE(dlg.cbxUserID->Items().isEmpty()) << c.shown;
        EXPECT_EQ(dlg.cbxUserID->Items().first(), QString::fromUtf8(c.shown));
        EXPECT_EQ(dlg.cbxUserID->Items().count(QString()), 1) << c.shown;
        EXPECT_EQ(dlg.cbxUserID->ItemIndex(), 0) << c.shown;
        EXPECT_EQ(dlg.cbxUserID->Text(), QString::fromUtf8(c.shown));
    }
}

// ---- the viewer ------------------------------------------------------------------------

class AdmLogViewer : public AdmLogScreens {
protected:
    void SetUp() override
    {
        AdmLogScreens::SetUp();
        if (HasFatalFailure())
            return;
        // 40 records over the last days: users U0..U3, kinds 1 and 7.
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 40; ++i) {
            const QDate d = today.addDays(-(i / 8) - 1);
            const int ymd = d.year() * 10000 + d.month() * 100 + d.day();
            const TDateTime at = YmdHmsToDateTime(ymd, (8 + i % 8) * 1000000 + i * 100);
            ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("U%1").arg(i % 4), Dm->MenuIDtoSeq(QStringLiteral("A2_1")), i % 2 ? 7 : 1,
                                      QStringLiteral("note %1").arg(i, 2, 10, QLatin1Char('0')), at, 0));
        }
        // One record too old for the period.
        const QDate old = today.addMonths(-2);
        ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("OLD"), 0, 1, QString(),
                                  YmdHmsToDateTime(old.year() * 10000 + old.month() * 100 + old.day(), 0), 0));
    }
    std::unique_ptr<TFMQBCFLogConf> OpenViewer()
    {
        auto v = std::make_unique<TFMQBCFLogConf>();
        v->Prepare(false);
        v->resize(1024, 740);
        v->Show();
        QCoreApplication::processEvents();
        return v;
    }
    static QString Cell(TFMQBCFLogConf* V, int Col, int GridRow) { return V->Frame()->Grid()->Cells(Col, GridRow); }
};

TEST_F(AdmLogViewer, ListsThePeriodNewestFirstAndSortsByTitleClicks)
{
    auto v = OpenViewer();
    EXPECT_EQ(v->Frame()->DataCount(), 40);
    EXPECT_EQ(v->pnlFiltered->Caption(), QStringLiteral("全件出力"));
    EXPECT_EQ(v->pnlDispOrder->Caption(), QStringLiteral("日時降順"));
    EXPECT_EQ(Cell(v.get(), 0, 0), QStringLiteral("日時▼"));
    // Newest first: the last record of yesterday (i = 7, 15:00:07).
    EXPECT_EQ(Cell(v.get(), 5, 1), QStringLiteral("note 07"));
    EXPECT_TRUE(Cell(v.get(), 0, 1).endsWith(QStringLiteral(" 15:00:07")));
    EXPECT_EQ(Cell(v.get(), 4, 1), QStringLiteral("入力・更新"));
    EXPECT_EQ(Cell(v.get(), 3, 1), QStringLiteral("11 掛売上げ"));
    // Month and day padded with a blank, never a zero.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/[ 1]\\d/[ 1-3]\\d \\d\\d:\\d\\d:\\d\\d$")).match(Cell(v.get(), 0, 1)).hasMatch());

    v->LogTitleClick(1);
    EXPECT_EQ(v->SortKey(), ldoUserIDAsc);
    EXPECT_EQ(v->pnlDispOrder->Caption(), QStringLiteral("ﾕｰｻﾞID昇順"));
    EXPECT_EQ(Cell(v.get(), 1, 0), QStringLiteral("ﾕｰｻﾞID▲"));
    EXPECT_EQ(Cell(v.get(), 1, 1), QStringLiteral("U0"));
    v->LogTitleClick(1);
    EXPECT_EQ(v->SortKey(), ldoUserIDDsc);
    EXPECT_EQ(Cell(v.get(), 1, 1), QStringLiteral("U3"));
    // The first click on the date sorts it ascending.
    v->LogTitleClick(0);
    EXPECT_EQ(v->SortKey(), ldoLogDtAsc);
    EXPECT_EQ(Cell(v.get(), 5, 1), QStringLiteral("note 32"));
}

TEST_F(AdmLogViewer, PagesWithF2F3WithinTheScrollRange)
{
    auto v = OpenViewer();
    TFRMQBCFLogConfFrm* fr = v->Frame();
    const int V = fr->VisibleLines();
    ASSERT_GT(V, 2);
    ASSERT_LT(V, 40);
    // The grid holds the visible rows only.
    EXPECT_EQ(fr->Grid()->RowCount(), V + 1);
    EXPECT_EQ(fr->sbarDisp->maximum(), 40 - V);
    fr->GridF2F3(113);
    EXPECT_EQ(fr->Position(), 0);
    fr->GridF2F3(114);
    EXPECT_EQ(fr->Position(), std::min(V - 1, 40 - V));
    EXPECT_EQ(Cell(v.get(), 5, 1), v->LineText(fr->Position(), 5));
    for (int i = 0; i < 10; ++i)
        fr->GridF2F3(114);
    EXPECT_EQ(fr->Position(), 40 - V);
    EXPECT_EQ(Cell(v.get(), 5, V), v->LineText(39, 5));
    v->btnF2->Click();
    EXPECT_EQ(fr->Position(), 40 - V - (V - 1) < 0 ? 0 : 40 - V - (V - 1));
}

// A title's edge dragged in the header widens or narrows its column and
// leaves the order as it was; a click inside a title still sorts.
TEST_F(AdmLogViewer, ATitlesEdgeSizesItsColumnWithoutSorting)
{
    auto v = OpenViewer();
    AdmLogKeys::ShowActive(v.get());
    TssStringGrid* g = v->Frame()->Grid();
    const QPoint o = g->ClientOrigin();
    auto send = [&](QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons) {
        QMouseEvent e(Type, QPointF(P + o), g->mapToGlobal(QPointF(P + o)), Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(g, &e);
    };
    auto drag = [&](QPoint From, QPoint To) {
        send(QEvent::MouseButtonPress, From, Qt::LeftButton);
        send(QEvent::MouseMove, To, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, To, Qt::NoButton);
        QCoreApplication::processEvents();
    };
    auto edge = [&](int Col) {
        const TRect r = g->CellRect(Col, 0);
        return QPoint(r.Right + g->GridLineWidth() / 2, (r.Top + r.Bottom) / 2);
    };
    const struct {
        const char* Why;
        int Col;
        int By;
    } drags[] = {
        {"ﾕｰｻﾞID wider", 1, 40},
        {"日時 narrower", 0, -30},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.Why);
        const int w = g->ColWidths(d.Col);
        drag(edge(d.Col), edge(d.Col) + QPoint(d.By, 0));
        EXPECT_EQ(g->ColWidths(d.Col), w + d.By);
        EXPECT_EQ(v->SortKey(), ldoLogDtDsc) << "no title click";
        EXPECT_EQ(Cell(v.get(), 0, 0), QStringLiteral("日時▼"));
    }
    const TRect t = g->CellRect(1, 0);
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint((t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2) + o);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->SortKey(), ldoUserIDAsc);
    EXPECT_EQ(g->ColWidths(1), 105 + 40) << "kept over the new order";
}

// The wheel moves the current row inside the rows shown and scrolls the
// lines by one once the row would leave them, as Up and Down do.
TEST_F(AdmLogViewer, TheWheelScrollsAtTheEdgesOfTheRowsShown)
{
    auto v = OpenViewer();
    TFRMQBCFLogConfFrm* fr = v->Frame();
    TssStringGrid* g = fr->Grid();
    const int V = fr->VisibleLines();
    ASSERT_GT(V, 2);
    g->SetRow(1);
    ASSERT_EQ(fr->Position(), 0);
    const int down = -120;
    for (int i = 1; i < V; ++i)
        g->DoMouseWheel(TShiftState(), down, TPoint{10, 40});
    EXPECT_EQ(g->Row(), V);
    EXPECT_EQ(fr->Position(), 0);
    g->DoMouseWheel(TShiftState(), down, TPoint{10, 40});
    g->DoMouseWheel(TShiftState(), down, TPoint{10, 40});
    EXPECT_EQ(g->Row(), V);
    EXPECT_EQ(fr->Position(), 2);
    EXPECT_EQ(Cell(v.get(), 5, 1), v->LineText(2, 5));
    for (int i = 1; i < V; ++i)
        g->DoMouseWheel(TShiftState(), 120, TPoint{10, 40});
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(fr->Position(), 2);
    g->DoMouseWheel(TShiftState(), 120, TPoint{10, 40});
    EXPECT_EQ(fr->Position(), 1);
    EXPECT_EQ(g->Row(), 1);
}

// Every cell has a light line along its bottom (CCCCCC) and its right edge
// (E2E2E2); on the title row the raised edges of the fixed cells are drawn
// over them afterwards.
TEST_F(AdmLogViewer, CellsHaveLightLinesAtTheirBottomAndRight)
{
    auto v = OpenViewer();
    TssStringGrid* g = v->Frame()->Grid();
    const QImage image = g->grab().toImage();
    const QPoint o = g->ClientOrigin();
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        const TRect r = g->CellRect(1, row);
        const int midX = (r.Left + r.Right) / 2 + o.x();
        const int midY = (r.Top + r.Bottom) / 2 + o.y();
        EXPECT_EQ(QColor(image.pixel(midX, r.Bottom - 1 + o.y())).name(), QStringLiteral("#cccccc"));
        EXPECT_EQ(QColor(image.pixel(r.Right - 1 + o.x(), midY)).name(), QStringLiteral("#e2e2e2"));
    }
}

TEST_F(AdmLogViewer, SearchByConditionsAndByPattern)
{
    auto v = OpenViewer();
    TFMQBCFLogConf::SetConditionFunc([](bool, TCICLogFilter* F, TDateTime&, TDateTime&, bool& Sel) {
        F->UserIDChk = true;
        F->TargetUserID = QStringLiteral("U1");
        F->ProcChk = true;
        F->TargetProcUCDList->Add(QStringLiteral("7"));
        Sel = false;
        return 13;
    });
    v->LogTitleClick(2);
    v->btnSearchClick();
    EXPECT_EQ(v->SortKey(), ldoLogDtDsc);
    EXPECT_EQ(v->pnlFiltered->Caption(), QStringLiteral("一部出力"));
    EXPECT_EQ(v->Frame()->DataCount(), 10);
    for (int i = 0; i < v->Frame()->DataCount(); ++i) {
        EXPECT_EQ(v->LineText(i, 1), QStringLiteral("U1"));
        EXPECT_EQ(v->LineText(i, 4), QStringLiteral("入力・更新"));
    }
    // Every kind ticked and no other condition is "全件出力" again.
    TFMQBCFLogConf::SetConditionFunc([](bool, TCICLogFilter* F, TDateTime& S, TDateTime&, bool&) {
        F->ClearData();
        S = 0;
        return 13;
    });
    v->btnSearchClick();
    EXPECT_EQ(v->pnlFiltered->Caption(), QStringLiteral("全件出力"));
    EXPECT_EQ(v->Frame()->DataCount(), 41);
    // A cancelled search changes nothing.
    TFMQBCFLogConf::SetConditionFunc([](bool, TCICLogFilter* F, TDateTime&, TDateTime&, bool&) {
        F->UserIDChk = true;
        F->TargetUserID = QStringLiteral("none");
        return 3;
    });
    v->btnSearchClick();
    EXPECT_EQ(v->Frame()->DataCount(), 41);
}

TEST_F(AdmLogViewer, ExportWritesEveryFilteredLineAndNeedsTheOutputRight)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    SetExportFileDialogFunc([path](const QString&, const QString&, QString& FileName) {
        FileName = path;
        return true;
    });
    auto v = OpenViewer();
    ASSERT_TRUE(v->btnTb5->isVisible());
    ASSERT_TRUE(v->btnExportClick());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringDecoder dec("windows-31j");
    const QStringList lines = QString(dec(file.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 41);
    EXPECT_EQ(lines.at(0), QStringLiteral("日時\tﾕｰｻﾞID\tｺﾝﾋﾟｭｰﾀ名\tメニュー名\t処理区分\t詳細情報"));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("\tU3\tPC01\t11 掛売上げ\t入力・更新\tnote 07")));

    // Without the output right the button is not offered and nothing is
    // written.
    Grant(true, false);
    auto w = OpenViewer();
    EXPECT_FALSE(w->btnTb5->isVisible());
    QFile::remove(path);
    EXPECT_FALSE(w->btnExportClick());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(AdmLogViewer, RefreshDropsThePeriodEndAndAnEmptyListExportsTheHeader)
{
    auto v = OpenViewer();
    // A search that ends yesterday morning, then a new record today.
    TFMQBCFLogConf::SetConditionFunc([](bool, TCICLogFilter*, TDateTime& S, TDateTime& E, bool&) {
        const QDate d = QDate::currentDate().addDays(-1);
        S = YmdHmsToDateTime(d.year() * 10000 + d.month() * 100 + d.day(), 0);
        E = YmdHmsToDateTime(d.year() * 10000 + d.month() * 100 + d.day(), 8595900);
        return 13;
    });
    v->btnSearchClick();
    // Only yesterday's 08:00:00 record lies before 08:59:59.
    EXPECT_EQ(v->Frame()->DataCount(), 1);
    EXPECT_NE(v->EndDt(), 0);
    const QDate t = QDate::currentDate();
    ASSERT_TRUE(Mgr->WriteLog(QStringLiteral("NEW"), 0, 3, QString(), YmdHmsToDateTime(t.year() * 10000 + t.month() * 100 + t.day(), 0), 0));
    v->mnuitmRefreshClick(nullptr);
    EXPECT_EQ(v->EndDt(), 0);
    EXPECT_EQ(v->LineText(0, 1), QStringLiteral("NEW"));

    // No line: empty list, scroll bar off, the file holds the header only.
    TFMQBCFLogConf::SetConditionFunc([](bool, TCICLogFilter* F, TDateTime&, TDateTime&, bool&) {
        F->UserIDChk = true;
        F->TargetUserID = QStringLiteral("nobody");
        return 13;
    });
    v->btnSearchClick();
    EXPECT_EQ(v->Frame()->DataCount(), 0);
    EXPECT_FALSE(v->Frame()->sbarDisp->isEnabled());
    EXPECT_TRUE(Cell(v.get(), 0, 1).isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.txt"));
    SetExportFileDialogFunc([path](const QString&, const QString&, QString& FileName) {
        FileName = path;
        return true;
    });
    ASSERT_TRUE(v->btnExportClick());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 1);
}

// Tool button 10 opens the manual (also by Ctrl+F10) for the staff; the
// administrator's viewer has no manual, so the button is empty and dead.
TEST_F(AdmLogViewer, TheManualButtonStaysOnlyForTheStaff)
{
    // The administrator's log tables, here those of the company database.
    Dm->SetDBCom(Conn());
    int opened = 0;
    TFMWGPR_011::SetManualFunc([&](const QString&) { ++opened; });
    for (const bool admin : {false, true}) {
        opened = 0;
        TFMQBCFLogConf v;
        v.Prepare(admin);
        v.resize(1024, 740);
        AdmLogKeys::ShowActive(&v);
        EXPECT_EQ(v.btnTb10->Caption(), admin ? QString() : QStringLiteral("虎の巻")) << admin;
        EXPECT_EQ(v.btnTb10->Enabled(), !admin) << admin;
        EXPECT_EQ(v.btnTb2->Caption(), QStringLiteral("条件検索")) << admin;
        AdmLogKeys::Key(Qt::Key_F10, Qt::ControlModifier);
        EXPECT_EQ(opened, admin ? 0 : 1) << admin;
    }
    TFMWGPR_011::SetManualFunc(nullptr);
}

TEST_F(AdmLogViewer, LookAsAUser)
{
    // The pictures go to a fresh folder, or to QB_TEST_SHOT_DIR when a
    // person wants to look at them.
    QTemporaryDir tmp;
    const QString dir = qEnvironmentVariableIsSet("QB_TEST_SHOT_DIR") ? qEnvironmentVariable("QB_TEST_SHOT_DIR") : tmp.path();
    auto v = OpenViewer();
    v->LogTitleClick(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->grab().toImage().save(dir + QStringLiteral("/admlog_viewer.png")));
    auto f = OpenControl();
    f->btnNewClick();
    Fill(f.get(), QStringLiteral("月次更新の確認"), {9}, QStringLiteral("U1"));
    ASSERT_TRUE(f->btnOKClick());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->grab().toImage().save(dir + QStringLiteral("/admlog_patterns.png")));
}
