/*
 * Shows stored estimates in a grid and lets the user search, sort, step through months, open,
 * pick, export or delete them. DMQBSTESTM holds the search settings; the month box, title clicks
 * and condition dialog change them and call Refresh, which runs the query and copies its result
 * into Rows. FillGrid writes Rows through Cols, the grid column of a field, so moved columns leave
 * the field numbers alone. execute and execute2 set ShowMode and Fcode before the window shows,
 * and the first activation runs the first search. RetKey carries the outcome: 13 for a pick, 121
 * for leaving.
 */
#include "documents/estimates/QBCFESTM.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/estimates/QBAPESTM.h"
#include "documents/estimates/QBMCESTMDISP.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Field numbers 0 to 8 index the three tables here and TEstmListRow::Texts alike, so a field added
// or moved must change in all of them. The bare 2, 7 and 8 further down mean DLV_YMD,
// EST_GOKEI_GAK and IS_TASSEI.
constexpr int kCols = 9;
const char* const CeFields[kCols] = {"EST_NO",   "EST_YMD",    "DLV_YMD",       "CSTM_NM",  "BRANCH_NM",
                                     "TANTO_NM", "EST_KENMEI", "EST_GOKEI_GAK", "IS_TASSEI"};
// Title 2 is blank because FillGrid and SetDlvTitle put stTitle1 there, the heading read from the
// master.
const char* const CeTitles[kCols] = {"見積番号", "作成日", "", "得意先名", "営業所名", "担当者名", "件名", "見積合計金額", "成約"};
const int CeWidths[kCols] = {68, 76, 76, 190, 92, 87, 228, 126, 36};

} // namespace

TQBCFESTMHooks& QBCFESTMHooks()
{
    static TQBCFESTMHooks h;
    return h;
}

TFMQBCFESTM::TFMQBCFESTM(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFESTM"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFESTM"));
    KeyPreview = true;
    SetClientSize(1024, 640);
    pnlHead = new TPanel(this, this);
    pnlHead->SetName(QStringLiteral("pnlHead"));
    pnlHead->SetBounds(0, 96, 1024, 40);
    lblMidasi = new TLabel(this, pnlHead);
    lblMidasi->SetName(QStringLiteral("lblMidasi"));
    lblMidasi->SetBounds(8, 10, 130, 20);
    Pnlkikan = new TPanel(this, pnlHead);
    Pnlkikan->SetName(QStringLiteral("Pnlkikan"));
    Pnlkikan->SetBevelOuter(TPanelBevel::bvLowered);
    Pnlkikan->SetBounds(140, 6, 420, 28);
    CbxProcYm = new TssComboBox(this, pnlHead);
    CbxProcYm->SetName(QStringLiteral("CbxProcYm"));
    CbxProcYm->SetStyle(csDropDownList);
    CbxProcYm->SetBounds(580, 8, 150, 22);
    // The base's month buttons, so that F11/F12 press them and their hints
    // name the keys.
    btnF11->setParent(pnlHead);
    btnF11->SetBounds(736, 6, 32, 28);
    btnF12->setParent(pnlHead);
    btnF12->SetBounds(772, 6, 32, 28);
    btnF11->show();
    btnF12->show();

    dbgEstm = new TssStringGrid(this, this);
    dbgEstm->SetName(QStringLiteral("dbgEstm"));
    dbgEstm->SetBounds(0, 140, 1024, 440);
    dbgEstm->SetColCount(kCols);
    dbgEstm->SetFixedCols(0);
    dbgEstm->SetRowCount(2);
    dbgEstm->SetFixedRows(1);
    dbgEstm->SetDefaultRowHeight(22);
    // The titles stand in a 16-pixel gothic, the rows in the grid's font.
    TFont titleFont = dbgEstm->CellFont(0, 0);
    titleFont.Name = QStringLiteral("ＭＳ ゴシック");
    titleFont.SetHeight(-16);
    dbgEstm->SetRowFont(0, titleFont);
    dbgEstm->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                         goColMoving});
    // Cols starts as the identity: field c stands in grid column c. A column move or a loaded
    // layout changes Cols, not the field numbers.
    for (int c = 0; c < kCols; ++c) {
        dbgEstm->SetColWidths(c, CeWidths[c]);
        Cols << c;
    }
    // The mouse-up that ends the drag still reaches OnMouseUp; FColMoved tells it not to sort. The
    // cells are written again because Cols now maps the fields to other columns.
    dbgEstm->OnColumnMoved = [this](TObject*, int From, int To) {
        FColMoved = true;
        MoveGridColumnOrder(From, To, Cols);
        FillGrid();
        dbgEstm->SetFocus();
    };
    dbgEstm->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        TCanvas& cv = dbgEstm->Canvas();
        // Cols answers which column a field is in; drawing needs the reverse, the field shown in
        // this column.
        const int field = Cols.indexOf(ACol);
        const QString text = dbgEstm->Cells(ACol, ARow);
        const bool current = ARow > 0 && State.Contains(gdSelected);
        cv.Brush.Color = ARow == 0 ? clBtnFace : current ? clHighlight : clWhite;
        cv.Font.Color = current ? clHighlightText : clWindowText;
        cv.FillRect(Rect);
        const int w = cv.TextWidth(text);
        int x = Rect.Left + 3;
        // Titles and the contracted mark are centred and the total is right-aligned. A total 60
        // pixels wide in a cell from 0 to 126 starts at 126 - 60 - 4 = 62.
        if (ARow == 0 || field == 8)
            x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
        else if (field == 7)
            x = Rect.Right - w - 4;
        cv.TextRect(Rect, x, Rect.Top + 4, text);
    };
    dbgEstm->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        const bool moved = FColMoved;
        FColMoved = false;
        // Only a click on a title sorts: not the end of a column move or of
        // a resize by the title's edge.
        if (Button != TMouseButton::mbLeft || moved || dbgEstm->LastReleaseEnded() == TGridState::gsColSizing)
            return;
        int c = -1, r = -1;
        dbgEstm->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 0 && c < kCols)
            SortBy(Cols.indexOf(c));
    };
    dbgEstm->OnDblClick = [this](TObject*) { OpenRow(); };

    CbxProcYm->OnChange = [this](TObject*) { ChooseMonth(CbxProcYm->ItemIndex()); };
    btnF11->OnClick = [this](TObject*) {
        if (CbxProcYm->ItemIndex() > 0)
            ChooseMonth(CbxProcYm->ItemIndex() - 1);
    };
    btnF12->OnClick = [this](TObject*) {
        if (CbxProcYm->ItemIndex() + 1 < CbxProcYm->ItemCount())
            ChooseMonth(CbxProcYm->ItemIndex() + 1);
    };
    btnF2->OnClick = [this](TObject*) { SendKey(dbgEstm, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(dbgEstm, VK_NEXT, {}); };
    btnF6->OnClick = [this](TObject*) { DeleteRow(); };
    btnF7->OnClick = [this](TObject*) { ToggleContracted(); };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { CbxProcYm->SetFocus(); };
    btnTb2->OnClick = [this](TObject*) { ShowConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };

    // The period of the working date's processing month.
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        iMin_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        iMax_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    DMQBSTESTM = new TDMQBSTESTM(this);
    // iDlvYMD is read before RangeSt and RangeEd are used, because it decides which pair of search
    // dates they refer to.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        iDlvYMD = DM_CTRLINFO->AsInteger(QStringLiteral("KND_INP_DLV_YMD"));
    }
    RangeSt() = iMin_Trd_YMD;
    RangeEd() = iMax_Trd_YMD;
    FMQBMCESTMDISP = new TFMQBMCESTMDISP(this);
    DoCreate();
}

TFMQBCFESTM::~TFMQBCFESTM() { DoDestroy(); }

// Both return a reference to the search's own date, so assigning to them sets the condition. With
// iDlvYMD 1 the period runs over the delivery dates, otherwise over the input dates.
int& TFMQBCFESTM::RangeSt() { return iDlvYMD == 1 ? DMQBSTESTM->AP_St_Yotei_YMD : DMQBSTESTM->AP_St_Inp_YMD; }
int& TFMQBCFESTM::RangeEd() { return iDlvYMD == 1 ? DMQBSTESTM->AP_Ed_Yotei_YMD : DMQBSTESTM->AP_Ed_Inp_YMD; }

// LK_EST_SEQ goes in as the estimate to stand on and is overwritten only when a row was picked;
// after a cancel the caller keeps its number.
Word TFMQBCFESTM::execute(int& LK_EST_SEQ)
{
    DMQBSTESTM->AP_IS_HYOJI_ZEN = IS_HYOJI_ZEN == 1;
    ShowMode = 0;
    Fcode = LK_EST_SEQ;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_EST_SEQ = Fcode;
    return RetKey;
}

// Returns at once, as the window is modeless. The outcome is fetched later through Return.
void TFMQBCFESTM::execute2(int LK_EST_SEQ)
{
    DMQBSTESTM->AP_IS_HYOJI_ZEN = IS_HYOJI_ZEN == 1;
    ShowMode = 1;
    Fcode = LK_EST_SEQ;
    RetKey = 0;
    Show();
}

Word TFMQBCFESTM::Return(int& LK_SEQ) const
{
    if (RetKey == 13)
        LK_SEQ = Fcode;
    return RetKey;
}

void TFMQBCFESTM::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("見積書一覧"));
    SectionName = QStringLiteral("TFMQBCFESTM/dbgEstm");
    // The layout comes before SetDlvTitle, which writes its heading at Cols[2] and needs the final
    // column order.
    LoadGridLayout(SectionName, dbgEstm, Cols, kCols);
    if (SortName.isEmpty())
        SortName = QStringLiteral("DLV_YMD");
    SetKeys();
    SetDrillPanelVisible(MenuString() == QLatin1String("A1_2"));
    DspGuideMessage(ShowMode == 1 ? QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。")
                                  : QStringLiteral("複写する見積書を選択してください。"));
    pnlHead->SetColor(GetInputPanelColor());
    SetDlvTitle();
}

void TFMQBCFESTM::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Activation comes again whenever the user returns to the window, for instance after a dialog.
    // Without this flag the conditions would be asked and the list searched anew each time.
    if (FActivated)
        return;
    FActivated = true;
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 0;
    lblMidasi->SetCaption(iDlvYMD == 1 ? CopyByWidth(stTitle1, 1, 16) : QStringLiteral("作 成 日"));
    // The latest month: that of the newest estimate when it lies beyond the
    // last month open for entry, else the current month.
    FLatestIdx = DM_MOSINFO ? DM_MOSINFO->Tougetu() : 0;
    if (DM_MOSINFO) {
        if (TFDConnection* C = FDManager()->FindConnection(DMConnectionName())) {
            const int latest = C->ExecSQLScalar(iDlvYMD == 1 ? QStringLiteral("SELECT MAX(DLV_YMD) FROM QB_ESDENPYO")
                                                             : QStringLiteral("SELECT MAX(EST_YMD) FROM QB_ESDENPYO"))
                                   .toInt();
            if (latest != 0 && latest > DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")))
                FLatestIdx = DM_MOSINFO->DateToProcIdx(latest);
        }
        std::unique_ptr<TStringList> months(new TStringList());
        DM_MOSINFO->SetProcYMList(FViewStartIdx, FLatestIdx, months.get());
        QStringList items;
        for (int i = 0; i < months->Count(); ++i)
            items << months->Strings(i);
        // The handler is taken off while the items change, so that filling the box cannot count as
        // a choice of month and start a search.
        const TNotifyEvent keep = CbxProcYm->OnChange;
        CbxProcYm->OnChange = nullptr;
        CbxProcYm->SetItems(items);
        CbxProcYm->OnChange = keep;
    }
    if (ShowMode == 1) {
        ShowConditions();
        // ShowConditions has closed the list on a cancel, so there is no row to go to.
        if (RetKey == 121)
            return;
    } else {
        Refresh();
    }
    GoToSeq(Fcode);
}

// FListed tells the first call from later ones. Later, a cancel leaves the present list as it is,
// and 13 searches again.
void TFMQBCFESTM::ShowConditions()
{
    Word r = 0;
    if (QBCFESTMHooks().Conditions) {
        r = QBCFESTMHooks().Conditions(this, DMQBSTESTM);
    } else {
        std::unique_ptr<TFMQBAPESTM> d(new TFMQBAPESTM(this));
        r = d->Execute(DMQBSTESTM);
    }
    if (!FListed) {
        // Before the first list: cancelling ends the list.
        if (r != 13) {
            RetKey = 121;
            Close();
            return;
        }
        Refresh();
    } else if (r == 13) {
        Refresh();
    }
    SetKeys();
}

void TFMQBCFESTM::SetDlvTitle()
{
    // The heading is the style's first title as stored, also when blank.
    stTitle1 = DMQB_MASTER ? FixedToStr(DMQB_MASTER->Get_EstTitles().EST_TITLE1).left(13) : QString();
    // Guards against a column order that does not hold all the fields, as Cols[2] would then not
    // be reliable.
    if (Cols.size() == kCols)
        dbgEstm->SetCells(Cols[2], 0, stTitle1);
}

void TFMQBCFESTM::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ClearControlButtons();
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(7, DMQBSTESTM->AP_IS_HYOJI_ZEN ? 5605 : 5606);
    SetFunctionButton(10, 731);
    // DeleteRow tests the same three conditions again, so a call that does not come through the
    // button is held to them too.
    if (ShowMode == 1 && !Rows.isEmpty() && CanUpdateMenu(MenuString()))
        SetFunctionButton(6, 632);
    EndFunctionButtonUpdate();
    btnF11->SetEnabled(true);
    btnF12->SetEnabled(true);
}

// With just an end date the text is 16 blanks, the wave sign and the end; with neither date it is
// empty.
QString TFMQBCFESTM::PeriodText() const
{
    const int st = iDlvYMD == 1 ? DMQBSTESTM->AP_St_Yotei_YMD : DMQBSTESTM->AP_St_Inp_YMD;
    const int ed = iDlvYMD == 1 ? DMQBSTESTM->AP_Ed_Yotei_YMD : DMQBSTESTM->AP_Ed_Inp_YMD;
    if (st <= 0 && ed <= 0)
        return QString();
    // Either end not given holds its place with blanks.
    auto end = [](int Ymd) { return Ymd > 0 ? FormatEraDate(YmdToDate(Ymd)) : QString(16, QLatin1Char(' ')); };
    return end(st) + QStringLiteral(" ～ ") + end(ed);
}

void TFMQBCFESTM::SelectMonthOfRange()
{
    if (!DM_MOSINFO)
        return;
    const int st = iDlvYMD == 1 ? DMQBSTESTM->AP_St_Yotei_YMD : DMQBSTESTM->AP_St_Inp_YMD;
    const int ed = iDlvYMD == 1 ? DMQBSTESTM->AP_Ed_Yotei_YMD : DMQBSTESTM->AP_Ed_Inp_YMD;
    // The end of the period decides the month shown, then its start, then the latest month. The
    // box counts from FViewStartIdx, so month index 30 with a view start of 12 is item 18.
    const int idx = ed > 0 ? DM_MOSINFO->DateToProcIdx(ed) : st > 0 ? DM_MOSINFO->DateToProcIdx(st) : FLatestIdx;
    const TNotifyEvent keep = CbxProcYm->OnChange;
    CbxProcYm->OnChange = nullptr;
    CbxProcYm->SetItemIndex(idx - FViewStartIdx);
    CbxProcYm->OnChange = keep;
}

// Every change of the conditions ends here. The query result is copied into Rows, and drawing,
// stepping and deleting then work from that copy. The row is set back to the first, so callers
// that want to keep an estimate note its EST_SEQ before and call GoToSeq after.
void TFMQBCFESTM::Refresh()
{
    SetDlvTitle();
    FListed = true;
    DMQBSTESTM->Execute();
    Rows.clear();
    for (TFDQuery* q = DMQBSTESTM->qryDen; !q->Eof(); q->Next()) {
        TEstmListRow r;
        r.EST_SEQ = q->FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger();
        r.KND_TEMPDATA = q->FieldByName(QStringLiteral("KND_TEMPDATA"))->GetAsInteger();
        for (int c = 0; c < kCols; ++c)
            r.Texts[c] = TDMQBSTESTM::DenText(q->FieldByName(QString::fromLatin1(CeFields[c])));
        Rows << r;
    }
    FillGrid();
    // A new search is another list: it opens on its first row, scrolled to
    // the top, so the old row number does not fall on another estimate.
    // Those who keep an estimate current go back to it afterwards.
    dbgEstm->SetRow(1);
    dbgEstm->SetTopRow(1);
    if (Rows.isEmpty()) {
        DspGuideMessage(QStringLiteral("該当する%1はありません。").arg(QStringLiteral("見積書")));
        dbgEstm->SetEnabled(false);
    } else {
        dbgEstm->SetEnabled(true);
        if (isVisible())
            dbgEstm->SetFocus();
        DspGuideMessage(ShowMode == 1 ? QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。")
                                      : QStringLiteral("複写する見積書を選択してください。"));
    }
    SetKeys();
    Pnlkikan->SetCaption(PeriodText());
    SelectMonthOfRange();
}

void TFMQBCFESTM::FillGrid()
{
    // One title row and at least one row below it: without estimates the grid keeps a blank row 1,
    // which is cleared here because an earlier list may have filled it.
    dbgEstm->SetRowCount(std::max(2, int(Rows.size()) + 1));
    for (int i = 0; i < kCols; ++i)
        dbgEstm->SetCells(Cols[i], 0, i == 2 ? stTitle1 : QString::fromUtf8(CeTitles[i]));
    if (Rows.isEmpty())
        for (int c = 0; c < kCols; ++c)
            dbgEstm->SetCells(c, 1, QString());
    for (int r = 0; r < Rows.size(); ++r)
        for (int i = 0; i < kCols; ++i)
            dbgEstm->SetCells(Cols[i], r + 1, Rows[r].Texts[i]);
    dbgEstm->update();
}

void TFMQBCFESTM::ExportList()
{
    // Written as a data grid's list: each cell followed by a tab, line
    // breaks as blanks; an empty list (one blank row to stand on) gives its
    // titles alone.
    ExportGridRowsDBText(dbgEstm, int(Rows.size()), MenuString(), true);
}

// Grid row 1 is Rows[0]. The blank row of an empty list gives 0, which callers take as no
// estimate.
int TFMQBCFESTM::CurrentSeq() const
{
    const int r = dbgEstm->Row() - 1;
    return r >= 0 && r < Rows.size() ? Rows[r].EST_SEQ : 0;
}

// A number that is not listed, such as 0, leaves the current row where it is.
void TFMQBCFESTM::GoToSeq(int Seq)
{
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].EST_SEQ == Seq) {
            dbgEstm->SetRow(i + 1);
            return;
        }
}

void TFMQBCFESTM::OpenRow()
{
    if (Rows.isEmpty() || !dbgEstm->isEnabled())
        return;
    const int seq = CurrentSeq();
    if (seq == 0)
        return;
    if (ShowMode == 1) {
        FMQBMCESTMDISP->SetMenuString(MenuString());
        FMQBMCESTMDISP->Execute(
            seq, [this](int& S, bool& E) { PrevSlip(S, E); }, [this](int& S, bool& E) { NextSlip(S, E); },
            [this](TObject* Sender) { TermSlip(Sender); });
    } else {
        Fcode = seq;
        RetKey = 13;
        Close();
    }
}

// Moves the grid's own row, so the list follows the estimate shown in the other window. On the
// first row IsEOF is set and SeqNo stays at the current estimate.
void TFMQBCFESTM::PrevSlip(int& SeqNo, bool& IsEOF)
{
    const int r = dbgEstm->Row();
    IsEOF = r <= 1;
    if (!IsEOF)
        dbgEstm->SetRow(r - 1);
    SeqNo = CurrentSeq();
}

void TFMQBCFESTM::NextSlip(int& SeqNo, bool& IsEOF)
{
    const int r = dbgEstm->Row();
    // Grid rows count from 1, so with 5 estimates row 5 is the last and the step ends there.
    IsEOF = r >= Rows.size();
    if (!IsEOF)
        dbgEstm->SetRow(r + 1);
    SeqNo = CurrentSeq();
}

void TFMQBCFESTM::TermSlip(TObject*)
{
    bool rn = false;
    FMQBMCESTMDISP->Return(rn);
    if (rn) {
        // Refresh jumps to the first row, so the estimate shown last is noted and found again.
        const int seq = CurrentSeq();
        Refresh();
        GoToSeq(seq);
    }
    SetDlvTitle();
}

void TFMQBCFESTM::DeleteRow()
{
    if (ShowMode != 1 || Rows.isEmpty() || !CanUpdateMenu(MenuString()))
        return;
    const int row = dbgEstm->Row();
    const int idx = row - 1;
    if (idx < 0 || idx >= Rows.size())
        return;
    if (TLK_EXEINFO.PcRole == 1 && Rows[idx].KND_TEMPDATA != 1) {
        ErrorMessage(QStringLiteral("送信済みの見積書です。削除できません。"), {dbkOk}, dbkOk, 129);
        return;
    }
    const int seq = Rows[idx].EST_SEQ;
    if (seq == 0)
        return;
    if (ConfirmMessage(QStringLiteral("この見積書データを削除しますか？"), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    // A failed read is held back until the list has been searched again, since whether it is
    // reported depends on the estimate still being there.
    std::optional<Exception> failed;
    {
        // Owned by the list for the menu id the store's lock row names.
        std::unique_ptr<TDMQBPRMSLIP> m(new TDMQBPRMSLIP(this));
        m->Initialize();
        m->Init_YMD = TLK_EXEINFO.WorkYmd;
        m->Mode = SMode_Edit;
        try {
            m->ReadEstData(seq);
        } catch (const Exception& e) {
            failed.emplace(e);
        }
        if (!failed && m->GetSlipCount() > 0)
            m->Call_EstmDL();
    }
    // The row after the deleted one, or the one before it at the end.
    const bool last = idx == Rows.size() - 1;
    // Worked out before Refresh empties Rows. With 10, 20 and 30 listed, deleting 20 goes to 30
    // and deleting 30 goes to 20; a sole estimate gives 0, which GoToSeq does not find.
    const int keepSeq = last ? (idx > 0 ? Rows[idx - 1].EST_SEQ : 0) : Rows[idx + 1].EST_SEQ;
    Refresh();
    GoToSeq(keepSeq);
    // An estimate another workstation deleted first is simply gone from the
    // list; a read that failed for any other reason is still reported.
    if (failed && std::any_of(Rows.begin(), Rows.end(), [seq](const TEstmListRow& r) { return r.EST_SEQ == seq; }))
        throw *failed;
}

void TFMQBCFESTM::ToggleContracted()
{
    DMQBSTESTM->AP_IS_HYOJI_ZEN = !DMQBSTESTM->AP_IS_HYOJI_ZEN;
    Refresh();
}

// A second click on the same title turns the order round; another title starts ascending. SortFlg
// starts at 0 with DLV_YMD, so a first click on that title sorts ascending.
void TFMQBCFESTM::SortBy(int Field)
{
    if (Field < 0 || Field >= kCols)
        return;
    const QString name = QString::fromLatin1(CeFields[Field]);
    if (name == SortName) {
        SortFlg = SortFlg == 1 ? 0 : 1;
    } else {
        SortName = name;
        SortFlg = 1;
    }
    const int seq = CurrentSeq();
    DMQBSTESTM->AP_ORDER = SortName;
    DMQBSTESTM->AP_Is_Asc = SortFlg == 1;
    Refresh();
    GoToSeq(seq);
}

// Index is the item in the box. Adding FViewStartIdx gives the month index, whose first and last
// day become the search period.
void TFMQBCFESTM::ChooseMonth(int Index)
{
    if (!DM_MOSINFO || Index < 0 || Index >= CbxProcYm->ItemCount())
        return;
    const int idx = Index + FViewStartIdx;
    RangeSt() = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
    RangeEd() = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    Refresh();
}

void TFMQBCFESTM::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    pnlHead->SetFocus();
    Refresh();
}

void TFMQBCFESTM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The focus is tested so that Enter in the month box does not open a row, and Key is set to 0
    // so that the press is not handled twice.
    if (Key == VK_RETURN && Shift.Empty() && (QApplication::focusWidget() == dbgEstm) && dbgEstm->isEnabled()) {
        Key = 0;
        OpenRow();
        return;
    }
    // On the month box the paging keys first open its list, as on every
    // list box of the program.
    if (CbxProcYm->Focused() && ComboNavigationKey(CbxProcYm, Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Column order and widths are saved under SectionName, the name FormShow loads them by, and the
// query is closed with the window.
void TFMQBCFESTM::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(SectionName, dbgEstm, Cols);
    if (DMQBSTESTM->qryDen && DMQBSTESTM->qryDen->Active())
        DMQBSTESTM->qryDen->Close();
    TFMWGPR_011::FormClose(Sender, Action);
}
