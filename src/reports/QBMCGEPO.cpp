/*
 * Runs one report family at a time: Execute picks a screen, menu or print dialog from a name and a
 * mode, and the key it returns decides what comes next. For screens, FAfterExecute is set before
 * the screen opens and holds the step that reads its result. That step ends the controller, goes
 * back to a menu or drills into the slip inquiry. FDenpyoRet remembers the family to reopen after
 * the slips, while the condition records and FSelPoint carry its options and cell across.
 * Reopening goes through a zero timer, so the closing screen can finish first.
 */
#include "reports/QBMCGEPO.h"

#include "core/TDMQB_MASTER.h"
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBCFGoodsZaiko.h"
#include "reports/QBAPGeppoAllPrt.h"
#include "reports/QBAPJigyo.h"
#include "reports/QBAPTori2.h"
#include "reports/QBAPKaishu.h"
#include "reports/QBAPYotei.h"
#include "reports/QBCFJigyo.h"
#include "reports/QBCFKaishu.h"
#include "reports/QBCFTori.h"
#include "reports/QBCFYotei.h"
#include "reports/QBCFGeppo.h"
#include "reports/QBCFSuii.h"
#include "reports/QBCKKakekin.h"
#include "reports/QBPRKakekin.h"
#include "reports/QBWNGepoMenu.h"
#include "reports/QBAPNippoAllPrt.h"
#include "reports/QBCFNippo.h"
#include "reports/QBWNNippoMenu.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace {

// One function shared by all controllers, created empty on first use; while it is empty OpenSlips
// takes its fallback.
TFMMCGEPO::TSlipInquiryFunc& GepoSlipInquiry()
{
    static TFMMCGEPO::TSlipInquiryFunc f;
    return f;
}

} // namespace

// Hands back the function set before, so a caller can put it back later.
TFMMCGEPO::TSlipInquiryFunc TFMMCGEPO::SetSlipInquiryFunc(TSlipInquiryFunc Func)
{
    return std::exchange(GepoSlipInquiry(), std::move(Func));
}

TFMMCGEPO::TFMMCGEPO(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCGEPO"));
    setProperty("QBClassName", QStringLiteral("TFMMCGEPO"));
    SetCaption(QStringLiteral("月報"));
    DoCreate();
}

TFMMCGEPO::~TFMMCGEPO()
{
    DoDestroy();
}

// Reduces the mode of a single report to its side, 100 or 200, which Execute takes as a request
// for the side's menu.
int TFMMCGEPO::Side() const
{
    return IsSalesMode(FMode) ? 100 : 200;
}

// Drops the pending step before the release, so that a screen closing afterwards cannot start
// another one.
void TFMMCGEPO::End()
{
    FAfterExecute = nullptr;
    Release();
}

// Runs a print dialog and then ends the controller. The call to End sits in a destructor, so it
// also happens when the step throws. Dialogs created inside the step are destroyed before that.
void TFMMCGEPO::RunModalStep(const std::function<void()>& Step)
{
    struct TEnd {
        TFMMCGEPO* C;
        ~TEnd() { C->End(); }
    } end{this};
    Step();
}

void TFMMCGEPO::Missing(const QString& Name, bool IsPrint)
{
    if (OnScreenMissing)
        OnScreenMissing(Name, IsPrint);
}

// Called before a screen's Return, so that nothing of an earlier drill stays in the slip
// condition.
void TFMMCGEPO::ResetAPIPDT()
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    else
        FAPIPDT = TLK_APIPDT{};
}

// The tests run from top to bottom and the first match wins. Modes 100 and 200 stand for a whole
// side, other modes for a single report. A combination that no branch takes, such as printing
// GEPPO in a single report's mode, ends at Missing.
void TFMMCGEPO::Execute(const QString& Name, int Mode, bool IsPrint)
{
    FName = Name;
    FMode = Mode;
    FIsPrint = IsPrint;
    if (Name == QLatin1String("DENPYO")) {
        OpenSlips([this](Word Key) { AfterCFSlip(Key); });
        return;
    }
    if (Name == QLatin1String("GEPPO") && !IsPrint) {
        if (Mode == 100 || Mode == 200) {
            OpenGepoMenu();
            return;
        }
        // An empty FDenpyoRet means a fresh start, with default options and the first cell. After
        // the slips it still holds the family name, and the options and cell the user left are
        // kept.
        if (FDenpyoRet.isEmpty()) {
            InitAPGeppoRecSort(FAPGeppo, Mode);
            FSelPoint = QPoint(2, 1);
        }
        OpenGeppo(!FDenpyoRet.isEmpty(), false);
        return;
    }
    if (Name == QLatin1String("GEPPO") && (Mode == 100 || Mode == 200)) {
        // The batch print of the side; the controller goes when it closes.
        FMAPGeppoAllPrt = TFMWGPR_001::Create<TFMAPGeppoAllPrt>(this);
        FMAPGeppoAllPrt->SetMenuString(MenuString());
        // Set before Execute, so that the step is in place whenever the screen closes.
        FAfterExecute = [this](TObject*) { AfterGeppoAllPrt(); };
        FMAPGeppoAllPrt->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("TORIHIKI") && IsPrint) {
        RunModalStep([this] {
            std::unique_ptr<TFMAPTori2> d(new TFMAPTori2(this));
            d->SetMenuString(MenuString());
            TAPTori2Rec rec{};
            d->Execute(rec);
        });
        return;
    }
    if (Name == QLatin1String("NIPPO")) {
        OpenNippo();
        return;
    }
    if (Name == QLatin1String("TORIHIKI") && !IsPrint) {
        FTori = TFMWGPR_001::Create<TFMCFTori>(this);
        FTori->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            // If the screen is already gone, 0 stands for its key.
            FLastReturn = FTori ? FTori->Return() : 0;
            End();
        };
        FTori->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("JIGYO") && IsPrint) {
        RunModalStep([this] {
            std::unique_ptr<TFMAPJigyo> d(new TFMAPJigyo(this));
            d->SetMenuString(MenuString());
            TAPJigyoRec rec{};
            d->Execute(true, rec);
        });
        return;
    }
    // The print request was taken by the branch above, so only the inquiry comes here.
    if (Name == QLatin1String("JIGYO")) {
        OpenJigyo(!FDenpyoRet.isEmpty());
        return;
    }
    if (Name == QLatin1String("KAKEKIN") && IsPrint) {
        PrintKakekin();
        return;
    }
    if (Name == QLatin1String("KAKEKIN") && (Mode == 100 || Mode == 200)) {
        // The same rule as for GEPPO: defaults for a fresh start, the kept record when coming back
        // from the slips.
        if (FDenpyoRet.isEmpty()) {
            InitAPKakekinRec(FAPKakekinRec);
            FSelPoint = QPoint(2, 1);
        }
        OpenKakekin(!FDenpyoRet.isEmpty());
        return;
    }
    if (Name == QLatin1String("YOTEI") && IsPrint && (Mode == 100 || Mode == 200)) {
        RunModalStep([this, Mode] {
            std::unique_ptr<TFMAPYotei> d(new TFMAPYotei(this));
            d->SetMenuString(MenuString());
            TAPYoteiRec rec;
            InitAPYoteiRec(rec);
            d->Execute(Mode, rec, true);
        });
        return;
    }
    if (Name == QLatin1String("YOTEI") && (Mode == 100 || Mode == 200)) {
        FYotei = TFMWGPR_001::Create<TFMCFYotei>(this);
        FYotei->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            FLastReturn = FYotei ? FYotei->Return(0) : 0;
            End();
        };
        FYotei->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("KANRI") && IsPrint && (Mode == 100 || Mode == 200)) {
        // The print dialog fills the record itself; this controller alone
        // releases it.
        RunModalStep([this, Mode] {
            std::unique_ptr<TFMAPKaishu> d(new TFMAPKaishu(this));
            d->SetMenuString(MenuString());
            TAPKaishuRec rec;
            InitAPKaishuRec(rec);
            d->Execute(Mode, rec, true);
        });
        return;
    }
    if (Name == QLatin1String("KANRI") && (Mode == 100 || Mode == 200)) {
        FKaishu = TFMWGPR_001::Create<TFMCFKaishu>(this);
        FKaishu->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterCFKaishu(); };
        FKaishu->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("GODSZAIKO")) {
        OpenGoodsZaiko(IsPrint);
        return;
    }
    if (Name == QLatin1String("MIKEIJYO")) {
        OpenMikeijyo(IsPrint);
        return;
    }
    // A name outside the families: nothing to open, the controller goes.
    Missing(Name, IsPrint);
    End();
}

// The record is set to its defaults first, so conditions left by an inquiry do not reach the
// print.
void TFMMCGEPO::PrintKakekin()
{
    InitAPKakekinRec(FAPKakekinRec);
    RunModalStep([this] {
        std::unique_ptr<TFMPRKakekin> r(TFMQBPR_001::Create<TFMPRKakekin>(this));
        r->Execute(FMode, true, FAPKakekinRec);
    });
}

void TFMMCGEPO::AfterCFKaishu()
{
    // The screen's key ends the family whatever it is.
    FLastReturn = FKaishu ? FKaishu->Return(0) : 0;
    End();
}

// Printing is a modal step that ends the controller at once; the inquiry stays open and ends it
// when it closes.
void TFMMCGEPO::OpenGoodsZaiko(bool IsPrint)
{
    if (IsPrint) {
        RunModalStep([this] {
            std::unique_ptr<TFMAPGoodsZaiko> d(new TFMAPGoodsZaiko(this));
            d->SetMenuString(MenuString());
            TAPZaikoRec rec;
            InitAPZaikoRec(rec);
            d->Execute(rec, true);
        });
        return;
    }
    FGoodsZaiko = TFMWGPR_001::Create<TFMCFGoodsZaiko>(this);
    FGoodsZaiko->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) {
        FLastReturn = FGoodsZaiko ? FGoodsZaiko->Return() : 0;
        End();
    };
    FGoodsZaiko->Execute();
}

void TFMMCGEPO::OpenJigyo(bool FromDenpyo)
{
    FJigyo = TFMWGPR_001::Create<TFMCFJigyo>(this);
    FJigyo->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterCFJigyo(); };
    FJigyo->Execute(FAPJigyoRec, FromDenpyo, FSelPoint);
}

// Key 13 asks for the slips of the selected line, for which Return has filled the condition, the
// options and the cell. Any other key ends the family.
void TFMMCGEPO::AfterCFJigyo()
{
    ResetAPIPDT();
    FLastReturn = FJigyo ? FJigyo->Return(FAPIPDT, FAPJigyoRec, FSelPoint) : 0;
    if (FLastReturn == 13) {
        DrillFrom(QStringLiteral("JIGYO"));
        return;
    }
    End();
}

void TFMMCGEPO::OpenKakekin(bool FromDenpyo)
{
    FKakekin = TFMWGPR_001::Create<TFMCKKakekin>(this);
    FKakekin->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterCKKakekin(); };
    FKakekin->Execute(FMode, FAPKakekinRec, FromDenpyo, FSelPoint);
}

// Key 13 drills into the slips. Key 115 leads back to the monthly menu only under the two menu ids
// tested below; under another id, or with another key, the controller ends.
void TFMMCGEPO::AfterCKKakekin()
{
    ResetAPIPDT();
    FLastReturn = FKakekin ? FKakekin->Return(FAPIPDT, FAPKakekinRec, FSelPoint) : 0;
    if (FLastReturn == 13) {
        DrillFrom(QStringLiteral("KAKEKIN"));
        return;
    }
    const QString menu = MenuString();
    if (FLastReturn == 115 && (menu == QLatin1String("E3_1") || menu == QLatin1String("E4_1"))) {
        // Back to the monthly menu of the side (FMode is 100 or 200 here);
        // the closed list goes first.
        FDenpyoRet.clear();
        FAfterExecute = nullptr;
        QPointer<TFMMCGEPO> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->Execute(QStringLiteral("GEPPO"), self->FMode, false);
        });
        return;
    }
    End();
}

// Starts the round trip to the slips. From JIGYO, the name is stored, DENPYO is executed, and when
// the slips are left with 115, AfterCFSlip executes JIGYO again, which finds FDenpyoRet filled and
// restores its state.
void TFMMCGEPO::DrillFrom(const QString& Family)
{
    FDenpyoRet = Family;
    FAfterExecute = nullptr;
    // The slip inquiry opens once the closed inquiry is gone.
    QPointer<TFMMCGEPO> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->Execute(QStringLiteral("DENPYO"), self->FMode, false);
    });
}

// Opens the slip inquiry with the condition in FAPIPDT and passes its closing key to After, which
// lets the normal and the trend route share this code.
void TFMMCGEPO::OpenSlips(std::function<void(Word)> After)
{
    // Keeps the condition as it was before the inquiry receives it.
    FINAPIPDT = FAPIPDT;
    if (DMQB_MASTER)
        FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    QPointer<TFMMCGEPO> self(this);
    // The answer can come at any later time, so After is called only while the controller still
    // exists.
    auto back = [self, After = std::move(After)](Word Key) {
        if (self)
            After(Key);
    };
    if (GepoSlipInquiry()) {
        GepoSlipInquiry()(this, FAPIPDT, back);
        return;
    }
    Missing(QStringLiteral("SLIPINQUIRY"), false);
    // The inquiry opens again as if the slip inquiry had been left by F4.
    QTimer::singleShot(0, this, [back] { back(115); });
}

// Reopens the family only for key 115 and only if one started the drill. Slips opened directly
// leave FDenpyoRet empty, so there 115 ends the controller too. The name is not cleared before
// reopening, since the inquiry recognises the return by it.
void TFMMCGEPO::AfterCFSlip(Word Key)
{
    FSlipReturn = Key;
    if (Key == 115 && !FDenpyoRet.isEmpty()) {
        Execute(FDenpyoRet, FMode, false);
        return;
    }
    FDenpyoRet.clear();
    End();
}

// Entry for the trend inquiry, which is remembered as the caller to be told at the end. GEPPO
// opens the monthly inquiry; another name opens the slips.
void TFMMCGEPO::ExecuteFromSuii(const QString& Name, int Mode, TGeppoSuiiCaller* CFSuii)
{
    FMQBCFSuii = CFSuii;
    FMode = Mode;
    FName = Name;
    if (Name == QLatin1String("GEPPO")) {
        // Back from the slips the inquiry keeps its options and cell.
        const bool back = FDenpyoRet == QLatin1String("GEPPO");
        if (!back)
            FSelPoint = QPoint(2, 1);
        OpenGeppo(back, true);
        return;
    }
    OpenSlips([this](Word Key) { AfterCFSlipFromSuii(Key); });
}

// With 115 the monthly inquiry opens again, and FDenpyoRet still holding GEPPO makes it keep its
// state. Another key closes the whole chain and is passed on to the trend inquiry.
void TFMMCGEPO::AfterCFSlipFromSuii(Word Key)
{
    FSlipReturn = Key;
    if (Key == 115) {
        ExecuteFromSuii(QStringLiteral("GEPPO"), FMode, FMQBCFSuii);
        return;
    }
    FDenpyoRet.clear();
    if (FMQBCFSuii)
        FMQBCFSuii->AfterCloseGepo(Key);
    End();
}

// Name and mode are copied into the timer's function, because the caller's own variables are gone
// when it runs. What opens this way is never a print.
void TFMMCGEPO::ExecuteLater(const QString& Name, int Mode)
{
    FAfterExecute = nullptr;
    QPointer<TFMMCGEPO> self(this);
    QTimer::singleShot(0, this, [self, Name, Mode] {
        if (self)
            self->Execute(Name, Mode, false);
    });
}

void TFMMCGEPO::OpenGepoMenu()
{
    // Whatever is chosen from the menu starts afresh, not as a return from the slips.
    FDenpyoRet.clear();
    FGepoMenu = TFMWGPR_001::Create<TFMWNGepoMenu>(this);
    FGepoMenu->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterWNGepoMenu(); };
    FGepoMenu->Execute(FMode, FSelNo);
}

void TFMMCGEPO::AfterWNGepoMenu()
{
    // Return works on copies, so leaving the menu without a choice changes neither the mode nor
    // the remembered entry.
    int mode = FMode;
    int no = FSelNo;
    FLastReturn = FGepoMenu ? FGepoMenu->Return(mode, no) : 0;
    if (FLastReturn != 13) {
        End();
        return;
    }
    FSelNo = no;
    // Entry 23 is the balance list of the side.
    if (mode % 100 == 0) {
        FMode = mode;
        ExecuteLater(QStringLiteral("KAKEKIN"), mode);
        return;
    }
    ExecuteLater(QStringLiteral("GEPPO"), mode);
}

void TFMMCGEPO::OpenGeppo(bool FromDenpyo, bool FromSuii)
{
    FGeppo = TFMWGPR_001::Create<TFMCFGeppo>(this);
    FGeppo->SetMenuString(MenuString());
    // The caller is known only by its interface. If it is not the trend screen itself, the cast
    // gives null and the inquiry opens without the section name and conditions of a trend row.
    auto* suii = FromSuii ? dynamic_cast<TFMQBCFSuii*>(FMQBCFSuii) : nullptr;
    if (suii) {
        FGeppo->SetSectionName(suii);
        // Back from the slips the order, ranking and figure options stay as
        // the user left them; the month, key and goods are always those of
        // the trend row, which is still the one the trend inquiry stands on,
        // whatever month or key the user had moved to before drilling.
        if (FromDenpyo)
            FGeppo->FFindRec = FAPGeppo;
        // Must follow the copy above, which would otherwise overwrite the values taken from the
        // trend row.
        FGeppo->SetAPRec(suii);
    }
    if (FromSuii)
        FAfterExecute = [this](TObject*) { AfterCFGeppoFromSuii(); };
    else
        FAfterExecute = [this](TObject*) { AfterCFGeppo(); };
    FGeppo->Execute(FMode, FAPGeppo, FromDenpyo, FSelPoint);
}

// Key 13 drills into the slips. Key 115 under the two menu ids below returns to the monthly menu:
// the mode is reduced to its side first, as GEPPO with a single report's mode would open the
// inquiry again.
void TFMMCGEPO::AfterCFGeppo()
{
    ResetAPIPDT();
    FLastReturn = FGeppo ? FGeppo->Return(FAPIPDT, FAPGeppo, FSelPoint) : 0;
    if (FLastReturn == 13) {
        DrillFrom(QStringLiteral("GEPPO"));
        return;
    }
    FDenpyoRet.clear();
    const QString menu = MenuString();
    if (FLastReturn == 115 && (menu == QLatin1String("E3_1") || menu == QLatin1String("E4_1"))) {
        const int side = Side();
        FMode = side;
        ExecuteLater(QStringLiteral("GEPPO"), side);
        return;
    }
    End();
}

void TFMMCGEPO::AfterCFGeppoFromSuii()
{
    ResetAPIPDT();
    FLastReturn = FGeppo ? FGeppo->Return(FAPIPDT, FAPGeppo, FSelPoint) : 0;
    if (FLastReturn == 13) {
        // The slips of the line; F4 there opens this inquiry again.
        FDenpyoRet = QStringLiteral("GEPPO");
        FAfterExecute = nullptr;
        // DrillFrom is not used here, because it goes through Execute, and the slips would then
        // report to AfterCFSlip instead of the step that knows the trend inquiry.
        QPointer<TFMMCGEPO> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->ExecuteFromSuii(QStringLiteral("DENPYO"), self->FMode, self->FMQBCFSuii);
        });
        return;
    }
    FDenpyoRet.clear();
    // Caller and key are copied first, so that nothing is read from this controller after End.
    TGeppoSuiiCaller* caller = FMQBCFSuii;
    const Word key = FLastReturn;
    End();
    if (caller)
        caller->AfterCloseGepo(key);
}

// A side's mode opens the batch print or the daily menu, another mode the daily inquiry itself.
// The menu's choice comes back here through ExecuteLater with the mode of one report.
void TFMMCGEPO::OpenNippo()
{
    if ((FMode == 100 || FMode == 200) && FIsPrint) {
        FMAPNippoAllPrt = TFMWGPR_001::Create<TFMAPNippoAllPrt>(this);
        FMAPNippoAllPrt->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterNippoAllPrt(); };
        FMAPNippoAllPrt->Execute(FMode);
        return;
    }
    if (FMode == 100 || FMode == 200) {
        FDenpyoRet.clear();
        FMWNNippoMenu = TFMWGPR_001::Create<TFMWNNippoMenu>(this);
        FMWNNippoMenu->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterNippoMenu(); };
        FMWNNippoMenu->Execute(FMode, FSelNo);
        return;
    }
    const bool back = !FDenpyoRet.isEmpty();
    // Defaults only for a fresh start; coming back from the slips keeps the options and the cell.
    if (!back) {
        InitAPNippoRec(FAPNippo, FMode);
        FSelPoint = QPoint(2, 1);
    }
    FMCFNippo = TFMWGPR_001::Create<TFMCFNippo>(this);
    FMCFNippo->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterCFNippo(); };
    FMCFNippo->Execute(FMode, FAPNippo, back, FSelPoint);
}

// Only key 13 takes over the chosen mode and entry, and FSelNo is handed to the menu the next time
// it opens. Another key ends the controller.
void TFMMCGEPO::AfterNippoMenu()
{
    int mode = FMode;
    int no = FSelNo;
    FLastReturn = FMWNNippoMenu ? FMWNNippoMenu->Return(mode, no) : 0;
    if (FLastReturn != 13) {
        End();
        return;
    }
    FSelNo = no;
    FMode = mode;
    ExecuteLater(QStringLiteral("NIPPO"), mode);
}

void TFMMCGEPO::AfterCFNippo()
{
    ResetAPIPDT();
    FLastReturn = FMCFNippo ? FMCFNippo->Return(FAPIPDT, FAPNippo, FSelPoint) : 0;
    if (FLastReturn == 13) {
        DrillFrom(QStringLiteral("NIPPO"));
        return;
    }
    // Forgets the drill before the menu or the end, so that a later inquiry is not taken for a
    // return from the slips.
    FDenpyoRet.clear();
    if (FLastReturn == 115) {
        // Back to the daily menu of the side, whatever the menu id.
        const int side = Side();
        FMode = side;
        ExecuteLater(QStringLiteral("NIPPO"), side);
        return;
    }
    End();
}

// The batch print gives back nothing that is needed here, so its closing simply ends the
// controller.
void TFMMCGEPO::AfterGeppoAllPrt()
{
    End();
}

void TFMMCGEPO::AfterNippoAllPrt()
{
    End();
}
