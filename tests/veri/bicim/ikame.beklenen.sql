SELECT *
FROM emp
WHERE id = &id
   AND dept = &&dept
   AND name LIKE '&name%';
SELECT &cols
FROM &owner..&tab._hist
WHERE x = &1
   AND f = &fn(2);
UPDATE t SET a = & b;
