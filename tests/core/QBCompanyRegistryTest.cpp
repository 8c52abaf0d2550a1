/*
 * Registers companies in the user's real data folder and checks both results: a database folder
 * under QBDATA and a section in the registry ini file. SetUp and TearDown remove a registry file
 * and QBDATA, so codes start at 1 and the checks on bytes and folders see what the test itself
 * made. RegisterNewCompany answers with an empty string on success and with the reason otherwise,
 * and fills the entry passed in with the code, folder and database name it chose. The failure
 * tests use that filled entry to look for leftovers.
 */
#include "core/QBCompanyRegistry.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"
#include "util/ssIniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>



// A user without a registry; everything the registrations made is removed
// afterwards.
class CompanyRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done before the test as well: a run that was killed never reached TearDown, and its
        // entries would shift the codes and counts expected here.
        QFile::remove(CompanyRegistryFileName());
        QDir(UserDataFolder() + QStringLiteral("/QBDATA")).removeRecursively();
    }
    void TearDown() override
    {
        QFile::remove(CompanyRegistryFileName());
        QDir(UserDataFolder() + QStringLiteral("/QBDATA")).removeRecursively();
    }

    // A file that cannot be opened reads as empty, so these bytes do not tell a missing registry
    // from an empty one.
    static QByteArray RegistryBytes()
    {
        QFile f(CompanyRegistryFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};


TEST_F(CompanyRegistry, ANewCompanyGetsAnOpeningDatabaseAndItsEntryInCodePage932)
{
    TQBCompanyEntry e;
    // 髙, 﨑 and ① are not in plain Shift_JIS but are in windows-31j, so an encoder for the narrower
    // set would fail the byte comparison below.
    e.Name = QStringLiteral("株式会社髙﨑①");
    TQBNewCompanyParams params;
    params.KessanTuki = 12;
    params.FirstOpenYm = 202501;
    ASSERT_EQ(RegisterNewCompany(e, params), QString());
    EXPECT_EQ(e.CompanyCd, 1);
    EXPECT_EQ(e.DbFolder, UserDataFolder() + QStringLiteral("/QBDATA/001"));
    EXPECT_EQ(e.DbName, DefaultCompanyDbName());

    TFDConnection db;
    db.Params->SetDatabase(e.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    EXPECT_EQ(SchemaVersionOf(&db), QB_SCHEMA_VERSION);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = 60")).toInt(), 202501);
    db.Close();

    // The file holds the name in code page 932 bytes, one section "001".
    const QByteArray bytes = RegistryBytes();
    QStringEncoder cp932("windows-31j");
    const QByteArray nameBytes = cp932(QStringLiteral("Name=株式会社髙﨑①"));
    EXPECT_TRUE(bytes.contains("[001]"));
    EXPECT_TRUE(bytes.contains(nameBytes));
    EXPECT_TRUE(bytes.contains("IsDemo=0"));

    const QList<TQBCompanyEntry> all = ReadRegisteredCompanies();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].CompanyCd, 1);
    EXPECT_EQ(all[0].Name, e.Name);
    EXPECT_EQ(all[0].DbPath(), e.DbPath());
    EXPECT_FALSE(all[0].IsDemo);
}

TEST_F(CompanyRegistry, CodesAreTakenInTurnAndNeverTwice)
{
    TQBCompanyEntry a;
    a.Name = QStringLiteral("一号");
    ASSERT_EQ(RegisterNewCompany(a), QString());
    TQBCompanyEntry b;
    b.Name = QStringLiteral("二号");
    ASSERT_EQ(RegisterNewCompany(b), QString());
    EXPECT_EQ(b.CompanyCd, 2);
    EXPECT_EQ(NextFreeCompanyCode(), 3);

    // A code that is registered is refused and the registry stays as it was.
    const QByteArray before = RegistryBytes();
    TQBCompanyEntry again;
    again.CompanyCd = 1;
    again.Name = QStringLiteral("重複");
    // A folder of its own, so that anything the refused registration leaves can be told from the
    // folders of companies 1 and 2.
    again.DbFolder = UserDataFolder() + QStringLiteral("/QBDATA/dup");
    EXPECT_NE(RegisterNewCompany(again), QString());
    EXPECT_EQ(RegistryBytes(), before);
    EXPECT_FALSE(QDir(again.DbFolder).exists());
    EXPECT_NE(WriteCompanyRegistryEntry(again), QString());

    TQBCompanyEntry read;
    ASSERT_TRUE(ReadRegisteredCompany(2, read));
    EXPECT_EQ(read.Name, QStringLiteral("二号"));
    EXPECT_FALSE(ReadRegisteredCompany(3, read));
}

// While another program holds the registry's lock, a registration writes
// nothing and leaves no database behind, and says why.
TEST_F(CompanyRegistry, ARegistryHeldByAnotherProgramIsNotWritten)
{
    TQBCompanyEntry a;
    a.Name = QStringLiteral("一号");
    ASSERT_EQ(RegisterNewCompany(a), QString());
    const QByteArray before = RegistryBytes();

    // A second ini object on the same file plays the other program, so the lock has to keep out
    // another holder even within one process.
    TssIniFile holder(CompanyRegistryFileName());
    ASSERT_TRUE(holder.Lock());
    TQBCompanyEntry b;
    b.Name = QStringLiteral("二号");
    const QString why = RegisterNewCompany(b);
    EXPECT_TRUE(why.contains(QStringLiteral("使用中"))) << why.toStdString();
    holder.Unlock();

    EXPECT_EQ(RegistryBytes(), before);
    EXPECT_FALSE(QFile::exists(b.DbPath()));
    // The refused entry must still name its folder: QDir takes an empty path as the current
    // directory, which exists.
    EXPECT_FALSE(QDir(b.DbFolder).exists());
    ASSERT_EQ(RegisterNewCompany(b), QString());
    EXPECT_EQ(ReadRegisteredCompanies().size(), 2);
}

TEST_F(CompanyRegistry, AFailureInTheMiddleLeavesNothingBehind)
{
    // The database is made, then its filling fails.
    TQBCompanyEntry e;
    e.Name = QStringLiteral("失敗会社");
    const QString why = RegisterNewCompany(e, {}, [](TFDConnection* db) {
        db->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :N WHERE REC_NO = 1"), {QStringLiteral("x")});
        throw Exception(QStringLiteral("途中で失敗"));
    });
    EXPECT_EQ(why, QStringLiteral("途中で失敗"));
    EXPECT_TRUE(ReadRegisteredCompanies().isEmpty());
    EXPECT_FALSE(QFile::exists(CompanyRegistryFileName()));
    EXPECT_FALSE(QFile::exists(e.DbPath()));
    EXPECT_FALSE(QDir(e.DbFolder).exists());
    // QBDATA goes too, as SetUp had removed it and this registration was what made it.
    EXPECT_FALSE(QDir(UserDataFolder() + QStringLiteral("/QBDATA")).exists());

    // The database is complete, but the registry cannot be written (a
    // folder stands where its file belongs): the database goes again and
    // the folder stays as it was.
    ASSERT_TRUE(QDir().mkpath(CompanyRegistryFileName()));
    TQBCompanyEntry f;
    f.Name = QStringLiteral("書けない会社");
    EXPECT_NE(RegisterNewCompany(f), QString());
    // Without a real path the next check would prove nothing, since QFile::exists is false for an
    // empty one too.
    EXPECT_FALSE(f.DbPath().isEmpty());
    EXPECT_FALSE(QFile::exists(f.DbPath()));
    EXPECT_FALSE(QDir(f.DbFolder).exists());
    EXPECT_TRUE(QFileInfo(CompanyRegistryFileName()).isDir());
    EXPECT_TRUE(QDir(CompanyRegistryFileName()).isEmpty());
}

TEST_F(CompanyRegistry, AnExistingDatabaseIsNeverOverwritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("QB2.FDB")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("user data");
    existing.close();
    TQBCompanyEntry e;
    e.Name = QStringLiteral("会社");
    // DbName stays unset, so registration takes its default name in this folder. The planted file
    // has to carry that name, or there would be no clash to refuse.
    e.DbFolder = dir.path();
    EXPECT_NE(RegisterNewCompany(e), QString());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("user data"));
    EXPECT_TRUE(ReadRegisteredCompanies().isEmpty());
}
