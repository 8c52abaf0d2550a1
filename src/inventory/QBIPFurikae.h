#pragma once
// TFMQBIPFurikae: the warehouse transfer input (kinds 15, 16, 17 by the head warehouses filled in; menu B4_3).
// Everything it does is the stock slip input family's
// (inventory/QBIPNyuSyuBase.h).
#include "inventory/QBIPNyuSyuBase.h"

class TFMQBIPFurikae : public TFMQBIPNyuSyuBase {
    Q_OBJECT

public:
    explicit TFMQBIPFurikae(TComponent* AOwner = nullptr);
    ~TFMQBIPFurikae() override;
};
