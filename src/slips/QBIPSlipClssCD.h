#pragma once
// TFMQBIPSlipClssCD: "部門コードの入力", the department of one receipt or
// payment row, asked beside the amount (or transfer fee) it follows. An
// empty code means no department (999); 999 itself cannot be typed; a code
// must exist and be the row's present department or one the user's access
// group sees. Refusals are silent and keep the focus in the code.
#include "shell/TFMWGPR_031.h"
#include "masters/QBSlipRecords.h"

#include <QPoint>

class TDMQBPRMSLIP;
class TPanel;
class TLabel;
class TssEdit;
class TssButton;
class QLabel;

class TFMQBIPSlipClssCD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPSlipClssCD(TComponent* AOwner = nullptr);
    ~TFMQBIPSlipClssCD() override;

    // LK_Kbn: "T" receipts, "S" payments; LK_Point: the screen position of
    // the top left corner of the edit the department follows; the dialog
    // stands to its left (null: centred). 13: accepted, LK_Slip takes the department;
    // 112: left with F1; 0 closed otherwise (LK_Slip unchanged).
    Word Execute(const QString& LK_Kbn, QPoint LK_Point, TDMQBPRMSLIP* LK_DMQBPRMSLIP, TSlipRcv_Rec& LK_Slip);

    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TSlipRcv_Rec FSlip_Rec{};
    QString FKbn;
    QPoint FPoint;
    Word RetKey = 0;

    QLabel* shpALL = nullptr;
    TPanel* pnlClssCD = nullptr;
    TssEdit* edtClssCD = nullptr;
    QLabel* lblClssNM = nullptr;
    TPanel* pnlBottom = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    // The department list (tests answer it): 13 with the chosen code, 112
    // for F1.
    std::function<Word(int& Code)> ClssList;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void btnF1Click(TObject* Sender);
    void btnF2Click(TObject* Sender);

private:
    bool FRefused = false;
    void ShowClss();
    bool edtClssCDExit();
};
