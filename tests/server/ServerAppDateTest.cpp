// Today and now in the server edition: the company database server's clock,
// whichever PC asks; the PC's own clock in the standalone edition and in a
// demonstration set-up.
#include "ServerFixture.h"
#include "util/ssAppDate.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>

namespace {

QDate sadQDate(TDateTime d)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(d)));
}

} // namespace

class ServerAppDate : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateFbServerDatabase(Srv().Server, FDatabase, FLogin);
        FServer = Connect();
        FOldTz = qgetenv("TZ");
        FHadTz = qEnvironmentVariableIsSet("TZ");
    }
    void TearDown() override
    {
        if (FHadTz)
            qputenv("TZ", FOldTz);
        else
            qunsetenv("TZ");
        tzset();
        SetAppDateProgramFile(QString());
        delete DMDate;
        if (FEmbedded) {
            FEmbedded->Close();
            delete FEmbedded;
        }
        ServerFixture::TearDown();
    }
    QDate ServerDate()
    {
        return FServer->ExecSQLScalar(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    }
    // Puts this PC's clock in a time zone where its date is not the
    // server's, so the two answers cannot be taken for one another.
    QDate ShiftPcDateAwayFrom(const QDate& Server)
    {
        for (const char* tz : {"QBT+12", "QBT-14", "QBT+6", "QBT-7"}) {
            qputenv("TZ", tz);
            tzset();
            if (QDate::currentDate() != Server)
                return QDate::currentDate();
        }
        return QDate();
    }
    // The running program's file, with its system settings file beside it.
    QString Program(const QString& Name, const QByteArray& Ini)
    {
        const QString folder = FDir.path() + QStringLiteral("/bin");
        QDir().mkpath(folder);
        QFile prg(folder + QLatin1Char('/') + Name);
        prg.open(QIODevice::WriteOnly);
        QFile ini(folder + QStringLiteral("/QB2.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(Ini);
        return prg.fileName();
    }
    QTemporaryDir FDir;
    TFDConnection* FServer = nullptr;
    TFDConnection* FEmbedded = nullptr;
    QByteArray FOldTz;
    bool FHadTz = false;
};

TEST_F(ServerAppDate, TodayFollowsTheServerOnlyInTheServerEdition)
{
    // Standalone: the company is an embedded database file.
    const QString file = FDir.path() + QStringLiteral("/company.fdb");
    CreateFbServerDatabase(QString(), file, FbEmbeddedLogin());
    FEmbedded = new TFDConnection();
    FEmbedded->Params->SetDatabase(file);
    FEmbedded->Params->SetUserName(QStringLiteral("sysdba"));
    FEmbedded->Open();

    struct Case {
        const char* name;
        bool onServer;
        const char* program;
        QByteArray ini;
        bool serverDate;
    } cases[] = {
        {"server edition", true, "qbmain", "", true},
        {"server edition, DEMOENV 0", true, "qbmain", "[Control]\r\nDEMOENV=0\r\n", true},
        {"server edition, DEMOENV 1", true, "qbmain", "[Control]\r\nDEMOENV=1\r\n", false},
        {"server edition, the edition converter", true, "qbcvqb4", "", false},
        {"standalone edition", false, "qbmain", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FServer->SetConnectionName(c.onServer ? QStringLiteral("DB_QB2") : QStringLiteral("SERVER"));
        FEmbedded->SetConnectionName(c.onServer ? QStringLiteral("EMBEDDED") : QStringLiteral("DB_QB2"));
        SetAppDateProgramFile(Program(QString::fromLatin1(c.program), c.ini));
        delete DMDate;
        DMDate = new TDMDate(nullptr);

        qunsetenv("TZ");
        tzset();
        const QDate server = ServerDate();
        const QDate pc = ShiftPcDateAwayFrom(server);
        ASSERT_TRUE(pc.isValid());
        const QDate today = sadQDate(GetToday());
        const QDate now = sadQDate(GetNow());
        // Asked at the call: the date before or after the calls, should a
        // midnight fall in between.
        const QDate pcAfter = QDate::currentDate();
        const QDate serverAfter = ServerDate();
        const QDate a = c.serverDate ? server : pc;
        const QDate b = c.serverDate ? serverAfter : pcAfter;
        EXPECT_TRUE(today == a || today == b) << today.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(now == a || now == b) << now.toString(Qt::ISODate).toStdString();
        if (c.serverDate) {
            EXPECT_FALSE(DMDate->qryGetSVDate->Active());
        }
    }
}
