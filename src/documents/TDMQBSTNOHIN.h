#pragma once
// TDMQBSTNOHIN: turns stored sales slips into printed delivery notes and
// records each issue.
//
// A build (MakeDenpyoData for one slip, MakeDenpyoList for a condition
// record, MakeTestPrintData for a sample note) fills the list of prepared
// notes, each with the layout of its customer and the style of that layout;
// ExecutePrint then shows the print dialog of every layout used, prints the
// notes of that layout on the fixed report or, for a designed layout,
// through the layout renderer (TfmQBMkNohinDom), and records the issue of what printed: one QB_DVRIREKI row per note and
// KND_PRT_DLV = 1 on its slip.
//
// Recording: the issue numbers (MEISAI_NO) of a slip are read under the
// serialising lock row inside the recording transaction, so two
// workstations never give the same number, and the primary key
// (DENPYO_SEQ, MEISAI_NO) refuses a duplicate; a row another workstation
// holds asks to try again. The masters are marked changed (on a peer PC
// also its status) in the same transaction. A failed recording is rolled
// back and shown; the notes were printed, so ExecutePrint still answers 13.
#include "util/TDM_001.h"
#include "documents/QBNohinRecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFDQuery;
class TFDConnection;
class TDMQB_LOCK;
class TssQRPreview;
struct TLK_APIPDT;

class TDMQBSTNOHIN : public TDM_001 {
public:
    explicit TDMQBSTNOHIN(TComponent* AOwner = nullptr);
    ~TDMQBSTNOHIN() override;

    // ---- builds ----
    // The notes of every sales slip of the condition: "OK", or "EOF" when no
    // slip matches.
    QString MakeDenpyoList(TLK_APIPDT LK_APIPDT);
    // The note of one slip, printed and recorded at once (the engine's own
    // progress display off meanwhile); false when the slip does not exist.
    bool MakeDenpyoData(const QString& LK_DenpyoID);
    // One sample note for layout Lk_LayoutNo (-1: the layout in hand) and
    // the style row Lk_StyleNo.
    void MakeTestPrintData(int Lk_LayoutNo, int Lk_StyleNo);

    // ---- the issue history ----
    // (Re)opens the inquiry list qryRireki; true when it has rows.
    bool MakeRirekiList(TLK_APIPDT LK_APIPDT);
    void EndRirekiList();
    // One kept-copy record per selected history row, then the print-form
    // choice: "OK", "EOF" (no history row) or "CAN" (choice cancelled).
    QString MakeRirekiPrtList(TLK_APIPDT LK_APIPDT, bool LK_IsPrt);
    // The kept copy of history row (D_Seq, M_No) alone in the list; false
    // when the row or its slip is gone.
    bool MakeRirekiDenpyo(int D_Seq, int M_No);
    TFDQuery* qryRireki;
    // Previews the kept copy of row Index of Rows (slip sequence, issue
    // number) in the preview window, paging through Rows on its "前頁" /
    // "次頁"; Index follows the note shown.
    void CFDbClick(const QList<QPair<int, int>>& Rows, int& Index, TComponent* FormOwner);

    // ---- output ----
    // 13 when every form printed, 3 when a print dialog was cancelled or a
    // print failed; with LK_UPDATE each printed form is recorded (a
    // recording that failed has shown its own error and changes nothing of
    // the answer).
    int ExecutePrint(bool LK_UPDATE, bool LK_IsTest);
    // Always 13; records nothing.
    int ExecutePreview(bool LK_UPDATE, bool LK_IsTest);

    // ---- state ----
    bool bPrtOverlay = false;
    int iLastDlv = 1;
    bool DspProgress = true;
    // 1 every used form on its own layout; 0 fixed forms on their own and
    // all other notes on layout 3 (plain paper).
    int iVRM = 1;
    // Paper chosen in the print dialog: 1 pre-printed, 2 blank with the
    // overlay, other values keep the stored setting.
    int Knd_Paper = 0;
    int iTestNo = 0;
    int iLayoutNo0 = 0;
    int iUr_Su_Keta = 0;
    int iUr_Prc_Keta = 0;
    TPRT_INFO PRT_INFO;
    QStringList lstForm;

    // [0] every prepared note, [1] the notes of the form being printed.
    TNohin_DenpyoList List_Denpyo[2];
    std::vector<TNohin_Form> List_Form;

    // ---- pieces (public for the history side and the tests) ----
    void ClearDenpyoLists();
    void LoadFormList();
    void LoadDefaultLayout();
    // Slip sequence and issue number of a history row (0: the given layout,
    // 0 for that the default layout).
    void LoadLayoutInfo(int D_Seq, int M_No, int Layout);
    int iLayoutSeq = 0;
    int iMeisaiNo = 0;
    int iDot = 0;
    int iForm = 0;
    bool bEOF = false;
    // The notes of layout Layout (PlainPaper: also every note whose own
    // layout is not a fixed form) into List_Denpyo[1].
    void CollectFormDenpyo(int Layout, bool PlainPaper);
    // The preview control designed layouts are shown in (none: the
    // engine's own preview window).
    TssQRPreview* FPreviewControl = nullptr;
    // One form printed: 13 printed, 3 not.
    int PrintForm(bool LK_IsTest, const TNohin_DenpyoList& List, int Layout, bool Preview);
    // The same form written as a PDF file into the delivery notes' PDF
    // folder (opened afterwards); true when the file was written.
    // FileOnly: for a printer that only writes files, whose file question
    // names the document as every print on it does.
    bool PrintFormToPdf(const TNohin_DenpyoList& List, int Layout, bool FileOnly = false);
    // Whether a print dialog's answer writes the form as a file: "PDF", or
    // "印刷開始" on a printer that only writes files.
    static bool WritesPdfFile(int Key, bool FileOnly);
    // Records the issue of the notes of List; false when nothing was
    // recorded because of an error (already shown) or because the user gave
    // up waiting for the serialising row.
    bool WriteRireki(const TNohin_DenpyoList& List);
    // The lock module the recording takes the serialising row with.
    TDMQB_LOCK* IssueLock() const { return FLock; }
    // "ORDER BY ..." of a condition's Order (fixed texts only).
    static QString MakeOrderBy(const TLK_APIPDT& Cond);
    // Sorts by initial word, customer, trade date, slip id.
    static void SortByInitialWord(TNohin_DenpyoList& List);

    // ---- services the program installs ----
    // The print dialog of one layout (TFMQBDLGPRINT2 unless set): answers
    // 13 to print, KndPaper the paper chosen.
    using TPrintDialogFunc = std::function<int(int LayoutSeq, int& KndPaper)>;
    static void SetPrintDialogFunc(TPrintDialogFunc Func);
    // This PC's IP address for notes recorded on a peer PC.
    using TLocalIPFunc = std::function<QString()>;
    static TLocalIPFunc SetLocalIPAddressFunc(TLocalIPFunc Func);

private:
    TFDConnection* Connection() const;
    int ShowPrintDialog(int Layout, bool* FileOnly = nullptr);
    void OpenInitialWords();
    void OpenStyle(int Layout);
    void BuildFromQuery(TFDQuery* Q, bool NewIssue);
    void AddDenpyoRec(TFDQuery* Q, bool NewIssue);
    // Selected history rows H into kept-copy records.
    void AddReprints(TFDQuery* H);
    void HistoryIntoRecord(TNohin_Denpyo& R, TFDQuery* H);
    void MarkFormsOfRecords();
    static QString RirekiWhere(const TLK_APIPDT& C, int LastDlv, bool Joined);
    void AddMeisaiRec(TFDQuery* Q);
    void StyleIntoRecord(TNohin_Denpyo& R, TFDQuery* S);
    void MarkFormUsed(int Layout);
    bool RecordIssueIfUpdate(bool LK_UPDATE);
    bool PrepareIssue();
    QString TradeName(int GrSeq, int TradeSeq);
    bool IsFixedForm(int Layout);

    QList<TTKRIREKI_Rec> TK_RIREKI_List;
    QList<TTKRIREKI_Rec> TOKU_MSTR_List;
    QList<QPair<int, QString>> FInitialWords;
    TFDQuery* qryStyle;
    TDMQB_LOCK* FLock;
    int FStyleLayout = -999999;
    int iLayoutNo1 = 0;
    int iLayoutNo = 0;
};

// The slip columns every build reads (heads D joined with their lines M).
QString NohinSlipColumns();
