/*
 * Runs a chain of screens as a small state machine, one base class serving four subjects that
 * differ in screen classes, names and permitted steps. Run maps a name to an Open method, which
 * creates the screen, stores the matching After method in FAfterExecute and then executes the
 * screen. The After method reads the closing key and the screen's state into members through
 * Return, then calls Run with the next name or ends the flow. Those members are the only memory
 * between screens, so what an After method resets or leaves alone decides how the next screen
 * opens.
 */
#include "reports/QBMCSenryakuFlow.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBSTSLIP.h"
#include "reports/QBAPBunpu.h"
#include "reports/QBCFBunpu.h"
#include "reports/QBCFGeppo.h"
#include "reports/QBCFJisseki.h"
#include "reports/QBCFJuni.h"
#include "reports/QBDMBunpu.h"
#include "reports/QBDMJisseki.h"
#include "reports/QBDMJuni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

namespace {

// Creates a screen owned by the flow and gives it the flow's menu string before it is executed. T
// needs SetMenuString and must be a type that TFMWGPR_001::Create accepts.
template <class T>
T* NewFlowScreen(TFMWGPR_041* Owner)
{
    T* s = TFMWGPR_001::Create<T>(Owner);
    s->SetMenuString(Owner->MenuString());
    return s;
}

} // namespace

TFMMCSenryakuFlow::TFMMCSenryakuFlow(TComponent* AOwner, TSenryakuSubject Subject)
    : TFMWGPR_041(AOwner), FSubject(Subject)
{
}

TFMMCSenryakuFlow::~TFMMCSenryakuFlow()
{
    // Called from this destructor because a virtual call made here still reaches this class's
    // FormDestroy; from the base destructor it would reach only the base version.
    DoDestroy();
}

// The data modules and FMSTSlip are created with a null owner, so this is where they are freed. A
// flow that never opened some screen has a null pointer there, which delete ignores.
void TFMMCSenryakuFlow::FormDestroy(TObject* Sender)
{
    TFMWGPR_041::FormDestroy(Sender);
    delete FMDMBunpu;
    FMDMBunpu = nullptr;
    delete FMDMJuni;
    FMDMJuni = nullptr;
    delete FMDMJisseki;
    FMDMJisseki = nullptr;
    delete FMSTSlip;
    FMSTSlip = nullptr;
}

QString TFMMCSenryakuFlow::JuniName() const
{
    switch (FSubject) {
    case TSenryakuSubject::ssCstm:
        return QStringLiteral("CstmJuni");
    case TSenryakuSubject::ssGoods:
        return QStringLiteral("GoodsJuni");
    case TSenryakuSubject::ssGroup:
        return QStringLiteral("GodsGrJuni");
    case TSenryakuSubject::ssTanto:
        // Staff have no ranking name, because their ranking is the first screen and opens under
        // the empty name.
        break;
    }
    return QString();
}

QString TFMMCSenryakuFlow::JissekiName() const
{
    switch (FSubject) {
    case TSenryakuSubject::ssCstm:
        return QStringLiteral("CstmJisseki");
    case TSenryakuSubject::ssGoods:
        return QStringLiteral("GoodsJisseki");
    case TSenryakuSubject::ssGroup:
        return QStringLiteral("GodsGrJisseki");
    case TSenryakuSubject::ssTanto:
        break;
    }
    return QStringLiteral("TantoGraph");
}

void TFMMCSenryakuFlow::End()
{
    FAfterExecute = nullptr;
    FCurrent = nullptr;
    Release();
}

// Opens the screen named LK_Name if the subject has it; otherwise nothing happens. The empty name
// means the chart, or the ranking for staff, and goods groups are refused "GEPPO" and "DENPYO".
void TFMMCSenryakuFlow::Run(const QString& LK_Name)
{
    const bool tanto = FSubject == TSenryakuSubject::ssTanto;
    const bool group = FSubject == TSenryakuSubject::ssGroup;
    if (LK_Name.isEmpty()) {
        if (tanto) {
            // The conditions are read on the first start only; a later return to the ranking must
            // keep those its Return left in FAPBunpu.
            if (!FStarted) {
                FStarted = true;
                FAPBunpu = QBBunpuConds::Read(400);
            }
            OpenJuni();
        } else {
            OpenBunpu();
        }
    } else if (!tanto && LK_Name == JuniName()) {
        OpenJuni();
    } else if (LK_Name == JissekiName()) {
        OpenJisseki();
    } else if (!group && LK_Name == QLatin1String("GEPPO")) {
        OpenGeppo();
    } else if (!group && LK_Name == QLatin1String("DENPYO")) {
        OpenSlips();
    }
}

// ---- the distribution chart ----

void TFMMCSenryakuFlow::OpenBunpu()
{
    // Created at the first showing and reused for later ones, as are the ranking's and the
    // inquiry's modules.
    if (!FMDMBunpu)
        FMDMBunpu = new TDMBunpu(nullptr);
    TFMCFBunpu* s = nullptr;
    if (FSubject == TSenryakuSubject::ssCstm)
        s = NewFlowScreen<TFMCFCstmBunpu>(this);
    else if (FSubject == TSenryakuSubject::ssGoods)
        s = NewFlowScreen<TFMCFGoodsBunpu>(this);
    else
        s = NewFlowScreen<TFMCFGroupBunpu>(this);
    FCurrent = s;
    // The handler holds a guarded pointer, which turns null if the screen is deleted first; the
    // After method then takes the key as 0 and ends the flow.
    QPointer<TFMCFBunpu> screen(s);
    FAfterExecute = [this, screen](TObject*) { AfterBunpu(screen); };
    // FFromMenu is still false at the first showing, so the chart gets true; AfterBunpu sets it,
    // and later showings get false.
    s->Execute(FMDMBunpu, !FFromMenu, FAPBunpu, FSelPoint, FSelRow, FIsArari);
}

// Takes the chart's answer: 13 opens the inquiry on the chosen code, 131 the ranking, and other
// keys end the flow. FAPBunpu and FSelPoint are not reset before Return, unlike the code, row and
// view.
void TFMMCSenryakuFlow::AfterBunpu(TFMCFBunpu* Screen)
{
    FCode.clear();
    FSelRow = 0;
    FIsArari = false;
    FFromMenu = true;
    const Word key = Screen ? Screen->Return(FCode, FAPBunpu, FSelPoint, FSelRow, FIsArari) : 0;
    // Mode 0 marks an inquiry reached from the chart, 1 one reached from the ranking; AfterJisseki
    // uses it to choose the way back.
    FMode = 0;
    // Other subjects start the next inquiry with month, tab and button state at 0. Goods groups
    // keep what their last inquiry returned.
    if (FSubject != TSenryakuSubject::ssGroup) {
        FNengetu = 0;
        FSelTab = 0;
        FSubBtnState = 0;
    }
    // The goods ranking opened from the chart selects the chart's item.
    FGraphRtn = FSubject == TSenryakuSubject::ssGoods;
    if (key == 13)
        Run(JissekiName());
    else if (key == 131)
        Run(JuniName());
    else
        End();
}

// ---- the ranking ----

void TFMMCSenryakuFlow::OpenJuni()
{
    if (!FMDMJuni)
        FMDMJuni = new TDMJuni(nullptr);
    TFMCFJuni* s = nullptr;
    switch (FSubject) {
    case TSenryakuSubject::ssCstm:
        s = NewFlowScreen<TFMCFCstmJuni>(this);
        break;
    case TSenryakuSubject::ssGoods:
        s = NewFlowScreen<TFMCFGoodsJuni>(this);
        break;
    case TSenryakuSubject::ssGroup:
        s = NewFlowScreen<TFMCFGroupJuni>(this);
        break;
    case TSenryakuSubject::ssTanto:
        s = NewFlowScreen<TFMCFTantoJuni>(this);
        break;
    }
    FCurrent = s;
    QPointer<TFMCFJuni> screen(s);
    FAfterExecute = [this, screen](TObject*) { AfterJuni(screen); };
    s->Execute(FMDMJuni, FGraphRtn, FCode, FAPBunpu, FBtnState);
}

// Takes the ranking's answer. Staff can only go on to the inquiry or end; the other subjects can
// also go to the chart. Their FCode is not cleared here, so the code brought from the chart stays
// unless Return changes it.
void TFMMCSenryakuFlow::AfterJuni(TFMCFJuni* Screen)
{
    if (FSubject == TSenryakuSubject::ssTanto) {
        FGraphRtn = false;
        FCode.clear();
        FBtnState = 0;
        const Word key = Screen ? Screen->Return(FCode, FAPBunpu, FBtnState) : 0;
        if (key == 13)
            Run(JissekiName());
        else
            End();
        return;
    }
    FBtnState = 0;
    const Word key = Screen ? Screen->Return(FCode, FAPBunpu, FBtnState) : 0;
    // From now on the ranking opens as one returned to, until a chart closes and AfterBunpu sets
    // the flag anew.
    FGraphRtn = true;
    FMode = 1;
    if (FSubject != TSenryakuSubject::ssGroup) {
        FNengetu = 0;
        FSelTab = 0;
        FSubBtnState = 0;
    }
    if (key == 13) {
        Run(JissekiName());
    } else if (key == 115) {
        // FSelPoint, FSelRow and FIsArari are left alone, so the chart reopens with the cell, row
        // and view it last returned.
        Run(QString());
    } else if (key == 129 || key == 130) {
        // The chart of the chosen view on its top-right cell.
        FIsArari = key == 130;
        FSelPoint = QPoint(3, 1);
        FSelRow = 1;
        Run(QString());
    } else {
        End();
    }
}

// ---- the results inquiry ----

void TFMMCSenryakuFlow::OpenJisseki()
{
    if (!FMDMJisseki)
        FMDMJisseki = new TDMJisseki(nullptr);
    TFMCFJisseki* s = nullptr;
    switch (FSubject) {
    case TSenryakuSubject::ssCstm:
        s = NewFlowScreen<TFMCFCstmJisseki>(this);
        break;
    case TSenryakuSubject::ssGoods:
        s = NewFlowScreen<TFMCFGoodsJisseki>(this);
        break;
    case TSenryakuSubject::ssGroup:
        s = NewFlowScreen<TFMCFGroupJisseki>(this);
        break;
    case TSenryakuSubject::ssTanto:
        s = NewFlowScreen<TFMCFTantoJisseki>(this);
        break;
    }
    FCurrent = s;
    QPointer<TFMCFJisseki> screen(s);
    FAfterExecute = [this, screen](TObject*) { AfterJisseki(screen); };
    s->Execute(FMDMJisseki, FMode, FCode, FNengetu, FSelTab, FSubBtnState);
}

// Takes the inquiry's answer. FCode is not passed to Return, so the item stays the one chosen
// earlier; the item's name comes back in a local and is needed only for the monthly report.
void TFMMCSenryakuFlow::AfterJisseki(TFMCFJisseki* Screen)
{
    const bool tanto = FSubject == TSenryakuSubject::ssTanto;
    if (tanto)
        FMode = 0;
    FNengetu = 0;
    FSelTab = 0;
    FSubBtnState = 0;
    QString name;
    const Word key = Screen ? Screen->Return(name, FNengetu, FSelTab, FSubBtnState) : 0;
    // Staff have no chart, so their way back is always the ranking, which the empty name opens.
    if (tanto) {
        FGraphRtn = true;
        if (key == 115)
            Run(QString());
        else if (key == 129)
            StartGeppo(name);
        else
            End();
        return;
    }
    if (key == 115) {
        // A mode of 1 leads back to the ranking, any other to the chart. Mode 2 is first replaced
        // by FSubMode: with FMode 2 and FSubMode 1, back and FMode both become 1 and the ranking
        // opens.
        int back = FMode;
        if (FMode == 2) {
            back = FSubMode;
            FMode = FSubMode;
        }
        Run(back == 1 ? JuniName() : QString());
    } else if (key == 129 && FSubject != TSenryakuSubject::ssGroup) {
        StartGeppo(name);
    } else {
        End();
    }
}

// ---- the monthly report and its slips ----

int TFMMCSenryakuFlow::GeppoMode() const
{
    // Goods give 102, staff 106 and customers 105. Goods groups would also fall through to 105,
    // but AfterJisseki and Run keep them away from the monthly report.
    switch (FSubject) {
    case TSenryakuSubject::ssGoods:
        return 102;
    case TSenryakuSubject::ssTanto:
        return 106;
    default:
        break;
    }
    return 105;
}

// Prepares a new report for the inquiry's item and opens it. This is kept apart from OpenGeppo,
// which also runs on the way back from the slips and must then find the conditions and cell
// unchanged.
void TFMMCSenryakuFlow::StartGeppo(const QString& Name)
{
    // Must come first, as the month, code and name below are written over the initialised record.
    // Without DM_MOSINFO the month stays as this call leaves it.
    InitAPGeppoRecSort(FAPGeppo, GeppoMode());
    if (DM_MOSINFO)
        FAPGeppo.LK_YYYYMM =
            DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), QStringLiteral("PROC_YM"));
    QString code = FCode;
    if (FSubject != TSenryakuSubject::ssGoods) {
        bool ok = false;
        const int n = FCode.toInt(&ok);
        // Numeric codes are padded to six digits: "123" becomes "000123". A code that is not a
        // number, such as "12A", becomes "000000", and one longer than six digits is not cut.
        // Goods codes skip this and are used as they are.
        code = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QLatin1Char('0'));
    }
    // Both texts are cut to the size of their fixed-length fields, 16 and 40.
    StrToFixed(FAPGeppo.LK_KindCode, 16, code.left(16));
    StrToFixed(FAPGeppo.LK_KindName, 40, Name.left(40));
    FGeppoPoint = QPoint(2, 1);
    Run(QStringLiteral("GEPPO"));
}

void TFMMCSenryakuFlow::OpenGeppo()
{
    TFMCFGeppo* s = NewFlowScreen<TFMCFGeppo>(this);
    FCurrent = s;
    QPointer<TFMCFGeppo> screen(s);
    FAfterExecute = [this, screen](TObject*) { AfterGeppo(screen); };
    s->Execute(GeppoMode(), FAPGeppo, false, FGeppoPoint);
}

void TFMMCSenryakuFlow::AfterGeppo(TFMCFGeppo* Screen)
{
    // The slip conditions start from their initial values before the report's Return gets them, so
    // nothing from an earlier report line is carried over.
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    const Word key = Screen ? Screen->Return(FAPIPDT, FAPGeppo, FGeppoPoint) : 0;
    FSubMode = FMode;
    FMode = 2;
    if (key == 13)
        Run(QStringLiteral("DENPYO"));
    else if (key == 115)
        Run(JissekiName());
    else
        End();
}

// Opens the slips behind the report line whose conditions are in FAPIPDT. The date limits are the
// end date of row 62 and the start date of the first viewable row; without DM_MOSINFO both stay 0.
void TFMMCSenryakuFlow::OpenSlips()
{
    int maxYmd = 0, minYmd = 0;
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    if (DM_MOSINFO) {
        maxYmd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 0;
        DM_MOSINFO->Refresh();
        minYmd = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
    }
    // A second copy, so that the slip screen gets two separate records that start out equal.
    FINAPIPDT = FAPIPDT;
    // Each showing gets a new FMSTSlip. The one from the previous showing is freed here, the last
    // one in FormDestroy.
    delete FMSTSlip;
    FMSTSlip = new TFMQBSTSLIP(nullptr);
    FMCFSlip = NewFlowScreen<TFMQBCFSLIP>(this);
    FCurrent = FMCFSlip;
    QPointer<TFMQBCFSLIP> screen(FMCFSlip);
    FAfterExecute = [this, screen](TObject*) { AfterSlips(screen); };
    FMCFSlip->Execute(false, true, minYmd, maxYmd, FAPIPDT, FINAPIPDT, FMSTSlip);
}

void TFMMCSenryakuFlow::AfterSlips(TFMQBCFSLIP* Screen)
{
    bool rn = false;
    const Word key = Screen ? Screen->Return(rn) : 0;
    // FMCFSlip is a plain pointer and would not notice the screen's deletion, so it is dropped
    // once the answer is read.
    FMCFSlip = nullptr;
    if (key == 115)
        Run(QStringLiteral("GEPPO"));
    else
        End();
}

// ---- the subjects ----

void TFMMCSenryakuFlow::Start(const QString& LK_Name, bool LK_IsArari)
{
    // The view of the chart is the menu's on the first call only.
    if (LK_Name.isEmpty() && !FStarted) {
        // Set only for the empty name, so a flow opened directly on its ranking ignores
        // LK_IsArari. Steps inside the flow call Run, not Start, and so keep the view the user
        // last had.
        FStarted = true;
        FIsArari = LK_IsArari;
    }
    Run(LK_Name);
}

TFMMCCstmSenryaku::TFMMCCstmSenryaku(TComponent* AOwner) : TFMMCSenryakuFlow(AOwner, TSenryakuSubject::ssCstm)
{
    SetName(QStringLiteral("FMMCCstmSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMMCCstmSenryaku"));
    // DoCreate is left to the final class's constructor: virtual calls made in the base
    // constructor would not yet reach this class.
    DoCreate();
}

void TFMMCCstmSenryaku::Execute(const QString& LK_Name, bool LK_IsArari) { Start(LK_Name, LK_IsArari); }

TFMMCGoodsSenryaku::TFMMCGoodsSenryaku(TComponent* AOwner) : TFMMCSenryakuFlow(AOwner, TSenryakuSubject::ssGoods)
{
    SetName(QStringLiteral("FMMCGoodsSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMMCGoodsSenryaku"));
    DoCreate();
}

void TFMMCGoodsSenryaku::Execute(const QString& LK_Name, bool LK_IsArari) { Start(LK_Name, LK_IsArari); }

TFMMCGroupSenryaku::TFMMCGroupSenryaku(TComponent* AOwner) : TFMMCSenryakuFlow(AOwner, TSenryakuSubject::ssGroup)
{
    SetName(QStringLiteral("FMMCGroupSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMMCGroupSenryaku"));
    DoCreate();
}

void TFMMCGroupSenryaku::Execute(const QString& LK_Name, bool LK_IsArari) { Start(LK_Name, LK_IsArari); }

TFMMCTantoSenryaku::TFMMCTantoSenryaku(TComponent* AOwner) : TFMMCSenryakuFlow(AOwner, TSenryakuSubject::ssTanto)
{
    SetName(QStringLiteral("FMMCTantoSenryaku"));
    setProperty("QBClassName", QStringLiteral("TFMMCTantoSenryaku"));
    DoCreate();
}

// Bypasses Start because there is no chart view to take; for staff it is Run that uses FStarted,
// to read the conditions once.
void TFMMCTantoSenryaku::Execute(const QString& LK_Name) { Run(LK_Name); }

