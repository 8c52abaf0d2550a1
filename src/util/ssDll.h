#pragma once
// The small library loader of the units that use the maker's support
// libraries: a library by name, its exports by name or ordinal.
//
// Libraries come only from fixed places (platform/maker/Library.h): a bare
// name is looked for in the program folder, then in the common program
// folder, then through the system's usual search; a name with a folder is
// tried there only. Failures raise nothing: Load answers false, an export
// that is missing answers nullptr, and both set isLoadErr, leave the system
// error code (GetLastError) and fire OnError.
#include "platform/maker/Library.h"
#include "platform/vcl/Classes.h"

#include <QString>

class TssDll : public TComponent {
public:
    explicit TssDll(TComponent* AOwner = nullptr);
    ~TssDll() override;

    const QString& DllName() const { return FDllName; }
    // A different name (compared exactly) unloads the library first.
    void SetDllName(const QString& Value);

    bool Load();
    // nullptr when the library is not loaded or has no such export. The
    // pointer form takes an ordinal when its value is 65535 or below.
    FARPROC GetFuncAddress(const char* lpszProc);
    FARPROC GetFuncAddress(const QString& lpszProc);
    void Unload();

    bool isLoadErr() const { return FisLoadErr; }
    HMODULE DllHandle() const { return FDllHandle; }
    // The path the library was loaded as; empty when not loaded.
    QString LoadedFileName() const;

    TNotifyEvent OnError;

private:
    QString FDllName;
    HMODULE FDllHandle = nullptr;
    bool FisLoadErr = false;

    void DoError();
};
