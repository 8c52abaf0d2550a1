#pragma once
// TDMCONVBRCommon: the data module of the data-version conversion steps.
// A company database carries its data version in QB_CTRLINFO.QB2VERSION
// (yyyymm00 of the program version that last converted it); the steps
// bring older data up to the version this program writes:
//
//   Convert201506        20150600   data step
//   Convert201510        20151000   schema step
//   Convert201610Schema  20161000   schema step
//   Convert201610Data    20161000   data step
//   Convert201610Final   closing phase of the latest step (no work)
//
// A step applies when the old version sorts before the step's version and
// the new version does not (StepApplies). Execute runs the steps that apply
// in that order - schema steps each on its own, the data steps and the new
// version in one transaction - and raises on failure, leaving the data
// steps rolled back.
//
// Every company database of this program is created at the current data
// version (the schema's default of QB2VERSION), and the content of the
// older steps is not part of this program: each step checks that it has a
// database to work on, advances the progress bar and changes nothing. So a
// current database runs nothing, and an older one (a peer file or restored
// data of an earlier version) only gets its version row raised.
//
// With IsFromCONVBRPC (the peer-file conversion) every statement of the
// module works on the second company database "DB_QBSUB", and the steps
// that only the main company database needs are skipped.
#include "util/TDM_001.h"

#include <QString>

class QProgressBar;
class TFDConnection;

// The data version this program writes into QB_CTRLINFO.QB2VERSION.
constexpr int QB2_DATA_VERSION = 20161000;
// The program's version as backups and saved layouts carry it: QB2.INI
// [Control] "Version", else (an installation without it) the data version
// this program writes.
QString ProgramVersionText();
// The oldest data version the steps start from; an older or missing
// version counts as this one.
constexpr int QB2_OLDEST_DATA_VERSION = 20141000;

class TDMCONVBRCommon : public TDM_001 {
public:
    explicit TDMCONVBRCommon(TComponent* AOwner = nullptr);
    ~TDMCONVBRCommon() override;

    // True: the module works on "DB_QBSUB" and skips main-only steps.
    bool IsFromCONVBRPC() const { return FIsFromCONVBRPC; }
    void SetIsFromCONVBRPC(bool Value) { FIsFromCONVBRPC = Value; }
    // The connection name the statements of the module use now.
    QString ConnectionName() const;

    // Date (yyyymmdd) and time (hhmmss and hundredths, hhmmsszz) the
    // conversion stamps on what it writes; taken at creation, set to 0 by
    // the peer conversion.
    int FConvertYMD = 0;
    int FConvertHMSs = 0;
    // The progress bar the steps advance (100 per data version; the two
    // halves of the 2016-10 step 50 each); may be absent.
    QProgressBar* FpgaWait = nullptr;

    // The steps; each raises an exception on failure (no database to work
    // on, or an engine error). Convert201506 does nothing while the
    // session record's ConvertAllowed is not 1 (a restore runs) or in the
    // electronic-books edition.
    void Convert201506();
    void Convert201510();
    void Convert201610Schema();
    void Convert201610Data();
    // The closing phase of the latest step: no work.
    void Convert201610Final();

    // Whether a step of StepVersion applies to a conversion from
    // OldVersion to NewVersion.
    static bool StepApplies(int OldVersion, int StepVersion, int NewVersion);
    // The data version of the database the module works on
    // (QB_CTRLINFO.QB2VERSION, 0 without a row). Raises when there is no
    // database.
    int CurrentDataVersion();
    // Runs the steps from OldVersion (below QB2_OLDEST_DATA_VERSION counts
    // as that) to NewVersion and writes NewVersion into QB2VERSION. Answers
    // whether anything ran: false, without any write, when OldVersion is
    // already NewVersion or later. Raises on failure.
    bool Execute(int OldVersion, int NewVersion = QB2_DATA_VERSION);

private:
    bool FIsFromCONVBRPC = false;

    // The connection of ConnectionName(), connected; raises otherwise.
    TFDConnection* StepConnection();
    void StepProgress(int Amount);
};

extern TDMCONVBRCommon* DMCONVBRCommon;
