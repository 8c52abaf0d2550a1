#pragma once
// TFMQBCFIMPTEXT "<kind>台帳の取り込み": the rows of a master CSV file as
// read, each with its status column. F4 "一括取込" asks, then checks and
// stores every row (customers, suppliers, goods and goods groups each row in
// a transaction of its own; supplier accounts all in one, under the import's
// menu lock), showing each row's outcome as it goes. Afterwards F4 closes,
// and the result list can be previewed, printed or saved as text.
#include "links/QBPRIMPTEXT.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TCheckBox;
class TPanel;
class TssStringGrid;
class TDMIMPEXPTEXT;

class TFMQBCFIMPTEXT : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFIMPTEXT(TComponent* AOwner = nullptr);
    ~TFMQBCFIMPTEXT() override;

    // 3 when closed without an import run, 13 after one.
    int Execute(int LK_KNDDAITYO, TDMIMPEXPTEXT* LK_DMIMPEXPTEXT);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    // F4: closes after a run; otherwise asks and runs the import.
    void btnF4Click();
    // The runs (the question already answered).
    void ImportMasters();
    void ImportAccounts();
    // The lines of the result list from the rows as they stand.
    QList<TDAITYOREC> ResultLines() const;
    // Tool 6 (Preview) and tool 7: the result list.
    void PrintResult(bool Preview);
    // Fills the grid from the data module (every cell, or one row).
    void FillGrid();
    void CopyRow(int Row, bool Whole);

    // The result list as tools 6 and 7 print it (tests replace it).
    using TPrintResultFunc = std::function<void(int Kind, const QList<TDAITYOREC>& Lines, bool Preview)>;
    static void SetPrintResultFunc(TPrintResultFunc Func);

    int RetKey = 3;
    int KNDDAITYO = 0;
    TDMIMPEXPTEXT* DMIMPEXPTEXT = nullptr;
    QList<int> Cols;
    TPanel* pnlImpHead = nullptr;
    TPanel* pnlTitle = nullptr;
    TCheckBox* cbxUpdate = nullptr;
    TssStringGrid* sgrMain = nullptr;

private:
    bool FDone = false;
    bool FLayoutLoaded = false;
    void SetButtons();
    void SetRunning(bool Running);
    void WriteImportLog();
    void AfterRun();
};
