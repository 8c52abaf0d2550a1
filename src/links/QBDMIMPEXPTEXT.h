#pragma once
#include <functional>
// TDMIMPEXPTEXT: the data module of the master CSV exchange ("基本情報の切り
// 出し／取り込み"). It lives as long as the import/export dialog, holds the
// record choices of the export, and writes one master CSV file per master
// kind (DBTOCSV):
//
//   kind 1 customers (79 columns), 2 suppliers (61), 3 goods (65),
//   4 goods groups (2), 5 supplier transfer accounts (16), 6 banks and
//   branches (6).
//
// The file: Shift-JIS (a character without a Shift-JIS form becomes "?"), no
// byte-order mark, CR LF after every line including the last, line 1 the
// Japanese captions of the kind's columns, then one record per line. A field
// is quoted (inner quotes doubled) when it holds a double quote, a comma, an
// ASCII space or a control character; full-width characters never cause
// quoting. Goods codes and account numbers are written in quotes of their own
// ("""0001""") so that spreadsheets keep their leading zeros.
//
// The file is written beside its place and renamed over it only when
// complete, so a failed export never leaves a damaged or half file behind
// (an old file stays as it was).
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QHash>

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TDMQB_CmtxInfo;
class TDMQBDMBank;
class TDMQBDMGOODS;
class TDMQBDMSIIRE;
class TDMQBDMTOKU;
class TFDQuery;
class TField;

// The master kinds of the exchange.
enum TMasterCsvKind : int {
    mckToku = 1,  // customers
    mckSire = 2,  // suppliers
    mckGods = 3,  // goods
    mckGrup = 4,  // goods groups
    mckCskz = 5,  // supplier transfer accounts
    mckBank = 6,  // banks and branches
};

// The number of columns of a kind's file (0 for an unknown kind).
int MasterCsvColumnCount(int Kind);
// The captions of a kind's columns, in file order (empty for an unknown kind).
QStringList MasterCsvCaptions(int Kind);
// One field as the file holds it: quoted, with doubled inner quotes, when
// the text holds a double quote, a comma, an ASCII space or a control
// character (U+0001..U+001F); bare otherwise.
QString MasterCsvField(const QString& Text);
// A value stored in units of 1/10^Decimals as plain decimal text: no
// trailing zeros, no point for whole numbers ("1234.5", "500", "0.0001").
QString MasterCsvScaled(qint64 Stored, int Decimals);

// One checked row of the import: the values of its target columns as read
// (amounts, prices and rates unscaled), and what the checks found.
struct TImportRec {
    QHash<QString, int> Int;
    QHash<QString, Currency> Amt;
    QHash<QString, QString> Text;
    bool Exists = false;  // the code is in the database
    int TradeUse = 1;     // 利用取引種類 1..4
    Currency Zan;         // opening balance, or a goods item's current stock
    int I(const QString& Name) const { return Int.value(Name); }
    Currency A(const QString& Name) const { return Amt.value(Name); }
    QString T(const QString& Name) const { return Text.value(Name); }
};

class TDMIMPEXPTEXT : public TDM_001 {
public:
    explicit TDMIMPEXPTEXT(TComponent* AOwner = nullptr);
    ~TDMIMPEXPTEXT() override;

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // Writes the master CSV file of Kind to the full path FileName (created
    // or replaced) and answers true. A file that cannot be written raises
    // EInOutError, a database error the driver's error; the target is then
    // left as it was.
    bool DBTOCSV(int LK_KNDDAITYO, const QString& LK_FileName);

    // Reads a master CSV file of Kind (1..5) into TorikomiGrid. False with
    // ErrorMsg set when the file cannot be read (missing, empty, not
    // Shift-JIS text, a NUL byte, a record cut off by the end of the file)
    // or holds a malformed record (a line with more fields than the record
    // takes, a quote left open); the grid then holds the rows read before.
    // A file of the earlier layout (customers 78, suppliers 60, goods 63
    // fields) is announced and read with its missing columns empty. Heading
    // lines are skipped wherever they stand.
    bool CSVTOGRID(int LK_KNDDAITYO, const QString& LK_FileName, QString& ErrorMsg);
    // The file as read: row 0 "行", "取り込み結果" and the captions; then one
    // row per record: its number, its status (empty after reading) and its
    // fields with trailing blanks removed (quotes removed from the goods
    // code and the account number).
    QList<QStringList> TorikomiGrid;

    // ---- checking and storing the rows read (kinds 1 to 5) ----
    // Checks and stores grid row Row (from 1) of Kind; Overwrite: existing
    // records are replaced. The row's status is left in its column 1, and a
    // stored row's cells show the values as stored. True when the whole row
    // is to be shown again, false when only its status changed.
    bool GRIDTODB(int LK_KNDDAITYO, int LK_ROWNO, bool LK_UPDFLG);
    // The column checks of one row into Rec; false with the row's status
    // "ｴﾗｰ(<caption>)" naming the first failing column.
    bool CheckToku(int Row);
    bool CheckSire(int Row);
    bool CheckGods(int Row);
    bool CheckCskz(int Row, bool Overwrite);
    // The rules between columns after a passed check; false with the row's
    // status set. They may change Rec.
    bool CheckTokuCross(int Row);
    bool CheckSireCross(int Row);
    bool CheckGodsCross(int Row);
    // JisyaMainBankSEQ: the own account marked main, 0 when none is.
    void GetJisyaBankSeq();
    // The master module a kind's store uses (customers, suppliers, goods,
    // banks), owned by this module until FreeDM.
    void CreateDM(int LK_KNDDAITYO);
    void FreeDM(int LK_KNDDAITYO);
    // The status cell of a grid row.
    QString& Status(int Row) { return TorikomiGrid[Row][1]; }
    QString Cell(int Row, int No) const { return TorikomiGrid.value(Row).value(No + 2); }

    TImportRec Rec;
    int JisyaMainBankSEQ = 0;
    int IsUpdateBankCpny = 0;  // 0 leave, 1 insert, 2 update
    int IsUpdateBankBrof = 0;
    int IsUpdateCstmKoza = 0;  // 1 insert, 2 update
    QStringList BankList;      // own accounts' texts, then ""
    QStringList BSeqList;      // own accounts' numbers, then "0"
    TDMQBDMTOKU* DMQBDMTOKU = nullptr;
    TDMQBDMSIIRE* DMQBDMSIIRE = nullptr;
    TDMQBDMGOODS* DMQBDMGOODS = nullptr;
    TDMQBDMBank* DMQBDMBANK = nullptr;

    // Empties the five chosen-code lists.
    void SLListClear();

    // The chosen codes of the export's record choice: customers, suppliers
    // and suppliers whose accounts are exported as six-digit text
    // ("000012"), goods groups as three-digit text ("007"), goods as their
    // trimmed code.
    QStringList SLCDLIST_TOKU;
    QStringList SLCDLIST_SIRE;
    QStringList SLCDLIST_GODS;
    QStringList SLCDLIST_GRUP;
    QStringList SLCDLIST_CSKZ;
    // All records of a kind are exported (set by the dialog before a run).
    bool ALLSELECT_TOKU = true;
    bool ALLSELECT_SIRE = true;
    bool ALLSELECT_GODS = true;
    bool ALLSELECT_GRUP = true;
    bool ALLSELECT_CSKZ = true;

    // The chosen-code list of a kind (kind 5 its own); nullptr for kind 6.
    QStringList* ChosenCodes(int Kind);

    // Read once at creation.
    QStringList NouhinLay_List;  // "0", then the available delivery-note layouts
    QStringList SeikyuLay_List;  // "0", then the available invoice layouts
    QStringList slUrTradeNO;     // sales trade kinds, in display order
    QStringList slSiTradeNO;     // purchase trade kinds, in display order
    TDMQB_CmtxInfo* DMQB_CmtxInfo = nullptr;
    bool FIsIntPrcCmtx = false;

    TFDQuery* qryKiridashi = nullptr;
    TFDQuery* qryComn = nullptr;
    TFDQuery* qryLayout = nullptr;
    // The values of the record being written.
    QStringList aryKiriStr;

private:
    void FillLayoutList(int KndLayout, QStringList& List);
    void FillTradeList(int KndSelTrade, QStringList& List);
    // The kind's select text (with the second customer pass for kind 1).
    QString SelectText(int Kind, bool OtherBilled) const;
    // The chosen codes of a kind when a choice is in force, else empty.
    QSet<QString> Restriction(int Kind);
    bool RowChosen(int Kind, const QSet<QString>& Chosen) const;
    void BuildRow(int Kind);
    // The fields of the kind's columns in the open select, found once per
    // select (none for derived columns), and whether each holds text (1),
    // numbers (0) or tells by its value (-1).
    struct TRowField {
        TField* Field = nullptr;
        int Text = -1;
    };
    std::vector<TRowField> FRowFields;
    void ResolveRowFields(int Kind);
    void BuildToku();
    void BuildSire();
    void BuildGods();
    void BuildGrup();
    void BuildCskz();
    void BuildBank();
    QString TaxRateText(int IsUseNo, int CmtxNo, int FixRit);
    // Import steps and stores of each kind.
    bool ImportToku(int Row, bool Overwrite);
    bool ImportSire(int Row, bool Overwrite);
    bool ImportGods(int Row, bool Overwrite);
    bool ImportGrup(int Row, bool Overwrite);
    bool ImportCskz(int Row, bool Overwrite);
    bool StorePartner(int Row, bool Toku);
    bool StoreGods(int Row);
    void StoreCskz(int Row, bool Overwrite);
    bool CheckPartner(int Row, bool Toku);
    bool Fail(int Row, int No);
    // What every row of one run of stores (CreateDM to FreeDM) reads alike,
    // read at its first use and kept until the run ends.
    struct TRunConstants {
        bool BanksRead = false;        // BankList and BSeqList
        bool StyleRead = false;        // StyleBanks
        int StyleBanks[3] = {0, 0, 0}; // the accounts of the standard invoice style
        bool CodesRead = false;        // StaffCodes and CategoryCodes
        QSet<int> StaffCodes;
        QSet<int> CategoryCodes;
        int MrlInUse = -1;             // -1 not asked yet
        bool LinkGroupsRead = false;   // LinkGroups
        QList<int> LinkGroups;         // the groups every new partner of the kind gets
        // The codes of the customers and of the suppliers, each read once
        // when first asked and grown by the rows the run stores.
        QSet<int> CustomerCodes;
        bool CustomersRead = false;
        QSet<int> SupplierCodes;
        bool SuppliersRead = false;
    };
    TRunConstants FRun;
    bool FHoldsOpeningMonth = false; // HoldQBYetYMD of DMQB_MASTER set by CreateDM
    QSet<int>& PartnerCodes(bool Toku);
    void ReadRunCodes();
    bool RunMrlInUse();
    void PutRow(int Row, int Kind);

public:
    // A failed store: the transaction rolled back, the trace written, and
    // "すでに登録されています。" (DupNo) for a duplicate or missing master key,
    // "すでに他のクライアントで修正／削除されています。" (ChangedNo) for a row
    // changed by another client, else the database's own text.
    // Depth: the connection's transaction depth before the failed row
    // started its own; only what lies deeper is undone (0: everything).
    void StoreFailed(const std::exception& E, int DupNo, int ChangedNo, int Depth = 0);

    // Checks and stores rows 1 to the last of Kind (kinds 1 to 4), as
    // GRIDTODB does one by one: every stored row committed in a transaction
    // of its own, a refused row undoing only itself. Current runs before
    // each row (the row the messages of its store are about), Shown after it
    // with GRIDTODB's answer (whole row or status only).
    void ImportRows(int Kind, bool Overwrite, const std::function<void(int Row)>& Current,
                    const std::function<void(int Row, bool Whole)>& Shown);
};
