#pragma once
// TFMQBPRSYSCTRL: the list "システム制御情報" - the settings of the system
// control screen as numbered items, one line each, on the B4 list base.
//
// TQBPRSettingsList is the small frame the settings lists of this folder
// share: a detail band over an in-memory table of lines (item number,
// item title, value), filled by the list before it prints.
#include "report/QBPR_011.h"

#include <QString>

class TFDMemTable;

class TQBPRSettingsList : public TFMQBPR_011 {
public:
    explicit TQBPRSettingsList(TComponent* AOwner = nullptr);
    ~TQBPRSettingsList() override;

    TFDMemTable* Rows = nullptr;
    TssQRBand* DetailBand1 = nullptr;
    TssQRDBText* dbNo = nullptr;
    TssQRDBText* dbTitle = nullptr;
    TssQRDBText* dbValue = nullptr;

    void ClearLines();
    // No: the item number text (empty on continuation lines); Title: the
    // item's title (empty on continuation lines); Value: the printed value.
    void AddLine(const QString& No, const QString& Title, const QString& Value);
    int LineCount() const;
    // Lines as "no|title|value", for the tests and the text export.
    QStringList Lines() const;
    // Title: the report title (form caption, title label, report title).
    void SetListTitle(const QString& Title);
    // Binds the table and runs the print route; True when not cancelled.
    bool RunList();

protected:
    // Fills the lines from freshly read rows (called before every run).
    virtual void BuildLines() = 0;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
};

class TFMQBPRSYSCTRL : public TQBPRSettingsList {
public:
    explicit TFMQBPRSYSCTRL(TComponent* AOwner = nullptr);
    ~TFMQBPRSYSCTRL() override;

    // Prints the list through PrintReport; answers RetKey (0).
    Word Execute();

protected:
    void BuildLines() override;

private:
    Word RetKey = 0;
};
