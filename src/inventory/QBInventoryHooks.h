#pragma once
// Hooks to the windows the inventory screens open from other parts of the
// program: the partner, goods, warehouse, staff and department lists, the
// quantity windows, the after-slip question and the stock warning. An empty
// entry opens the real window; tests fill them in to answer the windows
// without showing them.
#include "masters/QBSuryoModes.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

class TComponent;
class TObj_List;
struct TMeisai_Rec;

struct TQBInventoryHooks {
    // The customer (IsToku) or supplier selection list, single choice;
    // 13 with Code.
    std::function<int(TComponent* Owner, bool IsToku, int& Code)> SelectPartner;
    // The partner list of the list method, several choices (codes); 13
    // chosen, 121 F10.
    std::function<int(TComponent* Owner, bool IsToku, QStringList& Codes)> SelectPartners;
    // The goods list, single choice; 13 with Code, 112 F1.
    std::function<int(TComponent* Owner, const QString& Side, int CstmCD, QString& Code)> SelectGoods;
    // The goods list, several choices (GOODS_SEQ texts); 13 chosen, 121 F10.
    std::function<int(TComponent* Owner, const QString& Side, int CstmCD, QStringList& Seqs)> SelectGoodsList;
    // The warehouse list of the kinds (bits 1 own, 2 customers', 4
    // suppliers'); 13 with Code.
    std::function<int(TComponent* Owner, unsigned Kinds, int& Code)> SelectSoko;
    // The quantity-by-warehouse window; 13 with SokoList edited.
    std::function<int(TComponent* Owner, TkndSuryo Mode, int HeadSokoCD, TMeisai_Rec& Line, TObj_List* SokoList,
                      bool New)>
        SuryoBySoko;
    // "入力ＯＫですか？": 13 OK, 0 input again, 27 stop.
    std::function<int(TComponent* Owner, int Kind, bool IsNew)> AfterSlip;
    // The stock warning window (its answer is not used).
    std::function<void(TComponent* Owner, int Kbn, int Msg, const QString& Code, Currency StockSu)> StockCheck;
    // The input-method choice of the entry controller; 13 with MenuNo.
    std::function<int(TComponent* Owner, const QString& Kind, int& MenuNo)> InputMethod;
};
TQBInventoryHooks& QBInventoryHooks();
void ResetQBInventoryHooks();
