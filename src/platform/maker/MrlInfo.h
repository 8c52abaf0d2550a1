#pragma once
// Stand-in for MRLINFO.DLL, the shared-master library, as far as the
// launcher hand-over uses it: the store in which the maker's launcher keeps
// the last logged-in user (user id, password digest, program id) for the
// programs it starts.
//
// No launcher runs here, so nothing is ever handed over: the store is
// always empty. Opening and closing it, forgetting the user and storing a
// user are accepted and keep nothing; reading answers three empty texts.
// The login therefore always asks for the user, as it does when the
// launcher has handed nobody over.
//
// The library is installed in the program folder (Library.h) and its
// exports are found by name.
#include "platform/maker/Library.h"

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
