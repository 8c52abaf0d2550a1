// The demo company, backed up, restored and packed for the peers the way a
// user does it, stays the user's alone under an open umask: nothing of it
// may be read by another account, except the exchange folder the peers
// share (owner and group). The restore keeps the trace log written since
// the backup.
#include "app/DemoCompany.h"
#include "core/QBCompanyRegistry.h"
#include "core/TDMMAINDB.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBBkRtInfo.h"
#include "peer/QBCPPtoP.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <sys/stat.h>

namespace {

mode_t ModeOf(const QString& Path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(Path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// The trace logs of the company folder, whatever day the log writer took.
QString TraceLogs(const QString& DataFolder)
{
    QString all;
    for (const QFileInfo& fi : QDir(DataFolder).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QStringDecoder decode("windows-31j");
        all += decode(f.readAll());
    }
    return all;
}

class DemoCompanyPrivacy : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The engine's lock folder is chosen once a process, at its first
        // attachment: not inside this test's user area, which goes at the end.
        EnsureEmbeddedEnvironment();
        FOldMask = ::umask(022);
        FOldRoot = qgetenv("QB_USER_ROOT");
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(FMedium.isValid());
        // A user area of its own: everything below it is this company's.
        qputenv("QB_USER_ROOT", FRoot.path().toLocal8Bit());
        ASSERT_EQ(EnsureDemoCompany(), QString());
        TQBCompanyEntry company;
        ASSERT_TRUE(ReadRegisteredCompany(1, company));
        FData = company.DbFolder;
        TLK_EXEINFO.Clear();
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.CompanyCd = 1;
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
        TLK_EXEINFO.SetTradeName(QStringLiteral("デモ会社"));
        SetCompanyDatabasePath(company.DbPath());
        SetCompanyIniFolder(FData);
        SetTraceLogFolder(FData);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240401"));
        WriteCompanyIni(QStringLiteral("CONTROL"), QStringLiteral("SetUpEnd"), QStringLiteral("1"));
        FKept = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FBoxes << R.Text;
            if (R.Text.contains(QStringLiteral("このままデータを復元してよろしいですか？")))
                return dmrYes;
            switch (R.DefaultButton) {
            case dbkYes: return dmrYes;
            case dbkNo: return dmrNo;
            case dbkCancel: return dmrCancel;
            case dbkAbort: return dmrAbort;
            case dbkContinue: return dmrContinue;
            default: return dmrOk;
            }
        });
    }
    void TearDown() override
    {
        if (HasFailure())
            std::printf("boxes:\n%s\n", qPrintable(FBoxes.join(u'\n')));
        ForceUnlockP2PFolder();
        SetMessageDialogHook(FKept);
        delete DMMAINDB;
        DMMAINDB = nullptr;
        SetTraceLogFolder(QString());
        SetCompanyIniFolder(QString());
        SetCompanyDatabasePath(QString());
        TLK_EXEINFO.Clear();
        qputenv("QB_USER_ROOT", FOldRoot);
        ::umask(FOldMask);
        WidgetFixture::TearDown();
    }

    // The backup screen on the medium folder, started with its button; the
    // information dialog of a restore is answered with its start button.
    int RunScreen(const QString& Mode)
    {
        TFMQBBACKUPRESTORE f;
        QTimer::singleShot(0, &f, [&] {
            f.SetChosenFolder(FMedium.path());
            PollUntil(&f, [] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* info = qobject_cast<TFMQBBkRtInfo*>(w); info && info->isVisible())
                        info->btnOKClick(info);
                }
                return false;
            }, 400);
            f.btnOKClick(&f);
            if (!f.IsFinish)
                f.btnCancelClick(&f);
        });
        return f.ExecuteS(Mode);
    }

    // Every file and folder below Root that another account could read,
    // write or enter, outside the exchange folder and what the database
    // engine keeps in its own (private) lock folder, when it lies there.
    QStringList OpenToOthers(const QString& Root) const
    {
        QStringList apart{GetP2PFolder(true)};
        for (const char* v : {"FIREBIRD_LOCK", "FIREBIRD_TMP"}) {
            const QString f = QString::fromLocal8Bit(qgetenv(v));
            if (!f.isEmpty())
                apart << QDir::cleanPath(f);
        }
        QStringList open;
        if (ModeOf(Root) & 077)
            open << Root;
        QDirIterator it(Root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isSymLink())
                continue;
            if (std::any_of(apart.begin(), apart.end(),
                            [&](const QString& a) { return path.startsWith(a + u'/'); })
                || (path == apart.front()))
                continue;
            if (ModeOf(path) & 077)
                open << QStringLiteral("%1 %2").arg(ModeOf(path), 4, 8, QLatin1Char('0')).arg(path);
        }
        return open;
    }

    mode_t FOldMask = 0;
    QByteArray FOldRoot;
    QTemporaryDir FRoot;
    QTemporaryDir FMedium;
    QString FData;
    QStringList FBoxes;
    TQBMessageDialogHook FKept;
};

TEST_F(DemoCompanyPrivacy, BackupRestoreAndPeerPackLeaveNothingOpenToOthersAndKeepTheLog)
{
    EXPECT_EQ(ModeOf(FData), mode_t(0700));
    WriteTraceLog(QStringLiteral("before the backup"), tlkText);
    ASSERT_EQ(RunScreen(QStringLiteral("BACKUP")), 13);
    ASSERT_TRUE(QFileInfo::exists(FMedium.filePath(QStringLiteral("WGN_Q2DT/DATA001/WGNDT001.FBK"))));
    WriteTraceLog(QStringLiteral("written after the backup"), tlkText);

    ASSERT_EQ(RunScreen(QStringLiteral("RESTORE")), 13);
    EXPECT_TRUE(FBoxes.join(u'\n').contains(QStringLiteral("復元は、正常に終了しました。")));
    const QString log = TraceLogs(FData);
    EXPECT_TRUE(log.contains(QStringLiteral("before the backup"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("written after the backup"))) << log.toStdString();

    ASSERT_TRUE(TDMCPPtoP().PackMSTDATA(true));
    ASSERT_TRUE(QFileInfo::exists(GetP2PDataFolder(true) + QStringLiteral("/QBMST001.lzh")));

    EXPECT_EQ(ModeOf(FData), mode_t(0700));
    for (const QString& root : {FRoot.path(), FMedium.path()}) {
        const QStringList open = OpenToOthers(root);
        EXPECT_TRUE(open.isEmpty()) << open.join(u'\n').toStdString();
    }
    // The exchange folder keeps what the peers share it with.
    for (const QString& f : {GetP2PFolder(true), GetP2PDataFolder(true)})
        EXPECT_EQ(ModeOf(f) & 0770, mode_t(0770)) << f.toStdString();
    EXPECT_EQ(ModeOf(GetP2PDataFolder(true) + QStringLiteral("/QBMST001.lzh")), mode_t(0660));
}

} // namespace
