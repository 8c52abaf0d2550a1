// Layout packages written and read back, packages that must be refused
// (also damaged ones), the rights of export and test print, the printer
// choice, the test print of each kind into a PDF, and the plain layouts a
// new company starts with.
#include "designer/QBDMDesignForm.h"
#include "designer/DesignerDbFixture.h"
#include "designer/QBDesignFilters.h"
#include "designer/QBDesignPlainLayouts.h"

#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/TDMQBSTNOHIN.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "documents/invoices/QBDLGBILKOSIN.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "report/ssqrpdfout.h"
#include "platform/lha/LhaArchive.h"
#include "platform/print/Printers.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ReaderMutation.h"
#include "support/TestPrinting.h"
#include "util/ssCommonFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace designpkg {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a missing
// archive member shows up as a difference in the caller's comparison.
QByteArray PkgFileBytes(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. The data is flushed when f goes out of scope, so the caller can read
// the file right after the call. A failed open ends this function only and the caller goes on.
void PkgPutFile(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// One archive entry as a test wants it: the name inside the archive, the contents, and the folders
// in front of the name. No folders puts the entry at the top level.
struct TMember {
    QString Name;
    QByteArray Bytes;
    QStringList Folders;
};

// An LHA archive of the members, written to Archive.
void MakeArchive(const QString& Archive, const std::vector<TMember>& Members)
{
    // The sources have to exist until the archive is written; the temporary folder takes them away
    // when the function returns.
    QTemporaryDir src;
    ASSERT_TRUE(src.isValid());
    std::vector<TLhaSource> sources;
    for (const TMember& m : Members) {
        // The name on the disk is independent of the name in the archive, which goes separately
        // into TLhaSource. That is how an entry can carry a folder such as .. without any file
        // being written there.
        const QString p = src.filePath(m.Name + QStringLiteral(".src"));
        PkgPutFile(p, m.Bytes);
        sources.push_back(TLhaSource{p, m.Folders, m.Name});
    }
    // The function adds to an archive, so one left from an earlier case would keep its old
    // members.
    QFile::remove(Archive);
    ASSERT_EQ(LhaAddSources(Archive, sources, false), 0);
}

// Lists the entries with their folders, sorted so that a comparison does not depend on the order
// in which the export wrote them.
QStringList ArchiveEntries(const QString& Archive)
{
    std::vector<TLhaEntry> e;
    LhaListEntries(Archive, e);
    QStringList l;
    for (const TLhaEntry& x : e)
        l << x.Name.Path();
    l.sort();
    return l;
}

// Unpacks one entry into a folder of its own and reads it before that folder is removed on return.
// An entry that is not in the archive gives an empty array.
QByteArray ArchiveMember(const QString& Archive, const QString& Name)
{
    QTemporaryDir out;
    LhaExtract(Archive, out.path(), {Name}, TLhaOverwrite::Always, false);
    return PkgFileBytes(QDir(out.path()).filePath(Name));
}

// Makes a real JPEG of the given size in memory. It is plain blue because the tests look at its
// dimensions: 12001 by 8 gives a picture that is too wide but still a small file.
QByteArray PkgJpeg(int W, int H)
{
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

} // namespace designpkg

using namespace designpkg;

// Fixture for packages: F is the module that exports, Pkg the package file inside the temporary
// folder Dir. A delivery layout 600 and an invoice layout 601 are in the table, so a package of
// one kind can be imported over an open layout of the other.
class DesignPackage : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // SetUp names the file but does not create it; the first export or MakeArchive does.
        Pkg = Dir.filePath(QStringLiteral("layout.TOC"));
        AddLayout(600, dlkDelivery, DesignPlainLayoutXml(dlkDelivery), QStringLiteral("自作納品書"));
        AddLayout(601, dlkInvoice, DesignPlainLayoutXml(dlkInvoice), QStringLiteral("自作請求書"));
        F = std::make_unique<TFmQBDMDesignForm>(nullptr);
    }
    void TearDown() override
    {
        // The module works on the database that the base fixture provides, so it is destroyed
        // before the base tears that down.
        F.reset();
        // Static hooks whose lambdas refer to variables of the finished test; they must not stay
        // for the next one.
        TFmQBDMDesignForm::SetPackageFileFunc(nullptr);
        TFmQBDMDesignForm::SetPrinterChoiceFunc(nullptr);
        DesignerDb::TearDown();
    }
    // Unlike the helper of the list tests, this one stores the XML, because these layouts are
    // opened. CNT_LINES is fixed at 10, which the export test finds again as DetailLines=10, and
    // DSP_ORDER at 9, which an import must not take over.
    void AddLayout(int Seq, int Kind, const QByteArray& Xml, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_CSTM_FORM,"
                            " IS_AVAILABLE, DSP_ORDER, CNT_LINES) VALUES (:S, :K, :N, :X, 1, 1, 9, 10)"),
             {Seq, Kind, Name, Xml});
        // The invoice lines of the plain layout are those of the itemised
        // invoice.
        if (Kind == dlkInvoice)
            Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (:S, :S2, 2)"), {Seq, Seq});
    }
    // What a refused import must leave: the table's rows and the open layout.
    QString TableState()
    {
        // Number, name and availability of every layout in one string; taken before and after, it
        // shows an added, removed, renamed or switched layout.
        return Column(QStringLiteral("SELECT LAYOUT_SEQ || ':' || LAYOUT_NM || ':' || IS_AVAILABLE FROM QB_PRLAYOUT"
                                     " ORDER BY LAYOUT_SEQ"))
            .join(QLatin1Char('|'));
    }
    // A valid package of the delivery-note layout with the given settings
    // and pictures replaced.
    std::vector<TMember> ValidMembers()
    {
        // Has side effects: F is left with layout 600 open and Pkg with the exported package. The
        // export uses EXPECT, since a function that returns a value cannot hold an ASSERT.
        F->OpenLayout(600);
        EXPECT_TRUE(F->ExportFormTo(Pkg));
        // The order matters to the caller, which takes the INI as element 1 to change its form
        // kind.
        return {{QStringLiteral("QBLAYOUT.XML"), ArchiveMember(Pkg, QStringLiteral("QBLAYOUT.XML")), {}},
                {QStringLiteral("QBLAYOUT.INI"), ArchiveMember(Pkg, QStringLiteral("QBLAYOUT.INI")), {}}};
    }

    std::unique_ptr<TFmQBDMDesignForm> F;
    QTemporaryDir Dir;
    QString Pkg;
};

// Export writes what the layout has and nothing else; import on another
// module gives the same layout as a new one of the package's kind.
TEST_F(DesignPackage, ExportAndImportCarryTheLayoutItsSettingsAndPictures)
{
    F->OpenLayout(600);
    ASSERT_TRUE(F->ExportFormTo(Pkg)) << Messages.join('\n').toStdString();
    EXPECT_EQ(ArchiveEntries(Pkg), (QStringList{QStringLiteral("QBLAYOUT.INI"), QStringLiteral("QBLAYOUT.XML")}));
    const QString ini = QString::fromLatin1(ArchiveMember(Pkg, QStringLiteral("QBLAYOUT.INI")));
    // FormType is the kind of the layout and DetailLines its line count. The two settings that do
    // not apply here, the invoice style and the dot printer mark, must be missing altogether and
    // not written as zero.
    EXPECT_TRUE(ini.contains(QStringLiteral("FormType=1"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("DetailLines=10")));
    EXPECT_FALSE(ini.contains(QStringLiteral("BilType")));
    EXPECT_FALSE(ini.contains(QStringLiteral("Dot=")));
    // The XML travels byte for byte, so the comparison can be exact.
    EXPECT_EQ(ArchiveMember(Pkg, QStringLiteral("QBLAYOUT.XML")), F->LayoutBytes());

    // An overlay that is not printed stays at home; a printed one and the
    // background picture travel.
    F->IsExistOverlay = true;
    F->IsPrtOverlay = false;
    // Not a real metafile. Export and import carry these bytes without reading them, so any text
    // will do to follow them through.
    F->Now_MetaFile = "overlay bytes";
    ASSERT_TRUE(F->ExportFormTo(Pkg));
    EXPECT_EQ(ArchiveEntries(Pkg).size(), 2);
    F->IsPrtOverlay = true;
    F->Now_BitMap = QImage(8, 4, QImage::Format_RGB32);
    F->Now_BitMap.fill(Qt::red);
    // The flag decides together with the picture whether the background is exported, so both are
    // set.
    F->IsExistBitMap = true;
    // Set by hand so that the imported layout can show that the mark went through the INI.
    F->LayoutRec.IS_DOT = 1;
    ASSERT_TRUE(F->ExportFormTo(Pkg));
    EXPECT_EQ(ArchiveEntries(Pkg), (QStringList{QStringLiteral("BackGrnd.JPG"), QStringLiteral("OVERLAY.EMF"),
                                         QStringLiteral("QBLAYOUT.INI"), QStringLiteral("QBLAYOUT.XML")}));

    const QString table = TableState();
    // A second module with an invoice open: kind, name and contents all differ from the package,
    // so anything the import failed to replace would show.
    TFmQBDMDesignForm g(nullptr);
    g.OpenLayout(601);
    ASSERT_TRUE(g.ImportFormFrom(Pkg)) << Messages.join('\n').toStdString();
    EXPECT_EQ(g.LayoutRec.KND_LAYOUT, dlkDelivery) << "the package's kind wins";
    // 0 marks a layout that has no row yet; the import fills the open layout and leaves storing it
    // to a later step.
    EXPECT_EQ(g.LayoutRec.LAYOUT_SEQ, 0);
    EXPECT_EQ(g.LayoutRec.LAYOUT_NM, QStringLiteral("自作納品書"));
    EXPECT_EQ(g.LayoutRec.IS_CSTM_FORM, 1);
    EXPECT_EQ(g.LayoutRec.IS_AVAILABLE, 1);
    EXPECT_EQ(g.LayoutRec.IS_DOT, 1);
    EXPECT_EQ(g.LayoutRec.CNT_LINES, 10);
    // The exported layout has display order 9. The order belongs to the lists of one company, so
    // it does not travel and starts again at 0.
    EXPECT_EQ(g.LayoutRec.DSP_ORDER, 0);
    EXPECT_EQ(g.LayoutBytes(), F->LayoutBytes());
    EXPECT_EQ(g.LabelList.size(), F->LabelList.size());
    EXPECT_TRUE(g.IsExistOverlay);
    EXPECT_EQ(g.Now_MetaFile, QByteArray("overlay bytes"));
    EXPECT_TRUE(g.IsExistBitMap);
    // Only the size is compared, because JPEG does not keep the colours exactly.
    EXPECT_EQ(g.Now_BitMap.size(), QSize(8, 4));
    EXPECT_EQ(TableState(), table) << "import stores nothing";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();

    // An invoice package carries its style kind.
    F->OpenLayout(601);
    // The invoice style has a table of its own, so its kind is set here in the work field that the
    // export reads.
    F->LayoutRec.WK_BIL_STYLE = 2;
    ASSERT_TRUE(F->ExportFormTo(Pkg));
    EXPECT_TRUE(QString::fromLatin1(ArchiveMember(Pkg, QStringLiteral("QBLAYOUT.INI"))).contains(QStringLiteral("BilType=2")));
    ASSERT_TRUE(g.ImportFormFrom(Pkg));
    EXPECT_EQ(g.LayoutRec.KND_LAYOUT, dlkInvoice);
    EXPECT_EQ(g.LayoutRec.WK_BIL_STYLE, 2);
    // g still held both pictures from the import before. A package without them must clear them
    // and not leave the old ones under the new layout.
    EXPECT_FALSE(g.IsExistOverlay);
    EXPECT_FALSE(g.IsExistBitMap);
}

// Every package that cannot be taken is refused with its own message and
// error 183 before the open layout changes; nothing lands outside the
// fresh folder it is unpacked in.
TEST_F(DesignPackage, RefusedPackagesLeaveTheOpenLayoutAndTheTable)
{
    const std::vector<TMember> valid = ValidMembers();
    MakeArchive(Pkg, valid);
    // The untouched package as bytes, the source for the cut archive and the damaged copies below.
    const QByteArray good = PkgFileBytes(Pkg);
    TFmQBDMDesignForm g(nullptr);
    // The open layout is an invoice while the package holds a delivery note, so even a partly done
    // import would change the bytes compared afterwards.
    g.OpenLayout(601);
    const QByteArray open = g.LayoutBytes();
    const QString table = TableState();
    // Builds the members of a package with one thing wrong: a member of that name gets the new
    // contents, otherwise one is added at the end. The climbing entry relies on being last.
    auto with = [&](const QString& Name, const QByteArray& Bytes) {
        std::vector<TMember> m = valid;
        bool replaced = false;
        for (TMember& x : m)
            if (x.Name == Name) {
                x.Bytes = Bytes;
                replaced = true;
            }
        if (!replaced)
            m.push_back({Name, Bytes, {}});
        return m;
    };
    QByteArray ini = valid[1].Bytes;
    // The replacement needs the text FormType=1 to be there, as the export test checks. The number
    // 3 comes back in the expected message.
    ini.replace("FormType=1", "FormType=3");
    // A case gives either members to pack or raw bytes to write as they are. Raw wins when it is
    // not empty, which is how the cut archive and the plain text reach the file without being
    // packed.
    const struct Case {
        const char* Name;
        std::vector<TMember> Members;
        QByteArray Raw; // used instead when set
        QString Expect;
    } cases[] = {
        {"another LHA file", {{QStringLiteral("readme.txt"), "hello", {}}}, {}, QStringLiteral("レイアウト情報ファイルではありません")},
        {"an entry that climbs out", with(QStringLiteral("climbed_e3"), "secret"), {}, QStringLiteral("../climbed_e3")},
        {"cut archive", {}, good.left(good.size() / 2), QStringLiteral("選択したファイルは")},
        {"no archive at all", {}, QByteArray("just text\r\n"), QStringLiteral("レイアウト情報ファイルではありません")},
        {"bad XML", with(QStringLiteral("QBLAYOUT.XML"), "<Layout><LabelGr>"), {}, QStringLiteral("レイアウトは読み込めません")},
        {"wrong kind", with(QStringLiteral("QBLAYOUT.INI"), ini), {}, QStringLiteral("フォームの種類（3）")},
        {"huge picture", with(QStringLiteral("BackGrnd.JPG"), PkgJpeg(12001, 8)), {}, QStringLiteral("背景画像は読み込めません")},
        {"picture that is no picture", with(QStringLiteral("BackGrnd.JPG"), "not a jpeg"), {}, QStringLiteral("背景画像は読み込めません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        std::vector<TMember> m = c.Members;
        // The table sets names and contents only, so the folder is added here; the archive then
        // holds the entry ../climbed_e3.
        if (QLatin1String(c.Name) == QLatin1String("an entry that climbs out"))
            m.back().Folders = {QStringLiteral("..")};
        if (c.Raw.isEmpty())
            MakeArchive(Pkg, m);
        else
            PkgPutFile(Pkg, c.Raw);
        EXPECT_FALSE(g.ImportFormFrom(Pkg));
        // Exactly one message: a refusal must neither be silent nor be followed by a second one
        // from a later step. The next lines read the first entry, so the count has to stop the
        // test.
        ASSERT_EQ(Messages.size(), 1) << Messages.join('\n').toStdString();
        EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("183:"))) << Messages[0].toStdString();
        EXPECT_TRUE(Messages[0].contains(c.Expect)) << Messages[0].toStdString();
        // Contents and number together: the open layout must keep its XML and also stay the stored
        // layout 601, not turn into a new one.
        EXPECT_EQ(g.LayoutBytes(), open);
        EXPECT_EQ(g.LayoutRec.LAYOUT_SEQ, 601);
        EXPECT_EQ(TableState(), table);
        // The climbing entry would land one level above the folder it was unpacked in. Which
        // folder that is depends on the import, so the level above each candidate is looked at.
        for (const QString& base : {g.GetMyTmpPath(), g.GetMyTmpPath() + QStringLiteral("PKG/"), Dir.path() + QLatin1Char('/')})
            EXPECT_FALSE(QFile::exists(base + QStringLiteral("../climbed_e3"))) << base.toStdString();
    }

    // Damaged copies of the valid package: taken whole or refused whole.
    RunReaderMutations("layout package", {good}, 120, 4417, [&](const QByteArray& Bytes) {
        PkgPutFile(Pkg, Bytes);
        Messages.clear();
        // Some damage leaves a package that can still be read, and then it counts as taken. Layout
        // 601 is opened again so that the next copy starts from the same state as the others.
        if (g.ImportFormFrom(Pkg)) {
            g.OpenLayout(601);
            return;
        }
        // A refused copy must behave like the cases above: one message, and the open layout as it
        // was.
        EXPECT_EQ(Messages.size(), 1);
        EXPECT_EQ(g.LayoutBytes(), open);
        EXPECT_EQ(g.LayoutRec.LAYOUT_SEQ, 601);
    });
    // Checked once after all the copies, which also covers those that were taken, since an import
    // stores nothing.
    EXPECT_EQ(TableState(), table);
}

// The commands with their dialogs: the remembered folders, the rights.
TEST_F(DesignPackage, TheCommandsRememberTheirFoldersAndNeedTheOutputRight)
{
    const QString docs = GetCommonFolderObject()->MyDocumentsFolder();
    QStringList asked;
    // Stands in for the file dialog. It notes whether it was asked to save or open and with which
    // starting folder, and chooses the same file both times, so the import reads what the export
    // wrote.
    TFmQBDMDesignForm::SetPackageFileFunc([&](bool Save, const QString& Initial) {
        asked << QStringLiteral("%1:%2").arg(Save ? QStringLiteral("save") : QStringLiteral("open"), Initial);
        return Pkg;
    });
    // This folder is never created, so the remembered setting points to nothing when the export
    // starts.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("LayoutExportFolder"), Dir.filePath(QStringLiteral("gone")));
    F->OpenLayout(600);
    F->ExportForm();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("save:") + docs) << "a folder that is gone gives the documents folder";
    // What is remembered is the folder of the file that was chosen, not the one the dialog started
    // in. cleanPath gives both sides the same spelling.
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("LayoutExportFolder")), QDir::cleanPath(Dir.path()));
    EXPECT_TRUE(QFile::exists(Pkg));
    TFmQBDMDesignForm::WriteFolder(QStringLiteral("LayoutImportFolder"), docs);
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("LayoutImportFolder")), QString())
        << "the documents folder is remembered as empty";
    EXPECT_TRUE(F->ImportForm());
    // value() gives an empty text if the import did not ask at all, so the check fails without
    // reading past the end.
    EXPECT_EQ(asked.value(1), QStringLiteral("open:") + docs);

    // Without the output right neither export nor test print asks or writes.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    asked.clear();
    Messages.clear();
    // The export above left this file; without removing it, the check for a missing file below
    // would say nothing.
    QFile::remove(Pkg);
    F->ExportForm();
    F->ExecutePrint();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QFile::exists(Pkg));
    // Both commands refuse with the same text, so two equal entries show that each of them spoke
    // once.
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("0:出力する権限がありません。"), QStringLiteral("0:出力する権限がありません。")}));
    // The test print works through temporary rows under a number of its own. None may exist here,
    // because the right is checked before they are stored.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {TFmQBDMDesignForm::TestPrintSeq()}), 0);
}

namespace designpkg {

// Makes the program see exactly these printers, the first one being the default; an empty list
// stands for a computer without printers. The names are copied into the lambda, since it is called
// long after this function has returned.
void PkgUsePrinters(const QStringList& Names)
{
    SetPrinterListFunc([Names] {
        QList<TPrinterDescription> l;
        for (const QString& n : Names) {
            TPrinterDescription d;
            d.Name = n;
            d.Driver = QStringLiteral("test");
            // The list is still empty when the first name is handled, so just that one becomes the
            // default.
            d.IsDefault = l.isEmpty();
            d.Resolution = 300;
            d.PaperCodes = {DMPAPER_A4};
            l << d;
        }
        return l;
    });
    // The printer object is made new and refreshed after the list function is set, so that it does
    // not go on with the printers of before.
    SetPrinter(std::make_unique<TPrinter>());
    GetRefreshedPrinter();
}

} // namespace designpkg

// Goes through three states of one layout: no printers at all, a chosen printer that has gone, and
// a valid one. The check and the change dialog are called in turn, because the change is the way
// out of a failed check.
TEST_F(DesignPackage, ThePrinterOfTheLayoutMustBeInstalled)
{
    F->OpenLayout(600);
    QStringList offered;
    // Notes the printer the dialog would start on and then chooses the second one.
    TFmQBDMDesignForm::SetPrinterChoiceFunc([&](TComponent*, const QString& Current) {
        offered << Current;
        return QStringLiteral("Second");
    });
    PkgUsePrinters({});
    F->Now_Printer.clear();
    // With true the refusal is also shown as a message, number 185 in the list below; the 184
    // comes from ChangePrinter, which has nothing to offer and so does not open the dialog.
    EXPECT_FALSE(F->Is_AvailablePrinter(true));
    F->ChangePrinter();
    EXPECT_EQ(Messages, (QStringList{QStringLiteral("185:有効なプリンタが選択されていません。プリンタを変更してください。"),
                                     QStringLiteral("184:印刷可能なプリンタが登録されていません。")}));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(F->Now_Printer.isEmpty());

    // A printer chosen earlier that was removed: refused until another is
    // chosen, and the choice starts on the first installed one.
    PkgUsePrinters({QStringLiteral("First"), QStringLiteral("Second")});
    Messages.clear();
    F->Now_Printer = QStringLiteral("Removed");
    EXPECT_FALSE(F->Is_AvailablePrinter(true));
    EXPECT_EQ(Messages.size(), 1);
    F->ChangePrinter();
    // The removed printer is not in the list, so the dialog cannot start on it and falls back to
    // the first one.
    EXPECT_EQ(offered, QStringList{QStringLiteral("First")});
    EXPECT_EQ(F->Now_Printer, QStringLiteral("Second"));
    EXPECT_TRUE(F->Is_AvailablePrinter(true));
    // Cancel keeps the choice.
    TFmQBDMDesignForm::SetPrinterChoiceFunc([](TComponent*, const QString&) { return QString(); });
    // An empty name stands for a cancelled dialog and must not overwrite the printer chosen
    // before.
    F->ChangePrinter();
    EXPECT_EQ(F->Now_Printer, QStringLiteral("Second"));
    // The printer list is shared by the whole program, so the one of this test is taken out again.
    ResetTestPrinter();
}

// The plain layouts of a new company: one per kind, stored once, each a
// layout the designer opens.
TEST_F(DesignPackage, ThePlainLayoutsAreStoredOncePerKind)
{
    // Called twice on purpose: the second call must succeed too and add nothing, which the count
    // of 1 for each name shows.
    ASSERT_EQ(StoreDesignPlainLayouts(), QString()) << Messages.join('\n').toStdString();
    ASSERT_EQ(StoreDesignPlainLayouts(), QString());
    for (int kind : {dlkDelivery, dlkInvoice, dlkEstimate}) {
        SCOPED_TRACE(kind);
        const QString name = DesignPlainLayoutName(kind);
        ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_NM = :N AND KND_LAYOUT = :K"
                                     " AND IS_AVAILABLE = 1 AND IS_CSTM_FORM = 1"),
                      {name, kind}),
                  1);
        const int seq = Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_PRLAYOUT WHERE LAYOUT_NM = :N"), {name});
        TFmQBDMDesignForm g(nullptr);
        // Opened from the table and not from the XML in memory, so storing and reading back are
        // part of the check.
        g.OpenLayout(seq);
        EXPECT_GE(g.LabelList.size(), 7u);
        EXPECT_EQ(g.ShapeList.size(), 1u);
        // Every item a label prints is one the kind supplies, and the title
        // is a text of its own, never the copy mark.
        for (const TPropertyClass* p : g.LabelList) {
            SCOPED_TRACE(p->ProCaption.toStdString());
            if (!p->DataName.isEmpty()) {
                // For a name the kind does not know, the lookup gives a record without a name.
                // Such a label would print nothing.
                EXPECT_FALSE(g.Names.GetDataNameRec(p->DataName, false).DataName.isEmpty()) << p->DataName.toStdString();
                // The designer shows an item's sample on its box: without
                // one the user sees an empty box.
                EXPECT_FALSE(p->SampleData.isEmpty()) << p->DataName.toStdString();
            }
        }
        // The title is the label in the large font.
        const auto title = std::find_if(g.LabelList.begin(), g.LabelList.end(),
                                        [](const TPropertyClass* p) { return p->FontID == 1; });
        // Must stop the test, because the iterator is dereferenced right below.
        ASSERT_NE(title, g.LabelList.end());
        // Gives the data name of the copy mark, or an empty text for a kind without one. A title
        // has an empty data name as well when it is plain text, so the comparison is made only
        // where a copy mark exists.
        if (const QString hikae = DesignFilters::GetDataName_Hikae(kind); !hikae.isEmpty()) {
            EXPECT_NE((*title)->DataName, hikae);
        }
        if (kind != dlkDelivery) { // the delivery note prints its slip title item
            EXPECT_EQ((*title)->ProCaption, kind == dlkInvoice ? QStringLiteral("請求書") : QStringLiteral("御見積書"));
        }
        // The invoice and the delivery note keep their copy marks, so the
        // designer stores them as they are.
        std::vector<const TPropertyClass*> labels(g.LabelList.begin(), g.LabelList.end());
        // The same check the designer makes, run on the stored labels, so a new company can store
        // the plain layout again without being stopped.
        EXPECT_TRUE(DesignFilters::Check_Hikae(kind, labels));
    }
}

// ---- the test print ------------------------------------------------------------------------------

class DesignTestPrint : public DesignPackage {
protected:
    void SetUp() override
    {
        // Adds to the package fixture what a print needs to run without a user: answers for the
        // dialogs it opens, and the plain layouts with their style rows.
        DesignPackage::SetUp();
        if (HasFatalFailure())
            return;
        // Answers the print dialog with 13, the result of OK. The dialog in the next line takes
        // its result from its own OK handler, so that handler is called instead.
        TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) { D->ReturnKey = 13; });
        TFMQBDLGBILKOSIN::SetShowModalFunc([](TFMQBDLGBILKOSIN* D) { D->btnOKClick(nullptr); });
        // Says yes to overwriting, so that no question can hold up a print into an existing file.
        SetPdfOverwriteQuestionFunc([](const QString&, const QString&) { return true; });
        ASSERT_EQ(StoreDesignPlainLayouts(), QString()) << Messages.join('\n').toStdString();
    }
    void TearDown() override
    {
        TFMQBDLGPRINT2::SetShowModalFunc(nullptr);
        TFMQBDLGBILKOSIN::SetShowModalFunc(nullptr);
        SetPdfOverwriteQuestionFunc(nullptr);
        DesignPackage::TearDown();
    }
    // The number is given when the layout is stored, so it is looked up by the name of the kind's
    // plain layout.
    int PlainSeq(int Kind)
    {
        return Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_PRLAYOUT WHERE LAYOUT_NM = :N"), {DesignPlainLayoutName(Kind)});
    }
    // The issuing modules ask for the style as well as the layout. Each kind keeps its styles in a
    // table of its own, and for the delivery note the rows with MEISAI_NO 0 are the ones wanted.
    int StyleKey(int Kind, int Seq)
    {
        const char* sql = Kind == dlkDelivery ? "SELECT DENPYO_SEQ FROM QB_DVSTYLE WHERE MEISAI_NO = 0 AND LAYOUT_SEQ = :S"
                          : Kind == dlkInvoice ? "SELECT BIL_SEQ FROM QB_BLSTYLE WHERE LAYOUT_SEQ = :S"
                                               : "SELECT EST_SEQ FROM QB_ESSTYLE WHERE LAYOUT_SEQ = :S";
        return Int(QLatin1String(sql), {Seq});
    }
};

// The designer's test print of each kind is the stored layout as the
// issuing module prints its sample on it: the same text, the same page.
TEST_F(DesignTestPrint, EachKindPrintsTheLayoutAsStored)
{
    for (int kind : {dlkDelivery, dlkInvoice, dlkEstimate}) {
        SCOPED_TRACE(kind);
        Messages.clear();
        const int seq = PlainSeq(kind);
        const int style = StyleKey(kind, seq);
        // Without a layout both prints below would have nothing to print.
        ASSERT_GT(seq, 0);
        const QString tested = Dir.filePath(QStringLiteral("tested%1.pdf").arg(kind));
        const QString stored = Dir.filePath(QStringLiteral("stored%1.pdf").arg(kind));
        F->OpenLayout(seq);
        {
            // While route exists, what is printed goes into this PDF. End finishes the file, so it
            // has to come before the file is read.
            TTestPdfPrint route(tested);
            F->ExecutePrint();
            route.End();
        }
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {TFmQBDMDesignForm::TestPrintSeq()}), 0)
            << "the work rows are removed after the print";
        {
            TTestPdfPrint route(stored);
            if (kind == dlkDelivery) {
                // The three modules take their arguments in different orders: layout then style
                // here, style then layout for the invoice and the estimate. The delivery note also
                // needs its sample data made before it prints.
                TDMQBSTNOHIN m;
                m.MakeTestPrintData(seq, style);
                m.ExecutePrint(false, true);
            } else if (kind == dlkInvoice) {
                TDMQBDMSEIKYU e;
                // The paper kind has to be set before the call, since ExecuteTestPrint does not
                // take it as an argument.
                e.iKndPaper = 1;
                e.ExecuteTestPrint(style, seq);
            } else {
                TDMQBSTESTM m;
                m.TestPrint(false, style, seq);
            }
            route.End();
        }
        // Guards the comparison: if both prints failed, two empty texts would be equal and the
        // test would pass.
        ASSERT_GE(TestPdfPages(tested), 1) << Messages.join('\n').toStdString();
        const QString text = TestPdfText(tested, 1);
        // The text is compared first because its difference can be read in the output; the
        // pictures further down also catch lines, positions and fonts.
        EXPECT_EQ(text, TestPdfText(stored, 1)) << text.toStdString() << "\n----\n" << TestPdfText(stored, 1).toStdString();
        // One of these sample words shows that the items were filled with sample data and the page
        // is not just the fixed texts.
        EXPECT_TRUE(text.contains(QStringLiteral("得意先名")) || text.contains(QStringLiteral("見本"))) << text.toStdString();
        // Each kind prints its title (the delivery note's is spaced out).
        const QString title = kind == dlkDelivery ? QStringLiteral("納品書")
                              : kind == dlkInvoice ? QStringLiteral("請求書")
                                                   : QStringLiteral("御見積書");
        // White space is removed from a copy, so a title printed with gaps, such as 納 品 書, still
        // matches 納品書.
        EXPECT_TRUE(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(title)) << text.toStdString();
        const QString a = Dir.filePath(QStringLiteral("tested%1").arg(kind)), b = Dir.filePath(QStringLiteral("stored%1").arg(kind));
        // The paths have no extension because the renderer adds .png. The asserts matter: two
        // pictures that could not be loaded would compare as equal.
        ASSERT_TRUE(RenderTestPdfPage(tested, 1, a));
        ASSERT_TRUE(RenderTestPdfPage(stored, 1, b));
        EXPECT_EQ(QImage(a + QStringLiteral(".png")), QImage(b + QStringLiteral(".png")));
        // Keeps the pictures for a look by eye when the environment variable names a folder.
        // QFile::copy does not overwrite, so pictures from an earlier run have to be removed
        // first.
        if (const QString keep = qEnvironmentVariable("QB_KEEP_TEST_PNG"); !keep.isEmpty())
        {
            QFile::copy(a + QStringLiteral(".png"), QDir(keep).filePath(QStringLiteral("designer_test_print_%1.png").arg(kind)));
            QFile::copy(b + QStringLiteral(".png"), QDir(keep).filePath(QStringLiteral("stored_test_print_%1.png").arg(kind)));
        }
    }
}
