/*
 * Puts the archive functions behind a table of plain exported functions, which
 * InstallUnlha32Library registers under a library name. A command line runs from Unlha through
 * unlhaRun, which splits it into words, sorts them into an UnlhaCommand and calls the matching
 * archive function; the result code goes back as return value and as text. The query functions
 * work on handles instead: UnlhaOpenArchive lists the entries once, UnlhaFindFirst sets mask and
 * position, and UnlhaFindNext moves on from there. Text from the caller is read as UTF-8, and
 * paths are turned into local ones before use.
 */
#include "platform/lha/Unlha32.h"

#include "platform/lha/LhaArchive.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

// What a handle points to. Entries and FileSize are taken when the archive is opened, so a search
// does not see later changes to the file. NextIndex is the entry to test next, not the one last
// returned.
struct TUnlhaArchive {
    QByteArray Name; // as the caller gave it
    std::vector<TLhaEntry> Entries;
    std::int64_t FileSize = 0;
    QString Mask;
    int NextIndex = -1; // -1: no search started
};

namespace {

// The open query handles; a handle that is not here is not open.
std::vector<std::unique_ptr<TUnlhaArchive>>& unlhaHandles()
{
    // The list is allocated once and not destroyed at program exit. Each archive sits in its own
    // unique_ptr because its address is the handle: the address must stay the same when the vector
    // grows.
    static auto* handles = new std::vector<std::unique_ptr<TUnlhaArchive>>;
    return *handles;
}

bool unlhaCursorMode = true;

// Compares addresses only and does not look into h, so a pointer that is no longer in the list can
// be tested too. Callers must ask this before they use a handle's fields.
bool unlhaIsOpen(HARC h)
{
    const auto& hs = unlhaHandles();
    return h && std::any_of(hs.begin(), hs.end(), [h](const auto& p) { return p.get() == h; });
}

// A path of the caller as a local absolute path; empty for a drive or
// share that is not in the table.
QString unlhaLocalPath(const QString& path)
{
    const QString local = ToLocalPath(path);
    if (local.isEmpty())
        return {};
    return QFileInfo(local).absoluteFilePath();
}

// Copies at most size - 1 bytes and always ends them with a zero: "ERROR" into 4 bytes gives
// "ERR". A null buffer or a size of 0 or less leaves everything untouched.
void unlhaCopyText(const QByteArray& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int n = std::min<int>(int(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), std::size_t(n));
    buffer[n] = '\0';
}

// The wait cursor of the library, while a command works.
class UnlhaBusyCursor {
public:
    UnlhaBusyCursor()
    {
        // Override cursors need a GUI application and its own thread; a console program or a
        // worker thread runs the command without one. FOn remembers the decision, so the
        // destructor undoes exactly what was set even if unlhaCursorMode changes in between.
        FOn = unlhaCursorMode && qobject_cast<QGuiApplication*>(QCoreApplication::instance())
              && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (FOn)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~UnlhaBusyCursor()
    {
        if (FOn)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    UnlhaBusyCursor(const UnlhaBusyCursor&) = delete;
    UnlhaBusyCursor& operator=(const UnlhaBusyCursor&) = delete;

private:
    bool FOn = false;
};

// ---- the command line ------------------------------------------------------

struct UnlhaWord {
    QString Text;
    bool Quoted = false; // began with a quote: never a switch
};

// Blanks and tabs part words except inside quotes. Quotes may stand anywhere in a word and are
// dropped: a"b c"d becomes the one word "ab cd". A pair of quotes alone gives an empty word, and
// an unclosed quote runs to the end of the line.
QList<UnlhaWord> unlhaSplit(const QString& line)
{
    QList<UnlhaWord> words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        UnlhaWord w;
        w.Quoted = line[i] == u'"';
        bool inQuote = false;
        while (i < n && (inQuote || (line[i] != u' ' && line[i] != u'\t'))) {
            if (line[i] == u'"')
                inQuote = !inQuote;
            else
                w.Text.append(line[i]);
            ++i;
        }
        words.append(w);
    }
    return words;
}

struct UnlhaCommand {
    QChar Command;
    QString Archive;
    QString Folder;
    QStringList Files;
    int C = -1; // -c0 / -c1
    int X = 0;  // -x1
    int D = 0;  // -d1
    bool JN = false;
};

// Takes a switch word without its "-". A word beginning with "j" is used up whole, and only "jn"
// has an effect. Otherwise each letter takes the digits after it, or 1 when there are none: "x1m1"
// sets X to 1 and passes over "m", "d" sets D to 1, "c0" sets C to 0.
void unlhaTakeSwitch(UnlhaCommand& cmd, const QString& sw)
{
    if (sw.isEmpty() || sw == QLatin1String("+"))
        return;
    if (sw[0].toLower() == u'j') {
        if (sw.mid(1).compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
            cmd.JN = true;
        return;
    }
    // Letters with an optional number each: "x1m1".
    qsizetype i = 0;
    while (i < sw.size()) {
        const QChar letter = sw[i++].toLower();
        int value = 1;
        if (i < sw.size() && sw[i].isDigit()) {
            value = 0;
            while (i < sw.size() && sw[i].isDigit())
                value = value * 10 + sw[i++].digitValue();
        }
        if (letter == u'c')
            cmd.C = value;
        else if (letter == u'x')
            cmd.X = value;
        else if (letter == u'd')
            cmd.D = value;
    }
}

bool unlhaParse(const QString& line, UnlhaCommand& cmd)
{
    for (const UnlhaWord& w : unlhaSplit(line)) {
        if (!w.Quoted && w.Text.startsWith(u'-')) {
            unlhaTakeSwitch(cmd, w.Text.mid(1));
            continue;
        }
        if (cmd.Command.isNull()) {
            if (w.Text.size() != 1)
                return false;
            cmd.Command = w.Text[0].toLower();
            continue;
        }
        if (cmd.Archive.isEmpty()) {
            cmd.Archive = w.Text;
            continue;
        }
        const bool unpack = cmd.Command == u'e' || cmd.Command == u'x';
        // Only the trailing separator tells a target folder from a name to unpack. The first such
        // word is the folder, even after file names; later ones are treated as names.
        if (unpack && cmd.Folder.isEmpty() && (w.Text.endsWith(u'\\') || w.Text.endsWith(u'/'))) {
            cmd.Folder = w.Text;
            continue;
        }
        QString f = w.Text;
        // A lone separator is kept, since cutting it would leave an empty name.
        while (f.size() > 1 && (f.endsWith(u'\\') || f.endsWith(u'/')))
            f.chop(1);
        if (!f.isEmpty())
            cmd.Files.append(f);
    }
    return !cmd.Command.isNull() && !cmd.Archive.isEmpty();
}

int unlhaRun(const QString& line)
{
    UnlhaCommand cmd;
    if (!unlhaParse(line, cmd))
        return LHA_ERR_COMMAND_NAME;
    const QString archive = unlhaLocalPath(cmd.Archive);
    if (archive.isEmpty())
        return LHA_ERR_ARC_FILE_OPEN;

    switch (cmd.Command.unicode()) {
    case u'a':
    case u'u': {
        if (cmd.Files.isEmpty())
            return LHA_ERR_NOT_FIND_FILE;
        std::vector<TLhaSource> sources;
        // All sources are collected before the archive is touched, so a name that fails ends the
        // command with nothing changed. The archive's own path goes along so that it is not packed
        // into itself.
        for (const QString& f : cmd.Files) {
            const QString local = ToLocalPath(f);
            if (local.isEmpty())
                return LHA_ERR_NOT_FIND_FILE;
            if (const int rc = LhaCollectSources(local, cmd.D > 0, archive, sources); rc != 0)
                return rc;
        }
        if (sources.empty())
            return LHA_ERR_NOT_FIND_FILE;
        return LhaAddSources(archive, sources, cmd.Command == u'u');
    }
    case u'd':
        // Must come before the call: an empty mask list matches every entry, so "d" without names
        // would otherwise delete them all.
        if (cmd.Files.isEmpty())
            return LHA_ERR_NOT_FIND_FILE;
        return LhaDeleteEntries(archive, cmd.Files);
    case u'e':
    case u'x': {
        if (cmd.Folder.isEmpty())
            return LHA_ERR_COMMAND_NAME;
        const QString folder = unlhaLocalPath(cmd.Folder);
        // An empty target folder ("\" alone) named the root of the drive;
        // the root of this file system is never a target.
        if (folder.isEmpty() || QDir::cleanPath(folder) == QLatin1String("/"))
            return LHA_ERR_MAKEDIRECTORY;
        // With no switch, or with -c0, only older files are replaced. -jn wins over -c1 when both
        // are given.
        TLhaOverwrite mode = TLhaOverwrite::Newer;
        if (cmd.JN)
            mode = TLhaOverwrite::Never;
        else if (cmd.C > 0)
            mode = TLhaOverwrite::Always;
        // "x" makes the stored folders in any case, "e" only with -x1. An empty Files unpacks
        // every entry.
        return LhaExtract(archive, folder, cmd.Files, mode, cmd.Command == u'x' || cmd.X > 0);
    }
    case u't':
        // The check answers only yes or no, so every failure gets this one code, also an archive
        // that cannot be opened.
        return LhaCheckArchive(archive, true) ? 0 : LHA_ERR_FILE_CRC;
    default:
        return LHA_ERR_COMMAND_NAME;
    }
}

// Success gives an empty text, 0x801B gives "ERROR 0x801B"; only the digits are put in upper case.
QByteArray unlhaMessage(int rc)
{
    if (rc == 0)
        return {};
    return "ERROR 0x" + QByteArray::number(rc, 16).toUpper();
}

// ---- the exports -----------------------------------------------------------

int Unlha(void* /*hWnd*/, const char* CmdLine, char* Output, Cardinal Size)
{
    UnlhaBusyCursor busy;
    const int rc = unlhaRun(QString::fromUtf8(CmdLine ? CmdLine : ""));
    // Limits Size before it becomes an int: 0x80000000 would turn negative and nothing would be
    // written.
    unlhaCopyText(unlhaMessage(rc), Output, int(std::min<Cardinal>(Size, 0x7FFFFFFF)));
    return rc;
}

// Answers 1 or 0, not an error code. Any mode other than CHECKARCHIVE_FULLCRC gets the basic
// check.
int UnlhaCheckArchive(const char* ArcFile, int Mode)
{
    const QString archive = unlhaLocalPath(QString::fromUtf8(ArcFile ? ArcFile : ""));
    if (archive.isEmpty())
        return 0;
    return LhaCheckArchive(archive, Mode == CHECKARCHIVE_FULLCRC) ? 1 : 0;
}

// -1 marks a failure, as 0 is a valid count for an archive without entries.
int UnlhaGetFileCount(const char* ArcFile)
{
    const QString archive = unlhaLocalPath(QString::fromUtf8(ArcFile ? ArcFile : ""));
    std::vector<TLhaEntry> entries;
    if (archive.isEmpty() || LhaListEntries(archive, entries) != 0)
        return -1;
    return int(entries.size());
}

int UnlhaSetCursorMode(int CursorMode)
{
    unlhaCursorMode = CursorMode != 0;
    return 1;
}

HARC UnlhaOpenArchive(void* /*hWnd*/, const char* ArcFile, Cardinal /*Mode*/)
{
    const QByteArray name(ArcFile ? ArcFile : "");
    const QString archive = unlhaLocalPath(QString::fromUtf8(name));
    auto h = std::make_unique<TUnlhaArchive>();
    // The handle joins the list only after the listing succeeded; on failure h frees itself and
    // the caller gets null.
    if (archive.isEmpty() || LhaListEntries(archive, h->Entries) != 0)
        return nullptr;
    h->Name = name;
    h->FileSize = QFileInfo(archive).size();
    unlhaHandles().push_back(std::move(h));
    return unlhaHandles().back().get();
}

int UnlhaCloseArchive(HARC hArc)
{
    auto& hs = unlhaHandles();
    const auto it = std::find_if(hs.begin(), hs.end(), [hArc](const auto& p) { return p.get() == hArc; });
    if (!hArc || it == hs.end())
        return LHA_ERR_HARC_ISNOT_OPENED;
    // Frees the archive with its entries; closing the same handle again then answers the error
    // above.
    hs.erase(it);
    return 0;
}

void unlhaFill(const TLhaEntry& e, TIndividualInfo* info)
{
    *info = TIndividualInfo();
    info->dwOriginalSize = Cardinal(std::min<std::int64_t>(e.OriginalSize, 0xFFFFFFFF));
    info->dwCompressedSize = Cardinal(std::min<std::int64_t>(e.CompressedSize, 0xFFFFFFFF));
    info->dwCRC = e.Crc;
    info->uOSType = unsigned(std::uint8_t(e.OsType));
    // Compressed size in thousandths of the original: 500 of 2000 bytes gives 250. An empty file
    // gets 0, which avoids dividing by zero.
    info->wRatio = e.OriginalSize > 0 ? Word(std::min<std::int64_t>(e.CompressedSize * 1000 / e.OriginalSize, 0xFFFF)) : 0;
    const QDateTime t = QDateTime::fromSecsSinceEpoch(e.UnixTime).toLocalTime();
    // DOS date and time in local time, which begin at 1980; earlier times leave both fields as
    // they were reset. 2024-03-05 13:45:30 gives 44, 3 and 5 in wDate and 13, 45 and 15 in wTime,
    // as seconds are stored halved.
    if (t.date().year() >= 1980) {
        info->wDate = Word(((t.date().year() - 1980) << 9) | (t.date().month() << 5) | t.date().day());
        info->wTime = Word((t.time().hour() << 11) | (t.time().minute() << 5) | (t.time().second() / 2));
    }
    QString name = e.Name.Path();
    if (name.size() > FNAME_MAX32) {
        name.truncate(FNAME_MAX32);
        // The cut counts UTF-16 units and may fall inside a surrogate pair; the half left over is
        // dropped.
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    unlhaCopyText(name.toUtf8(), info->szFileName, int(sizeof(info->szFileName)));
    unlhaCopyText(e.Method, info->szMode, int(sizeof(info->szMode)));
    unlhaCopyText(e.IsFolder() ? "d---" : "----", info->szAttribute, int(sizeof(info->szAttribute)));
}

int UnlhaFindNext(HARC hArc, TIndividualInfo* Info)
{
    if (!unlhaIsOpen(hArc))
        return LHA_ERR_HARC_ISNOT_OPENED;
    if (hArc->NextIndex < 0)
        return LHA_ERR_NOT_SEARCH_MODE;
    const QStringList masks{hArc->Mask};
    while (hArc->NextIndex < int(hArc->Entries.size())) {
        // The index moves on before the entry is tested, so the next call starts behind a match.
        // At the end it stays at the size, and further calls answer -1 again.
        const TLhaEntry& e = hArc->Entries[std::size_t(hArc->NextIndex++)];
        if (LhaEntryMatches(e, masks)) {
            if (Info)
                unlhaFill(e, Info);
            return 0;
        }
    }
    return -1;
}

int UnlhaFindFirst(HARC hArc, const char* WildName, TIndividualInfo* Info)
{
    if (!unlhaIsOpen(hArc))
        return LHA_ERR_HARC_ISNOT_OPENED;
    // The mask is kept in the handle for the UnlhaFindNext calls that follow. A new search on the
    // same handle replaces it and starts over.
    hArc->Mask = QString::fromUtf8(WildName ? WildName : "");
    if (hArc->Mask.isEmpty())
        hArc->Mask = QStringLiteral("*");
    hArc->NextIndex = 0;
    return UnlhaFindNext(hArc, Info);
}

int UnlhaGetArcFileName(HARC hArc, char* Buffer, int Size)
{
    if (!unlhaIsOpen(hArc))
        return LHA_ERR_HARC_ISNOT_OPENED;
    unlhaCopyText(hArc->Name, Buffer, Size);
    return 0;
}

Cardinal UnlhaGetArcFileSize(HARC hArc)
{
    if (!unlhaIsOpen(hArc))
        return 0xFFFFFFFFu;
    // 0xFFFFFFFF is the answer for a bad handle, so larger sizes stop one below it.
    return Cardinal(std::min<std::int64_t>(hArc->FileSize, 0xFFFFFFFE));
}

Word UnlhaGetVersion()
{
    return UNLHA32_VERSION;
}

// The cast drops the function's type; whoever calls through the pointer must cast it back to the
// same signature.
template <typename F>
TLibraryExport unlhaExport(const char* name, F f)
{
    return {QByteArray(name), reinterpret_cast<FARPROC>(f)};
}

} // namespace

std::vector<TLibraryExport> Unlha32Exports()
{
    return {
        unlhaExport("Unlha", &Unlha),
        unlhaExport("UnlhaCheckArchive", &UnlhaCheckArchive),
        unlhaExport("UnlhaGetFileCount", &UnlhaGetFileCount),
        unlhaExport("UnlhaSetCursorMode", &UnlhaSetCursorMode),
        unlhaExport("UnlhaOpenArchive", &UnlhaOpenArchive),
        unlhaExport("UnlhaCloseArchive", &UnlhaCloseArchive),
        unlhaExport("UnlhaFindFirst", &UnlhaFindFirst),
        unlhaExport("UnlhaFindNext", &UnlhaFindNext),
        unlhaExport("UnlhaGetArcFileName", &UnlhaGetArcFileName),
        unlhaExport("UnlhaGetArcFileSize", &UnlhaGetArcFileSize),
        unlhaExport("UnlhaGetVersion", &UnlhaGetVersion),
    };
}

void InstallUnlha32Library()
{
    // Repeated calls, also from several threads at once, install the library a single time.
    static std::once_flag once;
    std::call_once(once, [] { InstallLibrary(ProgramFolder(), QString::fromLatin1(Unlha32FileName), Unlha32Exports()); });
}
