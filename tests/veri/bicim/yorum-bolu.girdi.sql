-- header
select 1 from dual; -- after
/
begin null; end;
/
