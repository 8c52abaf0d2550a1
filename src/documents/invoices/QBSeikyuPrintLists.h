#pragma once
// What the fixed invoice documents share while they turn an invoice's
// slips and lines into print lines: copies of the engine's lists and the
// running tax sums of one slip.
#include "documents/invoices/QBDMSEIKYU.h"
#include "core/QBMasterRecords.h"
#include "shell/TObj_List.h"

#include <QList>

namespace seikyuprint {

// A text of the program.
inline QString Txt(const char16_t* S) { return QString::fromUtf16(S); }
// The text of a fixed field.
template <std::size_t N>
inline QString F(const char16_t (&Field)[N])
{
    return QBFixedText(Field);
}

// The records of one of the engine's lists (empty for none).
template <class T>
QList<T> ListOf(const TObj_List* L)
{
    QList<T> out;
    if (!L)
        return out;
    out.reserve(L->Count());
    for (int i = 0; i < L->Count(); ++i)
        out << L->Item<T>(i);
    return out;
}

// The slips, lines and special lines of invoice Index, made afresh by E.
inline void LoadInvoiceLists(TDMQBDMSEIKYU* E, int Index, QList<TDenpyoList_Rec>& Den, QList<TMeisaiList_Rec>& Mei,
                             QList<TKotokuList_Rec>& Koto)
{
    E->bRefreshDen = true;
    E->MakeDenpyoList(Index);
    Den = ListOf<TDenpyoList_Rec>(E->DenpyoList);
    Mei = ListOf<TMeisaiList_Rec>(E->MeisaiList);
    Koto = ListOf<TKotokuList_Rec>(E->KotokuList);
}

// The sums of the current slip: external-tax sales, internal-tax sales,
// other sales, external tax, internal tax.
struct TSlipSums {
    Currency Soto, Uti, Hika, SotoZei, UtiZei;
    // A trade-type 290 line replaces the external tax; a taxable line adds
    // to the internal side for tax shifts 2 and 4, else to the external
    // side; any other line adds its amount to the other sales.
    void Add(const TMeisaiList_Rec& L)
    {
        if (L.iTradeType == 290) {
            SotoZei = L.cCmtxGak;
        } else if (L.iQbWtax == 1) {
            if (L.iKndCmtxShift == 2 || L.iKndCmtxShift == 4) {
                Uti += L.cTrdGak;
                UtiZei += L.cCmtxGak;
            } else {
                Soto += L.cTrdGak;
                SotoZei += L.cCmtxGak;
            }
        } else {
            Hika += L.cTrdGak;
        }
    }
};

} // namespace seikyuprint
