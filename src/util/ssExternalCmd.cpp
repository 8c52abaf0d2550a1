/*
 * Opens programs, documents and URLs in the manner of the Windows shell, on a system with desktop
 * files and /proc. Execute and ShellOpenNames are the two ways in: each turns the caller's names
 * into a program and one command line text, following shortcut files and file associations. Both
 * then pass through StartProgram, which splits the text into arguments, starts the process and
 * hands it to WaitForProcess. The names are rewritten in the object's own fields on the way, so
 * the Sv_ copies must be taken first and put back at the end. Inside, 0 means success, and another
 * code goes to ExecError.
 */
#include "util/ssExternalCmd.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/win/Registry.h"
#include "util/ssOSVer.h"
#include "util/ssSystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStringDecoder>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// ---- files and programs --------------------------------------------------------

// A path of the caller as a local path; empty for a drive or share that is
// not in the table.
QString extCmdLocal(const QString& path)
{
    return ToLocalPath(path);
}

// A slash, a backslash or a drive prefix counts as a folder, so "bin/tool" and "C:tool" are used
// as they stand, while "tool" is looked up in PATH.
bool extCmdHasFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\') || (name.size() >= 2 && name[1] == u':');
}

// A file the user may execute that is a program: a binary or a script with
// its interpreter line. (Files on a Windows share or stick often carry the
// execute permission without being programs.)
bool extCmdRunnableFile(const QString& local)
{
    const QFileInfo fi(local);
    // The path must be absolute because a relative one would be tested against the current folder.
    // This also rejects a bare name that SearchInPath did not find.
    if (!fi.isAbsolute() || !fi.isFile() || !fi.isExecutable())
        return false;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Four bytes are enough to tell both kinds apart. A shorter file simply gives a shorter head,
    // which the comparison handles.
    const QByteArray head = f.read(4);
    // The literal is in two pieces because E is a hexadecimal digit: written as one, the escape
    // would run on into the letters.
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

// Whether ExeName (or a shortcut's target) names a program rather than a
// document.
bool extCmdIsProgram(const QString& name)
{
    // The name is tested before the disk, so a Windows program name counts as a program even if no
    // such file exists. The error then comes from StartProgram.
    const QString bare = UnquoteName(name);
    if (IsExecutableName(bare))
        return true;
    return extCmdRunnableFile(extCmdLocal(SearchInPath(bare)));
}

// "scheme:..." with a scheme of two letters or more (a drive has one).
QString extCmdUrlScheme(const QString& s)
{
    const qsizetype colon = s.indexOf(u':');
    if (colon < 2)
        return {};
    // A character outside ASCII letters, digits, plus, minus and dot ends the test. A path such as
    // "/tmp/a:b" fails at its first slash and is treated as a file.
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = s[i];
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.')
            return {};
    }
    return s.left(colon).toLower();
}

// ---- registry values of the viewer choice --------------------------------

QString extCmdRegString(const QString& key, const QString& name)
{
    // A missing key and a failing registry both give an empty string, so the callers need a single
    // test before they go on to the next candidate.
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(key))
            return {};
        return reg.ReadString(name);
    } catch (const Exception&) {
        return {};
    }
}

// A program path from the registry that exists here; empty otherwise.
QString extCmdExistingProgram(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The result is the local form of the path, not the text from the registry, so it can be
    // started directly. Existence is checked here, the execute permission is not.
    const QString local = extCmdLocal(UnquoteName(path));
    return !local.isEmpty() && QFileInfo(local).isFile() ? local : QString();
}

// The list lives in a function so that it is created at its first use, whatever the order in which
// other static objects are built. There is one list for the whole program: a change through
// SetTextViewers reaches each TssExternalCmd object.
QStringList& extCmdTextViewerList()
{
    static QStringList list;
    return list;
}

// ---- associations (the desktop's default applications) ------------------------

struct ExtCmdAssoc {
    // Tells that a desktop file was read, not that its program can be started. extCmdUsable
    // decides the latter.
    bool Found = false;
    bool Terminal = false;
    QString Program;      // absolute when it could be found
    // Still holds field codes such as %f, which extCmdExpand replaces by the document.
    QStringList Template; // the arguments of the Exec line
};

// Reads a colon-separated folder list. An empty variable counts as unset, and the default is then
// taken as the whole list.
QStringList extCmdEnvList(const char* var, const QString& def)
{
    const QString v = QString::fromLocal8Bit(qgetenv(var));
    QStringList l = (v.isEmpty() ? def : v).split(u':', Qt::SkipEmptyParts);
    return l;
}

// Here the default is a tail for the home folder, unlike in extCmdEnvList: with the home /home/me,
// "/.config" gives "/home/me/.config". A variable that is set is used without the tail.
QString extCmdEnvHome(const char* var, const QString& def)
{
    const QString v = QString::fromLocal8Bit(qgetenv(var));
    return v.isEmpty() ? QDir::homePath() + def : v;
}

// The order of this list is the order of precedence, since extCmdFindAssociation takes the first
// match: the user's configuration, the system's configuration, the user's data folder, then the
// system's data folders. The defaults.list files come last, after each mimeapps.list.
QStringList extCmdMimeAppsFiles()
{
    const QString cfgHome = extCmdEnvHome("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    const QString dataHome = extCmdEnvHome("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    QStringList files{cfgHome + QStringLiteral("/mimeapps.list")};
    for (const QString& d : extCmdEnvList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        files << d + QStringLiteral("/mimeapps.list");
    files << dataHome + QStringLiteral("/applications/mimeapps.list");
    const QStringList dataDirs = extCmdEnvList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& d : dataDirs)
        files << d + QStringLiteral("/applications/mimeapps.list");
    for (const QString& d : dataDirs)
        files << d + QStringLiteral("/applications/defaults.list");
    return files;
}

// The user's own folder is first, so a desktop file there replaces one with the same id in a
// system folder.
QStringList extCmdApplicationDirs()
{
    QStringList dirs{extCmdEnvHome("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/applications")};
    for (const QString& d : extCmdEnvList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        dirs << d + QStringLiteral("/applications");
    return dirs;
}

// The desktop ids listed for the type in one group of one list file.
QStringList extCmdListEntries(const QString& file, const QString& group, const QString& type)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Lines before the first group header belong to no group and are passed over.
    bool inGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // The flag is computed anew at each header, so leaving the wanted group switches the
            // matching off again.
            inGroup = line == u'[' + group + u']';
            continue;
        }
        if (!inGroup || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The first line for the type decides, even if its value is empty.
        // "text/plain=a.desktop;b.desktop;" gives two ids, because the empty piece after the last
        // semicolon is skipped.
        if (eq > 0 && line.left(eq).trimmed() == type)
            return line.mid(eq + 1).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

// The general escapes of a desktop file value.
QString extCmdUnescapeValue(const QString& v)
{
    QString r;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied by the plain branch. An
        // unknown pair such as \" keeps its backslash, because extCmdExecWords needs it to
        // recognise an escaped quote.
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar c = v[++i];
            if (c == u's')
                r += u' ';
            else if (c == u'n')
                r += u'\n';
            else if (c == u't')
                r += u'\t';
            else if (c == u'r')
                r += u'\r';
            else if (c == u'\\')
                r += QStringLiteral("\\\\"); // stays an escape for the Exec rules
            else
                r += QString(u'\\') + c;
        } else {
            r += v[i];
        }
    }
    return r;
}

// The words of an Exec line: blanks separate, double quotes group, and in
// quotes a backslash escapes the next character.
QStringList extCmdExecWords(const QString& exec)
{
    QStringList words;
    QString cur;
    // Kept apart from cur because a word may be empty: a pair of quotes with nothing between them
    // still yields one word.
    bool inWord = false;
    bool inQuote = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuote) {
            if (c == u'\\' && i + 1 < exec.size())
                cur += exec[++i];
            else if (c == u'"')
                inQuote = false;
            else
                cur += c;
        } else if (c == u'"') {
            // The current word is not closed here, so quoted and plain parts join: --title="My
            // File" becomes the single word --title=My File.
            inQuote = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << cur;
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    // The last word has no blank behind it and is added here. An unclosed quote ends with the text
    // in the same way.
    if (inWord)
        words << cur;
    return words;
}

// Reads one desktop file into a. A false result means that the file cannot be opened or is marked
// hidden, and the search goes on. True with an empty Program means an entry without a command,
// which ends the search but fails extCmdUsable.
bool extCmdReadDesktop(const QString& file, ExtCmdAssoc& a)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    QString exec;
    bool hidden = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Other groups can carry an Exec line of their own, for instance for extra actions.
            // Without this flag the last of them would replace the main command.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = extCmdUnescapeValue(value);
        else if (key == QLatin1String("Terminal"))
            a.Terminal = value == QLatin1String("true");
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    // Checked after the whole file is read, because the Hidden line may stand anywhere in the
    // group.
    if (hidden)
        return false;
    QStringList words = extCmdExecWords(exec);
    a.Found = true;
    if (words.isEmpty())
        return true;
    const QString prog = words.takeFirst();
    // A program that PATH does not hold stays a bare name here and is rejected later by the
    // absolute path test in extCmdUsable.
    a.Program = extCmdHasFolder(prog) ? prog : SearchInPath(prog);
    a.Template = words;
    return true;
}

// The default application of the document's type (or the URL's scheme),
// then of its parent types.
ExtCmdAssoc extCmdFindAssociation(const QString& doc)
{
    QStringList types;
    const QString scheme = extCmdUrlScheme(doc);
    if (!scheme.isEmpty()) {
        // A URL has no file type. Its handler is listed in the same files under a type made from
        // the scheme: "mailto:someone" is looked up as x-scheme-handler/mailto.
        types << QStringLiteral("x-scheme-handler/") + scheme;
    } else {
        const QString local = extCmdLocal(doc);
        if (!local.isEmpty() && QFileInfo(local).isDir()) {
            types << QStringLiteral("inode/directory");
        } else {
            QMimeDatabase db;
            // The type comes from the extension alone, so the document is not read and need not
            // exist. A path that has no local form is judged by the caller's text.
            const QMimeType t = db.mimeTypeForFile(QFileInfo(local.isEmpty() ? doc : local).fileName(), QMimeDatabase::MatchExtension);
            // The default type means that the extension is unknown. The list of types then stays
            // empty and the result is an association with Found false.
            if (t.isValid() && !t.isDefault()) {
                types << t.name();
                // The parents follow the type itself, so a source file without an application of
                // its own can open in the one for plain text. The general binary type is left out,
                // since it would match nearly everything.
                for (const QString& p : t.allAncestors())
                    if (p != QLatin1String("application/octet-stream"))
                        types << p;
            }
        }
    }
    const QStringList files = extCmdMimeAppsFiles();
    const QStringList appDirs = extCmdApplicationDirs();
    // The nesting sets the priorities. A system-wide default for the exact type beats the user's
    // default for a parent type, and a default in any file beats an added association in any file.
    for (const QString& type : types) {
        for (const char* group : {"Default Applications", "Added Associations"}) {
            for (const QString& file : files) {
                for (const QString& id : extCmdListEntries(file, QLatin1String(group), type)) {
                    for (const QString& dir : appDirs) {
                        // A fresh object for each attempt: extCmdReadDesktop may already have set
                        // Terminal when it finds the entry hidden, and that must not leak into the
                        // next candidate.
                        ExtCmdAssoc a;
                        if (QFileInfo(dir + u'/' + id).isFile() && extCmdReadDesktop(dir + u'/' + id, a))
                            return a;
                    }
                }
            }
        }
    }
    return {};
}

// Present, runnable without a terminal, and not the system's "open with"
// question.
bool extCmdUsable(const ExtCmdAssoc& a)
{
    // The three tests cover no desktop file, a program that needs a terminal, and an entry without
    // a command.
    if (!a.Found || a.Terminal || a.Program.isEmpty())
        return false;
    const QFileInfo fi(a.Program);
    return fi.isAbsolute() && fi.isFile() && fi.isExecutable()
           && fi.fileName().compare(QLatin1String("OpenWith.exe"), Qt::CaseInsensitive) != 0;
}

// The association's arguments around the document (given in quotes), as
// command-line text.
QString extCmdExpand(const ExtCmdAssoc& a, const QString& doc)
{
    QStringList parts;
    // Remembers whether the document has been put in. It stops a second whole-word code from
    // repeating it, and it lets the end of the method append the document when the template has no
    // place for it.
    bool placed = false;
    for (const QString& w : a.Template) {
        // A code that is a whole word becomes the quoted document: the words --new-window and %U
        // with /tmp/a b.txt give --new-window "/tmp/a b.txt".
        if (w == QLatin1String("%f") || w == QLatin1String("%F") || w == QLatin1String("%u") || w == QLatin1String("%U")) {
            if (!placed)
                parts << QuoteName(doc);
            placed = true;
            continue;
        }
        // Icon, caption and desktop file location are not passed on, so these words vanish instead
        // of leaving an empty argument.
        if (w == QLatin1String("%i") || w == QLatin1String("%c") || w == QLatin1String("%k"))
            continue;
        QString e;
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (w[i] == u'%' && i + 1 < w.size()) {
                const QChar c = w[++i];
                if (c == u'%')
                    e += u'%';
                else if (c == u'f' || c == u'F' || c == u'u' || c == u'U') {
                    // Inside a longer word the document goes in without quotes, because
                    // QuoteArgument wraps the whole word afterwards: --file=%f becomes
                    // "--file=/tmp/a b.txt".
                    e += doc;
                    placed = true;
                }
            } else {
                e += w[i];
            }
        }
        parts << QuoteArgument(e);
    }
    if (!placed)
        parts << QuoteName(doc);
    return parts.join(u' ');
}

// ---- Windows shortcut files -----------------------------------------------------

std::uint32_t extCmdU32(const QByteArray& b, qsizetype at)
{
    // Reading outside the data gives 0 instead of failing, so extCmdReadLinkFile can follow
    // offsets from a damaged file without a test at each field.
    if (at < 0 || at + 4 > b.size())
        return 0;
    // The low byte comes first: 4C 00 00 00 gives 0x4C. Each byte is made unsigned before the
    // shift, as a char above 0x7F could otherwise spread its sign over the higher bytes.
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8)
           | (std::uint32_t(std::uint8_t(b[at + 2])) << 16) | (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

std::uint16_t extCmdU16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

// Decodes a zero-terminated string in the Japanese Windows code page. Without a terminator it runs
// to the end of the data. Position 0 holds the file header and therefore counts as no string.
QString extCmdAnsiZ(const QByteArray& b, qsizetype at)
{
    if (at <= 0 || at >= b.size())
        return {};
    const qsizetype end = b.indexOf('\0', at);
    QStringDecoder dec("windows-31j");
    return dec.decode(b.mid(at, (end < 0 ? b.size() : end) - at));
}

// Reads 16-bit characters up to a zero character or the last complete pair of bytes. A position of
// 0 or below gives an empty string, as in extCmdAnsiZ.
QString extCmdUnicodeZ(const QByteArray& b, qsizetype at)
{
    QString s;
    for (qsizetype i = at; at > 0 && i + 1 < b.size(); i += 2) {
        const char16_t c = extCmdU16(b, i);
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

// The shell link format: header, optional item list, link information
// (local base path and network path), then the counted strings.
bool extCmdReadLinkFile(const QString& file, TShellOptions& o)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // At most 1 MiB is read, which bounds the memory for a file that merely has the name of a
    // shortcut.
    const QByteArray b = f.read(1 << 20);
    static const char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, char(0xC0), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    // The header starts with its own length, 0x4C, followed by the class id of shell links. Both
    // must match before a flag or an offset is believed.
    if (b.size() < 0x4C || extCmdU32(b, 0) != 0x4C || b.mid(4, 16) != QByteArray(clsid, 16))
        return false;
    const std::uint32_t flags = extCmdU32(b, 0x14);
    qsizetype at = 0x4C;
    // The list is skipped, not read. Its length field does not count its own two bytes: a list of
    // 0x20 bytes moves at from 0x4C to 0x6E.
    if (flags & 0x01) // item list
        at += 2 + extCmdU16(b, at);
    QString localPath;
    QString netPath;
    if (flags & 0x02) { // link information
        const std::uint32_t infoSize = extCmdU32(b, at);
        const std::uint32_t headerSize = extCmdU32(b, at + 4);
        const std::uint32_t infoFlags = extCmdU32(b, at + 8);
        const std::uint32_t localOff = extCmdU32(b, at + 16);
        const std::uint32_t netOff = extCmdU32(b, at + 20);
        const std::uint32_t suffixOff = extCmdU32(b, at + 24);
        QString suffix = extCmdAnsiZ(b, at + suffixOff);
        // Only a header of at least 0x24 bytes has room for the two Unicode offsets. In a shorter
        // one these positions already belong to the data that follows.
        if (headerSize >= 0x24) {
            const std::uint32_t localOffU = extCmdU32(b, at + 28);
            const std::uint32_t suffixOffU = extCmdU32(b, at + 32);
            if (suffixOffU)
                suffix = extCmdUnicodeZ(b, at + suffixOffU);
            if ((infoFlags & 1) && localOffU)
                localPath = extCmdUnicodeZ(b, at + localOffU);
        }
        // The code page string is the fallback for a block without a Unicode path.
        if ((infoFlags & 1) && localPath.isEmpty())
            localPath = extCmdAnsiZ(b, at + localOff);
        if (!localPath.isEmpty() && !suffix.isEmpty())
            localPath = localPath.endsWith(u'\\') ? localPath + suffix : localPath + u'\\' + suffix;
        if ((infoFlags & 2) && netOff) {
            // The name offset inside the network block counts from the start of that block, not
            // from the link information, hence the separate base.
            const qsizetype net = at + netOff;
            const QString netName = extCmdAnsiZ(b, net + extCmdU32(b, net + 8));
            if (!netName.isEmpty())
                netPath = suffix.isEmpty() ? netName : netName + u'\\' + suffix;
        }
        // Moves past the whole block by its stated size, independent of the strings read from it,
        // so that at stands on the first counted string.
        at += infoSize;
    }
    const bool unicode = flags & 0x80;
    // Each call reads a count and its characters and moves at behind them. The strings have no
    // offsets, so the calls below must keep the order of the file. Five characters take 2 + 10
    // bytes in Unicode and 2 + 5 in the code page form.
    auto readString = [&]() {
        const std::uint16_t n = extCmdU16(b, at);
        at += 2;
        QString s;
        if (unicode) {
            for (int i = 0; i < n; ++i)
                s += QChar(char16_t(extCmdU16(b, at + 2 * i)));
            at += 2 * n;
        } else {
            QStringDecoder dec("windows-31j");
            s = dec.decode(b.mid(at, n));
            at += n;
        }
        return s;
    };
    QString relative;
    // The description is of no use here but must be read, otherwise the next string would start in
    // the wrong place.
    if (flags & 0x04)
        readString(); // the description
    if (flags & 0x08)
        relative = readString();
    // WorkDir and Arguments are filled before the target is known, so o has a meaning only when
    // the result is true.
    if (flags & 0x10)
        o.WorkDir = readString();
    if (flags & 0x20)
        o.Arguments = readString();
    // A position behind the data means that a count or block size pointed past the end, so the
    // strings read so far cannot be relied on.
    if (at > b.size())
        return false;
    // The network path goes first, the local one second. The relative path is a last resort and is
    // resolved against the folder of the link file.
    QString target = !netPath.isEmpty() ? netPath : localPath;
    if (target.isEmpty() && !relative.isEmpty())
        target = QFileInfo(file).absolutePath() + u'/' + QString(relative).replace(u'\\', u'/');
    if (target.isEmpty())
        return false;
    // Windows paths name folders of the drive table here.
    const QString local = extCmdLocal(target);
    // A target outside the drive table keeps its Windows form, so that later steps can still name
    // it and report their own error.
    o.Path = local.isEmpty() ? target : QDir::cleanPath(local);
    if (!o.WorkDir.isEmpty()) {
        const QString dir = extCmdLocal(o.WorkDir);
        if (!dir.isEmpty())
            o.WorkDir = QDir::cleanPath(dir);
    }
    return true;
}

// ---- processes ------------------------------------------------------------------------

// The state letter of /proc/<pid>/stat; 0 when the process is gone.
char extCmdProcState(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    // The program name stands in parentheses and may itself contain blanks or a closing
    // parenthesis, so the last one is searched. In "12 (a) b) S 1" the letter two places behind it
    // is S.
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0 || close + 2 >= s.size())
        return 0;
    return s[close + 2];
}

// The words of an argument text for the document search: blanks separate,
// quotes group, an empty pair of quotes is skipped.
QStringList extCmdDocWords(const QString& text)
{
    QStringList words;
    QString cur;
    bool inQuote = false;
    for (const QChar c : text) {
        if (c == u'"') {
            inQuote = !inQuote;
        } else if (c == u' ' && !inQuote) {
            if (!cur.isEmpty())
                words << cur;
            cur.clear();
        } else if (cur.size() < 8192) {
            // A word longer than 8192 characters is cut there, not rejected.
            cur += c;
        }
    }
    if (!cur.isEmpty())
        words << cur;
    return words;
}

const QString SExtCmdIENotFound = QStringLiteral("Internet Explorer が登録されていません");
const QString SExtCmdStop = QStringLiteral("処理を中止します");
const QString SExtCmdNoName = QStringLiteral("起動するファイル名を指定してください");
// This text and the next one are appended directly to a file name by ErrorMessage, so they begin
// with a particle and do not stand alone.
const QString SExtCmdStartFailed = QStringLiteral("の起動に失敗しました");
const QString SExtCmdCannotShow = QStringLiteral("を表示できません");

} // namespace

// ---- names ------------------------------------------------------------------------------

QString QuoteName(const QString& s)
{
    // Text that already starts with a quote is taken as quoted, so calling this twice does no
    // harm. An empty name stays empty and does not become a pair of quotes.
    if (s.isEmpty() || s.startsWith(u'"'))
        return s;
    return u'"' + s + u'"';
}

// Removes one pair of quotes, and only if both ends have one. The length test keeps a single quote
// character from counting as both ends.
QString UnquoteName(const QString& s)
{
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        return s.mid(1, s.size() - 2);
    return s;
}

bool IsExecutableName(const QString& s)
{
    // The match may be anywhere in the text, so a name with a closing quote or with arguments
    // behind it, such as tool.exe /s, is still recognised.
    const QString u = s.toUpper();
    return u.contains(QLatin1String(".EXE")) || u.contains(QLatin1String(".COM")) || u.contains(QLatin1String(".BAT"))
           || u.contains(QLatin1String(".PIF"));
}

bool IsShortcutName(const QString& s)
{
    return s.toUpper().contains(QLatin1String(".LNK"));
}

QStringList ProgramSearchFolders()
{
    // The entries of PATH in order, each without its trailing slash. An
    // empty or relative entry stands for the current folder (or a folder
    // below it), which anyone who hands in files may fill: such entries are
    // left out.
    QStringList r;
    const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
    // With PATH set to "/usr/bin/:bin::/usr/bin" the result is /usr/bin alone: the slash is cut
    // before the comparison, and the relative and empty entries are dropped.
    for (const QString& entry : path.split(u':')) {
        QString folder = entry;
        // The length condition keeps the root folder "/" from being cut down to nothing.
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && !r.contains(folder))
            r << folder;
    }
    return r;
}

QString SearchInPath(const QString& name)
{
    if (name.isEmpty() || extCmdHasFolder(name))
        return name;
    // A file of that name in the current folder is never taken: the search
    // goes on in PATH, and a name found nowhere stays bare, which no start
    // accepts.
    for (const QString& folder : ProgramSearchFolders()) {
        const QString p = folder == QLatin1String("/") ? u'/' + name : folder + u'/' + name;
        // The first regular file in PATH order wins. Whether it may be executed is left to
        // StartProgram and extCmdUsable.
        if (QFileInfo(p).isFile())
            return p;
    }
    return name;
}

bool ReadShortcut(const QString& name, TShellOptions& Options)
{
    // Cleared first so that nothing from an earlier shortcut remains, in particular when the
    // result is false.
    Options = TShellOptions();
    const QString local = extCmdLocal(UnquoteName(name));
    if (local.isEmpty())
        return false;
    const QFileInfo fi(local);
    // A symbolic link takes the place of a shortcut file here. It provides a path but neither
    // arguments nor a working folder.
    if (fi.isSymLink()) {
        Options.Path = fi.symLinkTarget();
        return !Options.Path.isEmpty();
    }
    return extCmdReadLinkFile(local, Options);
}

// Splits by the Windows rules, so that text built with QuoteName and QuoteArgument comes apart
// into the same words. The first word follows simpler rules than the rest. Blank text gives an
// empty list.
QStringList SplitCommandLine(const QString& CmdLine)
{
    const QString& s = CmdLine;
    const qsizetype n = s.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    QStringList args;
    qsizetype i = 0;
    while (i < n && blank(s[i]))
        ++i;
    if (i >= n)
        return args;
    // The program name: quotes delimit it, backslashes are plain.
    QString first;
    bool inQuote = false;
    while (i < n && (inQuote || !blank(s[i]))) {
        if (s[i] == u'"')
            inQuote = !inQuote;
        else
            first += s[i];
        ++i;
    }
    args << first;
    for (;;) {
        while (i < n && blank(s[i]))
            ++i;
        if (i >= n)
            break;
        QString a;
        inQuote = false;
        while (i < n && (inQuote || !blank(s[i]))) {
            const QChar c = s[i];
            // Backslashes are special only before a quote. A run of k gives k / 2 backslashes
            // there, and an odd one left over makes the quote a literal character: three and a
            // quote give one backslash and a quote. Elsewhere, as in C:\a\b, they are copied.
            if (c == u'\\') {
                qsizetype k = 0;
                while (i + k < n && s[i + k] == u'\\')
                    ++k;
                if (i + k < n && s[i + k] == u'"') {
                    a += QString(k / 2, u'\\');
                    i += k;
                    // With an even count the quote is not consumed: the next turn of the loop sees
                    // it and opens or closes the quoted part.
                    if (k % 2) {
                        a += u'"';
                        ++i;
                    }
                } else {
                    a += QString(k, u'\\');
                    i += k;
                }
                continue;
            }
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one quote character and the quoted part
                // goes on: "a""b" reads as a"b.
                if (inQuote && i + 1 < n && s[i + 1] == u'"') {
                    a += u'"';
                    i += 2;
                    continue;
                }
                inQuote = !inQuote;
                ++i;
                continue;
            }
            a += c;
            ++i;
        }
        args << a;
    }
    return args;
}

// The counterpart of SplitCommandLine for the words after the program name. An empty argument
// becomes a pair of quotes, as it would otherwise disappear between the blanks.
QString QuoteArgument(const QString& Arg)
{
    if (!Arg.isEmpty() && !Arg.contains(u' ') && !Arg.contains(u'\t') && !Arg.contains(u'"'))
        return Arg;
    QString r = QStringLiteral("\"");
    for (qsizetype i = 0; i < Arg.size(); ++i) {
        qsizetype k = 0;
        while (i + k < Arg.size() && Arg[i + k] == u'\\')
            ++k;
        if (i + k == Arg.size()) {
            r += QString(2 * k, u'\\');
            break;
        }
        // The run before a quote is doubled and one more backslash escapes the quote itself, so
        // say "hi" becomes "say \"hi\"".
        if (Arg[i + k] == u'"')
            r += QString(2 * k + 1, u'\\') + u'"';
        else
            r += QString(k, u'\\') + Arg[i + k];
        // Skips the run only. The character behind it was written above and is passed by the
        // loop's own step.
        i += k;
    }
    return r + u'"';
}

// ---- processes and windows ---------------------------------------------------------

bool TProcInfo::TextContains(const QString& s) const
{
    if (FText.contains(s, Qt::CaseInsensitive))
        return true;
    // A title may show the document without its extension, so "Report - Editor" matches
    // report.xls. A dot in first place is not cut, because every title starts with an empty base.
    const qsizetype dot = s.lastIndexOf(u'.');
    const QString base = dot > 0 ? s.left(dot) : s;
    return FText.startsWith(base, Qt::CaseInsensitive);
}

// The method chooses which argument counts: with cmText the PID is ignored, otherwise ChkFile is.
bool TProcInfo::IsTarget(TCheckMethod ChkMethod, Cardinal PID, const QString& ChkFile) const
{
    return ChkMethod == TCheckMethod::cmText ? TextContains(ChkFile) : FProcID == PID;
}

// Goes through this application's top-level widgets, so each entry carries this process's id and
// program path. An empty class list selects every window, and class names compare without regard
// to case.
void EnumTopLevelWindows(const QStringList& Classes, TProcInfoArray& List)
{
    const auto pid = Cardinal(::getpid());
    const QString path = QCoreApplication::applicationFilePath();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString cls = TssWinApi::WindowClassName(w).left(255);
        bool wanted = Classes.isEmpty();
        for (const QString& c : Classes)
            wanted = wanted || cls.compare(c, Qt::CaseInsensitive) == 0;
        if (wanted)
            List.Add(new TProcInfo(pid, w, cls, path.left(260), w->windowTitle().left(255)));
    }
}

// The result is empty when the process has ended or its link cannot be read, which
// FindOfficeWindow takes as no match.
QString ProcessImageName(Cardinal ProcID)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(ProcID)).symLinkTarget();
}

// ---- TssExternalCmd --------------------------------------------------------------------

TssExternalCmd::TssExternalCmd(TComponent* AOwner) : TComponent(AOwner) {}

TssExternalCmd::~TssExternalCmd() = default;

void TssExternalCmd::SetOptionsDesign(TssExtCmdOptions Value)
{
    // Adding one flag drops the other.
    if (Value.Contains(TssExtCmdOption::ecMaximize) && Value.Contains(TssExtCmdOption::ecMinimize)) {
        // The flag set before gives way: with maximize in FOptions and both in Value, minimize
        // remains. When neither was set and both arrive together, maximize remains.
        if (FOptions.Contains(TssExtCmdOption::ecMaximize))
            Value >> TssExtCmdOption::ecMaximize;
        else
            Value >> TssExtCmdOption::ecMinimize;
    }
    FOptions = Value;
}

// Uses \r between the lines, which DoExecError turns into \n for the message box. The missing
// browser is tested first, because the names are normally filled in that case too and would select
// another text.
QString TssExternalCmd::ErrorMessage() const
{
    const QString cr = QStringLiteral("\r");
    if (FIENotFoundError)
        return SExtCmdIENotFound + cr + SExtCmdStop;
    if (FExeName.isEmpty() && FParamFile.isEmpty())
        return SExtCmdNoName;
    if (!FExeName.isEmpty())
        return FExeName + SExtCmdStartFailed + cr + SExtCmdStop;
    return FParamFile + SExtCmdCannotShow + cr + SExtCmdStop;
}

// An owner that is not a control gives null, and the message box then has no parent.
QWidget* TssExternalCmd::OwnerWindow() const
{
    if (auto* c = dynamic_cast<TWinControl*>(Owner()))
        return c->Widget()->window();
    return nullptr;
}

// Acts only after ReplaceShortcut has changed the names, which FLNK_OP records. Clearing FLNK_OP
// makes a second call harmless, as happens when an error path has already restored them.
void TssExternalCmd::RestoreShortcutNames()
{
    // Each start leaves the caller's names as they were.
    if (FLNK_OP == 0)
        return;
    FExeName = Sv_ExeName;
    FParamFile = Sv_ParamFile;
    FParam = Sv_Param;
    FLNK_OP = 0;
}

// Unconditional, because ShellOpenNames rewrites the names without setting FLNK_OP.
void TssExternalCmd::RestoreNames()
{
    FExeName = Sv_ExeName;
    FParamFile = Sv_ParamFile;
    FParam = Sv_Param;
}

void TssExternalCmd::DoExecError()
{
    // Must come before the handler and the message, so that both see the caller's names and not
    // the target of a shortcut.
    RestoreShortcutNames();
    // A handler replaces the message box entirely. With neither handler nor box the failure shows
    // only in the result and in FErrCode.
    if (OnError) {
        OnError(this);
        return;
    }
    if (!isDspErrDlg)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("エラー"), ErrorMessage().replace(u'\r', u'\n'), QMessageBox::Ok, OwnerWindow());
    // The box stands above every window, as a system-modal box did.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

// The result is always false, so a caller can store the code, report it and leave in one return
// statement.
bool TssExternalCmd::ExecError(int Code)
{
    FErrCode = Code;
    DoExecError();
    return false;
}

// Looks at FParamFile only when FExeName is empty, as Execute does. True also means that there was
// no shortcut to replace. On false the names are unchanged, since nothing is written before the
// shortcut has been read.
bool TssExternalCmd::ReplaceShortcut()
{
    const bool exeLink = !FExeName.isEmpty() && IsShortcutName(FExeName);
    const bool fileLink = FExeName.isEmpty() && IsShortcutName(FParamFile);
    if (!exeLink && !fileLink)
        return true;
    TShellOptions o;
    if (!ReadShortcut(SearchInPath(UnquoteName(exeLink ? FExeName : FParamFile)), o))
        return false;
    FLNK_OP = exeLink ? 1 : 2;
    // The target decides which field is filled, not the field that held the link. A link in
    // FExeName that leads to a document moves to FParamFile, and FExeName is emptied so that
    // Execute takes its document branch.
    if (extCmdIsProgram(o.Path)) {
        FExeName = o.Path;
    } else {
        FParamFile = o.Path;
        if (exeLink)
            FExeName.clear();
    }
    FDefDir = o.WorkDir;
    // Arguments stored in the link replace the caller's, but a link without arguments leaves
    // FParam alone.
    if (!o.Arguments.isEmpty())
        FParam = o.Arguments;
    return true;
}

QStringList TssExternalCmd::TextViewers()
{
    // An empty list, as at the start, means the built-in candidates. SetTextViewers with an empty
    // list therefore brings these back.
    if (!extCmdTextViewerList().isEmpty())
        return extCmdTextViewerList();
    return {QStringLiteral("/usr/bin/mousepad"),   QStringLiteral("/usr/bin/gedit"),
            QStringLiteral("/usr/bin/gnome-text-editor"), QStringLiteral("/usr/bin/pluma"),
            QStringLiteral("/usr/bin/xed"),        QStringLiteral("/usr/bin/kate"),
            QStringLiteral("/usr/bin/kwrite"),     QStringLiteral("/usr/bin/featherpad"),
            QStringLiteral("/usr/bin/leafpad"),    QStringLiteral("/usr/bin/xdg-open")};
}

void TssExternalCmd::SetTextViewers(const QStringList& Programs)
{
    extCmdTextViewerList() = Programs;
}

// Decides whether a file type gets a program other than by the ordinary association. IsProcessing
// false leaves the choice to the caller. A web document without a browser also sets
// FIENotFoundError, so callers must test that member as well as the result.
TssExtensionProcessing TssExternalCmd::ExtensionProcessing(const QString& FileName, const QString& AParam)
{
    TssExtensionProcessing r;
    if (!EnableFileAssocProc || !TssOSVer().isAboveWin8())
        return r;
    const QString doc = UnquoteName(FileName);
    const QString local = extCmdLocal(doc);
    // The local path is passed to the program when there is one, otherwise the caller's own text.
    const QString shown = local.isEmpty() ? doc : local;
    const QString name = QFileInfo(shown).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot >= 0 ? name.mid(dot).toLower() : QString();
    const QString tail = AParam.isEmpty() ? QString() : u' ' + AParam;
    auto choose = [&](const QString& program, const QString& args) {
        r.IsProcessing = true;
        r.ModuleName = program;
        r.Param = args + tail;
    };

    const ExtCmdAssoc assoc = extCmdFindAssociation(doc);
    const bool usable = extCmdUsable(assoc);
    if (ext == QLatin1String(".pdf")) {
        // A usable association needs no special treatment here, so the ordinary path handles the
        // document. The registry is asked only without one.
        if (usable)
            return r;
        const QString installPath = extCmdRegString(QStringLiteral("\\SOFTWARE\\SkyCom\\SkyPDF Viewer"), QStringLiteral("InstallPath"));
        QString viewer;
        if (!installPath.isEmpty())
            viewer = extCmdExistingProgram(installPath + QStringLiteral("\\PDFViewer.exe"));
        if (viewer.isEmpty())
            viewer = extCmdExistingProgram(extCmdRegString(
                QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe"), QString()));
        if (!viewer.isEmpty())
            choose(viewer, QuoteName(shown));
        return r;
    }
    if (ext == QLatin1String(".txt") || ext == QLatin1String(".csv")) {
        if (usable)
            choose(assoc.Program, extCmdExpand(assoc, shown));
        else
            for (const QString& viewer : TextViewers())
                if (const QString found = extCmdExistingProgram(viewer); !found.isEmpty()) {
                    // The first viewer that exists wins, so the order of TextViewers is the order
                    // of preference.
                    choose(found, QuoteName(shown));
                    break;
                }
        return r;
    }
    const bool web = ext == QLatin1String(".htm") || ext == QLatin1String(".html");
    // These extensions count as web documents only on the ShellOpenNames path, which sets
    // FDoExecute to false. Under Execute they keep their ordinary association.
    const bool shellWeb = !FDoExecute && (ext == QLatin1String(".aspx") || ext == QLatin1String(".ashx") || ext == QLatin1String(".url"));
    if (!web && !shellWeb)
        return r;
    const QString assocName = QFileInfo(assoc.Program).fileName();
    // The handlers named here and below do not count as a browser although they pass extCmdUsable,
    // so the program registered under App Paths is tried instead.
    bool webUsable = usable && assocName.compare(QLatin1String("LaunchWinApp.exe"), Qt::CaseInsensitive) != 0;
    if (shellWeb)
        webUsable = webUsable && assocName.compare(QLatin1String("ieframe.dll"), Qt::CaseInsensitive) != 0;
    if (webUsable) {
        choose(assoc.Program, extCmdExpand(assoc, shown));
        return r;
    }
    const QString ie = extCmdExistingProgram(
        extCmdRegString(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE"), QString()));
    if (ie.isEmpty())
        FIENotFoundError = true;
    else
        choose(ie, QuoteName(shown));
    return r;
}

bool TssExternalCmd::Execute()
{
    FErrCode = 0;
    FExitCode = 0;
    FLNK_OP = 0;
    // Saved before the first possible error and before ReplaceShortcut changes the names.
    // FindOfficeWindow also reads these copies.
    Sv_ExeName = FExeName;
    Sv_ParamFile = FParamFile;
    Sv_Param = FParam;
    FIENotFoundError = false;
    FDoExecute = true;
    FCommandLine.clear();
    FProcessId = 0;

    if (FExeName.isEmpty() && FParamFile.isEmpty())
        return ExecError(EC_ERROR_BAD_PATHNAME);
    if (FOptions.Contains(TssExtCmdOption::ecMaximize) && FOptions.Contains(TssExtCmdOption::ecMinimize))
        return ExecError(EC_ERROR_INVALID_PARAMETER);
    if (!ReplaceShortcut())
        return ExecError(EC_ERROR_FILE_NOT_FOUND);

    QString program;
    QString cmdLine;
    if (!FExeName.isEmpty() && extCmdIsProgram(FExeName)) {
        program = UnquoteName(FExeName);
        // An empty FParam leaves a blank at the end, which SplitCommandLine skips.
        cmdLine = QuoteName(FExeName) + u' ' + FParam;
    } else if (!FExeName.isEmpty()) {
        const TssExtensionProcessing ep = ExtensionProcessing(FExeName, FParam);
        if (ep.IsProcessing) {
            program = ep.ModuleName;
            cmdLine = QuoteName(program) + u' ' + ep.Param;
        } else {
            const QString doc = UnquoteName(FExeName);
            const QString local = extCmdLocal(doc);
            const ExtCmdAssoc a = extCmdFindAssociation(doc);
            // A name that is neither a program nor a document that can be opened is still tried as
            // a program, so that StartProgram finds the precise error code.
            if (local.isEmpty() || !QFileInfo::exists(local) || !extCmdUsable(a)) {
                program = FExeName;
                cmdLine = QuoteName(FExeName) + u' ' + FParam;
            } else {
                program = a.Program;
                cmdLine = QuoteName(program) + u' ' + extCmdExpand(a, local) + u' ' + FParam;
            }
        }
    } else {
        const TssExtensionProcessing ep = ExtensionProcessing(FParamFile, FParam);
        if (ep.IsProcessing) {
            program = ep.ModuleName;
            cmdLine = QuoteName(program) + u' ' + ep.Param;
        } else if (!FIENotFoundError) {
            const QString doc = UnquoteName(FParamFile);
            const QString local = extCmdLocal(doc);
            const ExtCmdAssoc a = extCmdFindAssociation(doc);
            // Unlike the branch for FExeName there is no second attempt: a document without a
            // usable program is an error at once.
            if (local.isEmpty() || !QFileInfo::exists(local) || !extCmdUsable(a))
                return ExecError(EC_ERROR_INVALID_PARAMETER);
            program = a.Program;
            cmdLine = QuoteName(program) + u' ' + extCmdExpand(a, local);
            if (!FParam.isEmpty())
                cmdLine += u' ' + FParam;
        }
    }
    // Covers both branches above, since ExtensionProcessing reports a missing browser through the
    // member and not through its result.
    if (FIENotFoundError)
        return ExecError(EC_ERROR_PATH_NOT_FOUND);

    // A bare name becomes a full path here. One that is not found stays bare and is refused by
    // StartProgram.
    program = SearchInPath(UnquoteName(program));
    if (const int rc = StartProgram(program, cmdLine, true))
        return ExecError(rc);
    RestoreShortcutNames();
    return true;
}

bool TssExternalCmd::ShellExecuteEx() { return ShellOpenNames(true); }

bool TssExternalCmd::ShellExecute() { return ShellOpenNames(false); }

bool TssExternalCmd::ShellOpenNames(bool Wait)
{
    FErrCode = 0;
    FExitCode = 0;
    FLNK_OP = 0;
    FIENotFoundError = false;
    FDoExecute = false;
    FCommandLine.clear();
    FProcessId = 0;
    if (FExeName.isEmpty() && FParamFile.isEmpty())
        return ExecError(EC_ERROR_BAD_PATHNAME);
    if (FOptions.Contains(TssExtCmdOption::ecMaximize) && FOptions.Contains(TssExtCmdOption::ecMinimize))
        return ExecError(EC_ERROR_INVALID_PARAMETER);
    // The checks above leave the names unchanged, so their early returns need no RestoreNames.
    // From here on every path runs through it.
    Sv_ExeName = FExeName;
    Sv_ParamFile = FParamFile;
    Sv_Param = FParam;
    if (FExeName.isEmpty())
        FExeName = FParamFile;
    const QString dir = UnquoteName(FDefDir);
    const TssExtensionProcessing ep = ExtensionProcessing(FExeName, FParam);
    if (ep.IsProcessing) {
        FExeName = ep.ModuleName;
        FParam = ep.Param;
    }
    bool ok;
    if (FIENotFoundError) {
        ok = ExecError(EC_ERROR_PATH_NOT_FOUND);
    } else {
        // Dir was taken from FDefDir above and goes in as an argument, because ShellOpen uses that
        // member for its own purposes.
        const int rc = ShellOpen(UnquoteName(FExeName), FParam, dir, Wait);
        ok = rc == 0 || ExecError(rc);
    }
    RestoreNames();
    return ok;
}

int TssExternalCmd::ShellOpen(const QString& File, const QString& AParam, const QString& Dir, bool Wait)
{
    const QString savedDir = FDefDir;
    // StartProgram reads the working folder from the member, so it is exchanged for this call.
    // Each return below goes through done, which puts the caller's value back.
    FDefDir = Dir;
    auto done = [&](int rc) {
        FDefDir = savedDir;
        return rc;
    };
    QString target = File;
    QString param = AParam;
    if (IsShortcutName(target)) {
        TShellOptions o;
        if (!ReadShortcut(SearchInPath(target), o))
            return done(EC_ERROR_FILE_NOT_FOUND);
        target = o.Path;
        // The caller's arguments and folder have priority here, and those of the link only fill
        // the gaps. ReplaceShortcut handles arguments the other way round.
        if (param.isEmpty())
            param = o.Arguments;
        if (FDefDir.isEmpty())
            FDefDir = o.WorkDir;
    }
    const QString tail = param.isEmpty() ? QString() : u' ' + param;
    // URLs are handled before the file tests, which they could not pass.
    if (!extCmdUrlScheme(target).isEmpty()) {
        const ExtCmdAssoc a = extCmdFindAssociation(target);
        if (!extCmdUsable(a))
            return done(EC_SE_ERR_NOASSOC);
        return done(StartProgram(a.Program, QuoteName(a.Program) + u' ' + extCmdExpand(a, target) + tail, Wait));
    }
    const QString local = extCmdLocal(SearchInPath(target));
    if (local.isEmpty())
        return done(EC_ERROR_PATH_NOT_FOUND);
    const QFileInfo fi(local);
    if (!fi.isAbsolute() || !fi.exists())
        return done(EC_ERROR_FILE_NOT_FOUND);
    // Either the name or the content can mark a program. A file with a program name but without
    // the execute permission is refused by StartProgram.
    if (IsExecutableName(target) || extCmdRunnableFile(local))
        return done(StartProgram(local, QuoteName(local) + tail, Wait));
    const ExtCmdAssoc a = extCmdFindAssociation(local);
    if (!extCmdUsable(a))
        return done(EC_SE_ERR_NOASSOC);
    return done(StartProgram(a.Program, QuoteName(a.Program) + u' ' + extCmdExpand(a, local) + tail, Wait));
}

int TssExternalCmd::StartProgram(const QString& Program, const QString& CmdLine, bool MayWait)
{
    // Stored before the checks, so the command line can be read after a failed start too.
    FCommandLine = CmdLine;
    const QString local = extCmdLocal(Program);
    if (local.isEmpty())
        return EC_ERROR_PATH_NOT_FOUND;
    const QFileInfo fi(local);
    // Never a program relative to the current folder.
    if (!fi.isAbsolute())
        return EC_ERROR_FILE_NOT_FOUND;
    // Separates a missing file from a missing folder, as the Windows codes do.
    if (!fi.exists())
        return fi.dir().exists() ? EC_ERROR_FILE_NOT_FOUND : EC_ERROR_PATH_NOT_FOUND;
    if (fi.isDir())
        return EC_ERROR_ACCESS_DENIED;
    if (!fi.isExecutable())
        return EC_ERROR_BAD_EXE_FORMAT;
    QString dir;
    if (!FDefDir.isEmpty()) {
        dir = extCmdLocal(UnquoteName(FDefDir));
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            return EC_ERROR_DIRECTORY;
    }
    // The first word is the program, which QProcess receives separately. From "/usr/bin/gedit"
    // "/tmp/a b.txt" the one argument /tmp/a b.txt remains.
    const QStringList args = SplitCommandLine(CmdLine).mid(1);

    // Noted before the start, because the new program may take the focus. WaitForProcess uses it
    // when the owner has no window to return to.
    FActiveAtStart = QApplication::activeWindow();
    auto* proc = new QProcess;
    proc->setProgram(local);
    proc->setArguments(args);
    if (!dir.isEmpty())
        proc->setWorkingDirectory(dir);
    // The program gets an empty input, so it cannot wait for or take what is typed into this
    // program's terminal.
    proc->setStandardInputFile(QProcess::nullDevice());
    if (MayWait && FWait) {
        proc->setProcessChannelMode(QProcess::ForwardedChannels);
        proc->start();
        // Waits without a time limit until the start has succeeded or failed, as the process id is
        // needed next.
        if (!proc->waitForStarted(-1)) {
            delete proc;
            // The file exists and is marked executable at this point, so its first bytes choose
            // the code: a proper program was denied, anything else has a wrong format.
            return extCmdRunnableFile(local) ? EC_ERROR_ACCESS_DENIED : EC_ERROR_BAD_EXE_FORMAT;
        }
        FProcessId = proc->processId();
        ApplyPriority(FProcessId);
        // Hands over ownership: WaitForProcess deletes the object or arranges for its deletion, so
        // it must not be touched afterwards.
        return WaitForProcess(proc);
    }
    qint64 pid = 0;
    const bool started = proc->startDetached(&pid);
    // A detached program does not depend on the QProcess object, which can go at once. Only the
    // process id is kept.
    delete proc;
    if (!started)
        return extCmdRunnableFile(local) ? EC_ERROR_ACCESS_DENIED : EC_ERROR_BAD_EXE_FORMAT;
    FProcessId = pid;
    ApplyPriority(pid);
    if (!MayWait)
        return 0;
    return WaitForProcess(nullptr);
}

void TssExternalCmd::ApplyPriority(qint64 Pid)
{
    // Nice values run backwards: 19 is the lowest priority and -20 the highest.
    int nice = 0;
    switch (FPriority) {
    case TssPriority::prIdle: nice = 19; break;
    case TssPriority::prNormal: return;
    case TssPriority::prHigh: nice = -10; break;
    case TssPriority::prRealTime: nice = -20; break;
    }
    // Raising the priority needs a privilege; without it the program runs
    // at the normal one.
    ::setpriority(PRIO_PROCESS, id_t(Pid), nice);
}

int TssExternalCmd::WaitForProcess(QProcess* Process)
{
    // Null stands for a detached program. Its exit is not awaited, at most its first idle moment,
    // and FExitCode keeps the 0 set at the start.
    if (!Process) {
        if (FdwWaitTime > 0 && !WaitForInputIdle(FProcessId))
            return EC_WAIT_TIMEOUT;
        return 0;
    }
    // The owner control cannot be used while its program runs.
    auto* ownerControl = dynamic_cast<TWinControl*>(Owner());
    // Messages are processed during the wait, so the owner's window may be destroyed meanwhile.
    // The guarded pointer then turns null, and the control is no longer touched.
    QPointer<QWidget> ownerWidget = ownerControl ? ownerControl->Widget() : nullptr;
    const bool wasEnabled = ownerControl && ownerControl->Enabled();
    if (ownerControl)
        ownerControl->SetEnabled(false);

    if (QWidget* office = FindOfficeWindow(FProcessId)) {
        QPointer<QWidget> w = office;
        // Ends when the document window is hidden or destroyed, even if the program itself runs
        // on. FExitCode is not filled in this case.
        while (w && w->isVisible())
            WaitWithMessages(100);
        // The program may stay with other documents: it is let go.
        QObject::connect(Process, &QProcess::finished, Process, &QObject::deleteLater);
    } else {
        while (Process->state() != QProcess::NotRunning) {
            // Waits in steps of 100 ms and processes messages in between, so this program's
            // windows keep repainting while the other one runs.
            if (Process->waitForFinished(100))
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // A program ended by a signal answers 128 + the signal, as a shell
        // reports it.
        FExitCode = Process->exitStatus() == QProcess::NormalExit ? Cardinal(Process->exitCode())
                                                                   : Cardinal(128 + Process->exitCode());
        delete Process;
    }

    // While the other program was in front this program may have had no
    // active window at all: the one active at the start comes back.
    QWidget* front = ownerWidget ? ownerWidget->window() : FActiveAtStart.data();
    if (FReturnToActive && front)
        TssWinApi::ssSetForegroundWindowEx(front);
    // The earlier state is restored, not simply set to enabled, because the caller may have
    // disabled the control before the start.
    if (ownerWidget && ownerControl)
        ownerControl->SetEnabled(wasEnabled);
    if (FReturnToActive && ownerWidget) {
        if (auto* form = dynamic_cast<TForm*>(Owner()); form && form->isVisible() && wasEnabled)
            form->activateWindow();
    }
    return 0;
}

bool TssExternalCmd::WaitForInputIdle(qint64 Pid)
{
    // Idle: the program sleeps waiting for something (its input), or it
    // has already ended.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const char state = extCmdProcState(Pid);
        // A state of 0 means that the process entry is gone. Ended programs count as idle too, or
        // a very short one would use up the whole waiting time.
        if (state == 0 || state == 'S' || state == 'Z' || state == 'X')
            return true;
        // The state is read before the time is compared, so even a tiny limit gets one check.
        // After a timeout the caller receives EC_WAIT_TIMEOUT, but the program keeps running.
        if (timer.elapsed() >= qint64(FdwWaitTime))
            return false;
        QThread::msleep(10);
    }
}

// Looks for the window that shows the document, for programs that can outlive it. Null makes
// WaitForProcess wait for the end of the process instead. The image must lie in the expected
// folder and have one of three names.
QWidget* TssExternalCmd::FindOfficeWindow(qint64 Pid)
{
    if (!TssOSVer().isAboveWin8() || Pid == 0)
        return nullptr;
    const QString image = ProcessImageName(Cardinal(Pid));
    if (image.isEmpty())
        return nullptr;
    const QFileInfo fi(image);
    const QString file = fi.fileName();
    if (fi.dir().dirName().compare(QLatin1String("office15"), Qt::CaseInsensitive) != 0)
        return nullptr;
    if (file.compare(QLatin1String("excel.exe"), Qt::CaseInsensitive) != 0
        && file.compare(QLatin1String("winword.exe"), Qt::CaseInsensitive) != 0
        && file.compare(QLatin1String("powerpnt.exe"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // The caller's saved names are used, because the current fields may already hold a shortcut's
    // target. With a program name given, the document is looked for among its parameters.
    const QString source = !Sv_ExeName.isEmpty() ? Sv_Param : !Sv_ParamFile.isEmpty() ? Sv_ParamFile : Sv_Param;
    QString document;
    for (const QString& w : extCmdDocWords(source)) {
        const QString local = extCmdLocal(w);
        // The first word that names an existing file is taken as the document, so switches such as
        // /r are passed over.
        if (!local.isEmpty() && QFileInfo(local).isFile()) {
            document = QFileInfo(local).fileName();
            break;
        }
    }
    // The window can appear well after the process has started, so the search is repeated up to
    // 101 times with a pause before each attempt.
    for (int attempt = 0; attempt < 101; ++attempt) {
        WaitWithMessages(100);
        TProcInfoArray windows;
        EnumTopLevelWindows({QStringLiteral("XLMAIN"), QStringLiteral("OpusApp"), QStringLiteral("PPTFrameClass")}, windows);
        for (int i = 0; i < windows.Count(); ++i) {
            TProcInfo* p = windows.Items(i);
            const bool match = document.isEmpty() ? p->IsTarget(TCheckMethod::cmPID, Cardinal(Pid), QString())
                                                  : p->IsTarget(TCheckMethod::cmText, 0, document);
            if (!match)
                continue;
            if (p->WinHndl()->isVisible())
                return p->WinHndl();
            // The first matching window exists but is not visible yet. This pass ends, and the
            // next attempt lists the windows anew.
            break;
        }
    }
    return nullptr;
}
