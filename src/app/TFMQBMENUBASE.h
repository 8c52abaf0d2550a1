#pragma once
// TFMQBMENUBASE: what the two main windows share, the business selection
// "業務の選択" of qbmain (TFMQBMENU01) and the peer-PC window of qbpeer
// (TFMQBMENU04): the category column on the left that acts as the tabs of
// the page control, the pages of numbered buttons in groups, the
// price-revision notice and the consumption-tax manual button on page A,
// their colours, the two-digit number field with Tab, Shift+Tab and the
// arrows between the numbers of the page, Ctrl+Tab between the pages, the
// help topic of the page, the adjustment of the standalone menu and the
// accounting-link dates read at the first show.
//
// A window leaves out the buttons it does not offer (OffersMenuButton), or
// shows some of them inactive in their groups (ShowsInactiveMenuButton), and
// may leave out page G, the e-book page (then its category is missing and
// the paging skips it). What a choice runs is the window's (RunMenuButton).
#include "app/TFMWGPR_171.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <array>

class TssButton;
class TssColorBtn;
class TssPanel;
class TssPageControl;
class TssTabSheet;
class TFDQuery;

class TFMQBMENUBASE : public TFMWGPR_171 {
    Q_OBJECT

public:
    explicit TFMQBMENUBASE(TComponent* AOwner = nullptr);
    ~TFMQBMENUBASE() override;

    // ---- components ----
    TssPanel* pnlCategory = nullptr;
    std::array<TssPanel*, 9> FCatPanel{}; // pnlCategoryA .. pnlCategoryI (nullptr: no such page)
    std::array<TLabel*, 9> FCatLabel{};   // lblCategoryA .. lblCategoryI
    TssPanel* pnlNonCategory = nullptr;
    TssPanel* pnlCategoryLine = nullptr;
    TssPageControl* pgcMenu = nullptr;
    std::array<TssTabSheet*, 9> FTabs{}; // tabA .. tabI
    TssPanel* pnlPriceRevision = nullptr;
    TLabel* lblPriceRevisionTitle = nullptr;
    TLabel* lblNextRevisionYmd = nullptr;
    TLabel* lblLastRevisionYmd = nullptr;
    TssColorBtn* btnCTAX = nullptr;
    // The note of page G (only a window with that page has it).
    TLabel* lblWarningTitle = nullptr;
    TLabel* lblWarning = nullptr;
    TFDQuery* qryPriceRevision = nullptr;

    // ---- state ----
    // The one-time adjustment of the menu has been made.
    bool FIsChangedMenu = false;
    // The usable numbers ("nn") of the active page with their buttons,
    // sorted by number.
    QList<QPair<QString, TssButton*>> FButtonNoList;
    TssButton* FActiveButton = nullptr;

    // ---- lookups ----
    // The button "btn" + MenuId, nullptr when the window has none.
    TssButton* FindMenuButton(const QString& MenuId) const;
    int ActivePageIndex() const;
    // Whether the window has page Index (0 .. 8) in its category column.
    bool HasMenuPage(int Index) const;

    // ---- menu page and numbers ----
    // Page Index active, its category coloured, the others not; the
    // number list rebuilt from the page's usable buttons.
    void SelectMenuPage(int Index);
    void SelectPrevMenuNo();
    void SelectNextMenuNo();
    void SetActiveButton(TssButton* Button);
    TssButton* FirstMenuButton() const;
    // The button's number "01".."99", empty when its caption has none.
    static void GetButtonMenuNo(TssButton* Button, QString& Text);
    static QString GetButtonMenuNo(TssButton* Button);
    // Ctrl+Tab / Ctrl+Shift+Tab / F6: the next (previous) page the window
    // has, its first usable button active, the number field focused with
    // its text selected.
    void ChangeMenuPage(bool Forward);
    void ChangeMenuPageTo(int Index);
    // Whether Text is a menu number (digits only); Value gets it.
    static bool IsMenuNumberText(const QString& Text, int& Value);
    // Number "%2d", a blank, Text padded to 26 bytes.
    static QString FormatMenuLine(int Number, const QString& Text);
    // The help topic of page Index: "MENU_A" .. "MENU_I".
    static QString MenuHelpTopic(int Index);

    // The help menu's manuals (the same items in both main windows).
    QMenu* Manual = nullptr;
    QAction* DLVidivRole = nullptr;
    QAction* DLInfo = nullptr;
    QAction* DLMaster = nullptr;
    QAction* DLPrint = nullptr;
    QAction* DLSoko = nullptr;
    QAction* DLCsv = nullptr;
    QAction* DLIB = nullptr;

    // ---- the menu while a step of it runs ----
    // The function and tool buttons, the pages' panel and the guide line
    // usable or not (nested like ChangeButtons: the last enable counts).
    void EnableMenu(bool Value);
    // False while EnableMenu(false) holds the form panel (a step of the menu
    // runs; the close query refuses then).
    bool IsMenuEnabled() const;

    // ---- layouts ----
    void LayoutCategoryColumn();
    void AdjustMenuPanels() override;
    void ApplyMenuFonts();
    // F with the window's bold or plain style.
    TFont WithFormStyle(TFont F) const;
    void ApplyMenuColors();
    // The adjustment of the standalone edition's menu, made once: no
    // warehouse group and button, the stock, inventory, own-company and
    // list groups renamed and their buttons renumbered. StaffCaption and
    // DepartmentCaption: the texts of H6_1 and H6_2.
    void AdjustStandaloneMenu(const QString& StaffCaption, const QString& DepartmentCaption);
    // The company's accounting-link dates into TLK_EXEINFO (first show).
    void ReadAccountingLinkDates();

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void MenuButtonEnter(TObject* Sender);
    void edtMenuNoChange(TObject* Sender);
    void edtMenunoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnTb10Click(TObject* Sender) override;
    void lblCategoryClick(int Index);
    void lblCategoryMouseEnter(int Index);
    void lblCategoryMouseLeave(int Index);
    void btnCTAXMouseEnter(TObject* Sender);
    void btnCTAXMouseLeave(TObject* Sender);

protected:
    // The manual submenu under help, before the version item; the
    // revision notice's caption is that of the edition.
    void CreateManualMenu();
    // Builds the category column, the pages with the buttons the window
    // offers and page A's notice and manual button; WithPageG: the e-book
    // page has a category and its groups.
    void CreateMenuPages(bool WithPageG);
    // The window offers the button of MenuId ("A2_1", "A2_1_1").
    virtual bool OffersMenuButton(const QString& MenuId) const;
    // The window shows the button of MenuId in its group though it does not
    // offer it: inactive (tag 0, disabled), its number not to be chosen.
    virtual bool ShowsInactiveMenuButton(const QString& MenuId) const;
    // The number shown on the button of MenuId (TableNo: the menu table's).
    virtual int MenuButtonNumber(const QString& MenuId, int TableNo) const;
    // Runs a menu button or the manual button (number + Enter, a click).
    virtual void RunMenuButton(QObject* Button) = 0;
    // Menu clicks are ignored while the window starts.
    virtual bool IsStartPhase() const = 0;
    // A key of the window after Ctrl+Tab was looked at: true when taken.
    virtual bool MenuShortcutKey(Word Key, TShiftState Shift);
    // Called by a menu button's click.
    virtual void MenuButtonClick(TObject* Sender) = 0;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The number Step places on from the active button's (wrapping) into
    // the field, selected.
    void StepMenuNo(int Step);
};
