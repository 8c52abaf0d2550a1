/*
 * Prints a one-page table of the password and lock-out rules, with a mark for each rule and its
 * figures beside it. The constructor lays out all fixed captions, frames and rules and leaves the
 * mark, detail and memo controls empty. Execute sets the headings and starts the run, and
 * qrpBaseBeforePrint then fills the empty controls from the policy in force at that moment. The
 * two sides are tied together by position only: the label lists built in the constructor and the
 * value arrays in the print handler must keep the same order.
 */
#include "admin/QBPRSecPol.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

QString PrSecPolMark(bool On)
{
    return On ? QStringLiteral("○") : QStringLiteral("×");
}

} // namespace

TFMQBPRSecPol::TFMQBPRSecPol(TComponent* AOwner) : TFMQBPR_033(AOwner)
{
    SetName(QStringLiteral("FMQBPRSecPol"));
    TssQuickRep* q = qrpBase;
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    // No data set feeds this report, so it has to be allowed to print without any records.
    qrpBase->SetPrintIfEmpty(true);
    // The grey bars first: the section captions print over them.
    qshpB1 = MakeShape(q, QStringLiteral("qshpB1"), TssQRShapeType::qrsRectangle, 65, 188, 865, 32);
    qshpB2 = MakeShape(q, QStringLiteral("qshpB2"), TssQRShapeType::qrsRectangle, 65, 488, 865, 32);
    for (TssQRShape* s : {qshpB1, qshpB2}) {
        s->Brush().SetStyle(TBrushStyle::bsSolid);
        s->Brush().SetColor(clSilver);
    }
    // The upright box around the mark column: it spans 656 to 705, and the marks sit inside it
    // from 673 to 690.
    MakeShape(q, QStringLiteral("ssQRShape10"), TssQRShapeType::qrsRectangle, 656, 150, 49, 491);
    // One table row. Left does double duty: 80 is a normal row, and anything larger makes it an
    // indented row that gets joined to the one above.
    struct Row {
        const char* Name;
        const char16_t* Caption;
        int Left, Top, Height;
    };
    // Within each section a row's Height equals the distance to the next Top, for example 228 + 52
    // = 280, so the frames meet without a gap. Moving one row means adjusting its neighbours and
    // also the detail positions further down, which repeat these tops.
    const Row rows[] = {
        {"qlbl1_1", u"(1) 指定した文字種類を含むパスワードのみ許可する", 80, 228, 52},
        {"qlbl1_2", u"(2) 最低文字数を設定する", 80, 280, 33},
        {"qlbl1_3", u"(3) パスワードの定期的な変更を強制する(有効期限を設定する)", 80, 313, 27},
        {"qlbl1_4", u"ログイン時にパスワードの期限切れを事前通知する", 112, 340, 28},
        {"qlbl1_5", u"(4) 過去に利用したパスワードの再利用を制限する", 80, 368, 32},
        {"qlbl1_6", u"一定期間パスワードの再変更を禁止する", 112, 400, 32},
        {"qlbl1_7", u"(5) 新規登録したユーザの初回ログイン時に、パスワードの変更を強制する", 80, 432, 32},
        {"qlbl1_8", u"(6) ログイン画面において、登録済みのユーザを参考表示することを許可する", 80, 464, 24},
        {"qlbl2_1", u"(1) ロックアウト機能を有効にする", 80, 528, 60},
        {"qlbl2_2", u"一定時間経過後にロックアウトを解除する", 112, 588, 28},
        {"qlbl2_3", u"(2) 一定時間経過後にログインに失敗した回数をクリアする", 80, 616, 28},
    };
    MakeLabel(q, QStringLiteral("qlbl1"), QStringLiteral("１．パスワードの設定"), 80, 196, 400, 17, 12, L);
    MakeLabel(q, QStringLiteral("qlbl20"), QStringLiteral("２．ロックアウトの設定"), 80, 496, 400, 17, 12, L);
    std::vector<TssQRLabel*> captions;
    // Name + 4 skips the "qlbl" prefix, so "qlbl1_1" yields the frame "qshp1_1" and the mark label
    // "qlblValue1_1". The frame starts 6 pixels above the caption. MarkLabels grows in row order,
    // which the print handler relies on.
    for (const Row& r : rows) {
        MakeShape(q, QStringLiteral("qshp") + QString::fromLatin1(r.Name + 4), TssQRShapeType::qrsRectangle, 65,
                  r.Top - 6, 865, r.Height);
        captions.push_back(
            MakeLabel(q, QString::fromLatin1(r.Name), QString::fromUtf16(r.Caption), r.Left, r.Top, 570, 17, 12, L));
        MarkLabels.push_back(MakeLabel(q, QStringLiteral("qlblValue") + QString::fromLatin1(r.Name + 4), QString(), 673,
                                       r.Top, 17, 17, 12, C));
    }
    // An indented row belongs to the row above it: a short rule runs down
    // from under the upper caption and across to the indented one.
    for (std::size_t i = 1; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        if (r.Left <= 80)
            continue;
        const QString tail = QString::fromLatin1(r.Name + 4);
        // Pixels at 96 per inch of a caption as it was laid out.
        const auto px = [](TssQRPrintable* P, int Index) {
            // Sizes are held in tenths of a millimetre, 254 to the inch, so 254 units become 96
            // pixels. Index 2 is used as the top and index 0 as the height.
            return int(std::lround(P->Size()->WriteValues()[Index] * 96.0 / 254.0));
        };
        const int x = 96;
        // The upright rule runs from the bottom of the upper caption to the middle of the indented
        // one. For row 1_4, if both captions keep the height of 17, that is 313 + 17 = 330 down to
        // 340 + 8 = 348. The level rule then goes from 96 to 110, 2 pixels short of the caption.
        const int from = px(captions[i - 1], 2) + px(captions[i - 1], 0);
        const int mid = px(captions[i], 2) + px(captions[i], 0) / 2;
        MakeShape(q, QStringLiteral("qshpJoinV") + tail, TssQRShapeType::qrsVertLine, x, from, 1, mid - from);
        MakeShape(q, QStringLiteral("qshpJoinH") + tail, TssQRShapeType::qrsHorLine, x, mid, r.Left - 2 - x, 1);
    }
    // These rows carry a single figure. The names, the tops and the details array of the print
    // handler are parallel lists of seven, so an added row needs an entry in each.
    const char* details[] = {"1_2", "1_3", "1_4", "1_5", "1_6", "2_2", "2_3"};
    const int detailTop[] = {280, 313, 340, 368, 400, 588, 616};
    for (int i = 0; i < 7; ++i)
        DetailLabels.push_back(MakeLabel(q, QStringLiteral("qlblOtln") + QString::fromLatin1(details[i]), QString(),
                                         712, detailTop[i], 200, 17, 12, L));
    // Two rows need more than one line of text beside their mark, so they get a memo instead of a
    // label. Its fixed width of 215 from 712 ends at 927, just inside the frame edge at 930.
    auto memo = [this, q](const QString& Name, int Top, int Height, int Size) {
        auto* m = new TssQRMemo(this);
        m->SetName(Name);
        m->SetParent(q);
        TFont f;
        f.Name = QStringLiteral("ＭＳ 明朝");
        f.SetSize(Size);
        m->SetFont(f);
        m->SetAutoSize(false);
        m->SetTransparent(true);
        PlaceAt96(m, 712, Top, 215, Height);
        return m;
    };
    qmemOtln1_1 = memo(QStringLiteral("qmemOtln1_1"), 226, 48, 11);
    qmem2_1 = memo(QStringLiteral("qmem2_1"), 526, 52, 10);
    MakeShape(q, QStringLiteral("qshpHanrei"), TssQRShapeType::qrsRectangle, 576, 652, 337, 57);
    MakeLabel(q, QStringLiteral("qlblHanrei1"), QStringLiteral("【凡例】○：セキュリティポリシーを設定している"), 586,
              662, 320, 13, 9, L);
    MakeLabel(q, QStringLiteral("qlblHanrei2"), QStringLiteral("　　　　×：セキュリティポリシーを設定していない"), 586,
              684, 320, 13, 9, L);
}

TFMQBPRSecPol::~TFMQBPRSecPol()
{
    DoDestroy();
}

// Answers 3 when either PrintReport returns false or the cancel handler has set wkRet during the
// run, otherwise 13. wkRet is reset first, so an earlier cancelled run has no influence.
Word TFMQBPRSecPol::Execute()
{
    DoCreate();
    wkRet = 0;
    InitSecPolList();
    if (!PrintReport())
        wkRet = 3;
    return wkRet == 3 ? Word(3) : Word(13);
}

void TFMQBPRSecPol::InitSecPolList()
{
    const QString title = QStringLiteral("セキュリティポリシー一覧表");
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    SetCaption(title);
    qlaDate->SetCaption(FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), GetPcDate()));
    QString time = FormatWareki(QStringLiteral("\"(\"hh\":\"nn\")\""), GetPcTime());
    // Replaces a leading zero of the hour with a space, keeping the width: "(09:05)" becomes "(
    // 9:05)" while "(13:05)" stays. Index 1 is the first character after the bracket, hence the
    // length test.
    if (time.size() > 1 && time[1] == QLatin1Char('0'))
        time[1] = QLatin1Char(' ');
    qlblTime->SetCaption(time);
}

void TFMQBPRSecPol::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_033::qrpBaseBeforePrint(Sender, PrintReport);
    TCICManager* mgr = TSingleton::GetCICManager();
    // Stands in when there is no manager or no policy, so the code below can read p without
    // further null tests. It must live as long as p is used.
    TCICSecurityPolicy empty;
    const TCICSecurityPolicy* p = mgr && mgr->SecurityPol() ? mgr->SecurityPol() : &empty;
    const int inpUser = DMInternalControl ? DMInternalControl->KND_INP_USER_NM() : 0;
    // Same order as MarkLabels. The eighth mark, for showing registered users at login, does not
    // come from the policy: it is set only when the internal control value is 2, and a missing
    // DMInternalControl counts as 0.
    const bool marks[11] = {p->IsPwKindRestriction,      p->IsPwMinlengthRestriction, p->IsPwRegularChange,
                            p->IsPwRegularChangeNotify,  p->IsPwNotReuse,             p->IsPwNotChange,
                            p->IsPwFirstChange,          inpUser == 2,                p->IsLockoutExec,
                            p->IsLockoutAutoRelease,     p->IsLockoutStartCntAutoClear};
    for (int i = 0; i < 11; ++i)
        MarkLabels[i]->SetCaption(PrSecPolMark(marks[i]));
    struct Detail {
        bool On;
        const char16_t* Format;
        int Value;
    };
    // Same order as DetailLabels. Each figure depends on its own switch alone; a minimum length of
    // 8 prints "8文字以上", and a rule that is off prints an empty text, which also clears any earlier
    // figure.
    const Detail details[7] = {
        {p->IsPwMinlengthRestriction, u"%1文字以上", p->PwMinlength},
        {p->IsPwRegularChange, u"%1日ごと", p->PwRegularChangeDay},
        {p->IsPwRegularChangeNotify, u"%1日前", p->PwRegularChangeNotifiDay},
        {p->IsPwNotReuse, u"過去%1回分", p->PwNotReuseCnt},
        {p->IsPwNotChange, u"%1日間", p->PwNotChangeDay},
        {p->IsLockoutAutoRelease, u"%1分後", p->LockoutAutoReleaseMinute},
        {p->IsLockoutStartCntAutoClear, u"%1分後", p->LockoutStartCntAutoClearMinute},
    };
    for (int i = 0; i < 7; ++i)
        DetailLabels[i]->SetCaption(details[i].On ? QString::fromUtf16(details[i].Format).arg(details[i].Value)
                                                  : QString());
    // The required kinds, two to a line, each followed by "、" but the last.
    QStringList kinds;
    if (p->IsPwKindRestriction) {
        const std::pair<CicPwKind, const char16_t*> all[4] = {{pkAlphabetCap, u"英字(大文字)"},
                                                              {pkAlphabetSmall, u"英字(小文字)"},
                                                              {pkNumeral, u"数字(0～9)"},
                                                              {pkSymbol, u"記号"}};
        // Counts the kinds accepted so far, not the position in the table, so a skipped kind
        // leaves no gap. All four give two lines of two; capitals and symbols alone share one
        // line.
        int n = 0;
        for (const auto& k : all) {
            if (!p->PwKinds.Contains(k.first))
                continue;
            const QString t = QString::fromUtf16(k.second) + QStringLiteral("、");
            // An even count opens a new line and an odd one extends the last, so last() is reached
            // only when a line exists.
            if (n % 2 == 0)
                kinds << t;
            else
                kinds.last() += t;
            ++n;
        }
        if (!kinds.isEmpty())
            kinds.last().chop(1);
    }
    // Both memos are emptied before filling, otherwise a repeated run would add its lines to the
    // old ones.
    qmemOtln1_1->Lines()->Clear();
    if (kinds.isEmpty())
        qmemOtln1_1->Lines()->Add(QString());
    for (const QString& k : kinds)
        qmemOtln1_1->Lines()->Add(k);
    qmem2_1->Lines()->Clear();
    // With a limit of 5 the first line reads "連続して5回ログインに失敗した" and the second completes the
    // sentence. With lock-out off the memo holds one blank line.
    if (p->IsLockoutExec) {
        qmem2_1->Lines()->Add(QStringLiteral("連続して%1回ログインに失敗した").arg(p->LockoutStartCnt));
        qmem2_1->Lines()->Add(QStringLiteral("ユーザＩＤをロックアウトする"));
    } else {
        qmem2_1->Lines()->Add(QString());
    }
}

void TFMQBPRSecPol::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_033::qrpBaseCancelPrint(Sender);
    // Recorded here so that Execute answers 3 whatever PrintReport returns.
    wkRet = 3;
}
