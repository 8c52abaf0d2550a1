// The trade import's controller and screen, offscreen: what opens from the
// menu and from the start-up check, the folder lock between workstations,
// storing all with a failure in the middle and a second F4 that finishes.
#include "TradeImportFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssFileDialog.h"
#include "controls/ssStringGrid.h"
#include "links/QBCFImpTrade.h"
#include "links/QBMCImpTrade.h"
#include "links/QBWNImpoertTrdCSV.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBMCSLIPDISP.h"
#include "platform/win/Drives.h"
#include "controls/ssEditBase.h"
#include "support/KeyCaps.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

struct TrdTyping : WidgetFixture {
    static void Text(const QString& T) { Type(T); }
    static void Press(int K)
    {
        FlushScreenEvents();
        Key(K);
        FlushScreenEvents();
    }
};

void trdKey(int K)
{
    TrdTyping::Press(K);
}

// Acts on the modal window of class T once the code under test has opened
// it, closing it when User left it open.
template <class T>
void WhenModal(QObject* Context, std::function<void(T*)> User)
{
    PollUntil(Context, [User] {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return false;
        FlushScreenEvents();
        User(w);
        if (w->isVisible())
            w->Close();
        return true;
    });
}

} // namespace

class TradeImportScreens : public TradeImportDb {
protected:
    void SetUp() override
    {
        TradeImportDb::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBMCImpTrade::SetNoticeFunc([this](const TCount_Rec& R) {
            Notices << R.CntTotal;
            return 13;
        });
        TFMQBMCImpTrade::SetScreenFunc([this](TDMQBImpTrade* D, const QString&) {
            Screens << D->GetFileCount();
            return 0;
        });
        FOldUpdate = TLK_EXEINFO.UpdateMenuIdList;
        TLK_EXEINFO.UpdateMenuIdList = &FUpdate;
        FUpdate.Add(QStringLiteral("I7_2"));
        FOldUse = TLK_EXEINFO.UseMenuIdList;
        TLK_EXEINFO.UseMenuIdList = &FUse;
        FUse.Add(QStringLiteral("I7_2"));
        FUse.Add(QStringLiteral("Z1_4"));
    }
    void TearDown() override
    {
        TFMQBMCImpTrade::SetNoticeFunc({});
        TFMQBMCImpTrade::SetScreenFunc({});
        TLK_EXEINFO.UpdateMenuIdList = FOldUpdate;
        TLK_EXEINFO.UseMenuIdList = FOldUse;
        TradeImportDb::TearDown();
    }
    std::unique_ptr<TFMQBCFImpTrade> OpenScreen()
    {
        auto f = std::make_unique<TFMQBCFImpTrade>(nullptr);
        f->SetMenuString(QStringLiteral("I7_2"));
        DM->MakeFileList();
        f->DMIMPTRADE = DM.get();
        f->FirstActivate();
        return f;
    }
    QString BoxText(int i) const { return i < int(Boxes.size()) ? Boxes[i].Text : QString(); }
    // The settings window of the menu on the fixture's module: Run opens it
    // (Execute_CF or Execute_IP), User acts once it is shown.
    void RunSettings(const std::function<void(TFMQBWNImpoertTrdCSV&)>& User,
                     const std::function<void(TFMQBWNImpoertTrdCSV&)>& Run)
    {
        TFMQBWNImpoertTrdCSV w(nullptr);
        w.SetMenuString(QStringLiteral("I7_2"));
        w.DMIMPTRADE = DM.get();
        RunModal(&w, [&] { User(w); }, [&] { Run(w); });
    }
    QList<int> Notices, Screens;
    TStringList FUpdate, FUse;
    TStringList* FOldUpdate = nullptr;
    TStringList* FOldUse = nullptr;
};

// The notice window: centred, its table headed in dark green with white
// captions.
TEST_F(TradeImportScreens, TheNoticeTableHasADarkGreenHeading)
{
    TFMQBWNImpTrade w(nullptr);
    EXPECT_EQ(w.Position, TPosition::poScreenCenter);
    EXPECT_EQ(w.sgrKind->RowColor(0), TColor(0x305909));
    EXPECT_EQ(w.sgrKind->RowFont(0).Color(), clWhite);
    EXPECT_NE(w.sgrKind->RowColor(1), TColor(0x305909));
}

// The list: headings centred, the date centred, the slip total and the
// error line right-aligned, the texts left; a moved column keeps its own.
TEST_F(TradeImportScreens, TheListColumnsKeepTheirAlignment)
{
    auto f = OpenScreen();
    const TAlignment want[] = {TAlignment::taLeftJustify, TAlignment::taCenter,       TAlignment::taLeftJustify,
                               TAlignment::taLeftJustify, TAlignment::taLeftJustify,  TAlignment::taRightJustify,
                               TAlignment::taLeftJustify, TAlignment::taLeftJustify,  TAlignment::taRightJustify};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(f->sgrSlip->FixedColAlignment(c), TAlignment::taCenter) << c;
        EXPECT_EQ(f->sgrSlip->ColAlignment(c), want[c]) << c;
    }
    f->sgrSlip->MoveColumn(5, 0);
    EXPECT_EQ(f->sgrSlip->ColAlignment(0), TAlignment::taRightJustify) << "the total moved first";
    EXPECT_EQ(f->sgrSlip->ColAlignment(1), TAlignment::taLeftJustify);
    EXPECT_EQ(f->sgrSlip->ColAlignment(2), TAlignment::taCenter);
}

TEST_F(TradeImportScreens, ControllerOpensWhatTheCallAsks)
{
    {
        // Menu call on a folder without files: the screen opens anyway.
        TFMQBMCImpTrade c(nullptr);
        c.Execute(false, QStringLiteral("btnI7_2"));
        EXPECT_EQ(Screens, QList<int>{0});
        // Start-up check: nothing.
        TFMQBMCImpTrade d(nullptr);
        d.Execute(true, QStringLiteral("btnI7_2"));
        EXPECT_EQ(Screens.size(), 1);
    }
    // Two files: the notice counts their slips, then the screen opens.
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    Write(QStringLiteral("b.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n"));
    {
        TFMQBMCImpTrade c(nullptr);
        c.Execute(true, QStringLiteral("btnI7_2"));
    }
    EXPECT_EQ(Notices, QList<int>{3});
    EXPECT_EQ(Screens.last(), 2);
    // No folder set: 194 at start-up, nothing more.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PCINFO"));
    Boxes.clear();
    {
        TFMQBMCImpTrade c(nullptr);
        c.Execute(true, QStringLiteral("btnI7_2"));
    }
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 194);
    EXPECT_EQ(Screens.size(), 2);
}

TEST_F(TradeImportScreens, SecondWorkstationIsToldTheHolder)
{
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    auto first = OpenScreen();
    ASSERT_TRUE(first->FIniFile != nullptr);
    TLK_EXEINFO.UserID = QStringLiteral("user2");
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC-B"));
    Boxes.clear();
    Answers.push_back(dmrOk);
    auto second = std::make_unique<TFMQBCFImpTrade>(nullptr);
    EXPECT_FALSE(second->TakeLock(Folder));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 131);
    EXPECT_TRUE(BoxText(0).contains(QStringLiteral("user1"))) << BoxText(0).toStdString();
    EXPECT_TRUE(BoxText(0).contains(QStringLiteral("PC-A")));
    first.reset();
    EXPECT_TRUE(second->TakeLock(Folder));
}

// A posting that fails at the second of three slips: the first stays
// stored and marked, the files stay; the next F4 stores the rest and moves
// the files.
// While the slips are stored the keys and the guide line are hidden; they
// come back when the store ends (here at its question, answered No).
TEST_F(TradeImportScreens, StoringHidesTheKeysAndTheGuide)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    auto f = OpenScreen();
    ASSERT_TRUE(f->READ_FLG);
    f->show();
    FlushScreenEvents();
    ASSERT_FALSE(f->GuideMessage().isEmpty());
    QString f4 = QStringLiteral("?"), guide = QStringLiteral("?");
    bool asked = false;
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        if (R.Text == QStringLiteral("更新しますか？")) {
            asked = true;
            f4 = f->btnF4->Caption().trimmed();
            guide = f->GuideMessage();
        }
        return dmrNo;
    });
    f->btnF4Click();
    SetMessageDialogHook(old);
    ASSERT_TRUE(asked);
    EXPECT_EQ(f4, QString());
    EXPECT_EQ(guide, QString());
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("一括更新"));
    ExpectKeysShown(f.get());
    EXPECT_FALSE(f->GuideMessage().isEmpty());
}

// A read slip whose input form cannot be shown (no form of its kind is
// registered here) leaves the list with its keys, not waiting for a form.
TEST_F(TradeImportScreens, ASlipThatCannotBeShownLeavesTheListsKeys)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    auto f = OpenScreen();
    ASSERT_TRUE(f->READ_FLG);
    f->show();
    FlushScreenEvents();
    f->sgrSlip->SetRow(1);
    f->ShowSlip();
    FlushScreenEvents();
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("一括更新"));
    ExpectKeysShown(f.get());
}

// The sale read is shown in its input form, modal from its first show:
// never hidden and shown again to change its modality (a window that goes
// through that at once may stay unmapped under a window manager, and the
// list would wait for a form nobody sees).
TEST_F(TradeImportScreens, TheSlipShownFromTheListIsModalFromItsFirstShow)
{
    RegisterSalesSlipInputScreen();
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    auto f = OpenScreen();
    ASSERT_TRUE(f->READ_FLG);
    f->show();
    FlushScreenEvents();
    struct HideCount : QObject {
        int Hidden = 0;
        bool eventFilter(QObject* O, QEvent* E) override
        {
            if (E->type() == QEvent::Hide && O->inherits("TFMQBIPSLIP1"))
                ++Hidden;
            return false;
        }
    } hides;
    qApp->installEventFilter(&hides);
    f->sgrSlip->SetRow(1);
    f->ShowSlip();
    FlushScreenEvents();
    qApp->removeEventFilter(&hides);
    QWidget* shown = QApplication::activeModalWidget();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->inherits("TFMQBIPSLIP1"));
    EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(hides.Hidden, 0) << "shown once";
    shown->close();
    FlushScreenEvents();
    UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
}

// The invoiced-period checks run under the wait window "データをチェック中":
// it is closed while the question is asked and shown again after it, so the
// work that follows the answer is still under it.
TEST_F(TradeImportScreens, TheInvoicedPeriodChecksRunUnderTheWaitWindow)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240420 WHERE CSTM_CD = 1"));
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    auto f = OpenScreen();
    ASSERT_TRUE(f->READ_FLG);
    bool waitAtQuestion = true;
    QString waitAfterAnswer = QStringLiteral("?");
    int asked = 0;
    DM->BilQuestion = [&](const QString&, int, int, int, int, int& Choice) {
        ++asked;
        waitAtQuestion = WaitMessageWindow() && WaitMessageWindow()->isVisible();
        // The first turn of events after the answer.
        QTimer::singleShot(0, f.get(), [&] {
            waitAfterAnswer = WaitMessageWindow() ? WaitMessageWindow()->Message() : QString();
        });
        Choice = 1;
        return 13;
    };
    const TQBMessageDialogHook old = SetMessageDialogHook([](const TQBMessageRequest&) { return dmrNo; });
    f->btnF4Click();
    SetMessageDialogHook(old);
    ASSERT_EQ(asked, 1);
    EXPECT_FALSE(waitAtQuestion);
    EXPECT_EQ(waitAfterAnswer, QStringLiteral("データをチェック中"));
    EXPECT_EQ(WaitMessageWindow(), nullptr);
}

TEST_F(TradeImportScreens, StoreStopsAtAFailureAndGoesOnLater)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n1,31,20240412,1,,,100\r\n"));
    auto f = OpenScreen();
    ASSERT_EQ(f->CFMODE, MODE_READ);
    ASSERT_TRUE(f->READ_FLG);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("ＯＫ"));
    // 一括更新 (F4), 詳細設定 (Ctrl+F1) and the rest name their keys.
    f->show();
    FlushScreenEvents();
    ExpectKeysShown(f.get());
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_IMPTRADE 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_IMPTRADE FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.TRD_YMD = 20240411) THEN EXCEPTION E_IMPTRADE; END"));
    Boxes.clear();
    for (int i = 0; i < 6; ++i)
        Answers.push_back(i == 0 ? dmrYes : dmrOk);
    f->btnF4Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    bool saw135 = false;
    for (const auto& b : Boxes)
        saw135 = saw135 || b.ErrorCode == 135;
    EXPECT_TRUE(saw135);
    EXPECT_EQ(DM->GetTradeRec(0).IS_DATA_UPDATE, 1);
    EXPECT_EQ(DM->GetTradeRec(1).IS_DATA_UPDATE, 0);
    EXPECT_EQ(f->CFMODE, MODE_READ);
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("a.csv"))));
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("読み込み済"));

    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_IMPTRADE"));
    Answers.clear();
    for (int i = 0; i < 4; ++i)
        Answers.push_back(i == 0 ? dmrYes : dmrOk);
    f->btnF4Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 3);
    EXPECT_EQ(f->CFMODE, MODE_DISP);
    EXPECT_FALSE(QFile::exists(QDir(Folder).filePath(QStringLiteral("a.csv"))));
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("読込済み/a_20250630-001.csv"))));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(TRD_GAK) FROM QB_URDENPYO")), 600);
}

// A slip with an error: F4 refuses with 133 and its row cannot be opened.
TEST_F(TradeImportScreens, ErrorsBlockStoring)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,77,,,300\r\n"));
    auto f = OpenScreen();
    EXPECT_FALSE(f->READ_FLG);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("得意先コードエラー"));
    EXPECT_EQ(f->sgrSlip->Cells(8, 1), QStringLiteral("1"));
    Boxes.clear();
    Answers.push_back(dmrOk);
    f->btnF4Click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 133);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
}

// The settings window by keys. Confirmation mode, even for a role that may
// update the menu: the families are shown only and the focus starts in the
// folder field; F1 in the folder field brings back the text it had when
// the focus came in, a folder that does not exist keeps the window open,
// Enter walks folder -> start-up check -> OK and OK stores the folder of
// this workstation and the start-up check and leaves the families as they
// are stored (even when another workstation changed them meanwhile). Input
// mode lets the families be ticked, hands the edited record back and
// stores nothing.
TEST_F(TradeImportScreens, SettingsWindowByKeys)
{
    const QString other = Dir.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    {
        Word key = 0;
        RunSettings(
            [&](TFMQBWNImpoertTrdCSV& w) {
                EXPECT_TRUE(w.chkUr->isChecked());
                for (QCheckBox* b : {w.chkUr, w.chkSi, w.chkRcv, w.chkPay})
                    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
                EXPECT_TRUE(w.chkLogin->isEnabled());
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
                EXPECT_EQ(w.edtFolder->Text(), Folder);
                // Another workstation sets the payments off meanwhile.
                Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_CSV_PAY = 0"));
                w.edtFolder->selectAll();
                TrdTyping::Text(other);
                trdKey(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.chkLogin));
                w.edtFolder->setFocus();
                w.edtFolder->selectAll();
                TrdTyping::Text(QStringLiteral("/nowhere/at/all"));
                trdKey(Qt::Key_F1); // back to what it held when entered
                EXPECT_EQ(w.edtFolder->Text(), other);
                w.edtFolder->setFocus();
                w.edtFolder->selectAll();
                TrdTyping::Text(Dir.filePath(QStringLiteral("missing")));
                w.btnOK->click(); // a folder that is not there: the field again
                FlushScreenEvents();
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
                w.edtFolder->selectAll();
                TrdTyping::Text(other);
                trdKey(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.chkLogin));
                trdKey(Qt::Key_Space);
                trdKey(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.btnOK));
                trdKey(Qt::Key_Space);
            },
            [&](TFMQBWNImpoertTrdCSV& w) { key = w.Execute_CF(); });
        EXPECT_EQ(key, 13);
    }
    EXPECT_EQ(DM->ImportFolder(), other);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_TRD_LOGIN FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_CSV_UR FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_CSV_SI FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_CSV_PAY FROM QB_CTRLINFO")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_TRD_CSV FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 1);

    // A role that may only look: the same.
    FUpdate.Clear();
    {
        RunSettings(
            [&](TFMQBWNImpoertTrdCSV& w) {
                EXPECT_FALSE(w.chkUr->isEnabled());
                EXPECT_FALSE(w.chkPay->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
                w.btnCancel->click();
            },
            [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_CF(); });
    }
    FUpdate.Add(QStringLiteral("I7_2"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_CSV_UR = 1"));

    // Without the start-up alarm's right the box cannot be changed.
    FUse.Clear();
    FUse.Add(QStringLiteral("I7_2"));
    TImportCsv_Rec rec;
    rec.IsImportCSV_Ur = true;
    StrToFixed(rec.ImportTrdCsvFolder, 256, Folder);
    {
        RunSettings(
            [&](TFMQBWNImpoertTrdCSV& w) {
                EXPECT_FALSE(w.chkLogin->isEnabled());
                EXPECT_TRUE(w.chkSi->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.chkUr));
                trdKey(Qt::Key_Space); // sales off
                w.chkSi->setFocus();
                trdKey(Qt::Key_Space); // purchases on
                w.edtFolder->setFocus();
                trdKey(Qt::Key_Return); // no start-up box: straight to OK
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.btnOK));
                trdKey(Qt::Key_Space);
            },
            [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_IP(rec); });
    }
    EXPECT_FALSE(rec.IsImportCSV_Ur);
    EXPECT_TRUE(rec.IsImportCSV_Si);
    EXPECT_EQ(DM->ImportFolder(), other); // nothing stored
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_CSV_UR FROM QB_CTRLINFO")), 1);
}

// The folder field takes any character, up to 256, and starts in
// half-width: entering it closes an IME left open elsewhere.
TEST_F(TradeImportScreens, TheFolderFieldTakesAnyCharacterStartingInHalfWidth)
{
    RunSettings(
        [&](TFMQBWNImpoertTrdCSV& w) {
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
            EXPECT_EQ(w.edtFolder->InputMode(), TInputMode::imX_KonzaiHankakuStart);
            trdKey(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.chkLogin));
            SetWindowImeMode(w.edtFolder, TImeMode::imHira);
            ASSERT_TRUE(TssIme(w.edtFolder).IsImeOpen());
            trdKey(Qt::Key_F1);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
            EXPECT_FALSE(TssIme(w.edtFolder).IsImeOpen()) << "the field starts in half-width";
            w.edtFolder->selectAll();
            TrdTyping::Text(QStringLiteral("取引ﾃﾞｰﾀ/in"));
            EXPECT_EQ(w.edtFolder->Text(), QStringLiteral("取引ﾃﾞｰﾀ/in")) << "full- and half-width alike";
            w.edtFolder->selectAll();
            TrdTyping::Text(QString(260, QLatin1Char('a')));
            EXPECT_EQ(w.edtFolder->Text().size(), 256);
            w.btnCancel->click();
        },
        [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_CF(); });
}

// A store of the settings that fails says why and keeps the window on the
// folder typed; OK once the database takes it again stores it. Opened from
// the import screen and cancelled after the failure, the screen keeps its
// folder, its lock and its slips.
TEST_F(TradeImportScreens, AFailedStoreOfTheSettingsKeepsTheWindowOnWhatWasTyped)
{
    const QString other = Dir.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    const auto refuse = [this] {
        Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_IMPSET_TEST 'settings refused'"));
        Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_IMPSET_TEST FOR QB_CTRLINFO BEFORE UPDATE AS "
                                       "BEGIN EXCEPTION E_IMPSET_TEST; END"));
    };
    const auto accept = [this] {
        Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_IMPSET_TEST"));
        Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION E_IMPSET_TEST"));
    };
    const auto logs = [this] { return Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")); };
    refuse();
    Word key = 0;
    RunSettings(
        [&](TFMQBWNImpoertTrdCSV& w) {
            w.edtFolder->selectAll();
            TrdTyping::Text(other);
            w.btnOK->click();
            FlushScreenEvents();
            ASSERT_EQ(DbErrors.size(), 1);
            EXPECT_TRUE(DbErrors[0].contains(QStringLiteral("settings refused"))) << DbErrors[0].toStdString();
            EXPECT_TRUE(w.isVisible()) << "the window stays";
            EXPECT_EQ(w.edtFolder->Text(), other);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtFolder));
            EXPECT_EQ(DM->ImportFolder(), Folder) << "rolled back";
            accept();
            w.btnOK->click();
            FlushScreenEvents();
            EXPECT_EQ(DbErrors.size(), 1) << "stored the second time";
        },
        [&](TFMQBWNImpoertTrdCSV& w) { key = w.Execute_CF(); });
    EXPECT_EQ(key, 13);
    EXPECT_EQ(DM->ImportFolder(), other);
    EXPECT_EQ(logs(), 1);

    // From the import screen: the failure, then cancel.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PCINFO SET IMPORT_TRD_CSV_PATH = :P"), {Folder});
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    auto f = OpenScreen();
    ASSERT_EQ(f->FldPath, Folder);
    ASSERT_EQ(DM->GetResultCount(), 1);
    ASSERT_EQ(f->CFMODE, MODE_READ);
    refuse();
    DbErrors.clear();
    bool stayed = false;
    WhenModal<TFMQBWNImpoertTrdCSV>(f.get(), [&](TFMQBWNImpoertTrdCSV* w) {
        w->edtFolder->setFocus(); // past the families
        w->edtFolder->selectAll();
        TrdTyping::Text(other);
        w->btnOK->click();
        FlushScreenEvents();
        stayed = w->isVisible() && w->edtFolder->Text() == other;
        w->btnCancel->click();
    });
    f->btnTb1->click();
    FlushScreenEvents();
    accept();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(DbErrors.size(), 1);
    EXPECT_TRUE(Notices.isEmpty()) << "no new folder is counted";
    EXPECT_EQ(f->FldPath, Folder);
    EXPECT_EQ(DM->ImportFolder(), Folder);
    EXPECT_EQ(DM->GetResultCount(), 1);
    EXPECT_EQ(f->CFMODE, MODE_READ);
    EXPECT_EQ(logs(), 1);
}

// A new folder chosen from the import screen: the lock of the old folder
// goes, the notice counts the new folder's slips, and the screen reads them
// under a lock of the new folder. The notice cancelled instead: nothing can
// be stored.
TEST_F(TradeImportScreens, FolderChangedFromTheScreen)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n"));
    const QString other = Dir.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    QStringEncoder enc("windows-31j");
    TouchTestFile(QDir(other).filePath(QStringLiteral("b.csv")),
                  enc.encode(QStringLiteral("1,31,20240410,1,,,100\r\n1,31,20240411,1,,,200\r\n")));
    auto f = OpenScreen();
    ASSERT_EQ(f->FldPath, Folder);
    ASSERT_EQ(DM->GetResultCount(), 1);
    WhenModal<TFMQBWNImpoertTrdCSV>(f.get(), [&](TFMQBWNImpoertTrdCSV* w) {
        w->edtFolder->setFocus(); // past the families
        w->edtFolder->selectAll();
        TrdTyping::Text(other);
        w->btnOK->click();
    });
    f->btnTb1->click();
    FlushScreenEvents();
    EXPECT_EQ(Notices, QList<int>{2});
    EXPECT_EQ(f->FldPath, other);
    EXPECT_EQ(DM->GetResultCount(), 2);
    EXPECT_EQ(f->CFMODE, MODE_READ);
    // The first folder is free again for another workstation.
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC-B"));
    {
        auto second = std::make_unique<TFMQBCFImpTrade>(nullptr);
        EXPECT_TRUE(second->TakeLock(Folder));
        Boxes.clear();
        Answers.push_back(dmrOk);
        EXPECT_FALSE(second->TakeLock(other));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrorCode, 131);
    }
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC-A"));

    // Back to the first folder, the notice cancelled: display mode, no slips.
    TFMQBMCImpTrade::SetNoticeFunc([this](const TCount_Rec& R) {
        Notices << R.CntTotal;
        return 3;
    });
    WhenModal<TFMQBWNImpoertTrdCSV>(f.get(), [&](TFMQBWNImpoertTrdCSV* w) {
        w->edtFolder->setFocus(); // past the families
        w->edtFolder->selectAll();
        TrdTyping::Text(Folder);
        w->btnOK->click();
    });
    f->btnTb1->click();
    FlushScreenEvents();
    EXPECT_EQ(Notices, (QList<int>{2, 1}));
    EXPECT_EQ(f->CFMODE, MODE_DISP);
    EXPECT_EQ(DM->GetCount(), 0);
}

// The settings opened from the import screen show the families but do not
// let them be changed: the slip of a family that is off stays unread.
TEST_F(TradeImportScreens, TheSettingsFromTheScreenShowTheFamiliesOnly)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_CSV_UR = 0"));
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "2", "100", "") + QStringLiteral("\r\n"));
    auto f = OpenScreen();
    ASSERT_EQ(DM->GetResultCount(), 1);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("読込対象外"));
    EXPECT_FALSE(f->READ_FLG);
    WhenModal<TFMQBWNImpoertTrdCSV>(f.get(), [&](TFMQBWNImpoertTrdCSV* w) {
        EXPECT_FALSE(w->chkUr->isChecked());
        EXPECT_FALSE(w->chkUr->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->edtFolder));
        QTest::keyClick(w->chkUr, Qt::Key_Space);
        EXPECT_FALSE(w->chkUr->isChecked());
        w->btnOK->click();
    });
    f->btnTb1->click();
    FlushScreenEvents();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_IMPORT_CSV_UR FROM QB_CTRLINFO")), 0);
    ASSERT_EQ(DM->GetResultCount(), 1);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("読込対象外"));
    EXPECT_FALSE(f->READ_FLG);
    EXPECT_EQ(f->FldPath, Folder);
}

// "変更" browses for the import folder under the browser's own question;
// cancelling the browser leaves the field as it was.
TEST_F(TradeImportScreens, TheFolderBrowserAsksForTheTradeDataFolder)
{
    QString title;
    RunSettings(
        [&](TFMQBWNImpoertTrdCSV& w) {
            WhenModal<TfmssFolderBrowser>(&w, [&](TfmssFolderBrowser* b) {
                title = b->lblTitle->Caption();
                b->btnCancel->Click();
            });
            w.btnChange->click();
            EXPECT_EQ(w.edtFolder->Text(), Folder);
            w.btnCancel->click();
        },
        [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_CF(); });
    EXPECT_EQ(title, QStringLiteral("取引データを読み込むフォルダを選択してください。"));
}

// In the cloud edition "変更" reaches only the drives of the user's own PC
// ("\\tsClient"); in its demo environment and outside the cloud it reaches
// the whole computer. The folder chosen there goes into the field.
TEST_F(TradeImportScreens, TheFolderBrowserInTheCloudOffersTheClientDrives)
{
    const QString ts = QDir::cleanPath(Dir.filePath(QStringLiteral("ts")));
    const QString clientC = ts + QStringLiteral("/C");
    ASSERT_TRUE(QDir().mkpath(clientC));
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\C"), clientC));
    struct Undo {
        ~Undo()
        {
            WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
            WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
            RemoveShareMapping(QStringLiteral("\\\\tsclient\\C"));
        }
    } undo;
    const struct {
        const char* Cloud;
        const char* Demo;
        QString Top;
    } cases[] = {{"1", "", ts}, {"1", "1", QStringLiteral("/")}, {"", "", QStringLiteral("/")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("cloud ") + c.Cloud + " demo " + c.Demo);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString::fromLatin1(c.Cloud));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString::fromLatin1(c.Demo));
        QString top0, field;
        bool browsed = false;
        RunSettings(
            [&](TFMQBWNImpoertTrdCSV& w) {
                // the browser that opens: read how far up it reaches, then
                // choose the client's C drive in it
                PollUntil(&w, [&] {
                    auto* b = dynamic_cast<TfmssFolderBrowser*>(QApplication::activeModalWidget());
                    if (!b || !b->isVisible())
                        return false;
                    browsed = true;
                    top0 = b->tvFolders->model()
                               ->index(0, 0, b->tvFolders->rootIndex())
                               .data(QFileSystemModel::FilePathRole)
                               .toString();
                    EXPECT_TRUE(b->SelectFolder(clientC));
                    b->btnOK->click();
                    return true;
                });
                w.btnChange->click();
                field = w.edtFolder->Text();
                w.btnCancel->click();
            },
            [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_CF(); });
        EXPECT_TRUE(browsed);
        EXPECT_EQ(top0, c.Top);
        EXPECT_EQ(QDir::cleanPath(ToLocalPath(field)), clientC);
    }
}

// A folder stored in its drive form is shown as the folder it stands for,
// and kept as it was stored when the user leaves it unchanged.
TEST_F(TradeImportScreens, SettingsShowTheFolderWithoutADriveLetter)
{
    const QChar letter = AssignFolderDrive(Folder);
    ASSERT_FALSE(letter.isNull());
    const QString drive = QString(letter) + QStringLiteral(":\\");
    TImportCsv_Rec rec;
    {
        TFMQBWNImpoertTrdCSV w(nullptr);
        w.SetMenuString(QStringLiteral("I7_2"));
        w.Get_ImportCsvInfo(rec);
    }
    StrToFixed(rec.ImportTrdCsvFolder, 255, drive);
    RunSettings(
        [&](TFMQBWNImpoertTrdCSV& w) {
            EXPECT_EQ(w.edtFolder->Text(), Folder);
            EXPECT_FALSE(w.edtFolder->Text().contains(u':'));
            w.btnOK->click();
        },
        [&](TFMQBWNImpoertTrdCSV& w) { w.Execute_IP(rec); });
    EXPECT_EQ(FixedToStr(rec.ImportTrdCsvFolder), drive);
}

// Slips later than the working date move it on to the latest of them within
// the open months, and the user is told the new date; slips up to the
// working date leave it and say nothing.
TEST_F(TradeImportScreens, ReadingLaterSlipsMovesTheWorkingDateAndSaysSo)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240415,1,,,200\r\n"));
    Boxes.clear();
    {
        auto f = OpenScreen();
        ASSERT_EQ(f->SlipCnt, 2);
    }
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, 20240415);
    for (const auto& b : Boxes)
        EXPECT_FALSE(b.Text.contains(QStringLiteral("本日の日付"))) << b.Text.toStdString();

    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240420,1,,,200\r\n"));
    Boxes.clear();
    {
        auto f = OpenScreen();
        ASSERT_EQ(f->SlipCnt, 2);
    }
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, 20240420);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text,
              QStringLiteral("読み込んだ取引データの最新の日付に合わせて、本日の日付を令和 6年 4月20日に変更しました。"));

    // A slip dated beyond the open months does not keep the others from
    // moving the date.
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240425,1,,,300\r\n1,31,20991231,1,,,200\r\n"));
    {
        auto f = OpenScreen();
        ASSERT_EQ(f->SlipCnt, 2);
    }
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, 20240425);

    // Nor does a slip whose date is no day of the calendar: it is refused
    // for its date, and the working date stays a real one.
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240426,1,,,300\r\n1,31,20240431,1,,,200\r\n"));
    {
        auto f = OpenScreen();
        ASSERT_EQ(f->SlipCnt, 2);
    }
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, 20240426);
}
