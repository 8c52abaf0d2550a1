#pragma once
// TFMQBIPSuryo: "数量の内訳入力" - the quantity of one slip line entered as
// cases times contents per case plus loose pieces, or as a plain total. F4
// (or Enter in the total) hands the contents per case and the total back to
// the line (13), F6 cancels (3), F1 in the first field leaves backwards
// (112).
#include "shell/TFMWGPR_0B1.h"

#include "platform/rtl/Currency.h"
#include "platform/vcl/Graphics.h"

struct TMeisai_Rec;
class TPanel;
class TLabel;
class TssEdit;
class TaaMessageBar;

// Total = Cases x Contents + Loose, limited by the quantity decimals Keta
// (1: 999,999.9 ... 4: 999,999.9999, otherwise 99,999,999) with the sign
// kept. Cut: set when the limit replaced the value.
Currency IPSuryo_Compose(Currency Cases, Currency Contents, Currency Loose, int Keta, bool& Cut);

class TFMQBIPSuryo : public TFMWGPR_0B1 {
    Q_OBJECT

public:
    explicit TFMQBIPSuryo(TComponent* AOwner = nullptr);
    ~TFMQBIPSuryo() override;

    // 13 accepted (the line's IRI_SU and TRD_SU set), 3 cancelled, 112 left
    // backwards from the first field.
    Word Execute(int& LK_SuryoKeta, TMeisai_Rec& LK_MeisaiRec);

    TColor PanelColor() const { return FPanelColor; }
    void SetPanelColor(TColor Value);
    bool IsInpIriSu() const { return FIsInpIriSu; }
    void SetIsInpIriSu(bool Value);
    bool IsInpBaraSu() const { return FIsInpBaraSu; }
    void SetIsInpBaraSu(bool Value);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TLabel* lblGoodsCD = nullptr;
    TLabel* lblGoodsNM = nullptr;
    TLabel* lblGoodsType = nullptr;
    TLabel* lblGoodsUnit = nullptr;
    TPanel* pnlChk = nullptr;
    TPanel* pnlIriSu = nullptr;
    TPanel* pnlCaseSu = nullptr;
    TPanel* pnlBaraSu = nullptr;
    TPanel* pnlSuryo = nullptr;
    TssEdit* edtIriSu = nullptr;
    TssEdit* edtCaseSu = nullptr;
    TssEdit* edtBaraSu = nullptr;
    TssEdit* edtSuryo = nullptr;
    TaaMessageBar* mesBar = nullptr;
    // The caption shapes: goods, contents, cases, loose, total.
    TPanel* shpCaption[5] = {};

    Word FRetKey = 0;
    QString FoldValue;
    int wketa = 0;

    // Shows the total split by the contents per case.
    void Split(Currency Total, Currency Contents);
    // Shows cases x contents + loose as the total; false when it was cut.
    bool Compose();
    // The field that gets the focus first.
    TssEdit* FirstField() const;

private:
    TColor FPanelColor = static_cast<TColor>(3168521);
    bool FIsInpIriSu = true;
    bool FIsInpBaraSu = true;
    TMeisai_Rec* FLine = nullptr;
    bool FAccepting = false;

    TPanel* FrameOf(TssEdit* Edit) const;
    void FieldEnter(TssEdit* Edit);
    void FieldExit(TssEdit* Edit);
    void ChkExit();
    void Accept();
    void UpdateBreakdownPanels();
    static Currency Value(TssEdit* Edit);
    // Puts the kept value back and keeps the focus in the field.
    void Refuse(TssEdit* Edit);
};
