#pragma once
// TFMQBPSRYOSHUNYUKIN: the print settings of receipts of receipt slips
// ("入金額の領収書", LK_MENU "NYUKIN") and of cash sales ("現金売上額の
// 領収書", "GENURI"): the trade groups, every unprinted receipt or a range of
// customers and dates, the order. The conditions live in the controller's
// receipt module; the screen shows them at its first activation and writes
// them back before each print or preview.
#include "documents/QBPSDocParts.h"
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class TaaInputDate;
class TDMQBSTRYOSHU;
class TLabel;
class TPanel;
class TRadioButton;
class TssButton;
class TssCheckBox;

class TFMQBPSRYOSHUNYUKIN : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSRYOSHUNYUKIN(TComponent* AOwner = nullptr);
    ~TFMQBPSRYOSHUNYUKIN() override;

    // Shows the screen without waiting.
    void Execute(const QString& LK_MENU, TDMQBSTRYOSHU* LK_DMSTRYOSHU);

    QString FMenu;
    TDMQBSTRYOSHU* DM = nullptr;
    QStringList FCodes;
    int chkSymd = 0, chkEymd = 0;

    QGroupBox* gbxTrade = nullptr;
    TssCheckBox *ckxGenkin = nullptr, *ckxYokin = nullptr, *ckxDrft = nullptr, *ckxDensai = nullptr,
                *ckxElse = nullptr;
    QGroupBox* gbxRange = nullptr;
    TRadioButton *rabMiinsatu = nullptr, *rabRange = nullptr;
    TPanel* pnlRange = nullptr;
    TssCheckBox* ckxBoth = nullptr;
    TRadioButton *rabAllCstm = nullptr, *rabListCstm = nullptr;
    TssButton* btnList = nullptr;
    QGroupBox* gbxDate = nullptr;
    TaaInputDate *ipdSymd = nullptr, *ipdEymd = nullptr;
    QBPSDoc::TOrderGroup Order;
    TssButton *btnStyle = nullptr, *btnPrev = nullptr, *btnPrint = nullptr, *btnCancel = nullptr;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    void SetRangeEnabled(bool Value);
    bool DateAccepted(int Ymd) const { return Ymd > 0 && Ymd >= chkSymd && Ymd <= chkEymd; }
    // Reads, checks and writes the conditions; false with the focus on the
    // field that failed.
    bool StoreConditions();
    // "P" print, "V" preview.
    void RunPrint(const QString& Mode);
    void OpenList();

private:
    void DateExit(TaaInputDate* D);
    bool FShownOnce = false;
    int FOldDate = 0;
};
