#pragma once
// TFMQBMCSLIPDISP: opens a slip in the input screen of its kind so that the
// user can look at it, browse to neighbouring slips of the caller's list,
// and correct or delete it: stored slips, slips of the import work tables
// and slips of a CSV file held in the caller's slip model. A non-visual
// controller; its callers create it with themselves as owner and keep it
// while their list is open.
//
// Browsing is the caller's: it hands in previous/next callbacks over its
// own list; the controller wraps them, and when the slip reached belongs to
// another screen than the one on show it closes that screen and opens the
// right one.
//
// The screens register themselves by class name (RegisterSlipDisplayScreen):
// kinds 1 and 2 open TFMQBIPSLIP1, 4 TFMQBIPSLIP5, 5 and 6 TFMQBIPSLIP2, 8
// TFMQBIPSLIP6. A kind whose screen is not there is reported through
// OnScreenMissing and opens nothing.
#include "shell/TFMWGPR_041.h"
#include "masters/QBSlipRecords.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class TDMQBPRMSLIP;
class TFMQBMCSLIPDISP;
using TColor = std::int32_t;

// How a screen is started.
enum TSlipDisplayWay {
    sdwStored, // ExecuteCR: a stored slip (model Denpyo_ID)
    sdwWork,   // ExecuteReadDataCR: an imported slip of the work tables
    sdwAuto,   // ExecuteReadDataAuto: an imported slip completed modally
    sdwCSV     // ExecuteCSVDataCR: slip Idx of a CSV model
};

// Everything a screen's entry point takes.
struct TSlipDisplayCall {
    TSlipDisplayWay Way = sdwStored;
    TDMQBPRMSLIP* Model = nullptr;
    int Idx = 0;
    int Modify = 0;
    int Print = 0;
    bool HasHeadColor = false;
    TColor HeadColor = 0;
    TSlip_ChangeEvent OnPrevSlip, OnNextSlip;
    TWKSlip_ChangeEvent OnPrevSlipWK, OnNextSlipWK;
    TCSVSlip_ChangeEvent OnPrevSlipCSV, OnNextSlipCSV;
    TNotifyEvent OnCloseSlip;
    // sdwAuto: the screen's answer (the slip was stored).
    bool AutoResult = false;
};

// A screen class the controller can open.
struct TSlipDisplayScreenClass {
    // Creates the screen with the controller as owner, colours its heading
    // when asked and calls the entry point of Call.Way; answers the screen
    // (for sdwAuto it has been shown modally and may be freed).
    std::function<TFMWGPR_001*(TFMQBMCSLIPDISP* Controller, TSlipDisplayCall& Call)> Open;
    // The screen's Return: whether it stored or deleted a slip.
    std::function<Word(TFMWGPR_001* Screen, bool& IsRN)> Return;
};
void RegisterSlipDisplayScreen(const QString& ClassName, TSlipDisplayScreenClass Class);

// Where a goods slip screen's displayed slip came from.
enum class TSlipSource { Stored, Work, CSV };
// Asks the caller's callback of Source for the slip after (Next) or before
// Current and points Model at it (display mode, SlipIndex set); true when
// the screen is to show it, false when there is none (told when the list
// has ended) or the callback changed the screen itself.
bool StepToNeighbourSlip(TDMQBPRMSLIP* Model, const TSlip_Rec& Current, TSlipSource Source,
                         const TSlip_ChangeEvent& Stored, const TWKSlip_ChangeEvent& Work,
                         const TCSVSlip_ChangeEvent& CSV, int& SlipIndex);

void UnregisterSlipDisplayScreen(const QString& ClassName);
// What the class has registered; an empty Open when none.
TSlipDisplayScreenClass SlipDisplayScreenOf(const QString& ClassName);

class TFMQBMCSLIPDISP : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSLIPDISP(TComponent* AOwner = nullptr);
    ~TFMQBMCSLIPDISP() override;

    // A stored slip.
    void Execute(const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print, TSlip_ChangeEvent LK_OnPrevSlip,
                 TSlip_ChangeEvent LK_OnNextSlip, TNotifyEvent LK_OnTermSlip);
    // A slip of the import work tables (LK_Seq: its data sequence).
    void ExecuteReadData(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print,
                         TWKSlip_ChangeEvent LK_OnPrevSlipWK, TWKSlip_ChangeEvent LK_OnNextSlipWK,
                         TNotifyEvent LK_OnTermSlip);
    // An imported slip completed and stored in a modal screen: true when stored.
    bool ExecuteReadDataAuto(int LK_Seq, const QString& LK_ID, int LK_Kind, int LK_Modify, int LK_Print);
    // CSV slip Idx of the caller's model.
    void ExecuteCSVData(TDMQBPRMSLIP* LK_DMPRMSLIP, int Idx, int LK_Kind, TCSVSlip_ChangeEvent LK_OnPrevSlipCSV,
                        TCSVSlip_ChangeEvent LK_OnNextSlipCSV, TNotifyEvent LK_OnTermSlip);
    // Whether a slip was stored or deleted; read it inside LK_OnTermSlip.
    Word Return(bool& IsRN);
    // The stored slip shown last (after a correction with history kept,
    // the new slip's id); empty when none.
    QString ShownSlipId() const;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

    // The screen class of a slip kind (empty for kinds without a screen),
    // and the heading colour of the goods screens (-1 for none).
    static QString ScreenClassOfKind(int Kind);
    static TColor HeadColorOfKind(int Kind);

    // The screen on show (null when none) and its class.
    TFMWGPR_001* ScreenOnShow() const { return FScreen; }
    QString ScreenClassOnShow() const { return FScreen ? FScreenClass : QString(); }

    int FModify = 0;
    int FPrint = 0;
    TSlip_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TNotifyEvent FOnTermSlip;
    TWKSlip_ChangeEvent FOnPrevSlipWK, FOnNextSlipWK;
    TCSVSlip_ChangeEvent FOnPrevSlipCSV, FOnNextSlipCSV;
    bool FIsRN = false;
    bool NowChanging = false;
    bool NowDestroy = false;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TDMQBPRMSLIP* DMPRMSLIP_CSV = nullptr;
    // Told the class of a screen that this version does not have.
    std::function<void(const QString& ClassName)> OnScreenMissing;
    // The screens opened are application-modal from their first show (a
    // caller that is modal itself: a window hidden and shown again at once
    // to change its modality may stay unmapped under some window managers).
    bool ScreensModal = false;

private:
    QPointer<TFMWGPR_001> FScreen;
    QString FScreenClass;
    // Screens replaced by one of another class: their close is not the
    // user's.
    QSet<TFMWGPR_001*> FReplaced;

    void CloseScreenOnShow();
    TFMWGPR_001* OpenScreen(int Kind, TSlipDisplayCall& Call);
    void OpenStored(const QString& ID, int Kind);
    void OpenWork(int DataSeq, const QString& ID, int Kind);
    void OpenCSV(int Idx, int Kind);
    void PrevSlip(QString& ID, int& Kind, bool& IsEOF) { Browse(FOnPrevSlip, ID, Kind, IsEOF); }
    void NextSlip(QString& ID, int& Kind, bool& IsEOF) { Browse(FOnNextSlip, ID, Kind, IsEOF); }
    void Browse(const TSlip_ChangeEvent& Caller, QString& ID, int& Kind, bool& IsEOF);
    void BrowseWK(const TWKSlip_ChangeEvent& Caller, int& DataSeq, QString& ID, int& Kind, bool& IsEOF);
    void BrowseCSV(const TCSVSlip_ChangeEvent& Caller, int& Idx, int& Kind, bool& IsEOF, bool& IsChange);
    void CloseSlip(TFMWGPR_001* Screen);
};

// The class of a goods slip screen TScreen with the entry points
// ExecuteCR, ExecuteReadDataCR, ExecuteReadDataAuto, ExecuteCSVDataCR and
// Return: created with the controller as owner under its menu id, Prepare
// applied before the entry point.
template <class TScreen>
TSlipDisplayScreenClass GoodsSlipDisplayScreenClass(std::function<void(TScreen*, TFMQBMCSLIPDISP*)> Prepare = {})
{
    TSlipDisplayScreenClass cls;
    cls.Open = [Prepare](TFMQBMCSLIPDISP* Controller, TSlipDisplayCall& Call) -> TFMWGPR_001* {
        auto* f = TFMWGPR_001::Create<TScreen>(Controller);
        f->SetMenuString(Controller->MenuString());
        if (Controller->ScreensModal)
            f->setWindowModality(Qt::ApplicationModal);
        if (Prepare)
            Prepare(f, Controller);
        switch (Call.Way) {
        case sdwStored:
            f->ExecuteCR(Call.Model, Call.Modify, Call.Print, Call.OnPrevSlip, Call.OnNextSlip, Call.OnCloseSlip);
            break;
        case sdwWork:
            f->ExecuteReadDataCR(Call.Model, Call.Modify, Call.Print, Call.OnPrevSlipWK, Call.OnNextSlipWK,
                                 Call.OnCloseSlip);
            break;
        case sdwAuto: Call.AutoResult = f->ExecuteReadDataAuto(Call.Model, Call.Modify, Call.Print); break;
        case sdwCSV:
            f->ExecuteCSVDataCR(Call.Model, Call.Idx, Call.Modify, Call.Print, Call.OnPrevSlipCSV, Call.OnNextSlipCSV,
                                Call.OnCloseSlip);
            break;
        }
        return f;
    };
    cls.Return = [](TFMWGPR_001* Screen, bool& IsRN) -> Word {
        auto* f = dynamic_cast<TScreen*>(Screen);
        IsRN = false;
        return f ? f->Return(IsRN) : Word(0);
    };
    return cls;
}
