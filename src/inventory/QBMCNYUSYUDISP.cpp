/*
 * Shows one slip at a time and swaps the input screen when paging reaches a kind of another
 * family. Execute stores the caller's callbacks and calls OpenSlip, which fills the shared slip
 * model and starts a screen. That screen's paging comes back through Browse and its close through
 * CloseSlip. NowChanging and NowDestroy tell CloseSlip which closes must not reach the caller.
 */
#include "inventory/QBMCNYUSYUDISP.h"

#include "inventory/QBIPFurikae.h"
#include "inventory/QBIPNYUKO.h"
#include "inventory/QBIPSYUKO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>

TFMQBMCNYUSYUDISP::TFMQBMCNYUSYUDISP(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCNYUSYUDISP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCNYUSYUDISP"));
    DoCreate();
}

TFMQBMCNYUSYUDISP::~TFMQBMCNYUSYUDISP()
{
    DoDestroy();
}

void TFMQBMCNYUSYUDISP::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
}

void TFMQBMCNYUSYUDISP::FormDestroy(TObject* Sender)
{
    // A shown input screen goes with the controller, without an end
    // callback.
    NowDestroy = true;
    for (QPointer<TFMQBIPNyuSyuBase>* p : {&FMQBIPSyuko, &FMQBIPNyuko, &FMQBIPFurikae})
        if (*p) {
            (*p)->FOnCloseSlip = {};
            delete p->data();
        }
    TFMWGPR_041::FormDestroy(Sender);
}

int TFMQBMCNYUSYUDISP::FamilyOfKind(int Kind)
{
    switch (Kind) {
    case 11:
    case 12: return 1;
    case 13:
    case 14: return 2;
    case 15:
    case 16:
    case 17: return 3;
    default: return 0;
    }
}

// At most one of the three pointers is set, because OpenSlip clears them all before it fills one.
// The last is returned untested and may be null.
TFMQBIPNyuSyuBase* TFMQBMCNYUSYUDISP::ScreenOnShow() const
{
    if (FMQBIPSyuko)
        return FMQBIPSyuko;
    if (FMQBIPNyuko)
        return FMQBIPNyuko;
    return FMQBIPFurikae;
}

void TFMQBMCNYUSYUDISP::Execute(const QString& LK_ID, int LK_Kind, int LK_Modify, TSlip_ChangeEvent LK_OnPrevSlip,
                                TSlip_ChangeEvent LK_OnNextSlip, TNotifyEvent LK_OnTermSlip)
{
    // Returns before anything is stored, so a run in progress keeps its callbacks.
    if (LK_ID.isEmpty())
        return;
    FModify = LK_Modify;
    FOnPrevSlip = std::move(LK_OnPrevSlip);
    FOnNextSlip = std::move(LK_OnNextSlip);
    FOnTermSlip = std::move(LK_OnTermSlip);
    DMQBPRMSLIP->IsReadMode = false;
    OpenSlip(LK_ID, LK_Kind);
}

Word TFMQBMCNYUSYUDISP::Return(bool& IsRN) const
{
    IsRN = FIsRN;
    return 0;
}

void TFMQBMCNYUSYUDISP::OpenSlip(const QString& ID, int Kind)
{
    if (TFMQBIPNyuSyuBase* old = ScreenOnShow()) {
        // The screen is replaced: its close is no end of the display run.
        NowChanging = true;
        // Close may already destroy the screen; the guarded pointer shows whether it still exists.
        // Deletion is deferred because Browse can get here from inside a callback of that same
        // screen.
        QPointer<TFMQBIPNyuSyuBase> o(old);
        o->Close();
        if (o) {
            o->hide();
            o->deleteLater();
        }
        // Until the deferred deletion the pointers would still name the old screen, and
        // ScreenOnShow would return it.
        FMQBIPSyuko = FMQBIPNyuko = FMQBIPFurikae = nullptr;
    }
    TFMQBIPNyuSyuBase* screen = nullptr;
    switch (FamilyOfKind(Kind)) {
    case 1: screen = FMQBIPSyuko = TFMWGPR_001::Create<TFMQBIPSYUKO>(this); break;
    case 2: screen = FMQBIPNyuko = TFMWGPR_001::Create<TFMQBIPNYUKO>(this); break;
    case 3: screen = FMQBIPFurikae = TFMWGPR_001::Create<TFMQBIPFurikae>(this); break;
    default: break;
    }
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Mode = SMode_Disp;
    DMQBPRMSLIP->Denpyo_ID = ID;
    // Without a screen of its own the kind opens nothing; a replaced screen
    // is still to be destroyed, and its close clears the flag then, so that
    // it does not end the display run.
    if (!screen)
        return;
    screen->SetMenuString(MenuString());
    screen->ExecuteCR(
        DMQBPRMSLIP, FModify, 2, [this](QString& I, int& K, bool& E) { Browse(FOnPrevSlip, I, K, E); },
        [this](QString& I, int& K, bool& E) { Browse(FOnNextSlip, I, K, E); },
        [this](TObject* S) { CloseSlip(S); });
}

void TFMQBMCNYUSYUDISP::Browse(const TSlip_ChangeEvent& Caller, QString& ID, int& Kind, bool& IsEOF)
{
    const int kindBefore = Kind;
    if (Caller) {
        // A copy is called, so the running function survives if the caller starts Execute from it
        // and the stored callback is overwritten.
        TSlip_ChangeEvent call = Caller;
        call(ID, Kind, IsEOF);
    }
    if (IsEOF || ID.isEmpty())
        return;
    // From kind 11 to 12 the family stays 1 and the same screen goes on with the new ID; from 12
    // to 14 it changes from 1 to 2 and a new screen opens.
    if (FamilyOfKind(Kind) != FamilyOfKind(kindBefore)) {
        const QString id = ID;
        const int kind = Kind;
        // ID refers to the old screen's variable, so the value is saved first; the old screen then
        // gets an empty id back.
        ID.clear();
        OpenSlip(id, kind);
    }
}

void TFMQBMCNYUSYUDISP::CloseSlip(TObject* Screen)
{
    if (auto* s = dynamic_cast<TFMQBIPNyuSyuBase*>(Screen)) {
        bool isRN = false;
        s->Return(isRN);
        // Collected over all screens of the run, so a change made before a screen swap is still
        // reported.
        FIsRN = FIsRN || isRN;
    }
    if (NowChanging) {
        NowChanging = false;
        return;
    }
    if (!NowDestroy && FOnTermSlip)
        FOnTermSlip(this);
    // Cleared only after the end callback, so the caller must call Return inside that callback to
    // learn of changes.
    FIsRN = false;
}
