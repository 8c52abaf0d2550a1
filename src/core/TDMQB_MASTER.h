#pragma once
// TDMQB_MASTER: the shared service module of the company connection -
// rounding, tax tables, names of master rows within the user's access
// group, access-group link rows, deletes that move data to the 999999
// code, stock, banks and due dates, customer history, printers, SQL
// builders and the master-updated flag. One global, DMQB_MASTER, created
// with the connection.
#include "core/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;
class TFDQuery;
class TStrings;

class TDMQB_MASTER : public TDM_001 {
public:
    explicit TDMQB_MASTER(TComponent* AOwner = nullptr);
    ~TDMQB_MASTER() override;

    // The connection the module works on (DMConnectionName()).
    TFDConnection* Connection() const;

#include "core/TDMQB_MASTER_Tax.inc"
#include "core/TDMQB_MASTER_Lookup.inc"
#include "core/TDMQB_MASTER_Other.inc"
#include "core/TDMQB_MASTER_Error.inc"
};

extern TDMQB_MASTER* DMQB_MASTER;
