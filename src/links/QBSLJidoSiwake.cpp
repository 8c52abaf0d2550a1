/*
 * Lists journal files from the QB_SLIPFILE history and has a chosen one made again. FormShow takes
 * the earliest end date from DM_MOSINFO and calls ReadRows, which fills Rows and then the grid.
 * Grid row r shows Rows[r - 1], because row 0 holds the headings, and ReMakeSelected relies on
 * that mapping. The button, a double click and the list key all lead to ReMakeSelected, which
 * checks the row against the current settings, calls ReMakeFile and reads the list again with the
 * same end date.
 */
#include "links/QBSLJidoSiwake.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBKwScreenParts.h"
#include "links/QBPRKWSLIP.h"
#include "links/QBSTKWSLIP.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDate>
#include <memory>

namespace {

QString SlEraDate(int Ymd)
{
    // Zero, negative and impossible dates give an empty text, so nothing invalid reaches the
    // formatter. 20240231 splits into 2024, 2 and 31 and is dropped here.
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatEraDate(YmdToDate(Ymd));
}

// A number other than 2, 3 or 4 gives an empty name, which leaves a gap in the message of
// CheckSettings.
QString SlSystemName(int System)
{
    switch (System) {
    case 2: return QStringLiteral("ＫＷ２");
    case 3: return QStringLiteral("ＫＷ３");
    case 4: return QStringLiteral("ＫＷ４");
    default: return QString();
    }
}

} // namespace

TFMQBSLJidoSiwake::TFMQBSLJidoSiwake(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLJidoSiwake"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLJidoSiwake"));
    SetCaption(QStringLiteral("仕訳データ作成履歴一覧"));
    SetClientSize(640, 420);
    const TssControlMaker make{this, 30};
    dbgRec = MakeListGrid(this, this, QStringLiteral("dbgRec"), 3);
    dbgRec->SetBounds(8, 8, 624, 290);
    const int widths[3] = {170, 250, 190};
    const char* heads[3] = {"仕訳データ作成日", "仕訳伝票日付", "自動仕訳番号"};
    for (int c = 0; c < 3; ++c) {
        dbgRec->SetColWidths(c, widths[c]);
        dbgRec->SetCells(c, 0, QString::fromUtf8(heads[c]));
    }
    dbgRec->OnDblClick = [this](TObject*) { ReMakeSelected(); };
    msgMessage = new TaaMessageBar(this, this);
    msgMessage->SetName(QStringLiteral("msgMessage"));
    msgMessage->SetBounds(8, 304, 624, 52);
    btnOK = make.button(this, "btnOK", QStringLiteral("再作成"), 386, 370, 120);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 512, 370, 120);
    setTabOrder(dbgRec, btnOK);
    setTabOrder(btnOK, btnCancel);
    btnOK->OnClick = [this](TObject*) { ReMakeSelected(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };

    DMQBSTKWSLIP = new TDMQBSTKWSLIP(this);
    // The call goes through a std::function so that it can be exchanged without touching
    // ReMakeSelected. The lambda uses the member pointer, whose object is owned by this form.
    ReMakeFile = [this](int RecNo) { return DMQBSTKWSLIP->ReMakeRendoFile(RecNo); };
    // Both data modules may be absent; the form then opens without them, and later reads fall back
    // to 0.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    DoCreate();
}

TFMQBSLJidoSiwake::~TFMQBSLJidoSiwake()
{
    DoDestroy();
}

void TFMQBSLJidoSiwake::ReadRows(int EndYmd)
{
    // Remembered so that ReMakeSelected can repeat the same query after a file was made.
    iEndYMD = EndYmd;
    Rows.clear();
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    // Rows with a negative start number or already marked as re-made are left out. The order by
    // REC_NO matters to FillGrid, which takes the last row as the newest.
    q->SQL->SetText(QStringLiteral("SELECT REC_NO, MAKE_YMD, START_YMD, END_YMD, KND_RENDO_SYSTEM, ST_JIDO_SIWAKE_NO,"
                                   " ED_JIDO_SIWAKE_NO, IS_KYOYU_RENDO FROM QB_SLIPFILE WHERE ST_JIDO_SIWAKE_NO >= 0"
                                   " AND END_YMD >= :END_YMD AND IS_REMAKE <> 1 ORDER BY REC_NO"));
    q->ParamByName(QStringLiteral("END_YMD"))->SetAsInteger(EndYmd);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        TRow r;
        r.REC_NO = q->FieldByName(QStringLiteral("REC_NO"))->GetAsInteger();
        r.MAKE_YMD = q->FieldByName(QStringLiteral("MAKE_YMD"))->GetAsInteger();
        r.START_YMD = q->FieldByName(QStringLiteral("START_YMD"))->GetAsInteger();
        r.END_YMD = q->FieldByName(QStringLiteral("END_YMD"))->GetAsInteger();
        r.KND_RENDO_SYSTEM = q->FieldByName(QStringLiteral("KND_RENDO_SYSTEM"))->GetAsInteger();
        r.ST_JIDO_SIWAKE_NO = q->FieldByName(QStringLiteral("ST_JIDO_SIWAKE_NO"))->GetAsInteger();
        r.ED_JIDO_SIWAKE_NO = q->FieldByName(QStringLiteral("ED_JIDO_SIWAKE_NO"))->GetAsInteger();
        r.IS_KYOYU_RENDO = q->FieldByName(QStringLiteral("IS_KYOYU_RENDO"))->GetAsInteger();
        Rows << r;
    }
    q->Close();
    FillGrid();
}

// Returns exactly three texts in column order, with an empty one where there is nothing to show,
// because FillGrid reads positions 0 to 2 without a check.
QStringList TFMQBSLJidoSiwake::RowTexts(const TRow& Row)
{
    QStringList t;
    t << SlEraDate(Row.MAKE_YMD);
    // A start number of 0 blanks the date range as well as the number range, even if both dates
    // are set. A row with a number but a missing date loses only the date range.
    if (Row.ST_JIDO_SIWAKE_NO != 0 && Row.START_YMD > 0 && Row.END_YMD > 0)
        t << FormatEraDateRange(YmdToDate(Row.START_YMD), YmdToDate(Row.END_YMD));
    else
        t << QString();
    t << (Row.ST_JIDO_SIWAKE_NO == 0 ? QString()
                                     : QStringLiteral("QB") + ZeroPadNumber(Row.ST_JIDO_SIWAKE_NO, 6) + QStringLiteral("～QB") +
                                           ZeroPadNumber(Row.ED_JIDO_SIWAKE_NO, 6));
    return t;
}

void TFMQBSLJidoSiwake::FillGrid()
{
    // The grid keeps the heading and at least one body row: no records give 2 rows, five records
    // give 6. The blanking below then clears what an earlier fill left in row 1 when the new list
    // is empty.
    dbgRec->SetRowCount(std::max(2, int(Rows.size()) + 1));
    for (int c = 0; c < 3; ++c)
        dbgRec->SetCells(c, 1, QString());
    for (int r = 0; r < Rows.size(); ++r) {
        const QStringList t = RowTexts(Rows.at(r));
        for (int c = 0; c < 3; ++c)
            dbgRec->SetCells(c, r + 1, t.at(c));
    }
    // the newest row first under the cursor
    dbgRec->SetRow(Rows.isEmpty() ? 1 : int(Rows.size()));
    // An empty list disables both the grid and the button, so the blank row cannot be chosen. Code
    // that sets the focus has to allow for this.
    dbgRec->SetEnabled(!Rows.isEmpty());
    btnOK->SetEnabled(!Rows.isEmpty());
}

// Compares by group and not by exact value: a file made under system 2 may be made again under 3,
// but not under 4, nor the reverse. The system is tested first, so a row that differs in both
// settings reports 578. With equal systems, a row flag of 0 against a current 1 gives 580, and 1
// against 0 gives 579. Text is emptied on success.
int TFMQBSLJidoSiwake::CheckSettings(const TRow& Row, int CurSystem, int CurKyoyu, QString& Text)
{
    if ((Row.KND_RENDO_SYSTEM == 4) != (CurSystem == 4)) {
        Text = QStringLiteral("現在の連動先システムは%1と設定されています。\n選択した仕訳データは連動先システムが%2と設定\n"
                              "されている時に作成されたため、再作成できません。")
                   .arg(SlSystemName(CurSystem), SlSystemName(Row.KND_RENDO_SYSTEM));
        return 578;
    }
    if ((Row.IS_KYOYU_RENDO == 1) != (CurKyoyu == 1)) {
        if (CurKyoyu == 1) {
            Text = QStringLiteral("現在、ＫＷ連動機能の設定において、仕訳データの作成フォ\nルダを固定する設定とされています。\n"
                                  "選択した仕訳データは、仕訳データの作成フォルダを固定し\nない設定で作成されたため、再作成できません。");
            return 580;
        }
        Text = QStringLiteral("現在、ＫＷ連動機能の設定において、仕訳データの作成フォ\nルダを固定しない設定とされています。\n"
                              "選択した仕訳データは、仕訳データの作成フォルダを固定す\nる設定で作成されたため、再作成できません。");
        return 579;
    }
    Text.clear();
    return 0;
}

bool TFMQBSLJidoSiwake::ReMakeSelected()
{
    const int r = dbgRec->Row();
    // Refuses the heading row and a row number beyond the list, which also protects the r - 1
    // index below.
    if (Rows.isEmpty() || r < 1 || r > Rows.size())
        return false;
    const TRow& row = Rows.at(r - 1);
    // The settings may have changed since the form was opened, so they are read again just before
    // the check.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    QString text;
    const int err = CheckSettings(row, DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_SYSTEM")) : 0,
                                  DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) : 0, text);
    if (err != 0) {
        ErrorMessage(text, {dbkOk}, dbkOk, err);
        return false;
    }
    // The reference row points into Rows, which ReadRows clears, so it must not be used after the
    // next call. An empty ReMakeFile counts as not run.
    const bool ran = ReMakeFile && ReMakeFile(row.REC_NO);
    // a file made again is no longer offered
    ReadRows(iEndYMD);
    // A disabled grid cannot take the focus, so it goes to the cancel button once the list is
    // empty. The step is skipped when the method is called while the form is hidden.
    if (isVisible())
        (dbgRec->isEnabled() ? static_cast<QWidget*>(dbgRec) : btnCancel)->setFocus();
    return ran;
}

void TFMQBSLJidoSiwake::Execute()
{
    ShowModal();
}

void TFMQBSLJidoSiwake::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Without DM_MOSINFO the limit is 0, which lets in rows of any end date from 0 up and leaves
    // the date in the message bar empty.
    const int end = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    ReadRows(end);
    msgMessage->SetCaption(QStringLiteral("「再作成」ボタンをクリックすると、選択している仕訳データを再作成できます。\n"
                                          "当画面では仕訳伝票日付が%1以降のデータを表示しています。")
                               .arg(SlEraDate(end)));
    if (Rows.isEmpty()) {
        // The focus is placed before the message opens, since the grid is disabled when there are
        // no rows.
        btnCancel->SetFocus();
        InfoMessage(QStringLiteral("再作成可能な仕訳データはありません。"));
    } else {
        dbgRec->SetFocus();
    }
}

void TFMQBSLJidoSiwake::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The list key handler gets the first look. When it reports the key as handled, the base form
    // must not see it, or one key press could act twice.
    if (KwListKey(dbgRec, Key, Shift, [this] { ReMakeSelected(); }))
        return;
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
