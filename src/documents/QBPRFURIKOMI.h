#pragma once
// TFMQBPRFURIKOMI "振込依頼書": the transfer request forms of a
// TDMQBSTFURIKOMI list on pre-printed A4 landscape sheets, two forms a
// sheet (the lower one 104.8 mm below the upper). Only the data prints; the
// forms' frames and captions are on the paper. The print offset and stretch
// of this computer (printer record of form kind 3) move the whole print.
#include "documents/QBPRFixedForm.h"

#include <array>
#include <vector>

class TDMQBSTFURIKOMI;
struct TFurikomi_Rec;

class TFMQBPRFURIKOMI : public TFMQBPRFixedForm {
public:
    explicit TFMQBPRFURIKOMI(TComponent* AOwner = nullptr);
    ~TFMQBPRFURIKOMI() override;

    // Prints or previews; 3 when cancelled or failed, else 13.
    Word Execute(TDMQBSTFURIKOMI* LK_DMQBSTFURIKOMI);

    static constexpr double kLowerTop = 104.8;
    struct TForm {
        TssQRLabel *lbGakL, *lbGakR, *lbBankL, *lbBankR, *lbKindL, *lbKindR, *lbKouzaL, *lbKouzaR, *lbUketoriR,
            *lbJNameL, *lbJNameR, *lbJAdd1R, *lbJAdd2R, *lbJTelR, *lbCodeL, *lbCodeR, *lbKanaL, *lbKanaR,
            *lbNameL, *lbNameR, *lbAdd1R, *lbAdd2R, *lbTelR;
    };
    std::array<TForm, 2> Forms;

    // The settings the report read (tests look at them).
    int IsPrtKingaku = 0;
    QString JisyaNm, JisyaAdd1, JisyaAdd2, JisyaTel;

    void ClearForm(int Place);
    void FillForm(int Place, const TFurikomi_Rec& R);
    // The records that print on this form, in list order.
    std::vector<int> Printed;

protected:
    int SheetCount() const override { return int((Printed.size() + 1) / 2); }
    void FillSheet(int Sheet) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    TDMQBSTFURIKOMI* DM = nullptr;
    bool FCancelled = false;
};
