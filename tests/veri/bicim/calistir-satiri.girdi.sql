create type t as object (a number)
/
select 10
/ 2 from dual;
select (1
/
select 2 from dual;
begin null; end; /
