#pragma once
// The own-company block of the documents (name, representative, address,
// telephone and fax) as the company's basic information gives it: what the
// style screens' "基本情報から複写" copies, and what a document prints when
// its style leaves the whole block empty.
#include <QString>

struct TOwnCompanyBlock {
    QString Nm1, Nm2, DaihyoPostNm, DaihyoNm, PostNo, Address1, Address2, PhoneNo, FaxNo;
    // No name and no address: the style has not been filled in.
    bool IsEmpty() const
    {
        return Nm1.trimmed().isEmpty() && Nm2.trimmed().isEmpty() && Address1.trimmed().isEmpty()
               && Address2.trimmed().isEmpty();
    }
};

// The trade name of the login and the representative, postal code,
// addresses and numbers of the control record (refreshed first).
TOwnCompanyBlock ReadOwnCompanyBlock();
