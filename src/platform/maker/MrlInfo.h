#pragma once
// Stand-in for MRLINFO.DLL, the shared-master library, as far as the
// launcher hand-over uses it: the store of the last logged-in user (user
// id, password digest, program id) that the programs share, so that a user
// who logged in once is not asked again.
//
// The store is a small file of the user's own in the user's settings
// folder, so both programs and every later run of either see it; another
// user never does. It is written whole or not at all and only the owner
// may read it. The password digest is a credential: it is sealed under a
// random key kept in a second file beside the store (made on first use,
// owner-only as well) and never written in the clear. User id and program
// id are plain.
//
// Reading answers what was stored last; nothing stored, a store or key
// that cannot be read, a damaged store or a digest that does not open
// with the key all read as three empty texts. Forgetting the user removes
// the store. Opening and closing it are accepted and do nothing.
//
// The library is installed in the program folder (Library.h) and its
// exports are found by name.
#include "platform/maker/Library.h"

#include <QString>

#include <vector>

inline constexpr char MrlInfoFileName[] = "MRLINFO.DLL";

// The texts of the user store: buffers of this many UTF-16 characters,
// the terminating zero included.
constexpr int MrlUserInfoBufferChars = 260;

// Export types of the user store.
// "OPENMRL_TMPUSER", "CLOSEMRL_TMPUSER", "CLEARAAMRLUSERINFO".
using TMrlUserProc = void (*)();
// "GETAAMRLUSERINFO": fills the three buffers (MrlUserInfoBufferChars each),
// zero-terminated: user id, password digest, program id.
using TMrlGetUserInfo = void (*)(char16_t* User, char16_t* Password, char16_t* ProgID);
// "INSERTAAMRLUSERINFO": stores user id, password digest and program id,
// zero-terminated texts.
using TMrlInsertUserInfo = void (*)(const char16_t* User, const char16_t* Password, const char16_t* ProgID);

// The exports of the user store: OPENMRL_TMPUSER, CLOSEMRL_TMPUSER,
// CLEARAAMRLUSERINFO, GETAAMRLUSERINFO, INSERTAAMRLUSERINFO.
std::vector<TLibraryExport> MrlInfoExports();

// The store's files in the user's settings folder: the user and the sealed
// digest, and the key that seals it.
QString MrlUserStoreFileName();
QString MrlUserStoreKeyFileName();
