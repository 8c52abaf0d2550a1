#pragma once
// TFMQBKRBase: what the extraction screens ("切り出し": goods, customers and
// suppliers, slips) share: the footer (file name, folder, "変更", "ﾌｧｲﾙ切出",
// "ｷｬﾝｾﾙ", "条件取消"), the hand-off of the built rows to the export dialog
// (TaaxExportForNetwork) and the operation-log record of a written file
// (process kind 17, the file's full path as note); and the value forms the
// extraction files have in common.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class TLabel;
class TPanel;
class TssButton;
class TssPanel;
class TssCSVData;
class TssEdit;

class TFMQBKRBase : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBKRBase(TComponent* AOwner = nullptr);
    ~TFMQBKRBase() override;

    TssEdit* edtFilename = nullptr;
    TPanel* pnlFilePath = nullptr;
    TssButton* btnHenkou = nullptr;
    TssButton* btnExport = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnClear = nullptr;

    // "変更": the folder (and, in the cloud edition, the name) of the file.
    void btnHenkouClick();
    // The rows (header line first) to the export dialog; after a written
    // file the folder is remembered and shown, the name field gets the name
    // without its extension and the log record is written. True when a file
    // was written.
    bool ExportRows(const TssCSVData& Rows);
    // The menu id's output right; false after saying so.
    bool CheckOutputRight();

protected:
    // Runs Build under the wait window "ファイル切り出し" / "データ作成中"; a
    // database error closes the window and is reported; false then.
    bool BuildRowsWaiting(const std::function<void(TssCSVData&)>& Build, TssCSVData& Rows);
    // The footer at Top of a client area Width wide; answers its height.
    int BuildFooter(int Top, int Width);
    // The folder panel and the proposed name "QB" + yymmdd.
    void ShowFooter();
    // A range's "一覧" button: pressed with the mouse or F2 in its code, while
    // Enter and Tab pass it (a focused button takes Enter as its press, which
    // would open the list and hand the focus back to the code instead of
    // moving on).
    TssButton* AddListButton(QWidget* Parent, const QString& Name, int X, int Y);
    // A name shown beside a code: a flat panel, so that a group switched off
    // for the company empties and greys it with its inputs.
    TssPanel* AddNamePanel(QWidget* Parent, int X, int Y, int W);

private:
    void WriteExportLog(const QString& Path);
};

// ---- value forms of the extraction files ---------------------------------------

// yyyymmdd as "yyyy.mm.dd"; empty for 0 or less or a date that is none.
QString KRDateText(int Ymd);
// "%3.3d" / "%6.6d"; a wider value keeps all its digits.
QString KRCode3(int Value);
QString KRCode6(int Value);
// A stored ten-thousandth value: F(d) cut toward zero to exactly d decimals
// (empty for d outside 0..4); Q(k) at least k and at most four decimals.
QString KRFormF(qint64 Stored, int Decimals);
QString KRFormQ(qint64 Stored, int Decimals);
// A whole amount as plain digits; a value with decimals (four at most) with
// its trailing zeros dropped.
QString KRAmount(double Value);
// Hundredths of a percent as "0.0" (800 -> "8.0").
QString KRRate(int Rit);
// The business kind's short name ("卸売り分" ...) and long name ("第１種事業"
// ...); empty outside 1..6.
QString KRKindShortName(int Kind);
QString KRKindLongName(int Kind);
