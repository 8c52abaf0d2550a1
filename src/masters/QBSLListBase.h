#pragma once
// TFMQBSLListBase: what the partner and goods selection lists do alike. The
// kana-row tab strip, the row-number column at the left and the list grids
// (each with its remembered column order and sort), the code field with
// its keys (a row of the visible page, else a code the list looks up),
// single choice and multiple choice with its limit, paging, sorting by a
// column title, the search conditions of tab "検", the review of the chosen
// codes, closing with the result key, and the layout the user leaves.
//
// A list adds its grids with AddListGrid and supplies its rows, their
// cells, what a typed text means and the screens it opens (the virtual
// members below).
#include "masters/QBSLListParts.h"
#include "shell/TFMWGPR_091.h"

#include <QList>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;
class TFDQuery;

class TFMWGPR_001;

// What every list form with list grids and a row-number column beside them
// does alike, whatever form it stands on (the selection lists below, the
// small code lists of the masters): the grids' and the row-number column's
// mouse events, the current row and the rows of the page, paging, the
// moving keys and Enter of the number field, a typed row number or code,
// the chosen rows drawn white on blue, and the sort and layout a grid
// keeps in QB2.INI.
class TQBListGridHandling {
public:
    virtual ~TQBListGridHandling() = default;

    // Multiple choice: a click on a row chooses it, a double click nothing.
    bool MultiMode = false;
    // The row numbers of the visible page, left of the grids.
    TssStringGrid* sgrGyo = nullptr;

    // Rows of the visible page (the row numbers 1..n).
    int PageRows() const;
    // Makes data row Row (1-based) current, as a click would.
    void MoveCurrentForTest(int Row) { MoveCurrent(Row); }

protected:
    explicit TQBListGridHandling(TFMWGPR_001* Form) : FForm(Form) {}

    // The sort and the column order and widths of one grid, kept under
    // Section ("<class>/<grid>").
    struct TListLayout {
        QString Section;
        QStringList Fields;
        QList<int>* Order = nullptr;
        QString* Sort = nullptr;
        bool* Ascending = nullptr;
        QString DefaultSort;
        // A remembered sort field that is none of Fields reads as DefaultSort.
        void Load(TssStringGrid* Grid) const;
        void Save(TssStringGrid* Grid) const;
    };

    // ---- what the list supplies ----
    virtual TssStringGrid* CurrentGrid() const = 0;
    virtual int RowCount() const = 0;
    // Where each column of Grid stands now.
    virtual QList<int>& OrderOf(const TssStringGrid* Grid) = 0;
    // Writes data row Index (0-based) into row Index + 1 of CurrentGrid().
    virtual void ShowRow(int Index) = 0;
    // Whether data row Index is among the chosen ones (multiple choice).
    virtual bool IsChosen(int Index) const = 0;
    // Chooses (or, in multiple choice, marks) data row Index (0-based).
    virtual void ChooseRow(int Index) = 0;
    // The current row's number on the page into the number field.
    virtual void ShowRowNumber() = 0;
    // A single click on the row-number column.
    virtual void RowNumbersClicked() { ShowRowNumber(); }
    // Sorts by the field Col (its place among the grid's fields).
    virtual void SortByColumn(int Col) = 0;
    // The Enter of the number field.
    virtual void EnterCode() = 0;
    // A typed text that stands for a row number of the page, else 0.
    virtual int TypedRowNumber(const QString& Text) const = 0;
    // The row a typed text stands for; -1 when none.
    virtual int IndexOfTyped(QString& Text) = 0;
    // Grid's columns were moved (the cells follow; titles stay).
    virtual void ColumnsMoved(TssStringGrid* /*Grid*/) {}
    // The user's drag of a column of Grid ended on another place.
    virtual void ColumnDragged(TssStringGrid* /*Grid*/) {}
    // A click, a page key or a moving key took the current row.
    virtual void CurrentRowTaken() {}
    // The wheel moved the current row.
    virtual void WheelMoved() {}

    // ---- the pieces a list builds on ----
    // The row-number column sgrGyo, with its clicks.
    void MakeRowNumbers();
    // A list grid: title row, row selection, sizable and movable columns,
    // and its mouse events.
    void MakeListGrid(TssStringGrid* Grid);
    // Every row into the current grid, the chosen ones marked, and the row
    // numbers.
    void ShowRows();
    void MoveCurrent(int Row);
    // The current data row, -1 when none.
    int CurrentIndex() const;
    // F2, F3: a page up (VK_PRIOR) or down (VK_NEXT).
    void TurnPage(Word Key);
    // The keys of the number field that move the current row
    // (QBSLList::MoveByKey); true when Key was one.
    bool MoveByListKey(Word& Key, bool& Highlighted);
    // Enter: EnterCode; true when Key was Enter (then 0).
    bool EnterByKey(char16_t& Key);
    // A typed text: a row number of the page, else the row the list finds
    // for it, else the current row's number again.
    void ChooseTyped(QString Text);

    TFMWGPR_001* FForm;
    // True while the program itself moves the current row.
    bool FMoving = false;
    // Whether the last title press moved a column.
    bool FColumnDragged = false;
};

class TFMQBSLListBase : public TFMWGPR_091, public TQBListGridHandling {
    Q_OBJECT

public:
    bool LK_IsDspF10 = false;

    // ---- controls ----
    TssTabControl* ListTab = nullptr;
    TssButton* btnAllSelect = nullptr;
    TssButton* btnAllClear = nullptr;

    // ---- state ----
    bool FIsRC = false;
    bool FDouble = false;
    QBSLList::TSelection Sel;
    Word RetKey = 0;
    QString FMenuID;
    bool FIsCanUpdate = false;
    // The sort of the first grid (a list with more grids keeps theirs).
    QString SortName;
    bool SortFlg = true;
    bool IsHantenFlg = true;
    bool firstflg = true;
    bool FIsAP = false;
    int AP_Tab = 0; // the logical tab: 0 "全" .. 13 "検" (14 "履歴")
    QString KND_ITIRAN_ENTER;
    int KND_ITIRAN_SELECT = 0;
    // Whether the last title press moved a column.
    bool FColumnDragged = false;

    // Reads the user's list settings and the rows of the current tab, shows
    // them and positions on the code kept (the first activation, and after
    // every change).
    void LoadRows();
    // The Enter of the code field.
    void EnterCode() override;
    // Chooses the data row Index (0-based).
    void ChooseRow(int Index) override;
    void SelectAllRows();
    void ClearSelection();
    // F6 / a tab click: the tab Index, no code kept, reload.
    void ChangeTab(int Index);
    // A click on a column title: sort by it, the same field again reverses.
    void SortByColumn(int Col) override;
    // F8: the search conditions, then tab "検".
    void OpenConditionSearch();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    // TabSlots: how many tabs the strip is laid out for.
    TFMQBSLListBase(TComponent* AOwner, const QString& TabName, int TabSlots);

    // A list grid with one column a field; its column order, widths and
    // sort (default DefaultSort) are kept under Section ("<class>/<grid>").
    TssStringGrid* AddListGrid(const QString& Name, const QStringList& Fields, const QList<int>& Widths,
                               const QString& Section, QList<int>& Order, QString& Sort, bool& Ascending,
                               const QString& DefaultSort);
    QList<int>& OrderOf(const TssStringGrid* Grid) override;

    // ---- what each list supplies ----
    // The grid the current tab shows (the first one unless a list says).
    TssStringGrid* CurrentGrid() const override;
    // Reads the rows of the current tab, conditions and sort; false when
    // it has shown other rows itself (a tab changed meanwhile).
    virtual bool ReadCurrentRows() = 0;
    // The code a multiple choice keeps of row Index.
    virtual QString RowKey(int Index) const = 0;
    // The titles (and alignments) of Grid at its columns' current places.
    virtual void ShowColumnTitles(TssStringGrid* Grid) = 0;
    // Keeps the code of row Index as the one to position on; none for -1.
    virtual void KeepCode(int Index) = 0;
    // The row of the code kept; 0 when none.
    virtual int KeptIndex() const = 0;
    // IndexOfTyped: the row whose code Text is (a list may rewrite Text and
    // the field the way it completes codes).
    // The tab Index may be, and its place in the strip.
    virtual int ClampTab(int Index) const;
    virtual int StripIndexOf(int Tab) const;
    // The strip and the tab shown first (FormShow).
    virtual void ShowTabs();
    // The list's own buttons as the list is shown.
    virtual void ShowOwnButtons(bool Peer, bool EBook) = 0;
    virtual bool OffersConditionSearch() const = 0;
    // The search-condition dialog; true when the conditions were changed
    // (then they and the sort field are taken).
    virtual bool TakeConditions() = 0;
    // Whether "選択取消" is offered, and its dialog over the chosen codes.
    virtual bool OffersReview() const { return true; }
    virtual Word ReviewList(QStringList& Codes) = 0;
    virtual bool OffersFullMenu() const { return LK_IsDspF10; }
    // Whether a single choice may end without one ("選択中止": F7, Esc).
    virtual bool OffersStop() const { return true; }
    // Whether Esc ends the list (with 0, as closing the window does).
    virtual bool OffersEscape() const { return MultiMode || OffersStop(); }
    // Whether the rows may be written out ("ﾌｧｲﾙ切出").
    virtual bool OffersExport() const;
    // The stop message of "全選択" at the limit.
    virtual int SelectAllStopError() const { return SelectAllStopErrorNo; }
    // The message of "全選択" started with the selection already full.
    virtual int SelectAllFullError() const { return LimitErrorNo; }
    // The height of the strip under the grid that holds "全選択"/"全解除".
    virtual int BottomPanelHeight() const;
    // Reads the login user's list settings (a list may read more).
    virtual void ReadListSettings();
    // After the rows are shown and positioned.
    virtual void RowsShown() {}

    // ---- shared helpers for the lists ----
    // The statements bind every value: :P0, :P1 ... in the order of Params
    // (cleared first).
    using TBindFunc = QBSLList::TBindFunc;
    static TBindFunc ParamBinder(QVariantList& Params);
    // Opens Query on the company database: Sql with the values of Params.
    static void OpenListQuery(TFDQuery& Query, const QString& Sql, const QVariantList& Params);
    // The selection mode and codes, the kind of run and the menu's rights
    // before a modal run; on 13 CodeList holds the chosen codes.
    Word RunList(bool Multi, bool IsRC, TStringList* CodeList, bool IsDouble, const QString& MenuId);
    // A remembered tab (1-based, up to Tabs; 0 none) or conditions.
    void TakeRememberedTab(int ApTab, bool HasCondition, int Tabs);
    // What a caller keeps: the tab (1-based) and, on tab "検", the
    // conditions Cond.
    template <class TRec>
    TRec RememberedRecord(const TRec& Cond) const
    {
        TRec r = AP_Tab == QBSLList::kTabSearch ? Cond : TRec();
        r.AP_TAB = AP_Tab + 1;
        return r;
    }
    bool IsChosen(int Index) const override { return Sel.Contains(RowKey(Index)); }
    void CurrentRowTaken() override { SetHighlight(true); }
    // The sort field of new search conditions: the field of the first
    // condition set (in the order given), else Default.
    static QString FirstConditionField(std::initializer_list<std::pair<bool, const char*>> Conditions,
                                       const char* Default);
    // Shows AP_Tab in the strip without taking it for a click.
    void ShowTabIndex();
    // The strip's tabs, AP_Tab shown.
    void SetTabCaptions(const QStringList& Captions);
    void SetButton(TssButton* Button, const QString& Caption, bool Offered);
    // What the number field takes as typed: up to Length half-width
    // characters, digits alone when Digits.
    void LimitNumberField(int Length, bool Digits);
    void CloseWith(Word Key);
    void ReviewChosen();
    void ShowRowNumber() override;
    // Only the focus goes to the number field: what was typed there stays.
    void RowNumbersClicked() override;
    // IsHantenFlg, and the grids drawn to match.
    void SetHighlight(bool On);
    // The error numbers of the selection limit: a click, and "全選択".
    int LimitErrorNo = 598;
    int SelectAllStopErrorNo = 597;
    // Whether a choice the limit refused leaves the typed number in its
    // box (the supplier list), where the other lists clear it after every
    // choice.
    bool KeepsNumberTheLimitRefused = false;

private:
    struct TListGrid {
        TssStringGrid* Grid = nullptr;
        TListLayout Layout;
    };
    const TListGrid* GridOf(const TssStringGrid* Grid) const;
    std::vector<TListGrid> FGrids;
    int FTabSlots;
    bool FChangingTab = false;
};
