/*
 * Opens slips in registered screens and steers browsing between them. The public Execute calls
 * keep the caller's callbacks and settings, and an Open method prepares the model and a
 * TSlipDisplayCall, which OpenScreen hands to the registry entry for the slip's kind. A screen
 * browses through StepToNeighbourSlip, which reaches the controller's Browse methods; these ask
 * the caller and swap screens when the class changes. CloseSlip receives the closes and tells the
 * user's own from those caused by a swap or by teardown, using FReplaced and NowDestroy.
 */
#include "slips/QBMCSLIPDISP.h"

#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QHash>

namespace {

// A static inside the function is built on first use, so screens can register from static
// initialisers in other sources, whatever order those run in.
QHash<QString, TSlipDisplayScreenClass>& SlipDisplayScreens()
{
    static QHash<QString, TSlipDisplayScreenClass> screens;
    return screens;
}

} // namespace

// Registering a name again replaces its earlier entry.
void RegisterSlipDisplayScreen(const QString& ClassName, TSlipDisplayScreenClass Class)
{
    SlipDisplayScreens().insert(ClassName, std::move(Class));
}

void UnregisterSlipDisplayScreen(const QString& ClassName)
{
    SlipDisplayScreens().remove(ClassName);
}

TSlipDisplayScreenClass SlipDisplayScreenOf(const QString& ClassName)
{
    return SlipDisplayScreens().value(ClassName);
}

// Browsing compares these class names rather than the kinds, so a step from kind 1 to 2 keeps the
// screen and a step from 1 to 5 swaps it.
QString TFMQBMCSLIPDISP::ScreenClassOfKind(int Kind)
{
    switch (Kind) {
    case 1:
    case 2: return QStringLiteral("TFMQBIPSLIP1");
    case 4: return QStringLiteral("TFMQBIPSLIP5");
    case 5:
    case 6: return QStringLiteral("TFMQBIPSLIP2");
    case 8: return QStringLiteral("TFMQBIPSLIP6");
    default: return {};
    }
}

// Colours listed here must not be negative, since OpenScreen takes a negative value as "no
// colour". Kinds 4 and 8 have a screen but no heading colour.
TColor TFMQBMCSLIPDISP::HeadColorOfKind(int Kind)
{
    switch (Kind) {
    case 1: return 0x00BC744B;
    case 2: return 0x00305909;
    case 5: return 0x0008A63D;
    case 6: return 0x000A5766;
    default: return -1;
    }
}

TFMQBMCSLIPDISP::TFMQBMCSLIPDISP(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCSLIPDISP"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCSLIPDISP"));
    DoCreate();
}

// The flag is raised first so that a screen closing during teardown does not call FOnTermSlip,
// whose owner may be going away too.
TFMQBMCSLIPDISP::~TFMQBMCSLIPDISP()
{
    NowDestroy = true;
    DoDestroy();
}

void TFMQBMCSLIPDISP::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    NowChanging = false;
    NowDestroy = false;
    FIsRN = false;
}

// The screen is deleted before the model, because it was handed a pointer to that model when it
// opened. DMPRMSLIP_CSV belongs to the caller and is left alone.
void TFMQBMCSLIPDISP::FormDestroy(TObject* Sender)
{
    NowDestroy = true;
    // The screen goes with the controller; its close reaches no caller.
    if (FScreen)
        delete FScreen.data();
    delete DMQBPRMSLIP;
    DMQBPRMSLIP = nullptr;
    TFMWGPR_041::FormDestroy(Sender);
}

// The answer is in IsRN; the return value is 0 in every case. CloseSlip resets the flag as soon as
// FOnTermSlip has returned.
Word TFMQBMCSLIPDISP::Return(bool& IsRN)
{
    IsRN = FIsRN;
    return 0;
}

QString TFMQBMCSLIPDISP::ShownSlipId() const
{
    return DMQBPRMSLIP ? DMQBPRMSLIP->Denpyo_ID : QString();
}

void TFMQBMCSLIPDISP::CloseScreenOnShow()
{
    if (!FScreen)
        return;
    // The screen may be the one whose browse key brought us here: it is
    // hidden now and freed once its handler has returned.
    TFMWGPR_001* old = FScreen;
    FScreen = nullptr;
    NowChanging = true;
    // The screen is noted before it is hidden, so that CloseSlip recognises its close as a swap
    // and does not report the end of the display to the caller.
    FReplaced.insert(old);
    old->hide();
    old->deleteLater();
}

// Call is passed by reference because the screen's opener writes AutoResult into it. Null comes
// back when the kind has no screen class or the class has nothing registered.
TFMWGPR_001* TFMQBMCSLIPDISP::OpenScreen(int Kind, TSlipDisplayCall& Call)
{
    const QString cls = ScreenClassOfKind(Kind);
    if (cls.isEmpty())
        return nullptr;
    const auto it = SlipDisplayScreens().constFind(cls);
    if (it == SlipDisplayScreens().constEnd() || !it->Open) {
        if (OnScreenMissing)
            OnScreenMissing(cls);
        return nullptr;
    }
    const TColor color = HeadColorOfKind(Kind);
    Call.HasHeadColor = color >= 0;
    Call.HeadColor = color;
    Call.Modify = FModify;
    Call.Print = FPrint;
    Call.OnCloseSlip = [this](TObject* Sender) { CloseSlip(dynamic_cast<TFMWGPR_001*>(Sender)); };
    TFMWGPR_001* screen = it->Open(this, Call);
    // An automatic screen is not kept in FScreen: it has finished by now, and ExecuteReadDataAuto
    // deletes it.
    if (Call.Way != sdwAuto) {
        FScreen = screen;
        FScreenClass = cls;
    }
    return screen;
}

// The kind is checked before the current screen is closed, so an unknown kind leaves the display
// as it was. Mode and id are set after Initialize, which empties the model.
void TFMQBMCSLIPDISP::OpenStored(const QString& ID, int Kind)
{
    if (ScreenClassOfKind(Kind).isEmpty())
        return;
    CloseScreenOnShow();
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Mode = SMode_Disp;
    DMQBPRMSLIP->Denpyo_ID = ID;
    TSlipDisplayCall call;
    call.Way = sdwStored;
    call.Model = DMQBPRMSLIP;
    // The wrappers read the caller's callbacks when they are invoked, not now, and put the check
    // for a screen change behind them.
    call.OnPrevSlip = [this](QString& I, int& K, bool& E) { PrevSlip(I, K, E); };
    call.OnNextSlip = [this](QString& I, int& K, bool& E) { NextSlip(I, K, E); };
    OpenScreen(Kind, call);
}

void TFMQBMCSLIPDISP::OpenWork(int DataSeq, const QString& ID, int Kind)
{
    if (ScreenClassOfKind(Kind).isEmpty())
        return;
    CloseScreenOnShow();
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Mode = SMode_Disp;
    DMQBPRMSLIP->Denpyo_ID = ID;
    DMQBPRMSLIP->DataSeq = DataSeq;
    TSlipDisplayCall call;
    call.Way = sdwWork;
    call.Model = DMQBPRMSLIP;
    call.OnPrevSlipWK = [this](int& D, QString& I, int& K, bool& E) { BrowseWK(FOnPrevSlipWK, D, I, K, E); };
    call.OnNextSlipWK = [this](int& D, QString& I, int& K, bool& E) { BrowseWK(FOnNextSlipWK, D, I, K, E); };
    OpenScreen(Kind, call);
}

// Works on the caller's model, so there is no Initialize here: that would empty the slips it
// holds. Without a model nothing is opened.
void TFMQBMCSLIPDISP::OpenCSV(int Idx, int Kind)
{
    if (ScreenClassOfKind(Kind).isEmpty() || !DMPRMSLIP_CSV)
        return;
    CloseScreenOnShow();
    DMPRMSLIP_CSV->Mode = SMode_Disp;
    DMPRMSLIP_CSV->Pattern = SPattern_CODE;
    DMPRMSLIP_CSV->DataSeq = Idx;
    TSlipDisplayCall call;
    call.Way = sdwCSV;
    call.Model = DMPRMSLIP_CSV;
    call.Idx = Idx;
    call.OnPrevSlipCSV = [this](int& I, int& K, bool& E, bool& C) { BrowseCSV(FOnPrevSlipCSV, I, K, E, C); };
    call.OnNextSlipCSV = [this](int& I, int& K, bool& E, bool& C) { BrowseCSV(FOnNextSlipCSV, I, K, E, C); };
    OpenScreen(Kind, call);
}

// An empty id returns before anything is stored, so callbacks from an earlier call stay in force.
void TFMQBMCSLIPDISP::Execute(const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print,
                              TSlip_ChangeEvent LK_OnPrevSlip, TSlip_ChangeEvent LK_OnNextSlip,
                              TNotifyEvent LK_OnTermSlip)
{
    if (LK_ID.isEmpty())
        return;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlip = std::move(LK_OnPrevSlip);
    FOnNextSlip = std::move(LK_OnNextSlip);
    FOnTermSlip = std::move(LK_OnTermSlip);
    DMQBPRMSLIP->IsReadMode = false;
    OpenStored(LK_ID, LK_Kind);
}

void TFMQBMCSLIPDISP::ExecuteReadData(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print,
                                      TWKSlip_ChangeEvent LK_OnPrevSlipWK, TWKSlip_ChangeEvent LK_OnNextSlipWK,
                                      TNotifyEvent LK_OnTermSlip)
{
    if (LK_ID.isEmpty())
        return;
    FModify = LK_Modify;
    FPrint = LK_Print;
    FOnPrevSlipWK = std::move(LK_OnPrevSlipWK);
    FOnNextSlipWK = std::move(LK_OnNextSlipWK);
    FOnTermSlip = std::move(LK_OnTermSlip);
    OpenWork(LK_Seq, LK_ID, LK_Kind);
    // Set after opening: the model is emptied on the way.
    DMQBPRMSLIP->IsReadMode = true;
}

// Runs from start to finish within this call: OpenScreen returns once the modal screen is done. If
// no screen is registered, the pointer is null, deleting it does nothing and AutoResult stays
// false.
bool TFMQBMCSLIPDISP::ExecuteReadDataAuto(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify,
                                          int LK_Print)
{
    if (LK_ID.isEmpty() || ScreenClassOfKind(LK_Kind).isEmpty())
        return false;
    FModify = LK_Modify;
    FPrint = LK_Print;
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Mode = SMode_Edit;
    DMQBPRMSLIP->DataSeq = LK_Seq;
    DMQBPRMSLIP->Denpyo_ID = LK_ID;
    TSlipDisplayCall call;
    call.Way = sdwAuto;
    call.Model = DMQBPRMSLIP;
    // The modal screen is released right here; its close reaches no caller.
    const bool wasDestroy = NowDestroy;
    // The earlier value is put back afterwards, so that a normal screen's close can report to the
    // caller again.
    NowDestroy = true;
    TFMWGPR_001* screen = OpenScreen(LK_Kind, call);
    delete screen;
    NowDestroy = wasDestroy;
    return call.AutoResult;
}

void TFMQBMCSLIPDISP::ExecuteCSVData(TDMQBPRMSLIP* LK_DMPRMSLIP, int Idx, int LK_Kind,
                                     TCSVSlip_ChangeEvent LK_OnPrevSlipCSV, TCSVSlip_ChangeEvent LK_OnNextSlipCSV,
                                     TNotifyEvent LK_OnTermSlip)
{
    DMPRMSLIP_CSV = LK_DMPRMSLIP;
    FModify = 1;
    FPrint = 2;
    FOnPrevSlipCSV = std::move(LK_OnPrevSlipCSV);
    FOnNextSlipCSV = std::move(LK_OnNextSlipCSV);
    FOnTermSlip = std::move(LK_OnTermSlip);
    OpenCSV(Idx, LK_Kind);
}

// Caller overwrites Kind, so the kind on show is kept first. From kind 1 to 2 the new id goes back
// and the same screen loads it. From 1 to 5 the other screen is opened here and the id is emptied,
// which makes StepToNeighbourSlip return false, so the old screen loads nothing.
void TFMQBMCSLIPDISP::Browse(const TSlip_ChangeEvent& Caller, QString& ID, int& Kind, bool& IsEOF)
{
    const int shown = Kind;
    if (!Caller)
        return; // the same slip again
    Caller(ID, Kind, IsEOF);
    if (IsEOF || ID.isEmpty())
        return;
    if (ScreenClassOfKind(shown) != ScreenClassOfKind(Kind)) {
        OpenStored(ID, Kind);
        ID.clear();
    }
}

void TFMQBMCSLIPDISP::BrowseWK(const TWKSlip_ChangeEvent& Caller, int& DataSeq, QString& ID, int& Kind,
                               bool& IsEOF)
{
    const int shown = Kind;
    if (!Caller)
        return;
    Caller(DataSeq, ID, Kind, IsEOF);
    if (IsEOF || ID.isEmpty())
        return;
    if (ScreenClassOfKind(shown) != ScreenClassOfKind(Kind)) {
        OpenWork(DataSeq, ID, Kind);
        // OpenWork has emptied the model again, so the read mode has to be set anew after each
        // swap, as in ExecuteReadData.
        DMQBPRMSLIP->IsReadMode = true;
        ID.clear();
    }
}

// CSV slips have no id to empty, so IsChange carries the signal that another screen took over. If
// the caller has already set it, nothing more is opened here.
void TFMQBMCSLIPDISP::BrowseCSV(const TCSVSlip_ChangeEvent& Caller, int& Idx, int& Kind, bool& IsEOF,
                                bool& IsChange)
{
    const int shown = Kind;
    if (!Caller)
        return;
    Caller(Idx, Kind, IsEOF, IsChange);
    if (IsEOF || IsChange)
        return;
    if (ScreenClassOfKind(shown) != ScreenClassOfKind(Kind)) {
        OpenCSV(Idx, Kind);
        IsChange = true;
    }
}

// Handles the close of a screen, whether by the user, by a swap or during teardown. The class name
// stored on the screen finds its registered Return; a null Screen finds none.
void TFMQBMCSLIPDISP::CloseSlip(TFMWGPR_001* Screen)
{
    bool isRN = false;
    const auto it = SlipDisplayScreens().constFind(Screen ? Screen->property("QBClassName").toString() : QString());
    if (Screen && it != SlipDisplayScreens().constEnd() && it->Return)
        it->Return(Screen, isRN);
    // The flag is only raised here, not overwritten. A slip stored in a screen that was then
    // swapped out is thus still reported when the last screen closes.
    if (isRN)
        FIsRN = true;
    if (Screen && FReplaced.remove(Screen)) {
        NowChanging = false;
        return;
    }
    // Cleared before the callback runs, so ScreenOnShow no longer names the closing screen if the
    // caller asks or opens another slip from there.
    if (Screen == FScreen)
        FScreen = nullptr;
    if (!NowDestroy && FOnTermSlip)
        FOnTermSlip(this);
    FIsRN = false;
}

// Works on local copies of kind, id, sequence and index, so the model and SlipIndex stay untouched
// unless the step succeeds.
bool StepToNeighbourSlip(TDMQBPRMSLIP* Model, const TSlip_Rec& Current, TSlipSource Source,
                         const TSlip_ChangeEvent& Stored, const TWKSlip_ChangeEvent& Work,
                         const TCSVSlip_ChangeEvent& CSV, int& SlipIndex)
{
    int kind = Current.KND_DENPYO_INP;
    bool eof = false;
    if (Source == TSlipSource::CSV) {
        if (!CSV)
            return false;
        int idx = SlipIndex;
        bool change = false;
        CSV(idx, kind, eof, change);
        // Tested before the end of the list: once another screen has taken over, this one must
        // neither show a message nor touch the model.
        if (change)
            return false;
        if (eof) {
            InfoMessage(QStringLiteral("該当する伝票がありません。"));
            return false;
        }
        SlipIndex = idx;
        Model->Mode = SMode_Disp;
        return true;
    }
    QString id = FixedToStr(Current.DENPYO_ID);
    int seq = Current.DATA_SEQ;
    if (Source == TSlipSource::Work) {
        if (!Work)
            return false;
        Work(seq, id, kind, eof);
    } else {
        if (!Stored)
            return false;
        Stored(id, kind, eof);
    }
    if (eof) {
        InfoMessage(QStringLiteral("該当する伝票がありません。"));
        return false;
    }
    // An empty id without the end of the list means that Browse or BrowseWK has switched screens,
    // so no message appears.
    if (id.isEmpty())
        return false;
    if (Source == TSlipSource::Work)
        Model->DataSeq = seq;
    Model->Denpyo_ID = id;
    // The model is to hold just the new slip, so the index returns to 0 and the old list is
    // dropped. A CSV model keeps its list, and there the index moves instead.
    SlipIndex = 0;
    Model->Mode = SMode_Disp;
    Model->ClearSlipList();
    return true;
}
