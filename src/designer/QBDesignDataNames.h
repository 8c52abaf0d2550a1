#pragma once
// The data names a designed layout can print and the kinds of detail lines
// it can hold, for the document kind of the layout being designed.
//
// A label prints a data item by naming it; the printing's data documents
// supply the items under these names. The designer offers them under their
// display names (in table order), shows a label's item by its display name,
// and takes an item's type (text, date, number) from the table. Some names
// exist only for the layouts the maker supplies: outside maker mode they
// are neither offered nor kept when a layout is read (AdjustDataName).
#include "documents/QBXMLCMNREC.h"

#include <QString>
#include <vector>

// Document kinds of designed layouts (QB_PRLAYOUT.KND_LAYOUT).
enum TDesignLayoutKind { dlkDelivery = 1, dlkInvoice = 2, dlkEstimate = 6 };

struct TDataNameRec {
    QString Dsp_NM;
    QString DataName;
    TDataType DataType = TDataType::tdtString;
};

// One kind of detail line of a layout; a control of the detail band names
// its kind by BandID.
struct TBandRec1 {
    int BandID = 0;
    QString BandNM;
    QString DspNM;
    bool IsYuko = false;
    // The detail line on which the design surface shows the kind; -1: not
    // shown.
    int DspOrder = -1;
};

// What decides the tables of one layout.
struct TDesignNamesFor {
    int KndLayout = 0;
    int WkBilStyle = 0;  // invoices: 1, 2 or 3
    int IsHyosi = 0;     // estimates: 1 for a cover page
    bool IsVrmMode = false;
};

class TDesignDataNames {
public:
    // Empties both lists and fills them for the layout (every kind in use).
    void Build(const TDesignNamesFor& For);

    const std::vector<TDataNameRec>& DataNameList() const { return FDataNames; }
    std::vector<TBandRec1>& BandList() { return FBands; }
    const std::vector<TBandRec1>& BandList() const { return FBands; }
    // The kind with this BandID, nullptr when the layout has none such.
    TBandRec1* BandOf(int BandID);

    // The entry whose display name (IsDspName) or data name equals AName
    // (cut to 32 characters), the first in table order; an empty text
    // entry when there is none.
    TDataNameRec GetDataNameRec(const QString& AName, bool IsDspName) const;
    // The display name of a data name; the data name itself when the table
    // has no such item.
    QString GetDspDataName(const QString& ADataName) const;
    // The data name of a display name; "Ｅｒｒｏｒ" when there is none.
    QString GetDataName(const QString& ADspName) const;
    // The name a data name read from a layout is kept as: outside maker
    // mode, the general name of a maker-only variant (empty for the two
    // items that print no data then); unchanged in maker mode and for
    // estimates.
    QString AdjustDataName(const QString& AName) const;

private:
    TDesignNamesFor FFor;
    std::vector<TDataNameRec> FDataNames;
    std::vector<TBandRec1> FBands;
};
