DOCUMENT
  Rebuilds the owner's indexes; don't run it while users work.
     Kept as written:   select * from x;
#
host mkdir -p /tmp/logs; cd /tmp/logs
  $ echo 'start'
!date
alter session set current_schema = hr;
select emp#, '#' from emp where n# = 1;
doc
it's prose too
  #
select 1 from dual;
