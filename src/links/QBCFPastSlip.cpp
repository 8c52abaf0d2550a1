/*
 * Runs a modeless list of posted journals, either for a period the user chooses or for one history
 * record. Execute sets the mode and flags, FormShow fills APRec's period and the keys, and
 * RunActivation asks for conditions where needed and calls Rebuild. Rebuild copies the journals
 * out of DMPastSlip into wkSiwakeList, which WriteRows sorts and writes to the grid. Cols ties
 * that grid to the code: indexed by logical column, it gives the present grid position, so
 * dragging a column never changes what the col constants mean. Opening a row sets StIdx and EdIdx,
 * the range of lines in which stepping between slips stays.
 */
#include "links/QBCFPastSlip.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBAPPastSlip.h"
#include "shell/QBKwScreenParts.h"
#include "links/QBPRKWSLIP.h"
#include "links/QBPRPastSlip.h"
#include "links/QBSLJidoSiwake.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Widths, alignments, titles and the strings from RowTexts share one logical column order. A
// column added to or moved in one has to be changed in all of them, and in Compare.
const int kPsWidths[TFMQBCFPastSlip::kCols] = {50, 36, 30, 170, 80, 170, 80, 110, 110, 100, 60};
// 0 left, 1 centre, 2 right
const int kPsAlign[TFMQBCFPastSlip::kCols] = {1, 1, 1, 0, 0, 0, 0, 1, 2, 2, 2};
const char* const kPsTitles[TFMQBCFPastSlip::kCols] = {"月日", "税",   "業",           "借方科目", "ｺｰﾄﾞ", "貸方科目",
                                                        "ｺｰﾄﾞ", "自動仕訳番号", "取引金額", "消費税等", "税率"};
// Loading and saving the column layout must use the same key, or a saved layout is not found
// again.
const QString kPsSection = QStringLiteral("TFMQBCFPastSlip/sgrMain");

int PsCmp(int A, int B) { return A < B ? -1 : (A > B ? 1 : 0); }
int PsCmp(const Currency& A, const Currency& B) { return A < B ? -1 : (A > B ? 1 : 0); }
int PsCmp(const QString& A, const QString& B)
{
    // Compares by character code and case-sensitively, not by locale, so names do not sort by
    // their reading. The result is folded to -1, 0 or 1 like the other overloads.
    const int c = QString::compare(A, B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Returns a reference so that program code can assign the hook. The constructor calls it, so an
// assignment affects forms created afterwards, not those already open.
std::function<void(TFMQBCFPastSlip*)>& TFMQBCFPastSlip::SlipFormWiring()
{
    static std::function<void(TFMQBCFPastSlip*)> wiring;
    return wiring;
}

TFMQBCFPastSlip::TFMQBCFPastSlip(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFPastSlip"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFPastSlip"));
    SetCaption(QStringLiteral("ＫＷ計上済み仕訳の問合せ"));
    SetClientSize(1016, 640);
    KeyPreview = true;

    KwMakePeriodPanels(this, this, QStringLiteral("問合せ対象期間"), 130, pnlPeriod, pnlPeriodText);
    sgrMain = MakeListGrid(this, this, QStringLiteral("sgrMain"), kCols, true);
    sgrMain->SetBounds(4, 98, 1008, 460);
    for (int c = 0; c < kCols; ++c) {
        sgrMain->SetColWidths(c, kPsWidths[c]);
        Cols << c;
    }
    // The grid passes its own column position, while kPsAlign is indexed by logical column, hence
    // the lookup. A position missing from Cols is drawn centred.
    sgrMain->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        const int logical = Cols.indexOf(ACol);
        KwDrawCell(sgrMain, ACol, ARow, Rect, State, logical < 0 ? 1 : kPsAlign[logical]);
    };
    // Cols must follow each move at once. Otherwise the next WriteRows would put texts under the
    // wrong columns.
    sgrMain->OnColumnMoved = [this](TObject*, int From, int To) {
        FColumnMoved = true;
        MoveGridColumnOrder(From, To, Cols);
    };
    sgrMain->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { FColumnMoved = false; };
    // A header drag also ends in a mouse up. FColumnMoved, cleared on mouse down and set by the
    // move, keeps that drag from being taken for a click and sorting the list.
    sgrMain->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = 0, r = 0;
        sgrMain->MouseToCell(X, Y, c, r);
        if (r == 0 && !FColumnMoved && Cols.indexOf(c) >= 0)
            SortBy(Cols.indexOf(c));
        FColumnMoved = false;
    };
    sgrMain->OnDblClick = [this](TObject*) { OpenSlips(); };

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(sgrMain, 1); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb1->OnClick = [this](TObject*) { ReMake(); };
    btnTb2->OnClick = [this](TObject*) { ConditionSearch(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // The dialogs sit behind replaceable functions and are built anew for each call. Rec is passed
    // by reference, so the conditions chosen arrive directly in the caller's APRec.
    CondAsk = [this](TAPPastMeisaiRec& Rec) -> Word {
        std::unique_ptr<TFMQBAPPastSlip> d(new TFMQBAPPastSlip(this));
        return d->Execute(Rec, DMPastSlip);
    };
    PrintDialog = [this](bool Preview) -> Word {
        std::unique_ptr<TFMQBPRPastSlip> p(TFMQBPR_001::Create<TFMQBPRPastSlip>(this));
        if (Preview)
            BeginPreview();
        const Word w = p->Execute(DMPastSlip, APRec);
        if (Preview)
            EndPreview();
        return w;
    };
    ReMakeDialog = [this] {
        std::unique_ptr<TFMQBSLJidoSiwake> d(new TFMQBSLJidoSiwake(this));
        d->SetMenuString(MenuString());
        d->Execute();
    };

    DMPastSlip = new TDMPastSlip(this);
    // The link kind may have been changed at another workstation since this
    // one last read the control row; "仕訳再作成" follows the current one.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    DoCreate();
    // Called last, when the data module and the default dialog functions are in place, so the hook
    // can use or replace them.
    if (SlipFormWiring())
        SlipFormWiring()(this);
}

TFMQBCFPastSlip::~TFMQBCFPastSlip()
{
    DoDestroy();
}

// A record number of 0 asks for conditions first; a positive one lists that history record. The
// flags are set before Show because FormShow and RunActivation read them. Show does not wait for
// the form to close.
void TFMQBCFPastSlip::Execute(int LK_RecNo)
{
    APRec = TAPPastMeisaiRec{};
    APRec.REC_NO = LK_RecNo;
    PreFlg = LK_RecNo == 0;
    FBuildDue = true;
    Show();
}

void TFMQBCFPastSlip::SetKeys()
{
    const bool history = APRec.REC_NO > 0;
    const bool output = CanOutputMenu(MenuString());
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(10, 728);
    if (history)
        btnF10->SetCaption(PadText(QStringLiteral("戻る"), 8, true));
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    // Offered when no history record is shown, the control data exists and KND_RENDO is not 1.
    // ReMake relies on this button's enabled state instead of testing the link kind again.
    KwSetTool(this, 1, QStringLiteral("仕訳再作成"), !history && DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO")) != 1);
    if (!history)
        SetControlButton(2, 778);
    if (output) {
        SetControlButton(5, 912);
        SetControlButton(6, 872);
        KwSetTool(this, 7, QStringLiteral("印刷開始"), true);
    }
    EndControlButtonUpdate();
    SetDrillPanelVisible(true);
}

// Builds one row in logical column order; WriteRows reads the result by index, so it must hold
// exactly kCols strings. The sub code is cut or padded to three characters: item 111 with sub code
// "5" gives "1115" and two spaces. A tax rate of 8 gives "8.0%", and a rate of zero stays blank.
QStringList TFMQBCFPastSlip::RowTexts(const TPastSiwakeRec& S)
{
    QStringList t;
    const QString wtax = FixedToStr(S.WTAX);
    t << (S.TRD_YMD <= 0 ? QString() : KwEraText(QStringLiteral("zm'.'zd"), S.TRD_YMD));
    t << wtax.left(2).leftJustified(2, QLatin1Char(' '));
    t << (S.KIND > 0 ? QString::number(S.KIND) : QString());
    t << FixedToStr(S.DC_ITEM_NM);
    t << QString::number(S.DC_ITEM_CD) + FixedToStr(S.DC_SITM_CD).left(3).leftJustified(3, QLatin1Char(' '));
    t << FixedToStr(S.CC_ITEM_NM);
    t << QString::number(S.CC_ITEM_CD) + FixedToStr(S.CC_SITM_CD).left(3).leftJustified(3, QLatin1Char(' '));
    t << QStringLiteral("QB") + ZeroPadNumber(S.JIDO_SIWAKE_NO, 6);
    t << FormatFloat(QStringLiteral("#,##0"), S.TRD_GAK.ToDouble());
    t << (IsTaxableCode(S.KND_CMTXACC, wtax) ? FormatFloat(QStringLiteral("#,##0"), S.CMTX_GAK.ToDouble()) : QString());
    t << (S.CMTX_RIT == Currency() ? QString() : FormatFloat(QStringLiteral("#0.0"), S.CMTX_RIT.ToDouble()) + QStringLiteral("%"));
    return t;
}

int TFMQBCFPastSlip::Compare(const TPastSiwakeRec& A, const TPastSiwakeRec& B, int Col)
{
    int c = 0;
    switch (Col) {
    case colYmd: c = PsCmp(A.TRD_YMD, B.TRD_YMD); break;
    case colWTax: c = PsCmp(FixedToStr(A.WTAX), FixedToStr(B.WTAX)); break;
    case colKind: c = PsCmp(A.KIND, B.KIND); break;
    case colDcItem: c = PsCmp(FixedToStr(A.DC_ITEM_NM), FixedToStr(B.DC_ITEM_NM)); break;
    case colDcCode:
        c = PsCmp(A.DC_ITEM_CD, B.DC_ITEM_CD);
        if (c == 0)
            c = PsCmp(FixedToStr(A.DC_SITM_CD), FixedToStr(B.DC_SITM_CD));
        break;
    case colCcItem: c = PsCmp(FixedToStr(A.CC_ITEM_NM), FixedToStr(B.CC_ITEM_NM)); break;
    case colCcCode:
        c = PsCmp(A.CC_ITEM_CD, B.CC_ITEM_CD);
        if (c == 0)
            c = PsCmp(FixedToStr(A.CC_SITM_CD), FixedToStr(B.CC_SITM_CD));
        break;
    case colGak: c = PsCmp(A.TRD_GAK, B.TRD_GAK); break;
    case colZei: c = PsCmp(A.CMTX_GAK, B.CMTX_GAK); break;
    case colRate: c = PsCmp(A.CMTX_RIT, B.CMTX_RIT); break;
    default: break;
    }
    // Ties fall back to the journal number, which is also how colNo sorts, as it has no case
    // above. Descending order reverses the tie too: equal amounts with numbers 7 and 9 list as 7,
    // 9 ascending and 9, 7 descending.
    return c != 0 ? c : PsCmp(A.JIDO_SIWAKE_NO, B.JIDO_SIWAKE_NO);
}

// Grid row 1 is list index 0. The header and the blank row of an empty list give 0, which callers
// take as no journal.
int TFMQBCFPastSlip::RowNo(int Row) const
{
    return Row >= 1 && Row - 1 < wkSiwakeList.size() ? wkSiwakeList.at(Row - 1).JIDO_SIWAKE_NO : 0;
}

// Sorts wkSiwakeList itself, not just the display, because RowNo finds a journal by its grid row.
void TFMQBCFPastSlip::WriteRows()
{
    const int col = SortCol;
    const bool asc = SortAsc;
    std::stable_sort(wkSiwakeList.begin(), wkSiwakeList.end(), [col, asc](const TPastSiwakeRec& A, const TPastSiwakeRec& B) {
        const int c = Compare(A, B, col);
        return asc ? c < 0 : c > 0;
    });
    // An empty list still keeps one row below the header. It is blanked below, so no text of an
    // earlier list remains, and the grid is then disabled; callers test that before setting the
    // focus.
    sgrMain->SetRowCount(std::max(2, int(wkSiwakeList.size()) + 1));
    for (int c = 0; c < kCols; ++c) {
        sgrMain->SetCells(Cols[c], 0, QString::fromUtf8(kPsTitles[c]));
        sgrMain->SetCells(Cols[c], 1, QString());
    }
    // Row 1 is selected unless a journal numbered SelNo is found, which keeps the cursor on the
    // same journal after sorting.
    int sel = 1;
    for (int r = 0; r < wkSiwakeList.size(); ++r) {
        const QStringList t = RowTexts(wkSiwakeList.at(r));
        for (int c = 0; c < kCols; ++c)
            sgrMain->SetCells(Cols[c], r + 1, t.at(c));
        if (wkSiwakeList.at(r).JIDO_SIWAKE_NO == SelNo)
            sel = r + 1;
    }
    sgrMain->SetEnabled(!wkSiwakeList.isEmpty());
    sgrMain->SetRow(sel);
    sgrMain->update();
}

void TFMQBCFPastSlip::SortBy(int Col)
{
    if (Col < 0 || Col >= kCols)
        return;
    if (Col == SortCol)
        SortAsc = !SortAsc;
    else {
        SortCol = Col;
        SortAsc = true;
    }
    // Must be read before WriteRows reorders the list, as the grid row would then point to another
    // journal.
    SelNo = RowNo(sgrMain->Row());
    WriteRows();
}

// Needs the period in APRec to be set already. The records are copied, so sorting the grid leaves
// the order in DMPastSlip->SiwakeList alone. The current sort column and direction are kept.
void TFMQBCFPastSlip::Rebuild()
{
    pnlPeriodText->SetCaption(QStringLiteral(" ") + FormatEraDateRange(YmdToDate(APRec.START_YMD), YmdToDate(APRec.END_YMD)));
    // the lines are read with the journals: the print and the slips behind a
    // journal show the list as it was built
    DMPastSlip->MakeList(APRec);
    wkSiwakeList.clear();
    for (int i = 0; i < DMPastSlip->SiwakeList->Count(); ++i)
        wkSiwakeList << *static_cast<const TPastSiwakeRec*>(DMPastSlip->SiwakeList->ItemPtr(i));
    SelNo = 0;
    WriteRows();
    if (wkSiwakeList.isEmpty())
        DspGuideMessage(LoadStr(1106).replace(QStringLiteral("%S"), QStringLiteral("仕訳")));
    else
        DspGuideMessage(1060);
    // Later activations, such as returning from another window, now leave the list as it is until
    // a refresh sets the flag again.
    FBuildDue = false;
}

bool TFMQBCFPastSlip::RunActivation()
{
    if (PreFlg) {
        // Cleared before the dialog opens, so a further activation does not ask a second time.
        PreFlg = false;
        if (!CondAsk || CondAsk(APRec) != 13) {
            QPointer<TFMQBCFPastSlip> self(this);
            // The form is still inside its activation here, so closing is put off to the event
            // loop. The guarded pointer turns null if the form is destroyed before then.
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->Close();
            });
            return false;
        }
        FBuildDue = true;
    }
    if (FBuildDue)
        Rebuild();
    if (isVisible() && sgrMain->isEnabled())
        sgrMain->SetFocus();
    return true;
}

void TFMQBCFPastSlip::ConditionSearch()
{
    if (APRec.REC_NO > 0 || !CondAsk)
        return;
    if (CondAsk(APRec) == 13)
        Rebuild();
    if (isVisible() && sgrMain->isEnabled())
        sgrMain->SetFocus();
}

void TFMQBCFPastSlip::ExportList()
{
    if (CanOutputMenu(MenuString()))
        ExportGridText(sgrMain, MenuString(), true, true);
}

// Prints from DMPastSlip and APRec, not from the grid, so the sort order chosen on screen is not
// handed over.
void TFMQBCFPastSlip::PrintList(bool Preview)
{
    if (!CanOutputMenu(MenuString()) || DMPastSlip->SiwakeList->Count() == 0 || !PrintDialog)
        return;
    PrintDialog(Preview);
    if (isVisible() && sgrMain->isEnabled())
        sgrMain->SetFocus();
}

void TFMQBCFPastSlip::ReMake()
{
    if (APRec.REC_NO > 0 || !btnTb1->Enabled() || !ReMakeDialog)
        return;
    ReMakeDialog();
}

bool TFMQBCFPastSlip::NeighbourSlip(const QString& Id, int Dir, QString& Next, int& Kind) const
{
    if (StIdx < 0)
        return false;
    const TObj_List& m = *DMPastSlip->MeisaiList;
    // EdIdx is inclusive and is held within the list. With StIdx 4, EdIdx 7 and 7 lines, last is
    // 6, so three lines are offered, at indexes 4 to 6.
    const int last = std::min(EdIdx, m.Count() - 1);
    return KwNeighbourSlip(last - StIdx + 1, [&m, this](int I) {
        const auto& d = *static_cast<const TPastMeisaiRec*>(m.ItemPtr(StIdx + I));
        return std::pair{FixedToStr(d.DENPYO_ID), d.KND_DENPYO_INP};
    }, Id, Dir, Next, Kind);
}

void TFMQBCFPastSlip::OpenSlips()
{
    const int no = RowNo(sgrMain->Row());
    if (no == 0 || !OpenSlipForm)
        return;
    DMPastSlip->ReadLines(no);
    DMPastSlip->GetMeisaiIdx(no, StIdx, EdIdx);
    if (StIdx < 0)
        return;
    SelNo = no;
    const auto& first = *static_cast<const TPastMeisaiRec*>(DMPastSlip->MeisaiList->ItemPtr(StIdx));
    // The steps given to the slip form call back into this form and read StIdx and EdIdx when
    // used. They must not be called once this form is destroyed.
    const TKwNeighbour neighbour = [this](const QString& Id, int Dir, QString& Next, int& Kind) {
        return NeighbourSlip(Id, Dir, Next, Kind);
    };
    const TSlipStep prev = KwSlipStep(-1, neighbour), next = KwSlipStep(1, neighbour);
    OpenSlipForm(FixedToStr(first.DENPYO_ID), first.KND_DENPYO_INP, prev, next);
}

void TFMQBCFPastSlip::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    if (!FShown) {
        FShown = true;
        pnlPeriod->SetColor(GetHeadPanelColor());
        // May change Cols, so the titles are written after it.
        LoadGridLayout(kPsSection, sgrMain, Cols, kCols);
        if (APRec.REC_NO > 0) {
            SetCaption(QStringLiteral("仕訳データ作成履歴の確認"));
            pnlPeriod->SetCaption(QStringLiteral("取引日"));
            DMPastSlip->SetAPRecByRecNO(APRec);
        } else {
            DMPastSlip->InitAPRec(APRec);
        }
        for (int c = 0; c < kCols; ++c)
            sgrMain->SetCells(Cols[c], 0, QString::fromUtf8(kPsTitles[c]));
    }
    SetKeys();
}

void TFMQBCFPastSlip::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    RunActivation();
}

void TFMQBCFPastSlip::FormClose(TObject* Sender, TCloseAction& Action)
{
    // A form that was never shown has not loaded the stored layout, and saving would overwrite it
    // with the constructor's defaults.
    if (FShown)
        SaveGridLayout(kPsSection, sgrMain, Cols);
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFPastSlip::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // Forces a new read with the present conditions. PreFlg is already cleared by the first
    // activation, so the dialog does not appear again.
    FBuildDue = true;
    RunActivation();
}

void TFMQBCFPastSlip::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // 98 is the grid top set in the constructor; change both together.
    KwFitGrid(this, sgrMain, 98, pnlBaseGuide);
}

void TFMQBCFPastSlip::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // List keys are handled first, and one that KwListKey takes does not reach the base form.
    // Opening from the keyboard runs the same OpenSlips as a double click.
    if (KwListKey(sgrMain, Key, Shift, [this] { OpenSlips(); }))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
