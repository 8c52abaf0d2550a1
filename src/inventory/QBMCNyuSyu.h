#pragma once
// TFMQBMCNyuSyu: the controller of the stock slip inquiry ("B4_4"). It
// fills the start conditions, makes the search data and the modeless
// inquiry screen, and frees the search data and itself once the screen
// has closed.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TFMQBCFNyuSyu;
class TFMQBSTNyuSyu;

class TFMQBMCNyuSyu : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCNyuSyu(TComponent* AOwner = nullptr);
    ~TFMQBMCNyuSyu() override;

    // Starts the inquiry and returns at once.
    void Execute();

    QPointer<TFMQBCFNyuSyu> FMQBCFNyuSyu;
    TFMQBSTNyuSyu* FMQBSTNyuSyu = nullptr;
    TLK_APNSIPDT LK_APNSIPDT;
};
