// The administration dialogs whose Enter goes from field to field go on
// from their buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or
// another button.
#include "LoginTestFixture.h"
#include "admin/QBAPLogConf.h"
#include "admin/QBAPSvLogConf.h"
#include "admin/QBDLGPrtPreSel.h"
#include "admin/QBRCFltrSelMenu.h"
#include "admin/QBWNFilterSelectDlg.h"
#include "admin/TFMQBCHGPSWD.h"
#include "support/EnterOnButtons.h"

// Supplies what the dialogs under test need: menu rights, the internal-control manager, a log
// filter and a menu list. Filter and Menus are members because dialogs get their addresses and
// live on after the factory that made them has returned.
class AdmEnterOnButtons : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        for (const char* m : {"I10_1", "I10_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // Fetched only after the base SetUp, which binds the internal-control store and frees the
        // earlier manager. The base TearDown frees it again, so the pointer is good for one test
        // only.
        Mgr = TSingleton::GetCICManager();
    }
    void TearDown() override
    {
        // The function is static and would carry over into later tests if the test ended before
        // its own reset.
        TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
        LoginTestFixture::TearDown();
    }
    // Builds a factory for one log condition dialog type. Nothing is created until the factory is
    // called, and each call gives a new, prepared and visible dialog that the caller owns.
    template <class T>
    std::function<std::unique_ptr<QWidget>()> Condition()
    {
        return [this]() -> std::unique_ptr<QWidget> {
            auto d = std::make_unique<T>(nullptr);
            d->Prepare(&Filter, YmdHmsToDateTime(20240401, 0), 0);
            d->show();
            return d;
        };
    }
    TCICManager* Mgr = nullptr;
    TCICLogFilter Filter;
    TStringList Menus;
};

TEST_F(AdmEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBAPLogConf", Condition<TFMQBAPLogConf>(), {"btnOK", "btnRevoke"}, "btnRevoke"},
        {"TFMQBAPSVLogConf", Condition<TFMQBAPSVLogConf>(), {"btnOK", "btnRevoke"}, "btnRevoke"},
        {"TFMQBDLGPrtPreSel",
         [] {
             auto d = std::make_unique<TFMQBDLGPrtPreSel>();
             // Execute shows the dialog through this function. Showing it without a modal loop and
             // returning mrNone at once lets Execute come back while the window is still visible,
             // ready to be handed over.
             TFMQBDLGPrtPreSel::SetShowModalFunc([](TFMQBDLGPrtPreSel* D) {
                 D->show();
                 return int(mrNone);
             });
             d->Execute(100);
             // Reset right after use, so the replacement applies to this one Execute.
             TFMQBDLGPrtPreSel::SetShowModalFunc(nullptr);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMQBWNFilterSelectDlg",
         [this] {
             auto d = std::make_unique<TFMQBWNFilterSelectDlg>(nullptr);
             d->Prepare(Mgr->LogFilterCtrl());
             d->show();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBRCFltrSelMenu",
         [this] {
             // Menus is empty here, and the dialog receives its address, not a local's that would
             // be gone when the lambda returns.
             auto d = std::make_unique<TFMQBRCFltrSelMenu>(nullptr);
             d->Prepare(&Menus, true);
             d->show();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {"sbtnJump0", "btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBCHGPSWD", ShowForEnterOnButtons<TFMQBCHGPSWD>, {"btnOK", "btnCancel"}, "btnCancel"},
    });
}
