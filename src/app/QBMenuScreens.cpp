// The screens this program builds, registered for the menu dispatch. A
// screen of a later subsystem registers itself the same way
// (RegisterMenuScreen) and every menu entry of its class then opens it.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"

#include "admin/QBCFLogConf.h"
#include "admin/QBChk201401_Shohin.h"
#include "admin/QBDMInternalControl.h"
#include "admin/QBIPJISYAINFO.h"
#include "admin/QBMENUPrtMstr.h"
#include "admin/QBRCCMTX.h"
#include "admin/QBRCFilterControl.h"
#include "admin/QBRCSYSCTRL.h"
#include "admin/TFMQBCFLoginUser.h"
#include "admin/TFMQBCHGPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssEditBase.h"
#include "controls/ssSysWrappers.h"
#include "core/QBHelpControl.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TFMQBTRGETUJI.h"
#include "report/ssqrprntr.h"
#include "documents/QBPrinterSetup.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMQBDLResizeForm.h"
#include "slips/QBMCSLIPMAIN.h"
#include "documents/invoices/QBMCSEIKYUHAKKO.h"
#include "documents/invoices/QBMCSEIKYUSUMI.h"
#include "documents/invoices/QBMCSEIKYUCHECK.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "shell/TLK_EXEINFO.h"
#include "inquiry/QBMCSLIP.h"
#include "inquiry/QBMCTeiSaku.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QPointer>
#include <memory>

void RegisterSlipAidScreens(); // QBMenuScreens_SlipAids.cpp
void RegisterExtractionMenuScreens(); // QBMenuScreens_Extraction.cpp
// The customer and supplier masters (QBMenuScreens_Partners.cpp).
void RegisterPartnerMenuScreens();

void RegisterSlipEntryScreens()
{
    // A2_1, A2_2, B1_1, B1_2, C1_x, D1_x: the slip-entry controller. It
    // releases itself; an input screen this version lacks is named in the
    // menu's guide line.
    RegisterMenuScreen(QStringLiteral("TFMQBMCSLIPMAIN"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        QPointer<TFMQBMENU01> menu(Menu);
        auto* c = TFMWGPR_001::Create<TFMQBMCSLIPMAIN>(A.Owner);
        if (A.SubMenuNo > 0)
            c->SubMenuNo = A.SubMenuNo;
        const QString id = A.Entry ? A.Entry->MenuId : QString();
        const QString caption = A.Entry ? A.Entry->Caption : QString();
        c->OnScreenMissing = [menu, id, caption](const QString&) {
            if (menu)
                menu->ShowNotBuiltGuide(id, caption);
        };
        // The peer PC's window shows its send button once a slip waits.
        TakeMenuExitForm(c, A);
        c->Execute(A.Args.value(0).toInt());
        return 0;
    });
}

void RegisterGoodsScreens();
// Delivery notes (QBMenuScreens_Delivery.cpp).
void RegisterDeliveryMenuScreens();
void RegisterReceiptMenuScreens();
// Designed layouts (QBMenuScreens_Layouts.cpp).
void RegisterLayoutMenuScreens();
// Backup and restore (QBMenuScreens_Backup.cpp).
void RegisterBackupMenuScreens();
void RegisterGoodsListScreens();
void RegisterSlipDialogScreens();
void RegisterSmallMasterScreens(); // QBMenuScreens_SmallMasters.cpp
void RegisterPriceMenuScreens(); // QBMenuScreens_Prices.cpp
void RegisterPurchaseSlipMenuScreens(); // QBMenuScreens_PurchaseSlip.cpp
void RegisterPartnerListScreens(); // QBMenuScreens_PartnerLists.cpp
void RegisterSalesSlipScreens(); // QBMenuScreens_SalesSlip.cpp
void RegisterMoneySlipMenuScreens(); // QBMenuScreens_MoneySlips.cpp
void RegisterMasters2MenuScreens(); // QBMenuScreens_Masters2.cpp
void RegisterBillsMenuScreens(); // QBMenuScreens_Bills.cpp
void RegisterEstimateMenuScreens(); // QBMenuScreens_Estimates.cpp
void RegisterInventoryMenuScreens(); // QBMenuScreens_Inventory.cpp
void RegisterReportMenuScreens(); // QBMenuScreens_Reports.cpp
void RegisterLedgerMenuScreens(); // QBMenuScreens_Ledgers.cpp
void RegisterLedgerInquiryScreens(); // QBMenuScreens_LedgerInquiry.cpp
void RegisterSenryakuMenuScreens(); // QBMenuScreens_Senryaku.cpp
void RegisterJournalMenuScreens(); // QBMenuScreens_Journals.cpp
void RegisterBankMenuScreens(); // QBMenuScreens_Banks.cpp
void RegisterStrategyMenuScreens(); // QBMenuScreens_Strategy.cpp
void RegisterMasterCsvMenuScreens(); // QBMenuScreens_MasterCsv.cpp
void RegisterTradeImportMenuScreens(); // QBMenuScreens_TradeImport.cpp
void RegisterLinksBreakdownMenuScreens(); // QBMenuScreens_LinksBreakdown.cpp
void RegisterPostedJournalMenuScreens(); // QBMenuScreens_LinksPosted.cpp
void RegisterFurikomiMenuScreens(); // QBMenuScreens_Furikomi.cpp
void RegisterPayPlanMenuScreens(); // QBMenuScreens_PayPlans.cpp
void RegisterPeerMenuScreens(); // QBMenuScreens_Peer.cpp
void RegisterPeerListHooks(); // QBMenuScreens_PeerLists.cpp
void RegisterDesignerMenuScreens(); // QBMenuScreens_Designer.cpp
void RegisterPeerReadMenuScreens(); // QBMenuScreens_PeerRead.cpp

// The invoice flows: A4_2 and A4_3 the issuing controller, A4_4, A4_6,
// A4_7, G4_1 and G4_2 the inquiry of issued invoices. Each controller owns
// its invoice engine and releases itself when its flow ends.
void RegisterInvoiceMenuScreens()
{
    auto prepare = [](TFMWGPR_001* C, const TQBMenuAction& A) {
        if (!A.MenuString.isEmpty())
            C->SetMenuString(A.MenuString);
        TakeMenuExitForm(C, A);
    };
    RegisterMenuScreen(QStringLiteral("TFMQBMCSEIKYUHAKKO"), [prepare](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCSEIKYUHAKKO>(A.Owner);
        prepare(c, A);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBMCSEIKYUSUMI"), [prepare](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCSEIKYUSUMI>(A.Owner);
        prepare(c, A);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
    // A4_5 請求書様式選択 and A5_2 振込依頼書様式選択 (opened on its page).
    RegisterMenuScreen(QStringLiteral("TFMQBAPSeikyu"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBAPSeikyu> f(new TFMQBAPSeikyu(A.Owner));
        f->sMenuId = A.Entry ? A.Entry->MenuId : QString();
        f->Execute(A.Args.value(0).toInt());
        return 0;
    });
    // A4_1 請求書の印刷漏れチェック.
    RegisterMenuScreen(QStringLiteral("TFMQBMCSEIKYUCHECK"), [prepare](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCSEIKYUCHECK>(A.Owner);
        prepare(c, A);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
}

void RegisterBuiltMenuScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // H5_3 システム制御情報: the focused-edit colour may have changed, and
    // a store may have switched on or off what the menu offers.
    RegisterMenuScreen(QStringLiteral("TFMQBRCSYSCTRL"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        bool stored = false;
        {
            std::unique_ptr<TFMQBRCSYSCTRL> f(new TFMQBRCSYSCTRL(A.Owner));
            f->Execute();
            stored = f->Stored();
        }
        if (stored && Menu) {
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            Menu->RefreshMenuState();
        }
        if (A.Owner && A.Owner->edtMenuno->hasFocus())
            A.Owner->edtMenunoEnter(A.Owner->edtMenuno);
        return 0;
    });
    // H5_1 自社情報: the cloud edition shows the trade name again.
    RegisterMenuScreen(QStringLiteral("TFMQBIPJISYAINFO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        {
            std::unique_ptr<TFMQBIPJISYAINFO> f(new TFMQBIPJISYAINFO(A.Owner));
            f->Execute();
        }
        if (IsCloudEdition() && !A.Peer && A.Owner)
            A.Owner->SetTradeName();
        return 0;
    });
    // H5_4 消費税情報.
    RegisterMenuScreen(QStringLiteral("TFMQBRCCMTX"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCCMTX> f(new TFMQBRCCMTX(A.Owner));
        f->Execute();
        return 0;
    });
    // H7_1 基本情報一覧の印刷.
    RegisterMenuScreen(QStringLiteral("TFMQBMENUPRTMSTR"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMENUPRTMSTR> f(new TFMQBMENUPRTMSTR(A.Owner));
        return static_cast<int>(f->Execute());
    });
    // Help, "障害該当ﾁｪｯｸ": freed also when it fails.
    RegisterMenuScreen(QStringLiteral("TFMQBChk201401_Shohin"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBChk201401_Shohin> f(new TFMQBChk201401_Shohin(A.Owner));
        f->Execute();
        return 0;
    });
    // I10_2 ﾛｸﾞの検索ﾊﾟﾀｰﾝの事前登録: freed afterwards, also on error.
    RegisterMenuScreen(QStringLiteral("TFMQBRCFilterControl"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCFilterControl> f(new TFMQBRCFilterControl(A.Owner));
        f->Execute();
        return 0;
    });
    // I10_1 担当者ログの確認 (not the server's log: LK_IsSV false).
    RegisterMenuScreen(QStringLiteral("TFMQBCFLogConf"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFLogConf> f(new TFMQBCFLogConf(A.Owner));
        f->Execute(false);
        return 0;
    });
    // LOGONINF 接続ﾕｰｻﾞ情報.
    RegisterMenuScreen(QStringLiteral("TFMQBCFLoginUser"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFLoginUser> f(new TFMQBCFLoginUser(A.Owner));
        f->Execute();
        return 0;
    });
    // mniZ2_6 パスワードの変更: the logged-in user of the internal control.
    RegisterMenuScreen(QStringLiteral("TFMQBCHGPSWD"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        TCICUser* user = TSingleton::GetCICManager() ? TSingleton::GetCICManager()->LoginUser() : nullptr;
        std::unique_ptr<TFMQBCHGPSWD> f(new TFMQBCHGPSWD(A.Owner));
        return f->Execute(user, true) ? 13 : 0;
    });
    // WinSize 文字サイズとウィンドウサイズの変更.
    RegisterMenuScreen(QStringLiteral("TFMQBDLResizeForm"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBDLResizeForm> f(new TFMQBDLResizeForm(A.Owner));
        const int result = f->Execute();
        if (result == 13 && A.Owner) {
            A.Owner->WinSizeChg(f->FScale);
            A.Owner->AdjustMenuPanels();
            A.Owner->SetTradeName();
        }
        return result;
    });
    // SysAbout ﾊﾞｰｼﾞｮﾝ情報.
    RegisterMenuScreen(QStringLiteral("TFMDPVERS"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMDPVERS> f(new TFMDPVERS(A.Owner));
        f->SetCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        f->Execute();
        return 0;
    });
    // G5_1 電子帳簿の作成.
    RegisterMenuScreen(QStringLiteral("TFMQBSLMoBookData"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        TFMQBSLMoBookData f(A.Owner);
        return static_cast<int>(f.Execute());
    });
    // I5_1 月次更新: 0 when the user chose to end the program afterwards.
    RegisterMenuScreen(QStringLiteral("TFMQBTRGETUJI"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        TFMQBTRGETUJI f(A.Owner);
        return f.Execute();
    });
    RegisterSlipEntryScreens();
    RegisterGoodsScreens();
    RegisterSlipAidScreens();
    RegisterPartnerMenuScreens();
    RegisterGoodsListScreens();
    RegisterSlipDialogScreens();
    RegisterSmallMasterScreens();
    RegisterPriceMenuScreens();
    RegisterPurchaseSlipMenuScreens();
    RegisterPartnerListScreens();
    RegisterSalesSlipScreens();
    RegisterMoneySlipMenuScreens();
    RegisterInventoryMenuScreens();
    RegisterDeliveryMenuScreens();
    RegisterReceiptMenuScreens();
    RegisterLayoutMenuScreens();
    RegisterBackupMenuScreens();
    RegisterMasters2MenuScreens();
    RegisterBillsMenuScreens();
    RegisterEstimateMenuScreens();
    RegisterReportMenuScreens();
    RegisterLedgerMenuScreens();
    RegisterInvoiceMenuScreens();
    RegisterLedgerInquiryScreens();
    RegisterSenryakuMenuScreens();
    RegisterJournalMenuScreens();
    RegisterBankMenuScreens();
    RegisterStrategyMenuScreens();
    RegisterMasterCsvMenuScreens();
    RegisterExtractionMenuScreens();
    RegisterTradeImportMenuScreens();
    RegisterLinksBreakdownMenuScreens();
    RegisterPostedJournalMenuScreens();
    RegisterFurikomiMenuScreens();
    RegisterPayPlanMenuScreens();
    RegisterPeerMenuScreens();
    RegisterPeerListHooks();
    RegisterDesignerMenuScreens();
    RegisterPeerReadMenuScreens();
    // A2_3, B1_3, C1_5, D1_5 伝票問合せ: the controller releases itself.
    RegisterMenuScreen(QStringLiteral("TFMQBMCSLIP"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        TFMWGPR_001::Create<TFMQBMCSLIP>(A.Owner)->Execute(A.Args.value(0).toString());
        return 0;
    });
    // E1_3, E2_3, G1_3, G2_3 訂正・削除履歴: the controller releases itself.
    RegisterMenuScreen(QStringLiteral("TFMQBMCTEISAKU"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCTEISAKU>(A.Owner);
        if (!A.MenuString.isEmpty())
            c->SetMenuString(A.MenuString);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
    // PRSET ﾌﾟﾘﾝﾀの設定: the current printer, the set-up dialog, which on OK
    // makes the chosen printer, paper and orientation the program's, and the
    // program folder as the current folder again.
    RegisterMenuScreen(QStringLiteral("TssPrinterSetupDialog"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        const QString chosen = QBChoosePrinter(A.Owner, QString());
        QDir::setCurrent(GetProgramFolder());
        return chosen.isEmpty() ? 0 : 13;
    });
}
