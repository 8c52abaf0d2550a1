/*
 * Removal window for chosen customers or suppliers, which differ in table and wording but share
 * the base's handling. Execute has to store Lk_Kbn before Run shows the window, because the
 * caption, the column title and the table are all chosen from it.
 */
#include "masters/QBCFSELTOKU.h"

#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

TFMQBCFSELTOKU::TFMQBCFSELTOKU(TComponent* AOwner)
    : TFMQBCFSelBase(AOwner, QStringLiteral("TFMQBCFSELTOKU"), QStringLiteral("sgrTori"), 400, 70)
{
    sgrTori = FGrid;
    // The codes stand centred under their title.
    CodeAlignment = TAlignment::taCenter;
    DoCreate();
}

TFMQBCFSELTOKU::~TFMQBCFSELTOKU()
{
    DoDestroy();
}

Word TFMQBCFSELTOKU::Execute(TStringList* LK_CodeList, const QString& Lk_Kbn)
{
    FKbn = Lk_Kbn;
    return Run(LK_CodeList);
}

QString TFMQBCFSELTOKU::KindText() const
{
    return IsToku() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}

QString TFMQBCFSELTOKU::NameTitle() const
{
    return KindText() + QStringLiteral("名");
}

// An entry without a record still gets its row, with an empty name, since the base finds the entry
// to remove by its row number.
QList<QPair<QString, QString>> TFMQBCFSELTOKU::RowTexts(const QStringList& Entries) const
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(IsToku() ? QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM QB_TOKUMSTR WHERE CSTM_CD = :CSTM_CD")
                            : QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM QB_SIREMSTR WHERE CSTM_CD = :CSTM_CD"));
    QList<QPair<QString, QString>> rows;
    for (const QString& entry : Entries) {
        const int code = entry.toInt();
        q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = code;
        q.Open();
        QString name;
        if (!q.Eof()) {
            name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
            const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
            if (!branch.isEmpty())
                name += QStringLiteral("／") + branch;
        }
        q.Close();
        // Padded to six digits for display, so 123 shows as 000123; the text in the list stays as
        // it came.
        rows.append({QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')), name});
    }
    return rows;
}
