/*
 * Commits the standard accounts first, in a transaction of their own, and only then switches the
 * journal link on through the settings store, so a refusal by that store leaves the accounts in
 * place.
 */
#include "app/QBDemoRendo.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBRendoSettings.h"
#include "links/QBStandardAccounts.h"
#include "platform/db/FDConnection.h"
#include "util/TDM_001.h"

#include <exception>

namespace {

QString demoRendoReason(const QStringList* Messages, qsizetype Before, const QString& Fallback)
{
    // Only a box added since Before was taken can explain this failure; with none newer the
    // fallback stands alone.
    if (Messages && Messages->size() > Before)
        return Fallback + QStringLiteral(": ") + Messages->last();
    return Fallback;
}

} // namespace

QString StoreDemoAccountingLink(const QStringList* Messages)
{
    const qsizetype before = Messages ? Messages->size() : 0;
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c || !DM_CTRLINFO || !DM_MOSINFO)
        return QStringLiteral("仕訳連動の設定を登録できませんでした");
    try {
        c->StartTransaction();
        StoreStandardAccounts(*c);
        c->Commit();
    } catch (const std::exception& e) {
        c->RollbackAll();
        return QStringLiteral("勘定科目を登録できませんでした: %1").arg(QString::fromUtf8(e.what()));
    }
    DM_CTRLINFO->Refresh();
    DM_MOSINFO->Refresh();
    // From the first open month on, the journals going over a folder or a
    // medium (no accounting product on this PC), stored as the settings
    // screen stores them.
    const TRendoSettings old = TRendoSettings::Read();
    // A start date already stored means the link is on, so a second run leaves the settings as
    // they are.
    if (old.RENDO_START_YMD > 0)
        return {};
    TRendoSettings now = old;
    now.RENDO_START_YMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    now.KND_RENDO = 2;
    if (!StoreRendoSettings(old, now, QStringLiteral("I1_3")))
        return demoRendoReason(Messages, before, QStringLiteral("仕訳連動の設定を登録できませんでした"));
    return {};
}
