SELECT a,
   NVL(b, 0) b2,
   c
FROM t
ORDER BY a, c;
