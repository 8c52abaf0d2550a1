#pragma once
// TFMQBPSMOTOSTYLE "元帳様式選択": the ledger style options of one side in
// QBKANYO.INI (which partners are printed by balance and transactions,
// vertical rules, cash trades, tax-shift amounts, the sales-book form) and,
// on a peer PC's customer side, how the transaction statement is totalled.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TLabel;
class TRadioButton;
class TssButton;
class TssCheckBox;

class TFMQBPSMOTOSTYLE : public TFMWGPR_031 {
    Q_OBJECT
public:
    explicit TFMQBPSMOTOSTYLE(TComponent* AOwner = nullptr);
    ~TFMQBPSMOTOSTYLE() override;

    void Execute(bool LK_IS_TOKUISAKI);
    // The style keys of Section written with their first-use defaults when
    // IS_PRT_11 has no value yet.
    static void WriteDefaults(const QString& Section);
    static QString SectionOf(bool Toku);

    QGroupBox *gbxTotal, *gbxCstm;
    TRadioButton *radTotalByBilCstm, *radTotalByCstm;
    TssCheckBox *ckxC1R1, *ckxC2R1, *ckxC1R2, *ckxC2R2, *ckxLine, *ckxGenkin, *cbxZeinuki, *ckxUriagecho;
    TLabel* lblMsg;
    TssButton *btnOK, *btnCancel;
    bool FToku = true;
    bool FPeerToku = false;
    // A variant's own section (empty: the side's), and whether the variant
    // has no sales-book form and keeps the cash-trade key as it stands
    // (its box hidden).
    QString FSection;
    bool FNoSalesBook = false;
    // A variant that always totals by customer: no totalling group, and the
    // program-wide totalling choice is left as it stands.
    bool FNoTotalling = false;
    QString Section() const { return FSection.isEmpty() ? SectionOf(FToku) : FSection; }
    void btnOKClick();
};
