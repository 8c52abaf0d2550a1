#pragma once
// A launcher's user store played under the shared-master library's name in
// the program folder, where the program looks its functions up; Restore
// puts the program's own library back, with nobody stored in it (its store
// is the user's and outlives a test).
#include "core/TDMQB_MRL.h"
#include "platform/maker/MrlInfo.h"
#include "platform/win/Folders.h"

#include <QString>
#include <QStringList>
#include <algorithm>

struct MrlUserStorePlay {
    static inline QString User, Password, ProgID;
    static inline int Opens = 0, Closes = 0, Clears = 0, Gets = 0;
    static inline QStringList Inserted;

    static void Install()
    {
        User.clear();
        Password.clear();
        ProgID.clear();
        Opens = Closes = Clears = Gets = 0;
        Inserted.clear();
        InstallLibrary(ProgramFolder(), QString::fromLatin1(MrlInfoFileName),
                       {{"OPENMRL_TMPUSER", reinterpret_cast<FARPROC>(&Open)},
                        {"CLOSEMRL_TMPUSER", reinterpret_cast<FARPROC>(&Close)},
                        {"CLEARAAMRLUSERINFO", reinterpret_cast<FARPROC>(&Clear)},
                        {"GETAAMRLUSERINFO", reinterpret_cast<FARPROC>(&Get)},
                        {"INSERTAAMRLUSERINFO", reinterpret_cast<FARPROC>(&Insert)}});
    }
    static void Restore()
    {
        InstallLibrary(ProgramFolder(), QString::fromLatin1(MrlInfoFileName), MrlInfoExports());
        for (const TLibraryExport& e : MrlInfoExports())
            if (e.Name == "CLEARAAMRLUSERINFO")
                reinterpret_cast<TMrlUserProc>(e.Proc)();
    }

private:
    static void Open() { ++Opens; }
    static void Close() { ++Closes; }
    static void Clear() { ++Clears; }
    static void Fill(char16_t* Buffer, const QString& Text)
    {
        const int n = std::min<int>(static_cast<int>(Text.size()), MrlUserInfoBufferChars - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(Text.utf16()), n, Buffer);
        Buffer[n] = u'\0';
    }
    static void Get(char16_t* U, char16_t* P, char16_t* Prog)
    {
        ++Gets;
        Fill(U, User);
        Fill(P, Password);
        Fill(Prog, ProgID);
    }
    static void Insert(const char16_t* U, const char16_t* P, const char16_t* Prog)
    {
        Inserted << QString::fromUtf16(U) << QString::fromUtf16(P) << QString::fromUtf16(Prog);
    }
};
