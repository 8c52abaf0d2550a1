#pragma once
// Stand-in for Morquel.DLL, the maker's folder library: it answers where the
// maker's common folders are. The program loads it like the DLL
// (Library.h); it is installed in the program folder.
//
// The folders here:
// - program (bin) folder: the program folder, where our support files
//   would be installed; read only for us;
// - data, temporary and shared folders: below the per-user data folder
//   ("VRM/Data", "VRM/Temp", "VRM/Shared"), made on first request, private to
//   the user, as an installation would have made them;
// - company root: "VRM/Company" below the per-user data folder; not made
//   here (making it is the caller's decision);
// - documents: the user's documents folder (below QB_USER_ROOT when that is
//   set, so that tests never meet a user's real documents).
// Texts cross the export boundary as zero-terminated strings in the file
// name encoding of the system (UTF-8 here), so every folder stays usable;
// a returned text stays valid until the same export is called again on the
// same thread.
#include "platform/maker/Library.h"

#include <vector>

inline constexpr char MorquelFileName[] = "Morquel.DLL";

// Export types.
using TVRMGetFolder = const char* (*)();
using TVRMGetAllUsersAppDataFolder = const char* (*)(const char* AddPath);

// The exports in their ordinal order: VRM_GetBinFolder, VRM_GetDataFolder,
// VRM_GetTempFolder, VRM_GetSharedFolder, VRM_GetCompanyRootFolder,
// VRM_GetMyDocumentsFolder, VRM_GetAllUsersAppDataFolder.
std::vector<TLibraryExport> MorquelExports();

// The user's documents folder, as the library and the shell name it; below
// QB_USER_ROOT (and made there) when that is set.
QString UserDocumentsFolder();
