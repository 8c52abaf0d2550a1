#pragma once
// The named mutexes of the program family: one per program name
// ("Global\" + name) for the single-instance check, the sibling programs of
// the maker that must not run beside this one, and the mutexes that
// exclude the maker's other products during a journal link or a monthly
// update ("MRLLOCK"). Also the abnormal-end mark of the company settings
// and the child-screen disposal settings of QB4Cavec.ini.
//
// "Exists" means another holder has the mutex: the platform answered an
// existing mutex on creation; here the lock of platform/win/NamedObjects.h
// is tried and, when free, let go again at once (unless it is to be held).
#include "platform/win/NamedObjects.h"

#include <QString>
#include <functional>
#include <memory>

// Program names whose mutexes the checks look at.
constexpr const char* kQbMainProgramName = "qbmain";
constexpr const char* kQbPeerProgramName = "qbpeer";
// The maker's sibling programs that must not run beside this one: the
// accounting product, the YH product and the customer/supplier
// information program (none of them is installed here, so their mutexes
// only exist when something else holds the names).
constexpr const char* kKw2ProgramName = "kwmain";
constexpr const char* kYh2ProgramName = "yhmain";
constexpr const char* kCstmSireProgramName = "KokyakuSiire";
// Held while a journal record file is copied to a medium; excludes the
// maker's other products' journal link, monthly update and peer-master copy.
constexpr const char* kMrlLockMutexName = "MRLLOCK";

// The window title of a running program that the checks bring to the front
// ("ＱＢ２", "ＱＢ２（ピアＰＣ）").
using TProgramWindowFrontFunc = std::function<void(const QString& WindowCaption)>;
// Restores and fronts the running program's window. The default asks the
// running copy over a local channel named after the program's mutex: the
// process that took the mutex through the checks below listens on it and
// fronts its own window. Answers the hook set before.
TProgramWindowFrontFunc SetProgramWindowFrontFunc(TProgramWindowFrontFunc Func);
// The local channel of a program (by its name, "qbmain") that its running
// copy listens on, and the listening itself (done when the checks take the
// program's mutex; true while listening). A request fronts the process's
// modal window, else its window titled "ＱＢ２" (or "ＱＢ２（ピアＰＣ）").
QString ProgramWindowFrontChannel(const QString& name);
bool ListenForProgramWindowFront(const QString& name);

// take: hold the main program's mutex when free. True when the main
// program's mutex ("Global\qbmain") exists - its window is then restored
// and fronted, no message; otherwise false (with take, this process holds
// the mutex until ReleaseProgramMutex or its end).
bool CheckQb2Running(bool take);
// takeOver: hold the peer program's mutex when free. True when the peer
// program ("Global\qbpeer") runs (window "ＱＢ２（ピアＰＣ）" fronted).
bool CheckQbPeerRunning(bool takeOver);
// True when the main program runs (window "ＱＢ２" fronted) or the peer
// program runs (window "ＱＢ２（ピアＰＣ）" fronted), or when the accounting
// product ("ＫＷ２を終了させてから起動してください。", 699), the YH product
// ("ＹＨ２を終了させてから起動してください。", 700) or the customer/supplier
// information program ("顧客仕入先情報を終了させてから起動してください。",
// 701) runs (error box with that code); otherwise takes the main program's
// mutex and answers false.
bool IsConflictingProgramRunning();
// The same checks for the program kind: 0 the main program, 3 the peer
// program; the mutex of that kind's own program is taken when free.
bool IsConflictingProgramRunningFor(int kind);
// The program name of a kind: 3 "qbpeer", every other kind "qbmain".
QString ProgramNameOfKind(int kind);

// A new named mutex "Global\" + name held by the caller; nullptr when the
// mutex exists already (another holder has it). The caller frees it, which
// closes it.
std::unique_ptr<TNamedMutex> CreateProgramMutex(const QString& name);
// Closes the mutex of that program name that this process holds through
// the checks above (the shared-master system's callback). Nothing when it
// holds none.
void ReleaseProgramMutex(const QString& name);
// Whether this process holds the program mutex of that name through the
// checks above.
bool IsProgramMutexHeld(const QString& name);
// Whether another holder (another program) has the program mutex of that
// name ("kwmain": the accounting product runs).
bool IsProgramRunningElsewhere(const QString& name);

// The message box of the checks (text, error code). The default is the
// program's error box; tests answer it. Answers the hook set before.
using TProgramMutexMessageFunc = std::function<void(const QString& Text, int ErrorCode)>;
TProgramMutexMessageFunc SetProgramMutexMessageFunc(TProgramMutexMessageFunc Func);

// [Control] "ABNORMALEND" of the company settings (QBKANYO.INI) := "1"
// (flag true) or "0". Nothing in the server edition (4), which keeps no
// company settings file.
void SetAbnormalEnd(bool flag);

// The child-screen disposal setting of a section of QB4Cavec.ini
// ("SLTOKU/SLSIRE" selection lists, "RCTOKU/RCSIRE" master screens).
struct TAddressViolationErrorControl {
    // ControlType 0, 1 or 2.
    int FChildControl = 0;
    // SleepTime in milliseconds.
    int FSleepTime = 0;
};
// Read once per section from QB4Cavec.ini in the per-user configuration
// folder (nothing is kept in the program folder); both 0 when the file,
// section or key is absent or not a number. The object lives as long as
// the program.
const TAddressViolationErrorControl& GetAddressViolationErrorControl(const QString& section);
QString AddressViolationErrorControlFileName();
// Forgets the sections read (tests).
void ResetAddressViolationErrorControls();
