#pragma once
// TFMQBCFNOHIN "納品書発行履歴の確認" (menu G3_1): the issued delivery notes
// of a period, one row per recorded issue. Enter or a double click shows
// the kept copy of that issue as it was issued; the tool bar previews or
// prints the kept copies of the whole list, exports the rows as text and
// changes the conditions. Reprints never record an issue.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TaaInputDate;
class TDMQBSTNOHIN;
class TssStringGrid;

class TFMQBCFNOHIN : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFNOHIN(TComponent* AOwner = nullptr);
    ~TFMQBCFNOHIN() override;

    // Shows the inquiry without waiting; the conditions dialog opens at the
    // first activation.
    Word Execute(const TLK_APIPDT& LK_APIPDT, TDMQBSTNOHIN* LK_DMSTNOHIN);

    TaaInputDate* aidStYMD = nullptr;
    TaaInputDate* aidEndYMD = nullptr;
    TssStringGrid* dbgSlip = nullptr;

    TLK_APIPDT WK_APIPDT;
    TDMQBSTNOHIN* FDM = nullptr;
    Word FRetKey = 3;

    struct TRow {
        int DENPYO_SEQ = 0;
        int MEISAI_NO = 0;
        int IS_MUKO = 0;
    };
    QList<TRow> Rows;

    // Re-reads the list with the conditions; true when it has rows.
    bool LoadList();
    // The kept copy of grid row Row in the preview.
    void PreviewRow(int Row);
    // The kept copies of the list: preview (false) or print (true).
    void OutputList(bool Print);
    // Asks the conditions again (true: accepted and the list re-read).
    bool AskConditions();

    // Texts of the columns (public for the tests).
    static QString KindText(int Kind);
    static QString RNoText(int RSeqNo, int InpDate);

    // The conditions dialog of the first activation; empty: the real one.
    using TJokenFunc = std::function<Word(TLK_APIPDT& Cond, TDMQBSTNOHIN* DM)>;
    static void SetJokenFunc(TJokenFunc Func);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // The delivery dates the period fields accept.
    int chkSymd = 0, chkEymd = 99999999;

private:
    void ShowPeriod();
    void ShowTitles();
    // Whether W is one of the period's date fields (or a part of one).
    bool InPeriod(QWidget* W) const;
    // The focus left the period: the list is read again for it when it
    // holds and changed.
    void PeriodLeft();
    void PeriodChanged();
    bool FAsked = false;
    QList<int> FOrder;
    int FOldSymd = 0, FOldEymd = 0;
};
