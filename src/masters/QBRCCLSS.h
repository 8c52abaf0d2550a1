#pragma once
// TFMQBRCCLSS: "部門名", the department master: code, name and short name.
// Deleting a department re-points everything that refers to it to 999 (no
// department); it is never refused because the department is in use.
#include "masters/QBRCListMaster.h"

class TssEdit;

class TFMQBRCCLSS : public TFMQBRCListMaster {
    Q_OBJECT

public:
    explicit TFMQBRCCLSS(TComponent* AOwner = nullptr);
    ~TFMQBRCCLSS() override;

    // LK_Kidou: true browses first, false starts a new entry. LK_Code: the
    // last department stored by a new entry (0 when none). 121 after F10.
    Word execute(bool LK_Kidou, int& LK_Code);

    TssStringGrid* dbgclss = nullptr;
    TPanel* pnlClss = nullptr;
    TssEdit* edtClssCD = nullptr;
    TssEdit* edtClssNM = nullptr;
    TssEdit* edtClssInit = nullptr;

    struct TRow {
        int Code = 0;
        QString Name, Short;
    };
    QList<TRow> Rows;

    // The code of a new entry may be taken: 0-998 and not in the table.
    static bool IsFreeCode(const QString& Text);

protected:
    void ReadList() override;
    void ShowRow(int Index) override;
    void BeginEntry(bool IsNew) override;
    bool IsFirstField(QWidget* W) const override;
    int StoreEntry() override;
    QString DeleteQuestion(int Index) const override;
    bool DeleteRow(int Code) override;
    void Export() override;
    void Print() override;
    bool FieldKey(Word& Key, QWidget* Focus) override;
};
