#pragma once
// TFMQBPSUTIWAKESTYLE: "科目内訳書様式選択", how the account breakdown
// statements are laid out: the account column on a page's later rows, the
// printed items (trade name, fiscal year, seal boxes, interim mark, print
// time, diagonal over empty rows, page number, total row with its style),
// two-line items pushed down and the account name spread evenly. The twelve
// style keys of QBKANYO.INI [KAMOKUUTIWAKE] are read at opening and written
// only by "ＯＫ". Modal.
#include "links/QBDMUTIWAKE.h"
#include "shell/TFMWGPR_031.h"

#include <utility>
#include <vector>

class QGroupBox;
class TRadioButton;
class TssButton;
class TssCheckBox;

class TFMQBPSUTIWAKESTYLE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSUTIWAKESTYLE(TComponent* AOwner = nullptr);
    ~TFMQBPSUTIWAKESTYLE() override;

    // 13 after "ＯＫ" (the settings written), 3 otherwise.
    Word Execute();

    // The caption of the printed items' group: the ticked mark stands in
    // its gap, one blank wider when a full-width "Ｗ" is at most 17 pixels.
    static QString ItemsCaption(int FullWidthW);

    QGroupBox* grpItemnm2 = nullptr;
    TRadioButton* rbItemnm2[4] = {};
    QGroupBox* grpItems = nullptr;
    TssCheckBox* chkMark = nullptr;
    TssCheckBox* chkCstmnm = nullptr;
    TssCheckBox* chkCalcTerm = nullptr;
    TssCheckBox* chkInkan = nullptr;
    TssCheckBox* chkTyukanTitle = nullptr;
    TssCheckBox* chkPrintTime = nullptr;
    TssCheckBox* chkYohakuLine = nullptr;
    TssCheckBox* chkPageNo = nullptr;
    TssCheckBox* chkTotalPrint = nullptr;
    TRadioButton* rbTotalAll = nullptr;
    TRadioButton* rbTotalPage = nullptr;
    TssCheckBox* chkPrintUnder = nullptr;
    TssCheckBox* chkItemnmStyle = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
    // Reads the keys into the controls / the controls into the keys.
    void LoadSettings();
    void StoreSettings();

private:
    void TotalPrintChanged();
    void PlaceMark();
    // The check box of each one-or-zero key.
    std::vector<std::pair<QString, TssCheckBox*>> Boxes() const;
};
