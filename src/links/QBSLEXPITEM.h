#pragma once
// TFMQBSLEXPITEM: the choice of the records a master CSV export writes when
// a kind is set to "個別指定". Two sorted lists side by side, the records not
// exported (left) and those exported (right); every move changes the data
// module's chosen-code list at once (there is no cancel). At most 1000
// records may be chosen.
#include "shell/TFMWGPR_031.h"

class QListWidget;
class TButton;
class TPanel;
class TDMIMPEXPTEXT;

class TFMQBSLEXPITEM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLEXPITEM(TComponent* AOwner = nullptr);
    ~TFMQBSLEXPITEM() override;

    // Kind 1 customers, 2 suppliers, 3 goods, 4 goods groups, 5 suppliers
    // whose transfer accounts are exported. Shows the form modally.
    void Execute(int LK_KNDDAITYO, TDMIMPEXPTEXT* LK_DMIMPEXPTEXT);

    // Builds both lists from the database and the module's choice (what
    // showing the form does first).
    void FillLists();
    // ">" / ">>" (ToRight) and "<" / "<<"; All moves every entry.
    void MoveEntries(bool ToRight, bool All);
    // "ＯＫ": closes when at most 1000 entries are chosen.
    void OkClick();
    // The code an entry stands for in the chosen-code list.
    QString EntryCode(const QString& Text) const;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    int KNDDAITYO = 0;
    TDMIMPEXPTEXT* DMIMPEXPTEXT = nullptr;
    int wkKeta = 16;

    QListWidget* ltxAblList = nullptr;
    QListWidget* ltxEblList = nullptr;
    TPanel* pnlAbldsp = nullptr;
    TPanel* pnlEbldsp = nullptr;
    TButton* btnAdd = nullptr;
    TButton* btnAddAll = nullptr;
    TButton* btnDel = nullptr;
    TButton* btnDelAll = nullptr;
    TButton* btnOK = nullptr;
};
