// Every writer of a whole file on a full disk and in a read-only folder:
// each reports the failure, the file it was to replace keeps its old bytes
// to the last one, no other file appears, and nothing else changed (the
// rows a making marks, its counter, its history row, the operation log).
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

#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// What a case finds in the folder before its writer runs.
const QByteArray kOldBytes = "old file, whole\r\n";

enum class TStuck { FullDisk, ReadOnly };

// A folder where every write fails, holding one old file.
class TStuckFolder {
public:
    TStuckFolder(TStuck How, const QString& Name, const QByteArray& Old)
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
             // the new one: the room it takes counts as free, the write
             // itself meets the full disk
             QByteArray b(40 * 170, ' ');
             b.replace(0, 5, "01234");
             b.replace(5, 3, "007");
             b[11] = 1;
             b.replace(55, 4, QByteArray::fromHex("20240430"));
             b[2 * 170 + 21] = '1';
             T.SetRules(3);
             T.TwoEntries();
             return b;
         },
         [](FileWriters& T, const QString& F) { return T.MakeJournalOn(F); }, true},
    };
    for (const TWriterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = c.File ? QString::fromLatin1(c.File) : QFileInfo(CorporateInputFile(QStringLiteral("/x"))).fileName();
        const QByteArray old = c.Old ? c.Old(*this) : kOldBytes;
        TStuckFolder folder(How, name, old);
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
