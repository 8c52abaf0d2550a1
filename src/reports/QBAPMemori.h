#pragma once
// TFMAPMemori ("戦略グラフ・目盛りの設定"): the scale of a distribution
// chart - three boundaries of the average monthly sales (thousand yen)
// between the bands and three of the rate (percent) between the columns,
// stored company-wide per subject and view in QB_MTRXMSTR. The boundaries
// stay in order while they are edited; "自動設定" derives them from the
// chart's largest values. Storing needs the update right of the menu; a
// failed store keeps the dialog open with its message.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_031.h"

class TLabel;
class TssButton;
class TssEdit;
class TFDConnection;

class TFMAPMemori : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPMemori(TComponent* AOwner = nullptr);
    ~TFMAPMemori() override;

    // Modal. LK_Title: the subject word; LK_Name: the chart's class name;
    // LK_Gessyo, LK_Ritsu: the largest average monthly sales (thousand yen)
    // and rate; LK_Mode: the gross-profit view. 13 after a store, 3 after
    // cancel.
    Word Execute(const QString& LK_Title, const QString& LK_Name, Currency LK_Gessyo, Currency LK_Ritsu, bool LK_Mode);
    // Loads the stored boundaries of the chart LK_Name and view without
    // showing the dialog.
    void Initialize(const QString& LK_Name, bool LK_Mode);
    // The six boundaries as the dialog holds them, ascending.
    TAPMemoriRec APMemoriRec() const;

    // The column prefix of a chart class name ("TOKUISAKI_", "GOODS_",
    // "GOODS_GR_"); empty for any other name.
    static QString ColumnPrefix(const QString& Name);
    // trunc(V) cut to its two leading digits (3,086 gives 3,000).
    static Currency TruncTo2Digits(Currency V);

    TssEdit* edtGessyo1 = nullptr;
    TssEdit* edtGessyo2 = nullptr;
    TssEdit* edtGessyo3 = nullptr;
    TssEdit* edtRitsu1 = nullptr;
    TssEdit* edtRitsu2 = nullptr;
    TssEdit* edtRitsu3 = nullptr;
    TLabel* lblRitsu = nullptr;
    TLabel* lblMessage = nullptr;
    TssButton* btnAuto = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void btnAutoClick();
    void btnOKClick();

private:
    QString FPrefix;
    bool FMode = false;
    Currency FMaxGessyo;
    Currency FMaxRitsu;
    Currency FEnterValue;
    Word FResult = 3;
    void Load();
    bool Store();
    void EditExit(TssEdit* Edit);
    QString RateColumn() const;
};
