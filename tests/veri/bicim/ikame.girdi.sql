select * from emp where id = &id and dept = &&dept and name like '&name%';
select &cols from &owner..&tab._hist where x = &1 and f = &fn(2);
update t set a = & b;
