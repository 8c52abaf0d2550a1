#pragma once
// The control set's page control and its pages. Besides the platform's page
// control it gives tab captions of several lines (the tab height fits the
// caption with the most lines), captions written vertically on tabs at the
// sides with a list of characters that are turned, optional full-width
// display of half-width captions, a page colour, a colour for the empty part
// of the strip under a custom style, Ctrl+Tab switching from anywhere on the
// form, and OnDrawTab after each owner-drawn tab.
#include "controls/ssTabControl.h"
#include "platform/vcl/Themes.h"

#include <QStringList>
#include <vector>

class TssPageControl;

class TssTabSheet : public TWinControlT<QWidget> {
public:
    explicit TssTabSheet(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssTabSheet() override;

    TssPageControl* PageControl() const { return FPageControl; }
    // Joins a page control (appended to its pages), or leaves it (nullptr).
    void SetPageControl(TssPageControl* Value);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // The tab's entry in the tab list: the widest line of the caption.
    QString TabText() const { return FDummyCap; }

    int PageIndex() const;
    // Raises EListError above the last index; a negative value is refused
    // by the list with its index error.
    void SetPageIndex(int Value);
    // -1 while the tab is not showing; else the showing tabs before it.
    int TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    bool TabShowing() const { return FTabShowing; }
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool Value);

    // Form reading: the caption is kept until Loaded.
    void BeginLoading() { FLoading = true; }
    virtual void Loaded();
    bool Loading() const { return FLoading; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    friend class TssPageControl;
    TssPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    bool FTabShowing = false;
    bool FHighlighted = false;
    bool FLoading = false;
    QString FCaption;
    QString FDummyCap;
    QString FSaveCaption;
    void SetTabShowing(bool Value);
    void UpdateTabShowing();
    void UpdateTabText();
    // A showing sheet's caption changed: its tab follows.
    void TextChanged();
};

class TssPageControl : public TCustomTabControl {
public:
    explicit TssPageControl(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssPageControl() override;

    TssTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TssTabSheet* Page);
    TssTabSheet* FindNextPage(TssTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    void SelectNextPage(bool GoForward);
    TssTabSheet* GetPage(int Index) const { return FPages.at(static_cast<std::size_t>(Index)); }
    TssTabSheet* Pages(int Index) const { return GetPage(Index); }
    int PageCount() const { return static_cast<int>(FPages.size()); }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) override;
    // A new font measures every tab text again.
    void SetFont(const TFont& f) override;
    bool VerticalTabs() const { return FVerticalTabs; }
    void SetVerticalTabs(bool Value);
    bool AnkToZenkaku() const { return FAnkToZenkaku; }
    void SetAnkToZenkaku(bool Value);
    QString TurnString() const { return FTurnString; }
    void SetTurnString(const QString& Value);
    static QString DefaultTurnString();
    bool UseTabSpaceColor() const { return FUseTabSpaceColor; }
    void SetUseTabSpaceColor(bool Value);
    TColor TabSpaceColor() const { return FTabSpaceColor; }
    void SetTabSpaceColor(TColor Value);
    // The style parts a custom style draws; a change decides again whether
    // the tabs are owner-drawn, as a change of the program's style does.
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value);
    TDrawTabEventA OnDrawTab;

    // Whether the tabs are owner-drawn now.
    bool OwnerDraw() const { return OwnerDrawTabs(); }
    int TabRectHeigh() const { return FTabRectHeigh; }

    void Change() override;
    bool DialogKey(Word Key, TShiftState Shift) override;
    void ShowControl(TWinControl* Control);

    void BeginLoading() { FLoading = true; }
    virtual void Loaded();
    bool Loading() const { return FLoading; }

    // Paints a tab's caption (lines, vertical writing, rotated text).
    virtual void DrawTabCaption(QPainter& P, const TRect& Rect, const QString& Text);

protected:
    void DrawTab(QPainter& P, int TabIndex, const TRect& Rect, bool Active) override;
    void AdjustClientRect(TRect& Rect) override;
    void LayoutChildren() override;
    void PaintBackground(QPainter& P) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TssTabSheet;
    TStyleElements FStyleElements = TStyleElements::All();
    bool FStyleCheckPending = false;
    std::vector<TssTabSheet*> FPages;
    TssTabSheet* FActivePage = nullptr;
    TColor FColor = clBtnFace;
    int FTabRectHeigh = -1;
    int FTabPlusHeight = 2;
    bool FVerticalTabs = false;
    bool FAnkToZenkaku = false;
    bool FSaveAnkToZenkaku = false;
    QString FTurnString;
    bool FUseTabSpaceColor = false;
    TColor FTabSpaceColor = clBtnFace;
    bool FLoading = false;
    bool FInTabHeight = false;
    void InsertPage(TssTabSheet* Page);
    void RemovePage(TssTabSheet* Page);
    void InsertTabOf(TssTabSheet* Page);
    void DeleteTabOf(TssTabSheet* Page);
    void MovePage(TssTabSheet* Page, int NewIndex);
    void ChangeActivePage(TssTabSheet* Page);
    void UpdateActivePage();
    void UpdateTab(TssTabSheet* Page);
    void UpdateOwnerDraw();
    void UpdateTabHeight();
    void RepaintAll();
    // The background of owner-drawn tabs: the page area beyond the strip
    // and its raised frame.
    void PaintPageFrame(QPainter& P);
    // An owner-drawn tab's rectangle: 1 pixel off the edge, the selected
    // tab 2 pixels in at the left (top and bottom tabs), reaching 2 pixels
    // into the page.
    TRect OwnerTabRect(const TRect& Rect, bool Active) const;
    // The seam under the selected tab and the page area in the tab's brush.
    void PaintTabPageParts(QPainter& P, int Index, bool Active);
    // The caption as shown on the tab (full-width when AnkToZenkaku).
    QString ShownCaption(const QString& Caption) const;
};

// The caption split at its line breaks (CR LF, LF or CR).
QStringList ssPageCaptionLines(const QString& Caption);
