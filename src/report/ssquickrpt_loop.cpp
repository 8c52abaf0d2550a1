// The record loop: master controller, controller bands, sub-details and
// groups.
#include "platform/db/FDQuery.h"
#include "report/ssquickrpt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

// Clears the loop's dataset when the dataset goes away.
class TssQRDataSetWatch : public TFDDataSetObserver {
public:
    // The dataset pointer is used at once, so it must not be null; SetDataSet creates a watch only
    // for a real dataset. The gone callback may be empty.
    TssQRDataSetWatch(TDataSet* ds, std::function<void()> gone) : FDataSet(ds), FGone(std::move(gone))
    {
        FDataSet->AttachObserver(this);
    }
    ~TssQRDataSetWatch() override
    {
        // After a Destroying event the pointer is null, so the watch does not try to detach from a
        // dataset that is already going down.
        if (FDataSet)
            FDataSet->DetachObserver(this);
    }
    void DataSetNotify(TFDQuery* /*DataSet*/, TFDDataSetEvent Event, int /*Distance*/) override
    {
        if (Event == TFDDataSetEvent::Destroying) {
            // The pointer is cleared before the callback runs, so whatever the callback does, the
            // watch no longer reaches for the dying dataset.
            FDataSet = nullptr;
            if (FGone)
                FGone();
        }
    }

private:
    TDataSet* FDataSet;
    std::function<void()> FGone;
};

namespace {
bool SsQuickrptDataSetOpen(TDataSet* ds)
{
    return ds && ds->Active();
}

// Two break values differ (two errors are the same).
bool SsQuickrptValueDiffers(const TssQREvResult& a, const TssQREvResult& b)
{
    // The kind counts as part of the key: an integer 1 followed by a double 1.0 is a break,
    // although the numbers are equal.
    if (a.Kind != b.Kind)
        return true;
    switch (a.Kind) {
    case resInt: return a.intResult != b.intResult;
    // Doubles are compared exactly, without a tolerance. A NaN differs even from itself, so a key
    // that yields NaN breaks the group at each record.
    case resDouble: return a.dblResult != b.dblResult;
    case resString: return a.strResult != b.strResult;
    case resBool: return a.booResult != b.booResult;
    case resError: return false;
    }
    return false;
}

// The run looks at the user's events (a cancel button, a repaint) between
// its records, but not more often than a screen could show them: asking
// the event loop at each of a hundred thousand records cost more than the
// bands they print.
void SsQuickrptProcessMessages()
{
    if (!QCoreApplication::instance())
        return;
    // The timer is shared by all loops, nested ones included, and is not valid before the first
    // call, so that call goes straight to the event loop. It restarts after the events are
    // handled, so time spent in them does not count towards the 10 ms.
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 10)
        return;
    QCoreApplication::processEvents();
    since.start();
}
} // namespace

// ---- TssQRController ----

TssQRController::TssQRController(TComponent* AOwner) : TComponent(AOwner)
{
    // SelfCheck is the identity that masters are compared with. A plain controller stands for
    // itself; a controller band later puts itself here, so that groups and loops can name the band
    // as their master.
    SelfCheck = this;
}

TssQRController::~TssQRController() = default;

void TssQRController::SetDataSet(TDataSet* Value)
{
    if (Value == FDataSet)
        return;
    // The old watch goes first and detaches from the old dataset. Otherwise the end of that
    // dataset would later clear a pointer that already belongs to the new one.
    FWatch.reset();
    FDataSet = Value;
    // The callback clears only FDataSet and leaves FWatch in place, because resetting FWatch there
    // would destroy the observer in the middle of its own call.
    if (Value)
        FWatch = std::make_unique<TssQRDataSetWatch>(Value, [this] {
            FDataSet = nullptr;
            // The observer is being told from inside the dataset's
            // destructor; it detaches itself by clearing its pointer.
        });
}

bool TssQRController::SetMaster(TComponent* Value)
{
    // A loop that is its own master would be entered again from inside itself, so both of its
    // identities are refused. Null is accepted and takes the loop out of any master.
    if (Value == this || Value == SelfCheck)
        return false;
    if (Value && !dynamic_cast<TssQuickRep*>(Value) && !dynamic_cast<TssQRController*>(Value) &&
        !dynamic_cast<TssQRControllerBand*>(Value))
        return false;
    FMaster = Value;
    return true;
}

void TssQRController::AddNotifyClient(TssQRPrintable* Value)
{
    // Null and repeated clients are ignored, so a client gets one BandNotify per detail band
    // however often it registers.
    if (Value && std::find(FNotifyClients.begin(), FNotifyClients.end(), Value) == FNotifyClients.end())
        FNotifyClients.push_back(Value);
}

// Drops each reference this controller holds to c, which may play several roles at once; that is
// why the tests are not chained with else. Only the address is compared, so c may already be
// partly destroyed.
void TssQRController::ComponentRemoved(TComponent* c)
{
    if (c == Header)
        Header = nullptr;
    if (c == Detail)
        Detail = nullptr;
    if (c == Footer)
        Footer = nullptr;
    if (c == FMaster)
        FMaster = nullptr;
    if (c && c == static_cast<TComponent*>(FDataSet))
        SetDataSet(nullptr);
    FGroups.erase(std::remove(FGroups.begin(), FGroups.end(), c), FGroups.end());
    FNotifyClients.erase(std::remove(FNotifyClients.begin(), FNotifyClients.end(), c), FNotifyClients.end());
    auto dropLoop = [c](std::vector<TssQRController*>& l) {
        // The lists hold controllers, but the component that goes away may be the band around one.
        // Comparing SelfCheck as well finds the loop in that case.
        l.erase(std::remove_if(l.begin(), l.end(),
                               [c](TssQRController* k) { return k == c || k->SelfCheck == c; }),
                l.end());
    };
    dropLoop(FBefore);
    dropLoop(FAfter);
}

// Rebuilds the groups and nested loops from the components that name this controller's SelfCheck
// as master. The order in which the components are found becomes the order of the groups,
// outermost first, and of the loops in each list.
void TssQRController::Collect()
{
    FGroups.clear();
    FBefore.clear();
    FAfter.clear();
    if (!SelfCheck)
        return;
    std::vector<TComponent*> scan;
    auto addOwned = [&scan](TComponent* owner) {
        if (!owner)
            return;
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            TComponent* c = owner->Components(i);
            // A component can turn up under both owners; entering it twice would run its loop or
            // print its group twice.
            if (std::find(scan.begin(), scan.end(), c) == scan.end())
                scan.push_back(c);
        }
    };
    addOwned(SelfCheck->Owner());
    addOwned(SelfCheck);
    for (TComponent* c : scan) {
        if (auto* band = dynamic_cast<TssQRControllerBand*>(c)) {
            if (band->Destroying() || band->Controller()->Master() != SelfCheck)
                continue;
            TssQRController* k = band->Controller();
            k->ParentReport = ParentReport;
            (k->PrintBefore ? FBefore : FAfter).push_back(k);
            // Controller bands are collected recursively right away, while a plain controller
            // collects its own children in its Prepare. The recursion ends because
            // TssQRControllerBand::SetMaster refuses a chain of bands that leads back to itself.
            k->Collect();
        } else if (auto* k = dynamic_cast<TssQRController*>(c)) {
            // A controller band owns its controller, so the scan of the band's own components
            // meets this very controller and has to pass over it.
            if (k == this || k->Master() != SelfCheck)
                continue;
            k->ParentReport = ParentReport;
            (k->PrintBefore ? FBefore : FAfter).push_back(k);
        } else if (auto* g = dynamic_cast<TssQRGroup*>(c)) {
            if (g->Destroying() || g->Master() != SelfCheck)
                continue;
            g->SetParentReport(ParentReport);
            FGroups.push_back(g);
        }
    }
}

// Must run before Execute, since it fills the lists that the loop walks. The notify clients are
// emptied here, so they have to register again after each Prepare.
void TssQRController::Prepare()
{
    Collect();
    FNotifyClients.clear();
    if (ParentReport && SsQuickrptDataSetOpen(FDataSet) && !ParentReport->AllDataSets.contains(FDataSet))
        ParentReport->AllDataSets.append(FDataSet);
    for (auto* k : FBefore)
        k->Prepare();
    for (auto* k : FAfter)
        k->Prepare();
    // Group expressions are prepared after the nested loops have added their open datasets to the
    // report's list, so a key may also refer to a field of a nested dataset.
    for (auto* g : FGroups) {
        g->PrepareExpression(ParentReport ? ParentReport->AllDataSets : QList<TDataSet*>());
        g->HasValue = false;
    }
}

// Registers the bands in the order the loop prints them: header, group headers from the outside
// in, loops before the detail, detail, loops after it, group footers from the inside out, footer.
void TssQRController::RegisterBands()
{
    if (!ParentReport)
        return;
    TssQuickRep* r = ParentReport;
    r->RegisterBand(Header);
    for (auto* g : FGroups)
        r->RegisterBand(g);
    auto registerLoop = [r](TssQRController* k) {
        // A loop that belongs to a band is registered through the band, so that a sub-detail can
        // add its own header and footer bands.
        if (auto* band = dynamic_cast<TssQRControllerBand*>(k->SelfCheck))
            band->RegisterBands();
        else
            k->RegisterBands();
        (void)r;
    };
    for (auto* k : FBefore)
        registerLoop(k);
    r->RegisterBand(Detail);
    for (auto* k : FAfter)
        registerLoop(k);
    for (auto it = FGroups.rbegin(); it != FGroups.rend(); ++it)
        r->RegisterBand((*it)->FooterBand());
    r->RegisterBand(Footer);
}

// Finds the outermost group whose key changed and marks it and all groups inside it as changed.
// With groups on country and city, a new country also restarts the city group, even when the city
// has the same name as before. Groups outside the break are marked unchanged. The result tells
// whether any group broke.
bool TssQRController::CheckGroups()
{
    for (std::size_t i = 0; i < FGroups.size(); ++i) {
        TssQRGroup* g = FGroups[i];
        const TssQREvResult v = g->EvaluateKey();
        if (!g->HasValue || SsQuickrptValueDiffers(v, g->LastValue())) {
            g->StoreValue(v);
            g->Changed = true;
            for (std::size_t j = i + 1; j < FGroups.size(); ++j) {
                // Inner groups take the key of the current record too; otherwise the next check
                // would compare against a value from before the break and report it a second time.
                FGroups[j]->StoreValue(FGroups[j]->EvaluateKey());
                FGroups[j]->Changed = true;
            }
            return true;
        }
        g->Changed = false;
    }
    return false;
}

// Skips a missing band, so callers can pass optional headers and footers as they are. MakeSpace
// comes before the printing, as it does for the detail band in Execute.
void TssQRController::PrintBandSafe(TssQRCustomBand* b)
{
    if (!b || !ParentReport)
        return;
    b->MakeSpace();
    ParentReport->PrintReportBand(b);
}

// Goes backwards, so that the innermost group is closed first and the footers mirror the headers.
void TssQRController::PrintGroupFooters(bool OnlyChanged)
{
    for (auto it = FGroups.rbegin(); it != FGroups.rend(); ++it)
        if (!OnlyChanged || (*it)->Changed)
            PrintBandSafe((*it)->FooterBand());
}

// Stands in for a loop without records: the header, one detail band and the footer still print,
// and nested loops run by their own rules. Group bands are left out.
void TssQRController::PrintEmptyBands()
{
    PrintBandSafe(Header);
    for (auto* k : FBefore)
        k->Execute();
    PrintBandSafe(Detail);
    for (auto* k : FAfter)
        k->Execute();
    PrintBandSafe(Footer);
}

// Runs the whole loop once; for a nested loop that means once per record of its master. Records
// come from the open dataset or, without one, from OnNeedData. A cancelled run returns at once and
// prints no closing footers.
void TssQRController::Execute()
{
    TssQuickRep* r = ParentReport;
    bool moreData = true;
    int count = 1;
    const bool open = SsQuickrptDataSetOpen(FDataSet);
    const bool isMaster = r && SelfCheck == r;
    auto cancelled = [r] { return r && r->QRPrinter() && r->QRPrinter()->Cancelled(); };
    if ((open || OnNeedData) && r) {
        if (open) {
            FDataSet->First();
            moreData = !FDataSet->Eof();
            // The record count serves only the progress display, which is limited to the report's
            // own dataset; other loops keep the 1.
            if (FDataSet == r->DataSet())
                count = r->RecordCount();
            if (!moreData && PrintIfEmpty)
                PrintEmptyBands();
        } else if (OnNeedData) {
            // The handler is called with moreData already true, so a handler that leaves it alone
            // gets a first record.
            OnNeedData(SelfCheck, moreData);
        }
        FDetailNumber = 0;
        // A nested loop starts afresh with every master record: the first
        // check gives every group its first value and marks it changed.
        for (auto* g : FGroups)
            g->HasValue = false;
        CheckGroups();
        if (moreData) {
            SsQuickrptProcessMessages();
            if (cancelled())
                return;
            PrintBandSafe(Header);
            // Only the report's own loop prints the column header here, after the report header,
            // and only while still on page 1.
            if (isMaster && r->PageNumber() == 1) {
                if (TssQRCustomBand* ch = r->Bands()->ColumnHeaderBand())
                    r->PrintReportBand(ch);
            }
            while (moreData) {
                SsQuickrptProcessMessages();
                if (cancelled())
                    return;
                ++FDetailNumber;
                // Changed still holds the result of the last CheckGroups, made before the loop or
                // at the end of the previous pass, so headers print only for groups that begin
                // with this record.
                for (auto* g : FGroups)
                    if (g->Changed)
                        PrintBandSafe(g);
                for (auto* k : FBefore)
                    k->Execute();
                if (Detail) {
                    Detail->MakeSpace();
                    for (auto* c : FNotifyClients)
                        c->BandNotify(this, 0);
                    r->PrintReportBand(Detail);
                }
                for (auto* k : FAfter)
                    k->Execute();
                if (open) {
                    FDataSet->Next();
                    moreData = !FDataSet->Eof();
                } else {
                    // From the second record on the default is to stop: the handler has to set
                    // moreData to true for each further record.
                    moreData = false;
                    if (OnNeedData)
                        OnNeedData(SelfCheck, moreData);
                }
                // The check runs on the new record, and its Changed flags are used twice: for the
                // footers of the closing groups here and for the headers at the top of the next
                // pass.
                if (CheckGroups()) {
                    // The footers see the last record of the closing group.
                    if (open)
                        FDataSet->Prior();
                    PrintGroupFooters(true);
                    if (open)
                        FDataSet->Next();
                }
                // The count > 0 test also guards the division. Record 50 of 200 gives 50 * 100 /
                // 200 = 25 percent.
                if (open && FDataSet == r->DataSet() && count > 0 && r->QRPrinter())
                    r->QRPrinter()->SetProgress(FDetailNumber * 100 / count);
            }
            // Closes the groups still open at the end. Groups marked changed by the last check
            // have just had their footers, so the flags are turned over and only the remaining
            // groups print theirs. Normally no key changes at the end, and all of them close here.
            for (auto* g : FGroups)
                g->Changed = !g->Changed;
            PrintGroupFooters(true);
            PrintBandSafe(Footer);
        }
    } else if (PrintIfEmpty) {
        PrintEmptyBands();
    }
}

// ---- TssQRControllerBand ----

TssQRControllerBand::TssQRControllerBand(TComponent* AOwner)
    : TssQRCustomBand(AOwner), FController(new TssQRController(this))
{
    // The band is both the identity of its loop and its detail band: children name the band as
    // master, and the loop prints the band once per record.
    FController->SelfCheck = this;
    FController->Detail = this;
}

TssQRControllerBand::~TssQRControllerBand() = default;

bool TssQRControllerBand::SetMaster(TComponent* Value)
{
    // Walks up through the masters as long as they are controller bands. Meeting this band again
    // would make a ring, in which Collect and Execute would call themselves without end.
    for (TComponent* m = Value; m;) {
        if (m == this)
            return false;
        auto* b = dynamic_cast<TssQRControllerBand*>(m);
        m = b ? b->Master() : nullptr;
    }
    if (!FController->SetMaster(Value))
        return false;
    // The print order depends on who is master of whom, so the band list is rebuilt before the
    // band values are worked out. A report being destroyed is left alone.
    if (FParentReport && !FParentReport->Destroying()) {
        FParentReport->RebuildBandList();
        FParentReport->SetBandValues();
    }
    return true;
}

void TssQRControllerBand::RegisterBands()
{
    if (FParentReport)
        FParentReport->RegisterBand(this);
}

void TssQRControllerBand::SetParent(TssQRControl* AParent)
{
    TssQRCustomBand::SetParent(AParent);
    if (FParentReport) {
        FController->ParentReport = FParentReport;
        // The report is only the default master; one that was set before the band got its parent
        // is kept.
        if (!FController->Master())
            SetMaster(FParentReport);
    }
}

// ---- TssQRSubDetail ----

TssQRSubDetail::TssQRSubDetail(TComponent* AOwner) : TssQRControllerBand(AOwner)
{
    FBandType = TssQRBandType::rbSubDetail;
}

TssQRSubDetail::~TssQRSubDetail() = default;

void TssQRSubDetail::SetHeaderBand(TssQRCustomBand* v)
{
    // The band is held twice, here and as the controller's Header, and both must change together:
    // registration uses this one, the loop prints the other.
    FHeaderBand = v;
    FController->Header = v;
    if (v)
        v->SetBandType(TssQRBandType::rbGroupHeader);
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->RebuildBandList();
}

void TssQRSubDetail::SetFooterBand(TssQRCustomBand* v)
{
    FFooterBand = v;
    FController->Footer = v;
    if (v)
        v->SetBandType(TssQRBandType::rbGroupFooter);
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->RebuildBandList();
}

void TssQRSubDetail::SetHasHeader(bool v)
{
    // A header can be created only once the band belongs to a report; before that, setting true
    // has no effect. Setting false destroys the band itself and does not merely unlink it.
    if (v && !FHeaderBand && FParentReport)
        SetHeaderBand(FParentReport->CreateBand(TssQRBandType::rbGroupHeader));
    else if (!v && FHeaderBand)
        delete FHeaderBand; // clears itself through BandRemoved
}

void TssQRSubDetail::SetHasFooter(bool v)
{
    if (v && !FFooterBand && FParentReport)
        SetFooterBand(FParentReport->CreateBand(TssQRBandType::rbGroupFooter));
    else if (!v && FFooterBand)
        delete FFooterBand;
}

void TssQRSubDetail::SetPrintBefore(bool v)
{
    if (FController->PrintBefore == v)
        return;
    // Collect uses this flag to sort the loop into the list run before or after its master's
    // detail band, so a change requires a new band list.
    FController->PrintBefore = v;
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->RebuildBandList();
}

void TssQRSubDetail::RegisterBands()
{
    if (!FParentReport)
        return;
    FParentReport->RegisterBand(FHeaderBand);
    FParentReport->RegisterBand(this);
    FParentReport->RegisterBand(FFooterBand);
}

// Called when a band goes away. It clears both copies of the pointer, so the loop does not print a
// deleted band. The two tests are separate, because one band could serve as header and footer.
void TssQRSubDetail::BandRemoved(TssQRCustomBand* b)
{
    if (b == FHeaderBand) {
        FHeaderBand = nullptr;
        FController->Header = nullptr;
    }
    if (b == FFooterBand) {
        FFooterBand = nullptr;
        FController->Footer = nullptr;
    }
}

// ---- TssQRGroup ----

TssQRGroup::TssQRGroup(TComponent* AOwner) : TssQRCustomBand(AOwner), FEvaluator(std::make_unique<TssQREvaluator>())
{
    // The group is itself a band, printed as the header when its key changes; the footer is a
    // separate, optional band.
    FBandType = TssQRBandType::rbGroupHeader;
}

TssQRGroup::~TssQRGroup() = default;

void TssQRGroup::SetFooterBand(TssQRCustomBand* v)
{
    FFooterBand = v;
    if (v)
        v->SetBandType(TssQRBandType::rbGroupFooter);
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->RebuildBandList();
}

bool TssQRGroup::SetMaster(TComponent* Value)
{
    // Unlike a loop, a group cannot have a plain TssQRController as master. Null is accepted, but
    // then no controller collects the group and it does not print.
    if (Value && !dynamic_cast<TssQRControllerBand*>(Value) && !dynamic_cast<TssQuickRep*>(Value))
        return false;
    FMaster = Value;
    if (FParentReport && !FParentReport->Destroying()) {
        FParentReport->RebuildBandList();
        FParentReport->SetBandValues();
    }
    return true;
}

void TssQRGroup::SetParent(TssQRControl* AParent)
{
    TssQRCustomBand::SetParent(AParent);
    if (FParentReport && !FMaster)
        SetMaster(FParentReport);
}

void TssQRGroup::PrepareExpression(const QList<TDataSet*>& DataSets)
{
    // The datasets are handed over before the expression is prepared, so that field names can be
    // looked up in them. With a KeyFunction the expression is not prepared, as EvaluateKey does
    // not use it.
    FEvaluator->DataSets = DataSets;
    if (!KeyFunction)
        FEvaluator->Prepare(Expression);
}

TssQREvResult TssQRGroup::EvaluateKey()
{
    if (KeyFunction)
        return KeyFunction();
    // A missing or unusable expression gives an error value. Since two errors count as equal, such
    // a group opens at the first record and then spans the whole loop.
    if (!FEvaluator->Prepared())
        return QREvError();
    return FEvaluator->Value();
}
