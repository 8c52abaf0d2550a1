#pragma once
// TFMPRATENA: the address labels "宛名印刷" on sheets of 20 labels (4
// columns by 5 rows, A4 landscape). The labels are filled row by row on a
// sheet; the print list holds them in the order the sheet's columns are
// printed, top to bottom, with empty positions where no label is left.
#include "platform/rtl/Currency.h"
#include "report/QBPR_001.h"

#include <QList>
#include <QStringList>
#include <array>

// One label (Used false: an empty position).
struct TAtenaLabel_Rec {
    bool Used = false;
    char16_t POSTNO[11] = {};
    char16_t CSTM_NM[33] = {};
    char16_t ADDRESS1[41] = {};
    char16_t ADDRESS2[41] = {};
    char16_t ADDRESS3[41] = {};
    char16_t PHONENO[21] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t DAIHYO_POST_NM[21] = {};
    char16_t DAIHYO_NM[25] = {};
    int KND_KEISHO = 0;
};

// One order item.
struct TAtenaOrder_Rec {
    int CSTM_CD = 0;
    char16_t INITIAL_WORD[3] = {};
    int TANTO_CD = 0;
    int CSTM_CAT = 0;
};

// The texts of one printed label.
struct TAtenaTexts {
    QString Post, Name, Addr1, Addr2, Addr3, Line2, Line3, Keisyo, Tel, Phone;
};

class TFMPRATENA : public TFMQBPR_001 {
public:
    explicit TFMPRATENA(TComponent* AOwner = nullptr);
    ~TFMPRATENA() override;

    bool Execute(bool LK_TokuMode, const QStringList& LK_CodeList, int LK_Sort, int iPrtMode, int iKeisyo, int iPrtSu,
                 bool bDispTel, int iSizeDaihyo, bool LK_Margin, Currency LK_Pos_X, Currency LK_Pos_Y, bool LK_Test,
                 Currency LK_STRETCH_H, Currency LK_STRETCH_V);

    // The label indexes of a list of Count labels after filling the last
    // sheet (Margin): copies from the first label on.
    static QList<int> FillSheets(int Count, bool Margin);
    // The label index at each print position (-1: an empty position), up to
    // the position of the last label.
    static QList<int> PrintPositions(int Count);
    // The texts of one label by pattern (1..3) and honorific kind (1..6);
    // Test: the sample label.
    static TAtenaTexts Compose(const TAtenaLabel_Rec& R, int Pattern, int Keisyo, bool Tel, bool Test);
    static QString KeisyoText(int Kind);

    // Read by Execute (also for the tests): the order items and labels.
    QList<TAtenaOrder_Rec> OrderList;
    QList<TAtenaLabel_Rec> LabelList;
    QList<TAtenaLabel_Rec> PrintList;
    void MakeLists(bool TokuMode, const QStringList& CodeList, int Sort, int Copies, bool Margin);

    TssQRBand* qrbSheet = nullptr;

private:
    struct TSlot {
        TssQRLabel *Post, *Name, *Addr1, *Addr2, *Addr3, *Line2, *Line3, *Keisyo, *Tel, *Phone;
    };
    std::array<TSlot, 20> FSlots{};
    int FSheet = -1;
    int FSheets = 0;
    bool FTest = false;
    int FPattern = 1, FKeisyo = 1;
    bool FTel = false;
    void SheetBeforePrint(bool& PrintBand);
};
