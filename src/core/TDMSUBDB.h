#pragma once
// TDMSUBDB: the second company database. A company-format database file
// (a peer PC's data pack, a copy of the template) is opened beside the
// company connection under the connection name "DB_QBSUB"; queries that
// read it set that connection name.
#include "platform/vcl/Classes.h"

#include <QString>

class TFDConnection;

class TDMSUBDB : public TComponent {
public:
    explicit TDMSUBDB(TComponent* AOwner = nullptr);
    ~TDMSUBDB() override;

    // The second connection ("DB_QBSUB", UTF8).
    TFDConnection* const dtbSub;

    // Opens DbFile (closing a file opened before). False when it cannot be
    // opened: ErrorMessage() is then "ＤＢの接続に失敗しました。" + line break
    // + the engine's text (the caller shows it).
    bool SetUpSubDataBase(const QString& DbFile);
    void CloseSubDataBase();
    const QString& ErrorMessage() const { return FErrorMessage; }

    // The company database file of the current format exists (DbFile; empty:
    // the open company's, CompanyDatabasePath()). True without a check in
    // the server edition (4).
    static bool ExistsCompanyWfb(const QString& DbFile = {});
    // The same for the older format: the file of the same name with the
    // extension ".WIB".
    static bool ExistsCompanyWib(const QString& DbFile = {});

private:
    QString FErrorMessage;
};

extern TDMSUBDB* DMSUBDB;
