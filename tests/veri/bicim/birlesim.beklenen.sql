SELECT a
FROM t
   JOIN u ON u.id = t.id
   AND u.x = 1
   LEFT OUTER JOIN v ON v.id = t.id
WHERE t.y = 2;
