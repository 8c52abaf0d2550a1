#pragma once
// TFMQBDLCSTM: "得意先の一括削除" / "仕入先の一括削除". Lists the partners
// that may be deleted because they have had no business for twelve months,
// lets the user tick some or all of them, prints their list if wanted, and
// deletes the ticked ones with everything that hangs on them in one
// transaction. Each partner's deletability is checked again inside that
// transaction; a break after a partner commits those deleted before it.
#include "controls/ssGridCheckBox.h"
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>

class TCheckBox;
class TPanel;
class TssStringGrid;

// One candidate.
struct TDelCstm_Rec {
    int CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t INITIAL_WORD[3] = {};
    int TANTO_CD = 0;
    char16_t TANTO_NM[25] = {};
    int CSTM_CAT = 0;
    char16_t CSTM_CAT_NM[25] = {};
    Currency ZEN_SOU_GAK;
    Currency ZENZEN_SOU_GAK;
    int LAST_TRADE_YMD = 0;
    int CSTM_ID = 0;
    bool IS_LOCK = false;
    bool IS_SELECT_DEL = false;
    int IS_DSP = 1;
};

enum TKindSort { ksSel, ksCode, ksInitial, ksCstmNM, ksZenSouGak, ksZenzenSouGak, ksTanto, KsCat, ksLastTrd };

// Sorts a candidate list by Kind; every order ends with the partner code,
// and descending reverses every key.
void SortDelCstmList(QList<TDelCstm_Rec>& List, TKindSort Kind, bool Asc);

class TFMQBDLCSTM : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBDLCSTM(TComponent* AOwner = nullptr);
    ~TFMQBDLCSTM() override;

    // Shows the screen modally.
    Word Execute(bool LK_IsFromMenu, bool LK_IsTokuisaki);

    TPanel* pnlTitle = nullptr;
    TssStringGrid* sgrMain = nullptr;
    TssStringGrid* sgrToFile = nullptr;
    // The box painted into the selection cells; never shown itself.
    TCheckBox* cbxSelect = nullptr;
    TPanel* msgDelInfo = nullptr;

    QList<TDelCstm_Rec> FDelCstmList;
    QStringList FDelCstmCdList, FDelCstmIdList;
    QString FCstmKnd;
    // The codes of the last deletion run, in order.
    QList<int> DeletedCodes;
    // Ticked partners that could not be deleted any more.
    QList<int> SkippedCodes;
    bool Closed() const { return FClosedByList; }

    // Reads the candidates and shows them (closes the screen when none).
    void BuildList();
    // The condition text of the message bar.
    QString ConditionText() const;
    // Ticks or clears data row Index (0-based) when its lock is held.
    void ToggleRow(int Index);
    void SelectAll(bool Select);
    void SortBy(TKindSort Kind);
    // F4: asks and deletes; true when a deletion was committed.
    bool btnF4Click();
    void btnTb5Click();
    void btnTb7Click();

    // Polled after each deleted partner (tests); empty: the break button.
    std::function<bool()> OnBreakCheck;
    // The deletion-list print of the question (tests); empty: the dialog.
    std::function<void(int Mode, const QStringList& Codes)> OnPrintDelList;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void Activate() override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    bool event(QEvent* e) override;

private:
    bool FIsFromMenu = true;
    bool FIsTokuisaki = true;
    bool FIsDoneDelCstm = false;
    bool FIsAsecndSort = true;
    TKindSort FKindSort = ksSel;
    bool FNeedBuild = true;
    bool FBuilding = false;
    bool FDeleting = false;
    // The screen lost the focus to another window of the program.
    bool FReturnBuild = false;
    TssGridCellClick FMouseClick;
    // The screen's column shown at each grid position: the user may move
    // the columns, and every write, tick, sort and export follows them.
    std::array<int, 9> FColOf{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int PhysicalCol(int Logical) const;
    bool FClosedByList = false;
    Word FRetKey = 0;
    int FBreakAfter = -1;
    QString LockMenu() const;
    void ShowGrid();
    bool DeleteRun(const QList<int>& Codes, bool& Broken);
    bool CanDelete(int Code, int CheckYmd) const;
    int CheckYmd() const;
};
