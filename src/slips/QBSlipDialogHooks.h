#pragma once
// The windows of other parts of the program that the small dialogs of slip
// entry open (the quantity-by-warehouse window, the goods master, the
// warehouse list, the delivery-note and receipt style choices) and the
// colour dialog. Each part fills in its entry when it is built; an empty
// entry is reported to the user as a window this version does not have.
// Tests fill them in to answer the windows.
//
// The dialogs' shared helpers are here as well: the company connection, the
// operation-log record of a settings change, and the message of a missing
// window.
#include "masters/QBSuryoModes.h"
#include "platform/vcl/Graphics.h"

#include <QString>
#include <functional>

class TComponent;
class TFDConnection;
class TObj_List;
struct TMeisai_Rec;


// Warehouse kinds offered by the warehouse list (bits).
enum : unsigned {
    sokoOwn = 1,      // own warehouses (KND_SOKO 1)
    sokoCustomer = 2, // customer stock warehouses (KND_SOKO 2)
    sokoSupplier = 4  // supplier stock warehouses (KND_SOKO 3)
};

struct TQBSlipDialogHooks {
    // TFMQBIPSURYOBYSOKO.ExecuteCF: the line's warehouse breakdown,
    // read-only, headed in PanelColor.
    std::function<int(TComponent* Owner, TColor PanelColor, TkndSuryo Mode, const TMeisai_Rec& Line,
                      TObj_List* SokoList)>
        SuryoBySokoCF;
    // TFMQBIPSURYOBYSOKO.ExecuteIP: the split of Line's quantity over the
    // warehouses, edited in SokoList (13 accepted); New: a new slip;
    // BaraSu: loose pieces may be entered.
    std::function<int(TComponent* Owner, TColor PanelColor, TkndSuryo Mode, const TMeisai_Rec& Line,
                      TObj_List* SokoList, bool New, bool BaraSu)>
        SuryoBySokoIP;
    // TFMQBRCGOODS.Execute2: the goods master opened on GoodsCD.
    std::function<int(TComponent* Owner, bool DspF10, QString& GoodsCD)> GoodsMaster;
    // TFMQBWNSoko.Execute: the warehouse list of the Kinds, starting at
    // Code; 13 with the chosen code.
    std::function<int(TComponent* Owner, unsigned Kinds, int& Code)> SokoList;
    // TFMQBSLNOHINSTYLE (Layout > 0 preselected) and TFMQBSLRYOSHUSTYLE2.
    std::function<int(TComponent* Owner, int Layout)> NohinStyle;
    std::function<int(TComponent* Owner)> RyoshuStyle;
    // The colour dialog: true with the chosen colour.
    std::function<bool(TComponent* Owner, TColor& Color)> ChooseColor;
};

// The entries in force (assign members; ResetQBSlipDialogHooks empties all).
TQBSlipDialogHooks& QBSlipDialogHooks();
void ResetQBSlipDialogHooks();

// "「<Name>」の画面はこの版ではまだ用意されていません。" in an information box.
void QBSlipDialogMissing(const QString& Name);
// The company connection, nullptr when none is open.
TFDConnection* QBSlipDialogConnection();
// One operation-log record of a settings change (process kind 7) for the
// logged-in user, the menu MenuId and the Note, inside the caller's
// transaction. Raises what the log raises.
void QBSlipDialogWriteLog(const QString& MenuId, const QString& Note);
