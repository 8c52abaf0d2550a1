/*
 * Gives list screens their common behaviour in two layers: TQBListGridHandling works the grid, its
 * row numbers, keys and mouse, and TFMQBSLListBase adds tabs, queries, sorting and single or
 * multiple choice. RunList sets the mode and shows the form; FormShow restores layouts and
 * buttons, and FormActivate calls LoadRows, which has ReadCurrentRows fetch the data and ShowRows
 * draw it. Clicks and typed numbers meet in ChooseRow, which closes with 13 in single mode and
 * toggles the row in Sel in multiple mode. FMoving marks moves made by the program, so that the
 * grid's handlers do not take them for the user's.
 */
#include "masters/QBSLListBase.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

using namespace QBSLList;

namespace {

// Refuses a typed or pasted text longer than Length or with a character
// outside the field's kind; the program's own texts are not checked.
class THalfWidthValidator : public QValidator {
public:
    THalfWidthValidator(int Length, bool Digits, QObject* Parent) : QValidator(Parent), FLength(Length), FDigits(Digits)
    {
    }
    // Answers Invalid or Acceptable and no state between, so a refused character does not enter
    // the field. With Length 4 and Digits, "1234" passes while "12345" and "12a" are refused; an
    // empty text passes.
    State validate(QString& Input, int& /*Pos*/) const override
    {
        if (Input.size() > FLength)
            return Invalid;
        for (const QChar c : Input)
            if (FDigits ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) : !IsHankakuChar(c))
                return Invalid;
        return Acceptable;
    }

private:
    int FLength;
    bool FDigits;
};

} // namespace

TFMQBSLListBase::TFMQBSLListBase(TComponent* AOwner, const QString& TabName, int TabSlots)
    : TFMWGPR_091(AOwner), TQBListGridHandling(this), FTabSlots(TabSlots)
{
    SetClientSize(1008, 640);

    ListTab = new TssTabControl(this, this);
    ListTab->SetName(TabName);
    ListTab->SetTabWidth(45);
    // ChangeTab itself sets the tab index, so without the flag a change made by the program would
    // come back here and load the rows again.
    ListTab->OnChange = [this](TObject*) {
        if (!FChangingTab)
            ChangeTab(ListTab->TabIndex());
    };

    // Has to come before AddListGrid, which puts the first grid behind sgrGyo in the focus order.
    MakeRowNumbers();
    sgrGyo->SetColAlignment(0, TAlignment::taCenter);
    // The numbers never scroll: one column as wide as the box.
    sgrGyo->SetScrollBars(TScrollStyle::ssNone);

    btnAllSelect = new TssButton(this, this);
    btnAllSelect->SetName(QStringLiteral("btnAllSelect"));
    btnAllSelect->SetCaption(QStringLiteral("全選択"));
    btnAllSelect->OnClick = [this](TObject*) { SelectAllRows(); };
    btnAllClear = new TssButton(this, this);
    btnAllClear->SetName(QStringLiteral("btnAllClear"));
    btnAllClear->SetCaption(QStringLiteral("全解除"));
    btnAllClear->OnClick = [this](TObject*) { ClearSelection(); };

    btnF2->OnClick = [this](TObject*) { TurnPage(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { TurnPage(VK_NEXT); };
    // In multiple mode F4 accepts the selection as it stands. In single mode it takes the typed
    // row, and with an empty field it ends like a stop, with 115.
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            CloseWith(13);
        else if (!edtNo->Text().trimmed().isEmpty())
            EnterCode();
        else
            CloseWith(115);
    };
    btnF6->OnClick = [this](TObject*) {
        // Wraps round: on the last of 5 tabs next is 5, which is not below the count, so the first
        // tab follows.
        const int next = StripIndexOf(AP_Tab) + 1;
        ChangeTab(next >= ListTab->TabCount() ? 0 : next);
    };
    btnF7->OnClick = [this](TObject*) {
        if (!MultiMode)
            CloseWith(115);
        else
            ReviewChosen();
    };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb5->OnClick = [this](TObject*) { ExportGridRowsDBText(CurrentGrid(), RowCount(), MenuString(), true); };

    // Sel holds the selection without knowing the form; messages and questions reach the user
    // through these two callbacks.
    Sel.OnLimit = [](int ErrorNo) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, ErrorNo);
    };
    Sel.OnAskAgain = [] {
        return ConfirmMessage(QStringLiteral("すでに選択済みですが、再度選択しますか？"), {dbkYes, dbkNo}, dbkYes)
               == dmrYes;
    };
}

TssStringGrid* TFMQBSLListBase::AddListGrid(const QString& Name, const QStringList& Fields, const QList<int>& Widths,
                                            const QString& Section, QList<int>& Order, QString& Sort,
                                            bool& Ascending, const QString& DefaultSort)
{
    // The position of a name in Fields is the field index used for widths, titles and sorting.
    // Order, Sort and Ascending belong to the caller and are kept by address, so they must live as
    // long as the form uses the grid.
    auto* g = new TssStringGrid(this, this);
    g->SetName(Name);
    g->SetColCount(int(Fields.size()));
    MakeListGrid(g);
    Order.clear();
    for (int c = 0; c < Fields.size(); ++c) {
        Order << c;
        // A field without a width of its own gets 80 pixels.
        g->SetColWidths(c, Widths.value(c, 80));
        g->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    // In the focus order the grids follow the row numbers, before the
    // selection buttons.
    QWidget::setTabOrder(FGrids.empty() ? static_cast<QWidget*>(sgrGyo) : FGrids.back().Grid, g);
    Sort = DefaultSort;
    FGrids.push_back({g, {Section, Fields, &Order, &Sort, &Ascending, DefaultSort}});
    return g;
}

const TFMQBSLListBase::TListGrid* TFMQBSLListBase::GridOf(const TssStringGrid* Grid) const
{
    // An unknown grid falls back to the first one. The result is null only while no grid has been
    // added, and OrderOf and SortByColumn use it unchecked, so a list needs at least one grid
    // before they run.
    for (const TListGrid& g : FGrids)
        if (g.Grid == Grid)
            return &g;
    return FGrids.empty() ? nullptr : &FGrids.front();
}

QList<int>& TFMQBSLListBase::OrderOf(const TssStringGrid* Grid)
{
    return *GridOf(Grid)->Layout.Order;
}

TssStringGrid* TFMQBSLListBase::CurrentGrid() const
{
    return FGrids.empty() ? nullptr : FGrids.front().Grid;
}

// ---- the list grids' handling ------------------------------------------------

void TQBListGridHandling::TListLayout::Load(TssStringGrid* Grid) const
{
    // A saved name counts only if it is still one of Fields; a missing or outdated entry gives
    // DefaultSort. "1" in SortFlg stands for descending, so a missing entry reads as ascending.
    const QString sort = ReadSystemIni(Section, QStringLiteral("SortName"));
    *Sort = Fields.contains(sort) ? sort : DefaultSort;
    *Ascending = ReadSystemIni(Section, QStringLiteral("SortFlg")) != QLatin1String("1");
    // The column order and widths the user left last time.
    LoadGridLayout(Section, Grid, *Order, int(Fields.size()));
}

void TQBListGridHandling::TListLayout::Save(TssStringGrid* Grid) const
{
    WriteSystemIni(Section, QStringLiteral("SortName"), *Sort);
    // The reverse of the test in Load: "0" is ascending, "1" descending. Change both together.
    WriteSystemIni(Section, QStringLiteral("SortFlg"), *Ascending ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(Section, Grid, *Order);
}

void TQBListGridHandling::MakeRowNumbers()
{
    // The form is both owner and parent, so it disposes of the grid.
    sgrGyo = new TssStringGrid(FForm, FForm);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColWidths(0, 30);
    // A double click on a row number chooses the row when it holds one.
    sgrGyo->OnClick = [this](TObject*) { RowNumbersClicked(); };
    sgrGyo->OnDblClick = [this](TObject*) {
        // The header "行" holds no row: only a row number that was hit counts.
        const int n = sgrGyo->CellOfLastPress().Y;
        // Turns the visible line into a data index: with TopRow 21 and the third line hit, 21 - 1
        // + 3 - 1 = 22, which is grid row 23. Lines beyond the rows of the page choose nothing.
        if (n >= 1 && n <= PageRows())
            ChooseRow(CurrentGrid()->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };
}

void TQBListGridHandling::MakeListGrid(TssStringGrid* g)
{
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetOptions(g->Options() << goRowSelect << goColSizing << goColMoving);
    // A moved column keeps its cells; the order follows it, so rows written
    // later land under the same titles, and the move is not taken for a
    // click on a title.
    g->OnColumnMoved = [this, g](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, OrderOf(g));
        FColumnDragged = true;
        ColumnsMoved(g);
    };
    // The event comes before the grid has moved, while ShowRowNumber reads the grid's Row. The
    // queued call runs after the move and so shows the new number. The program's own moves renew
    // the number themselves.
    g->OnSelectCell = [this, g](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1 && ARow != g->Row())
            QMetaObject::invokeMethod(FForm, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    g->OnClick = [this, g](TObject*) {
        if (FMoving)
            return; // a move of the program's own, not the user's click
        CurrentRowTaken();
        // In multiple mode one click already toggles the row; in single mode it only makes the row
        // current, and the double click below chooses.
        if (MultiMode && g->Row() >= 1)
            ChooseRow(g->Row() - 1);
        else
            ShowRowNumber();
    };
    // A click on a column title sorts by that column; the end of a resize
    // by the title's edge is no click.
    g->OnMouseUp = [this, g](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        g->MouseToCell(X, Y, c, r);
        // The flag is read and cleared at each release, so a column drag suppresses the sort for
        // its own release and not for the next click.
        const bool dragged = FColumnDragged;
        FColumnDragged = false;
        if (dragged)
            ColumnDragged(g);
        else if (r == 0 && c >= 0 && !g->LastReleaseEndedSizing())
            SortByColumn(int(OrderOf(g).indexOf(c)));
    };
    g->OnDblClick = [this, g](TObject*) {
        // A double click on a title sorts twice; it chooses nothing.
        if (!MultiMode && g->Row() >= 1 && g->CellOfLastPress().Y >= 1)
            ChooseRow(g->Row() - 1);
    };
    // The wheel moves the current row the way Up and Down do.
    g->OnMouseWheel = [this, g](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        // Only the sign of the delta counts, so one wheel event sends one key press, whatever its
        // size. sendEvent delivers at once and does not take ownership, which is why the event can
        // live on the stack.
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QBSLList::OwnMove(FMoving, [g, &press] { QApplication::sendEvent(g, &press); });
        CurrentRowTaken();
        ShowRowNumber();
        WheelMoved();
        // Keeps the wheel from scrolling the grid a second time.
        Handled = true;
    };
}

void TQBListGridHandling::ShowRows()
{
    TssStringGrid* g = CurrentGrid();
    const int n = RowCount();
    // One title row and at least one data row: 5 rows give 6, and an empty list gives 2.
    g->SetRowCount(std::max(n, 1) + 1);
    // With no rows ShowRow is not called, so the remaining line would still show the old texts.
    for (int c = 0; c < g->ColCount(); ++c)
        g->SetCells(c, 1, QString());
    TFont white = g->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        ShowRow(i);
        const int row = i + 1;
        const bool marked = MultiMode && IsChosen(i);
        // Colour and font are written for unmarked rows too, because the grid rows are reused and
        // would otherwise keep the marks of earlier contents.
        g->SetRowColor(row, marked ? clBlue : clWindow);
        g->SetRowFont(row, marked ? white : g->Font());
    }
    g->update();
    // The row numbers of the page.
    ShowPageNumbers(sgrGyo);
}

int TQBListGridHandling::CurrentIndex() const
{
    // The blank line of an empty list is row 1 too, but index 0 is not below a count of 0, so the
    // answer is -1.
    const int i = CurrentGrid()->Row() - 1;
    return i >= 0 && i < RowCount() ? i : -1;
}

int TQBListGridHandling::PageRows() const
{
    return QBSLList::PageRows(CurrentGrid(), RowCount());
}

void TQBListGridHandling::MoveCurrent(int Row)
{
    QBSLList::MoveCurrent(CurrentGrid(), Row, RowCount(), FMoving);
}

void TQBListGridHandling::TurnPage(Word Key)
{
    TssStringGrid* g = CurrentGrid();
    // The grid does the paging itself when it gets the key. A disabled grid, as in an empty list,
    // gets none, yet the number field is still brought up to date.
    if (g->isEnabled())
        QBSLList::OwnMove(FMoving, [this, g, Key] { FForm->SendKey(g, Key, {}); });
    CurrentRowTaken();
    ShowRowNumber();
}

bool TQBListGridHandling::MoveByListKey(Word& Key, bool& Highlighted)
{
    TssStringGrid* g = CurrentGrid();
    // MoveByKey decides whether the key belongs to the list; the lambda passes it to the grid as a
    // move of the program's own. False tells the caller that nothing was done with the key.
    if (!MoveByKey(Key, Highlighted, [this, g](Word K) {
            if (g->isEnabled())
                QBSLList::OwnMove(FMoving, [this, g, K] { FForm->SendKey(g, K, {}); });
        }))
        return false;
    CurrentRowTaken();
    ShowRowNumber();
    return true;
}

bool TQBListGridHandling::EnterByKey(char16_t& Key)
{
    if (Key != u'\r')
        return false;
    // Marks Enter as used, so that it is not handled again after the choice, which may already
    // have closed the form.
    Key = 0;
    EnterCode();
    return true;
}

void TQBListGridHandling::ChooseTyped(QString Text)
{
    // A row number of the visible page always means the row.
    const int n = TypedRowNumber(Text);
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(CurrentGrid()->TopRow() - 1 + n - 1);
        return;
    }
    // Text is this method's own copy, so IndexOfTyped may change it through its reference. Without
    // a match the current row's number replaces what was typed.
    const int i = IndexOfTyped(Text);
    if (i >= 0)
        ChooseRow(i);
    else
        ShowRowNumber();
}

// ---- entry points ------------------------------------------------------------

Word TFMQBSLListBase::RunList(bool Multi, bool IsRC, TStringList* CodeList, bool IsDouble, const QString& MenuId)
{
    // The mode is set before ShowModal, because FormShow chooses buttons, captions and guide text
    // by it.
    MultiMode = Multi;
    if (Multi) {
        Sel.List.clear();
        // The caller's codes are the starting selection; a null CodeList starts with none.
        for (int i = 0; CodeList && i < CodeList->Count(); ++i)
            Sel.List << CodeList->Strings(i);
        Sel.Double = IsDouble;
    }
    FDouble = Multi && IsDouble;
    FIsRC = IsRC;
    RetKey = 0;
    FMenuID = MenuId;
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    ShowModal();
    // The caller's list is replaced only for 13, so any other way out leaves it as it was.
    if (Multi && RetKey == 13 && CodeList) {
        CodeList->Clear();
        for (const QString& c : Sel.List)
            CodeList->Add(c);
    }
    return RetKey;
}

void TFMQBSLListBase::TakeRememberedTab(int ApTab, bool HasCondition, int Tabs)
{
    // ApTab counts from 1 and AP_Tab from 0, so a remembered 3 becomes 2. Outside 1 to Tabs, a
    // condition leads to the search tab and otherwise the tab for everything is used.
    const bool tab = ApTab >= 1 && ApTab <= Tabs;
    FIsAP = tab || HasCondition;
    if (tab)
        AP_Tab = ApTab - 1;
    else
        AP_Tab = HasCondition ? kTabSearch : kTabAll;
}

// ---- tabs ------------------------------------------------------------------------

int TFMQBSLListBase::ClampTab(int Index) const
{
    return std::clamp(Index, 0, kTabSearch);
}

int TFMQBSLListBase::StripIndexOf(int Tab) const
{
    // The strip may hold fewer tabs than AP_Tab can name, in which case the last one is shown. It
    // must hold at least one, since clamp needs its upper bound not to lie below 0.
    return std::clamp(Tab, 0, ListTab->TabCount() - 1);
}

void TFMQBSLListBase::ShowTabIndex()
{
    FChangingTab = true;
    ListTab->SetTabIndex(StripIndexOf(AP_Tab));
    FChangingTab = false;
}

void TFMQBSLListBase::SetTabCaptions(const QStringList& Captions)
{
    // Clearing and refilling the strip may also change its index, so the flag covers the whole
    // rebuild and the rows are not loaded in between.
    FChangingTab = true;
    ListTab->ClearTabs();
    for (const QString& t : Captions)
        ListTab->AddTab(t);
    ListTab->SetTabIndex(StripIndexOf(AP_Tab));
    FChangingTab = false;
}

void TFMQBSLListBase::ShowTabs()
{
    // Without a remembered tab or condition, a tab left from an earlier showing is dropped.
    if (!FIsAP)
        AP_Tab = kTabAll;
    ShowTabIndex();
}

void TFMQBSLListBase::ChangeTab(int Index)
{
    AP_Tab = ClampTab(Index);
    ShowTabIndex();
    // The current row belongs to the tab being left, so no index is kept. This has to happen
    // before LoadRows, which asks KeptIndex where to stand.
    KeepCode(-1);
    LoadRows();
}

// ---- the rows ------------------------------------------------------------------

TFMQBSLListBase::TBindFunc TFMQBSLListBase::ParamBinder(QVariantList& Params)
{
    Params.clear();
    // Each call stores a value and returns its placeholder: the first gives ":P0", the second
    // ":P1". The function refers to the caller's Params, which must outlive it.
    return [&Params](const QVariant& Value) {
        Params << Value;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
}

void TFMQBSLListBase::OpenListQuery(TFDQuery& Query, const QString& Sql, const QVariantList& Params)
{
    Query.ConnectionName = DMConnectionName();
    Query.SQL->SetText(Sql);
    // The names follow ParamBinder's numbering, so Params must reach this loop in the order in
    // which they were bound.
    for (int i = 0; i < Params.size(); ++i)
        Query.ParamByName(QStringLiteral("P%1").arg(i))->Value = Params.at(i);
    Query.Open();
}

void TFMQBSLListBase::ReadListSettings()
{
    // The login user's list settings; none read as the defaults.
    KND_ITIRAN_ENTER.clear();
    // Set before the query, so a user without a record does not inherit values from an earlier
    // load.
    KND_ITIRAN_SELECT = 0;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->AsString = TLK_EXEINFO.UserID;
    q.Open();
    if (!q.Eof()) {
        KND_ITIRAN_ENTER = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsString;
        KND_ITIRAN_SELECT = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger;
    }
    q.Close();
    Sel.SelectKind = KND_ITIRAN_SELECT;
}

void TFMQBSLListBase::LoadRows()
{
    ReadListSettings();
    // On false the old display stays as it is, and firstflg too, so the next successful load still
    // counts as the first.
    if (!ReadCurrentRows())
        return;

    ShowRows();
    TssStringGrid* g = CurrentGrid();
    const bool any = RowCount() > 0;
    g->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    btnAllSelect->SetEnabled(any);
    btnAllClear->SetEnabled(any);
    // KeptIndex is a data index; the title row shifts it by one.
    if (any)
        MoveCurrent(KeptIndex() + 1);
    RowsShown();
    // With setting "2" the first display has neither highlight nor number. The empty field
    // matters: EnterCode then opens the condition search instead of taking a row.
    if (KND_ITIRAN_ENTER == QLatin1String("2") && firstflg) {
        edtNo->SetText(QString());
        SetHighlight(false);
        if (isVisible())
            edtNo->setFocus();
    } else {
        SetHighlight(true);
        ShowRowNumber();
    }
    firstflg = false;
}

void TFMQBSLListBase::RowNumbersClicked()
{
    // The row numbers are no place to type, so the keyboard goes back to the number field.
    if (isVisible())
        edtNo->setFocus();
}

void TFMQBSLListBase::ShowRowNumber()
{
    if (RowCount() == 0) {
        edtNo->SetText(QString());
        return;
    }
    const TssStringGrid* g = CurrentGrid();
    // The number within the page, not within the list: Row 23 with TopRow 21 shows 3. It is
    // selected, so the next digit typed replaces it.
    edtNo->SetText(QString::number(g->Row() - g->TopRow() + 1));
    edtNo->SelectAll();
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing --------------------------------------------------------------------

void TFMQBSLListBase::EnterCode()
{
    if (!CurrentGrid()->isEnabled())
        return;
    QString text = edtNo->Text().trimmed();
    // An empty field is an answer of its own: it opens the condition search under setting "2",
    // otherwise accepts the selection in multiple mode or stops in single mode.
    if (text.isEmpty()) {
        if (KND_ITIRAN_ENTER == QLatin1String("2"))
            OpenConditionSearch();
        else
            CloseWith(MultiMode ? 13 : 115);
        return;
    }
    ChooseTyped(text);
}

void TFMQBSLListBase::ChooseRow(int Index)
{
    if (Index < 0 || Index >= RowCount())
        return;
    // Moves first, so that a row chosen by number is also the current one, as after a click.
    MoveCurrent(Index + 1);
    if (!MultiMode) {
        // Kept before closing, while the index still refers to the loaded rows.
        KeepCode(Index);
        CloseWith(13);
        return;
    }
    // A second choice unselects under the user's setting as it stands now.
    Sel.SelectKind = KND_ITIRAN_SELECT;
    Sel.Toggle(RowKey(Index), LimitErrorNo);
    // Redraws the rows, since the colours follow Sel and the toggle may have marked or unmarked
    // this one.
    ShowRows();
    // The number goes after a choice, ready for the next one, unless the limit refused it and the
    // list wants it left to be seen.
    if (!(Sel.LimitRefused && KeepsNumberTheLimitRefused))
        edtNo->SetText(QString());
    // A click on the grid, even on the row already current, leaves the
    // keyboard with the number field, so the next row number reaches it.
    if (isVisible())
        edtNo->setFocus();
}

void TFMQBSLListBase::SelectAllRows()
{
    QStringList codes;
    for (int i = 0; i < RowCount(); ++i)
        codes << RowKey(i);
    TssStringGrid* g = CurrentGrid();
    // Holds back painting during the walk, so the grid does not flicker; painting is switched on
    // again below even if the callback has not run.
    g->setUpdatesEnabled(false);
    Sel.SelectAll(codes, SelectAllStopError(), SelectAllFullError(), [this, g] {
        // The limit message stands over a live grid that shows the rows
        // chosen so far marked, not the marks from before the walk.
        g->setUpdatesEnabled(true);
        ShowRows();
    });
    g->setUpdatesEnabled(true);
    // Started with the selection full: the limit message is all it does, so
    // a number typed meanwhile stays.
    if (Sel.LimitRefused)
        return;
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLListBase::ClearSelection()
{
    Sel.List.clear();
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLListBase::LimitNumberField(int Length, bool Digits)
{
    // The number field is the validator's parent and deletes it with itself.
    edtNo->setValidator(new THalfWidthValidator(Length, Digits, edtNo));
}

void TFMQBSLListBase::CloseWith(Word Key)
{
    // Set before Close, because RunList returns RetKey once ShowModal ends.
    RetKey = Key;
    Close();
}

void TFMQBSLListBase::SortByColumn(int Col)
{
    const TListLayout& l = GridOf(CurrentGrid())->Layout;
    // An index outside Fields, such as -1, gives an empty text, and so does a field listed without
    // a name; neither sorts.
    const QString field = l.Fields.value(Col);
    if (field.isEmpty())
        return;
    // The pointers lead to the variables given to AddListGrid, so the list's own query sees the
    // new order when LoadRows runs. The same title again reverses the direction; another starts
    // ascending.
    if (field == *l.Sort) {
        *l.Ascending = !*l.Ascending;
    } else {
        *l.Sort = field;
        *l.Ascending = true;
    }
    // Keeps the current row before the reload, so that it can be found again in the new order.
    KeepCode(CurrentIndex());
    LoadRows();
}

void TFMQBSLListBase::OpenConditionSearch()
{
    // TakeConditions runs only where the search is offered; when it returns false, tab and rows
    // stay as they were.
    if (!OffersConditionSearch() || !TakeConditions())
        return;
    SortFlg = true;
    ChangeTab(kTabSearch);
}

QString TFMQBSLListBase::FirstConditionField(std::initializer_list<std::pair<bool, const char*>> Conditions,
                                             const char* Default)
{
    // The first condition that is set wins: for false "A", true "B", true "C" the result is "B".
    // Default serves when none is set.
    for (const auto& [set, field] : Conditions)
        if (set)
            return QString::fromLatin1(field);
    return QString::fromLatin1(Default);
}

void TFMQBSLListBase::ReviewChosen()
{
    if (!OffersReview())
        return;
    // The review works on a copy that replaces the selection whatever key ended it, so the marks
    // are redrawn in each case. With 115 this list closes as well and hands the selection over as
    // accepted.
    QStringList list = Sel.List;
    const Word result = ReviewList(list);
    Sel.List = list;
    ShowRows();
    if (result == 115)
        CloseWith(13);
}

// ---- form events ----------------------------------------------------------------------

void TFMQBSLListBase::SetButton(TssButton* Button, const QString& Caption, bool Offered)
{
    // A button that is not offered loses its caption as well as its function.
    Button->SetCaption(Offered ? Caption : QString());
    Button->SetEnabled(Offered);
}

bool TFMQBSLListBase::OffersExport() const
{
    return CanOutputMenu(FMenuID);
}

void TFMQBSLListBase::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    ShowTabs();
    // Layouts come before the titles, which have to stand in the restored column order.
    for (const TListGrid& g : FGrids)
        g.Layout.Load(g.Grid);
    for (const TListGrid& g : FGrids)
        ShowColumnTitles(g.Grid);
    btnAllSelect->setVisible(MultiMode);
    btnAllClear->setVisible(MultiMode);
    // A row is a "W" of the grid's face high and 4 pixels more; the row
    // numbers keep step with the rows.
    if (TssStringGrid* g = CurrentGrid()) {
        const int rowH = QFontMetrics(g->font()).height() + 4;
        sgrGyo->SetDefaultRowHeight(rowH);
        for (const TListGrid& l : FGrids)
            l.Grid->SetDefaultRowHeight(rowH);
    }

    ShowOwnButtons(TLK_EXEINFO.PcRole == 1, IsEBookMenu(MenuString()));
    SetButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), OffersExport());
    SetButton(btnF2, QStringLiteral("前頁"), true);
    SetButton(btnF3, QStringLiteral("次頁"), true);
    SetButton(btnF4, QStringLiteral("選択終了"), true);
    SetButton(btnF6, QStringLiteral("タブ切替"), true);
    SetButton(btnF7, MultiMode ? QStringLiteral("選択取消") : QStringLiteral("選択中止"),
              MultiMode ? OffersReview() : OffersStop());
    SetButton(btnF8, QStringLiteral("条件検索"), OffersConditionSearch());
    SetButton(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"), OffersFullMenu());
    DspGuideMessage(MultiMode ? QStringLiteral("行番号で選択してください。(複数選択可)")
                              : QStringLiteral("行番号で選択してください。"));
    // Comes last, because the mode and the row heights set above decide how the space is shared
    // out.
    FormResize(this);
}

void TFMQBSLListBase::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    // The rows are read here and not in FormShow, so each activation of the form reads them again.
    LoadRows();
}

void TFMQBSLListBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Esc closes the list as its window's close does, where the list offers
    // it; it never presses "選択中止" as in the other lists of the base form.
    if (Key == VK_ESCAPE && Shift.Empty()) {
        // Calls the handler of TFMWGPR_001 directly, which leaves out what TFMWGPR_091 does with
        // Esc.
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        if (OffersEscape())
            CloseByEscape(Key, [this](Word RetKey) { CloseWith(RetKey); });
        return;
    }
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    // A key of 0 was used up by the base form.
    if (Key == 0 || !Shift.Empty())
        return;
    // The first Down after a display without highlight only highlights.
    MoveByListKey(Key, IsHantenFlg);
}

void TFMQBSLListBase::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    EnterByKey(Key);
}

void TFMQBSLListBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Saves each grid's layout whatever the closing key, so sorting and widths last even after a
    // stop.
    for (const TListGrid& g : FGrids)
        g.Layout.Save(g.Grid);
    TFMWGPR_091::FormClose(Sender, Action);
}

int TFMQBSLListBase::BottomPanelHeight() const
{
    // Room for the two selection buttons and a margin: a button 24 high gives 40. Single mode
    // hides them and keeps a narrow strip.
    return MultiMode ? int(btnAllSelect->height() * 1.7) : 21;
}

void TFMQBSLListBase::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    // Also called before the derived list has added its grids, when there is nothing to lay out.
    if (FGrids.empty())
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    // 45 is the tab width set in the constructor, so 10 slots need 458 pixels.
    ListTab->SetBounds(8, top + 4, FTabSlots * 45 + 8, 26);
    const int gridTop = top + 32;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 60;
    const int below = BottomPanelHeight();
    // With gridTop 100, bottom 560 and 40 below, the grid gets 416 and the buttons start at 520.
    // The floor of 60 keeps the height positive in a small window.
    const int h = std::max(60, bottom - gridTop - below - 4);
    sgrGyo->SetBounds(8, gridTop, 32, h);
    // The grids lie on top of one another in the same place.
    for (const TListGrid& g : FGrids)
        g.Grid->SetBounds(42, gridTop, width() - 50, h);
    btnAllSelect->SetBounds(42, gridTop + h + 4, 80, btnAllSelect->height());
    btnAllClear->SetBounds(126, gridTop + h + 4, 80, btnAllClear->height());
}

void TFMQBSLListBase::SetHighlight(bool On)
{
    // Kept as well as drawn, because FormKeyDown passes the flag to MoveByListKey to decide
    // whether Down moves or just highlights.
    IsHantenFlg = On;
    for (const TListGrid& g : FGrids)
        ShowHighlight(g.Grid, On);
}
