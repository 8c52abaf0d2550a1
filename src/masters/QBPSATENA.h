#pragma once
// TFMPSATENA: "宛名ラベル様式選択" - which lines a label carries, the
// honorific, the phone number, the size of the representative's name, the
// copies, the filling of the last sheet and the print position; test print
// and print. The choices are remembered in the company settings file.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssUpDown;
class TssRadioButton;

class TFMPSATENA : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMPSATENA(TComponent* AOwner = nullptr);
    ~TFMPSATENA() override;

    // LK_CodeList empty: every partner of the user's group.
    void Execute(bool LK_TokuMode, const QStringList& LK_CodeList, int LK_Sort);

    QGroupBox* grbPattern = nullptr;
    TssRadioButton* rabPattern[3] = {};
    QGroupBox* grbSize = nullptr;
    TssRadioButton* rabSizeStd = nullptr;
    TssRadioButton* rabSizeLarge = nullptr;
    QGroupBox* grbKeisyo = nullptr;
    TssRadioButton* rabKeisyo[6] = {};
    TssCheckBox* chkTel = nullptr;
    TssCheckBox* chkMargin = nullptr;
    TssEdit* edtCopies = nullptr;
    TssUpDown* updCopies = nullptr;
    TLabel* lblPrevLine2 = nullptr;
    TLabel* lblPrevLine3 = nullptr;
    TLabel* lblPrevKeisyo = nullptr;
    TLabel* lblPrevTel = nullptr;
    TssButton* btnPosition = nullptr;
    TssButton* btnTest = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    int Pattern() const;
    int Keisyo() const;
    // Print (Test: one sample label, nothing stored); the report's answer.
    bool PrintLabels(bool Test);
    // The report run (tests read the arguments); empty: the label report.
    std::function<bool(bool Test, int Copies)> OnRunReport;
    Currency PosX, PosY, StretchH, StretchV;

    void FormShow(TObject* Sender) override;

private:
    bool FTokuMode = true;
    QStringList FCodes;
    int FSort = 1;
    void ArrangePreview();
};
