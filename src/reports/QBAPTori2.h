#pragma once
// TFMAPTori2: "取引区分月報条件指定", the print dialog of the reports by
// trade class (menu E8_2): the processing month, the grouping (by the
// monthly reports' aggregation classes, TFMPRTori, or by trade kind,
// TFMPRTori2), which of the four trade categories print and whether pages
// of zero amounts print. The choices are remembered per company (section
// "TFMAPTori2") and written on every print, before it runs. The dialog
// stays open after a print; only ｷｬﾝｾﾙ or the close box ends it.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssComboBox;

class TFMAPTori2 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPTori2(TComponent* AOwner = nullptr);
    ~TFMAPTori2() override;

    // Shows the dialog modally with a copy of the record; the last key (3
    // after ｷｬﾝｾﾙ).
    Word Execute(const TAPTori2Rec& LK_APTori2Rec);

    QGroupBox* gbKikan = nullptr;
    TssComboBox* cbxKikan = nullptr;
    QGroupBox* gbTotal = nullptr;
    TRadioButton* rdbGepo = nullptr;
    TRadioButton* rdbTori = nullptr;
    QGroupBox* gbTrhkKbn = nullptr;
    TssCheckBox* cbUri = nullptr;
    TssCheckBox* cbNyukin = nullptr;
    TssCheckBox* cbSire = nullptr;
    TssCheckBox* cbSiharai = nullptr;
    TssCheckBox* cbZeroPrint = nullptr;
    TssButton* btnRead = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnSkyPDF = nullptr;

    TAPTori2Rec FAPTori2Rec{};
    int FViewStartIdx = 0;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void btnOKClick();
    void btnCancelClick();
    void btnSkyPDFClick();

    // The PROC_YM of the chosen month; 0 when none is chosen.
    int GetSelectedProcYM() const;

private:
    void SetDialogButtons();
    void LoadTori2Options();
    void SaveTori2Options();
};
