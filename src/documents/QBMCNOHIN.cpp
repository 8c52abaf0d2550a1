/*
 * Fills the selection condition WK_APIPDT and creates the data module DMQBSTNOHIN, then hands both
 * to a screen, or prints one slip with no screen at all. The three screen paths keep one order:
 * condition, module, FAfterExecute, screen. End is the common way out; it deletes the module and
 * releases the controller, so one object serves one run.
 */
#include "documents/QBMCNOHIN.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBCFNOHIN.h"
#include "documents/QBPSNOHIN.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/TDMQBSTNOHIN.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

TFMMCNOHIN::TFMMCNOHIN(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCNOHIN"));
}

TFMMCNOHIN::~TFMMCNOHIN()
{
    // After End the pointer is null and this delete does nothing; it matters when the controller
    // is destroyed without End having run.
    delete DMQBSTNOHIN;
    DMQBSTNOHIN = nullptr;
}

void TFMMCNOHIN::End()
{
    delete DMQBSTNOHIN;
    DMQBSTNOHIN = nullptr;
    Release();
}

void TFMMCNOHIN::ResetCondition()
{
    // This has to come before any other setting, since it initialises the whole record that the
    // callers then adjust.
    DMQB_MASTER->InitializeLK_APIPDT(WK_APIPDT);
    QBSetFixed(WK_APIPDT.Menu, QStringLiteral("UR"));
    WK_APIPDT.Is_Kakeuri = true;
    WK_APIPDT.Is_Genuri = true;
}

void TFMMCNOHIN::ApplyOrder(const QString& Value, TLK_APIPDT& Cond)
{
    static const char* const orders[5] = {"CSTM_CD", "INP_YMD", "INITIAL_WORD", "TANTO_CD", "TRD_YMD"};
    bool ok = false;
    const int n = Value.trimmed().toInt(&ok);
    // "1" selects CSTM_CD and "5" TRD_YMD; blanks around the digit are ignored. For "0", "6", an
    // empty text or letters, Order keeps what it had.
    if (ok && n >= 1 && n <= 5)
        QBSetFixed(Cond.Order, QString::fromLatin1(orders[n - 1]));
}

void TFMMCNOHIN::Execute()
{
    ResetCondition();
    WK_APIPDT.Prt_Dlv = 0;
    ApplyOrder(ReadCompanyIni(QStringLiteral("TFMMCNOHIN"), QStringLiteral("ORDER")), WK_APIPDT);
    DMQBSTNOHIN = new TDMQBSTNOHIN(this);
    // The hook is set before the screen starts, so that it is in place whenever the screen
    // finishes.
    FAfterExecute = [this](TObject*) { End(); };
    FMQBPSNOHIN = TFMWGPR_001::Create<TFMQBPSNOHIN>(this);
    FMQBPSNOHIN->Execute(true, WK_APIPDT, DMQBSTNOHIN);
}

void TFMMCNOHIN::Execute_Denpyo(const QString& LK_DENPYO_ID)
{
    // Credit sales go straight to the note without the after-save choice,
    // so the output right is checked here for every slip.
    if (CanOutputMenu(QStringLiteral("Y3_1"))) {
        try {
            DMQBSTNOHIN = new TDMQBSTNOHIN(this);
            DMQBSTNOHIN->MakeDenpyoData(LK_DENPYO_ID);
        } catch (const std::exception& E) {
            // The exception stops here as a message so that End below still runs; otherwise the
            // module and the controller would stay behind.
            ErrorMessage(QString::fromUtf8(E.what()));
        }
    } else {
        WarningMessage(QStringLiteral("納品書を印刷する権限がありません。"));
    }
    // Reached on every path. Without the output right no module was created, and deleting the null
    // pointer is harmless.
    End();
}

void TFMMCNOHIN::ResetHistoryCondition(const char* Order, bool EBookYear)
{
    ResetCondition();
    // Issued slips only, with the notes of corrected and deleted slips.
    WK_APIPDT.Prt_Dlv = 2;
    QBSetFixed(WK_APIPDT.Order, QString::fromLatin1(Order));
    WK_APIPDT.Is_Need_Cstm = true;
    WK_APIPDT.Is_Need_Del = true;
    WK_APIPDT.Is_Dsp_Muko = true;
    WK_APIPDT.Cstm_CD = -1;
    // The processing month of the working date; the viewer edition opens
    // on the first month of the latest fiscal year it offers.
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        // The && binds tighter than ?:, so both conditions must hold for the fiscal-year index.
        // Execute_Dencho_Joken passes false and therefore starts from the working date in every
        // edition.
        const int idx = EBookYear && TLK_EXEINFO.EBookEdition == 1 ? DM_MOSINFO->GetKisyuIndex(62)
                                                                      : DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        WK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        WK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    } else {
        // Without the company data the range shrinks to the working date alone.
        WK_APIPDT.St_Trd_YMD = TLK_EXEINFO.WorkYmd;
        WK_APIPDT.Ed_Trd_YMD = TLK_EXEINFO.WorkYmd;
    }
}

void TFMMCNOHIN::Execute_Rireki()
{
    ResetHistoryCondition("TRD_YMD", true);
    DMQBSTNOHIN = new TDMQBSTNOHIN(this);
    FAfterExecute = [this](TObject*) { End(); };
    auto* f = TFMWGPR_001::Create<TFMQBCFNOHIN>(this);
    f->Execute(WK_APIPDT, DMQBSTNOHIN);
}

void TFMMCNOHIN::Execute_Dencho_Joken()
{
    ResetHistoryCondition("INP_YMD", false);
    DMQBSTNOHIN = new TDMQBSTNOHIN(this);
    FAfterExecute = [this](TObject*) { End(); };
    auto* f = TFMWGPR_001::Create<TFMQBPSNOHINDENCHO>(this);
    f->ExecutePrint(WK_APIPDT, DMQBSTNOHIN);
}
