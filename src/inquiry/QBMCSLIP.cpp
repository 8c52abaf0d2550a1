/*
 * Builds a search condition and runs the transaction inquiry on it. Execute derives the condition
 * from the menu word, while ExecuteDrill takes one ready made from a report; both end in Run. Run
 * works out the date bounds, creates the data module and the screen, and leaves a callback that
 * collects the end key and clears up when the screen ends.
 */
#include "inquiry/QBMCSLIP.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBSTSLIP.h"
#include "shell/QBTextUtils.h"

TFMQBMCSLIP::TFMQBMCSLIP(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSLIP"));
    DoCreate();
}

TFMQBMCSLIP::~TFMQBMCSLIP()
{
    DoDestroy();
}

void TFMQBMCSLIP::MakeCondition(const QString& LK_Menu, TLK_APIPDT& R)
{
    // R is initialised first because the branches below set the slip kinds of one side only; those
    // of the other side keep their initial values.
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(R);
    else
        R = TLK_APIPDT();
    const bool si = LK_Menu == QLatin1String("SIIRE") || LK_Menu == QLatin1String("SIHARAI");
    StrToFixed(R.Menu, 2, si ? QStringLiteral("SI") : QStringLiteral("UR"));
    R.Knd_Cstm = si ? 2 : 1;
    if (LK_Menu == QLatin1String("URIAGE")) {
        R.Is_Kakeuri = R.Is_Genuri = true;
        R.Is_Nyukin = false;
    } else if (LK_Menu == QLatin1String("NYUKIN")) {
        R.Is_Nyukin = true;
        R.Is_Kakeuri = R.Is_Genuri = false;
    } else if (LK_Menu == QLatin1String("SIIRE")) {
        R.Is_Kakesi = R.Is_Gensi = true;
        R.Is_Siharai = false;
    } else if (LK_Menu == QLatin1String("SIHARAI")) {
        R.Is_Siharai = true;
        R.Is_Kakesi = R.Is_Gensi = false;
    } else {
        // Any other menu word gets the sales side with all three of its slip kinds.
        R.Is_Kakeuri = R.Is_Genuri = R.Is_Nyukin = true;
    }
    R.Is_Need_Cstm = true;
    R.Is_Need_Del = true;
    if (DM_MOSINFO) {
        // The period runs from the start of index 60 to the end of index 62. Without DM_MOSINFO
        // the initial dates remain.
        R.St_Trd_YMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        R.Ed_Trd_YMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
}

void TFMQBMCSLIP::Execute(const QString& LK_Menu)
{
    stMenu = LK_Menu;
    TLK_APIPDT cond;
    MakeCondition(LK_Menu, cond);
    if (DM_MOSINFO)
        cond.Ed_Trd_YMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    Run(true, false, cond, nullptr);
}

void TFMQBMCSLIP::ExecuteDrill(const TLK_APIPDT& Cond, std::function<void(Word)> Back, int MinYmd, int MaxYmd)
{
    // The report was opened a while ago: settings changed since then, on
    // another screen or workstation, hold for the slips.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    Run(false, true, Cond, std::move(Back), MinYmd, MaxYmd);
}

void TFMQBMCSLIP::Run(bool First, bool F4, const TLK_APIPDT& Cond, std::function<void(Word)> Back, int MinYmd, int MaxYmd)
{
    int maxYmd = 0, minYmd = 0;
    if (DM_MOSINFO) {
        maxYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 0;
        minYmd = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
    }
    // A drill-down from one cell keeps its trade dates within that cell's.
    if (MinYmd > 0 && MaxYmd >= MinYmd) {
        minYmd = MinYmd;
        maxYmd = MaxYmd;
    }
    FMQBSTSLIP = new TFMQBSTSLIP(this);
    // The condition is copied into members because the screen's callback can run after this call,
    // when Cond may no longer exist.
    LK_APIPDT = Cond;
    IN_APIPDT = LK_APIPDT;
    FMQBCFSLIP = TFMWGPR_001::Create<TFMQBCFSLIP>(this);
    FMQBCFSLIP->SetMenuString(MenuString());
    // The order matters: the end key is read while the screen pointer is still set, and the data
    // module handed to the screen is deleted after that. Back comes last, so it finds this inquiry
    // already cleared up. Back and wEndKey are part of this object and are used after Release, so
    // the object has to outlast the callback.
    FAfterExecute = [this, Back = std::move(Back)](TObject*) {
        bool rn = false;
        if (FMQBCFSLIP)
            wEndKey = FMQBCFSLIP->Return(rn);
        FMQBCFSLIP = nullptr;
        delete FMQBSTSLIP;
        FMQBSTSLIP = nullptr;
        Release();
        if (Back)
            Back(wEndKey);
    };
    FMQBCFSLIP->Execute(First, F4, minYmd, maxYmd, LK_APIPDT, IN_APIPDT, FMQBSTSLIP);
}
