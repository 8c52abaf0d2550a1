// The notice before a conversion of older data: asked in the main program
// only, never while a restore runs, and a cancel leaves the data as it was.
#include "controls/ssButtons.h"
#include "core/QBConvert.h"
#include "shell/QBDBErrors.h"
#include "core/TDMMAINDB.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Folders.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ConversionNoticeWatch.h"
#include "support/WidgetFixture.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

// Sets up hooks, flags and a schema step that are global to the process, and puts them back in
// TearDown so that later tests do not see them.
class ConversionNotice : public WidgetFixture {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/convnotice-XXXXXX")};
    QStringList Messages;
    // What the added step saw of the flag that no restore is running.
    QList<int> SeenNormalRun;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        TLK_EXEINFO.Clear();
        TLK_EXEINFO.Edition = 2;
        SetQBErrorBoxFunc([this](const QString& m) { Messages << m; });
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return dmrOk;
        });
        // One step after the program's own: a database of this program is
        // one version older.
        TSchemaStepList steps = LoadSchemaSteps();
        // The flag is recorded from within the step because it matters only while the conversion
        // is under way; afterwards it is 1 again in every case. The captured this ties the step to
        // the fixture's lifetime.
        steps.push_back({QStringLiteral("NoticeProbe"), {}, [this](TFDConnection& Conn) {
                             SeenNormalRun << IsNormalRun();
                             Conn.ExecSQL(QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T64_FLAG SMALLINT DEFAULT 0"));
                         }});
        SetSchemaSteps(steps);
    }
    void TearDown() override
    {
        // The step and both hooks hold a pointer to this fixture, so they must be gone before it
        // is destroyed.
        SetSchemaSteps({});
        SetQBErrorBoxFunc(nullptr);
        SetMessageDialogHook(nullptr);
        IsConvertStart() = false;
        IsNormalRun() = 1;
        TLK_EXEINFO.Clear();
        WidgetFixture::TearDown();
    }
    // Reads the version from the file through a connection of its own, which closes on return. The
    // test calls it only after its TDMMAINDB has gone out of scope.
    static int VersionOf(const QString& File)
    {
        TFDConnection conn;
        conn.Params->SetDatabase(File);
        conn.Open();
        return SchemaVersionOf(&conn);
    }
};

TEST_F(ConversionNotice, AsksInTheMainProgramOnlyAndNeverWhileARestoreRuns)
{
    // None marks the cases where no notice may appear. It is passed on as false, just like Cancel,
    // so an unexpected notice would be noticed through asked.
    enum Press { None, Go, Cancel };
    struct Case {
        const char* Name;
        bool StartFlag;
        bool Restoring;
        Press Answer;
        bool Asked;
        int Result;
    };
    // Result 13 goes with a converted file and 3 with one that was put off.
    const Case cases[] = {
        {"main program, the user goes on", true, false, Go, true, 13},
        {"main program, the user cancels", true, false, Cancel, true, 3},
        {"main program while a restore runs", true, true, None, false, 13},
        {"peer program", false, false, None, false, 13},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a file of its own, QB1.FDB to QB4.FDB, because a database converted by
        // one case would no longer be old for the next.
        const QString file = Dir.filePath(QStringLiteral("QB%1.FDB").arg(++n));
        CopyCompanyTemplate(file, QB_SCHEMA_VERSION);
        Messages.clear();
        SeenNormalRun.clear();
        IsConvertStart() = c.StartFlag;
        QString firstLine;
        bool asked = false;
        int result = 0;
        {
            // Declared outside the if so that the guard lasts to the end of the block. Being
            // declared before dm, it is also destroyed after it, and the check behind the block
            // then finds the flag at 1.
            std::unique_ptr<TQBRestoreRunning> restoring;
            if (c.Restoring)
                restoring = std::make_unique<TQBRestoreRunning>();
            TDMMAINDB dm(nullptr, file);
            ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
            QObject context;
            // The answer is arranged before VersionCovert is called, because the result that call
            // returns already depends on it.
            AnswerConversionNotice(&context, c.Answer == Go, asked, &firstLine);
            result = dm.VersionCovert();
        }
        EXPECT_EQ(IsNormalRun(), 1);
        EXPECT_EQ(asked, c.Asked);
        EXPECT_EQ(result, c.Result);
        if (c.Asked) {
            EXPECT_TRUE(firstLine.startsWith(QStringLiteral("[2"))
                        && firstLine.endsWith(QStringLiteral("版A]へのデータ移行処理を開始します。")))
                << firstLine.toStdString();
        }
        if (c.Result == 13) {
            EXPECT_EQ(VersionOf(file), QB_SCHEMA_VERSION + 1);
            // Comparing the whole list also shows that the step ran exactly once. It saw 0 under
            // the guard and 1 otherwise.
            EXPECT_EQ(SeenNormalRun, QList<int>{c.Restoring ? 0 : 1});
        } else {
            // Put off: not converted, no copy made, nothing said.
            EXPECT_EQ(VersionOf(file), QB_SCHEMA_VERSION);
            EXPECT_TRUE(SeenNormalRun.isEmpty());
            EXPECT_TRUE(QDir(Dir.path()).entryList({QFileInfo(file).fileName() + QStringLiteral(".v*")}).isEmpty());
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
        }
    }
}

// The flag comes back when the restore raises.
TEST_F(ConversionNotice, TheRestoreFlagIsSetAgainWhenTheRestoreRaises)
{
    // The throw destroys the guard before the handler is entered, so the flag must be back by the
    // check after the block. The check inside the block shows that it had been cleared at all.
    try {
        TQBRestoreRunning restoring;
        EXPECT_EQ(IsNormalRun(), 0);
        throw std::runtime_error("restore failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(IsNormalRun(), 1);
}
