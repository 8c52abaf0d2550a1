#include "reports/QBGREstmTukibetu.h"

#include "reports/QBGridChartSplit.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "reports/F_Senryaku.h"
#include "reports/QBAPSenryakuGraph.h"
#include "reports/QBDMTukibetu.h"
#include "shell/QBSystemIni.h"
#include "util/ssRound.h"

#include <algorithm>
#include <memory>

namespace {

const QStringList kEstmFields{QStringLiteral("EST_GAK"), QStringLiteral("EST_CNT"), QStringLiteral("EST_UR_GAK")};

int EstmProcYm(int Idx)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")) : 0;
}

// The forecast priority of the estimate graphs: any value but 2 (or none)
// means forecast first.
bool ReadYusen()
{
    bool ok = false;
    const int v = ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen")).trimmed().toInt(&ok);
    return !(ok && v == 2);
}

} // namespace

// ---- the shared grid and chart ----------------------------------------------------

TFMGREstmTukibetu::TFMGREstmTukibetu(TComponent* AOwner, bool RatioOnThousand, bool NullZeroResults,
                                     TSenryakuLegendSize LegendSize)
    : TFMGRSenryaku(AOwner), FRatioOnThousand(RatioOnThousand), FNullZeroResults(NullZeroResults)
{
    SetCaption(QStringLiteral("見積実績・予測　月別グラフ"));
    FArea = MakeSenryakuGraphArea(
        this, this,
        {QStringLiteral("年月"), QStringLiteral("見積数"), QStringLiteral("見積金額"), QStringLiteral("売上実績"),
         QStringLiteral("成約率"), QStringLiteral("売上予測")},
        {68, 55, 89, 89, 54, 89}, 16,
        {{QStringLiteral("見積金額"), clSenryakuYosoku}, {QStringLiteral("売上実績"), clSenryakuCur},
         {QStringLiteral("売上予測"), clSenryakuPrev}},
        LegendSize);
    FArea.Host->SetName(QStringLiteral("pnlGraph"));
    // The month, the count and the ratio keep their widths.
    FArea.Split->FixedCols = {0, 1, 4};
    sgrTant = FArea.Grid;
    sgrTant->SetName(QStringLiteral("sgrTant"));
    chtTant = FArea.View;
    chtTant->setObjectName(QStringLiteral("chtTant"));
    pnlLegend1 = FArea.Legend;
    pnlLegend1->SetName(QStringLiteral("pnlLegend1"));
    SetSenryakuGridLook(sgrTant, 14);
    barserTant1 = chtTant->AddBars(clSenryakuYosoku, 48);
    barserTant2 = chtTant->AddBars(clSenryakuCur, 48);
    sgrTant->SetCells(0, 1, QStringLiteral("実 績"));
    sgrTant->SetCells(0, 14, QStringLiteral("残り予測"));
    sgrTant->SetCells(0, 15, QStringLiteral("当期予測"));
    btnF5->OnClick = [this](TObject*) { ShowYear(1); };
    btnF6->OnClick = [this](TObject*) { ShowYear(13); };
    btnF7->OnClick = [this](TObject*) { ShowYear(25); };
}

TFMGREstmTukibetu::~TFMGREstmTukibetu() = default;

int TFMGREstmTukibetu::StartYm() const
{
    if (!DM_MOSINFO)
        return 0;
    return EstmProcYm(DM_MOSINFO->GetKisyuIndex(DM_MOSINFO->Tougetu() - 12));
}

void TFMGREstmTukibetu::BuildList(TFDQuery* Query)
{
    FTogetu = DM_MOSINFO ? EstmProcYm(DM_MOSINFO->Tougetu()) : 0;
    // Under forecast priority the current month is forecast too.
    if (FIsYosoku)
        FTogetu = SenryakuAddYm(FTogetu, -1);
    FList = BuildSenryakuMonths(Query, StartYm(), 36, kEstmFields);
}

Currency TFMGREstmTukibetu::Rate() const
{
    return SenryakuRatioValue(sgrTant->Cells(4, 1));
}

void TFMGREstmTukibetu::FillSummary()
{
    for (int r : {1, 14, 15})
        for (int c = 1; c < 6; ++c)
            sgrTant->SetCells(c, r, QString());
    int p = -1;
    for (int i = 0; i < FList.size(); ++i)
        if (FList.at(i).Ym == FTogetu)
            p = i;
    Currency cnt, gak, ur;
    int first = 0, last = 0;
    for (int i = p - 11; i <= p && p >= 0; ++i) {
        if (i < 0)
            continue;
        const TSenryakuMonth& m = FList.at(i);
        if (first == 0)
            first = m.Ym;
        last = m.Ym;
        gak += m.V[0];
        cnt += m.V[1];
        ur += m.V[2];
    }
    sgrTant->SetCells(1, 1, SenryakuCount(cnt));
    sgrTant->SetCells(2, 1, SenryakuThousand(gak));
    sgrTant->SetCells(3, 1, SenryakuThousand(ur));
    const bool hasBase = FRatioOnThousand ? ToThousandYen(gak) != Currency(0) : gak != Currency(0);
    sgrTant->SetCells(4, 1, hasBase ? SenryakuRatio(ur, gak) : QString());
    if (first != 0)
        DspGuideMessage(QStringLiteral("実績行は%1から%2までの実績です。").arg(SenryakuEraYM(first), SenryakuEraYM(last)));

    const Currency r = Rate();
    Currency remCnt, remGak, forecast, results, yearCnt, yearGak;
    for (int i = 12; i < 24 && i < FList.size(); ++i) {
        const TSenryakuMonth& m = FList.at(i);
        if (m.Ym > FTogetu) {
            remCnt += m.V[1];
            remGak += m.V[0];
            forecast += Currency(RoundOff(-1, (m.V[0] * r / Currency(100)).ToDouble()));
        } else {
            results += m.V[2];
        }
        yearCnt += m.V[1];
        yearGak += m.V[0];
    }
    sgrTant->SetCells(1, 14, SenryakuCount(remCnt));
    sgrTant->SetCells(2, 14, SenryakuThousand(remGak));
    if (!FRatioOnThousand || remGak != Currency(0))
        sgrTant->SetCells(4, 14, sgrTant->Cells(4, 1));
    sgrTant->SetCells(5, 14, SenryakuThousand(forecast));
    sgrTant->SetCells(1, 15, SenryakuCount(yearCnt));
    sgrTant->SetCells(2, 15, SenryakuThousand(yearGak));
    sgrTant->SetCells(3, 15, SenryakuThousand(results));
    sgrTant->SetCells(4, 15, SenryakuRatio(results + forecast, yearGak));
    sgrTant->SetCells(5, 15, SenryakuThousand(results + forecast));
}

void TFMGREstmTukibetu::FillMonths(int FirstPos)
{
    FMode = FirstPos;
    barserTant1->Clear();
    barserTant2->Clear();
    const Currency r = Rate();
    const QString rateText = sgrTant->Cells(4, 1);
    for (int row = 2; row <= 13; ++row) {
        const int i = FirstPos - 1 + row - 2;
        if (i < 0 || i >= FList.size())
            continue;
        const TSenryakuMonth& m = FList.at(i);
        sgrTant->SetCells(0, row, SenryakuMonthText(m.Ym));
        sgrTant->SetCells(1, row, SenryakuCount(m.V[1]));
        sgrTant->SetCells(2, row, SenryakuThousand(m.V[0]));
        const bool done = m.Ym <= FTogetu;
        Currency second;
        if (done) {
            sgrTant->SetCells(3, row, SenryakuThousand(m.V[2]));
            sgrTant->SetCells(4, row, m.V[0] != Currency(0) ? SenryakuRatio(m.V[2], m.V[0]) : QString());
            sgrTant->SetCells(5, row, QString());
            second = ToThousandYen(m.V[2]);
        } else {
            const Currency fc = m.V[0] * r / Currency(100);
            sgrTant->SetCells(3, row, QString());
            sgrTant->SetCells(4, row, m.V[0] != Currency(0) || m.V[1] != Currency(0) ? rateText : QString());
            sgrTant->SetCells(5, row, m.V[0] != Currency(0) ? SenryakuThousand(fc) : QString());
            second = ToThousandYen(fc);
        }
        const QString label = QString::number(m.Ym % 100);
        const Currency est = ToThousandYen(m.V[0]);
        AddSenryakuPoint(barserTant1, row - 2, est.ToDouble(), label, clSenryakuYosoku, est == Currency(0));
        AddSenryakuPoint(barserTant2, row - 2, second.ToDouble(), label, done ? clSenryakuCur : clSenryakuPrev,
                         FNullZeroResults && second == Currency(0));
    }
    PaintRates();
    TssChart* ch = chtTant->Chart();
    SetSenryakuValueAxis(ch);
    SetSenryakuMonthAxis(ch, 12);
    chtTant->update();
}

void TFMGREstmTukibetu::PaintRates()
{
    for (int row = 2; row <= 13; ++row) {
        TFont f = sgrTant->CellFont(4, row);
        const QString t = sgrTant->Cells(4, row);
        f.Color = !t.isEmpty() && FSei_rit > SenryakuRatioValue(t) ? clSenryakuRed : clBlack;
        sgrTant->SetCellFont(4, row, f);
    }
    sgrTant->update();
}

void TFMGREstmTukibetu::ShowYear(int FirstPos)
{
    FillMonths(FirstPos);
}

void TFMGREstmTukibetu::LayoutContent(const QRect& R)
{
    FArea.Host->SetBounds(R.left(), R.top() + FStripHeight, R.width(), std::max(1, R.height() - FStripHeight));
    FArea.Layout(90);
}

// ---- the whole company ------------------------------------------------------------

TFMGRZenTukibetu::TFMGRZenTukibetu(TComponent* AOwner)
    : TFMGREstmTukibetu(AOwner, false, false, TSenryakuLegendSize::Smaller)
{
    SetName(QStringLiteral("FMGRZenTukibetu"));
    setProperty("QBClassName", QStringLiteral("TFMGRZenTukibetu"));
    lblTitle->SetCaption(QStringLiteral(" 全社"));
    lblProcYM = new TLabel(this, pnlCaption);
    lblProcYM->SetName(QStringLiteral("lblProcYM"));
    lblProcYM->SetBounds(120, 6, 240, 20);
    rbJisseki = new TRadioButton(this, pnlCaption);
    rbJisseki->SetName(QStringLiteral("rbJisseki"));
    rbJisseki->SetCaption(QStringLiteral("実績優先"));
    rbJisseki->SetBounds(380, 4, 90, 22);
    rbYosoku = new TRadioButton(this, pnlCaption);
    rbYosoku->SetName(QStringLiteral("rbYosoku"));
    rbYosoku->SetCaption(QStringLiteral("予測優先"));
    rbYosoku->SetBounds(474, 4, 90, 22);
    rbJisseki->OnClick = [this](TObject*) { SetPriority(false); };
    rbYosoku->OnClick = [this](TObject*) { SetPriority(true); };
    btnF5->OnClick = [this](TObject*) { ShowYear(1); };
    btnF6->OnClick = [this](TObject*) { ShowYear(13); };
    btnF7->OnClick = [this](TObject*) { ShowYear(25); };
    btnTb1->OnClick = [this](TObject*) { CloseWith(129); };
    btnTb2->OnClick = [this](TObject*) { CloseWith(130); };
    DoCreate();
}

TFMGRZenTukibetu::~TFMGRZenTukibetu()
{
    DoDestroy();
}

void TFMGRZenTukibetu::Execute(TDMZenTukibetu* LK_MDMZenTukibetu, bool LK_GraphRtn, int LK_Code, bool LK_IsYosoku,
                               Word LK_BtnState)
{
    (void)LK_Code;
    FDMZenTukibetu = LK_MDMZenTukibetu;
    FReturnKey = 115;
    FGraphRtn = LK_GraphRtn;
    FIsYosoku = ReadYusen();
    FBtnState = 117;
    if (LK_GraphRtn) {
        FIsYosoku = LK_IsYosoku;
        FBtnState = LK_BtnState >= 116 && LK_BtnState <= 118 ? LK_BtnState : 117;
    }
    Show();
}

Word TFMGRZenTukibetu::Return(int& LK_Code, bool& LK_IsYosoku, Word& LK_BtnState)
{
    (void)LK_Code;
    LK_IsYosoku = FIsYosoku;
    LK_BtnState = FBtnState;
    return FReturnKey;
}

void TFMGRZenTukibetu::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    if (FBtnState != 116)
        SetKeyText(5, QStringLiteral("前年実績"));
    if (FBtnState != 117)
        SetKeyText(6, QStringLiteral("当期予測"));
    if (FBtnState != 118)
        SetKeyText(7, QStringLiteral("翌期予測"));
    SetToolText(1, QStringLiteral("得意先別"));
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1)
            SetToolText(2, QStringLiteral("担当者別"));
    }
    EndFunctionButtonUpdate();
}

void TFMGRZenTukibetu::ShowYear(int FirstPos)
{
    FBtnState = static_cast<Word>(FirstPos == 1 ? 116 : FirstPos == 25 ? 118 : 117);
    SetKeys();
    FillMonths(FirstPos);
}

void TFMGRZenTukibetu::Rebuild()
{
    if (!FDMZenTukibetu->qryZensya->Active())
        FDMZenTukibetu->SetSQL(StartYm(), SenryakuAddYm(StartYm(), 35));
    BuildList(FDMZenTukibetu->qryZensya);
    FillSummary();
    FillMonths(FBtnState == 116 ? 1 : FBtnState == 118 ? 25 : 13);
}

void TFMGRZenTukibetu::SetPriority(bool Yosoku)
{
    if (Yosoku == FIsYosoku)
        return;
    FIsYosoku = Yosoku;
    Rebuild();
}

void TFMGRZenTukibetu::FormShow(TObject* Sender)
{
    TFMGREstmTukibetu::FormShow(Sender);
    FStripHeight = 0;
    SetKeys();
    FormResize(this);
}

void TFMGRZenTukibetu::FormActivate(TObject* Sender)
{
    TFMGREstmTukibetu::FormActivate(Sender);
    const int cur = DM_MOSINFO ? EstmProcYm(DM_MOSINFO->Tougetu()) : 0;
    lblProcYM->SetCaption(EraDateText(QStringLiteral("\"当月売上（\"gggze\"年\"zm\"月）\""), cur * 100 + 1));
    if (FIsYosoku)
        rbYosoku->SetChecked(true);
    else
        rbJisseki->SetChecked(true);
    SetKeys();
    Rebuild();
}

void TFMGRZenTukibetu::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen"), FIsYosoku ? QStringLiteral("1") : QStringLiteral("2"));
    TFMGREstmTukibetu::FormClose(Sender, Action);
}

void TFMGRZenTukibetu::mnuitmRefreshClick(TObject* Sender)
{
    TFMGREstmTukibetu::mnuitmRefreshClick(Sender);
    FDMZenTukibetu->qryZensya->Close();
    Rebuild();
    sgrTant->SetRow(1);
    sgrTant->SetCol(0);
}

// ---- one staff member or customer --------------------------------------------------

TFMGRKeyTukibetu::TFMGRKeyTukibetu(TComponent* AOwner, bool IsCustomer)
    : TFMGREstmTukibetu(AOwner, true, true), FIsCustomer(IsCustomer)
{
    // One key's sixteen rows fill the grid's height, also after a resize;
    // the whole company keeps rows of 25 px.
    sgrTant->Tag = 16;
    sFMode = IsCustomer ? QStringLiteral("Toku") : QStringLiteral("TAN");
    lblTitle->setVisible(false);
    lblKey = new TLabel(this, pnlCaption);
    lblKey->SetName(QStringLiteral("lblKey"));
    lblKey->SetCaption(IsCustomer ? QStringLiteral("得意先") : QStringLiteral("担当者"));
    lblKey->SetBounds(4, 6, 50, 20);
    pnlTantocd = new TPanel(this, pnlCaption);
    pnlTantocd->SetName(QStringLiteral("pnlTantocd"));
    pnlTantocd->SetBounds(56, 3, 70, 24);
    pnlTantoMei = new TPanel(this, pnlCaption);
    pnlTantoMei->SetName(QStringLiteral("pnlTantoMei"));
    pnlTantoMei->Alignment = TAlignment::taLeftJustify;
    pnlTantoMei->SetBounds(130, 3, 300, 24);
    lblToki = new TLabel(this, pnlCaption);
    lblToki->SetName(QStringLiteral("lblToki"));
    lblToki->SetBounds(440, 6, 330, 20);
    // A month's estimate and sales bars stand a little apart here, not
    // touching as on the whole-company graph.
    static_cast<TBarSeries*>(barserTant1)->OffsetPercent = -8;
    static_cast<TBarSeries*>(barserTant2)->OffsetPercent = 8;
    btnTb2->OnClick = [this](TObject*) { ConditionDialog(); };
    OnColorDialog = [this](const QString& Mode) {
        std::unique_ptr<TFMAPSenryakuGraph> d(new TFMAPSenryakuGraph(this));
        d->Execute(Mode);
    };
}

TFMGRKeyTukibetu::~TFMGRKeyTukibetu() = default;

void TFMGRKeyTukibetu::Start(TDMKeyTukibetu* Module, int Code, bool IsYosoku)
{
    FDM = Module;
    FReturnKey = 115;
    FCode = Code;
    FIsYosoku = IsYosoku;
    Show();
}

void TFMGRKeyTukibetu::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    if (FMode != 1)
        SetKeyText(5, QStringLiteral("前年比較"));
    if (FMode != 13)
        SetKeyText(6, QStringLiteral("当期予測"));
    if (FMode != 25)
        SetKeyText(7, QStringLiteral("翌期予測"));
    SetControlButton(2, 911);
    EndFunctionButtonUpdate();
}

void TFMGRKeyTukibetu::ReadThreshold()
{
    bool ok = false;
    const double v = ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"),
                                    FIsCustomer ? QStringLiteral("SeiyakuRituToku") : QStringLiteral("SeiyakuRituTant"))
                         .trimmed()
                         .toDouble(&ok);
    FSei_rit = ok ? Currency(v / 100.0) : Currency(0);
}

void TFMGRKeyTukibetu::SetHeaderLabels()
{
    const int cur = DM_MOSINFO ? EstmProcYm(DM_MOSINFO->Tougetu()) : 0;
    if (FIsCustomer) {
        pnlTantocd->SetCaption(FCode == 999999 ? QString() : QStringLiteral(" ") + QString::asprintf("%.6d", FCode));
        QString name, branch;
        if (FCode != 999999 && DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(FCode, name, branch, true))
            pnlTantoMei->SetCaption(QStringLiteral(" ") + name + (branch.isEmpty() ? QString() : QStringLiteral("／") + branch));
        else
            pnlTantoMei->SetCaption(QString());
    } else {
        pnlTantocd->SetCaption(QString::asprintf("%.6d", FCode));
        pnlTantoMei->SetCaption(QStringLiteral(" ") + static_cast<TDMTantTukibetu*>(FDM)->GetTantMei(FCode));
    }
    lblToki->SetCaption(EraDateText(QStringLiteral("\"当月売上(\"gggze\"年\"zm\"月)：\""), cur * 100 + 1)
                        + (FIsYosoku ? QStringLiteral("予測優先") : QStringLiteral("実績優先")));
}

void TFMGRKeyTukibetu::Rebuild(int FirstPos)
{
    SetHeaderLabels();
    FDM->SetSQL(StartYm(), SenryakuAddYm(StartYm(), 35), FCode);
    BuildList(FDM->Query());
    FDM->Query()->Close();
    FillSummary();
    FillMonths(FirstPos);
    SetKeys();
}

void TFMGRKeyTukibetu::ShowYear(int FirstPos)
{
    FillMonths(FirstPos);
    SetKeys();
}

void TFMGRKeyTukibetu::ConditionDialog()
{
    if (OnColorDialog)
        OnColorDialog(sFMode);
    ReadThreshold();
    PaintRates();
}

void TFMGRKeyTukibetu::FormShow(TObject* Sender)
{
    TFMGREstmTukibetu::FormShow(Sender);
    ReadThreshold();
    SetKeys();
    FormResize(this);
}

void TFMGRKeyTukibetu::FormActivate(TObject* Sender)
{
    TFMGREstmTukibetu::FormActivate(Sender);
    // Every activation shows the current fiscal year again.
    Rebuild(13);
}

void TFMGRKeyTukibetu::Activate()
{
    // Every activation (also the return from the colour dialog) reads the
    // estimates again and goes back to the current fiscal year.
    ResetActivation();
    TFMGREstmTukibetu::Activate();
}

void TFMGRKeyTukibetu::mnuitmRefreshClick(TObject* Sender)
{
    TFMGREstmTukibetu::mnuitmRefreshClick(Sender);
    Rebuild(FMode);
    sgrTant->SetRow(1);
    sgrTant->SetCol(0);
}

TFMGRTantTukibetu::TFMGRTantTukibetu(TComponent* AOwner) : TFMGRKeyTukibetu(AOwner, false)
{
    SetName(QStringLiteral("FMGRTantTukibetu"));
    setProperty("QBClassName", QStringLiteral("TFMGRTantTukibetu"));
    DoCreate();
}

TFMGRTantTukibetu::~TFMGRTantTukibetu()
{
    DoDestroy();
}

void TFMGRTantTukibetu::Execute(TDMTantTukibetu* LK_MDMTantTukibetu, int LK_Code, bool LK_IsYosoku)
{
    FDMTantTukibetu = LK_MDMTantTukibetu;
    Start(LK_MDMTantTukibetu, LK_Code, LK_IsYosoku);
}

TFMGRTokuTukibetu::TFMGRTokuTukibetu(TComponent* AOwner) : TFMGRKeyTukibetu(AOwner, true)
{
    SetName(QStringLiteral("FMGRTokuTukibetu"));
    setProperty("QBClassName", QStringLiteral("TFMGRTokuTukibetu"));
    DoCreate();
}

TFMGRTokuTukibetu::~TFMGRTokuTukibetu()
{
    DoDestroy();
}

void TFMGRTokuTukibetu::Execute(TDMTokuTukibetu* LK_MDMTokuTukibetu, int LK_Code, bool LK_IsYosoku)
{
    FDMTokuTukibetu = LK_MDMTokuTukibetu;
    Start(LK_MDMTokuTukibetu, LK_Code, LK_IsYosoku);
}
