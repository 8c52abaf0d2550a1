#pragma once
// TFMQBRCCLSS: "部門名", the department master: the departments visible to
// the user's link group on the left, code, name and short name on the
// right. Browse mode offers new entry, modification, deletion, export and
// the printed list; entry mode stores with "ＯＫ" or F4. Deleting a
// department re-points everything that refers to it to 999 (no
// department); it is never refused because the department is in use.
#include "shell/TFMWGPR_011.h"

class TPanel;
class TssButton;
class TssEdit;
class TssStringGrid;

class TFMQBRCCLSS : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCCLSS(TComponent* AOwner = nullptr);
    ~TFMQBRCCLSS() override;

    // LK_Kidou: true browses first, false starts a new entry. LK_Code: the
    // last department stored by a new entry (0 when none). 121 after F10.
    Word execute(bool LK_Kidou, int& LK_Code);

    TPanel* pnlDBGrid = nullptr;
    TssStringGrid* dbgclss = nullptr;
    TPanel* pnlClss = nullptr;
    TssEdit* edtClssCD = nullptr;
    TssEdit* edtClssNM = nullptr;
    TssEdit* edtClssInit = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    bool FDspF10 = true;
    int ModeFlg = 0; // 0 new entry, 1 modification
    bool FEntry = false;
    int CurrCode = 0;
    int FCode = -1;
    Word RetKey = 0;
    QString oldvalue;
    struct TRow {
        int Code = 0;
        QString Name, Short;
    };
    QList<TRow> Rows;

    bool IsUpdatable() const;
    void LoadList();
    void BrowseMode();
    void EntryMode(int Mode);
    // "ＯＫ" / F4: false when nothing was stored.
    bool Store();
    void Cancel();
    void DeleteCurrent();
    // The code of a new entry may be taken: 0-998 and not in the table.
    bool IsFreeCode(const QString& Text) const;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    void ShowRow(int Index);
    void SetKeys();
    bool FirstField(QWidget* W) const;
    void CodeExit(bool ByEnter);
    int CurrentIndex() const;
};
