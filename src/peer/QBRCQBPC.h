#pragma once
// TFMQBRCQBPC: "ピアＰＣの登録", the list of the peer PCs that may work with
// the main installation's data (address, PC name, administrator), kept in
// MSTPC.INI of the exchange folder. The screen edits the list in memory and
// writes it at once on closing with Yes; it also opens the sharing settings.
#include "shell/TFMWGPR_011.h"

class TssStringGrid;
class TssEdit;
class TObj_GridControl;
class TObj_List;
class TLabel;

class TFMQBRCQBPC : public TFMWGPR_011 {
    Q_OBJECT

public:
    struct TDisp_Rec {
        char16_t IP[16];   // display form "%3s.%3s.%3s.%3s"
        char16_t PC[37];
        char16_t USER[25];
    };

    explicit TFMQBRCQBPC(TComponent* AOwner = nullptr);
    ~TFMQBRCQBPC() override;

    // Rights, then the screen modally.
    void Execute();

    // ---- components ----
    TssStringGrid* sgrQBPC = nullptr;
    TPanel* pnlIP = nullptr;
    TssEdit* edtIP01 = nullptr;
    TssEdit* edtIP02 = nullptr;
    TssEdit* edtIP03 = nullptr;
    TssEdit* edtIP04 = nullptr;
    TPanel* pnlPC = nullptr;
    TssEdit* edtPC = nullptr;
    TPanel* pnlUser = nullptr;
    TssEdit* edtUser = nullptr;
    TPanel* pnlDel = nullptr;
    TObj_GridControl* GridControl = nullptr;

    // ---- fields ----
    QString SectionName;
    bool bChg = false;
    TObj_List* List = nullptr;
    QString OldValue;
    TDisp_Rec CurrRec{};
    bool FIsCanOutput = false;

    // The four parts of an address as the list keeps it: empty when all four
    // are empty; otherwise empty parts "0", each right-aligned in three
    // places, joined with ".".
    static QString JoinIpParts(const QStringList& Parts);
    // Whether every part of a display-form address is a number 0..255.
    static bool IsValidIp(const QString& DisplayIp);
    // The addresses of the Key=Value lines of a list section, in their
    // order up to the first empty value.
    static QStringList PeerAddresses(const QStringList& Lines);
    // The row number as the grid shows it ("  1", " 10", "100").
    static QString RowNumberText(int No);

    // Reads the list from MSTPC.INI.
    void LoadList();
    // Writes the whole list; false (after the message) when a write failed.
    bool SaveList();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

    // Tool buttons 1 登録, 2 修正, 3 削除, 6 初期化, 7 共有設定.
    void btnTb1Click(TObject* Sender);
    void btnTb2Click(TObject* Sender);
    void btnTb3Click(TObject* Sender);
    void btnTb6Click(TObject* Sender);
    void btnTb7Click(TObject* Sender);

private:
    bool FDropRow = false;   // the row is left with F1
    bool FEnterMove = false; // the row is left with Enter
    bool FInF1Click = false;
    bool FLoaded = false;
    void LoadAndFocus(bool NewRow);
    void FocusCell(int ACol, int ARow);
    void IpPartsToRecord();
    // CurrRec <- the stored row Index; an empty record for the new row.
    void TakeStoredRecord(int Index);
    // The row in CurrRec against the others; 0 valid, 1 empty, 2 duplicate,
    // 3 not an address.
    int CheckRow(int Index) const;
    TssEdit* IpEdit(int No) const;
};
