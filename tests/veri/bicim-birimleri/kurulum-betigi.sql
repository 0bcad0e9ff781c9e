REM Installs the demo schema objects.
REM Run as the schema owner; it's safe to run twice.
whenever sqlerror exit sql.sqlcode rollback
set echo off feedback on verify off
set define on
define owner = &1
define tbs = "USERS"
spool install_&owner..log
prompt Creating tables for &owner ...

create table &&owner..dept (deptno number(2) primary key, dname varchar2(14), loc varchar2(13)) tablespace &tbs;
create table &&owner..emp_&1._hist as select * from &&owner..emp where 1 = 0;
insert into &owner..dept values (10, 'ACCOUNTING', 'NEW YORK');
insert into &owner..dept values (20, '&dept_name', 'DALLAS');
update &owner..dept set loc = upper('&new_loc') where deptno = &&dept_no;
commit;

@@create_views.sql
@ "&owner._grants.sql"
col dname format a20 heading 'Department'
select deptno, dname from &owner..dept order by 1;
undefine owner
spool off
exit
