#pragma once
// The modes of the quantity-by-warehouse window, shared by the window and
// by the slip dialogs that open it.
// The twelve modes; callers pass the values, so the order is fixed.
enum TkndSuryo {
    srUri = 0,          // sales line: issue, own stock
    srUriMod = 1,       // sales return: receipt
    srSire = 2,         // purchase line: receipt
    srSireMod = 3,      // purchase return: issue
    srSyuko = 4,        // issue to a customer: own and customers' stock
    srSyukoMod = 5,     // returned issue: receipt
    srNyuko = 6,        // receipt from a supplier: own and suppliers' stock
    srNyukoMod = 7,     // returned receipt: issue
    srFuriFuri = 8,     // transfer, lines are the receiving warehouses
    srFuriUke = 9,      // transfer, lines are the issuing warehouses
    srZaikoTouroku = 10, // opening stock of a goods being registered
    srZaikoTana = 11    // stocktaking
};
