#pragma once
// TaaMRLUser: the last user of the maker's launcher, shared with both
// programs so that a user who logged in once is not asked again. The
// launcher's folder comes from "wmenu.ini" [VRMJQV21] ("ExeNameXP", else
// "ExeName") in the maker's shared folder; the user id and program id stand
// in the launcher's "mrluser.ini" [LAST]; the id, the password digest and
// the program id are kept by the shared-master library (MRLINFO.DLL) behind
// five functions.
//
// Each of the five is looked up by name in the library (GetMrlFunc, kind
// 8) when it is needed; a function the library does not offer, or a
// library that is not there, is skipped. The program's own library keeps
// nobody (no launcher runs here), so the login asks for the user.
//
// The object lives for one read or one write (the login suspends the
// company connection around it); the digest it read goes to the login and
// is not kept beyond the object.
//
// The one-time password lets the launcher hand a short-lived credential on
// the command line in place of the stored digest (IsValidOneTimePassword).
#include "platform/vcl/Classes.h"

#include <QString>

using TDateTime = double;

class TaaMRLUser : public TObject {
public:
    // Finds the launcher, opens the library's user store and loads the
    // current hand-over.
    TaaMRLUser();
    // Writes pending changes (UpdateIniFile) and closes the library's store.
    ~TaaMRLUser() override;
    TaaMRLUser(const TaaMRLUser&) = delete;
    TaaMRLUser& operator=(const TaaMRLUser&) = delete;

    // Reading the user id first reloads the hand-over when "mrluser.ini"
    // changed since the last read or write.
    QString UserID();
    // Writing a value marks the object changed when it differs; writing the
    // user id also tells the launcher: the message of "mrluser.ini"
    // [VRMJQV21] "Message" is posted to its window "Handle" (each -1 when
    // missing; a handle of 0 asks for none).
    void SetUserID(const QString& Value);
    QString Password() const { return FPassword; }
    void SetPassword(const QString& Value);
    QString ProgramID() const { return FProgID; }
    void SetProgramID(const QString& Value);

    // Writes the held values when they changed (the [LAST] keys and the
    // library's store); without the launcher's file only forgets the
    // library's user.
    void UpdateIniFile();
    // Erases the [LAST] section and the held values.
    void ClearIniFile();

    // The launcher's folder; empty when the launcher is not installed.
    const QString& LauncherPath() const { return FLauncherPath; }
    // "<launcher folder>/mrluser.ini".
    QString UserIniFileName() const;
    bool IsAlt() const { return FIsAlt; }

    // The program path of a launcher setting: trimmed, cut after the first
    // of ".EXE ", ".PIF ", ".COM ", ".LNK " (searched in that order, without
    // regard to case), which drops the arguments.
    static QString ExtractProgramPath(const QString& Value);

    // ---- one-time password ----
    // The MD5 digest (TCICManager::GetHash form) of the text
    //   <stored digest> "," <date yyyymmdd> "," <whole minutes the
    //   workstation has been running>
    // StoredHash: the user's stored digest; Ymd: the PC's date; TickMinutes:
    // the running minutes. The layout is the one the launcher builds.
    static QString MakeOneTimePassword(const QString& StoredHash, int Ymd, qint64 TickMinutes);
    // True when Candidate is the one-time password of this minute (today's
    // date) or of the minute before (with the date one minute ago, the
    // previous day at 00:00). StoredHash, Candidate: as above; NowDt: the
    // PC's date and time; TickMinutes: the running minutes now. An empty
    // stored digest or candidate is never valid.
    static bool IsValidOneTimePassword(const QString& StoredHash, const QString& Candidate, TDateTime NowDt,
                                       qint64 TickMinutes);
    // The same with the PC's clock and the workstation's running time.
    static bool IsValidOneTimePassword(const QString& StoredHash, const QString& Candidate);
    // Whole minutes since the workstation started (the monotonic clock).
    static qint64 WorkstationMinutes();

private:
    QString FUser;
    QString FPassword;
    QString FProgID;
    // Modification time of "mrluser.ini" at the last read or write
    // (milliseconds since the epoch); -1: nothing read yet.
    qint64 FFileAge = -1;
    QString FLauncherPath;
    bool FIsAlt = false;

    void LoadHandover();
    void NotifyLauncher();
    qint64 CurrentFileAge() const;
};
