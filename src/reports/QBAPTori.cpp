/*
 * Edits a private copy of the caller's conditions, which goes back to the caller only when OK has
 * set the last key to 13. FormShow puts the copy into the radios, and choosing a class radio runs
 * KbnClick, which either fills the tax list for that class or empties and disables it. OKClick
 * then reads the controls into the copy. The tax list and FZeiValues are filled together and share
 * one index, so they must change together.
 */
#include "reports/QBAPTori.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBDMTori.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QGroupBox>

TFMAPTori::TFMAPTori(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPTori"));
    setProperty("QBClassName", QStringLiteral("TFMAPTori"));
    SetClientSize(620, 420);
    gbTotal = new QGroupBox(QStringLiteral("集計区分"), this);
    gbTotal->setGeometry(8, 8, 604, 56);
    rdbGepo = new TssRadioButton(this, gbTotal);
    rdbGepo->SetName(QStringLiteral("rdbGepo"));
    rdbGepo->SetCaption(QStringLiteral("月報集計用区分ごと"));
    rdbGepo->SetBounds(16, 22, 250, 24);
    rdbTori = new TssRadioButton(this, gbTotal);
    rdbTori->SetName(QStringLiteral("rdbTori"));
    rdbTori->SetCaption(QStringLiteral("取引区分ごと"));
    rdbTori->SetBounds(310, 22, 250, 24);
    gbTrhk = new QGroupBox(QStringLiteral("取引区分の選択"), this);
    gbTrhk->setGeometry(8, 72, 604, 200);
    for (int k = 0; k < 10; ++k) {
        rdbKbn[k] = new TssRadioButton(this, gbTrhk);
        rdbKbn[k]->SetName(QStringLiteral("rdbKbn%1").arg(k + 1));
        rdbKbn[k]->SetCaption(QBTori::ClassCaption(k + 1));
        // Two columns of five: k = 7 lies in the right column at x 310, third row, y = 24 + 2 * 34
        // = 92.
        rdbKbn[k]->SetBounds(k < 5 ? 16 : 310, 24 + (k % 5) * 34, 284, 26);
        // A change of class fires toggled twice, once for the radio going off and once for the one
        // coming on; just the latter may act. The signal also fires for SetChecked, which FormShow
        // relies on.
        QObject::connect(rdbKbn[k], &QAbstractButton::toggled, this, [this, k](bool On) {
            if (On)
                KbnClick(k + 1);
        });
    }
    gbZei = new QGroupBox(QStringLiteral("税率指定"), this);
    gbZei->setGeometry(8, 280, 604, 64);
    lblZei = new TLabel(this, gbZei);
    lblZei->SetCaption(QStringLiteral("税率"));
    lblZei->SetBounds(16, 28, 40, 18);
    cbxZei = new TssComboBox(this, gbZei);
    cbxZei->SetName(QStringLiteral("cbxZei"));
    cbxZei->SetStyle(csDropDownList);
    cbxZei->SetBounds(64, 24, 160, 26);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(392, 364, 104, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(504, 364, 104, 34);
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        FLastKey = 3;
        Close();
    };
    DoCreate();
}

TFMAPTori::~TFMAPTori()
{
    DoDestroy();
}

Word TFMAPTori::Execute(TAPToriRec& LK_APTori, bool LK_FromMenu)
{
    FAPTori = LK_APTori;
    FFromMenu = LK_FromMenu;
    // Preset to cancel, so the close box also leaves the caller's record as it was.
    FLastKey = 3;
    ShowModal();
    if (FLastKey == 13)
        LK_APTori = FAPTori;
    return FLastKey;
}

void TFMAPTori::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("取引区分月報条件指定"));
    // A record without a valid class still opens on one: 0 becomes 1 and 12 becomes 10.
    const int k = std::clamp(FAPTori.TrhkKbn, 1, 10);
    // A radio that is already checked sends no toggled signal, so the handler is called by hand;
    // otherwise the tax list would not be set up for this record.
    if (rdbKbn[k - 1]->Checked())
        KbnClick(k);
    else
        rdbKbn[k - 1]->SetChecked(true);
    if (FAPTori.TotalKBN == 1)
        rdbTori->SetChecked(true);
    else
        rdbGepo->SetChecked(true);
    rdbKbn[k - 1]->SetFocus();
}

// Class numbers start at 1, so 0 is free to mean that no radio is checked.
int TFMAPTori::CheckedKbn() const
{
    for (int k = 0; k < 10; ++k)
        if (rdbKbn[k]->Checked())
            return k + 1;
    return 0;
}

void TFMAPTori::KbnClick(int Kbn)
{
    if (QBTori::IsGoodsClass(Kbn)) {
        // Taken before the refill clears the list, so that moving from one goods class to another
        // keeps the chosen position. On an empty list it is negative and the index from the record
        // stands.
        const int keep = cbxZei->ItemIndex();
        // Must come before FillZeiList, which returns at once while the list is disabled.
        cbxZei->SetEnabled(true);
        if (keep >= 0)
            FAPTori.ZeiIX = keep;
        FillZeiList(Kbn);
    } else {
        // An emptied list has no selection: coming back to a goods class
        // starts again from the standard rate, not from the earlier one.
        cbxZei->Clear();
        cbxZei->SetEnabled(false);
        FAPTori.ZeiIX = -1;
    }
}

void TFMAPTori::FillZeiList(int Kbn)
{
    if (!cbxZei->isEnabled())
        return;
    TStringList texts;
    // Thirteen slots: the rates of both tables, then export, non-taxable and
    // not subject.
    FZeiValues = QList<Currency>(13);
    iSyokiIndex = 0;
    // The last argument tells classes 1 to 5 from classes 6 to 10. Without DMQB_MASTER the list
    // stays empty.
    if (DMQB_MASTER)
        DMQB_MASTER->SortZeiList(TLK_EXEINFO.WorkYmd, &texts, FZeiValues, iSyokiIndex, Kbn < 6);
    QStringList items;
    for (int i = 0; i < texts.Count(); ++i)
        items << texts.Strings(i);
    cbxZei->Clear();
    cbxZei->SetItems(items);
    // An index that does not fit the new list falls back to the default one: 9 with seven entries
    // becomes iSyokiIndex. The check below still matters for an empty list, where even 0 is out of
    // range and nothing is selected.
    if (FAPTori.ZeiIX < 0 || FAPTori.ZeiIX >= items.size())
        FAPTori.ZeiIX = iSyokiIndex;
    cbxZei->SetItemIndex(FAPTori.ZeiIX < items.size() ? FAPTori.ZeiIX : -1);
}

void TFMAPTori::OKClick()
{
    const int k = CheckedKbn();
    FAPTori.TrhkKbn = k > 0 ? k : 1;
    // A disabled list gives -1, and with it a zero rate, an empty tax name and ZeiIX -1 in the
    // record.
    const int ix = cbxZei->isEnabled() ? cbxZei->ItemIndex() : -1;
    FAPTori.Zei = ix >= 0 && ix < FZeiValues.size() ? FZeiValues.at(ix) : Currency();
    FAPTori.ZeiIX = ix;
    // Cut to 32 characters to match the size given for the target field.
    StrToFixed(FAPTori.ZeiNM, 32, ix >= 0 ? cbxZei->Item(ix).left(32) : QString());
    FAPTori.TotalKBN = rdbTori->Checked() ? 1 : 0;
    FLastKey = 13;
    Close();
}
