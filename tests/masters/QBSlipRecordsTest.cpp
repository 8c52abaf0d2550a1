/*
 * Checks the slip records, fixed blocks of plain fields that also hold pointers to nested lists,
 * and the functions that add, read, copy and free them. A slip holds a list of lines and a list of
 * bills, and each line holds a list of warehouse lines. Reading a record out of a list copies its
 * plain fields but shares its nested lists, so many checks compare list pointers as well as
 * values. List copies and the owner classes duplicate the nested lists too, and whatever is built
 * here is freed through the matching list function or by its owner.
 */
#include "masters/QBSlipRecords.h"

#include "shell/TObj_List.h"

#include <gtest/gtest.h>

namespace {

TSokoMeisai_Rec RecTestSoko(int Code, int Qty)
{
    // Value initialisation zeroes the whole record, so a field not set below reads as its empty
    // value.
    TSokoMeisai_Rec s{};
    s.FRI_SOKO_CD = Code;
    s.TRD_SU = Currency(Qty);
    QBSetFixed(s.FRI_SOKO_NM, QStringLiteral("倉庫%1").arg(Code));
    return s;
}

// A slip list of Slips slips with Lines lines each; line j of slip i has
// warehouse lines j + 1 (codes 1..), quantity 10 * i + j.
TObj_List* RecTestMakeSlips(int Slips, int Lines)
{
    TObj_List* list = NewSlipList();
    for (int i = 0; i < Slips; ++i) {
        TSlip_Rec s{};
        QBSetFixed(s.DENPYO_ID, QStringLiteral("ID%1").arg(i));
        s.KND_DENPYO_INP = 2;
        // The add must come before the lines: it puts the pointers of the new entry's nested lists
        // into s, which were null until then, and the loops below fill the slip through them.
        SlipList_Add(list, s);
        for (int j = 0; j < Lines; ++j) {
            TMeisai_Rec m{};
            m.MEISAI_NO = j + 1;
            m.TRD_SU = Currency(10 * i + j);
            MeisaiList_Add(s.Meisai_List, m);
            for (int k = 0; k <= j; ++k)
                m.Soko_List->Add(RecTestSoko(k + 1, 10 * i + j));
        }
        TTegata_Rec t{};
        // The sequence number carries the slip index, 100 for slip 0 and 101 for slip 1, so a
        // copied bill can be traced to its slip.
        t.DRFT_SEQ = 100 + i;
        QBSetFixed(t.DRFT_NO, QStringLiteral("B%1").arg(i));
        s.Tegata_List->Add(t);
    }
    return list;
}

} // namespace

TEST(QBSlipRecords, RecordsAreFixedBlocksAndTextsAreCut)
{
    TSlip_Rec s{};
    // One character more than the field holds: the array has 33 units, the last one kept for the
    // terminator, so 32 characters stay.
    const QString name33 = QString(33, QChar(u'あ'));
    QBSetFixed(s.CSTM_NM, name33);
    EXPECT_EQ(QBFixedText(s.CSTM_NM), name33.left(32));
    EXPECT_EQ(sizeof(s.CSTM_NM) / sizeof(char16_t), 33u);
    TSokoMeisai_Rec k{};
    // The length passed is the number of characters kept, without the terminator: 30 go in, 24
    // come out.
    StrToFixed(k.WK_SOKO_NM, 24, QString(30, QChar(u'x')));
    EXPECT_EQ(QBFixedText(k.WK_SOKO_NM).size(), 24);
    // A zero-filled record is the empty value of every field.
    TMeisai_Rec m{};
    EXPECT_EQ(m.TRD_SU, Currency());
    EXPECT_EQ(m.Soko_List, nullptr);
    EXPECT_EQ(QBFixedText(m.GOODS_CD), QString());
}

TEST(QBSlipRecords, StorageScalingOfQuantitiesRatesAndBillDates)
{
    // Quantities are stored as whole numbers in ten-thousandths, so 25000 is 2.5 and all four
    // decimals of a Currency survive.
    EXPECT_EQ(SlipQtyFromColumn(25000), Currency(2.5));
    EXPECT_EQ(SlipQtyToColumn(Currency(-1.2345)), -12345);
    EXPECT_EQ(SlipRateFromColumn(1000), Currency(10));
    EXPECT_EQ(SlipRateToColumn(Currency(10)), 1000);
    // Rates are stored in hundredths. 8.125 becomes 812.5 and rounds away from zero to 813;
    // rounding to even would give 812. The negative case must mirror it.
    EXPECT_EQ(SlipRateToColumn(Currency(8.125)), 813);
    EXPECT_EQ(SlipRateToColumn(Currency(-8.125)), -813);
    // The all-nines date is read as 0, no date. The match is exact, as the value one below it
    // passes through unchanged.
    EXPECT_EQ(SlipDrftYmdFromColumn(99999999), 0);
    EXPECT_EQ(SlipDrftYmdFromColumn(99999998), 99999998);
    EXPECT_EQ(SlipDrftYmdFromColumn(20240531), 20240531);
}

TEST(QBSlipRecords, SlipMenusGiveTheirSlipKinds)
{
    // Different menus may share a kind, as both Recv menus give 4, so a kind cannot be turned back
    // into its menu. SMenu_Else gives 0.
    const struct {
        TSlip_Menu Menu;
        int Kind;
    } cases[] = {{SMenu_GenUri, 1},   {SMenu_KakeUri, 2},   {SMenu_1111Recv, 4}, {SMenu_1124Recv, 4},
                 {SMenu_GenSiire, 5}, {SMenu_KakeSiire, 6}, {SMenu_2144Pay, 8},  {SMenu_Else, 0},
                 {SMenu_SyukoMo, 11}, {SMenu_Syuko, 12},    {SMenu_Nyuko, 13},   {SMenu_NyukoMo, 14},
                 {SMenu_FuriUke, 15}, {SMenu_FuriFuri, 16}, {SMenu_Furi, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(SlipMenuToDenpyoKind(c.Menu), c.Kind) << int(c.Menu);
    // Pins the ordinal, so inserting an enumerator ahead of SMenu_Furi fails here.
    EXPECT_EQ(int(SMenu_Furi), 21);
    EXPECT_TRUE(IsURDenpyoKind(4));
    EXPECT_FALSE(IsURDenpyoKind(5));
    EXPECT_TRUE(IsSIDenpyoKind(8));
    EXPECT_TRUE(IsNSDenpyoKind(17));
}

TEST(QBSlipRecords, ErrorTypesIsASetByOrdinal)
{
    TErrorTypes e;
    EXPECT_TRUE(e.Empty());
    e << ERR_001 << ERR_203;
    EXPECT_TRUE(e.Contains(ERR_203));
    EXPECT_FALSE(e.Contains(ERR_002));
    // The bit is the enumerator's position and not the number in its name: ERR_001 is bit 0 and
    // ERR_203 bit 24. Reordering the enumeration would change what Bits returns.
    EXPECT_EQ(e.Bits(), (1u << 0) | (1u << 24));
    e >> ERR_001;
    EXPECT_EQ(e, TErrorTypes(ERR_203));
    // Plus is the union and times the intersection: {050, 051} * {051} leaves {051}.
    EXPECT_EQ((TErrorTypes(ERR_050) + TErrorTypes(ERR_051)) * TErrorTypes(ERR_051), TErrorTypes(ERR_051));
}

TEST(QBSlipRecords, SlipListCopyIsDeep)
{
    TObj_List* src = RecTestMakeSlips(2, 3);
    TObj_List* dst = NewSlipList();
    // Source first, target second; the target list has to exist already.
    SlipList_Copy(src, dst);
    ASSERT_EQ(dst->Count(), 2);

    TSlip_Rec c = SlipList_Get(dst, 1);
    TSlip_Rec s = SlipList_Get(src, 1);
    EXPECT_NE(c.Meisai_List, s.Meisai_List);
    EXPECT_NE(c.Tegata_List, s.Tegata_List);
    ASSERT_EQ(c.Meisai_List->Count(), 3);
    EXPECT_EQ(QBFixedText(c.DENPYO_ID), QStringLiteral("ID1"));
    EXPECT_EQ(c.Tegata_List->Item<TTegata_Rec>(0).DRFT_SEQ, 101);

    // A warehouse quantity changed in the copy leaves the source alone.
    TMeisai_Rec cm = MeisaiList_Get(c.Meisai_List, 2);
    TMeisai_Rec sm = MeisaiList_Get(s.Meisai_List, 2);
    EXPECT_NE(cm.Soko_List, sm.Soko_List);
    ASSERT_EQ(cm.Soko_List->Count(), 3);
    TSokoMeisai_Rec k = cm.Soko_List->Item<TSokoMeisai_Rec>(1);
    k.TRD_SU = Currency(999);
    // Item hands out a copy of the entry, so the changed quantity reaches the list only through
    // Update.
    cm.Soko_List->Update(1, k);
    cm.Soko_List->Delete(0);
    c.Tegata_List->Clear();
    EXPECT_EQ(sm.Soko_List->Count(), 3);
    EXPECT_EQ(sm.Soko_List->Item<TSokoMeisai_Rec>(1).TRD_SU, Currency(12));
    EXPECT_EQ(s.Tegata_List->Count(), 1);

    // Freeing the source leaves the copy whole.
    SlipList_Free(src);
    EXPECT_EQ(MeisaiList_Get(c.Meisai_List, 0).Soko_List->Count(), 1);
    SlipList_Free(dst);
}

TEST(QBSlipRecords, GetSharesNestedListsButNotPlainFields)
{
    TObj_List* lines = NewMeisaiList();
    TMeisai_Rec m{};
    m.MEISAI_NO = 1;
    m.TRD_SU = Currency(5);
    MeisaiList_Add(lines, m);
    ASSERT_NE(m.Soko_List, nullptr); // the caller's record refers to the stored list

    TMeisai_Rec got = MeisaiList_Get(lines, 0);
    got.TRD_SU = Currency(7);
    // Needs no update afterwards: got, m and the stored entry all point to the same warehouse
    // list.
    got.Soko_List->Add(RecTestSoko(3, 7));
    const TMeisai_Rec stored = MeisaiList_Get(lines, 0);
    EXPECT_EQ(stored.TRD_SU, Currency(5)); // not written back
    EXPECT_EQ(stored.Soko_List->Count(), 1); // the warehouse line is there at once

    // Writes the plain fields back, so the stored quantity goes from 5 to 7.
    MeisaiList_Update(lines, 0, got);
    EXPECT_EQ(MeisaiList_Get(lines, 0).TRD_SU, Currency(7));

    // A record without a warehouse list keeps the stored one on update.
    TMeisai_Rec fresh{};
    fresh.MEISAI_NO = 1;
    MeisaiList_Update(lines, 0, fresh);
    ASSERT_NE(MeisaiList_Get(lines, 0).Soko_List, nullptr);
    EXPECT_EQ(MeisaiList_Get(lines, 0).Soko_List->Count(), 1);
    MeisaiList_Free(lines);
}

TEST(QBSlipRecords, AddAndInsertGiveFreshWarehouseLists)
{
    TObj_List* lines = NewMeisaiList();
    TMeisai_Rec a{};
    MeisaiList_Add(lines, a);
    a.Soko_List->Add(RecTestSoko(1, 1));
    // Adding the same record again gives the new entry its own empty list.
    TMeisai_Rec b = a;
    // b comes in with a's list pointer. Insert replaces it by a new list instead of taking it
    // over, otherwise two entries would own one list. The new entry is at 0 and the earlier one
    // moves to 1.
    MeisaiList_Insert(lines, 0, b);
    EXPECT_NE(b.Soko_List, a.Soko_List);
    EXPECT_EQ(MeisaiList_Get(lines, 0).Soko_List->Count(), 0);
    EXPECT_EQ(MeisaiList_Get(lines, 1).Soko_List->Count(), 1);
    // A bad index leaves the list as it was.
    TMeisai_Rec c{};
    EXPECT_ANY_THROW(MeisaiList_Insert(lines, 5, c));
    EXPECT_EQ(lines->Count(), 2);
    // The failed insert must not have given the caller's record a list that no entry owns.
    EXPECT_EQ(c.Soko_List, nullptr);
    // Lists of another record size are refused.
    TObj_List* soko = NewSokoList();
    EXPECT_THROW(MeisaiList_Add(soko, TMeisai_Rec{}), EObj_ListError);
    delete soko;
    MeisaiList_Free(lines);
}

TEST(QBSlipRecords, DeletingTheMiddleLineKeepsTheOthersWhole)
{
    TObj_List* slips = RecTestMakeSlips(1, 3);
    TSlip_Rec s = SlipList_Get(slips, 0);
    // The lines hold 1, 2 and 3 warehouse lines, so the counts 1 and 3 checked below show that the
    // middle line took its own list with it and not a neighbour's.
    MeisaiList_Delete(s.Meisai_List, 1);
    ASSERT_EQ(s.Meisai_List->Count(), 2);
    const TMeisai_Rec first = MeisaiList_Get(s.Meisai_List, 0);
    const TMeisai_Rec last = MeisaiList_Get(s.Meisai_List, 1);
    EXPECT_EQ(first.MEISAI_NO, 1);
    EXPECT_EQ(last.MEISAI_NO, 3);
    ASSERT_EQ(first.Soko_List->Count(), 1);
    ASSERT_EQ(last.Soko_List->Count(), 3);
    EXPECT_EQ(last.Soko_List->Item<TSokoMeisai_Rec>(2).FRI_SOKO_CD, 3);
    SlipList_Delete(slips, 0);
    EXPECT_EQ(slips->Count(), 0);
    SlipList_Free(slips);
}

TEST(QBSlipRecords, RecordCopyKeepsTheTargetsListsAndInitKeepsReferences)
{
    TObj_List* slips = RecTestMakeSlips(2, 2);
    TSlip_Rec a = SlipList_Get(slips, 0);
    TSlip_Rec b = SlipList_Get(slips, 1);
    TObj_List* bLines = b.Meisai_List;
    // Copies from a to b. The contents of b's lists are replaced while the list objects stay,
    // because the stored slip 1 still points to them.
    SlipRec_Copy(a, b);
    EXPECT_EQ(b.Meisai_List, bLines);
    EXPECT_EQ(QBFixedText(b.DENPYO_ID), QStringLiteral("ID0"));
    EXPECT_EQ(MeisaiList_Get(b.Meisai_List, 1).TRD_SU, Currency(1));
    EXPECT_NE(MeisaiList_Get(b.Meisai_List, 1).Soko_List, MeisaiList_Get(a.Meisai_List, 1).Soko_List);
    EXPECT_EQ(b.Tegata_List->Item<TTegata_Rec>(0).DRFT_SEQ, 100);
    // b is a local record, so its copied plain fields reach the list only here; the nested lists
    // were already changed in place.
    SlipList_Update(slips, 1, b);

    // Copying a record onto itself, or onto a copy sharing its lists, loses
    // nothing.
    SlipRec_Copy(a, a);
    // The plain assignment shares a's lists. A copy that emptied the target before reading the
    // source would lose the lines here.
    TSlip_Rec shallow = a;
    SlipRec_Copy(a, shallow);
    EXPECT_EQ(a.Meisai_List->Count(), 2);
    EXPECT_EQ(a.Tegata_List->Count(), 1);

    // Clears the plain fields but keeps the list pointers and what they point to, so the record
    // can be refilled without losing its lists.
    SlipRec_Init(a);
    EXPECT_EQ(a.KND_DENPYO_INP, 0);
    EXPECT_EQ(QBFixedText(a.DENPYO_ID), QString());
    EXPECT_NE(a.Meisai_List, nullptr);
    EXPECT_EQ(a.Meisai_List->Count(), 2);
    TMeisai_Rec m = MeisaiList_Get(a.Meisai_List, 0);
    TObj_List* keep = m.Soko_List;
    MeisaiRec_Init(m);
    EXPECT_EQ(m.Soko_List, keep);
    EXPECT_EQ(m.MEISAI_NO, 0);
    SlipList_Free(slips);
}

TEST(QBSlipRecords, OwnersCopyDeeplyAndNeverShareLines)
{
    TSlipRecOwner a;
    a->KND_DENPYO_INP = 6;
    TMeisai_Rec m{};
    m.MEISAI_NO = 1;
    // An owner has its nested lists from construction on, so lines can be added at once.
    MeisaiList_Add(a->Meisai_List, m);
    m.Soko_List->Add(RecTestSoko(2, 4));

    TSlipRecOwner b(a);
    EXPECT_EQ(b->KND_DENPYO_INP, 6);
    EXPECT_NE(b->Meisai_List, a->Meisai_List);
    TMeisai_Rec bm = MeisaiList_Get(b->Meisai_List, 0);
    EXPECT_NE(bm.Soko_List, m.Soko_List);
    bm.Soko_List->Clear();
    EXPECT_EQ(m.Soko_List->Count(), 1);
    {
        TSlipRecOwner c;
        // Assignment copies the lines into c's own lists, which is why clearing them must leave a
        // with its line.
        c = a;
        MeisaiList_Clear(c->Meisai_List);
    } // c's lists are gone, a's stay
    EXPECT_EQ(a->Meisai_List->Count(), 1);

    // A plain record copied in (sharing lists with a list entry) becomes an
    // independent working slip.
    TObj_List* slips = RecTestMakeSlips(1, 2);
    // The record returned by Get still shares its lists with the entry. The owner copies them
    // while it is constructed, so the list can be freed right after.
    TSlipRecOwner w(SlipList_Get(slips, 0));
    SlipList_Free(slips);
    ASSERT_EQ(w->Meisai_List->Count(), 2);
    EXPECT_EQ(MeisaiList_Get(w->Meisai_List, 1).Soko_List->Count(), 2);

    // The owner of a single line follows the same rule: it gets its own copy of the warehouse
    // list, here with one entry.
    TMeisaiRecOwner lo(MeisaiList_Get(a->Meisai_List, 0));
    EXPECT_NE(lo->Soko_List, m.Soko_List);
    EXPECT_EQ(lo->Soko_List->Count(), 1);
}
