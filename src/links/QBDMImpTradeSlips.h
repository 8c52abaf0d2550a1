#pragma once
// TImpTradeSlips: the slips of a trade import between reading and storing,
// each held packed: its record, its lines with their warehouse lines and
// its bills, the runs of zero bytes of the fixed-size records (empty text
// fields, zero amounts) left out. A file of many slips is held in a small
// part of what the slip model's lists would take; a slip is unpacked into
// a slip of its own lists when it is looked at or stored.
#include "masters/QBSlipRecords.h"

#include <QByteArray>
#include <vector>

class TImpTradeSlips {
public:
    int Count() const { return int(FSlips.size()); }
    void Clear();
    // Packs a copy of S with its lists (a list reference that is null stays
    // null when unpacked); answers its index.
    int Add(const TSlip_Rec& S);
    // Replaces slip Index by S; a null list of S keeps the slip's lists.
    void Put(int Index, const TSlip_Rec& S);
    // Slip Index into S, with lists of its own (S's lists are reused when it
    // has them, else made): the caller owns them.
    void Get(int Index, TSlip_Rec& S) const;
    // The record of slip Index without its lists (both references null).
    TSlip_Rec Head(int Index) const;

private:
    // Per slip: the packed record, then the packed lists.
    struct TPacked {
        QByteArray Head;
        QByteArray Lists;
    };
    std::vector<TPacked> FSlips;
    static QByteArray PackHead(const TSlip_Rec& S);
    static QByteArray PackLists(const TSlip_Rec& S);
};
