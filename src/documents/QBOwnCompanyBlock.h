#pragma once
// The own-company block of the documents (name, representative, address,
// telephone and fax) as the company's basic information gives it: what the
// style screens' "基本情報から複写" copies into a style, and what the demo
// company's styles carry from its set-up. A document prints the block as its
// style holds it; a block left empty (letterhead, pre-printed paper) prints
// empty.
#include <QString>

struct TOwnCompanyBlock {
    QString Nm1, Nm2, DaihyoPostNm, DaihyoNm, PostNo, Address1, Address2, PhoneNo, FaxNo;
};

// The trade name of the login and the representative, postal code,
// addresses and numbers of the control record (refreshed first).
TOwnCompanyBlock ReadOwnCompanyBlock();
