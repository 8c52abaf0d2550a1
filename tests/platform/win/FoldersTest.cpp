/*
 * Checks on a real file system where the per-user folders lie and which permission bits the folder
 * and file helpers leave behind. The permission tests share one pattern: UmaskFor fixes the
 * process's umask, a temporary folder holds what the test makes, and ModeOf reads the resulting
 * bits. Without the fixed umask the expected modes would depend on the shell that started the run.
 */
#include "platform/win/Folders.h"

#include "platform/rtl/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(Folders, PerUserFoldersLieBelowTheUserRootAndExist)
{
    const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    // Every string starts with an empty one, so an unset QB_USER_ROOT would let the prefix checks
    // below pass without proving anything.
    ASSERT_FALSE(root.isEmpty());
    for (const QString& f : {UserDataFolder(), UserConfigFolder(), UserTempFolder()}) {
        EXPECT_TRUE(f.startsWith(root)) << f.toStdString();
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
    }
    EXPECT_NE(UserDataFolder(), UserConfigFolder());
}

// ---- company data is the user's alone, whatever the umask -------------------

namespace {

// A umask for the length of a test, the old one back at its end.
struct UmaskFor {
    // umask() returns the mask it replaces, which is how the old one is caught here. The mask
    // belongs to the whole process, not to this object.
    explicit UmaskFor(mode_t Mask) : Old(::umask(Mask)) {}
    ~UmaskFor() { ::umask(Old); }
    mode_t Old;
};

mode_t ModeOf(const QString& Path)
{
    // lstat describes a link itself, not its target. Masking with 07777 drops the file type bits,
    // so the -1 of a failed call equals no real mode.
    struct stat st;
    return ::lstat(QFile::encodeName(Path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

} // namespace

TEST(Folders, APrivateFolderAndEveryParentItMakesAreTheOwnersAlone)
{
    const UmaskFor mask(022);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString open = root.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    // 0777 less the umask 022 gives 0755. This shows the umask is in force, so the 0700 below must
    // come from ForcePrivateFolder.
    ASSERT_EQ(ModeOf(open), mode_t(0755));
    const QString deep = open + QStringLiteral("/a/b/c");
    ASSERT_TRUE(ForcePrivateFolder(deep));
    for (const QString& f : {open + QStringLiteral("/a"), open + QStringLiteral("/a/b"), deep})
        EXPECT_EQ(ModeOf(f), mode_t(0700)) << f.toStdString();
    // What was there stays as it was.
    EXPECT_EQ(ModeOf(open), mode_t(0755));
    EXPECT_TRUE(ForcePrivateFolder(open));
    EXPECT_EQ(ModeOf(open), mode_t(0755));
    // A file in the way is no folder.
    QFile file(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(ForcePrivateFolder(file.fileName() + QStringLiteral("/sub")));
    EXPECT_FALSE(ForcePrivateFolder(QString()));
}

TEST(Folders, MakePrivateTakesTheGroupsAndOthersRights)
{
    const UmaskFor mask(022);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString file = root.filePath(QStringLiteral("data.ini"));
    const QString folder = root.filePath(QStringLiteral("folder"));
    const QString link = root.filePath(QStringLiteral("link"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(file, link));
    ::chmod(QFile::encodeName(file).constData(), 0664);
    ::chmod(QFile::encodeName(folder).constData(), 0575);
    EXPECT_TRUE(MakePrivate(file));
    EXPECT_TRUE(MakePrivate(folder));
    EXPECT_EQ(ModeOf(file), mode_t(0600));
    // 0575 lacks the owner's write bit, so the result is more than the old mode with group and
    // others cleared, which would be 0500.
    EXPECT_EQ(ModeOf(folder), mode_t(0700)) << "a folder keeps the owner's full rights";
    ::chmod(QFile::encodeName(file).constData(), 0644);
    EXPECT_TRUE(MakePrivate(link));
    EXPECT_EQ(ModeOf(file), mode_t(0644)) << "a link is left alone, and so is what it leads to";
    EXPECT_FALSE(MakePrivate(root.filePath(QStringLiteral("missing"))));
}

// A whole file written into a folder gets no rights its folder withholds:
// private in a private folder, the umask's elsewhere; a file replaced keeps
// its own.
TEST(Folders, AFileWrittenWholeIsNoMoreOpenThanItsFolder)
{
    const UmaskFor mask(022);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // With umask 022 a new file would get 0644. Folder 0750 withholds everything from others,
    // which leaves 0640; 0770 gives 0640 too, since the umask still takes the group's write bit.
    const struct {
        mode_t Folder;
        mode_t File;
    } cases[] = {{0700, 0600}, {0770, 0640}, {0750, 0640}, {0755, 0644}};
    for (const auto& c : cases) {
        // The trace prints the mode in decimal, so 0700 shows as 448, while the folder's name
        // below is octal.
        SCOPED_TRACE(c.Folder);
        const QString folder = root.filePath(QString::number(c.Folder, 8));
        ASSERT_TRUE(QDir().mkdir(folder));
        ::chmod(QFile::encodeName(folder).constData(), c.Folder);
        const QString file = folder + QStringLiteral("/QBKANYO.INI");
        ASSERT_TRUE(WriteFileAtomically(file, "[Control]\r\n"));
        EXPECT_EQ(ModeOf(file), c.File);
        ::chmod(QFile::encodeName(file).constData(), 0604);
        ASSERT_TRUE(WriteFileAtomically(file, "[Control]\r\nA=1\r\n"));
        // 0604 is a mode that none of the cases yields for a new file, so it can only have been
        // carried over from the replaced one.
        EXPECT_EQ(ModeOf(file), mode_t(0604));
    }
}
