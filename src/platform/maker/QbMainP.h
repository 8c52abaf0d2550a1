#pragma once
// qbmainP: the master PC's sharing helper. "S" shares the program folder as
// "QB2-PG" (everybody reads) and the exchange folder as "QB2-P2P" (read and
// write), "R" removes both shares. It installs nothing. The shares are made
// through the file server's user shares (platform/win/NetShares.h); callers
// judge the run by the shares that exist afterwards, never by its answer.
#include <QString>

inline constexpr char QbMainPProgramShare[] = "QB2-PG";
inline constexpr char QbMainPDataShare[] = "QB2-P2P";

// The exit code of the run: 0 when every step of the tool answered 0, 1
// otherwise, 87 for a parameter other than "S" and "R". 5 would be the
// declined elevation; nothing asks for one here.
int RunQbMainP(const QString& Param, const QString& ProgramFolder, const QString& P2PFolder);
