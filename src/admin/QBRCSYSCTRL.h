#pragma once
// TFMQBRCSYSCTRL: "システム制御情報", the company-wide switches of the control
// row QB_CTRLINFO that shape estimate and slip entry, numbering, decimal
// places, printing and stock figures, plus the estimate e-mail switch of
// the company settings file. Three tab sheets; F4 stores everything in one
// transaction (control row, the sales decimals of every delivery-note and
// invoice style, the own bank accounts' display names when the separator
// changed, the tax-included goods prices when the rounding became integer,
// the master-updated flag and the operation log).
//
// The third sheet also holds what the company chooses to use: staff,
// departments, customer categories (and the name it gives them), goods
// groups, stock by warehouse (server edition), the trade-data import, the
// general transfers and how sales and purchase slips are entered. These
// decide which menu entries are offered; the menu refreshes its entries
// after a store (Stored()).
//
// A store needs the update right of the screen's menu (CanUpdateMenu). A
// store that failed is rolled back, says why, and keeps the screen open with
// the user's input; it never closes as if saved.
#include "shell/TFMWGPR_011.h"

#include <QVariant>
#include <functional>

class TLabel;
class TssCheckBox;
class TssRadioButton;
class TssComboBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;
class QGroupBox;

class TFMQBRCSYSCTRL : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCSYSCTRL(TComponent* AOwner = nullptr);
    ~TFMQBRCSYSCTRL() override;

    // Takes the update right of the menu and shows the screen modally.
    void Execute();
    // 115 after a store by F4, 121 after closing otherwise, 0 at start.
    Word Return() const { return wReturn; }

    // Sets every control from the control row (after TDM_CTRLINFO.Refresh)
    // and the e-mail choice of the logged-in user.
    void LoadCtrlInfo();
    // The store. ByF4: started by F4 itself (asks 1063 first). True when the
    // store committed; False when refused, cancelled or failed (the screen
    // then stays as it is).
    bool SaveCtrlInfo(bool ByF4);
    // True when the user holds the update right (taken on Execute/show).
    bool IsCanUpdate() const { return FIsCanUpdate; }
    // The menu the screen is opened from.
    static QString MenuIdOf();
    // A store without showing the screen (the demo company's set-up):
    // takes the update right of the menu and loads the controls; false
    // without the right.
    bool PrepareStore();
    // True once a store committed while the screen was open: the menus
    // then offer or grey the entries that the switches decide.
    bool Stored() const { return FStored; }

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void btnF4Click();
    void btnF6Click();
    void btnF10Click();
    void btnTb1Click();
    // The per-user settings window that "ユーザ設定" opens, with this screen
    // as its owner (the slip-entry part of the program fills it in).
    static std::function<void(TFMQBRCSYSCTRL* Screen)>& UserSettingsProc();
    // "詳細設定" of the trade import: the import's settings window in its
    // input mode, the kinds of trade data read included, stored when it
    // answers OK (the trade import part of the program fills it in).
    void btnImportTrdClick();
    static std::function<void(TFMQBRCSYSCTRL* Screen)>& ImportSettingsProc();
    // Preview (true) or print.
    void PrintList(bool Preview);

    // ---- components ----
    TssPageControl* pgcALL = nullptr;
    TssTabSheet* tbs1 = nullptr;
    TssTabSheet* tbs2 = nullptr;
    TssTabSheet* tbs3 = nullptr;
    // sheet 1
    QGroupBox* gbxEstm = nullptr;
    TLabel* lblHik = nullptr;
    QGroupBox* pnlHik = nullptr;
    TssRadioButton* rbtnHik1 = nullptr;
    TssRadioButton* rbtnHik2 = nullptr;
    TLabel* lblYuk = nullptr;
    QGroupBox* pnlYuk = nullptr;
    TssRadioButton* rbtnYuk1 = nullptr;
    TssRadioButton* rbtnYuk2 = nullptr;
    QGroupBox* gbxEstmNo = nullptr;
    TssRadioButton* radEstmNo1 = nullptr;
    TssRadioButton* radEstmNo2 = nullptr;
    TssRadioButton* radEstmNo3 = nullptr;
    QGroupBox* gbxSlip = nullptr;
    TssCheckBox* ckx1 = nullptr;
    TssCheckBox* ckxSameGoods = nullptr;
    TssCheckBox* ckxInpBaraSu = nullptr;
    QGroupBox* gbxDen = nullptr;
    TssRadioButton* rbtnDen1 = nullptr;
    TssRadioButton* rbtnDen2 = nullptr;
    TssRadioButton* rbtnDen3 = nullptr;
    QGroupBox* gbxChk = nullptr;
    TLabel* lblChkNote = nullptr;
    TssCheckBox* ckxIsChkTradeSeq = nullptr;
    TssCheckBox* ckxIsChkKndKazei = nullptr;
    QGroupBox* gbxMsg = nullptr;
    TssCheckBox* ckx2 = nullptr;
    TssCheckBox* ckx3 = nullptr;
    QGroupBox* gbxEstmOTLN = nullptr;
    TssRadioButton* rabEstmOTLN1 = nullptr;
    TssRadioButton* rabEstmOTLN2 = nullptr;
    TssRadioButton* rabEstmOTLN3 = nullptr;
    TssRadioButton* rabEstmOTLN4 = nullptr;
    TssRadioButton* rabEstmOTLN5 = nullptr;
    TssRadioButton* rabEstmOTLN6 = nullptr;
    TssRadioButton* rabEstmOTLN7 = nullptr;
    TssRadioButton* rabEstmOTLN8 = nullptr;
    QGroupBox* gbxEstmEMail = nullptr;
    TssRadioButton* rabEstmEMail1 = nullptr;
    TssRadioButton* rabEstmEMail2 = nullptr;
    TLabel* lblEMailNote = nullptr;
    // sheet 2
    QGroupBox* gbxKeta = nullptr;
    TssComboBox* cbx1 = nullptr;
    TssComboBox* cbx2 = nullptr;
    TssComboBox* cbx3 = nullptr;
    TssComboBox* cbx4 = nullptr;
    TLabel* lblKetaNote = nullptr;
    QGroupBox* gbxTanka = nullptr;
    TssRadioButton* rbTanka_nasi = nullptr;
    TssRadioButton* rbTanka_ari = nullptr;
    TLabel* lblTankaNote = nullptr;
    QGroupBox* gbxCstmPrc = nullptr;
    TssCheckBox* ckx4 = nullptr;
    TssCheckBox* ckx5 = nullptr;
    TssCheckBox* ckxIsAutoPrcList4Goods = nullptr;
    QGroupBox* gbxSosai = nullptr;
    TssCheckBox* ckx6 = nullptr;
    QGroupBox* gbxKugiri = nullptr;
    TssEdit* edtKugiri = nullptr;
    TLabel* lblKugiriNote = nullptr;
    // sheet 3
    QGroupBox* gbxNyuSyu = nullptr;
    TssRadioButton* rabSubtraction = nullptr;
    TssRadioButton* rabAdd = nullptr;
    TLabel* lblNyuSyuNote = nullptr;
    QGroupBox* gbxInkan = nullptr;
    TssCheckBox* ckx7 = nullptr;
    QGroupBox* gbxInkanTitle = nullptr;
    TssEdit* edt1 = nullptr;
    TssEdit* edt2 = nullptr;
    TssEdit* edt3 = nullptr;
    QGroupBox* gbxSize = nullptr;
    TssRadioButton* rabA4 = nullptr;
    TssRadioButton* rabB4 = nullptr;
    TssCheckBox* cbxfooter = nullptr;
    TLabel* lblFooterNote = nullptr;
    // sheet 3: what the company uses ("設定する" / "設定しない")
    QGroupBox* gbxDaityo = nullptr;
    TLabel* lblClass = nullptr;
    QGroupBox* pnlClass = nullptr;
    TssRadioButton* rabClass1 = nullptr;
    TssRadioButton* rabClass2 = nullptr;
    TLabel* lblCat = nullptr;
    QGroupBox* pnlCat = nullptr;
    TssRadioButton* rabCat1 = nullptr;
    TssRadioButton* rabCat2 = nullptr;
    TLabel* lblCatNM = nullptr;
    TssEdit* edtCatNM = nullptr;
    TLabel* lblTanto = nullptr;
    QGroupBox* pnlTanto = nullptr;
    TssRadioButton* rabTanto1 = nullptr;
    TssRadioButton* rabTanto2 = nullptr;
    TLabel* lblGoodsGroup = nullptr;
    QGroupBox* pnlGoodsGroup = nullptr;
    TssRadioButton* rabGoodsGroup1 = nullptr;
    TssRadioButton* rabGoodsGroup2 = nullptr;
    // Stock by warehouse: the server edition only.
    TLabel* lblStock = nullptr;
    QGroupBox* pnlStock = nullptr;
    TssRadioButton* rabStock1 = nullptr;
    TssRadioButton* rabStock2 = nullptr;
    // ("利用する" / "利用しない")
    QGroupBox* gbxImportTrd = nullptr;
    TssRadioButton* rabImportTrd1 = nullptr;
    TssRadioButton* rabImportTrd2 = nullptr;
    TssButton* btnImportTrd = nullptr;
    QGroupBox* gbxFB = nullptr;
    TssRadioButton* rabFB1 = nullptr;
    TssRadioButton* rabFB2 = nullptr;
    // "商品明細入力", "合計入力", "入力しない" (stored 1, 2, 3)
    QGroupBox* gbxKndInp = nullptr;
    TssComboBox* cbxKndInpUR = nullptr;
    TssComboBox* cbxKndInpSI = nullptr;

    // The first and the last control of the sheet in tab order (nullptr
    // when none).
    static QWidget* FirstControlOf(QWidget* Page);
    static QWidget* LastControlOf(QWidget* Page);
    // What every input control of the three sheets shows (each check box,
    // radio button, edit, list and number, found among the sheets'
    // widgets), in the order of the widget tree.
    QVariantList InputValues() const;
    // Whether a control shows other than when the settings were last
    // shown or stored.
    bool Changed() const { return InputValues() != FShown; }

private:
    bool bFirstFlg = true;
    Word wReturn = 0;
    QString vOldValue;
    bool bF4 = true;
    bool bF4Return = true;
    bool bC6 = false;
    bool FStored = false;
    QVariantList FShown;
    // How far the third sheet's groups stand raised into the place of the
    // hidden stock-quantity group.
    int FSheet3Raise = 0;
    int FNoteHeight = 0; // the one character height of the notes

    void SetTankaNote();
    void SetNyuSyuNote();
    // The "更新しますか？" question of F10 and the other buttons; false when
    // a store was wanted and failed.
    bool AskAndSave();
    void MoveSheet(int Step);
    // F1: one control back, across to the sheet before from a sheet's first
    // control.
    void MoveBack();
    static bool IsSameControl(QWidget* Focused, QWidget* Control);
};
