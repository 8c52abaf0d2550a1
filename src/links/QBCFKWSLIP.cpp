/*
 * Lists the journal lines that would be made from pending slips and, on a second tab, the number
 * of slips per day, both taken from one DMQBSTKWSLIP. Execute either shows the screen or, for
 * "PR", builds the list and runs just the print step. Activation, refresh and a slip stored from
 * the opened display all go through RunActivation, which checks for pending slips, asks the end
 * date once and leads to Rebuild. Rebuild has the list made up to iEndYMD and fills both grids.
 * RowSiwakNo ties each grid row to its journal number, and bSlipOpen holds back journal making
 * while a slip is displayed.
 */
#include "links/QBCFKWSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBAPKWSLIP.h"
#include "links/QBDMPastSlip.h"
#include "shell/QBKwScreenParts.h"
#include "links/QBMKKWSLIPFD.h"
#include "links/QBPRKWSLIP.h"
#include "links/QBPSKWSLIP.h"
#include "links/QBSTKWSLIP.h"
#include "links/QBkyoyurendo.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Indexed by the column enum. The two columns with -1 are hidden: they hold the ledger description
// and the partner name, and colText shows a copy of one of them.
const int kCfKwWidths[TFMQBCFKWSLIP::kSiwakCols] = {50, 36, 30, 150, 80, 150, 80, 200, 100, 90, 56, -1, -1};
// 0 left, 1 centre, 2 right.
const int kCfKwAlign[TFMQBCFKWSLIP::kSiwakCols] = {1, 1, 1, 0, 0, 0, 0, 0, 2, 2, 1, 0, 0};
const int kCfKwTradeWidths[TFMQBCFKWSLIP::kTradeCols] = {130, 100, 100, 100, 100, 100, 100, 110};
const int kCfKwTradeAlign[TFMQBCFKWSLIP::kTradeCols] = {1, 2, 2, 2, 2, 2, 2, 1};

// Sort order for wkDenpyoList. OpenSlips puts lines of a single journal there, so SIWAK_NO is
// equal throughout and only slip id and line number can decide.
int CfKwCmp(const TKW_DENPYO& A, const TKW_DENPYO& B)
{
    return KwCompareJournalLines(A.SIWAK_NO, A.DENPYO_ID, A.MEISAI_NO, B.SIWAK_NO, B.DENPYO_ID, B.MEISAI_NO);
}

} // namespace

TFMQBCFKWSLIP::TFMQBCFKWSLIP(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFKWSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFKWSLIP"));
    SetCaption(QStringLiteral("滞留仕訳データ一覧"));
    SetClientSize(1016, 640);
    KeyPreview = true;

    KwMakePeriodPanels(this, this, QStringLiteral("問合せ対象期間"), 130, pnlPeriod, pnlPeriodText);

    pageMain = MakeTabPages(this, QStringLiteral("pageMain"));
    tbsSiwak = MakeTabPage(this, pageMain, QStringLiteral("tbsSiwak"), QStringLiteral("仕訳一覧"));
    tbsTrade = MakeTabPage(this, pageMain, QStringLiteral("tbsTrade"), QStringLiteral("件数確認"));
    pageMain->SetActivePage(tbsSiwak);
    grdSiwak = MakeGrid(tbsSiwak, QStringLiteral("grdSiwak"), kSiwakCols);
    grdTrade = MakeGrid(tbsTrade, QStringLiteral("grdTrade"), kTradeCols);
    for (int c = 0; c < kSiwakCols; ++c)
        grdSiwak->SetColWidths(c, kCfKwWidths[c]);
    for (int c = 0; c < kTradeCols; ++c)
        grdTrade->SetColWidths(c, kCfKwTradeWidths[c]);
    // F7 and the drill panel belong to the journal tab, so the keys are set anew on each tab
    // change. Focus moves only on a visible form.
    pageMain->OnChange = [this](TObject*) {
        SetKeys();
        if (isVisible())
            ActiveGrid()->SetFocus();
    };

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(ActiveGrid(), -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(ActiveGrid(), 1); };
    btnF7->OnClick = [this](TObject*) { ToggleText(); };
    btnF10->OnClick = [this](TObject*) {
        wKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { MakeJournalData(); };
    btnTb2->OnClick = [this](TObject*) { ConditionSearch(); };
    btnTb3->OnClick = [this](TObject*) { OpenDetailSettings(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb7->OnClick = [this](TObject*) { PrintLists(); };

    // End is written only when the dialog returns 13, so after a cancel the caller keeps the value
    // it passed in. The date has to be read before the return, since the dialog is destroyed with
    // the unique_ptr.
    CondAsk = [this](int First, int Last, int& End) -> Word {
        std::unique_ptr<TFMQBAPKWSLIP> d(new TFMQBAPKWSLIP(this));
        const Word w = d->Execute(First, Last);
        if (w == 13)
            End = d->GetEndYMD();
        return w;
    };
    MakeDialog = [this]() -> Word {
        // the output dialog frees itself when it closes
        auto* d = new TFMQBMKKWSLIPFD(this);
        d->SetMenuString(MenuString());
        return d->Execute(DMQBSTKWSLIP);
    };
    SettingsDialog = [this] {
        std::unique_ptr<Tfmkyoyurendo> d(new Tfmkyoyurendo(this));
        d->SetMenuString(MenuString());
        d->IsVisible_KyoyuRendo = false;
        d->Execute();
    };
    PrintDialog = [this] {
        std::unique_ptr<TFMQBPSKWSLIP> d(new TFMQBPSKWSLIP(this));
        d->SetMenuString(MenuString());
        d->Execute(DMQBSTKWSLIP);
    };

    DMQBSTKWSLIP = new TDMQBSTKWSLIP(this);
    // This list has no owner, so the destructor deletes it. The item size is fixed here, and only
    // TKW_DENPYO records may be added.
    wkDenpyoList = new TObj_List(int(sizeof(TKW_DENPYO)));
    DoCreate();
}

TFMQBCFKWSLIP::~TFMQBCFKWSLIP()
{
    // Comes before the delete, so that whatever it runs still finds wkDenpyoList in place.
    DoDestroy();
    delete wkDenpyoList;
}

// The two grids are told apart by their column count alone (13 against 8). Giving both the same
// count would mix up alignment and double-click.
TssStringGrid* TFMQBCFKWSLIP::MakeGrid(TssTabSheet* Page, const QString& Name, int Cols)
{
    TssStringGrid* g = MakeTabGrid(this, Page, Name, Cols);
    const bool siwak = Cols == kSiwakCols;
    // g and siwak are captured by value because drawing happens long after this method has
    // returned.
    g->OnDrawCell = [g, siwak](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        KwDrawCell(g, ACol, ARow, Rect, State, siwak ? kCfKwAlign[ACol] : kCfKwTradeAlign[ACol]);
    };
    if (siwak)
        g->OnDblClick = [this](TObject*) { OpenSlips(); };
    return g;
}

// Leaves the outcome in wKey: 0 from the start, 3 when another user is making journal data, 121
// after F10. The "PR" path returns without showing the form and leaves 0.
void TFMQBCFKWSLIP::Execute(const QString& pstKbn)
{
    stKbn = pstKbn;
    wKey = 0;
    // The lock is queried only for edition 4 outside the demo environment. The test stands before
    // the "PR" branch, so it holds back printing as well as the list.
    if (TLK_EXEINFO.Edition == 4 && !IsDemoEnvironment() && DMQB_LOCK &&
        DMQB_LOCK->IsNowKWSlip(TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID)) {
        InfoMessage(QStringLiteral("他のユーザが仕訳データを作成中です。\r\n実行することはできません。"));
        wKey = 3;
        Close();
        return;
    }
    // The control record is refreshed first so that LAST_PROC_YMD is current. No end date is asked
    // here, and the print dialog works on the same DMQBSTKWSLIP that MakeList has just filled.
    if (stKbn == QLatin1String("PR")) {
        DM_CTRLINFO->Refresh();
        DMQBSTKWSLIP->MakeList(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")));
        if (PrintDialog)
            PrintDialog();
        return;
    }
    ShowModal();
}

// Needs output permission for the menu and KND_RENDO 2; without DM_CTRLINFO the answer is false.
// SetKeys uses it to show tools 1 and 3, and their handlers test it again when they run.
bool TFMQBCFKWSLIP::MayMake() const
{
    return CanOutputMenu(MenuString()) && DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO")) == 2;
}

void TFMQBCFKWSLIP::SetTool(int No, const QString& Caption, bool Shown)
{
    KwSetTool(this, No, Caption, Shown);
}

// Builds both button rows from nothing out of the active tab, bToriNm, bSlipOpen and the
// permissions. Call it again after any of these changes, or the buttons show the old state.
void TFMQBCFKWSLIP::SetKeys()
{
    const bool siwak = IsSiwakTab();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    if (siwak) {
        // the caption names what the next press shows
        SetFunctionButton(7, 3669);
        if (!bToriNm)
            btnF7->SetCaption(PadText(QStringLiteral("取引先名"), 8, true));
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetTool(1, QStringLiteral("仕訳作成"), MayMake());
    // While a slip is displayed tool 1 is disabled, not removed. The close callback in OpenSlips
    // clears bSlipOpen and calls SetKeys to bring it back.
    if (bSlipOpen)
        btnTb1->SetEnabled(false);
    SetControlButton(2, 778);
    SetTool(3, QStringLiteral("作成設定"), MayMake());
    if (CanOutputMenu(MenuString())) {
        SetControlButton(5, 912);
        SetTool(7, QStringLiteral("印刷"), true);
    }
    EndControlButtonUpdate();
    SetDrillPanelVisible(siwak);
}

bool TFMQBCFKWSLIP::IsSiwakTab() const
{
    // Any page other than the count tab counts as the journal tab, even no page at all, so
    // ActiveGrid has a grid to return in each case.
    return pageMain->ActivePage() != tbsTrade;
}

TssStringGrid* TFMQBCFKWSLIP::ActiveGrid() const
{
    return IsSiwakTab() ? grdSiwak : grdTrade;
}

void TFMQBCFKWSLIP::SetSiwakHeadings()
{
    const char* heads[kSiwakCols] = {"月日", "税", "業", "借方科目", "ｺｰﾄﾞ", "貸方科目", "ｺｰﾄﾞ", "",
                                     "取引金額", "消費税等", "税率", "元帳摘要", "取引先名"};
    for (int c = 0; c < kSiwakCols; ++c)
        grdSiwak->SetCells(c, 0, QString::fromUtf8(heads[c]));
    // The entry for colText is empty in the table because its heading depends on F7. The hidden
    // columns keep their own fixed headings.
    grdSiwak->SetCells(colText, 0, bToriNm ? QStringLiteral("取引先名") : QStringLiteral("元帳摘要"));
}

// A posting rule of 0 puts "*" in front of the heading: QB_KND_UR_URK = 0 gives "*掛売上". recRendo
// must be filled before, by MakeList or ReadSettings. The order of the six entries has to match
// the counts array in FillGrids.
void TFMQBCFKWSLIP::SetTradeHeadings()
{
    const TKW_RENDO& r = DMQBSTKWSLIP->recRendo;
    const struct {
        const char* Text;
        int Rule;
    } heads[6] = {{"現金売上", r.QB_KND_UR_CAS}, {"掛売上", r.QB_KND_UR_URK}, {"売掛入金", r.QB_KND_UR_RCV},
                  {"現金仕入", r.QB_KND_SI_CAS}, {"掛仕入", r.QB_KND_SI_KAK}, {"買掛支払", r.QB_KND_SI_PAY}};
    grdTrade->SetCells(0, 0, QStringLiteral("計上日"));
    for (int i = 0; i < 6; ++i)
        grdTrade->SetCells(i + 1, 0, (heads[i].Rule == 0 ? QStringLiteral("*") : QString()) + QString::fromUtf8(heads[i].Text));
    grdTrade->SetCells(7, 0, QStringLiteral("備　考"));
}

// Leaves the heading and one blank row. RowSiwakNo is not touched here, so it is the blank amount
// cell that makes OpenSlips ignore this row.
void TFMQBCFKWSLIP::ClearGrids()
{
    for (TssStringGrid* g : {grdSiwak, grdTrade}) {
        g->SetRowCount(2);
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, 1, QString());
        g->SetRow(1);
    }
}

// Expects grids already emptied by ClearGrids: with no journal to show, the journal loop writes
// nothing and old text would remain. Each grid is hidden while it is being filled.
void TFMQBCFKWSLIP::FillGrids()
{
    const TObj_List& siw = *DMQBSTKWSLIP->lstSiwak;
    grdSiwak->hide();
    int row = 0;
    RowSiwakNo.clear();
    for (int i = 0; i < siw.Count(); ++i) {
        const auto& s = *static_cast<const TKW_SLIP*>(siw.ItemPtr(i));
        // Entries with KEIZYO_KBN 0 get no row, so grid row and list index drift apart. With the
        // values 1, 0, 1 the items 0 and 2 land in rows 1 and 2, which is why RowSiwakNo is
        // needed.
        if (s.KEIZYO_KBN == 0)
            continue;
        ++row;
        // The grid grows with each row, but keeps at least the heading and one line below it.
        grdSiwak->SetRowCount(std::max(2, row + 1));
        const QString wtax = FixedToStr(s.WTAX);
        QString cells[kSiwakCols];
        cells[colYmd] = s.KEIJO_YMD <= 0 ? QString() : KwEraText(QStringLiteral("zm'.'zd"), s.KEIJO_YMD);
        cells[colWTax] = wtax;
        cells[colJigyo] = s.JIGYO_KBN <= 0 ? QString() : QString::number(s.JIGYO_KBN) + QStringLiteral(" ");
        cells[colDcItem] = FixedToStr(s.DC_ITEM_NM);
        cells[colDcCode] = FixedToStr(s.DC_KCD) + FixedToStr(s.DC_HCD);
        cells[colCcItem] = FixedToStr(s.CC_ITEM_NM);
        cells[colCcCode] = FixedToStr(s.CC_KCD) + FixedToStr(s.CC_HCD);
        cells[colGaku] = FormatFloat(QStringLiteral("#,0"), s.TORI_GAKU.ToDouble());
        // The tax amount stays blank, not "0", when the tax code is not a taxable one.
        cells[colZei] = IsTaxableCode(s.QB_CMTXACC, wtax) ? FormatFloat(QStringLiteral("#,0"), s.ZEI_GAKU.ToDouble()) : QString();
        // ZEI_RITU is in hundredths of a percent: 1000 shows as "10.0%" and 800 as "8.0%". A rate
        // of 0 leaves the cell blank.
        cells[colRate] = s.ZEI_RITU.ToDouble() == 0 ? QString()
                                                    : FormatFloat(QStringLiteral("#0.0"), s.ZEI_RITU.ToDouble() / 100) +
                                                          QStringLiteral("%");
        cells[colTekiyo] = FixedToStr(s.TEKIYO);
        cells[colToriNm] = FixedToStr(s.TORI_NAME);
        cells[colText] = bToriNm ? cells[colToriNm] : cells[colTekiyo];
        for (int c = 0; c < kSiwakCols; ++c)
            grdSiwak->SetCells(c, row, cells[c]);
        // Appended in the same pass as the row, so element row - 1 belongs to grid row row.
        RowSiwakNo << s.SIWAK_NO;
    }
    grdSiwak->SetRow(1);
    grdSiwak->SetTopRow(1);
    grdSiwak->show();

    const TObj_List& trd = *DMQBSTKWSLIP->lstTrade;
    grdTrade->hide();
    grdTrade->SetRowCount(std::max(2, trd.Count() + 1));
    for (int i = 0; i < trd.Count(); ++i) {
        const auto& t = *static_cast<const TKW_TRADE*>(trd.ItemPtr(i));
        // Same order as the headings in SetTradeHeadings: three kinds of sales, then three kinds
        // of purchases.
        const int counts[6] = {t.UR_GEN_KEI.KENSU, t.UR_KAKE_KEI.KENSU, t.NYUKIN_KEI.KENSU,
                               t.SI_GEN_KEI.KENSU, t.SI_KAKE_KEI.KENSU, t.SIHARAI_KEI.KENSU};
        grdTrade->SetCells(0, i + 1, KwEraText(QStringLiteral("ze'.'zm'.'zd"), t.TRD_YMD));
        for (int k = 0; k < 6; ++k)
            grdTrade->SetCells(k + 1, i + 1, FormatFloat(QStringLiteral("#,0"), counts[k]) + QStringLiteral(" 枚"));
        bool closing = false;
        if (DM_MOSINFO) {
            // A negative index means that the date lies in no processing period. The mark appears
            // only on a period's last day: with ED_YMD 20240331 the row of 20240331 gets it and
            // that of 20240330 does not.
            const int idx = DM_MOSINFO->DateToProcIdx(t.TRD_YMD);
            closing = idx >= 0 && DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")) == t.TRD_YMD;
        }
        grdTrade->SetCells(7, i + 1, closing ? QStringLiteral("財務締日") : QString());
    }
    grdTrade->SetRow(1);
    grdTrade->SetTopRow(1);
    grdTrade->show();
    // The headings come after the list has been made, because their "*" marks depend on the
    // recRendo that belongs to it.
    SetSiwakHeadings();
    SetTradeHeadings();
}

void TFMQBCFKWSLIP::Rebuild()
{
    ClearGrids();
    DMQBSTKWSLIP->MakeList(iEndYMD);
    const TKW_RENDO& r = DMQBSTKWSLIP->recRendo;
    // recRendo is read only after MakeList. The period text runs from QB_TAIRYU_YMD to the chosen
    // iEndYMD and stays empty when the record has no start (-1) or no trade date (0).
    if (r.QB_TAIRYU_YMD == -1 || r.QB_TRD_YMD == 0)
        pnlPeriodText->SetCaption(QString());
    else
        pnlPeriodText->SetCaption(QStringLiteral(" ") + FormatEraDateRange(YmdToDate(r.QB_TAIRYU_YMD), YmdToDate(iEndYMD)));
    FillGrids();
}

// Can run many times in the life of the form. With nothing pending it shows a message, leaves the
// grids empty and still returns true; false means that the end date was not chosen.
bool TFMQBCFKWSLIP::RunActivation()
{
    ClearGrids();
    SetSiwakHeadings();
    if (!DMQBSTKWSLIP->CheckTairyu(true)) {
        pnlPeriodText->SetCaption(QString());
        // The count grid keeps its headings, marked by the posting rules,
        // over its empty rows.
        DMQBSTKWSLIP->ReadSettings();
        SetTradeHeadings();
        InfoMessage(LoadStr(4424));
        return true;
    }
    // The flag falls before the dialog opens, so an activation arriving meanwhile does not open a
    // second one. It stays set while no slips are pending, so the question comes with the first
    // run that finds some.
    if (bFirst) {
        bFirst = false;
        const TKW_TRDYMD d = DMQBSTKWSLIP->GetTrdYMD();
        int end = d.LAST_YMD;
        if (!CondAsk || CondAsk(d.FIRST_YMD, d.LAST_YMD, end) != 13) {
            // the screen closes once its activation has ended
            QPointer<TFMQBCFKWSLIP> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->Close();
            });
            return false;
        }
        iEndYMD = end;
    }
    // Later runs skip the question and use the iEndYMD chosen last.
    Rebuild();
    if (IsSiwakTab() && isVisible())
        grdSiwak->SetFocus();
    return true;
}

// Unlike the first activation, a cancel here leaves iEndYMD and the shown list as they are and
// does not close the screen.
void TFMQBCFKWSLIP::ConditionSearch()
{
    if (!DMQBSTKWSLIP->CheckTairyu(true)) {
        ClearGrids();
        pnlPeriodText->SetCaption(QString());
        InfoMessage(LoadStr(4424));
        return;
    }
    const TKW_TRDYMD d = DMQBSTKWSLIP->GetTrdYMD();
    int end = d.LAST_YMD;
    if (CondAsk && CondAsk(d.FIRST_YMD, d.LAST_YMD, end) == 13) {
        iEndYMD = end;
        Rebuild();
    }
    if (isVisible())
        ActiveGrid()->SetFocus();
}

void TFMQBCFKWSLIP::MakeJournalData()
{
    if (!MayMake() || bSlipOpen)
        return;
    // Counts the list, not the grid rows, so entries left out of the grid for KEIZYO_KBN 0 count
    // too.
    if (DMQBSTKWSLIP->lstSiwak->Count() == 0) {
        InfoMessage(LoadStr(4424));
        return;
    }
    // 3 is the cancel result. After any other result the list is made again up to the same end
    // date, since the set of pending slips may have changed.
    if (MakeDialog && MakeDialog() != 3)
        Rebuild();
    if (isVisible())
        ActiveGrid()->SetFocus();
}

void TFMQBCFKWSLIP::OpenDetailSettings()
{
    if (!MayMake())
        return;
    if (SettingsDialog)
        SettingsDialog();
}

void TFMQBCFKWSLIP::ExportList()
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The whole grid, the ledger description and the partner name behind
    // F7 included, so the file holds both texts whichever one is shown.
    ExportGridText(ActiveGrid(), MenuString(), true, true);
}

void TFMQBCFKWSLIP::PrintLists()
{
    if (!CanOutputMenu(MenuString()))
        return;
    if (PrintDialog)
        PrintDialog();
    if (isVisible())
        ActiveGrid()->SetFocus();
}

// Copies the text from the hidden column of each row, so switching needs no new list. Heading and
// F7 caption follow from bToriNm and must be set after it.
void TFMQBCFKWSLIP::ToggleText()
{
    if (!IsSiwakTab())
        return;
    bToriNm = !bToriNm;
    for (int r = 1; r < grdSiwak->RowCount(); ++r)
        grdSiwak->SetCells(colText, r, grdSiwak->Cells(bToriNm ? colToriNm : colTekiyo, r));
    SetSiwakHeadings();
    SetKeys();
}

// Searches wkDenpyoList as OpenSlips left it, so stepping stays within the slips of the journal
// opened last.
bool TFMQBCFKWSLIP::NeighbourSlip(const QString& Id, int Dir, QString& Next, int& Kind) const
{
    return KwNeighbourSlip(wkDenpyoList->Count(), [this](int I) {
        const auto& d = *static_cast<const TKW_DENPYO*>(wkDenpyoList->ItemPtr(I));
        return std::pair{FixedToStr(d.DENPYO_ID), d.KND_INP};
    }, Id, Dir, Next, Kind);
}

void TFMQBCFKWSLIP::OpenSlips()
{
    const int r = grdSiwak->Row();
    // The heading, the blank row of an empty grid and a missing display function all end here.
    if (r < 1 || r >= grdSiwak->RowCount() || grdSiwak->Cells(colGaku, r).isEmpty() || !OpenSlipForm)
        return;
    if (r - 1 >= RowSiwakNo.size())
        return;
    const int siwakNo = RowSiwakNo.at(r - 1);
    wkDenpyoList->Clear();
    const TObj_List& den = *DMQBSTKWSLIP->lstDenpyo;
    bool found = false;
    for (int i = 0; i < den.Count(); ++i) {
        const auto& d = *static_cast<const TKW_DENPYO*>(den.ItemPtr(i));
        if (d.SIWAK_NO == siwakNo) {
            wkDenpyoList->Add(d);
            found = true;
        } else if (found) {
            // Stops at the first other number after a match, which relies on lstDenpyo keeping a
            // journal's lines together. For number 5 in 3, 5, 5, 7 it takes items 1 and 2 and
            // stops at item 3.
            break;
        }
    }
    if (wkDenpyoList->Count() == 0)
        return;
    wkDenpyoList->SetCompareItemsOf<TKW_DENPYO>(CfKwCmp);
    wkDenpyoList->Sort();
    const auto& first = *static_cast<const TKW_DENPYO*>(wkDenpyoList->ItemPtr(0));
    // Set before the display opens, because the display may outlast this call. The Done callback
    // is what clears it again.
    bSlipOpen = true;
    btnTb1->SetEnabled(false);
    const TKwNeighbour neighbour = [this](const QString& Id, int Dir, QString& Next, int& Kind) {
        return NeighbourSlip(Id, Dir, Next, Kind);
    };
    const TSlipStep prev = KwSlipStep(-1, neighbour), next = KwSlipStep(1, neighbour);
    // The callback may come after this form is gone; the QPointer is then null and nothing is
    // touched.
    QPointer<TFMQBCFKWSLIP> self(this);
    OpenSlipForm(FixedToStr(first.DENPYO_ID), first.KND_INP, prev, next, [self](bool Stored) {
        if (!self)
            return;
        self->bSlipOpen = false;
        self->SetKeys();
        // A stored slip can change the journals, so everything is read again. Otherwise the list
        // stands and only the focus goes back.
        if (Stored)
            self->RunActivation();
        else if (self->isVisible())
            self->grdSiwak->SetFocus();
    });
}

void TFMQBCFKWSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // The layout is loaded on the first show only, so widths changed by the user survive a later
    // one. The -1 widths must follow the load, which could overwrite them.
    if (!FLayoutLoaded) {
        FLayoutLoaded = true;
        LoadTabGridLayouts(QStringLiteral("TFMQBCFKWSLIP"), {grdSiwak, grdTrade});
        // the stored layout never shows the hidden columns
        grdSiwak->SetColWidths(colTekiyo, -1);
        grdSiwak->SetColWidths(colToriNm, -1);
    }
    SetSiwakHeadings();
    SetKeys();
}

void TFMQBCFKWSLIP::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Runs on each activation, not just the first, so the list is fresh whenever the user returns.
    // The keys are set last, from the state it leaves.
    RunActivation();
    SetKeys();
}

void TFMQBCFKWSLIP::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A form that was never shown, as in the "PR" run, has loaded no layout and must not save its
    // default widths over the stored one.
    if (FLayoutLoaded)
        SaveTabGridLayouts(QStringLiteral("TFMQBCFKWSLIP"), {grdSiwak, grdTrade});
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFKWSLIP::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    RunActivation();
}

void TFMQBCFKWSLIP::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    FitTabGrids(this, pageMain, {grdSiwak, grdTrade});
}

void TFMQBCFKWSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The journal grid gets the key first; only a key it does not use reaches the base class.
    if (KwListKey(grdSiwak, Key, Shift, [this] { OpenSlips(); }))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
