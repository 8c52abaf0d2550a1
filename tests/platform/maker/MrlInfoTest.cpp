#include "platform/maker/MrlInfo.h"

#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace {

// The user store with the user's settings in a folder of the test's own;
// every call reads and writes the files afresh, as another program would.
class MrlUserStore : public ::testing::Test {
protected:
    QTemporaryDir Root;
    QByteArray OldRoot;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        OldRoot = qgetenv("QB_USER_ROOT");
        UseRoot(Root.path());
    }
    void TearDown() override { qputenv("QB_USER_ROOT", OldRoot); }

    static void UseRoot(const QString& Path) { qputenv("QB_USER_ROOT", QFile::encodeName(Path)); }

    static FARPROC Export(const char* Name)
    {
        for (const TLibraryExport& e : MrlInfoExports())
            if (e.Name == Name)
                return e.Proc;
        return nullptr;
    }
    static void Insert(const QString& User, const QString& Digest, const QString& Prog)
    {
        const auto insert = reinterpret_cast<TMrlInsertUserInfo>(Export("INSERTAAMRLUSERINFO"));
        ASSERT_NE(insert, nullptr);
        insert(reinterpret_cast<const char16_t*>(User.utf16()), reinterpret_cast<const char16_t*>(Digest.utf16()),
               reinterpret_cast<const char16_t*>(Prog.utf16()));
    }
    static void Clear()
    {
        const auto clear = reinterpret_cast<TMrlUserProc>(Export("CLEARAAMRLUSERINFO"));
        ASSERT_NE(clear, nullptr);
        clear();
    }
    // The three texts as read into the caller's buffers of 260 characters,
    // which come filled with rubbish (a text past its zero would show),
    // as "user|digest|program".
    static std::string Get()
    {
        const auto get = reinterpret_cast<TMrlGetUserInfo>(Export("GETAAMRLUSERINFO"));
        if (!get)
            return "<no export>";
        char16_t user[MrlUserInfoBufferChars + 1], digest[MrlUserInfoBufferChars + 1], prog[MrlUserInfoBufferChars + 1];
        for (char16_t* b : {user, digest, prog})
            std::fill_n(b, MrlUserInfoBufferChars + 1, u'#');
        get(user, digest, prog);
        QStringList r;
        for (char16_t* b : {user, digest, prog}) {
            EXPECT_EQ(b[MrlUserInfoBufferChars], u'#') << "written past the buffer";
            const char16_t* end = std::find(b, b + MrlUserInfoBufferChars, u'\0');
            if (end == b + MrlUserInfoBufferChars)
                r << QStringLiteral("<no zero>");
            else
                r << QString::fromUtf16(b, end - b);
        }
        return r.join(u'|').toStdString();
    }
    static std::string Rec(const QString& User, const QString& Digest, const QString& Prog)
    {
        return QStringList({User, Digest, Prog}).join(u'|').toStdString();
    }
    static std::string Empty() { return "||"; }

    static mode_t ModeOf(const QString& Path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
    }
    static QByteArray Read(const QString& Path)
    {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& Path, const QByteArray& Bytes)
    {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(Bytes), Bytes.size());
    }
};

const QString kMrlDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

// What was stored last is read back, by this program and by any other of
// the user's that starts later (the files read afresh in another root),
// and a text longer than the buffer is cut to fit with its zero.
TEST_F(MrlUserStore, TheLastStoredUserIsReadBackByEveryLaterProgram)
{
    EXPECT_EQ(Get(), Empty()) << "nothing stored yet";
    struct Row {
        QString User, Digest, Prog;
        std::string Read;
    };
    const QString longUser(300, QLatin1Char('U'));
    const Row rows[] = {
        {QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB"), Rec(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB"))},
        {QStringLiteral("山田"), QStringLiteral("ffffffffffffffffffffffffffffffff"), QString(),
         Rec(QStringLiteral("山田"), QStringLiteral("ffffffffffffffffffffffffffffffff"), QString())},
        {QStringLiteral("NOPASS"), QString(), QStringLiteral("QBPEER"), Rec(QStringLiteral("NOPASS"), QString(), QStringLiteral("QBPEER"))},
        {longUser, kMrlDigest, QStringLiteral("QB"), Rec(longUser.left(MrlUserInfoBufferChars - 1), kMrlDigest, QStringLiteral("QB"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.User.left(10).toStdString());
        Insert(row.User, row.Digest, row.Prog);
        EXPECT_EQ(Get(), row.Read);
        EXPECT_EQ(Get(), row.Read) << "reading keeps it";
    }
    // Another program of the user (or a later run) finds the same files.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    ASSERT_TRUE(QDir().mkpath(other.filePath(QStringLiteral("config"))));
    for (const QString& f : {MrlUserStoreFileName(), MrlUserStoreKeyFileName()}) {
        ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
        ASSERT_TRUE(QFile::copy(f, other.filePath(QStringLiteral("config/")) + QFileInfo(f).fileName()));
    }
    const std::string last = rows[std::size(rows) - 1].Read;
    UseRoot(other.path());
    EXPECT_EQ(Get(), last);
    // Nothing is held in the program: a user without the files has nobody.
    QTemporaryDir none;
    ASSERT_TRUE(none.isValid());
    UseRoot(none.path());
    EXPECT_EQ(Get(), Empty());
}

TEST_F(MrlUserStore, ClearingForgetsTheUser)
{
    Insert(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB"));
    ASSERT_EQ(Get(), Rec(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB")));
    Clear();
    EXPECT_EQ(Get(), Empty());
    EXPECT_FALSE(QFile::exists(MrlUserStoreFileName()));
    Clear(); // nothing stored: no harm
    EXPECT_EQ(Get(), Empty());
    // The next user is stored again.
    Insert(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB"));
    EXPECT_EQ(Get(), Rec(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB")));
}

// The digest is a credential: never in the clear on the disk, and both
// files are the owner's alone even where the folder and the umask would
// let others read (an old store opened up included).
TEST_F(MrlUserStore, TheDigestIsSealedAndTheFilesAreTheOwnersAlone)
{
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(Root.filePath(QStringLiteral("config"))));
    ASSERT_EQ(::chmod(QFile::encodeName(Root.filePath(QStringLiteral("config"))).constData(), 0755), 0);
    Insert(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB"));
    EXPECT_EQ(ModeOf(MrlUserStoreFileName()), mode_t(0600));
    EXPECT_EQ(ModeOf(MrlUserStoreKeyFileName()), mode_t(0600));
    ASSERT_EQ(::chmod(QFile::encodeName(MrlUserStoreFileName()).constData(), 0644), 0);
    Insert(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB"));
    EXPECT_EQ(ModeOf(MrlUserStoreFileName()), mode_t(0600));
    ::umask(oldMask);

    const QByteArray stored = Read(MrlUserStoreFileName());
    EXPECT_TRUE(stored.contains("USER_B"));
    for (const QByteArray& text : {kMrlDigest.toLatin1(), kMrlDigest.left(16).toLatin1(), kMrlDigest.toUtf8().toBase64()})
        EXPECT_FALSE(stored.contains(text)) << text.constData();
    EXPECT_EQ(Get(), Rec(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB")));
}

// A store or key that was damaged or replaced reads as nobody stored, never
// as a wrong user or a crash; the next login stores the user again.
TEST_F(MrlUserStore, ADamagedStoreOrKeyReadsAsNobody)
{
    struct Row {
        const char* What;
        std::function<void()> Damage;
    };
    const Row rows[] = {
        {"store cut in half", [] { Write(MrlUserStoreFileName(), Read(MrlUserStoreFileName()).left(Read(MrlUserStoreFileName()).size() / 2)); }},
        {"store cut to one byte", [] { Write(MrlUserStoreFileName(), Read(MrlUserStoreFileName()).left(1)); }},
        {"store empty", [] { Write(MrlUserStoreFileName(), QByteArray()); }},
        {"store rubbish", [] { Write(MrlUserStoreFileName(), QByteArray("\xff\xfe\x00{[\"\x01", 8)); }},
        {"store of another shape", [] { Write(MrlUserStoreFileName(), "[1,2,3]"); }},
        {"store values of another kind", [] { Write(MrlUserStoreFileName(), "{\"user\":7,\"program\":[],\"digest\":{}}"); }},
        {"store huge", [] { Write(MrlUserStoreFileName(), QByteArray(4 << 20, ' ')); }},
        {"sealed digest altered",
         [] {
             QByteArray s = Read(MrlUserStoreFileName());
             const int at = s.indexOf("\"digest\"");
             ASSERT_GE(at, 0);
             const int v = s.indexOf('"', s.indexOf(':', at)) + 5;
             s[v] = s[v] == 'A' ? 'B' : 'A';
             Write(MrlUserStoreFileName(), s);
         }},
        {"sealed digest cut short",
         [] {
             QByteArray s = Read(MrlUserStoreFileName());
             const int at = s.indexOf("\"digest\"");
             ASSERT_GE(at, 0);
             const int v = s.indexOf('"', s.indexOf(':', at)) + 1;
             s.remove(v, 40);
             Write(MrlUserStoreFileName(), s);
         }},
        {"key replaced", [] { Write(MrlUserStoreKeyFileName(), QByteArray(32, 'k')); }},
        {"key cut short", [] { Write(MrlUserStoreKeyFileName(), Read(MrlUserStoreKeyFileName()).left(16)); }},
        {"key too long", [] { Write(MrlUserStoreKeyFileName(), Read(MrlUserStoreKeyFileName()) + "x"); }},
        {"key gone", [] { ASSERT_TRUE(QFile::remove(MrlUserStoreKeyFileName())); }},
        {"store is a folder",
         [] {
             ASSERT_TRUE(QFile::remove(MrlUserStoreFileName()));
             ASSERT_TRUE(QDir().mkdir(MrlUserStoreFileName()));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        UseRoot(root.path());
        Insert(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB"));
        ASSERT_EQ(Get(), Rec(QStringLiteral("USER_A"), kMrlDigest, QStringLiteral("QB")));
        row.Damage();
        EXPECT_EQ(Get(), Empty());
        // Storing again mends it, wherever the files can be written.
        if (QFileInfo(MrlUserStoreFileName()).isDir())
            continue;
        Insert(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB"));
        EXPECT_EQ(Get(), Rec(QStringLiteral("USER_B"), kMrlDigest, QStringLiteral("QB")));
    }
}

} // namespace
