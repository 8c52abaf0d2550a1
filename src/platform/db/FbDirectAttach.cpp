#include "platform/db/FbDirectAttach.h"

#include "platform/db/FDStatement.h"

namespace {

// False (with the status) when the file cannot be attached.
bool fbAttach(const QString& Path, std::initializer_list<TFbAttachItem> Items, ISC_STATUS* Status, isc_db_handle& Db)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&dpb](char Tag, const QByteArray& Value) {
        dpb.append(Tag);
        dpb.append(char(Value.size()));
        dpb.append(Value);
    };
    add(char(isc_dpb_user_name), QByteArrayLiteral("SYSDBA"));
    add(char(isc_dpb_utf8_filename), QByteArray());
    for (const TFbAttachItem& i : Items)
        add(i.Tag, i.Value);
    const QByteArray path = Path.toUtf8();
    Db = 0;
    if (isc_attach_database(Status, 0, path.constData(), &Db, short(dpb.size()), dpb.constData())) {
        Db = 0;
        return false;
    }
    return true;
}

} // namespace

isc_db_handle FbAttachDirect(const QString& Path, std::initializer_list<TFbAttachItem> Items, const QString& What)
{
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (!fbAttach(Path, Items, status, db))
        FDRaiseStatus(status, What + QLatin1Char(' ') + Path);
    return db;
}

void FbDetachDirect(isc_db_handle& Db)
{
    ISC_STATUS_ARRAY status = {};
    if (isc_detach_database(status, &Db))
        FDRaiseStatus(status, QStringLiteral("DETACH"));
}
