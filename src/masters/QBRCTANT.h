#pragma once
// TFMQBRCTANT: "担当者", the staff master: the staff of the user's link
// group on the left, the staff member's fields on the right. Simple input
// visits only code, name, reading, initial and department; full input every
// field ("入力定義", TFMAPTANTINFO, kept in QB2.INI). Deleting a staff
// member re-points everything that refers to it to 999999 (no staff); it
// is never refused because the staff member is in use.
#include "masters/QBRCListMaster.h"
#include "shell/TFMWGPR_031.h"

class TaaInputDate;
class TaaMessageBar;
class TLabel;
class TssEdit;
class TssEditZip7;
class TssKanaEdit;
class TssRadioButton;
class TWinControl;

// "入力定義": simple or full input of the staff master.
class TFMAPTANTINFO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPTANTINFO(TComponent* AOwner = nullptr);
    ~TFMAPTANTINFO() override;
    // 13 with LK_InputAll set (true: full input); 3 leaves it.
    Word Execute(bool& LK_InputAll);

    TssRadioButton* rbSimple = nullptr;
    TssRadioButton* rbAll = nullptr;
    TaaMessageBar* mesBar = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    Word RetKey = 3;
};

class TFMQBRCTANT : public TFMQBRCListMaster {
    Q_OBJECT

public:
    explicit TFMQBRCTANT(TComponent* AOwner = nullptr);
    ~TFMQBRCTANT() override;

    // LK_Mode: true browses first, false starts a new entry. LK_Code: the
    // code of the last staff member created, -1 when none. 121 after F10.
    Word Execute(bool LK_Mode, int& LK_Code);
    // The screen's menu id in this program variant.
    static QString MenuIdOf();

    TssStringGrid* dbgTant = nullptr;
    TssEdit* edtCode = nullptr;
    TssKanaEdit* edtName = nullptr;
    TssEdit* edtKana = nullptr;
    TssEdit* edtInitial = nullptr;
    TssEdit* edtKyusei = nullptr;
    TssRadioButton* rbMan = nullptr;
    TssRadioButton* rbWoman = nullptr;
    TaaInputDate* ipdBirth = nullptr;
    TLabel* lblAge = nullptr;
    TssEditZip7* edtYubin = nullptr;
    TssEdit* edtAdd1 = nullptr;
    TssEdit* edtAdd2 = nullptr;
    TssEdit* edtTel11 = nullptr;
    TssEdit* edtTel12 = nullptr;
    TssEdit* edtTel13 = nullptr;
    TssEdit* edtTel21 = nullptr;
    TssEdit* edtTel22 = nullptr;
    TssEdit* edtTel23 = nullptr;
    TssEdit* edtEmail = nullptr;
    TssEdit* edtKeitaiMail = nullptr;
    TssRadioButton* rbAri = nullptr;
    TssRadioButton* rbNasi = nullptr;
    TssEdit* edtLicense = nullptr;
    TssEdit* edtClssCD = nullptr;
    TLabel* pnlClss = nullptr;
    TssButton* btnClss = nullptr;

    bool InputAll = false;

    // One staff member of the list as stored.
    struct TRow {
        int TANTO_CD = 0;
        QString TANTO_NM, KANA, KANAINITIAL, KYUSEI, ADDRESSNO, ADDRESS1, ADDRESS2;
        QString TEL[3], MOBILE[3], EMAILADDRESS, MOBILEADDRESS, DRIVEKND;
        int CLSS_CD = 999, SEX = 0, BIRTHDAY = 0, DRIVELICENSE = 0;
    };
    QList<TRow> Rows;

    // The age label's text: completed years, empty for no or a future date.
    static QString AgeText(int BirthYmd, int TodayYmd);
    // The staff code of a new entry may be taken: 1-999999, not in the table.
    static bool IsFreeCode(const QString& Text);

    void FormClose(TObject* Sender, TCloseAction& Action) override;

protected:
    void ReadList() override;
    void ShowRow(int Index) override;
    void BeginEntry(bool IsNew) override;
    bool IsFirstField(QWidget* W) const override;
    int StoreEntry() override;
    bool CheckEntryBeforeStore() override { return EntryChecks(true); }
    QString DeleteQuestion(int Index) const override;
    bool DeleteRow(int Code) override;
    void Export() override;
    void Print() override;
    bool FieldKey(Word& Key, QWidget* Focus) override;
    void SetEntryTools() override;
    bool CanAskStoreOnClose() override;

private:
    QList<QWidget*> FieldOrder() const;
    QWidget* Neighbour(QWidget* From, int Step) const;
    bool LeaveField(QWidget* F, bool ByEnter);
    // Runs the rules of Field when it is left other than by Enter or F1.
    void WatchExit(TWinControl* Field);
    // The checks before a store: the code of a new entry free, the
    // department existing; false with the focus on the failing field when
    // Focus is set.
    bool EntryChecks(bool Focus);
    // The user's link group sees department Code.
    static bool IsClssVisible(int Code);
    // The department of the row being modified (999 for a new entry).
    int StoredClss() const;
    // The name of the department code entered; false when the code is no
    // department (empty, 999 or not in the department master).
    bool ShowClssName();
    void ShowAge();
    void PickClss();
    int ClssOf() const;
    int FClssOnEntry = 999;
    int FBirthOnEntry = 0;
    // Enter or F1 is moving the focus: their rules ran in FieldKey.
    bool FKeyLeave = false;
};
