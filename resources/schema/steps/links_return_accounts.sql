-- Returns and discounts lower what their sale or purchase raised: a slip
-- stores their lines negative, and journal making turns their sign round
-- once more, so that the accounting product gets a positive amount. That
-- amount is right only on the sale's (or purchase's) accounts the other way
-- round: a sales return debits the sales and credits the receivable, a
-- purchase return debits the payable and credits the purchases. A return or
-- discount kind booked on the very accounts of a sale or purchase of its
-- slip kind therefore posted as one more sale or purchase; it takes the
-- accounts the other way round.
--
-- The lines of slips not yet passed to the accounting product took their
-- accounts from such a kind when they were entered: they are turned round
-- with it, before it. Lines already passed, and the reversing minus slips
-- of passed slips (which must cancel what went over), keep theirs.
UPDATE QB_URMEISAI M SET
    DC_REAL_CD = CC_REAL_CD, DC_ITEM_CD = CC_ITEM_CD, DC_ITEM_NM = CC_ITEM_NM, DC_SITM_CD = CC_SITM_CD,
    CC_REAL_CD = DC_REAL_CD, CC_ITEM_CD = DC_ITEM_CD, CC_ITEM_NM = DC_ITEM_NM, CC_SITM_CD = DC_SITM_CD
  WHERE M.TRADE_TYPE IN (110, 120, 210, 220)
    AND EXISTS (SELECT 1 FROM QB_URDENPYO D WHERE D.DENPYO_ID = M.DENPYO_ID AND D.KND_KW_CNV = 0
                AND D.KND_UPD_DEL NOT IN (3, 5) AND D.KND_DENPYO_INP IN (1, 2))
    AND EXISTS (SELECT 1 FROM QB_TRADKIND R WHERE R.TRADE_SEQ = M.TRADE_SEQ AND R.TRADE_TYPE = M.TRADE_TYPE
                AND R.KND_SEL_TRADE IN (1, 2) AND R.DC_REAL_CD = M.DC_REAL_CD AND R.CC_REAL_CD = M.CC_REAL_CD
                AND R.DC_REAL_CD <> R.CC_REAL_CD
                AND EXISTS (SELECT 1 FROM QB_TRADKIND S WHERE S.KND_SEL_TRADE = R.KND_SEL_TRADE
                            AND S.TRADE_TYPE IN (101, 102, 103, 201, 202, 203)
                            AND S.DC_REAL_CD = R.DC_REAL_CD AND S.CC_REAL_CD = R.CC_REAL_CD));
UPDATE QB_SIMEISAI M SET
    DC_REAL_CD = CC_REAL_CD, DC_ITEM_CD = CC_ITEM_CD, DC_ITEM_NM = CC_ITEM_NM, DC_SITM_CD = CC_SITM_CD,
    CC_REAL_CD = DC_REAL_CD, CC_ITEM_CD = DC_ITEM_CD, CC_ITEM_NM = DC_ITEM_NM, CC_SITM_CD = DC_SITM_CD
  WHERE M.TRADE_TYPE IN (510, 520, 610, 620)
    AND EXISTS (SELECT 1 FROM QB_SIDENPYO D WHERE D.DENPYO_ID = M.DENPYO_ID AND D.KND_KW_CNV = 0
                AND D.KND_UPD_DEL NOT IN (3, 5) AND D.KND_DENPYO_INP IN (5, 6))
    AND EXISTS (SELECT 1 FROM QB_TRADKIND R WHERE R.TRADE_SEQ = M.TRADE_SEQ AND R.TRADE_TYPE = M.TRADE_TYPE
                AND R.KND_SEL_TRADE IN (5, 6) AND R.DC_REAL_CD = M.DC_REAL_CD AND R.CC_REAL_CD = M.CC_REAL_CD
                AND R.DC_REAL_CD <> R.CC_REAL_CD
                AND EXISTS (SELECT 1 FROM QB_TRADKIND S WHERE S.KND_SEL_TRADE = R.KND_SEL_TRADE
                            AND S.TRADE_TYPE IN (501, 502, 503, 601, 602, 603)
                            AND S.DC_REAL_CD = R.DC_REAL_CD AND S.CC_REAL_CD = R.CC_REAL_CD));
UPDATE QB_TRADKIND R SET
    DC_REAL_CD = CC_REAL_CD, DC_SITM_CD = CC_SITM_CD, CC_REAL_CD = DC_REAL_CD, CC_SITM_CD = DC_SITM_CD
  WHERE ((R.TRADE_TYPE IN (110, 120, 210, 220) AND R.KND_SEL_TRADE IN (1, 2))
         OR (R.TRADE_TYPE IN (510, 520, 610, 620) AND R.KND_SEL_TRADE IN (5, 6)))
    AND R.DC_REAL_CD <> R.CC_REAL_CD
    AND EXISTS (SELECT 1 FROM QB_TRADKIND S WHERE S.KND_SEL_TRADE = R.KND_SEL_TRADE
                AND S.TRADE_TYPE IN (101, 102, 103, 201, 202, 203, 501, 502, 503, 601, 602, 603)
                AND S.DC_REAL_CD = R.DC_REAL_CD AND S.CC_REAL_CD = R.CC_REAL_CD);
-- On the partner's ledger such a line stands on the other side from its
-- sale or purchase: a kind of returns or discounts booked on accounts
-- credits the customer (2) or debits the supplier (1). The standard kinds
-- were made with the side of their sale or purchase.
UPDATE QB_TRADKIND SET KND_DC = 2
  WHERE TRADE_TYPE IN (110, 120, 210, 220) AND KND_SEL_TRADE IN (1, 2) AND KND_DC <> 2
    AND (DC_REAL_CD <> 0 OR CC_REAL_CD <> 0);
UPDATE QB_TRADKIND SET KND_DC = 1
  WHERE TRADE_TYPE IN (510, 520, 610, 620) AND KND_SEL_TRADE IN (5, 6) AND KND_DC <> 1
    AND (DC_REAL_CD <> 0 OR CC_REAL_CD <> 0);
