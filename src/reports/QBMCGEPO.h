#pragma once
// TFMMCGEPO: the report controller of the monthly reports and their
// neighbours. It opens a report family by its name and mode - with the
// print flag the family's print dialog or report, otherwise its inquiry
// screen - waits for each screen to close and decides from its result what
// comes next: a drill-down into the slip inquiry ("DENPYO"), the same
// inquiry again on the same conditions and cell after the slip inquiry's
// F4, the monthly menu after F4 from the menu ids E3_1/E4_1, or the end.
// It releases itself when the user leaves the family.
//
// Families built here: "GEPPO" (menu, inquiry and batch print), "NIPPO" (the daily reports: their menu,
// inquiry and batch print), "TORIHIKI" (inquiry and print dialog), "JIGYO",
// "KAKEKIN" (the receivables and payables balance lists), "YOTEI", "KANRI"
// (collection and payment management), "GODSZAIKO", "MIKEIJYO" (the
// unposted consumption tax) and the slip drill-down "DENPYO". A family or
// screen this program does not carry
// yet is named through OnScreenMissing.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_041.h"

#include <QPoint>
#include <QPointer>
#include <functional>

class TFMCFTori;
class TFMCFJigyo;
class TFMCKKakekin;
class TFMCFYotei;
class TFMCFKaishu;
class TFMCFGoodsZaiko;
class TFMWNGepoMenu;
class TFMCFGeppo;
class TFMCFMikeijyo;
class TFMWNNippoMenu;
class TFMCFNippo;
class TFMAPNippoAllPrt;
class TFMAPGeppoAllPrt;

// What the controller needs of the trend inquiry that drills into a monthly
// report or into the slips of one of its rows: it is told how the screen it
// opened ended (121 closes the trend inquiry too, 0 as well; any other key
// enables it again).
class TGeppoSuiiCaller {
public:
    virtual ~TGeppoSuiiCaller() = default;
    virtual void AfterCloseGepo(Word Key) = 0;
};

class TFMMCGEPO : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCGEPO(TComponent* AOwner = nullptr);
    ~TFMMCGEPO() override;

    // Name: the family; Mode: its mode (0, or 100/200 for a side, or one
    // report's mode); IsPrint: the print dialog instead of the inquiry.
    void Execute(const QString& Name, int Mode, bool IsPrint);
    // Started by the trend inquiry: "GEPPO" opens the monthly inquiry for
    // Mode, any other name the slips of the conditions in FAPIPDT.
    void ExecuteFromSuii(const QString& Name, int Mode, TGeppoSuiiCaller* CFSuii);

    // Called with the family (and print flag) this program lacks.
    std::function<void(const QString& Name, bool IsPrint)> OnScreenMissing;

    // The slip inquiry of a drill-down: Cond as the inquiry filled it; Back
    // runs with the slip inquiry's end key when it has ended. Without one
    // the drill-down is named through OnScreenMissing ("SLIPINQUIRY") and
    // the inquiry opens again at once.
    using TSlipInquiryFunc =
        std::function<void(TFMMCGEPO* Controller, const TLK_APIPDT& Cond, std::function<void(Word Key)> Back)>;
    static TSlipInquiryFunc SetSlipInquiryFunc(TSlipInquiryFunc Func);

    QString FName;
    int FMode = 0;
    bool FIsPrint = false;
    // The number last chosen in the monthly or daily menu.
    int FSelNo = 0;
    // The family whose inquiry opened the drill-down now open or being
    // returned from ("GEPPO", "NIPPO", "KAKEKIN", "JIGYO"); empty otherwise.
    QString FDenpyoRet;
    // The grid cell (column, row) the inquiry had selected.
    QPoint FSelPoint{2, 1};
    // The last result of an inquiry (Return) and of the slip inquiry.
    Word FLastReturn = 0;
    Word FSlipReturn = 0;
    TLK_APIPDT FAPIPDT;
    TLK_APIPDT FINAPIPDT;
    // The first month the drill-down may show.
    int FViewStartIdx = 0;
    TAPGeppoRec FAPGeppo{};
    TAPJigyoRec FAPJigyoRec{};
    QPointer<TFMCFTori> FTori;
    QPointer<TFMCFJigyo> FJigyo;
    // The balance list ("KAKEKIN", mode 100 or 200): its conditions and the
    // screen open now.
    TAPKakekinRec FAPKakekinRec{};
    QPointer<TFMCKKakekin> FKakekin;
    // The collection and payment schedules ("YOTEI", mode 100 or 200): the
    // inquiry open now.
    QPointer<TFMCFYotei> FYotei;
    // Collection and payment management ("KANRI", mode 100 or 200): the
    // inquiry open now.
    QPointer<TFMCFKaishu> FKaishu;
    // The monthly goods stock report's inquiry open now ("GODSZAIKO").
    QPointer<TFMCFGoodsZaiko> FGoodsZaiko;
    // The trend inquiry that started ExecuteFromSuii (not owned).
    TGeppoSuiiCaller* FMQBCFSuii = nullptr;
    // The monthly reports ("GEPPO"): the menu window of a side and the
    // inquiry of one report open now.
    QPointer<TFMWNGepoMenu> FGepoMenu;
    QPointer<TFMCFGeppo> FGeppo;
    // The batch print of the monthly reports of a side (E6_1, E7_1).
    QPointer<TFMAPGeppoAllPrt> FMAPGeppoAllPrt;
    // The unposted consumption tax inquiry open now ("MIKEIJYO").
    QPointer<TFMCFMikeijyo> FMCFMikeijyo;
    // The daily reports ("NIPPO"): the menu window of a side, the inquiry
    // of one report with its conditions, and the batch print of a side.
    QPointer<TFMWNNippoMenu> FMWNNippoMenu;
    QPointer<TFMCFNippo> FMCFNippo;
    QPointer<TFMAPNippoAllPrt> FMAPNippoAllPrt;
    TAPNippoRec FAPNippo{};

    // The side of the current mode: 100 sales, 200 purchases.
    int Side() const;

private:
    void End();
    // Runs a modal step (a print dialog or a report) and then releases the
    // controller, also when the step throws.
    void RunModalStep(const std::function<void()>& Step);
    void OpenJigyo(bool FromDenpyo);
    void AfterCFJigyo();
    void OpenKakekin(bool FromDenpyo);
    void AfterCKKakekin();
    void OpenGoodsZaiko(bool IsPrint);
    void AfterCFKaishu();
    void PrintKakekin();
    // The slip drill-down; After runs with the slip inquiry's end key.
    void OpenSlips(std::function<void(Word)> After);
    void AfterCFSlip(Word Key);
    void AfterCFSlipFromSuii(Word Key);
    void Missing(const QString& Name, bool IsPrint);
    // Resets FAPIPDT before an inquiry's Return fills it.
    void ResetAPIPDT();
    // An inquiry that answered 13: its family drills into the slips.
    void DrillFrom(const QString& Family);
    // Runs Execute once the screen that just closed is gone.
    void ExecuteLater(const QString& Name, int Mode);
    void OpenGepoMenu();
    void AfterWNGepoMenu();
    // FromSuii: opened by the trend inquiry (its month, key and section).
    void OpenGeppo(bool FromDenpyo, bool FromSuii);
    void AfterCFGeppo();
    void AfterCFGeppoFromSuii();
    // "MIKEIJYO": the print dialog, or the inquiry (QBMCGEPO_Mikeijyo.cpp).
    void OpenMikeijyo(bool IsPrint);
    void AfterCFMikeijyo();
    void OpenNippo();
    void AfterNippoMenu();
    void AfterCFNippo();
    void AfterNippoAllPrt();
    void AfterGeppoAllPrt();
};
