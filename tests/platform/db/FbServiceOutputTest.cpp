// Reading a service's output against scripted answers of the engine, and a
// restore on the engine read through one answer put in its stream: the
// answer a loaded machine gives (an empty line marked "not ready" while the
// service still writes) cannot be had from the engine on demand.
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FbServer.h"
#include "platform/db/FbServiceOutput.h"
#include "support/DbFixture.h"

#include <QFile>
#include <firebird/Interface.h>
#include <ibase.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One answer of the engine: a line (empty: no line), what follows it, or a
// failure of the service raised at the request.
struct TAnswer {
    std::string Line;
    int After = isc_info_end;
    bool Fails = false;
    int Tag = isc_info_svc_line;
};

TAnswer Line(const char* Text) { return TAnswer{Text}; }
TAnswer NotReady() { return TAnswer{{}, isc_info_data_not_ready}; }
TAnswer End() { return TAnswer{}; }
TAnswer Failure() { return TAnswer{{}, isc_info_end, true}; }

// Plays the answers in turn and counts the requests; a request after the
// last answer fails the test (the reader went on past the service's end).
struct TScriptedService {
    std::vector<TAnswer> Answers;
    size_t Asked = 0;

    void operator()(unsigned char* Reply, unsigned Size)
    {
        if (Asked >= Answers.size()) {
            ADD_FAILURE() << "asked again after the service's end";
            throw std::runtime_error("no more answers");
        }
        const TAnswer& a = Answers[Asked++];
        if (a.Fails)
            throw std::runtime_error("the service failed");
        ASSERT_GE(Size, a.Line.size() + 4);
        Reply[0] = static_cast<unsigned char>(a.Tag);
        Reply[1] = static_cast<unsigned char>(a.Line.size() & 0xff);
        Reply[2] = static_cast<unsigned char>(a.Line.size() >> 8);
        std::memcpy(Reply + 3, a.Line.data(), a.Line.size());
        Reply[3 + a.Line.size()] = static_cast<unsigned char>(a.After);
    }
};

struct TReadCase {
    const char* Name;
    std::vector<TAnswer> Answers;
    QStringList Lines;
};

} // namespace

// The output ends only at an empty answer the engine does not mark as "not
// ready"; every answer up to it is asked for and none after it.
TEST(FbServiceOutput, ReadsToTheServicesEndPastNotReadyAnswers)
{
    const TReadCase cases[] = {
        {"lines, then the end", {Line("gbak:one "), Line("gbak:two "), End()}, {"gbak:one ", "gbak:two "}},
        {"no output", {End()}, {}},
        // What a cut backup and a restore still holding its database came
        // from: the reader stopped here, the service blocked on its full
        // buffer.
        {"an empty answer not ready mid-output",
         {Line("gbak:writing column MEMO "), NotReady(), Line("gbak:writing table QB_PRINTER "), End()},
         {"gbak:writing column MEMO ", "gbak:writing table QB_PRINTER "}},
        {"several in a row, and before the first line",
         {NotReady(), Line("a"), NotReady(), NotReady(), Line("b"), End()},
         {"a", "b"}},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedService svc{c.Answers};
        EXPECT_EQ(FbReadServiceOutput(std::ref(svc), QStringLiteral("backup")).join(u'|').toStdString(),
                  c.Lines.join(u'|').toStdString());
        EXPECT_EQ(svc.Asked, c.Answers.size());
    }
}

// A failure of the service raises only after its output has ended: the
// caller that goes on (removing the half-made file, restoring into it
// again) finds nothing of the service holding it. A second failure on the
// way (the connection gone) raises at once.
TEST(FbServiceOutput, AFailureRaisesOnceTheServiceHasEnded)
{
    TScriptedService svc{{Line("gbak:opened file X.FBK "), Failure(), Line("gbak:Exiting before completion "),
                          NotReady(), Line("gbak:more "), End()}};
    EXPECT_THROW(FbReadServiceOutput(std::ref(svc), QStringLiteral("restore")), std::runtime_error);
    EXPECT_EQ(svc.Asked, svc.Answers.size());

    TScriptedService gone{{Line("gbak:x "), Failure(), Failure()}};
    EXPECT_THROW(FbReadServiceOutput(std::ref(gone), QStringLiteral("restore")), std::runtime_error);
    EXPECT_EQ(gone.Asked, 3u);
}

// Each line reaches the caller as the service gives it, before the next
// one is asked for: a long validation reports while it runs, and a window
// waiting on it stays responsive. Lines given before a failure still come.
TEST(FbServiceOutput, EachLineReachesTheCallerBeforeTheNextIsAskedFor)
{
    struct TOnLineCase {
        const char* Name;
        std::vector<TAnswer> Answers;
        bool Raises;
        // "line@requests made when it came"
        QStringList Seen;
    };
    const TOnLineCase cases[] = {
        {"lines between not-ready answers",
         {Line("a"), NotReady(), Line("b"), Line("c"), NotReady(), End()},
         false,
         {"a@1", "b@3", "c@4"}},
        {"no output", {NotReady(), End()}, false, {}},
        {"a failure after a line", {Line("Error: page 12"), Failure(), Line("more"), End()}, true,
         {"Error: page 12@1", "more@3"}},
    };
    for (const TOnLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedService svc{c.Answers};
        QStringList seen;
        QStringList lines;
        auto read = [&] {
            lines = FbReadServiceOutput(std::ref(svc), QStringLiteral("validate"), [&](const QString& Text) {
                seen << QStringLiteral("%1@%2").arg(Text).arg(svc.Asked);
            });
        };
        if (c.Raises)
            EXPECT_THROW(read(), std::runtime_error);
        else
            EXPECT_NO_THROW(read());
        EXPECT_EQ(seen.join(u'|').toStdString(), c.Seen.join(u'|').toStdString());
        EXPECT_EQ(svc.Asked, c.Answers.size());
        if (!c.Raises) {
            QStringList texts;
            for (const QString& s : seen)
                texts << s.section(u'@', 0, 0);
            EXPECT_EQ(lines, texts) << "the answer holds the same lines";
        }
    }
}

// An answer that is not a line is no end of the output: it raises, naming
// the service.
TEST(FbServiceOutput, AnAnswerThatIsNoLineRaises)
{
    TAnswer truncated = End();
    truncated.Tag = isc_info_truncated;
    TScriptedService svc{{Line("a"), truncated}};
    try {
        FbReadServiceOutput(std::ref(svc), QStringLiteral("restore"));
        ADD_FAILURE() << "no exception";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.SQL(), QStringLiteral("restore"));
    }
    // A length beyond the answer's buffer.
    TScriptedService bad{{Line("a")}};
    EXPECT_THROW(FbReadServiceOutput(
                     [&](unsigned char* Reply, unsigned Size) {
                         bad(Reply, Size);
                         Reply[1] = 0xff;
                         Reply[2] = 0xff;
                     },
                     QStringLiteral("backup")),
                 EFDDBEngineException);
}

// A restore on the engine whose output is read through a "not ready"
// answer put in after a few lines. Read to its end, the restore has ended:
// its database opens and takes the next restore. A reader that stopped at
// that answer left the restore blocked on its full output buffer, holding
// the new database in its single-user mode: the open was refused as
// "database ... shutdown" and the next restore into the file as "object
// DATABASE is in use".
class FbServiceOutputOnTheEngine : public DbFixture {};

TEST_F(FbServiceOutputOnTheEngine, ARestoreReadPastANotReadyAnswerHasEndedAndItsDatabaseOpens)
{
    using namespace Firebird;
    const QString fbk = DbPath() + QStringLiteral(".fbk");
    const QString fresh = DbPath() + QStringLiteral(".new");
    FbLocalServiceBackup(DbPath(), fbk);

    IMaster* master = fb_get_master_interface();
    IStatus* status = master->getStatus();
    ThrowStatusWrapper st(status);
    IUtil* util = master->getUtilInterface();
    IXpbBuilder* spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    spb->insertString(&st, isc_spb_user_name, "SYSDBA");
    IProvider* provider = master->getDispatcher();
    IService* svc =
        provider->attachServiceManager(&st, "service_mgr", spb->getBufferLength(&st), spb->getBuffer(&st));
    IXpbBuilder* start = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
    start->insertTag(&st, isc_action_svc_restore);
    start->insertString(&st, isc_spb_bkp_file, fbk.toUtf8().constData());
    start->insertString(&st, isc_spb_dbname, fresh.toUtf8().constData());
    start->insertInt(&st, isc_spb_options, isc_spb_res_create);
    start->insertTag(&st, isc_spb_verbose);
    svc->start(&st, start->getBufferLength(&st), start->getBuffer(&st));

    const unsigned char line[] = {isc_info_svc_line};
    int asked = 0;
    const QStringList lines = FbReadServiceOutput(
        [&](unsigned char* Reply, unsigned Size) {
            if (++asked == 20) {
                const unsigned char notReady[] = {isc_info_svc_line, 0, 0, isc_info_data_not_ready, isc_info_end};
                std::memcpy(Reply, notReady, sizeof notReady);
                return;
            }
            svc->query(&st, 0, nullptr, sizeof line, line, Size, Reply);
        },
        QStringLiteral("restore"));
    EXPECT_GT(lines.size(), 20);
    const unsigned char running[] = {isc_info_svc_running};
    unsigned char out[16] = {};
    svc->query(&st, 0, nullptr, sizeof running, running, sizeof out, out);
    EXPECT_EQ(out[0], isc_info_svc_running);
    EXPECT_EQ(isc_portable_integer(out + 1, 4), 0) << "the restore still runs";
    svc->detach(&st);
    start->dispose();
    spb->dispose();
    provider->release();
    status->dispose();

    TFDConnection restored;
    restored.Params->SetDatabase(fresh);
    ASSERT_NO_THROW(restored.Open());
    EXPECT_EQ(restored.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CTRLINFO")).toInt(), 1);
    restored.Close();
    ASSERT_TRUE(QFile::remove(fresh));
    EXPECT_NO_THROW(FbLocalServiceRestore(fbk, fresh, false));
}
