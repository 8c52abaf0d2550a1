#pragma once
// TDMKinou: the data module of the settings lists' trade-kind load. It
// holds one query whose text the load replaces (the design-time text reads
// the last processing date of the control row).
#include "util/TDM_001.h"

class TFDQuery;

class TDMKinou : public TDM_001 {
public:
    explicit TDMKinou(TComponent* AOwner = nullptr);
    ~TDMKinou() override;

    TFDQuery* qryKinou;
};
