#pragma once
// TFMQBRCSETGOODS: "セット商品", turns a goods item into a set goods: its
// components with their quantities (QB_GODSSET, quantities times 10000)
// and the prices the sales slip proposes for the set
// (QB_GODSMSTR.KND_SET_GOODS_PRC_DEF). Sets are one level deep: a set is
// no component and a component no set.
//
// Storing checks every component first (the range of its quantity, its
// decimals - asked before anything is written - and that it is no set),
// then rewrites the set's rows in one transaction, re-checking inside it
// that no component has become a set meanwhile.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TaaMessageBar;
class TssButton;
class TssEdit;
class TssRadioButton;
class TssStringGrid;
class TFDConnection;
class TObj_GridControl;
class TObj_List;
class TStringList;

class TFMQBRCSETGOODS : public TFMWGPR_011 {
    Q_OBJECT

public:
    struct TDisp_Rec {
        int Seq;
        char16_t Code[17];
        char16_t Name[33];
        char16_t GoodsType[21];
        char16_t GoodsUnit[7];
        Currency Su;
        int Keta;
    };

    explicit TFMQBRCSETGOODS(TComponent* AOwner = nullptr);
    ~TFMQBRCSETGOODS() override;

    // LK_DspF10: F10 "ﾌﾙﾒﾆｭｰ" offered. 121 when closed with F10.
    Word Execute(bool LK_DspF10);

    TssEdit* edtGoodsCD = nullptr;
    TPanel* pnlGoodsNM = nullptr;
    TPanel* pnlGoodsType = nullptr;
    TssButton* btnGoods = nullptr;
    QGroupBox* grpKind = nullptr;
    TssRadioButton* rdoKind[3] = {};
    TssButton* btnKaisetsu = nullptr;
    TaaMessageBar* msbSetGoods = nullptr;
    TssStringGrid* sgrBody = nullptr;
    TPanel* pnlMemberCD = nullptr;
    TssEdit* edtMemberCD = nullptr;
    TPanel* pnlSu = nullptr;
    TssEdit* edtSu = nullptr;
    TObj_GridControl* GridControl = nullptr;
    TObj_List* List = nullptr;
    TDisp_Rec CrntRec{};

    bool FlgDspF10 = true;
    bool FlgInit = true;
    // A set goods is loaded (else the code is entered).
    bool FLoaded = false;
    int SetGoodsSEQ = 0;
    int FlgSetGoods = 0;
    int KindSetGoodsPRC = 0;
    Word RetKey = 0;

    // The goods lists; tests replace them. One code (13 when chosen, 121
    // for F10 in the list) and several goods keys as texts.
    std::function<Word(QString& Code)> OnPickGoods;
    std::function<Word(QStringList& Seqs)> OnPickGoodsMulti;

    bool IsUpdatable() const;
    // The explanation of a price choice (0, 1, 2).
    static QString KindExplanation(int Kind);
    // The quantity range of a component with Keta decimals.
    static bool IsSuInRange(Currency Su, int Keta);
    // Looks a code up for the login user's link group (not the placeholder
    // of deleted goods); false when it is no usable code.
    static bool ReadGoods(const QString& Code, TDisp_Rec& Rec, int& IsSetGoods, int& KndPrcDef);
    // The code of the set goods, checked and loaded (as Enter in the code).
    bool EnterSetCode();
    // F4 "登録終了": checks, asks, stores; false when nothing was stored.
    bool StoreSet();
    // Ends a store a check stopped: rollback and the trace-log entry; false.
    bool StopStore(TFDConnection* Conn);
    void CodeEntryMode();
    void PickSetGoods();
    void PickMembers();
    void DeleteMember();
    int SelectedKind() const;
    // The grid and the choice differ from what was loaded.
    bool IsChanged() const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    enum class TLeave { None, F1, Enter };
    TLeave FLeave = TLeave::None;
    QString FOldValue;
    // What was loaded: the cells and the choice.
    QStringList FOldCells;
    int FOldKind = 0;
    QString FSetCode;
    void LoadSet(const QString& Code);
    void ShowRecInRow(const TDisp_Rec& R, int ARow);
    // F5 "一覧" on the new row, "削除" on a component; neither outside
    // the grid.
    void SetGridKeys(bool IsNew, bool InGrid = true);
    // F2 "前頁" / F3 "次頁": Page Up / Page Down in the grid.
    void PageKey(Word Key);
    void RowExit(int ARow, int Index, bool IsNew);
    void ReturnKey(int ACol, int ARow);
    void F1Key(int ACol, int ARow);
    void MemberExit();
    void SuExit();
    bool LeaveGrid();
    QStringList Snapshot() const;
    void KeepRow(const TDisp_Rec& Kept, int ACol, int ARow);
};
