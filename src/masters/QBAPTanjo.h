#pragma once
// TFMAPTanjo: "表示条件指定" of the birthday list - which birthdays (from
// today within one month, next month, or a chosen month-day range) and,
// optionally, the average monthly sales over the last months.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TaaInputDate;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssRadioButton;

struct TAPTanjoRec {
    int TanjobiSitei = 0; // 0 within one month from today, 1 next month, 2 a range
    int BeginMD = 101;
    int EndMD = 1231;
    bool GessyoSitei = true;
    int Months = 3;
    Currency Gessyo; // thousands of yen
};

class TFMAPTanjo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPTanjo(TComponent* AOwner = nullptr);
    ~TFMAPTanjo() override;

    // 13 after OK, 3 after cancel.
    Word Execute(const TAPTanjoRec& LK_APTanjo);
    // The conditions as entered, with today's date Today (yyyymmdd).
    TAPTanjoRec Return() const;
    TAPTanjoRec ReturnAt(int Today) const;
    // The month-day range of kinds 0 and 1 on Today.
    static void KindRange(int Kind, int Today, int& BeginMD, int& EndMD);

    QGroupBox* grbTanjo = nullptr;
    TssRadioButton* rabKind[3] = {};
    TaaInputDate* dteBegin = nullptr;
    TaaInputDate* dteEnd = nullptr;
    QGroupBox* grbGessyo = nullptr;
    TssCheckBox* chkGessyo = nullptr;
    TssEdit* edtMonths = nullptr;
    TssEdit* edtGessyo = nullptr;
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;

private:
    TAPTanjoRec FRec;
    Word FRetKey = 3;
    void KindChanged();
    void GessyoChanged();
};
