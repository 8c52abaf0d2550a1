#pragma once
// TFMQBKRReservePrice: the CSV files of the reserved price revisions beside
// the current prices, for checking them in a spreadsheet before the
// revision date: the goods selling prices 1 to 10 ("【予約】売上単価") and
// the customer prices ("【予約】得意先別商品単価"). The files are code page
// 932 without a byte-order mark, CR LF after every line, a header line with
// every field quoted, data fields quoted only when they hold a quote, comma,
// space or control character, prices as "#0.####".
//
// Nothing is shown but the save dialog, the overwrite question and a wait
// window. The export is recorded in the operation log only once the file
// was written; a file that could not be written is reported and leaves no
// log record and no partly written file.
#include "platform/vcl/Forms.h"

#include <QStringList>
#include <functional>

namespace ReservePrice {
// "#0.####" of a raw price (value x 10,000).
QString FormatPrice(qint64 Raw);
// One CSV field by the file's quoting rule.
QString CsvField(const QString& Text);
// The lines of the two files for the goods and customers visible to LinkCd.
QStringList GoodsLines(int LinkCd);
QStringList CustomerLines(int LinkCd, bool ByGoods);
// Writes the lines (code page 932, CR LF); false with Error set on failure.
bool WriteLines(const QString& FileName, const QStringList& Lines, QString& Error);

// The save dialog (tests replace it): the folder and proposed name in,
// false when cancelled.
using TChooseFileFunc = std::function<bool(const QString& Folder, const QString& DefaultName, QString& FileName)>;
void SetChooseFileFunc(TChooseFileFunc Func);
} // namespace ReservePrice

class TFMQBKRReservePrice : public TForm {
public:
    explicit TFMQBKRReservePrice(TComponent* AOwner = nullptr);
    ~TFMQBKRReservePrice() override;

    // True when a file was written.
    bool ExecuteForRCPRICE();
    bool ExecuteForRCTOKUTAN(bool IsFromRCTOKUTANGOODS);

    QStringList ColumnsList;
    QStringList LinesList;
    QString MenuId;
    QString FileName; // the file written last

private:
    bool Export(const QString& DefaultName, const std::function<QStringList(int)>& Build);
    bool ChooseFile(const QString& DefaultName, QString& Chosen);
};
