#pragma once
// The rows of the slip extraction: the query that reads the selected slips
// and lines, the full row of 70 cells built for every result row, and the
// six file layouts (sales or purchase side; goods data or money slips; one
// line per slip or per line), header line first.
#include "core/QBMasterRecords.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDMQBPRMSLIP;
class TssCSVData;

// Output forms of the screen.
enum TKRSlipForm { ksfSlip = 0, ksfLines = 1, ksfMatchingLines = 2 };

struct TKRSlipRequest {
    TLK_APIPDT Cond;          // the slip selection (Menu, kinds, conditions)
    bool Purchase = false;    // the purchase side (仕入・支払)
    bool Money = false;       // receipts / payments in place of goods slips
    TKRSlipForm Form = ksfSlip;
    int UrSuKeta = 0, SiSuKeta = 0, UrPrcKeta = 0, SiPrcKeta = 0;
    // Gives the partners' terms to the date rules; none: empty terms.
    TDMQBPRMSLIP* Slip = nullptr;
};

// The full-row cells of a layout, in file order.
const std::vector<int>& KRSlipLayout(bool Purchase, bool Money, TKRSlipForm Form);
// The 70 header titles of the full row.
const QStringList& KRSlipFullTitles();
// The statement the extraction reads (values bound from Params).
TQBSqlText KRSlipSelect(const TKRSlipRequest& Request);
// Reads the slips and puts the header line and the rows of the layout into
// Out. Raises the database error.
void KRBuildSlipRows(const TKRSlipRequest& Request, TssCSVData& Out);
