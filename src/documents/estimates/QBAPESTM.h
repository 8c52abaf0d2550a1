#pragma once
// TFMQBAPESTM "検索条件指定": the search conditions of the estimate list.
// It edits a working copy (WK_) of the AP_ conditions of the list's data
// module and writes them back only when the user confirms with
// "検索実行"; the conditions live as long as the list.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TButton;
class TCheckBox;
class TLabel;
class TPanel;
class TRadioButton;
class TaaInputDate;
class TssComboBox;
class TssEdit;
class TDMQBSTESTM;

// One peer PC of the main PC's peer exchange: its identifier and user.
// In a namespace of its unit: another unit of the program has a record
// of the same name, and one name with two definitions in one program
// makes their inline members clash.
namespace QBAPESTM {
struct TPC_Rec {
    char16_t IP[16] = {};
    char16_t Name[25] = {};
};
} // namespace QBAPESTM
// The peer PCs set up for this main PC; set by the peer exchange. Empty:
// none listed.
using TEstmPeerListFunc = std::function<QList<QBAPESTM::TPC_Rec>()>;
TEstmPeerListFunc SetEstmPeerListFunc(TEstmPeerListFunc Func);

class TFMQBAPESTM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPESTM(TComponent* AOwner = nullptr);
    ~TFMQBAPESTM() override;

    // 13 confirmed (the conditions written back), 3 closed with F10 or
    // Esc, 0 closed otherwise.
    Word Execute(TDMQBSTESTM* LK_DMQBSTESTM);
    void InitDsp();

    TDMQBSTESTM* DMQBSTESTM = nullptr;
    QString WK_St_Estm_No, WK_Ed_Estm_No;
    int WK_St_Inp_YMD = -1, WK_Ed_Inp_YMD = -1;
    int WK_St_Yotei_YMD = -1, WK_Ed_Yotei_YMD = -1;
    int WK_Cstm_CD = -1;
    QString WK_Cstm_NM;
    int WK_Tanto_CD = -1;
    Currency WK_St_Estm_Gak, WK_Ed_Estm_Gak;
    bool WK_IS_HYOJI_ZEN = true;
    int WK_Clss_CD = -1;
    int WK_Cstm_Cat = -1;
    QString WK_Goods_CD;
    int WK_Goods_Gr = -1;
    int WK_Trade_Seq = 0;
    QString WK_PC_IP;
    bool WK_IS_QBPC = false;
    int iMin_Trd_Ymd = 0;
    Word RetKey = 0;
    QStringList TradeSeqList;
    QList<QBAPESTM::TPC_Rec> lstPC;

    // ---- controls ----
    TssEdit* edtStDenNo = nullptr;
    TssEdit* edtEdDenNo = nullptr;
    TaaInputDate* InpStDen = nullptr;
    TaaInputDate* InpEdDen = nullptr;
    TLabel* Lblkikan = nullptr;
    TLabel* lblYotei = nullptr;
    TaaInputDate* ipdStYotebi = nullptr;
    TaaInputDate* ipdEdYotebi = nullptr;
    TssEdit* edtTori = nullptr;
    TssEdit* edtToriNm = nullptr;
    TssEdit* edtTanto = nullptr;
    TLabel* pnlTanto = nullptr;
    TssEdit* edtStGak = nullptr;
    TssEdit* edtEdGak = nullptr;
    TRadioButton* radMisei = nullptr;
    TRadioButton* radAll = nullptr;
    TssEdit* edtBumon = nullptr;
    TLabel* pnlBumon = nullptr;
    TLabel* lblTiiki = nullptr;
    TssEdit* edtTiiki = nullptr;
    TLabel* pnlTiiki = nullptr;
    TssEdit* edtGoods = nullptr;
    TLabel* pnlGoods = nullptr;
    TssEdit* edtGoodsGr = nullptr;
    TLabel* pnlGoodsGr = nullptr;
    TssComboBox* cmbDen = nullptr;
    TLabel* lblPC = nullptr;
    TssComboBox* cmbPC = nullptr;
    TCheckBox* chkPC = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnClear = nullptr;
    TButton* btnClose = nullptr;
    // The list buttons "一覧" of customer, staff, department, region, goods
    // and goods group.
    TButton *btnTori = nullptr, *btnTanto = nullptr, *btnBumon = nullptr, *btnTiiki = nullptr, *btnGoods = nullptr,
            *btnGoodsGr = nullptr;

    // "検索実行": the checks, then the controls into WK_ (false: refused).
    bool OkClick();
    // "条件取消": the defaults into WK_ and the controls.
    void ClearClick();
    // The list of the focused field (F2).
    void OpenList();
    // The list of field F (a list button's field).
    void OpenListOf(QWidget* F);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    std::vector<QWidget*> FOrder;
    QWidget* FEntered = nullptr;
    QString FOldText;
    int FOldDate = 0;
    int FOldIndex = -1;
    bool FOldChecked = false;
    void FieldEnter(QWidget* W);
    void FieldExit(QWidget* W);
    void RestoreField(QWidget* W);
    void FillNames();
    QWidget* FieldOf(QWidget* Focus) const;
    void MoveTo(QWidget* W);
    void ReadControls();
    bool Fail(const QString& Text, int ErrNo, QWidget* Focus);
};
