#pragma once
// Texts shared by the invoice screens: amounts, era dates, codes, and the
// cells of an invoice's amounts in the normal and the breakdown view; and
// the paging of their lists.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

struct TBilList_Rec;
class TssStringGrid;

namespace QBSeikyuText {

// "####,###,##0" of a four-decimal amount (whole yen, rounded).
QString Gak(Currency Value);
// 'ze"."zm"."zd' (era year, month, day); empty for 0 or an impossible date.
QString EraDot(int Ymd);
// The code zero-padded to 6 digits.
QString Code6(int Code);
// The three amount cells of an invoice: normal view received, sales with
// tax, billed; breakdown view sales, returns and discounts, tax.
QStringList Amounts(const TBilList_Rec& R, bool Utiwake);
// The titles of the three amount columns.
QStringList AmountTitles(bool Utiwake);
// The string-table text with "%s" / "%S" replaced in order.
QString Msg(int Id, const QStringList& Args = {});
// Moves the list's current row one visible page down (Dir 1) or up (-1),
// kept within the data rows.
void PageMove(TssStringGrid* Grid, int Dir);

} // namespace QBSeikyuText
