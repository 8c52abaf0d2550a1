#pragma once
// The postal-code field of the master screens, linked to the address field
// of the same screen. Typing a code fills the address while it is empty;
// changing the code of a filled address asks whether to replace it; and a
// changed address is looked up backwards (Gyakubiki) and its code offered.
//
// All look-ups go to one dictionary (ZIZODE7.DAT) shared by the program. A
// missing or damaged dictionary file never stops a form from opening: the
// field then works as a plain code field and every look-up answers "not
// found".
#include "controls/ssEditBase.h"
#include "controls/ssMessageDialog.h"

class TssEdit;
class TssZip7;

enum class TssZip7AddressType { zatAll, zatPrefecture, zatCity1, zatCity2, zatTown };
constexpr TssZip7AddressType zatAll = TssZip7AddressType::zatAll;
constexpr TssZip7AddressType zatPrefecture = TssZip7AddressType::zatPrefecture;
constexpr TssZip7AddressType zatCity1 = TssZip7AddressType::zatCity1;
constexpr TssZip7AddressType zatCity2 = TssZip7AddressType::zatCity2;
constexpr TssZip7AddressType zatTown = TssZip7AddressType::zatTown;

class TssEditZip7 : public TssCustomMaskEdit {
    Q_OBJECT
    Q_PROPERTY(bool ParentClearKey READ ParentClearKey WRITE SetParentClearKey)
    Q_PROPERTY(int ClearKey READ ClearKeyValue WRITE SetClearKeyValue)
public:
    explicit TssEditZip7(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssEditZip7() override;

    // ---- published ----
    // "100-0001" (blanks kept for places not typed); empty when nothing is
    // typed. Writing takes "1000001" or "100-0001".
    QString Zip7() const;
    void SetZip7(const QString& Value);
    QString ZipBefore3() const;
    void SetZipBefore3(const QString& Value);
    QString ZipAfter4() const;
    void SetZipAfter4(const QString& Value);
    TssEdit* AddressEdit() const { return FAddressEdit; }
    void SetAddressEdit(TssEdit* Value);
    TssZip7AddressType AddressType() const { return FAddressType; }
    void SetAddressType(TssZip7AddressType Value) { FAddressType = Value; }
    bool VisibleMark() const { return FVisibleMark; }
    void SetVisibleMark(bool Value);
    QString AddrChgMsg() const { return FAddrChgMsg; }
    void SetAddrChgMsg(const QString& Value) { FAddrChgMsg = Value; }
    QString Zip7ChgMsg() const { return FZip7ChgMsg; }
    void SetZip7ChgMsg(const QString& Value) { FZip7ChgMsg = Value; }

    // ---- public ----
    // The typed digits: the first three, and the last four only after
    // three complete ones.
    QString ZipDigits() const;
    QString Address() const;
    QString Prefecture() const;
    QString City1() const;
    QString City2() const;
    QString Town() const;
    // The address of the digits as AddressType asks for it ("" for none).
    QString LookupAddress(const QString& Digits) const;
    // Empties the code and the linked address field.
    void Clear();
    // The screen's address field was entered: remember its text and the code.
    void InitGyakubiki();
    // The screen's address field is being left: offer the code of a changed
    // address. False when the user chose to correct the address (the
    // address field then has the focus).
    bool DoGyakubiki();
    // Wires the reverse look-up into the address field's own enter and exit
    // handlers as they stand: the line is remembered on entry and a changed
    // line offers its code on exit, before the field's own exit runs.
    void ChainReverseLookup(TssEdit* Address);
    // A hyphen after three digits when there is none, "〒" when the mark is
    // shown.
    QString FormatZipText(const QString& Zip) const;

    // The dictionary shared by every postal-code field: loaded by the first
    // field created (tried again by later ones while it is missing); nullptr
    // when the file is missing or damaged.
    static TssZip7* SharedDictionary();
    // Frees the shared dictionary (at program end; tests).
    static void FreeSharedDictionary();
    // Puts a dictionary in place of the shared one, which is freed; the
    // fields take ownership (tests; a program that keeps its file elsewhere).
    static void SetSharedDictionary(TssZip7* Dict);

    // ---- handlers ----
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    // The clear key empties both parts of the code.
    void ClearText() override;

protected:
    void changeEvent(QEvent* e) override;
    // The library's question box with the confirmation icon and the title
    // "確認", placed by AdjustDialogPos.
    virtual TssMDialogModalResult AskConfirm(const QString& Text, TssMDialogBtnKinds Buttons);
    // Places the question above both fields when it fits there, else below
    // the lower one; at the left of the field the question is about.
    void AdjustDialogPos(int& Top, int& Left, int Height, int Width) const;
    bool CheckZipOnExit();

private:
    TssEdit* FAddressEdit = nullptr;
    TssZip7AddressType FAddressType = TssZip7AddressType::zatAll;
    bool FVisibleMark = false;
    QString FOldAddress;
    QString FOldZip7;
    bool FbOnChange = false;
    bool FbOnGyakubiki = false;
    QString FAddrChgMsg;
    QString FZip7ChgMsg;

    QString PlainText() const;
    void SetCodeText(const QString& Value);
    QString LevelName(int Level) const;
    void SetAddressText(const QString& Value);
    void SelectAddressField();
    int ClearKeyValue() const { return ClearKey(); }
    void SetClearKeyValue(int v) { SetClearKey(static_cast<TShortCut>(v)); }
};
