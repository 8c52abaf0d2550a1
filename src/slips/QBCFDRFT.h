#pragma once
// TFMQBCFDRFT: the inquiry of the bills receivable ("受取手形の問合せ", C3_1)
// or payable ("支払手形の問合せ", D3_1). It lists the bills of QB_DRFTMSTR
// due on or before a limit, whose partner the user's access group sees, and
// lets the user mark a choice of them settled, endorsed or discounted, or
// undo such a mark. The marking runs in one transaction behind the
// serialising lock row; each bill is read again with the marks and amount
// the list showed, and one that somebody else changed meanwhile is skipped
// and reported after the commit. Settling lowers the partner's outstanding
// bills (TODAY_DRF_ZAN); undoing a settlement raises them again.
//
// The display conditions are TFMQBAPDRFT, the marking's kind TFMQBIPDRFTKND
// and the printed list TFMQBPRDRFT; the screen is modeless and frees itself
// when closed.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TFDConnection;
class TssStringGrid;
class TPanel;

// One listed bill with the texts the list and the printed list show.
struct TDrftRow {
    int DRFT_SEQ = 0;
    int DRFT_YMD = 0;
    QString DRFT_NO;
    Currency DRFT_AMNT;
    int CSTM_CD = 0;
    QString CSTM_NM;
    QString BRANCH_NM;
    int KND_DRW = 0;
    int DRW_YMD = 0;
    int KND_STL = 0;
    int STL_YMD = 0;
    // Display texts.
    QString KND_KESSAI;    // "決済", "割引", "裏書", "不渡", "取立", "差入" or empty
    QString DRFT_CONF;     // "超過", "本日" or empty
    QString YmdText;       // due date as "ze.zm.zd"
    QString AmntText;      // "###,###,##0"
    QString CstmCdText;    // "（ 000001 ）"
    QString CSTMBRANCH_NM; // name "／" branch
};

// The display texts of the list's fields.
QString DrftKessaiText(int KndStl, int KndDrw);
QString DrftConfText(int KndStl, int DrftYmd, int WorkYmd);
QString DrftYmdText(int Ymd);
QString DrftAmntText(const Currency& Amnt);
QString DrftCstmCdText(int Code);
QString DrftCstmBranchText(const QString& Name, const QString& Branch);

// The bills of kind KndDrft (1 receivable, 2 payable) due on or before
// LimitYmd (never those without a due date), only the unsettled ones unless
// All, whose partner is seen by access group LinkCd; in the order due date,
// bill number, sequence, with their texts (WorkYmd: the working date).
QList<TDrftRow> LoadDrftRows(TFDConnection* Conn, int KndDrft, bool All, int LimitYmd, int LinkCd, int WorkYmd);
// The latest due date of the kind seen by LinkCd; 0 when there is none.
int LatestDrftYmd(TFDConnection* Conn, int KndDrft, int LinkCd);

class TFMQBCFDRFT : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFDRFT(TComponent* AOwner = nullptr);
    ~TFMQBCFDRFT() override;

    // 1 receivable, 2 payable; shows the screen modeless.
    void Execute(int LK_KND_DRFT);
    Word Return() const { return 121; }

    // ---- state ----
    int iKndDrft = 1;
    QString sKndDrft = QStringLiteral("受取");
    bool LK_ALL = false;
    int LK_DRFT_YMD = 0;
    bool MultiMode = false;
    int LK_KND_PROC = 1;
    QStringList SelList;
    QString SectionName;
    QList<int> Cols;
    QList<TDrftRow> Rows;

    // ---- controls ----
    TPanel* pnlMode = nullptr;
    TPanel* pnlDrftYMD = nullptr;
    TPanel* pnlAll = nullptr;
    TssStringGrid* dbgDrft = nullptr;

    // ---- the windows it opens (tests answer them) ----
    // TFMQBIPDRFTKND.Execute: 13 with the marking in Proc.
    std::function<Word(int KndDrft, int& Proc)> KindAsk;
    // TFMQBAPDRFT.Execute: 13 with the new conditions.
    std::function<Word(int KndDrft, bool& All, int& Ymd)> CondAsk;
    // TFMQBPRDRFT.Execute on the listed rows (Preview: Tb6).
    std::function<Word(const QList<TDrftRow>& Rows, int KndDrft, int Ymd, bool Preview)> PrintList;

    // ---- operations ----
    // Step 3: the guide line, panels, keys; Reload runs the list query.
    void DisplayRefresh(bool Reload);
    // The bill on grid row ARow (1..), nullptr outside the list.
    const TDrftRow* RowAt(int ARow) const;
    // Toggles the selection of the bill on grid row ARow (selection mode).
    void ToggleRow(int ARow);
    // F4: confirms and stores the marking of the selected bills.
    void EndSelection();
    // Stores the marking of SelList; true when it committed. Skipped: the
    // bills others changed meanwhile. A database error is shown here (false);
    // any other fault is rolled back and raised on.
    bool StoreMarking(int& Skipped);
    // Tb1, Tb2, Tb5, Tb6/Tb7.
    void ChangeKind();
    void ChangeConditions();
    void ExportList();
    void PrintOut(bool Preview);
    // The marking's word on the mode panel.
    QString ProcWord() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void FillGrid();
    void SetKeys();
    bool FLayoutLoaded = false;
    // The user gave up at the serialising row (the selection stays).
    bool FGaveUp = false;
};
