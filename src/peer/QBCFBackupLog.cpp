/*
 * Lists the successful backups and restores recorded in QB_BACKUP in a table that cannot be
 * edited. The constructor lays out the columns and sizes the window to those shown. Execute opens
 * the form modally, and the first activation loads the rows through OpenHistory; FOpened keeps
 * later activations from loading them again.
 */
#include "peer/QBCFBackupLog.h"

#include "controls/ssButtons.h"
#include "core/TDMMAINDB.h"
#include "peer/QBDMBACKUPLOG.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace {

// These values index the header texts, the widths and the cells of a row, so a new column needs
// its entry at the same place in all three. colCount must stay last, as it gives their size.
enum { colKind, colDate, colDrive, colSize, colVersion, colUser, colPc, colCount };

} // namespace

// Takes the date as yyyymmdd and the time as hhmmss followed by two more digits, which are
// dropped. 20240305 and 9051234 give "2024/03/05  9:05:12".
QString TFMQBCFBackupLog::DateTimeText(int StartDate, int StartTime)
{
    const QString date = QStringLiteral("%1/%2/%3")
                             .arg(StartDate / 10000, 4, 10, QLatin1Char('0'))
                             .arg(StartDate / 100 % 100, 2, 10, QLatin1Char('0'))
                             .arg(StartDate % 100, 2, 10, QLatin1Char('0'));
    const int hms = StartTime / 100;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(hms / 10000)
                             .arg(hms / 100 % 100, 2, 10, QLatin1Char('0'))
                             .arg(hms % 100, 2, 10, QLatin1Char('0'));
    // The time has seven or eight characters, so a width of nine leaves at least one blank after
    // the date and lines up hours of one and two digits.
    return date + time.rightJustified(9, u' ');
}

TFMQBCFBackupLog::TFMQBCFBackupLog(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCFBackupLog"));
    SetCaption(QStringLiteral("バックアップ履歴"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // Only the presence of this file counts, not its content. It is looked up once per form,
    // before the columns are laid out.
    FShowDebugColumns = QFileInfo::exists(GetProgramFolder() + QStringLiteral("/BackupLog.Debug"));
    lblTitle = new TLabel(this, this);
    lblTitle->SetName(QStringLiteral("lblTitle"));
    lblTitle->SetCaption(QStringLiteral("＜データのバックアップ状況＞"));
    lblTitle->SetBounds(8, 8, 300, 22);
    dbgMain = new QTableWidget(this);
    dbgMain->setObjectName(QStringLiteral("dbgMain"));
    dbgMain->setColumnCount(colCount);
    dbgMain->setHorizontalHeaderLabels({QStringLiteral("処理"), QStringLiteral("日時"), QStringLiteral("装置"),
                                        QStringLiteral("サイズ"), QStringLiteral("バージョン"), QStringLiteral("ユーザ"),
                                        QStringLiteral("ＰＣ名")});
    dbgMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgMain->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgMain->verticalHeader()->hide();
    const int widths[colCount] = {80, 170, 50, 90, 90, 130, 130};
    // Adds up the visible columns, one pixel more for each and two to start with: 567 normally,
    // 749 with the size and version columns. The table, the close button and the window all take
    // their measure from it.
    int width = 2;
    for (int c = 0; c < colCount; ++c) {
        dbgMain->setColumnWidth(c, widths[c]);
        const bool shown = FShowDebugColumns || (c != colSize && c != colVersion);
        // Hidden columns still exist and are filled like the others, so the column numbers hold in
        // both layouts.
        dbgMain->setColumnHidden(c, !shown);
        if (shown)
            width += widths[c] + 1;
    }
    dbgMain->setGeometry(8, 34, width, 300);
    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(LoadStr(955));
    btnClose->setGeometry(8 + width - 110, 342, 110, 32);
    btnClose->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    SetClientSize(width + 16, 384);
    DoCreate();
}

TFMQBCFBackupLog::~TFMQBCFBackupLog()
{
    DoDestroy();
}

void TFMQBCFBackupLog::Execute()
{
    ShowModal();
}

void TFMQBCFBackupLog::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (!FOpened)
        OpenHistory();
}

void TFMQBCFBackupLog::OpenHistory()
{
    // Set before anything can fail, so that activating the form again after the error message does
    // not repeat the query. Without a connection the table simply stays empty.
    FOpened = true;
    dbgMain->setRowCount(0);
    if (!DMMAINDB || !DMMAINDB->dtbMain->Connected())
        return;
    // The query has no owner; the unique_ptr frees it on every way out, including the return after
    // an error.
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = DMMAINDB->dtbMain;
    // Oldest first, with BACKUP_SEQ deciding between equal times. The selection at the end relies
    // on this order.
    q->SQL->Text = (QStringLiteral("SELECT IS_RESTORE, START_DATE, START_TIME, BACKUP_DRIVE, DATA_SIZE_MB, "
                                     "DATA_VERSION, USER_ID, COMPUTER_NM FROM QB_BACKUP WHERE KND_SYSTEM = :KND "
                                     "AND IS_SUCCESS = 1 ORDER BY START_DATE, START_TIME, BACKUP_SEQ"));
    q->ParamByName(QStringLiteral("KND"))->AsInteger = BackupLogSystemKind(true);
    try {
        q->Open();
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    // Fixes the grouping of the size whatever the system's language: 12345 becomes "12,345 MB".
    const QLocale en(QLocale::English);
    while (!q->Eof()) {
        const int row = dbgMain->rowCount();
        dbgMain->insertRow(row);
        const bool restore = q->FieldByName(QStringLiteral("IS_RESTORE"))->AsInteger == 1;
        const QString drive = q->FieldByName(QStringLiteral("BACKUP_DRIVE"))->AsString;
        // Only a single Latin letter is shown as the drive; any other text, such as a longer one,
        // leaves the cell blank.
        const bool letter = drive.size() == 1 && ((drive.at(0) >= u'A' && drive.at(0) <= u'Z')
                                                  || (drive.at(0) >= u'a' && drive.at(0) <= u'z'));
        const QString cells[colCount] = {
            restore ? QStringLiteral("復元") : QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ"),
            DateTimeText(q->FieldByName(QStringLiteral("START_DATE"))->AsInteger,
                         q->FieldByName(QStringLiteral("START_TIME"))->AsInteger),
            letter ? drive : QString(),
            en.toString(q->FieldByName(QStringLiteral("DATA_SIZE_MB"))->AsInteger) + QStringLiteral(" MB"),
            QString::number(q->FieldByName(QStringLiteral("DATA_VERSION"))->AsInteger),
            q->FieldByName(QStringLiteral("USER_ID"))->AsString,
            q->FieldByName(QStringLiteral("COMPUTER_NM"))->AsString};
        for (int c = 0; c < colCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            Qt::Alignment a = Qt::AlignLeft;
            if (c == colDate || c == colDrive)
                a = Qt::AlignHCenter;
            else if (c == colSize || c == colVersion)
                a = Qt::AlignRight;
            item->setTextAlignment(a | Qt::AlignVCenter);
            // Restores stand out in yellow. The text colour is set as well, since a light one from
            // the desktop's theme would be hard to read on it.
            if (restore) {
                item->setBackground(QColor(255, 255, 0));
                item->setForeground(Qt::black);
            }
            // The table takes ownership of the item, so it is not deleted here.
            dbgMain->setItem(row, c, item);
        }
        q->Next();
    }
    // Selects the newest entry, which is the last row. An empty table has no row to select.
    if (dbgMain->rowCount() > 0)
        dbgMain->selectRow(dbgMain->rowCount() - 1);
}
