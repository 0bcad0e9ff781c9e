SET SERVEROUTPUT ON
exec dbms_output.put_line('x')
prompt select 1 from dual;
rem it's a note
select 1 from dual; -- trailing
  spool off
@@next.sql
