-- Counting the payments made against the payment plans used to take the
-- counted amounts off the plans' totals and off the supplier's payment
-- rows. Both now stay what slip posting wrote, and what a plan gave up to
-- payments shows only in its ways of paying and in its payment lines (the
-- reversing lines of payment slips). A company that counted payments
-- before gets the amounts back: every plan the sum of its payment lines,
-- and the payment rows of a supplier the sum of all its payment lines. Which
-- payment row an amount was taken from was not kept; it goes back onto the
-- supplier's latest payment row, so the sums up to that date are the posted
-- ones again.
UPDATE QB_AGEAMNT A SET TRD_GAK = A.TRD_GAK - (SELECT COALESCE(SUM(L.YOTEI_GAK), 0) FROM QB_AGMEISAI L
        WHERE L.IS_TOKUISAKI = 0 AND L.CSTM_CD = A.CSTM_CD AND L.YOTEI_YMD = A.PROC_YMD AND L.IS_MINUS = 1
        AND EXISTS (SELECT 1 FROM QB_SIDENPYO D WHERE D.DENPYO_SEQ = L.DENPYO_SEQ AND D.KND_DENPYO_INP = 8)),
    UPD_SEQNO = A.UPD_SEQNO + 1
    WHERE A.IS_TOKUISAKI = 0 AND A.IS_KAISHU = 0 AND EXISTS (SELECT 1 FROM QB_AGMEISAI L
        WHERE L.IS_TOKUISAKI = 0 AND L.CSTM_CD = A.CSTM_CD AND L.YOTEI_YMD = A.PROC_YMD AND L.IS_MINUS = 1
        AND L.YOTEI_GAK <> 0
        AND EXISTS (SELECT 1 FROM QB_SIDENPYO D WHERE D.DENPYO_SEQ = L.DENPYO_SEQ AND D.KND_DENPYO_INP = 8));

UPDATE QB_AGEAMNT A SET TRD_GAK = A.TRD_GAK - (SELECT COALESCE(SUM(L.YOTEI_GAK), 0) FROM QB_AGMEISAI L
        WHERE L.IS_TOKUISAKI = 0 AND L.CSTM_CD = A.CSTM_CD AND L.IS_MINUS = 1
        AND EXISTS (SELECT 1 FROM QB_SIDENPYO D WHERE D.DENPYO_SEQ = L.DENPYO_SEQ AND D.KND_DENPYO_INP = 8))
    WHERE A.IS_TOKUISAKI = 0 AND A.IS_KAISHU = 1
    AND A.PROC_YMD = (SELECT MAX(B.PROC_YMD) FROM QB_AGEAMNT B WHERE B.IS_TOKUISAKI = 0 AND B.IS_KAISHU = 1
        AND B.CSTM_CD = A.CSTM_CD);
