#pragma once
// A dataset kept in memory only: its fields are named before it is opened,
// records are appended, edited and deleted like those of any dataset, and
// nothing is written anywhere. Screens use it for lists they build
// themselves.
//
//   TFDMemTable* T = new TFDMemTable(this);
//   T->FieldDefs << "CODE" << "NAME";
//   T->CreateDataSet();
//   T->Append(); T->FieldByName("CODE")->AsInteger = 1; T->Post();
#include "platform/db/FDQuery.h"

#include <QStringList>

class TFDMemTable : public TFDQuery {
public:
    explicit TFDMemTable(TComponent* AOwner = nullptr) : TFDQuery(AOwner) {}

    QStringList FieldDefs;
    // Opens the table with the fields of FieldDefs and no records.
    void CreateDataSet() { OpenInMemory(FieldDefs); }
    void EmptyDataSet() { ClearRecords(); }
};
