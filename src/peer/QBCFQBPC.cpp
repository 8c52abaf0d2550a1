/*
 * Lists the peers named in the exchange log in a grid that the user can re-sort by clicking a
 * title. Activation and the refresh action both reload List from the log with LoadList and then
 * call FillGrid, which sorts List and writes it to the grid; a title click re-sorts what is
 * already loaded. The order lives in iSvCol and bDec, so a refresh keeps it, while activation goes
 * back to ascending address.
 */
#include "peer/QBCFQBPC.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "peer/QBRCQBPC.h"
#include "peer/QB_PtoP.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

#include <QApplication>

TFMQBCFQBPC::TFMQBCFQBPC(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFQBPC"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFQBPC"));
    SetCaption(QStringLiteral("ピアＰＣの処理状況の確認"));
    SetClientSize(900, 560);
    KeyPreview = true;

    sgrQBPC = new TssStringGrid(this, this);
    sgrQBPC->SetName(QStringLiteral("sgrQBPC"));
    sgrQBPC->SetColCount(6);
    sgrQBPC->SetFixedCols(1);
    sgrQBPC->SetFixedRows(1);
    sgrQBPC->SetRowCount(2);
    const char* titles[] = {"行", "ＩＰアドレス", "パソコン名", "管理者名", "最新ﾏｽﾀｰ複写", "取引ﾃﾞｰﾀ送信"};
    const int widths[] = {40, 150, 260, 180, 120, 120};
    for (int c = 0; c < 6; ++c) {
        sgrQBPC->SetCells(c, 0, QString::fromUtf8(titles[c]));
        sgrQBPC->SetColWidths(c, widths[c]);
        sgrQBPC->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrQBPC->SetColAlignment(c, c == 0 ? TAlignment::taCenter
                                            : c == 1 ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    }
    TGridOptions o = sgrQBPC->Options();
    o << goRowSelect;
    sgrQBPC->SetOptions(o);
    sgrQBPC->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int col = -1, row = -1;
        // Row 0 holds the titles, and column 0 is a running number with nothing to sort by, so
        // neither a data row nor that column starts a sort.
        sgrQBPC->MouseToCell(X, Y, col, row);
        if (row == 0 && col >= 1 && col <= 5)
            SortByColumn(col);
    };

    // The list is sized for TDisp_Rec, so adding and reading items must use that same type.
    List = new TObj_List(sizeof(TDisp_Rec));
    btnF4->OnClick = [this](TObject*) { Close(); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    FormResize(this);
    DoCreate();
}

TFMQBCFQBPC::~TFMQBCFQBPC()
{
    DoDestroy();
    delete List;
}

void TFMQBCFQBPC::Execute()
{
    SetMenuString(QStringLiteral("I5_2"));
    ShowModal();
}

QString TFMQBCFQBPC::FormatTime(const QString& Time)
{
    // The parts are cut by position, skipping the year. A short text does no harm here: mid() past
    // the end gives an empty string, toInt() then clears its flag, and the test below returns the
    // blank.
    const QString t = Time.trimmed();
    bool okM = false, okD = false, okH = false, okN = false;
    const int m = t.mid(4, 2).toInt(&okM);
    const int d = t.mid(6, 2).toInt(&okD);
    const int h = t.mid(8, 2).toInt(&okH);
    const int n = t.mid(10, 2).toInt(&okN);
    if (t.size() < 12 || !okM || !okD || !okH || !okN)
        return QStringLiteral(" ");
    // The hour is padded with a blank and the minute with a zero, so 20240307090542 becomes "3月7日
    // 9:05"; the seconds are dropped.
    return QStringLiteral("%1月%2日%3:%4").arg(m).arg(d).arg(h, 2, 10, QLatin1Char(' ')).arg(n, 2, 10, QLatin1Char('0'));
}

void TFMQBCFQBPC::LoadList()
{
    List->Clear();
    QStringList lines;
    ReadP2PLogSection(QStringLiteral("IP"), lines);
    for (const QString& ip : TFMQBRCQBPC::PeerAddresses(lines)) {
        TDisp_Rec r{};
        // The cuts are one less than the arrays in TDisp_Rec, for example 15 characters for
        // IP[16], which leaves room for a terminating zero.
        StrToFixed(r.IP, 15, FormatIpForDisplay(ip).left(15));
        StrToFixed(r.PC, 36, ReadP2PLogString(ip, QStringLiteral("PCNAME")).left(36));
        StrToFixed(r.USER, 24, ReadP2PLogString(ip, QStringLiteral("USERNAME")).left(24));
        StrToFixed(r.RECV, 14, ReadP2PLogString(ip, QStringLiteral("LASTRECVTIME")).left(14));
        StrToFixed(r.SEND, 14, ReadP2PLogString(ip, QStringLiteral("LASTSENDTIME")).left(14));
        List->Add(r);
    }
}

void TFMQBCFQBPC::SortByColumn(int ACol)
{
    // Must be worked out before iSvCol changes. After activation (column 1, ascending) a click on
    // 1 gives descending, then a click on 3 gives ascending, and another on 3 descending.
    bDec = ACol == iSvCol && !bDec;
    iSvCol = ACol;
    FillGrid();
}

void TFMQBCFQBPC::FillGrid()
{
    const int col = iSvCol;
    const bool dec = bDec;
    List->SetCompareItemsOf<TDisp_Rec>([col, dec](const TDisp_Rec& A, const TDisp_Rec& B) {
        auto field = [col](const TDisp_Rec& R) {
            switch (col) {
            case 2:
                return FixedToStr(R.PC);
            case 3:
                return FixedToStr(R.USER);
            case 4:
                return FixedToStr(R.RECV);
            case 5:
                return FixedToStr(R.SEND);
            default:
                return FixedToStr(R.IP);
            }
        };
        const int byIp = FixedToStr(A.IP).compare(FixedToStr(B.IP));
        // The times are compared as stored, not as shown: with the year first, text order is also
        // time order, and a peer without a time comes first when ascending.
        const int c = field(A).compare(field(B));
        if (c == 0 || col == 1)
            return col == 1 && dec ? -byIp : byIp; // ties: address ascending
        return dec ? -c : c;
    });
    List->Sort();
    sgrQBPC->SetRowCount(std::max(2, List->Count() + 1));
    // With no peers the grid still has one data row, which would go on showing its previous
    // content unless blanked.
    for (int c = 0; c < 6; ++c)
        sgrQBPC->SetCells(c, 1, QString());
    for (int i = 0; i < List->Count(); ++i) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(i);
        const int row = i + 1;
        sgrQBPC->SetCells(0, row, TFMQBRCQBPC::RowNumberText(i + 1));
        sgrQBPC->SetCells(1, row, FixedToStr(r.IP));
        sgrQBPC->SetCells(2, row, FixedToStr(r.PC));
        sgrQBPC->SetCells(3, row, FixedToStr(r.USER));
        sgrQBPC->SetCells(4, row, FormatTime(FixedToStr(r.RECV)));
        sgrQBPC->SetCells(5, row, FormatTime(FixedToStr(r.SEND)));
    }
}

void TFMQBCFQBPC::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginControlButtonUpdate();
    ClearControlButtons();
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    DspGuideMessage(1052);
}

void TFMQBCFQBPC::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    LoadList();
    iSvCol = 1;
    bDec = false;
    FillGrid();
    sgrQBPC->setFocus();
}

void TFMQBCFQBPC::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    LoadList();
    FillGrid();
}

void TFMQBCFQBPC::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Plain Enter is swallowed before the base class sees it; with a modifier held it passes on.
    if (Key == VK_RETURN && Shift.Empty()) {
        Key = 0;
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFQBPC::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // SetClientSize in the constructor can bring a resize before the grid exists.
    if (!sgrQBPC)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 8 : 80;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    sgrQBPC->SetBounds(8, top, width() - 16, std::max(60, bottom - top));
}
