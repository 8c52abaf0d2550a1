#include "support/dbtemplate/CompanyTemplate.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#ifndef QB_DBTEMPLATE_DIR
#error "QB_DBTEMPLATE_DIR names the build's template folder"
#endif

QString CompanyTemplateKey(const std::vector<TSchemaScript>& Scripts)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::number(QB_SCHEMA_VERSION));
    for (const TSchemaScript& s : Scripts) {
        h.addData(QByteArrayView("\0", 1));
        h.addData(s.Name.toUtf8());
        h.addData(QByteArrayView("\0", 1));
        h.addData(s.Text.toUtf8());
    }
    return QString::fromLatin1(h.result().toHex().left(24));
}

QString CompanyTemplateFolder()
{
    const QString env = qEnvironmentVariable("QB_TEST_TEMPLATE_DIR");
    return env.isEmpty() ? QStringLiteral(QB_DBTEMPLATE_DIR) : env;
}

QString CompanyTemplateName()
{
    static const QString name = QStringLiteral("company-%1.fdb").arg(CompanyTemplateKey(LoadSchemaScripts()));
    return name;
}

QString CompanyTemplateDatabase(const QString& Folder)
{
    const QString path = QDir(Folder).filePath(CompanyTemplateName());
    if (QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(Folder))
        throw Exception(QStringLiteral("Cannot create the template folder %1").arg(Folder));
    // Built under a name of this process and renamed into place, so that
    // programs running side by side never copy a half-made file; the last
    // rename wins with the same content.
    const QString part = path + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    CreateDatabaseFromScripts(part, LoadSchemaScripts());
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        throw Exception(QStringLiteral("Cannot put the template database in place: %1").arg(path));
    }
    return path;
}

void PruneCompanyTemplates(const QString& Folder)
{
    QDir dir(Folder);
    for (const QString& name : dir.entryList({QStringLiteral("company-*")}, QDir::Files))
        if (name != CompanyTemplateName())
            dir.remove(name);
}

void UseCompanyTemplate()
{
    SetCompanyDatabaseMaker([](const QString& path) {
        if (QFileInfo::exists(path))
            throw EFDException(QStringLiteral("The database file already exists: %1").arg(path));
        static QString source;
        if (source.isEmpty())
            source = CompanyTemplateDatabase(CompanyTemplateFolder());
        if (!QFile::copy(source, path))
            throw EFDException(QStringLiteral("Cannot copy the template database to %1").arg(path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
}
