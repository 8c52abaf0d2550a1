#pragma once
// TFMQBCFReadData "ピアＰＣからの取引ﾃﾞｰﾀ読込": reads the copied peer data
// sets one after another into the work tables, posts their void slips at
// once, lists first the estimates and then the slips of a set with their
// read results, and on F4 posts them all in order. After the slips of a set
// it finishes the set under the exchange lock (its files deleted, the
// master pack rebuilt for the peers once no set is left) and reads the
// next one. Enter opens a row in its input form for completion.
//
// (KIND_ESTM, MODE_READ) while unposted estimates exist, then (KIND_SLIP,
// MODE_READ); (KIND_SLIP, MODE_DISP) after a failed read (no set left, or
// the reading failed): F4 then ends the screen.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TDMQBReadData;
class TFMQBMCRDSlip;
class TPanel;
class QProgressBar;
class TssStringGrid;

enum TCFReadData_Kind { KIND_ESTM, KIND_SLIP };
enum TCFReadData_Mode { MODE_READ, MODE_DISP };

class TFMQBCFReadData : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFReadData(TComponent* AOwner = nullptr);
    ~TFMQBCFReadData() override;

    // Modal: RetKey (0, 115 after F4 in display mode, 121 after F10);
    // modeless: 0. IsShowDlg: the notice about unposted rows is shown.
    Word Execute(TDMQBReadData* LK_DMQBReadData, bool IsModal, bool IsPack, bool IsShowDlg);

    // One row of the estimate list (QB_WKESDEN).
    struct TEstmRow {
        int DATA_SEQ = 0;
        int EST_SEQ = 0;
        QString EST_NO;
        int EST_YMD = 0;
        int DLV_YMD = 0;
        QString DLV_YMD_STR;
        QString CSTM_NM, BRANCH_NM;
        qint64 EST_GOKEI_GAK = 0;
        int ERROR_NO = 0;
        int IS_DATA_UPDATE = 0;
        QString PC_ID;
    };
    // One row of the slip list (QB_WKURDEN then QB_WKSIDEN).
    struct TSlipRow {
        int Side = 1; // 1 sales side, 2 purchase side
        int DATA_SEQ = 0;
        QString DENPYO_ID;
        QString SLIP_NO;
        int TRD_YMD = 0;
        int KND_DENPYO_INP = 0;
        QString CSTM_NM, BRANCH_NM, DENPYO_OTLN;
        qint64 TRD_GAK = 0;
        int ERROR_NO = 0;
        int IS_DATA_UPDATE = 0;
        QString PC_ID;
        QString KindText;
    };
    QList<TEstmRow> EstmList;
    QList<TSlipRow> SlipList;

    TDMQBReadData* DMQBReadData = nullptr;
    std::unique_ptr<TFMQBMCRDSlip> FMQBMCRDSlip;
    // The heading above the grids: the sender's kind of data left, the
    // peer's user and PC name right, in the list screens' heading colour.
    TPanel* pnlHead = nullptr;
    TPanel* pnlSystem = nullptr;
    TPanel* pnlUserName = nullptr;
    TssStringGrid* sgrEstm = nullptr;
    TssStringGrid* sgrSlip = nullptr;
    TPanel* pnlBar = nullptr;
    QProgressBar* prgBar = nullptr;
    Word RetKey = 0;
    bool FIsPack = false;
    bool FIsShowDlg = false;
    TCFReadData_Kind CFKind = KIND_ESTM;
    TCFReadData_Mode CFMode = MODE_READ;
    QString F6_FLG = QStringLiteral("CSTM");
    QString ESectionName, SSectionName;
    QList<int> ECols, SCols;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The steps of the flow (public for the tests).
    void ReadNextSet();
    void ChooseList();
    void ShowList();
    void BulkUpdate();
    void OpenRow();
    void PrintList(bool Preview);
    void SwitchF6();
    void Refresh();
    // The rows of the two lists from the work tables; the slip rows raise
    // the working date within the open months (the list shown then says so).
    void LoadEstmRows();
    void LoadSlipRows();
    // The result column's text of a row.
    static QString ResultText(int ErrorNo, int IsDataUpdate);
    // The visible grid.
    TssStringGrid* Grid() const { return CFKind == KIND_ESTM ? sgrEstm : sgrSlip; }
    int ListCount() const { return CFKind == KIND_ESTM ? int(EstmList.size()) : int(SlipList.size()); }
    // Whether a row is open in its input form.
    bool RowOpen() const { return FRowOpen; }

    // The print question after a bulk update and the lists it prints,
    // replaceable by tests (Kind: the list printed; answers the print's key).
    using TPrintFunc = std::function<Word(TFMQBCFReadData* Screen, TCFReadData_Kind Kind, bool Preview)>;
    static void SetPrintFunc(TPrintFunc Func);

private:
    bool FActivated = false;
    bool FRowOpen = false;
    int FOpenRow = -1;

    void FillHeader();
    void FillGrid();
    void SetButtons();
    void FitGrids();
    void PostVoidSlips();
    bool MarkAllRead(bool Estimates);
    void FinishSet();
    void StepRow(int Dir, bool& IsEOF);
    void AfterRow();
    Word RunPrint(TCFReadData_Kind Kind, bool Preview);
};
