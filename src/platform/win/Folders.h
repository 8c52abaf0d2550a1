#pragma once
// Per-user folders of the running user. Nothing is ever written into the
// program folder: per-user files go below these.
//
// The environment variable QB_USER_ROOT, when set, replaces the user's home
// for all of them (tests and the run script use it to stay away from a
// user's real data).
#include <QFileDevice>
#include <QString>

// Folder for per-user data (company databases of the demo, logs ...).
QString UserDataFolder();
// Folder for per-user configuration (the registry file, remembered settings).
QString UserConfigFolder();
// Folder for scratch files of this user; private to the user.
QString UserTempFolder();
// Folder of the running program (read only for us).
QString ProgramFolder();

// ---- company data is the user's alone ----------------------------------------
// Every folder and file that holds a company's data (its folder, database
// and settings, backups, work and archive folders) is made for the owner
// only, whatever the umask. The exchange folder that the peers share is the
// one exception: it keeps its group's rights and is made apart.

// The rights of a private file: read and write for the owner.
constexpr QFileDevice::Permissions kPrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder when it does not exist; every folder made here, the
// missing parents included, is the owner's alone (0700). A folder that was
// there is left as it is. Answers whether the folder exists afterwards.
bool ForcePrivateFolder(const QString& path);
// Takes every right of the group and of others from a file or folder that
// holds company data (a folder keeps the owner's full rights). A symbolic
// link is left alone. False when it is missing or its rights could not be
// changed.
bool MakePrivate(const QString& path);
