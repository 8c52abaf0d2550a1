#pragma once
// TFMQBIPSYUKO: the issue input (issues to customers, kind 12, and their returns, kind 11; menu B4_1); set goods expand into their components.
// Everything it does is the stock slip input family's
// (inventory/QBIPNyuSyuBase.h).
#include "inventory/QBIPNyuSyuBase.h"

class TFMQBIPSYUKO : public TFMQBIPNyuSyuBase {
    Q_OBJECT

public:
    explicit TFMQBIPSYUKO(TComponent* AOwner = nullptr);
    ~TFMQBIPSYUKO() override;
};
