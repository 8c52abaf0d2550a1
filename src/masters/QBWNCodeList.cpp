#include "masters/QBWNCodeList.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QRegularExpressionValidator>
#include <algorithm>

QHash<QString, TQBCodeListNewFunc>& QBCodeListNewEntryHooks()
{
    static QHash<QString, TQBCodeListNewFunc> hooks;
    return hooks;
}

TFMQBWNCodeList::TFMQBWNCodeList(TComponent* AOwner, const QString& ClassName, const QString& GridName)
    : TFMWGPR_121(AOwner), TQBListGridHandling(this), FClassName(ClassName), FGridName(GridName)
{
    setProperty("QBClassName", ClassName);
    SetClientSize(520, 460);

    MakeRowNumbers();
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    // With several to mark, a click on an entry marks it; a double click on
    // a row number is no second way of marking.
    const TNotifyEvent chooseLine = sgrGyo->OnDblClick;
    sgrGyo->OnDblClick = [this, chooseLine](TObject* Sender) {
        if (!MultiMode)
            chooseLine(Sender);
    };

    dbgList = new TssStringGrid(this, this);
    dbgList->SetName(GridName);
    MakeListGrid(dbgList);


    btnF1->OnClick = [this](TObject*) { CloseWith(112); };
    btnF2->OnClick = [this](TObject*) { TurnPage(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { TurnPage(VK_NEXT); };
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

TQBListGridHandling::TListLayout TFMQBWNCodeList::ListLayout()
{
    QStringList fields;
    for (const TColumn& c : Columns())
        fields << c.Field;
    return {LayoutSection(), fields, &ColumnOrder, &SortName, &SortFlg, CodeField()};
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
    if (any && FOnCode) {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].Code == FCode)
                current = int(i);
    }
    if (any)
        MoveCurrent(current + 1);
    ShowRowNumber();
}

void TFMQBWNCodeList::ShowRow(int Index)
{
    const TRow& r = Rows[std::size_t(Index)];
    for (int k = 0; k < r.Cells.size(); ++k)
        dbgList->SetCells(ColumnOrder.value(k, k), Index + 1, r.Cells.at(k));
}

int TFMQBWNCodeList::CurrentCode() const
{
    const int i = CurrentIndex();
    return i >= 0 ? Rows[std::size_t(i)].Code : 0;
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
    ChooseTyped(edtNo->Text().trimmed());
}

int TFMQBWNCodeList::TypedRowNumber(const QString& Text) const
{
    bool ok = false;
    const int n = Text.toInt(&ok);
    return ok ? n : 0;
}

int TFMQBWNCodeList::IndexOfTyped(QString& Text)
{
    bool ok = false;
    const int n = Text.toInt(&ok);
    if (!ok || RefusesTypedCode(n))
        return -1;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Code == n)
            return int(i);
    return -1;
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
    if (Col < 0 || Col >= cols.size())
        return;
    const QString field = cols.at(Col).Field;
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    FOnCode = CurrentIndex() >= 0;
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
    // None created: the first entry.
    FCode = code;
    FOnCode = code != 0;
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
    // F1 leaves the caller's choice as it was, in multi-selection too.
    SetKey(1, QStringLiteral("前項目"), true);
    SetKey(2, QStringLiteral("前頁"), true);
    SetKey(3, QStringLiteral("次頁"), true);
    SetKey(4, QStringLiteral("選択終了"), true);
    SetKey(5, QStringLiteral("新規登録"), CanOfferNew());
    SetKey(7, QStringLiteral("選択中止"), !MultiMode);
}

void TFMQBWNCodeList::FormShow(TObject* Sender)
{
    TFMWGPR_121::FormShow(Sender);
    // The number field is as long as the list's codes (known only once the
    // member is made).
    if (!edtNo->validator())
        edtNo->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(CodeDigits())), edtNo));
    SetCaption(ListCaption());
    ColumnOrder.clear();
    SetTitles();
    ListLayout().Load(dbgList);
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
    // Every activation reads the rows again: the first on the code passed in
    // (the multiple selection on its first entry), later ones staying on the
    // current entry.
    if (!FLoaded) {
        FOnCode = !MultiMode;
    } else if (CurrentIndex() >= 0) {
        FCode = CurrentCode();
        FOnCode = true;
    }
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
    MoveByListKey(Key, highlighted);
}

void TFMQBWNCodeList::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_121::FormKeyPress(Sender, Key);
    EnterByKey(Key);
}

void TFMQBWNCodeList::FormClose(TObject* Sender, TCloseAction& Action)
{
    ListLayout().Save(dbgList);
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
