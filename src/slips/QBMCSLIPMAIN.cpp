/*
 * Runs one slip entry from menu number to opened input screen. Execute passes through StepDate,
 * which stamps the working date on the model, then StepMenu for goods slips, which settles the
 * input method, and StepIP, which fills in mode and slip kind and calls the screen's registered
 * factory. The steps share the model and FMenuNo, and every path that opens no screen goes through
 * End, which releases the controller. Factories live in a table keyed by class name, so a screen
 * has to be registered before Execute reaches StepIP.
 */
#include "slips/QBMCSLIPMAIN.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/Forms.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMENUSLIP1.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>

namespace {

QHash<QString, TSlipInputScreenFactory>& SlipInputScreens()
{
    // A local static is built on first use, so a registration made during another unit's static
    // initialisation still finds a constructed table.
    static QHash<QString, TSlipInputScreenFactory> screens;
    return screens;
}

struct TSlipMenuEntry {
    TSlip_Menu Menu;
    const char* Screen;
};

// Menu numbers 1..14: the slip kind written to the model and the screen.
const TSlipMenuEntry kSlipMenus[] = {
    {SMenu_KakeUri, "TFMQBIPSLIP1"},   {SMenu_GenUri, "TFMQBIPSLIP1"},   {SMenu_KakeSiire, "TFMQBIPSLIP2"},
    {SMenu_GenSiire, "TFMQBIPSLIP2"},  {SMenu_1111Recv, "TFMQBIPSLIP3A"}, {SMenu_1112Recv, "TFMQBIPSLIP3B"},
    {SMenu_1121Recv, "TFMQBIPSLIP3A"}, {SMenu_Recv, "TFMQBIPSLIP3A"},     {SMenu_1111Pay, "TFMQBIPSLIP4A"},
    {SMenu_1112Pay, "TFMQBIPSLIP4B"},  {SMenu_2111Pay, "TFMQBIPSLIP4A"},  {SMenu_Pay, "TFMQBIPSLIP4A"},
    {SMenu_1124Recv, "TFMQBIPSLIP3A"}, {SMenu_2144Pay, "TFMQBIPSLIP4A"},
};

bool SlipMenuValid(int MenuNo)
{
    return MenuNo >= 1 && MenuNo <= int(std::size(kSlipMenus));
}

} // namespace

void RegisterSlipInputScreen(const QString& ClassName, TSlipInputScreenFactory Factory)
{
    // Registering a name again replaces the earlier factory, since insert overwrites the value of
    // an existing key.
    SlipInputScreens().insert(ClassName, std::move(Factory));
}

void UnregisterSlipInputScreen(const QString& ClassName)
{
    SlipInputScreens().remove(ClassName);
}

QString TFMQBMCSLIPMAIN::InputScreenClass(int MenuNo)
{
    // Menu numbers start at 1 and the table at 0: 6 reads entry 5 and gives TFMQBIPSLIP3B, while 0
    // or 15 gives an empty string.
    return SlipMenuValid(MenuNo) ? QString::fromLatin1(kSlipMenus[MenuNo - 1].Screen) : QString();
}

TFMQBMCSLIPMAIN::TFMQBMCSLIPMAIN(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSLIPMAIN"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSLIPMAIN"));
    DoCreate();
}

TFMQBMCSLIPMAIN::~TFMQBMCSLIPMAIN()
{
    DoDestroy();
}

void TFMQBMCSLIPMAIN::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    FMQBMCSLIPDISP = new TFMQBMCSLIPDISP(this);
    // 0 makes StepMenu ask; a caller that wants to fix the method sets SubMenuNo between
    // construction and Execute.
    SubMenuNo = 0;
    IsUseGoodsDict = false;
}

void TFMQBMCSLIPMAIN::FormDestroy(TObject* Sender)
{
    // The screens it still owns go with it (the owner frees them); the
    // model is freed here, then the base's exit notification runs.
    delete DMQBPRMSLIP;
    DMQBPRMSLIP = nullptr;
    delete FMQBMCSLIPDISP;
    FMQBMCSLIPDISP = nullptr;
    TFMWGPR_041::FormDestroy(Sender);
}

void TFMQBMCSLIPMAIN::Execute(int MenuNo)
{
    FMenuNo = MenuNo;
    StepDate();
}

void TFMQBMCSLIPMAIN::End()
{
    Release();
}

void TFMQBMCSLIPMAIN::StepDate()
{
    DMQBPRMSLIP->Init_YMD = TLK_EXEINFO.WorkYmd;
    // Only menu numbers 1 to 4, the goods slips, have a choice of input method. The others go
    // straight to StepIP and leave the model's Pattern alone.
    if (FMenuNo >= 1 && FMenuNo <= 4)
        StepMenu();
    else
        StepIP();
}

void TFMQBMCSLIPMAIN::StepMenu()
{
    int method = SubMenuNo;
    if (method == 0) {
        const bool sales = FMenuNo == 1 || FMenuNo == 2;
        const QString kind = sales ? QStringLiteral("U") : QStringLiteral("S");
        // Without DM_CTRLINFO the setting counts as off, so sales then get the three-method
        // dialog.
        const bool goodsLines = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_UR_INP")) == 1;
        Word result = 0;
        {
            // The inner block destroys the dialog before processEvents runs, so pending events are
            // handled with it already gone.
            std::unique_ptr<TFMQBMENUIPSLIPBase> dialog;
            if (sales && goodsLines)
                dialog.reset(new TFMQBMENUIPSLIP1(this));
            else
                dialog.reset(new TFMQBMENUIPSLIP2(this));
            result = dialog->Execute(kind, method);
        }
        QCoreApplication::processEvents();
        // Only 13 means a method was chosen and written to method; 121 or 0 ends the controller
        // here.
        if (result != 13) {
            End();
            return;
        }
    }
    // Tested outside the dialog branch so that it also holds for a method 3 fixed through
    // SubMenuNo.
    if (method == 3
        && !(DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_GOODS_RIREKI")) == 1)) {
        ErrorMessage(QStringLiteral("商品履歴タブを表示しない場合は利用できません。"), {dbkOk}, dbkOk, 302);
        End();
        return;
    }
    IsUseGoodsDict = false;
    switch (method) {
    case 1: DMQBPRMSLIP->Pattern = SPattern_LIST; break;
    case 2: DMQBPRMSLIP->Pattern = SPattern_CODE; break;
    case 3:
        // The dictionary method shares the list pattern; IsUseGoodsDict alone tells it from method
        // 1.
        DMQBPRMSLIP->Pattern = SPattern_LIST;
        IsUseGoodsDict = true;
        break;
    case 4: DMQBPRMSLIP->Pattern = SPattern_EST; break;
    default: End(); return;
    }
    StepIP();
}

void TFMQBMCSLIPMAIN::StepIP()
{
    if (!SlipMenuValid(FMenuNo)) {
        End();
        return;
    }
    DMQBPRMSLIP->Mode = SMode_New;
    DMQBPRMSLIP->Menu = kSlipMenus[FMenuNo - 1].Menu;
    // Set before the factory receives the controller, so the callback is in place by the time a
    // screen can finish.
    FAfterExecute = [this](TObject*) { End(); };
    const QString screen = InputScreenClass(FMenuNo);
    const TSlipInputScreenFactory factory = SlipInputScreens().value(screen);
    // An unregistered name yields an empty function, and calling that would throw, hence the test
    // first. A factory answering nullptr also ends the controller, but without the OnScreenMissing
    // report.
    if (!factory || !factory(this)) {
        if (!factory && OnScreenMissing)
            OnScreenMissing(screen);
        End();
    }
}
