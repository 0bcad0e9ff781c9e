SELECT Ename,
   "mixedCase"
FROM emp
WHERE ename = 'select from' -- keep this: select
;
