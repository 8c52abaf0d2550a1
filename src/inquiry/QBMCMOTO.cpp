/*
 * Runs the ledger inquiry as a chain of screens joined by callbacks. OpenSelection and OpenLedger
 * each create a screen, point FAfterExecute at the matching ended method and start the screen.
 * SelectionEnded and LedgerEnded fetch the result with Return and open the next screen or call
 * EndFlow. The partner code, LK_APIPDT and FSearch_Rec live in the controller and carry the choice
 * from one screen to the next.
 */
#include "inquiry/QBMCMOTO.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFMOTOSLIP.h"
#include "inquiry/QBMBCFMOTOSLIP.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

TFMQBMCMOTO::TFMQBMCMOTO(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCMOTO"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCMOTO"));
    DoCreate();
}

TFMQBMCMOTO::~TFMQBMCMOTO()
{
    DoDestroy();
}

void TFMQBMCMOTO::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    FSearch_Rec = TSearch_Rec();
}

bool TFMQBMCMOTO::IsCustomerMenu() const
{
    // Only these three words mean suppliers; any other word, even an empty one, is taken as the
    // customer side.
    return stMenu != QLatin1String("SIIRE") && stMenu != QLatin1String("SIHARAI") &&
           stMenu != QLatin1String("SIIRERIREKI");
}

bool TFMQBMCMOTO::IsEBookLedger() const
{
    return MenuString() != QLatin1String("E1_1") && MenuString() != QLatin1String("E2_1");
}

void TFMQBMCMOTO::CommonStart(const QString& LK_Menu, bool FromSlip)
{
    stMenu = LK_Menu;
    DMQBSTMOTO = new TDMQBSTMOTO(this);
    DMQBSTMOTO->SetMenuString(MenuString());
    if (DM_MOSINFO)
        iEdYMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    // Must come before iStYMD, which is read at this index. Without DMQB_MASTER the index is 1.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 1;
    if (DM_MOSINFO)
        iStYMD = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
    LK_APIPDT = TLK_APIPDT();
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(LK_APIPDT);
    // Decides whether cash slips are included. A call from a slip input always includes them; from
    // the menu they are left out under an e-book menu or in the viewer edition.
    const bool cash = FromSlip || (!IsEBookMenu(MenuString()) && TLK_EXEINFO.EBookEdition != 1);
    if (IsCustomerMenu()) {
        StrToFixed(LK_APIPDT.Menu, 2, QStringLiteral("UR"));
        LK_APIPDT.Knd_Cstm = 1;
        LK_APIPDT.Is_Kakeuri = true;
        LK_APIPDT.Is_Nyukin = true;
        LK_APIPDT.Is_Genuri = cash;
    } else {
        StrToFixed(LK_APIPDT.Menu, 2, QStringLiteral("SI"));
        LK_APIPDT.Knd_Cstm = 2;
        LK_APIPDT.Is_Kakesi = true;
        LK_APIPDT.Is_Siharai = true;
        LK_APIPDT.Is_Gensi = cash;
    }
    LK_APIPDT.Is_Need_Cstm = false;
    LK_APIPDT.Is_Need_Del = false;
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
}

void TFMQBMCMOTO::Execute(const QString& LK_Menu)
{
    bTukibetu = true;
    // No partner is chosen yet; the selection screen fills this in through Return.
    iCstmCD = -1;
    CommonStart(LK_Menu, false);
    IN_APIPDT = LK_APIPDT;
    OpenSelection();
}

void TFMQBMCMOTO::Execute_Slip(const QString& LK_Menu, int LkCstmCD, int /*LkSeikyuCD*/, int LkProcYM)
{
    // Marks a flow without a selection screen: OpenLedger then takes the ordinary ledger whatever
    // the menu id, and LedgerEnded ends the flow even after 115.
    bTukibetu = false;
    iCstmCD = LkCstmCD;
    CommonStart(LK_Menu, true);
    // Month, period and partner are filled in after CommonStart, which resets LK_APIPDT and would
    // wipe them.
    LK_APIPDT.Proc_YM = LkProcYM;
    if (DM_MOSINFO) {
        // The month is turned into its index, whose start and end dates become the period. Without
        // DM_MOSINFO the period stays as CommonStart left it.
        const int idx = DM_MOSINFO->YMToProcIdx(LkProcYM);
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    LK_APIPDT.Cstm_CD = iCstmCD;
    IN_APIPDT = LK_APIPDT;
    OpenLedger();
}

void TFMQBMCMOTO::OpenSelection()
{
    FMQBCFMOTOTUKIBETU = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(this);
    FMQBCFMOTOTUKIBETU->SetMenuString(MenuString());
    FMQBCFMOTOTUKIBETU->SetLK_APRecord(FSearch_Rec);
    FAfterExecute = [this](TObject*) { SelectionEnded(); };
    FMQBCFMOTOTUKIBETU->Execute(iCstmCD, LK_APIPDT);
}

void TFMQBMCMOTO::OpenLedger()
{
    TFMQBCFMOTOSLIP* screen = nullptr;
    if (IsEBookLedger() && bTukibetu) {
        FMQBMBCFMOTOSLIP = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(this);
        screen = FMQBMBCFMOTOSLIP;
    } else {
        FMQBCFMOTOSLIP = TFMWGPR_001::Create<TFMQBCFMOTOSLIP>(this);
        screen = FMQBCFMOTOSLIP;
    }
    screen->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { LedgerEnded(); };
    screen->Execute(stMenu, iCstmCD, iStYMD, iEdYMD, LK_APIPDT, IN_APIPDT, DMQBSTMOTO);
}

void TFMQBMCMOTO::SelectionEnded()
{
    // The QPointer turns null if the screen is destroyed early; there is no result to read then,
    // so the flow ends.
    if (!FMQBCFMOTOTUKIBETU) {
        EndFlow();
        return;
    }
    const Word r = FMQBCFMOTOTUKIBETU->Return(iCstmCD, LK_APIPDT);
    // Only 13 leads on to the ledger; any other key ends the flow.
    if (r != 13) {
        EndFlow();
        return;
    }
    FSearch_Rec = FMQBCFMOTOTUKIBETU->LK_APRecord();
    // IN_APIPDT starts as a copy of the returned condition, and then only the partner is added.
    // Menu G1_1 puts it in the billing customer's field, the other menus in the customer's own.
    IN_APIPDT = LK_APIPDT;
    if (MenuString() == QLatin1String("G1_1"))
        IN_APIPDT.Bil_Cstm_CD = iCstmCD;
    else
        IN_APIPDT.Cstm_CD = iCstmCD;
    OpenLedger();
}

void TFMQBMCMOTO::LedgerEnded()
{
    // The screen this controller created for the flow answers for it.
    TFMQBCFMOTOSLIP* screen = FMQBMBCFMOTOSLIP ? FMQBMBCFMOTOSLIP.data() : FMQBCFMOTOSLIP.data();
    // Stays 0 when the screen is already gone, which ends the flow below.
    Word r = 0;
    if (screen)
        r = screen->Return(iCstmCD, LK_APIPDT);
    // Both pointers are cleared before the selection can open again, because a leftover e-book
    // pointer would win the choice above on the next round.
    FMQBMBCFMOTOSLIP = nullptr;
    FMQBCFMOTOSLIP = nullptr;
    if (bTukibetu && r == 115) {
        OpenSelection();
        return;
    }
    EndFlow();
}

void TFMQBMCMOTO::EndFlow()
{
    FEnded = true;
    FAfterExecute = nullptr;
    Release();
}
