#pragma once
// TFMAPGoodsZaiko: "商品在庫月報条件指定". From the menu it is the print
// dialog of the monthly goods stock report: the month, a range of goods
// groups (a page group each) or of goods codes, the order, the rank range,
// the display condition and the quantity decimals; print, preview and PDF
// run as often as wanted and the dialog stays open. From the inquiry it
// only edits the conditions (one goods group, or a range of goods codes).
// Wrong entries only move the focus back; nothing is said.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

class TFMAPGoodsZaiko : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPGoodsZaiko(TComponent* AOwner = nullptr);
    ~TFMAPGoodsZaiko() override;

    // 13 after OK without the menu (the record written back), else 3.
    Word Execute(TAPZaikoRec& LK_APZaiko, bool LK_FromMenu);

    // The report run from the menu (tests replace it): Tag 2 prints, 3
    // previews, 1 writes PDF.
    using TRunFunc = std::function<void(TFMAPGoodsZaiko* Dialog, const TAPZaikoRec& Rec, int Tag)>;
    static void SetRunFunc(TRunFunc Func);

    QGroupBox* gbNengetsu = nullptr;
    TssComboBox* cbxNengetsu = nullptr;
    TssCheckBox* chkGroup = nullptr;
    QGroupBox* gbRange = nullptr;
    TLabel* lblGroupStart = nullptr;
    TLabel* lblGroupEnd = nullptr;
    TssEdit* edtStartGroup = nullptr;
    TssEdit* edtEndGroup = nullptr;
    TLabel* pnlStartGroup = nullptr;
    TLabel* pnlEndGroup = nullptr;
    TssButton* btnStartGroup = nullptr;
    TssButton* btnEndGroup = nullptr;
    TssEdit* edtStartGoods = nullptr;
    TssEdit* edtEndGoods = nullptr;
    TLabel* pnlStartGoods = nullptr;
    TLabel* pnlEndGoods = nullptr;
    TssButton* btnStartGoods = nullptr;
    TssButton* btnEndGoods = nullptr;
    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* rdbAscend = nullptr;
    TssRadioButton* rdbDescend = nullptr;
    QGroupBox* gbRank = nullptr;
    TssEdit* edtRankStart = nullptr;
    TssEdit* edtRankEnd = nullptr;
    QGroupBox* gbJyoken = nullptr;
    TssRadioButton* rdbJyoken[4] = {};
    QGroupBox* gbDecimal = nullptr;
    TssComboBox* cbxDecimal = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnRead = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    bool FFromMenu = false;
    TAPZaikoRec FAPZaiko{};
    QString FOldValue;
    int FViewStartIdx = 60;
    Word FKey = 3;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void GroupClick();
    void SortModeChange();
    void GroupExit(bool IsStart);
    void GoodsExit(bool IsStart);
    // OK (Tag 3 from the menu: preview), 印刷開始 (2) and SkyPDF (1).
    void Accept(int Tag);

private:
    void Arrange();
    void SetInput(TssEdit* E, bool On);
};
