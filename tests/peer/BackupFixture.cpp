/*
 * Gives each backup test a company built from the template inside a temporary folder, then tears
 * down the process-wide state that this required. SetUp points the global path, settings and login
 * state at that folder and installs a message box hook, which records each request and picks its
 * answer. The damage, digest, history and marker helpers then let a test break the company or
 * prove what changed. The SQL helpers open a connection of their own per call, so they work on the
 * file as it stands, even after a restore has replaced it.
 */
#include "BackupFixture.h"

#include "core/TDMMAINDB.h"
#include "peer/QBBackupSet.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/db/FDConnection.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {

// Kinds without a case of their own end as dmrOk, so a box whose default is a plain OK needs no
// entry here.
TssMDialogModalResult bfResultOf(TssMDialogBtnKind k)
{
    switch (k) {
    case dbkYes: return dmrYes;
    case dbkNo: return dmrNo;
    case dbkCancel: return dmrCancel;
    case dbkAbort: return dmrAbort;
    case dbkContinue: return dmrContinue;
    case dbkRetry: return dmrRetry;
    case dbkIgnore: return dmrIgnore;
    default: return dmrOk;
    }
}

std::unique_ptr<TFDConnection> bfOpen(const QString& Db)
{
    std::unique_ptr<TFDConnection> c(new TFDConnection(nullptr));
    c->Params->SetDatabase(Db);
    c->Params->SetCharacterSet(QStringLiteral("UTF8"));
    c->Open();
    return c;
}

} // namespace

void BackupCompany::SetUp()
{
    ASSERT_TRUE(FRoot.isValid());
    FData = FRoot.filePath(QStringLiteral("DATA001"));
    FP2P = FRoot.filePath(QStringLiteral("P2P/DATA001"));
    ASSERT_TRUE(QDir().mkpath(FData));
    ASSERT_TRUE(QDir().mkpath(FP2P));
    FDb = FData + QStringLiteral("/WGNDT001.WFB");
    CopyCompanyTemplate(FDb);
    TLK_EXEINFO.Clear();
    TLK_EXEINFO.Edition = 2;
    TLK_EXEINFO.CompanyCd = 1;
    TLK_EXEINFO.OfficeCd = 12;
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
    TLK_EXEINFO.SetTradeName(QStringLiteral("テスト商事"));
    // The folder and path setters come before the settings writes below, which go to the company
    // these globals name.
    SetCompanyDatabasePath(FDb);
    SetCompanyIniFolder(FData);
    SetCompanyP2PRoot(FRoot.filePath(QStringLiteral("P2P")));
    // The per-user folders of the backup work outlive a test.
    for (const QString& f : {AutoBackupFolder(1), AutoBackupFolder(1) + QStringLiteral("Last"), ValidationFolder(1)})
        RemoveFolderTree(f);
    QFile::remove(UploadIniFileName());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240401"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QStringLiteral("202404A"));
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("USEAUTOBACKUP"), QStringLiteral("1"));
    // The request is recorded before an answer is chosen, so Codes() and Shown() also see boxes
    // answered by default. The first matching text wins, in the order the test added them, then
    // the error code. With Answers[0] = dmrNo, a box without a code gets No unless a text matched.
    SetMessageDialogHook([this](const TQBMessageRequest& R) {
        Boxes.push_back(R);
        for (const auto& t : TextAnswers) {
            if (R.Text.contains(t.first))
                return t.second;
        }
        const auto a = Answers.find(R.ErrorCode);
        if (a != Answers.end())
            return a->second;
        return bfResultOf(R.DefaultButton);
    });
}

void BackupCompany::TearDown()
{
    if (HasFailure()) {
        for (const auto& b : Boxes)
            std::printf("box %d: %s\n", b.ErrorCode, qPrintable(b.Text));
    }
    // The hook captures this fixture, so it must be gone before the fixture is.
    SetMessageDialogHook({});
    delete DMMAINDB;
    // Nulling the global keeps later code from reaching the deleted module.
    DMMAINDB = nullptr;
    SetCompanyP2PRoot(QString());
    SetCompanyIniFolder(QString());
    SetCompanyDatabasePath(QString());
    TLK_EXEINFO.Clear();
    WidgetFixture::TearDown();
}

std::vector<int> BackupCompany::Codes() const
{
    std::vector<int> c;
    for (const auto& b : Boxes)
        c.push_back(b.ErrorCode);
    return c;
}

bool BackupCompany::Shown(const QString& Piece) const
{
    for (const auto& b : Boxes) {
        if (b.Text.contains(Piece))
            return true;
    }
    return false;
}

void BackupCompany::DamagePages(const QString& File)
{
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (qint64 page : {200, 300}) {
        // Page 200 starts at byte 1638400 and the junk at 1638500. The first 100 bytes of the page
        // stay intact, and 100 + 4000 stays below 8192, so the next page is not touched.
        ASSERT_TRUE(f.seek(page * 8192 + 100));
        f.write(QByteArray(4000, char(0xAB)));
    }
}

void BackupCompany::DamageIndexPage(const QString& File)
{
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray all = f.readAll();
    constexpr int ps = 8192;
    qint64 best = -1;
    int bestLength = 0;
    for (qint64 p = 0; p + ps <= all.size(); p += ps) {
        const auto* pg = reinterpret_cast<const unsigned char*>(all.constData() + p);
        // A b-tree page (type 7): relation at 28, length at 30.
        const int relation = pg[28] | (pg[29] << 8);
        const int length = pg[30] | (pg[31] << 8);
        // Relation ids below 128 belong to the engine's system tables. The strict comparison keeps
        // the first of equally full pages.
        if (pg[0] == 7 && relation >= 128 && length > bestLength) {
            best = p;
            bestLength = length;
        }
    }
    ASSERT_GE(best, 0);
    ASSERT_TRUE(f.seek(best + 40));
    // Skips the first 40 bytes and stays within the used length: a length of 540 gives 500 bytes
    // of junk, 5000 gives the cap of 1000.
    f.write(QByteArray(qMin(bestLength - 40, 1000), char(0x55)));
}

QByteArray BackupCompany::FolderDigest(const QString& Folder, bool SkipDb)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList files;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Directory iteration has no fixed order, so without sorting equal trees could give different
    // digests.
    files.sort();
    for (const QString& name : files) {
        // Names go in relative to Folder and before the SkipDb test, so a database file that
        // appears, vanishes or is renamed still changes the digest. A file that cannot be opened
        // counts by name alone.
        h.addData(QDir(Folder).relativeFilePath(name).toUtf8());
        if (SkipDb && name.endsWith(QLatin1String(".WFB"), Qt::CaseInsensitive))
            continue;
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

int BackupCompany::BackupRows(const QString& Where) const
{
    auto c = bfOpen(FDb);
    // Where is pasted into the statement as it is, so it must be a valid SQL condition.
    return c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BACKUP") + (Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + Where))
        .toInt();
}

void BackupCompany::ClearBackupRows() const
{
    auto c = bfOpen(FDb);
    c->ExecSQL(QStringLiteral("DELETE FROM QB_BACKUP"));
}

QString BackupCompany::HistoryRefusal()
{
    return QStringLiteral("the history refuses this row");
}

void BackupCompany::RefuseHistory(const QString& File, const QString& Condition)
{
    auto c = bfOpen(File);
    auto exists = [&](const char* Sql) { return c->ExecSQLScalar(QLatin1String(Sql)).toInt() > 0; };
    // Dropping the old trigger first lets a second call replace the condition. The exception stays
    // in the database and is reused.
    if (exists("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_REFUSE_HISTORY'"))
        c->ExecSQL(QStringLiteral("DROP TRIGGER T_REFUSE_HISTORY"));
    if (Condition.isEmpty())
        return;
    if (!exists("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_REFUSE_HISTORY'"))
        c->ExecSQL(QStringLiteral("CREATE EXCEPTION E_REFUSE_HISTORY '%1'").arg(HistoryRefusal()));
    c->ExecSQL(QStringLiteral("CREATE TRIGGER T_REFUSE_HISTORY FOR QB_BACKUP BEFORE INSERT OR UPDATE AS "
                              "BEGIN IF (%1) THEN EXCEPTION E_REFUSE_HISTORY; END")
                   .arg(Condition));
}

void BackupCompany::SetMarker(int Value) const
{
    auto c = bfOpen(FDb);
    // Without a WHERE clause the value goes into every row of the table.
    c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = :P1"), {Value});
}

int BackupCompany::Marker() const
{
    auto c = bfOpen(FDb);
    return c->ExecSQLScalar(QStringLiteral("SELECT KND_HASU FROM QB_CTRLINFO")).toInt();
}
