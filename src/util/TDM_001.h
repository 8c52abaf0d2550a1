#pragma once
// TDM_001: the base of the data modules that work on the company
// connection. Its creation handler points every dataset the module owns at
// the company connection ("DB_QB2", or the second company database
// "DB_QBSUB" when the program was started for it) and takes over the menu
// id of the screen that owns the module.
//
// A descendant creates its datasets in its constructor, as its form would
// have held them, and then runs its creation handler, which calls
// TDM_001::DataModuleCreate first:
//
//   TDMSample::TDMSample(TComponent* AOwner) : TDM_001(AOwner)
//   {
//       qryRead = new TFDQuery(this);
//       qryRead->SetName(QStringLiteral("qryRead"));
//       DataModuleCreate(this);
//   }
#include "platform/vcl/Classes.h"

#include <QString>
#include <functional>

class TDM_001 : public TComponent {
public:
    explicit TDM_001(TComponent* AOwner = nullptr);
    ~TDM_001() override;

    // Points every dataset the module owns at the company connection and
    // copies the owning screen's menu id. Descendants' handlers call it
    // first.
    void DataModuleCreate(TObject* Sender);
    // Nothing of its own; descendants' handlers call it first.
    void DataModuleDestroy(TObject* Sender);

    // Menu id of the screen that owns the module; empty when no screen owns
    // it.
    const QString& MenuString() const { return FMenuString; }

protected:
    QString FMenuString;
};

// The connection name the data modules' datasets get: "DB_QBSUB" when the
// program runs for the second company database, else "DB_QB2".
QString DMConnectionName();
// Whether the program runs for the second company database: until the main
// program says so (SetDMSubDatabase), the first command-line parameter
// decides ("SUB").
bool IsDMSubDatabase();
void SetDMSubDatabase(bool Sub);
// Back to the first command-line parameter.
void ResetDMSubDatabase();

// How a data module learns the menu id of the screen that owns it: the
// screen bases install a function that finds the nearest owning screen
// among the owners and answers its MenuString (empty when there is none).
// Until then no owner is a screen.
using TDMOwnerMenuStringFunc = std::function<QString(TComponent* Owner)>;
void SetDMOwnerMenuStringFunc(TDMOwnerMenuStringFunc Func);
