#include "platform/maker/Library.h"

#include "platform/win/Drives.h"

#include "platform/maker/Morquel.h"
#include "platform/maker/MrlInfo.h"
#include "platform/maker/Nuvelox.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QMutex>

#include <cstdint>
#include <memory>

struct TLibraryModule {
    QString Folder;   // cleaned absolute folder
    QString FileName; // as installed
    std::vector<TLibraryExport> Exports;
    bool Installed = false;
    int RefCount = 0;
};

namespace {

thread_local Cardinal qbLibLastError = ERROR_SUCCESS;

struct QbLibState {
    QMutex Mutex;
    // Modules are never freed: a handle stays a valid pointer for the life
    // of the process, whatever happens to the library.
    std::vector<std::unique_ptr<TLibraryModule>> Modules;
    bool BuiltinsInstalled = false;
};

// Never destroyed, so that a library freed during the program's end still
// finds the loader.
QbLibState& qbLibState()
{
    static QbLibState* state = new QbLibState;
    return *state;
}

QString qbLibSlashes(const QString& s)
{
    QString r = s;
    r.replace(u'\\', u'/');
    return r;
}

QString qbLibCleanFolder(const QString& folder)
{
    return QDir::cleanPath(qbLibSlashes(folder));
}

bool qbLibSameFile(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

TLibraryModule* qbLibFindLocked(QbLibState& st, const QString& folder, const QString& fileName, bool installedOnly)
{
    for (auto& m : st.Modules)
        if (m->Folder == folder && qbLibSameFile(m->FileName, fileName) && (!installedOnly || m->Installed))
            return m.get();
    return nullptr;
}

void qbLibInstallLocked(QbLibState& st, const QString& folder, const QString& fileName,
                        const std::vector<TLibraryExport>& exports)
{
    const QString f = qbLibCleanFolder(folder);
    TLibraryModule* m = qbLibFindLocked(st, f, fileName, false);
    if (!m) {
        st.Modules.push_back(std::make_unique<TLibraryModule>());
        m = st.Modules.back().get();
        m->Folder = f;
    }
    m->FileName = fileName;
    m->Exports = exports;
    m->Installed = true;
}

// The program's own stand-ins, installed where our support files lie.
void qbLibEnsureBuiltinsLocked(QbLibState& st)
{
    if (st.BuiltinsInstalled)
        return;
    st.BuiltinsInstalled = true;
    qbLibInstallLocked(st, ProgramFolder(), QString::fromLatin1(MorquelFileName), MorquelExports());
    qbLibInstallLocked(st, ProgramFolder(), QString::fromLatin1(KarnoltFileName), KarnoltExports());
    qbLibInstallLocked(st, ProgramFolder(), QString::fromLatin1(NuveloxFileName), NuveloxExports());
    qbLibInstallLocked(st, ProgramFolder(), QString::fromLatin1(MrlInfoFileName), MrlInfoExports());
}

bool qbLibLoadedLocked(QbLibState& st, HMODULE m)
{
    if (!m || m->RefCount <= 0)
        return false;
    for (auto& p : st.Modules)
        if (p.get() == m)
            return true;
    return false;
}

} // namespace

Cardinal GetLastError()
{
    return qbLibLastError;
}

void SetLastError(Cardinal Code)
{
    qbLibLastError = Code;
}

QStringList LibrarySearchFolders()
{
    return {qbLibCleanFolder(ProgramFolder())};
}

HMODULE LoadLibrary(const QString& FileName)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    qbLibEnsureBuiltinsLocked(st);

    const QString name = qbLibSlashes(FileName);
    const qsizetype slash = name.lastIndexOf(u'/');
    QStringList folders;
    QString file;
    if (slash < 0) {
        file = name;
        folders = LibrarySearchFolders();
    } else if (name.startsWith(u'/')) {
        file = name.mid(slash + 1);
        folders << qbLibCleanFolder(slash == 0 ? QStringLiteral("/") : name.left(slash));
    }
    // A relative path with a folder part leaves no folder to look in.
    if (!file.isEmpty()) {
        for (const QString& folder : folders) {
            if (TLibraryModule* m = qbLibFindLocked(st, folder, file, true)) {
                ++m->RefCount;
                SetLastError(ERROR_SUCCESS);
                return m;
            }
        }
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

bool FreeLibrary(HMODULE Module)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    if (!qbLibLoadedLocked(st, Module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    --Module->RefCount;
    return true;
}

FARPROC GetProcAddress(HMODULE Module, const char* ProcName)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    if (!qbLibLoadedLocked(st, Module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const auto ordinal = reinterpret_cast<std::uintptr_t>(ProcName);
    if (ordinal <= 0xFFFF) {
        if (ordinal >= 1 && ordinal <= Module->Exports.size() && Module->Exports[ordinal - 1].Proc)
            return Module->Exports[ordinal - 1].Proc;
    } else {
        const QByteArray name(ProcName);
        for (const TLibraryExport& e : Module->Exports)
            if (e.Name == name && e.Proc)
                return e.Proc;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

QString GetModuleFileName(HMODULE Module)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    if (!qbLibLoadedLocked(st, Module))
        return {};
    return Module->Folder == QLatin1String("/") ? u'/' + Module->FileName : Module->Folder + u'/' + Module->FileName;
}

void InstallLibrary(const QString& Folder, const QString& FileName, const std::vector<TLibraryExport>& Exports)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    qbLibEnsureBuiltinsLocked(st);
    qbLibInstallLocked(st, Folder, FileName, Exports);
}

bool UninstallLibrary(const QString& Folder, const QString& FileName)
{
    QbLibState& st = qbLibState();
    QMutexLocker guard(&st.Mutex);
    qbLibEnsureBuiltinsLocked(st);
    TLibraryModule* m = qbLibFindLocked(st, qbLibCleanFolder(Folder), FileName, true);
    if (!m)
        return false;
    m->Installed = false;
    return true;
}
