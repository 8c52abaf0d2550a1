#include "platform/maker/MrlInfo.h"

namespace {

void mrlExportNothing() {}

void mrlExportGetUserInfo(char16_t* User, char16_t* Password, char16_t* ProgID)
{
    for (char16_t* buffer : {User, Password, ProgID})
        if (buffer)
            buffer[0] = u'\0';
}

void mrlExportInsertUserInfo(const char16_t*, const char16_t*, const char16_t*) {}

} // namespace

std::vector<TLibraryExport> MrlInfoExports()
{
    return {
        {"OPENMRL_TMPUSER", reinterpret_cast<FARPROC>(&mrlExportNothing)},
        {"CLOSEMRL_TMPUSER", reinterpret_cast<FARPROC>(&mrlExportNothing)},
        {"CLEARAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportNothing)},
        {"GETAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportGetUserInfo)},
        {"INSERTAAMRLUSERINFO", reinterpret_cast<FARPROC>(&mrlExportInsertUserInfo)},
    };
}
