#include "support/dbtemplate/CompanyTemplate.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <ibase.h>
#include <vector>

#ifndef QB_DBTEMPLATE_DIR
#error "QB_DBTEMPLATE_DIR names the build's template folder"
#endif

namespace {

// Commits of the tests' databases skip the engine's wait for the disk
// (forced writes off, kept in the file's header and so in every copy): a
// test database is thrown away with its folder, and a test that commits
// row by row would otherwise wait on the disk for each row.
void templateWritesAsync(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const char user[] = "SYSDBA";
    std::vector<char> dpb{isc_dpb_version1, isc_dpb_user_name, static_cast<char>(sizeof user - 1)};
    dpb.insert(dpb.end(), user, user + sizeof user - 1);
    dpb.insert(dpb.end(), {isc_dpb_force_write, 1, 0});
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, file.constData(), &db, static_cast<short>(dpb.size()), dpb.data()) ||
        isc_detach_database(status, &db)) {
        char buf[512];
        const ISC_STATUS* v = status;
        fb_interpret(buf, sizeof buf, &v);
        throw Exception(QStringLiteral("Cannot switch off forced writes of %1: %2").arg(path, QString::fromUtf8(buf)));
    }
}

} // namespace

QString CompanyTemplateKey(const std::vector<TSchemaScript>& Scripts, int Version)
{
    // The way the template is made counts as well: raise kRecipe when it
    // changes, so that a template made the old way is not used.
    constexpr int kRecipe = 3;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::number(kRecipe) + '/' + QByteArray::number(Version));
    auto add = [&h](const QString& Name, const QString& Text) {
        h.addData(QByteArrayView("\0", 1));
        h.addData(Name.toUtf8());
        h.addData(QByteArrayView("\0", 1));
        h.addData(Text.toUtf8());
    };
    for (const TSchemaScript& s : Scripts)
        add(s.Name, s.Text);
    // The steps up to Version. A C++ step counts by its name only: the
    // build makes a template with such steps again each time (qb_dbtemplate).
    const TSchemaStepList& steps = SchemaSteps();
    for (int v = QB_SCHEMA_BASE_VERSION; v < Version && v - QB_SCHEMA_BASE_VERSION < static_cast<int>(steps.size()); ++v) {
        const TSchemaStep& step = steps[static_cast<std::size_t>(v - QB_SCHEMA_BASE_VERSION)];
        add(step.Name, step.Script);
    }
    return QString::fromLatin1(h.result().toHex().left(24));
}

QString CompanyTemplateFolder()
{
    const QString env = qEnvironmentVariable("QB_TEST_TEMPLATE_DIR");
    return env.isEmpty() ? QStringLiteral(QB_DBTEMPLATE_DIR) : env;
}

QString CompanyTemplateName(int Version)
{
    // Every copy asks for it: the scripts are hashed once per version.
    static QHash<int, QString> names;
    auto it = names.find(Version);
    if (it == names.end())
        it = names.insert(Version, QStringLiteral("company-%1.fdb").arg(CompanyTemplateKey(LoadSchemaScripts(), Version)));
    return *it;
}

QString CompanyTemplateDatabase(const QString& Folder, int Version)
{
    const QString path = QDir(Folder).filePath(CompanyTemplateName(Version));
    if (QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(Folder))
        throw Exception(QStringLiteral("Cannot create the template folder %1").arg(Folder));
    // Built under a name of this process and renamed into place, so that
    // programs running side by side never copy a half-made file; the last
    // rename wins with the same content.
    const QString part = path + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    try {
        CreateDatabaseFromScripts(part, LoadSchemaScripts(), Version);
        templateWritesAsync(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        throw Exception(QStringLiteral("Cannot put the template database in place: %1").arg(path));
    }
    return path;
}

void PruneCompanyTemplates(const QString& Folder)
{
    QDir dir(Folder);
    const QStringList keep = {CompanyTemplateName(), CompanyTemplateName(QB_SCHEMA_BASE_VERSION)};
    for (const QString& name : dir.entryList({QStringLiteral("company-*")}, QDir::Files))
        if (!keep.contains(name))
            dir.remove(name);
}

void CopyCompanyTemplate(const QString& Path, int Version)
{
    if (QFileInfo::exists(Path))
        throw EFDException(QStringLiteral("The database file already exists: %1").arg(Path));
    const QString source = CompanyTemplateDatabase(CompanyTemplateFolder(), Version);
    if (!QFile::copy(source, Path))
        throw EFDException(QStringLiteral("Cannot copy the template database to %1").arg(Path));
    QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void UseCompanyTemplate()
{
    SetCompanyDatabaseMaker([](const QString& path) { CopyCompanyTemplate(path); });
}

std::unique_ptr<TFDConnection> OpenCompanyCopy(const QString& Folder, int Version, const QString& Name)
{
    const QString path = QDir(Folder).filePath(Name);
    CopyCompanyTemplate(path, Version);
    auto conn = std::make_unique<TFDConnection>();
    conn->Params->SetDatabase(path);
    conn->Open();
    return conn;
}
