rem Monthly salary report
set pagesize 50 linesize 120
ttitle center 'Salaries by department' skip 1 -
       center '&report_month' skip 2
column deptno heading 'Dept' format 999
column total heading 'Total' format 999,999.99
break on deptno skip 1
compute sum of total on deptno
select d.deptno, e.last_name, e.salary * 12 total
  from emp e join dept d on d.deptno = e.deptno
 where e.hire_date < to_date('&cutoff', 'YYYY-MM-DD')
 order by d.deptno, total desc
/
clear breaks
clear columns
ttitle off
