/*
 * Removal window for chosen goods: the base class lists, asks and removes, while this class
 * supplies the wording and reads code and name by GOODS_SEQ. Execute passes the list to Run, and
 * the base calls RowTexts when the window is activated.
 */
#include "masters/QBCFSELGOODS.h"

#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

TFMQBCFSELGOODS::TFMQBCFSELGOODS(TComponent* AOwner)
    : TFMQBCFSelBase(AOwner, QStringLiteral("TFMQBCFSELGOODS"), QStringLiteral("sgrGoods"), 460, 130)
{
    // Another pointer to the base's grid, not a second grid.
    sgrGoods = FGrid;
    sgrGoods->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrGoods->SetFixedColAlignment(1, TAlignment::taCenter);
    DoCreate();
}

TFMQBCFSELGOODS::~TFMQBCFSELGOODS()
{
    DoDestroy();
}

Word TFMQBCFSELGOODS::Execute(TStringList* LK_SeqNoList)
{
    return Run(LK_SeqNoList);
}

QString TFMQBCFSELGOODS::KindText() const
{
    return QStringLiteral("商品");
}

QString TFMQBCFSELGOODS::NameTitle() const
{
    return QStringLiteral("商　品");
}

// Returns one pair per entry, blank when the text is no number or no record is found. The base
// matches rows to entries by position, so leaving one out would make a removal hit the wrong
// goods.
QList<QPair<QString, QString>> TFMQBCFSELGOODS::RowTexts(const QStringList& Entries) const
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT GOODS_CD, GOODS_NM, GOODS_TYPE FROM QB_GODSMSTR WHERE GOODS_SEQ = :GOODS_SEQ"));
    QList<QPair<QString, QString>> rows;
    for (const QString& entry : Entries) {
        bool ok = false;
        const int seq = entry.toInt(&ok);
        QString code, goods;
        if (ok) {
            q.ParamByName(QStringLiteral("GOODS_SEQ"))->AsInteger = seq;
            q.Open();
            if (!q.Eof()) {
                code = q.FieldByName(QStringLiteral("GOODS_CD"))->AsString;
                goods = q.FieldByName(QStringLiteral("GOODS_NM"))->AsString;
                const QString type = q.FieldByName(QStringLiteral("GOODS_TYPE"))->AsString;
                if (!type.isEmpty())
                    goods += QStringLiteral("／") + type;
            }
            q.Close();
        }
        rows.append({code, goods});
    }
    return rows;
}
