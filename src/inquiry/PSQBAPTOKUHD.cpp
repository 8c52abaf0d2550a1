/*
 * Runs the inherited partner search without its staff row: the constructor drops that row, and
 * execute supplies the staff argument the base call still needs.
 */
#include "inquiry/PSQBAPTOKUHD.h"

TPSQBAPTOKUHD::TPSQBAPTOKUHD(TComponent* AOwner) : TFMQBAPTOKUHD(AOwner)
{
    SetName(QStringLiteral("PSQBAPTOKUHD"));
    setProperty("QBClassName", QStringLiteral("TPSQBAPTOKUHD"));
    SetCaption(QStringLiteral("取引先の検索"));
    DropStaffRow();
}

Word TPSQBAPTOKUHD::execute(const QString& LK_Kbn, QString& LK_Name, QString& LK_Kasira, int& LK_Code, int& LK_ECode,
                            QString& LK_Kana, int& LK_CatCd, QString& LK_Tel, QString& LK_Fax, QString& LK_Mail)
{
    // Starts as 0 and is dropped after the call.
    int staff = 0;
    return TFMQBAPTOKUHD::execute(LK_Kbn, LK_Name, LK_Kasira, staff, LK_Code, LK_ECode, LK_Kana, LK_CatCd, LK_Tel,
                                  LK_Fax, LK_Mail);
}
