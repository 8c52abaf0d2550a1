#pragma once
// A screen uses the partner tab pages by deriving from TRcTokuHost (customer) or TRcSiireHost (supplier)
// besides TFMWGPR_011, creating each page with TFRM_001::Create<T>(this, pnlTab) and calling Initialize().
//
// What the partner tab pages (basic information, contact, terms, invoicing,
// notes) share: the services they need of their host screen, and the field
// cycle every page follows. A page holds no partner data: on entering a
// field it remembers the field's value in the host's record; on leaving it
// takes a copy of the record (GetRec), writes the field, hands the record
// back (SetRec) and shows the whole page again from the record. Leaving a
// field with F1 ("前項目") as the last key puts the remembered value back
// without any check.
//
// The host screen is the page's owner. It implements the interface below;
// the pages find it in Initialize.
#include "masters/QBCstmRecords.h"
#include "masters/QBFRM_001.h"

#include "controls/ssEdit.h"
#include "platform/vcl/Imm.h"

#include <QVariant>
#include <array>
#include <cstddef>
#include <functional>

class TDMQBRcCstm;
class TFMWGPR_011;
class TPanel;
class TLabel;
class TssComboBox;
class TssCheckBox;
class TssRadioButton;
class QGroupBox;
class TssColorBtn;

// The services a partner screen gives its tab pages. TRec is TLK_TokuRec
// or TLK_SiireRec.
template <class TRec>
class TRcCstmHost {
public:
    virtual ~TRcCstmHost() = default;

    // The screen itself: last key (FLastKey), guide line, function keys,
    // active control.
    virtual TFMWGPR_011* HostForm() = 0;
    // The screen's record module (DMRCCstm); its iMode tells the pages
    // whether they may change anything.
    virtual TDMQBRcCstm* HostDMRCCstm() = 0;
    // A copy of the partner being edited / replaces it.
    virtual void GetRec(TRec& ARec) = 0;
    virtual void SetRec(const TRec& ARec) = 0;
    // Shows the partner's display name in the screen's name panel.
    virtual void DspCstmName(const QString& AName) = 0;

    // The display name: CSTM_NM, followed by "／" and BRANCH_NM when there
    // is a branch name.
    virtual QString GetCstmName(const TRec& LK_Rec);
    // Unless the last key was Enter, nothing happens while the active
    // control can take the focus; otherwise the focus goes to the next
    // tab-stop control after AControl (after the focus move in hand, when
    // called from an exit handler).
    virtual void ChangeFocus(TWinControl* AControl);
};

// The customer screen also answers whether a customer code exists (the
// invoicing tab's billing party). bOyako: only a customer stored as its own
// billing party counts; DoCheckLinkCD: only customers of the login user's
// link group, else every customer. The default reads QB_TOKUMSTR joined
// with QB_TOKULINK through the host's record module.
class TRcTokuHost : public TRcCstmHost<TLK_TokuRec> {
public:
    virtual bool ExistTokCode(int iCode, bool bOyako, QString& sTokNa, QString& sEigyoNa, bool DoCheckLinkCD);
};
using TRcSiireHost = TRcCstmHost<TLK_SiireRec>;

extern template class TRcCstmHost<TLK_TokuRec>;
extern template class TRcCstmHost<TLK_SiireRec>;

// The focus to the next tab-stop control after From within its window
// (From's own inner widgets skipped); false when there is none.
bool RcCstmFocusNextAfter(QWidget* From);

// The page base: the outer panel PnlAll (disabled in view mode), the value
// of the focused field on entry, the display guard, and builders of the
// controls in the style of the partner pages.
class TFRMRcCstmBase : public TFRM_001 {
public:
    TFRMRcCstmBase(TComponent* AOwner, QWidget* AParent);

    TPanel* PnlAll = nullptr;
    // The value of the focused field when it was entered.
    QVariant OldValue;
    // True while the page is being filled from a record.
    bool NowDispFlg = false;

    // The month end as a day edit shows it.
    static QString MonthEndText() { return QStringLiteral("末"); }

    // Enables the outer panel (new entry and change) / disables it (view).
    void SetPanelEnabled(bool Value);
    // Does nothing: part of the pages' uniform interface.
    void Input_FormKeyPress(char16_t& Key);

protected:
    virtual TFMWGPR_011* Form() const = 0;
    virtual TMode_RcCstm Mode() const = 0;
    // The last key on the host form was F1 ("前項目").
    bool LastKeyIsF1() const;
    bool LastKeyIsEnter() const;
    void Guide(TObject* Sender) const;
    void ClearGuide() const;

    // Runs Fill with NowDispFlg set (nothing when it is set already);
    // the flag is cleared again also when Fill raises.
    void GuardedDisplay(const std::function<void()>& Fill);

    // Builders (owner: the page, parent: P).
    TLabel* MakeLabel(QWidget* P, const QString& Caption, int L, int T, int W, int H = 24);
    QGroupBox* MakeGroup(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W, int H);
    TssEdit* MakeTextEdit(QWidget* P, const QString& Name, TInputMode Mode, int MaxLen, int L, int T, int W,
                          const QString& Hint);
    // A numeric edit: Digits integer digits, blank allowed, right-aligned
    // unless Left, the range Min..Max, format Format.
    TssEdit* MakeNumEdit(QWidget* P, const QString& Name, int Digits, int Min, int Max, const QString& Format,
                         int L, int T, int W, const QString& Hint, bool Left = false);
    // A day of the month (two digits, blank allowed) that also holds the
    // month end MonthEndText(), while it has the focus too.
    TssEdit* MakeDayEdit(QWidget* P, const QString& Name, int L, int T, int W, const QString& Hint);
    TssEdit* SetUpNumEdit(TssEdit* E, const QString& Name, int Digits, int Min, int Max, const QString& Format,
                          int L, int T, int W, const QString& Hint, bool Left);
    // A calculator-mode amount edit (SetEditDigits(edit, 0, 0)).
    TssEdit* MakeAmountEdit(QWidget* P, const QString& Name, int L, int T, int W, const QString& Hint);
    TssComboBox* MakeList(QWidget* P, const QString& Name, const QStringList& Items, int L, int T, int W,
                          const QString& Hint);
    // Ime: the input-method mode the box is given whenever it gets the
    // focus (imDontCare leaves the input method as the last field left it).
    TssComboBox* MakeCombo(QWidget* P, const QString& Name, const QStringList& Items, int MaxLen, int L, int T,
                           int W, const QString& Hint, TImeMode Ime = TImeMode::imDontCare);
    TssCheckBox* MakeCheck(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W,
                           const QString& Hint);
    TssRadioButton* MakeRadio(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W,
                              const QString& Hint);
    TPanel* MakeDisplay(QWidget* P, const QString& Name, int L, int T, int W, TAlignment Align);
    // The explanation buttons of the terms pages: flat, face RGB(230, 126,
    // 23), white bold caption, RGB(251, 147, 43) while the mouse is over
    // it; no tab stop.
    TssColorBtn* MakeGuideButton(QWidget* P, const QString& Name, const QString& Caption, int L, int T, int W);
    static void SetGuideButtonStyle(TssColorBtn* Button);

    void resizeEvent(QResizeEvent* e) override;
};

// The page of one side. Initialize binds it to its host (the owner).
template <class TRec>
class TFRMRcCstmTab : public TFRMRcCstmBase {
public:
    using THost = TRcCstmHost<TRec>;
    TFRMRcCstmTab(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmBase(AOwner, AParent) {}

    // Binds the page to its host screen (the owner) and the host's record
    // module; clears the display guard. Called once after Create.
    virtual void Initialize();
    // Fills every control from the record.
    virtual void DspKoumoku(const TRec& ARec) = 0;
    // View only / editing allowed.
    virtual void SetDspKoumokuEnabled(const TRec& /*ARec*/) { SetPanelEnabled(false); }
    virtual void SetInpKoumokuEnabled(const TRec& /*ARec*/) { SetPanelEnabled(true); }

    THost* Host() const { return FHost; }
    TDMQBRcCstm* DMRCCstm() const { return FDM; }

protected:
    TFMWGPR_011* Form() const override;
    TMode_RcCstm Mode() const override;
    TRec TakeRec() const;
    void GiveRec(const TRec& ARec) const;
    // The page shown again from the host's record and the guide cleared.
    void Redisplay();

    // The field cycle of one control. Get: the field's record value (kept
    // as OldValue on entry); Restore: the control shows a remembered value
    // again (F1); Store: writes the control's value into the record and
    // answers whether the record is to be handed back (false: refused,
    // the record stays as it was). After either path, also when Store
    // raises, the page is shown again and the guide line cleared.
    void BindField(TWinControl* Control, std::function<QVariant(const TRec&)> Get,
                   std::function<void(const QVariant&)> Restore, std::function<bool(TRec&)> Store);
    // Check boxes and radio buttons: Click writes the flag at once; entering
    // shows the guide, leaving clears it.
    void BindClick(TWinControl* Control, std::function<void(TRec&)> Store);

    THost* FHost = nullptr;
    TDMQBRcCstm* FDM = nullptr;
};

// The tab pages of a partner screen, in tab order (a page not built is
// nullptr). Prepare binds each to its host and hides it; Show lays the page
// over Panel and fills it from the record, for viewing or for editing.
template <class TRec, std::size_t N>
struct TRcCstmPages {
    std::array<TFRMRcCstmTab<TRec>*, N> Pages{};

    // nullptr outside the tabs.
    TFRMRcCstmTab<TRec>* operator[](int Index) const
    {
        return Index >= 0 && Index < static_cast<int>(N) ? Pages[static_cast<std::size_t>(Index)] : nullptr;
    }
    void Prepare()
    {
        for (auto* f : Pages)
            if (f) {
                f->Initialize();
                f->setGeometry(0, 0, 1000, 520);
                f->setVisible(false);
            }
    }
    void Show(int Index, const QWidget* Panel, const TRec& Rec, bool ViewOnly) const
    {
        auto* f = (*this)[Index];
        if (!f)
            return;
        if (Panel->width() > 0)
            f->setGeometry(0, 0, Panel->width(), Panel->height());
        f->DspKoumoku(Rec);
        if (ViewOnly)
            f->SetDspKoumokuEnabled(Rec);
        else
            f->SetInpKoumokuEnabled(Rec);
    }
};

extern template class TFRMRcCstmTab<TLK_TokuRec>;
extern template class TFRMRcCstmTab<TLK_SiireRec>;
