/*
 * Replaces the dialogs and global modules that the extraction code reaches for, so that a test
 * runs without anyone answering a box. SetUp installs the modules and hooks and TearDown takes
 * them away in reverse dependency, while messages and errors gather in one list in the order they
 * appear. Tests compare that list, the log rows and the split lines of the built data.
 */
#pragma once
// A company for the extraction tests: the master lookups, the operation
// log, every message answered and recorded, and the rows of a built file
// read back field by field.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "util/ssCSV.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class ExtractionFixture : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // Created only when no master module exists. FMaster stays null otherwise, and TearDown
        // uses that to leave a module alone which it does not own.
        if (!DMQB_MASTER)
            DMQB_MASTER = FMaster = new TDMQB_MASTER(nullptr);
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            // A message with an error code is recorded as code, colon and text; without one it is
            // the text alone. Yes is answered where offered, otherwise OK, so questions take the
            // consenting path.
            Boxes << (R.ErrorCode ? QStringLiteral("%1:").arg(R.ErrorCode) : QString()) + R.Text;
            return R.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        });
        OldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Boxes << Msg; });
        // By default no file name is chosen and no link is opened. A test that needs a file sets
        // its own hook after SetUp.
        QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
        QBDialogHooks().OpenUrl = [](const QUrl&) { return true; };
    }
    void TearDown() override
    {
        ResetQBDialogHooks();
        SetMessageDialogHook(OldHook);
        SetQBErrorBoxFunc(OldErrorBox);
        // TearDown also runs when SetUp stopped early, so the list is checked before use.
        if (TLK_EXEINFO.OutputMenuIdList)
            TLK_EXEINFO.OutputMenuIdList->Clear();
        TSingleton::FreeCICManager();
        DMInternalControl = nullptr;
        delete Dm;
        if (FMaster) {
            DMQB_MASTER = nullptr;
            delete FMaster;
            FMaster = nullptr;
        }
        CoreDbFixture::TearDown();
    }
    void Exec(const QString& Sql, const QVariantList& P = {}) { Conn()->ExecSQL(Sql, P); }
    int LogCount(const QString& Note)
    {
        // The note is turned to native separators before comparing, so callers can pass a Qt path
        // with forward slashes.
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = :N AND KND_PROC = 17"),
                            {QDir::toNativeSeparators(Note)})
            .toInt();
    }
    int AllLogs()
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 17")).toInt();
    }
    // The lines of the rows, each split into its fields.
    static QList<QStringList> Rows(const TssCSVData& D)
    {
        QList<QStringList> out;
        TssStringList f;
        for (int i = 0; i < D.LineStrings()->Count(); ++i) {
            f.SetSpaceDivCommaText(D.LineStrings()->Strings(i));
            out << f.ToStringList();
        }
        return out;
    }

    QTemporaryDir Dir;
    TDMInternalControl* Dm = nullptr;
    TDMQB_MASTER* FMaster = nullptr;
    TQBMessageDialogHook OldHook;
    TQBErrorBoxFunc OldErrorBox;
    QStringList Boxes;
};
