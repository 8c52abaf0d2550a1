#pragma once
// Which placed items the designer shows under its view options, and the
// copy-title item.
//
// One layout prints several documents (a delivery-note set: the delivery
// note, the receipt of goods, the office copy and the invoice detail; an
// invoice: the invoice and its office copy) and several kinds of pages, and
// the maker's own layouts hold alternative items for goods-code widths and
// one- or two-row details. The designer can show one choice at a time: an
// item is shown when the document, page and maker-mode rules all pass.
#include "documents/QBXMLCMNREC.h"

#include <QStringList>
#include <vector>

namespace DesignFilters {

// The documents being viewed (delivery note, receipt of goods, delivery-note
// office copy, invoice detail, invoice, invoice office copy).
bool IsVisibleControl_Doc(const TPropertyClass& P, bool IsDsp_Nohin, bool IsDsp_Juryo, bool IsDsp_HikaeNou,
                          bool IsDsp_SeiMei, bool IsDsp_Seikyu, bool IsDsp_HikaeSei);
// The pages being viewed.
bool IsVisibleControl_Page(const TPropertyClass& P, bool IsDsp_FirstPage, bool IsDsp_MiddlePage, bool IsDsp_LastPage);
// The maker-mode options (always shown outside maker mode): 9- or 16-digit
// goods codes, the code printed or not, the upper or the lower detail row.
bool IsVisibleControl_VRM(const TPropertyClass& P, bool IsVrmMode, bool IsDsp_GoodsCD_9, bool IsDsp_GoodsCD_16,
                          bool IsDsp_GoodsCD_Prt, bool IsDsp_GoodsCD_Nop, bool IsDsp_Meisai_Ue, bool IsDsp_Meisai_Sita);

// The copy-title data item of a layout kind ("（控）" on office copies):
// delivery notes "STR_HIKAE", invoices "BL_TITLE", none for estimates.
QString GetDataName_Hikae(int KndLayout);
// Whether the layout may print or be stored as it is: true without a
// copy-title item for its kind, else when one of its labels prints it.
bool Check_Hikae(int KndLayout, const std::vector<const TPropertyClass*>& Labels);
// A label's properties as the copy-title item wants them; position, size
// and font stay.
void Clear_PropertyOfHikae(TPropertyClass& AClass);

// The documents a layout kind's items can be restricted to ("LinkDoc") and
// their display names, position for position, "すべての文書" (every
// document, the empty value) first.
void MakeDocNameList(int KndLayout, QStringList& slDocName, QStringList& slDocDspName);

} // namespace DesignFilters
