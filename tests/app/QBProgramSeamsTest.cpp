// What the program installs at its start leaves no step of a screen or of a
// business to a test's hook: every hook without a real default of its own
// is set, the manual opens at the screen's bookmark, and the monthly
// update, run as the program wires it, does each of its steps.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "admin/QBDLGPrtPre.h"
#include "admin/QBDMInternalControl.h"
#include "admin/QBMENUPrtMstr.h"
#include "admin/QBPRKinohani.h"
#include "admin/QBRCSYSCTRL.h"
#include "app/QBPeerMenu.h"
#include "app/TFMQBMENU01.h"
#include "app/TFM_CommonMenu.h"
#include "core/QBConvert.h"
#include "core/TDMQBSTPriceRevision.h"
#include "core/TDMQB_LOCK.h"
#include "core/TFMQBSLCPNY.h"
#include "documents/QBPSFURIKOMI.h"
#include "documents/TDMQBSTNOHIN.h"
#include "documents/estimates/QBAPESTM.h"
#include "inquiry/qbapslipinp.h"
#include "links/QBCFPastSlip.h"
#include "masters/QBDLGoods.h"
#include "masters/QBDMTOKU.h"
#include "masters/QBRCCstmBase.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"
#include "peer/QBCPPtoP.h"
#include "report/QBReportConds.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBMCSuii.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Prepare.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "slips/TDMQBRNSLIP.h"
#include "app/QBStartup.h"
#include "core/QBHelpControl.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBTRGETUJI.h"
#include "inquiry/QBCFMOTOTUKIBETU.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QB_PtoP.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "controls/ssStringGrid.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_0A1.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/db/FDMemTable.h"
#include "report/QBPR_011.h"
#include "report/ssqrdesign.h"
#include "report/ssqrprintables.h"
#include "shell/QBPrintState.h"
#include "support/CoreDbFixture.h"
#include "support/PrintTestFixture.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ProgramSeams : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The program's own registration, as qbmain and qbpeer make it.
        InitProgramUnits();
        RegisterBuiltMenuScreens();
    }

    // Whether the hook a setter replaces is set (the setter answers the one
    // before; it is put back).
    template <class Setter>
    static std::function<bool()> Swapped(Setter S)
    {
        return [S] {
            auto old = S({});
            const bool set = bool(old);
            S(old);
            return set;
        };
    }
    template <class Member>
    static std::function<bool()> Getuji(Member M)
    {
        return [M] {
            TGetujiHooks h = SetGetujiHooks({});
            const bool set = bool(h.*M);
            SetGetujiHooks(std::move(h));
            return set;
        };
    }

    QStringList Dump(const QString& Sql)
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(Sql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << q.Fields(i)->AsString;
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// The hooks a screen or a step calls that do nothing (or refuse) unset are
// all set once the program has started; the others have real defaults of
// their own (the messages, the progress window, the backup offered, the
// lists of the search dialogs, the fronting of a running copy, the check
// for the accounting program).
TEST_F(ProgramSeams, TheProgramsStartSetsEveryHookWithoutARealDefault)
{
    const auto isSet = [](const auto& F) {
        const bool set = bool(F);
        return std::function<bool()>([set] { return set; });
    };
    const auto member = [&isSet](const auto& Hooks, auto M) { return isSet(Hooks.*M); };
    const TFMQBMENU01WorkHooks& work = TFMQBMENU01::WorkHooks();
    std::vector<std::pair<std::string, std::function<bool()>>> seams = {
        {"monthly update: unprinted invoices", Getuji(&TGetujiHooks::CheckInvoices)},
        {"monthly update: exchange lock", Getuji(&TGetujiHooks::LockExchange)},
        {"monthly update: exchange unlock", Getuji(&TGetujiHooks::UnlockExchange)},
        {"monthly update: ledger history", Getuji(&TGetujiHooks::MakeMtrireki)},
        {"monthly update: operation log", Getuji(&TGetujiHooks::WriteOperationLog)},
        {"monthly update: after the update", Getuji(&TGetujiHooks::AfterUpdate)},
        {"company selection", Swapped(SetCompanySelectFunc)},
        {"silent login", Swapped(SetSilentLoginFunc)},
        {"backup screen", Swapped(SetBackupScreenFunc)},
        {"automatic restore", Swapped(SetAutoRestoreFunc)},
        {"data-centre upload", Swapped(SetDataCentreUploadFunc)},
        {"peer company selection", Swapped(SetPeerCompanySelectFunc)},
        {"peer master copy", Swapped(SetPeerMasterCopyFunc)},
        {"peer copy asked for by the accounting program", Swapped(SetPeerAccountingCopyFunc)},
        {"peer company deletion", Swapped(SetPeerCompanyDeleteFunc)},
        {"peer set-up", Swapped(SetMstPcSetupFunc)},
        {"peer PC registration of the company selection", Swapped(SetSlCpnyPeerPcRegistFunc)},
        {"master PC reachable", Swapped(SetMasterPcReachableFunc)},
        {"peer data send", Swapped(SetPeerSendTradeDataFunc)},
        {"conversion notice's backup", Swapped(SetQBConvMsgBackupFunc)},
        {"file output log", Swapped(SetExportLogFunc)},
        {"manual", Swapped(TFMWGPR_011::SetManualFunc)},
        {"version window of the preview and the designer", Swapped(TFMWGPR_0A1::SetVersionWindowFunc)},
        {"menu log of a screen", Swapped(TFMWGPR_001::SetMenuLogFunc)},
        {"users still logged in", Swapped(SetAnyoneLoginShowFunc)},
        {"report printing state", Swapped(SetReportPrintingFunc)},
        {"coloured overlay", Swapped(SetReportOverlayColorFunc)},
        {"price revision log", Swapped(SetPriceRevisionLogFunc)},
        {"partner master log", Swapped(SetPartnerLogWriter)},
        {"slip log", isSet(TDMQBRNSLIP::SlipLogWriter())},
        {"estimate log", Swapped(TDMQBPRMSLIP::SetEstmLogWriter)},
        {"slip's peer address", Swapped(TDMQBPRMSLIP_Prepare::SetLocalIPAddressFunc)},
        {"delivery note's peer address", Swapped(TDMQBSTNOHIN::SetLocalIPAddressFunc)},
        {"menu bar: master PC", Swapped(TFM_CommonMenu::SetMstPcFunc)},
        {"menu bar: peer status files", Swapped(TFM_CommonMenu::SetPeerIniFunc)},
        {"master copy installed", Swapped(TDMCPPtoP::SetInstalledFunc)},
        {"estimate copy into a slip", Swapped(SetSlipEstimatePickFunc)},
        {"estimate search's peer PCs", Swapped(SetEstmPeerListFunc)},
        {"slip search's peer PCs", Swapped(TFRMAPSlipInp::SetPeerListFunc)},
        {"bank list of the print selection", Swapped(TFMQBDLGPrtPre::SetBankListFunc)},
        {"function-range import folder", Swapped(TFMQBPRKinohani::SetImportFolderFunc)},
        {"goods list of the goods deletion", Swapped(TFMQBDLGoods::SetSelectGoodsFunc)},
        {"monthly report's slip inquiry", Swapped(TFMMCGEPO::SetSlipInquiryFunc)},
        {"trend's slip inquiry", Swapped(TFMMCSuii::SetSlipInquiryFunc)},
        {"transfer forms' style", Swapped(TFMQBPSFURIKOMI::SetStyleFunc)},
        {"user settings of the system control", isSet(TFMQBRCSYSCTRL::UserSettingsProc())},
        {"import settings of the system control", isSet(TFMQBRCSYSCTRL::ImportSettingsProc())},
        {"posted journals' slips", isSet(TFMQBCFPastSlip::SlipFormWiring())},
        {"code lists of the report conditions", isSet(QBReportCondsPickList)},
        {"delivery note print of a slip", isSet(TDMQBPRMSLIP_Store::PrintHooks().PrintDLV)},
        {"receipt print of a slip", isSet(TDMQBPRMSLIP_Store::PrintHooks().PrintRCT)},
        {"sales slip's print menu", member(QBIPSLIP1Hooks(), &TQBIPSLIP1Hooks::SlipPrintMenu)},
        {"money slip's ledger", member(QBMoneySlipHooks(), &TQBMoneySlipHooks::Ledger)},
        {"money slip's supplier information", member(QBMoneySlipHooks(), &TQBMoneySlipHooks::SiireInfo)},
        {"customer master: hide", member(QBRCCstmHooks(), &TQBRCCstmHooks::HidePartners)},
        {"customer master: deletion candidates", member(QBRCCstmHooks(), &TQBRCCstmHooks::BulkDelete)},
        {"customer master: list print", member(QBRCCstmHooks(), &TQBRCCstmHooks::ListPrint)},
        {"customer master: customer list", member(QBRCCstmHooks(), &TQBRCCstmHooks::CustomerList)},
        {"goods master: goods list", member(QBRCGOODSHooks(), &TQBRCGOODSHooks::SelectGoods)},
        {"goods list: conditions", member(QBSLGOODSHooks(), &TQBSLGOODSHooks::ConditionSearch)},
        {"goods list: review", member(QBSLGOODSHooks(), &TQBSLGOODSHooks::ReviewChosen)},
        {"goods list: register", member(QBSLGOODSHooks(), &TQBSLGOODSHooks::RegisterGoods)},
        {"goods list: print", member(QBSLGOODSHooks(), &TQBSLGOODSHooks::PrintList)},
        {"supplier list: conditions", member(QBSLSIIREHooks(), &TQBSLSIIREHooks::ConditionSearch)},
        {"supplier list: register", member(QBSLSIIREHooks(), &TQBSLSIIREHooks::RegisterSupplier)},
        {"supplier list: hide", member(QBSLSIIREHooks(), &TQBSLSIIREHooks::HideSuppliers)},
        {"supplier list: print", member(QBSLSIIREHooks(), &TQBSLSIIREHooks::PrintList)},
        {"customer list: register", member(QBSLTOKUHooks(), &TQBSLTOKUHooks::RegisterCustomer)},
        {"customer list: hide", member(QBSLTOKUHooks(), &TQBSLTOKUHooks::HideCustomers)},
        {"customer list: print", member(QBSLTOKUHooks(), &TQBSLTOKUHooks::PrintList)},
        {"slip dialogs: quantities by warehouse (inquiry)", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::SuryoBySokoCF)},
        {"slip dialogs: quantities by warehouse (entry)", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::SuryoBySokoIP)},
        {"slip dialogs: goods master", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::GoodsMaster)},
        {"slip dialogs: warehouse list", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::SokoList)},
        {"slip dialogs: delivery-note style", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::NohinStyle)},
        {"slip dialogs: receipt style", member(QBSlipDialogHooks(), &TQBSlipDialogHooks::RyoshuStyle)},
        {"main menu: processing date", member(work, &TFMQBMENU01WorkHooks::ProcessingDate)},
        {"main menu: change of company", member(work, &TFMQBMENU01WorkHooks::ChangeCompany)},
        {"main menu: start of work", member(work, &TFMQBMENU01WorkHooks::MenuStart)},
        {"main menu: close", member(work, &TFMQBMENU01WorkHooks::CloseQuery)},
        {"main menu: overwrite save", member(work, &TFMQBMENU01WorkHooks::OverwriteSave)},
        {"main menu: unread peer data", member(work, &TFMQBMENU01WorkHooks::CheckPeerDataRead)},
        {"main menu: unprinted invoices", member(work, &TFMQBMENU01WorkHooks::CheckInvoicePrintOmission)},
        {"main menu: pending journals", member(work, &TFMQBMENU01WorkHooks::CheckPendingJournals)},
        {"main menu: trade import at login", member(work, &TFMQBMENU01WorkHooks::ImportTradeAtLogin)},
        {"main menu: automatic backup", member(work, &TFMQBMENU01WorkHooks::RunAutoBackup)},
        {"main menu: master pack", member(work, &TFMQBMENU01WorkHooks::PackMastersForPeers)},
        {"main menu: logout log", member(work, &TFMQBMENU01WorkHooks::WriteLogoutLog)},
        {"main menu: journal check log", member(work, &TFMQBMENU01WorkHooks::WriteJournalCheckLog)},
    };
    {
        TEstmWriterHooks w = TDMQBPRMSLIP_Store::SetEstmWriter({});
        EXPECT_TRUE(w.MakeESDen) << "estimate store";
        EXPECT_TRUE(w.UpdateWKES) << "estimate store from a peer";
        TDMQBPRMSLIP_Store::SetEstmWriter(std::move(w));
    }
    // The print selection's entries 5 to 14 (1 to 4 are its own dialog).
    for (int entry = 5; entry <= 14; ++entry)
        seams.emplace_back("master list print entry " + std::to_string(entry), [entry] {
            auto old = TFMQBMENUPRTMSTR::SetEntryFunc(entry, {});
            const bool set = bool(old);
            TFMQBMENUPRTMSTR::SetEntryFunc(entry, std::move(old));
            return set;
        });
    for (const auto& [name, set] : seams)
        EXPECT_TRUE(set()) << name;
}

// The manual button and "虎の巻(&H)" open the manual at the screen's
// bookmark; where the viewer is missing the user is told. The preview's
// "ﾊﾞｰｼﾞｮﾝ情報(&A)" shows the version window.
TEST_F(ProgramSeams, TheManualOpensAtTheScreensBookmark)
{
    {
        TFMWGPR_0A1 window;
        bool version = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* f = dynamic_cast<TFMDPVERS*>(QApplication::activeModalWidget())) {
                version = true;
                f->Close();
            }
        });
        poll.start();
        window.mnuitmVersion->trigger();
        poll.stop();
        EXPECT_TRUE(version) << "the version window";
    }
    QStringList started;
    const TQBHelpStartFunc old = SetQBHelpStartFunc([&](const QString& Program, const QStringList& Args, QString&) {
        started << Program << Args;
        return true;
    });
    TFMWGPR_011::OpenManual(QStringLiteral("QBRCTOKU"));
    EXPECT_EQ(started, (QStringList{TQBHelpControl::VrmHelpFileName(), QStringLiteral("QBRCTOKU")}));
    SetQBHelpStartFunc(old);

    QStringList told;
    const TQBMessageDialogHook oldHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        told << R.Text;
        return dmrOk;
    });
    TFMWGPR_011::OpenManual(QStringLiteral("QBRCTOKU"));
    SetMessageDialogHook(oldHook);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("の起動に失敗しました"))) << told[0].toStdString();
}

// A file written from a screen is an operation-log line of its menu
// (kind 17, the file name).
TEST_F(ProgramSeams, AFileOutputIsLoggedUnderItsMenu)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    SetExportFileDialogFunc([&file](const QString&, const QString&, QString& FileName) {
        FileName = file;
        return true;
    });
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    TForm form;
    auto* grid = new TssStringGrid(&form, &form);
    grid->SetColCount(1);
    grid->SetRowCount(1);
    grid->SetCells(0, 0, QStringLiteral("行"));
    EXPECT_TRUE(ExportGridText(grid, QStringLiteral("H1_1"), true, true));
    SetExportFileDialogFunc({});
    EXPECT_EQ(Dump(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE KND_PROC = 17")), QStringList{file});
}

// A file written without the company log (the administrator's log list) is
// a line of the common log, kind 13, that belongs to no company (-1), so
// the list shows its company blank and the "(空白)" condition finds it. A
// log line that cannot be written is rolled back whole and shown once; the
// file stays written and the export done.
TEST_F(ProgramSeams, AFileOutputOutsideTheCompanyLogGoesToTheCommonLogWithoutCompany)
{
    // USERLOG, written after the line, refuses USER2.
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE USERLOG ADD CONSTRAINT CK_TEST_USERLOG CHECK (USER_ID <> 'USER2')"));
    const struct {
        const char* user;
        QStringList lines;
        int errors;
    } cases[] = {
        {"USER1", {QStringLiteral("-1|13|USER1|adminlog-USER1.txt")}, 0},
        {"USER2", {}, 1},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const QString user = QLatin1String(c.user);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM LOGINFO"));
        TSingleton::FreeCICManagerCOM();
        const QString file = dir.filePath(QStringLiteral("adminlog-%1.txt").arg(user));
        SetExportFileDialogFunc([&file](const QString&, const QString&, QString& FileName) {
            FileName = file;
            return true;
        });
        QStringList errors;
        SetExportMessageFunc([&errors](const QString& Text, int) { errors << Text; });
        TLK_EXEINFO.UserID = user;
        TForm form;
        auto* grid = new TssStringGrid(&form, &form);
        grid->SetColCount(1);
        grid->SetRowCount(1);
        grid->SetCells(0, 0, QStringLiteral("行"));
        EXPECT_TRUE(ExportGridText(grid, QString(), true, false));
        SetExportFileDialogFunc({});
        SetExportMessageFunc({});
        TSingleton::FreeCICManagerCOM();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(errors.size(), c.errors) << errors.join(QLatin1Char('\n')).toStdString();
        QStringList lines = c.lines;
        for (QString& l : lines)
            l.replace(QStringLiteral("adminlog-"), dir.filePath(QStringLiteral("adminlog-")));
        EXPECT_EQ(Dump(QStringLiteral("SELECT CLIENTCD, KND_SV_PROC, USER_ID, LOG_OTLN FROM LOGINFO")), lines);
        EXPECT_EQ(Dump(QStringLiteral("SELECT COUNT(*) FROM USERLOG WHERE USER_ID = '%1'").arg(user)),
                  QStringList{QString::number(c.errors ? 0 : 1)});
    }
    EXPECT_EQ(Dump(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), QStringList{QStringLiteral("0")});
}

// The monthly update as the program wires it: the backup screen offered
// first, the question, then one transaction with the ledger history of the
// closed month (its slips assigned), the operation-log line, the months
// moved and the new month's totals rows carrying the balance; afterwards
// LASTUPDATE in the exchange record and the full upload marked, the
// exchange lock let go, the progress window closed and the question
// whether to end the program.
TEST_F(ProgramSeams, TheMonthlyUpdateDoesEveryStep)
{
    TLK_EXEINFO.WorkYmd = 20240501;
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    std::unique_ptr<TDMQB_MASTER> master(new TDMQB_MASTER(nullptr));
    TDMQB_MASTER* oldMaster = DMQB_MASTER;
    DMQB_MASTER = master.get();
    // Customer 10 with a credit sale of 7,370 in April: the balance of
    // April and of the two later open months.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (10, '得意先十', 10)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 10)"));
    for (int ym : {202403, 202404, 202405, 202406})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (10, :Y, :Z)"),
                        {ym, ym == 202403 ? 0 : 7370});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, GROUP_DENPYO_ID, CSTM_CD, BIL_CSTM_CD, "
                                   "KND_DENPYO_INP, PROC_YM, TRD_YMD, KW_TRD_GAK, KW_CMTX_GAK) VALUES ('U1', 'U1', 10, 10, 2, 202404, "
                                   "20240410, 7370, 670)"));
    // One line of a debit trade kind: 6,700 and its tax 670.
    Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_DC) VALUES (901, 100, 1) "
                                   "MATCHING (TRADE_SEQ)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, TRD_GAK, "
                                   "CMTX_GAK, KW_TRD_GAK, KW_CMTX_GAK) VALUES ('U1', 1, 901, 100, 6700, 670, 7370, 670)"));

    QStringList told;
    const TQBMessageDialogHook oldHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        told << R.Text;
        // Go on with the update; stay in the program.
        return R.Text.contains(QStringLiteral("よろしいですか")) ? dmrYes : R.Text.contains(QStringLiteral("終了しますか")) ? dmrNo : dmrOk;
    });
    int backups = 0;
    size_t toldAtBackup = 0;
    bool lockedDuring = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (IsP2PFolderLocked())
            lockedDuring = true;
        auto* f = dynamic_cast<TFMQBBACKUPRESTORE*>(QApplication::activeModalWidget());
        if (f && f->isActiveWindow() && f->isVisible()) {
            ++backups;
            toldAtBackup = size_t(told.size());
            f->Close();
        }
    });
    poll.start();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    int result = -1;
    {
        TFMQBTRGETUJI getuji(nullptr);
        result = getuji.Execute();
        EXPECT_TRUE(getuji.Updated()) << told.join(QLatin1Char('\n')).toStdString();
    }
    poll.stop();
    SetMessageDialogHook(oldHook);
    DMQB_MASTER = oldMaster;
    EXPECT_EQ(result, 1);

    EXPECT_EQ(backups, 1) << "the backup screen is offered";
    EXPECT_EQ(toldAtBackup, 0u) << "before the question";
    ASSERT_GE(told.size(), 3) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("よろしいですか"))) << told[0].toStdString();
    EXPECT_TRUE(told[told.size() - 2].endsWith(QStringLiteral("の月次更新処理が終了しました。")));
    EXPECT_EQ(told.back(), QStringLiteral("プログラムを終了しますか？"));
    EXPECT_EQ(ProgressMessageWindow(), nullptr);
    EXPECT_FALSE(IsP2PFolderLocked()) << "the exchange lock is let go";

    // The months moved: May is the first open month, July opened.
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), 202405);
    EXPECT_EQ(DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")), 202407);
    // The ledger history of April: one issue, to be printed, its slip
    // assigned.
    const QStringList hist = Dump(QStringLiteral("SELECT MOTO_SEQ, CLOSE_YMD, KND_NEED_PRT, ZEN_ZAN, TOU_ZAN FROM "
                                                 "QB_MTRIREKI WHERE CSTM_CD = 10 AND IS_TOKUISAKI = 1"));
    ASSERT_EQ(hist.size(), 1);
    const QStringList h = hist[0].split(QLatin1Char('|'));
    EXPECT_EQ(h.value(1), QStringLiteral("20240430"));
    EXPECT_EQ(h.value(2), QStringLiteral("1"));
    EXPECT_EQ(h.value(3).toDouble(), 0);
    EXPECT_EQ(h.value(4).toDouble(), 7370);
    EXPECT_EQ(Dump(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'U1'")), QStringList{h.value(0)});
    // The operation-log line.
    EXPECT_EQ(Dump(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE KND_PROC = 9")),
              QStringList{QStringLiteral("令和6年4月の締切処理")});
    // The new month's balance.
    EXPECT_EQ(Dump(QStringLiteral("SELECT URK_TOU_ZAN FROM QB_TOKUAMNT WHERE CSTM_CD = 10 AND PROC_YM = 202407")),
              QStringList{QStringLiteral("7370")});
    // The exchange record and the next upload in full.
    const QString stamp = ReadP2PLogString(QStringLiteral("OPERATION"), QStringLiteral("LASTUPDATE"));
    const QDateTime at = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_TRUE(at.isValid()) << stamp.toStdString();
    EXPECT_GE(at, before);
    EXPECT_EQ(ReadUploadIniValue(QStringLiteral("IsUploadFull")), QStringLiteral("1"));
}

// The main menu as the program builds it, with the program's own start
// registration.
class ProgramMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitProgramUnits();
    }
};

// "72 月次更新" from the main menu, everything as the program wires it: the
// backup screen first, the question, the update under the exchange lock with
// its progress window, then the end message and the question whether to end
// the program; afterwards the closed month's ledger history with its slip,
// the "…の締切処理" log line, LASTUPDATE, and the month opened shows the
// carried balance in the customer ledger's month list.
TEST_F(ProgramMenu, TheMonthlyUpdateFromItsMenuEntryDoesEveryStep)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (10, '得意先十', 10)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 10)"));
    // A credit sale of 7,370 in April, the first open month: the balance of
    // April and of the two later open months.
    for (int ym : {202403, 202404, 202405, 202406})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (10, :Y, :Z)"),
                        {ym, ym == 202403 ? 0 : 7370});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, GROUP_DENPYO_ID, CSTM_CD, BIL_CSTM_CD, "
                                   "KND_DENPYO_INP, PROC_YM, TRD_YMD, KW_TRD_GAK, KW_CMTX_GAK) VALUES ('U1', 'U1', 10, 10, 2, "
                                   "202404, 20240410, 7370, 670)"));
    Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_DC) VALUES (901, 100, 1) "
                                   "MATCHING (TRADE_SEQ)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, TRD_GAK, "
                                   "CMTX_GAK, KW_TRD_GAK, KW_CMTX_GAK) VALUES ('U1', 1, 901, 100, 6700, 670, 7370, 670)"));
    OpenMenu({"I5_1"}, dmrOk);
    ASSERT_TRUE(Menu);
    // The month is over.
    TLK_EXEINFO.WorkYmd = 20240501;

    QStringList told;
    const TQBMessageDialogHook before = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        told << R.Text;
        return R.Text.contains(QStringLiteral("よろしいですか")) ? dmrYes
               : R.Text.contains(QStringLiteral("終了しますか")) ? dmrNo
                                                                  : dmrOk;
    });
    int backups = 0;
    qsizetype toldAtBackup = -1;
    bool lockedDuring = false, progressDuring = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        lockedDuring = lockedDuring || IsP2PFolderLocked();
        progressDuring = progressDuring || ProgressMessageWindow();
        auto* f = dynamic_cast<TFMQBBACKUPRESTORE*>(QApplication::activeModalWidget());
        if (f && f->isActiveWindow() && f->isVisible()) {
            ++backups;
            toldAtBackup = told.size();
            f->Close();
        }
    });
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    poll.start();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I5_1")));
    Settle();
    poll.stop();
    SetMessageDialogHook(before);

    EXPECT_EQ(backups, 1) << "the backup screen is offered";
    EXPECT_EQ(toldAtBackup, 0) << "before the question";
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(told[0], QStringLiteral("令和6年4月の月次更新処理を行います。\nよろしいですか？"));
    EXPECT_EQ(told[1], QStringLiteral("令和6年4月の月次更新処理が終了しました。"));
    EXPECT_EQ(told[2], QStringLiteral("プログラムを終了しますか？"));
    EXPECT_TRUE(progressDuring) << "the progress window";
    EXPECT_EQ(ProgressMessageWindow(), nullptr);
    EXPECT_TRUE(lockedDuring) << "the peer-exchange lock";
    EXPECT_FALSE(IsP2PFolderLocked());
    EXPECT_TRUE(Menu && Menu->isVisible()) << "the user stays in the program";

    // The ledger history of April with its slip.
    const QVariant seq = Conn()->ExecSQLScalar(
        QStringLiteral("SELECT MOTO_SEQ FROM QB_MTRIREKI WHERE CSTM_CD = 10 AND IS_TOKUISAKI = 1 AND CLOSE_YMD = 20240430 "
                       "AND KND_NEED_PRT = 1 AND TOU_ZAN = 7370"));
    ASSERT_FALSE(seq.isNull());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT MOTO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = 'U1'")).toInt(),
              seq.toInt());
    // The operation-log line of the close.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE KND_PROC = 9")).toString(),
              QStringLiteral("令和6年4月の締切処理"));
    // The exchange's record of the update.
    const QDateTime at = QDateTime::fromString(ReadP2PLogString(QStringLiteral("OPERATION"), QStringLiteral("LASTUPDATE")),
                                               QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_TRUE(at.isValid());
    EXPECT_GE(at, start);
    // The customer ledger's month list: July, just opened, carries 7,370.
    ASSERT_EQ(DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")), 202407);
    std::unique_ptr<TFMQBCFMOTOTUKIBETU> list(TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr));
    list->SetMenuString(QStringLiteral("E1_1"));
    StrToFixed(list->LK_APIPDT.Menu, 2, QStringLiteral("UR")); // the customer side
    const QList<TMotoMonthRow> months = list->ReadMonths(10, 202405, 202407);
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months.last().ProcYM, 202407);
    EXPECT_EQ(months.last().Balance, Currency(7370));
}

// One report page of a single row; OnRow runs while the row prints.
class SeamsList : public TFMQBPR_011 {
public:
    TFDMemTable* Rows = nullptr;
    TssQRBand* Band = nullptr;
    std::function<void()> OnRow;

    explicit SeamsList(TComponent* AOwner) : TFMQBPR_011(AOwner)
    {
        Rows = new TFDMemTable(this);
        Rows->FieldDefs << QStringLiteral("NAME");
        Rows->CreateDataSet();
        Rows->Append();
        Rows->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("行"));
        Rows->Post();
        Band = new TssQRBand(this, TssQRBandType::rbDetail);
        Band->SetParent(qrpBase);
        SizeBand96(Band, 1376, 26);
        Band->BeforePrint = [this](TssQRCustomBand*, bool&) {
            if (OnRow)
                OnRow();
        };
    }
    ~SeamsList() override { DoDestroy(); }
    bool Execute()
    {
        Rows->First();
        qrpBase->SetDataSet(Rows);
        SetReportTitle(QStringLiteral("一覧"));
        return PrintReport();
    }
};

class ProgramReports : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitProgramUnits();
    }
};

// While a report prints, the screen that owns it is not closed and no
// second print starts; other screens close, and once the print ended
// nothing is printing.
TEST_F(ProgramReports, AReportThatPrintsIsSeenByItsScreenAndByTheNextPrint)
{
    QTemporaryDir dir;
    TComponent screen, other;
    auto* list = TFMQBPR_001::Create<SeamsList>(&screen);
    list->qrpBase->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("list.pdf"));
    bool own = false, others = true, any = false;
    int rows = 0;
    list->OnRow = [&] {
        ++rows;
        own = IsReportPrinting(&screen);
        others = IsReportPrinting(&other);
        any = IsReportPrinting(nullptr);
    };
    EXPECT_FALSE(IsReportPrinting(nullptr));
    EXPECT_TRUE(list->Execute()) << Messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(rows, 0);
    // Printed through the program's own operation log.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC IN (16, 18, 19)")).toInt(), 1);
    EXPECT_TRUE(own);
    EXPECT_FALSE(others);
    EXPECT_TRUE(any);
    EXPECT_FALSE(IsReportPrinting(nullptr));
    // A report open in the designer is not printing.
    auto* designer = new TssQRDesigner(list);
    list->qrpBase->Edit(designer);
    EXPECT_FALSE(IsReportPrinting(&screen));
    list->qrpBase->Edit(nullptr);
}

// A layout whose overlay prints in a colour: the report prints in
// monochrome with that master colour and its overlay images imitate it.
TEST_F(ProgramReports, AColouredOverlayMakesTheReportMonochromeInThatColour)
{
    std::unique_ptr<SeamsList> list(TFMQBPR_001::Create<SeamsList>(nullptr));
    auto* image = new TssQRImage(list.get());
    image->SetParent(list->Band);
    ASSERT_FALSE(image->ImitateColor);
    SetReportOverlayColor(list.get(), true, clRed);
    EXPECT_EQ(list->qrpBase->ReportColor, TssReportColor::rcMonochrome);
    EXPECT_TRUE(list->qrpBase->ChangeColor);
    EXPECT_EQ(list->qrpBase->MasterColor, clRed);
    EXPECT_TRUE(image->ImitateColor);
}

} // namespace
