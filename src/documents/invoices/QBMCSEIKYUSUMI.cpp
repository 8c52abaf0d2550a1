/*
 * Runs the inquiry of issued invoices, with the menu word deciding which screen comes first and
 * where "back" leads. Execute resets the shared engine and then branches: a customer choice, a
 * history list, a print dialog or a condition dialog. The later steps read sSeikyuMenu from the
 * engine again to find their way back, so it must stay unchanged during the flow. Every path
 * finishes in End, which frees the engine.
 */
#include "documents/invoices/QBMCSEIKYUSUMI.h"
#include "documents/invoices/QBSeikyuFlow.h"

#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "documents/invoices/QBAPSEIKYUSUMI.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "documents/invoices/QBSLSeikyuToku.h"
#include "masters/QBSLTOKU.h"

#include <memory>

namespace {

// A function-local static is built on first use, so SetCustomerFunc works at any time. While it is
// empty, Execute opens the real selection screen.
TFMQBMCSEIKYUSUMI::TCustomerFunc& SumiCustomerFunc()
{
    static TFMQBMCSEIKYUSUMI::TCustomerFunc F;
    return F;
}

} // namespace

void TFMQBMCSEIKYUSUMI::SetCustomerFunc(TCustomerFunc Func) { SumiCustomerFunc() = std::move(Func); }

TFMQBMCSEIKYUSUMI::TFMQBMCSEIKYUSUMI(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSEIKYUSUMI"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSEIKYUSUMI"));
    DoCreate();
    DMSEIKYU = new TDMQBDMSEIKYU(this);
}

TFMQBMCSEIKYUSUMI::~TFMQBMCSEIKYUSUMI()
{
    delete DMSEIKYU;
    DMSEIKYU = nullptr;
    DoDestroy();
}

void TFMQBMCSEIKYUSUMI::End()
{
    FEnded = true;
    FAfterExecute = nullptr;
    delete DMSEIKYU;
    // Leaves nothing for the destructor to delete a second time.
    DMSEIKYU = nullptr;
    Release();
}

void TFMQBMCSEIKYUSUMI::Execute(const QString& LK_MENU)
{
    TDMQBDMSEIKYU* E = DMSEIKYU;
    E->SetMenuString(MenuString());
    E->sSeikyuMenu = LK_MENU;
    E->iTyohyoType = 2;
    E->SetInitValueBilPrtYMD();
    E->iTantSelKbn = 1;
    E->iKbnOdr = 1;
    E->bRefreshBil = true;
    E->iTorihikiDateStrt = 0;
    E->iTorihikiDateEnd = 0;
    bExecuteJoken = false;
    if (LK_MENU == QLatin1String("TOIAWASE")) {
        int code = -1;
        Word r = 0;
        if (SumiCustomerFunc()) {
            r = SumiCustomerFunc()(this, code);
        } else {
            // The selection screen belongs to this block and is freed before the past invoices
            // open.
            std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
            f->LK_IsDspF10 = true;
            r = f->Execute(false, QStringLiteral("ALL"), code);
        }
        E->slCstmCD.clear();
        // Both conditions must hold to go on: return code 13 and a code other than -1. The
        // customer list is emptied before this test, so a cancel leaves no old customer in it.
        if (r != 13 || code == -1) {
            End();
            return;
        }
        E->slCstmCD = QStringList{QString::number(code)};
        E->iCstmSelKbn = 2;
        E->iIsMukoHyoji = 0;
        OpenTokuList();
        return;
    }
    if (LK_MENU == QLatin1String("RIREKI")) {
        // Tells the next OpenList to pass the flag on to the list, since this menu opens no
        // condition dialog beforehand.
        bExecuteJoken = true;
        E->iCstmSelKbn = 1;
        E->iIsMukoHyoji = 1;
        OpenList();
        return;
    }
    E->iCstmSelKbn = 1;
    E->iIsMukoHyoji = LK_MENU == QLatin1String("INSATU") ? 1 : 0;
    if (LK_MENU == QLatin1String("INSATU"))
        OpenPrintJoken();
    else
        OpenJoken();
}

void TFMQBMCSEIKYUSUMI::OpenJoken()
{
    auto* f = TFMWGPR_001::Create<TFMQBAPSEIKYUSUMI>(this);
    FMQBAPSEIKYUSUMI = f;
    FAfterExecute = [this](TObject*) {
        TFMQBAPSEIKYUSUMI* d = FMQBAPSEIKYUSUMI;
        FMQBAPSEIKYUSUMI = nullptr;
        if (d && d->Return() == 13)
            OpenList();
        else
            End();
    };
    f->Execute(DMSEIKYU);
}

void TFMQBMCSEIKYUSUMI::OpenPrintJoken()
{
    auto* f = TFMWGPR_001::Create<TFMQBAPSEIKYURIREKI>(this);
    FMQBAPSEIKYURIREKI = f;
    FAfterExecute = [this](TObject*) {
        FMQBAPSEIKYURIREKI = nullptr;
        // Printing is the whole job of this menu, so the flow ends whatever the dialog returns.
        End();
    };
    f->ExecutePrint(DMSEIKYU);
}

void TFMQBMCSEIKYUSUMI::OpenList()
{
    auto* f = TFMWGPR_001::Create<TFMQBSLSeikyu>(this);
    FMQBSLSeikyu = f;
    // The flag is handed over once and cleared at once. A list reopened after returning from the
    // detail therefore gets false.
    f->bExecuteJoken = bExecuteJoken;
    bExecuteJoken = false;
    FAfterExecute = [this](TObject*) {
        TFMQBSLSeikyu* l = FMQBSLSeikyu;
        FMQBSLSeikyu = nullptr;
        const Word r = l ? l->Return() : 0;
        if (r == 13)
            OpenDetail();
        else if (r == 115 && DMSEIKYU->sSeikyuMenu != QLatin1String("RIREKI"))
            OpenJoken();
        else
            End();
    };
    f->Execute(DMSEIKYU);
}

void TFMQBMCSEIKYUSUMI::OpenTokuList()
{
    OpenSeikyuStep<TFMQBSLSeikyuToku>(this, FMQBSLSeikyuToku, DMSEIKYU, [this](Word r) {
        if (r == 13)
            OpenDetail();
        else
            End();
    });
}

void TFMQBMCSEIKYUSUMI::OpenDetail()
{
    OpenSeikyuStep<TFMQBCFSeikyu>(this, FMQBCFSeikyu, DMSEIKYU, [this](Word r) {
        if (r != 115)
            End();
        else if (DMSEIKYU->sSeikyuMenu == QLatin1String("TOIAWASE"))
            OpenTokuList();
        else
            OpenList();
    });
}
