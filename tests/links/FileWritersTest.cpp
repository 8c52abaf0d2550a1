// Every writer of a whole file on a full disk and in a read-only folder:
// each reports the failure, the file it was to replace keeps its old bytes
// to the last one, no other file appears, and nothing else changed (the
// rows a making marks, its counter, its history row, the operation log).
//
// An append to a file is one unit too: a failed one leaves the file as it
// was before it.
//
// The full disk is a tmpfs of 64 KiB of the test's own, filled to the last
// byte; only root may mount one, so without root that half is skipped. The
// read-only folder is, for root (whom permissions do not stop), the same
// tmpfs mounted again read-only; otherwise a folder without write
// permission. The tmpfs is mounted on a temporary folder and unmounted (lazily)
// when the case ends, whether it passed or not.
#include "KwSlipFixture.h"

#include "admin/QBDMInternalControl.h"
#include "core/QBCorporateInfo.h"
#include "links/Ctrl_FldRendo.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "masters/QBKRReservePrice.h"
#include "platform/lha/LhaArchive.h"
#include "platform/print/PdfTextMap.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Graphics.h"
#include "report/ssqrexport.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "support/SmallDisk.h"
#include "support/TestFiles.h"
#include "util/ssCSV.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// What a case finds in the folder before its writer runs.
const QByteArray kOldBytes = "old file, whole\r\n";
// A shared folder's registry of one set made before.
const QByteArray kOldRegistry = "51,20240501,10000000,QB0001,20240401,20240430,1,2\r\n";

// A journal file of this company (office 1234, company 7) for a month
// already read in: a medium that may be written over.
QByteArray ReadInJournal(int Records = 40)
{
    QByteArray b(Records * 170, ' ');
    b.replace(0, 5, "01234");
    b.replace(5, 3, "007");
    b[11] = 1;
    b.replace(55, 4, QByteArray::fromHex("20240430"));
    b[2 * 170 + 21] = '1';
    return b;
}

enum class TStuck { FullDisk, ReadOnly };

// A folder where every write fails, holding one old file (and an empty
// one beside it where the writer needs it).
class TStuckFolder {
public:
    TStuckFolder(TStuck How, const QString& Name, const QByteArray& Old, const char* Beside = nullptr)
    {
        if (How == TStuck::FullDisk || ::geteuid() == 0) {
            FDisk = std::make_unique<TSmallDisk>(64);
            if (!FDisk->Mounted()) {
                FWhy = FDisk->Why();
                return;
            }
            FPath = FDisk->Path();
        } else {
            if (!FDir.isValid()) {
                FWhy = QStringLiteral("no temporary folder");
                return;
            }
            FPath = FDir.path();
        }
        TouchTestFile(FPath + u'/' + Name, Old);
        if (Beside)
            TouchTestFile(FPath + u'/' + QLatin1String(Beside), QByteArray());
        if (How == TStuck::FullDisk)
            FDisk->Fill();
        else if (FDisk)
            FReady = FDisk->SetReadOnly(true);
        else
            FReady = QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (How == TStuck::FullDisk)
            FReady = true;
        if (!FReady)
            FWhy = QStringLiteral("the folder could not be made read-only");
    }
    ~TStuckFolder()
    {
        // The temporary folder must be removable again.
        if (!FDisk && FReady)
            QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool Ready() const { return FReady; }
    const QString& Why() const { return FWhy; }
    const QString& Path() const { return FPath; }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TSmallDisk> FDisk;
    QString FPath;
    QString FWhy;
    bool FReady = false;
};

} // namespace

class FileWriters : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Outside.isValid());
        UseMasterCache();
        Log = std::make_unique<TDMInternalControl>(nullptr);
        DMInternalControl = Log.get();
        TSingleton::FreeCICManager();
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { ErrorBoxes << Msg; });
        SetExportMessageFunc([this](const QString& Text, int) { ErrorBoxes << Text; });
    }
    void TearDown() override
    {
        if (Conn() && Conn()->InTransaction())
            Conn()->RollbackAll();
        RemoveDriveMapping(QLatin1Char('Q'));
        TSingleton::FreeCICManager();
        if (DMInternalControl == Log.get())
            DMInternalControl = nullptr;
        Log.reset();
        SetQBErrorBoxFunc(FOldErrorBox);
        SetExportMessageFunc({});
        KwSlipFixture::TearDown();
    }

    // What a failed write must leave as it was: the slips' marks, the
    // journal counter, the history rows, the operation log.
    QString State()
    {
        auto all = [this](const QString& Sql) {
            TFDQuery q(nullptr);
            q.Connection = Conn();
            q.SQL->SetText(Sql);
            q.Open();
            QStringList rows;
            for (; !q.Eof(); q.Next()) {
                QStringList row;
                for (int i = 0; i < q.FieldCount(); ++i)
                    row << q.Fields(i)->GetAsString();
                rows << row.join(u',');
            }
            return rows.join(u';');
        };
        return QStringList{all(QStringLiteral("SELECT DENPYO_ID, KND_KW_CNV FROM QB_URDENPYO ORDER BY DENPYO_ID")),
                           all(QStringLiteral("SELECT DENPYO_ID, MEISAI_NO, JIDO_SIWAKE_NO FROM QB_URMEISAI ORDER BY 1, 2")),
                           all(QStringLiteral("SELECT LAST_JIDOSIWAKE_NO FROM QB_CTRLINFO")),
                           all(QStringLiteral("SELECT REC_NO, FILE_NM FROM QB_SLIPFILE ORDER BY REC_NO")),
                           all(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO"))}
            .join(u'|');
    }

    // A file outside the stuck folder, for the writers that copy or pack.
    QString OutsideFile(const QString& Name, const QByteArray& Bytes)
    {
        const QString path = Outside.filePath(Name);
        TouchTestFile(path, Bytes);
        return path;
    }
    // The bytes of a small archive holding Name.
    QByteArray Archive(const QString& Name, const QByteArray& Member)
    {
        const QString pack = Outside.filePath(Name + QStringLiteral(".lzh"));
        QFile::remove(pack);
        std::vector<TLhaSource> sources;
        EXPECT_EQ(LhaCollectSources(OutsideFile(Name, Member), false, QString(), sources), 0);
        EXPECT_EQ(LhaAddSources(pack, sources, false), 0);
        return ReadTestFile(pack);
    }
    // A slip of one line waiting for the link.
    void PendingSlip(const QString& Id)
    {
        TKwTestSlip s;
        s.Id = Id;
        AddSlip(s);
    }
    // The journal making's medium: drive Q is the stuck folder.
    bool MakeJournalOn(const QString& Folder)
    {
        TDriveMapping m;
        m.Letter = QLatin1Char('Q');
        m.Folder = Folder;
        m.Type = DRIVE_REMOVABLE;
        EXPECT_TRUE(SetDriveMapping(m));
        int asked = 0;
        // The drive is offered once; asked again after a refusal, the user
        // cancels.
        QBDialogHooks().SelectDrive = [&asked](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
            Drive = QStringLiteral("Q");
            return ++asked == 1;
        };
        QBDialogHooks().DriveWriteCheck = [](const QString&) { return true; };
        TDMQBSTKWSLIP dm;
        Clock(dm);
        return dm.MakeList(20240630) && dm.MakeJidosFile(20240630);
    }

    struct TWriterCase {
        const char* Name;
        const char* File; // the file it replaces
        // The old file's bytes (kOldBytes when empty).
        std::function<QByteArray(FileWriters&)> Old;
        // Runs the writer into Folder; true when it said it wrote the file.
        std::function<bool(FileWriters&, const QString& Folder)> Write;
        // A screen's work, which tells the user itself.
        bool Tells = false;
        // An empty file the writer finds beside the old one.
        const char* Beside = nullptr;
    };
    void RunCases(TStuck How);

    QTemporaryDir Outside;
    QStringList ErrorBoxes;
    std::unique_ptr<TDMInternalControl> Log;

private:
    TQBErrorBoxFunc FOldErrorBox;
};

void FileWriters::RunCases(TStuck How)
{
    auto file = [](const QString& Folder, const char* Name) { return Folder + u'/' + QLatin1String(Name); };
    const TWriterCase cases[] = {
        {"the one writer", "a.txt", nullptr,
         [file](FileWriters&, const QString& F) { return WriteFileAtomically(file(F, "a.txt"), QByteArray(100, 'n')); }},
        {"the one writer in pieces", "a.bin", nullptr,
         [file](FileWriters&, const QString& F) {
             TAtomicFile out(file(F, "a.bin"));
             if (!out.open(QIODevice::WriteOnly))
                 return false;
             for (int i = 0; i < 100; ++i)
                 if (out.write(QByteArray(1000, char('a' + i % 26))) != 1000)
                     return false;
             return out.Commit();
         }},
        {"a copy", "c.txt", nullptr,
         [file](FileWriters& T, const QString& F) {
             return CopyFileAtomically(T.OutsideFile(QStringLiteral("src.txt"), "new"), file(F, "c.txt"));
         }},
        {"a copy to a folder", "c.txt", nullptr,
         [file](FileWriters& T, const QString& F) {
             return CopyFileTo(T.OutsideFile(QStringLiteral("src.txt"), "new"), file(F, "c.txt"));
         }},
        {"packing into an archive", "pack.lzh",
         [](FileWriters& T) { return T.Archive(QStringLiteral("first.txt"), "first"); },
         [file](FileWriters& T, const QString& F) {
             std::vector<TLhaSource> sources;
             LhaCollectSources(T.OutsideFile(QStringLiteral("second.txt"), QByteArray(500, 's')), false, QString(), sources);
             return LhaAddSources(file(F, "pack.lzh"), sources, false) == 0;
         }},
        {"unpacking a small member", "m.txt", nullptr,
         [](FileWriters& T, const QString& F) {
             const QByteArray pack = T.Archive(QStringLiteral("m.txt"), "the new member");
             const QString path = T.OutsideFile(QStringLiteral("unpack.lzh"), pack);
             return LhaExtract(path, F, {QStringLiteral("*")}, TLhaOverwrite::Always, false) == 0;
         }},
        {"a CSV document", "doc.csv", nullptr,
         [file](FileWriters&, const QString& F) {
             TssCSVData csv;
             csv.PutCsvStr(QStringLiteral("新しい行"));
             csv.PutCsvEol();
             try {
                 csv.SaveToFile(file(F, "doc.csv"));
                 return true;
             } catch (const std::exception&) {
                 return false;
             }
         }},
        {"the master CSV export", "bank.csv", nullptr,
         [file](FileWriters&, const QString& F) {
             TDMIMPEXPTEXT dm;
             try {
                 return dm.DBTOCSV(mckBank, file(F, "bank.csv"));
             } catch (const std::exception&) {
                 return false;
             }
         }},
        {"a list's export", "list.csv", nullptr,
         [file](FileWriters&, const QString& F) {
             return WriteExportTextFile(file(F, "list.csv"), {QStringLiteral("コード,名称"), QStringLiteral("1,一")});
         },
         true},
        {"the reserved prices", "rsv.csv", nullptr,
         [file](FileWriters&, const QString& F) {
             QString error;
             return ReservePrice::WriteLines(file(F, "rsv.csv"), {QStringLiteral("1,2,3")}, error);
         }},
        {"the corporate numbers to look up", nullptr, nullptr,
         [](FileWriters&, const QString& F) {
             return WriteCorporateInputCsv(F, {TCorporateInputLine{QStringLiteral("1234567890123"), 1, QStringLiteral("名"),
                                                                   QStringLiteral("所"), QStringLiteral("1000001")}});
         }},
        {"a report as text", "r.txt", nullptr,
         [file](FileWriters&, const QString& F) {
             TssQRAsciiExportFilter filter(file(F, "r.txt"));
             try {
                 TFont font;
                 filter.Start(2100, 2970, font);
                 filter.TextOut(10, 10, font, clWhite, TAlignment::taLeftJustify, QStringLiteral("請求書"));
                 filter.EndPage();
                 filter.Finish();
                 return true;
             } catch (const std::exception&) {
                 return false;
             }
         }},
        {"mending a PDF's text maps", "p.pdf",
         [](FileWriters&) {
             return QByteArray("begincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                               "1 beginbfchar\n<0001> <2F83>\nendbfchar\nendcmap\n");
         },
         [file](FileWriters&, const QString& F) { return MendPdfTextMapsOfFile(file(F, "p.pdf")); }},
        {"the drive table", "drives.ini",
         [](FileWriters&) {
             return QFile::exists(DriveTableFileName()) ? ReadTestFile(DriveTableFileName()) : QByteArray();
         },
         [file](FileWriters& T, const QString& F) {
             // The table's place leads into the folder for the write.
             const QString table = DriveTableFileName();
             const bool had = QFile::exists(table);
             const QByteArray saved = ReadTestFile(table);
             QFile::remove(table);
             QDir().mkpath(QFileInfo(table).absolutePath());
             EXPECT_TRUE(QFile::link(file(F, "drives.ini"), table));
             TDriveMapping m;
             m.Letter = QLatin1Char('P');
             m.Folder = T.Outside.path();
             const bool ok = SetDriveMapping(m);
             QFile::remove(table);
             if (had) {
                 EXPECT_TRUE(WriteFileAtomically(table, saved));
             }
             return ok;
         }},
        {"the journal file on a medium", "Kw1jidos.mfl",
         [](FileWriters& T) {
             // this company's file of a month already read in, longer than
             // the new one
             T.SetRules(3);
             T.TwoEntries();
             return ReadInJournal();
         },
         [](FileWriters& T, const QString& F) { return T.MakeJournalOn(F); }, true},
        {"the newest generation's pair", "JOURNAL.slp",
         [](FileWriters& T) {
             T.SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4, IS_KYOYU_RENDO = 0"));
             T.PendingSlip(QStringLiteral("U000000000000011"));
             return kOldBytes;
         },
         [file](FileWriters& T, const QString& F) {
             int asked = 0;
             QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& R) {
                 R.FileName = file(F, "JOURNAL.slp");
                 return ++asked == 1;
             };
             T.Answer = dmrYes; // the old pair is to be replaced
             TDMQBSTKWSLIP dm;
             T.Clock(dm);
             const bool ok = dm.MakeList(20240630) && dm.MakeShiwakeFileKW4(20240630);
             T.Answer = dmrOk;
             return ok;
         },
         true},
        {"a set for the shared folder", "007/RENDO.CSV",
         [](FileWriters& T) {
             T.SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2, IS_KYOYU_RENDO = 1"));
             T.PendingSlip(QStringLiteral("U000000000000012"));
             return kOldRegistry;
         },
         [](FileWriters& T, const QString& F) {
             T.Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES ('PC01', :P)"
                                              " MATCHING (COMPUTER_NM)"),
                               {F});
             TDMQBSTKWSLIP dm;
             T.Clock(dm);
             return dm.MakeList(20240630) && dm.MakeKyoyuRendoSwk(20240630);
         },
         true, "007/FLD_LOCK.INI"},
        {"the shared folder's registry", "007/RENDO.CSV", [](FileWriters&) { return kOldRegistry; },
         [](FileWriters&, const QString& F) {
             TCtrlFldRendo fld(7, F);
             TRendoInfo r;
             r.SystemNo = 51;
             r.CreateDate = 20241218;
             r.CreateTime = 12345600;
             StrToFixed(r.SlpFileName, 8, QStringLiteral("QB0002"));
             r.TrdYMD_ST = r.TrdYMD_ED = 20240510;
             r.SiwakeNo_Min = r.SiwakeNo_Max = 3;
             return fld.Add_RendoInfo(r);
         },
         false, "007/FLD_LOCK.INI"},
        {"appending to a CSV file", "log.csv", nullptr,
         [file](FileWriters&, const QString& F) {
             // more than the page the old file's last bytes stand in
             try {
                 TssCSVStream out(file(F, "log.csv"), 32769);
                 for (int i = 0; i < 100; ++i) {
                     out.PutCsvStr(QString(60, u'追'));
                     out.PutCsvEol();
                 }
                 out.Close();
                 return true;
             } catch (const std::exception&) {
                 return false;
             }
         }},
    };
    for (const TWriterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = c.File ? QString::fromLatin1(c.File) : QFileInfo(CorporateInputFile(QStringLiteral("/x"))).fileName();
        const QByteArray old = c.Old ? c.Old(*this) : kOldBytes;
        TStuckFolder folder(How, name, old, c.Beside);
        if (!folder.Ready()) {
            ADD_FAILURE() << folder.Why().toStdString();
            return;
        }
        const QStringList files = TestFileTree(folder.Path());
        const QString state = State();
        Messages.clear();
        ErrorBoxes.clear();
        EXPECT_FALSE(c.Write(*this, folder.Path())) << "a failed write reported as written";
        EXPECT_EQ(ReadTestFile(folder.Path() + u'/' + name), old) << "the old file is not whole";
        EXPECT_EQ(TestFileTree(folder.Path()), files) << "a file was left behind";
        EXPECT_EQ(State(), state) << "something else changed";
        if (c.Tells) {
            EXPECT_FALSE(Messages.empty() && ErrorBoxes.empty()) << "the user was not told";
        }
    }
}

TEST_F(FileWriters, FailOnAFullDiskAndLeaveTheOldFile)
{
    TSmallDisk probe;
    QB_REQUIRE_SMALL_DISK(probe);
    RunCases(TStuck::FullDisk);
}

TEST_F(FileWriters, FailInAReadOnlyFolderAndLeaveTheOldFile)
{
    RunCases(TStuck::ReadOnly);
}

// The journal is written beside the medium's former file and renamed over
// it, so both stand there at once: a medium whose only room is what the
// former file takes is refused at once for its free space, before a byte is
// written; one with room enough for the new file beside it is written.
TEST_F(FileWriters, AJournalNeedsRoomForItsWholeFileBesideTheFormerOne)
{
    TSmallDisk disk(64);
    QB_REQUIRE_SMALL_DISK(disk);
    SetRules(3);
    TwoEntries();
    const QString name = QStringLiteral("Kw1jidos.mfl");
    ASSERT_TRUE(disk.Put(name, ReadInJournal()));
    const struct {
        const char* Name;
        bool Full;
        bool Written;
    } cases[] = {{"only the former file's room", true, false}, {"room beside it", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Full)
            disk.Fill();
        else
            disk.Free();
        Messages.clear();
        EXPECT_EQ(MakeJournalOn(disk.Path()), c.Written);
        std::vector<int> codes;
        for (const TQBMessageRequest& m : Messages)
            codes.push_back(m.ErrorCode);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 603), c.Full ? 1 : 0) << "the shortage said before the write";
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 971), 0) << "a write that could not succeed was tried";
        if (!c.Written) {
            EXPECT_EQ(disk.Get(name), ReadInJournal());
        } else {
            EXPECT_NE(disk.Get(name), ReadInJournal());
        }
    }
}

// A set for the shared folder is its two files and the registry's line, or
// nothing: when either file cannot be placed (its name is taken by a
// folder), the other is not left behind, the registry keeps its lines, and
// no slip is marked.
TEST_F(FileWriters, ASetForTheSharedFolderIsPlacedWholeOrNotAtAll)
{
    const struct {
        const char* Taken;
        int Error;
    } cases[] = {{"QB0002.slp", 817}, {"QB0002.cls", 818}};
    SetCtrl(QStringLiteral("IS_KYOYU_RENDO = 1"));
    PendingSlip(QStringLiteral("U000000000000001"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Taken);
        QTemporaryDir share;
        ASSERT_TRUE(share.isValid());
        const QString client = share.path() + QStringLiteral("/007/");
        TouchTestFile(client + QStringLiteral("RENDO.CSV"), kOldRegistry);
        TouchTestFile(client + QStringLiteral("FLD_LOCK.INI"), QByteArray());
        ASSERT_TRUE(QDir().mkpath(client + QLatin1String(c.Taken)));
        Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES ('PC01', :P)"
                                       " MATCHING (COMPUTER_NM)"),
                        {share.path()});
        const QStringList files = TestFileTree(share.path());
        const QString state = State();
        Messages.clear();
        TDMQBSTKWSLIP dm;
        Clock(dm);
        EXPECT_FALSE(dm.MakeList(20240630) && dm.MakeKyoyuRendoSwk(20240630));
        EXPECT_EQ(TestFileTree(share.path()), files) << "a file of the set was left behind";
        EXPECT_EQ(ReadTestFile(client + QStringLiteral("RENDO.CSV")), kOldRegistry);
        EXPECT_EQ(State(), state);
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages.back().ErrorCode, c.Error);
    }
}
