#pragma once
// TFMQBCFESTM "見積書一覧": the list of stored estimates by the search of
// TDMQBSTESTM. In inquiry mode (execute2, menu A1_2) it asks for the search
// conditions first, opens a row in the estimate input screen through the
// display controller (previous and next follow the list) and deletes the
// estimate of a row; in pick mode (execute) the user chooses one estimate
// (13 and its EST_SEQ), as the copy of an estimate into a new estimate or
// a sales slip needs.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <functional>

class TDMQBSTESTM;
class TFMQBMCESTMDISP;
class TssComboBox;
class TssStringGrid;
class TPanel;
class TLabel;
class TssButton;

// One listed estimate with the texts of its cells.
struct TEstmListRow {
    int EST_SEQ = 0;
    int KND_TEMPDATA = 0;
    QString Texts[9];
};

// Hooks for the dialogs the list opens; empty: the real ones.
struct TQBCFESTMHooks {
    // The search conditions (TFMQBAPESTM.Execute): 13, 3 or 0.
    std::function<Word(TComponent* Owner, TDMQBSTESTM* D)> Conditions;
};
TQBCFESTMHooks& QBCFESTMHooks();

class TFMQBCFESTM : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFESTM(TComponent* AOwner = nullptr);
    ~TFMQBCFESTM() override;

    // Pick mode, modal: 13 with the chosen EST_SEQ in LK_EST_SEQ.
    Word execute(int& LK_EST_SEQ);
    // Inquiry mode, modeless.
    void execute2(int LK_EST_SEQ);
    Word Return(int& LK_SEQ) const;

    TDMQBSTESTM* DMQBSTESTM = nullptr;
    TFMQBMCESTMDISP* FMQBMCESTMDISP = nullptr;
    int iMin_Trd_YMD = 0, iMax_Trd_YMD = 0;
    QString SectionName;
    QString SortName;
    int SortFlg = 0;
    int Fcode = 0;
    Word RetKey = 0;
    int ShowMode = 0;
    QList<int> Cols;
    int iDlvYMD = 1;
    QString stTitle1;
    int FViewStartIdx = 0;
    int FLatestIdx = 0;
    int IS_HYOJI_ZEN = 1;
    QList<TEstmListRow> Rows;

    TPanel* pnlHead = nullptr;
    TLabel* lblMidasi = nullptr;
    TPanel* Pnlkikan = nullptr;
    TssComboBox* CbxProcYm = nullptr;
    TssStringGrid* dbgEstm = nullptr;

    // ---- operations (public for the tests) ----
    void Refresh();
    void SetKeys();
    // The EST_SEQ of the current row (0 without rows).
    int CurrentSeq() const;
    void GoToSeq(int Seq);
    void OpenRow();
    void DeleteRow();
    void ToggleContracted();
    void SortBy(int Field);
    void ChooseMonth(int Index);
    void ShowConditions();
    // "ﾌｧｲﾙ切出": the listed estimates as a text file, under the
    // titles (the titles alone when nothing is listed).
    void ExportList();
    // The handlers the input screen calls through the display controller.
    void PrevSlip(int& SeqNo, bool& IsEOF);
    void NextSlip(int& SeqNo, bool& IsEOF);
    void TermSlip(TObject* Sender);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FActivated = false;
    bool FColMoved = false;
    bool FListed = false;
    void FillGrid();
    void SetDlvTitle();
    QString PeriodText() const;
    void SelectMonthOfRange();
    int& RangeSt();
    int& RangeEd();
};
