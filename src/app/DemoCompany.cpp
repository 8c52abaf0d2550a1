#include "app/DemoCompany.h"

#include "platform/db/DbCreate.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString CompanyRegistryFile()
{
    return UserConfigFolder() + QStringLiteral("/qbmain.INI");
}

bool ReadCompanyEntry(const QString& code, TDemoCompanyEntry& entry)
{
    QFile f(CompanyRegistryFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decode("windows-31j");
    const QString text = decode(f.readAll());
    bool inSection = false;
    bool found = false;
    entry = TDemoCompanyEntry();
    entry.Code = code;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.mid(1, line.size() - 2).compare(code, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            entry.Name = value;
        else if (key.compare(QLatin1String("DbFolder"), Qt::CaseInsensitive) == 0)
            entry.DbFolder = value;
        else if (key.compare(QLatin1String("DbName"), Qt::CaseInsensitive) == 0)
            entry.DbName = value;
        else if (key.compare(QLatin1String("IsDemo"), Qt::CaseInsensitive) == 0)
            entry.IsDemo = value == QLatin1String("1");
    }
    return found && !entry.DbFolder.isEmpty() && !entry.DbName.isEmpty();
}

QString EnsureDemoCompany()
{
    TDemoCompanyEntry entry;
    const QString code = QString::fromLatin1(kDemoCompanyCode);
    if (ReadCompanyEntry(code, entry) && QFile::exists(entry.DbPath()))
        return {};
    entry.Code = code;
    entry.Name = QStringLiteral("デモ会社");
    entry.DbFolder = UserDataFolder() + QStringLiteral("/QBDATA/") + code;
    entry.DbName = QStringLiteral("QB2.FDB");
    entry.IsDemo = true;
    if (!ForcePrivateFolder(entry.DbFolder))
        return QStringLiteral("フォルダを作成できません: ") + entry.DbFolder;
    try {
        if (!QFile::exists(entry.DbPath()))
            CreateCompanyDatabase(entry.DbPath());
    } catch (const Exception& e) {
        return e.Message();
    }
    if (QFile::exists(CompanyRegistryFile()))
        return {}; // an existing registry is the user's: never overwritten here
    const QString text = QStringLiteral("[%1]\r\nName=%2\r\nDbFolder=%3\r\nDbName=%4\r\nIsDemo=1\r\n")
                             .arg(code, entry.Name, entry.DbFolder, entry.DbName);
    QStringEncoder encode("windows-31j");
    if (!WriteFileAtomically(CompanyRegistryFile(), encode(text)))
        return QStringLiteral("会社の登録を書き込めません: ") + CompanyRegistryFile();
    return {};
}
