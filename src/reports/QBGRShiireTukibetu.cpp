/*
 * Shows one supplier's purchases as a grid beside a chart on two pages. Execute stores the data
 * module, the supplier and the position to restore, then shows the form; FormShow sets keys and
 * layout, and FormActivate writes the header, builds the month lists and fills both pages. Both
 * lists hold 24 months in date order, the earlier year at 0 to 11 and the later at 12 to 23, so
 * grid row r pairs r - 1 with r + 11. The two purchase queries stay open between activations until
 * Return or a refresh closes them.
 */
#include "reports/QBGRShiireTukibetu.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/F_Senryaku.h"
#include "reports/QBDMShiireTukibetu.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

namespace {

// One figure is read per month, so the purchases are in V[0] of each list entry and the other
// figures stay 0.
const QStringList kSireFields{QStringLiteral("SIR_GAK")};

} // namespace

TFMGRShiireTukibetu::TFMGRShiireTukibetu(TComponent* AOwner) : TFMGRSenryaku(AOwner)
{
    SetName(QStringLiteral("FMGRShiireTukibetu"));
    setProperty("QBClassName", QStringLiteral("TFMGRShiireTukibetu"));
    SetCaption(QStringLiteral("仕入先仕入実績"));
    // Room for two rows in the strip: LayoutContent puts the staff row at 5 + 25 = 30 with height
    // 24, so it ends at exactly 54.
    FCaptionHeight = 54;
    lblTitle->setVisible(false);
    auto label = [this](const QString& Name, const QString& Caption) {
        auto* l = new TLabel(this, pnlCaption);
        l->SetName(Name);
        l->SetCaption(Caption);
        return l;
    };
    auto panel = [this](const QString& Name, bool Left) {
        auto* p = new TPanel(this, pnlCaption);
        p->SetName(Name);
        if (Left)
            p->Alignment = TAlignment::taLeftJustify;
        return p;
    };
    lblCstm = label(QStringLiteral("lblCstm"), QStringLiteral("仕入先"));
    pnlCstmcd = panel(QStringLiteral("pnlCstmcd"), false);
    pnlCstmMei = panel(QStringLiteral("pnlCstmMei"), true);
    lblTanto = label(QStringLiteral("lblTanto"), QStringLiteral("担当者"));
    pnlTantocd = panel(QStringLiteral("pnlTantocd"), false);
    pnlTantoMei = panel(QStringLiteral("pnlTantoMei"), true);

    pgcZensya = new TssPageControl(this, this);
    pgcZensya->SetName(QStringLiteral("pgcZensya"));
    tbsTukibetu = new TssTabSheet(this, pgcZensya);
    tbsTukibetu->SetName(QStringLiteral("tbsTukibetu"));
    tbsTukibetu->SetPageControl(pgcZensya);
    tbsTukibetu->SetCaption(QStringLiteral("各月発生"));
    tbsRuike = new TssTabSheet(this, pgcZensya);
    tbsRuike->SetName(QStringLiteral("tbsRuike"));
    tbsRuike->SetPageControl(pgcZensya);
    tbsRuike->SetCaption(QStringLiteral("累計残高"));
    // The fifteen rows are the header, the months in 1 to 12 and the totals in 13 and 14, hence
    // the 13 passed to SetSenryakuGridLook.
    Tuki = MakeSenryakuGraphArea(this, tbsTukibetu,
                                 {QStringLiteral("年月"), QStringLiteral("当年仕入"), QStringLiteral("前年仕入"),
                                  QStringLiteral("差額"), QStringLiteral("対比")},
                                 {54, 89, 89, 89, 51}, 15,
                                 {{QStringLiteral("前年仕入"), clSenryakuPrev}, {QStringLiteral("当年仕入"), clSenryakuCur}});
    Tuki.Grid->SetName(QStringLiteral("sgrTukibetu"));
    // Both pages' fifteen rows fill their grids, also after a resize.
    Tuki.Grid->Tag = 15;
    Tuki.View->setObjectName(QStringLiteral("chtTukibetu"));
    SetSenryakuGridLook(Tuki.Grid, 13);
    // The earlier year is series 1 and the first legend entry, while the grid has the current year
    // first, in column 1.
    barserTuki1 = Tuki.View->AddBars(clSenryakuPrev, 44);
    barserTuki2 = Tuki.View->AddBars(clSenryakuCur, 44);
    Ruike = MakeSenryakuGraphArea(this, tbsRuike,
                                  {QStringLiteral("年月"), QStringLiteral("当期累計仕入"), QStringLiteral("前期累計仕入"),
                                   QStringLiteral("対比")},
                                  {54, 134, 134, 51}, 15,
                                  {{QStringLiteral("前期仕入"), clSenryakuPrev}, {QStringLiteral("当期仕入"), clSenryakuCur}});
    Ruike.Grid->SetName(QStringLiteral("sgrRuikei"));
    Ruike.Grid->Tag = 15;
    Ruike.View->setObjectName(QStringLiteral("chtRike"));
    SetSenryakuGridLook(Ruike.Grid, 13);
    linserRuike1 = Ruike.View->AddLine(clSenryakuPrev, 4);
    linserRuike2 = Ruike.View->AddLine(clSenryakuCur, 4);
    pgcZensya->OnChange = [this](TObject*) { TabChanged(); };
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    DoCreate();
}

TFMGRShiireTukibetu::~TFMGRShiireTukibetu()
{
    DoDestroy();
}

// The data module is kept as a plain pointer and must stay alive until Return has closed its
// queries. LK_SelRow and LK_SelTab take effect only with LK_FromHikaku; otherwise the monthly page
// comes up.
void TFMGRShiireTukibetu::Execute(TDMShiireTukibetu* LK_MDMShiireTukibetu, int LK_Code, bool LK_FromHikaku, int LK_SelRow,
                                  int LK_SelTab)
{
    FDMShiireTukibetu = LK_MDMShiireTukibetu;
    FReturnKey = 115;
    FCd = LK_Code;
    FFromHikaku = LK_FromHikaku;
    FSelRow = LK_SelRow;
    FSelTab = LK_SelTab;
    Show();
}

// Call it after Execute, which sets FDMShiireTukibetu. The row comes from the page in front, so
// tab and row belong together and can be handed back to Execute.
Word TFMGRShiireTukibetu::Return(int& LK_Code, int& LK_SelRow, int& LK_SelTab)
{
    LK_Code = FCd;
    const bool first = pgcZensya->ActivePage() == tbsTukibetu;
    LK_SelTab = first ? 0 : 1;
    LK_SelRow = first ? Tuki.Grid->Row() : Ruike.Grid->Row();
    // BuildLists sets new SQL only on a closed query; left open, these would give the next
    // supplier this one's months.
    FDMShiireTukibetu->qrysiire->Close();
    FDMShiireTukibetu->qryutiwake->Close();
    return FReturnKey;
}

void TFMGRShiireTukibetu::NextTab()
{
    pgcZensya->SetActivePage(pgcZensya->ActivePage() == tbsTukibetu ? tbsRuike : tbsTukibetu);
    // Called directly, so the caption follows the page without relying on OnChange.
    TabChanged();
}

void TFMGRShiireTukibetu::TabChanged()
{
    SetCaption(pgcZensya->ActivePage() == tbsTukibetu ? QStringLiteral("仕入先仕入実績　各月発生")
                                                       : QStringLiteral("仕入先仕入実績　累計残高"));
}

void TFMGRShiireTukibetu::ShowHeader()
{
    pnlCstmcd->SetCaption(QString::asprintf("%.6d", FCd));
    TFDQuery* q = FDMShiireTukibetu->qrysireMei;
    FDMShiireTukibetu->GetCstmName(FCd);
    q->Open();
    QString name, branch, tanto;
    // 999999 stands for "no staff": it stays when the query has no row, and a row may carry it
    // too. Both staff panels are then left empty.
    int tantoCd = 999999;
    if (!q->Eof()) {
        name = QString(q->FieldByName(QStringLiteral("CSTM_NM"))->AsString).trimmed();
        branch = QString(q->FieldByName(QStringLiteral("BRANCH_NM"))->AsString).trimmed();
        tanto = QString(q->FieldByName(QStringLiteral("TANTO_NM"))->AsString).trimmed();
        tantoCd = q->FieldByName(QStringLiteral("TANTO_CD"))->AsInteger;
    }
    q->Close();
    // The branch and its separator appear only when there is a branch: name A with branch B gives
    // " A／B", without one " A".
    pnlCstmMei->SetCaption(QStringLiteral(" ") + name + (branch.isEmpty() ? QString() : QStringLiteral("／") + branch));
    pnlTantocd->SetCaption(tantoCd == 999999 ? QString() : QString::asprintf("%.6d", tantoCd));
    pnlTantoMei->SetCaption(tantoCd == 999999 ? QString() : QStringLiteral(" ") + tanto);
}

// FTukiList covers the previous and the current fiscal year, FUcwkList the 24 months ending with
// the working month. With a fiscal year from 202404 and working month 202409 they run 202304 to
// 202503 and 202210 to 202409.
void TFMGRShiireTukibetu::BuildLists()
{
    const int kisyu = GetKisyuYM();
    const int start = SenryakuAddYm(kisyu, -12);
    // An open query already holds this supplier's range, so a mere re-activation rebuilds the list
    // from it without new SQL.
    if (!FDMShiireTukibetu->qrysiire->Active())
        FDMShiireTukibetu->SetSQL(FCd, start, SenryakuAddYm(kisyu, 11));
    FTukiList = BuildSenryakuMonths(FDMShiireTukibetu->qrysiire, start, 24, kSireFields);
    const int w = DM_MOSINFO ? DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), QStringLiteral("PROC_YM"))
                             : kisyu;
    if (!FDMShiireTukibetu->qryutiwake->Active())
        FDMShiireTukibetu->SetSQL2(FCd, SenryakuAddYm(w, -23), w);
    // Start and count must match the range given to SetSQL2; a month without a row would show as
    // zero.
    FUcwkList = BuildSenryakuMonths(FDMShiireTukibetu->qryutiwake, SenryakuAddYm(w, -23), 24, kSireFields);
}

// Uses FUcwkList, so BuildLists must have run. Sums are kept in yen and turned into thousands only
// for display, so a total can differ from the sum of the rows as shown.
void TFMGRShiireTukibetu::FillMonthly()
{
    TssStringGrid* g = Tuki.Grid;
    ClearSenryakuGrid(g);
    barserTuki1->Clear();
    barserTuki2->Clear();
    const int kisyu = GetKisyuYM();
    Currency curYear, prevYear, cur12, prev12;
    auto fill = [g](int Row, Currency C, Currency P) {
        g->SetCells(1, Row, SenryakuThousand(C));
        g->SetCells(2, Row, SenryakuThousand(P));
        g->SetCells(3, Row, SenryakuThousand(C - P));
        g->SetCells(4, Row, SenryakuRatio(C, P));
    };
    // Both bounds start at 0, which keeps the zero line on the axis even when all months lie on
    // one side of it.
    double mn = 0, mx = 0;
    for (int r = 1; r <= 12; ++r) {
        const TSenryakuMonth& p = FUcwkList.at(r - 1);
        const TSenryakuMonth& c = FUcwkList.at(r + 11);
        const QString month = SenryakuMonthText(c.Ym);
        g->SetCells(0, r, month);
        fill(r, c.V[0], p.V[0]);
        cur12 += c.V[0];
        prev12 += p.V[0];
        // Only months since the fiscal year began count for row 13. With 202404 and working month
        // 202409 these are rows 7 to 12, set against 202304 to 202309.
        if (c.Ym >= kisyu) {
            curYear += c.V[0];
            prevYear += p.V[0];
        }
        const Currency pk = ToThousandYen(p.V[0]), ck = ToThousandYen(c.V[0]);
        mn = std::min({mn, pk.ToDouble(), ck.ToDouble()});
        mx = std::max({mx, pk.ToDouble(), ck.ToDouble()});
        // A zero month becomes a null point, so it keeps its place without a bar. Only the second
        // series carries the month text, from which the axis takes its labels.
        AddSenryakuPoint(barserTuki1, r - 1, pk.ToDouble(), QString(), clSenryakuPrev, pk == Currency(0));
        AddSenryakuPoint(barserTuki2, r - 1, ck.ToDouble(), SenryakuMonthNo(month), clSenryakuCur, ck == Currency(0));
    }
    g->SetCells(0, 13, QStringLiteral("当　期"));
    fill(13, curYear, prevYear);
    g->SetCells(0, 14, QStringLiteral("移　動"));
    fill(14, cur12, prev12);
    // Monthly averages over a fixed twelve months, empty ones included: 2,400,000 yen in total
    // gives 200. An average lies between the smallest and largest month, so mn and mx need no
    // update.
    const Currency avgPrev = ToThousandYen(prev12 / Currency(12));
    const Currency avgCur = ToThousandYen(cur12 / Currency(12));
    // The months stand at 0 to 11, so 12.25 sets the average pair a little apart; the axis
    // therefore runs to 13 here, not 12.
    AddSenryakuPoint(barserTuki1, 12.25, avgPrev.ToDouble(), QString(), clSenryakuPrev, avgPrev == Currency(0));
    AddSenryakuPoint(barserTuki2, 12.25, avgCur.ToDouble(), QStringLiteral("均"), clSenryakuCur, avgCur == Currency(0));
    TssChart* ch = Tuki.View->Chart();
    SetValueAxis(ch->LeftAxis(), mn, mx);
    SetSenryakuMonthAxis(ch, 13);
    Tuki.View->update();
}

// Adds up FTukiList from the first month of each fiscal year. The previous year is shown for all
// twelve rows, the current one only up to the working month.
void TFMGRShiireTukibetu::FillCumulative()
{
    TssStringGrid* g = Ruike.Grid;
    ClearSenryakuGrid(g);
    linserRuike1->Clear();
    linserRuike2->Clear();
    // With 0 no month counts as passed, so the current year's cells stay blank and its points
    // null.
    const int w = DM_MOSINFO ? DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), QStringLiteral("PROC_YM"))
                             : 0;
    Currency prevSum, curSum;
    for (int r = 1; r <= 12; ++r) {
        const TSenryakuMonth& p = FTukiList.at(r - 1);
        const TSenryakuMonth& c = FTukiList.at(r + 11);
        prevSum += p.V[0];
        curSum += c.V[0];
        const Currency P = ToThousandYen(prevSum), C = ToThousandYen(curSum);
        const QString month = SenryakuMonthText(c.Ym);
        g->SetCells(0, r, month);
        g->SetCells(2, r, FormatThousandCell(P));
        // With working month 202409 and a year from 202404, rows 1 to 6 are filled and 7 to 12
        // keep only the month and the previous year.
        const bool passed = c.Ym <= w;
        if (passed) {
            g->SetCells(1, r, FormatThousandCell(C));
            g->SetCells(3, r, SenryakuRatio(C, P));
        }
        linserRuike1->AddXY(r - 1, P.ToDouble(), QString(), clSenryakuPrev);
        // Months still to come are null points: they draw no value but keep their label on the
        // axis.
        AddSenryakuPoint(linserRuike2, r - 1, C.ToDouble(), SenryakuMonthNo(month), clSenryakuCur, !passed);
    }
    TssChart* ch = Ruike.View->Chart();
    // Must follow the loop, since the bounds are taken from the points already in the series.
    SetSenryakuValueAxis(ch);
    SetSenryakuMonthAxis(ch, 12);
    Ruike.View->update();
}

void TFMGRShiireTukibetu::LayoutContent(const QRect& R)
{
    const bool tanto = UseTanto();
    // The supplier row stands near the top above the staff row, or lower
    // down, on its own, when no staff are used.
    const int y = tanto ? 5 : 21;
    lblCstm->SetBounds(4, y + 3, 50, 20);
    pnlCstmcd->SetBounds(56, y, 70, 24);
    pnlCstmMei->SetBounds(130, y, 320, 24);
    lblTanto->setVisible(tanto);
    pnlTantocd->SetVisible(tanto);
    pnlTantoMei->SetVisible(tanto);
    // The staff row right under the supplier row, within the top strip.
    lblTanto->SetBounds(4, y + 25 + 3, 50, 20);
    pnlTantocd->SetBounds(56, y + 25, 70, 24);
    pnlTantoMei->SetBounds(130, y + 25, 320, 24);
    pgcZensya->SetBounds(R.left(), R.top(), R.width(), R.height());
    for (auto* a : {&Tuki, &Ruike}) {
        auto* tab = a == &Tuki ? tbsTukibetu : tbsRuike;
        // The page control is sized first because the hosts take their size from the tabs; max
        // keeps a host at least 1 wide and high. Layout then divides the host, so it comes last.
        a->Host->SetBounds(2, 2, std::max(1, tab->width() - 4), std::max(1, tab->height() - 4));
        a->Layout(90);
    }
}

void TFMGRShiireTukibetu::FormShow(TObject* Sender)
{
    TFMGRSenryaku::FormShow(Sender);
    // Both pages are brought to the front once, ending on the monthly one; FormActivate may still
    // choose the other.
    pgcZensya->SetActivePage(tbsRuike);
    pgcZensya->SetActivePage(tbsTukibetu);
    DspGuideMessage(1052);
    BeginFunctionButtonUpdate();
    // Clearing comes before SetCloseKeys and F6, or it would take away the keys just set.
    ClearFunctionButtons();
    ClearControlButtons();
    SetCloseKeys();
    SetFunctionButton(6, 5501);
    EndFunctionButtonUpdate();
    FormResize(this);
    TabChanged();
}

void TFMGRShiireTukibetu::FormActivate(TObject* Sender)
{
    TFMGRSenryaku::FormActivate(Sender);
    ShowHeader();
    BuildLists();
    FillMonthly();
    FillCumulative();
    if (FFromHikaku) {
        pgcZensya->SetActivePage(FSelTab == 0 ? tbsTukibetu : tbsRuike);
        TssStringGrid* g = FSelTab == 0 ? Tuki.Grid : Ruike.Grid;
        // Keeps the selection on a month row: 0 becomes 1, and 14, a totals row, becomes 12.
        g->SetRow(std::clamp(FSelRow, 1, 12));
        TabChanged();
    }
}

void TFMGRShiireTukibetu::mnuitmRefreshClick(TObject* Sender)
{
    TFMGRSenryaku::mnuitmRefreshClick(Sender);
    // Closing first makes BuildLists set the SQL again and read current data; without it the open
    // results would be reused.
    FDMShiireTukibetu->qrysiire->Close();
    FDMShiireTukibetu->qryutiwake->Close();
    BuildLists();
    FillMonthly();
    FillCumulative();
    ShowHeader();
    Tuki.Grid->SetRow(1);
    Ruike.Grid->SetRow(1);
}
