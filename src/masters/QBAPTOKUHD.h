#pragma once
// TFMQBAPTOKUHD: "検索条件指定", the search conditions of the customer and
// supplier lists: initial, name, code range, staff, reading, category,
// telephone, fax and e-mail. The dialog only edits the conditions it is
// handed; "検索実行" (or F4) hands them back with 13.
//
// Every field keeps its value on entry and gets it back when left with F1.
// A staff or category code that does not exist is refused without a
// message: the field gets its value back (and keeps the focus when it was
// left with Enter).
#include "shell/TFMWGPR_031.h"

#include <functional>

class TssEdit;
class TssButton;
class TLabel;
class TFMQBAPTOKUHD;

// The small lists F2 and "一覧" open; 13 with the chosen code. Unset: the
// staff list (TFMQBSLTANT) and the category list (TFMWNCATEGORY).
struct TQBAPTOKUHDHooks {
    std::function<Word(TFMQBAPTOKUHD* Dialog, int& Code)> StaffList;
    std::function<Word(TFMQBAPTOKUHD* Dialog, int& Code)> CategoryList;
};
TQBAPTOKUHDHooks& QBAPTOKUHDHooks();

class TFMQBAPTOKUHD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPTOKUHD(TComponent* AOwner = nullptr);
    ~TFMQBAPTOKUHD() override;

    // LK_Kbn "T" customers, else suppliers. 13: the parameters hold the
    // edited conditions; 0: they are unchanged.
    Word execute(const QString& LK_Kbn, QString& LK_Name, QString& LK_Kasira, int& LK_TantoCD, int& LK_Code,
                 int& LK_ECode, QString& LK_Kana, int& LK_CatCd, QString& LK_Tel, QString& LK_Fax, QString& LK_Mail);

    TssEdit* Edt_Kasira = nullptr;
    TssEdit* Edt_TokuName = nullptr;
    TssEdit* Edt_TokuCode = nullptr;
    TssEdit* Edt_ETokuCode = nullptr;
    TssEdit* edt_TantoCd = nullptr;
    TssEdit* edtKana = nullptr;
    TssEdit* edtTikiCd = nullptr;
    TssEdit* edtTel = nullptr;
    TssEdit* edtFax = nullptr;
    TssEdit* edtMail = nullptr;
    TLabel* lblName = nullptr;
    TLabel* lblCat = nullptr;
    TLabel* lblTantoNm = nullptr;
    TLabel* lblTikiNm = nullptr;
    TssButton* btnTantoList = nullptr;
    TssButton* btnTikiList = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word RetKey = 0;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // "検索実行": closes with 13 when the focus can leave the current field.
    void OkClick();

protected:
    // The dialog without its staff row (the viewer's search has no staff
    // condition): the rows below move up and Enter and F1 pass it by.
    void DropStaffRow();

private:
    bool FNoStaff = false;
    TLabel* FStaffLabel = nullptr;
    QString FKbn;
    struct {
        QString Name, Kasira, Kana, Tel, Fax, Mail;
        int TantoCD = 0, Code = 0, ECode = 0, CatCd = 0;
    } FIn;
    QString FEntryValue;
    void WatchEntry(TssEdit* Edit);
    // Leaves the staff (Staff true) or category code: looks the name up.
    void CheckCode(TssEdit* Edit, bool Staff);
    bool LookupName(bool Staff, int Code, QString& Name) const;
    void PickFromList(bool Staff);
};
