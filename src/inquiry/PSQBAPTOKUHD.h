#pragma once
// TPSQBAPTOKUHD: "取引先の検索", the partner search of the e-book viewer's
// lists: the conditions of the ordinary search (initial, name, code range,
// reading, category, telephone, fax, e-mail) without a staff condition.
#include "masters/QBAPTOKUHD.h"

class TPSQBAPTOKUHD : public TFMQBAPTOKUHD {
    Q_OBJECT

public:
    explicit TPSQBAPTOKUHD(TComponent* AOwner = nullptr);

    // LK_Kbn "T" customers, else suppliers; 13 with the edited conditions.
    Word execute(const QString& LK_Kbn, QString& LK_Name, QString& LK_Kasira, int& LK_Code, int& LK_ECode,
                 QString& LK_Kana, int& LK_CatCd, QString& LK_Tel, QString& LK_Fax, QString& LK_Mail);
};
