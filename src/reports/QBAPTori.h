#pragma once
// TFMAPTori: "取引区分月報条件指定", the conditions of the report by trade
// class on screen: the layout (per totals category or per trade kind), one
// of the ten trade classes and, for the goods classes, the tax choice.
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

#include <QList>

class QGroupBox;
class TLabel;
class TssButton;
class TssComboBox;
class TssRadioButton;

class TFMAPTori : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPTori(TComponent* AOwner = nullptr);
    ~TFMAPTori() override;

    // 13 after OK with the record written back, 3 after cancel (the record
    // unchanged). LK_FromMenu is kept only.
    Word Execute(TAPToriRec& LK_APTori, bool LK_FromMenu);

    QGroupBox* gbTotal = nullptr;
    TssRadioButton* rdbGepo = nullptr;
    TssRadioButton* rdbTori = nullptr;
    QGroupBox* gbTrhk = nullptr;
    TssRadioButton* rdbKbn[10] = {};
    QGroupBox* gbZei = nullptr;
    TLabel* lblZei = nullptr;
    TssComboBox* cbxZei = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    TAPToriRec FAPTori{};
    bool FFromMenu = false;
    QList<Currency> FZeiValues = QList<Currency>(13);
    int iSyokiIndex = 0;
    Word FLastKey = 3;

    void FormShow(TObject* Sender) override;
    // The class radio Kbn was chosen.
    void KbnClick(int Kbn);
    // Fills the tax list for the side of Kbn (only while it is enabled).
    void FillZeiList(int Kbn);
    void OKClick();
    int CheckedKbn() const;
};
