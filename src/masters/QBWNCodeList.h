#pragma once
// TFMQBWNCodeList: what the small code lists of the masters share (staff,
// departments, customer categories, goods groups, warehouses). Each list
// shows the entries of one table, the row numbers of the visible lines at
// its left and the number field at the right end of the guide line: a
// number of a visible line chooses that line, any other number is taken as
// a code. A click on a column title sorts by it (again: the other
// direction); the column widths and order and the sort are remembered in
// QB2.INI under "<class>/<grid>". The grid, the row numbers, the keys and
// the layout work as those of the selection lists (TQBListGridHandling).
//
// F5 "新規登録" opens the master screen of the list's table; that screen
// belongs to another part of the program and is reached through
// QBCodeListNewEntryHooks(), keyed by the list's class name. Without a hook
// F5 is not offered.
#include "masters/QBSLListBase.h"
#include "shell/TFMWGPR_121.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class TssStringGrid;
class TFDQuery;
class TFMQBWNCodeList;

// Opens the master screen for a new entry (mode 0); Code comes back as the
// code of the entry created, 0 when none. The answer is the screen's.
using TQBCodeListNewFunc = std::function<Word(TFMQBWNCodeList* List, int& Code)>;
QHash<QString, TQBCodeListNewFunc>& QBCodeListNewEntryHooks();

class TFMQBWNCodeList : public TFMWGPR_121, public TQBListGridHandling {
    Q_OBJECT

public:
    struct TColumn {
        QString Field; // the field the column shows and sorts by
        QString Title;
        int Width = 80;
        bool Right = false;
    };
    struct TRow {
        int Code = 0;
        QStringList Cells;
    };

    // ClassName: the list's class ("TFMQBSLTANT"); GridName: its grid
    // ("dbgTant"), which names the QB2.INI section with the class.
    TFMQBWNCodeList(TComponent* AOwner, const QString& ClassName, const QString& GridName);
    ~TFMQBWNCodeList() override;

    TssStringGrid* dbgList = nullptr;

    std::vector<TRow> Rows;
    int FCode = 0;
    // Whether the rows are shown positioned on FCode (0 is a code too),
    // else on the first entry.
    bool FOnCode = true;
    Word RetKey = 0;
    QString SortName;
    bool SortFlg = true;
    // Multiple selection (MultiMode): the marked codes as texts.
    QStringList SelList;
    QList<int> ColumnOrder;

    // The section of QB2.INI: "<class>/<grid>".
    QString LayoutSection() const;
    // Rebuilds and runs the query, keeps the list positioned on FCode.
    void LoadRows();
    // The code of the current line, 0 when none.
    int CurrentCode() const;
    // Enter or F4 with the number field's text.
    void EnterCode() override;
    // Chooses (or, in multiple selection, marks) the entry of data row
    // Index (0-based).
    void ChooseRow(int Index) override;
    // Sorts by column Col of Columns() (a click on its title).
    void SortByColumn(int Col) override;
    // F5: the master screen for a new entry.
    void NewEntry();
    // Whether F5 is offered.
    bool CanOfferNew() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    // ---- what each member says ----
    virtual QString ListCaption() const = 0;
    virtual QList<TColumn> Columns() const = 0;
    virtual QString CodeField() const = 0;
    virtual int CodeDigits() const = 0;
    // The statement without ORDER BY; every value bound (":P0", ":P1" ... in
    // the order of Params).
    virtual QString BuildSelect(QVariantList& Params) const = 0;
    // The SQL expressions that order the rows for a sort field, the last
    // one being the code (every one gets the sort direction).
    virtual QStringList SortKeys(const QString& Field) const;
    // The alias of the list's table in BuildSelect, which qualifies the
    // sort columns.
    virtual QString Alias() const { return QString(); }
    // The list's own menu id, for the right of F5 (the sibling variant's id
    // in the variant programs).
    virtual QString OwnMenuId() const = 0;
    // A typed number that is never taken as a code.
    virtual bool RefusesTypedCode(int) const { return false; }
    // The shared-master system's own new-entry dialog (staff, departments):
    // true when it was used, Code then the code of the new entry.
    virtual bool NewEntryByMRL(int& /*Code*/) { return false; }
    virtual bool NewEntryPossibleByMRL() const { return false; }
    // The cell text of a field of the query's current row.
    virtual QString CellText(const TColumn& Column, TFDQuery& Query) const;
    // Called before the rows are read (the category list reads its caption).
    virtual void BeforeLoad() {}
    // The extra keys of a member (F6, F8 of the warehouse list); true when
    // the key was taken.
    virtual bool MemberKey(Word /*Key*/) { return false; }
    // The top of the grid (below a member's own controls).
    virtual int GridTop() const;
    virtual void SetKeys();

    // Binds a value: ":P<n>".
    static QString Bind(QVariantList& Params, const QVariant& Value);
    void SetKey(int No, const QString& Caption, bool Offered);
    void CloseWith(Word Key);
    void ShowRowNumber() override;
    void SetTitles();
    // The sort and layout kept in QB2.INI.
    TListLayout ListLayout();

    // ---- the grid's questions, answered for codes ----
    TssStringGrid* CurrentGrid() const override { return dbgList; }
    int RowCount() const override { return int(Rows.size()); }
    QList<int>& OrderOf(const TssStringGrid*) override { return ColumnOrder; }
    void ShowRow(int Index) override;
    bool IsChosen(int Index) const override { return SelList.contains(QString::number(Rows[std::size_t(Index)].Code)); }
    // A number; a line on the screen, else a code.
    int TypedRowNumber(const QString& Text) const override;
    int IndexOfTyped(QString& Text) override;
    // The number follows the wheel at once.
    void WheelMoved() override { ShowRowNumber(); }

    QString FClassName;
    QString FGridName;
    bool FLoaded = false;
};
