#pragma once
// TFMQBChk201401_Shohin: the one-off check for goods whose unit prices an
// earlier version damaged while reading unit prices from a CSV file: the
// tax-inclusive price came out as about twice the tax-exclusive one. The
// database preselects goods with a pair within one yen of "twice", the exact
// test below decides; the goods found are listed in a memo that the user can
// save as a text file, so that the goods master and the slips entered since
// can be corrected. Started from the help menu of the main menu (create,
// Execute, free).
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class TssButton;
class TLabel;
class TFDQuery;
class TCustomMemo;

class TFMQBChk201401_Shohin : public TFMWGPR_031 {
    Q_OBJECT
public:
    explicit TFMQBChk201401_Shohin(TComponent* AOwner = nullptr);
    ~TFMQBChk201401_Shohin() override;

    // Runs the whole check: start dialog, search behind the wait window,
    // then the message "no goods" or the result screen.
    void Execute();

    // Searches the goods master and fills the result lines (memoResult);
    // answers the number of goods with at least one suspicious pair.
    // Database errors pass through.
    int CheckGoods();
    const QStringList& ResultLines() const { return FLines; }

    // The exact test of a pair in stored units (10000 = 1 yen): K differs
    // from N and K = N + R(N / 10000) * 10000 or N = K - R(K / 20000) *
    // 10000, R rounding halves away from zero.
    static bool IsSuspiciousPair(std::int64_t Nuki, std::int64_t Komi);
    // The database's preselection: K non-zero and 2N - 10000 <= K <= 2N + 10000.
    static bool IsCandidatePair(std::int64_t Nuki, std::int64_t Komi);
    // A stored price (10000 = 1 yen) with Keta decimals, "#,##0" ...
    // "#,##0.0000".
    static QString FormatPrice(std::int64_t Value, int Keta);
    // The placeholder goods code: sixteen half-width "ﾟ".
    static QString PlaceholderGoodsCode();

    const QString& StrVersion() const { return FStrVersion; }

    // ---- components ----
    TLabel* lblMsg = nullptr;
    TLabel* lblMsg2 = nullptr;
    TCustomMemo* memoResult = nullptr;
    TssButton* btnSave = nullptr;
    TFDQuery* qrySelGoods = nullptr;

    // "チェック結果の切り出し（読了してﾌﾙﾒﾆｭｰへ）": save the memo and close;
    // a cancelled dialog or a failed save leaves the screen open.
    void btnSaveClick(TObject* Sender);
    // True when the lines were written to FileName (code page 932, CRLF).
    bool SaveResult(const QString& FileName);

    // ---- hooks for an unattended run ----
    // The modal show of the start dialog and of the result screen; empty:
    // ShowModal. Answers the modal result.
    using TShowModalFunc = std::function<int(TFMWGPR_031* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);
    static int RunModal(TFMWGPR_031* Form);

private:
    QString FStrVersion;
    QStringList FLines;
};
