SELECT a
FROM t
WHERE b IN (
   SELECT c
   FROM u
   WHERE d = 1)
   AND e = 2;
