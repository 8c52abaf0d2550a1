#pragma once
// TFMKENTO: the conditions of two printed goods lists, the unit-price
// review list "商品単価検討表" (mode 500) and the set-goods list
// "セット商品一覧表" (mode 600): goods-group and goods-code ranges, the
// order, and for the review list the provisional prices (a rate applied
// to the tax-excluded prices, rounded at the selling-price decimals).
// The goods-code range is checked the way the query compares it: as text.
#include "core/QBMasterRecords.h"
#include "masters/QBDaityoParts.h"
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TssCheckBox;
class TssRadioButton;

class TFMKENTO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMKENTO(TComponent* AOwner = nullptr);
    ~TFMKENTO() override;

    // LK_StartMode does not change the dialog.
    Word Execute(int LK_Mode, bool LK_StartMode);

    // Sort: 0 by code, 1 by initial, 2 by group.
    static TQBSqlText BuildSql(int Mode, int GrFrom, int GrTo, const QString& CdFrom, const QString& CdTo, int Sort,
                               int LinkCd);
    static QString SortTitle(int Sort);

    QGroupBox* grpGr = nullptr;
    QGroupBox* grpGoods = nullptr;
    QGroupBox* grpSort = nullptr;
    QGroupBox* grpKari = nullptr;
    TDaityoCodeLine GrStart, GrEnd, CdStart, CdEnd;
    TssRadioButton* rdoCode = nullptr;
    TssRadioButton* rdoIni = nullptr;
    TssRadioButton* rdoGr = nullptr;
    TssCheckBox* chkKari = nullptr;
    TssEdit* edtHiritsu = nullptr;
    TssRadioButton* rdoDown = nullptr;
    TssRadioButton* rdoOff = nullptr;
    TssRadioButton* rdoUp = nullptr;
    TDaityoButtons Buttons;
    int FMode = 500;

    struct TSettings {
        QString SortTitle;
        bool OnKariTanka = false;
        Currency Hiritsu;
        int Hasuu = 0;
    };
    TSettings Settings() const;
    // 0 print, 1 preview, 2 PDF; false when a check sent the cursor back.
    bool Output(int Kind);
    // The report run; tests replace it to read what would print.
    std::function<bool(const TQBSqlText& Sql, const TSettings& S)> OnRunReport;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    QString FOldText;
    void KariChanged();
};
