#pragma once
// TFMQBIPNYUKO: the receipt input (receipts from suppliers, kind 13, and their returns, kind 14; menu B4_2).
// Everything it does is the stock slip input family's
// (inventory/QBIPNyuSyuBase.h).
#include "inventory/QBIPNyuSyuBase.h"

class TFMQBIPNYUKO : public TFMQBIPNyuSyuBase {
    Q_OBJECT

public:
    explicit TFMQBIPNYUKO(TComponent* AOwner = nullptr);
    ~TFMQBIPNYUKO() override;
};
