#pragma once
// TFMAPSenryakuGraph: "戦略グラフ・表示条件の設定", the closing-ratio
// threshold below which the monthly estimate graphs show a month's ratio
// in red - one for the customer graph ("Toku"), one for the staff graph
// (any other mode). Stored in QBKANYO.INI [TFMAPSenryakuGraph]
// "SeiyakuRituToku" / "SeiyakuRituTant" as the percentage x 100.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TLabel;
class TssButton;
class TssEdit;

class TFMAPSenryakuGraph : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPSenryakuGraph(TComponent* AOwner = nullptr);
    ~TFMAPSenryakuGraph() override;

    // Shows the dialog modally for the threshold of LK_Mode.
    void Execute(const QString& LK_Mode);

    QGroupBox* grpColor = nullptr;
    TLabel* lblRitu1 = nullptr;
    TssEdit* edtRitu = nullptr;
    TLabel* lblRitu2 = nullptr;
    TLabel* lblRed = nullptr;
    TLabel* lblDisp = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    QString FMode;

    // The settings key of a mode.
    static QString KeyOf(const QString& Mode);
    void btnOKClick();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
};
