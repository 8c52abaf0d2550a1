#pragma once
// TFMQBWNPriceRevisionYMD: "単価の改定日", the one company-wide date on which
// every reserved selling price of the goods (QB_GODSRSVU) and every reserved
// customer price (QB_GODSRSVT) takes effect (QB_CTRLINFO.NEXT_PRC_REVISION_YMD).
// "ＯＫ" stores the date (13); "予約の取り消し" deletes every reservation and
// the date with it (12); "ｷｬﾝｾﾙ" answers 0.
#include "shell/TFMWGPR_031.h"

class TLabel;
class TButton;
class TaaInputDate;
class TaaMessageBar;

namespace PriceRevision {
// The stored revision date (0 = none).
int RevisionYmd();
// Stores the date with its operation-log record "単価改定日(<era date>)";
// raises on failure (nothing stored).
void StoreRevisionYmd(int Ymd, const QString& MenuId);
// Deletes every reservation (goods and customer prices, of all access
// groups) and resets the date in one transaction, logging
// "単価改定日(取り消し)". Raises after rolling back.
void CancelReservations(const QString& MenuId);
} // namespace PriceRevision

class TFMQBWNPriceRevisionYMD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNPriceRevisionYMD(TComponent* AOwner = nullptr);
    ~TFMQBWNPriceRevisionYMD() override;

    // 13 a date was stored, 12 the reservations were cancelled, 0 otherwise.
    Word Execute();

    int YMD = 0;
    Word RetKey = 0;

    TLabel* lblTitle = nullptr;
    TaaInputDate* idtYMD = nullptr;
    TLabel* lblYoubi = nullptr;
    TaaMessageBar* msgBar = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnTorikeshi = nullptr;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void OkClick();
    void TorikeshiClick();

private:
    void ShowYoubi();
    void PutBack();
};
