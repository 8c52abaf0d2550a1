/*
 * Runs one target list from start to close: the data module made with the form has its selection
 * reset and is handed to the list screen, whose end comes back through FAfterExecute and releases
 * the controller.
 */
#include "reports/QBMCTARGET.h"

#include "reports/QBCFTARGET.h"
#include "reports/QBDMTARGET.h"

TFMMCTARGET::TFMMCTARGET(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCTARGET"));
    setProperty("QBClassName", QStringLiteral("TFMMCTARGET"));
    DoCreate();
}

TFMMCTARGET::~TFMMCTARGET()
{
    DoDestroy();
}

void TFMMCTARGET::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    INS_DMQBTARGET = new TDMQBDMTARGET(nullptr);
}

void TFMMCTARGET::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete INS_DMQBTARGET;
    INS_DMQBTARGET = nullptr;
}

void TFMMCTARGET::Execute(int LK_MENU)
{
    INS_DMQBTARGET->SEL_CSTM_CD = -1;
    INS_DMQBTARGET->SEL_GOODS_SEQ = -1;
    INS_DMQBTARGET->SEL_TANTO_CD = -1;
    INS_DMQBTARGET->SEL_MENU = LK_MENU;
    FMCFTARGET = TFMWGPR_001::Create<TFMCFTARGET>(this);
    FMCFTARGET->SetMenuString(MenuString());
    // Set before the screen's Execute, so that the hook is already there whenever the screen
    // closes.
    FAfterExecute = [this](TObject*) { AfterTargetList(); };
    FMCFTARGET->Execute(INS_DMQBTARGET);
}

void TFMMCTARGET::AfterTargetList()
{
    if (FMCFTARGET)
        FMCFTARGET->Return();
    FAfterExecute = nullptr;
    Release();
}
