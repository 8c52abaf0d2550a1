#pragma once
// TFMQBAPGOODSHD: "検索条件指定", the conditions by which a goods list is
// narrowed - initial, code range, name, standard, goods group and supplier.
// It holds no query: the caller builds its search from the values returned.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <QList>

class QGroupBox;
class TLabel;
class TssButton;
class TssEdit;

class TFMQBAPGOODSHD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPGOODSHD(TComponent* AOwner = nullptr);
    ~TFMQBAPGOODSHD() override;

    // The current conditions in; the new ones out only on 13 (0 leaves them
    // as they were). Codes of 0 stand for no group / no supplier.
    Word execute(QString& LK_Name, QString& LK_Kasira, int& LK_GrCode, QString& LK_Code, QString& LK_ECode,
                 int& LK_SireCd, QString& LK_Type);

    // The conditions as the callers search with them: " AND ..." over the
    // goods table aliased Alias (empty conditions add nothing). The name and
    // the standard are contained, the initial starts the goods' initial, the
    // codes bound the goods code; typed "%" and "_" match themselves. Every
    // value is bound.
    static TQBSqlText ConditionSql(const QString& Alias, const QString& LK_Name, const QString& LK_Kasira, int LK_GrCode,
                                   const QString& LK_Code, const QString& LK_ECode, int LK_SireCd, const QString& LK_Type);

    QGroupBox* grpCond = nullptr;
    TssEdit* edtKasira = nullptr;
    TssEdit* edtCode = nullptr;
    TssEdit* edtECode = nullptr;
    TssEdit* edtName = nullptr;
    TssEdit* edtType = nullptr;
    TssEdit* edtGrCode = nullptr;
    TLabel* lblGrName = nullptr;
    TssButton* btnGr = nullptr;
    TssEdit* edtSireCd = nullptr;
    TLabel* lblSireName = nullptr;
    TssButton* btnSire = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The list button of the group or supplier field.
    void btnGrClick();
    void btnSireClick();

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;

protected:
    // The name of a goods group or a supplier; false when there is none.
    virtual bool GroupName(int Code, QString& Name) const;
    virtual bool SupplierName(int Code, QString& Name) const;
    // The list of the group or the supplier field; on 13 the chosen code
    // stands in the field.
    virtual int PickGroup();
    virtual int PickSupplier();

private:
    QString FName, FKasira, FCode, FECode, FType;
    int FGrCode = 0;
    int FSireCd = 0;
    Word FRet = 0;
    // The value a field had when it was entered.
    QString FOldText;
    QList<QWidget*> FOrder;

    // Looks the code of the group or supplier field up: shows the name and
    // answers true, or puts the previous value back and answers false.
    bool CheckGr();
    bool CheckSire();
    bool CheckField(QWidget* W);
    // Puts the cursor in the field whose list is to open, the field it
    // leaves checked first; false when that one refuses its code.
    bool EnterForList(TssEdit* E);
    void MoveTo(int Delta);
    void TakeAndClose();
};
