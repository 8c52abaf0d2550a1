#pragma once
// Folders and files of the program: the program, company data, temporary,
// work, export and PDF folders, and the small file operations the screens
// share. Folders are answered with "/" separators and, unless said, without
// a trailing separator. Nothing is written into the program folder: the
// temporary and work folders lie below the user's data folder.
#include <QString>
#include <functional>

// ---- folders ----------------------------------------------------------------

// The folder of the running program (read only for us).
QString GetProgramFolder();
void GetProgramFolder(QString& Folder);
// The open company's data folder (folder of the open company database, else
// qbmain.INI "DbFolder" of the open company).
QString GetDataFolder();
// "<company folder>/WGNDT<ccc>.<Ext>", the company folder being qbmain.INI
// "DbFolder" of that company. A registry entry that names its database file
// ("DbName", as the demo company's "QB2.FDB") answers that file for the
// database extension "WFB" and for the extension of that name. Empty when
// the company's folder is unknown.
QString GetCompanyDbFileName(int CompanyCd, const QString& Ext);
// The user's temporary work folder "Tmp" below the user's data folder,
// created when missing.
QString GetTempFolder();
// Per-user work folders, with a trailing "/", created when missing:
//   kind 0  <user data>/TMP/<group code>/<user number>/
//   kind 1  <user data>/RENDO/<group code>/<user number>/
// (group code TLK_EXEINFO.CompanyGroupCd, "0" when empty; user number
// TLK_EXEINFO.CloudUserSeq).
QString GetWorkFolder(int Kind);

// The company-root folder (below which every company's data lies); with a
// drive letter, the same folder on that drive.
QString GetCompanyRootSubFolder(const QString& Drive);
// (GetComSpecDrive, the drive of the command interpreter, is util/ssDrive.h.)
// The user name of the logged-on user (stored as WIN_LOGON_NM).
QString GetNetUserName();

// The user's documents folder.
QString GetMyDocumentsFolder();
// The export folder of QB2.INI [Control] Key ("KiridashiFolder" when Key is
// empty): the documents folder when not set or missing; in the cloud edition
// (not the demo environment) "\\tsClient" unless the folder lies on the
// terminal client.
QString GetExportFolder(const QString& Key = QString());
void GetExportFolder(const QString& Key, QString& Folder);
// Stores the folder under Key ("KiridashiFolder" when empty); the documents
// folder is stored as an empty value.
void SaveExportFolder(const QString& Folder, const QString& Key = QString());
// The top of a folder browser that picks a folder on the user's side: the
// terminal client's drives ("\\tsClient") in the cloud edition outside the
// demo environment, else empty (the whole computer).
QString ClientBrowseRoot();
// The folder to offer for a choice on the client side: the folder, or the
// documents folder when it is empty.
QString GetClientFolder(const QString& Folder);
// The PDF folder remembered under QB2.INI [Control] "PdfFolder" (+ "." +
// SubKey), else the documents folder; SavePdfFolder remembers the folder of
// a written file for the subkey.
QString GetPdfFolder(const QString& SubKey);
void GetPdfFolder(const QString& SubKey, QString& Folder);
void SavePdfFolder(const QString& SubKey, const QString& FileName);

// ---- folder and file operations ----------------------------------------------

// Creates the folder with its missing parents; true when it exists after.
bool ForceFolder(const QString& Path);
// Removes trailing separators ("/" or "\"); the root "/" stays.
void RemoveTrailingDelimiter(QString& Path);
QString RemoveTrailingDelimiter(const QString& Path);
// A file matches the mask ("<folder>/*.csv", or a plain file name).
bool FileExistsByFind(const QString& Mask);
// Size in bytes; 0 when the file cannot be opened.
qint64 GetFileSize(const QString& FileName);
// Copies with overwrite; the target is replaced whole (written beside it and
// renamed into place). True on success.
bool CopyFileTo(const QString& Source, const QString& Dest);
// CopyFileTo; a failure with ShowMessage reports "ファイルの保存に失敗しました。".
bool CopyFileWithMessage(const QString& Source, const QString& Dest, bool ShowMessage);
// Copies, then deletes the source in any case (the work copy of the cloud
// edition must not stay behind); answers the copy's result. A failed copy
// with ShowMessage reports "ファイルの保存に失敗しました。".
bool MoveFileTo(const QString& Source, const QString& Dest, bool ShowMessage);
// Deletes the file, or every file matching a mask ("*" or "?" in the name);
// true when no such file is left.
bool DeleteFileIfExists(const QString& PathOrMask);
// True when a file can be made in the folder (tried, not guessed from the
// permissions). Otherwise, with ShowMessage, reports
// "%sには書き込みできません。" with the folder (error 676). SecurityKind is the
// access kind of the platform's test; every kind asks for the same here.
bool CanWriteFolder(const QString& Folder, int SecurityKind, bool ShowMessage);

// Where the messages of these operations go: by default an error box
// ("エラー", OK, the error number). Tests and later layers may replace it
// (an empty function restores the box).
using TQBFolderMessageProc = std::function<void(const QString& Text, int ErrorCode)>;
void SetFolderMessageProc(const TQBFolderMessageProc& Proc);
