#pragma once
// Loading the maker's support libraries (Morquel.DLL and its siblings) the
// way the code loads a DLL: by file name, then an export by name or ordinal.
//
// None of those libraries exists here. The program carries a stand-in for
// each library it calls, compiled in, with the exports its callers use; a
// stand-in is "installed" in a fixed absolute folder (the program folder,
// where our support files would lie). Loading never reads code from disk:
// a name that no installed stand-in answers is reported as missing, exactly
// as the system reports a missing DLL (no module, last error 126), so a
// library name taken from a setting or a registry override can point
// anywhere without loading anything foreign.
//
// Names:
// - A bare file name ("Morquel.DLL") goes through the system's usual search,
//   which here is the fixed library folders (LibrarySearchFolders()).
// - An absolute path names the folder; backslashes count as separators, so
//   a folder with "\Quenbar.DLL" appended works as it did.
// - A relative path with a folder part is never loaded (it would depend on
//   the current folder).
// File names compare without regard to case, as they did; folders compare
// as the file system does (with case).
#include "platform/vcl/Classes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TLibraryModule;
// A loaded library; nullptr for none.
using HMODULE = TLibraryModule*;
// An export's entry point; the caller casts it to the export's type.
using FARPROC = void (*)();

// The system error codes the loader leaves behind.
constexpr Cardinal ERROR_SUCCESS = 0;
constexpr Cardinal ERROR_INVALID_HANDLE = 6;
constexpr Cardinal ERROR_MOD_NOT_FOUND = 126;
constexpr Cardinal ERROR_PROC_NOT_FOUND = 127;

// The last error of the calling thread, as the system kept it.
Cardinal GetLastError();
void SetLastError(Cardinal Code);

// Loads the library (see above). Every successful load counts: the library
// stays loaded until as many FreeLibrary calls. nullptr and last error 126
// when no installed library answers the name.
HMODULE LoadLibrary(const QString& FileName);
// False (last error 6) for a module that is not loaded.
bool FreeLibrary(HMODULE Module);
// The export by name, or by ordinal when the pointer's value is 65535 or
// below (the ordinal is the export's position, from 1). nullptr with last
// error 127 when the library has no such export, 6 when the module is not
// loaded.
FARPROC GetProcAddress(HMODULE Module, const char* ProcName);
// The full path the module was loaded as; empty for no module.
QString GetModuleFileName(HMODULE Module);

// The folders the system's usual search looks in for a bare name.
QStringList LibrarySearchFolders();

// One export of a stand-in library.
struct TLibraryExport {
    QByteArray Name;
    FARPROC Proc = nullptr;
};

// Installs a stand-in library as the file FileName in the absolute Folder
// (replacing the exports of one installed there before); the program's own
// stand-ins are installed when the loader is first used. Uninstalling
// leaves modules that are loaded working, as a loaded DLL keeps working;
// answers whether one was installed. Tests use these to play libraries that
// are there or missing.
void InstallLibrary(const QString& Folder, const QString& FileName, const std::vector<TLibraryExport>& Exports);
bool UninstallLibrary(const QString& Folder, const QString& FileName);
