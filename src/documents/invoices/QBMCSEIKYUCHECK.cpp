/*
 * Looks for invoices still to be printed, in two ways that share one engine object owned by the
 * form. Execute sets the conditions and opens the list, after which the result codes of the list
 * and detail screens decide whether to move between them or to end the run. ChkNeedPrt builds the
 * list without those screens and hands back two counts, which MsgNeedPrt turns into a question or
 * an error.
 */
#include "documents/invoices/QBMCSEIKYUCHECK.h"
#include "documents/invoices/QBSeikyuFlow.h"

#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBAPSEIKYUCHECK.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBSLSEIKYUCHECK.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <memory>

namespace {

// A date that cannot be converted gives an empty text, so the message that contains it can still
// be shown.
QString CheckEraDate(int Ymd)
{
    try {
        return FormatEraDate(YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

TFMQBMCSEIKYUCHECK::TFMQBMCSEIKYUCHECK(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSEIKYUCHECK"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSEIKYUCHECK"));
    DoCreate();
    DMSEIKYU = new TDMQBDMSEIKYU(this);
}

TFMQBMCSEIKYUCHECK::~TFMQBMCSEIKYUCHECK()
{
    // After End the pointer is already null and this delete does nothing; without End the engine
    // is freed here.
    delete DMSEIKYU;
    DMSEIKYU = nullptr;
    DoDestroy();
}

// Nothing may use the engine after this call, so ChkNeedPrt cannot follow it.
void TFMQBMCSEIKYUCHECK::End()
{
    FEnded = true;
    FAfterExecute = nullptr;
    delete DMSEIKYU;
    DMSEIKYU = nullptr;
    Release();
}

void TFMQBMCSEIKYUCHECK::ApplyStored()
{
    // The form is created only so that SetIchiran can pass conditions to the engine, and is freed
    // on return.
    std::unique_ptr<TFMQBAPSEIKYUCHECK> d(new TFMQBAPSEIKYUCHECK(this));
    d->SetIchiran(DMSEIKYU);
}

void TFMQBMCSEIKYUCHECK::Execute(const QString& LK_MENU)
{
    TDMQBDMSEIKYU* E = DMSEIKYU;
    E->SetMenuString(MenuString());
    E->sSeikyuMenu = LK_MENU;
    if (DM_MOSINFO) {
        E->iSeikyuDateStrt = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        E->iSeikyuDateEnd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
    E->iTantSelKbn = 1;
    E->iKbnOdr = 1;
    E->bRefreshBil = true;
    E->iCstmSelKbn = 1;
    E->iIsMukoHyoji = 0;
    OpenList();
}

void TFMQBMCSEIKYUCHECK::OpenList()
{
    // The callback captures this, so the object must live until the screen answers; 13 leads to
    // the detail, any other result ends the run.
    OpenSeikyuStep<TFMQBSLSEIKYUCHECK>(this, FMQBSLSEIKYUCHECK, DMSEIKYU, [this](Word r) {
        if (r == 13)
            OpenDetail();
        else
            End();
    });
}

void TFMQBMCSEIKYUCHECK::OpenDetail()
{
    OpenSeikyuStep<TFMQBCFSeikyu>(this, FMQBCFSeikyu, DMSEIKYU, [this](Word r) {
        if (r == 115)
            OpenList();
        else
            End();
    });
}

// Returns 3 with both counts 0 when the list run gives 3, else 13, even for an empty list. iYMD is
// input for IsMoth and output in the other mode.
int TFMQBMCSEIKYUCHECK::ChkNeedPrt(TMode iMode, int& iYMD, int& iCntNeedPrt, int& iCntYetPrt)
{
    iCntNeedPrt = 0;
    iCntYetPrt = 0;
    TDMQBDMSEIKYU* E = DMSEIKYU;
    E->SetMenuString(MenuString());
    E->sSeikyuMenu = QStringLiteral("MORE");
    E->iCstmSelKbn = 1;
    E->iIsMukoHyoji = 0;
    ApplyStored();
    // Comes after ApplyStored, so the caller's date stands over any date set there.
    if (iMode == IsMoth) {
        E->iChkSimebi = iYMD;
        E->bYMDcheck = true;
    } else {
        iYMD = E->iChkSimebi;
    }
    E->Is_Need_Not_Lock = true;
    E->bRefreshBil = true;
    int r = 3;
    try {
        r = E->MakeBilList_WaitMsgCancel(QStringLiteral("印刷漏れチェック中"));
    } catch (...) {
        // The engine is reused by later runs, so the flag is lowered on the exception path too.
        E->Is_Need_Not_Lock = false;
        throw;
    }
    E->Is_Need_Not_Lock = false;
    if (r == 3)
        return 3;
    if (E->BilCount() > 0) {
        iCntNeedPrt = E->CountNeedPrt();
        // The two counts split the list: 10 entries with 3 needing a print leave 7 here.
        iCntYetPrt = E->BilCount() - iCntNeedPrt;
    }
    return 13;
}

// The result depends on the mode: for IsNomal true means Yes was answered, otherwise true means
// Yes was not answered or iCntNeedPrt is above 0. With counts 0 and 5, Yes gives true for IsNomal
// and false for the other mode.
bool TFMQBMCSEIKYUCHECK::MsgNeedPrt(TMode iMode, int iYMD, int iCntNeedPrt, int iCntYetPrt)
{
    using QBSeikyuText::Msg;
    if (iCntNeedPrt == 0 && iCntYetPrt == 0)
        return false;
    const QString br = QStringLiteral("\r");
    if (iMode == IsNomal) {
        QString text;
        if (iCntNeedPrt > 0)
            text += Msg(4540, {QString::number(iCntNeedPrt)}) + br;
        if (iCntYetPrt > 0)
            text += Msg(4543, {CheckEraDate(iYMD), QString::number(iCntYetPrt)}) + br;
        text += br + Msg(4545);
        return ConfirmMessage(text, {dbkYes, dbkNo}, dbkYes) == dmrYes;
    }
    // This case is settled first and leaves no choice; iCntYetPrt is then not reported.
    if (iCntNeedPrt > 0) {
        ErrorMessage(Msg(4540, {QString::number(iCntNeedPrt)}) + br + Msg(4541) + br + br + Msg(4542), {dbkOk}, dbkOk,
                     301);
        return true;
    }
    return ConfirmMessage(Msg(4543, {CheckEraDate(iYMD), QString::number(iCntYetPrt)}) + br + br + Msg(4544),
                          {dbkYes, dbkNo}, dbkNo)
           != dmrYes;
}
