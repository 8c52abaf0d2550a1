#include "util/ssDll.h"

#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"

TssDll::TssDll(TComponent* AOwner) : TComponent(AOwner) {}

TssDll::~TssDll()
{
    Unload();
}

void TssDll::SetDllName(const QString& Value)
{
    if (Value == FDllName)
        return;
    Unload();
    FDllName = Value;
}

void TssDll::DoError()
{
    if (OnError)
        OnError(this);
}

bool TssDll::Load()
{
    Unload();
    FisLoadErr = false;
    if (!FDllName.contains(u'/') && !FDllName.contains(u'\\')) {
        FDllHandle = LoadLibrary(ProgramFolder() + u'/' + FDllName);
        if (FDllHandle)
            return true;
        QString bin;
        try {
            bin = GetCommonFolderObject()->GetBinFolder();
        } catch (const Exception&) {
            // A broken folder library leaves the common program folder out.
            bin.clear();
        }
        if (!bin.isEmpty()) {
            FDllHandle = LoadLibrary(bin + u'\\' + FDllName);
            if (FDllHandle)
                return true;
        }
    }
    FDllHandle = LoadLibrary(FDllName);
    if (FDllHandle)
        return true;
    FisLoadErr = true;
    DoError();
    return false;
}

FARPROC TssDll::GetFuncAddress(const char* lpszProc)
{
    FARPROC p = nullptr;
    if (FDllHandle)
        p = GetProcAddress(FDllHandle, lpszProc);
    FisLoadErr = p == nullptr;
    if (!p)
        DoError();
    return p;
}

FARPROC TssDll::GetFuncAddress(const QString& lpszProc)
{
    const QByteArray name = lpszProc.toLatin1();
    return GetFuncAddress(name.constData());
}

void TssDll::Unload()
{
    if (FDllHandle)
        FreeLibrary(FDllHandle);
    FDllHandle = nullptr;
    FisLoadErr = false;
}

QString TssDll::LoadedFileName() const
{
    return GetModuleFileName(FDllHandle);
}
