#pragma once
// QBCheckDB: the check of the open company's database file, and its
// rebuild by the engine's backup and restore when the check finds damage
// (the damaged file is kept in the work folder). What the engine reported
// goes to the company settings, section [Validation]; the kept copies and
// the log entries of every run stay.
#include "util/TDM_001.h"

#include <QString>

class TDMFBValidate;

class TDMQBCheckDB : public TDM_001 {
public:
    explicit TDMQBCheckDB(TComponent* AOwner = nullptr);
    ~TDMQBCheckDB() override;

    TDMFBValidate* QB_FBValidate;
    QString FDateStr; // yyyymmdd of the run
    QString FTimeStr; // hhmmss00 of the run

    // The database file checked (default: the open company's).
    QString DatabaseFile;

    // True when the database is sound, or was rebuilt and is sound now.
    bool Execute();
    // True when sound; shows what was found otherwise.
    bool ExecuteCheckOnly();
    // The last call found the file held by another program: the message
    // (code 767) was shown and the program was told to end.
    bool FileInUse() const { return FInUse; }

private:
    bool FInUse = false;
    void TakeStamp();
    QString Database() const;
    void WriteLog(const QString& Kind);
    bool ReportsInUse() const;
    void ShowInUse();
};

// The text of the check's message for a file in use (strings 4775, 4776).
QString CheckDbInUseMessage();
