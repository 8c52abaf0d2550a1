#include "masters/QBSLPartnerList.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/QBCorporateInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCFSELTOKU.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>

using namespace QBSLList;

bool TQBSLPartner_AP_Rec::HasCondition() const
{
    return !AP_Kasira.isEmpty() || AP_Code != 0 || AP_ECode != 0 || !AP_Name.isEmpty() || AP_TantoCD != 0
           || !AP_Kana.isEmpty() || AP_CatCd != 0 || !AP_Tel.isEmpty() || !AP_Fax.isEmpty() || !AP_Mail.isEmpty();
}

TFMQBSLPartnerList::TFMQBSLPartnerList(TComponent* AOwner, const QString& ClassName, const QString& TabName,
                                       const QString& GridName, const QStringList& Fields, const QList<int>& Widths)
    : TFMWGPR_091(AOwner), FLayoutSection(ClassName + QLatin1Char('/') + GridName)
{
    setProperty("QBClassName", ClassName);
    SetClientSize(1008, 640);

    ListTab = new TssTabControl(this, this);
    ListTab->SetName(TabName);
    for (const QString& t : KanaTabCaptions())
        ListTab->AddTab(t);
    ListTab->SetTabWidth(45);
    ListTab->OnChange = [this](TObject*) {
        if (!FChangingTab)
            ChangeTab(ListTab->TabIndex());
    };

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->SetColAlignment(0, TAlignment::taCenter);
    // The numbers never scroll: one column as wide as the box.
    sgrGyo->SetScrollBars(TScrollStyle::ssNone);
    sgrGyo->SetColWidths(0, 30);
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (n >= 1 && n <= PageRows())
            ChooseRow(ListGrid->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };
    sgrGyo->OnClick = [this](TObject*) { ShowRowNumber(); };

    ListGrid = new TssStringGrid(this, this);
    ListGrid->SetName(GridName);
    ListGrid->SetColCount(int(Fields.size()));
    ListGrid->SetFixedCols(0);
    ListGrid->SetFixedRows(1);
    ListGrid->SetOptions(ListGrid->Options() << goRowSelect << goColSizing << goColMoving);
    for (int c = 0; c < Fields.size(); ++c) {
        FOrder << c;
        ListGrid->SetColWidths(c, Widths.value(c, 80));
        ListGrid->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    // A moved column keeps its cells; the order follows it, so rows written
    // later land under the same titles, and the move is not taken for a
    // click on a title.
    ListGrid->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, FOrder);
        FColumnDragged = true;
        AlignColumns();
    };
    ListGrid->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1 && ARow != ListGrid->Row())
            QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    ListGrid->OnClick = [this](TObject*) {
        if (FMoving)
            return; // a move of the program's own, not the user's click
        SetHighlight(true);
        if (MultiMode && ListGrid->Row() >= 1)
            ChooseRow(ListGrid->Row() - 1);
        else
            ShowRowNumber();
    };
    // A click on a column title sorts by that column.
    ListGrid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        ListGrid->MouseToCell(X, Y, c, r);
        const bool dragged = FColumnDragged;
        FColumnDragged = false;
        if (r == 0 && c >= 0 && !dragged)
            SortByColumn(int(FOrder.indexOf(c)));
    };
    ListGrid->OnDblClick = [this](TObject*) {
        if (!MultiMode && ListGrid->Row() >= 1)
            ChooseRow(ListGrid->Row() - 1);
    };
    // The wheel moves the current partner the way Up and Down do.
    ListGrid->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(ListGrid, &press);
        Handled = true;
    };

    btnAllSelect = new TssButton(this, this);
    btnAllSelect->SetName(QStringLiteral("btnAllSelect"));
    btnAllSelect->SetCaption(QStringLiteral("全選択"));
    btnAllSelect->OnClick = [this](TObject*) { SelectAllRows(); };
    btnAllClear = new TssButton(this, this);
    btnAllClear->SetName(QStringLiteral("btnAllClear"));
    btnAllClear->SetCaption(QStringLiteral("全解除"));
    btnAllClear->OnClick = [this](TObject*) { ClearSelection(); };

    btnF2->OnClick = [this](TObject*) {
        SendKey(ListGrid, VK_PRIOR, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    btnF3->OnClick = [this](TObject*) {
        SendKey(ListGrid, VK_NEXT, {});
        SetHighlight(true);
        ShowRowNumber();
    };
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            CloseWith(13);
        else if (!edtNo->Text().trimmed().isEmpty())
            EnterCode();
        else
            CloseWith(115);
    };
    btnF6->OnClick = [this](TObject*) { ChangeTab(AP_Tab >= kTabSearch ? kTabAll : AP_Tab + 1); };
    btnF7->OnClick = [this](TObject*) {
        if (!MultiMode)
            CloseWith(115);
        else
            ReviewChosen();
    };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(ListGrid, MenuString(), true, true); };
    btnTb8->OnClick = [this](TObject*) { RegisterCorporateNumbers(); };

    Sel.OnLimit = [](int ErrorNo) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, ErrorNo);
    };
    Sel.OnAskAgain = [] {
        return ConfirmMessage(QStringLiteral("すでに選択済みですが、再度選択しますか？"), {dbkYes, dbkNo}, dbkYes)
               == dmrYes;
    };
}

// ---- entry points ------------------------------------------------------------

Word TFMQBSLPartnerList::Run(bool IsRC, const QString& DispKbn, int& Code, const QString& MenuId)
{
    MultiMode = false;
    FCode = Code;
    FDouble = false;
    FIsRC = IsRC;
    RetKey = 0;
    FMenuID = MenuId;
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    FDkbn = DispKbn;
    ShowModal();
    if (RetKey == 13)
        Code = FCode;
    return RetKey;
}

Word TFMQBSLPartnerList::RunMulti(bool IsRC, const QString& DispKbn, TStringList* CodeList, bool IsDouble,
                                  const QString& MenuId)
{
    MultiMode = true;
    Sel.List.clear();
    for (int i = 0; CodeList && i < CodeList->Count(); ++i)
        Sel.List << CodeList->Strings(i);
    FCode = 0;
    FDouble = IsDouble;
    Sel.Double = IsDouble;
    FIsRC = IsRC;
    RetKey = 0;
    FMenuID = MenuId;
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    FDkbn = DispKbn;
    ShowModal();
    if (RetKey == 13 && CodeList) {
        CodeList->Clear();
        for (const QString& c : Sel.List)
            CodeList->Add(c);
    }
    return RetKey;
}

void TFMQBSLPartnerList::SetLK_APRecord(const TQBSLPartner_AP_Rec& Value)
{
    FCond = Value;
    const bool tab = Value.AP_TAB >= 1 && Value.AP_TAB <= 14;
    const bool cond = Value.HasCondition();
    FIsAP = tab || cond;
    if (tab)
        AP_Tab = Value.AP_TAB - 1;
    else
        AP_Tab = cond ? kTabSearch : kTabAll;
}

TQBSLPartner_AP_Rec TFMQBSLPartnerList::LK_APRecord() const
{
    TQBSLPartner_AP_Rec r;
    if (AP_Tab == kTabSearch)
        r = FCond;
    r.AP_TAB = AP_Tab + 1;
    return r;
}

// ---- the statement -------------------------------------------------------------

QString TFMQBSLPartnerList::SearchConditions(const QString& Alias, const TBind& Bind) const
{
    if (AP_Tab != kTabSearch)
        return {};
    const TQBSLPartner_AP_Rec& c = FCond;
    const QString a = Alias + QLatin1Char('.');
    QString sql;
    auto like = [&](const char* Column, const QString& Text, bool Contains) {
        sql += QStringLiteral(" AND %1%2 LIKE %3 ESCAPE '\\'")
                   .arg(a, QString::fromLatin1(Column), Bind(LikeValue(Text, Contains)));
    };
    auto equals = [&](const char* Column, const char* Op, int Value) {
        sql += QStringLiteral(" AND %1%2 %3 %4").arg(a, QString::fromLatin1(Column), QString::fromLatin1(Op), Bind(Value));
    };
    if (!c.AP_Name.isEmpty())
        like("CSTM_NM", c.AP_Name, true);
    if (!c.AP_Kasira.isEmpty())
        like("INITIAL_WORD", c.AP_Kasira, false);
    if (c.AP_TantoCD != 0)
        equals("TANTO_CD", "=", c.AP_TantoCD);
    if (c.AP_Code != 0)
        equals("CSTM_CD", ">=", c.AP_Code);
    if (c.AP_ECode != 0)
        equals("CSTM_CD", "<=", c.AP_ECode);
    if (!c.AP_Kana.isEmpty())
        like("CSTM_KANA", c.AP_Kana, true);
    if (c.AP_CatCd != 0)
        equals("CSTM_CAT", "=", c.AP_CatCd);
    if (!c.AP_Tel.isEmpty()) {
        const QString t1 = Bind(LikeValue(c.AP_Tel, true));
        sql += QStringLiteral(" AND (%1PHONENO LIKE %2 ESCAPE '\\' OR %1PHONENO2 LIKE %3 ESCAPE '\\')")
                   .arg(a, t1, Bind(LikeValue(c.AP_Tel, true)));
    }
    if (!c.AP_Fax.isEmpty())
        like("FAXNO", c.AP_Fax, true);
    if (!c.AP_Mail.isEmpty())
        like("EMAIL", c.AP_Mail, true);
    return sql;
}

QString TFMQBSLPartnerList::OrderBy(const QString& Alias, const std::function<QStringList(const QString&)>& Keys) const
{
    // The sort column is always one of the grid's fields.
    const QString field = Fields().contains(SortName) ? SortName : QStringLiteral("CSTM_CD");
    QStringList keys = Keys ? Keys(field) : QStringList();
    if (keys.isEmpty()) {
        keys << Alias + QLatin1Char('.') + field;
        if (field != QLatin1String("CSTM_CD"))
            keys << Alias + QStringLiteral(".CSTM_CD");
    }
    for (QString& k : keys)
        k += SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// ---- the rows ------------------------------------------------------------------

void TFMQBSLPartnerList::LoadRows()
{
    ReadRows();

    // The company's own caption of the category column.
    if (DM_CTRLINFO) {
        const QString cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM"));
        if (!cat.isEmpty())
            ListGrid->SetCells(FOrder.value(int(Fields().indexOf(QStringLiteral("CSTM_CAT_NM")))), 0, cat);
    }
    // The login user's list settings; none read as the defaults.
    KND_ITIRAN_ENTER.clear();
    KND_ITIRAN_SELECT = 0;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->AsString = TLK_EXEINFO.UserID;
    q.Open();
    if (!q.Eof()) {
        KND_ITIRAN_ENTER = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsString;
        KND_ITIRAN_SELECT = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger;
    }
    q.Close();
    Sel.SelectKind = KND_ITIRAN_SELECT;

    ShowRows();
    const int n = RowCount();
    const bool any = n > 0;
    ListGrid->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    btnAllSelect->SetEnabled(any);
    btnAllClear->SetEnabled(any);
    int current = 0;
    if (any && FCode != 0) {
        for (int i = 0; i < n; ++i)
            if (RowCode(i) == FCode)
                current = i;
    }
    if (any)
        MoveCurrent(current + 1);
    if (KND_ITIRAN_ENTER == QLatin1String("2") && firstflg) {
        edtNo->SetText(QString());
        SetHighlight(false);
        if (isVisible())
            edtNo->setFocus();
    } else {
        SetHighlight(true);
        ShowRowNumber();
    }
    firstflg = false;
}

void TFMQBSLPartnerList::ShowRows()
{
    const int n = RowCount();
    ListGrid->SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < ListGrid->ColCount(); ++c)
        ListGrid->SetCells(c, 1, QString());
    TFont white = ListGrid->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        ShowRow(i);
        const int row = i + 1;
        const bool marked = MultiMode && Sel.Contains(QString::number(RowCode(i)));
        ListGrid->SetRowColor(row, marked ? clBlue : clWindow);
        ListGrid->SetRowFont(row, marked ? white : ListGrid->Font());
    }
    ListGrid->update();
    // The row numbers of the visible page.
    ShowPageNumbers(sgrGyo, ListGrid);
}

int TFMQBSLPartnerList::CurrentCode() const
{
    const int i = ListGrid->Row() - 1;
    return i >= 0 && i < RowCount() ? RowCode(i) : 0;
}

int TFMQBSLPartnerList::PageRows() const
{
    return QBSLList::PageRows(ListGrid, RowCount());
}

void TFMQBSLPartnerList::MoveCurrent(int Row)
{
    QBSLList::MoveCurrent(ListGrid, Row, RowCount(), FMoving);
}

void TFMQBSLPartnerList::ShowRowNumber()
{
    if (RowCount() == 0) {
        edtNo->SetText(QString());
        return;
    }
    edtNo->SetText(QString::number(ListGrid->Row() - ListGrid->TopRow() + 1));
    edtNo->SelectAll();
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing --------------------------------------------------------------------

void TFMQBSLPartnerList::EnterCode()
{
    if (!ListGrid->isEnabled())
        return;
    const QString text = edtNo->Text().trimmed();
    if (text.isEmpty()) {
        if (KND_ITIRAN_ENTER == QLatin1String("2"))
            OpenConditionSearch();
        else
            CloseWith(MultiMode ? 13 : 115);
        return;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || !IsDigitOnly(text) || text.size() > 6) {
        ShowRowNumber();
        return;
    }
    // A row number of the visible page always means the row.
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(ListGrid->TopRow() - 1 + n - 1);
        return;
    }
    for (int i = 0; i < RowCount(); ++i) {
        if (RowCode(i) == n) {
            ChooseRow(i);
            return;
        }
    }
    ShowRowNumber();
}

void TFMQBSLPartnerList::ChooseRow(int Index)
{
    if (Index < 0 || Index >= RowCount())
        return;
    MoveCurrent(Index + 1);
    const int code = RowCode(Index);
    if (!MultiMode) {
        FCode = code;
        CloseWith(13);
        return;
    }
    // The lists always ask before a partner is chosen twice; a second
    // choice unselects under the user's setting as it stands now.
    Sel.AskSame = true;
    Sel.SelectKind = KND_ITIRAN_SELECT;
    Sel.Toggle(QString::number(code), LimitErrorNo);
    ShowRows();
    edtNo->SetText(QString());
}

void TFMQBSLPartnerList::SelectAllRows()
{
    QStringList codes;
    for (int i = 0; i < RowCount(); ++i)
        codes << QString::number(RowCode(i));
    ListGrid->setUpdatesEnabled(false);
    Sel.SelectAll(codes, SelectAllStopErrorNo, LimitErrorNo);
    ListGrid->setUpdatesEnabled(true);
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLPartnerList::ClearSelection()
{
    Sel.List.clear();
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLPartnerList::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLPartnerList::ChangeTab(int Index)
{
    AP_Tab = std::clamp(Index, 0, kTabSearch);
    FChangingTab = true;
    ListTab->SetTabIndex(AP_Tab);
    FChangingTab = false;
    FCode = 0;
    LoadRows();
}

void TFMQBSLPartnerList::SortByColumn(int Col)
{
    const QString field = Fields().value(Col);
    if (field.isEmpty())
        return;
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    FCode = CurrentCode();
    LoadRows();
}

void TFMQBSLPartnerList::OpenConditionSearch()
{
    if (!OffersConditionSearch())
        return;
    TQBSLPartner_AP_Rec c = FCond;
    if (AskConditions(c) != 13)
        return;
    FCond = c;
    SortFlg = true;
    if (!c.AP_Name.isEmpty())
        SortName = QStringLiteral("CSTM_NM");
    else if (!c.AP_Kasira.isEmpty())
        SortName = QStringLiteral("INITIAL_WORD");
    else if (c.AP_TantoCD != 0)
        SortName = QStringLiteral("TANTO_NM");
    else
        SortName = QStringLiteral("CSTM_CD");
    ChangeTab(kTabSearch);
}

void TFMQBSLPartnerList::ReviewChosen()
{
    TStringList list(Sel.List);
    Word result = 0;
    {
        TFMQBCFSELTOKU review(this);
        result = review.Execute(&list, PartnerKind());
    }
    Sel.List.clear();
    for (int i = 0; i < list.Count(); ++i)
        Sel.List << list.Strings(i);
    ShowRows();
    if (result == 115)
        CloseWith(13);
}

// ---- corporate numbers --------------------------------------------------------------

void TFMQBSLPartnerList::RegisterCorporateNumbers()
{
    if (FIsExecTb8)
        return;
    FIsExecTb8 = true;
    const int keep = CurrentCode();
    // One fresh folder for this exchange, removed with its files.
    QTemporaryDir tmp(QDir(GetTempFolder()).filePath(QStringLiteral("VRMCNM-XXXXXX")));
    const QList<TCorporateInputLine> lines = CorporateLines();
    if (lines.isEmpty()) {
        InfoMessage(QStringLiteral("法人番号が未登録の取引先はありません。"));
    } else if (!tmp.isValid() || !WriteCorporateInputCsv(tmp.path(), lines)) {
        ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
    } else if (RunCorpNumberSearch(this, BuildLaunchParams(QStringLiteral("S3"), tmp.path(), CanOutputMenu(FMenuID)))) {
        if (DMQB_MASTER)
            DMQB_MASTER->UpdateVRMCNMCoporateInfo(tmp.path(), CorporateKind, MenuString());
    }
    if (tmp.isValid())
        RemoveCorporateFiles(tmp.path());
    FCode = keep;
    LoadRows();
    FIsExecTb8 = false;
}

// ---- form events ----------------------------------------------------------------------

QString TFMQBSLPartnerList::LayoutSection() const
{
    return FLayoutSection;
}

void TFMQBSLPartnerList::SetButton(TssButton* Button, const QString& Caption, bool Offered)
{
    Button->SetCaption(Offered ? Caption : QString());
    Button->SetEnabled(Offered);
}

void TFMQBSLPartnerList::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    if (!FIsAP)
        AP_Tab = kTabAll;
    FChangingTab = true;
    ListTab->SetTabIndex(AP_Tab);
    FChangingTab = false;
    const QString sortName = ReadSystemIni(LayoutSection(), QStringLiteral("SortName"));
    SortName = Fields().contains(sortName) ? sortName : QStringLiteral("CSTM_CD");
    SortFlg = ReadSystemIni(LayoutSection(), QStringLiteral("SortFlg")) != QLatin1String("1");
    // The column order and widths the user left last time.
    LoadGridLayout(LayoutSection(), ListGrid, FOrder, int(Fields().size()));
    ShowTitles();
    btnAllSelect->setVisible(MultiMode);
    btnAllClear->setVisible(MultiMode);

    const bool peer = TLK_EXEINFO.PcRole == 1;
    const bool ebook = IsEBookMenu(MenuString());
    ShowOwnButtons(peer, ebook);
    SetButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(FMenuID));
    // "番号一括登録" only from the partner's own master screen.
    const QObject* owner = dynamic_cast<QObject*>(Owner());
    const QString master = property("QBClassName").toString().replace(QStringLiteral("QBSL"), QStringLiteral("QBRC"));
    const bool fromMaster = owner && owner->property("QBClassName").toString() == master;
    SetButton(btnTb8, QStringLiteral("番号一括登録"), fromMaster && !peer && FIsCanUpdate);
    if (btnTb8->isEnabled()) {
        QFont f = btnTb8->font();
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 2));
        btnTb8->setFont(f);
    }
    SetButton(btnF2, QStringLiteral("前頁"), true);
    SetButton(btnF3, QStringLiteral("次頁"), true);
    SetButton(btnF4, QStringLiteral("選択終了"), true);
    SetButton(btnF6, QStringLiteral("タブ切替"), true);
    SetButton(btnF7, MultiMode ? QStringLiteral("選択取消") : QStringLiteral("選択中止"), true);
    SetButton(btnF8, QStringLiteral("条件検索"), OffersConditionSearch());
    SetButton(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"), LK_IsDspF10 || LK_IsF10FUL);
    DspGuideMessage(MultiMode ? QStringLiteral("行番号で選択してください。(複数選択可)")
                              : QStringLiteral("行番号で選択してください。"));
    FormResize(this);
}

void TFMQBSLPartnerList::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    LoadRows();
}

void TFMQBSLPartnerList::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    if (CloseByEscape(Key, MultiMode, [this](Word RetKey) { CloseWith(RetKey); }))
        return;
    if (MoveByKey(Key, IsHantenFlg, [this](Word K) {
            if (ListGrid->isEnabled())
                SendKey(ListGrid, K, {});
        })) {
        SetHighlight(true);
        ShowRowNumber();
    }
}

void TFMQBSLPartnerList::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        EnterCode();
    }
}

void TFMQBSLPartnerList::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteSystemIni(LayoutSection(), QStringLiteral("SortName"), SortName);
    WriteSystemIni(LayoutSection(), QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(LayoutSection(), ListGrid, FOrder);
    TFMWGPR_091::FormClose(Sender, Action);
}

void TFMQBSLPartnerList::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    if (!ListGrid)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    ListTab->SetBounds(8, top + 4, 14 * 45 + 8, 26);
    const int gridTop = top + 32;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 60;
    const int below = MultiMode ? int(btnAllSelect->height() * 1.7) : 21;
    const int h = std::max(60, bottom - gridTop - below - 4);
    sgrGyo->SetBounds(8, gridTop, 32, h);
    ListGrid->SetBounds(42, gridTop, width() - 50, h);
    btnAllSelect->SetBounds(42, gridTop + h + 4, 80, btnAllSelect->height());
    btnAllClear->SetBounds(126, gridTop + h + 4, 80, btnAllClear->height());
}

void TFMQBSLPartnerList::SetHighlight(bool On)
{
    IsHantenFlg = On;
    ShowHighlight(ListGrid, On);
}
