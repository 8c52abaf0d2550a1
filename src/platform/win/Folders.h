#pragma once
// Per-user folders of the running user. Nothing is ever written into the
// program folder: per-user files go below these.
//
// The environment variable QB_USER_ROOT, when set, replaces the user's home
// for all of them (tests and the run script use it to stay away from a
// user's real data).
#include <QString>

// Folder for per-user data (company databases of the demo, logs ...).
QString UserDataFolder();
// Folder for per-user configuration (the registry file, remembered settings).
QString UserConfigFolder();
// Folder for scratch files of this user; private to the user.
QString UserTempFolder();
// Folder of the running program (read only for us).
QString ProgramFolder();
// Creates the folder (and its parents) with permissions for the owner only
// when it does not exist; answers whether it exists afterwards.
bool ForcePrivateFolder(const QString& path);
