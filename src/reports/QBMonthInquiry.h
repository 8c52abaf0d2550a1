#pragma once
// What the month inquiries of the reports share: the header strip with
// the month list between the month keys, paging a grid with F2 and F3, the
// keys' arrows and the tool bar of conditions, export, preview and print.
#include "platform/vcl/Classes.h"
#include "report/QBReportConds.h" // the month list steps

#include <QStringList>
#include <functional>
#include <memory>

class TFMWGPR_011;
class TPanel;
class TssComboBox;
class TssStringGrid;
class QWidget;

// The header strip below the tool bar: title, staff code and staff name
// panels and the month list between F11 "＜" and F12 "＞". Chosen runs when
// a month is picked from the list, Step(-1 or 1) on the month keys.
struct TMonthHeader {
    TPanel* Header = nullptr;
    TPanel* Title = nullptr;
    TPanel* Code = nullptr;
    TPanel* Tanto = nullptr;
    TssComboBox* Kikan = nullptr;
};
TMonthHeader MakeMonthHeader(TFMWGPR_011* Form, std::function<void()> Chosen, std::function<void(int)> Step);

// One screen of rows up (Dir -1, F2) or down (Dir 1, F3), as the grid's
// Page Up and Page Down: its cursor row goes along, never past the first
// or last row.
void PageGridRows(TssStringGrid* Grid, int Dir);

// The function keys of a month inquiry: F2/F3 paging, F4, F5 with the
// message F5Msg (0: no F5), F8 the month list and F10; the month keys keep
// their arrows (clearing the keys blanks them) and are enabled.
void SetMonthInquiryKeys(TFMWGPR_011* Form, int F5Msg);

// The tool bar of a report inquiry: conditions, and export, preview and
// print when OutputMenu (empty: the form's menu) may output; SwitchMsg,
// when not 0, the message of button 1 (a view switch).
void SetReportToolBar(TFMWGPR_011* Form, int SwitchMsg = 0, const QString& OutputMenu = QString());

// The header's title " Title（Order）" and, in staff mode, the staff code
// and one blank and the staff name. A code that names no staff member shows
// the blank alone, or, with KeepNameWhenMissing, leaves the name panel as it
// was.
void ShowHeaderTitle(TPanel* Title, TPanel* Code, TPanel* Tanto, const QString& Text, const QString& Order,
                     bool TantoMode, int TantoCd, bool KeepNameWhenMissing);

// The processing months FirstIdx..LastIdx as the month lists show them
// (empty without the month module).
QStringList ProcMonthItems(int FirstIdx, int LastIdx);
// The schedules' month list: from two months before the open month to the
// month after it, the month of the work date chosen (else the first, or
// with OpenMonthOutside the open month). FirstIdx takes the index of the
// first month; false, the list untouched, without the month module.
bool FillScheduleMonths(TssComboBox* Box, int& FirstIdx, bool OpenMonthOutside = false);

// Enter on a row of Grid runs Choose (and goes no further); the Enter
// character is swallowed.
void WireChooseKeys(TssStringGrid* Grid, std::function<void()> Choose);

// The navigation keys of a month inquiry whose focus is elsewhere: on the
// month list its own keys, else Page Up/Down, Home and End move the row of
// Grid. True when the key was used.
bool MonthInquiryNavKey(TssComboBox* Kikan, TssStringGrid* Grid, QWidget* Focus, Word& Key, TShiftState Shift);

// Print runs the report; with Preview between the start and the end of the
// preview, which is ended also when the report throws.
void PrintWithPreview(bool Preview, const std::function<void()>& Print);

// The condition dialog TDialog of an inquiry (or the test's Replace, when
// set) on a copy of Rec; true, Rec taken over, after OK.
template <class TDialog, class TForm, class TRec, class TReplace>
bool AskReportConditions(TForm* Form, int Mode, TRec& Rec, const TReplace& Replace)
{
    TRec r = Rec;
    Word key = 0;
    if (Replace) {
        key = Replace(Form, r);
    } else {
        std::unique_ptr<TDialog> d(new TDialog(Form));
        d->SetMenuString(Form->MenuString());
        key = d->Execute(Mode, r, false);
    }
    if (key != 13)
        return false;
    Rec = r;
    return true;
}
