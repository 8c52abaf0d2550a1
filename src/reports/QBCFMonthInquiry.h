#pragma once
// TFMCFMonthInquiry: the frame the month inquiries of the reports share
// (monthly reports, trend, balance list, schedules, collection management,
// unposted tax, daily reports). It lays out the header strip with the month
// list between ＜ and ＞ (unless the screen picks its period otherwise) and
// wires the keys every one of them answers the same way:
//   F2/F3 a page of rows up/down, F4 closes with 115, F5 the screen's name
//   view, F8 the period, F10 closes with 121, F11/F12 the month before/after;
//   tool buttons 1 the view switch, 2 the conditions, 5 export, 6 preview,
//   7 print; Page Up/Down, Home and End move the row of the grid on show
//   while the focus is elsewhere.
// A screen gives the grid on show and the work behind the keys through the
// virtual hooks below; a hook it leaves alone does nothing.
#include "reports/QBMonthInquiry.h"
#include "shell/TFMWGPR_011.h"

#include <QPoint>
#include <functional>

class TssStringGrid;

class TFMCFMonthInquiry : public TFMWGPR_011 {
    Q_OBJECT

public:
    // ClassName: the screen's class name (its form name without the "T");
    // MonthList: false for a screen that makes its own header.
    TFMCFMonthInquiry(TComponent* AOwner, const QString& ClassName, int ClientHeight, bool MonthList = true);
    ~TFMCFMonthInquiry() override;

    // The key that closed the screen (115 F4, 121 F10, 13 a drill-down),
    // as the screen's Execute set it before.
    Word RetKey = 121;
    Word Return(int LK_Code = 0) const;

    // The explanation of the others row (tests replace it).
    std::function<void(bool IsTokui, bool IsZero, bool IsDspGepo)> OtherNote;

    // The month list of the header (nullptr without one).
    TssComboBox* cbxKikan = nullptr;

    // ---- hooks ----
    // The grid on show (the one the keys page and move in).
    virtual TssStringGrid* VisibleGrid() const = 0;
    // A month picked from the list: the list of that month.
    virtual void MonthChosen() {}
    // F11/F12: the month before (-1) or after (1), then the grid focused.
    virtual void StepMonth(int Delta);
    // F5: the next view of the name column.
    virtual void NameKey() {}
    // F8: the month list opened (a screen with another period overrides).
    virtual void PeriodKey();
    // Tool button 1: the other table.
    virtual void SwitchGrid() {}
    // Tool button 2: the condition dialog; true when taken (the grid then
    // gets the focus).
    virtual bool AskConditions() { return false; }
    // Tool button 5: the grid on show written to a file, if the menu may
    // output (OutputMenu).
    virtual bool ExportList();
    // Tool buttons 6 (preview) and 7 (print).
    virtual void PrintOut(bool /*Preview*/) {}
    // The menu whose output right the tool bar and export ask.
    virtual QString OutputMenu() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    // The header strip (empty without the month list).
    TMonthHeader FHeader;
    // True once F4 or F10 closed the screen (not the close box).
    bool FClosedByKey = false;
    // Enter (the Enter character swallowed) and a double click on Grid run
    // Choose with its current row.
    void WireChooseRow(TssStringGrid* Grid, const std::function<void(int Row)>& Choose);
    // The function keys and the tool bar as the screen stands.
    virtual void SetKeys() {}
    // The other table in place of the one on show: Flip changes what
    // VisibleGrid answers; the table shown keeps its own cursor, the keys
    // follow and the table takes the focus.
    void SwitchTable(const std::function<void()>& Flip);
    // A double click on Grid runs Choose with the cell under the last press.
    void WireDblClickCell(TssStringGrid* Grid, const std::function<void(int Col, int Row)>& Choose);
    // A list grid of the screen: fixed columns and rows, row height,
    // placed below the header, columns that move and size; a moved column
    // moves in Cols (nullptr: none).
    TssStringGrid* MakeListGrid(const QString& Name, int FixedCols, int FixedRows, QList<int>* Cols);

private:
    QPoint FMouse;
    void CloseWith(Word Key);
};
