/*
 * Opens one further database file at a time on a single reused connection. SetUpSubDataBase closes
 * the previous file, fills in the parameters, checks that the file exists and opens it; an
 * Exception on the way becomes a message and a false result. The two Exists checks are static,
 * look only at the file system and need no connection.
 */
#include "core/TDMSUBDB.h"

#include "core/TDMMAINDB.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QFileInfo>

TDMSUBDB* DMSUBDB = nullptr;

TDMSUBDB::TDMSUBDB(TComponent* AOwner) : TComponent(AOwner), dtbSub(new TFDConnection(this))
{
    dtbSub->SetName(QStringLiteral("dtbSub"));
}

TDMSUBDB::~TDMSUBDB()
{
    // dtbSub is owned by this component, so it is closed here while it still exists.
    CloseSubDataBase();
    if (DMSUBDB == this)
        DMSUBDB = nullptr;
}

bool TDMSUBDB::SetUpSubDataBase(const QString& DbFile)
{
    FErrorMessage.clear();
    try {
        // Closed before the parameters change; a failed call therefore leaves no database open,
        // not the previous one.
        CloseSubDataBase();
        dtbSub->SetConnectionName(QStringLiteral("DB_QBSUB"));
        dtbSub->LoginPrompt = false;
        dtbSub->Params->Clear();
        dtbSub->Params->SetDatabase(DbFile);
        dtbSub->Params->SetUserName(QStringLiteral("sysdba"));
        dtbSub->Params->SetCharacterSet(QStringLiteral("UTF8"));
        // Only an existing file: the engine would otherwise report a path it
        // cannot create in words of its own.
        if (!QFileInfo(DbFile).isFile())
            throw Exception(QStringLiteral("%1 が見つかりません。").arg(DbFile));
        dtbSub->Open();
        return true;
    } catch (const Exception& e) {
        FErrorMessage = QStringLiteral("ＤＢの接続に失敗しました。\n") + e.Message();
        return false;
    }
}

void TDMSUBDB::CloseSubDataBase()
{
    try {
        dtbSub->Close();
    } catch (...) {
        // a connection that cannot close cleanly is dropped anyway
    }
}

namespace {

QString subdbCompanyFile(const QString& DbFile)
{
    return DbFile.isEmpty() ? CompanyDatabasePath() : DbFile;
}

} // namespace

bool TDMSUBDB::ExistsCompanyWfb(const QString& DbFile)
{
    if (TLK_EXEINFO.Edition == 4)
        return true;
    const QString path = subdbCompanyFile(DbFile);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool TDMSUBDB::ExistsCompanyWib(const QString& DbFile)
{
    if (TLK_EXEINFO.Edition == 4)
        return true;
    const QString path = subdbCompanyFile(DbFile);
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    // completeBaseName drops only the last extension: "A.B.WFB" is looked for as "A.B.WIB" in the
    // same folder.
    return QFileInfo(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".WIB"))).isFile();
}
