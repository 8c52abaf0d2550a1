/*
 * Starts the correction history: Execute sets the widest dates allowed, creates the data module
 * and the screen, fills the condition and hands all of it to the screen. MakeCondition is static
 * and depends only on its arguments and DMQB_MASTER. The callback set before the start reads the
 * end key and then clears up.
 */
#include "inquiry/QBMCTeiSaku.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFTeiSaku.h"
#include "inquiry/QBSTTeiSaku.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

TFMQBMCTEISAKU::TFMQBMCTEISAKU(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCTEISAKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCTEISAKU"));
    DoCreate();
}

TFMQBMCTEISAKU::~TFMQBMCTEISAKU()
{
    DoDestroy();
}

void TFMQBMCTEISAKU::MakeCondition(const QString& LK_Menu, const QString& MenuId, TLK_APIPDT& R)
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(R);
    else
        R = TLK_APIPDT();
    // Any word other than these two falls to the sales side.
    const bool si = LK_Menu == QLatin1String("SIIRE") || LK_Menu == QLatin1String("SIHARAI");
    if (!si) {
        StrToFixed(R.Menu, 2, QStringLiteral("UR"));
        R.Knd_Cstm = 1;
        R.Is_Kakeuri = R.Is_Nyukin = true;
        // Cash slips join only under menu id E1_3, and on the purchase side only under E2_3;
        // another id leaves them out.
        R.Is_Genuri = MenuId == QLatin1String("E1_3");
    } else {
        StrToFixed(R.Menu, 2, QStringLiteral("SI"));
        R.Knd_Cstm = 2;
        R.Is_Kakesi = R.Is_Siharai = true;
        R.Is_Gensi = MenuId == QLatin1String("E2_3");
    }
    R.Is_Need_Cstm = true;
    R.Is_Need_Del = false;
    // The void versions of the chains are wanted.
    R.Is_Dsp_Muko = true;
    StrToFixed(R.Order, 12, QStringLiteral("TRD_YMD"));
    R.Is_Order = false;
    R.Is_Asc = true;
}

void TFMQBMCTEISAKU::Execute(const QString& LK_Menu)
{
    const bool ebook = TLK_EXEINFO.EBookEdition == 1;
    if (DM_MOSINFO) {
        FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 0;
        Lk_Max_Trd_Ymd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        // The viewer edition takes its lower bound from GetKisyuYMD for index 62, other editions
        // from the first month in view.
        Lk_Min_Trd_Ymd = ebook ? DM_MOSINFO->GetKisyuYMD(62) : DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
    }
    DMQBSTTeiSaku = new TDMQBSTTeiSaku(this);
    DMQBSTTeiSaku->SetMenuString(MenuString());
    FMQBCFTEISAKU = TFMWGPR_001::Create<TFMQBCFTEISAKU>(this);
    FMQBCFTEISAKU->SetMenuString(MenuString());
    // Must run before the period is set, since it initialises the whole condition.
    MakeCondition(LK_Menu, MenuString(), LK_APIPDT);
    // The processing month of the working date (of index 62 in the viewer
    // edition).
    if (DM_MOSINFO) {
        const int idx = ebook ? 62 : DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    // Copied once the period is in, so that both conditions start out the same.
    IN_APIPDT = LK_APIPDT;
    FAfterExecute = [this](TObject*) {
        // The end key is fetched before the pointer is cleared and the data module deleted,
        // because the screen was started with that module.
        if (FMQBCFTEISAKU)
            wEndKey = FMQBCFTEISAKU->Return();
        FMQBCFTEISAKU = nullptr;
        delete DMQBSTTeiSaku;
        DMQBSTTeiSaku = nullptr;
        Release();
    };
    FMQBCFTEISAKU->Execute(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, LK_APIPDT, IN_APIPDT, DMQBSTTeiSaku);
}
