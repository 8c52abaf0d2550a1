#pragma once
// TFMQBWNDesignFormNamed "保存": the name of a designed layout when it is
// saved, and whether the save makes a new layout or overwrites the opened
// one; with Execute_ChangeName "フォーム名の変更", the renaming of a stored
// layout from the layout list.
//
// A name must be unique among the stored layouts of every kind. The check
// keeps the dialog open, so a taken name never reaches the database; the
// renaming checks again inside its transaction, after the serialising lock
// row, so that two workstations cannot give two layouts one name.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class TLabel;
class TssButton;
class TssEdit;
class TaaMessageBar;

class TFMQBWNDesignFormNamed : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNDesignFormNamed(TComponent* AOwner = nullptr);
    ~TFMQBWNDesignFormNamed() override;

    // Saving LK_Rec: 13 with LK_Rec.LAYOUT_NM the name entered and
    // LK_IsInsert whether a new layout is made; 3 when cancelled (both
    // unchanged).
    Word Execute(TCstmFormRec& LK_Rec, bool& LK_IsInsert);
    // Renaming the stored layout LK_Rec: 13 with the row and LK_Rec renamed,
    // 3 when cancelled or the renaming failed (its reason shown).
    Word Execute_ChangeName(TCstmFormRec& LK_Rec);

    // The name as the edit keeps it: trailing half- and full-width spaces
    // removed.
    static QString TrimName(const QString& Name);

    TLabel* lblLayoutNM = nullptr;
    TssEdit* edtLayoutNM = nullptr;
    TaaMessageBar* mesBar = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word wRet = 3;
    // 0 a layout never saved, 1 a standard layout, 2 the user's own stored
    // layout, 3 renaming.
    int Now_Mode = 0;
    TCstmFormRec F_LayoutRec;
    bool F_IsInsert = true;

    // Replaces the modal loop (tests drive the dialog in it); empty: the
    // real loop.
    using TShowModalFunc = std::function<void(TFMQBWNDesignFormNamed* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void Show_();
    void OkClick();
    // Whether the entered name may be taken (a message and the focus back
    // on the edit when not).
    bool CheckName();
    bool NameIsFree(const QString& Name);
};
