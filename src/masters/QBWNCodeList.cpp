#include "masters/QBWNCodeList.h"
#include "masters/QBSLListParts.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>

QHash<QString, TQBCodeListNewFunc>& QBCodeListNewEntryHooks()
{
    static QHash<QString, TQBCodeListNewFunc> hooks;
    return hooks;
}

TFMQBWNCodeList::TFMQBWNCodeList(TComponent* AOwner, const QString& ClassName, const QString& GridName)
    : TFMWGPR_121(AOwner), FClassName(ClassName), FGridName(GridName)
{
    setProperty("QBClassName", ClassName);
    SetClientSize(520, 460);

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColWidths(0, 30);
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    // A click on a row number shows the number again; a double click
    // chooses the line when it holds an entry.
    sgrGyo->OnClick = [this](TObject*) { ShowRowNumber(); };
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (n >= 1 && n <= PageRows())
            ChooseRow(dbgList->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };

    dbgList = new TssStringGrid(this, this);
    dbgList->SetName(GridName);
    dbgList->SetFixedCols(0);
    dbgList->SetFixedRows(1);
    dbgList->SetOptions(dbgList->Options() << goRowSelect << goColSizing << goColMoving);
    dbgList->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1 && ARow != dbgList->Row())
            QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    dbgList->OnClick = [this](TObject*) {
        if (FMoving)
            return;
        if (MultiMode && dbgList->Row() >= 1)
            ChooseRow(dbgList->Row() - 1);
        else
            ShowRowNumber();
    };
    dbgList->OnDblClick = [this](TObject*) {
        if (!MultiMode && dbgList->Row() >= 1)
            ChooseRow(dbgList->Row() - 1);
    };
    // The end of a column move is no title click.
    dbgList->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, ColumnOrder);
        FColumnMoved = true;
    };
    dbgList->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        if (FColumnMoved) {
            FColumnMoved = false;
            return;
        }
        int c = -1, r = -1;
        dbgList->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 0)
            SortByColumn(c);
    };
    // The wheel moves one line, as Up and Down do.
    dbgList->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(dbgList, &press);
        ShowRowNumber();
        Handled = true;
    };

    edtNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNo));

    btnF1->OnClick = [this](TObject*) { CloseWith(112); };
    btnF2->OnClick = [this](TObject*) {
        if (dbgList->isEnabled())
            QBSLList::OwnMove(FMoving, [this] { SendKey(dbgList, VK_PRIOR, {}); });
        ShowRowNumber();
    };
    btnF3->OnClick = [this](TObject*) {
        if (dbgList->isEnabled())
            QBSLList::OwnMove(FMoving, [this] { SendKey(dbgList, VK_NEXT, {}); });
        ShowRowNumber();
    };
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            CloseWith(13);
        else
            EnterCode();
    };
    btnF5->OnClick = [this](TObject*) { NewEntry(); };
    btnF7->OnClick = [this](TObject*) { CloseWith(115); };
}

TFMQBWNCodeList::~TFMQBWNCodeList()
{
    DoDestroy();
}

QString TFMQBWNCodeList::LayoutSection() const
{
    return FClassName + QLatin1Char('/') + FGridName;
}

QString TFMQBWNCodeList::Bind(QVariantList& Params, const QVariant& Value)
{
    Params << Value;
    return QStringLiteral(":P%1").arg(Params.size() - 1);
}

QStringList TFMQBWNCodeList::SortKeys(const QString& Field) const
{
    const QString a = Alias().isEmpty() ? QString() : Alias() + QLatin1Char('.');
    if (Field == CodeField())
        return {a + CodeField()};
    return {a + Field, a + CodeField()};
}

QString TFMQBWNCodeList::CellText(const TColumn& Column, TFDQuery& Query) const
{
    if (Column.Field == CodeField())
        return QStringLiteral("%1").arg(Query.FieldByName(Column.Field)->AsInteger, CodeDigits(), 10, QLatin1Char('0'));
    return Query.FieldByName(Column.Field)->AsString;
}

// ---- rows ---------------------------------------------------------------------

void TFMQBWNCodeList::SetTitles()
{
    const QList<TColumn> cols = Columns();
    dbgList->SetColCount(cols.size());
    for (int i = 0; i < cols.size(); ++i) {
        const int c = ColumnOrder.value(i, i);
        dbgList->SetCells(c, 0, cols.at(i).Title);
        dbgList->SetColAlignment(c, cols.at(i).Right ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    }
}

void TFMQBWNCodeList::LoadRows()
{
    BeforeLoad();
    const QList<TColumn> cols = Columns();
    bool known = false;
    for (const TColumn& c : cols)
        known = known || c.Field == SortName;
    if (!known)
        SortName = CodeField();

    QVariantList params;
    QString sql = BuildSelect(params);
    const QString dir = SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QStringList keys = SortKeys(SortName);
    for (QString& k : keys)
        k += dir;
    sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));

    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(sql);
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.Code = q.FieldByName(CodeField())->AsInteger;
        for (const TColumn& c : cols)
            r.Cells << CellText(c, q);
        Rows.push_back(r);
    }
    q.Close();

    SetTitles();
    ShowRows();
    const bool any = !Rows.empty();
    dbgList->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    int current = 0;
    if (any && FCode != 0 && !MultiMode) {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].Code == FCode)
                current = int(i);
    }
    if (any)
        MoveCurrent(current + 1);
    ShowRowNumber();
}

void TFMQBWNCodeList::ShowRows()
{
    const int n = int(Rows.size());
    dbgList->SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < dbgList->ColCount(); ++c)
        dbgList->SetCells(c, 1, QString());
    TFont white = dbgList->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        const TRow& r = Rows[std::size_t(i)];
        for (int k = 0; k < r.Cells.size(); ++k)
            dbgList->SetCells(ColumnOrder.value(k, k), i + 1, r.Cells.at(k));
        const bool marked = MultiMode && SelList.contains(QString::number(r.Code));
        dbgList->SetRowColor(i + 1, marked ? clBlue : clWindow);
        dbgList->SetRowFont(i + 1, marked ? white : dbgList->Font());
    }
    dbgList->update();
    // One row number per line on the screen.
    QBSLList::ShowPageNumbers(sgrGyo, dbgList);
}

int TFMQBWNCodeList::CurrentCode() const
{
    const int i = dbgList->Row() - 1;
    return i >= 0 && i < int(Rows.size()) ? Rows[std::size_t(i)].Code : 0;
}

int TFMQBWNCodeList::PageRows() const
{
    return QBSLList::PageRows(dbgList, int(Rows.size()));
}

void TFMQBWNCodeList::MoveCurrent(int Row)
{
    QBSLList::MoveCurrent(dbgList, Row, int(Rows.size()), FMoving);
}

void TFMQBWNCodeList::ShowRowNumber()
{
    if (Rows.empty()) {
        edtNo->SetText(QString());
    } else {
        edtNo->SetText(QString::number(dbgList->Row() - dbgList->TopRow() + 1));
        edtNo->selectAll();
    }
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing -------------------------------------------------------------------

void TFMQBWNCodeList::EnterCode()
{
    if (Rows.empty() || !dbgList->isEnabled())
        return;
    bool ok = false;
    const int n = edtNo->Text().trimmed().toInt(&ok);
    if (!ok) {
        ShowRowNumber();
        return;
    }
    // A line on the screen that holds an entry always means the line.
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(dbgList->TopRow() - 1 + n - 1);
        return;
    }
    if (!RefusesTypedCode(n)) {
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            if (Rows[i].Code == n) {
                ChooseRow(int(i));
                return;
            }
        }
    }
    ShowRowNumber();
}

void TFMQBWNCodeList::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    MoveCurrent(Index + 1);
    const int code = Rows[std::size_t(Index)].Code;
    if (!MultiMode) {
        FCode = code;
        CloseWith(13);
        return;
    }
    const QString text = QString::number(code);
    if (SelList.size() >= 1000) {
        // Full: not even a mark is taken away.
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, 596);
    } else if (SelList.contains(text)) {
        SelList.removeAll(text);
    } else {
        SelList << text;
    }
    ShowRows();
    ShowRowNumber();
}

void TFMQBWNCodeList::SortByColumn(int Col)
{
    const QList<TColumn> cols = Columns();
    const int i = ColumnOrder.indexOf(Col) >= 0 ? ColumnOrder.indexOf(Col) : Col;
    if (i < 0 || i >= cols.size())
        return;
    const QString field = cols.at(i).Field;
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    FCode = CurrentCode();
    LoadRows();
}

bool TFMQBWNCodeList::CanOfferNew() const
{
    if (TLK_EXEINFO.PcRole == 1 || IsEBookMenu(MenuString()) || !CanUpdateMenu(OwnMenuId()))
        return false;
    return QBCodeListNewEntryHooks().contains(FClassName) || NewEntryPossibleByMRL();
}

void TFMQBWNCodeList::NewEntry()
{
    if (!CanOfferNew())
        return;
    int code = 0;
    if (!NewEntryByMRL(code)) {
        const TQBCodeListNewFunc f = QBCodeListNewEntryHooks().value(FClassName);
        if (f) {
            // Without a choice afterwards the list answers the master's result.
            RetKey = f(this, code);
        }
    }
    FCode = code;
    LoadRows();
}

void TFMQBWNCodeList::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

// ---- form -----------------------------------------------------------------------------

void TFMQBWNCodeList::SetKey(int No, const QString& Caption, bool Offered)
{
    TssButton* b = FunctionButton(No);
    if (!b)
        return;
    b->SetCaption(Offered ? Caption : QString());
    b->SetEnabled(Offered);
}

void TFMQBWNCodeList::SetKeys()
{
    SetKey(1, QStringLiteral("前項目"), !MultiMode);
    SetKey(2, QStringLiteral("前頁"), true);
    SetKey(3, QStringLiteral("次頁"), true);
    SetKey(4, QStringLiteral("選択終了"), true);
    SetKey(5, QStringLiteral("新規登録"), CanOfferNew());
    SetKey(7, QStringLiteral("選択中止"), !MultiMode);
}

void TFMQBWNCodeList::FormShow(TObject* Sender)
{
    TFMWGPR_121::FormShow(Sender);
    SetCaption(ListCaption());
    ColumnOrder.clear();
    SetTitles();
    LoadGridLayout(LayoutSection(), dbgList, ColumnOrder, Columns().size());
    const QString sortName = ReadSystemIni(LayoutSection(), QStringLiteral("SortName"));
    SortName = sortName.isEmpty() ? CodeField() : sortName;
    SortFlg = ReadSystemIni(LayoutSection(), QStringLiteral("SortFlg")) != QLatin1String("1");
    // Default widths where nothing was remembered.
    const QList<TColumn> cols = Columns();
    if (ReadSystemIni(LayoutSection(), QStringLiteral("WIDTH")).isEmpty())
        for (int i = 0; i < cols.size(); ++i)
            dbgList->SetColWidths(ColumnOrder.value(i, i), cols.at(i).Width);
    SetKeys();
    DspGuideMessage(1024);
    FormResize(this);
}

void TFMQBWNCodeList::FormActivate(TObject* Sender)
{
    TFMWGPR_121::FormActivate(Sender);
    // Every activation reads the rows again, staying on the current entry.
    if (FLoaded && !MultiMode)
        FCode = CurrentCode() != 0 ? CurrentCode() : FCode;
    FLoaded = true;
    LoadRows();
}

void TFMQBWNCodeList::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_121::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    if (MemberKey(Key)) {
        Key = 0;
        return;
    }
    // These lists always show their current row, so Down always moves.
    bool highlighted = true;
    if (QBSLList::MoveByKey(Key, highlighted, [this](Word K) {
            if (dbgList->isEnabled())
                QBSLList::OwnMove(FMoving, [this, K] { SendKey(dbgList, K, {}); });
        }))
        ShowRowNumber();
}

void TFMQBWNCodeList::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_121::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        EnterCode();
    }
}

void TFMQBWNCodeList::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteSystemIni(LayoutSection(), QStringLiteral("SortName"), SortName);
    WriteSystemIni(LayoutSection(), QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(LayoutSection(), dbgList, ColumnOrder);
    TFMWGPR_121::FormClose(Sender, Action);
}

int TFMQBWNCodeList::GridTop() const
{
    return 6;
}

void TFMQBWNCodeList::FormResize(TObject* Sender)
{
    TFMWGPR_121::FormResize(Sender);
    if (!dbgList)
        return;
    const int top = GridTop();
    const int bottom = pnlGuideMess ? pnlGuideMess->y() : height() - 60;
    const int h = std::max(60, bottom - top - 6);
    sgrGyo->SetBounds(6, top, 34, h);
    dbgList->SetBounds(42, top, std::max(100, width() - 48), h);
    if (!Rows.empty() || FLoaded)
        ShowRows();
}
