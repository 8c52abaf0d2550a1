#pragma once
// FBValidate: the engine's validation, backup and restore of one embedded
// database file, the way the database check uses them. Every call clears
// ListResult first and answers true on success; on failure ListResult
// holds what the engine (or a failed precondition) reported.
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>

class TDMFBValidate : public TComponent {
public:
    explicit TDMFBValidate(TComponent* AOwner = nullptr);

    QString DBName;      // the database to check
    QString BackFileNm;  // the engine backup file of the rebuild
    QString InitDBName;  // a template that must exist (empty: none needed)
    QString RestDBName;  // the file the rebuild restores into
    QStringList ListResult;

    // Full validation that mends what it can (needs the file to itself).
    bool ValidateRepair();
    // Full validation that only reads, checksums ignored.
    bool ValidateCheckOnly();
    // Backup of DBName into BackFileNm, then its restore into RestDBName.
    bool BackupAndRestore();
    // Every message of the validation goes to ListResult.
    void FDIBValidateProgress(TObject* ASender, const QString& AMessage);

private:
    bool Validate(bool CheckOnly);
    // Each refusal adds its line to ListResult.
    bool Exists(const QString& File, const char* Role);
    bool HalfWidth(const QString& File, const char* Role);
};
