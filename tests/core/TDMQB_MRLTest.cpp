// The shared-master link without its library: the link version from the
// installation's settings, "not linked" whatever it says, every library call
// done without effect, the id/code conversions of the company database and
// the library lookup.
#include "support/CoreDbFixture.h"
#include "core/TDMQB_MRL.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Keeps QB2.INI as it was around a test that changes or removes it.
class MrlSystemIniGuard {
public:
    // Reads the whole file into memory before the test touches it. The path is asked for once and
    // kept, so the destructor writes back to the same place. A file that cannot be opened counts
    // as not there.
    MrlSystemIniGuard() : FName(SystemIniFileName())
    {
        QFile f(FName);
        FExisted = f.open(QIODevice::ReadOnly);
        if (FExisted)
            FBytes = f.readAll();
    }
    // Removes whatever the test left and writes the bytes back only if there was a file at the
    // start, so a test that created the file leaves none behind. As a local object it also runs
    // when an ASSERT leaves the test early.
    ~MrlSystemIniGuard()
    {
        QFile::remove(FName);
        if (FExisted) {
            QFile f(FName);
            if (f.open(QIODevice::WriteOnly))
                f.write(FBytes);
        }
    }
    void RemoveFile() const { QFile::remove(FName); }

private:
    QString FName;
    QByteArray FBytes;
    // Tells an empty file from an absent one, since FBytes is empty for both.
    bool FExisted = false;
};

// Call it only while a MrlSystemIniGuard is alive, because the setting is written to the real
// settings file.
void mrlSetLinkVersion(const QString& Value)
{
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), Value);
}

} // namespace

TEST(TDMQB_MRLTest, LinkVersionComesFromTheSettingAndTheLinkIsNeverInUse)
{
    MrlSystemIniGuard guard;
    TDMQB_MRL mrl;
    // The case of no file has to come before the loop, which writes the setting again for each
    // row.
    guard.RemoveFile();
    EXPECT_EQ(mrl.GetLinkVersion(), 0) << "no QB2.INI at all";
    EXPECT_FALSE(mrl.IsUseLink(1, QB));

    // Blanks around a number are ignored, so " 3 " gives 3. Empty text, text that is no number and
    // a negative number all give 0, the same as an absent setting.
    const struct {
        const char* Value;
        int Version;
    } cases[] = {{"", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {" 3 ", 3}, {"abc", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        // The one mrl object stays in use while the setting changes under it, so GetLinkVersion
        // has to read the setting on each call: a value kept from the first call would fail at the
        // row "1".
        mrlSetLinkVersion(QString::fromLatin1(c.Value));
        EXPECT_EQ(mrl.GetLinkVersion(), c.Version) << "LINK_VERSION=" << c.Value;
        // Without the library no company uses the shared masters, whatever
        // the installation's setting says.
        for (TMRL_SystemType s : {MRL, KW, QB, YH}) {
            EXPECT_FALSE(mrl.IsUseLink(1, s)) << c.Value << " system " << int(s);
            EXPECT_FALSE(mrl.IsLinkStart(1, s)) << c.Value << " system " << int(s);
        }
    }
    // QB and CSTM_DT_QBT have the same number 2 but go into different parameters, so a mix-up of
    // the two would not show by value.
    EXPECT_EQ(int(QB), 2) << "this program's system kind";
    EXPECT_EQ(CSTM_DT_QBT, 2);
    EXPECT_EQ(CSTM_DT_QBS, 3);
}

TEST(TDMQB_MRLTest, LibraryCallsDoNothingAndSucceedEvenWithALinkVersion)
{
    MrlSystemIniGuard guard;
    // A version of 1 is the stricter case: the calls below must stay without effect even though
    // the installation names a link version.
    mrlSetLinkVersion(QStringLiteral("1"));
    TDMQB_MRL mrl;

    EXPECT_TRUE(mrl.OpenDB(1));
    EXPECT_TRUE(mrl.OpenMRLDB(12345));
    mrl.CloseDB();
    EXPECT_TRUE(mrl.SetupMRLSubDB(1));
    mrl.DisconnectMRLSubDB();
    EXPECT_TRUE(mrl.UpdateData(1, QB, DB_CSTM));
    // One id is put in, so that the success below is not just that of an empty list.
    TStringList ids;
    ids.Add(QStringLiteral("7"));
    EXPECT_TRUE(mrl.DeleteCstmRecList(&ids, CSTM_DT_QBT, TBL_SYS));
    EXPECT_TRUE(mrl.QB_DeleteCategory(5));
    EXPECT_TRUE(mrl.GetDBPath(1).isEmpty()) << "no shared data to copy into a backup";
    EXPECT_TRUE(mrl.BackUpData(1, QB));
    EXPECT_TRUE(mrl.DeleteBackUpData(1, QB));
    EXPECT_TRUE(mrl.RestoreData(1, QB, QB));
    EXPECT_TRUE(mrl.AutoRestoreData(1, QB, QB));
    // The source is empty and the target does not exist, so the true result comes from doing
    // nothing and not from a copy.
    EXPECT_TRUE(mrl.CopyData(QString(), QStringLiteral("/nonexistent/target")));
    EXPECT_TRUE(mrl.DeleteData(QStringLiteral("/nonexistent/folder")));
    EXPECT_TRUE(mrl.InitProc());
    EXPECT_TRUE(mrl.InitProcSystem());
    EXPECT_TRUE(mrl.CheckSimulProc_MRLLink(QStringLiteral("qbmain"), 1));

    // The start goes on, and the start mutex is not released behind the
    // caller's back.
    bool released = false;
    EXPECT_TRUE(mrl.CheckSimulProc_Start(QStringLiteral("qbmain"), [&](const QString&) { released = true; }));
    EXPECT_FALSE(released);

    // The dialogs open nothing: the ids stay as given, the paging callbacks
    // are not called.
    int id = 42;
    bool paged = false;
    // One callback serves for both callback arguments, so a single flag shows a call of either.
    const TMRL_ChangeRecEvent page = [&](int&, bool&) { paged = true; };
    EXPECT_EQ(mrl.CallRCCstmEdit(nullptr, CSTM_DT_QBT, 1, QStringLiteral("会社"), id, page, page), 42);
    EXPECT_FALSE(paged);
    mrl.CallRCCstm(nullptr, CSTM_DT_QBS, id, true, QStringLiteral("会社"), 1);
    mrl.CallRCCstmNew(nullptr, CSTM_DT_QBT, 1, QStringLiteral("会社"), id);
    mrl.CallRCStaff(nullptr, 2, 1, QStringLiteral("会社"), 1, id);
    mrl.CallRCClss(nullptr, 2, 1, QStringLiteral("会社"), 0, id);
    mrl.CallRCStaffNew(nullptr, id, QStringLiteral("会社"), 1, 2);
    mrl.CallRCClssNew(nullptr, id, QStringLiteral("会社"), 1, 2);
    // One check covers all the dialog calls above: whichever of them changed id would show here.
    EXPECT_EQ(id, 42);
    EXPECT_EQ(mrl.CallRCLinkStart(1, QB, nullptr), 0);
    // These two return the code itself, with 0 for none, unlike the conversions further down,
    // which return a bool and fill a reference.
    EXPECT_EQ(mrl.GetMRLCSTM_TokuToSireCD(10), 0) << "no pair";
    EXPECT_EQ(mrl.GetMRLCSTM_SireToTokuCD(10), 0) << "no pair";
}

TEST(TDMQB_MRLTest, TheListCopiesFixedSizeRecords)
{
    struct Pair {
        qint32 Peer;
        qint32 Company;
    };
    // The list is told the record size in bytes: Pair is two qint32 of 4 bytes each, so 8. A field
    // added to Pair needs this number changed with it.
    TMRL_List list(8);
    Pair p{3, 7};
    list.Add(p);
    p.Company = 9; // the list holds its own copy
    EXPECT_EQ(list.Count(), 1);
    // Item is given the record type by the caller and must be asked for the type that was added.
    // The value is still 7, although the caller's record now says 9.
    EXPECT_EQ(list.Item<Pair>(0).Company, 7);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The same name is looked up with no library, with one in the wrong folder and with one in the
// program folder. An earlier null must not be remembered, or the lookup after the last
// installation would fail.
TEST(TDMQB_MRLTest, LibraryFunctionsAreLookedUpOnlyInTheProgramFolder)
{
    const QString name = QString::fromLatin1(MrlInfoFileName);
    // A program folder without the library (the program's own taken away
    // before anything loaded it).
    ASSERT_TRUE(UninstallLibrary(ProgramFolder(), name));
    EXPECT_EQ(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("OPENMRL_TMPUSER")), nullptr) << "library absent";

    // A library of that name elsewhere is never loaded.
    InstallLibrary(UserTempFolder(), name, {{"OPENMRL_TMPUSER", reinterpret_cast<FARPROC>(+[] {})}});
    EXPECT_EQ(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("OPENMRL_TMPUSER")), nullptr);
    UninstallLibrary(UserTempFolder(), name);

    // Kept in a variable so that the lookup can be compared with this very function, not merely
    // with null.
    const FARPROC open = reinterpret_cast<FARPROC>(+[] {});
    InstallLibrary(ProgramFolder(), name, {{"OPENMRL_TMPUSER", open}});
    EXPECT_EQ(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("OPENMRL_TMPUSER")), open);
    EXPECT_EQ(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("CLOSEMRL_TMPUSER")), nullptr) << "not offered";
    EXPECT_EQ(GetMrlFunc(1, QStringLiteral("OPENMRL_TMPUSER")), nullptr) << "only kind 8 is a lookup";
    // The program's own library, put back, answers the launcher's user store.
    InstallLibrary(ProgramFolder(), name, MrlInfoExports());
    // The installation above replaces the set of one function put in earlier. The next test looks
    // up the user store in the same folder and relies on this having been put back.
    EXPECT_NE(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("GETAAMRLUSERINFO")), nullptr);
}

// The program carries its own shared-master library in the program folder:
// the user store, found by name, keeps the last user it was given.
TEST(MrlUserStoreLibrary, TheProgramsOwnStoreIsFoundAndKeepsTheLastUser)
{
    for (const char* name :
         {"OPENMRL_TMPUSER", "CLOSEMRL_TMPUSER", "CLEARAAMRLUSERINFO", "GETAAMRLUSERINFO", "INSERTAAMRLUSERINFO"})
        EXPECT_NE(GetMrlFunc(MRL_FUNC_LOOKUP, QString::fromLatin1(name)), nullptr) << name;
    // The cast checks nothing, so the function types must agree with what the library exports
    // under these names.
    const auto insert =
        reinterpret_cast<TMrlInsertUserInfo>(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("INSERTAAMRLUSERINFO")));
    const auto get = reinterpret_cast<TMrlGetUserInfo>(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("GETAAMRLUSERINFO")));
    const auto clear = reinterpret_cast<TMrlUserProc>(GetMrlFunc(MRL_FUNC_LOOKUP, QStringLiteral("CLEARAAMRLUSERINFO")));
    // An ASSERT, because the rest of the test calls through these pointers.
    ASSERT_TRUE(insert && get && clear);
    char16_t user[MrlUserInfoBufferChars], password[MrlUserInfoBufferChars], prog[MrlUserInfoBufferChars];
    // Fills the buffers with 'x' before each call, so nothing from an earlier read can pass for an
    // answer. QString::fromUtf16 without a length reads up to a zero, so get has to end each text
    // itself; after clear that means a zero in the first place of all three buffers.
    const auto read = [&] {
        for (char16_t* b : {user, password, prog})
            std::fill_n(b, MrlUserInfoBufferChars, u'x');
        get(user, password, prog);
        return QStringList({QString::fromUtf16(user), QString::fromUtf16(password), QString::fromUtf16(prog)});
    };
    insert(u"USER_A", u"0123456789abcdef0123456789abcdef", u"QB");
    EXPECT_EQ(read(), QStringList({QStringLiteral("USER_A"), QStringLiteral("0123456789abcdef0123456789abcdef"),
                                   QStringLiteral("QB")}));
    clear();
    EXPECT_EQ(read(), QStringList({QString(), QString(), QString()}));
}

// ---- ids and codes of the company database --------------------------------------

class TDMQB_MRLDb : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before Conn() is used.
        if (HasFatalFailure())
            return;
        // Rows without a shared id keep the default 0.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TOKU_ID) VALUES (100, 0)"));
        // Each master gets one row with id 0 and one with an id of its own. The number ranges
        // differ per table (101 and 5001, 201 and 6001, 301 and 7001, 41 and 8001), so a
        // conversion that reads the wrong table finds nothing.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TOKU_ID) VALUES (101, 5001)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, SIIRE_ID) VALUES (200, 0)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, SIIRE_ID) VALUES (201, 6001)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_ID) VALUES (300, 0)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_ID) VALUES (301, 7001)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_ID) VALUES (40, 0)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_ID) VALUES (41, 8001)"));
    }
    TDMQB_MRL FMrl;
};

TEST_F(TDMQB_MRLDb, IdsAndCodesConvertThroughTheMasterRows)
{
    using Conv = bool (TDMQB_MRL::*)(int, int&);
    // Code 100 is found and gives id 0, because its row exists without a shared id, while code 999
    // has no row and gives false. The result is 0 in both cases, so only the return value tells
    // them apart.
    const struct {
        const char* Name;
        Conv Func;
        int Key;
        bool Found;
        int Result;
    } cases[] = {
        {"TokuIDToCode", &TDMQB_MRL::TokuIDToCode, 5001, true, 101},
        {"TokuIDToCode unknown", &TDMQB_MRL::TokuIDToCode, 5002, false, 0},
        // Id 0 is "no shared id", held by every unlinked row: never a match.
        {"TokuIDToCode zero", &TDMQB_MRL::TokuIDToCode, 0, false, 0},
        {"TokuCodeToID", &TDMQB_MRL::TokuCodeToID, 101, true, 5001},
        {"TokuCodeToID unlinked", &TDMQB_MRL::TokuCodeToID, 100, true, 0},
        {"TokuCodeToID unknown", &TDMQB_MRL::TokuCodeToID, 999, false, 0},
        {"SiireIDToCode", &TDMQB_MRL::SiireIDToCode, 6001, true, 201},
        {"SiireIDToCode zero", &TDMQB_MRL::SiireIDToCode, 0, false, 0},
        {"SiireCodeToID", &TDMQB_MRL::SiireCodeToID, 201, true, 6001},
        {"SiireCodeToID unknown", &TDMQB_MRL::SiireCodeToID, 999, false, 0},
        {"TantoIDToCode", &TDMQB_MRL::TantoIDToCode, 7001, true, 301},
        {"TantoIDToCode zero", &TDMQB_MRL::TantoIDToCode, 0, false, 0},
        {"ClssIDToCode", &TDMQB_MRL::ClssIDToCode, 8001, true, 41},
        {"ClssIDToCode negative", &TDMQB_MRL::ClssIDToCode, -1, false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, which proves that the conversion writes the result
        // even when it finds nothing.
        int result = -99;
        EXPECT_EQ((FMrl.*c.Func)(c.Key, result), c.Found) << c.Name;
        EXPECT_EQ(result, c.Result) << c.Name;
    }
}

TEST_F(TDMQB_MRLDb, ConversionsAnswerNoneWithoutTheCompanyConnection)
{
    // Id 5001 does have a row, so the false below comes from the closed connection alone. The
    // conversion must answer quietly and not raise.
    Conn()->Close();
    int code = -99;
    EXPECT_FALSE(FMrl.TokuIDToCode(5001, code));
    EXPECT_EQ(code, 0);
}
