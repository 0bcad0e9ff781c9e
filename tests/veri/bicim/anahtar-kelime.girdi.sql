select Ename, "mixedCase" from emp where ename = 'select from' -- keep this: select  
;
