#pragma once
// TFMQBIPSlipCMTX: "消費税額の入力", the small modal dialog in which the user
// types the consumption-tax amount of one slip line by hand and may step
// the line's rate through the model's rate table (F2). It opens beside the
// amount field of the calling screen. Execute_Disp shows it read-only.
#include "shell/TFMWGPR_031.h"
#include "masters/QBSlipRecords.h"

#include <QPoint>

class TDMQBPRMSLIP;
class TLabel;
class TPanel;
class TssButton;
class TssEdit;

class TFMQBIPSlipCMTX : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPSlipCMTX(TComponent* AOwner = nullptr);
    ~TFMQBIPSlipCMTX() override;

    // The line comes back in LK_Meisai only on 13. LK_Point: where the top
    // right corner of the amount field is to appear (screen coordinates).
    Word Exeucte(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Slip, TMeisai_Rec& LK_Meisai, QPoint LK_Point,
                 bool LK_F2);
    void Execute_Disp(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const TSlip_Rec& LK_Slip, const TMeisai_Rec& LK_Meisai,
                      QPoint LK_Point);

    Word RetKey = 0;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TSlip_Rec FSlip_Rec{};
    TMeisai_Rec FMeisai_Rec{};
    QPoint FPoint;
    bool FDspF2 = false;
    bool Mode_Disp = false;
    // The tax amount was entered: reaching the bottom panel accepts only then.
    bool FZeiEntered = false;

    TPanel* pnlBottom = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF4 = nullptr;
    TPanel* pnlALL = nullptr;
    TPanel* shpTitle = nullptr;
    TLabel* lblGakT = nullptr;
    TLabel* lblZeiGakT = nullptr;
    TLabel* lblZeiRitT = nullptr;
    TPanel* pnlGak = nullptr;
    TssEdit* edtGak = nullptr;
    TPanel* pnlZeiGak = nullptr;
    TssEdit* edtZeiGak = nullptr;
    TLabel* lblZeiRit = nullptr;

    // "(10.0%)"; empty for the not-in-use marker 99.9.
    static QString RateLabel(Currency Rit);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void btnF1Click();
    void btnF2Click();
    void btnF4Click();
    void pnlBottomEnter();
};
