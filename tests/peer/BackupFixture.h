#pragma once
// A company of its own for the backup tests: data folder "DATA001" with
// its database (a copy of the template) and settings file in a temporary
// folder, the peer-exchange folder beside it, every message box answered
// by the test (by default with the box's default button) and recorded.
#include "support/WidgetFixture.h"
#include "shell/QBMessage.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <vector>

class BackupCompany : public WidgetFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir FRoot;
    QString FData;     // the company data folder
    QString FDb;       // its database file
    QString FP2P;      // its peer-exchange folder
    std::vector<TQBMessageRequest> Boxes;
    // Answers by error code (0 for boxes without one) in place of the
    // default button.
    std::map<int, TssMDialogModalResult> Answers;
    // Answers by a piece of the text, tried before Answers.
    std::vector<std::pair<QString, TssMDialogModalResult>> TextAnswers;

    // Codes of the boxes shown, in order.
    std::vector<int> Codes() const;
    bool Shown(const QString& Piece) const;
    // Overwrites two data pages of a database file with junk.
    static void DamagePages(const QString& File);
    // Overwrites the nodes of the fullest index page of a user table: the
    // check finds it, a backup and restore of the engine rebuilds it.
    static void DamageIndexPage(const QString& File);
    // A digest of every file below Folder (names and contents); SkipDb
    // leaves the contents of database files out (the engine may still write
    // to a file it had open).
    static QByteArray FolderDigest(const QString& Folder, bool SkipDb = false);
    // Rows of QB_BACKUP in the company database.
    int BackupRows(const QString& Where = QString()) const;
    void ClearBackupRows() const;
    // Makes the database File refuse the QB_BACKUP rows for which Condition
    // holds (a trigger's condition over NEW, INSERTING, UPDATING) with the
    // error text HistoryRefusal(); an empty Condition lifts the refusal.
    static void RefuseHistory(const QString& File, const QString& Condition);
    static QString HistoryRefusal();
    // A row that only this company's data holds (to tell old from new).
    void SetMarker(int Value) const;
    int Marker() const;
};
