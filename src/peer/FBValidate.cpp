#include "peer/FBValidate.h"

#include "platform/db/FbServer.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"
#include "util/ssStrUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString fbvWhy(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

TDMFBValidate::TDMFBValidate(TComponent* AOwner) : TComponent(AOwner) {}

void TDMFBValidate::FDIBValidateProgress(TObject* /*ASender*/, const QString& AMessage)
{
    ListResult << AMessage;
    QCoreApplication::processEvents();
}

bool TDMFBValidate::Exists(const QString& File, const char* Role)
{
    if (QFileInfo(File).isFile())
        return true;
    ListResult << QStringLiteral("Error: %1 file not found.").arg(QLatin1String(Role));
    return false;
}

bool TDMFBValidate::HalfWidth(const QString& File, const char* Role)
{
    if (IsHankakuString(File))
        return true;
    ListResult << QStringLiteral("Error: %1 include Zenkaku Char.").arg(QLatin1String(Role));
    return false;
}

bool TDMFBValidate::Validate(bool CheckOnly)
{
    ListResult.clear();
    // Only the repair asks for a file that is there under a half-width
    // path; the check alone lets the engine say what it finds.
    if (!CheckOnly && !(Exists(DBName, "TargetDB") && HalfWidth(DBName, "TargetDB")))
        return false;
    try {
        // Each line as the engine gives it: the wait window stays alive
        // through a long check.
        FbServiceRepairValidate(QString(), DBName, FbEmbeddedLogin(), CheckOnly,
                                [this](const QString& Line) { FDIBValidateProgress(this, Line); });
    } catch (const std::exception& e) {
        FDIBValidateProgress(this, fbvWhy(e));
    }
    return ListResult.isEmpty();
}

bool TDMFBValidate::ValidateRepair()
{
    return Validate(false);
}

bool TDMFBValidate::ValidateCheckOnly()
{
    return Validate(true);
}

bool TDMFBValidate::BackupAndRestore()
{
    ListResult.clear();
    // The files that must be there first, then every name half-width.
    const bool init = !InitDBName.isEmpty();
    if (!Exists(DBName, "TargetDB") || (init && !Exists(InitDBName, "InitDB")))
        return false;
    if (!HalfWidth(DBName, "TargetDB") || (init && !HalfWidth(InitDBName, "InitDB")) ||
        !HalfWidth(BackFileNm, "BackupName") || !HalfWidth(RestDBName, "RestoreName"))
        return false;
    try {
        // The copies are the company's data: the user's alone.
        ForcePrivateFolder(QFileInfo(BackFileNm).absolutePath());
        QFile::remove(BackFileNm);
        FbServiceBackup(QString(), DBName, BackFileNm, FbEmbeddedLogin());
        MakePrivate(BackFileNm);
        ForcePrivateFolder(QFileInfo(RestDBName).absolutePath());
        QFile::remove(RestDBName);
        FbServiceRestore(QString(), BackFileNm, RestDBName, FbEmbeddedLogin(), false);
        MakePrivate(RestDBName);
    } catch (const std::exception& e) {
        ListResult << fbvWhy(e);
        return false;
    }
    return true;
}
