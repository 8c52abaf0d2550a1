#pragma once
// TQBLogPeriodPanel: the period of a log search ("検索期間"): a start and an
// end date (western year, blank allowed) each with hours, minutes and
// seconds, and the rules for leaving them. The staff log's pattern frame
// and the administrator log's condition dialog both show it.
#include "platform/vcl/ExtCtrls.h"

class TaaInputDate;
class TssEdit;

using TDateTime = double;

class TQBLogPeriodPanel : public TPanel {
public:
    TQBLogPeriodPanel(TComponent* AOwner, QWidget* AParent);

    TaaInputDate* idStart = nullptr; // shown yyyy/mm/dd
    TaaInputDate* idEnd = nullptr;
    TPanel* pnlStartTime = nullptr;
    TssEdit* edtStartH = nullptr;
    TssEdit* edtStartM = nullptr;
    TssEdit* edtStartS = nullptr;
    TPanel* pnlEndTime = nullptr;
    TssEdit* edtEndH = nullptr;
    TssEdit* edtEndM = nullptr;
    TssEdit* edtEndS = nullptr;

    // Shows the two ends (0: blank).
    void ShowPeriod(TDateTime Start, TDateTime End);
    // One end as entered; False for a date not valid or before 1900 (an
    // empty date reads as 0).
    bool ReadSide(bool IsEnd, TDateTime& Out) const;
    // Both dates valid and at least one entered; empty times are completed
    // (start 00:00:00, end 23:59:59); a partly filled time sends the focus
    // to its first empty edit and still passes (its empty parts read as 0).
    // False leaves the focus on the date at fault.
    bool InputCheck();
    // The time rule of one end; false when the focus was sent to an empty
    // edit of a partly filled time.
    bool CompleteTime(bool IsEnd);

    // ---- handlers ----
    // A date whose year is before 1900 is not left.
    void InputDateExit(TObject* Sender);
    void pnlTimeExit(TObject* Sender);
};
