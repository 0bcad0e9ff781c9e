SELECT COUNT(*),
   my_func(a, b)
FROM t
WHERE x IN (1, 2);
INSERT INTO t(a, b) VALUES (1, NVL(c, 0));
