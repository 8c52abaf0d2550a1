/*
 * Shows corrected and deleted slips on two tabs for a chosen period and opens, exports or prints
 * them. Execute stores the condition, builds the period list and selects an entry without reading;
 * activation, a period choice, a confirmed condition and a refresh then read through ReadHistory.
 * That runs LK_APIPDT on the data module and fills both grids, where grid row r shows entry r - 1
 * of TeiList or SakuList. Hidden columns carry slip id, kind and both variants of the text column,
 * so opening a slip and switching the text need no new read. FQuiet keeps selections made by code
 * from starting one.
 */
#include "inquiry/QBCFTeiSaku.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBLedgerInquiryHooks.h"
#include "inquiry/QBPRTEISAKU.h"
#include "inquiry/QBSTTeiSaku.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPeriodStepKeys.h"
#include "shell/QBPrintState.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <memory>

namespace {

// The last four columns have width -1 and stay hidden; they hold data for ToggleOutline and
// OpenSlip. FormShow hides the same columns again after loading a layout.
const int kTsWidths[TFMQBCFTEISAKU::kColCount] = {36, 80, 80, 80, 100, 343, 113, 122, -1, -1, -1, -1};
// 0 left, 1 centre, 2 right.
const int kTsAlign[TFMQBCFTEISAKU::kColCount] = {1, 1, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0};
// Rows of a chain that holds a reversing minus slip.
const TColor kTsPastColor = RGB(0, 77, 153);

// Splits a yyyymmdd number, 20240315 into 2024, 3 and 15, and gives an empty text when that is no
// real date. Values such as 0 or -1 therefore print as nothing instead of reaching the formatter.
QString TsWareki(const QString& Pattern, int Ymd)
{
    if (!QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatWareki(Pattern, YmdToDate(Ymd));
}

QString TsLongDate(int Ymd)
{
    return TsWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), Ymd);
}

} // namespace

// Builds the period list, the two tabs with their grids and the key handlers, and sets the default
// window functions CondAsk, PrintOut and OpenSlipForm. The grids are made after their tab pages,
// which are their parents.
TFMQBCFTEISAKU::TFMQBCFTEISAKU(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFTEISAKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFTEISAKU"));
    SetClientSize(1016, 640);

    cmbProcYM = new TssComboBox(this, this);
    cmbProcYM->SetName(QStringLiteral("cmbProcYM"));
    cmbProcYM->SetStyle(csDropDownList);
    cmbProcYM->SetBounds(4, 66, 160, 26);
    cmbProcYM->SetDropDownCount(16);
    // Fires for a choice by the user; while FQuiet is set the change came from code and must not
    // read.
    cmbProcYM->OnChange = [this](TObject*) {
        if (!FQuiet)
            ChoosePeriod(cmbProcYM->ItemIndex());
    };
    // The page keys are taken away while the period list has the focus, and its exit or the grid's
    // enter handler brings them back.
    cmbProcYM->OnEnter = [this](TObject*) {
        SetKeys(true);
        DspGuideMessage(1059);
    };
    // F11 and F12 step the period and lead on to the grid, whose enter handler restores the keys,
    // so nothing is switched here for them.
    cmbProcYM->OnExit = [this](TObject*) {
        if (LastKey() == VK_F11 || LastKey() == VK_F12)
            return;
        SetKeys(false);
        WriteGuide();
    };
    btnF11->SetBounds(168, 66, 40, 26);
    btnF12->SetBounds(210, 66, 40, 26);
    btnF11->OnClick = [this](TObject*) { StepPeriod(-1); };
    btnF12->OnClick = [this](TObject*) { StepPeriod(1); };
    pnlTerm = new TPanel(this, this);
    pnlTerm->SetName(QStringLiteral("pnlTerm"));
    pnlTerm->SetBounds(256, 66, 460, 26);
    pnlTerm->Alignment = TAlignment::taLeftJustify;

    pageTeiSaku = MakeTabPages(this, QStringLiteral("pageTeiSaku"));
    tbsTei = MakeTabPage(this, pageTeiSaku, QStringLiteral("tbsTei"), QStringLiteral("訂正履歴"));
    tbsSaku = MakeTabPage(this, pageTeiSaku, QStringLiteral("tbsSaku"), QStringLiteral("削除履歴"));
    pageTeiSaku->SetActivePage(tbsTei);
    // The guide line depends on whether the tab now in front has entries, so it is rewritten on
    // each change of tab.
    pageTeiSaku->OnChange = [this](TObject*) {
        WriteGuide();
        if (isVisible())
            ActiveGrid()->SetFocus();
    };
    grdTei = MakeGrid(tbsTei, QStringLiteral("grdTei"));
    grdSaku = MakeGrid(tbsSaku, QStringLiteral("grdSaku"));

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(ActiveGrid(), -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(ActiveGrid(), 1); };
    btnF6->OnClick = [this](TObject*) { NextTab(); };
    btnF7->OnClick = [this](TObject*) { ToggleOutline(); };
    btnF10->OnClick = [this](TObject*) {
        wKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) {
        cmbProcYM->SetFocus();
        if (isVisible())
            cmbProcYM->SetDroppedDown(true);
    };
    btnTb2->OnClick = [this](TObject*) { ConditionSearch(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // The e-book menus and the viewer edition ask through the e-book
    // condition dialog; the ordinary menus through the slip inquiry's.
    CondAsk = [this](int Min, int Max, TLK_APIPDT& Cond, TLK_APIPDT& Initial) -> Word {
        const QString menu = MenuString();
        if (IsEBook() || (menu != QLatin1String("E1_3") && menu != QLatin1String("E2_3")))
            return QBLedgerEBookSlipCondition(this, Min, Max, Cond, Initial);
        return TFMQBAPSLIP::Execute(Min, Max, Cond, Initial, this);
    };
    // Kbn selects the history to print, "TEI" or "SAKU". The report works on the same condition
    // and data module as the grids and is freed when the call ends.
    PrintOut = [this](bool Preview, const QString& Kbn) -> Word {
        std::unique_ptr<TFMQBPRTEISAKU> p(TFMQBPR_001::Create<TFMQBPRTEISAKU>(this));
        if (Preview)
            BeginPreview();
        const Word w = p->Execute(Kbn, LK_APIPDT, DMQBSTTeiSaku);
        if (Preview)
            EndPreview();
        return w;
    };
    // The grid is fixed at opening, so the previous and next steps stay in the history the slip
    // was opened from. StepRow's false becomes the end mark for the slip window.
    OpenSlipForm = [this](const QString& Id, int Kind, int Print) {
        TssStringGrid* g = ActiveGrid();
        TSlip_ChangeEvent prev = [this, g](QString& ID, int& K, bool& IsEOF) { IsEOF = !StepRow(g, -1, ID, K); };
        TSlip_ChangeEvent next = [this, g](QString& ID, int& K, bool& IsEOF) { IsEOF = !StepRow(g, 1, ID, K); };
        // Slips open for display only: nothing is read again afterwards.
        FMQBMCSLIPDISP->Execute(Id, Kind, 1, Print, prev, next, [this](TObject*) {
            bool rn = false;
            FMQBMCSLIPDISP->Return(rn);
            if (isVisible())
                ActiveGrid()->SetFocus();
        });
    };
    FMQBMCSLIPDISP = TFMWGPR_001::Create<TFMQBMCSLIPDISP>(this);
    DoCreate();
}

TFMQBCFTEISAKU::~TFMQBCFTEISAKU()
{
    DoDestroy();
}

// Both grids share this set-up and drawing code. The handler compares g with grdTei when it
// paints, by which time the constructor has assigned the member, and so picks the matching list of
// colour flags.
TssStringGrid* TFMQBCFTEISAKU::MakeGrid(TssTabSheet* Page, const QString& Name)
{
    TssStringGrid* g = MakeTabGrid(this, Page, Name, kColCount);
    for (int c = 0; c < kColCount; ++c)
        g->SetColWidths(c, kTsWidths[c]);
    g->OnDrawCell = [this, g](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        TCanvas& cv = g->Canvas();
        const QString text = g->Cells(ACol, ARow);
        const bool current = ARow > 0 && State.Contains(gdSelected);
        const QList<int>& past = g == grdTei ? TeiPast : SakuPast;
        if (ARow == 0) {
            cv.Brush.Color = clBtnFace;
            cv.Font.Color = clWindowText;
        } else {
            cv.Brush.Color = current ? clHighlight : clWhite;
            cv.Font.Color = current ? clHighlightText : clWindowText;
            // value() answers 0 for an index outside the list, so the blank row of an empty
            // history needs no check of its own. The cursor row keeps the highlight colours even
            // in such a chain.
            if (!current && past.value(ARow - 1) == 1)
                cv.Font.Color = kTsPastColor;
        }
        cv.FillRect(Rect);
        const int w = cv.TextWidth(text);
        const int align = ARow == 0 ? 1 : kTsAlign[ACol];
        int x = Rect.Left + 3;
        if (align == 1)
            x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
        else if (align == 2)
            x = Rect.Right - w - 4;
        cv.TextRect(Rect, x, Rect.Top + 3, text);
    };
    g->OnDblClick = [this](TObject*) { OpenSlip(); };
    g->OnEnter = [this](TObject*) {
        // Back from the period list (also by F11 or F12, which read and
        // come here): the page keys again.
        if (!btnF2->Enabled())
            SetKeys(false);
        WriteGuide();
    };
    return g;
}

bool TFMQBCFTEISAKU::IsEBook() const
{
    return TLK_EXEINFO.EBookEdition == 1;
}

// Only prepares the window; the first read follows on activation. The bounds must be stored before
// BuildPeriods, which lists the months between them, and the entry can be selected only after the
// list exists. The data module is kept as a pointer and not freed here.
void TFMQBCFTEISAKU::Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                             const TLK_APIPDT& pIN_APIPDT, TDMQBSTTeiSaku* LK_FMQBSTTEISAKU)
{
    LK_APIPDT = pLK_APIPDT;
    IN_APIPDT = pIN_APIPDT;
    iMin_Trd_Ymd = Lk_Min_Trd_Ymd;
    iMax_Trd_Ymd = Lk_Max_Trd_Ymd;
    DMQBSTTeiSaku = LK_FMQBSTTEISAKU;
    wKey = 0;
    const bool si = QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI");
    SetCaption(QStringLiteral("訂正削除履歴（%1）").arg(si ? QStringLiteral("仕入先元帳") : QStringLiteral("得意先元帳")));
    iStYMD = LK_APIPDT.St_Trd_YMD;
    // An open end becomes the upper bound and a later end is cut to it: with the bound 20240331,
    // both -1 and 20241231 give 20240331. iProcYM is then the month holding that date, or 0
    // without company data.
    iEdYMD = LK_APIPDT.Ed_Trd_YMD == -1 ? iMax_Trd_Ymd : std::min(iMax_Trd_Ymd, LK_APIPDT.Ed_Trd_YMD);
    iProcYM = DM_MOSINFO ? DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(iEdYMD), QStringLiteral("PROC_YM")) : 0;
    pnlTerm->SetCaption(TermText());
    BuildPeriods();
    // Starts from the last entry as the fallback and looks backwards for the month. With no
    // entries at is -1, which selects nothing.
    int at = int(ListProcYM.size()) - 1;
    for (int i = int(ListProcYM.size()) - 1; i >= 0; --i)
        if (ListProcYM.at(i).ProcYM == iProcYM) {
            at = i;
            break;
        }
    SelectQuietly(at);
    Show();
}

// A missing date leaves its side of the mark empty, so a period with only an end still shows the
// mark before the date. With both dates open just the leading blank remains.
QString TFMQBCFTEISAKU::TermText() const
{
    const int st = LK_APIPDT.St_Trd_YMD, ed = LK_APIPDT.Ed_Trd_YMD;
    QString s = QStringLiteral(" ");
    if (st != -1)
        s += TsLongDate(st);
    if (st != -1 || ed != -1)
        s += QStringLiteral(" ～ ");
    if (ed != -1)
        s += TsLongDate(ed);
    return s;
}

// Lists the months between the bounds, with a whole-year entry placed before the first month of
// each year. ListProcYM and items grow in step, so the index in the combo box is also the index of
// the period. Year entries are told apart by ProcYM -1, a test StepPeriod and SelectPeriodFor rely
// on.
void TFMQBCFTEISAKU::BuildPeriods()
{
    ListProcYM.clear();
    QStringList items;
    if (DM_MOSINFO) {
        int minYmd = iMin_Trd_Ymd;
        int startIdx = -1;
        // The viewer edition offers nothing before the e-book start month.
        if (IsEBook() && TLK_EXEINFO.EBookStartYm > 0) {
            // The later of the two starts wins, and iMin_Trd_Ymd itself is raised, so the
            // condition dialog and an open start date in ConditionSearch follow the same lower
            // bound.
            startIdx = DM_MOSINFO->YMToProcIdx(TLK_EXEINFO.EBookStartYm);
            minYmd = std::max(minYmd, DM_MOSINFO->AsInteger(startIdx, QStringLiteral("ST_YMD")));
            iMin_Trd_Ymd = minYmd;
        }
        const int first = DM_MOSINFO->DateToProcIdx(minYmd);
        const int last = DM_MOSINFO->DateToProcIdx(iMax_Trd_Ymd);
        for (int i = first; i <= last; ++i) {
            const int ed = DM_MOSINFO->AsInteger(i, QStringLiteral("ED_YMD"));
            const bool yearStart = DM_MOSINFO->AsInteger(i, QStringLiteral("MOS_CNT")) == 1;
            // A year entry is also added when the e-book start month falls inside a year. If the
            // year runs from April and the start month is July, the list opens with an entry from
            // July's first day to the year's end, followed by July itself. Without such a start
            // month, a list beginning in mid-year opens with plain months.
            if (yearStart || (i == first && startIdx >= 0 && i == startIdx)) {
                TPROCYMREC y;
                y.ProcYM = -1;
                y.StartYMD = yearStart ? DM_MOSINFO->GetKisyuYMD(i) : DM_MOSINFO->AsInteger(i, QStringLiteral("ST_YMD"));
                y.EndYMD = DM_MOSINFO->GetKessanYMD(i);
                ListProcYM << y;
                // Labels are made from the end date of a month. A month running from 20240321 to
                // 20240420 is therefore named after April.
                items << TsWareki(QStringLiteral("ze\".\"zm"), ed) + QStringLiteral("～") +
                             TsWareki(QStringLiteral("ze\".\"zm"), y.EndYMD);
            }
            TPROCYMREC m;
            m.ProcYM = DM_MOSINFO->AsInteger(i, QStringLiteral("PROC_YM"));
            m.StartYMD = DM_MOSINFO->AsInteger(i, QStringLiteral("ST_YMD"));
            m.EndYMD = ed;
            ListProcYM << m;
            // The two blanks indent the months under their year entry.
            items << QStringLiteral("  ") + TsWareki(QStringLiteral("ze\"年\"zm\"月\""), ed);
        }
    }
    // Replacing the items may raise the change handler, which would read for a period nobody
    // chose.
    FQuiet = true;
    cmbProcYM->SetItems(items);
    FQuiet = false;
}

void TFMQBCFTEISAKU::SelectQuietly(int Index)
{
    // Choosing an entry from code reads nothing by itself.
    FQuiet = true;
    cmbProcYM->SetItemIndex(Index);
    FQuiet = false;
}

void TFMQBCFTEISAKU::ChoosePeriod(int Index)
{
    if (Index < 0 || Index >= ListProcYM.size())
        return;
    // A choice in the box has this index already; a step by F11 or F12 does not, and is shown
    // quietly so that the read below happens once.
    if (cmbProcYM->ItemIndex() != Index)
        SelectQuietly(Index);
    const TPROCYMREC& p = ListProcYM.at(Index);
    LK_APIPDT.St_Trd_YMD = p.StartYMD;
    // A year entry may end after the last allowed date. With an end of 20250331 and a bound of
    // 20241231 the condition gets 20241231, while the entry itself keeps its full end.
    LK_APIPDT.Ed_Trd_YMD = std::min(p.EndYMD, iMax_Trd_Ymd);
    pnlTerm->SetCaption(TermText());
    ReadHistory();
    if (isVisible())
        ActiveGrid()->SetFocus();
}

// Moves to the nearest entry of the same kind in the given direction: a step forward from March
// passes over the year entry and lands on April, and a step from a year goes to the next year. At
// the end of the list, or with nothing selected, nothing changes.
void TFMQBCFTEISAKU::StepPeriod(int Dir)
{
    const int cur = cmbProcYM->ItemIndex();
    if (cur < 0 || cur >= ListProcYM.size())
        return;
    const bool year = ListProcYM.at(cur).ProcYM == -1;
    for (int i = cur + Dir; i >= 0 && i < ListProcYM.size(); i += Dir)
        if ((ListProcYM.at(i).ProcYM == -1) == year) {
            ChoosePeriod(i);
            return;
        }
}

// Finds the entry that fits a condition and selects it without touching the condition. An exact
// match of both dates comes first and can be a year or a month. Otherwise an open end selects
// nothing, and a given end selects the month that contains it: 20240410 to 20240515 shows the
// month holding May 15. If no month contains it, the last entry is shown.
void TFMQBCFTEISAKU::SelectPeriodFor(int St, int Ed)
{
    for (int i = 0; i < ListProcYM.size(); ++i)
        if (ListProcYM.at(i).StartYMD == St && ListProcYM.at(i).EndYMD == Ed) {
            SelectQuietly(i);
            return;
        }
    if (Ed == -1) {
        SelectQuietly(-1);
        return;
    }
    for (int i = int(ListProcYM.size()) - 1; i >= 0; --i) {
        const TPROCYMREC& p = ListProcYM.at(i);
        if (p.ProcYM != -1 && p.StartYMD <= Ed && Ed <= p.EndYMD) {
            SelectQuietly(i);
            return;
        }
    }
    SelectQuietly(int(ListProcYM.size()) - 1);
}

void TFMQBCFTEISAKU::ConditionSearch()
{
    const Word w = CondAsk ? CondAsk(iMin_Trd_Ymd, iMax_Trd_Ymd, LK_APIPDT, IN_APIPDT) : Word(3);
    if (w == 13) {
        // The dates are taken, and the caption and selection made, before open dates are replaced
        // by the bounds below. Done later, the caption would show the bounds, and an open end
        // could no longer be told from a given one.
        const int st = LK_APIPDT.St_Trd_YMD, ed = LK_APIPDT.Ed_Trd_YMD;
        pnlTerm->SetCaption(TermText());
        SelectPeriodFor(st, ed);
        // An open date reads up to the bound of the allowed dates.
        if (LK_APIPDT.St_Trd_YMD == -1)
            LK_APIPDT.St_Trd_YMD = iMin_Trd_Ymd;
        if (LK_APIPDT.Ed_Trd_YMD == -1)
            LK_APIPDT.Ed_Trd_YMD = iMax_Trd_Ymd;
        ReadHistory();
    }
    if (isVisible())
        ActiveGrid()->SetFocus();
}

TssStringGrid* TFMQBCFTEISAKU::ActiveGrid() const
{
    return IsTeiTab() ? grdTei : grdSaku;
}

// Compared with the deletion page, so that any other state, such as no active page, counts as the
// correction tab.
bool TFMQBCFTEISAKU::IsTeiTab() const
{
    return pageTeiSaku->ActivePage() != tbsSaku;
}

void TFMQBCFTEISAKU::NextTab()
{
    pageTeiSaku->SelectNextPage(true);
    WriteGuide();
    if (isVisible())
        ActiveGrid()->SetFocus();
}

// The hidden columns get no heading. The third heading differs by tab, and the sixth follows
// bOutline and the menu, so this has to run again after either changes.
void TFMQBCFTEISAKU::SetHeadings()
{
    const bool si = QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI");
    const QString partner = si ? QStringLiteral("仕入先名") : QStringLiteral("得意先名");
    for (TssStringGrid* g : {grdTei, grdSaku}) {
        const bool tei = g == grdTei;
        const QString titles[8] = {QStringLiteral(" "),
                                   QStringLiteral("月日"),
                                   tei ? QStringLiteral("訂正日") : QStringLiteral("削除日"),
                                   QStringLiteral("伝番"),
                                   QStringLiteral("伝票種類"),
                                   bOutline ? QStringLiteral("摘要") : partner,
                                   QStringLiteral("取引金額"),
                                   QStringLiteral("Ｒ－Ｎｏ．")};
        for (int c = 0; c < 8; ++c)
            g->SetCells(c, 0, titles[c]);
    }
}

// InPeriodList leaves out the page keys F2 and F3. The grids' enter handler looks at whether F2 is
// enabled to find out that this reduced set is still in place.
void TFMQBCFTEISAKU::SetKeys(bool InPeriodList)
{
    const bool si = QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI");
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (!InPeriodList) {
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    }
    SetFunctionButton(6, 5501);
    // The F7 caption follows bOutline; ToggleOutline repeats this choice and must be changed
    // together with it.
    SetFunctionButton(7, bOutline ? (si ? 5620 : 5619) : 3669);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    // The period steps beside the period list keep their marks.
    ShowPeriodStepKeys(this);
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 772);
    SetControlButton(2, 778);
    if (CanOutputMenu(MenuString())) {
        SetControlButton(5, 912);
        SetControlButton(6, 872);
        SetControlButton(7, 896);
    }
    EndControlButtonUpdate();
}

void TFMQBCFTEISAKU::WriteGuide()
{
    const bool tei = IsTeiTab();
    // Counts the entries of the data module, not the grid rows, because an empty history still
    // shows one blank row.
    const int rows = tei ? (DMQBSTTeiSaku ? int(DMQBSTTeiSaku->TeiList.size()) : 0)
                         : (DMQBSTTeiSaku ? int(DMQBSTTeiSaku->SakuList.size()) : 0);
    if (rows > 0)
        DspGuideMessage(tei ? 1107 : 1053);
    else
        DspGuideMessage(LoadStr(1106).replace(QStringLiteral("%S"), tei ? QStringLiteral("訂正履歴") : QStringLiteral("削除履歴")));
}

void TFMQBCFTEISAKU::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetKeys(false);
    btnF11->show();
    btnF12->show();
    // The layout is loaded at the first showing only, so widths changed since then survive a later
    // one.
    if (!FLayoutLoaded) {
        FLayoutLoaded = true;
        LoadTabGridLayouts(QStringLiteral("TFMQBCFTEISAKU"), {grdTei, grdSaku});
        // A stored layout never shows the hidden columns.
        for (TssStringGrid* g : {grdTei, grdSaku})
            for (int c = colOtln; c < kColCount; ++c)
                g->SetColWidths(c, -1);
    }
    SetHeadings();
}

void TFMQBCFTEISAKU::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    FitTabGrids(this, pageTeiSaku, {grdTei, grdSaku});
}

void TFMQBCFTEISAKU::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_011::FormActivate(Sender);
    ReadHistory();
    ActiveGrid()->SetFocus();
}

void TFMQBCFTEISAKU::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Nothing is stored unless a layout was loaded before; otherwise closing early would replace
    // the stored widths with the defaults.
    if (FLayoutLoaded)
        SaveTabGridLayouts(QStringLiteral("TFMQBCFTEISAKU"), {grdTei, grdSaku});
    TFMWGPR_011::FormClose(Sender, Action);
}

// Rebuilds one grid and its list of colour flags, which must stay in step row by row. An entry
// with DispKbn 0 keeps its row but all its cells stay empty, the hidden ones too; OpenSlip
// recognises such a row by its empty mark cell. The grid is hidden while it is filled.
void TFMQBCFTEISAKU::FillGrid(TssStringGrid* Grid, const QList<TTeiSaku_Rec>& List, bool Tei)
{
    QList<int>& past = Tei ? TeiPast : SakuPast;
    past.clear();
    Grid->hide();
    // Row 1 exists even for an empty history and is blanked below, so texts from an earlier read
    // do not stay behind.
    Grid->SetRowCount(std::max(2, int(List.size()) + 1));
    for (int c = 0; c < kColCount; ++c)
        Grid->SetCells(c, 1, QString());
    for (int i = 0; i < List.size(); ++i) {
        const TTeiSaku_Rec& r = List.at(i);
        const int row = i + 1;
        past << r.PastFlg;
        QString cells[kColCount];
        if (r.DispKbn != 0) {
            cells[colMark] = TDMQBSTTeiSaku::MarkOf(r.KND_UPD_DEL);
            cells[colYmd] = TsWareki(QStringLiteral("zm.zd"), r.TRD_YMD);
            cells[colUpdDel] = r.UPD_DEL_YMD == 0 ? QString() : TsWareki(QStringLiteral("eemmdd"), r.UPD_DEL_YMD);
            cells[colSlipNo] = r.SLIP_NO;
            cells[colKind] = r.DispKind;
            // Amounts are grouped by thousands without decimals: 1234567 becomes 1,234,567, and
            // zero is shown as 0.
            cells[colGak] = FormatFloat(QStringLiteral("#,0"), r.TRD_GAK.ToDouble());
            cells[colRno] = TDMQBSTTeiSaku::RnoText(r);
            cells[colOtln] = r.DENPYO_OTLN;
            cells[colCstm] = TDMQBSTTeiSaku::PartnerText(r);
            // The visible text column is a copy of one of the two hidden ones, chosen by the
            // present setting, so a new read keeps the user's choice.
            cells[colName] = bOutline ? cells[colOtln] : cells[colCstm];
            cells[colId] = r.DENPYO_ID;
            cells[colKnd] = QString::number(r.KND_DENPYO_INP);
        }
        for (int c = 0; c < kColCount; ++c)
            Grid->SetCells(c, row, cells[c]);
    }
    Grid->SetRow(1);
    Grid->SetTopRow(1);
    Grid->show();
}

// One run of the data module supplies both tabs, so changing tabs never reads. The menu string is
// handed over before the run. Without a data module the grids stay as they are, and just headings
// and guide line are renewed.
void TFMQBCFTEISAKU::ReadHistory()
{
    if (DMQBSTTeiSaku) {
        DMQBSTTeiSaku->SetMenuString(MenuString());
        DMQBSTTeiSaku->Execute(LK_APIPDT);
        FillGrid(grdTei, DMQBSTTeiSaku->TeiList, true);
        FillGrid(grdSaku, DMQBSTTeiSaku->SakuList, false);
    }
    SetHeadings();
    WriteGuide();
}

void TFMQBCFTEISAKU::ToggleOutline()
{
    // Flipped first, so the copy, the heading and the key caption below all use the new setting.
    // The texts come from the hidden columns, and the cursor and the condition are left alone.
    bOutline = !bOutline;
    for (TssStringGrid* g : {grdTei, grdSaku})
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetCells(colName, r, g->Cells(bOutline ? colOtln : colCstm, r));
    SetHeadings();
    const bool si = QBFixedText(LK_APIPDT.Menu) == QLatin1String("SI");
    SetFunctionButton(7, bOutline ? (si ? 5620 : 5619) : 3669);
}

// Moves the grid cursor for the slip window's previous and next keys. When there is no further
// slip it answers false and leaves the cursor, Id and Kind unchanged.
bool TFMQBCFTEISAKU::StepRow(TssStringGrid* Grid, int Dir, QString& Id, int& Kind)
{
    const bool tei = Grid == grdTei;
    const QList<TTeiSaku_Rec> empty;
    const QList<TTeiSaku_Rec>& list =
        !DMQBSTTeiSaku ? empty : (tei ? DMQBSTTeiSaku->TeiList : DMQBSTTeiSaku->SakuList);
    int r = Grid->Row() + Dir;
    // Steps over a blank entry between slips on the correction tab: going forward from row 3 with
    // a blank row 4, r becomes 4 and then 5. The range check comes afterwards, since this second
    // step can leave the list.
    if (tei && r >= 1 && r <= list.size() && list.at(r - 1).DispKbn == 0)
        r += Dir;
    if (r < 1 || r > list.size())
        return false;
    Grid->SetRow(r);
    Id = list.at(r - 1).DENPYO_ID;
    Kind = list.at(r - 1).KND_DENPYO_INP;
    return true;
}

void TFMQBCFTEISAKU::OpenSlip()
{
    TssStringGrid* g = ActiveGrid();
    const int r = g->Row();
    // An empty mark cell means the row has no slip to open, as with a blank entry or the one row
    // of an empty history.
    if (r < 1 || r >= g->RowCount() || g->Cells(colMark, r).isEmpty() || !OpenSlipForm)
        return;
    const QString menu = MenuString();
    const bool ownMenu = menu == QLatin1String("E1_3") || menu == QLatin1String("E2_3");
    // The condition covers both parts before the question mark: the deletion tab gives 0, and so
    // do the menus E1_3 and E2_3. The value 2 remains for the correction tab under other menus,
    // and OpenSlipForm passes it on to the slip window.
    const int print = !IsTeiTab() || ownMenu ? 0 : 2;
    OpenSlipForm(g->Cells(colId, r), g->Cells(colKnd, r).toInt(), print);
}

void TFMQBCFTEISAKU::ExportList()
{
    if (!CanOutputMenu(MenuString()))
        return;
    // Writes the grid of the active tab; the other history needs its own export.
    ExportGridText(ActiveGrid(), MenuString(), true, true);
}

void TFMQBCFTEISAKU::PrintList(bool Preview)
{
    if (!CanOutputMenu(MenuString()) || !PrintOut)
        return;
    // The answered word is not used, as nothing has to be marked after printing a history.
    PrintOut(Preview, IsTeiTab() ? QStringLiteral("TEI") : QStringLiteral("SAKU"));
    if (isVisible())
        ActiveGrid()->SetFocus();
}

void TFMQBCFTEISAKU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    // The period list keeps its own arrow and page keys, so neither Enter nor the navigation below
    // is taken while the focus is in it or in one of its children.
    const bool inList = focus == cmbProcYM || (focus && cmbProcYM->isAncestorOf(focus));
    const bool inGrid = focus == grdTei || focus == grdSaku;
    if (Shift.Empty() && !inList) {
        if (Key == VK_RETURN && inGrid) {
            Key = 0;
            OpenSlip();
            return;
        }
        // The navigation keys move the cursor of the active tab's grid
        // wherever the focus stands outside the period list.
        if (!inGrid && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                        Key == VK_DOWN)) {
            TssStringGrid* g = ActiveGrid();
            // At least one row per page, so the page keys move even when no full row is visible.
            const int page = std::max(1, g->VisibleRowCount());
            const int last = g->RowCount() - 1;
            int r = g->Row();
            // The test above admits only six keys, so the default branch is the down key.
            switch (Key) {
            case VK_PRIOR: r -= page; break;
            case VK_NEXT: r += page; break;
            case VK_HOME: r = 1; break;
            case VK_END: r = last; break;
            case VK_UP: --r; break;
            default: ++r; break;
            }
            // Keeps the cursor between the first body row and the last row: from row 8 of a grid
            // whose last row is 9, a page of 20 gives 28 and ends at 9. The inner max keeps the
            // upper limit from falling below the lower one, which std::clamp requires.
            g->SetRow(std::clamp(r, 1, std::max(1, last)));
            Key = 0;
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Reads again with the condition as it stands; the period list and the chosen tab are not changed.
void TFMQBCFTEISAKU::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ReadHistory();
    if (isVisible())
        ActiveGrid()->SetFocus();
}
