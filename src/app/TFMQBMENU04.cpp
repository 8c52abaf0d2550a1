#include "app/TFMQBMENU04.h"

#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QMap>

namespace {

constexpr int qbmenu04ButtonLeft = 12;
constexpr int qbmenu04ButtonWidth = 280;
constexpr int qbmenu04ButtonHeight = 24;
constexpr int qbmenu04CaptionHeight = 22;

// The numbers of the H6 entries on a peer PC (in every edition).
int QBMenu04Number(const QString& MenuId, int TableNo)
{
    if (MenuId == QLatin1String("H6_1"))
        return 51;
    if (MenuId == QLatin1String("H6_2"))
        return 52;
    if (MenuId == QLatin1String("H6_3"))
        return 53;
    return TableNo;
}

} // namespace

TFMQBMENU04::TFMQBMENU04(TComponent* AOwner) : TFMWGPR_171(AOwner)
{
    SetName(QStringLiteral("FMQBMENU04"));
    qryPriceRevision = new TFDQuery(this);
    qryPriceRevision->SetName(QStringLiteral("qryPriceRevision"));
    CreateMenuPages();
}

TFMQBMENU04::~TFMQBMENU04() = default;

bool TFMQBMENU04::HasPeerMenuEntry(const QString& MenuId)
{
    return !MenuId.isEmpty() && !PeerExcludedMenuIds().contains(MenuId)
           && !IsPeerMenuAbsent(QStringLiteral("btn") + MenuId);
}

TssButton* TFMQBMENU04::FindMenuButton(const QString& MenuId) const
{
    return dynamic_cast<TssButton*>(FindComponent(QStringLiteral("btn") + MenuId));
}

void TFMQBMENU04::CreateMenuPages()
{
    pgcMenu = new TssPageControl(this, pnlClient);
    pgcMenu->SetName(QStringLiteral("pgcMenu"));
    pgcMenu->setObjectName(QStringLiteral("pgcMenu"));
    for (int p = 0; p < 9; ++p) {
        auto* sheet = new TssTabSheet(this, pgcMenu);
        sheet->SetName(QStringLiteral("tab") + QChar(u'A' + p));
        sheet->SetPageControl(pgcMenu);
        FTabs[static_cast<std::size_t>(p)] = sheet;
    }

    // The buttons of the entries a peer PC offers, in groups by the id's
    // first part ("A2" of "A2_1"), in the table's order.
    QMap<QString, TssPanel*> groups;
    QMap<QString, int> nextTop;
    for (const TQBMenuEntry& e : QBMenuEntries()) {
        if (!e.Name.startsWith(QLatin1String("btn")) || e.No <= 0)
            continue;
        const QString id = MenuIdOfName(e.Name);
        if (!HasPeerMenuEntry(id) || FindComponent(e.Name))
            continue;
        const int page = id.at(0).unicode() - u'A';
        if (page < 0 || page >= 9)
            continue;
        const QString key = id.section(QLatin1Char('_'), 0, 0);
        TssPanel* grp = groups.value(key);
        if (!grp) {
            grp = new TssPanel(this, FTabs[static_cast<std::size_t>(page)]);
            grp->SetName(QStringLiteral("pnl") + key + QStringLiteral("_1"));
            grp->SetBevelOuter(TPanelBevel::bvNone);
            auto* cap = new TssPanel(this, grp);
            cap->SetName(QStringLiteral("pnl") + key + QStringLiteral("_2"));
            cap->setObjectName(cap->Name());
            cap->SetBevelOuter(TPanelBevel::bvNone);
            cap->setGeometry(4, 0, qbmenu04ButtonWidth + qbmenu04ButtonLeft - 4, qbmenu04CaptionHeight);
            groups.insert(key, grp);
            nextTop.insert(key, qbmenu04CaptionHeight);
        }
        auto* b = new TssButton(this, grp);
        b->SetName(e.Name);
        b->setObjectName(e.Name);
        const int y = nextTop.value(key);
        b->setGeometry(qbmenu04ButtonLeft, y, qbmenu04ButtonWidth, qbmenu04ButtonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetCaption(PeerFormatMenuLine(QBMenu04Number(id, e.No), e.Caption));
        nextTop.insert(key, y + qbmenu04ButtonHeight);
        grp->setGeometry(0, 0, qbmenu04ButtonLeft + qbmenu04ButtonWidth + 4, y + qbmenu04ButtonHeight + 6);
    }

    // Page A: the notice of price revisions, as on the main menu.
    pnlPriceRevision = new TssPanel(this, FTabs[0]);
    pnlPriceRevision->SetName(QStringLiteral("pnlPriceRevision"));
    pnlPriceRevision->SetBevelOuter(TPanelBevel::bvNone);
    lblPriceRevisionTitle = new TLabel(this, pnlPriceRevision);
    lblPriceRevisionTitle->SetName(QStringLiteral("lblPriceRevisionTitle"));
    lblPriceRevisionTitle->SetCaption(QStringLiteral("【売上単価改定のお知らせ】"));
    lblPriceRevisionTitle->setGeometry(4, 4, 260, 20);
    lblNextRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblNextRevisionYmd->SetName(QStringLiteral("lblNextRevisionYmd"));
    lblNextRevisionYmd->setGeometry(4, 28, 260, 40);
    lblLastRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblLastRevisionYmd->SetName(QStringLiteral("lblLastRevisionYmd"));
    lblLastRevisionYmd->setGeometry(4, 72, 260, 40);
    pnlPriceRevision->setGeometry(qbmenu04ButtonLeft + qbmenu04ButtonWidth + 24, 4, 270, 116);
    pgcMenu->SetActivePage(FTabs[0]);
}
